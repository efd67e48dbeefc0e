#include <guikit/ScriptRunner.h>

#include <basekit/Logging.h>
#include <basekit/Settings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

namespace kest::gui {

namespace {

// A script longer than this is not a script of user actions.
constexpr std::streamsize kLongestScript = 1 << 20;

void logLine(int level, const char* module, std::string text)
{
    LogStringMessage(level, module, text);
}

bool readScript(const std::string& path, std::string& text, const char* module)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logLine(2, module, "Cannot read GUI script:  " + path + " (" + std::strerror(errno) + ")");
        return false;
    }
    std::string buffer(static_cast<std::size_t>(kLongestScript) + 1, '\0');
    in.read(buffer.data(), kLongestScript + 1);
    if (in.gcount() > kLongestScript) {
        logLine(2, module, "GUI script too long:  " + path);
        return false;
    }
    text.assign(buffer.data(), static_cast<std::size_t>(in.gcount()));
    return true;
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
    int fd = STDOUT_FILENO;
    const std::string transcriptPath = kest::Setting("GuiTranscript", "");
    if (!transcriptPath.empty()) {
        fd = OpenTranscriptFile(transcriptPath);
        if (fd < 0) {
            logLine(2, logModule,
                    "Cannot open GUI transcript:  " + transcriptPath + " (" + std::strerror(errno) +
                        ") - writing it to standard output");
            fd = STDOUT_FILENO;
        }
    }
    const Transcript transcript(DescriptorSink(fd));

    std::string script;
    const std::string scriptPath = kest::Setting("GuiScript", "");
    if (scriptPath.empty()) {
        logLine(3, logModule, "No GUI script (setting GuiScript) - the dialog closes at once");
    } else if (!readScript(scriptPath, script, logModule)) {
        script.clear();
    }
    const bool completed = run(script, transcript);
    if (fd != STDOUT_FILENO) ::close(fd);
    return completed;
}

}  // namespace kest::gui
