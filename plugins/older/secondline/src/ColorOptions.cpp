// The colour adjustments dialog: colour correction for RGB data, the CMYK simulation and a
// lightness step, with their summary on the main window.
#include <olderplugin/SecondLine.h>

#include <olderplugin/ListDialogs.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

#include <cmath>
#include <cstdio>
#include <string>

extern "C" {
// One list serves both the opening of the dialog and its Cancel, so the two deal with the same
// features.
extern const char* ColorOptionsDialogFeatureList;
}

namespace older::secondline {

namespace {

constexpr const char* kDialog = "ColorOptionsDialog";

std::string ItemText(const char* list)
{
    // Zeroed first, so a read that writes nothing gives an empty text.
    char text[kSummaryBufferSize] = {};
    GetWidgetPropertyByName(list, "Value", text, sizeof text, nullptr, nullptr, nullptr);
    return text;
}

}  // namespace

std::string ColorOptionsSummary()
{
    float lightness = 0.0f;
    // The range is checked before the cast to int, because converting a float that int cannot hold
    // is undefined; the bound also keeps the number well inside the 16 characters of step. A value
    // of -3.6 becomes "-3", 1000 still passes, and 1000.5 or a NaN becomes "0".
    GetWidgetPropertyByName("LightenDarken", "Value", nullptr, 0, &lightness, nullptr, nullptr);
    // Toward zero; a value no slider holds reads as 0.
    if (!std::isfinite(lightness) || std::fabs(lightness) > 1000.0f) lightness = 0.0f;
    char step[16];
    std::snprintf(step, sizeof step, "%d", static_cast<int>(lightness));
    const SecondLineVariant& variant = Variant();
    return "- " + LabelKey("Color Correction:") + " " + ItemText(variant.colorCorrectionWidget) +
           "&#10;- " + LabelKey("CMYK Color:") + " " + ItemText(variant.cmykColorWidget) +
           "&#10;- " + LabelKey("Lightness:") + (variant.blankBeforeLightness ? " " : "") + step;
}

}  // namespace older::secondline

extern "C" {

void UpdateColorOptionsSummary()
{
    const std::string summary = older::secondline::ColorOptionsSummary();
    SetWidgetPropertyByName("ColorOptionsSummary", "WidgetText", summary.c_str(), 0, 0, 0.0f);
}

void InvokeColorOptionsDialog()
{
    older::OpenListDialog(older::secondline::kDialog, ColorOptionsDialogFeatureList);
}

void ColorOptionsOk()
{
    // The summary is built from the widgets' present values; nothing else is written here.
    UpdateColorOptionsSummary();
    older::ShowWidget(older::secondline::kDialog, false);
}

void ColorOptionsCancel()
{
    // The restore comes before the summary, which reads the widgets: in the other order it would
    // describe the choices just given up.
    RestoreFeaturesWithCurrentValue(ColorOptionsDialogFeatureList);
    UpdateColorOptionsSummary();
    older::ShowWidget(older::secondline::kDialog, false);
}

}  // extern "C"
