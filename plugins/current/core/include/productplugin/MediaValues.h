// The paper-size features of a media name, from the model's table in the media lookup.
#pragma once

#include <string>

// Sets the paper-size features ("PaperWidthInches", "PaperHeightInches", "PaperWidthMM",
// "PaperHeightMM", "MediaSizeXDim", "MediaSizeYDim") from the media table's dimensions of the
// name; for "custom", which the table does not hold, from width and height (hundredths of a
// millimetre). An unknown name other than "custom" changes nothing.
void updateMediaValues(std::string& mediaName, int width, int height);
