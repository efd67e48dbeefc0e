// Small services of the older host the fax dialogs use: the phone number check and the local
// time as text, on a clock tests can set (names are checked by Validation.h's ValidateName).
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

// Empty when every character of `text` is a digit or one of `allowed` (a list such as
// "- ( ) / , *", its blanks allowed too); otherwise the error text to show.
std::string ValidatePhoneNumber(const char* text, const char* allowed);

// The local time now in the strftime `format`, cut to `size` with its terminator. The flag is
// accepted for the callers' sake and changes nothing (the time is always local). False when the
// buffer is null or empty or the text does not fit.
bool GetCurrentTimeWithFormat(char* buffer, std::size_t size, const char* format, bool flag);

// The width and height in whole millimetres of an advanced paper size keyword ("AdvA4",
// "AdvLetter", ...; table in platform/uikit/README.md). False, both 0, for a keyword without a
// fixed size (the custom size among them).
bool GetPaperSizeInMM(int* width, int* height, const char* keyword);

class GTKObject;
// The widget whose callback runs now (a callback that serves several widgets asks which one
// called); null outside callbacks.
GTKObject* GetCallingWidget();

// The host's clock: the system's time unless a test set another (null sets the system's back).
using HostClock = std::time_t (*)();
void SetHostClock(HostClock clock);
std::time_t HostNow();
