// The printer base library's window: the paper summary and the window by driver mode, with the
// status session the library shares by name (Session.cpp opens it).
#include <olderplugin/PrinterBase.h>

#include <basekit/Logging.h>
#include <olderplugin/CustomPaperSize.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>

#include <string>

extern "C" {
// Null while printer status is off; shared by name with the host.
BaseBiDiSession* pBiDi = nullptr;
// The lists the shared paper and custom size dialogs read: the loading plugin's definitions,
// found first, serve; the library's own stand when a plugin has none.
const char* AdvPaperFeatureList = ",";
const char* QelPaperFeatureList = ",";
const char* CustomPaperSizeFeatureList = ",PaperUnits,CustomPaperWidth,CustomPaperHeight,";
}

namespace older::printerbase {

namespace {

// The profile's notice as the host translates it, else in small type; none leaves the label's.
void SetNotice(const char* label, const char* notice)
{
    if (notice == nullptr) return;
    char text[512] = {};
    const bool translated =
        pDriverGlobals != nullptr && pDriverGlobals->translateMessage(notice, text, sizeof text);
    const std::string markup = std::string("<small>") + notice + "</small>";
    SetWidgetPropertyByName(label, "WidgetText", translated ? text : markup.c_str(), 0, 0, 0.0f);
}

}  // namespace

bool UpdateAdvPaperSummary(bool sizeChanged)
{
    if (!FeatureEnabled("AdvPaperSize")) return true;
    std::string summary;
    std::string text;
    if (WidgetValueText("AdvPaperSize", text)) {
        summary = text;
        if (pFeatures != nullptr) pFeatures->AppendCustomDimension(summary, text, sizeChanged);
    }
    if (WidgetValueText("AdvPaperType", text)) summary += ", " + text;
    if (WidgetValueText("AdvPaperTray", text)) summary += "&#13;" + text;
    for (const char* label : {"Main Media Summary", "Advanced Paper Media Summary"}) {
        SetWidgetPropertyByName(label, "WidgetText", summary.c_str(), 0, 0, 0.0f);
    }
    return true;
}

void SetDriverState(const char* modelName)
{
    SetNotice("Copyright Text Label", LibraryProfile().copyrightNotice);
    SetNotice("Trademark Text Label", LibraryProfile().trademarkNotice);
    // The window by mode is every older line's (the library's profile: its family's title, the
    // target names as they are).
    older::SetDriverState(modelName);
}

}  // namespace older::printerbase

// What the shared advanced paper dialog asks of the object that carries it (its list callbacks
// UpdateAdvPaperSummaryViaComboBox and UpdateAdvPaperSizeSummary among them): the library's
// summary. The printer plugins' windows have no paper menus to bring in line with the store.
namespace older {

bool UpdateAdvPaperSummary(bool sizeListChanged)
{
    // The custom size chosen in the advanced dialog's size list asks for its size at once, from
    // the one kept; the summary then shows it.
    if (sizeListChanged && FeatureEnabled("AdvPaperSize"))
        OpenCustomPaperFrameIfChosen("AdvPaperSize");
    return printerbase::UpdateAdvPaperSummary(sizeListChanged);
}

void PresetMediaSelectionOpts() {}

}  // namespace older
