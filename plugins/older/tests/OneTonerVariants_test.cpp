// The first line's one-toner variants, once for each the program holds (the Opalis K4 with colour
// accounting, the Opalis K5 with the line's services): their documents, the entry and printer
// status against the real snmpd on loopback, each tab's defaults.
#include "OneTonerFixture.h"

#include <ExportTable.h>
#include "DocumentTree.h"

namespace onetoner_test {

const OneTonerRow kRows[] = {
    {.model = "OpalisK4",
     .modelName = "Corvane Opalis K4",
     .noAccounting = false,
     .features = 163,
     .constraints = 378,
     .unbound = {"CheckJBAOKButton", "JBAAudAcctTypeSet", "SelectedFaxJobtype",
                 "ValidateSavedFileContent", "ValidateSavedFolderContent", "SelectPagesPerSheet"},
     .topics = {"PaperOutput", "M5InstallableOptions", "ImageOptions", "AdvancedPaperSelection",
                "Layout", "BookletLayout", "TextFileOptions", "Advanced", "Accounting", "JobType",
                "SavedJobType", "BiDiDialog"},
     .exports = OPALIS_K4_EXPORTS},
    // Its window (six pages, 581 x 540) and finishing are its own: the row serves its own tests,
    // not this suite's walk (walk = false).
    {.model = "OpalisK9",
     .modelName = "Corvane Opalis K9",
     .noAccounting = false,
     .features = 164,
     .constraints = 370,
     .unbound = {"CheckJBAOKButton", "JBAAudAcctTypeSet", "SelectedFaxJobtype",
                 "ValidateSavedFileContent", "ValidateSavedFolderContent", "SelectPagesPerSheet"},
     .topics = {"PaperOutput", "M5InstallableOptions", "ImageOptions", "AdvancedPaperSelection",
                "Layout", "BookletLayout", "TextFileOptions", "Advanced", "Accounting", "JobType",
                "SavedJobType", "BiDiDialog"},
     .exports = OPALIS_K9_EXPORTS,
     .walk = false},
    // The Opalis K9's window with the model's own lists: its tests are its own (walk = false).
    {.model = "OpalisK11",
     .modelName = "Corvane Opalis K11",
     .noAccounting = false,
     .features = 164,
     .constraints = 358,
     .unbound = {"CheckJBAOKButton", "SelectedFaxJobtype", "ValidateSavedFileContent",
                 "ValidateSavedFolderContent", "SelectPagesPerSheet"},
     .topics = {"PaperOutput", "M5InstallableOptions", "ImageOptions", "AdvancedPaperSelection",
                "Layout", "BookletLayout", "TextFileOptions", "Advanced", "Accounting", "JobType",
                "SavedJobType", "BiDiDialog"},
     .exports = OPALIS_K11_EXPORTS,
     .walk = false},
    // The print-time prompt is never shown: its callbacks stay unbound.
    {.model = "OpalisK5",
     .modelName = "Corvane Opalis K5",
     .noAccounting = true,
     .features = 149,
     .constraints = 270,
     .unbound = {"JBACancelCallback", "JBAValidateAcctCodes", "CheckJBAOKButton",
                 "JBAAudAcctTypeSet", "SelectPagesPerSheet", "ValidateDefUserID",
                 "ValidateDefAccountID"},
     .topics = {"PaperOutput", "M5InstallableOptions", "ImageOptions", "AdvancedPaperSelection",
                "Layout", "BookletLayout", "TextFileOptions", "Advanced", "Accounting", "JobType",
                "BiDiDialog"},
     .exports = OPALIS_K5_EXPORTS},
};

const OneTonerRow& OneTonerRowFor(std::string_view model)
{
    for (const OneTonerRow& row : kRows) {
        if (model == row.model) return row;
    }
    throw std::invalid_argument("no one-toner model " + std::string(model));
}

// The widgets' callbacks the host serves itself.
const std::set<std::string> kHostHandlers = {"GTKEventHandler", "Exit",
                                             "ProcessPushButtonHelpInvocation"};

OneTonerDocuments ReadOneTonerDocuments(const OlderModelProfile& model, const char* exports)
{
    OneTonerDocuments documents;
    olderdocs_test::Doc features(*model.printDriver);
    EXPECT_NE(features.root(), nullptr);
    if (features.root() != nullptr) {
        olderdocs_test::Walk(features.root(), [&](xmlNode* node) {
            if (olderdocs_test::Name(node) == "Feature") ++documents.features;
            if (olderdocs_test::Name(node) == "Constraint") ++documents.constraints;
        });
    }
    std::set<std::string> exported;
    for (const olderexports::Row& row : olderexports::Read(exports).rows) {
        if (row.kind == "C" || row.kind == "CXX") exported.insert(row.name);
    }
    olderdocs_test::Doc gui(*model.mainGui);
    EXPECT_NE(gui.root(), nullptr);
    if (gui.root() == nullptr) return documents;
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        if (olderdocs_test::HasAttr(node, "AddCallback")) {
            std::string name = olderdocs_test::Attr(node, "AddCallback");
            name = name.substr(0, name.find('-'));
            if (!exported.count(name) && !kHostHandlers.count(name)) documents.unbound.insert(name);
        }
        if (olderdocs_test::Attr(node, "Name") == "Main Driver Window") {
            documents.title = olderdocs_test::Attr(node, "Title");
            documents.width = olderdocs_test::Attr(node, "Width");
            documents.height = olderdocs_test::Attr(node, "Height");
        }
    });
    return documents;
}

std::vector<const char*> OneTonerModels()
{
    std::vector<const char*> models;
    for (const OneTonerRow& row : kRows) {
        if (row.walk && FindOlderTestModel(row.model) != nullptr) models.push_back(row.model);
    }
    return models;
}

}  // namespace onetoner_test

namespace {

using namespace onetoner_test;
using ::testing::HasSubstr;
using ::testing::Not;

// A printer with one toner and one tray.
std::string Printer()
{
    return "1.3.6.1.2.1.43.11.1.1.6.1.1 string Black Toner\n"
           "1.3.6.1.2.1.43.11.1.1.9.1.1 integer 1616\n"
           "1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1\n"
           "1.3.6.1.2.1.43.8.2.1.10.1.1 integer 250\n"
           "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
}

TEST_P(OneToner, CountsWindowAndTheCallbacksLeftUnbound)
{
    const OneTonerDocuments documents = ReadOneTonerDocuments(model(), row().exports);
    EXPECT_EQ(documents.features, row().features);
    EXPECT_EQ(documents.constraints, row().constraints);
    EXPECT_EQ(documents.unbound, row().unbound);
    EXPECT_EQ(documents.title, std::string(row().modelName) + " PS");
    EXPECT_EQ(documents.width, "620");
    EXPECT_EQ(documents.height, "480");

    // The help pages start-up registers, in order.
    std::vector<std::string> topics;
    for (std::size_t k = 0; k < model().helpPageCount; ++k)
        topics.push_back(model().helpPages[k].topic);
    EXPECT_EQ(topics, row().topics);
}

// The entry: the help pages, the plain model label, the model feature left as the queue's
// settings leave it, the saved job's user named only by the Opalis K4.
TEST_P(OneToner, TheEntryOfTheModel)
{
    ASSERT_TRUE(startUp(1));
    for (const std::string& topic : row().topics) EXPECT_TRUE(help.hasPage(topic)) << topic;
    for (const char* topic : {"LanFax", "SpecialPages", "SecureJobType", "CoverPages"}) {
        EXPECT_FALSE(help.hasPage(topic)) << topic;
    }
    EXPECT_EQ(help.hasPage("SavedJobType"), !k5());
    EXPECT_EQ(text("Model Label"), row().modelName);
    if (!k5()) {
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
TEST_P(OneToner, TheModelsPaperFinishersAndCovers)
{
    ASSERT_TRUE(startUp(1));
    const QelFeature* sizes = features.find("QelPaperSize");
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes->options[static_cast<std::size_t>(model().customSizeIndex)].keyword,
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
              model().specialPages->sameCoversOption);
    if (k5()) {
        EXPECT_THAT(named, ::testing::Contains("Adv215x330"));
        EXPECT_THAT(named, Not(::testing::Contains("AdvFolio")));
        std::vector<std::string> tabs;
        olderdocs_test::Doc gui(*model().mainGui);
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
TEST_P(OneToner, PrinterDefaultColourInserterAndNo9Envelope)
{
    ASSERT_TRUE(startUp(1));
    for (const char* colour : {"PKeyMediaColor", "QelMediaColor"}) {
        EXPECT_EQ(option(colour), k5() ? "MCAutoColor" : "MCPrtrDef") << colour;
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
            if (k5()) {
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
    if (k5()) return;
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

TEST_P(OneToner, NoHelpBrowserRegistersNothing)
{
    pHelpBrowser = nullptr;
    EXPECT_TRUE(startUp(1));
    EXPECT_FALSE(help.hasPage("PaperOutput"));
}

// Status against snmpd: a printer that refuses version 3 answers version 2; the toner's tooltip
// is the one toner's level / 125.
TEST_P(OneToner, StatusComesUpOverVersion2)
{
    ASSERT_NO_FATAL_FAILURE(startUpAtVersion2Agent(Printer()));
    EXPECT_EQ(value("BiDiEnabled"), 1);
    EXPECT_TRUE(shown("BiDiBlockFixed"));
    EXPECT_EQ(info.getTargetAddress(), agent->address());
    EXPECT_EQ(tooltip("TonerStatus"), "Black Toner:  12%");
    EXPECT_EQ(pBiDiConsumableList->size(), 7u);
    // The Opalis K4 keeps its address as the host's target alone; the Opalis K5 as the first line.
    EXPECT_EQ(director.fetchResource("PrinterIPAddress") != nullptr, k5());
}

// The set-up dialog's OK with status switched off hides the status block and the dialog.
TEST_P(OneToner, SetUpWithStatusOffHidesBlockAndDialog)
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
TEST_P(OneToner, StatusDecision)
{
    ASSERT_TRUE(director.parseXMLBuffer(R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window"><FixedContainer Name="MainFixed">
    <FixedContainer Name="BiDiBlockFixed"/>
    <RadioButton Name="BiDiActivation"><RadioButtonItem Name="BiDiDisabled"/>
      <RadioButtonItem Name="BiDiEnabled"/></RadioButton></FixedContainer></WindowFrame>
</XmlGuiDefinition>)"));
    older::SetActiveProfile(&model());
    director.registerResource("BiDiSession", &session);
    info.setTargetAddress("127.0.0.1:9");
    // No feature at all: off, the host's address untouched.
    older::StartPrinterStatus(model());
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
    older::StartPrinterStatus(model());
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_EQ(value("BiDiDisabled"), 1);
    EXPECT_EQ(option("BiDiActivation"), "BiDiDisabled");
    EXPECT_FALSE(shown("BiDiBlockFixed"));
}

// Each tab's defaults reset their lists only; "Default _All" resets every list, the installable
// options only in the queue settings modes.
TEST_P(OneToner, EachTabsDefaultsAndDefaultAll)
{
    ASSERT_TRUE(startUp(2));
    // Features no rule of the model holds to another value.
    const char* const changed[][2] = {{"PrintQuality", k5() ? "1200x1200" : "QualityEnhanced"},
                                      {"PageBorders", "PageBordersOn"},
                                      {"QelPaperTray", "AdvTray2"},
                                      {"NUpSetting", "Nup4"},
                                      {"BannerPage", k5() ? "LPDBannerOn" : "BannerPageOn"},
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

INSTANTIATE_TEST_SUITE_P(Models, OneToner, ::testing::ValuesIn(OneTonerModels()),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
