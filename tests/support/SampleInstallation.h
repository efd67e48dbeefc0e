// An installation of a sample model (TintaraT1 unless another is named) with its real product
// plugin, for the tests that print: the model's data as the build writes it, its translations
// and media table, its sample queue, a private spool folder, the staged a2ps with its configuration
// (bin/bin/a2ps, bin/etc/a2ps.cfg) and, first on PATH, an lp that records what it is given instead
// of spooling it.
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

// A model of the sample installation and its queue.
struct SampleModel {
    const char* model;
    const char* queue;
    const char* transmitQueue;
};
inline constexpr SampleModel kTintaraSample = {"TintaraT1", "tintara", "tintara-kdw"};
inline constexpr SampleModel kOpalisSample = {"OpalisK1", "opalis", "opalis-kdw"};
inline constexpr SampleModel kRavelSample = {"RavelR1", "ravel1", "ravel1-kdw"};
inline constexpr SampleModel kRavel2Sample = {"RavelR2", "ravel2", "ravel2-kdw"};
inline constexpr SampleModel kRavelR3Sample = {"RavelR3", "ravel3", "ravel3-kdw"};
// Every current-generation model the build stages, each with its sample queue.
inline constexpr const SampleModel* kCurrentSamples[] = {
    &kTintaraSample, &kOpalisSample, &kRavelSample, &kRavel2Sample, &kRavelR3Sample};

class SampleInstallation {
  public:
    // The default sample queue and its transmit queue.
    static constexpr const char* kQueue = kTintaraSample.queue;
    static constexpr const char* kTransmitQueue = kTintaraSample.transmitQueue;

    explicit SampleInstallation(const SampleModel& sample = kTintaraSample);

    Installation& installation() { return installation_; }
    // <root>/spool: the spool root (setting SpoolDirectory); its tintara-kdw folder exists.
    std::filesystem::path spoolRoot() const { return installation_.root() / "spool"; }
    std::filesystem::path transmitFolder() const { return spoolRoot() / sample_.transmitQueue; }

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
    SampleModel sample_;
    Installation installation_;
};

// Adds a dialog queue "<queue>-gui" of the sample's model to the installation, with the queue's
// job ticket (none when empty), the two-page job "plain.ps" and the script; gives the environment
// in which kestrun plays the script and writes "transcript.txt".
std::map<std::string, std::string> AddGuiQueue(SampleInstallation& sample, const SampleModel& model,
                                               const std::string& script,
                                               const std::string& ticket = {});

// A document of the model as the build stages it ("features.xml", "gui.xml", "media.tbl"): the
// build's for a model written as another's differences, else its own.
std::string ModelDocument(const std::string& model, const std::string& document);

// The text of a golden file of tests/golden/TintaraT1.
std::string ReadGolden(const std::string& name);
// ReadGolden, but with KEST_UPDATE_GOLDEN set text is written there first (to refresh the
// expectations after a deliberate change of the print stream).
std::string Golden(const std::string& name, const std::string& text);
// ReadGolden and Golden for the golden files of the model's folder, tests/golden/<model>.
std::string ReadModelGolden(const std::string& model, const std::string& name);
std::string ModelGolden(const std::string& model, const std::string& name, const std::string& text);

}  // namespace kest::e2e
