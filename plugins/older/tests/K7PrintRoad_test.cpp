// The Opalis K7's PJL-comment ticket (byte for byte, from a record of the job) and its print road
// against the host's objects with its documents and profile: the pieces of the job in their
// order, the single page-device dictionary, the second fax block, the refused jobs, the a2ps
// media and the booklet dialog.
#include <olderplugin/ColourAccounting.h>
#include <olderplugin/PjlCommentTicket.h>
#include <olderplugin/PrintHelpers.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/SourceConversion.h>
#include <olderplugin/VariantPrintRoad.h>
#include <uikit/C3DPSBooklet.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/TextPieces.h>

#include "PjlTicketLines.h"
#include "VariantPrintRoadFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

namespace older::models {
extern const SecondLineProfile kOpalisK7;
}

namespace {

using older::PjlCommentRefusal;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using ticketlines::kSheetNone;

const std::string kFaxPhone = "@PJL COMMENT OID_ATT_FAX_DESTINATION_PHONE \"551\";";

class K7PrintRoad : public ModelPrintRoad<older::models::kOpalisK7> {
  protected:
    // A normal job with a banner page, automatic colour, standard quality, no separators with
    // SeparatorAuto and printing for economy.
    static PjlCommentJob example()
    {
        PjlCommentJob job;
        job.userName = "alice";
        job.jobTitle = "/home/alice/job.ps";
        job.bannerPage = 1;
        job.printQuality = 1;
        job.lastOption = 1;
        return job;
    }
    // The job-type lines: chunk 3 up to the start-sheet line.
    static std::string jobTypeLines(const PjlCommentJob& job)
    {
        std::string text;
        EXPECT_EQ(older::PjlCommentJobTypeLines(job, text), PjlCommentRefusal::None);
        return text;
    }
};

TEST_F(K7PrintRoad, TheThirteenLinesOfANormalJob)
{
    EXPECT_EQ(ticket(example()),
              "\x1b%-12345X@PJL JOB\r\n"
              "@PJL COMMENT CVQbegin\r\n"
              "@PJL COMMENT OID_ATT_JOB_OWNER \"alice\";\r\n"
              "@PJL COMMENT OID_ATT_JOB_NAME \"/home/alice/job.ps\";\r\n"
              "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n"
              "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"
              "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC\n"
              "@PJL COMMENT OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_STANDARD;\n"
              "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\r\n"
              "@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"Unspecified\";\r\n"
              "@PJL COMMENT OID_ATT_PRINT_ASPECT OID_VAL_PRINT_FOR_ECONOMY;\r\n"
              "@PJL COMMENT CVQend\r\n"
              "@PJL ENTER LANGUAGE = POSTSCRIPT\r\n");
}

// The job-type lines with their exact line ends (the key 00000000 leaves passcodes as they are).
TEST_F(K7PrintRoad, JobTypeLines)
{
    const struct {
        const char* name;
        void (*set)(PjlCommentJob&);
        std::string lines;
    } cases[] = {
        {"secure", [](PjlCommentJob& j) { j.jobType = 1, j.securePasscode = "1234"; },
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\r\n"
         "@PJL COMMENT OID_ATT_JOB_PASSWORD \"1234\";\r\n"},
        {"proof without a name", [](PjlCommentJob& j) { j.jobType = 2; },
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;\r\n"},
        {"proof with a name", [](PjlCommentJob& j) { j.jobType = 2, j.proofName = "Draft"; },
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;\n"
         "@PJL COMMENT OID_ATT_SAVE_NAME \"Draft\"\r\n"},
        {"proof named by quotes alone", [](PjlCommentJob& j) { j.jobType = 2, j.proofName = "\""; },
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;\r\n"},
        {"delay", [](PjlCommentJob& j) { j.jobType = 3, j.printAfter = "AFTER"; }, "AFTER\r\n"},
        {"saved with a name, no folder",
         [](PjlCommentJob& j) { j.jobType = 4, j.saveAndPrint = 0, j.savedName = "n"; },
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n"
         "@PJL COMMENT OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_SAVE_ONLY;\r\n"
         "\r\n@PJL COMMENT OID_ATT_SAVE_NAME \"n\"\r\n"},
        {"saved in a folder, no name", [](PjlCommentJob& j) { j.jobType = 4, j.savedFolder = "f"; },
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n"
         "@PJL COMMENT OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;\r\n"
         "@PJL COMMENT OID_ATT_SAVE_LOCATION \"f\"\r\n"},
        {"saved secured",
         [](PjlCommentJob& j) {
             j.jobType = 4, j.saveSecure = true, j.savedFolder = "f", j.savedName = "n",
             j.savedPasscode = "99";
         },
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\r\n"
         "@PJL COMMENT OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;\r\n"
         "@PJL COMMENT OID_ATT_SAVE_LOCATION \"f\"\r\n"
         "@PJL COMMENT OID_ATT_SAVE_NAME \"n\"\r\n"
         "@PJL COMMENT OID_ATT_JOB_PASSWORD \"99\";\r\n"},
        {"fax: the session's lines", [](PjlCommentJob& j) { j.jobType = 5; }, ""},
        {"job type 9", [](PjlCommentJob& j) { j.jobType = 9; }, "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PjlCommentJob job = example();
        c.set(job);
        EXPECT_EQ(jobTypeLines(job), c.lines);
        // The start sheet follows them directly.
        older::PjlCommentTicket built;
        ASSERT_EQ(older::BuildPjlCommentTicket(*dialect, job, built), PjlCommentRefusal::None);
        EXPECT_THAT(
            built.options,
            StartsWith(c.lines + "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"));
    }
}

// A line that numbers fax 4 and saved 5 and takes passcodes of 3 characters: the lines follow
// the job's numbering and passcode length.
TEST_F(K7PrintRoad, JobTypeLinesByTheModelsNumbering)
{
    const auto job = [](int jobType) {
        PjlCommentJob made = example();
        made.jobTypes = {.secure = 1, .proof = 2, .delay = 3, .saved = 5, .fax = 4};
        made.shortestPasscode = 3;
        made.jobType = jobType;
        return made;
    };
    PjlCommentJob secure = job(1);
    secure.securePasscode = "123";
    PjlCommentJob saved = job(5);
    saved.saveAndPrint = 0;
    EXPECT_EQ(jobTypeLines(secure),
              "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\r\n"
              "@PJL COMMENT OID_ATT_JOB_PASSWORD \"123\";\r\n");
    EXPECT_EQ(jobTypeLines(saved),
              "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n"
              "@PJL COMMENT OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_SAVE_ONLY;\r\n"
              "\r\n");
    EXPECT_EQ(jobTypeLines(job(4)), "") << "the fax session's lines";
    EXPECT_EQ(jobTypeLines(job(6)), "\r\n");
    secure.securePasscode = "12";
    older::PjlCommentTicket built;
    EXPECT_EQ(older::BuildPjlCommentTicket(*dialect, secure, built),
              PjlCommentRefusal::SecurePasscode);
}

// A secure job that would have gone out open, and a passcode quotes cannot carry, are refused.
TEST_F(K7PrintRoad, TicketsThatAreRefused)
{
    const struct {
        const char* name;
        void (*set)(PjlCommentJob&);
        PjlCommentRefusal refusal;
    } cases[] = {
        {"secure, 3 digits", [](PjlCommentJob& j) { j.jobType = 1, j.securePasscode = "123"; },
         PjlCommentRefusal::SecurePasscode},
        {"secure, none", [](PjlCommentJob& j) { j.jobType = 1; },
         PjlCommentRefusal::SecurePasscode},
        {"secure, a quote", [](PjlCommentJob& j) { j.jobType = 1, j.securePasscode = "12\"4"; },
         PjlCommentRefusal::Unquotable},
        {"saved secured without a passcode",
         [](PjlCommentJob& j) { j.jobType = 4, j.saveSecure = true; },
         PjlCommentRefusal::SavedPasscode},
        {"saved secured, a line feed",
         [](PjlCommentJob& j) { j.jobType = 4, j.saveSecure = true, j.savedPasscode = "1\n"; },
         PjlCommentRefusal::Unquotable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PjlCommentJob job = example();
        c.set(job);
        older::PjlCommentTicket built;
        EXPECT_EQ(older::BuildPjlCommentTicket(*dialect, job, built), c.refusal);
        EXPECT_TRUE(built.head.empty() && built.options.empty());
    }
}

// What a user typed cannot break out of its quotes; the option lines follow the model's table.
TEST_F(K7PrintRoad, ValuesAndOptionLines)
{
    PjlCommentJob job = example();
    job.userName = "al\"ice\r\n@PJL";
    job.jobTitle = std::string("a\x01\x7f") + "b.ps";
    job.jobType = 4;
    job.savedFolder = "F\"\n";
    job.savedName = "N\r";
    job.printQuality = 3;  // no such PrintQuality: no print-mode line
    job.colorMode = 1;
    job.separatorType = 2;
    job.separatorColor = 22;  // beyond the names: an empty one
    job.lastOption = 0;
    job.accountingText = "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,u1\";\n";
    const std::string text = ticket(job);
    EXPECT_THAT(text, HasSubstr("OID_ATT_JOB_OWNER \"alice@PJL\";\r\n"));
    EXPECT_THAT(text, HasSubstr("OID_ATT_JOB_NAME \"ab.ps\";\r\n"));
    EXPECT_THAT(text, HasSubstr("OID_ATT_SAVE_LOCATION \"F\"\r\n@PJL COMMENT OID_ATT_SAVE_NAME "
                                "\"N\"\r\n"));
    EXPECT_THAT(text, Not(HasSubstr("PRINT_MODE")));
    EXPECT_THAT(text,
                EndsWith("@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"
                         "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE\n"
                         "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_IMAGED;\r\n"
                         "@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"\";\r\n"
                         "@PJL COMMENT OID_ATT_PRINT_ASPECT OID_VAL_PRINT_FOR_SPEED;\r\n"
                         "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,u1\";\n" +
                         std::string(older::kPjlCommentTicketEnd)));
    // A separator type beyond the table writes the colour line alone.
    const auto colors = older::models::kOpalisK7.variant->ticket->separatorColors;
    EXPECT_EQ(older::PjlCommentInterleaveLines(7, 11, colors),
              "@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"Goldenrod\";\r\n");
    // The model's colour order: the custom colours before "Other".
    EXPECT_EQ(older::PjlCommentInterleaveLines(7, 14, colors),
              "@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"Custom1\";\r\n");
    EXPECT_EQ(older::PjlCommentInterleaveLines(7, 21, colors),
              "@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"Other\";\r\n");
}

// The stream: the ticket and its end, the header with the dictionary, the copies and the
// features put into it, one setpagedevice, the document; no end of job.
TEST_F(K7PrintRoad, APostScriptJobInTheOrderOfItsPieces)
{
    print("job.ps");
    features.find("Copies")->number = 3.0f;
    ASSERT_EQ(RunPrintRoad(0), PrintOutcome::Printed);
    const std::string job = printed();
    EXPECT_THAT(job, StartsWith("\x1b%-12345X@PJL JOB\r\n@PJL COMMENT CVQbegin\r\n"
                                "@PJL COMMENT OID_ATT_JOB_OWNER \"alice\";\r\n"
                                "@PJL COMMENT OID_ATT_JOB_NAME \"" +
                                (root / "job.ps").string() + "\";\r\n"));
    ASSERT_TRUE(kest::test::PiecesInOrder(
        job, {std::string(older::kPjlCommentTicketEnd) + "%!PS-Adobe-3.0\n",
              std::string("\n%% Single setpagedevice dictionary\n"
                          "  userdict /corvane$setpagedevice <<\n"
                          "     /Collate true\n     /FaceUpDown true\n     /Jog 3\n"
                          "     /MediaType (Unspecified)\n     /MediaColor (Unspecified)\n"
                          "     /Staple 0\n     /Punch 0\n     /Booklet false\n"
                          "     /LeadingEdge 2\n     /Fold 0\n     /Duplex false\n"
                          "     /Tumble false\n     /MediaPosition null\n     /ManualFeed false\n"
                          "     /OutputType null\n     /PageSize [612 792]\n"
                          "     /ImagingBBox null\n     /NumCopies 1\n  >> put\n\n"),
              std::string("%%EndComments\n"),
              std::string("%%BeginFeature: *Copies\ncorvane$setpagedevice /NumCopies 3 put\n"),
              std::string("%%BeginFeature: *QelPaperSize"),
              std::string("%%BeginFeature: *Single setpagedevice invocation\n"
                          "corvane$setpagedevice setpagedevice\n"),
              std::string("%%Page: 1 1\nshowpage\n")}));
    EXPECT_THAT(job, EndsWith("showpage\n"));
    EXPECT_THAT(job, Not(HasSubstr("EOJ")));
    EXPECT_THAT(job, Not(HasSubstr("ImageCommands")));
    EXPECT_TRUE(spoolFolderEmpty());

    // No copies counts as one; the accounting lines, once ready, close the ticket.
    features.find("Copies")->number = 0.0f;
    const std::string lines =
        "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,u1\";\n";
    older::colouraccounting::ready = true;
    older::colouraccounting::text = lines;
    ASSERT_EQ(RunPrintRoad(0), PrintOutcome::Printed);
    older::colouraccounting::ready = false;
    older::colouraccounting::text.clear();
    EXPECT_THAT(printed(), HasSubstr("corvane$setpagedevice /NumCopies 1 put\n"));
    EXPECT_THAT(printed(),
                HasSubstr("\"Unspecified\";\r\n"
                          "@PJL COMMENT OID_ATT_PRINT_ASPECT OID_VAL_PRINT_FOR_SPEED;\r\n" +
                          lines + older::kPjlCommentTicketEnd));
}

TEST_F(K7PrintRoad, APdfIsTheDocumentAlone)
{
    expectPdfAlone();
}

// Refused jobs write nothing; with the window the dialog that completes them opens again.
TEST_F(K7PrintRoad, RefusedJobsWriteNothing)
{
    info.setDriverMode(1);
    EXPECT_EQ(RunPrintRoad(0), PrintOutcome::Failed);  // no file: never /etc/hosts
    print("job.ps");
    jobType.setPassword("123");
    EXPECT_EQ(RunPrintRoad(1), PrintOutcome::Refused);
    EXPECT_TRUE(shown("SecureDialog"));
    startFax(false);
    EXPECT_EQ(RunPrintRoad(5), PrintOutcome::Refused);
    EXPECT_EQ(printed(), "");
    EXPECT_TRUE(spoolFolderEmpty());

    jobType.setPassword("1234");
    ASSERT_EQ(RunPrintRoad(1), PrintOutcome::Printed);
    EXPECT_THAT(printed(), HasSubstr("@PJL COMMENT OID_ATT_JOB_PASSWORD \"1234\";\r\n"));
}

TEST_F(K7PrintRoad, ThePrintButtonChecksTheFaxRecipients)
{
    expectPrintButtonOpensTheFaxWindowWithoutRecipients();
}

// A fax job: the fax lines in the main ticket after the job name, then once more in a block of
// LF lines after the header; the document last.
TEST_F(K7PrintRoad, AFaxJobCarriesItsLinesTwice)
{
    print("job.ps");
    startFax(true);
    ASSERT_EQ(RunPrintRoad(5), PrintOutcome::Printed);
    const std::string job = printed();
    const std::size_t name = job.find("OID_ATT_JOB_NAME");
    const std::size_t first = job.find(kFaxPhone);
    const std::size_t sheet = job.find(kSheetNone);
    const std::size_t header = job.find("%!PS-Adobe-3.0");
    const std::size_t block = job.find("\x1b%-12345X@PJL JOB\n@PJL COMMENT CVQbegin\n");
    const std::size_t second = job.find(kFaxPhone, block);
    const std::size_t end = job.find("@PJL COMMENT CVQend\n@PJL ENTER LANGUAGE = POSTSCRIPT\n");
    const std::size_t document = job.find("%%Page: 1 1");
    ASSERT_NE(second, std::string::npos) << job;
    EXPECT_LT(name, first);
    EXPECT_LT(first, sheet);
    EXPECT_LT(sheet, header);
    EXPECT_LT(header, block);
    EXPECT_LT(block, second);
    EXPECT_LT(second, end);
    EXPECT_LT(end, document);
    EXPECT_THAT(job.substr(0, header), Not(HasSubstr("%%OID_ATT")));
    EXPECT_THAT(job.substr(0, header), Not(HasSubstr("OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT")));
}

TEST_F(K7PrintRoad, A2psMedia)
{
    std::string medium;
    EXPECT_FALSE(older::DetermineA2PSMediaSize(medium, 612, 792));
    EXPECT_EQ(medium, "Letter");
    EXPECT_TRUE(older::A2psMediumWords(612, 792).empty());
    for (const auto& [width, height, name] :
         {std::tuple{612, 791, "Letter"}, std::tuple{612, 1009, "Legal"},
          std::tuple{499, 709, "B5"}, std::tuple{252, 396, "PostCard"}}) {
        EXPECT_TRUE(older::DetermineA2PSMediaSize(medium, width, height)) << name;
        EXPECT_EQ(medium, name);
    }
    EXPECT_FALSE(older::DetermineA2PSMediaSize(medium, 612, 1008));
}

// The booklet dialog shows the booklet maker's block for the finishers above 2, at each
// opener's size; OK leaves the margins.
TEST_F(K7PrintRoad, TheBookletOpeners)
{
    setMargins(0.5f);
    expectBookletOpeners(245, 330, 350, 425);
    expectMargins(0.5f);
}

// A gutter or creep the features cannot give leaves the booklet object's own (kept from the last
// job); the spool path then names the booklet.
TEST_F(K7PrintRoad, TheBookletKeepsAGutterItCannotRead)
{
    std::string document = pPrintDriverXMLData;
    for (const std::string name : {"\"GutterValue\"", "\"CreepValue\""}) {
        for (std::size_t at = document.find(name); at != std::string::npos;
             at = document.find(name, at))
            document.replace(at, name.size(), name.substr(0, name.size() - 1) + "Unread\"");
    }
    ASSERT_TRUE(features.load(document.c_str()));
    delete older::pBookletEngine;
    older::pBookletEngine = CreateBookletInstance();
    older::pBookletEngine->setGutterSize(50);
    older::pBookletEngine->setCreepSize(7);
    std::string four = "%!PS-Adobe-3.0\n%%Pages: 4\n%%EndComments\n%%BeginProlog\n%%EndProlog\n";
    for (int page = 1; page <= 4; ++page)
        four += "%%Page: " + std::to_string(page) + " " + std::to_string(page) + "\nshowpage\n";
    four += "%%Trailer\n%%EOF\n";
    const std::string spool = (root / "spool" / "q-kdw" / "dfA001host").string();
    std::ofstream(spool) << four;
    std::string file = spool;
    ASSERT_TRUE(older::M5BookletManipulation(file, older::secondline::Profile().pageSetup));
    EXPECT_EQ(file, spool + ".booklet");
    std::filesystem::remove(file);
    EXPECT_EQ(older::pBookletEngine->gutterSize(), 50);
    EXPECT_EQ(older::pBookletEngine->creepSize(), 7);
}

}  // namespace
