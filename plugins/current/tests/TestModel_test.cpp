// The shared code run with the test-only model's profile: its own job type numbering (Normal,
// Saved, Secure, Proof, Delay) and no LAN fax or accounting. The Print button, the ticket writer
// and the loader follow its table and its capabilities with no code of their own.
#include <utility>

#include <gtest/gtest.h>

#include <productplugin/JobTicketCallbacks.h>
#include <productplugin/OptionalParts.h>
#include <productplugin/PrintButton.h>
#include <productplugin/SpecialPagesObjectList.h>
#include <xmlkit/ComponentDirector.h>

#include "DialogTestSupport.h"
#include "TicketTestSupport.h"
#include "profiles/TestModel.h"

namespace {

using namespace kest::test;

// The test binary carries every part; the TestModel plugin is linked without LAN fax and
// accounting, so the shared code runs here with their entries empty, as it does there.
class ScopedPartsLeftOut {
  public:
    ~ScopedPartsLeftOut()
    {
        kest::LanFaxEntries() = fax_;
        kest::AccountingEntries() = accounting_;
    }

  private:
    kest::LanFaxPart fax_ = std::exchange(kest::LanFaxEntries(), {});
    kest::AccountingPart accounting_ = std::exchange(kest::AccountingEntries(), {});
};

class TestModelTest : public ::testing::Test {
  protected:
    void set(const char* feature, int value)
    {
        ASSERT_TRUE(SetFeatureIntValue(feature, "CurrentIntValue", value)) << feature;
    }
    int jobType()
    {
        int value = -1;
        EXPECT_TRUE(GetFeatureIntValue("JobType", "CurrentIntValue", value));
        return value;
    }

    ScopedActiveModel model{kTestModelProfile};
    ScopedPartsLeftOut partsLeftOut;
    LogCapture log;
    ScopedEnvironment key{"KEST_PassCodeKey", "31328000"};
};

TEST_F(TestModelTest, PrintButtonAsksWhatTheModelsJobTypeNeeds)
{
    const struct {
        const char* name;
        int jobType;
        const char* opens;  // null: the job goes to the print road
    } cases[] = {
        {"secure is the third job type", 2, "SecureDialog"},
        {"saved is the second", 1, "SavedJobType Dialog"},
        {"delay needs nothing more", 4, nullptr},
        // The Tintara T1's LAN fax number is no job type of this model.
        {"past the table", 5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadModel(kDialogModel));
        // Device accounting that always asks: a model without accounting goes past it.
        AccountingCodesReady = false;
        set("JBAEnabled", 1);
        set("AcctPrompt", 0);
        set("JobType", c.jobType);
        set("PromptForPassCode", 1);
        set("SaveSecureJob", 1);
        set("PromptForSavedPassCode", 1);
        if (c.opens) {
            PrintButtonInvocation();
            EXPECT_TRUE(Shown(c.opens));
            EXPECT_FALSE(Shown("CorvaneJBADialog"));
        } else {
            // Without a print file the print road ends the process with status 1.
            EXPECT_EXIT(PrintButtonInvocation(), ::testing::ExitedWithCode(1), "");
        }
    }
    // The accounting rule's fax case follows the table too.
    EXPECT_EQ(kest::AccountingPromptRule(kest::ActiveModel(), 3, 1, 5), false);
}

TEST_F(TestModelTest, TicketWriterFollowsTheJobKindTable)
{
    ASSERT_TRUE(LoadTintaraModel());
    set("JobType", 1);
    EXPECT_NE(WriteWith(JobTypeVRMKCallback).jobTemplate.find("save-only"), std::string::npos);
    set("JobType", 2);
    Set("PassCode", "1234");
    EXPECT_EQ(WriteWith(JobTypeVRMKCallback).operation.rfind("<job-password ", 0), 0u);
    log.take();
    set("JobType", 5);
    WriteWith(JobTypeVRMKCallback);
    EXPECT_TRUE(log.contains("JobTypeVRMKCallback() - TestModel - Invalid job type value"))
        << log.takeText();
}

TEST_F(TestModelTest, LoaderSetsTheModelsNumberForTheTicketsJobType)
{
    ASSERT_TRUE(LoadTintaraModel());
    SpecialPagesObjectList list;
    pSPObjList = &list;
    const auto apply = [](const std::string& jobTemplate, const std::string& operation) {
        return FetchComponentDirector()->processXMLText(
            "<?xml version=\"1.0\" "
            "encoding=\"UTF-8\"?>\n<vrmk-job-ticket><job-template-attributes>" +
                jobTemplate + "</job-template-attributes><operation-attributes>" + operation +
                "</operation-attributes></vrmk-job-ticket>\n",
            JobTicketVRMKTagHandler);
    };
    ASSERT_TRUE(apply("", "<job-password syntax=\"octetString\">00</job-password>"));
    EXPECT_EQ(jobType(), 2);
    ASSERT_TRUE(
        apply("<job-save-disposition syntax=\"collection\"><save-disposition "
              "syntax=\"keyword\">print-save"
              "</save-disposition></job-save-disposition>",
              ""));
    EXPECT_EQ(jobType(), 1);
    // A fax ticket names a job this model has not: the job type stays.
    log.take();
    ASSERT_TRUE(apply("<fax-col syntax=\"collection\"/>", ""));
    EXPECT_EQ(jobType(), 1);
    EXPECT_TRUE(log.contains("TestModel - The ticket's job type is not one of this model"))
        << log.takeText();
    pSPObjList = nullptr;
}

}  // namespace
