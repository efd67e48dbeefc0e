// Queue settings and job ticket files: writing them safely, refusing a ticket that cannot be
// loaded, and the paper-size features of a media name. Loading a ticket over the defaults and the
// reset to the defaults need the main program's reset: the staged dialog's tests drive them
// (tests/JobTickets_test.cpp).
#include <productplugin/QueueSettings.h>

#include <productplugin/MediaValues.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <xmlkit/ComponentDirector.h>

#include "TicketTestSupport.h"

namespace {

using kest::test::Set;

std::string Value(const std::string& feature)
{
    std::string value;
    EXPECT_TRUE(GetFeatureTextValue(feature, "ValueString", value)) << feature;
    return value;
}

mode_t Mode(const std::filesystem::path& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
}

class QueueSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(kest::test::LoadTintaraModel());
        pMediaLookup = &lookup;
        log.take();
    }
    void TearDown() override { pMediaLookup = nullptr; }

    void chooseFile(const char* dialog, const std::filesystem::path& path)
    {
        ASSERT_TRUE(SetFeatureTextValue(dialog, "CurrentTextValue", path.string()));
    }

    kest::test::TestMediaLookup lookup;
    kest::test::TempFolder folder;
    kest::test::LogCapture log;
};

TEST_F(QueueSettingsTest, MediaValuesFromTheTableOrTheCustomSize)
{
    const auto dimensions = [] {
        float inches[2] = {};
        float mm[2] = {};
        int hundredths[2] = {};
        GetFeatureFloatValue("PaperWidthInches", "CurrentFloatValue", inches[0]);
        GetFeatureFloatValue("PaperHeightInches", "CurrentFloatValue", inches[1]);
        GetFeatureFloatValue("PaperWidthMM", "CurrentFloatValue", mm[0]);
        GetFeatureFloatValue("PaperHeightMM", "CurrentFloatValue", mm[1]);
        GetFeatureIntValue("MediaSizeXDim", "CurrentIntValue", hundredths[0]);
        GetFeatureIntValue("MediaSizeYDim", "CurrentIntValue", hundredths[1]);
        return std::vector<float>{inches[0],
                                  inches[1],
                                  mm[0],
                                  mm[1],
                                  static_cast<float>(hundredths[0]),
                                  static_cast<float>(hundredths[1])};
    };
    std::string name = "custom";
    updateMediaValues(name, 21590, 27940);
    EXPECT_EQ(dimensions(), (std::vector<float>{8.5f, 11.0f, 215.9f, 279.4f, 21590, 27940}));
    // A known name: the table's dimensions win over the given ones.
    name = "iso_a4_210x297mm";
    updateMediaValues(name, 1, 2);
    EXPECT_EQ(dimensions(), (std::vector<float>{8.27f, 11.69f, 210.0f, 297.0f, 21000, 29700}));
    name = "oversize";
    updateMediaValues(name, 30000, 40000);
    EXPECT_EQ(dimensions(), (std::vector<float>{8.27f, 11.69f, 210.0f, 297.0f, 21000, 29700}));
    EXPECT_EQ(name, "oversize");
}

TEST_F(QueueSettingsTest, QueueSettingsAreWrittenInAChildThatEndsWithStatusZero)
{
    Set("InstOptFinisher", "FinisherProfessional");
    Set("Copies", "4");
    Set("JobType", "JobTypeSecure");
    Set("PassCode", "2468");
    // A link where the file goes is replaced, not followed.
    const auto victim = folder.path() / "victim";
    folder.write("victim", "keep");
    std::filesystem::create_symlink(victim, folder.path() / kest::kQueueSettingsFile);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::chdir(folder.path().c_str()) != 0) std::_Exit(3);
        // The exit status, without the parent's exit handlers (which remove the shared test log).
        ::on_exit([](int exitStatus, void*) { std::_Exit(exitStatus); }, nullptr);
        WriteQueueSettings();
        std::_Exit(4);  // not reached: it ends the process
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const auto settings = folder.path() / kest::kQueueSettingsFile;
    EXPECT_TRUE(S_ISREG(Mode(settings)));
    EXPECT_EQ(Mode(settings) & 0777, 0600u);
    EXPECT_EQ(folder.read("victim"), "keep");
    const std::string text = folder.read(kest::kQueueSettingsFile);
    EXPECT_NE(
        text.find(
            "<installed-finisher syntax=\"keyword\">professional-finisher</installed-finisher>"),
        std::string::npos);
    // The passcode is there, but empty.
    EXPECT_NE(text.find("<job-password syntax=\"octetString\"/>"), std::string::npos) << text;

    // The file loads back as a queue's default ticket.
    ASSERT_TRUE(kest::test::LoadTintaraModel());
    ASSERT_TRUE(FetchComponentDirector()->processXMLText(text, InstOptVRMKTagHandler));
    EXPECT_EQ(Value("InstOptFinisher"), "FinisherProfessional");
    EXPECT_EQ(Value("Copies"), "4");
    EXPECT_EQ(Value("JobType"), "JobTypeSecure");
}

TEST_F(QueueSettingsTest, SavedTicketReplacesTheFileWhole)
{
    const auto path = folder.path() / "job.ticket";
    folder.write("job.ticket", std::string(100000, 'x'));
    Set("Copies", "7");
    Set("InstOptFinisher", "FinisherProfessional");
    chooseFile("SaveJobTicket", path);
    InvokeSaveJobTicketDialog();
    SaveJobTicketOKCB();

    bool visible = true;
    ASSERT_TRUE(GetFeatureBoolValue("SaveJobTicket", "Visibility", visible));
    EXPECT_FALSE(visible);
    const std::string text = folder.read("job.ticket");
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_EQ(text.find('x' + std::string(10, 'x')), std::string::npos);
    EXPECT_NE(text.find("<copies syntax=\"integer\">7</copies>"), std::string::npos);
    // A job ticket carries no installable options.
    EXPECT_EQ(text.find("installed-finisher"), std::string::npos);
    EXPECT_EQ(Mode(path) & 0777, 0600u);
    // Nothing but the ticket is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    // A folder that does not exist: nothing written, a log line.
    chooseFile("SaveJobTicket", folder.path() / "missing" / "job.ticket");
    SaveJobTicketOKCB();
    EXPECT_TRUE(log.contains("SaveJobTicketOKCB() - TintaraT1 - Cannot write job ticket file:  "));
}

TEST_F(QueueSettingsTest, ATicketThatCannotBeLoadedLeavesTheSettings)
{
    Set("Copies", "9");
    folder.write("broken.ticket",
                 "<vrmk-job-ticket><job-template-attributes><copies>2</copies></vrmk-job-ticket>");
    for (const char* file : {"broken.ticket", "missing.ticket", "."}) {
        SCOPED_TRACE(file);
        chooseFile("LoadJobTicket", folder.path() / file);
        LoadJobTicketOKCB();
        EXPECT_EQ(Value("Copies"), "9");
        EXPECT_TRUE(log.contains("ERROR/ProductPlugin:  LoadJobTicketOKCB() - TintaraT1 - "));
    }
}

}  // namespace
