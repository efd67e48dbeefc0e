// The special pages list: its entries in page order, the rows of the "Special Pages" tab, and
// the reading of a page list.
#include <olderplugin/SpecialPages.h>

#include <basekit/Logging.h>
#include <basekit/PageRanges.h>
#include <olderplugin/OlderModelProfile.h>
#include <uikit/Host.h>
#include <uikit/MediaData.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <span>
#include <string_view>

extern "C" {
// updateGUIList clears the row selection through this pointer rather than through its own object,
// and skips that step while the pointer is null.
SpecialPagesObjectList* pSPObjList = nullptr;
}

namespace older {

namespace {

// The option index of a feature; one the definition does not declare reads as 0.
int OptionIndex(const char* feature)
{
    int index = 0;
    // A return of -1.0f marks a feature that is not declared. The test comes before index is used,
    // so whatever the call left there is ignored in that case.
    if (GetFeatureOptValue(feature, &index) == -1.0f) return 0;
    return index;
}

// The text the menu of a feature shows for an option: the text of the item the option's keyword
// names.
std::string MenuText(const char* feature, int index)
{
    // Two lookups are chained: the option index gives a keyword, and the keyword is also the name
    // of the menu item whose "WidgetText" is read. An index without a keyword gives an empty text.
    // The buffer starts zeroed, so it reads as empty if nothing is written to it.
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
    // Unlike OptionIndex, an undeclared feature does not fall back to option 0 here. The text
    // stays empty, so a row does not show the first menu item for a menu that does not exist.
    if (GetFeatureOptValue(feature, &index) == -1.0f) return "";
    return MenuText(feature, index);
}

void SetSensitive(const char* widget, bool on)
{
    SetWidgetPropertyByName(widget, "Sensitivity", nullptr, on ? 1 : 0, 0, 0.0f);
}

// Counted in characters of one part of a page list, so leading zeros count too: "00012" passes and
// "000012" is too long.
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
        // Stops at the first character that is not a digit, so for "4-6", the part after the first
        // dash of "2-4-6", the result is 4.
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

const OlderSpecialPages& SPLine()
{
    // Dereferenced without a test, so the current profile must have its specialPages set before
    // any function here that asks for the line is called.
    return *Profile().specialPages;
}

bool IsCover(int type)
{
    const OlderSpecialPageTypes& types = SPLine().types;
    // Page type numbers come from the line's table, not from fixed constants. The test for zero or
    // more keeps a negative type from matching a table entry that is itself negative; the other
    // type tests below do the same.
    return type >= 0 && (type == types.frontCover || type == types.backCover ||
                         type == types.frontAndBack || type == types.frontAndBackDifferent);
}

bool IsInsert(int type)
{
    const OlderSpecialPageTypes& types = SPLine().types;
    return type >= 0 && (type == types.insertBeforeFirstPage || type == types.insertAfterPage);
}

// Such an entry is one object in the list but takes two rows in the tab, the first and the last.
// Row lookup and deletion both depend on this.
bool HasBothCovers(int type)
{
    const OlderSpecialPageTypes& types = SPLine().types;
    return type >= 0 && (type == types.frontAndBack || type == types.frontAndBackDifferent);
}

bool HasFrontCover(int type)
{
    return type >= 0 && (type == SPLine().types.frontCover || HasBothCovers(type));
}

bool HasBackCover(int type)
{
    return type >= 0 && (type == SPLine().types.backCover || HasBothCovers(type));
}

bool IsTabStockType(int option)
{
    const OlderModelProfile& profile = Profile();
    if (profile.tabStockOption < 0 || option < profile.tabStockOption) return false;
    // The tab stock options form one inclusive run. With a first option of 5 and a last of 7,
    // options 5 to 7 match. A last option below the first, such as -1, is raised to 5 by the max,
    // so just option 5 matches. A negative first option means no option matches.
    return option <= std::max(profile.tabStockOption, profile.tabStockLastOption);
}

// Builds the feature names of the three paper menus from a dialog prefix and the line's suffixes:
// "Insert" gives "InsertSize_", "InsertType_" and "InsertColor_", each followed by its own suffix.
// The prefixes used here are CF and CB for the front and back cover, Insert and Exception.
SPMenuSet SPMenus(const char* prefix)
{
    const OlderSpecialPages& line = SPLine();
    const std::string head = prefix;
    return {head + "Size_" + line.sizeSuffix, head + "Type_" + line.typeSuffix,
            head + "Color_" + line.colorSuffix};
}

SpecialPagesDialogState& SPDialogState()
{
    // One instance, made on the first call and shared by all callers. The save methods read the
    // tab numbers and tab shift from it, and the list resets its edited pointer when the entry it
    // points to is destroyed by a deletion.
    static SpecialPagesDialogState state;
    return state;
}

std::string SPTranslated(const char* key)
{
    if (key == nullptr) return "";
    char text[512] = {};
    // The markup parser runs on a translated text alone. With no driver globals or no translation
    // the key itself is returned unchanged, which lets a caller detect a missing translation by
    // comparing the result with the key.
    if (pDriverGlobals != nullptr && pDriverGlobals->translateMessage(key, text, sizeof text))
        return ParsePangoMarkupString(text);
    return key;
}

std::string SPCustomSizeText(float width, float height, int unit)
{
    const auto number = [](float value) {
        // The first snprintf call writes nothing and just returns the length. The string gets one
        // more character for the terminating null of the second call, and pop_back drops it again.
        // A negative length, the error return, is raised to 0.
        const int length = std::snprintf(nullptr, 0, "%.2f", static_cast<double>(value));
        std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
        std::snprintf(text.data(), text.size(), "%.2f", static_cast<double>(value));
        text.pop_back();
        return text;
    };
    // The text starts with a space because it is appended straight after the size name. With 8.5,
    // 11 and unit 0 it reads " [8.50 x 11.00 in]" when "in" has no translation.
    return " [" + number(width) + " x " + number(height) + " " +
           SPTranslated(unit != 0 ? "mm" : "in") + "]";
}

// Turns a typed page list into sorted page numbers without duplicates and returns their count. Any
// character other than a digit separates runs, except a dash inside a run: "9-7, 8, 12" gives 7,
// 8, 9, 12. Null or blank text gives 0 without a message. On a refused number the result is either
// the pages read so far or an empty list, depending on the rule broken.
int parsePages(std::vector<int>& pages, const char* text)
{
    pages.clear();
    const std::string_view list = text != nullptr ? text : "";
    std::size_t at = 0;
    while (true) {
        while (at < list.size() && !IsDigit(list[at])) ++at;
        if (at == list.size()) break;
        // A run starts at a digit, so a dash in front of it is skipped as a separator and "-5"
        // reads as page 5. Dashes after the first digit belong to the run.
        const std::size_t start = at;
        while (at < list.size() && (IsDigit(list[at]) || list[at] == '-')) ++at;
        const std::string_view run = list.substr(start, at - start);
        int low = 0;
        int high = 0;
        bool tooLong = false;
        const OlderSpecialPagesLimits& limits = SPLine().limits;
        // The run is split at its first dash. "2-4-6" gives low 2 and high 4, since the rest after
        // the second dash is not read. "5-" leaves the high part empty, which reads as 0 and is
        // refused further down.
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
        // Where the line sets a highest page and a message for it, this check also takes the
        // numbers with too many digits. The general five digit message below is then reached just
        // on lines without that limit.
        if (limits.highestPage > 0 && limits.highestPageKey != nullptr &&
            (tooLong || low > limits.highestPage || high > limits.highestPage)) {
            // The pages before the number stay.
            const std::string first = SPTranslated("Page Number Limit");
            // SPTranslated gives back the key when there is no translation, so a result that
            // differs from the key means one was found. The heading and the layout of the message
            // are chosen together on that basis.
            const bool translated = first != "Page Number Limit";
            ShowPageListMessage(
                translated ? first + ": \n\n" + SPTranslated(limits.highestPageKey) + "."
                           : std::string("Page Number Limit: ") + limits.highestPageKey + ".");
            return static_cast<int>(pages.size());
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
        // Page numbers start at 1. Here the pages already read are dropped too, unlike with a
        // number that is too high: "3, 0" gives an empty list, not page 3.
        if (low == 0 || high == 0) {
            ShowPageListMessage(SPTranslated("The minimum exception page number allowed is 1."));
            pages.clear();
            return 0;
        }
        // A range typed backwards is accepted, so "9-7" is read as 7 to 9.
        if (low > high) std::swap(low, high);
        for (int page = low; page <= high; ++page) {
            // lower_bound finds where the page belongs, which keeps the vector sorted after each
            // insertion. The duplicate test comes before the size test, so a page already held
            // does not cause a refusal when the list is full.
            const auto place = std::lower_bound(pages.begin(), pages.end(), page);
            if (place != pages.end() && *place == page) continue;
            // A list that would name more pages than the list holds is refused whole.
            if (pages.size() >= static_cast<std::size_t>(limits.listPages)) {
                ShowPageListMessage(SPTranslated(limits.tooManyPagesMessage));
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

// Gives the text of the page column. An insert before the first page reads "0", an insert after
// page 4 reads "4", and exception pages read "4" or "4-9". For covers the text stays empty, and
// updateGUIList writes its own words there.
std::string SpecialPagesObject::getRangeText() const
{
    const OlderSpecialPageTypes& types = SPLine().types;
    // Two ints of at most 11 characters each, a dash and the terminating null need 24 bytes, so 32
    // hold any range.
    char text[32] = {};
    if (pageType == types.insertBeforeFirstPage) return "0";
    if (pageType == types.insertAfterPage ||
        (pageType == types.exceptionPages && rangeStart == rangeEnd)) {
        std::snprintf(text, sizeof text, "%d", rangeStart);
    } else if (pageType == types.exceptionPages) {
        std::snprintf(text, sizeof text, "%d-%d", rangeStart, rangeEnd);
    }
    return text;
}

void SpecialPagesObject::GetPaperSizeByID(const char* keyword, float* width, float* height)
{
    if (keyword == nullptr) return;
    // Just the part after the first underscore is compared with the size table, so
    // "ExceptionSize_Custom" is looked up as "Custom". This lets the menus of covers, inserts and
    // exceptions share one table. A keyword with no underscore leaves width and height untouched,
    // while a key not in the table sets both to 0.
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

// Copies the current settings of both cover menus into the entry, whatever the cover type is. The
// front goes to the plain fields and the back to the bc fields, so the row text and takeBackPaper
// can use the back paper later without asking the dialog again.
bool SpecialPagesObject::saveCoverMedia()
{
    const SPMenuSet front = SPMenus("CF");
    const SPMenuSet back = SPMenus("CB");
    paperSizeId = OptionIndex(front.size.c_str());
    paperTypeId = OptionIndex(front.type.c_str());
    paperColorId = OptionIndex(front.color.c_str());
    coverPrintingOption = OptionIndex("SPFCoverPrintingOptions");
    bcPaperSizeId = OptionIndex(back.size.c_str());
    bcPaperTypeId = OptionIndex(back.type.c_str());
    bcPaperColorId = OptionIndex(back.color.c_str());
    bcCoverPrintingOption = OptionIndex("SPBCoverPrintingOptions");
    paperSizeText = MenuText(front.size.c_str());
    paperTypeText = MenuText(front.type.c_str());
    paperColorText = MenuText(front.color.c_str());
    bcPaperSizeText = MenuText(back.size.c_str());
    bcPaperTypeText = MenuText(back.type.c_str());
    bcPaperColorText = MenuText(back.color.c_str());
    std::string keyword;
    // The keyword lookup uses the size index stored above, so the indexes have to be read first.
    // If no keyword is found, the earlier width and height remain.
    if (GetOptionFromIndex(front.size.c_str(), paperSizeId, keyword))
        GetPaperSizeByID(keyword.c_str(), &mediaWidth, &mediaHeight);
    keyword.clear();
    if (GetOptionFromIndex(back.size.c_str(), bcPaperSizeId, keyword))
        GetPaperSizeByID(keyword.c_str(), &bcWidth, &bcHeight);
    // Covers have tab numbers of their own just where the line has a tab dialog for them.
    // Elsewhere the two numbers keep their values.
    if (SPLine().coverTabDialog != nullptr) {
        numberInSequence = SPDialogState().frontTabCount;
        bcNumberInSequence = SPDialogState().backTabCount;
    }
    return true;
}

// Moves the back paper into the front fields, for an entry whose front cover is deleted. The bc
// fields keep their values, so the back row still reads the same. customUnit is not copied because
// both covers share the one field.
void SpecialPagesObject::takeBackPaper()
{
    paperSizeId = bcPaperSizeId;
    paperTypeId = bcPaperTypeId;
    paperColorId = bcPaperColorId;
    paperSizeText = bcPaperSizeText;
    paperTypeText = bcPaperTypeText;
    paperColorText = bcPaperColorText;
    mediaWidth = bcWidth;
    mediaHeight = bcHeight;
    coverPrintingOption = bcCoverPrintingOption;
    numberInSequence = bcNumberInSequence;
}

// Shared by inserts and exception pages, which differ just in the menu names and in the keyword
// that stands for a custom size. A size menu without a keyword is stored as option 0.
void SpecialPagesObject::saveSheetMedia(const char* size, const char* custom, const char* type,
                                        const char* color)
{
    std::string keyword;
    paperSizeId = GetFeatureOptStr(size, keyword) && !keyword.empty() ? OptionIndex(size) : 0;
    if (keyword == custom) {
        int index = 0;
        // For a custom size the three values come from the features of the custom paper. The unit
        // is the option index, while the width and height are the float results, with index as a
        // throwaway output. If the units feature is not declared, the unit becomes 0 and the old
        // width and height stay.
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
    const SPMenuSet menus = SPMenus("Insert");
    saveSheetMedia(menus.size.c_str(), "InsertSize_Custom", menus.type.c_str(),
                   menus.color.c_str());
    const char* choice = SPLine().inserterChoice;
    // Option 1 of the line's inserter choice means the insert is fed from the inserter. On a line
    // without that choice the flag is false and no feature is asked.
    inserter = choice != nullptr && OptionIndex(choice) == 1;
    numberInSequence = SPDialogState().tabCount;
    return true;
}

bool SpecialPagesObject::saveExceptionMedia()
{
    // The tab number and tab shift come from the shared dialog state, not from features, so the
    // state has to hold this entry's values before the call.
    const SpecialPagesDialogState& state = SPDialogState();
    numberInSequence = state.tabCount;
    setTabMarginShift(state.tabShiftChoice, state.tabShiftUnit, state.tabShiftValue);
    const SPMenuSet menus = SPMenus("Exception");
    saveSheetMedia(menus.size.c_str(), "ExceptionSize_Custom", menus.type.c_str(),
                   menus.color.c_str());
    return true;
}

// Rebuilds an entry from saved values. The input is checked in full first, and false is returned
// with the entry unchanged if it does not fit. The meaning of option depends on the type: the
// printing choice of a cover, the quantity of an insert, or the sides of exception pages.
bool SpecialPagesObject::restoreSaved(int type, int first, int last, int option,
                                      const _MEDIADATA& record)
{
    // The limits the dialogs keep: a page list of five digits, the line's cover printing
    // choices and sides of exception pages.
    constexpr int kLargestPage = 99999;
    const OlderSpecialPages& line = SPLine();
    const OlderSpecialPageTypes& types = line.types;
    const int lastSides = static_cast<int>(line.sidesWords.size()) - 1;
    const int lastPrinting = static_cast<int>(line.coverPrintingWords.size()) - 1;
    // Each type narrows this further. An insert before the first page must have the range 0 to 0,
    // an insert after a page must name one page from 1 up, and exception pages may span a range
    // such as 3 to 8, but not 8 to 3.
    const bool pagesFit = first >= 0 && first <= last && last <= kLargestPage;
    const bool valid =
        (IsCover(type) && option >= 0 && option <= lastPrinting) ||
        (type == types.insertBeforeFirstPage && first == 0 && last == 0 && option >= 0) ||
        (type == types.insertAfterPage && pagesFit && first == last && first >= 1 && option >= 0) ||
        (type == types.exceptionPages && pagesFit && first >= 1 && option >= 0 &&
         option <= lastSides);
    if (!valid) return false;
    pageType = type;
    if (IsCover(type)) {
        // The file set the cover dialog's features along with the entry.
        saveCoverMedia();
        // saveCoverMedia has just filled this field from the dialog's feature, so the saved choice
        // must be set after it to win.
        coverPrintingOption = option;
        if (line.wholeRecords) {
            // The record is the cover's own paper; a back cover alone or covers on one paper have
            // it on the back too (covers on two papers have a back record of their own).
            restorePaper(record, false);
            if (type != types.frontAndBackDifferent) restorePaper(record, true);
        }
        return true;
    }
    const bool insert = IsInsert(type);
    const SPMenuSet menus = SPMenus(insert ? "Insert" : "Exception");
    const char* size = menus.size.c_str();
    const char* kind = menus.type.c_str();
    const char* color = menus.color.c_str();
    rangeStart = first;
    rangeEnd = last;
    if (insert) {
        insertQuantity = option;
        // Tab numbers of inserts outside 1 to 99 become 0. For exception pages the saved number is
        // taken as it stands.
        numberInSequence = record.tabCount >= 1 && record.tabCount <= 99 ? record.tabCount : 0;
        // Only a line with the inserter feeds an insert from it.
        inserter = line.inserterChoice != nullptr && record.inserter == 1;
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
    // The record holds option indexes but no menu texts, so the texts are looked up again from the
    // menus, using the saved index rather than the current setting.
    paperSizeText = MenuText(size, paperSizeId);
    paperTypeText = MenuText(kind, paperTypeId);
    paperColorText = MenuText(color, paperColorId);
    return true;
}

// Fills one side's paper from a record; back selects the bc fields as targets and the CB menus for
// the texts. The record's custom unit is not read here.
void SpecialPagesObject::restorePaper(const _MEDIADATA& record, bool back)
{
    // Tab numbers are those a tab set-up gives; any other reads as none.
    const int tabs = record.tabCount >= 1 && record.tabCount <= 99 ? record.tabCount : 0;
    const SPMenuSet menus = SPMenus(back ? "CB" : "CF");
    (back ? bcPaperSizeId : paperSizeId) = record.paperSizeId;
    (back ? bcPaperTypeId : paperTypeId) = record.paperTypeId;
    (back ? bcPaperColorId : paperColorId) = record.paperColorId;
    (back ? bcWidth : mediaWidth) = record.width;
    (back ? bcHeight : mediaHeight) = record.height;
    (back ? bcNumberInSequence : numberInSequence) = tabs;
    (back ? bcPaperSizeText : paperSizeText) = MenuText(menus.size.c_str(), record.paperSizeId);
    (back ? bcPaperTypeText : paperTypeText) = MenuText(menus.type.c_str(), record.paperTypeId);
    (back ? bcPaperColorText : paperColorText) = MenuText(menus.color.c_str(), record.paperColorId);
}

bool SpecialPagesObject::restoreBackPaper(int option, const _MEDIADATA& record)
{
    const int lastPrinting = static_cast<int>(SPLine().coverPrintingWords.size()) - 1;
    // Depends on pageType, so restoreSaved must have succeeded first. An entry with a single cover
    // or another type is refused and stays unchanged.
    if (!HasBothCovers(pageType) || option < 0 || option > lastPrinting) return false;
    restorePaper(record, true);
    bcCoverPrintingOption = option;
    return true;
}

void SpecialPagesObject::InsertSPPaperSizeInfo(std::string& text, bool back) const
{
    const std::string& size = back ? bcPaperSizeText : paperSizeText;
    text += size;
    // Just a custom size needs its measurements shown. Both covers use the same customUnit, though
    // each has its own width and height.
    if (size == "Custom")
        text += SPCustomSizeText(back ? bcWidth : mediaWidth, back ? bcHeight : mediaHeight,
                                 customUnit);
    text += ", ";
}

// Builds the settings column of a row. An insert of 2 sheets on tab stock, with tab number 3 and
// untranslated words, reads "Quantity [2];  Letter, Tabs(3), White" when the menu texts are
// Letter, Tabs and White. For an unknown type it returns false and leaves setup as it was.
bool SpecialPagesObject::getMediaSetup(std::string& setup, bool back) const
{
    const OlderSpecialPages& line = SPLine();
    std::string text;
    if (IsCover(pageType)) {
        // Each cover's row names its own printing choice; a choice past the words takes the last.
        const std::span<const char* const> words = line.coverPrintingWords;
        const int printing = back ? bcCoverPrintingOption : coverPrintingOption;
        // With three printing words, choice 7 and choice -1 both end at index 2. The line must
        // have at least one word, since size() - 1 is unsigned and would wrap around for an empty
        // table.
        const std::size_t choice =
            printing >= 0 ? std::min(static_cast<std::size_t>(printing), words.size() - 1)
                          : words.size() - 1;
        text += SPTranslated(words[choice]) + "; ";
        InsertSPPaperSizeInfo(text, back);
        text += back ? bcPaperTypeText : paperTypeText;
        // Where covers have their own tab set-up, the row shows each cover's own tab number.
        if (line.coverTabDialog != nullptr && IsTabStockType(back ? bcPaperTypeId : paperTypeId))
            text += "(" + std::to_string(back ? bcNumberInSequence : numberInSequence) + ")";
        text += ", " + (back ? bcPaperColorText : paperColorText);
    } else if (IsInsert(pageType)) {
        text += SPTranslated("Quantity") + " [" + std::to_string(insertQuantity) + "];  ";
        InsertSPPaperSizeInfo(text, false);
        text += paperTypeText;
        if (IsTabStockType(paperTypeId)) text += "(" + std::to_string(numberInSequence) + ")";
        text += ", " + paperColorText;
    } else if (pageType == line.types.exceptionPages) {
        // A sides value outside the table leaves the word out, but the separator still follows, so
        // the paper part of the text is built the same way.
        if (duplexType >= 0 && duplexType < static_cast<int>(line.sidesWords.size()))
            text += SPTranslated(line.sidesWords[static_cast<std::size_t>(duplexType)]);
        text += ";  ";
        InsertSPPaperSizeInfo(text, false);
        text += paperTypeText;
        if (IsTabStockType(paperTypeId)) text += "(" + std::to_string(numberInSequence) + ")";
        text += ", " + paperColorText;
    } else {
        return false;
    }
    setup = text;
    return true;
}

SpecialPagesObjectList::SpecialPagesObjectList() : listBox(GetWidgetByName("SpecialPagesList"))
{
    // The list can exist without its widget. Entries can still be added and taken out, and
    // updateGUIList returns at once.
    if (listBox == nullptr) {
        std::fputs("Couldn't attach to Special Pages List", stdout);
        std::fflush(stdout);
    }
}

SpecialPagesObjectList::~SpecialPagesObjectList() = default;

// Takes ownership of entry and files it by first page. It does not redraw the tab, so callers that
// want the rows to show the change must call updateGUIList afterwards.
void SpecialPagesObjectList::addSpecialPage(SpecialPagesObject* entry)
{
    if (entry == nullptr) return;
    std::unique_ptr<SpecialPagesObject> owned(entry);
    const OlderSpecialPageTypes& types = SPLine().types;
    const int first = entry->rangeStart;
    const int type = entry->pageType;
    // Finds the first entry the new one must precede. With equal first pages, exception pages go
    // before an insert after that page: exceptions for 5-9 stand ahead of an insert after page 5.
    // A new insert after page 5 goes behind the ones already there. Anything with the same first
    // page as an insert before page 1 goes ahead of it, which keeps a cover in front.
    auto place = std::find_if(entries.begin(), entries.end(), [&](const auto& existing) {
        if (existing->rangeStart != first) return existing->rangeStart > first;
        return existing->pageType == types.insertBeforeFirstPage ||
               (type == types.exceptionPages && existing->pageType == types.insertAfterPage);
    });
    entries.insert(place, std::move(owned));
    if (IsCover(type)) coverFlag = true;
    if (IsInsert(type)) ++insertCount;
    if (type == types.exceptionPages) ++exceptionCount;
}

// Removes an entry by its address and hands ownership to the caller; dropping the result destroys
// the entry. Null is returned if the list does not hold it. Counters and coverFlag follow the
// removal, and the cursor goes back to 0 because the old index may now mean another entry.
std::unique_ptr<SpecialPagesObject> SpecialPagesObjectList::takeOut(const SpecialPagesObject* entry)
{
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [&](const auto& held) { return held.get() == entry; });
    if (at == entries.end()) return nullptr;
    std::unique_ptr<SpecialPagesObject> taken = std::move(*at);
    entries.erase(at);
    cursor = 0;
    if (IsCover(taken->pageType)) coverFlag = false;
    if (IsInsert(taken->pageType)) --insertCount;
    if (taken->pageType == SPLine().types.exceptionPages) --exceptionCount;
    return taken;
}

SpecialPagesObject* SpecialPagesObjectList::fetchCoverPage() const
{
    // Just the front entry is looked at, since the page order keeps a cover there.
    if (entries.empty() || !IsCover(entries.front()->pageType)) return nullptr;
    return entries.front().get();
}

// Maps a row of the tab to its entry and leaves the entry's index in cursor, which
// ObjectListDelete needs. With front and back covers and two other entries there are three entries
// but four rows: rows 0 and 3 give the cover, and rows 1 and 2 give entries 1 and 2. A row out of
// range gives null and leaves cursor alone.
SpecialPagesObject* SpecialPagesObjectList::fetchPageAtIndex(int row)
{
    if (entries.empty() || row < 0) return nullptr;
    const SpecialPagesObject* cover = fetchCoverPage();
    const bool frontRow = cover != nullptr && HasFrontCover(cover->pageType);
    const bool backRow = cover != nullptr && HasBackCover(cover->pageType);
    const std::size_t others = entries.size() - (cover != nullptr ? 1 : 0);
    std::size_t at = static_cast<std::size_t>(row);
    if (frontRow && at == 0) {
        cursor = 0;
        return entries.front().get();
    }
    if (frontRow) --at;
    if (at < others) {
        // Entry 0 is the cover when there is one, so the others start at index 1. This holds for a
        // back cover alone too, although its row comes last: row 0 is then entry 1.
        cursor = at + (cover != nullptr ? 1 : 0);
        return entries[cursor].get();
    }
    if (backRow && at == others) {
        cursor = 0;
        return entries.front().get();
    }
    return nullptr;
}

// Has two uses. For inserts, on lines that work by selected row, it returns the insert in that
// row. For exception pages it looks for an entry the new range covers entirely, and on the way it
// shortens entries that are covered in part. The call can therefore change the list even when it
// returns null.
SpecialPagesObject* SpecialPagesObjectList::fetchInsertException(int first, int last, int pageType)
{
    const int exceptions = SPLine().types.exceptionPages;
    if (IsInsert(pageType) && SPLine().insertAtSelectedRow) {
        SpecialPagesObject* atRow = fetchPageAtIndex(selectedRow);
        return atRow != nullptr && IsInsert(atRow->pageType) ? atRow : nullptr;
    }
    if (pageType != exceptions) return nullptr;
    for (cursor = 0; cursor < entries.size(); ++cursor) {
        SpecialPagesObject& entry = *entries[cursor];
        if (entry.pageType != exceptions) continue;
        int s = entry.rangeStart;
        int e = entry.rangeEnd;
        // s and e become what would remain of the entry. For an entry 5-10, the range 3-7 leaves
        // 8-10, the range 8-12 leaves 5-7, and the range 3-12 gives s 13, past e, so the entry is
        // returned with its own bounds unchanged.
        if (first < s) {
            // Entries stand in order of first page, so once the range ends before this one starts,
            // no later entry can be touched.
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
        // The entry lost its front and still has pages after last, so the range ends inside it and
        // the search can stop.
        if (first < s) return nullptr;
    }
    return nullptr;
}

// Frees the pages first to last from all exception entries, so a new entry can take them. An entry
// cut in the middle becomes two with the same settings. The rows are not redrawn here.
void SpecialPagesObjectList::cutExceptions(int first, int last)
{
    const int exceptions = SPLine().types.exceptionPages;
    // What is left of the entries cut goes back to its place in page order once all are cut.
    std::vector<std::unique_ptr<SpecialPagesObject>> left;
    for (std::size_t at = 0; at < entries.size();) {
        const SpecialPagesObject& entry = *entries[at];
        // Both ends are inclusive: an entry 5-8 is touched by the range 8-12 but not by 9-12.
        if (entry.pageType != exceptions || entry.rangeEnd < first || entry.rangeStart > last) {
            ++at;
            continue;
        }
        const std::vector<kest::PageRange> parts =
            kest::PagesLeft({entry.rangeStart, entry.rangeEnd}, {first, last});
        // The index is not advanced after this, because the next entry moves into the freed place.
        // Putting the remaining parts back inside the loop would shift entries under the index.
        std::unique_ptr<SpecialPagesObject> cut = takeOut(&entry);
        // The object being edited survives if any part is left, because the last part reuses it
        // and the pointer stays valid. With no part left it is destroyed, so the pointer is
        // cleared first.
        if (parts.empty() && SPDialogState().edited == cut.get()) SPDialogState().edited = nullptr;
        // The entry itself keeps the last part, a copy the one before.
        for (std::size_t part = 0; part < parts.size(); ++part) {
            // Copies are made while cut still holds the entry, and just the last round moves it
            // out. If the parts are 5-7 and 13-20, the copy gets 5-7 and the original gets 13-20.
            std::unique_ptr<SpecialPagesObject> kept =
                part + 1 < parts.size() ? std::make_unique<SpecialPagesObject>(*cut)
                                        : std::move(cut);
            kept->setPageRange(parts[part].first, parts[part].last);
            left.push_back(std::move(kept));
        }
    }
    for (auto& entry : left) addSpecialPage(entry.release());
}

void SpecialPagesObjectList::cutBackExceptions(int first, int last)
{
    const int exceptions = SPLine().types.exceptionPages;
    // Each call returns one covered entry, which is destroyed as the result of takeOut is dropped,
    // and the search then starts over. The loop ends when no covered entry is left; entries
    // covered in part have been shortened in place by then.
    while (const SpecialPagesObject* covered = fetchInsertException(first, last, exceptions))
        takeOut(covered);
}

bool SpecialPagesObjectList::ObjectListDelete(int row)
{
    SpecialPagesObject* entry = fetchPageAtIndex(row);
    if (entry == nullptr) return false;
    const OlderSpecialPages& line = SPLine();
    const int type = entry->pageType;
    // An entry with both covers loses one side and stays in the list under the type of the other.
    // coverFlag therefore stays set, and the edited pointer remains valid.
    if (HasBothCovers(type)) {
        // Row 0 is the front row; the back row is the last.
        if (row == 0) {
            entry->pageType = line.types.backCover;
            // What remains is the back cover: its row, ticket and settings name its paper.
            if (line.coversInZolt) entry->takeBackPaper();
        } else {
            entry->pageType = line.types.frontCover;
        }
        updateGUIList();
        return true;
    }
    if (IsCover(type)) {
        coverFlag = false;
        // The last cover is gone, so the cover choice in the dialog is put back to its first value
        // to agree with the list.
        SetWidgetPropertyByName("SPCoverOptions", "Value", nullptr, 0, 0, 0.0f);
    } else if (IsInsert(type)) {
        --insertCount;
    } else if (type == line.types.exceptionPages) {
        --exceptionCount;
    }
    if (SPDialogState().edited == entry) SPDialogState().edited = nullptr;
    // cursor was set by fetchPageAtIndex above. The row number cannot be used here, since a cover
    // can make rows and entries differ.
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(cursor));
    cursor = 0;
    updateGUIList();
    return true;
}

bool SpecialPagesObjectList::ObjectListDeleteAll()
{
    // An empty list is left alone without a redraw and still counts as success. Otherwise the
    // edited pointer is dropped before its entry is destroyed, and the counters are reset before
    // updateGUIList reads them.
    if (!entries.empty()) {
        SPDialogState().edited = nullptr;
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
    // Without the widget nothing below runs, so the buttons, the locks and the exceptions feature
    // are left as they are too.
    if (listBox == nullptr) return;
    listBox->clearListItems();
    // Whether there are exception pages (with some models, or inserts), for the models whose rules
    // ask (the second line keeps no such feature).
    const OlderSpecialPages& line = SPLine();
    const bool held = exceptionCount > 0 || (line.insertsCountAsExceptions && insertCount > 0);
    int exceptions = -1;
    GetFeatureOptValue("NumExceptions", &exceptions);
    // exceptions keeps its starting value of -1 when the model does not set it, and the feature is
    // then left alone. The value written is a yes or no flag, not the count: three entries still
    // give 1.
    if (exceptions != -1) SetFeatureWithIndex("NumExceptions", held ? 1 : 0, 4, 0);
    // Special pages do not go together with several pages per side on such a line, so the setting
    // is forced to 1 as soon as some are held. It is not put back when they are removed.
    if (held && line.pagesPerSide != nullptr) *line.pagesPerSide = 1;
    // Special pages are placed in a collated job: the collation stays "Collated" and locked while
    // the list holds any, and keeps that value once it is empty.
    const char* collation = line.collationLock;
    const char* separators = line.separatorLock;
    if (entries.empty()) {
        // Just the locks are released here. The values forced while entries were held are not
        // changed back.
        if (collation != nullptr) SetSensitive(collation, true);
        if (separators != nullptr) SetSensitive(separators, true);
        SetSensitive("Special Pages Edit Button", false);
        SetSensitive("Special Pages Delete Button", false);
        SetSensitive("Special Pages Delete All Button", false);
        SetSensitive("Add Covers TBItem", true);
        SetSensitive("Add Inserts TBItem", true);
        SetSensitive("Add Exceptions TBItem", true);
        return;
    }
    if (collation != nullptr) {
        SetWidgetPropertyByName(collation, "Value", nullptr, 1, 0, 0.0f);
        SetSensitive(collation, false);
    }
    if (separators != nullptr) {
        // Separators are switched to their value 0 before the control is locked, so the user
        // cannot be left with another choice that is no longer reachable.
        SetWidgetPropertyByName(separators, "Value", nullptr, 0, 0, 0.0f);
        SetSensitive(separators, false);
    }
    // One entry holds the front and back cover together, so a second cover entry is not offered
    // while one exists.
    SetSensitive("Add Covers TBItem", !coverFlag);
    const int most = SPLine().limits.entriesOfKind;
    SetSensitive("Add Inserts TBItem", insertCount <= most);
    SetSensitive("Add Exceptions TBItem", exceptionCount <= most);
    auto addRow = [this](const std::string& pages, const std::string& type,
                         const std::string& setup) {
        // The row is appended first, and the three calls after it fill its columns: 0 for the
        // pages, 1 for the kind, 2 for the settings.
        listBox->setWidgetProperty("AddMVCListRow");
        listBox->setWidgetProperty("SetMVCListRowData", "String", pages.c_str(), 0);
        listBox->setWidgetProperty("SetMVCListRowData", "String", type.c_str(), 1);
        listBox->setWidgetProperty("SetMVCListRowData", "String", setup.c_str(), 2);
    };
    const OlderSpecialPageTypes& types = line.types;
    for (const auto& entry : entries) {
        std::string setup;
        entry->getMediaSetup(setup, false);
        const int type = entry->pageType;
        // An entry with both covers gets just its front row here. A back cover alone matches no
        // branch and gets its row after the loop.
        if (HasFrontCover(type)) {
            addRow(SPTranslated("Front"), SPTranslated("Cover"), setup);
        } else if (type == types.insertBeforeFirstPage) {
            addRow(SPTranslated("Before Page 1"), SPTranslated("Insert"), setup);
        } else if (type == types.insertAfterPage) {
            addRow(entry->getRangeText(), SPTranslated("Insert"), setup);
        } else if (type == types.exceptionPages) {
            addRow(entry->getRangeText(), SPTranslated("Exception"), setup);
        }
    }
    const SpecialPagesObject* cover = fetchCoverPage();
    // The back cover is added last although its entry stands first. fetchPageAtIndex counts on
    // this order when it turns a row number back into an entry.
    if (cover != nullptr && HasBackCover(cover->pageType)) {
        std::string setup;
        cover->getMediaSetup(setup, true);
        addRow(SPTranslated("Back"), SPTranslated("Cover"), setup);
    }
    listBox->setListFreezeState(false);
    // The rows were rebuilt, so an old row number could now mean another entry. With no row
    // selected, Edit and Delete go off, while Delete All needs no selection and stays on.
    if (pSPObjList != nullptr) pSPObjList->setSelectedListItem(-1);
    SetSensitive("Special Pages Edit Button", false);
    SetSensitive("Special Pages Delete Button", false);
    SetSensitive("Special Pages Delete All Button", true);
}
