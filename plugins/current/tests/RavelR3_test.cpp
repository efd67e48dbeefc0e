// The monochrome printer's profile on the shared code: what its plugin leaves out, its log texts
// without a model token, covers as plain features (dialog, ticket and loading), the page-device
// block without a colour model and its media pictures.
#include <productplugin/JobTicketCallbacks.h>

#include <gtest/gtest.h>

#include <productplugin/CoverDialog.h>
#include <productplugin/MediaDialogs.h>
#include <productplugin/PageDevice.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/SpecialPageMedia.h>
#include <xmlkit/ComponentDirector.h>

#include "DialogTestSupport.h"
#include "TicketTestSupport.h"
#include "profiles/RavelR3.h"

namespace {

using kest::test::IntOf;
using kest::test::Set;
using kest::test::SetNumber;
using kest::test::Shown;
using kest::test::WriteWith;

class RavelR3Test : public ::testing::Test {
  protected:
    void SetUp() override
    {
        static const std::string features = kest::test::ModelFeatures("RavelR3");
        ASSERT_TRUE(kest::test::LoadModel(features));
        pSPObjList = nullptr;
        log.take();
    }

    kest::test::ScopedActiveModel model{kest::kRavelR3Profile};
    kest::test::LogCapture log;
};

TEST_F(RavelR3Test, LogTextsNameNoModelButTheFixedOnes)
{
    EXPECT_EQ(kest::ModelMessage("InitializeProductPlugin", "Initialized"),
              "InitializeProductPlugin() - Initialized");
    EXPECT_EQ(kest::FixedTokenMessage("InitializeProductPlugin", "Cannot get translation pointer"),
              "InitializeProductPlugin() - TintaraT1 - Cannot get translation pointer");
}

// --- Covers --------------------------------------------------------------------------------

TEST_F(RavelR3Test, CoverDialogOpensOverTheChoicesAsTheyStand)
{
    Set("CoverOptions", "FrontCover");
    Set("CFType", "SPTypeCardstock");
    InvokeSPAddCoverDialog();
    EXPECT_TRUE(Shown(kAddCoverDialog));
    EXPECT_EQ(kest::test::TextOf(kAddCoverDialog), "Add Covers");
    EXPECT_EQ(IntOf("CoverOptions"), 1);  // not reset
    EXPECT_EQ(pSPObjList, nullptr);       // no list is made
    EXPECT_NE(kest::test::TextOf("CFMediaSummary"), "");
    SPAddCoverDialogCancel();
    EXPECT_FALSE(Shown(kAddCoverDialog));
    EXPECT_EQ(IntOf("CoverOptions"), 1);  // the choices made stay
    EXPECT_EQ(log.take(), std::vector<std::string>{});
}

TEST_F(RavelR3Test, CoverChoicesAreTypeColourAndPrinting)
{
    const auto setFront = [] {
        SetNumber("CFType", 3);
        SetNumber("CFColor", 2);
        SetNumber("CFPrinting", 1);
    };
    const auto setBack = [] {
        SetNumber("CBType", 4);
        SetNumber("CBColor", 5);
        SetNumber("CBPrinting", 2);
    };
    // CoverOptions 1 clears the back and leaves the front; 2 the reverse; 0 both.
    const struct {
        int covers;
        int front[3];
        int back[3];
    } cases[] = {{0, {0, 0, 0}, {0, 0, 0}}, {1, {3, 2, 1}, {0, 0, 0}}, {2, {0, 0, 0}, {4, 5, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.covers);
        setFront();
        setBack();
        SetNumber("CoverOptions", c.covers);
        CoverOptionChange();
        EXPECT_EQ(IntOf("CFType"), c.front[0]);
        EXPECT_EQ(IntOf("CFColor"), c.front[1]);
        EXPECT_EQ(IntOf("CFPrinting"), c.front[2]);
        EXPECT_EQ(IntOf("CBType"), c.back[0]);
        EXPECT_EQ(IntOf("CBColor"), c.back[1]);
        EXPECT_EQ(IntOf("CBPrinting"), c.back[2]);
    }
    // Both alike: a choice of the front goes to the back, printing option included.
    setFront();
    setBack();
    SetNumber("CoverOptions", 3);
    CFMediaSelectionCB();
    EXPECT_EQ(IntOf("CBType"), 3);
    EXPECT_EQ(IntOf("CBColor"), 2);
    EXPECT_EQ(IntOf("CBPrinting"), 1);
    // A summary of type and colour; type and colour 0 give the type alone.
    SetNumber("CFType", 0);
    SetNumber("CFColor", 0);
    SetNumber("CoverOptions", 1);
    CFMediaSelectionCB();
    EXPECT_EQ(kest::test::TextOf("CFMediaSummary").find("&#13;"), std::string::npos);
    SetNumber("CFColor", 3);
    CFMediaSelectionCB();
    EXPECT_NE(kest::test::TextOf("CFMediaSummary").find("&#13;"), std::string::npos);
}

TEST_F(RavelR3Test, CoversInTheTicketWithoutSizes)
{
    SetNumber("CoverOptions", 3);
    Set("CFPrinting", "CoverPrintSide1");
    Set("CBPrinting", "CoverPrintSide1");
    Set("CBColor", "SPColorBlue");
    const std::string ticket = WriteWith(CoversVRMKCallback).jobTemplate;
    EXPECT_EQ(ticket,
              "<cover-front syntax=\"collection\"><cover-type "
              "syntax=\"keyword\">print-front</cover-type></cover-front>"
              "<cover-back syntax=\"collection\"><cover-type "
              "syntax=\"keyword\">print-front</cover-type><media-col "
              "syntax=\"collection\"><media-color "
              "syntax=\"keyword\">blue</media-color></media-col></cover-back>");

    // The cover-type node refused: the model's own text, and no back cover follows.
    class RefusingChild : public VRMKWriter {
      public:
        xmlNode* createChildCommandNode(xmlNode*, const std::string&, const std::string&,
                                        const std::string&) override
        {
            return nullptr;
        }
    } refusing;
    log.take();
    const std::string partial = WriteWith(CoversVRMKCallback, refusing).jobTemplate;
    EXPECT_EQ(partial, "<cover-front syntax=\"collection\"/>");
    EXPECT_EQ(log.take(),
              std::vector<std::string>{
                  "ERROR/ProductPlugin:  CoversVRMKCallback() - Cannot create sides command"});
}

std::string Document(const std::string& jobTemplate)
{
    return "<?xml version=\"1.0\" "
           "encoding=\"UTF-8\"?>\n<vrmk-job-ticket><job-template-attributes>" +
           jobTemplate +
           "</job-template-attributes><operation-attributes></operation-attributes>"
           "</vrmk-job-ticket>\n";
}

// Without an option for two different covers, a ticket with two different covers loads as both
// covers, each side keeping its own media: a 4 would print no cover at all.
TEST_F(RavelR3Test, LoadedCoversAreBothCoversWhenTheyDiffer)
{
    const std::string front =
        "<cover-front><cover-type>print-front</cover-type><media-col><media-type>cardstock</"
        "media-type><media-color>blue</media-color></media-col></cover-front>";
    const std::string back =
        "<cover-back><cover-type>print-front</cover-type><media-col><media-type>cardstock</"
        "media-type><media-color>%s</media-color></media-col></cover-back>";
    const auto backOf = [&](const std::string& colour) {
        std::string text = back;
        return text.replace(text.find("%s"), 2, colour);
    };
    const struct {
        const char* name;
        std::string ticket;
        int covers;
    } cases[] = {
        {"none", "", 0},
        {"front", front, 1},
        {"back", backOf("blue"), 2},
        {"alike", front + backOf("blue"), 3},
        {"different", front + backOf("white"), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetNumber("CoverOptions", 2);
        ASSERT_TRUE(
            FetchComponentDirector()->processXMLText(Document(c.ticket), JobTicketVRMKTagHandler));
        EXPECT_EQ(IntOf("CoverOptions"), c.covers);
    }
    // Each side kept what it was loaded with, and writes it back.
    const std::string ticket = WriteWith(CoversVRMKCallback).jobTemplate;
    EXPECT_NE(
        ticket.find("<media-color syntax=\"keyword\">blue</media-color></media-col></cover-front>"),
        std::string::npos)
        << ticket;
    EXPECT_NE(
        ticket.find("<media-color syntax=\"keyword\">white</media-color></media-col></cover-back>"),
        std::string::npos)
        << ticket;
}

// --- Page device and media pictures ------------------------------------------------------------

TEST_F(RavelR3Test, PageDeviceBlockAsksForNoColourModel)
{
    SetNumber("MediaSizeXDim", 21590);
    SetNumber("MediaSizeYDim", 27940);
    std::string out = "%before\n";
    ASSERT_TRUE(ClientDefaultPSCallback(pMasterFeatureList, out));
    EXPECT_EQ(out.rfind("%before\n", 0), 0u);  // appended
    EXPECT_EQ(out.find("ProcessColorModel"), std::string::npos);
    const std::size_t second = out.find("} stopped { cleartomark");
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(out.find("/PageSize [612 792]"), std::string::npos);
    EXPECT_NE(out.find("/PageSize [612 792]", second), std::string::npos);
    const std::string fallback = out.substr(second);
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = fallback.find("\n\t[{<<", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 6u);
}

TEST_F(RavelR3Test, MediaPicturesByTypeAndColour)
{
    const struct {
        int type, colour, base, overlay;
    } cases[] = {{14, 0, 1, 0}, {14, 3, 4, 0}, {4, 1, 23, 0}, {7, 2, 45, 8}, {0, 0, 43, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        SetNumber("AdvPaperType", c.type);
        SetNumber("AdvPaperColor", c.colour);
        UpdateMediaMimic();
        EXPECT_EQ(IntOf("SummaryMediaBase"), c.base);
        EXPECT_EQ(IntOf("SummaryMediaOverlay"), c.overlay);
    }
}

}  // namespace
