// The older host's ZOLT settings: the saved job settings of a queue or of the installation, read
// into the features and written from them (format: platform/uikit/README.md).
#pragma once

#include <string>
#include <vector>

struct _MEDIADATA;

class ZoltRead {
  public:
    // Applies a settings text (one that starts with "<") or the settings file of that path to
    // the features. `queueFile` says whether they are a queue's own settings (the queue's record
    // or the installation's ".settings") or a file the user chose; both apply alike. False,
    // logged, for a missing file or a damaged text; a setting naming no feature or option is
    // logged and skipped.
    // A job ticket of the current generation is refused as such (logged at level 3): both
    // generations name their installation's settings ".settings".
    bool parseZoltFile(const char* textOrPath, bool queueFile);
    // The same for a settings file only (the command line's -oJT and s=).
    bool parseZoltSettingsFile(const char* path, bool queueFile);
    // The special pages of the settings parsed last, one per call in the file's order: the page
    // type, first and last page and the media record. True (nothing filled) after the last one.
    bool ReadZOLTSpecialPages(int& pageType, int& first, int& last, _MEDIADATA* media);
    // What the page ReadZOLTSpecialPages handed out last was saved with beside its record: a
    // cover's printing option, an insert's quantity, an exception's sides; 0 before the first.
    int LastSpecialPageOption() const;

  private:
    // Applies a settings text read from `source` (a path, or the queue's record: `queueRecord`);
    // `asSaved`: a file the user loads in the window, whose choices are those of the window that
    // saved it.
    static bool ApplySettings(const std::string& text, const std::string& source, bool queueRecord,
                              bool asSaved = false);
};

// Writes the current features as a settings file: WriteZOLT starts it (beside the file, created
// 0600 and never through a link), WriteZOLTAdvancedPages adds the special pages, WriteZOLTEnd
// completes it and renames it into place. `queueFile` marks the queue's own settings.
bool WriteZOLT(const char* file, bool queueFile);
bool WriteZOLTAdvancedPages();
bool WriteZOLTEnd();
