// The variants' print road: the PJL-comment ticket closed here, the header's page-device
// dictionary, the copies and the features' code put into it and applied once, a fax job's
// second fax block where the model asks for it, the document; no PJL end of job.
#include <olderplugin/VariantPrintRoad.h>

#include <basekit/Logging.h>
#include <olderplugin/ColourAccounting.h>
#include <olderplugin/JobTypeDialogs.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/PrintHelpers.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SpecialPages.h>
#include <olderplugin/UnframedJobs.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>

#include <cstdio>
#include <string>

namespace older::secondline {

namespace {

// Gives the messages of this print road one source name, so callers pass only a level and a text.
void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

// Missing driver globals count as no window, so callers need no null check of their own before
// they ask.
bool WithWindow()
{
    return pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability();
}

// A widget's text through a zero-filled buffer of 100 bytes; "" when it cannot be read.
std::string WidgetText(const char* widget)
{
    // The call is told of one byte less than the buffer holds, so the last byte stays zero and the
    // text ends even when all 99 bytes are filled.
    char text[100] = {};
    if (!GetWidgetPropertyByName(widget, "Value", text, sizeof text - 1, nullptr, nullptr, nullptr))
        return "";
    return text;
}

// The keyword of a feature's current option; "" when it cannot be read.
std::string OptionKeyword(const char* feature)
{
    std::string keyword;
    if (!GetOptionFromIndex(feature, FeatureIndex(feature, -1), keyword)) return "";
    return keyword;
}

// The part of the current option's keyword after its first '_', or `whole` for a keyword
// without one.
std::string OptionWord(const char* feature, const char* whole)
{
    // "CFType_Plain" gives "Plain", and a keyword with two underscores such as "A_B_C" gives
    // "B_C". An unreadable option arrives here as "", has no '_' and so falls back to `whole`.
    const std::string keyword = OptionKeyword(feature);
    const std::size_t cut = keyword.find('_');
    return cut == std::string::npos ? whole : keyword.substr(cut + 1);
}

// A fax job passes only with a session and at least one recipient. WritePostScriptJob later uses
// pFaxSession without a check of its own and relies on this one having run first.
bool FaxJobHasRecipients()
{
    if (pFaxSession != nullptr && pFaxSession->getRecipientListCount(1) > 0) return true;
    Log(1, "MainPrint() - a fax job needs its recipients; nothing printed");
    return false;
}

// With a window, the dialog that completes a refused job opens again.
void ShowDialogOfRefusal(int jobType)
{
    // Without a window nothing opens, and the Refused outcome is what the caller has to go by.
    if (!WithWindow()) return;
    const OlderJobTypes& types = Profile().common.jobTypes;
    // Only secure, saved and fax jobs have a dialog here; a refusal of another job type opens
    // nothing.
    if (jobType == types.secure) {
        SetWidgetPropertyByName("SecureDialog", "Visibility", nullptr, 1, 0, 0.0f);
    } else if (jobType == types.saved) {
        if (Profile().common.openSavedJobDialog != nullptr) Profile().common.openSavedJobDialog();
    } else if (jobType == types.fax) {
        M5InvokeFaxDialog();
    }
}

// Pieces of a PostScript or text job from the special pages to the document.
bool WritePostScriptJob(PostscriptPDLWriter* writer, const SecondLineVariant& variant, int jobType,
                        const PjlCommentTicket& ticket, const SpoolJob& job)
{
    if (pSPObjList != nullptr) pSPObjList->getSpecialPageData(false);
    // From here on the write call stands to the left of `&& written`, so a failed piece does not
    // skip the ones after it. If the header's beginning fails, its end is still written, and the
    // false result is carried through to the return value.
    bool written = InjectVarnelPJLFeatures(jobType, ticket);
    written = writer->insertRawData(kPjlCommentTicketEnd) && written;
    written = writer->writeHeaderBegin(nullptr) && written;
    // An empty set of defaults means no dictionary. This one flag also picks the form of the
    // copies code and whether the single setpagedevice is written, so the three must stay in
    // agreement.
    const bool dictionary = !variant.pageDeviceDefaults.empty();
    if (dictionary) {
        written = writer->insertRawData(PageDeviceDictionary(variant.pageDeviceDefaults).c_str()) &&
                  written;
    }
    written = writer->writeHeaderEnd() && written;
    int index = 0;
    int copies = static_cast<int>(GetFeatureOptValue("Copies", &index));
    // A zero or negative count is printed as one copy.
    if (copies <= 0) copies = 1;
    char code[64];
    // With a dictionary the count is only stored in it and takes effect at the single invocation
    // below; without one, the code for the copies sets the page device itself.
    std::snprintf(code, sizeof code, dictionary ? kCopiesIntoDictionary : kCopiesSetPageDevice,
                  copies);
    written = writer->insertPDLFeature(code, "Copies", nullptr) && written;
    written = writer->serializeFeatures() && written;
    if (dictionary) {
        // This must follow the copies and the serialized features: an entry put into the
        // dictionary after the invocation would not be applied by it.
        written = writer->insertPDLFeature(kSingleSetPageDevice, "Single setpagedevice invocation",
                                           nullptr) &&
                  written;
    }
    written = writer->insertRawData(variant.afterFeatures) && written;
    if (variant.faxBlockAfterHeader && jobType == Profile().common.jobTypes.fax) {
        written = pFaxSession->serializePjlFaxHead(writer) && written;
    }
    return writer->insertSourceFile(job.printFile, job.type) && written;
}

}  // namespace

// Collects the choices for the ticket from the dialogs, features and host state without writing to
// the job. Parts that belong to one job type or to a dialect's abilities are read only when they
// apply; otherwise the fields keep the defaults of PjlCommentJob.
older::PjlCommentJob GatherPjlCommentJob(const older::PjlCommentDialect& dialect, int jobType)
{
    PjlCommentJob job;
    job.jobType = jobType;
    job.jobTypes = Profile().common.jobTypes;
    job.shortestPasscode = Profile().common.shortestTicketPasscode;
    if (pDriverGlobals != nullptr) job.userName = pDriverGlobals->getCurrentUserName();
    // The title comes from the writer, so the print road has to set "Job Title" before it calls
    // this.
    if (pDriverPDLWriter != nullptr) pDriverPDLWriter->getPDLAttribute("Job Title", job.jobTitle);
    const OlderJobTypes& types = Profile().common.jobTypes;
    if (jobType == types.secure && jobTypeFeature != nullptr)
        job.securePasscode = jobTypeFeature->GetSecurePasswd();
    if (jobType == types.proof) job.proofName = WidgetText("ProofJobName");
    if (jobType == types.delay)
        job.printAfter = DelayedPrintLine("@PJL COMMENT OID_ATT_JOB_PRINT_AFTER \"%t1\";");
    if (jobType == types.saved) {
        // Both the variant's support and option 1 of the feature are needed. The passcode below is
        // read only then, so text left in its field does not enter an unsecured saved job.
        job.saveSecure = Variant().securedSavedJobs && FeatureIndex("SaveSecureJob") == 1;
        job.saveAndPrint = FeatureIndex("SaveAndPrint", 1);
        job.savedFolder = WidgetText("SavedFolder");
        job.savedName = WidgetText("SavedFilename");
        if (job.saveSecure) job.savedPasscode = WidgetText("SecureSavedPassCode");
    }
    job.bannerPage = FeatureIndex("BannerPage");
    job.foldOptions = FeatureIndex("FoldOptions");
    job.colorMode = FeatureIndex("ColorMode", -1);
    job.printQuality = FeatureIndex("PrintQuality", -1);
    job.separatorType = FeatureIndex("SeparatorType", -1);
    job.separatorColor = FeatureIndex("SeparatorColor", -1);
    if (dialect.lastFeature != nullptr) job.lastOption = FeatureIndex(dialect.lastFeature, -1);
    if (colouraccounting::ready) job.accountingText = colouraccounting::text;
    if (!dialect.coverTypes.empty()) {
        job.coverOption = FeatureIndex("SPCoverOptions");
        job.coverPrinting = FeatureIndex("SPFCoverPrintingOptions", -1);
        job.coverType = OptionWord("CFType_Plain", "Plain");
        // An option "CFColor_Yellow" is passed on as "Yellow", the same word that stands in when
        // the keyword has no '_' or cannot be read.
        job.coverColor = OptionWord("CFColor_Yellow", "Yellow");
    }
    if (dialect.interleaveOnTransparencies) {
        job.onTransparencies = OptionKeyword("QelPaperType") == "AdvTransparency";
        job.separatorColorKeyword = OptionKeyword("SeparatorColor");
    }
    return job;
}

// Works in two ways: a fax job is written straight to the driver's writer and `text` stays
// untouched, while other types only get their lines put into `text` and nothing is written. None
// means that nothing was refused, not that lines were produced.
older::PjlCommentRefusal SerializeJobTypePJLCode(std::string& text, int jobType)
{
    if (jobType == Profile().common.jobTypes.fax) {
        if (pFaxSession == nullptr) return PjlCommentRefusal::None;
        // The parameter is set before the session serializes the job, so that it is in place for
        // that call.
        pFaxSession->setFaxParameter("PDLMode", "PJL");
        pFaxSession->serializeFaxJob(pDriverPDLWriter);
        return PjlCommentRefusal::None;
    }
    const PjlCommentDialect* dialect = Variant().ticket;
    if (dialect == nullptr) return PjlCommentRefusal::None;
    return PjlCommentJobTypeLines(GatherPjlCommentJob(*dialect, jobType), text);
}

// Writes the ticket's head, then a fax job's own block, then the options. The ticket is left open;
// the caller writes its end. An empty head counts as no ticket and fails before any output.
bool InjectVarnelPJLFeatures(int jobType, const older::PjlCommentTicket& ticket)
{
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    if (writer == nullptr || ticket.head.empty()) return false;
    bool written = writer->insertRawData(ticket.head.c_str());
    if (jobType == Profile().common.jobTypes.fax) {
        std::string none;
        // The string stays empty, because the fax branch writes its block directly between head
        // and options.
        SerializeJobTypePJLCode(none, jobType);
    }
    return writer->insertRawData(ticket.options.c_str()) && written;
}

// Only fax jobs are checked here, through the session's own check; without a session they fail.
// Other types always pass and can still be refused when the print road builds their ticket.
bool VariantJobTypeCheck(int jobType)
{
    if (jobType != Profile().common.jobTypes.fax) return true;
    return pFaxSession != nullptr && pFaxSession->CheckFaxInfo();
}

// Failed means that the host, the file or the writing let the job down; Refused means that the
// job's own details are incomplete, and a dialog may open for them. Both refusals come before the
// spool job is opened.
PrintOutcome RunVariantPrintRoad(int jobType)
{
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    const SecondLineVariant* variant = &Variant();
    if (writer == nullptr || pDriverGlobals == nullptr || variant->ticket == nullptr) {
        Log(1, "MainPrint() - the host has no PostScript writer");
        return PrintOutcome::Failed;
    }
    GetCurrentFeatureOptions();
    // A null name becomes an empty one and ends in the same failure below.
    const char* first = pDriverGlobals->getNextTargetFileName(true);
    SpoolJob job;
    job.printFile = first != nullptr ? first : "";
    // Never a file the user did not name (not the host's table of hosts).
    if (job.printFile.empty()) {
        Log(1, "MainPrint() - no file to print");
        return PrintOutcome::Failed;
    }
    if (jobType == Profile().common.jobTypes.fax && !FaxJobHasRecipients()) {
        ShowDialogOfRefusal(jobType);
        return PrintOutcome::Refused;
    }
    // The ticket is checked before anything is written; its title is the print file's path, as
    // the writer will hold it.
    writer->setPDLAttribute("Job Title", job.printFile, 0, 0.0f);
    PjlCommentTicket ticket;
    // The ticket built here is the one WritePostScriptJob later sends.
    if (BuildPjlCommentTicket(*variant->ticket, GatherPjlCommentJob(*variant->ticket, jobType),
                              ticket) != PjlCommentRefusal::None) {
        ShowDialogOfRefusal(jobType);
        return PrintOutcome::Refused;
    }

    // No return stands between a successful opening and FinishSpoolJob, so a job whose writing
    // fails still gets there, with `written` false.
    if (!OpenSpoolJob(writer, ::SetPageDimensions, job)) return PrintOutcome::Failed;
    // A job type the file cannot carry sends nothing: never a held job as an open print.
    bool written = job.type == 1 || job.type == 2
                       ? WritePostScriptJob(writer, *variant, jobType, ticket, job)
                       : JobTypeGoesWithTheFile(jobType, job.type, "MainPrint()") &&
                             writer->insertSourceFile(job.printFile, job.type);
    // The end of job is sent even after an earlier failure, which `written` still remembers.
    if (variant->endOfJob != nullptr) written = writer->insertRawData(variant->endOfJob) && written;
    return FinishSpoolJob(writer, job, written, Profile().pageSetup) ? PrintOutcome::Printed
                                                                     : PrintOutcome::Failed;
}

}  // namespace older::secondline
