// The proof print dialog of every line that has one: the name it asks for goes into the job's
// ticket, so a name the ticket cannot carry keeps the dialog open.
#include <olderplugin/ProofPrint.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

namespace {

constexpr const char* kProofDialog = "ProofPrintDialog";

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
