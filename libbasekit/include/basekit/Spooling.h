// What both generations' print roads share: the ".kdw" transmit header,
// the transmit queue's spool folder and job counter, and running a spooler program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kest {

// A text with every control byte (below 0x20, and 0x7F) replaced by a blank.
std::string BlankControlBytes(std::string_view text);

// The fields of the transmit header.
struct TransmitHeaderFields {
    std::string destination;
    char queueTypeDigit = '1';
    std::string user;
    std::string lpdQueue;
    std::string printFile;
    std::string title;
};

// The header's queue type digit by the queue type: 1 (an IP address) "2", 2 (a device) "3",
// any other "1".
char TransmitQueueTypeDigit(int queueType);

// The driver option that holds a queue's transmit destination: "TargetDevice" for a device queue
// (type 2), "TargetIPAddress" for any other.
const char* TransmitDestinationKey(int queueType);

// ".kdw <destination> <digit> <user> <lpd queue> <print file> CFFirst <title>\n" and
// ".file <length>\n". Control bytes in the fields become blanks, so no field can add a line.
std::string TransmitHeader(const TransmitHeaderFields& fields, long length);

// A transmit queue name that may go into a path and a command: [A-Za-z0-9._-]+, not starting
// with "-" or ".".
bool IsValidQueueName(std::string_view name);

// The transmit queue's spool folder: the setting "SpoolDirectory" (default
// "/var/spool/Corvane/prdv/") + the queue name + "/".
std::string SpoolFolder(std::string_view transmitQueue);

// What the log says when the transmit queue's spool folder does not exist (the queue was never set
// up): the folder and the script that makes it. Empty when the folder is there (or the name is
// not a valid queue name, which is logged on its own).
std::string MissingSpoolFolderText(std::string_view transmitQueue);

// The job counter record: the number in decimal, NUL-terminated, padded with NULs to 16 bytes.
inline constexpr std::size_t kJobCounterRecordSize = 16;
std::string JobCounterRecord(int jobNumber);
// The number a counter file's bytes hold, as atoi reads the first 15 of them; 0 when none.
int ParseJobCounter(std::string_view bytes);
// The next job number of the counter file at path (1 when it cannot be read), recorded there.
// The file is never followed through a symbolic link and is created with mode 0600.
int NextJobNumber(const std::string& counterPath);

// Runs the program (found on PATH when it names no directory) with the argument vector, without
// a shell, and waits for it. True when it ran and exited with status 0; otherwise failure says
// why ("lp ended with status 1").
bool RunProgram(const std::vector<std::string>& arguments, std::string& failure);
// The same with the program's standard output on a new file at outputPath (created as rule 3 has
// it: never through a link, never over an existing file, mode 0600). The file stays as written
// whatever the result.
bool RunProgramToFile(const std::vector<std::string>& arguments, const std::string& outputPath,
                      std::string& failure);

}  // namespace kest
