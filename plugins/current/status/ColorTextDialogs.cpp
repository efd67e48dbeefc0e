#include <productplugin/ColorTextDialogs.h>

#include <array>
#include <string>

#include <features/FeatureAPI.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginSupport.h>

#include "DialogSupport.h"
#include "PlainDialog.h"
#include "SummaryValues.h"

namespace {

// The colour mode whose options the summary describes.
constexpr int kCustomColorMode = 3;
// Single precision on purpose, like every margin value.
constexpr float kCentimetresPerInch = 2.54f;

constexpr const char* kColorOptions = "ColorOptionsDialog";
constexpr const char* kTextOptions = "TextOptionsDialog";

struct MarginPair {
    const char* inches;
    const char* centimetres;
};
constexpr std::array<MarginPair, 4> kMargins = {{{"TopMarginInches", "TopMarginCM"},
                                                 {"BottomMarginInches", "BottomMarginCM"},
                                                 {"LeftMarginInches", "LeftMarginCM"},
                                                 {"RightMarginInches", "RightMarginCM"}}};

// The text options dialog's OK and Cancel name their dialog in double quotes when it is missing.
void HideTextOptions(const char* callback)
{
    if (SetFeatureBoolValue(kTextOptions, "Visibility", false)) return;
    kest::LogFunctionFailure(callback, std::string("Cannot find feature \"") + kTextOptions + "\"");
}

}  // namespace

void UpdateColorOptionsSummary()
{
    const char* function = "UpdateColorOptionsSummary";
    std::string summary;
    if (kest::SummaryIntValue(function, "ColorMode") == kCustomColorMode) {
        summary = kest::Translated("Color Correction:") + " " +
                  kest::SummaryOptionText(function, "ColorAdjustment") + "&#13;" +
                  kest::Translated("Lightness:") + " " +
                  std::to_string(kest::SummaryIntValue(function, "LightenDarken"));
    }
    SetFeatureTextValue("AdvancedColorOptionsSummary", "CurrentTextValue", summary);
}

namespace {

// One set of margins derived from the other, single precision, as written: no limits.
void convertMargins(bool fromCentimetres)
{
    const char* function = "UpdateMargins";
    for (const MarginPair& margin : kMargins) {
        const char* source = fromCentimetres ? margin.centimetres : margin.inches;
        const char* target = fromCentimetres ? margin.inches : margin.centimetres;
        float value = 0.0f;
        // A margin that cannot be read leaves its counterpart as it is rather than zeroing it.
        if (!GetFeatureFloatValue(source, "CurrentFloatValue", value)) {
            kest::LogFunctionFailure(function,
                                     std::string("Cannot get value of feature ") + source);
            continue;
        }
        const float converted =
            fromCentimetres ? value / kCentimetresPerInch : value * kCentimetresPerInch;
        SetFeatureFloatValue(target, "CurrentFloatValue", converted);
    }
}

}  // namespace

void UpdateMargins()
{
    convertMargins(kest::SummaryIntValue("UpdateMargins", "MarginUnits") == 1);
}

void kest::ConvertMarginsGivenWithJob(const PluginContext& context)
{
    bool inches = false, centimetres = false;
    for (const MarginPair& margin : kMargins) {
        inches = inches || GivenOnCommandLine(context, margin.inches);
        centimetres = centimetres || GivenOnCommandLine(context, margin.centimetres);
    }
    // The text renderer reads the inch margins: centimetres given alone would print the margins
    // the job had before.
    if (inches != centimetres) return convertMargins(centimetres);
    if (inches || GivenOnCommandLine(context, "MarginUnits")) UpdateMargins();
}

// The dialog's controls keep the summary in step (the GUI definition binds them): Cancel rebuilds
// it from what it put back.
KEST_FEATURE_DIALOG(InvokeColorOptionsDialog, ColorOptionsDialogOK, ColorOptionsDialogCancel,
                    kColorOptions, kest::ActiveModel().dialogFeatures.colourOptions.list(),
                    UpdateColorOptionsSummary)

void InvokeTextOptionsDialog()
{
    kest::InvokeFeatureDialog("InvokeTextOptionsDialog", kTextOptions,
                              kest::ActiveModel().dialogFeatures.textOptions.list());
}

void TextOptionsDialogOK()
{
    HideTextOptions("TextOptionsDialogOK");
}

void TextOptionsDialogCancel()
{
    HideTextOptions("TextOptionsDialogCancel");
    kest::RestoreDialogFeatures(kest::ActiveModel().dialogFeatures.textOptions.list());
    UpdateMargins();
}
