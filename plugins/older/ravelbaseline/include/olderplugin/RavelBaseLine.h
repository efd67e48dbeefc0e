// Line E: the thin plugins over libRavelBase. The plugin carries its start-up, its tab defaults
// and a few window callbacks; libRavelBase (loaded by the host from the GUI definition, with
// liblanfax where the model has a LAN fax) carries the queue settings, the driver state, the paper
// summary and, for most of the models, the whole print road. The plugin reaches the library only
// by name at the call, so that it loads whether or not the library is there.
#pragma once

#include <olderplugin/OlderModelProfile.h>

#include <string>

class GlobalDriverInfo;
class PostscriptPDLWriter;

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
    // Through the model's own PostScript road with the job type (PSPrintCallback).
    OwnPostScriptRoad,
    // Through its own road without one (the profile's ownRoad).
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

// A model's print road and custom paper dialog of its own (the line's named alternatives,
// olderplugin/RavelBaseLineRoads.h): what the exported Print and paper size callbacks run and the
// start-up runs without a window; null members for a model without them.
struct RavelBaseLineOwnRoad {
    void (*print)() = nullptr;
    int (*paperSize)() = nullptr;
    void (*closeCustomPaper)() = nullptr;
};

// Which of them a model has: the PJL settings and banner page road, the plain PostScript road
// with the custom paper dialog and booklet.
enum class RavelBaseLineOwnRoadName { None, PjlSettingsAndBanner, PlainWithCustomPaper };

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
    // The model's own road (with RavelBaseLinePrint::OwnRoad).
    RavelBaseLineOwnRoadName ownRoad = RavelBaseLineOwnRoadName::None;
};

// The secure dialog's job name and owner, which the models' own PostScript road writes between
// the quotes of the PJL head's hold lines.
inline constexpr kest::uikit::TypedText kHeldJobTypedTexts[] = {{"SecureJobName"},
                                                                {"SecureJobOwner"}};

// A model's profile over its documents, family, lists and model name, the rest the line's
// defaults (the model then sets what it does differently).
constexpr RavelBaseLineProfile MakeRavelBaseLineProfile(const char* const* mainGui,
                                                        const char* const* printDriver,
                                                        const char* familyName,
                                                        const RavelBaseLineLists& lists,
                                                        const char* modelName)
{
    RavelBaseLineProfile profile{};
    profile.common.familyName = familyName;
    profile.common.mainGui = mainGui;
    profile.common.printDriver = printDriver;
    profile.common.typedTexts = {};
    profile.lists = lists;
    profile.modelName = modelName;
    return profile;
}

namespace older::ravelbaseline {

// The road of that name (the Opalis K20's: PJL settings and banner page; the Ravel R17's: custom
// paper dialog, plain PostScript, booklet); null for none.
const RavelBaseLineOwnRoad* OwnRoad(RavelBaseLineOwnRoadName name);

const RavelBaseLineProfile& Profile();
void UseProfile(const RavelBaseLineProfile& profile);
// Points the exported lists at the model's; the plugin calls it when it is loaded.
void UseRavelBaseLineLists(const RavelBaseLineProfile& profile);

// The whole start-up (InitializeProductPlugin): false after printing without a window and when
// the command line was refused, true when the window may be shown.
bool InitializeRavelBaseLine(GlobalDriverInfo* info, const RavelBaseLineProfile& profile);

// The print roads of the models with their own: each writes and hands over one job, then ends the
// run without a window (0 printed, 1 not) or closes the window once printed.
// The PJL job head and closing UEL, the model's page codes (the Ravel R13, R14, R15).
void PSPrintCallback(int jobType);
// libRavelBase's accounting and job-type PostScript; the LAN fax ticket for the fax job type.
void RavelR16PrintCallback(int jobType);
// libRavelBase's accounting and job-type PostScript for every job type.
void LarkinR3PrintCallback(int jobType);

// The names and key of a held job's PJL lines.
struct HoldJobNames {
    std::string jobName;
    std::string userName;
    std::string passcode;
};
// The PJL job head by job type (Normal 0, Secure 1, Proof 2): the names lose the bytes a quoted
// PJL value cannot carry; a secure job without a passcode, or with one a quoted value cannot
// carry, is refused (false, the head empty).
bool BuildPjlJobHead(int jobType, const HoldJobNames& names, std::string& head);
// The page extent and, for a custom size, the "Custom" option of QelPaperSize (or AdvPaperSize).
void PSSetPageDimensions(PostscriptPDLWriter* writer);
// The booklet step on the closed spool file: true when the booklet file replaced it.
bool BookletManipulation(std::string& spoolFile);

// The names a job goes under by default: the first print file's name without its folder and
// extension, and the current user's ("" when the host has none).
std::string JobBaseName();
std::string UserName();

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
// The print buttons of the models with a print road of their own.
void PSPrintButtonInvocation();
void RavelR16PrintButtonInvocation();
void LarkinPrintButtonInvocation();
// The Opalis K20's and Ravel R17's Print and the R17's custom paper dialog, by the model's road.
void PrintCallback();
int PaperSizeCallback();
void CloseCustomPaperDialog();
// Exported so that the names resolve; these models have no advanced paper dialog.
void SaveAdvPaperDialogOption();
bool SaveAdvPaperSelInfo();
void ReadPaperSelectionDialog();
}
