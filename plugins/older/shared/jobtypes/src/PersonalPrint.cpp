// The personal saved print dialog's Cancel: a later personal saved job starts from empty entries.
#include <olderplugin/PersonalPrint.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

extern "C" {

void PersonalPrintCancel()
{
    for (const char* entry : {"PersonalJobName", "PersonalPassCode", "PersonalConfirmPass"})
        SetWidgetPropertyByName(entry, "Value", "", 0, 0, 0.0f);
    older::ShowWidget("PersonalSavedDialog", false);
}

}  // extern "C"
