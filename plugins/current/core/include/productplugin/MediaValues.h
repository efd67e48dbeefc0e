// The paper-size features of a media name, from the model's table in the media lookup.
#pragma once

#include <string>

namespace kest {
struct PluginContext;
}

// Sets the paper-size features ("PaperWidthInches", "PaperHeightInches", "PaperWidthMM",
// "PaperHeightMM", "MediaSizeXDim", "MediaSizeYDim") from the media table's dimensions of the
// name; for "custom", which the table does not hold, from width and height (hundredths of a
// millimetre). An unknown name other than "custom" changes nothing.
// The context's features, media lookup and model; without one, the bound context's.
void updateMediaValues(const kest::PluginContext& context, std::string& mediaName, int width,
                       int height);
void updateMediaValues(std::string& mediaName, int width, int height);
