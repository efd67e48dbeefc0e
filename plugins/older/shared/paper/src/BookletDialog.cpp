// The booklet dialog's openers, as every line that has the first line's dialog takes them, sized by
// the model's facts. A window without the finisher's blocks (line A's) is titled and sized alone.
#include <olderplugin/BookletDialog.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/ListDialogs.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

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
    if (GetWidgetByName("FinisherFixed3") != nullptr)
        older::ShowWidget("FinisherFixed3", form.creation);
    SetWidgetPropertyByName(dialog, "Title", older::Translated(form.title).c_str(), 0, 0, 0.0f);
    int finisher = -1;
    if (GetFeatureOptValue("InstOptFinisher", &finisher) == -1.0f) finisher = -1;
    const OlderModelProfile& profile = older::Profile();
    // A finisher the model does not know leaves block and size as they were.
    if (finisher < profile.finisherCount) {
        const bool squareFold = finisher >= 0 && finisher == profile.squareFoldFinisher;
        const bool bookletMaker = older::HasBookletMaker(profile, finisher) || squareFold ||
                                  (profile.bookletModuleFeature != nullptr &&
                                   older::FeatureIndex(profile.bookletModuleFeature) > 0);
        if (GetWidgetByName("FinisherFixed") != nullptr)
            older::ShowWidget("FinisherFixed", bookletMaker);
        if (profile.squareFoldFinisher >= 0 &&
            GetWidgetByName("FinisherFixedSquareFold") != nullptr)
            older::ShowWidget("FinisherFixedSquareFold", squareFold);
        const OlderBookletDialog& size = profile.bookletDialog;
        int height = form.creation
                         ? (bookletMaker ? size.creationWithBookletMaker : size.creationWithout)
                         : (bookletMaker ? size.optionsWithBookletMaker : size.optionsWithout);
        if (squareFold)
            height =
                form.creation ? profile.squareFoldCreationHeight : profile.squareFoldOptionsHeight;
        SetWidgetPropertyByName(dialog, "Size", nullptr, size.width, height, 0.0f);
    }
    // The finishing menu shows no choice once its item has run.
    if (form.creation) {
        SetWidgetPropertyByName("FinishingSelection PopupMenu", "Value", nullptr, 0, 0, 0.0f);
    }
    older::OpenListDialog(dialog, BookletDialogFeatureList);
}

}  // namespace

extern "C" {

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
