// The older self-contained line A: its start-up with SNMPv3 printer status and the facts its
// models add to the common profile.
#pragma once

#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/ProofPrint.h>
#include <olderplugin/Ravel5Print.h>

#include <string>

class GlobalDriverInfo;

// The installable options' finisher callback (the window binds it by name).
extern "C" void InstOptFinisherCB();

// How a model words its toner tooltip: the level in fifths of the consumable's maximum ("50%"
// for half; the lines joined by line feeds), or as a percentage of the maximum ("50%  " with two
// blanks, a line feed after each of the first three), or the printer's level over its own scale
// of 3232 to the hundred ("200%" for 6464; lines joined by line feeds).
enum class TonerTooltipForm { FifthsOfMaximum, PercentOfMaximum, PrinterScale };

// How a model shows a consumable's level in the status block: full or empty alone (a level that
// can be read is full), or in the seven bands of five times the level over the maximum.
enum class LevelPictures { FullOrEmpty, SevenBands };

// How a model's print road sets the printer up: a ZOLT ticket and its "Postscript Media" command,
// or the accounting and job-type blocks and the codes its GUI definition gives its features.
enum class PrintRoadForm { ZoltTicket, FeatureCode };

// A line A model: the profile every older line shares, and what line A's code asks of its models
// beyond it. The shared routines are handed `common`.
struct Ravel5LineProfile {
    OlderModelProfile common{};

    // Printer status at start-up.
    // The status window is set up before BiDiActivation is read (at every start), and a printer
    // address entry that cannot be read switches status off at once.
    bool statusWindowFirst = false;
    // The printer address the start-up and the set-up dialog take is also the director's
    // "PrinterIPAddress".
    bool registersPrinterAddress = true;
    // The printer's tray media become paper selections (the model's bidimedia tables).
    bool readsTrayMedia = true;
    // A set-up whose address cannot be shown leaves status off (the set-up's result false).
    bool clearsSetUpWithoutAddress = false;
    // The start-up takes the printer address from the "BiDiIPAddress" feature's stored text, not
    // from the set-up dialog's entry.
    bool addressFromFeature = false;

    // The window's first state: what follows "User Name" in the job type label, whether the
    // Print-With passcode is emptied, and whether the printer's trays choose the paper.
    const char* userNameSeparator = ":  ";
    bool resetsPrintWithPasscode = true;
    bool selectsBestFitTray = true;
    // The paper summary's second line is the tray when one is chosen, else the type (no third
    // line, no mismatch policy); the size menu's custom size opens the host's custom size dialog.
    bool summaryTrayOrType = false;
    bool customSizeOpensDialog = false;
    // The installed finisher's output bins are shown before the paper selection is preset.
    bool presetsFinisher = false;
    // The advanced paper dialog's OK and Cancel carry its choice to and from the queue's paper
    // by the paper each option names (the queue's type feature has options the dialog lacks),
    // not place by place.
    bool copiesPaperByName = false;

    // The lists of the line's own tab and dialog, exported by name.
    const char* textTabList =
        ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,FontName,FontSize,";
    const char* colorOptionsList = ",ColorMode,";

    // The paper selection's preset also sets the advanced dialog's widgets.
    bool presetsAdvancedWidgets = false;
    // The size menu says whether the duplex unit turns the size (CustomSizeDuplex).
    bool setsCustomSizeDuplex = false;
    // The saved job dialog remembers its features on opening and its Cancel puts them back (else
    // Cancel keeps what was typed).
    bool savedJobCancelRestores = false;
    // The saved job dialog's name, whether a proof job has a set-up dialog, and whether the
    // personal saved job's passcode checks speak of it (else of secure print, as the secure
    // dialog's do).
    const char* savedJobDialog = "SavedJobTypeDialog";
    bool hasProofDialog = true;
    bool savedJobPasscodeMessages = true;

    // Status displays.
    TonerTooltipForm tonerTooltip = TonerTooltipForm::FifthsOfMaximum;
    LevelPictures levelPictures = LevelPictures::FullOrEmpty;

    // Custom media types the printer names: the type options from `firstCustomType`, their count,
    // and whether they are hidden while status is off (or the writer has no type feature).
    int firstCustomType = 19;
    int customTypeCount = 5;
    bool hidesCustomTypesWithoutStatus = true;
    // The writer's type feature has this many more types before its custom ones than the menus.
    int customTypeWriterOffset = 0;

    // Defaults start the layout tab's N-up button over at 1 (the buttons' sensitivity stays).
    bool resetsNupButton = false;

    // The Print-With lists' row pictures by kind: 1 a shared saved job, 2 a personal one, 3 the
    // current job (index 0 unused).
    const char* printWithPictures[4] = {};

    PrintRoadForm road = PrintRoadForm::ZoltTicket;
    // The print road's paper sizes, media types and qualities (the custom size is the common
    // profile's customSizeIndex, the row after the table's last).
    older::ravel5line::Ravel5PrintFacts print{older::ravel5line::kRavelR5PaperSizes,
                                              older::ravel5line::kRavelR5MediaTypes,
                                              older::ravel5line::kRavelR5Qualities, false};
};

namespace older::ravel5line {

// The whole start-up (InitializeProductPlugin): false after printing without a window or when the
// command line was refused, true when the window may be shown.
bool InitializeRavel5Line(GlobalDriverInfo* info, const Ravel5LineProfile& profile);
// Points the exported dialog lists (data the host reads by name) at the model's; a model's plugin
// calls it when it is loaded, the entry again.
void UseRavel5LineLists(const Ravel5LineProfile& profile);

// The profile of the model that started (the line's defaults before start-up).
const Ravel5LineProfile& Profile();
void UseProfile(const Ravel5LineProfile& profile);

// The printer address the line keeps for the process (the director's "PrinterIPAddress" where the
// model registers it): the text of at most kPrinterAddressSize - 1 bytes last stored.
const char* PrinterAddress();
// Stores the address (cut to fit) and gives the kept text.
const char* KeepPrinterAddress(const char* address);

// The paper menu's groups and the advanced dialog's features from the queue's paper features.
void PresetMediaSelectionOpts();
// The option of `to` that names the same paper as option `index` of `from` (the menu's
// "SMType_Colored", the features' "AdvColored"): the lists need not have the same options at the
// same places. `index` itself when `to` has no such option.
int SamePaperOption(const char* from, int index, const char* to);
// The advanced paper dialog's features and the queue's (comma lists that pair place by place)
// copied by the paper each option names, silently as the host's copy: true when every feature
// was set.
bool CopyPaperSelectionByName(const char* toList, const char* fromList);
// The passcode pair of a secure job (securePrint) or a personal saved job: true when the two are
// equal and the rule takes them, else false after a message (the model's rule for the job when
// none is given); and a proof job's name (the shared proof dialog's).
bool ValidateSecurePrintPasscode(const char* passcode, const char* confirmation, bool securePrint,
                                 const PasscodeRule& rule);
bool ValidateSecurePrintPasscode(const char* passcode, const char* confirmation, bool securePrint);
using older::ValidateProofJobName;

// The text options summary: "Orientation:", "Margins:" and "Font:" lines joined by "&#10;".
std::string TextOptionsSummary();

// The paper summaries ("- size", "- tray", "- type" joined by "&#13;") and the mismatch policy.
void UpdateAdvPaperSummary(bool sizeListChanged);
// What the model derives from the queue's paper size (CustomSizeDuplex, where the profile sets
// it), a custom size taken as typed; the rules run on it.
void DeriveFromPaperSize();

// The status displays of line A (the common profile's named alternatives).
void UpdateOffTabConsumableStatus();
void SetOffTabMimic(const char* prefix, int levelClass);
void SetTonerStatusTooltip(const char* widget, int first, int count);
// The printer's custom media types into the paper type options.
void RefreshCustomMediaTypeInfo();
// The set-up dialog's OK.
void BiDiSetupOk();

// The print road (Ravel5PrintHost.h): the job is handed over, then the run or the window ends.
void MainPrint(int jobType);

// Clears what the line keeps for the process (for a host that starts over, as the tests do).
void ForgetLineState();

}  // namespace older::ravel5line
