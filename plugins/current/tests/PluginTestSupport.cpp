/*
 * Supplies the feature model the plugin tests run on and the function that installs it. The model
 * is XML text whose defaults are the starting state the tests count on, and it names an update
 * callback defined here. LoadModel hands the text to the feature component and then sets the
 * plugin's global list pointer, so that feature calls and plugin code work on the same list.
 */
#include "PluginTestSupport.h"

#include <features/FeatureAPI.h>
#include <productplugin/PluginGlobals.h>
#include <testsupport/FeatureFixtures.h>

// The update callback the test model names; found by name over the process.
extern "C" bool PluginTestUpdateCallback()
{
    // Reports success without touching a feature, so the values a test reads back come from the
    // model, the test or the plugin code. The C linkage keeps the name unmangled, as a lookup by
    // the plain name in the XML requires.
    return true;
}

namespace kest::test {

// The xml delimiter is needed because the text itself contains a parenthesis followed by a quote,
// in the Odd paper type, which would end a plain raw string. Option order matters: tests set
// JobType by position, from Normal at 0 to LanFax at 5. The four job dialogs and the print button
// start hidden and InstOptFinisher starts insensitive, so a test can see the plugin change them.
// BiDiIPAddress has no default, which gives phase three its case without an address. The raw
// string leaves each &#10; as written, and the XML parser turns it into a line feed.
const char* const kPluginModel = R"xml(<FeatureDefinitions>
  <Feature FeatureType="MultiSelect" Name="JobType" DefaultValue="Normal" AddVRMKCallbackRoutine="JobTypeVRMKCallback">
    <Option Name="Normal"/><Option Name="Secure"/><Option Name="Delay"/><Option Name="Proof"/>
    <Option Name="Saved"/><Option Name="LanFax"/>
  </Feature>
  <Feature FeatureType="UIOnly" Name="SecureDialog" Visibility="False"/>
  <Feature FeatureType="TextEntry" Name="PassCode" Encrypted="True" MaxTextLength="12"/>
  <Feature FeatureType="TextEntry" Name="ConfirmPass" Encrypted="True" MaxTextLength="12"/>
  <Feature FeatureType="UIOnly" Name="Delay Dialog" Visibility="False"/>
  <Feature FeatureType="IntEntry" Name="DelayHr" IntMinValue="1" IntMaxValue="12" DefaultValue="12"/>
  <Feature FeatureType="IntEntry" Name="DelayMin" IntMinValue="0" IntMaxValue="59" DefaultValue="0"/>
  <Feature FeatureType="MultiSelect" Name="PrintAmpm" DefaultValue="PM"><Option Name="AM"/><Option Name="PM"/></Feature>
  <Feature FeatureType="UIOnly" Name="SavedJobType Dialog" Visibility="False"/>
  <Feature FeatureType="IntEntry" Name="SaveAndPrint" IntMinValue="0" IntMaxValue="9" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="SavedFilename" MaxTextLength="64"/>
  <Feature FeatureType="TextEntry" Name="SavedFolder" MaxTextLength="64"/>
  <Feature FeatureType="IntEntry" Name="SaveSecureJob" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="SecureSavedPassCode" Encrypted="True" MaxTextLength="12"/>
  <Feature FeatureType="TextEntry" Name="SecureSavedConfirmPass" Encrypted="True" MaxTextLength="12"/>
  <Feature FeatureType="UIOnly" Name="Lan Fax Window" Visibility="False"/>
  <Feature FeatureType="IntEntry" Name="LanFax Cover Sheet Option" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="LanFax Shared PB Name" MaxTextLength="64" DefaultValue="Shared"/>
  <Feature FeatureType="IntEntry" Name="Copies" IntMinValue="1" IntMaxValue="999" DefaultValue="1"
           PJLCommand="@PJL SET COPIES = %d&#10;" ZOLTJTAttributeName="copies" ZOLTAttributeSyntax="integer"/>
  <Feature FeatureType="MultiSelect" Name="Smoothing" DefaultValue="On" PSCommand="/Smoothing %s def&#10;">
    <Option Name="Off" PSCommand="false"/><Option Name="On" PSCommand="true"/>
  </Feature>
  <Feature FeatureType="MultiSelect" Name="AdvPaperSize" DefaultValue="A4" AddPSCallbackRoutine="ClientDefaultPSCallback">
    <Option Name="Letter" ZOLTCommand="na_letter_8.5x11in"/><Option Name="A4" ZOLTCommand="iso_a4_210x297mm"/>
  </Feature>
  <Feature FeatureType="IntEntry" Name="MediaSizeXDim" IntMinValue="1" IntMaxValue="100000" DefaultValue="21000"/>
  <Feature FeatureType="IntEntry" Name="MediaSizeYDim" IntMinValue="1" IntMaxValue="100000" DefaultValue="29700"/>
  <Feature FeatureType="MultiSelect" Name="AdvPaperType" DefaultValue="Plain">
    <Option Name="Plain" ZOLTCommand="stationery"/><Option Name="Odd" ZOLTCommand="odd (type)"/>
  </Feature>
  <Feature FeatureType="MultiSelect" Name="AdvPaperColor" DefaultValue="White">
    <Option Name="White" ZOLTCommand="white"/><Option Name="Blue" ZOLTCommand="light blue"/>
  </Feature>
  <Feature FeatureType="MultiSelect" Name="AdvPaperTray" DefaultValue="Auto">
    <Option Name="Auto" ZOLTCommand="automatic"/><Option Name="Tray1" ZOLTCommand="tray-1"/>
  </Feature>
  <Feature FeatureType="IntEntry" Name="Duplex" IntMinValue="0" IntMaxValue="9" DefaultValue="0"/>
  <Feature FeatureType="MultiSelect" Name="PrintQuality" DefaultValue="Standard">
    <Option Name="Standard" ZOLTCommand="standard"/><Option Name="High" ZOLTCommand="high-resolution"/>
  </Feature>
  <Feature FeatureType="IntEntry" Name="ColorAdjustment" IntMinValue="0" IntMaxValue="9" DefaultValue="0"/>
  <Feature FeatureType="UIOnly" Name="Configuration Tab"/>
  <Feature FeatureType="UIOnly" Name="Save Queue Settings PushButton"/>
  <Feature FeatureType="UIOnly" Name="Print PushButton" Visibility="False"/>
  <Feature FeatureType="IntEntry" Name="BiDiActivation" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="BiDiIPAddress" MaxTextLength="64"/>
  <Feature FeatureType="UIOnly" Name="BiDiStatusFrame"/>
  <Feature FeatureType="UIOnly" Name="InstOptFinisher" Sensitivity="False"/>
  <Feature FeatureType="IntEntry" Name="CoverOptions" IntMinValue="0" IntMaxValue="4" DefaultValue="0"/>
  <Feature FeatureType="IntEntry" Name="NumInserts" IntMinValue="0" IntMaxValue="99" DefaultValue="0"/>
  <Feature FeatureType="IntEntry" Name="NumExceptions" IntMinValue="0" IntMaxValue="99" DefaultValue="0"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>
)xml";

// Can be called again in the middle of a test to return the features to the defaults of the XML,
// dropping values and visibilities set since the last load.
bool LoadModel(const std::string& featureXML)
{
    // The result is kept rather than returned at once, so the global pointer is refreshed even
    // when the document is refused. Callers assert on the result before using features.
    const bool loaded = LoadFeatureXML(featureXML);
    // Phase one sets this pointer too, but some tests call JobTypeSetup or a later phase straight
    // after a load, and without this line the plugin's pointer would not follow the new list.
    pMasterFeatureList = GetMasterFeatureList();
    return loaded;
}

}  // namespace kest::test
