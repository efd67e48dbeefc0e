// The sample jobs the printing tests run through the sample installation: each print file, the
// -o options and the pages the job has. Each has a golden print stream
// tests/golden/TintaraT1/<name>.kdw.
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

// The user's part of a LAN fax job in the dialog's script, with the LAN fax window open: the
// recipient Ann Lee at the number 555 added to the job's recipients.
inline const char* const kAddFaxRecipientAnnLee =
    "press FaxAddRecipient\n"
    "type RecipientName \"Ann Lee\"\n"
    "type RecipientFaxNumber 555\n"
    "press AddRecipientOK\n";

inline const char* const kPlainText =
    "Quarterly report\n\nSales rose in every region.\n"
    "Costs (in thousands): 12, 15, 9.\n\tIndented line\nLast line\n";

inline const char* const kUnstructuredPostScript =
    "%!PS\n/Helvetica findfont 20 scalefont setfont\n"
    "72 700 moveto (Not structured) show\nshowpage\n";

// The two-page job whose first page places an EPS figure with its own header, setup, page and
// trailer, inside save/restore: the job's settings go after the job's own "%%EndSetup".
inline std::string EmbeddedEpsPostScript()
{
    std::string job = kTwoPagePostScript;
    const std::string pageOne = "(Page one) 72 720 Title\n";
    job.insert(job.find(pageOne) + pageOne.size(), R"(save
/showpage {} def
100 300 translate
%%BeginDocument: figure.eps
%!PS-Adobe-3.0 EPSF-3.0
%%BoundingBox: 0 0 200 100
%%Pages: 1
%%EndComments
%%BeginSetup
%%EndSetup
%%Page: 1 1
0 0 moveto 200 100 lineto stroke
showpage
%%Trailer
%%EOF
%%EndDocument
restore
(After the figure) 72 200 Title
)");
    return job;
}

// A structured job of `pages` pages, each titled with its number ("Page 1", ...): what a booklet
// imposes.
inline std::string NumberedPagesPostScript(int pages)
{
    std::string job = "%!PS-Adobe-3.0\n%%Pages: " + std::to_string(pages) +
                      "\n%%EndComments\n%%BeginProlog\n"
                      "/Title { /Helvetica findfont 24 scalefont setfont moveto show } def\n"
                      "%%EndProlog\n";
    for (int page = 1; page <= pages; ++page) {
        const std::string number = std::to_string(page);
        job +=
            "%%Page: " + number + " " + number + "\n(Page " + number + ") 72 720 Title\nshowpage\n";
    }
    return job + "%%Trailer\n%%EOF\n";
}

// The same job written with CR LF line ends.
inline std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

struct SampleJob {
    std::string name;  // the golden file is <name>.kdw
    std::string file;  // print file in the installation
    std::string content;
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
        {"delay",
         "plain.ps",
         kTwoPagePostScript,
         {"JobType=JobTypeDelay", "DelayHr=9", "DelayMin=30", "PrintAmpm=PrintAM"},
         2},
        {"saved",
         "plain.ps",
         kTwoPagePostScript,
         {"JobType=JobTypeSaved", "SaveAndPrint=SaveJobAndPrint", "SaveSecureJob=SaveSecureJobOn",
          "SecureSavedPassCode=4321"},
         2},
        {"pagedevice",
         "plain.ps",
         kTwoPagePostScript,
         {"AdvPaperSize=AdvSizeA4", "Duplex=DuplexLongEdge", "ColorMode=ColorModeBlack",
          "AdvPaperTray=AdvTray2", "PrintQuality=PrintQualityHighResolution"},
         2},
        {"embedded",
         "figure.ps",
         EmbeddedEpsPostScript(),
         {"Duplex=DuplexLongEdge", "ColorMode=ColorModeBlack"},
         2},
        {"crlf",
         "figure.ps",
         WithCrLf(EmbeddedEpsPostScript()),
         {"Duplex=DuplexLongEdge", "ColorMode=ColorModeBlack"},
         2},
    };
    return jobs;
}

}  // namespace kest::e2e
