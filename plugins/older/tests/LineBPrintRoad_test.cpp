// Line B's print road in the test host: the booklet object's settings from the layout features,
// the fit-to-size sheets by index, the job's name from the job type's dialog entries, the
// personal saved job's procedure. The road end to end: tests/LineBPrinting_test.cpp.
#include <gtest/gtest.h>

#include <olderplugin/Ravel7Line.h>
#include <olderplugin/SourceConversion.h>
#include <uikit/C3DPSBooklet.h>
#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include "LineHostFixture.h"
#include "OlderHostFixture.h"

#include <string>

extern "C" {
extern QelGtkObject* pQel;
extern char pJobNameArr[22];
extern char* pJobNameTmp;
}

namespace older::models {
extern const Ravel7LineProfile kRavelR7;
}  // namespace older::models

namespace {

class LineBPrintRoad : public LineHostFixture<older::ravel7line::ForgetLineState> {
  protected:
    void SetUp() override
    {
        installLineHost();
        info.setModelName("Corvane Ravel R7 Color Laser Printer");
        info.setCurrentUserName("alice");
        info.setDriverMode(1);
        ASSERT_TRUE(older::ravel7line::InitializeRavel7Line(&info, older::models::kRavelR7));
    }
    void choose(const char* feature, const char* option)
    {
        int index = 0;
        std::string name;
        while (GetOptionFromIndex(feature, index, name) && name != option) ++index;
        ASSERT_EQ(name, option) << feature;
        SetFeatureWithIndex(feature, index, 4, 0);
    }
};

// The booklet on the job's paper: outlines 6 without and 8 with page borders, the dialog's
// gutter and creep, the advanced paper's sheet with margins of 18; a spool file that cannot be
// imposed keeps its name.
TEST_F(LineBPrintRoad, TheBookletTakesTheLayoutAndThePaper)
{
    std::string spool = (root / "missing").string();
    EXPECT_FALSE(older::ravel7line::BookletManipulation(spool));
    EXPECT_EQ(spool, (root / "missing").string());
    ASSERT_NE(older::pBookletEngine, nullptr);
    EXPECT_EQ(older::pBookletEngine->outlineSetting(), 6);
    EXPECT_EQ(older::pBookletEngine->gutterSize(), 24);
    EXPECT_EQ(older::pBookletEngine->creepSize(), 0);
    int width = 0;
    int height = 0;
    int marginX = 0;
    int marginY = 0;
    ASSERT_TRUE(older::pBookletEngine->targetPaperSize(width, height, marginX, marginY));
    EXPECT_EQ(width, 612);
    EXPECT_EQ(height, 792);
    EXPECT_EQ(marginX, 18);
    EXPECT_EQ(marginY, 18);

    choose("N-UpOutlines", "Outlines");
    choose("AdvPaperSize", "AdvA4");
    older::ravel7line::BookletManipulation(spool);
    EXPECT_EQ(older::pBookletEngine->outlineSetting(), 8);
    ASSERT_TRUE(older::pBookletEngine->targetPaperSize(width, height, marginX, marginY));
    EXPECT_EQ(width, 595);
    EXPECT_EQ(height, 842);

    // The fit-to-size booklet without a sheet chosen keeps the sheet it had.
    older::ravel7line::M5BookletManipulation(spool);
    ASSERT_TRUE(older::pBookletEngine->targetPaperSize(width, height, marginX, marginY));
    EXPECT_EQ(width, 595);
    EXPECT_EQ(marginX, 18);
    choose("FitNewPaperSize", "FitNewPaperSizeMonarchEnv");
    older::ravel7line::M5BookletManipulation(spool);
    ASSERT_TRUE(older::pBookletEngine->targetPaperSize(width, height, marginX, marginY));
    EXPECT_EQ(width, 279);
    EXPECT_EQ(height, 540);
    EXPECT_EQ(marginX, 16);
}

// The fit-to-size sheets by FitNewPaperSize index; off, past the table and below it: Letter.
TEST_F(LineBPrintRoad, TheFitToSizeSheetsByIndex)
{
    const struct {
        int index;
        int width;
        int height;
    } cases[] = {{1, 612, 792},  {6, 612, 936}, {7, 595, 842}, {16, 279, 540},
                 {17, 612, 792}, {0, 612, 792}, {-1, 612, 792}};
    for (const auto& c : cases) {
        int width = 0;
        int height = 0;
        older::ravel7line::GetPaperSizeByPoints(c.index, width, height);
        EXPECT_EQ(width, c.width) << c.index;
        EXPECT_EQ(height, c.height) << c.index;
    }
}

// The job's name: the print file's without a dialog's, the proof's name for a proof (the part
// after its last "/"), the saved job's name for a saved job; the exported array holds what fits.
TEST_F(LineBPrintRoad, TheJobNameComesFromTheJobTypesDialog)
{
    info.addTargetFile("/tmp/reports/a-very-long-name-of-a-report.ps");
    EXPECT_EQ(older::ravel7line::FetchBasePrintFilename(), "a-very-long-name-of-a-report.ps");
    EXPECT_EQ(pJobNameTmp, pJobNameArr);
    EXPECT_EQ(std::string(pJobNameArr), "a-very-long-name-of-a");

    choose("JobType", "Proof");
    SetWidgetPropertyByName("ProofJobName", "Value", "dept/Week 12", 0, 0, 0.0f);
    EXPECT_EQ(older::ravel7line::FetchBasePrintFilename(), "Week 12");
    EXPECT_STREQ(pJobNameArr, "Week 12");

    choose("JobType", "Saved");
    SetWidgetPropertyByName("SavedFilename", "Value", "Q3-Forecast", 0, 0, 0.0f);
    EXPECT_EQ(older::ravel7line::FetchBasePrintFilename(), "Q3-Forecast");
    choose("JobType", "Personal");
    EXPECT_EQ(older::ravel7line::FetchBasePrintFilename(), "a-very-long-name-of-a-report.ps");
}

// The personal saved job's procedure with the passcode and the name as PostScript strings.
TEST_F(LineBPrintRoad, ThePersonalSavedProcedure)
{
    const std::string code = older::ravel7line::PersonalSavedCode("4711", "Q3 (draft)");
    EXPECT_EQ(code.rfind("\n\t<< /DeferredMediaSelection true >> setpagedevice\n\tuserdict "
                         "/corvane$jobpassword (4711) put\n\t{\n\t\tuserdict /corvane$jobname "
                         "(Q3 \\(draft\\)) put\n",
                         0),
              0u)
        << code;
    EXPECT_NE(code.find("\t\t11 /RRCustomProcs /ProcSet findresource /setjobtype get exec\n"),
              std::string::npos);
    EXPECT_EQ(code.substr(code.size() - 6), "} if\n\t");
}

}  // namespace
