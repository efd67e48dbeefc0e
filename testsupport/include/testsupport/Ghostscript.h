// Rendering PostScript with Ghostscript to check what a test produced.
#pragma once

#include <map>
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
    // The marks' lower left corner on each page (x, y), in points.
    std::vector<std::pair<double, double>> origins;
};

// Renders the PostScript file with Ghostscript's bounding-box device: one box per page it renders.
GhostscriptRun RenderWithGhostscript(const std::string& path);

// The page device a page was output with.
struct RenderedPage {
    double width = 0;  // the page size, in points
    double height = 0;
    bool duplex = false;
    // The further page-device keys asked for, as PostScript prints their values ("-" absent).
    std::map<std::string, std::string> keys;
};
struct PageDeviceRun {
    int status = -1;       // the interpreter's exit status, -1 when it did not exit normally
    std::string messages;  // what the interpreter printed besides the pages
    std::vector<RenderedPage> pages;
};

// Runs the PostScript files in order, in one interpreter whose default page is Letter, on a
// device that keeps the duplex setting a job asks for, and reports the page device of each page
// it outputs, with the values of the further `keys` (names of letters and digits).
PageDeviceRun RenderPageDevices(const std::vector<std::string>& paths,
                                const std::vector<std::string>& keys = {});

}  // namespace kest::test
