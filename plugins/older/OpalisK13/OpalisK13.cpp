// The Opalis K13, a multifunction model over the Opalis K12's code with the Ravel R4's start-up,
// status set-up and job type menu: its profile, the K12's with the model's differences.

// The documents generated from models/older/OpalisK13/ and the help pages its help table
// registers.
#include "OpalisK13Documents.h"

#include "../OpalisK12/OpalisK12Profile.h"

namespace older::models {

// Printer status: the black toner on a full scale of 10000, then six trays of full scale 1.
inline constexpr OlderConsumable kOpalisK13Toner[] = {
    {1, "icon/Vantrel/Status_Color_Black", "BlackToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 0, 10000},
};
inline constexpr auto kOpalisK13Consumables =
    older::JoinedRows(kOpalisK13Toner, older::firstline::kSixTrays);

// The dialogs' feature lists: the main tab with the staple position, the advanced tab with the
// collation and no smoothing.
inline constexpr OlderDialogLists kOpalisK13DialogLists = [] {
    OlderDialogLists lists = kOpalisK12DialogLists;
    lists.mainTab =
        ",Copies,JobType,Duplex,PKeyStapleVisible,PKeyPunchFold,PKeyOutputDest,MediaMimic,"
        "MediaOverlay,FinishingMimic,";
    lists.advancedTab =
        ",JobOffset,EdgeToEdgePrinting,TonerSaver,PKeyCollateStaple,PrintQuality,BannerPage,";
    return lists;
}();

inline constexpr older::secondline::SecondLineVariant kOpalisK13Variant = [] {
    older::secondline::SecondLineVariant variant = kOpalisK12Variant;
    // Start-up: the Ravel R4's (status on the registered "PrinterIPAddress", the user beside
    // the job type).
    variant.statusFromTargetAddress = kRavelR4Variant.statusFromTargetAddress;
    variant.statusWindowAfterAddress = kRavelR4Variant.statusWindowAfterAddress;
    variant.statusWindowAlways = kRavelR4Variant.statusWindowAlways;
    variant.namesJobTypeUser = kRavelR4Variant.namesJobTypeUser;
    // Status displays: the toner in hundredths of its full scale; the trays' levels divided by
    // 1 at start-up, by 20 in the refresh of the set-up dialog's OK.
    variant.tonerTooltipCapacity = 100;
    variant.trayTooltipDivisor = 1;
    variant.setUpTrayTooltipDivisor = 20;
    return variant;
}();

// External: the plugin's generated entry and the line's tests name it.
extern const SecondLineProfile kOpalisK13;
constexpr SecondLineProfile kOpalisK13 = [] {
    SecondLineProfile profile = WithModelDocuments(
        kOpalisK12Profile, &olderdocs::OpalisK13::pMainGuiXMLData,
        &olderdocs::OpalisK13::pPrintDriverXMLData, &olderdocs::OpalisK13::pM5BiDiStatusXMLData,
        olderdocs::OpalisK13::kHelpPages, &olderdocs::OpalisK13::pBiDiStatusHelp);
    // Start-up and status set-up: the Ravel R4's (the plain model name as the label; the set-up
    // dialog's OK closes whatever the printer answers) with the divided trays' tooltip.
    profile.common.plainModelLabel = kRavelR4Profile.common.plainModelLabel;
    profile.common.setupKeepsDialogOnFailure = kRavelR4Profile.common.setupKeepsDialogOnFailure;
    profile.common.deviceMimic = "icon/kv_RavelR12/DeviceMimic.gif";
    profile.common.statusBlockMimic = "icon/kv_RavelR12/DeviceMimic.gif";
    profile.common.biDiSetupOk = older::secondline::DividedTraySetupOk;
    profile.common.trayStatusTooltip = older::secondline::DividedTrayStatusTooltip;
    profile.common.consumables = kOpalisK13Consumables;
    profile.common.dialogLists = kOpalisK13DialogLists;
    profile.variant = &kOpalisK13Variant;
    // The job type menu's saved job: the dialog opens with nothing remembered first.
    profile.common.openSavedJobDialog = nullptr;
    return profile;
}();

}  // namespace older::models
