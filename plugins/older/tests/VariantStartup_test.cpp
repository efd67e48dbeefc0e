// The second line's variants (compiled once with the Opalis K7's descriptor and documents, once
// with the Tintara T2's): the entry's command line and help, the window per driver mode, the
// consumables, printer status with the device's disk state against the real snmpd on loopback,
// the connection dialog, and the main window's paper and finisher callbacks.
#include <olderplugin/SecondLine.h>

#include <ExportTable.h>
#include <gtest/gtest.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/PageSetup.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SpecialPages.h>
#include <olderplugin/VariantWindow.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include "DocumentTree.h"
#include "OlderHostFixture.h"
#include "PrinterStatusFixture.h"
#include "SecondLineStartupFixture.h"
#include "SnmpAgent.h"

#include <dlfcn.h>
#include <map>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "OlderTestModels.h"

extern "C" {
// Names with C linkage are looked up unmangled; a declaration outside this block would refer to a
// different symbol.
extern QelGtkObject* pQel;
extern const char* AcctColorDialogFeatureList;
void MediaSelectionSizeCB();
void InvokeInstOptDialog();
void InstOptCancel();
}

namespace older::models {
// Without extern, these const objects would be private to this file instead of the profiles the
// plugin defines.
extern const SecondLineProfile kTintaraT2;
extern const SecondLineProfile kOpalisK7;
}  // namespace older::models

namespace {

using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;
using kest::test::SnmpAgentAccount;

// What the two variants differ in.
struct VariantRow {
    // Serves three purposes: it is matched with the test parameter, it selects the plugin and its
    // exports list through OlderTestModelNamed, and it tells the runs apart in the test names.
    const char* name;
    bool t2;
    const SecondLineProfile* profile;
    // The length the consumable list must have, however often it is set up.
    std::size_t consumables;
    // The help topics start-up registers.
    std::vector<const char*> topics;
};

// The topic lists differ in three places: ImageOptions belongs to the Opalis K7 alone,
// DelayJobType and ColorOptions to the Tintara T2 alone. A new topic in a model's start-up needs
// adding here before its page is checked.
const VariantRow kRows[] = {
    {"OpalisK7",
     false,
     &older::models::kOpalisK7,
     10,
     {"PaperOutput", "M5InstallableOptions", "ImageOptions", "AdvancedPaperSelection", "Layout",
      "BookletLayout", "TextFileOptions", "Advanced", "JobType", "SavedJobType", "SecureJobType",
      "LanFax", "SpecialPages", "CoverPages", "InsertPages", "ExceptionPages", "BiDiDialog",
      "Accounting"}},
    {"TintaraT2",
     true,
     &older::models::kTintaraT2,
     8,
     {"PaperOutput", "M5InstallableOptions", "AdvancedPaperSelection", "Layout", "BookletLayout",
      "TextFileOptions", "Advanced", "JobType", "SavedJobType", "SecureJobType", "DelayJobType",
      "LanFax", "SpecialPages", "CoverPages", "InsertPages", "ExceptionPages", "BiDiDialog",
      "ColorOptions", "Accounting"}},
};

// The running test's model.
const VariantRow* gRow = nullptr;

// Both fixtures below use it, each from its own SetUp. An unknown name changes nothing and leaves
// gRow null or at the previous test's row.
void UseRow(const char* name)
{
    for (const VariantRow& row : kRows) {
        if (std::string(name) == row.name) gRow = &row;
    }
}
const VariantRow& Variant()
{
    return *gRow;
}
// Goes through gRow without a check, so UseRow has to come first.
const SecondLineProfile& Model()
{
    return *gRow->profile;
}

// The device's disk state, below the profile's private arc.
constexpr const char* kDiskState = "1.3.6.1.4.1.64999.8.74.6.2.1.7.22.600.348.1";

// A printer with one toner and one tray, and the disk state when given.
std::string Printer(const char* diskState = nullptr)
{
    // One object per line: identifier, type and value. The identifiers lie in the standard Printer
    // MIB, with a supply and its level, a tray and its level, and the console's text.
    std::string table =
        "1.3.6.1.2.1.43.11.1.1.6.1.1 string Black Toner\n"
        "1.3.6.1.2.1.43.11.1.1.9.1.1 integer 50\n"
        "1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1\n"
        "1.3.6.1.2.1.43.8.2.1.10.1.1 integer 250\n"
        "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
    // Without an argument, the object is left out entirely rather than given a neutral value, so
    // the plugin meets a printer that does not know the disk state.
    if (diskState != nullptr) table += std::string(kDiskState) + " integer " + diskState + "\n";
    return table;
}

// Adds the choice of model to the shared start-up fixture, which asks for the profile through
// model().
class VariantStartup : public SecondLineStartup, public ::testing::WithParamInterface<const char*> {
  protected:
    const SecondLineProfile& model() const override { return Model(); }
    void SetUp() override
    {
        // Has to precede the base class's SetUp: model() reads through gRow, which is null until a
        // row has been chosen.
        UseRow(GetParam());
        SecondLineStartup::SetUp();
    }
    int value(const char* widget) { return director.widget(widget)->value; }
    // The index comes back through the second argument. It starts at -1, which is no option's
    // index, so a feature that leaves it untouched cannot pass for one at option 0.
    int feature(const char* name)
    {
        int index = -1;
        GetFeatureOptValue(name, &index);
        return index;
    }

    // As members, these are set when the fixture is constructed, before SetUp runs, and they stay
    // in force through the whole test body. A test that wants a shorter wait sets its own value on
    // top.
    ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
    ScopedEnvironment retries{"KEST_SnmpRetries", "1"};
};

// The model's documents.
class VariantDocuments : public ::testing::TestWithParam<const char*> {
  protected:
    // Chooses the model and nothing more: these tests read the documents and the loaded plugin
    // without starting the driver.
    void SetUp() override { UseRow(GetParam()); }
};

// The exported lists are data the host reads by name: the model's from the moment the plugin is
// loaded, before any start-up.
TEST_P(VariantDocuments, TheExportedListsAreTheModelsBeforeTheEntryRuns)
{
    // Loads the model's own plugin library instead of using the symbols linked into the test, and
    // no entry point is called before the lists are read.
    const LoadedPlugin plugin(OlderTestModelNamed(Variant().name).plugin);
    ASSERT_TRUE(plugin.loaded()) << dlerror();
    const OlderDialogLists& lists = Model().common.dialogLists;
    EXPECT_EQ(plugin.text("AccountingDialogFeatureList"), lists.accounting);
    EXPECT_EQ(plugin.text("AdvancedTabFeatureList"), lists.advancedTab);
    EXPECT_EQ(plugin.text("CoverFeatureList"), lists.cover);
    EXPECT_EQ(plugin.text("MainTabFeatureList"), lists.mainTab);
    EXPECT_EQ(plugin.text("SPAddCoverList"), lists.spAddCover);
    // This list comes from the variant's part of the profile; the five above come from the part
    // common to the models.
    EXPECT_EQ(plugin.text("AcctColorDialogFeatureList"), Model().variant->acctColorDialogList);
}

// Every callback the window names is one the plugin exports, one of the host's, or one of the
// three no symbol carries (the host leaves those widgets without a handler).
TEST_P(VariantDocuments, EveryCallbackIsBound)
{
    std::set<std::string> bound = {"GTKEventHandler",
                                   "Exit",
                                   "ProcessPushButtonHelpInvocation",
                                   "SelectPagesPerSheet",
                                   "ValidateSavedFileContent",
                                   "ValidateSavedFolderContent"};
    for (const olderexports::Row& row :
         olderexports::Read(OlderTestModelNamed(Variant().name).exports).rows) {
        // Rows of any other kind in the exports list do not count as bound, so a callback naming
        // one of them fails below.
        if (row.kind == "C" || row.kind == "CXX" || row.kind == "UNLISTED") bound.insert(row.name);
    }
    // Bound until the saved job's dialog takes the store-in-folder dialog's place.
    for (const char* pending :
         {"SaveToMailboxDialogOk", "SaveToMailboxDialogCancel", "CheckSTMPassCode"}) {
        bound.insert(pending);
    }
    olderdocs_test::Doc gui(*Model().common.mainGui);
    ASSERT_NE(gui.root(), nullptr);
    int dialogs = 0;
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        // Only a widget that carries the attribute is checked; a widget without a callback is no
        // error.
        if (olderdocs_test::HasAttr(node, "AddCallback")) {
            const std::string callback = olderdocs_test::Attr(node, "AddCallback");
            EXPECT_EQ(bound.count(callback), 1u)
                << olderdocs_test::Attr(node, "Name") << ": " << callback;
        }
        // The titles are tied to the variant while the size is the same for both, so a window
        // taken from the other model's document shows up here.
        if (olderdocs_test::Name(node) == "WindowFrame" &&
            olderdocs_test::Attr(node, "Name") == "Main Driver Window") {
            EXPECT_EQ(olderdocs_test::Attr(node, "Title"),
                      Variant().t2 ? "Corvane Tintara T2 PS" : "Corvane Opalis K7 PS");
            EXPECT_EQ(olderdocs_test::Attr(node, "Width"), "580");
            EXPECT_EQ(olderdocs_test::Attr(node, "Height"), "540");
        }
        // Ends the visit of this node only. What follows applies to dialogs, of which the
        // punched-paper warning is checked in detail.
        if (olderdocs_test::Name(node) != "DialogWindow") return;
        ++dialogs;
        if (olderdocs_test::Attr(node, "Name") == "PrePunched Warning Dialog") {
            EXPECT_EQ(olderdocs_test::Attr(node, "Title"), "Warning");
            EXPECT_EQ(olderdocs_test::Attr(node, "AddCallback"), "CloseWarningDialog");
        }
    });
    // The checks in the walk run only for nodes that are found. This one keeps a document without
    // dialogs from passing with nothing examined.
    EXPECT_GT(dialogs, 0);
}

// The feature definition: the model's features with their options and defaults, none of the
// Opalis K6's hidden staple and punch features; the staple and punch menus' own features carry
// the page-device code, one code for each of their options.
TEST_P(VariantDocuments, TheFeaturesAreTheModelsAndTheMenusCarryTheirCode)
{
    Features features;
    ASSERT_TRUE(features.load(*Model().common.printDriver));
    // The total catches a feature that was added or lost without being named in the tables below.
    EXPECT_EQ(features.all().size(), Variant().t2 ? 169u : 165u);
    // The options are compared in order as well as by name, because the plugin and these tests
    // select options by index.
    struct Row {
        const char* feature;
        std::vector<std::string> options;
        int defaultIndex;
    };
    std::vector<Row> rows = {
        {"ColorMode", {"CCAutomatic", "CCBlackAndWhite"}, 0},
        {"PrintSettingsOnPage", {"False", "True"}, 0},
        {"InstOptSavedJob", {"False", "True"}, 1},
    };
    // BookletPageOrder and the two hidden finishing features are absent from both models; the
    // branches below add what each model lacks on its own.
    std::vector<const char*> absent = {"PKeyStapleOutput", "PKeyPunchOutput", "BookletPageOrder"};
    // The models use different features for the same menus, so the later check of the page-device
    // code goes through these two names.
    const char* staple = Variant().t2 ? "PKeyCollateStaple" : "PKeyStapleVisible";
    const char* punch = Variant().t2 ? "PKeyPunchFold" : "PKeyPunchVisible";
    if (Variant().t2) {
        rows.insert(rows.end(), {{"sRGBNeutralGrays", {"False", "True"}, 0},
                                 {"PaperCompensation", {"PCDisabled", "PCEnabled"}, 0},
                                 {"EdgeToEdgePrinting", {"EdgeToEdgeOn", "EdgeToEdgeOff"}, 1},
                                 {"InstOptBookletModule", {"False", "True"}, 0},
                                 {"PPInserter", {"PPInserterFalse", "PPInserterTrue"}, 0},
                                 {"PKeyPunchFold", {"HolePunchOff", "HolePunchOn"}, 0}});
        absent.insert(absent.end(),
                      {"PrintingOptimizations", "PKeyStapleVisible", "PKeyPunchVisible"});
    } else {
        rows.push_back({"PrintingOptimizations", {"OptimizationOff", "OptimizationOn"}, 0});
        absent.insert(absent.end(), {"PKeyPunchFold", "ImageSmoothing"});
    }
    for (const Row& row : rows) {
        const QelFeature* feature = features.find(row.feature);
        ASSERT_NE(feature, nullptr) << row.feature;
        std::vector<std::string> options;
        for (const QelOption& option : feature->options) options.push_back(option.keyword);
        EXPECT_EQ(options, row.options) << row.feature;
        // Straight after loading, a feature's current index is its default, which is why index can
        // be compared with defaultIndex.
        EXPECT_EQ(feature->index, row.defaultIndex) << row.feature;
    }
    for (const char* gone : absent) EXPECT_EQ(features.find(gone), nullptr) << gone;

    olderdocs_test::Doc gui(*Model().common.mainGui);
    ASSERT_NE(gui.root(), nullptr);
    // Maps each coded feature to the keys of its options in document order, ready to be compared
    // with the feature definition.
    std::map<std::string, std::vector<std::string>> coded;
    for (xmlNode* driverFeature : olderdocs_test::Children(gui.root(), "DriverFeature")) {
        // The lookup creates the entry even for a feature without any option, so the size of the
        // map counts every distinct feature key in the document.
        auto& keys = coded[olderdocs_test::Attr(driverFeature, "Key")];
        for (xmlNode* option : olderdocs_test::Children(driverFeature, "DriverOption")) {
            keys.push_back(olderdocs_test::Attr(option, "Key"));
        }
    }
    // The output face has code of its own; every print quality is coded.
    EXPECT_EQ(coded.size(), 23u);
    // Looking up with operator[] adds a key that is not there, so such lookups belong after the
    // check of the map's size.
    EXPECT_EQ(coded["FaceUpDown"], (std::vector<std::string>{"FaceDown", "FaceUp"}));
    for (const char* menu : {staple, punch, "PrintQuality"}) {
        std::vector<std::string> options;
        for (const QelOption& option : features.find(menu)->options) {
            options.push_back(option.keyword);
        }
        // Equality of the two lists means that no option lacks code, no code belongs to an unknown
        // option, and both documents keep the same order.
        EXPECT_EQ(coded[menu], options) << menu;
    }
    for (const char* gone : {"PKeyStapleOutput", "PKeyPunchOutput"}) {
        // Asked with count(), since operator[] would create the very key that must be absent.
        EXPECT_EQ(coded.count(gone), 0u) << gone;
    }
}

// The main window's accounting button in its frame, the saved job's item and the printer-tray
// menu's head, which stands for "no printer medium".
TEST_P(VariantDocuments, TheMainWindowCarriesTheAccountingButtonAndThePrinterTrayMenu)
{
    olderdocs_test::Doc gui(*Model().common.mainGui);
    ASSERT_NE(gui.root(), nullptr);
    std::map<std::string, xmlNode*> named;
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        // emplace keeps the first node found under a name, and later nodes with the same name are
        // ignored.
        named.emplace(olderdocs_test::Attr(node, "Name"), node);
    });
    // Asserted because the button's node and its parent are used next: operator[] on an absent
    // name would yield a null node.
    ASSERT_EQ(named.count("AcctActivate"), 1u);
    xmlNode* button = named["AcctActivate"];
    EXPECT_EQ(olderdocs_test::Attr(button, "Text"), "Accounting...");
    EXPECT_EQ(olderdocs_test::Attr(button, "AddCallback"), "InvokeAccountingDialog");
    EXPECT_EQ(olderdocs_test::Attr(button->parent, "Name"), "AcctSection");
    bool hint = false;
    for (xmlNode* child : olderdocs_test::Children(button->parent, "Label")) {
        // One matching label in the frame is enough; the others may say anything.
        hint = hint || olderdocs_test::Attr(child, "Text") ==
                           "Select the Accounting button to setup accounting for your system.";
    }
    EXPECT_TRUE(hint);
    EXPECT_EQ(named.count("Accounting Button"), 0u);
    EXPECT_EQ(olderdocs_test::Attr(named["Saved"], "Text"), "Store File In Folder...");
    ASSERT_EQ(named.count("BiDiMediaRadioMenuItemList"), 1u);
    EXPECT_EQ(olderdocs_test::Attr(named["BiDiMediaRadioMenuItemList"]->parent, "Name"),
              "MediaSetup PopupMenu");
    // The printer-tray menu names no callback of its own.
    EXPECT_EQ(olderdocs_test::Attr(named["BiDiMediaRadioMenuItemList"], "AddCallback"), "");
}

TEST_P(VariantStartup, TheEntryRegistersTheModelsHelpAndExportsItsLists)
{
    ASSERT_TRUE(startUp(2));
    for (const char* topic : Variant().topics) EXPECT_TRUE(help.hasPage(topic)) << topic;
    // The special pages' media page is carried, not registered; the other line's pages are gone.
    for (const char* topic : {"SpecialPagesMedia", "AccountingOptions", "ConfigurationOptions"}) {
        EXPECT_FALSE(help.hasPage(topic)) << topic;
    }
    // The topic list proves only what is registered. These two checks also prove that each model
    // leaves out the other's page.
    EXPECT_EQ(help.hasPage("ImageOptions"), !Variant().t2);
    EXPECT_EQ(help.hasPage("ColorOptions"), Variant().t2);
    // Feature lists begin and end with a comma, so each name in them stands between two commas,
    // even a single one.
    EXPECT_STREQ(AcctColorDialogFeatureList, ",AcctColorModeSwitch,");
}

// The Opalis K7 lets the command line choose the output's face; the Tintara T2 does not.
TEST_P(VariantStartup, TheCommandLineSetsTheFaceOnlyWhereTheModelAllowsIt)
{
    // Queued before startUp, which is the call that acts on the requested options.
    info.getReqOptList().push_back("FaceUpDown=FaceUp");
    // A refused option is not skipped: on the Tintara T2, the start-up as a whole reports failure.
    EXPECT_EQ(startUp(1), !Variant().t2);
    if (!Variant().t2) {
        EXPECT_EQ(option("FaceUpDown"), "FaceUp");
    }
}

TEST_P(VariantStartup, ThePrintModesNameTheQueueAndFilesTheSettingsModesHideThem)
{
    // The queue and the files are handed over before the start, as the print dispatcher would do,
    // and the window then shows the queue's first name.
    info.setQueue("opalis7", "opalis7-kdw", "0");
    // Two files are needed to see both effects of a list: the label in the plural and the names
    // joined by a comma and a space.
    info.addTargetFile("a.ps");
    info.addTargetFile("b.ps");
    ASSERT_TRUE(startUp(1));
    // Without a model name the family's title.
    older::SetDriverState(nullptr);
    EXPECT_EQ(text("Main Driver Window"), "Corvane Tintara PS");
    EXPECT_EQ(windowTitle("BiDi Status Window"), "Corvane Tintara PS");
    EXPECT_EQ(text("Target Queuename"), "opalis7");
    EXPECT_EQ(text("File Label"), "Files:");
    EXPECT_EQ(text("Target Filename"), "a.ps, b.ps");
    EXPECT_FALSE(shown("Installable Options Tab"));

    // Switches the window that is already open from a print mode to a settings mode. The mode has
    // to be set first, because SetDriverState is what brings the window into line with it.
    info.setDriverMode(3);
    older::SetDriverState("Corvane Opalis K7");
    expectSettingsWindow();
    EXPECT_TRUE(shown("Save Queue Settings Button"));
}

TEST_P(VariantStartup, TheConsumablesAreTheModelsOnce)
{
    ASSERT_TRUE(startUp(1));
    // Set up twice on purpose: the list must come out at the model's length, 10 or 8, and not grow
    // with each call.
    older::SetupBiDiConsumableInfoList();
    older::SetupBiDiConsumableInfoList();
    ASSERT_EQ(pBiDiConsumableList->size(), Variant().consumables);
    const BiDiConsumableInfo& first = *(*pBiDiConsumableList)[0];
    const BiDiConsumableInfo& last = *pBiDiConsumableList->back();
    if (Variant().t2) {
        EXPECT_EQ(first.widgetPrefix, "BlackToner");
        EXPECT_EQ(first.maximumLevel, 100);
        EXPECT_EQ(std::make_pair(last.widgetPrefix, last.maximumLevel),
                  std::make_pair(std::string("Tray4"), 100));
    } else {
        // Two black supplies on one picture, rows 0 and 1.
        const BiDiConsumableInfo& second = *(*pBiDiConsumableList)[1];
        // The prefix selects the picture and the index selects the row of the printer's supplies,
        // so two supplies can share one picture and still be told apart.
        EXPECT_EQ(first.widgetPrefix, "BlackToner1");
        EXPECT_EQ(second.widgetPrefix, "BlackToner1");
        EXPECT_EQ(std::make_pair(first.index, second.index), std::make_pair(0, 1));
        EXPECT_EQ(first.maximumLevel, 30000);
        EXPECT_EQ(std::make_pair(last.widgetPrefix, last.maximumLevel),
                  std::make_pair(std::string("Tray5"), 250));
        EXPECT_EQ(last.picturePrefix, "icon/Vantrel/Status_Tray5");
    }
}

TEST_P(VariantStartup, StatusReadsTheDiskStateAndKeeps99WhenThePrinterHasNone)
{
    SnmpAgentAccount account;
    account.v3 = false;
    {
        // The inner block ends this agent's life before the second one is started, so the printer
        // without the disk state is the only one left to answer.
        SnmpAgent agent(Printer("2"), account);
        ASSERT_TRUE(agent.running());
        ASSERT_TRUE(startUp(1, agent.address()));
        ASSERT_NE(pBiDi, nullptr);
        EXPECT_EQ(savedJobDiskRoom, 2);
        EXPECT_EQ(info.getTargetAddress(), agent.address());
        EXPECT_EQ(value("BiDiEnabled"), 1);
        // The address is the host's target, never a director resource.
        EXPECT_EQ(director.fetchResource("PrinterIPAddress"), nullptr);
    }
    // Drops what the first printer left behind. Otherwise the check of savedJobDiskRoom below
    // could be reading an earlier result.
    ForgetPrinterStatusState();
    SnmpAgent agent(Printer(), account);
    ASSERT_TRUE(agent.running());
    // This is the fixture's lower-case setUp, which connects through the dialog; it is not the
    // SetUp that prepares the test. The driver is already running, so only the connection is made
    // anew.
    setUp(agent.address());
    ASSERT_NE(pBiDi, nullptr);
    EXPECT_TRUE(shown("BiDiBlockFixed"));
    // 99 stands for a printer that gave no disk state. The connection itself still succeeds: the
    // status block is shown and the dialog is closed.
    EXPECT_EQ(savedJobDiskRoom, 99);
    EXPECT_FALSE(shown("BiDiSetupDialog"));
}

TEST_P(VariantStartup, ASetUpThatFailsKeepsTheDialogOpenAndSwitchesStatusOff)
{
    // A local that overrides the fixture's longer timeout for this test only, since the request
    // below is meant to go unanswered.
    ScopedEnvironment quick{"KEST_SnmpTimeout", "200"};
    // No address: status off on the "off" button.
    SetFeatureWithIndex("BiDiActivation", 1, 4, 0);
    // The start-up succeeds although there is no status to show; printing does not depend on a
    // connection.
    ASSERT_TRUE(startUp(1));
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_EQ(value("BiDiDisabled"), 1);
    EXPECT_EQ(option("BiDiActivation"), "BiDiDisabled");

    // Nothing answers: the dialog stays for the address to be corrected.
    director.widget("BiDiDisabled")->value = 0;
    // Port 9 on loopback, where no agent of this test listens. The button was cleared just before,
    // so its value of 1 below comes from this attempt and not from the first.
    setUp("127.0.0.1:9");
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_TRUE(shown("BiDiSetupDialog"));
    EXPECT_EQ(value("BiDiDisabled"), 1);
    // A connection that fails leaves the same 99 as a printer that does not report its disk.
    EXPECT_EQ(savedJobDiskRoom, 99);
}

// An address entry that cannot be read switches status off before anything is asked, although
// the host holds an address.
TEST_P(VariantStartup, AnUnreadableAddressSwitchesStatusOffAtOnce)
{
    // A small window with just the status block and the two activation buttons. It holds no entry
    // for the address, so there is nothing for the plugin to read one from.
    ASSERT_TRUE(director.parseXMLBuffer(R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window"><FixedContainer Name="MainFixed">
    <FixedContainer Name="BiDiBlockFixed"/>
    <RadioButton Name="BiDiActivation"><RadioButtonItem Name="BiDiDisabled"/>
      <RadioButtonItem Name="BiDiEnabled"/></RadioButton></FixedContainer></WindowFrame>
</XmlGuiDefinition>)"));
    // The feature defaults to BiDiEnabled, so finding BiDiDisabled at the end proves that the
    // plugin switched it.
    ASSERT_TRUE(features.load(R"(<PrintDriver Version="0.1"><QelSignature>YLBR</QelSignature>
<DocumentProperties><QelFeatures>
 <Feature Keyword="BiDiActivation" Default="BiDiEnabled"><Select Type="Static">
   <Option Keyword="BiDiDisabled" Value="0"/><Option Keyword="BiDiEnabled" Value="1"/>
 </Select></Feature>
</QelFeatures></DocumentProperties><Constraints></Constraints></PrintDriver>)"));
    // The profile has to be in place before the status code runs, since no start-up does it in
    // this test.
    older::secondline::UseProfile(Model());
    director.registerResource("BiDiSession", &session);
    info.setTargetAddress("127.0.0.1:9");
    // Called directly rather than through startUp, so that the small documents loaded above are
    // the ones in use.
    older::secondline::StartPrinterStatus(info, Model());
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_EQ(value("BiDiDisabled"), 1);
    EXPECT_EQ(option("BiDiActivation"), "BiDiDisabled");
    EXPECT_FALSE(shown("BiDiBlockFixed"));
}

TEST_P(VariantStartup, TheBookletsSheetsAreTheModelsTable)
{
    older::secondline::UseProfile(Model());
    const older::PageSetupProfile& setup = *older::secondline::Profile().pageSetup;
    // Sizes are in points, 72 to the inch. The last two cases of each list fall back to one common
    // size: 612 by 792 for indexes 24 and 0 on the Tintara T2, 612 by 791 for 32 and -1 on the
    // Opalis K7. An index past the end or below zero therefore still yields a usable sheet.
    const std::vector<std::pair<int, std::pair<int, int>>> cases =
        Variant().t2 ? std::vector<std::pair<int, std::pair<int, int>>>{{1, {612, 791}},
                                                                        {11, {638, 842}},
                                                                        {23, {297, 684}},
                                                                        {24, {612, 792}},
                                                                        {0, {612, 792}}}
                     : std::vector<std::pair<int, std::pair<int, int>>>{{6, {360, 504}},
                                                                        {1, {612, 791}},
                                                                        {31, {459, 649}},
                                                                        {32, {612, 791}},
                                                                        {-1, {612, 791}}};
    for (const auto& [index, size] : cases) {
        int width = 0;
        int height = 0;
        older::GetPaperSizeByPoints(setup, index, width, height);
        EXPECT_EQ(std::make_pair(width, height), size) << index;
    }
}

TEST_P(VariantStartup, ACustomPageGoesIntoTheSinglePageDeviceDictionary)
{
    ASSERT_TRUE(startUp(1));
    PostscriptPDLWriter writer;
    PostscriptFeature* sizes = writer.addFeature("QelPaperSize");
    auto* letter = new PostscriptOption("Letter");
    // The page size is stored only as text inside this code, so the plugin has to read the two
    // numbers in the brackets and later replace them there.
    letter->setOptionProperty("Code", std::string("corvane$setpagedevice /PageSize [612 791] put"));
    sizes->addOptionToFeature(letter);
    // Makes the one option current. SetPageDimensions works on the current option, and so does the
    // check of the code at the end.
    sizes->setFeatureProperty("CurrentOption", 0);
    const older::PageSizeCodeForm& form = older::secondline::Profile().pageSetup->pageSize;
    float width = 0.0f;
    float height = 0.0f;
    // With no custom size selected, the numbers are taken from the option's code: 612 and 791
    // become the page's end coordinates.
    older::SetPageDimensions(&writer, form);
    writer.getPDLAttribute("Page EndX", width);
    writer.getPDLAttribute("Page EndY", height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(612.0f, 791.0f));

    features.find("QelPaperSize")->index = older::Profile().customSizeIndex;
    // The custom measures are held in inches: 500 / 72 is about 6.94 inches, and the plugin
    // multiplies back to 500 points.
    features.find("CustomPaperWidth")->number = 500.0f / 72.0f;
    features.find("CustomPaperHeight")->number = 700.0f / 72.0f;
    older::SetPageDimensions(&writer, form);
    writer.getPDLAttribute("Page EndX", width);
    writer.getPDLAttribute("Page EndY", height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(500.0f, 700.0f));
    std::string code;
    ASSERT_TRUE(sizes->getCurrentOption()->getOptionProperty("Code", code));
    // The rest of the code stays as it was and only the numbers in the brackets change, so the
    // size still goes into the same dictionary.
    EXPECT_EQ(code, "corvane$setpagedevice /PageSize [500 700] put");
}

TEST_P(VariantStartup, TheCustomSizeSetsTheThreeSizesAndOpensNoDialog)
{
    ASSERT_TRUE(startUp(1));
    const OlderModelProfile& profile = older::Profile();
    SetWidgetPropertyByName(profile.sizeMenuGroup, "value", nullptr, profile.customSizeIndex, 0,
                            0.0f);
    // Puts the menu on some tray first; if it already stood at 0, the reset would leave no trace.
    director.widget("BiDiMediaRadioMenuItemList")->value = 3;
    // Run by hand, as the host would after a choice in the size menu.
    MediaSelectionSizeCB();
    // No printer tray fits: the printer-tray menu goes back to none.
    EXPECT_EQ(value("BiDiMediaRadioMenuItemList"), 0);
    // The choice was made in one menu, and the callback has to carry it to the other two size
    // features, so all three end on the same index.
    for (const char* size : {profile.sizeMenuGroup, "AdvPaperSize", "QelPaperSize"}) {
        EXPECT_EQ(feature(size), profile.customSizeIndex) << size;
    }
    EXPECT_FALSE(shown("Custom Paper Frame"));
}

TEST_P(VariantStartup, PunchedPaperWarnsWithTheNoteWhereAPunchUnitErasesToo)
{
    ASSERT_TRUE(startUp(1));
    const auto& variant = *older::secondline::Profile().variant;
    // The model's default punch unit: two and three holes on the Opalis K7, none on the T2.
    SetFeaturesWithDefaultValue(",HolePunchUnits,");
    // Option 3 of the paper types is the punched paper that triggers the warning; option 2 further
    // down is one that does not.
    SetFeatureWithIndex("AdvPaperType", 3, 1, 0);
    older::secondline::UpdateVariantPaperType(variant);
    EXPECT_TRUE(shown("PrePunched Warning Dialog"));
    // The warning itself depends on the paper, but the extra note depends on the installed punch
    // unit, so the models differ in the note alone.
    EXPECT_EQ(shown("WarningHPUnit Note"), !Variant().t2);
    CloseWarningDialog();
    EXPECT_FALSE(shown("PrePunched Warning Dialog"));

    // Another paper type: no warning.
    SetFeatureWithIndex("AdvPaperType", 2, 1, 0);
    older::secondline::UpdateVariantPaperType(variant);
    EXPECT_FALSE(shown("PrePunched Warning Dialog"));
}

// The Tintara T2's installable options dialog shows the saved-job option and its Cancel restores
// it; the Opalis K7's list does not hold it, so its Cancel leaves it.
TEST_P(VariantStartup, CancellingTheInstallableOptionsRestoresTheSavedJobWhereTheListHoldsIt)
{
    ASSERT_TRUE(startUp(2));
    // The feature exists in both models; what differs is whether the dialog has a widget for it.
    EXPECT_EQ(director.widget("InstOptSavedJob") != nullptr, Variant().t2);
    ASSERT_EQ(option("InstOptSavedJob"), "True");
    // Opened while the option is still True, because Cancel goes back to the values from the time
    // of opening. On the Tintara T2, the change to False below is therefore undone.
    InvokeInstOptDialog();
    ASSERT_TRUE(SetFeatureWithIndex("InstOptSavedJob", 0, 4, 0));
    InstOptCancel();
    EXPECT_EQ(option("InstOptSavedJob"), Variant().t2 ? "True" : "False");
}

TEST_P(VariantStartup, TheFinisherShowsItsBlocks)
{
    // Each case pairs an index of InstOptFinisher with three flags. The booklet and the other
    // finishing block replace each other: in every case exactly one of the two is shown. The
    // output bin appears with all but the first finisher of each list.
    ASSERT_TRUE(startUp(2));
    // Finisher: output bin, booklet block, other finishing.
    const std::vector<std::pair<int, std::vector<bool>>> cases =
        Variant().t2
            ? std::vector<std::pair<int, std::vector<bool>>>{{0, {false, false, true}},
                                                             {1, {true, false, true}},
                                                             {3, {true, true, false}}}
            : std::vector<std::pair<int, std::vector<bool>>>{
                  {1, {false, false, true}}, {2, {true, false, true}}, {5, {true, true, false}}};
    for (const auto& [finisher, blocks] : cases) {
        SetFeatureWithIndex("InstOptFinisher", finisher, 1, 0);
        // Called explicitly, so that the blocks are worked out anew for the finisher just set.
        InstOptFinisherCB();
        EXPECT_EQ(shown("OutputBin Label"), blocks[0]) << finisher;
        // The label and its menu share one flag, as they have to appear and disappear together.
        EXPECT_EQ(shown("PKeyOutputDest"), blocks[0]) << finisher;
        EXPECT_EQ(shown("BookletFinishingFixed"), blocks[1]) << finisher;
        EXPECT_EQ(shown("NonBookletFinishingFixed"), blocks[2]) << finisher;
    }
}

// Both suites need an instantiation of their own. The prefix may be the same, because the suite's
// name follows it in the full test name.
INSTANTIATE_TEST_SUITE_P(Models, VariantDocuments, ::testing::Values("OpalisK7", "TintaraT2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });
// The strings are the names in kRows; UseRow would quietly keep the old row for any other.
INSTANTIATE_TEST_SUITE_P(Models, VariantStartup, ::testing::Values("OpalisK7", "TintaraT2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
