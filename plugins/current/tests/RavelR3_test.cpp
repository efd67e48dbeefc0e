// The monochrome printer's profile on the shared code: what its plugin leaves out, its log texts
// without a model token, covers as plain features (dialog, ticket and loading), the page-device
// block without a colour model and its media pictures.
#include <productplugin/JobTicketCallbacks.h>

#include <gtest/gtest.h>

#include <productplugin/AccountingDialogs.h>
#include <productplugin/CoverDialog.h>
#include <productplugin/MediaDialogs.h>
#include <productplugin/PageDevice.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/PrintButton.h>
#include <productplugin/PrintRoad.h>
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

// --- Network accounting, the Print button and the job type menu ---------------------------

void SetText(const char* feature, const char* text)
{
    ASSERT_TRUE(SetFeatureTextValue(feature, "CurrentTextValue", text)) << feature;
}

TEST_F(RavelR3Test, AccountingValueOneIsNetworkAccountingWithBothIds)
{
    kest::test::ResetAccountingState();
    SetNumber("JBAEnabled", 1);
    SetNumber("CSAFDIPrompt", 1);
    SetText("JBAUserID", "ann");
    SetText("JBAAccountID", "");
    CheckAccountingSystem();
    JBAInvokeInterface();
    EXPECT_TRUE(Shown("CorvaneJBADialog"));
    EXPECT_EQ(kest::test::TextOf("CorvaneJBADialog"), "Corvane Network Accounting");
    EXPECT_TRUE(Shown("CorvaneJBANetFixed"));
    EXPECT_FALSE(Shown("CorvaneJBAReckonerFixed"));
    EXPECT_FALSE(kest::test::Enabled("JBA OK PushButton"));  // no account type makes it optional
    EXPECT_FALSE(AccountingCodesReady);
    SetText("JBAAccountID", "42");
    EXPECT_EQ(CheckJBAOKButton(), 1);
    EXPECT_TRUE(kest::test::Enabled("JBA OK PushButton"));
    EXPECT_TRUE(AccountingCodesReady);
    const std::string ticket = WriteWith(AccountIDVRMKCallback).jobTemplate;
    EXPECT_EQ(ticket, "<job-account-id syntax=\"name\">42</job-account-id>");

    // No ids asked: both emptied, OK enabled, the flag left as it was.
    AccountingCodesReady = false;
    SetNumber("CSAFDIPrompt", 0);
    EXPECT_EQ(CheckJBAOKButton(), 0);
    EXPECT_EQ(kest::test::TextOf("JBAUserID"), "");
    EXPECT_EQ(kest::test::TextOf("JBAAccountID"), "");
    EXPECT_TRUE(kest::test::Enabled("JBA OK PushButton"));
    EXPECT_FALSE(AccountingCodesReady);

    // The other model's network value is no system here: no title, no blocks, nothing required.
    SetNumber("CSAFDIPrompt", 1);
    SetText("CorvaneJBADialog", "untouched");
    ASSERT_TRUE(SetFeatureBoolValue("CorvaneJBANetFixed", "Visibility", false));
    AccountingSystem = 2;
    JBAInvokeInterface();
    EXPECT_EQ(kest::test::TextOf("CorvaneJBADialog"), "untouched");
    EXPECT_FALSE(Shown("CorvaneJBANetFixed"));
    EXPECT_TRUE(kest::test::Enabled("JBA OK PushButton"));
}

TEST_F(RavelR3Test, SetupOkNeedsBothIdsOnlyWhenThePromptIsOff)
{
    kest::test::ResetAccountingState();
    SetNumber("JBAEnabled", 1);
    SetText("JBAUserID", "ann");
    SetText("JBAAccountID", "");
    SetNumber("AcctPrompt", 1);
    InvokeAccountingDialog();
    EXPECT_TRUE(Shown("AccountingSetupDialog"));
    EXPECT_FALSE(kest::test::Enabled("Accounting OK PushButton"));
    SetNumber("AcctPrompt", 0);
    PromptTypeCallback();
    EXPECT_TRUE(kest::test::Enabled("Accounting OK PushButton"));
    // The colour choice is "Never" here: the set-up IDs are the job's.
    SetNumber("AcctPrompt", 2);
    PromptTypeCallback();
    EXPECT_FALSE(kest::test::Enabled("Accounting OK PushButton"));
    SetNumber("AcctPrompt", 1);
    SetText("JBAAccountID", "42");
    PromptTypeCallback();
    EXPECT_TRUE(kest::test::Enabled("Accounting OK PushButton"));
    AccountingOK();
    EXPECT_FALSE(Shown("AccountingSetupDialog"));
    EXPECT_TRUE(AccountingCodesReady);
}

// What Print does with accounting on and the ids not yet given, by "AcctPrompt": 0 opens the
// prompt; 1, and the colour and fax choices that prompt for no job of this model, go on (to the
// print road, which ends the process).
TEST_F(RavelR3Test, PrintButtonByPromptType)
{
    kest::test::ResetAccountingState();
    SetNumber("JBAEnabled", 1);
    SetNumber("AcctPrompt", 0);
    PrintButtonInvocation();
    EXPECT_TRUE(Shown("CorvaneJBADialog"));
    EXPECT_FALSE(AccountingCodesReady);
    for (const int prompt : {1, 2, 3, 4}) {
        SetUp();
        kest::test::ResetAccountingState();
        SetNumber("JBAEnabled", 1);
        SetNumber("AcctPrompt", prompt);
        EXPECT_EXIT(PrintButtonInvocation(), ::testing::ExitedWithCode(1), "") << prompt;
    }
}

TEST_F(RavelR3Test, JobTypeDialogsOfTheModelsJobTypes)
{
    const char* const dialogs[] = {"SecureDialog", "Delay Dialog", "SavedJobType Dialog"};
    const std::pair<int, const char*> cases[] = {{0, nullptr}, {1, "SecureDialog"},
                                                 {2, nullptr}, {3, "Delay Dialog"},
                                                 {4, nullptr}, {5, "SavedJobType Dialog"}};
    for (const auto& [jobType, dialog] : cases) {
        SetUp();
        SetNumber("JobType", jobType);
        JobTypeSetup();
        for (const char* shown : dialogs)
            EXPECT_EQ(Shown(shown), dialog != nullptr && std::string(dialog) == shown)
                << jobType << " " << shown;
    }

    // A private saved job whose passcode is owed opens its dialog from Print; a public one prints.
    SetUp();
    kest::test::ResetAccountingState();
    SetNumber("JBAEnabled", 0);
    SetNumber("JobType", 5);
    SetNumber("SaveSecureJob", 1);
    SetNumber("PromptForSavedPassCode", 1);
    PrintButtonInvocation();
    EXPECT_TRUE(Shown("SavedJobType Dialog"));
    SetUp();
    SetNumber("JBAEnabled", 0);
    SetNumber("JobType", 5);
    SetNumber("SaveSecureJob", 0);
    SetNumber("PromptForSavedPassCode", 1);
    EXPECT_EXIT(PrintButtonInvocation(), ::testing::ExitedWithCode(1), "");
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
    // Both alike: a choice of the front goes to the back, printing option included, and one of
    // the back to the front; so does choosing both alike.
    setFront();
    setBack();
    SetNumber("CoverOptions", 3);
    CFMediaSelectionCB();
    EXPECT_EQ(IntOf("CBType"), 3);
    EXPECT_EQ(IntOf("CBColor"), 2);
    EXPECT_EQ(IntOf("CBPrinting"), 1);
    setBack();
    CBMediaSelectionCB();
    EXPECT_EQ(IntOf("CFType"), 4);
    EXPECT_EQ(IntOf("CFColor"), 5);
    EXPECT_EQ(IntOf("CFPrinting"), 2);
    setFront();
    CoverOptionChange();
    EXPECT_EQ(IntOf("CBType"), 3);
    EXPECT_EQ(IntOf("CBColor"), 2);
    EXPECT_EQ(IntOf("CBPrinting"), 1);
    // A copy asked for while one runs copies nothing.
    setBack();
    CoverMediaSyncBusy = true;
    SynchronizeFrontBackCoverMedia(true);
    CoverMediaSyncBusy = false;
    EXPECT_EQ(IntOf("CBType"), 4);
    EXPECT_EQ(IntOf("CBPrinting"), 2);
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

// --- Saved job ticket ----------------------------------------------------------------------

// A disposition other than save only or save and print: the saved job's collection stays empty
// and the model's text without a token is logged.
TEST_F(RavelR3Test, SavedJobWithABadDispositionLeavesAnEmptyCollection)
{
    SetNumber("JobType", 5);
    Set("SavedFilename", "report");
    ASSERT_TRUE(SetFeatureIntValue("SaveAndPrint", "CurrentIntValue", 2));
    const kest::test::Ticket ticket = WriteWith(JobTypeVRMKCallback);
    EXPECT_EQ(ticket.jobTemplate, "<job-save-disposition syntax=\"collection\"/>");
    EXPECT_EQ(ticket.operation, "");
    EXPECT_EQ(log.take(), std::vector<std::string>{"ERROR/ProductPlugin:  JobTypeVRMKCallback() - "
                                                   "Bad saved job disposition feature value"});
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
