// The media summaries of the special pages add dialogs, and keeping the two cover sides in step.
#pragma once

// True while SynchronizeFrontBackCoverMedia copies, so that the copies' own callbacks copy
// nothing back.
extern bool CoverMediaSyncBusy;

// Copies the five cover media choices from the front to the back (or back to front).
void SynchronizeFrontBackCoverMedia(bool frontToBack);

extern "C" {
// Rebuild a dialog's media summary from its size, type and colour (or inserter) choices; the
// cover ones also copy to the other side when both covers share their media.
void CFMediaSelectionCB();
void CBMediaSelectionCB();
void InsertMediaSelectionCB();
void ExceptionMediaSelectionCB();
// Resets the choices of the cover side no longer used, or copies the front to the back.
void CoverOptionChange();
}
