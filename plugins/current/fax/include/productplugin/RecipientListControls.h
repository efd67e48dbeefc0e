// The callbacks that follow the selection in the fax recipient list boxes, and removing the
// selected recipient from the job's list or from the list picked from a phonebook.
#pragma once

extern "C" {
// Details, Save Entry and Remove are usable while a current recipient is selected; Save Group
// while none is.
void M5SelectFaxRecipient();
// The phonebook's add button while an entry is selected.
void M5SelectPBFaxRecipient();
// The picked list's properties and remove buttons while a picked recipient is selected.
void M5SelectTmpFaxRecipient();
// Remove the selected recipient at once, without a question.
void M5RemoveFaxRecipientTest();
void M5RemoveTmpFaxRecipientTest();
}

void M5RemoveSingleFaxRecipientTest();
void M5RemoveSingleFaxRecipient();
void M5RemoveTmpFaxRecipient();
