// One LAN fax destination (a single recipient or a group) and the plain phonebook entry the
// phonebook parser reads. Texts are byte strings; nothing is transcoded.
#pragma once

#include <string>

#include <kestrun/PhonebookFile.h>

class CorvaneLegacyDatabase;

class Solent5FaxRecipient {
  public:
    Solent5FaxRecipient() = default;
    Solent5FaxRecipient(const Solent5FaxRecipient&) = delete;
    Solent5FaxRecipient& operator=(const Solent5FaxRecipient&) = delete;

    // 0 a single recipient, 1 a group.
    int getRecipientType() const { return recipientType; }
    void setRecipientType(int type) { recipientType = type; }

    // The field of that key (exact, case-sensitive); null for a null key, an unknown key and
    // "Key". An empty field gives "". Valid until the field changes or the recipient goes.
    const char* getRecipientData(const char* key) const;
    // False (nothing changed) for a null key, an unknown key and "Key". Setting the fax number
    // refreshes its cleansed form.
    bool setRecipientData(const char* key, const char* value);
    bool setRecipientData(const char* key, const std::string& value);

    // The fax number without "(", ")", blanks and "-".
    void cleanseFaxNumber();
    const std::string& getCleansedFaxNumber() const { return cleansedFaxNumber; }

    // The destination's PDL attribute lines, each led by linePrefix ("%%" or "@PJL COMMENT ");
    // dialingPrefix (may be null) goes before the number. Quoted values lose CR, LF, '"' and
    // other control bytes. Valid until the next call or the recipient goes.
    const char* assembleFaxRcptPDLString(const char* dialingPrefix, const char* linePrefix);
    // Replaces out with the recipient's XML element, texts escaped; always true.
    bool assembleXMLRecipientData(std::string* out) const;

    // Stores the recipient as one phonebook entry, by type (0 user, 1 group, other: false).
    bool serializeRecipientToDatabase(CorvaneLegacyDatabase* database);
    bool serializeUserToDatabase(CorvaneLegacyDatabase* database);
    bool serializeGroupToDatabase(CorvaneLegacyDatabase* database);

    // The key lists find the recipient by: the name immediately followed by the number as entered.
    std::string recipientKey() const { return recipientName + recipientFaxNumber; }

  private:
    std::string* field(const char* key);

    int recipientType = 0;
    std::string recipientName;
    std::string recipientOrganization;
    std::string recipientPhone;
    std::string recipientFaxNumber;
    std::string cleansedFaxNumber;
    std::string recipientEmail;
    std::string recipientMailbox;
    std::string senderName;
    std::string senderOrganization;
    std::string senderPhone;
    std::string senderFaxNumber;
    std::string senderEmail;
    std::string coverNote;
    std::string year;
    std::string month;
    std::string monthDay;
    std::string hour;
    std::string minute;
    std::string groupMemberList;
    std::string pdlString;
};

// One phonebook entry as the phonebook parser reads it.
struct LegacyDBRecipient {
    int entryType = 0;  // 0 single entry, 1 group
    std::string entryName;
    std::string entryOrganization;
    std::string entryFaxNumber;
    std::string entryPhone;
    std::string entryEmail;
    std::string entryBlcText;
    std::string entryMailbox;
    std::string entryGroupMembers;  // ",Ann,Bob," for a group of Ann and Bob
};

void ClearLegacyDBRecipientInfo(LegacyDBRecipient& entry);
