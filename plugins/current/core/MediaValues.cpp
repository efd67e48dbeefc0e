#include <productplugin/MediaValues.h>

#include <features/FeatureAPI.h>
#include <kestrun/AbstractMediaLookup.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginGlobals.h>

void updateMediaValues(std::string& mediaName, int width, int height)
{
    const std::string table(kest::ActiveModel().mediaTableKey);
    int widthHundredths = 0;
    int heightHundredths = 0;
    float widthInches = 0.0f;
    float heightInches = 0.0f;
    const bool known =
        pMediaLookup &&
        pMediaLookup->lookupMediaDimensions(table, mediaName, widthHundredths, heightHundredths) &&
        pMediaLookup->lookupMediaDimensionsInches(table, mediaName, widthInches, heightInches);
    if (!known) {
        if (mediaName != "custom") return;
        widthHundredths = width;
        heightHundredths = height;
        widthInches = static_cast<float>(width) / 2540.0f;
        heightInches = static_cast<float>(height) / 2540.0f;
    }
    SetFeatureFloatValue("PaperWidthInches", "CurrentFloatValue", widthInches);
    SetFeatureFloatValue("PaperHeightInches", "CurrentFloatValue", heightInches);
    SetFeatureFloatValue("PaperWidthMM", "CurrentFloatValue",
                         static_cast<float>(widthHundredths / 100.0));
    SetFeatureFloatValue("PaperHeightMM", "CurrentFloatValue",
                         static_cast<float>(heightHundredths / 100.0));
    SetFeatureIntValue("MediaSizeXDim", "CurrentIntValue", widthHundredths);
    SetFeatureIntValue("MediaSizeYDim", "CurrentIntValue", heightHundredths);
}
