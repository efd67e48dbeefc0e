// Running outside programs from the end-to-end tests, and the PostScript part of a print stream
// that Ghostscript is given.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace kest::e2e {

// The PostScript between the PJL part and the PJL trailer; empty when the stream has no such part.
inline std::string PostScriptPart(const std::string& stream)
{
    const std::size_t language = stream.find("@PJL ENTER LANGUAGE = POSTSCRIPT\n");
    if (language == std::string::npos) return "";
    std::size_t start = language;
    do {
        start = stream.find('\n', start) + 1;
    } while (stream.compare(start, 5, "@PJL ") == 0);
    const std::size_t end = stream.rfind("\x1b%-12345X@PJL EOJ\n");
    return end == std::string::npos || end < start ? "" : stream.substr(start, end - start);
}

// Runs a program found on PATH (or by its path) with its output into a file; the exit status, -1
// when it did not run or did not exit.
inline int RunProgram(std::vector<std::string> arguments, const std::filesystem::path& output)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kest::e2e
