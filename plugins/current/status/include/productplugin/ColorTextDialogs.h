// The colour options dialog with its summary label, and the text options dialog with its margins
// kept equal in inches and centimetres.
#pragma once

extern "C" {

// Rebuilds "AdvancedColorOptionsSummary": filled for the custom colour mode only.
void UpdateColorOptionsSummary();
// Derives the margins of the unit not being edited ("MarginUnits") from those being edited.
void UpdateMargins();

// GUI callbacks of the colour options dialog ("ColorOptionsDialog").
void InvokeColorOptionsDialog();
void ColorOptionsDialogOK();
void ColorOptionsDialogCancel();
// GUI callbacks of the text options dialog ("TextOptionsDialog").
void InvokeTextOptionsDialog();
void TextOptionsDialogOK();
void TextOptionsDialogCancel();

}  // extern "C"

namespace kest {

struct PluginContext;

// The margins given with a job (the command line, "CommandLineFeatures") converted as
// UpdateMargins converts them: from the set given (inches or centimetres), or from the set of the
// unit "MarginUnits" names when both sets are given or the unit alone is.
void ConvertMarginsGivenWithJob(const PluginContext& context);

}  // namespace kest
