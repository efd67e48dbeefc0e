// The media summaries of the special pages add dialogs, and keeping the two cover sides in step.
#include <productplugin/SpecialPageMedia.h>

#include <string>

#include <basekit/Logging.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginSupport.h>

bool CoverMediaSyncBusy = false;

namespace {

using kest::kModuleProductPlugin;

// "CoverOptions" value whose two covers share one media.
constexpr int kBothCoversSameMedia = 3;

using SummaryFeatures = kest::SpecialPageMediaFeatures;

// Covers chosen without a size (by type and colour, with or without printing sides): no size or
// inserter in their dialog's summary, reset or copy.
bool coversWithoutSize()
{
    return kest::ActiveModel().operations.coverScheme != kest::CoverScheme::SizeTypeAndColour;
}

void logMissing(const char* callback, const char* feature)
{
    LogMessage(2, kModuleProductPlugin,
               (std::string(callback) + "() - Cannot find feature " + feature).c_str());
}

CoreFeature* findFeature(const char* name)
{
    return kest::FeatureOf(kest::CurrentPluginContext(), name);
}

std::string displayText(CoreOption* option)
{
    std::string text;
    if (option != nullptr) option->getOptionProperty("DisplayText", text);
    return text;
}

bool hasInserter()
{
    return kest::ActiveModel().has(kest::ModelCapability::PostFuserInserter);
}

// The one- or three-line summary of the dialog's choices; a missing choice counts as index 0
// with no text.
std::string buildSummary(const SummaryFeatures& dialog)
{
    if (dialog.inserter != nullptr && dialog.showsSize && hasInserter()) {
        CoreFeature* inserter = findFeature(dialog.inserter);
        int index = 0;
        if (inserter != nullptr && inserter->getFeatureProperty("CurrentIntValue", index) &&
            index == 1) {
            return "- " + displayText(inserter->fetchOptionByIndex(1));
        }
    }
    std::string texts[3];
    bool allFirst = true;
    for (int i = 0; i < 3; ++i) {
        if (dialog.media[i] == nullptr) continue;  // a choice the dialog has not
        CoreFeature* feature = findFeature(dialog.media[i]);
        if (feature == nullptr) {
            logMissing(dialog.callback, dialog.media[i]);
            continue;
        }
        int index = 0;
        feature->getFeatureProperty("CurrentIntValue", index);
        if (index != 0 && (i > 0 || dialog.showsSize)) allFirst = false;
        texts[i] = displayText(feature->fetchCurrentOption());
    }
    if (!dialog.showsSize) {
        if (allFirst) return "- " + texts[1];
        return "- " + texts[1] + "&#13;" + "- " + texts[2];
    }
    if (allFirst) return "- " + texts[0];
    return "- " + texts[0] + "&#13;" + "- " + texts[1] + "&#13;" + "- " + texts[2];
}

}  // namespace

void kest::ShowSpecialPageMediaSummary(const SummaryFeatures& dialog)
{
    if (!SetFeatureTextValue(dialog.summary, "CurrentTextValue", buildSummary(dialog))) {
        logMissing(dialog.callback, dialog.summary);
    }
}

namespace {

void coverSummary(const SummaryFeatures& dialog, bool frontToBack)
{
    kest::ShowSpecialPageMediaSummary(dialog);
    int covers = 0;
    if (!GetFeatureIntValue("CoverOptions", "CurrentIntValue", covers)) {
        logMissing(dialog.callback, "CoverOptions");
        return;
    }
    if (covers == kBothCoversSameMedia) SynchronizeFrontBackCoverMedia(frontToBack);
}

constexpr const char* kFrontCover[] = {"CFSize", "CFType", "CFColor", "CFPrinting", "CFPPI"};
constexpr const char* kBackCover[] = {"CBSize", "CBType", "CBColor", "CBPrinting", "CBPPI"};

// The cover choices a cover option change resets or the sync copies: from the first, a count.
// The reset leaves the inserter; the sync copies it only where the model has one.
struct CoverChoices {
    int first;
    int reset;
    int copied;
};
CoverChoices coverChoices()
{
    switch (kest::ActiveModel().operations.coverScheme) {
        case kest::CoverScheme::TypeAndColour:
            return {1, 2, 2};
        case kest::CoverScheme::PrintingTypeAndColour:
            return {1, 3, 3};
        default:
            return {0, 4, hasInserter() ? 5 : 4};
    }
}

// False at the first choice that cannot be set; the rest are left.
bool resetSide(const char* const (&side)[5])
{
    const CoverChoices choices = coverChoices();
    for (int i = choices.first; i < choices.first + choices.reset; ++i) {
        if (!SetFeatureIntValue(side[i], "CurrentIntValue", 0)) return false;
    }
    return true;
}

}  // namespace

void SynchronizeFrontBackCoverMedia(bool frontToBack)
{
    if (CoverMediaSyncBusy) return;
    CoverMediaSyncBusy = true;
    const CoverChoices choices = coverChoices();
    for (int i = choices.first; i < choices.first + choices.copied; ++i) {
        const char* from = frontToBack ? kFrontCover[i] : kBackCover[i];
        const char* to = frontToBack ? kBackCover[i] : kFrontCover[i];
        // A source that cannot be read is skipped rather than copied as a stale value.
        int value = 0;
        if (GetFeatureIntValue(from, "CurrentIntValue", value)) {
            SetFeatureIntValue(to, "CurrentIntValue", value);
        }
    }
    CoverMediaSyncBusy = false;
}

namespace {

// Covers without sizes have no size choice to look up.
const char* coverSize(const char* feature)
{
    return kest::ActiveModel().operations.coverScheme == kest::CoverScheme::PrintingTypeAndColour
               ? nullptr
               : feature;
}

}  // namespace

void CFMediaSelectionCB()
{
    coverSummary({"CFMediaSelectionCB",
                  "CFPPI",
                  {coverSize("CFSize"), "CFType", "CFColor"},
                  "CFMediaSummary",
                  !coversWithoutSize()},
                 true);
}

void CBMediaSelectionCB()
{
    coverSummary({"CBMediaSelectionCB",
                  "CBPPI",
                  {coverSize("CBSize"), "CBType", "CBColor"},
                  "CBMediaSummary",
                  !coversWithoutSize()},
                 false);
}

void CoverOptionChange()
{
    int covers = 0;
    if (!GetFeatureIntValue("CoverOptions", "CurrentIntValue", covers)) {
        // An unknown choice changes nothing.
        LogMessage(2, kModuleProductPlugin,
                   "CoverOptionChange() - Cannot find feature CoverOptions");
        return;
    }
    bool reset = true;
    switch (covers) {
        case 0:
            reset = resetSide(kFrontCover) && resetSide(kBackCover);
            break;
        case 1:
            reset = resetSide(kBackCover);
            break;
        case 2:
            reset = resetSide(kFrontCover);
            break;
        case kBothCoversSameMedia:
            SynchronizeFrontBackCoverMedia(true);
            break;
        default:
            break;
    }
    if (!reset) {
        LogMessage(2, kModuleProductPlugin, "CoverOptionChange() - Cannot set front cover values");
    }
}

namespace kest {

namespace {

constexpr SpecialPageSizeFeatures kSpecialPageSizes[] = {
    {"CFSize", "CFSizeXDim", "CFSizeYDim"},
    {"CBSize", "CBSizeXDim", "CBSizeYDim"},
    {"InsertSize", "InsertSizeXDim", "InsertSizeYDim"},
    {"ExceptionSize", "ExceptionSizeXDim", "ExceptionSizeYDim"},
};

// A number of a feature the model may lack: false, and nothing logged, without it.
bool ReadOwnNumber(const PluginContext& context, const char* feature, int& value)
{
    CoreFeature* found = FeatureOf(context, feature);
    return found != nullptr && found->getFeatureProperty("CurrentIntValue", value);
}

}  // namespace

const SpecialPageSizeFeatures* SpecialPageSizeOf(std::string_view sizeFeature)
{
    for (const SpecialPageSizeFeatures& page : kSpecialPageSizes)
        if (sizeFeature == page.size) return &page;
    return nullptr;
}

bool OnCustomSize(const PluginContext& context, const char* sizeFeature)
{
    int size = -1;
    return sizeFeature != nullptr && ReadOwnNumber(context, sizeFeature, size) &&
           size == context.model().customPaperSizeIndex;
}

void CustomSizeOfPage(const PluginContext& context, const char* sizeFeature, int& width,
                      int& height)
{
    const SpecialPageSizeFeatures* page = SpecialPageSizeOf(sizeFeature ? sizeFeature : "");
    if (page != nullptr && ReadOwnNumber(context, page->width, width) &&
        ReadOwnNumber(context, page->height, height) && width > 0 && height > 0) {
        return;
    }
    width = 0;
    height = 0;
    ReadNumber(context, "MediaSizeXDim", width);
    ReadNumber(context, "MediaSizeYDim", height);
}

void TakeCustomPaperSize(const char* sizeFeature)
{
    const PluginContext context = CurrentPluginContext();
    const SpecialPageSizeFeatures* page = SpecialPageSizeOf(sizeFeature ? sizeFeature : "");
    if (page == nullptr || !OnCustomSize(context, sizeFeature)) return;
    int width = 0;
    int height = 0;
    if (!ReadNumber(context, "MediaSizeXDim", width) ||
        !ReadNumber(context, "MediaSizeYDim", height))
        return;
    // A model that keeps no size of the page's own prints the custom size dialog's at print.
    if (CoreFeature* x = FeatureOf(context, page->width))
        x->setFeatureProperty("CurrentIntValue", width);
    if (CoreFeature* y = FeatureOf(context, page->height))
        y->setFeatureProperty("CurrentIntValue", height);
}

}  // namespace kest
