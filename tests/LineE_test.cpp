// Line E through the real kestrun, the older host and libRavelBase (loaded by the host from each
// plugin's GUI definition) on the staged sample queues "ravel13" to "ravel21" and "opalis20":
// the Ravel R19, R20 and R21 print through libRavelBase's road, the Ravel R13 through its own
// with the PJL job head; a LAN fax job never goes out on paper.
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/ChildProcess.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"
#include "SilentUdpPeer.h"
#include "StatusOffQueues.h"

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

// The Ravel R13's own road: a PJL job head with the hold lines of its job type before the
// PostScript header, the UEL closing the job inside the file.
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
    // The job behind its transmit header.
    std::string stream() const
    {
        const std::string received = job();
        const std::size_t file = received.find("\n.file ");
        if (file == std::string::npos) return received;
        return received.substr(received.find('\n', file + 1) + 1);
    }
};

constexpr const char* kUel = "\x1b%-12345X";

TEST_F(RavelR13, ANormalJobIsFramedByThePjlHeadAndTheUel)
{
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden("RavelR13", "plain.kdw", received));
    const std::string body = stream();
    EXPECT_EQ(body.rfind(std::string(kUel) + "@PJL\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS", 0), 0u)
        << body.substr(0, 200);
    EXPECT_TRUE(body.ends_with(kUel)) << body.substr(body.size() - 40);
    EXPECT_THAT(body, HasSubstr("<< /NumCopies 1 >> setpagedevice\n"));
    const test::GhostscriptRun run = RenderWithoutPjlLines(installation, received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
    EXPECT_TRUE(leftInSpool().empty());

    // With printer status off in the queue's settings no status request goes out.
    test::SilentUdpPeer printer;
    ASSERT_TRUE(printer.running());
    queueAt(printer.address());
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    EXPECT_EQ(printer.takeRequests(), 0);
}

// The hold lines by job type: a proof job takes the file's and the login's names; a secure job
// without a window the passcode of the command line (never logged); the names lose the bytes a
// quoted PJL value cannot carry.
TEST_F(RavelR13, EachJobTypeWritesItsHoldLines)
{
    installation.writeFile("a \"b\".ps", kTwoPagePostScript);
    struct Case {
        std::vector<std::string> options;
        std::string file;
        std::string head;
    } cases[] = {
        {{"JobType=Proof"},
         "job.ps",
         "@PJL\n@PJL SET JOBNAME = \"job\"\n@PJL SET USERNAME = \"alice\"\n"
         "@PJL SET HOLD = PROOF\n@PJL ENTER LANGUAGE = POSTSCRIPT\n"},
        {{"JobType=Proof"},
         "a \"b\".ps",
         "@PJL\n@PJL SET JOBNAME = \"a b\"\n@PJL SET USERNAME = \"alice\"\n"
         "@PJL SET HOLD = PROOF\n@PJL ENTER LANGUAGE = POSTSCRIPT\n"},
        {{"JobType=Secure", "Secure=4711"},
         "job.ps",
         "@PJL\n@PJL SET JOBNAME = \"job\"\n@PJL SET USERNAME = \"alice\"\n"
         "@PJL SET HOLD = STORE\n@PJL SET HOLDTYPE = PUBLIC\n@PJL SET HOLDKEY = \"4711\"\n"
         "@PJL ENTER LANGUAGE = POSTSCRIPT\n"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(print(c.options, c.file).exitStatus, 0) << installation.log();
        EXPECT_EQ(stream().rfind(kUel + c.head + "%!PS", 0), 0u) << stream().substr(0, 300);
        EXPECT_TRUE(stream().ends_with(kUel));
    }
    EXPECT_FALSE(installation.logContains("4711"));
}

// Refused runs send nothing and leave nothing in the spool folder: a secure job without its
// passcode (it was sent open) or with one a quoted PJL value cannot carry (never altered), and a
// run without a print file (it printed /etc/hosts).
TEST_F(RavelR13, ARunThatCannotPrintEndsWithOneAndSendsNothing)
{
    for (const auto& [options, file] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"JobType=Secure"}, "job.ps"},
             {{"JobType=Secure", "Secure=12\"34"}, "job.ps"},
             {{}, ""}}) {
        EXPECT_EQ(print(options, file).exitStatus, 1) << installation.log();
        EXPECT_FALSE(submitted());
        EXPECT_TRUE(leftInSpool().empty());
    }
}

// A custom size of 500 by 700 points gets an option of its own whose code tells the printer it is
// one.
TEST_F(RavelR13, ACustomSizeGetsItsOwnCode)
{
    ASSERT_EQ(print({"QelPaperSize=AdvCustom", "AdvPaperSize=AdvCustom", "PaperUnits=Millimeters",
                     "CustomPaperWidth=176.4", "CustomPaperHeight=246.9"})
                  .exitStatus,
              0)
        << installation.log();
    EXPECT_THAT(stream(), HasSubstr("%%BeginFeature: *QelPaperSize\n<< userdict "
                                    "/corvane$MediaClass known { /MediaClass corvane$MediaClass } "
                                    "if /ImagingBBox null /PageSize [500 700] >> setpagedevice\n"
                                    "true /RRCustomProcs /ProcSet findresource /setcustomflag get "
                                    "exec\n"));
}

// Copies and the booklet: the copies code before the document, the booklet imposed on its sheets
// (the spool file replaced, nothing left) and still closed by the UEL.
TEST_F(RavelR13, CopiesAndTheBookletGoIntoTheJob)
{
    ASSERT_EQ(print({"Copies=3"}).exitStatus, 0) << installation.log();
    EXPECT_THAT(stream(), HasSubstr("<< /NumCopies 3 >> setpagedevice"));

    ASSERT_EQ(print({"BookletSetting=BookletOn"}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_THAT(received, HasSubstr("C3DBMd"));
    EXPECT_EQ(stream().rfind(std::string(kUel) + "@PJL\n@PJL ENTER LANGUAGE = POSTSCRIPT\n", 0),
              0u);
    // The imposition writes whole lines: the UEL stays last, on a line of its own.
    EXPECT_TRUE(stream().ends_with(std::string("\n") + kUel + "\n"))
        << stream().substr(stream().size() - 60);
    const test::GhostscriptRun run = RenderWithoutPjlLines(installation, received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
    EXPECT_TRUE(leftInSpool().empty());
}

// The booklet's sheet set-up: outlines off 6 and on 8 (the procedure's 0 and 2), 14-point margins,
// the target paper named by its keyword; a job that cannot be imposed (no pages marked) goes out
// as it is, and no booklet file stays behind.
TEST_F(RavelR13, TheBookletTakesItsOutlinesAndTargetSheet)
{
    const struct {
        std::vector<std::string> options;
        const char* setUp;
    } cases[] = {
        {{"BookletSetting=BookletOn"}, " 612 792 0 14 14 24 0 false false 2 C3DBMi\n"},
        {{"BookletSetting=BookletOn", "N-UpOutlines=True"},
         " 612 792 0 14 14 24 2 false false 2 C3DBMi\n"},
        {{"BookletSetting=BookletOn", "TargetPaperSize=TargetAdvA4"},
         " 595 842 0 14 14 24 0 false false 2 C3DBMi\n"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(print(c.options).exitStatus, 0) << installation.log();
        EXPECT_THAT(stream(), HasSubstr(c.setUp));
        EXPECT_TRUE(leftInSpool().empty());
    }
    installation.writeFile("nopages.ps", "%!PS-Adobe-3.0\n%%EndComments\nshowpage\n");
    ASSERT_EQ(print({"BookletSetting=BookletOn"}, "nopages.ps").exitStatus, 0)
        << installation.log();
    EXPECT_THAT(stream(), Not(HasSubstr("C3DBMd")));
    EXPECT_TRUE(stream().ends_with(kUel));
    EXPECT_TRUE(leftInSpool().empty());
}

// The window's print roads of the Ravel R16 and R18: libRavelBase's job-type PostScript after
// the copies code and no PJL; a LAN fax job without recipients opens the fax window and sends
// nothing.
class LineEWindowQueue : public LineEQueue {
  protected:
    // The model's queue with the window, printer status off.
    void windowQueue(const std::string& name, const std::string& model)
    {
        installation.writeQueues(StatusOffQueuesText(model, {{name, "yes"}}, "127.0.0.1"));
    }
    std::string press(const std::string& script, RunResult& run, const std::string& file = "job.ps")
    {
        fs::remove(installation.root() / "spooler" / "job");
        return RunOlderScript(installation, environment, {"-d" + queue, "-ualice", file}, script,
                              run);
    }
};

// The Ravel R13's secure job in the window: Print without a passcode opens the secure dialog and
// sends nothing; a name with a byte the hold lines' quotes cannot carry keeps the dialog open with
// a message, the name typed then goes into the hold lines as typed, the empty owner becomes the
// login; the hold key is never logged.
TEST_F(LineEWindowQueue, TheRavelR13sSecureDialogNamesTheHeldJob)
{
    use("ravel13", "RavelR13");
    windowQueue("ravel13", "RavelR13");
    RunResult run;
    const std::string transcript = press(R"(choose JobType Secure
press "Print Button"
expect SecureDialog shown
type SecureJobName "my \"report\""
type PassCode 4711
type ConfirmPass 4711
press "Secure Ok Button"
expect popup "The name cannot hold a double quote."
answer OK
expect SecureDialog shown
type SecureJobName "my report"
press "Secure Ok Button"
press "Print Button"
)",
                                         run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    EXPECT_THAT(job(), HasSubstr(std::string(kUel) +
                                 "@PJL\n@PJL SET JOBNAME = \"my report\"\n"
                                 "@PJL SET USERNAME = \"alice\"\n@PJL SET HOLD = STORE\n"
                                 "@PJL SET HOLDTYPE = PUBLIC\n@PJL SET HOLDKEY = \"4711\"\n"
                                 "@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS"));
    EXPECT_FALSE(installation.logContains("4711"));
}

// The job type's Setup button is the other way to the secure dialog: held off for a normal or proof
// job, it opens once Secure is chosen, and the passcode set there goes into the job.
TEST_F(LineEWindowQueue, TheRavelR13sSetupButtonOpensTheSecureDialog)
{
    use("ravel13", "RavelR13");
    windowQueue("ravel13", "RavelR13");
    RunResult run;
    const std::string transcript = press(R"(expect JobTypeSetupBtn disabled
choose JobType Proof
expect JobTypeSetupBtn disabled
choose JobType Secure
expect JobTypeSetupBtn enabled
press JobTypeSetupBtn
expect SecureDialog shown
type PassCode 2468
type ConfirmPass 2468
press "Secure Ok Button"
expect SecureDialog hidden
press "Print Button"
)",
                                         run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    EXPECT_THAT(job(), HasSubstr("@PJL SET HOLD = STORE\n@PJL SET HOLDTYPE = PUBLIC\n"
                                 "@PJL SET HOLDKEY = \"2468\"\n"));
    EXPECT_FALSE(installation.logContains("2468"));
}

TEST_F(LineEWindowQueue, TheRavelR18sPrintButtonWritesTheBaseLibrarysJobType)
{
    use("ravel18", "RavelR18");
    windowQueue("ravel18", "RavelR18");
    RunResult run;
    const std::string transcript =
        press("choose JobType \"Proof Print\"\npress \"Print Button\"\n", run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    const std::string received = job();
    EXPECT_THAT(received, Not(HasSubstr("@PJL")));
    const std::size_t copies = received.find("<< /NumCopies 1 >> setpagedevice");
    const std::size_t jobType = received.find("%%BeginFeature: *Job Type Proof Print\n");
    ASSERT_NE(copies, std::string::npos) << received;
    ASSERT_NE(jobType, std::string::npos) << received;
    EXPECT_LT(copies, jobType);
    const test::GhostscriptRun render = RenderFromHeader(installation, received);
    EXPECT_EQ(render.status, 0) << render.messages;
    EXPECT_TRUE(leftInSpool().empty());

    // A text file converted for the job leaves nothing behind once the job was handed over.
    installation.writeFile("notes.txt", "one line of text\n");
    const std::string text = press("press \"Print Button\"\n", run, "notes.txt");
    EXPECT_TRUE(ScriptRanThrough(installation, run, text));
    EXPECT_THAT(job(), HasSubstr("one line of text"));
    EXPECT_TRUE(leftInSpool().empty());
}

// The Ravel R16's LAN fax job: refused until it has recipients (the fax window opens), then its
// PJL head with liblanfax's ticket lines before the PostScript header, and no job-type block.
TEST_F(LineEWindowQueue, TheRavelR16sLanFaxJobOpensWithItsPjlHead)
{
    use("ravel16", "RavelR16", true);
    windowQueue("ravel16", "RavelR16");
    RunResult run;
    std::string transcript = press(
        "choose JobType FaxV1\npress \"Print Button\"\nexpect \"Lan Fax Window\" shown\nquit\n",
        run);
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_EQ(run.exitStatus, 1) << installation.log();
    EXPECT_FALSE(submitted());
    EXPECT_TRUE(leftInSpool().empty());

    transcript =
        press(std::string("choose JobType FaxV1\npress \"Print Button\"\n") + kAddFaxRecipientAnn +
                  "press \"LanFax OK Button\"\npress \"Print Button\"\n",
              run);
    ASSERT_TRUE(ScriptRanThrough(installation, run, transcript));
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden("RavelR16", "fax.kdw", received));
    const std::size_t head = received.find("\x1b%-12345X@PJL JOB\n@PJL COMMENT CVQbegin\n");
    const std::size_t phone = received.find("@PJL COMMENT OID_ATT_FAX_DESTINATION_PHONE \"551\";");
    const std::size_t language =
        received.find("@PJL COMMENT CVQend\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS-Adobe-3.0");
    ASSERT_NE(head, std::string::npos) << received;
    ASSERT_NE(phone, std::string::npos) << received;
    ASSERT_NE(language, std::string::npos) << received;
    EXPECT_LT(head, phone);
    EXPECT_LT(phone, language);
    EXPECT_THAT(received, HasSubstr("*Job Accounting Information"));
    EXPECT_THAT(received, Not(HasSubstr("Job Type")));
    const test::GhostscriptRun render = RenderWithoutPjlLines(installation, received);
    EXPECT_EQ(render.status, 0) << render.messages;
    EXPECT_EQ(render.pages, 2);
    EXPECT_TRUE(leftInSpool().empty());
}

// A secure job in the Ravel R16's window: libRavelBase's job-type block after the copies code, no
// PJL; the passcode never in the log.
TEST_F(LineEWindowQueue, TheRavelR16sSecureJobCarriesTheBaseLibrarysBlock)
{
    use("ravel16", "RavelR16", true);
    windowQueue("ravel16", "RavelR16");
    RunResult run;
    const std::string transcript = press(R"(choose JobType Secure
press JobTypeSetupBtn
type PassCode 4711
type ConfirmPass 4711
press "Secure Ok Button"
press "Print Button"
)",
                                         run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    const std::string received = job();
    EXPECT_THAT(received, Not(HasSubstr("@PJL")));
    const std::size_t copies = received.find("<< /NumCopies 1 >> setpagedevice");
    const std::size_t secure = received.find("%%BeginFeature: *Job Type Secure Print\n");
    ASSERT_NE(copies, std::string::npos) << received;
    ASSERT_NE(secure, std::string::npos) << received;
    EXPECT_LT(copies, secure);
    EXPECT_FALSE(installation.logContains("4711"));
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
press "Installable Options Button"
expect InstallableOptionsDialog shown
choose InstOptLowerTrays "2 Trays"
press "InstOpt Ok Button"
expect InstallableOptionsDialog hidden
press "Save Queue Settings Button"
)",
                                                  run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    EXPECT_THAT(transcript, HasSubstr("window \"Main Driver Window\" \"Corvane Ravel R13 Color "
                                      "Laser Printer PS\" opened"))
        << transcript;
    const std::string settings = installation.readFile(".settings");
    EXPECT_THAT(settings, HasSubstr("<Feature Keyword=\"Duplex\" Value=\"DuplexLongEdge\"/>"));
    EXPECT_THAT(settings,
                HasSubstr("<Feature Keyword=\"InstOptLowerTrays\" Value=\"LowerTrays2\"/>"));
}

// Every model of the line whose paper store is the Ravel R13's prints on the size chosen: the size
// code clears the media class rather than name one the paper type defines later, and the custom
// size at its defaults is 8.5 x 11 inches.
class LineEModels : public LineEQueue {};

TEST_F(LineEModels, TheChosenSizeReachesThePage)
{
    const struct {
        const char* queue;
        const char* model;
        bool lanfax;
    } models[] = {{"ravel13", "RavelR13", false}, {"ravel14", "RavelR14", false},
                  {"ravel15", "RavelR15", false}, {"ravel16", "RavelR16", true},
                  {"ravel18", "RavelR18", false}, {"ravel19", "RavelR19", false},
                  {"ravel20", "RavelR20", false}, {"ravel21", "RavelR21", false}};
    const struct {
        std::vector<std::string> options;
        long width;
        long height;
    } sizes[] = {{{"QelPaperSize=AdvA4", "QelPaperType=AdvPlain"}, 595, 842},
                 {{"QelPaperSize=AdvLegal"}, 612, 1008},
                 {{"QelPaperSize=AdvCustom"}, 612, 792}};
    for (const auto& model : models) {
        use(model.queue, model.model, model.lanfax);
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(model.model) + " " + size.options.front());
            ASSERT_EQ(print(size.options).exitStatus, 0) << installation.log();
            EXPECT_THAT(job(), Not(HasSubstr("44064")));
            const test::PageDeviceRun run = RenderPageDevices(installation, job());
            EXPECT_EQ(run.status, 0) << run.messages;
            ASSERT_EQ(run.pages.size(), 2u) << run.messages;
            for (const test::RenderedPage& page : run.pages) {
                EXPECT_EQ(std::lround(page.width), size.width);
                EXPECT_EQ(std::lround(page.height), size.height);
            }
        }
    }
}

// The line's models as the table rows below name them.
struct LineEModelRow {
    const char* queue;
    const char* model;
    bool lanfax;
};

// The collation chosen reaches the page device, under each model's own name for the feature (the
// Ravel R16's and R18's "Collation"); so does the paper type, as the media type (but for the
// automatic choice).
TEST_F(LineEModels, TheChosenCollationAndPaperTypeReachThePage)
{
    const struct {
        LineEModelRow row;
        const char* feature;
    } models[] = {{{"ravel13", "RavelR13", false}, "PKeyCollateStaple"},
                  {{"ravel16", "RavelR16", true}, "Collation"},
                  {{"ravel18", "RavelR18", false}, "Collation"}};
    for (const auto& [row, feature] : models) {
        use(row.queue, row.model, row.lanfax);
        for (const auto& [option, collate] :
             {std::pair{"Uncollated", "false "}, std::pair{"Collated", "true "}}) {
            SCOPED_TRACE(std::string(row.model) + " " + option);
            ASSERT_EQ(print({std::string(feature) + "=" + option, "Copies=2"}).exitStatus, 0)
                << installation.log();
            EXPECT_EQ(Requested(installation, job(), "Collate"), collate);
        }
    }
    for (const auto& [type, requested] :
         {std::pair{"AdvAuto", ""}, std::pair{"AdvLabels", "(Labels) "}}) {
        ASSERT_EQ(print({std::string("QelPaperType=") + type}).exitStatus, 0) << installation.log();
        EXPECT_EQ(Requested(installation, job(), "MediaType"), requested) << type;
    }
}

// Every model's start-up finds each widget it addresses, with a window and without. The
// installable options stand on a tab of their own, shown only while the queue's settings are
// edited, where the model's choice is saved.
TEST_F(LineEWindowQueue, TheInstallableOptionsTabShowsOnlyInTheQueueSettings)
{
    const struct {
        LineEModelRow row;
        // What sets one of the model's installable options, and the value saved.
        const char* choose;
        const char* saved;
    } models[] = {
        {{"ravel13", "RavelR13", false},
         "press \"Installable Options Button\"\nchoose InstOptModel Network\n"
         "press \"InstOpt Ok Button\"\n"
         // Cancel puts back what the dialog showed when it opened.
         "press \"Installable Options Button\"\nchoose InstOptModel Standard\n"
         "press \"InstOpt Cancel Button\"\n",
         "InstOptModel\" Value=\"ModelNetwork"},
        {{"ravel14", "RavelR14", false},
         "choose InstOptHardDrive Installed\n",
         "InstOptHardDrive\" Value=\"HardDriveInstalled"},
        {{"ravel15", "RavelR15", false},
         "choose MonoColorMode Monochrome\n",
         "MonoColorMode\" Value=\"MonoPrinter"},
        {{"opalis20", "OpalisK20", false},
         "choose InstOptLowerTrays ExtraTray\n",
         "InstOptLowerTrays\" Value=\"ExtraTray"},
        {{"ravel16", "RavelR16", true},
         "choose InsOptBookletModule Installed\n",
         "InsOptBookletModule\" Value=\"True"},
        {{"ravel17", "RavelR17", false},
         "choose InstOptDuplex DuplexInstalled\n",
         "InstOptDuplex\" Value=\"DuplexInstalled"},
        {{"ravel18", "RavelR18", false},
         "choose InstOptHolePunch Installed\n",
         "InstOptHolePunch\" Value=\"True"},
        {{"ravel19", "RavelR19", false},
         "choose InstOptModel DX\n",
         "InstOptModel\" Value=\"DXRavelR19"},
        {{"ravel20", "RavelR20", false},
         "choose InstOptLowerTrays \"2 Trays\"\n",
         "InstOptLowerTrays\" Value=\"LowerTrays2"},
        {{"ravel21", "RavelR21", false},
         "choose InstOptFinisher Installed\n",
         "InstOptFinisher\" Value=\"True"},
    };
    for (const auto& [row, choose, saved] : models) {
        SCOPED_TRACE(row.model);
        use(row.queue, row.model, row.lanfax);
        windowQueue(row.queue, row.model);
        fs::remove(installation.root() / ".settings");
        RunResult run;
        std::string transcript =
            press("expect \"Installable Options Tab\" hidden\npress \"Print Button\"\n", run);
        EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
        EXPECT_FALSE(installation.logContains("no widget")) << installation.log();
        transcript = RunOlderScript(installation, environment, {"-MS", queue},
                                    std::string("expect \"Installable Options Tab\" shown\n") +
                                        choose + "press \"Save Queue Settings Button\"\n",
                                    run);
        EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
        EXPECT_FALSE(installation.logContains("no widget")) << installation.log();
        EXPECT_THAT(installation.readFile(".settings"),
                    HasSubstr(std::string("<Feature Keyword=\"") + saved + "\"/>"));
        ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
        EXPECT_FALSE(installation.logContains("no widget")) << installation.log();
    }
}

// Settings saved under an option's former name keep their choice: the model's queue holding it
// prints with the option of that name now (logged).
TEST_F(LineEModels, SettingsSavedUnderFormerOptionNamesKeepTheirChoice)
{
    const struct {
        LineEModelRow row;
        const char* feature;
        const char* former;
        const char* option;
    } cases[] = {
        {{"opalis20", "OpalisK20", false}, "Duplex", "DuplexLongEdge", "LongEdge"},
        {{"opalis20", "OpalisK20", false}, "InstOptLowerTrays", "LowerTrays1", "ExtraTray"},
        {{"ravel17", "RavelR17", false}, "InstOptDuplex", "True", "DuplexInstalled"},
        {{"ravel19", "RavelR19", false}, "InstOptModel", "ModelNetwork", "DNRavelR19"},
    };
    for (const auto& [row, feature, former, option] : cases) {
        SCOPED_TRACE(std::string(row.model) + " " + feature);
        use(row.queue, row.model, row.lanfax);
        installation.writeQueues(std::string("[queue ") + row.queue + "]\ntransmit = " + transmit +
                                 "\nlpd = " + row.queue + "-raw\nmodel = " + row.model +
                                 "\ntype = 0\nui = no\nticket = <ZoltSettings Version=\"1\" "
                                 "Queue=\"true\"><Feature Keyword=\"BiDiActivation\" "
                                 "Value=\"BiDiDisabled\"/><Feature Keyword=\"" +
                                 feature + "\" Value=\"" + former + "\"/></ZoltSettings>\n\n" +
                                 "[transmit " + transmit + "]\ntarget = 127.0.0.1\n");
        ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
        EXPECT_TRUE(installation.logContains(std::string(feature) + "=" + former + " read as " +
                                             feature + "=" + option))
            << installation.log();
        if (std::string(feature) == "Duplex") {
            EXPECT_THAT(job(), HasSubstr("%%BeginFeature: *Duplex LongEdge\n"));
        }
    }
}

}  // namespace
}  // namespace kest::e2e
