// The second line's Defaults button, its booklet dialog openers and the paper type's summary
// callback; the other job option dialogs are the first line's.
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

namespace {

// Both openers show the booklet maker's block, and the taller dialog, for the finishers that have
// one; a finisher the model does not know leaves block and size as they were.
void OpenBookletDialog(const char* title, bool creation)
{
    const char* dialog = "BookletOptionsDialog";
    older::ShowWidget("FinisherFixed3", creation);
    SetWidgetPropertyByName(dialog, "Title", older::Translated(title).c_str(), 0, 0, 0.0f);
    const SecondLineProfile& profile = older::secondline::Profile();
    // A model without an installable finisher (the feature cannot be read) has no booklet maker.
    const int finisher = older::FeatureIndex("InstOptFinisher", -1);
    if (finisher < profile.common.finisherCount) {
        const bool bookletMaker = finisher >= 0 && finisher >= profile.firstBookletFinisher;
        older::ShowWidget("FinisherFixed", bookletMaker);
        const OlderBookletDialog& size = profile.common.bookletDialog;
        const int height =
            creation ? (bookletMaker ? size.creationWithBookletMaker : size.creationWithout)
                     : (bookletMaker ? size.optionsWithBookletMaker : size.optionsWithout);
        SetWidgetPropertyByName(dialog, "Size", nullptr, size.width, height, 0.0f);
    }
    if (creation) {
        SetWidgetPropertyByName("FinishingSelection PopupMenu", "Value", nullptr, 0, 0, 0.0f);
    }
    older::OpenListDialog(dialog, BookletDialogFeatureList);
}

}  // namespace

extern "C" {

void SetDefaultValueToAll()
{
    if (const auto setDefaults = older::secondline::Variant().setDefaults) return setDefaults();
    for (const char* list :
         {CustomPaperSizeFeatureList, SeparatorFeatureList, TextOptionsDialogFeatureList,
          ColorOptionsDialogFeatureList, AdvPaperFeatureList}) {
        SetFeaturesWithDefaultValue(list);
    }
    older::PresetMediaSelectionOpts();
    for (const char* list : {MainTabFeatureList, BookletDialogFeatureList, QelPaperFeatureList}) {
        SetFeaturesWithDefaultValue(list);
    }
    older::PresetMediaSelectionOpts();
    for (const char* list : {BookletDialogFeatureList, LayoutTabFeatureList,
                             AccountingDialogFeatureList, AdvancedTabFeatureList}) {
        SetFeaturesWithDefaultValue(list);
    }
    // The installable options are reset only where they are set: the queue settings modes.
    const int mode = older::DriverMode();
    if (mode == 2 || mode == 3) SetFeaturesWithDefaultValue(InstOptDialogFeatureList);
    // The summaries the media selection does not write show the defaults too.
    UpdateTextOptionsSummary();
    UpdateColorOptionsSummary();
}

void InvokeBookletOptionsDialog()
{
    SetFeatureWithIndex("PageLayout", 1, 4, 0);
    OpenBookletDialog("Booklet Options", false);
}

void InvokeBookletCreationDialog()
{
    OpenBookletDialog("Booklet Creation", true);
}

void UpdateAdvPaperTypeSummary()
{
    if (const auto chosen = older::secondline::Variant().paperTypeChosen) return chosen();
    older::UpdateAdvPaperSummary(true);
}

}  // extern "C"
