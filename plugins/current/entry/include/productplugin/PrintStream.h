// The parts of the current-generation print stream, each a pure function of its inputs: the PJL
// wrapping of the job ticket, the trailer, the ".kdw" transmit header and the spool file name.
// The print road (PrintRoad.h) computes them and places them into the job data.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <basekit/Spooling.h>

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

// The fields of the transmit header, taken from the driver options. Destination and digit by
// "TargetQueueType" (1: IP address, "2"; 2: device, "3"; else IP address, "1"), "UserName" or the
// current user, "TargetLPDQueue", "TargetPrintFile" or
// "./hosts", "JobTitle" or the print file.
TransmitHeaderFields TransmitHeaderFromOptions(const AttributeMap& driverOptions);

// "dfA" + job number with at least three digits + host name + "." + process id.
std::string SpoolFileName(int jobNumber, std::string_view hostName, long processId);

}  // namespace kest

// Rewrites the ticket in place into the head of the print stream: UEL + "@PJL JOB\n", one
// "@PJL VRMK " line per ticket line and per element tag that directly follows another tag, and
// "@PJL ENTER LANGUAGE = POSTSCRIPT\n".
void wrapVRMK(std::string& ticket);
