// The run loop both headless GUI layers share: it reads a script of user actions line by line,
// echoes each action to the transcript before it is taken (the program may end the process
// inside a callback), hands it to the layer's widgets and stops at the first action that could
// not be taken. A layer supplies its widgets as a ScriptTarget.
#pragma once

#include <guikit/GuiScript.h>
#include <guikit/Transcript.h>

#include <functional>
#include <string>

namespace kest::gui {

class ScriptTarget {
  public:
    virtual ~ScriptTarget() = default;

    // Before the first action: the windows and dialogs that are open.
    virtual void begin(const Transcript& transcript) = 0;
    // One action; false with the reason when the user could not take it or it did not hold.
    virtual bool perform(const ScriptAction& action, std::string& failure) = 0;
    // The action in script syntax as the transcript shows it (secrets masked).
    virtual std::string echo(const ScriptAction& action) const = 0;
    // After each action: windows that opened or closed, popups that appeared.
    virtual void settle() = 0;
    // True when the program asked the windows to close (the script ends there, completed).
    virtual bool finished() const { return false; }
    // After the last action: the main windows close.
    virtual void end(const Transcript& transcript) = 0;
};

// Runs the script over the target. False when it stopped at a line that is no action, at an
// action the user could not take or at an expectation that did not hold; the transcript says
// "! " and why, and the same is logged at level 2 under `logModule`.
bool RunScript(const std::string& scriptText, const Transcript& transcript, ScriptTarget& target,
               const char* logModule);

// Hands `run` the script the "GuiScript" setting names (a regular file of at most 1 MiB; none: an
// empty script, the dialog closes at once) and a transcript that goes to the file the
// "GuiTranscript" setting names (a regular file, created 0600, never through a symbolic link),
// or to standard output when the setting is empty. Returns what `run` returns; false, logged,
// without running it, when the script cannot be read or the transcript file cannot be opened (a
// FIFO, a directory or a device is refused at once, never waited on).
using ScriptRun = std::function<bool(const std::string& scriptText, const Transcript& transcript)>;
bool RunScriptFromSettings(const ScriptRun& run, const char* logModule);

}  // namespace kest::gui
