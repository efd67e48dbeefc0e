#include <guikit/ScriptRunner.h>

#include <basekit/Logging.h>
#include <basekit/RegularFile.h>
#include <basekit/Settings.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

namespace kest::gui {

namespace {

// A script longer than this is not a script of user actions.
constexpr std::size_t kLongestScript = 1 << 20;

void logLine(int level, const char* module, std::string text)
{
    LogStringMessage(level, module, text);
}

}  // namespace

bool RunScript(const std::string& scriptText, const Transcript& transcript, ScriptTarget& target,
               const char* logModule)
{
    target.begin(transcript);
    bool completed = true;
    std::size_t start = 0;
    for (int number = 1; start <= scriptText.size(); ++number) {
        const std::size_t end = std::min(scriptText.find('\n', start), scriptText.size());
        const std::string_view line(scriptText.data() + start, end - start);
        start = end + 1;

        std::optional<ScriptAction> action;
        std::string failure;
        if (!ParseScriptLine(line, number, action, failure)) {
            failure = "script line " + std::to_string(number) + ": " + failure;
            transcript.line("! " + failure);
            completed = false;
        } else if (!action) {
            continue;
        } else {
            // Written first: the program may end the process inside the callback.
            transcript.line(target.echo(*action));
            if (action->kind == ActionKind::Quit) break;
            completed = target.perform(*action, failure);
            target.settle();
            if (!completed) transcript.line("! " + failure);
            if (completed && target.finished()) break;
        }
        if (!completed) {
            transcript.line("script stopped at line " + std::to_string(number));
            logLine(2, logModule,
                    "GUI script stopped at line " + std::to_string(number) + ":  " + failure);
            break;
        }
    }
    target.end(transcript);
    return completed;
}

bool RunScriptFromSettings(const ScriptRun& run, const char* logModule)
{
    // The script first: one that cannot be read leaves the dialog undriven, and the transcript
    // file as it was.
    std::string script;
    const std::string scriptPath = kest::Setting("GuiScript", "");
    if (scriptPath.empty()) {
        logLine(3, logModule, "No GUI script (setting GuiScript) - the dialog closes at once");
    } else if (std::string failure; !ReadRegularFile(scriptPath, kLongestScript, script, failure)) {
        logLine(2, logModule, "Cannot read GUI script:  " + scriptPath + " (" + failure + ")");
        return false;
    }

    int fd = STDOUT_FILENO;
    const std::string transcriptPath = kest::Setting("GuiTranscript", "");
    if (!transcriptPath.empty()) {
        std::string failure;
        fd = OpenTranscriptFile(transcriptPath, failure);
        if (fd < 0) {
            // What the user would see goes where it was asked to go or the dialog does not run:
            // a device, a FIFO or a folder in its place is no transcript.
            logLine(2, logModule,
                    "Cannot open GUI transcript:  " + transcriptPath + " (" + failure +
                        ") - the dialog does not run");
            return false;
        }
    }
    const Transcript transcript(DescriptorSink(fd));
    const bool completed = run(script, transcript);
    if (fd != STDOUT_FILENO) ::close(fd);
    return completed;
}

}  // namespace kest::gui
