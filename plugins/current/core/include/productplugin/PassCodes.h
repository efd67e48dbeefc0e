// The two conversions the job ticket needs: the passcode encoding the ticket names
// "wrafemx-oawwaq-9", and the hold time of a delayed job.
#pragma once

#include <basekit/PassCodeScrambler.h>

#include <ctime>
#include <string>

namespace kest {

// The scrambling key: the setting "PassCodeKey" as 8 hexadecimal digits, by default "5ac31e97".
// A setting that is not 8 hexadecimal digits is logged and the default is used. The encoding
// itself (`EncodePassCode`, byte i XOR key[i mod 4], each printed with "%x" as a signed char
// widened to int) is libbasekit's, shared with the older plugins that write the same keyword.
PassCodeKey CurrentPassCodeKey();

// "YYYY-MM-DDTHH:MM:00+hh:mm" for the next time the clock shows hour:minute (12-hour form,
// pm for the afternoon), seen from now; the offset is now's (tm_gmtoff). Empty when the hour is
// not 1 to 12 or the minute not 0 to 59: no such time goes into a ticket.
std::string HoldUntilTime(const std::tm& now, int hour, int minute, bool pm);

}  // namespace kest

// Replaces the passcode by its encoding with the current key.
void EncryptPassCode(std::string& passcode);
// Replaces out by the hold time of hour:minute (1 to 12, pm for the afternoon) seen from now;
// empty when either is out of its range.
void SetUIDelay(std::string& out, int hour, int minute, bool pm);
