// The print stream through the real spooler: a private CUPS scheduler on loopback whose queue,
// named as the sample transmit queue, sends each job to a listener standing in for the printer.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>

#include <gtest/gtest.h>

#include "SampleInstallation.h"
#include "SampleJobs.h"

extern char** environ;

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Accepts one connection on a loopback port and reads it to its end.
class PrinterListener {
  public:
    PrinterListener()
    {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(fd_, 1) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot listen on loopback";
            return;
        }
        port_ = ntohs(address.sin_port);
        received_ = std::async(std::launch::async, [fd = fd_] { return receive(fd); });
    }
    ~PrinterListener()
    {
        if (fd_ >= 0) close(fd_);
    }

    int port() const { return port_; }
    // What the printer received; empty when nothing arrived in time.
    std::string received() { return received_.valid() ? received_.get() : std::string(); }

  private:
    static bool readable(int fd, std::chrono::milliseconds timeout)
    {
        pollfd entry{fd, POLLIN, 0};
        return poll(&entry, 1, static_cast<int>(timeout.count())) == 1;
    }

    static std::string receive(int listening)
    {
        std::string data;
        if (!readable(listening, 60s)) return data;
        const int connection = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) return data;
        char buffer[65536];
        while (readable(connection, 30s)) {
            const ssize_t count = read(connection, buffer, sizeof buffer);
            if (count <= 0) break;
            data.append(buffer, static_cast<std::size_t>(count));
        }
        close(connection);
        return data;
    }

    int fd_ = -1;
    int port_ = 0;
    std::future<std::string> received_;
};

// Runs the sandbox script; its standard output, and whether it ended with status 0.
bool Sandbox(const std::vector<std::string>& arguments, std::string& output)
{
    char pattern[] = "/tmp/kestrun-sandbox-XXXXXX";
    const int outputFd = mkstemp(pattern);
    if (outputFd < 0) return false;
    std::vector<std::string> words = {"bash", KEST_CUPS_SANDBOX};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, "bash", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    const bool ran = spawned == 0 && waitpid(child, &status, 0) == child;
    close(outputFd);
    std::ifstream in(pattern);
    output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    unlink(pattern);
    return ran && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts the scheduler and stops it again whatever happens in between.
class PrivateScheduler {
  public:
    PrivateScheduler(const fs::path& folder, int port) : folder_(folder)
    {
        std::string output;
        started_ = Sandbox(
            {"start", folder.string(), SampleInstallation::kTransmitQueue, std::to_string(port)},
            output);
        const std::string key = "CUPS_SERVER=";
        if (const std::size_t at = output.find(key); started_ && at != std::string::npos) {
            server_ = output.substr(at + key.size(), output.find('\n', at) - at - key.size());
        }
        if (!started_) ADD_FAILURE() << "the private CUPS scheduler did not start:\n" << output;
    }
    ~PrivateScheduler()
    {
        std::string ignored;
        Sandbox({"stop", folder_.string()}, ignored);
        if (std::getenv("KEST_KEEP_E2E")) return;
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    bool started() const { return started_ && !server_.empty(); }
    const std::string& server() const { return server_; }

  private:
    fs::path folder_;
    bool started_ = false;
    std::string server_;
};

TEST(SpoolerDelivery, JobArrivesAtThePrinterByteForByte)
{
    if (geteuid() != 0)
        GTEST_SKIP()
            << "the private CUPS scheduler needs root; run the tests as root to include it";

    SampleInstallation sample;
    PrinterListener printer;
    ASSERT_GT(printer.port(), 0);
    // Apart from the installation: the backends run as lp and must reach the scheduler's spool.
    char folder[] = "/tmp/kestrun-cups-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    PrivateScheduler scheduler(folder, printer.port());
    ASSERT_TRUE(scheduler.started());

    sample.installation().writeFile("plain.ps", kTwoPagePostScript);
    // The real lp, talking to the private scheduler only.
    const char* path = std::getenv("PATH");
    const PrintResult result = sample.print(
        "plain.ps", {}, 0,
        {{"PATH", path ? path : "/usr/bin:/bin"}, {"CUPS_SERVER", scheduler.server()}});
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    EXPECT_TRUE(result.lpArguments.empty()) << "the recording lp must not have run";

    const std::string received = printer.received();
    EXPECT_EQ(received, ReadGolden("plain.kdw")) << "received " << received.size() << " bytes";
}

}  // namespace
}  // namespace kest::e2e
