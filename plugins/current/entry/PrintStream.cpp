#include <productplugin/PrintStream.h>

#include <climits>
#include <cstdio>

#include <basekit/AttributeMap.h>
#include <basekit/Settings.h>
#include <basekit/Utilities.h>
#include <productplugin/PluginSupport.h>

namespace kest {

namespace {

// The text of a key, and whether the key is there.
bool optionText(const AttributeMap& options, const char* key, std::string& value)
{
    return options.loadMapVariable(key, value, nullptr);
}

}  // namespace

std::string JobTrailer()
{
    std::string trailer;
    trailer.append(kUEL).append("@PJL EOJ\n").append(kUEL).append("\n");
    return trailer;
}

TransmitHeaderFields TransmitHeaderFromOptions(const AttributeMap& options)
{
    TransmitHeaderFields fields;
    int queueType = 0;
    options.loadMapVariable("TargetQueueType", queueType, 0);
    switch (queueType) {
        case 1:
            optionText(options, "TargetIPAddress", fields.destination);
            fields.queueTypeDigit = '2';
            break;
        case 2:
            optionText(options, "TargetDevice", fields.destination);
            fields.queueTypeDigit = '3';
            break;
        default:
            optionText(options, "TargetIPAddress", fields.destination);
            fields.queueTypeDigit = '1';
            break;
    }
    if (!optionText(options, "UserName", fields.user)) GetCurrentUserName(fields.user, false, true);
    optionText(options, "TargetLPDQueue", fields.lpdQueue);
    if (!optionText(options, "TargetPrintFile", fields.printFile))
        fields.printFile = kDefaultPrintFile;
    if (!optionText(options, "JobTitle", fields.title)) fields.title = fields.printFile;
    return fields;
}

namespace {

std::string HeaderField(std::string_view text)
{
    std::string field = BlankControlBytes(text);
    for (char& c : field) {
        if (c == ' ') c = '_';
    }
    return field;
}

}  // namespace

std::string TransmitHeader(const TransmitHeaderFields& fields, long length)
{
    std::string header;
    header.append(".kdw ").append(BlankControlBytes(fields.destination));
    header.append(" ").append(1, fields.queueTypeDigit);
    // The header is split at blanks: a blank inside the user or queue would shift every field after
    // it.
    header.append(" ").append(HeaderField(fields.user));
    header.append(" ").append(HeaderField(fields.lpdQueue));
    header.append(" ").append(BlankControlBytes(fields.printFile));
    header.append(" CFFirst ").append(BlankControlBytes(fields.title)).append("\n");
    header.append(".file ").append(std::to_string(length)).append("\n");
    return header;
}

bool IsValidQueueName(std::string_view name)
{
    if (name.empty() || name.front() == '-' || name.front() == '.') return false;
    for (char c : name) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

std::string SpoolFolder(std::string_view transmitQueue)
{
    std::string folder = Setting("SpoolDirectory", "/var/spool/Corvane/prdv/");
    if (folder.empty() || folder.back() != '/') folder += '/';
    folder.append(transmitQueue).append("/");
    return folder;
}

std::string SpoolFileName(int jobNumber, std::string_view hostName, long processId)
{
    char number[16];
    std::snprintf(number, sizeof number, "%03d", jobNumber);
    std::string name = "dfA";
    name.append(number).append(hostName).append(".").append(std::to_string(processId));
    return name;
}

std::string JobCounterRecord(int jobNumber)
{
    std::string record = std::to_string(jobNumber);
    record.resize(kJobCounterRecordSize, '\0');
    return record;
}

int ParseJobCounter(std::string_view bytes)
{
    // As atoi reads the first 15 bytes, without its undefined behaviour on overflow.
    bytes = bytes.substr(0, kJobCounterRecordSize - 1);
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || (bytes[i] >= '\t' && bytes[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-')) negative = bytes[i++] == '-';
    long long value = 0;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
        value = value * 10 + (bytes[i] - '0');
        if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace kest

void wrapVRMK(std::string& ticket)
{
    using kest::kPJLVRMKPrefix;
    std::string wrapped;
    wrapped.reserve(ticket.size() + ticket.size() / 4 + 64);
    wrapped.append(kest::kUEL).append(kest::kPJLJob);
    const std::size_t end = ticket.size();
    std::size_t p = 0;
    while (p < end) {
        wrapped.append(kPJLVRMKPrefix);
        const std::size_t newline = ticket.find('\n', p);
        const std::size_t tags = ticket.find("><", p);
        if (tags != std::string::npos && (newline == std::string::npos || tags < newline)) {
            // A tag that directly follows another starts a line of its own.
            wrapped.append(ticket, p, tags + 1 - p).append("\n");
            p = tags + 1;
        } else if (newline != std::string::npos) {
            wrapped.append(ticket, p, newline + 1 - p);
            p = newline + 1;
        } else {
            // A last line without a line end gets one, so ENTER LANGUAGE keeps its own line.
            wrapped.append(ticket, p, end - p).append("\n");
            p = end;
        }
    }
    wrapped.append(kest::kPJLEnterPostScript);
    ticket = std::move(wrapped);
}
