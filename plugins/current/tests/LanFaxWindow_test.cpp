// The LAN fax window's cover sheet data, the cover sheet set-up window and the summary.
#include <productplugin/LanFaxWindow.h>

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <features/FeatureAPI.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/Solent5Fax.h>

#include "DialogTestSupport.h"
#include "PluginTestSupport.h"

namespace {

using namespace kest::test;

// Passing false leaves out the Show Rcpt Info feature alone, which lets a test make that one
// choice unreadable while everything else still works.
std::string coverSheetModel(bool withRecipientChoice = true)
{
    std::string xml = R"xml(<FeatureDefinitions>
  <Feature FeatureType="UIOnly" Name="Lan Fax Window" Visibility="False"/>
  <Feature FeatureType="UIOnly" Name="Cover Sheet Setup Window" Visibility="False"/>
  <Feature FeatureType="IntEntry" Name="LanFax Cover Sheet Option" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="LanFax Cover Sheet Notes" MaxTextLength="256"/>
  <Feature FeatureType="IntEntry" Name="LanFax Dialing Prefix" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="LanFax Dialing Prefix Info" MaxTextLength="16"/>
  <Feature FeatureType="IntEntry" Name="LanFax Credit Card" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="LanFax Credit Card Info" MaxTextLength="32"/>
  <Feature FeatureType="IntEntry" Name="Show Sender Info" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="IntEntry" Name="Cover Sheet Size" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="Cover Sheet Custom Text" MaxTextLength="256"/>
  <Feature FeatureType="TextEntry" Name="Sender Fax Name" MaxTextLength="64"/>
  <Feature FeatureType="TextEntry" Name="Sender Fax Number" MaxTextLength="64"/>
  <Feature FeatureType="TextEntry" Name="Sender Fax Organization" MaxTextLength="64"/>
  <Feature FeatureType="TextEntry" Name="Sender Fax Tel Number" MaxTextLength="64"/>
  <Feature FeatureType="TextEntry" Name="Sender Fax Email Addr" MaxTextLength="64"/>
  <Feature FeatureType="TextEntry" Name="Sender Info" MaxTextLength="4096"/>
  <Feature FeatureType="TextEntry" Name="CoverSheetTab Sender Info" MaxTextLength="4096"/>
)xml";
    // The maximum is 2 because there are three choices: 0 shows the recipients, 1 hides them, 2
    // shows the custom text instead.
    if (withRecipientChoice)
        xml +=
            "  <Feature FeatureType=\"IntEntry\" Name=\"Show Rcpt Info\" IntMinValue=\"0\" "
            "IntMaxValue=\"2\" DefaultValue=\"0\"/>\n";
    return xml +
           "  <BaseFeatureInfo DefaultCallbackHandler=\"PluginTestUpdateCallback\"/>\n"
           "</FeatureDefinitions>\n";
}

class LanFaxWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Saved before the assertion, because TearDown runs even when SetUp fails and would
        // otherwise put back a null pointer.
        previous = pFaxSession;
        ASSERT_TRUE(LoadModel(coverSheetModel()));
        // The plugin works on the fax object behind this global. It points into the fixture here,
        // so TearDown must put the old pointer back before the fixture is destroyed.
        pFaxSession = &session;
        // The sender goes into the controls only. The session gets it when the window opens, which
        // the summary test checks.
        const char* const sender[][2] = {{"Sender Fax Name", "Sam"},
                                         {"Sender Fax Number", "222"},
                                         {"Sender Fax Organization", "Sam Co"},
                                         {"Sender Fax Tel Number", "111"},
                                         {"Sender Fax Email Addr", "sam@example.org"}};
        for (const auto& field : sender)
            SetFeatureTextValue(field[0], "CurrentTextValue", field[1]);
        SetFeatureTextValue("LanFax Cover Sheet Notes", "CurrentTextValue", "Call me");
    }
    void TearDown() override { pFaxSession = previous; }

    Solent5Fax* previous = nullptr;
    Solent5Fax session;
    LogCapture log;
};

TEST_F(LanFaxWindowTest, SummaryWithoutRecipientsAndItsSenderLines)
{
    InvokeLanFaxWindow();
    // &#09; is a tab and &#13; a line end. With no recipients the To line stays, empty. The first
    // sender line follows From: after two tabs and the others are indented by three; the note
    // comes last.
    const std::string expected =
        "<span font_desc=\"4.0\"> To:&#09;&#09;&#13;&#13; From:&#09;&#09;Sam&#13;"
        "&#09;&#09;&#09;222&#13;&#09;&#09;&#09;Sam Co&#13;&#09;&#09;&#09;111&#13;"
        "&#09;&#09;&#09;sam@example.org&#13;&#13;Call me</span>";
    // Both features must hold the same text, since the summary is written to each of them.
    EXPECT_EQ(TextOf("Sender Info"), expected);
    EXPECT_EQ(TextOf("CoverSheetTab Sender Info"), expected);
    EXPECT_EQ(session.senderName, "Sam");
    EXPECT_EQ(session.senderEmail, "sam@example.org");

    auto* ann = new Solent5FaxRecipient;
    ann->setRecipientData("RecipientName", "Ann");
    ann->setRecipientData("RecipientFaxNumber", "555");
    auto* bob = new Solent5FaxRecipient;
    bob->setRecipientData("RecipientName", "Bob");
    bob->setRecipientData("RecipientFaxNumber", "556");
    session.addFaxRecipient(ann, false);
    session.addFaxRecipient(bob, false);
    // 1 hides the sender. The From block disappears from the next summary, but its blank lines
    // before the note remain. The second recipient gets a line of its own, indented by three tabs.
    SetFeatureIntValue("Show Sender Info", "CurrentIntValue", 1);
    M5UpdateCoverSheetSummary();
    EXPECT_EQ(TextOf("Sender Info"),
              "<span font_desc=\"4.0\"> To:&#09;&#09;Ann (555)&#13;&#09;&#09;&#09;Bob (556)&#13;"
              "&#13;&#13;&#13;Call me</span>");

    // Choice 2 puts the custom text where the list was, although Ann and Bob are still in the
    // session.
    SetFeatureIntValue("Show Rcpt Info", "CurrentIntValue", 2);
    SetFeatureTextValue("Cover Sheet Custom Text", "CurrentTextValue", "Sales team");
    M5UpdateCoverSheetSummary();
    EXPECT_EQ(TextOf("Sender Info"),
              "<span font_desc=\"4.0\"> To:&#09;&#09;Sales team&#13;&#13;&#13;Call me</span>");
}

TEST_F(LanFaxWindowTest, OkTakesTheCoverSheetSwitchAndTheNoteAsAPostScriptString)
{
    struct Case {
        int option;
        const char* notes;
        bool on;
        std::string coverNote;
    };
    const Case cases[] = {
        {0, "ignored", false, " (before) "},
        {1, "Call me", true, " (Call me) "},
        {1, "", true, " () "},
        {1, "call me :) \\", true, " (call me :\\) \\\\) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes);
        // Starts from the opposite of the expected switch, so a row passes only if OK really
        // writes it.
        session.coverSheetOn = !c.on;
        session.coverNote = " (before) ";
        SetFeatureIntValue("LanFax Cover Sheet Option", "CurrentIntValue", c.option);
        SetFeatureTextValue("LanFax Cover Sheet Notes", "CurrentTextValue", c.notes);
        InvokeLanFaxWindow();
        LanFaxWindowOK();
        EXPECT_FALSE(Shown("Lan Fax Window"));
        EXPECT_EQ(session.coverSheetOn, c.on);
        EXPECT_EQ(session.coverNote, c.coverNote);
    }
}

TEST_F(LanFaxWindowTest, SetupOkSetsTheFlagsAndCancelRestoresTheControlsOnly)
{
    struct Case {
        int recipientChoice, senderChoice;
        bool showRecipient, custom, showSender;
        std::string customText;
    };
    // The custom text control holds "Sales team" in all three rows, but the session takes it only
    // for choice 2. That row must stay last, as the Cancel part below expects to find choice 2 and
    // its flags. For the sender, 0 means show and 1 means hide.
    const Case cases[] = {
        {0, 0, true, false, true, ""},
        {1, 1, false, false, false, ""},
        {2, 0, true, true, true, "Sales team"},
    };
    for (const Case& c : cases) {
        M5ShowFaxCoverSheetSetupDialog();
        EXPECT_TRUE(Shown("Cover Sheet Setup Window"));
        SetFeatureIntValue("Show Rcpt Info", "CurrentIntValue", c.recipientChoice);
        SetFeatureIntValue("Show Sender Info", "CurrentIntValue", c.senderChoice);
        SetFeatureTextValue("Cover Sheet Custom Text", "CurrentTextValue", "Sales team");
        M5FaxCoverSheetSetupDialogOK();
        EXPECT_FALSE(Shown("Cover Sheet Setup Window"));
        EXPECT_EQ(session.showRecipientInfo, c.showRecipient);
        EXPECT_EQ(session.useCustomRecipientText, c.custom);
        EXPECT_EQ(session.showSenderInfo, c.showSender);
        EXPECT_EQ(session.customRecipientText, c.customText);
    }
    // Opening stores the controls as they are now, choice 2 and "Sam", and these are what Cancel
    // brings back.
    M5ShowFaxCoverSheetSetupDialog();
    SetFeatureIntValue("Show Rcpt Info", "CurrentIntValue", 1);
    SetFeatureTextValue("Sender Fax Name", "CurrentTextValue", "Other");
    M5FaxCoverSheetSetupDialogCancel();
    EXPECT_FALSE(Shown("Cover Sheet Setup Window"));
    EXPECT_EQ(IntOf("Show Rcpt Info"), 2);
    EXPECT_EQ(TextOf("Sender Fax Name"), "Sam");
    // Cancel leaves the session alone: the flag still has the value from the last OK, and the
    // summary still shows the custom text.
    EXPECT_TRUE(session.useCustomRecipientText);
    EXPECT_THAT(TextOf("Sender Info"), ::testing::HasSubstr("Sales team"));
}

// A choice that cannot be read leaves its flags as the last OK set them.
TEST_F(LanFaxWindowTest, UnreadableRecipientChoiceKeepsTheFlags)
{
    ASSERT_TRUE(LoadModel(coverSheetModel(false)));
    // Both flags start as true because a fallback to choice 0 or 1 would turn at least one of them
    // off and so be noticed.
    session.showRecipientInfo = session.useCustomRecipientText = true;
    log.take();
    M5FaxCoverSheetSetupDialogOK();
    EXPECT_TRUE(session.showRecipientInfo);
    EXPECT_TRUE(session.useCustomRecipientText);
    // The sender choice can still be read, and its default 0 means show. One unreadable choice
    // does not stop OK from taking the others.
    EXPECT_TRUE(session.showSenderInfo);
    // Two lines for one missing feature: OK itself fails to read it, and so does the summary
    // update that OK sets off. Other lines may appear as well, in whatever order.
    EXPECT_THAT(log.take(),
                ::testing::IsSupersetOf(
                    {"ERROR/ProductPluginDriverFeature:  M5FaxCoverSheetSetupDialogOK() - Couldn't "
                     "attach to Show Rcpt Info feature",
                     "ERROR/ProductPluginDriverFeature:  M5UpdateCoverSheetSummary() - Couldn't "
                     "attach to Show Rcpt Info feature"}));
}

}  // namespace
