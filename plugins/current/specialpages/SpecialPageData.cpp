// Entries of the special pages list made from the dialogs' features, and the page list syntax the
// user types for inserts and exceptions.
#include <productplugin/SpecialPagesObjectList.h>

#include <memory>
#include <string>
#include <string_view>

#include <basekit/Logging.h>
#include <basekit/SharedLibrary.h>
#include <basekit/UnicodeString.h>
#include <features/FeatureAPI.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>

bool EditingSpecialPage = false;
SpecialPagesObject* pCurrentSpecialPage = nullptr;

namespace {

using kest::kModuleProductPlugin;

void logMissing(const char* function, const char* feature)
{
    LogMessage(2, kModuleProductPlugin,
               (std::string(function) + "() - Cannot find feature " + feature).c_str());
}

void showWarning(const std::string& text, const char* title)
{
    // The main program's popup request, found by name in the process.
    using Request = bool (*)(const char*, UnicodeString*, const char*, void (*)(void*, int));
    auto request = reinterpret_cast<Request>(FetchSymbol("RequestPopupDialog"));
    if (request == nullptr) return;
    UnicodeString message(text);
    request("Warning", &message, title, nullptr);
}

// The value of the digits at the start of text (0 when there are none).
int unsignedValue(std::string_view text)
{
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The text read as a signed decimal number, up to the first character not part of one.
int signedValue(std::string_view text)
{
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        const int value = unsignedValue(text.substr(1));
        return text[0] == '-' ? -value : value;
    }
    return unsignedValue(text);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Adds page to the ascending, duplicate-free array; false when it would hold more than the room.
bool insertPage(int* pages, int& count, int page)
{
    int at = count;
    while (at > 0 && pages[at - 1] > page) --at;
    if (at > 0 && pages[at - 1] == page) return true;
    if (count >= kMaxSpecialPages) return false;
    for (int i = count; i > at; --i) pages[i] = pages[i - 1];
    pages[at] = page;
    ++count;
    return true;
}

constexpr std::size_t kMaxNumberLength = 5;

// The warning of a number longer than kMaxNumberLength digits, in the model's words.
std::string pageLimitWarning()
{
    if (kest::ActiveModel().pageLimitWarning == kest::PageLimitWarning::FiveDigits) {
        return kest::Translated("Page Number Limit") + ": \n\n" +
               kest::Translated("Please enter page number(s) that use 5 digits or less");
    }
    std::string limit =
        kest::Translated("Please enter page numbers that are less than or equal to %d");
    if (const auto at = limit.find("%d"); at != std::string::npos)
        limit.replace(at, 2, std::to_string(kHighestSpecialPage));
    return kest::Translated("Page Number Limit") + " \n\n" + limit;
}

}  // namespace

int parsePages(int* pages, const char* text)
{
    const std::string_view list = text != nullptr ? text : "";
    int count = 0;
    bool lengthError = false;
    std::size_t i = 0;
    while (true) {
        while (i < list.size() && !isDigit(list[i])) ++i;
        if (i == list.size()) break;
        const std::size_t start = i;
        while (i < list.size() && (isDigit(list[i]) || list[i] == '-')) ++i;
        const std::string_view token = list.substr(start, i - start);
        int low = 0;
        int high = 0;
        if (const auto dash = token.find('-'); dash != std::string_view::npos) {
            const std::string_view before = token.substr(0, dash);
            const std::string_view after = token.substr(dash + 1);
            if (after.size() > kMaxNumberLength || before.size() > kMaxNumberLength) {
                lengthError = true;
                break;
            }
            high = signedValue(after);
            low = unsignedValue(before);
        } else {
            if (token.size() > kMaxNumberLength) {
                lengthError = true;
                break;
            }
            low = high = unsignedValue(token);
        }
        if (low < 1 || high < 1) {
            showWarning(kest::Translated("The minimum exception page number allowed is 1."),
                        "Page Range Error");
            return 0;
        }
        if (low > high) std::swap(low, high);
        for (int page = low; page <= high; ++page) {
            // A list longer than the array is refused whole rather than cut short.
            if (!insertPage(pages, count, page)) {
                showWarning(kest::Translated("Please enter no more than 200 page numbers."),
                            "Page Range Error");
                return 0;
            }
        }
    }
    if (lengthError) showWarning(pageLimitWarning(), nullptr);
    return count;
}

bool SaveSpecialPageInfo(int pageType, int first, int last)
{
    if (pSPObjList == nullptr) return false;
    std::unique_ptr<SpecialPagesObject> created;
    SpecialPagesObject* entry = nullptr;
    bool rewritesEdited = false;
    if (EditingSpecialPage && IsCoverPageType(pageType)) {
        entry = pSPObjList->fetchCoverPage();
    } else {
        // What the user typed is stored: the entry the edit opened takes the first page or range
        // and goes back to its place, the further ones are added as an Add adds them.
        if (EditingSpecialPage) created = pSPObjList->takeEditedEntry(pageType);
        rewritesEdited = created != nullptr;
        if (!created) created = std::make_unique<SpecialPagesObject>();
        entry = created.get();
    }
    pCurrentSpecialPage = entry;
    if (entry == nullptr) return false;
    // A value that cannot be read leaves a new entry out of the list; an edited one goes back.
    const auto unread = [&](const char* feature) {
        logMissing("SaveSpecialPageInfo", feature);
        if (rewritesEdited) {
            pSPObjList->addSpecialPage(created.release());
        } else if (created) {
            pCurrentSpecialPage = nullptr;
        }
        return true;
    };
    entry->setPageType(pageType);
    if (IsCoverPageType(pageType)) {
        entry->saveCoverMedia();
    } else if (IsInsertPageType(pageType)) {
        entry->saveInsertMedia();
        int quantity = 0;
        if (!GetFeatureIntValue("InsertQuantity", "CurrentIntValue", quantity))
            return unread("InsertQuantity");
        entry->setInsertQuantity(quantity);
        entry->setPageRange(first, last);
    } else if (pageType == kExceptionRange) {
        entry->saveExceptionMedia();
        int sides = 0;
        if (!GetFeatureIntValue("ExceptionDuplex", "CurrentIntValue", sides))
            return unread("ExceptionDuplex");
        entry->setDuplexType(sides);
        entry->setPageRange(first, last);
        // The edited range takes its pages from the other exceptions it overlaps.
        if (rewritesEdited) pSPObjList->cutExceptions(first, last);
    } else {
        pCurrentSpecialPage = nullptr;
        return true;
    }
    if (created) pSPObjList->addSpecialPage(created.release());
    return true;
}

bool SaveSpecialPageData(int pageType)
{
    if (pSPObjList == nullptr) return true;
    if (pageType >= 0 && pageType <= kInsertBeforeFirstPage) {
        SaveSpecialPageInfo(pageType, 0, 0);
    } else if (pageType == kInsertAfterPage || pageType == kExceptionRange) {
        const bool inserts = pageType == kInsertAfterPage;
        const char* feature = inserts ? "InsertedPages" : "ExceptionPageRanges";
        std::string text;
        if (!GetFeatureTextValue(feature, "CurrentTextValue", text)) {
            logMissing("SaveSpecialPageData", feature);
        } else {
            int pages[kMaxSpecialPages];
            const int count = parsePages(pages, text.c_str());
            if (count == 0) return false;
            for (int i = 0; i < count;) {
                // Inserts one entry per page; exceptions one per run of consecutive pages.
                int end = i;
                while (!inserts && end + 1 < count && pages[end + 1] == pages[end] + 1) ++end;
                SaveSpecialPageInfo(pageType, pages[i], pages[end]);
                i = end + 1;
            }
        }
    }
    pSPObjList->updateGUIList();
    return true;
}
