#include <testsupport/DeviceServer.h>

#include <spawn.h>
#include <sys/wait.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace kest::test {
namespace {

std::string jsonText(const std::string& text)
{
    std::string out = "\"";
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

}  // namespace

DeviceServer::DeviceServer(bool silent)
{
    writeAnswers();
    const std::string script =
        std::string(KEST_SOURCE_DIR_FOR_TESTS) + "/scripts/device-status-server.py";
    std::vector<std::string> args = {"python3", script, folder_.file("answers.json"),
                                     folder_.file("port"), folder_.file("requests.log")};
    if (silent) args.push_back("--silent");
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        return;
    }
    // A loaded machine can take seconds to start an interpreter; a server that died ends the
    // wait at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (port_ == 0 && std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(folder_.file("port"));
        if (in >> port_) break;
        port_ = 0;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

DeviceServer::~DeviceServer()
{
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

void DeviceServer::answer(const std::string& pathAndQuery, const std::string& body, int status)
{
    forget(pathAndQuery);
    answers_.push_back({pathAndQuery, {status, body}});
    writeAnswers();
}

void DeviceServer::forget(const std::string& pathAndQuery)
{
    std::erase_if(answers_, [&](const auto& entry) { return entry.first == pathAndQuery; });
    writeAnswers();
}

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
    for (const auto& [path, answer] : answers_) {
        json << separator << jsonText(path) << ": {\"status\": " << answer.first
             << ", \"body\": " << jsonText(answer.second) << "}";
        separator = ", ";
    }
    json << "}";
    folder_.write("answers.json.part", json.str());
    std::rename(folder_.file("answers.json.part").c_str(), folder_.file("answers.json").c_str());
}

}  // namespace kest::test
