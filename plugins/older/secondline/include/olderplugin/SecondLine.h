// The older second line's start-up and the facts its models add to the common profile.
#pragma once

#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/PageSetup.h>

#include <string>

class GlobalDriverInfo;
class PostscriptPDLWriter;

// The second line's secure-print passcodes: 1 to 12 digits.
inline constexpr PasscodeRule kSecondLinePasscodes = {
    .shortest = 1, .longest = 12, .digitsOnly = true};

// A second-line model: the profile every older line shares, and what the second line's code asks
// of its models beyond it. The shared routines are handed `common`.
struct SecondLineProfile {
    OlderModelProfile common{.familyName = {}, .securePasscode = kSecondLinePasscodes};

    // Start-up and window state (the model label's size, the title's fallback, the removed
    // options, help, consumables and device picture are the common profile's).
    // The dialogs' feature lists the first line does not have, exported by name.
    const char* colorOptionsList = ",";
    const char* storeInFolderList = ",";

    // The print road: the page-device code (page size form, media classes, output keys) and the
    // sheets a booklet is fitted to; the variants change the data, never the code.
    const older::PageSetupProfile* pageSetup = &older::kSecondLinePageSetup;
};

namespace older::secondline {

// The whole start-up of a second-line model (InitializeProductPlugin): false after printing
// without a window or when the command line was refused, true when the window may be shown.
bool InitializeSecondLine(GlobalDriverInfo* info, const SecondLineProfile& profile);

// The profile of the model that started (the line's defaults before start-up).
const SecondLineProfile& Profile();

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

// The store-in-folder dialog keeps its entries as they were when it opened (its Cancel puts them
// back).
void SaveSTMOptionsDialogSelection();

extern "C" {
// The host's PostScript writer as the plugin holds it.
extern PostscriptPDLWriter* pPDLWriter;
// The Print button: accounting, the job type check and the folder, then the print road.
void PrintButtonInvocation();
// The page extent of the chosen paper ("Page EndX", "Page EndY"); a custom size adds the option
// "Custom" to the writer's QelPaperSize and makes it current.
void SetPageDimensions();

// Callbacks the start-up also calls.
void InstOptFinisherCB();
void UpdateTextOptionsSummary();
void UpdateColorOptionsSummary();
}
