// The fax job's ticket lines and its cover sheet page.
#include <olderplugin/LanFax.h>

#include <basekit/PostScriptString.h>
#include <kestrun/FaxCoverPage.h>
#include <olderplugin/TicketComments.h>

#include <uikit/Host.h>
#include <uikit/HostServices.h>
#include <uikit/PostscriptPDLWriter.h>

#include <cstdio>
#include <ctime>
#include <vector>

extern "C" {
const char* pM5CoverPageHeader = kest::kFaxCoverPageHeader;
}

namespace {

// The cover sheet's PostScript stays 7-bit: non-ASCII bytes of a name are escaped too.
std::string CoverText(const std::string& text)
{
    return kest::PostScriptStringText(text, kest::HighBytes::Escaped);
}

int OptionIndex(const char* feature, int fallback = -1)
{
    int index = fallback;
    if (GetFeatureOptValue(feature, &index) == -1.0f) return fallback;
    return index;
}

// The template with each "%s" replaced by the next value and "%%" by "%", at any length.
std::string FillTemplate(const char* format, const std::vector<std::string>& values)
{
    std::string out;
    std::size_t next = 0;
    for (const char* at = format; *at != '\0'; ++at) {
        if (at[0] == '%' && at[1] == '%') {
            out += '%';
            ++at;
        } else if (at[0] == '%' && at[1] == 's') {
            if (next < values.size()) out += values[next];
            ++next;
            ++at;
        } else {
            out += *at;
        }
    }
    return out;
}

// A number field of the header: the clock's digits, never text that could run as PostScript.
std::string Digits(const char* text)
{
    std::string out;
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at >= '0' && *at <= '9') out += *at;
    }
    return out.empty() ? "0" : out;
}

}  // namespace

bool Solent5Fax::serializeFaxJob(PostscriptPDLWriter* writer)
{
    if (writer == nullptr) return false;
    serializeFaxOptions(writer);
    if (pdlMode == 1) writer->writePDLLine("%%CVQbegin\r\n");
    if (!creditCard.empty()) {
        writer->writePDLLine(linePrefix + "OID_ATT_CREDIT_CARD \"" +
                             older::QuotableValue(creditCard) + "\";\r\n");
    }
    if (pdlMode == 1) writer->writePDLLine("%%CVQend\r\n");
    return true;
}

bool Solent5Fax::serializeFaxOptions(PostscriptPDLWriter* writer)
{
    if (writer == nullptr) return false;
    const bool cover = OptionIndex("LanFax Cover Sheet Option") == 1;
    writer->writePDLLine(linePrefix + "OID_ATT_FAX_COVER_SHEET " + (cover ? "TRUE" : "FALSE") +
                         ";\r\n");
    writer->writePDLLine(linePrefix + "OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n");

    std::string options = linePrefix + "OID_ATT_FAX_CONFIRMATION_SHEET " +
                          (OptionIndex("LanFaxConfSheet") == 0 ? "TRUE" : "FALSE") + ";\r\n";
    static const char* const kResolutions[] = {"0", "2", "1"};
    const int resolution = OptionIndex("LanFax Resolution");
    if (resolution >= 0 && resolution <= 2) {
        options += linePrefix + "OID_ATT_FAX_RESOLUTION " + kResolutions[resolution] + ";\r\n";
    }
    static const char* const kSpeeds[] = {"OID_VAL_FAX_TYPE_G3_FORCED_4800",
                                          "OID_VAL_FAX_TYPE_G3_14400", "OID_VAL_FAX_TYPE_G3_AUTO"};
    const int speed = OptionIndex("LanFax Send Speed");
    if (speed >= 0 && speed <= 2) {
        options += linePrefix + "OID_ATT_FAX_TYPE " + kSpeeds[speed] + ";\r\n";
    }
    writer->writePDLLine(options);

    serializeRecipients(writer);
    if (OptionIndex("LanFax Send Time") == 1) {
        std::string sendAfter;
        serializeSendAfterOption(writer, sendAfter);
        writer->writePDLLine(sendAfter);
    }
    return true;
}

bool Solent5Fax::serializeRecipients(PostscriptPDLWriter* writer)
{
    if (writer == nullptr) return false;
    if (current_.recipientListSize() == 0) return true;
    const char* prefix = dialingPrefix.empty() ? nullptr : dialingPrefix.c_str();
    for (Solent5FaxRecipient* recipient = current_.walkFaxRecipientList(true); recipient != nullptr;
         recipient = current_.walkFaxRecipientList(false)) {
        writer->insertRawData(recipient->assembleFaxRcptPDLString(prefix, linePrefix.c_str()));
    }
    return true;
}

void Solent5Fax::serializeSendAfterOption(PostscriptPDLWriter*, std::string& text)
{
    int index = 0;
    const float hour = GetFeatureOptValue("SendAtHr", &index);
    const float minute = GetFeatureOptValue("SendAtMin", &index);
    const bool pm = OptionIndex("SendAtAmPm", 0) == 1;
    text += linePrefix + "OID_ATT_JOB_FAX_AFTER \"" +
            older::FaxSendTime(static_cast<long>(HostNow()), hour < 0 ? 12 : static_cast<int>(hour),
                               minute < 0 ? 0 : static_cast<int>(minute), pm) +
            "\";\r\n";
}

bool Solent5Fax::coverSheetHeader(std::string& header)
{
    char year[8] = "";
    char month[4] = "";
    char day[4] = "";
    char hour[4] = "";
    char minute[4] = "";
    GetCurrentTimeWithFormat(year, sizeof year, "%Y", true);
    GetCurrentTimeWithFormat(month, sizeof month, "%m", false);
    GetCurrentTimeWithFormat(day, sizeof day, "%d", false);
    GetCurrentTimeWithFormat(hour, sizeof hour, "%H", false);
    GetCurrentTimeWithFormat(minute, sizeof minute, "%M", false);

    if (showRecipients) {
        recipientNames.clear();
        if (!getCoverSheetRecipientNameText(recipientNames)) return false;
    }
    std::vector<std::string> values(5);
    if (current_.recipientListSize() >= 2) {
        values[0] = customText ? customRecipientText : recipientNames;
    } else {
        Solent5FaxRecipient* first = current_.getFaxRecipientN(0);
        if (first != nullptr && showRecipients) {
            values[0] = customText ? customRecipientText : first->text("RecipientName");
            values[1] = first->text("RecipientOrganization");
            values[2] = first->text("RecipientPhone");
            values[3] = first->text("RecipientFaxNumber");
            values[4] = first->text("RecipientEmail");
        }
    }
    for (const std::string* sender :
         {&senderName, &senderOrganization, &senderPhone, &senderFaxNumber, &senderEmail}) {
        values.push_back(showSender ? *sender : std::string());
    }
    for (std::string& value : values) value = CoverText(value);
    // The note is an array of strings: its own parentheses stay, its text inside is escaped.
    std::string note = coverNote;
    const std::size_t open = note.find('(');
    const std::size_t close = note.rfind(')');
    if (open != std::string::npos && close != std::string::npos && close > open) {
        note = note.substr(0, open + 1) + CoverText(note.substr(open + 1, close - open - 1)) +
               note.substr(close);
    } else if (!note.empty()) {
        note = "(" + CoverText(note) + ")";
    }
    values.push_back(note);
    for (const char* part : {year, month, day, hour, minute}) values.push_back(Digits(part));
    header = FillTemplate(pM5CoverPageHeader, values);
    return true;
}

bool Solent5Fax::serializeFaxCoverSheet(PostscriptPDLWriter* writer)
{
    if (writer == nullptr) return false;
    std::string header;
    if (!coverSheetHeader(header)) return false;
    if (!writer->insertRawData(header.c_str())) return false;
    return writer->insertRawData(pM5CoverPageTrailer);
}

namespace older {

std::string FaxSendTime(long now, int hour12, int minute, bool pm)
{
    if (hour12 < 1 || hour12 > 12) hour12 = 12;
    if (minute < 0 || minute > 59) minute = 0;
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
    local.tm_isdst = -1;
    std::mktime(&local);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d00", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

}  // namespace older
