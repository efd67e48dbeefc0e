// The job's page-device settings as PostScript: one setpagedevice block asking for everything at
// once, falling back to one setpagedevice per setting when the device refuses the whole.
#pragma once

#include <string>

class CoreFeatureSet;

namespace kest {

struct ModelProfile;

struct PageDeviceSettings {
    int widthPoints = 0;
    int heightPoints = 0;
    std::string mediaType;     // "ZOLTCommand" of "AdvPaperType"
    std::string mediaColor;    // of "AdvPaperColor"
    std::string inputTray;     // of "AdvPaperTray"
    int duplex = 0;            // "Duplex": 0, 1 or 2
    std::string printQuality;  // "ZOLTCommand" of "PrintQuality"
    bool grey = false;         // "ColorAdjustment" 4
    bool colourModel = true;   // whether the block asks for a process colour model at all
};

// Hundredths of a millimetre to points, in single precision, truncated toward zero.
int HundredthsToPoints(int hundredths);
// The duplex entry of a "Duplex" value; null for a value other than 0, 1 or 2.
const char* DuplexEntry(int duplex);

// The block itself. Texts inside PostScript strings are escaped; a text without "\", "(", ")"
// or control bytes comes out unchanged.
std::string PageDeviceBlock(const PageDeviceSettings& settings);

// Reads the settings from the features, as the model has them; logs the first failure (level 2,
// module "ClientDefaultPSCallback") and returns false.
bool ReadPageDeviceSettings(const ModelProfile& model, CoreFeatureSet* features,
                            PageDeviceSettings& settings);

}  // namespace kest

extern "C" {

// PostScript callback named by the feature definitions: appends the page-device block to out.
// On failure out keeps what it held and the result is false.
bool ClientDefaultPSCallback(CoreFeatureSet* features, std::string& out);

}  // extern "C"
