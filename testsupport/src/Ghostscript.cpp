#include <testsupport/Ghostscript.h>

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <sstream>

extern char** environ;

namespace kest::test {

namespace {

// One Ghostscript kept running for every render of one set-up (device, page-device procedure):
// starting the interpreter costs more than rendering the small jobs tests print, and a table
// renders hundreds of them. Each render runs its files in a saved state that is restored after
// them, and an error stops only that render, so every render starts where a fresh interpreter
// would: the set-up's page device and nothing any earlier job defined.
class Interpreter {
  public:
    explicit Interpreter(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}
    ~Interpreter() { stop(); }
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // Runs the files in order; what the interpreter printed, and 0, 1 after a PostScript error
    // (reported as Ghostscript reports one: "Error: /name in command"), -1 when the interpreter
    // could not run them (it is started afresh for the next render).
    std::string render(const std::vector<std::string>& paths, int& status)
    {
        status = -1;
        if (owner_ != getpid()) {
            // A forked child must not talk to its parent's interpreter.
            socket_ = -1;
            pid_ = -1;
        }
        if (socket_ < 0 && !start()) return "cannot start Ghostscript\n";
        ++renders_;
        const std::string end = "%%KestRenderEnd " + std::to_string(renders_) + " ";
        std::string command = "userdict /KestRenderSave save put {";
        for (const std::string& path : paths) command += " " + PostScriptString(path) + " run";
        command +=
            " } stopped { (Error: /) print $error /errorname get =only ( in ) print"
            " $error /command get =only () = $error /newerror false put 1 } { 0 } ifelse"
            // The status alone stays on the stack: what a job left there would keep the restore
            // from undoing it.
            " count 1 sub { exch pop } repeat cleardictstack KestRenderSave restore " +
            PostScriptString(end) + " print =only (\\n) print flush\n";
        if (!sendAll(command)) {
            stop();
            return "Ghostscript ended\n";
        }
        std::string output;
        char buffer[8192];
        for (;;) {
            const std::size_t at = output.find(end);
            const std::size_t lineEnd = at == std::string::npos ? at : output.find('\n', at);
            if (lineEnd != std::string::npos) {
                const std::string code = output.substr(at + end.size(), lineEnd - at - end.size());
                status = code == "0" ? 0 : code == "1" ? 1 : -1;
                if (status < 0)
                    output += "\nunexpected end of render: " + code + "\n";
                else
                    output.erase(at);
                return output;
            }
            const ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                stop();
                return output;
            }
            output.append(buffer, static_cast<std::size_t>(got));
        }
    }

  private:
    static std::string PostScriptString(const std::string& text)
    {
        std::string quoted = "(";
        for (const char c : text) {
            if (c == '(' || c == ')' || c == '\\') quoted += '\\';
            quoted += c;
        }
        return quoted + ")";
    }

    bool start()
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        for (const int descriptor : {0, 1, 2})
            posix_spawn_file_actions_adddup2(&actions, ends[1], descriptor);
        std::vector<std::string> words = {"gs", "-q", "-dNOPROMPT", "-dSAFER", "-dNOPAUSE",
                                          // The files of every render are read by name.
                                          "--permit-file-read=/"};
        words.insert(words.end(), arguments_.begin(), arguments_.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&pid_, "gs", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (spawned != 0) {
            close(ends[0]);
            pid_ = -1;
            return false;
        }
        socket_ = ends[0];
        owner_ = getpid();
        return true;
    }

    bool sendAll(const std::string& text) const
    {
        for (std::size_t sent = 0; sent < text.size();) {
            // MSG_NOSIGNAL: an interpreter that ended is a failed render, not a SIGPIPE.
            const ssize_t n = send(socket_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    void stop()
    {
        if (socket_ >= 0 && owner_ == getpid()) {
            close(socket_);  // end of input: the interpreter quits
            if (pid_ > 0) waitpid(pid_, nullptr, 0);
        }
        socket_ = -1;
        pid_ = -1;
    }

    std::vector<std::string> arguments_;
    int socket_ = -1;
    pid_t pid_ = -1;
    pid_t owner_ = -1;
    unsigned long renders_ = 0;
};

// The running interpreters of this test program, by their set-up.
std::string RunInInterpreter(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& paths, int& status)
{
    static std::map<std::vector<std::string>, std::unique_ptr<Interpreter>> interpreters;
    std::unique_ptr<Interpreter>& interpreter = interpreters[arguments];
    if (!interpreter) interpreter = std::make_unique<Interpreter>(arguments);
    return interpreter->render(paths, status);
}

}  // namespace

GhostscriptRun RenderWithGhostscript(const std::string& path)
{
    GhostscriptRun run;
    const std::string output = RunInInterpreter({"-sDEVICE=bbox"}, {path}, run.status);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("%%BoundingBox:", 0) == 0) {
            ++run.pages;
        } else if (line.rfind("%%HiResBoundingBox:", 0) == 0) {
            std::istringstream box(line.substr(19));
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            if (box >> x0 >> y0 >> x1 >> y1) {
                run.extents.emplace_back(x1 - x0, y1 - y0);
                run.origins.emplace_back(x0, y0);
            }
        } else {
            run.messages += line + "\n";
        }
    }
    return run;
}

PageDeviceRun RenderPageDevices(const std::vector<std::string>& paths,
                                const std::vector<std::string>& keys)
{
    // Each page's size and duplex setting as it ends (not at a device deactivation, reason 2);
    // the bounding-box device keeps no duplex setting, the PCL 5 duplex one does. Each key asked
    // for follows as " |Key=value" ("-" when the page device has no such key).
    std::string asked;
    for (const std::string& key : keys) {
        if (key.empty() ||
            key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                  "0123456789") != std::string::npos)
            continue;
        asked += " ( |" + key + "=) print currentpagedevice /" + key +
                 " 2 copy known { get =only } { pop pop (-) print } ifelse";
    }
    const std::vector<std::string> setUp = {
        "-sDEVICE=ljet4d",
        "-r72",
        "-sPAPERSIZE=letter",
        "-sOutputFile=/dev/null",
        "-c",
        "<< /EndPage { exch pop 2 ne { (%%PageDevice: ) print currentpagedevice dup /PageSize "
        "get aload pop exch =only ( ) print =only ( ) print /Duplex 2 copy known { get } { pop "
        "pop false } ifelse =only" +
            asked + " () = true } { false } ifelse } >> setpagedevice"};
    PageDeviceRun run;
    std::istringstream lines(RunInInterpreter(setUp, paths, run.status));
    for (std::string line; std::getline(lines, line);) {
        RenderedPage page;
        std::string duplex;
        std::istringstream fields(line.rfind("%%PageDevice: ", 0) == 0 ? line.substr(14) : "");
        if (fields >> page.width >> page.height >> duplex) {
            page.duplex = duplex == "true";
            for (std::string value; std::getline(fields, value, '|');) {
                const std::size_t equals = value.find('=');
                if (equals == std::string::npos) continue;
                std::string text = value.substr(equals + 1);
                while (!text.empty() && text.back() == ' ') text.pop_back();
                page.keys[value.substr(0, equals)] = text;
            }
            run.pages.push_back(page);
        } else {
            run.messages += line + "\n";
        }
    }
    return run;
}

}  // namespace kest::test
