// Inserts and exception pages on pre-cut tabs edited again from the special pages list, on every
// older model whose window has the insert and exception tab set-ups: through kestrun and the
// older host, an edit keeps the entry's own number in sequence (not the one another entry had
// confirmed last), and a number typed into the set-up during the edit becomes the entry's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"

#include <ostream>
#include <regex>
#include <string>
#include <utility>

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct TabModel {
    const char* model;
    const char* hostName;
    // The pre-cut tab paper's item in the insert and exception type menus, after "InsertType_"
    // or "ExceptionType_".
    const char* tabType;
    // The exception set-up's number in sequence.
    const char* exceptionNumber;
    // The insert dialog's choice of inserts after pages, as it reads.
    const char* afterPages;
};

void PrintTo(const TabModel& row, std::ostream* out)
{
    *out << row.model;
}

// (The Opalis K5 has the set-ups too, but no special pages tab to reach them from.)
const TabModel kModels[] = {
    {"OpalisProK2", "Corvane Opalis Pro K2A", "PreCutTabs", "NumberInSequence", "After Pages"},
    {"OpalisK3", "Corvane Opalis K3", "PreCutTabs", "NumberInSequence", "After Pages"},
    {"OpalisK4", "Corvane Opalis K4", "PreCutTabs", "NumberInSequence", "After Pages"},
    {"OpalisK9", "Corvane Opalis K9", "PreCutTabs", "NumberInSequence", "After Pages"},
    {"OpalisK11", "Corvane Opalis K11", "PreCutTab", "NumberInSequence", "After Pages"},
    {"OpalisK7", "Corvane Opalis K7", "PreCutTabs", "NumberInSequence", "After Page(s)"},
    {"TintaraT2", "Corvane Tintara T2", "PreCutTabs", "NumberInSequence", "After Page(s)"},
    {"TintaraT3", "Corvane Tintara T3 VK", "PreCutTabs", "NumberInSequence5", "After Page(s)"},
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

// Whether the rows hold, at `row`, an entry of `kind` on page `page` whose tab number is `number`.
bool RowHasNumber(const std::string& rows, int row, int page, const char* kind, int number)
{
    const std::regex entry("    row " + std::to_string(row) + ": " + std::to_string(page) + " " +
                           kind + " [^\n]*\\(" + std::to_string(number) + "\\)[^\n]*\n");
    return std::regex_search(rows, entry);
}

// An insert after page 2 numbered 5, an exception on page 4 numbered 7 and an insert after page
// 6 numbered 9, the number confirmed last; the first two edited and confirmed as they are (the
// set-ups show the entry's own number), then edited again with their tab paper chosen anew, the
// set-up opening on the entry's number and the number typed there becoming the entry's. The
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
press InsertType_{tabs}
type NumberInSequence2 9
press "Insert Tab Ok Button"
press "SP Add Inserts Ok Button"
expect SpecialPagesList rows 3
select SpecialPagesList 1
press "Special Pages Edit Button"
expect "SP Add Insert Dialog" shown
expect InsertPreCutTabSetupDialog hidden
expect NumberInSequence2 = 5
press "SP Add Inserts Ok Button"
select SpecialPagesList 2
press "Special Pages Edit Button"
expect "SP Add Exception Dialog" shown
expect ExceptionPreCutTabSetupDialog hidden
expect {number} = 7
press "SP Add Exceptions Ok Button"
show SpecialPagesList
select SpecialPagesList 1
press "Special Pages Edit Button"
press InsertType_Plain
press InsertType_{tabs}
expect InsertPreCutTabSetupDialog shown
expect NumberInSequence2 = 5
type NumberInSequence2 6
press "Insert Tab Ok Button"
press "SP Add Inserts Ok Button"
select SpecialPagesList 2
press "Special Pages Edit Button"
press ExceptionType_Plain
press ExceptionType_{tabs}
expect ExceptionPreCutTabSetupDialog shown
expect {number} = 7
type {number} 8
press "Exception Tab Ok Button"
press "SP Add Exceptions Ok Button"
show SpecialPagesList
quit
)script";

// The script with the row's names in place of the braced words.
std::string ScriptFor(const TabModel& m)
{
    std::string script = kScript;
    for (const auto& [word, name] : {std::pair<std::string, const char*>{"{after}", m.afterPages},
                                     {"{tabs}", m.tabType},
                                     {"{number}", m.exceptionNumber}}) {
        for (std::size_t at = script.find(word); at != std::string::npos;
             at = script.find(word, at))
            script.replace(at, word.size(), name);
    }
    return script;
}

TEST_P(EditedTabNumbers, AnEditKeepsTheEntrysOwnNumberUntilTheSetUpConfirmsAnother)
{
    const std::string transcript = runScript({"-dq", "job.ps"}, ScriptFor(GetParam()));
    ASSERT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;

    // After the plain edits each keeps its own number, not the 9 confirmed last.
    const std::size_t last = transcript.rfind("> show SpecialPagesList\n");
    ASSERT_NE(last, std::string::npos) << transcript;
    const std::string kept = LastRows(transcript.substr(0, last));
    EXPECT_TRUE(RowHasNumber(kept, 1, 2, "Insert", 5)) << kept;
    EXPECT_TRUE(RowHasNumber(kept, 2, 4, "Exception", 7)) << kept;
    const std::string changed = LastRows(transcript);
    EXPECT_TRUE(RowHasNumber(changed, 1, 2, "Insert", 6)) << changed;
    EXPECT_TRUE(RowHasNumber(changed, 2, 4, "Exception", 8)) << changed;
    EXPECT_TRUE(RowHasNumber(changed, 3, 6, "Insert", 9)) << changed;
}

INSTANTIATE_TEST_SUITE_P(Models, EditedTabNumbers, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<TabModel>& info) {
                             return std::string(info.param.model);
                         });

}  // namespace
}  // namespace kest::e2e
