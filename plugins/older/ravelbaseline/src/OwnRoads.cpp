// The print buttons of the models whose print road is their own, and the custom paper dialog's
// buttons: their roads are not part of this plugin yet. Each says so in the log and leaves the
// window as it is, so that nothing is reported as printed.
#include <olderplugin/RavelBaseLine.h>

#include <basekit/Logging.h>

#include <string>

namespace {

void NotBuilt(const char* callback)
{
    const std::string text =
        std::string(callback) + ": the model's own print road is not part of this plugin yet";
    LogMessage(1, "OlderPlugin", text.c_str());
}

}  // namespace

extern "C" {

void PSPrintButtonInvocation()
{
    NotBuilt("PSPrintButtonInvocation");
}

void RavelR16PrintButtonInvocation()
{
    NotBuilt("RavelR16PrintButtonInvocation");
}

void LarkinPrintButtonInvocation()
{
    NotBuilt("LarkinPrintButtonInvocation");
}

void PrintCallback()
{
    NotBuilt("PrintCallback");
}

int PaperSizeCallback()
{
    NotBuilt("PaperSizeCallback");
    return 0;
}

void CloseCustomPaperDialog()
{
    NotBuilt("CloseCustomPaperDialog");
}

}  // extern "C"
