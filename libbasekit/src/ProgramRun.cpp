/*
 * Starts a program with posix_spawnp, waits for it and reports how it ended. RunProgramAndWait
 * builds the argument list and, if entries are given, a changed environment, lets SpawnSetup
 * prepare streams and signals, then blocks until the child has ended. The failure text is set in
 * every outcome but a zero exit status, and started tells a program that ran from one that did
 * not.
 */
#include <basekit/ProgramRun.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

extern char** environ;

namespace kest {

namespace {

std::string_view variableName(std::string_view entry)
{
    return entry.substr(0, entry.find('='));
}

// The driver's environment with the entries replaced or added.
std::vector<std::string> childEnvironment(const std::vector<std::string>& entries)
{
    std::vector<std::string> variables;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view variable = *entry;
        bool replaced = false;
        // Whole names are compared, so an entry "PATH=/x" displaces an inherited PATH but leaves
        // PATHEXT alone.
        for (const std::string& own : entries)
            replaced = replaced || variableName(own) == variableName(variable);
        if (!replaced) variables.emplace_back(variable);
    }
    variables.insert(variables.end(), entries.begin(), entries.end());
    return variables;
}

// The result points into the given strings and ends with the null that exec expects, so texts must
// stay alive and unchanged while it is used.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    result.reserve(texts.size() + 1);
    for (std::string& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// The program's start: its streams, every other descriptor closed, every signal at its default
// action (one the driver or its caller ignores, SIGPIPE or SIGINT, would otherwise stay ignored
// across exec) and none blocked.
class SpawnSetup {
  public:
    explicit SpawnSetup(const ProgramStreams& streams)
    {
        posix_spawn_file_actions_init(&actions_);
        // A negative stream means the child keeps the driver's own descriptor.
        if (streams.input >= 0) posix_spawn_file_actions_adddup2(&actions_, streams.input, 0);
        if (streams.output >= 0) posix_spawn_file_actions_adddup2(&actions_, streams.output, 1);
        // File actions run in the order they were added: closing from 3 upwards before the copies
        // would lose the very descriptors to be copied.
        posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
        posix_spawnattr_init(&attributes_);
        sigset_t all;
        sigfillset(&all);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        // Without these flags the signal sets stored above would have no effect.
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

  private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

}  // namespace

ProgramRun RunProgramAndWait(const std::vector<std::string>& arguments,
                             const ProgramStreams& streams,
                             const std::vector<std::string>& environment)
{
    ProgramRun run;
    if (arguments.empty() || arguments.front().empty()) {
        run.failure = "no program";
        return run;
    }
    const std::string& program = arguments.front();
    // argv needs writable characters, so the arguments are copied.
    std::vector<std::string> words = arguments;
    std::vector<char*> argv = pointers(words);
    std::vector<std::string> variables;
    std::vector<char*> envp;
    // With no entries, envp stays empty and the child gets the driver's environment as it is.
    if (!environment.empty()) {
        variables = childEnvironment(environment);
        envp = pointers(variables);
    }

    const SpawnSetup setup(streams);
    pid_t child = -1;
    // The error number is the return value here, not errno. A program name without a slash is
    // searched for in PATH.
    const int spawnError =
        posix_spawnp(&child, program.c_str(), setup.actions(), setup.attributes(), argv.data(),
                     envp.empty() ? environ : envp.data());
    if (spawnError != 0) {
        run.failure = program + " could not be started: " + std::strerror(spawnError);
        return run;
    }
    run.started = true;

    int status = 0;
    // A signal handled by the driver can interrupt the wait; giving up then would leave the child
    // unreaped.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            run.failure = program + " could not be waited for: " + std::strerror(errno);
            return run;
        }
    }
    if (WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
        if (run.exitStatus != 0)
            run.failure = program + " ended with status " + std::to_string(run.exitStatus);
    } else {
        run.failure = program + " ended by signal " + std::to_string(WTERMSIG(status));
    }
    return run;
}

}  // namespace kest
