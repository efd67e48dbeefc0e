// The Opalis K7's special pages from its window through kestrun and the older host: an insert on
// pre-cut tabs after page 2, its row and its ZOLT ticket in the job the private CUPS scheduler
// delivers, and the job Ghostscript renders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "PrivateScheduler.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

#include <map>
#include <string>
#include <vector>

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class OpalisK7SpecialPages : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        std::string missing;
        ASSERT_TRUE(UseStaged(installation,
                              {"lib/libuikit.so", "plugins/older/libOpalisK7.so", "db/kestrun.db",
                               "testfiles/ProtoConfig.xml"},
                              missing))
            << missing;
        // A queue whose jobs the user sets up in the window.
        installation.writeQueues(
            "[default]\nqueue = opalis7-gui\n\n[queue opalis7-gui]\ntransmit = opalis7-kdw\n"
            "lpd = opalis7-raw\nmodel = OpalisK7\ntype = 0\nui = yes\n\n"
            "[transmit opalis7-kdw]\ntarget = 127.0.0.1\n");
        environment = OlderPrinting(installation, "opalis7-kdw");
        installation.writeFile("job.ps", kTwoPagePostScript);
    }

    Installation installation;
    std::map<std::string, std::string> environment;
};

TEST_F(OpalisK7SpecialPages, AnInsertOnPreCutTabsIsPrintedWithItsTabCount)
{
    if (const char* why = PrivateSchedulerUnavailable()) GTEST_SKIP() << why;
    PrinterListener printer;
    ASSERT_GT(printer.port(), 0);
    const auto scheduler = UsePrivateScheduler(printer, "opalis7-kdw", environment);
    ASSERT_NE(scheduler, nullptr);
    RunResult run;
    const std::string transcript =
        RunOlderScript(installation, environment, {"-dopalis7-gui", "job.ps"},
                       R"script(choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
choose SPAddInsertOptions "After Page(s)"
type InsertedPages 2
press InsertType_PreCutTabs
expect InsertPreCutTabSetupDialog shown
press "Insert Tab Ok Button"
expect InsertPreCutTabSetupDialog hidden
press "SP Add Inserts Ok Button"
expect SpecialPagesList rows 1
show SpecialPagesList
press "Print Button"
)script",
                       run);
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_THAT(transcript, HasSubstr("Pre-Cut Tabs(3), Use Job Setting")) << transcript;
    ASSERT_EQ(run.exitStatus, 0) << installation.log() << transcript;

    // The ticket stands between the header's comments and the set-up: the insert after page 2
    // on pre-cut tabs, three to a set, of the job's size and colour.
    const std::string received = printer.received();
    const ZoltTicketPlace place = FindZoltTicket(received);
    ASSERT_NE(place.end, std::string::npos) << received;
    const std::string ticket = received.substr(place.begin, place.end - place.begin);
    EXPECT_EQ(ticket, ModelGolden("OpalisK7", "zolt-precut-insert.txt", ticket));
    EXPECT_THAT(ticket, StartsWith("%%BeginZOLTTicket: 6\n"));
    EXPECT_THAT(received.substr(place.end), StartsWith("%%BeginSetup"));

    // Ghostscript skips the framed ticket and prints the document's two pages.
    const test::GhostscriptRun rendered = RenderWithoutPjl(installation, received);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 2);
}

}  // namespace
}  // namespace kest::e2e
