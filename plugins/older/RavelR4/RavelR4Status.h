// The Ravel R4's printer status: its black toner and three paper trays, and the one-toner
// displays of the variants' code over them.
#pragma once

#include <olderplugin/OlderLineTables.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/VariantStatusWindow.h>

namespace older::models {

inline constexpr OlderConsumable kRavelR4Consumables[] = {
    {1, "icon/Vantrel/Status_Color_Black", "BlackToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 0, 10000},
    {2, "icon/Vantrel/Status_Tray1", "Tray1", "prtInputName", "prtInputCurrentLevel", 0, 520},
    {2, "icon/Vantrel/Status_Tray2", "Tray2", "prtInputName", "prtInputCurrentLevel", 1, 520},
    {2, "icon/Vantrel/Status_Tray3", "Tray3", "prtInputName", "prtInputCurrentLevel", 2, 100},
};

// The status facts of the model's variant: the toner tooltip in hundredths of the full scale,
// the third tray the small one.
inline constexpr void UseRavelR4StatusFacts(older::secondline::SecondLineVariant& variant)
{
    variant.tonerTooltipDivisor = 100;
    variant.trayCapacity = 520;
    variant.smallTrayIndex = 2;
    variant.smallTrayCapacity = 100;
}

// The model's consumables and its displays; the toner tooltip shows the one black toner.
inline constexpr void UseRavelR4StatusDisplays(SecondLineProfile& profile)
{
    profile.common.consumables = kRavelR4Consumables;
    profile.common.tonerTooltipEnd = 1;
    profile.common.updateConsumableInfo = older::secondline::BandedUpdateConsumableInfo;
    profile.common.updateOffTabConsumableStatus =
        older::secondline::RoundedUpOffTabConsumableStatus;
    profile.common.tonerStatusTooltip = older::secondline::DividedTonerStatusTooltip;
    profile.common.trayStatusTooltip = older::secondline::FixedCapacityTrayStatusTooltip;
}

}  // namespace older::models
