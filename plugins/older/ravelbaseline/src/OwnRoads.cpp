// The print buttons of the models whose print road is their own, and the custom paper dialog's
// buttons: their roads are not part of this plugin yet. Each says so in the log and leaves the
// window as it is; a Print pressed so is never reported as printed.
#include <olderplugin/RavelBaseLine.h>

#include <basekit/Logging.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>

#include <string>

namespace {

// A Print that prints nothing is an error; a paper dialog's button that does nothing is not.
void NotBuilt(const char* callback, int level = 1)
{
    const std::string text =
        std::string(callback) + ": the model's own print road is not part of this plugin yet";
    LogMessage(level, "OlderPlugin", text.c_str());
}

// The Print button of a model without its road: the run that asked to print ends with 1 when the
// window closes, as any run that did not print.
void PrintNotBuilt(const char* callback)
{
    if (pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability())
        pDriverGlobals->notePrintAsked();
    NotBuilt(callback);
}

}  // namespace

extern "C" {

void PSPrintButtonInvocation()
{
    PrintNotBuilt("PSPrintButtonInvocation");
}

void RavelR16PrintButtonInvocation()
{
    PrintNotBuilt("RavelR16PrintButtonInvocation");
}

void LarkinPrintButtonInvocation()
{
    PrintNotBuilt("LarkinPrintButtonInvocation");
}

void PrintCallback()
{
    PrintNotBuilt("PrintCallback");
}

int PaperSizeCallback()
{
    NotBuilt("PaperSizeCallback", 3);
    return 0;
}

void CloseCustomPaperDialog()
{
    NotBuilt("CloseCustomPaperDialog", 3);
}

}  // extern "C"
