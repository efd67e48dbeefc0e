#include <productplugin/PluginContext.h>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <productplugin/JobTicketCallbacks.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/QueueSettings.h>

#include "TicketTestSupport.h"
#include "profiles/TestModel.h"

namespace {

using namespace kest::test;

// A context built in the test: a feature set of its own (an earlier load of the sample model,
// which outlives the load that replaced it as the master list), driver options of its own and the
// test-only model's profile, whose third job type is the secure print (the sample model's is the
// delay print).
class PluginContextTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTintaraModel());
        DriverFeatureSet* own = pMasterFeatureList;
        ASSERT_TRUE(LoadTintaraModel());
        master = pMasterFeatureList;
        ASSERT_NE(own, master);
        options["UserName"] = "ann";
        options["TargetPrintFile"] = "report.ps";
        context.features = own;
        context.driverOptions = &options;
        context.profile = &kTestModelProfile;
        ASSERT_TRUE(kest::SetNumber(context, "JobType", 2));
        ASSERT_TRUE(kest::SetText(context, "PassCode", "4711"));
    }

    // The globals are as the master list's load left them.
    void expectGlobalsUntouched()
    {
        EXPECT_EQ(pMasterFeatureList, master);
        EXPECT_EQ(pDriverOptions, nullptr);
        EXPECT_EQ(&kest::ActiveModel(), &kest::BuiltModel());
        EXPECT_EQ(NumberOf("JobType"), 0);
    }

    DriverFeatureSet* master = nullptr;
    AttributeMap options;
    kest::PluginContext context;
    LogCapture log;
    ScopedEnvironment key{"KEST_PassCodeKey", "31328000"};
};

TEST_F(PluginContextTest, TicketCallbacksWriteFromTheContextTheyRunOn)
{
    Ticket ticket;
    Ticket operation;
    {
        const kest::ScopedPluginContext scope(context);
        ticket = WriteWith(JobTypeVRMKCallback);
        operation = WriteWith(OperationAttributesVRMKCallback);
    }
    EXPECT_NE(ticket.operation.find("job-password-encryption"), std::string::npos)
        << ticket.operation;
    EXPECT_NE(operation.operation.find("<job-name syntax=\"name\">report.ps</job-name>"),
              std::string::npos)
        << operation.operation;
    EXPECT_NE(operation.operation.find("<requesting-user-name syntax=\"name\">ann<"),
              std::string::npos);
    expectGlobalsUntouched();

    // Outside the scope the same callback writes from the globals: the master list's normal job.
    EXPECT_NE(WriteWith(JobTypeVRMKCallback).jobTemplate.find(">none<"), std::string::npos);
}

TEST_F(PluginContextTest, TicketForFileAndLoaderUseTheContextHandedToThem)
{
    // The file's ticket carries the context's secure job, its passcode left empty.
    const std::string file = kest::TicketForFile(context, kest::TicketFile::JobTicket);
    EXPECT_NE(file.find("<job-password syntax=\"octetString\"/>"), std::string::npos) << file;
    EXPECT_EQ(file.find("job-hold-until-time"), std::string::npos);

    // Read back into the context's own set, as the context's model numbers its job types.
    ASSERT_TRUE(kest::SetNumber(context, "JobType", 0));
    {
        const kest::ScopedPluginContext scope(context);
        ASSERT_TRUE(ApplyTicket(file, false));
    }
    int jobType = -1;
    EXPECT_TRUE(kest::ReadNumber(context, "JobType", jobType));
    EXPECT_EQ(jobType, 2);
    expectGlobalsUntouched();
}

}  // namespace
