// The callbacks and lists the export table names whose routines have not landed yet. A callback
// here does nothing and a list is empty; each goes when the routine that replaces it lands.
#include <olderplugin/SecondLine.h>

namespace older::secondline {

bool UpdateAdvPaperSummary(bool)
{
    return false;
}
void PresetMediaSelectionOpts() {}

}  // namespace older::secondline

void SaveSTMOptionsDialogSelection() {}

extern "C" {

void BMStaplingCB() {}
void BookletDialogCancel() {}
void BookletDialogOK() {}
void CancelCustomCB() {}
void CancelDelayCB() {}
void CheckSTMPassCode() {}
void CloseAboutDialog() {}
void ColorOptionsCancel() {}
void ColorOptionsOk() {}
void ConvertInchtoMillimeter() {}
void ConvertMarginUnits() {}
void ConvertMillimetertoInch() {}
void DialogOkDelayCB() {}
void FinishingMimicCB() {}
void InstOptCancel() {}
void InstOptFinisherCB() {}
void InstOptOk() {}
void InvokeAboutDialog() {}
void InvokeBookletCreationDialog() {}
void InvokeBookletOptionsDialog() {}
void InvokeColorOptionsDialog() {}
void InvokeInstOptDialog() {}
void InvokeLoadSettingsDialog() {}
void InvokeSaveSettingsDialog() {}
void InvokeSeparatorsDialog() {}
void InvokeTextOptionsDialog() {}
void InvokeWriteZOLT() {}
void JobTypeSetCallback() {}
void LoadSettingsDialogOk() {}
void M5AdvPaperDialogCancel() {}
void M5AdvPaperDialogOk() {}
void M5InvokeAdvPaperDialog() {}
void MediaSelectionColorCB() {}
void MediaSelectionSizeCB() {}
void MediaSelectionTrayCB() {}
void MediaSelectionTypeCB() {}
void OffTabHelpCallback() {}
void OkCustomCB() {}
bool ReadPaperSelectionDialog()
{
    return false;
}
void SaveAdvPaperDialogOption() {}
bool SaveAdvPaperSelInfo()
{
    return false;
}
void SaveSettingsDialogOk() {}
void SaveToMailboxCharTest() {}
void SaveToMailboxDialogCancel() {}
void SaveToMailboxDialogOk() {}
void SecureDialogCancel() {}
void SecureDialogOk() {}
void SeparatorDialogCancel() {}
void SeparatorDialogOk() {}
void SetDefaultValueToAll() {}
void TextOptionsCancel() {}
void TextOptionsOk() {}
void UpdateAdvPaperSizeSummary() {}
void UpdateAdvPaperSummaryViaComboBox() {}
void UpdateAdvPaperTypeSummary() {}
void UpdateColorOptionsSummary() {}
void UpdateTextOptionsSummary() {}
bool ValidateSecurePrintPasscode(const char*, const char*)
{
    return false;
}
}
