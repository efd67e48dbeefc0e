// The proof print dialog's name entry, checked at OK.
#pragma once

extern "C" {
// The proof print dialog: OK hides it once the name is acceptable (the dialog stays open
// otherwise: with the message that names the character a name may not hold, without one for a
// blank name); Cancel empties the name and hides it.
void ProofPrintOk();
void ProofPrintCancel();
}

namespace older {
// A proof print's name: something besides blanks, and no control character, byte 255 or quote
// (kest::uikit::kProofNameCharacters, which the doors hold the name to as well).
bool ValidateProofJobName(const char* name);
}  // namespace older
