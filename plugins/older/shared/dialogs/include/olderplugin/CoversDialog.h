// The covers dialogs of the models whose only special pages are covers, kept in features: the
// "Add Cover Special Pages Dialog" over the plugin's SPAddCoverList (its summary names the stored
// cover paper), and the plain "CoversDialog" over its CoverFeatureList.
#pragma once

extern "C" {
// The paper menu's "Covers..." item: the stored cover paper into the summary, the dialog's
// features remembered, the dialog shown.
void CoversMenuItemCallback();
// Copies the stored cover paper (CoverPaperSize, CoverPaperType, CoverPaperColor) into the
// dialog's paper choices and writes the summary.
void ParseCoversSettings();
// "SP Add Covers Summary": size, type and colour of the cover paper, those the window has.
void UpdateCoversSummary();
// OK: the choices stay; the dialog is hidden.
void CoversDialogCancel();
// Cancel and the window's close: the choices the dialog opened with come back.
void CoversDialogRevert();

// The plain covers dialog: opening shows the paper menu's first item again; OK remembers the
// covers, Cancel (and the close box) goes back to the last OK's.
void InvokeCoversDialog();
void CoverDialogOk();
void CoverDialogCancel();
}

namespace older {
// The front cover's paper chosen from "CFMediaMenu": "SPFrontCover Summary" names its colour
// ("CFColor_Yellow") and type ("CFType_Plain"), not its size; the menu shows its first entry
// again.
void FrontCoverPaperChosen();
}  // namespace older
