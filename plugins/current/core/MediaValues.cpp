/*
 * Turns a media name into paper-size features, in inches, millimetres and hundredths of a
 * millimetre. The sizes come from the model's media table, or from the caller for a custom size,
 * and are then written to the feature set one by one.
 */
#include <productplugin/MediaValues.h>

#include <features/FeatureAPI.h>
#include <kestrun/AbstractMediaLookup.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginContext.h>

namespace {

template <class T>
void setValue(const kest::PluginContext& context, const char* feature, const char* key, T value)
{
    // A feature that cannot be attached is skipped, and the others are still set.
    if (CoreFeature* found = kest::AttachFeature(context.features, feature))
        found->setFeatureProperty(key, value);
}

}  // namespace

void updateMediaValues(std::string& mediaName, int width, int height)
{
    updateMediaValues(kest::CurrentPluginContext(), mediaName, width, height);
}

void updateMediaValues(const kest::PluginContext& context, std::string& mediaName, int width,
                       int height)
{
    AbstractMediaLookup* lookup = context.mediaLookup;
    const std::string table(context.model().mediaTableKey);
    int widthHundredths = 0;
    int heightHundredths = 0;
    float widthInches = 0.0f;
    float heightInches = 0.0f;
    // Both lookups must succeed, and a null lookup counts as an unknown name. Whatever a failed
    // lookup left behind is not used, as the custom case assigns all four values.
    const bool known =
        lookup &&
        lookup->lookupMediaDimensions(table, mediaName, widthHundredths, heightHundredths) &&
        lookup->lookupMediaDimensionsInches(table, mediaName, widthInches, heightInches);
    if (!known) {
        if (mediaName != "custom") return;
        widthHundredths = width;
        heightHundredths = height;
        // An inch is 2540 hundredths of a millimetre, so 21590 gives 8.5.
        widthInches = static_cast<float>(width) / 2540.0f;
        heightInches = static_cast<float>(height) / 2540.0f;
    }
    setValue(context, "PaperWidthInches", "CurrentFloatValue", widthInches);
    setValue(context, "PaperHeightInches", "CurrentFloatValue", heightInches);
    // Dividing by 100.0 keeps the fraction: 21590 gives 215.9.
    setValue(context, "PaperWidthMM", "CurrentFloatValue",
             static_cast<float>(widthHundredths / 100.0));
    setValue(context, "PaperHeightMM", "CurrentFloatValue",
             static_cast<float>(heightHundredths / 100.0));
    setValue(context, "MediaSizeXDim", "CurrentIntValue", widthHundredths);
    setValue(context, "MediaSizeYDim", "CurrentIntValue", heightHundredths);
}
