// The hand-over to the older generation's host: a model record with "HostLibrary" and
// "HostModelName" names a model whose plugin runs in that host instead of the driver's own
// phases.
#pragma once

#include <string>
#include <vector>

#include <basekit/AttributeMap.h>

namespace kest {

// True when the model record read into the driver options names a host library.
bool IsOlderModel(AttributeMap& driverOptions);

// Loads the host library, fills its driver information from the run (mode, HostModelName, the
// installation directory, queue, files, user, the -o options, the driver database's
// translations) and calls its UIKitRunHost with the model's plugin. Returns the exit status of
// the run: the host's, 1 when the host or its entry cannot be loaded or the plugin refused the
// command line (then the usage and the plugin's option help are on standard error).
int RunOlderHost(AttributeMap& driverOptions, const std::vector<std::string>& commandLineOptions);

}  // namespace kest
