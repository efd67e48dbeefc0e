// Typing a job file by its first bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace kest {

// How many bytes of the file the typing looks at.
inline constexpr std::size_t kJobTypingBlock = 4096;

// The job data type code (render/JobDataType.h) of a file that begins with `head` (at most
// kJobTypingBlock bytes are looked at). The first line is the text up to the first line feed or
// NUL byte, at most 4095 bytes; the image signatures are tested on the first bytes. In this
// order: "%!" (2 when the line is exactly "%!PS-Adobe-3.0", else 3), "%PDF-" (5), Sun raster (7),
// "GIF" (8), TIFF in either byte order (9), JPEG (10), the driver marker "%CVQUnixDriver" (1),
// the PCL escapes ESC "&l" and ESC "E" (6); anything else, an empty file too, is plain text (4).
int ClassifyJobData(std::string_view head);

}  // namespace kest
