#include <productplugin/QueueSettings.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <basekit/Logging.h>
#include <basekit/RegularFile.h>
#include <basekit/SharedLibrary.h>
#include <basekit/Utilities.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <productplugin/JobTicketLoader.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/OptionalParts.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginEntry.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/PrinterStatus.h>
#include <productplugin/StatusDialogs.h>
#include <productplugin/TicketDestination.h>
#include <xmlkit/ComponentDirector.h>
#include <xmlkit/WellFormed.h>

namespace kest {

namespace {

// A ticket file larger than this is not a ticket.
constexpr std::size_t kMaxTicketFileSize = 16 * 1024 * 1024;

std::string errorText(int error)
{
    char buffer[256];
    if (kest::strerror_r(error, buffer, sizeof buffer) != 0)
        return "error " + std::to_string(error);
    return buffer;
}

bool writeAll(int fd, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// The main program's reset: to the model's defaults with the queue's default ticket over them
// (the model's defaults alone when generating settings). Found by name; a host without it leaves
// the features as they are. What the window shows of itself and where the user's phonebook lives
// are no choices: the About texts are written again, the saved job's name goes back to the print
// file's, as at start-up, and the personal phonebook keeps its place.
void setFeaturesToDefaults(const PluginContext& context)
{
    using Reset = bool (*)();
    auto reset = reinterpret_cast<Reset>(FetchSymbol("SetFeaturesToDefaults"));
    if (!reset) {
        LogModelMessage(2, "SetFeaturesToDefaults",
                        "The loading program offers no reset to the defaults");
        return;
    }
    const bool fax = context.model().has(ModelCapability::LanFax);
    std::string phonebook;
    if (fax) ReadText(context, "LanFax Personal PB Name", phonebook);
    reset();
    SetAboutDialogText();
    SetText(context, "SavedFilename", DefaultSavedFilename(context.options()));
    if (fax) SetText(context, "LanFax Personal PB Name", phonebook);
}

// With printer status on, the printer is asked again after a reset, as at start-up: what it
// reports installed stands over the queue's ticket, and its status is shown again.
void refreshStatusAfterReset(const PluginContext& context)
{
    int activation = 0;
    if (ReadNumber(context, "BiDiActivation", activation) && activation == 1) RefreshBiDiData();
}

}  // namespace

std::string TicketForFile(const PluginContext& context, TicketFile kind)
{
    std::string ticket;
    if (!context.features) return ticket;
    FileTicketScope file(kind);
    const ScopedPluginContext callbacks(context);
    context.features->serialize(ticket, FEATURE_COMMAND_VRMK, kind == TicketFile::QueueSettings,
                                pEmptyString, pEmptyString);
    return ticket;
}

bool ReplaceFile(const std::string& path, const std::string& text, std::string& failure)
{
    if (path.empty()) {
        failure = "no file name";
        return false;
    }
    // The new file is made beside the old one, so that the rename stays in one file system.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        failure = errorText(errno);
        return false;
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = errorText(written && closed ? errno : writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool WriteQueueSettingsFile(const PluginContext& context, const std::string& path)
{
    const std::string ticket = TicketForFile(context, TicketFile::QueueSettings);
    std::string failure = "no feature definitions";
    // Without features there is nothing to keep, and an earlier file stays.
    if (!ticket.empty() && ReplaceFile(path, ticket, failure)) return true;
    LogModelMessage(context.model(), 2, "WriteQueueSettings",
                    "Cannot write queue settings file:  " + path + " (" + failure + ")");
    return false;
}

}  // namespace kest

void WriteQueueSettings()
{
    // Saving is what the settings dialog was run for: a save that failed ends the run with 1.
    std::exit(kest::WriteQueueSettingsFile(kest::CurrentPluginContext(), kest::kQueueSettingsFile)
                  ? 0
                  : 1);
}

void InvokeLoadJobTicketDialog()
{
    SetFeatureBoolValue("LoadJobTicket", "Visibility", true);
}

void LoadJobTicketCancelCB()
{
    SetFeatureBoolValue("LoadJobTicket", "Visibility", false);
}

void InvokeSaveJobTicketDialog()
{
    SetFeatureBoolValue("SaveJobTicket", "Visibility", true);
}

void SaveJobTicketCancelCB()
{
    SetFeatureBoolValue("SaveJobTicket", "Visibility", false);
}

void LoadJobTicketOKCB()
{
    const kest::PluginContext context = kest::CurrentPluginContext();
    SetFeatureBoolValue("LoadJobTicket", "Visibility", false);
    std::string path;
    kest::ReadText(context, "LoadJobTicket", path);
    std::string ticket;
    if (!path.empty()) {
        // The current settings go only for a ticket that can be applied.
        std::string failure;
        if (!kest::ReadRegularFile(path, kest::kMaxTicketFileSize, ticket, failure)) {
            kest::LogModelMessage(context.model(), 2, "LoadJobTicketOKCB",
                                  "Cannot read job ticket file:  " + path + " (" + failure + ")");
            return;
        }
        if (!kest::IsWellFormed(ticket, path, failure)) {
            kest::LogModelMessage(context.model(), 2, "LoadJobTicketOKCB",
                                  "Job ticket not loaded - " + failure);
            return;
        }
    }
    // A ticket that holds a value its feature cannot take is not loaded at all (the loader has
    // logged why), as it would refuse a job.
    if (!path.empty() &&
        !FetchComponentDirector()->processXMLText(ticket, JobTicketValuesAcceptable))
        return;
    kest::setFeaturesToDefaults(context);
    if (!path.empty()) FetchComponentDirector()->processXMLText(ticket, JobTicketVRMKTagHandler);
    kest::UpdateWindowSummaries();
    kest::refreshStatusAfterReset(context);
}

void SaveJobTicketOKCB()
{
    const kest::PluginContext context = kest::CurrentPluginContext();
    SetFeatureBoolValue("SaveJobTicket", "Visibility", false);
    std::string path;
    kest::ReadText(context, "SaveJobTicket", path);
    // No path chosen: nothing to write.
    if (path.empty()) return;
    std::string failure;
    if (!kest::ReplaceFile(path, kest::TicketForFile(context, kest::TicketFile::JobTicket),
                           failure)) {
        kest::LogModelMessage(context.model(), 2, "SaveJobTicketOKCB",
                              "Cannot write job ticket file:  " + path + " (" + failure + ")");
    }
}

void InvokeFeatureDefaults()
{
    const kest::PluginContext context = kest::CurrentPluginContext();
    if (context.model().has(kest::ModelCapability::SpecialPages)) {
        if (auto deleteAll = kest::SpecialPagesEntries().deleteAll) deleteAll();
    }
    kest::setFeaturesToDefaults(context);
    kest::UpdateWindowSummaries();
    RefreshBiDiData();
}
