// Special pages edited again from the list of the special pages tab, through kestrun and the
// model's own window driven as a user does. Inserts and exception pages on pre-cut tabs, on every
// older model whose window has the insert and exception tab set-ups: an edit keeps the entry's
// pages (their entry locked where the model locks it) and its own number in sequence (not the one
// another entry had confirmed last), a number typed into the set-up during the edit becomes the
// entry's, and the next Add frees the pages entry again. Exception pages on every staged older
// model with the tab: an edit opens on the entry's own sides and keeps them, and the edited range
// takes its pages from the exceptions it overlaps, in the list and in the job. Covers the queue's
// saved settings give: an edit opens on the cover's own printing choice and paper summary, and the
// job prints the cover as its row says.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/DynamicSymbols.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "OlderSampleQueues.h"
#include "PrintStreams.h"
#include "SelectedRows.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A pre-cut tab paper: its item in the insert and exception type menus, after "InsertType_" or
// "ExceptionType_", and its name in the special pages list.
struct TabPaper {
    const char* item = nullptr;
    const char* label = nullptr;
};

struct TabModel {
    const char* model;
    const char* hostName;
    // The entries' own tab paper.
    TabPaper tabs;
    // The exception set-up's number in sequence.
    const char* exceptionNumber;
    // The insert dialog's choice of inserts after pages, as it reads.
    const char* afterPages;
    // Whether an edit locks the entry's pages.
    bool pagesLocked;
    // Where the model has more tab papers: the one the third insert and the exception edited
    // again take, and the one the first insert edited again takes, each chosen straight from the
    // entry's own paper. Without them an edit goes through plain paper back to `tabs`.
    TabPaper card = {};
    TabPaper heavy = {};
};

void PrintTo(const TabModel& row, std::ostream* out)
{
    *out << row.model;
}

constexpr TabPaper kPreCutTabs = {"PreCutTabs", "Pre-Cut Tabs"};

// (The Opalis K5 has the set-ups too, but no special pages tab to reach them from.)
const TabModel kModels[] = {
    {"OpalisProK2", "Corvane Opalis Pro K2A", kPreCutTabs, "NumberInSequence", "After Pages",
     false},
    {"OpalisK3", "Corvane Opalis K3", kPreCutTabs, "NumberInSequence", "After Pages", false},
    {"OpalisK4", "Corvane Opalis K4", kPreCutTabs, "NumberInSequence", "After Pages", false},
    {"OpalisK9",
     "Corvane Opalis K9",
     {"PreCutTab", "Pre-Cut Tabs"},
     "NumberInSequence",
     "After Pages",
     false},
    {"OpalisK11",
     "Corvane Opalis K11",
     {"PreCutTab", "Pre-Cut Tabs"},
     "NumberInSequence",
     "After Pages",
     true},
    {"OpalisK7", "Corvane Opalis K7", kPreCutTabs, "NumberInSequence", "After Page(s)", false},
    {"TintaraT2", "Corvane Tintara T2", kPreCutTabs, "NumberInSequence", "After Page(s)", false},
    {"TintaraT3",
     "Corvane Tintara T3 VK",
     kPreCutTabs,
     "NumberInSequence5",
     "After Page(s)",
     true,
     {"CardPreCutTabs", "Cardstock Pre-Cut Tabs"},
     {"HvyCardPreCutTabs", "Heavyweight Cardstock Pre-Cut Tabs"}},
};

class EditedTabNumbers : public OlderWindowTest, public ::testing::WithParamInterface<TabModel> {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        const std::string queues =
            std::string("[queue q]\ntransmit = q-kdw\nlpd = q-raw\nmodel = ") + GetParam().model +
            "\ntype = 0\nticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/></ZoltSettings>\n\n"
            "[transmit q-kdw]\ntarget = 127.0.0.1\n";
        ASSERT_TRUE(InstallOlderPlugin(installation, GetParam().model, GetParam().hostName,
                                       queues.c_str()));
        environment = OlderPrinting(installation, "q-kdw");
        installation.writeFile("job.ps", "%!PS\nshowpage\n");
    }
};

// The list rows as the last `show SpecialPagesList` wrote them, one line each.
std::string LastRows(const std::string& transcript)
{
    const std::string start = "> show SpecialPagesList\n";
    const std::size_t at = transcript.rfind(start);
    if (at == std::string::npos) return "";
    std::string rows;
    std::size_t line = transcript.find('\n', at + start.size()) + 1;
    while (line < transcript.size() && transcript.compare(line, 8, "    row ") == 0) {
        const std::size_t end = transcript.find('\n', line);
        rows += transcript.substr(line, end - line + 1);
        line = end + 1;
    }
    return rows;
}

// Whether the rows hold, at `row`, an entry of `kind` on page `page` on the tab paper named
// `paper` whose tab number is `number`.
bool RowHasNumber(const std::string& rows, int row, int page, const char* kind, const char* paper,
                  int number)
{
    const std::regex entry("    row " + std::to_string(row) + ": " + std::to_string(page) + " " +
                           kind + " [^\n]*, " + paper + "\\(" + std::to_string(number) +
                           "\\)[^\n]*\n");
    return std::regex_search(rows, entry);
}

// Whether the insert at `row` is `quantity` sheets.
bool RowHasQuantity(const std::string& rows, int row, int quantity)
{
    const std::regex entry("    row " + std::to_string(row) + ": [^\n]*Quantity \\[" +
                           std::to_string(quantity) + "\\][^\n]*\n");
    return std::regex_search(rows, entry);
}

// An insert after page 2 numbered 5, an exception on page 4 numbered 7 and an insert after page
// 6 numbered 9, the number confirmed last; the first two edited and confirmed as they are (the
// set-ups show the entry's own number and pages, the insert given a second sheet), then edited
// again with a tab paper chosen anew, the set-up opening on the entry's number and the number
// typed there becoming the entry's; last the next Add of each shows a free pages entry. The
// model's names stand in braces.
const char* const kScript = R"script(choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
choose SPAddInsertOptions "{after}"
type InsertedPages 2
press InsertType_{tabs}
expect InsertPreCutTabSetupDialog shown
type NumberInSequence2 5
press "Insert Tab Ok Button"
press "SP Add Inserts Ok Button"
press "Add Exceptions TBItem"
type ExceptionPages 4
press ExceptionType_{tabs}
expect ExceptionPreCutTabSetupDialog shown
type {number} 7
press "Exception Tab Ok Button"
press "SP Add Exceptions Ok Button"
press "Add Inserts TBItem"
choose SPAddInsertOptions "{after}"
type InsertedPages 6
press InsertType_{card}
type NumberInSequence2 9
press "Insert Tab Ok Button"
press "SP Add Inserts Ok Button"
expect SpecialPagesList rows 3
select SpecialPagesList 1
press "Special Pages Edit Button"
expect "SP Add Insert Dialog" shown
expect InsertPreCutTabSetupDialog hidden
expect InsertedPages = 2
expect InsertedPages {locked}
expect NumberInSequence2 = 5
type InsertQuantity 2
press "SP Add Inserts Ok Button"
select SpecialPagesList 2
press "Special Pages Edit Button"
expect "SP Add Exception Dialog" shown
expect ExceptionPreCutTabSetupDialog hidden
expect ExceptionPages = 4
expect ExceptionPages {locked}
expect {number} = 7
press "SP Add Exceptions Ok Button"
show SpecialPagesList
select SpecialPagesList 1
press "Special Pages Edit Button"
{insert anew}
expect InsertPreCutTabSetupDialog shown
expect NumberInSequence2 = 5
type NumberInSequence2 6
press "Insert Tab Ok Button"
press "SP Add Inserts Ok Button"
select SpecialPagesList 2
press "Special Pages Edit Button"
{exception anew}
expect ExceptionPreCutTabSetupDialog shown
expect {number} = 7
type {number} 8
press "Exception Tab Ok Button"
press "SP Add Exceptions Ok Button"
show SpecialPagesList
press "Add Inserts TBItem"
expect InsertedPages enabled
press "Inserts Cancel Button"
press "Add Exceptions TBItem"
expect ExceptionPages enabled
press "Exceptions Cancel Button"
quit
)script";

// The row's other tab papers, its own where it has no others.
const TabPaper& CardTabs(const TabModel& m)
{
    return m.card.item != nullptr ? m.card : m.tabs;
}

const TabPaper& HeavyTabs(const TabModel& m)
{
    return m.heavy.item != nullptr ? m.heavy : m.tabs;
}

// The presses that choose `paper` anew in the `menu` of an entry on the model's own tab paper:
// straight where it is another paper, through plain paper where it is the same.
std::string ChooseAnew(const TabModel& m, const std::string& menu, const TabPaper& paper)
{
    const std::string press = "press " + menu + "_";
    if (std::string_view(paper.item) != m.tabs.item) return press + paper.item;
    return press + "Plain\n" + press + paper.item;
}

// The script with each braced word replaced by its text, in the order given (a text may hold
// a word given later).
std::string WithWords(std::string script,
                      std::initializer_list<std::pair<std::string, std::string>> words)
{
    for (const auto& [word, text] : words) {
        for (std::size_t at = script.find(word); at != std::string::npos;
             at = script.find(word, at))
            script.replace(at, word.size(), text);
    }
    return script;
}

// The script with the row's names in place of the braced words.
std::string ScriptFor(const TabModel& m)
{
    return WithWords(kScript, {
                                  {"{after}", m.afterPages},
                                  {"{tabs}", m.tabs.item},
                                  {"{card}", CardTabs(m).item},
                                  {"{number}", m.exceptionNumber},
                                  {"{locked}", m.pagesLocked ? "disabled" : "enabled"},
                                  {"{insert anew}", ChooseAnew(m, "InsertType", HeavyTabs(m))},
                                  {"{exception anew}", ChooseAnew(m, "ExceptionType", CardTabs(m))},
                              });
}

TEST_P(EditedTabNumbers, AnEditKeepsTheEntrysPagesAndOwnNumberUntilTheSetUpConfirmsAnother)
{
    const TabModel& m = GetParam();
    const std::string transcript = runScript({"-dq", "job.ps"}, ScriptFor(m));
    ASSERT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;

    // After the plain edits each keeps its own pages and number, not the 9 confirmed last.
    const std::size_t last = transcript.rfind("> show SpecialPagesList\n");
    ASSERT_NE(last, std::string::npos) << transcript;
    const std::string kept = LastRows(transcript.substr(0, last));
    EXPECT_TRUE(RowHasNumber(kept, 1, 2, "Insert", m.tabs.label, 5)) << kept;
    EXPECT_TRUE(RowHasQuantity(kept, 1, 2)) << kept;
    EXPECT_TRUE(RowHasNumber(kept, 2, 4, "Exception", m.tabs.label, 7)) << kept;
    const std::string changed = LastRows(transcript);
    EXPECT_TRUE(RowHasNumber(changed, 1, 2, "Insert", HeavyTabs(m).label, 6)) << changed;
    EXPECT_TRUE(RowHasQuantity(changed, 1, 2)) << changed;
    EXPECT_TRUE(RowHasNumber(changed, 2, 4, "Exception", CardTabs(m).label, 8)) << changed;
    EXPECT_TRUE(RowHasNumber(changed, 3, 6, "Insert", CardTabs(m).label, 9)) << changed;
    EXPECT_TRUE(RowHasQuantity(changed, 3, 1)) << changed;
}

INSTANTIATE_TEST_SUITE_P(Models, EditedTabNumbers, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<TabModel>& info) {
                             return std::string(info.param.model);
                         });

// An older model with the special pages tab, as its staged documents give it: its first sample
// queue (whose twin "<queue>-window" opens the window), the sides of exception pages it offers
// one-sided and two-sided flipped on the short edge, the front cover's printed choice (the
// printing menu's second option), whether the tab is shown at all and whether an edit locks the
// entry's pages.
struct ExceptionEditRow {
    std::string model;
    std::string queue;
    std::string oneSided;
    std::string shortEdge;
    std::string printedFront;
    bool tabShown = true;
    bool pagesLocked = false;
};

void PrintTo(const ExceptionEditRow& row, std::ostream* out)
{
    *out << row.model;
}

// The models whose edit locks an entry's pages (each README says so): moving an entry is a delete
// and an add.
const std::set<std::string> kPagesLockedOnEdit = {"OpalisK10", "OpalisK11", "TintaraT3"};

// A row for every staged older model whose main window has the special pages list.
std::vector<ExceptionEditRow> ExceptionEditRows()
{
    namespace fs = std::filesystem;
    std::vector<ExceptionEditRow> rows;
    for (const std::string& model : StagedOlderModels()) {
        std::string gui;
        std::string definition;
        if (!StagedWindowAndFeatures(model, gui, definition) ||
            gui.find("Name=\"SpecialPagesList\"") == std::string::npos)
            continue;
        ExceptionEditRow row;
        row.model = model;
        std::ifstream queues(fs::path(KEST_MODELS_DIR) / "older" / model / "sample-queues.conf");
        std::smatch match;
        const std::regex queueLine(R"(^\[queue (\S+)\])");
        for (std::string line; row.queue.empty() && std::getline(queues, line);)
            if (std::regex_search(line, match, queueLine)) row.queue = match[1];
        const auto selects = SelectFeatures(definition);
        const auto sides = selects.find("ExceptionDuplex");
        for (const std::string& option :
             sides != selects.end() ? sides->second : std::vector<std::string>{}) {
            if (option == "ExceptionSimplex") row.oneSided = option;
            if (option == "ExceptionShortEdge" || option == "ExceptionTumble")
                row.shortEdge = option;
        }
        const auto printing = selects.find("SPFCoverPrintingOptions");
        if (printing != selects.end() && printing->second.size() > 1)
            row.printedFront = printing->second[1];
        const std::size_t tab = gui.find("<NotebookPage Name=\"Special Pages Tab\"");
        row.tabShown =
            tab == std::string::npos ||
            AttributeOf(gui.substr(tab, gui.find('\n', tab) - tab), "Visibility") != "false";
        row.pagesLocked = kPagesLockedOnEdit.count(model) != 0;
        rows.push_back(row);
    }
    return rows;
}

class EditedExceptionPages : public OlderWindowTest,
                             public ::testing::WithParamInterface<ExceptionEditRow> {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        InstallOlderSampleQueues(installation, "127.0.0.1");
        environment = OlderPrinting(installation, "");
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
};

// Exception pages on two-sided paper flipped on the short edge, then page 12 one-sided (the sides
// the dialog shows last); the second row edited, OK. Where the pages can be changed the list was
// 1-3,5-9 and the edit types 2-9; where they are locked the list was 1-3 and 2-9 (the model may
// cut the first at once) and the edit keeps 2-9. Either way the edit opens on the row's own pages
// and sides. The model's names stand in braces.
const char* const kEditedExceptionScript = R"script(choose TabSet "Special Pages Tab"
press "Add Exceptions TBItem"
type ExceptionPages {first}
choose ExceptionDuplex {short}
press "SP Add Exceptions Ok Button"
{second}press "Add Exceptions TBItem"
type ExceptionPages 12
choose ExceptionDuplex {one}
press "SP Add Exceptions Ok Button"
expect SpecialPagesList rows 3
select SpecialPagesList 2
press "Special Pages Edit Button"
expect "SP Add Exception Dialog" shown
expect ExceptionPages = {edited}
expect ExceptionDuplex = {short}
{edit}press "SP Add Exceptions Ok Button"
expect "SP Add Exception Dialog" hidden
show SpecialPagesList
press "Print Button"
)script";

std::string ExceptionScriptFor(const ExceptionEditRow& row)
{
    const std::string second =
        "press \"Add Exceptions TBItem\"\ntype ExceptionPages 2-9\n"
        "choose ExceptionDuplex {short}\n"
        "press \"SP Add Exceptions Ok Button\"\n";
    return WithWords(kEditedExceptionScript,
                     {
                         {"{first}", row.pagesLocked ? "1-3" : "1-3,5-9"},
                         {"{second}", row.pagesLocked ? second : ""},
                         {"{edited}", row.pagesLocked ? "2-9" : "5-9"},
                         {"{edit}", row.pagesLocked ? "expect ExceptionPages disabled\n"
                                                    : "type ExceptionPages 2-9\n"},
                         {"{short}", row.shortEdge},
                         {"{one}", row.oneSided},
                     });
}

TEST_P(EditedExceptionPages, AnEditKeepsTheRowsSidesAndItsRangeCutsTheRowsItOverlaps)
{
    const ExceptionEditRow& row = GetParam();
    ASSERT_FALSE(row.queue.empty()) << "no sample queue";
    const std::vector<std::string> window = {"-d" + row.queue + "-window", "job.ps"};
    if (!row.tabShown) {
        // A window without the tab offers no special pages to edit.
        const std::string transcript =
            runScript(window, "expect \"Add Exceptions TBItem\" hidden\nquit\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        return;
    }
    ASSERT_FALSE(row.oneSided.empty() || row.shortEdge.empty())
        << "ExceptionDuplex offers no one-sided or short edge option";
    std::filesystem::remove(installation.root() / "spooler" / "job");
    const std::string transcript = runScript(window, ExceptionScriptFor(row));
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));

    const std::string rows = LastRows(transcript);
    const std::string shortEdge = "\"2 Sided Print, Flip on Short Edge;";
    EXPECT_THAT(rows, HasSubstr("    row 1: 1 Exception " + shortEdge)) << rows;
    EXPECT_THAT(rows, HasSubstr("    row 2: 2-9 Exception " + shortEdge)) << rows;
    EXPECT_THAT(rows, HasSubstr("    row 3: 12 Exception \"1 Sided Print;")) << rows;
    ASSERT_TRUE(std::filesystem::exists(installation.root() / "spooler" / "job"))
        << installation.log();
    const std::string job = installation.readFile("spooler/job");
    EXPECT_EQ(PageOverrides(job),
              (std::vector<std::string>{"1-1 two-sided-short-edge", "2-9 two-sided-short-edge",
                                        "12-12 one-sided"}));
    const test::GhostscriptRun rendered = RenderWithoutPjl(installation, job);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Models, EditedExceptionPages,
    ::testing::ValuesIn(RowsIfSuiteMayRun("Models/EditedExceptionPages", ExceptionEditRows)),
    [](const ::testing::TestParamInfo<ExceptionEditRow>& info) { return info.param.model; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EditedExceptionPages);

// A front cover printed on the job's paper, as the window saves it with the queue's settings; the
// settings name no printing choice of the cover dialog's own (as one written by hand need not).
constexpr const char* kPrintedFrontCover =
    "<SpecialPage Kind=\"Cover\" Type=\"0\" Printing=\"1\" Page=\"0\" SizeId=\"0\" "
    "TypeId=\"0\" ColorId=\"0\" TabCount=\"0\" Unit=\"0\" Width=\"0\" Height=\"0\" "
    "TabShift=\"0\"/>";

class EditedCovers : public OlderWindowTest,
                     public ::testing::WithParamInterface<ExceptionEditRow> {};

// The front cover's printing as the job carries it: the ticket's cover-type, or where covers go
// into the header its imaged comment ("TRUE" or "FALSE"); "" without either.
std::string FrontCoverPrinting(const std::string& job)
{
    std::smatch match;
    static const std::regex ticket(
        R"(<cover-front syntax="collection">\s*(?:@PJL VRMK)?\s*<cover-type syntax="keyword">)"
        R"(([a-z-]+)<)");
    if (std::regex_search(job, match, ticket)) return match[1];
    static const std::regex header(R"(%%OID_ATT_FIRST_PAGE_IMAGED (TRUE|FALSE);)");
    if (std::regex_search(job, match, header)) return match[1];
    return "";
}

// The printed cover the queue's settings give, edited and confirmed as it is, then printed: the
// dialog opens on the cover's own printing choice and sums up its paper, the row stays as it
// was, and the job prints the cover.
const char* const kEditedCoverScript = R"script(expect SpecialPagesList rows 1
choose TabSet "Special Pages Tab"
show SpecialPagesList
select SpecialPagesList 1
press "Special Pages Edit Button"
expect "Add Cover Special Pages Dialog" shown
expect SPFCoverPrintingOptions = {printed}
show "SPFrontCover Summary"
press "Covers Ok Button"
show SpecialPagesList
press "Print Button"
)script";

TEST_P(EditedCovers, AnEditOpensOnTheCoversOwnPrintingAndTheJobPrintsItAsItsRowSays)
{
    const ExceptionEditRow& row = GetParam();
    ASSERT_FALSE(row.queue.empty()) << "no sample queue";
    ASSERT_FALSE(row.printedFront.empty()) << "SPFCoverPrintingOptions offers no printed cover";
    ASSERT_FALSE(installation.root().empty());
    InstallOlderSampleQueues(installation, "127.0.0.1", {{row.queue, kPrintedFrontCover}});
    environment = OlderPrinting(installation, "");
    installation.writeFile("job.ps", kTwoPagePostScript);
    const std::string transcript =
        runScript({"-d" + row.queue + "-window", "job.ps"},
                  WithWords(kEditedCoverScript, {{"{printed}", row.printedFront}}));
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));

    const std::size_t edited = transcript.rfind("> show SpecialPagesList\n");
    const std::string loaded = LastRows(transcript.substr(0, edited));
    EXPECT_THAT(loaded, HasSubstr("    row 1: Front Cover")) << loaded;
    EXPECT_EQ(LastRows(transcript), loaded);
    EXPECT_THAT(transcript, HasSubstr("Label \"SPFrontCover Summary\": \"- ")) << transcript;
    const std::string job = installation.readFile("spooler/job");
    const std::string printing = FrontCoverPrinting(job);
    EXPECT_TRUE(printing == "TRUE" ||
                (printing.rfind("print-", 0) == 0 && printing != "print-none"))
        << "the cover prints as " << printing;
    const test::GhostscriptRun rendered = RenderWithoutPjl(installation, job);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 2);
}

// The models whose window shows the special pages tab.
std::vector<ExceptionEditRow> CoverEditRows()
{
    std::vector<ExceptionEditRow> rows = ExceptionEditRows();
    std::erase_if(rows, [](const ExceptionEditRow& row) { return !row.tabShown; });
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Models, EditedCovers,
    ::testing::ValuesIn(RowsIfSuiteMayRun("Models/EditedCovers", CoverEditRows)),
    [](const ::testing::TestParamInfo<ExceptionEditRow>& info) { return info.param.model; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EditedCovers);

// Every staged model whose plugin keeps the special pages list (it reads a saved list back) has a
// row, and every model named as locking its pages is one of them.
TEST(EditedExceptionPagesCover, EveryStagedModelThatKeepsTheListHasARow)
{
    std::set<std::string> models;
    for (const ExceptionEditRow& row : ExceptionEditRows()) models.insert(row.model);
    for (const std::string& model : StagedOlderModels()) {
        const bool keepsTheList =
            test::DefinedDynamicSymbols(
                (StageDir() / "plugins/older" / ("lib" + model + ".so")).string(), false)
                .count("UpdateZOLTSpecialPages") != 0;
        EXPECT_EQ(models.count(model) != 0, keepsTheList) << model;
    }
    for (const std::string& locked : kPagesLockedOnEdit)
        EXPECT_EQ(models.count(locked), 1u) << locked << " locks its pages but has no row";
}

}  // namespace
}  // namespace kest::e2e
