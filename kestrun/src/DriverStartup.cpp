#include <kestrun/DriverStartup.h>

#include <dlfcn.h>
#include <csignal>
#include <cstdlib>

#include <basekit/Logging.h>
#include <basekit/Settings.h>
#include <basekit/SharedLibrary.h>
#include <basekit/SignalTrap.h>
#include <basekit/Utilities.h>
#include <kestrun/CommandLine.h>
#include <kestrun/DriverCallbacks.h>
#include <kestrun/DriverDatabase.h>
#include <kestrun/OlderHost.h>
#include <kestrun/QueueDatabase.h>
#include <xmlkit/ComponentDirector.h>
#include <xmlkit/Configuration.h>

namespace kest {

namespace {

constexpr const char* kModule = "Application";
constexpr const char* kXMLError = "********** Error parsing XML **********";

// The keys of the driver attribute map that only the model record of the driver database sets.
const char* const kModelRecordKeys[] = {"ProductPlugin", "PluginInitFunc", "GUIXML", "FeatureXML",
                                        "ConstraintXML"};

AttributeMap& options()
{
    return Driver().driverOptions;
}

XMLComponentDirector& director()
{
    return *Driver().director;
}

bool has(const char* key)
{
    UnicodeString ignored;
    return options().loadMapVariable(key, ignored);
}

// The text of the key; empty when it is missing (the key is not created).
std::string text(const char* key)
{
    std::string value;
    options().loadMapVariable(key, value, "");
    return value;
}

std::string modelOrUnknown()
{
    const std::string model = text("TargetModel");
    return model.empty() ? "Unknown" : model;
}

[[noreturn]] void endRun()
{
    TerminateLogger();
    std::exit(0);
}

// A run that did not do what was asked (a start-up that cannot reach or load the model, a job
// ticket that cannot be applied, a dialog that stopped) must not pass for success.
[[noreturn]] void failRun()
{
    TerminateLogger();
    std::exit(1);
}

[[noreturn]] void xmlError()
{
    LogMessage(1, kModule, kXMLError);
    std::exit(0);
}

void initPhase(int phase)
{
    if (PluginInitFunction init = Driver().pluginInit) init(&options(), phase);
}

// ---- shared steps of the branches ----

// `withGUI` false leaves the GUI definition to fetchModelGUI.
void fetchModelInformation(bool withGUI)
{
    std::string model;
    const bool named = options().loadMapVariable("TargetModel", model, nullptr);
    bool fetched = named && (withGUI ? FetchModelInformation(model, options())
                                     : FetchModelInformationWithoutGUI(model, options()));
    // The database answers every model; one it has no record of leaves every entry unset, and
    // that is as much a failure to fetch as a database that says so.
    if (fetched) {
        fetched = false;
        for (const char* key : kModelRecordKeys) fetched = fetched || has(key);
    }
    if (!fetched) {
        LogMessageBuffer = "Couldn't fetch model information for:  " + modelOrUnknown();
        LogStringMessage(1, kModule, LogMessageBuffer);
    }
}

void loadPlugin()
{
    // An empty path would open the program itself and pass for a plugin.
    const std::string plugin = text("ProductPlugin");
    if (plugin.empty() || !OpenSharedLibrary(plugin.c_str(), RTLD_LAZY | RTLD_GLOBAL)) {
        LogMessageBuffer = "Unable to load model plugin for:  " + modelOrUnknown();
        LogStringMessage(1, kModule, LogMessageBuffer);
        failRun();
    }
}

void loadCoreLibraries()
{
    const bool loaded =
        director().loadComponentLibrary(text("FeatureXML"), kFeatureLibrary) &&
        LoadCoreLibraryFunctions(0) &&
        director().loadComponentLibrary(text("ConstraintXML"), kConstraintLibrary) &&
        LoadCoreLibraryFunctions(1);
    // Without its feature and constraint libraries the model cannot run at all.
    if (!loaded) {
        LogMessage(1, kModule, kXMLError);
        failRun();
    }
}

void bindInitFunction()
{
    Driver().pluginInit = nullptr;
    if (has("PluginInitFunc")) {
        Driver().pluginInit =
            reinterpret_cast<PluginInitFunction>(FetchSymbol(text("PluginInitFunc").c_str()));
    }
}

void fetchModelGUI()
{
    std::string model;
    if (options().loadMapVariable("TargetModel", model, nullptr)) FetchModelGUI(model, options());
}

// The model steps every branch runs: model record, plugin, core libraries, entry function.
void loadModel(bool withGUI = true)
{
    fetchModelInformation(withGUI);
    // An older model runs in its host from here on, with the same command line and queue.
    if (IsOlderModel(options())) {
        const int status = RunOlderHost(options(), Driver().commandLineOptions);
        TerminateLogger();
        std::exit(status);
    }
    loadPlugin();
    loadCoreLibraries();
    bindInitFunction();
}

void defaultUserName()
{
    UnicodeString& user = options()["UserName"];
    if (user.empty()) user = "Unknown";
}

void applyQueueDefaults()
{
    director().processXMLText(text("QueueDefaults"), coreEntryPoints.instOptVRMKTagHandler);
}

bool buildGUI()
{
    return director().buildGUIFromXML(text("GUIXML")) && LoadCoreLibraryFunctions(2);
}

[[noreturn]] void startGUI()
{
    Driver().guiBound = true;
    initPhase(3);
    LogMessage(1, kModule, "********** Done parsing - entering GUI event loop **********");
    // The loop returns false when the user's actions stopped at one that could not be taken:
    // what was asked was not done (nothing printed or saved), and the run must not pass for
    // success.
    if (coreEntryPoints.enterGUIEventLoop && !coreEntryPoints.enterGUIEventLoop()) {
        LogMessage(1, kModule, "The dialog stopped at an action that could not be taken");
        failRun();
    }
    endRun();
}

// The queue record names the model and the transmit queue; without it nothing can be printed
// and the steps after it would only pile up follow-on messages. The reader logged the reason.
void readQueueRecord()
{
    if (!ReadQueueDBInformation(options(), options())) failRun();
}

// ---- branches ----

[[noreturn]] void settingsBranch()
{
    loadModel();
    if (Driver().pluginInit) {
        initPhase(1);
        defaultUserName();
        initPhase(2);
    }
    ProcessConstraints();
    if (!buildGUI()) xmlError();
    startGUI();
}

[[noreturn]] void modifyBranch()
{
    readQueueRecord();
    loadModel();
    initPhase(1);
    defaultUserName();
    applyQueueDefaults();
    ProcessConstraints();
    initPhase(2);
    if (!buildGUI()) xmlError();
    startGUI();
}

[[noreturn]] void printBranch()
{
    readQueueRecord();
    // A job printed without a dialog never reads the GUI definition.
    loadModel(false);
    initPhase(1);
    defaultUserName();

    // Queue defaults, then the job ticket, then the command line: each later one wins, and the
    // constraints run after each.
    applyQueueDefaults();
    ProcessConstraints();
    if (has("JobTicket")) {
        // A ticket the user named that cannot be applied (unreadable, cut short, not a ticket)
        // would print the job with the queue's defaults: a secure job in the open, say. The
        // reader or the handler logged why.
        const std::string ticket = text("JobTicket");
        if (!director().processXMLFile(ticket, coreEntryPoints.jobTicketVRMKTagHandler)) {
            LogMessageBuffer = "The job ticket " + ticket + " cannot be applied - nothing printed";
            LogStringMessage(1, kModule, LogMessageBuffer);
            failRun();
        }
        ProcessConstraints();
    }
    std::string given;
    if (!GivenValuesAccepted(MasterFeatureSet(), Driver().commandLineOptions, &given)) failRun();
    options()["CommandLineFeatures"] = given;
    ProcessCommandLineOptions(MasterFeatureSet(), Driver().commandLineOptions);
    ProcessConstraints();

    if (text("UIEnabled") == "False") options()["DriverMode"] = "NoUIPrint";
    // In "NoUIPrint" the plugin prints the job here and ends the process.
    initPhase(2);

    fetchModelGUI();
    if (!has("GUIXML") || !buildGUI()) {
        options()["DriverMode"] = "NoUIPrint";
        LogMessage(1, kModule, "Couldn't process GUI data - reverting to NoUI Printing");
        initPhase(4);
    }
    startGUI();
}

// A write past the file-size limit then fails with EFBIG, which the print road logs before it
// keeps the job, instead of ending the process unlogged. A handler rather than SIG_IGN, so that
// the programs the driver starts get the default action back.
void ignoreFileSizeSignal(int) {}

void trapSignals()
{
    TrapExceptionSignal(SIGSEGV, nullptr);
    TrapExceptionSignal(SIGILL, nullptr);
    TrapExceptionSignal(SIGABRT, nullptr);
    TrapExceptionSignal(SIGINT, SigIntHandler);
    struct sigaction fileSize {};
    fileSize.sa_handler = ignoreFileSizeSignal;
    sigemptyset(&fileSize.sa_mask);
    sigaction(SIGXFSZ, &fileSize, nullptr);
}

// Reads the configuration and starts the logger. Messages before the start are not written.
void startLogger()
{
    AttributeMap* logging = nullptr;
    if (!InitializeConfiguration(kConfigurationFile)) {
        LogMessage(2, kModule, "Configuration initialization failed");
    } else {
        if (AttributeMap* settings = GetConfigMap("Settings")) LoadSettings(*settings);
        logging = GetConfigMap("Logging");
        if (!logging) LogMessage(2, kModule, "No configuration map for logging");
    }
    InitializeLogger(Setting("LogPath", kDefaultLogPath), logging, kBanner, true);
}

}  // namespace

int LookupDriverMode(const std::string& mode)
{
    return ParseAttributeList_LowLevel(kDriverModeNames, static_cast<int>(kDriverModeCount) - 1,
                                       mode.c_str());
}

DriverState& Driver()
{
    static DriverState* state = new DriverState;  // reachable until the process ends
    return *state;
}

void RunDriver(int argc, char** argv)
{
    trapSignals();
    startLogger();
    DriverState& driver = Driver();
    driver.director = FetchComponentDirector();

    if (!ParseCommandLineOptions(driver.driverOptions, driver.commandLineOptions, argc, argv)) {
        DumpUsage();
        LogMessage(2, kModule, "Invalid number of parameters");
        endRun();
    }

    // Makes the program's own exports (the callbacks) visible to what it loads next.
    OpenSharedLibrary(nullptr, RTLD_LAZY | RTLD_GLOBAL);
    driver.driverOptions["ExecutablePath"] = ".";

    int mode = LookupDriverMode(text("DriverMode"));
    if (mode == -1) {
        driver.driverOptions["DriverMode"] = "GUIPrint";
        mode = kModeGUIPrint;
    }
    switch (mode) {
        case kModeGenerateSettings:
            settingsBranch();
        case kModeModifySettings:
            modifyBranch();
        case kModeGUIPrint:
        case kModeNoUIPrint:
            printBranch();
        default:
            DumpUsage();
            endRun();
    }
}

}  // namespace kest
