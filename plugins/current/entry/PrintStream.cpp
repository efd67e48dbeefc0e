/*
 * Builds the text that surrounds a job: the PJL wrapper around the ticket, the closing trailer,
 * the fields of the transmit header and the spool file's name. RunPrintRoad calls these pieces and
 * places the results; nothing here writes to the job or to disk.
 */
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

// The first UEL leaves PostScript so that the EOJ line is read as PJL; the second ends the PJL
// part.
std::string JobTrailer()
{
    std::string trailer;
    trailer.append(kUEL).append("@PJL EOJ\n").append(kUEL).append("\n");
    return trailer;
}

TransmitHeaderFields TransmitHeaderFromOptions(const AttributeMap& options)
{
    TransmitHeaderFields fields;
    // Stays 0 without the key, and the type decides which key holds the destination.
    int queueType = 0;
    options.loadMapVariable("TargetQueueType", queueType, 0);
    optionText(options, TransmitDestinationKey(queueType), fields.destination);
    fields.queueTypeDigit = TransmitQueueTypeDigit(queueType);
    if (!optionText(options, "UserName", fields.user)) GetCurrentUserName(fields.user, false, true);
    optionText(options, "TargetLPDQueue", fields.lpdQueue);
    if (!optionText(options, "TargetPrintFile", fields.printFile))
        fields.printFile = kDefaultPrintFile;
    // The print file must be settled first, as it stands in for a missing title.
    if (!optionText(options, "JobTitle", fields.title)) fields.title = fields.printFile;
    return fields;
}

std::string SpoolFileName(int jobNumber, std::string_view hostName, long processId)
{
    char number[16];
    // Three digits are a minimum: 7 gives "007" and 1234 stays "1234". With host "alpha" and
    // process 42 the first becomes "dfA007alpha.42".
    std::snprintf(number, sizeof number, "%03d", jobNumber);
    std::string name = "dfA";
    name.append(number).append(hostName).append(".").append(std::to_string(processId));
    return name;
}

}  // namespace kest

// Rewrites the ticket in place, so a second call would wrap it twice. For "<a><b>" with a line
// end, the first pass finds "><" at 2 and emits "<a>" as a line, and the second emits "<b>"; both
// get the prefix. Every pass moves p forward, and an empty ticket yields just the opening and the
// language switch.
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
