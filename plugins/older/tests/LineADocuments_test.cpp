// The documents line A's plugins carry (models/older/RavelR5 and the Tintara T4's patches of it)
// and what each plugin reads as data when it is loaded: the counts the models give, the status
// block and window, the SNMPv3 set-up, the descriptor and the exported lists.
#include <olderplugin/Ravel5Line.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <ExportTable.h>

#include "DocumentTree.h"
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

const Expected kModels[] = {
    {"RavelR5", &older::models::kRavelR5, OlderTestModelNamed("RavelR5").plugin, 75, 184, 15, 231},
    {"TintaraT4", &older::models::kTintaraT4, OlderTestModelNamed("TintaraT4").plugin, 74, 188, 16,
     226},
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
        EXPECT_NE(plugin.text("pMediaVisibiltiyOIDBase"), "(missing)");
        EXPECT_EQ(plugin.text("LayoutTabFeatureList"),
                  ",N-UpOutlines,PageLayout,Orientation,LayoutDuplex,NUpSetting,ImposeSetting");
        EXPECT_EQ(plugin.text("AdvancedTabFeatureList"), e.profile->common.dialogLists.advancedTab);
        EXPECT_EQ(plugin.text("ColorOptionsFeatureList"), e.profile->colorOptionsList);
        EXPECT_EQ(plugin.text("TextTabFeatureList"), e.profile->textTabList);
        EXPECT_EQ(plugin.text("BiDiSetupDialogFeatureList"), ",BiDiActivation,");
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
    EXPECT_EQ(featureCounts["Constraint"], 134);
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
