// The dialogs that only remember and restore their feature list, and the main window's Defaults
// button.
#include <olderplugin/FirstLine.h>

#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SpecialPages.h>

namespace {

// The booklet dialog serves two openers: the layout tab's "Booklet Options..." and the finishing
// menu's "Booklet Creation...". The latter also offers booklet layout and page borders; both show
// booklet finishing only with the finisher that has the booklet maker, and size the dialog to what
// it shows.
struct BookletDialogForm {
    const char* title;
    bool creation;
};

void OpenBookletDialog(const BookletDialogForm& form)
{
    const char* dialog = "BookletOptionsDialog";
    older::ShowWidget("FinisherFixed3", form.creation);
    SetWidgetPropertyByName(dialog, "Title", older::Translated(form.title).c_str(), 0, 0, 0.0f);
    int finisher = -1;
    if (GetFeatureOptValue("InstOptFinisher", &finisher) == -1.0f) finisher = -1;
    const OlderModelProfile& profile = older::Profile();
    const bool bookletMaker = older::HasBookletMaker(profile, finisher);
    older::ShowWidget("FinisherFixed", bookletMaker);
    const OlderBookletDialog& size = profile.bookletDialog;
    const int height = form.creation
                           ? (bookletMaker ? size.creationWithBookletMaker : size.creationWithout)
                           : (bookletMaker ? size.optionsWithBookletMaker : size.optionsWithout);
    SetWidgetPropertyByName(dialog, "Size", nullptr, size.width, height, 0.0f);
    // The finishing menu shows no choice once its item has run.
    if (form.creation) {
        SetWidgetPropertyByName("FinishingSelection PopupMenu", "Value", nullptr, 0, 0, 0.0f);
    }
    older::OpenListDialog(dialog, BookletDialogFeatureList);
}

}  // namespace

extern "C" {

// Each tab's "_Defaults" (the models that have them export these); "Default _All" runs them in
// the order the line resets its features.
void SetCustomPaperDialogDefault()
{
    SetFeaturesWithDefaultValue(CustomPaperSizeFeatureList);
}

void SetMainTabDefault()
{
    for (const char* list : {MainTabFeatureList, BookletDialogFeatureList, QelPaperFeatureList}) {
        SetFeaturesWithDefaultValue(list);
    }
    older::PresetMediaSelectionOpts();
}

void SetLayoutTabDefault()
{
    for (const char* list : {BookletDialogFeatureList, LayoutTabFeatureList}) {
        SetFeaturesWithDefaultValue(list);
    }
}

void SetAdvancedTabDefault()
{
    SetFeaturesWithDefaultValue(AdvancedTabFeatureList);
}

void SetDefaultValueToAll()
{
    SetCustomPaperDialogDefault();
    for (const char* list :
         {SeparatorFeatureList, TextOptionsDialogFeatureList, AdvPaperFeatureList}) {
        SetFeaturesWithDefaultValue(list);
    }
    older::PresetMediaSelectionOpts();
    SetMainTabDefault();
    SetLayoutTabDefault();
    SetAdvancedTabDefault();
    // Only the queue settings modes show the installable options.
    const int mode = older::DriverMode();
    if (mode == 2 || mode == 3) SetFeaturesWithDefaultValue(InstOptDialogFeatureList);
}

// The saved job dialog remembers no list: cancelling only hides it.
void SavedJobDialogCancel()
{
    older::ShowWidget("SavedJobType Dialog", false);
}

void InvokeBookletOptionsDialog()
{
    SetFeatureWithIndex("PageLayout", 1, 4, 0);
    OpenBookletDialog({"Booklet Options", false});
}
void InvokeBookletCreationDialog()
{
    OpenBookletDialog({"Booklet Creation", true});
}
}  // extern "C"
