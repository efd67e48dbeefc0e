// The Opalis K12 through the real kestrun, the older host and libOpalisK12 on the staged sample
// queue "opalis12" with the recording spooler: a text job laid out by a2ps with its PJL-comment
// ticket and no PJL end of job (golden, rendered by Ghostscript), the separator lines by paper
// type, and the runs that must not print.
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleInstallation.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kTicketEnd = "@PJL COMMENT CVQend\r\n@PJL ENTER LANGUAGE = POSTSCRIPT\r\n";
constexpr const char* kSheetNone = "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n";

// The sender as the machine names it: the login in the transmit header and the ticket's owner.
std::string Normalised(std::string job)
{
    job = WithHeaderUser(job, "alice");
    const std::string owner = "@PJL COMMENT OID_ATT_JOB_OWNER \"";
    const std::size_t at = job.find(owner);
    if (at != std::string::npos) {
        const std::size_t value = at + owner.size();
        job.replace(value, job.find('"', value) - value, "alice");
    }
    return job;
}

struct Model {
    const char* queue;
    const char* plugin;
    const char* folder;
};

// The row's name in the test's name.
void PrintTo(const Model& model, std::ostream* out)
{
    *out << model.folder;
}

class OpalisK12Printing : public ::testing::TestWithParam<Model> {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        const std::vector<std::string> staged = {
            "lib/libuikit.so",           GetParam().plugin, "db/kestrun.db",   "db/que.zdb",
            "testfiles/ProtoConfig.xml", "bin/bin/a2ps",    "bin/etc/a2ps.cfg"};
        std::string missing;
        ASSERT_TRUE(UseStaged(installation, staged, missing)) << missing;
        transmit = std::string(GetParam().queue) + "-kdw";
        fs::create_directories(installation.root() / "spool" / transmit);
        environment = OlderPrinting(installation, transmit);
        std::string text;
        for (int i = 1; i <= 70; ++i) text += "Line " + std::to_string(i) + " of the notes\n";
        installation.writeFile("notes.txt", text);
    }
    RunResult print(std::vector<std::string> options, const std::string& file = "notes.txt")
    {
        std::vector<std::string> arguments = {"-d" + std::string(GetParam().queue), "-oNoUi"};
        for (const std::string& option : options) arguments.push_back("-o" + option);
        if (!file.empty()) arguments.push_back(file);
        fs::remove(installation.root() / "spooler" / "args");
        fs::remove(installation.root() / "spooler" / "job");
        return installation.run(arguments, environment);
    }
    std::string job() const { return Normalised(installation.readFile("spooler/job")); }
    bool submitted() const { return fs::exists(installation.root() / "spooler" / "args"); }
    // Ghostscript renders the job file with its PJL lines left out.
    test::GhostscriptRun render(const std::string& jobFile) const
    {
        std::istringstream lines(jobFile.substr(jobFile.find("\n.file ") + 1));
        std::string line;
        std::getline(lines, line);
        std::string postscript;
        while (std::getline(lines, line, '\n')) {
            if (line.rfind("@PJL", 0) == 0 || line.rfind("\x1b%-12345X", 0) == 0) continue;
            postscript += line + "\n";
        }
        installation.writeFile("rendered.ps", postscript);
        return test::RenderWithGhostscript((installation.root() / "rendered.ps").string());
    }

    Installation installation;
    std::string transmit;
    std::map<std::string, std::string> environment;
};

// A text job of type 0 with the banner off: the job head, owner and name, the job type and the
// start sheet, the ticket's end, the header, the copies and features, the text a2ps laid out;
// no PJL end of job.
TEST_P(OpalisK12Printing, ATextJobWithTheTicketAndNoEndOfJob)
{
    ASSERT_EQ(print({"BannerPage=LPDBannerOff"}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden(GetParam().folder, "text.kdw", received));
    const std::size_t head = received.find("\x1b%-12345X@PJL JOB\r\n@PJL COMMENT CVQbegin\r\n");
    ASSERT_NE(head, std::string::npos) << received;
    EXPECT_THAT(received.substr(head),
                StartsWith("\x1b%-12345X@PJL JOB\r\n@PJL COMMENT CVQbegin\r\n"
                           "@PJL COMMENT OID_ATT_JOB_OWNER \"alice\";\r\n"
                           "@PJL COMMENT OID_ATT_JOB_NAME \""));
    EXPECT_THAT(received, HasSubstr("notes.txt\";\r\n"
                                    "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n" +
                                    std::string(kSheetNone) + kTicketEnd + "%!PS-Adobe-3.0\n"));
    EXPECT_THAT(received, HasSubstr("<< /NumCopies 1 >> setpagedevice\n"));
    EXPECT_THAT(received, HasSubstr("Line 70 of the notes"));
    EXPECT_THAT(received, Not(HasSubstr("EOJ")));
    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_GE(run.pages, 1);
    EXPECT_TRUE(LeftInSpool(installation, transmit).empty());
}

// The separator lines come with transparencies only, whatever the separators chosen.
TEST_P(OpalisK12Printing, SeparatorLinesOnTransparenciesOnly)
{
    const std::string interleave = "@PJL COMMENT OID_ATT_INTERLEAVE ";
    const struct {
        std::vector<std::string> options;
        std::string lines;
    } cases[] = {
        {{"QelPaperType=AdvTransparency", "SeparatorType=NoSeparators"},
         interleave + "OID_VAL_INTERLEAVE_NONE;\r\n"},
        {{"QelPaperType=AdvTransparency", "SeparatorType=PrintedSeparators",
          "SeparatorColor=MCBlue"},
         interleave + "OID_VAL_INTERLEAVE_IMAGED;\r\n" +
             "@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"Blue\";\r\n"},
        {{"QelPaperType=AdvTransparency", "SeparatorType=BlankSeparators",
          "SeparatorColor=MCAutoColor"},
         interleave + "OID_VAL_INTERLEAVE_BLANK;\r\n" +
             "@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"AutoColor\";\r\n"},
        {{"QelPaperType=AdvLabels", "SeparatorType=PrintedSeparators", "SeparatorColor=MCBlue"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.front() + " " + c.options[1]);
        std::vector<std::string> options = c.options;
        options.push_back("BannerPage=LPDBannerOff");
        ASSERT_EQ(print(options, "notes.txt").exitStatus, 0) << installation.log();
        EXPECT_THAT(job(), HasSubstr(kSheetNone + c.lines + kTicketEnd));
    }
}

// Runs that must not print: no file, a secure passcode of three digits, a fax job without
// recipients; status 1 and nothing submitted.
TEST_P(OpalisK12Printing, RefusedJobsEndWithStatusOne)
{
    const struct {
        const char* name;
        std::vector<std::string> options;
        const char* file;
    } cases[] = {
        {"no file", {}, ""},
        {"short passcode", {"JobType=Secure", "PassCode=123"}, "notes.txt"},
        {"fax without recipients", {"InstOptLanFax=LanFaxInstalled", "JobType=Fax"}, "notes.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(print(c.options, c.file).exitStatus, 1) << installation.log();
        EXPECT_FALSE(submitted());
        EXPECT_TRUE(LeftInSpool(installation, transmit).empty());
    }
    EXPECT_THAT(installation.log(), Not(HasSubstr("123")));
}

INSTANTIATE_TEST_SUITE_P(Models, OpalisK12Printing,
                         ::testing::Values(Model{"opalis12", "plugins/older/libOpalisK12.so",
                                                 "OpalisK12"}),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
}  // namespace kest::e2e
