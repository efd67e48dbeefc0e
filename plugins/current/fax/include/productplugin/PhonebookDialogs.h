// The phonebook dialogs of the LAN fax window: picking phonebook entries (groups bring their
// members) into the picked list and taking them over into the job, storing the selected recipient
// or the whole job list as a group in the personal phonebook, and the LAN fax preferences.
#pragma once

#include <string>

#include <productplugin/Solent5FaxRecipient.h>

// The phonebook entry of the group member being added.
extern LegacyDBRecipient GroupMemberEntry;
// What is left to expand of a group's member list (",Ann,Bob,").
extern std::string GroupMemberListText;
// True between expansions: the next one starts from the group entry's member list.
extern bool StartNewGroupList;

// Adds the phonebook entry on the selected row to the picked list (a group: its members).
void M5AddFaxRecipientFromPB();
// Adds the members of the group entry that the shown phonebook holds; others are skipped.
void ProcessGroupMemberList(LegacyDBRecipient& entry);
// Adds GroupMemberEntry to the picked list.
void M5AddFaxRecipientFromGroup();

extern "C" {
void M5ShowAddRcptFromPBDialog();
void M5AddRcptFromPBDialogOK();
void M5AddRcptFromPBDialogCancel();
void M5AddFaxRecipientFromPBTest();
void M5SaveEntry();
void M5SaveGroup();
void M5SaveGroupOK();
void M5SaveGroupCancel();
void M5ShowPreferencesDialog();
void M5PreferencesDialogOK();
void M5PreferencesDialogCancel();
}
