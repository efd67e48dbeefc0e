// The LAN fax job encodings as pure builders of a record of the job: the attribute lines
// ("OID_ATT_FAX_..." comments) of the older plugins and of liblanfax, the PJL direct-fax job of
// libKSTarn, and the cover sheet's header. The sessions gather the record from the host and
// write the pieces through the writer's two appends, in the order and through the append each
// piece names.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace older {

// Which of the writer's appends a piece goes through: a character text or a text object.
enum class FaxAppend { CharacterText, TextObject };

struct FaxPiece {
    FaxAppend append;
    std::string text;
    bool operator==(const FaxPiece&) const = default;
};
using FaxPieces = std::vector<FaxPiece>;

// One recipient as the job lines name it: its cleansed fax number and its mailbox ("" for none).
struct FaxDestination {
    std::string number;
    std::string mailbox;
};

// The attribute line of one choice by the option's index: the line's text after the prefix, for
// the indexes the row lists, `other` for any other index (no line when null).
struct FaxOptionRow {
    std::array<const char*, 3> byIndex{};
    const char* other = nullptr;

    const char* line(int index) const
    {
        if (index >= 0 && index < static_cast<int>(byIndex.size()) && byIndex[index] != nullptr)
            return byIndex[index];
        return other;
    }
};

// The attribute lines of the four choices of the fax window.
struct FaxLineTables {
    FaxOptionRow coverSheet;    // "LanFax Cover Sheet Option"
    FaxOptionRow confirmation;  // "LanFaxConfSheet"
    FaxOptionRow resolution;    // "LanFax Resolution"
    FaxOptionRow speed;         // "LanFax Send Speed"
};

// The older plugin lines: any cover sheet option but 1, any confirmation option but 0, says
// FALSE.
extern const FaxLineTables kPluginFaxLines;
// liblanfax: an option the dialog does not list writes no line.
extern const FaxLineTables kLanFaxLibraryFaxLines;

// The record of an attribute-line job.
struct FaxAttributeJob {
    int pdlMode = 1;  // 1 DSC comments (with the CVQ frame), 2 PJL comments
    std::string linePrefix = "%%";
    int coverSheet = -1, confirmation = -1, resolution = -1, speed = -1;
    std::string dialingPrefix;  // "" for none
    std::vector<FaxDestination> recipients;
    bool sendAt = false;    // "LanFax Send Time" option 1
    std::string sendStamp;  // then the send time, YYYYMMDDhhmm00
    std::string creditCard;
};

// One recipient's destination line and, with a mailbox, its mailbox line. A null dialing prefix
// puts none.
std::string FaxRecipientLines(std::string_view linePrefix, const char* dialingPrefix,
                              std::string_view number, std::string_view mailbox);

// The option lines: the cover sheet and job type lines (text objects), the confirmation,
// resolution and speed lines as one text object, each recipient's lines (a character text), the
// send time line. Quoted values lose CR, LF, '"' and other control bytes.
FaxPieces FaxOptionLines(const FaxAttributeJob& job, const FaxLineTables& tables);
// The job's attribute lines: the option lines, then the CVQ frame (mode 1 only) around the credit
// card line.
FaxPieces FaxAttributeLines(const FaxAttributeJob& job, const FaxLineTables& tables);

// The record of a PJL direct-fax job.
struct DirectFaxJob {
    std::string linePrefix = "@PJL ";
    std::vector<FaxDestination> recipients;
    std::string dialingPrefix;  // "" for none
    std::string passcode;       // in clear; never logged
    std::string sendSpeedCode;  // "{30}", "{33}", "{34}", or "" before the fax window's OK
    int resolution = -1;        // "LanFax Resolution"
    bool sendAt = false;        // "LanFax Send Time" option 1
    int sendHour = 12, sendMinute = 0;
    bool sendPm = false;
    int confirmation = -1;  // "LanFaxConfSheet"
};

// The speed code of the fax window's "LanFax Send Speed" option: "{33}" for 1, "{34}" for 2,
// "{30}" for any other.
const char* DirectFaxSpeedCode(int option);

// The passcode as the device takes it: scrambled with the setting "OlderPassCodeKey" (each byte
// exclusive-or'ed with one of the key's four bytes by its position modulo 4), then Base64; any
// length.
std::string ScrambledFaxPasscode(std::string_view passcode);

// One recipient's job attribute line: "SET JOBATTR=\"@FAEN=" after the prefix, the dialing prefix
// and "-", the number, "{20}" and the speed code, "{4" and the mailbox padded to 4 digits "}",
// "{5" and the dialing prefix "}", "{6" and the scrambled passcode "}" (each part only when there
// is one). Quoted values lose CR, LF, '"' and other control bytes.
std::string DirectFaxRecipientLine(std::string_view linePrefix, std::string_view speedCode,
                                   std::string_view number, std::string_view mailbox,
                                   std::string_view dialingPrefix, std::string_view passcode);

// The send time of the direct-fax job on the 24-hour clock, "HH:MM" (no date).
std::string DirectFaxSendTime(int hour12, int minute, bool pm);
// Its attribute line: "SET JOBATTR=\"@DESE=HH:MM\"" after the prefix.
std::string DirectFaxSendLine(std::string_view linePrefix, int hour12, int minute, bool pm);

// The recipients' attribute lines (a character text each).
FaxPieces DirectFaxRecipients(const DirectFaxJob& job);
// The recipients' lines, then the resolution with the send time and the confirmation sheet (a
// text object each).
FaxPieces DirectFaxOptionLines(const DirectFaxJob& job);

// The direct-fax job: the job and copies lines, one attribute line per recipient (a character
// text each), the resolution with the send time, the confirmation sheet, the transmit switch
// (text objects). No end-of-job line: the caller places the job.
FaxPieces DirectFaxLines(const DirectFaxJob& job);

// The record of a fax job written as ZOLT ticket lines: each line the prefix, its depth in tabs
// and one element, most ending in LF and the option and recipient values in CR LF.
struct VrmkFaxRecipient {
    std::string name;
    std::string number;   // cleansed
    std::string mailbox;  // "" for none
};
// The options are read by their names ("" for none), so that a list in another order or with
// other options never writes a keyword the user did not choose.
struct VrmkFaxJob {
    std::string linePrefix = "@PJL VRMK ";
    std::string confirmation;   // "LanFaxConfSheet": "LanFax Print Conf Sheet", "... No ..."
    std::string resolution;     // "LanFax Resolution": Standard, Fine, Superfine, Ultrafine
    std::string speed;          // "LanFax Send Speed": AutoG3, FixedG3, InternationalG3,
                                // FixedInternationalG3
    std::string dialingPrefix;  // "" for none
    std::vector<VrmkFaxRecipient> recipients;
    bool sendAt = false;       // "LanFax Send Time" option 1
    std::string sendDateTime;  // then the hold's date-time (VrmkFaxSendAfter)
};

// One recipient's group ("value" collection): name, destination (the dialing prefix and "-"
// first when there is one), the mailbox when there is one. Values are XML-escaped, CR, LF and
// other control bytes dropped.
std::string VrmkFaxRecipientLines(std::string_view linePrefix, std::string_view dialingPrefix,
                                  const VrmkFaxRecipient& recipient);
// The hold's line of the collection ("job-hold-until-time" at depth 1, CR LF).
std::string VrmkFaxHoldLine(std::string_view linePrefix, std::string_view dateTime);
// The fax-out collection: confirmation, quality and speed (an option name outside their lists
// writes no line), the recipients, the hold until the send time; its line ends as the device reads
// them.
std::string VrmkFaxLines(const VrmkFaxJob& job);
// The send-after time for the chosen hour (1 to 12), minute and afternoon flag against the local
// clock `now`: today unless that time has passed (the same minute has not), then tomorrow, as
// "YYYY-MM-DDThh:mm:00" and the clock's offset ("%z").
std::string VrmkFaxSendAfter(const std::tm& now, int hour12, int minute, bool pm);

// The cover sheet as its header shows it.
struct CoverSheetRecipient {
    std::string name, organization, phone, faxNumber, email;
};
struct CoverSheetJob {
    std::vector<CoverSheetRecipient> recipients;
    bool showRecipients = false, showSender = false, customText = false;
    // Two or more recipients show the sender block whatever showSender says.
    bool senderWithSeveralRecipients = false;
    std::string customRecipientText;
    std::string senderName, senderOrganization, senderPhone, senderFaxNumber, senderEmail;
    std::string coverNote;  // as the session keeps it: " (" + the note + ") "
    std::string year, month, day, hour, minute;
};

// The recipient name text: the custom text (details and custom text on), empty (details off),
// else the names joined by ", " until the text passes 30 characters; false without recipients.
bool CoverSheetRecipientNames(const CoverSheetJob& job, std::string& names);

// The header filled from `format` (a printf format of 16 "%s", "%%" for "%"): the ten recipient
// and sender texts and the note's text escaped as PostScript strings (7-bit), the clock fields as
// digits. False, nothing built, where CoverSheetRecipientNames gives false with details on.
bool CoverSheetHeader(const char* format, const CoverSheetJob& job, std::string& header);

}  // namespace older
