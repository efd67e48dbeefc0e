// The Tintara T3 VK, a model of the older second line with a square-fold and trim booklet maker
// and pre-cut tab stock: its profile, the Opalis K6's with the model's differences.

// The documents generated from models/older/TintaraT3/ and the help pages its help table
// registers.
#include "TintaraT3Documents.h"

#include <basekit/Logging.h>

#include <string>

#include <olderplugin/VrmkPrintRoad.h>

#include "../OpalisK6/OpalisK6Profile.h"
#include "TintaraT3Window.h"

extern "C" {
// The model's own dialogs' lists: the square fold and trim set-up, and the pre-cut tabs of the
// covers and exception pages (the job paper's and the inserts' are the line's, from the profile).
const char* SquareFoldDialogFeatureList = ",SquareFold,SquareFoldOptions,";
const char* TrimDialogFeatureList = ",TrimOutsideEdge,TrimLength,";
const char* SPCoversTabStockList = ",NumberInSequence3,NumberInSequence4,";
const char* SPExceptionTabStockList = ",NumberInSequence5,";
}

namespace older::models {

inline constexpr OlderDialogLists kTintaraT3DialogLists = [] {
    OlderDialogLists lists = kOpalisK6DialogLists;
    lists.spTabStockSetup = ",NumberInSequence,";
    lists.spInsertTabStock = ",NumberInSequence2,";
    return lists;
}();

// Start-up: the status window set up before the status address is read, which becomes the
// host's target address (status off when it cannot be read); the finishing menus from the
// features first, and the colour options summary.
inline constexpr older::secondline::SecondLineVariant kTintaraT3Variant = [] {
    older::secondline::SecondLineVariant variant = older::secondline::kLineOwnFacts;
    variant.finishingMenusAtStart = true;
    variant.colorOptionsSummary = true;
    variant.statusFromTargetAddress = true;
    variant.statusWindowAfterAddress = false;
    // The print road: the ticket as "@PJL VRMK" lines, the page extent by the model's size table.
    variant.printRoad = &older::secondline::RunVrmkPrintRoad;
    variant.setPageDimensions = &older::secondline::VrmkSetPageDimensions;
    WithTintaraT3Window(variant);
    return variant;
}();

// External: the plugin's generated entry and the line's tests name it.
extern const SecondLineProfile kTintaraT3;
constexpr SecondLineProfile kTintaraT3 = [] {
    SecondLineProfile profile = WithModelDocuments(
        kOpalisK6Profile, &olderdocs::TintaraT3::pMainGuiXMLData,
        &olderdocs::TintaraT3::pPrintDriverXMLData, &olderdocs::TintaraT3::pM5BiDiStatusXMLData,
        olderdocs::TintaraT3::kHelpPages);
    profile.common.familyName = "Corvane Tintara";
    profile.common.removedOptions = ",MonoColorMode,FaceUpDown,";
    profile.common.modelLabelSize = "24576";
    profile.common.namesSavedJobUser = false;
    profile.common.deviceMimic = "icon/kv_TintaraT3/SquareFoldTrim_DeviceMimic.gif";
    profile.common.dialogLists = kTintaraT3DialogLists;
    profile.variant = &kTintaraT3Variant;
    profile.common.a2psMedia = older::kVrmkA2psMedia;
    // The accounting IDs go into the ticket as its lines.
    profile.common.deviceAccountingLines = &older::VrmkAccountingLines;
    WithTintaraT3Window(profile);
    return profile;
}();

}  // namespace older::models

// The colour options dialog ("Color Adjustments") by the name the model exports its list under
// as well.
extern "C" {
const char* ColorAdjustmentsFeatureList = older::models::kTintaraT3.colorOptionsList;
}

namespace {

void NotSetUp(const char* callback)
{
    LogMessage(3, "OlderPlugin",
               (std::string(callback) + "() - the model's dialog is not set up").c_str());
}

}  // namespace

// The model's pre-cut tab, square fold and trim dialogs: the GUI binds their names; until the
// dialogs' code is built a call only says so in the log.
extern "C" {
void TabStockSetupCancel()
{
    NotSetUp("TabStockSetupCancel");
}
void TabStockSetupOk()
{
    NotSetUp("TabStockSetupOk");
}
void ConvertTabMarginUnits()
{
    NotSetUp("ConvertTabMarginUnits");
}
void DisplayValues()
{
    NotSetUp("DisplayValues");
}
void InvokeSquareFoldDialog()
{
    NotSetUp("InvokeSquareFoldDialog");
}
void SquareFoldSetupOk()
{
    NotSetUp("SquareFoldSetupOk");
}
void SquareFoldSetupCancel()
{
    NotSetUp("SquareFoldSetupCancel");
}
void InvokeTrimSetupDialog()
{
    NotSetUp("InvokeTrimSetupDialog");
}
void TrimSetupCancel()
{
    NotSetUp("TrimSetupCancel");
}
void TrimSetupOk()
{
    NotSetUp("TrimSetupOk");
}
}
