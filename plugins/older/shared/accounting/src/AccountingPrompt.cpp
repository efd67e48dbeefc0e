/*
 * Checks an ID typed into the accounting prompt, follows its account type list and handles its
 * Cancel. A refused ID comes back as a text for the caller to show, while Cancel shows its own
 * message in the same error window. The account type is kept for the whole process and changes
 * here only when the list's value can be read.
 */
#include <olderplugin/AccountingPrompt.h>

#include <olderplugin/ColourAccountingProfile.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>
#include <uikit/Validation.h>

#include <string>

namespace older {

int iAccountType = 0;

char* ValidateJBAID(const char* entry, int mayBeEmpty, std::string& value)
{
    value.clear();
    if (const GTKObject* widget = GetWidgetByName(entry)) widget->getProperty("Value", value);
    // A missing widget also ends up here as an empty entry. The text is a single space because
    // null already means accepted.
    if (mayBeEmpty == 0 && value.empty()) return SaveString("%s", " ");
    return ValidateName(value.c_str(), kAccountingIdCharacters);
}

void ShowSecureDialogError(const char* text)
{
    SetWidgetPropertyByName("SecureDialog Error Label", "WidgetText", "", 0, 0, 0.0f);
    SetWidgetPropertyByName("SecureDialog Error Label", "WidgetText", text, 0, 0, 0.0f);
    ShowWidget("SecureDialog Error Window", true);
}

}  // namespace older

extern "C" {

void JBACancelCallback()
{
    // A model's colour accounting may say it in one line.
    const older::ColourAccountingProfile* form = older::Profile().colourAccounting;
    // A model without a message of its own gets the two-line text.
    if (form != nullptr && form->cancelMessage != nullptr) {
        older::ShowSecureDialogError(form->cancelMessage);
    } else {
        const std::string message =
            std::string("This job has been canceled. A job cannot be submitted \n") +
            "without Accounting Codes when Accounting enabled\n";
        older::ShowSecureDialogError(message.c_str());
    }
    older::PutBackDialog("CorvaneJBADialog", nullptr);
    older::ShowWidget("CorvaneJBADialog", false);
}

void JBAAudAcctTypeSet()
{
    int type = 0;
    // An unreadable list leaves both the type and the entry as they were.
    if (!GetWidgetPropertyByName("JBAAudAcctType", "Value", nullptr, 0, nullptr, &type, nullptr)) {
        return;
    }
    older::iAccountType = type;
    if (type == 0) {
        // Emptied so that no earlier ID stays behind in the locked entry.
        SetWidgetPropertyByName("JBAAudAccountID", "WidgetText", "", 0, 0, 0.0f);
    }
    SetWidgetPropertyByName("JBAAudAccountID", "Sensitivity", nullptr, type == 0 ? 0 : 1, 0, 0.0f);
}

void SecureDialogErrorDialog()
{
    older::ShowWidget("SecureDialog Error Window", false);
}

}  // extern "C"
