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
