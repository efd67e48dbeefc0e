/*
 * Answers a driver's questions about the system around it: language, message texts, target files,
 * job numbers and the printing subsystem. A message is looked up first in the pairs added one by
 * one, then through the translator callback. The subsystem comes from the first source that gives
 * one: the setting, a connection to CUPS, then an lpr program on PATH. Target files are handed out
 * through a cursor kept in the object, so callers walking the list share one position.
 */
#include <uikit/GlobalDriverInfo.h>

#include "HostInternal.h"

#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <basekit/Settings.h>
#include <basekit/Spooling.h>

std::string GlobalDriverInfo::getTargetTranslationsLanguage() const
{
    const char* lang = std::getenv("LANG");
    std::string name = lang != nullptr ? lang : "";
    // The suffix goes before the comparison, so "de_DE.UTF-8" gives "de_DE", and "C.UTF-8" counts
    // as "C" and gives "en_US".
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") name = "en_US";
    return name;
}

bool GlobalDriverInfo::translateMessage(const char* key, char* buffer, std::size_t size) const
{
    if (key == nullptr || buffer == nullptr || size == 0) return false;
    // The key stands in for a missing translation, so the buffer holds usable text even when the
    // result is false. Only the argument check above returns without writing to it.
    std::string text = key;
    bool found = false;
    if (translate_) {
        // The loop runs to the end on purpose of order: where a key was added twice, the later
        // text wins.
        for (const auto& [from, to] : translations_) {
            if (from == key) {
                text = to;
                found = true;
            }
        }
        std::string fromDatabase;
        if (!found && translator_ != nullptr && translator_(key, fromDatabase)) {
            text = fromDatabase;
            found = true;
        }
    }
    // The callers' buffers are fixed; what does not fit is cut, never written past.
    const std::size_t length = std::min(text.size(), size - 1);
    // One byte is kept for the terminator: with a size of 8, a text of 10 bytes is cut to 7.
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return found;
}

void GlobalDriverInfo::addTranslation(const std::string& key, const std::string& text)
{
    translations_.emplace_back(key, text);
}

const char* GlobalDriverInfo::getNextTargetFileName(bool first)
{
    // Passing true restarts the walk. After the last name each further call gives null until then.
    // The pointer refers to the string inside the list, so it must not outlive a change to that
    // list.
    if (first) nextFile_ = 0;
    if (nextFile_ >= files_.size()) return nullptr;
    return files_[nextFile_++].c_str();
}

void GlobalDriverInfo::removeFeatureFromCLOptionList(const char* list)
{
    if (list == nullptr) return;
    const std::string names = list;
    std::size_t start = 0;
    while (start < names.size()) {
        // A missing comma gives npos, which is clamped to the length so that the last name is
        // taken and the loop ends. Empty names are skipped: "A,,B" adds "A" and "B".
        const std::size_t end = std::min(names.find(',', start), names.size());
        if (end > start) removed_.push_back(names.substr(start, end - start));
        start = end + 1;
    }
}

int GlobalDriverInfo::getTargetQueueType() const
{
    // Text that does not begin with a number, the empty string included, gives 0.
    return std::atoi(queueType_.c_str());
}

bool GlobalDriverInfo::getCurrentLPDJobID(std::string& id) const
{
    // The name becomes part of the sequence file's path below, so it is checked first. On failure
    // the caller's id stays as it was.
    if (!kest::IsValidQueueName(transmitQueue_)) {
        kest::uikit::Log(1,
                         "GlobalDriverInfo::getCurrentLPDJobID() - invalid transmit queue name:  " +
                             kest::BlankControlBytes(transmitQueue_));
        return false;
    }
    char number[16];
    // Three digits are a minimum width: 7 becomes "007", while 1234 keeps its four digits.
    std::snprintf(number, sizeof number, "%03d",
                  kest::NextJobNumber(kest::SpoolFolder(transmitQueue_) + ".seq"));
    id = number;
    return true;
}

namespace {

// Whether a CUPS scheduler takes connections: the server CUPS_SERVER names (a socket path or
// host[:port]), else the local socket, else port 631 on this machine.
bool CupsAnswers()
{
    const char* server = std::getenv("CUPS_SERVER");
    std::string name = server != nullptr ? server : "";
    auto connects = [](const sockaddr* address, socklen_t length, int family) {
        const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        const bool connected = ::connect(fd, address, length) == 0;
        ::close(fd);
        return connected;
    };
    auto local = [&](const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Equality is refused too, because the copy below includes the terminating zero.
        if (path.size() >= sizeof address.sun_path) return false;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        return connects(reinterpret_cast<sockaddr*>(&address), sizeof address, AF_UNIX);
    };
    auto network = [&](const std::string& host, const std::string& port) {
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
        bool answered = false;
        // A host may resolve to several addresses; they are tried in turn until one accepts.
        for (addrinfo* a = found; a != nullptr && !answered; a = a->ai_next) {
            answered = connects(a->ai_addr, a->ai_addrlen, a->ai_family);
        }
        ::freeaddrinfo(found);
        return answered;
    };
    if (!name.empty()) {
        if (name.front() == '/') return local(name);
        const std::size_t colon = name.rfind(':');
        // Only a single colon separates a port. A name with several, such as "::1", is passed
        // whole with port 631.
        if (colon != std::string::npos && name.find(':') == colon) {
            return network(name.substr(0, colon), name.substr(colon + 1));
        }
        return network(name, "631");
    }
    return local("/run/cups/cups.sock") || local("/var/run/cups/cups.sock") ||
           network("localhost", "631");
}

// The lpr program on PATH; empty when there is none.
std::string FindLpr()
{
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The bound includes the length itself so that an empty last entry, as in "/bin:", is still
    // looked at; it stands for the current folder.
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        const std::string candidate = (folder.empty() ? "." : folder) + "/lpr";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

// LPRng's lpr carries its name; any other lpr is taken for the BSD one.
bool IsLPRng(const std::string& program)
{
    // O_NONBLOCK keeps the open from waiting if the path is a FIFO.
    const int fd = ::open(program.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    std::string data;
    char buffer[65536];
    ssize_t count = 0;
    // Reading stops once 8 MiB are held. The pieces are joined before the search, so a name split
    // between two reads is still found.
    while (data.size() < (8u << 20) && (count = ::read(fd, buffer, sizeof buffer)) > 0) {
        data.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return data.find("LPRng") != std::string::npos;
}

}  // namespace

bool GlobalDriverInfo::detectCurrentPrintingSubsystem(std::string& name) const
{
    const std::string& forced = kest::Setting("PrintingSubsystem", "");
    // A configured name is returned exactly as written and skips all probing.
    if (!forced.empty()) {
        name = forced;
        return true;
    }
    if (CupsAnswers()) {
        name = "CUPS";
        return true;
    }
    const std::string lpr = FindLpr();
    if (lpr.empty()) return false;
    name = IsLPRng(lpr) ? "LPRng" : "BSD";
    return true;
}

void GlobalDriverInfo::registerDriverOption(const char* feature, int index, const char* label)
{
    // Index 2 with the label "Long" is stored as "2:Long"; repeated registrations are all kept, in
    // order.
    registered_.emplace_back(feature != nullptr ? feature : "",
                             std::to_string(index) + ":" + (label != nullptr ? label : ""));
}
