// The first line's one-toner variants (compiled once with the Opalis K4's descriptor, documents
// and colour accounting, once with the Opalis K5's and the line's services): their documents, the
// entry and printer status against the real snmpd on loopback, each tab's defaults, and the Print
// button (the Opalis K4's accounting policy, the Opalis K5's job types).
#include <olderplugin/FirstLine.h>

#include <ExportTable.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <olderplugin/JobTypeDialogs.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include "DocumentTree.h"
#include "OlderHostFixture.h"
#include "PrinterStatusFixture.h"
#include "SnmpAgent.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifdef KEST_OPALIS_K5
#include "OpalisK5Documents.h"
#else
#include <olderplugin/ColourAccounting.h>
#include "OpalisK4Documents.h"
#endif

extern "C" bool InitializeProductPlugin(GlobalDriverInfo* info);

namespace older::models {
#ifdef KEST_OPALIS_K5
extern const OlderModelProfile kOpalisK5;
#else
extern const OlderModelProfile kOpalisK4;
#endif
}  // namespace older::models

namespace {

using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;
using kest::test::SnmpAgentAccount;
using ::testing::HasSubstr;
using ::testing::Not;

#ifdef KEST_OPALIS_K5
#define ONE_TONER_DOCUMENTS OpalisK5Documents
#define ONE_TONER OpalisK5
constexpr bool kK5 = true;
const OlderModelProfile& kModel = older::models::kOpalisK5;
const char* const kModelName = "Corvane Opalis K5";
constexpr std::size_t kFeatures = 149;
constexpr std::size_t kConstraints = 270;
// The names the window binds that the plugin does not export: the host leaves those widgets
// without a handler (the print-time prompt is never shown).
const std::set<std::string> kUnbound = {
    "JBACancelCallback",   "JBAValidateAcctCodes", "CheckJBAOKButton",    "JBAAudAcctTypeSet",
    "SelectPagesPerSheet", "ValidateDefUserID",    "ValidateDefAccountID"};
const std::vector<std::string> kTopics = {"PaperOutput",     "M5InstallableOptions",
                                          "ImageOptions",    "AdvancedPaperSelection",
                                          "Layout",          "BookletLayout",
                                          "TextFileOptions", "Advanced",
                                          "Accounting",      "JobType",
                                          "BiDiDialog"};
#else
#define ONE_TONER_DOCUMENTS OpalisK4Documents
#define ONE_TONER OpalisK4
constexpr bool kK5 = false;
const OlderModelProfile& kModel = older::models::kOpalisK4;
const char* const kModelName = "Corvane Opalis K4";
constexpr std::size_t kFeatures = 163;
constexpr std::size_t kConstraints = 378;
const std::set<std::string> kUnbound = {"CheckJBAOKButton",           "JBAAudAcctTypeSet",
                                        "SelectedFaxJobtype",         "ValidateSavedFileContent",
                                        "ValidateSavedFolderContent", "SelectPagesPerSheet"};
const std::vector<std::string> kTopics = {"PaperOutput",     "M5InstallableOptions",
                                          "ImageOptions",    "AdvancedPaperSelection",
                                          "Layout",          "BookletLayout",
                                          "TextFileOptions", "Advanced",
                                          "Accounting",      "JobType",
                                          "SavedJobType",    "BiDiDialog"};
#endif

// The widgets' callbacks the host serves itself.
const std::set<std::string> kHostHandlers = {"GTKEventHandler", "Exit",
                                             "ProcessPushButtonHelpInvocation"};

TEST(ONE_TONER_DOCUMENTS, CountsWindowAndTheCallbacksLeftUnbound)
{
    olderdocs_test::Doc features(pPrintDriverXMLData);
    ASSERT_NE(features.root(), nullptr);
    std::size_t featureCount = 0;
    std::size_t constraintCount = 0;
    olderdocs_test::Walk(features.root(), [&](xmlNode* node) {
        if (olderdocs_test::Name(node) == "Feature") ++featureCount;
        if (olderdocs_test::Name(node) == "Constraint") ++constraintCount;
    });
    EXPECT_EQ(featureCount, kFeatures);
    EXPECT_EQ(constraintCount, kConstraints);

    std::set<std::string> exported;
    for (const olderexports::Row& row : olderexports::Read(VARIANT_EXPORTS).rows) {
        if (row.kind == "C" || row.kind == "CXX") exported.insert(row.name);
    }
    olderdocs_test::Doc gui(pMainGuiXMLData);
    ASSERT_NE(gui.root(), nullptr);
    std::set<std::string> unbound;
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        if (olderdocs_test::HasAttr(node, "AddCallback")) {
            std::string name = olderdocs_test::Attr(node, "AddCallback");
            name = name.substr(0, name.find('-'));
            if (!exported.count(name) && !kHostHandlers.count(name)) unbound.insert(name);
        }
        if (olderdocs_test::Attr(node, "Name") == "Main Driver Window") {
            EXPECT_EQ(olderdocs_test::Attr(node, "Title"), std::string(kModelName) + " PS");
            EXPECT_EQ(olderdocs_test::Attr(node, "Width"), "620");
            EXPECT_EQ(olderdocs_test::Attr(node, "Height"), "480");
        }
    });
    EXPECT_EQ(unbound, kUnbound);

    // The help pages start-up registers, in order.
    std::vector<std::string> topics;
    for (const OlderHelpPage& page : olderdocs::kHelpPages) topics.push_back(page.topic);
    EXPECT_EQ(topics, kTopics);
}

// A printer with one toner and one tray.
std::string Printer()
{
    return "1.3.6.1.2.1.43.11.1.1.6.1.1 string Black Toner\n"
           "1.3.6.1.2.1.43.11.1.1.9.1.1 integer 1616\n"
           "1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1\n"
           "1.3.6.1.2.1.43.8.2.1.10.1.1 integer 250\n"
           "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
}

// The model's start-up in a host of its own, a transmit queue whose stand-in kdw program keeps
// the job it is given.
class ONE_TONER : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(nullptr, nullptr);
        pDriverPDLWriter = &writer;
        director.registerResource("PostscriptPDLWriter", pDriverPDLWriter);
        pHelpBrowser = &help;
        jobTypeFeature = &jobType;
        ForgetPrinterStatusState();
        info.setModelName(kModelName);
        info.setCurrentUserName("alice");

        namespace fs = std::filesystem;
        fs::create_directories(root / "spool" / "q-kdw");
        std::ofstream(root / "kdw") << "#!/bin/sh\ncp \"$1\" \"$(dirname \"$0\")/printed\"\n";
        fs::permissions(root / "kdw", fs::perms::owner_all);
        std::ofstream(root / "job.ps") << "%!PS\nshowpage\n";
        info.setQueue("q", "q-kdw", "1");
        info.setQueueDestination("127.0.0.1");
        info.addTargetFile((root / "job.ps").string());
        spool =
            std::make_unique<ScopedEnvironment>("KEST_SpoolDirectory", (root / "spool").string());
#ifndef KEST_OPALIS_K5
        namespace colour = older::colouraccounting;
        colour::accountingSystem = 0;
        colour::ready = false;
        colour::setupOpen = false;
        colour::text.clear();
#endif
    }
    void TearDown() override
    {
        while (!OpenPopups().empty()) CloseCurrentPopupDialog();
        // The start-up's address buffer, which the director keeps for the process.
        delete[] static_cast<char*>(director.fetchResource("PrinterIPAddress"));
        ForgetPrinterStatusState();
        pHelpBrowser = nullptr;
        jobTypeFeature = nullptr;
        delete pQel;
        pQel = nullptr;
        pPDLWriter = nullptr;
        pDriverPDLWriter = nullptr;
        OlderHostFixture::TearDown();
    }
    // Start-up in the driver mode; with an address in the set-up dialog's entry.
    bool startUp(int mode, const std::string& address = "")
    {
        info.setDriverMode(mode);
        director.registerResource("BiDiSession", &session);
        director.presetWidgetText("BiDiIPAddress", address);
        return InitializeProductPlugin(&info);
    }
    int value(const char* widget)
    {
        return director.widget(widget)->value;
    }
    std::string entry(const char* widget)
    {
        std::string read;
        director.widget(widget)->getProperty("Value", read);
        return read;
    }
    // The job the Print button handed to the transmit program; "" when nothing was printed.
    std::string printed()
    {
        std::ifstream in(root / "printed", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::filesystem::remove(root / "printed");
        return text.str();
    }

    PostscriptPDLWriter writer;
    JobTypeFeature jobType;
    HelpBrowser help;
    SnmpSession session;
    ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
    ScopedEnvironment retries{"KEST_SnmpRetries", "1"};
    ScopedEnvironment subsystem{"KEST_PrintingSubsystem", "V5"};
    std::unique_ptr<ScopedEnvironment> spool;
};

// The entry: the help pages, the plain model label, the model feature left as the queue's
// settings leave it, the saved job's user named only by the Opalis K4.
TEST_F(ONE_TONER, TheEntryOfTheModel)
{
    ASSERT_TRUE(startUp(1));
    for (const std::string& topic : kTopics) EXPECT_TRUE(help.hasPage(topic)) << topic;
    for (const char* topic : {"LanFax", "SpecialPages", "SecureJobType", "CoverPages"}) {
        EXPECT_FALSE(help.hasPage(topic)) << topic;
    }
    EXPECT_EQ(help.hasPage("SavedJobType"), !kK5);
    EXPECT_EQ(text("Model Label"), kModelName);
    if (!kK5) {
        EXPECT_EQ(option("InstOptModel"), "MdlC1");
        EXPECT_EQ(text("SavedUserName"), "alice");
    }
    // Without a printer address status is off.
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_EQ(value("BiDiDisabled"), 1);
    EXPECT_EQ(option("BiDiActivation"), "BiDiDisabled");
    EXPECT_FALSE(shown("BiDiBlockFixed"));
}

// Without a help browser nothing is registered and the start-up goes on.
// The model's own paper sizes, trays, folds and covers, as the line's code reads them: the custom
// size where the profile looks for it, the booklet maker's block with each finisher that has one,
// the page types of the cover choices and, in the Opalis K5, the configuration tab second.
TEST_F(ONE_TONER, TheModelsPaperFinishersAndCovers)
{
    ASSERT_TRUE(startUp(1));
    const QelFeature* sizes = features.find("QelPaperSize");
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes->options[static_cast<std::size_t>(kModel.customSizeIndex)].keyword,
              "AdvCustom");
    std::vector<std::string> named;
    for (const auto& option : sizes->options) named.push_back(option.keyword);
    for (const char* size : {"AdvB4", "AdvB5", "AdvB6", "AdvA4Oversize"}) {
        EXPECT_THAT(named, ::testing::Contains(size));
    }
    EXPECT_THAT(named, Not(::testing::Contains("AdvJISB4")));
    EXPECT_NE(features.find("CBSize_JobSize")->optionIndex("CBSize_B5"), -1);
    EXPECT_EQ(features.find("SPCoverOptions")->options.size(), 5u);
    EXPECT_EQ(features.find("SPCoverOptions")->optionIndex("CoverFirstLastSame"),
              kModel.specialPages->sameCoversOption);
    if (kK5) {
        EXPECT_THAT(named, ::testing::Contains("Adv215x330"));
        EXPECT_THAT(named, Not(::testing::Contains("AdvFolio")));
        std::vector<std::string> tabs;
        olderdocs_test::Doc gui(pMainGuiXMLData);
        olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
            if (olderdocs_test::Name(node) == "NotebookPage")
                tabs.push_back(olderdocs_test::Attr(node, "Text"));
        });
        ASSERT_GE(tabs.size(), 2u);
        EXPECT_EQ(tabs[1], "Configuration");
        select("InstOptFinisher", "FinisherProf");
    } else {
        for (const char* size : {"Adv5.5x7", "AdvCom9Env"}) {
            EXPECT_THAT(named, ::testing::Contains(size));
        }
        EXPECT_NE(features.find("QelPaperTray")->optionIndex("AdvTray5"), -1);
        EXPECT_NE(features.find("FoldOptions")->optionIndex("ZTriFold"), -1);
        // The fifth tray waits for five trays.
        const int tray5 = features.find("AdvPaperTray")->optionIndex("AdvTray5");
        select("InstOptLowerTrays", "FourPaperTrays");
        features.applyConstraints();
        EXPECT_EQ(features.find("AdvPaperTray")->lockedOptions.count(tray5), 1u);
        select("InstOptLowerTrays", "FivePaperTrays");
        features.applyConstraints();
        EXPECT_EQ(features.find("AdvPaperTray")->lockedOptions.count(tray5), 0u);
        // Both finishers with a booklet maker show its block.
        select("InstOptFinisher", "HVF");
        InstOptFinisherCB();
        EXPECT_FALSE(shown("BookletFinishingFixed"));
        select("InstOptFinisher", "HVFBM");
    }
    InstOptFinisherCB();
    EXPECT_TRUE(shown("BookletFinishingFixed"));
}

// The Opalis K4's paper colours start at the printer's default; its covers', inserts' and
// exception pages' menus offer the post-process inserter once it is installed; the No. 9
// envelope is fed as an envelope from the bypass tray. The Opalis K5 has none of these.
TEST_F(ONE_TONER, PrinterDefaultColourInserterAndNo9Envelope)
{
    ASSERT_TRUE(startUp(1));
    for (const char* colour : {"PKeyMediaColor", "QelMediaColor"}) {
        EXPECT_EQ(option(colour), kK5 ? "MCAutoColor" : "MCPrtrDef") << colour;
    }
    // Each menu's size, colour and type list: its inserter entry, usable with the inserter.
    for (const char* menu : {"CF", "CB", "Insert", "Exception"}) {
        for (const char* list : {"Size_JobSize", "Color_AutoColor", "Type_AutoType"}) {
            const std::string name = std::string(menu) + list;
            const std::string inserter = name.substr(0, name.find('_') + 1) + "Inserter";
            SCOPED_TRACE(inserter);
            const QelFeature* feature = features.find(name);
            ASSERT_NE(feature, nullptr);
            const int index = feature->optionIndex(inserter);
            if (kK5) {
                EXPECT_EQ(index, -1);
                continue;
            }
            ASSERT_NE(index, -1);
            EXPECT_NE(director.widget(inserter), nullptr);
            select("PPInserter", "PPInserterFalse");
            features.applyConstraints();
            EXPECT_EQ(features.find(name)->lockedOptions.count(index), 1u);
            select("PPInserter", "PPInserterTrue");
            features.applyConstraints();
            EXPECT_EQ(features.find(name)->lockedOptions.count(index), 0u);
        }
    }
    if (kK5) return;
    for (const char* item : {"CFInserterMenuItem", "CBInserterMenuItem", "InsertInserterMenuItem"})
        EXPECT_NE(director.widget(item), nullptr) << item;

    select("AdvPaperSize", "AdvCom9Env");
    select("QelPaperSize", "AdvCom9Env");
    features.applyConstraints();
    EXPECT_EQ(option("AdvPaperType"), "AdvEnvelope");
    EXPECT_EQ(option("AdvPaperTray"), "AdvBypass");
    EXPECT_EQ(option("QelPaperType"), "AdvEnvelope");
    EXPECT_EQ(option("QelPaperTray"), "AdvBypass");
}

TEST_F(ONE_TONER, NoHelpBrowserRegistersNothing)
{
    pHelpBrowser = nullptr;
    EXPECT_TRUE(startUp(1));
    EXPECT_FALSE(help.hasPage("PaperOutput"));
}

// Status against snmpd: a printer that refuses version 3 answers version 2; the toner's tooltip
// is the one toner's level / 125.
TEST_F(ONE_TONER, StatusComesUpOverVersion2)
{
    SnmpAgentAccount account;
    account.v3 = false;
    SnmpAgent agent(Printer(), account);
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp(1, agent.address()));
    ASSERT_NE(pBiDi, nullptr);
    EXPECT_EQ(value("BiDiEnabled"), 1);
    EXPECT_TRUE(shown("BiDiBlockFixed"));
    EXPECT_EQ(info.getTargetAddress(), agent.address());
    std::string tooltip;
    director.widget("TonerStatus")->getProperty("Tooltip", tooltip);
    EXPECT_EQ(tooltip, "Black Toner:  12%");
    EXPECT_EQ(pBiDiConsumableList->size(), 7u);
    // The Opalis K4 keeps its address as the host's target alone; the Opalis K5 as the first line.
    EXPECT_EQ(director.fetchResource("PrinterIPAddress") != nullptr, kK5);
}

// The set-up dialog's OK with status switched off hides the status block and the dialog.
TEST_F(ONE_TONER, SetUpWithStatusOffHidesBlockAndDialog)
{
    ASSERT_TRUE(startUp(1));
    InvokeBiDiSetupDialog();
    ASSERT_TRUE(shown("BiDiSetupDialog"));
    SetFeatureWithIndex("BiDiActivation", 0, 4, 0);
    BiDiSetupOk();
    EXPECT_FALSE(shown("BiDiBlockFixed"));
    EXPECT_FALSE(shown("BiDiSetupDialog"));
    EXPECT_EQ(pBiDi, nullptr);
}

// The status decision over documents of its own: no BiDiActivation feature reads no address; an
// address entry that cannot be read or is empty switches status off.
TEST_F(ONE_TONER, StatusDecision)
{
    ASSERT_TRUE(director.parseXMLBuffer(R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window"><FixedContainer Name="MainFixed">
    <FixedContainer Name="BiDiBlockFixed"/>
    <RadioButton Name="BiDiActivation"><RadioButtonItem Name="BiDiDisabled"/>
      <RadioButtonItem Name="BiDiEnabled"/></RadioButton></FixedContainer></WindowFrame>
</XmlGuiDefinition>)"));
    older::SetActiveProfile(&kModel);
    director.registerResource("BiDiSession", &session);
    info.setTargetAddress("127.0.0.1:9");
    // No feature at all: off, the host's address untouched.
    older::StartPrinterStatus(kModel);
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_EQ(value("BiDiDisabled"), 1);
    EXPECT_EQ(info.getTargetAddress(), "127.0.0.1:9");

    ASSERT_TRUE(features.load(R"(<PrintDriver Version="0.1"><QelSignature>YLBR</QelSignature>
<DocumentProperties><QelFeatures>
 <Feature Keyword="BiDiActivation" Default="BiDiEnabled"><Select Type="Static">
   <Option Keyword="BiDiDisabled" Value="0"/><Option Keyword="BiDiEnabled" Value="1"/>
 </Select></Feature>
</QelFeatures></DocumentProperties><Constraints></Constraints></PrintDriver>)"));
    // Status on, but no address entry to read.
    director.widget("BiDiDisabled")->value = 0;
    older::StartPrinterStatus(kModel);
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_EQ(value("BiDiDisabled"), 1);
    EXPECT_EQ(option("BiDiActivation"), "BiDiDisabled");
    EXPECT_FALSE(shown("BiDiBlockFixed"));
}

// Each tab's defaults reset their lists only; "Default _All" resets every list, the installable
// options only in the queue settings modes.
TEST_F(ONE_TONER, EachTabsDefaultsAndDefaultAll)
{
    ASSERT_TRUE(startUp(2));
    // Features no rule of the model holds to another value.
    const char* const changed[][2] = {{"PrintQuality", kK5 ? "1200x1200" : "QualityEnhanced"},
                                      {"PageBorders", "PageBordersOn"},
                                      {"QelPaperTray", "AdvTray2"},
                                      {"NUpSetting", "Nup4"},
                                      {"BannerPage", kK5 ? "LPDBannerOn" : "BannerPageOn"},
                                      {"PaperUnits", "Millimeters"},
                                      {"InstOptLowerTrays", "FourPaperTrays"}};
    const auto change = [&] {
        for (const auto& [feature, choice] : changed) select(feature, choice);
    };
    const struct {
        void (*setter)();
        std::set<std::string> reset;
    } setters[] = {
        {SetMainTabDefault, {"PrintQuality", "PageBorders", "QelPaperTray"}},
        {SetLayoutTabDefault, {"PageBorders", "NUpSetting"}},
        {SetAdvancedTabDefault, {"BannerPage"}},
        {SetCustomPaperDialogDefault, {"PaperUnits"}},
    };
    for (const auto& s : setters) {
        SCOPED_TRACE(*s.reset.begin());
        change();
        s.setter();
        for (const auto& [feature, choice] : changed) {
            EXPECT_EQ(option(feature) != choice, s.reset.count(feature) == 1) << feature;
        }
    }
    for (const int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        info.setDriverMode(mode);
        change();
        SetDefaultValueToAll();
        EXPECT_EQ(option("PageBorders"), "PageBordersOff");
        EXPECT_EQ(option("PaperUnits"), "SizeInches");
        EXPECT_EQ(option("InstOptLowerTrays"), mode == 1 ? "FourPaperTrays" : "TwoPaperTrays");
    }
}

#ifndef KEST_OPALIS_K5
namespace colour = older::colouraccounting;

const char* const kAccounting = "%%OID_ATT_ACCOUNTING_INFORMATION_AVP ";

// The Opalis K4's Print button with a window: the accounting policy decides between the prompt
// and the default IDs; a job accounting lets through prints at once.
TEST_F(ONE_TONER, PrintByTheAccountingPolicy)
{
    ASSERT_TRUE(startUp(1));
    // Accounting off: printed, no accounting lines.
    PrintButtonInvocation();
    std::string job = printed();
    ASSERT_NE(job, "");
    EXPECT_THAT(job, Not(HasSubstr(kAccounting)));

    // Standard accounting without prompt (in a process whose Print has not yet passed the
    // accounting step): the default IDs' lines.
    colour::ready = false;
    select("JBAEnabled", "StandardAccounting");
    select("AcctPrompt", "AcctPromptNone");
    SetFeatureOptValue("DefUserID", "u1", 1);
    PrintButtonInvocation();
    job = printed();
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    // After the start sheet's line.
    EXPECT_THAT(job, HasSubstr("%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n" +
                               std::string(kAccounting) + "\"CVQ_USERID,u1\";\n"));

    // Prompt for colour: a black-and-white job prints without lines, an automatic one asks.
    const struct {
        const char* policy;
        const char* colourMode;
        const char* jobType;
        bool prompts;
    } cases[] = {
        {"AcctPromptColor", "CCBlackAndWhite", "Normal", false},
        {"AcctPromptColor", "CCAutomatic", "Normal", true},
        {"AcctPromptFax", "CCAutomatic", "Normal", false},
        {"AcctPromptFax", "CCBlackAndWhite", "Fax", true},
        {"AcctPromptColorFax", "CCBlackAndWhite", "Fax", true},
        {"AcctPromptAlways", "CCBlackAndWhite", "Normal", true},
    };
    select("InstOptLanFax", "LanFaxInstalled");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.policy) + " " + c.colourMode + " " + c.jobType);
        colour::ready = false;
        colour::text.clear();
        older::ShowWidget("CorvaneJBADialog", false);
        select("AcctPrompt", c.policy);
        select("ColorMode", c.colourMode);
        select("JobType", c.jobType);
        PrintButtonInvocation();
        EXPECT_EQ(shown("CorvaneJBADialog"), c.prompts);
        job = printed();
        if (c.prompts) {
            EXPECT_EQ(job, "");
        } else if (std::string(c.jobType) == "Normal") {
            EXPECT_NE(job, "");
            EXPECT_THAT(job, Not(HasSubstr(kAccounting)));
        }
    }
}

// The prompt opens empty (the defaults are not filled in); its OK prints, and a second Print
// prints without asking again.
TEST_F(ONE_TONER, APromptedJobPrintsAndTheNextPrintAsksNoMore)
{
    ASSERT_TRUE(startUp(1));
    select("JBAEnabled", "StandardAccounting");
    select("AcctPrompt", "AcctPromptAlways");
    SetFeatureOptValue("DefUserID", "u1", 1);
    PrintButtonInvocation();
    ASSERT_TRUE(shown("CorvaneJBADialog"));
    EXPECT_EQ(entry("JBAAudUserID"), "");
    EXPECT_EQ(printed(), "");
    setText("JBAAudUserID", "typed");
    JBAValidateAcctCodes();
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_THAT(printed(), HasSubstr(std::string(kAccounting) + "\"CVQ_USERID,typed\";\n"));
    PrintButtonInvocation();
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_THAT(printed(), HasSubstr("CVQ_USERID,typed"));
}

// The set-up dialog arms the colour warning whatever the job's colour: a colour prompt chosen for a
// job in black and white still warns.
TEST_F(ONE_TONER, TheColourWarningWhateverTheJobsColour)
{
    ASSERT_TRUE(startUp(1));
    select("ColorMode", "CCBlackAndWhite");
    InvokeAccountingDialog();
    ASSERT_TRUE(shown("AccountingSetupDialog"));
    select("JBAEnabled", "StandardAccounting");
    select("AcctPrompt", "AcctPromptColor");
    PromptTypeCallback();
    EXPECT_TRUE(shown("AcctColorWarningDialog"));
}

// A fax job without recipients is not submitted: the fax window opens instead.
TEST_F(ONE_TONER, AFaxWithoutRecipientsIsNotPrinted)
{
    ASSERT_TRUE(startUp(1));
    select("InstOptLanFax", "LanFaxInstalled");
    select("JobType", "Fax");
    PrintButtonInvocation();
    EXPECT_EQ(printed(), "");
}
#else
// The Opalis K5's job types: the sample and delayed jobs' lines, no dialog for Normal or Sample,
// a secure job with a passcode of 3 characters refused; accounting set in its dialog adds no
// lines and asks nothing.
TEST_F(ONE_TONER, JobTypesAndNoAccounting)
{
    ASSERT_TRUE(startUp(1));
    select("JBAEnabled", "StandardAccounting");
    select("AcctPrompt", "DefAcctCodes");
    SetFeatureOptValue("DefUserID", "u1", 1);
    for (const char* type : {"Normal", "Sample"}) {
        select("JobType", type);
        JobTypeSetCallback();
        EXPECT_FALSE(shown("SecureDialog")) << type;
        EXPECT_FALSE(shown("Delay Dialog")) << type;
    }
    PrintButtonInvocation();
    std::string job = printed();
    EXPECT_THAT(job, HasSubstr("%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;\n"));
    EXPECT_THAT(job, Not(HasSubstr("OID_ATT_ACCOUNTING")));
    EXPECT_FALSE(shown("CorvaneJBADialog"));

    select("JobType", "Delay");
    JobTypeSetCallback();
    EXPECT_TRUE(shown("Delay Dialog"));
    DialogOkDelayCB();
    PrintButtonInvocation();
    EXPECT_THAT(printed(), HasSubstr("%%OID_ATT_JOB_PRINT_AFTER \""));

    select("JobType", "Secure");
    JobTypeSetCallback();
    EXPECT_TRUE(shown("SecureDialog"));
    jobType.setPassword("123");
    PrintButtonInvocation();
    EXPECT_EQ(printed(), "");
    jobType.setPassword("1234");
    PrintButtonInvocation();
    EXPECT_THAT(printed(), HasSubstr("OID_VAL_JOB_TYPE_SECURE_PRINT;\n%%OID_ATT_JOB_PASSWORD \""));
}
#endif

}  // namespace
