// The custom size's unit switch: the pair of the new unit computed from the pair of the old one,
// in single precision as the dialog holds them.
#include <productplugin/MediaDialogs.h>

#include <features/FeatureAPI.h>
#include <productplugin/ModelProfile.h>

namespace {

// The "PaperUnits" value of the last conversion: 0 (inches) until one has run.
int gConvertedUnit = 0;

constexpr float kMillimetresPerInch = 25.4f;

// A value that cannot be read stays 0 (the feature API has logged the missing feature).
float floatValue(const char* feature)
{
    float value = 0.0f;
    GetFeatureFloatValue(feature, "CurrentFloatValue", value);
    return value;
}

}  // namespace

void ConvertMediaUnits()
{
    int size = -1;
    GetFeatureIntValue("AdvPaperSize", "CurrentIntValue", size);
    if (size != kest::ActiveModel().customPaperSizeIndex) return;
    int unit = gConvertedUnit;
    GetFeatureIntValue("PaperUnits", "CurrentIntValue", unit);
    if (unit == gConvertedUnit) return;
    if (unit == 0) {
        const float width = floatValue("PaperWidthMM");
        const float height = floatValue("PaperHeightMM");
        SetFeatureFloatValue("PaperWidthInches", "CurrentFloatValue", width / kMillimetresPerInch);
        SetFeatureFloatValue("PaperHeightInches", "CurrentFloatValue",
                             height / kMillimetresPerInch);
    } else {
        const float width = floatValue("PaperWidthInches");
        const float height = floatValue("PaperHeightInches");
        SetFeatureFloatValue("PaperWidthMM", "CurrentFloatValue", width * kMillimetresPerInch);
        SetFeatureFloatValue("PaperHeightMM", "CurrentFloatValue", height * kMillimetresPerInch);
    }
    gConvertedUnit = unit;
}
