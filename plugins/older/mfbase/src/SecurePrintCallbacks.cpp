// The multifunction base's secure dialog buttons under the names the printer plugins' windows
// bind: the host's job type checks the passcodes on OK; Cancel clears them.
#include <olderplugin/MultifunctionBase.h>

extern "C" {

void SecurePrintOk()
{
    older::mfbase::SecureDialogOk();
}

void SecurePrintCancel()
{
    older::mfbase::SecureDialogCancel();
}

}  // extern "C"
