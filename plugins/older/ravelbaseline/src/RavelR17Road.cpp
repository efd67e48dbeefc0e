// The Ravel R17's custom paper dialog (opened from the paper size choice) and its plain
// PostScript road: the header, the features with the custom size as an option of the paper size,
// the copies and the document, no PJL; a booklet chosen as the N-up setting re-imposes the
// spool file before it goes out.
#include <olderplugin/RavelBaseLine.h>
#include <olderplugin/RavelBaseLineRoads.h>

#include <basekit/Logging.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace older::ravelbaseline {

namespace {

constexpr int kPostScript = 1;
constexpr int kText = 2;
constexpr int kBookletLayout = 6;
constexpr const char* kCustomPaperFrame = "Custom Paper Frame";

void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

bool WithWindow()
{
    return pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability();
}

void SetRavelR17PageDimensions(PostscriptPDLWriter* writer)
{
    int width = 0;
    int height = 0;
    if (pFeatures == nullptr || !pFeatures->CheckCustomPaperSize(width, height)) {
        SetPageEndFromPaperSize(writer);
        return;
    }
    if (PostscriptFeature* size = writer->getFeatureByName("AdvPaperSize")) {
        PostscriptOption* option = CreatePostscriptOption();
        option->setOptionProperty("Label", "Custom");
        option->setOptionProperty("Code", R17CustomSizeCode(width, height));
        const int index = size->getOptionCount();
        pDriverGlobals->registerDriverOption("AdvPaperSize", index, "Custom");
        size->addOptionToFeature(option);
        size->setFeatureProperty("CurrentOption", index);
    }
    writer->setPDLAttribute("Page EndX", static_cast<float>(width));
    writer->setPDLAttribute("Page EndY", static_cast<float>(height));
}

// The shared collector of the writer's current options, under the model's name.
void GetRavelR17CurrentFeatureOptions()
{
    GetCurrentFeatureOptions();
}

enum class Outcome { Printed, Failed };

Outcome RunPrintRoad()
{
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    if (writer == nullptr || pDriverGlobals == nullptr) {
        Log(1, "PrintCallback() - the host has no PostScript writer; nothing printed");
        return Outcome::Failed;
    }
    GetRavelR17CurrentFeatureOptions();
    // A run without a file to print prints nothing (never a file of the system in its place).
    const char* first = pDriverGlobals->getNextTargetFileName(true);
    if (first == nullptr || *first == '\0') {
        Log(1, "PrintCallback() - no file to print");
        return Outcome::Failed;
    }
    if (!base::HasPrintHelpers()) {
        Log(1, "PrintCallback() - the base library lacks the print helpers; nothing printed");
        return Outcome::Failed;
    }
    std::string source = first;
    base::SetFontInformation(writer);
    writer->setPDLAttribute("Source Filename", source, 0, 0.0f);
    writer->setPDLAttribute("Job Title", source, 0, 0.0f);
    writer->setPDLAttribute("Tab Size", 5);
    SetRavelR17PageDimensions(writer);
    writer->setDebugMode();
    std::string spoolFile;
    if (!base::AssembleSpoolFilename(spoolFile) || !writer->openPDLFile(spoolFile)) {
        Log(1, "PrintCallback() - cannot create the spool file; nothing printed");
        return Outcome::Failed;
    }
    int type = writer->determinePDLFileType(source);
    const bool converted = base::ConvertSource(source, type);
    if (converted) type = kPostScript;

    bool written = true;
    if (type == kPostScript || type == kText) {
        written = writer->writeHeaderBegin(nullptr) && writer->writeHeaderEnd() && written;
        written = writer->serializeFeatures() && written;
        int index = 0;
        const float copies = GetFeatureOptValue("Copies", &index);
        char code[64];
        std::snprintf(code, sizeof code, "<< /NumCopies %d >> setpagedevice",
                      copies == -1.0f ? 1 : static_cast<int>(copies));
        written = writer->insertPDLFeature(code, "Copies", nullptr) && written;
        written = writer->insertRawData("\r\n") && written;
    }
    written = writer->insertSourceFile(source, type) && written;
    written = writer->closePDLFile() && written;
    if (!written) {
        ::unlink(spoolFile.c_str());
        if (converted) ::unlink(source.c_str());
        Log(1, "PrintCallback() - the job could not be written; nothing printed");
        return Outcome::Failed;
    }
    // A booklet replaces the spool file by the imposed one, which the submission takes; a failed
    // booklet leaves the job as it was written.
    if (FeatureIndex("NUpSetting") == kBookletLayout) base::PerformBookletManipulation(spoolFile);
    const bool submitted = base::SendJobToTransmitQueue(spoolFile);
    // The converted document is the last temporary file of the job, removed once; the user's
    // file stays.
    if (converted) ::unlink(source.c_str());
    return submitted ? Outcome::Printed : Outcome::Failed;
}

}  // namespace

std::string R17CustomSizeCode(int width, int height)
{
    return "<< /PageSize [" + std::to_string(width) + " " + std::to_string(height) +
           "] /Policies << /PageSize 7 >> /ImagingBBox null >> setpagedevice";
}

void RavelR17PrintCallback()
{
    if (WithWindow()) pDriverGlobals->notePrintAsked();
    const Outcome outcome = RunPrintRoad();
    if (!WithWindow()) std::exit(outcome == Outcome::Printed ? 0 : 1);
    if (outcome == Outcome::Printed) {
        pDriverGlobals->notePrinted();
        gtk_main_quit();
    }
}

int RavelR17PaperSizeCallback()
{
    std::string keyword;
    if (!GetFeatureOptStr("AdvPaperSize", keyword) || !FeatureEnabled("CustomPaperWidth")) return 0;
    if (pFeatures == nullptr) return 0;
    if (keyword == "AdvCustom") {
        float width = 0.0f;
        float height = 0.0f;
        std::string units;
        pFeatures->GetCustomPaperInfo(width, height, units);
        // Another size chose before may have disabled the dialog: it opens ready for the user.
        EnableWindow(true, kCustomPaperFrame);
        pFeatures->InvokeCustomPaperDialog(width, height);
    } else {
        pFeatures->setCustomPaperWithDefaultValue();
        EnableWindow(false, kCustomPaperFrame);
    }
    return 0;
}

void RavelR17CloseCustomPaperDialog()
{
    if (pFeatures != nullptr) pFeatures->SaveCustomPaperSize();
    ShowWidget(kCustomPaperFrame, false);
}

}  // namespace older::ravelbaseline
