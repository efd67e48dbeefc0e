// The first line's print road: one print file framed in the host's PostScript writer with the
// ticket comments and the copy count, written as a spool file and submitted.
#include <olderplugin/FirstLine.h>

#include <basekit/Logging.h>
#include <olderplugin/Accounting.h>
#include <olderplugin/JobTypeDialogs.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/PageSetup.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SpecialPages.h>
#include <olderplugin/TicketComments.h>
#include <olderplugin/UnframedJobs.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace older {

namespace {

void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

// The line's paper codes: a custom size is set alone, an envelope also names its media class.
constexpr const char* kFirstLineSizePatterns[] = {
    "<< /PageSize [%f %f] >> setpagedevice",
    "<< /PageSize [%f %f] /MediaClass (Envelope) >> setpagedevice",
};
constexpr PageSizeCodeForm kFirstLinePageSize = {
    .customPrefix = "<< /PageSize [",
    .customSuffix = "] >> setpagedevice",
    .readPatterns = kFirstLineSizePatterns,
};
// With the single dictionary a custom size puts its size into it like every other size: a
// setpagedevice of its own would be undone by the dictionary's default size.
constexpr PageSizeCodeForm kDictionaryPageSize = {
    .customPrefix = "corvane$setpagedevice /PageSize [",
    .customSuffix = "] put",
    .readPatterns = {},
};

}  // namespace

bool RunPrintRoad(int jobType)
{
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    if (writer == nullptr || pDriverGlobals == nullptr) {
        Log(1, "MainPrint() - the host has no PostScript writer");
        return false;
    }
    GetCurrentFeatureOptions();
    const char* first = pDriverGlobals->getNextTargetFileName(true);
    std::string printFile = first != nullptr ? first : "";
    if (printFile.empty()) {
        Log(1, "MainPrint() - no file to print");
        return false;
    }
    const OlderModelProfile& profile = Profile();
    if (!SecureJobHasItsPasscode(profile, jobType)) return false;
    // A job kept secured on the device without its passcode could be released by anyone.
    if (jobType == profile.jobTypes.saved && SavedJobIsSecured() && SavedJobPasscode().empty()) {
        Log(1, "MainPrint() - a secured saved job needs a passcode; nothing printed");
        return false;
    }
    // A fax nobody receives is refused before anything is written, so that the run's last word
    // is what it lacks.
    if (jobType == profile.jobTypes.fax &&
        (pFaxSession == nullptr || pFaxSession->getRecipientListCount(1) <= 0)) {
        Log(1, "MainPrint() - a fax job without recipients; nothing printed");
        return false;
    }
    SpoolJob job;
    job.printFile = printFile;
    if (!OpenSpoolJob(writer, ::SetPageDimensions, job)) return false;
    const int type = job.type;
    printFile = job.printFile;

    bool written = true;
    if (type == 1 || type == 2) {
        if (pSPObjList != nullptr) pSPObjList->getSpecialPageData(false);
        writer->writeHeaderBegin(nullptr);
        const std::string* accounting = profile.accountingInJob ? AccountingTicketText() : nullptr;
        if (!profile.accountingAfterBanner && accounting != nullptr)
            writer->insertRawData(accounting->c_str());
        // The job-type group refuses a passcode it cannot carry: nothing goes out then.
        written = profile.serializeJobType != nullptr ? profile.serializeJobType(writer, jobType)
                                                      : SerializeJobTypePDLCode(writer, jobType);
        if (written) {
            SerializeTransparencyPDLCode(writer);
            SerializePrintQualityPDLCode(writer);
            SerializeColorModePDLCode(writer);
            SerializeBannerPDLCode(writer);
            if (profile.accountingAfterBanner && accounting != nullptr)
                writer->insertRawData(accounting->c_str());
            // Covers the special-page ticket carries are not repeated in the header.
            SpecialPagesObject* cover = pSPObjList != nullptr && !SPLine().coversInZolt
                                            ? pSPObjList->fetchCoverPage()
                                            : nullptr;
            if (cover != nullptr) writer->insertRawData(cover->getSerializedData().c_str());
            // A model with the single dictionary has every feature put its keys into it and
            // applies it once after them, so that no feature's setting undoes another's.
            const char* dictionary = profile.pageDeviceDictionary;
            if (dictionary != nullptr) writer->insertRawData(dictionary);
            writer->writeHeaderEnd();
            int index = 0;
            int copies = static_cast<int>(GetFeatureOptValue("Copies", &index));
            if (copies <= 0) copies = 1;
            const std::string code =
                (dictionary != nullptr ? "corvane$setpagedevice /NumCopies " : "<< /NumCopies ") +
                std::to_string(copies) + (dictionary != nullptr ? " put" : " >> setpagedevice");
            writer->writeFeatureCode(code.c_str(), "Copies", 0);
            writer->serializeFeatures();
            if (dictionary != nullptr) {
                writer->writeFeatureCode("corvane$setpagedevice setpagedevice",
                                         "Single setpagedevice invocation", 0);
            }
            writer->writeFeatureEnd();
            writer->insertRawData("\n");
            written = writer->insertSourceFile(printFile, type);
        }
    } else {
        // A job type the file cannot carry sends nothing: never a held job as an open print.
        written = JobTypeGoesWithTheFile(jobType, type, "MainPrint()") &&
                  writer->insertSourceFile(printFile, type);
    }
    return FinishSpoolJob(writer, job, written, profile.bookletSheets);
}

void MainPrint(int jobType)
{
    EndPrintRoad(RunPrintRoad(jobType));
}

}  // namespace older

extern "C" void SetPageDimensions()
{
    const OlderModelProfile& profile = older::Profile();
    older::PageSizeFeatures features;
    if (profile.bookletSheets != nullptr && profile.bookletSheets->sizesJobPages)
        features.sheetsByIndex = profile.bookletSheets;
    older::SetPageDimensions(pPDLWriter,
                             profile.pageDeviceDictionary != nullptr ? older::kDictionaryPageSize
                                                                     : older::kFirstLinePageSize,
                             features);
}

extern "C" void PrintButtonInvocation()
{
    // A fax job needs its recipients: without them the fax window opens instead.
    older::RunPrintButton(
        older::Profile(), older::AccountingAllowsPrinting,
        [](int, const std::string& name) {
            return name != "Fax" || (pFaxSession != nullptr && pFaxSession->CheckFaxInfo());
        },
        older::MainPrint);
}
