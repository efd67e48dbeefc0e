// libOpalisProBase's services around the main window: the queue's settings (loaded, and saved
// once the default accounting codes pass their check), the paper and separator summaries, the
// window by driver mode and the help pages.
#include "ProBaseSettings.h"

#include "ProBaseAccounting.h"

#include <basekit/Logging.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SpecialPages.h>
#include <uikit/Features.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <uikit/ZoltRead.h>

#include <string>

namespace older::probase {

namespace {

// Returns as a value what Translatelabel writes through its reference, so a label can stand inside
// a concatenation. Label("Size") gives "Size: " when the text has no translation.
std::string Label(const char* text)
{
    std::string label;
    Translatelabel(text, label);
    return label;
}

}  // namespace

void Translatelabel(const char* text, std::string& label)
{
    label = Translated(text) + ": ";
}

bool LoadQueueSettings()
{
    // The older:: qualifier is needed: the plain name would find this function again and recurse
    // without end.
    const bool taken = older::LoadQueueSettings();
    if (!taken) UpdateZOLTSpecialPages();
    return taken;
}

void LoadAttributes(const char* file, bool flag)
{
    // With no file name or no reader nothing is parsed, and the special pages are left as they
    // are.
    if (file == nullptr || zoltRead == nullptr) return;
    if (!zoltRead->parseZoltFile(file, flag)) UpdateZOLTSpecialPages();
}

std::string DefaultCodesError(const std::string& checkerText)
{
    return checkerText + "\nYou must enter a Default User ID and Default Account ID\n" +
           " or select the Prompt for Every Job option";
}

bool SaveAttributes(const char* file, bool flag)
{
    if (file == nullptr) return false;
    // The codes are checked only when all three conditions hold; otherwise control goes straight
    // to the writing step below.
    if (flag && AccountingSystem() != 0 && FeatureIndex("AcctPrompt") != 0) {
        // The defaults are used: the user ID is required, the account ID for network accounting.
        std::string error;
        const char* failed = nullptr;
        // CheckAccountingID returns true for a code that fails, so a true result names the failed
        // feature. The else-if stops at the first failure, which keeps the checker's text in step
        // with the entry named. For the account ID the second argument is false only when
        // AccountingSystem() is 2, the same strictness the user ID gets in every case.
        if (CheckAccountingID("DefUserID", false, error)) {
            failed = "DefUserID";
        } else if (CheckAccountingID("DefAcctID", AccountingSystem() != 2, error)) {
            failed = "DefAcctID";
        }
        if (failed != nullptr) {
            const std::string message = DefaultCodesError(error);
            SetWidgetPropertyByName("SecureDialog Error Label", "WidgetText", "", 0, 0, 0.0f);
            SetWidgetPropertyByName("SecureDialog Error Label", "WidgetText", message.c_str(), 0, 0,
                                    0.0f);
            // The message is in the label before the window is shown. After that only the failing
            // entry is emptied; the other code stays as entered.
            ShowWidget("SecureDialog Error Window", true);
            SetFeatureOptValue(failed, "", 0);
            LogMessage(3, "OpalisProBase",
                       (std::string("SaveAttributes() - the default ") + failed +
                        " did not pass its check; the settings are not saved")
                           .c_str());
            return false;
        }
    }
    // The special pages have to be written between WriteZOLT and WriteZOLTEnd, and the end is
    // written only for a file whose start succeeded.
    if (WriteZOLT(file, flag)) {
        if (pSPObjList != nullptr) ProcessZOLTSpecialPages();
        WriteZOLTEnd();
    }
    return true;
}

void SaveQueueSettings()
{
    // Without the driver globals there is no directory to build the path from, so nothing is
    // saved, but the main loop is still told to quit.
    if (pDriverGlobals != nullptr) {
        const std::string file = pDriverGlobals->getExecutableLocation() + "/.settings";
        SaveAttributes(file.c_str(), true);
    }
    gtk_main_quit();
}

bool UpdateAdvPaperSummary(bool sizeChanged)
{
    // While AdvPaperSize is not enabled, the labels keep their former text.
    if (!FeatureEnabled("AdvPaperSize")) return true;
    std::string summary;
    std::string text;
    // Each part ends with "&#13;", the character reference for a carriage return, except the type,
    // which comes last. Size Letter, colour White and type Plain, with tray 0 and no custom
    // dimension, give "Size: Letter&#13;Color: White&#13;Type: Plain" when untranslated.
    if (WidgetValueText("AdvPaperSize", text)) {
        summary = Label("Size") + text;
        if (pFeatures != nullptr) pFeatures->AppendCustomDimension(summary, text, sizeChanged);
        summary += "&#13;";
        int tray = 0;
        std::string label;
        // Tray value 0 is left out of the summary. Reading the tray into text overwrites the size,
        // which is already in the summary by then.
        if (GetWidgetPropertyByName("AdvPaperTray", "Value", nullptr, 0, nullptr, &tray, nullptr) &&
            tray != 0 && WidgetValueText("AdvPaperTray Label", label) &&
            WidgetValueText("AdvPaperTray", text)) {
            summary += label + "  " + text + "&#13;";
        }
    }
    if (WidgetValueText("PKeyMediaColor", text)) summary += Label("Color") + text + "&#13;";
    if (WidgetValueText("AdvPaperType", text)) summary += Label("Type") + text;
    // A label the plugin's window lacks (the special pages' job reference summaries belong to
    // dialogs of the special-pages kit that not every window has) is passed over.
    for (const char* widget :
         {"Main Media Summary", "Advanced Paper Media Summary",
          "SP Add Covers Job Reference Summary", "SP Add Inserts Job Reference Summary",
          "SP Add Exceptions Job Reference Summary", "Transparency Separators Summary"}) {
        if (GetWidgetByName(widget) != nullptr)
            SetWidgetPropertyByName(widget, "WidgetText", summary.c_str(), 0, 0, 0.0f);
    }
    return true;
}

// Writes the same label that UpdateAdvPaperSummary fills last, so whichever of the two ran later
// decides what it shows. The "Label" widgets are only a condition here: a value is added only if
// its label can be read too, but the label's text is not. When nothing can be read, the label is
// set to an empty text.
void UpdateSeparatorSummary()
{
    std::string summary;
    std::string text;
    std::string label;
    if (WidgetValueText("AdvPaperSize", text) && WidgetValueText("AdvPaperSize Label", label)) {
        summary += text;
        if (pFeatures != nullptr) pFeatures->AppendCustomDimension(summary, text, false);
        summary += "&#13;";
    }
    if (WidgetValueText("AdvPaperType", text) && WidgetValueText("AdvPaperType Label", label))
        summary += text + "&#13;";
    if (WidgetValueText("SeparatorColor", text) && WidgetValueText("SeparatorColor Label", label))
        summary += text;
    SetWidgetPropertyByName("Transparency Separators Summary", "WidgetText", summary.c_str(), 0, 0,
                            0.0f);
}

void RegisterM4HelpData(std::span<const OlderHelpPage> pages)
{
    // The browser is initialised before the first page is registered. Every entry needs a valid
    // fragment pointer, since it is dereferenced unchecked.
    if (pHelpBrowser == nullptr) return;
    pHelpBrowser->initializeHelpBrowser();
    for (const OlderHelpPage& page : pages) {
        pHelpBrowser->registerNewPageData(*page.fragment, page.topic);
    }
}

}  // namespace older::probase
