// The special pages list: its entries in page order, the rows of the "Special Pages" tab, and
// the reading of a page list.
#include <olderplugin/SpecialPages.h>

#include <basekit/Logging.h>
#include <olderplugin/OlderModelProfile.h>
#include <uikit/Host.h>
#include <uikit/MediaData.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

extern "C" {
SpecialPagesObjectList* pSPObjList = nullptr;
}

namespace older {

namespace {

// The option index of a feature; one the definition does not declare reads as 0.
int OptionIndex(const char* feature)
{
    int index = 0;
    if (GetFeatureOptValue(feature, &index) == -1.0f) return 0;
    return index;
}

// The text the menu of a feature shows for an option: the text of the item the option's keyword
// names.
std::string MenuText(const char* feature, int index)
{
    std::string keyword;
    if (!GetOptionFromIndex(feature, index, keyword)) return "";
    char text[256] = {};
    GetWidgetPropertyByName(keyword.c_str(), "WidgetText", text, sizeof text, nullptr, nullptr,
                            nullptr);
    return text;
}

// The same for the feature's current option.
std::string MenuText(const char* feature)
{
    int index = 0;
    if (GetFeatureOptValue(feature, &index) == -1.0f) return "";
    return MenuText(feature, index);
}

void SetSensitive(const char* widget, bool on)
{
    SetWidgetPropertyByName(widget, "Sensitivity", nullptr, on ? 1 : 0, 0, 0.0f);
}

constexpr std::size_t kMaxNumberLength = 5;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number the leading digits of a part form; an empty part reads as 0.
int LeadingNumber(std::string_view part)
{
    int value = 0;
    for (const char c : part) {
        if (!IsDigit(c)) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

void ShowPageListMessage(const std::string& text)
{
    PopupMessageDialog(4, nullptr, text.c_str());
}

}  // namespace

SpecialPagesDialogState& SPDialogState()
{
    static SpecialPagesDialogState state;
    return state;
}

std::string SPTranslated(const char* key)
{
    if (key == nullptr) return "";
    char text[512] = {};
    if (pDriverGlobals != nullptr && pDriverGlobals->translateMessage(key, text, sizeof text))
        return ParsePangoMarkupString(text);
    return key;
}

int parsePages(std::vector<int>& pages, const char* text)
{
    pages.clear();
    const std::string_view list = text != nullptr ? text : "";
    std::size_t at = 0;
    while (true) {
        while (at < list.size() && !IsDigit(list[at])) ++at;
        if (at == list.size()) break;
        const std::size_t start = at;
        while (at < list.size() && (IsDigit(list[at]) || list[at] == '-')) ++at;
        const std::string_view run = list.substr(start, at - start);
        int low = 0;
        int high = 0;
        bool tooLong = false;
        if (const auto dash = run.find('-'); dash != std::string_view::npos) {
            const std::string_view after = run.substr(dash + 1);
            const std::string_view before = run.substr(0, dash);
            tooLong = after.size() > kMaxNumberLength || before.size() > kMaxNumberLength;
            high = LeadingNumber(after);
            low = LeadingNumber(before);
        } else {
            tooLong = run.size() > kMaxNumberLength;
            low = high = LeadingNumber(run);
        }
        if (tooLong) {
            // Each half falls back to its own key when it has no translation.
            char limit[512] = {};
            char digits[512] = {};
            const bool haveLimit =
                pDriverGlobals != nullptr &&
                pDriverGlobals->translateMessage("Page Number Limit", limit, sizeof limit);
            const bool haveDigits =
                pDriverGlobals != nullptr &&
                pDriverGlobals->translateMessage(
                    "Please enter page number(s) that use 5 digits or less", digits, sizeof digits);
            const std::string first =
                haveLimit ? std::string(limit) + ": \n\n" : std::string("Page Number Limit: \n");
            const std::string second =
                (haveDigits
                     ? std::string(digits)
                     : std::string("Please enter page number(s) that use 5 digits or less")) +
                ".";
            ShowPageListMessage(first + second);
            return static_cast<int>(pages.size());
        }
        if (low == 0 || high == 0) {
            ShowPageListMessage(SPTranslated("The minimum exception page number allowed is 1."));
            pages.clear();
            return 0;
        }
        if (low > high) std::swap(low, high);
        for (int page = low; page <= high; ++page) {
            const auto place = std::lower_bound(pages.begin(), pages.end(), page);
            if (place != pages.end() && *place == page) continue;
            // A list that would name more pages than the list holds is refused whole.
            if (pages.size() >= static_cast<std::size_t>(kMaxListPages)) {
                ShowPageListMessage(SPTranslated("Please enter no more than 200 page numbers."));
                pages.clear();
                return 0;
            }
            pages.insert(place, page);
        }
    }
    return static_cast<int>(pages.size());
}

}  // namespace older

using namespace older;

std::string SpecialPagesObject::getRangeText() const
{
    char text[32] = {};
    if (pageType == kInsertBeforeFirstPage) return "0";
    if (pageType == kInsertAfterPage || (pageType == kExceptionPages && rangeStart == rangeEnd)) {
        std::snprintf(text, sizeof text, "%d", rangeStart);
    } else if (pageType == kExceptionPages) {
        std::snprintf(text, sizeof text, "%d-%d", rangeStart, rangeEnd);
    }
    return text;
}

void SpecialPagesObject::GetPaperSizeByID(const char* keyword, float* width, float* height)
{
    if (keyword == nullptr) return;
    const char* key = std::strchr(keyword, '_');
    if (key == nullptr) return;
    ++key;
    float w = 0.0f;
    float h = 0.0f;
    for (const OlderPaperSize& size : Profile().specialPageSizes) {
        if (std::strcmp(size.key, key) == 0) {
            w = size.width;
            h = size.height;
            break;
        }
    }
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
}

bool SpecialPagesObject::saveCoverMedia()
{
    paperSizeId = OptionIndex("CFSize_JobSize");
    paperTypeId = OptionIndex("CFType_AutoType");
    paperColorId = OptionIndex("CFColor_AutoColor");
    coverPrintingOption = OptionIndex("SPFCoverPrintingOptions");
    bcPaperSizeId = OptionIndex("CBSize_JobSize");
    bcPaperTypeId = OptionIndex("CBType_AutoType");
    bcPaperColorId = OptionIndex("CBColor_AutoColor");
    bcCoverPrintingOption = OptionIndex("SPBCoverPrintingOptions");
    paperSizeText = MenuText("CFSize_JobSize");
    paperTypeText = MenuText("CFType_AutoType");
    paperColorText = MenuText("CFColor_AutoColor");
    bcPaperSizeText = MenuText("CBSize_JobSize");
    bcPaperTypeText = MenuText("CBType_AutoType");
    bcPaperColorText = MenuText("CBColor_AutoColor");
    std::string keyword;
    if (GetOptionFromIndex("CFSize_JobSize", paperSizeId, keyword))
        GetPaperSizeByID(keyword.c_str(), &mediaWidth, &mediaHeight);
    keyword.clear();
    if (GetOptionFromIndex("CBSize_JobSize", bcPaperSizeId, keyword))
        GetPaperSizeByID(keyword.c_str(), &bcWidth, &bcHeight);
    return true;
}

void SpecialPagesObject::saveSheetMedia(const char* size, const char* custom, const char* type,
                                        const char* color)
{
    std::string keyword;
    paperSizeId = GetFeatureOptStr(size, keyword) && !keyword.empty() ? OptionIndex(size) : 0;
    if (keyword == custom) {
        int index = 0;
        const float units = GetFeatureOptValue("SPPaperUnits", &index);
        customUnit = units == -1.0f ? 0 : index;
        if (units != -1.0f) {
            mediaWidth = GetFeatureOptValue("SPCustomPaperWidth", &index);
            mediaHeight = GetFeatureOptValue("SPCustomPaperHeight", &index);
        }
    } else {
        GetPaperSizeByID(keyword.c_str(), &mediaWidth, &mediaHeight);
    }
    paperTypeId = OptionIndex(type);
    paperColorId = OptionIndex(color);
    paperSizeText = MenuText(size);
    paperTypeText = MenuText(type);
    paperColorText = MenuText(color);
}

bool SpecialPagesObject::saveInsertMedia()
{
    saveSheetMedia("InsertSize_JobSize", "InsertSize_Custom", "InsertType_AutoType",
                   "InsertColor_AutoColor");
    numberInSequence = SPDialogState().tabCount;
    return true;
}

bool SpecialPagesObject::saveExceptionMedia()
{
    numberInSequence = SPDialogState().tabCount;
    saveSheetMedia("ExceptionSize_JobSize", "ExceptionSize_Custom", "ExceptionType_AutoType",
                   "ExceptionColor_AutoColor");
    return true;
}

bool SpecialPagesObject::restoreSaved(int type, int first, int last, int option,
                                      const _MEDIADATA& record)
{
    // The limits the dialogs keep: a page list of five digits, two sides of the printing
    // options, four of the exception sides.
    constexpr int kLargestPage = 99999;
    const bool pagesFit = first >= 0 && first <= last && last <= kLargestPage;
    const bool valid =
        (IsCover(type) && (option == 0 || option == 1)) ||
        (type == kInsertBeforeFirstPage && first == 0 && last == 0 && option >= 0) ||
        (type == kInsertAfterPage && pagesFit && first == last && first >= 1 && option >= 0) ||
        (type == kExceptionPages && pagesFit && first >= 1 && option >= 0 && option <= 3);
    if (!valid) return false;
    pageType = type;
    if (IsCover(type)) {
        // The file set the cover dialog's features along with the entry.
        saveCoverMedia();
        coverPrintingOption = option;
        return true;
    }
    const bool insert = IsInsert(type);
    const char* size = insert ? "InsertSize_JobSize" : "ExceptionSize_JobSize";
    const char* kind = insert ? "InsertType_AutoType" : "ExceptionType_AutoType";
    const char* color = insert ? "InsertColor_AutoColor" : "ExceptionColor_AutoColor";
    rangeStart = first;
    rangeEnd = last;
    if (insert) {
        insertQuantity = option;
    } else {
        duplexType = option;
        numberInSequence = record.tabCount;
    }
    paperSizeId = record.paperSizeId;
    paperTypeId = record.paperTypeId;
    paperColorId = record.paperColorId;
    customUnit = record.customUnit;
    mediaWidth = record.width;
    mediaHeight = record.height;
    paperSizeText = MenuText(size, paperSizeId);
    paperTypeText = MenuText(kind, paperTypeId);
    paperColorText = MenuText(color, paperColorId);
    return true;
}

void SpecialPagesObject::InsertSPPaperSizeInfo(std::string& text, bool back) const
{
    const std::string& size = back ? bcPaperSizeText : paperSizeText;
    text += size;
    if (size == "Custom") {
        char custom[128] = {};
        std::snprintf(custom, sizeof custom, " [%.2f x %.2f %s]",
                      static_cast<double>(back ? bcWidth : mediaWidth),
                      static_cast<double>(back ? bcHeight : mediaHeight),
                      SPTranslated(customUnit != 0 ? "mm" : "in").c_str());
        text += custom;
    }
    text += ", ";
}

bool SpecialPagesObject::getMediaSetup(std::string& text, bool back) const
{
    // The tab stock option of the type features.
    constexpr int kTabStock = 6;
    if (IsCover(pageType)) {
        const int printing = back ? bcCoverPrintingOption : coverPrintingOption;
        const char* key = printing == 0 ? "Blank or Pre-Printed" : "Printed";
        text += SPTranslated(key) + "; ";
        InsertSPPaperSizeInfo(text, back);
        text += (back ? bcPaperTypeText : paperTypeText) + ", " +
                (back ? bcPaperColorText : paperColorText);
    } else if (IsInsert(pageType)) {
        text += SPTranslated("Quantity") + " [" + std::to_string(insertQuantity) + "];  ";
        InsertSPPaperSizeInfo(text, false);
        text += paperTypeText;
        if (paperTypeId == kTabStock) text += "(" + std::to_string(numberInSequence) + ")";
        text += ", " + paperColorText;
    } else if (pageType == kExceptionPages) {
        static const char* const kSides[] = {"Use Job Setting", "1 Sided Print", "2 Sided Print",
                                             "2 Sided Print, Flip on Short Edge"};
        if (duplexType >= 0 && duplexType < static_cast<int>(std::size(kSides)))
            text += SPTranslated(kSides[duplexType]);
        text += ";  ";
        InsertSPPaperSizeInfo(text, false);
        text += paperTypeText;
        if (paperTypeId == kTabStock) text += "(" + std::to_string(numberInSequence) + ")";
        text += ", " + paperColorText;
    }
    return true;
}

SpecialPagesObjectList::SpecialPagesObjectList() : listBox(GetWidgetByName("SpecialPagesList"))
{
    if (listBox == nullptr) {
        std::fputs("Couldn't attach to Special Pages List", stdout);
        std::fflush(stdout);
    }
}

SpecialPagesObjectList::~SpecialPagesObjectList() = default;

void SpecialPagesObjectList::addSpecialPage(SpecialPagesObject* entry)
{
    if (entry == nullptr) return;
    std::unique_ptr<SpecialPagesObject> owned(entry);
    const int first = entry->rangeStart;
    const int type = entry->pageType;
    auto place = std::find_if(entries.begin(), entries.end(), [&](const auto& existing) {
        if (existing->rangeStart != first) return existing->rangeStart > first;
        return existing->pageType == kInsertBeforeFirstPage ||
               (type == kExceptionPages && existing->pageType == kInsertAfterPage);
    });
    entries.insert(place, std::move(owned));
    if (IsCover(type)) coverFlag = true;
    if (IsInsert(type)) ++insertCount;
    if (type == kExceptionPages) ++exceptionCount;
}

SpecialPagesObject* SpecialPagesObjectList::fetchCoverPage() const
{
    if (entries.empty() || !IsCover(entries.front()->pageType)) return nullptr;
    return entries.front().get();
}

SpecialPagesObject* SpecialPagesObjectList::fetchPageAtIndex(int row)
{
    if (entries.empty() || row < 0) return nullptr;
    const SpecialPagesObject* cover = fetchCoverPage();
    const bool frontRow = cover != nullptr && cover->pageType != kBackCoverOnly;
    const bool backRow = cover != nullptr && cover->pageType != kFrontCover;
    const std::size_t others = entries.size() - (cover != nullptr ? 1 : 0);
    std::size_t at = static_cast<std::size_t>(row);
    if (frontRow && at == 0) {
        cursor = 0;
        return entries.front().get();
    }
    if (frontRow) --at;
    if (at < others) {
        cursor = at + (cover != nullptr ? 1 : 0);
        return entries[cursor].get();
    }
    if (backRow && at == others) {
        cursor = 0;
        return entries.front().get();
    }
    return nullptr;
}

SpecialPagesObject* SpecialPagesObjectList::fetchInsertException(int first, int last, int pageType)
{
    if (IsInsert(pageType)) {
        // The edited insert is the entry of the row the dialog was opened on.
        SpecialPagesObject* entry = fetchPageAtIndex(selectedRow);
        return entry != nullptr && IsInsert(entry->pageType) ? entry : nullptr;
    }
    if (pageType != kExceptionPages) return nullptr;
    for (cursor = 0; cursor < entries.size(); ++cursor) {
        SpecialPagesObject& entry = *entries[cursor];
        if (entry.pageType != kExceptionPages) continue;
        int s = entry.rangeStart;
        int e = entry.rangeEnd;
        if (first < s) {
            if (last < s) return nullptr;
            s = last + 1;
        } else if (first == s) {
            s = first + 1;
            if (last >= s) s = last + 1;
        } else if (first <= e) {
            e = first - 1;
        }
        if (s == entry.rangeStart && e == entry.rangeEnd) continue;
        if (s > e) return &entry;
        entry.rangeStart = s;
        entry.rangeEnd = e;
        if (first < s) return nullptr;
    }
    return nullptr;
}

bool SpecialPagesObjectList::ObjectListDelete(int row)
{
    SpecialPagesObject* entry = fetchPageAtIndex(row);
    if (entry == nullptr) return false;
    switch (entry->pageType) {
        case kFrontCover:
        case kBackCoverOnly:
            coverFlag = false;
            SetWidgetPropertyByName("SPCoverOptions", "Value", nullptr, 0, 0, 0.0f);
            break;
        case kFrontAndBackCovers:
            // Row 0 is the front row; the back row is the last.
            entry->pageType = row == 0 ? kBackCoverOnly : kFrontCover;
            updateGUIList();
            return true;
        case kInsertBeforeFirstPage:
        case kInsertAfterPage:
            --insertCount;
            break;
        case kExceptionPages:
            --exceptionCount;
            break;
        default:
            break;
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(cursor));
    cursor = 0;
    updateGUIList();
    return true;
}

bool SpecialPagesObjectList::ObjectListDeleteAll()
{
    if (!entries.empty()) {
        entries.clear();
        cursor = 0;
        coverFlag = false;
        insertCount = 0;
        exceptionCount = 0;
        updateGUIList();
    }
    return true;
}

void SpecialPagesObjectList::updateGUIList()
{
    if (listBox == nullptr) return;
    listBox->clearListItems();
    SetFeatureWithIndex("NumExceptions", exceptionCount > 0 ? 1 : 0, 4, 0);
    if (entries.empty()) {
        SetSensitive("Special Pages Edit Button", false);
        SetSensitive("Special Pages Delete Button", false);
        SetSensitive("Special Pages Delete All Button", false);
        SetSensitive("Add Covers TBItem", true);
        SetSensitive("Add Inserts TBItem", true);
        SetSensitive("Add Exceptions TBItem", true);
        return;
    }
    SetSensitive("Add Covers TBItem", !coverFlag);
    SetSensitive("Add Inserts TBItem", insertCount <= kMaxEntriesOfKind);
    SetSensitive("Add Exceptions TBItem", exceptionCount <= kMaxEntriesOfKind);
    auto addRow = [this](const std::string& pages, const std::string& type,
                         const std::string& setup) {
        listBox->setWidgetProperty("AddMVCListRow");
        listBox->setWidgetProperty("SetMVCListRowData", "String", pages.c_str(), 0);
        listBox->setWidgetProperty("SetMVCListRowData", "String", type.c_str(), 1);
        listBox->setWidgetProperty("SetMVCListRowData", "String", setup.c_str(), 2);
    };
    for (const auto& entry : entries) {
        std::string setup;
        entry->getMediaSetup(setup, false);
        switch (entry->pageType) {
            case kFrontCover:
            case kFrontAndBackCovers:
                addRow(SPTranslated("Front"), SPTranslated("Cover"), setup);
                break;
            case kInsertBeforeFirstPage:
                addRow(SPTranslated("Before Page 1"), SPTranslated("Insert"), setup);
                break;
            case kInsertAfterPage:
                addRow(entry->getRangeText(), SPTranslated("Insert"), setup);
                break;
            case kExceptionPages:
                addRow(entry->getRangeText(), SPTranslated("Exception"), setup);
                break;
            default:
                break;
        }
    }
    const SpecialPagesObject* cover = fetchCoverPage();
    if (cover != nullptr && cover->pageType != kFrontCover) {
        std::string setup;
        cover->getMediaSetup(setup, true);
        addRow(SPTranslated("Back"), SPTranslated("Cover"), setup);
    }
    listBox->setListFreezeState(false);
    if (pSPObjList != nullptr) pSPObjList->setSelectedListItem(-1);
    SetSensitive("Special Pages Edit Button", false);
    SetSensitive("Special Pages Delete Button", false);
    SetSensitive("Special Pages Delete All Button", true);
}
