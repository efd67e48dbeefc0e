// "Default _All" over the model's lists (each tab's Defaults is a shared one-list Defaults).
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
    older::SetListDefaults(QelPaperFeatureList);
    SetMainTabDefault();
    SetOptionsTabDefault();
    SetLayoutTabDefault();
    SetAdvancedTabDefault();
    const int mode = older::DriverMode();
    if (mode == 2 || mode == 3) SetInstallableTabDefault();
}

}  // extern "C"

namespace older::ravel6line {

void ForgetLineState()
{
    older::printerbase::SetPrintRoadHooks({});
}

}  // namespace older::ravel6line
