// The sample jobs the printing tests run through the sample installation: each print file, the
// -o options and the pages the job has. Each has a golden print stream tests/golden/TintaraT1/<name>.kdw.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kest::e2e {

inline const char* const kTwoPagePostScript = R"(%!PS-Adobe-3.0
%%Creator: kestrun tests
%%Title: Two pages
%%Pages: 2
%%BoundingBox: 0 0 612 792
%%EndComments
%%BeginProlog
/Title { /Helvetica findfont 24 scalefont setfont moveto show } def
%%EndProlog
%%BeginSetup
%%EndSetup
%%Page: 1 1
(Page one) 72 720 Title
showpage
%%Page: 2 2
(Page two) 72 720 Title
showpage
%%Trailer
%%EOF
)";

inline const char* const kPlainText = "Quarterly report\n\nSales rose in every region.\n"
                                      "Costs (in thousands): 12, 15, 9.\n\tIndented line\nLast line\n";

inline const char* const kUnstructuredPostScript = "%!PS\n/Helvetica findfont 20 scalefont setfont\n"
                                                   "72 700 moveto (Not structured) show\nshowpage\n";

struct SampleJob {
    std::string name;  // the golden file is <name>.kdw
    std::string file;  // print file in the installation
    const char* content;
    std::vector<std::string> options;
    int pages;
};

// Test names show the job's name only.
inline void PrintTo(const SampleJob& job, std::ostream* os)
{
    *os << job.name;
}

inline const std::vector<SampleJob>& SampleJobs()
{
    static const std::vector<SampleJob> jobs = {
        {"plain", "plain.ps", kTwoPagePostScript, {}, 2},
        {"text", "report.txt", kPlainText, {}, 1},
        {"unstructured", "loose.ps", kUnstructuredPostScript, {}, 1},
        {"secure", "plain.ps", kTwoPagePostScript, {"JobType=JobTypeSecure", "PassCode=1234"}, 2},
        {"delay", "plain.ps", kTwoPagePostScript,
         {"JobType=JobTypeDelay", "DelayHr=9", "DelayMin=30", "PrintAmpm=PrintAM"}, 2},
        {"saved", "plain.ps", kTwoPagePostScript,
         {"JobType=JobTypeSaved", "SaveAndPrint=SaveJobAndPrint", "SaveSecureJob=SaveSecureJobOn",
          "SecureSavedPassCode=4321"},
         2},
        {"pagedevice", "plain.ps", kTwoPagePostScript,
         {"AdvPaperSize=AdvSizeA4", "Duplex=DuplexLongEdge", "ColorMode=ColorModeBlack", "AdvPaperTray=AdvTray2",
          "PrintQuality=PrintQualityHighResolution"},
         2},
    };
    return jobs;
}

}  // namespace kest::e2e
