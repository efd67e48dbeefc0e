// The special pages of an older job: covers, inserts and exception pages, the list of them that
// the "Special Pages" tab shows, their ZOLT ticket (and the first line's cover comments) in the
// job, and their record in the saved settings. What the lines do differently is their profile's
// OlderSpecialPages record.
#pragma once

#include <olderplugin/OlderLineTables.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GTKObject;
class SpecialPagesObject;
struct _MEDIADATA;

namespace older {

// The line's special pages (page types, menus, sides, ZOLT tables), from the active profile.
const OlderSpecialPages& SPLine();
bool IsCover(int type);
bool IsInsert(int type);
// The covers a cover entry of the type stands for: a Front row, a Back row, or both.
bool HasFrontCover(int type);
bool HasBackCover(int type);
bool HasBothCovers(int type);

// The size, type and colour menus (and features) of one paper set: "CF", "CB", "Insert" or
// "Exception" with the line's option-0 suffixes ("CFSize_A4", "CFType_Plain", ...).
struct SPMenuSet {
    std::string size, type, color;
};
SPMenuSet SPMenus(const char* prefix);
// Whether a type option of the special pages' menus is tab stock (the profile's option, or its
// range of them).
bool IsTabStockType(int option);

namespace firstline {
// The first line's page types (kSpecialPages.types).
enum SpecialPageType : std::int32_t {
    kFrontCover = 0,
    kBackCoverOnly = 1,
    kFrontAndBackCovers = 2,
    kInsertBeforeFirstPage = 3,
    kInsertAfterPage = 4,
    kExceptionPages = 5,
};
}  // namespace firstline

// The most pages one page list may name.
inline constexpr int kMaxListPages = 200;
// Entries of one kind past which its Add button is switched off.
inline constexpr int kMaxEntriesOfKind = 150;
// The most sheets one insert may put in (the insert dialog's quantity box).
inline constexpr int kMostInsertedSheets = 9999;

// The state the special pages dialogs share: the open dialog edits an entry (and which insert or
// exception entry, the one of the row it was opened on, until the save has rewritten it), the
// page type it works on, the trigger of the tab setup dialog, the last confirmed tab count
// (copied into each insert and exception saved), and the guard of the cover synchronisation.
struct SpecialPagesDialogState {
    bool editing = false;
    SpecialPagesObject* edited = nullptr;
    int dialogKind = 0;
    bool tabTrigger = false;
    // The gate of the set-ups the special pages' own paper type opens (UpdateSPMediaTypeCallback):
    // no dialog opens it.
    bool paperTypeGate = false;
    int tabCount = 0;
    // The exception pages' pre-cut tab margin shift the tab set-up's OK took (choice, unit and
    // value as the entry keeps them).
    int tabShiftChoice = 0;
    int tabShiftUnit = 0;
    float tabShiftValue = 0.0f;
    bool syncGuard = false;
    // The covers' tab set-up: the front and back numbers its OK took, whether the front cover's
    // set-up was the one shown, and whether covers on one paper had their numbers confirmed
    // (which stops the set-up from opening again for them).
    int frontTabCount = 0;
    int backTabCount = 0;
    bool coverTabFront = true;
    bool coverTabConfirmed = false;
};
SpecialPagesDialogState& SPDialogState();
// The special pages dialogs' exported feature lists become the model's.
void UseSpecialPagesLists(const OlderDialogLists& lists);

// The translated text of a message key (Pango markup resolved), or the key without one.
std::string SPTranslated(const char* key);
// A custom size as a summary shows it after the size's name: " [8.50 x 11.00 in]" (unit 0 inches,
// else millimetres, the unit's word translated).
std::string SPCustomSizeText(float width, float height, int unit);

// Reads a page list ("1,3-5, 7") into ascending, distinct pages and returns their count; a page 0
// or a list longer than kMaxListPages pages is refused whole (0) with a popup, a number of more
// than 5 digits ends the list with a popup and keeps the pages before it.
int parsePages(std::vector<int>& pages, const char* text);

// Turns the open dialog into entries of the list (page type 0 to 5) and refreshes the tab; false
// when a page list gave no page (the dialog stays open).
bool SaveSpecialPageData(int pageType);
// One entry of the type and range: a new one, or the one being edited; false without one.
bool SaveSpecialPageInfo(int pageType, int first, int last);
// Copies the cover media of one side to the other (guarded against the copy's own callbacks).
void SynchronizeFrontBackCoverMedia(bool frontToBack);
// Reads the paper menus of the page type's set; keeps nothing.
void ReadSpecialPagePaperDialog(int pageType);

// A pre-cut tabs' margin shift in hundredths of a millimetre as the saved settings keep it: inches
// (unit 0) converted and truncated, millimetres (unit 1) rounded; 0 for a shift of 0 or less.
int TabMarginShiftHundredths(int unit, float value);

}  // namespace older

class SpecialPagesObject {
  public:
    void getPageRange(int& first, int& last) const
    {
        first = rangeStart;
        last = rangeEnd;
    }
    void setPageRange(int first, int last)
    {
        rangeStart = first;
        rangeEnd = last;
    }
    int getPageType() const { return pageType; }
    void setPageType(int type) { pageType = type; }
    int getCoverPrintingOption() const { return coverPrintingOption; }
    int getBCCoverPrintingOption() const { return bcCoverPrintingOption; }
    int getPaperSizeId() const { return paperSizeId; }
    int getPaperTypeId() const { return paperTypeId; }
    int getPaperColorId() const { return paperColorId; }
    int getBCPaperSizeId() const { return bcPaperSizeId; }
    int getBCPaperTypeId() const { return bcPaperTypeId; }
    int getBCPaperColorId() const { return bcPaperColorId; }
    int getInsertQuantity() const { return insertQuantity; }
    void setInsertQuantity(int quantity) { insertQuantity = quantity; }
    int getDuplexType() const { return duplexType; }
    void setDuplexType(int type) { duplexType = type; }
    int getNumberInSequence() const { return numberInSequence; }
    void setNumberInSequence(int count) { numberInSequence = count; }
    int getNumberInSequenceBC() const { return bcNumberInSequence; }
    void setNumberInSequenceBC(int count) { bcNumberInSequence = count; }
    // The pre-cut tabs' margin shift of exception pages: the choice (0 as it was, 1 and 2 the
    // fixed shift, 3 the custom one), the unit (0 inches, 1 millimetres) and the value in it.
    int getTabMarginShift() const { return tabMarginShiftChoice; }
    int getTabMarginUnit() const { return tabMarginUnit; }
    float getTabMarginShiftValue() const { return tabMarginShiftValue; }
    void setTabMarginShift(int choice, int unit, float value)
    {
        tabMarginShiftChoice = choice;
        tabMarginUnit = unit;
        tabMarginShiftValue = value;
    }
    // An insert fed from the post-fuser inserter (the line's inserterChoice).
    bool usesInserter() const { return inserter; }
    float getMediaWidth() const { return mediaWidth; }
    float getMediaHeight() const { return mediaHeight; }

    // "0" before page 1, the page an insert follows, "a" or "a-b" of an exception; empty for a
    // cover.
    std::string getRangeText() const;
    // The size of a size option keyword (the part after its first "_") in millimetres; 0 x 0 for
    // a key the table lacks ("JobSize"); a keyword without "_" leaves both unchanged.
    static void GetPaperSizeByID(const char* keyword, float* width, float* height);

    // The open dialog's features into the entry.
    bool saveCoverMedia();
    // A back-only cover: the back cover's paper and printing option become the entry's own.
    void takeBackPaper();
    bool saveInsertMedia();
    bool saveExceptionMedia();
    // The Setup column of the entry's row (the back cover's with `back`) into `text`; false, the
    // text unchanged, for an entry of no page type.
    bool getMediaSetup(std::string& text, bool back) const;
    void InsertSPPaperSizeInfo(std::string& text, bool back) const;

    // The cover comments, built on the first call for a cover entry and kept (empty otherwise).
    const std::string& getSerializedData();
    void serializeDSCCoverPageData();
    // The ZOLT ticket pieces of the entry, written through the host's writer.
    void serializeZOLTInsertPageCode();
    void serializeZOLTExceptionPageCode();
    void serializeZOLTCoverPageCode();
    // Appends a media collection of the entry (the back cover's with `back`).
    void AssembleZOLTMedia(std::string& text, bool back) const;
    void AssembleZOLTMediaType(std::string& text, bool back) const;
    void AssembleZOLTMediaColor(std::string& text, bool back) const;
    void AssembleZOLTMediaSize(std::string& text, bool back) const;
    // The host's media record of the entry (the front cover's for a cover).
    void convertSPMedia2MediaData(_MEDIADATA* record) const;
    // The entry a settings file saved: its type, pages, option (a cover's printing option, an
    // insert's quantity, an exception's sides) and media record; a cover takes its media from the
    // cover features the file set, or from the record where the line keeps it there. False,
    // nothing changed, for values no dialog could give.
    bool restoreSaved(int type, int first, int last, int option, const _MEDIADATA& record);
    // The back cover's paper, printing option and tab number a settings file saved in a record
    // of its own after its cover's (the line's wholeRecords); false, nothing changed, for
    // a printing option no dialog gives.
    bool restoreBackPaper(int option, const _MEDIADATA& record);

  private:
    friend class SpecialPagesObjectList;
    void saveSheetMedia(const char* size, const char* custom, const char* type, const char* color);
    // The front (or back) cover's paper and tab number from a saved record.
    void restorePaper(const _MEDIADATA& record, bool back);
    void setPageIdentifier();
    void serializeDSCCoverPageImagedData();
    void serializeDSCCoverPageImagedSizeData();
    void serializeDSCCoverPageImagedColorData();
    void serializeDSCCoverPageImagedTypeData();

    std::string serializedData;
    std::string pageIdentifier;
    std::string sizeFeature, typeFeature, colorFeature;
    std::int32_t paperSizeId = 0, paperTypeId = 0, paperColorId = 0;
    std::string paperSizeText, paperTypeText, paperColorText;
    float bcWidth = 0.0f, bcHeight = 0.0f;
    std::int32_t bcPaperSizeId = 0, bcPaperTypeId = 0, bcPaperColorId = 0;
    std::string bcPaperSizeText, bcPaperTypeText, bcPaperColorText;
    std::int32_t coverPrintingOption = 0;
    std::int32_t bcCoverPrintingOption = 0;
    std::int32_t rangeStart = 0, rangeEnd = 0;
    std::int32_t pageType = 0;
    std::int32_t insertQuantity = 0;
    std::int32_t duplexType = 0;
    std::int32_t numberInSequence = 0;
    std::int32_t bcNumberInSequence = 0;
    std::int32_t tabMarginShiftChoice = 0, tabMarginUnit = 0;
    float tabMarginShiftValue = 0.0f;
    std::int32_t customUnit = 0;
    float mediaWidth = 0.0f, mediaHeight = 0.0f;
    bool inserter = false;
};

class SpecialPagesObjectList {
  public:
    SpecialPagesObjectList();
    ~SpecialPagesObjectList();
    SpecialPagesObjectList(const SpecialPagesObjectList&) = delete;
    SpecialPagesObjectList& operator=(const SpecialPagesObjectList&) = delete;

    // Takes the entry over and puts it in page order.
    void addSpecialPage(SpecialPagesObject* entry);
    // Gives up an entry of the list (uncounted; null when the list does not hold it).
    std::unique_ptr<SpecialPagesObject> takeOut(const SpecialPagesObject* entry);
    SpecialPagesObject* fetchCoverPage() const;
    // The entry a list-box row shows (both cover rows show the cover entry).
    SpecialPagesObject* fetchPageAtIndex(int row);
    // The exception entry a range a to b of an edit swallows (others it overlaps are shortened);
    // for an insert, where the line finds inserts by the selected row, the insert there; null
    // otherwise.
    SpecialPagesObject* fetchInsertException(int first, int last, int pageType);
    // The exception entries give up the pages first to last: one they cover whole leaves the
    // list, one they overlap keeps its pages outside them (as two entries, each in its place,
    // where they lie inside it).
    void cutExceptions(int first, int last);
    // The cut a new exception of first to last makes where the line cuts the exceptions listed:
    // one it covers whole leaves the list, one it overlaps keeps only its pages before it, else
    // those after it.
    void cutBackExceptions(int first, int last);
    bool ObjectListDelete(int row);
    bool ObjectListDeleteAll();
    bool ObjectListEdit(int row);
    void updateGUIList();
    int getSelectedListItem() const { return selectedRow; }
    void setSelectedListItem(int row) { selectedRow = row; }
    bool coverDefined() const { return coverFlag; }
    int getInsertCount() const { return insertCount; }
    int getExceptionCount() const { return exceptionCount; }
    std::size_t size() const { return entries.size(); }
    SpecialPagesObject* at(std::size_t index) const { return entries[index].get(); }

    // false: the ZOLT ticket into the job; true: the saved settings through the host.
    bool getSpecialPageData(bool toSettings);

  private:
    std::vector<std::unique_ptr<SpecialPagesObject>> entries;
    std::size_t cursor = 0;
    GTKObject* listBox = nullptr;
    std::int32_t selectedRow = -1;
    std::int32_t insertCount = 0, exceptionCount = 0;
    bool coverFlag = false;
};

extern "C" {
extern SpecialPagesObjectList* pSPObjList;
extern const char* SPAddCoverList;
extern const char* SPAddInsertsList;
extern const char* SPAddExceptionsList;
extern const char* SPTabStockSetupList;
extern const char* SPInsertTabStockList;

// The tab and its dialogs.
void POInvokeCoversUI();
void SPInvokeAddCoversUI();
void SPAddCoversOk();
void SPAddCoversCancel();
void DefaultSPAddCoverDialog();
void CoverOptionChange();
void CFMediaSelectionCB();
void CBMediaSelectionCB();
void SPInvokeAddInsertsUI();
void SPInsertOptionsCB();
void SPInsertTestAfterRangeOkCB();
void InsertMediaSelectionCB();
void SPAddInsertsOK();
void SPAddInsertsRevert();
void DefaultSPAddInsertsDialog();
void SPInvokeAddExceptionsUI();
void ExceptionMediaSelectionCB();
void FrontCoverTypeCB();
void BackCoverTypeCB();
void SPAddExceptionsOK();
void SPAddExceptionsCancel();
void SPAddExceptionsRevert();
void DefaultSPAddExceptionsDialog();
void DefaultSPInsertTabStockDialog();
void DefaultSPTabStockSetupDialog();
void SPTabStockSetupOk();
void SPTabStockSetupCancel();
void UpdateSPMediaTypeCallback();
// The pre-cut tabs' margin shift entry of the unit (0 inches, 1 millimetres) shown with its range;
// the unit menu's callback converts the shift into the chosen unit.
void ShowTabMarginShiftValue(int unit);
void SetTabMarginShiftValue();
void SPListItemSelected();
bool SPListEdit();
bool SPListDelete();
bool SPListDeleteAll();
// The custom size and image shift parts, which this model's windows do not show.
void SPOkCustomCB();
void SPCancelCustomCB();
void SPCustomDefCB();
void SPConvertInchtoMillimeter();
void SPConvertMillimetertoInch();
void SPUpdateCPValuesWithNewUnit(int unit);
void InvokeSPCustomPaperDialog(float width, float height);
// Appends the custom size in its unit (" [8.50 x 11.00 in]").
void GetSPCustomPaperInfo(float& width, float& height, std::string& text);
void SPInvokeImageShiftSetup();
void SPImageShiftSetupOk();
void SPImageShiftSetupCancel();

// The ZOLT sets: "insert-sheet" for inserts, "page-overrides" for exceptions, nothing for covers.
void SerializeZOLTSPStart(int pageType);
void SerializeZOLTSPEnd(int pageType);
int SerializeZOLTHeader();
int SerializeZOLTEnd();
int SerializeExceptionPagePDLCode(SpecialPagesObject* entry);
bool ProcessZOLTSpecialPages();
bool UpdateZOLTSpecialPages();
// The features the special pages dialogs turn into entries of the list (",A,B,"): the dialogs'
// lists, the pages' paper menus and custom size, the pre-cut tabs' numbers and the inserter
// choice. The road writes the list alone, so these reach a job only through the window; the host
// asks for them by name.
const char* SpecialPagesEntryFeatures();
}
