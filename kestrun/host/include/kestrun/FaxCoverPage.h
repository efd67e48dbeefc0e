// The LAN fax cover sheet's head, the same in both plugin generations: a printf-style template of
// 16 "%s" conversions (ten strings, the cover note as the inside of an array, five clock numbers)
// with doubled percent signs, formatted before the drawing program that reads its dictionary.
#pragma once

#include <string>
#include <vector>

namespace kest {

// clang-format off
inline constexpr const char kFaxCoverPageHeader[] =
    "\n"
    "%%!PS-Adobe-3.0\n"
    "%%%%Page: FaxCover 1\n"
    "%%%%BeginPageSetup\n"
    "     8 dict begin\n"
    "     /CVQFaxCoverSheetParameters <<\n"
    "       /RecipientName    (%s)\n"
    "       /RecipientCompany (%s)\n"
    "       /RecipientPhone   (%s)\n"
    "       /RecipientFax     (%s)\n"
    "       /RecipientEmail   (%s)\n"
    "       /SenderName       (%s)\n"
    "       /SenderCompany    (%s)\n"
    "       /SenderPhone      (%s)\n"
    "       /SenderFax        (%s)\n"
    "       /SenderEmail      (%s)\n"
    "       /CoverNote        [%s]\n"
    "       /Year             %s\n"
    "       /Month            %s\n"
    "       /MonthDay         %s\n"
    "       /Hour             %s\n"
    "       /Minute           %s\n"
    "     >> def\n";
// clang-format on

// The head with its "%s" conversions replaced by values in order and "%%" by "%", built at any
// length. Missing values give empty texts.
inline std::string FormatCoverSheetHead(const char* format, const std::vector<std::string>& values)
{
    std::string result;
    std::size_t next = 0;
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            result += '%';
            ++p;
        } else if (p[0] == '%' && p[1] == 's') {
            if (next < values.size()) result += values[next];
            ++next;
            ++p;
        } else {
            result += *p;
        }
    }
    return result;
}

}  // namespace kest
