// The host's file selection dialogs as the older plugins open them.
#pragma once

#include <uikit/GTKObject.h>

#include <string>

namespace older {

// A file selection dialog of the host, made at its first opening (kept in `object`) over the
// parent window, with its title translated, its OK and Cancel (also the close box) bound, and
// its first "Value"; each opening shows it.
struct FileDialog {
    GTKObject*& object;
    const char* name;
    const char* titleKey;
    GTKObject::Callback ok;
    GTKObject::Callback cancel;
    const char* parent;        // the window it belongs to
    std::string initialValue;  // none when empty
};
void OpenFileDialog(const FileDialog& dialog);
// The file the dialog holds; false when it cannot be read whole (none chosen, or a name that
// does not fit a buffer of `bufferSize` bytes with its terminating zero).
bool ChosenFile(const char* dialog, std::string& file, std::size_t bufferSize = 512);

}  // namespace older
