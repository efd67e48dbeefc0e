// The older model's job ticket: the queue's saved settings record (a ZOLT document of features
// and special pages) applied as at start-up, the host's reader first and then the first line
// taking the special pages into its list; then what a job and a settings file get from it: the
// special-page ticket before the job's header, and the settings written with their special pages.
#include <olderplugin/SpecialPages.h>

#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include <uikit/ZoltRead.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "OlderHost.h"

extern "C" {
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
}

namespace {

std::string gDefaults;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    kest::fuzz::InstallOlderHost(pMainGuiXMLData, pPrintDriverXMLData);
    gDefaults = ",";
    for (const auto& entry : pFeatures->all()) gDefaults += entry.first + ",";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(kest::fuzz::AsText(data, size));
    pFeatures->setDefaults(gDefaults);
    SpecialPagesObjectList list;
    pSPObjList = &list;
    // The record is handed over as a text; one that does not start like a document would be
    // taken as a file name, which the queue database never holds.
    if (text.find_first_not_of(" \t\r\n") != std::string::npos &&
        text[text.find_first_not_of(" \t\r\n")] == '<' &&
        zoltRead->parseZoltFile(text.c_str(), true)) {
        UpdateZOLTSpecialPages();

        const std::string job = kest::fuzz::WorkDirectory() + "/job.ps";
        ::unlink(job.c_str());
        if (pDriverPDLWriter->openPDLFile(job)) {
            pSPObjList->getSpecialPageData(false);
            pDriverPDLWriter->writeHeaderBegin("job");
            pDriverPDLWriter->writeHeaderEnd();
            pDriverPDLWriter->writeFeatureEnd();
            pDriverPDLWriter->closePDLFile();
        }
        const std::string saved = kest::fuzz::WorkDirectory() + "/saved.settings";
        if (WriteZOLT(saved.c_str(), true)) {
            ProcessZOLTSpecialPages();
            if (!WriteZOLTEnd()) std::abort();
            // What was written reads back.
            if (!zoltRead->parseZoltFile(saved.c_str(), true)) std::abort();
            list.ObjectListDeleteAll();
            UpdateZOLTSpecialPages();
        }
    }
    pSPObjList = nullptr;
    return 0;
}
