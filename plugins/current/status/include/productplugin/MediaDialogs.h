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

// The custom size's width and height of one unit (inches when `inches`, else millimetres)
// converted as the custom size dialog's OK converts them: the hundredths and the other unit
// get the width not above the height, truncated to whole hundredths in single precision; the
// unit's own pair keeps its order. Nothing is logged.
enum class CustomSizeConversion {
    Converted,
    Unread,     // the unit's pair cannot be read
    Unwritten,  // a write failed: the hundredths lie outside their features' range
};
CustomSizeConversion ConvertCustomSize(bool inches);

// The custom size's fields a job's command line gave (the driver attribute "CommandLineFeatures")
// converted as the dialog's OK converts them, where the custom size is chosen: those of the unit
// given, or of the unit "PaperUnits" names when both are. False, logged, when the size cannot be
// printed; true otherwise.
bool ConvertCustomSizeGivenWithJob();
}  // namespace kest
