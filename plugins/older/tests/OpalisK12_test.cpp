// The Opalis K12 over the Ravel R4's code: its window and export list, its print road (the Opalis
// K8's: no PJL end of job, a fax job's lines twice; the R4's PJL-comment ticket with the
// interleave lines for transparencies only), its a2ps media and booklet sheets, and its start-up
// and printer status against the real snmpd on loopback.
#include <olderplugin/JobTypeDialogs.h>
#include <olderplugin/PageSetup.h>
#include <olderplugin/PjlCommentTicket.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/ProofPrint.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SourceConversion.h>
#include <olderplugin/VariantPrintRoad.h>

#include <ExportTable.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>
#include "DocumentTree.h"
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "PjlTicketLines.h"
#include "PrinterStatusFixture.h"
#include "SnmpAgent.h"
#include "VariantPrintRoadFixture.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

extern "C" {
extern QelGtkObject* pQel;
}

namespace older::models {
extern const SecondLineProfile kOpalisK12;
extern const SecondLineProfile kOpalisK13;
}  // namespace older::models

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using ticketlines::kPrint;
using ticketlines::kSheetNone;

// The names of the window's definition the host binds to no code of the model: its own three,
// the three no code defines, and (the K12) the R4's Defaults its list leaves out.
const std::set<std::string> kUnboundK12 = {"GTKEventHandler",
                                           "Exit",
                                           "ProcessPushButtonHelpInvocation",
                                           "CBMediaSelectionCB",
                                           "SelectPagesPerSheet",
                                           "SelectedFaxJobtype",
                                           "SetMainTabDefault",
                                           "SetLayoutTabDefault",
                                           "SetAdvancedTabDefault",
                                           "SetTextTabDefault",
                                           "SetCustomPaperDialogDefault",
                                           "SetOptionsTabDefault",
                                           "SetInstallableTabDefault",
                                           "DefaultSeparatorDialog",
                                           "PromptTypeCallback",
                                           "EnableAcctSetupOK"};

struct WindowFacts {
    const char* model;
    const SecondLineProfile* profile;
    std::size_t listed;
    std::string title;
    std::string width, height;
    std::vector<std::string> pages;
    std::size_t dialogs;
    bool about;
    const char* accountingBoxesAfter;
};

// The window, its dialogs and the callbacks the export list binds.
TEST(OpalisK12Window, ThePagesDialogsAndCallbacksAreTheModels)
{
    const WindowFacts rows[] = {
        {"OpalisK12",
         &older::models::kOpalisK12,
         144,
         "Corvane Opalis K12 PS",
         "580",
         "540",
         {"Paper/Output", "Image Options", "Layout", "Text Options", "Advanced", "Configuration"},
         15,
         true,
         "InvokeAccountingDialog"},
        {"OpalisK13",
         &older::models::kOpalisK13,
         148,
         "Corvane Opalis K13 PS",
         "620",
         "480",
         {"Paper/Output", "Configuration", "Image Options", "Layout", "Text Options", "Advanced"},
         14,
         false,
         "SetInstallableTabDefault"},
    };
    for (const WindowFacts& row : rows) {
        SCOPED_TRACE(row.model);
        const olderexports::Table table =
            olderexports::Read(OlderTestModelNamed(row.model).exports);
        const std::string list = olderexports::ListText(table);
        EXPECT_EQ(std::count(list.begin(), list.end(), ','), static_cast<long>(row.listed) + 1);
        const std::string ending =
            ",CloseAboutDialog,InvokeAboutDialog,OffTabHelpCallback,EnableButton,";
        EXPECT_EQ(list.ends_with(ending), row.about) << list;
        EXPECT_THAT(list, HasSubstr("," + std::string(row.accountingBoxesAfter) +
                                    ",SwapJBAPromptInfoBoxes,SwapJBADefInfoBoxes,"));
        std::set<std::string> listed;
        for (const olderexports::Row& r : table.rows) {
            if (r.kind == "C" || r.kind == "ALIAS") listed.insert(r.name);
        }
        EXPECT_EQ(listed.size(), row.listed);

        olderdocs_test::Doc gui(*row.profile->common.mainGui);
        ASSERT_NE(gui.root(), nullptr);
        std::vector<std::string> pages;
        std::set<std::string> dialogs;
        std::set<std::string> unbound;
        std::map<std::string, xmlNode*> named;
        olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
            const std::string kind = olderdocs_test::Name(node);
            if (kind == "NotebookPage") pages.push_back(olderdocs_test::Attr(node, "Text"));
            if (kind == "DialogWindow") dialogs.insert(olderdocs_test::Attr(node, "Name"));
            if (olderdocs_test::HasAttr(node, "Name"))
                named[olderdocs_test::Attr(node, "Name")] = node;
            if (olderdocs_test::HasAttr(node, "AddCallback")) {
                const std::string callback = olderdocs_test::Attr(node, "AddCallback");
                if (listed.count(callback) == 0) unbound.insert(callback);
            }
        });
        for (const std::string& name : unbound) EXPECT_EQ(kUnboundK12.count(name), 1u) << name;
        EXPECT_EQ(pages, row.pages);
        EXPECT_EQ(dialogs.size(), row.dialogs);
        EXPECT_EQ(dialogs.count("AboutDialog"), row.about ? 1u : 0u);
        ASSERT_EQ(named.count("Main Driver Window"), 1u);
        EXPECT_EQ(olderdocs_test::Attr(named["Main Driver Window"], "Title"), row.title);
        EXPECT_EQ(olderdocs_test::Attr(named["Main Driver Window"], "Width"), row.width);
        EXPECT_EQ(olderdocs_test::Attr(named["Main Driver Window"], "Height"), row.height);
    }
}

// The booklet's sheets the profile knows by FitNewPaperSize index are the options at those
// indexes in the model's definition.
TEST(OpalisK12Window, TheBookletSheetsAreTheDefinitionsOptions)
{
    for (const SecondLineProfile* model :
         {&older::models::kOpalisK12, &older::models::kOpalisK13}) {
        olderdocs_test::Doc definition(*model->common.printDriver);
        ASSERT_NE(definition.root(), nullptr);
        std::vector<std::string> options;
        olderdocs_test::Walk(definition.root(), [&](xmlNode* node) {
            if (olderdocs_test::Name(node) == "Option" &&
                olderdocs_test::Attr(node->parent->parent, "Keyword") == "FitNewPaperSize")
                options.push_back(olderdocs_test::Attr(node, "Keyword"));
        });
        ASSERT_EQ(options.size(), 19u);
        for (const older::FitPaperSize& size : model->pageSetup->fitPaperSizes) {
            ASSERT_LT(static_cast<std::size_t>(size.index), options.size());
            EXPECT_EQ(options[static_cast<std::size_t>(size.index)], size.keyword);
        }
    }
}

class K12PrintRoad : public ModelPrintRoad<older::models::kOpalisK12> {};

// A PostScript job: the ticket, the header without a dictionary, the copies' setpagedevice, the
// features, a line end and the document; no PJL end of job.
TEST_F(K12PrintRoad, ThePiecesOfAJobAndNoEndOfJob)
{
    print("job.ps");
    features.find("Copies")->number = 0.0f;
    ASSERT_EQ(RunPrintRoad(0), PrintOutcome::Printed);
    const std::string job = printed();
    EXPECT_THAT(job, StartsWith("\x1b%-12345X@PJL JOB\r\n@PJL COMMENT CVQbegin\r\n"));
    std::size_t at = 0;
    for (const std::string& piece :
         {kPrint + kSheetNone + older::kPjlCommentTicketEnd + "%!PS-Adobe-3.0\n",
          std::string("%%EndComments\n"),
          std::string("%%BeginFeature: *Copies\n<< /NumCopies 1 >> setpagedevice\n"),
          std::string("} stopped cleartomark\n\r\n%%EndSetup\n")}) {
        const std::size_t found = job.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece << "\nafter " << at << " in\n" << job;
        at = found + piece.size();
    }
    EXPECT_THAT(job, EndsWith("showpage\n"));
    EXPECT_THAT(job, Not(HasSubstr("@PJL EOJ")));
    EXPECT_TRUE(spoolFolderEmpty());
}

// A fax job: its lines in the ticket right after the job name, then once more in a block of
// their own, with LF line ends, after the features.
TEST_F(K12PrintRoad, AFaxJobCarriesItsLinesTwice)
{
    print("job.ps");
    startFax(true);
    ASSERT_EQ(RunPrintRoad(5), PrintOutcome::Printed);
    const std::string job = printed();
    const std::string phone = "@PJL COMMENT OID_ATT_FAX_DESTINATION_PHONE \"551\";";
    const std::size_t first = job.find(phone);
    ASSERT_NE(first, std::string::npos) << job;
    EXPECT_LT(job.find("OID_ATT_JOB_NAME"), first);
    EXPECT_LT(first, job.find(kSheetNone));
    const std::size_t second = job.find(phone, first + 1);
    ASSERT_NE(second, std::string::npos) << job;
    const std::size_t block = job.find("\x1b%-12345X@PJL JOB\n@PJL COMMENT CVQbegin\n");
    EXPECT_LT(job.find("%%BeginFeature: *Copies"), block);
    EXPECT_LT(block, second);
    EXPECT_LT(second, job.find("@PJL COMMENT CVQend\n@PJL ENTER LANGUAGE = POSTSCRIPT\n"));
    EXPECT_THAT(job, Not(HasSubstr("@PJL EOJ")));
}

// Without recipients a fax job prints nothing: the Print button opens the fax window, and the
// road refuses it.
TEST_F(K12PrintRoad, AFaxJobWithoutRecipientsIsRefused)
{
    expectPrintButtonOpensTheFaxWindowWithoutRecipients();
    EXPECT_EQ(RunPrintRoad(5), PrintOutcome::Refused);
    EXPECT_EQ(printed(), "");
    EXPECT_TRUE(spoolFolderEmpty());
}

// No file, or a secure passcode of three characters: nothing is written.
TEST_F(K12PrintRoad, RefusedJobsWriteNothing)
{
    EXPECT_EQ(RunPrintRoad(0), PrintOutcome::Failed);
    print("job.ps");
    jobType.setPassword("123");
    EXPECT_EQ(RunPrintRoad(1), PrintOutcome::Refused);
    EXPECT_EQ(printed(), "");
    EXPECT_TRUE(spoolFolderEmpty());
}

// The saved job type by the device's disk: no room, the message alone; little room, the dialog
// with the print file's name, then the warning.
TEST_F(K12PrintRoad, TheSavedJobDialogByTheDevicesDisk)
{
    info.setDriverMode(1);
    bind("JobTypeSetCallback", JobTypeSetCallback);
    print("job.ps");
    const char* const noRoom =
        "There is not enough room on the device disk to save jobs at this time.";
    const char* const little =
        "There may not be enough room on the device disk to save jobs at this time.";
    const struct {
        int room;
        bool opens;
        std::vector<std::pair<int, std::string>> popups;
    } cases[] = {{0, false, {{4, noRoom}}}, {2, true, {{2, little}}}, {99, true, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        closePopups();
        director.widget("SavedJobType Dialog")->visible = false;
        type("SavedFilename", "");
        savedJobDiskRoom = c.room;
        choose("JobType", "Normal");
        choose("JobType", "Saved");
        EXPECT_EQ(shown("SavedJobType Dialog"), c.opens);
        EXPECT_EQ(text("SavedFilename"), c.opens ? "job.ps" : "");
        EXPECT_EQ(OpenPopups(), c.popups);
    }
    savedJobDiskRoom = 99;
}

// The a2ps media (216 x 360 is "Index") and the booklet's sheets (the postcards at 11 and 12,
// the envelopes from 13 on).
TEST_F(K12PrintRoad, A2psMediaAndBookletSheets)
{
    std::string medium;
    for (const auto& [width, height, name] :
         {std::tuple{216, 360, "Index"}, std::tuple{612, 972, "Oficio"},
          std::tuple{612, 792, "Letter"}, std::tuple{499, 709, "ISOB5"}}) {
        EXPECT_TRUE(older::DetermineA2PSMediaSize(medium, width, height)) << name;
        EXPECT_EQ(medium, name);
    }
    EXPECT_FALSE(older::DetermineA2PSMediaSize(medium, 500, 700));
    EXPECT_EQ(medium, "Letter");

    const auto& setup = *older::models::kOpalisK12.pageSetup;
    for (const auto& [index, width, height] :
         {std::tuple{1, 612, 792}, std::tuple{10, 612, 972}, std::tuple{11, 288, 432},
          std::tuple{12, 284, 420}, std::tuple{13, 499, 709}, std::tuple{14, 459, 649},
          std::tuple{18, 297, 684}, std::tuple{0, 612, 792}, std::tuple{19, 612, 792}}) {
        int w = 0;
        int h = 0;
        older::GetPaperSizeByPoints(setup, index, w, h);
        EXPECT_EQ(std::pair(w, h), std::pair(width, height)) << index;
    }
}

// Proof print names: a Latin letter with an accent is taken, an apostrophe or a quote refused.
TEST(OpalisK12ProofName, AnAccentIsTakenAnApostropheRefused)
{
    EXPECT_TRUE(older::ValidateProofJobName("  Caf\xe9 r\xc3\xa9sum\xc3\xa9"));
    EXPECT_FALSE(older::ValidateProofJobName("Bob's"));
    EXPECT_FALSE(older::ValidateProofJobName("say \"hi\""));
    EXPECT_FALSE(older::ValidateProofJobName("   "));
    EXPECT_FALSE(older::ValidateProofJobName("\xff"));
}

constexpr const char* kToner = "1.3.6.1.2.1.43.11.1.1";
constexpr const char* kInput = "1.3.6.1.2.1.43.8.2.1";
constexpr const char* kDiskRoom = "1.3.6.1.4.1.64999.8.74.6.2.1.7.22.600.348.1";

// A printer with its toner and trays (name and level each) and its disk room.
std::string Printer(const std::string& tonerLevel, const std::vector<std::string>& trayLevels,
                    int diskRoom)
{
    std::string table = std::string(kToner) + ".6.1.1 string Black Toner\n" + kToner +
                        ".9.1.1 integer " + tonerLevel + "\n";
    for (std::size_t i = 0; i < trayLevels.size(); ++i) {
        const std::string row = ".1." + std::to_string(i + 1);
        table += std::string(kInput) + ".13" + row + " string Tray " + std::to_string(i + 1) + "\n";
        table += std::string(kInput) + ".10" + row + " integer " + trayLevels[i] + "\n";
        table += std::string(kInput) + ".21" + row + " string Plain\n";
    }
    table += std::string(kDiskRoom) + " integer " + std::to_string(diskRoom) + "\n";
    return table + "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
}

// Start-up and printer status over one model's profile.
class K12Startup : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        documents = std::make_unique<ScopedModelDocuments>(model().common);
        install(nullptr, nullptr);
        pDriverPDLWriter = new PostscriptPDLWriter;
        director.registerResource("PostscriptPDLWriter", pDriverPDLWriter);
        pHelpBrowser = &help;
        ForgetPrinterStatusState();
        info.setModelName("Corvane Opalis K12");
        info.setCurrentUserName("hc");
    }
    void TearDown() override
    {
        ForgetPrinterStatusState();
        savedJobDiskRoom = 99;
        delete[] static_cast<char*>(director.fetchResource("PrinterIPAddress"));
        pHelpBrowser = nullptr;
        delete pQel;
        pQel = nullptr;
        delete pDriverPDLWriter;
        pDriverPDLWriter = nullptr;
        documents.reset();
        OlderHostFixture::TearDown();
    }
    virtual const SecondLineProfile& model() const { return older::models::kOpalisK12; }
    bool startUp()
    {
        info.setDriverMode(1);
        director.registerResource("BiDiSession", &session);
        return older::secondline::InitializeSecondLine(&info, model());
    }
    // The set-up dialog's OK with status on at the agent's address.
    void setUpDialog(const kest::test::SnmpAgent& agent)
    {
        InvokeBiDiSetupDialog();
        director.widget("BiDiIPAddress")->text = agent.address();
        SetFeatureWithIndex("BiDiActivation", 1, 4, 0);
        BiDiSetupOk();
        ASSERT_NE(pBiDi, nullptr);
    }
    std::string tooltip(const char* widget)
    {
        std::string value;
        director.widget(widget)->getProperty("Tooltip", value);
        return value;
    }

    HelpBrowser help;
    SnmpSession session;
    std::unique_ptr<ScopedModelDocuments> documents;
};

// The label in bold without the maker's word, no user beside the job type, the 14 help pages in
// their order; status off without a printer address.
TEST_F(K12Startup, TheLabelTheUserAndTheHelpPages)
{
    ASSERT_TRUE(startUp());
    EXPECT_EQ(text("Model Label"), "<span weight='bold' size=\"20480\">Opalis K12</span>");
    EXPECT_THAT(text("JobTypeUserName Label"), Not(HasSubstr("hc")));
    EXPECT_EQ(pBiDi, nullptr);
    const std::vector<std::string> topics = {"PaperOutput",   "M5InstallableOptions",
                                             "SpecialPages",  "SpecialPagesMedia",
                                             "ImageOptions",  "AdvancedPaperSelection",
                                             "LanFax",        "Layout",
                                             "BookletLayout", "TextFileOptions",
                                             "Advanced",      "JobType",
                                             "SavedJobType",  "Accounting"};
    const OlderModelProfile& profile = model().common;
    std::vector<std::string> registered;
    for (std::size_t k = 0; k < profile.helpPageCount; ++k)
        registered.push_back(profile.helpPages[k].topic);
    EXPECT_EQ(registered, topics);
    for (const std::string& topic : topics) EXPECT_TRUE(help.hasPage(topic)) << topic;
}

// Against a printer: the toner tooltip on its full scale of 25000, the trays' in the line's form,
// the disk room read once; a second start without restart asks the printer nothing.
TEST_F(K12Startup, TheStatusDisplaysAndOneContact)
{
    kest::test::SnmpAgent agent(Printer("12500", {"260", "-2", "520", "2000", "100"}, 2));
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp());
    setUpDialog(agent);
    EXPECT_FALSE(shown("BiDiSetupDialog"));
    EXPECT_TRUE(shown("BiDiBlockFixed"));
    EXPECT_EQ(tooltip("TonerStatus"), "Black Toner:  50%");
    EXPECT_EQ(tooltip("TrayStatus"),
              "Tray 1:  OK, Plain\nTray 2:  Unknown  Plain\nTray 3:  OK, Plain\n"
              "Tray 4:  OK, Plain\nTray 5:  OK, Plain");
    EXPECT_EQ(savedJobDiskRoom, 2);

    agent.setTable(Printer("-3", {"1"}, 0));
    EXPECT_TRUE(older::InitializeBiDi(false));
    EXPECT_EQ(savedJobDiskRoom, 2);
    EXPECT_TRUE(older::InitializeBiDi(true));
    EXPECT_EQ(savedJobDiskRoom, 0);
    older::SetTonerStatusTooltip("TonerStatus", 0, 1);
    EXPECT_EQ(tooltip("TonerStatus"), "Black Toner:  0%");
}

class K13Startup : public K12Startup {
  protected:
    const SecondLineProfile& model() const override { return older::models::kOpalisK13; }
};

// The Ravel R4's start-up: the plain model name, the user beside the job type.
TEST_F(K13Startup, ThePlainLabelAndTheUser)
{
    info.setModelName("Corvane Opalis K13");
    ASSERT_TRUE(startUp());
    EXPECT_EQ(text("Model Label"), "Corvane Opalis K13");
    EXPECT_EQ(text("JobTypeUserName Label"), "User Name:  hc");
    EXPECT_EQ(pBiDi, nullptr);
}

// The trays' tooltip in levels divided by 1 at start-up and by 20 in the set-up dialog's OK; a
// level of -3 reads 0 either way; the toner in hundredths of its full scale.
TEST_F(K13Startup, TheTraysTooltipByItsDivisor)
{
    kest::test::SnmpAgent agent(Printer("50", {"400", "-3", "100", "1", "0", "20"}, 99));
    ASSERT_TRUE(agent.running());
    info.setModelName("Corvane Opalis K13");
    ASSERT_TRUE(startUp());
    setUpDialog(agent);
    EXPECT_FALSE(shown("BiDiSetupDialog"));
    EXPECT_EQ(tooltip("TonerStatus"), "Black Toner:  50%");
    EXPECT_EQ(tooltip("TrayStatus"),
              "Tray 1:  20%  Plain\nTray 2:  0%  Plain\nTray 3:  5%  Plain\n"
              "Tray 4:  0%  Plain\nTray 5:  0%  Plain\nTray 6:  1%  Plain");
    // The start-up's refresh divides by 1.
    older::SetTrayStatusTooltip("TrayStatus");
    EXPECT_EQ(tooltip("TrayStatus"),
              "Tray 1:  400%  Plain\nTray 2:  0%  Plain\nTray 3:  100%  Plain\n"
              "Tray 4:  1%  Plain\nTray 5:  0%  Plain\nTray 6:  20%  Plain");
}

}  // namespace
