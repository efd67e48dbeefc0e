// The printer's SNMP agent in a test: the real snmpd on 127.0.0.1 at a free port, with a generated
// snmpd.conf (a v3 user and a v2c community) whose objects below the Printer MIB and the private
// arc are served from an OID table by the pass_persist fixture (SnmpPassPersist.cpp). The test
// program names the fixture with KEST_SNMP_PASS_PERSIST.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace kest::test {

struct SnmpAgentAccount {
    std::string user = "bidiuser";
    std::string authPhrase = "authphrase1";  // SHA
    std::string privPhrase = "privphrase1";  // AES
    bool v3 = true;                          // false: the agent knows no v3 user
    std::string community = "public";
};

class SnmpAgent {
  public:
    // `table`: lines "OID TYPE VALUE" (see SnmpPassPersist.cpp).
    explicit SnmpAgent(const std::string& table, SnmpAgentAccount account = {})
        : account_(std::move(account))
    {
        char pattern[] = "/tmp/snmp-agent-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return;
        folder_ = pattern;
        setTable(table);
        port_ = FreeUdpPort();
        std::ofstream conf(folder_ + "/snmpd.conf");
        conf << "agentAddress udp:127.0.0.1:" << port_ << "\n";
        if (account_.v3) {
            conf << "createUser " << account_.user << " SHA \"" << account_.authPhrase
                 << "\" AES \"" << account_.privPhrase << "\"\n"
                 << "rouser " << account_.user << " priv\n";
        }
        conf << "rocommunity " << account_.community << " 127.0.0.1\n";
        for (const char* arc : {".1.3.6.1.2.1.43", ".1.3.6.1.4.1"}) {
            conf << "pass_persist " << arc << " " << KEST_SNMP_PASS_PERSIST << " " << folder_
                 << "/table\n";
        }
        conf.close();
        start();
    }
    ~SnmpAgent()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    SnmpAgent(const SnmpAgent&) = delete;
    SnmpAgent& operator=(const SnmpAgent&) = delete;

    bool running() const { return ready_; }
    int port() const { return port_; }
    // "127.0.0.1:PORT": the printer address as the driver takes it.
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    // Replaces the printer's objects; the next request sees them.
    void setTable(const std::string& table) const
    {
        const std::string path = folder_ + "/table";
        std::ofstream(path + ".new") << table;
        std::filesystem::rename(path + ".new", path);
    }

    // A port nothing listens on at the moment.
    static int FreeUdpPort()
    {
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port = ntohs(address.sin_port);
        }
        if (fd >= 0) close(fd);
        return port;
    }

  private:
    static int Run(const std::vector<std::string>& words, const std::vector<std::string>& extraEnv,
                   pid_t* started = nullptr)
    {
        std::vector<char*> argv;
        for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> env(extraEnv);
        for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& entry : env) envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) return -1;
        if (started != nullptr) {
            *started = pid;
            return 0;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void start()
    {
        const std::vector<std::string> env = {"SNMP_PERSISTENT_DIR=" + folder_ + "/persist",
                                              "SNMPCONFPATH=" + folder_, "MIBS="};
        if (Run({"snmpd", "-f", "-C", "-c", folder_ + "/snmpd.conf", "-Lf", folder_ + "/log"}, env,
                &pid_) != 0) {
            pid_ = -1;
            return;
        }
        // Ready once it answers a v2c read of its own clock.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < until) {
            if (Run({"snmpget", "-v2c", "-c", account_.community, "-r0", "-t0.3", "-On", address(),
                     "1.3.6.1.2.1.1.3.0"},
                    env) == 0) {
                ready_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    SnmpAgentAccount account_;
    std::string folder_;
    int port_ = 0;
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace kest::test
