// The special pages of the second line's variants over a variant's own documents and profile
// (the Opalis K7's and the Tintara T2's): the
// collation lock, the rows' media texts, the insert and exception menus with the pre-cut tab
// prompt, the edits, the sizes and types of the menus and the ZOLT ticket against golden files.
#include <olderplugin/SpecialPages.h>

#include <gtest/gtest.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/SecondLine.h>
#include <uikit/Host.h>
#include <uikit/MediaData.h>
#include "SecondLineSpecialPagesFixture.h"
#include "SpecialPagesTestSupport.h"
#include "ZoltTicketCapture.h"

#include "OlderTestModels.h"

#include <memory>
#include <string>
#include <vector>

namespace older::models {
// A const object at namespace scope has internal linkage by default, so the extern is what ties
// these names to the profiles defined in another translation unit.
extern const SecondLineProfile kTintaraT2;
extern const SecondLineProfile kOpalisK7;
}  // namespace older::models

namespace {

using namespace older;

// What the two variants differ in.
struct VariantRow {
    // It is the test parameter as well: SetUp compares it with GetParam(), so each string in the
    // instantiation at the end of the file needs a row with exactly this name.
    const char* name;  // also the golden files' model
    const SecondLineProfile* profile;
    bool t2;
    int preCutTabs;
    const char* collation;
};

// The number is the option index of the pre-cut tabs, and it serves the cover, insert and
// exception type menus alike; MenusAndTablesAgree checks it against the keyword CFType_PreCutTabs.
// The last column names the feature that the special pages lock, which differs between the models.
const VariantRow kRows[] = {
    {"OpalisK7", &models::kOpalisK7, false, 5, "PKeyCollateStaple"},
    {"TintaraT2", &models::kTintaraT2, true, 4, "ImageSmoothing"},
};

// The running test's model.
const VariantRow* gRow = nullptr;

// Dereferences gRow unchecked, so it may be called only once SetUp has matched the parameter with
// a row.
const VariantRow& Variant()
{
    return *gRow;
}
const SecondLineProfile& Model()
{
    return *gRow->profile;
}

// The page type the cover entry reports after its front half has been deleted from the list.
constexpr int kBackOnly = 1;
// The type given to SpecialPagesAdd when the list is filled directly, without going through the
// insert dialog.
constexpr int kAfter = 5;

class VariantSpecialPages : public SecondLineSpecialPagesFixture,
                            public ::testing::WithParamInterface<const char*> {
  protected:
    // The row has to be chosen before installModel, because Model() reads the profile through
    // gRow. A parameter that matches no row would leave gRow as it was: null, or the row of the
    // test before.
    void SetUp() override
    {
        for (const VariantRow& row : kRows) {
            if (std::string(GetParam()) == row.name) gRow = &row;
        }
        // A fatal failure inside a helper returns only from that helper. This macro makes SetUp
        // return as well, so that no test body runs on a model that was not installed.
        ASSERT_NO_FATAL_FAILURE(installModel(Model()));
        bind("CBMediaSelectionCB", CBMediaSelectionCB);
    }
    // A failed ASSERT ends just this helper: the choice is reported with its feature and index,
    // and the calling test goes on. A literal 0 as second argument picks this overload, since int
    // matches it exactly while the keyword overload would need a pointer conversion.
    void choose(const char* feature, int index)
    {
        ASSERT_TRUE(SetFeatureWithIndex(feature, index, 4, 0)) << feature << " " << index;
    }
    void choose(const char* feature, const char* keyword) { chooseKeyword(feature, keyword); }
    // The number travels in the last, floating-point argument; the integer and text arguments
    // before it stay 0 and null.
    void setSpin(const char* spin, float value)
    {
        ASSERT_TRUE(SetWidgetPropertyByName(spin, "Value", nullptr, 0, 0, value)) << spin;
    }
    bool sensitive(const char* widget) { return director.widget(widget)->sensitive; }
    // Column 2 of the list holds the media text. The at() calls throw on a missing row or column,
    // so a list that is too short fails the test instead of being read past its end.
    std::string media(std::size_t row)
    {
        return director.widget("SpecialPagesList")->rows.at(row).at(2);
    }
    std::string item(const char* keyword) { return text(keyword); }
    // Adds an insert after the pages through its dialog, the media chosen before OK.
    void addInserts(const char* pages)
    {
        addInserts(pages, [] {});
    }
    // The steps follow the order in which a user works: open the dialog, pick "after" (option 1),
    // type the pages, choose the media, confirm the tab count, then confirm the insert. The
    // callable must run between opening and OK, because that is when its choices belong to this
    // insert.
    template <typename Choose>
    void addInserts(const char* pages, Choose&& chooseMedia)
    {
        SPInvokeAddInsertsUI();
        choose("SPAddInsertOptions", 1);
        TypeInto("InsertedPages", pages);
        chooseMedia();
        // Called for every kind of paper. If the media choice opened the pre-cut tab dialog, this
        // confirms its count before the insert is stored; SPAddInsertsOK comes after it for that
        // reason.
        SPTabStockSetupOk();
        SPAddInsertsOK();
    }
    // Works like addInserts with the exception dialog's own widgets, except that there is no
    // before-or-after option to choose.
    template <typename Choose>
    void addExceptions(const char* pages, Choose&& chooseMedia)
    {
        SPInvokeAddExceptionsUI();
        TypeInto("ExceptionPages", pages);
        chooseMedia();
        SPTabStockSetupOk();
        SPAddExceptionsOK();
    }
    std::string ticket() { return ZoltTicketCapture(root / "job.ps"); }
};

TEST_P(VariantSpecialPages, ThePagesLockTheCollationUntilTheListIsEmpty)
{
    // Read before any page is added, so that the Tintara T2 check below compares with the
    // untouched setting.
    const int stapling = FeatureIndex("PKeyCollateStaple");
    addInserts("2");
    // The lock has two halves: the feature is forced to option 1, and its widget is greyed so that
    // the user cannot change it back.
    EXPECT_EQ(FeatureIndex(Variant().collation), 1);
    EXPECT_FALSE(sensitive(Variant().collation));
    // The Tintara T2 staples with PKeyCollateStaple: the pages leave it alone.
    if (Variant().t2) {
        EXPECT_EQ(FeatureIndex("PKeyCollateStaple"), stapling);
        EXPECT_TRUE(sensitive("PKeyCollateStaple"));
    }
    EXPECT_TRUE(SPListDeleteAll());
    EXPECT_TRUE(sensitive(Variant().collation));
    // Emptying the list hands the widget back but does not undo the setting, which stays at the
    // value the lock gave it.
    EXPECT_EQ(FeatureIndex(Variant().collation), 1);

    // Inserts can be added while the list holds at most 150.
    for (int page = 1; page <= 150; ++page) SpecialPagesAdd(kAfter, page, page);
    // SpecialPagesAdd works on the list without a dialog, so the widgets are brought up to date by
    // hand before they are checked.
    pSPObjList->updateGUIList();
    EXPECT_TRUE(sensitive("Add Inserts TBItem"));
    // The boundary: with 150 entries the menu item still permits one more, and that one brings the
    // list to 151 and greys the item. The limit therefore applies to the count before adding.
    SpecialPagesAdd(kAfter, 151, 151);
    pSPObjList->updateGUIList();
    EXPECT_FALSE(sensitive("Add Inserts TBItem"));
}

TEST_P(VariantSpecialPages, RowsNameSidesTabsAndCoverPrinting)
{
    // Added first but expected in row 1, while the insert after page 2 is expected in row 0: the
    // rows follow the page order, not the order of adding.
    addExceptions("4-6", [] {});
    addInserts("2", [this] {
        // Choosing the tabs opens the pre-cut tab dialog, and the SPTabStockSetupOk in addInserts
        // confirms it with the count it came up with.
        choose("InsertType_AutoType", Variant().preCutTabs);
        choose("InsertColor_AutoColor", "InsertColor_Blue");
    });
    const std::string jobSize = item("InsertSize_JobSize");
    // Fixes the wording once, since the expected texts below are put together from this string.
    ASSERT_EQ(jobSize, "Use Job Setting");
    // The tab count the pre-cut tab dialog kept (its default) follows the type's text.
    EXPECT_EQ(media(0), "Quantity [1];  " + jobSize + ", " + item("InsertType_PreCutTabs") +
                            "(3), " + item("InsertColor_Blue"));
    // The part before the semicolon depends on the kind of row: an insert shows its quantity, an
    // exception its sides. Menus left at their heads still appear by their texts, and no tab count
    // follows a type other than the tabs.
    EXPECT_EQ(media(1), "Use Job Setting;  " + jobSize + ", " + item("InsertType_AutoType") + ", " +
                            item("InsertColor_AutoColor"));

    SPInvokeAddCoversUI();
    // Option 4 gives the front and the back cover separate settings, which is why two cover rows
    // can carry different printing texts.
    choose("SPCoverOptions", 4);
    // The same index means different things per model. On the Tintara T2, 1 and 2 are side 1 and
    // side 2; on the Opalis K7, 0 is blank or pre-printed and 1 is printed.
    choose("SPFCoverPrintingOptions", Variant().t2 ? 2 : 1);
    choose("SPBCoverPrintingOptions", Variant().t2 ? 1 : 0);
    SPAddCoversOk();
    const std::vector<std::string> rows = SpecialPagesRows(director);
    // Asserted rather than expected, because the media texts below are taken from the first and
    // last rows on the understanding that these are the covers.
    ASSERT_EQ(rows.front(), "Front/Cover");
    ASSERT_EQ(rows.back(), "Back/Cover");
    const std::string front = media(0);
    const std::string back = media(rows.size() - 1);
    // Keeps the text up to and including the first "; ". Without a separator, npos + 2 wraps round
    // to 1, and the single character that is left fails the comparison.
    EXPECT_EQ(front.substr(0, front.find("; ") + 2),
              Variant().t2 ? "Print on Side 2; " : "Printed; ");
    EXPECT_EQ(back.substr(0, back.find("; ") + 2),
              Variant().t2 ? "Print on Side 1; " : "Blank or Pre-Printed; ");
}

TEST_P(VariantSpecialPages, InsertMenusSummarizeAndPromptForTabsOncePerChoice)
{
    SPInvokeAddInsertsUI();
    EXPECT_EQ(text("SP Add Inserts Paper Summary"), "- Use Job Setting");
    EXPECT_FALSE(shown("InsertPreCutTabSetupDialog"));
    choose("InsertColor_AutoColor", "InsertColor_Red");
    // As soon as one menu leaves its head, the summary lists size, type and colour, including
    // those still at their heads. The parts are joined by the character reference for a carriage
    // return.
    EXPECT_EQ(text("SP Add Inserts Paper Summary"), "- Use Job Setting&#13;- " +
                                                        item("InsertType_AutoType") + "&#13;- " +
                                                        item("InsertColor_Red"));
    choose("InsertType_AutoType", Variant().preCutTabs);
    EXPECT_TRUE(shown("InsertPreCutTabSetupDialog"));
    setSpin("NumberInSequence2", 7);
    SPTabStockSetupOk();
    // The confirmed count lives in the dialog state, apart from the spin button; the Cancel
    // further down is checked against both.
    EXPECT_EQ(SPDialogState().tabCount, 7);
    EXPECT_FALSE(shown("InsertPreCutTabSetupDialog"));
    // A later change of colour does not ask again; plain paper and then tabs again does.
    choose("InsertColor_AutoColor", "InsertColor_Green");
    EXPECT_FALSE(shown("InsertPreCutTabSetupDialog"));
    // Leaving the tabs is what arms the prompt again. Choosing them a second time then counts as a
    // new choice, although a count of 7 has already been confirmed.
    choose("InsertType_AutoType", "InsertType_Plain");
    choose("InsertType_AutoType", Variant().preCutTabs);
    EXPECT_TRUE(shown("InsertPreCutTabSetupDialog"));
    // Cancel puts the count back as the dialog found it and keeps the confirmed one.
    setSpin("NumberInSequence2", 12);
    SPTabStockSetupCancel();
    EXPECT_FALSE(shown("InsertPreCutTabSetupDialog"));
    // GetFeatureOptValue also reports an option index through this argument; only the returned
    // number matters here.
    int unused = 0;
    EXPECT_EQ(GetFeatureOptValue("NumberInSequence2", &unused), 7.0f);
    EXPECT_EQ(SPDialogState().tabCount, 7);

    // The exception dialog asks through its own tab dialog.
    SPAddInsertsRevert();
    SPInvokeAddExceptionsUI();
    choose("ExceptionType_AutoType", Variant().preCutTabs);
    EXPECT_TRUE(shown("ExceptionPreCutTabSetupDialog"));
    EXPECT_FALSE(shown("InsertPreCutTabSetupDialog"));
}

TEST_P(VariantSpecialPages, EditsLoadTheEntry)
{
    SPInvokeAddCoversUI();
    choose("SPCoverOptions", 4);
    choose("SPFCoverPrintingOptions", 1);
    choose("SPBCoverPrintingOptions", Variant().t2 ? 3 : 1);
    SPAddCoversOk();
    addInserts("2");
    // Moves all three menus away from the stored values, so that what they show after SPListEdit
    // can only have come from the entry.
    choose("SPCoverOptions", 0);
    choose("SPFCoverPrintingOptions", 0);
    choose("SPBCoverPrintingOptions", 0);
    pSPObjList->setSelectedListItem(0);
    EXPECT_TRUE(SPListEdit());
    EXPECT_EQ(director.widget("Add Cover Special Pages Dialog")->title, "Edit Covers");
    EXPECT_EQ(FeatureIndex("SPCoverOptions"), 4);
    // The edit shows the cover's own printing choices.
    EXPECT_EQ(FeatureIndex("SPFCoverPrintingOptions"), 1);
    EXPECT_EQ(FeatureIndex("SPBCoverPrintingOptions"), Variant().t2 ? 3 : 1);
    SPAddCoversCancel();

    choose("SPAddInsertOptions", 0);
    // The rows are front cover, insert, back cover, so index 1 is the insert.
    pSPObjList->setSelectedListItem(1);
    EXPECT_TRUE(SPListEdit());
    EXPECT_EQ(director.widget("SP Add Insert Dialog")->title, "Edit Inserts");
    EXPECT_EQ(FeatureIndex("SPAddInsertOptions"), 1);
    // An index beyond the three rows is refused instead of opening a dialog.
    EXPECT_FALSE(pSPObjList->ObjectListEdit(9));
}

// A settings file's special pages come back with every choice the dialogs offer: all cover
// printing choices of the model, the sides that follow the job.
TEST_P(VariantSpecialPages, SavedPagesComeBackWithTheModelsChoices)
{
    // Options are tried at the edge of what a type accepts. For type 3, the Opalis K7 refuses both
    // 3 and 4, while the Tintara T2 takes 3 and refuses 4; type 6 takes 3 and refuses 4 on both
    // models.
    const struct {
        int type, first, last, option;
        bool taken;
    } cases[] = {
        {0, 0, 0, 1, true},  {3, 0, 0, 3, Variant().t2},  // "Print on Both Sides"
        {3, 0, 0, 4, false}, {6, 2, 4, 0, true},          // "Use Job Setting"
        {6, 2, 4, 3, true},  {6, 2, 4, 4, false},
    };
    for (const auto& c : cases) {
        // A new entry and a zeroed record for each case keep a result from depending on what an
        // earlier case restored.
        SpecialPagesObject entry;
        _MEDIADATA record{};
        EXPECT_EQ(entry.restoreSaved(c.type, c.first, c.last, c.option, record), c.taken)
            << c.type << " " << c.option;
    }
}

// Every size of the menus has its millimetres, "Use Job Setting" and the inserter none; every
// type but those two writes a media member; the pre-cut tabs are the profile's option.
TEST_P(VariantSpecialPages, MenusAndTablesAgree)
{
    const QelFeature* sizes = features.find("CFSize_JobSize");
    ASSERT_NE(sizes, nullptr);
    const auto& table = Model().common.specialPageSizes;
    // The menu has two options more than the table: "Use Job Setting" at the front and the
    // inserter at the end.
    ASSERT_EQ(sizes->options.size(), table.size() + 2);
    for (std::size_t i = 0; i < sizes->options.size(); ++i) {
        // Starting from -1 shows that GetPaperSizeByID really writes 0 for the two options without
        // a size.
        float width = -1;
        float height = -1;
        SpecialPagesObject::GetPaperSizeByID(sizes->options[i].keyword.c_str(), &width, &height);
        // Menu option i belongs to table entry i - 1 because of the head option: option 1 reads
        // table[0], and the last measured option is number table.size().
        const bool measured = i > 0 && i <= table.size();
        EXPECT_EQ(width, measured ? table[i - 1].width : 0.0f) << sizes->options[i].keyword;
        EXPECT_EQ(height, measured ? table[i - 1].height : 0.0f) << sizes->options[i].keyword;
    }
    EXPECT_EQ(std::string(sizes->options.back().keyword), "CFSize_Inserter");

    const QelFeature* types = features.find("CFType_AutoType");
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->options.size(), Variant().t2 ? 20u : 33u);
    EXPECT_EQ(std::string(types->options[Variant().preCutTabs].keyword), "CFType_PreCutTabs");
    SpecialPagesObject entry;
    for (std::size_t i = 0; i < types->options.size(); ++i) {
        choose("CFType_AutoType", static_cast<int>(i));
        entry.saveCoverMedia();
        std::string text;
        entry.AssembleZOLTMediaType(text, false);
        // Only the first and last options write nothing. With the Tintara T2's 20 types, options 1
        // to 18 write a member while 0 and 19 do not.
        const bool written = i > 0 && i + 1 < types->options.size();
        EXPECT_EQ(!text.empty(), written) << types->options[i].keyword;
    }
    const QelFeature* colors = features.find("CFColor_AutoColor");
    ASSERT_NE(colors, nullptr);
    ASSERT_EQ(colors->options.size(), 23u);
    for (std::size_t i = 0; i < colors->options.size(); ++i) {
        choose("CFColor_AutoColor", static_cast<int>(i));
        entry.saveCoverMedia();
        std::string text;
        entry.AssembleZOLTMediaColor(text, false);
        // Job setting, printer default and inserter name no colour.
        const bool written = i > 1 && i + 1 < colors->options.size();
        EXPECT_EQ(!text.empty(), written) << colors->options[i].keyword;
    }
}

TEST_P(VariantSpecialPages, MediaMembersOfTypesAndColours)
{
    struct Case {
        const char* type;
        const char* color;
        int tabs;
        std::vector<std::string> lines;
    };
    // The first case uses 12 and the others 3, so its media-order-count has to follow the number
    // set on the entry. The colours cover three outcomes: no member at all for AutoColor and
    // PrtrDef, a keyword for Other, and a name for Custom7.
    std::vector<Case> cases = {
        {"CFType_PreCutTabs",
         "CFColor_AutoColor",
         12,
         {"<media-type syntax=\"keyword\">pre-cut-tabs</media-type>",
          "<media-order-count syntax=\"integer\">12</media-order-count>"}},
        {"CFType_Punched",
         "CFColor_Other",
         3,
         {"<media-type syntax=\"keyword\">stationery</media-type>",
          "<media-hole-count syntax=\"integer\">3</media-hole-count>",
          "<media-color syntax=\"keyword\">no-color</media-color>"}},
        {"CFType_Recycled",
         "CFColor_Custom7",
         3,
         {"<media-recycled syntax=\"keyword\">standard</media-recycled>",
          "<media-color syntax=\"name\" xml:space=\"preserve\">custom7</media-color>"}},
        {"CFType_Preprint",
         "CFColor_PrtrDef",
         3,
         {"<media-pre-printed syntax=\"keyword\">pre-printed</media-pre-printed>"}},
    };
    if (!Variant().t2) {
        // This type and the next differ only in their keyword here, stationery2 against
        // stationery; coating and weight are the same.
        cases.push_back({"CFType_HeavyweightGlossCoatingReloaded",
                         "CFColor_Clear",
                         3,
                         {"<media-type syntax=\"keyword\">stationery2</media-type>",
                          "<media-front-coating syntax=\"keyword\">glossy</media-front-coating>",
                          "<media-weight-metric syntax=\"integer\">219</media-weight-metric>",
                          "<media-color syntax=\"keyword\">no-color</media-color>"}});
        cases.push_back({"CFType_HeavyweightGlossCoating",
                         "CFColor_White",
                         3,
                         {"<media-type syntax=\"keyword\">stationery</media-type>",
                          "<media-front-coating syntax=\"keyword\">glossy</media-front-coating>",
                          "<media-weight-metric syntax=\"integer\">219</media-weight-metric>",
                          "<media-color syntax=\"keyword\">white</media-color>"}});
        cases.push_back(
            {"CFType_Letterhead",
             "CFColor_AutoColor",
             3,
             {"<media-pre-printed syntax=\"keyword\">letter-head</media-pre-printed>"}});
    } else {
        cases.push_back({"CFType_GlossCoating",
                         "CFColor_Orange",
                         3,
                         {"<media-type syntax=\"keyword\">stationery</media-type>",
                          "<media-front-coating syntax=\"keyword\">glossy</media-front-coating>",
                          "<media-color syntax=\"keyword\">orange</media-color>"}});
    }
    for (const Case& c : cases) {
        choose("CFType_AutoType", c.type);
        choose("CFColor_AutoColor", c.color);
        SpecialPagesObject entry;
        entry.saveCoverMedia();
        // Sets the count on the entry itself, so no pre-cut tab dialog is involved.
        entry.setNumberInSequence(c.tabs);
        std::string text;
        entry.AssembleZOLTMediaType(text, false);
        // Appends to the string that already holds the type's lines, so the colour comes last in
        // each expected list.
        entry.AssembleZOLTMediaColor(text, false);
        std::string expected;
        for (const std::string& line : c.lines) expected += "\t\t\t\t" + line + "\n";
        EXPECT_EQ(text, expected) << c.type;
    }
}

// Covers on different paper, an insert before page 1 on the job's paper, one after page 2 on
// pre-cut tabs, exceptions following the job's sides and one-sided ones.
TEST_P(VariantSpecialPages, TicketOfEveryKind)
{
    SPInvokeAddCoversUI();
    choose("SPCoverOptions", 4);
    choose("CFSize_JobSize", "CFSize_A4");
    choose("CFType_AutoType",
           Variant().t2 ? "CFType_Heavyweight" : "CFType_HeavyweightGlossCoatingReloaded");
    choose("CFColor_AutoColor", "CFColor_Blue");
    choose("CBSize_JobSize", "CBSize_Letter");
    choose("CBType_AutoType", "CBType_Plain");
    choose("CBColor_AutoColor", "CBColor_Custom1");
    choose("SPFCoverPrintingOptions", Variant().t2 ? 2 : 1);
    choose("SPBCoverPrintingOptions", 0);
    SPAddCoversOk();
    SPInvokeAddInsertsUI();
    choose("SPAddInsertOptions", 0);
    SPAddInsertsOK();
    addInserts("2", [this] {
        choose("InsertType_AutoType", Variant().preCutTabs);
        // A count of 5 differs from the dialog's default of 3, so the golden ticket shows whether
        // the confirmed number reached the insert. It is set after the tabs are chosen and before
        // addInserts confirms the dialog.
        setSpin("NumberInSequence2", 5);
        choose("InsertSize_JobSize", "InsertSize_A3");
    });
    addExceptions("4-6", [this] { choose("ExceptionColor_AutoColor", "ExceptionColor_Other"); });
    addExceptions("9", [this] { choose("ExceptionDuplex", 1); });
    EXPECT_EQ(ticket(), ZoltGolden(Variant().name, "special-pages.zolt"));

    // A back cover alone carries its own paper and the back printing choice.
    pSPObjList->ObjectListDeleteAll();
    SPInvokeAddCoversUI();
    choose("SPCoverOptions", 4);
    choose("CBSize_JobSize", "CBSize_A5");
    choose("SPBCoverPrintingOptions", Variant().t2 ? 2 : 1);
    SPAddCoversOk();
    // Both halves of the cover are one entry shown as two rows. Deleting row 0 takes away the
    // front half only, and the entry stays in the list as a back cover.
    ASSERT_TRUE(pSPObjList->ObjectListDelete(0));
    ASSERT_EQ(pSPObjList->fetchCoverPage()->getPageType(), kBackOnly);
    const std::string alone = ticket();
    EXPECT_NE(
        alone.find("\t\t<cover-back syntax=\"collection\">\n\t\t\t<cover-type "
                   "syntax=\"keyword\">" +
                   std::string(Variant().t2 ? "print-back" : "print-both") + "</cover-type>\n"),
        std::string::npos)
        << alone;
    // The dimensions are in hundredths of a millimetre: A5 is 148 mm wide, which gives 14800.
    EXPECT_NE(alone.find("<x-dimension syntax=\"integer\">14800</x-dimension>"), std::string::npos);
    EXPECT_EQ(alone.find("cover-front"), std::string::npos);
}

// The strings have to match the names in kRows. The generator puts the model into the test's name
// in place of a running number.
INSTANTIATE_TEST_SUITE_P(Models, VariantSpecialPages, ::testing::Values("OpalisK7", "TintaraT2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
