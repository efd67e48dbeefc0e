// The special pages read back from the ticket: each kind's entries of the special pages list are
// removed and rebuilt from the ticket the way the special pages dialogs make them, through the
// dialogs' features and SaveSpecialPageData. The list is an optional part: a model without it
// keeps its covers in the cover features alone.
#include <basekit/TypedNumber.h>
#include <basekit/Utilities.h>
#include <features/CoreFeature.h>
#include <features/FeatureAPI.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/OptionalParts.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/SpecialPageMedia.h>
#include <productplugin/SpecialPagesObject.h>
#include <xmlkit/XMLParserInstance.h>

#include "TicketLoad.h"

namespace kest {

namespace {

// The "CoverOptions" value of a front and a back cover with different media.
constexpr int kDifferentCovers = 4;

void removeEntries(bool (*ofKind)(int pageType))
{
    if (auto remove = SpecialPagesEntries().removeEntries) remove(ofKind);
}

void saveEntries(int kind)
{
    if (auto save = SpecialPagesEntries().saveEntries) save(kind);
}

// A page number as the dialogs' page lists hold it: a job's ticket holds whole typed numbers
// only (TicketLoad::refusal), which "007" or "7.0" are, written as digits alone. What the
// queue's own defaults hold otherwise keeps its text.
std::string pageNumberText(const std::string& text)
{
    const TypedNumber page = ReadTypedNumber(text);
    if (!page.read || page.decimals > 0 || !(page.value >= 0 && page.value <= 2147483647.0))
        return text;
    return std::to_string(static_cast<long>(page.value));
}

void removeRecords(const char* group)
{
    // A model without the group has no records to remove.
    if (CoreFeatureGroup* records = FindDynamicGroup(group)) RemoveAllRecords(*records);
}

}  // namespace

bool TicketLoad::hasOption(const char* featureName, int index)
{
    auto* target = static_cast<IntermediateCoreFeature*>(feature(featureName));
    return target && index >= 0 && index < target->getFeatureOptionCount();
}

void TicketLoad::loadSpecialPageMedia(const XMLElement* media, const char* size, const char* type,
                                      const char* color, int* indexes)
{
    std::string width;
    std::string height;
    for (const XMLElement* child = firstChild(media); child; child = nextSibling(child)) {
        const std::string name = nameOf(child);
        if (name == "media-size-name") {
            matchOption(size, textOf(child), indexes ? &indexes[0] : nullptr);
        } else if (name == "media-size") {
            readMediaSize(child, width, height);
        } else if (name == "media-type") {
            matchOption(type, textOf(child), indexes ? &indexes[1] : nullptr);
        } else if (name == "media-color") {
            matchOption(color, textOf(child), indexes ? &indexes[2] : nullptr);
        }
    }
    // A page on the custom size keeps the ticket's width and height (the refusal has judged
    // them); a ticket without them gives it the custom size dialog's.
    const SpecialPageSizeFeatures* page = SpecialPageSizeOf(size);
    if (page == nullptr || !OnCustomSize(context_, size)) return;
    int x = kest::ToInt(width.c_str());
    int y = kest::ToInt(height.c_str());
    if (x <= 0 || y <= 0) CustomSizeOfPage(context_, nullptr, x, y);
    if (CoreFeature* target = feature(page->width))
        target->setFeatureProperty("CurrentIntValue", x);
    if (CoreFeature* target = feature(page->height))
        target->setFeatureProperty("CurrentIntValue", y);
}

bool TicketLoad::loadCover(const char* element, const char* const names[4], int indexes[4])
{
    const XMLElement* cover = find(element);
    if (!cover) return false;
    for (const XMLElement* child = firstChild(cover); child; child = nextSibling(child)) {
        const std::string name = nameOf(child);
        if (name == "media-col") {
            loadSpecialPageMedia(child, names[0], names[1], names[2], indexes);
        } else if (name == "cover-type") {
            matchOption(names[3], textOf(child), &indexes[3]);
        }
    }
    return true;
}

void TicketLoad::loadCovers()
{
    if (auto removeCover = SpecialPagesEntries().removeCover) removeCover();
    static const char* const front[4] = {"CFSize", "CFType", "CFColor", "CFPrinting"};
    static const char* const back[4] = {"CBSize", "CBType", "CBColor", "CBPrinting"};
    int frontIndexes[4] = {0, 0, 0, 0};
    int backIndexes[4] = {0, 0, 0, 0};
    const bool hasFront = loadCover("cover-front", front, frontIndexes);
    const bool hasBack = loadCover("cover-back", back, backIndexes);

    int covers = 0;
    if (hasFront && hasBack) {
        bool alike = true;
        for (int i = 0; i < 4; ++i) alike = alike && frontIndexes[i] == backIndexes[i];
        // Without an option for two different covers, both covers are 3 and each side keeps
        // the media it was loaded with: a 4 would be a choice the ticket writer prints no
        // cover for.
        covers = alike || !hasOption("CoverOptions", kDifferentCovers) ? 3 : kDifferentCovers;
    } else if (hasFront) {
        covers = 1;
    } else if (hasBack) {
        covers = 2;
    }
    SetNumber(context_, "CoverOptions", covers);
    // A cover entry's page type is "CoverOptions" less one.
    if (covers > 0) saveEntries(covers - 1);
}

void TicketLoad::loadInserts()
{
    removeRecords("InsertsDataGroup");
    removeEntries([](int pageType) {
        return pageType == kInsertBeforeFirstPage || pageType == kInsertAfterPage;
    });
    const XMLElement* sheets = find("insert-sheet");
    if (!sheets) return;
    int count = 0;
    for (const XMLElement* value = firstChild(sheets); value; value = nextSibling(value)) {
        if (nameOf(value) != "value") continue;
        // Without a page number, the position follows the pages "InsertedPages" already holds.
        std::string pages;
        if (CoreFeature* inserted = feature("InsertedPages"))
            inserted->getFeatureProperty("CurrentTextValue", pages);
        int afterPage = pages == "0" ? 0 : 1;
        for (const XMLElement* child = firstChild(value); child; child = nextSibling(child)) {
            const std::string name = nameOf(child);
            if (name == "media-col") {
                loadSpecialPageMedia(child, "InsertSize", "InsertType", "InsertColor");
            } else if (name == "insert-after-page-number") {
                const std::string page = pageNumberText(textOf(child));
                if (CoreFeature* inserted = feature("InsertedPages"))
                    inserted->setFeatureProperty("CurrentTextValue", page);
                afterPage = page == "0" ? 0 : 1;
                SetNumber(context_, "AddInsertOptions", afterPage);
            } else if (name == "insert-count") {
                if (CoreFeature* quantity = feature("InsertQuantity")) {
                    quantity->setFeatureProperty("CurrentIntValue",
                                                 kest::ToInt(textOf(child).c_str()));
                }
            }
        }
        saveEntries(kInsertBeforeFirstPage + afterPage);
        ++count;
    }
    SetNumber(context_, "NumInserts", count);
}

void TicketLoad::loadExceptions()
{
    removeRecords("ExceptionsDataGroup");
    removeEntries([](int pageType) { return pageType == kExceptionRange; });
    const XMLElement* overrides = find("page-overrides");
    if (!overrides) return;
    int count = 0;
    for (const XMLElement* value = firstChild(overrides); value; value = nextSibling(value)) {
        if (nameOf(value) != "value") continue;
        for (const XMLElement* child = firstChild(value); child; child = nextSibling(child)) {
            const std::string name = nameOf(child);
            if (name == "media-col") {
                loadSpecialPageMedia(child, "ExceptionSize", "ExceptionType", "ExceptionColor");
            } else if (name == "pages") {
                const XMLElement* range = firstChild(child);
                if (!range || nameOf(range) != "value") continue;
                std::string lower;
                std::string upper;
                for (const XMLElement* bound = firstChild(range); bound;
                     bound = nextSibling(bound)) {
                    const std::string which = nameOf(bound);
                    if (which == "lower-bound") lower = pageNumberText(textOf(bound));
                    if (which == "upper-bound") upper = pageNumberText(textOf(bound));
                }
                SetText(context_, "ExceptionPageRanges",
                        lower == upper ? lower : lower + "-" + upper);
            } else if (name == "sides") {
                matchOption("ExceptionDuplex", textOf(child));
            }
        }
        saveEntries(kExceptionRange);
        ++count;
    }
    SetNumber(context_, "NumExceptions", count);
}

}  // namespace kest
