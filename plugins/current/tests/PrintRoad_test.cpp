/*
 * Sends print jobs down the whole road, from driver options to the print spooler, with a small
 * shell script taking the place of lp. The fixture builds a temporary folder with the script, a
 * spool queue and a print file, and points PATH and the spool settings at it. RunPrintRoad writes
 * a spool file and hands it to lp; the script keeps a copy of the arguments and the data, and the
 * tests compare that copy, the log and what is left in the queue folder. The environment has to be
 * in place before a job runs, and a test that prints more than once takes a new writer for each
 * job.
 */
#include <productplugin/PrintRoad.h>

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <features/FeatureAPI.h>
#include <pdlout/PDLWriter.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/Solent5Fax.h>
#include <render/RenderingPluginManager.h>

#include "PluginTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The setup section matters: feature text is expected between its two comments, and a job without
// such structure gets none.
const char* const kDscJob =
    "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n%%BeginSetup\n%%EndSetup\n"
    "%%Page: 1 1\nshowpage\n%%EOF\n";

// A print spooler stand-in first on PATH: records its arguments and the file it was given,
// and exits with $LP_EXIT.
const char* const kCapturingLp =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$@\" > \"$LP_CAPTURE/args\"\n"
    "cp \"$4\" \"$LP_CAPTURE/job\"\n"
    "exit ${LP_EXIT:-0}\n";

// Member order carries meaning here: the environment members read the folder's path while they are
// built, and the writer takes the address of the manager. Moving a member above one it depends on
// would use an object that does not exist yet.
class PrintRoadTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(kest::test::LoadModel());
        folder.write("bin/lp", kCapturingLp);
        // A PATH search passes over a file that cannot be executed, and the job could then reach a
        // real lp further along.
        fs::permissions(folder.path() / "bin/lp", fs::perms::owner_all);
        // The queue folder has to exist beforehand; the row for queue "q2" below shows that a job
        // for an absent folder fails.
        fs::create_directories(folder.path() / "spool/q1");
        fs::create_directories(folder.path() / "capture");
        folder.write("job.ps", kDscJob);
        options["TransmitQueue"] = "q1";
        options["TargetIPAddress"] = "127.0.0.1";
        options["UserName"] = "ann";
        options["TargetLPDQueue"] = "raw";
        options["TargetPrintFile"] = (folder.path() / "job.ps").string();
        options["JobTitle"] = "Report";
        manager.openPluginSet(true);
        writer.bindPDLRenderers();
    }

    // The plugin's context with the test's driver options.
    kest::PluginContext context()
    {
        kest::PluginContext context = kest::CurrentPluginContext();
        // The context keeps a pointer, not a copy, so an option changed before the print call is
        // seen by the job.
        context.driverOptions = &options;
        return context;
    }
    kest::PrintOutcome print() { return kest::RunPrintRoad(writer, manager, context()); }
    // A job through a writer of its own, for tests that print more than once.
    kest::PrintOutcome printAgain()
    {
        // Neither openPluginSet nor bindPDLRenderers is called on this pair, unlike the fixture's
        // own. RunPrintRoad is expected to work from that state too.
        RenderingPluginManager freshManager;
        PDLWriter freshWriter(&freshManager);
        return kest::RunPrintRoad(freshWriter, freshManager, context());
    }

    std::vector<fs::path> spoolFiles() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder.path() / "spool/q1")) {
            // The job counter may stay behind after a job, so it is left out and an empty result
            // means that no job data remains.
            if (entry.path().filename() != ".seq") files.push_back(entry.path());
        }
        return files;
    }

    // Declared first so that it exists when the environment members below are built and ends only
    // after they have ended.
    kest::test::TempFolder folder;
    // The script's folder goes first so that its lp is found before any other. The former PATH
    // stays behind it because the script needs cp. The fallback is needed because a std::string
    // cannot be made from a null pointer.
    kest::test::ScopedEnvironment path{
        "PATH", (folder.path() / "bin").string() + ":" +
                    (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")};
    kest::test::ScopedEnvironment spool{"KEST_SpoolDirectory", (folder.path() / "spool").string()};
    kest::test::ScopedEnvironment capture{"LP_CAPTURE", (folder.path() / "capture").string()};
    AttributeMap options;
    RenderingPluginManager manager;
    PDLWriter writer{&manager};
    kest::test::LogCapture log;
};

TEST_F(PrintRoadTest, SubmittedJobGoesToLpAndTheSpoolFileGoes)
{
    ASSERT_EQ(print(), kest::PrintOutcome::Submitted);
    EXPECT_TRUE(spoolFiles().empty());
    const std::string args = folder.read("capture/args");
    const std::string prefix = "-c\n-d\nq1\n" + (folder.path() / "spool/q1/dfA001").string();
    // Searching backwards from position 0 tests only for a match at the start. The file name goes
    // on with the host and process, which vary, so the comparison ends at dfA001. The file is the
    // fourth argument, the one the script copies.
    EXPECT_EQ(args.rfind(prefix, 0), 0u) << args;

    const std::string job = folder.read("capture/job");
    const std::string firstLine =
        ".kdw 127.0.0.1 1 ann raw " + (folder.path() / "job.ps").string() + " CFFirst Report\n";
    ASSERT_EQ(job.rfind(firstLine, 0), 0u) << job;
    // The header has two lines, so the body starts after the second line end. The count in the
    // second line covers the body alone: a job of 1000 bytes whose body starts at 100 has to say
    // ".file 900".
    const std::size_t body = job.find('\n', firstLine.size()) + 1;
    EXPECT_EQ(job.substr(firstLine.size(), body - firstLine.size()),
              ".file " + std::to_string(job.size() - body) + "\n");
    // The 19 bytes are 9 for the escape sequence, 9 for "@PJL JOB" with its line end, and the "@"
    // that opens the next PJL line.
    EXPECT_EQ(job.substr(body, 19), "\x1b%-12345X@PJL JOB\n@");
    EXPECT_NE(job.find("@PJL ENTER LANGUAGE = POSTSCRIPT\n@PJL SET COPIES = 1\n%!PS-Adobe-3.0\n"),
              std::string::npos);
    // Feature text goes inside the setup section: this check finds its start right after the
    // opening comment, and the next finds its end right before the closing one.
    EXPECT_NE(job.find("%%BeginSetup\n/Smoothing true def\nmark {"), std::string::npos);
    EXPECT_NE(job.find("} {pop} ifelse\n%%EndSetup\n"), std::string::npos);
    const std::string trailer = "%%EOF\n\x1b%-12345X@PJL EOJ\n\x1b%-12345X\n";
    EXPECT_EQ(job.substr(job.size() - trailer.size()), trailer);
}

TEST_F(PrintRoadTest, WithoutPrintFileTheJobIsHostsInTheWorkingDirectory)
{
    // The working directory belongs to the whole process. It is put back before the first check on
    // the outcome, because a fatal check would leave the test and later tests would run in a
    // folder that is gone.
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    folder.write("hosts", kDscJob);
    // With both options removed, the file falls back to ./hosts and the title falls back to the
    // file, so the header names ./hosts twice.
    options.removeMapVariable("TargetPrintFile");
    options.removeMapVariable("JobTitle");
    const kest::PrintOutcome outcome = print();
    fs::current_path(previous);
    ASSERT_EQ(outcome, kest::PrintOutcome::Submitted);
    const std::string job = folder.read("capture/job");
    EXPECT_EQ(job.rfind(".kdw 127.0.0.1 1 ann raw ./hosts CFFirst ./hosts\n", 0), 0u) << job;
    EXPECT_NE(job.find("%%Page: 1 1\nshowpage\n"), std::string::npos);
}

// Only a LAN fax job whose cover sheet option is 1 gets the cover sheet; a job type or cover
// option that cannot be read is logged and the job still prints.
TEST_F(PrintRoadTest, FaxCoverSheetOnlyWhenTheFaxJobAsksForIt)
{
    const std::string coverSheet = "%%Page: FaxCover 1";
    const std::string noSession =
        "MainPrint() - TintaraT1 - No LAN fax session - the job goes without cover sheet";
    const std::string noJobType =
        "ERROR/ProductPlugin:  MainPrint() - TintaraT1 - Cannot get job type setting";
    const std::string noCoverOption =
        "ERROR/ProductPlugin:  MainPrint() - TintaraT1 - Cannot get cover page setting";
    // This model has no cover sheet option and makes the job a fax through the default value 5, so
    // the loop need not set anything.
    const char* const withoutCoverOption = R"xml(<FeatureDefinitions>
  <Feature FeatureType="IntEntry" Name="JobType" IntMinValue="0" IntMaxValue="5" DefaultValue="5"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>)xml";
    const char* const withoutJobType = R"xml(<FeatureDefinitions>
  <Feature FeatureType="UIOnly" Name="Other"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>)xml";
    const std::string noRecipient =
        "FATAL/ProductPlugin:  MainPrint() - TintaraT1 - No recipient for the LAN fax job - job "
        "not printed";
    // The fax job's recipients: the rows of their list box, which each model here has.
    const std::string recipientList =
        R"xml(  <FeatureDynamicGroup Name="FaxRecipientListBoxDataGroup">
    <FeatureStaticGroup Name="FaxRecipientRecord">
      <Feature FeatureType="TextEntry" Name="RecipientListBoxFaxNumber"/>
      <Feature FeatureType="TextEntry" Name="RecipientListBoxName"/>
    </FeatureStaticGroup>
  </FeatureDynamicGroup>
</FeatureDefinitions>)xml";
    struct Case {
        const char* name;
        const char* model;  // null: the test model with the two values below
        int jobType;
        int coverOption;
        bool session;
        bool recipient;      // one row in the recipient list box
        // Compared with each of the five known texts, so an empty value demands that none of them
        // appears.
        std::string logged;  // the cover page or the log line; empty: neither
    };
    const Case cases[] = {
        {"normal job", nullptr, 0, 1, true, false, ""},
        {"fax without cover sheet", nullptr, 5, 0, true, true, ""},
        {"fax with cover sheet", nullptr, 5, 1, true, true, coverSheet},
        {"fax with cover sheet, no session", nullptr, 5, 1, false, true, noSession},
        {"no cover option", withoutCoverOption, 5, 0, true, true, noCoverOption},
        {"no job type", withoutJobType, 0, 0, true, false, noJobType},
        {"fax without a recipient", nullptr, 5, 0, true, false, noRecipient},
    };
    InitializeFaxComponent();
    // Kept because one row runs with the global set to null, and the rows after it need the same
    // session back.
    Solent5Fax* const session = pFaxSession;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string model = c.model ? c.model : kest::test::kPluginModel;
        // Cuts off the closing tag and puts the recipient group in its place. The inserted text
        // brings its own closing tag, so the model stays well formed.
        model.replace(model.rfind("</FeatureDefinitions>"), std::string::npos, recipientList);
        ASSERT_TRUE(kest::test::LoadModel(model));
        // Only the default model has both features. Setting them on the other models would fail,
        // since each lacks at least one.
        if (!c.model) {
            ASSERT_TRUE(SetFeatureIntValue("JobType", "CurrentIntValue", c.jobType));
            ASSERT_TRUE(
                SetFeatureIntValue("LanFax Cover Sheet Option", "CurrentIntValue", c.coverOption));
        }
        // The row is added after the model is loaded, because the group is looked up in the
        // feature list that the load puts in place.
        if (c.recipient) {
            CoreFeatureGroup* recipients = kest::FindDynamicGroup("FaxRecipientListBoxDataGroup");
            ASSERT_NE(recipients, nullptr);
            ASSERT_TRUE(kest::AddRecord(*recipients, {{"RecipientListBoxFaxNumber", "555"},
                                                      {"RecipientListBoxName", "Ann"}}));
        }
        pFaxSession = c.session ? session : nullptr;
        // Drops what was logged up to here, so that a message from an earlier row or from loading
        // the model is not taken for this job's.
        log.take();
        std::error_code ignored;
        // The copy from the previous row has to go, or the checks below would find an old job
        // where this one sent nothing.
        fs::remove(folder.path() / "capture/job", ignored);
        const kest::PrintOutcome outcome = printAgain();
        pFaxSession = session;
        // Without a recipient the fax job goes nowhere: nothing is spooled.
        EXPECT_EQ(outcome, c.logged == noRecipient ? kest::PrintOutcome::Failed
                                                   : kest::PrintOutcome::Submitted);
        EXPECT_EQ(fs::exists(folder.path() / "capture/job"), c.logged != noRecipient);
        EXPECT_TRUE(spoolFiles().empty());
        // The cover sheet shows in the job data and the messages in the log. Joining both lets one
        // loop look for either kind.
        const std::string lines = log.takeText() + folder.read("capture/job");
        for (const std::string& line :
             {coverSheet, noSession, noJobType, noCoverOption, noRecipient}) {
            // Each text has to appear exactly when it is the one this row expects, so a wrong
            // extra message fails as surely as a missing one.
            EXPECT_EQ(lines.find(line) != std::string::npos, line == c.logged) << line << "\n"
                                                                               << lines;
        }
    }
}

// Data without document structure comments offers no place for feature text, so it passes
// unchanged between the PJL header and the trailer, without the copies line that a structured job
// gets.
TEST_F(PrintRoadTest, NonDscDataGetsNoFeatureText)
{
    folder.write("job.ps", "%!PS\nshowpage\n");
    ASSERT_EQ(print(), kest::PrintOutcome::Submitted);
    const std::string job = folder.read("capture/job");
    EXPECT_NE(job.find("@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\nshowpage\n\x1b%-12345X@PJL EOJ\n"),
              std::string::npos);
    EXPECT_EQ(job.find("COPIES"), std::string::npos);
    EXPECT_EQ(job.find("setpagedevice"), std::string::npos);
}

TEST_F(PrintRoadTest, RefusedJobKeepsItsSpoolFile)
{
    // The script ends with this status after it has taken its copy, so the job data can still be
    // compared although the job counts as refused.
    kest::test::ScopedEnvironment exitStatus("LP_EXIT", "3");
    ASSERT_EQ(print(), kest::PrintOutcome::Failed);
    const std::vector<fs::path> kept = spoolFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].filename().string().rfind("dfA001", 0), 0u);
    struct stat info {};
    ASSERT_EQ(stat(kept[0].c_str(), &info), 0);
    // The mask leaves only the permission bits; the expected value lets the owner read and write
    // and gives nobody else access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The data given to lp and the file that was kept have to be the same bytes, so the kept file
    // can stand for the refused job.
    EXPECT_EQ(folder.read("capture/job"), folder.read("spool/q1/" + kept[0].filename().string()));
    EXPECT_TRUE(log.contains(
        "FATAL/ProductPlugin:  MainPrint() - TintaraT1 - Print spooler did not take the job "
        "(lp ended with status 3) - spool file kept:  " +
        kept[0].string()));
}

TEST_F(PrintRoadTest, JobsThatCannotBeWrittenFail)
{
    struct Case {
        const char* name;
        const char* queue;
        // Null leaves the option as it is. The options are shared by the rows, so the row that
        // changes the print file comes last; placed earlier, its bad path would carry over into
        // the others.
        const char* printFile;
        const char* logged;
    };
    const Case cases[] = {
        {"unsafe queue name", "../q1", nullptr,
         "MainPrint() - TintaraT1 - Invalid transmit queue name:  ../q1"},
        {"no queue folder", "q2", nullptr, "FATAL/ProductPlugin:  Couldn't create KDW file"},
        {"unreadable print file", "q1", "/nonexistent/job.ps",
         "MainPrint() - TintaraT1 - Cannot read print file:  /nonexistent/job.ps"},
    };
    for (const Case& c : cases) {
        RenderingPluginManager freshManager;
        PDLWriter freshWriter(&freshManager);
        options["TransmitQueue"] = c.queue;
        if (c.printFile) options["TargetPrintFile"] = c.printFile;
        EXPECT_EQ(kest::RunPrintRoad(freshWriter, freshManager, context()),
                  kest::PrintOutcome::Failed)
            << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
        // The script writes its arguments whenever it runs, so their absence shows that lp was
        // never started.
        EXPECT_FALSE(fs::exists(folder.path() / "capture/args")) << c.name;
    }
    EXPECT_TRUE(spoolFiles().empty());
    EXPECT_FALSE(fs::exists(folder.path() / "spool/.seq"));
}

}  // namespace
