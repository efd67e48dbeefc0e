// The older second line's start-up and the facts its models add to the common profile.
#pragma once

#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/PageSetup.h>
#include <olderplugin/SecondLineVariant.h>

#include <span>
#include <string>

class GlobalDriverInfo;
class PostscriptPDLWriter;

// The second line's secure-print passcodes: 1 to 12 digits.
inline constexpr PasscodeRule kSecondLinePasscodes = {
    .shortest = 1, .longest = 12, .digitsOnly = true};

// The finishing blocks an installed finisher shows: 1 shown, 0 hidden, -1 left as it is.
struct SecondLineFinisherBlocks {
    int bookletFinishing, stapling, holePunch, outputBin, sbFinisher, cFinisher;
};

namespace older::secondline {

// InstOptFinisher 0 offset catch tray, 1 A, 2 SB, 3 SB with booklet maker, 4 C with booklet maker.
inline constexpr SecondLineFinisherBlocks kFinisherBlocks[] = {
    {0, 0, 0, 1, -1, -1}, {0, 1, 0, 1, -1, -1}, {0, 1, 1, 1, -1, -1},
    {1, 0, 0, 1, 1, 0},   {1, 0, 0, 1, 0, 1},
};

// The click cycle, from no finishing: 1 staple, 2 staples, multiple staples, 2, 3 and 4 holes
// (the staple and punch groups' options; the picture, FinishingMimic's option, is the state the
// line counts in). The line has no fold group.
inline constexpr OlderFinishingStep kFinishingPicture[] = {
    {0, 0, 0, 0},  {1, 0, 0, 1},  {3, 0, 0, 5},  {5, 0, 0, 9},
    {0, 1, 0, 13}, {0, 3, 0, 14}, {0, 5, 0, 15},
};
// The line's menu groups: staple and punch.
inline constexpr const char* kPictureMenus[] = {"FinishingSelection_NoStaple",
                                                "FinishingSelection_NoPunch"};

// The help buttons of the main window's notebook pages, in page order.
inline constexpr const char* kPageHelpButtons[] = {
    "Main Help Button",   "Special Pages Help Button", "ColorOptions Help Button",
    "Layout Help Button", "Advanced Help Button",      "Configuration Help Button",
};

inline constexpr OlderPasscodeMessages kSecurePasscodeMessages = {
    .required = "In order to use the Secure Print feature a 1-12 digit Passcode is required.",
    .refused =
        "You must enter a 1-12 digit Passcode and re-enter it for confirmation in order to "
        "use the Secure Print feature.",
};

// The variants' secure dialog takes what their PJL-comment ticket carries: 4 to 12 digits (the
// ticket would send a shorter passcode's job open, so the print road refuses it), scrambled
// between the ticket's quotes; its messages name that rule.
inline constexpr PasscodeRule kVariantSecurePasscodes = {
    .shortest = 4, .longest = 12, .digitsOnly = true, .scrambled = true};
inline constexpr OlderPasscodeMessages kVariantSecurePasscodeMessages = {
    .required = "In order to use the Secure Print feature a 4-12 digit Passcode is required.",
    .refused =
        "You must enter a 4-12 digit Passcode and re-enter it for confirmation in order to "
        "use the Secure Print feature.",
};

}  // namespace older::secondline

// A second-line model: the profile every older line shares, and what the second line's code asks
// of its models beyond it. The shared routines are handed `common`.
struct SecondLineProfile {
    OlderModelProfile common{.familyName = {}, .securePasscode = kSecondLinePasscodes};

    // Finishing and the job option dialogs
    // The blocks each InstOptFinisher option shows; an option beyond the table changes none.
    std::span<const SecondLineFinisherBlocks> finisherBlocks = older::secondline::kFinisherBlocks;
    // The finisher whose booklet maker folds; the others' crease ("Booklet Fold" or "Crease").
    int foldingBookletFinisher = 4;
    // The finishing picture's click cycle, and the options of FinishingMimic: a state off the
    // cycle but among them moves to the cycle's second step, any other to its first.
    std::span<const OlderFinishingStep> finishingPicture = older::secondline::kFinishingPicture;
    int finishingPictureStates = 18;

    // Start-up and window state (the model label's size, the title's fallback, the removed
    // options, help, consumables and device picture are the common profile's).
    // The dialogs' feature lists the first line does not have, exported by name.
    const char* colorOptionsList = ",";
    const char* storeInFolderList = ",";

    // The print road: the page-device code (page size form, media classes, output keys) and the
    // sheets a booklet is fitted to; the variants change the data, never the code.
    const older::PageSetupProfile* pageSetup = &older::kSecondLinePageSetup;

    // What the variants do otherwise (their facts and routines); never null, the line's own by
    // default.
    const older::secondline::SecondLineVariant* variant = &older::secondline::kLineOwnFacts;
};

namespace older::secondline {

// The whole start-up of a second-line model (InitializeProductPlugin): false after printing
// without a window or when the command line was refused, true when the window may be shown.
bool InitializeSecondLine(GlobalDriverInfo* info, const SecondLineProfile& profile);
// Points the exported dialog lists (data the host reads by name) at the model's; a model's plugin
// calls it when it is loaded, the entry again.
void UseSecondLineLists(const SecondLineProfile& profile);

// Printer status at start-up. The line's own model registers the address entry and opens the
// link; the variants set the status window up first, take the entry as the target address and
// switch status off at once when the entry cannot be read.
void StartPrinterStatus(GlobalDriverInfo& G, const SecondLineProfile& profile);

// The profile of the model that started (the line's defaults before start-up); UseProfile makes
// a model's the one the line's code and the shared routines read.
const SecondLineProfile& Profile();
void UseProfile(const SecondLineProfile& profile);
// The started model's variant facts and routines (the line's own for the line's own model).
const SecondLineVariant& Variant();

// Finishing: the "BookletFinishing Summary" of the staple, punch and booklet finishing indexes;
// the menu groups and the summary from the features; the finishing picture's state.
std::string FinishingSummary(int staple, int punch, int booklet);
void UpdateFinishingSummary(int staple, int punch, int booklet);
void PresetBMStaplingOpts();
// The finishing menus and summary from the features where the window has the summary; the
// finishing picture follows the menus through the rules.
void ShowTheFinishing();
// The finishing picture's state: the option of FinishingMimic it shows (a variant: its position
// in the click cycle).
extern int finishingPictureState;
// The option a menu group ("value") stands at; the text a list shows for its choice (empty when
// it cannot be read).
int GroupValue(const char* group);
std::string ListItemText(const char* list);

// The store in folder dialog's entries as it opened (job name, folder, passcode, confirmation),
// put back by its Cancel.
void SaveSTMOptionsDialogSelection();
void RestoreSTMOptionsDialogSelection();
// The job type's saved job: the store in folder dialog with the print file's name.
void OpenStoreInFolderDialog();

// The colour options summary ("ColorOptionsSummary").
std::string ColorOptionsSummary();

// The print road: the whole job of the job type (0 Normal, 1 Secure, 2 Sample, 3 Delay, 4 Saved,
// 5 Fax). Without a window it ends the process: status 0 when the job was handed over, 1 when
// nothing was printed. With one it quits the host's main loop, or keeps the window open with the
// dialog that must complete a refused job (the secure passcode, the folder).
void MainPrint(int jobType);

// What became of a job: handed over, refused before anything was written (its dialog shown with
// a window), or failed on the way.
enum class PrintOutcome { Printed, Refused, Failed };
// Everything MainPrint does before it ends.
PrintOutcome RunPrintRoad(int jobType);

// The fixed colour rendering set-up every PostScript job carries, as the feature "ImageCommands".
extern const char* const kImageCommands;

// False when a store-in-folder job has no folder yet: the dialog is shown instead of printing.
bool checkSaveToMailboxJobType(int* jobType);

// Accounting as the print road reads it: the job may print (the accounting lines, when any, are
// ready) and the lines the job-attribute head carries.
extern bool accountingReady;
extern std::string accountingText;

// The routines the start-up calls that other parts of the line define.
// Without a window: the accounting text from the saved codes; false when a code cannot go into
// the ticket (nothing may be printed).
bool NoUIJBAStringAssembly();
// The paper summary from the advanced paper features.
bool UpdateAdvPaperSummary(bool sizeListChanged);
// The paper menus brought in line with the paper store.
void PresetMediaSelectionOpts();

}  // namespace older::secondline

extern "C" {
// The host's PostScript writer as the plugin holds it.
extern PostscriptPDLWriter* pPDLWriter;
// The Print button: accounting, the job type check and the folder, then the print road.
void PrintButtonInvocation();
// The page extent of the chosen paper ("Page EndX", "Page EndY"); a custom size adds the option
// "Custom" to the writer's QelPaperSize and makes it current.
void SetPageDimensions();

// Callbacks the start-up also calls.
void BMStaplingCB();
void FinishingMimicCB();
void InstOptFinisherCB();
void SetDefaultValueToAll();
void InvokeBookletOptionsDialog();
void InvokeBookletCreationDialog();
void UpdateAdvPaperTypeSummary();
void SaveToMailboxCharTest();
void CheckSTMPassCode();
void SaveToMailboxDialogOk();
void SaveToMailboxDialogCancel();
void InvokeColorOptionsDialog();
void ColorOptionsOk();
void ColorOptionsCancel();
void UpdateTextOptionsSummary();
void UpdateColorOptionsSummary();
}
