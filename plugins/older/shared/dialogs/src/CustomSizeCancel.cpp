// The custom size dialog's Cancel, apart from the other list dialogs so that a base library that
// has its own of those takes it alone.
#include <olderplugin/ListDialogs.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

extern "C" {

// The host's own custom size dialog remembers nothing for the plugin: cancelling hides it and puts
// the custom size back from the list's last remembered values.
void CancelCustomCB()
{
    older::ShowWidget("Custom Paper Frame", false);
    RestoreFeaturesWithCurrentValue(CustomPaperSizeFeatureList);
}

}  // extern "C"
