/*
 * Types a job from its first bytes alone. Tests run in a fixed order and the first match wins,
 * with plain text as the fallback; text marks are sought in the first line, binary signatures in
 * the whole head.
 */
#include <pdlout/JobFileType.h>
#include <render/JobDataType.h>

namespace kest {

namespace {

bool StartsWithBytes(std::string_view head, std::string_view signature)
{
    return head.substr(0, signature.size()) == signature;
}

}  // namespace

int ClassifyJobData(std::string_view head)
{
    head = head.substr(0, kJobTypingBlock);
    // The explicit length 2 keeps the NUL in the set, so a line ends at a line feed or a NUL.
    std::string_view line = head.substr(0, head.find_first_of(std::string_view("\n\0", 2)));
    line = line.substr(0, kJobTypingBlock - 1);
    // A job written with CR LF line ends is DSC PostScript like any other.
    if (line.ends_with('\r')) line.remove_suffix(1);

    using namespace std::string_view_literals;
    // The whole line must match: "%!PS-Adobe-3.0 EPSF-3.0" counts as other PostScript.
    if (line.starts_with("%!"))
        return line == "%!PS-Adobe-3.0" ? kJobDataDscPostScript : kJobDataOtherPostScript;
    if (line.starts_with("%PDF-")) return kJobDataPdf;
    if (StartsWithBytes(head, "\x59\xA6\x6A"sv)) return kJobDataSunRaster;
    if (line.starts_with("GIF")) return kJobDataGif;
    if (StartsWithBytes(head, "\x4D\x4D\x00\x2A"sv) || StartsWithBytes(head, "\x49\x49\x2A\x00"sv))
        return kJobDataTiff;
    if (StartsWithBytes(head, "\xFF\xD8\xFF"sv)) return kJobDataJpeg;
    if (line.find("%CVQUnixDriver") != std::string_view::npos) return kJobDataMarkedPostScript;
    if (line.find("\x1B&l"sv) != std::string_view::npos ||
        line.find("\x1B"
                  "E"sv) != std::string_view::npos)
        return kJobDataPcl;
    return kJobDataPlainText;
}

}  // namespace kest
