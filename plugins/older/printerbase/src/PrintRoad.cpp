// The printer base library's print road: the user's file framed by the host's PostScript writer
// with the accounting, copies and job-type blocks that call the printer's resident
// "RRCustomProcs" procedures, then written as a spool file and handed to the transmit step.
#include <olderplugin/PrinterBase.h>

#include <basekit/Logging.h>
#include <olderplugin/PageSetup.h>
#include <olderplugin/PrintHelpers.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/UnframedJobs.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace older::printerbase {

namespace {

void Log(int level, const std::string& text)
{
    LogMessage(level, LibraryProfile().logModule, text.c_str());
}

PrintRoadHooks gHooks;
// Set by the first Print of a secure job that already holds its passcode: the dialog confirms it
// once.
bool gSecureDialogShown = false;

// The page codes of this family: a custom size also tells the printer it is one. The thin
// plugins over this library whose sizes clear the media class write the size first.
constexpr const char* kSizePatterns[] = {
    "<< /MediaClass corvane$MediaClass /PageSize [%f %f] >> setpagedevice",
    "<< /PageSize [%f %f] /ImagingBBox null /LeadingEdge null /MediaClass null >> setpagedevice",
};
constexpr PageSizeCodeForm kPageSize = {
    .customPrefix = kMediaClassSizePrefix,
    .customSuffix = kCustomFlagSizeSuffix,
    .readPatterns = kSizePatterns,
};

}  // namespace

void SetPrintRoadHooks(const PrintRoadHooks& hooks)
{
    gHooks = hooks;
}

const PrintRoadHooks& Hooks()
{
    return gHooks;
}

const char* JobTypeOptionName(int jobType)
{
    switch (jobType) {
        case kSecure:
            return "Secure Print";
        case kProof:
            return "Proof Print";
        case kSaved:
            return "Saved Print";
        case kPersonal:
            return "Personal Print";
        default:
            return nullptr;
    }
}

std::string BasePrintFilename()
{
    const char* first =
        pDriverGlobals != nullptr ? pDriverGlobals->getNextTargetFileName(true) : nullptr;
    return first != nullptr ? StripPath(first) : "";
}

std::string JobName()
{
    return gHooks.jobName != nullptr ? gHooks.jobName() : BasePrintFilename();
}

bool SerializeJobTypePDLCode(PostscriptPDLWriter* writer, int jobType)
{
    if (writer == nullptr) return false;
    std::string passcode;
    if (jobType == kSecure) {
        if (jobTypeFeature != nullptr) passcode = jobTypeFeature->GetSecurePasswd();
        if (!kSecurePasscodes.accepts(passcode)) {
            // The passcode itself is never logged.
            Log(1, "SerializeJobTypePDLCode() - a secure job needs a passcode of " +
                       kSecurePasscodes.describe());
            return false;
        }
    }
    const char* option = JobTypeOptionName(jobType);
    if (option == nullptr) return true;
    return writer->insertPDLFeature(JobTypeCode(jobType, JobName(), passcode), "Job Type",
                                    std::string(option));
}

void InjectRavelAccountingInfo()
{
    if (pDriverPDLWriter == nullptr) return;
    char user[128] = {};
    const std::string name = GetCurrentUserName(user, sizeof user) ? user : "Unknown";
    pDriverPDLWriter->insertPDLFeature(AccountingCode(name, JobName()),
                                       "Job Accounting Information", std::string());
}

void SetPageDimensions(PostscriptPDLWriter* writer)
{
    older::SetPageDimensions(writer, kPageSize, PageSizeFeatures{"AdvPaperSize", "QelPaperSize"});
}

bool PrintJob(int jobType)
{
    SpoolJob job;
    if (!StartPrintJob(
            job,
            [] {
                (gHooks.pageDimensions != nullptr ? gHooks.pageDimensions
                                                  : SetPageDimensions)(pDriverPDLWriter);
            },
            "R3PrintCallback()"))
        return false;
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    bool written = true;
    if (job.type == 1 || job.type == 2) {
        // A model's fax head goes before the PostScript header: the job opens with it.
        if (gHooks.faxHead != nullptr && !gHooks.faxHead(writer, jobType)) {
            Log(1, "R3PrintCallback() - the fax job cannot be written; nothing printed");
            return SubmitSpoolJob(writer, job, false, nullptr, "R3PrintCallback()");
        }
        if (gHooks.jobHead != nullptr && !gHooks.jobHead(writer, jobType)) {
            Log(1, "R3PrintCallback() - the job type " + std::to_string(jobType) +
                       " cannot be printed without its passcode; nothing printed");
            return SubmitSpoolJob(writer, job, false, nullptr, "R3PrintCallback()");
        }
        writer->writeHeaderBegin(nullptr);
        writer->writeHeaderEnd();
        InjectRavelAccountingInfo();
        if (gHooks.afterAccounting != nullptr) writer->insertRawData(gHooks.afterAccounting);
        writer->serializeFeatures();
        int index = 0;
        int copies = static_cast<int>(GetFeatureOptValue("Copies", &index));
        if (copies <= 0) copies = 1;
        writer->insertPDLFeature("<< /NumCopies " + std::to_string(copies) + " >> setpagedevice",
                                 "Copies", std::string());
        const auto serialize =
            gHooks.serializeJobType != nullptr ? gHooks.serializeJobType : SerializeJobTypePDLCode;
        if (!serialize(writer, jobType)) {
            // A secure job never goes out as an open one.
            Log(1, "R3PrintCallback() - the job type " + std::to_string(jobType) +
                       " cannot be printed without its passcode; nothing printed");
            return SubmitSpoolJob(writer, job, false, nullptr, "R3PrintCallback()");
        }
        writer->insertRawData("\r\n");
        written = writer->insertSourceFile(job.printFile, job.type);
    } else if (JobTypeGoesWithTheFile(jobType, job.type, "R3PrintCallback()")) {
        written = writer->insertSourceFile(job.printFile, job.type);
    } else {
        return SubmitSpoolJob(writer, job, false, nullptr, "R3PrintCallback()");
    }
    return SubmitSpoolJob(writer, job, written, gHooks.booklet, "R3PrintCallback()");
}

void R3PrintCallback(int jobType)
{
    EndPrintRoad(PrintJob(jobType));
}

void PrintButtonInvocation()
{
    NotePrintAsked();
    if (jobTypeFeature == nullptr) return;
    int jobType = 0;
    std::string name;
    if (!jobTypeFeature->CheckJobType(false, jobType, name, kSecurePasscodes)) return;
    const std::string& passcode = jobTypeFeature->GetSecurePasswd();
    if (!gSecureDialogShown && jobType == kSecure && !passcode.empty()) {
        for (const char* entry : {"PassCode", "ConfirmPass"}) {
            SetWidgetPropertyByName(entry, "WidgetText", passcode.c_str(), 0, 0, 0.0f);
        }
        ShowWidget("SecureDialog", true);
        gSecureDialogShown = true;
        return;
    }
    R3PrintCallback(jobType);
}

}  // namespace older::printerbase
