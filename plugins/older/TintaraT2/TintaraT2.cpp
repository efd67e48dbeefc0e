// The Tintara T2, a variant of the older second line: its descriptor and profile, the Opalis K7's
// with the model's differences.

// The documents generated from models/older/TintaraT2/ and the help pages its help table
// registers.
#include "TintaraT2Documents.h"

#include "../OpalisK6/OpalisK6Profile.h"
#include "../OpalisK7/OpalisK7Profile.h"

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
inline constexpr auto kTintaraT2A2psMedia =
    JoinedA2psMedia(std::array<OlderA2psMedium, 31>{{
                        {612, 792, "Letter"},
                        {595, 842, "A4"},
                        {612, 1004, "Legal"},
                        {612, 1008, "Legal"},
                        {792, 1224, "Ledger"},
                        {842, 1191, "A3"},
                        {283, 420, "Postcard100x148"},
                        {284, 420, "Postcard100"},
                        {297, 420, "A6"},
                        {288, 432, "Postcard4x6"},
                        {324, 432, "Postcard4.5x6"},
                        {354, 499, "B6"},
                        {360, 504, "Postcard5x7"},
                        {363, 516, "JISB6"},
                        {396, 612, "Statement"},
                        {420, 567, "Postcard148x200"},
                        {420, 595, "A5"},
                        {499, 708, "B5"},
                        {516, 729, "JISB5"},
                        {522, 756, "Executive"},
                        {576, 720, "8x10"},
                        {609, 893, "215x315"},
                        {612, 936, "Folio"},
                        {638, 842, "A4Tab"},
                        {648, 792, "9x11"},
                        {709, 1001, "B4"},
                        {729, 1032, "JISB4"},
                        {864, 1296, "TabloidExtra"},
                        {864, 1368, "12x19"},
                        {907, 1276, "SRA3"},
                        {936, 1368, "13x19"},
                    }},
                    kVariantA2psMiddle, std::array<OlderA2psMedium, 1>{{{499, 709, "ISOB5"}}},
                    kVariantA2psPostCard);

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
