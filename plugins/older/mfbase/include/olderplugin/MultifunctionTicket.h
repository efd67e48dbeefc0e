// The ticket groups both multifunction base libraries write as "%%OID_ATT_" comments in a job's
// header (the transparency separators and the colour mode), each a pure function of the job's
// choices and a writer step that asks the host for them. libOpalisProBase's print road writes
// them; libKSTarn exports them by the same names for the plugins that call them.
#pragma once

#include <string>
#include <string_view>

class PostscriptPDLWriter;

namespace older::mfbase {

// The separator group: only for transparencies ("AdvTransparency"); by SeparatorType 0 none,
// 1 blank and 2 imaged separators, the last two with the colour line of the SeparatorColor
// keyword without its first two characters ("MCWhite": White). Each line closed by "\r\n".
std::string SeparatorComments(std::string_view paperType, int separatorType,
                              std::string_view separatorColor);
// The colour mode line closed by "\r\n": MonoColorMode 1 black and white, else by
// PSColorCorrect 0 to 3; empty without MonoColorMode (`hasMonoColorMode` false).
std::string ColorModeComment(bool hasMonoColorMode, int monoColorMode, int colorCorrect);

// The two groups from the features, written into the writer (nothing for a null writer).
void SerializeTransparencyPDLCode(PostscriptPDLWriter* writer);
void SerializeColorCorrectionPDLCode(PostscriptPDLWriter* writer);

}  // namespace older::mfbase
