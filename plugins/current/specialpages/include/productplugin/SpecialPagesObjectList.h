// The job's covers, inserts and exception pages, as the entry phases and the job ticket code use
// them. The special pages code of the plugin (specialpages/) grows the entries' media and the
// list display.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// Page types of a special page.
enum SpecialPageType : int {
    kFrontCover = 0,
    kBackCover = 1,
    kFrontBackCoverSame = 2,
    kFrontBackCoverDifferent = 3,
    kInsertBeforeFirstPage = 4,
    kInsertAfterPage = 5,
    kExceptionRange = 6,
};

// The media of a special page: option indexes of its size, type and colour features, 0 "as the
// job".
struct SpecialPageMedia {
    int size = 0;
    int type = 0;
    int color = 0;
};

// What the special pages dialogs chose for an entry, as option indexes and numbers of their
// features.
struct SpecialPageSettings {
    // The page's media; of a cover entry the front cover's ("CFSize", ...), with "CFPrinting".
    SpecialPageMedia media;
    int printing = 0;
    // The back cover's ("CBSize", ..., "CBPrinting").
    SpecialPageMedia backMedia;
    int backPrinting = 0;
    // Inserts: "InsertPPI" (1 the post-fuser inserter) and "InsertQuantity".
    int tray = 0;
    int quantity = 1;
    // Exceptions: "ExceptionDuplex", 0 the job's sides.
    int sides = 0;
};

class SpecialPagesObject {
public:
    explicit SpecialPagesObject(int pageType = kFrontCover, int rangeStart = 0, int rangeEnd = 0)
        : pageType_(pageType), rangeStart_(rangeStart), rangeEnd_(rangeEnd)
    {
    }

    int getPageType() const { return pageType_; }
    // Changes the page type only.
    void setPageType(int pageType) { pageType_ = pageType; }
    // The pages the entry applies to (the page after which an insert goes; 0 before page 1).
    int rangeStart() const { return rangeStart_; }
    int rangeEnd() const { return rangeEnd_; }
    SpecialPageSettings& settings() { return settings_; }
    const SpecialPageSettings& settings() const { return settings_; }

private:
    int pageType_;
    int rangeStart_;
    int rangeEnd_;
    SpecialPageSettings settings_;
};

class SpecialPagesObjectList {
public:
    // Empty, no selected row, no inserts, exceptions or cover.
    SpecialPagesObjectList() = default;
    SpecialPagesObjectList(const SpecialPagesObjectList&) = delete;
    SpecialPagesObjectList& operator=(const SpecialPagesObjectList&) = delete;

    // Takes the entry and places it: a cover first (replacing the job's cover, there is one at
    // most), the others by first page, an exception before an insert of the same page; keeps the
    // counts and "NumInserts"/"NumExceptions".
    void addSpecialPage(SpecialPagesObject* entry);
    // The first entry when it is a cover (page type 0 to 3), else null.
    SpecialPagesObject* fetchCoverPage();
    // The entry at position (0 is the first), or null; the walk position is left on it.
    SpecialPagesObject* fetchPageAtIndex(int position);
    // Deletes the entry at position and refreshes the list view; a two-cover entry becomes a
    // single cover instead. False when there is no entry there or its count feature is missing.
    bool ObjectListDelete(int position);
    // Deletes every entry, resets the counts and "NumInserts"/"NumExceptions" and refreshes the
    // list view.
    bool ObjectListDeleteAll();
    // Rebuilds the list view from the entries: one row of "SpecialPagesListBoxDataGroup" per
    // entry (two for both covers), one record of "InsertsDataGroup" per insert and of
    // "ExceptionsDataGroup" per exception, and the sensitivities of the list's buttons.
    void updateGUIList();

    int size() const { return static_cast<int>(entries_.size()); }
    int insertCount() const { return insertCount_; }
    int exceptionCount() const { return exceptionCount_; }
    bool hasCover() const { return hasCover_; }
    int getSavedSelectedListItem() const { return selectedRow_; }

private:
    std::vector<std::unique_ptr<SpecialPagesObject>> entries_;
    int walkPosition_ = -1;
    int selectedRow_ = -1;
    int insertCount_ = 0;
    int exceptionCount_ = 0;
    bool hasCover_ = false;
};

// Makes entries of the given page type from the current values of the special pages features and
// adds them to pSPObjList, then refreshes the list view: 0 to 3 one cover entry (the media of
// "CFSize", "CFType", "CFColor", "CFPrinting" and the "CB" features); 4 one insert before page 1;
// 5 one insert after each page "InsertedPages" lists; 6 one exception entry per run of consecutive
// pages "ExceptionPageRanges" lists. A page text that yields no pages adds nothing.
void SaveSpecialPageData(int pageType);

namespace kest {

// Reads a page list such as "3", "3-5" or "1,4-6, 9": page numbers of one to five digits, at
// least 1, each range not falling. False for any other text (an empty one included).
bool ParsePageList(std::string_view text, std::vector<std::pair<int, int>>& ranges);

}  // namespace kest
