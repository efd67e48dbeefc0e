#pragma once

#include <csignal>

// Runs inside the signal dispatcher: only async-signal-safe work
// (kest::LogMessageFromSignal, write(2)). The dispatcher ends the process with
// status 0 when the handler returns.
using ExceptionSignalHandler = void (*)(siginfo_t* info);

// Traps `signal` (1..63) with `handler`, or with the crash report when it is null.
// A second call for the same signal replaces the handler.
bool TrapExceptionSignal(int signal, ExceptionSignalHandler handler);
