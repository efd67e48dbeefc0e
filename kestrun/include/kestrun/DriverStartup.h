#pragma once

#include <string>
#include <vector>

#include <basekit/AttributeMap.h>
#include <kestrun/PluginInterface.h>

class CoreFeatureSet;
class XMLComponentDirector;

namespace kest {

// The mode code of the text, or -1.
int LookupDriverMode(const std::string& mode);

// State of the run. Created on first use and kept until the process ends: the plugin holds a
// pointer to the driver attribute map for as long as it runs.
struct DriverState {
    AttributeMap driverOptions;                   // every setting of the run
    std::vector<std::string> commandLineOptions;  // the -o feature options, in order
    XMLComponentDirector* director = nullptr;     // from FetchComponentDirector
    PluginInitFunction pluginInit = nullptr;      // null: the phases are skipped
    bool guiBound = false;                        // set just before phase 3 of a GUI path
};
DriverState& Driver();

// The master feature list through its interface; null until the feature library is bound.
CoreFeatureSet* MasterFeatureSet();

// The whole run of kestrun: start-up, one branch, exit. Never returns; exit status 0 on every
// path (the feature library ends a run with 1 on a fatal error in the feature XML).
[[noreturn]] void RunDriver(int argc, char** argv);

// Fixed texts of the run.
inline constexpr const char* kConfigurationFile = "testfiles/ProtoConfig.xml";
inline constexpr const char* kDefaultLogPath = "/tmp/kestrun.log";
inline constexpr const char* kBanner = "Corvane Unix v5 Print Driver\n";
inline constexpr const char* kFeatureLibrary = "kestlib/libfeatures.so";
inline constexpr const char* kConstraintLibrary = "kestlib/libconstraints.so";

}  // namespace kest
