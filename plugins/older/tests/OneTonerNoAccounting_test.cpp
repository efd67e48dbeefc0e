// The Opalis K5's Print button: its job types, and accounting that asks nothing.
#include "OneTonerFixture.h"

namespace {

using namespace onetoner_test;
using ::testing::HasSubstr;
using ::testing::Not;

class OpalisK5 : public OneTonerFixture {
  protected:
    void SetUp() override
    {
        useModel("OpalisK5");
        OneTonerFixture::SetUp();
    }
};

// The Opalis K5's job types: the sample and delayed jobs' lines, no dialog for Normal or Sample,
// a secure job with a passcode of 3 characters refused; accounting set in its dialog adds no
// lines and asks nothing.
TEST_F(OpalisK5, JobTypesAndNoAccounting)
{
    ASSERT_TRUE(startUp(1));
    select("JBAEnabled", "StandardAccounting");
    select("AcctPrompt", "DefAcctCodes");
    SetFeatureOptValue("DefUserID", "u1", 1);
    for (const char* type : {"Normal", "Sample"}) {
        select("JobType", type);
        JobTypeSetCallback();
        EXPECT_FALSE(shown("SecureDialog")) << type;
        EXPECT_FALSE(shown("Delay Dialog")) << type;
    }
    PrintButtonInvocation();
    std::string job = printed();
    EXPECT_THAT(job, HasSubstr("%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;\n"));
    EXPECT_THAT(job, Not(HasSubstr("OID_ATT_ACCOUNTING")));
    EXPECT_FALSE(shown("CorvaneJBADialog"));

    select("JobType", "Delay");
    JobTypeSetCallback();
    EXPECT_TRUE(shown("Delay Dialog"));
    DialogOkDelayCB();
    PrintButtonInvocation();
    EXPECT_THAT(printed(), HasSubstr("%%OID_ATT_JOB_PRINT_AFTER \""));

    select("JobType", "Secure");
    JobTypeSetCallback();
    EXPECT_TRUE(shown("SecureDialog"));
    jobType.setPassword("123");
    PrintButtonInvocation();
    EXPECT_EQ(printed(), "");
    jobType.setPassword("1234");
    PrintButtonInvocation();
    EXPECT_THAT(printed(), HasSubstr("OID_VAL_JOB_TYPE_SECURE_PRINT;\n%%OID_ATT_JOB_PASSWORD \""));
}

}  // namespace
