// Line A's Print-With list: the printer's saved jobs, ordered and merged as the printer file list
// shows them.
#pragma once

#include <olderplugin/Ravel5Print.h>

#include <string>
#include <vector>

class XercesXMLObject;

// The job type set-up (JobType 5 opens the Print-With dialog) and the passcode prompt, which the
// dialog's callbacks run again.
extern "C" {
void JobTypeSetCallback();
void InvokePWPasscodeDialog();
}

namespace older::ravel5line {

// True when job name `a` sorts before `b`: letters without case, bytes from 128 up below every
// ASCII character, a proper prefix before the longer name; equal names are not ordered.
bool JobSort(const std::string& a, const std::string& b);

// The printer's saved job names of the last fetch, each sorted by JobSort.
struct SavedJobNames {
    std::vector<std::string> shared;
    std::vector<std::string> personal;
};

// The names of a saved job list the host parser holds: each "name" element's text, in the group
// of the last "sharedJobs" or "personalJobs" element before it (a name before either is skipped;
// an empty name too), cut to 511 bytes, each list sorted by JobSort (stable). False for a parser
// without a document.
bool ReadSavedJobNames(XercesXMLObject& parser, SavedJobNames& names);
// Asks the printer at `address` for its saved jobs of `savedJobType` with the Base64
// `credentials` and reads them into `names` (emptied first). False, with no names, when the
// request or the answer fails.
bool GetSavedJobList(int savedJobType, const std::string& credentials, const std::string& address,
                     SavedJobNames& names);

// The credentials of the saved job list: the user's name, ":" and the passcode, in Base64 (encoded
// whole, however long).
std::string SavedJobCredentials(const std::string& userName, const std::string& passcode);
// The printer's page of saved jobs: "http://" + address + "/sharedsavedjobs.html" for shared jobs
// only (type 1), "/personalsavedjobs.html" otherwise. Empty when the address is not a host name or
// IPv4 address with an optional port (nothing else may go into the URL).
std::string SavedJobsPageUrl(const std::string& address, int savedJobType);
// Opens the page in "firefox", else in "mozilla" (each started with an argument vector, waited
// for); true when one of them exited with status 0. Logged when neither did.
bool OpenSavedJobsPage(const std::string& url);

// The Print-With dialog's opening (JobType 5's set-up): the passcode prompt first when a list of
// personal jobs needs a passcode not typed yet (once per opening), shared jobs only without one,
// the current job's row once, the printer's list fetched again, then the dialog.
void OpenPrintWithDialog();
// The final job as the document list holds it: its rows (name and kind) in print order and the
// passcode typed; false while the dialog has never been set up (the ticket leaves the list out).
bool PrintWithDocument(std::vector<PrintWithRow>& rows, std::string& passcode);

// The printer file list's rows for a saved job type (0 both merged, 1 shared, 2 personal; any
// other none): kind 1 shared, 2 personal. Merged, names equal without case put the personal one
// first.
std::vector<PrintWithRow> PrinterFileRows(const SavedJobNames& names, int savedJobType);

}  // namespace older::ravel5line
