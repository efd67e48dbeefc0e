// Printer status at start-up of the thin lines, whose base library registers the session and the
// printer address with the host.
#pragma once

class BaseBiDiSession;

namespace older {

// The host's "BiDiSession" to its "PrinterIPAddress" on port 161, read whole once. When the
// printer answers, `answered` (if any) runs, then the status button and logo are shown: true.
// Else status is off (`session` null, the device picture without tooltips): false. No second try.
bool StartThinLineStatus(BaseBiDiSession*& session, void (*answered)() = nullptr);

}  // namespace older
