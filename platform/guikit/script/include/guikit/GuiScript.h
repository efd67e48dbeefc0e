// The user's actions that drive the headless GUI: one action per line of a script file. The
// format is described in platform/guikit/README.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kest::gui {

enum class ActionKind {
    Press,
    Choose,
    Type,
    Check,
    Select,
    Answer,
    Expect,
    Show,
    Close,
    Hover,
    List,
    Quit
};

// The verb of an action as a script writes it ("press", ..., "quit").
const char* ActionWord(ActionKind kind);

// What an "expect" checks.
enum class Expectation {
    Shown,
    Hidden,
    Enabled,
    Disabled,
    Value,
    Offers,
    Lacks,
    Rows,
    Popup,
    Within  // the widget stands in the container the argument names, shown or not
};

struct ScriptAction {
    ActionKind kind = ActionKind::Quit;
    int line = 0;
    // The widget's id ("answer": the answer; "expect popup": empty).
    std::string target;
    // The option, text, "on"/"off", row, expected value or popup text.
    std::string argument;
    Expectation expectation = Expectation::Shown;
};

// Splits a script line into its words: blank-separated, or double-quoted with \" \\ and \n
// escapes. False (with the reason) for an unterminated quote or an unknown escape.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& problem);

// Reads one line. Blank lines and lines whose first word starts with "#" give no action.
// False (with the reason) for a line that is not an action.
bool ParseScriptLine(std::string_view line, int number, std::optional<ScriptAction>& action,
                     std::string& problem);

// The word as a script writes it: bare when it is made of letters, digits and "._-" only,
// otherwise quoted with escapes.
std::string ScriptWord(std::string_view word);

// The answers a popup hands its response callback ("answer OK" ... "answer No").
inline constexpr int kAnswerOK = -5;
inline constexpr int kAnswerCancel = -6;
inline constexpr int kAnswerClose = -7;
inline constexpr int kAnswerYes = -8;
inline constexpr int kAnswerNo = -9;

// The code of an answer word (OK, Cancel, Close, Yes, No; any case); nullopt for another word.
std::optional<int> AnswerCode(std::string_view answer);

}  // namespace kest::gui
