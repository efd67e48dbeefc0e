// Line E through the real kestrun, the older host and libRavelBase (loaded by the host from each
// plugin's GUI definition) on the staged sample queues "ravel13" to "ravel21" and "opalis20":
// the Ravel R19, R20 and R21 print through libRavelBase's road; the models whose roads are their
// own refuse the job without a window; a LAN fax job never goes out on paper.
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"
#include "SilentUdpPeer.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class LineEQueue : public ::testing::Test {
  protected:
    void use(const std::string& queueName, const std::string& model, bool lanfax = false)
    {
        queue = queueName;
        transmit = queue + "-kdw";
        ASSERT_FALSE(installation.root().empty());
        std::vector<std::string> staged = {
            "lib/libuikit.so", "lib/libRavelBase.so", "plugins/older/lib" + model + ".so",
            "db/kestrun.db",   "db/que.zdb",          "testfiles/ProtoConfig.xml",
            "bin/bin/a2ps",    "bin/etc/a2ps.cfg"};
        if (lanfax) staged.push_back("lib/liblanfax.so");
        std::string missing;
        ASSERT_TRUE(UseStaged(installation, staged, missing)) << missing;
        environment = OlderPrinting(installation, transmit);
        environment["TZ"] = "UTC";
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
    RunResult print(const std::vector<std::string>& options, const std::string& file = "job.ps")
    {
        std::vector<std::string> arguments = {"-d" + queue, "-oNoUi", "-ualice"};
        for (const std::string& option : options) arguments.push_back("-o" + option);
        if (!file.empty()) arguments.push_back(file);
        fs::remove(installation.root() / "spooler" / "args");
        fs::remove(installation.root() / "spooler" / "job");
        return installation.run(arguments, environment);
    }
    std::string job() const
    {
        return WithHeaderUser(installation.readFile("spooler/job"), "alice");
    }
    bool submitted() const { return fs::exists(installation.root() / "spooler" / "job"); }
    std::vector<std::string> leftInSpool() const { return LeftInSpool(installation, transmit); }

    Installation installation;
    std::map<std::string, std::string> environment;
    std::string queue;
    std::string transmit;
};

class RavelR20 : public LineEQueue {
  protected:
    void SetUp() override { use("ravel20", "RavelR20"); }
};

// libRavelBase's road: the accounting block, the features, the copies, the source; Ghostscript
// renders both pages.
TEST_F(RavelR20, ANormalJobGoesOutThroughTheBaseLibrarysRoad)
{
    ASSERT_EQ(print({"Copies=3"}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden("RavelR20", "plain.kdw", received));
    EXPECT_THAT(received, HasSubstr("(alice) /RRCustomProcs /ProcSet findresource begin "
                                    "logusername end"));
    EXPECT_THAT(received, HasSubstr("<< /NumCopies 3 >> setpagedevice"));
    EXPECT_THAT(received, Not(HasSubstr("setjobtype")));
    const test::GhostscriptRun run = RenderWithoutPjl(installation, received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
    EXPECT_TRUE(leftInSpool().empty());
}

class RavelR19 : public LineEQueue {
  protected:
    void SetUp() override { use("ravel19", "RavelR19"); }
};

// The Ravel R19's job types carry values in another order than their places (Secure 4, Proof 1):
// the road takes the place, so each job type gets its own procedure.
TEST_F(RavelR19, EachJobTypeGetsItsOwnProcedure)
{
    ASSERT_EQ(print({"JobType=Proof"}).exitStatus, 0) << installation.log();
    EXPECT_THAT(job(), HasSubstr("%%BeginFeature: *Job Type Proof Print\n(job.ps) 1 "
                                 "/RRCustomProcs /ProcSet findresource /setjobtype get exec\n"));

    ASSERT_EQ(print({"JobType=Secure", "Secure=1234"}).exitStatus, 0) << installation.log();
    const std::string secure = job();
    EXPECT_THAT(secure, HasSubstr("%%BeginFeature: *Job Type Secure Print\n"));
    EXPECT_THAT(secure, HasSubstr("corvane$password 0 (1234) putinterval"));
    EXPECT_THAT(secure, Not(HasSubstr("Personal Print")));
    EXPECT_FALSE(installation.logContains("1234"));

    ASSERT_EQ(print({"JobType=Personal"}).exitStatus, 0) << installation.log();
    EXPECT_THAT(job(), HasSubstr("%%BeginFeature: *Job Type Personal Print\n"));
}

TEST_F(RavelR19, ASecureJobWithoutItsPasscodeSendsNothing)
{
    EXPECT_EQ(print({"JobType=Secure"}).exitStatus, 1) << installation.log();
    EXPECT_FALSE(submitted());
    EXPECT_TRUE(leftInSpool().empty());
}

class RavelR21 : public LineEQueue {
  protected:
    void SetUp() override { use("ravel21", "RavelR21"); }
};

TEST_F(RavelR21, ANormalJobGoesOutThroughTheBaseLibrarysRoad)
{
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    EXPECT_THAT(job(), HasSubstr("<< /NumCopies 1 >> setpagedevice"));
    EXPECT_TRUE(leftInSpool().empty());
}

// The Ravel R16 prints without a window through libRavelBase's road, which writes no fax ticket:
// a LAN fax job is refused rather than printed on paper.
class RavelR16 : public LineEQueue {
  protected:
    void SetUp() override { use("ravel16", "RavelR16", true); }
};

TEST_F(RavelR16, ALanFaxJobWithoutTheWindowIsRefused)
{
    EXPECT_EQ(print({"JobType=FaxV1"}).exitStatus, 1) << installation.log();
    EXPECT_TRUE(installation.logContains("A LAN fax job needs the window's fax recipients"))
        << installation.log();
    EXPECT_FALSE(submitted());
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    EXPECT_TRUE(submitted());
}

// The Ravel R13's own road is not part of its plugin yet: the run ends with 1, nothing sent, and
// with printer status off in the queue's settings no status request goes out.
class RavelR13 : public LineEQueue {
  protected:
    void SetUp() override { use("ravel13", "RavelR13"); }
    // The model's queue with printer status off, printing to `address`.
    void queueAt(const std::string& address)
    {
        installation.writeQueues(
            "[queue ravel13]\ntransmit = ravel13-kdw\nlpd = ravel13-raw\nmodel = RavelR13\n"
            "type = 0\nui = no\nticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/></ZoltSettings>\n\n"
            "[transmit ravel13-kdw]\ntarget = " +
            address + "\n");
    }
};

TEST_F(RavelR13, WithoutItsOwnRoadNothingIsPrintedAndNoStatusAsked)
{
    test::SilentUdpPeer printer;
    ASSERT_TRUE(printer.running());
    queueAt(printer.address());
    EXPECT_EQ(print({}).exitStatus, 1) << installation.log();
    EXPECT_FALSE(submitted());
    EXPECT_EQ(printer.takeRequests(), 0);
}

// The queue settings window: the model's name and "PS" in the title (the window of the print modes
// keeps its definition's), the Print button hidden, the settings saved with their model.
TEST_F(RavelR13, TheQueueSettingsSaveWithTheSaveButton)
{
    queueAt("127.0.0.1");
    RunResult run;
    const std::string transcript = RunOlderScript(installation, environment, {"-MS", queue}, R"(
expect "Save Queue Settings Button" shown
expect "Print Button" hidden
choose Duplex "2-Sided Print"
press "Save Queue Settings Button"
)",
                                                  run);
    EXPECT_EQ(run.exitStatus, 0) << transcript << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_THAT(transcript, HasSubstr("window \"Main Driver Window\" \"Corvane Ravel R13 Color "
                                      "Laser Printer PS\" opened"))
        << transcript;
    const std::string settings = installation.readFile(".settings");
    EXPECT_THAT(settings, HasSubstr("<Feature Keyword=\"Duplex\" Value=\"DuplexLongEdge\"/>"));
}

}  // namespace
}  // namespace kest::e2e
