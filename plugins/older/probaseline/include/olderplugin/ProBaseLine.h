// Line D: the thin plugins over libOpalisProBase. The plugin carries its start-up, its tab and
// dialog defaults, the covers paper summary and the job type's set-up button; libOpalisProBase
// (loaded by the host from the GUI definition, with liblanfax and the status and special-pages
// kits where the model has them) carries the queue settings, the driver state, the paper summary
// and the dialogs' callbacks, which the plugin calls by name (BaseLibraryStartup.h).
#pragma once

#include <olderplugin/DelayDialog.h>
#include <olderplugin/OlderModelProfile.h>

#include <string>

class GlobalDriverInfo;

// The dialogs' and tabs' feature lists the plugin exports by name (",A,B," texts); "," for a list
// the model does not have.
struct ProBaseLineLists {
    const char* mainTab = ",";
    const char* optionsTab = ",";
    const char* layoutTab = ",";
    const char* textTab = ",";
    const char* advancedTab = ",";
    const char* installableTab = ",";
    const char* advPaper = ",";
    const char* qelPaper = ",";
    const char* separator = ",";
    const char* customPaperSize = ",";
    const char* spAddCover = ",";
    const char* spAdvPaper = ",";
};

// What "Default _All" resets besides the tabs every model has.
struct ProBaseLineDefaults {
    bool advancedTab = true;
    bool customPaperSize = true;
};

// A model of line D: the common profile and what the line's code asks of its models beyond it.
struct ProBaseLineProfile {
    OlderModelProfile common{};
    ProBaseLineLists lists;
    ProBaseLineDefaults defaults;
    // The job tabs of the status window are hidden whether or not status came up (else only once
    // it did).
    bool hideJobTabsAlways = false;
    // With status up, the job tabs' help labels are hidden too.
    bool hideJobHelpLabels = false;
    // The language font sizes are set before the documents go to the host.
    bool setLanguageFontSize = false;
    // The booklet option the host is to offer beyond its own.
    const char* bookletCustomOption = "RotateBooklet180";
    // The widget names of the model's own covers dialog (none: the special-pages kit's).
    const char* coversDialog = "Add Cover Special Pages Dialog";
    // Without a window: the default accounting codes gathered before the print (the model's own
    // routine), and its print of the job type. Null skips the step; a missing print refuses the
    // job (status 1).
    bool (*noWindowAccounting)() = nullptr;
    void (*mainPrint)(int jobType) = nullptr;
    // The option help the model installs in place of the base library's.
    void (*optionHelp)(std::string& text) = nullptr;
};

namespace older::probaseline {

const ProBaseLineProfile& Profile();
void UseProfile(const ProBaseLineProfile& profile);
// Points the exported lists at the model's; the plugin calls it when it is loaded.
void UseProBaseLineLists(const ProBaseLineProfile& profile);

// The whole start-up (InitializeProductPlugin): false after printing without a window and when
// the command line was refused, true when the window may be shown.
bool InitializeProBaseLine(GlobalDriverInfo* info, const ProBaseLineProfile& profile);

// Printer status: the host's "BiDiSession" to "PrinterIPAddress" on port 161, read whole once;
// off (pBiDi null, the device picture without tooltips) when anything fails. No second try.
void InitializeBiDi();

// The covers paper summary: the shown size, type and colour joined by ", " (a part that cannot be
// read is left out, its separator kept after the size), on both summary labels.
void UpdateCoversSummary();
// The stored cover paper into the covers dialog, then its summary.
void ParseCoversSettings();
// The job type's set-up button: the job type recorded, the secure or delay dialog asked for.
void JobTypeSetUp();
// The model's own covers dialog (the special-pages kit's has its own buttons): OK keeps, Cancel
// restores the cover options and paper; both close it.
void AddCoversOk();
void AddCoversCancel();
// The delay dialog's OK, under each model's name; the release time the print road writes.
void DelayDialogOk();
const DelayTime& DelayedRelease();

}  // namespace older::probaseline

extern "C" {
void SetMainTabDefault();
void SetOptionsTabDefault();
void SetLayoutTabDefault();
void SetTextTabDefault();
void SetAdvancedTabDefault();
void SetInstallableTabDefault();
void SetCustomPaperDialogDefault();
void DefaultAdvPaperDialog();
void DefaultSeparatorDialog();
void SetDefaultValueToAll();
void UpdateCoversSummary();
void CoversDialogCancel();
void CoversMenuItemCallback();
// Exported by each model under its own name.
void ProBaseLineJobTypeSetCallback();
void ProBaseLineDelayDialogOK();
void ProBaseLineAddCoversOk();
void ProBaseLineAddCoversCancel();
int ProBaseLineJustInTimeBidi();
}
