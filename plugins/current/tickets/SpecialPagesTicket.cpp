// The inserts and exception pages of the special pages list in the ticket, from the records of
// "InsertsDataGroup" and "ExceptionsDataGroup" (the covers: CoversTicket.cpp).
#include <productplugin/JobTicketCallbacks.h>

#include <string>

#include <basekit/Logging.h>
#include <basekit/Utilities.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <kestrun/AbstractMediaLookup.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/TicketCallback.h>

#include "SpecialPageTicket.h"

namespace {

using kest::Choice;
using kest::SpecialPageTicket;
using kest::TicketCallback;

// The dynamic group a callback writes from; null (logged) when the model has none.
CoreFeatureGroup* recordGroup(const SpecialPageTicket& ticket, const char* name)
{
    const char* callback = ticket.callback;
    CoreFeatureGroup* group = kest::FindDynamicGroup(ticket.own.context().features, name);
    if (!group) {
        // Logged directly under the driver feature module, not through ticket.fail; the callbacks
        // then just return on null.
        LogMessage(
            2, kest::kModuleDriverFeature,
            (std::string(callback) + "() - Couldn't attach to " + name + " feature").c_str());
    }
    return group;
}

// "n" or "n-m" split at the first "-"; a text without "-" is both bounds.
void splitRange(const std::string& range, std::string& lower, std::string& upper)
{
    // "3-7" gives 3 and 7, "5" gives 5 and 5, and an empty text gives two empty bounds.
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

// Writes the lower bound before the upper and logs the caller's text for the one that fails. The
// bounds go in as given, with no check that they are numbers or in order.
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

// Writes one exception record as a "value" collection: the document range, the page range, then
// sides and media where they are chosen. Each failure is logged where it happens, here or in a
// helper, so false only tells the caller to stop.
bool writeException(SpecialPageTicket& ticket, CoreFeatureGroup& exceptions, xmlNode* overrides,
                    int i)
{
    TicketCallback& own = ticket.own;
    // Has to come first: the reads below name a feature but no record, so they rely on record i
    // being the current one.
    if (!exceptions.getDynamicEntryByIndex(i))
        return ticket.failOwn("Cannot access exception dynamic feature record");
    xmlNode* value = own.childGroup(overrides, "value", "collection");
    if (!value) return ticket.failOwn("Cannot create record value command");

    // The set's name differs between models; its upper-bound failure text keeps the singular.
    const std::string set(own.model().exceptionInputRange);
    xmlNode* documents = own.childGroup(value, set, "1setOf");
    if (!documents) return ticket.failOwn(("Cannot create " + set + " command").c_str());
    // The joined failure texts are temporaries that live until the end of the full statement, so
    // their c_str() pointers hold for the whole call but must not be kept by the helper.
    xmlNode* document =
        rangeValue(own, documents, ("Cannot create " + set + " value command").c_str());
    // The document range is fixed at 1 to 1. A null document was already logged by rangeValue, and
    // the short circuit keeps writeBounds from being called with it.
    if (!document || !writeBounds(own, document, "1", "1",
                                  ("Cannot create " + set + " lower-bound command").c_str(),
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
    // A full "12345-67890" is 11 characters and passes untouched. A longer text is only warned
    // about and cut before the split, so what is lost comes off the end, normally from the upper
    // bound.
    if (range.size() > kMaxRangeText) {
        kest::LogModelMessage(own.model(), 3, ticket.callback,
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

    // A value of 0 means the page keeps the job's sides and gets no "sides" member. The read logs
    // its own failure, hence the bare return.
    Choice sides;
    if (!ticket.read("ExceptionDuplex", sides)) return false;
    if (sides.value != 0 && !own.child(value, "sides", "keyword", sides.keyword)) {
        return ticket.failOwn("Cannot create sides command");
    }
    // With size, type and colour all 0 this writes no "media-col" and still returns true.
    return ticket.writeMedia(value, "ExceptionSize", "ExceptionType", "ExceptionColor");
}

}  // namespace

// Writes one "value" collection for each insert record: position, count, then the source or media
// of the sheets. The first failure that returns ends the callback, and records already written
// stay in the ticket. The second, singular name is the log prefix writeMedia uses for its size
// steps.
void InsertsVRMKCallback(CoreFeatureSet*, VRMKWriter* writer, xmlNode*)
{
    SpecialPageTicket ticket(kest::CurrentPluginContext(), writer, "InsertsVRMKCallback",
                             "InsertVRMKCallback");
    TicketCallback& own = ticket.own;
    CoreFeatureGroup* inserts = recordGroup(ticket, "InsertsDataGroup");
    if (!inserts) return;
    const int count = inserts->getNumDynamicEntries();
    // Leaving before the group is made keeps an empty "insert-sheet" out of the ticket.
    if (count == 0) return;
    // Must stand before the first getDynamicEntryByIndex, because the loop changes which record is
    // current. As a local object it lasts through every early return below.
    const kest::KeepRecordTemplate keep(inserts);
    xmlNode* sheets = own.group("insert-sheet", "1setOf", true);
    if (!sheets) return own.fail("Cannot create insert-sheet command");
    for (int i = 0; i < count; ++i) {
        if (!inserts->getDynamicEntryByIndex(i))
            return own.fail("Cannot access insert dynamic feature record");
        xmlNode* value = own.childGroup(sheets, "value", "collection");
        if (!value) return own.fail("Cannot create record value command");
        std::string page;
        // Kept as text and written unchanged. On loading, "0" becomes an insert before the first
        // page and any other number an insert after that page.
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
        // "InsertPPI" is read only on models with the capability. A failed read is no error here:
        // the insert is then treated as ordinary and gets its media below.
        if (own.model().has(kest::ModelCapability::PostFuserInserter) &&
            own.readNumber("InsertPPI", inserter) && inserter == 1) {
            own.child(value, "media", "keyword", "post-fuser-inserter");
            continue;
        }
        // writeMedia has logged any failure itself, so the callback just stops and the remaining
        // inserts are not written.
        if (!ticket.writeMedia(value, "InsertSize", "InsertType", "InsertColor")) return;
    }
}

// Follows the same order as the inserts: find the group, leave if it is empty, keep the record,
// make the set, then walk the records. The work for each record is in writeException.
void ExceptionsVRMKCallback(CoreFeatureSet*, VRMKWriter* writer, xmlNode*)
{
    SpecialPageTicket ticket(kest::CurrentPluginContext(), writer, "ExceptionsVRMKCallback",
                             "ExceptionVRMKCallback");
    CoreFeatureGroup* exceptions = recordGroup(ticket, "ExceptionsDataGroup");
    if (!exceptions) return;
    const int count = exceptions->getNumDynamicEntries();
    if (count == 0) return;
    const kest::KeepRecordTemplate keep(exceptions);
    xmlNode* overrides = ticket.own.group("page-overrides", "1setOf", true);
    if (!overrides) return ticket.own.fail("Cannot create page-overrides command");
    for (int i = 0; i < count; ++i) {
        // The cause is already logged; stopping here leaves the earlier exceptions, and whatever
        // was written of this one, in the ticket.
        if (!writeException(ticket, *exceptions, overrides, i)) return;
    }
}
