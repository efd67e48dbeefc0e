/*
 * Builds the job ticket that some models read from "@PJL COMMENT" lines. BuildPjlCommentTicket
 * drives the work: it asks PjlCommentJobTypeLines for the lines of the job's type, stops on a
 * refusal, then appends start sheet, cover, color, print mode and separator lines in an order the
 * dialect partly decides. The dialect supplies the model's words and line tables, the job supplies
 * the user's choices. Texts typed by the user pass through QuotableValue before they stand between
 * quotes, and passcodes are scrambled and checked first.
 */
#include <olderplugin/PjlCommentTicket.h>

#include <basekit/Logging.h>
#include <olderplugin/TicketComments.h>

#include <cctype>
#include <iterator>

namespace older {

namespace {

constexpr const char* kPrefix = "@PJL COMMENT OID_ATT_";
constexpr const char* kJobTypePrint = "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;";
constexpr const char* kJobTypeSecure =
    "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;";

void Log(const char* text)
{
    LogMessage(1, "OlderPlugin", text);
}

// '"' + the value without the bytes quotes cannot carry + '"'.
std::string Quoted(std::string_view value)
{
    return "\"" + QuotableValue(value) + "\"";
}

// A typed name counts only when something of it can go between the quotes.
bool Given(std::string_view value)
{
    return !QuotableValue(value).empty();
}

// The scrambled passcode between quotes; false when its bytes cannot stand there.
bool ScrambledQuoted(const std::string& passcode, std::string& quoted)
{
    std::string scrambled;
    EncryptM4Password(scrambled, passcode);
    // The check is made on the scrambled bytes, since those are what the ticket carries, whatever
    // the typed passcode held. On a refusal `quoted` is not touched.
    if (kest::FirstUncarriedScrambledByte(scrambled) != std::string::npos) {
        Log("InjectVarnelPJLFeatures() - the scrambled passcode holds a byte a ticket cannot "
            "carry; the job is refused");
        return false;
    }
    quoted = "\"" + scrambled + "\"";
    return true;
}

// An index outside the table, negative ones included, gives null. A null entry inside the table
// looks the same to the callers, which leave the line out or write an empty name.
const char* Row(std::span<const char* const> rows, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < rows.size() ? rows[index] : nullptr;
}

// Compares without regard to case. The casts to unsigned char are needed because std::tolower is
// undefined for negative values other than EOF, which a plain char can hold.
bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The device's name of a word, "" when the rows have none.
const char* NameOf(std::span<const PjlCommentName> rows, std::string_view word)
{
    for (const PjlCommentName& row : rows) {
        if (SameWord(row.word, word)) return row.name;
    }
    return "";
}

// Both refusals come before the first append, so a refused job leaves `text` as it was.
PjlCommentRefusal SavedJobLines(const PjlCommentJob& job, std::string& text)
{
    std::string password;
    if (job.saveSecure) {
        if (job.savedPasscode.empty()) {
            Log("InjectVarnelPJLFeatures() - a secured saved job needs a passcode; the job is "
                "refused");
            return PjlCommentRefusal::SavedPasscode;
        }
        if (!ScrambledQuoted(job.savedPasscode, password)) return PjlCommentRefusal::Unquotable;
    }
    text += job.saveSecure ? kJobTypeSecure : kJobTypePrint;
    text += "\r\n";
    text += job.saveAndPrint == 0
                ? "@PJL COMMENT OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_SAVE_ONLY;\r\n"
                : "@PJL COMMENT OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;\r\n";
    // The folder's line ends without a break, since the name and password lines bring their own in
    // front. The break after them closes whichever line came last.
    if (Given(job.savedFolder))
        text += "@PJL COMMENT OID_ATT_SAVE_LOCATION " + Quoted(job.savedFolder);
    if (Given(job.savedName)) text += "\r\n@PJL COMMENT OID_ATT_SAVE_NAME " + Quoted(job.savedName);
    if (job.saveSecure) text += "\r\n@PJL COMMENT OID_ATT_JOB_PASSWORD " + password + ";";
    text += "\r\n";
    return PjlCommentRefusal::None;
}

}  // namespace

// Appends to `text` and leaves it unchanged when it refuses, because each passcode check runs
// before anything is added.
PjlCommentRefusal PjlCommentJobTypeLines(const PjlCommentJob& job, std::string& text)
{
    switch (KindOfJobType(job.jobType, job.jobTypes)) {
        case JobKind::Normal:
            text += kJobTypePrint;
            break;
        case JobKind::Secure: {
            // A passcode too short for the device would have sent the job open.
            if (job.securePasscode.size() < job.shortestPasscode) {
                // The message states the limit as "more than": with a shortest length of 4, three
                // characters are refused as not more than 3. A shortest length of 0 never reaches
                // this point, so the subtraction starts from at least 1.
                Log(("InjectVarnelPJLFeatures() - a secure job needs a passcode of more than " +
                     std::to_string(job.shortestPasscode - 1) + " characters; the job is refused")
                        .c_str());
                return PjlCommentRefusal::SecurePasscode;
            }
            std::string password;
            if (!ScrambledQuoted(job.securePasscode, password))
                return PjlCommentRefusal::Unquotable;
            text += std::string(kJobTypeSecure) + "\r\n@PJL COMMENT OID_ATT_JOB_PASSWORD " +
                    password + ";";
            break;
        }
        case JobKind::Proof:
            text += "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;";
            if (Given(job.proofName))
                text += "\n@PJL COMMENT OID_ATT_SAVE_NAME " + Quoted(job.proofName);
            break;
        case JobKind::Delay:
            // The caller has already prepared this line; it is added as it stands.
            text += job.printAfter;
            break;
        case JobKind::Saved:
            // Returns at once because SavedJobLines ends its own last line; falling through to the
            // common break would add an empty one.
            return SavedJobLines(job, text);
        case JobKind::Fax:
            // The fax session's lines, written into the job by the caller.
            return PjlCommentRefusal::None;
        // An unrecognised type adds no job type line, only the line break below.
        case JobKind::Other:
            break;
    }
    text += "\r\n";
    return PjlCommentRefusal::None;
}

// The color line is written for every separator type, even when the type itself is unknown and
// gives no interleave line. A color index outside the table is sent as empty quotes.
std::string PjlCommentInterleaveLines(int separatorType, int separatorColor,
                                      std::span<const char* const> colors)
{
    std::string text;
    switch (separatorType) {
        case 0:
            text = "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\r\n";
            break;
        case 1:
            text = "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_BLANK;\r\n";
            break;
        case 2:
            text = "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_IMAGED;\r\n";
            break;
        default:
            break;
    }
    const char* name = Row(colors, separatorColor);
    text +=
        std::string("@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"") + (name ? name : "") + "\";\r\n";
    return text;
}

// Only cover options 1 and 2 give lines, and only for a dialect with cover types. Option 2 with
// printing 1 starts with "@PJL COMMENT OID_ATT_FIRSTLAST_PAGE_IMAGED TRUE", followed by media type
// and color.
std::string PjlCommentCoverLines(const PjlCommentDialect& dialect, const PjlCommentJob& job)
{
    if (dialect.coverTypes.empty()) return "";
    const char* which = job.coverOption == 1   ? "FIRST"
                        : job.coverOption == 2 ? "FIRSTLAST"
                                               : nullptr;
    if (which == nullptr) return "";
    const std::string prefix = std::string(kPrefix) + which + "_PAGE_";
    std::string text;
    // The sheet size goes only with an unprinted cover. A printing value other than 0 or 1 gives
    // no IMAGED line, but type and color still follow.
    if (job.coverPrinting == 0) {
        text = prefix + "IMAGED FALSE\r\n";
        if (!job.coverSize.empty()) text += prefix + "MEDIA_SIZE " + Quoted(job.coverSize) + "\r\n";
    }
    if (job.coverPrinting == 1) text = prefix + "IMAGED TRUE\r\n";
    text += prefix + "MEDIA_TYPE " + Quoted(NameOf(dialect.coverTypes, job.coverType)) + "\r\n";
    text += prefix + "MEDIA_COLOR " + Quoted(NameOf(dialect.coverColors, job.coverColor)) + "\r\n";
    return text;
}

// Differs from PjlCommentInterleaveLines in two ways: type 0 carries no color line, and an unknown
// type gives nothing at all. The color comes from the option's keyword instead of a table index.
std::string PjlCommentTransparencyLines(int separatorType, std::string_view colorKeyword)
{
    const char* line = nullptr;
    switch (separatorType) {
        case 0:
            return "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\r\n";
        case 1:
            line = "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_BLANK;\r\n";
            break;
        case 2:
            line = "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_IMAGED;\r\n";
            break;
        default:
            return "";
    }
    // The keyword's first two characters are its menu's ("MCYellow" names "Yellow").
    const std::string_view color = colorKeyword.size() > 2 ? colorKeyword.substr(2) : "";
    return std::string(line) + "@PJL COMMENT OID_ATT_INTERLEAVE_COLOR " + Quoted(color) + ";\r\n";
}

// The ticket is emptied first and filled only after the job type is accepted, so a refusal leaves
// the caller an empty ticket, never a previous job's or a partial one.
PjlCommentRefusal BuildPjlCommentTicket(const PjlCommentDialect& dialect, const PjlCommentJob& job,
                                        PjlCommentTicket& ticket)
{
    ticket = PjlCommentTicket{};
    std::string options;
    const PjlCommentRefusal refusal = PjlCommentJobTypeLines(job, options);
    if (refusal != PjlCommentRefusal::None) return refusal;

    // Only the value 1 asks for a banner. The feed edge line belongs to the banner sheet, so a
    // folded job without one does not get it.
    if (job.bannerPage == 1) {
        if (dialect.feedEdgeWithFold && job.foldOptions != 0)
            options += "@PJL COMMENT OID_ATT_FEED_EDGE OID_VAL_FEED_EDGE_SHORT_TRAILING\n";
        options += "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n";
    } else {
        options += "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n";
    }
    // Looked up once, then written at one of two places: right after the start sheet or after the
    // separator lines. The two tests of lastLineAfterStartSheet are opposites, so the line cannot
    // appear twice.
    const char* optionLine = Row(dialect.lastLines, job.lastOption);
    if (dialect.lastLineAfterStartSheet && optionLine != nullptr) options += optionLine;
    options += PjlCommentCoverLines(dialect, job);
    if (const char* line = Row(dialect.colorModeLines, job.colorMode)) options += line;
    if (const char* mode = Row(dialect.printModes, job.printQuality))
        options += std::string(kPrefix) + "PRINT_MODE OID_VAL_PRINT_MODE_" + mode + ";\n";
    // A dialect that interleaves only on transparencies gets no separator lines for other media;
    // every other dialect gets them for each job.
    if (!dialect.interleaveOnTransparencies) {
        options += PjlCommentInterleaveLines(job.separatorType, job.separatorColor,
                                             dialect.separatorColors);
    } else if (job.onTransparencies) {
        options += PjlCommentTransparencyLines(job.separatorType, job.separatorColorKeyword);
    }
    if (!dialect.lastLineAfterStartSheet && optionLine != nullptr) options += optionLine;
    options += job.accountingText;

    // The escape sequence leaves whatever language the device was in and starts PJL, so it must be
    // the head's first bytes. In the literal, the hex escape stops at "%", which is no hex digit.
    ticket.head = std::string("\x1b%-12345X@PJL JOB\r\n@PJL COMMENT CVQbegin\r\n") + kPrefix +
                  "JOB_OWNER " + Quoted(job.userName) + ";\r\n" + kPrefix + "JOB_NAME " +
                  Quoted(job.jobTitle) + ";\r\n";
    ticket.options = std::move(options);
    return PjlCommentRefusal::None;
}

// Entries are written unchanged, one to a line, so each must already be valid PostScript. The
// result stores the dictionary in userdict under corvane$setpagedevice and does not apply it. Both
// percent signs reach the output, as no formatting takes place.
std::string PageDeviceDictionary(std::span<const char* const> entries)
{
    std::string text =
        "\n%% Single setpagedevice dictionary\n  userdict /corvane$setpagedevice <<\n";
    for (const char* entry : entries) text += std::string("     ") + entry + "\n";
    text += "  >> put\n\n";
    return text;
}

}  // namespace older
