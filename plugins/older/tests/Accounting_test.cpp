// Job-based accounting over the model's documents: the print-time prompt and the default codes
// as the printed ticket carries them, the prompt's refusals and cancel, the set-up dialog, and
// the run without a window.
#include <olderplugin/Accounting.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PrintButtonFixture.h"

#include <string>

namespace {

using ::testing::HasSubstr;

// Wraps one accounting value in the ticket's attribute line: "CVQ_USERID,u1" becomes
// %%OID_ATT_ACCOUNTING_INFORMATION_AVP "CVQ_USERID,u1"; and a newline. Expected texts are these
// lines joined, user ID first, so an exact comparison also checks their order.
std::string Line(const std::string& value)
{
    return "%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"" + value + "\";\n";
}

class Accounting : public PrintButtonFixture {
  protected:
    // The lines the printed job carries between its header comments and the job type line; ""
    // when nothing was printed.
    std::string accountingLines()
    {
        const std::string job = printed();
        if (job.empty()) return "";
        const std::size_t from = job.find("%%LanguageLevel: 2\n");
        const std::size_t to = job.find("%%OID_ATT_JOB_TYPE");
        // A function that returns a string cannot use ASSERT_NE, so the checks record the failure
        // and the test below them leaves by hand. The "(no header)" it returns equals no expected
        // text, so the caller's comparison fails too.
        EXPECT_NE(from, std::string::npos);
        EXPECT_NE(to, std::string::npos);
        if (from == std::string::npos || to == std::string::npos) return "(no header)";
        // 19 is the length of "%%LanguageLevel: 2\n" with its newline. It is added to skip that
        // line and subtracted again from the count, so the text ends just before the job type
        // line.
        return job.substr(from + 19, to - from - 19);
    }
};

TEST_F(Accounting, PromptedCodesGoIntoTheTicketBeforeTheJobType)
{
    // An accepted row gives the exact ticket lines and leaves the error empty. A refused row gives
    // the label's text, a single blank when a needed ID is missing, and the entry that must be
    // empty afterwards. The third row shows that an empty general account is accepted and still
    // gets its line.
    const struct {
        const char* system;
        const char* accountType;
        const char* user;
        const char* account;
        std::string lines;  // empty: refused
        const char* error;
        const char* cleared;
    } cases[] = {
        {"StandardAccounting", "JBAAudUser", "u1", "", Line("CVQ_USERID,u1"), "", ""},
        {"StandardAccounting", "JBAAudGroup", "u1", "g7",
         Line("CVQ_USERID,u1") + Line("CVQ_GROUPACCT,g7"), "", ""},
        {"StandardAccounting", "JBAAudGeneral", "u1", "",
         Line("CVQ_USERID,u1") + Line("CVQ_GENERALACCT,"), "", ""},
        // Network accounting writes its account line whatever the account type says.
        {"NetworkAccounting", "JBAAudUser", "n1", "a9",
         Line("CVQ_USERID,n1") + Line("CVQ_ACCTID,a9"), "", ""},
        {"NetworkAccounting", "JBAAudGroup", "n1", "", "", " ", "JBANetAccountID"},
        {"NetworkAccounting", "JBAAudUser", "", "a9", "", " ", "JBANetUserID"},
        {"StandardAccounting", "JBAAudUser", "a<b", "", "", "Invalid character '<'.",
         "JBAAudUserID"},
        {"StandardAccounting", "JBAAudGroup", "u1", "g\x01", "", "Invalid character (code 1).",
         "JBAAudAccountID"},
        {"StandardAccounting", "JBAAudGeneral", "a+b\\c", "x y'z",
         Line("CVQ_USERID,a+b\\c") + Line("CVQ_GENERALACCT,x y'z"), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " " + c.accountType + " \"" + c.user + "\" \"" +
                     c.account + "\"");
        // The rows share one fixture, so what the last one left is undone first: its printed job,
        // the ready flag and the error window. Otherwise an earlier job or window could satisfy or
        // break the checks below.
        std::filesystem::remove(root / "printed");
        older::bAccountingReady = false;
        director.widget("SecureDialog Error Window")->visible = false;
        choose("JBAEnabled", c.system, CheckAccountingSystem);
        choose("AcctPrompt", "PromptforEveryJob");
        choose("JBAAudAcctType", c.accountType, JBAAudAcctTypeSet);
        PrintButtonInvocation();
        // The prompt waits; nothing is printed yet.
        ASSERT_TRUE(shown("CorvaneJBADialog"));
        EXPECT_EQ(shown("CorvaneJBANetFixed"), std::string(c.system) == "NetworkAccounting");
        EXPECT_EQ(printed(), "");
        const bool network = std::string(c.system) == "NetworkAccounting";
        // Network accounting has its own pair of entries in the prompt; the standard system's
        // user, group and general accounts share the other pair.
        type(network ? "JBANetUserID" : "JBAAudUserID", c.user);
        type(network ? "JBANetAccountID" : "JBAAudAccountID", c.account);
        // Validation also carries the job on: accepted codes are in the printed ticket as soon as
        // it returns, without another press of Print.
        JBAValidateAcctCodes();
        EXPECT_EQ(accountingLines(), c.lines);
        // A refusal leaves the prompt open beside the error window, so the codes can be typed
        // again.
        EXPECT_EQ(shown("CorvaneJBADialog"), c.lines.empty());
        EXPECT_EQ(shown("SecureDialog Error Window"), c.lines.empty());
        if (c.lines.empty()) {
            EXPECT_EQ(text("SecureDialog Error Label"), c.error);
            EXPECT_EQ(director.widget(c.cleared)->text, "");
        }
        // A refused row leaves the prompt showing. It is hidden here so that the next row's check
        // proves its own press of Print opened it.
        director.widget("CorvaneJBADialog")->visible = false;
    }
}

TEST_F(Accounting, DefaultCodesPrintAtOnceWithoutThePrompt)
{
    choose("JBAEnabled", "StandardAccounting", CheckAccountingSystem);
    choose("AcctPrompt", "DefAcctCodes");
    choose("DefAcctType", "JBADefGroup");
    // Default codes go out unchecked: characters the prompt would refuse pass as they are.
    ASSERT_TRUE(SetFeatureOptValue("DefUserID", "u<7>", 1));
    ASSERT_TRUE(SetFeatureOptValue("DefAcctID", "g9", 1));
    PrintButtonInvocation();
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_EQ(accountingLines(), Line("CVQ_USERID,u<7>") + Line("CVQ_GROUPACCT,g9"));
}

// A default code the ticket's quotes cannot carry is refused whole, never rewritten into
// another account's code: the error window shows and nothing is printed; the set-up dialog's OK
// stays open.
TEST_F(Accounting, DefaultCodesThatCannotBeQuotedAreRefused)
{
    choose("JBAEnabled", "StandardAccounting", CheckAccountingSystem);
    choose("AcctPrompt", "DefAcctCodes");
    choose("DefAcctType", "JBADefGeneral");
    // One value for each kind the quotes cannot carry: a double quote, a line end and another
    // control character. The set-up accepts them as feature values; the refusal comes when the
    // codes are assembled.
    for (const char* user : {"u\"7", "u7\r\n", "u\x01"}) {
        SCOPED_TRACE(user);
        director.widget("SecureDialog Error Window")->visible = false;
        ASSERT_TRUE(SetFeatureOptValue("DefUserID", user, 1));
        ASSERT_TRUE(SetFeatureOptValue("DefAcctID", "g9", 1));
        PrintButtonInvocation();
        EXPECT_TRUE(shown("SecureDialog Error Window"));
        EXPECT_FALSE(older::bAccountingReady);
        EXPECT_EQ(printed(), "");
    }
    // The loop's last user ID, with byte 1 in it, is still set, so the run without a window must
    // refuse it as well.
    EXPECT_FALSE(older::NoUIJBAStringAssembly());

    InvokeAccountingDialog();
    AccountingOk();
    EXPECT_TRUE(shown("AccountingSetupDialog"));
    // Replacing the user ID is enough for the same OK to close the dialog. The account g9 is still
    // the one set in the loop.
    ASSERT_TRUE(SetFeatureOptValue("DefUserID", "u7", 1));
    AccountingOk();
    EXPECT_FALSE(shown("AccountingSetupDialog"));
    EXPECT_TRUE(older::NoUIJBAStringAssembly());
    EXPECT_EQ(*older::pAccountingText, Line("CVQ_USERID,u7") + Line("CVQ_GENERALACCT,g9"));
}

TEST_F(Accounting, TheSetupDialogsOkBuildsTheDefaultCodes)
{
    // Hidden first, so that the next check proves the call opened the dialog.
    director.widget("AccountingSetupDialog")->visible = false;
    InvokeAccountingDialog();
    EXPECT_TRUE(shown("AccountingSetupDialog"));
    choose("JBAEnabled", "NetworkAccounting", CheckAccountingSystem);
    choose("AcctPrompt", "DefAcctCodes");
    ASSERT_TRUE(SetFeatureOptValue("DefUserID", "d1", 1));
    ASSERT_TRUE(SetFeatureOptValue("DefAcctID", "d2", 1));
    AccountingOk();
    EXPECT_FALSE(shown("AccountingSetupDialog"));
    EXPECT_TRUE(older::bAccountingReady);
    // No default account type is chosen here: network accounting writes the account as CVQ_ACCTID
    // without it.
    EXPECT_EQ(*older::pAccountingText, Line("CVQ_USERID,d1") + Line("CVQ_ACCTID,d2"));

    // Prompting chosen afterwards: the Print button asks again.
    InvokeAccountingDialog();
    // The first OK left the ready flag set and a text built. Neither may let the next job through
    // once prompting is chosen.
    choose("AcctPrompt", "PromptforEveryJob");
    AccountingOk();
    PrintButtonInvocation();
    EXPECT_TRUE(shown("CorvaneJBADialog"));
    EXPECT_EQ(printed(), "");

    // Cancel puts the dialog's features back.
    InvokeAccountingDialog();
    choose("JBAEnabled", "NoJBA", CheckAccountingSystem);
    AccountingCancel();
    // The value to return to is the one in force when the dialog was last opened,
    // NetworkAccounting, not the features' defaults.
    EXPECT_EQ(option("JBAEnabled"), "NetworkAccounting");
}

TEST_F(Accounting, CancellingThePromptPrintsNothing)
{
    choose("JBAEnabled", "StandardAccounting", CheckAccountingSystem);
    *older::pAccountingText = "earlier";
    PrintButtonInvocation();
    ASSERT_TRUE(shown("CorvaneJBADialog"));
    JBACancelCallback();
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_TRUE(shown("SecureDialog Error Window"));
    EXPECT_EQ(text("SecureDialog Error Label"),
              "This job has been canceled. A job cannot be submitted \n"
              "without Accounting Codes when Accounting enabled\n");
    EXPECT_EQ(printed(), "");
    EXPECT_FALSE(older::bAccountingReady);
    // The marker set before printing survives, so cancelling neither clears nor rebuilds the text;
    // the ready flag is what shows that no codes were accepted.
    EXPECT_EQ(*older::pAccountingText, "earlier");
}

TEST_F(Accounting, TheSetupDialogFollowsTheSystemAndConcealsTheDefaults)
{
    InvokeAccountingDialog();
    choose("JBAEnabled", "NetworkAccounting", CheckAccountingSystem);
    // The two choices of AcctPrompt have a callback each, so the test passes the one that belongs
    // to the option it picks.
    choose("AcctPrompt", "PromptforEveryJob", SwapJBAPromptInfoBoxes);
    EXPECT_FALSE(director.widget("DefUserID")->sensitive);
    EXPECT_FALSE(director.widget("ConcealAccount")->sensitive);
    EXPECT_TRUE(director.widget("ConcealUserID")->sensitive);
    choose("AcctPrompt", "DefAcctCodes", SwapJBADefInfoBoxes);
    EXPECT_TRUE(director.widget("DefUserID")->sensitive);
    // Network accounting sends an account ID with every job: its entry is there to type it, and
    // OK waits for both IDs.
    EXPECT_TRUE(director.widget("DefAcctID")->sensitive);
    EXPECT_FALSE(director.widget("DefAcctType")->sensitive);
    EXPECT_FALSE(director.widget("Accounting Ok Button")->sensitive);
    EXPECT_FALSE(director.widget("ConcealUserID")->sensitive);

    // A concealed default ID shows as ****, also while the dialog is open.
    ASSERT_TRUE(SetFeatureOptValue("DefUserID", "secret", 1));
    EXPECT_EQ(director.widget("DefUserID")->shownText(), "secret");
    choose("ConcealUserID", "True", CheckAccountingSystem);
    EXPECT_EQ(director.widget("DefUserID")->shownText(), "****");
    // Concealing goes by entry: hiding the user ID leaves the account ID readable.
    EXPECT_EQ(director.widget("DefAcctID")->textVisible, true);

    // The prompt's entries conceal what is typed by the same boxes.
    choose("AcctPrompt", "PromptforEveryJob");
    PrintButtonInvocation();
    EXPECT_FALSE(director.widget("JBANetUserID")->textVisible);
    EXPECT_TRUE(director.widget("JBANetAccountID")->textVisible);
    EXPECT_FALSE(director.widget("JBA Ok Button")->sensitive);
    type("JBANetUserID", "n1");
    // The user ID alone enables OK, even for network accounting. A missing account ID is caught
    // later, by JBAValidateAcctCodes, as the "n1" row of the first test shows.
    CheckJBAOKButton();
    EXPECT_TRUE(director.widget("JBA Ok Button")->sensitive);
}

TEST_F(Accounting, WithoutAWindowOnlyTheDefaultCodesGoOut)
{
    const struct {
        const char* system;
        const char* prompt;
        const char* accountType;
        std::string text;
    } cases[] = {
        {"StandardAccounting", "DefAcctCodes", "JBADefGeneral",
         Line("CVQ_USERID,u7") + Line("CVQ_GENERALACCT,g9")},
        {"StandardAccounting", "DefAcctCodes", "JBADefUser", Line("CVQ_USERID,u7")},
        {"NetworkAccounting", "DefAcctCodes", "JBADefUser",
         Line("CVQ_USERID,u7") + Line("CVQ_ACCTID,g9")},
        {"StandardAccounting", "PromptforEveryJob", "JBADefGeneral", ""},
        {"NoJBA", "DefAcctCodes", "JBADefGeneral", ""},
    };
    // Both codes stay set for every row, so an empty text comes from the system or the prompt
    // choice and not from a missing code. With prompting chosen there is nobody to ask, and the
    // stored defaults are not used instead.
    ASSERT_TRUE(SetFeatureOptValue("DefUserID", "u7", 1));
    ASSERT_TRUE(SetFeatureOptValue("DefAcctID", "g9", 1));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " " + c.prompt + " " + c.accountType);
        // Cleared for each row, or the text and flag of the row before would hide that nothing was
        // built.
        older::bAccountingReady = false;
        older::pAccountingText->clear();
        choose("JBAEnabled", c.system, CheckAccountingSystem);
        choose("AcctPrompt", c.prompt);
        choose("DefAcctType", c.accountType);
        older::NoUIJBAStringAssembly();
        EXPECT_EQ(older::bAccountingReady, !c.text.empty());
        EXPECT_EQ(*older::pAccountingText, c.text);
    }
}

TEST_F(Accounting, NetworkInfoIsTakenUncheckedAndLeavesTheReadyFlag)
{
    type("JBANetUserID", "n<1");
    type("JBANetAccountID", "a\"9");
    SerializeJBANetworkInfo();
    // The '<' that the prompt's validation refuses stays, while the double quote is dropped: a"9
    // is written as a9. The default codes differ here, where a quote refuses the whole text.
    EXPECT_EQ(*older::pAccountingText, Line("CVQ_USERID,n<1") + Line("CVQ_ACCTID,a9"));
    // The text is filled but the flag stays down, unlike NoUIJBAStringAssembly, which sets both
    // together.
    EXPECT_FALSE(older::bAccountingReady);
}

}  // namespace
