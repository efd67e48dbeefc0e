// "Default _All" over the model's lists (each tab's Defaults is a shared one-list Defaults), and
// the installable options dialog, which remembers the model's list on opening and puts it back on
// Cancel.
#include <olderplugin/Ravel6Line.h>

#include <olderplugin/ListDefaults.h>
#include <olderplugin/OneListTabDefaults.h>
#include <olderplugin/PrinterBase.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>

extern "C" {
extern const char* QelPaperFeatureList;

// The advanced paper dialog, the queue's paper and every tab; the installable options only where
// the window shows them (the queue settings modes).
void SetDefaultValueToAll()
{
    DefaultAdvPaperDialog();
    SetFeaturesWithDefaultValue(QelPaperFeatureList);
    SetMainTabDefault();
    SetOptionsTabDefault();
    SetLayoutTabDefault();
    SetAdvancedTabDefault();
    const int mode = older::DriverMode();
    if (mode == 2 || mode == 3) SetInstallableTabDefault();
}

void InvokeInstOptDialog()
{
    SaveFeaturesWithCurrentValue(InstallableTabFeatureList);
    older::ShowWidget("InstallableOptionsDialog", true);
}

void InstOptOk()
{
    older::ShowWidget("InstallableOptionsDialog", false);
}

void InstOptCancel()
{
    older::ShowWidget("InstallableOptionsDialog", false);
    RestoreFeaturesWithCurrentValue(InstallableTabFeatureList);
}

}  // extern "C"

namespace older::ravel6line {

void ForgetLineState()
{
    older::printerbase::SetPrintRoadHooks({});
}

}  // namespace older::ravel6line
