// The printer base library's callbacks that line B's definitions bind by name: the status set-up
// with its v2c retry, the tray tooltip and the separators menu item. The secure dialog's buttons
// (under line B's names beside its own job-type dialogs' `SecureDialogOk`) are the multifunction
// base's, as the printer plugins' windows bind them.
#include <olderplugin/PrinterBase.h>
#include <olderplugin/Ravel7Line.h>

#include <uikit/HostServices.h>

extern "C" {

void R3InitializeSNMPv3()
{
    older::printerbase::Initialize(true);
}

int JustInTimeBidi()
{
    return older::printerbase::JustInTimeBidi(GetCallingWidget());
}

int DefaultDialogCallback()
{
    return older::printerbase::DefaultDialogCallback(GetCallingWidget());
}

int TransparencySeparatorMenuItemCallback()
{
    older::printerbase::TransparencySeparatorMenuItem(DisplayAdvPaperDialog);
    return 1;
}

}  // extern "C"
