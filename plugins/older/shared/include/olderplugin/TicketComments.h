// The "%%OID_ATT_" job ticket comments of the older PostScript jobs: each group a pure function of
// the job's choices, written into the job's header by the print road.
#pragma once

#include <basekit/PassCodeScrambler.h>
#include <basekit/XmlText.h>
#include <olderplugin/OlderLineTables.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace older {

// The kinds of job the tickets' job-type groups tell apart.
enum class JobKind { Normal, Secure, Proof, Delay, Saved, Fax, Other };

// The kind of a JobType option by a model's numbering: 0 is the normal job on every model, an
// option the numbering names is of that kind (-1 names none), any other option of none.
constexpr JobKind KindOfJobType(int jobType, const OlderJobTypes& types)
{
    if (jobType == 0) return JobKind::Normal;
    if (jobType < 0) return JobKind::Other;
    if (jobType == types.secure) return JobKind::Secure;
    if (jobType == types.proof) return JobKind::Proof;
    if (jobType == types.delay) return JobKind::Delay;
    if (jobType == types.saved) return JobKind::Saved;
    if (jobType == types.fax) return JobKind::Fax;
    return JobKind::Other;
}

// The passcode scrambling the device undoes: each byte exclusive-or'ed with one of the four key
// bytes by its position modulo 4. The key is the setting "OlderPassCodeKey" (8 hex digits); a
// setting that is not 8 hex digits is logged and the default key is used. Raw bytes, the input's
// length.
void EncryptM4Password(std::string& output, const std::string& input);
// The same scrambling in the text form a line writes (libbasekit's one routine): Base64 for the
// PJL job attributes, the fax lines and the host's settings files.
std::string ScrambledOlderPassCode(std::string_view passcode, kest::ScrambledForm form);
// The scrambling behind the encryption keyword "wrafemx-oawwaq-9", for the lines whose
// `encryptPassword` writes it: the current generation's key (setting "PassCodeKey") and form,
// since the printer undoes that keyword with one key whichever generation wrote it.
std::string KeywordScrambledPassCode(std::string_view passcode);

// Whether a value may stand between a comment's double quotes as it is: no CR, LF, '"' or other
// control byte.
bool IsQuotableValue(std::string_view value);
// The value without those bytes.
std::string QuotableValue(std::string_view value);
// The value without CR, LF and other control bytes: a ticket line would end at a line break, and
// a device's fields have no place for the others. Inline, like TicketXmlValue, so that every
// object writing a ticket has it without linking the ticket comments.
inline std::string WithoutControlBytes(std::string_view value)
{
    std::string kept;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) continue;
        kept += c;
    }
    return kept;
}
// A value between the tags of a ZOLT or fax ticket (a name, number, text the user typed): without
// control bytes, each byte XML cannot carry (broken UTF-8 among them) a blank, XML-escaped. A
// device refuses a whole ticket that is not well-formed XML. Compiled into each object that
// writes one, whose imports stay what they were.
inline std::string TicketXmlValue(std::string_view value)
{
    return kest::XmlEscaped(kest::inlined::XmlCharactersOnly(WithoutControlBytes(value)));
}
// One line of a ZOLT ticket written as lines: the prefix, `depth` tabs (none below 0), the element
// and the line end.
std::string ZoltLine(std::string_view prefix, int depth, std::string_view element,
                     std::string_view end);
// An accounting code goes out as it stands unless it holds such a byte: then it is refused
// (logged with `what`, "default user ID" say, never with the code), since a code rewritten would
// bill another account. True when it may go out.
bool AcceptedAccountingCode(const char* what, std::string_view code);

// The choices of the job type group, and the model's facts it is written by.
struct JobTypeChoice {
    int jobType = 0;           // the JobType option, of the kind `jobTypes` numbers it
    std::string passcode;      // Secure: the accepted passcode
    std::string printAfter;    // Delay: the finished OID_ATT_JOB_PRINT_AFTER line
    bool saveSecure = false;   // Saved: SaveSecureJob on
    bool saveOnly = false;     // Saved: SaveAndPrint 0
    std::string saveFolder;    // Saved: the folder entry where the model names one, may be empty
    std::string saveName;      // Saved: the name entry, may be empty
    std::string savePasscode;  // Saved with secure saving: its passcode
    // The model's JobType numbering and the shortest secure passcode its ticket carries (the
    // profile's jobTypes and shortestTicketPasscode; the first line's unless the caller sets them).
    OlderJobTypes jobTypes = older::firstline::kJobTypes;
    std::size_t shortestPasscode = older::firstline::kShortestTicketPasscode;
};

// The password line ("%%OID_ATT_JOB_PASSWORD" and the scrambled passcode's bytes as they are
// between quotes, closed by ";"); false, logged without the passcode, when a scrambled byte would
// end the line or the quotes (kest::FirstUncarriedScrambledByte: the entries refuse such a
// passcode where it is given).
bool JobPasswordLine(const std::string& passcode, std::string& line);

// The job type group with its closing line feed (a job type of none of the kinds, the fax
// included: the line feed alone). False, with nothing to write, for a secure job whose passcode is
// shorter than the choice's shortestPasscode, for a secured saved job without a passcode and for a
// passcode whose scrambled bytes could not stand between quotes (the job must not go out without
// its protection). The folder and name lose the bytes quotes cannot carry: those given with the
// job or typed in the window never hold one (the profile's typed texts refuse it where it is
// given), only a queue's stored settings may.
bool JobTypeComments(const JobTypeChoice& choice, std::string& text);
// The separator group by SeparatorType and SeparatorColor in the model's form: 0 the NONE line
// alone; otherwise the type's interleave line (if any) and the colour line. False, with nothing
// to write, for a colour without a name unless the form writes an empty one.
bool SeparatorComments(int separatorType, int separatorColor, std::string& text,
                       const OlderSeparatorForm& form = older::firstline::kSeparatorForm);
// The print mode line by PrintQuality, the option's mode in `modes` (the first line's: 0 600x600
// "PREMIUM", 1 1200x1200 "STANDARD", 2 1800x1800 "DRAFT"); empty for another.
std::string PrintModeComment(int printQuality,
                             std::span<const char* const> modes = older::firstline::kPrintModes);
// The banner sheet line by BannerPage (0 off, 1 on); empty for another.
std::string BannerComment(int bannerPage);

}  // namespace older
