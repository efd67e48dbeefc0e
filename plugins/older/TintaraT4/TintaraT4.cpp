// The Tintara T4 model of the older self-contained line A: the Ravel R5's profile with its
// differences.

// The documents generated from models/older/TintaraT4/ and the help pages its help table
// registers.
#include "../RavelR5/RavelR5Profile.h"
#include "TintaraT4Documents.h"

namespace older::models {

// Four toners full at 100, then six trays of 100 sheets but the second's 550.
inline constexpr auto kTintaraT4Consumables =
    older::FourTonersSixTrays({100, 100, 100, 100}, {100, 550, 100, 100, 100, 100});

// External: the plugin's generated entry and the line's tests name it.
extern const Ravel5LineProfile kTintaraT4;
constexpr Ravel5LineProfile kTintaraT4 = [] {
    Ravel5LineProfile profile = WithModelDocuments(
        kRavelR5Profile, &olderdocs::TintaraT4::pMainGuiXMLData,
        &olderdocs::TintaraT4::pPrintDriverXMLData, &olderdocs::TintaraT4::pM5BiDiStatusXMLData,
        &olderdocs::TintaraT4::pBiDiStatusHelp, olderdocs::TintaraT4::kHelpPages);
    profile.common.modelLabelSize = "12288";
    profile.common.deviceMimic = "icon/kv_TintaraT4/5Trays.gif";
    profile.common.statusBlockMimic = "icon/kv_TintaraT4/5Trays.gif";
    profile.common.consumables = kTintaraT4Consumables;
    profile.common.customSizeIndex = 21;
    profile.common.dialogLists.advancedTab =
        ",PKeyCollateStaple,PrintingOptimizations,sRGBNeutralGrays,UsePrinterHalftones,"
        "BookletPageOrder,PrintQuality,";
    profile.colorOptionsList = ",ColorMode,PrintSettings,";
    profile.presetsAdvancedWidgets = true;
    profile.setsCustomSizeDuplex = true;
    profile.savedJobCancelRestores = true;
    // The status window is set up at every start; no "PrinterIPAddress"; a set-up without an
    // address leaves status off; no tray media; the level in seven bands and percentages.
    profile.statusWindowFirst = true;
    profile.registersPrinterAddress = false;
    profile.clearsSetUpWithoutAddress = true;
    profile.readsTrayMedia = false;
    profile.tonerTooltip = TonerTooltipForm::PercentOfMaximum;
    profile.levelPictures = LevelPictures::SevenBands;
    // Custom types at 13 to 17, left as they are without status.
    profile.firstCustomType = 13;
    profile.hidesCustomTypesWithoutStatus = false;
    profile.resetsNupButton = true;
    // Its own sizes, types and qualities; with the ticket off the command carries the copies.
    profile.print = {older::ravel5line::kTintaraT4PaperSizes,
                     older::ravel5line::kTintaraT4MediaTypes,
                     older::ravel5line::kTintaraT4Qualities, true};
    return profile;
}();

}  // namespace older::models
