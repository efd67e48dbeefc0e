/*
 * Drives the callbacks of the delay, secure, saved job and LAN fax dialogs directly and checks
 * what they leave behind. Features carry all input and most results: a test writes values into the
 * loaded model, calls an Invoke function, then the matching OK or Cancel, and reads back
 * visibility, values and prompts. Warnings arrive through RequestPopupDialog, defined here, which
 * records each request in the shared shownPopups list. That list outlives a test, so the fixture
 * empties it and reloads the model before each one.
 */
#include <basekit/UnicodeString.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <productplugin/JobTypeDialogs.h>
#include <productplugin/LanFaxWindow.h>
#include <productplugin/StatusDialogs.h>

#include "DialogTestSupport.h"
#include "PluginTestSupport.h"

// The main program's popup request, as the dialogs find it by name.
extern "C" bool RequestPopupDialog(const char* kind, UnicodeString* message, const char* title,
                                   void (*callback)(void*, int))
{
    // A null title is stored as empty text. The message has no such check and must not be null,
    // since it is dereferenced at once.
    kest::test::shownPopups.push_back(
        {kind, message->c_str(), title != nullptr ? title : "", callback});
    // Each request counts as shown. The callback is recorded but not called here, so no test sees
    // a user's answer to a popup.
    return true;
}

namespace {

using namespace kest::test;

const std::string kNeedsPasscode =
    "In order to use the Secure Print feature a 4 digit Passcode is required.";
const std::string kConfirmPasscode =
    "You must enter a 4 digit Passcode and re-enter it for confirmation in order to use the "
    "Secure Print feature.";

class JobTypeDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadModel(kDialogModel));
        shownPopups.clear();
    }
    LogCapture log;
};

TEST_F(JobTypeDialogsTest, PasscodeCheckOfTheSecureAndTheSavedJobDialog)
{
    // An empty passcode is judged first: with "1234" or nothing as confirmation it gives the same
    // first warning. Too short ("123" twice) or unequal ("1234" and "1235") gives the second.
    // "abcde" twice is accepted, so neither digits nor exactly four characters are demanded.
    const struct {
        const char* passcode;
        const char* confirmation;
        std::string warning;  // empty: accepted
    } cases[] = {
        {"", "1234", kNeedsPasscode},     {"", "", kNeedsPasscode},
        {"123", "123", kConfirmPasscode}, {"1234", "1235", kConfirmPasscode},
        {"1234", "", kConfirmPasscode},   {"1234", "1234", ""},
        {"abcde", "abcde", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.passcode) + "/" + c.confirmation);
        const bool accepted = c.warning.empty();
        for (const bool saved : {false, true}) {
            // Seven rows times two dialogs make 14 runs within one test, so the fixture is set up
            // again by hand. Without it the popup of an earlier run would break the count of one
            // below.
            SetUp();
            const char* dialog = saved ? "SavedJobType Dialog" : "SecureDialog";
            const char* prompt = saved ? "PromptForSavedPassCode" : "PromptForPassCode";
            // The saved job dialog checks its passcode only with this switch on; the next test
            // leaves it alone and gets no check.
            SetFeatureIntValue("SaveSecureJob", "CurrentIntValue", 1);
            SetFeatureTextValue(saved ? "SecureSavedPassCode" : "PassCode", "CurrentTextValue",
                                c.passcode);
            SetFeatureTextValue(saved ? "SecureSavedConfirmPass" : "ConfirmPass",
                                "CurrentTextValue", c.confirmation);
            saved ? InvokeSavedJobDialog() : InvokeSecureDialog();
            saved ? SavedJobDialogOK() : SecureDialogOK();
            EXPECT_EQ(Shown(dialog), !accepted);
            // The prompt flag starts at 1 and drops to 0 only when the passcode is accepted, so a
            // refused entry will be asked for again.
            EXPECT_EQ(IntOf(prompt), accepted ? 0 : 1);
            if (accepted) {
                EXPECT_TRUE(shownPopups.empty());
            } else {
                ASSERT_EQ(shownPopups.size(), 1u);
                EXPECT_EQ(shownPopups[0].kind, "Warning");
                EXPECT_EQ(shownPopups[0].message, c.warning);
            }
        }
    }
    // Nothing about a passcode reaches the log.
    EXPECT_THAT(log.take(), ::testing::Not(::testing::Contains(::testing::HasSubstr("1234"))));
}

TEST_F(JobTypeDialogsTest, SavedJobWithoutPasscodeClosesWithoutCheck)
{
    InvokeSavedJobDialog();
    SavedJobDialogOK();
    EXPECT_FALSE(Shown("SavedJobType Dialog"));
    // The dialog closes, yet the flag stays 1: no passcode was accepted, there was just none to
    // check.
    EXPECT_EQ(IntOf("PromptForSavedPassCode"), 1);
    EXPECT_TRUE(shownPopups.empty());
}

TEST_F(JobTypeDialogsTest, CancelPutsBackWhatTheDialogSavedAndOkKeepsTheChoice)
{
    InvokeDelayDialog();
    SetFeatureIntValue("DelayHr", "CurrentIntValue", 3);
    DelayDialogCancel();
    EXPECT_FALSE(Shown("Delay Dialog"));
    // 12 is the value the feature had at opening; the 3 typed since then is thrown away.
    EXPECT_EQ(IntOf("DelayHr"), 12);

    InvokeDelayDialog();
    SetFeatureIntValue("DelayHr", "CurrentIntValue", 4);
    DelayDialogOK();
    EXPECT_EQ(IntOf("DelayHr"), 4);
    // A Cancel after OK goes back to the values of the last opening.
    DelayDialogCancel();
    EXPECT_EQ(IntOf("DelayHr"), 12);

    InvokeSecureDialog();
    SetFeatureTextValue("PassCode", "CurrentTextValue", "9999");
    // Cancel puts the text back to empty and must not count as an accepted passcode, so the prompt
    // flag stays at 1.
    SecureDialogCancel();
    EXPECT_EQ(TextOf("PassCode"), "");
    EXPECT_EQ(IntOf("PromptForPassCode"), 1);

    InvokeSavedJobDialog();
    SetFeatureTextValue("SavedFolder", "CurrentTextValue", "Team");
    SavedJobDialogCancel();
    EXPECT_FALSE(Shown("SavedJobType Dialog"));
    EXPECT_EQ(TextOf("SavedFolder"), "");
}

TEST_F(JobTypeDialogsTest, AMissingDialogFeatureLogsOneLinePerCallbackAndCancelStillRestores)
{
    std::string model = kDialogModel;
    for (const char* dialog : {"Delay Dialog", "Lan Fax Window"}) {
        const std::string line = std::string("<Feature FeatureType=\"UIOnly\" Name=\"") + dialog +
                                 "\" Visibility=\"False\"/>";
        // The line must match the model text exactly. If it were not found, erase would throw on
        // npos, so the assertion stops the test first with a clear failure.
        ASSERT_NE(model.find(line), std::string::npos);
        model.erase(model.find(line), line.size());
    }
    ASSERT_TRUE(LoadModel(model));
    // Takes out what loading logged, because the list of lines below is compared whole.
    log.take();
    InvokeDelayDialog();
    SetFeatureIntValue("DelayHr", "CurrentIntValue", 5);
    DelayDialogOK();
    DelayDialogCancel();
    // Opening stored 12 although its dialog feature was missing, so Cancel can still replace the
    // 5.
    EXPECT_EQ(IntOf("DelayHr"), 12);
    InvokeLanFaxWindow();
    LanFaxWindowCancel();
    std::vector<std::string> ours;
    for (const std::string& line : log.take()) {
        // Lines from other modules are dropped. The rest must match in number and order, so a
        // callback that logged twice would fail.
        if (line.find("ProductPlugin:") != std::string::npos) ours.push_back(line);
    }
    EXPECT_EQ(
        ours,
        (std::vector<std::string>{
            "ERROR/ProductPlugin:  InvokeDelayDialog() - Cannot find feature Delay Dialog",
            "ERROR/ProductPlugin:  DelayDialogOK() - Cannot find feature Delay Dialog",
            "ERROR/ProductPlugin:  DelayDialogCancel() - Cannot find feature Delay Dialog",
            "ERROR/ProductPlugin:  InvokeLanFaxWindow() - Cannot find feature Lan Fax Window",
            "ERROR/ProductPlugin:  LanFaxWindowCancel() - Cannot find feature Lan Fax Window"}));
}

TEST_F(JobTypeDialogsTest, SavedFileNameMustNotBeBlank)
{
    // Spaces, tabs and line ends alone count as blank. One other character is enough, even with
    // spaces around it, as in " a ".
    const struct {
        const char* name;
        bool enabled;
    } cases[] = {{"", false}, {" \t\r\n ", false}, {" a ", true}, {"report", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetFeatureTextValue("SavedFilename", "CurrentTextValue", c.name);
        ValidateTextEntry();
        EXPECT_EQ(Enabled("Saved Ok PushButton"), c.enabled);
    }
}

TEST_F(JobTypeDialogsTest, LanFaxWindowStaysOpenWhileAFeatureItReadsIsMissing)
{
    InvokeLanFaxWindow();
    SetFeatureIntValue("LanFax Dialing Prefix", "CurrentIntValue", 1);
    LanFaxWindowOK();  // the model has no credit card features
    EXPECT_TRUE(Shown("Lan Fax Window"));
    EXPECT_THAT(log.take(), ::testing::Contains("ERROR/ProductPlugin:  LanFaxWindowOK() - Cannot "
                                                "find feature LanFax Credit Card"));

    std::string model = kDialogModel;
    // The new features go in just before BaseFeatureInfo, which keeps them inside the definitions
    // element. Their presence is the only difference from the run above, so it alone explains why
    // OK now closes the window.
    model.insert(model.find("<BaseFeatureInfo"),
                 "<Feature FeatureType=\"IntEntry\" Name=\"LanFax Credit Card\" IntMinValue=\"0\" "
                 "IntMaxValue=\"1\" DefaultValue=\"1\"/>\n"
                 "<Feature FeatureType=\"TextEntry\" Name=\"LanFax Credit Card Info\"/>\n");
    ASSERT_TRUE(LoadModel(model));
    InvokeLanFaxWindow();
    LanFaxWindowOK();
    EXPECT_FALSE(Shown("Lan Fax Window"));
    InvokeLanFaxWindow();
    LanFaxWindowCancel();
    EXPECT_FALSE(Shown("Lan Fax Window"));
}

}  // namespace
