// One entry of the job's special pages: a cover (front, back or both), sheets inserted before
// page 1 or after a page, or a range of exception pages, with the media chosen for it.
#pragma once

#include <memory>
#include <string>
#include <utility>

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

inline bool IsCoverPageType(int pageType)
{
    return pageType >= kFrontCover && pageType <= kFrontBackCoverDifferent;
}
inline bool IsInsertPageType(int pageType)
{
    return pageType == kInsertBeforeFirstPage || pageType == kInsertAfterPage;
}

class SpecialPagesObject {
  public:
    // Page type 0, range 0..0, every media choice 0, sizes 0; the custom size shown in the
    // model's unit.
    SpecialPagesObject() = default;
    // An entry of a page type and range, as the list's users build them.
    SpecialPagesObject(int pageType, int first, int last)
        : rangeStart(first), rangeEnd(last), pageType(pageType)
    {}
    SpecialPagesObject& operator=(const SpecialPagesObject&) = delete;
    // The entry over another range, all else alike (a part of an exception that another range
    // splits in two).
    std::unique_ptr<SpecialPagesObject> withRange(int first, int last) const
    {
        std::unique_ptr<SpecialPagesObject> part(new SpecialPagesObject(*this));
        part->setPageRange(first, last);
        return part;
    }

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
    // The insert's source on a model with a post-fuser inserter (1: the inserter); 0 otherwise.
    int getPaperTrayId() const { return paperTrayId; }
    int getBCPaperSizeId() const { return bcPaperSizeId; }
    int getBCPaperTypeId() const { return bcPaperTypeId; }
    int getBCPaperColorId() const { return bcPaperColorId; }
    // The size's width and height in hundredths of a millimetre: the media table's for a named
    // size, the page's own for the custom size.
    int getCustomWidth() const { return static_cast<int>(customWidth); }
    int getCustomHeight() const { return static_cast<int>(customHeight); }
    int getInsertQuantity() const { return insertQuantity; }
    void setInsertQuantity(int quantity) { insertQuantity = quantity; }
    int getDuplexType() const { return duplexType; }
    void setDuplexType(int type) { duplexType = type; }

    // The entry's pages as the list shows them: "0" before page 1, "N" after page N, "N" or "N-M"
    // for exception pages. A cover writes nothing and gets the text of the previous call. The
    // text is shared by all entries and valid until the next call.
    const char* getRangeText() const;

    // Copy the media the dialog features show into the entry: option indexes and, for a size,
    // the dimensions the media lookup gives. False at the first feature or option missing
    // (logged); the choices before it are kept.
    bool saveCoverMedia();
    bool saveInsertMedia();
    bool saveExceptionMedia();
    // Replaces out with the entry's media in words (the back cover's with backCover, for a cover
    // entry); false, out untouched, for an unknown page type.
    bool getMediaSetup(std::string& out, bool backCover) const;
    // Appends the size text, the custom size in brackets for the custom size, and ", ".
    void InsertSPPaperSizeInfo(std::string& out, bool backCover) const;

    // Tests and the media callbacks set the printing options and the insert source directly.
    void setCoverPrintingOptions(int front, int back)
    {
        coverPrintingOption = front;
        bcCoverPrintingOption = back;
    }
    void setPaperTray(int trayId, std::string text)
    {
        paperTrayId = trayId;
        trayText = std::move(text);
    }

  private:
    SpecialPagesObject(const SpecialPagesObject&) = default;
    static int modelCustomSizeUnit();

    int paperSizeId = 0;
    int paperTypeId = 0;
    int paperColorId = 0;
    int paperTrayId = 0;
    std::string trayText;
    float bcCustomWidth = 0.0f;
    float bcCustomHeight = 0.0f;
    int bcPaperSizeId = 0;
    int bcPaperTypeId = 0;
    int bcPaperColorId = 0;
    int coverPrintingOption = 0;
    int bcCoverPrintingOption = 0;
    int rangeStart = 0;
    int rangeEnd = 0;
    int pageType = 0;
    int insertQuantity = 0;
    int duplexType = 0;
    // The model's unit of the custom size suffix (0 inches, else millimetres); the lookup's sizes
    // are hundredths of a millimetre, shown in the unit's own numbers.
    int customSizeUnit = modelCustomSizeUnit();
    float customWidth = 0.0f;
    float customHeight = 0.0f;
};
