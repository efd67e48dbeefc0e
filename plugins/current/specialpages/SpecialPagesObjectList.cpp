// The job's list of special pages: placing, finding and deleting entries, the list's display in
// the special pages tab with the records the ticket writer reads, and the entries made from the
// special pages dialogs' features.
#include <productplugin/SpecialPagesObjectList.h>

#include <algorithm>
#include <map>
#include <string>

#include <basekit/Logging.h>
#include <basekit/PageRanges.h>
#include <basekit/Utilities.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/SpecialPageMedia.h>
#include <productplugin/SpecialPagesDialogs.h>

namespace {

using kest::kModuleDriverFeature;
using kest::kModuleProductPlugin;
using kest::Translated;

void logProductPlugin(const std::string& text)
{
    LogMessage(2, kModuleProductPlugin, text.c_str());
}

void logDriverFeature(const std::string& text)
{
    LogMessage(2, kModuleDriverFeature, text.c_str());
}

// Writes a count feature; logs "<function>() - Cannot find feature <name>" when it cannot.
bool setCount(const char* function, const char* feature, int value)
{
    // The result matters to the deletes, which stop when the feature refuses the value. Adding an
    // entry and taking one out go on without it.
    if (SetFeatureIntValue(feature, "CurrentIntValue", value)) return true;
    logProductPlugin(std::string(function) + "() - Cannot find feature " + feature);
    return false;
}

bool setSensitive(const char* feature, bool sensitive)
{
    return SetFeatureBoolValue(feature, "Sensitivity", sensitive);
}

}  // namespace

// Takes ownership of raw, and a null one is ignored. The entry is placed and counted, but the
// display is not rebuilt here: updateGUIList has to follow before the rows and records show it.
void SpecialPagesObjectList::addSpecialPage(SpecialPagesObject* raw)
{
    std::unique_ptr<SpecialPagesObject> entry(raw);
    if (!entry) return;
    // A new entry shifts the rows behind it, so a remembered row number could now mean another
    // entry.
    setSelectedListItem(-1);
    SetFeatureIntValue("SpecialPagesListBoxDataGroup", "RecordInFocus", -1);
    const int pageType = entry->getPageType();
    int first = 0;
    int last = 0;
    entry->getPageRange(first, last);
    auto position = entries_.end();
    // Covers go in front of everything, which is what lets fetchCoverPage look at the first entry
    // alone.
    if (!entries_.empty() && IsCoverPageType(pageType)) {
        position = entries_.begin();
    } else {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            int placedFirst = 0;
            int placedLast = 0;
            (*it)->getPageRange(placedFirst, placedLast);
            // The new entry goes before the first one that starts on a later page. On the same
            // page an exception goes before an insert, and otherwise the newcomer goes last. With
            // an insert after page 5 and an exception for 8-9 listed, a new exception for 5-6
            // lands before the insert, and a second insert after page 5 lands between the two.
            if (first < placedFirst ||
                (first == placedFirst && IsInsertPageType((*it)->getPageType()) &&
                 pageType == kExceptionRange)) {
                position = it;
                break;
            }
        }
    }
    walkPosition_ =
        static_cast<int>(entries_.insert(position, std::move(entry)) - entries_.begin());

    if (IsCoverPageType(pageType)) {
        hasCover_ = true;
    } else if (IsInsertPageType(pageType)) {
        // The entry is already in the list, so the counter goes up even when the feature cannot be
        // written.
        setCount("addSpecialPage", "NumInserts", ++insertCount_);
    } else if (pageType == kExceptionRange) {
        setCount("addSpecialPage", "NumExceptions", ++exceptionCount_);
    }
}

// An index past the end gives null and leaves walkPosition_ alone; a negative one is taken as 0.
// The position is kept because ObjectListDelete erases at walkPosition_ after fetching its entry
// here.
SpecialPagesObject* SpecialPagesObjectList::fetchPageAtIndex(int index)
{
    if (entries_.empty() || index >= size()) return nullptr;
    walkPosition_ = std::max(index, 0);
    return entries_[walkPosition_].get();
}

// Null means an empty list or a first entry that is no cover. In the second case walkPosition_ has
// still moved to 0.
SpecialPagesObject* SpecialPagesObjectList::fetchCoverPage()
{
    if (entries_.empty()) return nullptr;
    walkPosition_ = 0;
    return IsCoverPageType(entries_.front()->getPageType()) ? entries_.front().get() : nullptr;
}

// For an exception this is more than a search: listed exceptions that overlap first to last are
// shortened on the way, so a call can change the list even when it returns null. The entry
// returned still belongs to the list, and walkPosition_ is left on it.
SpecialPagesObject* SpecialPagesObjectList::fetchInsertException(int first, int last, int type)
{
    for (walkPosition_ = 0; walkPosition_ < size(); ++walkPosition_) {
        SpecialPagesObject& entry = *entries_[walkPosition_];
        const int entryType = entry.getPageType();
        int start = 0;
        int end = 0;
        entry.getPageRange(start, end);
        if (IsInsertPageType(entryType)) {
            if (type <= kFrontBackCoverDifferent) return nullptr;
            // Inserts do not stand in the way of an exception, so the search for one passes over
            // them.
            if (type > kInsertAfterPage) continue;
            // Entries stand in page order, so once an insert starts behind the page asked for, no
            // later one can match.
            if (first < start) return nullptr;
            if (first == start) return &entry;
        } else if (entryType == kExceptionRange) {
            if (type != kExceptionRange) return nullptr;
            int s = start;
            int e = end;
            if (first < s) {
                if (last < s) return nullptr;
                // The front of the entry is covered and only the pages after last remain: with 4-8
                // listed and 2-5 asked for, the entry starts at 6.
                s = last + 1;
            } else if (first == s) {
                // Both ranges start together. For 5-7 listed and 5-6 asked for, the start first
                // becomes 6, and as 6 is still covered it becomes 7.
                s = first + 1;
                if (last >= s) s = last + 1;
            } else if (first <= e) {
                e = first - 1;
            }
            // Neither end moved, so the entry lies wholly before the pages asked for and the
            // search goes on.
            if (s == start && e == end) continue;
            // Nothing is left of the entry: with 4-8 listed and 2-9 asked for, the start would be
            // 10 and the end 8. The entry is handed back with its own range still in place.
            if (s > e) return &entry;
            entry.setPageRange(s, e);
            // The start was moved up, so the pages asked for end inside this entry, and exceptions
            // that do not overlap it can only start later. When only the end was cut, the search
            // must go on.
            if (first < s) return nullptr;
        }
    }
    return nullptr;
}

// Moves the entry out of the list to the caller, who owns it from then on. The index must be a
// valid one, as it is not checked. Neither "CoverOptions" nor the display is touched here, which
// sets this apart from ObjectListDelete.
std::unique_ptr<SpecialPagesObject> SpecialPagesObjectList::takeOut(int index, const char* caller)
{
    std::unique_ptr<SpecialPagesObject> entry = std::move(entries_[index]);
    entries_.erase(entries_.begin() + index);
    // The position may now point at another entry or past the end, so it is dropped.
    walkPosition_ = -1;
    if (IsCoverPageType(entry->getPageType())) {
        hasCover_ = false;
    } else if (IsInsertPageType(entry->getPageType())) {
        setCount(caller, "NumInserts", --insertCount_);
    } else if (entry->getPageType() == kExceptionRange) {
        setCount(caller, "NumExceptions", --exceptionCount_);
    }
    // editedEntry_ is a plain pointer into the list and must not outlive the entry's place there.
    if (entry.get() == editedEntry_) editedEntry_ = nullptr;
    return entry;
}

// Takes the entry being edited out of the list so that its new version can replace it. Null means
// there is none to replace: no edit is under way, or the page type asked for is of another kind,
// and then the entry stays listed.
std::unique_ptr<SpecialPagesObject> SpecialPagesObjectList::takeEditedEntry(int pageType)
{
    if (editedEntry_ == nullptr) return nullptr;
    // The two insert types count as one kind, because an edit may turn an insert before page 1
    // into one after a page. Anything else must keep its exact type.
    const bool sameKind = IsInsertPageType(editedEntry_->getPageType())
                              ? IsInsertPageType(pageType)
                              : editedEntry_->getPageType() == pageType;
    if (!sameKind) return nullptr;
    for (int index = 0; index < size(); ++index) {
        if (entries_[index].get() == editedEntry_) return takeOut(index, "SaveSpecialPageInfo");
    }
    // The remembered entry is no longer listed, so the pointer is forgotten.
    editedEntry_ = nullptr;
    return nullptr;
}

// Frees the pages first to last from every listed exception; inserts and covers are passed over.
void SpecialPagesObjectList::cutExceptions(int first, int last)
{
    // What is left of the entries cut goes back to its place in page order once all are cut.
    std::vector<std::unique_ptr<SpecialPagesObject>> left;
    for (int index = 0; index < size();) {
        int start = 0;
        int end = 0;
        entries_[index]->getPageRange(start, end);
        // Both ends are inclusive. An exception for 3-5 is left alone by a cut of 6-9, as 5 is
        // less than 6, but a cut of 5-9 reaches it.
        if (entries_[index]->getPageType() != kExceptionRange || end < first || start > last) {
            ++index;
            continue;
        }
        // Taking the entry out moves the next one to this index, so the index must not go up here.
        std::unique_ptr<SpecialPagesObject> cut = takeOut(index, "cutExceptions");
        for (const kest::PageRange& part : kest::PagesLeft({start, end}, {first, last}))
            left.push_back(cut->withRange(part.first, part.last));
    }
    // release hands each part over to addSpecialPage, which owns it from then on. It also counts
    // the part, so that the exceptions taken off the count by takeOut are made good by the parts
    // that remain.
    for (auto& entry : left) addSpecialPage(entry.release());
}

// Turns the selected row into an entry's index. A back cover alone is entry 0 but is shown as the
// last row, so every other row stands one lower than its entry: with three entries, row 0 is entry
// 1, row 1 is entry 2 and row 2 is entry 0. Otherwise rows and entries agree, and the extra row n,
// the back side of a cover pair, belongs to entry 0.
int SpecialPagesObjectList::getSelectedListItem() const
{
    const int n = size();
    const int r = selectedRow_;
    if (n > 0 && entries_.front()->getPageType() == kBackCover) return r == n - 1 ? 0 : r + 1;
    return r == n ? 0 : r;
}

// A front and back pair is one entry with two rows, the first and the one after all entries. Only
// that last row counts here; a back cover alone gives false, as ObjectListDelete removes it whole
// either way.
bool SpecialPagesObjectList::isBackCoverRowSelected() const
{
    if (entries_.empty()) return false;
    const int pageType = entries_.front()->getPageType();
    return (pageType == kFrontBackCoverSame || pageType == kFrontBackCoverDifferent) &&
           selectedRow_ == size();
}

// False means that no entry was found or that its feature refused the new value, and then the list
// is as it was.
bool SpecialPagesObjectList::ObjectListDelete(int index, bool backCoverRow)
{
    SpecialPagesObject* entry = fetchPageAtIndex(index);
    if (!entry) return false;
    // Each count (and the cover flag) changes only once its feature took the new value: an entry
    // the delete keeps is never counted one short.
    switch (entry->getPageType()) {
        case kFrontCover:
        case kBackCover:
            // Option 0 is no covers.
            if (!setCount("ObjectListDelete", "CoverOptions", 0)) return false;
            hasCover_ = false;
            break;
        case kFrontBackCoverSame:
        case kFrontBackCoverDifferent: {
            // The row decides which cover goes; the other stays, and "CoverOptions" asks for it
            // alone.
            const int remaining = backCoverRow ? kFrontCover : kBackCover;
            if (!setCount("ObjectListDelete", "CoverOptions", remaining + 1)) return false;
            // The entry stays in the list as a single cover, so hasCover_ stays true and neither a
            // count nor editedEntry_ changes.
            entry->setPageType(remaining);
            updateGUIList();
            return true;
        }
        case kInsertBeforeFirstPage:
        case kInsertAfterPage:
            if (!setCount("ObjectListDelete", "NumInserts", insertCount_ - 1)) return false;
            --insertCount_;
            break;
        case kExceptionRange:
            if (!setCount("ObjectListDelete", "NumExceptions", exceptionCount_ - 1)) return false;
            --exceptionCount_;
            break;
        default:
            break;
    }
    // Compared before the erase, which destroys the entry.
    if (entry == editedEntry_) editedEntry_ = nullptr;
    // fetchPageAtIndex set walkPosition_ to the entry it returned; index itself may have been
    // negative.
    entries_.erase(entries_.begin() + walkPosition_);
    walkPosition_ = -1;
    updateGUIList();
    return true;
}

// "CoverOptions" is left alone here, and SPListDeleteAll resets it afterwards. An empty list
// counts as success without touching a feature.
bool SpecialPagesObjectList::ObjectListDeleteAll()
{
    if (entries_.empty()) return true;
    entries_.clear();
    editedEntry_ = nullptr;
    walkPosition_ = -1;
    hasCover_ = false;
    exceptionCount_ = 0;
    insertCount_ = 0;
    if (!setCount("ObjectListDeleteAll", "NumInserts", 0)) return false;
    if (!setCount("ObjectListDeleteAll", "NumExceptions", 0)) return false;
    updateGUIList();
    return true;
}

namespace {

// Empties one of the display's groups; false (logged) when the model lacks it.
bool emptyGroup(const char* name)
{
    CoreFeatureGroup* group = kest::FindDynamicGroup(name);
    if (!group) {
        logDriverFeature(std::string("updateGUIList() - Couldn't attach to ") + name + " feature");
        return false;
    }
    kest::RemoveAllRecords(*group);
    return true;
}

// One list box row: where the page goes, its kind and its media.
void appendRow(const std::string& pages, const char* kind, const std::string& description)
{
    CoreFeatureGroup* rows = kest::FindDynamicGroup("SpecialPagesListBoxDataGroup");
    if (rows && kest::AddRecord(*rows, {{"SpecialPagesListBoxPageValues", pages},
                                        {"SpecialPagesListBoxType", Translated(kind)},
                                        {"SpecialPagesListBoxDescription", description}})) {
        return;
    }
    logDriverFeature("updateGUIList() - Couldn't attach record to dynamic feature");
}

std::string describe(const SpecialPagesObject& entry, bool backCover)
{
    std::string text;
    if (!entry.getMediaSetup(text, backCover)) text = Translated("Unknown");
    return text;
}

}  // namespace

// Rebuilds the whole display from the entries, so it has to run after the list has changed. Each
// entry gives a row, and inserts and exceptions also a record in a group of their own. Covers have
// no record, since what the ticket writer needs of them is in the cover features. The walk goes
// through fetchPageAtIndex and so moves walkPosition_.
void SpecialPagesObjectList::updateGUIList()
{
    for (const char* group :
         {"SpecialPagesListBoxDataGroup", "ExceptionsDataGroup", "InsertsDataGroup"}) {
        // Without all three groups the rebuild stops, before any row is added.
        if (!emptyGroup(group)) return;
    }
    // With nothing listed there is nothing to edit or delete, and every kind of page can be added.
    if (entries_.empty()) {
        const std::pair<const char*, bool> states[] = {{"Special Pages Edit Button", false},
                                                       {"Special Pages Delete Button", false},
                                                       {"Special Pages Delete All Button", false},
                                                       {"Add Covers TBItem", true},
                                                       {"Add Inserts TBItem", true},
                                                       {"Add Exceptions TBItem", true},
                                                       {"Collation", true}};
        for (const auto& [feature, sensitive] : states) {
            if (!setSensitive(feature, sensitive)) {
                logDriverFeature(
                    "updateGUIList() - Couldn't set Special Pages Button sensitivities");
                return;
            }
        }
        return;
    }
    // The add buttons stop at 150 entries of a kind.
    const std::pair<const char*, bool> adds[] = {{"Add Covers TBItem", !hasCover_},
                                                 {"Add Inserts TBItem", insertCount_ <= 150},
                                                 {"Add Exceptions TBItem", exceptionCount_ <= 150}};
    // One entry holds both cover sides, so a listed cover of any kind turns "Add Covers TBItem"
    // off.
    for (const auto& [feature, sensitive] : adds) {
        if (!setSensitive(feature, sensitive)) {
            logDriverFeature(std::string("updateGUIList() - Couldn't attach to ") + feature +
                             " feature");
            return;
        }
    }
    // The back cover closes the list on screen although its entry comes first, so its row is only
    // noted in the loop and added behind the others.
    bool backRowDue = false;
    const int count = size();
    for (int index = 0; index < count; ++index) {
        SpecialPagesObject* entry = fetchPageAtIndex(index);
        const std::string description = describe(*entry, false);
        switch (entry->getPageType()) {
            case kFrontCover:
            case kFrontBackCoverSame:
            case kFrontBackCoverDifferent:
                // A front cover alone has no second row; both kinds of pair do.
                backRowDue = entry->getPageType() != kFrontCover;
                appendRow(Translated("Front"), "Cover", description);
                break;
            case kBackCover:
                // This entry adds no row in its turn, which shifts the rows of the others by one.
                // getSelectedListItem allows for that.
                backRowDue = true;
                break;
            case kInsertBeforeFirstPage:
                populateInsertRecord(entry);
                appendRow(Translated("Before Page 1"), "Insert", description);
                break;
            case kInsertAfterPage:
                populateInsertRecord(entry);
                appendRow(entry->getRangeText(), "Insert", description);
                break;
            case kExceptionRange:
                populateExceptionRecord(entry);
                appendRow(entry->getRangeText(), "Exception", description);
                break;
            default:
                appendRow("", "", description);
                break;
        }
    }
    if (backRowDue) {
        if (SpecialPagesObject* cover = fetchCoverPage())
            appendRow(Translated("Back"), "Cover", describe(*cover, true));
    }
    // No row is focused after a rebuild, so the one remembered is forgotten too: focusing the
    // same row number again (now another entry, or the same after an edit) is a new selection.
    SetFeatureIntValue("SpecialPagesListBoxDataGroup", "RecordInFocus", -1);
    setSelectedListItem(-1);
    // Editing and deleting need a selected row. SPListItemSelected turns both buttons on again
    // once there is one.
    if (!setSensitive("Special Pages Edit Button", false) ||
        !setSensitive("Special Pages Delete Button", false)) {
        logDriverFeature("updateGUIList() - Couldn't set Special Pages Button sensitivities");
        return;
    }
    setSensitive("Special Pages Delete All Button", true);
}

namespace {

// A record on the custom size keeps the entry's own width and height; a record on another size
// keeps what the dialog holds.
void addCustomSize(std::map<std::string, std::string>& record, const char* sizeFeature,
                   const SpecialPagesObject& entry)
{
    const kest::SpecialPageSizeFeatures* page = kest::SpecialPageSizeOf(sizeFeature);
    // An entry on the custom size but without dimensions adds nothing either, as a width or height
    // of 0 would describe no paper.
    if (page == nullptr || entry.getPaperSizeId() != kest::ActiveModel().customPaperSizeIndex ||
        entry.getCustomWidth() <= 0 || entry.getCustomHeight() <= 0)
        return;
    record[page->width] = itoa(entry.getCustomWidth());
    record[page->height] = itoa(entry.getCustomHeight());
}

}  // namespace

// Adds the insert's record to "InsertsDataGroup". A failure is only logged, and updateGUIList
// still adds the row.
void populateInsertRecord(SpecialPagesObject* entry)
{
    CoreFeatureGroup* inserts = kest::FindDynamicGroup("InsertsDataGroup");
    if (!inserts) {
        logDriverFeature("populateInsertRecord() - Couldn't find inserts dynamic feature group");
        return;
    }
    int first = 0;
    int last = 0;
    entry->getPageRange(first, last);
    // An insert sits at a single place, so its range must start and end on the same page. Any
    // other range gets no record.
    if (first != last) {
        logProductPlugin("populateInsertRecord() - Insert start page and end page different");
        return;
    }
    using kest::ValueText;
    std::map<std::string, std::string> record{
        {"InsertSize", ValueText("InsertSize", entry->getPaperSizeId())},
        {"InsertType", ValueText("InsertType", entry->getPaperTypeId())},
        {"InsertColor", ValueText("InsertColor", entry->getPaperColorId())},
        // The insert dialog's own value, as its check box holds it: 0 before page 1, 1 after.
        {"AddInsertOptions",
         ValueText("AddInsertOptions", entry->getPageType() - kInsertBeforeFirstPage)},
        {"InsertQuantity", ValueText("InsertQuantity", entry->getInsertQuantity())},
        {"InsertedPages", itoa(first)}};
    // The tray is stored by saveInsertMedia only on a model with this inserter, so other models
    // get no such field.
    if (kest::ActiveModel().has(kest::ModelCapability::PostFuserInserter))
        record["InsertPPI"] = ValueText("InsertPPI", entry->getPaperTrayId());
    addCustomSize(record, "InsertSize", *entry);
    if (!kest::AddRecord(*inserts, record)) {
        logDriverFeature("populateInsertRecord() - Couldn't attach record to dynamic feature");
    }
}

void populateExceptionRecord(SpecialPagesObject* entry)
{
    CoreFeatureGroup* exceptions = kest::FindDynamicGroup("ExceptionsDataGroup");
    if (!exceptions) {
        logDriverFeature(
            "populateExceptionRecord() - Couldn't find exceptions dynamic feature group");
        return;
    }
    using kest::ValueText;
    // getRangeText returns a buffer shared by all entries. The record keeps its own copy in a
    // std::string, so the next call cannot change it.
    std::map<std::string, std::string> record{
        {"ExceptionSize", ValueText("ExceptionSize", entry->getPaperSizeId())},
        {"ExceptionType", ValueText("ExceptionType", entry->getPaperTypeId())},
        {"ExceptionColor", ValueText("ExceptionColor", entry->getPaperColorId())},
        {"ExceptionDuplex", ValueText("ExceptionDuplex", entry->getDuplexType())},
        {"ExceptionPageRanges", entry->getRangeText()}};
    addCustomSize(record, "ExceptionSize", *entry);
    if (!kest::AddRecord(*exceptions, record)) {
        logDriverFeature("populateExceptionRecord() - Couldn't attach record to dynamic feature");
    }
}

// Runs when the focus in the list box changes: it remembers the row for the later edit or delete
// and turns their buttons on.
void SPListItemSelected()
{
    if (!pSPObjList) return;
    int row = -1;
    CoreFeatureGroup* rows = kest::FindDynamicGroup("SpecialPagesListBoxDataGroup");
    if (!rows) {
        logDriverFeature(
            "SPListItemSelected() - Couldn't attach to SpecialPagesListBoxDataGroup feature");
        return;
    }
    rows->getFeatureProperty("RecordInFocus", row);
    // A rebuild sets both the focus and the remembered row to -1, so a call it brings about ends
    // here and the buttons stay off.
    if (row == pSPObjList->getSavedSelectedListItem()) return;
    pSPObjList->setSelectedListItem(row);
    if (!setSensitive("Special Pages Edit Button", true) ||
        !setSensitive("Special Pages Delete Button", true)) {
        logDriverFeature("SPListItemSelected() - Couldn't set Special Pages Button sensitivities");
    }
}

void SPListDelete()
{
    if (!pSPObjList) return;
    // Both values are worked out from the selected row before the delete starts, since the rebuild
    // inside it forgets that row.
    pSPObjList->ObjectListDelete(pSPObjList->getSelectedListItem(),
                                 pSPObjList->isBackCoverRowSelected());
}

void SPListDeleteAll()
{
    if (!pSPObjList) return;
    pSPObjList->ObjectListDeleteAll();
    // ObjectListDeleteAll resets the insert and exception counts only. Without this line the cover
    // choice would still ask for covers that are no longer listed.
    if (!SetFeatureIntValue("CoverOptions", "CurrentIntValue", 0)) {
        logProductPlugin("SPListDeleteAll() - Cannot find feature CoverOptions");
    }
}

namespace {

void logEdit(const std::string& text)
{
    LogMessage(2, kest::kModuleProductPlugin, ("ObjectListEdit() - " + text).c_str());
}

bool setNumber(const char* feature, int value)
{
    if (SetFeatureIntValue(feature, "CurrentIntValue", value)) return true;
    logEdit(std::string("Cannot find feature ") + feature);
    return false;
}

bool setText(const char* feature, const std::string& value)
{
    if (SetFeatureTextValue(feature, "CurrentTextValue", value)) return true;
    logEdit(std::string("Cannot find feature ") + feature);
    return false;
}

// Sets the features in order, stopping at the first that cannot be set.
bool setMedia(const char* const (&features)[4], const int (&values)[4], int count)
{
    for (int i = 0; i < count; ++i) {
        // The failing feature is not logged here; the caller writes one message for the whole
        // group.
        if (!SetFeatureIntValue(features[i], "CurrentIntValue", values[i])) return false;
    }
    return true;
}

// A cover side's size, type, colour and printing; covers chosen by type and colour alone leave
// the size and printing sides as they are.
bool setCoverSide(const char* const (&features)[4], const int (&values)[4])
{
    // Type and colour move to the first two places and the count is 2, so the empty names that
    // fill the array are never looked up.
    if (kest::ActiveModel().operations.coverScheme == kest::CoverScheme::TypeAndColour)
        return setMedia({features[1], features[2], "", ""}, {values[1], values[2], 0, 0}, 2);
    return setMedia(features, values, 4);
}

}  // namespace

// Copies the entry's values into the features of its dialog and opens that dialog. The entry
// itself stays listed and unchanged; takeEditedEntry can take it out later.
bool SpecialPagesObjectList::ObjectListEdit(int index)
{
    SpecialPagesObject* entry = fetchPageAtIndex(index);
    // Cleared before the null test, so that an index without an entry does not leave an earlier
    // edit's entry remembered.
    editedEntry_ = nullptr;
    if (entry == nullptr) return false;
    const int type = entry->getPageType();
    // Covers are not remembered: there is one cover entry at most, always in front, so
    // takeEditedEntry has nothing to find for them.
    if (!IsCoverPageType(type)) editedEntry_ = entry;
    if (IsCoverPageType(type)) {
        // The option is one above the page type, as 0 means no covers.
        if (!setNumber("CoverOptions", type + 1)) return false;
        if (!setCoverSide({"CFSize", "CFType", "CFColor", "CFPrinting"},
                          {entry->getPaperSizeId(), entry->getPaperTypeId(),
                           entry->getPaperColorId(), entry->getCoverPrintingOption()})) {
            logEdit("Cannot set Front Cover media values");
            return false;
        }
        if (!setCoverSide({"CBSize", "CBType", "CBColor", "CBPrinting"},
                          {entry->getBCPaperSizeId(), entry->getBCPaperTypeId(),
                           entry->getBCPaperColorId(), entry->getBCCoverPrintingOption()})) {
            logEdit("Cannot set Back Cover media values");
            return false;
        }
        return OpenSpecialPagesDialog("ObjectListEdit", kAddCoverDialog, "Edit Covers");
    }
    // setMedia takes arrays of four. The last 0 only fills the place, as a count of 3 is passed.
    const int media[4] = {entry->getPaperSizeId(), entry->getPaperTypeId(),
                          entry->getPaperColorId(), 0};
    if (IsInsertPageType(type)) {
        if (!setMedia({"InsertSize", "InsertType", "InsertColor", ""}, media, 3)) {
            logEdit("Cannot set Insert values");
            return false;
        }
        // Gives 0 for before page 1 and 1 for after a page, the reverse of the sum in
        // SPAddInsertsOK. Before page 1 the page text stays empty, because getRangeText would give
        // "0" there, which is no page to insert after.
        if (!setNumber("AddInsertOptions", type - kInsertBeforeFirstPage) ||
            !setText("InsertedPages", type == kInsertAfterPage ? entry->getRangeText() : "") ||
            !setNumber("InsertQuantity", entry->getInsertQuantity())) {
            return false;
        }
        // Called once the features hold this entry's media, so that the summary matches the insert
        // being edited.
        InsertMediaSelectionCB();
        return OpenSpecialPagesDialog("ObjectListEdit", kAddInsertDialog, "Edit Inserts");
    }
    if (type == kExceptionRange) {
        if (!setMedia({"ExceptionSize", "ExceptionType", "ExceptionColor", ""}, media, 3)) {
            logEdit("Cannot find feature ExceptionSize");
            return false;
        }
        int first = 0;
        int last = 0;
        entry->getPageRange(first, last);
        std::string pages = std::to_string(first);
        // Pages 3 to 7 become "3-7", while an exception for page 5 alone is just "5".
        if (first < last) pages += "-" + std::to_string(last);
        // A page text or duplex value that cannot be set is logged, and the dialog opens all the
        // same.
        setText("ExceptionPageRanges", pages);
        setNumber("ExceptionDuplex", entry->getDuplexType());
        ExceptionMediaSelectionCB();
        OpenSpecialPagesDialog("ObjectListEdit", kAddExceptionDialog, "Edit Exceptions");
    }
    return true;
}

void SPListEdit()
{
    // Set before the dialog opens, to tell an edit from an add. The dialogs' OK and cancel
    // handlers clear it again.
    EditingSpecialPage = true;
    if (pSPObjList) pSPObjList->ObjectListEdit(pSPObjList->getSelectedListItem());
}
