// What the Tintara T2 prints otherwise than the Opalis K7: the feed-edge, colour-mode, print-mode
// and anti-wrinkle lines of its ticket, its page-device dictionary, its fax lines once, its a2ps
// media, its booklet dialog and the OK that sets the margins of edge-to-edge printing.
#include <olderplugin/PjlCommentTicket.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/SourceConversion.h>
#include <olderplugin/VariantPrintRoad.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VariantPrintRoadFixture.h"

#include <string>
#include <tuple>

namespace older::models {
extern const SecondLineProfile kTintaraT2;
}

namespace {

using older::PjlCommentJob;
using older::secondline::PrintOutcome;
using older::secondline::RunPrintRoad;
using ::testing::HasSubstr;
using ::testing::Not;

class T2PrintRoad : public VariantPrintRoad {
  protected:
    void SetUp() override
    {
        // The host is installed with the model's own documents.
        documents = std::make_unique<ScopedModelDocuments>(older::models::kTintaraT2.common);
        ASSERT_NO_FATAL_FAILURE(K6PrintRoad::SetUp());
        useProfile(older::models::kTintaraT2);
    }
    static PjlCommentJob job(int banner, int fold, int quality, int compensation)
    {
        PjlCommentJob job;
        job.bannerPage = banner;
        job.foldOptions = fold;
        job.printQuality = quality;
        job.lastOption = compensation;
        return job;
    }
};

TEST_F(T2PrintRoad, TheOptionLines)
{
    const std::string feedEdge =
        "@PJL COMMENT OID_ATT_FEED_EDGE OID_VAL_FEED_EDGE_SHORT_TRAILING\n";
    const std::string full = "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n";
    const std::string none = "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n";
    const std::string automatic = "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC;\n";
    const std::string interleave =
        "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\r\n"
        "@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"Unspecified\";\r\n";
    const struct {
        const char* name;
        PjlCommentJob job;
        std::string lines;
    } cases[] = {
        {"banner, bi-fold", job(1, 1, 3, 1),
         feedEdge + full + automatic +
             "@PJL COMMENT OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_FAST_COLOR;\n" + interleave +
             "@PJL COMMENT OID_ATT_ANTI_WRINKLE OID_VAL_ANTI_WRINKLE_ON;\n"},
        {"banner, no fold", job(1, 0, 0, 0),
         full + automatic + "@PJL COMMENT OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_PREMIUM;\n" +
             interleave + "@PJL COMMENT OID_ATT_ANTI_WRINKLE OID_VAL_ANTI_WRINKLE_OFF;\n"},
        {"no banner, bi-fold", job(0, 1, 4, 2), none + automatic + interleave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        older::PjlCommentTicket built;
        ASSERT_EQ(older::BuildPjlCommentTicket(*dialect, c.job, built),
                  older::PjlCommentRefusal::None);
        EXPECT_EQ(built.options,
                  "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n" + c.lines);
    }
}

// Its dictionary stands face up with leading edge 1; a fax job carries its fax lines once.
TEST_F(T2PrintRoad, TheDictionaryAndAFaxJob)
{
    print("job.ps");
    startFax(true);
    ASSERT_EQ(RunPrintRoad(5), PrintOutcome::Printed);
    const std::string job = printed();
    EXPECT_THAT(job, HasSubstr("     /Collate true\n     /OutputFaceUp true\n     /Jog 3\n"));
    EXPECT_THAT(job, HasSubstr("     /Booklet false\n     /LeadingEdge 1\n     /Fold 0\n"));
    // The output face the user chose goes in under the model's own key.
    EXPECT_THAT(job, Not(HasSubstr("/FaceUpDown")));
    EXPECT_THAT(job, HasSubstr("%%BeginFeature: *FaceUpDown FaceDown\n"
                               "corvane$setpagedevice /OutputFaceUp false put\n"));
    EXPECT_THAT(job, HasSubstr("@PJL COMMENT OID_ATT_ANTI_WRINKLE OID_VAL_ANTI_WRINKLE_OFF;\n"
                               "@PJL COMMENT CVQend\r\n"));
    const std::string phone = "@PJL COMMENT OID_ATT_FAX_DESTINATION_PHONE \"551\";";
    const std::size_t first = job.find(phone);
    ASSERT_NE(first, std::string::npos) << job;
    EXPECT_LT(first, job.find("@PJL COMMENT CVQend"));
    EXPECT_EQ(job.find(phone, first + 1), std::string::npos);
    EXPECT_EQ(job.find("\x1b%-12345X", 1), std::string::npos);
}

TEST_F(T2PrintRoad, A2psMedia)
{
    expectA2psMedia(
        {std::tuple{612, 792, "Letter"}, std::tuple{612, 1008, "Legal"},
         std::tuple{499, 709, "ISOB5"}, std::tuple{499, 708, "B5"}, std::tuple{638, 842, "A4Tab"}},
        {612, 1009});
}

// Only FinisherHVFBM (3) shows the booklet maker's block; OK with edge-to-edge printing sets the
// four margins to 0.19, without it keeps them.
TEST_F(T2PrintRoad, TheBookletDialog)
{
    choose("EdgeToEdgePrinting", "EdgeToEdgeOff");
    setMargins(0.5f);
    expectBookletOpeners(305, 390, 410, 485);
    expectMargins(0.5f);
    choose("EdgeToEdgePrinting", "EdgeToEdgeOn");
    InvokeBookletOptionsDialog();
    BookletDialogOK();
    expectMargins(0.19f);
}

}  // namespace
