/*
 * Handles the windows that pick fax recipients from a phonebook, save a recipient or group to one,
 * and set the phonebook preferences. Opening the picker lists the default book. Adding parses the
 * selected record and puts a person, or each readable member of a group, on the session's picked
 * list, number 3, which OK hands on and Cancel empties. The preferences' OK releases a database
 * whose name has changed, and the next listing opens the new one. The steps share globals: the
 * current database and iterator, and the member text and entry of the group being added.
 */
#include <productplugin/PhonebookDialogs.h>

#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>
#include <kestrun/LegacyDBRecord.h>
#include <kestrun/PhonebookFile.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/LanFaxWindow.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/Phonebooks.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/RecipientEntry.h>
#include <productplugin/Solent5Fax.h>

#include "../status/DialogSupport.h"
#include "FaxDialogSupport.h"

// Carries one parsed member from ProcessGroupMemberList to M5AddFaxRecipientFromGroup, which takes
// no arguments.
LegacyDBRecipient GroupMemberEntry;
// What is left of the member list while a group is being worked through.
std::string GroupMemberListText;
// True makes the next ProcessGroupMemberList take its text from the entry it is given; false holds
// only while such a walk is under way.
bool StartNewGroupList = true;

namespace {

const char* const kPBWindow = "Add Rcpt From PB Window";
const char* const kPBListBox = "FaxPBListBoxDataGroup";
const char* const kGroupWindow = "LanFax Add Group Window";
const char* const kGroupName = "LanFaxAddGroup Group Name";
const char* const kPreferencesDialog = "LanFax Preferences Dialog";
const char* const kPreferenceFeatures[] = {"LanFax Default PB", "LanFax Personal PB Name",
                                           "LanFax Shared PB Name", "LanFax Pref Duplicates",
                                           "LanFax Pref Remove One"};

void hide(const char* callback, const char* window, const char* module = kest::kModuleDriverFeature)
{
    if (!SetFeatureBoolValue(window, "Visibility", false))
        kest::LogUnattached(callback, window, module);
}

// The phonebook entry on the selected row, parsed into a cleared entry. False, logged, when no
// row is selected, when (with checkRange) the row is none of the shown phonebook's records, and
// when there is no such record or it does not parse.
bool selectedPhonebookEntry(const char* callback, bool checkRange, const char* parseFailure,
                            LegacyDBRecipient& entry)
{
    // The value -1 stands for no selection, and a focus that cannot be read is treated the same
    // way.
    int row = -1;
    if (!GetFeatureIntValue(kPBListBox, "RecordInFocus", row)) row = -1;
    if (row == -1) {
        kest::LogFeatureFailure(callback, "Got no record selected in list box");
        return false;
    }
    int count = 0;
    if (checkRange && (!pCurrentPBIterator || !pCurrentPBDatabase ||
                       !pCurrentPBDatabase->getNumberOfRecords(count) || row < 0 || row >= count)) {
        kest::LogFeatureFailure(callback, "Invalid record selected in list box");
        return false;
    }
    // Parsing sets only the fields the record has, and adds to the member text already there, so
    // values left from an earlier entry would mix into this one.
    ClearLegacyDBRecipientInfo(entry);
    // Rows count from 0 and records from 1, so row 0 is record 1. The row is tested here as well
    // because callers may leave out the range check.
    LegacyDBRecord* record =
        pCurrentPBIterator && row >= 0 ? pCurrentPBIterator->getRecordN(row + 1) : nullptr;
    if (record && ParseLegacyPBEntry(record, entry)) return true;
    kest::LogFeatureFailure(callback, parseFailure);
    return false;
}

// A new single recipient of the phonebook entry's fields, appended to the picked list.
void addPicked(const LegacyDBRecipient& entry)
{
    // Tested before the allocation, so that without a session no recipient is created that nobody
    // would take over.
    if (!pFaxSession) return;
    auto* recipient = new Solent5FaxRecipient;
    recipient->setRecipientType(0);
    recipient->setRecipientData("RecipientName", entry.entryName);
    recipient->setRecipientData("RecipientFaxNumber", entry.entryFaxNumber);
    recipient->setRecipientData("RecipientOrganization", entry.entryOrganization);
    recipient->setRecipientData("RecipientPhone", entry.entryPhone);
    recipient->setRecipientData("RecipientEmail", entry.entryEmail);
    recipient->setRecipientData("RecipientMailbox", entry.entryMailbox);
    pFaxSession->addFaxRecipient(recipient, true);
}

// Releases a phonebook database together with its iterator, and lets the shown phonebook
// forget it: nothing may read through a released database before it is listed again.
void releasePhonebook(CorvaneLegacyDatabase*& database, CorvaneLegacyDatabaseIterator*& iterator)
{
    // Both parameters are references to the globals, so setting them to null below is what makes
    // the next listing open the book again.
    if (pCurrentPBDatabase == database || pCurrentPBIterator == iterator) {
        pCurrentPBDatabase = nullptr;
        pCurrentPBIterator = nullptr;
    }
    // The iterator was created on the database, so it goes first.
    delete iterator;
    iterator = nullptr;
    delete database;
    database = nullptr;
}

// Takes the name when it differs from the one held; true when it did.
bool takeName(std::string*& held, const std::string& name)
{
    // The string is created on first use. An empty name then equals the new empty string and does
    // not count as a change.
    if (!held) held = new std::string;
    if (*held == name) return false;
    *held = name;
    return true;
}

}  // namespace

void M5ShowAddRcptFromPBDialog()
{
    const char* const callback = "M5ShowAddRcptFromPBDialog";
    if (!GetFeatureIntValue("LanFax Default PB", "CurrentIntValue", CurrentPBType))
        kest::LogUnattached(callback, "LanFax Default PB");
    // Points the current globals at the default book's database before listing. If that book has
    // not been opened and cannot be, they stay null instead of pointing at the other book.
    SetCurrentPBInfo(CurrentPBType);
    if (!SetFeatureIntValue("Current PB Type", "CurrentIntValue", CurrentPBType))
        kest::LogUnattached(callback, "Current PB Type");
    // The list shows the book the menu names, nothing of another: a book that cannot be opened
    // lists no entries, and a later switch compares with this listing, not with the one before
    // the window was last closed.
    if (pPBListGroup) kest::RemoveAllRecords(*pPBListGroup);
    if (CurrentPBType == 0) {
        PopulatePersonalPBEntries();
    } else if (CurrentPBType == 1) {
        PopulateSharedPBEntries();
    }
    if (CurrentPBType == 0 || CurrentPBType == 1) LastPBType = CurrentPBType;
    if (!SetFeatureBoolValue(kPBWindow, "Visibility", true)) {
        kest::LogUnattached(callback, kPBWindow);
        return;
    }
    // The window opens with these buttons disabled. The first one that cannot be set ends the loop
    // with a single log entry.
    for (const char* button :
         {"AddFaxRcptDialogAddButton", "AddFaxRcptDialogLDAPAddButton",
          "AddFaxRcptDialogEditButton", "Cur Rcpt Remove Button", "Cur Rcpt Prop Button"}) {
        if (!SetFeatureBoolValue(button, "Sensitivity", false)) {
            kest::LogFeatureFailure(callback, "Couldn't set the default button sensitivities");
            return;
        }
    }
}

void M5AddRcptFromPBDialogOK()
{
    // The picked recipients are handed over before the summary is rebuilt, since the summary lists
    // the session's recipients.
    if (pFaxSession) pFaxSession->appendTmpFaxRecipientList();
    M5UpdateCoverSheetSummary();
    hide("M5AddRcptFromPBDialogOK", kPBWindow);
}

void M5AddRcptFromPBDialogCancel()
{
    if (pFaxSession) {
        // List 3 holds the picks of this window. Once it is emptied, its list box is refilled from
        // it, so the rows disappear as well.
        pFaxSession->removeAllFaxRecipients(3);
        pFaxSession->updatePBEntryList(3);
    }
    M5UpdateCoverSheetSummary();
    hide("M5AddRcptFromPBDialogCancel", kPBWindow);
}

// Checks the selected row against the record count and parses it once, and only then lets
// M5AddFaxRecipientFromPB parse it again and add it. Setting StartNewGroupList first makes a group
// begin with its own member text.
void M5AddFaxRecipientFromPBTest()
{
    StartNewGroupList = true;
    LegacyDBRecipient entry;
    if (!selectedPhonebookEntry("M5AddFaxRecipientFromPBTest", true,
                                "Could not parse phonebook entry", entry))
        return;
    M5AddFaxRecipientFromPB();
}

// Adds the selected entry to the picked list: type 0 as one recipient, type 1 as the members of
// its group.
void M5AddFaxRecipientFromPB()
{
    LegacyDBRecipient entry;
    if (!selectedPhonebookEntry("M5AddFaxRecipientFromPB", false, "Could not parse recipient data",
                                entry))
        return;
    if (entry.entryType == 0) {
        addPicked(entry);
    } else if (entry.entryType == 1) {
        ProcessGroupMemberList(entry);
    }
    // The selection is cleared after adding, so adding again needs a newly selected row.
    SetFeatureIntValue(kPBListBox, "RecordInFocus", -1);
    if (pFaxSession) pFaxSession->updatePBEntryList(3);
}

// Turns a group's member text into picked recipients. The text has to carry a comma before and
// after each member: for ",12,15," the loop looks up "u12", then "u15", and stops at the last
// comma. Anything before the first comma, or after the last, is dropped.
void ProcessGroupMemberList(LegacyDBRecipient& entry)
{
    if (StartNewGroupList) {
        GroupMemberListText = entry.entryGroupMembers;
        StartNewGroupList = false;
    }
    while (!GroupMemberListText.empty()) {
        const std::size_t first = GroupMemberListText.find(',');
        if (first == std::string::npos) {
            GroupMemberListText.clear();
            break;
        }
        // Cuts up to and including the leading comma, leaving "12,15,", so that the next comma
        // marks the end of the member.
        GroupMemberListText.erase(0, first + 1);
        const std::size_t next = GroupMemberListText.find(',');
        if (GroupMemberListText.empty() || next == std::string::npos) break;
        const std::string key = "u" + GroupMemberListText.substr(0, next);
        // A member whose record is not found or does not parse is passed over, and the walk goes
        // on with the next one.
        if (LegacyDBRecord* record =
                pCurrentPBIterator ? pCurrentPBIterator->getRecordByKey(key.c_str()) : nullptr) {
            ClearLegacyDBRecipientInfo(GroupMemberEntry);
            if (ParseLegacyPBEntry(record, GroupMemberEntry)) M5AddFaxRecipientFromGroup();
        }
        // Leaves the closing comma in place, as ",15,", because the next round uses it as its
        // leading one.
        GroupMemberListText.erase(0, next);
        if (pFaxSession) pFaxSession->updatePBEntryList(3);
    }
    StartNewGroupList = true;
}

void M5AddFaxRecipientFromGroup()
{
    addPicked(GroupMemberEntry);
}

void M5SaveEntry()
{
    const char* const callback = "M5SaveEntry";
    Solent5FaxRecipient* recipient = pFaxSession ? pFaxSession->getCurrentFaxRecipient(1) : nullptr;
    // Only a single recipient (type 0) is saved this way; groups go through M5SaveGroup.
    if (!recipient || recipient->getRecipientType() != 0) return;
    CoreFeature* box = kest::FeatureOf(kest::CurrentPluginContext(), "AddToPersonalPB");
    if (!box) {
        kest::LogUnattached(callback, "AddToPersonalPB");
        return;
    }
    // The recipient goes to the personal phonebook without the user seeing the box.
    box->setFeatureProperty("CurrentIntValue", 1);
    box->setFeatureProperty("Visibility", false);
    box->setFeatureProperty("Sensitivity", false);
    if (!SetFeatureTextValue("LanFax Add Recipient Window", "CurrentTextValue",
                             kest::Translated("Save to Personal Phonebook")))
        kest::LogUnattached(callback, "LanFax Add Recipient Window");
    // Set before the window is invoked, so that it is already in force when the window opens on
    // this recipient.
    EditingFaxRecipient = true;
    pFaxSession->invokeRecipientInfoUI(recipient);
}

void M5SaveGroup()
{
    const char* const callback = "M5SaveGroup";
    // The name is emptied first, so the window never opens with the name of the group saved
    // before.
    if (!SetFeatureTextValue(kGroupName, "CurrentTextValue", "")) {
        kest::LogUnattached(callback, kGroupName);
        return;
    }
    if (pFaxSession) pFaxSession->setGroupRecipientList(false);
    if (!SetFeatureBoolValue(kGroupWindow, "Visibility", true))
        kest::LogUnattached(callback, kGroupWindow);
}

// Writes the recipients of list 4 as one type 1 entry to the personal phonebook. An invalid or
// empty name, an empty list or a member list that cannot be assembled returns early and leaves the
// window open for another try.
void M5SaveGroupOK()
{
    std::string nameFeature = kGroupName, numberFeature, name, faxNumber;
    if (!ValidateFaxEntry(nameFeature, numberFeature, name, faxNumber)) return;
    if (!pFaxSession || name.empty() || pFaxSession->getRecipientListCount(4) == 0) return;
    std::string members;
    if (!pFaxSession->assembleGroupMemberListData(members)) return;
    Solent5FaxRecipient group;
    group.setRecipientType(1);
    group.setRecipientData("RecipientName", name);
    group.setRecipientData("GroupMemberList", members);
    if (pPersonalPBDatabase && !group.serializeRecipientToDatabase(pPersonalPBDatabase))
        kest::RequestPopup("Error", kest::kPhonebookEntryNotSaved, nullptr, nullptr);
    // Reached by OK and Cancel alike, as the counterpart of the call with false made when the
    // window was opened.
    pFaxSession->setGroupRecipientList(true);
    hide("M5SaveGroupOK", kGroupWindow, kest::kModuleProductPlugin);
}

void M5SaveGroupCancel()
{
    if (pFaxSession) pFaxSession->setGroupRecipientList(true);
    hide("M5SaveGroupCancel", kGroupWindow, kest::kModuleProductPlugin);
}

void M5ShowPreferencesDialog()
{
    // Saved before the window is shown, so that Cancel can put back the values from before the
    // edits.
    kest::SaveDialogFeatures(kPreferenceFeatures);
    if (!SetFeatureBoolValue(kPreferencesDialog, "Visibility", true))
        kest::LogUnattached("M5ShowPreferencesDialog", kPreferencesDialog);
}

void M5PreferencesDialogCancel()
{
    kest::RestoreDialogFeatures(kPreferenceFeatures);
    hide("M5PreferencesDialogCancel", kPreferencesDialog);
}

// Applies the preferences. A phonebook name takes effect by releasing the open database, because
// the listing functions open a file only when their database pointer is null. A setting that
// cannot be read leaves the session's value as it was.
void M5PreferencesDialogOK()
{
    const char* const callback = "M5PreferencesDialogOK";
    std::string name;
    if (GetFeatureTextValue("LanFax Personal PB Name", "CurrentTextValue", name) &&
        takeName(PersonalPBPath, name)) {
        // Only a model that names the personal phonebook once renamed needs the mark.
        if (kest::ActiveModel().faxDialogs == kest::FaxDialogStyle::PhonebookOnceRenamed)
            PersonalPBNameChanged = true;
        releasePhonebook(pPersonalPBDatabase, pPersonalPBIterator);
    }
    if (GetFeatureTextValue("LanFax Shared PB Name", "CurrentTextValue", name) &&
        takeName(SharedPBName, name))
        releasePhonebook(pSharedPBDatabase, pSharedPBIterator);
    int value = 0;
    if (GetFeatureIntValue("LanFax Pref Duplicates", "CurrentIntValue", value)) {
        if (pFaxSession) pFaxSession->warnDuplicates = value != 0;
    } else {
        kest::LogUnattached(callback, "LanFax Pref Duplicates");
    }
    if (GetFeatureIntValue("LanFax Pref Remove One", "CurrentIntValue", value)) {
        if (pFaxSession) pFaxSession->confirmRemoveOne = value != 0;
    } else {
        kest::LogUnattached(callback, "LanFax Pref Remove One");
    }
    hide(callback, kPreferencesDialog);
}
