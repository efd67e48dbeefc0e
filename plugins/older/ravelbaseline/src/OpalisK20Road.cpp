// The Opalis K20's print road: an optional banner page, a PJL job head with the model's three
// device settings (toner saving, resolution enhancement, paper type), the PostScript header with
// the job and wait time-outs, the features and the copies, the document, and the end of the job,
// all in the host's writer; the print helpers are libRavelBase's, by plain name.
#include <olderplugin/RavelBaseLine.h>
#include <olderplugin/RavelBaseLineRoads.h>

#include <basekit/Logging.h>
#include <basekit/PostScriptString.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>
#include <uikit/HostServices.h>
#include <uikit/PostscriptPDLWriter.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace older::ravelbaseline {

namespace {

// False also while the host's globals do not exist yet, so the caller may use pDriverGlobals
// without a check of its own once this is true.
bool WithWindow()
{
    return pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability();
}

// Needed for each value put between parentheses: a file name such as "a(b" would otherwise leave
// the PostScript string open and break the page.
std::string Escaped(const std::string& value)
{
    return kest::PostScriptStringText(value);
}

// A time that cannot be formatted gives an empty text, so the banner line keeps its label and the
// job goes on.
std::string TimeText(const char* format, bool flag)
{
    char text[128] = {};
    return GetCurrentTimeWithFormat(text, sizeof text, format, flag) ? text : "";
}

// Each line pushes its value first and picks the operator by language level, taken as 1 where
// languagelevel is undefined. At level 2 "4 -1 roll" brings the 0 or 300 above the dictionary and
// key for setuserparams; at level 1 the value goes through statusdict.
constexpr const char* kTimeouts =
    "\n0 /languagelevel where{pop languagelevel}{1}ifelse 2 ge{1 dict dup/JobTimeout  4 -1 roll "
    "put setuserparams}{statusdict/setjobtimeout get exec}ifelse\n"
    "300 /languagelevel where{pop languagelevel}{1}ifelse 2 ge{1 dict dup/WaitTimeout 4 -1 roll "
    "put setuserparams}{statusdict/waittimeout 3 -1 roll put}ifelse\n\n";

// The end of the job: an end-of-file byte for the PostScript interpreter, then the UEL.
constexpr const char* kJobEnd = "\x04\x1b%-12345X";

}  // namespace

// The UEL must come directly before "@PJL", as it makes the printer leave the current language and
// read PJL.
std::string K20PjlJobLine()
{
    return "\x1b%-12345X@PJL JOB\n";
}

std::string K20PjlSettings(int tonerSaver, int imageQuality, int paperType)
{
    std::string text = tonerSaver == 1 ? "@PJL SET ECONOMODE = ON\n" : "@PJL SET ECONOMODE = OFF\n";
    // The empty slot 0 keeps the option's index equal to the array's; the range check below keeps
    // it from being read.
    static const char* const kEnhancement[] = {nullptr, "NORMAL", "ENHANCE", "GRAY"};
    if (imageQuality >= 1 && imageQuality <= 3)
        text += std::string("@PJL SET RET = ") + kEnhancement[imageQuality] + "\n";
    static const char* const kPaperTypes[] = {"OFF",  "NORMAL", "BOND", "OHP",   "CARD", "LABEL",
                                              "USED", "COLOR",  "ENV",  "THICK", "THIN"};
    // Values outside the table fall back to slot 0: 4 gives CARD, while 0, 11 and -1 give OFF.
    const bool known = paperType >= 1 && paperType <= 10;
    text += std::string("@PJL SET PAPERTYPE = ") + kPaperTypes[known ? paperType : 0] + "\n";
    return text;
}

// Builds a complete PostScript job of its own, with positions given in inches that "pt" turns into
// points.
std::string CustomBannerPage(const BannerValues& values)
{
    // "drawbox" takes its corners off the stack, last pair first, after the line width. The font
    // copy leaves out FID, which definefont sets itself, and takes the ISO Latin 1 encoding so
    // that accented letters in that encoding can show.
    std::string page =
        "%!-PS-Adobe-3.0\n%%Creator: VARi4 Driver\n%%Pages: (atend)\n%%BoundingBox: 0 0 612 792\n"
        "/inch { 72 mul } def\n/pt { inch exch inch exch } def\n"
        "/sf { findfont exch scalefont setfont } def\n/tl { pt moveto show } def\n"
        "/dln { pt lineto } def\n"
        "/drawbox {setlinewidth pt moveto dln dln dln dln closepath stroke } def\n"
        "20 /Times-Italic findfont dup length dict begin {1 index /FID ne {def}{pop pop} ifelse} "
        "forall /Encoding ISOLatin1Encoding def currentdict end /Times-Italic-ISOLatin1 exch "
        "definefont\n"
        "0 0 0 setrgbcolor\n";
    const std::pair<const char*, const std::string*> lines[] = {
        {"Time: ", &values.time},          {"Date: ", &values.date},
        {"Host: ", &values.host},          {"Title: ", &values.fileBase},
        {"File Name: ", &values.fileBase}, {"User Name: ", &values.user}};
    // PostScript's y grows upwards, so the first entry is the lowest line: Time at 1 inch, Date at
    // 2 (144 points) and User Name at 6, just below the box that starts at 6.75.
    int row = 1;
    for (const auto& [label, value] : lines) {
        char end[32];
        std::snprintf(end, sizeof end, ") 1.25 %d.00 tl\n", row++);
        // The string opened here is closed by the parenthesis that begins "end".
        page += std::string("36.50 /Times-Italic-ISOLatin1 sf\n(") + label + Escaped(*value) + end;
    }
    page += "0.5 6.75 0.5 7.50 8.00 7.50 8.00 6.75 0.5 6.75 3 drawbox\n33 /Times-Italic sf\n(" +
            Escaped(values.model) + ") 0.61 7.00 tl\n";
    page += "12 /Times-Italic sf\n(" + Escaped(values.user) + "        " +
            Escaped(values.fileBase) + ") 0.25 10.5 tl\n(" + Escaped(values.dateTime) +
            ") 6.25 10.5 tl\n";
    // The end-of-file byte closes the banner's PostScript job, so that the PJL head that follows
    // starts a new one.
    page += "showpage\n\x04";
    return page;
}

namespace {

// Each write comes before "&& written", so it runs even after an earlier failure, and that failure
// still reaches the caller.
void InjectK20PJLFeatures(PostscriptPDLWriter* writer, bool& written)
{
    written = writer->writePDLLine(K20PjlJobLine()) && written;
    written = writer->writePDLLine(K20PjlSettings(FeatureIndex("TonerSaver"),
                                                  FeatureIndex("ImageQuality"),
                                                  FeatureIndex("AdvPaperType"))) &&
              written;
}

// Needs pDriverGlobals to be set; it is read here without a check.
std::string SerializeCustomBannerPage(const std::string& printFile)
{
    BannerValues values;
    values.time = TimeText("%r", true);
    values.date = TimeText("%x", false);
    values.dateTime = TimeText("%x %r", false);
    GetLocalIPHostname(values.host);
    values.fileBase = StripPathExt(printFile);
    values.user = UserName();
    values.model = pDriverGlobals->getModelName();
    return CustomBannerPage(values);
}

void SetOpalisK20PageDimensions(PostscriptPDLWriter* writer)
{
    SetPageEndFromPaperSize(writer);
}

// The shared collector of the writer's current options, under the model's name.
void GetOpalisK20CurrentFeatureOptions()
{
    GetCurrentFeatureOptions();
}

// Written before the PJL job, so the banner page stays the first thing of the job.
bool BeforeHeader(PostscriptPDLWriter* writer, const std::string& printFile)
{
    bool written = true;
    if (pDriverGlobals->isCustomBannerEnabled())
        written = writer->writePDLLine(SerializeCustomBannerPage(printFile)) && written;
    InjectK20PJLFeatures(writer, written);
    // Has to be the last PJL line, since what the road writes next is PostScript.
    return writer->insertRawData("@PJL ENTER LANGUAGE = POSTSCRIPT\n") && written;
}

}  // namespace

// The booklet layout stays at its default of -1, so no N-up choice makes this model's job a
// booklet. Without a window the run ends in EndPlainRoad.
void OpalisK20PrintCallback()
{
    if (WithWindow()) pDriverGlobals->notePrintAsked();
    EndPlainRoad(RunPlainRoad({.collectOptions = GetOpalisK20CurrentFeatureOptions,
                               .pageDimensions = SetOpalisK20PageDimensions,
                               .beforeHeader = BeforeHeader,
                               .afterHeader = kTimeouts,
                               .jobEnd = kJobEnd}));
}

}  // namespace older::ravelbaseline
