// The variants' colour accounting over the Opalis K7's documents: the accounting lines, the Print
// button's policy, the print-time dialog and the set-up dialog with its colour warning. A job the
// accounting lets through is printed with a window, through the line's print road.
#include <olderplugin/ColourAccounting.h>
#include <olderplugin/SharedRoutines.h>

#include <gtest/gtest.h>
#include <testsupport/LogCapture.h>
#include <uikit/Validation.h>

#include "ColourAccountingTestSupport.h"
#include "K6PrintRoadFixture.h"
#include "OpalisK7Documents.h"

#include <string>
#include <tuple>

extern "C" const char* AccountingDialogFeatureList;

namespace older::models {
extern const SecondLineProfile kOpalisK7;
}

namespace {

namespace colour = older::colouraccounting;
using colour::PrintStep;

const std::string kPrefix = "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"";

TEST(ColourAccountingLines, ByTheKind)
{
    const auto& form = older::kPjlCommentAccounting;
    const std::string user = kPrefix + "CVQ_USERID,u1\";\n";
    EXPECT_EQ(colour::AccountingLines(form, 3, "u1", "a9"), user + kPrefix + "CVQ_ACCTID,a9\";\n");
    EXPECT_EQ(colour::AccountingLines(form, 1, "u1", "a9"),
              user + kPrefix + "CVQ_GENERALACCT,a9\";\n");
    EXPECT_EQ(colour::AccountingLines(form, 2, "u1", "a9"),
              user + kPrefix + "CVQ_GROUPACCT,a9\";\n");
    for (const int none : {0, 4, -1})
        EXPECT_EQ(colour::AccountingLines(form, none, "u1", "a9"), user);
    // An empty ID (a default the host could not give) is written empty.
    EXPECT_EQ(colour::AccountingLines(form, 0, "", ""), kPrefix + "CVQ_USERID,\";\n");
}

TEST(ColourAccountingPrintStep, ByPolicyColourModeAndJobType)
{
    const struct {
        int system;
        bool ready;
        int policy, colourMode, jobType;
        PrintStep step;
    } cases[] = {
        {0, false, 0, 0, 0, PrintStep::Pass},  // no accounting
        {1, true, 0, 0, 0, PrintStep::Hold},   // the flag already set: no prompt
        {2, true, 1, 0, 5, PrintStep::Hold},
        {1, false, 0, 1, 0, PrintStep::Prompt},    // Always Prompt
        {2, false, 1, 0, 5, PrintStep::Defaults},  // Do Not Prompt
        {1, false, 2, 0, 0, PrintStep::Prompt},    // Only Prompt for Color
        {1, false, 2, 1, 5, PrintStep::Pass},
        {1, false, 3, 0, 5, PrintStep::Prompt},  // Only Prompt for Fax
        {1, false, 3, 0, 0, PrintStep::Pass},
        {2, false, 4, 1, 5, PrintStep::Prompt},  // Color and Fax: a black-and-white fax
        {2, false, 4, 0, 0, PrintStep::Prompt},
        {2, false, 4, 1, 0, PrintStep::Pass},
        {1, false, 5, 0, 0, PrintStep::Hold},  // a policy the set-up does not offer
        {1, false, -1, 0, 0, PrintStep::Hold},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.system << " " << c.ready << " " << c.policy << " "
                                        << c.colourMode << " " << c.jobType);
        EXPECT_EQ(colour::DecidePrintStep(c.system, c.ready, c.policy, c.colourMode, c.jobType),
                  c.step);
    }
}

// The Opalis K7's documents with a window, the accounting callbacks bound as the host binds the
// plugin's exports, and the constraints on.
class K7Accounting : public K6PrintRoad {
  protected:
    void SetUp() override
    {
        K6PrintRoad::SetUp();
        info.setDriverMode(1);
        older::secondline::UseProfile(older::models::kOpalisK7);
        ASSERT_TRUE(InitializeConstraints());
        AccountingDialogFeatureList =
            ",JBAEnabled,AcctPrompt,SaveAcctCodes,ConcealUserID,ConcealAccount,DefUserID,"
            "DefUserPasscode,DefAcctID,";
        ResetColourAccounting();
        for (const auto& [name, callback] : kColourAccountingCallbacks) bind(name, callback);
        print("job.ps");
    }
    // Types into an entry and runs its callback, as the user's typing does.
    void typeIn(const char* entry, const char* text)
    {
        type(entry, text);
        GTKObject* widget = director.widget(entry);
        ASSERT_NE(widget, nullptr) << entry;
        if (widget->callback != nullptr) widget->callback();
    }
    bool sensitive(const char* widget) { return director.widget(widget)->sensitive; }
    std::string entry(const char* widget)
    {
        std::string value;
        director.widget(widget)->getProperty("Value", value);
        return value;
    }
    int index(const char* feature)
    {
        int at = -1;
        GetFeatureOptValue(feature, &at);
        return at;
    }
    // Accounting on, the policy chosen, the IDs asked now.
    void standardPrompting(const char* policy = "AcctPromptAlways")
    {
        choose("JBAEnabled", "StandardAccounting");
        choose("AcctPrompt", policy);
    }
};

// Do Not Prompt: the defaults become the lines at Print, and the job prints.
TEST_F(K7Accounting, DefaultsBecomeTheLines)
{
    const std::string user = kPrefix + "CVQ_USERID,u1\";\n";
    const struct {
        const char* system;
        const char* type;  // null: as the constraints leave it
        std::string lines;
    } cases[] = {
        {"NetworkAccounting", nullptr, user + kPrefix + "CVQ_ACCTID,a9\";\n"},
        {"StandardAccounting", "JBADefUser", user},
        {"StandardAccounting", "JBADefGeneral", user + kPrefix + "CVQ_GENERALACCT,a9\";\n"},
        {"StandardAccounting", "JBADefGroup", user + kPrefix + "CVQ_GROUPACCT,a9\";\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        colour::ready = false;
        choose("JBAEnabled", c.system);
        choose("AcctPrompt", "AcctPromptNone");
        if (c.type != nullptr) choose("DefAcctType", c.type);
        type("DefUserID", "u1");
        type("DefAcctID", "a9");
        EXPECT_TRUE(colour::PrintButtonStep());
        EXPECT_EQ(colour::text, c.lines);
        EXPECT_FALSE(shown("CorvaneJBADialog"));
    }
    // Network accounting writes the account line whatever the default account type says.
    choose("JBAEnabled", "NetworkAccounting");
    colour::ready = false;
    older::iAccountType = 0;
    ASSERT_TRUE(SetFeatureWithIndex("DefAcctType", 0, 1, 0));
    EXPECT_TRUE(colour::PrintButtonStep());
    EXPECT_EQ(colour::text, user + kPrefix + "CVQ_ACCTID,a9\";\n");

    colour::ready = false;
    PrintButtonInvocation();
    EXPECT_NE(printed(), "");
}

TEST_F(K7Accounting, PolicyAtPrint)
{
    // Only Prompt for Color: automatic colour asks first and prints nothing yet; black and white
    // prints at once, without accounting lines.
    standardPrompting("AcctPromptColor");
    for (const auto& [mode, option, prompts] :
         {std::tuple{"CCAutomatic", 0, true}, std::tuple{"CCBlackAndWhite", 1, false}}) {
        SCOPED_TRACE(mode);
        choose("ColorMode", mode);
        ASSERT_EQ(index("ColorMode"), option);
        PrintButtonInvocation();
        EXPECT_EQ(shown("CorvaneJBADialog"), prompts);
        EXPECT_EQ(printed().empty(), prompts);
        EXPECT_EQ(colour::ready, !prompts);
        EXPECT_EQ(colour::text, "");
        if (prompts) JBACancelCallback();
    }
}

TEST_F(K7Accounting, ColourAndFaxPromptsForAFaxInBlackAndWhiteAndCancelPrintsNothing)
{
    standardPrompting("AcctPromptColorFax");
    ASSERT_TRUE(SetFeatureWithIndex("ColorMode", 1, 1, 0));
    choose("InstOptLanFax", "LanFaxInstalled");
    ASSERT_TRUE(SetFeatureWithIndex("JobType", 5, 1, 0));
    ASSERT_EQ(index("JobType"), 5);
    EXPECT_FALSE(colour::PrintButtonStep());
    EXPECT_TRUE(shown("CorvaneJBADialog"));
    EXPECT_EQ(text("CorvaneJBADialog"), "Corvane Standard Accounting");
    EXPECT_TRUE(shown("CorvaneJBAReckonerFixed"));
    EXPECT_FALSE(shown("CorvaneJBANetFixed"));
    EXPECT_FALSE(colour::ready);
    // Cancel ends the attempt: the shared prompt's message, nothing printed.
    JBACancelCallback();
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_EQ(text("SecureDialog Error Label"),
              "This job has been canceled. A job cannot be submitted \n"
              "without Accounting Codes when Accounting enabled\n");
    PrintButtonInvocation();
    JBACancelCallback();
    EXPECT_EQ(printed(), "");

    // The flag set by an earlier pass: no prompt.
    colour::ready = true;
    choose("AcctPrompt", "AcctPromptAlways");
    EXPECT_TRUE(colour::PrintButtonStep());
    EXPECT_FALSE(shown("CorvaneJBADialog"));
}

// "Enter at the Device": OK prints at once, validates nothing and writes no accounting text.
TEST_F(K7Accounting, EnteredAtTheDevicePrintsAtOnce)
{
    standardPrompting();
    choose("CSAFDI", "True");
    choose("CSAFDIPrompt", "CSAFDIDevice");
    PrintButtonInvocation();
    ASSERT_TRUE(shown("CorvaneJBADialog"));
    EXPECT_EQ(printed(), "");
    EXPECT_TRUE(sensitive("JBA Ok Button"));
    type("JBAAudUserID", "not<checked");
    JBAValidateAcctCodes();
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_FALSE(shown("SecureDialog Error Window"));
    EXPECT_NE(printed(), "");
    EXPECT_EQ(colour::text, "");
}

TEST_F(K7Accounting, OkButtonOfThePrintTimeDialog)
{
    standardPrompting();
    choose("CSAFDI", "True");
    choose("CSAFDIPrompt", "CSAFDIClient");
    colour::accountingSystem = 1;
    colour::JBAInvokeInterface();
    EXPECT_FALSE(sensitive("JBA Ok Button"));
    choose("JBAAudAcctType", "JBAAudGeneral");
    // A user ID is enough for the entries' rule, whatever the account type.
    typeIn("JBAAudUserID", "u1");
    EXPECT_TRUE(sensitive("JBA Ok Button"));
    // The radio group's rule also wants the account ID of a general or group account.
    EnableAcctPrintOK();
    EXPECT_FALSE(sensitive("JBA Ok Button"));
    typeIn("JBAAudAccountID", "a9");
    EnableAcctPrintOK();
    EXPECT_TRUE(sensitive("JBA Ok Button"));
    typeIn("JBAAudAccountID", "");
    EXPECT_TRUE(sensitive("JBA Ok Button"));
    // At the device nothing is typed here; back to Enter Now the account type is None again.
    choose("CSAFDIPrompt", "CSAFDIDevice");
    EXPECT_TRUE(sensitive("JBA Ok Button"));
    typeIn("JBAAudUserID", "");
    choose("CSAFDIPrompt", "CSAFDIClient");
    EXPECT_EQ(option("JBAAudAcctType"), "JBAAudUser");
    EXPECT_FALSE(sensitive("JBA Ok Button"));

    // Network accounting needs both IDs.
    choose("JBAEnabled", "NetworkAccounting");
    colour::accountingSystem = 2;
    colour::JBAInvokeInterface();
    EXPECT_EQ(text("CorvaneJBADialog"), "Corvane Network Accounting");
    EXPECT_TRUE(shown("CorvaneJBANetFixed"));
    EXPECT_FALSE(shown("CorvaneJBAReckonerFixed"));
    typeIn("JBANetUserID", "u1");
    typeIn("JBANetAccountID", "");
    EXPECT_FALSE(sensitive("JBA Ok Button"));
    typeIn("JBANetAccountID", "a9");
    EXPECT_TRUE(sensitive("JBA Ok Button"));
}

// The prompted IDs become the lines, or a refused one keeps the dialog open with the error.
TEST_F(K7Accounting, PromptedIds)
{
    choose("JBAEnabled", "NetworkAccounting");
    choose("AcctPrompt", "AcctPromptAlways");
    type("DefUserID", "u1");
    type("DefAcctID", "a9");
    PrintButtonInvocation();
    ASSERT_TRUE(shown("CorvaneJBADialog"));
    // The defaults are prefilled.
    EXPECT_EQ(entry("JBANetUserID"), "u1");
    EXPECT_EQ(entry("JBANetAccountID"), "a9");

    typeIn("JBANetAccountID", "a<9");
    JBAValidateAcctCodes();
    char* expected = ValidateName("a<9", older::kAccountingIdCharacters);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(text("SecureDialog Error Label"), expected);
    delete[] expected;
    EXPECT_TRUE(shown("SecureDialog Error Window"));
    EXPECT_TRUE(shown("CorvaneJBADialog"));
    EXPECT_EQ(entry("JBANetAccountID"), "");
    EXPECT_FALSE(colour::ready);
    EXPECT_EQ(printed(), "");

    SecureDialogErrorDialog();
    EXPECT_FALSE(shown("SecureDialog Error Window"));
    typeIn("JBANetAccountID", "a 7");
    JBAValidateAcctCodes();
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_EQ(colour::text, kPrefix + "CVQ_USERID,u1\";\n" + kPrefix + "CVQ_ACCTID,a 7\";\n");
    EXPECT_NE(printed(), "");
}

// A default ID goes out as it stands, unless the ticket's quotes cannot carry it or it is longer
// than the IDs' buffers: then nothing prints and nothing is rewritten.
TEST_F(K7Accounting, RefusedDefaults)
{
    kest::test::TestLogPath();
    kest::test::LogCapture log;
    for (const std::string& id :
         {std::string("u\"1"), std::string("u1\r\n@PJL X"), std::string(128, 'u')}) {
        SCOPED_TRACE(id.size());
        colour::ready = false;
        colour::text = "earlier";
        choose("JBAEnabled", "NetworkAccounting");
        choose("AcctPrompt", "AcctPromptNone");
        ASSERT_TRUE(SetFeatureOptValue("DefUserID", id.c_str(), 1));
        type("DefAcctID", "a9");
        PrintButtonInvocation();
        EXPECT_EQ(printed(), "");
        EXPECT_FALSE(colour::ready);
        EXPECT_EQ(colour::text, "earlier");
        EXPECT_TRUE(shown("SecureDialog Error Window"));
        EXPECT_EQ(entry("DefUserID"), id);
    }
    // 127 bytes fit.
    colour::ready = false;
    type("DefUserID", std::string(127, 'u').c_str());
    EXPECT_TRUE(colour::PrintButtonStep());
    // The log says which ID and why, never the ID.
    const std::string logged = log.text();
    EXPECT_NE(logged.find("the default user ID holds a carriage return"), std::string::npos)
        << logged;
    EXPECT_NE(logged.find("the default user ID is longer than 127 bytes"), std::string::npos);
    EXPECT_EQ(logged.find("u\"1"), std::string::npos);
    EXPECT_EQ(logged.find("uuuuuuuu"), std::string::npos) << logged;
}

TEST_F(K7Accounting, ConcealedIdsAreMasked)
{
    const struct {
        const char* system;
        const char* user;
        const char* account;
    } systems[] = {{"StandardAccounting", "JBAAudUserID", "JBAAudAccountID"},
                   {"NetworkAccounting", "JBANetUserID", "JBANetAccountID"}};
    for (const auto& s : systems) {
        for (const bool concealUser : {false, true}) {
            for (const bool concealAccount : {false, true}) {
                SCOPED_TRACE(testing::Message() << s.system << concealUser << concealAccount);
                colour::ready = false;
                choose("JBAEnabled", s.system);
                choose("AcctPrompt", "AcctPromptAlways");
                choose("ConcealUserID", concealUser ? "True" : "False");
                choose("ConcealAccount", concealAccount ? "True" : "False");
                type("DefUserID", "u1");
                type("DefAcctID", "a9");
                choose("JBAAudAcctType", "JBAAudGeneral");
                ASSERT_FALSE(colour::PrintButtonStep());
                EXPECT_EQ(director.widget(s.user)->shownText(), concealUser ? "****" : "u1");
                EXPECT_EQ(director.widget(s.account)->shownText(), concealAccount ? "****" : "a9");
            }
        }
    }
}

TEST_F(K7Accounting, SetupDialogLabelsAndOkButton)
{
    choose("JBAEnabled", "StandardAccounting");
    choose("AcctPrompt", "AcctPromptNone");
    InvokeAccountingDialog();
    ASSERT_TRUE(shown("AccountingSetupDialog"));
    EXPECT_TRUE(shown("AcctPromptBox"));
    EXPECT_FALSE(shown("AccountingSystemHint"));
    for (const char* label : {"DefUserIDReqLabel", "DefAcctTypeReqLabel", "DefAcctReqLabel"})
        EXPECT_TRUE(shown(label)) << label;
    for (const char* label : {"DefUserIDOptLabel", "DefAcctTypeOptLabel", "DefAcctOptLabel"})
        EXPECT_FALSE(shown(label)) << label;
    // Do Not Prompt wants a default user ID, and the account ID of a general or group account.
    EXPECT_FALSE(sensitive("Accounting Ok Button"));
    typeIn("DefUserID", "u1");
    EXPECT_TRUE(sensitive("Accounting Ok Button"));
    choose("DefAcctType", "JBADefGroup");
    EXPECT_FALSE(sensitive("Accounting Ok Button"));
    typeIn("DefAcctID", "a9");
    EXPECT_TRUE(sensitive("Accounting Ok Button"));

    // Prompting: the defaults are optional, OK always allowed.
    typeIn("DefUserID", "");
    choose("AcctPrompt", "AcctPromptFax");
    EXPECT_TRUE(sensitive("Accounting Ok Button"));
    EXPECT_TRUE(shown("DefUserIDOptLabel"));
    EXPECT_FALSE(shown("DefUserIDReqLabel"));

    // Network accounting has no default account type.
    choose("JBAEnabled", "NetworkAccounting");
    for (const char* widget :
         {"DefAcctTypeLabel", "DefAcctType", "DefAcctTypeReqLabel", "DefAcctTypeOptLabel"})
        EXPECT_FALSE(shown(widget)) << widget;

    // None asks for nothing: OK is allowed again.
    choose("JBAEnabled", "StandardAccounting");
    choose("AcctPrompt", "AcctPromptNone");
    EXPECT_FALSE(sensitive("Accounting Ok Button"));
    choose("JBAEnabled", "NoJBA");
    EXPECT_TRUE(sensitive("Accounting Ok Button"));
    EXPECT_TRUE(shown("AccountingSystemHint"));
    EXPECT_FALSE(shown("AcctPromptBox"));
}

TEST_F(K7Accounting, ColourWarning)
{
    standardPrompting("AcctPromptColor");
    InvokeAccountingDialog();
    EXPECT_FALSE(shown("AcctColorWarningDialog"));
    choose("AcctPrompt", "AcctPromptFax");
    EXPECT_FALSE(shown("AcctColorWarningDialog"));
    choose("AcctPrompt", "AcctPromptColorFax");
    EXPECT_TRUE(shown("AcctColorWarningDialog"));
    choose("AcctColorModeSwitch", "AcctColorModeForceBW");
    AcctColorWarningOK();
    EXPECT_FALSE(shown("AcctColorWarningDialog"));
    // The colour mode changes with the set-up's OK.
    EXPECT_EQ(option("ColorMode"), "CCAutomatic");
    AccountingOk();
    EXPECT_EQ(option("ColorMode"), "CCBlackAndWhite");
    EXPECT_FALSE(shown("AccountingSetupDialog"));
    EXPECT_FALSE(colour::setupOpen);
    // Closed, a colour policy warns no more.
    choose("AcctPrompt", "AcctPromptColor");
    EXPECT_FALSE(shown("AcctColorWarningDialog"));
}

// The colour warning's text as the device's documentation words it, typos and double blanks kept.
TEST_F(K7Accounting, ColourWarningText)
{
    EXPECT_EQ(text("AcctColorWarning Label"),
              "This prompt option is based on the color setting in the Printer Properties window "
              "not by the concent of the document.  It is possible that you will be prompted to "
              "print a black and white document if the color setting in the driver is selected."
              "\r\r(Note: Regardless of the prompt, you will not be charged for a black and white "
              "print if your account is set up to charge for color prints only.)\r\rTo help avoid "
              "any confusion you may choose to change the default setting of the Color Correction "
              "feature to Black and White");
    EXPECT_EQ(director.widget("AcctColorModeSwitch")->children().size(), 2u);
    EXPECT_EQ(text("FDI Info Label"),
              "Your job will be held at the device until you enter the "
              "proper authentication information.");
}

TEST_F(K7Accounting, CancelRestoresBothLists)
{
    standardPrompting("AcctPromptFax");
    InvokeAccountingDialog();
    AccountingOk();  // the colour warning's choice is kept: Keep existing
    InvokeAccountingDialog();
    choose("JBAEnabled", "NetworkAccounting");
    choose("AcctPrompt", "AcctPromptColor");
    ASSERT_TRUE(shown("AcctColorWarningDialog"));
    choose("AcctColorModeSwitch", "AcctColorModeForceBW");
    AcctColorWarningCancel();
    EXPECT_EQ(option("AcctColorModeSwitch"), "AcctColorModeUnchanged");
    choose("AcctColorModeSwitch", "AcctColorModeForceBW");
    AccountingCancel();
    EXPECT_FALSE(shown("AccountingSetupDialog"));
    EXPECT_EQ(option("JBAEnabled"), "StandardAccounting");
    EXPECT_EQ(option("AcctPrompt"), "AcctPromptFax");
    EXPECT_EQ(option("AcctColorModeSwitch"), "AcctColorModeUnchanged");
    EXPECT_EQ(index("ColorMode"), 0);
}

}  // namespace
