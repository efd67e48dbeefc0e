#include <basekit/ProgramRun.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <testsupport/TempFolder.h>
#include <unistd.h>

#include <string>

namespace {

using kest::test::TempFolder;

// Whatever the driver ignores or blocks for itself, a program starts with every signal at its
// default and none blocked (an ignored SIGPIPE or SIGINT would otherwise outlive the exec), and
// holds no descriptor of the driver's beyond its three streams.
TEST(ProgramRun, TheProgramStartsCleanWhateverTheDriverHasSetUp)
{
    TempFolder folder;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction savedPipe {};
    struct sigaction savedInt {};
    sigaction(SIGPIPE, &ignore, &savedPipe);
    sigaction(SIGINT, &ignore, &savedInt);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigset_t savedMask;
    pthread_sigmask(SIG_BLOCK, &blocked, &savedMask);
    const int leaked = ::open("/dev/null", O_RDONLY);  // without O_CLOEXEC
    const int output = ::open(folder.file("signals").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);

    const kest::ProgramRun signals =
        kest::RunProgramAndWait({"grep", "-E", "^Sig(Ign|Blk)", "/proc/self/status"}, {-1, output});
    const kest::ProgramRun descriptor =
        kest::RunProgramAndWait({"sh", "-c", "test -e /proc/$$/fd/" + std::to_string(leaked)});

    ::close(output);
    ::close(leaked);
    pthread_sigmask(SIG_SETMASK, &savedMask, nullptr);
    sigaction(SIGPIPE, &savedPipe, nullptr);
    sigaction(SIGINT, &savedInt, nullptr);

    EXPECT_TRUE(signals.succeeded()) << signals.failure;
    // The masks in hexadecimal, bit n-1 for signal n. Signals 32 and 33 are the C library's own,
    // which it keeps for itself in every process it starts.
    const std::string status = folder.read("signals");
    const auto mask = [&status](const char* name) {
        const std::size_t at = status.find(name);
        return at == std::string::npos
                   ? ~0ull
                   : std::stoull(status.substr(at + 8, 16), nullptr, 16) & ~(3ull << 31);
    };
    EXPECT_EQ(mask("SigBlk:\t"), 0u) << status;
    EXPECT_EQ(mask("SigIgn:\t"), 0u) << status;
    EXPECT_EQ(descriptor.exitStatus, 1) << "the program holds the driver's descriptor";
}

// One account of how a run went, whatever the program.
TEST(ProgramRun, TheOutcomeSaysHowTheProgramEnded)
{
    TempFolder folder;
    struct Case {
        std::vector<std::string> arguments;
        bool started;
        int exitStatus;
        std::string failure;
    };
    const Case cases[] = {
        {{"sh", "-c", "exit 0"}, true, 0, ""},
        {{"sh", "-c", "exit 3"}, true, 3, "sh ended with status 3"},
        {{"sh", "-c", "kill -9 $$"}, true, -1, "sh ended by signal 9"},
        {{folder.file("none")},
         false,
         -1,
         folder.file("none") + " could not be started: No such file or directory"},
        {{}, false, -1, "no program"},
    };
    for (const Case& c : cases) {
        const kest::ProgramRun run = kest::RunProgramAndWait(c.arguments);
        EXPECT_EQ(run.started, c.started) << c.failure;
        EXPECT_EQ(run.exitStatus, c.exitStatus) << c.failure;
        EXPECT_EQ(run.failure, c.failure);
        EXPECT_EQ(run.succeeded(), c.failure.empty());
    }
}

}  // namespace
