// The job's special pages in the ticket: covers from the cover features, inserts and exception
// pages from the records of "InsertsDataGroup" and "ExceptionsDataGroup".
#include <productplugin/JobTicketCallbacks.h>

#include <string>

#include <basekit/Logging.h>
#include <basekit/Utilities.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <kestrun/AbstractMediaLookup.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/TicketCallback.h>

namespace {

using kest::TicketCallback;

// A size, type, colour or sides choice of a special page: the feature's number (0 "as the job")
// and its current option's ticket keyword.
struct Choice {
    int value = 0;
    std::string keyword;
};

// The callbacks log under two prefixes: their own name, and for some media steps the name
// without the plural s.
struct SpecialPageTicket {
    SpecialPageTicket(VRMKWriter* writer, const char* name, const char* singular)
        : own(writer, name), single(writer, singular), callback(name)
    {}

    // Reads the choice of the feature; false (logged, without model token) when the feature or
    // its current option is missing.
    bool read(const char* feature, Choice& choice) const
    {
        CoreFeature* found =
            pMasterFeatureList ? pMasterFeatureList->FindFeatureInFeatureList(feature) : nullptr;
        if (!found) {
            LogMessage(2, kest::kModuleProductPlugin,
                       (std::string(callback) + "() - Cannot find feature " + feature).c_str());
            return false;
        }
        choice.value = 0;
        found->getFeatureProperty("CurrentIntValue", choice.value);
        CoreOption* option = found->fetchCurrentOption();
        if (!option) {
            LogMessage(2, kest::kModuleProductPlugin,
                       (std::string(callback) + "() - Cannot find feature " + feature + " option")
                           .c_str());
            return false;
        }
        choice.keyword.clear();
        option->getOptionProperty("ZOLTCommand", choice.keyword);
        return true;
    }

    // Reads the three media features, then writes "media-col" under parent when any is chosen.
    bool writeMedia(xmlNode* parent, const char* sizeFeature, const char* typeFeature,
                    const char* colorFeature)
    {
        Choice size;
        Choice type;
        Choice color;
        if (!read(sizeFeature, size) || !read(typeFeature, type) || !read(colorFeature, color))
            return false;
        if (size.value == 0 && type.value == 0 && color.value == 0) return true;

        xmlNode* media = own.childGroup(parent, "media-col", "collection");
        if (!media) return failOwn("Cannot create media-col command");
        if (size.value != 0) {
            // An unknown size keyword still gets its dimensions, as 0.
            int width = 0;
            int height = 0;
            if (pMediaLookup) {
                pMediaLookup->lookupMediaDimensions(std::string(kest::ActiveModel().mediaTableKey),
                                                    size.keyword, width, height);
            }
            if (!own.child(media, "media-size-name", "keyword", size.keyword)) {
                return failSingle("Cannot create media-size-name command");
            }
            xmlNode* dimensions = own.childGroup(media, "media-size", "collection");
            if (!dimensions) return failSingle("Cannot create media-size command");
            if (!own.child(dimensions, "x-dimension", "integer", itoa(width))) {
                return failSingle("Cannot create x-dimension command");
            }
            if (!own.child(dimensions, "y-dimension", "integer", itoa(height))) {
                return failSingle("Cannot create y-dimension command");
            }
        }
        if (type.value != 0 && !own.child(media, "media-type", "keyword", type.keyword)) {
            return failOwn("Cannot create media-type command");
        }
        if (color.value != 0 && !own.child(media, "media-color", "keyword", color.keyword)) {
            return failOwn("Cannot create media-color command");
        }
        return true;
    }

    bool failOwn(const char* text) const
    {
        own.fail(text);
        return false;
    }
    bool failSingle(const char* text) const
    {
        single.fail(text);
        return false;
    }

    TicketCallback own;
    TicketCallback single;
    const char* callback;
};

struct CoverFeatures {
    const char* node;
    const char* noNode;
    const char* printing;
    const char* noPrinting;
    const char* size;
    const char* type;
    const char* color;
};

// False (logged) when the cover could not be written whole: the callback then ends.
bool writeCover(SpecialPageTicket& ticket, const CoverFeatures& cover)
{
    xmlNode* node = ticket.own.group(cover.node, "collection", true);
    if (!node) return ticket.failOwn(cover.noNode);
    std::string printing;
    if (!ticket.own.readOptionCommand(cover.printing, printing))
        return ticket.failOwn(cover.noPrinting);
    if (!ticket.own.child(node, "cover-type", "keyword", printing)) {
        return ticket.failOwn("Cannot create cover-type command");
    }
    return ticket.writeMedia(node, cover.size, cover.type, cover.color);
}

// The dynamic group a callback writes from; null (logged) when the model has none.
CoreFeatureGroup* recordGroup(const char* callback, const char* name)
{
    CoreFeatureGroup* group = kest::FindDynamicGroup(name);
    if (!group) {
        LogMessage(
            2, kest::kModuleDriverFeature,
            (std::string(callback) + "() - Couldn't attach to " + name + " feature").c_str());
    }
    return group;
}

// "n" or "n-m" split at the first "-"; a text without "-" is both bounds.
void splitRange(const std::string& range, std::string& lower, std::string& upper)
{
    const std::size_t dash = range.find('-');
    if (dash == std::string::npos) {
        lower = upper = range;
    } else {
        lower = range.substr(0, dash);
        upper = range.substr(dash + 1);
    }
}

// A "rangeOfInteger" member of the set; null (logged) when it cannot be made.
xmlNode* rangeValue(TicketCallback& ticket, xmlNode* set, const char* noValue)
{
    xmlNode* range = ticket.childGroup(set, "value", "rangeOfInteger");
    if (!range) ticket.fail(noValue);
    return range;
}

bool writeBounds(TicketCallback& ticket, xmlNode* range, const std::string& lower,
                 const std::string& upper, const char* noLower, const char* noUpper)
{
    if (!ticket.child(range, "lower-bound", "integer", lower)) {
        ticket.fail(noLower);
        return false;
    }
    if (!ticket.child(range, "upper-bound", "integer", upper)) {
        ticket.fail(noUpper);
        return false;
    }
    return true;
}

// Page ranges are at most "nnnnn-nnnnn"; longer texts are cut where a 20-byte buffer ends.
constexpr std::size_t kMaxRangeText = 19;

bool writeException(SpecialPageTicket& ticket, CoreFeatureGroup& exceptions, xmlNode* overrides,
                    int i)
{
    TicketCallback& own = ticket.own;
    if (!exceptions.getDynamicEntryByIndex(i))
        return ticket.failOwn("Cannot access exception dynamic feature record");
    xmlNode* value = own.childGroup(overrides, "value", "collection");
    if (!value) return ticket.failOwn("Cannot create record value command");

    xmlNode* documents = own.childGroup(value, "input-document", "1setOf");
    if (!documents) return ticket.failOwn("Cannot create input-document command");
    xmlNode* document = rangeValue(own, documents, "Cannot create input-document value command");
    if (!document ||
        !writeBounds(own, document, "1", "1", "Cannot create input-document lower-bound command",
                     "Cannot create input-document upper-bound command")) {
        return false;
    }

    xmlNode* pages = own.childGroup(value, "pages", "1setOf");
    if (!pages) return ticket.failOwn("Cannot create pages command");
    xmlNode* pageRange = rangeValue(own, pages, "Cannot create pages value command");
    if (!pageRange) return false;
    std::string range;
    if (!own.readText("ExceptionPageRanges", range))
        return ticket.failOwn("Cannot get ExceptionPageRanges feature");
    if (range.size() > kMaxRangeText) {
        kest::LogModelMessage(3, ticket.callback,
                              "Page range text longer than 19 characters - cut");
        range.resize(kMaxRangeText);
    }
    std::string lower;
    std::string upper;
    splitRange(range, lower, upper);
    if (!writeBounds(own, pageRange, lower, upper, "Cannot create page-range lower-bound command",
                     "Cannot create page-range upper-bound command")) {
        return false;
    }

    Choice sides;
    if (!ticket.read("ExceptionDuplex", sides)) return false;
    if (sides.value != 0 && !own.child(value, "sides", "keyword", sides.keyword)) {
        return ticket.failOwn("Cannot create sides command");
    }
    return ticket.writeMedia(value, "ExceptionSize", "ExceptionType", "ExceptionColor");
}

}  // namespace

void CoversVRMKCallback(CoreFeatureSet*, VRMKWriter* writer, xmlNode*)
{
    SpecialPageTicket ticket(writer, "CoversVRMKCallback", "CoverVRMKCallback");
    int covers = 0;
    if (!ticket.own.readNumber("CoverOptions", covers)) {
        LogMessage(2, kest::kModuleProductPlugin,
                   "CoversVRMKCallback() - Cannot find feature CoverOptions");
        return;
    }
    // 1 front, 2 back, 3 both alike, 4 both different: each cover from its own features.
    if (covers == 1 || covers == 3 || covers == 4) {
        // A front cover that failed ends the callback: no back cover follows it.
        if (!writeCover(ticket, {"cover-front", "Cannot create cover-front command", "CFPrinting",
                                 "Cannot get CFPrinting feature", "CFSize", "CFType", "CFColor"})) {
            return;
        }
    }
    if (covers == 2 || covers == 3 || covers == 4) {
        writeCover(ticket, {"cover-back", "Cannot create cover-back command", "CBPrinting",
                            "Cannot get CBPrinting feature", "CBSize", "CBType", "CBColor"});
    }
}

void InsertsVRMKCallback(CoreFeatureSet*, VRMKWriter* writer, xmlNode*)
{
    SpecialPageTicket ticket(writer, "InsertsVRMKCallback", "InsertVRMKCallback");
    TicketCallback& own = ticket.own;
    CoreFeatureGroup* inserts = recordGroup("InsertsVRMKCallback", "InsertsDataGroup");
    if (!inserts) return;
    const int count = inserts->getNumDynamicEntries();
    if (count == 0) return;
    const kest::KeepRecordTemplate keep(inserts);
    xmlNode* sheets = own.group("insert-sheet", "1setOf", true);
    if (!sheets) return own.fail("Cannot create insert-sheet command");
    for (int i = 0; i < count; ++i) {
        if (!inserts->getDynamicEntryByIndex(i))
            return own.fail("Cannot access insert dynamic feature record");
        xmlNode* value = own.childGroup(sheets, "value", "collection");
        if (!value) return own.fail("Cannot create record value command");
        std::string page;
        if (!own.readText("InsertedPages", page))
            return own.fail("Cannot get InsertedPages feature");
        if (!own.child(value, "insert-after-page-number", "integer", page)) {
            return own.fail("Cannot create insert-after-page-number command");
        }
        int quantity = 0;
        if (!own.readNumber("InsertQuantity", quantity))
            return own.fail("Cannot get InsertQuantity feature");
        if (!own.child(value, "insert-count", "integer", itoa(quantity))) {
            return own.fail("Cannot create insert-count command");
        }
        // Sheets from the post-fuser inserter take no media of their own.
        int inserter = 0;
        if (own.readNumber("InsertPPI", inserter) && inserter == 1) {
            own.child(value, "media", "keyword", "post-fuser-inserter");
            continue;
        }
        if (!ticket.writeMedia(value, "InsertSize", "InsertType", "InsertColor")) return;
    }
}

void ExceptionsVRMKCallback(CoreFeatureSet*, VRMKWriter* writer, xmlNode*)
{
    SpecialPageTicket ticket(writer, "ExceptionsVRMKCallback", "ExceptionVRMKCallback");
    CoreFeatureGroup* exceptions = recordGroup("ExceptionsVRMKCallback", "ExceptionsDataGroup");
    if (!exceptions) return;
    const int count = exceptions->getNumDynamicEntries();
    if (count == 0) return;
    const kest::KeepRecordTemplate keep(exceptions);
    xmlNode* overrides = ticket.own.group("page-overrides", "1setOf", true);
    if (!overrides) return ticket.own.fail("Cannot create page-overrides command");
    for (int i = 0; i < count; ++i) {
        if (!writeException(ticket, *exceptions, overrides, i)) return;
    }
}
