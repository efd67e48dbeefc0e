// The LAN fax window and the cover sheet set-up window: the callbacks that write the fax
// session's cover sheet data, and the cover sheet summary both windows show.
#pragma once

extern "C" {

// Shows "Lan Fax Window" and rebuilds the summary (also when the window cannot be shown).
void InvokeLanFaxWindow();
// Takes the cover sheet switch and note into the session and makes sure the dialing prefix and
// credit card features can be read; the window stays open when a feature cannot be read.
void LanFaxWindowOK();
// Nothing is saved, so Cancel only closes: what was changed in the window stays, and the job
// carries it (TakeLanFaxCoverSheet).
void LanFaxWindowCancel();

// "Cover Sheet Setup Window": Show saves its features and opens it; OK takes the choices into
// the session; Cancel puts the features back. Each rebuilds the summary.
void M5ShowFaxCoverSheetSetupDialog();
void M5FaxCoverSheetSetupDialogOK();
void M5FaxCoverSheetSetupDialogCancel();
// The cover sheet summary (markup) into "Sender Info" and "CoverSheetTab Sender Info"; with
// "Show Sender Info" 0 the session's sender data follow the sender features.
void M5UpdateCoverSheetSummary();

}  // extern "C"

// The fax session's cover sheet switch and note as the LAN fax window's features hold them,
// whichever button closed the window; false, logged in the caller's name ("<caller>() - Cannot
// find feature ..."), when one cannot be read (the session keeps what it had).
bool TakeLanFaxCoverSheet(const char* caller);
