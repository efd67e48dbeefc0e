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

// A Defaults over a list for the controls no feature's default reaches: those of the list that
// have no feature of their name, or whose feature holds no value but the control's. Keeping them
// as the window is built remembers their values then; putting them back after the list's defaults
// shows them as a fresh window does.
void KeepControlsAsBuilt(const char* list);
void PutBackControlsAsBuilt(const char* list);

}  // namespace older
