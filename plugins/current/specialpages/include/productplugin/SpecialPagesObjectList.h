// The job's covers, inserts and exception pages: the list in the order they are shown and sent,
// its display in the special pages tab, and the insert and exception records the job ticket
// writer reads.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <productplugin/SpecialPagesObject.h>

class SpecialPagesObjectList {
  public:
    // Empty, no selected row, no inserts, exceptions or cover.
    SpecialPagesObjectList() = default;
    SpecialPagesObjectList(const SpecialPagesObjectList&) = delete;
    SpecialPagesObjectList& operator=(const SpecialPagesObjectList&) = delete;

    // Takes the entry and places it: a cover first, the others by first page, an exception
    // before an insert of the same page, otherwise in the order of adding; keeps the counts and
    // "NumInserts"/"NumExceptions". Clears the selection; does not rebuild the display.
    void addSpecialPage(SpecialPagesObject* entry);
    // The entry at index (a negative index is the first), or null; the walk stays on it.
    SpecialPagesObject* fetchPageAtIndex(int index);
    // The first entry when it is a cover (page type 0 to 3), else null.
    SpecialPagesObject* fetchCoverPage();
    // While an entry is edited: the insert after page first (type 4 or 5) or the exception that
    // first..last replaces (type 6). An exception that overlaps the new range only in part is
    // trimmed to what lies outside it.
    SpecialPagesObject* fetchInsertException(int first, int last, int type);

    int getSavedSelectedListItem() const { return selectedRow_; }
    void setSelectedListItem(int row) { selectedRow_ = row; }
    // The entry index of the selected list box row (both rows of a two-cover entry give 0);
    // -1 for none.
    int getSelectedListItem() const;
    // Whether the selected row is the back-cover row of a front-and-back cover entry.
    bool isBackCoverRowSelected() const;

    // Deletes the entry at index and rebuilds the display. Of a front-and-back cover entry only
    // one cover goes: the back one when backCoverRow is set, else the front one, and
    // "CoverOptions" follows the cover that stays. False, and the entry kept, when there is no
    // entry there or the count or cover feature cannot be written.
    bool ObjectListDelete(int index, bool backCoverRow = false);
    // Deletes every entry, resets the counts and "NumInserts"/"NumExceptions" and rebuilds the
    // display; an empty list is left alone (true). False when a count feature is missing.
    bool ObjectListDeleteAll();
    // Rebuilds the list box rows, the insert and exception records and the buttons' states.
    void updateGUIList();

    int size() const { return static_cast<int>(entries_.size()); }
    int insertCount() const { return insertCount_; }
    int exceptionCount() const { return exceptionCount_; }
    bool hasCover() const { return hasCover_; }

  private:
    std::vector<std::unique_ptr<SpecialPagesObject>> entries_;
    int walkPosition_ = -1;
    int selectedRow_ = -1;
    int insertCount_ = 0;
    int exceptionCount_ = 0;
    bool hasCover_ = false;
};

// The records the job ticket writer reads: one of "InsertsDataGroup" per insert entry, one of
// "ExceptionsDataGroup" per exception entry.
void populateInsertRecord(SpecialPagesObject* entry);
void populateExceptionRecord(SpecialPagesObject* entry);

extern "C" {
// The special pages list box and its buttons.
void SPListItemSelected();
void SPListDelete();
void SPListDeleteAll();
}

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
