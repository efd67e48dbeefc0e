// The advanced paper dialog under the plain names a base library answers for the thin plugins
// whose windows bind them: the opener, the OK button (which closes the dialog with its choice)
// and Cancel, the shared dialog's own routines under the names those windows know.
#include <olderplugin/AdvPaperDialog.h>

extern "C" {

void InvokeAdvPaperDialog()
{
    M5InvokeAdvPaperDialog();
}

void CloseAdvPaperDialog()
{
    M5AdvPaperDialogOk();
}

// The OK button's name in the printer plugins' windows.
void AdvPaperDialogOk()
{
    M5AdvPaperDialogOk();
}

void AdvPaperDialogCancel()
{
    M5AdvPaperDialogCancel();
}

}  // extern "C"
