/*
 * Turns one line of a script into a ScriptAction and back into script words. ParseScriptLine
 * splits the line with SplitWords, matches the lowercased first word against "expect" or the verb
 * table, and checks the word count and the fixed arguments before it hands out an action.
 * ScriptWord and ActionWord go the other way, giving text that the parser accepts again. Nothing
 * here keeps state between calls or looks at widgets, so whether a target exists is left to
 * whoever performs the action.
 */
#include <guikit/GuiScript.h>

#include <algorithm>
#include <cctype>

namespace kest::gui {

namespace {

// A carriage return counts as blank, so a script with CRLF line ends does not carry "\r" into the
// last word of each line.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The cast matters: std::isalnum is undefined for a negative char, which a byte of UTF-8 text can
// be.
bool isPlain(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
}

std::string lower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// One row per verb with a fixed shape. The word count must match exactly, so a text or name that
// holds blanks has to be quoted to count as one word.
struct Verb {
    const char* word;
    ActionKind kind;
    std::size_t words;  // the verb included
    const char* usage;
};

// "expect" is absent because its forms differ in length; parseExpect and ActionWord handle it
// apart. A new verb needs a row here, or ActionWord gives "?" for its kind.
constexpr Verb kVerbs[] = {
    {"press", ActionKind::Press, 2, "press WIDGET"},
    {"choose", ActionKind::Choose, 3, "choose MENU OPTION"},
    {"type", ActionKind::Type, 3, "type ENTRY TEXT"},
    {"check", ActionKind::Check, 3, "check CHECKBOX on|off"},
    {"select", ActionKind::Select, 3, "select LIST ROW"},
    {"answer", ActionKind::Answer, 2, "answer OK|Cancel|Close|Yes|No"},
    {"show", ActionKind::Show, 2, "show WIDGET"},
    {"close", ActionKind::Close, 2, "close WINDOW"},
    {"hover", ActionKind::Hover, 2, "hover WIDGET"},
    {"list", ActionKind::List, 2, "list NAME"},
    {"quit", ActionKind::Quit, 1, "quit"},
};

// Tells the forms of "expect" apart by word count first and by the keyword in the third place
// second. It fills only target, argument and expectation; the caller has already set kind and
// line. The keywords are matched in their exact case, unlike the verb.
bool parseExpect(const std::vector<std::string>& words, ScriptAction& action, std::string& problem)
{
    static const char* const usage =
        "expect WIDGET shown|hidden|enabled|disabled, expect WIDGET = VALUE, "
        "expect MENU offers|lacks OPTION, expect LIST rows N, expect WIDGET within CONTAINER or "
        "expect popup TEXT";
    // Tested before the states, so "expect popup hidden" looks for a popup with the text "hidden",
    // not for a hidden widget named popup.
    if (words.size() == 3 && words[1] == "popup") {
        action.expectation = Expectation::Popup;
        action.argument = words[2];
        return true;
    }
    if (words.size() == 3) {
        static const std::pair<const char*, Expectation> states[] = {
            {"shown", Expectation::Shown},
            {"hidden", Expectation::Hidden},
            {"enabled", Expectation::Enabled},
            {"disabled", Expectation::Disabled}};
        for (const auto& [word, expectation] : states) {
            if (words[2] == word) {
                action.target = words[1];
                action.expectation = expectation;
                return true;
            }
        }
    }
    if (words.size() == 4) {
        static const std::pair<const char*, Expectation> relations[] = {
            {"=", Expectation::Value},
            {"offers", Expectation::Offers},
            {"lacks", Expectation::Lacks},
            {"rows", Expectation::Rows},
            {"within", Expectation::Within}};
        for (const auto& [word, expectation] : relations) {
            if (words[2] == word) {
                action.target = words[1];
                action.expectation = expectation;
                action.argument = words[3];
                return true;
            }
        }
    }
    problem = std::string("usage: ") + usage;
    return false;
}

}  // namespace

// Each turn of the outer loop skips blanks and takes one word. A quote opens a quoted word only at
// the start of a word: a"b is one bare word with the quote in it, while "a"b gives the two words a
// and b. On failure, words keeps those read before the bad one.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& problem)
{
    words.clear();
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && isBlank(line[at])) ++at;
        // Trailing blanks end here too, so they add no empty word; an empty word has to be written
        // as "".
        if (at == line.size()) return true;
        std::string word;
        if (line[at] != '"') {
            while (at < line.size() && !isBlank(line[at])) word += line[at++];
            words.push_back(std::move(word));
            continue;
        }
        ++at;
        bool closed = false;
        while (at < line.size()) {
            const char c = line[at++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c != '\\') {
                word += c;
                continue;
            }
            // A backslash as the last character escapes nothing; leaving the loop with closed
            // still false reports an unterminated quote.
            if (at == line.size()) break;
            const char escaped = line[at++];
            if (escaped == 'n') {
                word += '\n';
            } else if (escaped == '"' || escaped == '\\') {
                word += escaped;
            } else {
                problem = std::string("unknown escape \\") + escaped;
                return false;
            }
        }
        if (!closed) {
            problem = "unterminated quote";
            return false;
        }
        words.push_back(std::move(word));
    }
}

// The action is set only after every check has passed, so a caller that gets true must still test
// it: an empty action then means a blank or comment line. After false it is empty as well.
bool ParseScriptLine(std::string_view line, int number, std::optional<ScriptAction>& action,
                     std::string& problem)
{
    action.reset();
    std::vector<std::string> words;
    if (!SplitWords(line, words, problem)) return false;
    if (words.empty() || words[0].rfind('#', 0) == 0) return true;

    ScriptAction parsed;
    parsed.line = number;
    const std::string verb = lower(words[0]);
    if (verb == "expect") {
        parsed.kind = ActionKind::Expect;
        if (!parseExpect(words, parsed, problem)) return false;
        action = std::move(parsed);
        return true;
    }
    for (const Verb& known : kVerbs) {
        if (verb != known.word) continue;
        // For example, "check Duplex on" has three words, as its row asks, and gives target
        // "Duplex" and argument "on". "check Duplex" has two and is answered with the usage text.
        if (words.size() != known.words) {
            problem = std::string("usage: ") + known.usage;
            return false;
        }
        parsed.kind = known.kind;
        if (words.size() > 1) parsed.target = words[1];
        if (words.size() > 2) parsed.argument = words[2];
        // Checked while parsing, so a mistyped answer is reported as a bad line before any popup
        // is involved.
        if (parsed.kind == ActionKind::Answer && !AnswerCode(parsed.target)) {
            problem = std::string("usage: ") + known.usage;
            return false;
        }
        if (parsed.kind == ActionKind::Check && parsed.argument != "on" &&
            parsed.argument != "off") {
            problem = std::string("usage: ") + known.usage;
            return false;
        }
        action = std::move(parsed);
        return true;
    }
    problem = "unknown action " + words[0];
    return false;
}

const char* ActionWord(ActionKind kind)
{
    if (kind == ActionKind::Expect) return "expect";
    for (const Verb& verb : kVerbs) {
        if (verb.kind == kind) return verb.word;
    }
    return "?";
}

// The result reads back through SplitWords as the same single word. An empty word must be quoted,
// as it would vanish otherwise, and a newline must be escaped because scripts are cut into lines
// at it. Tabs and other characters stay as they are inside the quotes.
std::string ScriptWord(std::string_view word)
{
    if (!word.empty() && std::all_of(word.begin(), word.end(), isPlain)) return std::string(word);
    std::string quoted = "\"";
    for (const char c : word) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

// Both sides are compared in lower case, so the names in the table must be written in lower case
// to match at all.
std::optional<int> AnswerCode(std::string_view answer)
{
    static const std::pair<const char*, int> answers[] = {{"ok", kAnswerOK},
                                                          {"cancel", kAnswerCancel},
                                                          {"close", kAnswerClose},
                                                          {"yes", kAnswerYes},
                                                          {"no", kAnswerNo}};
    const std::string word = lower(answer);
    for (const auto& [name, code] : answers) {
        if (word == name) return code;
    }
    return std::nullopt;
}

}  // namespace kest::gui
