// The Tintara T3 VK's special pages as the dialogs leave them: exceptions that give up the pages a
// new one takes, edits that rewrite the entry of their row, covers on two papers each with its
// own media until the front row goes, page lists taken whole or not at all, and the ticket's
// values escaped. Paper options are looked up by their names, not their places in the menus.
#include <olderplugin/SpecialPages.h>

#include <gtest/gtest.h>

#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SecondLine.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include "SpecialPagesHostFixture.h"
#include "SpecialPagesTestSupport.h"
#include "TintaraT3Documents.h"
#include "ZoltTicketCapture.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace older::models {
extern const SecondLineProfile kTintaraT3;
}

namespace {

using namespace older;

using Rows = std::vector<std::string>;

class T3SpecialPageEntries : public SpecialPagesHostFixture {
  protected:
    void SetUp() override
    {
        installWithList(olderdocs::TintaraT3::pMainGuiXMLData,
                        olderdocs::TintaraT3::pPrintDriverXMLData,
                        &older::models::kTintaraT3.common);
    }
    static const OlderSpecialPageTypes& types() { return SPLine().types; }

    // The option of a menu whose keyword ends in "_" + name.
    static int optionNamed(const std::string& feature, const std::string& name)
    {
        const std::string tail = "_" + name;
        std::string keyword;
        for (int index = 0; GetOptionFromIndex(feature.c_str(), index, keyword); ++index) {
            if (keyword.size() >= tail.size() &&
                keyword.compare(keyword.size() - tail.size(), tail.size(), tail) == 0)
                return index;
            keyword.clear();
        }
        ADD_FAILURE() << feature << " has no option " << name;
        return 0;
    }
    // Chooses the paper of one side of the dialogs ("CF", "CB", "Insert", "Exception") by name.
    void paper(const char* side, const char* size, const char* type, const char* color)
    {
        const SPMenuSet menus = SPMenus(side);
        const std::pair<const std::string*, const char*> choices[] = {
            {&menus.size, size}, {&menus.type, type}, {&menus.color, color}};
        for (const auto& [feature, name] : choices) {
            ASSERT_TRUE(SetFeatureWithIndex(feature->c_str(), optionNamed(*feature, name), 4, 0))
                << *feature;
        }
    }
    // The exception dialog opened, its pages typed and OK pressed.
    static void addExceptions(const char* pages)
    {
        SPInvokeAddExceptionsUI();
        TypeInto("ExceptionPages", pages);
        SPAddExceptionsOK();
    }
    void addInserts(const char* pages)
    {
        SPInvokeAddInsertsUI();
        choose("SPAddInsertOptions", 1);
        TypeInto("InsertedPages", pages);
        SPAddInsertsOK();
    }
    void editRow(int row)
    {
        pSPObjList->setSelectedListItem(row);
        EXPECT_TRUE(SPListEdit());
    }
    bool sensitive(const char* widget) { return director.widget(widget)->sensitive; }
    // What an entry shows.
    static std::string typed(const char* entry)
    {
        std::string value(64, '\0');
        GetWidgetPropertyByName(entry, "Value", value.data(), value.size(), nullptr, nullptr,
                                nullptr);
        return value.c_str();
    }
    Rows rows() { return SpecialPagesRows(director); }
    std::string setup(std::size_t row)
    {
        return director.widget("SpecialPagesList")->rows.at(row).at(2);
    }
    std::string popup()
    {
        const std::string text = CurrentPopupText();
        if (!text.empty()) CloseCurrentPopupDialog();
        return text;
    }
    // The lines the list writes at the head of a job, where the print road asks for them inside
    // its ticket.
    std::string ticket()
    {
        PostscriptPDLWriter writer;
        PostscriptPDLWriter* const hosts = pDriverPDLWriter;
        pDriverPDLWriter = &writer;
        const std::filesystem::path path = root / "job.ps";
        std::filesystem::remove(path);
        EXPECT_TRUE(writer.openPDLFile(path.string()));
        pSPObjList->getSpecialPageData(false);
        writer.writeHeaderBegin("t");
        writer.writeHeaderEnd();
        EXPECT_TRUE(writer.closePDLFile());
        pDriverPDLWriter = hosts;
        const std::string job = ZoltReadFile(path.string());
        return job.substr(0, job.find("%!PS"));
    }
    // The ticket's group from its opening line to its closing line ("" when it has none).
    static std::string group(const std::string& lines, const std::string& element)
    {
        const std::size_t begin = lines.find("@PJL VRMK <" + element + " ");
        if (begin == std::string::npos) return "";
        const std::string close = "@PJL VRMK </" + element + ">\n";
        const std::size_t end = lines.find(close, begin);
        if (end == std::string::npos) return lines.substr(begin);
        return lines.substr(begin, end + close.size() - begin);
    }
    static bool has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
};

// A new exception takes its pages from the exceptions listed: one over the middle of another
// cuts it back to the pages before, one over a whole exception takes its place. An edit keeps its
// exception's pages, so moving one over the others is a delete and an add.
TEST_F(T3SpecialPageEntries, ANewExceptionCutsBackTheExceptionsItOverlaps)
{
    addExceptions("1-10");
    addExceptions("5-9");
    EXPECT_EQ(rows(), (Rows{"1-4/Exception", "5-9/Exception"}));
    EXPECT_EQ(pSPObjList->getExceptionCount(), 2);

    addExceptions("3-12");
    EXPECT_EQ(rows(), (Rows{"1-2/Exception", "3-12/Exception"}));
    EXPECT_EQ(pSPObjList->getExceptionCount(), 2);
    const std::string lines = group(ticket(), "page-overrides");
    EXPECT_TRUE(has(lines, "<upper-bound syntax=\"integer\">2</upper-bound>")) << lines;
    EXPECT_FALSE(has(lines, "<lower-bound syntax=\"integer\">5</lower-bound>")) << lines;

    // Exceptions apart from it keep their pages; inserts are never cut.
    addInserts("15");
    addExceptions("20");
    addExceptions("14-16");
    EXPECT_EQ(rows(), (Rows{"1-2/Exception", "3-12/Exception", "14-16/Exception", "15/Insert",
                            "20/Exception"}));

    editRow(1);
    EXPECT_FALSE(sensitive("ExceptionPages"));
    SPAddExceptionsOK();
    EXPECT_EQ(rows(), (Rows{"1-2/Exception", "3-12/Exception", "14-16/Exception", "15/Insert",
                            "20/Exception"}));
    pSPObjList->ObjectListDelete(1);
    addExceptions("1-12");
    EXPECT_EQ(rows(), (Rows{"1-12/Exception", "14-16/Exception", "15/Insert", "20/Exception"}));
    EXPECT_EQ(pSPObjList->getExceptionCount(), 3);
}

// An edit rewrites the entry of its row: its paper, quantity and sides change, its pages stay
// (the pages entry insensitive until the next Add), the other entries keep theirs. An insert
// moves to another page by a delete and an add.
TEST_F(T3SpecialPageEntries, AnEditedRowRewritesItsOwnEntry)
{
    addInserts("3,7");
    addExceptions("9-10");
    ASSERT_EQ(rows(), (Rows{"3/Insert", "7/Insert", "9-10/Exception"}));
    const std::string before = setup(0);

    editRow(1);
    EXPECT_EQ(director.widget("SP Add Insert Dialog")->title, "Edit Inserts");
    EXPECT_EQ(typed("InsertedPages"), "7");
    EXPECT_FALSE(sensitive("InsertedPages"));
    paper("Insert", "Letter", "Plain", "Yellow");
    SPAddInsertsOK();
    EXPECT_FALSE(shown("SP Add Insert Dialog"));
    EXPECT_EQ(rows(), (Rows{"3/Insert", "7/Insert", "9-10/Exception"}));
    EXPECT_EQ(pSPObjList->getInsertCount(), 2);
    EXPECT_EQ(setup(0), before);
    EXPECT_NE(setup(1), before);
    const SPMenuSet insert = SPMenus("Insert");
    EXPECT_EQ(pSPObjList->at(1)->getPaperSizeId(), optionNamed(insert.size, "Letter"));

    editRow(2);
    EXPECT_EQ(director.widget("SP Add Exception Dialog")->title, "Edit Exceptions");
    EXPECT_EQ(typed("ExceptionPages"), "9-10");
    EXPECT_FALSE(sensitive("ExceptionPages"));
    choose("ExceptionDuplex", 3);
    SPAddExceptionsOK();
    EXPECT_EQ(rows(), (Rows{"3/Insert", "7/Insert", "9-10/Exception"}));
    EXPECT_EQ(pSPObjList->getExceptionCount(), 1);
    EXPECT_EQ(setup(2).rfind("2 Sided Print, Flip on Short Edge;  ", 0), 0u) << setup(2);
    EXPECT_EQ(setup(0), before);

    pSPObjList->ObjectListDelete(1);
    addInserts("8");
    EXPECT_EQ(rows(), (Rows{"3/Insert", "8/Insert", "9-10/Exception"}));
    SPInvokeAddExceptionsUI();
    EXPECT_TRUE(sensitive("ExceptionPages"));
    SPAddExceptionsRevert();
}

// Covers on two papers: the front group carries the front's media, the back group the back's
// (its own tab number), the back row comes last; deleting the front row leaves the back cover
// with its paper in its row and in the ticket.
TEST_F(T3SpecialPageEntries, CoversOnTwoPapersKeepTheirOwnMediaUntilTheFrontRowGoes)
{
    SPInvokeAddCoversUI();
    choose("SPCoverOptions", 4);
    paper("CF", "A4", "Plain", "White");
    CFMediaSelectionCB();
    paper("CB", "Letter", "PreCutTabs", "Yellow");
    CBMediaSelectionCB();
    ASSERT_TRUE(shown("CoversPreCutTabSetupDialog"));
    ASSERT_TRUE(SetWidgetPropertyByName("NumberInSequence4", "Value", nullptr, 0, 0, 8.0f));
    SPTabStockSetupOk();
    SPAddCoversOk();
    addInserts("3");
    addExceptions("5-6");
    EXPECT_EQ(rows(), (Rows{"Front/Cover", "3/Insert", "5-6/Exception", "Back/Cover"}));
    const std::string back = setup(3);
    EXPECT_TRUE(has(back, "(8), ")) << back;

    std::string lines = ticket();
    const std::string front = group(lines, "cover-front");
    EXPECT_TRUE(has(front, "<media-type syntax=\"keyword\">stationery</media-type>")) << front;
    EXPECT_TRUE(has(front, "<media-color syntax=\"keyword\">white</media-color>")) << front;
    EXPECT_TRUE(has(front, "<x-dimension syntax=\"integer\">21000</x-dimension>")) << front;
    EXPECT_FALSE(has(front, "media-order-count")) << front;
    const std::string backGroup = group(lines, "cover-back");
    EXPECT_TRUE(has(backGroup, "<media-type syntax=\"keyword\">pre-cut-tabs</media-type>"))
        << backGroup;
    EXPECT_TRUE(has(backGroup, "<media-order-count syntax=\"integer\">8</media-order-count>"))
        << backGroup;
    EXPECT_TRUE(has(backGroup, "<media-color syntax=\"keyword\">yellow</media-color>"))
        << backGroup;
    EXPECT_TRUE(has(backGroup, "<x-dimension syntax=\"integer\">21600</x-dimension>")) << backGroup;

    pSPObjList->setSelectedListItem(0);
    EXPECT_TRUE(SPListDelete());
    EXPECT_EQ(rows(), (Rows{"3/Insert", "5-6/Exception", "Back/Cover"}));
    EXPECT_EQ(setup(2), back);
    lines = ticket();
    EXPECT_EQ(group(lines, "cover-front"), "") << lines;
    EXPECT_EQ(group(lines, "cover-back"), backGroup) << lines;
    EXPECT_FALSE(director.widget("Add Covers TBItem")->sensitive);
}

// A page list is taken whole or not at all: runs of exception pages become one entry each; a
// list past 1000 pages or with page 0 stores nothing; a text longer than the dialogs read is read
// to their end.
TEST_F(T3SpecialPageEntries, APageListIsTakenWholeOrNotAtAll)
{
    TypeInto("ExceptionPages", "5, 1-3");
    ASSERT_TRUE(SaveSpecialPageData(types().exceptionPages));
    ASSERT_EQ(pSPObjList->size(), 2u);
    std::vector<std::pair<int, int>> ranges;
    for (std::size_t i = 0; i < pSPObjList->size(); ++i) {
        int first = 0;
        int last = 0;
        pSPObjList->at(i)->getPageRange(first, last);
        ranges.emplace_back(first, last);
    }
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{1, 3}, {5, 5}}));

    const struct {
        const char* entry;
        int type;
        const char* pages;
        const char* message;
    } refused[] = {
        {"ExceptionPages", types().exceptionPages, "20-1020",
         "Please enter no more than 1000 page numbers."},
        {"InsertedPages", types().insertAfterPage, "8, 4-0",
         "The minimum exception page number allowed is 1."},
        {"InsertedPages", types().insertAfterPage, "10-260",
         "You have reached the limit of special page entries."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.pages);
        TypeInto(c.entry, c.pages);
        EXPECT_FALSE(SaveSpecialPageData(c.type));
        EXPECT_EQ(popup(), c.message);
        EXPECT_EQ(pSPObjList->size(), 2u);
    }

    const std::string longText = "30-31" + std::string(400, ',');
    TypeInto("ExceptionPages", longText.c_str());
    EXPECT_TRUE(SaveSpecialPageData(types().exceptionPages));
    EXPECT_EQ(popup(), "");
    EXPECT_EQ(rows(), (Rows{"1-3/Exception", "5/Exception", "30-31/Exception"}));
}

// Values in the ticket are escaped: a paper whose name holds XML's own characters stays one
// value inside its element.
TEST_F(T3SpecialPageEntries, NamesInTheTicketAreEscaped)
{
    static const OlderZoltMediaRow kNamedType[] = {
        {"Plain", "media-type", "name", "Ours <&> \"best\"", OlderZoltLineForm::Preserve}};
    OlderSpecialPages pages = *older::models::kTintaraT3.common.specialPages;
    pages.typeRows = kNamedType;
    OlderModelProfile profile = older::models::kTintaraT3.common;
    profile.specialPages = &pages;
    SetActiveProfile(&profile);
    SPInvokeAddInsertsUI();
    choose("SPAddInsertOptions", 1);
    paper("Insert", "A4", "Plain", "White");
    TypeInto("InsertedPages", "2");
    SPAddInsertsOK();
    const std::string lines = ticket();
    SetActiveProfile(&older::models::kTintaraT3.common);
    EXPECT_TRUE(has(lines,
                    "@PJL VRMK \t\t<media-type syntax=\"name\" xml:space=\"preserve\">"
                    "Ours &lt;&amp;&gt; &quot;best&quot;</media-type>\n"))
        << lines;
}

}  // namespace
