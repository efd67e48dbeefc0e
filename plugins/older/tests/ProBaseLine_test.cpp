// Line D's plugins as the host starts them: each model's plugin loaded with the libraries its GUI
// definition names (libOpalisProBase, liblanfax and the kits where the model has them) into a
// host of the test's own, then driven through its window. A row per model; each test runs in a
// process of its own (ctest), as one plugin does.
#include "BoundNames.h"
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "SnmpAgent.h"

#include <gtest/gtest.h>
#include <olderplugin/ProBaseLine.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kest::test::SnmpAgent;
using kest::test::SnmpAgentAccount;

struct LineDModel {
    const char* name;
    // What the model's start-up and window differ in.
    bool tabsHiddenWithoutStatus;
    bool helpLabelsHiddenWithStatus;
    bool resetsAdvancedTab;
    // The device picture's callback and the object that must answer it.
    const char* deviceMimic;
    const char* deviceMimicFrom;
    bool secureAndDelayFromSetUp;
    // The paper summary's colour line: the models whose advanced paper dialog shows the media
    // colour (its list names it).
    const char* summaryColour = "";
};

const LineDModel kModels[] = {
    {"OpalisK17", true, false, true, "JustInTimeBidi", "libOpalisProBase", false,
     "Color: White&#13;"},
    {"OpalisK18", false, false, false, "OpalisK18JustInTimeBidi", "libOpalisK18", true},
    {"OpalisK19", false, true, true, "OpalisK19JustInTimeBidi", "libOpalisK19", true},
};

// The paper dialogs' names the windows bind and libOpalisProBase answers off its export list.
const char* const kBaseLibraryPaperNames[] = {"InvokeAdvPaperDialog",
                                              "CloseAdvPaperDialog",
                                              "AdvPaperDialogCancel",
                                              "CustomDefCB",
                                              "OkCustomCB",
                                              "CancelCustomCB",
                                              "ConvertInchtoMillimeter",
                                              "ConvertMillimetertoInch"};

void PrintTo(const LineDModel& model, std::ostream* out)
{
    *out << model.name;
}

// The build's plugin and GUI definition of the row's model.
const char* PluginOf(const LineDModel& model)
{
    return OlderTestModelNamed(model.name).plugin;
}

std::string MainGuiOf(const LineDModel& model)
{
    return *OlderTestModelNamed(model.name).profile->mainGui;
}

class LineD : public OlderHostFixture, public ::testing::WithParamInterface<LineDModel> {
  public:
    void SetUp() override
    {
        install(nullptr, nullptr);
        jobTypeFeature = &jobType;
        pHelpBrowser = &help;
        info.setCurrentUserName("user1");
        info.setModelName("Corvane Opalis");
        director.setInstallRoot(root.string());
        fs::create_directories(root / "db");
        linkLibraries({{"libuikit", UIKIT_LIBRARY},
                       {"libOpalisProBase", PROBASE_LIBRARY},
                       {"liblanfax", LANFAX_LIBRARY},
                       {"libstatuskit", STATUSKIT_LIBRARY},
                       {"libpagekit", PAGEKIT_LIBRARY}});
        // The host's writer, which the documents' paper codes go into; the session asks with
        // the version the model's definition names.
        pDriverPDLWriter = &writer;
        director.registerResource("PostscriptPDLWriter", &writer);
        director.registerResource("BiDiSession", &session);
    }
    void TearDown() override
    {
        jobTypeFeature = nullptr;
        pHelpBrowser = nullptr;
        pDriverPDLWriter = nullptr;
        OlderHostFixture::TearDown();
    }
    // Loads the model's plugin and runs its entry in driver mode `mode`, against the printer at
    // `address` (none: no printer address).
    void startUp(int mode, const std::string& address = "")
    {
        info.setDriverMode(mode);
        usePrinterAddress(address);
        ASSERT_TRUE(startPlugin(PluginOf(GetParam()), plugin));
    }
    void click(const char* button)
    {
        GTKObject* widget = director.widget(button);
        ASSERT_NE(widget, nullptr) << button;
        ASSERT_TRUE(widget->activate()) << button;
    }
    bool tooltips() { return director.widget("Device Mimic")->tooltipsEnabled; }
    // The options the next start-up takes from the command line.
    void commandLine(const std::vector<std::string>& options) { info.getReqOptList() = options; }
    // The model's plugin run by the host in driver mode `mode` with a GUI script; whether it
    // ran through, the transcript in `transcript`.
    ::testing::AssertionResult runsThrough(int mode, const std::string& script,
                                           std::string& transcript)
    {
        info.setDriverMode(mode);
        return RanThrough(runScript(PluginOf(GetParam()), script, transcript), transcript);
    }

    JobTypeFeature jobType;
    HelpBrowser help;
    PostscriptPDLWriter writer;
    SnmpSession session;
    void* plugin = nullptr;
};

std::string TrayTable()
{
    std::string table;
    const std::string base = "1.3.6.1.2.1.43.8.2.1.";
    for (int n = 1; n <= 2; ++n) {
        const std::string row = ".1." + std::to_string(n);
        table += base + "13" + row + " string Tray" + std::to_string(n) + "\n";
        table += base + "21" + row + " string plain\n";
    }
    return table;
}

TEST_P(LineD, StartsWithTheStatusWindowWhenThePrinterAnswers)
{
    SnmpAgentAccount v2only;
    v2only.v3 = false;
    SnmpAgent agent(TrayTable(), v2only);
    ASSERT_TRUE(agent.running());
    startUp(1, agent.address());
    EXPECT_TRUE(shown("BiDi Status Button"));
    EXPECT_TRUE(shown("BiDi Logo"));
    EXPECT_TRUE(tooltips());
    EXPECT_FALSE(shown("BiDi Active Jobs Tab"));
    EXPECT_FALSE(shown("BiDi Completed Jobs Tab"));
    EXPECT_EQ(shown("BiDiActiveJobHelp"), !GetParam().helpLabelsHiddenWithStatus);
    EXPECT_EQ(shown("BiDiCompletedJobHelp"), !GetParam().helpLabelsHiddenWithStatus);
}

TEST_P(LineD, StartsWithoutStatusWithoutAPrinterAddress)
{
    startUp(1);
    EXPECT_FALSE(shown("BiDi Status Button"));
    EXPECT_FALSE(shown("BiDi Logo"));
    EXPECT_FALSE(tooltips());
    EXPECT_EQ(shown("BiDi Active Jobs Tab"), !GetParam().tabsHiddenWithoutStatus);
    EXPECT_EQ(shown("BiDi Completed Jobs Tab"), !GetParam().tabsHiddenWithoutStatus);
}

// Every name the window binds is answered as the host binds it, by the plugin, the libraries its
// definition loads or the host; the device picture by the model's own object, the paper dialogs'
// names by libOpalisProBase.
TEST_P(LineD, EveryBoundNameResolvesInTheLoadedObjects)
{
    startUp(1);
    const std::string gui = MainGuiOf(GetParam());
    std::set<std::string> missing;
    for (const std::string& name : BoundNames(gui)) {
        if (director.resolveCallback(name) == nullptr) missing.insert(name);
    }
    EXPECT_EQ(missing, std::set<std::string>{});

    EXPECT_NE(boundFrom(GetParam().deviceMimic).find(GetParam().deviceMimicFrom), std::string::npos)
        << boundFrom(GetParam().deviceMimic);
    for (const char* name : kBaseLibraryPaperNames) {
        if (gui.find(std::string("\"") + name + "\"") == std::string::npos) continue;
        EXPECT_NE(boundFrom(name).find("libOpalisProBase"), std::string::npos)
            << name << " in " << boundFrom(name);
    }
}

// "Default _All" as the user presses it: the installable options only in the queue settings
// modes (2 and 3), where the window shows them (while printing they come from the command line);
// each model leaves alone what it has no Defaults for.
void DefaultAll(LineD& test, int mode, const LineDModel& model, std::string& transcript)
{
    // The host shows a choice by its option's name.
    const std::string kept = model.resetsAdvancedTab ? "LongEdge" : "ShortEdge";
    const bool settings = mode == 2;
    const std::string trays = settings ? "OneTray" : "ThreeTrays";
    if (!settings) test.commandLine({"InstOptLowerTrays=ThreeTrays"});
    EXPECT_TRUE(test.runsThrough(mode,
                                 std::string(R"(choose Duplex "2-Sided, Flip on Short Edge"
choose FeedEdge "Short Edge"
)") + (settings ? "choose InstOptLowerTrays \"3 Trays\"\n" : "expect InstOptLowerTrays hidden\n") +
                                     "press \"Default All Button\"\nexpect Duplex = Simplex\n"
                                     "expect FeedEdge = " +
                                     kept + "\nexpect InstOptLowerTrays = " + trays + "\nquit\n",
                                 transcript));
}

TEST_P(LineD, DefaultAllOutsideTheQueueSettingsKeepsTheInstallableOptions)
{
    std::string transcript;
    DefaultAll(*this, 1, GetParam(), transcript);
}

TEST_P(LineD, DefaultAllInTheQueueSettingsResetsTheInstallableOptions)
{
    std::string transcript;
    DefaultAll(*this, 2, GetParam(), transcript);
}

// The job type's set-up button: a secure job asks for the secure dialog, a delayed one for the
// delay dialog; a normal or sample job only records the job type.
TEST_P(LineD, TheJobTypeSetUpButtonOpensTheJobTypesDialog)
{
    if (!GetParam().secureAndDelayFromSetUp) GTEST_SKIP() << "the base library's button";
    std::string transcript;
    ASSERT_TRUE(runsThrough(1, R"(choose JobType Sample
press JobTypeSetupBtn
expect SecureDialog hidden
expect "Delay Dialog" hidden
choose JobType "Secure Print"
press JobTypeSetupBtn
expect SecureDialog shown
press "Secure Cancel"
choose JobType "Delayed Print"
press JobTypeSetupBtn
expect "Delay Dialog" shown
expect SecureDialog hidden
quit
)",
                            transcript));
    EXPECT_EQ(jobType.GetpJobtype(), 3);
}

// The advanced paper dialog as the user opens it from the paper menu: Cancel (and the close box)
// gives the lists back the paper of the job, OK makes their choice the job's; the summary follows.
TEST_P(LineD, TheAdvancedPaperDialogKeepsItsChoiceOnlyWithOK)
{
    std::string transcript;
    std::string script = R"(choose "Select Paper Menu" "Advanced Paper Selection..."
expect "Advanced Paper Selection Dialog" shown
expect AdvPaperSize = AdvLetter
choose AdvPaperSize A4
expect "Main Media Summary" = "Size: A4&#13;Type: System Defaults"
press "AdvPaper Cancel Button"
expect "Advanced Paper Selection Dialog" hidden
expect "Main Media Summary" = "Size: Letter&#13;Type: System Defaults"
choose "Select Paper Menu" "Advanced Paper Selection..."
expect AdvPaperSize = AdvLetter
choose AdvPaperType Recycled
close "Advanced Paper Selection Dialog"
expect "Main Media Summary" = "Size: Letter&#13;Type: System Defaults"
choose "Select Paper Menu" "Advanced Paper Selection..."
expect AdvPaperType = AdvSystemDefaults
choose AdvPaperSize A4
press "AdvPaper Ok Button"
expect "Advanced Paper Selection Dialog" hidden
choose "Select Paper Menu" "Advanced Paper Selection..."
expect AdvPaperSize = AdvA4
press "AdvPaper Cancel Button"
expect AdvPaperSize = AdvA4
expect "Main Media Summary" = "Size: A4&#13;Type: System Defaults"
quit
)";
    // The summary names the colour where the dialog shows it.
    for (std::size_t at = 0; (at = script.find("&#13;Type:", at)) != std::string::npos;
         at += 10 + std::string(GetParam().summaryColour).size())
        script.insert(at + 5, GetParam().summaryColour);
    ASSERT_TRUE(runsThrough(1, script, transcript));
}

// The custom size dialog of the models that have one (Custom in the advanced paper dialog's size
// list opens it: tests/LineD_test.cpp). The test opens it as the host does and runs each button's
// callback as the host binds it: libOpalisProBase's routines over the plugin's custom size list.
class LineDCustomSize : public LineD {
  public:
    void press(const char* callback)
    {
        auto* function = reinterpret_cast<void (*)()>(director.resolveCallback(callback));
        ASSERT_NE(function, nullptr) << callback;
        function();
    }
};

TEST_P(LineDCustomSize, TheCustomSizeButtonsKeepOrGiveBackTheSize)
{
    startUp(1);
    const auto width = [this] { return features.find("CustomPaperWidth")->number; };
    ASSERT_NE(features.find("CustomPaperWidth"), nullptr);
    features.InvokeCustomPaperDialog(6.0f, 9.0f);
    ASSERT_TRUE(shown("Custom Paper Frame"));
    features.setValue("CustomPaperWidth", 7.0f, nullptr, 1);
    press("CancelCustomCB");
    EXPECT_FALSE(shown("Custom Paper Frame"));
    EXPECT_FLOAT_EQ(width(), 6.0f);

    features.InvokeCustomPaperDialog(6.0f, 9.0f);
    features.setValue("CustomPaperWidth", 7.5f, nullptr, 1);
    press("OkCustomCB");
    EXPECT_FALSE(shown("Custom Paper Frame"));
    float w = 0, h = 0;
    std::string units;
    ASSERT_TRUE(features.GetCustomPaperInfo(w, h, units));
    EXPECT_FLOAT_EQ(w, 7.5f);
    EXPECT_FLOAT_EQ(h, 9.0f);

    // A unit switch keeps the size, however the frame was opened.
    features.InvokeCustomPaperDialog(8.5f, 11.0f);
    SetFeatureWithIndex("PaperUnits", 1, 1, 0);
    press("ConvertInchtoMillimeter");
    EXPECT_FLOAT_EQ(width(), 215.9f);
    SetFeatureWithIndex("PaperUnits", 0, 1, 0);
    press("ConvertMillimetertoInch");
    EXPECT_FLOAT_EQ(width(), 8.5f);
    press("InvokeAdvPaperDialog");
    ASSERT_TRUE(shown("Advanced Paper Selection Dialog"));
    SetFeatureWithIndex("PaperUnits", 1, 1, 0);
    press("ConvertInchtoMillimeter");
    EXPECT_FLOAT_EQ(width(), 215.9f);
    SetFeatureWithIndex("PaperUnits", 0, 1, 0);
    press("ConvertMillimetertoInch");
    EXPECT_FLOAT_EQ(width(), 8.5f);
    press("AdvPaperDialogCancel");

    press("CustomDefCB");
    EXPECT_FLOAT_EQ(width(), 8.5f);
}

// The twelve help topics, registered by libOpalisProBase from the plugin's fragments.
TEST_P(LineD, TheTwelveHelpTopicsAreRegistered)
{
    startUp(1);
    for (const char* topic : {"PaperOutput", "InstallableOptions", "SpecialPages", "ImageOptions",
                              "AdvancedPaperSelection", "LanFax", "Layout", "TextFileOptions",
                              "Advanced", "Accounting", "JobType", "SavedJobType"})
        EXPECT_TRUE(help.hasPage(topic)) << topic;
}

INSTANTIATE_TEST_SUITE_P(Models, LineD, ::testing::ValuesIn(kModels),
                         [](const auto& row) { return std::string(row.param.name); });

// The covers paper summary of the Opalis K17 (the special-pages kit's dialogs): size, type and
// colour on both labels as the combo boxes show them.
class LineDCovers : public LineD {};

TEST_P(LineDCovers, TheSummaryFollowsEachCoverPaperChoiceOnBothLabels)
{
    std::string transcript;
    ASSERT_TRUE(runsThrough(1, R"(choose "Select Paper Menu" Covers...
expect "Add Cover Special Pages Dialog" shown
press "SP Paper Button"
choose SPAdvPaperSize Letter
choose SPAdvPaperType Plain
choose SPAdvPaperColor White
expect "SPAdvanced Paper Media Summary" = "Letter, Plain, White"
expect "SP Add Covers Summary" = "Letter, Plain, White"
choose SPAdvPaperColor Blue
expect "SPAdvanced Paper Media Summary" = "Letter, Plain, Blue"
expect "SP Add Covers Summary" = "Letter, Plain, Blue"
quit
)",
                            transcript));
}

// The Opalis K18 exports covers callbacks its window has no dialog, widgets or features for; run
// as the host would run them, they change nothing and show nothing.
class LineDK18Covers : public LineD {};

TEST_P(LineDK18Covers, TheCoversCallbacksWithoutACoversDialogAreHarmless)
{
    startUp(1);
    ASSERT_EQ(director.widget("Add Cover Special Pages Dialog"), nullptr);
    for (const char* name :
         {"CoversMenuItemCallback", "OpalisK18AddCoversOk", "OpalisK18AddCoversCancel",
          "CoversDialogCancel", "UpdateCoversSummary"}) {
        auto* callback = reinterpret_cast<void (*)()>(dlsym(plugin, name));
        ASSERT_NE(callback, nullptr) << name;
        callback();
    }
    EXPECT_TRUE(shown("Main Driver Window"));
}

INSTANTIATE_TEST_SUITE_P(Models, LineDCustomSize, ::testing::Values(kModels[0], kModels[1]),
                         [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(Models, LineDK18Covers, ::testing::Values(kModels[1]),
                         [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(Models, LineDCovers, ::testing::Values(kModels[0]),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

// The job heads as pure builds from a job's record: the Opalis K17's comment ticket and the
// K18's and K19's attribute heads, their refusals.
TEST(LineDHead, BuildsEachModelsHeadAndRefusesWhatItCannotCarry)
{
    const ProBaseLinePrintRoad comment{};
    const ProBaseLinePrintRoad attributes = {
        .commentTicket = false, .accountingStep = false, .faxStep = false, .shortestPasscode = 1};
    ProBaseLinePrintRoad banner = attributes;
    banner.bannerAttribute = true;
    const std::string accounting = "@PJL SET JOBATTR=\"@JOAU=ann\"\n";
    const struct {
        const char* name;
        const ProBaseLinePrintRoad* road;
        older::probaseline::ProBaseLineJob job;
        older::probaseline::ProBaseLineRefusal refusal;
        const char* second;
    } cases[] = {
        {"K17 fax: no job-type line of its own",
         &comment,
         {.jobType = 4, .bannerPage = 0},
         older::probaseline::ProBaseLineRefusal::None,
         "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n"},
        {"K17 secure with two characters: refused, not sent as a normal job",
         &comment,
         {.jobType = 1, .securePasscode = "12"},
         older::probaseline::ProBaseLineRefusal::SecurePasscode,
         ""},
        {"K17 delayed: the host's line",
         &comment,
         {.jobType = 3,
          .printAfter = "@PJL COMMENT OID_ATT_JOB_PRINT_AFTER \"10:00\";",
          .bannerPage = 1},
         older::probaseline::ProBaseLineRefusal::None,
         "@PJL COMMENT OID_ATT_JOB_PRINT_AFTER \"10:00\";\r\n"
         "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"},
        {"K18 secure with a quote in the passcode: refused",
         &attributes,
         {.jobType = 1, .securePasscode = "12\"3"},
         older::probaseline::ProBaseLineRefusal::Unquotable,
         ""},
        {"K18 secure without a passcode: refused",
         &attributes,
         {.jobType = 1},
         older::probaseline::ProBaseLineRefusal::SecurePasscode,
         ""},
        {"K18 names lose their line ends",
         &attributes,
         {.jobType = 2, .userName = "ann\r\n@PJL", .jobName = "a\"b.ps"},
         older::probaseline::ProBaseLineRefusal::None,
         "@PJL SET HOLD=PROOF\n@PJL SET USERNAME=\"ann@PJL\"\n@PJL SET JOBNAME=\"ab.ps\"\n"},
        {"K19 normal: the banner between the job-type lines and the accounting",
         &banner,
         {.jobType = 0, .bannerPage = 1, .accountingText = accounting},
         older::probaseline::ProBaseLineRefusal::None,
         "@PJL SET JOBATTR=\"@BANR=START\"\n@PJL SET JOBATTR=\"@JOAU=ann\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        older::probaseline::ProBaseLineHead head;
        EXPECT_EQ(older::probaseline::BuildProBaseLineHead(*c.road, c.job, head), c.refusal);
        EXPECT_EQ(head.second, c.second);
        if (c.refusal == older::probaseline::ProBaseLineRefusal::None)
            EXPECT_EQ(head.first.rfind("\x1b%-12345X@PJL JOB", 0), 0u) << head.first;
    }
}

// The default accounting codes: the network form, the general account's "\n", and a code with a
// quote refused rather than rewritten.
TEST(LineDHead, DefaultAccountingLines)
{
    std::string text;
    ASSERT_TRUE(older::probaseline::DefaultAccountingLines(2, 0, "ann", "77", text));
    EXPECT_EQ(text,
              "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,ann\";\r\n"
              "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_ACCTID,77\";\r\n");
    ASSERT_TRUE(older::probaseline::DefaultAccountingLines(1, 2, "ann", "77", text));
    EXPECT_EQ(text,
              "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,ann\";\r\n"
              "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_GROUPACCT,77\";\n");
    EXPECT_FALSE(older::probaseline::DefaultAccountingLines(2, 0, "a\"nn", "77", text));
}

namespace older::models {
extern const ProBaseLineProfile kOpalisK17;
extern const ProBaseLineProfile kOpalisK18;
extern const ProBaseLineProfile kOpalisK19;
}  // namespace older::models

namespace {

// A feature's options as the models' documents must give them: every option in order, or (where
// only some are named) the options at their places, and their count where it is given.
struct OptionTable {
    const char* feature;
    std::vector<std::string> options;
    std::size_t count = 0;
    std::vector<std::pair<std::size_t, std::string>> at = {};
};

std::vector<std::string> Prefixed(const char* prefix, const std::vector<std::string>& words)
{
    std::vector<std::string> options;
    for (const std::string& word : words) options.push_back(prefix + word);
    return options;
}

const std::vector<std::string> kPaperColours = {
    "White",   "Blue",    "Yellow",  "Green",     "Pink",    "Clear",   "Other",
    "Ivory",   "Gray",    "Buff",    "Goldenrod", "Red",     "Orange",  "Custom1",
    "Custom2", "Custom3", "Custom4", "Custom5",   "Custom6", "Custom7", "AnyColor"};
const std::vector<std::string> kPaperTypes = {
    "SystemDefaults", "Plain",      "Transparency", "Recycled", "Labels", "Preprinted", "Bond",
    "Heavyweight",    "Letterhead", "Punched",      "Envelope", "Other",  "Custom1",    "Custom2",
    "Custom3",        "Custom4",    "Custom5",      "Custom6",  "Custom7"};

// The cover paper's sizes: eighteen, A4 and Letter first, the custom size last.
OptionTable CoverSizes(const char* feature)
{
    return {feature, {}, 18, {{0, "SPAdvA4"}, {1, "SPAdvLetter"}, {17, "SPAdvCustom"}}};
}

// What one model's definition gives: the option tables, the features it has none of.
struct ModelDocuments {
    const char* model;
    const ProBaseLineProfile* profile;
    std::vector<OptionTable> tables;
    std::vector<const char*> absent;
};

// The accounting set-up's features as libOpalisProBase reads them.
std::vector<OptionTable> AccountingTables()
{
    return {{"JBAEnabled", {"NoJBA", "StandardAccounting", "NetworkAccounting"}},
            {"AcctPrompt", {"PromptforEveryJob", "DefAcctCodes"}},
            {"DefAcctType", {"JBADefUser", "JBADefGeneral", "JBADefGroup"}},
            {"ConcealUserID", {"False", "True"}},
            {"ConcealAccount", {"False", "True"}}};
}

std::vector<ModelDocuments> LineDDocuments()
{
    const std::vector<OptionTable> common = {
        {"BannerPage", {"LPDBannerOff", "LPDBannerOn"}},
        {"NUpSetting", {}, 0, {{6, "NupBkLet"}}},
    };
    const std::vector<const char*> covers = {
        "SPCoverOptions", "SPCoverPrintingOptions", "SPAdvPaperSize", "SPAdvPaperColor",
        "SPAdvPaperType", "CoverPaperSize",         "CoverPaperType", "CoverPaperColor"};
    std::vector<OptionTable> k17 = {
        {"JobType", {"Normal", "Secure", "Proof", "Delay", "FaxV1"}},
        {"SPCoverOptions", {"CoverNone", "CoverFirst", "CoverFirstLast"}},
        {"SPCoverPrintingOptions", {"SPCoverBlankPrePrinted", "SPCoverPrinted"}},
        CoverSizes("SPAdvPaperSize"),
        CoverSizes("CoverPaperSize"),
        {"SPAdvPaperColor", Prefixed("SPAdv", kPaperColours)},
        {"CoverPaperColor", Prefixed("SPAdv", kPaperColours)},
        {"SPAdvPaperType", Prefixed("SPAdv", kPaperTypes)},
        {"CoverPaperType", Prefixed("SPAdv", kPaperTypes)},
        {"SeparatorType", {"NoSeparators", "BlankSeparators", "PrintedSeparators"}},
        {"SeparatorColor", Prefixed("MC", kPaperColours)},
    };
    std::vector<OptionTable> k18 = {{"JobType", {"Normal", "Secure", "Sample", "Delay"}}};
    std::vector<OptionTable> k19 = k18;
    for (const auto& table : AccountingTables()) {
        k17.push_back(table);
        k19.push_back(table);
    }
    for (auto* tables : {&k17, &k18, &k19})
        tables->insert(tables->end(), common.begin(), common.end());
    return {{"OpalisK17", &older::models::kOpalisK17, k17, {}},
            {"OpalisK18", &older::models::kOpalisK18, k18, covers},
            {"OpalisK19", &older::models::kOpalisK19, k19, {}}};
}

// The features a comma-framed list names.
std::vector<std::string> ListedFeatures(const char* list)
{
    std::vector<std::string> names;
    std::string name;
    for (const char* c = list; *c != '\0'; ++c) {
        if (*c != ',') {
            name += *c;
        } else if (!name.empty()) {
            names.push_back(name);
            name.clear();
        }
    }
    return names;
}

}  // namespace

// Each model's generated feature definition against the option tables of the line's own model
// descriptions, and against the lists the plugin exports: every feature a dialog or tab saves or
// resets is one the definition has.
TEST(LineDDocuments, TheOptionTablesAndListsTheModelsGive)
{
    for (const ModelDocuments& model : LineDDocuments()) {
        SCOPED_TRACE(model.model);
        Features features;
        ASSERT_TRUE(features.load(*model.profile->common.printDriver));
        for (const OptionTable& table : model.tables) {
            SCOPED_TRACE(table.feature);
            const QelFeature* feature = features.find(table.feature);
            ASSERT_NE(feature, nullptr);
            std::vector<std::string> options;
            for (const QelOption& option : feature->options) options.push_back(option.keyword);
            if (table.at.empty()) {
                EXPECT_EQ(options, table.options);
                continue;
            }
            if (table.count != 0) EXPECT_EQ(options.size(), table.count);
            for (const auto& [place, keyword] : table.at) {
                ASSERT_LT(place, options.size());
                EXPECT_EQ(options[place], keyword);
            }
        }
        for (const char* feature : model.absent)
            EXPECT_EQ(features.find(feature), nullptr) << feature;
        const ProBaseLineLists& lists = model.profile->lists;
        for (const char* list :
             {lists.mainTab, lists.optionsTab, lists.layoutTab, lists.textTab, lists.advancedTab,
              lists.installableTab, lists.advPaper, lists.qelPaper, lists.separator,
              lists.customPaperSize, lists.spAddCover, lists.spAdvPaper}) {
            // The K18's cover lists name features its definition does not have (its covers
            // callbacks change nothing there).
            for (const std::string& name : ListedFeatures(list)) {
                if (std::find(model.absent.begin(), model.absent.end(), name) == model.absent.end())
                    EXPECT_NE(features.find(name), nullptr) << list << ": " << name;
            }
        }
    }
}
