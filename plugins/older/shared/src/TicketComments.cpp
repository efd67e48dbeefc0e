/*
 * Builds the "%%OID_ATT" comment lines of a job ticket and holds the passcode scrambling and
 * quoting rules that go with them. Each group has its own function, which turns choices into
 * finished text; the ones that can refuse return false and leave it to the caller to stop the job.
 * Secure and saved jobs both get their password through JobPasswordLine, so the check on scrambled
 * bytes is the same for both. The scrambling keys are read anew at each use, and ZoltLine serves
 * the line form of the ticket.
 */
#include <olderplugin/TicketComments.h>

#include <basekit/Logging.h>
#include <basekit/PassCodeScrambler.h>

#include <algorithm>

namespace older {

namespace {

kest::PassCodeKey PassCodeKey()
{
    kest::PassCodeKey key{};
    // A key that cannot be read does not stop the job: the warning is logged and scrambling goes
    // on.
    if (!kest::ReadPassCodeKey(kest::kOlderPassCodeKey, key)) {
        LogMessage(2, "OlderPlugin",
                   "EncryptM4Password() - OlderPassCodeKey is not 8 hex digits; the default key "
                   "is used");
    }
    return key;
}

const char* const kJobTypePrint = "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;";
const char* const kJobTypeSecure = "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;";

}  // namespace

// The line is assigned only after the check has passed, so a refusal leaves the caller's string as
// it was.
bool JobPasswordLine(const std::string& passcode, std::string& line)
{
    std::string scrambled;
    EncryptM4Password(scrambled, passcode);
    // The scrambled bytes go as they are: only one that ends the line or the quotes cannot.
    if (kest::FirstUncarriedScrambledByte(scrambled) != std::string::npos) {
        // The passcode itself is never logged.
        LogMessage(1, "OlderPlugin",
                   "SerializeJobTypePDLCode() - the scrambled passcode holds a byte a ticket "
                   "cannot carry; the job is refused");
        return false;
    }
    line = "%%OID_ATT_JOB_PASSWORD \"" + scrambled + "\";";
    return true;
}

void EncryptM4Password(std::string& output, const std::string& input)
{
    output = ScrambledOlderPassCode(input, kest::ScrambledForm::Bytes);
}

std::string ScrambledOlderPassCode(std::string_view passcode, kest::ScrambledForm form)
{
    return kest::ScramblePassCode(passcode, PassCodeKey(), form);
}

// Differs from the ticket comments in both key and form: this one uses the keyword key and signed
// hex, so the two results are not interchangeable.
std::string KeywordScrambledPassCode(std::string_view passcode)
{
    kest::PassCodeKey key{};
    if (!kest::ReadPassCodeKey(kest::kKeywordPassCodeKey, key)) {
        LogMessage(2, "OlderPlugin",
                   "encryptPassword() - PassCodeKey is not 8 hex digits; the default key is used");
    }
    return kest::ScramblePassCode(passcode, key, kest::ScrambledForm::SignedHex);
}

bool IsQuotableValue(std::string_view value)
{
    for (const char c : value) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // taken for control characters. With it, UTF-8 text passes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '"') return false;
    }
    return true;
}

// Drops the characters that cannot be quoted and keeps the rest, so a"b becomes ab.
// AcceptedAccountingCode refuses such a value instead of changing it.
std::string QuotableValue(std::string_view value)
{
    std::string out;
    for (const char c : value) {
        if (IsQuotableValue(std::string_view(&c, 1))) out += c;
    }
    return out;
}

std::string ZoltLine(std::string_view prefix, int depth, std::string_view element,
                     std::string_view end)
{
    std::string line(prefix);
    // A negative depth counts as 0; the cast to an unsigned size would otherwise ask for an
    // enormous number of tabs.
    line.append(static_cast<std::size_t>(std::max(depth, 0)), '\t');
    line += element;
    line += end;
    return line;
}

bool AcceptedAccountingCode(const char* what, std::string_view code)
{
    if (IsQuotableValue(code)) return true;
    LogMessage(2, "OlderPlugin",
               (std::string("Accounting: the ") + what +
                " holds a carriage return, line feed, double quote or other control character, "
                "which a job ticket cannot carry; the job is refused")
                   .c_str());
    return false;
}

// The group is gathered in lines and handed over only at the end, so text is empty after a
// refusal. Each group ends with one line feed, including the otherwise empty one.
bool JobTypeComments(const JobTypeChoice& choice, std::string& text)
{
    text.clear();
    std::string lines;
    switch (KindOfJobType(choice.jobType, choice.jobTypes)) {
        case JobKind::Normal:
            lines = kJobTypePrint;
            break;
        case JobKind::Secure: {
            if (choice.passcode.size() < choice.shortestPasscode) {
                LogMessage(
                    1, "OlderPlugin",
                    ("SerializeJobTypePDLCode() - a secure job needs a passcode of at "
                     "least " +
                     std::to_string(choice.shortestPasscode) + " characters; the job is refused")
                        .c_str());
                return false;
            }
            std::string password;
            if (!JobPasswordLine(choice.passcode, password)) return false;
            lines = std::string(kJobTypeSecure) + "\n" + password;
            break;
        }
        case JobKind::Proof:
            lines = "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;";
            break;
        case JobKind::Delay:
            // The delay text goes in as the caller made it, so it must already be a complete line
            // without its line feed.
            lines = choice.printAfter;
            break;
        case JobKind::Saved: {
            lines = choice.saveSecure ? kJobTypeSecure : kJobTypePrint;
            lines += choice.saveOnly
                         ? "\n%%OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_SAVE_ONLY;"
                         : "\n%%OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;";
            // Characters that cannot be quoted are dropped from folder and name, and a value that
            // is empty afterwards gets no line at all.
            const std::string folder = QuotableValue(choice.saveFolder);
            if (!folder.empty()) lines += "\n%%OID_ATT_SAVE_LOCATION \"" + folder + "\"";
            const std::string name = QuotableValue(choice.saveName);
            if (!name.empty()) lines += "\n%%OID_ATT_SAVE_NAME \"" + name + "\"";
            if (choice.saveSecure) {
                // A saved job is only asked for a passcode that is not empty; the shortest length
                // applies to secure jobs alone.
                if (choice.savePasscode.empty()) {
                    LogMessage(1, "OlderPlugin",
                               "SerializeJobTypePDLCode() - a secured saved job needs a passcode; "
                               "the job is refused");
                    return false;
                }
                std::string password;
                if (!JobPasswordLine(choice.savePasscode, password)) return false;
                lines += "\n" + password;
            }
            break;
        }
        case JobKind::Fax:
        case JobKind::Other:
            // No kind of the ticket (a fax job's lines are the fax session's): the group is its
            // line feed alone.
            break;
    }
    text = lines + "\n";
    return true;
}

// Type 0 writes the one line for no separators and ignores the colour. For other types an unknown
// colour is refused with empty text, unless the form allows it to be written as an empty pair of
// quotes.
bool SeparatorComments(int separatorType, int separatorColor, std::string& text,
                       const OlderSeparatorForm& form)
{
    text.clear();
    if (separatorType == 0) {
        text = "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\n";
        return true;
    }
    const bool named =
        separatorColor >= 0 && static_cast<std::size_t>(separatorColor) < form.colors.size();
    if (!named && !form.unnamedColorWritten) return false;
    const std::span<const char* const> interleave = form.interleave;
    const char* value = nullptr;
    if (!interleave.empty()) {
        // A type past the list (or none the feature could give) takes the last value.
        const std::size_t last = interleave.size() - 1;
        // With three values a type of 5 becomes min(5, 2) = 2, the last one. Negative types are
        // sorted out first because the cast would turn them into huge numbers.
        value =
            interleave[separatorType < 0 ? last
                                         : std::min(static_cast<std::size_t>(separatorType), last)];
    }
    if (value != nullptr)
        text = std::string("%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_") + value + ";\n";
    text += std::string("%%OID_ATT_INTERLEAVE_COLOR \"") +
            (named ? form.colors[static_cast<std::size_t>(separatorColor)] : "") + "\";\n";
    return true;
}

// A quality outside the list gives an empty string, so the caller can append the result without a
// test.
std::string PrintModeComment(int printQuality, std::span<const char* const> modes)
{
    if (printQuality < 0 || static_cast<std::size_t>(printQuality) >= modes.size()) return "";
    return std::string("%%OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_") + modes[printQuality] + ";\n";
}

std::string BannerComment(int bannerPage)
{
    switch (bannerPage) {
        case 0:
            return "%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n";
        case 1:
            return "%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n";
        default:
            return "";
    }
}

}  // namespace older
