// Source conversion of the older lines: text laid out N-up and manual pages through a2ps, images
// through imgcv, each into a private folder of the transmit queue's spool folder before the
// result takes its name there; and the two size tables the conversion and the booklet use.
#pragma once

#include <basekit/NUpLayouts.h>

#include <string>
#include <vector>

class C3DPSBooklet;

namespace older {

// The host's booklet object, made on the first booklet and kept for the life of the process.
extern C3DPSBooklet* pBookletEngine;

// The programs and the configuration, relative to the driver's executable location.
inline constexpr const char* kA2psProgram = "/bin/bin/a2ps";
inline constexpr const char* kA2psConfiguration = "/bin/etc/a2ps.cfg";
inline constexpr const char* kImgcvProgram = "/bin/imgcv";
// The name a manual page is handed to a2ps under, in the conversion's private folder.
inline constexpr const char* kManPageName = "manpage";

// The a2ps medium of a page size in points: the first row of the model's table (the line's 53
// rows when the profile names none) whose width and height both match. False, with "Letter", when
// none does.
bool DetermineA2PSMediaSize(std::string& medium, int width, int height);
// The booklet's target sheet in points by the value of "FitNewPaperSize"; 612 x 792 for a value
// without a row.
void GetPaperSizeByPoints(int fitNewPaperSize, int* width, int* height);

// The a2ps medium words of a page extent: "-M" and the medium, none for 0 x 0 or a size without
// a row.
std::vector<std::string> A2psMediumWords(int width, int height);
// a2ps laying text out N-up into `output`.
std::vector<std::string> A2psTextCommand(const std::string& root, const kest::NUpLayout& layout,
                                         int width, int height, bool outlines,
                                         const std::string& output, const std::string& file);
// a2ps formatting a manual page ("-m") into `output`; roff source (`roff`) in the style whose
// delegation in the driver's a2ps configuration has groff format it.
std::vector<std::string> A2psManPageCommand(const std::string& root, int width, int height,
                                            bool roff, const std::string& output,
                                            const std::string& file);
// Whether the file begins as a manual page's roff source.
bool IsRoffSource(const std::string& file);
// Whether a name goes into a shell command in single quotes as it is: letters, digits and
// "._+-/" alone.
bool NeedsNoQuoting(const std::string& name);
// The imgcv reader of an image's file type code (6 "rras", 7 "rgif", 8 "rtif", 9 "rjpg"); null
// for any other.
const char* ImageReader(int type);

}  // namespace older
