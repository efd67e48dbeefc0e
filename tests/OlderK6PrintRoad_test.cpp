// The second line's print road through the real kestrun, the older host and libOpalisK6 on the
// staged sample queue "opalis6": the job file with its PJL job-attribute head, the conversions,
// the booklet, and the runs that must not print.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/ChildProcess.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "PrivateScheduler.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kTransmit = "opalis6-kdw";
constexpr const char* kEndOfJob = "\x1b%-12345X@PJL EOJ\n\x1b%-12345X\n";

// The staged installation with its sample queues, printing with the recording spooler.
class OlderK6PrintRoad : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        std::vector<std::string> staged = kOpalisK6Staged;
        staged.insert(staged.end(), {"bin/bin/a2ps", "bin/etc/a2ps.cfg", "bin/imgcv"});
        std::string missing;
        ASSERT_TRUE(UseStaged(installation, staged, missing)) << missing;
        environment = OlderPrinting(installation, kTransmit);
        environment["KEST_OlderClock"] = "1797186600";  // 13 December 2026 18:30 UTC
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
    RunResult print(std::vector<std::string> options, const std::string& file = "job.ps")
    {
        return PrintWithoutWindow(installation, environment, "opalis6", options, file);
    }
    std::string job() const
    {
        return WithAttributeSenderAlice(installation.readFile("spooler/job"));
    }
    bool submitted() const { return fs::exists(installation.root() / "spooler" / "args"); }
    // Ghostscript renders the PostScript between the PJL head and the end of the job.
    test::GhostscriptRun render(const std::string& jobFile) const
    {
        return RenderWithoutPjl(installation, jobFile);
    }
    std::vector<std::string> leftInSpool() const { return LeftInSpool(installation, kTransmit); }

    Installation installation;
    std::map<std::string, std::string> environment;
};

TEST_F(OlderK6PrintRoad, ThePlainJobThroughTheRealSpooler)
{
    if (const char* why = PrivateSchedulerUnavailable()) GTEST_SKIP() << why;
    PrinterListener printer;
    ASSERT_GT(printer.port(), 0);
    const auto scheduler = UsePrivateScheduler(printer, kTransmit, environment);
    ASSERT_NE(scheduler, nullptr);
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    EXPECT_TRUE(leftInSpool().empty());

    const std::string received = WithAttributeSenderAlice(printer.received());
    EXPECT_EQ(received, ModelGolden("OpalisK6", "plain.kdw", received))
        << "received " << received.size() << " bytes";
    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
}

TEST_F(OlderK6PrintRoad, CopiesAndAPdf)
{
    // (The command line takes 1 to 999 copies; 0 counting as 1 is the unit tests'.)
    ASSERT_EQ(print({"Copies=3"}).exitStatus, 0) << installation.log();
    const std::string copies = job();
    EXPECT_THAT(copies, HasSubstr("%%BeginFeature: *Copies\n<< /NumCopies 3 >> setpagedevice\n"));
    const test::GhostscriptRun rendered = render(copies);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 2);

    // A PDF: the document and the two lines that end the job, nothing else of the driver's.
    const std::string pdf("%PDF-1.4\n\0\xff%%EOF\n", 15);
    installation.writeFile("doc.pdf", pdf);
    ASSERT_EQ(print({}, "doc.pdf").exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_THAT(received, EndsWith(".file " + std::to_string(pdf.size() + std::strlen(kEndOfJob)) +
                                   "\n" + pdf + kEndOfJob));
    EXPECT_THAT(received, Not(HasSubstr("@PJL SET")));
}

TEST_F(OlderK6PrintRoad, TextWhoseConversionFailsKeepsTheHead)
{
    // An a2ps that fails: the text goes to the writer as text, under the full head.
    installation.writeFile("a2ps-fails", "#!/bin/sh\nexit 1\n");
    fs::remove(installation.root() / "bin/bin/a2ps");
    fs::copy_file(installation.root() / "a2ps-fails", installation.root() / "bin/bin/a2ps");
    fs::permissions(installation.root() / "bin/bin/a2ps", fs::perms::owner_all);
    std::string text;
    for (int i = 1; i <= 100; ++i) text += "Line " + std::to_string(i) + "\n";
    installation.writeFile("notes.txt", text);
    ASSERT_EQ(print({"NUpSetting=Nup2"}, "notes.txt").exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_THAT(received, HasSubstr("@PJL JOB MODE=PRINTER\n"));
    EXPECT_THAT(received, HasSubstr("@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS-Adobe-3.0"));
    EXPECT_THAT(received, HasSubstr("%%BeginFeature: *ImageCommands"));
    EXPECT_THAT(received, EndsWith(kEndOfJob));
    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
    EXPECT_TRUE(
        installation.logContains("MainPrint() - the N-up layout by a2ps failed for "
                                 "notes.txt; the text prints one page a sheet"))
        << installation.log();
    EXPECT_TRUE(leftInSpool().empty());
}

TEST_F(OlderK6PrintRoad, AJpegIsConvertedTwiceAndLeavesNothing)
{
    RecordSpoolFolder(installation, kTransmit);
    std::string picture = "P6\n80 40\n255\n";
    for (int i = 0; i < 80 * 40; ++i) picture += std::string("\x20\x60\xa0", 3);
    installation.writeFile("picture.ppm", picture);
    int status = -1;
    test::RunShell("{ pnmtojpeg '" + (installation.root() / "picture.ppm").string() + "' > '" +
                       (installation.root() / "job.jpg").string() + "'; }",
                   &status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(print({}, "job.jpg").exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_THAT(received, HasSubstr("@PJL ENTER LANGUAGE = POSTSCRIPT\n"));
    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 1);
    // While the spooler has the job: the job file and the converted picture only; then nothing.
    const std::string during = installation.readFile("spooler/spool");
    EXPECT_THAT(during, HasSubstr("job.jpg.ps\n"));
    EXPECT_EQ(std::count(during.begin(), during.end(), '\n'), 2) << during;
    EXPECT_TRUE(leftInSpool().empty());
}

// Jobs the device could not hold as asked, and a run without a file: status 1, nothing
// submitted, nothing left in the spool folder.
// A custom size job goes out without an error for the size the writer has no code of its own for.
TEST_F(OlderK6PrintRoad, ACustomSizeJobLogsNoError)
{
    ASSERT_EQ(print({"AdvPaperSize=AdvCustom"}).exitStatus, 0) << installation.log();
    EXPECT_TRUE(submitted());
    EXPECT_FALSE(installation.logContains("has no option")) << installation.log();
}

TEST_F(OlderK6PrintRoad, RefusedJobsEndWithStatusOne)
{
    const RefusedRun cases[] = {
        kNoFileToPrint,
        SecureWithoutPasscode("a secure job needs a passcode of 1 to 12 digits"),
        kSavedWithoutJobStorage,
        kFaxWithoutTheFaxUnit,
        {"folder without a number",
         {"InstOptJobStorage=JobStorageInstalled", "JobType=Saved"},
         "job.ps",
         "the folder is not a number from 1 to 200"},
        {"secured folder without a passcode",
         {"InstOptJobStorage=JobStorageInstalled", "JobType=Saved", "STMMailbox=5",
          "STMSecure=True"},
         "job.ps",
         "a secured folder job needs a passcode"},
        // A job of headers alone prints nothing of the user's.
        {"empty print file", {}, "empty.ps", "the print file empty.ps is empty; nothing printed"},
    };
    installation.writeFile("empty.ps", "");
    ExpectRefusedRuns(installation, environment, "opalis6", kTransmit, cases);
    EXPECT_FALSE(installation.logContains("/etc/hosts"));

    // The folder job with its folder goes out, held in the folder.
    ASSERT_EQ(print({"InstOptJobStorage=JobStorageInstalled", "JobType=Saved", "STMMailbox=5"})
                  .exitStatus,
              0)
        << installation.log();
    EXPECT_THAT(job(), HasSubstr("@PJL SET HOLD=BOXSTORE\n@PJL SET BOXNUMBER=5\n"));
}

// With the window: a queue of the model whose settings the user makes in the window.
class OlderK6Window : public OlderK6PrintRoad {
  protected:
    void SetUp() override
    {
        OlderK6PrintRoad::SetUp();
        UseOpalisK6WindowQueue(installation);
    }
    std::string runScript(const std::string& script, const std::string& file, RunResult& run)
    {
        fs::remove(installation.root() / "spooler" / "args");
        fs::remove(installation.root() / "spooler" / "job");
        // The printer stores jobs in folders and sends faxes.
        return RunOlderScript(installation, environment,
                              {"-dopalis6ui", "-oInstOptJobStorage=JobStorageInstalled",
                               "-oInstOptLanFax=LanFaxInstalled", file},
                              script, run);
    }
};

TEST_F(OlderK6Window, ABookletOfEightPagesIsFourSheetSides)
{
    RecordSpoolFolder(installation, kTransmit);
    installation.writeFile("eight.ps", NumberedPagesPostScript(8));
    RunResult run;
    const std::string transcript = runScript(
        "choose \"PageLayout\" \"BookletLayout\"\npress \"Print Button\"\n", "eight.ps", run);
    ASSERT_EQ(run.exitStatus, 0) << installation.log() << transcript;
    const std::string received = job();
    EXPECT_THAT(received, HasSubstr("%%CVQ C3DBMIncluded"));
    EXPECT_THAT(received, StartsWith(".kdw "));
    EXPECT_THAT(received, HasSubstr("\n\x1b%-12345X@PJL\n"));
    // The booklet file went to the spooler; the spool file it was imposed from was gone then.
    const std::string during = installation.readFile("spooler/spool");
    EXPECT_THAT(during, HasSubstr(".booklet."));
    EXPECT_EQ(std::count(during.begin(), during.end(), '\n'), 1) << during;
    const test::GhostscriptRun rendered = render(received);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 4);
    EXPECT_TRUE(leftInSpool().empty());
}

TEST_F(OlderK6Window, PrintingToAFolderWithoutItsNumberShowsTheFolderDialog)
{
    RunResult run;
    // The window closes with the Print still waiting for its folder: nothing printed.
    std::string transcript = runScript(
        "choose \"JobType\" \"Saved\"\npress \"Print Button\"\n"
        "expect \"SaveToMailbox Dialog\" shown\n",
        "job.ps", run);
    EXPECT_EQ(run.exitStatus, 1) << installation.log() << transcript;
    EXPECT_FALSE(submitted());
    EXPECT_TRUE(leftInSpool().empty());

    // Given its folder, the next Print goes out: the run ends well.
    transcript = runScript(
        "choose \"JobType\" \"Saved\"\npress \"Print Button\"\n"
        "type STMMailbox 5\npress \"SaveToMailbox Ok Button\"\npress \"Print Button\"\n",
        "job.ps", run);
    EXPECT_EQ(run.exitStatus, 0) << installation.log() << transcript;
    EXPECT_THAT(job(), HasSubstr("@PJL SET BOXNUMBER=5\n"));
}

// A Print the window cannot carry out ends the run as it ends without a window: with 1, and the
// log says why.
TEST_F(OlderK6Window, APrintThatFailsOrIsRefusedEndsWithStatusOne)
{
    installation.writeFile("empty.ps", "");
    const char* const failed =
        "press \"Print Button\"\nexpect popup \"The job could not be printed.\"\nanswer OK\n";
    const struct {
        const char* name;
        const char* script;
        const char* file;
        const char* variable;  // set to "1" for the case
        bool removeSpoolFolder;
        const char* logged;
    } cases[] = {
        {"spooler refuses", failed, "job.ps", "SPOOLER_EXIT", false,
         "the spooler did not take the job"},
        {"no spool folder", failed, "job.ps", nullptr, true,
         "MainPrint() - cannot create the spool file; nothing printed"},
        {"empty print file", failed, "empty.ps", nullptr, false,
         "the print file empty.ps is empty; nothing printed"},
        {"fax without recipients", "choose JobType Fax\npress \"Print Button\"\n", "job.ps",
         nullptr, false, "the window closed without printing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> saved = environment;
        if (c.variable != nullptr) environment[c.variable] = "1";
        if (c.removeSpoolFolder) fs::remove_all(installation.root() / "spool" / kTransmit);
        RunResult run;
        const std::string transcript = runScript(c.script, c.file, run);
        EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
        EXPECT_EQ(run.exitStatus, 1) << installation.log() << transcript;
        EXPECT_TRUE(installation.logContains(c.logged)) << installation.log();
        environment = saved;
        fs::create_directories(installation.root() / "spool" / kTransmit);
    }
}

}  // namespace
}  // namespace kest::e2e
