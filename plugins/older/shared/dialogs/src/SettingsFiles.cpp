// The saved settings: the queue settings modes' OK button writes the installation's settings file
// and ends the program; "Load..." and "Save As..." choose a settings file in a file selection
// dialog of the host, built at its first opening and kept.
#include <olderplugin/SettingsFiles.h>

#include <olderplugin/FileDialog.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>

#include <string>

namespace older {

GTKObject* pLoadSettingsDialog = nullptr;
GTKObject* pSaveSettingsDialog = nullptr;

}  // namespace older

extern "C" void InvokeWriteZOLT()
{
    if (pDriverGlobals == nullptr) return;
    const std::string file = pDriverGlobals->getExecutableLocation() + "/.settings";
    // Saving is the whole of the queue settings modes: the program ends here, with 1 when the
    // settings were not saved, unless the model keeps the window for another try; a run that
    // then ends without a save that worked still says so.
    const bool saved = older::SaveAttributes(file.c_str(), true);
    if (!saved && older::Profile().failedSaveKeepsWindow) {
        pDriverGlobals->noteSettingsUnsaved(true);
        PopupMessageDialog(2, nullptr, "The queue settings could not be saved.");
        return;
    }
    gtk_exit(saved ? 0 : 1);
}

void LoadSettingsDialogCancel()
{
    older::ShowWidget("LoadSettingsDialog", false);
}

void SaveSettingsDialogCancel()
{
    older::ShowWidget("SaveSettingsDialog", false);
}

extern "C" {

void InvokeLoadSettingsDialog()
{
    older::OpenFileDialog({older::pLoadSettingsDialog, "LoadSettingsDialog", "Load...",
                           LoadSettingsDialogOk, LoadSettingsDialogCancel, "Main Driver Window",
                           ""});
}

void InvokeSaveSettingsDialog()
{
    older::OpenFileDialog({older::pSaveSettingsDialog, "SaveSettingsDialog", "Save As...",
                           SaveSettingsDialogOk, SaveSettingsDialogCancel, "Main Driver Window",
                           ""});
}

// The custom size units stay put while the file sets PaperUnits; the flag stays set afterwards.
void LoadSettingsDialogOk()
{
    std::string file;
    if (!older::ChosenFile("LoadSettingsDialog", file)) return;
    ClearEnableFlag("CustomPaperWidth");
    older::LoadAttributes(file.c_str(), false);
    SetEnableFlag("CustomPaperWidth");
    older::ShowWidget("LoadSettingsDialog", false);
    older::ShowWhatTheFeaturesHold();
}

void SaveSettingsDialogOk()
{
    std::string file;
    if (!older::ChosenFile("SaveSettingsDialog", file)) return;
    older::SaveAttributes(file.c_str(), false);
    older::ShowWidget("SaveSettingsDialog", false);
}

}  // extern "C"
