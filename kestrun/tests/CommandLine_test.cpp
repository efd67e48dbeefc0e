/*
 * Checks how command line words turn into driver attributes, an option list, environment variables
 * and log lines. A table of cases drives ParseTest, which runs ParseCommandLineOptions on a fresh
 * map and list and compares both as a whole, so an unexpected extra entry fails as well as a
 * missing one. The separate tests below it cover missing arguments, the reserved option names and
 * a null feature list. An InProcessLog is created before the calls whose messages a test checks.
 */
#include <kestrun/CommandLine.h>

#include <cstdlib>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>

#include "InProcessLog.h"

namespace {

using ::testing::ElementsAreArray;

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores. Rows that expect no warning leave the last field out.
struct ParseCase {
    const char* name;
    std::vector<std::string> arguments;             // after the program name
    std::map<std::string, std::string> attributes;  // the whole driver attribute map afterwards
    std::vector<std::string> options;               // the -o option list afterwards
    std::vector<std::string> warnings = {};         // logged while parsing, in order
};

// Several rows pin down which word belongs to which option. "-c" takes a digit joined to it, so in
// "-c 3" the 3 is a print file. "-u -t -d" gives the user name "-t", because "-u" takes the next
// word whatever it looks like, and "-d" is then left without a value and ignored. "-G ModelX"
// lacks the S, so ModelX is a print file too. A lone "-" is neither a file nor a warning, while an
// empty word counts as a print file.
std::vector<ParseCase> ParseCases()
{
    // Order matters for the mode: "-oNoUi -dlp1" ends as GUIPrint because "-d" sets the mode
    // again, and the reverse order ends as NoUIPrint. A later mode option replaces the mode but
    // keeps what earlier ones stored, so "-GS M -MS q -DL" keeps both model and queue. Feature
    // options stay in the order given, repeats included, and are not split at "=".
    return {
        {"QueueJoined",
         {"-dlp1", "/tmp/a.ps"},
         {{"TargetQueue", "lp1"}, {"DriverMode", "GUIPrint"}, {"TargetPrintFile", "/tmp/a.ps"}},
         {}},
        {"QueueSeparate",
         {"-d", "lp1", "/tmp/a.ps"},
         {{"TargetQueue", "lp1"}, {"DriverMode", "GUIPrint"}, {"TargetPrintFile", "/tmp/a.ps"}},
         {}},
        {"QueueByP", {"-Plp2"}, {{"TargetQueue", "lp2"}, {"DriverMode", "GUIPrint"}}, {}},
        {"OptionsDoNotCombine", {"-dq"}, {{"TargetQueue", "q"}, {"DriverMode", "GUIPrint"}}, {}},
        {"GenerateSettings",
         {"-GS", "ModelX"},
         {{"DriverMode", "GenerateSettings"}, {"TargetModel", "ModelX"}},
         {}},
        {"GenerateSettingsTailIgnored",
         {"-GSx", "ModelX"},
         {{"DriverMode", "GenerateSettings"}, {"TargetModel", "ModelX"}},
         {}},
        {"GWithoutS", {"-G", "ModelX"}, {{"TargetPrintFile", "ModelX"}}, {}},
        {"ModifySettings",
         {"-MS", "lp1"},
         {{"DriverMode", "ModifySettings"}, {"TargetQueue", "lp1"}},
         {}},
        {"CopiesWithDigit", {"-c2", "-F12"}, {}, {"Copies=2", "FontSize=12"}},
        {"CopiesWithoutDigit", {"-c", "-cx", "-Fx"}, {}, {}},
        {"CopiesSeparateIsThePrintFile", {"-c", "3"}, {{"TargetPrintFile", "3"}}, {}},
        {"OwnerTitleAndS",
         {"-ualice", "-t", "Report", "-s", "x"},
         {{"UserName", "alice"}, {"JobTitle", "Report"}},
         {"s=x"}},
        {"FilterMode",
         {"-f", "opts"},
         {{"FilterModeOptions", "opts"}, {"DriverMode", "DriverMode_PrintMode"}},
         {}},
        {"RelayMode", {"-DL"}, {{"DriverMode", "DriverMode_RelayMode"}}, {}},
        {"DWithoutL", {"-Dx"}, {}, {}},
        {"NoUiThenQueue",
         {"-oNoUi", "-dlp1"},
         {{"DriverMode", "GUIPrint"}, {"TargetQueue", "lp1"}},
         {}},
        {"QueueThenNoUi",
         {"-dlp1", "-o", "NoUi=anything"},
         {{"DriverMode", "NoUIPrint"}, {"TargetQueue", "lp1"}},
         {}},
        {"LastModeWins",
         {"-GS", "M", "-MS", "q", "-DL"},
         {{"DriverMode", "DriverMode_RelayMode"}, {"TargetModel", "M"}, {"TargetQueue", "q"}},
         {}},
        {"JobTicket", {"-oJT=/tmp/t.xml"}, {{"JobTicket", "/tmp/t.xml"}}, {}},
        {"ReservedWithoutValueStaysAnOption",
         {"-oJT", "-oDisplay", "-oLang"},
         {},
         {"JT", "Display", "Lang"}},
        {"OptionsAndRelayStayOptions", {"-oOptions=x", "-oRelay=y"}, {}, {"Options=x", "Relay=y"}},
        {"FeatureOptionsInOrder",
         {"-o", "Duplex=On", "-oDuplex=Off", "-oName=a=b"},
         {},
         {"Duplex=On", "Duplex=Off", "Name=a=b"}},
        {"LastFileWinsAndEmptyCounts",
         {"a.ps", "-", "b.ps", ""},
         {{"TargetPrintFile", ""}},
         {},
         {"Print file a.ps is not printed: only the last one named on the command line, b.ps, "
          "prints",
          "Print file b.ps is not printed: only the last one named on the command line, , prints"}},
        // Each print file named before the last is logged as not printed; "-c 3" names the
        // file "3".
        {"TwoPrintFilesTheLastPrintsTheOtherIsLogged",
         {"-dopalis7", "-oNoUi", "job.ps", "b.txt"},
         {{"TargetQueue", "opalis7"}, {"DriverMode", "NoUIPrint"}, {"TargetPrintFile", "b.txt"}},
         {},
         {"Print file job.ps is not printed: only the last one named on the command line, b.txt, "
          "prints"}},
        {"CopiesSeparateThenTheFile",
         {"-c", "3", "job.ps"},
         {{"TargetPrintFile", "job.ps"}},
         {},
         {"Print file 3 is not printed: only the last one named on the command line, job.ps, "
          "prints"}},
        {"UnknownLettersIgnored", {"-x", "-zzz", "c.ps"}, {{"TargetPrintFile", "c.ps"}}, {}},
        {"MissingTrailingValuesIgnored", {"-u", "-t", "-d"}, {{"UserName", "-t"}}, {}},
        {"MissingModelIgnored", {"-GS"}, {}, {}},
    };
}

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, FillsTheMapAndTheOptionList)
{
    const ParseCase& c = GetParam();
    std::vector<std::string> words = c.arguments;
    // The parser expects argv[0] to be the program name. It is inserted before the pointers below
    // are taken, since an insert can move the strings.
    words.insert(words.begin(), "kestrun");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // The closing null mirrors the argv of main; argc comes from words and does not count it.
    argv.push_back(nullptr);

    AttributeMap map;
    std::vector<std::string> options;
    InProcessLog log;
    ASSERT_TRUE(ParseCommandLineOptions(map, options, static_cast<int>(words.size()), argv.data()));
    const std::string logged = log.text();
    // Counting the warnings catches one too many; the loop after it checks the texts. Each text is
    // searched for by itself, so their order is not compared.
    std::size_t count = 0;
    for (std::size_t at = logged.find("WARNING/"); at != std::string::npos;
         at = logged.find("WARNING/", at + 1))
        ++count;
    EXPECT_EQ(count, c.warnings.size()) << logged;
    for (const std::string& warning : c.warnings)
        EXPECT_TRUE(log.contains("WARNING/Application:  " + warning + "\n")) << logged;

    std::map<std::string, std::string> actual;
    // Copied into a plain map so that the whole content can be compared, and printed on failure,
    // in one step.
    for (const auto& [key, value] : map) actual[key] = value.c_str();
    EXPECT_EQ(actual, c.attributes);
    EXPECT_THAT(options, ElementsAreArray(c.options));
}

INSTANTIATE_TEST_SUITE_P(CommandLine, ParseTest, ::testing::ValuesIn(ParseCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// With argc 1 there is just the program name, and with argc 0 not even that; both are refused and
// leave the map empty. Unknown letters and missing values, by contrast, still return true in the
// table above.
TEST(CommandLine, NoArgumentIsTheOnlyFailure)
{
    AttributeMap map;
    std::vector<std::string> options;
    // An array rather than a literal, because argv holds pointers to writable characters.
    char name[] = "kestrun";
    char* argv[] = {name, nullptr};
    EXPECT_FALSE(ParseCommandLineOptions(map, options, 1, argv));
    EXPECT_FALSE(ParseCommandLineOptions(map, options, 0, argv));
    EXPECT_TRUE(map.empty());
}

// Display and Lang go to the environment and not into the map, which therefore stays empty to the
// end. DISPLAY is cleared first, so a value inherited from the shell cannot satisfy the check. A
// reserved name without a value returns false and logs what is missing; the table above shows that
// such a word then stays in the option list.
TEST(CommandLine, ReservedNamesSetTheEnvironmentOrLogWhyNot)
{
    InProcessLog log;
    AttributeMap map;
    ::unsetenv("DISPLAY");
    EXPECT_TRUE(ParseReservedCmdLineOption(map, "Display=host:0.0"));
    EXPECT_STREQ(std::getenv("DISPLAY"), "host:0.0");
    EXPECT_TRUE(ParseReservedCmdLineOption(map, "Lang=de_CH"));
    EXPECT_STREQ(std::getenv("LANG"), "de_CH");

    EXPECT_FALSE(ParseReservedCmdLineOption(map, "Display"));
    EXPECT_FALSE(ParseReservedCmdLineOption(map, "JT"));
    EXPECT_FALSE(ParseReservedCmdLineOption(map, "Lang"));
    EXPECT_FALSE(ParseReservedCmdLineOption(map, "display=x"));  // names are case-sensitive
    EXPECT_TRUE(log.contains("ERROR/Application:  No display address specified\n"));
    EXPECT_TRUE(log.contains("ERROR/Application:  No job ticket file name specified\n"));
    EXPECT_TRUE(log.contains("ERROR/Application:  No language value specified\n"));
    EXPECT_TRUE(map.empty());
}

// The option is well formed, so the null list alone accounts for the logged error. The call has to
// return normally for the check to be reached.
TEST(CommandLine, ProcessingWithoutAListOrOptionsOnlyLogs)
{
    InProcessLog log;
    ProcessCommandLineOptions(nullptr, {"Copies=2"});
    EXPECT_TRUE(log.contains(
        "ERROR/Application:  ProcessCommandLineOptions() - NULL Master Feature List\n"));
}

}  // namespace
