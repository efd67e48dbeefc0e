// The PostScript blocks that call the printer's resident "RRCustomProcs" procedures for the job
// type and the accounting, shared by the printer base library and line A's feature-code model.
#include <olderplugin/PrinterBase.h>

#include <basekit/PostScriptString.h>

#include <string>

namespace older::printerbase {

namespace {

// Builds PostScript fragments as plain strings for the caller to put into a job. Each function
// picks its text from its arguments alone and keeps no state, so the calls need no order. Names,
// users and the secure passcode pass through one escaping step before they go between parentheses,
// where a bare parenthesis or backslash would break the PostScript string; the hex passcode goes
// in as it is.
std::string Escaped(const std::string& text)
{
    return kest::PostScriptStringText(text, kest::HighBytes::Escaped);
}

}  // namespace

// Returns one fragment for the job type, or an empty string for a type without one. For the secure
// job with base name "plan" the string has 9 places: the passcode from 0, the name from 4 to 7 and
// one to spare. If that block fails, "stopped" leaves true and the loop reads the rest of the job
// away unprinted.
std::string JobTypeCode(int jobType, const std::string& base, const std::string& passcode,
                        SecureCodeIndent indent)
{
    const bool tabs = indent == SecureCodeIndent::Tabs;
    const std::string name = Escaped(base);
    // The leading space lets this follow the type number directly, as in "(plan) 1
    // /RRCustomProcs".
    const char* procedure = " /RRCustomProcs /ProcSet findresource /setjobtype get exec";
    switch (jobType) {
        case kSecure:
            // The string's length counts the passcode's 4 places and the base name as the printer
            // reads them, so it stays that of the unescaped name.
            return "{\n\t/corvane$password " + std::to_string(base.size() + 5) +
                   " string def\n\tcorvane$password 0 (" + Escaped(passcode) +
                   ") putinterval\n\tcorvane$password 4 (" + name +
                   ") putinterval\n\tcorvane$password 256 string cvs userdict begin "
                   "/corvane$jobpassword exch def end\n" +
                   (tabs ? "\t" : "   ") + "corvane$jobpassword 3" + procedure +
                   "\n} stopped\n{\n" + (tabs ? "\t" : "   ") +
                   "/corvane$buffer 4096 string def\n" + (tabs ? "\t" : " ") +
                   "{currentfile corvane$buffer readstring exch pop not {exit} if} loop\n} if";
        case kProof:
            return "(" + name + ") 1" + procedure;
        case kSaved:
            return "(" + name + ") 2" + procedure;
        case kPersonal:
            return "(" + name + ") 6" + procedure;
        default:
            return "";
    }
}

// The passcode must already be hex digits, as it stands between angle brackets. The document's
// title replaces corvane$jobname only when it is neither empty nor equal to the given job name.
std::string PersonalSavedJobCode(const std::string& hexPasscode, const std::string& jobName)
{
    return "\n\tcorvane$pagedevice /DeferredMediaSelection true put\n\tuserdict /corvane$jobpasswd "
           "<" +
           hexPasscode + "> put\n\t{\n\tcorvane$set_job_type {\n\tdscInfo /Title get dup (" +
           Escaped(jobName) +
           ") ne exch () ne and {\n\tuserdict /corvane$jobname dscInfo /Title get put\n\t} if\n"
           "\tcorvane$validate_jobname\n\tcorvane$jobname length 4 add string\n"
           "\tdup 0 (0000) putinterval\n"
           "\tdup corvane$jobpassword dup length 4 sub neg exch putinterval\n"
           "\tdup 4 corvane$jobname putinterval\n"
           "\t11 /RRCustomProcs /ProcSet findresource /setjobtype get exec\n"
           "\tuserdict /corvane$set_job_type false put\n\t} if\n\t} stopped\n\t{\n"
           "\t/corvane$buffer 4096 string def\n"
           "\t{currentfile corvane$buffer readstring exch pop not {exit} if} loop\n\t} if\n\t";
}

// The calls run only where the procedure set knows logjobinfo. That call comes last, after the
// user, file and job names are set; base serves as both names.
std::string AccountingCode(const std::string& user, const std::string& base)
{
    const std::string name = Escaped(base);
    return "/RRCustomProcs /ProcSet findresource (logjobinfo) known {\n\t(" + Escaped(user) +
           ") /RRCustomProcs /ProcSet findresource begin logusername end\n\t(" + name +
           ") /RRCustomProcs /ProcSet findresource begin logfilename end\n\t(" + name +
           ") /RRCustomProcs /ProcSet findresource begin logjobname end\n"
           "\t/RRCustomProcs /ProcSet findresource begin logjobinfo end\n\t} if";
}

}  // namespace older::printerbase
