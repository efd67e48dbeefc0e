/*
 * Checks the parts of the script language that need no dialog: parsing a line into a ScriptAction,
 * splitting and quoting words, answer words, and finding a widget by name or path. Parsing has
 * three outcomes: an action, no action for a blank or comment line, or false with a problem text.
 * Most tests walk a table and use SCOPED_TRACE or a message to name the failing row. FindWidget is
 * a template that gets its lookups as callables, so plain nodes can take the place of widgets.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <guikit/GuiScript.h>
#include <guikit/WidgetPath.h>

namespace {

using namespace kest::gui;

TEST(GuiScript, LinesBecomeActions)
{
    // For rows of another kind than Expect the last column is only a filler and is not compared.
    // Where an action takes no target or argument, the empty string is expected, as with quit or
    // the target of expect popup.
    const struct {
        const char* line;
        ActionKind kind;
        const char* target;
        const char* argument;
        Expectation expectation;
    } cases[] = {
        {"press Print", ActionKind::Press, "Print", "", Expectation::Shown},
        {"  Press\t\"Save Settings\"  ", ActionKind::Press, "Save Settings", "",
         Expectation::Shown},
        {"choose JobType \"Secure print\"", ActionKind::Choose, "JobType", "Secure print",
         Expectation::Shown},
        {"type PassCode \"\"", ActionKind::Type, "PassCode", "", Expectation::Shown},
        {"type Notes \"a \\\"b\\\" \\\\ c\\nd\"", ActionKind::Type, "Notes", "a \"b\" \\ c\nd",
         Expectation::Shown},
        {"check Staple off", ActionKind::Check, "Staple", "off", Expectation::Shown},
        {"select Recipients 2", ActionKind::Select, "Recipients", "2", Expectation::Shown},
        {"answer yes", ActionKind::Answer, "yes", "", Expectation::Shown},
        {"show Main", ActionKind::Show, "Main", "", Expectation::Shown},
        {"quit", ActionKind::Quit, "", "", Expectation::Shown},
        {"expect Secure hidden", ActionKind::Expect, "Secure", "", Expectation::Hidden},
        {"expect Print disabled", ActionKind::Expect, "Print", "", Expectation::Disabled},
        {"expect Copies = 2", ActionKind::Expect, "Copies", "2", Expectation::Value},
        {"expect Media lacks Labels", ActionKind::Expect, "Media", "Labels", Expectation::Lacks},
        {"expect List rows 0", ActionKind::Expect, "List", "0", Expectation::Rows},
        {"expect Copies within \"Main Tab\"", ActionKind::Expect, "Copies", "Main Tab",
         Expectation::Within},
        {"list MainTabFeatureList", ActionKind::List, "MainTabFeatureList", "", Expectation::Shown},
        {"expect popup \"4 digit\"", ActionKind::Expect, "", "4 digit", Expectation::Popup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::optional<ScriptAction> action;
        std::string problem;
        // The 7 is an arbitrary line number that has to come back in action->line, from where a
        // failure can name its place in the script.
        ASSERT_TRUE(ParseScriptLine(c.line, 7, action, problem)) << problem;
        ASSERT_TRUE(action);
        EXPECT_EQ(action->kind, c.kind);
        EXPECT_EQ(action->line, 7);
        EXPECT_EQ(action->target, c.target);
        EXPECT_EQ(action->argument, c.argument);
        if (c.kind == ActionKind::Expect) {
            EXPECT_EQ(action->expectation, c.expectation);
        }
    }
}

TEST(GuiScript, BlankLinesAndCommentsAreNoActions)
{
    // A line may start with blanks and still be a comment, so the # is looked for after them.
    for (const char* line : {"", "   \t", "# press Print", "   #note"}) {
        std::optional<ScriptAction> action;
        std::string problem;
        // True with an empty action means there is nothing to do, so a caller has to test the
        // action as well as the return value.
        EXPECT_TRUE(ParseScriptLine(line, 1, action, problem)) << line;
        EXPECT_FALSE(action) << line;
    }
}

TEST(GuiScript, MistakesAreNamed)
{
    // Only the start of each message is given and compared, so usage texts may go on after it. Too
    // few and too many words get the same answer, as press and press A B show.
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"jump Print", "unknown action jump"},
        {"press", "usage: press WIDGET"},
        {"press A B", "usage: press WIDGET"},
        {"check Staple maybe", "usage: check CHECKBOX on|off"},
        {"answer Perhaps", "usage: answer OK|Cancel|Close|Yes|No"},
        {"type Title \"open", "unterminated quote"},
        {"type Title \"a\\tb\"", "unknown escape \\t"},
        {"expect Copies", "usage: expect WIDGET shown|hidden"},
        {"expect Copies is 2", "usage: expect WIDGET shown|hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::optional<ScriptAction> action;
        std::string problem;
        EXPECT_FALSE(ParseScriptLine(c.line, 1, action, problem));
        EXPECT_THAT(problem, ::testing::StartsWith(c.problem));
    }
}

TEST(GuiScript, WordsAreWrittenTheWayTheScriptReadsThem)
{
    // Words that would be lost or altered without quoting: the empty word would vanish, two words
    // would split, and quotes, backslashes and line ends need escapes.
    for (const std::string word :
         {"Print", "a.b-c_d", "", "two words", "say \"hi\"", "back\\slash", "line\nend", "#hash"}) {
        SCOPED_TRACE(word);
        std::vector<std::string> words;
        std::string problem;
        // A round trip: what ScriptWord writes, SplitWords must read back unchanged. The x stands
        // where the verb would be, so the word comes second.
        ASSERT_TRUE(SplitWords("x " + ScriptWord(word), words, problem)) << problem;
        ASSERT_EQ(words.size(), 2u);
        EXPECT_EQ(words[1], word);
    }
    // Quotes are added only when needed; a plain word stays as it is.
    EXPECT_EQ(ScriptWord("Print"), "Print");
    EXPECT_EQ(ScriptWord("Save Settings"), "\"Save Settings\"");
    // Answers are matched without regard to case, and an unknown word gives no code at all.
    EXPECT_EQ(AnswerCode("Yes"), kAnswerYes);
    EXPECT_EQ(AnswerCode("no"), kAnswerNo);
    EXPECT_EQ(AnswerCode("CANCEL"), kAnswerCancel);
    EXPECT_FALSE(AnswerCode("maybe"));
}

}  // namespace

TEST(GuiScript, EveryActionIsEchoedWithItsOwnVerb)
{
    const char* const lines[] = {"press A",    "choose A B", "type A B",       "check A on",
                                 "select A 1", "answer OK",  "expect A shown", "show A",
                                 "close A",    "quit"};
    for (const char* line : lines) {
        std::optional<kest::gui::ScriptAction> action;
        std::string problem;
        ASSERT_TRUE(kest::gui::ParseScriptLine(line, 1, action, problem)) << line << problem;
        ASSERT_TRUE(action.has_value()) << line;
        const std::string word = line;
        // For quit, find returns npos, so substr takes the whole line as the verb.
        EXPECT_EQ(word.substr(0, word.find(' ')), kest::gui::ActionWord(action->kind));
    }
}

// A widget named by its name or by the containers it stands in: of the widgets a name gives, the
// first the user sees, else the first; a path must follow the containers outermost first.
TEST(GuiScript, APathNamesTheWidgetOfItsContainers)
{
    // Stands in for a widget: its name, the container it is in, and whether the user sees it.
    struct Node {
        std::string name;
        Node* above;
        bool seen;
    };
    // One window with two pages, of which only the second is seen.
    Node window{"Window", nullptr, true}, first{"First Page", &window, false},
        second{"Second Page", &window, true};
    // Two widgets share the name Defaults, one on each page; one name contains a slash itself; and
    // Alone sits on the unseen page.
    Node onFirst{"Defaults", &first, false}, onSecond{"Defaults", &second, true},
        slashed{"Paper/Output", &window, true}, alone{"Alone", &first, false};
    // onFirst stands before onSecond, so getting onSecond for plain Defaults proves that being
    // seen outweighs order.
    std::vector<Node*> all = {&onFirst, &onSecond, &slashed, &alone};
    const auto find = [&](const char* target) {
        return kest::gui::FindWidget<Node>(
            target,
            [&](const std::string& name) {
                std::vector<Node*> named;
                for (Node* node : all)
                    if (node->name == name) named.push_back(node);
                return named;
            },
            [](const Node& node) { return node.above; }, [](const Node& node) { return node.name; },
            [](const Node& node) { return node.seen; });
    };
    EXPECT_EQ(find("Defaults"), &onSecond);
    // A path that fits one widget finds it even though it is not seen.
    EXPECT_EQ(find("First Page/Defaults"), &onFirst);
    EXPECT_EQ(find("Window/First Page/Defaults"), &onFirst);
    // Containers may be left out of a path. This one fits both widgets, so the seen one is taken
    // again.
    EXPECT_EQ(find("Window/Defaults"), &onSecond);
    // The containers are all there but in the wrong order, so nothing matches.
    EXPECT_EQ(find("First Page/Window/Defaults"), nullptr);
    EXPECT_EQ(find("Third Page/Defaults"), nullptr);
    EXPECT_EQ(find("Alone"), &alone);
    // A name with a slash is still found whole, although it could also be read as a path.
    EXPECT_EQ(find("Paper/Output"), &slashed);
    // An empty part before, between or after the slashes leaves a single reading of the target.
    for (const char* empty : {"Window//Defaults", "/Defaults", "Window/"})
        EXPECT_EQ(kest::gui::WidgetPathsOf(empty).size(), 1u) << empty;
}
