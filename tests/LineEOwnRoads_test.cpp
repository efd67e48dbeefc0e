// Line E's models with print roads of their own, through the real kestrun, the older host and
// libRavelBase on the staged sample queues "opalis20" and "ravel17": the Opalis K20's PJL job
// with its device settings, time-outs and banner page, and the Ravel R17's plain PostScript job
// with its custom paper size (typed in the dialog as a user does) and booklet; on both, the font
// chosen is the text's.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"
#include "StatusOffQueues.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// 13 December 2026 18:30:00 UTC, as the banner page shows it.
constexpr const char* kClock = "1797186600";

class OwnRoadQueue : public ::testing::Test {
  protected:
    void use(const std::string& queueName, const std::string& modelName)
    {
        queue = queueName;
        model = modelName;
        transmit = queue + "-kdw";
        ASSERT_FALSE(installation.root().empty());
        const std::vector<std::string> staged = {
            "lib/libuikit.so", "lib/libRavelBase.so", "plugins/older/lib" + model + ".so",
            "db/kestrun.db",   "db/que.zdb",          "testfiles/ProtoConfig.xml",
            "bin/bin/a2ps",    "bin/etc/a2ps.cfg"};
        std::string missing;
        ASSERT_TRUE(UseStaged(installation, staged, missing)) << missing;
        environment = OlderPrinting(installation, transmit);
        environment["KEST_OlderClock"] = kClock;
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
    RunResult print(const std::vector<std::string>& options, const std::string& file = "job.ps",
                    const std::string& user = "alice")
    {
        std::vector<std::string> arguments = {"-d" + queue, "-oNoUi", "-u" + user};
        for (const std::string& option : options) arguments.push_back("-o" + option);
        if (!file.empty()) arguments.push_back(file);
        fs::remove(installation.root() / "spooler" / "args");
        fs::remove(installation.root() / "spooler" / "job");
        return installation.run(arguments, environment);
    }
    // The job as the printer gets it: after the transmit header's two lines.
    std::string job() const
    {
        return WithHeaderUser(installation.readFile("spooler/job"), "alice");
    }
    std::string stream() const
    {
        const std::string all = job();
        const std::size_t first = all.find('\n');
        const std::size_t second = all.find('\n', first + 1);
        return second == std::string::npos ? "" : all.substr(second + 1);
    }
    bool submitted() const { return fs::exists(installation.root() / "spooler" / "job"); }
    std::vector<std::string> leftInSpool() const { return LeftInSpool(installation, transmit); }
    // The sample queue with its window (printer status off, as the sample's).
    void windowQueue()
    {
        fs::remove(installation.root() / "db" / "que.zdb");
        installation.writeQueues(StatusOffQueuesText(model, {{queue, "yes"}}, "127.0.0.1"));
    }
    // The font chosen on the command line, and in the window's font menu, is the font a text
    // file is set in, as on every other model of the line.
    void expectTheChosenFontSetsTheText()
    {
        installation.writeFile("note.txt", "A line of text\n");
        ASSERT_EQ(print({"FontName=Times-Roman"}, "note.txt").exitStatus, 0) << installation.log();
        EXPECT_THAT(stream(), HasSubstr("/kestTextFont /Times-Roman findfont 10 scalefont def\n"));
        windowQueue();
        RunResult run;
        const std::string transcript =
            RunOlderScript(installation, environment, {"-d" + queue, "-ualice", "note.txt"},
                           "choose FontName Times-Bold\npress \"Print Button\"\n", run);
        EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
        ASSERT_TRUE(submitted()) << transcript << installation.log();
        EXPECT_THAT(stream(), HasSubstr("/kestTextFont /Times-Bold findfont 10 scalefont def\n"));
    }
    // Ghostscript on a piece of PostScript.
    test::GhostscriptRun render(const std::string& postscript)
    {
        installation.writeFile("rendered.ps", postscript);
        return test::RenderWithGhostscript((installation.root() / "rendered.ps").string());
    }

    Installation installation;
    std::map<std::string, std::string> environment;
    std::string queue;
    std::string model;
    std::string transmit;
};

class OpalisK20 : public OwnRoadQueue {
  protected:
    void SetUp() override { use("opalis20", "OpalisK20"); }
    // The PostScript job between the PJL language line and the end of file byte.
    std::string postScript(const std::string& all) const
    {
        const std::size_t begin = all.find("%!PS-Adobe-3.0");
        const std::size_t end = all.rfind("\x04\x1b%-12345X");
        if (begin == std::string::npos || end == std::string::npos) return "";
        return all.substr(begin, end - begin);
    }
    // The sample queue with the queue's banner switched on.
    void bannerQueue()
    {
        std::filesystem::remove(installation.root() / "db" / "que.zdb");
        installation.writeQueues(
            "[queue opalis20]\ntransmit = opalis20-kdw\nlpd = opalis20-raw\nmodel = OpalisK20\n"
            "type = 0\nui = no\nbanner = yes\n\n[transmit opalis20-kdw]\ntarget = 127.0.0.1\n");
    }
};

constexpr const char* kTimeouts =
    "\n0 /languagelevel where{pop languagelevel}{1}ifelse 2 ge{1 dict dup/JobTimeout  4 -1 roll "
    "put setuserparams}{statusdict/setjobtimeout get exec}ifelse\n"
    "300 /languagelevel where{pop languagelevel}{1}ifelse 2 ge{1 dict dup/WaitTimeout 4 -1 roll "
    "put setuserparams}{statusdict/waittimeout 3 -1 roll put}ifelse\n\n";

// The defaults (toner saving off, the printer's image quality, paper type chosen by the printer):
// the PJL job with two settings, the language line, the header, the time-outs, the features, the
// copies, the document and the end of the job; Ghostscript renders both pages.
TEST_F(OpalisK20, APlainJobCarriesItsPjlSettingsTimeoutsAndEnd)
{
    ASSERT_EQ(print({"Copies=2"}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden("OpalisK20", "plain.kdw", received));
    const std::string all = stream();
    EXPECT_THAT(all, StartsWith("\x1b%-12345X@PJL JOB\n@PJL SET ECONOMODE = OFF\n"
                                "@PJL SET PAPERTYPE = OFF\n@PJL ENTER LANGUAGE = POSTSCRIPT\n"
                                "%!PS-Adobe-3.0\n"));
    EXPECT_THAT(all, HasSubstr("%%BeginSetup\n" + std::string(kTimeouts) + "[{\n"));
    EXPECT_THAT(all, HasSubstr("<< /PageSize [612 792] /ImagingBBox null >> setpagedevice"));
    EXPECT_THAT(all, HasSubstr("<< /NumCopies 2 >> setpagedevice\n%%EndFeature\n} stopped "
                               "cleartomark\n\r\n"));
    EXPECT_THAT(all, EndsWith("%%EOF\n\x04\x1b%-12345X"));
    const test::GhostscriptRun run = render(postScript(all));
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
    EXPECT_TRUE(leftInSpool().empty());
    EXPECT_TRUE(fs::exists(installation.root() / "job.ps"));
}

// Each device setting by its choice.
TEST_F(OpalisK20, TheDeviceSettingsFollowTheChoices)
{
    const struct {
        std::vector<std::string> options;
        const char* settings;
    } cases[] = {
        {{"TonerSaver=True", "ImageQuality=ImageQualityText"},
         "@PJL SET ECONOMODE = ON\n@PJL SET RET = ENHANCE\n@PJL SET PAPERTYPE = OFF\n"},
        {{"ImageQuality=ImageQualityNormal", "AdvPaperType=AdvPreprinted"},
         "@PJL SET ECONOMODE = OFF\n@PJL SET RET = NORMAL\n@PJL SET PAPERTYPE = USED\n"},
        {{"ImageQuality=ImageQualityImage", "AdvPaperType=AdvTransparency"},
         "@PJL SET ECONOMODE = OFF\n@PJL SET RET = GRAY\n@PJL SET PAPERTYPE = OHP\n"},
        {{"AdvPaperType=AdvThin"}, "@PJL SET ECONOMODE = OFF\n@PJL SET PAPERTYPE = THIN\n"},
    };
    for (const auto& row : cases) {
        ASSERT_EQ(print(row.options).exitStatus, 0) << installation.log();
        EXPECT_THAT(stream(), StartsWith(std::string("\x1b%-12345X@PJL JOB\n") + row.settings +
                                         "@PJL ENTER LANGUAGE = POSTSCRIPT\n"))
            << row.options.front();
    }
}

// The chosen paper size's code and the other features' codes reach the header.
TEST_F(OpalisK20, TheFeaturesCodesFollowTheChoices)
{
    ASSERT_EQ(print({"AdvPaperSize=AdvA5", "AdvPaperTray=Bypass", "Duplex=ShortEdge",
                     "PrintQuality=1200dpi", "AutoFit=PageSizeCrop"})
                  .exitStatus,
              0)
        << installation.log();
    const std::string all = stream();
    for (const char* code :
         {"<< /PageSize [420 595] /ImagingBBox null >> setpagedevice",
          "<< /MediaPosition 2 /ManualFeed false >> setpagedevice",
          "<< /Duplex true /Tumble true >> setpagedevice",
          "<< /HWResolution [1200 1200] >> setpagedevice",
          "<< /DeferredMediaSelection false /Policies << /PageSize 5 >> >> setpagedevice"}) {
        EXPECT_THAT(all, HasSubstr(code));
    }
}

// The page end follows the chosen size: a text job on A5 starts its lines 36 points below an A5
// page's top, on Letter below a Letter page's.
TEST_F(OpalisK20, TheChosenFontSetsTheText)
{
    expectTheChosenFontSetsTheText();
}

TEST_F(OpalisK20, ATextJobIsLaidOutOnTheChosenSize)
{
    installation.writeFile("note.txt", "A line of text\n");
    ASSERT_EQ(print({"AdvPaperSize=AdvA5"}, "note.txt").exitStatus, 0) << installation.log();
    const std::string a5 = stream();
    ASSERT_EQ(print({}, "note.txt").exitStatus, 0) << installation.log();
    const std::string letter = stream();
    EXPECT_THAT(a5, HasSubstr(" 549 moveto"));
    EXPECT_THAT(letter, HasSubstr(" 746 moveto"));
}

// A queue with its banner on: the banner page comes first, before the PJL job, with the clock,
// the host, the file and the user; a user name with parentheses is escaped. Ghostscript renders
// the banner as one page.
TEST_F(OpalisK20, TheQueuesBannerPageComesFirst)
{
    bannerQueue();
    ASSERT_EQ(print({}, "job.ps", "al(ice\\").exitStatus, 0) << installation.log();
    const std::string all = installation.readFile("spooler/job");
    const std::size_t banner = all.find("%!-PS-Adobe-3.0\n%%Creator: VARi4 Driver\n");
    const std::size_t pjl = all.find("\x1b%-12345X@PJL JOB\n");
    ASSERT_NE(banner, std::string::npos) << all;
    ASSERT_NE(pjl, std::string::npos);
    EXPECT_LT(banner, pjl);
    const std::string page = all.substr(banner, pjl - banner);
    EXPECT_THAT(page, HasSubstr("%%Pages: (atend)\n%%BoundingBox: 0 0 612 792\n"));
    EXPECT_THAT(page, HasSubstr("36.50 /Times-Italic-ISOLatin1 sf\n(Time: 06:30:00 PM) 1.25 "
                                "1.00 tl\n36.50 /Times-Italic-ISOLatin1 sf\n(Date: 12/13/26) "
                                "1.25 2.00 tl\n36.50 /Times-Italic-ISOLatin1 sf\n(Host: "));
    EXPECT_THAT(page, HasSubstr("(Title: job) 1.25 4.00 tl\n"));
    EXPECT_THAT(page, HasSubstr("(File Name: job) 1.25 5.00 tl\n"));
    EXPECT_THAT(page, HasSubstr("(User Name: al\\(ice\\\\) 1.25 6.00 tl\n"));
    EXPECT_THAT(page, HasSubstr("0.5 6.75 0.5 7.50 8.00 7.50 8.00 6.75 0.5 6.75 3 drawbox\n"
                                "33 /Times-Italic sf\n(Corvane Opalis K20 Laser Printer) 0.61 "
                                "7.00 tl\n"));
    EXPECT_THAT(page, HasSubstr("12 /Times-Italic sf\n(al\\(ice\\\\        job) 0.25 10.5 tl\n"
                                "(12/13/26 06:30:00 PM) 6.25 10.5 tl\n"));
    EXPECT_THAT(page, EndsWith("showpage\n\x04"));
    const test::GhostscriptRun run = render(page.substr(0, page.size() - 1));
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 1);
}

TEST_F(OpalisK20, NoBannerWithoutTheQueuesBanner)
{
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    EXPECT_THAT(job(), Not(HasSubstr("VARi4 Driver")));
}

// Text with two pages per sheet is laid out by a2ps, and the converted file is removed while the
// user's stays. A PostScript file is never listed as text: its pages print one a sheet, logged.
TEST_F(OpalisK20, AConvertedFileIsRemovedAndTheUsersFileKept)
{
    installation.writeFile("notes.txt", "first line\nsecond line\n");
    ASSERT_EQ(print({"NUpSetting=Nup2"}, "notes.txt").exitStatus, 0) << installation.log();
    EXPECT_THAT(stream(), HasSubstr("@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS-Adobe-3.0\n"));
    EXPECT_THAT(stream(), HasSubstr("a2ps"));
    EXPECT_TRUE(leftInSpool().empty());
    EXPECT_TRUE(fs::exists(installation.root() / "notes.txt"));

    ASSERT_EQ(print({"NUpSetting=Nup2"}).exitStatus, 0) << installation.log();
    EXPECT_THAT(stream(), Not(HasSubstr("a2ps")));
    EXPECT_TRUE(installation.logContains(
        "PrintCallback() - N-up lays out text only: the PostScript file job.ps prints one page a "
        "sheet"))
        << installation.log();
    EXPECT_TRUE(leftInSpool().empty());
}

// No file to print: nothing of the system is printed in its place, and the run says so; nor is
// a job the spooler refused reported as printed.
TEST_F(OpalisK20, NoPrintFileOrARefusedJobIsNoSuccess)
{
    EXPECT_EQ(print({}, "").exitStatus, 1) << installation.log();
    EXPECT_FALSE(submitted());
    EXPECT_TRUE(leftInSpool().empty());
    environment["SPOOLER_EXIT"] = "1";
    EXPECT_EQ(print({}).exitStatus, 1) << installation.log();
}

class RavelR17 : public OwnRoadQueue {
  protected:
    void SetUp() override { use("ravel17", "RavelR17"); }
};

// A plain PostScript job: the header first (no PJL), the features, the copies, the document;
// Ghostscript renders both pages.
TEST_F(RavelR17, APlainJobStartsWithThePostScriptHeader)
{
    ASSERT_EQ(print({"AdvPaperType=AdvLabels"}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden("RavelR17", "plain.kdw", received));
    const std::string all = stream();
    EXPECT_THAT(all, StartsWith("%!PS-Adobe-3.0\n"));
    EXPECT_THAT(all, Not(HasSubstr("@PJL")));
    EXPECT_THAT(all, HasSubstr("<< /MediaType (Labels) /Policies << /MediaType 2 >> >> "
                               "setpagedevice"));
    // The automatic tray's code as the model gives it: its error stays inside its block.
    EXPECT_THAT(all, HasSubstr("<< /ManualFeed /MediaPosition Null >> setpagedevice"));
    const test::GhostscriptRun run = render(all);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
    EXPECT_TRUE(leftInSpool().empty());
}

// A custom size chosen without the window: the code of the option "Custom", and a text job laid
// out on the custom page (its first line 36 points below the top of a 500-point page).
TEST_F(RavelR17, ACustomSizeFromTheCommandLineSetsThePage)
{
    installation.writeFile("note.txt", "A line of text\n");
    ASSERT_EQ(print({"AdvPaperSize=AdvCustom", "PaperUnits=Millimeters", "CustomPaperWidth=105.83",
                     "CustomPaperHeight=176.39"},
                    "note.txt")
                  .exitStatus,
              0)
        << installation.log();
    const std::string all = stream();
    EXPECT_THAT(all, HasSubstr("<< /PageSize [300 500] /Policies << /PageSize 7 >> /ImagingBBox "
                               "null >> setpagedevice"));
    EXPECT_THAT(all, HasSubstr(" 454 moveto"));
}

TEST_F(RavelR17, TheChosenFontSetsTheText)
{
    expectTheChosenFontSetsTheText();
}

// No file to print, or a job the spooler refused: no success.
TEST_F(RavelR17, ARefusedJobIsNoSuccess)
{
    environment["SPOOLER_EXIT"] = "1";
    EXPECT_EQ(print({}).exitStatus, 1) << installation.log();
    EXPECT_EQ(print({}, "").exitStatus, 1) << installation.log();
}

// The booklet as the N-up choice: an eight-page job is imposed on four sides and the booklet
// file goes out.
TEST_F(RavelR17, ABookletJobGoesOutImposed)
{
    installation.writeFile("eight.ps", NumberedPagesPostScript(8));
    ASSERT_EQ(print({"NUpSetting=NupBkLet"}, "eight.ps").exitStatus, 0) << installation.log();
    EXPECT_THAT(installation.readFile("spooler/args"), HasSubstr(".booklet."));
    const test::GhostscriptRun run = render(stream());
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 4);
    EXPECT_TRUE(leftInSpool().empty());
}

// The custom size typed in the dialog the paper size opens, then Print: the size's code is the
// paper size's option "Custom".
TEST_F(RavelR17, TheCustomSizeOfTheDialogIsPrinted)
{
    windowQueue();
    RunResult run;
    const std::string transcript =
        RunOlderScript(installation, environment, {"-dravel17", "-ualice", "job.ps"}, R"(
choose AdvPaperSize AdvCustom
expect "Custom Paper Frame" shown
choose PaperUnits Millimeters
type CustomPaperWidth 105.83
type CustomPaperHeight 176.39
press CustomOk
expect "Custom Paper Frame" hidden
press "Print Button"
)",
                       run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    ASSERT_TRUE(submitted()) << transcript << installation.log();
    EXPECT_THAT(stream(), HasSubstr("%%BeginFeature: *AdvPaperSize\n<< /PageSize [300 500] "
                                    "/Policies << /PageSize 7 >> /ImagingBBox null >> "
                                    "setpagedevice\n"));
}

}  // namespace
}  // namespace kest::e2e
