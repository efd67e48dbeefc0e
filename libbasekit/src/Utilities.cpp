/*
 * Small helpers around the C library for numbers, time, user and host names and the environment.
 * Most return their outcome as a value and write the text into a caller's string. Two keep state
 * between calls: both forms of itoa share one text, and GetCurrentTimeWithFormat remembers the
 * last time it read.
 */
#include <basekit/Utilities.h>

#include <basekit/UnicodeString.h>

#include <pwd.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#include "Format.h"

const char* const pEmptyString = "";
const char* const pTrueString = "True";
const char* const pFalseString = "False";

namespace {

// The one text both forms of itoa return. Its storage is reserved once for the
// longest decimal long, so every call writes into the same bytes.
std::string& ItoaText()
{
    // Never deleted, so a pointer handed out earlier stays valid even while the program exits.
    static std::string* text = [] {
        auto* created = new std::string;
        created->reserve(32);
        return created;
    }();
    return *text;
}

const char* StoreDecimal(std::string decimal)
{
    std::string& text = ItoaText();
    // Copies into the reserved bytes; a move could swap the buffer and leave earlier pointers
    // dangling. A caller who needs two numbers must copy the first before asking for the second.
    text.assign(decimal);
    return text.c_str();
}

// strftime into storage that grows until the result fits; empty when the result
// is empty or does not fit even the largest size tried.
std::string FormatTime(const char* format, const std::tm& time)
{
    if (format == nullptr || *format == '\0') {
        return std::string();
    }
    std::string out;
    // Tries 512, 4096, 32768 and 262144 bytes. strftime returns 0 both for a buffer too small and
    // for an empty result, so the bound is what ends the loop in the second case.
    for (std::size_t size = 512; size <= 512 * 1024; size *= 8) {
        out.resize(size);
        const std::size_t written = std::strftime(out.data(), out.size(), format, &time);
        if (written != 0) {
            out.resize(written);
            return out;
        }
    }
    return std::string();
}

// Lets several calls without refresh format the same moment.
std::optional<std::tm> gStoredTime;

}  // namespace

const char* itoa(int value)
{
    return StoreDecimal(std::to_string(value));
}

const char* itoa(long value)
{
    return StoreDecimal(std::to_string(value));
}

// Binary search, so the table must be sorted in strcmp order. highestIndex is the last index, not
// the count: for {"A", "B", "C"} pass 2, and "C" is found by way of index 1.
int ParseAttributeList_LowLevel(const char* const* table, int highestIndex, const char* value)
{
    if (table == nullptr || value == nullptr) {
        return -1;
    }
    int low = 0;
    int high = highestIndex;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const int order = std::strcmp(table[middle], value);
        if (order == 0) {
            return middle;
        }
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return -1;
}

int ParseAttributeList_LowLevel(const char* const* table, int highestIndex,
                                const UnicodeString& value)
{
    return ParseAttributeList_LowLevel(table, highestIndex, value.c_str());
}

// Always reads the clock and leaves the stored time alone.
void GetCurrentTime(std::string& out, const char* format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    out = FormatTime(format, local);
}

bool GetCurrentTimeWithFormat(std::string& out, const char* format, bool refresh)
{
    // strftime would write the offset without a colon, so it is built by hand. It always comes
    // from the current time, whatever refresh says.
    if (format != nullptr && std::strcmp(format, "%z") == 0) {
        const std::time_t now = std::time(nullptr);
        if (now == static_cast<std::time_t>(-1)) {
            return false;
        }
        std::tm local{};
        localtime_r(&now, &local);
        // An offset of 20700 seconds is 345 minutes, which gives "+05:45".
        const long offsetMinutes = local.tm_gmtoff / 60;
        const long magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        // The sign belongs to the whole offset, so half-hour zones west of UTC
        // read as -03:30 rather than -03:-30.
        out = kest::Format("%c%02ld:%02ld", offsetMinutes < 0 ? '-' : '+', magnitude / 60,
                           magnitude % 60);
        return true;
    }
    if (refresh || !gStoredTime) {
        const std::time_t now = std::time(nullptr);
        if (now == static_cast<std::time_t>(-1)) {
            return false;
        }
        std::tm local{};
        localtime_r(&now, &local);
        gStoredTime = local;
    }
    out = FormatTime(format != nullptr ? format : "%x %X", *gStoredTime);
    return !out.empty();
}

// Tries the login name, then USER, then the user id if a number will do. getlogin can fail in a
// process without a terminal, which is when the later steps matter.
bool GetCurrentUserName(std::string& out, bool fullName, bool numberAllowed)
{
    if (const char* login = getlogin()) {
        if (fullName) {
            const passwd* entry = getpwnam(login);
            if (entry != nullptr && entry->pw_gecos != nullptr) {
                out = entry->pw_gecos;
                return true;
            }
        }
        out = login;
        return true;
    }
    if (const char* user = std::getenv("USER")) {
        out = user;
        return true;
    }
    if (numberAllowed) {
        out = std::to_string(static_cast<long>(getuid()));
        return true;
    }
    return false;
}

void GetLocalHostname(std::string& out)
{
    const long limit = sysconf(_SC_HOST_NAME_MAX);
    // sysconf gives -1 when there is no fixed limit, hence the floor of 255. The extra byte is
    // kept from gethostname and stays NUL, as a name cut short may come without one.
    std::string name(static_cast<std::size_t>(limit > 255 ? limit : 255) + 1, '\0');
    if (gethostname(name.data(), name.size() - 1) != 0) {
        out.clear();
        return;
    }
    out = name.c_str();
}

// Replaces an existing value; a null value sets the variable to empty rather than removing it.
bool SetEnvironmentVariable(const char* name, const char* value)
{
    if (name == nullptr) {
        return false;
    }
    // setenv keeps its own copy, so nothing of ours has to outlive the call.
    return setenv(name, value != nullptr ? value : "", 1) == 0;
}

namespace kest {

float strtof(const char* text, char** end)
{
    if (text != nullptr) {
        const char* start = text;
        while (std::isspace(static_cast<unsigned char>(*start))) {
            ++start;
        }
        // Bounds how much sscanf has to scan. Blanks are skipped beforehand so that they do not
        // use up the window, and consumed counts from start: "  2.5mm" consumes 3 and end points
        // at "mm".
        const std::string window(start, strnlen(start, 127));
        float value = 0.0f;
        int consumed = 0;
        if (std::sscanf(window.c_str(), "%f%n", &value, &consumed) == 1) {
            if (end != nullptr) {
                *end = const_cast<char*>(start + consumed);
            }
            return value;
        }
    }
    errno = EINVAL;
    if (end != nullptr) {
        *end = const_cast<char*>(text);
    }
    return 0.0f;
}

int strerror_r(int error, char* buffer, std::size_t size)
{
    const char* message = std::strerror(error);
    if (message == nullptr) {
        return errno;
    }
    const std::size_t needed = std::strlen(message) + 1;
    // A message that does not fit is not cut short: the buffer stays untouched.
    if (buffer == nullptr || needed > size) {
        return ERANGE;
    }
    std::memcpy(buffer, message, needed);
    return 0;
}

int ToInt(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    errno = 0;
    // strtoll stops at its own limits on overflow, so the clamping below holds for any number of
    // digits. "12abc" gives 12 and "abc" gives 0.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

bool TruncateToInt(double value, int& out)
{
    const double whole = std::trunc(value);
    // Written as a negation so that NaN, which fails both comparisons, is refused. Cutting the
    // decimals first lets 2147483647.9 pass as 2147483647.
    if (!(whole >= static_cast<double>(INT_MIN) && whole <= static_cast<double>(INT_MAX))) {
        return false;
    }
    out = static_cast<int>(whole);
    return true;
}

}  // namespace kest
