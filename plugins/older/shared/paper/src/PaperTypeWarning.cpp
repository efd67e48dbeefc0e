/*
 * Warns when the chosen paper is already punched, adding a note if the job's punch unit lies in
 * the caller's range; the dialog stays up until the close callback hides it.
 */
#include <olderplugin/PaperTypeWarning.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

namespace older {

namespace {

// AdvPaperType's hole punched paper.
constexpr int kPunchedPaper = 3;

}  // namespace

void WarnOfPunchedPaper(int firstNoted, int lastNoted)
{
    int type = 0;
    if (GetFeatureOptValue("AdvPaperType", &type) == -1.0f || type != kPunchedPaper) return;
    int unit = 0;
    // Both ends count; an unreadable unit hides the note.
    const bool erases = GetFeatureOptValue("HolePunchUnits", &unit) != -1.0f &&
                        unit >= firstNoted && unit <= lastNoted;
    ShowWidget("WarningHPUnit Note", erases);
    ShowWidget("PrePunched Warning Dialog", true);
}

}  // namespace older

extern "C" void CloseWarningDialog()
{
    older::ShowWidget("PrePunched Warning Dialog", false);
}
