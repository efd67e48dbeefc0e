// The print road: turns the chosen features and the print file into the print stream, writes it
// behind the transmit header to a spool file and hands that to the print spooler.
#pragma once

#include <string>

class AbstractRenderingPluginManager;
class PDLWriter;

namespace kest {
struct PluginContext;
}

// Prints the job with PDLWriterInstance on the plugin's context and ends the process: status 0
// when the job was handed to the spooler, 1 when it could not be read, written or handed over
// (logged at level 1; a written spool file is kept). Returns only when the rendering plug-ins
// cannot be prepared.
void MainPrint();

// Sets jobNumber to the next job number of the transmit queue and records it in the queue's
// ".seq" file.
void DetermineCurrentLPDJobID(int& jobNumber);

extern "C" {
// GUI callback of the job type menu: opens the dialog the chosen job type needs.
void JobTypeSetup();
}

namespace kest {

enum class PrintOutcome {
    RenderersNotReady,  // nothing written; the caller goes on
    Submitted,          // handed to the spooler; the spool file is removed
    Failed,             // logged at level 1; a written spool file is kept
};

// Everything MainPrint does up to its exit, with the writer and renderers passed in, on the
// context's features, driver options, fax session and profile. The writer must be fresh (no job
// data yet).
PrintOutcome RunPrintRoad(PDLWriter& writer, AbstractRenderingPluginManager& renderers,
                          const PluginContext& context);

// MainPrint on the context given: the print road, then the exit status.
void PrintJob(const PluginContext& context);

// Runs "lp -c -d <queue> <file>" with an argument vector (the program found on PATH). True when
// it ran and exited with status 0; otherwise failure describes why.
bool SubmitToSpooler(const std::string& transmitQueue, const std::string& spoolFile,
                     std::string& failure);

}  // namespace kest
