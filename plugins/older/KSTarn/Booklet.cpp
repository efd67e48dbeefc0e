// libKSTarn's booklet: the booklet options dialog's buttons, which hand over to the loading
// plugin's routines by name, and the booklet imposition its plugins' print roads call by name,
// fitted to a sheet named by "FitNewPaperSize" or, without one, by the job's paper size.
#include <olderplugin/JobPaperSheet.h>
#include <olderplugin/LookUpAtCall.h>
#include <olderplugin/NupSelection.h>
#include <olderplugin/PrintHelpers.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SourceConversion.h>

#include <basekit/Logging.h>
#include <basekit/Spooling.h>
#include <uikit/C3DPSBooklet.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

#include <string>

namespace {

struct SheetSize {
    const char* name;
    int width;
    int height;
};

// In points, by the order of the size list the library looks names up in. "8x10" is the 8 x 10 in
// it names (576 x 720), not the 5.25 x 7.25 in envelope the table once gave it.
constexpr SheetSize kSheets[] = {
    {"A4", 595, 842},          {"Letter", 612, 792},       {"Legal", 612, 1008},
    {"Tabloid", 792, 1224},    {"A3", 842, 1191},          {"Hagaki", 283, 420},
    {"Postcard4x6", 288, 432}, {"A6", 297, 420},           {"Tyoukei", 340, 666},
    {"Postcard5x7", 360, 504}, {"B6", 363, 516},           {"Statement", 396, 612},
    {"A5", 420, 595},          {"B5", 516, 729},           {"Executive", 522, 756},
    {"16Kai", 550, 757},       {"DoubleHagaki", 420, 567}, {"8x10", 576, 720},
    {"215x315", 609, 892},     {"A4Oversize", 632, 842},   {"9x11", 648, 792},
    {"Legal13", 612, 936},     {"B4", 729, 1032},          {"8Kai", 757, 1100},
    {"11x15", 792, 1080},      {"12x18", 864, 1296},       {"SRA3", 907, 1276},
    {"Monarch", 279, 540},     {"Envelope10", 297, 684},   {"EnvelopeDL", 312, 624},
    {"Postcard6x9", 432, 648},
};

constexpr int kSheetMargin = 12;

void Log(int level, const std::string& text)
{
    LogMessage(level, "KSTarn", text.c_str());
}

// The loading plugin's routine of that name; null, logged, when no loaded object has it.
void* PluginRoutine(const char* name)
{
    return older::LookUpAtCall(name, {2, "KSTarn", "The plugin has no ", "; skipped"});
}

int ValueIndex(const char* widget)
{
    int index = 0;
    GetWidgetPropertyByName(widget, "Value", nullptr, 0, nullptr, &index, nullptr);
    return index;
}

// The current option's keyword without its first `prefix` characters; empty without one.
std::string KeywordAfter(const char* feature, std::size_t prefix)
{
    std::string keyword;
    if (!GetFeatureOptStr(feature, keyword) || keyword.size() < prefix) return "";
    return keyword.substr(prefix);
}

}  // namespace

// The sheet of a size name in points; Letter (612 x 792) for a name not in the list.
void getPaperSizeByPoints(const char* name, int* width, int* height)
{
    *width = 612;
    *height = 792;
    if (name == nullptr) return;
    for (const SheetSize& sheet : kSheets) {
        if (std::string(sheet.name) == name) {
            *width = sheet.width;
            *height = sheet.height;
            return;
        }
    }
}

// Imposes the spool file as a booklet into spool file + ".booklet" in the transmit queue's spool
// folder; on success the spool file is gone and the name is the booklet's. False (logged) when
// it was not imposed: the spool file and its name stay.
bool M5BookletManipulation(std::string& spoolFile)
{
    if (pDriverGlobals == nullptr) return false;
    if (!kest::IsValidQueueName(pDriverGlobals->getTransmitQueue())) {
        Log(2, "M5BookletManipulation() - the transmit queue's name may not go into a path");
        return false;
    }
    if (older::pBookletEngine == nullptr) older::pBookletEngine = CreateBookletInstance();
    C3DPSBooklet& booklet = *older::pBookletEngine;
    // Outline style 6 without outlines, 8 with; gutter and creep (in tenths, cut) only when they
    // can be read.
    booklet.setOutlineSetting(older::FeatureIndex("N-UpOutlines") == 0 ? 6 : 8);
    int index = 0;
    const float gutter = GetFeatureOptValue("GutterValue", &index);
    if (gutter != -1.0f) booklet.setGutterSize(static_cast<int>(gutter));
    const float creep = GetFeatureOptValue("CreepValue", &index);
    if (creep != -1.0f) booklet.setCreepSize(static_cast<int>(creep * 10.0f));
    // "FitNewPaperSizeA4" names A4; "FitNewPaperSizeOff" (index 0) leaves the job's own paper
    // ("AdvLetter": Letter).
    const std::string sheet = older::FeatureIndex("FitNewPaperSize") != 0
                                  ? KeywordAfter("FitNewPaperSize", 15)
                                  : KeywordAfter("AdvPaperSize", 3);
    int width = 0;
    int height = 0;
    getPaperSizeByPoints(sheet.c_str(), &width, &height);
    // The job's custom size is none of the sheets: the job's paper as the road laid it out.
    int customWidth = 0;
    int customHeight = 0;
    if (older::FeatureIndex("FitNewPaperSize") == 0 && pFeatures != nullptr &&
        pFeatures->CheckCustomPaperSize(customWidth, customHeight))
        older::JobPaperSheet(width, height);
    booklet.setTargetPaperSize(width, height, kSheetMargin, kSheetMargin);
    return older::ImposeBooklet(spoolFile, "M5BookletManipulation()");
}

extern "C" {

void BookletDialogOK()
{
    older::ShowWidget("BookletOptionsDialog", false);
    const int staple = ValueIndex("FinishingSelection_NoStaple");
    const int punch = ValueIndex("FinishingSelection_NoPunch");
    const int booklet = ValueIndex("BookletFinishing");
    if (auto summary = reinterpret_cast<void (*)(int, int, int, int)>(
            PluginRoutine("UpdateFinishingSummary"))) {
        summary(staple, punch, 0, booklet);
    }
}

void BookletDialogCancel()
{
    if (auto restore = reinterpret_cast<void* (*)(void*)>(
            PluginRoutine("RestoreBookletOptionsDialogSelection"))) {
        restore(nullptr);
    }
    older::ShowWidget("BookletOptionsDialog", false);
}

}  // extern "C"

// The pages-per-sheet buttons' move, under its typed name for the plugins over the library.
void UpdateNUPSelection(int position, bool fromButton)
{
    older::UpdateNUPSelection(position, fromButton);
}
