/*
 * Presses the Print button by calling its handler and checks which dialog opens, or that the job
 * goes on to print. The handler and the checks meet in shared global state: the loaded feature
 * list, the driver options pointer, the accounting-ready flag and the recorded popups. The fixture
 * puts that state back to a known start, the tests set feature values, and dialog visibility is
 * then read from the same feature list. Table tests restart this state for each row, while the
 * accounting tests go on through the OK and Cancel callbacks to see what a later press does.
 */
#include <basekit/AttributeMap.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <productplugin/AccountingDialogs.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PrintButton.h>
#include <productplugin/Solent5Fax.h>

#include "DialogTestSupport.h"
#include "PluginTestSupport.h"
#include "profiles/OpalisK1.h"

namespace {

using namespace kest::test;

// OpenDialogs reports in this order, so an expected list with several names has to follow it.
const char* const kDialogs[] = {"CorvaneJBADialog", "SecureDialog", "SavedJobType Dialog",
                                "Lan Fax Window"};

// An empty result means that none of the four dialogs is open, which is how a held job shows
// itself.
std::vector<std::string> OpenDialogs()
{
    std::vector<std::string> open;
    for (const char* dialog : kDialogs) {
        if (Shown(dialog)) open.push_back(dialog);
    }
    return open;
}

class PrintButtonTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadModel(kDialogModel));
        ResetAccountingState();
        shownPopups.clear();
        // startCase runs SetUp again without a TearDown in between, so a fax component from the
        // previous row may still exist and is released before a new one is made.
        kest::ReleaseFaxComponent();
        options["ExecutablePath"] = home.path().c_str();
        pDriverOptions = &options;
        InitializeFaxComponent();
    }
    void TearDown() override
    {
        // The release comes first, while pDriverOptions still points to a live map. The pointer is
        // then cleared because the map ends with the fixture.
        kest::ReleaseFaxComponent();
        pDriverOptions = nullptr;
    }
    // The fatal check leaves only this helper, not the calling test. The failure is still
    // recorded, with the feature's name.
    void set(const char* feature, int value)
    {
        ASSERT_TRUE(SetFeatureIntValue(feature, "CurrentIntValue", value)) << feature;
    }
    // The settings the Print button's checks read, for one case; starts the case afresh.
    struct Checks {
        // The rows below fill these by position: {1, 7, 1, 0, 1, 0, 1} is accounting 1, prompt
        // type 7, colour mode 1, job type 0, passcode prompt 1, secure save 0 and saved passcode
        // prompt 1.
        int jba, prompt, colorMode, jobType;
        int promptForPassCode, saveSecureJob, promptForSavedPassCode;
    };
    void startCase(const Checks& c)
    {
        // Dialogs opened by one row would otherwise still be visible in the next and be counted
        // there. The fixture has already run SetUp once before the first row.
        SetUp();
        set("JBAEnabled", c.jba);
        set("AcctPrompt", c.prompt);
        set("ColorMode", c.colorMode);
        set("JobType", c.jobType);
        set("PromptForPassCode", c.promptForPassCode);
        set("SaveSecureJob", c.saveSecureJob);
        set("PromptForSavedPassCode", c.promptForSavedPassCode);
    }
    LogCapture log;
    TempFolder home;
    // pDriverOptions points here from SetUp to TearDown, so the map has to outlive every press of
    // the button.
    AttributeMap options;
};

TEST(AccountingPromptRule, AsksByThePromptTypeAndHoldsOtherwise)
{
    // The answer has three values: ask, do not ask, and empty for a prompt type the model does not
    // know. Type 2 asks for colour mode 0, type 3 for job type 5, and type 4 for either: {4, 2, 5}
    // asks because of the job type, {4, 2, 4} meets neither condition.
    const struct {
        int prompt, colorMode, jobType;
        std::optional<bool> ask;
    } cases[] = {
        {0, 1, 0, true},  {1, 0, 5, false}, {2, 0, 0, true},         {2, 1, 0, false},
        {3, 0, 5, true},  {3, 0, 1, false}, {4, 0, 0, true},         {4, 2, 5, true},
        {4, 2, 4, false}, {5, 0, 5, {}},    {7, 0, 0, std::nullopt}, {-1, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.prompt << " " << c.colorMode << " " << c.jobType);
        EXPECT_EQ(kest::AccountingPromptRule(kest::ActiveModel(), c.prompt, c.colorMode, c.jobType),
                  c.ask);
    }
}

// What pressing Print opens, when it does not print.
TEST_F(PrintButtonTest, OpensTheDialogThatAsksForWhatIsMissing)
{
    // Rows with several things missing fix the order of the checks. {1, 3, 1, 5} lacks both
    // accounting codes and a recipient, and accounting wins. {1, 2, 1, 5} does not ask for
    // accounting, since type 2 wants colour mode 0, so the recipient check is reached.
    const struct {
        const char* name;
        Checks checks;
        std::vector<std::string> open;
    } cases[] = {
        {"accounting always", {1, 0, 1, 0, 1, 0, 1}, {"CorvaneJBADialog"}},
        {"network accounting for colour", {2, 2, 0, 0, 1, 0, 1}, {"CorvaneJBADialog"}},
        {"accounting for fax first", {1, 3, 1, 5, 1, 0, 1}, {"CorvaneJBADialog"}},
        {"held by an unknown prompt type", {1, 7, 1, 0, 1, 0, 1}, {}},
        {"secure passcode owed", {0, 0, 0, 1, 1, 0, 1}, {"SecureDialog"}},
        {"saved passcode owed", {0, 0, 0, 4, 1, 1, 1}, {"SavedJobType Dialog"}},
        {"fax without recipient", {1, 2, 1, 5, 1, 0, 1}, {"Lan Fax Window"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startCase(c.checks);
        // This runs in the test process itself, so a row that wrongly went on to print would end
        // the whole test program instead of failing one check.
        PrintButtonInvocation();
        EXPECT_EQ(OpenDialogs(), c.open);
    }
}

// The cases that reach the print road: without a print file it ends the process with status 1.
TEST_F(PrintButtonTest, GoesToThePrintRoadWhenNothingIsMissing)
{
    // Each row lacks one condition of a row that opens a dialog. The saved job still has its
    // passcode prompt at 1, but secure save is 0, so no passcode is owed.
    const struct {
        const char* name;
        Checks checks;
    } cases[] = {
        {"no accounting, normal job", {0, 0, 0, 0, 1, 0, 1}},
        {"accounting for colour, black job", {1, 2, 1, 0, 1, 0, 1}},
        {"delay job", {1, 1, 0, 2, 1, 0, 1}},
        {"proof job", {1, 1, 0, 3, 1, 0, 1}},
        {"secure passcode confirmed", {0, 0, 0, 1, 0, 0, 1}},
        {"saved job without passcode", {0, 0, 0, 4, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startCase(c.checks);
        // The handler runs in a child process, so its exit does not stop the loop and its changes
        // to the globals do not reach the next row.
        EXPECT_EXIT(PrintButtonInvocation(), ::testing::ExitedWithCode(1), "");
    }
}

TEST_F(PrintButtonTest, AccountingIsAskedOnceAndBeforeTheFaxRecipients)
{
    set("JBAEnabled", 1);
    set("AcctPrompt", 3);
    set("JobType", 5);
    PrintButtonInvocation();
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"CorvaneJBADialog"});
    EXPECT_EQ(TextOf("CorvaneJBADialog"), "Corvane Standard Accounting");
    EXPECT_TRUE(Shown("CorvaneJBAReckonerFixed"));
    EXPECT_FALSE(Enabled("JBA OK PushButton"));  // no user ID yet

    // OK with the IDs missing keeps the prompt open.
    JBAValidateAcctCodes();
    EXPECT_TRUE(Shown("CorvaneJBADialog"));
    EXPECT_FALSE(AccountingCodesReady);

    SetFeatureTextValue("JBAUserID", "CurrentTextValue", "ann");
    CheckJBAOKButton();
    EXPECT_FALSE(Enabled("JBA OK PushButton"));  // account type 1 needs the account
    // Type 0 needs no account: the type callback empties the typed "dept-7" and enables OK on the
    // user ID alone.
    SetFeatureIntValue("AcctType", "CurrentIntValue", 0);
    SetFeatureTextValue("JBAAccountID", "CurrentTextValue", "dept-7");
    JBAAudAcctTypeSet();
    EXPECT_EQ(TextOf("JBAAccountID"), "");
    EXPECT_TRUE(Enabled("JBA OK PushButton"));

    // Accepted: the prompt closes and the Print button runs again, now to the fax check.
    JBAValidateAcctCodes();
    EXPECT_TRUE(AccountingCodesReady);
    // No second press is made here. The fax window is opened from within JBAValidateAcctCodes.
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"Lan Fax Window"});

    // The window is hidden by hand so that the next press has to open it again. Prompt type 0
    // would normally ask, so getting the fax window shows that the accepted codes still count.
    SetFeatureBoolValue("Lan Fax Window", "Visibility", false);
    set("AcctPrompt", 0);
    PrintButtonInvocation();
    EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"Lan Fax Window"});
}

TEST_F(PrintButtonTest, PromptWithoutIDsAndCancelledPrompt)
{
    set("JBAEnabled", 2);
    set("CSAFDIPrompt", 0);
    SetFeatureTextValue("JBAUserID", "CurrentTextValue", "ann");
    PrintButtonInvocation();
    EXPECT_EQ(TextOf("CorvaneJBADialog"), "Corvane Network Accounting");
    EXPECT_TRUE(Shown("CorvaneJBANetFixed"));
    EXPECT_FALSE(Shown("CorvaneJBAReckonerFixed"));
    // Asking for no IDs empties them and lets OK pass.
    EXPECT_EQ(TextOf("JBAUserID"), "");
    EXPECT_TRUE(Enabled("JBA OK PushButton"));

    JBACancelCallback();
    EXPECT_FALSE(Shown("CorvaneJBADialog"));
    EXPECT_FALSE(AccountingCodesReady);
    // A fatal check, because the lines below index the first popup.
    ASSERT_EQ(shownPopups.size(), 1u);
    EXPECT_EQ(shownPopups[0].kind, "Error");
    EXPECT_EQ(shownPopups[0].message,
              "This job has been canceled.\n\nA job cannot be submitted without Accounting Codes "
              "when Accounting is enabled.");

    // Network accounting asking for IDs needs both.
    set("CSAFDIPrompt", 1);
    // The prompt without IDs emptied this field earlier, so it is typed again. Here a user ID
    // alone is not enough.
    SetFeatureTextValue("JBAUserID", "CurrentTextValue", "ann");
    CheckJBAOKButton();
    EXPECT_FALSE(Enabled("JBA OK PushButton"));
    SetFeatureTextValue("JBAAccountID", "CurrentTextValue", "7");
    CheckJBAOKButton();
    EXPECT_TRUE(Enabled("JBA OK PushButton"));
}

TEST_F(PrintButtonTest, CancelledPromptShowsTheModelsOneLineMessage)
{
    // The other model holds only for this test's scope. The dialog is made visible directly,
    // because only the cancel path and its message differ here.
    ScopedActiveModel model(kest::kOpalisK1Profile);
    SetFeatureBoolValue("CorvaneJBADialog", "Visibility", true);
    JBACancelCallback();
    EXPECT_FALSE(Shown("CorvaneJBADialog"));
    ASSERT_EQ(shownPopups.size(), 1u);
    EXPECT_EQ(shownPopups[0].kind, "Error");
    EXPECT_EQ(shownPopups[0].title, "");
    EXPECT_EQ(shownPopups[0].message,
              "This job has been canceled. A job cannot be submitted without Accounting Codes when "
              "Accounting enabled.");
}

}  // namespace
