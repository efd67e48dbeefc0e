// The LAN fax component of the first line: its start-up and the callbacks of the fax window and
// the recipient dialogs.
#include <olderplugin/LanFaxDialogs.h>

#include <olderplugin/LanFax.h>
#include <olderplugin/PrinterStatus.h>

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

constexpr std::size_t kEntrySize = 256;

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
        text.clear();
        return false;
    }
    text = buffer.c_str();
    return true;
}

int WidgetValue(const char* widget, int fallback = -1)
{
    int value = fallback;
    if (!GetWidgetPropertyByName(widget, "Value", nullptr, 0, nullptr, &value, nullptr))
        return fallback;
    return value;
}

int OptionIndex(const char* feature)
{
    int index = 0;
    if (GetFeatureOptValue(feature, &index) == -1.0f) return 0;
    return index;
}

// The translation of a key, or the key itself.
std::string Translated(const char* key)
{
    if (pDriverGlobals == nullptr) return key;
    std::string buffer(4096, '\0');
    if (!pDriverGlobals->translateMessage(key, buffer.data(), buffer.size())) return key;
    return buffer.c_str();
}

// The question about a recipient: its name and fax number, then the lines of the question.
std::string RecipientQuestion(const std::string& name, const std::string& number,
                              const std::string& question)
{
    return ParsePangoMarkupString(Translated("Name:") + "   " + name + "\r\n" +
                                  Translated("Fax Number:") + "   " + number + "\r\n\n" + question);
}

}  // namespace

namespace older {

bool ValidateFaxEntry(const char* nameWidget, const char* numberWidget, std::string& name,
                      std::string& number, bool required)
{
    std::string message;
    if (nameWidget != nullptr) {
        ReadEntry(nameWidget, name);
        // A name is letters, digits, blanks, "-" and ".".
        std::unique_ptr<char[]> refusal(ValidateName(name.c_str(), "- . "));
        if (!name.empty() && refusal) {
            SetText(nameWidget, "");
            name.clear();
        }
        if (name.empty() && required) {
            message = "The Name is a required field&#10;Please enter a Name.";
        }
    }
    if (message.empty() && numberWidget != nullptr) {
        ReadEntry(numberWidget, number);
        if (!number.empty() && !ValidatePhoneNumber(number.c_str(), "- ( ) / , *").empty()) {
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

bool TestForDuplicateRecipient(PopupResponse response, const std::string& name,
                               const std::string& number)
{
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
    auto field = [recipient](const char* key) {
        return recipient != nullptr ? recipient->text(key) : std::string();
    };
    SetText("RecipientNumber", field("RecipientFaxNumber"));
    SetText("RecipientName", field("RecipientName"));
    SetText("RecipientOrganization", field("RecipientOrganization"));
    SetText("RecipientTelNumber", field("RecipientPhone"));
    SetText("RecipientEmailAddr", field("RecipientEmail"));
    SetText("RecipientMailbox", field("RecipientMailbox"));
    Show("LanFax Add Recipient Window", true);
    return true;
}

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
    return bFaxDialogShown;
}

}  // namespace older

extern "C" {

void M5InvokeFaxDialog()
{
    Show("Lan Fax Window", true);
    SetWidgetPropertyByName("Lan Fax TabSet", "Value", nullptr, 0, 0, 0.0f);
    M5UpdateCoverSheetSummary();
    if (pBiDi != nullptr) {
        Sensitive("LDAP PB Type", true);
        SynchronizeLDAPConnection();
        bFaxDialogShown = true;
    }
}

void M5LanFaxDialogOk()
{
    if (pFaxSession != nullptr) {
        Solent5Fax& fax = *pFaxSession;
        fax.coverPage = WidgetValue("LanFax Cover Sheet Option", 0) != 0;
        if (fax.coverPage) {
            std::string notes;
            ReadEntry("LanFax Cover Sheet Notes", notes);
            fax.coverNote = " (" + notes + ") ";
        }
        std::string text;
        if (WidgetValue("LanFax Dialing Prefix", 0) != 0 &&
            ReadEntry("LanFax Dialing Prefix Info", text)) {
            fax.dialingPrefix = text.substr(0, 4);
        }
        if (WidgetValue("LanFax Credit Card", 0) != 0 &&
            ReadEntry("LanFax Credit Card Info", text)) {
            fax.creditCard = text.substr(0, 31);
        }
    }
    Show("Lan Fax Window", false);
}

void M5FaxDialogCancel()
{
    Show("Lan Fax Window", false);
}

void M5ShowFaxRecipientDialog()
{
    SetWidgetPropertyByName("LanFax Add Recipient Window", "Title",
                            Translated("Add Fax Recipient").c_str(), 0, 0, 0.0f);
    if (pFaxSession != nullptr) pFaxSession->invokeRecipientInfoUI(nullptr);
}

void M5CancelFaxRecipientDialog()
{
    bEditFaxRecipient = false;
    Show("LanFax Add Recipient Window", false);
}

void M5HideFaxRecipientErrorDialog()
{
    Show("LanFax Add Recipient Error Window", false);
}

bool M5AddFaxRecipient()
{
    std::string name;
    std::string number;
    if (pFaxSession == nullptr ||
        !older::ValidateFaxEntry("RecipientName", "RecipientNumber", name, number, true)) {
        return false;
    }
    Solent5FaxRecipient* recipient = nullptr;
    if (bEditFaxRecipient) {
        recipient = pFaxSession->getCurrentFaxRecipient(1);
        if (recipient == nullptr) return false;
    } else {
        recipient = older::NewFaxRecipient();
    }
    recipient->setRecipientType(1);
    recipient->setRecipientData("RecipientName", name);
    recipient->setRecipientData("RecipientFaxNumber", number);
    std::string text;
    // An empty optional entry keeps the field as it was.
    if (ReadEntry("RecipientOrganization", text) && !text.empty())
        recipient->setRecipientData("RecipientOrganization", text);
    if (ReadEntry("RecipientTelNumber", text) && !text.empty()) {
        if (ValidatePhoneNumber(text.c_str(), "- ( ) / , *").empty()) {
            recipient->setRecipientData("RecipientPhone", text);
        } else {
            SetText("RecipientTelNumber", "");
        }
    }
    if (ReadEntry("RecipientEmailAddr", text) && !text.empty())
        recipient->setRecipientData("RecipientEmail", text);
    if (ReadEntry("RecipientMailbox", text) && !text.empty())
        recipient->setRecipientData("RecipientMailbox", text);
    if (!bEditFaxRecipient) pFaxSession->addFaxRecipient(recipient, false);
    pFaxSession->updatePBEntryList(1);
    if (WidgetValue("AddtoPersonalPB", 0) != 0) {
        if (older::PersonalPhonebook() != nullptr &&
            !recipient->serializeRecipientToDatabase(older::PersonalPhonebook())) {
            PopupMessageDialog(2, nullptr, kest::kPhonebookEntryNotSaved);
        }
        SetWidgetPropertyByName("AddtoPersonalPB", "Value", nullptr, 0, 0, 0.0f);
        Sensitive("AddtoPersonalPB", true);
        Show("AddtoPersonalPB", true);
    }
    bEditFaxRecipient = false;
    M5UpdateCoverSheetSummary();
    Show("LanFax Add Recipient Window", false);
    return true;
}

void DupAddRcptResponseCB(int response)
{
    if (response == -8) M5AddFaxRecipient();
    CloseCurrentPopupDialog();
}

void M5AddFaxRecipientTest()
{
    std::string name;
    std::string number;
    if (!older::ValidateFaxEntry("RecipientName", "RecipientNumber", name, number, true)) return;
    if (!bEditFaxRecipient && older::TestForDuplicateRecipient(DupAddRcptResponseCB, name, number))
        return;
    M5AddFaxRecipient();
    bEditFaxRecipient = false;
}

void M5SelectFaxRecipient()
{
    const bool selected = WidgetValue("LanFax Recipient List") >= 0;
    Sensitive("LanFax Details Button", selected);
    Sensitive("LanFax Save Entry Button", selected);
    Sensitive("LanFax Remove Button", selected);
    Sensitive("LanFax Save Group Button", !selected);
}

void M5EditFaxRecipient()
{
    if (pFaxSession == nullptr) return;
    Solent5FaxRecipient* recipient = pFaxSession->getCurrentFaxRecipient(1);
    if (recipient == nullptr) return;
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

void M5RemoveSingleFaxRecipient()
{
    if (pFaxSession == nullptr) return;
    pFaxSession->removeFaxRecipient(pFaxSession->getCurrentFaxRecipient(1), false);
    pFaxSession->updatePBEntryList(1);
    Sensitive("LanFax Details Button", false);
    Sensitive("LanFax Remove Button", false);
}

void RemoveSingleRcptResponseCB(int response)
{
    if (response == -8) M5RemoveSingleFaxRecipient();
    CloseCurrentPopupDialog();
}

void M5RemoveSingleFaxRecipientTest()
{
    Solent5FaxRecipient* recipient =
        pFaxSession != nullptr ? pFaxSession->getCurrentFaxRecipient(1) : nullptr;
    if (recipient == nullptr) return;
    if (OptionIndex("LanFax Pref Remove One") == 1) {
        const std::string question = RecipientQuestion(
            recipient->text("RecipientName"), recipient->text("RecipientFaxNumber"),
            Translated("Are you sure you want to remove this Recipient?"));
        PopupMessageDialog(3, RemoveSingleRcptResponseCB, question.c_str());
        return;
    }
    M5RemoveSingleFaxRecipient();
}

void M5RemoveMultipleFaxRecipients()
{
    GTKObject* view = older::FaxViewObjects().recipients;
    if (pFaxSession == nullptr || view == nullptr) return;
    std::vector<int> rows = view->getSelectedListRows();
    std::sort(rows.begin(), rows.end());
    view->setListFreezeState(true);
    // Each removal moves the later recipients up by one.
    int removed = 0;
    for (const int row : rows) pFaxSession->removeFaxRecipientN(row - removed++, false);
    view->setListFreezeState(false);
    pFaxSession->updatePBEntryList(1);
    Sensitive("LanFax Details Button", false);
    Sensitive("LanFax Remove Button", false);
}

void RemoveMultipleRcptsResponseCB(int response)
{
    if (response == -8) M5RemoveMultipleFaxRecipients();
    CloseCurrentPopupDialog();
}

void M5RemoveMultipleFaxRecipientsTest(int count)
{
    if (OptionIndex("LanFax Pref Remove One") != 1) {
        M5RemoveMultipleFaxRecipients();
        return;
    }
    // The count goes in place of the translation's "%d"; the translated text is never used as a
    // format of its own.
    std::string question = Translated("Are you sure you want to remove all %d Recipients?");
    const std::size_t at = question.find("%d");
    if (at != std::string::npos) question.replace(at, 2, std::to_string(count));
    PopupMessageDialog(3, RemoveMultipleRcptsResponseCB, ParsePangoMarkupString(question).c_str());
}

void M5RemoveAllFaxRecipients()
{
    if (pFaxSession == nullptr) return;
    pFaxSession->removeAllFaxRecipients(1);
    pFaxSession->updatePBEntryList(1);
}

void M5RemoveFaxRecipientTest()
{
    M5RemoveSingleFaxRecipientTest();
}

void M5RemoveTmpFaxRecipient()
{
    if (pFaxSession == nullptr) return;
    pFaxSession->removeFaxRecipientN(WidgetValue("Fax Cur Recipient List"), true);
    pFaxSession->updatePBEntryList(3);
}

void RemoveTmpRcptResponseCB(int response)
{
    if (response == -8) M5RemoveTmpFaxRecipient();
    CloseCurrentPopupDialog();
}

void M5RemoveTmpFaxRecipientTest()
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
    M5RemoveTmpFaxRecipient();
}

void M5SelectTmpFaxRecipient()
{
    const bool selected = WidgetValue("Fax Cur Recipient List") != -1;
    Sensitive("Cur Rcpt Prop Button", selected);
    Sensitive("Cur Rcpt Remove Button", selected);
}

void M5SaveEntry()
{
    Solent5FaxRecipient* recipient =
        pFaxSession != nullptr ? pFaxSession->getCurrentFaxRecipient(1) : nullptr;
    if (recipient == nullptr || recipient->getRecipientType() != 1) return;
    SetWidgetPropertyByName("AddtoPersonalPB", "Value", nullptr, 1, 0, 0.0f);
    Show("AddtoPersonalPB", false);
    Sensitive("AddtoPersonalPB", false);
    SetWidgetPropertyByName("LanFax Add Recipient Window", "Title",
                            Translated("Save to Personal Phonebook").c_str(), 0, 0, 0.0f);
    bEditFaxRecipient = true;
    pFaxSession->invokeRecipientInfoUI(recipient);
}

void M5SaveGroup()
{
    SetWidgetPropertyByName("LanFaxAddGroup Group Name", "Value", "", 0, 0, 0.0f);
    if (pFaxSession != nullptr) pFaxSession->setGroupRecipientList(false);
    Show("LanFax Add Group Window", true);
}

void M5SaveGroupOk()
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
    if (older::PersonalPhonebook() != nullptr &&
        !group.serializeRecipientToDatabase(older::PersonalPhonebook())) {
        PopupMessageDialog(2, nullptr, kest::kPhonebookEntryNotSaved);
    }
    pFaxSession->setGroupRecipientList(true);
    Show("LanFax Add Group Window", false);
}

void M5SaveGroupCancel()
{
    if (pFaxSession != nullptr) pFaxSession->setGroupRecipientList(true);
    Show("LanFax Add Group Window", false);
}

// The features the cover sheet setup remembers when it opens and puts back on Cancel.
constexpr const char* kCoverSheetFeatures =
    ",Cover Sheet Custom Text,Sender Info,Show Rcpt Info,Show Sender Info,Cover Sheet Size,Sender "
    "Fax Number,Sender Fax Name,Sender Fax Organization,Sender Fax Tel Number,Sender Fax Email "
    "Addr,";
constexpr const char* kPreferencesFeatures =
    ",LanFax Default PB,LanFax Pref Duplicates,LanFax Pref Remove One,LanFax Pref Current "
    "List,LanFax Pref Current Cover Notes,LanFax Personal PB Name,LanFax Shared PB Name,";

void SaveFaxCoverSheetSetupDialogOption()
{
    SaveFeaturesWithCurrentValue(kCoverSheetFeatures);
}

void M5ShowFaxCoverSheetSetupDialog()
{
    M5UpdateCoverSheetSummary();
    SaveFaxCoverSheetSetupDialogOption();
    Show("Cover Sheet Setup Window", true);
}

void M5FaxCoverSheetSetupDialogOk()
{
    Show("Cover Sheet Setup Window", false);
    if (pFaxSession == nullptr) return;
    Solent5Fax& fax = *pFaxSession;
    const int recipients = WidgetValue("Show Rcpt Info", 0);
    fax.showRecipients = recipients == 0 || recipients == 2;
    fax.customText = recipients == 2;
    fax.showSender = WidgetValue("Show Sender Info", 0) == 0;
    if (fax.customText) {
        ReadEntry("Cover Sheet Custom Text", fax.customRecipientText);
        fax.customRecipientText.resize(std::min<std::size_t>(fax.customRecipientText.size(), 31));
    }
}

void M5FaxCoverSheetSetupDialogCancel()
{
    RestoreFeaturesWithCurrentValue(kCoverSheetFeatures);
    Show("Cover Sheet Setup Window", false);
}

void M5ShowPreferencesDialog()
{
    Show("LanFax Preferences Dialog", true);
}

void M5ClosePreferencesDialog()
{
    Show("LanFax Preferences Dialog", false);
}

void LanFaxPrefsTabDefaults()
{
    SetFeaturesWithDefaultValue(kPreferencesFeatures);
}

void M5LanFaxPreferencesCB()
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

void M5FaxRcptPropsCancel()
{
    Show("LanFax Recipient Properties Window", false);
}

void M5ViewPBRcptProperties()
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

void M5FaxRcptPropsOk()
{
    std::string name;
    std::string number;
    if (!older::ValidateFaxEntry("RcptPropsName", "RcptPropsNumber", name, number, true)) return;
    Solent5FaxRecipient* recipient =
        pFaxSession != nullptr ? pFaxSession->getCurrentFaxRecipient(3) : nullptr;
    if (recipient == nullptr) return;
    recipient->setRecipientType(1);
    recipient->setRecipientData("RecipientName", name);
    recipient->setRecipientData("RecipientFaxNumber", number);
    std::string text;
    if (ReadEntry("RcptPropsOrganization", text) && !text.empty())
        recipient->setRecipientData("RecipientOrganization", text);
    if (ReadEntry("RcptPropsTelNumber", text) && !text.empty()) {
        if (ValidatePhoneNumber(text.c_str(), "- ( ) / , *").empty()) {
            recipient->setRecipientData("RecipientPhone", text);
        } else {
            SetText("RcptPropsTelNumber", "");
        }
    }
    if (ReadEntry("RcptPropsEmailAddr", text) && !text.empty())
        recipient->setRecipientData("RecipientEmail", text);
    if (ReadEntry("RcptPropsMailbox", text) && !text.empty())
        recipient->setRecipientData("RecipientMailbox", text);
    pFaxSession->updatePBEntryList(3);
    Show("LanFax Recipient Properties Window", false);
}

void M5UpdateCoverSheetSummary()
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
            if (i > 0) summary += "&#09;&#09;&#09;";
            summary += recipient->text("RecipientName") + " (" +
                       recipient->text("RecipientFaxNumber") + ")&#13;";
        }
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
    ReadEntry("LanFax Cover Sheet Notes", notes);
    summary += "&#13;" + notes + "</span>";
    SetText("Sender Info", summary);
    SetText("CoverSheetTab Sender Info", summary);
}

}  // extern "C"
