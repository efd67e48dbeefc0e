// The Opalis K3, a colour multifunction model of the older first line: its descriptor and
// profile, the line's code with the model's differences.
#include <olderplugin/DialogLists.h>
#include <olderplugin/FirstLine.h>

#include <olderplugin/ColourAccountingProfile.h>

#include <iterator>

// The documents generated from models/older/OpalisK3/ and the help pages its help table
// registers.
#include "OpalisK3Documents.h"
#include "OpalisK3PrintRoad.h"

namespace older::models {

// Four toners, then the line's six trays.
constexpr OlderConsumable kOpalisK3Toners[] = {
    {1, "icon/Vantrel/Status_Color_Black", "BlackToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 0, 1},
    {1, "icon/Vantrel/Status_Color_Cyan", "CyanToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 1, 1},
    {1, "icon/Vantrel/Status_Color_Magenta", "MagentaToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 2, 1},
    {1, "icon/Vantrel/Status_Color_Yellow", "YellowToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 3, 1},
};
constexpr auto kOpalisK3Consumables =
    older::JoinedRows(kOpalisK3Toners, older::firstline::kSixTrays);

// A toner's level of 3232 is full.
constexpr long long kOpalisK3TonerFullLevels[] = {3232};

// External: the plugin's generated entry and the line's tests name it.
extern const OlderModelProfile kOpalisK3;
constexpr OlderModelProfile kOpalisK3 = [] {
    OlderModelProfile profile = {
        .familyName = "Corvane Opalis",
        .modelLabelSize = "24576",
        .jobTargetProperty = "WidgetTextRaw",
        // One model: no model list, so no model is selected and no envelope options removed.
        .removedOptions = ",MonoColorMode,PageLayout,",
        .mainGui = &olderdocs::OpalisK3::pMainGuiXMLData,
        .printDriver = &olderdocs::OpalisK3::pPrintDriverXMLData,
        .statusGui = &olderdocs::OpalisK3::pM5BiDiStatusXMLData,
        .statusHelp = &olderdocs::OpalisK3::pBiDiStatusHelp,
        .helpPages = olderdocs::OpalisK3::kHelpPages,
        .helpPageCount = std::size(olderdocs::OpalisK3::kHelpPages),
        .deviceMimic = "icon/kv_OpalisK3/DeviceMimic.gif",
        .privateArc = "1.3.6.1.4.1.64999",
        .mediaNames = &olderdocs::OpalisK3::pBiDiMediaNamesXMLData,
        .consumables = kOpalisK3Consumables,
        .tonerTooltipEnd = 4,
        .tonerFullLevels = kOpalisK3TonerFullLevels,
    };
    UseOpalisK3PrintRoad(profile);
    profile.colourAccounting = &older::kPostScriptCommentAccounting;
    return profile;
}();

}  // namespace older::models
