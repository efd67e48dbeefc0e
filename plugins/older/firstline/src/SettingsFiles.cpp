// The queue settings modes' OK button: the settings become the installation's settings file.
#include <olderplugin/FirstLine.h>

#include <olderplugin/SharedRoutines.h>

#include <string>

extern "C" void InvokeWriteZOLT()
{
    if (pDriverGlobals == nullptr) return;
    const std::string file = pDriverGlobals->getExecutableLocation() + "/.settings";
    older::SaveAttributes(file.c_str(), true);
    // Saving is the whole of the queue settings modes: the program ends here.
    gtk_exit(0);
}
