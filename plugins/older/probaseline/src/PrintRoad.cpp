// Line D's print road: the Print button (accounting, the host's job type check, the LAN fax
// recipients), then one job in the host's writer: the model's PJL job head, the language line,
// the PostScript header with the copies and the features, a fax job's cover sheet, the document
// and the end of the job; the booklet and the submission. The print helpers, the page size and
// the accounting prompt are libOpalisProBase's and the fax session liblanfax's, looked up by name
// at each call: the plugin links none of them.
#include <olderplugin/ProBaseLine.h>

#include <basekit/Logging.h>
#include <olderplugin/BasePrintHelpers.h>
#include <olderplugin/DelayDialog.h>
#include <olderplugin/GivenWithJob.h>
#include <olderplugin/LookUpAtCall.h>
#include <olderplugin/PjlCommentTicket.h>
#include <olderplugin/PjlJobAttributes.h>
#include <olderplugin/PrintFileChecks.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TicketComments.h>
#include <olderplugin/UnframedJobs.h>
#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/HostServices.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" {
// Turns a press of Print, or a run without a window, into one spool file handed to the transmit
// queue. PrintButton settles accounting and job type, then MainPrint gathers the choices into a
// record, builds the head from it, writes the job and ends the run. The accounting text and this
// flag are shared state: the text is stored first, then the flag is set, and GatherJob takes the
// text only when the flag is true. A true flag also makes PrintButton skip its accounting step,
// which is how the accounting dialog's OK can call it again without a loop.
extern bool flGotJBAInfo;
}
// Held as a plain pointer because the session's class is not declared here; its members are called
// through function pointers with this as their first argument. While it is null, FaxMember finds
// nothing and the fax steps answer false.
extern void* pFaxSession;

namespace older::probaseline {

namespace {

// The index of "NUpSetting" at which RunPrintRoad calls the booklet step on the finished spool
// file.
constexpr int kBookletLayout = 6;
// The job types the line's models number alike; the fax job is the Opalis K17's alone.
constexpr int kSecure = 1;
constexpr int kProof = 2;
constexpr int kDelay = 3;
constexpr int kFax = 4;
// The line has no saved job, so that entry is -1, a number none of the types above has.
constexpr OlderJobTypes kJobTypes = {
    .secure = kSecure, .proof = kProof, .delay = kDelay, .saved = -1, .fax = kFax};

// The device's names of the cover paper's types and colours (the option keywords without
// "SPAdv").
constexpr PjlCommentName kCoverTypes[] = {
    {"SystemDefaults", "System-Default"},
    {"Plain", "Standard"},
    {"Transparency", "Transparency"},
    {"Recycled", "Recycled"},
    {"Labels", "Labels"},
    {"Preprinted", "PrePrinted"},
    {"Bond", "Bond"},
    {"Heavyweight", "CardStock"},
    {"Letterhead", "Letterhead"},
    {"Punched", "Drilled"},
    {"Envelope", "Envelope"},
    {"Other", "Other"},
    {"Custom1", "Custom1"},
    {"Custom2", "Custom2"},
    {"Custom3", "Custom3"},
    {"Custom4", "Custom4"},
    {"Custom5", "Custom5"},
    {"Custom6", "Custom6"},
    {"Custom7", "Custom7"},
};
// "AnyColor" has no device word of its own: it is sent as the separators' colours name it.
constexpr PjlCommentName kCoverColors[] = {
    {"White", "White"},     {"Blue", "Blue"},           {"Yellow", "Yellow"},
    {"Green", "Green"},     {"Pink", "Pink"},           {"Clear", "Clear"},
    {"Other", "Other"},     {"Ivory", "Ivory"},         {"Gray", "Gray"},
    {"Buff", "Buff"},       {"Goldenrod", "Goldenrod"}, {"Red", "Red"},
    {"Orange", "Orange"},   {"Custom1", "Custom1"},     {"Custom2", "Custom2"},
    {"Custom3", "Custom3"}, {"Custom4", "Custom4"},     {"Custom5", "Custom5"},
    {"Custom6", "Custom6"}, {"Custom7", "Custom7"},     {"AnyColor", "AnyColor"},
};
// GatherJob cuts the first five characters from the cover keywords before they are looked for in
// these tables, so "SPAdvHeavyweight" arrives as "Heavyweight" and goes out as "CardStock".
constexpr PjlCommentDialect kCommentDialect = {
    .coverTypes = kCoverTypes,
    .coverColors = kCoverColors,
    .interleaveOnTransparencies = true,
};

void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

// Also false when the host's globals are missing, so callers may use pDriverGlobals once this is
// true. EndRun ends the process when it is false.
bool WithWindow()
{
    return pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability();
}

// liblanfax's session members, where the model loads the library.
template <typename Member>
Member FaxMember(const char* name)
{
    // Without a session there is no object to call a member on, so the lookup is not even tried.
    // Callers must test the result for null before they call it.
    if (pFaxSession == nullptr) return nullptr;
    return LookUpAtCall<Member>(name, {2, "OlderPlugin", "The LAN fax library has no "});
}

// These are the mangled names of the C++ members, parameters included: "EPcPv" stands for a char*
// and a void*. The function pointer types used with them must match, with the session added in
// front. A changed signature in the library changes the name, and the lookup then finds nothing.
constexpr const char* kCheckFaxInfo = "_ZN11Solent40Fax12CheckFaxInfoEv";
constexpr const char* kGetFaxParameter = "_ZN11Solent40Fax15getFaxParameterEPcPv";
constexpr const char* kSetFaxParameter = "_ZN11Solent40Fax15setFaxParameterEPcPv";
constexpr const char* kRecipientCount = "_ZN11Solent40Fax21getRecipientListCountEi";
constexpr const char* kSerializeFaxJob = "_ZN11Solent40Fax15serializeFaxJobEP19PostscriptPDLWriter";
constexpr const char* kSerializeCoverSheet =
    "_ZN11Solent40Fax22serializeFaxCoverSheetEP19PostscriptPDLWriter";

// A missing library, a missing member and an empty list all count as no recipients, and
// RunPrintRoad then refuses the fax job.
bool FaxHasRecipients()
{
    auto count = FaxMember<int (*)(void*, int)>(kRecipientCount);
    return count != nullptr && count(pFaxSession, 1) > 0;
}

// The member writes its answer through the untyped pointer, so the variable must be a bool. Both
// the call's result and the value have to be true for a cover sheet.
bool FaxCoverPageWanted()
{
    auto get = FaxMember<bool (*)(void*, char*, void*)>(kGetFaxParameter);
    if (get == nullptr) return false;
    // A writable array, because the member takes char* and a string literal cannot be passed as
    // one.
    char name[] = "flFaxCoverPage";
    bool wanted = false;
    return get(pFaxSession, name, &wanted) && wanted;
}

// The fax lines, "@PJL COMMENT " first, straight into the writer.
bool SerializeFaxJob(PostscriptPDLWriter* writer)
{
    // Both members are looked up before either is called, so the session's mode is left alone when
    // the job cannot be serialized anyway.
    auto set = FaxMember<bool (*)(void*, char*, void*)>(kSetFaxParameter);
    auto serialize = FaxMember<bool (*)(void*, PostscriptPDLWriter*)>(kSerializeFaxJob);
    if (set == nullptr || serialize == nullptr) return false;
    char name[] = "PDLMode";
    // The mode has to be set before the serialize call below, which takes only the writer and so
    // learns the mode from the session.
    char mode[] = "PJL";
    set(pFaxSession, name, mode);
    return serialize(pFaxSession, writer);
}

// False also when the member is missing; the caller then counts the whole job as not written and
// deletes it.
bool SerializeFaxCoverSheet(PostscriptPDLWriter* writer)
{
    auto serialize = FaxMember<bool (*)(void*, PostscriptPDLWriter*)>(kSerializeCoverSheet);
    return serialize != nullptr && serialize(pFaxSession, writer);
}

// The print helpers of the base library, by plain name; the line's roads also need the page size.
using older::baselibrary::AssembleSpoolFilename;
using older::baselibrary::PerformBookletManipulation;
using older::baselibrary::SendJobToTransmitQueue;
using older::baselibrary::SetFontInformation;
using older::baselibrary::SetPageDimensions;

// Asks for the page size helper besides the common ones. It is called before a spool file exists,
// so a missing helper stops the job while there is nothing to clean up.
bool HasPrintHelpers()
{
    return baselibrary::HasPrintHelpers({"SetPageDimensions"});
}

// On success the caller takes the name left in file for a temporary, prints it as PostScript and
// deletes it. A converter added here must therefore put the name of its own output there, not
// leave the user's document. A type without a converter gives false.
bool Convert(std::string& file, int type, int width, int height)
{
    if (type == kPDLText) return baselibrary::PerformPDLFileManipulation(file, width, height);
    // Relies on the order of the type constants: each value from kPDLSunRaster to kPDLJPEG is
    // taken for an image.
    if (type >= kPDLSunRaster && type <= kPDLJPEG)
        return baselibrary::TransformImageFileToPostscript(file, type);
    if (type == kPDLManPage) return baselibrary::ConvertManPageToPostscript(file, width, height);
    return false;
}

// The accounting lines of the job once gathered; a code the ticket cannot carry refuses every
// job of the run.
std::string gAccountingText;
// NoWindowAccounting clears this at its start and sets it on a refusal; RunPrintRoad tests it
// before it opens a spool file.
bool gAccountingRefused = false;

std::string Keyword(const char* feature)
{
    // A feature that cannot be read gives an empty text, whatever the call may have left in the
    // variable.
    std::string keyword;
    if (!GetFeatureOptStr(feature, keyword)) return "";
    return keyword;
}

// Cuts by length without comparing the prefix: "SPAdvPlain" with 5 gives "Plain". A keyword no
// longer than the prefix gives an empty text, which also keeps substr from throwing on a short
// one.
std::string WithoutPrefix(const std::string& keyword, std::size_t prefix)
{
    return keyword.size() > prefix ? keyword.substr(prefix) : "";
}

// The cover paper's size in millimetres, as the host's table gives it.
std::string CoverSize()
{
    // Only two characters are cut here, not the five cut from type and colour: the host's size
    // table is asked with "Adv" still in front.
    const std::string keyword = Keyword("SPAdvPaperSize");
    if (keyword.empty()) return "";
    // If the host writes no size, these zeros give "0 0", which is not the empty text of a missing
    // keyword.
    int width = 0;
    int height = 0;
    GetPaperSizeInMM(&width, &height, WithoutPrefix(keyword, 2).c_str());
    // Two ints of at most 11 characters, a space and the closing null need 24 bytes, so 32 hold
    // any result.
    char size[32];
    std::snprintf(size, sizeof size, "%d %d", width, height);
    return size;
}

// Reads the host, the dialogs and the features once, so that the head can be built from the record
// alone. The caller must have checked pDriverGlobals. The file is the document as the user named
// it, since this runs before any conversion.
ProBaseLineJob GatherJob(const ProBaseLinePrintRoad& road, int jobType, const std::string& file)
{
    ProBaseLineJob job;
    job.jobType = jobType;
    job.userName = pDriverGlobals->getCurrentUserName();
    job.jobTitle = file;
    job.jobName = file;
    // Without the job type feature the passcode stays empty, and the attribute head then refuses a
    // secure job instead of sending it open.
    if (jobTypeFeature != nullptr) job.securePasscode = jobTypeFeature->GetSecurePasswd();
    if (jobType == kDelay) {
        // The dialog's Cancel gives nothing back to its widgets: the time its OK kept holds.
        const DelayTime release =
            road.keptDelayTime && WithWindow() ? DelayedRelease() : ShownDelayTime();
        // Each kind of head reads its own form of the time: printAfter is a finished ticket line,
        // releaseTime a bare value. The other one stays empty.
        if (road.commentTicket) {
            if (jobTypeFeature != nullptr)
                job.printAfter =
                    jobTypeFeature->setUIDelay("@PJL COMMENT OID_ATT_JOB_PRINT_AFTER \"%t1\";",
                                               release.hour, release.minute, release.pm);
        } else {
            // If releaseTime is still empty after this call, AttributeJobTypeLines refuses the
            // job.
            PjlReleaseTime(release.hour, release.minute, release.pm, QVLocalTime(),
                           job.releaseTime);
        }
    }
    job.bannerPage = FeatureIndex("BannerPage");
    job.coverOption = FeatureIndex("SPCoverOptions");
    // The fallback is -1 because 0 is a real choice: an unreadable option must not count as the
    // one that asks for the cover size below.
    job.coverPrinting = FeatureIndex("SPCoverPrintingOptions", -1);
    // Five is the length of "SPAdv". The paper type and separator colour further down keep their
    // full keywords, and BuildProBaseLineHead compares the paper type with its prefix on.
    job.coverType = WithoutPrefix(Keyword("SPAdvPaperType"), 5);
    job.coverColor = WithoutPrefix(Keyword("SPAdvPaperColor"), 5);
    if (job.coverOption != 0 && job.coverPrinting == 0) job.coverSize = CoverSize();
    job.paperType = Keyword("QelPaperType");
    job.separatorType = FeatureIndex("SeparatorType");
    job.separatorColor = Keyword("SeparatorColor");
    // The text counts only with the flag, so a job for which no codes were gathered carries no
    // accounting lines.
    if (flGotJBAInfo) job.accountingText = gAccountingText;
    return job;
}

// The attribute head's job-type lines (none for a normal job).
ProBaseLineRefusal AttributeJobTypeLines(const ProBaseLinePrintRoad& road,
                                         const ProBaseLineJob& job, std::string& text)
{
    // A refusal returns before text is touched, so the caller never gets half a set of lines. A
    // type without a case, the normal job among them, adds no hold or time line.
    switch (job.jobType) {
        case kSecure:
            // An empty passcode would hold nothing; one with a byte the quotes cannot carry
            // would change the command.
            if (job.securePasscode.size() < std::max<std::size_t>(road.shortestPasscode, 1)) {
                Log(1, "InjectPJLFeatures() - a secure job needs a passcode; the job is refused");
                return ProBaseLineRefusal::SecurePasscode;
            }
            if (!IsQuotableValue(job.securePasscode)) {
                Log(1,
                    "InjectPJLFeatures() - the passcode holds a byte a PJL value cannot carry; "
                    "the job is refused");
                return ProBaseLineRefusal::Unquotable;
            }
            text = "@PJL SET HOLD=STORE\n@PJL SET HOLDTYPE=PRIVATE\n@PJL SET HOLDKEY=\"" +
                   job.securePasscode + "\"\n";
            break;
        case kProof:
            text = "@PJL SET HOLD=PROOF\n";
            break;
        case kDelay:
            // This is where a failed time conversion in GatherJob shows. Without the test the job
            // would go out with an empty release time.
            if (job.releaseTime.empty()) {
                Log(1,
                    "InjectPJLFeatures() - the delayed job's release time is no clock time; "
                    "the job is refused");
                return ProBaseLineRefusal::DelayTime;
            }
            text = PjlAttributeLine("PRTM", job.releaseTime);
            break;
        default:
            break;
    }
    // Every type but 0 names its user and job, including one that has no case above. The names are
    // passed through QuotableValue, while a passcode that does not fit is refused, since a changed
    // one would no longer be what the user types.
    if (job.jobType != 0) {
        text += "@PJL SET USERNAME=\"" + QuotableValue(job.userName) + "\"\n";
        text += "@PJL SET JOBNAME=\"" + QuotableValue(job.jobName) + "\"\n";
    }
    return ProBaseLineRefusal::None;
}

// The dialog that completes a refused job, shown again with a window.
void ShowDialogOfRefusal(ProBaseLineRefusal refusal)
{
    // Without a window there is no dialog to show; the logged reason and the exit status have to
    // do.
    if (!WithWindow()) return;
    if (refusal == ProBaseLineRefusal::SecurePasscode || refusal == ProBaseLineRefusal::Unquotable)
        ShowWidget("SecureDialog", true);
    if (refusal == ProBaseLineRefusal::DelayTime) ShowWidget("Delay Dialog", true);
}

// EndRun treats Refused and Failed alike: status 1 without a window, and a window that stays open
// with one.
enum class Outcome { Printed, Refused, Failed };

// The checks that can refuse a job come first and leave nothing behind. Once the spool file is
// open, a failure to convert or to write deletes it before returning. Keep a new check above the
// opening, or give it the same clean-up.
Outcome RunPrintRoad(int jobType)
{
    const ProBaseLinePrintRoad& road = Profile().printRoad;
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    if (writer == nullptr || pDriverGlobals == nullptr) {
        Log(1, "MainPrint() - the host has no PostScript writer; nothing printed");
        return Outcome::Failed;
    }
    // A run without a file to print prints nothing (never a file of the system in its place).
    const char* first = pDriverGlobals->getNextTargetFileName(true);
    if (first == nullptr || *first == '\0') {
        Log(1, "MainPrint() - no file to print");
        return Outcome::Failed;
    }
    // The helpers are found by name at each call, so this is the place to learn that one is
    // missing.
    if (!HasPrintHelpers()) {
        Log(1, "MainPrint() - the base library lacks the print helpers; nothing printed");
        return Outcome::Failed;
    }
    if (gAccountingRefused) {
        Log(1, "MainPrint() - the accounting codes cannot go into the ticket; nothing printed");
        return Outcome::Refused;
    }
    // Both conditions count: on a road without the fax step, type 4 is handled as an ordinary job
    // and the fax session is not touched.
    const bool fax = road.faxStep && jobType == kFax;
    if (fax && !FaxHasRecipients()) {
        Log(1,
            "MainPrint() - a LAN fax job without the fax session or recipients; nothing "
            "printed");
        return Outcome::Refused;
    }
    std::string source = first;
    if (!PrintFileHasContent(source, "MainPrint()")) return Outcome::Failed;
    // The head is built and checked before anything is written.
    ProBaseLineHead head;
    // Built from the unconverted name. An empty or unusable passcode or release time thus shows
    // its dialog again with no file created.
    const ProBaseLineRefusal refusal =
        BuildProBaseLineHead(road, GatherJob(road, jobType, source), head);
    if (refusal != ProBaseLineRefusal::None) {
        ShowDialogOfRefusal(refusal);
        return Outcome::Refused;
    }

    GetCurrentFeatureOptions();
    SetFontInformation(writer);
    // Source name and title are set while source still names the user's document; a conversion
    // further down changes the variable to a temporary's name.
    writer->setPDLAttribute("Source Filename", source, 0, 0.0f);
    writer->setPDLAttribute("Job Title", source, 0, 0.0f);
    writer->setPDLAttribute("Tab Size", 5);
    SetPageDimensions(writer);
    writer->setDebugMode();
    std::string spoolFile;
    // The file is opened only once it has a name, and a failure of either step returns without a
    // file to delete.
    if (!AssembleSpoolFilename(spoolFile) || !writer->openPDLFile(spoolFile)) {
        Log(1, "MainPrint() - cannot create the spool file; nothing printed");
        return Outcome::Failed;
    }
    int type = writer->determinePDLFileType(source);
    // If the writer does not know the page's end, the converters get 0 for width and height.
    float endX = 0.0f;
    float endY = 0.0f;
    writer->getPDLAttribute("Page EndX", endX);
    writer->getPDLAttribute("Page EndY", endY);
    // Convert can change source, and the checks and notes below speak of the user's own file.
    const std::string unconverted = source;
    // Null means that this type needs no conversion, which is not an error. Only a conversion that
    // was wanted and failed is put to GoesOnUnconverted.
    const char* conversion = ConversionOf(type);
    const bool converted = conversion != nullptr &&
                           Convert(source, type, static_cast<int>(endX), static_cast<int>(endY));
    if (conversion != nullptr && !converted &&
        !GoesOnUnconverted(type, conversion, unconverted, "MainPrint()")) {
        // Closed first, then deleted, so that the writer does not keep an open file that has no
        // name.
        writer->closePDLFile();
        ::unlink(spoolFile.c_str());
        return Outcome::Failed;
    }
    // Must stay above the next line, since it judges the type the document came with.
    NoteNUpOfPostScript(type, unconverted, "MainPrint()");
    // From here on a converted file is PostScript, so it gets the head and the features and is
    // inserted as such.
    if (converted) type = kPDLPostScript;

    // Collects the result of every step. The call stands before "&& written", so later pieces are
    // still attempted after a failure and the file is judged once, after it is closed.
    bool written = true;
    // Other types get no head, header or features: just the file and the end of the job. That is
    // why JobTypeGoesWithTheFile has to look at the type further down.
    if (type == kPDLPostScript || type == kPDLText) {
        written = writer->insertRawData(head.first.c_str());
        // The fax lines belong between the two parts of the head, which is why the head comes in
        // pieces.
        if (fax) written = SerializeFaxJob(writer) && written;
        written = writer->insertRawData(head.second.c_str()) && written;
        // The language line ends the PJL part of the job. PJL written after it would reach the
        // PostScript interpreter, and PostScript written before it would be read as PJL.
        written = writer->insertRawData(road.language) && written;
        written = writer->writeHeaderBegin(nullptr) && writer->writeHeaderEnd() && written;
        if (road.setupMarkers) written = writer->insertRawData("%%BeginSetup\r\n") && written;
        int index = 0;
        const float copies = GetFeatureOptValue("Copies", &index);
        char code[64];
        // An unreadable copy count, -1, becomes one copy, and a fraction is cut off. The longest
        // text takes 43 bytes with an 11-character number, so 64 are enough.
        std::snprintf(code, sizeof code, "<< /NumCopies %d >> setpagedevice",
                      copies == -1.0f ? 1 : static_cast<int>(copies));
        written = writer->insertPDLFeature(code, "Copies", nullptr) && written;
        written = writer->serializeFeatures() && written;
        if (road.setupMarkers) written = writer->insertRawData("%%EndSetup\r\n") && written;
        written = writer->insertRawData("\r\n") && written;
        // The cover sheet follows the features and precedes the document. A run without a window
        // sends none, whatever the session says.
        if (fax && WithWindow() && FaxCoverPageWanted())
            written = SerializeFaxCoverSheet(writer) && written;
    }
    // A job type the file cannot carry sends nothing: never a held job as an open print.
    written = JobTypeGoesWithTheFile(jobType, type, "MainPrint()") &&
              writer->insertSourceFile(source, type) && written;
    // Written for every type, with or without a head.
    written = writer->insertRawData(road.endOfJob) && written;
    written = writer->closePDLFile() && written;
    // One failed piece is enough to drop the whole job. The spool file goes, and source goes too
    // if a conversion made it a temporary; otherwise it is the user's document and must stay.
    if (!written) {
        ::unlink(spoolFile.c_str());
        if (converted) ::unlink(source.c_str());
        Log(1, "MainPrint() - the job could not be written; nothing printed");
        return Outcome::Failed;
    }
    // The booklet step can put another name into spoolFile. This copy tells below whether it did.
    const std::string unbound = spoolFile;
    const bool booklet =
        FeatureIndex("NUpSetting") == kBookletLayout && PerformBookletManipulation(spoolFile);
    const bool submitted = SendJobToTransmitQueue(spoolFile);
    // The converted document and the booklet file are temporaries of this job alone.
    if (converted) ::unlink(source.c_str());
    // Deleted only when the booklet has a name of its own, and only after it was handed over.
    // Without the comparison a booklet made in place would take the spool file with it.
    if (booklet && spoolFile != unbound) ::unlink(spoolFile.c_str());
    return submitted ? Outcome::Printed : Outcome::Failed;
}

// Without a window this does not return: the process ends with 0 for a printed job and 1 for
// anything else. With a window only a printed job leaves the main loop, so after a refusal the
// user can correct the entry and press Print again.
void EndRun(Outcome outcome)
{
    if (!WithWindow()) std::exit(outcome == Outcome::Printed ? 0 : 1);
    if (outcome == Outcome::Printed) {
        pDriverGlobals->notePrinted();
        gtk_main_quit();
    }
}

// The accounting dialog's entries, bounded to their buffers.
std::string EntryText(const char* widget)
{
    // At most 127 characters are taken, and the zeroed buffer makes a widget that gives nothing an
    // empty entry.
    char text[128] = {};
    GetWidgetPropertyByName(widget, "Value", text, sizeof text - 1, nullptr, nullptr, nullptr);
    text[sizeof text - 1] = '\0';
    return text;
}

// Ends with the opening quote, so whoever appends to it must close the value. The user "amy" gives
// @PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP "CVQ_USERID,amy"; and a line end.
constexpr const char* kAccountingLine = "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"";

}  // namespace

ProBaseLineRefusal BuildProBaseLineHead(const ProBaseLinePrintRoad& road, const ProBaseLineJob& job,
                                        ProBaseLineHead& head)
{
    // Emptied first, so that a refused job leaves no pieces of an earlier head in the caller's
    // hands.
    head = ProBaseLineHead{};
    if (road.commentTicket) {
        PjlCommentJob record;
        record.userName = job.userName;
        record.jobTitle = job.jobTitle;
        record.jobType = job.jobType;
        record.securePasscode = job.securePasscode;
        record.printAfter = job.printAfter;
        record.bannerPage = job.bannerPage;
        record.accountingText = job.accountingText;
        record.jobTypes = kJobTypes;
        record.shortestPasscode = road.shortestPasscode;
        record.coverOption = job.coverOption;
        record.coverPrinting = job.coverPrinting;
        record.coverType = job.coverType;
        record.coverColor = job.coverColor;
        record.coverSize = job.coverSize;
        // The whole keyword is compared, as GatherJob leaves the paper type uncut.
        record.onTransparencies = job.paperType == "AdvTransparency";
        record.separatorType = job.separatorType;
        record.separatorColorKeyword = job.separatorColor;
        PjlCommentTicket ticket;
        // Both passcode refusals become one here, so either brings the secure dialog back in
        // ShowDialogOfRefusal.
        switch (BuildPjlCommentTicket(kCommentDialect, record, ticket)) {
            case PjlCommentRefusal::None:
                break;
            case PjlCommentRefusal::SecurePasscode:
            case PjlCommentRefusal::SavedPasscode:
                return ProBaseLineRefusal::SecurePasscode;
            case PjlCommentRefusal::Unquotable:
                return ProBaseLineRefusal::Unquotable;
        }
        // The ticket's head goes before a fax job's lines and its options after them.
        head.first = std::move(ticket.head);
        head.second = std::move(ticket.options);
        return ProBaseLineRefusal::None;
    }
    // Collected apart from head, which therefore stays empty when the job type's lines are
    // refused.
    std::string lines;
    const ProBaseLineRefusal refusal = AttributeJobTypeLines(road, job, lines);
    if (refusal != ProBaseLineRefusal::None) return refusal;
    head.first = "\x1b%-12345X@PJL JOB MODE=PRINTER\n";
    head.second = lines;
    // Such a road states the banner on every job: index 1 gives START, and any other, an
    // unreadable one included, gives OFF.
    if (road.bannerAttribute)
        head.second += PjlAttributeLine("BANR", job.bannerPage == 1 ? "START" : "OFF");
    head.second += job.accountingText;
    return ProBaseLineRefusal::None;
}

// Both codes are judged before text is touched, so a false result leaves it as it was. With
// accounting 1, type 2, user "amy" and account "77", the text is the user line followed by one
// with CVQ_GROUPACCT,77. Type 0 gives the user line alone, and an accounting value other than 1 or
// 2 changes nothing yet returns true.
bool DefaultAccountingLines(int accounting, int accountType, const std::string& user,
                            const std::string& account, std::string& text)
{
    if (!AcceptedAccountingCode("user ID", user) || !AcceptedAccountingCode("account ID", account))
        return false;
    const std::string userLine = kAccountingLine + std::string("CVQ_USERID,") + user + "\";\r\n";
    if (accounting == 1) {
        text = userLine;
        if (accountType == 1)
            text += kAccountingLine + std::string("CVQ_GENERALACCT,") + account + "\";\n";
        if (accountType == 2)
            text += kAccountingLine + std::string("CVQ_GROUPACCT,") + account + "\";\n";
    } else if (accounting == 2) {
        // The network system has one kind of account, so accountType plays no part here.
        text = userLine + kAccountingLine + "CVQ_ACCTID," + account + "\";\r\n";
    }
    return true;
}

// True means that the job may go on, which includes accounting being off or set to prompt. False
// means a code was refused, and the flag set then also stops a later MainPrint.
bool NoWindowAccounting()
{
    // Each gathering judges the codes as they stand: codes corrected after a refusal print.
    gAccountingRefused = false;
    int accounting = 0;
    int prompt = 0;
    if (GetFeatureOptValue("JBAEnabled", &accounting) == -1.0f || accounting == 0 ||
        GetFeatureOptValue("AcctPrompt", &prompt) == -1.0f || prompt == 0)
        return true;
    // A code that cannot be read stays empty and is judged as such.
    std::string user;
    std::string account;
    GetFeatureOptStr("DefUserID", user);
    GetFeatureOptStr("DefAcctID", account);
    std::string text;
    if (!DefaultAccountingLines(accounting, FeatureIndex("DefAcctType"), user, account, text)) {
        gAccountingRefused = true;
        return false;
    }
    // Text before flag, since a true flag tells GatherJob that the text is complete.
    gAccountingText = text;
    flGotJBAInfo = true;
    return true;
}

// A caller without a window does not get control back, because EndRun exits there.
void MainPrint(int jobType)
{
    EndRun(RunPrintRoad(jobType));
}

// Each early return prints nothing and leaves the window open. The order matters: accounting may
// hand over to a dialog, so it is settled before the job type and the fax data are asked about.
void PrintButton()
{
    const ProBaseLinePrintRoad& road = Profile().printRoad;
    if (pDriverGlobals != nullptr) pDriverGlobals->notePrintAsked();
    // There are three ways on. Default codes on a model that sends them are gathered here and the
    // job continues. Any prompt setting but 1 opens the dialog and stops; its OK stores the codes
    // and calls this function again. Default codes on other models add nothing and the job
    // continues.
    if (road.accountingStep && !flGotJBAInfo && FeatureIndex("JBAEnabled") > 0) {
        // With default codes the base library's prompt opens nothing: the model's default
        // codes are taken as without a window and the job goes on.
        if (FeatureIndex("AcctPrompt") == 1 && Profile().common.accountingInJob) {
            // An ID the system sends never goes out empty: the job waits until the set-up page
            // has it.
            std::string user, account;
            GetFeatureOptStr("DefUserID", user);
            GetFeatureOptStr("DefAcctID", account);
            // A null result means that no needed ID is missing. Otherwise the error window opens
            // and Print has to be pressed again.
            if (const char* missing = MissingDefaultId(FeatureIndex("JBAEnabled"), user, account)) {
                const std::string name = DefaultIdName(missing);
                Log(2, "PrintButtonInvocation() - the default codes lack the " + name +
                           "; nothing printed");
                const std::string message =
                    Translated(("The default " + name + " is required.").c_str());
                SetWidgetPropertyByName("SecureDialog Error Label", "WidgetText", "", 0, 0, 0.0f);
                SetWidgetPropertyByName("SecureDialog Error Label", "WidgetText", message.c_str(),
                                        0, 0, 0.0f);
                SetWidgetPropertyByName("SecureDialog Error Window", "Visibility", nullptr, 1, 0,
                                        0.0f);
                return;
            }
            // A model without such a routine goes on with no accounting text; a routine that
            // refuses the codes stops the job.
            if (Profile().noWindowAccounting != nullptr && !Profile().noWindowAccounting()) return;
        } else if (FeatureIndex("AcctPrompt") != 1) {
            if (auto invoke = BaseLibraryRoutine<void (*)()>("JBAInvokeInterface")) invoke();
            // Returns even if the prompt was not found, so a job that needs codes does not go out
            // without them.
            return;
        }
    }
    if (jobTypeFeature == nullptr) return;
    int jobType = 0;
    std::string name;
    // Fills in both the number and the name of the type, under the same shortest passcode that the
    // head is later checked against.
    if (!jobTypeFeature->CheckJobType(false, jobType, name,
                                      PasscodeRule{.shortest = road.shortestPasscode}))
        return;
    // The type is recognised by its name here and by its number in RunPrintRoad, so a fax model
    // needs both to agree. A missing fax library stops the job as well.
    if (road.faxStep && name == "FaxV1") {
        auto check = FaxMember<bool (*)(void*)>(kCheckFaxInfo);
        if (check == nullptr || !check(pFaxSession)) return;
    }
    MainPrint(jobType);
}

// Appends to the host's text and returns, unless the list was asked for as a job. In that case
// each path ends the process, so nothing after the call runs.
void OptionHelp(std::string& text)
{
    const ProBaseLinePrintRoad& road = Profile().printRoad;
    const std::string end = road.lineEnd;
    text += end + "  Text File Options:" + end +
            "\tTop Margin     ==> TopMargin=[numeric value in margin units]" + end +
            "\tBottom Margin  ==> BottomMargin=[numeric value in margin units]" + end +
            "\tLeft Margin    ==> LeftMargin=[numeric value in margin units]" + end +
            "\tRight Margin   ==> RightMargin=[numeric value in margin units]" + end +
            "\tFont Size      ==> FontSize=[4-64]" + end + end + "  Misc. Options:" + end +
            "\tCopy Count\t\t==> Copies=[number of copies]" + end +
            "\tDisplay name\t\t==> Display=[hostname or IP:screen number]" + end +
            "\tSet password for Secure Print\t\t\t==> Secure=password" + end +
            "\tProcess FILE as a man page                  ==> Man" + end +
            "\tDon't display menu, print input files       ==> NoUi" + end +
            "\tSend job to printer without features        ==> Relay" + end +
            "\tLoad printer settings and print input files ==> s=ProfileName" + end;
    // Only "-oOptions" asks for the list as a job. Any other refused command line prints
    // nothing: the host shows the text as the usage and the run ends with 1.
    if (pDriverGlobals == nullptr || !OptionListAsked()) return;
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    std::string spoolFile;
    if (writer == nullptr || !HasPrintHelpers() || !AssembleSpoolFilename(spoolFile)) {
        Log(1, "CustomCLODisplayHandler() - the option list cannot be printed");
        std::exit(1);
    }
    writer->setDebugMode();
    // The list has no document of its own, so the spool file stands in as the source name.
    writer->setPDLAttribute("Source Filename", spoolFile, 0, 0.0f);
    writer->setPDLAttribute("Job Title", std::string("Options List"), 0, 0.0f);
    if (!writer->openPDLFile(spoolFile)) {
        Log(1, "CustomCLODisplayHandler() - cannot create the spool file");
        std::exit(1);
    }
    pDriverGlobals->addTargetFileName(spoolFile.c_str());
    bool written = writer->insertRawData(road.optionListStart);
    // Written out here instead of using the road's language text: optionListStart opens a CVQbegin
    // frame on both kinds of road, and the attribute road's text has no CVQend to close it.
    const std::string frameEnd =
        "@PJL COMMENT CVQend" + end + "@PJL ENTER LANGUAGE = POSTSCRIPT" + end;
    written = writer->insertRawData(frameEnd.c_str()) && written;
    written = writer->writeHeaderBegin(nullptr) && writer->writeHeaderEnd() && written;
    // Always one copy of the list, whatever "Copies" says.
    written =
        writer->insertPDLFeature("<< /NumCopies 1 >> setpagedevice", "Copies", std::string()) &&
        written;
    written = writer->serializeFeatures() && writer->insertRawData(end.c_str()) && written;
    SetFontInformation(writer);
    writer->setPDLAttribute("Tab Size", 5);
    SetPageDimensions(writer);
    // Font, tab size and page size are set just above because the writer lays out this plain text
    // itself.
    written = writer->insertPlainText(text.data(), static_cast<long>(text.size())) && written;
    written = writer->closePDLFile() && written;
    if (!written) {
        ::unlink(spoolFile.c_str());
        Log(1, "CustomCLODisplayHandler() - the option list could not be written");
        std::exit(1);
    }
    // The result is kept before the file is deleted, as the exit status still depends on it.
    const bool submitted = SendJobToTransmitQueue(spoolFile);
    ::unlink(spoolFile.c_str());
    std::exit(submitted ? 0 : 1);
}

}  // namespace older::probaseline

extern "C" {

void ProBaseLinePrintButtonInvocation()
{
    older::probaseline::PrintButton();
}

// The result can be dropped because a refusal stays in gAccountingRefused, where RunPrintRoad
// finds it.
void OpalisK17NoUIJBAStringAssembly()
{
    older::probaseline::NoWindowAccounting();
}

// The accounting dialog's OK in the model's form, once the base library's prompt accepted the IDs
// (its OK hands the job over by this name): the entries the prompt showed for the accounting
// system ("JBAEnabled"), the standard account type as the prompt's list shows it, then Print
// again, so that the job is the one the model's road prints with the codes given directly.
void JBAValidateAcctCodesPJL()
{
    using namespace older::probaseline;
    const bool comment = Profile().printRoad.commentTicket;
    // Chooses the widgets to read: system 2 uses the "JBAStd" entries, any other the "JBAAud"
    // ones.
    const bool network = older::FeatureIndex("JBAEnabled") == 2;
    // Stays 0 if the list cannot be read; the comment ticket then carries the user line without an
    // account line.
    int accountType = 0;
    GetWidgetPropertyByName("JBAAudAcctType", "Value", nullptr, 0, nullptr, &accountType, nullptr);
    const std::string user = EntryText(network ? "JBAStdUserID" : "JBAAudUserID");
    const std::string account = EntryText(network ? "JBAStdAccountID" : "JBAAudAccountID");
    // A code the ticket cannot carry leaves the dialog open for another.
    if (!older::AcceptedAccountingCode("user ID", user) ||
        !older::AcceptedAccountingCode("account ID", account)) {
        SetWidgetPropertyByName("CorvaneJBADialog", "visibility", nullptr, 1, 0, 0.0f);
        return;
    }
    std::string text;
    if (!comment) {
        // The attribute head sends the account twice, under JOAP and DAID, and takes no notice of
        // the account type.
        text = older::PjlAttributeLine("JOAU", user) + older::PjlAttributeLine("JOAP", account) +
               older::PjlAttributeLine("DAID", account);
    } else {
        text = kAccountingLine + std::string("CVQ_USERID,") + user + "\";\r\n";
        if (network)
            text += kAccountingLine + std::string("CVQ_ACCTID,") + account + "\";\r\n";
        else if (accountType == 1)
            text += kAccountingLine + std::string("CVQ_GENERALACCT,") + account + "\";\r\n";
        else if (accountType == 2)
            text += kAccountingLine + std::string("CVQ_GROUPACCT,") + account + "\";\r\n";
    }
    gAccountingText = text;
    // Has to be set before PrintButton is called, which would otherwise open the prompt again
    // instead of printing.
    flGotJBAInfo = true;
    SetWidgetPropertyByName("CorvaneJBADialog", "visibility", nullptr, 0, 0, 0.0f);
    PrintButton();
}

}  // extern "C"
