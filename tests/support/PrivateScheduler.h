// The real spooler in a test: a private CUPS scheduler on loopback (scripts/cups-sandbox.sh)
// whose queue sends each job to a listener standing in for the printer.
#pragma once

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
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <testsupport/Files.h>

// Carries a print job through a real scheduler and back into the test as a string. A listener
// takes a free loopback port and reads one connection on its own thread, while a scheduler object
// runs the sandbox script to start a queue and runs it again to stop it. The listener comes first,
// because its port number is an argument of the scheduler's constructor. After printing, the test
// collects the bytes from the listener's future.
extern char** environ;

namespace kest::e2e {

// Accepts one connection on a loopback port and reads it to its end.
class PrinterListener {
  public:
    PrinterListener()
    {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port is left at zero, so the kernel picks a free one at bind; getsockname then
        // writes the chosen number back into the same structure.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(fd_, 1) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot listen on loopback";
            return;
        }
        port_ = ntohs(address.sin_port);
        // The socket already listens here, so a connection made before the thread reaches accept
        // waits in the backlog. After a failed setup this line is not reached, and the future
        // without a state makes received() return an empty string.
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
    // A peer that closes also makes poll return 1, so the read after it sees the end of the data;
    // a time-out or a failed poll gives false.
    static bool readable(int fd, std::chrono::milliseconds timeout)
    {
        pollfd entry{fd, POLLIN, 0};
        return poll(&entry, 1, static_cast<int>(timeout.count())) == 1;
    }

    static std::string receive(int listening)
    {
        std::string data;
        if (!readable(listening, std::chrono::seconds(60))) return data;
        const int connection = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) return data;
        char buffer[65536];
        // The 30 seconds count for each wait, not for the whole job. A connection that falls
        // silent ends the loop with what has arrived so far.
        while (readable(connection, std::chrono::seconds(30))) {
            const ssize_t count = read(connection, buffer, sizeof buffer);
            if (count <= 0) break;
            data.append(buffer, static_cast<std::size_t>(count));
        }
        close(connection);
        return data;
    }

    int fd_ = -1;
    int port_ = 0;
    // A future from std::async waits for its task when destroyed, so a listener that nobody
    // connects to can hold up the end of its test. Its value can be fetched only once; a second
    // received() gives an empty string.
    std::future<std::string> received_;
};

// Runs the sandbox script; its standard output, and whether it ended with status 0.
inline bool Sandbox(const std::vector<std::string>& arguments, std::string& output)
{
    char pattern[] = "/tmp/kestrun-sandbox-XXXXXX";
    // The output goes to a file rather than a pipe: the script can write any amount before it is
    // read, and a process it leaves running cannot keep the reader waiting for an end of file.
    const int outputFd = mkstemp(pattern);
    if (outputFd < 0) return false;
    std::vector<std::string> words = {"bash", KEST_CUPS_SANDBOX};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers refer to the strings inside words, which must not change until the spawn is
    // done.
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
    output = test::ReadStream(in);
    unlink(pattern);
    return ran && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts the scheduler and stops it again whatever happens in between.
class PrivateScheduler {
  public:
    PrivateScheduler(const std::filesystem::path& folder, const std::string& queue, int port)
        : folder_(folder)
    {
        std::string output;
        started_ = Sandbox({"start", folder.string(), queue, std::to_string(port)}, output);
        const std::string key = "CUPS_SERVER=";
        if (const std::size_t at = output.find(key); started_ && at != std::string::npos) {
            // With "CUPS_SERVER=/x/sock\n" at 0, the key is 12 long and the line ends at 19, so 19
            // - 0 - 12 = 7 characters, "/x/sock", are taken. Without a line end the rest of the
            // output is taken.
            server_ = output.substr(at + key.size(), output.find('\n', at) - at - key.size());
        }
        if (!started_) ADD_FAILURE() << "the private CUPS scheduler did not start:\n" << output;
    }
    // The stop is requested even after a failed start, and before the folder is removed.
    // KEST_KEEP_E2E keeps only the folder; the scheduler is stopped all the same.
    ~PrivateScheduler()
    {
        std::string ignored;
        Sandbox({"stop", folder_.string()}, ignored);
        if (std::getenv("KEST_KEEP_E2E")) return;
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    bool started() const { return started_ && !server_.empty(); }
    const std::string& server() const { return server_; }

  private:
    std::filesystem::path folder_;
    bool started_ = false;
    std::string server_;
};

}  // namespace kest::e2e
