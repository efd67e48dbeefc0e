// Rendering PostScript with Ghostscript to check what a test produced.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kest::test {

struct GhostscriptRun {
    int status = -1;       // the interpreter's exit status, -1 when it did not exit normally
    int pages = 0;         // pages rendered
    std::string messages;  // what the interpreter printed besides the page boxes
    // The marks' width and height on each page, in points (from the high-resolution boxes).
    std::vector<std::pair<double, double>> extents;
};

// Renders the PostScript file with Ghostscript's bounding-box device: one box per page it renders.
GhostscriptRun RenderWithGhostscript(const std::string& path);

}  // namespace kest::test
