// libKSTarn's export list as its descriptor names it, for the tests that load the library.
#pragma once

// The adjacent literals join into one string, which the library test compares whole with
// libKSTarn's own _CorvaneSOExportList, so order, spelling and commas all count. The string starts
// and ends with a comma, so each name stands between two commas. A search for ",SelectNupRadio1,"
// then finds that name and not SelectNupRadio16, and ",UpdateAdvPaperSummary," does not stop at
// UpdateAdvPaperSummaryViaDropList. A new name goes in with its trailing comma, or it fuses with
// its neighbour. The list is not all the library can be asked for: the test also looks up
// base64_encode and SaveAttributes, which are not named in it.
inline constexpr const char* kListB =
    ",KSTInitialize,JustInTimeBidi,UpdateAdvPaperSummary,UpdateAdvPaperSummaryViaDropList,"
    "UpdateAdvPaperSummaryViaComboBox,UpdateTransparencySeparatorPaperSummary,"
    "UpdateAdvPaperSizeSummary,SaveQueueSettings,SecureDialogOk,SecureDialogCancel,HelpSecureCB,"
    "DialogOkDelayCB,CancelDelayCB,HelpDelayCB,SavedJobDialogOk,SavedJobDialogCancel,"
    "SelectNupRadio1,SelectNupRadio2,SelectNupRadio4,SelectNupRadio6,SelectNupRadio9,"
    "SelectNupRadio16,BookletDialogOK,BookletDialogCancel,SelectBookletLayout,NUpSettingChanged,"
    "SelectPagesPerSheet,SelectedFaxJobtype,InitializeFaxComponent,M40LanFaxDialogOk,"
    "KSTInvokeFaxDialog,M40FaxDialogCancel,M40ShowFaxRecipientDialog,M40EditFaxRecipient,"
    "M40CancelFaxRecipientDialog,M40ShowFaxCoverSheetSetupDialog,M40ShowAddRcptFromPBDialog,"
    "M40AddRcptFromPBDialogOk,M40AddRcptFromPBDialogCancel,M40FaxCoverSheetSetupDialogOk,"
    "M40FaxCoverSheetSetupDialogCancel,M40FaxSenderSetupInvoke,M40AddFaxRecipientTest,"
    "M40AddFaxRecipient,M40AddFaxRecipientFromPBTest,M40AddFaxRecipientFromPB,"
    "M40HideFaxRecipientErrorDialog,M40SelectFaxRecipient,M40SelectTmpFaxRecipient,"
    "M40RemoveFaxRecipientTest,M40RemoveTmpFaxRecipient,M40RemoveTmpFaxRecipientTest,"
    "M40LanFaxPreferencesCB,M40FaxSenderSetupOk,M40FaxSenderSetupCancel,SetCurrentPBType,"
    "SynchronizeLDAPConnection,PBSearch,LDAPMoreInfoCB,LDAPInfoClose,M40SaveGroup,"
    "M40SaveGroupOk,M40SaveGroupCancel,M40SaveEntry,InvokePersonalSelectFileDialog,"
    "PersonalSelectFileDialogCancel,PersonalSelectFileDialogOk,LanFaxOptionsTabDefaults,"
    "LanFaxPrefsTabDefaults,OpenPersonalPB,InvokeSharedSelectFileDialog,"
    "SharedSelectFileDialogCancel,SharedSelectFileDialogOk,OpenSharedPB,"
    "M40ViewPBRcptProperties,M40FaxRcptPropsOk,M40FaxRcptPropsCancel,M40AddFaxRecLDAP,"
    "InitializeBiDiStatus,InvokeBiDiStatus,CloseBiDiStatusWindow,RefreshBiDiInfo,"
    "JobListRowSelection,JobListDelete,";
