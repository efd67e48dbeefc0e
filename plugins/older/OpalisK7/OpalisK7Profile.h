// The Opalis K7's profile: the Opalis K6's with the variant's differences; the Tintara T2 is
// written against it. The documents and help pages are the including plugin's own (its generated
// documents header comes first, then the Opalis K6's profile).
#pragma once

#include <olderplugin/SecondLine.h>
#include <olderplugin/SecondLineVariant.h>
#include <olderplugin/VariantPrintRoad.h>

#include <algorithm>
#include <array>

namespace older::models {

// The PJL-comment ticket, the print road and the booklet dialog
// The colour-mode lines end without ";".
inline constexpr const char* kOpalisK7ColorModeLines[] = {
    "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC\n",
    "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE\n",
};
// PrintQuality: enhanced, standard, toner saver.
inline constexpr const char* kOpalisK7PrintModes[] = {"PREMIUM", "STANDARD", "DRAFT"};
// PrintingOptimizations: off prints for speed, on for economy.
inline constexpr const char* kOpalisK7PrintAspectLines[] = {
    "@PJL COMMENT OID_ATT_PRINT_ASPECT OID_VAL_PRINT_FOR_SPEED;\r\n",
    "@PJL COMMENT OID_ATT_PRINT_ASPECT OID_VAL_PRINT_FOR_ECONOMY;\r\n",
};
inline constexpr older::PjlCommentDialect kOpalisK7Ticket = {
    .colorModeLines = kOpalisK7ColorModeLines,
    .printModes = kOpalisK7PrintModes,
    .lastFeature = "PrintingOptimizations",
    .lastLines = kOpalisK7PrintAspectLines,
};
inline constexpr const char* kOpalisK7PageDevice[] = {
    "/Collate true",
    "/FaceUpDown true",
    "/Jog 3",
    "/MediaType (Unspecified)",
    "/MediaColor (Unspecified)",
    "/Staple 0",
    "/Punch 0",
    "/Booklet false",
    "/LeadingEdge 2",
    "/Fold 0",
    "/Duplex false",
    "/Tumble false",
    "/MediaPosition null",
    "/ManualFeed false",
    "/OutputType null",
    "/PageSize [612 792]",
    "/ImagingBBox null",
    "/NumCopies 1",
};

// a2ps media: the rows both variants share (envelopes and the Asian sizes) between each model's
// head and tail.
template <std::size_t... N>
constexpr auto JoinedA2psMedia(const std::array<OlderA2psMedium, N>&... parts)
{
    std::array<OlderA2psMedium, (N + ...)> rows{};
    auto at = rows.begin();
    ((at = std::copy(parts.begin(), parts.end(), at)), ...);
    return rows;
}
inline constexpr std::array<OlderA2psMedium, 20> kVariantA2psMiddle = {{
    {459, 649, "C5Env"},        {649, 918, "C4Env"},    {297, 684, "Com10Env"},
    {279, 540, "MonarchEnv"},   {378, 522, "EnvA7"},    {312, 624, "DLEnv"},
    {323, 459, "C6Env"},        {792, 1080, "11x15"},   {550, 757, "16Kai"},
    {553, 765, "16KaiB"},       {315, 414, "55Env"},    {261, 468, "675Env"},
    {432, 648, "6x9Env"},       {609, 892, "846x124"},  {757, 1100, "8Kai"},
    {765, 1106, "8KaiB"},       {340, 666, "Choukei3"}, {255, 581, "Choukei4"},
    {567, 420, "DoubleHagaki"}, {216, 360, "Index"},
}};
inline constexpr std::array<OlderA2psMedium, 1> kVariantA2psPostCard = {{{252, 396, "PostCard"}}};
// Letter is 612 x 791; B5 is ISOB5's size, so there is no ISOB5 row.
inline constexpr auto kOpalisK7A2psMedia =
    JoinedA2psMedia(std::array<OlderA2psMedium, 31>{{
                        {612, 791, "Letter"},
                        {595, 842, "A4"},
                        {612, 1004, "Legal"},
                        {612, 1009, "Legal"},
                        {792, 1224, "Ledger"},
                        {842, 1191, "A3"},
                        {284, 419, "Postcard100x148"},
                        {284, 420, "Postcard100"},
                        {297, 420, "A6"},
                        {289, 432, "Postcard4x6"},
                        {324, 432, "Postcard4.5x6"},
                        {354, 499, "B6"},
                        {360, 504, "5x7"},
                        {363, 516, "JISB6"},
                        {396, 612, "Statement"},
                        {419, 567, "Postcard148x200"},
                        {425, 595, "A5"},
                        {499, 709, "B5"},
                        {516, 729, "JISB5"},
                        {522, 756, "Executive"},
                        {576, 720, "8x10"},
                        {609, 893, "215x315"},
                        {612, 935, "Folio"},
                        {632, 842, "A4Oversized"},
                        {649, 791, "9x11"},
                        {709, 1002, "B4"},
                        {729, 1032, "JISB4"},
                        {864, 1296, "OversizedTabloid"},
                        {864, 1368, "12x19"},
                        {907, 1276, "SRA3"},
                        {936, 1368, "13x19"},
                    }},
                    kVariantA2psMiddle, kVariantA2psPostCard);

inline constexpr older::secondline::SecondLineVariant kOpalisK7Variant = {
    .ticket = &kOpalisK7Ticket,
    .pageDeviceDefaults = kOpalisK7PageDevice,
    .faxBlockAfterHeader = true,
    .printRoad = older::secondline::RunVariantPrintRoad,
    .jobTypeCheck = older::secondline::VariantJobTypeCheck,
};

inline constexpr SecondLineProfile kOpalisK7Profile = [] {
    SecondLineProfile profile = kOpalisK6Profile;
    profile.common.removedOptions = ",MonoColorMode,PageLayout,";
    profile.variant = &kOpalisK7Variant;
    // The print road and the booklet dialog: the finishers from 3 (FinisherProf, FinisherLPF,
    // FinisherLPFCZFold) have the booklet maker's block.
    profile.common.fontFromFeatures = true;
    profile.common.a2psMedia = kOpalisK7A2psMedia;
    profile.common.finisherCount = 6;
    profile.firstBookletFinisher = 3;
    profile.common.bookletDialog = {290, 330, 245, 425, 350};
    return profile;
}();

}  // namespace older::models
