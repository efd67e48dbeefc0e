// The Tintara T3 VK, a model of the older second line with a square-fold and trim booklet maker
// and pre-cut tab stock: its profile (TintaraT3Profile.h) with its own documents, and the model's
// own dialogs.

// The documents generated from models/older/TintaraT3/ and the help pages its help table
// registers.
#include "TintaraT3Documents.h"

#include <basekit/Logging.h>

#include <string>

#include "TintaraT3Profile.h"

extern "C" {
// The model's own dialogs' lists: the square fold and trim set-up.
const char* SquareFoldDialogFeatureList = older::models::kTintaraT3Variant.squareFoldDialogList;
const char* TrimDialogFeatureList = older::models::kTintaraT3Variant.trimDialogList;
}

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const SecondLineProfile kTintaraT3;
constexpr SecondLineProfile kTintaraT3 = WithModelDocuments(
    kTintaraT3Profile, &olderdocs::TintaraT3::pMainGuiXMLData,
    &olderdocs::TintaraT3::pPrintDriverXMLData, &olderdocs::TintaraT3::pM5BiDiStatusXMLData,
    olderdocs::TintaraT3::kHelpPages);

}  // namespace older::models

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
