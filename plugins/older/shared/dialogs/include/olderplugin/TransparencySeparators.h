// The thin lines' transparency separators dialog ("TransparencySeparatorsDialog", opened from the
// paper menu over the plugin's SeparatorFeatureList): the paper menu shows its first item again
// whichever way the dialog is left.
#pragma once

extern "C" {
void TransparencySeparatorMenuItemCallback();
void SeparatorDialogOk();
// Also the dialog's close box.
void SeparatorDialogCancel();
}
