// The job types a file sent as it is cannot carry. A road frames PostScript and text (converted
// text, images and manual pages among them) with what makes a job more than a normal print: the
// hold, the passcode, the saved job's or proof's name, the fax head. Any other file goes to the
// printer as it is, so a job of another type would print openly, at once and on paper. Header
// only: the thin lines, which compile in no print helper, take it too.
#pragma once

#include <basekit/Logging.h>
#include <uikit/Features.h>

#include <cstddef>
#include <iterator>
#include <string>

namespace older {

// The kind of file determinePDLFileType's code names ("PDF", "PNG", ...).
inline const char* PrintFileKind(int type)
{
    static constexpr const char* kKinds[] = {"unreadable", "PostScript", "text", "PDF",  "PCL",
                                             "binary",     "Sun raster", "GIF",  "TIFF", "JPEG",
                                             "PNG",        "manual page"};
    return type >= 0 && static_cast<std::size_t>(type) < std::size(kKinds) ? kKinds[type]
                                                                           : "unknown";
}

// True for a normal print (the first job type) and for a file the road frames (PostScript or
// text, `fileType` 1 or 2 once converted); otherwise false, logged as `caller` with the job type
// and the kind of file: the road sends nothing.
inline bool JobTypeGoesWithTheFile(int jobType, int fileType, const std::string& caller)
{
    if (jobType == 0 || fileType == 1 || fileType == 2) return true;
    std::string name;
    if (!GetOptionFromIndex("JobType", jobType, name)) name = std::to_string(jobType);
    LogMessage(1, "OlderPlugin",
               (caller + " - a " + name + " job cannot carry a " + PrintFileKind(fileType) +
                " file, which would go to the printer as it is, not held; nothing printed")
                   .c_str());
    return false;
}

}  // namespace older
