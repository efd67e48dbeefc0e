// The Opalis K3's print road, finishing picture and special pages, as its profile makes the first
// line's code take them, over the Opalis Pro K2 documents: the ticket groups (saved job folder,
// blank separators and the model's colour order), the header's order with the accounting lines
// after the banner and no cover comments, the jobs refused or sent raw, and the seven-type special
// pages with covers in the ZOLT ticket (the finishing picture is tested over the model's own
// documents, OpalisK3Startup_test.cpp).
#include <olderplugin/FirstLine.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <olderplugin/Accounting.h>
#include <olderplugin/SpecialPages.h>
#include <olderplugin/TicketComments.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/MediaData.h>
#include <uikit/PostscriptPDLWriter.h>
#include "../OpalisK3/OpalisK3PrintRoad.h"
#include "OlderHostFixture.h"
#include "SpecialPagesTestSupport.h"
#include "ZoltTicketCapture.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

extern "C" {
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
}

namespace {

namespace fs = std::filesystem;
using kest::test::ScopedEnvironment;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr OlderModelProfile kK3 = [] {
    OlderModelProfile profile{.familyName = "Test"};
    older::models::UseOpalisK3PrintRoad(profile);
    return profile;
}();

const OlderSeparatorForm& K3Separators()
{
    return kK3.separatorForm;
}

TEST(K3TicketGroups, JobTypeLines)
{
    ScopedEnvironment key("KEST_OlderPassCodeKey", "00000000");
    older::JobTypeChoice saved;
    saved.jobType = 4;
    saved.saveFolder = "F";
    saved.saveName = "N";
    older::JobTypeChoice typed = saved;
    typed.saveFolder = "F\"\r\n\x01";
    typed.saveName = "\x7fN\"";
    older::JobTypeChoice none = saved;
    none.saveFolder = "\r\n";
    older::JobTypeChoice other;
    other.jobType = 6;
    const char* const savedLines =
        "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
        "%%OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;\n"
        "%%OID_ATT_SAVE_LOCATION \"F\"\n"
        "%%OID_ATT_SAVE_NAME \"N\"\n";
    const struct {
        older::JobTypeChoice choice;
        const char* expected;
    } cases[] = {
        {saved, savedLines},
        // What a user typed cannot leave its quotes.
        {typed, savedLines},
        // A folder of nothing quotable writes no line.
        {none,
         "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
         "%%OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;\n"
         "%%OID_ATT_SAVE_NAME \"N\"\n"},
        {other, "\n"},
    };
    for (const auto& c : cases) {
        std::string text;
        EXPECT_TRUE(older::JobTypeComments(c.choice, text)) << c.expected;
        EXPECT_EQ(text, c.expected);
    }
}

TEST(K3TicketGroups, SeparatorsInTheModelsForm)
{
    const struct {
        int type, color;
        const char* expected;
    } cases[] = {
        {1, 1,
         "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_BLANK;\n"
         "%%OID_ATT_INTERLEAVE_COLOR \"System-Default\";\n"},
        {0, 1, "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\n"},
        {0, 40, "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\n"},
        // "Other" before the custom colours.
        {1, 14,
         "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_BLANK;\n"
         "%%OID_ATT_INTERLEAVE_COLOR \"Other\";\n"},
        {1, 21,
         "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_BLANK;\n"
         "%%OID_ATT_INTERLEAVE_COLOR \"Custom7\";\n"},
        // Another type names the colour alone; a colour past the names names none.
        {2, 3, "%%OID_ATT_INTERLEAVE_COLOR \"Blue\";\n"},
        {1, 22,
         "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_BLANK;\n"
         "%%OID_ATT_INTERLEAVE_COLOR \"\";\n"},
    };
    for (const auto& c : cases) {
        std::string text;
        EXPECT_TRUE(older::SeparatorComments(c.type, c.color, text, K3Separators()))
            << c.type << "/" << c.color;
        EXPECT_EQ(text, c.expected);
    }
}

// A first-line host with the model's profile, a transmit queue whose stand-in kdw program takes
// the job it is given, and the accounting state the print road reads.
class K3PrintRoad : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        older::SetActiveProfile(&kK3);
        hostWriter_ = pDriverPDLWriter;
        pDriverPDLWriter = writer.get();
        pPDLWriter = writer.get();
        jobTypeFeature = &jobType;
        ASSERT_NO_FATAL_FAILURE(install(pMainGuiXMLData, pPrintDriverXMLData));
        info.setDriverMode(4);
        info.setCurrentUserName("alice");
        fs::create_directories(root / "spool" / "q-kdw");
        write("kdw", "#!/bin/sh\nmv \"$1\" \"$(dirname \"$0\")/printed\"\n");
        fs::permissions(root / "kdw", fs::perms::owner_all);
        write("job.ps", "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\nshowpage\n");
        info.setQueue("q", "q-kdw", "1");
        info.setQueueDestination("127.0.0.1");
        spool_ =
            std::make_unique<ScopedEnvironment>("KEST_SpoolDirectory", (root / "spool").string());
        accounting_ = "%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,u1\";\n";
        older::pAccountingText = &accounting_;
        older::bAccountingReady = false;
    }
    void TearDown() override
    {
        older::bAccountingReady = false;
        older::pAccountingText = nullptr;
        delete pSPObjList;
        pSPObjList = nullptr;
        closePopups();
        pDriverPDLWriter = hostWriter_;
        pPDLWriter = nullptr;
        jobTypeFeature = nullptr;
        older::SetActiveProfile(nullptr);
        OlderHostFixture::TearDown();
    }
    void write(const char* name, const std::string& text)
    {
        std::ofstream(root / name, std::ios::binary) << text;
    }
    void print(const char* name) { info.addTargetFile((root / name).string()); }
    // The job the transmit program was given, after its header; "" when nothing was printed.
    std::string printed() const
    {
        std::ifstream in(root / "printed", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string job = text.str();
        const std::size_t file = job.find(".file ");
        return file == std::string::npos ? job : job.substr(job.find('\n', file) + 1);
    }

    std::unique_ptr<PostscriptPDLWriter> writer = std::make_unique<PostscriptPDLWriter>();
    JobTypeFeature jobType;
    ScopedEnvironment subsystem_{"KEST_PrintingSubsystem", "V5"};

  private:
    PostscriptPDLWriter* hostWriter_ = nullptr;
    std::unique_ptr<ScopedEnvironment> spool_;
    std::string accounting_;
};

// The header's groups in order, the accounting lines after the banner line, a cover only in the
// special-page ticket, and the copies of 0 taken as 1.
TEST_F(K3PrintRoad, TheHeadersGroupsInTheModelsOrder)
{
    print("job.ps");
    ASSERT_TRUE(SetFeatureWithIndex("SeparatorType", 1, 1, 0));
    ASSERT_TRUE(SetFeatureWithIndex("SeparatorColor", 1, 1, 0));
    ASSERT_TRUE(SetFeatureWithIndex("BannerPage", 1, 1, 0));
    features.find("Copies")->number = 0.0f;
    features.find("Copies")->index = 0;
    older::bAccountingReady = true;
    pSPObjList = new SpecialPagesObjectList;
    auto* cover = new SpecialPagesObject;
    cover->setPageType(0);
    pSPObjList->addSpecialPage(cover);

    ASSERT_TRUE(older::RunPrintRoad(0));
    const std::string job = printed();
    EXPECT_THAT(job, HasSubstr("%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
                               "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_BLANK;\n"
                               "%%OID_ATT_INTERLEAVE_COLOR \"System-Default\";\n"
                               "%%OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_"));
    EXPECT_THAT(job, HasSubstr("%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"
                               "%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,u1\";\n"));
    EXPECT_THAT(job, HasSubstr("\t\t<cover-front syntax=\"collection\">\n"));
    EXPECT_THAT(job, Not(HasSubstr("%%OID_ATT_FIRST_PAGE")));
    EXPECT_THAT(job, HasSubstr("<< /NumCopies 1 >> setpagedevice"));
    EXPECT_THAT(job, EndsWith("showpage\n"));
}

// The text size is the widget's; without one the writer's attribute stays unset (no 10 points).
TEST_F(K3PrintRoad, TheTextSizeComesFromItsWidget)
{
    ASSERT_TRUE(SetWidgetPropertyByName("FontSize", "Value", nullptr, 0, 0, 12.5f));
    older::SetFontInformation(writer.get());
    float size = 0.0f;
    EXPECT_TRUE(writer->getPDLAttribute("FontSize", size));
    EXPECT_FLOAT_EQ(size, 12.5f);

    // No windows: no widget to read.
    PostscriptPDLWriter other;
    pDriverDirector = nullptr;
    older::SetFontInformation(&other);
    pDriverDirector = &director;
    size = -1.0f;
    EXPECT_FALSE(other.getPDLAttribute("FontSize", size));
}

TEST_F(K3PrintRoad, AnImageTheConverterFailsOnIsNotSent)
{
    // No bin/imgcv in the installation: the conversion fails, and the picture's bytes would print
    // as garbage.
    const std::string gif = std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 13);
    write("picture.gif", gif);
    print("picture.gif");
    EXPECT_FALSE(older::RunPrintRoad(0));
    EXPECT_FALSE(fs::exists(root / "printed"));
    // The job counter alone stays.
    for (const auto& entry : fs::directory_iterator(root / "spool" / "q-kdw"))
        EXPECT_EQ(entry.path().filename(), ".seq");
}

// The model's form does not change what the line refuses: a secure job's passcode of 3
// characters or fewer and a run without a print file write nothing.
TEST_F(K3PrintRoad, ShortPasscodesAndMissingFilesAreRefused)
{
    print("job.ps");
    jobType.setPassword("123");
    EXPECT_FALSE(older::RunPrintRoad(1));
    EXPECT_FALSE(fs::exists(root / "printed"));

    GlobalDriverInfo empty;
    empty.setQueue("q", "q-kdw", "1");
    pDriverGlobals = &empty;
    EXPECT_FALSE(older::RunPrintRoad(0));
    pDriverGlobals = &info;
    EXPECT_FALSE(fs::exists(root / "printed"));
}

// The seven page types: 0 front, 1 back, 2 and 3 both covers, 4 and 5 inserts, 6 exceptions.
class K3SpecialPages : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        older::SetActiveProfile(&kK3);
        ASSERT_NO_FATAL_FAILURE(install(pMainGuiXMLData, pPrintDriverXMLData));
        pSPObjList = new SpecialPagesObjectList;
    }
    void TearDown() override
    {
        delete pSPObjList;
        pSPObjList = nullptr;
        older::SetActiveProfile(nullptr);
        OlderHostFixture::TearDown();
    }
    void add(int type, int first, int last)
    {
        auto* entry = new SpecialPagesObject;
        entry->setPageType(type);
        entry->setPageRange(first, last);
        entry->setInsertQuantity(1);
        pSPObjList->addSpecialPage(entry);
    }
    std::string ticket() { return ZoltTicketCapture(root / "job.ps"); }
    static std::string Framing(char* text)
    {
        std::string framing = text;
        delete[] text;
        return framing;
    }
    static std::size_t Count(const std::string& text, const std::string& what)
    {
        std::size_t found = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1))
            ++found;
        return found;
    }
};

TEST_F(K3SpecialPages, ALoneFrontCoverGetsATicket)
{
    add(0, 0, 0);
    const std::string zolt = ticket();
    const std::string head = Framing(GetZOLTHeaderStr(6));
    const std::string end = Framing(GetZOLTEndStr());
    ASSERT_EQ(zolt.compare(0, head.size(), head), 0) << zolt;
    const std::string body = zolt.substr(head.size());
    // The cover's group start and end are empty: the collection stands between header and end.
    EXPECT_EQ(body.find("\t\t<cover-front syntax=\"collection\">\n"), 0u) << body;
    EXPECT_THAT(body, EndsWith("\t\t</cover-front>\n" + end));
    EXPECT_EQ(Count(body, "cover-back"), 0u);
}

TEST_F(K3SpecialPages, InsertsShareASetAndExceptionsFollowTheJobsSides)
{
    add(4, 0, 0);
    add(5, 5, 5);
    std::string zolt = ticket();
    EXPECT_EQ(Count(zolt, "<insert-sheet syntax=\"1setOf\">"), 1u) << zolt;
    EXPECT_EQ(Count(zolt, "</insert-sheet>"), 1u);
    EXPECT_EQ(Count(zolt, "<insert-after-page-number"), 2u);

    pSPObjList->ObjectListDeleteAll();
    add(6, 3, 4);
    zolt = ticket();
    EXPECT_EQ(Count(zolt, "<page-overrides syntax=\"1setOf\">"), 1u) << zolt;
    EXPECT_THAT(zolt, HasSubstr("<lower-bound syntax=\"integer\">3</lower-bound>\n"
                                "\t\t\t\t\t\t<upper-bound syntax=\"integer\">4</upper-bound>"));
    EXPECT_EQ(Count(zolt, "<sides"), 0u);
}

TEST_F(K3SpecialPages, SettingsKeepEachCoverWithoutAGroup)
{
    add(0, 0, 0);
    add(1, 0, 0);
    const std::string file = (root / "saved.settings").string();
    const std::string saved = SpecialPagesSavedSettings(file);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(Count(saved, "Kind=\"Cover\" Type=\"0\""), 1u) << saved;
    EXPECT_EQ(Count(saved, "Kind=\"Cover\" Type=\"1\""), 1u);
    EXPECT_EQ(Count(saved, "SpecialPageGroup"), 0u);
}

// The media record numbers its words from 0: type, colour, then an exception's tab count.
TEST_F(K3SpecialPages, TheMediaRecordOfAnException)
{
    auto* entry = new SpecialPagesObject;
    entry->setPageType(6);
    entry->setNumberInSequence(5);
    pSPObjList->addSpecialPage(entry);
    _MEDIADATA record;
    entry->convertSPMedia2MediaData(&record);
    const auto* words = reinterpret_cast<const std::int32_t*>(&record);
    EXPECT_EQ(words[2], 5);
}

// A back cover whose three menus stand at the job's settings is summed up by the front's size.
TEST_F(K3SpecialPages, TheBackCoverAtItsDefaultsShowsTheFrontsSize)
{
    SetFeatureWithIndex("CFSize_JobSize", 1, 4, 0);  // A4
    CBMediaSelectionCB();
    EXPECT_EQ(text("SPBackCover Summary"), "- A4");
}

}  // namespace
