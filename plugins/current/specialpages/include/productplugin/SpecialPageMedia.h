// The media summaries of the special pages add dialogs, and keeping the two cover sides in step.
// The covers are chosen in features that every model has; the inserts' and exceptions' dialogs
// belong to the special pages list, an optional part.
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
void InsertMediaSelectionCB();     // special pages list only
void ExceptionMediaSelectionCB();  // special pages list only
// Resets the choices of the cover side no longer used, or copies the front to the back.
void CoverOptionChange();
}

namespace kest {

// A media dialog's choices and the summary feature they are shown in.
struct SpecialPageMediaFeatures {
    const char* callback;
    const char* inserter;  // the dialog's inserter choice; null: none
    const char* media[3];  // size, type, colour
    const char* summary;
    // False: the size is looked up but the summary names the type and colour alone.
    bool showsSize = true;
};

// Sets the one- or three-line summary of the dialog's choices into its summary feature.
void ShowSpecialPageMediaSummary(const SpecialPageMediaFeatures& dialog);

}  // namespace kest
