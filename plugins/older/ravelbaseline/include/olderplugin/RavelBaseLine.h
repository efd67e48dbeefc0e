// Line E: the thin plugins over libRavelBase. The plugin carries its start-up, its tab defaults
// and a few window callbacks; libRavelBase (loaded by the host from the GUI definition, with
// liblanfax where the model has a LAN fax) carries the queue settings, the driver state, the paper
// summary and, for most of the models, the whole print road. The plugin reaches the library only
// by name at the call, so that it loads whether or not the library is there.
#pragma once

#include <olderplugin/OlderModelProfile.h>

class GlobalDriverInfo;

// The dialogs' and tabs' feature lists the plugin exports by name (",A,B," texts); "," for a list
// the model does not have.
struct RavelBaseLineLists {
    const char* mainTab = ",";
    const char* optionsTab = ",";
    const char* imageOptionsTab = ",";
    const char* layoutTab = ",";
    const char* advancedTab = ",";
    const char* installableTab = ",";
    const char* advPaper = ",";
    const char* qelPaper = ",";
    const char* customDialog = ",";
};

// How the model prints when the command line asks for no window.
enum class RavelBaseLinePrint {
    // Through libRavelBase's print road with the job type.
    BaseLibrary,
    // Through the model's own PostScript road with the job type, or its own road without one:
    // not part of this plugin yet, so the run ends without printing (status 1).
    OwnPostScriptRoad,
    OwnRoad,
};

// What "Default _All" resets.
enum class RavelBaseLineDefaultAll {
    // The advanced paper dialog and the stored paper, then the main, options, layout and advanced
    // tabs.
    PaperAndTabs,
    // The main, layout and advanced tabs, then the image options tab.
    TabsAndImageOptions,
    // The main, layout and advanced tabs.
    Tabs,
};

// A model of line E: the common profile and what the line's code asks of its models beyond it.
struct RavelBaseLineProfile {
    OlderModelProfile common{};
    RavelBaseLineLists lists;
    // The model name the plugin gives the host.
    const char* modelName = "";
    // Whether the host's translations are switched on, and before the model name is set.
    bool translations = true;
    bool translationsFirst = false;
    // The driver state is set up for the host's model name rather than the plugin's.
    bool driverStateFromHost = false;
    // The help pages are registered (with a window only) before the driver state.
    bool registersHelp = false;
    // The host is told the model has no banner setting of its own.
    bool clearsCustomBanner = true;
    // The custom paper width's enable flag is off while the stored settings and the command line
    // are applied, so that a size change does not open the custom paper dialog.
    bool customWidthBracket = false;
    // With a window the paper menu starts on its first item and the paper summary is written.
    bool paperMenu = true;
    RavelBaseLinePrint print = RavelBaseLinePrint::BaseLibrary;
    // The job type of a LAN fax job (-1: none). libRavelBase's road writes no fax ticket, so
    // without a window such a job is refused rather than printed on paper.
    int faxJobType = -1;
    RavelBaseLineDefaultAll defaultAll = RavelBaseLineDefaultAll::PaperAndTabs;
};

namespace older::ravelbaseline {

const RavelBaseLineProfile& Profile();
void UseProfile(const RavelBaseLineProfile& profile);
// Points the exported lists at the model's; the plugin calls it when it is loaded.
void UseRavelBaseLineLists(const RavelBaseLineProfile& profile);

// The whole start-up (InitializeProductPlugin): false after printing without a window and when
// the command line was refused, true when the window may be shown.
bool InitializeRavelBaseLine(GlobalDriverInfo* info, const RavelBaseLineProfile& profile);

}  // namespace older::ravelbaseline

extern "C" {
void SetMainTabDefault();
void SetLayoutTabDefault();
void SetAdvancedTabDefault();
void SetImageOptionsTabDefault();
void SetCustomDialogDefault();
void SetDefaultValueToAll();
void PSJobTypeSetCallback();
void PSSeparatorMenuItemCB();
void RavelR16JobTypeSetCallback();
void InvokeInstOptDialog();
void InstOptOk();
void InstOptCancel();
// The print buttons of the models with a print road of their own, and the custom paper
// dialog's: not part of this plugin yet (each says so in the log and does nothing).
void PSPrintButtonInvocation();
void RavelR16PrintButtonInvocation();
void LarkinPrintButtonInvocation();
void PrintCallback();
int PaperSizeCallback();
void CloseCustomPaperDialog();
}
