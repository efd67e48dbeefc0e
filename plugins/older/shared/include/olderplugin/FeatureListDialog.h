// A dialog that edits a feature list: every line's dialogs that remember their list on opening
// and put it back on Cancel.
#pragma once

namespace older {

// Opening remembers the list and shows the window; Cancel (and the window's close) puts the
// remembered values back and hides it.
void OpenListDialog(const char* window, const char* list);
void CancelListDialog(const char* window, const char* list);

// What the two do beside showing and hiding the window: remember, on opening, the list (none:
// null) and every other feature and control the window shows; put them back on Cancel.
void RememberDialog(const char* window, const char* list);
void PutBackDialog(const char* window, const char* list);

}  // namespace older
