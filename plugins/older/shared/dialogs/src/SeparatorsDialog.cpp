// The separators dialog of the lines that remember its list on opening, apart from the other list
// dialogs so that a line with separators of its own can take those alone.
#include <olderplugin/ListDialogs.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

extern "C" {

void InvokeSeparatorsDialog()
{
    older::OpenListDialog("SeparatorsDialog", SeparatorFeatureList);
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 1, 0, 0.0f);
}
void SeparatorDialogOk()
{
    older::ShowWidget("SeparatorsDialog", false);
}
void SeparatorDialogCancel()
{
    older::CancelListDialog("SeparatorsDialog", SeparatorFeatureList);
}

}  // extern "C"
