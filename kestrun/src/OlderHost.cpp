/*
 * Runs a model whose database record names a host library by handing the whole job to that host.
 * The attribute map, already filled from the command line, queue and model records, is translated
 * into a GlobalDriverInfo, which the host receives together with the plugin's path. The host's
 * result becomes the exit status of the process, so failures on the way return 1. Nothing is
 * loaded until both library paths have passed a check.
 */
#include <kestrun/OlderHost.h>

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

#include <basekit/Logging.h>
#include <basekit/Spooling.h>
#include <basekit/UnicodeString.h>
#include <basekit/Utilities.h>
#include <dbkit/DBTranslator.h>
#include <kestrun/DriverCallbacks.h>
#include <kestrun/DriverStartup.h>
#include <uikit/GlobalDriverInfo.h>

namespace kest {

namespace {

constexpr const char* kModule = "Application";

using RunHost = int (*)(GlobalDriverInfo*, const char*);

void log(int level, std::string message)
{
    LogStringMessage(level, kModule, message);
}

// A missing key and an empty value both come back as empty text.
std::string text(AttributeMap& options, const char* key)
{
    std::string value;
    options.loadMapVariable(key, value, "");
    return value;
}

// A path of the installation: relative, and never above it.
bool insideInstallation(const std::string& path)
{
    if (path.empty()) return false;
    const std::filesystem::path relative(path);
    if (relative.is_absolute()) return false;
    // Compares whole path components, so "lib/../x" is rejected while "lib/a..b" passes.
    for (const auto& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

// 1 print with a dialog, 2 modify settings, 3 generate settings, 4 print without a dialog.
int hostMode(AttributeMap& options)
{
    switch (LookupDriverMode(text(options, "DriverMode"))) {
        case kModeGenerateSettings:
            return 3;
        case kModeModifySettings:
            return 2;
        case kModeNoUIPrint:
            return 4;
        default:
            // Print with a dialog lands here, and UIEnabled set to "False" turns it from 1 into 4,
            // as the print branch does for newer models.
            return text(options, "UIEnabled") == "False" ? 4 : 1;
    }
}

// Depends on the translator having its database, which opening the driver database for the model
// record has set. On failure text is left unchanged.
bool translateFromDatabase(const std::string& key, std::string& text)
{
    UnicodeString translation;
    if (!FetchTranslatorConcrete()->translate(key, translation)) return false;
    text = translation.c_str();
    return true;
}

}  // namespace

// Meaningful only after the model record has been fetched, since HostLibrary is one of its
// columns.
bool IsOlderModel(AttributeMap& driverOptions)
{
    return !text(driverOptions, "HostLibrary").empty();
}

// Expects the model and, when printing or modifying, the queue record in the map. The caller exits
// with the returned status.
int RunOlderHost(AttributeMap& driverOptions, const std::vector<std::string>& commandLineOptions)
{
    const std::string model = text(driverOptions, "TargetModel");
    const std::string hostLibrary = text(driverOptions, "HostLibrary");
    const std::string plugin = text(driverOptions, "ProductPlugin");
    if (!insideInstallation(hostLibrary) || !insideInstallation(plugin)) {
        log(1, "The host library or plugin of " + model + " is not a path inside the installation");
        return 1;
    }
    // The error_code form reports an unreadable directory here instead of throwing.
    std::error_code error;
    const std::filesystem::path root = std::filesystem::current_path(error);
    if (error) {
        LogMessage(1, kModule, "Cannot read the installation directory");
        return 1;
    }
    // The plugins reach the host by name: its exports go into the global scope.
    const std::string hostPath = (root / hostLibrary).string();
    // The path contains a slash, so dlopen takes exactly this file and does not search the library
    // directories.
    void* host = dlopen(hostPath.c_str(), RTLD_LAZY | RTLD_GLOBAL);
    auto run = host != nullptr ? reinterpret_cast<RunHost>(dlsym(host, "UIKitRunHost")) : nullptr;
    if (run == nullptr) {
        // dlerror describes the latest failure, be it of dlopen or dlsym, and may return null,
        // hence the test below.
        const char* reason = dlerror();
        log(1, "Unable to load the host library for:  " + model + " (" + hostPath +
                   (reason != nullptr ? std::string(": ") + reason : "") + ")");
        return 1;
    }

    // Kept until the process ends: the plugin and its callbacks hold on to it.
    auto* info = new GlobalDriverInfo;
    info->setDriverMode(hostMode(driverOptions));
    info->setModelName(text(driverOptions, "HostModelName"));
    info->setExecutableLocation(root.string());
    info->setQueue(text(driverOptions, "TargetQueue"), text(driverOptions, "TransmitQueue"),
                   text(driverOptions, "TargetQueueType"));
    info->setTargetAddress(text(driverOptions, "TargetIPAddress"));
    info->setQueueBanner(text(driverOptions, "CustomBanner") == "True");
    int queueType = 0;
    // The type is read again as a number because it selects which map key holds the destination; a
    // missing type counts as 0.
    driverOptions.loadMapVariable("TargetQueueType", queueType, 0);
    info->setQueueDestination(text(driverOptions, TransmitDestinationKey(queueType)));
    info->setLPDQueue(text(driverOptions, "TargetLPDQueue"));
    info->setQueueSettings(text(driverOptions, "QueueDefaults"));
    // Without -u the job, its header and the personal phonebook are the login's.
    std::string user = text(driverOptions, "UserName");
    // The order is the given name, then the login name, then "Unknown", so the host does not get
    // an empty user.
    if (user.empty() && !GetCurrentUserName(user, false, true)) user = "Unknown";
    info->setCurrentUserName(user);
    info->setJobTicket(text(driverOptions, "JobTicket"));
    const std::string file = text(driverOptions, "TargetPrintFile");
    // Without this test a run that has no print file would hand the host an empty file name.
    if (!file.empty()) info->addTargetFile(file);
    info->getReqOptList() = commandLineOptions;
    // The host gets a plain function to call back for its texts, so it needs no access to the
    // database itself.
    info->setTranslator(translateFromDatabase);
    log(3, "Handing " + model + " over to " + hostLibrary + " (mode " +
               std::to_string(info->getDriverMode()) + ")");

    // The temporary path lives until the call returns, so the host must copy the text if it needs
    // it later.
    const int status = run(info, (root / plugin).c_str());
    // Refused options override the host's status: even if it returned 0, the run ends with 1.
    if (!info->optionsRefused()) return status;
    // Nothing was printed or saved: say how the command line goes, with the plugin's options.
    DumpUsage();
    // A plugin that registered no handler leaves just the general usage text.
    if (GlobalDriverInfo::DisplayHandler handler = info->getCustomCLODisplayHandler()) {
        std::string help;
        handler(help);
        std::fputs(help.c_str(), stderr);
        std::fflush(stderr);
    }
    LogMessage(2, kModule, "The plugin refused the command-line options");
    return 1;
}

}  // namespace kest
