// Helpers of the libbooklet tests: DSC jobs built to order. Temporary files, the log capture,
// feature models, child processes and Ghostscript runs come from the shared test support.
#pragma once

#include <testsupport/ChildProcess.h>
#include <testsupport/FeatureFixtures.h>
#include <testsupport/Files.h>
#include <testsupport/Ghostscript.h>
#include <testsupport/LogCapture.h>
#include <testsupport/TempFolder.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A DSC job of `pages` pages; page n shows "Pn" and carries the marker "(Pn) pop" so that tests
// can follow it through the imposition.
struct JobShape {
    int pages = 8;
    bool setupPageSize = true;  // "/PageSize [612 792]" in the setup section
    bool pageSetups = true;     // every page opens a "%%BeginPageSetup" section
    bool trailer = true;
    std::string before;  // in front of the "%!PS-Adobe-3.0" line (a PJL header)
    std::string after;   // behind the "%%EOF" line (a PJL trailer)
};

inline std::string MakeJob(const JobShape& shape)
{
    std::string job = shape.before;
    job += "%!PS-Adobe-3.0\n%%Pages: " + std::to_string(shape.pages) + "\n%%EndComments\n";
    job += "%%BeginProlog\n/F { /Helvetica findfont 96 scalefont setfont } bind def\n%%EndProlog\n";
    job += "%%BeginSetup\n";
    if (shape.setupPageSize) job += "<< /PageSize [612 792] >> setpagedevice\n";
    job += "%%EndSetup\n";
    for (int page = 1; page <= shape.pages; ++page) {
        const std::string n = std::to_string(page);
        job += "%%Page: " + n + " " + n + "\n";
        if (shape.pageSetups)
            job += "%%BeginPageSetup\n/pgsave save def\n%%EndPageSetup\n";
        else
            job += "/pgsave save def\n";
        job += "(P" + n + ") pop F 100 400 moveto (P" + n + ") show\npgsave restore\nshowpage\n";
    }
    if (shape.trailer) job += "%%Trailer\n";
    job += "%%EOF\n" + shape.after;
    return job;
}

// The source page markers in the order the text carries them.
inline std::vector<int> PageMarkers(std::string_view text)
{
    std::vector<int> pages;
    for (std::size_t at = text.find("(P"); at != std::string_view::npos;
         at = text.find("(P", at + 2)) {
        std::size_t end = at + 2;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end > at + 2 && text.substr(end, 5) == ") pop")
            pages.push_back(std::atoi(std::string(text.substr(at + 2, end - at - 2)).c_str()));
    }
    return pages;
}

}  // namespace testsupport
