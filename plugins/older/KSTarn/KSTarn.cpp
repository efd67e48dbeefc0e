// libKSTarn: the affiliate family library that thin plugins have the host load ("lib/libKSTarn",
// post-initialise entry KSTInitialize). Its LAN fax session, recipients, phonebooks and windows
// are the older plugins' shared LAN fax code (plugins/older/shared/lanfax) under the library's own
// class names, with the library's alternatives; its entry and job dialogs the multifunction base
// (plugins/older/mfbase) with libKSTarn's rules; its booklet, N-up buttons, settings and summaries
// Booklet.cpp, Summaries.cpp and the shared N-up buttons.
// The library's fax component entry answers 1 or 0.
#define KEST_OLDER_FAX_LIBRARY
#include <olderplugin/Base64.h>
#include <olderplugin/EntrySteps.h>
#include <olderplugin/FaxDialogProfile.h>
#include <olderplugin/FaxLibraryClasses.h>
#include <olderplugin/KSTarnDialogs.h>
#include <olderplugin/LanFaxDialogs.h>
#include <olderplugin/LookUpAtCall.h>
#include <olderplugin/MultifunctionBase.h>
#include <olderplugin/NupSelection.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>

#include <KSTarnDocuments.h>
#include <olderplugin/PrintHelpers.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

#include <string>

extern "C" {
const char* _CorvaneSOVersion = "1.0";
const char* _CorvaneSODisplayName = "Saikai Corvane Tarn Family Library";
int _lib_version = 1;
}

KEST_OLDER_FAX_CLASSES(KSTarnFax, KSTarnFaxRecipient, KSTarnFaxRecipientList)
KEST_OLDER_FAX_CLASS_MEMBERS(KSTarnFax, KSTarnFaxRecipient, KSTarnFaxRecipientList)

namespace {

// PJL mode 2 ("@PJL " lines), a comma in a number dialled as '-', records with "\r\n", the fax
// job a PJL direct-fax job.
constexpr older::FaxDialect kKSTarnDialect = {
    .pdlMode = 2,
    .linePrefix = "@PJL ",
    .commaAsDash = true,
    .recordLineEnd = "\r\n",
    .removeNReportsResult = true,
    .sessionBeforeWindows = false,
    .invokeFaxDialog = KSTInvokeFaxDialog,
    .newSession = []() -> Solent5Fax* { return new KSTarnFax; },
    .newRecipient = []() -> Solent5FaxRecipient* { return new KSTarnFaxRecipient; },
    .directFax = true,
    .senderWithSeveralRecipients = true,
    .typedTexts = older::kDirectFaxTypedTexts,
};
const bool kDialectChosen = (older::UseFaxDialect(kKSTarnDialect), true);
const bool kDialogsChosen = (older::SetFaxDialogProfile(&older::kKSTarnDialogs), true);

}  // namespace

extern "C" int InitializeFaxComponent();
// The job status window's set-up (BiDiStatus.cpp).
extern "C" bool InitializeBiDiStatus();

// The help fragments with the host's help browser, in order; nothing without one.
void RegisterM4HelpData()
{
    older::PSRegisterHelpData();
}

namespace {

// The fax component and the status window, with or without a window.
void StartServices()
{
    InitializeFaxComponent();
    InitializeBiDiStatus();
}

// libKSTarn's rules, with its start-up services, and what the shared routines ask of it: its help
// pages and their registration, the family's window title, the target names as they are.
const older::mfbase::Profile kProfile = [] {
    older::mfbase::Profile profile = older::mfbase::KSTarnRules();
    profile.common = {
        .familyName = "Corvane Opalis Pro",
        .showsJobTarget = false,
        .jobTargetProperty = "WidgetTextRaw",
        .titleSuffixInPrintModes = false,
        .installableOptionsTab = false,
        .helpPages = olderdocs::kHelpPages,
        .helpPageCount = std::size(olderdocs::kHelpPages),
        .registerHelp = RegisterM4HelpData,
    };
    profile.startServices = StartServices;
    return profile;
}();

// A feature list the loading plugin exports by name; null (logged) when it has none.
const char* PluginList(const char* name)
{
    const older::AbsentNameLog absent{3, "KSTarn", "The plugin exports no "};
    auto* list = older::LookUpAtCall<const char* const*>(name, absent);
    if (list == nullptr) return nullptr;
    if (*list == nullptr) older::LogAbsentName(name, absent);
    return *list;
}

}  // namespace

extern "C" int UpdateAdvPaperSummary(bool sizeChanged);

namespace {

// A routine of the loading plugin, run when it has one.
void RunPluginRoutine(const char* name)
{
    using Routine = void (*)();
    if (auto* routine =
            older::LookUpAtCall<Routine>(name, {2, "KSTarn", "The plugin has no ", "; skipped"}))
        routine();
}

}  // namespace

extern "C" {

// The advanced paper dialog under the plain names a thin plugin's window may bind: the plugin has
// the dialog itself, the library reaches it by name at the call.
void InvokeAdvPaperDialog()
{
    RunPluginRoutine("M5InvokeAdvPaperDialog");
}

void AdvPaperDialogCancel()
{
    RunPluginRoutine("M5AdvPaperDialogCancel");
}

}  // extern "C"

extern "C" {

void KSTInitialize()
{
    older::mfbase::SetActiveProfile(&kProfile);
    older::mfbase::Initialize();
    older::FollowTheNupList();
}

// The window of a plugin over the library has no installable options tab and no queue or file
// labels: only the title and the two closing buttons follow the mode. The print modes title the
// windows with the model's name as it is, the settings modes add " PS".
void SetDriverState(const char* modelName)
{
    older::SetDriverState(modelName, kProfile.common);
}

// The library's Base64 encoder, which the plugins over it call by name for their passcodes.
bool base64_encode(const unsigned char* input, unsigned length, char* output, unsigned outputSize)
{
    return older::base64_encode(input, length, output, outputSize);
}

void base64_encode_triple(const unsigned char triple[3], char result[4])
{
    older::base64_encode_triple(triple, result);
}

// Opens the advanced paper dialog with the store's paper, remembered for its Cancel.
int DisplayAdvPaperDialog()
{
    SetEnableFlag("CustomPaperWidth");
    const char* advanced = PluginList("AdvPaperFeatureList");
    const char* store = PluginList("QelPaperFeatureList");
    if (advanced != nullptr && store != nullptr) ReadFromQelPaperSelection(advanced, store);
    if (advanced != nullptr) SaveFeaturesWithCurrentValue(advanced);
    UpdateAdvPaperSummary(false);
    older::ShowWidget("Advanced Paper Selection Dialog", true);
    return 1;
}

}  // extern "C"
