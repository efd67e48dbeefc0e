// Printing with an older model in a test installation: the transmit queue's spool folder under
// <root>/spool and, first on PATH, an lp and an lpr that record how they were run and the job
// file they were given instead of spooling it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "Installation.h"

namespace kest::e2e {

inline const char* const kRecordingSpooler =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$(basename \"$0\")\" \"$@\" > \"$SPOOLER_RECORD/args\"\n"
    "for last; do :; done\n"
    "cp \"$last\" \"$SPOOLER_RECORD/job\"\n"
    "exit \"${SPOOLER_EXIT:-0}\"\n";

// Prepares the installation and returns the environment to run kestrun with; the printing
// subsystem is forced to `subsystem` unless it is empty.
inline std::map<std::string, std::string> OlderPrinting(Installation& installation,
                                                        const std::string& transmitQueue,
                                                        const std::string& subsystem = "V5")
{
    namespace fs = std::filesystem;
    const fs::path root = installation.root();
    fs::create_directories(root / "spool" / transmitQueue);
    fs::create_directories(root / "spooler");
    for (const char* program : {"lp", "lpr"}) {
        installation.writeFile(std::string("bin/") + program, kRecordingSpooler);
        fs::permissions(root / "bin" / program, fs::perms::owner_all);
    }
    const char* path = std::getenv("PATH");
    std::map<std::string, std::string> environment = {
        {"PATH", (root / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")},
        {"KEST_SpoolDirectory", (root / "spool").string()},
        {"SPOOLER_RECORD", (root / "spooler").string()},
        {"TZ", "UTC"},
    };
    if (!subsystem.empty()) environment["KEST_PrintingSubsystem"] = subsystem;
    return environment;
}

}  // namespace kest::e2e
