/*
 * Turns the fax settings into the text that goes into the print stream, in three separate forms:
 * OID attribute lines, PJL job attributes, and an XML collection for the job ticket. The first two
 * come back as ordered pieces, each tagged with the way it is to be appended, while the XML comes
 * back as one string. User text passes through the escaping helper of its form before it is joined
 * to the fixed syntax. The last functions collect the cover sheet's values and hand them to a
 * positional PostScript format.
 */
#include <olderplugin/FaxJobLines.h>

#include <basekit/PostScriptString.h>
#include <kestrun/FaxCoverPage.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TicketComments.h>

#include <algorithm>
#include <cstdio>

namespace older {

// clang-format off
const FaxLineTables kPluginFaxLines = {
    {{"OID_ATT_FAX_COVER_SHEET FALSE;\r\n", "OID_ATT_FAX_COVER_SHEET TRUE;\r\n"},
     "OID_ATT_FAX_COVER_SHEET FALSE;\r\n"},
    {{"OID_ATT_FAX_CONFIRMATION_SHEET TRUE;\r\n", "OID_ATT_FAX_CONFIRMATION_SHEET FALSE;\r\n"},
     "OID_ATT_FAX_CONFIRMATION_SHEET FALSE;\r\n"},
    {{"OID_ATT_FAX_RESOLUTION 0;\r\n", "OID_ATT_FAX_RESOLUTION 2;\r\n",
      "OID_ATT_FAX_RESOLUTION 1;\r\n"}},
    {{"OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_FORCED_4800;\r\n",
      "OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_14400;\r\n",
      "OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_AUTO;\r\n"}},
};

// Resolution and speed are copied from the plugin table, so a change there reaches both tables,
// and that table must stay defined above this one. The cover and confirmation entries name no
// second member here, unlike the plugin's.
const FaxLineTables kLanFaxLibraryFaxLines = {
    {{"OID_ATT_FAX_COVER_SHEET FALSE;\r\n", "OID_ATT_FAX_COVER_SHEET TRUE;\r\n"}},
    {{"OID_ATT_FAX_CONFIRMATION_SHEET TRUE;\r\n", "OID_ATT_FAX_CONFIRMATION_SHEET FALSE;\r\n"}},
    kPluginFaxLines.resolution,
    kPluginFaxLines.speed,
};
// clang-format on

namespace {

// The direct-fax job's resolution ("LanFax Resolution": Standard, Fine, Superfine, Ultrafine)
// and confirmation sheet ("LanFaxConfSheet": always, on error, never) by option.
constexpr struct {
    // Written after SET RESOLUTION=; the first two options share 200, so it does not tell them
    // apart.
    const char* resolution;
    // Written after FARE=, and differs for each option: options 0 and 1 give NORMAL and FINE at
    // the same resolution.
    const char* fineness;
} kDirectFaxResolutions[] = {
    {"200", "NORMAL"},
    {"200", "FINE"},
    {"400", "SUPERFINE"},
    {"600", "ULTRAFINE"},
};
constexpr const char* kDirectFaxConfirmations[] = {"ON", "ONERROR", "OFF"};

// The prefix must bring its own trailing space: "@PJL " with "TXHE=ON" gives @PJL SET
// JOBATTR="@TXHE=ON" and a line feed. Nothing is escaped here, so callers pass user text through
// QuotableValue first.
std::string JobAttribute(std::string_view prefix, std::string_view attribute)
{
    std::string line(prefix);
    line += "SET JOBATTR=\"@";
    line += attribute;
    line += "\"\n";
    return line;
}

// Dropping empty text here lets callers pass the result of an option without a line and still
// produce no empty piece.
void Add(FaxPieces& pieces, FaxAppend append, std::string text)
{
    if (!text.empty()) pieces.push_back({append, std::move(text)});
}

// The cover sheet's PostScript stays 7-bit: bytes from 0x80 up are escaped as well.
std::string CoverText(std::string_view text)
{
    return kest::PostScriptStringText(text, kest::HighBytes::Escaped);
}

// The note as the header's array holds it: the session's " (" ... ") " with its text escaped.
std::string CoverNote(const std::string& note)
{
    constexpr std::string_view kOpen = " (";
    constexpr std::string_view kClose = ") ";
    // The wrapper is taken off before escaping, so that its own parentheses are not treated as
    // text. The 11 characters of " (Call me) " leave the 7 of "Call me".
    if (note.size() >= kOpen.size() + kClose.size() && note.starts_with(kOpen) &&
        note.ends_with(kClose)) {
        const std::string_view text =
            std::string_view(note).substr(kOpen.size(), note.size() - kOpen.size() - kClose.size());
        return std::string(kOpen) + CoverText(text) + std::string(kClose);
    }
    // A bare note gets the same wrapper, so both forms come out alike; an empty one gets no
    // parentheses at all.
    return note.empty() ? std::string() : " (" + CoverText(note) + ") ";
}

// A number field of the header: the clock's digits, never text that could run as PostScript.
std::string Digits(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c >= '0' && c <= '9') out += c;
    }
    // Text without a digit becomes "0", so the field is never blank; "05 h" becomes "05".
    return out.empty() ? "0" : out;
}

}  // namespace

// A null dialing prefix means none, whereas a non-null empty one would still write the comma.
// Prefix "9" and number "5551234" give "9,5551234". The mailbox gets a line of its own, left out
// when empty.
std::string FaxRecipientLines(std::string_view linePrefix, const char* dialingPrefix,
                              std::string_view number, std::string_view mailbox)
{
    std::string lines(linePrefix);
    lines += "OID_ATT_FAX_DESTINATION_PHONE \"";
    if (dialingPrefix != nullptr) lines += QuotableValue(dialingPrefix) + ",";
    lines += QuotableValue(number) + "\";\r\n";
    if (!mailbox.empty()) {
        lines +=
            std::string(linePrefix) + "OID_ATT_FAX_MAILBOX \"" + QuotableValue(mailbox) + "\";\r\n";
    }
    return lines;
}

FaxPieces FaxOptionLines(const FaxAttributeJob& job, const FaxLineTables& tables)
{
    FaxPieces pieces;
    // An option without a table line yields nothing, not even the line prefix.
    const auto line = [&job](const char* text) {
        return text == nullptr ? std::string() : job.linePrefix + text;
    };
    Add(pieces, FaxAppend::TextObject, line(tables.coverSheet.line(job.coverSheet)));
    Add(pieces, FaxAppend::TextObject, line("OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n"));
    Add(pieces, FaxAppend::TextObject,
        line(tables.confirmation.line(job.confirmation)) +
            line(tables.resolution.line(job.resolution)) + line(tables.speed.line(job.speed)));
    // Empty becomes null here because FaxRecipientLines writes its comma for any non-null prefix.
    // The pointer refers to the job's own string and is used only within this call.
    const char* dialing = job.dialingPrefix.empty() ? nullptr : job.dialingPrefix.c_str();
    for (const FaxDestination& recipient : job.recipients) {
        Add(pieces, FaxAppend::CharacterText,
            FaxRecipientLines(job.linePrefix, dialing, recipient.number, recipient.mailbox));
    }
    if (job.sendAt) {
        Add(pieces, FaxAppend::TextObject,
            job.linePrefix + "OID_ATT_JOB_FAX_AFTER \"" + QuotableValue(job.sendStamp) + "\";\r\n");
    }
    return pieces;
}

// With pdlMode 1 the begin and end markers are written even when there is no credit card. Both
// tests must stay the same, or one marker would appear without the other.
FaxPieces FaxAttributeLines(const FaxAttributeJob& job, const FaxLineTables& tables)
{
    FaxPieces pieces = FaxOptionLines(job, tables);
    if (job.pdlMode == 1) Add(pieces, FaxAppend::TextObject, "%%CVQbegin\r\n");
    if (!job.creditCard.empty()) {
        Add(pieces, FaxAppend::TextObject,
            job.linePrefix + "OID_ATT_CREDIT_CARD \"" + QuotableValue(job.creditCard) + "\";\r\n");
    }
    if (job.pdlMode == 1) Add(pieces, FaxAppend::TextObject, "%%CVQend\r\n");
    return pieces;
}

// Any option other than 1 or 2, negative ones included, gives the last code, so the result is
// never null.
const char* DirectFaxSpeedCode(int option)
{
    return option == 1 ? "{33}" : option == 2 ? "{34}" : "{30}";
}

// Base64 contains neither quotes nor braces, so DirectFaxRecipientLine can place the result inside
// its braced field without QuotableValue.
std::string ScrambledFaxPasscode(std::string_view passcode)
{
    return ScrambledOlderPassCode(passcode, kest::ScrambledForm::Base64);
}

// Builds one dial string whose braced fields follow the number in a fixed order. Prefix "9",
// number "5551234", speed "{30}", mailbox "12" and no passcode give
// FAEN=9-5551234{20}{30}{40012}{59}. The prefix appears twice, before the number and in its own
// field. Braces in the number are not filtered here; DialFieldsAllowed is the check for them.
std::string DirectFaxRecipientLine(std::string_view linePrefix, std::string_view speedCode,
                                   std::string_view number, std::string_view mailbox,
                                   std::string_view dialingPrefix, std::string_view passcode)
{
    const std::string dialing = QuotableValue(dialingPrefix);
    std::string destination = "FAEN=";
    if (!dialing.empty()) destination += dialing + "-";
    destination += QuotableValue(number);
    destination += "{20}";
    destination += QuotableValue(speedCode);
    const std::string box = QuotableValue(mailbox);
    if (!box.empty()) {
        destination += "{4";
        // Pads to at least four characters: "12" becomes "0012", while "12345" stays whole.
        if (box.size() < 4) destination.append(4 - box.size(), '0');
        destination += box + "}";
    }
    if (!dialing.empty()) destination += "{5" + dialing + "}";
    if (!passcode.empty()) destination += "{6" + ScrambledFaxPasscode(passcode) + "}";
    return JobAttribute(linePrefix, destination);
}

// Out-of-range hours become 12 and out-of-range minutes 0, which also keeps the text at five
// characters, within the buffer. Taking the hour modulo 12 before adding the afternoon's 12 makes
// 12 AM "00" and 12 PM "12"; 9:05 PM gives "21:05".
std::string DirectFaxSendTime(int hour12, int minute, bool pm)
{
    if (hour12 < 1 || hour12 > 12) hour12 = 12;
    if (minute < 0 || minute > 59) minute = 0;
    int hour = hour12 % 12;
    if (pm) hour += 12;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
    return text;
}

std::string DirectFaxSendLine(std::string_view linePrefix, int hour12, int minute, bool pm)
{
    return JobAttribute(linePrefix, "DESE=" + DirectFaxSendTime(hour12, minute, pm));
}

FaxPieces DirectFaxRecipients(const DirectFaxJob& job)
{
    FaxPieces pieces;
    for (const FaxDestination& recipient : job.recipients) {
        Add(pieces, FaxAppend::CharacterText,
            DirectFaxRecipientLine(job.linePrefix, job.sendSpeedCode, recipient.number,
                                   recipient.mailbox, job.dialingPrefix, job.passcode));
    }
    return pieces;
}

FaxPieces DirectFaxOptionLines(const DirectFaxJob& job)
{
    FaxPieces pieces = DirectFaxRecipients(job);
    std::string options;
    // An option outside the table writes neither line, rather than a default, and the test also
    // guards the array index. Option 1 gives RESOLUTION=200 and FARE=FINE.
    if (job.resolution >= 0 &&
        job.resolution < static_cast<int>(std::size(kDirectFaxResolutions))) {
        const auto& row = kDirectFaxResolutions[job.resolution];
        options = job.linePrefix + "SET RESOLUTION=" + row.resolution + "\n" +
                  JobAttribute(job.linePrefix, std::string("FARE=") + row.fineness);
    }
    if (job.sendAt) {
        options += DirectFaxSendLine(job.linePrefix, job.sendHour, job.sendMinute, job.sendPm);
    }
    // Resolution and send time share one piece; when neither was written, Add drops it.
    Add(pieces, FaxAppend::TextObject, std::move(options));
    if (job.confirmation >= 0 &&
        job.confirmation < static_cast<int>(std::size(kDirectFaxConfirmations))) {
        Add(pieces, FaxAppend::TextObject,
            JobAttribute(job.linePrefix,
                         std::string("TRRE=") + kDirectFaxConfirmations[job.confirmation]));
    }
    return pieces;
}

// The opening and closing lines use a fixed "@PJL " whatever the job's line prefix is; only the
// lines between them follow that prefix.
FaxPieces DirectFaxLines(const DirectFaxJob& job)
{
    FaxPieces pieces = {{FaxAppend::TextObject, "@PJL JOB MODE=DIRECTFAX\n@PJL SET COPIES=1\n"}};
    for (FaxPiece& piece : DirectFaxOptionLines(job)) pieces.push_back(std::move(piece));
    Add(pieces, FaxAppend::TextObject, JobAttribute("@PJL ", "TXHE=ON"));
    return pieces;
}

namespace {

// Ends the ticket lines that open or close a collection; lines holding a value end with kCrLf.
constexpr std::string_view kLf = "\n";
constexpr std::string_view kCrLf = "\r\n";

// The keyword goes into the XML as it stands, so table entries must not need escaping.
struct NamedKeyword {
    std::string_view option;
    const char* keyword;
};

// The keyword of the option of that name; none for a name outside the list.
template <std::size_t N>
const char* ListedKeyword(const std::array<NamedKeyword, N>& keywords, std::string_view option)
{
    // The comparison is exact, including case. A name that is not listed gives null, which makes
    // VrmkFaxLines leave the element out.
    for (const NamedKeyword& row : keywords) {
        if (row.option == option) return row.keyword;
    }
    return nullptr;
}

constexpr std::array<NamedKeyword, 2> kConfirmationSheets = {{
    {"LanFax Print Conf Sheet", "after-all-recipients"},
    {"LanFax No Conf Sheet", "never"},
}};
constexpr std::array<NamedKeyword, 4> kOutputQualities = {{
    {"Standard", "standard"},
    {"Fine", "fine"},
    {"Superfine", "super-fine"},
    {"Ultrafine", "ultra-fine"},
}};
constexpr std::array<NamedKeyword, 4> kSendSpeeds = {{
    {"AutoG3", "g3-auto"},
    {"FixedG3", "g3-fixed"},
    {"InternationalG3", "g3-international"},
    {"FixedInternationalG3", "g3-fixed-international"},
}};

}  // namespace

// Writes one value of the recipients collection, two levels deep with its fields at three. The
// name element is written even when empty, the mailbox only when given. Prefix "9" and number
// "5551234" give the destination 9-5551234.
std::string VrmkFaxRecipientLines(std::string_view linePrefix, std::string_view dialingPrefix,
                                  const VrmkFaxRecipient& recipient)
{
    std::string lines = ZoltLine(linePrefix, 2, "<value syntax=\"collection\">", kLf);
    lines += ZoltLine(linePrefix, 3,
                      "<recipient-name syntax=\"name\" xml:space=\"preserve\">" +
                          TicketXmlValue(recipient.name) + "</recipient-name>",
                      kCrLf);
    const std::string dialing = TicketXmlValue(dialingPrefix);
    lines += ZoltLine(linePrefix, 3,
                      "<destination-uri syntax=\"uri\">" +
                          (dialing.empty() ? std::string() : dialing + "-") +
                          TicketXmlValue(recipient.number) + "</destination-uri>",
                      kCrLf);
    if (!recipient.mailbox.empty()) {
        lines += ZoltLine(linePrefix, 3,
                          "<recipient-mailbox-number syntax=\"integer\">" +
                              TicketXmlValue(recipient.mailbox) + "</recipient-mailbox-number>",
                          kCrLf);
    }
    lines += ZoltLine(linePrefix, 2, "</value>", kLf);
    return lines;
}

std::string VrmkFaxHoldLine(std::string_view linePrefix, std::string_view dateTime)
{
    return ZoltLine(linePrefix, 1,
                    "<job-hold-until-time syntax=\"dateTime\">" + TicketXmlValue(dateTime) +
                        "</job-hold-until-time>",
                    kCrLf);
}

// The order is fixed: keywords, recipients, then the hold time, all inside the outer collection.
// The recipients element is written even when the list is empty.
std::string VrmkFaxLines(const VrmkFaxJob& job)
{
    const std::string_view prefix = job.linePrefix;
    std::string lines = ZoltLine(prefix, 0, "<fax-out-col syntax=\"collection\">", kLf);
    const auto keyword = [&](const char* element, const char* value) {
        if (value == nullptr) return;
        lines += ZoltLine(
            prefix, 1,
            std::string("<") + element + " syntax=\"keyword\">" + value + "</" + element + ">",
            kCrLf);
    };
    keyword("confirmation-sheet", ListedKeyword(kConfirmationSheets, job.confirmation));
    keyword("output-quality", ListedKeyword(kOutputQualities, job.resolution));
    keyword("send-speed", ListedKeyword(kSendSpeeds, job.speed));
    lines += ZoltLine(prefix, 1, "<recipients-col syntax=\"1setOf\">", kLf);
    for (const VrmkFaxRecipient& recipient : job.recipients) {
        lines += VrmkFaxRecipientLines(prefix, job.dialingPrefix, recipient);
    }
    lines += ZoltLine(prefix, 1, "</recipients-col>", kLf);
    if (job.sendAt) lines += VrmkFaxHoldLine(prefix, job.sendDateTime);
    lines += ZoltLine(prefix, 0, "</fax-out-col>", kLf);
    return lines;
}

// Applies the same limits as DirectFaxSendTime before the date is worked out: hour 0 becomes 12
// and minute 60 becomes 0.
std::string VrmkFaxSendAfter(const std::tm& now, int hour12, int minute, bool pm)
{
    if (hour12 < 1 || hour12 > 12) hour12 = 12;
    if (minute < 0 || minute > 59) minute = 0;
    // A fax may still go in the minute it was set for.
    return HoldUntilDateTime(now, hour12, minute, pm, false);
}

// The order of the tests matters: custom text is accepted even without recipients, hidden
// recipients succeed with empty names, and only shown recipients with an empty list fail.
bool CoverSheetRecipientNames(const CoverSheetJob& job, std::string& names)
{
    names.clear();
    if (job.showRecipients && job.customText) {
        names = job.customRecipientText;
        return true;
    }
    if (!job.showRecipients) return true;
    if (job.recipients.empty()) return false;
    for (std::size_t i = 0; i < job.recipients.size(); ++i) {
        names += job.recipients[i].name;
        if (i + 1 < job.recipients.size()) names += ", ";
        // The length is tested after a whole name is added, so names are never cut. Of four
        // 12-letter names, two make 28 characters and the third makes 42, where the list stops
        // with its ", " at the end.
        if (names.size() > 30) break;
    }
    return true;
}

// Fills 16 values by position: five for the recipient, five for the sender, the note, and five for
// the clock. The format must take them in that order. On failure the header is left empty.
bool CoverSheetHeader(const char* format, const CoverSheetJob& job, std::string& header)
{
    header.clear();
    std::string names;
    if (!CoverSheetRecipientNames(job, names)) return false;
    // Slots that stay empty still count, since leaving one out would shift every later value.
    std::vector<std::string> values(5);
    if (job.recipients.size() >= 2) {
        values[0] = job.customText ? job.customRecipientText : names;
    } else if (job.recipients.size() == 1 && job.showRecipients) {
        const CoverSheetRecipient& recipient = job.recipients.front();
        values = {job.customText ? job.customRecipientText : recipient.name, recipient.organization,
                  recipient.phone, recipient.faxNumber, recipient.email};
    }
    // With two or more recipients the sender can appear although showSender is off, if the job
    // asks for that.
    const bool showSender =
        job.showSender || (job.senderWithSeveralRecipients && job.recipients.size() >= 2);
    for (const std::string* sender : {&job.senderName, &job.senderOrganization, &job.senderPhone,
                                      &job.senderFaxNumber, &job.senderEmail}) {
        values.push_back(showSender ? *sender : std::string());
    }
    // Must run before the note is appended: CoverNote has already escaped its text, and a second
    // pass would also reach its wrapping parentheses.
    for (std::string& value : values) value = CoverText(value);
    values.push_back(CoverNote(job.coverNote));
    for (const std::string* clock : {&job.year, &job.month, &job.day, &job.hour, &job.minute}) {
        values.push_back(Digits(*clock));
    }
    header = kest::FormatCoverSheetHead(format, values);
    return true;
}

}  // namespace older
