// Line C's print road: the Print button (accounting, the host's job type check), then one job in
// the host's writer: the PJL job head, "@PJL ENTER LANGUAGE=POSTSCRIPT", the PostScript header and
// setup (copies, covers, image type, imaging commands, paper type, the GUI definition's features),
// a fax job's cover sheet, the document and the PJL end of job; the booklet, and the transmit step
// through libKSTarn's print helpers. The option list prints through the same writer.
#include <olderplugin/KSTarnLine.h>

#include <basekit/Logging.h>
#include <basekit/PrivateDirectory.h>
#include <basekit/Spooling.h>
#include <olderplugin/DeviceAccounting.h>
#include <olderplugin/KSTarnLineBase.h>
#include <olderplugin/PrintFileChecks.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/UnframedJobs.h>
#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The foundation library's: sets the variable for the programs started afterwards.
bool SetEnvironmentVariable(const char* name, const char* value);

namespace older::secondline {
// The accounting the print road reads (shared/deviceaccounting): set by the prompt's OK or the
// defaults, never cleared by the road.
bool accountingReady = false;
std::string accountingText;
}  // namespace older::secondline

extern "C" {
const char* StandardImageType =
    "1 dict dup 2 dict dup /Type 26 put dup /RGBCorrection 3 put /DeviceRenderingInfo get "
    "/Brightness known {1 dict dup 1 dict dup /Custom/ProcSet findresource dup "
    "/currentregioncode known {begin currentregioncode dup -1 eq {pop 0} if setcmykcorrection "
    "end pop}{pop /CMYKCorrection 4 put} ifelse /DeviceRenderingInfo exch put setpagedevice} if";
const char* OutputColorCorrectionNone =
    "1 dict dup 3 dict dup /Type 26 put dup /RGBCorrection 0 put dup /CMYKCorrection 0 put "
    "/DeviceRenderingInfo exch put setpagedevice";
const char* DefaultImagingCommands =
    "1 dict dup /PostRenderingEnhanceDetails 2 dict dup /Type 32 put dup /EngineScreen 2 put put "
    "dup /PostRenderingEnhance true put setpagedevice\n"
    "1 dict dup 2 dict dup /Type 26 put dup /GammaCorrection 4 put /DeviceRenderingInfo exch put "
    "setpagedevice\n"
    "1 dict dup 2 dict dup /Type 26 put dup /RGBToK 1 put /DeviceRenderingInfo exch put "
    "setpagedevice\n"
    "1 dict dup 2 dict dup /Type 26 put dup /RGBSpace 0 put /DeviceRenderingInfo exch put "
    "setpagedevice\n"
    "1 dict dup 2 dict dup /Type 26 put dup /WhitePoint 1 put /DeviceRenderingInfo exch put "
    "setpagedevice\n"
    "2 dict dup /PostRenderingEnhance true put dup /PostRenderingEnhanceDetails 2 dict dup /Type "
    "32 put dup /REValue 1 put put setpagedevice";
}

namespace older::kstarnline {

namespace {

constexpr int kSavedJob = 4;
constexpr int kFaxJob = 5;
constexpr int kColorCorrectionNone = 2;
constexpr const char* kEndOfJob = "\x1b%-12345X@PJL EOJ\n";
constexpr const char* kA2psProgram = "/bin/bin/a2ps";
constexpr const char* kA2psConfiguration = "/bin/etc/a2ps.cfg";

void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

bool WithWindow()
{
    return pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability();
}

// A file name as a program's operand: one starting with "-" would be read as an option.
std::string Operand(const std::string& file)
{
    return !file.empty() && file.front() == '-' ? "./" + file : file;
}

// The dialog that completes a refused job, shown again with a window.
void ShowDialogOfRefusal(PjlJobRefusal refusal)
{
    if (!WithWindow()) return;
    switch (refusal) {
        case PjlJobRefusal::SecurePasscode:
            ShowWidget("SecureDialog", true);
            break;
        case PjlJobRefusal::FolderNumber:
        case PjlJobRefusal::FolderPasscode:
            ShowWidget("SaveToMailbox Dialog", true);
            break;
        case PjlJobRefusal::DelayTime:
            ShowWidget("Delay Dialog", true);
            break;
        case PjlJobRefusal::FaxRecipients:
            base::KSTInvokeFaxDialog();
            break;
        case PjlJobRefusal::None:
            break;
    }
}

// The setup section of a PostScript job, between the header and the document.
bool WriteSetup(PostscriptPDLWriter& writer, int jobType)
{
    bool written = writer.insertRawData("%%BeginSetup\r\n");
    int index = 0;
    const float value = GetFeatureOptValue("Copies", &index);
    char copies[64];
    std::snprintf(copies, sizeof copies, "<< /NumCopies %d >> setpagedevice",
                  value == -1.0f ? 1 : static_cast<int>(value));
    written = writer.insertPDLFeature(copies, "Copies", nullptr) && written;
    serializeCovers();
    const char* imageType = FeatureIndex("OutputColorCorrection") == kColorCorrectionNone
                                ? OutputColorCorrectionNone
                                : StandardImageType;
    written = writer.insertPDLFeature(imageType, "ImageType", nullptr) && written;
    written = writer.insertPDLFeature(DefaultImagingCommands, "ImageCommands", nullptr) && written;
    serializePaperType();
    written = writer.serializeFeatures() && written;
    written = writer.insertRawData("%%EndSetup\r\n") && writer.insertRawData("\r\n") && written;
    bool coverPage = false;
    if (jobType == kFaxJob && WithWindow() && base::FaxCoverPageWanted(coverPage) && coverPage)
        written = base::SerializeFaxCoverSheet(&writer) && written;
    return written;
}

void EndRun(PrintOutcome outcome)
{
    if (!WithWindow()) std::exit(outcome == PrintOutcome::Printed ? 0 : 1);
    if (outcome == PrintOutcome::Printed) {
        pDriverGlobals->notePrinted();
        gtk_main_quit();
    }
}

}  // namespace

std::vector<std::string> A2psNUpCommand(const std::string& root, int nupSetting, int width,
                                        int height, bool outlines, const std::string& output,
                                        const std::string& source)
{
    struct Layout {
        int rows, columns;
        bool landscape;
    };
    static constexpr Layout kLayouts[] = {
        {1, 2, true}, {2, 2, false}, {2, 3, true}, {3, 3, false}, {4, 4, false}};
    if (nupSetting < 1 || nupSetting > 5) return {};
    const Layout& layout = kLayouts[nupSetting - 1];
    std::vector<std::string> command = {root + kA2psProgram,
                                        "--rows=" + std::to_string(layout.rows),
                                        "--columns=" + std::to_string(layout.columns)};
    std::string medium;
    if ((width != 0 || height != 0) && QVDetermineA2PSMediaSize(medium, width, height)) {
        command.emplace_back("-M");
        command.push_back(medium);
    }
    command.emplace_back(layout.landscape ? "--landscape" : "--portrait");
    if (!outlines) command.emplace_back("--borders=no");
    command.emplace_back("--no-header");
    command.insert(command.end(), {"-o", output, Operand(source)});
    return command;
}

// Text laid out N-up by a2ps into a private folder of the spool folder; the result takes a name
// of its own in the spool folder: base name + ".a2ps", or another when a leftover file or another
// job has that name. A run that fails or writes nothing leaves the source as it is.
TextLayout LayTextOut(std::string& source, int width, int height)
{
    if (pDriverGlobals == nullptr) return TextLayout::Failed;
    const bool outlines = older::FeatureIndex("N-UpOutlines") != 0;
    const std::string root = pDriverGlobals->getExecutableLocation();
    SetEnvironmentVariable("A2PS_CONFIG", (root + kA2psConfiguration).c_str());
    const int nup = older::FeatureIndex("NUpSetting");
    if (A2psNUpCommand(root, nup, width, height, outlines, "", source).empty())
        return TextLayout::OnePerSheet;
    const std::string spoolFolder = kest::SpoolFolder(pDriverGlobals->getTransmitQueue());
    kest::PrivateDirectory folder(".kestconvert", spoolFolder);
    if (!folder.made()) {
        Log(1, "QVPerformPDLFileManipulation() - cannot create a private folder in " + spoolFolder +
                   "; the file is not converted");
        return TextLayout::Failed;
    }
    const std::string output = folder.path() + "/converted.a2ps";
    std::string result;
    std::string failure;
    if (!kest::RunProgram(A2psNUpCommand(root, nup, width, height, outlines, output, source),
                          failure) ||
        !kest::PlaceFileUnderAFreeName(output, spoolFolder, StripPath(source), ".a2ps", result,
                                       failure)) {
        Log(1, "QVPerformPDLFileManipulation() - " + source + " is not converted: " + failure);
        return TextLayout::Failed;
    }
    source = result;
    return TextLayout::Converted;
}

PrintOutcome RunPrintRoad(int jobType)
{
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    if (writer == nullptr || pDriverGlobals == nullptr) {
        Log(1, "MainPrint() - the host has no PostScript writer; nothing printed");
        return PrintOutcome::Failed;
    }
    // A run without a file to print prints nothing (never a file of the system in its place).
    const char* first = pDriverGlobals->getNextTargetFileName(true);
    if (first == nullptr || *first == '\0') {
        Log(1, "MainPrint() - no file to print");
        return PrintOutcome::Failed;
    }
    if (!base::HasPrintHelpers()) {
        Log(1, "MainPrint() - the base library lacks the print helpers; nothing printed");
        return PrintOutcome::Failed;
    }
    // The head is built and checked before anything is written.
    PjlJobHead head;
    const PjlJobRefusal refusal = PrepareJobHead(jobType, head);
    if (refusal != PjlJobRefusal::None) {
        ShowDialogOfRefusal(refusal);
        return PrintOutcome::Refused;
    }

    std::string source = first;
    if (!PrintFileHasContent(source, "MainPrint()")) return PrintOutcome::Failed;
    // The writer's features take the current options (the page size among them).
    GetCurrentFeatureOptions();
    base::SetFontInformation(writer);
    writer->setPDLAttribute("Source Filename", source, 0, 0.0f);
    writer->setPDLAttribute("Job Title", source, 0, 0.0f);
    writer->setPDLAttribute("Tab Size", 5);
    SetPageDimensions();
    writer->setDebugMode();
    std::string spoolFile;
    if (!base::AssembleSpoolFilename(spoolFile) || !writer->openPDLFile(spoolFile)) {
        Log(1, "MainPrint() - cannot create the spool file; nothing printed");
        const std::string missing =
            kest::MissingSpoolFolderText(pDriverGlobals->getTransmitQueue());
        if (!missing.empty()) Log(1, "MainPrint() - " + missing);
        return PrintOutcome::Failed;
    }
    int type = writer->determinePDLFileType(source);
    float endX = 0.0f;
    float endY = 0.0f;
    writer->getPDLAttribute("Page EndX", endX);
    writer->getPDLAttribute("Page EndY", endY);
    const int width = static_cast<int>(endX);
    const int height = static_cast<int>(endY);
    bool converted = false;
    if (type == kPDLText) {
        const TextLayout layout = LayTextOut(source, width, height);
        if (layout == TextLayout::Failed) {
            // The user asked for several pages a sheet: one a sheet is not that job.
            writer->closePDLFile();
            ::unlink(spoolFile.c_str());
            Log(1, "MainPrint() - " + source + " cannot be laid out by a2ps; nothing printed");
            return PrintOutcome::Failed;
        }
        converted = layout == TextLayout::Converted;
    } else if (const char* conversion = ConversionOf(type)) {
        const std::string unconverted = source;
        converted = type == kPDLManPage ? base::ConvertManPageToPostscript(source, width, height)
                                        : base::TransformImageFileToPostscript(source, type);
        if (!converted && !GoesOnUnconverted(type, conversion, unconverted, "MainPrint()")) {
            writer->closePDLFile();
            ::unlink(spoolFile.c_str());
            return PrintOutcome::Failed;
        }
    }
    NoteNUpOfPostScript(type, source, "MainPrint()");
    if (converted) type = kPDLPostScript;

    bool written = true;
    if (type == kPDLPostScript || type == kPDLText) {
        written = kstarnline::InjectQVPJLFeatures(jobType, head);
        written = writer->insertRawData("@PJL ENTER LANGUAGE=POSTSCRIPT\n") && written;
        written = writer->writeHeaderBegin(nullptr) && writer->writeHeaderEnd() && written;
        written = WriteSetup(*writer, jobType) && written;
    }
    // A job type the file cannot carry sends nothing: never a held job as an open print.
    written = JobTypeGoesWithTheFile(jobType, type, "MainPrint()") &&
              writer->insertSourceFile(source, type) && written;
    written = writer->insertRawData(kEndOfJob) && written;
    written = writer->closePDLFile() && written;
    if (!written) {
        ::unlink(spoolFile.c_str());
        if (converted) ::unlink(source.c_str());
        Log(1, "MainPrint() - the job could not be written; nothing printed");
        return PrintOutcome::Failed;
    }
    // A booklet replaces the spool file by the imposed one; one that fails leaves the job as it is.
    if (FeatureIndex("PageLayout") != 0) base::M5BookletManipulation(spoolFile);
    const bool submitted = base::SendJobToTransmitQueue(spoolFile);
    // The submission took the spool (or booklet) file; the converted source is the last
    // temporary of the run, removed once.
    if (converted) ::unlink(source.c_str());
    return submitted ? PrintOutcome::Printed : PrintOutcome::Failed;
}

void MainPrint(int jobType)
{
    EndRun(RunPrintRoad(jobType));
}

std::string OptionListText()
{
    return "\r\n"
           "  Text File Options:\r\n"
           "\tTop Margin     ==> TopMargin=[numeric value in margin units]\r\n"
           "\tBottom Margin  ==> BottomMargin=[numeric value in margin units]\r\n"
           "\tLeft Margin    ==> LeftMargin=[numeric value in margin units]\r\n"
           "\tRight Margin   ==> RightMargin=[numeric value in margin units]\r\n"
           "\tFont Size      ==> FontSize=[4-64]\r\n"
           "\r\n  Misc. Options:\r\n"
           "\tCopy Count\t\t==> Copies=[number of copies]\r\n"
           "\tDisplay name\t\t==> Display=[hostname or IP:screen number]\r\n"
           "\tSet password for Secure Print\t\t\t==> Secure=password\r\n"
           "\tProcess FILE as a man page                  ==> Man\r\n"
           "\tDon't display menu, print input files       ==> NoUi\r\n"
           "\tSend job to printer without features        ==> Relay\r\n"
           "\tLoad printer settings and print input files ==> s=ProfileName\r\n";
}

}  // namespace older::kstarnline

extern "C" {

void PrintButtonInvocation()
{
    using namespace older::kstarnline;
    if (pDriverGlobals != nullptr) pDriverGlobals->notePrintAsked();
    // The defaults are built at once, or the prompt shows and its OK presses Print again.
    if (!older::secondline::AccountingAllowsPrinting()) return;
    if (jobTypeFeature == nullptr) return;
    int jobType = 0;
    std::string name;
    if (!jobTypeFeature->CheckJobType(false, jobType, name, Profile().common.securePasscode))
        return;
    // A save-to-mailbox job without its folder opens the dialog instead of printing.
    if (jobType == kSavedJob && name == "Mailbox") {
        char folder[8] = {};
        GetWidgetPropertyByName("STMMailbox", "Value", folder, sizeof folder, nullptr, nullptr,
                                nullptr);
        if (folder[0] == '\0') {
            older::ShowWidget("SaveToMailbox Dialog", true);
            return;
        }
    }
    MainPrint(jobType);
}

// The accounting prompt, or the default codes at once (the device accounting's).
void JBAInvokeInterface()
{
    older::secondline::JBAInvokeInterface();
}

bool QVDetermineA2PSMediaSize(std::string& medium, int width, int height)
{
    for (const OlderA2psMedium& row : older::kstarnline::Profile().common.a2psMedia) {
        if (row.width == width && row.height == height) {
            medium = row.name;
            return true;
        }
    }
    medium = "Letter";
    return false;
}

bool QVPerformPDLFileManipulation(std::string& source, int width, int height)
{
    return older::kstarnline::LayTextOut(source, width, height) ==
           older::kstarnline::TextLayout::Converted;
}

}  // extern "C"

// The host's option help with the line's own lines. Asked for ("-oOptions"), it prints as a job
// "Options List" of one copy and the run ends 0 once the list was handed over. After a command
// line refused for anything else nothing goes to the printer: the text goes back to the host,
// which shows it and ends the run with 1.
void OpalisK19CustomCLODisplayHandler(std::string& text)
{
    using namespace older::kstarnline;
    text += OptionListText();
    if (pDriverGlobals != nullptr && pDriverGlobals->optionsRefused() && !older::OptionListAsked())
        return;
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    std::string spoolFile;
    if (writer == nullptr || pDriverGlobals == nullptr || !base::HasPrintHelpers() ||
        !base::AssembleSpoolFilename(spoolFile)) {
        Log(1, "OpalisK19CustomCLODisplayHandler() - the option list cannot be printed");
        std::exit(1);
    }
    writer->setDebugMode();
    writer->setPDLAttribute("Source Filename", spoolFile, 0, 0.0f);
    writer->setPDLAttribute("Job Title", std::string("Options List"), 0, 0.0f);
    if (!writer->openPDLFile(spoolFile)) {
        Log(1, "OpalisK19CustomCLODisplayHandler() - cannot create the spool file");
        std::exit(1);
    }
    pDriverGlobals->addTargetFileName(spoolFile.c_str());
    bool written = writer->insertRawData("\x1b%-12345X@PJL\n@PJL COMMENT CVQbegin\n");
    written =
        writer->insertRawData("@PJL COMMENT CVQend\n@PJL ENTER LANGUAGE = POSTSCRIPT\n") && written;
    written = writer->writeHeaderBegin(nullptr) && writer->writeHeaderEnd() && written;
    written =
        writer->insertPDLFeature("<< /NumCopies 1 >> setpagedevice", "Copies", std::string()) &&
        written;
    written = writer->serializeFeatures() && writer->insertRawData("\n") && written;
    base::SetFontInformation(writer);
    writer->setPDLAttribute("Tab Size", 5);
    SetPageDimensions();
    written = writer->insertPlainText(text.data(), static_cast<long>(text.size())) && written;
    written = writer->closePDLFile() && written;
    if (!written) {
        ::unlink(spoolFile.c_str());
        Log(1, "OpalisK19CustomCLODisplayHandler() - the option list could not be written");
        std::exit(1);
    }
    const bool submitted = base::SendJobToTransmitQueue(spoolFile);
    ::unlink(spoolFile.c_str());
    std::exit(submitted ? 0 : 1);
}
