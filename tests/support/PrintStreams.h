// Reading back what a print stream carries.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>
#include <vector>

namespace kest::e2e {

// The ticket of a print stream: its "@PJL VRMK " lines, joined back.
inline std::string TicketOf(const std::string& stream)
{
    const std::string prefix = "@PJL VRMK ";
    std::string ticket;
    for (std::size_t at = stream.find(prefix); at != std::string::npos;
         at = stream.find(prefix, at + 1)) {
        const std::size_t start = at + prefix.size();
        ticket += stream.substr(start, stream.find('\n', start) - start);
    }
    return ticket;
}

// Each page override of a job's special pages ticket, as "first-last sides" ("job" where the
// override keeps the job's sides), in the ticket's order. An override's sides follow its pages.
inline std::vector<std::string> PageOverrides(const std::string& job)
{
    std::vector<std::string> overrides;
    const std::size_t start = job.find("<page-overrides");
    const std::size_t end = job.find("</page-overrides>", start);
    if (start == std::string::npos || end == std::string::npos) return overrides;
    const std::string set = job.substr(start, end - start);
    const std::regex bounds(R"(<lower-bound syntax="integer">(\d+)<[\s\S]*?)"
                            R"(<upper-bound syntax="integer">(\d+)<)");
    const std::regex sides(R"(<sides syntax="keyword">([^<]*)<)");
    for (std::size_t at = set.find("<pages "); at != std::string::npos;) {
        const std::size_t next = set.find("<pages ", at + 1);
        const std::string value = set.substr(at, next - at);
        at = next;
        std::smatch range;
        std::smatch side;
        if (!std::regex_search(value, range, bounds)) continue;
        overrides.push_back(range[1].str() + "-" + range[2].str() + " " +
                            (std::regex_search(value, side, sides) ? side[1].str() : "job"));
    }
    return overrides;
}

inline std::string UtcDate(std::time_t clock)
{
    std::tm date{};
    gmtime_r(&clock, &date);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &date);
    return text;
}

// Replaces the value after the first occurrence of label (up to the end of its line, or the
// given length) by placeholder; false when the label is not there.
inline bool ReplaceValue(std::string& stream, const std::string& label,
                         const std::string& placeholder, std::size_t length = std::string::npos)
{
    const std::size_t at = stream.find(label);
    if (at == std::string::npos) return false;
    const std::size_t value = at + label.size();
    if (length == std::string::npos) length = stream.find('\n', value) - value;
    stream.replace(value, length, placeholder);
    return true;
}

// What depends on the day and the user that run the test: the hold time's date of a delayed job
// (today's or tomorrow's), and the date and user the text renderer writes into its comments. The
// header's length follows the replacements.
inline std::string Normalised(std::string stream)
{
    const std::string hold = "<job-hold-until-time syntax=\"dateTime\">";
    if (const std::size_t at = stream.find(hold); at != std::string::npos) {
        const std::time_t now = std::time(nullptr);
        const std::string date = stream.substr(at + hold.size(), 10);
        EXPECT_TRUE(date == UtcDate(now) || date == UtcDate(now + 24 * 3600)) << date;
        ReplaceValue(stream, hold, "YYYY-MM-DD", 10);
    }
    ReplaceValue(stream, "%%CreationDate:  ", "(date)");
    ReplaceValue(stream, "%%For:  ", "user");
    const std::size_t body = stream.find('\n', stream.find('\n') + 1) + 1;
    ReplaceValue(stream, "\n.file ", std::to_string(stream.size() - body));
    return stream;
}

}  // namespace kest::e2e
