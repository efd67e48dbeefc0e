#include <textnup/ChildProcess.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace kest {

namespace {

std::string_view VariableName(std::string_view entry)
{
    return entry.substr(0, entry.find('='));
}

// The process's environment with the entries replaced or added.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& entries)
{
    std::vector<std::string> variables;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view variable = *entry;
        bool replaced = false;
        for (const std::string& own : entries)
            replaced = replaced || VariableName(own) == VariableName(variable);
        if (!replaced)
            variables.emplace_back(variable);
    }
    variables.insert(variables.end(), entries.begin(), entries.end());
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Writes everything unless the reader goes away; a program that stops reading must not end the
// driver with SIGPIPE.
bool WriteAll(int fd, std::string_view bytes)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction previous {};
    sigaction(SIGPIPE, &ignore, &previous);
    bool complete = true;
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            complete = false;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    sigaction(SIGPIPE, &previous, nullptr);
    return complete;
}

}  // namespace

ChildRun RunWithInput(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                      std::string_view input)
{
    ChildRun run;
    if (arguments.empty())
        return run;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return run;

    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> variables = ChildEnvironment(environment);
    std::vector<char*> argv = Pointers(argumentTexts);
    std::vector<char*> envp = Pointers(variables);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    // The program starts with default signal handling whatever the driver has set up.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(pipeEnds[0]);
    if (spawned != 0) {
        close(pipeEnds[1]);
        return run;
    }
    run.started = true;
    run.inputComplete = WriteAll(pipeEnds[1], input);
    close(pipeEnds[1]);

    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited == child && WIFEXITED(status))
        run.exitStatus = WEXITSTATUS(status);
    return run;
}

}  // namespace kest
