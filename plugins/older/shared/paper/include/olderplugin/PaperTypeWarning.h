// The hole punched paper's warning, which the lines whose models have it share: chosen as the
// advanced paper type, punched paper brings up "PrePunched Warning Dialog", with its note where
// the installed punch unit would erase the margin too.
#pragma once

namespace older {

// Shows the warning when the advanced paper type is punched paper, with the note when the
// installed punch unit (a HolePunchUnits option) is one of `firstNoted` to `lastNoted`; a paper
// type that cannot be read shows nothing.
void WarnOfPunchedPaper(int firstNoted, int lastNoted);

}  // namespace older

extern "C" {
// Closes the hole punched paper's warning.
void CloseWarningDialog();
}
