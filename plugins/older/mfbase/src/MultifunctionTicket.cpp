/*
 * Turns the separator and colour choices into comment lines for the job's header. The writer steps
 * read the host's features and pass plain values to the two text functions, which touch no host
 * state. An unreadable choice travels as an empty keyword or as index -1, and the text functions
 * settle what that yields. The global functions at the end forward to the namespace's routines.
 */
#include <olderplugin/MultifunctionTicket.h>

#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TicketComments.h>
#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>

namespace older::mfbase {

namespace {

constexpr const char* kLineEnd = "\r\n";

// A feature's current option keyword; empty when it cannot be read.
std::string OptionKeyword(const char* feature)
{
    std::string keyword;
    // Cleared on failure, so nothing a failed read may have left in the string reaches the ticket.
    if (!GetFeatureOptStr(feature, keyword)) keyword.clear();
    return keyword;
}

}  // namespace

std::string SeparatorComments(std::string_view paperType, int separatorType,
                              std::string_view separatorColor)
{
    if (paperType != "AdvTransparency") return "";
    // The size test comes before substr, which throws when the start lies past the end; a keyword
    // of two characters or fewer gives an empty quoted value.
    const std::string colour =
        "%%OID_ATT_INTERLEAVE_COLOR \"" +
        QuotableValue(separatorColor.size() > 2 ? separatorColor.substr(2) : std::string_view()) +
        "\";\r\n";
    switch (separatorType) {
        case 0:
            return "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\r\n";
        case 1:
            return "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_BLANK;\r\n" + colour;
        case 2:
            return "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_IMAGED;\r\n" + colour;
        // Also takes the -1 of an unreadable SeparatorType, so no separator line is made up for
        // it.
        default:
            return "";
    }
}

std::string ColorModeComment(bool hasMonoColorMode, int monoColorMode, int colorCorrect)
{
    if (!hasMonoColorMode) return "";
    // Indexed by PSColorCorrect, so the order must follow that feature's options: 1 gives
    // SRGB_DISPLAY. A new entry also needs the bound of 4 below raised.
    static constexpr const char* kModes[] = {"AUTOMATIC", "SRGB_DISPLAY", "NONE", "CMYKSimulation"};
    std::string line;
    // Black and white wins whatever the colour correction says.
    if (monoColorMode == 1) {
        line = "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;";
    } else if (colorCorrect >= 0 && colorCorrect < 4) {
        line = std::string("%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_") + kModes[colorCorrect] + ";";
    }
    // With an index outside 0 to 3 the result is the line end alone, not an empty text.
    return line + kLineEnd;
}

void SerializeTransparencyPDLCode(PostscriptPDLWriter* writer)
{
    if (writer == nullptr) return;
    writer->writePDLLine(SeparatorComments(OptionKeyword("QelPaperType"),
                                           FeatureIndex("SeparatorType", -1),
                                           OptionKeyword("SeparatorColor")));
}

void SerializeColorCorrectionPDLCode(PostscriptPDLWriter* writer)
{
    if (writer == nullptr) return;
    int mono = 0;
    // A result of -1 marks the feature as unreadable; the choice itself arrives in mono as an
    // index.
    const bool hasMono = GetFeatureOptValue("MonoColorMode", &mono) != -1.0f;
    const std::string line = ColorModeComment(hasMono, mono, FeatureIndex("PSColorCorrect", -1));
    if (!line.empty()) writer->writePDLLine(line);
}

}  // namespace older::mfbase

// Exported by both libraries: the plugins over them call these by plain name (the first two
// under their typed names).
void SerializeTransparencyPDLCode(PostscriptPDLWriter* writer)
{
    // The qualified name matters: a plain call here would find this function itself and recurse.
    older::mfbase::SerializeTransparencyPDLCode(writer);
}

void SerializeColorCorrectionPDLCode(PostscriptPDLWriter* writer)
{
    older::mfbase::SerializeColorCorrectionPDLCode(writer);
}

extern "C" {

void getCurrentFeatureOptions()
{
    older::GetCurrentFeatureOptions();
}

void EncryptM4Password(std::string& result, std::string& passcode)
{
    older::EncryptM4Password(result, passcode);
}

}  // extern "C"
