// The older second line's start-up and the facts its models add to the common profile.
#pragma once

#include <olderplugin/OlderModelProfile.h>

class GlobalDriverInfo;

// A second-line model: the profile every older line shares, and what the second line's code asks
// of its models beyond it. The shared routines are handed `common`.
struct SecondLineProfile {
    OlderModelProfile common;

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

// The profile of the model that started (the line's defaults before start-up).
const SecondLineProfile& Profile();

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
// Callbacks the start-up also calls.
void InstOptFinisherCB();
void UpdateTextOptionsSummary();
void UpdateColorOptionsSummary();
}
