// The Tintara T3 VK's LAN fax job through the real kestrun and the older host: a fax job set up in
// the fax window goes out with its fax-out collection among the "@PJL VRMK" ticket lines (the
// resolution and speed the user chose) and renders; a fax job without recipients is never
// printed.
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "PrintStreams.h"
#include "SampleJobs.h"
#include "StatusOffQueues.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kTransmit = "tintara3-kdw";

class TintaraT3Fax : public OlderWindowTest {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        // A queue without and one with the window, printer status off by their ticket.
        const std::string queues = StatusOffQueuesText(
            "TintaraT3", {{"tintara3", "no"}, {"tintara3-gui", "yes"}}, "127.0.0.1");
        ASSERT_TRUE(
            InstallOlderPlugin(installation, "TintaraT3", "Corvane Tintara T3 VK", queues.c_str()));
        environment = OlderPrinting(installation, kTransmit);
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
    bool submitted() const { return fs::exists(installation.root() / "spooler" / "job"); }
};

TEST_F(TintaraT3Fax, AFaxJobCarriesItsRecipientInTheTicketAndRenders)
{
    const std::string transcript =
        runScript({"-dtintara3-gui", "-oInstOptLanFax=LanFaxInstalled", "job.ps"},
                  R"(choose JobType Fax
expect "Lan Fax Window" shown
press AddFaxRcpt
type RecipientName Ann
type RecipientNumber "(555) 123-4567"
press "LanFaxAddRcpt OK Button"
expect "LanFax Recipient List" rows 1
check "LanFax Dialing Prefix" on
type "LanFax Dialing Prefix Info" 9
expect "LanFax Resolution" = Fine
choose "LanFax Resolution" Ultrafine
choose "LanFax Send Speed" "Fixed International G3"
press "LanFax OK Button"
expect "Lan Fax Window" hidden
press "Print Button"
)");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    ASSERT_TRUE(submitted()) << installation.log();
    const std::string sent = installation.readFile("spooler/job");
    const std::string group =
        "@PJL VRMK <fax-out-col syntax=\"collection\">\n"
        "@PJL VRMK \t<confirmation-sheet syntax=\"keyword\">after-all-recipients"
        "</confirmation-sheet>\r\n"
        "@PJL VRMK \t<output-quality syntax=\"keyword\">ultra-fine</output-quality>\r\n"
        "@PJL VRMK \t<send-speed syntax=\"keyword\">g3-fixed-international</send-speed>\r\n";
    const std::string recipient =
        "@PJL VRMK \t<recipients-col syntax=\"1setOf\">\n"
        "@PJL VRMK \t\t<value syntax=\"collection\">\n"
        "@PJL VRMK \t\t\t<recipient-name syntax=\"name\" xml:space=\"preserve\">Ann"
        "</recipient-name>\r\n"
        "@PJL VRMK \t\t\t<destination-uri syntax=\"uri\">9-5551234567</destination-uri>\r\n"
        "@PJL VRMK \t\t</value>\n@PJL VRMK \t</recipients-col>\n";
    // In the job ticket, after the copies and before the separators.
    const std::size_t copies = sent.find("<copies syntax=\"integer\">");
    const std::size_t fax = sent.find(group);
    const std::size_t rows = sent.find(recipient);
    const std::size_t separators = sent.find("interleaved-sheets-type");
    ASSERT_NE(fax, std::string::npos) << sent;
    ASSERT_NE(rows, std::string::npos) << sent;
    EXPECT_LT(copies, fax);
    EXPECT_LT(fax, rows);
    EXPECT_LT(rows, separators);
    EXPECT_EQ(sent.find("mailbox-number"), std::string::npos);
    const test::GhostscriptRun run = RenderWithoutPjl(installation, sent);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
    EXPECT_TRUE(LeftInSpool(installation, kTransmit).empty());
}

TEST_F(TintaraT3Fax, AFaxJobWithoutRecipientsIsNeverPrinted)
{
    // Without a window: refused, status 1, nothing handed on.
    last = installation.run(
        {"-dtintara3", "-oNoUi", "-oInstOptLanFax=LanFaxInstalled", "-oJobType=Fax", "job.ps"},
        environment);
    EXPECT_EQ(last.exitStatus, 1) << installation.log();
    EXPECT_TRUE(installation.logContains("a fax job needs its recipients")) << installation.log();
    EXPECT_FALSE(submitted());
    EXPECT_TRUE(LeftInSpool(installation, kTransmit).empty());

    // With one: the fax window opens for them, and nothing is printed.
    const std::string transcript =
        runScript({"-dtintara3-gui", "-oInstOptLanFax=LanFaxInstalled", "job.ps"},
                  kFaxWithoutRecipientsScript);
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_FALSE(submitted());
}

}  // namespace
}  // namespace kest::e2e
