// Typing or correcting one fax recipient: the Add Recipient window (new recipients for the job's
// list, or the selected one edited in place), the Recipient Properties window of a recipient
// picked from a phonebook, and the checks on names and fax numbers.
#pragma once

#include <string>

// True while the Add Recipient window edits the recipient selected in the job's list.
extern bool EditingFaxRecipient;

// The first character that is neither of the field's class (ASCII letters and digits for a name,
// '0' to '9' for a fax number) nor among the allowed ones gives "Invalid character '<c>'." and
// false; an empty value passes.
bool ValidateName(std::string& value, std::string& allowed, std::string& error);
bool ValidatePhoneNumber(std::string& value, std::string& allowed, std::string& error);

// Reads and checks the window's name and fax number fields (an empty feature name skips that
// field); a missing or invalid entry shows one "Error" popup, empties an invalid field and gives
// false.
bool ValidateFaxEntry(std::string& nameFeature, std::string& numberFeature, std::string& name,
                      std::string& faxNumber);

// Stores the window's fields into a new recipient of the job's list, or into the selected one in
// edit mode, optionally also into the personal phonebook, and closes the window. False, with
// nothing changed, in edit mode without a selected recipient.
bool M5AddFaxRecipient();

extern "C" {
// The answer to the duplicate question: Yes (-8) adds the recipient anyway.
void DupAddRcptResponseCB(void* data, int response);

void M5ShowFaxRecipientDialog();
void M5CancelFaxRecipientDialog();
void M5AddFaxRecipientTest();
void M5EditFaxRecipient();
void M5ViewPBRcptProperties();
void M5FaxRcptPropsOK();
void M5FaxRcptPropsCancel();
}
