// Shared by the tests of the Print button and the dialog callbacks: a model with the features
// they read and write, and the popups the callbacks asked the main program to show.
#pragma once

#include <features/FeatureAPI.h>
#include <productplugin/PluginGlobals.h>

#include <string>
#include <vector>

namespace kest::test {

// One record for each request to show a popup, kept so that a test can check the wording
// afterwards.
struct ShownPopup {
    std::string kind;
    std::string message;
    std::string title;                       // empty for none
    // Kept so that a test can call it with an answer, as the main program would after the user has
    // pressed a button. Null if the popup asks for none.
    void (*callback)(void*, int) = nullptr;  // the answer callback
};

// What RequestPopupDialog (defined by the dialog tests, found by name) was asked to show.
inline std::vector<ShownPopup> shownPopups;

// The defaults are part of what the tests rely on. Dialogs start hidden, so a dialog found visible
// was opened by a callback; accounting starts off; and "AcctType" starts at 1, which the Cancel
// test expects back. The ranges matter as well: "AcctPrompt" runs to 9, which leaves room for the
// prompt types 0 to 4 that the tests set. A feature that a callback newly reads has to be added
// here, or its lookup fails in the tests.
inline const char* const kDialogModel = R"xml(<FeatureDefinitions>
  <Feature FeatureType="MultiSelect" Name="JobType" DefaultValue="Normal">
    <Option Name="Normal"/><Option Name="Secure"/><Option Name="Delay"/><Option Name="Proof"/>
    <Option Name="Saved"/><Option Name="LanFax"/>
  </Feature>
  <Feature FeatureType="IntEntry" Name="JBAEnabled" IntMinValue="0" IntMaxValue="2" DefaultValue="0"/>
  <Feature FeatureType="IntEntry" Name="AcctPrompt" IntMinValue="0" IntMaxValue="9" DefaultValue="0"/>
  <Feature FeatureType="IntEntry" Name="ColorMode" IntMinValue="0" IntMaxValue="3" DefaultValue="0"/>
  <Feature FeatureType="IntEntry" Name="AcctType" IntMinValue="0" IntMaxValue="2" DefaultValue="1"/>
  <Feature FeatureType="IntEntry" Name="CSAFDIPrompt" IntMinValue="0" IntMaxValue="1" DefaultValue="1"/>
  <Feature FeatureType="TextEntry" Name="JBAUserID" MaxTextLength="32"/>
  <Feature FeatureType="TextEntry" Name="JBAAccountID" MaxTextLength="32"/>
  <Feature FeatureType="TextEntry" Name="CorvaneJBADialog" Visibility="False"/>
  <Feature FeatureType="UIOnly" Name="CorvaneJBAReckonerFixed" Visibility="False"/>
  <Feature FeatureType="UIOnly" Name="CorvaneJBANetFixed" Visibility="False"/>
  <Feature FeatureType="UIOnly" Name="JBA OK PushButton"/>
  <Feature FeatureType="IntEntry" Name="ConcealUserID" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="IntEntry" Name="ConcealAccount" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="IntEntry" Name="CSAFDI" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="IntEntry" Name="AcctColorModeSwitch" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="UIOnly" Name="AccountingSetupDialog" Visibility="False"/>
  <Feature FeatureType="UIOnly" Name="AcctColorWarningDialog" Visibility="False"/>
  <Feature FeatureType="UIOnly" Name="Accounting OK PushButton"/>
  <Feature FeatureType="UIOnly" Name="SecureDialog" Visibility="False"/>
  <Feature FeatureType="TextEntry" Name="PassCode" Encrypted="True" MaxTextLength="12"/>
  <Feature FeatureType="TextEntry" Name="ConfirmPass" Encrypted="True" MaxTextLength="12"/>
  <Feature FeatureType="IntEntry" Name="PromptForPassCode" IntMinValue="0" IntMaxValue="1" DefaultValue="1"/>
  <Feature FeatureType="UIOnly" Name="Delay Dialog" Visibility="False"/>
  <Feature FeatureType="IntEntry" Name="DelayHr" IntMinValue="1" IntMaxValue="12" DefaultValue="12"/>
  <Feature FeatureType="IntEntry" Name="DelayMin" IntMinValue="0" IntMaxValue="59" DefaultValue="0"/>
  <Feature FeatureType="IntEntry" Name="PrintAmpm" IntMinValue="0" IntMaxValue="1" DefaultValue="1"/>
  <Feature FeatureType="UIOnly" Name="SavedJobType Dialog" Visibility="False"/>
  <Feature FeatureType="UIOnly" Name="Saved Ok PushButton"/>
  <Feature FeatureType="IntEntry" Name="SaveAndPrint" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="SavedFilename" MaxTextLength="64"/>
  <Feature FeatureType="TextEntry" Name="SavedFolder" MaxTextLength="64"/>
  <Feature FeatureType="IntEntry" Name="SaveSecureJob" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="SecureSavedPassCode" Encrypted="True" MaxTextLength="12"/>
  <Feature FeatureType="TextEntry" Name="SecureSavedConfirmPass" Encrypted="True" MaxTextLength="12"/>
  <Feature FeatureType="IntEntry" Name="PromptForSavedPassCode" IntMinValue="0" IntMaxValue="1" DefaultValue="1"/>
  <Feature FeatureType="UIOnly" Name="Lan Fax Window" Visibility="False"/>
  <Feature FeatureType="IntEntry" Name="LanFax Cover Sheet Option" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="LanFax Cover Sheet Notes" MaxTextLength="256"/>
  <Feature FeatureType="IntEntry" Name="LanFax Dialing Prefix" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="LanFax Dialing Prefix Info" MaxTextLength="16"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>
)xml";

// The accounting state as the plugin has it at load.
inline void ResetAccountingState()
{
    // These three are plugin globals and not features, so the accounting fixture resets them in
    // addition to loading the model. A test that wants another starting value assigns it after
    // this call.
    AccountingSystem = 0;
    AccountingCodesReady = false;
    AccountingSetupShown = false;
}

// Starts from -1, which lies below the minimum of every number feature in kDialogModel. A lookup
// that fails without writing the value therefore cannot be mistaken for a real 0. The result of
// the getter itself is not reported.
inline int IntOf(const std::string& feature)
{
    int value = -1;
    GetFeatureIntValue(feature, "CurrentIntValue", value);
    return value;
}

// Starts from an empty text, so a failed lookup that writes nothing looks the same as a field that
// is empty. To prove that a callback cleared a field, set it to something first, as the prompt
// test does with "ann" and "7".
inline std::string TextOf(const std::string& feature)
{
    std::string value;
    GetFeatureTextValue(feature, "CurrentTextValue", value);
    return value;
}

// A dialog counts as shown when its "Visibility" is true, the attribute with which the model hides
// dialogs at the start. A name the model does not have reads as hidden if the getter leaves the
// value alone, so the spelling must match the model exactly, blanks included, as in "Delay
// Dialog".
inline bool Shown(const std::string& feature)
{
    bool value = false;
    GetFeatureBoolValue(feature, "Visibility", value);
    return value;
}

// Reads "Sensitivity", which tells whether a button can be pressed and is independent of whether
// its dialog is shown. The model states no value for the OK buttons, so check this only after the
// callback that decides it has run.
inline bool Enabled(const std::string& feature)
{
    bool value = false;
    GetFeatureBoolValue(feature, "Sensitivity", value);
    return value;
}

}  // namespace kest::test
