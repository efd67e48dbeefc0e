// The writer's text attributes and the spool file's name, as every older line's print road takes
// them.
#include <olderplugin/PrintHelpers.h>

#include <basekit/Logging.h>
#include <basekit/Spooling.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/PrintFileChecks.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace older {

void SetFontInformation(PostscriptPDLWriter* writer)
{
    // Without a writer there is nothing to set, so the call does nothing.
    if (writer == nullptr) return;
    const OlderModelProfile& profile = Profile();
    const bool fromFeatures = profile.fontFromFeatures;
    if (profile.fontSizeFromWidget) {
        // A size the widget does not give stays unset: the writer keeps its own.
        float size = 0.0f;
        if (GetWidgetPropertyByName("FontSize", "Value", nullptr, 0, &size, nullptr, nullptr))
            writer->setPDLAttribute("FontSize", size);
    } else {
        int index = 0;
        float size = GetFeatureOptValue("FontSize", &index);
        // An answer of -1 means no size could be read. The line then falls back to 10, except
        // where the profile takes fonts from the features: there no size is passed and the writer
        // keeps its own.
        if (size == -1.0f && !fromFeatures) size = 10.0f;
        if (size != -1.0f) writer->setPDLAttribute("FontSize", size);
    }
    int font = 0;
    const bool fontRead = fromFeatures ? GetFeatureOptValue("FontName", &font) != -1.0f
                                       : GetWidgetPropertyByName("FontName", "Value", nullptr, 0,
                                                                 nullptr, &font, nullptr);
    if (fontRead) {
        // The chosen index is looked up in the writer's own FontName feature; an index without an
        // option there leaves the target font unset.
        PostscriptFeature* fonts = writer->getFeatureByName("FontName");
        PostscriptOption* option = fonts != nullptr ? fonts->getOptionByIndex(font) : nullptr;
        if (option != nullptr) writer->setPDLAttribute("Target Font", option);
    }
    writer->setPDLAttribute("Orientation", FeatureIndex("Orientation"));
    const int units = FeatureIndex("MarginUnits");
    for (const char* margin : {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin"}) {
        // Each margin is read with the unit chosen in MarginUnits; without the features object all
        // four are passed as 0.
        writer->setPDLAttribute(
            margin, pFeatures != nullptr ? pFeatures->GetCurrentPoints(margin, units) : 0.0f);
    }
}

// Job id 123 on host alpha gives a file named dfA123alpha in the queue's spool folder. Without the
// host's globals or a job id the result is false and spoolFile keeps its old value.
bool AssembleSpoolFilename(std::string& spoolFile)
{
    if (pDriverGlobals == nullptr) return false;
    std::string jobId;
    if (!pDriverGlobals->getCurrentLPDJobID(jobId)) return false;
    std::string host;
    GetLocalIPHostname(host);
    spoolFile = kest::SpoolFolder(pDriverGlobals->getTransmitQueue()) + "dfA" + jobId + host;
    return true;
}

namespace {

void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

}  // namespace

void NotePrintAsked()
{
    if (pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability())
        pDriverGlobals->notePrintAsked();
}

void EndPrintRoad(bool printed)
{
    // Without a window the process exits here and destructors of local objects do not run, so
    // temporary files must be gone before this call.
    if (pDriverGlobals == nullptr || !pDriverGlobals->getGUIAvailability()) {
        std::exit(printed ? 0 : 1);
    }
    if (printed) {
        // Noted before the main loop is told to quit, so that the Print no longer counts as
        // pending when the window closes.
        pDriverGlobals->notePrinted();
    } else {
        PopupMessageDialog(2, nullptr, "The job could not be printed.");
    }
    gtk_main_quit();
}

void RunPrintButton(const OlderModelProfile& profile, bool (*lineAccounting)(),
                    bool (*lineCheck)(int jobType, const std::string& name),
                    void (*mainPrint)(int jobType))
{
    // Comes before every step that can refuse, so an early return below leaves the Print pending.
    NotePrintAsked();
    if (profile.printButton != nullptr) {
        // The model's own button replaces the whole sequence: accounting, the job type check and
        // the print road are then its own business.
        profile.printButton();
        return;
    }
    // Accounting first: the defaults are built at once, or the prompt shows and its OK comes
    // back here. A job never goes out without the IDs accounting asks for.
    if (!(profile.accounting != nullptr ? profile.accounting() : lineAccounting())) return;
    if (jobTypeFeature == nullptr) return;
    int index = 0;
    std::string name;
    // The host's check also fills in index and name, which the line's check and the print road
    // take from here.
    if (!jobTypeFeature->CheckJobType(false, index, name, profile.securePasscode)) return;
    if (lineCheck != nullptr && !lineCheck(index, name)) return;
    mainPrint(index);
}

bool SecureJobHasItsPasscode(const OlderModelProfile& profile, int jobType)
{
    const PasscodeRule& rule = profile.securePasscode;
    // Without the job type feature there is no passcode to test, so a secure job is refused rather
    // than let through.
    if (jobType != profile.jobTypes.secure ||
        (jobTypeFeature != nullptr && rule.accepts(jobTypeFeature->GetSecurePasswd())))
        return true;
    // The message gives the rule, not the passcode that was entered.
    Log(1,
        "MainPrint() - a secure job needs a passcode of " + rule.describe() + "; nothing printed");
    return false;
}

bool OpenSpoolJob(PostscriptPDLWriter* writer, void (*setPageDimensions)(), SpoolJob& job)
{
    if (writer == nullptr || pDriverGlobals == nullptr) return false;
    // A job of headers alone prints nothing the user wrote; the spooler refuses such a file too.
    if (!PrintFileHasContent(job.printFile, "MainPrint()")) return false;
    SetFontInformation(writer);
    writer->setPDLAttribute("Source Filename", job.printFile, 0, 0.0f);
    writer->setPDLAttribute("Job Title", job.printFile, 0, 0.0f);
    writer->setPDLAttribute("Tab Size", 5);
    // Has to run before the page extent is read back below, as the conversions get their sheet
    // size from it.
    if (setPageDimensions != nullptr) setPageDimensions();
    writer->setDebugMode();
    // The file is opened only once its name is complete; either failure ends the job before
    // anything is converted.
    if (!AssembleSpoolFilename(job.spoolFile) || !writer->openPDLFile(job.spoolFile)) {
        Log(1, "MainPrint() - cannot create the spool file; nothing printed");
        const std::string missing =
            kest::MissingSpoolFolderText(pDriverGlobals->getTransmitQueue());
        if (!missing.empty()) Log(1, "MainPrint() - " + missing);
        return false;
    }
    job.type = writer->determinePDLFileType(job.printFile);
    float endX = 0.0f;
    float endY = 0.0f;
    writer->getPDLAttribute("Page EndX", endX);
    writer->getPDLAttribute("Page EndY", endY);
    // The fraction is cut off, so 595.28 becomes 595; the a2ps media table is matched on whole
    // points.
    const int width = static_cast<int>(endX);
    const int height = static_cast<int>(endY);
    const int type = job.type;
    // A conversion puts its result's name into job.printFile, so the original name is kept for the
    // checks and messages that follow.
    const std::string source = job.printFile;
    const char* conversion = ConversionOf(type, job.convertImages);
    if (conversion != nullptr) {
        if (type == kPDLText)
            job.converted = PerformPDLFileManipulation(job.printFile, width, height);
        else if (type == kPDLManPage)
            job.converted = ConvertManPageToPostscript(job.printFile, width, height);
        else
            job.converted = TransformImageFileToPostscript(job.printFile, type);
        // A failed conversion ends the job only when GoesOnUnconverted says so; otherwise the
        // source goes on as it is, with its type unchanged.
        if (!job.converted && !GoesOnUnconverted(type, conversion, source, "MainPrint()")) {
            writer->closePDLFile();
            ::unlink(job.spoolFile.c_str());
            return false;
        }
    }
    NoteNUpOfPostScript(type, source, "MainPrint()");
    // Set last, because the N-up note above still needs the type the source had before conversion.
    if (job.converted) job.type = 1;
    return true;
}

bool StartPrintJob(SpoolJob& job, void (*setPageDimensions)(), const char* caller)
{
    if (pDriverPDLWriter == nullptr || pDriverGlobals == nullptr) {
        Log(1, std::string(caller) + " - the host has no PostScript writer; nothing printed");
        return false;
    }
    GetCurrentFeatureOptions();
    // A run without a file to print prints nothing (never a file of the system in its place).
    const char* first = pDriverGlobals->getNextTargetFileName(true);
    // Both a null and an empty name count as no file; the test also has to precede the assignment
    // to a string, which must not be given null.
    if (first == nullptr || *first == '\0') {
        Log(1, std::string(caller) + " - no file to print");
        return false;
    }
    job.printFile = first;
    return OpenSpoolJob(pDriverPDLWriter, setPageDimensions, job);
}

bool SubmitSpoolJob(PostscriptPDLWriter* writer, SpoolJob& job, bool written,
                    const std::function<void(std::string&)>& booklet, const char* caller)
{
    // The close stands first in the condition, so the file is closed even when the job was not
    // written; a failed close also makes the job count as unwritten.
    written = writer->closePDLFile() && written;
    if (!written) {
        ::unlink(job.spoolFile.c_str());
        Log(1, std::string(caller) + " - the job could not be written; nothing printed");
        if (job.converted) ::unlink(job.printFile.c_str());
        return false;
    }
    // A booklet replaces the spool file by the imposed one; a failed booklet leaves it as it is.
    if (booklet) booklet(job.spoolFile);
    // The booklet step gets the spool file's name by reference, so this submits the imposed file
    // when there is one and the plain spool file otherwise.
    const bool submitted = SendJobToTransmitQueue(job.spoolFile);
    // The submission took the spool (or booklet) file; the converted source is the last
    // temporary file of the run.
    if (job.converted) ::unlink(job.printFile.c_str());
    // The result is held until the cleanup is done, so the converted file goes whether or not the
    // job was handed over.
    return submitted;
}

bool FinishSpoolJob(PostscriptPDLWriter* writer, SpoolJob& job, bool written,
                    const PageSetupProfile* fitSheets)
{
    return SubmitSpoolJob(
        writer, job, written,
        [fitSheets](std::string& spoolFile) {
            // A PageLayout of 0 means no booklet. The step's result is not needed: when imposition
            // fails, the name still points to the plain spool file.
            if (FeatureIndex("PageLayout") != 0) M5BookletManipulation(spoolFile, fitSheets);
        },
        "MainPrint()");
}

}  // namespace older
