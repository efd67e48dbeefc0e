#include <basekit/Logging.h>

#include <basekit/AttributeMap.h>
#include <basekit/Utilities.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/uio.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

std::string LogMessageBuffer;

namespace {

constexpr const char* kLoggerModule = "LoggingAPI";
constexpr const char* kRule = "--------------------------------\n";
constexpr const char* kTerminating = "Terminating logging facility\n";
constexpr int kSilent = 5;
constexpr int kLoadGlobalLevel = 5;
constexpr std::size_t kKeptLineCapacity = 64 * 1024;

// The levels in force, in a shape a signal handler can read without allocating:
// a sorted array that is replaced whole, never changed in place.
struct LevelTable {
    std::vector<std::pair<std::string, int>> modules;  // sorted byte-wise, as strcmp orders
    int global = kLoadGlobalLevel;

    int levelFor(const char* module) const noexcept
    {
        std::size_t low = 0;
        std::size_t high = modules.size();
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            const int order = std::strcmp(modules[middle].first.c_str(), module);
            if (order == 0) {
                return modules[middle].second;
            }
            if (order < 0) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return global;
    }
};

struct LoggerState {
    std::string path;
    AttributeMap moduleLevels;  // as configured: module name -> level text
    int globalLevel = kLoadGlobalLevel;
    bool exitHandlerRegistered = false;

    // Read by the signal-safe path as well.
    std::atomic<bool> started{false};
    std::atomic<int> fd{-1};
    std::atomic<const LevelTable*> levels{new LevelTable};
    std::atomic<long> utcOffsetSeconds{0};

    // The "%X" text of the second it was made for: a job logs hundreds of lines a second, and
    // working the local time out again for each was most of a line's cost.
    std::time_t clockSecond = -1;
    char clock[64] = {};
    std::size_t clockSize = 0;
    // Lines are built here, so that a line costs no allocation once the first has sized it.
    std::string line;
};

// Made at load and never destroyed, so exit-time and crash-time logging always
// find it without running any initialisation.
LoggerState* const gState = new LoggerState;

LoggerState& State() noexcept
{
    return *gState;
}

void PublishLevels(LoggerState& state)
{
    auto* table = new LevelTable;
    for (const auto& [module, level] : state.moduleLevels) {
        table->modules.emplace_back(module, kest::ToInt(level.c_str()));
    }
    table->global = state.globalLevel;
    delete state.levels.exchange(table);
}

const char* LevelWord(int level) noexcept
{
    switch (level) {
        case 1:
            return "FATAL/";
        case 2:
            return "ERROR/";
        case 3:
            return "WARNING/";
        default:
            return "";
    }
}

bool Passes(const LevelTable& levels, int level, const char* module) noexcept
{
    const int moduleLevel = levels.levelFor(module);
    return level <= moduleLevel && moduleLevel != kSilent;
}

void WriteAll(int fd, const char* data, std::size_t size) noexcept
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written <= 0) {
            return;  // write errors on the log are not reported anywhere
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

// The signal-safe path cannot call localtime, so it adds the offset kept here.
void RememberUtcOffset(LoggerState& state)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    state.utcOffsetSeconds.store(local.tm_gmtoff);
}

// "%X" of the local time now; also keeps the UTC offset for the signal-safe path.
std::string_view ClockText(LoggerState& state)
{
    const std::time_t now = std::time(nullptr);
    if (now != state.clockSecond || state.clockSize == 0) {
        std::tm local{};
        localtime_r(&now, &local);
        state.utcOffsetSeconds.store(local.tm_gmtoff);
        state.clockSize = std::strftime(state.clock, sizeof state.clock, "%X", &local);
        state.clockSecond = now;
    }
    return {state.clock, state.clockSize};
}

// The next line works the local time out afresh (the time zone may have changed in between).
void ForgetClock(LoggerState& state)
{
    state.clockSecond = -1;
    state.clockSize = 0;
}

bool IsNullDevice(const struct stat& info)
{
    return S_ISCHR(info.st_mode) && major(info.st_rdev) == 1 && minor(info.st_rdev) == 3;
}

void AppendBlanked(std::string& line, const char* text)
{
    const std::size_t start = line.size();
    line += text;
    // Through plain pointers: a char store through line[i] could alias the string's own size.
    for (char *byte = line.data() + start, *end = line.data() + line.size(); byte != end; ++byte) {
        const auto value = static_cast<unsigned char>(*byte);
        if ((value < 0x20 && value != '\t') || value == 0x7F) *byte = ' ';
    }
}

}  // namespace

bool InitializeLogger(std::string logPath, AttributeMap* config, const char* applicationName,
                      bool redirectStderr)
{
    LoggerState& state = State();
    if (state.started) {
        LogMessage(4, kLoggerModule, "Logger already initialized");
        return true;
    }

    state.path = std::move(logPath);
    // Never through a symlink planted at the path, and readable but not writable by
    // others. O_NONBLOCK: a fifo planted at the path would hold every job at the open; only a
    // regular file (or the null device, logging nowhere) is accepted. Programs the driver
    // starts do not inherit the log.
    const int fd =
        ::open(state.path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || IsNullDevice(info)))) {
        ::close(fd);
        LogMessage(2, kLoggerModule, "Logger couldn't open log file");
        return false;
    }
    if (fd < 0 || (S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        if (fd >= 0) ::close(fd);
        LogMessage(2, kLoggerModule, "Logger couldn't open log file");
        return false;
    }
    state.fd = fd;

    if (config == nullptr || config->empty()) {
        LogMessage(3, kLoggerModule, "Logging settings missing, using default global setting");
        state.globalLevel = 1;
        PublishLevels(state);
    } else {
        state.moduleLevels = *config;
        const bool hasGlobal = config->loadMapVariable("Global", state.globalLevel, 0);
        PublishLevels(state);
        if (!hasGlobal) {
            LogMessage(3, kLoggerModule,
                       "Global logging setting missing, using default global setting");
            state.globalLevel = 1;
            PublishLevels(state);
        }
    }

    // A crash report may be the first line that passes the filter.
    RememberUtcOffset(state);
    ForgetClock(state);
    state.started = true;
    CaptureInitialLogInfo(applicationName);

    if (redirectStderr) {
        std::fflush(stderr);
        ::dup2(fd, STDERR_FILENO);
    }
    if (!state.exitHandlerRegistered) {
        std::atexit(TerminateLogger);
        state.exitHandlerRegistered = true;
    }
    return true;
}

void LogMessage(int level, const char* module, const char* text)
{
    LoggerState& state = State();
    const char* moduleName = module != nullptr ? module : "";
    if (!Passes(*state.levels.load(), level, moduleName)) {
        return;
    }

    std::string& line = state.line;
    line.assign(ClockText(state));
    line += " - ";
    line += LevelWord(level);
    // Messages carry outside values (feature names, paths, queue names): a line break or other
    // control byte in them would start a line of its own that reads like one of ours.
    AppendBlanked(line, moduleName);
    line += ":  ";
    AppendBlanked(line, text != nullptr ? text : "");
    line += '\n';

    if (state.started) {
        WriteAll(state.fd, line.data(), line.size());
    } else {
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    if (line.capacity() > kKeptLineCapacity) {
        std::string().swap(line);  // one very long message does not hold its memory for the run
    }
}

void LogStringMessage(int level, const char* module, std::string& text)
{
    LogMessage(level, module, text.c_str());
    text.clear();
}

void TerminateLogger()
{
    LoggerState& state = State();
    if (!state.started) {
        return;
    }
    state.started = false;
    const int fd = state.fd.exchange(-1);
    if (fd >= 0) {
        LogMessageBuffer = kTerminating;
        WriteAll(fd, LogMessageBuffer.data(), LogMessageBuffer.size());
        ::close(fd);
        // The file keeps the mode it was created with: making it world-writable
        // would let any user rewrite the log.
    }
}

void CaptureInitialLogInfo(const char* applicationName)
{
    LoggerState& state = State();
    LogMessageBuffer.clear();
    if (applicationName != nullptr) {
        LogMessageBuffer += kRule;
        LogMessageBuffer += "Application:  ";
        LogMessageBuffer += applicationName;
        LogMessageBuffer += '\n';
        LogMessageBuffer += kRule;
    }

    std::string stamp;
    GetCurrentTime(stamp, "%x %X");
    LogMessageBuffer += "Time Stamp:\t" + stamp + "\n";
    LogMessageBuffer += "Process ID:\t" + std::to_string(static_cast<long>(::getpid())) + "\n";

    utsname system{};
    if (::uname(&system) == 0) {
        LogMessageBuffer += std::string("System name:\t") + system.sysname;
        LogMessageBuffer += std::string("\nNode name:\t") + system.nodename;
        LogMessageBuffer += std::string("\nRelease:\t") + system.release;
        LogMessageBuffer += std::string("\nVersion:\t") + system.version;
        LogMessageBuffer += std::string("\nMachine:\t") + system.machine;
        LogMessageBuffer += '\n';
    }

    for (const auto& [module, level] : state.moduleLevels) {
        LogMessageBuffer += "Log level for module " + module + " is " + level.c_str() + "\n";
    }
    LogMessageBuffer += kRule;

    const int fd = state.fd;
    if (fd >= 0) {
        WriteAll(fd, LogMessageBuffer.data(), LogMessageBuffer.size());
    }
}

namespace kest {

bool LogWouldWrite(int level, const char* module) noexcept
{
    return Passes(*State().levels.load(), level, module != nullptr ? module : "");
}

void LogMessageFromSignal(int level, const char* module, const char* text) noexcept
{
    LoggerState& state = State();
    const char* moduleName = module != nullptr ? module : "";
    if (!Passes(*state.levels.load(), level, moduleName)) {
        return;
    }

    // localtime and strftime may take locks, so the clock text is worked out from
    // the offset the last ordinary log line saw. "%X" reads HH:MM:SS in the C locale
    // the driver runs in.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    long secondOfDay = static_cast<long>((now.tv_sec + state.utcOffsetSeconds.load()) % 86400);
    if (secondOfDay < 0) {
        secondOfDay += 86400;
    }
    const long fields[3] = {secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60};
    char clock[8];
    for (int i = 0; i < 3; ++i) {
        clock[i * 3] = static_cast<char>('0' + fields[i] / 10);
        clock[i * 3 + 1] = static_cast<char>('0' + fields[i] % 10);
        if (i < 2) {
            clock[i * 3 + 2] = ':';
        }
    }

    const char* body = text != nullptr ? text : "";
    const char* word = LevelWord(level);
    const bool started = state.started;
    iovec parts[] = {
        {clock, sizeof clock},
        {const_cast<char*>(" - "), 3},
        {const_cast<char*>(word), std::strlen(word)},
        {const_cast<char*>(moduleName), std::strlen(moduleName)},
        {const_cast<char*>(":  "), 3},
        {const_cast<char*>(body), std::strlen(body)},
        {const_cast<char*>("\n\n"), started ? 1u : 2u},
    };
    const int fd = started ? state.fd.load() : STDERR_FILENO;
    ::writev(fd, parts, static_cast<int>(sizeof parts / sizeof parts[0]));
}

void TerminateLoggerFromSignal() noexcept
{
    LoggerState& state = State();
    if (!state.started.exchange(false)) {
        return;
    }
    const int fd = state.fd;
    if (fd >= 0) {
        WriteAll(fd, kTerminating, std::strlen(kTerminating));
    }
}

}  // namespace kest
