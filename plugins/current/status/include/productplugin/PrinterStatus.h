// Printer status: the refresh over the device status session, its display in the status
// features, the device's job lists, the media in its trays and the status dialogs.
#pragma once

#include <string>

class BiDiDataBuffer;
class BiDiStatusSession;
class CoreFeatureGroup;
class CoreOption;
class UnicodeString;

// One medium the device reports, matched to the paper features' options.
struct BiDiMediaEntry {
    std::string sizeName;   // the device's "media-size-name"
    std::string sizeText;   // "DisplayText" of the matched "AdvPaperSize" option
    int sizeIndex = -1;     // that option's index
    std::string colorName;  // the device's "media-color"
    std::string colorText;  // of the matched "AdvPaperColor" option
    int colorIndex = -1;
    std::string typeName;  // the device's "media-type"
    std::string typeText;  // of the matched "AdvPaperType" option
    int typeIndex = -1;
};

// Made by the first refresh that has an address (the job-list buffers by their first query);
// they live until the process ends.
extern BiDiStatusSession* pBiDiSession;
extern BiDiDataBuffer* pBiDiStatusBuffer;
extern BiDiDataBuffer* pBiDiActiveJobBuffer;
extern BiDiDataBuffer* pBiDiCompletedJobBuffer;
// Set while BiDiMediaMenuSelectionCB runs, so the paper features it sets cannot re-enter it.
extern bool BiDiMediaSelectionBusy;

extern "C" {
// Queries the device at "BiDiIPAddress" and spreads its status over the features; switches
// status off when there is no usable address or the device does not answer. 1 when the status
// was read, 0 when status was switched off.
int RefreshBiDiData();
// GUI callbacks.
void BiDiMediaMenuSelectionCB();
void InvokeBiDiSetupDialog();
void BiDiSetupDialogOK();
void BiDiSetupDialogCancel();
void InvokeBiDiStatusDialog();
}

// Switches status off: hides what a refresh shows and hands the installable options back to
// the user.
void DisableBiDi();
void ApplyInstallableOptions(BiDiDataBuffer* buffer);

// The display of a status answer.
void UpdateGeneralPrinterStatus(BiDiDataBuffer* buffer);
void SetLevelStatusImage(const char* feature, const char* group, int entry, const char* attribute);
void AppendColorantStatusLine(int entry, UnicodeString& text);
void AppendTrayStatusLine(int entry, UnicodeString& text);
void PopulateBiDiAlerts();
void PopulateConsumables();

// The device's job lists.
void PopulateActiveJobs(const std::string& address);
void PopulateCompletedJobs(const std::string& address);
void TranslateJobState(const char* state, UnicodeString& text);

// The media in the device's trays and the menu that offers them.
void ParseBiDiPaperStrings();
void SetBiDiPaperTypes();

namespace kest {

// The level picture of a level text: 0 for none, 6 full, 5 to 2 by quarters, 1 for empty or
// anything out of range.
int LevelPicture(const char* level);
// A device number as atoi reads it, but bounded: leading blanks and a sign, then digits up to
// the first other byte; 0 when there are none, and values past int's range held at its ends.
int DeviceNumber(const char* text);
// True for an address that may go into a status url: a host name or IPv4 address, or an IPv6
// address in brackets, with an optional ":port".
bool IsUsableDeviceAddress(const std::string& address);
// The "AdvPaper..." option whose "ZOLTCommand" is exactly the device's text; null for an empty
// text or a missing feature. index (when given) gets the option's index.
CoreOption* MatchDeviceOption(const char* feature, const std::string& deviceText,
                              int* index = nullptr);
// The status record group of that name with its records removed, for a refill; null when the
// model has none, logged as "<function>() - Couldn't attach to <name> feature".
CoreFeatureGroup* EmptiedStatusGroup(const char* function, const char* name);
// The option's "DisplayText"; false when it cannot be read.
bool OptionDisplayText(CoreOption* option, std::string& text);
// The status window's title from the translation of "Status - %s": its first "%s" replaced by
// the product text, cut to 255 bytes.
std::string StatusWindowTitle(const std::string& translated, const std::string& product);

}  // namespace kest
