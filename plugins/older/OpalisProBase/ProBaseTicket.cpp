// libOpalisProBase's ticket comment groups of its own: the job type (its own table of this
// library's job types) closed by "\r\n", the job's owner and name (the separator and colour mode
// groups are the multifunction base's, mfbase/src/MultifunctionTicket.cpp).
#include "ProBasePrintRoad.h"

#include <basekit/Logging.h>
#include <olderplugin/MultifunctionBase.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>

#include <string>

namespace older::probase {

namespace {

// Shared by normal and saved jobs. It carries no line end: JobTypeComments adds "\n" between lines
// and kLineEnd once at the close.
constexpr const char* kJobTypePrint = "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;";
constexpr const char* kLineEnd = "\r\n";

void Log(int level, const std::string& text)
{
    LogMessage(level, "OpalisProBase", text.c_str());
}

}  // namespace

bool JobTypeComments(int jobType, const JobTypeChoice& choice, std::string& text)
{
    // Cleared first, so a refusal further down leaves the caller an empty text. The lines are
    // gathered apart and reach text only on success.
    text.clear();
    std::string lines;
    switch (jobType) {
        case kNormal:
            lines = kJobTypePrint;
            break;
        // The limit is 3: a passcode of two characters is refused, one of three goes on to
        // JobPasswordLine, which can still refuse it.
        case kSecure: {
            // A passcode the device cannot hold never goes out as an open job.
            if (choice.passcode.size() < kShortestSecurePasscode) {
                Log(1,
                    "SerializeJobTypePDLCode() - a secure job needs a passcode of more than 2 "
                    "characters; the job is refused");
                return false;
            }
            std::string password;
            if (!JobPasswordLine(choice.passcode, password)) return false;
            lines = "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n" + password;
            break;
        }
        case kProof:
            lines = "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;";
            break;
        case kDelay:
            // Taken as it comes; an empty printAfter leaves only the closing "\r\n".
            lines = choice.printAfter;
            break;
        case kSaved: {
            // A saved job keeps the plain print job type, and the second line tells whether it is
            // also printed.
            lines = std::string(kJobTypePrint) + "\n" +
                    (choice.saveOnly
                         ? "%%OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_SAVE_ONLY;"
                         : "%%OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;");
            // Tested after QuotableValue, so a name that comes out empty adds no save name line.
            const std::string name = QuotableValue(choice.saveName);
            if (!name.empty()) lines += "\n%%OID_ATT_SAVE_NAME \"" + name + "\"";
            break;
        }
        default:
            // No kind of the ticket (the LAN fax's lines are the session's).
            break;
    }
    text = lines + kLineEnd;
    return true;
}

std::string OwnerAndNameComments(std::string_view user, std::string_view file)
{
    // The caller passes an empty user when the lookup fails. An empty user with the file a.ps
    // gives the owner "Unknown" and the name "a.ps", each on a line closed by "\n".
    const std::string owner = user.empty() ? std::string("Unknown") : QuotableValue(user);
    return "%%CVQJOBOWNER \"" + owner + "\"\n%%CVQJOBNAME \"" + QuotableValue(file) + "\"\n";
}

bool SerializeJobTypePDLCode(PostscriptPDLWriter* writer, int jobType)
{
    if (writer == nullptr) return false;
    // The fax has to leave here: JobTypeComments would turn it into a bare "\r\n" and report
    // success.
    if (jobType == kLanFax) return FaxSerializeJob(writer);
    // Only the fields of the chosen job type are filled. A secure job without jobTypeFeature keeps
    // an empty passcode, which JobTypeComments then refuses.
    JobTypeChoice choice;
    if (jobType == kSecure && jobTypeFeature != nullptr)
        choice.passcode = jobTypeFeature->GetSecurePasswd();
    if (jobType == kDelay && jobTypeFeature != nullptr) {
        const mfbase::DelayTime& delay = mfbase::Delay();
        choice.printAfter = jobTypeFeature->setUIDelay("%%OID_ATT_JOB_PRINT_AFTER \"%t1\";",
                                                       delay.hour, delay.minute, delay.pm);
    }
    if (jobType == kSaved) {
        choice.saveOnly = FeatureIndex("SaveAndPrint", 1) == 0;
        // The buffer starts zeroed and the call is given 99 of its 100 bytes, so the last stays a
        // terminator.
        char name[100] = {};
        if (GetWidgetPropertyByName("SavedFilename", "Value", name, sizeof name - 1, nullptr,
                                    nullptr, nullptr))
            choice.saveName = name;
    }
    std::string text;
    // PrintJob takes false, from here or from the write, as the sign to leave out the rest of the
    // header and the user's file.
    if (!JobTypeComments(jobType, choice, text)) return false;
    return writer->writePDLLine(text);
}

}  // namespace older::probase
