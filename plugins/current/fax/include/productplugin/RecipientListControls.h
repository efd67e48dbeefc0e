// The callbacks that follow the selection in the fax recipient list boxes.
#pragma once

extern "C" {
// Details, Save Entry and Remove are usable while a current recipient is selected; Save Group
// while none is.
void M5SelectFaxRecipient();
}
