// libOpalisProBase's print road: the Print button, the job written by the host's PostScript
// writer with its ticket as "%%OID_ATT_" comments in the header (owner and name, accounting,
// banner, a cover page, separators, job type, colour mode), the copies, an optional LAN fax cover
// sheet and the user's file, then handed to the transmit step. The ticket's groups are pure
// functions of the job's choices; the rest asks the host.
#pragma once

#include <olderplugin/MultifunctionTicket.h>
#include <olderplugin/TicketComments.h>

#include <string>
#include <string_view>

class PostscriptPDLWriter;

namespace older::probase {

// Job types as this library's JobType options number them.
enum JobType { kNormal = 0, kSecure = 1, kProof = 2, kDelay = 3, kLanFax = 4, kSaved = 5 };

// A secure job's passcode needs more than this many characters.
inline constexpr std::size_t kShortestSecurePasscode = 3;

// The job-type group for every job type but the LAN fax (whose lines are the fax session's),
// closed by "\r\n"; a job type of none of the kinds is "\r\n" alone. The choice's fields:
// `passcode` (secure), `printAfter` (delayed: the host's finished line), `saveOnly` and
// `saveName` (saved). False, with nothing to write, for a secure job whose passcode has
// kShortestSecurePasscode - 1 characters or fewer, or whose scrambled passcode quotes cannot
// carry: the job must not go out without its protection.
bool JobTypeComments(int jobType, const JobTypeChoice& choice, std::string& text);
// The separator and colour mode groups, which libKSTarn writes alike.
using mfbase::ColorModeComment;
using mfbase::SeparatorComments;
// The owner and job name comments; a missing user name is "Unknown".
std::string OwnerAndNameComments(std::string_view user, std::string_view file);

// Writes the groups into the writer (the library's exports of the same names).
bool SerializeJobTypePDLCode(PostscriptPDLWriter* writer, int jobType);
using mfbase::SerializeColorCorrectionPDLCode;
using mfbase::SerializeTransparencyPDLCode;
// The page extent and, for a custom size, the "Custom" option of QelPaperSize.
void SetPageDimensions(PostscriptPDLWriter* writer);

// Writes and submits the job: true when it was handed over. Refused (false, logged, nothing
// sent, no partial file left): no target file, a job-type group refused, a spool file that could
// not be written, a transmit step that failed.
bool PrintJob(int jobType);
// PrintJob, then without a window the process ends (0 printed, 1 not), with one the host's loop.
void MainPrint(int jobType);
void PrintButtonInvocation();

// The LAN fax session of liblanfax, reached by its exported members when that library is loaded
// (false, logged, when it is not).
bool FaxCheckInfo();
bool FaxCoverPageWanted();
bool FaxSerializeJob(PostscriptPDLWriter* writer);
bool FaxSerializeCoverSheet(PostscriptPDLWriter* writer);

}  // namespace older::probase
