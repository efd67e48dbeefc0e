// The second line's variants' status displays: levels in bands of a fifth of each consumable's
// maximum in the supplies list, the main window's level pictures and the tooltips.
#pragma once

#include <string>

namespace older::secondline {

// The band of a level against its maximum (0 Empty, 1 to 4 the quarters' pictures 1-24 ...
// 75-99, 5 Full; -1 for any other, a maximum of 0 included) and its percent.
int LevelBand(long long level, long long maximum);
long long LevelPercent(long long level, long long maximum);
// Shows the one level picture of the widget name that stands for the band.
void SetOffTabMimic(const std::string& widget, int band);
void VariantUpdateConsumableInfo();
void VariantUpdateOffTabConsumableStatus();
// The toner tooltip: in percent of each consumable's maximum (the black pair averaged), or of
// the variant's capacity for the rows from `first` to `end` (excluded).
void VariantTonerStatusTooltip(const char* widget, int first, int end);
void SetTonerStatusTooltipPercentage(const char* widget);
// The toner tooltip and the main window's level pictures on a full scale, the variant's
// (tonerTooltipCapacity) or each consumable's maximum: a supply that only reports some remaining
// reads "OK" and shows the Full picture, an unknown or unreadable level "0%" and Empty, any other
// the level x 100 (x 5 for the pictures) / full scale, cut toward zero; the walk goes on past
// every one of them.
void ScaledTonerStatusTooltip(const char* widget, int first, int end);
// The toner tooltip of a model whose black pair stands after the colour toners: each colour in
// percent of its maximum on a line of its own, then "Black Toner: " and the pair's mean (an
// unknown level, -3, shows "0%"); the printer's last supply rows are left out.
void PairedBlackTonerTooltip(const char* widget, int first, int end);
void ScaledOffTabConsumableStatus();
void SetTonerStatusTooltip(const char* widget, int first, int end, int capacity);
// The toner tooltip of rows `first` to `end` - 1 each in percent of its record's maximum and
// "%  ", "0%" for a level that cannot be read or is negative, "\n" after each of the first three.
void RecordMaximumTonerTooltip(const char* widget, int first, int end);
// A one-toner model's displays on each consumable's full scale: a level the printer does not know
// (-2) reads as empty; the supplies list in percent, the trays' media beside them; the main
// window's pictures a band up for any part of a fifth (the walk ends at an unreadable level,
// which shows Empty); the toner tooltip in level / the variant's divisor, each supply's line
// replacing the one before; the trays' tooltip in percent of the variant's tray capacities.
void BandedUpdateConsumableInfo();
void RoundedUpOffTabConsumableStatus();
void DividedTonerStatusTooltip(const char* widget, int first, int end);
void FixedCapacityTrayStatusTooltip(const char* widget);
// The toner tooltip on the variant's full scale (tonerTooltipCapacity): each supply's level x 100
// / full scale, cut toward zero, "0%" for an unreadable level or -3; supplies joined by "\n".
void FullScaleTonerStatusTooltip(const char* widget, int first, int end);
// The trays' tooltip in levels divided by the variant's divisor: the start-up's, or the status
// set-up dialog's own in the refresh of its OK (DividedTraySetupOk); "0%  " for an unreadable
// level or -3, then the tray's media.
void DividedTrayStatusTooltip(const char* widget);
void DividedTraySetupOk();

}  // namespace older::secondline

// The trays' tooltip in percent of each tray's maximum (exported; no display uses it).
void SetTrayStatusTooltipPercentage(const char* widget);
