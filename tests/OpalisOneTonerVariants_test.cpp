// The older first line's one-toner variants through the real kestrun, the older host and
// libOpalisK4 or libOpalisK5 on the staged sample queues "opalis4" and "opalis5": the job file of
// a job printed without a window, and the runs that must not print.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class OpalisOneTonerPrinting : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        std::string missing;
        ASSERT_TRUE(UseStaged(
            installation,
            {"lib/libuikit.so", "plugins/older/libOpalisK4.so", "plugins/older/libOpalisK5.so",
             "db/kestrun.db", "db/que.zdb", "testfiles/ProtoConfig.xml"},
            missing))
            << missing;
        for (const char* transmit : {"opalis4-kdw", "opalis5-kdw"})
            fs::create_directories(installation.root() / "spool" / transmit);
        environment = OlderPrinting(installation, "opalis4-kdw");
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
    RunResult print(const std::string& queue, const std::vector<std::string>& options)
    {
        return PrintWithoutWindow(installation, environment, queue, options, "job.ps");
    }

    Installation installation;
    std::map<std::string, std::string> environment;
};

// Without a window the job goes out at once: the header and ticket comments, no accounting lines
// (without a window nothing asks for them, whatever the queue's accounting and its user ID), the
// document;
// Ghostscript prints its two pages.
TEST_F(OpalisOneTonerPrinting, ThePlainJobOfEachModel)
{
    for (const auto& [queue, model] :
         {std::pair{"opalis4", "OpalisK4"}, std::pair{"opalis5", "OpalisK5"}}) {
        SCOPED_TRACE(queue);
        const RunResult run = print(queue, {"JBAEnabled=StandardAccounting", "DefUserID=u1"});
        ASSERT_EQ(run.exitStatus, 0) << installation.log();
        const std::string received = WithHeaderUser(installation.readFile("spooler/job"), "alice");
        EXPECT_EQ(received, ModelGolden(model, "plain.kdw", received));
        EXPECT_THAT(received, HasSubstr("%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"));
        EXPECT_THAT(received, Not(HasSubstr("OID_ATT_ACCOUNTING")));
        EXPECT_TRUE(LeftInSpool(installation, std::string(queue) + "-kdw").empty());

        const test::GhostscriptRun rendered = RenderFromHeader(installation, received);
        EXPECT_EQ(rendered.status, 0) << rendered.messages;
        EXPECT_EQ(rendered.pages, 2);
    }
}

// A fax job without recipients and a secure job without a passcode the model takes are not
// printed: status 1, nothing handed to the spooler.
TEST_F(OpalisOneTonerPrinting, JobsThatMustNotPrint)
{
    const RefusedRun secure = {
        "JobType=Secure", {"JobType=Secure", "Secure=123"}, "job.ps", "option refused: Secure"};
    const RefusedRun opalis4[] = {
        {"JobType=Fax",
         {"InstOptLanFax=LanFaxInstalled", "JobType=Fax"},
         "job.ps",
         "a fax job without recipients"},
        secure,
    };
    ExpectRefusedRuns(installation, environment, "opalis5", "opalis5-kdw", {&secure, 1});
    ExpectRefusedRuns(installation, environment, "opalis4", "opalis4-kdw", opalis4);
}

}  // namespace
}  // namespace kest::e2e
