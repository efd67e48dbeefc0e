// The older first line's start-up and the callbacks every model of the line exports.
#pragma once

#include <olderplugin/OlderModelProfile.h>
#include <uikit/Host.h>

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
void InitializeFaxComponent();
void NoUIJBAStringAssembly();
void MainPrint(int jobType);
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

}  // namespace older

extern "C" {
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
