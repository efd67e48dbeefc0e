#include <textnup/ChildProcess.h>

#include <render/StreamingRenderer.h>
#include <sys/mman.h>
#include <unistd.h>

namespace kest {

namespace {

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
    if (arguments.empty()) return {};
    const int inputFile = InputFile(writeInput);
    if (inputFile < 0) return {};
    // What the program says goes where the driver's own messages go (the log), never onto the
    // user's terminal between the driver's lines.
    ChildRun run = RunProgramAndWait(arguments, {inputFile, STDERR_FILENO}, environment);
    close(inputFile);
    return run;
}

}  // namespace kest
