// The print road of the second line's variants (Profile().variant with a ticket): the PJL-comment
// ticket, one page-device dictionary that the features fill and a single setpagedevice applies,
// a fax job's second fax block where the model asks for it, and no PJL end of job.
#pragma once

#include <olderplugin/PjlCommentTicket.h>
#include <olderplugin/SecondLine.h>

#include <string>

namespace older::secondline {

// The record of the host's job for the variant's ticket: the user, the writer's "Job Title", the
// job type's inputs (secure passcode, proof name, delay line, saved job's features and entries),
// the option indexes the dialect reads and, when accounting is ready, its lines.
older::PjlCommentJob GatherPjlCommentJob(const older::PjlCommentDialect& dialect, int jobType);
// The job-type lines of the host's job appended to `text`; a fax job's are the fax session's,
// switched to PJL comments and written into the host's writer (the text stays as it is).
older::PjlCommentRefusal SerializeJobTypePJLCode(std::string& text, int jobType);
// Writes a prepared ticket into the host's writer: its head, a fax job's lines, its options.
bool InjectVarnelPJLFeatures(int jobType, const older::PjlCommentTicket& ticket);
// The whole road of one job, as RunPrintRoad for the line's own model.
PrintOutcome RunVariantPrintRoad(int jobType);
// The Print button's check of the chosen job type: a fax job needs its recipients (the fax
// window opens otherwise).
bool VariantJobTypeCheck(int jobType);

// The copies line and the single setpagedevice the features' code ends with.
inline constexpr const char* kCopiesIntoDictionary = "corvane$setpagedevice /NumCopies %d put";
// The copies line of a header without the dictionary.
inline constexpr const char* kCopiesSetPageDevice = "<< /NumCopies %d >> setpagedevice";
inline constexpr const char* kSingleSetPageDevice = "corvane$setpagedevice setpagedevice";

}  // namespace older::secondline
