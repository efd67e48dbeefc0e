// The LAN fax component of the first line: its start-up and the callbacks of the fax window and
// the recipient dialogs.
#include <olderplugin/LanFaxDialogs.h>

#include <olderplugin/FaxDialogProfile.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>

#include <basekit/Logging.h>
#include <kestrun/PhonebookFile.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>
#include <uikit/HostServices.h>
#include <uikit/Validation.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Set while the Add Recipient window edits the selected recipient instead of making one.
bool bEditFaxRecipient = false;
// The fax window was opened with a printer status session.
bool bFaxDialogShown = false;

// ReadEntry gives the host this many bytes, so an entry's text never comes back longer than this.
constexpr std::size_t kEntrySize = 256;

// Shows or hides a widget by name. The property name decides which argument counts: "Visibility",
// "Sensitivity" and "Value" take the first integer, while "WidgetText" and "Title" take the text.
void Show(const char* widget, bool shown)
{
    SetWidgetPropertyByName(widget, "Visibility", nullptr, shown ? 1 : 0, 0, 0.0f);
}

void Sensitive(const char* widget, bool sensitive)
{
    SetWidgetPropertyByName(widget, "Sensitivity", nullptr, sensitive ? 1 : 0, 0, 0.0f);
}

void SetText(const char* widget, const std::string& text)
{
    SetWidgetPropertyByName(widget, "WidgetText", text.c_str(), 0, 0, 0.0f);
}

// An entry's text, bounded like the host's entries; false when it cannot be read.
bool ReadEntry(const char* widget, std::string& text)
{
    std::string buffer(kEntrySize, '\0');
    if (!GetWidgetPropertyByName(widget, "Value", buffer.data(), buffer.size(), nullptr, nullptr,
                                 nullptr)) {
        // Several callers ignore the result and use the text at once. Clearing it here means a
        // failed read gives them an empty text instead of what the string held before.
        text.clear();
        return false;
    }
    // Going through c_str() ends the text at the first zero byte. Copying the buffer itself would
    // keep its zero fill, so an empty entry would have 256 characters and every empty() test on it
    // would fail.
    text = buffer.c_str();
    return true;
}

// Reads a widget's integer value, or gives the fallback when the host cannot supply one. The
// default of -1 is what the recipient list callers take as "no row selected", so a list that
// cannot be read counts as having no selection.
int WidgetValue(const char* widget, int fallback = -1)
{
    int value = fallback;
    if (!GetWidgetPropertyByName(widget, "Value", nullptr, 0, nullptr, &value, nullptr))
        return fallback;
    return value;
}

// The fallback of 0 matters to callers: the remove and duplicate questions are asked only at 1, so
// an unreadable preference means no question, while an unreadable "Show Sender Info" counts as
// shown.
int OptionIndex(const char* feature)
{
    return older::FaxWindowChoice(feature, 0);
}

// Cut to `limit` characters (0: the whole text), as many as the window's entries count.
std::string Limited(const std::string& text, std::size_t limit)
{
    return kest::uikit::WithinCharacters(text, limit);
}

// The translation of a key, or the key itself.
std::string Translated(const char* key)
{
    // The key is itself the text to show when there is no translation, so callers need no error
    // path of their own.
    if (pDriverGlobals == nullptr) return key;
    std::string buffer(4096, '\0');
    if (!pDriverGlobals->translateMessage(key, buffer.data(), buffer.size())) return key;
    return buffer.c_str();
}

// The question about a recipient: its name and fax number, then the lines of the question.
std::string RecipientQuestion(const std::string& name, const std::string& number,
                              const std::string& question)
{
    // With the name Ann and the number 555, the text has "Name:   Ann", then "Fax Number:   555",
    // then an empty line and the question. Labels and question arrive already translated; the
    // joined text goes through the markup parser once.
    return ParsePangoMarkupString(Translated("Name:") + "   " + name + "\r\n" +
                                  Translated("Fax Number:") + "   " + number + "\r\n\n" + question);
}

// A name from a phonebook or a directory as a log line may show it: control bytes as "?", at
// most 64 bytes.
std::string Shown(const std::string& name)
{
    std::string shown = name.substr(0, 64);
    for (char& c : shown) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and would
        // be replaced too. With it, the bytes of accented letters in UTF-8 stay as they are.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return shown;
}

// Overload for a window: a window that does not exist counts as not shown, so callers can pass the
// result of a lookup straight in.
bool Shown(GTKObject* window)
{
    return window != nullptr && window->visible;
}

// The session's preference flags as the check boxes show them (a Cancel puts the boxes back
// without their callbacks).
void TakePreferences()
{
    if (pFaxSession == nullptr) return;
    Solent5Fax& fax = *pFaxSession;
    // Each flag's present value serves as the fallback, so a box that cannot be read leaves its
    // flag unchanged.
    for (const auto& [box, flag] :
         {std::pair{"LanFax Pref Duplicates", &fax.prefDuplicates},
          {"LanFax Pref Remove One", &fax.prefRemoveOne},
          {"LanFax Pref Current List", &fax.prefCurrentList},
          {"LanFax Pref Current Cover Notes", &fax.prefCurrentCoverNotes}})
        *flag = WidgetValue(box, *flag ? 1 : 0) != 0;
}

// The mailbox or telephone entry of a recipient window: a text a typed number could not hold
// empties the entry and shows the error window with the reason, so that the window stays open
// rather than the recipient going without it; false then.
bool NumberEntryAllowed(const char* widget)
{
    std::string number;
    ReadEntry(widget, number);
    const std::string refusal =
        ValidatePhoneNumber(number.c_str(), older::FaxDialog().phoneSeparators);
    if (refusal.empty()) return true;
    SetText(widget, "");
    SetText("LanFax Add Fax Rcpt Error Label", refusal);
    Show("LanFax Add Recipient Error Window", true);
    return false;
}

}  // namespace

namespace older {

// The printer feature's option comes first, and the control of the same name is asked only when
// the lookup returns exactly -1. The fallback is the result when neither has an answer.
int FaxWindowChoice(const char* feature, int fallback)
{
    int index = fallback;
    if (GetFeatureOptValue(feature, &index) == -1.0f) return WidgetValue(feature, fallback);
    return index;
}

// Unlike FaxWindowChoice, this gives the option's numeric value and not its index. Any negative
// value sends it to the control, and the fraction is dropped: 7.9 becomes 7.
int FaxWindowNumber(const char* feature, int fallback)
{
    int index = 0;
    const float value = GetFeatureOptValue(feature, &index);
    if (value < 0) return WidgetValue(feature, fallback);
    return static_cast<int>(value);
}

// Checks the name first and the number only when the name raised no message, so at most one error
// is shown and `number` keeps what the caller put there if the name fails. A null widget skips its
// check. A refused text empties its entry and then counts as missing: with `required` that shows
// the error window and gives false, without it the result is true with an empty text.
bool ValidateFaxEntry(const char* nameWidget, const char* numberWidget, std::string& name,
                      std::string& number, bool required)
{
    std::string message;
    if (nameWidget != nullptr) {
        ReadEntry(nameWidget, name);
        // A name is letters, digits, blanks, "-" and ".".
        std::unique_ptr<char[]> refusal(
            ValidateName(name.c_str(), older::FaxDialog().nameSeparators));
        // A null result from ValidateName means the name is accepted. The unique_ptr frees the
        // returned array on both paths.
        if (!name.empty() && refusal) {
            SetText(nameWidget, "");
            name.clear();
        }
        if (name.empty() && required) {
            // The message is also the translation key, so a changed wording here needs the same
            // change in the translations.
            message = "The Name is a required field&#10;Please enter a Name.";
        }
    }
    if (message.empty() && numberWidget != nullptr) {
        ReadEntry(numberWidget, number);
        if (!number.empty() &&
            !ValidatePhoneNumber(number.c_str(), older::FaxDialog().phoneSeparators).empty()) {
            SetText(numberWidget, "");
            number.clear();
        }
        if (number.empty() && required) {
            message = "The Fax Number is a required field&#10;Please enter a Fax Number.";
        }
    }
    if (message.empty()) return true;
    SetText("LanFax Add Fax Rcpt Error Label", Translated(message.c_str()));
    Show("LanFax Add Recipient Error Window", true);
    return false;
}

// Both validators return the reason for a refusal, so an empty string means the text is accepted.
// Nothing is shown and no entry is changed, unlike NumberEntryAllowed.
bool DialFieldsAllowed(const std::string& number, const std::string& mailbox)
{
    const char* separators = older::FaxDialog().phoneSeparators;
    return ValidatePhoneNumber(number.c_str(), separators).empty() &&
           ValidatePhoneNumber(mailbox.c_str(), separators).empty();
}

// True means the caller must skip this recipient; the log line and the message to the user have
// then already been given. The log gets the shortened name, the message the full one.
bool LeftOutForDialFields(const std::string& name, const std::string& number,
                          const std::string& mailbox)
{
    if (DialFieldsAllowed(number, mailbox)) return false;
    // The name alone: the refused texts are what could not be sent.
    LogMessage(2, "OlderPlugin",
               ("A fax recipient whose number or mailbox holds other characters than a typed "
                "number is left out:  " +
                Shown(name))
                   .c_str());
    const std::string message =
        Translated(
            "The fax number or mailbox of this recipient holds characters a fax number "
            "may not hold; the recipient is not added.") +
        "\r\n" + Translated("Name:") + "   " + name;
    PopupMessageDialog(2, nullptr, ParsePangoMarkupString(message).c_str());
    return true;
}

// True means the question is now open and `response` carries on from the user's answer, so the
// caller must stop. False means there is nothing to ask and the caller goes ahead itself.
bool TestForDuplicateRecipient(PopupResponse response, const std::string& name,
                               const std::string& number)
{
    // The session is asked for the name with the number joined directly to it, so Ann with 555 is
    // looked up as "Ann555". A change to this form has to be made in isFaxRecipientAlreadyInList
    // as well.
    if (pFaxSession == nullptr || !pFaxSession->isFaxRecipientAlreadyInList(name + number))
        return false;
    if (OptionIndex("LanFax Pref Duplicates") != 1) return false;
    const std::string question =
        Translated("This Recipient already exists in your Recipient List.") + "\r\n" +
        Translated("Do you want to add a duplicate of this Recipient?");
    PopupMessageDialog(3, response, RecipientQuestion(name, number, question).c_str());
    return true;
}

}  // namespace older

bool Solent5Fax::invokeRecipientInfoUI(Solent5FaxRecipient* recipient)
{
    // A null recipient gives an empty text for every key, so the same code clears the window for a
    // new recipient and fills it for an existing one.
    auto field = [recipient](const char* key) {
        return recipient != nullptr ? recipient->text(key) : std::string();
    };
    SetText("RecipientNumber", field("RecipientFaxNumber"));
    SetText("RecipientName", field("RecipientName"));
    SetText("RecipientOrganization", field("RecipientOrganization"));
    SetText("RecipientTelNumber", field("RecipientPhone"));
    SetText("RecipientEmailAddr", field("RecipientEmail"));
    SetText("RecipientMailbox", field("RecipientMailbox"));
    // The restore point comes after the entries are filled. Taken earlier, it would hold the
    // previous recipient's texts, and a Cancel would put those back.
    older::RememberDialog("LanFax Add Recipient Window", nullptr);
    Show("LanFax Add Recipient Window", true);
    return true;
}

// Opens the group window for an existing group and refuses null. The group's name is kept under
// "RecipientName", where SaveGroupOk puts it.
bool Solent5Fax::invokeGroupInfoUI(Solent5FaxRecipient* recipient)
{
    if (recipient == nullptr) return false;
    SetText("LanFaxAddGroup Group Name", recipient->text("RecipientName"));
    Show("LanFax Add Group Window", true);
    return true;
}

namespace older {

bool FaxDialogShownWithStatus()
{
    // Set by InvokeFaxDialog when a status session exists. Nothing clears it again, so it stays
    // true after the window closes.
    return bFaxDialogShown;
}

}  // namespace older

// Opens the fax window and takes the restore points for it: RememberDialog for the controls and
// rememberRecipients for the job's list. FaxDialogCancel goes back to them, and LanFaxDialogOk
// gives up the one for the recipients.
void older::fax::InvokeFaxDialog()
{
    // Asked again while it is open (the job type's set-up button), the window keeps what it
    // remembered as it opened.
    const bool opening = !Shown(GetWidgetByName("Lan Fax Window"));
    // `opening` has to be worked out before this line: once the window is shown, the test would
    // find it visible each time and no restore point would be taken.
    Show("Lan Fax Window", true);
    SetWidgetPropertyByName("Lan Fax TabSet", "Value", nullptr, 0, 0, 0.0f);
    if (older::FaxDialog().refreshesCoverSummary) older::fax::UpdateCoverSheetSummary();
    if (pBiDi != nullptr) {
        Sensitive("LDAP PB Type", true);
        SynchronizeLDAPConnection();
        bFaxDialogShown = true;
    } else if (older::FaxDialog().disableLDAPWithoutStatus) {
        DisableLDAP();
    }
    if (!opening) return;
    // Remembered last, after the tab, the summary and the directory controls are set, so a Cancel
    // returns to the window as the user first saw it.
    older::RememberDialog("Lan Fax Window", nullptr);
    if (pFaxSession != nullptr) pFaxSession->rememberRecipients();
}

// Copies the window's controls into the session, drops the recipients' restore point and closes
// the window. Without a session it only closes the window.
void older::fax::LanFaxDialogOk()
{
    // A prefix or credit card the job's line cannot carry says why; the window stays open.
    if (older::RefusesTypedTexts("Lan Fax Window")) return;
    if (pFaxSession != nullptr) {
        Solent5Fax& fax = *pFaxSession;
        const FaxDialogProfile& profile = older::FaxDialog();
        fax.coverPage = WidgetValue("LanFax Cover Sheet Option", 0) != 0;
        if (fax.coverPage) {
            std::string notes;
            ReadEntry("LanFax Cover Sheet Notes", notes);
            // The limit applies to the notes alone and the brackets come on top: "Hello" with a
            // limit of 3 gives " (Hel) ". With the cover page off, the session's earlier note is
            // left as it was.
            fax.coverNote = " (" + Limited(notes, profile.notesLimit) + ") ";
        }
        if (profile.keepsSendSpeedCode) {
            const int speed = OptionIndex("LanFax Send Speed");
            // Choices 1 and 2 have codes of their own. Any other value takes "{30}", including the
            // 0 that OptionIndex gives when the choice cannot be read.
            fax.sendSpeedCode = speed == 1 ? "{33}" : speed == 2 ? "{34}" : "{30}";
        }
        // A prefix or passcode whose box the user cleared no longer goes out with the job.
        std::string text;
        if (WidgetValue("LanFax Dialing Prefix", 0) == 0) {
            fax.dialingPrefix.clear();
        } else if (ReadEntry("LanFax Dialing Prefix Info", text)) {
            // Reached only when the box is set and the entry could be read. If the read fails, the
            // prefix from before stays; the credit card below works the same way.
            fax.dialingPrefix = Limited(text, profile.prefixLimit);
        }
        if (WidgetValue("LanFax Credit Card", 0) == 0) {
            fax.creditCard.clear();
        } else if (ReadEntry("LanFax Credit Card Info", text)) {
            fax.creditCard = Limited(text, profile.creditCardLimit);
        }
        fax.forgetRecipients();
    }
    Show("Lan Fax Window", false);
}

// Cancel puts back every control of the window's pages as it opened, and the job's recipients:
// those added since go, those removed or changed come back. A phonebook record saved meanwhile
// stays saved, and what the cover sheet and sender set-ups took with their own OK stays.
void older::fax::FaxDialogCancel()
{
    older::PutBackDialog("Lan Fax Window", nullptr);
    // The list on screen is rebuilt only when putBackRecipients reports true.
    if (pFaxSession != nullptr && pFaxSession->putBackRecipients())
        pFaxSession->updatePBEntryList(1);
    // Has to follow PutBackDialog, because it reads the flags from the boxes that call has just
    // restored.
    TakePreferences();
    if (older::FaxDialog().refreshesCoverSummary) older::fax::UpdateCoverSheetSummary();
    Show("Lan Fax Window", false);
}

// The title is set at each opening because EditFaxRecipient and SaveEntry use the same window
// under other titles. bEditFaxRecipient is not touched here: the Cancel and the store are relied
// on to have left it false.
void older::fax::ShowFaxRecipientDialog()
{
    SetWidgetPropertyByName("LanFax Add Recipient Window", "Title",
                            Translated("Add Fax Recipient").c_str(), 0, 0, 0.0f);
    if (pFaxSession != nullptr) pFaxSession->invokeRecipientInfoUI(nullptr);
}

void older::fax::CancelFaxRecipientDialog()
{
    // If this stayed true, the next Add would overwrite the selected recipient instead of making a
    // new one.
    bEditFaxRecipient = false;
    older::PutBackDialog("LanFax Add Recipient Window", nullptr);
    // Save Entry takes the box over (set and hidden) for its one recipient: it is given back
    // cleared, as a store gives it back, or the next recipient would be stored unseen.
    GTKObject* box = GetWidgetByName("AddtoPersonalPB");
    // A hidden box shows that SaveEntry opened the window, and then the box is reset whatever the
    // profile says. In an ordinary Add or Edit the box is visible and only the profile decides.
    if (older::FaxDialog().recipientCancelResetsPersonalCheck ||
        (box != nullptr && !box->visible)) {
        SetWidgetPropertyByName("AddtoPersonalPB", "Value", nullptr, 0, 0, 0.0f);
        Show("AddtoPersonalPB", true);
        SetWidgetPropertyByName("AddtoPersonalPB", "Sensitivity", nullptr, 1, 0, 0.0f);
    }
    Show("LanFax Add Recipient Window", false);
}

void older::fax::HideFaxRecipientErrorDialog()
{
    Show("LanFax Add Recipient Error Window", false);
}

// Stores the window's entries, either in a new recipient or in the selected one when
// bEditFaxRecipient is set. It checks the entries again because it also runs from the duplicate
// question's callback, after AddFaxRecipientTest has returned. On false nothing was stored and the
// window is still open.
bool older::fax::AddFaxRecipient()
{
    std::string name;
    std::string number;
    if (pFaxSession == nullptr ||
        !older::ValidateFaxEntry("RecipientName", "RecipientNumber", name, number, true) ||
        !NumberEntryAllowed("RecipientTelNumber") || !NumberEntryAllowed("RecipientMailbox")) {
        return false;
    }
    Solent5FaxRecipient* recipient = nullptr;
    if (bEditFaxRecipient) {
        // The selection is looked up now and not remembered from when the window opened, so the
        // edit goes to whichever recipient is selected at this moment.
        recipient = pFaxSession->getCurrentFaxRecipient(1);
        if (recipient == nullptr) return false;
    } else {
        recipient = older::NewFaxRecipient();
    }
    // Type 1 is a single recipient and type 2 a group; EditFaxRecipient and SaveEntry branch on
    // this.
    recipient->setRecipientType(1);
    recipient->setRecipientData("RecipientName", name);
    recipient->setRecipientData("RecipientFaxNumber", number);
    std::string text;
    // An empty optional entry keeps the field as it was.
    if (ReadEntry("RecipientOrganization", text) && !text.empty())
        recipient->setRecipientData("RecipientOrganization", text);
    if (ReadEntry("RecipientTelNumber", text) && !text.empty())
        recipient->setRecipientData("RecipientPhone", text);
    if (ReadEntry("RecipientEmailAddr", text) && !text.empty())
        recipient->setRecipientData("RecipientEmail", text);
    if (ReadEntry("RecipientMailbox", text) && !text.empty())
        recipient->setRecipientData("RecipientMailbox", text);
    // An edited recipient is already in the list and was changed in place. Adding it here would
    // list it twice.
    if (!bEditFaxRecipient) pFaxSession->addFaxRecipient(recipient, false);
    pFaxSession->updatePBEntryList(1);
    // A failed save shows a message, but the recipient stays in the job's list. With no personal
    // phonebook open, the save is skipped without a message.
    if (WidgetValue("AddtoPersonalPB", 0) != 0) {
        if (older::PersonalPhonebook() != nullptr &&
            !recipient->serializeRecipientToDatabase(older::PersonalPhonebook())) {
            PopupMessageDialog(2, nullptr, kest::kPhonebookEntryNotSaved);
        }
        // Gives the box back cleared, enabled and visible, which undoes what SaveEntry did to it.
        SetWidgetPropertyByName("AddtoPersonalPB", "Value", nullptr, 0, 0, 0.0f);
        Sensitive("AddtoPersonalPB", true);
        Show("AddtoPersonalPB", true);
    }
    bEditFaxRecipient = false;
    if (older::FaxDialog().refreshesCoverSummary) older::fax::UpdateCoverSheetSummary();
    Show("LanFax Add Recipient Window", false);
    return true;
}

void DupAddRcptResponseCB(int response)
{
    // Only -8 goes ahead with the recipient. Any other answer closes the question and leaves the
    // recipient window open with its entries, so the user can change them.
    if (response == -8) older::fax::AddFaxRecipient();
    CloseCurrentPopupDialog();
}

// The OK of the recipient window. It checks the entries, asks about a duplicate if needed, and
// then stores through AddFaxRecipient. When the question is asked it returns at once, and
// DupAddRcptResponseCB finishes the job.
void older::fax::AddFaxRecipientTest()
{
    std::string name;
    std::string number;
    if (older::RefusesTypedTexts("LanFax Add Recipient Window") ||
        !older::ValidateFaxEntry("RecipientName", "RecipientNumber", name, number, true) ||
        !NumberEntryAllowed("RecipientTelNumber") || !NumberEntryAllowed("RecipientMailbox"))
        return;
    // An edit skips the question, because the recipient being edited is itself in the list and
    // would match its own unchanged name and number.
    if (!bEditFaxRecipient && older::TestForDuplicateRecipient(DupAddRcptResponseCB, name, number))
        return;
    older::fax::AddFaxRecipient();
    bEditFaxRecipient = false;
}

// Enables the buttons by how many rows are selected. In a list that allows several, no row leaves
// only Save Group; one row gives Details, Save Entry and Remove; three rows give Remove and Save
// Group.
void older::fax::SelectFaxRecipient()
{
    if (!older::FaxDialog().selectsSeveralRecipients) {
        const bool selected = WidgetValue("LanFax Recipient List") >= 0;
        Sensitive("LanFax Details Button", selected);
        Sensitive("LanFax Save Entry Button", selected);
        Sensitive("LanFax Remove Button", selected);
        Sensitive("LanFax Save Group Button", !selected);
        return;
    }
    GTKObject* view = GetWidgetByName("LanFax Recipient List");
    if (view == nullptr) return;
    const std::size_t rows = view->getSelectedListRows().size();
    Sensitive("LanFax Details Button", rows == 1);
    Sensitive("LanFax Save Entry Button", rows == 1);
    Sensitive("LanFax Remove Button", rows >= 1);
    Sensitive("LanFax Save Group Button", rows != 1);
}

void older::fax::EditFaxRecipient()
{
    if (pFaxSession == nullptr) return;
    Solent5FaxRecipient* recipient = pFaxSession->getCurrentFaxRecipient(1);
    if (recipient == nullptr) return;
    // Tells AddFaxRecipient to write into the selected recipient. It is set only once a recipient
    // has been found, so a call without a selection leaves the mode alone.
    bEditFaxRecipient = true;
    if (recipient->getRecipientType() == 2) {
        SetWidgetPropertyByName("LanFax Add Group Window", "Title", Translated("Fax Group").c_str(),
                                0, 0, 0.0f);
        pFaxSession->invokeGroupInfoUI(recipient);
    } else {
        SetWidgetPropertyByName("LanFax Add Recipient Window", "Title",
                                Translated("Fax Recipient").c_str(), 0, 0, 0.0f);
        pFaxSession->invokeRecipientInfoUI(recipient);
    }
}

// Removes the selected recipient without asking; RemoveSingleFaxRecipientTest is the entry that
// may ask first. Details and Remove are greyed afterwards, as the row they referred to is gone.
void older::fax::RemoveSingleFaxRecipient()
{
    if (pFaxSession == nullptr) return;
    pFaxSession->removeFaxRecipient(pFaxSession->getCurrentFaxRecipient(1), false);
    pFaxSession->updatePBEntryList(1);
    Sensitive("LanFax Details Button", false);
    Sensitive("LanFax Remove Button", false);
}

void RemoveSingleRcptResponseCB(int response)
{
    if (response == -8) older::fax::RemoveSingleFaxRecipient();
    CloseCurrentPopupDialog();
}

void older::fax::RemoveSingleFaxRecipientTest()
{
    Solent5FaxRecipient* recipient =
        pFaxSession != nullptr ? pFaxSession->getCurrentFaxRecipient(1) : nullptr;
    if (recipient == nullptr) return;
    // The preference is read from the feature or its box at this moment, not from the session's
    // prefRemoveOne flag.
    if (OptionIndex("LanFax Pref Remove One") == 1) {
        const std::string question = RecipientQuestion(
            recipient->text("RecipientName"), recipient->text("RecipientFaxNumber"),
            Translated("Are you sure you want to remove this Recipient?"));
        PopupMessageDialog(3, RemoveSingleRcptResponseCB, question.c_str());
        return;
    }
    older::fax::RemoveSingleFaxRecipient();
}

void older::fax::RemoveMultipleFaxRecipients()
{
    GTKObject* view = older::FaxViewObjects().recipients;
    if (pFaxSession == nullptr || view == nullptr) return;
    std::vector<int> rows = view->getSelectedListRows();
    // The index correction in the loop needs ascending rows. Taken in the order 4, 1, the second
    // removal would go to row 0 instead of row 1.
    std::sort(rows.begin(), rows.end());
    view->setListFreezeState(true);
    // Each removal moves the later recipients up by one.
    int removed = 0;
    // With rows 1, 3 and 4 selected, the calls remove 1, then 3 - 1 = 2, then 4 - 2 = 2, which are
    // the recipients that stood at 1, 3 and 4.
    for (const int row : rows) pFaxSession->removeFaxRecipientN(row - removed++, false);
    view->setListFreezeState(false);
    pFaxSession->updatePBEntryList(1);
    Sensitive("LanFax Details Button", false);
    Sensitive("LanFax Remove Button", false);
}

void RemoveMultipleRcptsResponseCB(int response)
{
    if (response == -8) older::fax::RemoveMultipleFaxRecipients();
    CloseCurrentPopupDialog();
}

// `count` is used only for the wording of the question. The removal reads the selected rows again
// when it runs.
void older::fax::RemoveMultipleFaxRecipientsTest(int count)
{
    if (OptionIndex("LanFax Pref Remove One") != 1) {
        older::fax::RemoveMultipleFaxRecipients();
        return;
    }
    // The count goes in place of the translation's "%d"; the translated text is never used as a
    // format of its own.
    std::string question = Translated("Are you sure you want to remove all %d Recipients?");
    const std::size_t at = question.find("%d");
    // Replaces just the two characters of "%d", so a count of 3 reads "remove all 3 Recipients?".
    // A translation without "%d" is shown as it is, without the number.
    if (at != std::string::npos) question.replace(at, 2, std::to_string(count));
    PopupMessageDialog(3, RemoveMultipleRcptsResponseCB, ParsePangoMarkupString(question).c_str());
}

void older::fax::RemoveAllFaxRecipients()
{
    if (pFaxSession == nullptr) return;
    pFaxSession->removeAllFaxRecipients(1);
    pFaxSession->updatePBEntryList(1);
}

// Picks the path for one or several rows. A list widget that cannot be found also takes the single
// path, which works from the session's own current recipient.
void older::fax::RemoveFaxRecipientTest()
{
    GTKObject* view = GetWidgetByName("LanFax Recipient List");
    if (!older::FaxDialog().selectsSeveralRecipients || view == nullptr) {
        older::fax::RemoveSingleFaxRecipientTest();
        return;
    }
    older::fax::RemoveMultipleFaxRecipientsTest(
        static_cast<int>(view->getSelectedListRows().size()));
}

// Works on list 3, shown in "Fax Cur Recipient List", where the other removals work on list 1.
// Both the `true` passed here and the 3 in the refresh have to match that list.
void older::fax::RemoveTmpFaxRecipient()
{
    if (pFaxSession == nullptr) return;
    pFaxSession->removeFaxRecipientN(WidgetValue("Fax Cur Recipient List"), true);
    pFaxSession->updatePBEntryList(3);
}

void RemoveTmpRcptResponseCB(int response)
{
    if (response == -8) older::fax::RemoveTmpFaxRecipient();
    CloseCurrentPopupDialog();
}

// The counterpart of RemoveSingleFaxRecipientTest for list 3, governed by the same preference.
void older::fax::RemoveTmpFaxRecipientTest()
{
    Solent5FaxRecipient* recipient =
        pFaxSession != nullptr ? pFaxSession->getCurrentFaxRecipient(3) : nullptr;
    if (recipient == nullptr) return;
    if (OptionIndex("LanFax Pref Remove One") == 1) {
        const std::string question = RecipientQuestion(
            recipient->text("RecipientName"), recipient->text("RecipientFaxNumber"),
            Translated("Are you sure you want to remove this Recipient?"));
        PopupMessageDialog(3, RemoveTmpRcptResponseCB, question.c_str());
        return;
    }
    older::fax::RemoveTmpFaxRecipient();
}

void older::fax::SelectTmpFaxRecipient()
{
    const bool selected = WidgetValue("Fax Cur Recipient List") != -1;
    Sensitive("Cur Rcpt Prop Button", selected);
    Sensitive("Cur Rcpt Remove Button", selected);
}

// Saves one recipient to the personal phonebook by way of the recipient window: the box is set and
// hidden, and the OK then runs through AddFaxRecipient in edit mode. Changes typed there therefore
// also reach the recipient in the job's list. Groups are refused, as they have no entries in this
// window.
void older::fax::SaveEntry()
{
    Solent5FaxRecipient* recipient =
        pFaxSession != nullptr ? pFaxSession->getCurrentFaxRecipient(1) : nullptr;
    if (recipient == nullptr || recipient->getRecipientType() != 1) return;
    // Comes before invokeRecipientInfoUI takes the window's restore point, so putting the window
    // back does not undo it. That is why CancelFaxRecipientDialog resets the box itself.
    SetWidgetPropertyByName("AddtoPersonalPB", "Value", nullptr, 1, 0, 0.0f);
    Show("AddtoPersonalPB", false);
    Sensitive("AddtoPersonalPB", false);
    SetWidgetPropertyByName("LanFax Add Recipient Window", "Title",
                            Translated("Save to Personal Phonebook").c_str(), 0, 0, 0.0f);
    bEditFaxRecipient = true;
    pFaxSession->invokeRecipientInfoUI(recipient);
}

void older::fax::SaveGroup()
{
    // EditFaxRecipient shows this same window with a group's name in it, so the entry is emptied
    // for a new group.
    SetWidgetPropertyByName("LanFaxAddGroup Group Name", "Value", "", 0, 0, 0.0f);
    // The call with false starts the group selection. SaveGroupOk and SaveGroupCancel end it with
    // true, so any new way out of the window needs that call too.
    if (pFaxSession != nullptr) pFaxSession->setGroupRecipientList(false);
    Show("LanFax Add Group Window", true);
}

// Writes a new group to the personal phonebook; it is not added to the job's recipients. A missing
// name shows the error window, while an empty member list just leaves the window open.
void older::fax::SaveGroupOk()
{
    std::string name;
    std::string unused;
    std::string members;
    if (pFaxSession == nullptr ||
        !older::ValidateFaxEntry("LanFaxAddGroup Group Name", nullptr, name, unused, true) ||
        name.empty() || pFaxSession->getRecipientListCount(4) == 0 ||
        !pFaxSession->assembleGroupMemberListData(members)) {
        return;
    }
    Solent5FaxRecipient group;
    group.setRecipientType(2);
    group.setRecipientData("RecipientName", name);
    group.setRecipientData("GroupMemberList", members);
    // A failed save is reported, but the window still closes and the group selection still ends.
    if (older::PersonalPhonebook() != nullptr &&
        !group.serializeRecipientToDatabase(older::PersonalPhonebook())) {
        PopupMessageDialog(2, nullptr, kest::kPhonebookEntryNotSaved);
    }
    pFaxSession->setGroupRecipientList(true);
    Show("LanFax Add Group Window", false);
}

void older::fax::SaveGroupCancel()
{
    if (pFaxSession != nullptr) pFaxSession->setGroupRecipientList(true);
    Show("LanFax Add Group Window", false);
}

// The sender window's group (the libraries' cover sheet window keeps its restore point apart).
constexpr const char* kSenderFeatures =
    ",Sender Fax Number,Sender Fax Name,Sender Fax Organization,Sender Fax Tel Number,Sender Fax "
    "Email Addr,";
// The pieces are joined into one text, so a blank at the end of a piece belongs to a name: "LanFax
// Send " and "Speed" make "LanFax Send Speed". The names are separated by commas, with one at each
// end. The sender entries are listed too, so this tab's defaults also reset the sender.
constexpr const char* kOptionsFeatures =
    ",LanFaxConfSheet,LanFax Cover Sheet Option,LanFax Setup Cover Sheet Button,LanFax Send "
    "Speed,LanFax Resolution,LanFax Cover Sheet Notes,LanFax Send Time,SendAtHr,SendAtMin,"
    "SendAtAmPm,LanFax Dialing Prefix,LanFax Dialing Prefix Info,LanFax Credit Card,LanFax Credit "
    "Card Info,LanFax Pref Current Cover Notes,Show Rcpt Info Checkbox,Show Rcpt Info,Cover Sheet "
    "Custom Text,Show Sender Info Checkbox,Sender Properties Button,Cover Sheet Size,Sender Fax "
    "Number,Sender Fax Name,Sender Fax Organization,Sender Fax Tel Number,Sender Fax Email Addr,";
// "LanFax Pref Current Cover Notes" stands in both lists, so the defaults of either tab reset it.
constexpr const char* kPreferencesFeatures =
    ",LanFax Default PB,LanFax Pref Duplicates,LanFax Pref Remove One,LanFax Pref Current "
    "List,LanFax Pref Current Cover Notes,LanFax Personal PB Name,LanFax Shared PB Name,";

// The cover sheet group, and every other control the window shows (a choice the model's
// features name without options keeps its value in the widget).
void SaveFaxCoverSheetSetupDialogOption()
{
    older::RememberDialog("Cover Sheet Setup Window", older::FaxDialog().coverSheetFeatures);
}

// Each form of the window first refreshes its summary and then takes its restore point. The form
// with check boxes also saves the sender group, which its Cancel restores.
void older::fax::ShowFaxCoverSheetSetupDialog()
{
    if (older::FaxDialog().coverSheetCheckBoxes) {
        older::fax::UpdateCoverSheetSenderInfoSummary();
        SaveFaxCoverSheetSetupDialogOption();
        SaveFeaturesWithCurrentValue(kSenderFeatures);
    } else {
        older::fax::UpdateCoverSheetSummary();
        SaveFaxCoverSheetSetupDialogOption();
    }
    Show("Cover Sheet Setup Window", true);
}

void older::fax::FaxCoverSheetSetupDialogOk()
{
    Show("Cover Sheet Setup Window", false);
    if (pFaxSession == nullptr) return;
    Solent5Fax& fax = *pFaxSession;
    // The two forms of the window have different controls, so each branch reads only its own. With
    // check boxes, recipients, sender and custom text are three independent choices.
    if (older::FaxDialog().coverSheetCheckBoxes) {
        fax.showRecipients = WidgetValue("Show Rcpt Info Checkbox", 0) != 0;
        fax.showSender = WidgetValue("Show Sender Info Checkbox", 0) != 0;
        fax.customText = WidgetValue("Show Custom Text", 0) != 0;
        if (fax.customText) {
            ReadEntry("Cover Sheet Custom Text", fax.customRecipientText);
            // The text is cut to 31 characters. With the custom text off, the session keeps the
            // earlier text and only the flag changes.
            fax.customRecipientText = Limited(fax.customRecipientText, 31);
        }
        return;
    }
    const int recipients = WidgetValue("Show Rcpt Info", 0);
    // One choice sets two flags: 0 shows the recipients, 2 shows them with the custom text, and 1
    // shows neither. A choice that cannot be read counts as 0.
    fax.showRecipients = recipients == 0 || recipients == 2;
    fax.customText = recipients == 2;
    fax.showSender = WidgetValue("Show Sender Info", 0) == 0;
    if (fax.customText) {
        ReadEntry("Cover Sheet Custom Text", fax.customRecipientText);
        fax.customRecipientText = Limited(fax.customRecipientText, 31);
    }
}

void older::fax::FaxCoverSheetSetupDialogCancel()
{
    const bool checkBoxes = older::FaxDialog().coverSheetCheckBoxes;
    // Returns the sender to the last save, made either when this window opened or by the OK of the
    // sender window. A sender accepted there thus survives this Cancel.
    if (checkBoxes) RestoreFeaturesWithCurrentValue(kSenderFeatures);
    older::PutBackDialog("Cover Sheet Setup Window", older::FaxDialog().coverSheetFeatures);
    // The window's own sender entries hand the session what is typed as it is typed (the
    // summary's callback): the sender the cover sheet prints goes back with them.
    if (!checkBoxes) older::fax::UpdateCoverSheetSummary();
    Show("Cover Sheet Setup Window", false);
}

void older::fax::FaxSenderSetupInvoke()
{
    // The sender group is already where the cover sheet window or the last OK left it; the
    // entries no feature holds are remembered with it.
    older::RememberDialog("Sender Information Window", kSenderFeatures);
    Show("Sender Information Window", true);
}

// Does two things: it copies the five sender entries into the session and shows them as the
// summary. An entry that cannot be read empties its session field.
void older::fax::UpdateCoverSheetSenderInfoSummary()
{
    if (pFaxSession == nullptr) return;
    Solent5Fax& fax = *pFaxSession;
    std::string summary;
    for (const auto& [entry, field] : {std::pair{"Sender Fax Number", &fax.senderFaxNumber},
                                       {"Sender Fax Name", &fax.senderName},
                                       {"Sender Fax Organization", &fax.senderOrganization},
                                       {"Sender Fax Tel Number", &fax.senderPhone},
                                       {"Sender Fax Email Addr", &fax.senderEmail}}) {
        ReadEntry(entry, *field);
        // The line end is added for an empty field too, so each field keeps its own line: a number
        // 555 and a name Ann give "555&#13;Ann&#13;&#13;&#13;&#13;".
        summary += *field + "&#13;";
    }
    SetText("Sender Info", summary);
}

void older::fax::FaxSenderSetupOk()
{
    SaveFeaturesWithCurrentValue(kSenderFeatures);
    Sensitive("Sender Info", true);
    // This call is what hands the typed sender to the session; leaving it out would print the old
    // sender on the cover sheet.
    older::fax::UpdateCoverSheetSenderInfoSummary();
    SaveFeaturesWithCurrentValue(kSenderFeatures);
    Show("Sender Information Window", false);
}

void older::fax::FaxSenderSetupCancel()
{
    older::PutBackDialog("Sender Information Window", kSenderFeatures);
    Show("Sender Information Window", false);
}

// Records both tabs' controls for the two defaults functions below. It has to run while the pages
// still hold their built values, or the defaults would bring back whatever the user had set by
// then.
void KeepFaxPagesAsBuilt()
{
    older::KeepControlsAsBuilt(kOptionsFeatures);
    older::KeepControlsAsBuilt(kPreferencesFeatures);
}

// A model's features may leave out the fax options (the fax lines then read the controls), or
// give the notes no default: every control of the page comes back as a fresh window shows it.
void LanFaxOptionsTabDefaults()
{
    SetFeaturesWithDefaultValue(kOptionsFeatures);
    older::PutBackControlsAsBuilt(kOptionsFeatures);
    // The restored boxes do not report to the session themselves, and this tab's list includes one
    // of the preferences, so the flags are read again here.
    TakePreferences();
}

void older::fax::ShowPreferencesDialog()
{
    older::RememberDialog("LanFax Preferences Dialog", nullptr);
    Show("LanFax Preferences Dialog", true);
}

// OK and Cancel share the callback: OK keeps the preferences, Cancel (and the window's close)
// puts them back as the dialog opened.
void older::fax::ClosePreferencesDialog()
{
    const GTKObject* caller = GetCallingWidget();
    // Only the button with this exact name keeps the changes; a missing caller counts as a Cancel.
    // Keeping needs no further step, because LanFaxPreferencesCB has already set each flag as its
    // box was clicked.
    if (caller == nullptr || caller->name() != "LanFax Close Button") {
        older::PutBackDialog("LanFax Preferences Dialog", nullptr);
        TakePreferences();
    }
    Show("LanFax Preferences Dialog", false);
}

void LanFaxPrefsTabDefaults()
{
    SetFeaturesWithDefaultValue(kPreferencesFeatures);
    older::PutBackControlsAsBuilt(kPreferencesFeatures);
    TakePreferences();
}

// One callback serves all four preference boxes and tells them apart by widget name. A box renamed
// in the window's description without a change here would no longer reach the session.
void older::fax::LanFaxPreferencesCB()
{
    GTKObject* box = GetCallingWidget();
    if (box == nullptr || pFaxSession == nullptr) return;
    const bool on = box->value != 0;
    Solent5Fax& fax = *pFaxSession;
    if (box->name() == "LanFax Pref Duplicates") fax.prefDuplicates = on;
    if (box->name() == "LanFax Pref Remove One") fax.prefRemoveOne = on;
    if (box->name() == "LanFax Pref Current List") fax.prefCurrentList = on;
    if (box->name() == "LanFax Pref Current Cover Notes") fax.prefCurrentCoverNotes = on;
}

void older::fax::FaxRcptPropsCancel()
{
    Show("LanFax Recipient Properties Window", false);
}

// Fills the window from the recipient selected in list 3 at each opening, so FaxRcptPropsCancel
// can simply hide it and needs no restore point.
void older::fax::ViewPBRcptProperties()
{
    Solent5FaxRecipient* recipient =
        pFaxSession != nullptr ? pFaxSession->getCurrentFaxRecipient(3) : nullptr;
    if (recipient == nullptr) return;
    SetText("RcptPropsNumber", recipient->text("RecipientFaxNumber"));
    SetText("RcptPropsName", recipient->text("RecipientName"));
    SetText("RcptPropsOrganization", recipient->text("RecipientOrganization"));
    SetText("RcptPropsTelNumber", recipient->text("RecipientPhone"));
    SetText("RcptPropsEmailAddr", recipient->text("RecipientEmail"));
    SetText("RcptPropsMailbox", recipient->text("RecipientMailbox"));
    Show("LanFax Recipient Properties Window", true);
}

// Changes the selected recipient of list 3 in place. All entries are checked before the first
// field is written, so a refusal leaves the recipient untouched and the window open.
void older::fax::FaxRcptPropsOk()
{
    std::string name;
    std::string number;
    if (older::RefusesTypedTexts("LanFax Recipient Properties Window") ||
        !older::ValidateFaxEntry("RcptPropsName", "RcptPropsNumber", name, number, true) ||
        !NumberEntryAllowed("RcptPropsTelNumber") || !NumberEntryAllowed("RcptPropsMailbox"))
        return;
    Solent5FaxRecipient* recipient =
        pFaxSession != nullptr ? pFaxSession->getCurrentFaxRecipient(3) : nullptr;
    if (recipient == nullptr) return;
    recipient->setRecipientType(1);
    recipient->setRecipientData("RecipientName", name);
    recipient->setRecipientData("RecipientFaxNumber", number);
    std::string text;
    // An empty optional entry is skipped, so clearing it in the window keeps the recipient's
    // earlier value.
    if (ReadEntry("RcptPropsOrganization", text) && !text.empty())
        recipient->setRecipientData("RecipientOrganization", text);
    if (ReadEntry("RcptPropsTelNumber", text) && !text.empty())
        recipient->setRecipientData("RecipientPhone", text);
    if (ReadEntry("RcptPropsEmailAddr", text) && !text.empty())
        recipient->setRecipientData("RecipientEmail", text);
    if (ReadEntry("RcptPropsMailbox", text) && !text.empty())
        recipient->setRecipientData("RecipientMailbox", text);
    pFaxSession->updatePBEntryList(3);
    Show("LanFax Recipient Properties Window", false);
}

// Builds the cover sheet preview as markup and, when the sender is shown, also copies the sender
// entries into the session. FaxCoverSheetSetupDialogCancel depends on that second effect. It does
// nothing at all in a window without "Show Rcpt Info".
void older::fax::UpdateCoverSheetSummary()
{
    int show = 0;
    if (!GetWidgetPropertyByName("Show Rcpt Info", "Value", nullptr, 0, nullptr, &show, nullptr))
        return;
    std::string summary = "<span font_desc=\"4.0\">";
    if (show == 0 && pFaxSession != nullptr) {
        summary += " " + Translated("To:") + "&#09;&#09;";
        for (int i = 0; i < pFaxSession->getRecipientListCount(1); ++i) {
            Solent5FaxRecipient* recipient = pFaxSession->getFaxRecipientN(i, 1);
            if (recipient == nullptr) break;
            // The first recipient follows the "To:" label, and later ones are indented by three
            // tabs to line up under it. Ann with 555 and Bob with 556 give "Ann (555)" beside the
            // label and "Bob (556)" below.
            if (i > 0) summary += "&#09;&#09;&#09;";
            summary += recipient->text("RecipientName") + " (" +
                       recipient->text("RecipientFaxNumber") + ")&#13;";
        }
        // Choice 1 matches neither branch, so the preview then has no "To:" part.
        summary += "&#13;&#13;";
    } else if (show == 2) {
        std::string custom;
        ReadEntry("Cover Sheet Custom Text", custom);
        summary += " " + Translated("To:") + "&#09;&#09;" + custom + "&#13;&#13;";
    }
    if (OptionIndex("Show Sender Info") == 0 && pFaxSession != nullptr) {
        Solent5Fax& fax = *pFaxSession;
        ReadEntry("Sender Fax Name", fax.senderName);
        ReadEntry("Sender Fax Number", fax.senderFaxNumber);
        ReadEntry("Sender Fax Organization", fax.senderOrganization);
        ReadEntry("Sender Fax Tel Number", fax.senderPhone);
        ReadEntry("Sender Fax Email Addr", fax.senderEmail);
        summary += " " + Translated("From:") + "&#09;&#09;" + fax.senderName + "&#13;";
        for (const std::string* text :
             {&fax.senderFaxNumber, &fax.senderOrganization, &fax.senderPhone, &fax.senderEmail}) {
            summary += "&#09;&#09;&#09;" + *text + "&#13;";
        }
    }
    std::string notes;
    // The notes are shown here in full; the profile's limit is applied only when LanFaxDialogOk
    // takes them for the job.
    ReadEntry("LanFax Cover Sheet Notes", notes);
    summary += "&#13;" + notes + "</span>";
    SetText("Sender Info", summary);
    // The same text goes to the set-up window and to the cover sheet tab, so the two previews
    // agree.
    SetText("CoverSheetTab Sender Info", summary);
}
