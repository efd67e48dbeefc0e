// The Opalis K6's device accounting through the real kestrun, the older host and libOpalisK6 on
// the staged sample queue "opalis6": the default codes in the printed job's PJL head, and the
// runs without a window that must not print.
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string Attr(const std::string& name, const std::string& value)
{
    return "@PJL SET JOBATTR=\"@" + name + "=" + value + "\"\n";
}

class OpalisK6Accounting : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        for (const char* staged : {"lib/libuikit.so", "plugins/older/libOpalisK6.so",
                                   "db/kestrun.db", "db/que.zdb", "testfiles/ProtoConfig.xml"}) {
            fs::remove(installation.root() / staged);
            ASSERT_TRUE(installation.linkFromStage(staged)) << staged;
        }
        environment = OlderPrinting(installation, "opalis6-kdw");
        environment["KEST_OlderPassCodeKey"] = "00000000";
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
    // Prints job.ps without a window; the job the spooler was given ("" when none).
    std::string print(const std::vector<std::string>& options)
    {
        std::vector<std::string> arguments = {"-dopalis6", "-oNoUi"};
        for (const std::string& option : options) arguments.push_back("-o" + option);
        arguments.push_back("job.ps");
        fs::remove(installation.root() / "spooler" / "job");
        last = installation.run(arguments, environment);
        return fs::exists(installation.root() / "spooler" / "job")
                   ? installation.readFile("spooler/job")
                   : "";
    }

    Installation installation;
    std::map<std::string, std::string> environment;
    RunResult last;
};

TEST_F(OpalisK6Accounting, DefaultCodesGoBetweenTheBannerAndTheLanguage)
{
    const std::string job = print({"JBAEnabled=SendUserAndAccount", "AcctPrompt=DefAcctCodes",
                                   "DefUserID=u1", "DefUserPasscode=1234", "DefAcctID=a9"});
    EXPECT_EQ(last.exitStatus, 0) << last.out << last.err;
    EXPECT_THAT(job, HasSubstr(Attr("BANR", "OFF") + Attr("JOAU", "u1") + Attr("JOEP", "MTIzNA==") +
                               Attr("DAID", "a9") + "@PJL ENTER LANGUAGE = POSTSCRIPT\n"));
    // The passcode never goes out in clear.
    EXPECT_THAT(job, ::testing::Not(HasSubstr("1234\"")));

    // Prompting has no prompt without a window: the job goes out without the lines.
    const std::string prompted =
        print({"JBAEnabled=SendAll", "AcctPrompt=PromptforEveryJob", "DefUserID=u1"});
    EXPECT_EQ(last.exitStatus, 0) << last.out << last.err;
    EXPECT_THAT(prompted, HasSubstr(Attr("BANR", "OFF") + "@PJL ENTER LANGUAGE = POSTSCRIPT\n"));
}

}  // namespace
}  // namespace kest::e2e
