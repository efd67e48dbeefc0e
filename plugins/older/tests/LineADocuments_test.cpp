// The documents line A's plugins carry (models/older/RavelR5 and the Tintara T4's patches of it)
// and what each plugin reads as data when it is loaded: the counts the models give, the status
// block and window, the SNMPv3 set-up, the descriptor and the exported lists.
#include <olderplugin/Ravel5Line.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include <ExportTable.h>

#include "DocumentTree.h"
#include "NmSymbols.h"
#include "OlderTestModels.h"

namespace older::models {
extern const Ravel5LineProfile kRavelR5;
extern const Ravel5LineProfile kTintaraT4;
extern const Ravel5LineProfile kRavelR12;
}  // namespace older::models

namespace {

using namespace olderdocs_test;

// How many elements of each kind a document holds.
std::map<std::string, int> Counts(xmlNode* root)
{
    std::map<std::string, int> counts;
    Walk(root, [&](xmlNode* node) { ++counts[Name(node)]; });
    return counts;
}

xmlNode* Named(xmlNode* root, const std::string& name)
{
    xmlNode* found = nullptr;
    Walk(root, [&](xmlNode* node) {
        if (found == nullptr && Attr(node, "Name") == name) found = node;
    });
    return found;
}

struct Expected {
    const char* model;
    const Ravel5LineProfile* profile;
    const char* plugin;
    int features, constraints, driverFeatures, driverOptions;
};

// The constraints hold six of ours beyond the model's (184 for the Ravel R5, 188 for the Tintara
// T4): the two "2-Sided Printing:" menus as one choice.
const Expected kModels[] = {
    {"RavelR5", &older::models::kRavelR5, OlderTestModelNamed("RavelR5").plugin, 75, 190, 15, 231},
    // The Tintara T4's writer has one option more than the model's 226: its fifth print quality
    // (models/older/TintaraT4/README.md).
    {"TintaraT4", &older::models::kTintaraT4, OlderTestModelNamed("TintaraT4").plugin, 74, 194, 16,
     227},
};

TEST(LineADocuments, TheCountsTheModelsGive)
{
    for (const Expected& e : kModels) {
        SCOPED_TRACE(e.model);
        const OlderModelProfile& common = e.profile->common;
        const Doc features(*common.printDriver);
        ASSERT_NE(features.root(), nullptr);
        EXPECT_EQ(Attr(features.root(), "Version"), "0.1");
        auto counts = Counts(features.root());
        EXPECT_EQ(counts["Feature"], e.features);
        EXPECT_EQ(counts["Constraint"], e.constraints);
        for (xmlNode* child : Children(features.root())) {
            xmlChar* content = xmlNodeGetContent(child);
            const std::string text = content != nullptr ? reinterpret_cast<char*>(content) : "";
            xmlFree(content);
            if (Name(child) == "QelSignature") EXPECT_EQ(text, "YLBR");
            if (Name(child) == "ProductData1") EXPECT_EQ(text, "T38K");
        }

        const Doc gui(*common.mainGui);
        ASSERT_NE(gui.root(), nullptr);
        counts = Counts(gui.root());
        EXPECT_EQ(counts["DialogWindow"], 15);
        EXPECT_EQ(counts["AddBiDiOID"], 69);
        EXPECT_EQ(counts["RegisterAutoPopulateBiDiSection"], 7);
        EXPECT_EQ(counts["DriverFeature"], e.driverFeatures);
        EXPECT_EQ(counts["DriverOption"], e.driverOptions);
        EXPECT_EQ(counts["SharedObjectLoad"], 0) << "line A loads no library";
        xmlNode* window = Named(gui.root(), "Main Driver Window");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Attr(window, "Width") + " x " + Attr(window, "Height"), "580 x 540");
        // The status block: seven level pictures per toner, four per tray, the status button.
        for (const char* toner : {"Cyan", "Magenta", "Yellow", "Black"}) {
            for (const char* band : {"Unknown", "Empty", "1-24", "25-49", "50-74", "75-99", "Full"})
                EXPECT_NE(Named(gui.root(), std::string(toner) + "Toner" + band), nullptr)
                    << toner << band;
        }
        EXPECT_NE(Named(gui.root(), "Tray5Full"), nullptr);
        EXPECT_NE(Named(gui.root(), "BiDi Status Button"), nullptr);
        // The SNMPv3 account, its phrases enciphered.
        xmlNode* snmp = nullptr;
        Walk(gui.root(), [&](xmlNode* node) {
            if (Name(node) == "BaseSNMPSettings") snmp = node;
        });
        ASSERT_NE(snmp, nullptr);
        EXPECT_EQ(Attr(snmp, "SNMPVersion"), "3");
        EXPECT_EQ(Attr(snmp, "BiDiInfoCrypto"), "Internal1");
        EXPECT_EQ(Attr(snmp, "BiDiAccount"), "bidiuser");
        EXPECT_EQ(Attr(snmp, "BiDiPassPhrase").size(), 32u);
        EXPECT_EQ(Attr(snmp, "BiDiPassPhrase").find("phrase"), std::string::npos);

        const Doc status(*common.statusGui);
        xmlNode* statusWindow = Named(status.root(), "BiDi Status Window");
        ASSERT_NE(statusWindow, nullptr);
        EXPECT_EQ(Attr(statusWindow, "Width") + " x " + Attr(statusWindow, "Height"), "625 x 480");
        EXPECT_EQ(Attr(Named(status.root(), "BiDi Status Help"), "Visibility"), "false");
    }
}

// Every callback the window, its dialogs and the status window bind is in the export list or the
// host's own, but for the few no file defines (the host finds no function for them). The list is
// in its order with ConvertMarginUnits twice.
TEST(LineADocuments, EveryBoundCallbackResolvesButTheUndefinedOnes)
{
    const std::set<std::string> host = {"GTKEventHandler", "Exit",
                                        "ProcessPushButtonHelpInvocation"};
    const std::set<std::string> undefined = {"SelectPagesPerSheet", "PrintWithDialogCancel",
                                             "PWPasscodeDialogCancel"};
    for (const Expected& e : kModels) {
        SCOPED_TRACE(e.model);
        std::set<std::string> listed;
        std::string list = ",";
        for (const olderexports::Row& row :
             olderexports::Read(OlderTestModelNamed(e.model).exports).rows) {
            if (row.kind == "C" || row.kind == "CXX") listed.insert(row.name);
            if (row.kind == "C" || row.kind == "CXX" || row.kind == "AGAIN") list += row.name + ",";
        }
        const LoadedPlugin plugin(e.plugin);
        ASSERT_TRUE(plugin.loaded()) << dlerror();
        EXPECT_EQ(plugin.text("_CorvaneSOExportList"), list);
        EXPECT_EQ(std::count(list.begin(), list.end(), ',') - 1, 90);
        for (const char* name : {"M5AdvPaperDialogOk", "OkCustomCB", "ConvertInchtoMillimeter",
                                 "InvokeBookletOptionsDialog", "SaveAdvPaperDialogOption"})
            EXPECT_EQ(listed.count(name), 1u) << name;

        void* handle = dlopen(e.plugin, RTLD_LAZY | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        for (const std::string& name : undefined)
            EXPECT_EQ(dlsym(handle, name.c_str()), nullptr) << name;
        dlclose(handle);

        const OlderModelProfile& common = e.profile->common;
        for (const char* const* text : {common.mainGui, common.statusGui}) {
            const Doc gui(*text);
            ASSERT_NE(gui.root(), nullptr);
            Walk(gui.root(), [&](xmlNode* node) {
                for (const char* attribute : {"AddCallback", "MouseInCallback"}) {
                    if (!HasAttr(node, attribute)) continue;
                    const std::string callback = Attr(node, attribute);
                    EXPECT_TRUE(listed.count(callback) + host.count(callback) +
                                    undefined.count(callback) ==
                                1u)
                        << Attr(node, "Name") << ": " << callback;
                }
            });
        }
    }
}

// What the host reads from each plugin before its entry runs: the descriptor, the data of the
// custom media types and the lists (the Tintara T4's own where they differ).
TEST(LineADocuments, TheDescriptorAndTheListsAtLoad)
{
    for (const Expected& e : kModels) {
        SCOPED_TRACE(e.model);
        const LoadedPlugin plugin(e.plugin);
        ASSERT_TRUE(plugin.loaded()) << dlerror();
        EXPECT_EQ(plugin.text("_CorvaneSOVersion"), "1.0");
        EXPECT_EQ(plugin.text("_CorvaneSODisplayName"), "Ravel R12 Library");
        EXPECT_EQ(plugin.text("_CorvaneSOInitializeFunction"), "InitializeProductPlugin");
        EXPECT_EQ(plugin.text("pPDLFeatureKey"), "QelPaperType");
        EXPECT_EQ(plugin.text("pPDLFormat"), "userdict /corvane$MediaClass (%s) put");
        // The maker's own objects below its private arc.
        EXPECT_EQ(plugin.text("pMediaPDLOIDBase"), "1.3.6.1.4.1.253.8.55.75.2.1.7.1");
        EXPECT_EQ(plugin.text("pMediaVisibiltiyOIDBase"), "1.3.6.1.4.1.253.8.55.75.2.1.8.1");
        EXPECT_EQ(plugin.text("LayoutTabFeatureList"),
                  ",N-UpOutlines,PageLayout,Orientation,LayoutDuplex,NUpSetting,ImposeSetting");
        EXPECT_EQ(plugin.text("AdvancedTabFeatureList"), e.profile->common.dialogLists.advancedTab);
        EXPECT_EQ(plugin.text("ColorOptionsFeatureList"), e.profile->colorOptionsList);
        EXPECT_EQ(plugin.text("TextTabFeatureList"), e.profile->textTabList);
        EXPECT_EQ(plugin.text("BiDiSetupDialogFeatureList"), ",BiDiActivation,");
    }
}

// The options of a feature of a feature definition in their order, its default after them.
std::vector<std::string> OptionsAndDefault(xmlNode* driver, const std::string& keyword)
{
    std::vector<std::string> options;
    std::string fallback = "(no feature)";
    Walk(driver, [&](xmlNode* node) {
        if (Name(node) != "Feature" || Attr(node, "Keyword") != keyword) return;
        Walk(node, [&](xmlNode* option) {
            if (Name(option) == "Option") options.push_back(Attr(option, "Keyword"));
        });
        fallback = Attr(node, "Default");
    });
    // A default given by place names the option there.
    if (!fallback.empty() && std::all_of(fallback.begin(), fallback.end(), ::isdigit) &&
        std::stoul(fallback) < options.size())
        fallback = options[std::stoul(fallback)];
    options.push_back("default " + fallback);
    return options;
}

// The items of a combo box of a window, in their order.
std::vector<std::string> ItemsOf(xmlNode* gui, const std::string& combo)
{
    std::vector<std::string> items;
    if (xmlNode* node = Named(gui, combo)) {
        for (xmlNode* item : Children(node, "ComboBoxItem")) items.push_back(Attr(item, "Name"));
    }
    return items;
}

// Each model's print quality, sides and booklet order as its own tables give them: the feature
// definition's options and default, and the window's choices of the same names in the same
// order (the print road writes each by its name).
TEST(LineADocuments, TheQualitySidesAndBookletOrderOfEachModel)
{
    const struct {
        const char* model;
        std::vector<std::string> qualities;
    } cases[] = {
        {"RavelR5", {"QualityAutomatic", "QualityStandard", "QualityEnhanced", "QualityPhoto"}},
        {"TintaraT4",
         {"QualityAutomatic", "QualityFastColor", "QualityStandard", "QualityEnhanced",
          "QualityPhoto"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        const OlderModelProfile& common = *OlderTestModelNamed(c.model).profile;
        const Doc features(*common.printDriver);
        const Doc gui(*common.mainGui);
        ASSERT_NE(features.root(), nullptr);
        ASSERT_NE(gui.root(), nullptr);
        std::vector<std::string> qualities = c.qualities;
        EXPECT_EQ(ItemsOf(gui.root(), "PrintQuality"), qualities);
        qualities.push_back("default QualityAutomatic");
        EXPECT_EQ(OptionsAndDefault(features.root(), "PrintQuality"), qualities);
        const std::vector<std::string> sides = {"Simplex", "NoTumble", "Tumble"};
        EXPECT_EQ(ItemsOf(gui.root(), "Duplex"), sides);
        EXPECT_EQ(OptionsAndDefault(features.root(), "Duplex"),
                  (std::vector<std::string>{"Simplex", "NoTumble", "Tumble", "default Simplex"}));
        EXPECT_EQ(OptionsAndDefault(features.root(), "BookletPageOrder"),
                  (std::vector<std::string>{"RightToLeft", "LeftToRight", "default LeftToRight"}));
    }
}

// One option table of a model's own description: the feature, its options in their order (none
// for a number or a text) and its default (null where the description gives none); `control` the
// window's choice whose items stand for the options, when it is not named by the feature.
struct OptionTable {
    std::string feature;
    std::vector<std::string> options;
    const char* fallback = nullptr;
    const char* control = nullptr;
};

std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<std::string>& names)
{
    std::vector<std::string> prefixed;
    for (const std::string& name : names) prefixed.push_back(prefix + name);
    return prefixed;
}

std::vector<std::string> WithoutLast(std::vector<std::string> names)
{
    names.pop_back();
    return names;
}

// The option tables the line's descriptions give each model: what they share, then each model's
// paper and job types.
std::vector<OptionTable> ModelOptionTables(const std::string& model)
{
    const std::vector<std::string> trays = {"Auto",  "Bypass", "Tray1", "Tray2",
                                            "Tray3", "Tray4",  "Tray5"};
    std::vector<OptionTable> tables = {
        {"BiDiActivation", {"BiDiDisabled", "BiDiEnabled"}, "BiDiEnabled"},
        {"AdvPaperTray", Prefixed("Adv", trays)},
        {"QelPaperTray", Prefixed("Adv", trays)},
        {"SMTray_Auto", Prefixed("SMTray_", trays)},
        {"SPCoverOptions", {"CoverNone", "CoverFirst", "CoverFirstLast"}},
        {"AdvCoverTray",
         {"AdvCoverTray1", "AdvCoverTray2", "AdvCoverTray3", "AdvCoverTray4", "AdvCoverTray5"}},
        {"SeparatorType", {"NoSeparators", "SeparatorJob", "SeparatorSet", "SeparatorPage"}},
        {"AdvSeparatorTray",
         {"SeparatorTray1", "SeparatorTray2", "SeparatorTray3", "SeparatorTray4",
          "SeparatorTray5"}},
        {"PersonalSharedSel", {"SharedSavedJob", "PersonalSavedJob"}, "SharedSavedJob"},
        {"N-UpOutlines", {"NoOutlines", "Outlines"}},
        {"PageLayout", {"PagesPerSheet", "BookletLayout"}},
        {"JobTicket", {"JobTicketOn", "JobTicketOff"}},
        {"Duplex", {"Simplex", "NoTumble", "Tumble"}},
        {"GutterValue", {}, "24"},
        {"CreepValue", {}, "0"},
        {"CustomPaperWidth", {}, "8.5"},
        {"CustomPaperHeight", {}, "11"},
    };
    std::vector<std::string> sizes;
    std::vector<std::string> types;
    if (model == "RavelR5") {
        sizes = {
            "A4",         "Letter",   "Legal", "Tabloid",   "A3",    "A6",    "Statement",
            "A5",         "ISOB5",    "B5",    "Executive", "Folio", "B4",    "OversizedTabloid",
            "SRA3",       "A7Env",    "B5Env", "C4Env",     "C5Env", "C6Env", "DLEnv",
            "MonarchEnv", "Com10Env", "Custom"};
        types = {"AutoType",  "Plain",         "HeavyPlain",     "Transparency",
                 "CardStock", "ThinCardStock", "ThickCardStock", "ExtraThickCardStock",
                 "Envelope",  "Labels",        "Letterhead",     "Recycled",
                 "Special",   "Preprint",      "Punched",        "ThinGlossy",
                 "Glossy",    "ThickGlossy",   "Colored",        "Custom1",
                 "Custom2",   "Custom3",       "Custom4",        "Custom5"};
        tables.push_back(
            {"PrintQuality",
             {"QualityAutomatic", "QualityStandard", "QualityEnhanced", "QualityPhoto"}});
    } else if (model == "TintaraT4") {
        sizes = {"A4",    "Letter", "Legal",       "Index",       "A6",    "Statement",
                 "A5",    "B5",     "JISB5",       "Executive",   "Folio", "Env",
                 "A7Env", "C5Env",  "3EnvChoukei", "4EnvChoukei", "DLEnv", "MonarchEnv",
                 "Env5",  "Env6",   "Com10Env",    "Custom"};
        types = {"AutoType", "Plain",   "LightPlain",    "Transparency", "CardStock",
                 "Envelope", "Labels",  "Letterhead",    "Preprint",     "Punched",
                 "Glossy",   "Colored", "PlainReloaded", "Custom1",      "Custom2",
                 "Custom3",  "Custom4", "Custom5"};
        tables.push_back({"CustomSizeDuplex", {"Lessthan", "Greaterthan"}});
        tables.push_back({"PKeyCollateStaple", {"Uncollated", "Collated"}});
    } else {
        sizes = {"A4",         "Letter",     "Legal", "Tabloid",  "A3",        "USPostcardSmall",
                 "MonarchEnv", "USPostcard", "A6",    "Com10Env", "DLEnv",     "B6",
                 "Statement",  "A5",         "C5Env", "B5",       "Executive", "Folio",
                 "B4",         "Custom"};
        types = {"AutoType", "Plain",      "Transparency", "CardStock", "Envelope",
                 "Labels",   "Letterhead", "Preprint",     "Punched",   "Colored",
                 "Custom1",  "Custom2",    "Custom3",      "Custom4",   "Custom5"};
    }
    tables.push_back({"AdvPaperSize", Prefixed("Adv", sizes), "AdvLetter"});
    tables.push_back({"QelPaperSize", Prefixed("Adv", sizes), "AdvLetter", "AdvPaperSize"});
    tables.push_back({"SMSize_A4", Prefixed("SMSize_", sizes), "SMSize_Letter"});
    tables.push_back({"AdvPaperType", Prefixed("Adv", types)});
    if (model == "RavelR12") {
        // The menu's labels in the singular; the queue's type feature with Glossy before Colored.
        std::vector<std::string> menu = Prefixed("SMType_", types);
        menu[5] = "SMType_Label";
        tables.push_back({"SMType_AutoType", menu});
        std::vector<std::string> queue = types;
        queue.insert(queue.begin() + 9, "Glossy");
        tables.push_back({"QelPaperType", Prefixed("Adv", queue)});
        tables.push_back({"JobType", {"Normal", "Secure", "Proof", "Personal", "Saved"}, "Normal"});
    } else {
        tables.push_back({"SMType_AutoType", Prefixed("SMType_", types)});
        tables.push_back({"QelPaperType", Prefixed("Adv", types), nullptr, "AdvPaperType"});
        tables.push_back(
            {"JobType", {"Normal", "Secure", "Proof", "Personal", "Saved", "PrintWith"}, "Normal"});
        tables.push_back({"AdvMediaSizeMismatch",
                          {"AdvSizeMismatchScale", "AdvSizeMismatchCrop"},
                          nullptr,
                          "MediaMismatchPolicy"});
        tables.push_back({"BookletPageOrder", {"RightToLeft", "LeftToRight"}, "LeftToRight"});
        tables.push_back({"SavedJobType",
                          {"PersonalAndSharedJobs", "SharedJobsOnly", "PersonalJobsOnly"},
                          "PersonalAndSharedJobs"});
    }
    // A booklet is fitted to one of the sizes (the custom one is the job's own paper).
    std::vector<std::string> fitted = {"FitNewPaperSizeOff"};
    for (const std::string& size : WithoutLast(sizes)) fitted.push_back("FitNewPaperSize" + size);
    tables.push_back({"FitNewPaperSize", fitted, "FitNewPaperSizeOff"});
    return tables;
}

// The items of a choice of a window in their order: a combo box's, a radio group's, or a radio
// menu group's head and items.
std::vector<std::string> ChoiceItems(xmlNode* gui, const std::string& choice)
{
    std::vector<std::string> items;
    xmlNode* node = nullptr;
    Walk(gui, [&](xmlNode* candidate) {
        if (node == nullptr && Attr(candidate, "Name") == choice &&
            (Name(candidate) == "ComboBoxMain" || Name(candidate) == "RadioButton" ||
             Name(candidate) == "RadioMenuItemPrimary"))
            node = candidate;
    });
    if (node == nullptr) return items;
    if (Name(node) == "RadioMenuItemPrimary") items.push_back(choice);
    for (xmlNode* item : Children(node)) {
        const std::string kind = Name(item);
        if (kind == "ComboBoxItem" || kind == "RadioButtonItem" || kind == "RadioMenuItem")
            items.push_back(Attr(item, "Name"));
    }
    return items;
}

// Every option table the line's descriptions give, against each model's feature definition: the
// options in their order and the default; where the window offers the choice, its items are the
// options (the host ties them by name).
TEST(LineADocuments, EveryOptionTableOfEachModelIsItsOwn)
{
    for (const char* model : {"RavelR5", "TintaraT4", "RavelR12"}) {
        SCOPED_TRACE(model);
        const OlderModelProfile& common = *OlderTestModelNamed(model).profile;
        const Doc features(*common.printDriver);
        const Doc gui(*common.mainGui);
        ASSERT_NE(features.root(), nullptr);
        ASSERT_NE(gui.root(), nullptr);
        for (const OptionTable& table : ModelOptionTables(model)) {
            SCOPED_TRACE(table.feature);
            std::vector<std::string> found = OptionsAndDefault(features.root(), table.feature);
            const std::string fallback = found.back();
            found.pop_back();
            EXPECT_EQ(found, table.options);
            if (table.fallback != nullptr)
                EXPECT_EQ(fallback, "default " + std::string(table.fallback));
            if (table.options.empty()) continue;
            const std::vector<std::string> items =
                ChoiceItems(gui.root(), table.control != nullptr ? table.control : table.feature);
            if (!items.empty()) EXPECT_EQ(items, table.options);
        }
        // The job type's items with their texts and pictures.
        std::vector<std::string> jobTypes;
        Walk(gui.root(), [&](xmlNode* node) {
            if (Name(node) == "ComboBoxMain" && Attr(node, "Name") == "JobType") {
                for (xmlNode* item : Children(node, "ComboBoxItem"))
                    jobTypes.push_back(Attr(item, "Text") + " " + Attr(item, "PicFile"));
            }
        });
        std::vector<std::string> expected = {"Normal Print icon/Vantrel/JobType_NormalPrint.gif",
                                             "Secure Print... icon/Vantrel/JobType_SecurePrint.gif",
                                             "Proof Print... icon/Vantrel/JobType_SampleSet.gif",
                                             "Personal Print icon/Vantrel/JobType_DelayPrint.gif",
                                             "Saved Job... icon/Vantrel/JobType_SavedJob.gif",
                                             "Print With... icon/Vantrel/JobType_PrintWith.gif"};
        if (std::string(model) == "RavelR12") expected.pop_back();
        EXPECT_EQ(jobTypes, expected);
    }
}

// The Ravel R12's writer features as its description lists them, in their order: each option's
// code is selected by the place of the feature's option. Its type feature has a code for Glossy
// at 9 (the model's own table has none; models/older/RavelR12/README.md).
TEST(LineADocuments, TheRavelR12sWriterFeatures)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"TonerSaver", {"TonerSaverOff", "TonerSaverOn"}},
        {"PrintQuality", {"600x600", "1200x1200"}},
        {"ImageSmoothing", {"Uncollated", "Collated"}},
        {"JobOffset", {"JobOffsetOff", "JobOffsetJob", "JobOffsetSet"}},
        {"QelPaperType",
         {"AutoType", "Plain", "Transparency", "CardStock", "Envelope", "Labels", "Letterhead",
          "Preprinted", "Prepunched", "Glossy", "Colored", "Custom1", "Custom2", "Custom3",
          "Custom4", "Custom5"}},
        {"PKeyCollateStaple", {"Collated", "FrontStaple", "RearStaple", "DualStaple"}},
        {"PKeyPunchFold", {"HolePunchOff", "HolePunch2", "HolePunch4", "HolePunch3"}},
        {"BookletFinishing", {"NoneFold", "BookletFold", "BookletFoldStaple"}},
        {"Duplex", {"Simplex", "NoTumble", "Tumble"}},
        {"QelPaperTray",
         {"AutoSelect", "Bypass", "Tray1", "Tray2", "Tray3", "Tray4", "Tray5", "Tray6"}},
        {"PageLayout", {"NUp", "BookletLayout"}},
        {"AdvCoverTray", {"CoverTray1", "CoverTray2", "CoverTray3", "CoverTray4", "CoverTray5"}},
        {"SPCoverOptions", {"CoverNone", "CoverFirst", "CoverFirstLast"}},
        {"AdvSeparatorTray",
         {"SeparatorTray1", "SeparatorTray2", "SeparatorTray3", "SeparatorTray4",
          "SeparatorTray5"}},
        {"SeparatorType", {"NoSeparators", "SeparatorJob", "SeparatorSet", "SeparatorPage"}},
        {"PKeyOutputDest", {"OutputStdTray", "OutputUpper", "OutputLower"}},
        {"EdgeToEdgePrinting", {"EdgeToEdgeOff", "EdgeToEdgeOn"}},
        {"FontName", {}},
        {"JobType", {"Normal", "Secure", "Proof", "Personal", "Saved"}},
        {"Orientation", {"Portrait", "Landscape"}},
        {"NUpSetting", {"Nup1", "Nup2", "Nup4", "Nup6", "Nup9", "Nup16"}},
        {"MarginUnits", {"Inches", "Centimeters"}},
        {"N-UpOutlines", {"NoOutlines", "Outlines"}},
        {"QelPaperSize",
         {"A4", "Letter", "Legal", "Tabloid", "A3", "USPostcardSmall", "MonarchEnv", "USPostcard",
          "A6", "Com10Env", "DLEnv", "JISB6", "Statement", "A5", "C5Env", "JISB5", "Executive",
          "Folio", "JISB4"}},
    };
    const Doc gui(*older::models::kRavelR12.common.mainGui);
    ASSERT_NE(gui.root(), nullptr);
    std::vector<std::pair<std::string, std::vector<std::string>>> found;
    Walk(gui.root(), [&](xmlNode* node) {
        if (Name(node) != "DriverFeature") return;
        std::vector<std::string> options;
        // The fonts are the line's table (their count: TheRavelR12sDocumentsAndExports).
        if (Attr(node, "Key") != "FontName") {
            for (xmlNode* option : Children(node, "DriverOption"))
                options.push_back(Attr(option, "Key"));
        }
        found.emplace_back(Attr(node, "Key"), options);
    });
    EXPECT_EQ(found, expected);
}

// Every paper size of each model: the advanced dialog's label ("(w x h")" or "(w x h mm)")
// names the size its print road's table and its writer's code print, within the point the
// tables round to.
TEST(LineADocuments, EachPaperSizesLabelIsTheSizePrinted)
{
    const struct {
        const char* model;
        std::span<const older::ravel5line::PaperSizeRow> sizes;
    } cases[] = {
        {"RavelR5", older::ravel5line::kRavelR5PaperSizes},
        {"TintaraT4", older::ravel5line::kTintaraT4PaperSizes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        const Doc gui(*OlderTestModelNamed(c.model).profile->mainGui);
        ASSERT_NE(gui.root(), nullptr);
        xmlNode* combo = Named(gui.root(), "AdvPaperSize");
        ASSERT_NE(combo, nullptr);
        const std::vector<xmlNode*> items = Children(combo, "ComboBoxItem");
        ASSERT_EQ(items.size(), c.sizes.size() + 1);  // the custom size last
        std::vector<std::string> codes;
        Walk(gui.root(), [&](xmlNode* node) {
            if (Name(node) == "DriverFeature" && Attr(node, "Key") == "QelPaperSize") {
                for (xmlNode* option : Children(node, "DriverOption"))
                    codes.push_back(Attr(option, "Code"));
            }
        });
        ASSERT_EQ(codes.size(), items.size());
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            const older::ravel5line::PaperSizeRow& row = c.sizes[i];
            const std::string label = Attr(items[i], "Text");
            SCOPED_TRACE(label);
            EXPECT_EQ(Attr(items[i], "Name"), std::string("Adv") + row.name);
            const std::size_t open = label.rfind('(');
            ASSERT_NE(open, std::string::npos);
            double width = 0;
            double height = 0;
            char unit[4] = {};
            ASSERT_EQ(std::sscanf(label.c_str() + open, "(%lf x %lf%3s", &width, &height, unit), 3);
            const double points = std::string(unit).rfind("mm", 0) == 0 ? 72.0 / 25.4 : 72.0;
            EXPECT_NEAR(width * points, row.widthPoints, 1.0);
            EXPECT_NEAR(height * points, row.heightPoints, 1.0);
            EXPECT_NEAR(row.widthHmm * 72.0 / 2540.0, row.widthPoints, 2.0);
            EXPECT_NEAR(row.heightHmm * 72.0 / 2540.0, row.heightPoints, 2.0);
            EXPECT_NE(codes[i].find("/PageSize [" + std::to_string(row.widthPoints) + " " +
                                    std::to_string(row.heightPoints) + "]"),
                      std::string::npos)
                << codes[i];
        }
    }
}

// The road's steps the line's descriptions call exported are plain C names of each plugin (nm -D):
// the ticket writers and the passcode scrambler where the model writes a ticket, the road and its
// page extent in all three. The Ravel R12's tables hold both ways (the uikit symbol tests hold the
// other two's).
TEST(LineADocuments, TheRoadsStepsAreExportedByPlainName)
{
    const std::vector<std::string> road = {"MainPrint", "SetPageDimensions", "InvokeWriteZOLT"};
    const std::vector<std::string> ticket = {
        "serializeZOLTOAInfo", "serializeClientDefaultFeatures",
        "serializeMedia",      "serializeCopyCount",
        "serializeJobType",    "serializeCovers",
        "serializeSeparators", "serializeMediaMismatch",
        "encryptPassword"};
    for (const char* model : {"RavelR5", "TintaraT4", "RavelR12"}) {
        SCOPED_TRACE(model);
        const OlderTestModel& row = OlderTestModelNamed(model);
        const bool writesTicket = std::string(model) != "RavelR12";
        if (!writesTicket) {
            std::set<std::string> exported;
            for (const olderexports::Row& entry : olderexports::Read(row.exports).rows) {
                if (entry.kind != "AGAIN") exported.insert(entry.name);
            }
            const std::set<std::string> defined = Symbols(row.plugin, false);
            for (const std::string& name : exported)
                EXPECT_TRUE(Covers(defined, name) || defined.count(name)) << name;
            for (const std::string& name : defined) EXPECT_TRUE(Covers(exported, name)) << name;
            ExpectImportsAreTheTable(row.plugin, row.imports);
        }
        // Unmangled: the names as nm -D lists them without demangling.
        const std::set<std::string> plain = kest::test::DefinedDynamicSymbols(row.plugin, false);
        for (const std::string& name : road) EXPECT_EQ(plain.count(name), 1u) << name;
        for (const std::string& name : ticket) {
            EXPECT_EQ(plain.count(name), writesTicket ? 1u : 0u) << name;
        }
    }
}

// The Ravel R12: its window's size and dialogs, its writer features, and its 66 exported names,
// every callback it binds among them or the host's but the two no file defines.
TEST(LineADocuments, TheRavelR12sDocumentsAndExports)
{
    const OlderModelProfile& common = older::models::kRavelR12.common;
    const Doc gui(*common.mainGui);
    ASSERT_NE(gui.root(), nullptr);
    auto counts = Counts(gui.root());
    EXPECT_EQ(counts["DialogWindow"], 9);
    EXPECT_EQ(counts["DriverFeature"], 24);
    EXPECT_EQ(counts["DriverOption"], 243);
    // Its feature definition: the Ravel R5's less the mismatch policy, the text options'
    // orientation and five imaging settings, with the finisher, punch unit and finishing
    // picture; its own constraints are not all known (README).
    const Doc features(*common.printDriver);
    ASSERT_NE(features.root(), nullptr);
    auto featureCounts = Counts(features.root());
    EXPECT_EQ(featureCounts["Feature"], 72);
    EXPECT_EQ(featureCounts["Constraint"], 141);
    xmlNode* window = Named(gui.root(), "Main Driver Window");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Attr(window, "Width") + " x " + Attr(window, "Height"), "620 x 480");
    EXPECT_NE(Named(gui.root(), "SavedJobType Dialog"), nullptr);
    const Doc status(*common.statusGui);
    ASSERT_NE(status.root(), nullptr);
    EXPECT_EQ(Attr(Named(status.root(), "BiDi Status Help"), "Visibility"), "true");
    // Its blocks stand within the window, and each tab's widgets within the tab (a widget without
    // a size counts 20 high and 0 wide).
    auto number = [](xmlNode* node, const char* attribute, int fallback) {
        return HasAttr(node, attribute) ? std::stoi(Attr(node, attribute)) : fallback;
    };
    int stacked = 0;
    for (const char* block : {"Header Fixed", "TabTable", "ButtonRowFixed"}) {
        xmlNode* node = Named(gui.root(), block);
        ASSERT_NE(node, nullptr) << block;
        EXPECT_EQ(number(node, "YPos", -1), stacked) << block;
        EXPECT_LE(number(node, "Width", 0), 620) << block;
        stacked += number(node, "Height", 0);
    }
    EXPECT_EQ(stacked, 480);
    Walk(window, [&](xmlNode* page) {
        if (Name(page) != "NotebookPage") return;
        for (xmlNode* fixed : Children(page)) {
            const int width = number(fixed, "Width", 0);
            const int height = number(fixed, "Height", 0);
            EXPECT_LE(height, 360 - 20) << Attr(page, "Name");
            Walk(fixed, [&](xmlNode* widget) {
                if (widget == fixed || !HasAttr(widget, "YPos")) return;
                EXPECT_LE(number(widget, "XPos", 0) + number(widget, "Width", 0), width)
                    << Attr(widget, "Name");
                EXPECT_LE(number(widget, "YPos", 0) + number(widget, "Height", 20), height)
                    << Attr(widget, "Name");
            });
        }
    });

    std::set<std::string> listed;
    std::string list = ",";
    for (const olderexports::Row& row :
         olderexports::Read(OlderTestModelNamed("RavelR12").exports).rows) {
        if (row.kind == "C" || row.kind == "CXX") listed.insert(row.name);
        if (row.kind == "C" || row.kind == "CXX" || row.kind == "AGAIN") list += row.name + ",";
    }
    const LoadedPlugin plugin(OlderTestModelNamed("RavelR12").plugin);
    ASSERT_TRUE(plugin.loaded()) << dlerror();
    EXPECT_EQ(plugin.text("_CorvaneSOExportList"), list);
    // Its lists where they differ from the Ravel R5's; no text options or colour options list.
    EXPECT_EQ(plugin.text("AdvPaperFeatureList"), ",AdvPaperSize,AdvPaperTray,AdvPaperType,");
    EXPECT_EQ(plugin.text("QelPaperFeatureList"), ",QelPaperSize,QelPaperTray,QelPaperType,");
    EXPECT_EQ(plugin.text("MainTabFeatureList"),
              ",Copies,JobType,Duplex,PKeyCollateStaple,PKeyPunchFold,PKeyOutputDest,MediaMimic,"
              "MediaOverlay,FinishingMimic,");
    EXPECT_EQ(plugin.text("AdvancedTabFeatureList"),
              ",JobOffset,EdgeToEdgePrinting,TonerSaver,ImageSmoothing,PrintQuality,");
    EXPECT_EQ(plugin.text("InstOptDialogFeatureList"),
              ",InstOptModel,InstOptLowerTrays,InstOptHardDrive,InstOptDuplex,InstOptFinisher,"
              "HolePunchUnits,");
    EXPECT_EQ(plugin.text("TextOptionsDialogFeatureList"), "(missing)");
    EXPECT_EQ(plugin.text("ColorOptionsFeatureList"), "(missing)");
    // The Ravel R5's order less the proof, Print-With, About and text options callbacks, the
    // saved job type's setter, the tabs' help button and the second unit conversion; the
    // finisher's callback after the installable options' Cancel.
    const std::string expected =
        ",JobTypeSelectionCB,SecureDialogOk,SecureDialogCancel,ValidateSecurePrintPasscode,"
        "SavedJobDialogOk,SavedJobDialogCancel,InvokePWPasscodeDialog,InvokeCoversDialog,"
        "CoverDialogOk,CoverDialogCancel,InitializeProductPlugin,SetMainTabDefault,"
        "SetLayoutTabDefault,SetAdvancedTabDefault,SetTextTabDefault,SetCustomPaperDialogDefault,"
        "SetDefaultValueToAll,InvokeSeparatorsDialog,SeparatorDialogOk,SeparatorDialogCancel,"
        "JobTypeSetCallback,UpdateAdvPaperSizeSummary,UpdateAdvPaperSummaryViaComboBox,"
        "MediaSelectionSizeCB,MediaSelectionTypeCB,MediaSelectionTrayCB,M5InvokeAdvPaperDialog,"
        "M5AdvPaperDialogOk,M5AdvPaperDialogCancel,SetPageDimensions,ReadPaperSelectionDialog,"
        "SaveAdvPaperDialogOption,SaveAdvPaperSelInfo,OkCustomCB,CustomDefCB,CancelCustomCB,"
        "ConvertInchtoMillimeter,ConvertMillimetertoInch,InvokeInstOptDialog,InstOptOk,"
        "InstOptCancel,InstOptFinisherCB,InvokeBiDiSetupDialog,BiDiSetupOk,BiDiSetupCancel,"
        "SelectBookletLayout,SelectNupRadio1,SelectNupRadio2,SelectNupRadio4,SelectNupRadio6,"
        "SelectNupRadio9,SelectNupRadio16,InvokeBookletOptionsDialog,BookletDialogOK,"
        "BookletDialogCancel,PrintButtonInvocation,InvokeWriteZOLT,SaveSettingsDialogOk,"
        "LoadSettingsDialogOk,InvokeLoadSettingsDialog,InvokeSaveSettingsDialog,"
        "ConvertMarginUnits,M5InitializeBiDiStatus,M5InvokeBiDiStatus,M5CloseBiDiStatusWindow,"
        "M5RefreshBiDiInfo,";
    EXPECT_EQ(list, expected);
    EXPECT_EQ(std::count(list.begin(), list.end(), ',') - 1, 66);
    const std::set<std::string> host = {"GTKEventHandler", "Exit",
                                        "ProcessPushButtonHelpInvocation"};
    const std::set<std::string> undefined = {"SelectPagesPerSheet", "ValidateSavedFileContent"};
    for (const char* const* text : {common.mainGui, common.statusGui}) {
        const Doc doc(*text);
        ASSERT_NE(doc.root(), nullptr);
        Walk(doc.root(), [&](xmlNode* node) {
            for (const char* attribute : {"AddCallback", "MouseInCallback"}) {
                if (!HasAttr(node, attribute)) continue;
                const std::string callback = Attr(node, attribute);
                EXPECT_EQ(listed.count(callback) + host.count(callback) + undefined.count(callback),
                          1u)
                    << Attr(node, "Name") << ": " << callback;
            }
        });
    }
}

}  // namespace
