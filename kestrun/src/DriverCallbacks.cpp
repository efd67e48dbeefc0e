#include <kestrun/DriverCallbacks.h>

#include <unistd.h>
#include <cstdio>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <features/CoreFeatureSet.h>
#include <kestrun/DriverDatabase.h>
#include <kestrun/DriverStartup.h>
#include <xmlkit/ComponentDirector.h>

namespace {
constexpr const char* kModule = "Application";
}

void ProcessConstraints()
{
    if (kest::coreEntryPoints.executeConstraints) kest::coreEntryPoints.executeConstraints();
}

void DumpUsage()
{
    std::fputs("kestrun -GS Model_Identifier\n", stderr);
    std::fputs("kestrun -MS Queue_Name\n", stderr);
    std::fputs("kestrun -dQueue_Name [-oOption_Name ... ] PrintFile\n", stderr);
    std::fputs("kestrun -dQueue_Name -oOptions\n", stderr);
    std::fflush(stderr);
}

void SigIntHandler(siginfo_t*)
{
    // Runs inside the signal dispatcher: only async-signal-safe calls from here on.
    kest::LogMessageFromSignal(1, "kestrun", "Received <ctrl>-c request - exiting driver");
    kest::TerminateLoggerFromSignal();
    // An interrupted job did not print.
    _exit(1);
}

extern "C" int DefaultCallback(void* widget, void* userData)
{
    const kest::CoreEntryPoints& entry = kest::coreEntryPoints;
    if (widget && userData && entry.updateFeatureFromWidget)
        entry.updateFeatureFromWidget(userData);
    ProcessConstraints();
    if (kest::Driver().guiBound && entry.updateGUI) entry.updateGUI();
    return 0;
}

extern "C" bool DefaultFeatureCallback()
{
    return DefaultCallback(nullptr, nullptr) != 0;
}

extern "C" bool RequestPopupDialog(const char* kind, UnicodeString* message, const char* title,
                                   void (*response)(void*, int))
{
    if (!kest::Driver().guiBound || !kest::coreEntryPoints.popupMessageDialog) return false;
    kest::coreEntryPoints.popupMessageDialog(kind, message, title, response);
    return true;
}

extern "C" bool SetFeaturesToDefaults()
{
    kest::DriverState& driver = kest::Driver();
    std::string mode;
    driver.driverOptions.loadMapVariable("DriverMode", mode, "");
    // Every mode starts from the model's defaults. A queue's default ticket names its hardware and
    // what the queue sets; applied alone over the window's features it would keep every choice it
    // does not name (the user's, the command line's, a ticket's).
    if (CoreFeatureSet* list = kest::MasterFeatureSet()) list->setFeaturesToDefaultValues();
    if (kest::LookupDriverMode(mode) == kest::kModeGenerateSettings) {
        DefaultFeatureCallback();
        return true;
    }

    std::string defaults;
    if (!driver.driverOptions.loadMapVariable("QueueDefaults", defaults, nullptr)) {
        LogMessage(2, kModule,
                   "SetFeaturesToQueueDefaults() - Cannot identify queue default job ticket");
        return false;
    }
    XMLComponentDirector* director = driver.director ? driver.director : FetchComponentDirector();
    if (director->processXMLText(defaults, kest::coreEntryPoints.instOptVRMKTagHandler)) {
        DefaultFeatureCallback();
        return true;
    }
    LogMessage(2, kModule, "SetFeaturesToQueueDefaults() - Cannot parse queue default job ticket");
    return false;
}
