// The printer's SNMP agent in a test: the real snmpd on 127.0.0.1 at a free port, with a generated
// snmpd.conf (a v3 user and a v2c community) whose objects below the Printer MIB and the private
// arc are served from an OID table by the pass_persist fixture (SnmpPassPersist.cpp), which also
// records the sets it accepted (only the write community may set). The test program names the
// fixture with KEST_SNMP_PASS_PERSIST.
#pragma once

#include "LoopbackPeers.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace kest::test {

// A line of an agent's table: row `n` of the column `oid` (given with its closing "."), its type
// and value.
inline std::string AgentRow(const std::string& oid, int n, const char* type,
                            const std::string& value)
{
    return oid + std::to_string(n) + " " + type + " " + value + "\n";
}

// The value of an "octet" row holding `bytes`: their hexadecimal pairs, so that any byte (a
// control byte, broken UTF-8) reaches the driver as the printer would send it.
inline std::string OctetString(const std::string& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0xF];
        hex += ' ';
    }
    return hex;
}

struct SnmpAgentAccount {
    std::string user = "bidiuser";
    std::string authPhrase = "authphrase1";  // SHA
    std::string privPhrase = "privphrase1";  // AES
    bool v3 = true;                          // false: the agent knows no v3 user
    std::string community = "public";
    std::string writeCommunity = "private";  // may also set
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
        conf << "rocommunity " << account_.community << " 127.0.0.1\n"
             << "rwcommunity " << account_.writeCommunity << " 127.0.0.1\n";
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

    // The sets the printer accepted, in order: "OID TYPE VALUE" (the OID with a leading dot).
    std::vector<std::string> sets() const
    {
        std::vector<std::string> lines;
        std::ifstream in(folder_ + "/table.sets");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // A port nothing listens on at the moment.
    static int FreeUdpPort() { return FreeLoopbackPort(SOCK_DGRAM); }

  private:
    static int Run(const std::vector<std::string>& words, const std::vector<std::string>& extraEnv,
                   pid_t* started = nullptr)
    {
        return RunQuietly(words, extraEnv, started);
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
        // Ready once it answers a v2c read of its own clock. Until it has bound its port a read
        // is lost and waits its whole try, so the tries are short and close together: a slow
        // answer only means another try, within the same bound for the whole start.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < until) {
            if (Run({"snmpget", "-v2c", "-c", account_.community, "-r0", "-t0.05", "-On", address(),
                     "1.3.6.1.2.1.1.3.0"},
                    env) == 0) {
                ready_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    SnmpAgentAccount account_;
    std::string folder_;
    int port_ = 0;
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace kest::test
