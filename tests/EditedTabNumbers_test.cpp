// Inserts and exception pages on pre-cut tabs edited again from the special pages list, on every
// older model whose window has the insert and exception tab set-ups: through kestrun and the
// older host, an edit keeps the entry's pages (their entry locked where the model locks it) and
// its own number in sequence (not the one another entry had confirmed last), a number typed into
// the set-up during the edit becomes the entry's, and the next Add frees the pages entry again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"

#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <utility>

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
const char* const kScript = R"script(press "Add Inserts TBItem"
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

// The script with the row's names in place of the braced words.
std::string ScriptFor(const TabModel& m)
{
    std::string script = kScript;
    for (const auto& [word, name] : {
             std::pair<std::string, std::string>{"{after}", m.afterPages},
             {"{tabs}", m.tabs.item},
             {"{card}", CardTabs(m).item},
             {"{number}", m.exceptionNumber},
             {"{locked}", m.pagesLocked ? "disabled" : "enabled"},
             {"{insert anew}", ChooseAnew(m, "InsertType", HeavyTabs(m))},
             {"{exception anew}", ChooseAnew(m, "ExceptionType", CardTabs(m))},
         }) {
        for (std::size_t at = script.find(word); at != std::string::npos;
             at = script.find(word, at))
            script.replace(at, word.size(), name);
    }
    return script;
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

}  // namespace
}  // namespace kest::e2e
