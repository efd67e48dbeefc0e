// Checks of what the user typed into a name entry, and the texts the host makes for a plugin.
// Every text returned is made with new[]; the caller frees it with delete[].
#pragma once

// Null when every character of `value` is an ASCII letter, a digit or one of `allowed`; else
// the error text naming the first character that is none of them.
char* ValidateName(const char* value, const char* allowed);

// `format` with its first "%s" replaced by `value` (nothing else in the format is read as a
// directive, so a value or a format with '%' in it is taken as it stands).
char* SaveString(const char* format, const char* value);

// False when `text` is an acceptable number (one or more decimal digits and nothing else); true
// for anything else, an empty or missing text included.
bool ValidateEntryDigit(const char* text);
