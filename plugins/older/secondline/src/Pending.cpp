// The callbacks and lists the export table names whose routines have not landed yet. A callback
// here does nothing and a list is empty; each goes when the routine that replaces it lands.
#include <olderplugin/SecondLine.h>

namespace older::secondline {

bool NoUIJBAStringAssembly()
{
    return true;
}
bool UpdateAdvPaperSummary(bool)
{
    return false;
}
void PresetMediaSelectionOpts() {}

}  // namespace older::secondline

extern "C" {

void AccountingCancel() {}
void AccountingOk() {}
void BMStaplingCB() {}
void BackCoverTypeCB() {}
void BookletDialogCancel() {}
void BookletDialogOK() {}
void CancelCustomCB() {}
void CancelDelayCB() {}
void CheckAccountingSystem() {}
void CheckJBAOKButton() {}
void CheckSTMPassCode() {}
void CloseAboutDialog() {}
void ColorOptionsCancel() {}
void ColorOptionsOk() {}
void ConvertInchtoMillimeter() {}
void ConvertMarginUnits() {}
void ConvertMillimetertoInch() {}
void DialogOkDelayCB() {}
void EnableAcctSetupOK() {}
void FinishingMimicCB() {}
void FrontCoverTypeCB() {}
void InstOptCancel() {}
void InstOptFinisherCB() {}
void InstOptOk() {}
void InvokeAboutDialog() {}
void InvokeAccountingDialog() {}
void InvokeBookletCreationDialog() {}
void InvokeBookletOptionsDialog() {}
void InvokeColorOptionsDialog() {}
void InvokeInstOptDialog() {}
void InvokeLoadSettingsDialog() {}
void InvokeSaveSettingsDialog() {}
void InvokeSeparatorsDialog() {}
void InvokeTextOptionsDialog() {}
void InvokeWriteZOLT() {}
void JBAValidateAcctCodes() {}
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
bool ProcessZOLTSpecialPages()
{
    return false;
}
void PromptTypeCallback() {}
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
void SwapJBADefInfoBoxes() {}
void SwapJBAPromptInfoBoxes() {}
void TextOptionsCancel() {}
void TextOptionsOk() {}
void UpdateAdvPaperSizeSummary() {}
void UpdateAdvPaperSummaryViaComboBox() {}
void UpdateAdvPaperTypeSummary() {}
void UpdateColorOptionsSummary() {}
void UpdateTextOptionsSummary() {}
bool UpdateZOLTSpecialPages()
{
    return false;
}
bool ValidateSecurePrintPasscode(const char*, const char*)
{
    return false;
}
}
