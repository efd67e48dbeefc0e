/*
 * Runs scripts/device-status-server.py as a child process and talks to it through files in
 * folder_. The constructor writes the answers, and for Tls mode first a certificate, then spawns
 * the script and polls the port file until a number appears. Later calls to answer and forget
 * change answers_ and rewrite the whole answers file, while requests reads back the log file named
 * on the child's command line. pid_ tells the destructor whether there is still a child to end.
 */
#include <testsupport/DeviceServer.h>

#include <testsupport/ChildProcess.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace kest::test {
namespace {

std::string jsonText(const std::string& text)
{
    std::string out = "\"";
    // The loop variable is unsigned because a signed char of 0x80 or more would be negative and
    // fall into the control character branch.
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Packs three bytes into 24 bits and emits four six-bit digits, with '=' where input bytes are
// lacking. The single byte "M" (0x4D) gives the digits 19 and 16 and so "TQ==".
std::string base64(const std::string& bytes)
{
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(value >> 18) & 63];
        out += kDigits[(value >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(value >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[value & 63] : '=';
    }
    return out;
}

}  // namespace

DeviceServer::DeviceServer(bool silent)
    : DeviceServer(silent ? DeviceServerMode::Silent : DeviceServerMode::Plain)
{}

DeviceServer::DeviceServer(DeviceServerMode mode)
{
    const bool silent = mode == DeviceServerMode::Silent;
    tls_ = mode == DeviceServerMode::Tls;
    // Without a certificate the constructor returns before spawning, so no child runs.
    if (tls_ && !makeCertificate()) return;
    writeAnswers();
    const std::string script =
        std::string(KEST_SOURCE_DIR_FOR_TESTS) + "/scripts/device-status-server.py";
    std::vector<std::string> args = {"python3", script, folder_.file("answers.json"),
                                     folder_.file("port"), folder_.file("requests.log")};
    if (silent) args.push_back("--silent");
    if (tls_) {
        // Options go through as they are; the two file names become paths inside folder_.
        for (const char* arg : {"--tls", "cert.pem", "key.pem"})
            args.push_back(arg[0] == '-' ? std::string(arg) : folder_.file(arg));
    }
    std::vector<char*> argv;
    // The pointers refer to the strings in args, so args must not change from here until the
    // spawn.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        return;
    }
    // A loaded machine can take seconds to start an interpreter; a server that died ends the
    // wait at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Looks for the port every 25 milliseconds, for at most 60 seconds.
    while (port_ == 0 && std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(folder_.file("port"));
        if (in >> port_) break;
        // A failed read can still store a value, such as the type's limit for a number out of
        // range, which would end the loop.
        port_ = 0;
        int status = 0;
        // With WNOHANG this returns the pid only once the child has exited and been reaped; pid_
        // is then cleared so that the destructor does not signal a process that no longer belongs
        // to it.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

DeviceServer::~DeviceServer()
{
    // The test matters because kill with -1 would signal every process this user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

std::string DeviceServer::address() const
{
    return "127.0.0.1:" + std::to_string(port_);
}

std::string DeviceServer::certificateFile() const
{
    return tls_ ? folder_.file("cert.pem") : std::string();
}

// Makes a key and self-signed certificate, extracts the public key as DER and hashes it. The ||
// chain stops at the first command that fails.
bool DeviceServer::makeCertificate()
{
    const std::string key = folder_.file("key.pem");
    const std::string cert = folder_.file("cert.pem");
    const std::string publicKey = folder_.file("public.der");
    const std::string digest = folder_.file("public.sha256");
    if (RunQuietly({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                    "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out", cert, "-days",
                    "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}) !=
            0 ||
        RunQuietly({"openssl", "pkey", "-in", key, "-pubout", "-outform", "DER", "-out",
                    publicKey}) != 0 ||
        RunQuietly({"openssl", "dgst", "-sha256", "-binary", "-out", digest, publicKey}) != 0)
        return false;
    std::ifstream in(digest, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != 32) return false;
    // This is the form curl takes for a pinned public key; 32 bytes give 44 base64 characters.
    pin_ = "sha256//" + base64(bytes);
    return true;
}

void DeviceServer::answer(const std::string& pathAndQuery, const std::string& body, int status,
                          const std::string& authorization)
{
    // Dropping the earlier entry first keeps at most one per path, so a new answer replaces the
    // old one and the JSON keys stay unique.
    forget(pathAndQuery);
    answers_.push_back({pathAndQuery, status, body, authorization});
    writeAnswers();
}

void DeviceServer::forget(const std::string& pathAndQuery)
{
    std::erase_if(answers_,
                  [&](const Answer& entry) { return entry.pathAndQuery == pathAndQuery; });
    writeAnswers();
}

// Reads the log from its start on each call, so the list grows over the server's life; it is empty
// while there is no log.
std::vector<std::string> DeviceServer::requests() const
{
    std::vector<std::string> lines;
    std::ifstream in(folder_.file("requests.log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void DeviceServer::writeAnswers() const
{
    std::ostringstream json;
    json << "{";
    const char* separator = "";
    for (const Answer& answer : answers_) {
        json << separator << jsonText(answer.pathAndQuery) << ": {\"status\": " << answer.status
             << ", \"body\": " << jsonText(answer.body);
        if (!answer.authorization.empty()) json << ", \"auth\": " << jsonText(answer.authorization);
        json << "}";
        separator = ", ";
    }
    json << "}";
    // Renaming a finished file into place means the server reads either the old answers or the new
    // ones, not half a document.
    folder_.write("answers.json.part", json.str());
    std::rename(folder_.file("answers.json.part").c_str(), folder_.file("answers.json").c_str());
}

}  // namespace kest::test
