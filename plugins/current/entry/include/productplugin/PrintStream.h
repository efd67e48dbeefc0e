// The parts of the current-generation print stream, each a pure function of its inputs: the PJL
// wrapping of the job ticket, the trailer, the ".kdw" transmit header and the spool file name.
// The print road (PrintRoad.h) computes them and places them into the job data.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class AttributeMap;

namespace kest {

// The PJL universal exit: ESC "%-12345X".
inline constexpr std::string_view kUEL = "\x1b%-12345X";
inline constexpr std::string_view kPJLJob = "@PJL JOB\n";
inline constexpr std::string_view kPJLVRMKPrefix = "@PJL VRMK ";
inline constexpr std::string_view kPJLEnterPostScript = "@PJL ENTER LANGUAGE = POSTSCRIPT\n";
inline constexpr const char* kDefaultPrintFile = "./hosts";

// UEL + "@PJL EOJ\n" + UEL + "\n".
std::string JobTrailer();

// The fields of the transmit header, taken from the driver options.
struct TransmitHeaderFields {
    std::string destination;
    char queueTypeDigit = '1';
    std::string user;
    std::string lpdQueue;
    std::string printFile;
    std::string title;
};

// Destination and digit by "TargetQueueType" (1: IP address, "2"; 2: device, "3"; else IP
// address, "1"), "UserName" or the current user, "TargetLPDQueue", "TargetPrintFile" or
// "./hosts", "JobTitle" or the print file.
TransmitHeaderFields TransmitHeaderFromOptions(const AttributeMap& driverOptions);

// ".kdw <destination> <digit> <user> <lpd queue> <print file> CFFirst <title>\n" and
// ".file <length>\n". Control bytes in the fields become blanks, so no field can add a line.
std::string TransmitHeader(const TransmitHeaderFields& fields, long length);

// A transmit queue name that may go into a path and a command: [A-Za-z0-9._-]+, not starting
// with "-" or ".".
bool IsValidQueueName(std::string_view name);

// The transmit queue's spool folder: the setting "SpoolDirectory" (default
// "/var/spool/Corvane/prdv/") + the queue name + "/".
std::string SpoolFolder(std::string_view transmitQueue);
// "dfA" + job number with at least three digits + host name + "." + process id.
std::string SpoolFileName(int jobNumber, std::string_view hostName, long processId);

// The job counter record: the number in decimal, NUL-terminated, padded with NULs to 16 bytes.
inline constexpr std::size_t kJobCounterRecordSize = 16;
std::string JobCounterRecord(int jobNumber);
// The number a counter file's bytes hold, as atoi reads the first 15 of them; 0 when none.
int ParseJobCounter(std::string_view bytes);

}  // namespace kest

// Rewrites the ticket in place into the head of the print stream: UEL + "@PJL JOB\n", one
// "@PJL VRMK " line per ticket line and per element tag that directly follows another tag, and
// "@PJL ENTER LANGUAGE = POSTSCRIPT\n".
void wrapVRMK(std::string& ticket);
