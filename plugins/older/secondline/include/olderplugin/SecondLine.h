// The older second line's start-up and the facts its models add to the common profile.
#pragma once

#include <olderplugin/OlderModelProfile.h>

#include <span>
#include <string>

class GlobalDriverInfo;

// The finishing blocks an installed finisher shows: 1 shown, 0 hidden, -1 left as it is.
struct SecondLineFinisherBlocks {
    int bookletFinishing, stapling, holePunch, outputBin, sbFinisher, cFinisher;
};

// A state of the finishing picture (the option of FinishingMimic it shows) and the options of the
// staple and punch menu groups it chooses.
struct SecondLinePictureStep {
    int state;
    int staple;
    int punch;
};

namespace older::secondline {

// InstOptFinisher 0 offset catch tray, 1 A, 2 SB, 3 SB with booklet maker, 4 C with booklet maker.
inline constexpr SecondLineFinisherBlocks kFinisherBlocks[] = {
    {0, 0, 0, 1, -1, -1}, {0, 1, 0, 1, -1, -1}, {0, 1, 1, 1, -1, -1},
    {1, 0, 0, 1, 1, 0},   {1, 0, 0, 1, 0, 1},
};

// The click cycle, from no finishing: 1 staple, 2 staples, multiple staples, 2, 3 and 4 holes.
inline constexpr SecondLinePictureStep kFinishingPicture[] = {
    {0, 0, 0}, {1, 1, 0}, {5, 3, 0}, {9, 5, 0}, {13, 0, 1}, {14, 0, 3}, {15, 0, 5},
};

// The help buttons of the main window's notebook pages, in page order.
inline constexpr const char* kPageHelpButtons[] = {
    "Main Help Button",   "Special Pages Help Button", "ColorOptions Help Button",
    "Layout Help Button", "Advanced Help Button",      "Configuration Help Button",
};

inline constexpr PasscodeRule kSecurePasscodes = {.shortest = 1, .longest = 12, .digitsOnly = true};
inline constexpr OlderPasscodeMessages kSecurePasscodeMessages = {
    .required = "In order to use the Secure Print feature a 1-12 digit Passcode is required.",
    .refused =
        "You must enter a 1-12 digit Passcode and re-enter it for confirmation in order to "
        "use the Secure Print feature.",
};

}  // namespace older::secondline

// A second-line model: the profile every older line shares, and what the second line's code asks
// of its models beyond it. The shared routines are handed `common`.
struct SecondLineProfile {
    OlderModelProfile common;

    // Finishing and the job option dialogs
    // The blocks each InstOptFinisher option shows; an option beyond the table changes none.
    std::span<const SecondLineFinisherBlocks> finisherBlocks = older::secondline::kFinisherBlocks;
    // The finisher whose booklet maker folds; the others' crease ("Booklet Fold" or "Crease").
    int foldingBookletFinisher = 4;
    // The booklet dialog shows the booklet maker's block for the finishers from this one to the
    // last (common.finisherCount - 1), at common.bookletDialog's larger height from both openers.
    int firstBookletFinisher = 3;
    // The finishing picture's click cycle, and the options of FinishingMimic: a state off the
    // cycle but among them moves to the cycle's second step, any other to its first.
    std::span<const SecondLinePictureStep> finishingPicture = older::secondline::kFinishingPicture;
    int finishingPictureStates = 18;

    // Start-up and window state (the model label's size, the title's fallback, the removed
    // options, help, consumables and device picture are the common profile's).
    // The dialogs' feature lists the first line does not have, exported by name.
    const char* colorOptionsList = ",";
    const char* storeInFolderList = ",";
};

namespace older::secondline {

// The whole start-up of a second-line model (InitializeProductPlugin): false after printing
// without a window or when the command line was refused, true when the window may be shown.
bool InitializeSecondLine(GlobalDriverInfo* info, const SecondLineProfile& profile);

// The profile of the model that started (the line's defaults before start-up); UseProfile makes
// a model's the one the line's code and the shared routines read.
const SecondLineProfile& Profile();
void UseProfile(const SecondLineProfile& profile);

// Finishing: the "BookletFinishing Summary" of the staple, punch and booklet finishing indexes;
// the menu groups and the summary from the features; the finishing picture's state.
std::string FinishingSummary(int staple, int punch, int booklet);
void UpdateFinishingSummary(int staple, int punch, int booklet);
void PresetBMStaplingOpts();
extern int finishingPictureState;

// The store in folder dialog's entries as it opened (job name, folder, passcode, confirmation),
// put back by its Cancel.
void SaveSTMOptionsDialogSelection();
void RestoreSTMOptionsDialogSelection();
// The job type's saved job: the store in folder dialog with the print file's name.
void OpenStoreInFolderDialog();

// The colour options summary ("ColorOptionsSummary").
std::string ColorOptionsSummary();

// The routines the start-up calls that other parts of the line define.
// The print road: the whole job of the job type; without a window it ends the process.
void MainPrint(int jobType);
// Without a window: the accounting text from the saved codes; false when a code cannot go into
// the ticket (nothing may be printed).
bool NoUIJBAStringAssembly();
// The paper summary from the advanced paper features.
bool UpdateAdvPaperSummary(bool sizeListChanged);
// The paper menus brought in line with the paper store.
void PresetMediaSelectionOpts();

}  // namespace older::secondline

extern "C" {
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
