// Line C's saved settings: "Save As..." and "Load..." choose a settings file in the host's file
// selection dialogs (made at their first opening and kept), and libKSTarn writes or applies it.
// Saving over an existing file asks first; the file selection stays open until it is answered.
#include <olderplugin/KSTarnLineSettings.h>

#include <olderplugin/FileDialog.h>
#include <olderplugin/KSTarnLineBase.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/FileObject.h>
#include <uikit/Host.h>

#include <string>

namespace {

// The chosen path as the dialogs hand it over; a longer one is refused.
constexpr std::size_t kPathBufferSize = 1024;

GTKObject* pSaveDialog = nullptr;
GTKObject* pLoadDialog = nullptr;
// The file the save dialog chose last, which the overwrite question's Yes writes.
std::string chosenPath;

void SaveChosenFile()
{
    older::kstarnline::base::SaveAttributes(chosenPath.c_str(), false);
    older::ShowWidget("SaveSettingsDialog", false);
}

void OverwriteAnswered(int response)
{
    SaveAsOverwritePopupCallback(nullptr, response);
}

}  // namespace

void SaveAsOverwritePopupCallback(GTKObject*, int response)
{
    constexpr int kYes = -8;
    if (response == kYes) SaveChosenFile();
    CloseCurrentPopupDialog();
}

extern "C" {

void PSInvokeSaveSettingsDialog()
{
    older::OpenFileDialog({pSaveDialog, "SaveSettingsDialog", "Save As...", PSSaveSettingsDialogOk,
                           PSSaveSettingsDialogCancel, "Main Driver Window", ""});
}

void PSInvokeLoadSettingsDialog()
{
    older::OpenFileDialog({pLoadDialog, "LoadSettingsDialog", "Load...", PSLoadSettingsDialogOk,
                           PSLoadSettingsDialogCancel, "Main Driver Window", ""});
}

void PSSaveSettingsDialogOk()
{
    std::string path;
    if (!older::ChosenFile("SaveSettingsDialog", path, kPathBufferSize)) return;
    chosenPath = path;
    FileObject file;
    if (!file.doesPathExist(chosenPath.c_str())) {
        SaveChosenFile();
        return;
    }
    const std::string question = older::Translated("The Saved Setting \"") + StripPath(chosenPath) +
                                 older::Translated(
                                     "\" already exists.\r\nAre you sure you "
                                     "want to replace it?");
    PopupMessageDialog(3, OverwriteAnswered, question.c_str());
}

// The custom size stays put while the file sets its units; the flag is set again afterwards.
void PSLoadSettingsDialogOk()
{
    std::string path;
    if (!older::ChosenFile("LoadSettingsDialog", path, kPathBufferSize)) return;
    chosenPath = path;
    ClearEnableFlag("CustomPaperWidth");
    older::kstarnline::base::LoadAttributes(chosenPath.c_str(), false);
    SetEnableFlag("CustomPaperWidth");
    older::ShowWidget("LoadSettingsDialog", false);
    older::ShowWhatTheFeaturesHold();
}

void PSSaveSettingsDialogCancel()
{
    older::ShowWidget("SaveSettingsDialog", false);
}

void PSLoadSettingsDialogCancel()
{
    older::ShowWidget("LoadSettingsDialog", false);
}

}  // extern "C"
