// The proof print dialog of every line that has one: the name it asks for goes into the job's
// ticket, so a name the ticket cannot carry keeps the dialog open.
#include <olderplugin/ProofPrint.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>
#include <uikit/TypedTexts.h>

#include <string_view>

namespace {

constexpr const char* kProofDialog = "ProofPrintDialog";

}  // namespace

bool older::ValidateProofJobName(const char* name)
{
    if (name == nullptr) return false;
    const std::string_view text(name);
    // Byte 255, which no UTF-8 text holds, is refused with them.
    return text.find_first_not_of(' ') != std::string_view::npos &&
           text.find('\xff') == std::string_view::npos &&
           kest::uikit::FirstUncarried(text, kest::uikit::kProofNameCharacters) ==
               std::string_view::npos;
}

extern "C" {

void ProofPrintOk()
{
    // The entry takes at most 80 characters.
    char name[81] = {};
    GetWidgetPropertyByName("ProofJobName", "Value", name, sizeof name, nullptr, nullptr, nullptr);
    // A name the job cannot take says why; a blank one keeps the dialog open as it is.
    if (older::RefusesTypedTexts(kProofDialog)) return;
    if (older::ValidateProofJobName(name)) older::ShowWidget(kProofDialog, false);
}

void ProofPrintCancel()
{
    SetWidgetPropertyByName("ProofJobName", "Value", "", 0, 0, 0.0f);
    older::ShowWidget(kProofDialog, false);
}

}  // extern "C"
