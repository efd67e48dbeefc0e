// Printer status of the older lines: the set-up over the host's "BiDiSession", the status window
// and the main window's status block, the printer's tray media in the paper menu.
#pragma once

#include <uikit/GTKObject.h>
#include <uikit/Host.h>

#include <cstddef>
#include <string>
#include <utility>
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

// The printer address the director keeps as "PrinterIPAddress", and the longest address its
// entry takes.
inline constexpr std::size_t kPrinterAddressSize = 512;
inline constexpr std::size_t kAddressEntrySize = 128;

// The printer-status half of the start-up.
void M50InitializeWithBiDiAndFax();
// Printer status: set-up over the host's "BiDiSession" (force repeats a done set-up; true when
// status is on), switch-off. Each line defines its own; the pieces below are what they share.
bool InitializeBiDi(bool force);
void DisableBiDi();
// The set-up dialog's OK as the lines have it (BiDiSetupOk of a model without its own; a model's
// own may end with it).
void LineBiDiSetupOk();
// Whether a set-up reached the printer (cleared by a forced set-up).
extern bool biDiSetUp;
// Opens the session to the address (version 3 first, then 2) and reads every section once; false,
// logged, when the printer does not answer or refuses.
bool OpenStatusSession(const char* address);
// The host's target address into the set-up dialog's entry and BiDiActivation on; without an
// address BiDiActivation off and false.
bool ShowStatusAddress();
// The start-up's printer address: the "BiDiIPAddress" entry read into a buffer the director keeps
// as "PrinterIPAddress" and made the target address; nothing when the entry cannot be read.
void RegisterPrinterAddress();
// The "BiDiIPAddress" entry, read within `size` bytes, made the host's target address alone;
// false, logged, when the entry cannot be read.
bool TakeTargetAddressEntry(std::size_t size = kPrinterAddressSize);
// Clears the set-up flags of printer status and of the status window as at process start (for a
// host that starts over, as the tests do).
void ForgetBiDiSetUp();
// A private object of the printer: the started model's private arc followed by `arcs`.
std::string PrivateOID(const char* arcs);
// The printer's room for stored jobs into savedJobDiskRoom; 99 when it cannot be read.
void ReadSavedJobDiskRoom();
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
// The level pictures in seven states: Empty, 1-24, 25-49, 50-74, 75-99 and Full for the bands 0
// to 5, Unknown for any other.
void SetOffTabLevelPicture(const std::string& widget, int band);
// The main tab's consumable pictures by fifths of each consumable's full scale; a level that
// cannot be read (or that the printer gives as -3) shows Empty, and the walk goes on.
void LevelBandOffTabConsumableStatus();
void SetDeviceStatusTooltip();
void SetTonerStatusTooltip(const char* widget, int first, int end);
void SetTrayStatusTooltip(const char* widget);
void SetBiDiStatusDeviceMimic(const char* picture);
// A text the printer reports (false when it cannot be read), cut to the length the displays show.
bool ReadText(const char* section, int row, std::string& text);
// A row of a list view: each column's type ("String", "Picture") and text.
void AddRow(GTKObject& list, const std::vector<std::pair<const char*, std::string>>& columns);

}  // namespace older

extern "C" {
extern BaseBiDiSession* pBiDi;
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
// The status set-up dialog.
void InvokeBiDiSetupDialog();
void BiDiSetupOk();
void BiDiSetupCancel();
}
