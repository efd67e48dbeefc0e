// What one model of an older line is: its names, its model list, the documents it carries and the
// facts the line's code would otherwise fix (pictures, consumables, paper and job type indexes, the
// dialogs' feature lists). The code asks the profile, never the model's name.
//
// Every field of the line's own kind defaults to the first line's value (OlderLineTables.h), so a
// profile states what its model does differently. A line with facts of its own embeds this one:
//     struct SecondLineProfile { OlderModelProfile common; const char* mailbox; ... };
// and hands `common` to the routines it shares.
#pragma once

#include <olderplugin/OlderDocuments.h>

#include <olderplugin/OlderLineTables.h>
#include <uikit/JobTypeFeature.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

class GlobalDriverInfo;
class PostscriptPDLWriter;
struct FaxDialogProfile;
namespace older {
struct ColourAccountingProfile;
struct FaxDialect;
struct PageSetupProfile;
struct VrmkAccountingCodes;
}  // namespace older

// The first line's secure-print passcodes: at least 4 characters.
inline constexpr PasscodeRule kFirstLinePasscodes = {.shortest = kMinimumPasscodeLength};
// The first line's saved job passcodes: as its secure ones, scrambled between the quotes of the
// job's ticket (its entry takes every character, so that some cannot stand at some places).
inline constexpr PasscodeRule kFirstLineSavedJobPasscodes = {.shortest = kMinimumPasscodeLength,
                                                             .scrambled = true};

struct OlderModelProfile {
    // The window title's fallback when the host gives no model name.
    std::string_view familyName;
    // The font size of the main window's model label (Pango units).
    const char* modelLabelSize = "20480";
    // Whether the main window names the target queue and files (the print modes) and hides them
    // (the queue settings modes).
    bool showsJobTarget = true;
    // The text property the target queue and file names are shown with.
    const char* jobTargetProperty = "WidgetText";
    // The print modes title the windows with the model too (else the titles stay as defined).
    bool titleInPrintModes = true;
    // The model label shows the host's model name as it is (no mark-up, no maker's word removed).
    bool plainModelLabel = false;
    // The status set-up registers the help pages (with a window) before it sets up the status
    // window; the entry registers none of its own.
    bool helpWithStatusSetUp = false;
    // What follows the model name in the window titles: in the settings modes, and in the print
    // modes too unless the print modes title the windows with the name alone.
    const char* titleSuffix = " PS";
    bool titleSuffixInPrintModes = true;
    // The settings modes show the window's installable options tab and the print modes hide it
    // (a window without one: neither).
    bool installableOptionsTab = true;
    // The maker's word the model label leaves out of the host's model name (its first occurrence;
    // null: none), and the font size of the legal notice label (Pango units).
    const char* makerPrefix = "Corvane ";
    const char* noticeLabelSize = "10240";
    // The legal notices a base library's window shows in place of its definition's, as the host
    // translates them or else in small type (null: the definition's), and the module name its
    // routines log under.
    const char* copyrightNotice = nullptr;
    const char* trademarkNotice = nullptr;
    const char* logModule = "OlderPlugin";
    // The start-up names the current user in the saved job dialog ("SavedUserName").
    bool namesSavedJobUser = true;
    // A queue settings save that fails shows why and keeps the window open for another try (else
    // the program ends there, with status 1).
    bool failedSaveKeepsWindow = false;
    // Without a window the job carries the default accounting codes.
    bool accountingWithoutWindow = true;
    // The model names the host may hand the plugin, in the order of the options of the model
    // feature (",A,B,"); null for a plugin of one model, which selects none.
    const char* modelList = nullptr;
    const char* modelFeature = nullptr;
    // Features the command line may not set, and the options the models from
    // `firstModelWithoutEnvelopes` on may not take (both ",A,B,"; null: none).
    const char* removedOptions = nullptr;
    const char* envelopeOptions = nullptr;
    int firstModelWithoutEnvelopes = 0;
    // The embedded documents (generated from models/older/<Plugin>/).
    const char* const* mainGui = nullptr;
    const char* const* printDriver = nullptr;
    const char* const* statusGui = nullptr;
    const char* const* statusHelp = nullptr;
    const OlderHelpPage* helpPages = nullptr;
    std::size_t helpPageCount = 0;
    // The status window's picture of the model's usual device (the main window's status block
    // shows `statusBlockMimic` once a set-up dialog reached the printer).
    const char* deviceMimic = nullptr;

    // Printer status over SNMP
    // The maker's private arc (1.3.6.1.4.1 and its enterprise number): heads every private object
    // the line reads by OID.
    const char* privateArc = nullptr;
    // The name tables of the printer's media texts (a GUI definition of hidden lists).
    const char* const* mediaNames = nullptr;
    const char* statusBlockMimic = older::firstline::kStatusBlockMimic;
    // The status block's device picture by the printer's state 1 on ("Ok", "Warning", ...); empty:
    // the states 1 to 5 as Ok, Warning, Fault, Unknown, Busy.
    std::span<const char* const> deviceStatePictures{};
    // The set-up dialog's OK keeps the dialog open when the address cannot be read or the
    // printer cannot be reached, so that the address can be corrected (else it closes).
    bool setupKeepsDialogOnFailure = false;
    // The printer address is the host's target address alone, never the director's
    // "PrinterIPAddress": the start-up sets the status window up before it reads the address entry
    // and switches status off when the entry cannot be read; the set-up dialog's OK stays open
    // then.
    bool statusFromTargetAddress = false;
    // A device without alerts shows the console's text in the alert list (else the list stays
    // empty).
    bool consoleTextWithoutAlerts = true;
    // The supplies and trays the status displays list, in order.
    std::span<const OlderConsumable> consumables = older::firstline::kConsumables;
    // The pictures of the alert list and the supplies list.
    OlderStatusPictures statusPictures = older::firstline::kStatusPictures;
    // The status block's toner tooltip lists the supplies from 0 to this one (excluded).
    int tonerTooltipEnd = 1;
    // The sections a status refresh reads again (",A,B,"), the media texts of a tray's supplies
    // row and tooltip (", " between them), and the level of each supply the toner tooltip shows
    // as 100% (the last for every later supply).
    const char* statusRefreshSections = older::firstline::kStatusRefreshSections;
    std::span<const char* const> trayMediaSections = older::firstline::kTrayMediaSections;
    std::span<const long long> tonerFullLevels = older::firstline::kTonerFullLevels;

    // Paper, finishing and layout
    // The option of QelPaperSize that is the custom size.
    int customSizeIndex = older::firstline::kCustomSizeIndex;
    // The paper type's menu group (a feature of its own name, mirrored by the type menu), and
    // the size's.
    const char* typeMenuGroup = older::firstline::kTypeMenuGroup;
    const char* sizeMenuGroup = "SMSize_A4";
    // The paper colour's menu group (a feature of its own name, mirrored by the colour menu).
    const char* colorMenuGroup = "SMColor_AutoColor";
    // The paper summary's lines each end with their break (the tray's too, the type's, the last,
    // not), rather than being joined by breaks.
    bool paperSummaryLineEnds = false;
    // Whether the size menu's custom size opens the custom size dialog.
    bool customSizeOpensDialog = true;
    // A notebook of the advanced paper dialog that opens on its first page; null: none.
    const char* advPaperTabSet = nullptr;
    // The layout tab's pages-per-sheet buttons, in the order of the "NUpSetting" options they stand
    // for, that the choice moves (the one chosen insensitive); "" for a window with the choice
    // alone.
    const char* nupButtons = ",Nup1Button,Nup2Button,Nup4Button,Nup6Button,Nup9Button,Nup16Button,";
    // The InstOptFinisher options: 0 (none) to finisherCount - 1, those with a booklet maker among
    // them. The finishing picture's click cycle, from no finishing.
    std::span<const OlderFinishingStep> finishingCycle = older::firstline::kFinishingCycle;
    // The steps of that cycle a choice in the finishing menu moves the picture to.
    OlderFinishingNearSteps finishingNearSteps = older::firstline::kFinishingNearSteps;
    // The finishing menu's groups (their features and widgets) take the staple, punch and fold
    // choices at start-up: before a job prints without a window, first in the window's set-up.
    bool finishingMenusAtStart = false;
    // The staple and punch lists the finishing menu mirrors and the finishing summary reads.
    const char* stapleFeature = "PKeyCollateStaple";
    const char* punchFeature = "PKeyPunchFold";
    int finisherCount = older::firstline::kFinisherCount;
    std::span<const int> bookletMakerFinishers = older::firstline::kBookletMakerFinishers;
    OlderBookletDialog bookletDialog = older::firstline::kBookletDialog;
    // A booklet module installed beside the finisher (this installable feature, option not 0)
    // shows the booklet block too (null: none); the finisher with the square fold and trim unit
    // shows the booklet block and the unit's, at these heights of the options and creation
    // dialogs (-1: none).
    const char* bookletModuleFeature = nullptr;
    int squareFoldFinisher = -1;
    int squareFoldOptionsHeight = 0;
    int squareFoldCreationHeight = 0;
    // The sheets a booklet is fitted to by FitNewPaperSize (its fitPaperSizes); null: the line's.
    const older::PageSetupProfile* bookletSheets = nullptr;
    // The booklet dialog's OK with EdgeToEdgePrinting 0 (on) sets the four margins to this;
    // negative: OK leaves them.
    float bookletEdgeToEdgeMargin = -1.0f;
    // The text options take the font from the FontName feature rather than its widget, and no
    // size when FontSize has none.
    bool fontFromFeatures = false;
    // The text options take the size from the FontSize widget, and no size when it cannot be read
    // (else from the feature, 10 points when it has none).
    bool fontSizeFromWidget = false;
    // The a2ps media a text or manual page is laid out on, tried in order.
    std::span<const OlderA2psMedium> a2psMedia = older::firstline::kA2psMedia;

    // Tickets
    // The print mode of each PrintQuality option ("PREMIUM", ...); none beyond the list.
    std::span<const char* const> printModes = older::firstline::kPrintModes;
    // The options of this feature below `blackWhiteImageQualities` write the black-and-white
    // colour-mode line (the others none); 0: the model writes no colour-mode line.
    const char* blackWhiteFeature = "ImageQuality";
    int blackWhiteImageQualities = 0;
    // The JobType options the dialogs, the print road and the job-type groups of the tickets
    // treat apart.
    OlderJobTypes jobTypes = older::firstline::kJobTypes;
    // The proof print has a dialog for its name ("ProofPrintDialog"), which the job type's set-up
    // button opens with the print file's base name when the name is empty.
    bool proofNameDialog = false;
    // The saved job's group names the folder ("SavedFolder") before the job's name.
    bool savedJobLocation = false;
    // The separator group's interleave values and colour names.
    OlderSeparatorForm separatorForm = older::firstline::kSeparatorForm;
    // The accounting lines follow the banner line (else they open the header).
    bool accountingAfterBanner = false;
    // The print road writes the accounting lines the set-up's OK or the Print button prepared;
    // false for a road without an accounting step, whose job carries none: then no door waits for
    // or refuses a default ID that no job would carry.
    bool accountingInJob = true;
    // The single page-device dictionary the header ends with (null: none): the copies and the
    // features put their keys into it, and one setpagedevice after the features applies it.
    const char* pageDeviceDictionary = nullptr;
    // The secure-print passcodes the model takes.
    PasscodeRule securePasscode = kFirstLinePasscodes;
    OlderPasscodeMessages securePasscodeMessages = older::firstline::kPasscodeMessages;
    // A refused pair of secure passcodes empties both entries, so that both are typed again.
    bool securePasscodeRefusalClears = false;
    // The shortest secure passcode the job's ticket carries (a shorter one refuses the job, even
    // where the dialog took it).
    std::size_t shortestTicketPasscode = older::firstline::kShortestTicketPasscode;
    // The window's typed texts held to the characters their job lines carry (uikit/TypedTexts.h):
    // refused where they are given and at their dialog's OK, never dropped from the job.
    std::span<const kest::uikit::TypedText> typedTexts = older::firstline::kTypedTexts;
    // The saved job dialog's secure passcodes (the first line's rule and messages).
    PasscodeRule savedJobPasscode = kFirstLineSavedJobPasscodes;
    OlderPasscodeMessages savedJobPasscodeMessages = older::firstline::kPasscodeMessages;
    // The delay dialog's OK keeps the hour on the 24-hour clock (0 to 23) rather than as shown.
    bool delayHour24 = false;

    // Special pages
    // The sizes GetPaperSizeByID knows (option key after its '_', millimetres) and the size tokens
    // of the cover comments by option of the cover size features (",0 0,210 297,...,").
    std::span<const OlderPaperSize> specialPageSizes = older::firstline::kSpecialPageSizes;
    const char* specialPageSizeTokens = older::firstline::kSpecialPageSizeTokens;
    // The option of the insert and cover types that is tab stock (-1: none).
    int tabStockOption = older::firstline::kTabStockOption;
    // Where the model has several tab stock types, the last of them (they follow tabStockOption;
    // -1: tabStockOption alone).
    int tabStockLastOption = -1;
    // The main paper type menu's tab stock options, first and last (-1: none): choosing one opens
    // the job paper's pre-cut tab set-up "MainPreCutTabSetupDialog".
    int mainTabStockFirst = -1;
    int mainTabStockLast = -1;
    // Page types, cover options, paper menus, sides and ZOLT media tables.
    const OlderSpecialPages* specialPages = &older::firstline::kSpecialPages;

    // Dialogs and summaries
    // The help button of each notebook page; a page beyond the list takes the first.
    std::span<const char* const> pageHelpButtons = older::firstline::kPageHelpButtons;
    // What stands between a summary line's label and its value ("Font:  " + sep + "Courier").
    const char* summaryLabelSeparator = "";

    // The feature lists the dialogs remember and restore; exported by name as the line's data.
    OlderDialogLists dialogLists = older::firstline::kDialogLists;
    // The features the installable options dialog shows, which Cancel puts back where they differ
    // from the exported InstOptDialogFeatureList (data the host reads, kept as it is); null: that
    // list.
    const char* instOptDialogFeatures = nullptr;
    // Runs after the installable options dialog's Cancel has put them back, for a window that
    // shows or hides widgets by them (null: nothing follows them).
    void (*installableOptionsRestored)() = nullptr;

    // Named alternatives: a model whose routine differs names its own; null runs the line's.
    // Registers the help pages with the host's help browser (PSRegisterHelpData).
    void (*registerHelp)() = nullptr;
    // The front cover's paper chosen in the covers dialog's menu (CFMediaSelectionCB).
    void (*frontCoverChosen)() = nullptr;
    // Fills the status displays' consumable list (SetupBiDiConsumableInfoList).
    void (*setupConsumables)() = nullptr;
    // Adapts the main window to the driver mode (SetDriverState).
    void (*setDriverState)(const char* modelName) = nullptr;
    // Writes the job type group of the ticket (SerializeJobTypePDLCode).
    bool (*serializeJobType)(PostscriptPDLWriter* writer, int jobType) = nullptr;
    // The Print button's checks before the print road (PrintButtonInvocation).
    void (*printButton)() = nullptr;
    // Opens the dialog of a saved job (JobTypeSetCallback's saved job type).
    void (*openSavedJobDialog)() = nullptr;
    // The accounting step of the Print button: true when the job may go on (CheckAccounting).
    bool (*accounting)() = nullptr;
    // The colour accounting of a model that links it in the line's place (its ticket form and
    // where its prompt differs: shared/accounting's ColourAccountingProfile.h); null for the
    // line's own accounting.
    const older::ColourAccountingProfile* colourAccounting = nullptr;
    // The device accounting's lines in the model's own form (the ZOLT ticket's lines, say) for
    // the accounting system (JBAEnabled) and the accepted IDs with their passcodes in clear;
    // false for a system without lines. Null: the PJL head's lines.
    bool (*deviceAccountingLines)(int system, const older::VrmkAccountingCodes& codes,
                                  std::string& lines) = nullptr;
    // Device accounting: a default passcode of 1 to 3 characters (which the device refuses) keeps
    // the set-up dialog open and refuses a job built from the defaults; and the characters an ID
    // made of them alone counts as none for the OK buttons.
    bool defaultPasscodesChecked = false;
    const char* accountingIdBlanks = " ";
    // After a settings file was loaded (LoadAttributes).
    void (*settingsLoaded)() = nullptr;
    // The status window's supplies list (UpdateConsumableInfo), the main window's consumable
    // pictures (UpdateOffTabConsumableStatus) and the toner tooltip (SetTonerStatusTooltip).
    void (*updateConsumableInfo)() = nullptr;
    void (*updateOffTabConsumableStatus)() = nullptr;
    void (*tonerStatusTooltip)(const char* widget, int first, int end) = nullptr;
    // The trays' tooltip (SetTrayStatusTooltip).
    void (*trayStatusTooltip)(const char* widget) = nullptr;
    // The status set-up dialog's OK (BiDiSetupOk).
    void (*biDiSetupOk)() = nullptr;

    // LAN fax
    // The session's job encoding and the fax windows' form (null: the plugins' own,
    // older::kPluginFaxDialect and the first line's windows).
    const older::FaxDialect* faxDialect = nullptr;
    const FaxDialogProfile* faxDialogs = nullptr;
};

namespace older {

// The profile of the model that started; null before start-up.
const OlderModelProfile* ActiveProfile();
void SetActiveProfile(const OlderModelProfile* profile);
// The started model's profile, which its plugin hands the host at start-up so that the shared
// libraries its window loads read the model's facts (each library carries the profile code too,
// with its own active profile or none).
void PublishModelProfile(const OlderModelProfile* profile);
// The profile the host keeps for the started model; where it keeps none (a routine run without a
// started plugin), the active profile.
const OlderModelProfile* ModelProfile();
// The active profile, or the line's defaults before start-up.
const OlderModelProfile& Profile();
// Whether the InstOptFinisher option is one of the profile's finishers with a booklet maker.
bool HasBookletMaker(const OlderModelProfile& profile, int finisher);

}  // namespace older
