// The text options' margins between inches and centimetres, apart from the summary so that a line
// with a summary of its own can take the conversion alone.
#include <olderplugin/TextOptions.h>

#include <uikit/Host.h>

namespace older {

bool marginUnitsSeen = false;
int previousMarginUnits = 0;

namespace {

constexpr const char* kMargins[] = {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin"};
constexpr double kCentimetresPerInch = 2.54;

}  // namespace

float SpinValue(const char* spin)
{
    float value = 0.0f;
    GetWidgetPropertyByName(spin, "Value", nullptr, 0, &value, nullptr, nullptr);
    return value;
}

}  // namespace older

extern "C" {

// Both unit items call it; the margins are converted from the unit the conversion last recorded.
void ConvertMarginUnits()
{
    int current = 0;
    if (!older::marginUnitsSeen) {
        GetPreviousCurrentOption("MarginUnits", &older::previousMarginUnits, &current);
        older::marginUnitsSeen = true;
    } else {
        GetFeatureOptValue("MarginUnits", &current);
    }
    if (current == older::previousMarginUnits) return;
    if (current > 1 || older::previousMarginUnits > 1) return;
    for (const char* margin : older::kMargins) {
        const double value = static_cast<double>(older::SpinValue(margin));
        const double converted =
            current == 0 ? value / older::kCentimetresPerInch : value * older::kCentimetresPerInch;
        SetWidgetPropertyByName(margin, "Value", nullptr, 0, 0, static_cast<float>(converted));
    }
    older::previousMarginUnits = current;
}

}  // extern "C"
