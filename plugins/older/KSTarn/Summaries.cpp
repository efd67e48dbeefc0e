// libKSTarn's settings and summaries: the stored settings as the printer base library loads them,
// saving them as a settings file, the paper summary ("- " lines, a chosen tray ending it) and the
// transparency separators' summary ("-  " lines).
#include <olderplugin/CustomPaperSize.h>
#include <olderplugin/SharedRoutines.h>

#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/ZoltRead.h>

#include <string>

namespace {

using older::WidgetValueText;

// The size text with the custom size's dimensions when the size is the custom one.
std::string SizeWithDimensions(const std::string& size, bool sizeChanged)
{
    std::string text = size;
    if (pFeatures != nullptr) pFeatures->AppendCustomDimension(text, size, sizeChanged);
    return text;
}

void SetText(const char* label, const std::string& text)
{
    SetWidgetPropertyByName(label, "WidgetText", text.c_str(), 0, 0, 0.0f);
}

}  // namespace

// The separators' summary: a line for each item whose widget and label can both be read.
void UpdateSeparatorSummary()
{
    std::string summary;
    std::string text;
    std::string label;
    if (WidgetValueText("AdvPaperSize", text) && WidgetValueText("AdvPaperSize Label", label))
        summary += "-  " + SizeWithDimensions(text, false) + "&#13;";
    if (WidgetValueText("AdvPaperType", text) && WidgetValueText("AdvPaperType Label", label))
        summary += "-  " + text + "&#13;";
    if (WidgetValueText("SeparatorColor", text) && WidgetValueText("SeparatorColor Label", label))
        summary += "-  " + text;
    SetText("Transparency Separators Summary", summary);
}

extern "C" {

void LoadQueueSettings()
{
    older::LoadQueueSettings();
}

void LoadAttributes(const char* file, bool flag)
{
    older::LoadAttributes(file, flag);
}

// The features as a settings file; true also when the host could not write it (it logs why).
bool SaveAttributes(const char* file, bool flag)
{
    if (file != nullptr && WriteZOLT(file, flag)) WriteZOLTEnd();
    return true;
}

void SaveQueueSettings()
{
    if (pDriverGlobals != nullptr) {
        const std::string file = pDriverGlobals->getExecutableLocation() + "/.settings";
        SaveAttributes(file.c_str(), true);
    }
    gtk_main_quit();
}

// The paper summary: "- " and the size, then "- " and a chosen tray alone, or the colour and the
// type of an automatic tray, "&#13;" between the lines.
int UpdateAdvPaperSummary(bool sizeChanged)
{
    if (!FeatureEnabled("AdvPaperSize")) return 1;
    std::string summary;
    std::string text;
    if (WidgetValueText("AdvPaperSize", text))
        summary = "- " + SizeWithDimensions(text, sizeChanged) + "&#13;";
    int tray = 0;
    if (GetWidgetPropertyByName("AdvPaperTray", "Value", nullptr, 0, nullptr, &tray, nullptr) &&
        tray != 0) {
        WidgetValueText("AdvPaperTray", text);
        summary += "- " + text + "&#13;";
    } else {
        if (WidgetValueText("PKeyMediaColor", text)) summary += "- " + text + "&#13;";
        if (WidgetValueText("AdvPaperType", text)) summary += "- " + text;
    }
    // A label the plugin's window lacks is passed over.
    for (const char* label : {"Main Media Summary", "Advanced Paper Media Summary",
                              "Transparency Separators Summary"}) {
        if (GetWidgetByName(label) != nullptr) SetText(label, summary);
    }
    return 1;
}

int UpdateAdvPaperSummaryViaComboBox()
{
    return UpdateAdvPaperSummary(false);
}

int UpdateAdvPaperSummaryViaDropList()
{
    return UpdateAdvPaperSummary(false);
}

// The custom size chosen in the advanced dialog asks for its size at once.
int UpdateAdvPaperSizeSummary()
{
    older::OpenCustomPaperFrameIfChosen("AdvPaperSize");
    return UpdateAdvPaperSummary(true);
}

void UpdateTransparencySeparatorPaperSummary()
{
    UpdateSeparatorSummary();
}

}  // extern "C"

// The custom size dialog's OK (shared/paper) refreshes the paper summary through this name.
namespace older {

bool UpdateAdvPaperSummary(bool sizeListChanged)
{
    return ::UpdateAdvPaperSummary(sizeListChanged) != 0;
}

}  // namespace older
