// The media summaries of the special pages add dialogs, and keeping the two cover sides in step.
// The covers are chosen in features that every model has; the inserts' and exceptions' dialogs
// belong to the special pages list, an optional part.
#pragma once

#include <string_view>

#include <productplugin/PluginContext.h>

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

// A special page's size choice and the features that hold the page's own custom size, width and
// height in hundredths of a millimetre: what the custom size dialog held at the page's OK, or what
// a ticket gave for it.
struct SpecialPageSizeFeatures {
    const char* size;
    const char* width;
    const char* height;
};

// The page of a size feature ("CFSize", "CBSize", "InsertSize", "ExceptionSize"); null for any
// other feature.
const SpecialPageSizeFeatures* SpecialPageSizeOf(std::string_view sizeFeature);

// Whether the size feature's current option is the model's custom size.
bool OnCustomSize(const PluginContext& context, const char* sizeFeature);

// The custom size the page of the size feature holds; where the model keeps none for the page
// (or it holds no size), the custom size dialog's current one.
void CustomSizeOfPage(const PluginContext& context, const char* sizeFeature, int& width,
                      int& height);

// A page whose size is the custom one takes the custom size dialog's current width and height:
// each special pages dialog's OK, for each size it offers.
void TakeCustomPaperSize(const char* sizeFeature);

}  // namespace kest
