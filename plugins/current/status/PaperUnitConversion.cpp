// The custom size's unit switch: the pair of the new unit computed from the pair of the unit the
// dialog showed before the switch, in single precision as the dialog holds them.
#include <productplugin/MediaDialogs.h>

#include <features/FeatureAPI.h>
#include <productplugin/ModelProfile.h>

namespace {

// The "PaperUnits" value the custom size is shown in: 0 (inches) at load, then the unit of the
// last switch, or the one Defaults, a job ticket or -o set (the media summary follows each).
int gShownUnit = 0;

constexpr float kMillimetresPerInch = 25.4f;

// A value that cannot be read stays 0 (the feature API has logged the missing feature).
float floatValue(const char* feature)
{
    float value = 0.0f;
    GetFeatureFloatValue(feature, "CurrentFloatValue", value);
    return value;
}

}  // namespace

void kest::FollowShownPaperUnit()
{
    if (!ActiveModel().has(ModelCapability::PaperUnitConversion)) return;
    GetFeatureIntValue("PaperUnits", "CurrentIntValue", gShownUnit);
}

void ConvertMediaUnits()
{
    int unit = gShownUnit;
    GetFeatureIntValue("PaperUnits", "CurrentIntValue", unit);
    // Choosing the unit shown converts nothing.
    if (unit == gShownUnit) return;
    int size = -1;
    GetFeatureIntValue("AdvPaperSize", "CurrentIntValue", size);
    // A standard size holds both pairs already; the unit switched is shown all the same.
    if (size == kest::ActiveModel().customPaperSizeIndex) {
        if (unit == 0) {
            const float width = floatValue("PaperWidthMM");
            const float height = floatValue("PaperHeightMM");
            SetFeatureFloatValue("PaperWidthInches", "CurrentFloatValue",
                                 width / kMillimetresPerInch);
            SetFeatureFloatValue("PaperHeightInches", "CurrentFloatValue",
                                 height / kMillimetresPerInch);
        } else {
            const float width = floatValue("PaperWidthInches");
            const float height = floatValue("PaperHeightInches");
            SetFeatureFloatValue("PaperWidthMM", "CurrentFloatValue", width * kMillimetresPerInch);
            SetFeatureFloatValue("PaperHeightMM", "CurrentFloatValue",
                                 height * kMillimetresPerInch);
        }
    }
    gShownUnit = unit;
}
