// The name entries of the job type dialogs, checked by the host's callbacks on each change or OK.
#include <olderplugin/JobNameEntries.h>

#include <olderplugin/JobTypeDialogs.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TicketComments.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

namespace {

constexpr const char* kProofDialog = "ProofPrintDialog";

void ValidateEntry(const char* name)
{
    if (GTKObject* entry = GetWidgetByName(name)) ValidateSavedFileFolderContent(entry);
}

}  // namespace

bool older::ValidateProofJobName(const char* name)
{
    if (name == nullptr) return false;
    const auto* at = reinterpret_cast<const unsigned char*>(name);
    while (*at == ' ') ++at;
    if (*at == '\0') return false;
    for (; *at != '\0'; ++at) {
        if (*at < 32 || *at > 254 || *at == '\'' || *at == '"') return false;
    }
    return true;
}

extern "C" {

void JobTypeSelectionCB()
{
    int jobType = -1;
    if (GetFeatureOptValue("JobType", &jobType) == -1.0f) return;
    const OlderJobTypes types = older::ActiveProfile() != nullptr ? older::ActiveProfile()->jobTypes
                                                                  : older::firstline::kJobTypes;
    const older::JobKind kind = older::KindOfJobType(jobType, types);
    older::ShowWidget("JobTypeUserName Label", kind == older::JobKind::Secure ||
                                                   kind == older::JobKind::Delay ||
                                                   kind == older::JobKind::Saved);
}

void ValidateSavedFolderContent()
{
    ValidateEntry("SavedFolder");
}

void ValidateSavedFileContent()
{
    ValidateEntry("SavedFilename");
}

void ProofPrintOk()
{
    // The entry takes at most 80 characters.
    char name[81] = {};
    GetWidgetPropertyByName("ProofJobName", "Value", name, sizeof name, nullptr, nullptr, nullptr);
    if (older::ValidateProofJobName(name)) older::ShowWidget(kProofDialog, false);
}

void ProofPrintCancel()
{
    SetWidgetPropertyByName("ProofJobName", "Value", "", 0, 0, 0.0f);
    older::ShowWidget(kProofDialog, false);
}

}  // extern "C"
