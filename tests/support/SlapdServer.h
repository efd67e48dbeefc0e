// The directory server of a test: the real slapd on 127.0.0.1 at a free port, with an mdb
// database in a temporary folder under "dc=kest,dc=test", a size limit of 1000 entries and the
// people the test names, loaded with slapadd before it starts. Anonymous reads are allowed.
#pragma once

#include "LoopbackPeers.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace kest::test {

struct DirectoryPerson {
    std::string surname;
    std::string givenName;
    std::string fax;    // facsimileTelephoneNumber, none when empty
    std::string phone;  // telephoneNumber, none when empty
    std::string mail;   // none when empty
};

class SlapdServer {
  public:
    static constexpr const char* kBase = "dc=kest,dc=test";

    explicit SlapdServer(const std::vector<DirectoryPerson>& people)
    {
        char pattern[] = "/tmp/slapd-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return;
        folder_ = pattern;
        std::filesystem::create_directory(folder_ + "/db");
        {
            std::ofstream conf(folder_ + "/slapd.conf");
            for (const char* schema : {"core", "cosine", "inetorgperson"})
                conf << "include /etc/ldap/schema/" << schema << ".schema\n";
            conf << "pidfile " << folder_ << "/slapd.pid\n"
                 << "modulepath /usr/lib/ldap\nmoduleload back_mdb\n"
                 << "sizelimit 1000\n"
                 << "database mdb\nmaxsize 104857600\n"
                 << "suffix \"" << kBase << "\"\n"
                 << "rootdn \"cn=admin," << kBase << "\"\n"
                 << "directory " << folder_ << "/db\n"
                 << "access to * by * read\n";
        }
        {
            std::ofstream ldif(folder_ + "/people.ldif");
            // The folder's name marks the base entry as this server's own.
            ldif << "dn: " << kBase << "\nobjectClass: dcObject\nobjectClass: organization\n"
                 << "o: kest\ndc: kest\ndescription: " << folder_ << "\n\n"
                 << "dn: ou=people," << kBase
                 << "\nobjectClass: organizationalUnit\nou: people\n\n";
            int n = 0;
            for (const DirectoryPerson& p : people) {
                ldif << "dn: uid=p" << n << ",ou=people," << kBase << "\n"
                     << "objectClass: inetOrgPerson\nuid: p" << n << "\n"
                     << "cn: " << p.givenName << " " << p.surname << "\n"
                     << "sn: " << p.surname << "\n";
                if (!p.givenName.empty()) ldif << "givenName: " << p.givenName << "\n";
                if (!p.fax.empty()) ldif << "facsimileTelephoneNumber: " << p.fax << "\n";
                if (!p.phone.empty()) ldif << "telephoneNumber: " << p.phone << "\n";
                if (!p.mail.empty()) ldif << "mail: " << p.mail << "\n";
                ldif << "\n";
                ++n;
            }
        }
        if (Run({"slapadd", "-q", "-f", folder_ + "/slapd.conf", "-l", folder_ + "/people.ldif"}) !=
            0)
            return;
        // A free port can be taken by another test's server before this one listens on it (two
        // servers can even both bind it and write their pid files; the second fails only at
        // listen). The other server would answer a readiness search under the same base, so the
        // server counts as ready only when the answer carries its own folder's name and its
        // process still runs; one that ended, or never answered as itself, starts again on
        // another port.
        for (int attempt = 0; attempt < 5 && !ready_; ++attempt) start();
    }
    ~SlapdServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    SlapdServer(const SlapdServer&) = delete;
    SlapdServer& operator=(const SlapdServer&) = delete;

  private:
    void start()
    {
        const std::string pidFile = folder_ + "/slapd.pid";
        std::filesystem::remove(pidFile);
        port_ = FreeTcpPort();
        if (Run({"slapd", "-d", "0", "-f", folder_ + "/slapd.conf", "-h",
                 "ldap://127.0.0.1:" + std::to_string(port_) + "/"},
                &pid_) != 0) {
            pid_ = -1;
            return;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            if (std::filesystem::exists(pidFile) && AnswersAsItself()) {
                // Answered by this folder's server: it listens on the port, so no other can.
                if (waitpid(pid_, &status, WNOHANG) == 0) {
                    ready_ = true;
                    return;
                }
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // Never ready: ended here, so the next attempt does not leave it running.
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    // Asked quietly first: the program's complaints while the server starts would go to the
    // test's own error output.
    bool AnswersAsItself() const
    {
        const std::string url = "ldap://127.0.0.1:" + std::to_string(port_);
        if (Run({"ldapsearch", "-x", "-LLL", "-H", url, "-b", kBase, "-s", "base", "1.1"}) != 0)
            return false;
        const std::string answer =
            ProgramOutput({"ldapsearch", "-x", "-LLL", "-o", "ldif-wrap=no", "-H", url, "-b", kBase,
                           "-s", "base", "description"});
        return answer.find("description: " + folder_ + "\n") != std::string::npos;
    }

    bool AllThreadsStopped() const
    {
        std::error_code error;
        const std::filesystem::path tasks = "/proc/" + std::to_string(pid_) + "/task";
        for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
            std::ifstream stat(task.path() / "stat");
            std::string line;
            std::getline(stat, line);
            // The state follows the command name in parentheses.
            const std::size_t close = line.rfind(')');
            if (close == std::string::npos || close + 2 >= line.size()) return false;
            if (line[close + 2] != 'T') return false;
        }
        return !error;
    }

  public:
    bool running() const { return ready_; }
    // Stops and continues the server: a stopped one keeps its connections and answers nothing.
    // kill() returns before every thread has stopped; a thread that has not stopped yet could
    // still answer, so this waits until all of them are.
    void pause() const
    {
        if (pid_ <= 0 || kill(pid_, SIGSTOP) != 0) return;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!AllThreadsStopped() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void resume() const
    {
        if (pid_ > 0) kill(pid_, SIGCONT);
    }
    // "127.0.0.1:PORT": the server as the printer names it.
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

    // A port nothing listens on at the moment.
    static int FreeTcpPort() { return FreeLoopbackPort(SOCK_STREAM); }

  private:
    static int Run(const std::vector<std::string>& words, pid_t* started = nullptr)
    {
        return RunQuietly(words, {}, started);
    }

    std::string folder_;
    int port_ = 0;
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace kest::test
