// The page device an older model's job prints on, as Ghostscript sets it up: each page's size and
// whether its sides are duplexed. The job's PostScript (from its "%!PS" to the last universal exit
// after it) runs behind a prologue of ours whose end-of-page procedure reports the page; the
// interpreter's own page is Letter (whatever the machine's paper), the output device one that
// keeps /Duplex.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Installation.h"
#include "ProgramRuns.h"

namespace kest::e2e {

struct PrintedPage {
    long width = 0;  // points, rounded
    long height = 0;
    bool duplex = false;
};

struct PageDeviceRun {
    int status = -1;       // Ghostscript's exit status
    std::string messages;  // what it printed besides the page reports
    std::vector<PrintedPage> pages;
};

inline PageDeviceRun RenderPageDevices(const Installation& installation, const std::string& job)
{
    const std::size_t begin = std::min(job.find("%!PS"), job.size());
    std::size_t end = job.rfind("\x1b%-12345X");
    if (end == std::string::npos || end < begin) end = job.size();
    installation.writeFile(
        "pages.ps",
        "<< /EndPage { exch pop 2 ne { (PAGE ) print currentpagedevice dup /PageSize get "
        "{ round cvi =only ( ) print } forall /Duplex 2 copy known { get } { pop pop false } "
        "ifelse =only (\\n) print true } { false } ifelse } bind >> setpagedevice\n" +
            job.substr(begin, end - begin));
    const std::filesystem::path root = installation.root();
    PageDeviceRun run;
    run.status = RunProgram(
        {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sPAPERSIZE=letter", "-sDEVICE=pxlmono",
         "-r36", "-sOutputFile=/dev/null", (root / "pages.ps").string()},
        root / "pages.out");
    std::ifstream out(root / "pages.out");
    std::string line;
    while (std::getline(out, line)) {
        std::istringstream words(line);
        std::string word;
        PrintedPage page;
        std::string duplex;
        if (line.rfind("PAGE ", 0) == 0 && words >> word >> page.width >> page.height >> duplex) {
            page.duplex = duplex == "true";
            run.pages.push_back(page);
        } else {
            run.messages += line + "\n";
        }
    }
    return run;
}

}  // namespace kest::e2e
