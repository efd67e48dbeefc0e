// The LAN fax session of one driver run, as the entry phases and the print road use it. The LAN
// fax code of the plugin (fax/) grows it into the recipient lists, phonebooks and cover sheet.
#pragma once

#include <string>
#include <vector>

// One fax recipient; empty texts where not given.
struct Solent5FaxRecipient {
    std::string name;
    std::string faxNumber;
    std::string organization;
    std::string phone;
    std::string email;
    std::string mailbox;
};

using Solent5FaxRecipientList = std::vector<Solent5FaxRecipient>;

class Solent5Fax {
public:
    Solent5Fax() = default;
    Solent5Fax(const Solent5Fax&) = delete;
    Solent5Fax& operator=(const Solent5Fax&) = delete;

    // True when the job has a recipient; otherwise opens the LAN fax window and returns false.
    bool CheckFaxInfo();
    // Fills the cover sheet with the job's recipients and sender and inserts it after
    // "%%EndSetup" of the print data.
    void serializeFaxCoverSheet();

    // The job's current recipients.
    Solent5FaxRecipientList& currentRecipients() { return recipients_; }
    // Adds a recipient at the end of the job's list and of its mirror, the dynamic group
    // "FaxRecipientListBoxDataGroup" (one record per recipient, in list order). False, with the
    // list unchanged, when the group is missing or refuses the record.
    bool addRecipient(const Solent5FaxRecipient& recipient);
    const std::string& sharedPhonebookName() const { return sharedPhonebookName_; }
    void setSharedPhonebookName(const std::string& name) { sharedPhonebookName_ = name; }

private:
    Solent5FaxRecipientList recipients_;
    std::string sharedPhonebookName_;
};

extern "C" {
// Creates the process's fax session in pFaxSession (once) and takes the shared phonebook's name.
bool InitializeFaxComponent();
}
