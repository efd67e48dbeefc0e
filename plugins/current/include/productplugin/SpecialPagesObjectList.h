// The job's covers, inserts and exception pages, as the entry phases and the job ticket code use
// them. The special pages code of the plugin (specialpages/) grows the entries' media and the
// list display.
#pragma once

#include <memory>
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

private:
    int pageType_;
    int rangeStart_;
    int rangeEnd_;
};

class SpecialPagesObjectList {
public:
    // Empty, no selected row, no inserts, exceptions or cover.
    SpecialPagesObjectList() = default;
    SpecialPagesObjectList(const SpecialPagesObjectList&) = delete;
    SpecialPagesObjectList& operator=(const SpecialPagesObjectList&) = delete;

    // Takes the entry and places it: a cover first, the others by first page, an exception
    // before an insert of the same page; keeps the counts and "NumInserts"/"NumExceptions".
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
    // Rebuilds the list view's dynamic groups from the entries.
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
