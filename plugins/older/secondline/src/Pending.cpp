// The callbacks and lists the export table names whose routines have not landed yet. A callback
// here does nothing and a list is empty; each goes when the routine that replaces it lands.
extern "C" {
const char* AccountingDialogFeatureList = ",";
const char* AdvPaperFeatureList = ",";
const char* AdvancedTabFeatureList = ",";
const char* BiDiSetupDialogFeatureList = ",";
const char* BookletDialogFeatureList = ",";
const char* ColorOptionsDialogFeatureList = ",";
const char* CoverFeatureList = ",";
const char* CustomPaperSizeFeatureList = ",";
const char* DelayPrintDialogFeatureList = ",";
const char* InstOptDialogFeatureList = ",";
const char* LayoutTabFeatureList = ",";
const char* MainTabFeatureList = ",";
const char* QelPaperFeatureList = ",";
const char* STMDialogFeatureList = ",";
const char* SecurePrintDialogFeatureList = ",";
const char* SeparatorFeatureList = ",";
const char* TextOptionsDialogFeatureList = ",";

void AccountingCancel() {}
void AccountingOk() {}
void BackCoverTypeCB() {}
void CheckAccountingSystem() {}
void CheckJBAOKButton() {}
void EnableAcctSetupOK() {}
void FrontCoverTypeCB() {}
void InvokeAccountingDialog() {}
void InvokeLoadSettingsDialog() {}
void InvokeSaveSettingsDialog() {}
void InvokeWriteZOLT() {}
void JBAValidateAcctCodes() {}
void LoadSettingsDialogOk() {}
void PrintButtonInvocation() {}
bool ProcessZOLTSpecialPages()
{
    return false;
}
void PromptTypeCallback() {}
void SaveSettingsDialogOk() {}
void SetPageDimensions() {}
void SwapJBADefInfoBoxes() {}
void SwapJBAPromptInfoBoxes() {}
bool UpdateZOLTSpecialPages()
{
    return false;
}
}
