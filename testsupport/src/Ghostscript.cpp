#include <testsupport/Ghostscript.h>

#include <sstream>

#include <testsupport/ChildProcess.h>

namespace kest::test {

GhostscriptRun RenderWithGhostscript(const std::string& path)
{
    GhostscriptRun run;
    const std::string output =
        RunShell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + path + "'", &run.status);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("%%BoundingBox:", 0) == 0) {
            ++run.pages;
        } else if (line.rfind("%%HiResBoundingBox:", 0) != 0) {
            run.messages += line + "\n";
        }
    }
    return run;
}

}  // namespace kest::test
