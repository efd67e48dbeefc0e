// Line B's five builds side by side: what each plugin exports and lists, its window and dialogs
// at start-up, its tab defaults, its booklet sheets, the job types' codes and dialogs, and its
// status displays against the real snmpd on loopback.
#include <olderplugin/Ravel7Line.h>

#include <gtest/gtest.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/PersonalPrint.h>
#include <olderplugin/PrinterBase.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <testsupport/ChildProcess.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include "DocumentTree.h"
#include "LineBBuildFixture.h"
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "SnmpAgent.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
extern QelGtkObject* pQel;
}

namespace older::models {
extern const Ravel7LineProfile kRavelR7;
extern const Ravel7LineProfile kRavelR8;
extern const Ravel7LineProfile kRavelR9;
extern const Ravel7LineProfile kRavelR10;
extern const Ravel7LineProfile kRavelR11;
}  // namespace older::models

namespace {

using kest::test::SnmpAgent;
namespace pb = older::printerbase;

// What sets a build apart at a glance.
struct Build {
    const char* model;
    const Ravel7LineProfile* profile;
    const char* version;
    const char* displayName;
    std::size_t listed;
    // Names its export list holds and names it lacks of the other builds' lists.
    std::vector<std::string> listedHas;
    std::vector<std::string> listedLacks;
    const char* title;
    bool savedUserName;
    bool notices;
    std::vector<std::string> helpTopics;
    int installableOptionsHeight;
    std::vector<std::string> absentDialogs;
    // The status sections' supplies (entries of prtMarkerSupplies...; 0: no level sections) and
    // the trays with level pictures on the main window.
    int supplies;
    int trays;
};

const std::vector<std::string> kQ2Topics = {
    "PaperOutput", "M5InstallableOptions", "ImageOptions",    "AdvancedPaperSelection",
    "Layout",      "BookletLayout",        "TextFileOptions", "Advanced",
    "JobType",     "SavedJobType",         "BiDiStatus"};

const Build kBuilds[] = {
    {"RavelR7",
     &older::models::kRavelR7,
     "0.1",
     "Ravel R7 Library",
     76,
     {"SetTextTabDefault", "ProofPrintOk", "SavedJobDialogCancel", "SavedJobDialogOk"},
     {"SetOptionsTabDefault", "PersonalPrintOk", "PersonalPrintCancel"},
     "Corvane Ravel R7 Color Laser Printer Document Properties",
     true,
     true,
     {"PaperOutput", "M5InstallableOptions", "ImageOptions", "AdvancedPaperSelection", "Layout",
      "BookletLayout", "TextFileOptions", "Advanced", "JobType", "SavedJobType",
      "SpecialPagesMedia", "BiDiStatus"},
     550,
     {},
     0,
     4},
    {"RavelR8",
     &older::models::kRavelR8,
     "0.1",
     "Ravel Q2 Library",
     76,
     {"SetOptionsTabDefault", "ProofPrintOk", "SavedJobDialogOk"},
     {"SetTextTabDefault", "PersonalPrintOk", "PersonalPrintCancel"},
     "Corvane Ravel R8 Color Laser Printer Document Properties",
     true,
     true,
     kQ2Topics,
     450,
     {},
     0,
     4},
    {"RavelR9",
     &older::models::kRavelR9,
     "0.1",
     "Ravel Q2 Library",
     76,
     {"SetOptionsTabDefault", "ProofPrintCancel", "ProofPrintOk", "PersonalPrintCancel",
      "PersonalPrintOk"},
     {"SetTextTabDefault", "SavedJobDialogCancel", "SavedJobDialogOk"},
     "Corvane Ravel R9 Color Laser Printer Document Properties",
     false,
     false,
     kQ2Topics,
     450,
     {},
     7,
     4},
    {"RavelR10",
     &older::models::kRavelR10,
     "1.0",
     "Ravel R10 Library",
     71,
     {"SetMainTabDefault", "SecureDialogOk"},
     {"SetTextTabDefault", "SetOptionsTabDefault", "ProofPrintCancel", "ProofPrintOk",
      "SavedJobDialogCancel", "SavedJobDialogOk", "PersonalPrintOk"},
     "Corvane Ravel R10 PS Printer Document Properties",
     false,
     true,
     {"PaperOutput", "M5InstallableOptions", "AdvancedPaperSelection", "Layout", "BookletLayout",
      "TextFileOptions", "JobType", "BiDiStatus"},
     460,
     {"CoversDialog", "SeparatorsDialog", "PersonalSavedDialog", "SavedJobType Dialog",
      "ProofPrintDialog"},
     2,
     5},
    {"RavelR11",
     &older::models::kRavelR11,
     "0.1",
     "Ravel Q2 Library",
     74,
     {"SetOptionsTabDefault", "PersonalPrintCancel", "PersonalPrintOk"},
     {"SetTextTabDefault", "ProofPrintCancel", "ProofPrintOk", "SavedJobDialogCancel",
      "SavedJobDialogOk"},
     "Corvane Ravel R11 Color Laser Printer Document Properties",
     false,
     false,
     kQ2Topics,
     450,
     {"ProofPrintDialog", "SavedJobType Dialog"},
     7,
     4},
};

// The row's name in the test's name.
void PrintTo(const Build& build, std::ostream* out)
{
    *out << build.model;
}

std::string BuildName(const ::testing::TestParamInfo<Build>& info)
{
    return info.param.model;
}

// The names of the table's rows (every kind; an ALIAS row's new name).
std::set<std::string> TableNames(const char* table)
{
    std::ifstream in(table);
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        std::istringstream row(line);
        std::string kind;
        std::string name;
        if (!(row >> kind >> name) || kind[0] == '#') continue;
        names.insert(name);
    }
    return names;
}

// The plugin's defined dynamic names, a typed name cut to its function's name.
std::set<std::string> Defined(const char* plugin)
{
    std::istringstream out(
        kest::test::ProgramOutput({"nm", "-DC", "--defined-only", "--format=posix", plugin}));
    std::set<std::string> names;
    for (std::string line; std::getline(out, line);)
        names.insert(line.substr(0, std::min(line.find(' '), line.find('('))));
    return names;
}

std::vector<std::string> ListNames(const std::string& list)
{
    std::vector<std::string> names;
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ',');)
        if (!name.empty()) names.push_back(name);
    return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Every row of the build's table is defined in its plugin and nothing else is exported; its
// descriptor and list are its own.
class LineBBuildExports : public ::testing::TestWithParam<Build> {};

TEST_P(LineBBuildExports, TheTableBothWaysAndTheList)
{
    const OlderTestModel& model = OlderTestModelNamed(GetParam().model);
    const std::set<std::string> rows = TableNames(model.exports);
    const std::set<std::string> defined = Defined(model.plugin);
    for (const std::string& row : rows) EXPECT_EQ(defined.count(row), 1u) << row;
    for (const std::string& name : defined) EXPECT_EQ(rows.count(name), 1u) << name;

    LoadedPlugin plugin(model.plugin);
    ASSERT_TRUE(plugin.loaded());
    EXPECT_EQ(plugin.text("_CorvaneSOVersion"), GetParam().version);
    EXPECT_EQ(plugin.text("_CorvaneSODisplayName"), GetParam().displayName);
    EXPECT_EQ(plugin.text("_CorvaneSOSharedVariableList"), ",pBiDi,");
    const std::string list = plugin.text("_CorvaneSOExportList");
    const std::vector<std::string> names = ListNames(list);
    EXPECT_EQ(names.size(), GetParam().listed) << list;
    EXPECT_EQ(names.front(), "InitializeProductPlugin");
    for (const std::string& name : GetParam().listedHas) EXPECT_TRUE(Contains(names, name)) << name;
    for (const std::string& name : GetParam().listedLacks)
        EXPECT_FALSE(Contains(names, name)) << name;
    // The text tab's list only where the text tab is; the options tab's not on the Ravel R10.
    EXPECT_EQ(defined.count("TextTabFeatureList"), GetParam().profile == &older::models::kRavelR7);
    EXPECT_EQ(defined.count("OptionsTabFeatureList"),
              GetParam().profile != &older::models::kRavelR10);
}

INSTANTIATE_TEST_SUITE_P(Builds, LineBBuildExports, ::testing::ValuesIn(kBuilds), BuildName);

// Each build's window document: its status sections object by object (the trays' entries 1 to
// 5, the supplies' 1 to the build's count, one console object, none twice), and the seven level
// pictures of each toner and of its trays, only the unknown level shown at first.
class LineBBuildDocuments : public ::testing::TestWithParam<Build> {};

TEST_P(LineBBuildDocuments, TheStatusSectionsAndLevelPictures)
{
    const Build& build = GetParam();
    olderdocs_test::Doc gui(*build.profile->common.mainGui);
    ASSERT_NE(gui.root(), nullptr);
    std::map<std::string, std::vector<std::string>> sections;
    std::map<std::string, std::string> pictures;
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        if (olderdocs_test::Name(node) == "AddBiDiOID") {
            sections[olderdocs_test::Attr(node, "BiDiSection")].push_back(
                olderdocs_test::Attr(node, "OIDValue"));
        } else if (olderdocs_test::Name(node) == "Picture") {
            pictures[olderdocs_test::Attr(node, "Name")] = olderdocs_test::Attr(node, "Visibility");
        }
    });
    const auto entries = [](const std::string& prefix, int count) {
        std::vector<std::string> oids;
        for (int n = 1; n <= count; ++n) oids.push_back(prefix + "." + std::to_string(n));
        return oids;
    };
    std::map<std::string, std::vector<std::string>> expected = {
        {"prtInputDimUnit", entries("1.3.6.1.2.1.43.8.2.1.3.1", 5)},
        {"prtInputMediaXDimFeedDirChosen", entries("1.3.6.1.2.1.43.8.2.1.7.1", 5)},
        {"prtInputMediaDimFeedDirChosen", entries("1.3.6.1.2.1.43.8.2.1.6.1", 5)},
        {"prtInputMediaName", entries("1.3.6.1.2.1.43.8.2.1.21.1", 5)},
        {"prtInputName", entries("1.3.6.1.2.1.43.8.2.1.13.1", 5)},
        {"prtConsoleDisplayBufferText", {"1.3.6.1.2.1.43.16.5.1.2.1.1"}},
    };
    if (build.supplies > 0) {
        expected["prtInputCurrentLevel"] = entries("1.3.6.1.2.1.43.8.2.1.10.1", 5);
        expected["prtMarkerSuppliesDescription"] =
            entries("1.3.6.1.2.1.43.11.1.1.6.1", build.supplies);
        expected["prtMarkerSuppliesLevel"] = entries("1.3.6.1.2.1.43.11.1.1.9.1", build.supplies);
    }
    EXPECT_EQ(sections, expected);

    std::vector<std::string> consumables = {"CyanToner", "MagentaToner", "YellowToner",
                                            "BlackToner"};
    for (int tray = 1; tray <= build.trays; ++tray)
        consumables.push_back("Tray" + std::to_string(tray));
    for (const std::string& consumable : consumables) {
        for (const char* level : {"Unknown", "Empty", "1-24", "25-49", "50-74", "75-99", "Full"}) {
            const auto found = pictures.find(consumable + level);
            ASSERT_NE(found, pictures.end()) << consumable << level;
            EXPECT_EQ(found->second, std::string(level) == "Unknown" ? "true" : "false")
                << consumable << level;
        }
    }
    EXPECT_EQ(pictures.count("Tray" + std::to_string(build.trays + 1) + "Unknown"), 0u);
}

// A feature of a feature definition: its options' keywords in their order (none for a spin box),
// its default (an option's place as its keyword) and its limits; "(no feature)" as the default
// when the definition lacks it.
struct FeatureTable {
    std::vector<std::string> options;
    std::string fallback = "(no feature)";
    std::string lower, upper, max;
};

FeatureTable TableOf(xmlNode* driver, const std::string& keyword)
{
    FeatureTable table;
    olderdocs_test::Walk(driver, [&](xmlNode* node) {
        if (olderdocs_test::Name(node) != "Feature" ||
            olderdocs_test::Attr(node, "Keyword") != keyword)
            return;
        table.fallback = olderdocs_test::Attr(node, "Default");
        table.lower = olderdocs_test::Attr(node, "LowerLimit");
        table.upper = olderdocs_test::Attr(node, "UpperLimit");
        olderdocs_test::Walk(node, [&](xmlNode* child) {
            if (olderdocs_test::Name(child) == "Option")
                table.options.push_back(olderdocs_test::Attr(child, "Keyword"));
            if (olderdocs_test::Name(child) == "Spin")
                table.max = olderdocs_test::Attr(child, "Max");
        });
    });
    const std::string& fallback = table.fallback;
    if (!fallback.empty() && std::all_of(fallback.begin(), fallback.end(), ::isdigit) &&
        std::stoul(fallback) < table.options.size())
        table.fallback = table.options[std::stoul(fallback)];
    return table;
}

std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<std::string>& names)
{
    std::vector<std::string> options;
    for (const std::string& name : names) options.push_back(prefix + name);
    return options;
}

// The option tables line B's code and dialogs rely on, against the definition each build
// generated: the job types, the layout, pages per sheet and outlines, the booklet's sheets by
// fit-to-size index in each build's order, the Ravel R7's paper menu groups (the queue's and the
// advanced dialog's paper features option for option in every build), the copies' and the
// booklet's spin boxes; the features the code asks for that no build defines stay absent.
TEST_P(LineBBuildDocuments, TheOptionTables)
{
    const Build& build = GetParam();
    const std::string model = build.model;
    olderdocs_test::Doc features(*build.profile->common.printDriver);
    ASSERT_NE(features.root(), nullptr);
    const auto options = [&](const char* keyword) {
        return TableOf(features.root(), keyword).options;
    };

    const std::vector<std::string> jobTypes = {"Normal", "Secure",   "Proof",
                                               "Saved",  "Personal", "PersonalSaved"};
    EXPECT_EQ(options("JobType"),
              model == "RavelR10" ? std::vector<std::string>(jobTypes.begin(), jobTypes.begin() + 2)
                                  : jobTypes);
    EXPECT_EQ(options("PageLayout"), (std::vector<std::string>{"PagesPerSheet", "BookletLayout"}));
    EXPECT_EQ(options("N-UpOutlines"), (std::vector<std::string>{"NoOutlines", "Outlines"}));
    EXPECT_EQ(options("NUpSetting"),
              (std::vector<std::string>{"Nup1", "Nup2", "Nup4", "Nup6", "Nup9", "Nup16"}));
    const std::map<std::string, std::vector<std::string>> sheets = {
        {"RavelR7",
         {"Letter", "Legal", "Indexcard", "Statement", "Executive", "USFolio", "A4", "A5", "A6",
          "ISOB5", "B5", "Com10Env", "B5Env", "C5Env", "DLEnv", "MonarchEnv"}},
        {"RavelR8",
         {"Letter", "Legal", "IndexCard", "Statement",   "Executive",   "USFolio", "A4",
          "A5",     "A6",    "ISOB5",     "B5",          "55Env",       "675Env",  "Com10Env",
          "6x9Env", "A7Env", "C5Env",     "Choukei3Guo", "Choukei4Guo", "DLEnv",   "MonarchEnv"}},
        {"RavelR9",
         {"Letter", "Legal", "Executive", "Statement", "USFolio", "Com10Env", "MonarchEnv", "A7Env",
          "A4", "A5", "A6", "ISOB5", "B5", "DLEnv", "C5Env", "B5Env", "C6Env"}},
        {"RavelR10",
         {"A4", "A5", "A6", "Letter", "Legal", "Executive", "USFolio", "ISOB5", "B5", "Com10Env",
          "DLEnv", "C5Env", "C6Env", "MonarchEnv", "Oficio", "USPostcard", "IndexCard", "Statement",
          "B6"}},
        {"RavelR11", {"Letter", "Legal",       "Executive",  "IndexCard", "Statement", "USFolio",
                      "6x9Env", "Com10Env",    "MonarchEnv", "A7Env",     "55Env",     "675Env",
                      "A4",     "A5",          "A6",         "ISOB5",     "B5",        "DLEnv",
                      "C5Env",  "Choukei3Guo", "Choukei4Guo"}},
    };
    std::vector<std::string> fits = {"Off"};
    for (const std::string& sheet : sheets.at(model)) fits.push_back(sheet);
    EXPECT_EQ(options("FitNewPaperSize"), Prefixed("FitNewPaperSize", fits));

    // The paper menu's groups by place: the queue's and the advanced dialog's paper features.
    const std::string sizeGroup = build.profile->common.sizeMenuGroup;
    const struct {
        std::string group;
        const char* queue;
        const char* advanced;
        std::vector<std::string> reference;  // the Ravel R7's items
    } groups[] = {
        {sizeGroup,
         "QelPaperSize",
         "AdvPaperSize",
         {"Letter", "Legal", "Indexcard", "Statement", "Executive", "Folio", "A4", "A5", "A6",
          "ISOB5", "B5", "Com10Env", "B5Env", "C5Env", "DLEnv", "MonarchEnv", "Custom"}},
        {"SMType_Auto",
         "QelPaperType",
         "AdvPaperType",
         {"Auto", "Plain", "Transparency", "Envelope", "Labels", "Letterhead", "Preprinted",
          "Prepunched", "Colored", "CustomType1", "CustomType2", "CustomType3", "CustomType4",
          "CustomType5"}},
        {"SMTray_Auto",
         "QelPaperTray",
         "AdvPaperTray",
         {"Auto", "Tray1", "Tray2", "Tray3", "Tray4", "TrayMF"}},
    };
    for (const auto& group : groups) {
        SCOPED_TRACE(group.group);
        std::vector<std::string> items = options(group.group.c_str());
        if (model == "RavelR7") {
            const std::string prefix = group.group.substr(0, group.group.find('_') + 1);
            EXPECT_EQ(items, Prefixed(prefix, group.reference));
        }
        for (std::string& item : items) item = "Adv" + item.substr(item.find('_') + 1);
        EXPECT_EQ(options(group.queue), items);
        EXPECT_EQ(options(group.advanced), items);
    }
    EXPECT_EQ(
        options(sizeGroup.c_str())[static_cast<std::size_t>(build.profile->common.customSizeIndex)],
        sizeGroup.substr(0, sizeGroup.find('_') + 1) + "Custom");

    // The spin boxes: the copies from 1 to 999, gutter and creep up to 999 (24 and 0 at first).
    const FeatureTable copies = TableOf(features.root(), "Copies");
    EXPECT_EQ(copies.lower + " to " + copies.upper, "1 to 999");
    const FeatureTable gutter = TableOf(features.root(), "GutterValue");
    EXPECT_EQ(gutter.max + " " + gutter.fallback, "999 24");
    const FeatureTable creep = TableOf(features.root(), "CreepValue");
    EXPECT_EQ(creep.max + " " + creep.fallback, "999 0");

    for (const char* absent : {"TargetPaperSize", "NUpSetting2", "BiDiActivation"})
        EXPECT_EQ(TableOf(features.root(), absent).fallback, "(no feature)") << absent;

    // The saved job dialog's choice, where the build has the dialog: 0 a saved job, 1 a personal
    // saved job.
    EXPECT_EQ(options("PersonalSharedSel"),
              (std::vector<std::string>{"SharedSavedJob", "PersonalSavedJob"}));
    olderdocs_test::Doc gui(*build.profile->common.mainGui);
    std::vector<std::string> choices;
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        if (olderdocs_test::Name(node) == "RadioButton" &&
            olderdocs_test::Attr(node, "Name") == "PersonalSharedSel") {
            for (xmlNode* item : olderdocs_test::Children(node, "RadioButtonItem"))
                choices.push_back(olderdocs_test::Attr(item, "Text"));
        }
    });
    EXPECT_EQ(choices, (model == "RavelR10" || model == "RavelR11"
                            ? std::vector<std::string>()
                            : std::vector<std::string>{"Saved Job", "Personal Saved Job"}));
}

// The callbacks a build's windows bind that no object serves (the host serves the event handler,
// Exit and the help buttons): the job type list's, the pages-per-sheet item's and the saved job
// name's, which no build of the line has, and the buttons of a dialog the build never opens (the
// personal saved dialog of the Ravel R7 and R8, the saved job dialog of the R9). Every button
// the user can reach runs a callback.
TEST_P(LineBBuildDocuments, TheCallbacksLeftUnbound)
{
    const Build& build = GetParam();
    const std::set<std::string> served = TableNames(OlderTestModelNamed(build.model).exports);
    const std::set<std::string> host = {"GTKEventHandler", "Exit",
                                        "ProcessPushButtonHelpInvocation"};
    std::set<std::string> unbound;
    for (const char* const* document :
         {build.profile->common.mainGui, build.profile->common.statusGui}) {
        olderdocs_test::Doc gui(*document);
        ASSERT_NE(gui.root(), nullptr);
        olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
            for (const char* kind : {"AddCallback", "MouseInCallback"}) {
                const std::string name = olderdocs_test::Attr(node, kind);
                if (!name.empty() && !served.count(name) && !host.count(name)) unbound.insert(name);
            }
        });
    }
    // Every build's: the job type list's and the pages-per-sheet item's.
    std::set<std::string> expected = {"JobTypeSelectionCB", "SelectPagesPerSheet"};
    const std::set<std::string> personalDialogAndSavedName = {
        "PersonalPrintCancel", "PersonalPrintOk", "ValidateSavedFileContent"};
    const std::map<std::string, std::set<std::string>> more = {
        {"RavelR7", personalDialogAndSavedName},
        {"RavelR8", personalDialogAndSavedName},
        {"RavelR9", {"SavedJobDialogCancel", "SavedJobDialogOk", "ValidateSavedFileContent"}},
        {"RavelR10", {}},
        {"RavelR11", {}},
    };
    expected.insert(more.at(build.model).begin(), more.at(build.model).end());
    EXPECT_EQ(unbound, expected);
}

INSTANTIATE_TEST_SUITE_P(Builds, LineBBuildDocuments, ::testing::ValuesIn(kBuilds), BuildName);

class LineBBuildStartup : public LineBBuildHost, public ::testing::WithParamInterface<Build> {};

// The window's title and the user's names, the legal notices where the build shows them, the
// help pages it registers, the dialogs and the lists of its tabs.
TEST_P(LineBBuildStartup, TheWindowIsTheBuilds)
{
    const Build& build = GetParam();
    startUp(*build.profile);
    EXPECT_EQ(director.widget("Main Driver Window")->title, build.title);
    EXPECT_EQ(text("SecureUserName"), "alice");
    EXPECT_EQ(exists("SavedUserName"), build.savedUserName);
    if (build.savedUserName) EXPECT_EQ(text("SavedUserName"), "alice");
    EXPECT_EQ(!text("Copyright Text Label").empty(), build.notices);
    EXPECT_EQ(help.topics(), build.helpTopics);
    EXPECT_EQ(director.widget("InstallableOptionsDialog")->height, build.installableOptionsHeight);
    for (const std::string& dialog : build.absentDialogs)
        EXPECT_FALSE(exists(dialog.c_str())) << dialog;
    for (const char* dialog : {"SecureDialog", "Advanced Paper Selection Dialog",
                               "BookletOptionsDialog", "Custom Paper Frame"})
        EXPECT_TRUE(exists(dialog)) << dialog;
    EXPECT_EQ(std::string(TextTabFeatureList), build.profile->textTabList);
    EXPECT_EQ(std::string(OptionsTabFeatureList), build.profile->optionsTabList);
    // The builds after the Ravel R7 show the colour and quality on the main tab and leave the
    // mono colour mode and page layout off the command line's option list.
    const bool q2 = build.profile != &older::models::kRavelR7;
    EXPECT_EQ(std::string(MainTabFeatureList),
              q2 ? ",Copies,JobType,Duplex,PKeyCollateStaple,ColorMode,PrintQuality,"
                 : ",Copies,JobType,Duplex,PKeyCollateStaple,PKeyOutputDest,");
    const std::vector<std::string> removed = {"MonoColorMode", "PageLayout"};
    EXPECT_EQ(info.removedOptions(), q2 ? removed : std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Builds, LineBBuildStartup, ::testing::ValuesIn(kBuilds), BuildName);

// Each build's booklet sheets by FitNewPaperSize index; the feature's options are the table's in
// its order; off and past the table: Letter.
TEST_F(LineBBuildHost, EachBuildsBookletSheets)
{
    const struct {
        const Ravel7LineProfile* profile;
        int index;
        int width;
        int height;
    } cases[] = {
        {&older::models::kRavelR7, 7, 595, 842},   {&older::models::kRavelR7, 17, 612, 792},
        {&older::models::kRavelR8, 12, 315, 414},  {&older::models::kRavelR8, 21, 279, 540},
        {&older::models::kRavelR8, 22, 612, 792},  {&older::models::kRavelR9, 8, 378, 522},
        {&older::models::kRavelR9, 17, 323, 459},  {&older::models::kRavelR10, 1, 595, 842},
        {&older::models::kRavelR10, 4, 612, 792},  {&older::models::kRavelR10, 19, 363, 516},
        {&older::models::kRavelR10, 0, 612, 792},  {&older::models::kRavelR11, 7, 432, 648},
        {&older::models::kRavelR11, 21, 255, 581}, {&older::models::kRavelR11, -1, 612, 792},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index));
        older::ravel7line::UseProfile(*c.profile);
        int width = 0;
        int height = 0;
        older::ravel7line::GetPaperSizeByPoints(c.index, width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

// The fit-to-size feature's options are the build's sheets in the table's order.
TEST_P(LineBBuildStartup, TheBookletSheetsAreTheFeaturesOptions)
{
    startUp(*GetParam().profile);
    for (const older::FitPaperSize& sheet : GetParam().profile->fitPaperSizes) {
        std::string option;
        ASSERT_TRUE(GetOptionFromIndex("FitNewPaperSize", sheet.index, option));
        EXPECT_EQ(option, sheet.keyword);
    }
    std::string past;
    EXPECT_FALSE(GetOptionFromIndex(
        "FitNewPaperSize", static_cast<int>(GetParam().profile->fitPaperSizes.size()) + 1, past));
}

// The Ravel R10's page extent: a standard size from its code ("<< /PageSize [w h] >>"), a custom
// size as a "Custom" option with that code and the custom flag, made current.
TEST_F(LineBBuildHost, TheRavelR10sPageExtent)
{
    startUp(older::models::kRavelR10);
    PostscriptPDLWriter& writer = *pDriverPDLWriter;
    const auto extent = [&] {
        std::pair<float, float> ends{0.0f, 0.0f};
        writer.getPDLAttribute("Page EndX", ends.first);
        writer.getPDLAttribute("Page EndY", ends.second);
        return ends;
    };
    PostscriptFeature* size = writer.getFeatureByName("QelPaperSize");
    ASSERT_NE(size, nullptr);
    select("QelPaperSize", "AdvA5");
    older::GetCurrentFeatureOptions();
    older::ravel7line::PlainPageSizeDimensions(&writer);
    EXPECT_EQ(extent(), std::make_pair(420.0f, 595.0f));

    select("QelPaperSize", "AdvCustom");
    ASSERT_TRUE(SetFeatureOptValue("CustomPaperWidth", std::to_string(300.0 / 72).c_str(), 1));
    ASSERT_TRUE(SetFeatureOptValue("CustomPaperHeight", std::to_string(500.0 / 72).c_str(), 1));
    const int before = size->getOptionCount();
    older::ravel7line::PlainPageSizeDimensions(&writer);
    EXPECT_EQ(extent(), std::make_pair(300.0f, 500.0f));
    ASSERT_EQ(size->getOptionCount(), before + 1);
    const PostscriptOption* custom = size->fetchCurrentOption();
    ASSERT_NE(custom, nullptr);
    std::string label;
    std::string code;
    custom->getOptionProperty("Label", label);
    custom->getOptionProperty("Code", code);
    EXPECT_EQ(label, "Custom");
    EXPECT_EQ(code,
              "<< /PageSize [300 500] >> setpagedevice\ntrue /RRCustomProcs /ProcSet "
              "findresource /setcustomflag get exec\n");
}

// Defaults by build: the Ravel R7's main tab resets the covers and presets the paper menu, the Q2
// builds' neither, the Ravel R10's the paper menu; the fourth step resets the text tab (R7) or the
// options tab (R8, R9, R11); the Ravel R10 has neither, so its image smoothing stays.
TEST_P(LineBBuildStartup, TheDefaultsOfEachBuild)
{
    const Ravel7LineProfile& profile = *GetParam().profile;
    startUp(profile);
    select("AdvCoverOptions", "CoverFirst");
    select("QelPaperSize", "AdvLegal");
    SetWidgetPropertyByName(profile.common.sizeMenuGroup, "value", nullptr, 6, 0, 0.0f);
    ASSERT_TRUE(SetFeatureOptValue("FontSize", "14", 1));
    select("ImageSmoothing", "On");
    SetMainTabDefault();
    EXPECT_EQ(option("AdvCoverOptions") == "CoverFirst", !profile.mainTabDefaultsSpecialPages);
    // The first size: Letter, on the Ravel R10 A4.
    EXPECT_EQ(option("QelPaperSize"),
              &profile == &older::models::kRavelR10 ? "AdvA4" : "AdvLetter");
    int group = -1;
    GetWidgetPropertyByName(profile.common.sizeMenuGroup, "value", nullptr, 0, nullptr, &group,
                            nullptr);
    EXPECT_EQ(group == 0, profile.mainTabDefaultsPaperMenu) << group;

    SetDefaultValueToAll();
    int index = 0;
    EXPECT_EQ(GetFeatureOptValue("FontSize", &index), 10.0f);
    EXPECT_EQ(option("ImageSmoothing") == "On", &profile == &older::models::kRavelR10);
}

// The job type's set-up button by build: the dialog each job type opens (none: ""), its name
// entry preset with the print file's name.
TEST_P(LineBBuildStartup, TheJobTypesSetUpButton)
{
    const Ravel7LineProfile& profile = *GetParam().profile;
    info.addTargetFile("/tmp/reports/report.ps");
    startUp(profile);
    const bool r10 = &profile == &older::models::kRavelR10;
    const bool r7or8 = &profile == &older::models::kRavelR7 || &profile == &older::models::kRavelR8;
    const struct {
        const char* jobType;
        const char* dialog;
        const char* entry;
    } cases[] = {
        {"Secure", "SecureDialog", nullptr},
        {"Proof", profile.proofDialog != nullptr ? "ProofPrintDialog" : "", "ProofJobName"},
        {"Saved", r7or8 ? "SavedJobType Dialog" : "", "SavedFilename"},
        {"PersonalSaved", r7or8 ? "SavedJobType Dialog" : "PersonalSavedDialog",
         r7or8 ? "SavedFilename" : "PersonalJobName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jobType);
        if (r10 && std::string(c.jobType) != "Secure") continue;
        for (const char* dialog :
             {"SecureDialog", "ProofPrintDialog", "SavedJobType Dialog", "PersonalSavedDialog"})
            if (exists(dialog)) older::ShowWidget(dialog, false);
        select("JobType", c.jobType);
        PSJobTypeSetCallback();
        for (const char* dialog :
             {"SecureDialog", "ProofPrintDialog", "SavedJobType Dialog", "PersonalSavedDialog"}) {
            if (exists(dialog)) EXPECT_EQ(shown(dialog), std::string(dialog) == c.dialog) << dialog;
        }
        if (*c.dialog != '\0' && c.entry != nullptr) {
            std::string value;
            older::WidgetValueText(c.entry, value);
            EXPECT_EQ(value, "report");
        }
    }
}

// The secure dialog's OK copies the passcode into the saved job's entries where the build's
// saved job dialog takes it (R7, R8, R10's definitions), never on the R9 and R11.
TEST_P(LineBBuildStartup, TheSecureDialogsOk)
{
    const Ravel7LineProfile& profile = *GetParam().profile;
    startUp(profile);
    JobTypeFeature jobType;
    jobTypeFeature = &jobType;
    setText("PassCode", "1234");
    setText("ConfirmPass", "1234");
    SecureDialogOk();
    EXPECT_EQ(jobType.GetSecurePasswd(), "1234");
    EXPECT_FALSE(shown("SecureDialog"));
    if (exists("SecureSavedPassCode"))
        EXPECT_EQ(text("SecureSavedPassCode") == "1234", profile.securePasscodeToSavedJob);
    jobTypeFeature = nullptr;
}

// The Ravel R8's saved job dialog takes any name at OK, the R7's refuses an empty one; the
// personal saved dialog of the R9 and R11 stays open until passcode and name are accepted, and
// its Cancel empties it.
TEST_F(LineBBuildHost, TheSavedAndPersonalSavedDialogs)
{
    startUp(older::models::kRavelR8);
    older::ShowWidget("SavedJobType Dialog", true);
    setText("SavedFilename", "");
    SavedJobDialogOk();
    EXPECT_FALSE(shown("SavedJobType Dialog"));
    older::ravel7line::UseProfile(older::models::kRavelR7);
    older::ShowWidget("SavedJobType Dialog", true);
    SavedJobDialogOk();
    EXPECT_TRUE(shown("SavedJobType Dialog"));

    older::ravel7line::UseProfile(older::models::kRavelR9);
    older::ShowWidget("PersonalSavedDialog", true);
    setText("PersonalJobName", "Q3");
    setText("PersonalPassCode", "1234");
    setText("PersonalConfirmPass", "1235");
    PersonalPrintOk();
    EXPECT_TRUE(shown("PersonalSavedDialog"));
    ASSERT_EQ(OpenPopups().size(), 1u);
    closePopups();
    setText("PersonalConfirmPass", "1234");
    setText("PersonalJobName", "");
    PersonalPrintOk();
    EXPECT_TRUE(shown("PersonalSavedDialog"));
    EXPECT_TRUE(OpenPopups().empty());
    setText("PersonalJobName", "Q3");
    PersonalPrintOk();
    EXPECT_FALSE(shown("PersonalSavedDialog"));

    older::ShowWidget("PersonalSavedDialog", true);
    PersonalPrintCancel();
    EXPECT_FALSE(shown("PersonalSavedDialog"));
    for (const char* entry : {"PersonalJobName", "PersonalPassCode", "PersonalConfirmPass"}) {
        std::string value = "x";
        older::WidgetValueText(entry, value);
        EXPECT_EQ(value, "") << entry;
    }
}

// The Ravel R10's PJL hold header: the scrambled passcode between quotes, the user and job name
// without quotes, line ends or control bytes; no header without a passcode.
TEST_F(LineBBuildHost, TheRavelR10sHoldHeader)
{
    std::string header;
    ASSERT_TRUE(older::ravel7line::PjlHoldHeader("1234", "al\"i\nce", "job\x01.ps", header));
    EXPECT_EQ(header.rfind("\x1b%-12345X@PJL JOB\n@PJL SET HOLD=ON\n@PJL SET HOLDTYPE=PRIVATE\n"
                           "@PJL SET HOLDKEY=\"",
                           0),
              0u);
    EXPECT_EQ(header.find("1234", header.find("HOLDKEY")), std::string::npos);
    EXPECT_NE(header.find("\"\n@PJL SET USERNAME=\"alice\"\n@PJL SET JOBNAME=\"job.ps\"\n"
                          "@PJL ENTER LANGUAGE=POSTSCRIPT\n"),
              std::string::npos)
        << header;
    EXPECT_FALSE(older::ravel7line::PjlHoldHeader("", "alice", "job.ps", header));
    EXPECT_EQ(header, "");
}

// The Ravel R9's four toners full at 1200, 1200, 1200 and 2400: "100% - Full" each, the tooltip
// 100% each (the black toner over twice the divisor); half the cyan shows 50-74 on the main
// window, a tray at 20 % 25-49; an unreadable tray level shows no picture and ends the walk;
// state 6 shows Ok.
TEST_F(LineBBuildStatus, TheRavelR9sToners)
{
    SnmpAgent agent(Printer({"600", "1200", "1200", "2400"}, {"20", "50", "-"}, 6));
    startWithStatus(older::models::kRavelR9, agent);
    // Each object of its sections asked once: the levels read are the printer's two trays and
    // four supplies (an object asked again would repeat them behind those not answered).
    EXPECT_EQ(pBiDi->getBiDiValueCount("prtInputCurrentLevel"), 2);
    EXPECT_EQ(pBiDi->getBiDiValueCount("prtMarkerSuppliesLevel"), 4);
    const auto& supplies = rows("SuppliesList");
    ASSERT_GE(supplies.size(), 4u);
    EXPECT_EQ(supplies[0], (std::vector<std::string>{
                               "Supply 1", "icon/Vantrel/Status_Color_Cyan-25-49.gif", "50%"}));
    for (int n = 1; n < 4; ++n) EXPECT_EQ(supplies[n][2], "100% - Full") << n;
    EXPECT_EQ(tooltip("TonerStatus"),
              "Supply 1:  50%\nSupply 2:  100%\nSupply 3:  100%\nSupply 4:  100%");
    EXPECT_TRUE(shown("CyanToner50-74"));
    EXPECT_TRUE(shown("BlackTonerFull"));
    EXPECT_TRUE(shown("Tray125-49"));
    EXPECT_FALSE(shown("Tray1Unknown"));
    EXPECT_TRUE(shown("Tray250-74"));
    for (const char* picture : {"Tray3Unknown", "Tray3Empty", "Tray3Full"})
        EXPECT_FALSE(shown(picture)) << picture;
    EXPECT_TRUE(shown("DeviceStatusOk"));
    EXPECT_EQ(tooltip("TrayStatus"), "Tray 1:  20%  \nTray 2:  50%  \nTray 3:  0%  ");
}

// The device states of the Ravel R9 and R11: 1, 2 and 6 Ok, 3 Fault, 4 Unknown, 5 Busy, 7
// Warning.
struct DeviceState {
    const Ravel7LineProfile* profile;
    int state;
    const char* picture;
};

std::string DeviceStateName(const ::testing::TestParamInfo<DeviceState>& info)
{
    const OlderTestModel* model = FindOlderTestModel(info.param.profile->common);
    return std::string(model != nullptr ? model->name : "Model") + "State" +
           std::to_string(info.param.state);
}

class LineBBuildDeviceState : public LineBBuildStatus,
                              public ::testing::WithParamInterface<DeviceState> {};

TEST_P(LineBBuildDeviceState, ShowsItsPicture)
{
    SnmpAgent agent(Printer({"1200"}, {"100"}, GetParam().state));
    startWithStatus(*GetParam().profile, agent);
    for (const char* picture : {"Ok", "Busy", "Unknown", "Fault", "Warning"})
        EXPECT_EQ(shown(("DeviceStatus" + std::string(picture)).c_str()),
                  std::string(picture) == GetParam().picture)
            << picture;
}

INSTANTIATE_TEST_SUITE_P(States, LineBBuildDeviceState,
                         ::testing::Values(DeviceState{&older::models::kRavelR9, 1, "Ok"},
                                           DeviceState{&older::models::kRavelR9, 2, "Ok"},
                                           DeviceState{&older::models::kRavelR9, 3, "Fault"},
                                           DeviceState{&older::models::kRavelR9, 4, "Unknown"},
                                           DeviceState{&older::models::kRavelR9, 5, "Busy"},
                                           DeviceState{&older::models::kRavelR9, 6, "Ok"},
                                           DeviceState{&older::models::kRavelR9, 7, "Warning"},
                                           DeviceState{&older::models::kRavelR11, 6, "Ok"},
                                           DeviceState{&older::models::kRavelR11, 7, "Warning"},
                                           // The line's own states: 2 Warning, 6 none.
                                           DeviceState{&older::models::kRavelR7, 2, "Warning"},
                                           DeviceState{&older::models::kRavelR7, 6, ""}),
                         DeviceStateName);

// The Ravel R11 tells whether a consumable remains: -3 "OK" with the Full picture, a count
// "0% - Empty", -2 left out of the list; the tooltips "OK" or "Unknown"; the main window's
// pictures Full, Empty for -2, none for a level it cannot read, every entry walked.
TEST_F(LineBBuildStatus, TheRavelR11sDisplays)
{
    SnmpAgent agent(Printer({"-3", "40", "-2", "-3"}, {"-2", "250", "-"}, 1));
    startWithStatus(older::models::kRavelR11, agent);
    const auto& supplies = rows("SuppliesList");
    ASSERT_GE(supplies.size(), 3u);
    EXPECT_EQ(supplies[0], (std::vector<std::string>{
                               "Supply 1", "icon/Vantrel/Status_Color_Cyan-Full.gif", "OK"}));
    EXPECT_EQ(supplies[1],
              (std::vector<std::string>{"Supply 2", "icon/Vantrel/Status_Color_Magenta-Empty.gif",
                                        "0% - Empty"}));
    EXPECT_EQ(supplies[2][0], "Supply 4");
    EXPECT_EQ(tooltip("TonerStatus"),
              "Supply 1:  OK\nSupply 2:  OK\nSupply 3:  Unknown\nSupply 4:  OK");
    EXPECT_EQ(tooltip("TrayStatus"), "Tray 1:  Unknown  \nTray 2:  OK  \nTray 3:  Unknown  ");
    EXPECT_TRUE(shown("CyanTonerFull"));
    EXPECT_TRUE(shown("MagentaTonerFull"));
    EXPECT_TRUE(shown("YellowTonerEmpty"));
    EXPECT_TRUE(shown("Tray1Empty"));
    EXPECT_TRUE(shown("Tray2Full"));
    EXPECT_FALSE(shown("Tray3Unknown"));
    // Every entry is walked: tray 4, after the unreadable tray 3, shows none either.
    EXPECT_FALSE(shown("Tray4Unknown"));
    EXPECT_TRUE(shown("DeviceStatusOk"));
}

// The Ravel R10's supplies list in fifths of each maximum and its main window's level pictures,
// where a level past a band's floor shows the next band: its toner of 20000 at 12000 (band 3:
// "60%", picture 75-99), tray 1 of 100 full, tray 2 of 500 at 300 (band 3, 75-99), tray 3 at 90
// (band 0: "0% - Empty", picture 1-24), tray 4 at -3 (left out of the list; Empty on the main
// window, where the walk ends) and tray 5 at 600 (band 6: "Unknown"; its Unknown picture kept).
// Each tray's media are its own; the toner tooltip reads a second supply at -3 as 0% and stops
// at the first supply without a name.
TEST_F(LineBBuildStatus, TheRavelR10sBandsAndLevelPictures)
{
    SnmpAgent agent(Printer({"12000", "-3"}, {"100", "300", "90", "-3", "600"}, 1) + TrayMedia());
    startWithStatus(older::models::kRavelR10, agent);
    const std::string tray = "icon/Vantrel/Status_Tray";
    EXPECT_EQ(rows("SuppliesList"),
              (std::vector<std::vector<std::string>>{
                  {"Supply 1", "icon/Vantrel/Status_Color_Black-50-74.gif", "60%"},
                  {"Tray 1", tray + "1-Full.gif", "100% - Full", "A4, Recycled"},
                  {"Tray 2", tray + "2-50-74.gif", "60%", "Plain"},
                  {"Tray 3", tray + "3-Empty.gif", "0% - Empty", ""},
                  {"Tray 5", tray + "5_Unknown.gif", "Unknown", ""}}));
    for (const char* picture :
         {"BlackToner75-99", "Tray1Full", "Tray275-99", "Tray31-24", "Tray4Empty", "Tray5Unknown"})
        EXPECT_TRUE(shown(picture)) << picture;
    for (const char* picture : {"BlackTonerUnknown", "Tray1Unknown", "Tray4Unknown", "Tray5Full"})
        EXPECT_FALSE(shown(picture)) << picture;
    EXPECT_EQ(tooltip("TrayStatus"),
              "Tray 1:  100%  A4, Recycled\nTray 2:  60%  Plain\nTray 3:  18%  \nTray 4:  0%  \n"
              "Tray 5:  120%  ");
    older::ravel7line::SetTonerStatusTooltip("TonerStatus", 0, 3, 100);
    EXPECT_EQ(tooltip("TonerStatus"), "Supply 1:  120%\nSupply 2:  0%");
}

// The Ravel R10 divides the first tray's level by 1 and every other's by 5.
TEST_F(LineBBuildStatus, TheRavelR10sTrayTooltip)
{
    SnmpAgent agent(Printer({"10000", "5000"}, {"250", "250"}, 1));
    startWithStatus(older::models::kRavelR10, agent);
    EXPECT_EQ(pBiDi->getBiDiValueCount("prtInputCurrentLevel"), 2);
    EXPECT_EQ(pBiDi->getBiDiValueCount("prtMarkerSuppliesLevel"), 2);
    EXPECT_EQ(tooltip("TrayStatus"), "Tray 1:  250%  \nTray 2:  50%  ");
    EXPECT_EQ(tooltip("TonerStatus"), "Supply 1:  50%");
    // Its consumables: the black toner of 20000, tray 1 of 100, tray 2 of 500.
    const auto& supplies = rows("SuppliesList");
    ASSERT_EQ(supplies.size(), 3u);
    EXPECT_EQ(supplies[0], (std::vector<std::string>{
                               "Supply 1", "icon/Vantrel/Status_Color_Black-25-49.gif", "50%"}));
    EXPECT_EQ(supplies[1][2], "Unknown");
    EXPECT_EQ(supplies[2][1], "icon/Vantrel/Status_Tray2-25-49.gif");
    EXPECT_EQ(supplies[2][2], "50%");
}

}  // namespace
