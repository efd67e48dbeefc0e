// What a job's ticket may not set, judged before anything is set: the numbers and texts the
// generic read takes and a settings file's choices give, the input tray and the custom size of
// the client defaults, the account ID, the inserts' counts and positions, the exception pages,
// the special pages' own custom sizes. Each is read as the load reads it; a value the load would
// pass over (an unknown keyword, a custom size of no width) is no refusal.
#include <cmath>
#include <tuple>
#include <vector>

#include <basekit/TypedNumber.h>
#include <features/ConcealedValues.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <features/GivenNumber.h>
#include <features/GivenText.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/SpecialPageMedia.h>
#include <productplugin/SpecialPagesObjectList.h>
#include <xmlkit/XMLParserInstance.h>

#include "TicketLoad.h"

namespace kest {

namespace {

std::string Refused(const std::string& element, const std::string& shown, const std::string& rule)
{
    return "The ticket's " + element + " " + shown + " is refused: " + rule;
}

// The rule the element's text breaks for the number feature, or "".
std::string NumberRefusal(const CoreFeature* target, const std::string& element,
                          const std::string& text)
{
    if (target == nullptr) return "";
    double number = 0;
    const std::string rule = GivenNumberRefusal(*target, text, number);
    if (rule.empty()) return "";
    return Refused(element, IsConcealedFeature(target) ? kConcealedText : ShownTypedValue(text),
                   rule);
}

// The rule the element's text breaks for the text feature, or "". The text is not shown: it is the
// user's own.
std::string TextRefusal(const CoreFeature* target, const std::string& element,
                        const std::string& text)
{
    if (target == nullptr) return "";
    const std::string rule = GivenTextRefusal(*target, text);
    if (rule.empty()) return "";
    return "The ticket's " + element + " is refused: " + rule;
}

// A page number of the special pages: a whole typed number from `lowest` to the highest page the
// dialogs' page lists take.
std::string PageRefusal(const std::string& element, const std::string& text, int lowest,
                        const char* what)
{
    const TypedNumber page = ReadTypedNumber(text);
    if (page.read && page.decimals == 0 && page.value >= lowest &&
        page.value <= kHighestSpecialPage)
        return "";
    return Refused(element, ShownTypedValue(text),
                   std::string(what) + " are whole numbers from " + std::to_string(lowest) +
                       " to " + std::to_string(kHighestSpecialPage));
}

}  // namespace

std::string TicketLoad::refusal()
{
    readSettingsFileMark();
    const int count = features_.GetNumberOfFeatures();
    for (int i = 0; i < count; ++i) {
        CoreFeature* current = features_.GetFeatureInFeatureListByIndex(i);
        if (!current) continue;
        const std::string attribute = genericAttribute(*current);
        const XMLElement* element = attribute.empty() ? nullptr : find(attribute);
        if (!element) continue;
        if (std::string why = NumberRefusal(current, attribute, textOf(element)); !why.empty())
            return why;
        if (std::string why = TextRefusal(current, attribute, textOf(element)); !why.empty())
            return why;
    }
    if (std::string why = settingsChoicesRefusal(); !why.empty()) return why;
    // The sections run only on a model with the feature whose turn runs them.
    if (feature("AdvPaperSize")) {
        if (std::string why = clientMediaRefusal(); !why.empty()) return why;
    }
    if (std::string why = specialPagesRefusal(); !why.empty()) return why;
    if (CoreFeature* account = feature("JBAAccountID")) {
        // The element the account ID section reads.
        for (const char* name :
             {"job-account-id", "job-account-general-id", "job-account-group-id"}) {
            if (const XMLElement* id = find(name)) {
                if (std::string why = TextRefusal(account, name, textOf(id)); !why.empty())
                    return why;
                break;
            }
        }
    }
    return "";
}

std::string TicketLoad::specialPagesRefusal()
{
    if (feature("NumExceptions")) {
        if (const XMLElement* overrides = find("page-overrides")) {
            for (const XMLElement* value = firstChild(overrides); value;
                 value = nextSibling(value)) {
                if (nameOf(value) != "value") continue;
                for (const XMLElement* child = firstChild(value); child;
                     child = nextSibling(child)) {
                    const XMLElement* range =
                        nameOf(child) == "pages" ? firstChild(child) : nullptr;
                    if (!range || nameOf(range) != "value") continue;
                    std::string lower, upper;
                    for (const XMLElement* bound = firstChild(range); bound;
                         bound = nextSibling(bound)) {
                        const std::string which = nameOf(bound);
                        if (which != "lower-bound" && which != "upper-bound") continue;
                        const std::string text = textOf(bound);
                        if (std::string why = PageRefusal(which, text, 1, "the exception pages");
                            !why.empty())
                            return why;
                        (which == "lower-bound" ? lower : upper) = text;
                    }
                    // The page list holds no more pages than its dialog takes.
                    if (lower.empty() || upper.empty()) continue;
                    const double pages =
                        std::abs(ReadTypedNumber(upper).value - ReadTypedNumber(lower).value) + 1;
                    if (pages > kMaxSpecialPages)
                        return Refused(
                            "pages", lower + "-" + upper,
                            "a range holds at most " + std::to_string(kMaxSpecialPages) + " pages");
                }
            }
        }
    }
    if (feature("NumInserts")) {
        if (const XMLElement* sheets = find("insert-sheet")) {
            for (const XMLElement* value = firstChild(sheets); value; value = nextSibling(value)) {
                for (const XMLElement* child = firstChild(value); child;
                     child = nextSibling(child)) {
                    const std::string name = nameOf(child);
                    std::string why;
                    if (name == "insert-count")
                        why = NumberRefusal(feature("InsertQuantity"), name, textOf(child));
                    if (name == "insert-after-page-number")
                        why = PageRefusal(name, textOf(child), 0, "the insert positions");
                    if (!why.empty()) return why;
                }
            }
        }
    }
    return specialPageMediaRefusal();
}

std::string TicketLoad::specialPageMediaRefusal()
{
    // Each page's "media-col": under a cover itself, under each member of a set.
    const struct {
        const char* element;
        const char* size;
        bool set;
    } pages[] = {{"cover-front", "CFSize", false},
                 {"cover-back", "CBSize", false},
                 {"insert-sheet", "InsertSize", true},
                 {"page-overrides", "ExceptionSize", true}};
    for (const auto& page : pages) {
        const SpecialPageSizeFeatures* dimensions = SpecialPageSizeOf(page.size);
        auto* size = static_cast<IntermediateCoreFeature*>(feature(page.size));
        const XMLElement* found = size && dimensions ? find(page.element) : nullptr;
        if (!found) continue;
        std::vector<const XMLElement*> members;
        if (!page.set) members.push_back(found);
        for (const XMLElement* value = page.set ? firstChild(found) : nullptr; value;
             value = nextSibling(value))
            members.push_back(value);
        for (const XMLElement* member : members) {
            for (const XMLElement* media = firstChild(member); media; media = nextSibling(media)) {
                if (nameOf(media) != "media-col") continue;
                std::string width, height, sizeName;
                for (const XMLElement* child = firstChild(media); child;
                     child = nextSibling(child)) {
                    if (nameOf(child) == "media-size") readMediaSize(child, width, height);
                    if (nameOf(child) == "media-size-name") sizeName = textOf(child);
                }
                // Only the custom size takes the ticket's dimensions; none, or 0, takes the
                // custom size dialog's.
                if (size->fetchOptionIndexByAttribute("ZOLTCommand", sizeName) !=
                    model().customPaperSizeIndex)
                    continue;
                for (const auto& [text, name, limits] :
                     {std::tuple{width, "x-dimension", dimensions->width},
                      std::tuple{height, "y-dimension", dimensions->height}}) {
                    const TypedNumber number = ReadTypedNumber(text);
                    if (text.empty() || (number.read && number.value == 0)) continue;
                    if (std::string why = NumberRefusal(feature(limits), name, text); !why.empty())
                        return why;
                }
            }
        }
    }
    return "";
}

std::string TicketLoad::clientMediaRefusal()
{
    const XMLElement* defaults = find("client-default-attributes-col");
    if (!defaults) return "";
    // Kept across "media-col" elements, as the load keeps them.
    std::string width, height, sizeName;
    for (const XMLElement* media = firstChild(defaults); media; media = nextSibling(media)) {
        if (nameOf(media) != "media-col") continue;
        for (const XMLElement* child = firstChild(media); child; child = nextSibling(child)) {
            const std::string name = nameOf(child);
            if (name == "media-size") {
                readMediaSize(child, width, height);
            } else if (name == "input-tray") {
                const std::string text = textOf(child);
                auto* tray = static_cast<IntermediateCoreFeature*>(feature("AdvPaperTray"));
                if (!tray || text.rfind(kTrayPrefix, 0) != 0) continue;
                const TypedNumber index =
                    ReadTypedNumber(std::string_view(text).substr(kTrayPrefix.size()));
                const int trays = tray->getFeatureOptionCount() - 1;
                if (!index.read || index.decimals > 0 ||
                    !(index.value >= 0 && index.value <= trays))
                    return Refused(name, ShownTypedValue(text),
                                   "the model has trays 1 to " + std::to_string(trays));
            } else if (name == "media-size-name") {
                sizeName = textOf(child);
            }
        }
        if (sizeName.empty()) continue;
        // The dimensions are the size where the name matches no size of the model (a custom size
        // of no width or height is not applied) and where it names the custom size itself.
        auto* size = static_cast<IntermediateCoreFeature*>(feature("AdvPaperSize"));
        const int matched = size->fetchOptionIndexByAttribute("ZOLTCommand", sizeName);
        if (matched >= 0 && matched != model().customPaperSizeIndex) continue;
        if (matched < 0) {
            const TypedNumber x = ReadTypedNumber(width), y = ReadTypedNumber(height);
            if (width.empty() || height.empty() || (x.read && x.value == 0) ||
                (y.read && y.value == 0))
                continue;
        }
        if (std::string why = NumberRefusal(feature("MediaSizeXDim"), "x-dimension", width);
            !why.empty())
            return why;
        if (std::string why = NumberRefusal(feature("MediaSizeYDim"), "y-dimension", height);
            !why.empty())
            return why;
    }
    return "";
}

}  // namespace kest
