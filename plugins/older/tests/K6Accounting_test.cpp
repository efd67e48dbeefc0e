// The second line's device accounting over the Opalis K6's documents: the head's accounting lines,
// the set-up dialog's fields and OK button, the job-time prompt, and the run without a window.
#include <olderplugin/PjlJobAttributes.h>
#include <olderplugin/SecondLineAccounting.h>

#include <gtest/gtest.h>
#include <testsupport/ScopedEnvironment.h>

#include "OlderHostFixture.h"
#include "OpalisK6Documents.h"

#include <string>

extern "C" const char* AccountingDialogFeatureList;

namespace {

using kest::test::ScopedEnvironment;
using older::secondline::AccountingIds;
using older::secondline::AccountingLines;
using older::secondline::AccountingRefusal;

std::string Attr(const std::string& name, const std::string& value)
{
    return "@PJL SET JOBATTR=\"@" + name + "=" + value + "\"\n";
}

class K6Accounting : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(install(pMainGuiXMLData, pPrintDriverXMLData));
        // The list the entry exports at start-up.
        AccountingDialogFeatureList =
            ",JBAEnabled,AcctPrompt,ConcealUserID,ConcealAccount,DefUserID,DefUserPasscode,"
            "DefAcctID,DefBillingID,DefBillingPasscode,";
        info.setCurrentUserName("alice");
        older::secondline::iAccountingSystem = 0;
        older::secondline::accountingReady = false;
        older::secondline::iJBAUserIDState = 0;
        older::secondline::iJBAAccountIDState = 0;
        older::secondline::iJBABillingIDState = 0;
        older::secondline::accountingText.clear();
        while (!OpenPopups().empty()) CloseCurrentPopupDialog();
    }
    void TearDown() override
    {
        while (!OpenPopups().empty()) CloseCurrentPopupDialog();
        OlderHostFixture::TearDown();
    }
    void choose(const std::string& feature, const std::string& option)
    {
        const QelFeature* found = features.find(feature);
        ASSERT_NE(found, nullptr) << feature;
        ASSERT_TRUE(SetFeatureWithIndex(feature.c_str(), found->optionIndex(option), 4, 0))
            << feature << "=" << option;
    }
    void type(const char* entry, const char* text)
    {
        ASSERT_TRUE(SetWidgetPropertyByName(entry, "Value", text, 0, 0, 0.0f)) << entry;
    }
    bool sensitive(const char* widget) { return director.widget(widget)->sensitive; }
    std::string value(const char* widget)
    {
        std::string text;
        director.widget(widget)->getProperty("Value", text);
        return text;
    }

    ScopedEnvironment key{"KEST_OlderPassCodeKey", "00000000"};
};

TEST(K6AccountingLines, ByTheSystem)
{
    ScopedEnvironment key("KEST_OlderPassCodeKey", "00000000");
    const AccountingIds ids{"u1", "1234", "a9", "b7", "5678"};
    const std::string user = Attr("JOAU", "u1") + Attr("JOEP", "MTIzNA==");
    const std::string billing = Attr("ACID", "b7") + Attr("ACEP", "NTY3OA==");
    const struct {
        int system;
        AccountingIds ids;
        std::string lines;
    } cases[] = {
        {1, ids, user + Attr("DAID", "a9")},
        {2, ids, user + Attr("DAID", "")},
        {3, ids, Attr("JOAU", "UnknownUser") + Attr("JOEP", "") + Attr("DAID", "a9")},
        {4, ids, Attr("JOAU", "UnknownUser") + Attr("JOEP", "") + Attr("DAID", "") + billing},
        {5, ids, user + Attr("DAID", "a9") + billing},
        // An empty passcode goes out as an empty value; the IDs go out uncut and unscrambled.
        {5,
         {"u1", "", "a 9", "b7", ""},
         Attr("JOAU", "u1") + Attr("JOEP", "") + Attr("DAID", "a 9") + Attr("ACID", "b7") +
             Attr("ACEP", "")},
        // An ID the system does not send may hold anything.
        {3,
         {"u\"1", "x", "1234", "", ""},
         Attr("JOAU", "UnknownUser") + Attr("JOEP", "") + Attr("DAID", "1234")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        std::string lines = "old";
        EXPECT_EQ(AccountingLines(c.system, c.ids, lines), AccountingRefusal::None);
        EXPECT_EQ(lines, c.lines);
    }
    // No accounting, or a system the dialog does not offer, leaves the text as it was.
    for (const int system : {0, 6, -1}) {
        std::string lines = "old";
        EXPECT_EQ(AccountingLines(system, ids, lines), AccountingRefusal::None);
        EXPECT_EQ(lines, "old");
    }
}

// An ID is never rewritten (it would bill another account) and a passcode never sent in clear:
// either refusal leaves the text as it was.
TEST(K6AccountingLines, Refusals)
{
    const std::string tooLong(46, '7');
    const struct {
        int system;
        AccountingIds ids;
        AccountingRefusal refusal;
    } cases[] = {
        {1, {"u\"1", "", "a9", "", ""}, AccountingRefusal::Code},
        {1, {"u1", "", "a9\r\n@PJL X", "", ""}, AccountingRefusal::Code},
        {4, {"", "", "", "b\x01", ""}, AccountingRefusal::Code},
        {2, {"u1", tooLong, "", "", ""}, AccountingRefusal::Passcode},
        {5, {"u1", "1234", "a9", "b7", tooLong}, AccountingRefusal::Passcode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        std::string lines = "old";
        EXPECT_EQ(AccountingLines(c.system, c.ids, lines), c.refusal);
        EXPECT_EQ(lines, "old");
    }
    // A passcode of 45 bytes is scrambled.
    std::string lines;
    EXPECT_EQ(AccountingLines(2, {"u1", std::string(45, '7'), "", "", ""}, lines),
              AccountingRefusal::None);
    EXPECT_EQ(lines.find(std::string(45, '7')), std::string::npos);
}

TEST_F(K6Accounting, ValidateJBAID)
{
    const struct {
        const char* widget;
        const char* text;
        int result;
    } cases[] = {
        {"JBAUserID", "", -1},          {"DefAcctID", "  ", -2},
        {"JBABillingID", " b ", 0},     {"DefBillingID", "b", 0},
        {"JBAUserPasscode", "123", -3}, {"DefUserPasscode", "1", -3},
        {"JBABillingPasscode", "", 0},  {"DefBillingPasscode", "1234", 0},
        {"JBA Ok Button", "", -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widget);
        if (std::string(c.widget) != "JBA Ok Button") type(c.widget, c.text);
        EXPECT_EQ(older::secondline::ValidateJBAID(c.widget), c.result);
    }
    EXPECT_EQ(older::secondline::ValidateJBAID(nullptr), -4);
}

// Default codes: the head carries them after the banner line and before the language line.
TEST_F(K6Accounting, DefaultCodesInTheHead)
{
    choose("JBAEnabled", "SendUserAndAccount");
    choose("AcctPrompt", "DefAcctCodes");
    type("DefUserID", "u1");
    type("DefUserPasscode", "1234");
    type("DefAcctID", "a9");
    ASSERT_TRUE(older::secondline::AccountingAllowsPrinting());
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    // The stored passcode stays in clear; only the head's copy is scrambled.
    EXPECT_EQ(value("DefUserPasscode"), "1234");

    older::PjlJobAttributes job;
    job.hostName = "ws7";
    job.userName = "alice";
    job.accountingText = older::secondline::accountingText;
    older::PjlJobHead head;
    ASSERT_EQ(older::BuildPjlJobHead(job, head), older::PjlJobRefusal::None);
    EXPECT_EQ(head.jobType, "@PJL JOB MODE=PRINTER\n" + Attr("BANR", "OFF") + Attr("JOAU", "u1") +
                                Attr("JOEP", "MTIzNA==") + Attr("DAID", "a9"));
    EXPECT_EQ(head.language, "@PJL ENTER LANGUAGE = POSTSCRIPT\n");

    // Every Print builds the lines from the defaults as they are then.
    type("DefAcctID", "other");
    EXPECT_TRUE(older::secondline::AccountingAllowsPrinting());
    EXPECT_NE(older::secondline::accountingText.find(Attr("DAID", "other")), std::string::npos);
    // Accounting switched off: the next Print sends no IDs at all.
    choose("JBAEnabled", "NoJBA");
    EXPECT_TRUE(older::secondline::AccountingAllowsPrinting());
    EXPECT_EQ(older::secondline::accountingText, "");
}

TEST_F(K6Accounting, RunWithoutAWindow)
{
    info.setDriverMode(4);
    // Prompting without a window: no lines, the job prints without them.
    choose("JBAEnabled", "SendAll");
    choose("AcctPrompt", "PromptforEveryJob");
    EXPECT_TRUE(older::secondline::NoUIJBAStringAssembly());
    EXPECT_FALSE(older::secondline::accountingReady);
    EXPECT_EQ(older::secondline::accountingText, "");

    choose("AcctPrompt", "DefAcctCodes");
    type("DefUserID", "u1");
    type("DefBillingID", "b7");
    EXPECT_TRUE(older::secondline::NoUIJBAStringAssembly());
    EXPECT_TRUE(older::secondline::accountingReady);
    EXPECT_EQ(older::secondline::accountingText, Attr("JOAU", "u1") + Attr("JOEP", "") +
                                                     Attr("DAID", "") + Attr("ACID", "b7") +
                                                     Attr("ACEP", ""));

    // Defaults a head cannot carry: the job must not print; nothing is shown or logged in clear.
    older::secondline::accountingReady = false;
    ASSERT_TRUE(SetFeatureOptValue("DefUserID", "u1\"", 1));
    EXPECT_FALSE(older::secondline::NoUIJBAStringAssembly());
    EXPECT_FALSE(older::secondline::accountingReady);
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(K6Accounting, SetupDialog)
{
    // "Send All" with a prompt at every job asks for no default ID, as every system does: the
    // defaults stay closed and OK is open.
    choose("AcctPrompt", "PromptforEveryJob");
    choose("JBAEnabled", "SendAll");
    InvokeAccountingDialog();
    EXPECT_TRUE(shown("AccountingSetupDialog"));
    EXPECT_FALSE(shown("AccountingSystemHintBox"));
    EXPECT_TRUE(shown("AcctPromptBox"));
    for (const char* field : {"DefUserID", "DefAcctID", "DefBillingID", "DefAcctLabel"})
        EXPECT_FALSE(sensitive(field)) << field;
    EXPECT_TRUE(sensitive("ConcealUserID"));
    EXPECT_TRUE(sensitive("ConcealAccount"));
    EXPECT_TRUE(sensitive("Accounting Ok Button"));
    // The default codes lay the defaults out; the empty user ID took the login name.
    choose("AcctPrompt", "DefAcctCodes");
    PromptTypeCallback();
    for (const char* field : {"DefUserID", "DefAcctID", "DefBillingID", "DefAcctLabel"})
        EXPECT_TRUE(sensitive(field)) << field;
    EXPECT_EQ(value("DefUserID"), "alice");

    // Billing only, with defaults: the billing ID is needed; its passcode follows the ID as it is
    // typed.
    choose("JBAEnabled", "SendBillingOnly");
    CheckAccountingSystem();
    for (const char* field : {"DefUserID", "DefUserPasscode", "DefAcctID", "ConcealUserID"})
        EXPECT_FALSE(sensitive(field)) << field;
    EXPECT_TRUE(sensitive("DefBillingID"));
    EXPECT_FALSE(sensitive("DefBillingPasscode"));
    EXPECT_FALSE(sensitive("Accounting Ok Button"));
    type("DefBillingID", "b7");
    EnableAcctSetupOK();
    EXPECT_TRUE(sensitive("Accounting Ok Button"));
    EXPECT_TRUE(sensitive("DefBillingPasscode"));
    type("DefBillingID", "");
    EnableAcctSetupOK();
    EXPECT_FALSE(sensitive("DefBillingPasscode"));
    type("DefBillingID", "b7");
    EnableAcctSetupOK();

    // Blanks only are no ID and are not replaced by the login name.
    choose("JBAEnabled", "SendUserOnly");
    type("DefUserID", "   ");
    CheckAccountingSystem();
    EXPECT_EQ(value("DefUserID"), "   ");
    EXPECT_FALSE(sensitive("Accounting Ok Button"));

    // None: the hint instead of the fields, OK closes without saving, and Cancel restores what
    // the dialog found when it opened.
    choose("JBAEnabled", "NoJBA");
    CheckAccountingSystem();
    EXPECT_TRUE(shown("AccountingSystemHintBox"));
    EXPECT_FALSE(shown("AcctPromptBox"));
    EXPECT_TRUE(sensitive("Accounting Ok Button"));
    AccountingOk();
    EXPECT_FALSE(shown("AccountingSetupDialog"));
    AccountingCancel();
    EXPECT_EQ(option("JBAEnabled"), "SendAll");
    EXPECT_EQ(option("AcctPrompt"), "PromptforEveryJob");
}

TEST_F(K6Accounting, PromptLayoutBySystem)
{
    const struct {
        const char* system;
        bool user, account, billing;
        int height;
        bool okAtOnce;
    } cases[] = {
        {"SendUserAndAccount", true, true, false, 150, false},
        {"SendUserOnly", true, false, false, 100, true},
        {"SendAccountOnly", false, true, false, 100, false},
        {"SendBillingOnly", false, false, true, 100, false},
        {"SendAll", true, true, true, 200, false},
    };
    choose("AcctPrompt", "PromptforEveryJob");
    choose("ConcealUserID", "True");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        type("JBAUserID", "");
        choose("JBAEnabled", c.system);
        older::secondline::accountingReady = false;
        EXPECT_FALSE(older::secondline::AccountingAllowsPrinting());
        EXPECT_TRUE(shown("CorvaneJBADialog"));
        EXPECT_EQ(shown("CorvaneJBAUserFixed"), c.user);
        EXPECT_EQ(shown("CorvaneJBAAccountFixed"), c.account);
        EXPECT_EQ(shown("CorvaneJBABillingFixed"), c.billing);
        EXPECT_EQ(director.widget("CorvaneJBADialog")->height, c.height);
        EXPECT_EQ(director.widget("CorvaneJBADialog")->width, 325);
        EXPECT_EQ(value("JBAUserID"), c.user ? "alice" : "");
        // The user ID is masked but prefilled; the account ID is not masked.
        if (c.user) {
            EXPECT_FALSE(director.widget("JBAUserID")->textVisible);
        }
        if (c.account) {
            EXPECT_TRUE(director.widget("JBAAcctID")->textVisible);
        }
        EXPECT_EQ(sensitive("JBAUserPasscode"), c.user);
        EXPECT_EQ(sensitive("JBA Ok Button"), c.okAtOnce);
        director.widget("CorvaneJBADialog")->visible = false;
    }
}

TEST_F(K6Accounting, PromptOkCancelAndTheSecondPrint)
{
    choose("AcctPrompt", "PromptforEveryJob");
    choose("JBAEnabled", "SendAll");
    EXPECT_FALSE(older::secondline::AccountingAllowsPrinting());
    // OK waits for all three IDs while they are typed.
    for (const char* entry : {"JBAAcctID", "JBABillingID"}) {
        CheckJBAOKButton();
        EXPECT_FALSE(sensitive("JBA Ok Button"));
        type(entry, "9");
    }
    CheckJBAOKButton();
    EXPECT_TRUE(sensitive("JBA Ok Button"));
    type("JBAUserID", "");
    CheckJBAOKButton();
    EXPECT_FALSE(sensitive("JBA Ok Button"));
    type("JBAUserID", "u1");

    // A passcode of three characters: the message, the prompt stays, nothing is ready.
    type("JBAUserPasscode", "123");
    JBAValidateAcctCodes();
    ASSERT_EQ(OpenPopups().size(), 1u);
    EXPECT_EQ(OpenPopups()[0].second,
              "The passcode must be at least 4 characters long or left blank if it is not "
              "required.");
    CloseCurrentPopupDialog();
    EXPECT_TRUE(shown("CorvaneJBADialog"));
    EXPECT_FALSE(older::secondline::accountingReady);
    EXPECT_EQ(older::secondline::accountingText, "");

    // The billing passcode is tested once the user's passed.
    type("JBAUserPasscode", "1234");
    type("JBABillingPasscode", "56");
    JBAValidateAcctCodes();
    EXPECT_EQ(OpenPopups().size(), 1u);
    CloseCurrentPopupDialog();
    EXPECT_FALSE(older::secondline::accountingReady);

    // An ID the head's quotes cannot carry is refused, not rewritten.
    type("JBABillingPasscode", "");
    type("JBAAcctID", "a\"9");
    JBAValidateAcctCodes();
    ASSERT_EQ(OpenPopups().size(), 1u);
    EXPECT_EQ(OpenPopups()[0].second,
              "The accounting codes hold a character a job ticket cannot carry.");
    CloseCurrentPopupDialog();
    EXPECT_TRUE(shown("CorvaneJBADialog"));
    EXPECT_FALSE(older::secondline::accountingReady);

    type("JBAAcctID", "a9");
    JBAValidateAcctCodes();
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_TRUE(older::secondline::accountingReady);
    EXPECT_EQ(older::secondline::accountingText, Attr("JOAU", "u1") + Attr("JOEP", "MTIzNA==") +
                                                     Attr("DAID", "a9") + Attr("ACID", "9") +
                                                     Attr("ACEP", ""));
    // The second Print does not prompt.
    EXPECT_TRUE(older::secondline::AccountingAllowsPrinting());
    EXPECT_FALSE(shown("CorvaneJBADialog"));
}

TEST_F(K6Accounting, PromptCancel)
{
    choose("AcctPrompt", "PromptforEveryJob");
    choose("JBAEnabled", "SendUserOnly");
    EXPECT_FALSE(older::secondline::AccountingAllowsPrinting());
    JBACancelCallback();
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    ASSERT_EQ(OpenPopups().size(), 1u);
    EXPECT_EQ(OpenPopups()[0].second,
              "This job has been canceled. A job cannot be submitted without accounting codes "
              "when Accounting is enabled.");
    EXPECT_FALSE(older::secondline::accountingReady);
    // The next Print asks again.
    CloseCurrentPopupDialog();
    EXPECT_FALSE(older::secondline::AccountingAllowsPrinting());
    EXPECT_TRUE(shown("CorvaneJBADialog"));
}

}  // namespace
