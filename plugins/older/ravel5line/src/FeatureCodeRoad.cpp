// Line A's feature-code print road: no ZOLT ticket and no page-device command of its own; the
// header carries the printer's accounting block and the job type as calls of its resident
// "RRCustomProcs" procedures, then the copies and the codes the GUI definition attaches to the
// features' current options.
#include <olderplugin/Ravel5FeatureCode.h>

#include <basekit/Logging.h>
#include <basekit/PostScriptString.h>
#include <olderplugin/PageSetup.h>
#include <olderplugin/PrintHelpers.h>
#include <olderplugin/PrinterBase.h>
#include <olderplugin/Ravel5Line.h>
#include <olderplugin/Ravel5PrintHost.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/UnframedJobs.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>

#include <cstring>
#include <string>

namespace older::ravel5line {

namespace {

std::string Escaped(const std::string& text)
{
    return kest::PostScriptStringText(text, kest::HighBytes::Escaped);
}

// An entry's whole text; empty when it cannot be read.
std::string EntryValue(const char* entry)
{
    std::string text(1024, '\0');
    if (!GetWidgetPropertyByName(entry, "Value", text.data(), text.size(), nullptr, nullptr,
                                 nullptr)) {
        return {};
    }
    text.resize(std::strlen(text.c_str()));
    return text;
}

// The saved job's block opens a procedure around the whole set-up; it is closed and run here, else
// the rest of the job would be read into it and nothing would print.
constexpr const char* kDiscardOnFailure =
    "\t} stopped\n\t{\n\t/corvane$buffer 4096 string def\n\t{currentfile corvane$buffer "
    "readstring exch pop not {exit} if} loop\n\t} if\n\t} exec";

// The page codes of the model: its sizes carry "/ImagingBBox null" or other keys after the two
// numbers, which are read all the same.
constexpr const char* kSizePatterns[] = {
    "<< /MediaClass corvane$MediaClass /PageSize [%f %f] /ImagingBBox null >> setpagedevice",
};
constexpr PageSizeCodeForm kPageSize = {
    .customPrefix = "<< /MediaClass corvane$MediaClass /PageSize [",
    .customSuffix = "] >> setpagedevice",
    .readPatterns = kSizePatterns,
};

}  // namespace

bool JobTypeFeatureCode(const FeatureCodeJob& job, std::string& name, std::string& code)
{
    namespace pb = older::printerbase;
    name.clear();
    code.clear();
    switch (job.jobType) {
        case 1:
            if (job.passcode.empty()) return false;
            name = "Job Type:  Secure Print";
            code = pb::JobTypeCode(pb::kSecure, job.baseName, job.passcode);
            return true;
        case 2:
            name = "Job Type:  Proof Print";
            code = pb::JobTypeCode(pb::kProof, job.baseName, {});
            return true;
        case 3:
            name = "Job Type:  Personal Print";
            code = pb::JobTypeCode(pb::kPersonal, job.baseName, {});
            return true;
        case 4: {
            name = "Job Type:  Saved Print";
            const std::string head = "{\n\t<< /DeferredMediaSelection true >> setpagedevice\n\t";
            const std::string title = "{\n\tcorvane$set_job_type {\n\tdscInfo /Title get dup (" +
                                      Escaped(job.savedName) +
                                      ") ne exch () ne and {\n\tuserdict /corvane$jobname dscInfo "
                                      "/Title get put\n\t} if\n\tcorvane$validate_jobname\n\t"
                                      "corvane$jobname length 4 add string\n\tdup 0 (0000) "
                                      "putinterval\n\t";
            const std::string tail =
                "dup 4 corvane$jobname putinterval\n\t11 /RRCustomProcs /ProcSet findresource "
                "/setjobtype get exec\n\tuserdict /corvane$set_job_type false put\n\t} if\n";
            if (job.personalShared == 0) {
                code = head + title + tail + kDiscardOnFailure;
            } else if (job.personalShared == 1) {
                code = head + "userdict /corvane$jobpassword (" + Escaped(job.savedPasscode) +
                       ") put\n\t" + title +
                       "dup corvane$jobpassword dup length 4 sub neg exch putinterval\n\t" + tail +
                       kDiscardOnFailure;
            }
            return true;
        }
        default:
            return true;
    }
}

std::string CopiesFeatureCode(int copies)
{
    return "<< /NumCopies " + std::to_string(copies <= 0 ? 1 : copies) + " >> setpagedevice";
}

bool SerializeJobTypePDLCode(PostscriptPDLWriter* writer, int jobType)
{
    if (writer == nullptr) return false;
    FeatureCodeJob job;
    job.jobType = jobType;
    job.baseName = FetchBasePrintFilename();
    if (jobType == 1 && jobTypeFeature != nullptr) job.passcode = jobTypeFeature->GetSecurePasswd();
    if (jobType == 4) {
        job.savedName = EntryValue("SavedFilename");
        job.personalShared = FeatureIndex("PersonalSharedSel", 0);
        if (job.personalShared == 1) job.savedPasscode = EntryValue("SecureSavedPassCode");
    }
    std::string name;
    std::string code;
    if (!JobTypeFeatureCode(job, name, code)) {
        // The passcode itself is never logged.
        LogMessage(1, "OlderPlugin", "SerializeJobTypePDLCode() - a secure job needs a passcode");
        return false;
    }
    if (name.empty()) return true;
    return writer->insertPDLFeature(code, name, std::string());
}

void InjectAccountingInfo(PostscriptPDLWriter* writer)
{
    if (writer == nullptr) return;
    char user[128] = {};
    const std::string name = GetCurrentUserName(user, sizeof user) ? user : "Unknown";
    writer->insertPDLFeature(older::printerbase::AccountingCode(name, FetchBasePrintFilename()),
                             "Job Accounting Information", std::string());
}

void SetFeatureCodePageDimensions()
{
    older::SetPageDimensions(pDriverPDLWriter, kPageSize,
                             PageSizeFeatures{"AdvPaperSize", "QelPaperSize"});
}

bool PrintFeatureCodeJob(int jobType)
{
    // A secure job never goes out as an open one, nor with a passcode the printer's password
    // string cannot hold as it is (it is cut to fit, or the string is too short for it and the
    // printer throws the job away): nothing is written.
    const OlderModelProfile& common = Profile().common;
    if (!SecureJobHasItsPasscode(common, jobType)) return false;
    // Nor is a personal saved job saved where its passcode cannot release it.
    if (jobType == 4 && FeatureIndex("PersonalSharedSel", 0) == 1 &&
        !common.savedJobPasscode.accepts(EntryValue("SecureSavedPassCode"))) {
        LogMessage(1, "OlderPlugin",
                   ("MainPrint() - a personal saved job needs a passcode of " +
                    common.savedJobPasscode.describe() + "; not printed")
                       .c_str());
        return false;
    }
    SpoolJob job;
    if (!StartPrintJob(job, SetFeatureCodePageDimensions, "MainPrint()")) return false;
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    bool written = true;
    if (job.type == 1 || job.type == 2) {
        written = writer->writeHeaderBegin(nullptr);
        InjectAccountingInfo(writer);
        SerializeJobTypePDLCode(writer, jobType);
        written = written && writer->writeHeaderEnd();
        int index = 0;
        const int copies = static_cast<int>(GetFeatureOptValue("Copies", &index));
        writer->insertPDLFeature(CopiesFeatureCode(copies), "Copies", std::string());
        writer->serializeFeatures();
        written = written && writer->insertRawData("\r\n") &&
                  writer->insertSourceFile(job.printFile, job.type);
    } else {
        // A job type the file cannot carry sends nothing: never a held job as an open print.
        written = JobTypeGoesWithTheFile(jobType, job.type, "MainPrint()") &&
                  writer->insertSourceFile(job.printFile, job.type);
    }
    // The booklet is the older lines' shared one, fitted to the model's sheet its target names.
    return SubmitSpoolJob(
        writer, job, written,
        [](std::string& spoolFile) {
            if (FeatureIndex("PageLayout") != 0)
                older::M5BookletManipulation(spoolFile, Profile().common.bookletSheets);
        },
        "MainPrint()");
}

}  // namespace older::ravel5line
