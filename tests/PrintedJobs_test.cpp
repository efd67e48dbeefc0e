// Jobs printed through the real kestrun, product plugin and sample model: the spool file lp is
// given must equal the golden print stream of the job.
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "PrintStreams.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string HostName()
{
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

// lp was run as "lp -c -d tintara-kdw <spool folder>/dfA<number><host>.<pid>".
void ExpectSubmitted(const SampleInstallation& sample, const PrintResult& result,
                     const std::string& number)
{
    ASSERT_EQ(result.lpArguments.size(), 4u);
    EXPECT_EQ(result.lpArguments[0], "-c");
    EXPECT_EQ(result.lpArguments[1], "-d");
    EXPECT_EQ(result.lpArguments[2], "tintara-kdw");
    const std::string prefix =
        (sample.transmitFolder() / ("dfA" + number + HostName() + ".")).string();
    const std::string& spoolFile = result.lpArguments[3];
    ASSERT_EQ(spoolFile.rfind(prefix, 0), 0u) << spoolFile;
    const std::string pid = spoolFile.substr(prefix.size());
    EXPECT_FALSE(pid.empty());
    EXPECT_EQ(pid.find_first_not_of("0123456789"), std::string::npos) << pid;
    EXPECT_FALSE(fs::exists(spoolFile)) << "lp copied the spool file; it is removed";
}

// The two-page job printed on the model's sample queue with the options: handed to its transmit
// queue, the spool file equal to the model's golden stream.
void ExpectModelJob(const SampleModel& model, const std::string& golden,
                    const std::vector<std::string>& options)
{
    SCOPED_TRACE(golden);
    SampleInstallation sample(model);
    sample.installation().writeFile("plain.ps", kTwoPagePostScript);
    const PrintResult result = sample.print("plain.ps", options);
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    ASSERT_EQ(result.lpArguments.size(), 4u);
    EXPECT_EQ(result.lpArguments[2], model.transmitQueue);
    const std::string normalised = Normalised(result.spooled);
    EXPECT_EQ(normalised, ModelGolden(model.model, golden, normalised))
        << "tests/golden/" << model.model << "/" << golden;
}

class PrintedJob : public ::testing::TestWithParam<SampleJob> {
  protected:
    SampleInstallation sample;
};

TEST_P(PrintedJob, SpoolFileEqualsTheGoldenStream)
{
    const SampleJob& job = GetParam();
    sample.installation().writeFile(job.file, job.content);
    const PrintResult result = sample.print(job.file, job.options);
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    ASSERT_NO_FATAL_FAILURE(ExpectSubmitted(sample, result, "001"));
    // A feature whose callback property is empty names no callback: nothing to complain about.
    EXPECT_FALSE(sample.installation().logContains("Cannot load PJL Command callback: \n"))
        << sample.installation().log();

    // The header's length counts everything after its two lines.
    const std::string& stream = result.spooled;
    const std::size_t line2 = stream.find('\n') + 1;
    const std::size_t body = stream.find('\n', line2) + 1;
    ASSERT_GT(body, line2);
    EXPECT_EQ(stream.substr(line2, body - line2),
              ".file " + std::to_string(stream.size() - body) + "\n");

    const std::string normalised = Normalised(stream);
    EXPECT_EQ(normalised, Golden(job.name + ".kdw", normalised))
        << "tests/golden/TintaraT1/" << job.name << ".kdw";
}

INSTANTIATE_TEST_SUITE_P(SampleJobs, PrintedJob, ::testing::ValuesIn(SampleJobs()),
                         [](const auto& info) { return info.param.name; });

// Every model prints through its own queue and plugin; shared features give the same stream but
// for what the model tells apart.
TEST(PrintedJobOfAnotherModel, OpalisQueuePrintsThePlainJob)
{
    SampleInstallation sample(kOpalisSample);
    sample.installation().writeFile("plain.ps", kTwoPagePostScript);
    const PrintResult result = sample.print("plain.ps");
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    ASSERT_EQ(result.lpArguments.size(), 4u);
    EXPECT_EQ(result.lpArguments[2], "opalis-kdw");
    const std::string normalised = Normalised(result.spooled);
    EXPECT_EQ(normalised, ModelGolden("OpalisK1", "plain.kdw", normalised))
        << "tests/golden/OpalisK1/plain.kdw";
}

// A ticket file with an insert of B4 cardstock after page 1 and page 2 as an exception page.
const char* const kOpalisPagesTicket =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<vrmk-job-ticket><job-template-attributes><insert-sheet syntax="1setOf"><value syntax="collection"><insert-after-page-number syntax="integer">1</insert-after-page-number><insert-count syntax="integer">1</insert-count><media-col syntax="collection"><media-size-name syntax="keyword">iso_b4_250x353mm</media-size-name><media-type syntax="keyword">cardstock</media-type></media-col></value></insert-sheet><page-overrides syntax="1setOf"><value syntax="collection"><pages syntax="1setOf"><value syntax="rangeOfInteger"><lower-bound syntax="integer">2</lower-bound><upper-bound syntax="integer">2</upper-bound></value></pages><sides syntax="keyword">one-sided</sides><media-col syntax="collection"><media-color syntax="keyword">yellow</media-color></media-col></value></page-overrides></job-template-attributes><operation-attributes/></vrmk-job-ticket>
)";

// What the Opalis K1 writes its own way: the inserts and exception pages of a ticket file (its LAN
// fax job, which needs the dialog for its recipients, is in GuiDriverModes_test.cpp).
TEST(PrintedJobOfAnotherModel, OpalisSpecialPagesJob)
{
    SampleInstallation sample(kOpalisSample);
    sample.installation().writeFile("plain.ps", kTwoPagePostScript);
    sample.installation().writeFile("pages.ticket", kOpalisPagesTicket);
    const PrintResult result = sample.print("plain.ps", {"JT=pages.ticket"});
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    const std::string normalised = Normalised(result.spooled);
    EXPECT_EQ(normalised, ModelGolden("OpalisK1", "special-pages.kdw", normalised))
        << "tests/golden/OpalisK1/special-pages.kdw";
}

// The passcode is scrambled with the one key of the installation (setting PassCodeKey, with its
// default), whichever model's plugin writes the ticket.
TEST(PrintedJobOfAnotherModel, PassCodeScrambledAlikeByEveryModel)
{
    const auto jobPassword = [](const SampleModel& model,
                                const std::map<std::string, std::string>& environment) {
        SampleInstallation sample(model);
        sample.installation().writeFile("plain.ps", kTwoPagePostScript);
        const PrintResult result = sample.print(
            "plain.ps", {"JobType=JobTypeSecure", "PassCode=90210573"}, 0, environment);
        EXPECT_EQ(result.run.exitStatus, 0) << sample.installation().log();
        const std::string open = "<job-password syntax=\"octetString\">";
        const std::size_t at = result.spooled.find(open);
        if (at == std::string::npos) return std::string();
        const std::size_t from = at + open.size();
        return result.spooled.substr(from, result.spooled.find('<', from) - from);
    };
    for (const std::map<std::string, std::string>& environment :
         {std::map<std::string, std::string>{},
          std::map<std::string, std::string>{{"KEST_PassCodeKey", "c4f01b7e"}}}) {
        const std::string tintara = jobPassword(kTintaraSample, environment);
        EXPECT_FALSE(tintara.empty());
        EXPECT_EQ(jobPassword(kOpalisSample, environment), tintara);
    }
}

// The colour printers' own job types: a plain job, a private saved job and a job held for
// personal release; the Ravel R2's public saved job and covers by type and colour too.
TEST(PrintedJobOfAnotherModel, RavelQueuesPrintTheirJobTypes)
{
    const std::vector<std::string> privateSaved = {
        "JobType=JobTypeSaved", "SavePublicPrivateJob=SavedJobPrivate", "SecureSavedPassCode=4321"};
    const struct {
        const SampleModel& sample;
        const char* golden;
        std::vector<std::string> options;
    } cases[] = {
        {kRavelSample, "plain.kdw", {}},
        {kRavelSample, "private-saved.kdw", privateSaved},
        {kRavelSample, "personal-release.kdw", {"JobType=JobTypePersonalRelease"}},
        {kRavel2Sample, "plain.kdw", {}},
        {kRavel2Sample, "private-saved.kdw", privateSaved},
        {kRavel2Sample,
         "public-saved.kdw",
         {"JobType=JobTypeSaved", "SavePublicPrivateJob=SavedJobPublic"}},
        {kRavel2Sample, "personal-release.kdw", {"JobType=JobTypePersonalRelease"}},
        {kRavel2Sample,
         "covers.kdw",
         {"CoverOptions=FrontBackCoversDifferent", "CFType=SPTypeRecycled",
          "CBColor=SPColorYellow"}},
    };
    for (const auto& c : cases) ExpectModelJob(c.sample, c.golden, c.options);
}

// The monochrome printer's job types: its page-device block without a colour model, a delayed
// job, a job held for personal release and a saved job that is printed as well, with both covers.
TEST(PrintedJobOfAnotherModel, MonochromeQueuePrintsItsJobTypes)
{
    const struct {
        const char* golden;
        std::vector<std::string> options;
    } cases[] = {
        {"plain.kdw", {}},
        {"delay.kdw", {"JobType=JobTypeDelay", "DelayHr=11", "DelayMin=30", "PrintAmpm=PrintPM"}},
        {"personal-release.kdw", {"JobType=JobTypePersonalRelease"}},
        {"saved.kdw",
         {"JobType=JobTypeSaved", "SaveAndPrint=SaveJobAndPrint",
          "CoverOptions=FrontBackCoversSame", "CFType=SPTypeCardstock", "CFColor=SPColorBlue",
          "CFPrinting=CoverPrintSide1"}},
    };
    for (const auto& c : cases) ExpectModelJob(kRavelR3Sample, c.golden, c.options);
}

TEST(PrintedJobCounter, FirstJobIsOneAndTheCounterGrows)
{
    SampleInstallation sample;
    sample.installation().writeFile("plain.ps", kTwoPagePostScript);
    PrintResult result = sample.print("plain.ps");
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    ASSERT_NO_FATAL_FAILURE(ExpectSubmitted(sample, result, "001"));
    EXPECT_EQ(sample.installation().readFile("spool/tintara-kdw/.seq"),
              "1"s + std::string(15, '\0'));

    sample.installation().writeFile("spool/tintara-kdw/.seq", "999"s + std::string(13, '\0'));
    result = sample.print("plain.ps");
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    ASSERT_NO_FATAL_FAILURE(ExpectSubmitted(sample, result, "1000"));
    EXPECT_EQ(sample.installation().readFile("spool/tintara-kdw/.seq"),
              "1000"s + std::string(12, '\0'));
}

TEST(PrintedJobFailure, JobNotHandedOverEndsWithStatusOneAndKeepsTheSpoolFile)
{
    SampleInstallation sample;
    sample.installation().writeFile("plain.ps", kTwoPagePostScript);
    const PrintResult refused = sample.print("plain.ps", {}, 2);
    EXPECT_EQ(refused.run.exitStatus, 1);
    ASSERT_EQ(refused.lpArguments.size(), 4u);
    EXPECT_TRUE(fs::exists(refused.lpArguments[3])) << "the job stays in the spool folder";
    EXPECT_TRUE(sample.installation().logContains(
        "FATAL/ProductPlugin:  MainPrint() - TintaraT1 - Print spooler did "
        "not take the job (lp ended with status 2) - spool file kept:  " +
        refused.lpArguments[3]));

    const PrintResult missing = sample.print("nowhere.ps");
    EXPECT_EQ(missing.run.exitStatus, 1);
    EXPECT_TRUE(missing.lpArguments.empty());
    EXPECT_TRUE(sample.installation().logContains(
        "MainPrint() - TintaraT1 - Cannot read print file:  nowhere.ps"));

    fs::remove_all(sample.transmitFolder());
    const PrintResult unwritable = sample.print("plain.ps");
    EXPECT_EQ(unwritable.run.exitStatus, 1);
    EXPECT_TRUE(unwritable.lpArguments.empty());
    EXPECT_TRUE(
        sample.installation().logContains("FATAL/ProductPlugin:  Couldn't create KDW file"));
}

TEST(PrintedJobHeader, FieldsCannotAddLines)
{
    SampleInstallation sample;
    sample.installation().writeFile("plain.ps", kTwoPagePostScript);
    std::vector<std::string> arguments = {"-dtintara", "-oNoUi", "-uann\nlp", "-tQ3\r\nreport",
                                          "plain.ps"};
    const RunResult run = sample.installation().run(arguments, sample.environment());
    ASSERT_EQ(run.exitStatus, 0) << sample.installation().log();
    const std::string spooled = sample.installation().readFile("lp/spooled");
    EXPECT_EQ(spooled.substr(0, spooled.find(".file")),
              ".kdw 127.0.0.1 1 ann_lp tintara-raw plain.ps CFFirst Q3  report\n");
}

// A job without a window asks no device: the HTTP client behind printer status (libcurl and the
// libraries it pulls in) is not loaded, though the plugin links the status library. The loader's
// own trace of every process of the run shows what was loaded.
TEST(PrintedJobLibraries, ANoWindowJobDoesNotLoadTheHttpClient)
{
    SampleInstallation sample;
    sample.installation().writeFile("plain.ps", kTwoPagePostScript);
    const fs::path trace = sample.installation().root() / "loader";
    const PrintResult result = sample.print(
        "plain.ps", {}, 0, {{"LD_DEBUG", "files"}, {"LD_DEBUG_OUTPUT", trace.string()}});
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    ASSERT_EQ(result.lpArguments.size(), 4u);
    std::string loaded;
    for (const auto& entry : fs::directory_iterator(trace.parent_path())) {
        if (entry.path().filename().string().rfind("loader.", 0) != 0) continue;
        std::ifstream file(entry.path());
        loaded += (std::ostringstream() << file.rdbuf()).str();
    }
    // The trace is there, with the plugin and the status library it links.
    ASSERT_NE(loaded.find("libTintaraT1.so"), std::string::npos) << loaded;
    ASSERT_NE(loaded.find("libnetkit.so"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libcurl"), std::string::npos) << loaded;
}

}  // namespace
}  // namespace kest::e2e
