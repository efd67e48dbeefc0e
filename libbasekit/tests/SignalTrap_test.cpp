/*
 * Raises real signals in child processes and checks what the trap leaves behind: a crash report in
 * the log, or the output of a registered handler, and exit status 1 in both cases. Each child
 * starts the logger first, then sets the trap, then raises the signal; the parent reads the log
 * afterwards. The reports differ by signal code: a known code gets a text, an unlisted one gets
 * nothing, and a signal without a table gets the number.
 */
#include <basekit/SignalTrap.h>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

using kest::test::HasLogLine;
using kest::test::ReadFile;
using kest::test::RunInChild;
using kest::test::TempFolder;

// The banner is compared byte for byte, line ends included, as part of the expected end of the
// log.
const char* const kBanner =
    "\n\n*******************************\n"
    "  UNEXPECTED APPLICATION EXIT  \n"
    "*******************************\n";

// Gives the crash report a file to go to, so it runs before any trap is set.
void StartLogger(const std::string& path)
{
    AttributeMap config;
    config["Global"] = "4";
    InitializeLogger(path, &config, nullptr, false);
}

// A real fault through a null pointer the compiler cannot see, outside the
// sanitizers' own checks so that the trap, not a sanitizer report, handles it.
__attribute__((no_sanitize("address", "undefined"), noinline)) int ReadThroughNull()
{
    // The second volatile applies to the pointer itself, so its value has to be loaded at run time
    // and cannot be assumed to be null.
    volatile int* volatile pointer = nullptr;
    return *pointer;
}

TEST(SignalTrap, NullDereferenceLeavesTheCrashReportAndExitsOne)
{
    TempFolder dir;
    const std::string log = dir.file("kestrun.log");
    const auto outcome = RunInChild([&] {
        StartLogger(log);
        // Status 3 means the trap was not set and 4 that execution went on past the fault; both
        // differ from the 1 that the trap ends with.
        if (!TrapExceptionSignal(SIGSEGV, nullptr)) {
            _exit(3);
        }
        ReadThroughNull();
        _exit(4);  // not reached when the trap works
    });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitCode, 1);
    const std::string expectedTail = std::string(" - FATAL/ExceptionSignalHandler:  ") + kBanner +
                                     "Exception Signal:  SIGSEGV (" + std::to_string(SIGSEGV) +
                                     ")\n" +
                                     "Signal Code:       Address not mapped to object\n"
                                     "\n"
                                     "Terminating logging facility\n";
    const std::string text = ReadFile(log);
    // Keeps the subtraction below from wrapping round when the log is shorter than the expected
    // text.
    ASSERT_GE(text.size(), expectedTail.size()) << text;
    EXPECT_EQ(text.substr(text.size() - expectedTail.size()), expectedTail) << text;
}

TEST(SignalTrap, SignalWithoutCodeTableReportsTheCodeNumber)
{
    TempFolder dir;
    const std::string log = dir.file("kestrun.log");
    const auto outcome = RunInChild([&] {
        StartLogger(log);
        TrapExceptionSignal(SIGABRT, nullptr);
        std::abort();
    });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitCode, 1);
    const std::string text = ReadFile(log);
    // On Linux abort sends the signal to its own thread, which gives the code SI_TKILL; with no
    // texts for SIGABRT, the number is printed.
    const std::string expected = "Exception Signal:  SIGABRT (" + std::to_string(SIGABRT) + ")\n" +
                                 "Signal Code:       Unknown Code:  " + std::to_string(SI_TKILL) +
                                 "\n\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

TEST(SignalTrap, SignalWithCodeTableButUnlistedCodeEndsWithoutLineEnd)
{
    TempFolder dir;
    const std::string log = dir.file("kestrun.log");
    const auto outcome = RunInChild([&] {
        StartLogger(log);
        TrapExceptionSignal(SIGSEGV, nullptr);
        raise(SIGSEGV);  // SI_TKILL is none of the SIGSEGV codes
    });
    EXPECT_EQ(outcome.exitCode, 1);
    // The label is followed by one line end and then the closing line, where a known code would
    // have its text and a blank line.
    EXPECT_NE(ReadFile(log).find("Signal Code:       \nTerminating logging facility\n"),
              std::string::npos);
}

siginfo_t* gSeen = nullptr;

// Logs through the function meant for signal context, and its level 1 appears in the log as FATAL.
// The text depends on the signal information, so a null or wrong one shows up in the log.
void UserHandler(siginfo_t* info)
{
    gSeen = info;
    kest::LogMessageFromSignal(1, "kestrun",
                               info != nullptr && info->si_signo == SIGUSR1
                                   ? "handler got SIGUSR1"
                                   : "handler got something else");
}

TEST(SignalTrap, RegisteredHandlerRunsThenProcessExitsOne)
{
    TempFolder dir;
    const std::string log = dir.file("kestrun.log");
    const auto outcome = RunInChild([&] {
        StartLogger(log);
        TrapExceptionSignal(SIGUSR1, nullptr);
        // A second call for the same signal takes the place of the first, so only this handler may
        // run.
        TrapExceptionSignal(SIGUSR1, UserHandler);  // replaces the crash report
        raise(SIGUSR1);
        _exit(4);
    });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitCode, 1);
    const std::string text = ReadFile(log);
    EXPECT_TRUE(HasLogLine(text, "FATAL/kestrun:  handler got SIGUSR1")) << text;
    // The banner would contain this word, so its absence shows that the default report was not
    // written as well.
    EXPECT_EQ(text.find("UNEXPECTED"), std::string::npos);
}

TEST(SignalTrap, RejectsSignalsItCannotTrap)
{
    const auto outcome = RunInChild([] {
        std::printf("%d%d%d%d|", TrapExceptionSignal(0, nullptr), TrapExceptionSignal(-1, nullptr),
                    TrapExceptionSignal(64, nullptr), TrapExceptionSignal(SIGKILL, nullptr));
    });
    // All four calls return false, but only SIGKILL, which the system never lets a process catch,
    // leaves a message; 0, -1 and 64 are refused silently. The message comes first because the
    // arguments are evaluated before printf writes the digits.
    EXPECT_EQ(outcome.out, "Couldn't trap Signal 9\n0000|");
}

}  // namespace
