// The proof print dialog's name entry, checked at OK.
#pragma once

extern "C" {
// The proof print dialog: OK hides it once the name is acceptable (the dialog stays open
// otherwise, without a message); Cancel empties the name and hides it.
void ProofPrintOk();
void ProofPrintCancel();
}

namespace older {
// A proof print's name: something besides blanks, and no control byte, byte 255 or quote.
bool ValidateProofJobName(const char* name);
}  // namespace older
