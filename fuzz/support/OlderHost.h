// The older host's globals for the targets that run the older model's code: driver information
// with the work directory as the installation, the windows, the features and the settings reader,
// made once for the process.
#pragma once

#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include <uikit/ZoltRead.h>

#include <cstdlib>

#include "FuzzSupport.h"

namespace kest::fuzz {

// Installs the host with the model's GUI and feature definitions (either may be null: the model's
// start-up hands them over); aborts when they do not load, since the target would test nothing.
inline GlobalDriverInfo& InstallOlderHost(const char* gui, const char* printDriver)
{
    static GlobalDriverInfo info;
    static ComponentDirector director;
    static Features features;
    static ZoltRead reader;
    static PostscriptPDLWriter writer;
    pDriverGlobals = &info;
    pDriverDirector = &director;
    pFeatures = &features;
    pDriverPDLWriter = &writer;
    zoltRead = &reader;
    features.setDirector(&director);
    info.setExecutableLocation(WorkDirectory());
    if ((gui != nullptr && !director.parseXMLBuffer(gui)) ||
        (printDriver != nullptr && !features.load(printDriver)))
        std::abort();
    return info;
}

}  // namespace kest::fuzz
