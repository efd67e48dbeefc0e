/*
 * Opening remembers the separator features' values, OK leaves the edits standing and Cancel puts
 * the remembered values back.
 */
#include <olderplugin/TransparencySeparators.h>

#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

extern "C" {
extern const char* SeparatorFeatureList;
}

namespace {

constexpr const char* kDialog = "TransparencySeparatorsDialog";

void FirstPaperItem()
{
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
}

}  // namespace

extern "C" {

void TransparencySeparatorMenuItemCallback()
{
    // Taken before the window shows, so Cancel returns to the values from before any edit.
    SaveFeaturesWithCurrentValue(SeparatorFeatureList);
    FirstPaperItem();
    older::ShowWidget(kDialog, true);
}

void SeparatorDialogOk()
{
    // Saves nothing: the next opening remembers the edited values anew.
    older::ShowWidget(kDialog, false);
    FirstPaperItem();
}

void SeparatorDialogCancel()
{
    older::CancelListDialog(kDialog, SeparatorFeatureList);
    FirstPaperItem();
}

}  // extern "C"
