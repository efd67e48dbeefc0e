/*
 * Drives the dialogs in which a fax recipient is typed, edited and checked. The add window serves
 * both adding and editing: a function fills and shows it, M5AddFaxRecipientTest validates the
 * typed text and asks about duplicates, and M5AddFaxRecipient then copies the fields into a
 * recipient of list 1. The properties window does the same for the recipient selected in list 3,
 * through M5ViewPBRcptProperties and M5FaxRcptPropsOK. Text passes through named features in both
 * directions, so the recipient changes only when the user confirms. EditingFaxRecipient is the
 * state shared between opening the add window and confirming it.
 */
#include <productplugin/RecipientEntry.h>

#include <cstdio>

#include <basekit/Logging.h>
#include <features/FeatureAPI.h>
#include <kestrun/PhonebookFile.h>
#include <productplugin/LanFaxWindow.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/Solent5Fax.h>

#include "../status/DialogSupport.h"
#include "FaxDialogSupport.h"

// True from M5EditFaxRecipient until the add window is confirmed or cancelled. While it is set,
// confirming writes into the selected recipient instead of creating one, so each way out of the
// window has to clear it.
bool EditingFaxRecipient = false;

namespace {

// Adding and editing share this window; only its title, set through CurrentTextValue, tells the
// user which of the two is going on.
const char* const kAddWindow = "LanFax Add Recipient Window";
const char* const kPropsWindow = "LanFax Recipient Properties Window";

// The Recipient Properties fields and the recipient fields they show.
const char* const kPropsFields[][2] = {{"RcptPropsName", "RecipientName"},
                                       {"RcptPropsNumber", "RecipientFaxNumber"},
                                       {"RcptPropsOrganization", "RecipientOrganization"},
                                       {"RcptPropsTelNumber", "RecipientPhone"},
                                       {"RcptPropsEmailAddr", "RecipientEmail"},
                                       {"RcptPropsMailbox", "RecipientMailbox"}};

// Passes digits, letters when lettersToo is set, and whatever stands in allowed; stops at the
// first other character and names it in error. The test works byte by byte on ASCII ranges, so an
// accented letter is refused. An empty value passes, because checkField deals with required fields
// before it gets here.
bool validateCharacters(const std::string& value, const std::string& allowed, bool lettersToo,
                        std::string& error)
{
    for (const char c : value) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (digit || (lettersToo && letter) || (c != '\0' && allowed.find(c) != std::string::npos))
            continue;
        // The text with its one character and the terminator takes 23 bytes, so it fits.
        char text[32];
        std::snprintf(text, sizeof text, "Invalid character '%c'.", c);
        error = text;
        return false;
    }
    return true;
}

// The recipient selected in the job's list; null (logged) when none is.
Solent5FaxRecipient* selectedRecipient(const char* callback)
{
    // List 1 holds the recipients of the job; without a session the result is null, as it is when
    // no row is selected.
    Solent5FaxRecipient* recipient = pFaxSession ? pFaxSession->getCurrentFaxRecipient(1) : nullptr;
    if (!recipient) kest::LogFeatureFailure(callback, "No recipient selected in list box");
    return recipient;
}

// Reads one entry field for ValidateFaxEntry; false when a required-field message or an invalid
// character was found.
bool checkField(const std::string& feature, std::string& value, const char* requiredKey,
                bool (*validate)(std::string&, std::string&, std::string&), const char* allowedText,
                std::string& message, std::string& error)
{
    // An unreadable field counts as empty. The result is still true, with message set, so that the
    // caller goes on to check the next field; only an invalid character stops the checking.
    if (!GetFeatureTextValue(feature, "CurrentTextValue", value) || value.empty()) {
        message = kest::Translated(requiredKey);
        return true;
    }
    std::string allowed = allowedText;
    if (validate(value, allowed, error)) return true;
    // The rejected text is wiped from the dialog, so the user has to type the whole field again.
    SetFeatureTextValue(feature, "CurrentTextValue", "");
    return false;
}

}  // namespace

// Letters and digits pass without being listed in allowed. With "- ." from ValidateFaxEntry the
// hyphen, the space and the full stop pass too, while an apostrophe does not.
bool ValidateName(std::string& value, std::string& allowed, std::string& error)
{
    return validateCharacters(value, allowed, true, error);
}

// Letters are refused here: with the characters ValidateFaxEntry allows, "(555) 010-0100" passes,
// and "555-0100 x2" stops at 'x'.
bool ValidatePhoneNumber(std::string& value, std::string& allowed, std::string& error)
{
    return validateCharacters(value, allowed, false, error);
}

// Checks the two required fields and shows at most one popup; true means that both may be used. An
// empty feature name skips that field. On success name and faxNumber hold the text as typed,
// punctuation included.
bool ValidateFaxEntry(std::string& nameFeature, std::string& numberFeature, std::string& name,
                      std::string& faxNumber)
{
    // The translator's keys differ by how the model's texts break their lines.
    const bool lineFeed =
        kest::ActiveModel().faxDialogs == kest::FaxDialogStyle::PhonebookOnceRenamed;
    std::string message, error;
    bool valid = true;
    if (!nameFeature.empty())
        valid = checkField(nameFeature, name,
                           lineFeed ? "The Name is a required field.\nPlease enter a Name."
                                    : "The Name is a required field.&#10;Please enter a Name.",
                           ValidateName, "- .", message, error);
    // An empty name does not stop the number check, so when both fields are blank the number's
    // message replaces the name's and only that one is shown. An invalid character in the name
    // does stop it.
    if (valid && !numberFeature.empty())
        checkField(numberFeature, faxNumber,
                   lineFeed ? "The Fax Number is a required field.\nPlease enter a Fax Number."
                            : "The Fax Number is a required field.&#10;Please enter a Fax Number.",
                   ValidatePhoneNumber, "- ( ) / , *", message, error);
    // An invalid character takes precedence over a missing field: with a blank name and the number
    // "12a", the popup reports 'a'.
    if (!error.empty()) message = error;
    if (message.empty()) return true;
    const std::string title = kest::Translated("Required Field");
    kest::RequestPopup("Error", message, title.c_str(), nullptr);
    return false;
}

// Fills the add window before showing it. A null recipient gives a blank form, and there a field
// that cannot be cleared aborts the call, so the window does not open with the previous
// recipient's text still in it.
bool Solent5Fax::invokeRecipientInfoUI(Solent5FaxRecipient* recipient)
{
    for (const char* field : kest::kRecipientFieldsForWindow) {
        if (!recipient) {
            if (!SetFeatureTextValue(field, "CurrentTextValue", "")) {
                kest::LogFeatureFailure("invokeRecipientInfoUI", "Couldn't clear Recipient data");
                return false;
            }
            continue;
        }
        // getRecipientData returns null for a key it has no string for; such a field is shown
        // empty.
        const char* value = recipient->getRecipientData(field);
        SetFeatureTextValue(field, "CurrentTextValue", value ? value : "");
    }
    if (SetFeatureBoolValue(kAddWindow, "Visibility", true)) return true;
    kest::LogUnattached("invokeRecipientInfoUI", kAddWindow);
    return false;
}

// Takes the fields as they stand, without checking them; M5AddFaxRecipientTest is the path that
// validates first. When editing, the recipient is looked up again from the selected row, since
// M5EditFaxRecipient does not store it.
bool M5AddFaxRecipient()
{
    const char* const callback = "M5AddFaxRecipient";
    if (!pFaxSession) return false;
    Solent5FaxRecipient* recipient = nullptr;
    if (EditingFaxRecipient) {
        recipient = selectedRecipient(callback);
        if (!recipient) return false;
    } else {
        recipient = new Solent5FaxRecipient;
    }
    // Type 0 marks a single user, which is what serializeRecipientToDatabase goes by when it picks
    // the kind of phonebook entry.
    recipient->setRecipientType(0);
    for (const char* field : kest::kRecipientFields) {
        // Declared inside the loop so that text from one field cannot carry over into the next
        // when a feature cannot be read.
        std::string value;
        GetFeatureTextValue(field, "CurrentTextValue", value);
        recipient->setRecipientData(field, value);
    }
    // An edited recipient is already in list 1; adding it again would put the same pointer there
    // twice. A new one belongs to the session from here on.
    if (!EditingFaxRecipient) pFaxSession->addFaxRecipient(recipient, false);
    pFaxSession->updatePBEntryList(1);

    int addToPhonebook = 0;
    if (!GetFeatureIntValue("AddToPersonalPB", "CurrentIntValue", addToPhonebook)) {
        kest::LogUnattached(callback, "AddToPersonalPB");
        return false;
    }
    // Saving comes after the recipient has joined the job, so a failure here costs only the
    // phonebook entry.
    if (addToPhonebook == 1) {
        // A closed phonebook (renamed in the preferences) stores nothing; the job keeps the
        // recipient all the same. An open one that refuses the entry (damaged, at its limits)
        // says so.
        if (pPersonalPBDatabase && !recipient->serializeRecipientToDatabase(pPersonalPBDatabase))
            kest::RequestPopup("Error", kest::kPhonebookEntryNotSaved, nullptr, nullptr);
        // Back to 0, so the next recipient is not saved to the phonebook unless the user asks for
        // it again.
        SetFeatureIntValue("AddToPersonalPB", "CurrentIntValue", 0);
        SetFeatureBoolValue("AddToPersonalPB", "Sensitivity", true);
        SetFeatureBoolValue("AddToPersonalPB", "Visibility", true);
    }
    EditingFaxRecipient = false;
    M5UpdateCoverSheetSummary();
    if (SetFeatureBoolValue(kAddWindow, "Visibility", false)) return true;
    kest::LogUnattached(callback, kAddWindow);
    return false;
}

// Only response -8 goes ahead with the duplicate; after any other response the add window stays
// open with its text. The fields are read again by M5AddFaxRecipient, so nothing has to travel
// through the callback's pointer.
void DupAddRcptResponseCB(void*, int response)
{
    if (response == -8) M5AddFaxRecipient();
}

// Confirms the add window: validation first, then the duplicate question, then the add itself.
// When the question is asked this function returns at once, and DupAddRcptResponseCB finishes the
// work.
void M5AddFaxRecipientTest()
{
    std::string nameFeature = "RecipientName", numberFeature = "RecipientFaxNumber";
    std::string name, faxNumber;
    if (!ValidateFaxEntry(nameFeature, numberFeature, name, faxNumber)) return;
    // An edited recipient would match itself, so the test applies to new ones only. The key is the
    // name followed directly by the number as typed: "Ann" and "555-0100" give "Ann555-0100".
    if (!EditingFaxRecipient && pFaxSession &&
        pFaxSession->isFaxRecipientAlreadyInList(name + faxNumber)) {
        const std::string title = kest::Translated("Duplicate Recipient");
        std::string message = kest::Translated("Fax Number:") + "  " + faxNumber + "&#10;" +
                              kest::Translated("Name:") + "  " + name + "&#10;&#10;";
        switch (kest::ActiveModel().faxDialogs) {
            case kest::FaxDialogStyle::PhonebookOnceRenamed:
                message += kest::Translated(
                    "This Recipient already exists in your Recipient List.  Do you want "
                    "to add a duplicate of this Recipient?");
                break;
            case kest::FaxDialogStyle::PhonebookAlwaysNamed:
                message +=
                    kest::Translated("This Recipient already exists in your Recipient List.") +
                    "&#10;" + kest::Translated("Do you want to add a duplicate of this Recipient?");
                break;
        }
        kest::RequestPopup("Question", message, title.c_str(), DupAddRcptResponseCB);
        return;
    }
    // Editing with the selection gone changes nothing, the edit mode included.
    if (EditingFaxRecipient && !selectedRecipient("M5AddFaxRecipientTest")) return;
    M5AddFaxRecipient();
    // M5AddFaxRecipient can return before it clears the flag, for instance when AddToPersonalPB
    // cannot be read, so it is cleared here as well.
    EditingFaxRecipient = false;
}

void M5ShowFaxRecipientDialog()
{
    if (!SetFeatureTextValue(kAddWindow, "CurrentTextValue",
                             kest::Translated("Add Fax Recipient"))) {
        kest::LogUnattached("M5ShowFaxRecipientDialog", kAddWindow);
        return;
    }
    if (pFaxSession) pFaxSession->invokeRecipientInfoUI(nullptr);
}

void M5CancelFaxRecipientDialog()
{
    // Cleared even if the window cannot be hidden; otherwise the next confirmed entry would
    // overwrite the selected recipient instead of adding one.
    EditingFaxRecipient = false;
    if (!SetFeatureBoolValue(kAddWindow, "Visibility", false))
        kest::LogUnattached("M5CancelFaxRecipientDialog", kAddWindow);
}

void M5EditFaxRecipient()
{
    const char* const callback = "M5EditFaxRecipient";
    // Without a selected recipient there is nothing to edit: the edit mode stays as it was.
    Solent5FaxRecipient* recipient = selectedRecipient(callback);
    if (!recipient) return;
    EditingFaxRecipient = true;
    // Type 1 is a group, which has a window of its own; the single-recipient form is not filled
    // for it.
    if (recipient->getRecipientType() == 1) {
        if (!SetFeatureTextValue("LanFax Add Group Window", "CurrentTextValue",
                                 kest::Translated("Fax Group")))
            kest::LogUnattached(callback, "LanFax Add Group Window");
        return;
    }
    if (!SetFeatureTextValue(kAddWindow, "CurrentTextValue", kest::Translated("Fax Recipient"))) {
        kest::LogUnattached(callback, kAddWindow);
        return;
    }
    // The session needs no test here: selectedRecipient returns a recipient only when there is
    // one.
    pFaxSession->invokeRecipientInfoUI(recipient);
}

// Works on the row selected in list 3, the temporary list, and fills the fields before the window
// appears.
void M5ViewPBRcptProperties()
{
    Solent5FaxRecipient* recipient = pFaxSession ? pFaxSession->getCurrentFaxRecipient(3) : nullptr;
    if (!recipient) return;
    for (const auto& [feature, field] : kPropsFields) {
        const char* value = recipient->getRecipientData(field);
        SetFeatureTextValue(feature, "CurrentTextValue", value ? value : "");
    }
    if (!SetFeatureBoolValue(kPropsWindow, "Visibility", true))
        kest::LogUnattached("M5ViewPBRcptProperties", kPropsWindow);
}

// The recipient is looked up after validation and is the one selected at this moment. If none is
// selected, nothing is stored and the window stays open.
void M5FaxRcptPropsOK()
{
    const char* const callback = "M5FaxRcptPropsOK";
    std::string nameFeature = "RcptPropsName", numberFeature = "RcptPropsNumber";
    std::string name, faxNumber;
    if (!ValidateFaxEntry(nameFeature, numberFeature, name, faxNumber)) return;
    Solent5FaxRecipient* recipient = pFaxSession ? pFaxSession->getCurrentFaxRecipient(3) : nullptr;
    if (!recipient) return;
    recipient->setRecipientType(0);
    recipient->setRecipientData("RecipientName", name);
    // Setting the number through setRecipientData also refreshes the stripped copy that goes into
    // the print stream.
    recipient->setRecipientData("RecipientFaxNumber", faxNumber);
    // The remaining fields from the third row of the table on.
    for (std::size_t i = 2; i < std::size(kPropsFields); ++i) {
        const auto& [feature, field] = kPropsFields[i];
        std::string value;
        if (GetFeatureTextValue(feature, "CurrentTextValue", value))
            recipient->setRecipientData(field, value);
        else
            kest::LogUnattached(callback, field);
    }
    pFaxSession->updatePBEntryList(3);
    if (!SetFeatureBoolValue(kPropsWindow, "Visibility", false))
        kest::LogUnattached(callback, kPropsWindow);
}

void M5FaxRcptPropsCancel()
{
    if (!SetFeatureBoolValue(kPropsWindow, "Visibility", false))
        kest::LogUnattached("M5FaxRcptPropsCancel", kPropsWindow);
}
