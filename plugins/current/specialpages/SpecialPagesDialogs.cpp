// The add dialogs for covers, inserts and exception pages; the same dialogs edit a listed entry.
#include <productplugin/SpecialPagesDialogs.h>

#include <string>

#include <basekit/Logging.h>
#include <features/FeatureAPI.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/SpecialPageMedia.h>
#include <productplugin/SpecialPagesObjectList.h>

namespace {

using kest::kModuleProductPlugin;

void logFailure(const char* caller, const std::string& text)
{
    LogMessage(2, kModuleProductPlugin, (std::string(caller) + "() - " + text).c_str());
}

void logMissing(const char* caller, const char* feature)
{
    logFailure(caller, std::string("Cannot find feature ") + feature);
}

// The list comes into being when the first add dialog opens, not earlier, which is why other code
// tests pSPObjList for null before it uses the list.
void ensureList()
{
    if (pSPObjList == nullptr) pSPObjList = new SpecialPagesObjectList;
}

void closeDialog(const char* caller, const char* dialog)
{
    if (!SetFeatureBoolValue(dialog, "Visibility", false)) logMissing(caller, dialog);
}

// False (logged) at the first feature that cannot be set to its first option.
bool resetChoices(std::initializer_list<const char*> features)
{
    for (const char* feature : features) {
        // The loop stops at the first failure: the features before it already stand on their first
        // option, the ones after it keep what they had.
        if (!SetFeatureIntValue(feature, "CurrentIntValue", 0)) return false;
    }
    return true;
}

// What the ticket writer reads of the covers goes back to the listed cover entry: a cancelled
// add or edit must not leave covers that the list does not hold.
void restoreListedCover()
{
    SpecialPagesObject* cover = pSPObjList ? pSPObjList->fetchCoverPage() : nullptr;
    // Option 0 of "CoverOptions" means no covers, so a page type is stored one higher.
    // SPAddCoverDialogOK takes the 1 off again when it saves.
    SetFeatureIntValue("CoverOptions", "CurrentIntValue",
                       cover != nullptr ? cover->getPageType() + 1 : 0);
    if (cover == nullptr) return;
    SetFeatureIntValue("CFSize", "CurrentIntValue", cover->getPaperSizeId());
    SetFeatureIntValue("CFType", "CurrentIntValue", cover->getPaperTypeId());
    SetFeatureIntValue("CFColor", "CurrentIntValue", cover->getPaperColorId());
    SetFeatureIntValue("CFPrinting", "CurrentIntValue", cover->getCoverPrintingOption());
    SetFeatureIntValue("CBSize", "CurrentIntValue", cover->getBCPaperSizeId());
    SetFeatureIntValue("CBType", "CurrentIntValue", cover->getBCPaperTypeId());
    SetFeatureIntValue("CBColor", "CurrentIntValue", cover->getBCPaperColorId());
    SetFeatureIntValue("CBPrinting", "CurrentIntValue", cover->getBCCoverPrintingOption());
}

}  // namespace

// Unlike the insert and exception dialogs, this one resets only the cover choice. The size, type,
// colour and printing features keep the values they had, and the two summaries are refreshed
// before the dialog opens.
void kest::OpenListedCoverDialog()
{
    constexpr const char* self = "InvokeSPAddCoverDialog";
    ensureList();
    CFMediaSelectionCB();
    CBMediaSelectionCB();
    EditingSpecialPage = false;
    if (!SetFeatureIntValue("CoverOptions", "CurrentIntValue", 0)) logMissing(self, "CoverOptions");
    OpenSpecialPagesDialog(self, kAddCoverDialog, "Add Covers");
}

// The choice decides between three ways out: unreadable, nothing in the list changes; above 0, the
// covers are saved; 0, a listed cover is removed. The dialog closes after each of them.
void SPAddCoverDialogOK()
{
    constexpr const char* self = "SPAddCoverDialogOK";
    int covers = 0;
    if (!GetFeatureIntValue("CoverOptions", "CurrentIntValue", covers)) {
        // Without the choice neither a save nor a removal is safe.
        logMissing(self, "CoverOptions");
    } else if (covers > 0) {
        kest::TakeCustomPaperSize("CFSize");
        kest::TakeCustomPaperSize("CBSize");
        // Option 1 stands for the first cover page type, so 1 is taken off to get the type back.
        SaveSpecialPageData(covers - 1);
    } else if (SpecialPagesObject* cover = pSPObjList ? pSPObjList->fetchCoverPage() : nullptr) {
        // As a front cover the entry goes whole, whatever sides it had.
        cover->setPageType(kFrontCover);
        // A cover is the first entry of the list, so index 0 is the one just changed. Left as a
        // front and back pair, the entry would only lose one side in ObjectListDelete and stay
        // listed.
        pSPObjList->ObjectListDelete(0);
    }
    EditingSpecialPage = false;
    closeDialog(self, kAddCoverDialog);
}

void kest::CancelListedCoverDialog()
{
    EditingSpecialPage = false;
    // The user's unsaved choices are overwritten here. With no cover listed, only "CoverOptions"
    // goes back, to 0.
    restoreListedCover();
    closeDialog("SPAddCoverDialogCancel", kAddCoverDialog);
}

// A feature that cannot be reset is logged, and the dialog still opens.
void InvokeSPAddInsertDialog()
{
    constexpr const char* self = "InvokeSPAddInsertDialog";
    ensureList();
    if (!SetFeatureTextValue("InsertedPages", "CurrentTextValue", "")) {
        logMissing(self, "InsertedPages");
    }
    if (!SetFeatureIntValue("InsertQuantity", "CurrentIntValue", 1)) {
        logMissing(self, "InsertQuantity");
    }
    EditingSpecialPage = false;
    if (!resetChoices({"InsertSize", "InsertType", "InsertColor"})) {
        logFailure(self, "Cannot reset Insert media values");
    }
    // The summary comes after the reset, so that it is made from the first options and not from
    // the previous insert's media.
    InsertMediaSelectionCB();
    OpenSpecialPagesDialog(self, kAddInsertDialog, "Add Inserts");
}

void SPAddInsertsOK()
{
    constexpr const char* self = "SPAddInsertsOK";
    int where = 0;
    if (!GetFeatureIntValue("AddInsertOptions", "CurrentIntValue", where)) {
        logMissing(self, "AddInsertOptions");
        return;
    }
    kest::TakeCustomPaperSize("InsertSize");
    // The choice is 0 for before page 1 and 1 for after a page, and the two insert page types
    // follow in that order. A refused save returns with the dialog open and EditingSpecialPage
    // unchanged, so a second OK is still the same add or edit.
    if (!SaveSpecialPageData(where + kInsertBeforeFirstPage)) return;
    closeDialog(self, kAddInsertDialog);
    EditingSpecialPage = false;
}

// Nothing is put back, unlike for covers: the next add or edit sets the media, page text and
// quantity of the insert anew.
void SPAddInsertsCancel()
{
    EditingSpecialPage = false;
    closeDialog("SPAddInsertsCancel", kAddInsertDialog);
}

void InsertMediaSelectionCB()
{
    kest::ShowSpecialPageMediaSummary({"InsertMediaSelectionCB",
                                       "InsertPPI",
                                       {"InsertSize", "InsertType", "InsertColor"},
                                       "Add Inserts Paper Summary"});
}

void ExceptionMediaSelectionCB()
{
    // Exceptions have no counterpart to "InsertPPI", hence the null.
    kest::ShowSpecialPageMediaSummary({"ExceptionMediaSelectionCB",
                                       nullptr,
                                       {"ExceptionSize", "ExceptionType", "ExceptionColor"},
                                       "Add Exceptions Paper Summary"});
}

void InvokeSPAddExceptionDialog()
{
    constexpr const char* self = "InvokeSPAddExceptionDialog";
    ensureList();
    if (!SetFeatureTextValue("ExceptionPageRanges", "CurrentTextValue", "")) {
        logMissing(self, "ExceptionPageRanges");
    }
    EditingSpecialPage = false;
    if (!resetChoices({"ExceptionSize", "ExceptionType", "ExceptionColor", "ExceptionDuplex"})) {
        logFailure(self, "Cannot reset Exception features");
    }
    ExceptionMediaSelectionCB();
    OpenSpecialPagesDialog(self, kAddExceptionDialog, "Add Exceptions");
}

// The dialog closes only after a successful save. Each earlier return leaves it open with the
// user's input and with EditingSpecialPage as it was.
void SPAddExceptionsOK()
{
    constexpr const char* self = "SPAddExceptionsOK";
    std::string pages;
    if (!GetFeatureTextValue("ExceptionPageRanges", "CurrentTextValue", pages)) {
        logMissing(self, "ExceptionPageRanges");
        return;
    }
    // An exception needs pages. Empty text is neither saved nor logged; the dialog just stays
    // open.
    if (pages.empty()) return;
    kest::TakeCustomPaperSize("ExceptionSize");
    if (!SaveSpecialPageData(kExceptionRange)) return;
    closeDialog(self, kAddExceptionDialog);
    EditingSpecialPage = false;
}

void SPAddExceptionsCancel()
{
    EditingSpecialPage = false;
    closeDialog("SPAddExceptionsCancel", kAddExceptionDialog);
}

void UpdateSPMediaTypeCallback() {}
void SPTabStockSetupCancel() {}
void SPTabStockSetupOk() {}
void DefaultSPInsertTabStockDialog() {}
void DefaultSPTabStockSetupDialog() {}
void DefaultSPAddCoverDialog() {}
void DefaultSPAddInsertsDialog() {}
void DefaultSPAddExceptionsDialog() {}
void SPInsertTestAfterRangeOkCB() {}
void SPInsertOptionsCB() {}
