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
    // The lookup by pages: the insert after page first (type 4 or 5) or the exception that
    // first..last covers whole (type 6). An exception that overlaps the new range only in part is
    // trimmed to what lies before it.
    SpecialPagesObject* fetchInsertException(int first, int last, int type);
    // The entry the last ObjectListEdit opened, taken out of the list (and out of its count) for
    // the edit's OK to rewrite and place again: only for a save of its kind (an insert for page
    // types 4 and 5, an exception for 6), and null once it was taken, deleted or another edit
    // opened.
    std::unique_ptr<SpecialPagesObject> takeEditedEntry(int pageType);
    // The exception entries give up the pages first..last: one they cover whole goes, one they
    // overlap keeps its pages outside them (as two entries, each in its place, where they lie
    // inside it).
    void cutExceptions(int first, int last);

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
    // Loads the entry at index into the features of the dialog that adds its kind and opens that
    // dialog with an edit title; an insert or exception becomes the entry the edit's OK rewrites.
    // False when there is no entry or a cover or insert feature cannot be set.
    bool ObjectListEdit(int index);
    // Rebuilds the list box rows, the insert and exception records and the buttons' states.
    void updateGUIList();

    int size() const { return static_cast<int>(entries_.size()); }
    int insertCount() const { return insertCount_; }
    int exceptionCount() const { return exceptionCount_; }
    bool hasCover() const { return hasCover_; }

  private:
    // Takes the entry at index out of the list and out of its count ("NumInserts" or
    // "NumExceptions" follow; caller names the operation in the log).
    std::unique_ptr<SpecialPagesObject> takeOut(int index, const char* caller);

    std::vector<std::unique_ptr<SpecialPagesObject>> entries_;
    SpecialPagesObject* editedEntry_ = nullptr;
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
// Edits the selected entry in its add dialog.
void SPListEdit();
}

// Whether the special pages dialogs change the entry being edited rather than add new ones.
extern bool EditingSpecialPage;
// The entry SaveSpecialPageInfo fills (the list owns it once added); the ticket loader also keeps
// the cover entry it removes here.
extern SpecialPagesObject* pCurrentSpecialPage;

// Room of the page array SaveSpecialPageData hands to parsePages.
inline constexpr int kMaxSpecialPages = 200;
// The highest page a page list takes: its numbers have at most 5 digits.
inline constexpr int kHighestSpecialPage = 99999;

// Makes or changes entries of the given page type from the special pages features and rebuilds
// the list view: 0 to 4 one entry; 5 one insert after each page of "InsertedPages"; 6 one
// exception entry per run of consecutive pages of "ExceptionPageRanges". False only when a page
// list gave no page (the dialog then stays open).
bool SaveSpecialPageData(int pageType);
// Makes one entry of the type and range. While editing, a cover changes the listed cover (false
// when there is none), and the first insert or exception saved rewrites the entry the edit opened
// (an exception range then takes its pages from the other exceptions it overlaps); the further
// ones are added as an Add adds them.
bool SaveSpecialPageInfo(int pageType, int first, int last);
// Reads a page list into pages (ascending, no duplicates, at most kMaxSpecialPages) and returns
// the count. Anything but digits and dashes separates numbers; "a-b" is a range either way round.
// A page below 1 or a list of more than kMaxSpecialPages pages gives 0 with a warning popup; a
// number longer than 5 characters ends the list with a warning, keeping the pages before it.
int parsePages(int* pages, const char* text);
