// What the LAN fax windows do differently in each code line that carries them: the first line's
// plugins (their own window definition and callbacks named M5...) and the two LAN fax libraries
// (M40..., the library's window entry). The dialog code asks the active profile, never which
// binary it was linked into.
#pragma once

#include <cstddef>

struct FaxDialogProfile {
    // The separators the host's checks take besides letters and digits (names) or digits
    // (phone and fax numbers).
    const char* nameSeparators = "- .";
    const char* phoneSeparators = "- ( ) /";
    // Without a printer status session the window entry switches the directory source off.
    bool disableLDAPWithoutStatus = false;
    // OK turns "LanFax Send Speed" into the session's speed code ("{33}" for 1, "{34}" for 2,
    // "{30}" else); without it the speed stays a feature.
    bool keepsSendSpeedCode = false;
    // The columns of a list row that hold the name and the fax number (organization, phone,
    // e-mail and mailbox stay in columns 2 to 5).
    int nameColumn = 0;
    int numberColumn = 1;
    // Every row has its six cells; otherwise a group's or a phonebook entry's row ends at its
    // last filled cell.
    bool fullListRows = true;
    // The most OK takes of the cover sheet notes, the dialing prefix and the credit card
    // (0: what the entry holds).
    std::size_t notesLimit = 64;
    std::size_t prefixLimit = 0;
    std::size_t creditCardLimit = 0;
    // The recipient buttons follow the count of selected rows, and Remove takes the selected
    // rows; otherwise the buttons follow whether a row is selected and Remove takes that one.
    bool selectsSeveralRecipients = true;
    // The cover sheet window reads its check boxes ("Show Rcpt Info Checkbox", "Show Sender
    // Info Checkbox", the radio item "Show Custom Text") and restores the sender group on Cancel
    // apart; otherwise it reads the radio group "Show Rcpt Info" (0 all, 2 custom text) and the
    // feature "Show Sender Info" (0 shown).
    bool coverSheetCheckBoxes = true;
    // The group the cover sheet window remembers when it opens and restores on Cancel.
    const char* coverSheetFeatures =
        ",Cover Sheet Custom Text,Sender Info,Show Rcpt Info Checkbox,Show Rcpt Info,Show "
        "Sender Info Checkbox,Cover Sheet Size,";
    // The summary of the cover sheet (recipients, sender, notes) is refreshed whenever they
    // change: the window entry, an added recipient, the phonebook window's OK and Cancel.
    bool refreshesCoverSummary = false;
    // The typed surname's "*" is escaped as well, so that only the final wildcard matches.
    bool escapesTypedWildcard = false;
    // A directory that answered is named in "LDAP PB Status" and its "More Info..." offered.
    bool namesAnsweringDirectory = false;
    // A phonebook person's row shows its company, voice number, e-mail and fax mailbox in
    // columns 2 to 5 (else only the name and the number).
    bool phonebookRowDetails = false;
    // The printer's directory text is an address followed by "." and more (its port): the server
    // is the text before its fourth "."; a text with fewer has no server.
    bool serverBeforeFourthDot = false;
    // The recipient window's Cancel also puts back its "AddtoPersonalPB" check box (cleared,
    // shown and sensitive) for the next recipient.
    bool recipientCancelResetsPersonalCheck = false;
};

namespace older {

// The two LAN fax libraries and the first line.
extern const FaxDialogProfile kLanFaxDialogs;
extern const FaxDialogProfile kKSTarnDialogs;
extern const FaxDialogProfile kFirstLineFaxDialogs;

// The profile of the binary that started the fax component (the first line's until one is set).
const FaxDialogProfile& FaxDialog();
void SetFaxDialogProfile(const FaxDialogProfile* profile);

}  // namespace older
