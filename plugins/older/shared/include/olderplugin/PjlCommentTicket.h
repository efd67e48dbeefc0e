// The PJL-comment job ticket of the second line's variants: "@PJL COMMENT OID_ATT_" lines between
// a CVQbegin and a CVQend marker, inside a PJL job that then switches the device to PostScript.
// The ticket is a pure function of a record of the job's choices and the model's dialect (the
// rows in which the models' tickets differ); the plugin gathers the record from the host and
// writes the pieces through the host's writer, a fax job's lines between the two.
//
// The line ends are the device's: some lines end in CR LF, some in LF alone, some without ";".
// They are kept exactly; only what a user typed is cleaned (no CR, LF, '"' or control byte may
// stand between the quotes).
#pragma once

#include <olderplugin/TicketComments.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace older {

// A word of the job's choices (an option keyword's part after its first '_') and the device's
// name for it.
struct PjlCommentName {
    const char* word;
    const char* name;
};

// What a model's ticket writes otherwise than another's.
struct PjlCommentDialect {
    // The colour-mode line of each ColorMode option (0 automatic, 1 black and white).
    std::span<const char* const> colorModeLines{};
    // The print mode of each PrintQuality option ("PREMIUM", ...); none beyond the list.
    std::span<const char* const> printModes{};
    // With a banner page, a FoldOptions other than 0 adds the feed-edge line before it.
    bool feedEdgeWithFold = false;
    // The feature of the ticket's last option line and the line of each of its options (none
    // past them).
    const char* lastFeature = nullptr;
    std::span<const char* const> lastLines{};
    // That option line stands right after the start sheet instead, before the covers' lines.
    bool lastLineAfterStartSheet = false;
    // The name of each SeparatorColor option (an empty one past them).
    std::span<const char* const> separatorColors{};
    // The cover lines after the start sheet (SPCoverOptions 1 FIRST, 2 FIRSTLAST): the device's
    // name of each cover paper type and colour word, matched ignoring case ("" for a word not
    // listed). Without type rows the ticket has no cover lines.
    std::span<const PjlCommentName> coverTypes{};
    std::span<const PjlCommentName> coverColors{};
    // The interleave lines only for a job on transparencies, and the colour line only with a
    // separator sheet (SeparatorType 1 or 2), named by the SeparatorColor option's keyword
    // without its first two characters; otherwise both lines always, by `separatorColors`.
    bool interleaveOnTransparencies = false;
};

// The record of one job.
struct PjlCommentJob {
    std::string userName;  // the host's current user
    std::string jobTitle;  // the writer's "Job Title" (the print file)
    // The JobType option, of the kind `jobTypes` numbers it (normal, secure, sample, delay, saved,
    // fax); an option of no kind writes a lone line end.
    int jobType = 0;
    std::string securePasscode;  // Secure: in clear
    std::string proofName;       // Sample: "ProofJobName"
    std::string printAfter;      // Delay: the host's finished OID_ATT_JOB_PRINT_AFTER line
    // Saved: SaveSecureJob, SaveAndPrint, "SavedFolder", "SavedFilename" and
    // "SecureSavedPassCode" (in clear).
    bool saveSecure = false;
    int saveAndPrint = 1;
    std::string savedFolder;
    std::string savedName;
    std::string savedPasscode;
    // The option indexes of BannerPage, FoldOptions, ColorMode, PrintQuality, SeparatorType,
    // SeparatorColor and the dialect's last feature (-1 when the feature does not exist).
    int bannerPage = 0;
    int foldOptions = 0;
    int colorMode = 0;
    int printQuality = 0;
    int separatorType = 0;
    int separatorColor = 0;
    int lastOption = -1;
    // The accounting lines when accounting is ready, else empty.
    std::string accountingText;
    // The model's JobType numbering and the shortest secure passcode its ticket carries (the
    // profile's jobTypes and shortestTicketPasscode; the first line's unless the caller sets them).
    OlderJobTypes jobTypes = older::firstline::kJobTypes;
    std::size_t shortestPasscode = older::firstline::kShortestTicketPasscode;
    // Covers: SPCoverOptions, SPFCoverPrintingOptions (-1 when it cannot be read) and the cover
    // paper's type and colour words (the option keywords after their first '_').
    int coverOption = 0;
    int coverPrinting = -1;
    std::string coverType;
    std::string coverColor;
    // A blank cover's paper size in whole millimetres ("210 297"); none without a size line.
    std::string coverSize;
    // The job's paper is transparencies; the keyword of the SeparatorColor option.
    bool onTransparencies = false;
    std::string separatorColorKeyword;
};

// The ticket in the pieces the job carries it in.
struct PjlCommentTicket {
    // The escape, "%-12345X@PJL JOB", CVQbegin, the owner and the job name.
    std::string head;
    // The job-type lines, the start sheet, colour mode, print mode, interleave, the model's last
    // option line and the accounting lines.
    std::string options;
};

// Why a ticket was refused; the job must not go out.
enum class PjlCommentRefusal {
    None,
    SecurePasscode,  // a secure job whose passcode is shorter than the job's shortestPasscode
    SavedPasscode,   // a secured saved job without a passcode
    Unquotable,      // a scrambled passcode holding a byte that ends the line or quotes
};

// The lines that close the ticket and switch the device to PostScript.
inline constexpr const char* kPjlCommentTicketEnd =
    "@PJL COMMENT CVQend\r\n@PJL ENTER LANGUAGE = POSTSCRIPT\r\n";

// The whole ticket but its closing lines. A refusal is logged (never with a passcode) and leaves
// the ticket empty.
PjlCommentRefusal BuildPjlCommentTicket(const PjlCommentDialect& dialect, const PjlCommentJob& job,
                                        PjlCommentTicket& ticket);
// The job-type lines alone, appended to `text` (nothing for a fax job: its lines are the fax
// session's).
PjlCommentRefusal PjlCommentJobTypeLines(const PjlCommentJob& job, std::string& text);
// The interleave line by SeparatorType (none for another index) and the interleave colour line,
// always, with the name of the SeparatorColor index in the model's `colors` ("" beyond them).
std::string PjlCommentInterleaveLines(int separatorType, int separatorColor,
                                      std::span<const char* const> colors);
// The cover lines of a dialect with cover rows (empty without covers).
std::string PjlCommentCoverLines(const PjlCommentDialect& dialect, const PjlCommentJob& job);
// The interleave lines of a job on transparencies: NONE alone, or BLANK or IMAGED with the
// colour line; nothing for another separator type.
std::string PjlCommentTransparencyLines(int separatorType, std::string_view colorKeyword);

// The single page-device dictionary the variants' header defines: one entry per line, applied by
// one setpagedevice after the features have put their values into it.
std::string PageDeviceDictionary(std::span<const char* const> entries);

}  // namespace older
