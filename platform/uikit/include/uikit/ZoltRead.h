// The older host's ZOLT settings: the saved job settings of a queue or of the installation, read
// into the features and written from them (format: platform/uikit/README.md).
#pragma once

class ZoltRead {
  public:
    // Applies a settings text (one that starts with "<") or the settings file of that path to
    // the features; `apply` false only checks it. False, logged, for a missing file or a damaged
    // text; a setting naming no feature or option is logged and skipped.
    bool parseZoltFile(const char* textOrPath, bool apply);
};

// Writes the current features as a settings file: WriteZOLT starts it (beside the file, created
// 0600 and never through a link), WriteZOLTAdvancedPages adds the special pages, WriteZOLTEnd
// completes it and renames it into place. `queueFile` marks the queue's own settings.
bool WriteZOLT(const char* file, bool queueFile);
bool WriteZOLTAdvancedPages();
bool WriteZOLTEnd();
