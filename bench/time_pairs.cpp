// Paired runs of two programs started directly (no shell and no timing program between), for
// tasks so short that a wrapper's own start would be a large part of what is measured.
//   bench_time_pairs <pairs> [--clean FILE] A... --- B...
// Each command is [-C DIR] [NAME=VALUE ...] PROGRAM [ARGS ...]: run in DIR with those variables
// added to the environment, PROGRAM looked up on the resulting PATH. Runs A, B, A, B, ...;
// before each run the disk catches up with earlier writes (sync) and FILE is removed. Prints the
// line bench/common.sh's `paired` prints: the median of the per-pair wall-clock ratios, the
// median seconds of each, the highest peak memory (KiB) of each and the median of the per-pair
// CPU ratios. Output of the programs goes to /dev/null; a run that fails stops the bench.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
    std::string directory;
    std::vector<std::string> environment;  // NAME=VALUE, the caller's own and the added ones
    std::vector<std::string> arguments;
};

struct Run {
    double wall = 0;
    double cpu = 0;
    long peakKiB = 0;
};

Command parseCommand(std::vector<std::string>::const_iterator begin,
                     std::vector<std::string>::const_iterator end)
{
    Command command;
    for (char** variable = environ; *variable != nullptr; ++variable)
        command.environment.emplace_back(*variable);
    auto it = begin;
    if (it != end && *it == "-C" && it + 1 != end) {
        command.directory = *(it + 1);
        it += 2;
    }
    for (; it != end && it->find('=') != std::string::npos && (*it)[0] != '/'; ++it) {
        const std::string name = it->substr(0, it->find('=') + 1);
        std::erase_if(command.environment,
                      [&](const std::string& entry) { return entry.starts_with(name); });
        command.environment.push_back(*it);
    }
    command.arguments.assign(it, end);
    return command;
}

std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (std::string& text : strings) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

bool runOnce(Command& command, const std::string& clean, Run& run)
{
    if (!clean.empty()) unlink(clean.c_str());
    sync();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!command.directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, command.directory.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = pointers(command.arguments);
    std::vector<char*> envp = pointers(command.environment);
    // posix_spawnp looks the program up on the caller's PATH; the command's own PATH is the one
    // the run should see, so it is put in place around the call.
    std::string savedPath = getenv("PATH") ? getenv("PATH") : "";
    for (const std::string& entry : command.environment)
        if (entry.starts_with("PATH=")) setenv("PATH", entry.c_str() + 5, 1);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    setenv("PATH", savedPath.c_str(), 1);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        return false;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    run.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakKiB = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed: %s\n", argv[0]);
        return false;
    }
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto separator = std::find(args.begin(), args.end(), "---");
    if (args.empty() || separator == args.end()) {
        std::fprintf(stderr, "usage: %s <pairs> [--clean FILE] A... --- B...\n", argv[0]);
        return 2;
    }
    const int pairs = std::atoi(args[0].c_str());
    auto first = args.begin() + 1;
    std::string clean;
    if (first != separator && *first == "--clean" && first + 1 != separator) {
        clean = *(first + 1);
        first += 2;
    }
    Command a = parseCommand(first, separator);
    Command b = parseCommand(separator + 1, args.end());
    if (pairs < 1 || a.arguments.empty() || b.arguments.empty()) return 2;

    std::vector<double> ratios, cpuRatios, wallsA, wallsB;
    long peakA = 0, peakB = 0;
    for (int i = 0; i < pairs; ++i) {
        Run ra, rb;
        if (!runOnce(a, clean, ra) || !runOnce(b, clean, rb)) return 1;
        ratios.push_back(ra.wall / std::max(rb.wall, 1e-6));
        cpuRatios.push_back(ra.cpu / std::max(rb.cpu, 1e-6));
        wallsA.push_back(ra.wall);
        wallsB.push_back(rb.wall);
        peakA = std::max(peakA, ra.peakKiB);
        peakB = std::max(peakB, rb.peakKiB);
    }
    if (!clean.empty()) unlink(clean.c_str());
    std::printf("%g %g %g %ld %ld %g\n", median(ratios), median(wallsA), median(wallsB), peakA,
                peakB, median(cpuRatios));
    return 0;
}
