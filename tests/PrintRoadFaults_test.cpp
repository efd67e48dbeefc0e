// Faults injected around the real kestrun while it prints a secure job of the sample model: the
// print file, the spool folder, a full disk, the spooler and the job counter go wrong one at a
// time, and two jobs share one transmit queue. A job that was not handed over must end with
// status 1 and a level-1 log line, must not reach lp half-written, and must stay in the spool
// folder when it was written; no fault may leave the passcode in a file others can read.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <testsupport/Files.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;

constexpr const char* kPassCode = "90210573";
// The scrambling key of the runs (setting PassCodeKey), and the passcode as the ticket carries it
// under that key: each byte XOR the key's byte, printed "%x" as a signed char.
constexpr const char* kPassCodeKey = "c4f01b7e";
std::string EncodedPassCode()
{
    const unsigned char key[] = {0xc4, 0xf0, 0x1b, 0x7e};
    std::string encoded;
    for (std::size_t i = 0; kPassCode[i]; ++i) {
        char digits[12];
        std::snprintf(digits, sizeof digits, "%x",
                      static_cast<int>(static_cast<signed char>(kPassCode[i] ^ key[i % 4])));
        encoded += digits;
    }
    return encoded;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return test::ReadStream(in);
}

// A spooler stand-in that takes each job it is given under the job's own name (so that jobs of
// two runs do not overwrite each other), after a pause long enough for two runs to overlap.
const char* const kCollectingLp =
    "#!/bin/sh\n"
    "umask 077\n"
    "sleep \"${LP_PAUSE:-0}\"\n"
    "cp \"$4\" \"$LP_RECORD/$(basename \"$4\")\"\n"
    "exit \"${LP_EXIT:-0}\"\n";

// A run of kestrun started by hand, for what SampleInstallation::print cannot do: a file-size
// limit in the child, two runs at once, and stopping a run in the middle.
class Launch {
  public:
    // The log goes to <name>.log, standard output and error to <name>.out in root.
    // With `bareRoot`, a run as root goes without the capabilities that let root read, write and
    // change what the file modes forbid, so that a folder's mode holds for it as for any user.
    Launch(const fs::path& root, const std::vector<std::string>& arguments,
           std::map<std::string, std::string> environment, const std::string& name,
           rlim_t fileSizeLimit = RLIM_INFINITY, bool bareRoot = false)
        : logPath_(root / (name + ".log"))
    {
        environment["KEST_LogPath"] = logPath_.string();
        std::vector<std::string> words = {(root / "kestrun").string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<std::string> variables;
        for (const auto& [key, value] : environment) variables.push_back(key + "=" + value);
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        const std::string out = (root / (name + ".out")).string();

        // Between fork and exec only async-signal-safe calls.
        pid_ = ::fork();
        if (pid_ == 0) {
            const rlimit fileSize{fileSizeLimit, fileSizeLimit};
            const int output = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (::chdir(root.c_str()) != 0 || output < 0 || ::dup2(output, 1) < 0 ||
                ::dup2(output, 2) < 0 || ::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
                ::_exit(126);
            if (bareRoot && ::geteuid() == 0) {
                for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
                    if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0)
                        ::_exit(kCannotDropCapabilities);
            }
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        EXPECT_GT(pid_, 0) << "fork";
    }
    ~Launch()
    {
        if (pid_ > 0 && status_ == kRunning) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    pid_t pid() const { return pid_; }

    // The exit status; 128 + the signal when a signal ended the run; -1 when it had not ended
    // within the time (it is then killed).
    int wait(std::chrono::seconds limit = 120s)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0 && status_ == kRunning) {
            int status = 0;
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "kestrun did not end within " << limit.count() << " s";
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                status_ = -1;
            } else {
                std::this_thread::sleep_for(10ms);
            }
        }
        return status_;
    }

    std::string log() const { return ReadAll(logPath_); }

    static constexpr int kCannotDropCapabilities = 125;

  private:
    static constexpr int kRunning = -2;
    fs::path logPath_;
    pid_t pid_ = -1;
    int status_ = kRunning;
};

class PrintRoadFault : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(root().empty());
        // The collecting lp stands first on PATH, before the recording one of the installation.
        installation().writeFile("collect/lp", kCollectingLp);
        fs::permissions(root() / "collect" / "lp", fs::perms::owner_all);
        installation().writeFile("plain.ps", kTwoPagePostScript);
    }

    Installation& installation() { return sample.installation(); }
    const fs::path& root() { return sample.installation().root(); }
    fs::path received() { return root() / "lp"; }

    std::map<std::string, std::string> environment(
        const std::map<std::string, std::string>& extra = {})
    {
        std::map<std::string, std::string> variables = sample.environment();
        variables["PATH"] = (root() / "collect").string() + ":" + variables["PATH"];
        variables["KEST_PassCodeKey"] = kPassCodeKey;
        for (const auto& [name, value] : extra) variables[name] = value;
        return variables;
    }

    // A secure job of the print file: its ticket carries the passcode, encoded.
    static std::vector<std::string> SecureJob(const std::string& printFile,
                                              const std::string& title = "Report")
    {
        return {"-dtintara",
                "-oNoUi",
                "-uann",
                "-t" + title,
                "-oJobType=JobTypeSecure",
                std::string("-oPassCode=") + kPassCode,
                printFile};
    }

    int print(const std::string& printFile, const std::map<std::string, std::string>& extra = {},
              rlim_t fileSizeLimit = RLIM_INFINITY, bool bareRoot = false)
    {
        Launch run(root(), SecureJob(printFile), environment(extra), "kestrun", fileSizeLimit,
                   bareRoot);
        return run.wait();
    }

    std::vector<fs::path> filesIn(const fs::path& folder)
    {
        std::vector<fs::path> files;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder, ignored)) {
            if (entry.path().filename() != ".seq") files.push_back(entry.path());
        }
        return files;
    }
    std::vector<fs::path> spoolFiles() { return filesIn(sample.transmitFolder()); }
    std::vector<fs::path> submitted() { return filesIn(received()); }

    // No file of the installation that others may read holds the passcode, plain or encoded.
    void expectNoReadablePassCode()
    {
        const std::string secrets[] = {kPassCode, EncodedPassCode()};
        for (const auto& entry : fs::recursive_directory_iterator(root())) {
            if (!entry.is_regular_file() || entry.is_symlink()) continue;
            if ((entry.status().permissions() & fs::perms::others_read) == fs::perms::none)
                continue;
            const std::string text = ReadAll(entry.path());
            for (const std::string& secret : secrets) {
                EXPECT_EQ(text.find(secret), std::string::npos)
                    << entry.path() << " is world-readable and holds " << secret;
            }
        }
    }

    // What every job that was not handed over must show.
    void expectFailedJob(int status, const std::string& fatalLine)
    {
        EXPECT_EQ(status, 1) << installation().log();
        EXPECT_THAT(installation().log(), HasSubstr(fatalLine));
        expectNoReadablePassCode();
    }

    SampleInstallation sample;
};

// A job that prints, to learn the encoded passcode and to show the fixture delivers.
TEST_F(PrintRoadFault, TheSecureJobArrivesWithoutFaults)
{
    ASSERT_EQ(print("plain.ps"), 0) << installation().log();
    ASSERT_EQ(submitted().size(), 1u);
    EXPECT_TRUE(spoolFiles().empty()) << "lp took a copy; the spool file goes";
    EXPECT_THAT(ReadAll(submitted().front()), HasSubstr("<job-password syntax=\"octetString\">" +
                                                        EncodedPassCode() + "</job-password>"));
    EXPECT_EQ(installation().log().find(kPassCode), std::string::npos);
    expectNoReadablePassCode();
}

// Without a dialog nobody can be asked for the passcode: the job is refused, never sent with an
// empty job password.
TEST_F(PrintRoadFault, SecureJobWithoutAValidPassCodeIsRefused)
{
    const std::vector<std::vector<std::string>> jobs = {
        {"-dtintara", "-oNoUi", "-oJobType=JobTypeSecure", "plain.ps"},
        {"-dtintara", "-oNoUi", "-oJobType=JobTypeSecure", "-oPassCode=12", "plain.ps"},
        {"-dtintara", "-oNoUi", "-oJobType=JobTypeSaved", "-oSaveSecureJob=SaveSecureJobOn",
         "plain.ps"},
    };
    for (const auto& job : jobs) {
        SCOPED_TRACE(::testing::PrintToString(job));
        Launch run(root(), job, environment(), "kestrun");
        EXPECT_EQ(run.wait(), 1);
        EXPECT_THAT(
            run.log(),
            HasSubstr(
                "FATAL/ProductPlugin:  MainPrint() - TintaraT1 - No valid passcode for the "));
        EXPECT_TRUE(submitted().empty());
        EXPECT_TRUE(spoolFiles().empty());
    }
}

// Without a dialog nobody can name a LAN fax job's recipients: the job is refused, never sent
// to nobody.
TEST_F(PrintRoadFault, LanFaxJobWithoutRecipientsIsRefused)
{
    Launch run(root(), {"-dtintara", "-oNoUi", "-oJobType=JobTypeLanFax", "plain.ps"},
               environment(), "kestrun");
    EXPECT_EQ(run.wait(), 1);
    EXPECT_THAT(run.log(), HasSubstr("FATAL/ProductPlugin:  MainPrint() - TintaraT1 - No recipient "
                                     "for the LAN fax job - job not printed"));
    EXPECT_TRUE(submitted().empty());
    EXPECT_TRUE(spoolFiles().empty());
}

TEST_F(PrintRoadFault, PrintFileThatCannotBeRead)
{
    const std::string fatal =
        "FATAL/ProductPlugin:  MainPrint() - TintaraT1 - Cannot read print file:  ";
    fs::create_directory(root() / "folder.ps");
    fs::create_symlink(root() / "gone.ps", root() / "dangling.ps");
    std::vector<std::string> files = {"folder.ps", "dangling.ps"};
    if (::geteuid() != 0) {
        installation().writeFile("locked.ps", kTwoPagePostScript);
        fs::permissions(root() / "locked.ps", fs::perms::none);
        files.push_back("locked.ps");
    }
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        expectFailedJob(print(file), fatal + file);
        EXPECT_TRUE(submitted().empty());
        EXPECT_TRUE(spoolFiles().empty()) << "nothing was written";
    }
}

// The print file loses its end while kestrun holds it open: the job is refused, never handed
// over short (or, when the cut comes after the spool file is written, handed over whole).
TEST_F(PrintRoadFault, PrintFileCutShortWhileTheJobIsBuilt)
{
    std::string big = kTwoPagePostScript;
    const std::string page = "%%Page: 3 3\n" + std::string(4000, ' ') + "\nshowpage\n";
    const std::size_t trailer = big.find("%%Trailer");
    std::string pages;
    while (pages.size() < (48u << 20)) pages += page;
    big.insert(trailer, pages);
    installation().writeFile("big.ps", big);
    const fs::path printFile = root() / "big.ps";

    Launch run(root(), SecureJob("big.ps"), environment(), "kestrun");
    // Stop the run once it has the print file open, cut the file, go on.
    bool cut = false;
    for (auto deadline = std::chrono::steady_clock::now() + 60s;
         !cut && std::chrono::steady_clock::now() < deadline;) {
        std::error_code ignored;
        for (const auto& fd :
             fs::directory_iterator("/proc/" + std::to_string(run.pid()) + "/fd", ignored)) {
            if (fs::read_symlink(fd.path(), ignored) == printFile) {
                ::kill(run.pid(), SIGSTOP);
                fs::resize_file(printFile, 1000);
                ::kill(run.pid(), SIGCONT);
                cut = true;
                break;
            }
        }
        if (!cut) std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(cut) << "kestrun never opened the print file";
    const int status = run.wait();
    const std::vector<fs::path> jobs = submitted();
    if (status == 0) {
        // Cut before kestrun took the file's size (it printed the short file) or after the spool
        // file was written: either way the job handed over is whole, its length as its header says.
        ASSERT_EQ(jobs.size(), 1u);
        const std::string stream = ReadAll(jobs.front());
        const std::size_t body = stream.find('\n', stream.find('\n') + 1) + 1;
        EXPECT_THAT(stream, HasSubstr("\n.file " + std::to_string(stream.size() - body) + "\n"));
        EXPECT_EQ(stream.substr(stream.size() - 19), "@PJL EOJ\n\x1b%-12345X\n");
    } else {
        expectFailedJob(
            status, "FATAL/ProductPlugin:  MainPrint() - TintaraT1 - Cannot write spool file:  ");
        EXPECT_THAT(installation().log(), HasSubstr(" (the print file changed while it was read)"));
        EXPECT_THAT(installation().log(), HasSubstr("Partial spool file removed:  "));
        EXPECT_TRUE(jobs.empty());
        EXPECT_TRUE(spoolFiles().empty()) << "a partial spool file does not keep its space";
    }
}

// The print file loses its end while the spool file is being written: the run ends with status
// 1 and a level-1 line naming the cause, never with a fault or a job handed over short. The run is
// stopped as soon as its spool file appears (told by inotify); a busy machine may let a run finish
// its write first, and such a run is tried again.
TEST_F(PrintRoadFault, PrintFileCutShortWhileTheSpoolFileIsWritten)
{
    std::string big = kTwoPagePostScript;
    const std::string page = "%%Page: 3 3\n" + std::string(8000, ' ') + "\nshowpage\n";
    std::string pages;
    while (pages.size() < (96u << 20)) pages += page;
    big.insert(big.find("%%Trailer"), pages);
    const fs::path printFile = root() / "huge.ps";
    const fs::path spoolFolder = sample.transmitFolder();

    bool cutMidWrite = false;
    for (int attempt = 0; attempt < 5 && !cutMidWrite; ++attempt) {
        installation().writeFile("huge.ps", big);
        const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, spoolFolder.c_str(), IN_CREATE), 0);
        Launch run(root(), SecureJob("huge.ps"), environment(), "kestrun");
        std::uintmax_t writtenAtCut = 0;
        bool cut = false;
        for (auto deadline = std::chrono::steady_clock::now() + 120s;
             !cut && std::chrono::steady_clock::now() < deadline;) {
            pollfd ready{watch, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0) continue;
            alignas(inotify_event) char events[4096];
            const ssize_t got = ::read(watch, events, sizeof events);
            for (ssize_t at = 0; got > 0 && at < got && !cut;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->len == 0 || std::string_view(event->name).substr(0, 3) != "dfA")
                    continue;
                ::kill(run.pid(), SIGSTOP);
                std::error_code ignored;
                writtenAtCut = fs::file_size(spoolFolder / event->name, ignored);
                fs::resize_file(printFile, 1000);
                ::kill(run.pid(), SIGCONT);
                cut = true;
            }
        }
        ::close(watch);
        ASSERT_TRUE(cut) << "kestrun never created a spool file";
        const int status = run.wait();
        if (writtenAtCut >= big.size()) {
            EXPECT_EQ(status, 0) << "the spool file was whole before the cut";
            for (const fs::path& job : submitted()) fs::remove(job);
            continue;
        }
        cutMidWrite = true;
        expectFailedJob(
            status, "FATAL/ProductPlugin:  MainPrint() - TintaraT1 - Cannot write spool file:  ");
        EXPECT_THAT(installation().log(), HasSubstr(" (the print file changed while it was read)"));
        EXPECT_TRUE(submitted().empty());
    }
    EXPECT_TRUE(cutMidWrite) << "every run finished its spool file before it could be stopped";
}

TEST_F(PrintRoadFault, SpoolFolderMissingOrNotAFolder)
{
    const std::string fatal = "FATAL/ProductPlugin:  Couldn't create KDW file";
    fs::remove_all(sample.transmitFolder());
    expectFailedJob(print("plain.ps"), fatal);
    EXPECT_TRUE(submitted().empty());
    // A transmit queue that was never set up: the log says how to set it up.
    EXPECT_TRUE(installation().logContains(
        "MainPrint() - TintaraT1 - The spool folder " + sample.transmitFolder().string() +
        "/ of the transmit queue tintara-kdw does not exist: set the queue up, as root, with "
        "scripts/add-transmit-queue.sh tintara-kdw <printer address>"))
        << installation().log();

    installation().writeFile("spool/tintara-kdw", "a file where the folder should be");
    expectFailedJob(print("plain.ps"), fatal);
    EXPECT_TRUE(submitted().empty());
}

// Run by root (as the documented test command is), the job runs as a root that the folder's mode
// binds, so the case is shown there too.
TEST_F(PrintRoadFault, SpoolFolderNotWritable)
{
    fs::permissions(sample.transmitFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    const int status = print("plain.ps", {}, RLIM_INFINITY, true);
    fs::permissions(sample.transmitFolder(), fs::perms::owner_all);
    ASSERT_NE(status, Launch::kCannotDropCapabilities)
        << "root could not give up its file capabilities";
    expectFailedJob(status, "FATAL/ProductPlugin:  Couldn't create KDW file");
    EXPECT_TRUE(submitted().empty());
}

// The spool file reaches the file-size limit: as when the disk is full, the write fails.
TEST_F(PrintRoadFault, DiskFullWhileWritingTheSpoolFile)
{
    std::string big = kTwoPagePostScript;
    std::string drawing;
    while (drawing.size() < (2u << 20)) drawing += "72 72 moveto 540 720 lineto stroke\n";
    big.insert(big.find("%%Trailer"), drawing);
    installation().writeFile("big.ps", big);
    const int status = print("big.ps", {}, 1 << 20);
    expectFailedJob(status,
                    "FATAL/ProductPlugin:  MainPrint() - TintaraT1 - Cannot write spool file:  ");
    EXPECT_THAT(installation().log(), HasSubstr(" (File too large)"));
    EXPECT_TRUE(submitted().empty()) << "no half-written job goes to lp";
    EXPECT_THAT(installation().log(), HasSubstr("FATAL/ProductPlugin:  MainPrint() - TintaraT1 - "
                                                "Partial spool file removed:  " +
                                                sample.transmitFolder().string()));
    EXPECT_TRUE(spoolFiles().empty()) << "a partial spool file does not keep its space";
}

// A real full disk: the spool root is a small tmpfs.
TEST_F(PrintRoadFault, FullFileSystemLeavesNoPartialSpoolFile)
{
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
    const fs::path small = root() / "small";
    fs::create_directories(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
    struct Unmount {
        fs::path path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{small};
    fs::create_directories(small / "tintara-kdw");
    std::string big = kTwoPagePostScript;
    std::string drawing;
    while (drawing.size() < (2u << 20)) drawing += "72 72 moveto 540 720 lineto stroke\n";
    big.insert(big.find("%%Trailer"), drawing);
    installation().writeFile("big.ps", big);

    const int status = print("big.ps", {{"KEST_SpoolDirectory", small.string()}});
    expectFailedJob(status,
                    "FATAL/ProductPlugin:  MainPrint() - TintaraT1 - Cannot write spool file:  ");
    EXPECT_THAT(installation().log(), HasSubstr(" (No space left on device)"));
    EXPECT_THAT(installation().log(), HasSubstr("Partial spool file removed:  "));
    EXPECT_TRUE(submitted().empty());
    EXPECT_TRUE(filesIn(small / "tintara-kdw").empty()) << "the space is given back";
}

TEST_F(PrintRoadFault, SpoolerMissingOrFailing)
{
    const std::string fatal =
        "FATAL/ProductPlugin:  MainPrint() - TintaraT1 - Print spooler did not take the job (";
    const struct {
        const char* name;
        std::map<std::string, std::string> environment;
        const char* reason;
    } cases[] = {
        {"no lp on PATH",
         {{"PATH", (root() / "empty").string()}},
         "lp could not be started: No such file or directory"},
        {"lp fails", {{"LP_EXIT", "3"}}, "lp ended with status 3"},
        {"lp killed", {{"LP_PAUSE", "5"}}, "lp ended by signal 9"},
    };
    fs::create_directories(root() / "empty");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& file : spoolFiles()) fs::remove(file);
        Launch run(root(), SecureJob("plain.ps"), environment(c.environment), "kestrun");
        if (c.environment.count("LP_PAUSE")) {
            // The lp shell sleeps: end it from outside.
            for (int tries = 0; tries < 3000; ++tries) {
                const std::string children =
                    ReadAll("/proc/" + std::to_string(run.pid()) + "/task/" +
                            std::to_string(run.pid()) + "/children");
                if (!children.empty()) {
                    ::kill(std::stoi(children), SIGKILL);
                    break;
                }
                std::this_thread::sleep_for(10ms);
            }
        }
        const int status = run.wait();
        expectFailedJob(status, fatal + c.reason);
        const std::vector<fs::path> kept = spoolFiles();
        ASSERT_EQ(kept.size(), 1u) << "the job stays in the spool folder";
        EXPECT_THAT(installation().log(),
                    HasSubstr(") - spool file kept:  " + kept.front().string()));
        EXPECT_EQ(ReadAll(kept.front()).rfind(".kdw ", 0), 0u) << "written whole";
    }
}

// The counter only numbers the spool file: a damaged one never stops the job, is rewritten as a
// proper record, and is never written through a link planted in its place.
TEST_F(PrintRoadFault, DamagedJobCounter)
{
    const fs::path counter = sample.transmitFolder() / ".seq";
    const fs::path elsewhere = root() / "elsewhere";
    const struct {
        const char* name;
        std::string content;  // written over the counter unless one of the flags says otherwise
        bool link = false;
        bool folder = false;
        bool fifo = false;
    } cases[] = {
        {"garbage", "not a number at all"},
        {"binary", std::string("\xff\x00\x7f\x80\x01", 5)},
        {"empty", ""},
        {"at the int limit", "2147483647"},
        {"far beyond the int limit", "99999999999999999999"},
        {"negative", "-2147483648"},
        {"link to another file", "", true},
        {"a folder", "", false, true},
        {"a fifo", "", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(counter, ignored);
        fs::remove(elsewhere, ignored);
        for (const fs::path& file : submitted()) fs::remove(file);
        if (c.link) {
            installation().writeFile("elsewhere", "41");
            fs::create_symlink(elsewhere, counter);
        } else if (c.folder) {
            fs::create_directory(counter);
        } else if (c.fifo) {
            ASSERT_EQ(::mkfifo(counter.c_str(), 0600), 0);
        } else {
            installation().writeFile("spool/tintara-kdw/.seq", c.content);
        }

        ASSERT_EQ(print("plain.ps"), 0) << installation().log();
        ASSERT_EQ(submitted().size(), 1u);
        EXPECT_EQ(submitted().front().filename().string().rfind("dfA", 0), 0u);
        if (c.link) {
            EXPECT_EQ(ReadAll(elsewhere), "41") << "the link's target is left alone";
        }
        if (fs::is_regular_file(fs::symlink_status(counter))) {
            EXPECT_EQ(fs::file_size(counter), 16u);
        }
    }
}

// Jobs started together each take their own number: the counter is locked across read and write.
TEST_F(PrintRoadFault, TwentyJobsAtOnceTakeTwentyNumbers)
{
    std::vector<std::unique_ptr<Launch>> runs;
    for (int i = 0; i < 20; ++i) {
        runs.push_back(std::make_unique<Launch>(root(), SecureJob("plain.ps"), environment(),
                                                "run" + std::to_string(i)));
    }
    for (const auto& run : runs) EXPECT_EQ(run->wait(), 0) << run->log();
    std::set<std::string> numbers;
    for (const fs::path& job : submitted()) numbers.insert(job.filename().string().substr(3, 3));
    ASSERT_EQ(numbers.size(), 20u);
    EXPECT_EQ(*numbers.begin(), "001");
    EXPECT_EQ(*numbers.rbegin(), "020");
    const std::string counter = ReadAll(sample.transmitFolder() / ".seq");
    EXPECT_EQ(counter.substr(0, counter.find('\0')), "20");
}

TEST_F(PrintRoadFault, TwoJobsAtOnceOnOneTransmitQueue)
{
    installation().writeFile("other.ps", kTwoPagePostScript);
    // Each lp waits a second, so the two runs overlap from start to end.
    const auto variables = environment({{"LP_PAUSE", "1"}});
    Launch first(root(), SecureJob("plain.ps", "First"), variables, "first");
    Launch second(root(), SecureJob("other.ps", "Second"), variables, "second");
    EXPECT_EQ(first.wait(), 0) << first.log();
    EXPECT_EQ(second.wait(), 0) << second.log();

    const std::vector<fs::path> jobs = submitted();
    ASSERT_EQ(jobs.size(), 2u) << "both jobs arrive, under different spool names";
    std::vector<std::string> titles;
    for (const fs::path& job : jobs) {
        const std::string stream = ReadAll(job);
        titles.push_back(
            stream.substr(stream.rfind(' ', stream.find('\n')) + 1,
                          stream.find('\n') - stream.rfind(' ', stream.find('\n')) - 1));
        EXPECT_NE(stream.find("@PJL EOJ"), std::string::npos) << job << " is whole";
    }
    EXPECT_THAT(titles, ::testing::UnorderedElementsAre("First", "Second"));
    EXPECT_TRUE(spoolFiles().empty());
    expectNoReadablePassCode();
}

}  // namespace
}  // namespace kest::e2e
