// The road of the models whose ticket is "@PJL VRMK" lines: the ticket's record gathered from the
// host, checked before anything is written, then the PJL job with the ticket framed by the
// host's writer, the PostScript header, the page set-up, the document and the end of job.
#include <olderplugin/VrmkPrintRoad.h>

#include <basekit/Logging.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/PjlJobAttributes.h>
#include <olderplugin/PrintHelpers.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SpecialPages.h>
#include <olderplugin/UnframedJobs.h>
#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>

#include <cstdlib>
#include <string>

namespace older::secondline {

namespace {

// The escape sequence makes the printer leave whatever language it was in and read PJL, so a job
// cut short before this one cannot swallow the head.
constexpr const char* kJobBegin = "\x1b%-12345X@PJL JOB\r\n";
constexpr const char* kEnterPostScript = "@PJL ENTER LANGUAGE = POSTSCRIPT\r\n";
// The first escape leaves PostScript, without which the EOJ line would be read as part of the
// document; the second closes the PJL job.
constexpr const char* kJobEnd = "\x1b%-12345X@PJL EOJ\r\n\x1b%-12345X\r\n";

void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

// Without the driver's globals the answer is no window, so callers need no null test of their own.
bool WithWindow()
{
    return pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability();
}

// The host answers -1 for a feature it cannot read, so a feature whose real value is -1 also gets
// the fallback.
float FeatureValue(const char* feature, float fallback)
{
    int index = 0;
    const float value = GetFeatureOptValue(feature, &index);
    return value == -1.0f ? fallback : value;
}

std::string WidgetText(const char* widget)
{
    // Zeroed, and one byte is held back from the size given to the host, so a text that fills the
    // other 127 still ends in a null.
    char text[128] = {};
    if (!GetWidgetPropertyByName(widget, "Value", text, sizeof text - 1, nullptr, nullptr, nullptr))
        return "";
    return text;
}

// The widget's own value comes first, then the feature's index of the same name, and `missing`
// only when neither can be read.
int WidgetNumber(const char* widget, int missing)
{
    int value = 0;
    if (GetWidgetPropertyByName(widget, "Value", nullptr, 0, nullptr, &value, nullptr))
        return value;
    return FeatureIndex(widget, missing);
}

// "/tmp/report.ps" gives "report.ps"; a name without a slash comes back whole.
std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void PaperSizeHmm(const older::VrmkLineTables& tables, int option, int& width, int& height)
{
    // Tested before the table, since a custom size takes its measures from the entered width and
    // height and not from a row.
    if (option == tables.customPaperSize) {
        older::VrmkCustomSizeHmm(FeatureIndex("PaperUnits", 0),
                                 FeatureValue("CustomPaperWidth", 0.0f),
                                 FeatureValue("CustomPaperHeight", 0.0f), width, height);
        return;
    }
    const std::span<const older::VrmkPaperSize> sizes = older::VrmkPaperSizesOf(tables);
    // Any option outside the table, -1 for an unread feature included, gets 215.9 by 279.4 mm in
    // hundredths: US Letter, the same fallback as the 612 by 792 points in VrmkSetPageDimensions.
    const bool known = option >= 0 && option < static_cast<int>(sizes.size());
    width = known ? sizes[option].widthHmm : 21590;
    height = known ? sizes[option].heightHmm : 27940;
}

// The model's ticket tables (the line's unless its variant names its own).
const older::VrmkLineTables& VrmkTables()
{
    // The pointer is followed without a test, so a variant sent down this road must have its
    // tables set.
    return *Variant().vrmkTables;
}

bool IsFaxJob(int jobType)
{
    return jobType == Profile().common.jobTypes.fax;
}

// A fax job goes out only with its recipients, never as a print on paper.
bool FaxJobHasRecipients()
{
    // A missing fax session counts as no recipients, so the job is refused.
    if (pFaxSession != nullptr && pFaxSession->getRecipientListCount(1) > 0) return true;
    Log(1, "MainPrint() - a fax job needs its recipients; nothing printed");
    return false;
}

// With a window, the dialog that completes a refused job opens again.
void ShowDialogOfRefusal(int jobType)
{
    // Without a window the refusal shows only in the outcome that RunVrmkPrintRoad returns.
    if (!WithWindow()) return;
    if (jobType == Profile().common.jobTypes.secure) {
        SetWidgetPropertyByName("SecureDialog", "Visibility", nullptr, 1, 0, 0.0f);
    } else if (IsFaxJob(jobType) && pFaxSession != nullptr) {
        pFaxSession->CheckFaxInfo();
    }
}

// A fax job's cover sheet goes with the page set-up when the user asked for one in the window.
bool WriteFaxCoverSheet(PostscriptPDLWriter* writer, int jobType)
{
    // True here means that nothing failed, not that a sheet was written: the caller joins the
    // answer to its own success flag, and a job without a cover sheet must not count as a failed
    // one.
    if (!IsFaxJob(jobType) || !WithWindow() || pFaxSession == nullptr) return true;
    bool coverPage = false;
    // A parameter that cannot be read counts as no cover sheet.
    if (!pFaxSession->getFaxParameter("flFaxCoverPage", &coverPage) || !coverPage) return true;
    return pFaxSession->serializeFaxCoverSheet(writer);
}

bool WriteTicketJob(PostscriptPDLWriter* writer, const older::VrmkTicketChoice& choice,
                    const SpoolJob& job)
{
    const older::VrmkLineTables& tables = VrmkTables();
    // In the steps below the write stands to the left of `&& written`, so it runs even after an
    // earlier one failed. The headers that were begun are therefore still ended, while one failure
    // keeps the flag false to the end. Turning the operands round would skip the remaining writes.
    bool written = writer->insertRawData(kJobBegin);
    writer->setPDLAttribute("ZOLTPrefix", older::kVrmkPrefix, 0, 0.0f);
    written = writer->writeZOLTHeaderBegin() && written;
    written = writer->writeZOLTOAHeaderBegin() && written;
    written = writer->insertRawData(older::VrmkOperationAttributes(choice).c_str()) && written;
    written = writer->writeZOLTOAHeaderEnd() && written;
    written = writer->writeZOLTJTHeaderBegin() && written;
    written = writer->insertRawData(older::VrmkClientDefaultsOpening().c_str()) && written;
    // The accounting lines have a fixed place between the opening and the rest of the client
    // defaults, which is why those come in two pieces. The text is empty when accounting is on but
    // was not ready at gathering.
    if (choice.accountingOn) {
        written = writer->insertRawData(choice.accountingText.c_str()) && written;
    }
    written =
        writer->insertRawData(older::VrmkClientDefaultsRest(tables, choice).c_str()) && written;
    written = writer->insertRawData(older::VrmkJobTicketHead(tables, choice).c_str()) && written;
    // A fax job's options and recipients are the fax session's lines, in the job type's place.
    if (IsFaxJob(choice.jobType)) {
        // A fax job without a session makes the whole job count as failed, since its ticket would
        // lack the recipients.
        written = pFaxSession != nullptr && pFaxSession->serializeFaxJob(writer) && written;
    }
    written = writer->insertRawData(older::VrmkJobTicketTail(tables, choice).c_str()) && written;
    if (pSPObjList != nullptr) pSPObjList->getSpecialPageData(false);
    written = writer->writeZOLTJTHeaderEnd() && written;
    written = writer->writeZOLTHeaderEnd() && written;
    // Must follow the end of the ticket: from here on the printer reads PostScript, and PJL lines
    // would no longer be understood.
    written = writer->insertRawData(kEnterPostScript) && written;
    written = writer->writeHeaderBegin(nullptr) && written;
    written = writer->writeHeaderEnd() && written;
    // The media choice is read from the features again and not taken from `choice`, so the
    // features must not change between gathering and this point, or the page set-up and the ticket
    // would disagree.
    written =
        writer->insertPDLFeature(older::VrmkPostscriptMedia(tables, CurrentVrmkPageSetupChoice()),
                                 "Postscript Media", nullptr) &&
        written;
    written = WriteFaxCoverSheet(writer, choice.jobType) && written;
    // Keeps the document's first line from running on from the set-up's last one.
    written = writer->insertRawData("\n") && written;
    return writer->insertSourceFile(job.printFile, job.type) && written;
}

}  // namespace

// Takes one snapshot of the features and widgets for the whole ticket. A fallback of -1 marks a
// feature that could not be read, apart from the valid option 0; features with a fallback of 0
// count as option 0 instead. Fields that belong to one job type are filled only for that type and
// otherwise keep the record's initial values.
older::VrmkTicketChoice GatherVrmkTicketChoice(int jobType, const std::string& printFile)
{
    older::VrmkTicketChoice choice;
    char user[128] = {};
    choice.userName = GetCurrentUserName(user, sizeof user) ? user : "Unknown";
    choice.jobName = BaseName(printFile);
    choice.jobType = jobType;
    // Only a secure job carries the passcode, so it does not end up in another job's ticket.
    if (jobType == Profile().common.jobTypes.secure && jobTypeFeature != nullptr) {
        choice.securePasscode = jobTypeFeature->GetSecurePasswd();
    }
    PaperSizeHmm(VrmkTables(), FeatureIndex("QelPaperSize", -1), choice.widthHmm, choice.heightHmm);
    choice.paperType = FeatureIndex("QelPaperType", -1);
    choice.mediaColor = FeatureIndex("QelMediaColor", -1);
    choice.paperTray = FeatureIndex("QelPaperTray", -1);
    choice.numberInSequence = static_cast<int>(FeatureValue("NumberInSequence", 0.0f));
    choice.duplex = FeatureIndex("Duplex", -1);
    choice.printQuality = FeatureIndex("PrintQuality", -1);
    choice.accountingOn = FeatureIndex("JBAEnabled", 0) != 0;
    // Text that is not ready is left out, though `accountingOn` stays true.
    if (choice.accountingOn && accountingReady) choice.accountingText = accountingText;
    choice.tabMarginShift = FeatureIndex("TabMarginShift", -1);
    choice.tabMarginUnits = FeatureIndex("TabMarginUnits", 0);
    choice.customTabMargin = FeatureValue("CustomTabMargin", 0.0f);
    // The host gives a float, which the cast cuts to a whole number; an unreadable feature means
    // one copy.
    choice.copies = static_cast<int>(FeatureValue("Copies", 1.0f));
    if (jobType == Profile().common.jobTypes.delay) {
        // The time is on a twelve-hour clock with a PM flag: 3, 30 and PM stand for 15:30. If
        // nothing can be read it is 12:00 AM. The current time is taken along so that the ticket's
        // builder has it to hand.
        choice.delayHour = WidgetNumber("PKeyDelayHr", 12);
        choice.delayMinute = WidgetNumber("PKeyDelayMin", 0);
        choice.delayPm = WidgetNumber("PrintAmpm", 0) == 1;
        choice.now = QVLocalTime();
    }
    if (jobType == Profile().common.jobTypes.saved) {
        // An empty or non-numeric text becomes mailbox 0.
        choice.mailbox = std::atoi(WidgetText("STMMailbox").c_str());
        choice.saveName = WidgetText("STMJobName");
        choice.saveSecure = WidgetNumber("STMSecure", 0) != 0;
        // Read only for a secured save, so a passcode left in the entry of an unsecured one stays
        // out of the ticket.
        if (choice.saveSecure) choice.savePasscode = WidgetText("STMPassCode");
    }
    choice.separatorType = FeatureIndex("SeparatorType", -1);
    choice.separatorTray = FeatureIndex("AdvSeparatorTray", -1);
    choice.colorMode = FeatureIndex("ColorMode", -1);
    choice.outputColorCorrection = FeatureIndex("OutputColorCorrection", -1);
    choice.cmykSource = FeatureIndex("CMYKSourceColor", -1);
    choice.lightenDarken = WidgetNumber("LightenDarken", 0);
    choice.glossLevel = FeatureIndex("GlossLevel", -1);
    choice.bindingEdge = FeatureIndex("BindingEdge", -1);
    choice.staple = FeatureIndex("PKeyStapleOutput", 0);
    choice.punch = FeatureIndex("PKeyPunchOutput", 0);
    choice.fold = FeatureIndex("FoldOptions", 0);
    choice.booklet = FeatureIndex("BookletFinishing", 0);
    choice.squareFold = FeatureIndex("SquareFold", 0);
    choice.squareFoldOption = FeatureIndex("SquareFoldOptions", -1);
    choice.trimOutsideEdge = FeatureIndex("TrimOutsideEdge", 0);
    choice.trimLength = FeatureValue("TrimLength", 0.0f);
    choice.outputBin = FeatureIndex("PKeyOutputDest", -1);
    choice.bannerPage = FeatureIndex("BannerPage", -1);
    choice.collate = FeatureIndex("PKeyCollateStaple", -1);
    choice.jobOffset = FeatureIndex("JobOffset", -1);
    choice.tonerSaver = FeatureIndex("TonerSaver", -1);
    return choice;
}

// Reads the same features with the same fallbacks as GatherVrmkTicketChoice; a change to one of
// them belongs in both.
older::VrmkPageSetupChoice CurrentVrmkPageSetupChoice()
{
    older::VrmkPageSetupChoice choice;
    choice.paperSize = FeatureIndex("QelPaperSize", -1);
    choice.paperType = FeatureIndex("QelPaperType", -1);
    choice.mediaColor = FeatureIndex("QelMediaColor", -1);
    choice.paperTray = FeatureIndex("QelPaperTray", -1);
    choice.duplex = FeatureIndex("Duplex", -1);
    choice.copies = static_cast<int>(FeatureValue("Copies", 1.0f));
    choice.collate = FeatureIndex("PKeyCollateStaple", -1);
    return choice;
}

// Handed to OpenSpoolJob as a callback. It gives the writer the page's extent in points, starting
// from 612 by 792 (8.5 by 11 inches), which stays when the paper size is not in the table.
void VrmkSetPageDimensions()
{
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    if (writer == nullptr) return;
    int width = 612;
    int height = 792;
    if (pFeatures != nullptr && pFeatures->CheckCustomPaperSize(width, height)) {
        if (PostscriptFeature* sizes = writer->getFeatureByName("QelPaperSize")) {
            PostscriptOption* custom = CreatePostscriptOption();
            custom->setOptionProperty("Label", "Custom");
            // A size of 500 by 700 points puts "/PageSize [500 700]" into the option's code.
            custom->setOptionProperty("Code", "2 dict dup /PageSize [" + std::to_string(width) +
                                                  " " + std::to_string(height) +
                                                  "] put dup /CustomPageSize true");
            // Taken before the option is added: with 12 options, numbered 0 to 11, the new one is
            // number 12. Counting afterwards would give 13 and select an option that does not
            // exist.
            const int index = sizes->getOptionCount();
            if (pDriverGlobals != nullptr) {
                pDriverGlobals->registerDriverOption("AdvPaperSize", index, "Custom");
            }
            sizes->addOptionToFeature(custom);
            sizes->setFeatureProperty("CurrentOption", index);
        }
    } else {
        const int size = FeatureIndex("QelPaperSize", -1);
        const std::span<const older::VrmkPaperSize> sizes = older::VrmkPaperSizesOf(VrmkTables());
        // Keeps the -1 of an unread feature from being used as an index.
        if (size >= 0 && size < static_cast<int>(sizes.size())) {
            width = sizes[size].widthPt;
            height = sizes[size].heightPt;
        }
    }
    writer->setPDLAttribute("Page EndX", static_cast<float>(width));
    writer->setPDLAttribute("Page EndY", static_cast<float>(height));
}

// Refused is for a job the user can still complete, by recipients or a passcode; Failed is for the
// rest. The refusals come before OpenSpoolJob, so a refused job has opened nothing.
PrintOutcome RunVrmkPrintRoad(int jobType)
{
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    if (writer == nullptr || pDriverGlobals == nullptr) {
        Log(1, "MainPrint() - the host has no PostScript writer");
        return PrintOutcome::Failed;
    }
    GetCurrentFeatureOptions();
    // A null name becomes an empty one, so the one test below catches both.
    const char* first = pDriverGlobals->getNextTargetFileName(true);
    SpoolJob job;
    job.printFile = first != nullptr ? first : "";
    // Never a file the user did not name (not the system's table of hosts).
    if (job.printFile.empty()) {
        Log(1, "MainPrint() - no file to print");
        return PrintOutcome::Failed;
    }
    if (IsFaxJob(jobType) && !FaxJobHasRecipients()) {
        ShowDialogOfRefusal(jobType);
        return PrintOutcome::Refused;
    }
    // A secure job never goes out as an open one.
    if (!SecureJobHasItsPasscode(Profile().common, jobType)) {
        ShowDialogOfRefusal(jobType);
        return PrintOutcome::Refused;
    }
    // Gathered before OpenSpoolJob receives VrmkSetPageDimensions, which can change the current
    // option of QelPaperSize.
    const older::VrmkTicketChoice choice = GatherVrmkTicketChoice(jobType, job.printFile);
    // Images go as they are (no ticket) unless the model converts them to PostScript first.
    job.convertImages = VrmkTables().convertsImages;
    // The file's type is first looked at after this call. A failure returns at once, so
    // FinishSpoolJob runs only for a job that was opened.
    if (!OpenSpoolJob(writer, VrmkSetPageDimensions, job)) return PrintOutcome::Failed;
    // Any other kind of file goes out without the PJL job's head and ticket; every job ends
    // with the end of job.
    const bool written = (job.type == 1 || job.type == 2
                              ? WriteTicketJob(writer, choice, job)
                              : JobTypeGoesWithTheFile(jobType, job.type, "MainPrint()") &&
                                    writer->insertSourceFile(job.printFile, job.type)) &&
                         writer->insertRawData(kJobEnd);
    // Called whether or not the writing succeeded, with `written` telling it which.
    return FinishSpoolJob(writer, job, written, Profile().pageSetup) ? PrintOutcome::Printed
                                                                     : PrintOutcome::Failed;
}

}  // namespace older::secondline
