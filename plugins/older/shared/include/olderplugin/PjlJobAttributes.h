// The PJL job-attribute head of the older second line's jobs: who sent the job, from where,
// under which name, how the device is to hold it (secure print, sample set, delayed print, store
// in a folder) and its accounting lines. The head is a pure function of a record of the job's
// choices; the plugin gathers the record from the host (the getQV... functions below) and writes
// the three pieces through the host's writer in order, a fax job's lines between the first and
// the second.
#pragma once

#include <olderplugin/OlderLineTables.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

class PostscriptPDLWriter;

namespace older {

// The longest passcode the device's scrambled field carries.
inline constexpr std::size_t kLongestScrambledPasscode = 45;

// Scrambles a passcode in place for the device: each byte exclusive-or'ed with one of the four
// bytes of the setting "OlderPassCodeKey" by its position modulo 4, then Base64. False, with the
// text emptied (a caller must never send it in clear), for a passcode over 45 bytes.
bool EncryptPasscode(std::string& passcode);

// What the head is built from: the job as the host and the dialogs describe it.
struct PjlJobAttributes {
    // The local host name as the system gives it ("" when it gives none) and its IPv4 address
    // (network order), none when it has none.
    std::string hostName;
    std::optional<std::array<std::uint8_t, 4>> hostAddress;
    // The login name as the host gives it ("" when it has none).
    std::string userName;
    // The print file's name as the host gives it ("" when it has none).
    std::string jobName;
    // The JobType option, of the kind `jobTypes` numbers it (normal, secure, sample, delay, saved
    // in a folder, fax).
    int jobType = 0;
    // Secure: the passcode the Secure Print dialog took, in clear.
    std::string securePasscode;
    // Delay: the release time on the 12-hour clock ("PKeyDelayHr" 1 to 12, "PKeyDelayMin" 0 to 59,
    // "PrintAmpm" 1 for PM) and the host's clock now, as local time.
    int delayHour = 12;
    int delayMinute = 0;
    bool delayPm = false;
    std::tm now{};
    // Saved: the "STMMailbox" entry as typed, "STMSecure", "STMPassCode" (in clear) and
    // "STMJobName".
    std::string folderNumber;
    bool folderSecured = false;
    std::string folderPasscode;
    std::string folderJobName;
    // BannerPage's option index: 1 asks for a banner sheet.
    int bannerPage = 0;
    // The accounting lines when the accounting is ready, else empty.
    std::string accountingText;
    // The model's JobType numbering (the profile's jobTypes; the first line's unless the caller
    // sets it).
    OlderJobTypes jobTypes = older::firstline::kJobTypes;
};

// The head in the three pieces the job carries it in.
struct PjlJobHead {
    // The escape, "%-12345X@PJL" and the sender's attribute lines (HOAD, CNAM, LUNA, ACNA).
    std::string attributes;
    // The job-type block (none for a fax job: its lines are the fax session's), the banner line
    // and the accounting lines.
    std::string jobType;
    // "@PJL ENTER LANGUAGE = POSTSCRIPT".
    std::string language;
};

// Why a job's head was refused; the job must not go out.
enum class PjlJobRefusal {
    None,
    SecurePasscode,  // a secure job without a passcode the device can take
    FolderNumber,    // a folder job whose folder is not a number from 1 to 200
    FolderPasscode,  // a secured folder job without a passcode the device can take
    DelayTime,       // a delayed job whose release time is no clock time
    FaxRecipients,   // a fax job without a fax session or without recipients
};

// The head of a job. Every line ends with a line feed. Quoted values lose CR, LF, '"' and other
// control bytes. A refusal is logged (never with a passcode) and leaves the head empty.
PjlJobRefusal BuildPjlJobHead(const PjlJobAttributes& job, PjlJobHead& head);
// The job-type block alone (the normal, secure, sample, delayed and saved jobs; none for another
// kind).
PjlJobRefusal PjlJobTypeBlock(const PjlJobAttributes& job, std::string& block);

// The release time "YYYY:MM:DD:hh:mm" of a delayed job: today at the hour (1 to 12, `pm` for the
// afternoon) and minute, or the next day (into the next month and year) when that time is not
// later than `now`. False for a time that is no clock time.
bool PjlReleaseTime(int hour, int minute, bool pm, const std::tm& now, std::string& text);

// One attribute line: "@PJL SET JOBATTR=\"@" + name + "=" + the value without the bytes quotes
// cannot carry + "\"" and a line feed.
std::string PjlAttributeLine(const char* name, std::string_view value);

// The name rules of the attribute lines. Host and user: cut to 32 bytes; one holding a control
// byte, a byte from 0x80 up or a "~", or empty or blanks only, becomes the substitute.
std::string PjlSenderName(std::string_view name, const char* substitute);
// The job name: cut to 24 bytes; false for none and for one holding such a byte.
bool PjlJobName(std::string_view name, std::string& usable);
// An IPv4 address as eight lower-case hexadecimal digits.
std::string PjlHostAddress(const std::array<std::uint8_t, 4>& address);

// What the head is gathered from on the host.
// The local host name by the rules above, "UnknownHost" when the system gives none.
void getQVHostName(std::string& name);
// The host's user name by the rules above, "UnknownUser" when it has none.
void getQVUserName(std::string& name);
// The host's first print file by the job name rule; false when it has none or it is unusable.
bool getQVJobName(std::string& name);
// The first IPv4 address of a host name, as PjlHostAddress writes it; false without one.
bool getQVHostIP(std::string hostName, std::string& address);
bool ResolveIPv4(const std::string& hostName, std::array<std::uint8_t, 4>& address);
// The host's secure-print passcode, scrambled; false (empty) without one the device can take.
bool QVGetSecurePasswd(std::string& scrambled);
// The host's clock now ("OlderClock" when set) as local time.
std::tm QVLocalTime();

// The record of the host's job: the system's host name and its address, the host's user and
// first print file, the secure passcode, the delay dialog's "PKeyDelayHr", "PKeyDelayMin" and
// "PrintAmpm", the store-in-folder dialog's entries, BannerPage, the given accounting lines and
// the active profile's JobType numbering.
PjlJobAttributes GatherPjlJobAttributes(int jobType, std::string_view accountingText);
// The job-type block of the host's job (the kinds above) into `block`; a fax job (by the active
// profile's numbering) hands its lines to the fax session, which writes them into the host's
// writer. A refusal leaves `block` empty.
PjlJobRefusal SerializeJobTypePJLCode(std::string& block, int jobType);
// The whole head of the host's job, built before anything is written: a refusal (also a fax job
// without a fax session or recipients) is logged and the job must not go out.
PjlJobRefusal PrepareQVPJLHead(int jobType, std::string_view accountingText, PjlJobHead& head);
// Writes a prepared head into the host's writer in its pieces: the sender's lines, a fax job's
// lines, the job-type block with the banner and accounting lines, the language line.
bool InjectQVPJLFeatures(int jobType, const PjlJobHead& head);

}  // namespace older
