#pragma once

// Helpers of the libbasekit tests: matching whole log lines. Temporary folders, files and child
// processes come from the shared test support.

#include <string>

#include <testsupport/ChildProcess.h>
#include <testsupport/Files.h>
#include <testsupport/TempFolder.h>

namespace kest::test {

// True when `text` at `at` starts with a log line's clock, "HH:MM:SS - ".
inline bool ClockAt(const std::string& text, std::size_t at)
{
    static const char shape[] = "00:00:00 - ";
    if (text.size() < at + sizeof shape - 1) {
        return false;
    }
    for (std::size_t i = 0; i + 1 < sizeof shape; ++i) {
        const char c = text[at + i];
        if (shape[i] == '0' ? (c < '0' || c > '9') : c != shape[i]) {
            return false;
        }
    }
    return true;
}

// True when `text` holds a whole log line "HH:MM:SS - <rest>" followed by a line end.
inline bool HasLogLine(const std::string& text, const std::string& rest)
{
    const std::string tail = " - " + rest + "\n";
    for (std::size_t found = text.find(tail, 8); found != std::string::npos;
         found = text.find(tail, found + 1)) {
        const std::size_t start = found - 8;
        if ((start == 0 || text[start - 1] == '\n') && ClockAt(text, start)) {
            return true;
        }
    }
    return false;
}

}  // namespace kest::test
