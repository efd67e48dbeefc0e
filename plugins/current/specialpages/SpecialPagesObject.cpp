// A special page's page text, and its media: taken from the dialog features, and described for
// the special pages list.
#include <productplugin/SpecialPagesObject.h>

#include <cstdio>

#include <basekit/Logging.h>
#include <basekit/Utilities.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <kestrun/AbstractMediaLookup.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/SpecialPageMedia.h>

namespace {

using kest::kModuleProductPlugin;
using kest::Translated;

// Shared by every entry, as the list's callers expect: valid until the next getRangeText.
std::string rangeTextBuffer;

CoreFeature* findFeature(const char* name)
{
    return kest::FeatureOf(kest::CurrentPluginContext(), name);
}

void logMissing(const char* operation, const char* feature, const char* what = "")
{
    LogMessage(2, kModuleProductPlugin,
               (std::string(operation) + "() - Cannot find feature " + feature + what).c_str());
}

// One media choice of a save operation: the feature's current option index, and for a size the
// dimensions the media lookup gives for it.
struct MediaChoice {
    int& index;
    float* width = nullptr;
    float* height = nullptr;
};

bool copyChoice(const char* operation, const char* feature, MediaChoice choice)
{
    CoreFeature* found = findFeature(feature);
    if (!found) {
        logMissing(operation, feature);
        return false;
    }
    found->getFeatureProperty("CurrentIntValue", choice.index);
    CoreOption* option = found->fetchCurrentOption();
    if (!option) {
        logMissing(operation, feature, " option");
        return false;
    }
    if (choice.width) {
        int width = 0;
        int height = 0;
        const kest::PluginContext context = kest::CurrentPluginContext();
        if (kest::OnCustomSize(context, feature)) {
            // The custom size is in no media table: the page's own.
            kest::CustomSizeOfPage(context, feature, width, height);
        } else if (context.mediaLookup) {
            std::string command;
            option->getOptionProperty("ZOLTCommand", command);
            // A name the lookup does not know leaves them 0.
            context.mediaLookup->getMediaDimensions(std::string(context.model().mediaTableKey),
                                                    command, width, height);
        }
        *choice.width = static_cast<float>(width);
        *choice.height = static_cast<float>(height);
    }
    return true;
}

// Covers chosen by type and colour alone keep no printing sides and describe no size.
bool coversByTypeAndColour()
{
    return kest::ActiveModel().operations.coverScheme == kest::CoverScheme::TypeAndColour;
}

// The "DisplayText" of the feature's option at index; nothing when either is missing.
void appendOptionText(std::string& out, const char* feature, int index)
{
    CoreFeature* found = findFeature(feature);
    if (!found || found->getFeatureType() != FEATURE_TYPE_MULTISELECT || index < 0) return;
    CoreOption* option = found->fetchOptionByIndex(index);
    if (!option) return;
    std::string text;
    option->getOptionProperty("DisplayText", text);
    out += text;
}

bool hasInserter()
{
    return kest::ActiveModel().has(kest::ModelCapability::PostFuserInserter);
}

}  // namespace

int SpecialPagesObject::modelCustomSizeUnit()
{
    return kest::ActiveModel().specialPageSizeUnit == kest::SpecialPageSizeUnit::Inches ? 0 : 1;
}

const char* SpecialPagesObject::getRangeText() const
{
    if (pageType == kInsertBeforeFirstPage) {
        rangeTextBuffer = "0";
    } else if (pageType == kInsertAfterPage ||
               (pageType == kExceptionRange && rangeStart == rangeEnd)) {
        rangeTextBuffer = std::to_string(rangeStart);
    } else if (pageType == kExceptionRange) {
        rangeTextBuffer = std::to_string(rangeStart) + "-" + std::to_string(rangeEnd);
    }
    return rangeTextBuffer.c_str();
}

bool SpecialPagesObject::saveCoverMedia()
{
    constexpr const char* op = "saveCoverMedia";
    if (!copyChoice(op, "CFSize", {paperSizeId, &customWidth, &customHeight}) ||
        !copyChoice(op, "CFType", {paperTypeId}) || !copyChoice(op, "CFColor", {paperColorId})) {
        return false;
    }
    const bool printing = !coversByTypeAndColour();
    if (printing && !GetFeatureIntValue("CFPrinting", "CurrentIntValue", coverPrintingOption)) {
        logMissing(op, "CFPrinting");
        return false;
    }
    if (!copyChoice(op, "CBSize", {bcPaperSizeId, &bcCustomWidth, &bcCustomHeight}) ||
        !copyChoice(op, "CBType", {bcPaperTypeId}) ||
        !copyChoice(op, "CBColor", {bcPaperColorId})) {
        return false;
    }
    if (printing && !GetFeatureIntValue("CBPrinting", "CurrentIntValue", bcCoverPrintingOption)) {
        logMissing(op, "CBPrinting");
        return false;
    }
    return true;
}

bool SpecialPagesObject::saveInsertMedia()
{
    constexpr const char* op = "saveInsertMedia";
    if (!copyChoice(op, "InsertSize", {paperSizeId, &customWidth, &customHeight}) ||
        !copyChoice(op, "InsertType", {paperTypeId}) ||
        !copyChoice(op, "InsertColor", {paperColorId})) {
        return false;
    }
    // Only a model with a post-fuser inserter reads the insert's source; even there a feature
    // set without it leaves the insert fed as its media say.
    if (CoreFeature* tray = hasInserter() ? findFeature("InsertPPI") : nullptr) {
        tray->getFeatureProperty("CurrentIntValue", paperTrayId);
        if (CoreOption* option = tray->fetchCurrentOption())
            option->getOptionProperty("DisplayText", trayText);
    }
    return true;
}

bool SpecialPagesObject::saveExceptionMedia()
{
    constexpr const char* op = "saveExceptionMedia";
    return copyChoice(op, "ExceptionSize", {paperSizeId, &customWidth, &customHeight}) &&
           copyChoice(op, "ExceptionType", {paperTypeId}) &&
           copyChoice(op, "ExceptionColor", {paperColorId});
}

bool SpecialPagesObject::getMediaSetup(std::string& out, bool backCover) const
{
    // The size, type and colour in words, each followed by ", " but the colour.
    const auto media = [&](bool back, const char* type, const char* color) {
        InsertSPPaperSizeInfo(out, back);
        appendOptionText(out, type, back ? bcPaperTypeId : paperTypeId);
        out += ", ";
        appendOptionText(out, color, back ? bcPaperColorId : paperColorId);
    };
    if (IsCoverPageType(pageType)) {
        static const char* const printing[] = {"Blank or Pre-Printed", "Print on Side 1",
                                               "Print on Side 2"};
        const int option = backCover ? bcCoverPrintingOption : coverPrintingOption;
        out.clear();
        if (!coversByTypeAndColour()) {
            out = Translated(option >= 0 && option <= 2 ? printing[option] : "Print on Both Sides");
            out += "; ";
        }
        if (backCover) {
            media(true, "CBType", "CBColor");
        } else {
            media(false, "CFType", "CFColor");
        }
    } else if (IsInsertPageType(pageType)) {
        out = Translated("Quantity");
        out += " [";
        out += itoa(insertQuantity);
        out += "];  ";
        if (hasInserter() && paperTrayId == 1) {
            out += trayText;
        } else {
            media(false, "InsertType", "InsertColor");
        }
    } else if (pageType == kExceptionRange) {
        static const char* const sides[] = {"Use Job Setting", "1-Sided Print", "2-Sided Print",
                                            "2-Sided Print, Flip on Short Edge"};
        out.clear();
        if (duplexType >= 0 && duplexType <= 3) out = Translated(sides[duplexType]);
        out += ";  ";
        media(false, "ExceptionType", "ExceptionColor");
    } else {
        return false;
    }
    return true;
}

void SpecialPagesObject::InsertSPPaperSizeInfo(std::string& out, bool backCover) const
{
    const char* feature = nullptr;
    int index = paperSizeId;
    if (coversByTypeAndColour() && (backCover || IsCoverPageType(pageType))) {
        return;
    } else if (backCover) {
        feature = "CBSize";
        index = bcPaperSizeId;
    } else if (pageType == kFrontCover || pageType == kFrontBackCoverSame ||
               pageType == kFrontBackCoverDifferent) {
        feature = "CFSize";
    } else if (IsInsertPageType(pageType)) {
        feature = "InsertSize";
    } else if (pageType == kExceptionRange) {
        feature = "ExceptionSize";
    } else {
        // A back cover alone has no front size to show.
        return;
    }
    appendOptionText(out, feature, index);
    const float storedWidth = backCover ? bcCustomWidth : customWidth;
    const float storedHeight = backCover ? bcCustomHeight : customHeight;
    // An entry saved without dimensions shows none: "0.00 x 0.00" would be no size at all.
    if (index == kest::ActiveModel().customPaperSizeIndex && storedWidth > 0 && storedHeight > 0) {
        // The sizes are hundredths of a millimetre as the lookup gives them; shown in the unit's
        // own numbers.
        const bool inches = customSizeUnit == 0;
        const float scale = inches ? 2540.0f : 100.0f;
        const double width = storedWidth / scale;
        const double height = storedHeight / scale;
        char numbers[96];
        std::snprintf(numbers, sizeof numbers, " [%.2f x %.2f ", width, height);
        out += numbers;
        out += Translated(inches ? "Inches" : "mm");
        out += "]";
    }
    out += ", ";
}
