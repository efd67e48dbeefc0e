#include <olderplugin/FaxDialogProfile.h>

namespace older {

const FaxDialogProfile kLanFaxDialogs{};

const FaxDialogProfile kKSTarnDialogs{
    .phoneSeparators = "- ( ) / ,",
    .disableLDAPWithoutStatus = true,
    .keepsSendSpeedCode = true,
};

// The first line's window: fax number before name, one recipient at a time, the cover sheet as
// a radio group with the sender on the same restore point, a summary kept up to date, the
// prefix and card cut to the ticket's fields, and the directory named once it answers.
const FaxDialogProfile kFirstLineFaxDialogs{
    .nameSeparators = "- . ",
    .phoneSeparators = "- ( ) / , *",
    .nameColumn = 1,
    .numberColumn = 0,
    .fullListRows = false,
    .notesLimit = 0,
    .prefixLimit = 4,
    .creditCardLimit = 31,
    .selectsSeveralRecipients = false,
    .coverSheetCheckBoxes = false,
    .coverSheetFeatures =
        ",Cover Sheet Custom Text,Sender Info,Show Rcpt Info,Show Sender Info,Cover Sheet "
        "Size,Sender Fax Number,Sender Fax Name,Sender Fax Organization,Sender Fax Tel "
        "Number,Sender Fax Email Addr,",
    .refreshesCoverSummary = true,
    .escapesTypedWildcard = true,
    .namesAnsweringDirectory = true,
};

namespace {

const FaxDialogProfile* gFaxDialog = nullptr;

}  // namespace

const FaxDialogProfile& FaxDialog()
{
    return gFaxDialog != nullptr ? *gFaxDialog : kFirstLineFaxDialogs;
}

void SetFaxDialogProfile(const FaxDialogProfile* profile)
{
    gFaxDialog = profile;
}

}  // namespace older
