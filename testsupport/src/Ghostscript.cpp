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
        } else if (line.rfind("%%HiResBoundingBox:", 0) == 0) {
            std::istringstream box(line.substr(19));
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            if (box >> x0 >> y0 >> x1 >> y1) run.extents.emplace_back(x1 - x0, y1 - y0);
        } else {
            run.messages += line + "\n";
        }
    }
    return run;
}

}  // namespace kest::test
