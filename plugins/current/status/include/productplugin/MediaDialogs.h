// The media summary (main window and the special pages dialogs), the media mimic, and the custom
// and advanced paper dialogs, which keep the paper size in inches, millimetres and hundredths of
// a millimetre in step.
#pragma once

extern "C" {

// Rebuilds the media summary, the mimic and then the finishing summary.
void UpdateMediaSummary();

// GUI callbacks of the custom paper dialog ("Custom Paper Frame").
void InvokeCustomPaperDialog();
void CustomPaperDialogOK();
void CustomPaperDialogCancel();
// GUI callbacks of the advanced paper dialog ("Advanced Paper Selection Dialog").
void InvokeAdvancedPaperDialog();
void AdvancedPaperDialogOK();
void AdvancedPaperDialogCancel();

// GUI callback of the paper unit: with the custom size chosen, fills the size pair of the new
// unit from the pair of the unit shown before the switch (kest::FollowShownPaperUnit). Models
// with the capability PaperUnitConversion only.
void ConvertMediaUnits();

}  // extern "C"

// Selects the mimic's base and overlay pictures from the paper type and colour.
void UpdateMediaMimic();
// Sets the four size features of the chosen standard size from the model's media table.
void UpdateAdvancedPaperSizeSettings();

namespace kest {
// A model that converts the custom size at a unit switch takes "PaperUnits" as the unit the size
// is shown in (the media summary calls it, which whatever set the unit runs).
void FollowShownPaperUnit();
// Hundredths of a millimetre of a length in millimetres, truncated toward zero; 0 for a value
// that is no number, and the int limits for one beyond them.
int HundredthsOfMillimetre(float millimetres);
}  // namespace kest
