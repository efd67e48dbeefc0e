// Line E's plugins as the host starts them: each model's plugin loaded with the libraries its GUI
// definition names (libRavelBase, and liblanfax for the Ravel R16) into a host of the test's own,
// then driven through its window. A row per model; each test runs in a process of its own
// (ctest), as one plugin does.
#include "BoundNames.h"
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "SnmpAgent.h"

#include <gtest/gtest.h>
#include <olderplugin/RavelBaseLine.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Features.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

const RavelBaseLineProfile* RavelBaseLineProfileNamed(std::string_view name);

namespace {

namespace fs = std::filesystem;

struct LineEModel {
    const char* name;
    const char* displayName;
    const char* title;
    const char* exportList;
    // libRavelBase's load mode and entry; whether liblanfax follows it.
    const char* baseMode;
    const char* baseEntry;
    bool lanfax;
    // The status entries: SNMP version ("" none) and whether the console line is read.
    const char* snmpVersion;
    bool console;
    // The job types' values in the order of their options.
    const char* jobTypeValues;
    const char* product;
};

constexpr const char* kR13List =
    ",InitializeProductPlugin,SetMainTabDefault,SetOptionsTabDefault,SetLayoutTabDefault,"
    "SetAdvancedTabDefault,SetInstallableTabDefault,SetDefaultValueToAll,DefaultAdvPaperDialog,"
    "PSPrintButtonInvocation,SecurePrintOk,SecurePrintCancel,PSJobTypeSetCallback,"
    "PSSeparatorMenuItemCB,";
constexpr const char* kR19List =
    ",InitializeProductPlugin,DefaultAdvPaperDialog,SetMainTabDefault,SetOptionsTabDefault,"
    "SetLayoutTabDefault,SetAdvancedTabDefault,SetInstallableTabDefault,SetDefaultValueToAll,";
constexpr const char* kR16Head =
    ",InitializeProductPlugin,SetMainTabDefault,SetOptionsTabDefault,SetLayoutTabDefault,"
    "SetAdvancedTabDefault,SetInstallableTabDefault,SetDefaultValueToAll,DefaultAdvPaperDialog,";

const std::string kR13Full = std::string(kR13List) + "InvokeInstOptDialog,InstOptCancel,InstOptOk,";
const std::string kR16List = std::string(kR16Head) +
                             "RavelR16PrintButtonInvocation,SecurePrintOk,SecurePrintCancel,"
                             "RavelR16JobTypeSetCallback,";
const std::string kR18List =
    std::string(kR16Head) + "LarkinPrintButtonInvocation,SecurePrintOk,SecurePrintCancel,";

const LineEModel kModels[] = {
    {"RavelR13", "Ravel R13 Library", "Corvane Ravel R13 Color Laser Printer Document Properties",
     kR13Full.c_str(), "GLOBAL_NOW", "R3Initialize", false, "1", false, "0 1 2", "T41"},
    {"RavelR14", "Ravel R14 Library", "Corvane Ravel R14 Color Laser Printer Document Properties",
     kR13List, "GLOBAL_NOW", "R3Initialize", false, "1", false, "0 1 2", "T41"},
    {"RavelR15", "Ravel R15 Library", "Corvane Ravel R15 Color Laser Printer Document Properties",
     kR13List, "GLOBAL_NOW", "R3Initialize", false, "1", false, "0 1 2", "T41"},
    {"OpalisK20", "Opalis K20 Library", "Corvane Opalis K20 PS",
     ",InitializeProductPlugin,SetMainTabDefault,SetImageOptionsTabDefault,SetLayoutTabDefault,"
     "SetAdvancedTabDefault,SetInstallableTabDefault,SetDefaultValueToAll,PrintCallback,",
     "GLOBAL_NOW", "R3InitializeSNMPv3", false, "", false, "0", "OpalisK20"},
    {"RavelR16", "Ravel R16 Library", "Corvane Ravel R16 Color Laser Printer Document Properties",
     kR16List.c_str(), "GLOBAL_NOW", "R3InitializeSNMPv3", true, "3", true, "0 1 2 3 4 5", "T41"},
    {"RavelR17", "Ravel R17 Library", "Corvane Ravel R17 PS",
     ",InitializeProductPlugin,SetMainTabDefault,SetLayoutTabDefault,SetAdvancedTabDefault,"
     "SetInstallableTabDefault,SetCustomDialogDefault,SetDefaultValueToAll,PaperSizeCallback,"
     "PrintCallback,CloseCustomPaperDialog,",
     "GLOBAL_NOW", "R3Initialize", false, "1", false, "0", "RavelR17"},
    {"RavelR18", "Ravel R18 Library", "Corvane Ravel R18 Color Laser Printer Document Properties",
     kR18List.c_str(), "GLOBAL_NOW", "R3InitializeSNMPv3", false, "3", true, "0 1 2 3 4", "T41"},
    {"RavelR19", "Corvane Ravel R19 Color Laser Printer Library",
     "Corvane Ravel R19 Color Laser Printer Document Properties", kR19List, "GLOBAL_LAZY",
     "R3Initialize", false, "1", true, "0 4 1 2 3", "T41"},
    {"RavelR20", "Ravel R20 Library", "Corvane Ravel R20 Color Laser Printer Document Properties",
     ",InitializeProductPlugin,SetMainTabDefault,SetOptionsTabDefault,SetLayoutTabDefault,"
     "SetAdvancedTabDefault,SetInstallableTabDefault,SetDefaultValueToAll,DefaultAdvPaperDialog,",
     "GLOBAL_NOW", "R3Initialize", false, "1", true, "0 1 2 3 4", "T41"},
    {"RavelR21", "Ravel R21 Library", "Corvane Ravel R21 PS Document Properties", kR19List,
     "GLOBAL_LAZY", "R3Initialize", false, "1", true, "0 1 2 3 4", "T41"},
};

// The names the windows bind that the host answers itself.
const std::set<std::string> kHost = {"GTKEventHandler", "Exit", "ProcessPushButtonHelpInvocation",
                                     "HelpCustomCB"};
// The names the windows bind that no loaded object answers (the host finds nothing and the widget
// does nothing), and whether the widgets bound to them are hidden: the secure dialog's Help has no
// help page behind it on these models and is hidden; the print-to-file button shows, and the
// model's README says it does nothing.
const std::map<std::string, bool> kUnanswered = {{"HelpSecureCB", true}, {"PrintToFileCB", false}};

// The callbacks the windows bind that libRavelBase answers: its export list's and those no plugin
// defines (the settings files, the margins' units, the N-up choice, the paper dialogs).
const std::set<std::string> kBaseLibrary = {"SecureDialogErrorDialog",
                                            "UpdateAdvPaperSizeSummary",
                                            "UpdateAdvPaperSummaryViaComboBox",
                                            "JobTypeSetCallback",
                                            "TransparencySeparatorMenuItemCallback",
                                            "PrintButtonInvocation",
                                            "DefaultDialogCallback",
                                            "InvokeLoadSettingsDialog",
                                            "InvokeSaveSettingsDialog",
                                            "InvokeWriteZOLT",
                                            "ConvertMarginUnits",
                                            "InvokeAdvPaperDialog",
                                            "AdvPaperDialogOk",
                                            "AdvPaperDialogCancel",
                                            "CloseAdvPaperDialog",
                                            "ChangeNupSettings",
                                            "UpdateNupSettings",
                                            "CustomDefCB",
                                            "OkCustomCB",
                                            "CancelCustomCB",
                                            "ConvertInchtoMillimeter",
                                            "ConvertMillimetertoInch"};

void PrintTo(const LineEModel& model, std::ostream* out)
{
    *out << model.name;
}

const char* PluginOf(const LineEModel& model)
{
    return OlderTestModelNamed(model.name).plugin;
}

const RavelBaseLineProfile& ProfileOf(const LineEModel& model)
{
    const RavelBaseLineProfile* profile = RavelBaseLineProfileNamed(model.name);
    EXPECT_NE(profile, nullptr) << model.name;
    return *profile;
}

std::string MainGuiOf(const LineEModel& model)
{
    return *ProfileOf(model).common.mainGui;
}

std::string FeaturesOf(const LineEModel& model)
{
    return *ProfileOf(model).common.printDriver;
}

class LineE : public OlderHostFixture, public ::testing::WithParamInterface<LineEModel> {
  public:
    void SetUp() override
    {
        install(nullptr, nullptr);
        jobTypeFeature = &jobType;
        pHelpBrowser = &help;
        info.setCurrentUserName("user1");
        info.setModelName("Corvane Ravel");
        director.setInstallRoot(root.string());
        // The host's writer, which the documents' page codes and libRavelBase's start-up take.
        pDriverPDLWriter = &writer;
        director.registerResource("PostscriptPDLWriter", &writer);
        director.registerResource("BiDiSession", &session);
        linkLibraries({{"libuikit", UIKIT_LIBRARY},
                       {"libRavelBase", RAVELBASE_LIBRARY},
                       {"liblanfax", LANFAX_LIBRARY}});
    }
    void TearDown() override
    {
        jobTypeFeature = nullptr;
        pHelpBrowser = nullptr;
        pDriverPDLWriter = nullptr;
        OlderHostFixture::TearDown();
    }
    // Loads the model's plugin with every name bound at once and runs its entry in driver mode
    // `mode`, against the printer at `address` (none: no printer address); its result.
    bool startUp(int mode, const std::string& address = "")
    {
        info.setDriverMode(mode);
        usePrinterAddress(address);
        return startPlugin(PluginOf(GetParam()), plugin);
    }
    // The model's plugin run by the host in driver mode `mode` with a GUI script; the host's
    // status, the transcript in `transcript`.
    int run(int mode, const std::string& script, std::string& transcript)
    {
        info.setDriverMode(mode);
        return runScript(PluginOf(GetParam()), script, transcript);
    }
    ::testing::AssertionResult runsThrough(int mode, const std::string& script,
                                           std::string& transcript)
    {
        return RanThrough(run(mode, script, transcript), transcript);
    }

    JobTypeFeature jobType;
    HelpBrowser help;
    PostscriptPDLWriter writer;
    SnmpSession session;
    void* plugin = nullptr;
};

// The descriptor and the feature lists as the host reads them by name, before the entry runs.
TEST_P(LineE, TheDescriptorAndTheListsAreTheModels)
{
    const LineEModel& model = GetParam();
    void* handle = dlopen(PluginOf(model), RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    const auto text = [handle](const char* name) -> std::string {
        const auto* value = static_cast<const char* const*>(dlsym(handle, name));
        return value != nullptr && *value != nullptr ? *value : "(none)";
    };
    EXPECT_EQ(text("_CorvaneSOVersion"), "0.1");
    EXPECT_EQ(text("_CorvaneSOInitializeFunction"), "InitializeProductPlugin");
    EXPECT_EQ(text("_CorvaneSODisplayName"), model.displayName);
    EXPECT_EQ(text("_CorvaneSOExportList"), model.exportList);
    const auto* version = static_cast<const int*>(dlsym(handle, "_lib_version"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(*version, 1);
    const RavelBaseLineLists& lists = ProfileOf(model).lists;
    const std::pair<const char*, const char*> exported[] = {
        {"MainTabFeatureList", lists.mainTab},
        {"OptionsTabFeatureList", lists.optionsTab},
        {"ImageOptionsTabFeatureList", lists.imageOptionsTab},
        {"LayoutTabFeatureList", lists.layoutTab},
        {"AdvancedTabFeatureList", lists.advancedTab},
        {"InstallableTabFeatureList", lists.installableTab},
        {"AdvPaperFeatureList", lists.advPaper},
        {"QelPaperFeatureList", lists.qelPaper},
        {"CustomDialogFeatureList", lists.customDialog}};
    for (const auto& [name, list] : exported) {
        // A list the model has is exported; one it has not ("," in the profile) is not.
        EXPECT_EQ(text(name), std::string(list) == "," ? "(none)" : list) << name;
    }
    dlclose(handle);
}

// Every feature the lists name is one of the model's feature definition, so that the tabs'
// Defaults, saves and restores reach each of them.
TEST_P(LineE, EveryListedFeatureIsDefined)
{
    const std::string features = FeaturesOf(GetParam());
    const RavelBaseLineLists& lists = ProfileOf(GetParam()).lists;
    for (const char* list : {lists.mainTab, lists.optionsTab, lists.imageOptionsTab,
                             lists.layoutTab, lists.advancedTab, lists.installableTab,
                             lists.advPaper, lists.qelPaper, lists.customDialog}) {
        const std::string text = list;
        for (std::size_t at = 1; at < text.size();) {
            const std::size_t end = text.find(',', at);
            const std::string keyword = text.substr(at, end - at);
            EXPECT_NE(features.find("Keyword=\"" + keyword + "\""), std::string::npos) << keyword;
            at = end + 1;
        }
    }
}

// A feature as the model gives it: a choice's options in order, or a spin's limit (options
// null); the default where the model names one (null where it does not).
struct ModelFeature {
    const char* keyword;
    const char* options;
    const char* defaultValue;
    float max = 0.0f;
};

// The option tables the models give, each with the models it stands for.
struct ModelFeatureTable {
    std::vector<std::string> models;
    std::vector<ModelFeature> features;
};

const ModelFeatureTable kModelFeatures[] = {
    {{"RavelR13", "RavelR14", "RavelR15"}, {{"JobType", "Normal Secure Proof", nullptr}}},
    {{"RavelR16"}, {{"JobType", "Normal Secure Proof Saved Personal FaxV1", nullptr}}},
    {{"RavelR18", "RavelR19", "RavelR20", "RavelR21"},
     {{"JobType", "Normal Secure Proof Saved Personal", nullptr}}},
    {{"OpalisK20", "RavelR17"},
     {{"JobType", "Normal", nullptr},
      {"Copies", nullptr, "1"},
      {"AutoFit", "PageSizePrompt PageSizeScale PageSizeCrop", "PageSizePrompt"},
      {"Duplex", "None LongEdge ShortEdge", nullptr},
      {"InstOptLowerTrays", "None ExtraTray", nullptr}}},
    // The booklet of the models whose roads impose one by BookletSetting.
    {{"RavelR13", "RavelR14", "RavelR15", "RavelR16", "RavelR18"},
     {{"BookletSetting", "BookletOff BookletOn", nullptr},
      {"N-UpOutlines", "False True", nullptr},
      {"GutterValue", nullptr, "24", 216.0f},
      {"CreepValue", nullptr, "0", 1.0f},
      {"TargetPaperSize",
       "UseJobSetting TargetAdvA4 TargetAdvLetter TargetAdvLegal TargetAdvTabloid TargetAdvA5 "
       "TargetAdvISOB5 TargetAdvExecutive TargetAdvUSFolio TargetAdvMonarchEnv TargetAdvCom10Env "
       "TargetAdvDLEnv TargetAdvC5Env",
       nullptr}}},
    {{"RavelR19"},
     {{"InstOptLowerTrays", "None OneExtraTray TwoExtraTrays", nullptr},
      {"InstOptModel", "NRavelR19 DNRavelR19 DPRavelR19 DTRavelR19 DXRavelR19", nullptr},
      {"InstOptHardDrive", "False True", nullptr}}},
    {{"OpalisK20"},
     {{"Copies", nullptr, "1", 9999.0f},
      {"TonerSaver", "False True", nullptr},
      {"ImageQuality", "ImageQualityPrinter ImageQualityNormal ImageQualityText ImageQualityImage",
       nullptr},
      {"AdvPaperType",
       "AdvAutoSelect AdvPlain AdvBond AdvTransparency AdvCardStock AdvLabels AdvPreprinted "
       "AdvColored AdvEnvelope AdvThick AdvThin",
       nullptr},
      {"AdvPaperSize",
       "AdvLetter AdvLegal AdvExecutive AdvA4 AdvA5 AdvB5JIS AdvFolio AdvCom10Env AdvDLEnv "
       "AdvC5Env AdvC6Env AdvISOB5 AdvMonarchEnv AdvA6 AdvStatement",
       "AdvLetter"},
      {"AdvPaperTray", "Bypass Tray1 Tray2 ManualFeed", "Tray1"}}},
    {{"RavelR17"},
     {{"AdvPaperSize",
       "AdvLetter AdvLegal AdvExecutive AdvStatement AdvA4 AdvA5 AdvA6 AdvFolio AdvB5JIS AdvISOB5 "
       "AdvCom10Env AdvDLEnv AdvC5Env AdvC6Env AdvMonarchEnv AdvPostcard AdvIndexCard AdvCustom",
       "AdvLetter"},
      {"NUpSetting", "Nup1 Nup2 Nup4 Nup6 Nup9 Nup16 NupBkLet", nullptr},
      {"CustomPaperWidth", nullptr, "8.5"},
      {"CustomPaperHeight", nullptr, "11"},
      {"PaperUnits", "SizeInches Millimeters", nullptr},
      {"PrintQuality", "600dpi 1200dpi Draft", nullptr},
      {"AdvPaperTray", "AutoTray Tray1 Tray2 Tray3 MPT", "AutoTray"},
      {"InstOptDuplex", "NoDuplexInstalled DuplexInstalled", nullptr}}},
};

// The feature's options in order, or a spin's default and limit, as a text to compare.
std::string Described(const QelFeature& feature, const ModelFeature& expected)
{
    if (expected.options == nullptr) {
        std::ostringstream spin;
        spin << "spin " << feature.number;
        if (expected.max > 0.0f) spin << " max " << feature.max;
        return spin.str();
    }
    std::string options;
    for (const QelOption& option : feature.options)
        options += (options.empty() ? "" : " ") + option.keyword;
    if (expected.defaultValue != nullptr)
        options +=
            " default " + feature.options.at(static_cast<std::size_t>(feature.index)).keyword;
    return options;
}

std::string Described(const ModelFeature& expected)
{
    if (expected.options == nullptr) {
        std::ostringstream spin;
        spin << "spin " << expected.defaultValue;
        if (expected.max > 0.0f) spin << " max " << expected.max;
        return spin.str();
    }
    return std::string(expected.options) + (expected.defaultValue != nullptr
                                                ? std::string(" default ") + expected.defaultValue
                                                : "");
}

// Every option table the models give against the model's own feature definition, as the host
// loads it: the options in their order, the defaults and limits the model names.
TEST_P(LineE, TheFeaturesAreTheModelsOwn)
{
    Features definition;
    ASSERT_TRUE(definition.load(FeaturesOf(GetParam()).c_str()));
    for (const ModelFeatureTable& table : kModelFeatures) {
        if (std::find(table.models.begin(), table.models.end(), GetParam().name) ==
            table.models.end())
            continue;
        for (const ModelFeature& expected : table.features) {
            const QelFeature* feature = definition.find(expected.keyword);
            ASSERT_NE(feature, nullptr) << expected.keyword;
            EXPECT_EQ(Described(*feature, expected), Described(expected)) << expected.keyword;
        }
    }
}

// What the documents give the host: the libraries it loads and their entries, the window, the
// status entries, the product and the job types' values.
TEST_P(LineE, TheDocumentsGiveTheHostTheModelsLibrariesWindowAndStatus)
{
    const LineEModel& model = GetParam();
    const std::string gui = MainGuiOf(model);
    EXPECT_NE(gui.find("<SharedObjectLoad SharedObjectFilename=\"lib/libuikit\" "
                       "SharedObjectMode=\"GLOBAL_LAZY\"/>"),
              std::string::npos);
    EXPECT_NE(gui.find("<SharedObjectLoad SharedObjectFilename=\"lib/libRavelBase\" "
                       "SharedObjectMode=\"" +
                       std::string(model.baseMode) + "\" PostInitializeFunction=\"" +
                       model.baseEntry + "\"/>"),
              std::string::npos);
    EXPECT_EQ(gui.find("lib/liblanfax") != std::string::npos, model.lanfax);
    EXPECT_NE(gui.find("<WindowFrame Name=\"Main Driver Window\" Title=\"" +
                       std::string(model.title) + "\" Width=\"620\" Height=\"480\">"),
              std::string::npos);
    const std::regex snmp(R"rx(<BaseSNMPSettings SNMPVersion="(\d)")rx");
    std::smatch version;
    EXPECT_EQ(std::regex_search(gui, version, snmp) ? version[1].str() : "", model.snmpVersion);
    if (std::string(model.snmpVersion) == "3") {
        EXPECT_NE(gui.find("BiDiAccount=\"bidiuser\""), std::string::npos);
    }
    EXPECT_EQ(gui.find("1.3.6.1.2.1.43.16.5.1.2.1.1") != std::string::npos, model.console);

    const std::string features = FeaturesOf(model);
    EXPECT_NE(features.find("<QelSignature>ZK01</QelSignature>"), std::string::npos);
    EXPECT_NE(features.find("<ProductData1>" + std::string(model.product) + "</ProductData1>"),
              std::string::npos);
    const std::size_t jobTypes = features.find("<Feature Keyword=\"JobType\"");
    ASSERT_NE(jobTypes, std::string::npos);
    const std::string jobTypeFeature =
        features.substr(jobTypes, features.find("</Feature>", jobTypes) - jobTypes);
    std::string values;
    const std::regex value(R"rx(Value="(\d+)")rx");
    for (auto it = std::sregex_iterator(jobTypeFeature.begin(), jobTypeFeature.end(), value);
         it != std::sregex_iterator(); ++it) {
        values += (values.empty() ? "" : " ") + (*it)[1].str();
    }
    EXPECT_EQ(values, model.jobTypeValues);
    // The printer's words for the installable options, in three models alone.
    const std::string name = model.name;
    EXPECT_EQ(features.find("<PGMaps>") != std::string::npos,
              name == "OpalisK20" || name == "RavelR17" || name == "RavelR19");
}

// The host keeps the PGMaps of the models that carry them, by feature.
TEST_P(LineE, TheHostKeepsTheModelsPGMaps)
{
    ASSERT_TRUE(startUp(1));
    const std::string name = GetParam().name;
    const QelPGMap* trays = features.pgMap("InstOptLowerTrays");
    if (name != "OpalisK20" && name != "RavelR17" && name != "RavelR19") {
        EXPECT_EQ(trays, nullptr);
        return;
    }
    ASSERT_NE(trays, nullptr);
    EXPECT_EQ(trays->defaultOption, "None");
    EXPECT_EQ(trays->options.back().value, name == "RavelR19" ? 2 : 1);
    EXPECT_EQ(features.pgMap("InstOptDuplex") != nullptr, name == "RavelR17");
    EXPECT_EQ(features.pgMap("InstOptModel") != nullptr, name == "RavelR19");
}

// The names of the widgets the GUI definition binds to `callback` (one element a line).
std::vector<std::string> WidgetsBoundTo(const std::string& gui, const std::string& callback)
{
    std::vector<std::string> widgets;
    std::istringstream lines(gui);
    const std::regex name(R"rx(\bName="([^"]+)")rx");
    for (std::string line; std::getline(lines, line);) {
        std::smatch found;
        if (line.find("AddCallback=\"" + callback + "\"") != std::string::npos &&
            std::regex_search(line, found, name))
            widgets.push_back(found[1]);
    }
    return widgets;
}

// Every name the window binds is answered as the host binds it: by the plugin, libRavelBase (the
// names it answers for this line from there) or the process scope, the plugin loaded with every
// name bound at once after its libraries.
TEST_P(LineE, EveryBoundNameResolvesInTheLoadedObjects)
{
    ASSERT_TRUE(startUp(1));
    const std::string gui = MainGuiOf(GetParam());
    std::set<std::string> missing;
    for (const std::string& name : BoundNames(gui)) {
        const std::string object = boundFrom(name);
        if (kUnanswered.count(name) != 0) {
            EXPECT_EQ(object, "nowhere") << name;
            for (const std::string& widget : WidgetsBoundTo(gui, name)) {
                const auto* shown = director.widget(widget);
                ASSERT_NE(shown, nullptr) << widget;
                EXPECT_EQ(shown->visible, !kUnanswered.at(name)) << widget;
            }
        } else if (object == "nowhere") {
            missing.insert(name);
        } else if (kHost.count(name) != 0) {
            EXPECT_NE(object.find("libuikit"), std::string::npos) << name << " in " << object;
        } else if (kBaseLibrary.count(name) != 0) {
            EXPECT_NE(object.find("libRavelBase"), std::string::npos) << name << " in " << object;
        } else {
            EXPECT_NE(object.find(GetParam().name), std::string::npos) << name << " in " << object;
        }
    }
    EXPECT_EQ(missing, std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Models, LineE, ::testing::ValuesIn(kModels),
                         [](const auto& row) { return std::string(row.param.name); });

// The models that start with the paper menu: on its first item, the summary written once.
class LineEPaperMenu : public LineE {};

TEST_P(LineEPaperMenu, TheWindowStartsOnThePaperMenusFirstItemWithItsSummary)
{
    ASSERT_TRUE(startUp(1));
    EXPECT_EQ(director.widget("Select Paper Menu")->value, 0);
    EXPECT_TRUE(FeatureEnabled("AdvPaperSize"));
    EXPECT_EQ(text("Main Media Summary").rfind("Letter", 0), 0u) << text("Main Media Summary");
    EXPECT_FALSE(info.getCustomBannerSetting());
}

// "Default _All" as the user presses it, over settings the command line gave: the installable
// options only in the queue settings modes (2 and 3).
class LineEDefaultAll : public LineE {
  public:
    using LineE::info;
};

// One run of the host per test, as one plugin runs per process.
void DefaultAll(LineEDefaultAll& test, int mode)
{
    test.info.getReqOptList() = {"Duplex=DuplexLongEdge", "InstOptLowerTrays=LowerTrays2"};
    std::string transcript;
    const std::string trays = mode == 2 ? "LowerTrays0" : "LowerTrays2";
    ASSERT_TRUE(test.runsThrough(mode,
                                 R"(expect Duplex = DuplexLongEdge
press "Default All Button"
expect Duplex = DuplexOff
expect InstOptLowerTrays = )" + trays +
                                     "\nquit\n",
                                 transcript));
}

TEST_P(LineEDefaultAll, KeepsTheInstallableOptionsOutsideTheQueueSettings)
{
    DefaultAll(*this, 1);
}

TEST_P(LineEDefaultAll, ResetsTheInstallableOptionsInTheQueueSettings)
{
    DefaultAll(*this, 2);
}

INSTANTIATE_TEST_SUITE_P(Models, LineEDefaultAll, ::testing::Values(kModels[0]),
                         [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(Models, LineEPaperMenu,
                         ::testing::Values(kModels[0], kModels[4], kModels[7], kModels[9]),
                         [](const auto& row) { return std::string(row.param.name); });

// The advanced paper dialog as the user opens it from the paper menu (libRavelBase's opener, OK
// and Cancel): Cancel gives the lists the job's paper back, OK makes their choice the job's.
TEST_P(LineEDefaultAll, TheAdvancedPaperDialogKeepsItsChoiceOnlyWithOK)
{
    std::string transcript;
    ASSERT_TRUE(runsThrough(1, R"(choose "Select Paper Menu" "Advanced Paper Selection..."
expect "Advanced Paper Selection Dialog" shown
expect AdvPaperSize = AdvLetter
choose AdvPaperSize AdvA4
press "AdvPaper Cancel Button"
expect "Advanced Paper Selection Dialog" hidden
choose "Select Paper Menu" "Advanced Paper Selection..."
expect AdvPaperSize = AdvLetter
choose AdvPaperSize AdvA4
press "AdvPaper Ok Button"
expect "Advanced Paper Selection Dialog" hidden
choose "Select Paper Menu" "Advanced Paper Selection..."
expect AdvPaperSize = AdvA4
press "AdvPaper Cancel Button"
expect AdvPaperSize = AdvA4
quit
)",
                            transcript));
    EXPECT_NE(text("Main Media Summary").find("A4"), std::string::npos)
        << text("Main Media Summary");
}

// The Ravel R13's own road with no file to print prints nothing (never a file of the system in its
// place), and the run that asked for it ends with 1 when the window closes.
TEST_P(LineEDefaultAll, APrintWithoutAFileIsNoSuccess)
{
    std::string transcript;
    EXPECT_EQ(run(1, "press \"Print Button\"\nquit\n", transcript), 1) << transcript;
    EXPECT_EQ(transcript.find("script stopped"), std::string::npos) << transcript;
}

// A paper size whose code neither of the road's size patterns reads gives the page the road's
// fallback extent, 596 x 764 points, not a size left from another job.
TEST_P(LineEDefaultAll, APaperCodeOutsideTheSizePatternsGivesTheFallbackExtent)
{
    ASSERT_TRUE(startUp(1));
    const fs::path file = root / "report.ps";
    std::ofstream(file) << "%!PS\nshowpage\n";
    info.addTargetFile(file.string());
    PostscriptFeature* sizes = writer.getFeatureByName("QelPaperSize");
    if (sizes == nullptr) sizes = writer.addFeature("QelPaperSize");
    ASSERT_NE(sizes, nullptr);
    // Every option gets the unreadable code, whichever the road makes current.
    if (sizes->getOptionCount() == 0) sizes->addOptionToFeature(CreatePostscriptOption());
    for (int i = 0; i < sizes->getOptionCount(); ++i) {
        sizes->getOptionByIndex(i)->setOptionProperty("Code", "<< /PageSize 612 >> setpagedevice");
    }
    sizes->setFeatureProperty("CurrentOption", 0);
    writer.setPDLAttribute("Page EndX", 1.0f);
    writer.setPDLAttribute("Page EndY", 1.0f);
    auto print = reinterpret_cast<void (*)()>(director.resolveCallback("PSPrintButtonInvocation"));
    ASSERT_NE(print, nullptr);
    print();
    float x = 0.0f;
    float y = 0.0f;
    writer.getPDLAttribute("Page EndX", x);
    writer.getPDLAttribute("Page EndY", y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(596.0f, 764.0f));
}

// The Ravel R13's definition asks for SNMP version 1: an agent that knows no v3 user answers it
// with the community, and the status comes up (the logo shows once the trays were read).
class LineEStatus : public LineE {};

TEST_P(LineEStatus, AVersionOneDefinitionReadsTheStatusWithTheCommunity)
{
    kest::test::SnmpAgentAccount v1only;
    v1only.v3 = false;
    kest::test::SnmpAgent agent(
        "1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray1\n"
        "1.3.6.1.2.1.43.8.2.1.21.1.1 string plain\n",
        v1only);
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp(1, agent.address()));
    EXPECT_TRUE(shown("BiDi Logo"));
    // The agent has tray 1 alone: the trays it lacks are answered as absent, not as a failure.
    EXPECT_EQ(session.getBiDiValueCount("prtInputName"), 1);
    std::string name;
    EXPECT_TRUE(session.getRecipientData("prtInputName", 0, name));
    EXPECT_EQ(name, "Tray1");
}

// The Ravel R16's and R18's definitions ask for SNMPv3 as "bidiuser" with the pass phrases they
// store enciphered: the agent's v3 account answers.
class LineEStatusV3 : public LineE {};

TEST_P(LineEStatusV3, TheDefinitionsAccountReadsTheStatus)
{
    kest::test::SnmpAgent agent(
        "1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray1\n"
        "1.3.6.1.2.1.43.8.2.1.21.1.1 string plain\n");
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp(1, agent.address()));
    EXPECT_TRUE(shown("BiDi Logo"));
    EXPECT_EQ(session.version(), 3);
    EXPECT_EQ(session.getBiDiValueCount("prtInputName"), 1);
}

INSTANTIATE_TEST_SUITE_P(Models, LineEStatusV3, ::testing::Values(kModels[4], kModels[6]),
                         [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(Models, LineEStatus, ::testing::Values(kModels[0]),
                         [](const auto& row) { return std::string(row.param.name); });

// "Default _All" of the Opalis K20 (the tabs, then its image options) and the Ravel R17 (the tabs
// alone), run as the host runs the button's callback: outside the queue settings the installable
// options stay.
class LineEOwnDefaultAll : public LineE {};

TEST_P(LineEOwnDefaultAll, ResetsTheModelsTabsAndKeepsTheInstallableOptions)
{
    ASSERT_TRUE(startUp(1));
    select("Duplex", "LongEdge");
    select("InstOptLowerTrays", "ExtraTray");
    const bool imageOptions = std::string(GetParam().name) == "OpalisK20";
    if (imageOptions) select("TonerSaver", "True");
    auto* defaultAll =
        reinterpret_cast<void (*)()>(director.resolveCallback("SetDefaultValueToAll"));
    ASSERT_NE(defaultAll, nullptr);
    defaultAll();
    EXPECT_EQ(option("Duplex"), "None");
    EXPECT_EQ(option("InstOptLowerTrays"), "ExtraTray");
    if (imageOptions) EXPECT_EQ(option("TonerSaver"), "False");
}

INSTANTIATE_TEST_SUITE_P(Models, LineEOwnDefaultAll, ::testing::Values(kModels[3], kModels[5]),
                         [](const auto& row) { return std::string(row.param.name); });

// The Opalis K20 registers its help pages only with a window and leaves the host's banner
// setting as it was.
class LineEOpalisK20 : public LineE {};

TEST_P(LineEOpalisK20, HelpOnlyWithAWindowAndTheBannerSettingUntouched)
{
    info.setCustomBannerSetting(true);
    ASSERT_TRUE(startUp(1));
    for (const char* topic : {"PaperOutput", "Layout", "TextFileOptions"}) {
        EXPECT_TRUE(help.hasPage(topic)) << topic;
    }
    EXPECT_TRUE(info.getCustomBannerSetting());
}

TEST_P(LineEOpalisK20, NoHelpWithoutAWindow)
{
    info.getReqOptList().push_back("NoSuchFeature=1");
    EXPECT_FALSE(startUp(4));
    EXPECT_FALSE(help.hasPage("PaperOutput"));
}

INSTANTIATE_TEST_SUITE_P(Models, LineEOpalisK20, ::testing::Values(kModels[3]),
                         [](const auto& row) { return std::string(row.param.name); });

// The Ravel R17 puts the custom width's flag back even when the command line is refused.
class LineERavelR17 : public LineE {};

TEST_P(LineERavelR17, TheCustomWidthFlagComesBackWhenTheOptionsAreRefused)
{
    info.getReqOptList().push_back("NoSuchFeature=1");
    EXPECT_FALSE(startUp(1));
    EXPECT_TRUE(FeatureEnabled("CustomPaperWidth"));
    EXPECT_FALSE(info.getCustomBannerSetting());
}

// The custom paper dialog as the user opens it from the paper size: it shows the stored size, OK
// keeps the typed one, another size resets it and disables the dialog, which the custom size
// opens ready again, on the reset size; Cancel puts the dialog's values back.
TEST_P(LineERavelR17, TheCustomPaperDialogFollowsThePaperSize)
{
    std::string transcript;
    ASSERT_TRUE(runsThrough(1, R"(choose AdvPaperSize AdvCustom
expect "Custom Paper Frame" shown
expect CustomPaperWidth = 8.5
type CustomPaperWidth 5
press CustomOk
expect "Custom Paper Frame" hidden
choose AdvPaperSize AdvA4
expect "Custom Paper Frame" disabled
expect CustomPaperWidth = 8.5
choose AdvPaperSize AdvCustom
expect "Custom Paper Frame" shown
expect "Custom Paper Frame" enabled
expect CustomPaperWidth = 8.5
type CustomPaperWidth 6
press CustomCancel
expect "Custom Paper Frame" hidden
expect CustomPaperWidth = 8.5
quit
)",
                            transcript));
}

INSTANTIATE_TEST_SUITE_P(Models, LineERavelR17, ::testing::Values(kModels[5]),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
