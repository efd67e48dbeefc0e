// The plugin's entry function, which the main program calls once per start-up phase.
#pragma once

#include <string>

class AttributeMap;

extern "C" {

// Phase 1 set-up, 2 driver-mode set-up, 3 printer status and summaries, 4 print, 0 phases 1 to 3
// in one call; any other phase does nothing. 1 when the requested phases ran, 0 when one of them
// stopped early. In "NoUIPrint" phase 2 prints the job and ends the process.
int InitializeProductPlugin(AttributeMap* driverOptions, int phase);

}  // extern "C"

namespace kest {

// The name "SavedFilename" starts with: the base name of "TargetPrintFile", or "hosts" (the base
// name of the default print file "./hosts") when the key is absent.
std::string DefaultSavedFilename(const AttributeMap& driverOptions);

}  // namespace kest
