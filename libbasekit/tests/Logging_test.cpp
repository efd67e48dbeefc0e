/*
 * Starts the logger inside child processes and checks what it leaves behind: the log file,
 * standard output and standard error. A typical test builds a level map, calls InitializeLogger in
 * the child, logs a few messages and compares the texts once the child has ended. The child's
 * variables are separate from the parent's, so clock texts, return values and the process id come
 * back through standard output. A message passes if its level is not above the level of its
 * module, except that a module level of 5 silences everything.
 */
#include <basekit/Logging.h>

#include <basekit/AttributeMap.h>
#include <basekit/Utilities.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"

namespace {

using kest::test::HasLogLine;
using kest::test::ReadFile;
using kest::test::RunInChild;
using kest::test::TempFolder;

// Builds a configuration from module and level pairs. Levels stay text, so a test can also pass
// one that is no number; a repeated module keeps its last level.
AttributeMap Levels(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    AttributeMap map;
    for (const auto& [module, level] : entries) {
        map[module] = level;
    }
    return map;
}

// Every test runs the logger in a child process, so each starts from the state the
// library has at load.

TEST(Logging, LevelFilterPerModuleWithGlobalFallback)
{
    struct Case {
        const char* module;
        int level;
        bool written;
    };
    const Case cases[] = {
        // "Global" 2 stands for modules without a key of their own.
        {"Application", 1, true},
        {"Application", 2, true},
        {"Application", 3, false},
        // A module level of 4 keeps 1 to 4.
        {"kestrun", 3, true},
        {"kestrun", 4, true},
        {"kestrun", 5, false},
        // 5 silences the module, even at level 1.
        {"Quiet", 1, false},
        {"Quiet", 4, false},
        // A level that is not a number reads as 0: nothing passes.
        {"Garbled", 1, false},
        // Keys are exact: "KESTRUN" falls back to "Global".
        {"KESTRUN", 3, false},
        {"KESTRUN", 2, true},
    };
    TempFolder dir;
    const std::string log = dir.file("kestrun.log");
    const auto outcome = RunInChild([&] {
        // "Application" and "KESTRUN" are left out on purpose, so that they take the "Global"
        // level.
        AttributeMap config =
            Levels({{"Global", "2"}, {"kestrun", "4"}, {"Quiet", "5"}, {"Garbled", "abc"}});
        InitializeLogger(log, &config, nullptr, false);
        for (const Case& c : cases) {
            LogMessage(c.level, c.module, ("message " + std::to_string(c.level)).c_str());
        }
    });
    ASSERT_TRUE(outcome.exited);
    const std::string text = ReadFile(log);
    for (const Case& c : cases) {
        // Matches from the module name on, so the time and the level word do not matter. Each pair
        // of module and level occurs once in the table, so a hit belongs to exactly one case.
        const std::string tail =
            std::string(c.module) + ":  message " + std::to_string(c.level) + "\n";
        EXPECT_EQ(text.find(tail) != std::string::npos, c.written)
            << c.module << " level " << c.level;
    }
}

TEST(Logging, LineFormatAndLevelWords)
{
    TempFolder dir;
    const std::string log = dir.file("kestrun.log");
    const auto outcome = RunInChild([&] {
        AttributeMap config = Levels({{"Global", "4"}});
        InitializeLogger(log, &config, nullptr, false);
        LogMessage(1, "kestrun", "fatal text");
        LogMessage(2, "LoggingAPI", "Logger couldn't open log file");
        LogMessage(3, "kestrun", "warning text");
        // Level 4 has no level word: the line goes straight from the time to the module name.
        LogMessage(4, "Plugin Loader", "plain text");
        std::string buffer = "from the buffer";
        // LogStringMessage empties the buffer it is given, which the print below makes visible to
        // the parent.
        LogStringMessage(2, "kestrun", buffer);
        std::printf("buffer after: [%s]\n", buffer.c_str());
        // The signal variant follows the same filter and line format: level 1 passes a "Global" of
        // 4, and level 5 does not.
        kest::LogMessageFromSignal(1, "ExceptionSignalHandler", "from a handler");
        kest::LogMessageFromSignal(5, "ExceptionSignalHandler", "filtered out");
    });
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.out, "buffer after: []\n");

    const std::string text = ReadFile(log);
    for (const std::string line :
         {"FATAL/kestrun:  fatal text", "ERROR/LoggingAPI:  Logger couldn't open log file",
          "WARNING/kestrun:  warning text", "Plugin Loader:  plain text",
          "ERROR/kestrun:  from the buffer", "FATAL/ExceptionSignalHandler:  from a handler"}) {
        EXPECT_TRUE(HasLogLine(text, line)) << line << "\n" << text;
    }
    EXPECT_EQ(text.find("filtered out"), std::string::npos);
}

TEST(Logging, SignalSafeLineCarriesTheLocalTimeAsTheFirstLine)
{
    TempFolder dir;
    const std::string log = dir.file("kestrun.log");
    const auto outcome = RunInChild([&] {
        // In a TZ text the sign is reversed: -5:30 means five and a half hours ahead of UTC, so
        // 10:45 UTC is 16:15 local time. A line written in UTC would differ in both hours and
        // minutes.
        setenv("TZ", "IST-5:30", 1);  // an offset that changes hours and minutes
        tzset();
        AttributeMap config = Levels({{"Global", "1"}});
        InitializeLogger(log, &config, nullptr, false);
        std::string before;
        // The time is taken before and after the call, because the minute may change in between.
        // The parent accepts either one.
        GetCurrentTime(before, "%H:%M");
        kest::LogMessageFromSignal(1, "ExceptionSignalHandler", "first line");
        std::string after;
        GetCurrentTime(after, "%H:%M");
        std::printf("%s %s", before.c_str(), after.c_str());
    });
    ASSERT_TRUE(outcome.exited);
    const std::string text = ReadFile(log);
    const std::size_t line = text.find(" - FATAL/ExceptionSignalHandler:  first line\n");
    ASSERT_NE(line, std::string::npos) << text;
    // Keeps the subtraction below from wrapping around when the separator is found too close to
    // the start.
    ASSERT_GE(line, 8u);
    // The time fills the eight characters before the separator, as in "16:15:42", and the first
    // five are hours and minutes. The child printed two such texts with a space between, so they
    // start at 0 and 6.
    const std::string clock = text.substr(line - 8, 5);
    EXPECT_TRUE(outcome.out.substr(0, 5) == clock || outcome.out.substr(6, 5) == clock)
        << clock << " vs local " << outcome.out;
}

// Lines of one second share a clock text; a line of the next second must not carry the old one,
// and a long line must not leave its tail in the lines after it.
TEST(Logging, EachLineCarriesTheClockOfItsOwnSecond)
{
    TempFolder dir;
    const std::string log = dir.file("kestrun.log");
    // Far longer than the other lines, so remains of it would show up in the short line logged
    // next.
    const std::string longText(100000, 'x');
    const auto outcome = RunInChild([&] {
        AttributeMap config = Levels({{"Global", "4"}});
        InitializeLogger(log, &config, nullptr, false);
        std::string clocks;
        for (const char* text : {"first", "second"}) {
            // Waits for a fresh second, so that the line is written well inside it.
            std::string before;
            std::string now;
            GetCurrentTime(before, "%X");
            // Polls every 20 ms until the clock text changes. The three lines that follow then
            // have nearly a whole second in which to share one time.
            do {
                usleep(20000);
                GetCurrentTime(now, "%X");
            } while (now == before);
            LogMessage(4, "kestrun", text);
            LogMessage(4, "kestrun", longText.c_str());
            LogMessage(4, "kestrun", "short");
            clocks += now + " ";
        }
        std::printf("%s", clocks.c_str());
    });
    ASSERT_TRUE(outcome.exited);
    const std::string text = ReadFile(log);
    // The child prints both clocks with a space after each. The first space ends the first clock,
    // and the second is read with the same length.
    const std::size_t split = outcome.out.find(' ');
    ASSERT_NE(split, std::string::npos) << outcome.out;
    const std::string firstClock = outcome.out.substr(0, split);
    const std::string secondClock = outcome.out.substr(split + 1, firstClock.size());
    for (const auto& [clock, word] : {std::pair{firstClock, "first"}, {secondClock, "second"}}) {
        // One search text spans three lines. It matches only if they are adjacent, carry the same
        // clock, and "short" is followed at once by its line end.
        EXPECT_NE(text.find(clock + " - kestrun:  " + word + "\n" + clock +
                            " - kestrun:  " + longText + "\n" + clock + " - kestrun:  short\n"),
                  std::string::npos)
            << clock << " " << word;
    }
}

TEST(Logging, HeaderBlockListsModulesInByteOrder)
{
    TempFolder dir;
    const std::string log = dir.file("kestrun.log");
    const auto outcome = RunInChild([&] {
        // Given out of order on purpose. Byte order puts capitals before small letters, so the
        // header lists Global, LoggingAPI, kestrun.
        AttributeMap config = Levels({{"kestrun", "4"}, {"LoggingAPI", "3"}, {"Global", "2"}});
        InitializeLogger(log, &config, "Banner\n", false);
        // The header holds the process id of the child, which the parent cannot take from its own
        // getpid.
        std::printf("%ld", static_cast<long>(getpid()));
        TerminateLogger();
    });
    ASSERT_TRUE(outcome.exited);

    utsname system{};
    ASSERT_EQ(uname(&system), 0);
    // The banner brings its own line end and the header adds another, hence the empty line after
    // it. The system values can be read in the parent because both processes run on the same
    // machine.
    const std::string expected =
        std::string("--------------------------------\n") + "Application:  Banner\n\n" +
        "--------------------------------\n" + "Time Stamp:\t<time>\n" + "Process ID:\t" +
        outcome.out + "\n" + "System name:\t" + system.sysname + "\n" + "Node name:\t" +
        system.nodename + "\n" + "Release:\t" + system.release + "\n" + "Version:\t" +
        system.version + "\n" + "Machine:\t" + system.machine + "\n" +
        "Log level for module Global is 2\n"
        "Log level for module LoggingAPI is 3\n"
        "Log level for module kestrun is 4\n"
        "--------------------------------\n"
        "Terminating logging facility\n";
    std::string text = ReadFile(log);
    const std::size_t stamp = text.find("Time Stamp:\t");
    ASSERT_NE(stamp, std::string::npos);
    const std::size_t stampEnd = text.find('\n', stamp);
    // 12 is the length of "Time Stamp:\t", so the line has to hold something after the tab.
    ASSERT_GT(stampEnd, stamp + 12);  // a time is there
    // Puts a fixed mark in place of the time so that the whole file can be compared at once, which
    // also rules out extra lines.
    text.replace(stamp + 12, stampEnd - stamp - 12, "<time>");
    EXPECT_EQ(text, expected);
}

TEST(Logging, BeforeStartEverythingIsDropped)
{
    const auto outcome = RunInChild([] {
        // No configuration has been read, so even level 1 is dropped, and nothing may reach
        // standard error instead.
        for (int level = 1; level <= 5; ++level) {
            LogMessage(level, "kestrun", "too early");
        }
    });
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.err, "");
}

TEST(Logging, AfterTerminateMessagesGoToStandardErrorWithAnEmptyLine)
{
    TempFolder dir;
    const std::string log = dir.file("kestrun.log");
    const auto outcome = RunInChild([&] {
        // Without this, a usual mask of 022 would turn a file created with 0666 into 0644 and hide
        // the wrong mode from the check at the end.
        umask(0);
        AttributeMap config = Levels({{"Global", "2"}});
        InitializeLogger(log, &config, nullptr, false);
        LogMessage(2, "kestrun", "while started");
        TerminateLogger();
        TerminateLogger();  // a second call changes nothing
        LogMessage(2, "kestrun", "after the end");
        // Level 3 is above the "Global" 2, which shows that the levels outlive TerminateLogger.
        LogMessage(3, "kestrun", "still filtered");
    });
    ASSERT_TRUE(outcome.exited);
    // 11 characters for the time and " - ", 29 for "ERROR/kestrun:  after the end" and 2 line
    // ends. The exact size shows that nothing else was written, neither the filtered message nor a
    // second one.
    EXPECT_TRUE(HasLogLine(outcome.err, "ERROR/kestrun:  after the end") &&
                outcome.err.size() == 11 + 29 + 2)
        << outcome.err;
    EXPECT_EQ(outcome.err.substr(outcome.err.size() - 2), "\n\n");
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("while started\n"), std::string::npos);
    // 29 is the length of this closing line with its line end, so the log stops there.
    EXPECT_EQ(text.substr(text.size() - 29), "Terminating logging facility\n");
    EXPECT_EQ(text.find("after the end"), std::string::npos);

    // Created 0644 and left so: a world-writable log would let anyone rewrite it.
    struct stat info {};
    ASSERT_EQ(stat(log.c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky,
    // so those have to be clear too.
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(Logging, ConfigurationWithoutGlobalKey)
{
    TempFolder dir;
    const std::string log = dir.file("kestrun.log");
    const auto outcome = RunInChild([&] {
        // LoggingAPI has a level of its own, so the warning passes; it is logged
        // before the start and therefore goes to standard error.
        AttributeMap config = Levels({{"LoggingAPI", "3"}, {"kestrun", "3"}});
        InitializeLogger(log, &config, nullptr, false);
        // Without a "Global" key the fallback level is 1: this message passes and the next one, at
        // level 2, does not.
        LogMessage(1, "Other", "global one passes");
        LogMessage(2, "Other", "global one drops two");
        LogMessage(3, "kestrun", "module key kept");
    });
    ASSERT_TRUE(outcome.exited);
    const std::string warning =
        "WARNING/LoggingAPI:  Global logging setting missing, using default global setting";
    EXPECT_TRUE(HasLogLine(outcome.err, warning)) << outcome.err;
    // The exact size shows that the warning is the one message on standard error; the three logged
    // after the start went to the file.
    EXPECT_EQ(outcome.err.size(), 11 + warning.size() + 2)
        << outcome.err;  // the line and an empty one
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("global one passes"), std::string::npos);
    EXPECT_EQ(text.find("global one drops two"), std::string::npos);
    EXPECT_NE(text.find("module key kept"), std::string::npos);
}

TEST(Logging, NoConfigurationUsesGlobalLevelOne)
{
    TempFolder dir;
    const std::string log = dir.file("kestrun.log");
    const auto outcome = RunInChild([&] {
        AttributeMap empty;
        // An empty map is no error: the start succeeds and reports true.
        std::printf("%d", InitializeLogger(log, &empty, nullptr, false) ? 1 : 0);
        LogMessage(1, "kestrun", "level one");
        LogMessage(2, "kestrun", "level two");
    });
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.out, "1");
    EXPECT_EQ(outcome.err, "");  // the warning meets the load-time level 5 of LoggingAPI
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("level one"), std::string::npos);
    EXPECT_EQ(text.find("level two"), std::string::npos);
    // The fallback level is used but not listed, since the header names just the modules found in
    // the map.
    EXPECT_EQ(text.find("Log level for module"), std::string::npos);
}

TEST(Logging, SecondStartKeepsTheOpenLog)
{
    TempFolder dir;
    const std::string log = dir.file("kestrun.log");
    const std::string other = dir.file("other.log");
    const auto outcome = RunInChild([&] {
        AttributeMap config = Levels({{"Global", "4"}});
        InitializeLogger(log, &config, nullptr, false);
        AttributeMap quieter = Levels({{"Global", "1"}});
        // Returns true although neither argument takes effect: other.log is not created and
        // "Global" stays at 4, so the level 4 message below still passes.
        std::printf("%d", InitializeLogger(other, &quieter, nullptr, false) ? 1 : 0);
        LogMessage(4, "kestrun", "levels unchanged");
    });
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.out, "1");
    const std::string text = ReadFile(log);
    // The notice has no level word, so it is a level 4 message and shows up thanks to the "Global"
    // 4 of the first start.
    EXPECT_NE(text.find(" - LoggingAPI:  Logger already initialized\n"), std::string::npos);
    EXPECT_NE(text.find("levels unchanged"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(other));
}

TEST(Logging, RedirectSendsStandardErrorIntoTheLog)
{
    TempFolder dir;
    const std::string log = dir.file("kestrun.log");
    const auto outcome = RunInChild([&] {
        AttributeMap config = Levels({{"Global", "2"}});
        // The last argument turns on the redirection of standard error into the log file.
        InitializeLogger(log, &config, nullptr, true);
        // stderr is unbuffered, so the text reaches the file before the next message, and the
        // order checked below holds.
        std::fputs("written to stderr\n", stderr);
        LogMessage(2, "kestrun", "after it");
    });
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.err, "");
    const std::string text = ReadFile(log);
    const auto raw = text.find("written to stderr\n");
    ASSERT_NE(raw, std::string::npos);
    EXPECT_GT(text.find("after it"), raw);
}

TEST(Logging, PlantedSymlinkIsRefused)
{
    TempFolder dir;
    const std::string victim = dir.file("victim");
    const std::string log = dir.file("kestrun.log");
    {
        // The inner block closes the stream, so the content is on disk before the child runs.
        std::ofstream(victim) << "precious\n";
    }
    ASSERT_EQ(symlink(victim.c_str(), log.c_str()), 0);
    const auto outcome = RunInChild([&] {
        AttributeMap config = Levels({{"Global", "4"}, {"LoggingAPI", "2"}});
        // Banner and redirection are both on, so had the link been followed, the header would have
        // changed the victim file.
        std::printf("%d", InitializeLogger(log, &config, "App", true) ? 1 : 0);
        LogMessage(1, "kestrun", "not started");
    });
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.out, "0");
    EXPECT_EQ(ReadFile(victim), "precious\n");
    // The logger stays not started and the levels are read only after the open, so
    // the load-time level 5 silences the failure message and everything after it.
    EXPECT_EQ(outcome.err, "");
}

// Outside values inside a message cannot start a line of their own.
TEST(Logging, ControlBytesInAMessageAreBlanked)
{
    TempFolder dir;
    const std::string log = dir.file("kestrun.log");
    RunInChild([&] {
        AttributeMap config = Levels({{"Global", "4"}});
        InitializeLogger(log, &config, nullptr, false);
        // Each blanked byte becomes one space: the line feed gives one, carriage return and escape
        // together give two. The tab is kept.
        LogMessage(2, "kestrun", "Unknown feature:  x\n13:37:00 - FATAL/Forged:  y\r\x1b[2J\tz");
        // The module name gets the same treatment as the message.
        LogMessage(2, "mod\nule", "text");
    });
    const std::string text = ReadFile(log);
    EXPECT_TRUE(
        HasLogLine(text, "ERROR/kestrun:  Unknown feature:  x 13:37:00 - FATAL/Forged:  y  [2J\tz"))
        << text;
    EXPECT_TRUE(HasLogLine(text, "ERROR/mod ule:  text")) << text;
    EXPECT_EQ(text.find("\nFATAL/Forged"), std::string::npos);
}

// A fifo at the log path would hold the run at the open; a device is no log either. The null
// device is accepted (logging nowhere), and the log is not inherited by programs started.
TEST(Logging, OnlyARegularFileOrTheNullDeviceIsALog)
{
    TempFolder dir;
    const std::string fifo = dir.file("kestrun.log");
    // Opening a fifo for writing normally waits for a reader, and none exists here. The child
    // therefore has to return at all for the test to go on, and then report 0.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto outcome = RunInChild([&] {
        AttributeMap config = Levels({{"Global", "4"}});
        std::printf("%d", InitializeLogger(fifo, &config, "App", false) ? 1 : 0);
    });
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.out, "0");

    const std::string log = dir.file("regular.log");
    const auto opened = RunInChild([&] {
        AttributeMap config = Levels({{"Global", "4"}});
        // The null device counts as an open log, so the second call is a repeated start: it
        // answers 1 without opening regular.log.
        std::printf("%d%d", InitializeLogger("/dev/null", &config, "App", false) ? 1 : 0,
                    InitializeLogger(log, &config, "App", false) ? 1 : 0);
    });
    EXPECT_EQ(opened.out, "11");

    // A new child with no log open yet, so this start really opens regular.log.
    const auto inherited = RunInChild([&] {
        AttributeMap config = Levels({{"Global", "4"}});
        InitializeLogger(log, &config, "App", false);
        int found = 0;
        // Looks through the descriptors above the three standard ones by reading their links under
        // /proc, which ties this check to Linux.
        for (int fd = 3; fd < 256; ++fd) {
            // With an error code, read_symlink returns an empty path for an unused descriptor and
            // does not throw.
            std::error_code ignored;
            const auto target =
                std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ignored);
            if (target != log) continue;
            ++found;
            // Prints one digit per descriptor that points to the log, and the count follows after
            // the slash. "1/1" therefore means a single descriptor with close-on-exec set; two of
            // them would give something like "11/2".
            std::printf("%d", (fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0 ? 1 : 0);
        }
        std::printf("/%d", found);
    });
    EXPECT_EQ(inherited.out, "1/1");
}

}  // namespace
