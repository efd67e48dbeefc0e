// libOpalisProBase and liblanfax through the real kestrun and older host: the test multifunction
// plugin's GUI definition loads the host library, libOpalisProBase (M40Initialize) and liblanfax
// (InitializeFaxComponent) as the multifunction plugins with LAN fax do. Without a window the
// plugin prints through the library's MainPrint; with one the script presses the library's Print
// button after setting the job up in liblanfax's fax window. The recording spooler keeps the job.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ProBaseJobs : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        for (const char* staged : {"lib/libuikit.so", "lib/libOpalisProBase.so", "lib/liblanfax.so",
                                   "plugins/older/libMultifunctionFixture.so"})
            ASSERT_TRUE(installation.linkFromStage(staged)) << staged;
        AddOlderModel(installation, "MultifunctionFixture",
                      "plugins/older/libMultifunctionFixture.so", "Corvane Multifunction Fixture");
        installation.writeQueues(
            "[queue mf]\ntransmit = mf-kdw\nlpd = mf-raw\nmodel = MultifunctionFixture\n"
            "ui = yes\n\n[transmit mf-kdw]\ntarget = 127.0.0.1\n");
        installation.writeFile("report.ps",
                               "%!PS-Adobe-3.0\n%%Pages: 2\n%%EndComments\n"
                               "%%Page: 1 1\nshowpage\n%%Page: 2 2\nshowpage\n%%EOF\n");
        printing = OlderPrinting(installation, "mf-kdw");
    }
    std::string job() const { return installation.readFile("spooler/job"); }
    int pages(const std::string& sent) const
    {
        const test::GhostscriptRun run = RenderWithoutPjl(installation, sent);
        EXPECT_EQ(run.status, 0) << run.messages;
        return run.pages;
    }

    Installation installation;
    std::map<std::string, std::string> printing;
};

TEST_F(ProBaseJobs, AProofJobGoesOutWithItsTicketInTheHeader)
{
    const RunResult run = installation.run(
        {"-dmf", "-oNoUi", "-oJobType=Proof", "-oCopies=2", "-ualice", "report.ps"}, printing);
    ASSERT_EQ(run.exitStatus, 0) << installation.log();
    const std::string sent = job();
    const std::size_t end = sent.find("%%EndComments");
    ASSERT_NE(end, std::string::npos) << sent;
    const std::size_t owner = sent.find("%%CVQJOBOWNER \"alice\"\n%%CVQJOBNAME \"");
    const std::size_t type = sent.find("%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;\r\n");
    EXPECT_LT(owner, type) << sent;
    EXPECT_LT(type, end) << sent;
    EXPECT_THAT(sent, HasSubstr("<< /NumCopies 2 >> setpagedevice"));
    EXPECT_EQ(pages(sent), 2);
    EXPECT_TRUE(LeftInSpool(installation, "mf-kdw").empty());
}

// The whole fax block as the user set the job up in the fax window and confirmed it with OK:
// cover sheet, confirmation sheet, resolution, speed, the recipient with the dialing prefix and
// the mailbox, the send time and the credit card between the frame lines; the cover sheet page
// before the user's pages.
TEST_F(ProBaseJobs, AFaxJobCarriesWhatTheFaxWindowTook)
{
    RunResult run;
    const std::string transcript =
        RunOlderScript(installation, printing, {"-dmf", "-ualice", "report.ps"},
                       "choose JobType FaxV1\n"
                       "expect \"Lan Fax Window\" shown\n"
                       "press AddFaxRcpt\n"
                       "expect \"LanFax Add Recipient Window\" shown\n"
                       "type RecipientName Sales\n"
                       "type RecipientNumber \"(555) 123-4567\"\n"
                       "type RecipientMailbox 12\n"
                       "press \"LanFaxAddRcpt OK Button\"\n"
                       "expect \"LanFax Recipient List\" rows 1\n"
                       "choose \"LanFax Cover Sheet Option\" \"LanFax Cover Sheet\"\n"
                       "type \"LanFax Cover Sheet Notes\" \"Quarterly figures\"\n"
                       "choose LanFaxConfSheet \"LanFax No Conf Sheet\"\n"
                       "choose \"LanFax Resolution\" Fine\n"
                       "choose \"LanFax Send Speed\" \"Super G3\"\n"
                       "choose \"LanFax Send Time\" \"LanFax Send At\"\n"
                       "type SendAtHr 1\n"
                       "type SendAtMin 30\n"
                       "choose SendAtAmPm SendPm\n"
                       "check \"LanFax Dialing Prefix\" on\n"
                       "type \"LanFax Dialing Prefix Info\" 9\n"
                       "check \"LanFax Credit Card\" on\n"
                       "type \"LanFax Credit Card Info\" 4321\n"
                       "press \"LanFax OK Button\"\n"
                       "expect \"Lan Fax Window\" hidden\n"
                       "press \"Print Button\"\n",
                       run);
    ASSERT_EQ(run.exitStatus, 0) << transcript << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("! "))) << transcript;
    const std::string sent = job();
    const std::string head =
        "%%OID_ATT_FAX_COVER_SHEET TRUE;\r\n"
        "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n"
        "%%OID_ATT_FAX_CONFIRMATION_SHEET FALSE;\r\n"
        "%%OID_ATT_FAX_RESOLUTION 1;\r\n"
        "%%OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_AUTO;\r\n"
        "%%OID_ATT_FAX_DESTINATION_PHONE \"9,5551234567\";\r\n"
        "%%OID_ATT_FAX_MAILBOX \"12\";\r\n"
        "%%OID_ATT_JOB_FAX_AFTER \"";
    // The send day is today or tomorrow: its 8 digits, then 1:30 PM.
    const std::string tail =
        "133000\";\r\n"
        "%%CVQbegin\r\n"
        "%%OID_ATT_CREDIT_CARD \"4321\";\r\n"
        "%%CVQend\r\n";
    const std::size_t block = sent.find(head);
    ASSERT_NE(block, std::string::npos) << sent;
    const std::string day = sent.substr(block + head.size(), 8);
    EXPECT_TRUE(std::all_of(day.begin(), day.end(), [](unsigned char c) {
        return std::isdigit(c);
    })) << day;
    EXPECT_EQ(sent.compare(block + head.size() + 8, tail.size(), tail), 0) << sent;
    const std::size_t end = sent.find("%%EndComments");
    EXPECT_LT(block, end);
    // The cover sheet with the note, after the header and before the user's pages.
    const std::size_t sheet = sent.find("%%Page: FaxCover 1\n", end);
    const std::size_t user = sent.find("%%Page: 1 1\n", end);
    ASSERT_NE(sheet, std::string::npos) << sent;
    EXPECT_LT(sheet, user);
    EXPECT_THAT(sent, HasSubstr("/CoverNote        [ (Quarterly figures) ]"));
    EXPECT_EQ(pages(sent), 3);
    EXPECT_TRUE(LeftInSpool(installation, "mf-kdw").empty());
}

}  // namespace
}  // namespace kest::e2e
