// The Tintara T2, a variant of the older second line: its descriptor and profile, the Opalis K7's
// with the model's differences.

// The documents generated from models/older/TintaraT2/ and the help pages its help table
// registers.
#include "TintaraT2Documents.h"

#include "../OpalisK6/OpalisK6Profile.h"
#include "../OpalisK7/OpalisK7Profile.h"

#include <algorithm>
#include <array>
#include <iterator>

extern "C" {
const char* _CorvaneSOVersion = "1.0";
// The display name of a sibling model, as the model's library has always carried it.
const char* _CorvaneSODisplayName = "Opalis K8 Library";
const char* _CorvaneSOInitializeFunction = "InitializeProductPlugin";
int _lib_version = 1;
}

namespace older::models {

// The PJL-comment ticket, the print road and the booklet dialog
inline constexpr const char* kTintaraT2ColorModeLines[] = {
    "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC;\n",
    "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n",
};
// PrintQuality: photo, enhanced, standard, fast.
inline constexpr const char* kTintaraT2PrintModes[] = {"PREMIUM", "STANDARD", "DRAFT",
                                                       "FAST_COLOR"};
// PaperCompensation: the anti-wrinkle line.
inline constexpr const char* kTintaraT2AntiWrinkleLines[] = {
    "@PJL COMMENT OID_ATT_ANTI_WRINKLE OID_VAL_ANTI_WRINKLE_OFF;\n",
    "@PJL COMMENT OID_ATT_ANTI_WRINKLE OID_VAL_ANTI_WRINKLE_ON;\n",
};
inline constexpr older::PjlCommentDialect kTintaraT2Ticket = {
    .colorModeLines = kTintaraT2ColorModeLines,
    .printModes = kTintaraT2PrintModes,
    .feedEdgeWithFold = true,
    .lastFeature = "PaperCompensation",
    .lastLines = kTintaraT2AntiWrinkleLines,
};
// The Opalis K7's, face up and leading edge 1.
inline constexpr auto kTintaraT2PageDevice = [] {
    std::array<const char*, std::size(kOpalisK7PageDevice)> entries{};
    std::copy(std::begin(kOpalisK7PageDevice), std::end(kOpalisK7PageDevice), entries.begin());
    entries[1] = "/OutputFaceUp true";  // for "/FaceUpDown true"
    entries[8] = "/LeadingEdge 1";      // for "/LeadingEdge 2"
    return entries;
}();
// a2ps media: the line's with the tab sheet in place of the oversized A4.
inline constexpr auto kTintaraT2A2psMedia =
    older::firstline::ChangedA2psMedia<53>({{23, {638, 842, "A4Tab"}}});

inline constexpr older::secondline::SecondLineVariant kTintaraT2Variant = [] {
    older::secondline::SecondLineVariant variant = kOpalisK7Variant;
    variant.ticket = &kTintaraT2Ticket;
    variant.pageDeviceDefaults = kTintaraT2PageDevice;
    variant.faxBlockAfterHeader = false;
    return variant;
}();

// External, for the tests that compile this file beside the line's code (local to the plugin).
extern const SecondLineProfile kTintaraT2;
constexpr SecondLineProfile kTintaraT2 = [] {
    SecondLineProfile profile = kOpalisK7Profile;
    profile.common.removedOptions = ",MonoColorMode,PageLayout,FaceUpDown,";
    profile.variant = &kTintaraT2Variant;
    // The print road and the booklet dialog: the text options are the Opalis K6's; only
    // FinisherHVFBM (3) has the booklet maker's block; OK with edge-to-edge printing sets the
    // margins.
    profile.common.fontFromFeatures = false;
    profile.common.a2psMedia = kTintaraT2A2psMedia;
    profile.common.finisherCount = 4;
    profile.common.bookletDialog = {290, 390, 305, 485, 410};
    profile.common.bookletEdgeToEdgeMargin = 0.19f;
    profile.common.dialogLists.booklet =
        ",GutterValue,CreepValue,BookletFinishing,BookletOptionSetting,BookletCreation,"
        "PageBorders,FitNewPaperSize,EdgeToEdgePrinting,";
    return profile;
}();

}  // namespace older::models

extern "C" bool InitializeProductPlugin(GlobalDriverInfo* info)
{
    return older::secondline::InitializeSecondLine(info, older::models::kTintaraT2);
}
