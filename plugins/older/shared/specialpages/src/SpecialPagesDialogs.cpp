// The "Special Pages" tab and its dialogs: Add Covers, Add Inserts, Add Exceptions, the two
// pre-cut tab setups, the list buttons and the "Covers..." item of the paper menu, and the
// turning of a dialog's settings into entries of the list.
#include <olderplugin/SpecialPages.h>

#include <basekit/Utilities.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The special pages dialogs' feature lists, exported by name: the first line's until start-up
// takes the model's (older::UseSpecialPagesLists).
extern "C" {
const char* SPAddCoverList = older::firstline::kDialogLists.spAddCover;
const char* SPAddInsertsList = older::firstline::kDialogLists.spAddInserts;
const char* SPAddExceptionsList = older::firstline::kDialogLists.spAddExceptions;
const char* SPTabStockSetupList = older::firstline::kDialogLists.spTabStockSetup;
const char* SPInsertTabStockList = older::firstline::kDialogLists.spInsertTabStock;
}

namespace older {

void UseSpecialPagesLists(const OlderDialogLists& lists)
{
    SPAddCoverList = lists.spAddCover;
    SPAddInsertsList = lists.spAddInserts;
    SPAddExceptionsList = lists.spAddExceptions;
    SPTabStockSetupList = lists.spTabStockSetup;
    SPInsertTabStockList = lists.spInsertTabStock;
}

}  // namespace older

namespace older {

namespace {

constexpr const char* kCustomPaperList = ",SPPaperUnits,SPCustomPaperWidth,SPCustomPaperHeight,";
constexpr const char* kCustomPaperSizes[] = {"SPCustomPaperWidth", "SPCustomPaperHeight"};
// The custom size unit of the custom paper frame (0 inches, 1 millimetres).
int customUnit = 0;

int OptionIndex(const char* feature)
{
    int index = 0;
    if (GetFeatureOptValue(feature, &index) == -1.0f) return 0;
    return index;
}

void Show(const char* widget, bool shown)
{
    SetWidgetPropertyByName(widget, "Visibility", nullptr, shown ? 1 : 0, 0, 0.0f);
}

void SetSensitive(const char* widget, bool on)
{
    SetWidgetPropertyByName(widget, "Sensitivity", nullptr, on ? 1 : 0, 0, 0.0f);
}

void SetValue(const char* widget, int value)
{
    SetWidgetPropertyByName(widget, "Value", nullptr, value, 0, 0.0f);
}

void SetTitle(const char* dialog, const char* key)
{
    SetWidgetPropertyByName(dialog, "Title", SPTranslated(key).c_str(), 0, 0, 0.0f);
}

// A widget's text ("Value"), read into a buffer of `size` bytes; false when it cannot be read.
bool WidgetText(const char* widget, std::size_t size, std::string& text)
{
    std::string buffer(size, '\0');
    if (!GetWidgetPropertyByName(widget, "Value", buffer.data(), buffer.size(), nullptr, nullptr,
                                 nullptr))
        return false;
    text = buffer.c_str();
    return true;
}

std::string MenuItemText(const char* feature)
{
    std::string keyword;
    if (!GetOptionFromIndex(feature, OptionIndex(feature), keyword)) return "";
    std::string text(512, '\0');
    GetWidgetPropertyByName(keyword.c_str(), "WidgetText", text.data(), text.size(), nullptr,
                            nullptr, nullptr);
    return text.c_str();
}

void EnsureList()
{
    if (pSPObjList == nullptr) pSPObjList = new SpecialPagesObjectList;
}

// The paper menus of one dialog side, its summary label and its option menu.
struct MediaSide {
    std::string size;
    std::string type;
    std::string color;
    const char* summary;
    const char* menu;
};
MediaSide Side(const char* prefix, const char* summary, const char* menu)
{
    SPMenuSet menus = SPMenus(prefix);
    return {std::move(menus.size), std::move(menus.type), std::move(menus.color), summary, menu};
}
MediaSide FrontSide()
{
    return Side("CF", "SPFrontCover Summary", "CFMediaMenu");
}
MediaSide BackSide()
{
    return Side("CB", "SPBackCover Summary", "CBMediaMenu");
}
MediaSide InsertSide()
{
    return Side("Insert", "SP Add Inserts Paper Summary", "InsertMediaMenu");
}
MediaSide ExceptionSide()
{
    return Side("Exception", "SP Add Exceptions Paper Summary", "ExceptionMediaMenu");
}

void Summarize(const MediaSide& side)
{
    const int size = OptionIndex(side.size.c_str());
    const int type = OptionIndex(side.type.c_str());
    const int color = OptionIndex(side.color.c_str());
    const bool defaults = size == 0 && type == 0 && color == 0;
    // Where the line says so, a back cover at its defaults is summed up by the front's size.
    const bool frontSize = defaults && SPLine().backDefaultsShowFrontSize &&
                           std::string_view(side.menu) == "CBMediaMenu";
    std::string summary =
        "- " + MenuItemText(frontSize ? SPMenus("CF").size.c_str() : side.size.c_str());
    if (!SPLine().shortSummaryAtDefaults || !defaults) {
        summary += "&#13;- " + MenuItemText(side.type.c_str()) + "&#13;- " +
                   MenuItemText(side.color.c_str());
    }
    // Inserts fed from the inserter alone are summed up by it.
    const char* inserter = SPLine().inserterChoice;
    if (defaults && inserter != nullptr && std::string_view(side.menu) == "InsertMediaMenu" &&
        OptionIndex(inserter) == 1)
        summary = "- " + MenuItemText(inserter);
    SetWidgetPropertyByName(side.summary, "WidgetText", summary.c_str(), 0, 0, 0.0f);
}

// The list the exception dialog's tab set-up remembers and its Cancel restores.
const char* ExceptionTabList()
{
    return SPLine().exceptionTabList != nullptr ? SPLine().exceptionTabList : SPTabStockSetupList;
}

// Whether a type chosen while the tab set-up is disarmed arms it again.
bool RearmsTabSetup(int option, bool tabStock)
{
    const int except = SPLine().tabRearmExceptType;
    return except >= 0 ? option != except : !tabStock;
}

// Choosing tab stock opens the tab setup once per arming.
void TabStockStep(const MediaSide& side, const char* list, const char* dialog)
{
    SpecialPagesDialogState& state = SPDialogState();
    const int option = OptionIndex(side.type.c_str());
    const bool tabStock = IsTabStockType(option);
    if (state.tabTrigger && tabStock) {
        state.tabTrigger = false;
        SaveFeaturesWithCurrentValue(list);
        Show(dialog, true);
    } else if (!state.tabTrigger && RearmsTabSetup(option, tabStock)) {
        state.tabTrigger = true;
    }
}

// A cover's tab stock opens the covers' set-up (where the model has one) once per arming, showing
// the number of the cover chosen; covers on one paper whose numbers were confirmed skip it.
void CoverTabStep(const MediaSide& side, bool front)
{
    const OlderSpecialPages& line = SPLine();
    if (line.coverTabDialog == nullptr) return;
    SpecialPagesDialogState& state = SPDialogState();
    const int option = OptionIndex(side.type.c_str());
    const bool tabStock = IsTabStockType(option);
    if (state.tabTrigger && tabStock) {
        state.tabTrigger = false;
        SaveFeaturesWithCurrentValue(line.coverTabList);
        if (state.coverTabConfirmed) return;
        state.coverTabFront = front;
        Show(line.frontTabNumber, front);
        Show(line.backTabNumber, !front);
        Show(line.coverTabDialog, true);
    } else if (!state.tabTrigger && RearmsTabSetup(option, tabStock)) {
        state.tabTrigger = true;
    }
}

// The covers' set-up keeps the number of the cover it was shown for; covers on one paper take
// one number for both and are not asked again.
void CoverTabSetupOk()
{
    const OlderSpecialPages& line = SPLine();
    SpecialPagesDialogState& state = SPDialogState();
    int index = 0;
    const int front = static_cast<int>(GetFeatureOptValue(line.frontTabNumber, &index));
    const int back = static_cast<int>(GetFeatureOptValue(line.backTabNumber, &index));
    switch (OptionIndex("SPCoverOptions")) {
        case 1:
            state.frontTabCount = front;
            break;
        case 2:
            state.backTabCount = back;
            break;
        case 3: {
            const int both = state.coverTabFront ? front : back;
            state.frontTabCount = state.backTabCount = both;
            SetFeatureOptValue(state.coverTabFront ? line.backTabNumber : line.frontTabNumber,
                               std::to_string(both).c_str(), 1);
            state.coverTabConfirmed = true;
            break;
        }
        case 4:
            // Covers on different papers each keep their own number.
            if (state.coverTabFront) {
                state.frontTabCount = front;
            } else {
                state.backTabCount = back;
            }
            break;
        default:
            break;
    }
    Show(line.coverTabDialog, false);
    SaveFeaturesWithCurrentValue(line.coverTabList);
}

// The insert and exception dialogs open alike: an empty page list, media "Use Job Setting", the
// tab setup armed, a fresh summary and their lists remembered.
// The exception dialog refreshes its summary after its lists are remembered, the insert dialog
// before it reads its paper.
void OpenSheetDialog(const char* pagesEntry, const MediaSide& side, int kind, void (*summary)(),
                     bool summaryLast, std::initializer_list<const char*> lists, const char* title,
                     const char* dialog)
{
    EnsureList();
    SetWidgetPropertyByName(pagesEntry, "Value", pEmptyString != nullptr ? pEmptyString : "", 0, 0,
                            0.0f);
    SpecialPagesDialogState& state = SPDialogState();
    state.editing = false;
    state.edited = nullptr;
    state.tabTrigger = true;
    for (const std::string* feature : {&side.type, &side.size, &side.color})
        SetFeatureWithIndex(feature->c_str(), 0, 4, 0);
    state.dialogKind = kind;
    // An edit may have locked the pages; a new exception always names its pages, a new insert
    // when it goes after a page.
    if (SPLine().editLocksPages)
        SetSensitive(pagesEntry, kind == SPLine().types.exceptionPages ||
                                     OptionIndex("SPAddInsertOptions") == 1);
    if (!summaryLast) summary();
    ReadSpecialPagePaperDialog(kind);
    for (const char* list : lists) SaveFeaturesWithCurrentValue(list);
    if (summaryLast) summary();
    SetTitle(dialog, title);
    Show(dialog, true);
}

void LoadMedia(const char* prefix, int sizeId, int colorId, int typeId)
{
    const SPMenuSet menus = SPMenus(prefix);
    SetFeatureWithIndex(menus.size.c_str(), sizeId, 4, 0);
    SetFeatureWithIndex(menus.color.c_str(), colorId, 4, 0);
    SetFeatureWithIndex(menus.type.c_str(), typeId, 4, 0);
}

// The SPCoverOptions option of a cover type; a type no option gives (a back-only cover where
// the menu offers none) opens as both covers.
int CoverOption(int type)
{
    const OlderSpecialPages& line = SPLine();
    int bothCovers = 0;
    for (std::size_t option = 0; option < line.coverTypeByOption.size(); ++option) {
        const int given = line.coverTypeByOption[option];
        if (given == type) return static_cast<int>(option);
        if (given == line.types.frontAndBack) bothCovers = static_cast<int>(option);
    }
    return bothCovers;
}

// An edit's dialog has closed: the entry it was opened on is no longer the one to rewrite.
void EndEdit()
{
    SPDialogState().editing = false;
    SPDialogState().edited = nullptr;
}

// Where the line says so, an edited insert or exception keeps its own tab number: the set-up's
// feature shows it, the OK takes it unless the set-up confirms another, and the set-up a loaded
// tab paper may have opened is closed again, armed for a tab paper the user chooses.
void KeepOwnTabNumber(const SpecialPagesObject& entry, const char* number, const char* dialog)
{
    if (!SPLine().editKeepsTabNumber) return;
    SpecialPagesDialogState& state = SPDialogState();
    const int own = entry.getNumberInSequence();
    if (own > 0) SetFeatureOptValue(number, std::to_string(own).c_str(), 1);
    state.tabCount = own;
    Show(dialog, false);
    state.tabTrigger = true;
}

// The option of a special page size menu that stands for the job's paper: the same paper by
// name, since a model's menu may be headed by "job size" or list its papers in another order
// than the job's size list. Without such a paper (a custom job size) a menu headed by "job
// size" takes its head; any other has no option for it (-1).
int JobPaperOption(const std::string& menu)
{
    std::string job;
    if (!GetFeatureOptStr("AdvPaperSize", job)) return -1;
    const std::string paper = job.rfind("Adv", 0) == 0 ? job.substr(3) : job;
    const std::string prefix = menu.substr(0, menu.find('_') + 1);
    std::string option;
    for (int i = 0; GetOptionFromIndex(menu.c_str(), i, option); ++i)
        if (option == prefix + paper) return i;
    if (GetOptionFromIndex(menu.c_str(), 0, option) && option == prefix + "JobSize") return 0;
    return -1;
}

}  // namespace

bool SaveSpecialPageInfo(int pageType, int first, int last)
{
    if (pSPObjList == nullptr) return false;
    SpecialPagesDialogState& state = SPDialogState();
    const OlderSpecialPages& line = SPLine();
    SpecialPagesObject* entry = nullptr;
    std::unique_ptr<SpecialPagesObject> created;
    if (state.editing && IsCover(pageType)) {
        entry = pSPObjList->fetchCoverPage();
    } else if (state.editing && state.edited != nullptr) {
        // The entry of the row the edit was opened on (or, where the line finds inserts by the
        // selected row, the insert there) takes the first page or run; it leaves the list while
        // it changes and goes back to its new place. Further pages of the same save become
        // entries of their own.
        SpecialPagesObject* target = state.edited;
        if (IsInsert(pageType) && line.insertAtSelectedRow) {
            if (SpecialPagesObject* atRow = pSPObjList->fetchInsertException(first, last, pageType))
                target = atRow;
        }
        created = pSPObjList->takeOut(target);
        state.edited = nullptr;
    }
    const bool rewritesEdited = created != nullptr;
    if (!(state.editing && IsCover(pageType)) && !created)
        created = std::make_unique<SpecialPagesObject>();
    if (created) entry = created.get();
    if (entry == nullptr) return false;
    // Without a tab set-up of its own in the dialog, an edited entry's tab number is nothing the
    // user could change: it stays the entry's.
    const int ownTabs = entry->getNumberInSequence();
    const bool keepOwnTabs = rewritesEdited && !line.editKeepsTabNumber;
    entry->setPageType(pageType);
    if (IsCover(pageType)) {
        entry->saveCoverMedia();
        if (pageType == line.types.backCover && line.coversInZolt) entry->takeBackPaper();
    } else if (IsInsert(pageType)) {
        entry->saveInsertMedia();
        if (keepOwnTabs) entry->setNumberInSequence(ownTabs);
        int index = 0;
        const float quantity = GetFeatureOptValue("InsertQuantity", &index);
        entry->setInsertQuantity(quantity == -1.0f ? 0 : static_cast<int>(quantity));
        entry->setPageRange(first, last);
    } else if (pageType == line.types.exceptionPages) {
        entry->saveExceptionMedia();
        if (keepOwnTabs) entry->setNumberInSequence(ownTabs);
        entry->setDuplexType(OptionIndex("ExceptionDuplex"));
        entry->setPageRange(first, last);
        // An edited range takes its pages from the other exceptions (the edited entry is out of
        // the list here); a new one cuts them back only where the line says so, else the list
        // keeps both, overlapping.
        if (rewritesEdited) {
            pSPObjList->cutExceptions(first, last);
        } else if (line.exceptionsCutOverlaps) {
            pSPObjList->cutBackExceptions(first, last);
        }
    }
    if (created) pSPObjList->addSpecialPage(created.release());
    return true;
}

bool SaveSpecialPageData(int pageType)
{
    if (pSPObjList == nullptr) return false;
    const OlderSpecialPageTypes& types = SPLine().types;
    if (IsCover(pageType) || pageType == types.insertBeforeFirstPage) {
        SaveSpecialPageInfo(pageType, 0, 0);
    } else if (pageType == types.insertAfterPage || pageType == types.exceptionPages) {
        const bool inserts = pageType == types.insertAfterPage;
        std::string text;
        const bool read = WidgetText(inserts ? "InsertedPages" : "ExceptionPages", 64, text);
        if (read) {
            std::vector<int> pages;
            if (parsePages(pages, text.c_str()) == 0) return false;
            const int atOnce = SPLine().limits.insertPagesAtOnce;
            if (inserts && atOnce > 0 && pages.size() > static_cast<std::size_t>(atOnce)) {
                PopupMessageDialog(
                    4, nullptr,
                    SPTranslated("You have reached the limit of special page entries.").c_str());
                return false;
            }
            if (inserts) {
                for (const int page : pages) SaveSpecialPageInfo(pageType, page, page);
            } else {
                std::size_t run = 0;
                for (std::size_t i = 1; i <= pages.size(); ++i) {
                    if (i < pages.size() && pages[i] == pages[i - 1] + 1) continue;
                    SaveSpecialPageInfo(pageType, pages[run], pages[i - 1]);
                    run = i;
                }
            }
        }
    }
    pSPObjList->updateGUIList();
    return true;
}

void SynchronizeFrontBackCoverMedia(bool frontToBack)
{
    SpecialPagesDialogState& state = SPDialogState();
    if (state.syncGuard) return;
    state.syncGuard = true;
    const SPMenuSet front = SPMenus("CF");
    const SPMenuSet back = SPMenus("CB");
    const std::string pairs[][2] = {{front.size, back.size},
                                    {front.type, back.type},
                                    {front.color, back.color},
                                    {"SPFCoverPrintingOptions", "SPBCoverPrintingOptions"}};
    for (const auto& pair : pairs) {
        const std::string& from = pair[frontToBack ? 0 : 1];
        const std::string& to = pair[frontToBack ? 1 : 0];
        // The destination changes as a click would: its media callback runs and meets the guard.
        SetFeatureWithIndex(to.c_str(), OptionIndex(from.c_str()), 4, 0);
    }
    state.syncGuard = false;
}

void ReadSpecialPagePaperDialog(int pageType)
{
    const OlderSpecialPageTypes& types = SPLine().types;
    const char* prefix = nullptr;
    if (HasFrontCover(pageType)) prefix = "CF";
    if (IsInsert(pageType)) prefix = "Insert";
    if (pageType == types.exceptionPages) prefix = "Exception";
    if (prefix == nullptr) return;
    const SPMenuSet menus = SPMenus(prefix);
    for (const std::string* feature : {&menus.size, &menus.type, &menus.color})
        OptionIndex(feature->c_str());
}

}  // namespace older

using namespace older;

bool SpecialPagesObjectList::ObjectListEdit(int row)
{
    SpecialPagesObject* entry = fetchPageAtIndex(row);
    if (entry == nullptr) return false;
    const int type = entry->getPageType();
    SPDialogState().dialogKind = type;
    SPDialogState().edited = IsCover(type) ? nullptr : entry;
    if (IsCover(type)) {
        LoadMedia("CF", entry->paperSizeId, entry->paperColorId, entry->paperTypeId);
        LoadMedia("CB", entry->bcPaperSizeId, entry->bcPaperColorId, entry->bcPaperTypeId);
        SetFeatureWithIndex("SPCoverOptions", CoverOption(type), 4, 0);
        // The dialog shows the cover's own printing choices, which its OK keeps unless the user
        // changes them, and sums up the cover's own paper.
        SetFeatureWithIndex("SPFCoverPrintingOptions", entry->coverPrintingOption, 4, 0);
        SetFeatureWithIndex("SPBCoverPrintingOptions", entry->bcCoverPrintingOption, 4, 0);
        Summarize(FrontSide());
        Summarize(BackSide());
        if (const OlderSpecialPages& line = SPLine(); line.coverTabDialog != nullptr) {
            SpecialPagesDialogState& state = SPDialogState();
            state.frontTabCount = entry->numberInSequence;
            state.backTabCount = entry->bcNumberInSequence;
            if (state.frontTabCount > 0)
                SetFeatureOptValue(line.frontTabNumber, std::to_string(state.frontTabCount).c_str(),
                                   1);
            if (state.backTabCount > 0)
                SetFeatureOptValue(line.backTabNumber, std::to_string(state.backTabCount).c_str(),
                                   1);
            SaveFeaturesWithCurrentValue(line.coverTabList);
            Show(line.coverTabDialog, false);
            state.tabTrigger = true;
        }
        SaveFeaturesWithCurrentValue(SPAddCoverList);
        SetTitle("Add Cover Special Pages Dialog", "Edit Covers");
        Show("Add Cover Special Pages Dialog", true);
    } else if (IsInsert(type)) {
        const OlderSpecialPageTypes& types = SPLine().types;
        if (const char* inserter = SPLine().inserterChoice; inserter != nullptr)
            SetFeatureWithIndex(inserter, entry->inserter ? 1 : 0, 1, 0);
        LoadMedia("Insert", entry->paperSizeId, entry->paperColorId, entry->paperTypeId);
        Summarize(InsertSide());
        SetFeatureWithIndex("SPAddInsertOptions", type - types.insertBeforeFirstPage, 4, 0);
        const std::string pages = type == types.insertAfterPage ? entry->getRangeText() : "";
        SetFeatureOptValue("InsertedPages", pages.c_str(), 0);
        SetWidgetPropertyByName("InsertedPages", "Value", pages.c_str(), 0, 0, 0.0f);
        if (SPLine().editLocksPages) SetSensitive("InsertedPages", false);
        // The entry has its pages: OK keeps it, whatever an earlier opening left.
        SetSensitive("SP Add Inserts Ok Button", true);
        SetWidgetPropertyByName("InsertQuantity", "Value", nullptr, 0, 0,
                                static_cast<float>(entry->insertQuantity));
        SetFeatureOptValue("InsertQuantity", std::to_string(entry->insertQuantity).c_str(), 1);
        KeepOwnTabNumber(*entry, SPLine().insertTabNumber, SPLine().insertTabDialog);
        SaveFeaturesWithCurrentValue(SPAddInsertsList);
        SaveFeaturesWithCurrentValue(SPInsertTabStockList);
        SetTitle("SP Add Insert Dialog", "Edit Inserts");
        Show("SP Add Insert Dialog", true);
    } else {
        LoadMedia("Exception", entry->paperSizeId, entry->paperColorId, entry->paperTypeId);
        Summarize(ExceptionSide());
        // The dialog shows the entry's own sides, which its OK keeps unless the user changes them.
        SetFeatureWithIndex("ExceptionDuplex", entry->duplexType, 4, 0);
        std::string pages = std::to_string(entry->rangeStart);
        if (entry->rangeStart < entry->rangeEnd) pages += "-" + std::to_string(entry->rangeEnd);
        SetFeatureOptValue("ExceptionPages", pages.c_str(), 0);
        SetWidgetPropertyByName("ExceptionPages", "Value", pages.c_str(), 0, 0, 0.0f);
        if (SPLine().editLocksPages) SetSensitive("ExceptionPages", false);
        SetFeatureOptValue(SPLine().exceptionTabNumber,
                           std::to_string(entry->numberInSequence).c_str(), 1);
        KeepOwnTabNumber(*entry, SPLine().exceptionTabNumber, SPLine().exceptionTabDialog);
        // The entry's margin shift goes back into the set-up (where it offers one) and becomes
        // the dialog's again.
        SpecialPagesDialogState& state = SPDialogState();
        state.tabShiftChoice = entry->tabMarginShiftChoice;
        state.tabShiftUnit = entry->tabMarginUnit;
        state.tabShiftValue = entry->tabMarginShiftValue;
        int current = 0;
        if (GetFeatureOptValue("TabMarginShift", &current) != -1.0f) {
            SetFeatureWithIndex("TabMarginShift", state.tabShiftChoice, 1, 0);
            SetFeatureWithIndex("TabMarginShiftCustomUnit", state.tabShiftUnit, 1, 0);
            char value[32];
            std::snprintf(value, sizeof value, "%g", static_cast<double>(state.tabShiftValue));
            SetFeatureOptValue(state.tabShiftUnit == 0 ? "TabMarginShiftCustomValue"
                                                       : "TabMarginShiftCustomValueMM",
                               value, 1);
        }
        SaveFeaturesWithCurrentValue(SPAddExceptionsList);
        SaveFeaturesWithCurrentValue(SPTabStockSetupList);
        SetTitle("SP Add Exception Dialog", "Edit Exceptions");
        Show("SP Add Exception Dialog", true);
    }
    return true;
}

extern "C" {

void CFMediaSelectionCB()
{
    if (const auto chosen = Profile().frontCoverChosen) return chosen();
    const MediaSide side = FrontSide();
    Summarize(side);
    CoverTabStep(side, true);
    if (OptionIndex("SPCoverOptions") == SPLine().sameCoversOption)
        SynchronizeFrontBackCoverMedia(true);
    SetValue(side.menu, 0);
}

void CBMediaSelectionCB()
{
    const MediaSide side = BackSide();
    Summarize(side);
    CoverTabStep(side, false);
    if (OptionIndex("SPCoverOptions") == SPLine().sameCoversOption)
        SynchronizeFrontBackCoverMedia(false);
    SetValue(side.menu, 0);
}

void InsertMediaSelectionCB()
{
    const MediaSide side = InsertSide();
    Summarize(side);
    TabStockStep(side, SPInsertTabStockList, "InsertPreCutTabSetupDialog");
    SetValue(side.menu, 0);
}

void ExceptionMediaSelectionCB()
{
    const MediaSide side = ExceptionSide();
    Summarize(side);
    TabStockStep(side, ExceptionTabList(), "ExceptionPreCutTabSetupDialog");
    SetValue(side.menu, 0);
}

// A printed cover takes the job's paper size; its size menu then waits until the cover is blank
// again. Where the menu has no paper for the job's size it stays open for the user's choice.
void CoverTypeStep(const char* printing, const char* prefix, const char* sizeMenu)
{
    const std::string menu = SPMenus(prefix).size;
    const int jobPaper = OptionIndex(printing) != 0 ? JobPaperOption(menu) : -1;
    if (jobPaper >= 0) SetValue(menu.c_str(), jobPaper);
    SetSensitive(sizeMenu, jobPaper < 0);
}

// The cover's paper as a media choice then sums it up (and keeps covers of one paper alike), as
// a window that binds the printing choice to these callbacks has no other call for it.
void FrontCoverTypeCB()
{
    CoverTypeStep("SPFCoverPrintingOptions", "CF", "CFMediaSizeMenu");
    CFMediaSelectionCB();
}

void BackCoverTypeCB()
{
    CoverTypeStep("SPBCoverPrintingOptions", "CB", "CBMediaSizeMenu");
    CBMediaSelectionCB();
}

void SPInvokeAddCoversUI()
{
    EnsureList();
    SpecialPagesDialogState& state = SPDialogState();
    const bool covers = SPLine().coverTabDialog != nullptr;
    // Opening the dialog refreshes its summaries without popping the tab set-up; new covers
    // confirm their tab numbers afresh.
    if (covers) {
        state.tabTrigger = false;
        state.coverTabConfirmed = false;
    }
    CFMediaSelectionCB();
    CBMediaSelectionCB();
    if (covers) {
        state.tabTrigger = true;
        SaveFeaturesWithCurrentValue(SPLine().coverTabList);
    }
    EndEdit();
    state.dialogKind = SPLine().types.frontCover;
    SetValue("SPCoverOptions", 0);
    SaveFeaturesWithCurrentValue(SPAddCoverList);
    SetTitle("Add Cover Special Pages Dialog", "Add Covers");
    SetValue("Select Paper Menu", 0);
    Show("Add Cover Special Pages Dialog", true);
}

void POInvokeCoversUI()
{
    SetValue("Select Paper Menu", 0);
    if (pSPObjList != nullptr && pSPObjList->coverDefined()) {
        SPDialogState().editing = true;
        // The cover's rows are the first (front) or the last (back only).
        const int rows = static_cast<int>(pSPObjList->size());
        const SpecialPagesObject* cover = pSPObjList->fetchCoverPage();
        pSPObjList->ObjectListEdit(
            cover != nullptr && !HasFrontCover(cover->getPageType()) ? rows - 1 : 0);
    } else {
        SPInvokeAddCoversUI();
    }
}

void SPAddCoversOk()
{
    const OlderSpecialPages& line = SPLine();
    const int option = OptionIndex("SPCoverOptions");
    const int type = option > 0 && static_cast<std::size_t>(option) < line.coverTypeByOption.size()
                         ? line.coverTypeByOption[static_cast<std::size_t>(option)]
                         : -1;
    if (type >= 0) {
        SaveSpecialPageData(type);
        EndEdit();
    } else if (option == 0 && pSPObjList != nullptr && pSPObjList->coverDefined()) {
        SpecialPagesObject* cover = pSPObjList->fetchCoverPage();
        if (cover != nullptr) cover->setPageType(line.types.frontCover);
        pSPObjList->ObjectListDelete(0);
    }
    if (line.coversOkResetsPaper) {
        for (const char* prefix : {"CF", "CB"}) {
            const SPMenuSet menus = SPMenus(prefix);
            for (const std::string* feature : {&menus.size, &menus.color, &menus.type})
                SetFeatureWithIndex(feature->c_str(), 0, 4, 0);
        }
    }
    Show("Add Cover Special Pages Dialog", false);
    if (line.coverTabDialog != nullptr) Show(line.coverTabDialog, false);
}

void SPAddCoversCancel()
{
    RestoreFeaturesWithCurrentValue(SPAddCoverList);
    Show("Add Cover Special Pages Dialog", false);
    if (SPLine().coverTabDialog != nullptr) Show(SPLine().coverTabDialog, false);
    EndEdit();
}

void DefaultSPAddCoverDialog()
{
    SetFeaturesWithDefaultValue(SPAddCoverList);
}

void CoverOptionChange()
{
    if (OptionIndex("SPCoverOptions") == SPLine().sameCoversOption)
        SynchronizeFrontBackCoverMedia(true);
}

void SPInvokeAddInsertsUI()
{
    // A new insert comes from a tray until the inserter is chosen again.
    if (const char* inserter = SPLine().inserterChoice; inserter != nullptr)
        SetFeatureWithIndex(inserter, 0, 1, 0);
    OpenSheetDialog("InsertedPages", InsertSide(), SPLine().types.insertBeforeFirstPage,
                    InsertMediaSelectionCB, false,
                    {SPAddInsertsList, SPInsertTabStockList, kCustomPaperList}, "Add Inserts",
                    "SP Add Insert Dialog");
    // The dialog opens as the option it shows gives it (the page entry, and OK only once the
    // pages an insert after pages needs are typed), whatever an earlier opening left.
    SPInsertOptionsCB();
}

void SPInsertTestAfterRangeOkCB()
{
    std::string text;
    WidgetText("InsertedPages", 100, text);
    if (!text.empty()) {
        SetSensitive("SP Add Inserts Ok Button", true);
        SetFeatureOptValue("InsertedPages", text.c_str(), 0);
    } else {
        SetSensitive("SP Add Inserts Ok Button", false);
    }
}

void SPInsertOptionsCB()
{
    if (!FeatureEnabled("AdvPaperSize")) return;
    int option = 0;
    if (!GetWidgetPropertyByName("SPAddInsertOptions", "Value", nullptr, 0, nullptr, &option,
                                 nullptr))
        return;
    if (option == 0) {
        SetSensitive("SP Add Inserts Ok Button", true);
        SetWidgetPropertyByName("InsertedPages", "Value", "", 0, 0, 0.0f);
        SetSensitive("InsertedPages", false);
    } else if (option == 1) {
        SetSensitive("InsertedPages", true);
        SPInsertTestAfterRangeOkCB();
    }
}

void SPAddInsertsOK()
{
    int index = 0;
    if (GetFeatureOptValue("SPAddInsertOptions", &index) == -1.0f) return;
    if (SaveSpecialPageData(index + SPLine().types.insertBeforeFirstPage)) {
        Show("SP Add Insert Dialog", false);
        EndEdit();
    }
}

void SPAddInsertsRevert()
{
    RestoreFeaturesWithCurrentValue(SPAddInsertsList);
    RestoreFeaturesWithCurrentValue(SPInsertTabStockList);
    Show("SP Add Insert Dialog", false);
    EndEdit();
}

void DefaultSPAddInsertsDialog()
{
    SetFeaturesWithDefaultValue(SPAddInsertsList);
}

void SPInvokeAddExceptionsUI()
{
    OpenSheetDialog("ExceptionPages", ExceptionSide(), SPLine().types.exceptionPages,
                    ExceptionMediaSelectionCB, true, {SPAddExceptionsList, SPTabStockSetupList},
                    "Add Exceptions", "SP Add Exception Dialog");
}

void SPAddExceptionsOK()
{
    std::string text;
    if (!WidgetText("ExceptionPages", 64, text) || text.empty()) return;
    SetFeatureOptValue("ExceptionPages", text.c_str(), 0);
    if (SaveSpecialPageData(SPLine().types.exceptionPages)) {
        Show("SP Add Exception Dialog", false);
        EndEdit();
    }
}

void SPAddExceptionsCancel()
{
    RestoreFeaturesWithCurrentValue(SPAddExceptionsList);
    Show("SP Add Exception Dialog", false);
}

void SPAddExceptionsRevert()
{
    RestoreFeaturesWithCurrentValue(SPAddExceptionsList);
    RestoreFeaturesWithCurrentValue(SPTabStockSetupList);
    Show("SP Add Exception Dialog", false);
    EndEdit();
}

void DefaultSPAddExceptionsDialog()
{
    SetFeaturesWithDefaultValue(SPAddExceptionsList);
}

void DefaultSPInsertTabStockDialog()
{
    SetFeaturesWithDefaultValue(SPInsertTabStockList);
}

void DefaultSPTabStockSetupDialog()
{
    SetFeaturesWithDefaultValue(SPTabStockSetupList);
}

void UpdateSPMediaTypeCallback()
{
    SpecialPagesDialogState& state = SPDialogState();
    // The special pages' own paper type opens the set-ups only behind a gate no dialog opens (the
    // type menus open them), and only for pre-cut tabs.
    if (!state.paperTypeGate) return;
    std::string type;
    if (!GetOptionFromIndex("SPAdvPaperType", OptionIndex("SPAdvPaperType"), type) ||
        type != "SPAdvPreCutTab")
        return;
    const OlderSpecialPages& line = SPLine();
    if (state.dialogKind == line.types.exceptionPages) {
        SaveFeaturesWithCurrentValue(SPTabStockSetupList);
        int unit = 0;
        if (GetFeatureOptValue("TabMarginShiftCustomUnit", &unit) != -1.0f) {
            state.tabShiftUnit = unit;
            ShowTabMarginShiftValue(unit);
        }
        Show(line.exceptionTabDialog, true);
    } else if (IsInsert(state.dialogKind)) {
        SaveFeaturesWithCurrentValue(SPInsertTabStockList);
        Show(line.insertTabDialog, true);
    }
}

void SPTabStockSetupOk()
{
    SpecialPagesDialogState& state = SPDialogState();
    const OlderSpecialPages& line = SPLine();
    int index = 0;
    if (IsCover(state.dialogKind) && line.coverTabDialog != nullptr) {
        CoverTabSetupOk();
    } else if (IsInsert(state.dialogKind)) {
        state.tabCount = static_cast<int>(GetFeatureOptValue(line.insertTabNumber, &index));
        Show(line.insertTabDialog, false);
    } else if (state.dialogKind == line.types.exceptionPages) {
        state.tabCount = static_cast<int>(GetFeatureOptValue(line.exceptionTabNumber, &index));
        // The margin shift, where the set-up offers it: the fixed shifts (1, 2) are half an inch
        // (1270 hundredths of a millimetre in the record), the custom one (3) is read in its unit,
        // and 0 keeps the shift as it was. A fixed 1270 kept in whatever unit stood would read as
        // 1270 inches.
        int choice = 0;
        if (GetFeatureOptValue("TabMarginShift", &choice) != -1.0f) {
            state.tabShiftChoice = choice;
            if (choice == 1 || choice == 2) {
                state.tabShiftUnit = 0;
                state.tabShiftValue = 0.5f;
            } else if (choice == 3) {
                int unit = 0;
                GetFeatureOptValue("TabMarginShiftCustomUnit", &unit);
                state.tabShiftUnit = unit;
                const float value = GetFeatureOptValue(
                    unit == 0 ? "TabMarginShiftCustomValue" : "TabMarginShiftCustomValueMM",
                    &index);
                state.tabShiftValue = value == -1.0f ? 0.0f : value;
            }
        }
        Show(line.exceptionTabDialog, false);
    }
}

void SPTabStockSetupCancel()
{
    const int kind = SPDialogState().dialogKind;
    const OlderSpecialPages& line = SPLine();
    if (IsCover(kind) && line.coverTabDialog != nullptr) {
        RestoreFeaturesWithCurrentValue(line.coverTabList);
        Show(line.coverTabDialog, false);
        const int option = OptionIndex("SPCoverOptions");
        if (option >= 1 && option <= 3) SPDialogState().coverTabConfirmed = false;
    } else if (IsInsert(kind)) {
        RestoreFeaturesWithCurrentValue(SPInsertTabStockList);
        Show(line.insertTabDialog, false);
    } else if (kind == line.types.exceptionPages) {
        RestoreFeaturesWithCurrentValue(ExceptionTabList());
        Show(line.exceptionTabDialog, false);
    }
}

void ShowTabMarginShiftValue(int unit)
{
    if (unit != 0 && unit != 1) return;
    Show(unit == 0 ? "TabMarginShiftCustomValueMM" : "TabMarginShiftCustomValue", false);
    Show(unit == 0 ? "TabMarginShiftCustomValue" : "TabMarginShiftCustomValueMM", true);
    const std::string range = SPTranslated(unit == 0 ? "(0.0 - 1.5 in)" : "(0.0 - 38.1 mm)");
    SetWidgetPropertyByName("ImageShiftLimit", "WidgetText", range.c_str(), 0, 0, 0.0f);
}

void SetTabMarginShiftValue()
{
    SpecialPagesDialogState& state = SPDialogState();
    int unit = 0;
    if (!GetWidgetPropertyByName("TabMarginShiftCustomUnit", "value", nullptr, 0, nullptr, &unit,
                                 nullptr))
        return;
    state.tabShiftUnit = unit;
    int index = 0;
    const char* from = unit == 0 ? "TabMarginShiftCustomValueMM" : "TabMarginShiftCustomValue";
    const char* into = unit == 0 ? "TabMarginShiftCustomValue" : "TabMarginShiftCustomValueMM";
    const float value = GetFeatureOptValue(from, &index);
    if (value != -1.0f && (unit == 0 || unit == 1)) {
        state.tabShiftValue = unit == 0 ? value / 25.4f : value * 25.4f;
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(state.tabShiftValue));
        SetFeatureOptValue(into, text, 1);
    }
    ShowTabMarginShiftValue(unit);
}

void SPListItemSelected()
{
    if (pSPObjList == nullptr) return;
    int row = -1;
    if (!GetWidgetPropertyByName("SpecialPagesList", "Value", nullptr, 0, nullptr, &row, nullptr))
        return;
    if (row == pSPObjList->getSelectedListItem()) return;
    pSPObjList->setSelectedListItem(row);
    SetSensitive("Special Pages Edit Button", true);
    SetSensitive("Special Pages Delete Button", true);
    SetSensitive("Special Pages Delete All Button", true);
}

bool SPListEdit()
{
    if (pSPObjList == nullptr) return true;
    SPDialogState().editing = true;
    pSPObjList->ObjectListEdit(pSPObjList->getSelectedListItem());
    return true;
}

bool SPListDelete()
{
    if (pSPObjList != nullptr) pSPObjList->ObjectListDelete(pSPObjList->getSelectedListItem());
    return true;
}

bool SPListDeleteAll()
{
    if (pSPObjList != nullptr) pSPObjList->ObjectListDeleteAll();
    SetValue("SPCoverOptions", 0);
    return true;
}

void SPOkCustomCB()
{
    Show("Special Custom Paper Frame", false);
}

void SPCancelCustomCB()
{
    Show("Special Custom Paper Frame", false);
    RestoreFeaturesWithCurrentValue(kCustomPaperList);
}

void SPCustomDefCB()
{
    SetFeaturesWithDefaultValue(kCustomPaperList);
}

void SPUpdateCPValuesWithNewUnit(int unit)
{
    bool active = false;
    if (!GetWidgetPropertyByName(unit == 1 ? "SPMillimeters" : "SPSizeInches", "Value", nullptr, 0,
                                 nullptr, nullptr, &active) ||
        !active || pFeatures == nullptr)
        return;
    // The sizes are in this unit already: choosing it again converts nothing.
    if (unit == customUnit) return;
    for (const char* size : kCustomPaperSizes) {
        pFeatures->SetCustomPaperInfo(
            size, Features::CalcNewValue(pFeatures->GetPaperDim(size), unit), unit);
    }
    customUnit = unit;
}

void SPConvertInchtoMillimeter()
{
    if (FeatureEnabled("SPCustomPaperWidth")) SPUpdateCPValuesWithNewUnit(1);
}

void SPConvertMillimetertoInch()
{
    if (FeatureEnabled("SPCustomPaperWidth")) SPUpdateCPValuesWithNewUnit(0);
}

void InvokeSPCustomPaperDialog(float width, float height)
{
    if (pFeatures != nullptr) {
        pFeatures->SetCustomPaperInfo(kCustomPaperSizes[0], width, customUnit);
        pFeatures->SetCustomPaperInfo(kCustomPaperSizes[1], height, customUnit);
    }
    SaveFeaturesWithCurrentValue(kCustomPaperList);
    Show("Special Custom Paper Frame", true);
}

void GetSPCustomPaperInfo(float& width, float& height, std::string& text)
{
    int index = 0;
    if (GetFeatureOptValue("SPPaperUnits", &index) == -1.0f) return;
    width = GetFeatureOptValue("SPCustomPaperWidth", &index);
    height = GetFeatureOptValue("SPCustomPaperHeight", &index);
    text += SPCustomSizeText(width, height, customUnit);
}

void SPInvokeImageShiftSetup()
{
    Show("SP Image Shift Dialog", true);
}

void SPImageShiftSetupOk()
{
    Show("SP Image Shift Dialog", false);
}

void SPImageShiftSetupCancel()
{
    Show("SP Image Shift Dialog", false);
}

const char* SpecialPagesEntryFeatures()
{
    static std::string features;
    features = ",";
    const auto add = [](const char* names) {
        if (names != nullptr && *names != '\0') features += std::string(names) + ",";
    };
    for (const char* list : {SPAddCoverList, SPAddInsertsList, SPAddExceptionsList,
                             SPTabStockSetupList, SPInsertTabStockList, older::kCustomPaperList})
        add(list);
    const OlderSpecialPages& line = older::SPLine();
    for (const char* page : {"CF", "CB", "Insert", "Exception"}) {
        for (const auto& [menu, suffix] :
             {std::pair{"Size_", line.sizeSuffix}, std::pair{"Type_", line.typeSuffix},
              std::pair{"Color_", line.colorSuffix}}) {
            if (suffix != nullptr) add((std::string(page) + menu + suffix).c_str());
        }
    }
    for (const char* names :
         {line.exceptionTabNumber, line.insertTabNumber, line.frontTabNumber, line.backTabNumber,
          line.coverTabList, line.exceptionTabList, line.inserterChoice})
        add(names);
    return features.c_str();
}

}  // extern "C"
