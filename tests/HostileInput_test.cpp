// Bad input handed to the real kestrun and sample model as an outside tester would: devices in
// place of files, job tickets that are none, values past the model's declared limits, a fifo at
// the log path, line breaks in values that reach the log. Each run ends, with a defined result
// and the log saying why.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

int Count(const std::string& text, const std::string& needle)
{
    int count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + 1))
        ++count;
    return count;
}

class HostileInput : public ::testing::Test {
  protected:
    void SetUp() override { installation().writeFile("plain.ps", kTwoPagePostScript); }
    Installation& installation() { return sample.installation(); }

    SampleInstallation sample;
};

// A print file that is no regular file is refused at once, with status 1 and nothing sent, on
// every current model: a device never ends (read, it would fill memory), and a FIFO nobody writes
// to would hold the job at its open for ever. Should a run wait on the FIFO all the same, a
// writer opens and closes it after a while, so that the run ends and the row fails.
TEST(HostileInputOfEveryModel, APrintFileThatIsNoRegularFileIsRefusedAtOnce)
{
    for (const SampleModel* model : kCurrentSamples) {
        SCOPED_TRACE(model->model);
        SampleInstallation sample(*model);
        const std::string fifo = (sample.installation().root() / "job.fifo").string();
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        for (const std::string& printFile : {fifo, std::string("/dev/zero")}) {
            SCOPED_TRACE(printFile);
            std::atomic<bool> ended{false};
            std::thread writer([&] {
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (!ended && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                while (!ended) {
                    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) ::close(fd);
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            });
            const PrintResult result = sample.print(printFile);
            ended = true;
            writer.join();
            EXPECT_EQ(result.run.exitStatus, 1);
            EXPECT_TRUE(result.lpArguments.empty());
            EXPECT_TRUE(sample.installation().logContains("Couldn't open job file (" + printFile +
                                                          "):  not a regular file\n"))
                << sample.installation().log();
        }
    }
}

// A job ticket the user named that cannot be applied would have the job printed with the queue's
// defaults (a cut-short secure ticket in the open): nothing is printed, the run ends with 1 and
// the log says why. A FIFO nobody writes to is refused at once, not waited on.
TEST_F(HostileInput, JobTicketsThatCannotBeAppliedPrintNothing)
{
    const std::string fifo = (installation().root() / "ticket.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string secure =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vrmk-job-ticket><job-template-attributes>"
        "<copies syntax=\"integer\">2</copies></job-template-attributes><operation-attributes>"
        "<job-password syntax=\"octetString\">1234</job-password></operation-attributes>"
        "</vrmk-job-ticket>\n";
    installation().writeFile("cut.ticket", secure.substr(0, secure.find("</job-password>")));
    installation().writeFile("foreign.ticket", "<foo/>");
    struct Case {
        std::string ticket;
        std::string reason;
    };
    const Case cases[] = {
        {"cut.ticket", "Document not well-formed (cut.ticket)"},
        {"foreign.ticket", "The document is not a job ticket (root element \"foo\")"},
        {fifo, "Cannot read XML file (" + fifo + "):  not a regular file"},
        {"/dev/zero", "Cannot read XML file (/dev/zero):  not a regular file"},
        {"missing.ticket", "Cannot read XML file (missing.ticket):  No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticket);
        const PrintResult result = sample.print("plain.ps", {"JT=" + c.ticket});
        EXPECT_EQ(result.run.exitStatus, 1);
        EXPECT_TRUE(result.lpArguments.empty());
        EXPECT_TRUE(std::filesystem::is_empty(sample.transmitFolder()));
        EXPECT_TRUE(installation().logContains(c.reason)) << installation().log();
        EXPECT_TRUE(installation().logContains("The job ticket " + c.ticket +
                                               " cannot be applied - nothing printed"));
    }
}

// A value outside a feature's declared range or length never reaches the stream: a text past its
// length, or a number past its range (as a copy count, RefusedRequests), prints nothing at all,
// saying so once.
TEST_F(HostileInput, ValuesPastTheDeclaredLimitsNeverReachTheStream)
{
    const std::string longName(100 * 1024, 'n');
    const PrintResult result =
        sample.print("plain.ps", {"JobType=JobTypeSaved", "SavedFilename=" + longName});
    EXPECT_EQ(result.run.exitStatus, 1) << installation().log();
    EXPECT_TRUE(result.spooled.empty());
    EXPECT_THAT(installation().log(), Not(HasSubstr("nnnnnnnn")));
    EXPECT_EQ(Count(installation().log(),
                    "SavedFilename=**** (the feature takes at most 64 "
                    "characters, not 102400) - nothing printed"),
              1)
        << installation().log();

    const std::pair<std::vector<std::string>, std::string> numbers[] = {
        {{"LightenDarken=9"}, "LightenDarken=9 (the feature takes -5 to 5) - nothing printed"},
        {{"JobType=JobTypeDelay", "DelayHr=2147483647"},
         "DelayHr=2147483647 (the feature takes 1 to 12) - nothing printed"},
    };
    for (const auto& [options, refused] : numbers) {
        SCOPED_TRACE(options.back());
        const PrintResult number = sample.print("plain.ps", options);
        EXPECT_EQ(number.run.exitStatus, 1) << installation().log();
        EXPECT_TRUE(number.spooled.empty());
        EXPECT_EQ(Count(installation().log(), refused), 1) << installation().log();
    }
}

// Nobody reads a fifo planted at the log path: the job must not wait for a reader.
TEST_F(HostileInput, FifoAtTheLogPathDoesNotHoldTheJob)
{
    const std::string fifo = (installation().root() / "fifo.log").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const PrintResult result = sample.print("plain.ps", {}, 0, {{"KEST_LogPath", fifo}});
    EXPECT_EQ(result.run.exitStatus, 0);
    EXPECT_EQ(result.lpArguments.size(), 4u);
}

// Line breaks in values that reach the log stay inside their line; a clean job has no complaint
// about a routine that nobody named.
TEST_F(HostileInput, LogLinesCannotBeForgedAndACleanJobLogsNoUnnamedRoutine)
{
    const PrintResult clean = sample.print("plain.ps");
    ASSERT_EQ(clean.run.exitStatus, 0);
    EXPECT_THAT(installation().log(), Not(HasSubstr("Cannot load VRMK Command callback: \n")));

    const std::string forged = "x\n13:37:00 - FATAL/Forged:  injected";
    sample.print("plain.ps", {"JT=" + forged});
    for (const std::string& line : installation().logLines())
        EXPECT_THAT(line, Not(::testing::StartsWith("FATAL/Forged")));
    EXPECT_TRUE(installation().logContains("(x 13:37:00 - FATAL/Forged:  injected)"))
        << installation().log();
}

}  // namespace
}  // namespace kest::e2e
