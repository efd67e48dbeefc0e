#pragma once

#include <string>

class AttributeMap;

// Shared scratch text: callers build a message in it and hand it to
// LogStringMessage, which empties it.
extern std::string LogMessageBuffer;

// Opens (and empties) the log file, reads the per-module levels from `config`
// ("Global" for modules without a key of their own), writes the header block and,
// with `redirectStderr`, sends standard error into the log. True when started.
bool InitializeLogger(std::string logPath, AttributeMap* config, const char* applicationName,
                      bool redirectStderr);
// Level 1 fatal, 2 error, 3 warning, 4 and above plain. A module level of 5 silences
// the module; any other level N keeps messages of level N and lower.
void LogMessage(int level, const char* module, const char* text);
// LogMessage with the string's text, then empties the string.
void LogStringMessage(int level, const char* module, std::string& text);
void TerminateLogger();
void CaptureInitialLogInfo(const char* applicationName);

namespace kest {
// True when LogMessage would write a message of this level for this module: callers that build
// a message per line of a large input ask first.
bool LogWouldWrite(int level, const char* module) noexcept;
// For signal handlers: filters and writes one log line exactly as LogMessage does,
// using only async-signal-safe calls on state prepared beforehand.
void LogMessageFromSignal(int level, const char* module, const char* text) noexcept;
// Writes the closing line of the log with write(2), as the exit-time
// TerminateLogger would; for handlers that end the process with _exit.
void TerminateLoggerFromSignal() noexcept;
}  // namespace kest
