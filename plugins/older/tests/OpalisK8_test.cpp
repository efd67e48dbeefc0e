// The Opalis K8, a variant of the second line: its documents and exported lists, the entry's
// model label, help and printer status, the status block against the real snmpd on loopback, the
// paper summary and the accounting set-up dialog by boxes.
#include <olderplugin/SecondLine.h>

#include <ExportTable.h>
#include <gtest/gtest.h>

#include <olderplugin/ColourAccounting.h>
#include <olderplugin/EntrySteps.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SpecialPages.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include "DocumentTree.h"
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "OpalisK8Documents.h"
#include "PrinterStatusFixture.h"
#include "SecondLineStartupFixture.h"
#include "SnmpAgent.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

extern "C" {
extern QelGtkObject* pQel;
// Both callbacks are declared here so that the status block test can call them as plain functions,
// in place of a menu event.
void MediaSelectionSizeCB();
void BiDiMediaMenuSelectionCB();
}

namespace older::models {
extern const SecondLineProfile kOpalisK8;
// The K7 profile serves purely as a contrast, in the test of the empty special pages list.
extern const SecondLineProfile kOpalisK7;
}  // namespace older::models

namespace {

using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;
using kest::test::SnmpAgentAccount;

// The document tests and the fixture's model() override both take the profile from here, so they
// check the same object.
const SecondLineProfile& Model()
{
    return older::models::kOpalisK8;
}

// The model's window, every element by name (the first of a name, as the host binds it).
std::map<std::string, xmlNode*> Named(olderdocs_test::Doc& gui)
{
    // emplace does nothing when the key is already present, which is how the first element of a
    // name wins; an assignment through the index operator would keep the last one instead. The
    // nodes still belong to the parsed document, so the map must not be used after gui is gone.
    std::map<std::string, xmlNode*> named;
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        if (olderdocs_test::HasAttr(node, "Name")) {
            named.emplace(olderdocs_test::Attr(node, "Name"), node);
        }
    });
    return named;
}

// One walk over the window's tree does two jobs: it checks each AddCallback against the set of
// bound names and counts the elements by tag. The named elements are then looked up for titles and
// sizes. The totals are exact, so adding or removing such an element in the window document means
// changing the number here too.
TEST(OpalisK8Documents, EveryCallbackIsBoundAndTheWindowIsTheModels)
{
    // These names are accepted without a row in the export table; the rest of the set comes from
    // the table's rows below.
    std::set<std::string> bound = {"GTKEventHandler",
                                   "Exit",
                                   "ProcessPushButtonHelpInvocation",
                                   "SelectPagesPerSheet",
                                   "ValidateSavedFileContent",
                                   "ValidateSavedFolderContent"};
    for (const olderexports::Row& row :
         olderexports::Read(OlderTestModelNamed("OpalisK8").exports).rows) {
        // Rows of other kinds are passed over, so a callback that appears in the table only under
        // another kind still fails the check.
        if (row.kind == "C" || row.kind == "CXX" || row.kind == "UNLISTED") bound.insert(row.name);
    }
    olderdocs_test::Doc gui(*Model().common.mainGui);
    ASSERT_NE(gui.root(), nullptr);
    std::map<std::string, int> counts;
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        // A tag met for the first time starts at zero, and a tag that never occurs reads as zero
        // in the checks below rather than failing the lookup.
        ++counts[olderdocs_test::Name(node)];
        if (olderdocs_test::HasAttr(node, "AddCallback")) {
            const std::string callback = olderdocs_test::Attr(node, "AddCallback");
            // A set holds a name at most once, so 1 means bound and 0 means the window asks for a
            // callback nobody provides. The message gives the widget and the callback, as the walk
            // goes on after a failure.
            EXPECT_EQ(bound.count(callback), 1u)
                << olderdocs_test::Attr(node, "Name") << ": " << callback;
        }
    });
    EXPECT_EQ(counts["BaseSNMPSettings"], 1);
    EXPECT_EQ(counts["AddBiDiOID"], 69);
    EXPECT_EQ(counts["RegisterAutoPopulateBiDiSection"], 7);

    auto named = Named(gui);
    // Looking up a name the window lacks through the index operator inserts a null node, so the
    // null check has to come before the attributes are read.
    xmlNode* window = named["Main Driver Window"];
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(olderdocs_test::Attr(window, "Title"), "Corvane Opalis K8 PS");
    EXPECT_EQ(olderdocs_test::Attr(window, "Width"), "580");
    EXPECT_EQ(olderdocs_test::Attr(window, "Height"), "540");
    for (const char* absent : {"Trademark Text Label", "SavedUserName", "NumberInSequence",
                               "TabMarginShift", "TabMarginShiftCustomUnit", "FinishingMimicEB",
                               "AcctColorWarningDialog", "PrePunched Warning Dialog"}) {
        // count leaves the map as it is, whereas the index operator would add the very name whose
        // absence is being tested.
        EXPECT_EQ(named.count(absent), 0u) << absent;
    }
    // The dialogs' titles and the sizes the model gives them.
    const struct {
        // Width and height are kept as text because they are compared with the attributes as
        // written, with no conversion: "0310" would not equal "310".
        const char* name;
        const char* title;
        const char* width;
        const char* height;
    } dialogs[] = {
        {"Advanced Paper Selection Dialog", "Advanced Paper Selection", "310", "420"},
        {"SeparatorsDialog", "Separators", "330", "190"},
        {"Add Cover Special Pages Dialog", "Add Covers", "620", "400"},
        {"SP Add Insert Dialog", "Add Inserts", "400", "480"},
        {"SP Add Exception Dialog", "Add Exceptions", "400", "480"},
        {"AccountingSetupDialog", "Accounting", "400", "390"},
        {"SecureDialog Error Window", "Error!", "340", "105"},
        {"InstallableOptionsDialog", "Installable Options", "350", "500"},
        {"BiDiSetupDialog", "Bi-Directional Setup", "315", "180"},
        {"TextOptionsDialog", "Text Options Setup", "300", "430"},
        {"AboutDialog", "About", "492", "368"},
    };
    for (const auto& d : dialogs) {
        // The presence check must be fatal. Going on without the element would make the index
        // operator hand a null node to Attr.
        ASSERT_EQ(named.count(d.name), 1u) << d.name;
        EXPECT_EQ(olderdocs_test::Attr(named[d.name], "Title"), d.title) << d.name;
        EXPECT_EQ(olderdocs_test::Attr(named[d.name], "Width"), d.width) << d.name;
        EXPECT_EQ(olderdocs_test::Attr(named[d.name], "Height"), d.height) << d.name;
    }
    // The table above names eleven windows, so this total also notices a dialog added or dropped
    // outside the table.
    EXPECT_EQ(counts["DialogWindow"], 17);
    EXPECT_EQ(counts["DriverFeature"], 23);
    // The menu groups the paper callbacks read.
    for (const char* group : {"SMSize_A4", "SMType_AutoType", "SMColor_AutoColor"}) {
        ASSERT_EQ(named.count(group), 1u) << group;
        EXPECT_EQ(olderdocs_test::Name(named[group]), "RadioMenuItemPrimary") << group;
    }
}

// The writer takes a choice's code by its place: every code of the window stands at the place of
// the feature's option it is named after (the sizes A4 first), and each sets the page device
// itself, as the job has no dictionary to put into.
TEST(OpalisK8Documents, EachCodeStandsAtItsOptionsPlaceAndSetsThePageDevice)
{
    // The two documents are compared with each other: the features come from the driver document,
    // the codes from the window, and the feature's Key joins them.
    Features features;
    ASSERT_TRUE(features.load(*Model().common.printDriver));
    olderdocs_test::Doc gui(*Model().common.mainGui);
    ASSERT_NE(gui.root(), nullptr);
    int codes = 0;
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        // The return leaves the lambda for this one node; the walk itself carries on with the
        // next.
        if (olderdocs_test::Name(node) != "DriverFeature") return;
        const std::string key = olderdocs_test::Attr(node, "Key");
        const QelFeature* feature = features.find(key.c_str());
        // Inside the lambda a fatal assertion also ends just this node's visit, so one unknown key
        // does not hide the results for the features after it.
        ASSERT_NE(feature, nullptr) << key;
        std::size_t at = 0;
        for (xmlNode* option = node->children; option != nullptr; option = option->next) {
            // Children that are not options, such as the white space between elements, are skipped
            // without advancing the place; counting them would shift every later comparison.
            if (olderdocs_test::Name(option) != "DriverOption") continue;
            const std::string code = olderdocs_test::Attr(option, "Code");
            EXPECT_EQ(code.find("corvane$"), std::string::npos) << key << ": " << code;
            // Codes without setpagedevice are allowed and simply not counted; the total is checked
            // after the walk.
            if (code.find("setpagedevice") != std::string::npos) ++codes;
            // Places past the end of the feature's option list are not compared. With three
            // options in the feature and five in the window, places 0 to 2 are checked and 3 and 4
            // are passed over.
            if (at < feature->options.size()) {
                EXPECT_EQ(olderdocs_test::Attr(option, "Key"), feature->options[at].keyword)
                    << key << " at " << at;
            }
            // The place advances for each window option, with or without a code, because the
            // writer counts places and not codes.
            ++at;
        }
    });
    // Without this floor the test would also pass on a window that holds no codes at all, since
    // the checks inside the walk would then never run.
    EXPECT_GT(codes, 100);
}

// The model's own option tables, feature by feature: its options in order and, where the model
// names one, its default (the options it describes without naming them by their number); an
// option renamed to the model's name carries its former name, "NEW(OLD)".
TEST(OpalisK8Documents, TheOptionTablesAreTheModels)
{
    // A default is given by the option's new name alone: "Economy", although the option itself is
    // listed as "Economy(OptimizationOff)". Copies is described by its default and its maximum of
    // 999 instead of by a list of options.
    olderdocs_test::ExpectOptionTables(
        *Model().common.printDriver,
        {
            {"InstOptModel", {"SOpalisK8", "XOpalisK8", "XFOpalisK8"}},
            {"JobType", {"Normal", "Secure", "Sample", "Delay", "Saved", "Fax"}},
            {"JBAEnabled", {"NoJBA", "StandardAccounting", "NetworkAccounting"}},
            {"AcctPrompt", {"PromptforEveryJob", "DefAcctCodes"}},
            {"CSAFDIPrompt", {}, 2},
            {"DefAcctType", {"JBADefUser", "JBADefGeneral", "JBADefGroup"}},
            {"BiDiActivation", {"BiDiDisabled", "BiDiEnabled"}},
            {"BannerPage", {"BannerPageOff", "BannerPageOn"}},
            {.feature = "PrintingOptimizations",
             .options = {"Economy(OptimizationOff)", "Speed(OptimizationOn)"},
             .defaultOption = "Economy"},
            {.feature = "PrintQuality",
             .options = {"QualityEnhanced", "QualityStandard"},
             .defaultOption = "QualityStandard"},
            {"ColorMode", {"CCAutomatic", "CCBlackAndWhite"}},
            {"SeparatorColor",
             {"SeparatorAuto",    "SeparatorPrtrDef", "SeparatorWhite",   "SeparatorBlue",
              "SeparatorYellow",  "SeparatorGreen",   "SeparatorPink",    "SeparatorClear",
              "SeparatorIvory",   "SeparatorGray",    "SeparatorBuff",    "SeparatorGoldenrod",
              "SeparatorRed",     "SeparatorOrange",  "SeparatorCustom1", "SeparatorCustom2",
              "SeparatorCustom3", "SeparatorCustom4", "SeparatorCustom5", "SeparatorCustom6",
              "SeparatorCustom7", "SeparatorOther"}},
            {.feature = "Copies", .defaultOption = "1", .max = 999},
            {"PageLayout", {"PagesPerSheet", "BookletLayout"}},
            {"SPCoverOptions", {}, 5},
            {"ExceptionDuplex", {}, 4},
            {"PaperUnits", {}, 2},
        });
    Features features;
    ASSERT_TRUE(features.load(*Model().common.printDriver));
    // The main window's paper menu groups, each named after its first option.
    for (const char* group : {"SMSize_A4", "SMType_AutoType", "SMColor_AutoColor"}) {
        // The lookup is asserted first because the next line dereferences its result; that line
        // also relies on the group having at least one option.
        ASSERT_NE(features.find(group), nullptr) << group;
        EXPECT_EQ(features.find(group)->options.front().keyword, group);
    }
}

// The help topics are read straight from the model's page table, and the exported lists from the
// loaded plugin by symbol name. No start-up runs here, so what is seen is the plugin's data as it
// stands after loading.
TEST(OpalisK8Documents, TheHelpAndExportedListsAreTheModels)
{
    // The 17 help pages, registered in this order.
    const std::vector<std::string> topics = {"PaperOutput",
                                             "SpecialPages",
                                             "Layout",
                                             "Advanced",
                                             "M5InstallableOptions",
                                             "BookletLayout",
                                             "SecureJobType",
                                             "AdvancedPaperSelection",
                                             "DelayJobType",
                                             "SavedJobType",
                                             "Separators",
                                             "SpecialPagesMedia",
                                             "Accounting",
                                             "BiDiDialog",
                                             "TextFileOptions",
                                             "ColorOptions",
                                             "LanFax"};
    std::vector<std::string> registered;
    for (const OlderHelpPage& page : olderdocs::OpalisK8::kHelpPages)
        registered.push_back(page.topic);
    // Comparing whole vectors makes the order and any repeated topic count, not just which topics
    // are present.
    EXPECT_EQ(registered, topics);

    // The lists the host reads by name, from the moment the plugin is loaded.
    const LoadedPlugin plugin(OlderTestModelNamed("OpalisK8").plugin);
    // The lists below are looked up in the plugin, so there is no point in going on if it did not
    // load.
    ASSERT_TRUE(plugin.loaded());
    const std::vector<std::pair<const char*, const char*>> lists = {
        {"AdvPaperFeatureList", ",AdvPaperSize,AdvPaperTray,AdvPaperType,PKeyMediaColor,"},
        {"QelPaperFeatureList", ",QelPaperSize,QelPaperTray,QelPaperType,QelMediaColor,"},
        {"MainTabFeatureList",
         ",Copies,JobType,Duplex,PrintQuality,PKeyCollateStaple,PKeyOutputDest,MediaMimic,"
         "MediaOverlay,PrintSettingsOnPage,ColorMode,"},
        {"LayoutTabFeatureList",
         ",N-UpOutlines,PageLayout,Orientation,LayoutDuplex,NUpSetting,ImposeSetting"},
        {"AdvancedTabFeatureList", ",BannerPage,JobOffset,ImageSmoothing,PrintingOptimizations,"},
        {"BookletDialogFeatureList",
         ",GutterValue,CreepValue,BookletFinishing,BookletOptionSetting,BookletCreation,"
         "PageBorders,FitNewPaperSize,"},
        {"InstOptDialogFeatureList",
         ",InstOptModel,InstOptLowerTrays,InstOptHardDrive,InstOptDuplex,InstOptFinisher,"
         "HolePunchUnits,"},
        {"AccountingDialogFeatureList",
         ",JBAEnabled,AcctPrompt,SaveAcctCodes,ConcealUserID,ConcealAccount,DefUserID,"
         "DefUserPasscode,DefAcctID,"},
        {"BiDiSetupDialogFeatureList", ",BiDiActivation,"},
        {"SPAddExceptionsList", ",ExceptionPages,ExceptionDuplex,"},
        {"SPTabStockSetupList", ",NumberInSequence,TabMarginShift,TabMarginShiftCustomUnit,"},
        {"SPInsertTabStockList", ",NumberInSequence2,TabMarginShift,"},
        {"PBEntryTags", ",usg,nam,cmp,fxn,von,fxm,eml,blc,dtm,gen,"},
    };
    // The text is compared in full, so the order of the entries and the commas at either end
    // matter as well as the names.
    for (const auto& [name, text] : lists) EXPECT_EQ(plugin.text(name), text) << name;
}

// Four toners and two trays: black half full, cyan only "some remaining", magenta unknown,
// yellow full; tray 1 half full, tray 2 full.
std::string Printer()
{
    // Each line is one agent row: object identifier, type and value. A name row and its level row
    // belong together through the last number, so Cyan Toner at index 2 goes with the level -3 at
    // index 2. Negative levels are codes and not amounts: -2 is unknown and -3 is some remaining.
    // The positive ones become percentages of the model's full scale, 1250 being half of 2500.
    return "1.3.6.1.2.1.43.11.1.1.6.1.1 string Black Toner\n"
           "1.3.6.1.2.1.43.11.1.1.9.1.1 integer 1250\n"
           "1.3.6.1.2.1.43.11.1.1.6.1.2 string Cyan Toner\n"
           "1.3.6.1.2.1.43.11.1.1.9.1.2 integer -3\n"
           "1.3.6.1.2.1.43.11.1.1.6.1.3 string Magenta Toner\n"
           "1.3.6.1.2.1.43.11.1.1.9.1.3 integer -2\n"
           "1.3.6.1.2.1.43.11.1.1.6.1.4 string Yellow Toner\n"
           "1.3.6.1.2.1.43.11.1.1.9.1.4 integer 2500\n"
           "1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1\n"
           "1.3.6.1.2.1.43.8.2.1.10.1.1 integer 50\n"
           "1.3.6.1.2.1.43.8.2.1.13.1.2 string Tray 2\n"
           "1.3.6.1.2.1.43.8.2.1.10.1.2 integer 500\n"
           "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
}

// Ties the shared second line start-up to the K8 profile: the base class does the starting and the
// dialog set-up, and asks model() which profile to use.
class OpalisK8Startup : public SecondLineStartup {
  protected:
    const SecondLineProfile& model() const override { return Model(); }
    void SetUp() override
    {
        SecondLineStartup::SetUp();
        // The full name, with the maker's word in front, is what start-up receives; the label test
        // below shows that word being taken off.
        info.setModelName("Corvane Opalis K8");
    }
    // The picture the status window's device block shows last.
    std::string deviceMimic()
    {
        // Stays empty when no child matches, so a block without a picture fails the comparison
        // instead of crashing. Each later match overwrites the one before, which is why the last
        // picture is returned.
        std::string file;
        for (const GTKObject* child : director.widget("BiDi Device Fixed")->children()) {
            // Searching backwards from position 0 can match only at the start of the name, so this
            // is a prefix test.
            if (child->name().rfind("DeviceMimic", 0) == 0) file = child->attribute("PicFile");
        }
        return file;
    }
    bool sensitive(const char* widget) { return director.widget(widget)->sensitive; }

    // As members these are in place before SetUp runs and last until the fixture is destroyed, so
    // they cover start-up as well as later requests.
    ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
    ScopedEnvironment retries{"KEST_SnmpRetries", "1"};
};

TEST_F(OpalisK8Startup, TheModelLabelLosesTheMakersWordAndTheHelpIsRegistered)
{
    ASSERT_TRUE(startUp(2));
    EXPECT_EQ(text("Model Label"), "<span weight='bold' size=\"24576\">Opalis K8</span>");
    for (const char* topic : {"PaperOutput", "DelayJobType", "Separators", "ColorOptions"}) {
        EXPECT_TRUE(help.hasPage(topic)) << topic;
    }
    // The K8 has separate pages for its secure, delayed and saved jobs, and no general job type
    // page.
    EXPECT_FALSE(help.hasPage("JobType"));
    // A name that does not begin with the maker's word goes into the label whole, with the markup
    // around it unchanged.
    older::FillModelLabels("Opalis K8 Office", Model().common);
    EXPECT_EQ(text("Model Label"), "<span weight='bold' size=\"24576\">Opalis K8 Office</span>");
}

// The K8's walk of an empty special pages list answers that it was written, to the ticket and
// to saved settings alike, and writes nothing; the Opalis K7's answers false.
TEST_F(OpalisK8Startup, AnEmptySpecialPagesListCountsAsWritten)
{
    SpecialPagesObjectList list;
    // The same empty list is used for both profiles, so a different answer can come only from the
    // profile in force.
    for (const auto& [profile, written] :
         {std::pair{&Model(), true}, std::pair{&older::models::kOpalisK7, false}}) {
        older::secondline::UseProfile(*profile);
        EXPECT_EQ(list.getSpecialPageData(false), written);
        // Both values of the flag are tried because the ticket and the saved settings take the
        // same walk.
        EXPECT_EQ(list.getSpecialPageData(true), written);
    }
    // The loop ends with the K7 in force, so the K8 is put back before the test goes on.
    older::secondline::UseProfile(Model());
    EXPECT_EQ(list.size(), 0u);
}

// Status on, but an address entry that cannot be read: status off before the status window is
// set up, and no consumables.
TEST_F(OpalisK8Startup, AnUnreadableAddressLeavesStatusOffWithoutAStatusWindow)
{
    // The window has the activation radio but no BiDiIPAddress entry; that is what makes the
    // address unreadable.
    ASSERT_TRUE(director.parseXMLBuffer(R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window"><FixedContainer Name="MainFixed">
    <RadioButton Name="BiDiActivation"><RadioButtonItem Name="BiDiDisabled"/>
      <RadioButtonItem Name="BiDiEnabled"/></RadioButton></FixedContainer></WindowFrame>
</XmlGuiDefinition>)"));
    // The feature defaults to BiDiEnabled, so finding BiDiDisabled at the end proves that the
    // start of printer status switched it.
    ASSERT_TRUE(features.load(R"(<PrintDriver Version="0.1"><QelSignature>YLBR</QelSignature>
<DocumentProperties><QelFeatures>
 <Feature Keyword="BiDiActivation" Default="BiDiEnabled"><Select Type="Static">
   <Option Keyword="BiDiDisabled" Value="0"/><Option Keyword="BiDiEnabled" Value="1"/>
 </Select></Feature>
</QelFeatures></DocumentProperties><Constraints></Constraints></PrintDriver>)"));
    // The profile and the session are set by hand because this test does not go through startUp;
    // the small window and feature documents above therefore remain the ones in use.
    older::secondline::UseProfile(Model());
    director.registerResource("BiDiSession", &session);
    older::secondline::StartPrinterStatus(info, Model());
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_EQ(option("BiDiActivation"), "BiDiDisabled");
    // No status window proves that the start gave up before setting one up, and not afterwards.
    EXPECT_EQ(GetWidgetByName("BiDi Status Window"), nullptr);
    // A list never created and a list left empty both mean that there are no consumables.
    EXPECT_TRUE(pBiDiConsumableList == nullptr || pBiDiConsumableList->empty());
}

// Follows the levels of Printer() from the agent to the tooltip, the pictures and the consumable
// list, then tries the two media callbacks while no tray has media.
TEST_F(OpalisK8Startup, TheStatusBlockShowsLevelsOnTheFullScaleAndTheModelsPicture)
{
    SnmpAgentAccount account;
    // v3 is switched off at the agent, so status has to come up without it.
    account.v3 = false;
    SnmpAgent agent(Printer(), account);
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp(1, agent.address()));
    ASSERT_NE(pBiDi, nullptr);
    // Eight entries although the agent reports six supplies and trays, so the size does not follow
    // the printer's answer alone. The check is fatal because the next lines index into the list.
    ASSERT_EQ(pBiDiConsumableList->size(), 8u);
    // The trays follow the four toners, so index 4 is tray 1 and index 5 is tray 2. Tray 1 at 50
    // of 100 is half full, tray 2 at 500 of 500 is full.
    EXPECT_EQ((*pBiDiConsumableList)[4]->maximumLevel, 100);
    EXPECT_EQ((*pBiDiConsumableList)[5]->maximumLevel, 500);

    // Black is 1250 of 2500 and yellow 2500 of 2500. The codes are not computed: cyan's -3 reads
    // OK and magenta's -2 reads 0%.
    EXPECT_EQ(director.widget("TonerStatus")->tooltip,
              "Black Toner:  50%\nCyan Toner:  OK\nMagenta Toner:  0%\nYellow Toner:  100%");
    // A picture's name is the consumable followed by its band, so "Tray125-49" is Tray1 in the
    // band 25-49. Exactly 50% falls in that lower band, for black and tray 1 alike. Cyan's -3
    // shows the full picture and magenta's -2 the empty one.
    for (const char* picture : {"BlackToner25-49", "CyanTonerFull", "MagentaTonerEmpty",
                                "YellowTonerFull", "Tray125-49", "Tray2Full"}) {
        EXPECT_TRUE(shown(picture)) << picture;
    }
    for (const char* picture : {"BlackTonerUnknown", "CyanTonerUnknown", "Tray1Full"}) {
        EXPECT_FALSE(shown(picture)) << picture;
    }
    EXPECT_EQ(deviceMimic(), "icon/kv_OpalisK8/4Tray_Finisher_DeviceMimic.gif");

    // The printer's trays carry no media here: no tray fits a size, and a tray radio changes
    // nothing.
    EXPECT_TRUE(pBiDiMediaList == nullptr || pBiDiMediaList->empty());
    const int size = features.find("QelPaperSize")->index;
    // Set to 2 beforehand so that the 0 found afterwards must be the callback's work.
    director.widget("BiDiMediaRadioMenuItemList")->value = 2;
    MediaSelectionSizeCB();
    EXPECT_EQ(director.widget("BiDiMediaRadioMenuItemList")->value, 0);
    // Picks the first tray as a user would; with no media known for it, the paper size has to keep
    // the index saved above.
    director.widget("BiDiMediaRadioMenuItemList")->value = 1;
    BiDiMediaMenuSelectionCB();
    EXPECT_EQ(features.find("QelPaperSize")->index, size);
}

// Status switched on from the set-up dialog: the line's usual picture, not the model's.
TEST_F(OpalisK8Startup, ASetUpThatReachesThePrinterShowsTheUsualPicture)
{
    SnmpAgentAccount account;
    account.v3 = false;
    SnmpAgent agent(Printer(), account);
    ASSERT_TRUE(agent.running());
    // The agent is already running, but start-up is not given its address, so status stays off
    // until the dialog supplies it.
    ASSERT_TRUE(startUp(1));
    ASSERT_EQ(pBiDi, nullptr);
    setUp(agent.address());
    ASSERT_NE(pBiDi, nullptr);
    EXPECT_TRUE(shown("BiDiBlockFixed"));
    EXPECT_FALSE(shown("BiDiSetupDialog"));
    // A set-up that succeeds also records the address as the job's target.
    EXPECT_EQ(info.getTargetAddress(), agent.address());
    EXPECT_EQ(deviceMimic(), "icon/kv_OpalisK4A/DeviceMimic.gif");
}

// The paper summary on all six labels: a chosen tray ends it; the automatic tray gives the
// colour, then the type.
TEST_F(OpalisK8Startup, ThePaperSummaryEndsWithTheTrayOrTheColourAndType)
{
    ASSERT_TRUE(startUp(2));
    const char* labels[] = {"Main Media Summary",
                            "Advanced Paper Media Summary",
                            "SP Add Covers Job Reference Summary",
                            "SP Add Inserts Job Reference Summary",
                            "SP Add Exceptions Job Reference Summary",
                            "Transparency Separators Summary"};
    // Reads a menu's current text through the host's own property call, so the expected summary is
    // built from what the user sees and not from option keywords. The buffer starts zeroed, so a
    // call that writes nothing yields an empty string.
    auto itemText = [](const char* widget) {
        char buffer[256] = {};
        GetWidgetPropertyByName(widget, "Value", buffer, sizeof buffer, nullptr, nullptr, nullptr);
        return std::string(buffer);
    };
    select("AdvPaperTray", "AdvTray1");
    older::secondline::UpdateAdvPaperSummary(false);
    const std::string size = "- " + itemText("AdvPaperSize");
    // Guards the comparisons below: were the size text empty, expected and actual summaries could
    // agree without showing a size.
    ASSERT_NE(size, "- ");
    for (const char* label : labels) {
        // Two parts here, the size and the tray, each led by a dash and parted by a carriage
        // return reference; colour and type must not follow.
        EXPECT_EQ(text(label), size + "&#13;- " + itemText("AdvPaperTray")) << label;
    }
    select("AdvPaperTray", "AdvAutoSelect");
    older::secondline::UpdateAdvPaperSummary(false);
    for (const char* label : labels) {
        // Three parts now. The size text from the first round is reused, as only the tray has
        // changed since.
        EXPECT_EQ(text(label), size + "&#13;- " + itemText("PKeyMediaColor") + "&#13;- " +
                                   itemText("AdvPaperType"))
            << label;
    }
}

// The accounting set-up by boxes: network accounting asks OK for both default IDs, standard for
// the user's; prompting at every job greys the eight default widgets and frees the conceal boxes.
TEST_F(OpalisK8Startup, TheAccountingSetUpAsksForTheDefaultIDsTheSystemNeeds)
{
    ASSERT_TRUE(startUp(2));
    InvokeAccountingDialog();
    select("JBAEnabled", "NetworkAccounting");
    select("AcctPrompt", "DefAcctCodes");
    // Applies the system and the prompt choice to the dialog: which boxes show, which widgets are
    // greyed and whether OK is free.
    CheckAccountingSystem();
    EXPECT_FALSE(shown("AccountingSystemHint"));
    EXPECT_TRUE(shown("AcctPromptBox"));
    // Neither default ID has been typed yet, so OK is still greyed.
    EXPECT_FALSE(sensitive("Accounting Ok Button"));
    const char* const defaults[] = {"DefUserIDLabel",   "DefUserID",    "DefUserPasscodeLabel",
                                    "DefUserPasscode",  "DefAcctLabel", "DefAcctID",
                                    "DefAcctTypeLabel", "DefAcctType"};
    for (const char* widget : defaults) EXPECT_TRUE(sensitive(widget)) << widget;
    // With default codes in use, these three make way for the default widgets; the two groups are
    // greyed in turn.
    for (const char* widget : {"SaveAcctCodes", "ConcealUserID", "ConcealAccount"})
        EXPECT_FALSE(sensitive(widget)) << widget;
    setText("DefUserID", "ann");
    // The OK button is worked out again after each text change; here the user's ID alone is not
    // enough for network accounting.
    EnableOKButton();
    EXPECT_FALSE(sensitive("Accounting Ok Button"));
    setText("DefAcctID", "sales");
    EnableOKButton();
    EXPECT_TRUE(sensitive("Accounting Ok Button"));

    select("JBAEnabled", "StandardAccounting");
    // The user's ID is cleared while the account ID keeps "sales", which shows that under standard
    // accounting the account ID cannot stand in for the user's.
    setText("DefUserID", "");
    CheckAccountingSystem();
    EXPECT_FALSE(sensitive("Accounting Ok Button"));
    setText("DefUserID", "ann");
    EnableOKButton();
    EXPECT_TRUE(sensitive("Accounting Ok Button"));

    select("AcctPrompt", "PromptforEveryJob");
    CheckAccountingSystem();
    // The reverse of the first round: the codes are asked for at each job, so the default widgets
    // have nothing to do.
    for (const char* widget : defaults) EXPECT_FALSE(sensitive(widget)) << widget;
    EXPECT_TRUE(sensitive("ConcealUserID"));
    EXPECT_TRUE(sensitive("ConcealAccount"));
    EXPECT_TRUE(sensitive("Accounting Ok Button"));

    // Without a system only the hint shows.
    select("JBAEnabled", "NoJBA");
    // Choosing no system has to undo what the earlier rounds showed, so the hint replaces a prompt
    // box that was visible until now.
    CheckAccountingSystem();
    EXPECT_TRUE(shown("AccountingSystemHint"));
    EXPECT_FALSE(shown("AcctPromptBox"));
}

}  // namespace
