// The Tintara T3 VK's printer status displays, LAN fax and main window as data of its profile:
// the consumables (three colour toners, a black pair after them, seven trays), the toner tooltip's
// form, the fax encoding, the finishing picture's states and the booklet dialog's sizes.
#pragma once

#include <olderplugin/FaxDialogProfile.h>
#include <olderplugin/FinishingStates.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/VariantStatusWindow.h>

#include "../OpalisK6/OpalisK6Profile.h"
#include "../OpalisK7/OpalisK7Profile.h"

namespace older::models {

// Yellow, magenta and cyan at the printer's supply rows 0 to 2, the two black supplies at rows 8
// and 9 (one picture), then trays 1 to 7.
inline constexpr OlderConsumable kTintaraT3Consumables[] = {
    {1, "icon/Vantrel/Status_Color_Yellow", "YellowToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 0, 6500},
    {1, "icon/Vantrel/Status_Color_Magenta", "MagentaToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 1, 6500},
    {1, "icon/Vantrel/Status_Color_Cyan", "CyanToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 2, 6500},
    {1, "icon/Vantrel/Status_Color_Black", "BlackToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 8, 6500},
    {1, "icon/Vantrel/Status_Color_Black", "BlackToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 9, 6500},
    {2, "icon/Vantrel/Status_Tray1", "Tray1", "prtInputName", "prtInputCurrentLevel", 0, 560},
    {2, "icon/Vantrel/Status_Tray2", "Tray2", "prtInputName", "prtInputCurrentLevel", 1, 560},
    {2, "icon/Vantrel/Status_Tray3", "Tray3", "prtInputName", "prtInputCurrentLevel", 2, 980},
    {2, "icon/Vantrel/Status_Tray4", "Tray4", "prtInputName", "prtInputCurrentLevel", 3, 1280},
    {2, "icon/Vantrel/Status_Tray5", "Tray5", "prtInputName", "prtInputCurrentLevel", 4, 250},
    {2, "icon/Vantrel/Status_Tray6", "Tray6", "prtInputName", "prtInputCurrentLevel", 5, 560},
    {2, "icon/Vantrel/Status_Tray7", "Tray7", "prtInputName", "prtInputCurrentLevel", 6, 560},
};

inline constexpr const char* kTintaraT3DeviceMimic =
    "icon/kv_TintaraT3/SquareFoldTrim_DeviceMimic.gif";

// The LAN fax: the session as the i386 builds make it (DSC comment mode, "%%"), its job as the
// ZOLT ticket's fax-out collection, a person's fax mailbox kept in the phonebook.
inline constexpr older::FaxDialect kTintaraT3FaxDialect = [] {
    older::FaxDialect dialect;
    dialect.vrmkFax = true;
    dialect.recordKeepsMailbox = true;
    dialect.typedTexts = older::kVrmkFaxTypedTexts;
    return dialect;
}();
// The first line's fax windows with the phonebook rows' six columns, the directory named before
// the printer text's fourth "." and the recipient window's Cancel that puts its check box back.
inline const FaxDialogProfile kTintaraT3FaxDialogs = [] {
    FaxDialogProfile dialogs = older::kFirstLineFaxDialogs;
    dialogs.phonebookRowDetails = true;
    dialogs.serverBeforeFourthDot = true;
    dialogs.recipientCancelResetsPersonalCheck = true;
    return dialogs;
}();

// The finishing picture's states: staple (1, 2 one staple, 3, 4 two), punch (1 to 6 two, three
// and four holes, 7 coil) and fold (1 bi-fold to 7 Z-fold half sheet), one at a time, and the
// FinishingMimic option each shows.
inline constexpr older::secondline::VariantFinishingStep kTintaraT3FinishingStates[] = {
    {0, 0, 0, 0},  {1, 0, 0, 1},  {2, 0, 0, 1},  {3, 0, 0, 5},  {4, 0, 0, 5},
    {0, 1, 0, 9},  {0, 2, 0, 9},  {0, 3, 0, 10}, {0, 4, 0, 10}, {0, 5, 0, 11},
    {0, 6, 0, 11}, {0, 7, 0, 12}, {0, 0, 1, 13}, {0, 0, 2, 14}, {0, 0, 3, 14},
    {0, 0, 4, 15}, {0, 0, 5, 15}, {0, 0, 6, 16}, {0, 0, 7, 16},
};

// The Defaults button in the model's order (SetDefaultValueToAll).
void SetTintaraT3Defaults();

// The variant's facts of the status displays.
constexpr void WithTintaraT3Window(older::secondline::SecondLineVariant& variant)
{
    variant.blackPairAveraged = true;
    variant.blackPairPosition = 3;
    variant.tonerTooltipRowsLeftOut = 6;
    variant.firstTrayPosition = 5;
    variant.levelPicturesStopAtUnreadable = true;
    variant.levelPictures = kOpalisK7LevelPictures;
    // The main window: finishing by the state table, the finisher's blocks with the booklet
    // module and the square fold unit, the Defaults button, the colour summary's lists.
    variant.finishingCycle = kTintaraT3FinishingStates;
    variant.presetFinishingMenus = older::secondline::PresetFinishingStates;
    variant.finishingMenuChosen = older::secondline::FinishingStateMenuChosen;
    variant.finishingPictureClicked = older::secondline::NextFinishingState;
    variant.finisherChosen = older::secondline::BookletModuleFinisherChosen;
    variant.setDefaults = SetTintaraT3Defaults;
    variant.colorCorrectionWidget = "OutputColorCorrection";
    variant.cmykColorWidget = "CMYKSourceColor";
    variant.blankBeforeLightness = false;
}

// The common profile's: the consumables, the status displays' routines, the address as the
// host's target address, the device picture the set-up dialog shows.
constexpr void WithTintaraT3Window(SecondLineProfile& profile)
{
    profile.common.consumables = kTintaraT3Consumables;
    profile.common.statusFromTargetAddress = true;
    profile.common.deviceMimic = kTintaraT3DeviceMimic;
    profile.common.statusBlockMimic = kTintaraT3DeviceMimic;
    profile.common.updateConsumableInfo = older::secondline::VariantUpdateConsumableInfo;
    profile.common.updateOffTabConsumableStatus =
        older::secondline::VariantUpdateOffTabConsumableStatus;
    profile.common.tonerStatusTooltip = older::secondline::PairedBlackTonerTooltip;
    profile.common.faxDialect = &kTintaraT3FaxDialect;
    profile.common.faxDialogs = &kTintaraT3FaxDialogs;
    // Finishers 0 to 3; the booklet block with the booklet module beside finisher 2, and with
    // finisher 3's square fold and trim unit.
    profile.common.finisherCount = 4;
    profile.common.bookletMakerFinishers = {};
    profile.common.bookletModuleFeature = "InstOptBookletModule";
    profile.common.squareFoldFinisher = 3;
    profile.common.bookletDialog = {290, 330, 245, 425, 245};
    profile.common.squareFoldOptionsHeight = 390;
    profile.common.squareFoldCreationHeight = 490;
    profile.common.settingsLoaded = older::secondline::PresetFinishingStates;
}

}  // namespace older::models
