// The fax job's ticket lines and its cover sheet page.
#include <olderplugin/LanFax.h>

#include <olderplugin/FaxJobLines.h>
#include <olderplugin/LanFaxDialogs.h>

#include <uikit/Host.h>
#include <uikit/HostServices.h>
#include <uikit/PostscriptPDLWriter.h>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// The fax window's choices as the job takes them: the plugin's features, or the window's own
// widgets where the plugin has no features for them (the thin models that load liblanfax).
int OptionIndex(const char* feature, int fallback = -1)
{
    // A feature that does not exist gives the fallback, so with the default of -1 a test such as
    // "== 1" is simply false for it.
    return older::FaxWindowChoice(feature, fallback);
}

// The name of the option chosen; "" when the feature does not exist.
std::string OptionName(const char* feature)
{
    std::string name;
    const int index = OptionIndex(feature);
    // The negative index is refused before the lookup, and a lookup that fails gives "" as well,
    // so callers need only one test for "no choice".
    if (index < 0 || !GetOptionFromIndex(feature, index, name)) return "";
    return name;
}

// A number feature's value (or its spin box's), `fallback` when neither exists.
int NumberValue(const char* feature, int fallback)
{
    return older::FaxWindowNumber(feature, fallback);
}

// The clock field of the host's local time in one strftime format.
std::string ClockField(const char* format)
{
    // The buffer starts as an empty string, so a call that writes nothing yields "". Its 16
    // characters include the closing NUL, which is ample for the four-digit year and two-digit
    // fields asked for here.
    char text[16] = "";
    GetCurrentTimeWithFormat(text, sizeof text, format, false);
    return text;
}

// The job's recipients as its lines name them.
std::vector<older::FaxDestination> Destinations(const Solent5FaxRecipientList::Elements& list)
{
    std::vector<older::FaxDestination> destinations;
    for (const Solent5FaxRecipient* recipient : list) {
        // The number sent is the cleansed one, without brackets, blanks and dashes; the cover
        // sheet shows the typed one instead.
        destinations.push_back(
            {recipient->cleansedFaxNumber(), recipient->text("RecipientMailbox")});
    }
    return destinations;
}

}  // namespace

// Collects the session's texts and the window's choices at the moment of the call. The choices go
// in as indexes, and -1 marks a feature that is missing.
older::FaxAttributeJob Solent5Fax::faxAttributeJob()
{
    older::FaxAttributeJob job;
    job.pdlMode = pdlMode;
    job.linePrefix = linePrefix;
    job.coverSheet = OptionIndex("LanFax Cover Sheet Option");
    job.confirmation = OptionIndex("LanFaxConfSheet");
    job.resolution = OptionIndex("LanFax Resolution");
    job.speed = OptionIndex("LanFax Send Speed");
    job.dialingPrefix = dialingPrefix;
    job.recipients = Destinations(*current_.getListObject());
    // Only index 1 means a delayed job. Index 0 and a missing feature both send at once and leave
    // the stamp unset.
    job.sendAt = OptionIndex("LanFax Send Time") == 1;
    if (job.sendAt) {
        // Without the time features the defaults 12, 0 and AM stand for the next midnight, because
        // 12 AM becomes hour 0.
        job.sendStamp =
            older::FaxSendTime(static_cast<long>(HostNow()), NumberValue("SendAtHr", 12),
                               NumberValue("SendAtMin", 0), OptionIndex("SendAtAmPm", 0) == 1);
    }
    job.creditCard = creditCard;
    return job;
}

// Unlike the attribute job, this one carries hour, minute and PM flag as chosen, and fills them in
// even when the job is not delayed. The session's creditCard text travels as the passcode.
older::DirectFaxJob Solent5Fax::directFaxJob(const std::string& sendSpeedCode)
{
    older::DirectFaxJob job;
    job.linePrefix = linePrefix;
    job.recipients = Destinations(*current_.getListObject());
    job.dialingPrefix = dialingPrefix;
    job.passcode = creditCard;
    job.sendSpeedCode = sendSpeedCode;
    job.resolution = OptionIndex("LanFax Resolution");
    job.sendAt = OptionIndex("LanFax Send Time") == 1;
    job.sendHour = NumberValue("SendAtHr", 12);
    job.sendMinute = NumberValue("SendAtMin", 0);
    job.sendPm = OptionIndex("SendAtAmPm", 0) == 1;
    job.confirmation = OptionIndex("LanFaxConfSheet");
    return job;
}

namespace {

// Takes the time from the host's clock, so all send times in this code start from the same source.
std::tm LocalNow()
{
    const std::time_t clock = static_cast<std::time_t>(HostNow());
    std::tm local{};
    localtime_r(&clock, &local);
    return local;
}

std::string VrmkSendAfter()
{
    return older::VrmkFaxSendAfter(LocalNow(), NumberValue("SendAtHr", 12),
                                   NumberValue("SendAtMin", 0), OptionIndex("SendAtAmPm", 0) == 1);
}

}  // namespace

// Options are passed by name here, not by index, so a missing feature arrives as "". The job's
// line prefix is left at its own default; the session's prefix plays no part.
older::VrmkFaxJob Solent5Fax::vrmkFaxJob()
{
    older::VrmkFaxJob job;
    job.confirmation = OptionName("LanFaxConfSheet");
    job.resolution = OptionName("LanFax Resolution");
    job.speed = OptionName("LanFax Send Speed");
    job.dialingPrefix = dialingPrefix;
    for (const Solent5FaxRecipient* recipient : *current_.getListObject()) {
        job.recipients.push_back({recipient->text("RecipientName"), recipient->cleansedFaxNumber(),
                                  recipient->text("RecipientMailbox")});
    }
    job.sendAt = OptionIndex("LanFax Send Time") == 1;
    // The date and time are worked out only for a delayed job, so an undelayed one keeps the field
    // as the job type sets it up.
    if (job.sendAt) job.sendDateTime = VrmkSendAfter();
    return job;
}

// Gathers what the cover page prints. Recipients keep their fax number as typed, since this text
// is for reading and not for dialling.
older::CoverSheetJob Solent5Fax::coverSheetJob()
{
    older::CoverSheetJob job;
    for (Solent5FaxRecipient* recipient : *current_.getListObject()) {
        job.recipients.push_back(
            {recipient->text("RecipientName"), recipient->text("RecipientOrganization"),
             recipient->text("RecipientPhone"), recipient->text("RecipientFaxNumber"),
             recipient->text("RecipientEmail")});
    }
    job.showRecipients = showRecipients;
    job.showSender = showSender;
    job.senderWithSeveralRecipients = older::ActiveFaxDialect().senderWithSeveralRecipients;
    job.customText = customText;
    job.customRecipientText = customRecipientText;
    job.senderName = senderName;
    job.senderOrganization = senderOrganization;
    job.senderPhone = senderPhone;
    job.senderFaxNumber = senderFaxNumber;
    job.senderEmail = senderEmail;
    job.coverNote = coverNote;
    // The clock parts are texts with leading zeros, for example "2024", "03", "07", "09" and "05".
    job.year = ClockField("%Y");
    job.month = ClockField("%m");
    job.day = ClockField("%d");
    job.hour = ClockField("%H");
    job.minute = ClockField("%M");
    return job;
}

// Writes the job in the active dialect's form. The vrmkFax test comes first and so wins over
// directFax. On the other two paths true means the lines were handed to the writer; the writer's
// own result is not passed on.
bool Solent5Fax::serializeFaxJob(AbstractPDLWriter* writer)
{
    if (writer == nullptr) return false;
    const older::FaxDialect& dialect = older::ActiveFaxDialect();
    if (dialect.vrmkFax) return serializeFaxOptions(writer);
    older::WriteFaxPieces(
        writer, dialect.directFax ? older::DirectFaxLines(directFaxJob(sendSpeedCode))
                                  : older::FaxAttributeLines(faxAttributeJob(), *dialect.faxLines));
    return true;
}

bool Solent5Fax::serializePjlFaxHead(AbstractPDLWriter* writer)
{
    if (writer == nullptr) return false;
    bool written = writer->insertRawData("\x1b%-12345X@PJL JOB\n@PJL COMMENT CVQbegin\n");
    // This must come before the job's lines are built: it sets linePrefix to "@PJL COMMENT ",
    // without which they would carry the prefix of the mode set before. The mode stays PJL after
    // the return.
    setFaxParameter("PDLMode", "PJL");
    written = serializeFaxJob(writer) && written;
    // The closing lines stand left of the "&&", so they are written even when an earlier write
    // failed and the block is still closed; the failure shows only in the result.
    return writer->insertRawData("@PJL COMMENT CVQend\n@PJL ENTER LANGUAGE = POSTSCRIPT\n") &&
           written;
}

// Writes the option lines alone for the attribute and direct forms. The vrmkFax form is written as
// one piece that holds the whole job, which is why the job method can hand over to this one.
bool Solent5Fax::serializeFaxOptions(AbstractPDLWriter* writer)
{
    if (writer == nullptr) return false;
    const older::FaxDialect& dialect = older::ActiveFaxDialect();
    if (dialect.vrmkFax) {
        return older::WriteFaxPieces(
            writer, {{older::FaxAppend::CharacterText, older::VrmkFaxLines(vrmkFaxJob())}});
    }
    older::WriteFaxPieces(
        writer, dialect.directFax ? older::DirectFaxOptionLines(directFaxJob(sendSpeedCode))
                                  : older::FaxOptionLines(faxAttributeJob(), *dialect.faxLines));
    return true;
}

// Writes one block per recipient, in list order. The text belongs to the recipient and is
// overwritten by its next assembly, so it is written straight away.
bool Solent5Fax::serializeRecipients(AbstractPDLWriter* writer)
{
    if (writer == nullptr) return false;
    for (Solent5FaxRecipient* recipient : *current_.getListObject()) {
        if (older::ActiveFaxDialect().directFax) {
            writer->insertRawData(recipient->assembleFaxRcptPDLString(
                linePrefix, sendSpeedCode, recipient->text("RecipientMailbox"), dialingPrefix,
                creditCard));
        } else {
            // An empty dialling prefix is passed as null, so that the recipient's line builder
            // sees "no prefix" and not an empty one.
            writer->insertRawData(recipient->assembleFaxRcptPDLString(
                dialingPrefix.empty() ? nullptr : dialingPrefix.c_str(), linePrefix.c_str()));
        }
    }
    return true;
}

// Appends the send time to the text and leaves the writer unused. It does not look at the send
// time option, so the caller decides whether the job is delayed.
void Solent5Fax::serializeSendAfterOption(AbstractPDLWriter*, std::string& text)
{
    const int hour = NumberValue("SendAtHr", 12);
    const int minute = NumberValue("SendAtMin", 0);
    const bool pm = OptionIndex("SendAtAmPm", 0) == 1;
    if (older::ActiveFaxDialect().directFax) {
        text += older::DirectFaxSendLine(linePrefix, hour, minute, pm);
        return;
    }
    if (older::ActiveFaxDialect().vrmkFax) {
        // The prefix comes from a freshly made job, as in the full vrmk ticket, and not from the
        // session's linePrefix.
        text += older::VrmkFaxHoldLine(older::VrmkFaxJob{}.linePrefix, VrmkSendAfter());
        return;
    }
    text += linePrefix + "OID_ATT_JOB_FAX_AFTER \"" +
            older::FaxSendTime(static_cast<long>(HostNow()), hour, minute, pm) + "\";\r\n";
}

bool Solent5Fax::getCoverSheetRecipientNameText(std::string& text)
{
    return older::CoverSheetRecipientNames(coverSheetJob(), text);
}

bool Solent5Fax::coverSheetHeader(std::string& header)
{
    const older::CoverSheetJob job = coverSheetJob();
    // The names are kept in the session's recipientNames as a side effect. When they cannot be
    // made the header is refused, but only if recipients are to be shown.
    if (showRecipients && !older::CoverSheetRecipientNames(job, recipientNames)) return false;
    return older::CoverSheetHeader(older::CoverPageHeader(), job, header);
}

bool Solent5Fax::serializeFaxCoverSheet(AbstractPDLWriter* writer)
{
    if (writer == nullptr) return false;
    std::string header;
    // The header is complete before the first write, so a failure to build it leaves nothing in
    // the output.
    if (!coverSheetHeader(header)) return false;
    if (!writer->insertRawData(header.c_str())) return false;
    return writer->insertRawData(older::CoverPageTrailer());
}

namespace older {

// Writes every piece even after one fails, and returns false if any did. An empty list counts as
// written.
bool WriteFaxPieces(AbstractPDLWriter* writer, const FaxPieces& pieces)
{
    if (writer == nullptr) return false;
    bool written = true;
    for (const FaxPiece& piece : pieces) {
        const bool done = piece.append == FaxAppend::CharacterText
                              ? writer->insertRawData(piece.text.c_str())
                              : writer->writePDLLine(piece.text);
        written = done && written;
    }
    return written;
}

// Gives the next moment the local clock shows the chosen time. At 14:30, 2:15 PM is already past
// and means tomorrow, while 2:30 PM still means today. An hour outside 1 to 12 becomes 12, and a
// minute outside 0 to 59 becomes 0.
std::string FaxSendTime(long now, int hour12, int minute, bool pm)
{
    if (hour12 < 1 || hour12 > 12) hour12 = 12;
    if (minute < 0 || minute > 59) minute = 0;
    // The remainder turns 12 into 0 before the PM half is added: 12 AM gives 0, 12 PM gives 12 and
    // 3 PM gives 15.
    int hour = hour12 % 12;
    if (pm) hour += 12;
    const std::time_t clock = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&clock, &local);
    if (hour < local.tm_hour || (hour == local.tm_hour && minute < local.tm_min)) {
        // Tomorrow: mktime carries the day past the month's and the year's end.
        local.tm_mday += 1;
    }
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    // The daylight saving flag copied from today may be wrong for tomorrow; -1 lets mktime work it
    // out, so the chosen hour is not shifted on a changeover night.
    local.tm_isdst = -1;
    std::mktime(&local);
    char text[32];
    // Read after mktime, so a date past the month's end is already put right: 9:05 AM on the day
    // after 31 January gives "20240201090500". The seconds are fixed at 00.
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d00", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

}  // namespace older
