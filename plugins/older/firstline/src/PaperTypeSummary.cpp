// The advanced paper type's callback of a first-line model with the hole punched paper's
// warning: the warning, then the paper summary.
#include <olderplugin/FirstLine.h>

#include <olderplugin/PaperTypeWarning.h>

namespace {

// HolePunchUnits: the line's one punch unit, installed (option 1), erases the margin too.
constexpr int kInstalledPunchUnit = 1;

}  // namespace

extern "C" void UpdateAdvPaperTypeSummary()
{
    older::WarnOfPunchedPaper(kInstalledPunchUnit, kInstalledPunchUnit);
    older::UpdateAdvPaperSummary(true);
}
