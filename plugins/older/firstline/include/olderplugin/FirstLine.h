// The older first line's start-up and the callbacks every model of the line exports.
#pragma once

#include <olderplugin/OlderModelProfile.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>

#include <string>
#include <vector>

class BaseBiDiSession;

// One medium a tray of the printer holds: the printer's texts, the labels of the options they
// stand for, and the option indices (QelPaperSize, PKeyMediaColor, AdvPaperType).
struct BiDiMediaEntry {
    std::string sizeName;
    std::string sizeLabel;
    int sizeIndex = -1;
    std::string colorName;
    std::string colorLabel;
    int colorIndex = -1;
    std::string typeName;
    std::string typeLabel;
    int typeIndex = -1;
};

// One consumable of the status displays: kind (1 supply, 2 paper tray), the path of its pictures
// and the name of its status pictures without their state, the sections of its name and level,
// its index in both, and its maximum level.
struct BiDiConsumableInfo {
    int kind = 0;
    std::string picturePrefix;
    std::string widgetPrefix;
    std::string descriptionSection;
    std::string levelSection;
    int index = 0;
    int maximumLevel = 0;
};

namespace older {

// The whole start-up of a first-line model: builds the windows and features from the profile's
// documents, selects the model, sets up constraints, help and printer status, applies the
// command line, then prints without a window (false) or prepares the main window (true).
bool InitializeFirstLine(GlobalDriverInfo* info, const OlderModelProfile& profile);

// The printer address the director keeps as "PrinterIPAddress", and the longest address its
// entry takes.
inline constexpr std::size_t kPrinterAddressSize = 512;
inline constexpr std::size_t kAddressEntrySize = 128;

// The profile of the model that started; null before start-up.
const OlderModelProfile* ActiveProfile();

// The printer-status half of the start-up.
void M50InitializeWithBiDiAndFax();
// Registers the help pages of the profile.
void PSRegisterHelpData();
// Printer status: set-up over the host's "BiDiSession" (force repeats a done set-up), switch-off.
void InitializeBiDi(bool force);
void DisableBiDi();
// Clears the set-up flags of printer status and of the status window as at process start (for a
// host that starts over, as the tests do).
void ForgetBiDiSetUp();
// A private object of the printer: the profile's private arc followed by `arcs`.
std::string PrivateOID(const char* arcs);
// The printer's room for stored jobs into savedJobDiskRoom; 99 when it cannot be read.
void ReadSavedJobDiskRoom();

// Without a window: the accounting text from the default codes when accounting takes them;
// false, logged, when a default code cannot go into the ticket (the job must not print).
bool NoUIJBAStringAssembly();
// Paper: the summary of the advanced paper features on every paper summary label (nothing before
// start-up enables "AdvPaperSize"); the menus and advanced features brought in line with the
// store. True while the printer media callback applies a tray's medium to the menu groups.
bool UpdateAdvPaperSummary(bool sizeListChanged);
std::string PaperSummary(bool sizeListChanged);
void PresetMediaSelectionOpts();
// The summary texts of the dialogs are read and built within this many bytes.
inline constexpr std::size_t kSummaryBufferSize = 512;
// Finishing and layout: the step of the finishing picture's click cycle (0 to 5) and the N-up
// button last chosen (1 to 6, insensitive).
extern int finishingPictureStep;
extern int currentNupButton;
// The "BookletFinishing Summary" of staple, punch, fold and booklet finishing indexes.
std::string FinishingSummary(int staple, int punch, int fold, int booklet);
void UpdateFinishingSummary(int staple, int punch, int fold, int booklet);
void PresetBMStaplingOpts();
void UpdateNUPSelection(int position, bool select);

// Settings files and text options: the two file selection dialogs (null until first opened),
// the unit the margins are expressed in as far as the conversion knows, the summary's text.
extern GTKObject* pLoadSettingsDialog;
extern GTKObject* pSaveSettingsDialog;
// A file selection dialog of the host, made at its first opening (kept in `object`) over the
// parent window, with its title translated, its OK and Cancel (also the close box) bound, and
// its first "Value"; each opening shows it.
struct FileDialog {
    GTKObject*& object;
    const char* name;
    const char* titleKey;
    GTKObject::Callback ok;
    GTKObject::Callback cancel;
    const char* parent;        // the window it belongs to
    std::string initialValue;  // none when empty
};
void OpenFileDialog(const FileDialog& dialog);
// The file the dialog holds; false when it cannot be read whole (none chosen, or too long).
bool ChosenFile(const char* dialog, std::string& file);
extern bool marginUnitsSeen;
extern int previousMarginUnits;
std::string TextOptionsSummary();

// The printer status block below the tabs, filled from the status session at start-up.
void ShowStatusBlock(const OlderModelProfile& profile);
// The status displays after a set-up that reached the printer, with the device picture.
void FillStatusDisplays(const char* deviceMimic);
// The 1-based entry of the printer media list that equals the paper menu's size, type and
// colour; 0 for none.
int SetBestFitBiDiMediaSelection();
// The distinct media of the printer's trays into pBiDiMediaList (texts translated name for name
// through the model's media name tables), and their entries in the paper menu.
void ParseBiDiPaperStrings();
void SetBiDiPaperTypes();
// The status displays (the status window's lists, the status block's pictures and tooltips).
void SetupBiDiConsumableInfoList();
void AddBiDiConsumableInfoBlock(BiDiConsumableInfo* entry);
// The consumable list's set-up flag cleared, as at process start (for a host that starts over).
void ForgetStatusWindowState();
bool UpdateConsoleAlertMessage(const char* list, int maximum);
void UpdateConsumableInfo();
void UpdateOffTabDeviceStatus(const char* widget);
void UpdateOffTabConsumableStatus();
void SetOffTabMimic(const char* prefix, int state);
void SetDeviceStatusTooltip();
void SetTonerStatusTooltip(const char* widget, int first, int end);
void SetTrayStatusTooltip(const char* widget);
void SetBiDiStatusDeviceMimic(const char* picture);

// The print road: the whole job of the job type (0 Normal .. 5 Fax); without a window it ends the
// process (status 0 when the job was handed over, 1 when nothing was printed), with one it quits
// the host's main loop.
void MainPrint(int jobType);
// Everything MainPrint does before it ends: true when the job was handed over.
bool RunPrintRoad(int jobType);
// Passes the text attributes (font, size, orientation, margins in points) to the writer.
void SetFontInformation(PostscriptPDLWriter* writer);
// The spool folder of the transmit queue + "dfA" + job id + host name; false when the transmit
// queue's name may not go into a path.
bool AssembleSpoolFilename(std::string& spoolFile);
// Conversions and booklet imposition (false: not done, the job goes on without).
bool PerformPDLFileManipulation(std::string& printFile, int width, int height);
bool ConvertManPageToPostscript(std::string& printFile, int width, int height);
bool TransformImageFileToPostscript(std::string& printFile, int type);
bool M5BookletManipulation(std::string& spoolFile);

// The ticket comment groups written into the job's header; false when nothing was written (the
// job type group also when it refuses the job's passcode).
bool SerializeJobTypePDLCode(PostscriptPDLWriter* writer, int jobType);
bool SerializeTransparencyPDLCode(PostscriptPDLWriter* writer);
bool SerializePrintQualityPDLCode(PostscriptPDLWriter* writer);
bool SerializeBannerPDLCode(PostscriptPDLWriter* writer);

// Submission: the job file (spool file + "." + process id) with the transmit header goes to the
// kdw transmit program (queue type 1) or the spooler. False, logged, when it was not handed over
// (the job file is kept once written).
bool SendJobToTransmitQueue(const std::string& spoolFile);
bool CallKDWToProcessW2PSJob(int subsystem, const std::string& jobFile);
bool SendJobToLPTransmitQueue(int subsystem, const std::string& jobFile);
// The subsystem's position in ",CUPS,AIX,LPRng,V5,BSD," (0 when absent).
int PrintingSubsystemNumber(const std::string& name);
// "lpr -P QUEUE FILE" for CUPS, AIX, LPRng and BSD; "lp -c -d QUEUE FILE" otherwise.
std::vector<std::string> SpoolerCommand(int subsystem, const std::string& transmitQueue,
                                        const std::string& jobFile);

}  // namespace older

extern "C" {
// The Print button: the job type check, then the print road.
void PrintButtonInvocation();
// The page extent of the chosen paper ("Page EndX", "Page EndY"); a custom size adds the option
// "Custom" to the writer's QelPaperSize and makes it current.
void SetPageDimensions();
// The exported state of the line (shared by name with the host and the libraries).
extern QelGtkObject* pQel;
extern PostscriptPDLWriter* pPDLWriter;
extern BaseBiDiSession* pBiDi;
extern int hrOEMPropertyPage;
// How much room the device's disk has for saved jobs, as the printer reports it (99 when it was
// not read).
extern int savedJobDiskRoom;
// True while the printer media callback applies a tray's medium to the menu groups.
extern bool bidiMediaSelectionActive;
extern std::vector<BiDiMediaEntry*>* pBiDiMediaList;
// A printer medium chosen in the paper menu: the paper selection takes its size, colour and type.
void BiDiMediaMenuSelectionCB();

bool M5InitializeBiDiStatus();
bool M5InvokeBiDiStatus();
bool M5RefreshBiDiInfo();
extern std::vector<BiDiConsumableInfo*>* pBiDiConsumableList;
void SetDefaultValueToAll();
void InvokeInstOptDialog();
void InstOptOk();
void InstOptCancel();
void InvokeSeparatorsDialog();
void SeparatorDialogOk();
void SeparatorDialogCancel();
void CancelDelayCB();
void SavedJobDialogCancel();
void CancelCustomCB();
void InvokeBookletOptionsDialog();
void InvokeBookletCreationDialog();
void BookletDialogOK();
void BookletDialogCancel();
void InvokeTextOptionsDialog();
void TextOptionsOk();
void TextOptionsCancel();
void InvokeWriteZOLT();
void InvokeAboutDialog();
void InvokeBiDiSetupDialog();
void BiDiSetupOk();
void BiDiSetupCancel();
void CloseAboutDialog();

// Paper and media.
void MediaSelectionSizeCB();
void MediaSelectionTypeCB();
void MediaSelectionColorCB();
void MediaSelectionTrayCB();
void UpdateAdvPaperSizeSummary();
void UpdateAdvPaperSummaryViaComboBox();
void M5InvokeAdvPaperDialog();
void M5AdvPaperDialogOk();
void M5AdvPaperDialogCancel();
bool ReadPaperSelectionDialog();
bool SaveAdvPaperSelInfo();
void SaveAdvPaperDialogOption();
void OkCustomCB();
void CustomDefCB();
void ConvertInchtoMillimeter();
void ConvertMillimetertoInch();
// Finishing, N-up, booklet layout and the installable finisher.
void BMStaplingCB();
void FinishingMimicCB();
void SelectNupRadio1();
void SelectNupRadio2();
void SelectNupRadio4();
void SelectNupRadio6();
void SelectNupRadio9();
void SelectNupRadio16();
void SelectBookletLayout();
void InstOptFinisherCB();
// Settings files, text options and help.
void InvokeLoadSettingsDialog();
void InvokeSaveSettingsDialog();
void LoadSettingsDialogOk();
void SaveSettingsDialogOk();
void UpdateTextOptionsSummary();
void ConvertMarginUnits();
void OffTabHelpCallback();
}
bool RestoreAdvPaperDialogOption();
void LoadSettingsDialogCancel();
void SaveSettingsDialogCancel();
