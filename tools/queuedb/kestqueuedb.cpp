// kestqueuedb: writes a queue database ("que.zdb") from a readable text description.
//
//   kestqueuedb DESCRIPTION OUTPUT
//
// The description is a list of sections. Blank lines and lines whose first non-blank
// character is '#' or ';' are ignored; other lines are "key = value" (both trimmed). Every
// key below is the only spelling accepted; unknown keys, repeated sections and repeated keys
// are errors, reported as "kestqueuedb: FILE:LINE: message" with exit status 1.
//
//   [default]                    the queue printed to when no queue is named (optional)
//   queue       = lp1
//
//   [queue lp1]                  one print queue; its name is the record's key
//   transmit    = kdw1           transmit queue (required; needs a [transmit kdw1] section)
//   lpd         = lp1raw         LPD queue name (required)
//   model       = ModelX         model identifier (required)
//   type        = 0              queue type, decimal; 2 selects the transmit queue's device
//   banner      = no             custom banner              (flags: yes/no, true/false, 1/0)
//   ui          = yes            user interface enabled
//   features    = yes            features enabled
//   spare       = no             spare flag, unused by the driver
//   ticket      = <JobTicket>…   default job ticket, on one line, or
//   ticket-file = lp1.xml        default job ticket read from a file (relative to the
//                                description's folder); at most one of the two
//
//   [transmit kdw1]              one transmit queue
//   target      = 10.0.0.5       first token: the device's IP address, or its device name
//                                for queues of type 2 (required)
//   extra       = dev7           second token (optional, unused by the driver)
//   number      = 0              the record's leading 32-bit number, stored in host byte
//                                order (optional, unused by the driver)
//
// Defaults: type 0, banner no, ui yes, features yes, spare no. Queue and transmit-queue names
// are made of letters, digits, '.', '_' and '-' and start with neither '-' nor '.'; the other
// text values are single words without blanks. The records written are " default", each
// queue, "<queue> **" for each ticket and "<transmit> count" for each transmit queue, in
// that order, in a transportable record file readable by everyone (mode 0644).

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <kestrun/CorvaneLegacyDatabase.h>

namespace {

struct Queue {
    std::string name;
    int line = 0;
    std::map<std::string, std::string> values;
};

struct TransmitQueue {
    std::string name;
    int line = 0;
    std::map<std::string, std::string> values;
};

struct Description {
    int defaultLine = 0;  // 0: no [default] section
    std::map<std::string, std::string> defaultValues;
    std::vector<Queue> queues;
    std::vector<TransmitQueue> transmitQueues;
};

class DescriptionError {
  public:
    DescriptionError(int line, std::string message) : line(line), message(std::move(message)) {}
    int line;
    std::string message;
};

std::string trim(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    const std::size_t end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

// The names that later become paths and spooler arguments.
bool isQueueName(const std::string& name)
{
    if (name.empty() || name[0] == '-' || name[0] == '.') return false;
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

bool isWord(const std::string& text)
{
    if (text.empty()) return false;
    for (unsigned char c : text) {
        if (c <= ' ' || c == 0x7F) return false;
    }
    return true;
}

const std::map<std::string, std::vector<std::string>> kKeys = {
    {"default", {"queue"}},
    {"queue",
     {"transmit", "lpd", "model", "type", "banner", "ui", "features", "spare", "ticket",
      "ticket-file"}},
    {"transmit", {"target", "extra", "number"}},
};

Description parseDescription(std::istream& in)
{
    Description description;
    std::map<std::string, std::string>* section = nullptr;
    std::string kind;
    std::map<std::string, int> seenSections;
    std::string raw;
    for (int lineNumber = 1; std::getline(in, raw); ++lineNumber) {
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;

        if (line.front() == '[') {
            if (line.back() != ']')
                throw DescriptionError(lineNumber, "section header without ']'");
            std::istringstream header(line.substr(1, line.size() - 2));
            std::string name;
            std::string extra;
            header >> kind >> name >> extra;
            if (!extra.empty() || kKeys.count(kind) == 0)
                throw DescriptionError(lineNumber,
                                       "unknown section [" + line.substr(1, line.size() - 2) + "]");
            if (kind == "default") {
                if (!name.empty()) throw DescriptionError(lineNumber, "[default] takes no name");
                if (description.defaultLine != 0)
                    throw DescriptionError(lineNumber, "second [default] section");
                description.defaultLine = lineNumber;
                section = &description.defaultValues;
                continue;
            }
            if (!isQueueName(name))
                throw DescriptionError(lineNumber, "bad " + kind + " name '" + name +
                                                       "': use letters, digits, '.', '_' and '-', "
                                                       "not starting with '-' or '.'");
            if (!seenSections.emplace(kind + " " + name, lineNumber).second)
                throw DescriptionError(lineNumber, "second [" + kind + " " + name + "] section");
            if (kind == "queue") {
                description.queues.push_back({name, lineNumber, {}});
                section = &description.queues.back().values;
            } else {
                description.transmitQueues.push_back({name, lineNumber, {}});
                section = &description.transmitQueues.back().values;
            }
            continue;
        }

        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            throw DescriptionError(lineNumber, "expected 'key = value'");
        if (section == nullptr) throw DescriptionError(lineNumber, "key outside of a section");
        const std::string key = trim(std::string_view(line).substr(0, equals));
        const std::string value = trim(std::string_view(line).substr(equals + 1));
        const auto& allowed = kKeys.at(kind);
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            throw DescriptionError(lineNumber, "unknown key '" + key + "' in [" + kind + "]");
        if (!section->emplace(key, value).second)
            throw DescriptionError(lineNumber, "second '" + key + "' in this section");
    }
    return description;
}

bool parseFlag(const std::string& text, bool fallback, bool& out)
{
    if (text.empty()) {
        out = fallback;
        return true;
    }
    std::string lower;
    for (unsigned char c : text) lower += static_cast<char>(std::tolower(c));
    if (lower == "1" || lower == "yes" || lower == "true") {
        out = true;
    } else if (lower == "0" || lower == "no" || lower == "false") {
        out = false;
    } else {
        return false;
    }
    return true;
}

bool parseInt(const std::string& text, int fallback, int& out)
{
    if (text.empty()) {
        out = fallback;
        return true;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

std::string valueOf(const std::map<std::string, std::string>& values, const char* key)
{
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

std::string readWholeFile(const std::filesystem::path& path, int line)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DescriptionError(line, "cannot read ticket file " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Record {
    std::string key;
    std::string value;
    int line;
};

// Turns the description into the records of the file, checking every value.
std::vector<Record> buildRecords(const Description& description,
                                 const std::filesystem::path& folder)
{
    std::vector<Record> records;
    std::map<std::string, const TransmitQueue*> transmits;
    for (const TransmitQueue& xmit : description.transmitQueues) transmits[xmit.name] = &xmit;
    std::map<std::string, bool> queueNames;
    for (const Queue& queue : description.queues) queueNames[queue.name] = true;

    if (description.defaultLine != 0) {
        const std::string queue = valueOf(description.defaultValues, "queue");
        if (queueNames.count(queue) == 0)
            throw DescriptionError(description.defaultLine,
                                   "[default] queue '" + queue + "' has no [queue] section");
        records.push_back({" default", queue, description.defaultLine});
    }

    for (const Queue& queue : description.queues) {
        const auto& v = queue.values;
        std::string fields[3];
        const char* required[] = {"transmit", "lpd", "model"};
        for (int i = 0; i < 3; ++i) {
            fields[i] = valueOf(v, required[i]);
            if (!isWord(fields[i]))
                throw DescriptionError(queue.line, std::string("[queue ") + queue.name +
                                                       "] needs '" + required[i] +
                                                       "' as one word without blanks");
        }
        if (!isQueueName(fields[0]) || transmits.count(fields[0]) == 0)
            throw DescriptionError(queue.line, "[queue " + queue.name + "] names transmit queue '" +
                                                   fields[0] + "' without a [transmit " +
                                                   fields[0] + "] section");
        int type = 0;
        if (!parseInt(valueOf(v, "type"), 0, type))
            throw DescriptionError(queue.line,
                                   "[queue " + queue.name + "] type is not a decimal number");
        bool flags[4];
        const char* flagKeys[] = {"banner", "ui", "features", "spare"};
        const bool defaults[] = {false, true, true, false};
        for (int i = 0; i < 4; ++i) {
            if (!parseFlag(valueOf(v, flagKeys[i]), defaults[i], flags[i]))
                throw DescriptionError(queue.line, std::string("[queue ") + queue.name + "] " +
                                                       flagKeys[i] +
                                                       " is not yes/no, true/false or 1/0");
        }
        std::string value = queue.name;
        for (const std::string& field : fields) value += " " + field;
        value += " " + std::to_string(type);
        for (bool flag : flags) value += flag ? " 1" : " 0";
        records.push_back({queue.name, value, queue.line});

        const bool inlineTicket = v.count("ticket") != 0;
        const bool fileTicket = v.count("ticket-file") != 0;
        if (inlineTicket && fileTicket)
            throw DescriptionError(
                queue.line, "[queue " + queue.name + "] has both 'ticket' and 'ticket-file'");
        if (inlineTicket || fileTicket) {
            std::string ticket = inlineTicket
                                     ? v.at("ticket")
                                     : readWholeFile(folder / v.at("ticket-file"), queue.line);
            if (ticket.find('\0') != std::string::npos)
                throw DescriptionError(queue.line,
                                       "[queue " + queue.name + "] ticket holds a NUL byte");
            records.push_back({queue.name + " **", ticket, queue.line});
        }
    }

    for (const TransmitQueue& xmit : description.transmitQueues) {
        const std::string target = valueOf(xmit.values, "target");
        const std::string extra = valueOf(xmit.values, "extra");
        if (!isWord(target))
            throw DescriptionError(xmit.line, "[transmit " + xmit.name +
                                                  "] needs 'target' as one word without blanks");
        if (!extra.empty() && !isWord(extra))
            throw DescriptionError(
                xmit.line, "[transmit " + xmit.name + "] 'extra' must be one word without blanks");
        int number = 0;
        if (!parseInt(valueOf(xmit.values, "number"), 0, number))
            throw DescriptionError(xmit.line,
                                   "[transmit " + xmit.name + "] number is not a decimal number");
        std::string value(4, '\0');
        std::memcpy(value.data(), &number, 4);
        value += target;
        if (!extra.empty()) value += " " + extra;
        records.push_back({xmit.name + " count", value, xmit.line});
    }
    return records;
}

bool writeDatabase(const std::vector<Record>& records, const std::string& output,
                   std::string& error)
{
    // Built beside the output and renamed over it once complete.
    const std::string building = output + ".building";
    if (::unlink(building.c_str()) != 0 && errno != ENOENT) {
        error = "cannot remove " + building + ": " + std::strerror(errno);
        return false;
    }
    CorvaneLegacyDatabase database;
    if (!database.createDatabase(building.c_str(), CorvaneLegacyDatabase::TransportableType)) {
        error = "cannot create " + building;
        return false;
    }
    for (const Record& record : records) {
        LegacyDBRecord entry;
        entry.totalLength = 1;
        entry.keyLength = static_cast<std::uint16_t>(record.key.size());
        entry.valueLength = static_cast<std::uint16_t>(record.value.size());
        entry.key = record.key.c_str();
        entry.value = record.value.data();
        if (record.key.size() + record.value.size() + 3 > CorvaneLegacyDatabase::MaxRecordTotal ||
            !database.saveRecord(&entry)) {
            error = "record '" + record.key +
                    "' does not fit the record format (key and value over 65532 bytes)";
            if (record.line > 0) error = "line " + std::to_string(record.line) + ": " + error;
            ::unlink(building.c_str());
            return false;
        }
    }
    if (!database.serializeDatabase() || ::chmod(building.c_str(), 0644) != 0 ||
        ::rename(building.c_str(), output.c_str()) != 0) {
        error = "cannot write " + output + ": " + std::strerror(errno);
        ::unlink(building.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestqueuedb DESCRIPTION OUTPUT\n");
        return 2;
    }
    const std::string descriptionPath = argv[1];
    std::ifstream in(descriptionPath);
    if (!in) {
        std::fprintf(stderr, "kestqueuedb: cannot read %s\n", descriptionPath.c_str());
        return 1;
    }
    try {
        const Description description = parseDescription(in);
        const auto records =
            buildRecords(description, std::filesystem::path(descriptionPath).parent_path());
        std::string error;
        if (!writeDatabase(records, argv[2], error)) {
            std::fprintf(stderr, "kestqueuedb: %s\n", error.c_str());
            return 1;
        }
    } catch (const DescriptionError& failure) {
        if (failure.line > 0)
            std::fprintf(stderr, "kestqueuedb: %s:%d: %s\n", descriptionPath.c_str(), failure.line,
                         failure.message.c_str());
        else
            std::fprintf(stderr, "kestqueuedb: %s: %s\n", descriptionPath.c_str(),
                         failure.message.c_str());
        return 1;
    }
    return 0;
}
