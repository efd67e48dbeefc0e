/*
 * Traps signals so that the process logs a report and exits with status 1. TrapExceptionSignal
 * fills the signal's slot and installs Dispatch, which later runs the slot's handler, closes the
 * log and leaves by _exit. The slots carry data from normal code into the handler: names are
 * worked out beforehand and the report is built in a fixed buffer, because allocating inside a
 * signal handler can deadlock or corrupt the heap.
 */
#include <basekit/SignalTrap.h>

#include <basekit/Logging.h>

#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Signal numbers index the slots directly, so 1 to 63 can be trapped and slot 0 stays unused.
constexpr int kSlots = 64;
constexpr const char* kReportModule = "ExceptionSignalHandler";

struct Slot {
    // Atomic because the signal may arrive while a repeated trap is changing the handler.
    std::atomic<ExceptionSignalHandler> handler{nullptr};
    std::string name;  // worked out when the signal is trapped, read in the handler
};

// Created on the first trap and kept for the life of the process.
Slot* gSlots = nullptr;

// Real-time signals have no abbreviation and are named by their distance from SIGRTMIN: if that is
// 34, signal 36 becomes "SIGRTMIN+2".
std::string SignalName(int signal)
{
    if (const char* abbreviation = sigabbrev_np(signal)) {
        return std::string("SIG") + abbreviation;
    }
    if (signal == SIGRTMIN) {
        return "SIGRTMIN";
    }
    if (signal > SIGRTMIN && signal <= SIGRTMAX) {
        return "SIGRTMIN+" + std::to_string(signal - SIGRTMIN);
    }
    return "SIG" + std::to_string(signal);
}

// Code numbers are reused from one signal to another, so an entry applies only when both signal
// and code match.
struct CodeText {
    int signal;
    int code;
    const char* text;
};

constexpr CodeText kCodeTexts[] = {
    {SIGILL, ILL_ILLOPC, "Illegal opcode\n"},
    {SIGILL, ILL_ILLOPN, "Illegal operand\n"},
    {SIGILL, ILL_ILLADR, "Illegal addressing mode\n"},
    {SIGILL, ILL_ILLTRP, "Illegal trap\n"},
    {SIGILL, ILL_PRVOPC, "Privileged opcode\n"},
    {SIGILL, ILL_PRVREG, "Privileged register\n"},
    {SIGILL, ILL_COPROC, "Coprocessor error\n"},
    {SIGILL, ILL_BADSTK, "Internal stack error\n"},
    {SIGFPE, FPE_INTDIV, "Integer divide by zero\n"},
    {SIGFPE, FPE_INTOVF, "Integer overflow\n"},
    {SIGFPE, FPE_FLTDIV, "Floating point divide by zero\n"},
    {SIGFPE, FPE_FLTOVF, "Floating point overflow\n"},
    {SIGFPE, FPE_FLTUND, "Floating point underflow\n"},
    {SIGFPE, FPE_FLTRES, "Floating point inexact result\n"},
    {SIGFPE, FPE_FLTINV, "Floating point invalid operation\n"},
    {SIGFPE, FPE_FLTSUB, "Subscript out of range\n"},
    {SIGSEGV, SEGV_MAPERR, "Address not mapped to object\n"},
    {SIGSEGV, SEGV_ACCERR, "Invalid permissions for mapped object\n"},
    {SIGBUS, BUS_ADRALN, "Invalid address alignment\n"},
    {SIGBUS, BUS_ADRERR, "Non-existant physical address\n"},
    {SIGBUS, BUS_OBJERR, "Object specific hardware error\n"},
    {SIGTRAP, TRAP_BRKPT, "Process breakpoint\n"},
    {SIGTRAP, TRAP_TRACE, "Process trace trap\n"},
    {SIGCHLD, CLD_EXITED, "Child has exited\n"},
    {SIGCHLD, CLD_KILLED, "Child was killed\n"},
    {SIGCHLD, CLD_DUMPED, "Child terminated abnormally\n"},
    {SIGCHLD, CLD_TRAPPED, "Traced child has trapped\n"},
    {SIGCHLD, CLD_STOPPED, "Child has stopped\n"},
    {SIGCHLD, CLD_CONTINUED, "Stopped child has continued\n"},
    {SIGPOLL, POLL_IN, "Data input available\n"},
    {SIGPOLL, POLL_OUT, "Output buffers available\n"},
    {SIGPOLL, POLL_MSG, "Input message available\n"},
    {SIGPOLL, POLL_ERR, "I/O error\n"},
    {SIGPOLL, POLL_PRI, "High priority input available\n"},
    {SIGPOLL, POLL_HUP, "Device disconnected\n"},
};

// Separates signals with listed codes from the rest, for which CrashReport prints the raw code
// number.
bool HasCodeTable(int signal) noexcept
{
    for (const CodeText& entry : kCodeTexts) {
        if (entry.signal == signal) {
            return true;
        }
    }
    return false;
}

// Text assembled inside a signal handler: no allocation, every append bounded by
// the room left. The report's parts are short and fixed, so it never truncates.
class ReportText {
  public:
    void append(const char* text) noexcept
    {
        const std::size_t length = std::strlen(text);
        // One byte is held back for the terminator: with 500 bytes used, 512 - 1 - 500 leaves room
        // for 11.
        const std::size_t room = sizeof data_ - 1 - used_;
        const std::size_t take = length < room ? length : room;
        std::memcpy(data_ + used_, text, take);
        used_ += take;
        data_[used_] = '\0';
    }

    // Formats by hand because the printf family is not async-signal-safe. Digits are written
    // backwards from the end of the buffer: -12 stores '2', '1', then '-'.
    void appendDecimal(long value) noexcept
    {
        char digits[24];
        char* cursor = digits + sizeof digits;
        *--cursor = '\0';
        const bool negative = value < 0;
        // Negating as unsigned also works for the smallest long, whose positive counterpart does
        // not fit in a long.
        unsigned long magnitude =
            negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
        // The body runs at least once, so zero prints as "0".
        do {
            *--cursor = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (negative) {
            *--cursor = '-';
        }
        append(cursor);
    }

    const char* c_str() const noexcept { return data_; }

  private:
    char data_[512] = {};
    std::size_t used_ = 0;
};

void CrashReport(siginfo_t* info)
{
    ReportText report;
    report.append("\n\n*******************************\n");
    report.append("  UNEXPECTED APPLICATION EXIT  \n");
    report.append("*******************************\n");
    if (info == nullptr) {
        report.append("Exception Signal:  Unknown");
        kest::LogMessageFromSignal(1, kReportModule, report.c_str());
        return;
    }

    const int signal = info->si_signo;
    report.append("Exception Signal:  ");
    // The number is checked against the slot range before it is used as an index.
    if (gSlots != nullptr && signal > 0 && signal < kSlots) {
        report.append(gSlots[signal].name.c_str());
    }
    report.append(" (");
    report.appendDecimal(signal);
    report.append(")\n");
    report.append("Signal Code:       ");
    if (HasCodeTable(signal)) {
        for (const CodeText& entry : kCodeTexts) {
            if (entry.signal == signal && entry.code == info->si_code) {
                report.append(entry.text);
                break;
            }
        }
    } else {
        report.append("Unknown Code:  ");
        report.appendDecimal(info->si_code);
        report.append("\n");
    }
    kest::LogMessageFromSignal(1, kReportModule, report.c_str());
}

// The interrupted code is not resumed once the handler returns, even for a signal such as SIGCHLD
// that is ignored by default.
void Dispatch(int signal, siginfo_t* info, void*)
{
    ExceptionSignalHandler handler = nullptr;
    if (gSlots != nullptr && signal > 0 && signal < kSlots) {
        handler = gSlots[signal].handler.load();
    }
    (handler != nullptr ? handler : CrashReport)(info);
    // _exit skips the exit-time handlers, so the log gets its closing line here.
    kest::TerminateLoggerFromSignal();
    // A job ended by a crash or a terminating signal did not print: never report success.
    _exit(1);
}

}  // namespace

// Returns false for a number outside the slots or one the system refuses, such as SIGKILL; in the
// second case the slot has already been filled. A null handler selects CrashReport.
bool TrapExceptionSignal(int signal, ExceptionSignalHandler handler)
{
    if (signal <= 0 || signal >= kSlots) {
        return false;
    }
    if (gSlots == nullptr) {
        gSlots = new Slot[kSlots];
    }
    // The slot is filled before sigaction, because the signal can arrive as soon as Dispatch is
    // installed.
    gSlots[signal].name = SignalName(signal);
    gSlots[signal].handler = handler != nullptr ? handler : CrashReport;

    struct sigaction action {};
    action.sa_sigaction = Dispatch;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    // SIGSEGV stays blocked while Dispatch runs, so a bad memory access inside a handler makes the
    // kernel end the process instead of entering Dispatch again.
    sigaddset(&action.sa_mask, SIGSEGV);
    if (sigaction(signal, &action, nullptr) != 0) {
        std::printf("Couldn't trap Signal %d\n", signal);
        std::fflush(stdout);
        return false;
    }
    return true;
}
