// The second line's print road: the PJL job-attribute head, the PostScript header with the fixed
// colour set-up, the copy count, the page-device code and the features, the document and the PJL
// end of job, written as one spool file (imposed as a booklet when asked) and submitted.
#include <olderplugin/SecondLine.h>
#include <olderplugin/SecondLineAccounting.h>

#include <basekit/Logging.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/PageSetup.h>
#include <olderplugin/PjlJobAttributes.h>
#include <olderplugin/PrintHelpers.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SpecialPages.h>
#include <olderplugin/UnframedJobs.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace older::secondline {

bool accountingReady = false;
std::string accountingText;

const char* const kImageCommands =
    "1 dict dup 2 dict dup /Type 26 put dup /RGBCorrection 3 put /DeviceRenderingInfo exch put "
    "setpagedevice currentpagedevice /DeviceRenderingInfo get /Brightness known { 1 dict dup 1 "
    "dict dup /Custom /ProcSet findresource dup /currentregioncode known { begin "
    "currentregioncode dup -1 eq { pop 0  } if setcmykcorrection end pop }{ pop /CMYKCorrection 4 "
    "put }ifelse /DeviceRenderingInfo exch put setpagedevice }if\n"
    " 1 dict dup /PostRenderingEnhanceDetails 2 dict dup /Type 32 put dup /EngineScreen 2 put put "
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
    "32 put dup /REValue 1 put put setpagedevice\n";

namespace {

void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

bool WithWindow()
{
    return pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability();
}

void ShowFolderDialog()
{
    SaveSTMOptionsDialogSelection();
    SetWidgetPropertyByName("SaveToMailbox Dialog", "Visibility", nullptr, 1, 0, 0.0f);
}

// With a window, the dialog that completes a refused job opens again.
void ShowDialogOfRefusal(PjlJobRefusal refusal)
{
    if (!WithWindow()) return;
    switch (refusal) {
        case PjlJobRefusal::SecurePasscode:
            SetWidgetPropertyByName("SecureDialog", "Visibility", nullptr, 1, 0, 0.0f);
            break;
        case PjlJobRefusal::FolderNumber:
        case PjlJobRefusal::FolderPasscode:
            ShowFolderDialog();
            break;
        case PjlJobRefusal::DelayTime:
            SetWidgetPropertyByName("Delay Dialog", "Visibility", nullptr, 1, 0, 0.0f);
            break;
        case PjlJobRefusal::FaxRecipients:
            M5InvokeFaxDialog();
            break;
        case PjlJobRefusal::None:
            break;
    }
}

// The head of the job, checked before anything is written: a secure job's passcode by the
// model's rule, then what the head itself refuses.
PjlJobRefusal PrepareHead(int jobType, PjlJobHead& head)
{
    if (!SecureJobHasItsPasscode(Profile().common, jobType)) return PjlJobRefusal::SecurePasscode;
    return PrepareQVPJLHead(jobType, accountingReady ? accountingText : "", head);
}

// Pieces 2 to 9 of a PostScript or text job: the PJL head, the header, the fixed colour set-up,
// the copy count, the page-device code, every feature's code, a line feed and the document.
bool WritePostScriptJob(PostscriptPDLWriter* writer, int jobType, const PjlJobHead& head,
                        const std::string& printFile, int type)
{
    if (pSPObjList != nullptr) pSPObjList->getSpecialPageData(false);
    bool written = InjectQVPJLFeatures(jobType, head);
    written = writer->writeHeaderBegin(nullptr) && written;
    written = writer->writeHeaderEnd() && written;
    written = writer->insertPDLFeature(kImageCommands, "ImageCommands", nullptr) && written;
    int index = 0;
    int copies = static_cast<int>(GetFeatureOptValue("Copies", &index));
    if (copies <= 0) copies = 1;
    char code[64];
    std::snprintf(code, sizeof code, "<< /NumCopies %d >> setpagedevice", copies);
    written = writer->insertPDLFeature(code, "Copies", nullptr) && written;
    InsertPageSetupCode(writer, BuildPageSetupCode(*Profile().pageSetup, CurrentPageSetupChoice()));
    written = writer->serializeFeatures() && written;
    written = writer->insertRawData("\n") && written;
    return writer->insertSourceFile(printFile, type) && written;
}

}  // namespace

bool checkSaveToMailboxJobType(int* jobType)
{
    int index = jobType != nullptr ? *jobType : FeatureIndex("JobType");
    std::string name;
    if (!GetOptionFromIndex("JobType", index, name) || name != "Saved") return true;
    char mailbox[16] = {};
    GetWidgetPropertyByName("STMMailbox", "Value", mailbox, sizeof mailbox, nullptr, nullptr,
                            nullptr);
    if (mailbox[0] != '\0') return true;
    ShowFolderDialog();
    return false;
}

PrintOutcome RunPrintRoad(int jobType)
{
    if (const auto printRoad = Variant().printRoad) return printRoad(jobType);
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    if (writer == nullptr || pDriverGlobals == nullptr) {
        Log(1, "MainPrint() - the host has no PostScript writer");
        return PrintOutcome::Failed;
    }
    GetCurrentFeatureOptions();
    const char* first = pDriverGlobals->getNextTargetFileName(true);
    std::string printFile = first != nullptr ? first : "";
    // Never a file the user did not name (not the host's table of hosts).
    if (printFile.empty()) {
        Log(1, "MainPrint() - no file to print");
        return PrintOutcome::Failed;
    }
    PjlJobHead head;
    const PjlJobRefusal refusal = PrepareHead(jobType, head);
    if (refusal != PjlJobRefusal::None) {
        ShowDialogOfRefusal(refusal);
        return PrintOutcome::Refused;
    }

    SpoolJob job;
    job.printFile = printFile;
    if (!OpenSpoolJob(writer, ::SetPageDimensions, job)) return PrintOutcome::Failed;
    // A job type the file cannot carry sends nothing: never a held job as an open print.
    bool written = job.type == 1 || job.type == 2
                       ? WritePostScriptJob(writer, jobType, head, job.printFile, job.type)
                       : JobTypeGoesWithTheFile(jobType, job.type, "MainPrint()") &&
                             writer->insertSourceFile(job.printFile, job.type);
    written = writer->insertRawData("\x1b%-12345X@PJL EOJ\n\x1b%-12345X\n") && written;
    return FinishSpoolJob(writer, job, written, Profile().pageSetup) ? PrintOutcome::Printed
                                                                     : PrintOutcome::Failed;
}

void MainPrint(int jobType)
{
    const PrintOutcome outcome = RunPrintRoad(jobType);
    if (!WithWindow()) std::exit(outcome == PrintOutcome::Printed ? 0 : 1);
    // A refused job waits in its dialog with the window open, still to be printed.
    if (outcome == PrintOutcome::Refused) return;
    EndPrintRoad(outcome == PrintOutcome::Printed);
}

}  // namespace older::secondline

extern "C" void SetPageDimensions()
{
    if (const auto variantOwn = older::secondline::Variant().setPageDimensions) {
        variantOwn();
        return;
    }
    older::SetPageDimensions(pPDLWriter, older::secondline::Profile().pageSetup->pageSize);
}

extern "C" void PrintButtonInvocation()
{
    using namespace older::secondline;
    older::RunPrintButton(
        Profile().common, AccountingAllowsPrinting,
        [](int jobType, const std::string&) {
            // The variants have no folder to ask for; a fax job needs its recipients.
            if (const auto check = Variant().jobTypeCheck) return check(jobType);
            return checkSaveToMailboxJobType(&jobType);
        },
        MainPrint);
}
