// The lists of the text, options and installable options tabs' Defaults
// (shared/dialogs/ListDefaults.h), which the Ravel R4 and the models written against it have.
extern "C" {
const char* TextTabFeatureList =
    ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,FontName,FontSize,";
const char* OptionsTabFeatureList = ",TonerSaver,PrintQuality,";
const char* InstallableTabFeatureList =
    ",InstOptLanFax,InstOptSavedJob,InstOptLowerTrays,InstOptFinisher,AcctPrompt,SaveAcctCodes,"
    "ConcealUserID,ConcealAccount,DefAcctID,DefUserID,JBAEnabled,";
}
