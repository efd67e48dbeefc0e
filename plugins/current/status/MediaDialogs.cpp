/*
 * Keeps the paper size, the paper summary and the media picture in step with the chosen size,
 * tray, type and colour. Sizes exist in three forms, hundredths of a millimetre, millimetres and
 * inches, and each path refreshes them together: a custom size is converted from the unit it was
 * entered in, a listed size is looked up in the model's media table. UpdateMediaSummary is the
 * meeting point: OK and Cancel of both dialogs end in it, and it refreshes the picture and the
 * finishing summary last. A custom size given with the job is converted without a dialog and can
 * refuse the job.
 */
#include <productplugin/MediaDialogs.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include <basekit/AttributeMap.h>
#include <features/CoreFeature.h>
#include <features/CoreOption.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <kestrun/AbstractMediaLookup.h>
#include <productplugin/FinishingDialogs.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginSupport.h>

#include "DialogSupport.h"
#include "SummaryValues.h"

namespace {

using kest::LogFunctionFailure;
using kest::SummaryFloatValue;
using kest::SummaryIntValue;
using kest::SummaryOptionText;

// Single precision on purpose: the hundredths written for a custom size are those of the
// single-precision products (6 in gives 15239, not 15240).
constexpr float kMillimetresPerInch = 25.4f;
constexpr float kHundredthsPerMillimetre = 100.0f;

constexpr const char* kSummaryLines = "&#13;- ";

// The summary features, in the order they are written: the inserts' and exception pages' only
// where the model has them.
struct MediaSummaryFeature {
    const char* name;
    // A function rather than a stored flag: the table is a compile-time constant, while the active
    // model is known only at run time.
    bool (*present)();
};
constexpr std::array<MediaSummaryFeature, 4> kMediaSummaryFeatures = {{
    {"Media Summary Menu", [] { return true; }},
    {"Add Covers Job Reference Summary", [] { return true; }},
    {"Add Inserts Job Reference Summary",
     [] { return kest::ActiveModel().has(kest::ModelCapability::Inserts); }},
    {"Add Exceptions Job Reference Summary",
     [] { return kest::ActiveModel().has(kest::ModelCapability::Exceptions); }},
}};

// " [<width> x <height> <unit>]" of the custom size, in the unit the user chose.
std::string CustomSizeText()
{
    // Failures are logged under the caller's name, since this text is one part of that summary.
    const char* function = "UpdateMediaSummary";
    const bool inches = SummaryIntValue(function, "PaperUnits") == 0;
    const double width = SummaryFloatValue(function, inches ? "PaperWidthInches" : "PaperWidthMM");
    const double height =
        SummaryFloatValue(function, inches ? "PaperHeightInches" : "PaperHeightMM");
    const std::string unit =
        kest::Translated(inches ? kest::ActiveModel().customSizeInchUnit : std::string_view("mm"));
    const char* const format = " [%.2f x %.2f %s]";
    // The first call only measures, so a translated unit of whatever length fits. With the unit
    // "in", 8.5 by 11 gives " [8.50 x 11.00 in]", 18 characters; the buffer gets 19 because the
    // second call also writes a terminating null, which the resize then drops.
    const int length = std::snprintf(nullptr, 0, format, width, height, unit.c_str());
    if (length <= 0) return "";
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, width, height, unit.c_str());
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Writes in the order shown and stops at the first failure, so false can mean that some of the
// features already hold the new size.
bool WriteSizeFeatures(int xDim, int yDim, const char* widthFeature, float width,
                       const char* heightFeature, float height)
{
    return SetFeatureIntValue("MediaSizeXDim", "CurrentIntValue", xDim) &&
           SetFeatureIntValue("MediaSizeYDim", "CurrentIntValue", yDim) &&
           SetFeatureFloatValue(widthFeature, "CurrentFloatValue", width) &&
           SetFeatureFloatValue(heightFeature, "CurrentFloatValue", height);
}

}  // namespace

namespace kest {

// The fraction is cut off, not rounded, and values outside the int range are held at its ends.
int HundredthsOfMillimetre(float millimetres)
{
    const float hundredths = millimetres * kHundredthsPerMillimetre;
    // Tested before the limits because each comparison with NaN is false: it would pass both of
    // them and reach the undefined conversion.
    if (std::isnan(hundredths)) return 0;
    // Beyond the int range the conversion would be undefined.
    if (hundredths >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (hundredths <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(hundredths);
}

// Reads the pair of the given unit, then writes the hundredths and the pair of the other unit.
// Unread means that nothing was changed; Unwritten means that a write failed, possibly after
// others had succeeded.
CustomSizeConversion ConvertCustomSize(bool inches)
{
    float width = 0.0f;
    float height = 0.0f;
    if (!GetFeatureFloatValue(inches ? "PaperWidthInches" : "PaperWidthMM", "CurrentFloatValue",
                              width) ||
        !GetFeatureFloatValue(inches ? "PaperHeightInches" : "PaperHeightMM", "CurrentFloatValue",
                              height))
        return CustomSizeConversion::Unread;
    // The unit the user typed in keeps the user's order; the other unit and the hundredths get
    // the width not above the height.
    if (width > height) std::swap(width, height);
    // Only the local values were swapped. An entry of 11 by 8.5 inches stays so in the inch
    // features, while the millimetre features get 215.9 by 279.4.
    const float widthMM = inches ? width * kMillimetresPerInch : width;
    const float heightMM = inches ? height * kMillimetresPerInch : height;
    const bool written =
        inches
            ? WriteSizeFeatures(HundredthsOfMillimetre(widthMM), HundredthsOfMillimetre(heightMM),
                                "PaperWidthMM", widthMM, "PaperHeightMM", heightMM)
            : WriteSizeFeatures(HundredthsOfMillimetre(widthMM), HundredthsOfMillimetre(heightMM),
                                "PaperWidthInches", width / kMillimetresPerInch,
                                "PaperHeightInches", height / kMillimetresPerInch);
    return written ? CustomSizeConversion::Converted : CustomSizeConversion::Unwritten;
}

// True lets the job go on: also when the size is not the custom one, cannot be read, or no
// dimension was given with the job. False comes only from a conversion that failed, and is logged
// first.
bool ConvertCustomSizeGivenWithJob()
{
    const PluginContext context = CurrentPluginContext();
    int size = -1;
    if (!ReadNumber(context, "AdvPaperSize", size) || size != context.model().customPaperSizeIndex)
        return true;
    const auto named = [&](const char* feature) { return GivenOnCommandLine(context, feature); };
    const bool inches = named("PaperWidthInches") || named("PaperHeightInches");
    const bool millimetres = named("PaperWidthMM") || named("PaperHeightMM");
    if (!inches && !millimetres) return true;
    int units = 0;
    ReadNumber(context, "PaperUnits", units);
    // When dimensions in both units were given, PaperUnits decides, 0 standing for inches.
    // Otherwise the unit that was given counts, whatever PaperUnits says: PaperWidthMM alone
    // converts from millimetres.
    const bool fromInches = inches && millimetres ? units == 0 : inches;
    if (ConvertCustomSize(fromInches) == CustomSizeConversion::Converted) return true;
    // Read again from the features so that the message shows the numbers in the order they were
    // entered, not the order used for converting.
    float width = 0.0f, height = 0.0f;
    GetFeatureFloatValue(fromInches ? "PaperWidthInches" : "PaperWidthMM", "CurrentFloatValue",
                         width);
    GetFeatureFloatValue(fromInches ? "PaperHeightInches" : "PaperHeightMM", "CurrentFloatValue",
                         height);
    // Room enough: %g keeps six significant digits, so each number takes at most 13 characters.
    char text[96];
    std::snprintf(text, sizeof text, "%g x %g %s", static_cast<double>(width),
                  static_cast<double>(height), fromInches ? "in" : "mm");
    LogModelMessage(context.model(), 1, "InitializeProductPlugin",
                    std::string("The custom size given with the job, ") + text +
                        ", is past the sizes the model prints - nothing printed");
    return false;
}

}  // namespace kest

// Builds one text and writes it to each summary feature the model has. The size features are
// brought up to date on the way, and the picture and finishing summary follow once the text is
// written.
void UpdateMediaSummary()
{
    const char* function = "UpdateMediaSummary";
    // Every change of the unit but the dialog's own switch (Defaults, a ticket, -o at start, the
    // dialog's Cancel) runs the summary: the next switch converts from the unit it shows.
    kest::FollowShownPaperUnit();
    std::string summary = "- " + SummaryOptionText(function, "AdvPaperSize");
    if (SummaryIntValue(function, "AdvPaperSize") == kest::ActiveModel().customPaperSizeIndex) {
        summary += CustomSizeText();
    } else {
        // Only for listed sizes: the lookup writes both units' width and height, and would replace
        // the dimensions the user entered for a custom size.
        UpdateAdvancedPaperSizeSettings();
    }
    // Tray 0 is described by the paper's type and colour, which makes three lines with the size;
    // another tray is described by its own name, which makes two.
    if (SummaryIntValue(function, "AdvPaperTray") == 0) {
        summary += kSummaryLines + SummaryOptionText(function, "AdvPaperType");
        summary += kSummaryLines + SummaryOptionText(function, "AdvPaperColor");
    } else {
        summary += kSummaryLines + SummaryOptionText(function, "AdvPaperTray");
    }
    for (const MediaSummaryFeature& feature : kMediaSummaryFeatures) {
        if (!feature.present()) continue;
        // The first feature that cannot be written ends the whole update, before the picture and
        // the finishing summary are refreshed.
        if (!SetFeatureTextValue(feature.name, "CurrentTextValue", summary)) {
            LogFunctionFailure(function, "Cannot update Summary Menu features");
            return;
        }
    }
    UpdateMediaMimic();
    UpdateFinishingSummary();
}

// Reads type and colour itself, so it can also be called without the summary. The model maps the
// pair to a base picture and an overlay.
void UpdateMediaMimic()
{
    const char* function = "UpdateMediaMimic";
    const int type = SummaryIntValue(function, "AdvPaperType");
    const int colour = SummaryIntValue(function, "AdvPaperColor");
    // One run of base pictures per colour for each group of types with pictures of their own,
    // and one for all other types, which the overlay tells apart.
    const kest::MediaPictures pictures = kest::ActiveModel().mediaPictures.picturesOf(type, colour);
    SetFeatureIntValue("SummaryMediaBase", "CurrentIntValue", pictures.base);
    SetFeatureIntValue("SummaryMediaOverlay", "CurrentIntValue", pictures.overlay);
}

// Goes from the current size option to its media name, and from there to the dimensions in the
// model's media table. Without a feature or an option it logs and changes nothing.
void UpdateAdvancedPaperSizeSettings()
{
    const char* function = "UpdateAdvancedPaperSizeSettings";
    const kest::PluginContext context = kest::CurrentPluginContext();
    CoreFeature* size = kest::FeatureOf(context, "AdvPaperSize");
    // The number itself is not used; reading it shows that the feature has a current value before
    // its option is fetched.
    int index = 0;
    if (size == nullptr || !size->getFeatureProperty("CurrentIntValue", index)) {
        LogFunctionFailure(function, "Cannot find feature AdvPaperSize");
        return;
    }
    CoreOption* option = size->fetchCurrentOption();
    if (option == nullptr) {
        LogFunctionFailure(function, "Cannot find option for feature AdvPaperSize");
        return;
    }
    std::string mediaName;
    option->getOptionProperty("ZOLTCommand", mediaName);

    // A media name the table does not know leaves the size as it is.
    const std::string table(context.model().mediaTableKey);
    AbstractMediaLookup* lookup = context.mediaLookup;
    int width = 0;
    int height = 0;
    float widthInches = 0.0f;
    float heightInches = 0.0f;
    // Both lookups must succeed before anything is written, so the millimetres and inches always
    // come from the same table entry.
    if (lookup == nullptr || !lookup->getMediaDimensions(table, mediaName, width, height) ||
        !lookup->getMediaSizeInches(table, mediaName, widthInches, heightInches))
        return;
    // The table's whole numbers are hundredths of a millimetre: 21590 is written unchanged to
    // MediaSizeXDim and as 215.9 to PaperWidthMM. The inches are the table's own, not calculated
    // from these. The first failed write skips the rest.
    if (!WriteSizeFeatures(width, height, "PaperWidthMM",
                           static_cast<float>(width) / kHundredthsPerMillimetre, "PaperHeightMM",
                           static_cast<float>(height) / kHundredthsPerMillimetre) ||
        !SetFeatureFloatValue("PaperWidthInches", "CurrentFloatValue", widthInches) ||
        !SetFeatureFloatValue("PaperHeightInches", "CurrentFloatValue", heightInches))
        LogFunctionFailure(function, "Cannot set media values");
}

// No follow-up is needed: opening only saves the values, so the summary still matches them.
void InvokeCustomPaperDialog()
{
    kest::InvokeFeatureDialog("InvokeCustomPaperDialog", "Custom Paper Frame",
                              kest::ActiveModel().dialogFeatures.customPaper.list());
}

// Converts from the unit now selected, then rebuilds the summary. AcceptFeatureDialog is not used
// because a failed conversion must skip the summary, while its follow-up runs in every case.
void CustomPaperDialogOK()
{
    const char* function = "CustomPaperDialogOK";
    // The dialog closes first, whatever follows.
    kest::SetDialogShown(function, "Custom Paper Frame", false);
    int units = 0;
    if (!GetFeatureIntValue("PaperUnits", "CurrentIntValue", units)) {
        LogFunctionFailure(function, "Cannot find feature PaperUnits");
        return;
    }
    // Units 0 means that the inch features hold what the user entered; another value converts from
    // millimetres.
    switch (kest::ConvertCustomSize(units == 0)) {
        case kest::CustomSizeConversion::Unread:
            LogFunctionFailure(function, "Cannot get Paper values");
            return;
        case kest::CustomSizeConversion::Unwritten:
            LogFunctionFailure(function, "Cannot set media values");
            return;
        case kest::CustomSizeConversion::Converted:
            break;
    }
    UpdateMediaSummary();
}

// The summary runs after the saved values are back, so it shows the restored size and also takes
// up the restored paper unit.
void CustomPaperDialogCancel()
{
    kest::CancelFeatureDialog("CustomPaperDialogCancel", "Custom Paper Frame",
                              kest::ActiveModel().dialogFeatures.customPaper.list(),
                              UpdateMediaSummary);
}

void InvokeAdvancedPaperDialog()
{
    kest::InvokeFeatureDialog("InvokeAdvancedPaperDialog", "Advanced Paper Selection Dialog",
                              kest::ActiveModel().dialogFeatures.advancedPaper.list());
}

// Nothing is checked or converted here: for a listed size, the summary itself looks up the new
// dimensions.
void AdvancedPaperDialogOK()
{
    kest::AcceptFeatureDialog("AdvancedPaperDialogOK", "Advanced Paper Selection Dialog",
                              UpdateMediaSummary);
}

void AdvancedPaperDialogCancel()
{
    kest::CancelFeatureDialog("AdvancedPaperDialogCancel", "Advanced Paper Selection Dialog",
                              kest::ActiveModel().dialogFeatures.advancedPaper.list(),
                              UpdateMediaSummary);
}
