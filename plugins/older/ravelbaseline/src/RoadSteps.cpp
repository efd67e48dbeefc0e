// What the roads of line E's own share: the source conversion by libRavelBase's print helpers, the
// page end of a paper size code, the plain road the Opalis K20 and Ravel R17 run with their own
// steps, and the exported callbacks that run the model's road.
#include <olderplugin/RavelBaseLine.h>
#include <olderplugin/RavelBaseLineRoads.h>

#include <basekit/Logging.h>
#include <olderplugin/PrintFileChecks.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace older::ravelbaseline {

namespace base {

// The name is passed by reference, and the caller goes on with whatever it holds afterwards: after
// true it inserts that file into the job and later deletes it, so true must mean a temporary file.
// A type with no branch here returns false.
bool ConvertSource(std::string& file, int type)
{
    // N-up lays out text: a PostScript file listed as text would print its code.
    if (type == kPDLText) return baselibrary::PerformPDLFileManipulation(file, 0, 0);
    // One range test covers the image types, so it depends on their constants staying contiguous
    // from kPDLSunRaster to kPDLJPEG.
    if (type >= kPDLSunRaster && type <= kPDLJPEG)
        return baselibrary::TransformImageFileToPostscript(file, type);
    if (type == kPDLManPage) return baselibrary::ConvertManPageToPostscript(file, 0, 0);
    return false;
}

}  // namespace base

// Both ends are set on every path, so callers need not check for a failed parse.
void PageEndOfCode(const std::string& code, float& endX, float& endY)
{
    float width = 0.0f;
    float height = 0.0f;
    // sscanf counts only the numbers it stores, so text after the second one does not affect the
    // match: "<< /PageSize [612 792] /Policies ..." still gives 612 and 792. An empty code, or one
    // that starts differently, falls through to 596 by 764.
    if (std::sscanf(code.c_str(), "<< /PageSize [%f %f] /ImagingBBox null >> setpagedevice", &width,
                    &height) == 2) {
        endX = width;
        endY = height;
        return;
    }
    endX = 596.0f;
    endY = 764.0f;
}

void SetPageEndFromPaperSize(PostscriptPDLWriter* writer)
{
    std::string code;
    // Without the feature or a current option the code stays empty, and PageEndOfCode then
    // supplies its fixed size.
    if (PostscriptFeature* size = writer->getFeatureByName("AdvPaperSize")) {
        if (const PostscriptOption* option = size->getCurrentOption())
            option->getOptionProperty("Code", code);
    }
    float endX = 0.0f;
    float endY = 0.0f;
    PageEndOfCode(code, endX, endY);
    writer->setPDLAttribute("Page EndX", endX);
    writer->setPDLAttribute("Page EndY", endY);
}

// The roads are static, so the returned pointer stays valid for the whole run. Steps a road does
// not name are null, as is the result for None, so callers test both the road and the step.
const RavelBaseLineOwnRoad* OwnRoad(RavelBaseLineOwnRoadName name)
{
    static const RavelBaseLineOwnRoad kOpalisK20Road = {.print = OpalisK20PrintCallback};
    static const RavelBaseLineOwnRoad kRavelR17Road = {
        .print = RavelR17PrintCallback,
        .paperSize = RavelR17PaperSizeCallback,
        .closeCustomPaper = RavelR17CloseCustomPaperDialog};
    switch (name) {
        case RavelBaseLineOwnRoadName::PjlSettingsAndBanner:
            return &kOpalisK20Road;
        case RavelBaseLineOwnRoadName::PlainWithCustomPaper:
            return &kRavelR17Road;
        case RavelBaseLineOwnRoadName::None:
            break;
    }
    return nullptr;
}

namespace {

void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

bool WithWindow()
{
    return pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability();
}

}  // namespace

std::string JobBaseName()
{
    const char* file =
        pDriverGlobals != nullptr ? pDriverGlobals->getNextTargetFileName(true) : nullptr;
    return file != nullptr ? StripPathExt(file) : "";
}

std::string UserName()
{
    char user[512] = {};
    return GetCurrentUserName(user, sizeof user) ? user : "";
}

// Returns true only when the queue took the job. The steps are optional hooks, each tested before
// use, and ending the run is left to EndPlainRoad.
bool RunPlainRoad(const PlainRoadSteps& steps)
{
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    if (writer == nullptr || pDriverGlobals == nullptr) {
        Log(1, "PrintCallback() - the host has no PostScript writer; nothing printed");
        return false;
    }
    if (steps.collectOptions != nullptr) steps.collectOptions();
    // A run without a file to print prints nothing (never a file of the system in its place).
    const char* first = pDriverGlobals->getNextTargetFileName(true);
    if (first == nullptr || *first == '\0') {
        Log(1, "PrintCallback() - no file to print");
        return false;
    }
    if (!PrintFileHasContent(first, "PrintCallback()")) return false;
    if (!base::HasPrintHelpers()) {
        Log(1, "PrintCallback() - the base library lacks the print helpers; nothing printed");
        return false;
    }
    // Two copies of the name: conversion may change source, while printFile keeps naming the
    // user's file for the messages and the beforeHeader step.
    const std::string printFile = first;
    std::string source = printFile;
    base::SetFontInformation(writer);
    writer->setPDLAttribute("Source Filename", source, 0, 0.0f);
    // Set before the conversion, so the title carries the user's file name and not that of a
    // temporary file.
    writer->setPDLAttribute("Job Title", source, 0, 0.0f);
    writer->setPDLAttribute("Tab Size", 5);
    // Must come before the header and serializeFeatures: the step sets the page end and may, as
    // the Ravel R17's does, add a custom option to AdvPaperSize and make it current.
    if (steps.pageDimensions != nullptr) steps.pageDimensions(writer);
    writer->setDebugMode();
    std::string spoolFile;
    if (!base::AssembleSpoolFilename(spoolFile) || !writer->openPDLFile(spoolFile)) {
        Log(1, "PrintCallback() - cannot create the spool file; nothing printed");
        return false;
    }
    int type = writer->determinePDLFileType(source);
    const char* conversion = ConversionOf(type);
    const bool converted = conversion != nullptr && base::ConvertSource(source, type);
    if (conversion != nullptr && !converted &&
        !GoesOnUnconverted(type, conversion, printFile, "PrintCallback()")) {
        // The spool file is already open here, so a refused job has to close and remove it before
        // leaving.
        writer->closePDLFile();
        ::unlink(spoolFile.c_str());
        return false;
    }
    NoteNUpOfPostScript(type, printFile, "PrintCallback()");
    // The converted file now counts as PostScript, so an image or manual page also gets the
    // header, features and copies below.
    if (converted) type = kPDLPostScript;

    bool written = true;
    // Any other type goes in without header, features or copies; only the jobEnd line, if there is
    // one, still follows it.
    if (type == kPDLPostScript || type == kPDLText) {
        if (steps.beforeHeader != nullptr) written = steps.beforeHeader(writer, printFile);
        // The calls stand before "&& written", so later parts are still attempted after a failure
        // while the failure itself is kept to the end.
        written = writer->writeHeaderBegin(nullptr) && writer->writeHeaderEnd() && written;
        if (steps.afterHeader != nullptr)
            written = writer->writePDLLine(steps.afterHeader) && written;
        written = writer->serializeFeatures() && written;
        int index = 0;
        // A value of -1 is written as one copy; 3.0 gives "<< /NumCopies 3 >> setpagedevice". The
        // longest int still fits the 64 bytes.
        const float copies = GetFeatureOptValue("Copies", &index);
        char code[64];
        std::snprintf(code, sizeof code, "<< /NumCopies %d >> setpagedevice",
                      copies == -1.0f ? 1 : static_cast<int>(copies));
        written = writer->insertPDLFeature(code, "Copies", nullptr) && written;
        written = writer->insertRawData("\r\n") && written;
    }
    written = writer->insertSourceFile(source, type) && written;
    if (steps.jobEnd != nullptr) written = writer->writePDLLine(steps.jobEnd) && written;
    // Closed even after a failed write, and before the booklet step or the submission reads the
    // file by name.
    written = writer->closePDLFile() && written;
    if (!written) {
        ::unlink(spoolFile.c_str());
        // Only a converted source is temporary; otherwise source still names the user's own file,
        // which must not be deleted.
        if (converted) ::unlink(source.c_str());
        Log(1, "PrintCallback() - the job could not be written; nothing printed");
        return false;
    }
    // A booklet replaces the spool file by the imposed one, which the submission takes; a failed
    // booklet leaves the job as it was written.
    if (steps.bookletLayout >= 0 && FeatureIndex("NUpSetting") == steps.bookletLayout)
        base::PerformBookletManipulation(spoolFile);
    // The result is held so that the converted file is removed whether or not the queue took the
    // job.
    const bool submitted = base::SendJobToTransmitQueue(spoolFile);
    // The converted document is the last temporary file of the job, removed once; the user's
    // file stays.
    if (converted) ::unlink(source.c_str());
    return submitted;
}

// Without a window the process ends here, with status 0 or 1. With one, a printed job quits the
// main loop, while a failed job changes nothing and the window stays open for another try.
void EndPlainRoad(bool printed)
{
    if (!WithWindow()) std::exit(printed ? 0 : 1);
    if (printed) {
        pDriverGlobals->notePrinted();
        gtk_main_quit();
    }
}

}  // namespace older::ravelbaseline

namespace {

// Looked up at each call, so the callbacks follow the profile in use at that moment.
const RavelBaseLineOwnRoad* ModelsRoad()
{
    using namespace older::ravelbaseline;
    return OwnRoad(Profile().ownRoad);
}

}  // namespace

extern "C" {

// Does nothing for a model whose profile names no road of its own.
void PrintCallback()
{
    const RavelBaseLineOwnRoad* road = ModelsRoad();
    if (road != nullptr && road->print != nullptr) road->print();
}

// A road without a paper size step, such as the Opalis K20's, gives 0, the same value the Ravel
// R17's step returns.
int PaperSizeCallback()
{
    const RavelBaseLineOwnRoad* road = ModelsRoad();
    return road != nullptr && road->paperSize != nullptr ? road->paperSize() : 0;
}

void CloseCustomPaperDialog()
{
    const RavelBaseLineOwnRoad* road = ModelsRoad();
    if (road != nullptr && road->closeCustomPaper != nullptr) road->closeCustomPaper();
}

void SaveAdvPaperDialogOption() {}

// Reports success without saving anything.
bool SaveAdvPaperSelInfo()
{
    return true;
}

void ReadPaperSelectionDialog() {}

}  // extern "C"
