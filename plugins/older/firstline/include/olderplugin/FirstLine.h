// The older first line's start-up and the callbacks every model of the line exports.
#pragma once

#include <olderplugin/OlderModelProfile.h>
#include <uikit/Host.h>

#include <string>
#include <vector>

class BaseBiDiSession;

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

// Steps whose work belongs to other parts of the line; each does nothing until its part lands.
void NoUIJBAStringAssembly();
void UpdateAdvPaperSummary(bool fromSizeList);
void InstOptFinisherCB();
void PresetMediaSelectionOpts();
void UpdateTextOptionsSummary();
// The printer status block below the tabs, filled from the status session at start-up.
void ShowStatusBlock(const OlderModelProfile& profile);
void SetupBiDiConsumableInfoList();
int SetBestFitBiDiMediaSelection();  // the media menu's item that fits the job best
void M5RefreshBiDiInfo();
void UpdateOffTabDeviceStatus(const char* widget);
void UpdateOffTabConsumableStatus();
void SetDeviceStatusTooltip();
void SetTonerStatusTooltip(const char* widget, int first, int second);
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

bool M5InitializeBiDiStatus();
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
}
