// The second line's saved settings over its variant (the Opalis K7): a settings file (ZOLT
// features and special-page records) loaded as the "Load..." button loads it, the model's finishing
// menus brought to what it read and the special pages taken into the list by the line's tables
// (paper types with attribute members, numbered tabs, sides that follow the job); then the job's
// special-page ticket, and the settings saved with their special pages, which must read back.
#include <olderplugin/SecondLine.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SpecialPages.h>

#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include <uikit/ZoltRead.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "OlderHost.h"

extern "C" bool InitializeProductPlugin(GlobalDriverInfo* info);

namespace {

std::string gDefaults;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    GlobalDriverInfo& info = kest::fuzz::InstallOlderHost(nullptr, nullptr);
    info.setDriverMode(1);
    info.setModelName("Corvane Opalis K7");
    pDriverDirector->registerResource("PostscriptPDLWriter", pDriverPDLWriter);
    if (!InitializeProductPlugin(&info)) std::abort();
    gDefaults = ",";
    for (const auto& entry : pFeatures->all()) gDefaults += entry.first + ",";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pFeatures->setDefaults(gDefaults);
    if (pSPObjList != nullptr) pSPObjList->ObjectListDeleteAll();
    const std::string input =
        kest::fuzz::WriteWorkFile("input.settings", kest::fuzz::AsText(data, size));
    older::LoadAttributes(input.c_str(), false);
    UpdateZOLTSpecialPages();

    const std::string job = kest::fuzz::WorkDirectory() + "/job.ps";
    ::unlink(job.c_str());
    if (pSPObjList != nullptr && pDriverPDLWriter->openPDLFile(job)) {
        pSPObjList->getSpecialPageData(false);
        pDriverPDLWriter->writeHeaderBegin("job");
        pDriverPDLWriter->writeHeaderEnd();
        pDriverPDLWriter->writeFeatureEnd();
        pDriverPDLWriter->closePDLFile();
    }
    const std::string saved = kest::fuzz::WorkDirectory() + "/saved.settings";
    ::unlink(saved.c_str());
    if (older::SaveAttributes(saved.c_str(), false)) {
        // What was written reads back, its special pages too. The features are not applied
        // again (each would run the model's constraints; the older_settings target checks their
        // values come back).
        if (pSPObjList != nullptr) pSPObjList->ObjectListDeleteAll();
        Features* features = pFeatures;
        pFeatures = nullptr;
        const bool read = zoltRead->parseZoltFile(saved.c_str(), false);
        pFeatures = features;
        if (!read) std::abort();
        UpdateZOLTSpecialPages();
    }
    return 0;
}
