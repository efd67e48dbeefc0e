// The routines the second line's variants (SecondLineVariant) have in place of the line's own:
// the saved job dialog, finishing menus with a fold menu and the picture's longer click cycle,
// and the status displays that show levels in bands of a fifth of each consumable's maximum.
#pragma once

#include <string>

namespace older::secondline {

// The saved job dialog's features (",SaveAndPrint,SavedFilename,...,"), remembered when it opens
// and put back by its Cancel.
extern const char* const kSavedJobDialogList;
void SaveSavedJobDialogOptions();
bool RestoreSavedJobDialogOptions();
// The job type's saved job: the disk check, the print file's name, the dialog.
void OpenVariantSavedJobDialog();

// Finishing: the menu groups (and with `ownLists` the finishing features' lists) from the
// features, then the summary; the summary of staple, punch, fold and booklet finishing.
void SetVariantFinishingMenus(bool ownLists);
void SetBMFinishingOpts();
std::string VariantFinishingSummary(int staple, int punch, int fold, int booklet);
void UpdateFinishingSummary(int staple, int punch, int fold, int booklet);
void VariantBMStapling();
void VariantFinishingMimic();

// Levels: the band of a level against its maximum (0 Empty, 1 to 4 the quarters' pictures
// 1-24 ... 75-99, 5 Full; -1 for any other, a maximum of 0 included) and its percent.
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
void SetTonerStatusTooltip(const char* widget, int first, int end, int capacity);

}  // namespace older::secondline

// The trays' tooltip in percent of each tray's maximum (exported; no display uses it).
void SetTrayStatusTooltipPercentage(const char* widget);

extern "C" {
void SavedJobDialogCancel();
}
