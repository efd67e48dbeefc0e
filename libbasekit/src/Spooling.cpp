/*
 * Builds the texts, paths and job numbers for sending a print job to a transmit queue, and runs
 * programs for it. Values from outside pass through the blanking helpers before they enter the
 * header, so none of them can start a new line there. MissingSpoolFolderText checks a queue name
 * before SpoolFolder turns it into a path. Job numbers live in a counter file that NextJobNumber
 * reads with ParseJobCounter and rewrites with JobCounterRecord while holding a file lock.
 */
#include <basekit/Spooling.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <basekit/ProgramRun.h>
#include <basekit/Settings.h>

namespace kest {

// Works byte for byte, so the length stays the same and bytes from 0x80 up, as in UTF-8 letters,
// pass unchanged.
std::string BlankControlBytes(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        // Where char is signed, a byte such as 0xC3 would be negative without the cast and be
        // blanked as a control byte.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return result;
}

namespace {

// Tabs and line ends turn into blanks first and then into underscores: "a\tb c" gives "a_b_c".
std::string HeaderField(std::string_view text)
{
    std::string field = BlankControlBytes(text);
    for (char& c : field) {
        if (c == ' ') c = '_';
    }
    return field;
}

}  // namespace

// Any type other than 1 and 2 falls back to '1'.
char TransmitQueueTypeDigit(int queueType)
{
    return queueType == 1 ? '2' : queueType == 2 ? '3' : '1';
}

const char* TransmitDestinationKey(int queueType)
{
    return queueType == 2 ? "TargetDevice" : "TargetIPAddress";
}

std::string TransmitHeader(const TransmitHeaderFields& fields, long length)
{
    std::string header;
    header.append(".kdw ").append(BlankControlBytes(fields.destination));
    header.append(" ").append(1, fields.queueTypeDigit);
    // The header is split at blanks: a blank inside the user or queue would shift every field after
    // it.
    header.append(" ").append(HeaderField(fields.user));
    header.append(" ").append(HeaderField(fields.lpdQueue));
    header.append(" ").append(BlankControlBytes(fields.printFile));
    // The title is the last field of its line, so the blanks it keeps displace nothing. Its line
    // feeds are already blanks, which keeps ".file" at the start of the second line.
    header.append(" CFFirst ").append(BlankControlBytes(fields.title)).append("\n");
    header.append(".file ").append(std::to_string(length)).append("\n");
    return header;
}

// The name becomes a folder name and a word of a shown command. Without '/' or a leading '.' it
// cannot lead out of the spool directory, and a leading '-' would read as an option.
bool IsValidQueueName(std::string_view name)
{
    if (name.empty() || name.front() == '-' || name.front() == '.') return false;
    for (char c : name) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

std::string SpoolFolder(std::string_view transmitQueue)
{
    std::string folder = Setting("SpoolDirectory", "/var/spool/Corvane/prdv/");
    // The empty test must come first, because back() on an empty string is undefined.
    // "/var/spool/x" and queue "q1" give "/var/spool/x/q1/".
    if (folder.empty() || folder.back() != '/') folder += '/';
    folder.append(transmitQueue).append("/");
    return folder;
}

// An empty result means that the folder is there or that the name is not valid, so a caller who
// needs to tell these apart checks the name itself.
std::string MissingSpoolFolderText(std::string_view transmitQueue)
{
    if (!IsValidQueueName(transmitQueue)) return "";
    const std::string folder = SpoolFolder(transmitQueue);
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return "";
    const std::string queue(transmitQueue);
    return "The spool folder " + folder + " of the transmit queue " + queue +
           " does not exist: set the queue up, as root, with scripts/add-transmit-queue.sh " +
           queue + " <printer address>";
}

std::string JobCounterRecord(int jobNumber)
{
    std::string record = std::to_string(jobNumber);
    // Padding with NULs gives every record the same size, and ParseJobCounter stops at the first
    // of them.
    record.resize(kJobCounterRecordSize, '\0');
    return record;
}

int ParseJobCounter(std::string_view bytes)
{
    // As atoi reads the first 15 bytes, without its undefined behaviour on overflow.
    bytes = bytes.substr(0, kJobCounterRecordSize - 1);
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || (bytes[i] >= '\t' && bytes[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-')) negative = bytes[i++] == '-';
    long long value = 0;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
        value = value * 10 + (bytes[i] - '0');
        // Testing after each digit keeps value far below the limit of long long. "-2147483648"
        // passes INT_MAX at its last digit and so returns INT_MIN, which is its exact value.
        if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}
int NextJobNumber(const std::string& counterPath)
{
    // Without O_NONBLOCK a fifo planted in place of the counter would hold the job forever; only a
    // regular file is used.
    const int fd =
        ::open(counterPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    // O_NOFOLLOW makes a symbolic link fail here as well; the job then runs as number 1.
    if (fd < 0) return 1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return 1;
    }
    // Jobs started at the same time would otherwise read the same number; the lock is held
    // across read, increment and write, and ends with the close.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    char bytes[kJobCounterRecordSize] = {};
    // Reading and writing at offset 0 needs no seek in between. A file just created gives a count
    // of 0, so its first job is 1.
    const ssize_t count = ::pread(fd, bytes, kJobCounterRecordSize - 1, 0);
    int jobNumber = 1;
    if (count > 0) {
        // Text without digits parses as 0, which also leads to job 1.
        const int last = ParseJobCounter(std::string_view(bytes, static_cast<std::size_t>(count)));
        // The counter only grows; past the largest number it starts again at 1.
        jobNumber = last == INT_MAX ? 1 : last + 1;
    }
    const std::string record = JobCounterRecord(jobNumber);
    // A counter that cannot be recorded does not stop the job.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, record.data(), record.size(), 0);
    }
    ::close(fd);
    return jobNumber;
}

bool RunProgram(const std::vector<std::string>& arguments, std::string& failure)
{
    ProgramRun run = RunProgramAndWait(arguments);
    failure = std::move(run.failure);
    return run.succeeded();
}

// The output path must not exist yet: O_EXCL refuses to reuse a file.
bool RunProgramToFile(const std::vector<std::string>& arguments, const std::string& outputPath,
                      std::string& failure)
{
    const int output =
        ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (output < 0) {
        failure = "cannot create " + outputPath + ": " + std::strerror(errno);
        return false;
    }
    ProgramRun run = RunProgramAndWait(arguments, {-1, output});
    failure = std::move(run.failure);
    const bool ran = run.succeeded();
    // A write error may surface only at close, so it turns a good run into a failure. If the
    // program failed already, its own message is kept.
    if (::close(output) != 0 && ran) {
        failure = "cannot write " + outputPath + ": " + std::strerror(errno);
        return false;
    }
    return ran;
}

}  // namespace kest
