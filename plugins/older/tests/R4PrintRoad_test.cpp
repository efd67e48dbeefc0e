// The Ravel R4's PJL-comment ticket (byte for byte, from a record of the job: its job-type, cover
// and interleave rows) and its print road against the host's objects: no page-device dictionary,
// the copies' own setpagedevice, the PJL end of job after every job; its a2ps media and sheets.
#include <olderplugin/PageSetup.h>
#include <olderplugin/PjlCommentTicket.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/SourceConversion.h>
#include <olderplugin/VariantPrintRoad.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/TextPieces.h>

#include "PjlTicketLines.h"
#include "VariantPrintRoadFixture.h"

#include <string>
#include <tuple>

namespace older::models {
extern const SecondLineProfile kRavelR4;
}

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using ticketlines::kEndOfJob;
using ticketlines::kHead;
using ticketlines::kPrint;
using ticketlines::kSheetNone;

class R4PrintRoad : public ModelPrintRoad<older::models::kRavelR4> {
  protected:
    // A normal job with the banner off, no covers, on plain paper.
    static PjlCommentJob example()
    {
        PjlCommentJob job;
        job.userName = "hc";
        job.jobTitle = "/tmp/a.ps";
        job.separatorType = 1;
        job.separatorColorKeyword = "MCYellow";
        return job;
    }
};

// Each row: a change to the example job and the ticket's lines between the head and its end.
TEST_F(R4PrintRoad, TheTicketsLines)
{
    const std::string covers = "@PJL COMMENT OID_ATT_FIRSTLAST_PAGE_";
    const struct {
        const char* name;
        void (*change)(PjlCommentJob&);
        std::string lines;
    } cases[] = {
        {"normal, banner off", [](PjlCommentJob&) {}, kPrint + kSheetNone},
        {"banner on", [](PjlCommentJob& job) { job.bannerPage = 1; },
         kPrint + "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"},
        {"covers front and back, printed, plain yellow",
         [](PjlCommentJob& job) {
             job.coverOption = 2;
             job.coverPrinting = 1;
             job.coverType = "Plain";
             job.coverColor = "Yellow";
         },
         kPrint + kSheetNone + covers + "IMAGED TRUE\r\n" + covers + "MEDIA_TYPE \"Standard\"\r\n" +
             covers + "MEDIA_COLOR \"Yellow\"\r\n"},
        {"front cover blank, automatic colour, printer's default type",
         [](PjlCommentJob& job) {
             job.coverOption = 1;
             job.coverPrinting = 0;
             job.coverType = "PrinterDefaultType";
             job.coverColor = "AutoColor";
         },
         kPrint + kSheetNone + "@PJL COMMENT OID_ATT_FIRST_PAGE_IMAGED FALSE\r\n" +
             "@PJL COMMENT OID_ATT_FIRST_PAGE_MEDIA_TYPE \"System-Default\"\r\n" +
             "@PJL COMMENT OID_ATT_FIRST_PAGE_MEDIA_COLOR \"Unspecified\"\r\n"},
        {"the heavy paper's keyword in other case, a colour not listed",
         [](PjlCommentJob& job) {
             job.coverOption = 1;
             job.coverPrinting = 5;
             job.coverType = "HeavyWeight";
             job.coverColor = "Mauve";
         },
         kPrint + kSheetNone + "@PJL COMMENT OID_ATT_FIRST_PAGE_MEDIA_TYPE \"CardStock\"\r\n" +
             "@PJL COMMENT OID_ATT_FIRST_PAGE_MEDIA_COLOR \"\"\r\n"},
        {"no covers for another cover option",
         [](PjlCommentJob& job) {
             job.coverOption = 3;
             job.coverPrinting = 1;
         },
         kPrint + kSheetNone},
        {"proof print without a name", [](PjlCommentJob& job) { job.jobType = 2; },
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;\r\n" + kSheetNone},
        {"saved job without a folder",
         [](PjlCommentJob& job) {
             job.jobType = 4;
             job.savedName = "q3";
         },
         kPrint + "@PJL COMMENT OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;\r\n" +
             "\r\n@PJL COMMENT OID_ATT_SAVE_NAME \"q3\"\r\n" + kSheetNone},
        {"transparencies without a separator",
         [](PjlCommentJob& job) {
             job.onTransparencies = true;
             job.separatorType = 0;
         },
         kPrint + kSheetNone + "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\r\n"},
        {"transparencies with imaged separators",
         [](PjlCommentJob& job) {
             job.onTransparencies = true;
             job.separatorType = 2;
         },
         kPrint + kSheetNone + "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_IMAGED;\r\n" +
             "@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"Yellow\";\r\n"},
        {"accounting last",
         [](PjlCommentJob& job) {
             job.onTransparencies = true;
             job.separatorType = 1;
             job.accountingText = "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"u\";\n";
         },
         kPrint + kSheetNone + "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_BLANK;\r\n" +
             "@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"Yellow\";\r\n" +
             "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"u\";\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PjlCommentJob job = example();
        c.change(job);
        EXPECT_EQ(ticket(job), kHead + c.lines + older::kPjlCommentTicketEnd);
    }
}

// A PostScript job: the ticket, the header without a dictionary, the copies' setpagedevice, the
// features, a line end, the document and the end of job.
TEST_F(R4PrintRoad, ThePiecesOfAJob)
{
    print("job.ps");
    features.find("Copies")->number = 0.0f;
    ASSERT_EQ(RunPrintRoad(0), PrintOutcome::Printed);
    const std::string job = printed();
    EXPECT_THAT(job, StartsWith("\x1b%-12345X@PJL JOB\r\n@PJL COMMENT CVQbegin\r\n"));
    ASSERT_TRUE(kest::test::PiecesInOrder(
        job, {kPrint + kSheetNone + older::kPjlCommentTicketEnd + "%!PS-Adobe-3.0\n",
              std::string("%%EndComments\n"),
              std::string("%%BeginFeature: *Copies\n<< /NumCopies 1 >> setpagedevice\n"),
              std::string("%%BeginFeature: *QelPaperSize"),
              std::string("} stopped cleartomark\n\r\n%%EndSetup\n"),
              std::string("showpage\n") + kEndOfJob}));
    EXPECT_THAT(job, EndsWith(kEndOfJob));
    // No dictionary is defined or applied (the features' own code is the documents').
    EXPECT_THAT(job, Not(HasSubstr("userdict /corvane$setpagedevice")));
    EXPECT_THAT(job, Not(HasSubstr("corvane$setpagedevice setpagedevice")));
    EXPECT_TRUE(spoolFolderEmpty());
}

TEST_F(R4PrintRoad, APdfIsTheDocumentAndTheEndOfJob)
{
    expectPdfAlone(kEndOfJob);
}

// A saved job carries no passcode, secured or not; a short secure passcode and no file are
// refused and write nothing.
TEST_F(R4PrintRoad, SavedAndRefusedJobs)
{
    EXPECT_EQ(RunPrintRoad(0), PrintOutcome::Failed);  // no file: never /etc/hosts
    print("job.ps");
    jobType.setPassword("123");
    EXPECT_EQ(RunPrintRoad(1), PrintOutcome::Refused);
    EXPECT_EQ(printed(), "");
    EXPECT_TRUE(spoolFolderEmpty());

    choose("SaveSecureJob", "True");
    ASSERT_EQ(RunPrintRoad(4), PrintOutcome::Printed);
    EXPECT_THAT(printed(), HasSubstr(kPrint + "@PJL COMMENT OID_ATT_SAVE_DISPOSITION"));
    EXPECT_THAT(printed(), Not(HasSubstr("PASSWORD")));
}

// A fax job without recipients: the Print button opens the fax window and prints nothing; with
// one: the fax lines once, right after the job name and before the start sheet, no job type line.
TEST_F(R4PrintRoad, AFaxJobWithoutRecipientsOpensTheFaxWindow)
{
    info.setDriverMode(1);
    print("job.ps");
    startFax(false);
    choose("JobType", "Fax");
    PrintButtonInvocation();
    EXPECT_EQ(printed(), "");
    EXPECT_TRUE(shown("Lan Fax Window"));
}

TEST_F(R4PrintRoad, AFaxJobCarriesItsLinesOnce)
{
    print("job.ps");
    startFax(true);
    ASSERT_EQ(RunPrintRoad(5), PrintOutcome::Printed);
    const std::string job = printed();
    const std::string phone = "@PJL COMMENT OID_ATT_FAX_DESTINATION_PHONE \"551\";";
    const std::size_t name = job.find("OID_ATT_JOB_NAME");
    const std::size_t fax = job.find(phone);
    const std::size_t sheet = job.find(kSheetNone);
    ASSERT_NE(fax, std::string::npos) << job;
    EXPECT_LT(name, fax);
    EXPECT_LT(fax, sheet);
    EXPECT_EQ(job.find(phone, fax + 1), std::string::npos);
    // The fax session writes its own job type (FAX_SEND); the ticket adds none.
    EXPECT_THAT(job, Not(HasSubstr("OID_VAL_JOB_TYPE_PRINT")));
    EXPECT_THAT(job, EndsWith(kEndOfJob));
}

TEST_F(R4PrintRoad, A2psMediaAndBookletSheets)
{
    expectA2psMedia({std::tuple{216, 360, "3x5"}, std::tuple{612, 972, "Oficio"},
                     std::tuple{499, 709, "ISOB5"}, std::tuple{284, 420, "Postcard100"}},
                    {500, 700});
    const auto& setup = *older::models::kRavelR4.pageSetup;
    expectSheetSizes(setup,
                     {std::tuple{9, 499, 709}, std::tuple{11, 499, 709}, std::tuple{13, 323, 459},
                      std::tuple{10, 612, 972}, std::tuple{0, 612, 792}, std::tuple{1, 612, 792},
                      std::tuple{17, 612, 792}});
    EXPECT_EQ(older::CustomPageSizeCode(setup.pageSize, 400, 600),
              "<< /PageSize [400 600] >> setpagedevice");
    float w = 0;
    float h = 0;
    EXPECT_TRUE(
        older::ReadPageSize(setup.pageSize, "<< /PageSize [612 972] >> setpagedevice", w, h));
    EXPECT_EQ(std::pair(w, h), std::pair(612.0f, 972.0f));
}

}  // namespace
