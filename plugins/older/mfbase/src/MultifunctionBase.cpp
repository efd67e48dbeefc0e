/*
 * Runs the base's start-up, the tray tooltip and the dialog buttons under one active profile,
 * whose flags and hooks decide where the libraries differ. SetActiveProfile must come before
 * Initialize, which calls the profile's start hooks. The button handlers read the host's widgets
 * and pass the outcome on to the job type feature. The delay dialog's OK also stores its time in a
 * state that Delay() hands out by reference, so a later OK shows through it.
 */
#include <olderplugin/MultifunctionBase.h>

#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/LookUpAtCall.h>
#include <olderplugin/SharedRoutines.h>

#include <basekit/Logging.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Features.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/Validation.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

// The printer status session: the loading plugin's (or its status library's), null while
// printer status is off.
extern BaseBiDiSession* pBiDi;

namespace older::mfbase {
namespace {

const Profile kShared;
// Never null: it starts at the shared defaults and SetActiveProfile falls back to them, so the
// routines below use it without a test.
const Profile* gProfile = &kShared;
DelayTime gDelay;

// The text is released as an array; unique_ptr's default deleter for char would use plain delete,
// which does not match new[].
struct TextFree {
    void operator()(char* text) const { delete[] text; }
};
using HostText = std::unique_ptr<char, TextFree>;

// An entry's "Value" as the host hands it out; null when the widget or property is missing.
HostText EntryText(const char* widget)
{
    const GTKObject* found = GetWidgetByName(widget);
    return HostText(found != nullptr ? found->getWidgetPropertyStr("Value") : nullptr);
}

// A number typed into an entry replaces `value`; anything else leaves it.
void TakeNumber(const char* widget, int& value, bool* present = nullptr)
{
    // The flag reports that the entry's text could be read, not that a number was taken from it.
    const HostText text = EntryText(widget);
    if (present != nullptr) *present = text != nullptr;
    if (text != nullptr && !ValidateEntryDigit(text.get())) {
        // An entry of many digits stays a bounded number.
        const long number = std::strtol(text.get(), nullptr, 10);
        // strtol stops at the largest long on overflow, so the comparison holds for input of any
        // length: "123456" becomes 9999, and the narrowing to int cannot overflow.
        value = number > 9999 ? 9999 : static_cast<int>(number);
    }
}

}  // namespace

void SetActiveProfile(const Profile* profile)
{
    // Only the pointer is kept, here and for the common part below, so the profile must live as
    // long as it is active.
    gProfile = profile != nullptr ? profile : &kShared;
    older::SetActiveProfile(profile != nullptr ? &profile->common : nullptr);
}

const Profile& ActiveProfile()
{
    return *gProfile;
}

void Initialize()
{
    if (pDriverDirector != nullptr) {
        pDriverPDLWriter = static_cast<PostscriptPDLWriter*>(
            pDriverDirector->fetchResource("PostscriptPDLWriter"));
    }
    if (pDriverGlobals != nullptr) pDriverGlobals->setCustomCLODisplayHandler(PSCLOHandler);
    // Runs after the writer and the command line handler are in place, so the profile's services
    // can rely on both where the host supplied them.
    if (gProfile->startServices != nullptr) gProfile->startServices();
    if (pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability() &&
        gProfile->common.registerHelp != nullptr) {
        gProfile->common.registerHelp();
    }
}

// Returns 0 without a session or trays, leaving the tooltip as it was. Once there are trays it
// returns 1, even when no tooltip was set.
int JustInTimeBidi(GTKObject* widget)
{
    if (pBiDi == nullptr) return 0;
    const int count = pBiDi->getBiDiValueCount("prtInputMediaName");
    if (count <= 0) return 0;
    // Allocated once and never freed, so the text outlives the call and is not destroyed at exit;
    // the next call overwrites it.
    static std::string* tooltip = new std::string;
    tooltip->clear();
    bool lastAnswered = false;
    for (int i = 0; i < count; ++i) {
        bool answered = false;
        std::string value;
        // Each read adds its value and separator only when it succeeds.
        const struct {
            const char* section;
            const char* separator;
        } kReads[] = {{"prtInputName", ": "},
                      {"prtInputMediaSize", ", "},
                      {"prtInputMediaName", ", "},
                      {"prtInputMediaColor", ""}};
        // A tray answering "Tray 1", "Letter", "Plain" and "White" gives "Tray 1: Letter, Plain,
        // White"; without the size it gives "Tray 1: Plain, White".
        for (const auto& read : kReads) {
            if (!pBiDi->getRecipientData(read.section, i, value)) continue;
            *tooltip += value + read.separator;
            answered = true;
        }
        // The last tray gets no line feed. Under trayLineFeedOnlyAfterValues a silent tray adds no
        // blank line either.
        if (i < count - 1 && (answered || !gProfile->trayLineFeedOnlyAfterValues)) {
            *tooltip += "\n";
        }
        lastAnswered = answered;
    }
    // Under the flag a silent last tray suppresses the tooltip, even if earlier trays answered.
    const bool show = gProfile->tooltipOnlyWhenLastTrayAnswered ? lastAnswered : !tooltip->empty();
    if (show && widget != nullptr) widget->setWidgetProperty("Tooltip", tooltip->c_str());
    return 1;
}

bool CallByName(const char* name)
{
    // The name is called through a pointer without parameters or result, so it must belong to a
    // function of just that form.
    auto* function = older::LookUpAtCall<void (*)()>(
        name, {2, "MultifunctionBase", "No loaded object has ", "; nothing done"});
    if (function == nullptr) return false;
    function();
    return true;
}

const DelayTime& Delay()
{
    return gDelay;
}

void SecureDialogOk()
{
    if (older::RefusesTypedTexts("SecureDialog")) return;
    // A profile's own handler replaces the rest of this routine, so it must also hide the dialog.
    if (gProfile->secureDialogOk != nullptr) {
        gProfile->secureDialogOk();
        return;
    }
    // The model's passcodes, as the command line's Secure= takes them.
    if (jobTypeFeature != nullptr && jobTypeFeature->validatePassCodes(true)) {
        ShowWidget("SecureDialog", false);
    }
}

void SecureDialogCancel()
{
    if (jobTypeFeature != nullptr) jobTypeFeature->clearPassEntries();
    PutBackDialog("SecureDialog", nullptr);
    ShowWidget("SecureDialog", false);
}

void HelpSecureCB()
{
    if (jobTypeFeature != nullptr) jobTypeFeature->setSecureDialog(false);
}

void DialogOkDelayCB()
{
    bool hourTyped = false;
    TakeNumber("PKeyDelayHr", gDelay.hour, &hourTyped);
    // With this flag a typed 3 is stored as 15 when PrintAmpm stands at index 1; without it the
    // hour stays 3 and only the pm mark tells the afternoon.
    if (gProfile->delayHourByAmPmFeature && hourTyped) {
        int index = 0;
        if (GetFeatureOptValue("PrintAmpm", &index) != -1.0f && index == 1) gDelay.hour += 12;
    }
    TakeNumber("PKeyDelayMin", gDelay.minute);
    // Each OK takes the choice as it stands now, so a morning chosen later counts.
    const HostText ampm = EntryText("PrintAmpm");
    gDelay.pm = ampm != nullptr && std::strcmp(ampm.get(), "PM") == 0;
    if (jobTypeFeature != nullptr) jobTypeFeature->setDelayDialog(false);
}

// Leaves gDelay alone, so the time of the last OK stays in force.
void CancelDelayCB()
{
    PutBackDialog("Delay Dialog", nullptr);
    if (jobTypeFeature != nullptr) jobTypeFeature->setDelayDialog(false);
}

}  // namespace older::mfbase
