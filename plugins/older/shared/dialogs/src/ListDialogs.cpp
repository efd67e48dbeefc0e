// The dialogs that only remember their feature list on opening and put it back on Cancel, and the
// About box, which every line takes as they are.
#include <olderplugin/ListDialogs.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TextOptions.h>
#include <uikit/Host.h>

namespace older {

void (*bookletFinishingChosen)() = nullptr;

// The installable options the dialog shows: the model's own list where the exported one names
// other features.
const char* InstOptDialogFeatures()
{
    const char* own = Profile().instOptDialogFeatures;
    return own != nullptr ? own : InstOptDialogFeatureList;
}

}  // namespace older

extern "C" {

void InvokeInstOptDialog()
{
    older::OpenListDialog("InstallableOptionsDialog", older::InstOptDialogFeatures());
}
void InstOptOk()
{
    older::ShowWidget("InstallableOptionsDialog", false);
}
void InstOptCancel()
{
    older::CancelListDialog("InstallableOptionsDialog", older::InstOptDialogFeatures());
    // The host puts the options back silently: the widgets that follow them are brought in line.
    if (const auto restored = older::Profile().installableOptionsRestored) restored();
}

void CancelDelayCB()
{
    older::CancelListDialog("Delay Dialog", DelayPrintDialogFeatureList);
}

void BookletDialogOK()
{
    const float margin = older::Profile().bookletEdgeToEdgeMargin;
    if (margin >= 0.0f && older::FeatureIndex("EdgeToEdgePrinting", -1) == 0) {
        for (const char* widget : {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin"})
            SetWidgetPropertyByName(widget, "Value", nullptr, 0, 0, margin);
    }
    older::ShowWidget("BookletOptionsDialog", false);
    if (older::bookletFinishingChosen != nullptr) older::bookletFinishingChosen();
}
// Cancel puts back every control the dialog shows, the page order and orientation too, which
// some lines' lists leave out.
void BookletDialogCancel()
{
    older::ShowWidget("BookletOptionsDialog", false);
    older::PutBackDialog("BookletOptionsDialog", BookletDialogFeatureList);
}

void InvokeTextOptionsDialog()
{
    older::OpenListDialog("TextOptionsDialog", TextOptionsDialogFeatureList);
}
void TextOptionsOk()
{
    UpdateTextOptionsSummary();
    older::ShowWidget("TextOptionsDialog", false);
}
void TextOptionsCancel()
{
    older::PutBackDialog("TextOptionsDialog", TextOptionsDialogFeatureList);
    UpdateTextOptionsSummary();
    older::ShowWidget("TextOptionsDialog", false);
}

void InvokeAboutDialog()
{
    older::ShowWidget("AboutDialog", true);
}
void CloseAboutDialog()
{
    older::ShowWidget("AboutDialog", false);
}

}  // extern "C"
