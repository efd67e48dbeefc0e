#include <render/StreamingRenderer.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <textnup/ChildProcess.h>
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
        if (!replaced) variables.emplace_back(variable);
    }
    variables.insert(variables.end(), entries.begin(), entries.end());
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The input as a file of its own in memory: the program reads it as it reads a file, at its own
// pace (a2ps lays text out markedly faster from a file than from a pipe), and the driver never
// waits on a pipe or meets SIGPIPE when the program stops reading early.
int InputFile(const std::function<bool(int fd)>& writeInput)
{
    const int fd = memfd_create("kest-filter-input", MFD_CLOEXEC);
    if (fd < 0) return -1;
    if (!writeInput(fd) || lseek(fd, 0, SEEK_SET) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

ChildRun RunWithInput(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, std::string_view input)
{
    return RunWithInput(arguments, environment, [input](int fd) { return WriteWhole(fd, input); });
}

ChildRun RunWithInput(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment,
                      const std::function<bool(int fd)>& writeInput)
{
    ChildRun run;
    if (arguments.empty()) return run;
    const int inputFile = InputFile(writeInput);
    if (inputFile < 0) return run;

    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> variables = ChildEnvironment(environment);
    std::vector<char*> argv = Pointers(argumentTexts);
    std::vector<char*> envp = Pointers(variables);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inputFile, STDIN_FILENO);
    // What the program says goes where the driver's own messages go (the log), never onto the
    // user's terminal between the driver's lines.
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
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
    const int spawned =
        posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(inputFile);
    if (spawned != 0) return run;
    run.started = true;

    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited == child && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    return run;
}

}  // namespace kest
