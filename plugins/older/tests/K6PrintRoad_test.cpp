// The second line's print road against the host's objects with the Opalis K6's documents: the
// pieces of the job in their order, the jobs that are refused before anything is written, the
// Print button's folder check and the booklet's reading order and sheets.
#include <olderplugin/SecondLine.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <olderplugin/PrintHelpers.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SourceConversion.h>
#include <testsupport/ScopedEnvironment.h>
#include <testsupport/TextPieces.h>
#include <uikit/C3DPSBooklet.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include "K6PrintRoadFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace older::models {
extern const SecondLineProfile kOpalisK6;
}

namespace {

namespace fs = std::filesystem;
using kest::test::ScopedEnvironment;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kEndOfJob = "\x1b%-12345X@PJL EOJ\n\x1b%-12345X\n";

using older::secondline::PrintOutcome;
using older::secondline::RunPrintRoad;

// Pieces 2 to 10 of a PostScript job, each where the layout puts it.
TEST_F(K6PrintRoad, APostScriptJobInTheOrderOfItsPieces)
{
    print("job.ps");
    choose("BannerPage", "LPDBannerOn");
    choose("QelPaperType", "AdvRecycled");
    ASSERT_EQ(RunPrintRoad(0), PrintOutcome::Printed);
    const std::string job = printed();
    EXPECT_THAT(job, StartsWith("\x1b%-12345X@PJL\n"));
    const std::string head = job.substr(0, job.find("%!PS-Adobe-3.0"));
    // The job name is the print file's name as the host has it, cut to 24 characters.
    EXPECT_THAT(head, HasSubstr("@PJL SET JOBATTR=\"@LUNA=alice\"\n"
                                "@PJL SET JOBATTR=\"@ACNA=" +
                                (root / "job.ps").string().substr(0, 24) +
                                "\"\n"
                                "@PJL JOB MODE=PRINTER\n"
                                "@PJL SET JOBATTR=\"@BANR=START\"\n"
                                "@PJL ENTER LANGUAGE = POSTSCRIPT\n"));
    EXPECT_THAT(head, testing::EndsWith("@PJL ENTER LANGUAGE = POSTSCRIPT\n"));

    // After the header: the fixed colour set-up, the copies, paper type and output destination,
    // then the features.
    ASSERT_TRUE(kest::test::PiecesInOrder(
        job,
        {std::string("%%EndComments\n"), std::string("%%BeginSetup\n"),
         std::string("%%BeginFeature: *ImageCommands\n") + older::secondline::kImageCommands,
         std::string("%%BeginFeature: *Copies\n<< /NumCopies 1 >> setpagedevice\n"),
         std::string("%%BeginFeature: *Paper Type\n<< /MediaClass (recycled) >> setpagedevice\n"),
         std::string("%%BeginFeature: *Output Destination\ncurrentpagedevice /OutputAttributes "
                     "get dup 0 known {0 get dup null eq {pop} {dup length dict copy "
                     "setpagedevice}ifelse}{pop}ifelse\n"),
         std::string("%%BeginFeature: *QelPaperSize"), std::string("%%EndSetup\n"),
         std::string("%%Page: 1 1\nshowpage\n")}));
    EXPECT_THAT(job, testing::EndsWith(std::string("showpage\n") + kEndOfJob));
    EXPECT_TRUE(spoolFolderEmpty());
}

TEST_F(K6PrintRoad, CopiesThreeAndZero)
{
    print("job.ps");
    for (const auto& [copies, code] :
         {std::pair{3.0f, "<< /NumCopies 3 >>"}, std::pair{0.0f, "<< /NumCopies 1 >>"}}) {
        features.find("Copies")->number = copies;
        ASSERT_EQ(RunPrintRoad(0), PrintOutcome::Printed);
        EXPECT_THAT(printed(), HasSubstr(code)) << copies;
    }
}

// A PDF: the document and the end of the job, nothing of the driver's before it.
TEST_F(K6PrintRoad, APdfCarriesTheDocumentAndTheEndOfJobOnly)
{
    const std::string pdf("%PDF-1.4\n\0\xff%%EOF\n", 15);
    write("doc.pdf", pdf);
    print("doc.pdf");
    ASSERT_EQ(RunPrintRoad(0), PrintOutcome::Printed);
    EXPECT_EQ(printed(), pdf + kEndOfJob);
}

// Jobs the device could not hold as asked, and a run without a file, write nothing.
TEST_F(K6PrintRoad, RefusedJobsWriteNothing)
{
    const struct {
        const char* name;
        int jobType;
        const char* passcode;
        const char* mailbox;
        bool secured;
        PrintOutcome outcome;
    } cases[] = {
        {"secure without a passcode", 1, "", "", false, PrintOutcome::Refused},
        {"secure with 13 digits", 1, "1234567890123", "", false, PrintOutcome::Refused},
        {"secure with a letter", 1, "12a4", "", false, PrintOutcome::Refused},
        {"folder without a number", 4, "", "", false, PrintOutcome::Refused},
        {"folder 201", 4, "", "201", false, PrintOutcome::Refused},
        {"secured folder without a passcode", 4, "", "5", true, PrintOutcome::Refused},
        {"fax without recipients", 5, "", "", false, PrintOutcome::Refused},
    };
    print("job.ps");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        jobType.setPassword(c.passcode);
        type("STMMailbox", c.mailbox);
        choose("STMSecure", c.secured ? "True" : "False");
        EXPECT_EQ(RunPrintRoad(c.jobType), c.outcome);
        EXPECT_EQ(printed(), "");
        EXPECT_TRUE(spoolFolderEmpty());
    }
    // The passcode is never logged nor sent in the clear; 12 digits are the longest.
    jobType.setPassword("123456789012");
    ASSERT_EQ(RunPrintRoad(1), PrintOutcome::Printed);
    EXPECT_THAT(printed(), HasSubstr("@PJL SET HOLDENCRYPTKEY=\"MTIzNDU2Nzg5MDEy\"\n"));
    EXPECT_THAT(printed(), Not(HasSubstr("123456789012")));
}

TEST_F(K6PrintRoad, NoFileIsNoJob)
{
    EXPECT_EQ(RunPrintRoad(0), PrintOutcome::Failed);
    EXPECT_EQ(printed(), "");
    EXPECT_TRUE(spoolFolderEmpty());
}

// With the window: Print for a folder job without its folder shows the folder dialog and prints
// nothing; with a folder it prints; a secured folder without passcode opens the dialog again.
TEST_F(K6PrintRoad, ThePrintButtonAsksForTheFolder)
{
    info.setDriverMode(1);
    print("job.ps");
    choose("JobType", "Saved");
    PrintButtonInvocation();
    EXPECT_TRUE(shown("SaveToMailbox Dialog"));
    EXPECT_EQ(printed(), "");

    SetWidgetPropertyByName("SaveToMailbox Dialog", "Visibility", nullptr, 0, 0, 0.0f);
    type("STMMailbox", "5");
    choose("STMSecure", "True");
    PrintButtonInvocation();
    EXPECT_TRUE(shown("SaveToMailbox Dialog"));
    EXPECT_EQ(printed(), "");
    EXPECT_TRUE(OpenPopups().empty());

    choose("STMSecure", "False");
    PrintButtonInvocation();
    EXPECT_THAT(printed(), HasSubstr("@PJL SET HOLD=BOXSTORE\n@PJL SET BOXNUMBER=5\n"));
}

// The booklet of the second line reads right to left when asked and is fitted to the line's
// sheets.
TEST_F(K6PrintRoad, TheBookletsReadingOrderAndSheet)
{
    delete older::pBookletEngine;
    older::pBookletEngine = nullptr;
    std::string eight = "%!PS-Adobe-3.0\n%%Pages: 8\n%%EndComments\n%%BeginProlog\n%%EndProlog\n";
    for (int page = 1; page <= 8; ++page)
        eight += "%%Page: " + std::to_string(page) + " " + std::to_string(page) + "\nshowpage\n";
    eight += "%%Trailer\n%%EOF\n";
    const std::string spool = (root / "spool" / "q-kdw" / "dfA001host").string();
    const struct {
        const char* order;
        const char* fit;
        const older::PageSetupProfile* sheets;
        bool rightToLeft;
        int width, height;
    } cases[] = {
        {"RightToLeft", "FitNewPaperSizeHagaki", &older::kSecondLinePageSetup, true, 283, 420},
        {"LeftToRight", "FitNewPaperSizeC4Env", &older::kSecondLinePageSetup, false, 649, 918},
        // The model's B5 is the JIS sheet, where the line's is the ISO one.
        {"LeftToRight", "FitNewPaperSizeB5", &older::kSecondLinePageSetup, false, 499, 709},
        {"LeftToRight", "FitNewPaperSizeB5", older::models::kOpalisK6.pageSetup, false, 516, 729},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        choose("BookletPageOrder", c.order);
        choose("FitNewPaperSize", c.fit);
        std::ofstream(spool) << eight;
        std::string file = spool;
        ASSERT_TRUE(older::M5BookletManipulation(file, c.sheets));
        EXPECT_EQ(file, spool + ".booklet");
        fs::remove(file);
        EXPECT_EQ(older::pBookletEngine->rightLeftReadOrder(), c.rightToLeft);
        int size[4] = {};
        ASSERT_TRUE(older::pBookletEngine->targetPaperSize(size[0], size[1], size[2], size[3]));
        EXPECT_EQ(size[0], c.width);
        EXPECT_EQ(size[1], c.height);
    }
}

}  // namespace
