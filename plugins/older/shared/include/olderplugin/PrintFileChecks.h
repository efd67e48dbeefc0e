// What every older road checks of the print file before and after its conversion. An empty file
// would print a blank page, or frame nothing. A conversion that was asked for and failed leaves a
// GIF, TIFF, roff or other source that the road would send to the printer as it is, which prints
// garbage: refused, except text, which the writer lays out one page a sheet where the road allows
// it. N-up is a layout of text: a PostScript file keeps its own pages, one a sheet, and is never
// listed as text. Header only: the thin lines, which compile in no print helper, take it too.
#pragma once

#include <basekit/Logging.h>
#include <basekit/NUpLayouts.h>
#include <olderplugin/SharedRoutines.h>
#include <sys/stat.h>
#include <uikit/PostscriptPDLWriter.h>

#include <string>

namespace older {

// False, logged as `caller`, for an empty regular file: the road prints nothing.
inline bool PrintFileHasContent(const std::string& file, const std::string& caller)
{
    struct stat about {};
    if (::stat(file.c_str(), &about) != 0 || !S_ISREG(about.st_mode) || about.st_size != 0)
        return true;
    LogMessage(1, "OlderPlugin",
               (caller + " - the print file " + file + " is empty; nothing printed").c_str());
    return false;
}

// Whether "NUpSetting" asks for several pages a sheet (a booklet choice is none).
inline bool NUpAsked()
{
    return kest::FindNUpLayout(FeatureIndex("NUpSetting")) != nullptr;
}

// The conversion a road runs on a file of `type`, as the log names it; null when it runs none:
// text laid out N-up, a manual page, a picture where the model converts pictures.
inline const char* ConversionOf(int type, bool convertsImages = true)
{
    if (type == kPDLText) return NUpAsked() ? "the N-up layout by a2ps" : nullptr;
    if (type >= kPDLSunRaster && type <= kPDLJPEG)
        return convertsImages ? "the picture's conversion by imgcv" : nullptr;
    if (type == kPDLManPage) return "the manual page's layout by a2ps";
    return nullptr;
}

// After `conversion` of `file` failed. Text goes on, laid out by the writer one page a sheet,
// where the road allows (`textOnePerSheet`), logged. Anything else would go to the printer as it
// is: false, logged as `caller` with the file and the conversion; the road sends nothing.
inline bool GoesOnUnconverted(int type, const char* conversion, const std::string& file,
                              const std::string& caller, bool textOnePerSheet = true)
{
    if (type == kPDLText && textOnePerSheet) {
        LogMessage(3, "OlderPlugin",
                   (caller + " - " + conversion + " failed for " + file +
                    "; the text prints one page a sheet")
                       .c_str());
        return true;
    }
    LogMessage(1, "OlderPlugin",
               (caller + " - " + conversion + " failed for " + file +
                ", which would go to the printer as it is; nothing printed")
                   .c_str());
    return false;
}

// A PostScript file with N-up asked for prints its own pages one a sheet; logged.
inline void NoteNUpOfPostScript(int type, const std::string& file, const std::string& caller)
{
    if (type != kPDLPostScript || !NUpAsked()) return;
    LogMessage(3, "OlderPlugin",
               (caller + " - N-up lays out text only: the PostScript file " + file +
                " prints one page a sheet")
                   .c_str());
}

}  // namespace older
