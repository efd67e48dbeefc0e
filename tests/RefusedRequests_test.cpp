// What a user asks for and does not get is said in the log: an option value the model does not
// have, and a page layout the job cannot take. The job prints all the same, as it would have
// without the request.
#include <algorithm>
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

TEST_F(RefusedRequests, AnOptionValueTheFeatureLacksLeavesTheTicketAtItsDefault)
{
    const PrintResult standard = sample.print("plain.ps");
    ASSERT_EQ(standard.run.exitStatus, 0) << sample.installation().log();
    const PrintResult refused = sample.print("plain.ps", {"Duplex=1"});
    ASSERT_EQ(refused.run.exitStatus, 0) << sample.installation().log();

    EXPECT_THAT(refused.spooled,
                HasSubstr("@PJL VRMK <sides syntax=\"keyword\">one-sided</sides>\n"));
    EXPECT_EQ(TicketLines(refused.spooled), TicketLines(standard.spooled));
    EXPECT_EQ(refused.run.out, "");
    EXPECT_EQ(LinesWith(sample.installation().logLines(), "refused"),
              std::vector<std::string>{
                  "ERROR/Application:  ProcessCommandLineOptions() - Feature Duplex refused the "
                  "value 1 - it keeps its current setting"});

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

}  // namespace
}  // namespace kest::e2e
