/*
 * Turns the user's page choices into PostScript for the device and into page dimensions for the
 * PDL writer. A PageSetupProfile holds a model line's tables; CurrentPageSetupChoice reads option
 * indices from the host, BuildPageSetupCode maps them through the tables, and InsertPageSetupCode
 * hands the resulting texts to the writer. Page size takes its own path through SetPageDimensions,
 * which uses a custom size, a sheet table or the size written in the current option's code. The
 * tables for media and output are read by position, so their order must follow the order of the
 * options.
 */
#include <olderplugin/PageSetup.h>

#include <basekit/Logging.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>

#include <cstdio>

namespace older {

namespace {

// Reads the numbers back out of an option's code: "6 dict dup /PageSize [612 792]" gives 612 and
// 792. The text up to the bracket must agree with customPrefix below, or a custom size's code can
// no longer be read.
constexpr const char* kSecondLineSizePatterns[] = {"6 dict dup /PageSize [%f %f]"};

// The paper type's option index picks the row directly, so inserting or reordering rows changes
// the code of every type after it. Index 0 has a null code and inserts nothing; index 1 asks for
// (stationary).
constexpr MediaClassRow kSecondLineMediaClasses[] = {
    {"AdvPrinterDefault", nullptr},
    {"AdvPlain", "<< /MediaClass (stationary) >> setpagedevice"},
    {"AdvPlainReloaded", "<< /MediaClass (used) >> setpagedevice"},
    {"AdvPunched", "<< /MediaClass (holed) >> setpagedevice"},
    {"AdvLetterhead", "<< /MediaClass (letterhead) >> setpagedevice"},
    {"AdvTransparency", "<< /MediaClass (transparency) >> setpagedevice"},
    {"AdvLightweight", "<< /MediaClass (thin) /ManualFeed true >> setpagedevice"},
    {"AdvHeavyweight", "<< /MediaClass (thick1) >> setpagedevice"},
    {"AdvHeavyweightReloaded", "<< /MediaClass (thick1 side2) >> setpagedevice"},
    {"AdvExHeavyweight", "<< /MediaClass (thick2) >> setpagedevice"},
    {"AdvExHeavyweightReloaded", "<< /MediaClass (thick2 side2) >> setpagedevice"},
    {"AdvRecycled", "<< /MediaClass (recycled) >> setpagedevice"},
    {"AdvFine", "<< /MediaClass (fine) >> setpagedevice"},
    {"AdvLabels", "<< /MediaClass (label) >> setpagedevice"},
    {"AdvPreprint", "<< /MediaClass (preprinted) >> setpagedevice"},
    {"AdvEnvelope", "<< /MediaClass (envelope) /ManualFeed true >> setpagedevice"},
    {"AdvGloss", "<< /MediaClass (coating1) >> setpagedevice"},
    {"AdvGlossReloaded", "<< /MediaClass (coating1 side2) >> setpagedevice"},
    {"AdvHvyGloss", "<< /MediaClass (coating2) >> setpagedevice"},
    {"AdvHvyGlossReloaded", "<< /MediaClass (coating2 side2) >> setpagedevice"},
    {"AdvCustom1", "<< /MediaClass (user1) >> setpagedevice"},
    {"AdvCustom2", "<< /MediaClass (user2) >> setpagedevice"},
    {"AdvCustom3", "<< /MediaClass (user3) >> setpagedevice"},
    {"AdvCustom4", "<< /MediaClass (user4) >> setpagedevice"},
    {"AdvCustom5", "<< /MediaClass (user5) >> setpagedevice"},
    {"AdvOther", "<< /MediaClass (other) >> setpagedevice"},
    {"AdvAutoType", nullptr},
};

// Also picked by position: index 4 gives key 31. The first row holds a marker, not a device key,
// and BuildPageSetupCode replaces it by a key that depends on the finisher.
constexpr OutputDestinationRow kSecondLineOutputKeys[] = {
    {"OutputAuto", kFinisherOutputKey},
    {"OutputCenterTrayUpper", 1},
    {"OutputCenterTrayLower", 0},
    {"OutputCenterTraySingle", 1},
    {"OutputTopTray", 31},
    {"OutputLeftTray", 2},
    {"OutputSBFinisherTray", 30},
    {"OutputCFinisherTray", 50},
    {"OutputBookletMaker", kNoOutputKey},
};

// Letter's row is the sheet every other index takes too: a booklet fitted to a sheet by name
// finds it.
constexpr FitPaperSize kSecondLineFitSizes[] = {
    {1, "FitNewPaperSizeA4", 595, 842},
    {2, "FitNewPaperSizeLetter", 612, 792},
    {3, "FitNewPaperSizeLegal", 612, 1008},
    {4, "FitNewPaperSizeTabloid", 792, 1224},
    {5, "FitNewPaperSizeA3", 842, 1191},
    {6, "FitNewPaperSizeHagaki", 283, 420},
    {7, "FitNewPaperSizePostcard4x6", 288, 432},
    {8, "FitNewPaperSizeA6", 297, 420},
    {9, "FitNewPaperSizePostcard5x7", 360, 504},
    {10, "FitNewPaperSizeB6", 363, 516},
    {11, "FitNewPaperSizeStatement", 396, 612},
    {12, "FitNewPaperSizeDoubleHagaki", 420, 567},
    {13, "FitNewPaperSizeA5", 420, 595},
    {14, "FitNewPaperSizeB5", 499, 709},
    {15, "FitNewPaperSizeExecutive", 522, 756},
    {16, "FitNewPaperSize16Kai", 550, 757},
    {17, "FitNewPaperSize8x10", 576, 720},
    {18, "FitNewPaperSize215x315", 609, 892},
    {19, "FitNewPaperSizeLegal13", 612, 936},
    {20, "FitNewPaperSizeOversizedA4", 632, 842},
    {21, "FitNewPaperSize9x11", 648, 792},
    {22, "FitNewPaperSizeB4", 729, 1032},
    {23, "FitNewPaperSize8Kai", 757, 1100},
    {24, "FitNewPaperSize11x15", 792, 1080},
    {25, "FitNewPaperSizeOversizedTabloid", 864, 1296},
    {26, "FitNewPaperSizeSRA3", 907, 1274},
    {27, "FitNewPaperSizeMonarch", 279, 540},
    {28, "FitNewPaperSizeCom10Env", 297, 684},
    {29, "FitNewPaperSizeDLEnv", 312, 624},
    {30, "FitNewPaperSizeTyoukei", 340, 666},
    {31, "FitNewPaperSizeC5Env", 459, 649},
    {32, "FitNewPaperSizeC4Env", 649, 918},
};

// The host's answer of -1.0f means the feature could not be read. The caller then gets its own
// `missing` value, so it can tell an absent feature from option 0 or treat both alike.
int FeatureIndex(const char* feature, int missing)
{
    int index = 0;
    if (GetFeatureOptValue(feature, &index) == -1.0f) return missing;
    return index;
}

}  // namespace

// The suffix closes the array that the prefix opens, so the two work only as a pair around the
// width and height. It nulls three entries that could constrain the size, then looks at the
// device's PageSize policy: when that is 3 to 6, DeferredMediaSelection is set to false before
// setpagedevice runs. Each `known` test has a branch that pops its operands, which leaves the new
// dictionary on top of the stack either way.
constexpr PageSetupProfile kSecondLinePageSetup = {
    .pageSize =
        {
            .customPrefix = "6 dict dup /PageSize [",
            .customSuffix =
                "] put dup /ImagingBBox null put dup /LeadingEdge null put dup /MediaPosition "
                "null put currentpagedevice /Policies 2 copy known {get /PageSize 2 copy known "
                "{get dup 3 ge exch 6 le and {dup /DeferredMediaSelection false put} if} {pop "
                "pop} ifelse}{pop pop} ifelse setpagedevice",
            .readPatterns = kSecondLineSizePatterns,
        },
    .mediaClasses = kSecondLineMediaClasses,
    .outputKeys = kSecondLineOutputKeys,
    .firstFinisherOutputKey = 0,
    .otherFinisherOutputKey = 30,
    .fitPaperSizes = kSecondLineFitSizes,
};

// For key 30 the code looks up 30 in the device's OutputAttributes. A missing key or a null entry
// is popped and the output stays as it was; otherwise the entry is copied into a new dictionary
// and given to setpagedevice.
std::string OutputAttributesCode(int key)
{
    const std::string k = std::to_string(key);
    return "currentpagedevice /OutputAttributes get dup " + k + " known {" + k +
           " get dup null eq {pop} {dup length dict copy setpagedevice}ifelse}{pop}ifelse";
}

// An index that is negative or beyond its table leaves the matching text empty, which
// InsertPageSetupCode takes as nothing to insert.
PageSetupCode BuildPageSetupCode(const PageSetupProfile& profile, const PageSetupChoice& choice)
{
    PageSetupCode code;
    // A negative index becomes a huge value in this cast, so the sign is tested on the original
    // before `paper` is used.
    const auto paper = static_cast<std::size_t>(choice.paperType);
    if (choice.paperType >= 0 && paper < profile.mediaClasses.size() &&
        profile.mediaClasses[paper].code != nullptr)
        code.paperType = profile.mediaClasses[paper].code;

    const auto output = static_cast<std::size_t>(choice.outputDestination);
    int key = kNoOutputKey;
    if (choice.outputDestination >= 0 && output < profile.outputKeys.size())
        key = profile.outputKeys[output].key;
    // The automatic destination is settled here. With the second line's profile and no booklet
    // finishing, finisher 0 gives key 0 and any other finisher gives key 30. Booklet finishing
    // overrides both and asks for no key.
    if (key == kFinisherOutputKey) {
        key = choice.bookletFinishing != 0 ? kNoOutputKey
              : choice.finisher == 0       ? profile.firstFinisherOutputKey
                                           : profile.otherFinisherOutputKey;
    }
    // Key 0 is a real destination, the lower center tray in the second line's table, so the test
    // must let zero through.
    if (key >= 0) code.outputDestination = OutputAttributesCode(key);
    return code;
}

// For 612 by 792 the text starts "6 dict dup /PageSize [612 792] put", the form ReadPageSize can
// parse again.
std::string CustomPageSizeCode(const PageSizeCodeForm& form, int width, int height)
{
    return form.customPrefix + std::to_string(width) + " " + std::to_string(height) +
           form.customSuffix;
}

// Tries the patterns in order and takes the first that yields both numbers. On false, width and
// height keep the values the caller gave them.
bool ReadPageSize(const PageSizeCodeForm& form, const std::string& code, float& width,
                  float& height)
{
    for (const char* pattern : form.readPatterns) {
        float x = 0.0f;
        float y = 0.0f;
        // The patterns are the profile's constant texts, each with exactly two float directives.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        const int read = std::sscanf(code.c_str(), pattern, &x, &y);
#pragma GCC diagnostic pop
        // sscanf matches from the start of the text and returns how many numbers it converted. A
        // count of 1 means the second number was missing, and the locals keep that half-read size
        // from reaching the caller.
        if (read == 2) {
            width = x;
            height = y;
            return true;
        }
    }
    return false;
}

// The profile's changes are searched before its common table, so a row there replaces the common
// row with the same index. An index found in neither gives the profile's "other" size, so the
// outputs are set on every path.
void GetPaperSizeByPoints(const PageSetupProfile& profile, int index, int& width, int& height)
{
    width = profile.otherFitWidth;
    height = profile.otherFitHeight;
    for (const auto& sizes : {profile.fitPaperSizeChanges, profile.fitPaperSizes})
        for (const FitPaperSize& size : sizes) {
            if (size.index == index) {
                width = size.width;
                height = size.height;
                return;
            }
        }
}

// Same search order as by index, but the keyword must match exactly, and an unknown one returns
// false with the outputs untouched instead of falling back to a sheet.
bool GetPaperSizeByName(const PageSetupProfile& profile, std::string_view keyword, int& width,
                        int& height)
{
    for (const auto& sizes : {profile.fitPaperSizeChanges, profile.fitPaperSizes})
        for (const FitPaperSize& size : sizes) {
            if (keyword == size.keyword) {
                width = size.width;
                height = size.height;
                return true;
            }
        }
    return false;
}

// Settles the page's extent by one of three routes: a custom size from the host, a sheet table
// indexed by the paper size option, or the numbers in the current option's own code. Both
// attributes are written at the end whichever route ran, even when it found no size.
void SetPageDimensions(PostscriptPDLWriter* writer, const PageSizeCodeForm& form,
                       const PageSizeFeatures& features)
{
    if (writer == nullptr) return;
    int width = 0;
    int height = 0;
    float endX = kFallbackPageWidth;
    float endY = kFallbackPageHeight;
    PostscriptFeature* sizes = writer->getFeatureByName("QelPaperSize");
    if (pFeatures != nullptr && pFeatures->CheckCustomPaperSize(width, height)) {
        endX = static_cast<float>(width);
        endY = static_cast<float>(height);
        // The custom option goes to QelPaperSize, or to the fallback feature when the writer lacks
        // that one. With neither, no option is added but the page's extent still takes the custom
        // size.
        PostscriptFeature* target = sizes;
        if (target == nullptr && features.fallback != nullptr) {
            target = writer->getFeatureByName(features.fallback);
        }
        if (target != nullptr) {
            PostscriptOption* custom = CreatePostscriptOption();
            custom->setOptionProperty("Label", "Custom");
            custom->setOptionProperty("Code", CustomPageSizeCode(form, width, height));
            // The count is read before the option is added, because it serves as the new option's
            // index: with 12 options present, Custom is registered and selected as 12. Reading it
            // afterwards would point one past it.
            const int index = target->getOptionCount();
            if (pDriverGlobals != nullptr) {
                pDriverGlobals->registerDriverOption(features.registeredAs, index, "Custom");
            }
            target->addOptionToFeature(custom);
            target->setFeatureProperty("CurrentOption", index);
        }
    } else if (features.sheetsByIndex != nullptr) {
        // Options count from 0 and the sheet tables from 1, hence index + 1: in the second line's
        // table option 0 becomes row 1, A4 at 595 by 842. When the option cannot be read, the 612
        // by 792 set here stays.
        int index = 0;
        endX = 612.0f;
        endY = 792.0f;
        if (GetFeatureOptValue("QelPaperSize", &index) != -1.0f) {
            GetPaperSizeByPoints(*features.sheetsByIndex, index + 1, width, height);
            endX = static_cast<float>(width);
            endY = static_cast<float>(height);
        }
    } else {
        // A missing feature, option or code, or a code that no pattern matches, leaves the
        // fallback page size in place.
        const PostscriptOption* option = sizes != nullptr ? sizes->getCurrentOption() : nullptr;
        std::string code;
        float x = 0.0f;
        float y = 0.0f;
        if (option != nullptr && option->getOptionProperty("Code", code) &&
            ReadPageSize(form, code, x, y)) {
            endX = x;
            endY = y;
        }
    }
    writer->setPDLAttribute("Page EndX", endX);
    writer->setPDLAttribute("Page EndY", endY);
}

PageSetupChoice CurrentPageSetupChoice()
{
    PageSetupChoice choice;
    // A model without the paper type or output destination gets no code for it.
    choice.paperType = FeatureIndex("QelPaperType", -1);
    choice.outputDestination = FeatureIndex("PKeyOutputDest", -1);
    // Unlike the two above, a missing finisher reads as 0, the same as option 0, so an automatic
    // destination still gets the first finisher's key.
    choice.finisher = FeatureIndex("InstOptFinisher", 0);
    choice.bookletFinishing = FeatureIndex("BookletFinishing", 0);
    return choice;
}

// Paper type goes in ahead of the output destination, and an empty text adds no feature at all.
void InsertPageSetupCode(PostscriptPDLWriter* writer, const PageSetupCode& code)
{
    if (writer == nullptr) return;
    if (!code.paperType.empty()) writer->insertPDLFeature(code.paperType, "Paper Type", nullptr);
    if (!code.outputDestination.empty())
        writer->insertPDLFeature(code.outputDestination, "Output Destination", nullptr);
}

}  // namespace older
