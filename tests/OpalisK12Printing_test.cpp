// The Opalis K12 through the real kestrun, the older host and libOpalisK12 on the staged sample
// queue "opalis12" with the recording spooler: a text job laid out by a2ps with its PJL-comment
// ticket and no PJL end of job (golden, rendered by Ghostscript), the separator lines by paper
// type, and the runs that must not print.
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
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
#include "SilentUdpPeer.h"
#include "SnmpAgent.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kTicketEnd = "@PJL COMMENT CVQend\r\n@PJL ENTER LANGUAGE = POSTSCRIPT\r\n";
constexpr const char* kSheetNone = "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n";

struct Model {
    const char* queue;
    const char* plugin;
    const char* folder;
};

// The row's name in the test's name.
void PrintTo(const Model& model, std::ostream* out)
{
    *out << model.folder;
}

class OpalisK12Printing : public ::testing::TestWithParam<Model> {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        const std::vector<std::string> staged = {
            "lib/libuikit.so",           GetParam().plugin, "db/kestrun.db",   "db/que.zdb",
            "testfiles/ProtoConfig.xml", "bin/bin/a2ps",    "bin/etc/a2ps.cfg"};
        std::string missing;
        ASSERT_TRUE(UseStaged(installation, staged, missing)) << missing;
        transmit = std::string(GetParam().queue) + "-kdw";
        fs::create_directories(installation.root() / "spool" / transmit);
        environment = OlderPrinting(installation, transmit);
        std::string text;
        for (int i = 1; i <= 70; ++i) text += "Line " + std::to_string(i) + " of the notes\n";
        installation.writeFile("notes.txt", text);
    }
    RunResult print(std::vector<std::string> options, const std::string& file = "notes.txt")
    {
        return PrintWithoutWindow(installation, environment, GetParam().queue, options, file);
    }
    std::string job() const { return WithCommentOwnerAlice(installation.readFile("spooler/job")); }
    bool submitted() const { return fs::exists(installation.root() / "spooler" / "args"); }
    // Ghostscript renders the job file with its PJL lines left out.
    test::GhostscriptRun render(const std::string& jobFile) const
    {
        return RenderWithoutPjlLines(installation, jobFile);
    }

    Installation installation;
    std::string transmit;
    std::map<std::string, std::string> environment;
};

// A text job of type 0 with the banner off: the job head, owner and name, the job type and the
// start sheet, the ticket's end, the header, the copies and features, the text a2ps laid out;
// no PJL end of job.
TEST_P(OpalisK12Printing, ATextJobWithTheTicketAndNoEndOfJob)
{
    ASSERT_EQ(print({"BannerPage=LPDBannerOff"}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden(GetParam().folder, "text.kdw", received));
    const std::size_t head = received.find("\x1b%-12345X@PJL JOB\r\n@PJL COMMENT CVQbegin\r\n");
    ASSERT_NE(head, std::string::npos) << received;
    EXPECT_THAT(received.substr(head),
                StartsWith("\x1b%-12345X@PJL JOB\r\n@PJL COMMENT CVQbegin\r\n"
                           "@PJL COMMENT OID_ATT_JOB_OWNER \"alice\";\r\n"
                           "@PJL COMMENT OID_ATT_JOB_NAME \""));
    EXPECT_THAT(received, HasSubstr("notes.txt\";\r\n"
                                    "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n" +
                                    std::string(kSheetNone) + kTicketEnd + "%!PS-Adobe-3.0\n"));
    EXPECT_THAT(received, HasSubstr("<< /NumCopies 1 >> setpagedevice\n"));
    EXPECT_THAT(received, HasSubstr("Line 70 of the notes"));
    EXPECT_THAT(received, Not(HasSubstr("EOJ")));
    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_GE(run.pages, 1);
    EXPECT_TRUE(LeftInSpool(installation, transmit).empty());
}

// The K13's text job is the K12's: the same ticket head and the same document; only the K13's
// staple position, a feature the K12 lacks, adds its code to the features.
TEST(OpalisK13Printing, TheTextJobIsTheOpalisK12s)
{
    // The job after the transmit header's file length.
    const auto body = [](const std::string& job) {
        const std::size_t file = job.find("\n.file ");
        return file == std::string::npos ? job : job.substr(job.find('\n', file + 1));
    };
    const std::string k12 = ReadModelGolden("OpalisK12", "text.kdw");
    std::string k13 = ReadModelGolden("OpalisK13", "text.kdw");
    ASSERT_FALSE(k12.empty());
    const std::string staple =
        "[{\n%%BeginFeature: *PKeyStapleVisible NoStaple\n<< /Staple 0 >> setpagedevice\n"
        "%%EndFeature\n} stopped cleartomark\n";
    const std::size_t at = k13.find(staple);
    ASSERT_NE(at, std::string::npos) << k13;
    k13.erase(at, staple.size());
    EXPECT_EQ(body(k13), body(k12));
}

// The separator lines come with transparencies only, whatever the separators chosen.
TEST_P(OpalisK12Printing, SeparatorLinesOnTransparenciesOnly)
{
    const std::string interleave = "@PJL COMMENT OID_ATT_INTERLEAVE ";
    const struct {
        std::vector<std::string> options;
        std::string lines;
    } cases[] = {
        {{"QelPaperType=AdvTransparency", "SeparatorType=NoSeparators"},
         interleave + "OID_VAL_INTERLEAVE_NONE;\r\n"},
        {{"QelPaperType=AdvTransparency", "SeparatorType=PrintedSeparators",
          "SeparatorColor=MCBlue"},
         interleave + "OID_VAL_INTERLEAVE_IMAGED;\r\n" +
             "@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"Blue\";\r\n"},
        {{"QelPaperType=AdvTransparency", "SeparatorType=BlankSeparators",
          "SeparatorColor=MCAutoColor"},
         interleave + "OID_VAL_INTERLEAVE_BLANK;\r\n" +
             "@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"AutoColor\";\r\n"},
        {{"QelPaperType=AdvLabels", "SeparatorType=PrintedSeparators", "SeparatorColor=MCBlue"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.front() + " " + c.options[1]);
        std::vector<std::string> options = c.options;
        options.push_back("BannerPage=LPDBannerOff");
        ASSERT_EQ(print(options, "notes.txt").exitStatus, 0) << installation.log();
        EXPECT_THAT(job(), HasSubstr(kSheetNone + c.lines + kTicketEnd));
    }
}

// Runs that must not print: no file, a secure job without a passcode or with one of three
// digits, a fax job without recipients; status 1, the reason logged, nothing submitted. A job the
// spooler does not take: status 1, the job file kept for another try.
TEST_P(OpalisK12Printing, RefusedJobsEndWithStatusOne)
{
    const RefusedRun cases[] = {
        kNoFileToPrint,
        {"secure without a passcode",
         {"JobType=Secure"},
         "notes.txt",
         "a secure job needs a passcode of more than 3 characters"},
        {"secure with a passcode of 3 characters",
         {"JobType=Secure", "Secure=123"},
         "notes.txt",
         "option refused: Secure"},
        {"fax without recipients",
         {"InstOptLanFax=LanFaxInstalled", "JobType=Fax"},
         "notes.txt",
         "a fax job needs its recipients"},
        {"fax without the fax unit", {"JobType=Fax"}, "notes.txt", kFaxWithoutTheFaxUnit.logged},
        {"saved without the saved job option",
         {"InstOptSavedJob=False", "JobType=Saved"},
         "notes.txt",
         kSavedWithoutTheSavedJobOption.logged},
    };
    ExpectRefusedRuns(installation, environment, GetParam().queue, transmit, cases);
    environment["SPOOLER_EXIT"] = "1";
    EXPECT_EQ(print({}).exitStatus, 1) << installation.log();
    environment.erase("SPOOLER_EXIT");
    EXPECT_TRUE(installation.logContains("the spooler did not take the job")) << installation.log();
    EXPECT_EQ(LeftInSpool(installation, transmit).size(), 1u);
    EXPECT_FALSE(installation.logContains("/etc/hosts"));
}

// A job name with a quote and a line end: the ticket's quoted name carries neither.
TEST_P(OpalisK12Printing, TheJobNameKeepsToItsQuotes)
{
    installation.writeFile("say\"hi\r\n@PJL EOJ.txt", "Hello\n");
    ASSERT_EQ(print({}, "say\"hi\r\n@PJL EOJ.txt").exitStatus, 0) << installation.log();
    EXPECT_THAT(job(), HasSubstr("@PJL COMMENT OID_ATT_JOB_NAME \"sayhi@PJL EOJ.txt\";\r\n"));
    EXPECT_THAT(job(), Not(HasSubstr("\n@PJL EOJ")));
}

// The models' windows through the older host: the settings window of a model (its title, bold
// label without the maker's word, About dialog) and a window queue whose printer is snmpd.
class OpalisK12Window : public OlderWindowTest {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        environment = OlderPrinting(installation, "k12-status");
        environment["KEST_SnmpTimeout"] = "2000";
        environment["KEST_SnmpRetries"] = "1";
        installation.writeFile("report.ps", "%!PS-Adobe-3.0\nshowpage\n");
    }
    // The model's window queue, its printer at `address`, printer status on or off by its
    // ticket.
    bool install(const char* model, const char* hostName, const std::string& address,
                 bool status = true)
    {
        const std::string queues =
            std::string("[queue k12-gui]\ntransmit = k12-status\nlpd = k12-raw\nmodel = ") + model +
            "\nui = yes\nticket = <ZoltSettings Version=\"1\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"" +
            (status ? "BiDiEnabled" : "BiDiDisabled") +
            "\"/><Feature Keyword=\"BiDiIPAddress\" Value=\"" + address +
            "\"/></ZoltSettings>\n\n[transmit k12-status]\ntarget = " + address + "\n";
        return InstallOlderPlugin(installation, model, hostName, queues.c_str());
    }
};

TEST_F(OpalisK12Window, TheSettingsWindowIsTheModels)
{
    ASSERT_TRUE(install("OpalisK12", "Corvane Opalis K12", "127.0.0.1:9"));
    const std::string transcript = RunOlderScript(installation, environment, {"-GS", "OpalisK12"},
                                                  R"(
expect "Model Label" = "<span weight='bold' size=\"20480\">Opalis K12</span>"
expect BiDiBlockFixed hidden
choose TabSet "Advanced Tab"
press "About Button"
expect AboutDialog shown
press "AboutDialog Ok Button"
expect AboutDialog hidden
quit
)",
                                                  last);
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, HasSubstr("window \"Main Driver Window\" \"Corvane Opalis K12 PS\""))
        << transcript;

    // The K13: the plain model name, no About dialog.
    ASSERT_TRUE(install("OpalisK13", "Corvane Opalis K13", "127.0.0.1:9"));
    const std::string k13 = RunOlderScript(installation, environment, {"-GS", "OpalisK13"}, R"(
expect "Model Label" = "Corvane Opalis K13"
show "Advanced Tab"
quit
)",
                                           last);
    EXPECT_TRUE(ScriptRanThrough(installation, last, k13));
    EXPECT_THAT(k13, HasSubstr("window \"Main Driver Window\" \"Corvane Opalis K13 PS\"")) << k13;
    EXPECT_THAT(k13, Not(HasSubstr("About Button"))) << k13;
}

// Printer status from the address the queue's settings hold: the status block and the status
// window's supplies, one toner and five trays.
TEST_F(OpalisK12Window, TheStatusOfAPrinterThatAnswers)
{
    kest::test::SnmpAgentAccount v2only;
    v2only.v3 = false;
    const std::string input = "1.3.6.1.2.1.43.8.2.1.";
    std::string table =
        "1.3.6.1.2.1.43.11.1.1.6.1.1 string Black Toner\n"
        "1.3.6.1.2.1.43.11.1.1.9.1.1 integer 12500\n"
        "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
    for (int tray = 1; tray <= 5; ++tray) {
        const std::string row = ".1." + std::to_string(tray);
        table += input + "13" + row + " string Tray " + std::to_string(tray) + "\n" + input + "10" +
                 row + " integer 100\n";
    }
    kest::test::SnmpAgent agent(table, v2only);
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(install("OpalisK12", "Corvane Opalis K12", agent.address()));
    const std::string transcript =
        RunOlderScript(installation, environment, {"-dk12-gui", "report.ps"}, R"(
expect BiDiBlockFixed shown
press "BiDi Status Button"
expect "BiDi Status Window" shown
expect SuppliesList rows 6
show SuppliesList
quit
)",
                       last);
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, HasSubstr("row 1: \"Black Toner\"")) << transcript;
    EXPECT_THAT(transcript, HasSubstr("row 6: \"Tray 5\"")) << transcript;
}

// Printer status off by the queue's settings: the job goes out, the printer is never asked.
TEST_F(OpalisK12Window, AQueueWithStatusOffNeverAsksItsPrinter)
{
    test::SilentUdpPeer nobody;
    ASSERT_TRUE(nobody.running());
    for (const auto& [model, hostName] : {std::pair{"OpalisK12", "Corvane Opalis K12"},
                                          std::pair{"OpalisK13", "Corvane Opalis K13"}}) {
        SCOPED_TRACE(model);
        ASSERT_TRUE(install(model, hostName, nobody.address(), false));
        fs::create_directories(installation.root() / "spool" / "k12-status");
        fs::remove(installation.root() / "spooler" / "job");
        RunOlderScript(installation, environment, {"-dk12-gui", "report.ps"},
                       "press \"Print Button\"\n", last);
        EXPECT_EQ(last.exitStatus, 0) << installation.log();
        EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr("%!PS")) << installation.log();
        EXPECT_EQ(nobody.takeRequests(), 0);
    }
}

// A booklet from the window fitted to the postcard: eight pages on four sides of 4 x 6 in sheets.
TEST_F(OpalisK12Window, ABookletFittedToThePostcard)
{
    ASSERT_TRUE(install("OpalisK12", "Corvane Opalis K12", "127.0.0.1", false));
    fs::create_directories(installation.root() / "spool" / "k12-status");
    installation.writeFile("eight.ps", NumberedPagesPostScript(8));
    const std::string transcript =
        RunOlderScript(installation, environment, {"-dk12-gui", "eight.ps"}, R"(
choose PageLayout BookletLayout
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
expect BookletOptionsDialog shown
choose BookletOptionSetting BookletOptionsCustom
choose FitNewPaperSize "US Postcard"
press "Booklet Ok Button"
press "Print Button"
)",
                       last);
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    const std::string job = installation.readFile("spooler/job");
    EXPECT_THAT(job, HasSubstr("@PJL COMMENT CVQbegin\r\n"));
    EXPECT_TRUE(LeftInSpool(installation, "k12-status").empty());
    const std::string postscript = PostScriptWithoutPjlLines(job);
    const test::GhostscriptRun run = RenderWithoutPjlLines(installation, job);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 4);
    // The imposition's sheet is the postcard's, 288 x 432 points.
    EXPECT_THAT(postscript, HasSubstr(" 288 432 0 ")) << postscript.substr(0, 2000);
}

// A fax job from the window: the recipient typed in the fax window, the job printed with the fax
// lines in the ticket right after the job name and once more in a PJL block of their own after
// the header.
TEST_F(OpalisK12Window, AFaxJobCarriesItsRecipientTwice)
{
    for (const auto& [model, hostName] : {std::pair{"OpalisK12", "Corvane Opalis K12"},
                                          std::pair{"OpalisK13", "Corvane Opalis K13"}}) {
        SCOPED_TRACE(model);
        ASSERT_TRUE(install(model, hostName, "127.0.0.1", false));
        fs::create_directories(installation.root() / "spool" / "k12-status");
        const std::string transcript = RunOlderScript(
            installation, environment,
            {"-dk12-gui", "-oInstOptLanFax=LanFaxInstalled", "report.ps"}, FaxToAnnScript(), last);
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        const std::string job = installation.readFile("spooler/job");
        const std::string phone = "@PJL COMMENT OID_ATT_FAX_DESTINATION_PHONE \"551\";";
        const std::size_t ticket = job.find(phone + "\r\n");
        const std::size_t header = job.find("%!PS-Adobe-3.0");
        ASSERT_NE(ticket, std::string::npos) << job;
        ASSERT_NE(header, std::string::npos) << job;
        EXPECT_LT(job.find("OID_ATT_JOB_NAME"), ticket) << job;
        EXPECT_LT(ticket, header) << job;
        const std::size_t block = job.find("\x1b%-12345X@PJL JOB\n@PJL COMMENT CVQbegin\n", header);
        const std::size_t again = job.find(phone, header);
        ASSERT_NE(block, std::string::npos) << job;
        EXPECT_LT(block, again) << job;
        EXPECT_NE(job.find("@PJL COMMENT CVQend\n@PJL ENTER LANGUAGE = POSTSCRIPT\n", again),
                  std::string::npos)
            << job;
        EXPECT_THAT(job, Not(HasSubstr("EOJ")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Models, OpalisK12Printing,
    ::testing::Values(Model{"opalis12", "plugins/older/libOpalisK12.so", "OpalisK12"},
                      Model{"opalis13", "plugins/older/libOpalisK13.so", "OpalisK13"}),
    [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
}  // namespace kest::e2e
