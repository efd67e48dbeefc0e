// The older self-contained line B: its start-up with printer status from the host's printer
// address, the status block's pictures and tooltips, and the facts its models add to the common
// profile.
#pragma once

#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/PageSetup.h>

#include <array>
#include <cstddef>
#include <span>
#include <string>

class GlobalDriverInfo;
class PostscriptPDLWriter;

// The toner tooltip the start-up sets: the supplies from `first` to before `last`, each level
// divided by `divisor`.
struct Ravel7TonerTooltip {
    int first = 0;
    int last = 1;
    int divisor = 200;
};

// The supplies list's level pictures: what a consumable's picture prefix takes for a level it
// cannot show and for each fifth of its maximum (Empty, 1-24, 25-49, 50-74, 75-99, Full).
struct Ravel7LevelPictures {
    const char* unknown = "";
    std::array<const char*, 6> bands = {"", "", "", "", "", ""};
};

// A legal notice of the main window: the text the host's catalogue translates, and the text shown
// without a translation (its signs as HTML character references). A null key: no notice.
struct Ravel7Notice {
    const char* key = nullptr;
    const char* markup = nullptr;
};

// Where the job type's set-up button and the print road find a personal saved job's details, and
// how its procedure carries the passcode (as a string, or as the hex digits of a hex string).
struct Ravel7PersonalSaved {
    const char* dialog = "SavedJobType Dialog";
    const char* nameEntry = "SavedFilename";
    const char* passcodeEntry = "SecureSavedPassCode";
    bool hexPasscode = false;
};

// A line B model: the profile every older line shares, and what line B's code asks of its models
// beyond it. The shared routines are handed `common`.
struct Ravel7LineProfile {
    OlderModelProfile common{};

    // The legal notices "Copyright Text Label" and "Trademark Text Label" show.
    Ravel7Notice copyrightNotice{};
    Ravel7Notice trademarkNotice{};

    // The status block's tooltips at start-up: the toners', and the divisor of the trays' levels.
    Ravel7TonerTooltip tonerTooltip{};
    int trayDivisor = 1;
    Ravel7LevelPictures levelPictures{};

    // The lists of the line's own tabs, exported by name (a comma alone: the model has none).
    const char* textTabList =
        ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,FontName,FontSize,";
    const char* optionsTabList = ",";

    // The print road: the job's name from the proof or saved job dialog's entry (else the print
    // file's name), and the sheets a booklet is fitted to by FitNewPaperSize index (Letter for
    // an index without a row).
    bool jobNameFromDialogs = false;
    std::span<const older::FitPaperSize> fitPaperSizes{};

    // The status displays' forms: the toner and tray tooltips (null: the line's levels over the
    // divisor), and the trays' divisor after the first (0: the same divisor).
    void (*tonerTooltipForm)(const char* widget, int first, int last, int divisor) = nullptr;
    void (*trayTooltipForm)(const char* widget, int divisor) = nullptr;
    int laterTrayDivisor = 0;

    // The dialogs: what the main tab's Defaults resets besides the booklet, main tab and paper
    // lists (the covers and separators; the paper menu), Defaults' setter of the text or options
    // tab (null: none), whether the secure dialog's OK copies the passcode into the saved job's
    // entries, whether the saved job dialog's OK checks the name, and the dialogs the job type's
    // set-up button opens (a null proof dialog: none; no saved job dialog for a saved job).
    bool mainTabDefaultsSpecialPages = true;
    bool mainTabDefaultsPaperMenu = true;
    void (*textTabDefault)() = nullptr;
    bool securePasscodeToSavedJob = true;
    bool savedJobChecksName = true;
    const char* proofDialog = "ProofPrintDialog";
    bool savedJobDialog = true;
    Ravel7PersonalSaved personalSaved{};

    // The print road: the job without a window through the Print button's road (with the booklet
    // step) or the plain one; the proof and
    // saved jobs named by their dialogs' entries (else the print file's name); a PJL hold header
    // at the head of a secure job instead of the PostScript procedure; PostScript after the
    // accounting block; the page extent's own form (null: the printer base library's).
    bool bookletWithoutWindow = true;
    bool jobTypeNamesFromEntries = false;
    // The size of the buffer a caller of the exported GetProofPrintJobDetails hands it: the proof
    // name entry's limit and its terminator, rounded up (20 characters: 24 bytes).
    std::size_t proofNameBuffer = 24;
    bool pjlHoldHeader = false;
    const char* afterAccounting = nullptr;
    void (*setPageDimensions)(PostscriptPDLWriter* writer) = nullptr;
};

namespace older::ravel7line {

// The whole start-up (InitializeProductPlugin): false after printing without a window or when the
// command line was refused, true when the window may be shown.
bool InitializeRavel7Line(GlobalDriverInfo* info, const Ravel7LineProfile& profile);
// Points the exported lists (data the host reads by name) at the model's; a model's plugin calls
// it when it is loaded, the entry again.
void UseRavel7LineLists(const Ravel7LineProfile& profile);

// The profile of the model that started (the line's defaults before start-up).
const Ravel7LineProfile& Profile();
void UseProfile(const Ravel7LineProfile& profile);

// The main window by driver mode, with the legal notices where the model shows them.
void SetDriverState(const char* modelName);

// The status window's supplies list: each consumable's level in fifths of its maximum.
void UpdateConsumableInfo();
// Shows one of a consumable's seven level pictures: 0 Empty to 5 Full, none for another state.
void SetOffTabMimic(const char* prefix, int state);
// The status block: each consumable's level picture, the toner tooltip (levels over `divisor`),
// the tray tooltip (levels over `divisor`).
void UpdateOffTabConsumableStatus();
void SetTonerStatusTooltip(const char* widget, int first, int last, int divisor);
void SetTrayStatusTooltip(const char* widget, int divisor);
// The builds' own forms of the status displays.
// The toner tooltip with the last supply's level over twice the divisor.
void HalvedLastTonerTooltip(const char* widget, int first, int last, int divisor);
// The main window's level pictures where a missing level shows none and ends the walk, and -2
// shows Empty.
void MissingLevelOffTabConsumableStatus();
// The displays of a printer that tells only whether a consumable remains: the supplies list
// ("OK" for -3, "0% - Empty" else; -2 left out), the tray and toner tooltips ("OK"/"Unknown"),
// the level pictures (none for a missing level, Empty for -2, Full else; every entry).
void PresenceConsumableInfo();
void PresenceTrayTooltip(const char* widget, int divisor);
void PresenceTonerTooltip(const char* widget, int first, int last, int divisor);
void PresenceOffTabConsumableStatus();

// The paper menu's groups and the advanced dialog's features from the queue's paper features;
// the paper summary ("- size", "- type", "- tray" joined by "&#13;").
void PresetMediaSelectionOpts();
std::string PaperSummary(bool sizeListChanged);
// Shows or hides the icon of a feature's option (the widget named as the option).
void ShowHideIcon(const char* feature, int optionIndex, bool show);

// The job without a window, by its job type index: the Print button's road.
void PrintWithoutWindow(int jobType);

// The print road.
// An entry's text (at most 87 bytes); empty when the entry cannot be read.
std::string EntryText(const char* widget);
// A secure job's PJL hold header: ESC, the job head, the hold settings with the
// scrambled passcode, the user and the job's name; false (logged) when the passcode is empty or
// its scrambled form cannot be quoted.
bool PjlHoldHeader(const std::string& passcode, const std::string& user, const std::string& job,
                   std::string& header);
// The page extent in the form of the builds whose paper codes begin "<< /PageSize [".
void PlainPageSizeDimensions(PostscriptPDLWriter* writer);
// The job's name: with a window the proof name for a proof, the saved job's name for a saved or
// personal saved job, else (and without a window) the print file's; the part after its last "/".
// The exported pJobNameArr holds what fits of it.
std::string FetchBasePrintFilename();
// The job type's block for the model: false (logged) when its details are missing.
bool SerializeLineJobType(PostscriptPDLWriter* writer, int jobType);
// The personal saved job's procedure (passcode and name escaped as PostScript strings).
std::string PersonalSavedCode(const std::string& passcode, const std::string& name);
// The same procedure in the form that reads the job's title and takes the passcode as hex digits.
std::string HexPersonalSavedCode(const std::string& passcode, const std::string& name);
// The saved job dialog's name and passcode; when either is empty the dialog opens (a later Print
// reads them again). True when both are filled.
bool GetPersonalSavedJobDetails(std::string& name, std::string& passcode);
bool GetProofPrintJobDetails(std::string& name);
// The print callbacks on the printer base library's road with the line's blocks: the Print
// button's with the booklet step, the plain one without. Each ends the road (without a window the
// run: 0 printed, 1 refused or failed).
void WickamR3PrintCallback(int jobType);
void R3PrintCallback(int jobType);
// The booklet of the finished spool file on the job's paper (18-point margins), or on the
// FitNewPaperSize sheet of the profile (16-point margins); true when the spool name now names
// the ".booklet" file.
bool BookletManipulation(std::string& spoolFile);
bool M5BookletManipulation(std::string& spoolFile);
// The booklet's sheet by FitNewPaperSize index from the profile's table.
void GetPaperSizeByPoints(int index, int& width, int& height);

// Clears what the line keeps for the process (for a host that starts over, as the tests do).
void ForgetLineState();

}  // namespace older::ravel7line

extern "C" {
// Line B's exported lists of its own tabs.
extern const char* TextTabFeatureList;
extern const char* OptionsTabFeatureList;
extern const char* InstallableTabFeatureList;
// The tab defaults and Defaults.
void DefaultAdvPaperDialog();
void SetMainTabDefault();
void SetTextTabDefault();
void SetLayoutTabDefault();
void SetAdvancedTabDefault();
void SetInstallableTabDefault();
void SetDefaultValueToAll();
// The installable options dialog's values remembered on opening, put back on Cancel.
void SaveInstallableDialogOptions();
bool RestoreInstallableDialogOptions();
// The advanced paper dialog from the paper menu (on its first page), shown with the queue's
// paper, kept or cancelled.
void InvokeAdvPaperDialog();
void DisplayAdvPaperDialog();
void AdvPaperDialogOk();
void AdvPaperDialogCancel();
// The N-up buttons' group into NUpSetting.
void UpdateNupSettings();
// The Print button: a personal saved job's details first, the host's job type check (a secure
// job without its passcode opens the secure dialog again), then the road.
void WickamPrintButtonInvocation();
// The job type's dialog, preset with the print file's name where it asks for a name.
int PSJobTypeSetCallback();
// The secure and saved job dialogs.
bool ValidateSecurePrintPasscode(const char* passcode, const char* confirmation);
bool ValidatePersonalJobName(const char* name);
void SecureDialogOk();
void SavedJobDialogOk();
void SavedJobDialogCancel();
// The personal saved dialog's buttons.
void PersonalPrintOk();
void PersonalPrintCancel();
// The options tab's list back to its defaults.
void SetOptionsTabDefault();
}
