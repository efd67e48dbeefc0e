// The second line's Defaults button and the paper type's summary callback; the other job option
// dialogs (the booklet dialog's openers among them) are the first line's.
#include <olderplugin/SecondLine.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/ListDialogs.h>
#include <olderplugin/PaperSelection.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

extern "C" {
extern const char* ColorOptionsDialogFeatureList;
}

namespace older::secondline {

// The paper summary and menus are the first line's.
bool UpdateAdvPaperSummary(bool sizeListChanged)
{
    return older::UpdateAdvPaperSummary(sizeListChanged);
}

void PresetMediaSelectionOpts()
{
    older::PresetMediaSelectionOpts();
}

}  // namespace older::secondline

extern "C" {

void SetDefaultValueToAll()
{
    if (const auto setDefaults = older::secondline::Variant().setDefaults) {
        setDefaults();
        older::ShowWhatTheFeaturesHold();
        return;
    }
    for (const char* list :
         {CustomPaperSizeFeatureList, SeparatorFeatureList, TextOptionsDialogFeatureList,
          ColorOptionsDialogFeatureList, AdvPaperFeatureList}) {
        older::SetListDefaults(list);
    }
    older::PresetMediaSelectionOpts();
    for (const char* list : {MainTabFeatureList, BookletDialogFeatureList, QelPaperFeatureList}) {
        older::SetListDefaults(list);
    }
    older::PresetMediaSelectionOpts();
    for (const char* list : {BookletDialogFeatureList, LayoutTabFeatureList,
                             AccountingDialogFeatureList, AdvancedTabFeatureList}) {
        older::SetListDefaults(list);
    }
    // The installable options are reset only where they are set: the queue settings modes.
    const int mode = older::DriverMode();
    if (mode == 2 || mode == 3) older::SetListDefaults(InstOptDialogFeatureList);
    // The summaries the media selection does not write show the defaults too.
    UpdateTextOptionsSummary();
    UpdateColorOptionsSummary();
    older::ShowWhatTheFeaturesHold();
}

void UpdateAdvPaperTypeSummary()
{
    if (const auto chosen = older::secondline::Variant().paperTypeChosen) return chosen();
    older::UpdateAdvPaperSummary(true);
}

}  // extern "C"
