// The Opalis K8's special pages over its own documents and profile: the paper types of its menus
// in the order of its media list and the ZOLT media members each writes, the ticket's sets of
// inserts and exception pages, a lone cover's ticket, the exception edit and the media summaries.
#include <olderplugin/SpecialPages.h>

#include <gtest/gtest.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/SecondLine.h>
#include <uikit/Host.h>
#include "SecondLineSpecialPagesFixture.h"
#include "SpecialPagesTestSupport.h"
#include "ZoltTicketCapture.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace older::models {
extern const SecondLineProfile kOpalisK8;
}  // namespace older::models

namespace {

using namespace older;

const SecondLineProfile& Model()
{
    return older::models::kOpalisK8;
}

class K8SpecialPages : public SecondLineSpecialPagesFixture {
  protected:
    void SetUp() override { installModel(Model()); }
    void choose(const char* feature, const std::string& keyword)
    {
        chooseKeyword(feature, keyword);
    }
    std::string ticket(bool* written = nullptr)
    {
        return ZoltTicketCapture(root / "job.ps", written);
    }
};

// The four type menus: "Use Job Setting", the model's media list with its "Preprint" and
// "HeavyReload", the inserter last; pre-cut tabs are the profile's option.
TEST_F(K8SpecialPages, TheTypeMenusFollowTheModelsMediaList)
{
    const std::vector<std::string> types = {
        "AutoType",    "Plain",       "Punched",          "Transparency",  "Letterhead",
        "PreCutTab",   "Heavyweight", "Recycled",         "Bond",          "Label",
        "Preprint",    "Envelope",    "RoughStock",       "Custom1",       "Custom2",
        "Custom3",     "Custom4",     "Custom5",          "Custom6",       "Custom7",
        "Other",       "HeavyReload", "ExHeavyweight",    "ExHeavyReload", "Gloss",
        "GlossReload", "HeavyGloss",  "HeavyGlossReload", "Postcard",      "Inserter"};
    for (const char* menu : {"CFType", "CBType", "InsertType", "ExceptionType"}) {
        SCOPED_TRACE(menu);
        const QelFeature* feature = features.find(std::string(menu) + "_AutoType");
        ASSERT_NE(feature, nullptr);
        std::vector<std::string> options;
        for (const auto& option : feature->options) options.push_back(option.keyword);
        std::vector<std::string> expected;
        for (const std::string& type : types) expected.push_back(std::string(menu) + "_" + type);
        EXPECT_EQ(options, expected);
    }
    EXPECT_EQ(types.at(static_cast<std::size_t>(Model().common.tabStockOption)), "PreCutTab");
    EXPECT_EQ(text("InsertType_PreCutTab"), "Pre-Cut Tabs");
    EXPECT_EQ(text("ExceptionType_HeavyGlossReload"), "Heavyweight Gloss Reload");
    EXPECT_EQ(text("CFType_Preprint"), "Preprinted");
}

// The media-type members of a special page by its type: the list's rows, the weight before the
// coating; the automatic type, rough stock, the inserter and the two types the list does not
// name write nothing.
TEST_F(K8SpecialPages, TheMediaTypeMembersOfEachType)
{
    auto line = [](const std::string& element) { return "\t\t\t\t" + element + "\n"; };
    const std::string stationery = line("<media-type syntax=\"keyword\">stationery</media-type>");
    const std::string stationery2 = line("<media-type syntax=\"keyword\">stationery2</media-type>");
    const std::string w219 =
        line("<media-weight-metric syntax=\"integer\">219</media-weight-metric>");
    const std::string glossy =
        line("<media-front-coating syntax=\"keyword\">glossy</media-front-coating>");
    const struct {
        const char* type;
        std::string lines;
    } cases[] = {
        {"PreCutTab", line("<media-type syntax=\"keyword\">pre-cut-tabs</media-type>") +
                          line("<media-order-count syntax=\"integer\">3</media-order-count>")},
        {"Heavyweight",
         stationery + line("<media-weight-metric syntax=\"integer\">141</media-weight-metric>")},
        {"HeavyGlossReload", stationery2 + w219 + glossy},
        {"HeavyGloss", stationery + w219 + glossy},
        {"GlossReload", stationery2 + glossy},
        {"ExHeavyReload", stationery2 + w219},
        {"Punched", stationery + line("<media-hole-count syntax=\"integer\">3</media-hole-count>")},
        {"Letterhead",
         line("<media-pre-printed syntax=\"keyword\">letter-head</media-pre-printed>")},
        {"Label", line("<media-type syntax=\"keyword\">labels</media-type>")},
        {"Custom4", line("<media-type syntax=\"keyword\">custom4</media-type>")},
        {"Postcard", line("<media-type syntax=\"keyword\">postcard</media-type>")},
        {"Preprint", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        choose("CFType_AutoType", std::string("CFType_") + c.type);
        SpecialPagesObject entry;
        entry.saveCoverMedia();
        entry.setNumberInSequence(3);
        std::string text;
        entry.AssembleZOLTMediaType(text, false);
        EXPECT_EQ(text, c.lines);
    }
    const std::set<std::string> silent = {"CFType_AutoType", "CFType_Preprint", "CFType_RoughStock",
                                          "CFType_HeavyReload", "CFType_Inserter"};
    const QelFeature* types = features.find("CFType_AutoType");
    ASSERT_NE(types, nullptr);
    for (const auto& option : types->options) {
        choose("CFType_AutoType", option.keyword);
        SpecialPagesObject entry;
        entry.saveCoverMedia();
        std::string text;
        entry.AssembleZOLTMediaType(text, false);
        EXPECT_EQ(text.empty(), silent.count(option.keyword) == 1) << option.keyword;
    }
}

// The ticket's sets: inserts before page 1 and after page 3 share one insert sheet set, an
// exception between them makes three sets; an empty list writes nothing and counts as written;
// a lone front cover writes the ticket's header, its cover and the ticket's end.
TEST_F(K8SpecialPages, TheTicketsSetsAndALoneCover)
{
    // The sets the ticket opens, in order.
    auto opened = [](const std::string& text) {
        std::vector<std::string> sets;
        const std::string open = "\n\t\t<";
        for (std::size_t at = text.find(open); at != std::string::npos;
             at = text.find(open, at + 1)) {
            const std::size_t begin = at + open.size();
            const std::size_t line = text.find('\n', begin);
            if (text.compare(begin, line - begin, "insert-sheet syntax=\"1setOf\">") == 0 ||
                text.compare(begin, line - begin, "page-overrides syntax=\"1setOf\">") == 0)
                sets.push_back(text.substr(begin, text.find(' ', begin) - begin));
        }
        return sets;
    };
    bool written = false;
    EXPECT_EQ(ticket(&written), "");
    EXPECT_TRUE(written);

    SpecialPagesAdd(4, 0, 0);
    SpecialPagesAdd(5, 3, 3);
    std::string text = ticket(&written);
    EXPECT_TRUE(written);
    EXPECT_EQ(opened(text), std::vector<std::string>{"insert-sheet"}) << text;
    EXPECT_NE(text.find("<insert-after-page-number syntax=\"integer\">3<"), std::string::npos);

    pSPObjList->ObjectListDeleteAll();
    SpecialPagesAdd(4, 0, 0);
    SpecialPagesAdd(6, 2, 2);
    SpecialPagesAdd(5, 3, 3);
    text = ticket();
    EXPECT_EQ(opened(text),
              (std::vector<std::string>{"insert-sheet", "page-overrides", "insert-sheet"}))
        << text;

    pSPObjList->ObjectListDeleteAll();
    SpecialPagesAdd(0, 0, 0);
    text = ticket(&written);
    EXPECT_TRUE(written);
    const std::size_t header = text.find("<ZOLTTicket version=\"6\">\n");
    const std::size_t cover = text.find("\t\t<cover-front syntax=\"collection\">\n");
    const std::size_t covered = text.find("\t\t</cover-front>\n");
    const std::size_t end = text.find("</ZOLTTicket>\n");
    ASSERT_NE(header, std::string::npos) << text;
    EXPECT_LT(header, cover);
    EXPECT_LT(cover, covered);
    EXPECT_LT(covered, end);
    EXPECT_NE(end, std::string::npos) << text;
    EXPECT_TRUE(opened(text).empty()) << text;
    EXPECT_EQ(text.find("cover-back"), std::string::npos) << text;
}

// Editing exception pages 3 to 5 opens the exception dialog titled for the edit with the pages,
// editing a back cover alone shows its printing choice in the back cover's menu; each media summary
// is the size alone while the three menus stand at their first option.
TEST_F(K8SpecialPages, TheExceptionEditAndTheMediaSummaries)
{
    SpecialPagesAdd(6, 3, 5);
    ASSERT_TRUE(pSPObjList->ObjectListEdit(0));
    EXPECT_TRUE(shown("SP Add Exception Dialog"));
    EXPECT_EQ(director.widget("SP Add Exception Dialog")->title, "Edit Exceptions");
    std::string pages;
    director.widget("ExceptionPages")->getProperty("Value", pages);
    EXPECT_EQ(pages, "3-5");
    EXPECT_EQ(SPDialogState().dialogKind, 6);
    SPAddExceptionsCancel();
    // Adding exceptions again opens the dialog under its own title with no pages.
    SPInvokeAddExceptionsUI();
    EXPECT_EQ(director.widget("SP Add Exception Dialog")->title, "Add Exceptions");
    director.widget("ExceptionPages")->getProperty("Value", pages);
    EXPECT_EQ(pages, "");
    SPAddExceptionsCancel();

    // A back cover alone comes back with its own printing choice in the back cover's menu.
    pSPObjList->ObjectListDeleteAll();
    SPInvokeAddCoversUI();
    choose("SPCoverOptions", "CoverLast");
    choose("SPBCoverPrintingOptions", "SPBCoverPrinted");
    SPAddCoversOk();
    ASSERT_EQ(pSPObjList->size(), 1u);
    choose("SPBCoverPrintingOptions", "SPBCoverBlankPrePrinted");
    ASSERT_TRUE(pSPObjList->ObjectListEdit(0));
    EXPECT_EQ(director.widget("Add Cover Special Pages Dialog")->title, "Edit Covers");
    EXPECT_EQ(option("SPCoverOptions"), "CoverLast");
    EXPECT_EQ(option("SPBCoverPrintingOptions"), "SPBCoverPrinted");
    SPAddCoversCancel();

    const struct {
        void (*open)();
        const char* menu;
        const char* summary;
    } dialogs[] = {
        {SPInvokeAddCoversUI, "CF", "SPFrontCover Summary"},
        {SPInvokeAddInsertsUI, "Insert", "SP Add Inserts Paper Summary"},
        {SPInvokeAddExceptionsUI, "Exception", "SP Add Exceptions Paper Summary"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.summary);
        d.open();
        const std::string menu = d.menu;
        if (menu == "CF") choose("SPCoverOptions", "CoverFirst");
        EXPECT_EQ(text(d.summary), "- Use Job Setting");
        choose((menu + "Type_AutoType").c_str(), menu + "Type_Gloss");
        EXPECT_EQ(text(d.summary), "- Use Job Setting&#13;- Gloss&#13;- Use Job Setting");
        choose((menu + "Type_AutoType").c_str(), menu + "Type_AutoType");
        choose((menu + "Size_JobSize").c_str(), menu + "Size_A4");
        EXPECT_EQ(text(d.summary), "- A4&#13;- Use Job Setting&#13;- Use Job Setting");
        choose((menu + "Size_JobSize").c_str(), menu + "Size_JobSize");
        EXPECT_EQ(text(d.summary), "- Use Job Setting");
    }
}

}  // namespace
