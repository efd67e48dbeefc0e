// Line E's tab and dialog defaults, "Default _All" by the model's form, and the job type's and
// separators' window callbacks the models with a PostScript road of their own bind.
#include <olderplugin/RavelBaseLine.h>

#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/ListDefaults.h>
#include <olderplugin/LookUpAtCall.h>
#include <olderplugin/OneListTabDefaults.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>

#include <string>

extern "C" {
extern const char* ImageOptionsTabFeatureList;
extern const char* QelPaperFeatureList;
extern const char* CustomDialogFeatureList;
// Lists the shared one-list Defaults name that no model of the line has.
const char* TextTabFeatureList = ",";
const char* SeparatorFeatureList = ",";
}

namespace {

bool SettingsMode()
{
    const int mode = older::DriverMode();
    return mode == 2 || mode == 3;
}

}  // namespace

extern "C" {

void SetImageOptionsTabDefault()
{
    older::SetListDefaults(ImageOptionsTabFeatureList);
}

void SetCustomDialogDefault()
{
    older::SetListDefaults(CustomDialogFeatureList);
}

// "Default _All": the setters by the names the plugin exports; the installable options only where
// the window shows them (the queue settings modes).
void SetDefaultValueToAll()
{
    switch (older::ravelbaseline::Profile().defaultAll) {
        case RavelBaseLineDefaultAll::PaperAndTabs:
            DefaultAdvPaperDialog();
            older::SetListDefaults(QelPaperFeatureList);
            SetMainTabDefault();
            SetOptionsTabDefault();
            SetLayoutTabDefault();
            SetAdvancedTabDefault();
            break;
        case RavelBaseLineDefaultAll::TabsAndImageOptions:
            SetMainTabDefault();
            SetLayoutTabDefault();
            SetAdvancedTabDefault();
            SetImageOptionsTabDefault();
            break;
        case RavelBaseLineDefaultAll::Tabs:
            SetMainTabDefault();
            SetLayoutTabDefault();
            SetAdvancedTabDefault();
            break;
    }
    if (SettingsMode()) SetInstallableTabDefault();
}

// The secure job's set-up: the dialog opens with the file's name and the user as the job's name
// and owner.
void PSJobTypeSetCallback()
{
    if (older::FeatureIndex("JobType", 0) != 1) return;
    const std::string name = older::ravelbaseline::JobBaseName();
    const std::string owner = older::ravelbaseline::UserName();
    SetWidgetPropertyByName("SecureJobName", "Value", name.c_str(), 0, 0, 0.0f);
    SetWidgetPropertyByName("SecureJobOwner", "Value", owner.c_str(), 0, 0, 0.0f);
    older::RememberDialog("SecureDialog", nullptr);
    older::ShowWidget("SecureDialog", true);
}

// The separators are the advanced paper dialog's second page; libRavelBase opens the dialog.
void PSSeparatorMenuItemCB()
{
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
    SetWidgetPropertyByName("Adv Paper Tab Set", "Value", nullptr, 1, 0, 0.0f);
    auto display = older::LookUpAtCall<int (*)()>("DisplayAdvPaperDialog",
                                                  {2, "OlderPlugin", "No loaded library has "});
    if (display != nullptr) display();
}

// Exported beside the base library's job type callback, which the window binds in its place.
void RavelR16JobTypeSetCallback()
{
    std::string option;
    if (!GetFeatureOptStr("JobType", option)) return;
    if (option == "Secure") {
        older::RememberDialog("SecureDialog", nullptr);
        if (jobTypeFeature != nullptr) jobTypeFeature->setSecureDialog(true);
    } else if (option == "FaxV1") {
        auto invoke = older::LookUpAtCall<void (*)()>("M40InvokeFaxDialog",
                                                      {2, "OlderPlugin", "No loaded library has "});
        if (invoke != nullptr) invoke();
    }
}

}  // extern "C"
