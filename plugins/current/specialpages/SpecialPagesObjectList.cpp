// The job's list of special pages: its entries, the list view's record groups that the ticket
// writer reads, and the entries made from the special pages dialogs' features.
#include <productplugin/SpecialPagesObjectList.h>

#include <algorithm>
#include <map>
#include <string>

#include <basekit/Logging.h>
#include <basekit/Utilities.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>

namespace {

using kest::kModuleDriverFeature;
using kest::kModuleProductPlugin;

bool isCover(int pageType)
{
    return pageType >= kFrontCover && pageType <= kFrontBackCoverDifferent;
}

bool isInsert(int pageType)
{
    return pageType == kInsertBeforeFirstPage || pageType == kInsertAfterPage;
}

// Empties a dynamic group of the list view; false (logged) when the model has no such group.
bool emptyGroup(const char* name)
{
    CoreFeature* feature = pMasterFeatureList ? pMasterFeatureList->FindFeatureInFeatureList(name) : nullptr;
    auto* group = feature && feature->getFeatureType() == FEATURE_TYPE_DYNAMIC_GROUP
                      ? dynamic_cast<CoreFeatureGroup*>(feature)
                      : nullptr;
    if (!group) {
        LogMessage(2, kModuleDriverFeature,
                   (std::string("updateGUIList() - Couldn't attach to ") + name + " feature").c_str());
        return false;
    }
    for (int count = group->getNumDynamicEntries(); count > 0; --count) {
        if (!group->removeDynamicEntryByIndex(count - 1)) break;
    }
    return true;
}

void addRecord(const char* group, const std::map<std::string, std::string>& values)
{
    if (CoreFeatureGroup* records = kest::FindDynamicGroup(group)) kest::AddRecord(*records, values);
}

std::string pagesText(const SpecialPagesObject& entry)
{
    std::string text = itoa(entry.rangeStart());
    if (entry.rangeEnd() != entry.rangeStart()) text += std::string("-") + itoa(entry.rangeEnd());
    return text;
}

// The "InsertsDataGroup" record of an insert: its media, tray, position, sheets and page.
std::map<std::string, std::string> insertRecord(const SpecialPagesObject& entry)
{
    const SpecialPageSettings& settings = entry.settings();
    return {{"InsertSize", kest::ValueText("InsertSize", settings.media.size)},
            {"InsertType", kest::ValueText("InsertType", settings.media.type)},
            {"InsertColor", kest::ValueText("InsertColor", settings.media.color)},
            {"InsertPPI", kest::ValueText("InsertPPI", settings.tray)},
            {"AddInsertOptions", kest::ValueText("AddInsertOptions", entry.getPageType() - kInsertBeforeFirstPage)},
            {"InsertQuantity", kest::ValueText("InsertQuantity", settings.quantity)},
            {"InsertedPages", itoa(entry.rangeStart())}};
}

// The "ExceptionsDataGroup" record of an exception: its media, sides and pages.
std::map<std::string, std::string> exceptionRecord(const SpecialPagesObject& entry)
{
    const SpecialPageSettings& settings = entry.settings();
    return {{"ExceptionSize", kest::ValueText("ExceptionSize", settings.media.size)},
            {"ExceptionType", kest::ValueText("ExceptionType", settings.media.type)},
            {"ExceptionColor", kest::ValueText("ExceptionColor", settings.media.color)},
            {"ExceptionDuplex", kest::ValueText("ExceptionDuplex", settings.sides)},
            {"ExceptionPageRanges", pagesText(entry)}};
}

// The list box rows of an entry: its pages and its kind.
void addListRows(const SpecialPagesObject& entry)
{
    const auto row = [](const std::string& pages, const char* kind) {
        addRecord("SpecialPagesListBoxDataGroup", {{"SpecialPagesListBoxPageValues", pages},
                                                   {"SpecialPagesListBoxType", kind},
                                                   {"SpecialPagesListBoxDescription", ""}});
    };
    switch (entry.getPageType()) {
    case kFrontCover: row("", "Front Cover"); break;
    case kBackCover: row("", "Back Cover"); break;
    case kFrontBackCoverSame:
    case kFrontBackCoverDifferent:
        row("", "Front Cover");
        row("", "Back Cover");
        break;
    case kInsertBeforeFirstPage:
    case kInsertAfterPage: row(itoa(entry.rangeStart()), "Insert"); break;
    case kExceptionRange: row(pagesText(entry), "Exception"); break;
    default: break;
    }
}

void setButtonSensitivity(const char* button, bool sensitive)
{
    CoreFeature* feature = pMasterFeatureList ? pMasterFeatureList->FindFeatureInFeatureList(button) : nullptr;
    if (feature) feature->setFeatureProperty("Sensitivity", sensitive);
}

}  // namespace

void SpecialPagesObjectList::addSpecialPage(SpecialPagesObject* raw)
{
    std::unique_ptr<SpecialPagesObject> entry(raw);
    if (!entry) return;
    selectedRow_ = -1;
    SetFeatureIntValue("SpecialPagesListBoxDataGroup", "RecordInFocus", -1);
    const int pageType = entry->getPageType();
    auto position = entries_.end();
    if (isCover(pageType)) {
        // A job has one cover entry at most: a new one replaces it.
        if (!entries_.empty() && isCover(entries_.front()->getPageType())) entries_.erase(entries_.begin());
        position = entries_.begin();
    } else {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            const SpecialPagesObject& placed = **it;
            if (isCover(placed.getPageType())) continue;
            if (entry->rangeStart() < placed.rangeStart() ||
                (entry->rangeStart() == placed.rangeStart() && isInsert(placed.getPageType()) &&
                 pageType == kExceptionRange)) {
                position = it;
                break;
            }
        }
    }
    entries_.insert(position, std::move(entry));

    if (isCover(pageType)) {
        hasCover_ = true;
    } else if (isInsert(pageType)) {
        if (!SetFeatureIntValue("NumInserts", "CurrentIntValue", ++insertCount_)) {
            LogMessage(2, kModuleProductPlugin, "addSpecialPage() - Cannot find feature NumInserts");
        }
    } else if (pageType == kExceptionRange) {
        if (!SetFeatureIntValue("NumExceptions", "CurrentIntValue", ++exceptionCount_)) {
            LogMessage(2, kModuleProductPlugin, "addSpecialPage() - Cannot find feature NumExceptions");
        }
    }
}

SpecialPagesObject* SpecialPagesObjectList::fetchCoverPage()
{
    if (entries_.empty()) return nullptr;
    walkPosition_ = 0;
    return isCover(entries_.front()->getPageType()) ? entries_.front().get() : nullptr;
}

SpecialPagesObject* SpecialPagesObjectList::fetchPageAtIndex(int position)
{
    if (entries_.empty() || position >= size()) return nullptr;
    walkPosition_ = position < 0 ? 0 : position;
    return entries_[walkPosition_].get();
}

bool SpecialPagesObjectList::ObjectListDelete(int position)
{
    if (position < 0 || position >= size()) return false;
    SpecialPagesObject& entry = *entries_[position];
    switch (entry.getPageType()) {
    case kFrontBackCoverSame:
    case kFrontBackCoverDifferent:
        // Of a two-cover entry one cover goes: the entry stays as a single cover.
        entry.setPageType(entry.getPageType() == kFrontBackCoverSame ? kFrontCover : kBackCover);
        updateGUIList();
        return true;
    case kFrontCover:
    case kBackCover:
        if (!SetFeatureIntValue("CoverOptions", "CurrentIntValue", 0)) {
            LogMessage(2, kModuleProductPlugin, "ObjectListDelete() - Cannot find feature CoverOptions");
            return false;
        }
        hasCover_ = false;
        break;
    case kInsertBeforeFirstPage:
    case kInsertAfterPage:
        if (!SetFeatureIntValue("NumInserts", "CurrentIntValue", insertCount_ - 1)) {
            LogMessage(2, kModuleProductPlugin, "ObjectListDelete() - Cannot find feature NumInserts");
            return false;
        }
        --insertCount_;
        break;
    case kExceptionRange:
        if (!SetFeatureIntValue("NumExceptions", "CurrentIntValue", exceptionCount_ - 1)) {
            LogMessage(2, kModuleProductPlugin, "ObjectListDelete() - Cannot find feature NumExceptions");
            return false;
        }
        --exceptionCount_;
        break;
    default: break;
    }
    entries_.erase(entries_.begin() + position);
    walkPosition_ = -1;
    updateGUIList();
    return true;
}

bool SpecialPagesObjectList::ObjectListDeleteAll()
{
    entries_.clear();
    walkPosition_ = -1;
    insertCount_ = 0;
    exceptionCount_ = 0;
    hasCover_ = false;
    if (!SetFeatureIntValue("NumInserts", "CurrentIntValue", 0)) {
        LogMessage(2, kModuleProductPlugin, "ObjectListDeleteAll() - Cannot find feature NumInserts");
    }
    if (!SetFeatureIntValue("NumExceptions", "CurrentIntValue", 0)) {
        LogMessage(2, kModuleProductPlugin, "ObjectListDeleteAll() - Cannot find feature NumExceptions");
    }
    updateGUIList();
    return true;
}

void SpecialPagesObjectList::updateGUIList()
{
    const bool rows = emptyGroup("SpecialPagesListBoxDataGroup");
    const bool exceptions = emptyGroup("ExceptionsDataGroup");
    const bool inserts = emptyGroup("InsertsDataGroup");
    for (const auto& owned : entries_) {
        const SpecialPagesObject& entry = *owned;
        const int pageType = entry.getPageType();
        if (rows) addListRows(entry);
        if (isInsert(pageType) && inserts) {
            addRecord("InsertsDataGroup", insertRecord(entry));
        } else if (pageType == kExceptionRange && exceptions) {
            addRecord("ExceptionsDataGroup", exceptionRecord(entry));
        }
    }
    setButtonSensitivity("Special Pages Edit Button", selectedRow_ >= 0);
    setButtonSensitivity("Special Pages Delete Button", selectedRow_ >= 0);
    setButtonSensitivity("Special Pages Delete All Button", !entries_.empty());
}

namespace {

int numberOf(const char* feature, int fallback = 0)
{
    int value = fallback;
    GetFeatureIntValue(feature, "CurrentIntValue", value);
    return value;
}

SpecialPageMedia mediaOf(const char* size, const char* type, const char* color)
{
    return {numberOf(size), numberOf(type), numberOf(color)};
}

// The text of a page feature; false (logged) when the model lacks it.
bool pageText(const char* feature, std::string& text)
{
    if (GetFeatureTextValue(feature, "CurrentTextValue", text)) return true;
    LogMessage(2, kModuleProductPlugin, (std::string("SaveSpecialPageData() - Cannot find feature ") + feature).c_str());
    return false;
}

// The ranges of a page text; false (logged) when it yields no pages.
bool pagesOf(const std::string& text, std::vector<std::pair<int, int>>& ranges)
{
    if (kest::ParsePageList(text, ranges)) return true;
    LogMessage(3, kModuleProductPlugin, ("SaveSpecialPageData() - No pages in page list:  " + text).c_str());
    return false;
}

// Inserts after more pages than this are refused as a whole.
constexpr long kMaxInsertPages = 999;

void addInserts(SpecialPagesObjectList& list, int pageType)
{
    SpecialPageSettings settings;
    settings.media = mediaOf("InsertSize", "InsertType", "InsertColor");
    settings.tray = numberOf("InsertPPI");
    settings.quantity = numberOf("InsertQuantity", 1);
    std::vector<std::pair<int, int>> ranges{{0, 0}};
    if (pageType == kInsertAfterPage) {
        std::string text;
        if (!pageText("InsertedPages", text) || !pagesOf(text, ranges)) return;
        long pages = 0;
        for (const auto& [first, last] : ranges) pages += last - first + 1;
        if (pages > kMaxInsertPages) {
            LogMessage(2, kModuleProductPlugin, ("SaveSpecialPageData() - Too many pages in page list:  " + text).c_str());
            return;
        }
    }
    for (const auto& [first, last] : ranges) {
        for (int page = first; page <= last; ++page) {
            auto* entry = new SpecialPagesObject(pageType, page, page);
            entry->settings() = settings;
            list.addSpecialPage(entry);
        }
    }
}

void addExceptions(SpecialPagesObjectList& list)
{
    std::string text;
    std::vector<std::pair<int, int>> ranges;
    if (!pageText("ExceptionPageRanges", text) || !pagesOf(text, ranges)) return;
    // One entry per run of consecutive pages.
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int, int>> runs;
    for (const auto& range : ranges) {
        if (!runs.empty() && range.first <= runs.back().second + 1) {
            runs.back().second = std::max(runs.back().second, range.second);
        } else {
            runs.push_back(range);
        }
    }
    SpecialPageSettings settings;
    settings.media = mediaOf("ExceptionSize", "ExceptionType", "ExceptionColor");
    settings.sides = numberOf("ExceptionDuplex");
    for (const auto& [first, last] : runs) {
        auto* entry = new SpecialPagesObject(kExceptionRange, first, last);
        entry->settings() = settings;
        list.addSpecialPage(entry);
    }
}

}  // namespace

void SaveSpecialPageData(int pageType)
{
    if (!pSPObjList) return;
    if (isCover(pageType)) {
        auto* entry = new SpecialPagesObject(pageType);
        SpecialPageSettings& settings = entry->settings();
        settings.media = mediaOf("CFSize", "CFType", "CFColor");
        settings.printing = numberOf("CFPrinting");
        settings.backMedia = mediaOf("CBSize", "CBType", "CBColor");
        settings.backPrinting = numberOf("CBPrinting");
        pSPObjList->addSpecialPage(entry);
    } else if (isInsert(pageType)) {
        addInserts(*pSPObjList, pageType);
    } else if (pageType == kExceptionRange) {
        addExceptions(*pSPObjList);
    } else {
        return;
    }
    pSPObjList->updateGUIList();
}

namespace kest {

namespace {

// A page number of one to five digits, at least 1, at text[i]; advances i.
bool readPage(std::string_view text, std::size_t& i, int& page)
{
    std::size_t digits = 0;
    page = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 6) {
        page = page * 10 + (text[i++] - '0');
        ++digits;
    }
    return digits >= 1 && digits <= 5 && page >= 1;
}

void skipBlanks(std::string_view text, std::size_t& i)
{
    while (i < text.size() && text[i] == ' ') ++i;
}

}  // namespace

bool ParsePageList(std::string_view text, std::vector<std::pair<int, int>>& ranges)
{
    std::vector<std::pair<int, int>> parsed;
    std::size_t i = 0;
    while (true) {
        skipBlanks(text, i);
        int first = 0;
        if (!readPage(text, i, first)) return false;
        int last = first;
        skipBlanks(text, i);
        if (i < text.size() && text[i] == '-') {
            ++i;
            skipBlanks(text, i);
            if (!readPage(text, i, last) || last < first) return false;
            skipBlanks(text, i);
        }
        parsed.emplace_back(first, last);
        if (i == text.size()) break;
        if (text[i] != ',') return false;
        ++i;
    }
    ranges = std::move(parsed);
    return true;
}

}  // namespace kest
