// The Tintara T3 VK, a model of the second line: its documents, its export table and list against
// the built plugin (nm -D both ways), and its start-up: model label, printer status left off when
// it cannot be reached, and the help pages in the model's order.
#include <olderplugin/SecondLine.h>

#include <ExportTable.h>
#include <gtest/gtest.h>

#include <basekit/Logging.h>
#include <olderplugin/EntrySteps.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/VrmkLineTicket.h>
#include <testsupport/DynamicSymbols.h>
#include <uikit/Host.h>
#include "DocumentTree.h"
#include "NmSymbols.h"
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "SecondLineStartupFixture.h"
#include "TintaraT3Documents.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace older::models {
// A const at namespace scope has internal linkage unless it is declared extern, so this
// declaration is what ties the tests to the profile defined in another source. Its name, type and
// namespace must match that definition or the test program does not link.
extern const SecondLineProfile kTintaraT3;
}  // namespace older::models

namespace {

// The tests and the start-up fixture's model() take the profile from here, so the documents and
// the start-up are checked against the same object.
const SecondLineProfile& Model()
{
    return older::models::kTintaraT3;
}

// Finds the model's row by its name; from it the tests take the export table, the import table and
// the path of the built plugin.
const OlderTestModel& Row()
{
    return OlderTestModelNamed("TintaraT3");
}

// Text of a node and everything under it. libxml2 hands back an allocated copy, which is copied
// into the string before it is freed; a node without content gives an empty string, so a
// comparison fails instead of reading null.
std::string Content(xmlNode* node)
{
    xmlChar* text = xmlNodeGetContent(node);
    std::string content = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return content;
}

// The model's window, every element by name (the first of a name, as the host binds it).
std::map<std::string, xmlNode*> Named(olderdocs_test::Doc& gui)
{
    // The values are bare pointers into the document's tree, so the map is usable only as long as
    // the document passed in.
    std::map<std::string, xmlNode*> named;
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        if (olderdocs_test::HasAttr(node, "Name")) {
            // emplace leaves an entry that is already there alone, which is what keeps the first
            // element of a name. Assigning with named[...] would keep the last one instead.
            named.emplace(olderdocs_test::Attr(node, "Name"), node);
        }
    });
    return named;
}

TEST(TintaraT3Documents, EveryCallbackIsBoundAndTheModelsDialogsAreThere)
{
    // These four names are accepted as callbacks without asking the export table; every other name
    // has to come from one of its rows.
    std::set<std::string> bound = {"GTKEventHandler", "Exit", "ProcessPushButtonHelpInvocation",
                                   "SelectPagesPerSheet"};
    for (const olderexports::Row& row : olderexports::Read(Row().exports).rows) {
        // Only rows of these three kinds make a name a valid callback. A callback whose name
        // appears under another kind alone still fails the walk below.
        if (row.kind == "C" || row.kind == "CXX" || row.kind == "UNLISTED") bound.insert(row.name);
    }
    olderdocs_test::Doc gui(*Model().common.mainGui);
    // The walks start from the root, so a document that does not parse ends the test here.
    ASSERT_NE(gui.root(), nullptr);
    // Elements counted by tag name. Reading a tag that never occurred gives 0, which is how the
    // absence of SharedObjectLoad is checked below.
    std::map<std::string, int> counts;
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        ++counts[olderdocs_test::Name(node)];
        if (olderdocs_test::HasAttr(node, "AddCallback")) {
            const std::string callback = olderdocs_test::Attr(node, "AddCallback");
            // A set holds a name at most once, so the count is 1 for a known callback and 0 for an
            // unknown one. The message names the widget that carries it.
            EXPECT_EQ(bound.count(callback), 1u)
                << olderdocs_test::Attr(node, "Name") << ": " << callback;
        }
    });
    EXPECT_EQ(counts["DialogWindow"], 23);
    EXPECT_EQ(counts["BaseSNMPSettings"], 1);
    EXPECT_EQ(counts["SharedObjectLoad"], 0);
    EXPECT_EQ(counts["ZOLTJTFeature"], 4);
    // The window's totals as built, beside the model's: the rows the model has beyond these are
    // not known here (models/older/TintaraT3/README.md lists the difference).
    int bindings = 0;
    // Counts elements that carry a callback, not distinct callbacks: two buttons bound to the same
    // function add two.
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        bindings += olderdocs_test::HasAttr(node, "AddCallback") ? 1 : 0;
    });
    // Only the built column is compared; the model's figure appears in the failure message alone.
    // For DriverOption, 334 has to match and 348 is just printed. A deliberate change to the
    // window's document therefore needs the built figure changed here too.
    const struct {
        const char* element;
        int built;
        int model;
    } totals[] = {
        {"DriverFeature", 29, 25},
        {"DriverOption", 334, 348},
        {"AddBiDiOID", 77, 77},
    };
    for (const auto& t : totals) {
        EXPECT_EQ(counts[t.element], t.built) << t.element << " (the model's: " << t.model << ")";
    }
    EXPECT_EQ(bindings, 679) << "the model's: 687";

    // The status objects by section: every supply row and tray the model's consumables read
    // (the black pair at rows 8 and 9), and the two rows of the directory the fax window reads.
    std::map<std::string, int> objects;
    // Counts the status objects by their section, so each count is the number of rows that section
    // offers.
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        if (olderdocs_test::Name(node) == "AddBiDiOID")
            ++objects[olderdocs_test::Attr(node, "BiDiSection")];
    });
    EXPECT_EQ(objects["prtMarkerSuppliesDescription"], 12);
    EXPECT_EQ(objects["prtMarkerSuppliesLevel"], 12);
    EXPECT_EQ(objects["qzuSvcMonServiceDetailTableLDAP"], 2);
    for (const OlderConsumable& consumable : Model().common.consumables) {
        // Consumable indexes count from 0, so an index must be below the number of rows: the black
        // pair at 8 and 9 needs at least 10, and the 12 rows suffice. A misspelt section counts as
        // 0 rows and fails for every index from 0 up.
        EXPECT_LT(consumable.index, objects[consumable.descriptionSection]) << consumable.index;
        EXPECT_LT(consumable.index, objects[consumable.levelSection]) << consumable.index;
    }

    auto named = Named(gui);
    // This has to stop the test: named[...] on a missing name would insert a null node, and the
    // attribute reads after it would be given that null.
    ASSERT_EQ(named.count("Main Driver Window"), 1u);
    EXPECT_EQ(olderdocs_test::Attr(named["Main Driver Window"], "Title"), "Corvane Tintara T3 VK");
    EXPECT_EQ(olderdocs_test::Attr(named["Main Driver Window"], "Width"), "580");
    EXPECT_EQ(olderdocs_test::Attr(named["Main Driver Window"], "Height"), "540");
    const struct {
        const char* name;
        const char* title;
    } dialogs[] = {
        {"MainPreCutTabSetupDialog", "Pre-Cut Tabs Setup"},
        {"CoversPreCutTabSetupDialog", "Pre-Cut Tabs Setup"},
        {"InsertPreCutTabSetupDialog", "Pre-Cut Tabs Setup"},
        {"ExceptionPreCutTabSetupDialog", "Pre-Cut Tabs Setup"},
        {"SquareFoldSetupDialog", "Square Fold"},
        {"TrimSetupDialog", "Trim Outside Edge"},
    };
    for (const auto& d : dialogs) {
        // Asserted before the title is read, for the same reason as the main window. The name in
        // the message tells which dialog is missing, since four of them share one title.
        ASSERT_EQ(named.count(d.name), 1u) << d.name;
        EXPECT_EQ(olderdocs_test::Attr(named[d.name], "Title"), d.title) << d.name;
    }
    // The blocks the installed finisher shows or hides.
    for (const char* block :
         {"NonBookletFinishingFixed", "BookletFinishingFixed", "OutputBin Label", "PKeyOutputDest",
          "FinisherFixed", "FinisherFixed3", "FinisherFixedSquareFold", "PKeyStapleVisible",
          "PKeyPunchVisible", "FoldOptions", "FinishingSelection_NoFold"}) {
        // Presence by name is all that is checked here; whether a block is shown depends on the
        // finisher and is not decided by the document alone.
        EXPECT_EQ(named.count(block), 1u) << block;
    }
}

TEST(TintaraT3Documents, TheFeaturesAndHelpAreTheModels)
{
    Features features;
    // The definition is loaded twice in this test: here as the plugin's own feature table, to look
    // keywords up, and below as plain XML, to read elements and attributes directly.
    ASSERT_TRUE(features.load(*Model().common.printDriver));
    for (const char* keyword :
         {"SquareFold", "SquareFoldOptions", "SquareFoldMimics", "TrimOutsideEdge", "TrimLength",
          "TabMarginShift", "TabMarginUnits", "CustomTabMargin", "NumberInSequence",
          "NumberInSequence2", "NumberInSequence3", "NumberInSequence4", "NumberInSequence5",
          "GlossLevel", "InstOptSquareFoldTrimUnit", "InstOptBookletModule", "InstOptCoilPunchUnit",
          "InstOptFoldUnit"}) {
        EXPECT_NE(features.find(keyword), nullptr) << keyword;
    }
    olderdocs_test::Doc driver(*Model().common.printDriver);
    ASSERT_NE(driver.root(), nullptr);
    // Each match overwrites the string, so the last one in the walk counts. An element that is
    // missing leaves its string empty and the comparison after the walk fails.
    std::string signature, product, trim;
    olderdocs_test::Walk(driver.root(), [&](xmlNode* node) {
        const std::string name = olderdocs_test::Name(node);
        if (name == "QelSignature") signature = Content(node);
        if (name == "ProductData1") product = Content(node);
        if (name == "Feature" && olderdocs_test::Attr(node, "Keyword") == "TrimLength") {
            trim = olderdocs_test::Attr(node, "Default");
        }
    });
    EXPECT_EQ(signature, "YLBR");
    EXPECT_EQ(product, "T38K");
    EXPECT_EQ(trim, "134.50");
    int featureCount = 0, constraintCount = 0;
    olderdocs_test::Walk(driver.root(), [&](xmlNode* node) {
        // The tag must match exactly, so the enclosing QelFeatures and Constraints elements are
        // not counted along with the entries they hold. As with the window's totals, the model's
        // figure is only printed.
        featureCount += olderdocs_test::Name(node) == "Feature" ? 1 : 0;
        constraintCount += olderdocs_test::Name(node) == "Constraint" ? 1 : 0;
    });
    EXPECT_EQ(featureCount, 192) << "the model's: 198";
    EXPECT_EQ(constraintCount, 383) << "the model's: 485";

    // The pre-cut tabs' page: its own fragment, linked to the tab set-up's topic.
    olderdocs_test::Doc precut(olderdocs::TintaraT3::pPrecutTabOptionsHelp);
    ASSERT_NE(precut.root(), nullptr);
    EXPECT_EQ(olderdocs_test::Attr(precut.root(), "Name"), "PrecutTab Content Fixed");
    // The target is the name of a help topic; the start-up test expects the same M42TabStockSetup
    // among the registered topics, so renaming it means changing both.
    EXPECT_EQ(olderdocs_test::Attr(precut.root(), "HyperlinkTarget"), "M42TabStockSetup");
    // Searched in the raw text and not in the parsed tree, so it is found wherever in the fragment
    // it stands.
    EXPECT_NE(std::string(olderdocs::TintaraT3::pPrecutTabOptionsHelp)
                  .find("---M42-TabStockSetup-Help---"),
              std::string::npos);
}

// The paper sizes by option, in the order the page set-up's and the ticket's size tables read them.
const std::vector<std::string> kSizes = {
    "A4",          "Letter", "Legal",       "Tabloid", "A3",        "Hagaki",
    "Postcard4x6", "A6",     "Postcard5x7", "JISB6",   "Statement", "DoubleHagaki",
    "A5",          "JISB5",  "Executive",   "16Kai",   "8x10",      "215x315",
    "Folio",       "9x11",   "JISB4",       "8Kai",    "11x15",     "OversizedTabloid",
    "12x19",       "13x18",  "13x19",       "SRA3",    "Kakugata",  "Choukei3",
    "C4Env",       "C5Env"};

// Options of a special page's size menu: the job's own size first, then the 32 sizes, 33 in all.
// Every size therefore sits one index later than in kSizes: A4 is 0 there and 1 here, C5Env is 31
// there and 32 here.
std::vector<std::string> WithJobSize(const std::string& prefix)
{
    std::vector<std::string> options = {prefix + "JobSize"};
    for (const std::string& size : kSizes) options.push_back(prefix + size);
    return options;
}

// The model's option tables: the features the ticket, the page set-up, the dialogs and the
// accounting prompt read by option index, with the options they name and their defaults, against
// the generated definition. The four pre-cut tab stocks carry the names saved settings may still
// hold; the rest of the rows are names of this build's own (README), kept in the ticket's order.
TEST(TintaraT3Documents, TheOptionTablesAreTheModels)
{
    using olderdocs_test::OptionTable;
    using olderdocs_test::Prefixed;
    // The 32 sizes take indexes 0 to 31, so the custom size appended next lands on 32 and the list
    // has 33 entries. The ticket's constants are held to both numbers at the end of this test.
    std::vector<std::string> sizes = Prefixed("Adv", kSizes);
    sizes.push_back("AdvCustom");
    // Option names by their index in the paper type feature, used for both QelPaperType and
    // AdvPaperType. Only the positions listed are named; the last, 41, agrees with the 42 options
    // those rows ask for.
    const std::vector<std::pair<std::size_t, std::string>> types = {
        {0, "AdvAutoType"},
        {2, "AdvPlain"},
        {24, "AdvEnvelope"},
        {31, "AdvPrecut(AdvPreCutTabs)"},
        {32, "AdvPrecutCStock(AdvCardPreCutTabs)"},
        {33, "AdvPrecutHvyCStock(AdvHvyCardPreCutTabs)"},
        {34, "AdvPrecutExHvyCStock(AdvExHvyCardPreCutTabs)"},
        {41, "AdvOther"}};
    // A row spells out all the options in order, or leaves the list empty and gives their number
    // with the names at chosen indexes, or gives just a default, as TrimLength does. Order matters
    // because the code reads options by index. The special pages' type menus have one entry fewer
    // than the 42 paper types: plain paper moves from 2 to 1 and the last type from 41 to 40.
    const std::vector<OptionTable> tables = {
        // Paper: the sizes, types, colours and trays the ticket and page set-up read.
        {"QelPaperSize", sizes},
        {"AdvPaperSize", sizes},
        {"QelPaperType", {}, 42, types},
        {"AdvPaperType", {}, 42, types},
        {"SMType_AutoType",
         {},
         42,
         {{0, "SMType_AutoType"},
          {31, "SMType_Precut(SMType_PreCutTabs)"},
          {34, "SMType_PrecutExHvyCStock(SMType_ExHvyCardPreCutTabs)"}},
         "SMType_AutoType"},
        {"QelMediaColor", {}, 20, {{0, "MCAutoColor"}, {6, "MCClear"}, {19, "MCPrinterDefault"}}},
        {"QelPaperTray", {}, 8, {{0, "AdvAutoSelect"}, {5, "AdvTray5"}, {7, "AdvTray7"}}},
        {"SMTray_Auto", {}, 8, {{7, "SMTray_Tray7"}}},
        {"PaperUnits", {"SizeInches", "Millimeters"}},
        {"JobType", {"Normal", "Secure", "Sample", "Delay", "Saved", "Fax"}},
        {"Duplex", {}, 3},
        {"PrintQuality", {}, 3},
        // Colour.
        {"ColorMode", {"CCAutomatic", "CCBlackAndWhite", "CCNone", "CCAdjustment"}},
        {"OutputColorCorrection", {}, 4, {{2, "ColorCorrectionSRGB"}, {3, "ColorCorrectionNone"}}},
        {"CMYKSourceColor", {}, 3, {{2, "CMYKJapanColor"}}},
        {"GlossLevel", {"GlossNone", "GlossStandard"}},
        // Separators.
        {"SeparatorType", {}, 3, {{1, "BlankSeparator"}, {2, "DuplicateSeparator"}}},
        {"AdvSeparatorTray", {}, 7, {{0, "SeparatorTray1"}, {4, "SeparatorTray5"}}},
        // Finishing.
        {"BindingEdge", {}, 3, {{1, "BindingLongEdge"}, {2, "BindingShortEdge"}}},
        {"PKeyStapleOutput", {}, 8, {{1, "SEFSinglePortrait"}, {7, "LEFDoubleLandBind"}}},
        {"PKeyPunchOutput", {}, 13, {{1, "SEF2HolePunchPortLeft"}, {12, "XEFCoilPunch"}}},
        {"FoldOptions",
         {"NoFold", "BiFold", "CTriFoldIn", "CTriFoldOut", "ZTriFoldIn", "ZTriFoldOut",
          "ZFoldHalfSheetLand", "ZFoldHalfSheetPort"}},
        {"BookletFinishing", {}, 3, {{1, "BookletFold"}, {2, "BookletFoldStaple"}}},
        {"PKeyStapleVisible", {}, 5, {{0, "NoStaple"}, {4, "DualStapleLand"}}},
        {"PKeyPunchVisible", {}, 8, {{0, "HolePunchOff"}, {7, "CoilPunch"}}},
        {"FinishingSelection_NoStaple",
         {"FinishingSelection_NoStaple", "FinishingSelection_1StaplePort",
          "FinishingSelection_1StapleLand", "FinishingSelection_2StaplePort",
          "FinishingSelection_2StapleLand"}},
        {"FinishingSelection_NoPunch", {}, 8, {{7, "FinishingSelection_CoilPunch"}}},
        {"FinishingSelection_NoFold",
         {},
         8,
         {{1, "FinishingSelection_BiFold"}, {7, "FinishingSelection_ZFoldHalfSheetPort"}}},
        {"FinishingMimic",
         {},
         19,
         {{0, "NoFinishing"},
          {1, "Finishing1Staple"},
          {5, "Finishing2Staple"},
          {9, "Finishing2HolePunch"},
          {10, "Finishing3HolePunch"},
          {11, "Finishing4HolePunch"},
          {12, "FinishingCoilPunch"},
          {13, "FinishingBiFold"},
          {14, "FinishingCFold"},
          {15, "FinishingZFold"},
          {16, "FinishingZFoldHalfSheet"}}},
        {"InstOptFinisher",
         {},
         4,
         {{0, "FinisherOCT"}, {2, "FinisherTypeSB"}, {3, "FinisherTypeCBooklet"}}},
        {"PageLayout", {}, 2, {{1, "BookletLayout"}}},
        {"PKeyOutputDest", {}, 3, {{1, "OutputRightTop"}, {2, "OutputRightBottom"}}},
        // The advanced ticket groups.
        {"BannerPage", {}, 2},
        {"PKeyCollateStaple", {"Uncollated", "Collated"}},
        {"JobOffset", {}, 2},
        {"TonerSaver", {}, 2},
        // Pre-cut tabs, square fold and trim.
        {"TabMarginShift", {"TabNone", "TabHalf", "TabTwelve", "TabCustom"}, 0, {}, "TabNone"},
        {"TabMarginUnits", {"TabInches", "TabMillimeters"}, 0, {}, "TabInches"},
        {"CustomTabMargin", {}, 0, {}, "0.0"},
        {"NumberInSequence", {}, 0, {}, "3", 99},
        {"SquareFold", {"False", "True"}, 0, {}, "False"},
        {"SquareFoldOptions",
         {"MoreSquare", "Square", "NormalSquare", "LessSquare", "VeryLessSquare"},
         0,
         {},
         "NormalSquare"},
        {"TrimOutsideEdge", {"False", "True"}, 0, {}, "False"},
        {"TrimLength", {}, 0, {}, "134.50"},
        // Accounting.
        {"JBAEnabled",
         {"NoJBA", "SendUserAndAccount", "SendUserOnly", "SendAccountOnly", "SendBillingOnly",
          "SendAll"}},
        {"AcctPrompt", {"PromptforEveryJob", "DefAcctCodes"}},
        {"ConcealUserID", {}, 2},
        {"ConcealAccount", {}, 2},
        // Special pages: the covers' choice, the exception's sides, the paper menus (the job's
        // size, then the 32 sizes; the automatic type, then the 40 from plain paper on).
        {"SPCoverOptions",
         {"CoverNone", "CoverFirst", "CoverLast", "CoverFirstLastSame", "CoverFirstLastDiff"}},
        {"SPFCoverPrintingOptions", {}, 2},
        {"SPBCoverPrintingOptions", {}, 2},
        {"ExceptionDuplex", {}, 4},
        {"CFSize_JobSize", WithJobSize("CFSize_")},
        {"CBSize_JobSize", WithJobSize("CBSize_")},
        {"InsertSize_JobSize", WithJobSize("InsertSize_")},
        {"ExceptionSize_JobSize", WithJobSize("ExceptionSize_")},
        {"CFType_AutoType", {}, 41, {{1, "CFType_Plain"}, {40, "CFType_Other"}}},
        {"ExceptionType_AutoType",
         {},
         41,
         {{1, "ExceptionType_Plain"}, {40, "ExceptionType_Other"}}},
        // LAN fax.
        {"LanFaxConfSheet", {"LanFax Print Conf Sheet", "LanFax No Conf Sheet"}},
        {"LanFax Resolution", {"Standard", "Fine", "Superfine", "Ultrafine"}},
        {"LanFax Send Speed", {"AutoG3", "FixedG3", "InternationalG3", "FixedInternationalG3"}},
        {"LanFax Send Time", {"LanFax Send Now", "LanFax Send At"}},
        {"SendAtHr", {}, 0, {}, "12", 12},
        {"SendAtMin", {}, 0, {}, "0", 59},
        {"SendAtAmPm", {"SendAm", "SendPm"}},
    };
    olderdocs_test::ExpectOptionTables(*Model().common.printDriver, tables);

    // Ties the ticket's size table to the definition: 33 entries with the custom size at index 32.
    // A size added to one side alone shifts the indexes after it and fails here.
    EXPECT_EQ(older::kVrmkPaperSizes.size(), sizes.size());
    EXPECT_EQ(older::kVrmkCustomPaperSize, 32);
    // The paper type menu opens with the automatic type, the feature's first option.
    EXPECT_STREQ(Model().common.typeMenuGroup, "SMType_AutoType");
}

TEST(TintaraT3Symbols, TheExportTableAndListAreThePlugins)
{
    const olderexports::Table table = olderexports::Read(Row().exports);
    // Rows of kind AGAIN are left out of the exported names, while the whole table, those rows
    // included, goes into the list text compared below.
    std::set<std::string> exported;
    for (const olderexports::Row& row : table.rows) {
        if (row.kind != "AGAIN") exported.insert(row.name);
    }
    const std::set<std::string> defined = Symbols(Row().plugin, false);
    // From the table to the plugin: each row must match a defined symbol, either through Covers or
    // by its exact name.
    for (const std::string& row : exported)
        EXPECT_TRUE(Covers(defined, row) || defined.count(row)) << row;
    // The other direction: a symbol the plugin defines but no table row covers fails here, so a
    // new export needs its row.
    for (const std::string& name : defined) EXPECT_TRUE(Covers(exported, name)) << name;

    ExpectImportsAreTheTable(Row().plugin, Row().imports);

    // The list text: 187 entries of 186 names, the one name it repeats, then the model's 13 at
    // its end in order.
    const LoadedPlugin plugin(Row().plugin);
    // Everything after this reads from the loaded plugin, so a failed load ends the test with the
    // loader's own message.
    ASSERT_TRUE(plugin.loaded()) << dlerror();
    const std::string list = plugin.text("_CorvaneSOExportList");
    EXPECT_EQ(list, olderexports::ListText(table));
    // The list has a comma at both ends, and the split below relies on it.
    ASSERT_EQ(list.front(), ',');
    ASSERT_EQ(list.back(), ',');
    std::vector<std::string> names;
    // Skipping the leading comma avoids an empty first name, and getline yields nothing after the
    // trailing one: ",A,B," becomes "A,B," and splits into A and B.
    std::istringstream words(list.substr(1));
    for (std::string name; std::getline(words, name, ',');) names.push_back(name);
    // Asserted, not just expected, because the last 14 names are taken by iterator arithmetic that
    // needs at least that many.
    ASSERT_EQ(names.size(), 187u);
    // The set folds the repeated name into one, so 187 entries leave 186 names.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 186u);
    // Fourteen entries: the repeated name followed by the model's 13. The vectors are compared
    // whole, so their order counts as well.
    const std::vector<std::string> last(names.end() - 14, names.end());
    EXPECT_EQ(last, (std::vector<std::string>{
                        "JBAValidateAcctCodes", "DefaultColorOptions", "SPTabStockSetupCancel",
                        "SPTabStockSetupOk", "TabStockSetupCancel", "TabStockSetupOk",
                        "ConvertTabMarginUnits", "DisplayValues", "InvokeSquareFoldDialog",
                        "SquareFoldSetupOk", "SquareFoldSetupCancel", "InvokeTrimSetupDialog",
                        "TrimSetupCancel", "TrimSetupOk"}));
    EXPECT_EQ(plugin.text("_CorvaneSOVersion"), "1.0");
    EXPECT_EQ(plugin.text("_CorvaneSODisplayName"), "Opalis K10 Library");
    EXPECT_EQ(plugin.text("_CorvaneSOInitializeFunction"), "InitializeProductPlugin");
    EXPECT_EQ(plugin.text("SquareFoldDialogFeatureList"), ",SquareFold,SquareFoldOptions,");
    EXPECT_EQ(plugin.text("TrimDialogFeatureList"), ",TrimOutsideEdge,TrimLength,");
    // The five NumberInSequence features are divided among four lists, one for each set-up; only
    // the covers' list has two of them.
    EXPECT_EQ(plugin.text("SPTabStockSetupList"), ",NumberInSequence,");
    EXPECT_EQ(plugin.text("SPCoversTabStockList"), ",NumberInSequence3,NumberInSequence4,");
    EXPECT_EQ(plugin.text("SPInsertTabStockList"), ",NumberInSequence2,");
    EXPECT_EQ(plugin.text("SPExceptionTabStockList"), ",NumberInSequence5,");
    // Opened directly because these two exports are integers and not text. The loader counts
    // references to a library, so the dlclose below gives up just this one and the plugin can
    // still be read afterwards.
    void* handle = dlopen(Row().plugin, RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    for (const char* number : {"_lib_version", "iPagesPerSide"}) {
        // dlsym gives the address of the variable, not its value, so the pointer is checked for
        // null before it is read as an int.
        const auto* value = static_cast<const int*>(dlsym(handle, number));
        ASSERT_NE(value, nullptr) << number;
        EXPECT_EQ(*value, 1) << number;
    }
    dlclose(handle);
    EXPECT_EQ(plugin.text("ColorAdjustmentsFeatureList"), ",CMYKSourceColor,LightenDarken,");
    EXPECT_EQ(plugin.text("SeparatorFeatureList"), ",SeparatorType,SeparatorColor,");
    EXPECT_EQ(plugin.text("QelPaperFeatureList"),
              ",QelPaperSize,QelPaperTray,QelPaperType,QelMediaColor,");
}

// The second line's start-up fixture set to this model: the profile comes through model(), and the
// printer's name is set once the base has set itself up.
class TintaraT3Startup : public SecondLineStartup {
  protected:
    const SecondLineProfile& model() const override { return Model(); }
    void SetUp() override
    {
        SecondLineStartup::SetUp();
        // The model label is made from this name; the first test expects it without the leading
        // maker's word.
        info.setModelName("Corvane Tintara T3 VK");
    }
};

TEST_F(TintaraT3Startup, TheLabelHelpAndStatusAreTheModels)
{
    // The label, help and status below are results of the start-up, so they mean nothing if it
    // fails.
    ASSERT_TRUE(startUp(2));
    // Pango markup counts sizes in 1024ths of a point: 24576 is 24 points here, and 10240 in the
    // trademark line is 10.
    EXPECT_EQ(text("Model Label"), "<span weight='bold' size=\"24576\">Tintara T3 VK</span>");
    EXPECT_EQ(text("Trademark Text Label"),
              "<span size=\"10240\">Corvane and Tintara are trademarks of the Corvane "
              "Corporation.</span>");
    // The queue settings keep status off: no session, the feature off.
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_EQ(option("BiDiActivation"), "BiDiDisabled");
    const std::vector<std::string> topics = {
        "PaperOutput", "M5InstallableOptions", "AdvancedPaperSelection", "Layout", "BookletLayout",
        "TextFileOptions", "Advanced", "JobType", "LanFax", "SpecialPages", "CoverPages",
        "InsertPages", "ExceptionPages", "BiDiDialog", "ColorOptions", "AccountingOptions",
        "ConfigurationOptions", "M42TabStockSetup",
        // The status window's, by its own start-up.
        "BiDiStatus"};
    // Compared as a whole vector: a missing topic, an extra one or a change in their order fails.
    EXPECT_EQ(help.topics(), topics);
    EXPECT_EQ(help.pageLabels("BiDiStatus").size(), 3u);
    EXPECT_FALSE(help.hasPage("Accounting"));

    // Only the first maker's word goes; a name without it is shown whole.
    older::FillModelLabels("Corvane Corvane T3", Model().common);
    EXPECT_EQ(text("Model Label"), "<span weight='bold' size=\"24576\">Corvane T3</span>");
    older::FillModelLabels("Tintara T3 Office", Model().common);
    EXPECT_EQ(text("Model Label"), "<span weight='bold' size=\"24576\">Tintara T3 Office</span>");
}

TEST_F(TintaraT3Startup, WithoutAHelpBrowserNoPageIsRegistered)
{
    // Cleared before the start-up, which is when the pages are registered. The start-up must still
    // succeed, and the fixture's help object must have been given nothing.
    pHelpBrowser = nullptr;
    ASSERT_TRUE(startUp(2));
    EXPECT_TRUE(help.topics().empty());
}

// Printer status stays off, with its block hidden, whenever it cannot start: no status feature
// to read, status off in the settings, or status on without an address entry to read.
struct StatusCase {
    // Serves both as the printed value and as the ending of the test's name, so it must be unique
    // and made of letters and digits, as GoogleTest requires of such names.
    const char* what;
    const char* feature;  // the status feature's default ("": no such feature)
    // Whether the window built for the case has the BiDiIPAddress entry.
    bool addressEntry;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StatusCase. Failures then show the case's name in place of the raw bytes of the struct.
void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << c.what;
}

// Adds a StatusCase parameter to the model's fixture, so the test below runs once for every case
// with a fresh set-up.
class TintaraT3Status : public TintaraT3Startup,
                        public ::testing::WithParamInterface<StatusCase> {};

// Builds a window and a definition holding little more than the status parts and calls
// StartPrinterStatus itself, without the full start-up. Each case can so leave out exactly one
// thing.
TEST_P(TintaraT3Status, StatusStaysOffWhenItCannotStart)
{
    const StatusCase& c = GetParam();
    std::string gui = R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window"><FixedContainer Name="MainFixed">
    <FixedContainer Name="BiDiBlockFixed"/>
    <RadioButton Name="BiDiActivation"><RadioButtonItem Name="BiDiDisabled"/>
      <RadioButtonItem Name="BiDiEnabled"/></RadioButton>)";
    // Left out in the NoAddressEntry case, where the feature's default is on, so the missing entry
    // is the only obstacle.
    if (c.addressEntry) gui += R"(<TextEntry Name="BiDiIPAddress" Text="127.0.0.1"/>)";
    gui += "</FixedContainer></WindowFrame></XmlGuiDefinition>";
    ASSERT_TRUE(director.parseXMLBuffer(gui.c_str()));
    std::string driver = R"(<PrintDriver Version="0.1"><QelSignature>YLBR</QelSignature>
<DocumentProperties><QelFeatures>)";
    // An empty default means no Feature element at all, not a feature with an empty default.
    if (*c.feature != '\0') {
        driver += std::string(R"(<Feature Keyword="BiDiActivation" Default=")") + c.feature +
                  R"("><Select Type="Static"><Option Keyword="BiDiDisabled" Value="0"/>
   <Option Keyword="BiDiEnabled" Value="1"/></Select></Feature>)";
    }
    driver += "</QelFeatures></DocumentProperties><Constraints></Constraints></PrintDriver>";
    ASSERT_TRUE(features.load(driver.c_str()));
    // The profile, the window, the features and the session resource are all in place before the
    // status start is called.
    older::secondline::UseProfile(Model());
    director.registerResource("BiDiSession", &session);
    older::secondline::StartPrinterStatus(info, Model());
    EXPECT_EQ(pBiDi, nullptr);
    // Without the feature there is no option to read, so that case skips this check. With the
    // default BiDiEnabled it shows that the failed start itself turns the feature back to
    // BiDiDisabled.
    if (*c.feature != '\0') EXPECT_EQ(option("BiDiActivation"), "BiDiDisabled");
    EXPECT_FALSE(shown("BiDiBlockFixed"));
}

// Each case has one obstacle and is otherwise able to start: the first two have an address entry,
// and the third has status on. The last argument names the runs after the case, as in
// Cases/TintaraT3Status.StatusStaysOffWhenItCannotStart/StatusOff.
INSTANTIATE_TEST_SUITE_P(Cases, TintaraT3Status,
                         ::testing::Values(StatusCase{"NoStatusFeature", "", true},
                                           StatusCase{"StatusOff", "BiDiDisabled", true},
                                           StatusCase{"NoAddressEntry", "BiDiEnabled", false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
