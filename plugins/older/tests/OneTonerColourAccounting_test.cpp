// The Opalis K4's Print button with its colour accounting: the accounting policy decides between
// the prompt and the default IDs.
#include <olderplugin/ColourAccounting.h>

#include "OneTonerFixture.h"

namespace {

using namespace onetoner_test;
using ::testing::HasSubstr;
using ::testing::Not;

class OpalisK4 : public OneTonerFixture {
  protected:
    void SetUp() override
    {
        useModel("OpalisK4");
        OneTonerFixture::SetUp();
    }
};

namespace colour = older::colouraccounting;

const char* const kAccounting = "%%OID_ATT_ACCOUNTING_INFORMATION_AVP ";

// The Opalis K4's Print button with a window: the accounting policy decides between the prompt
// and the default IDs; a job accounting lets through prints at once.
TEST_F(OpalisK4, PrintByTheAccountingPolicy)
{
    ASSERT_TRUE(startUp(1));
    // Accounting off: printed, no accounting lines.
    PrintButtonInvocation();
    std::string job = printed();
    ASSERT_NE(job, "");
    EXPECT_THAT(job, Not(HasSubstr(kAccounting)));

    // Standard accounting without prompt (in a process whose Print has not yet passed the
    // accounting step): the default IDs' lines.
    colour::ready = false;
    select("JBAEnabled", "StandardAccounting");
    select("AcctPrompt", "AcctPromptNone");
    SetFeatureOptValue("DefUserID", "u1", 1);
    PrintButtonInvocation();
    job = printed();
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    // After the start sheet's line.
    EXPECT_THAT(job, HasSubstr("%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n" +
                               std::string(kAccounting) + "\"CVQ_USERID,u1\";\n"));

    // Prompt for colour: a black-and-white job prints without lines, an automatic one asks.
    const struct {
        const char* policy;
        const char* colourMode;
        const char* jobType;
        bool prompts;
    } cases[] = {
        {"AcctPromptColor", "CCBlackAndWhite", "Normal", false},
        {"AcctPromptColor", "CCAutomatic", "Normal", true},
        {"AcctPromptFax", "CCAutomatic", "Normal", false},
        {"AcctPromptFax", "CCBlackAndWhite", "Fax", true},
        {"AcctPromptColorFax", "CCBlackAndWhite", "Fax", true},
        {"AcctPromptAlways", "CCBlackAndWhite", "Normal", true},
    };
    select("InstOptLanFax", "LanFaxInstalled");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.policy) + " " + c.colourMode + " " + c.jobType);
        colour::ready = false;
        colour::text.clear();
        older::ShowWidget("CorvaneJBADialog", false);
        select("AcctPrompt", c.policy);
        select("ColorMode", c.colourMode);
        select("JobType", c.jobType);
        PrintButtonInvocation();
        EXPECT_EQ(shown("CorvaneJBADialog"), c.prompts);
        job = printed();
        if (c.prompts) {
            EXPECT_EQ(job, "");
        } else if (std::string(c.jobType) == "Normal") {
            EXPECT_NE(job, "");
            EXPECT_THAT(job, Not(HasSubstr(kAccounting)));
        }
    }
}

// The prompt opens empty (the defaults are not filled in); its OK prints, and a second Print
// prints without asking again.
TEST_F(OpalisK4, APromptedJobPrintsAndTheNextPrintAsksNoMore)
{
    ASSERT_TRUE(startUp(1));
    select("JBAEnabled", "StandardAccounting");
    select("AcctPrompt", "AcctPromptAlways");
    SetFeatureOptValue("DefUserID", "u1", 1);
    PrintButtonInvocation();
    ASSERT_TRUE(shown("CorvaneJBADialog"));
    EXPECT_EQ(entry("JBAAudUserID"), "");
    EXPECT_EQ(printed(), "");
    setText("JBAAudUserID", "typed");
    JBAValidateAcctCodes();
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_THAT(printed(), HasSubstr(std::string(kAccounting) + "\"CVQ_USERID,typed\";\n"));
    PrintButtonInvocation();
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_THAT(printed(), HasSubstr("CVQ_USERID,typed"));
}

// The set-up dialog arms the colour warning whatever the job's colour: a colour prompt chosen for a
// job in black and white still warns.
TEST_F(OpalisK4, TheColourWarningWhateverTheJobsColour)
{
    ASSERT_TRUE(startUp(1));
    select("ColorMode", "CCBlackAndWhite");
    InvokeAccountingDialog();
    ASSERT_TRUE(shown("AccountingSetupDialog"));
    select("JBAEnabled", "StandardAccounting");
    select("AcctPrompt", "AcctPromptColor");
    PromptTypeCallback();
    EXPECT_TRUE(shown("AcctColorWarningDialog"));
}

// A fax job without recipients is not submitted: the fax window opens instead.
TEST_F(OpalisK4, AFaxWithoutRecipientsIsNotPrinted)
{
    ASSERT_TRUE(startUp(1));
    select("InstOptLanFax", "LanFaxInstalled");
    select("JobType", "Fax");
    PrintButtonInvocation();
    EXPECT_EQ(printed(), "");
}
}  // namespace
