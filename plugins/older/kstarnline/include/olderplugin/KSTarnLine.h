// Line C: the thin plugins over libKSTarn. The plugin carries its start-up, its print road with the
// PJL job attributes, its paper type and cover code and the covers dialog; libKSTarn (loaded by
// the host from the GUI definition) carries the queue settings, the driver state, the LAN fax
// session and window, the status window, the booklet and the print helpers, which the plugin calls
// by name when it needs them (KSTarnLineBase.h).
#pragma once

#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/PjlJobAttributes.h>

#include <span>
#include <string>
#include <vector>

class GlobalDriverInfo;

// A paper type's media class: `mediaClass` null writes no code; `manualFeed` adds
// "/ManualFeed true".
struct KSTarnLinePaperType {
    const char* option;
    const char* mediaClass;
    bool manualFeed = false;
};

// The dialogs' and tabs' feature lists the plugin exports by name (",A,B," texts).
struct KSTarnLineLists {
    const char* advPaper = ",";
    const char* qelPaper = ",";
    const char* separator = ",";
    const char* mainTab = ",";
    const char* optionsTab = ",";
    const char* layoutTab = ",";
    const char* textTab = ",";
    const char* installableTab = ",";
    const char* advancedTab = ",";
    const char* customPaperSize = ",";
    const char* bookletDialog = ",";
    const char* stmDialog = ",";
    const char* coversDialog = ",";
    const char* instOptDialog = ",";
    const char* accountingDialog = ",";
};

// The finishing containers of the main tab an installed finisher shows (1) or hides (0).
struct KSTarnLineFinisherBlocks {
    int bookletFinishing;
    int stapling;
    int holePunch;
    int outputBin;
};

namespace older::kstarnline {

// The cover sheet value of a cover source's option index: the index plus one, 4 and 5 moved down
// by two, 6 and 7 by one.
int CoverSheetValueSkippingHighCapacity(int sourceIndex);
// The index plus one up to 4, the index minus one beyond: the high capacity trays after the four
// trays give their own tray's number.
int CoverSheetValueInTrayOrder(int sourceIndex);

}  // namespace older::kstarnline

// A model of line C: the profile every older line shares, and what the line's code asks of its
// models beyond it.
struct KSTarnLineProfile {
    OlderModelProfile common{};
    // The paper types by option of QelPaperType; an index beyond the table writes no code.
    std::span<const KSTarnLinePaperType> paperTypes;
    // The cover sheet value the device takes for a cover source's option index.
    int (*coverSheetValue)(int sourceIndex) =
        older::kstarnline::CoverSheetValueSkippingHighCapacity;
    // The booklet option the host is to offer beyond its own.
    const char* bookletCustomOption = "RotateBooklet180";
    // The job type selector opens its dialogs also while the host is still starting (else only
    // once the window is up).
    bool jobTypeDialogsBeforeWindow = false;
    KSTarnLineLists lists;
    // The finishing containers by the option index of InstOptFinisher; an index beyond the table
    // leaves them as they are.
    std::span<const KSTarnLineFinisherBlocks> finisherBlocks;
    // The InstOptFinisher index whose finisher makes booklets: the booklet dialog shows its
    // finishing choice only then.
    int bookletMakerFinisher = 4;
};

namespace older::kstarnline {

// The profile of the model that started (the line's defaults before start-up).
const KSTarnLineProfile& Profile();
void UseProfile(const KSTarnLineProfile& profile);

// The whole start-up (InitializeProductPlugin): false after printing without a window and when
// the command line was refused, true when the window may be shown.
bool InitializeKSTarnLine(GlobalDriverInfo* info, const KSTarnLineProfile& profile);
// Points the exported lists at the model's; the plugin calls it when it is loaded.
void UseKSTarnLineLists(const KSTarnLineProfile& profile);

// Printer status: the host's "BiDiSession" to "PrinterIPAddress" on port 161, read whole once;
// off (pBiDi null, the status button hidden) when anything fails. No second try.
void InitializeBiDi();
// The tray tooltip of the device picture: one line per tray whose name, media size and media
// name all read, "\n" between them. Empty (0) without status or trays.
bool TrayTooltip(std::string& tooltip);

// Paper and covers, pure.
// "6 dict dup /PageSize [w h] put ... setpagedevice": the code of a page size option.
std::string PageSizeCode(int width, int height);
// The size a page size option's code names; false when it names none.
bool PageSizeFromCode(const std::string& code, int& width, int& height);
// "<< /MediaClass (class) >> setpagedevice" (with "/ManualFeed true" for manual types); empty
// for none.
std::string PaperTypeCode(std::span<const KSTarnLinePaperType> types, int index);
// The cover sheet codes: "/CoverSheet v" and "/BackCoverSheet v" in the device's procedure call
// (0: no such cover).
std::string FrontCoverCode(int value);
std::string BackCoverCode(int value);
// Both codes for CoverOptions (0 none, 1 front, 2 back, 3 both) and the sources' option indexes.
std::pair<std::string, std::string> CoverCodes(const KSTarnLineProfile& profile, int coverOption,
                                               int frontSource, int backSource);

// a2ps: the command that lays text out N-up (NUpSetting 1 to 5) on the page extent, outlines on
// or off; empty for one page per sheet. Each word its own argument.
std::vector<std::string> A2psNUpCommand(const std::string& root, int nupSetting, int width,
                                        int height, bool outlines, const std::string& output,
                                        const std::string& source);

// Text laid out N-up by a2ps (QVPerformPDLFileManipulation): the source then names a2ps's
// PostScript. One page per sheet runs no a2ps; a run that fails leaves the source as it is.
enum class TextLayout { OnePerSheet, Converted, Failed };
TextLayout LayTextOut(std::string& source, int width, int height);

// The PJL job head of the job type, built whole before anything is written: a refusal (a secure
// or secured folder job without a passcode the device can take, a folder outside 1 to 200, a
// release time that is no clock time, a fax job without recipients) is logged and the job must
// not go out.
PjlJobRefusal PrepareJobHead(int jobType, PjlJobHead& head);
// Writes the head into the host's writer: the sender's lines, a fax job's lines (the fax
// session's, through the base library), the job-type block with the banner and accounting lines.
bool InjectQVPJLFeatures(int jobType, const PjlJobHead& head);

// The option list's lines the plugin adds to the host's usage text.
std::string OptionListText();

// The print road: the job of the job type (0 Normal, 1 Secure, 2 Sample, 3 Delay, 4 Saved,
// 5 Fax). Without a window it ends the process (0 printed, 1 not); with one it quits the host's
// loop once the job was handed over.
void MainPrint(int jobType);
enum class PrintOutcome { Printed, Refused, Failed };
PrintOutcome RunPrintRoad(int jobType);

}  // namespace older::kstarnline

extern "C" {
void FinishingInstOptCB();
void BMStaplingCB();
void MediaSelectionSizeCB();
void MediaSelectionColorCB();
void MediaSelectionTypeCB();
void MediaSelectionTrayCB();
void InvokeBookletOptionsDialog();
void InvokeBookletCreationDialog();
void InvokeInstOptDialog();
void InstOptOk();
void InstOptCancel();
void DefaultAdvPaperDialog();
void SetMainTabDefault();
void SetOptionsTabDefault();
void SetLayoutTabDefault();
void SetTextTabDefault();
void SetInstallableTabDefault();
void SetDefaultValueToAll();
void PrintButtonInvocation();
void JBAInvokeInterface();
void SetPageDimensions();
void serializePaperType();
void serializeCovers();
void InvokeCoversDialog();
void AddCoversOk();
void AddCoversCancel();
void SaveCoversDialogOption();
void RestoreCoversDialogOption();
void DelayDialogOK();
void JobTypeSetCallback();
int JustInTimeBidi();
bool QVDetermineA2PSMediaSize(std::string& medium, int width, int height);
bool QVPerformPDLFileManipulation(std::string& source, int width, int height);
}

namespace older::kstarnline {

// The finishing menus and summary from the staple, punch and booklet features.
void PresetBMStaplingOpts();
// The finishing menus and summary from the finishing features, booklet finishing open only
// without staples or punching of their own; every change of those features shows it.
void ShowTheFinishing();
// The paper menu and summary, the finishing and the finisher's blocks from the features, as the
// window's start shows them; Default All and a loaded file end with it.
void ShowFeaturesInTheWindow();
// The paper menus and the advanced paper features from the Qel paper features.
void PresetMediaSelectionOpts();
// The booklet dialog's features as they are when it opens (its Cancel puts them back).
void SaveBookletOptionsDialogSelection();

}  // namespace older::kstarnline

// Under their typed names, as the line's Parts have them.
void OpalisK19CustomCLODisplayHandler(std::string& text);
