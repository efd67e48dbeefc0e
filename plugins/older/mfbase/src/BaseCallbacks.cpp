// The callbacks both multifunction base libraries export by the same names: the tray tooltip and
// the secure and delayed print dialogs' buttons, each the shared routine under the library's
// profile.
#include <olderplugin/MultifunctionBase.h>

#include <uikit/HostServices.h>

extern "C" {

int JustInTimeBidi()
{
    return older::mfbase::JustInTimeBidi(GetCallingWidget());
}

void SecureDialogOk()
{
    older::mfbase::SecureDialogOk();
}

void SecureDialogCancel()
{
    older::mfbase::SecureDialogCancel();
}

void HelpSecureCB()
{
    older::mfbase::HelpSecureCB();
}

void DialogOkDelayCB()
{
    older::mfbase::DialogOkDelayCB();
}

void CancelDelayCB()
{
    older::mfbase::CancelDelayCB();
}

void HelpDelayCB()
{
    older::mfbase::CancelDelayCB();
}

}  // extern "C"
