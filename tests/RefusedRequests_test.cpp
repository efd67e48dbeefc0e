// What a user asks for and does not get is said in the log: an option value the model does not
// have, and a page layout the job cannot take. The job prints all the same, as it would have
// without the request.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;

// The "@PJL VRMK " lines of a print stream.
std::string TicketLines(const std::string& stream)
{
    std::string ticket;
    for (std::size_t at = stream.find("\n@PJL VRMK "); at != std::string::npos;
         at = stream.find("\n@PJL VRMK ", at + 1)) {
        ticket += stream.substr(at + 1, stream.find('\n', at + 1) - at);
    }
    return ticket;
}

std::vector<std::string> LinesWith(const std::vector<std::string>& lines, const std::string& text)
{
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.find(text) != std::string::npos; });
    return found;
}

class RefusedRequests : public ::testing::Test {
  protected:
    void SetUp() override
    {
        sample.installation().writeFile("plain.ps", kTwoPagePostScript);
        sample.installation().writeFile("unstructured.ps", kUnstructuredPostScript);
        sample.installation().writeFile("pageless.ps",
                                        "%!PS-Adobe-3.0\n%%BeginProlog\n%%EndProlog\nshowpage\n");
    }

    SampleInstallation sample;
};

TEST_F(RefusedRequests, AnOptionValueTheFeatureLacksRefusesTheJob)
{
    // Printed with the feature's default, the job would not be the one asked for.
    const PrintResult refused = sample.print("plain.ps", {"Duplex=1"});
    EXPECT_EQ(refused.run.exitStatus, 1) << sample.installation().log();
    EXPECT_EQ(refused.spooled, "");
    EXPECT_EQ(refused.run.out, "");
    EXPECT_EQ(LinesWith(sample.installation().logLines(), "Duplex=1"),
              std::vector<std::string>{"FATAL/Application:  ProcessCommandLineOptions() - "
                                       "Duplex=1 (the feature has no option of that name) - "
                                       "nothing printed"});

    // A value the feature has is taken without a word.
    const PrintResult taken = sample.print("plain.ps", {"Duplex=DuplexLongEdge"});
    ASSERT_EQ(taken.run.exitStatus, 0);
    EXPECT_THAT(taken.spooled,
                HasSubstr("@PJL VRMK <sides syntax=\"keyword\">two-sided-long-edge</sides>\n"));
    EXPECT_TRUE(LinesWith(sample.installation().logLines(), "refused").empty());
}

TEST_F(RefusedRequests, ALayoutTheJobCannotTakeIsLoggedWithItsReason)
{
    struct Case {
        const char* file;
        const char* option;
        const char* reason;
    };
    const Case cases[] = {
        {"unstructured.ps", "PageLayout=BookletLayout",
         "ERROR/PDL:  Booklet layout not applied: the job is other PostScript, not DSC-conforming "
         "PostScript"},
        {"pageless.ps", "PageLayout=BookletLayout",
         "ERROR/PDL:  Booklet layout not applied: the job has no pages marked by %%Page: comments "
         "after its prolog"},
        {"plain.ps", "NUpSetting=NUp2",
         "ERROR/PDL:  N-up layout not applied: the job is DSC-conforming PostScript; only plain "
         "text is laid out "
         "N-up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(" ") + c.option);
        const PrintResult result = sample.print(c.file, {c.option});
        // The job prints as it is.
        EXPECT_EQ(result.run.exitStatus, 0) << sample.installation().log();
        EXPECT_FALSE(result.spooled.empty());
        EXPECT_EQ(result.spooled.find("C3DBMi"), std::string::npos);
        EXPECT_EQ(LinesWith(sample.installation().logLines(), "layout not applied"),
                  std::vector<std::string>{c.reason});
    }
    // A job that takes the layout logs nothing of the kind.
    EXPECT_EQ(sample.print("plain.ps", {"PageLayout=BookletLayout"}).run.exitStatus, 0);
    EXPECT_TRUE(LinesWith(sample.installation().logLines(), "layout not applied").empty());
}

// A copy count is a whole number in the model's range, or nothing prints: the wrong number of
// copies is not the job asked for. A non-digit right after -c is no count at all.
TEST_F(RefusedRequests, ACopyCountThatIsNoWholeNumberInRangePrintsNothing)
{
    Installation& installation = sample.installation();
    const auto run = [&](const std::vector<std::string>& arguments) {
        std::filesystem::remove(installation.root() / "lp" / "spooled");
        std::vector<std::string> line = {"-dtintara", "-oNoUi"};
        line.insert(line.end(), arguments.begin(), arguments.end());
        line.push_back("plain.ps");
        return installation.run(line, sample.environment());
    };
    const struct {
        std::vector<std::string> arguments;
        const char* logged;
    } refused[] = {
        {{"-c2x"}, "Copies=2x is not a whole number from 1 to 9999 - nothing printed"},
        {{"-c0"}, "Copies=0 is not a whole number from 1 to 9999 - nothing printed"},
        {{"-c10000"}, "Copies=10000 is not a whole number from 1 to 9999 - nothing printed"},
        {{"-oCopies=2.5"}, "Copies=2.5 is not a whole number from 1 to 9999 - nothing printed"},
        {{"-oCopies=-5"}, "Copies=-5 is not a whole number from 1 to 9999 - nothing printed"},
        {{"-oCopies=99999"}, "Copies=99999 is not a whole number from 1 to 9999 - nothing printed"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.arguments.front());
        EXPECT_EQ(run(c.arguments).exitStatus, 1);
        EXPECT_TRUE(installation.logContains(c.logged)) << installation.log();
        EXPECT_FALSE(std::filesystem::exists(installation.root() / "lp" / "spooled"));
    }
    for (const char* none : {"-cabc", "-c-1"}) {
        SCOPED_TRACE(none);
        EXPECT_EQ(run({none}).exitStatus, 0) << installation.log();
        EXPECT_THAT(installation.readFile("lp/spooled"),
                    HasSubstr("@PJL VRMK <copies syntax=\"integer\">1</copies>\n"));
    }
    EXPECT_EQ(run({"-c3"}).exitStatus, 0) << installation.log();
    EXPECT_THAT(installation.readFile("lp/spooled"),
                HasSubstr("@PJL VRMK <copies syntax=\"integer\">3</copies>\n"));
}

}  // namespace
}  // namespace kest::e2e
