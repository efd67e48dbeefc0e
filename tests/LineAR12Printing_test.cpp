// Line A's feature-code model through the real kestrun and the older host on the staged sample
// queue "ravel12": no job ticket; the header carries the accounting block and the job type as
// calls of the printer's "RRCustomProcs", then the copies, the codes of the features' current
// options, "\r\n" and the file.
#include <algorithm>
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
#include "SnmpAgent.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class LineAR12Printing : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        std::string missing;
        ASSERT_TRUE(UseStaged(installation,
                              {"lib/libuikit.so", "plugins/older/libRavelR12.so", "db/kestrun.db",
                               "db/que.zdb", "testfiles/ProtoConfig.xml"},
                              missing))
            << missing;
        environment = OlderPrinting(installation, "ravel12-kdw");
        installation.writeFile("a.ps", kTwoPagePostScript);
    }
    RunResult print(std::vector<std::string> options, const std::string& file = "a.ps")
    {
        return PrintWithoutWindow(installation, environment, "ravel12", options, file);
    }
    std::string job() const
    {
        return WithHeaderUser(installation.readFile("spooler/job"), "alice");
    }
    bool submitted() const { return fs::exists(installation.root() / "spooler" / "job"); }
    // A dialog queue "ravel12ui" with the stored settings' features (ZoltSettings rows).
    void dialogQueue(const std::string& features)
    {
        fs::remove(installation.root() / "db" / "que.zdb");
        installation.writeQueues(
            "[default]\nqueue = ravel12ui\n\n[queue ravel12ui]\ntransmit = ravel12-kdw\n"
            "lpd = ravel12-raw\nmodel = RavelR12\ntype = 0\nui = yes\n"
            "ticket = <ZoltSettings Version=\"1\" Queue=\"true\">" +
            features +
            "</ZoltSettings>\n\n"
            "[transmit ravel12-kdw]\ntarget = 127.0.0.1\n");
    }
    // The window's job: the script's actions, then its Print button; the job written (empty
    // when nothing was submitted).
    std::string printFromWindow(const std::string& actions,
                                const std::vector<std::string>& options = {})
    {
        fs::remove(installation.root() / "spooler" / "job");
        std::vector<std::string> arguments = {"-dravel12ui"};
        for (const std::string& option : options) arguments.push_back("-o" + option);
        arguments.push_back("a.ps");
        RunResult run;
        const std::string transcript = RunOlderScript(installation, environment, arguments,
                                                      actions + "press \"Print Button\"\n", run);
        EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
        return submitted() ? job() : std::string();
    }
    test::GhostscriptRun render(const std::string& received) const
    {
        return RenderFromHeader(installation, received);
    }

    Installation installation;
    std::map<std::string, std::string> environment;
};

// The plain job byte for byte: the accounting block in the header, no job type block and no
// ticket, one copy, the feature codes, "\r\n" and the file; the printer's missing procedures do
// not stop it from rendering.
TEST_F(LineAR12Printing, ThePlainJob)
{
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden("RavelR12", "plain.kdw", received));
    EXPECT_THAT(received, HasSubstr("%%BeginFeature: *Job Accounting Information"));
    EXPECT_THAT(received, HasSubstr("(a.ps) /RRCustomProcs /ProcSet findresource begin "
                                    "logfilename end"));
    EXPECT_THAT(received, Not(HasSubstr("Job Type")));
    EXPECT_THAT(received, Not(HasSubstr("ZOLT")));
    EXPECT_THAT(received, HasSubstr("<< /NumCopies 1 >> setpagedevice"));
    EXPECT_THAT(received, HasSubstr("<< /MediaClass corvane$MediaClass /PageSize [612 792] >> "
                                    "setpagedevice"));
    EXPECT_LT(received.find("*Job Accounting Information"), received.find("%%EndSetup"));
    EXPECT_LT(received.find("*Copies"), received.find("*QelPaperSize"));
    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
}

// The copies and the feature codes follow the options chosen.
TEST_F(LineAR12Printing, CopiesAndFeatureCodes)
{
    const struct {
        std::vector<std::string> options;
        const char* code;
    } cases[] = {
        {{"Copies=3"}, "<< /NumCopies 3 >> setpagedevice"},
        {{"Duplex=Tumble"}, "<< /Duplex true /Tumble true >> setpagedevice"},
        // The layout tab's sides are the job's.
        {{"LayoutDuplex=LayoutLongEdge"}, "<< /Duplex true /Tumble false >> setpagedevice"},
        {{"QelPaperSize=AdvA3"},
         "<< /MediaClass corvane$MediaClass /PageSize [842 1191] >> setpagedevice"},
        {{"QelPaperSize=AdvUSPostcardSmall"},
         "<< /MediaClass corvane$MediaClass /PageSize [252 396 ] >> setpagedevice"},
        {{"QelPaperType=AdvGlossy"}, "userdict /corvane$MediaClass (Glossy) put"},
        {{"QelPaperType=AdvColored"}, "userdict /corvane$MediaClass (ColoredPaper) put"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.front());
        ASSERT_EQ(print(c.options).exitStatus, 0) << installation.log();
        EXPECT_THAT(job(), HasSubstr(c.code));
    }
}

// A copy count of 0 stored with the queue prints one copy (the command line refuses 0).
TEST_F(LineAR12Printing, AStoredCopyCountOfZeroPrintsOne)
{
    dialogQueue(
        "<Feature Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/><Feature "
        "Keyword=\"Copies\" Value=\"0\"/>");
    const RunResult run = PrintWithoutWindow(installation, environment, "ravel12ui", {}, "a.ps");
    ASSERT_EQ(run.exitStatus, 0) << installation.log();
    EXPECT_THAT(job(), HasSubstr("%%BeginFeature: *Copies\n<< /NumCopies 1 >> setpagedevice\n"));
    EXPECT_EQ(
        PrintWithoutWindow(installation, environment, "ravel12ui", {"Copies=0"}, "a.ps").exitStatus,
        1);
    EXPECT_TRUE(installation.logContains("option refused: Copies"));
    EXPECT_FALSE(submitted());
}

// The job types without a window: each block under its feature name, the names escaped as
// PostScript strings while the password string keeps the unescaped length.
TEST_F(LineAR12Printing, JobTypeBlocks)
{
    installation.writeFile("a(b).ps", kTwoPagePostScript);
    const struct {
        std::vector<std::string> options;
        const char* file;
        std::vector<std::string> expected;
    } cases[] = {
        {{"JobType=Proof"},
         "a.ps",
         {"%%BeginFeature: *Job Type:  Proof Print\n(a.ps) 1 /RRCustomProcs /ProcSet findresource "
          "/setjobtype get exec\n"}},
        {{"JobType=Personal"},
         "a.ps",
         {"*Job Type:  Personal Print\n(a.ps) 6 /RRCustomProcs /ProcSet findresource /setjobtype "
          "get exec\n"}},
        {{"JobType=Secure", "Secure=1234"},
         "a.ps",
         {"*Job Type:  Secure Print\n{\n\t/corvane$password 9 string def\n\tcorvane$password 0 "
          "(1234) putinterval\n\tcorvane$password 4 (a.ps) putinterval\n"}},
        {{"JobType=Proof"}, "a(b).ps", {"(a\\(b\\).ps) 1 /RRCustomProcs"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.front() + " " + c.file);
        ASSERT_EQ(print(c.options, c.file).exitStatus, 0) << installation.log();
        const std::string received = job();
        for (const std::string& text : c.expected) EXPECT_THAT(received, HasSubstr(text));
        EXPECT_LT(received.find("*Job Type"), received.find("*Copies"));
    }
    EXPECT_FALSE(installation.logContains("1234"));
}

// A secure job without its passcode never goes out as an open one; nor does one whose passcode
// the printer's password string cannot hold as it is (four characters before the file name): a
// longer one would be cut to four, or overrun a short name's string and the job be thrown away.
TEST_F(LineAR12Printing, SecureJobWithoutPasscodeIsRefused)
{
    const RefusedRun runs[] = {
        {"secure without a passcode", {"JobType=Secure"}, "a.ps", "a secure job needs a passcode"},
        // The command line takes the passcodes the model's secure dialog takes.
        {"secure with ten digits",
         {"JobType=Secure", "Secure=1234567890"},
         "a.ps",
         "Secure=**** refused (a secure passcode is 4 single-byte characters)"},
        {"secure with five digits",
         {"JobType=Secure", "Secure=12345"},
         "a.ps",
         "Secure=**** refused (a secure passcode is 4 single-byte characters)"},
    };
    ExpectRefusedRuns(installation, environment, "ravel12", "ravel12-kdw", runs);
    EXPECT_FALSE(installation.logContains("12345"));
}

// The secure block of a short file name runs on the printer: its password string holds the four
// characters of the passcode and then the name, which the printer's procedure receives whole
// (a stand-in of the printer's "RRCustomProcs" that shows what it is given).
TEST_F(LineAR12Printing, TheSecureBlockHandsThePrinterThePasscodeAndTheName)
{
    ASSERT_EQ(print({"JobType=Secure", "Secure=2468"}).exitStatus, 0) << installation.log();
    installation.writeFile("procs.ps",
                           "%!PS\n/RRCustomProcs << /setjobtype { (setjobtype ) print =only "
                           "( \\() print print (\\)\\n) print flush } >> /ProcSet "
                           "defineresource pop\n");
    installation.writeFile("rendered.ps", JobPostScript(job()));
    const test::PageDeviceRun run =
        test::RenderPageDevices({(installation.root() / "procs.ps").string(),
                                 (installation.root() / "rendered.ps").string()});
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages.size(), 2u) << run.messages;
    EXPECT_THAT(run.messages, HasSubstr("setjobtype 3 (2468a.ps")) << run.messages;
}

// A secure job set up in the window: the passcode of the dialog in the job type block, never in
// the log; a stored copy count of 0 prints one copy.
TEST_F(LineAR12Printing, SecureJobFromTheWindowWithStoredCopiesZero)
{
    fs::remove(installation.root() / "db" / "que.zdb");
    installation.writeQueues(
        "[default]\nqueue = ravel12ui\n\n[queue ravel12ui]\ntransmit = ravel12-kdw\n"
        "lpd = ravel12-raw\nmodel = RavelR12\ntype = 0\nui = yes\n"
        "ticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature Keyword=\"BiDiActivation\" "
        "Value=\"BiDiDisabled\"/><Feature Keyword=\"Copies\" Value=\"0\"/></ZoltSettings>\n\n"
        "[transmit ravel12-kdw]\ntarget = 127.0.0.1\n");
    RunResult run;
    const std::string transcript = RunOlderScript(
        installation, environment, {"-dravel12ui", "a.ps"},
        "choose JobType Secure\npress JobTypeSetupBtn\ntype PassCode 1234\ntype ConfirmPass "
        "1234\npress \"Secure Ok Button\"\npress \"Print Button\"\n",
        run);
    ASSERT_EQ(run.exitStatus, 0) << installation.log() << transcript;
    const std::string received = job();
    EXPECT_THAT(received, HasSubstr("/corvane$password 9 string def\n\tcorvane$password 0 (1234) "
                                    "putinterval\n"));
    EXPECT_THAT(received, HasSubstr("<< /NumCopies 1 >> setpagedevice"));
    EXPECT_FALSE(installation.logContains("1234"));
}

// The job types chosen in the window: proof and personal print take the file's name, and a secure
// job set up in its dialog writes the same block as one from the command line.
TEST_F(LineAR12Printing, JobTypesFromTheWindow)
{
    auto jobTypeBlock = [](const std::string& received) {
        const std::size_t begin = received.find("%%BeginFeature: *Job Type");
        if (begin == std::string::npos) return std::string("(no job type block)");
        return received.substr(begin, received.find("%%EndFeature", begin) - begin);
    };
    // The command line's secure job first, on the sample queue.
    ASSERT_EQ(print({"JobType=Secure", "Secure=1234"}).exitStatus, 0) << installation.log();
    const std::string fromCommandLine = jobTypeBlock(job());
    EXPECT_THAT(fromCommandLine, HasSubstr("/corvane$password 9 string def"));
    dialogQueue("<Feature Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/>");
    // A one-toner printer with no colour code: no colour options tab.
    EXPECT_EQ(jobTypeBlock(
                  printFromWindow("expect \"Color Options Tab\" hidden\nchoose JobType Proof\n")),
              "%%BeginFeature: *Job Type:  Proof Print\n(a.ps) 1 /RRCustomProcs /ProcSet "
              "findresource /setjobtype get exec\n");
    EXPECT_EQ(jobTypeBlock(printFromWindow("choose JobType Personal\n")),
              "%%BeginFeature: *Job Type:  Personal Print\n(a.ps) 6 /RRCustomProcs /ProcSet "
              "findresource /setjobtype get exec\n");
    EXPECT_EQ(jobTypeBlock(printFromWindow(
                  "choose JobType Secure\npress JobTypeSetupBtn\ntype PassCode 1234\ntype "
                  "ConfirmPass 1234\npress \"Secure Ok Button\"\n")),
              fromCommandLine);
    EXPECT_FALSE(installation.logContains("1234"));
}

// Saved jobs set up in the window, shared and personal: the job type block as each is written
// (golden), the name only compared with the document's title.
TEST_F(LineAR12Printing, SavedJobsFromTheWindow)
{
    fs::remove(installation.root() / "db" / "que.zdb");
    installation.writeQueues(
        "[default]\nqueue = ravel12ui\n\n[queue ravel12ui]\ntransmit = ravel12-kdw\n"
        "lpd = ravel12-raw\nmodel = RavelR12\ntype = 0\nui = yes\n"
        "ticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature Keyword=\"BiDiActivation\" "
        "Value=\"BiDiDisabled\"/></ZoltSettings>\n\n"
        "[transmit ravel12-kdw]\ntarget = 127.0.0.1\n");
    const struct {
        const char* golden;
        const char* dialog;
    } cases[] = {
        {"saved-shared.ps", "type SavedFilename \"Q3 (draft)\"\n"},
        {"saved-personal.ps",
         "type SavedFilename Q3\nchoose PersonalSharedSel PersonalSavedJob\n"
         "type SecureSavedPassCode 4711\ntype SecureSavedConfirmPass 4711\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        fs::remove(installation.root() / "spooler" / "job");
        RunResult run;
        const std::string transcript =
            RunOlderScript(installation, environment, {"-dravel12ui", "a.ps"},
                           std::string("choose JobType Saved\npress JobTypeSetupBtn\n") + c.dialog +
                               "press \"Saved Ok Button\"\npress \"Print Button\"\n",
                           run);
        ASSERT_EQ(run.exitStatus, 0) << installation.log() << transcript;
        const std::string received = job();
        const std::size_t begin = received.find("%%BeginFeature: *Job Type:  Saved Print");
        ASSERT_NE(begin, std::string::npos) << received;
        const std::string block =
            received.substr(begin, received.find("%%EndFeature", begin) - begin);
        EXPECT_EQ(block, ModelGolden("RavelR12", c.golden, block));
        // The block is whole PostScript: without the printer's procedures it gives up and, as
        // it is meant to, reads the rest of the job away.
        const test::GhostscriptRun rendered = render(received);
        EXPECT_EQ(rendered.status, 0) << rendered.messages;
    }
    EXPECT_FALSE(installation.logContains("4711"));
}

// Every paper type from Colored on (the queue's type feature has Glossy before it, the menus and
// the advanced dialog do not): the menu, the advanced dialog's OK and the command line's keyword
// give the job the same media class; the printer names the five custom types.
TEST_F(LineAR12Printing, PaperTypesFromColoredOnGoByKeyword)
{
    const std::string names = "1.3.6.1.4.1.253.8.55.75.2.1.7.1.";
    const std::string shown = "1.3.6.1.4.1.253.8.55.75.2.1.8.1.";
    std::string table =
        "1.3.6.1.2.1.43.11.1.1.6.1.1 string Black Toner\n"
        "1.3.6.1.2.1.43.11.1.1.9.1.1 integer 3232\n"
        "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
    for (int n = 1; n <= 5; ++n) {
        table += names + std::to_string(9 + n) + " string Media " + std::to_string(n) + "\n";
        table += shown + std::to_string(9 + n) + " integer 2\n";
    }
    test::SnmpAgent agent(table);
    ASSERT_TRUE(agent.running());
    environment["KEST_SnmpTimeout"] = "2000";
    environment["KEST_SnmpRetries"] = "1";
    dialogQueue(
        "<Feature Keyword=\"BiDiActivation\" Value=\"BiDiEnabled\"/><Feature "
        "Keyword=\"BiDiIPAddress\" Value=\"" +
        agent.address() + "\"/>");
    auto typeBlock = [](const std::string& received) {
        const std::size_t begin = received.find("%%BeginFeature: *QelPaperType");
        if (begin == std::string::npos) return std::string("(no type block)");
        return received.substr(begin, received.find("%%EndFeature", begin) - begin);
    };
    const std::pair<std::string, std::string> types[] = {
        {"Colored", "(ColoredPaper)"}, {"Custom1", "(Media 1)"}, {"Custom2", "(Media 2)"},
        {"Custom3", "(Media 3)"},      {"Custom4", "(Media 4)"}, {"Custom5", "(Media 5)"},
    };
    for (const auto& [type, mediaClass] : types) {
        SCOPED_TRACE(type);
        const std::string menu = typeBlock(printFromWindow("press SMType_" + type + "\n"));
        EXPECT_THAT(menu, HasSubstr("userdict /corvane$MediaClass " + mediaClass + " put"));
        const std::string dialog =
            typeBlock(printFromWindow("press \"Advanced Paper Item\"\nchoose AdvPaperType Adv" +
                                      type + "\npress \"AdvPaper Ok Button\"\n"));
        EXPECT_EQ(dialog, menu);
        const std::string keyword = typeBlock(printFromWindow("", {"QelPaperType=Adv" + type}));
        EXPECT_EQ(keyword, menu);
    }
}

// With the window, a secure job whose passcode was never given is not printed: the secure
// dialog opens again for it, and the job goes out once it has one.
TEST_F(LineAR12Printing, SecureJobWithoutPasscodeReopensTheDialog)
{
    dialogQueue("<Feature Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/>");
    RunResult run;
    const std::string transcript =
        RunOlderScript(installation, environment, {"-dravel12ui", "a.ps"},
                       "choose JobType Secure\nexpect SecureDialog hidden\npress \"Print "
                       "Button\"\nexpect SecureDialog shown\ntype PassCode 2468\ntype "
                       "ConfirmPass 2468\npress \"Secure Ok Button\"\nexpect SecureDialog "
                       "hidden\npress \"Print Button\"\n",
                       run);
    ASSERT_TRUE(ScriptRanThrough(installation, run, transcript));
    // One job only: the one with its passcode.
    ASSERT_TRUE(submitted());
    EXPECT_THAT(job(), HasSubstr("corvane$password 0 (2468) putinterval"));
    EXPECT_FALSE(installation.logContains("2468"));
}

}  // namespace
}  // namespace kest::e2e
