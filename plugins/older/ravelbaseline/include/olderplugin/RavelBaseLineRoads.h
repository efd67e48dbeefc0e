// Line E's print roads of their own: the steps they share (the print helpers libRavelBase answers
// by plain name, looked up at each call), the Opalis K20's PJL settings and banner page and the
// Ravel R17's custom paper size, as texts the roads hand the host's writer.
#pragma once

#include <olderplugin/BasePrintHelpers.h>

#include <string>

class PostscriptPDLWriter;

namespace older::ravelbaseline {

// The print helpers by their plain names in the loaded objects (libRavelBase); an absent one is
// logged and its step fails.
namespace base {
using older::baselibrary::AssembleSpoolFilename;
using older::baselibrary::HasPrintHelpers;
using older::baselibrary::PerformBookletManipulation;
using older::baselibrary::SendJobToTransmitQueue;
using older::baselibrary::SetFontInformation;
// The source conversion of a print file by its kind: text through the text manipulation (N-up),
// images through the image converter, manual pages through a2ps; PostScript keeps its pages. True
// when the file was converted (its name then names the PostScript written).
bool ConvertSource(std::string& file, int type);
}  // namespace base

// The page end of a paper size code that reads "<< /PageSize [w h] /ImagingBBox null >>
// setpagedevice"; 596 x 764 for a code of another form.
void PageEndOfCode(const std::string& code, float& endX, float& endY);
// The writer's "AdvPaperSize" current code and the page end it gives (596 x 764 without one).
void SetPageEndFromPaperSize(PostscriptPDLWriter* writer);

// The Opalis K20's PJL job head: the UEL and job line, then the device settings of toner saving
// (0 off, 1 on), resolution enhancement (1 normal, 2 enhance, 3 gray, others none) and paper type
// (1 to 10 by name, 0 and others OFF).
std::string K20PjlJobLine();
std::string K20PjlSettings(int tonerSaver, int imageQuality, int paperType);

// What the banner page shows; each value goes into a PostScript string escaped.
struct BannerValues {
    std::string time;      // "%r"
    std::string date;      // "%x"
    std::string dateTime;  // "%x %r"
    std::string host;
    std::string fileBase;  // the print file without folders and extension
    std::string user;
    std::string model;
};
std::string CustomBannerPage(const BannerValues& values);

// The Ravel R17's custom paper size code for a size in points.
std::string R17CustomSizeCode(int width, int height);

// The plain PostScript road the Opalis K20 and the Ravel R17 share: the options collected, the
// spool file opened, the source converted, then for PostScript and text what goes before the
// header, the header, what follows it, the features and the copies; the document, the job's end,
// the file closed, the booklet and the hand-over. A model's road is its steps; true when printed.
struct PlainRoadSteps {
    void (*collectOptions)() = nullptr;
    void (*pageDimensions)(PostscriptPDLWriter* writer) = nullptr;
    // Before the PostScript header (the print file's name as given): false when not written.
    bool (*beforeHeader)(PostscriptPDLWriter* writer, const std::string& printFile) = nullptr;
    const char* afterHeader = nullptr;
    const char* jobEnd = nullptr;
    // The N-up setting's option that makes the job a booklet (-1: never).
    int bookletLayout = -1;
};
bool RunPlainRoad(const PlainRoadSteps& steps);
// A model's print callback over its road: the run ends (status 0 printed, 1 not) without a
// window; with one a printed job closes it.
void EndPlainRoad(bool printed);

// The models' own roads, run by the exported callbacks and by the start-up without a window.
void OpalisK20PrintCallback();
void RavelR17PrintCallback();
int RavelR17PaperSizeCallback();
void RavelR17CloseCustomPaperDialog();

}  // namespace older::ravelbaseline
