// The first line's start-up against the host's own objects, with a small model of its own: the
// labels it fills, the model it selects, printer status without a status session.
#include <olderplugin/FirstLine.h>

#include <gtest/gtest.h>

#include <uikit/Host.h>
#include <uikit/ZoltRead.h>
#include "OlderHostFixture.h"

#include <string>

namespace {

// The tests find these widgets by name. Both labels start empty, so the markup the tests read
// there was put in by start-up, and the combo box has one item per option of InstOptModel, in the
// same order.
const char* const kMainGui = R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window" Title="Main">
    <FixedContainer Name="MainFixed">
      <Label Name="Model Label" Text=""/><Label Name="Trademark Text Label" Text=""/>
      <FixedContainer Name="BiDiBlockFixed"/>
      <RadioButton Name="BiDiActivation"><RadioButtonItem Name="BiDiDisabled"/>
        <RadioButtonItem Name="BiDiEnabled"/></RadioButton>
      <TextEntry Name="BiDiIPAddress" Text="192.0.2.7" SetMaximum="128"/>
      <ComboBoxMain Name="InstOptModel"><ComboBoxItem Name="MdlA1"/><ComboBoxItem Name="MdlA2"/>
        <ComboBoxItem Name="MdlB1"/><ComboBoxItem Name="MdlB2"/></ComboBoxMain>
    </FixedContainer>
  </WindowFrame>
</XmlGuiDefinition>)";

// Both defaults differ from what the first test expects, MdlB1 and BiDiDisabled, so that test
// fails if start-up leaves them untouched.
const char* const kFeatures = R"(<PrintDriver Version="0.1"><DocumentProperties><QelFeatures>
 <Feature Keyword="InstOptModel" Default="MdlA1"><Select Type="Static">
   <Option Keyword="MdlA1" Value="0"/><Option Keyword="MdlA2" Value="1"/>
   <Option Keyword="MdlB1" Value="2"/><Option Keyword="MdlB2" Value="3"/></Select></Feature>
 <Feature Keyword="BiDiActivation" Default="BiDiEnabled"><Select Type="Static">
   <Option Keyword="BiDiDisabled" Value="0"/><Option Keyword="BiDiEnabled" Value="1"/></Select>
 </Feature>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)";

const char* const kStatusGui = R"(<XmlGuiDefinition Version="0.1">
  <DialogWindow Name="BiDi Status Window" Visibility="false"/></XmlGuiDefinition>)";
const char* const kStatusHelp = R"(<HelpContainer Name="BiDiStatus Content Fixed"/>)";

// The position of a name in modelList picks the option of modelFeature: the third name, with Pro
// and K2B, gives the third option, MdlB1. The documents are handed over as addresses of the
// pointers above, which therefore have to outlive start-up.
constexpr OlderModelProfile kModel = {
    .familyName = "Corvane Opalis Pro",
    .modelList =
        ",Corvane Opalis Pro K2A,Corvane Opalis K2A,Corvane Opalis Pro K2B,"
        "Corvane Opalis K2B,",
    .modelFeature = "InstOptModel",
    .removedOptions = ",PageLayout,",
    .envelopeOptions = ",AdvEnvelope,",
    .firstModelWithoutEnvelopes = 2,
    .mainGui = &kMainGui,
    .printDriver = &kFeatures,
    .statusGui = &kStatusGui,
    .statusHelp = &kStatusHelp,
    .helpPages = nullptr,
    .helpPageCount = 0,
    .deviceMimic = "icon/kv_OpalisProK2/InstOpt4Tray-HCSSBK.png",
    .privateArc = "1.3.6.1.4.1.64999",
    .mediaNames = nullptr,
};

class FirstLineStartup : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        // No documents are passed here; the tests supply theirs through kModel when they call
        // InitializeFirstLine.
        install(nullptr, nullptr);
        info.setDriverMode(2);
    }
    void TearDown() override
    {
        // What start-up keeps for the life of the process dies here with the test's host.
        delete[] static_cast<char*>(director.fetchResource("PrinterIPAddress"));
        delete pQel;
        // Cleared so that the next test in the same process does not find the deleted object
        // through the global.
        pQel = nullptr;
        OlderHostFixture::TearDown();
    }
    std::string model() { return option("InstOptModel"); }
};

TEST_F(FirstLineStartup, TheLabelsShowTheModelAndTheNoticeEvenWhenEmpty)
{
    info.setModelName("Corvane Opalis Pro K2B");
    EXPECT_TRUE(older::InitializeFirstLine(&info, kModel));
    EXPECT_EQ(model(), "MdlB1");
    EXPECT_EQ(text("Model Label"), "<span weight='bold' size=\"20480\">Opalis Pro K2B</span>");
    EXPECT_EQ(text("Trademark Text Label"), "<span size=\"10240\"></span>");
    // No status session from the host: printer status is off and its block hidden.
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_EQ(director.widget("BiDiDisabled")->value, 1);
    EXPECT_FALSE(director.widget("BiDiBlockFixed")->visible);
    // The address entry's text is kept as a C string even though printer status is off; TearDown
    // frees it with delete[].
    EXPECT_STREQ(static_cast<const char*>(director.fetchResource("PrinterIPAddress")), "192.0.2.7");
}

// The name given is the tail of the third list entry but not a whole entry, so a plain substring
// search would select MdlB1. Start-up still succeeds, the feature stays at its default, and the
// label has no leading word to drop.
TEST_F(FirstLineStartup, ANameOutsideTheModelListKeepsTheDefaultAndShowsWhole)
{
    info.setModelName("Opalis Pro K2B");
    EXPECT_TRUE(older::InitializeFirstLine(&info, kModel));
    EXPECT_EQ(model(), "MdlA1");
    EXPECT_EQ(text("Model Label"), "<span weight='bold' size=\"20480\">Opalis Pro K2B</span>");
}

}  // namespace
