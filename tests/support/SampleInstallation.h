// An installation of the sample model TintaraT1 with the real product plugin, for the tests that
// print: the model data of models/TintaraT1, its translations and media table, the sample
// queues, a private spool folder, the staged a2ps with its configuration (bin/bin/a2ps,
// bin/etc/a2ps.cfg) and, first on PATH, an lp that records what it is given instead of spooling
// it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Installation.h"

namespace kest::e2e {

// What a print run produced.
struct PrintResult {
    RunResult run;
    std::vector<std::string> lpArguments;  // empty when lp was not run
    std::string spooled;                   // the spool file lp was given
};

class SampleInstallation {
  public:
    // The sample queue and its transmit queue.
    static constexpr const char* kQueue = "tintara";
    static constexpr const char* kTransmitQueue = "tintara-kdw";

    SampleInstallation();

    Installation& installation() { return installation_; }
    // <root>/spool: the spool root (setting SpoolDirectory); its tintara-kdw folder exists.
    std::filesystem::path spoolRoot() const { return installation_.root() / "spool"; }
    std::filesystem::path transmitFolder() const { return spoolRoot() / kTransmitQueue; }

    // The environment of every run: spool root, PATH with the recording lp first, a fixed time
    // zone and locale.
    std::map<std::string, std::string> environment() const;

    // Prints the file (relative to the installation) on the sample queue without a dialog, as
    // user "ann" with title "Report", with the -o options given. lpExitStatus is what the
    // recording lp exits with.
    PrintResult print(const std::string& printFile, const std::vector<std::string>& options = {},
                      int lpExitStatus = 0,
                      std::map<std::string, std::string> extraEnvironment = {});

  private:
    Installation installation_;
};

// The text of a golden file of tests/golden/TintaraT1.
std::string ReadGolden(const std::string& name);
// ReadGolden, but with KEST_UPDATE_GOLDEN set text is written there first (to refresh the
// expectations after a deliberate change of the print stream).
std::string Golden(const std::string& name, const std::string& text);

}  // namespace kest::e2e
