// The delayed job's release time as the thin lines' delay dialog OK takes it.
#pragma once

namespace older {

struct DelayTime {
    int hour = 0;
    int minute = 0;
    bool pm = false;
};

// The dialog's OK: an hour or minute entry is taken only when it holds a number of digits alone
// (else the value before stays), the AM/PM choice always; the host's delay dialog closes.
void ReadDelayDialog(DelayTime& time);

}  // namespace older
