// Queue settings and job ticket files: the GUI callbacks that write the current settings as a
// ticket (the queue's ".settings" file, a saved job ticket), load a saved ticket back, and return
// every feature to its defaults; and the paper-size features of a media name.
#pragma once

#include <string>

#include <productplugin/TicketDestination.h>

extern "C" {

// Writes ".settings" in the working directory (installable options included), then ends the
// process: with status 0 when it was written, 1 (and a log line) when it was not.
void WriteQueueSettings();
// Show and hide the job ticket file dialogs ("LoadJobTicket", "SaveJobTicket").
void InvokeLoadJobTicketDialog();
void LoadJobTicketCancelCB();
void InvokeSaveJobTicketDialog();
void SaveJobTicketCancelCB();
// Loads the ticket file the load dialog names over the defaults (the model's defaults with the
// queue's default ticket over them, the model's alone when generating settings), then asks the
// printer again when printer status is on. A file that cannot be read or is not well-formed is
// refused with a log line and the features stay as they are.
void LoadJobTicketOKCB();
// Writes the current settings as a ticket to the path the save dialog names.
void SaveJobTicketOKCB();
// Every cover, insert and exception goes, every feature returns to its defaults (as a loaded
// ticket starts from them), and printer status is queried again.
void InvokeFeatureDefaults();

}  // extern "C"

namespace kest {

struct PluginContext;

inline constexpr const char* kQueueSettingsFile = ".settings";

// The context's feature set as a ticket for a file, secrets empty: a queue settings file with the
// installable options and the choices no ticket element names, a job ticket without them.
std::string TicketForFile(const PluginContext& context, TicketFile kind);

// Replaces the file at path by text: written to a new file (O_EXCL, mode 0600) in the same
// folder, then renamed over path, so a reader never sees half a file and a link at path is
// replaced, not followed. False, with failure saying why and path untouched, when it cannot.
bool ReplaceFile(const std::string& path, const std::string& text, std::string& failure);

// Writes the queue settings into the file at path; false (logged) when it cannot.
bool WriteQueueSettingsFile(const PluginContext& context, const std::string& path);

}  // namespace kest
