/*
 * Checks how FormatCommandTemplate puts one typed argument into a printf-style template and
 * reports the outcome as a status. Two tables drive the first tests, one with accepted templates
 * and one with refused ones, and the last test covers the length limit.
 */
#include "CommandTemplate.h"

#include <gtest/gtest.h>

using kest::FormatCommandTemplate;
using kest::TemplateArgument;
using kest::TemplateStatus;

namespace {

struct Case {
    const char* commandTemplate;
    TemplateArgument argument;
    TemplateStatus status;
    // Compared for Ok rows; the refusal test checks for an empty result itself.
    const char* expected;
};

}  // namespace

TEST(CommandTemplate, FormatsTheOneConversionLikePrintf)
{
    // The halfway value -0.125 rounds to the even digit, giving -0.12. "%+.3d" pads 7 to three
    // digits, and "%8.3s" first cuts "abcdef" to "abc", then pads it to eight columns. Without a
    // conversion the argument is ignored.
    const Case cases[] = {
        {"@PJL SET COPIES=%d\n", TemplateArgument::integer(3), TemplateStatus::Ok,
         "@PJL SET COPIES=3\n"},
        {"<< /PageSize %s >> setpagedevice", TemplateArgument::text("[595 842]"),
         TemplateStatus::Ok, "<< /PageSize [595 842] >> setpagedevice"},
        {"%f", TemplateArgument::real(2.5), TemplateStatus::Ok, "2.500000"},
        {"%.2f%%", TemplateArgument::real(-0.125), TemplateStatus::Ok, "-0.12%"},
        {"%e", TemplateArgument::real(1234.5), TemplateStatus::Ok, "1.234500e+03"},
        {"[% d]", TemplateArgument::integer(42), TemplateStatus::Ok, "[ 42]"},
        {"[%5i]", TemplateArgument::integer(42), TemplateStatus::Ok, "[   42]"},
        {"[%05d]", TemplateArgument::integer(-42), TemplateStatus::Ok, "[-0042]"},
        {"[%-5d]", TemplateArgument::integer(42), TemplateStatus::Ok, "[42   ]"},
        {"[%+.3d]", TemplateArgument::integer(7), TemplateStatus::Ok, "[+007]"},
        {"[%ld]", TemplateArgument::integer(-2147483648LL), TemplateStatus::Ok, "[-2147483648]"},
        {"[%8.3s]", TemplateArgument::text("abcdef"), TemplateStatus::Ok, "[     abc]"},
        {"[%08.2f]", TemplateArgument::real(3.14159), TemplateStatus::Ok, "[00003.14]"},
        {"no conversion", TemplateArgument::text("ignored"), TemplateStatus::Ok, "no conversion"},
        {"100%%", TemplateArgument::integer(1), TemplateStatus::Ok, "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandTemplate);
        // Leftover text would show if a call returned Ok without replacing the output.
        std::string out = "stale";
        EXPECT_EQ(FormatCommandTemplate(c.commandTemplate, c.argument, out), c.status);
        if (c.status == TemplateStatus::Ok) {
            EXPECT_EQ(out, c.expected);
        }
    }
    // %g keeps fixed notation down to an exponent of -4, so 0.0001 stays as it is while 1e-10
    // takes the exponent form.
    std::string out;
    EXPECT_EQ(FormatCommandTemplate("%g", TemplateArgument::real(0.0001), out), TemplateStatus::Ok);
    EXPECT_EQ(out, "0.0001");
    EXPECT_EQ(FormatCommandTemplate("%G", TemplateArgument::real(1e-10), out), TemplateStatus::Ok);
    EXPECT_EQ(out, "1E-10");
}

TEST(CommandTemplate, RefusesWhatPrintfWouldMisread)
{
    // Widths and precisions are bounded: 99999 and 200 are refused here, while the next test
    // accepts a width of 4095 and a precision of 100.
    const Case cases[] = {
        {"%s %s", TemplateArgument::text("a"), TemplateStatus::TooManyConversions, ""},
        {"%d", TemplateArgument::text("a"), TemplateStatus::WrongArgument, ""},
        {"%s", TemplateArgument::integer(1), TemplateStatus::WrongArgument, ""},
        {"%f", TemplateArgument::integer(1), TemplateStatus::WrongArgument, ""},
        {"%n", TemplateArgument::integer(1), TemplateStatus::Malformed, ""},
        {"%*d", TemplateArgument::integer(1), TemplateStatus::Malformed, ""},
        {"%x", TemplateArgument::integer(1), TemplateStatus::Malformed, ""},
        {"%ls", TemplateArgument::text("a"), TemplateStatus::Malformed, ""},
        {"%#x", TemplateArgument::integer(1), TemplateStatus::Malformed, ""},
        {"%99999d", TemplateArgument::integer(1), TemplateStatus::Malformed, ""},
        {"%.200f", TemplateArgument::real(1), TemplateStatus::Malformed, ""},
        {"trailing %", TemplateArgument::integer(1), TemplateStatus::Malformed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandTemplate);
        std::string out = "stale";
        EXPECT_EQ(FormatCommandTemplate(c.commandTemplate, c.argument, out), c.status);
        // A refusal clears the string, so a caller who ignores the status does not send the
        // previous command again.
        EXPECT_EQ(out, "");
    }
}

TEST(CommandTemplate, ResultIsCutTo4095Characters)
{
    std::string out;
    const std::string longText(5000, 'x');
    // With its parentheses the full text has 5002 characters. The front part is kept and the cut
    // is reported as Truncated, not as a refusal.
    EXPECT_EQ(FormatCommandTemplate("(%s)", TemplateArgument::text(longText), out),
              TemplateStatus::Truncated);
    EXPECT_EQ(out.size(), 4095u);
    EXPECT_EQ(out.front(), '(');
    // Exactly 4095 characters still fit, so the status is Ok.
    EXPECT_EQ(FormatCommandTemplate("%4095d", TemplateArgument::integer(1), out),
              TemplateStatus::Ok);
    EXPECT_EQ(out.size(), 4095u);
    EXPECT_EQ(FormatCommandTemplate("%.100f", TemplateArgument::real(1e308), out),
              TemplateStatus::Ok);
    // 1e308 has 309 integral digits, then come the point and 100 decimals: 410 characters.
    EXPECT_EQ(out.size(), 309u + 1 + 100);
}
