// The Opalis K9's model code once for each model built from it (the Opalis K9 and the Opalis
// K11): their documents' counts and window, the help pages each registers at start-up in the
// model's own order, the booklet's sheets and the special pages' sizes, and a cover's colour line
// by its option's keyword.
#include "OneTonerFixture.h"

#include <olderplugin/PageSetup.h>
#include <olderplugin/SpecialPages.h>
#include "DocumentTree.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace onetoner_test;

struct FitSheet {
    int value, width, height;
};
struct SpecialPageSize {
    const char* keyword;
    float width, height;
};

using olderdocs_test::OptionTable;
using olderdocs_test::Prefixed;

// The special pages' four lists of one kind ("Size", "Type", "Color"): the covers' front and back,
// the inserts and the exception pages.
std::vector<OptionTable> SpecialPageLists(const char* kind, const std::vector<std::string>& words,
                                          const char* head, const char* tail)
{
    std::vector<OptionTable> tables;
    for (const char* page : {"CF", "CB", "Insert", "Exception"}) {
        const std::string prefix = std::string(page) + kind + "_";
        tables.push_back({prefix + head, Prefixed(prefix, words, head, tail)});
    }
    return tables;
}

// The tables both models give alike: the job's, the saved job's (both renamed), the separators'
// type, the start sheet, the copies, the layout, the finishers and the special pages' counts and
// tab numbers.
std::vector<OptionTable> SharedOptionTables()
{
    return {
        {"JobType", {"Normal", "Secure", "Sample", "Delay", "Saved", "Fax"}},
        {"SaveSecureJob", {"False(SaveSecureOff)", "True(SaveSecureOn)"}},
        {"SaveAndPrint", {"SaveOnly(SaveJobOnly)", "SavePrint(SaveJobAndPrint)"}},
        {"SeparatorType", {"NoSeparators", "BlankSeparator", "PrintedSeparator"}},
        {.feature = "BannerPage",
         .options = {"BannerPageOff", "BannerPageOn"},
         .defaultOption = "BannerPageOn"},
        {.feature = "Copies", .defaultOption = "1", .max = 999},
        {"PageLayout", {"PagesPerSheet", "BookletLayout"}},
        {"InstOptFinisher", {"OCT", "LCSS2K"}},
        {"NumExceptions", {"Zero", "One"}},
        {.feature = "NumberInSequence", .defaultOption = "3", .max = 999},
        {.feature = "NumberInSequence2", .defaultOption = "3", .max = 999},
    };
}

// The rows of a model: the shared ones, then its own.
std::vector<OptionTable> Joined(std::vector<OptionTable> rows,
                                const std::vector<std::vector<OptionTable>>& more)
{
    for (const auto& part : more) rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

const std::vector<std::string> kK9Sizes = {
    "Letter",     "Legal",     "Tabloid",    "Pcard4.5x6", "5x7",      "5.5x7",
    "Statement",  "Executive", "8x10",       "Folio",      "9x11",     "A4",
    "A3",         "A5",        "A6",         "B4",         "B5",       "B6",
    "A4Oversize", "C5Env",     "MonarchEnv", "Com9Env",    "Com10Env", "DLEnv"};
const std::vector<std::string> kK11Sizes = {
    "A4",    "Letter",    "Legal", "Tabloid", "A3",         "A6",      "JISB6",
    "5.5x7", "Statement", "A5",    "JISB5",   "Executive",  "Folio",   "A4Oversize",
    "9x11",  "JISB4",     "C5Env", "DLEnv",   "MonarchEnv", "Com9Env", "Com10Env"};
// The special pages' paper types; the pre-cut tab and label stocks are renamed from their plural
// names.
std::vector<std::string> Types(const char* roughPaper)
{
    return {"Plain",         "Punched",     "Transparency", "PreCutTab(PreCutTabs)",
            "Letterhead",    "Heavyweight", "Recycled",     "Bond",
            "Label(Labels)", "Preprint",    "Envelope",     roughPaper,
            "Custom1",       "Custom2",     "Custom3",      "Custom4",
            "Custom5",       "Custom6",     "Custom7",      "Other"};
}
const std::vector<std::string> kSeparatorColours = {"White", "Blue",      "Yellow", "Green",
                                                    "Pink",  "Clear",     "Ivory",  "Gray",
                                                    "Buff",  "Goldenrod", "Red",    "Orange"};
const std::vector<std::string> kCustomColours = {"Custom1", "Custom2", "Custom3", "Custom4",
                                                 "Custom5", "Custom6", "Custom7"};
std::vector<std::string> Colours(bool customBeforeOther, const char* printerDefault = nullptr)
{
    std::vector<std::string> colours;
    if (printerDefault != nullptr) colours.push_back(printerDefault);
    colours.insert(colours.end(), kSeparatorColours.begin(), kSeparatorColours.end());
    if (!customBeforeOther) colours.push_back("Other");
    colours.insert(colours.end(), kCustomColours.begin(), kCustomColours.end());
    if (customBeforeOther) colours.push_back("Other");
    return colours;
}

// The Opalis K9's: the separators' colours with Other before the custom ones, its image quality,
// its paper sizes Letter first (the booklet's sheets after "off", the special pages' between the
// job's size and the inserter) and the special pages' paper types, two cover printing choices.
std::vector<OptionTable> OpalisK9OptionTables()
{
    return Joined(SharedOptionTables(),
                  {{{"SeparatorColor", Prefixed("Separator", Colours(false, "PrtrDef"), "Auto")},
                    {"ImageQuality", {"PQ600x600", "PQ1200x1200", "PQ1800x1800"}},
                    {"SMSize_Letter", Prefixed("SMSize_", kK9Sizes, "", "Custom")},
                    {"AdvPaperSize", Prefixed("Adv", kK9Sizes, "", "Custom")},
                    {"QelPaperSize", Prefixed("Adv", kK9Sizes, "", "Custom")},
                    {"FitNewPaperSize", Prefixed("FitNewPaperSize", kK9Sizes, "Off")},
                    {"SPFCoverPrintingOptions", {}, 2},
                    {"SPBCoverPrintingOptions", {}, 2}},
                   SpecialPageLists("Size", kK9Sizes, "JobSize", "Inserter"),
                   SpecialPageLists("Type", Types("RoughSurface"), "AutoType", "Inserter")});
}

// The Opalis K11's: the custom separator colours before Other, the print quality, the colour mode
// black and white by default, two accounting prompts, its paper sizes A4 first, the finishing
// lists and picture, rough stock among the paper types, the special pages' colours without a
// printer's default and three cover printing choices.
std::vector<OptionTable> OpalisK11OptionTables()
{
    return Joined(
        SharedOptionTables(),
        {{{"SeparatorColor", Prefixed("Separator", Colours(true, "PrtrDef"), "Auto")},
          {"PrintQuality", {"PQ600x600", "PQ1200x1200", "PQ1800x1800"}},
          {.feature = "ColorMode",
           .options = {"CCAutomatic", "CCBlackAndWhite"},
           .defaultOption = "CCBlackAndWhite"},
          {"AcctPrompt", {"AcctPromptAlways", "AcctPromptNone"}},
          {"AdvPaperSize", Prefixed("Adv", kK11Sizes, "", "Custom")},
          {"QelPaperSize", Prefixed("Adv", kK11Sizes, "", "Custom")},
          {"FitNewPaperSize", Prefixed("FitNewPaperSize", kK11Sizes, "Off")},
          {"PKeyStapleVisible", {"NoStaple", "SingleStaple", "DualStaple", "MultipleStaple"}},
          {"PKeyPunchVisible", {"NoPunch(HolePunchOff)", "HolePunch(HolePunchOn)"}},
          {"FoldOptions", {"NoFold", "BiFold(BookletFold)", "CTriFold", "ZTriFold"}},
          {"FinishingSelection_NoStaple",
           {"FinishingSelection_NoStaple", "FinishingSelection_SingleStaple",
            "FinishingSelection_DualStaple",
            "FinishingSelection_MultStaple(FinishingSelection_MultipleStaple)"}},
          {"FinishingMimic",
           {"NoFinishing", "Finishing1Staple",
            "Finishing1Staple2HolePunch(Finishing1StapleHolePunch)", "Finishing2Staple",
            "Finishing2Staple2HolePunch(Finishing2StapleHolePunch)", "Finishing4Staple",
            "Finishing4Staple2HolePunch(Finishing4StapleHolePunch)",
            "Finishing2HolePunch(FinishingHolePunch)", "FinishingBiFold", "FinishingCFold",
            "FinishingZFold", "FinishingBookletFoldStaple"}},
          {"SPFCoverPrintingOptions", {}, 3},
          {"SPBCoverPrintingOptions", {}, 3}},
         SpecialPageLists("Size", kK11Sizes, "JobSize", "Inserter"),
         SpecialPageLists("Type", Types("RoughStock"), "AutoType", "Inserter"),
         SpecialPageLists("Color", Colours(true), "AutoColor", "Inserter")});
}

struct K9LineModel {
    const char* model;
    // The model's help table in its order; the host's browser keeps a topic registered twice in
    // its first place.
    std::vector<std::string> topics;
    // The booklet's target sheets: FitNewPaperSize's options, and a sheet by option.
    std::size_t fitOptions;
    std::vector<FitSheet> sheets;
    // A special page's paper in millimetres by a menu option's keyword.
    std::vector<SpecialPageSize> sizes;
    // The callbacks the window binds that the plugin does not export (the host leaves those
    // widgets without a handler): the tabs' Defaults buttons among them.
    std::set<std::string> unbound;
    // The model's own option tables.
    std::vector<OptionTable> (*optionTables)();
};

void PrintTo(const K9LineModel& row, std::ostream* out)
{
    *out << row.model;
}

const K9LineModel kModels[] = {
    // The saved job's page a second time at the end. The sheets: Letter for off, Letter itself
    // and anything past the list; the menus' B and oversize names find the JIS and oversize
    // rows, Statement is the one row wider than high.
    {.model = "OpalisK9",
     .topics = {"PaperOutput", "M5InstallableOptions", "ImageOptions", "AdvancedPaperSelection",
                "Layout", "BookletLayout", "TextFileOptions", "Advanced", "Accounting", "JobType",
                "SavedJobType", "SpecialPages", "CoverPages", "InsertPages", "ExceptionPages",
                "BiDiDialog", "LanFax", "SavedJobType"},
     .fitOptions = 25,
     .sheets = {{1, 612, 792},
                {0, 612, 792},
                {25, 612, 792},
                {-1, 612, 792},
                {19, 632, 842},
                {7, 396, 612},
                {2, 612, 1008},
                {24, 312, 624},
                {16, 729, 1032},
                {22, 279, 639}},
     .sizes = {{"CFSize_Statement", 216, 140},
               {"InsertSize_B5", 182, 257},
               {"CBSize_A4Oversize", 223, 297},
               {"ExceptionSize_MonarchEnv", 98, 191},
               {"CFSize_JISB4", 257, 364},
               {"InsertSize_Inserter", 0, 0},
               {"CFSize_JobSize", 0, 0},
               {"Statement", -1, -1}},
     .unbound = {"JBAAudAcctTypeSet", "SelectPagesPerSheet", "SelectedFaxJobtype",
                 "SetAdvancedTabDefault", "SetLayoutTabDefault", "SetMainTabDefault",
                 "ValidateSavedFileContent", "ValidateSavedFolderContent"},
     .optionTables = OpalisK9OptionTables},
    // Seventeen, the special pages' second and the cover, insert and exception pages' after the
    // status dialog's. The sheets A4 first, Letter (2) the default row's as is anything past the
    // list; the menus' A4Oversize finds the OversizeA4 row, the Monarch envelope is 99 mm wide.
    {.model = "OpalisK11",
     .topics = {"PaperOutput", "SpecialPages", "M5InstallableOptions", "ImageOptions",
                "AdvancedPaperSelection", "Layout", "BookletLayout", "TextFileOptions", "Advanced",
                "Accounting", "JobType", "SavedJobType", "BiDiDialog", "CoverPages", "InsertPages",
                "ExceptionPages", "LanFax"},
     .fitOptions = 22,
     .sheets = {{1, 595, 842},
                {2, 612, 792},
                {0, 612, 792},
                {22, 612, 792},
                {20, 279, 639},
                {14, 632, 842},
                {9, 396, 612},
                {7, 363, 516},
                {21, 297, 684},
                {16, 729, 1032},
                {-1, 612, 792}},
     .sizes = {{"CFSize_A4Oversize", 223, 297},
               {"InsertSize_OversizeA4", 223, 297},
               {"ExceptionSize_MonarchEnv", 99, 191},
               {"CBSize_JISB6", 128, 182},
               {"CFSize_Statement", 216, 140},
               {"InsertSize_Inserter", 0, 0}},
     // The account type callback is bound.
     .unbound = {"SelectPagesPerSheet", "SelectedFaxJobtype", "SetAdvancedTabDefault",
                 "SetLayoutTabDefault", "SetMainTabDefault", "ValidateSavedFileContent",
                 "ValidateSavedFolderContent"},
     .optionTables = OpalisK11OptionTables},
};

class OpalisK9Line : public OneTonerFixture, public ::testing::WithParamInterface<K9LineModel> {
  protected:
    void SetUp() override
    {
        useModel(GetParam().model);
        OneTonerFixture::SetUp();
    }
};

// The documents: the feature definition's counts of the model's row of the one-toner table, the
// callbacks the window binds that nothing serves; the main window is the Opalis K9's 581 x 540
// with the model's title.
TEST_P(OpalisK9Line, CountsWindowAndTheCallbacksLeftUnbound)
{
    const OneTonerDocuments documents = ReadOneTonerDocuments(model(), row().exports);
    EXPECT_EQ(documents.features, row().features);
    EXPECT_EQ(documents.constraints, row().constraints);
    EXPECT_EQ(documents.unbound, GetParam().unbound);
    EXPECT_EQ(documents.title, std::string(row().modelName) + " PS");
    EXPECT_EQ(documents.width, "581");
    EXPECT_EQ(documents.height, "540");
}

// The model's own option tables, feature by feature: its options in order and, where the model
// names one, its default (the options it describes without naming them by their number); the
// options renamed to the model's names carry their former names, "NEW(OLD)".
TEST_P(OpalisK9Line, TheOptionTablesAreTheModels)
{
    olderdocs_test::ExpectOptionTables(*model().printDriver, GetParam().optionTables());
}

// The help table in the model's order; after start-up the browser holds each topic once, the
// status window's page last. The special pages' media page is not registered.
TEST_P(OpalisK9Line, TheHelpPagesInTheirOrder)
{
    std::vector<std::string> table;
    for (std::size_t k = 0; k < model().helpPageCount; ++k)
        table.push_back(model().helpPages[k].topic);
    EXPECT_EQ(table, GetParam().topics);

    ASSERT_TRUE(startUp(1));
    std::vector<std::string> registered;
    for (const std::string& topic : GetParam().topics) {
        if (std::find(registered.begin(), registered.end(), topic) == registered.end())
            registered.push_back(topic);
    }
    registered.push_back("BiDiStatus");
    EXPECT_EQ(help.topics(), registered);
    EXPECT_FALSE(help.hasPage("SpecialPagesMedia"));
}

// A cover's colour line by its option's keyword, wherever the model's menu puts it (the Opalis
// K11 has the custom colours before Other): Clear and Other say no colour, a custom colour goes
// by its name, the automatic colour and the inserter write nothing; front and back alike.
TEST_P(OpalisK9Line, ACoversColourLineFollowsItsKeyword)
{
    ASSERT_TRUE(startUp(1));
    const std::string keyword = "\t\t\t\t<media-color syntax=\"keyword\">";
    const struct {
        const char* option;
        std::string line;
    } colours[] = {
        {"Other", keyword + "no-color</media-color>\n"},
        {"Clear", keyword + "no-color</media-color>\n"},
        {"Goldenrod", keyword + "goldenrod</media-color>\n"},
        {"Custom3",
         "\t\t\t\t<media-color syntax=\"name\" xml:space=\"preserve\">custom3</media-color>\n"},
        {"Custom7",
         "\t\t\t\t<media-color syntax=\"name\" xml:space=\"preserve\">custom7</media-color>\n"},
        {"AutoColor", ""},
        {"Inserter", ""},
    };
    for (const auto& c : colours) {
        SCOPED_TRACE(c.option);
        for (const char* side : {"CF", "CB"}) {
            const std::string feature = std::string(side) + "Color_AutoColor";
            select(feature.c_str(), (std::string(side) + "Color_" + c.option).c_str());
        }
        SpecialPagesObject cover;
        cover.setPageType(model().specialPages->types.frontAndBackDifferent);
        cover.saveCoverMedia();
        std::string front, back;
        cover.AssembleZOLTMediaColor(front, false);
        cover.AssembleZOLTMediaColor(back, true);
        EXPECT_EQ(front, c.line);
        EXPECT_EQ(back, c.line);
    }
}

// The booklet's target sheet by the FitNewPaperSize option, each row its option's size; a special
// page's size in millimetres by the menu option's name.
TEST_P(OpalisK9Line, TheBookletSheetsAndTheSpecialPagesSizes)
{
    ASSERT_TRUE(startUp(1));
    ASSERT_NE(model().bookletSheets, nullptr);
    const QelFeature* fit = features.find("FitNewPaperSize");
    ASSERT_NE(fit, nullptr);
    ASSERT_EQ(fit->options.size(), GetParam().fitOptions);
    for (const older::FitPaperSize& row : model().bookletSheets->fitPaperSizes)
        EXPECT_EQ(fit->options[static_cast<std::size_t>(row.index)].keyword, row.keyword);
    for (const FitSheet& c : GetParam().sheets) {
        SCOPED_TRACE(c.value);
        int width = 0, height = 0;
        older::GetPaperSizeByPoints(*model().bookletSheets, c.value, width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
    for (const SpecialPageSize& c : GetParam().sizes) {
        SCOPED_TRACE(c.keyword);
        float width = -1, height = -1;
        SpecialPagesObject::GetPaperSizeByID(c.keyword, &width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, OpalisK9Line, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param.model); });

}  // namespace
