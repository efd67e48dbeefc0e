/*
 * Holds the data of one fax recipient and writes it out in the forms the rest of the plugin needs.
 * Callers read and write strings by key; field maps the key to the member, and setting the fax
 * number also refreshes a stripped copy used for dialling. From these strings come the PDL lines
 * for the printer, the XML element for the job's recipient list and the personal phonebook entry,
 * as a user or a group according to recipientType.
 */
#include <productplugin/Solent5FaxRecipient.h>

#include <algorithm>
#include <cstring>

#include <basekit/Logging.h>
#include <basekit/Utilities.h>
#include <basekit/XmlText.h>
#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/LegacyDBRecord.h>
#include <productplugin/PluginSupport.h>

namespace {

// Sorted by byte value for the binary search.
const char* const kRecipientKeys[] = {
    "CoverNote",
    "GroupMemberList",
    "Hour",
    "Key",
    "Minute",
    "Month",
    "MonthDay",
    "RecipientEmail",
    "RecipientFaxNumber",
    "RecipientMailbox",
    "RecipientName",
    "RecipientOrganization",
    "RecipientPhone",
    "SenderEmail",
    "SenderFaxNumber",
    "SenderName",
    "SenderOrganization",
    "SenderPhone",
    "Year",
};
// The lookup takes the last valid index, not the count: 18 for the 19 keys above.
constexpr int kHighestKey = static_cast<int>(sizeof kRecipientKeys / sizeof kRecipientKeys[0]) - 1;
// "Key" is a known name without a string behind it, so field returns null for it.
constexpr int kKeyIndex = 3;
constexpr int kFaxNumberIndex = 8;

// A value inside a quoted PDL attribute: line breaks, quotes and other control bytes would end
// the line or the quote early.
std::string quotedValue(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // The bytes must be unsigned: where char is signed, the bytes of UTF-8 letters would be
    // negative, fall below 0x20 and be dropped.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F || c == '"') continue;
        out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

// The case numbers are positions in kRecipientKeys. A key inserted there shifts all later ones,
// and the cases and the two index constants must follow.
std::string* Solent5FaxRecipient::field(const char* key)
{
    switch (ParseAttributeList_LowLevel(kRecipientKeys, kHighestKey, key)) {
        case 0:
            return &coverNote;
        case 1:
            return &groupMemberList;
        case 2:
            return &hour;
        case 4:
            return &minute;
        case 5:
            return &month;
        case 6:
            return &monthDay;
        case 7:
            return &recipientEmail;
        case kFaxNumberIndex:
            return &recipientFaxNumber;
        case 9:
            return &recipientMailbox;
        case 10:
            return &recipientName;
        case 11:
            return &recipientOrganization;
        case 12:
            return &recipientPhone;
        case 13:
            return &senderEmail;
        case 14:
            return &senderFaxNumber;
        case 15:
            return &senderName;
        case 16:
            return &senderOrganization;
        case 17:
            return &senderPhone;
        case 18:
            return &year;
        case kKeyIndex:
        default:
            return nullptr;
    }
}

// Null for an unknown key, an empty string for a field not filled in. The pointer refers to the
// stored string, so it must not be kept across a change of that field.
const char* Solent5FaxRecipient::getRecipientData(const char* key) const
{
    const std::string* text = const_cast<Solent5FaxRecipient*>(this)->field(key);
    return text ? text->c_str() : nullptr;
}

// A null value is stored as an empty string, since std::string cannot be built from null.
bool Solent5FaxRecipient::setRecipientData(const char* key, const char* value)
{
    return setRecipientData(key, std::string(value ? value : ""));
}

bool Solent5FaxRecipient::setRecipientData(const char* key, const std::string& value)
{
    std::string* text = field(key);
    if (!text) return false;
    *text = value;
    // The stripped copy is derived data; without this line the print stream would keep the old
    // number.
    if (text == &recipientFaxNumber) cleanseFaxNumber();
    return true;
}

// Turns "(555) 010-0100" into "5550100100". The other characters that ValidateFaxEntry lets
// through, '/', ',' and '*', are kept, and recipientFaxNumber itself stays as typed for display.
void Solent5FaxRecipient::cleanseFaxNumber()
{
    cleansedFaxNumber = recipientFaxNumber;
    for (char removed : {'(', ')', ' ', '-'}) {
        cleansedFaxNumber.erase(
            std::remove(cleansedFaxNumber.begin(), cleansedFaxNumber.end(), removed),
            cleansedFaxNumber.end());
    }
}

// With the line prefix "%%", the dialing prefix "9" and the number 555-0100, the first line is
// %%OID_ATT_FAX_DESTINATION_PHONE "9,5550100"; and a mailbox line follows only if there is a
// mailbox. A null dialing prefix drops the comma as well. The result points into pdlString and
// holds until the next call.
const char* Solent5FaxRecipient::assembleFaxRcptPDLString(const char* dialingPrefix,
                                                          const char* linePrefix)
{
    const std::string prefix = linePrefix ? linePrefix : "";
    pdlString = prefix + "OID_ATT_FAX_DESTINATION_PHONE \"";
    if (dialingPrefix) {
        pdlString += quotedValue(dialingPrefix);
        pdlString += ",";
    }
    pdlString += quotedValue(cleansedFaxNumber) + "\";\r\n";
    if (!recipientMailbox.empty()) {
        pdlString += prefix + "OID_ATT_FAX_MAILBOX \"" + quotedValue(recipientMailbox) + "\";\r\n";
    }
    return pdlString.c_str();
}

// Replaces the content of out with one Recipient element. Its Key attribute joins name and number
// as typed, the same form as the key in M5AddFaxRecipientTest. A null out is accepted and nothing
// is written.
bool Solent5FaxRecipient::assembleXMLRecipientData(std::string* out) const
{
    if (!out) return true;
    // A typed byte XML cannot carry (a control byte, broken UTF-8) would make the whole recipient
    // list unreadable: such bytes go out as blanks.
    const auto xmlText = [](const std::string& text) {
        return kest::XmlEscaped(kest::XmlCharactersOnly(text));
    };
    const std::string pad = "         ";
    *out = "      <Recipient Key=\"" + xmlText(recipientName) + xmlText(recipientFaxNumber) +
           "\">\r\n";
    *out += pad + "<Name>" + xmlText(recipientName) + "</Name>\r\n";
    *out += pad + "<Organization>" + xmlText(recipientOrganization) + "</Organization>\r\n";
    *out += pad + "<FaxNumber>" + xmlText(recipientFaxNumber) + "</FaxNumber>\r\n";
    *out += pad + "<Phone>" + xmlText(recipientPhone) + "</Phone>\r\n";
    *out += pad + "<Email>" + xmlText(recipientEmail) + "</Email>\r\n";
    *out += pad + "<Mailbox>" + xmlText(recipientMailbox) + "</Mailbox>\r\n";
    *out += "      </Recipient>\r\n";
    return true;
}

// Type 0 is saved as a user and type 1 as a group; any other type is refused.
bool Solent5FaxRecipient::serializeRecipientToDatabase(CorvaneLegacyDatabase* database)
{
    switch (recipientType) {
        case 0:
            return serializeUserToDatabase(database);
        case 1:
            return serializeGroupToDatabase(database);
        default:
            return false;
    }
}

bool Solent5FaxRecipient::serializeUserToDatabase(CorvaneLegacyDatabase* database)
{
    if (!database) return false;
    // The prefix u, against g for groups, lets a user and a group of the same name have separate
    // entries.
    return kest::SavePhonebookEntry(
        database, "u" + recipientName,
        kest::UserEntryValue(recipientName, recipientFaxNumber, recipientOrganization,
                             recipientPhone, recipientEmail));
}

bool Solent5FaxRecipient::serializeGroupToDatabase(CorvaneLegacyDatabase* database)
{
    if (!database) return false;
    return kest::SavePhonebookEntry(database, "g" + recipientName,
                                    kest::GroupEntryValue(groupMemberList));
}

void ClearLegacyDBRecipientInfo(LegacyDBRecipient& entry)
{
    // Assigning a fresh value resets every member, so a member added to the struct later is
    // covered too.
    entry = LegacyDBRecipient{};
}
