// The Opalis K10, the Tintara T3 VK's sibling: its export table and list against the built plugin
// (nm -D both ways, none of the T3's tab stock, square fold and trim names), its documents (the
// T3's without those dialogs, the model's paper lists in the order its tables read them) and its
// ticket and page set-up tables.
#include <olderplugin/SecondLine.h>

#include <ExportTable.h>
#include <gtest/gtest.h>

#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SecondLineVariant.h>
#include <olderplugin/SpecialPages.h>
#include <olderplugin/VrmkLineTicket.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include "DocumentTree.h"
#include "NmSymbols.h"
#include "OlderTestModels.h"
#include "OpalisK10Documents.h"
#include "SpecialPagesHostFixture.h"
#include "SpecialPagesTestSupport.h"
#include "ZoltTicketCapture.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace older::models {
extern const SecondLineProfile kOpalisK10;
}  // namespace older::models

namespace {

const SecondLineProfile& Model()
{
    return older::models::kOpalisK10;
}

const OlderTestModel& Row()
{
    return OlderTestModelNamed("OpalisK10");
}

const older::VrmkLineTables& Tables()
{
    return *Model().variant->vrmkTables;
}

// The T3's names the model leaves out: its tab stock, square fold and trim dialogs and lists.
const char* const kLeftOut[] = {
    "SPTabStockSetupCancel",
    "SPTabStockSetupOk",
    "TabStockSetupCancel",
    "TabStockSetupOk",
    "ConvertTabMarginUnits",
    "DisplayValues",
    "InvokeSquareFoldDialog",
    "SquareFoldSetupOk",
    "SquareFoldSetupCancel",
    "InvokeTrimSetupDialog",
    "TrimSetupCancel",
    "TrimSetupOk",
    "SquareFoldDialogFeatureList",
    "TrimDialogFeatureList",
};

TEST(OpalisK10Symbols, TheExportTableAndListAreThePlugins)
{
    const olderexports::Table table = olderexports::Read(Row().exports);
    std::set<std::string> exported;
    for (const olderexports::Row& row : table.rows) {
        if (row.kind != "AGAIN") exported.insert(row.name);
    }
    const std::set<std::string> defined = Symbols(Row().plugin, false);
    for (const std::string& row : exported)
        EXPECT_TRUE(Covers(defined, row) || defined.count(row)) << row;
    for (const std::string& name : defined) EXPECT_TRUE(Covers(exported, name)) << name;
    for (const char* name : kLeftOut) {
        EXPECT_EQ(defined.count(name), 0u) << name;
        EXPECT_EQ(exported.count(name), 0u) << name;
    }

    ExpectImportsAreTheTable(Row().plugin, Row().imports);

    // 175 entries of 174 names: the second line's 173, the repeated name, the colour defaults.
    const LoadedPlugin plugin(Row().plugin);
    ASSERT_TRUE(plugin.loaded()) << dlerror();
    const std::string list = plugin.text("_CorvaneSOExportList");
    EXPECT_EQ(list, olderexports::ListText(table));
    ASSERT_EQ(list.front(), ',');
    std::vector<std::string> names;
    std::istringstream words(list.substr(1));
    for (std::string name; std::getline(words, name, ',');) names.push_back(name);
    ASSERT_EQ(names.size(), 175u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 174u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
              (std::vector<std::string>{"JBAValidateAcctCodes", "DefaultColorOptions"}));
    EXPECT_EQ(plugin.text("_CorvaneSOVersion"), "1.0");
    EXPECT_EQ(plugin.text("_CorvaneSODisplayName"), "Opalis K10 Library");
    EXPECT_EQ(plugin.text("_CorvaneSOInitializeFunction"), "InitializeProductPlugin");
}

// The options of a feature of the model's feature definition, in their order.
std::vector<std::string> OptionsOf(olderdocs_test::Doc& driver, const std::string& keyword)
{
    std::vector<std::string> options;
    olderdocs_test::Walk(driver.root(), [&](xmlNode* node) {
        if (olderdocs_test::Name(node) != "Feature" ||
            olderdocs_test::Attr(node, "Keyword") != keyword) {
            return;
        }
        olderdocs_test::Walk(node, [&](xmlNode* option) {
            if (olderdocs_test::Name(option) == "Option")
                options.push_back(olderdocs_test::Attr(option, "Keyword"));
        });
    });
    return options;
}

TEST(OpalisK10Documents, TheT3sWithoutItsDialogsAndWithTheModelsPaperLists)
{
    std::set<std::string> bound = {"GTKEventHandler", "Exit", "ProcessPushButtonHelpInvocation",
                                   "SelectPagesPerSheet"};
    for (const olderexports::Row& row : olderexports::Read(Row().exports).rows) {
        if (row.kind == "C" || row.kind == "CXX" || row.kind == "UNLISTED") bound.insert(row.name);
    }
    olderdocs_test::Doc gui(*Model().common.mainGui);
    ASSERT_NE(gui.root(), nullptr);
    std::set<std::string> named;
    std::string title;
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        if (olderdocs_test::HasAttr(node, "Name")) named.insert(olderdocs_test::Attr(node, "Name"));
        if (olderdocs_test::Name(node) == "WindowFrame")
            title = olderdocs_test::Attr(node, "Title");
        if (olderdocs_test::HasAttr(node, "AddCallback")) {
            const std::string callback = olderdocs_test::Attr(node, "AddCallback");
            EXPECT_EQ(bound.count(callback), 1u)
                << olderdocs_test::Attr(node, "Name") << ": " << callback;
        }
    });
    EXPECT_EQ(title, "Corvane Opalis K10");
    for (const char* gone :
         {"MainPreCutTabSetupDialog", "CoversPreCutTabSetupDialog", "InsertPreCutTabSetupDialog",
          "ExceptionPreCutTabSetupDialog", "SquareFoldSetupDialog", "TrimSetupDialog",
          "FinisherFixedSquareFold", "InsertInserterMenuItem"}) {
        EXPECT_EQ(named.count(gone), 0u) << gone;
    }
    EXPECT_EQ(named.count("SMType_PrinterDefault"), 1u);

    // The ticket's and page set-up's tables are read by these features' option numbers.
    olderdocs_test::Doc driver(*Model().common.printDriver);
    ASSERT_NE(driver.root(), nullptr);
    const std::vector<std::string> sizes = OptionsOf(driver, "QelPaperSize");
    ASSERT_EQ(sizes.size(), 29u);
    EXPECT_EQ(sizes.size(), older::VrmkPaperSizesOf(Tables()).size());
    EXPECT_EQ(sizes[17], "Adv215x315");
    EXPECT_EQ(sizes[18], "AdvLegal13");
    EXPECT_EQ(sizes[23], "AdvMonarch");
    EXPECT_EQ(sizes[27], "AdvC4Env");
    EXPECT_EQ(sizes[static_cast<std::size_t>(Tables().customPaperSize)], "AdvCustom");
    const std::vector<std::string> types = OptionsOf(driver, "QelPaperType");
    ASSERT_EQ(types.size(), Tables().mediaTypes.size());
    EXPECT_EQ(types.front(), "AdvPrinterDefault");
    EXPECT_EQ(types[13], "AdvBond");
    EXPECT_EQ(types.back(), "AdvOther");
    const std::vector<std::string> colours = OptionsOf(driver, "QelMediaColor");
    ASSERT_EQ(colours.size(), Tables().mediaColors.size() + 1);
    EXPECT_EQ(colours[6], "MCIvory");
    EXPECT_EQ(colours.back(), "MCPrinterDefault");
    // The special pages' types after the automatic type.
    const std::vector<std::string> special = OptionsOf(driver, "CFType_AutoType");
    ASSERT_EQ(special.size(), 30u);
    EXPECT_EQ(special.front(), "CFType_AutoType");
    EXPECT_EQ(special.back(), "CFType_Other");
    EXPECT_EQ(OptionsOf(driver, "SMType_PrinterDefault").front(), "SMType_PrinterDefault");
    EXPECT_EQ(OptionsOf(driver, "QelPaperTray").size(), Tables().trays.size());
    // No coil punch; two print qualities; five output destinations.
    EXPECT_EQ(OptionsOf(driver, "PKeyPunchOutput").size(), 12u);
    EXPECT_EQ(OptionsOf(driver, "PKeyPunchVisible").size(), 7u);
    EXPECT_EQ(OptionsOf(driver, "PrintQuality"),
              (std::vector<std::string>{"QualityFast", "QualityStandard"}));
    EXPECT_EQ(OptionsOf(driver, "PKeyOutputDest").size(), 5u);
}

// The model's option tables: its paper lists, trays, print qualities, output destinations,
// finishers and punches, and the T3's tables it keeps, against the generated definition. The
// automatic tray and the punch along the bottom carry the names saved settings may still hold.
TEST(OpalisK10Documents, TheOptionTablesAreTheModels)
{
    using olderdocs_test::OptionTable;
    using olderdocs_test::Prefixed;
    const std::vector<std::string> sizeNames = {
        "A4",          "Letter", "Legal",       "Tabloid", "A3",        "Hagaki",
        "Postcard4x6", "A6",     "Postcard5x7", "JISB6",   "Statement", "DoubleHagaki",
        "A5",          "JISB5",  "Executive",   "16Kai",   "8x10",      "215x315",
        "Legal13",     "9x11",   "JISB4",       "8Kai",    "11x15",     "Monarch",
        "Com10Env",    "DLEnv",  "Tyoukei",     "C4Env"};
    std::vector<std::string> sizes = Prefixed("Adv", sizeNames);
    sizes.push_back("AdvCustom");
    std::vector<std::string> coverSizes = Prefixed("CFSize_", sizeNames);
    coverSizes.insert(coverSizes.begin(), "CFSize_JobSize");
    const std::vector<std::string> types = Prefixed("Adv", {"PrinterDefault",
                                                            "AutoType",
                                                            "Plain",
                                                            "PlainReloaded",
                                                            "Punched",
                                                            "Letterhead",
                                                            "LightCard",
                                                            "LightCardReloaded",
                                                            "Cardstock",
                                                            "CardstockReloaded",
                                                            "HeavyCard",
                                                            "HeavyCardReloaded",
                                                            "Recycled",
                                                            "Bond",
                                                            "Labels",
                                                            "HeavyLabels",
                                                            "ExtraHeavyLabels",
                                                            "Preprint",
                                                            "Envelope",
                                                            "LightGlossyCard",
                                                            "LightGlossyCardReloaded",
                                                            "GlossyCard",
                                                            "GlossyCardReloaded",
                                                            "HeavyGlossyCard",
                                                            "HeavyGlossyCardReloaded",
                                                            "Custom1",
                                                            "Custom2",
                                                            "Custom3",
                                                            "Custom4",
                                                            "Custom5",
                                                            "Other"});
    const std::vector<std::string> trays = {
        "AdvAuto(AdvAutoSelect)", "AdvTray1", "AdvTray2", "AdvTray3", "AdvTray4", "AdvTray5"};
    const std::vector<OptionTable> tables = {
        {"QelPaperSize", sizes},
        {"AdvPaperSize", sizes},
        {"QelPaperType", types},
        {"AdvPaperType", types},
        {"QelMediaColor",
         Prefixed("MC", {"AutoColor", "White", "Blue", "Yellow", "Green", "Pink", "Ivory", "Gray",
                         "Buff", "Goldenrod", "Red", "Orange", "Custom1", "Custom2", "Custom3",
                         "Custom4", "Custom5", "Other", "PrinterDefault"})},
        {"QelPaperTray", trays},
        {"AdvPaperTray", trays},
        {"PrintQuality", {"QualityFast", "QualityStandard"}},
        {"PKeyOutputDest",
         {"OutputAuto", "OutputCenterTraySingle", "OutputCenterTrayTop", "OutputCenterTrayBottom",
          "OutputSBFinisherTray"}},
        {"InstOptFinisher",
         {"FinisherOCT", "FinisherTypeA", "FinisherTypeSB", "FinisherTypeSBBooklet"}},
        {"PKeyPunchOutput",
         {},
         12,
         {{1, "SEF2HolePunchPortLeft"}, {11, "LEF4HolePunchLandBottom(SEF4HolePunchLandBottom)"}}},
        {"PKeyStapleOutput", {}, 8, {{1, "SEFSinglePortrait"}, {7, "LEFDoubleLandBind"}}},
        {"FinishingSelection_NoPunch", {}, 7},
        {"FinishingMimic",
         {},
         0,
         {{0, "NoFinishing"},
          {1, "Finishing1Staple"},
          {5, "Finishing2Staple"},
          {9, "Finishing2HolePunch"},
          {10, "Finishing3HolePunch"},
          {11, "Finishing4HolePunch"}}},
        {"BookletFinishing", {}, 3, {{1, "BookletFold"}, {2, "BookletFoldStaple"}}},
        {"PageLayout", {}, 2, {{1, "BookletLayout"}}},
        {"PaperUnits", {"SizeInches", "Millimeters"}},
        // The special pages' paper menus: the job's size, then the model's 28 sizes; the automatic
        // type, then the 29 from plain paper on.
        {"CFSize_JobSize", coverSizes},
        {"CFType_AutoType", {}, 30, {{1, "CFType_Plain"}, {29, "CFType_Other"}}},
        {"ExceptionType_AutoType",
         {},
         30,
         {{1, "ExceptionType_Plain"}, {29, "ExceptionType_Other"}}},
        // The T3's tables the model keeps.
        {"JobType", {"Normal", "Secure", "Sample", "Delay", "Saved", "Fax"}},
        {"ColorMode", {"CCAutomatic", "CCBlackAndWhite", "CCNone", "CCAdjustment"}},
        {"JBAEnabled",
         {"NoJBA", "SendUserAndAccount", "SendUserOnly", "SendAccountOnly", "SendBillingOnly",
          "SendAll"}},
        {"AcctPrompt", {"PromptforEveryJob", "DefAcctCodes"}},
        {"SPCoverOptions",
         {"CoverNone", "CoverFirst", "CoverLast", "CoverFirstLastSame", "CoverFirstLastDiff"}},
        {"ExceptionDuplex", {}, 4},
        {"LanFax Resolution", {"Standard", "Fine", "Superfine", "Ultrafine"}},
        {"SendAtHr", {}, 0, {}, "12", 12},
        {"SendAtMin", {}, 0, {}, "0", 59},
    };
    olderdocs_test::ExpectOptionTables(*Model().common.printDriver, tables);
}

// What the model lacks is not offered: no fold beside "No Folding", no gloss, no separators
// beside none, no tab margin shift, square fold, trim or the T3's installable units; the window
// has no separators dialog, gloss box or way to them, and its fold menus are hidden. Every
// feature a list of the model names (the exported lists, the special pages' tab counts) stays.
TEST(OpalisK10Documents, WhatTheModelLacksIsNotOffered)
{
    olderdocs_test::Doc driver(*Model().common.printDriver);
    ASSERT_NE(driver.root(), nullptr);
    std::set<std::string> features;
    olderdocs_test::Walk(driver.root(), [&](xmlNode* node) {
        if (olderdocs_test::Name(node) == "Feature")
            features.insert(olderdocs_test::Attr(node, "Keyword"));
    });
    EXPECT_EQ(OptionsOf(driver, "FoldOptions"), std::vector<std::string>{"NoFold"});
    EXPECT_EQ(OptionsOf(driver, "FinishingSelection_NoFold"),
              std::vector<std::string>{"FinishingSelection_NoFold"});
    EXPECT_EQ(OptionsOf(driver, "SeparatorType"), std::vector<std::string>{"NoSeparators"});
    for (const char* gone : {"GlossLevel", "AdvSeparatorTray", "TabMarginShift", "TabMarginUnits",
                             "CustomTabMargin", "SquareFold", "SquareFoldOptions",
                             "TrimOutsideEdge", "TrimLength", "InstOptSquareFoldTrimUnit",
                             "InstOptBookletModule", "InstOptCoilPunchUnit", "InstOptFoldUnit"}) {
        EXPECT_EQ(features.count(gone), 0u) << gone;
    }

    const OlderDialogLists& lists = Model().common.dialogLists;
    const LoadedPlugin plugin(Row().plugin);
    ASSERT_TRUE(plugin.loaded()) << dlerror();
    const std::string covers = plugin.text("SPCoversTabStockList");
    const std::string exceptions = plugin.text("SPExceptionTabStockList");
    for (const char* list :
         {lists.separator, lists.mainTab, lists.layoutTab, lists.advancedTab, lists.booklet,
          lists.spAddInserts, lists.spAddExceptions, lists.spTabStockSetup, lists.spInsertTabStock,
          Model().colorOptionsList, covers.c_str(), exceptions.c_str()}) {
        std::istringstream names(list);
        for (std::string name; std::getline(names, name, ',');) {
            if (!name.empty()) EXPECT_EQ(features.count(name), 1u) << name << " of " << list;
        }
    }

    olderdocs_test::Doc gui(*Model().common.mainGui);
    ASSERT_NE(gui.root(), nullptr);
    std::set<std::string> named;
    std::set<std::string> hidden;
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        const std::string name = olderdocs_test::Attr(node, "Name");
        named.insert(name);
        if (olderdocs_test::Attr(node, "Visibility") == "false") hidden.insert(name);
    });
    for (const char* gone :
         {"GlossLevel", "SeparatorsDialog", "Separators Button", "Transparency Separators Item",
          "AdvSeparatorTray", "BiFold", "FinishingSelection_BiFold",
          "FinishingSelection Separator3", "InstOptSquareFoldTrimUnit", "InstOptBookletModule",
          "InstOptCoilPunchUnit", "InstOptFoldUnit"}) {
        EXPECT_EQ(named.count(gone), 0u) << gone;
    }
    EXPECT_EQ(hidden.count("FoldingFixed"), 1u);
    EXPECT_EQ(hidden.count("FinishingSelection_NoFold"), 1u);

    // The LAN fax is the T3's: its resolutions and send speeds, which the ticket names.
    EXPECT_EQ(OptionsOf(driver, "LanFax Resolution"),
              (std::vector<std::string>{"Standard", "Fine", "Superfine", "Ultrafine"}));
    EXPECT_EQ(
        OptionsOf(driver, "LanFax Send Speed"),
        (std::vector<std::string>{"AutoG3", "FixedG3", "InternationalG3", "FixedInternationalG3"}));
}

// The ticket's and page set-up's tables of the model, as the road reads them.
TEST(OpalisK10Tables, TicketAndPageSetUp)
{
    older::VrmkTicketChoice choice;
    choice.paperType = 0;
    choice.printQuality = 1;
    std::string defaults = older::VrmkClientDefaultsRest(Tables(), choice);
    EXPECT_NE(defaults.find("<media-type syntax=\"keyword\">system-default</media-type>"),
              std::string::npos);
    EXPECT_NE(defaults.find("<print-quality-level syntax=\"keyword\">highest-quality<"),
              std::string::npos);
    choice.printQuality = 2;
    EXPECT_EQ(older::VrmkClientDefaultsRest(Tables(), choice).find("print-quality-level"),
              std::string::npos);
    // Never an order count: the model has no pre-cut tab media.
    for (int type = 0; type < 31; ++type) {
        choice.paperType = type;
        EXPECT_EQ(older::VrmkMediaCollection(Tables(), choice).find("media-order-count"),
                  std::string::npos)
            << type;
    }
    choice.mediaColor = 18;
    EXPECT_NE(older::VrmkMediaCollection(Tables(), choice)
                  .find("<media-color syntax=\"keyword\"></media-color>"),
              std::string::npos);

    const struct {
        int outputBin, staple, punch, booklet;
        const char* expected;
    } tails[] = {
        {1, 0, 0, 0, "<output-bin syntax=\"keyword\">center</output-bin>"},
        {3, 0, 0, 0, "<output-bin syntax=\"keyword\">bottom</output-bin>"},
        {4, 0, 0, 0, "<output-bin syntax=\"keyword\">stacker-1</output-bin>"},
        {0, 1, 0, 0, "\t<value syntax=\"enum\">20</value>\n@PJL VRMK </finishings>"},
        {0, 0, 0, 2, "\t<value syntax=\"enum\">110</value>\n@PJL VRMK </finishings>"},
        {0, 0, 0, 1, "\t<value syntax=\"enum\">111</value>\n@PJL VRMK </finishings>"},
        {0, 0, 0, 0, "\t<value syntax=\"enum\">3</value>\n@PJL VRMK </finishings>"},
    };
    for (const auto& t : tails) {
        older::VrmkTicketChoice finishing;
        finishing.outputBin = t.outputBin;
        finishing.staple = t.staple;
        finishing.punch = t.punch;
        finishing.booklet = t.booklet;
        const std::string text = older::VrmkJobTicketGroups(Tables(), finishing);
        EXPECT_NE(text.find(t.expected), std::string::npos) << t.expected << "\n" << text;
        for (const char* group : {"pre-cut-tabs-image-shift", "interleaved-sheets-col",
                                  "output-gloss-col", "booklet-making"}) {
            EXPECT_EQ(text.find(group), std::string::npos) << group;
        }
    }

    const struct {
        int size;
        const char* expected;
    } pages[] = {
        {18, "/PageSize [612 936] put dup /CustomPageSize false"},
        {23, "/PageSize [279 540] put dup /CustomPageSize false"},
        {26, "/PageSize [340 666] put dup /CustomPageSize false"},
        {27, "/PageSize [649 918] put dup /CustomPageSize false"},
        {28, "/PageSize [612 792] put dup /CustomPageSize true"},
        {29, "/PageSize [612 792] put dup /CustomPageSize false"},
    };
    for (const auto& p : pages) {
        older::VrmkPageSetupChoice page;
        page.paperSize = p.size;
        EXPECT_NE(older::VrmkPostscriptMedia(Tables(), page).find(p.expected), std::string::npos)
            << p.size;
    }
    older::VrmkPageSetupChoice page;
    page.paperType = 0;
    page.paperTray = 5;
    const std::string media = older::VrmkPostscriptMedia(Tables(), page);
    EXPECT_NE(media.find("/MediaType (system-default)"), std::string::npos);
    EXPECT_NE(media.find("(bypass-tray) corvane$MediaInputTray"), std::string::npos);

    // The envelopes' ticket sizes (options 23 to 27) are their special page sizes in hundredths of
    // a millimetre.
    const auto sizes = older::VrmkPaperSizesOf(Tables());
    const char* const envelopes[] = {"Monarch", "Com10Env", "DLEnv", "Tyoukei", "C4Env"};
    for (std::size_t i = 0; i < std::size(envelopes); ++i) {
        const auto special = std::find_if(
            Model().common.specialPageSizes.begin(), Model().common.specialPageSizes.end(),
            [&](const OlderPaperSize& size) { return std::strcmp(size.key, envelopes[i]) == 0; });
        ASSERT_NE(special, Model().common.specialPageSizes.end()) << envelopes[i];
        EXPECT_EQ(sizes[23 + i].widthHmm, static_cast<int>(special->width * 100)) << envelopes[i];
        EXPECT_EQ(sizes[23 + i].heightHmm, static_cast<int>(special->height * 100)) << envelopes[i];
    }
    EXPECT_EQ(sizes[23].widthHmm, 9900);
    EXPECT_EQ(sizes[23].heightHmm, 19100);
}

// The main window's facts: the finishing picture's eleven states, the colour defaults by mode,
// no square fold or trim lists for the Defaults button; the start-up's refused options.
TEST(OpalisK10Profile, WindowAndStartUpFacts)
{
    const older::secondline::SecondLineVariant& variant = *Model().variant;
    ASSERT_EQ(variant.finishingCycle.size(), 11u);
    EXPECT_EQ(variant.finishingCycle[6].punch, 2);
    EXPECT_EQ(variant.finishingCycle[6].picture, 9);
    EXPECT_EQ(variant.finishingCycle[10].punch, 6);
    EXPECT_EQ(variant.squareFoldDialogList, nullptr);
    EXPECT_EQ(variant.trimDialogList, nullptr);
    EXPECT_EQ(std::vector<int>(variant.colorCorrectionByMode.begin(),
                               variant.colorCorrectionByMode.end()),
              (std::vector<int>{0, 1}));
    EXPECT_STREQ(Model().common.removedOptions, ",MonoColorMode,PageLayout,FaceUpDown,");
    EXPECT_STREQ(Model().common.typeMenuGroup, "SMType_PrinterDefault");
    EXPECT_EQ(Model().common.squareFoldFinisher, -1);
    // The special pages' list locks the collation alone: the window has no separators to lock.
    ASSERT_NE(Model().common.specialPages, nullptr);
    EXPECT_EQ(Model().common.specialPages->separatorLock, nullptr);
}

using older::SetActiveProfile;
using older::SPDialogState;
using older::SpecialPagesDialogState;

// The model's own documents in the host, as the window and the print road see them.
class OpalisK10OnItsDocuments : public SpecialPagesHostFixture {
  protected:
    void SetUp() override
    {
        installWithList(olderdocs::OpalisK10::pMainGuiXMLData,
                        olderdocs::OpalisK10::pPrintDriverXMLData, &Model().common);
    }
    using SpecialPagesHostFixture::choose;
    // Chooses a menu's option by its keyword (the menus' numbering is the documents').
    void choose(const char* feature, const std::string& option)
    {
        std::string keyword;
        for (int index = 0; GetOptionFromIndex(feature, index, keyword); ++index) {
            if (keyword == option) return choose(feature, index);
        }
        ADD_FAILURE() << feature << " has no option " << option;
    }
    std::string ticket() { return VrmkTicketCapture(root / "job.ps"); }
};

// The special pages' groups inside the job's ticket, over the model's own menus: a Monarch
// exception carries the envelope's size in hundredths of a millimetre and the type's keyword by
// the model's list, after its pages and sides; an insert keeps its paper and has no order count.
TEST_F(OpalisK10OnItsDocuments, SpecialPagesExceptionAndInsertGroups)
{
    constexpr int kAfter = 5;
    constexpr int kException = 6;
    choose("InsertSize_JobSize", std::string("InsertSize_Legal13"));
    choose("InsertType_AutoType", std::string("InsertType_Bond"));
    auto* insert = new SpecialPagesObject;
    insert->setPageType(kAfter);
    insert->setPageRange(4, 4);
    insert->saveInsertMedia();
    insert->setInsertQuantity(1);
    pSPObjList->addSpecialPage(insert);
    choose("ExceptionSize_JobSize", std::string("ExceptionSize_Monarch"));
    choose("ExceptionType_AutoType", std::string("ExceptionType_Envelope"));
    auto* exception = new SpecialPagesObject;
    exception->setPageType(kException);
    exception->setPageRange(7, 9);
    exception->saveExceptionMedia();
    exception->setDuplexType(1);
    pSPObjList->addSpecialPage(exception);

    const std::string text = ticket();
    const std::size_t inserts = text.find("<insert-sheet");
    const std::size_t overrides = text.find("<page-overrides");
    ASSERT_NE(inserts, std::string::npos) << text;
    ASSERT_NE(overrides, std::string::npos) << text;
    const std::string insertGroup = text.substr(inserts, overrides - inserts);
    EXPECT_NE(insertGroup.find(">bond</media-type>"), std::string::npos) << insertGroup;
    EXPECT_NE(insertGroup.find(">21600</x-dimension>"), std::string::npos) << insertGroup;
    EXPECT_NE(insertGroup.find(">33000</y-dimension>"), std::string::npos) << insertGroup;
    EXPECT_EQ(text.find("media-order-count"), std::string::npos);

    const std::string group = text.substr(overrides);
    std::vector<std::size_t> order;
    for (const char* element : {"<input-documents", "<pages", "<sides", "<media-col"}) {
        order.push_back(group.find(element));
        ASSERT_NE(order.back(), std::string::npos) << element << "\n" << group;
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << group;
    EXPECT_NE(group.find(">envelope</media-type>"), std::string::npos) << group;
    EXPECT_NE(group.find(">9900</x-dimension>"), std::string::npos) << group;
    EXPECT_NE(group.find(">19100</y-dimension>"), std::string::npos) << group;
    EXPECT_NE(group.find("</media-col>\n@PJL VRMK </value>"), std::string::npos) << group;
}

// An edited insert is the one at the list's selected row: the lookup gives the insert there (no
// insert for no row, an exception's row or a cover request), and the edit's OK rewrites it, even
// when the selection moved to another insert while the dialog was open: it takes the page the
// dialog shows (its pages entry locked) and the insert the dialog was opened on stays. Exceptions
// keep their collision rule.
TEST_F(OpalisK10OnItsDocuments, AnEditedInsertIsTheOneAtTheSelectedRow)
{
    constexpr int kFront = 0;
    constexpr int kAfter = 5;
    constexpr int kException = 6;
    SpecialPagesObject* second = SpecialPagesAdd(kAfter, 2, 2);
    SpecialPagesObject* fifth = SpecialPagesAdd(kAfter, 5, 5);
    SpecialPagesObject* exception = SpecialPagesAdd(kException, 7, 9);
    pSPObjList->setSelectedListItem(1);
    EXPECT_EQ(pSPObjList->fetchInsertException(9, 9, kAfter), fifth);
    EXPECT_EQ(pSPObjList->fetchInsertException(0, 0, kFront), nullptr);
    pSPObjList->setSelectedListItem(2);
    EXPECT_EQ(pSPObjList->fetchInsertException(9, 9, kAfter), nullptr);
    pSPObjList->setSelectedListItem(-1);
    EXPECT_EQ(pSPObjList->fetchInsertException(9, 9, kAfter), nullptr);
    EXPECT_EQ(pSPObjList->fetchInsertException(8, 9, kException), nullptr);
    int first = 0;
    int last = 0;
    exception->getPageRange(first, last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(7, 7));

    pSPObjList->setSelectedListItem(1);
    SPDialogState().editing = true;
    ASSERT_TRUE(pSPObjList->ObjectListEdit(1));
    EXPECT_FALSE(director.widget("InsertedPages")->sensitive);
    pSPObjList->setSelectedListItem(0);
    choose("InsertType_AutoType", std::string("InsertType_Bond"));
    ASSERT_TRUE(older::SaveSpecialPageData(kAfter));
    EXPECT_EQ(SpecialPagesOrder(),
              (std::vector<std::pair<int, int>>{{kAfter, 5}, {kAfter, 5}, {kException, 7}}));
    EXPECT_EQ(pSPObjList->at(0), fifth);
    EXPECT_EQ(pSPObjList->at(1), second);
    EXPECT_NE(fifth->getPaperTypeId(), second->getPaperTypeId());
}

// An insert page list adds an insert for each page it names, with no limit of inserts at once
// (the T3's refuses more than 250); a list without pages adds nothing and keeps the dialog open.
TEST_F(OpalisK10OnItsDocuments, AnInsertListAddsEveryPageItNames)
{
    constexpr int kAfter = 5;
    TypeInto("InsertedPages", "0");
    EXPECT_FALSE(older::SaveSpecialPageData(kAfter));
    CloseCurrentPopupDialog();
    EXPECT_EQ(pSPObjList->size(), 0u);
    TypeInto("InsertedPages", "1-251");
    EXPECT_TRUE(older::SaveSpecialPageData(kAfter));
    EXPECT_EQ(CurrentPopupText(), "");
    EXPECT_EQ(pSPObjList->size(), 251u);
    EXPECT_EQ(pSPObjList->getInsertCount(), 251);
}

// The finishers: OCT, A, SB and SB with its booklet maker; booklet finishing only with the last.
TEST_F(OpalisK10OnItsDocuments, BookletFinishingNeedsFinisherSBWithItsBookletMaker)
{
    const std::vector<std::string> finishers = {"FinisherOCT", "FinisherTypeA", "FinisherTypeSB",
                                                "FinisherTypeSBBooklet"};
    olderdocs_test::Doc driver(*Model().common.printDriver);
    EXPECT_EQ(OptionsOf(driver, "InstOptFinisher"), finishers);
    InitializeConstraints();
    // Finisher SB needs more than the two paper trays.
    SetFeatureWithIndex("InstOptLowerTrays", 1, 1, 0);
    for (int finisher = 0; finisher < 4; ++finisher) {
        SetFeatureWithIndex("InstOptFinisher", finisher, 1, 0);
        ASSERT_EQ(::FeatureIndex("InstOptFinisher"), finisher);
        SetFeatureWithIndex("BookletFinishing", 2, 1, 0);
        EXPECT_EQ(::FeatureIndex("BookletFinishing"), finisher == 3 ? 2 : 0) << finisher;
    }
}

}  // namespace
