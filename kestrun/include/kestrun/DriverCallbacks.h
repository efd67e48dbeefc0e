#pragma once

#include <csignal>

class UnicodeString;

// Functions of kestrun that the product plugin, libfeatures and the GUI library call back by
// name. The plain names are found with dlsym over the process.

// Runs the constraint engine once it is bound.
void ProcessConstraints();
// Writes the four usage lines to standard error (the log file once the logger has started).
void DumpUsage();
// SIGINT: logs "Received <ctrl>-c request - exiting driver" and ends the process with status 0.
// Async-signal-safe.
void SigIntHandler(siginfo_t* info);

extern "C" {

// A widget changed: the GUI library takes its value into the feature (when both pointers are
// given), the constraints run, and the dialog is refreshed once the GUI is up. Always 0.
int DefaultCallback(void* widget, void* userData);
// The update callback the feature XML names: DefaultCallback without a widget. Always 0 (false).
// libfeatures calls it through its update-callback type, a function returning bool, so it has
// exactly that type: a call through a pointer of another function type is undefined.
bool DefaultFeatureCallback();
// Shows a "Warning", "Error" or "Question" popup through the GUI library; false (and nothing
// shown) before the GUI is up or without the library's popup function.
bool RequestPopupDialog(const char* kind, UnicodeString* message, const char* title,
                        void (*response)(void*, int));
// Back to the model's defaults, and outside "GenerateSettings" the queue's default ticket over
// them; false when the queue has no default ticket or it cannot be read (the model's defaults
// stand).
bool SetFeaturesToDefaults();

}  // extern "C"
