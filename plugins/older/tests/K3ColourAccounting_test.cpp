// Colour accounting in the first line's form, over the Opalis K3's documents with the line's print
// road: the accounting comment lines of the printed ticket from the prompt and from the defaults,
// the prompt's OK by the system, its Cancel, the colour warning of the set-up dialog, the IDs'
// bounds and the run without a window.
#include <olderplugin/ColourAccounting.h>
#include <olderplugin/SharedRoutines.h>

#include <gtest/gtest.h>
#include <uikit/Validation.h>

#include "ColourAccountingTestSupport.h"
#include "PrintButtonFixture.h"

#include <string>

extern "C" const char* AccountingDialogFeatureList;
extern "C" const char* AcctColorDialogFeatureList;

namespace older::models {
extern const OlderModelProfile kOpalisK3;
}

namespace {

namespace colour = older::colouraccounting;

std::string Line(const std::string& value)
{
    return "%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"" + value + "\";\n";
}

class K3Accounting : public PrintButtonHost {
  protected:
    void SetUp() override
    {
        PrintButtonHost::SetUp();
        if (HasFatalFailure()) return;
        older::SetActiveProfile(&older::models::kOpalisK3);
        info.setDriverMode(1);
        ResetColourAccounting();
        for (const auto& [name, callback] : kColourAccountingCallbacks) bind(name, callback);
    }
    void TearDown() override
    {
        older::SetActiveProfile(nullptr);
        PrintButtonHost::TearDown();
    }
    // The accounting comment lines of the printed job, in order; "" when none or nothing printed.
    std::string accountingLines()
    {
        const std::string job = printed();
        std::string lines;
        for (std::size_t at = job.find("%%OID_ATT_ACCOUNTING"); at != std::string::npos;
             at = job.find("%%OID_ATT_ACCOUNTING", at + 1)) {
            lines += job.substr(at, job.find('\n', at) + 1 - at);
        }
        return lines;
    }
    bool sensitive(const char* widget) { return director.widget(widget)->sensitive; }
    std::string entry(const char* widget)
    {
        std::string value;
        director.widget(widget)->getProperty("Value", value);
        return value;
    }
    // Accounting on with the policy, Print pressed: the prompt shows for a prompting policy.
    void pressPrint(const char* system, const char* policy = "AcctPromptColor")
    {
        std::filesystem::remove(root / "printed");
        colour::ready = false;
        director.widget("SecureDialog Error Window")->visible = false;
        ASSERT_TRUE(SetFeatureWithIndex("ColorMode", 0, 1, 0));
        choose("JBAEnabled", system);
        choose("AcctPrompt", policy);
        PrintButtonInvocation();
    }
};

TEST_F(K3Accounting, FormOfTheLines)
{
    const auto& form = older::kPostScriptCommentAccounting;
    EXPECT_EQ(colour::AccountingLines(form, 3, "u1", "a9"),
              Line("CVQ_USERID,u1") + Line("CVQ_ACCTID,a9"));
    EXPECT_EQ(colour::AccountingLines(form, 2, "u1", "g7"),
              Line("CVQ_USERID,u1") + Line("CVQ_GROUPACCT,g7"));
    EXPECT_EQ(colour::AccountingLines(form, 0, "u1", "a9"), Line("CVQ_USERID,u1"));
    EXPECT_STREQ(AcctColorDialogFeatureList, ",AcctColorModeSwitch,");
}

// The prompted IDs as the printed ticket carries them: network accounting writes its account
// line whatever the account types say; standard accounting writes the prompt's account type and
// checks the account only when the default account type has one.
TEST_F(K3Accounting, PromptedIdsInTheTicket)
{
    const struct {
        const char* system;
        int defaultType;  // DefAcctType
        const char* promptedType;
        const char* user;
        const char* account;
        std::string lines;  // empty: refused, the prompt stays
        const char* cleared = "";
    } cases[] = {
        {"NetworkAccounting", 0, "JBAAudUser", "u1", "a9",
         Line("CVQ_USERID,u1") + Line("CVQ_ACCTID,a9")},
        {"NetworkAccounting", 2, "JBAAudGeneral", "u1", "a9",
         Line("CVQ_USERID,u1") + Line("CVQ_ACCTID,a9")},
        {"StandardAccounting", 0, "JBAAudUser", "u1", "a9", Line("CVQ_USERID,u1")},
        // Not checked, but written as the prompt's type says.
        {"StandardAccounting", 0, "JBAAudGroup", "u1", "g7",
         Line("CVQ_USERID,u1") + Line("CVQ_GROUPACCT,g7")},
        {"StandardAccounting", 0, "JBAAudGroup", "u1", "g<7",
         Line("CVQ_USERID,u1") + Line("CVQ_GROUPACCT,g<7")},
        // Checked: an empty standard account passes, a character ValidateJBAID refuses does not.
        {"StandardAccounting", 1, "JBAAudGeneral", "u1", "",
         Line("CVQ_USERID,u1") + Line("CVQ_GENERALACCT,")},
        {"StandardAccounting", 1, "JBAAudGeneral", "u1", "g<7", "", "JBAAudAccountID"},
        {"StandardAccounting", 0, "JBAAudUser", "", "", "", "JBAAudUserID"},
        {"NetworkAccounting", 0, "JBAAudUser", "u1", "", "", "JBANetAccountID"},
        {"NetworkAccounting", 0, "JBAAudUser", "", "a9", "", "JBANetUserID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.system << " " << c.defaultType << " " << c.promptedType
                                        << " \"" << c.user << "\" \"" << c.account << "\"");
        pressPrint(c.system);
        ASSERT_TRUE(shown("CorvaneJBADialog"));
        EXPECT_EQ(printed(), "");
        ASSERT_TRUE(SetFeatureWithIndex("DefAcctType", c.defaultType, 1, 0));
        ASSERT_TRUE(SetFeatureWithIndex("CSAFDIPrompt", 1, 1, 0));
        choose("JBAAudAcctType", c.promptedType);
        const bool network = std::string(c.system) == "NetworkAccounting";
        type(network ? "JBANetUserID" : "JBAAudUserID", c.user);
        type(network ? "JBANetAccountID" : "JBAAudAccountID", c.account);
        JBAValidateAcctCodes();
        EXPECT_EQ(shown("CorvaneJBADialog"), c.lines.empty());
        EXPECT_EQ(shown("SecureDialog Error Window"), c.lines.empty());
        EXPECT_EQ(accountingLines(), c.lines);
        if (c.lines.empty()) {
            EXPECT_EQ(printed(), "");
            EXPECT_EQ(entry(c.cleared), "");
            JBACancelCallback();
        }
    }
}

// "Enter at the Device" lets standard accounting print at once without lines or checks; network
// accounting still checks its IDs (its prompt asks for them: the constraints leave it no device
// entry, so the test switches the system under the open prompt).
TEST_F(K3Accounting, EnteredAtTheDevice)
{
    pressPrint("StandardAccounting");
    choose("CSAFDI", "True");
    choose("CSAFDIPrompt", "CSAFDIDevice");
    ASSERT_EQ(option("CSAFDIPrompt"), "CSAFDIDevice");
    type("JBAAudUserID", "not<checked");
    JBAValidateAcctCodes();
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_FALSE(shown("SecureDialog Error Window"));
    EXPECT_NE(printed(), "");
    EXPECT_EQ(accountingLines(), "");

    pressPrint("StandardAccounting");
    ASSERT_TRUE(shown("CorvaneJBADialog"));
    ASSERT_EQ(option("CSAFDIPrompt"), "CSAFDIDevice");
    colour::accountingSystem = colour::kNetwork;
    type("JBANetUserID", "");
    type("JBANetAccountID", "a9");
    JBAValidateAcctCodes();
    EXPECT_TRUE(shown("CorvaneJBADialog"));
    EXPECT_TRUE(shown("SecureDialog Error Window"));
    EXPECT_EQ(printed(), "");
}

// The prompt opens by the OK button's stricter rule and is then prefilled from the defaults;
// Cancel says so in one line and prints nothing.
TEST_F(K3Accounting, PromptOpensPrefilledAndCancels)
{
    choose("JBAEnabled", "StandardAccounting");
    choose("AcctPrompt", "AcctPromptColor");
    ASSERT_TRUE(SetFeatureWithIndex("CSAFDIPrompt", 1, 1, 0));
    type("DefUserID", "u1");
    choose("DefAcctType", "JBADefGroup");
    type("DefAcctID", "g7");
    // As the prompt was left: a general account without its ID.
    choose("JBAAudAcctType", "JBAAudGeneral");
    type("JBAAudUserID", "u0");
    type("JBAAudAccountID", "");
    colour::accountingSystem = colour::kStandard;
    colour::JBAInvokeInterface();
    ASSERT_TRUE(shown("CorvaneJBADialog"));
    EXPECT_EQ(text("CorvaneJBADialog"), "Corvane Standard Accounting");
    EXPECT_FALSE(sensitive("JBA Ok Button"));
    EXPECT_EQ(entry("JBAAudUserID"), "u1");
    EXPECT_EQ(entry("JBAAudAccountID"), "g7");
    EXPECT_EQ(option("JBAAudAcctType"), "JBAAudGroup");
    EnableAcctPrintOK();
    EXPECT_TRUE(sensitive("JBA Ok Button"));

    JBACancelCallback();
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_TRUE(shown("SecureDialog Error Window"));
    EXPECT_EQ(text("SecureDialog Error Label"),
              "This job has been canceled. A job cannot be submitted without Accounting Codes "
              "when Accounting enabled");
    EXPECT_EQ(printed(), "");
}

TEST_F(K3Accounting, DefaultsAtPrint)
{
    choose("JBAEnabled", "NetworkAccounting");
    choose("AcctPrompt", "AcctPromptNone");
    type("DefUserID", "u1");
    type("DefAcctID", "a9");
    pressPrint("NetworkAccounting", "AcctPromptNone");
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_EQ(accountingLines(), Line("CVQ_USERID,u1") + Line("CVQ_ACCTID,a9"));
}

// IDs of up to 511 characters go out; a longer one, or one the ticket's quotes cannot carry, is
// refused whole: nothing prints, the text stays as it was.
TEST_F(K3Accounting, IdsAreBoundedAndQuotable)
{
    const std::string longest(511, 'u');
    pressPrint("NetworkAccounting");
    type("JBANetUserID", longest.c_str());
    type("JBANetAccountID", "a9");
    JBAValidateAcctCodes();
    EXPECT_EQ(accountingLines(), Line("CVQ_USERID," + longest) + Line("CVQ_ACCTID,a9"));

    colour::text = "earlier";
    pressPrint("NetworkAccounting");
    type("JBANetUserID", (longest + "u").c_str());
    type("JBANetAccountID", "a9");
    JBAValidateAcctCodes();
    EXPECT_TRUE(shown("SecureDialog Error Window"));
    EXPECT_EQ(entry("JBANetUserID"), "");
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(colour::text, "earlier");
    JBACancelCallback();

    // The unchecked account of a standard prompt.
    for (const char* account : {"g\"7", "g7\n%%EndComments"}) {
        SCOPED_TRACE(account);
        pressPrint("StandardAccounting");
        ASSERT_TRUE(SetFeatureWithIndex("DefAcctType", 0, 1, 0));
        ASSERT_TRUE(SetFeatureWithIndex("CSAFDIPrompt", 1, 1, 0));
        choose("JBAAudAcctType", "JBAAudGroup");
        type("JBAAudUserID", "u1");
        type("JBAAudAccountID", account);
        JBAValidateAcctCodes();
        EXPECT_TRUE(shown("SecureDialog Error Window"));
        EXPECT_EQ(printed(), "");
        EXPECT_EQ(colour::text, "earlier");
        JBACancelCallback();
    }

    // A default the quotes cannot carry.
    choose("JBAEnabled", "NetworkAccounting");
    choose("AcctPrompt", "AcctPromptNone");
    ASSERT_TRUE(SetFeatureOptValue("DefUserID", "u\"1", 1));
    pressPrint("NetworkAccounting", "AcctPromptNone");
    EXPECT_TRUE(shown("SecureDialog Error Window"));
    EXPECT_EQ(printed(), "");
}

// The set-up dialog arms the colour warning only for a job in automatic colour.
TEST_F(K3Accounting, ColourWarningOnlyInAutomaticColour)
{
    for (const int colourMode : {1, 0}) {
        SCOPED_TRACE(colourMode);
        colour::setupOpen = false;
        director.widget("AcctColorWarningDialog")->visible = false;
        ASSERT_TRUE(SetFeatureWithIndex("ColorMode", colourMode, 1, 0));
        choose("JBAEnabled", "StandardAccounting");
        choose("AcctPrompt", "AcctPromptFax");
        InvokeAccountingDialog();
        ASSERT_TRUE(shown("AccountingSetupDialog"));
        choose("AcctPrompt", "AcctPromptColor");
        EXPECT_EQ(shown("AcctColorWarningDialog"), colourMode == 0);
        AccountingCancel();
        EXPECT_FALSE(colour::setupOpen);
    }
}

// Without a window nothing asks for accounting: the job goes out without accounting lines, even
// with defaults to take.
TEST_F(K3Accounting, NoWindowNoLines)
{
    choose("JBAEnabled", "NetworkAccounting");
    choose("AcctPrompt", "AcctPromptNone");
    type("DefUserID", "u1");
    type("DefAcctID", "a9");
    EXPECT_TRUE(older::NoUIJBAStringAssembly());
    EXPECT_TRUE(older::RunPrintRoad(0));
    EXPECT_NE(printed(), "");
    EXPECT_EQ(accountingLines(), "");
}

}  // namespace
