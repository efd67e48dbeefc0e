#pragma once

#include <cstddef>
#include <string>

class UnicodeString;

extern const char* const pEmptyString;  // ""
extern const char* const pTrueString;   // "True"
extern const char* const pFalseString;  // "False"

// Decimal text in one buffer shared by both forms: the next call of either form
// overwrites it, so copy the text at once.
const char* itoa(int value);
const char* itoa(long value);

// Binary search over a table sorted by strcmp; `highestIndex` is the number of
// entries minus one. The index of the equal entry, or -1.
int ParseAttributeList_LowLevel(const char* const* table, int highestIndex, const char* value);
int ParseAttributeList_LowLevel(const char* const* table, int highestIndex,
                                const UnicodeString& value);

// The local time now with a strftime format; emptied when the result is empty.
void GetCurrentTime(std::string& out, const char* format);
// "%z" gives the UTC offset as "+HH:MM". Other formats (null: "%x %X") format a
// stored clock reading, taken anew when `refresh` is true or none is stored yet.
bool GetCurrentTimeWithFormat(std::string& out, const char* format, bool refresh);
// Login name (or its password entry's full name), else $USER, else the numeric uid
// when allowed; false with `out` unchanged when none applies.
bool GetCurrentUserName(std::string& out, bool fullName, bool numberAllowed);
void GetLocalHostname(std::string& out);
bool SetEnvironmentVariable(const char* name, const char* value);

namespace kest {
// Reads one float as sscanf "%f" does from at most 127 characters after leading
// white space. Nothing converted: 0.0, errno EINVAL and *end == text.
float strtof(const char* text, char** end);
// The message of `error` copied into `buffer` when it fits (0), else ERANGE.
int strerror_r(int error, char* buffer, std::size_t size);
// Reads a decimal int as atoi does (leading blanks, a sign, digits; 0 when none), but a
// number beyond the int range stops at INT_MIN or INT_MAX instead of being undefined.
int ToInt(const char* text);
// The whole part of `value` in `out`, when it is a number within the int range (converting any
// other is undefined); false, with `out` unchanged, otherwise.
bool TruncateToInt(double value, int& out);
}  // namespace kest
