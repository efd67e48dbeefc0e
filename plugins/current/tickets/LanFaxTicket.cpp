// The LAN fax job in the ticket: "fax-out-col" with the transmission settings, the send time, the
// sender and one member per recipient of "FaxRecipientListBoxDataGroup".
#include <productplugin/JobTicketCallbacks.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/OptionalParts.h>
#include <productplugin/PassCodes.h>
#include <productplugin/TicketCallback.h>
#include <productplugin/TicketDestination.h>

namespace kest {

namespace {

// A keyword by the feature's number; null outside the table.
template <class Table>
const char* keywordAt(const Table& table, int value)
{
    // The length comes from begin and end, so both the model's resolution table and a braced list
    // of keywords fit.
    const auto size = static_cast<std::size_t>(table.end() - table.begin());
    // A table of three keywords accepts 0 to 2; 3 and -1 both give null. The sign is tested first
    // because the cast would turn a negative number into a huge one.
    if (value < 0 || static_cast<std::size_t>(value) >= size) return nullptr;
    return table.begin()[value];
}

// Reads a number and writes its keyword; false (logged) when either fails.
template <class Table>
bool writeKeyword(TicketCallback& ticket, xmlNode* fax, const char* feature, const char* node,
                  const Table& table, const char* noRead, const char* badValue, const char* noNode)
{
    int value = 0;
    if (!ticket.readNumber(feature, value)) {
        ticket.fail(noRead);
        return false;
    }
    // The number is checked against the table before anything is written, so a bad value adds no
    // element for this setting.
    const char* keyword = keywordAt(table, value);
    if (!keyword) {
        ticket.fail(badValue);
        return false;
    }
    if (!ticket.child(fax, node, "keyword", keyword)) {
        ticket.fail(noNode);
        return false;
    }
    return true;
}

// Adds the send time to the fax collection when the fax is to be delayed. True also covers the
// case where there is nothing to write; false means the failure is already reported and the caller
// has to stop.
bool writeSendTime(TicketCallback& ticket, xmlNode* fax)
{
    int sendTime = 0;
    if (!ticket.readNumber("LanFax Send Time", sendTime)) {
        ticket.fail("Cannot get fax send time");
        return false;
    }
    // Zero means no delay: the clock features are not read and no hold time is written.
    if (sendTime == 0) return true;
    int hour = 0;
    int minute = 0;
    int afternoon = 0;
    if (!ticket.readNumber("SendAtHr", hour) || !ticket.readNumber("SendAtMin", minute) ||
        !ticket.readNumber("SendAtAmPm", afternoon)) {
        ticket.fail("Cannot get fax delay information");
        return false;
    }
    std::string holdTime;
    SetUIDelay(holdTime, hour, minute, afternoon != 0);
    if (holdTime.empty()) {
        ticket.fail("Fax send time out of range");
        return false;
    }
    // The hold time has to be a child of the fax collection. At the top level the loader would
    // take it for the time of a delayed print.
    if (!ticket.child(fax, "job-hold-until-time", "dateTime", holdTime)) {
        ticket.fail("Cannot create job-hold-until-time command for fax job");
        return false;
    }
    return true;
}

// Collects the sender's texts and the charge card first, and creates the sender collection only if
// at least one of them has content. Only an unreadable card text or a collection that cannot be
// created stops the fax job; a sender without details counts as success.
bool writeSender(TicketCallback& ticket, xmlNode* fax)
{
    struct Member {
        const char* feature;
        const char* node;
        const char* syntax;
        std::string text;
    };
    // The rows are written in this order, each pairing the feature to read with the element and
    // syntax that carry its text.
    Member members[] = {
        {"Sender Fax Name", "sender-name", "name", {}},
        {"Sender Fax Number", "origin-uri", "uri", {}},
        {"Sender Fax Organization", "sender-organization", "name", {}},
        {"Sender Fax Tel Number", "sender-voice-phone-number", "text", {}},
        {"Sender Fax Email Addr", "sender-email-address", "text", {}},
    };
    // A sender feature the model lacks leaves its text empty; a missing card switch counts as off.
    for (Member& member : members) ticket.readText(member.feature, member.text);
    int creditCard = 0;
    ticket.readNumber("LanFax Credit Card", creditCard);
    std::string card;
    // The card text is read only with the switch on, so a number still stored in the feature stays
    // out of the ticket when the switch is off.
    if (creditCard != 0 && !ticket.readText("LanFax Credit Card Info", card)) {
        ticket.fail("Cannot get LanFax Credit Card Info");
        return false;
    }

    // Without this check a sender with no details would leave an empty "sender-col" in the ticket.
    bool anyText = !card.empty();
    for (const Member& member : members) anyText = anyText || !member.text.empty();
    if (!anyText) return true;
    xmlNode* sender = ticket.childGroup(fax, "sender-col", "collection");
    if (!sender) {
        ticket.fail("Cannot create sender-col command for fax job");
        return false;
    }
    for (const Member& member : members) {
        if (!member.text.empty()) ticket.child(sender, member.node, member.syntax, member.text);
    }
    // The card number is a secret: written for the printer only, never logged.
    if (!card.empty())
        ticket.child(sender, "charge-number", "octetString",
                     SecretForTicket(HexOfSignedBytes(card)));
    return true;
}

// One recipient: the group's member features show entry i.
bool writeRecipient(TicketCallback& ticket, CoreFeatureGroup& recipients, xmlNode* list, int i,
                    const std::string& prefix)
{
    // Each recipient gets a "value" collection of its own, so the members of two recipients never
    // mix.
    xmlNode* value = ticket.childGroup(list, "value", "collection");
    if (!value) {
        ticket.fail("Cannot create recipient value command for fax job");
        return false;
    }
    // This selects the entry and must come before the reads below: they name the same features for
    // every recipient and would otherwise not get the texts of entry i.
    recipients.getDynamicEntryByIndex(i);

    std::string number;
    if (!ticket.readText("RecipientListBoxFaxNumber", number)) {
        ticket.fail("Cannot get fax recipient number from dynamic group");
        return false;
    }
    // A prefix is joined with a hyphen: "9" and "5550100" give "9-5550100". With an empty prefix
    // the number goes out as it is, without a leading hyphen.
    ticket.child(value, "destination-uri", "uri", prefix.empty() ? number : prefix + "-" + number);

    std::string name;
    if (!ticket.readText("RecipientListBoxName", name)) {
        ticket.fail("Cannot get fax recipient name from dynamic group");
        return false;
    }
    // Name and number are written even when empty; the remaining members are left out if they have
    // no text.
    ticket.child(value, "recipient-name", "name", name);

    std::string text;
    if (!ticket.readText("RecipientListBoxOrganization", text)) {
        ticket.fail("Cannot get fax recipient orgainization from dynamic group");
        return false;
    }
    if (!text.empty()) ticket.child(value, "recipient-organization", "name", text);

    if (!ticket.readText("RecipientListBoxPhone", text)) {
        ticket.fail("Cannot get fax recipient phone number from dynamic group");
        return false;
    }
    if (!text.empty()) ticket.child(value, "recipient-voice-phone-number", "text", text);

    if (!ticket.readText("RecipientListBoxEmail", text)) {
        ticket.fail("Cannot get fax recipient email from dynamic group");
        return false;
    }
    if (!text.empty()) {
        // The email address is a set in the ticket, so its text sits one level deeper, in a
        // "value" element, unlike the other members.
        if (xmlNode* addresses = ticket.childGroup(value, "recipient-email-address", "1setOf")) {
            ticket.child(addresses, "value", "text", text);
        }
    }

    if (!ticket.readText("RecipientListBoxMailbox", text)) {
        ticket.fail("Cannot get fax recipient mailbox from dynamic group");
        return false;
    }
    if (!text.empty()) ticket.child(value, "recipient-mailbox-number", "integer", text);
    return true;
}

}  // namespace

// Writes each byte as hexadecimal without padding, after widening it as a signed number. "A" gives
// "41", a byte of 0x05 gives the single digit "5", and 0xE9 is negative as a signed byte and gives
// "ffffffe9". The output therefore has two digits per byte only for values from 0x10 to 0x7F.
std::string HexOfSignedBytes(std::string_view text)
{
    std::string hex;
    hex.reserve(text.size() * 2);
    for (char c : text) {
        // The longest result is eight digits and the closing null, which fits.
        char digits[12];
        std::snprintf(digits, sizeof digits, "%x", static_cast<int>(static_cast<signed char>(c)));
        hex += digits;
    }
    return hex;
}

// Builds the fax collection in a fixed order: transmission settings, send time, sender, then the
// recipients. Each helper reports its own failure, so this function just returns when one gives
// false. What was added before a failure is not taken back here.
void WriteLanFaxJob(TicketCallback& ticket)
{
    xmlNode* fax = ticket.group("fax-out-col", "collection", true);
    if (!fax) return ticket.fail("Cannot create command for fax job");
    using Keywords = std::initializer_list<const char*>;
    // The chain stops at the first step that fails, so later settings are neither read nor
    // written.
    if (!writeKeyword(ticket, fax, "LanFax Resolution", "output-quality",
                      ticket.model().faxResolutions, "Cannot get fax resolution",
                      "Bad Fax Resolution feature value",
                      "Cannot create output-quality command for fax job") ||
        !writeKeyword(ticket, fax, "LanFax Send Speed", "send-speed",
                      Keywords{"forced", "g3", "super-g3"}, "Cannot get fax send speed",
                      "Bad Fax Send Speed feature value",
                      "Cannot create send-speed command for fax job") ||
        !writeKeyword(ticket, fax, "LanFaxConfSheet", "confirmation-sheet",
                      Keywords{"after-all-recipients", "never"},
                      "Cannot get fax confirmation sheet", "Bad confirmation sheet feature value",
                      "Cannot create confirmation-sheet command for fax job") ||
        !writeSendTime(ticket, fax) || !writeSender(ticket, fax)) {
        return;
    }

    xmlNode* list = ticket.childGroup(fax, "recipients-col", "1setOf");
    if (!list) return ticket.fail("Cannot create recipient-col command for fax job");
    CoreFeatureGroup* recipients =
        FindDynamicGroup(ticket.context().features, "FaxRecipientListBoxDataGroup");
    if (!recipients) return ticket.fail("Cannot get fax recipient dynamic group");
    int prefixSwitch = 0;
    // Unlike the sender's card switch, a prefix switch that cannot be read ends the job here,
    // before any recipient is written.
    if (!ticket.readNumber("LanFax Dialing Prefix", prefixSwitch))
        return ticket.fail("Cannot get dialing prefix feature");
    std::string prefix;
    // The prefix stays empty while its switch is off, which makes the recipients' numbers go out
    // unchanged.
    if (prefixSwitch != 0 && !ticket.readText("LanFax Dialing Prefix Info", prefix)) {
        return ticket.fail("Cannot get dialing prefix info feature");
    }
    const int count = recipients->getNumDynamicEntries();
    for (int i = 0; i < count; ++i) {
        // The first recipient that fails ends the list; those before it are already in the ticket.
        // A group with no entries leaves the list empty and reports nothing.
        if (!writeRecipient(ticket, *recipients, list, i, prefix)) return;
    }
}

}  // namespace kest

namespace {

// The job type's LAN fax branch, for the shared ticket writer.
[[maybe_unused]] const bool kInstalled =
    (kest::LanFaxEntries().writeTicket = &kest::WriteLanFaxJob, true);

}  // namespace
