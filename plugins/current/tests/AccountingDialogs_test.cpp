/*
 * Runs the accounting dialogs' callbacks against a small feature model and checks the dialogs, OK
 * buttons, globals and log lines they leave behind. A test first sets features, then calls the
 * callback by hand, and reads the outcome back through Shown, Enabled, IntOf, TextOf and
 * Concealed. The globals AccountingSystem, AccountingCodesReady and AccountingSetupShown carry
 * state from one callback to the next and outlive a test, so the fixture resets them along with
 * the model, and the table tests repeat that reset for every row. The failure test does without
 * the fixture and loads models that lack most features.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <productplugin/AccountingDialogs.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PrintButton.h>

#include "DialogTestSupport.h"
#include "PluginTestSupport.h"

namespace {

using namespace kest::test;

class AccountingDialogsTest : public ::testing::Test {
  protected:
    // Also called by hand inside the loops below. When the framework calls it, a failed load skips
    // the test body; when a test calls it, the failure is recorded but the loop goes on.
    void SetUp() override
    {
        // Comes first and leaves the function on failure, so the globals and the popup list are
        // then not reset.
        ASSERT_TRUE(LoadModel(kDialogModel));
        ResetAccountingState();
        shownPopups.clear();
    }
    // The assertion leaves only this helper, so a feature missing from the model marks the test as
    // failed without stopping it. The streamed name tells which feature it was.
    void set(const char* feature, int value)
    {
        ASSERT_TRUE(SetFeatureIntValue(feature, "CurrentIntValue", value)) << feature;
    }
    void setText(const char* feature, const char* value)
    {
        ASSERT_TRUE(SetFeatureTextValue(feature, "CurrentTextValue", value)) << feature;
    }
    // Reads the attribute that the conceal callbacks switch, not the conceal box itself. The
    // getter's result is ignored, so a lookup that fails without writing the value counts as not
    // concealed.
    static bool Concealed(const char* feature)
    {
        bool value = false;
        GetFeatureBoolValue(feature, "Encrypted", value);
        return value;
    }
    // Constructed with the fixture and therefore before SetUp(), so it is in place from the first
    // model load to the end of the test.
    LogCapture log;
};

TEST_F(AccountingDialogsTest, SetupOKIsEnabledUnlessTheSetupIDsAreTheJobsAndIncomplete)
{
    // With prompt 1, system 1 needs a user ID, and an account ID as well unless the account type
    // is 0; system 2 needs both even with type 0; system 0 needs nothing. So "ann" without an
    // account passes as 1/1/0 but fails as 1/1/1 and as 2/1/0. With the other prompts tried, OK is
    // enabled although both IDs are empty.
    const struct {
        int system, prompt, acctType;
        const char *user, *account;
        bool enabled;
    } cases[] = {
        // "AcctPrompt" 1: the set-up IDs go with the job.
        {1, 1, 0, "", "", false},
        {1, 1, 0, "ann", "", true},
        {1, 1, 1, "ann", "", false},
        {1, 1, 2, "ann", "", false},
        {1, 1, 1, "ann", "7", true},
        {1, 1, 1, "", "7", false},
        {2, 1, 0, "ann", "", false},
        {2, 1, 0, "", "7", false},
        {2, 1, 0, "ann", "7", true},
        {0, 1, 1, "", "", true},
        // Asked at print time: whatever the IDs are.
        {1, 0, 1, "", "", true},
        {1, 2, 1, "", "", true},
        {2, 3, 1, "", "", true},
        {2, 4, 1, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.system << " " << c.prompt << " " << c.acctType
                                          << " '" << c.user << "' '" << c.account << "'");
        // A fresh model hides the setup dialog again. Without it, Shown() below could be satisfied
        // by the dialog the previous row left open.
        SetUp();
        set("JBAEnabled", c.system);
        set("AcctPrompt", c.prompt);
        set("AcctType", c.acctType);
        setText("JBAUserID", c.user);
        setText("JBAAccountID", c.account);
        // The features have to be set before this call, because opening the dialog both takes over
        // the system and works out the state of the OK button; no other callback runs in this
        // test.
        InvokeAccountingDialog();
        EXPECT_TRUE(Shown("AccountingSetupDialog"));
        // SetUp() left the global at 0, so the rows with systems 1 and 2 show that opening copies
        // "JBAEnabled" into it.
        EXPECT_EQ(AccountingSystem, c.system);
        EXPECT_EQ(Enabled("Accounting OK PushButton"), c.enabled);
    }
}

TEST_F(AccountingDialogsTest, PromptRuleSetsAndClearsTheCodesReadyFlag)
{
    // The rule for the IDs is that of the set-up dialog, but the system comes from the global:
    // "JBAEnabled" stays at its default 0 here, and yet the rows 1/1/0 and 2/1/0 with only "ann"
    // differ. System 3 lies outside the range of that feature and passes without IDs.
    const struct {
        int system, csafdiPrompt, acctType;
        const char *user, *account;
        bool ok;
    } cases[] = {
        {1, 1, 1, "", "", false},    {1, 1, 1, "ann", "", false}, {1, 1, 0, "ann", "", true},
        {1, 1, 1, "ann", "7", true}, {2, 1, 0, "ann", "", false}, {2, 1, 0, "", "7", false},
        {2, 1, 0, "ann", "7", true}, {3, 1, 1, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.system << " " << c.acctType << " '" << c.user
                                          << "' '" << c.account << "'");
        // Both starting values are needed to see the flag written in both directions: the first
        // row must bring true down to false, the last must bring false up to true.
        for (const bool before : {false, true}) {
            SetUp();
            // The two globals can only be assigned after SetUp(), which puts them back to 0 and
            // false.
            AccountingSystem = c.system;
            AccountingCodesReady = before;
            set("CSAFDIPrompt", c.csafdiPrompt);
            set("AcctType", c.acctType);
            setText("JBAUserID", c.user);
            setText("JBAAccountID", c.account);
            CheckJBAOKButton();
            EXPECT_EQ(Enabled("JBA OK PushButton"), c.ok);
            EXPECT_EQ(AccountingCodesReady, c.ok);
        }
    }

    // Asking for no IDs empties them, enables OK and leaves the flag as it was.
    for (const bool before : {false, true}) {
        SetUp();
        AccountingSystem = 2;
        // Repeating the case with both values shows that the flag is really left alone and not
        // merely false by chance.
        AccountingCodesReady = before;
        set("CSAFDIPrompt", 0);
        setText("JBAUserID", "ann");
        setText("JBAAccountID", "7");
        CheckJBAOKButton();
        EXPECT_EQ(TextOf("JBAUserID"), "");
        EXPECT_EQ(TextOf("JBAAccountID"), "");
        EXPECT_TRUE(Enabled("JBA OK PushButton"));
        EXPECT_EQ(AccountingCodesReady, before);
    }
}

TEST_F(AccountingDialogsTest, PromptOKPassesOnlyWithTheFlagOrWithoutIDs)
{
    // Incomplete IDs: OK leaves the prompt open.
    AccountingSystem = 1;
    set("CSAFDIPrompt", 1);
    // The IDs are empty and the account type is the model's default 1, so both a user and an
    // account are wanting. The prompt opens all the same, with the flag still false.
    JBAInvokeInterface();
    EXPECT_TRUE(Shown("CorvaneJBADialog"));
    EXPECT_FALSE(AccountingCodesReady);
    // Called directly, as if the disabled button had been pressed: the validation itself checks
    // the flag and does not rely on the button's state.
    JBAValidateAcctCodes();
    EXPECT_TRUE(Shown("CorvaneJBADialog"));

    // Without IDs asked, OK passes with both IDs empty: the Print button runs again and, past
    // the accounting step, reaches the print road, which ends the process without a print file.
    set("JBAEnabled", 1);
    set("CSAFDIPrompt", 0);
    set("JobType", 0);
    CheckJBAOKButton();
    // The flag is still false, so the pass that follows is owed to "CSAFDIPrompt" being 0 alone.
    EXPECT_FALSE(AccountingCodesReady);
    // The call runs in a child process, so its exit does not end the test program and its changes
    // to the globals and the model are not seen here.
    EXPECT_EXIT(JBAValidateAcctCodes(), ::testing::ExitedWithCode(1), "");
}

TEST_F(AccountingDialogsTest, ColourWarningOnlyWhileTheSetupDialogIsOpen)
{
    set("JBAEnabled", 1);
    set("AcctPrompt", 2);
    set("AcctColorModeSwitch", 0);
    // Opening the dialog runs the prompt-type check before the dialog counts as shown.
    InvokeAccountingDialog();
    EXPECT_TRUE(AccountingSetupShown);
    EXPECT_FALSE(Shown("AcctColorWarningDialog"));

    set("AcctColorModeSwitch", 1);
    set("AcctPrompt", 4);
    // The dialog is open now, so a prompt type that depends on the colour mode, 2 or 4 in this
    // test, brings up the warning.
    PromptTypeCallback();
    EXPECT_TRUE(Shown("AcctColorWarningDialog"));
    AcctColorWarningCancel();
    EXPECT_FALSE(Shown("AcctColorWarningDialog"));
    EXPECT_EQ(IntOf("AcctColorModeSwitch"), 0);
    EXPECT_EQ(IntOf("AcctPrompt"), 4);  // only the switch goes back

    set("AcctColorModeSwitch", 1);
    PromptTypeCallback();
    // Unlike Cancel, OK keeps the switch at 1. It also closes the warning, which the loop below
    // needs in order to notice one that opens wrongly.
    AcctColorWarningOK();
    EXPECT_FALSE(Shown("AcctColorWarningDialog"));
    EXPECT_EQ(IntOf("AcctColorModeSwitch"), 1);

    // Prompt types that do not depend on the colour mode show nothing.
    for (const int prompt : {0, 1, 3}) {
        set("AcctPrompt", prompt);
        PromptTypeCallback();
        EXPECT_FALSE(Shown("AcctColorWarningDialog")) << prompt;
    }

    // Standard accounting rechecks the prompt type; network accounting does not.
    set("AcctPrompt", 2);
    set("JBAEnabled", 2);
    // Prompt 2 would warn under system 1, as the second call below shows, so the missing warning
    // here comes from the system being 2.
    CheckAccountingSystem();
    EXPECT_EQ(AccountingSystem, 2);
    EXPECT_FALSE(Shown("AcctColorWarningDialog"));
    set("JBAEnabled", 1);
    CheckAccountingSystem();
    EXPECT_TRUE(Shown("AcctColorWarningDialog"));
    // Closes the warning so that the later check for no warning looks at a new state and not at
    // this one.
    AcctColorWarningOK();

    // The set-up OK follows a change of the system: network accounting needs both IDs.
    set("AcctPrompt", 1);
    set("AcctType", 0);
    // The account ID is still empty. With account type 0 the user ID is enough for system 1, but
    // not for system 2.
    setText("JBAUserID", "ann");
    CheckAccountingSystem();
    EXPECT_TRUE(Enabled("Accounting OK PushButton"));
    set("JBAEnabled", 2);
    CheckAccountingSystem();
    EXPECT_FALSE(Enabled("Accounting OK PushButton"));
    EXPECT_FALSE(Shown("AcctColorWarningDialog"));
    set("JBAEnabled", 0);
    CheckAccountingSystem();
    EXPECT_TRUE(Enabled("Accounting OK PushButton"));

    // Closed: no warning.
    AccountingCancel();
    EXPECT_FALSE(AccountingSetupShown);
    set("AcctPrompt", 4);
    // The same callback as above, with AccountingSetupShown now false; that flag is what ties the
    // warning to the open dialog.
    PromptTypeCallback();
    EXPECT_FALSE(Shown("AcctColorWarningDialog"));
}

TEST_F(AccountingDialogsTest, SetupOKAndCancel)
{
    // The flag becomes true when accounting is on and the prompt is 1; the colour mode becomes 2
    // when accounting is on and the switch is 1. The first row has prompt 1 and switch 1 but
    // system 0, so neither happens. Both IDs are filled in for every row, so they make no
    // difference here.
    const struct {
        const char* name;
        int system, prompt, colourSwitch;
        bool ready;
        int colorMode;
    } cases[] = {
        {"accounting off", 0, 1, 1, false, 0},
        {"IDs from the set-up", 1, 1, 0, true, 0},
        {"IDs at print time, colour switch", 2, 0, 1, false, 2},
        {"both", 1, 1, 1, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set("JBAEnabled", c.system);
        set("ColorMode", 0);
        // Opened before the prompt, the switch and the IDs are set, so OK has to work from what
        // the features hold when it is pressed, not from their values at opening.
        InvokeAccountingDialog();
        set("AcctPrompt", c.prompt);
        set("AcctColorModeSwitch", c.colourSwitch);
        setText("JBAUserID", "ann");
        setText("JBAAccountID", "7");
        AccountingOK();
        EXPECT_FALSE(Shown("AccountingSetupDialog"));
        EXPECT_FALSE(AccountingSetupShown);
        EXPECT_EQ(AccountingCodesReady, c.ready);
        EXPECT_EQ(IntOf("ColorMode"), c.colorMode);
    }

    // Cancel puts the nine features back and leaves the flag and the colour mode alone.
    SetUp();
    set("JBAEnabled", 1);
    set("AcctPrompt", 2);
    setText("JBAUserID", "ann");
    // Opening is the moment the values for Cancel are taken. System 1, prompt 2 and "ann" differ
    // from the model's defaults, so getting them back below proves a return to the state at
    // opening and not to the defaults.
    InvokeAccountingDialog();
    set("JBAEnabled", 2);
    set("AcctPrompt", 1);
    set("AcctType", 0);
    set("ConcealUserID", 1);
    set("ConcealAccount", 1);
    set("CSAFDI", 1);
    set("AcctColorModeSwitch", 1);
    setText("JBAUserID", "bob");
    setText("JBAAccountID", "9");
    AccountingCancel();
    EXPECT_FALSE(Shown("AccountingSetupDialog"));
    EXPECT_FALSE(AccountingSetupShown);
    // The edits had prompt 1 and both IDs, which OK would have turned into a true flag and, with
    // the switch at 1, colour mode 2.
    EXPECT_FALSE(AccountingCodesReady);
    EXPECT_EQ(IntOf("ColorMode"), 0);
    EXPECT_EQ(IntOf("JBAEnabled"), 1);
    EXPECT_EQ(IntOf("AcctPrompt"), 2);
    // Never set before the dialog opened, so this is the default of kDialogModel; changing that
    // default breaks this line.
    EXPECT_EQ(IntOf("AcctType"), 1);
    EXPECT_EQ(IntOf("ConcealUserID"), 0);
    EXPECT_EQ(IntOf("ConcealAccount"), 0);
    EXPECT_EQ(IntOf("CSAFDI"), 0);
    EXPECT_EQ(IntOf("AcctColorModeSwitch"), 0);
    EXPECT_EQ(TextOf("JBAUserID"), "ann");
    EXPECT_EQ(TextOf("JBAAccountID"), "");
}

TEST_F(AccountingDialogsTest, ConcealedIDsAreNeitherShownNorLogged)
{
    setText("JBAUserID", "u-4711");
    set("ConcealUserID", 1);
    // Carries the value of the conceal box over to the "Encrypted" attribute of the ID. Each ID
    // has its own callback, so the account stays readable here.
    EncryptUserID();
    EXPECT_TRUE(Concealed("JBAUserID"));
    EXPECT_FALSE(Concealed("JBAAccountID"));
    set("ConcealAccount", 1);
    EncryptAcctID();
    EXPECT_TRUE(Concealed("JBAAccountID"));
    // New texts are used because "u-4711" was set while the user ID was still readable; only texts
    // set after concealing must stay out of the log.
    setText("JBAUserID", "u-4712");
    setText("JBAAccountID", "a-0815");
    EXPECT_EQ(log.count("u-4712"), 0);
    EXPECT_EQ(log.count("a-0815"), 0);

    set("ConcealUserID", 0);
    EncryptUserID();
    EXPECT_FALSE(Concealed("JBAUserID"));
}

// Conceal boxes set without their callbacks (a ticket, the queue's defaults, a Cancel) still
// conceal the IDs in the dialogs that show them.
TEST_F(AccountingDialogsTest, DialogsShowingTheIDsFollowTheConcealBoxes)
{
    set("ConcealUserID", 1);
    AccountingSystem = 1;
    JBAInvokeInterface();
    EXPECT_TRUE(Concealed("JBAUserID"));
    EXPECT_FALSE(Concealed("JBAAccountID"));

    set("ConcealUserID", 0);
    set("ConcealAccount", 1);
    // Opening applies both boxes and in both directions: the user ID, concealed by the prompt
    // above, becomes readable again while the account is concealed.
    InvokeAccountingDialog();
    EXPECT_FALSE(Concealed("JBAUserID"));
    EXPECT_TRUE(Concealed("JBAAccountID"));

    set("ConcealAccount", 0);
    EncryptAcctID();
    set("ConcealUserID", 1);
    EncryptUserID();
    // The boxes were 0 and 1 at opening and were then swapped to 1 and 0 with their callbacks run.
    // Cancel must restore the boxes and also reapply them, or the attributes would stay as
    // swapped.
    AccountingCancel();
    EXPECT_FALSE(Concealed("JBAUserID"));
    EXPECT_TRUE(Concealed("JBAAccountID"));
}

TEST(AccountingDialogsFailures, EachFailureLineNamesItsCallback)
{
    LogCapture log;
    // Holds just enough for the callbacks to get going: accounting on and the colour switch at 1,
    // so that AccountingOK() gets as far as writing the colour mode.
    ASSERT_TRUE(LoadModel(R"xml(<FeatureDefinitions>
  <Feature FeatureType="IntEntry" Name="JBAEnabled" IntMinValue="0" IntMaxValue="2" DefaultValue="1"/>
  <Feature FeatureType="IntEntry" Name="AcctColorModeSwitch" IntMinValue="0" IntMaxValue="1" DefaultValue="1"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>
)xml"));
    // Empties the log and returns only the plugin's lines of the form "name() - text", cut to
    // begin at the function name. For example "ERROR/ProductPlugin:  AccountingOK() - Cannot find
    // feature AcctPrompt" loses everything before "AccountingOK".
    const auto own = [&log] {
        std::vector<std::string> lines;
        for (const std::string& line : log.take()) {
            const std::size_t start = line.find("() - ");
            if (start == std::string::npos || line.find("ProductPlugin:") == std::string::npos)
                continue;
            // Searches back from the "()" for the last space. If there is none, npos plus 1 wraps
            // to 0 and the whole line is kept.
            lines.push_back(line.substr(line.find_last_of(' ', line.find("()")) + 1));
        }
        return lines;
    };
    // Starts from 0 so that the 1 expected below can only come from "JBAEnabled", which is copied
    // although the dialog is missing.
    AccountingSystem = 0;
    InvokeAccountingDialog();
    EXPECT_EQ(AccountingSystem, 1);
    EXPECT_THAT(own(), ::testing::ElementsAre(
                           "InvokeAccountingDialog() - Cannot find feature AccountingSetupDialog"));
    AccountingOK();
    // The match is exact in content and order: each failed step is logged and the next one is
    // still tried.
    EXPECT_THAT(own(), ::testing::ElementsAre(
                           "AccountingOK() - Cannot find feature AcctPrompt",
                           "AccountingOK() - Cannot set feature value ColorMode",
                           "AccountingOK() - Cannot find feature AccountingSetupDialog"));
    AccountingCancel();
    // Only one line is required, as Cancel may also report the other features this model lacks.
    EXPECT_THAT(own(), ::testing::Contains(
                           "AccountingCancel() - Cannot find feature AccountingSetupDialog"));

    ASSERT_TRUE(LoadModel(R"xml(<FeatureDefinitions>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>
)xml"));
    // With "JBAEnabled" gone the read fails, and the global keeps the 1 from the earlier call
    // instead of falling back to 0.
    CheckAccountingSystem();
    EXPECT_EQ(AccountingSystem, 1);  // kept
    EXPECT_THAT(own(),
                ::testing::ElementsAre("CheckAccountingSystem() - Cannot find feature JBAEnabled"));
    // No fixture cleans up after this test, so the global is put back by hand.
    AccountingSystem = 0;
}

}  // namespace
