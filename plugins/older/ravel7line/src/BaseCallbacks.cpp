// The printer base library's and the multifunction base's callbacks that line B's definitions bind
// by name: the status set-up with its v2c retry, the tray tooltip, the secure dialog's buttons
// (under line B's names beside its own job-type dialogs' `SecureDialogOk`) and the separators
// menu item.
#include <olderplugin/MultifunctionBase.h>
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

// The multifunction base's buttons with its shared profile: the host's job type checks the
// passcodes; Cancel clears them.
void SecurePrintOk()
{
    older::mfbase::SecureDialogOk();
}

void SecurePrintCancel()
{
    older::mfbase::SecureDialogCancel();
}

}  // extern "C"
