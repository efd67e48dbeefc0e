// The older host's globals and free functions, as the older plugins reach them by name.
#pragma once

#include <uikit/ComponentDirector.h>
#include <uikit/Features.h>
#include <uikit/GTKObject.h>
#include <uikit/GlobalDriverInfo.h>

#include <cstddef>
#include <string>
#include <vector>

class ZoltRead;
class JobTypeFeature;
class PostscriptPDLWriter;
class HelpBrowser;

extern GlobalDriverInfo* pDriverGlobals;
extern ComponentDirector* pDriverDirector;
extern Features* pFeatures;
extern ZoltRead* zoltRead;
extern char* pZOLT;
extern JobTypeFeature* jobTypeFeature;
extern PostscriptPDLWriter* pDriverPDLWriter;
extern HelpBrowser* pHelpBrowser;

// Widgets by name (the first widget of the name). Reading bounds the text to `textSize`.
bool GetWidgetPropertyByName(const char* widget, const char* property, char* text,
                             std::size_t textSize, float* number, int* integer, bool* flag);
bool SetWidgetPropertyByName(const char* widget, const char* property, const char* text, int first,
                             int second, float number);
GTKObject* GetWidgetByName(const char* widget);
// Makes a window (or any widget) answer the user or not, as its sensitivity; false for a name the
// definitions lack.
bool EnableWindow(bool enable, const char* window);
// A new object for the plugin to make by code (GTKObject::createObject); it lives for the process.
GTKObject* CreateGTKObject();
// Opens the help page of the help button's HelpTopic (the first argument is not used).
void ProcessPushButtonHelpInvocation(int unused, GTKObject* helpButton);

// Popups: kinds 2 and 4 show a message that CloseCurrentPopupDialog closes, kind 3 asks Yes or No
// and hands the answer (Yes -8, No -9) to the callback.
using PopupResponse = void (*)(int answer);
bool PopupMessageDialog(int kind, PopupResponse response, const char* text);
void CloseCurrentPopupDialog();
// The text of the popup shown now (the oldest not closed); empty when none is shown.
std::string CurrentPopupText();
// The popups shown and not yet closed, oldest first: their kind and text.
std::vector<std::pair<int, std::string>> OpenPopups();
// A line "note TEXT" in the running script's transcript (nothing without a script): what a plugin
// would show in a widget its definitions lack.
void ScriptNote(const char* text);

// Lists of names with a separator before each and after the last (",A,B,").
int GetTokenNum(const char* list, const char* token, char separator, bool caseSensitive);
int GetTokenNum(const std::string& list, const std::string& token, char separator,
                bool caseSensitive);
bool GetTokenN(const char* list, int n, char separator, std::string& token);
std::string StripPath(const std::string& path);
// The file name without its folders and its last extension ("a/b/report.ps" gives "report"; a
// name that starts with its only dot keeps it).
std::string StripPathExt(const std::string& path);
// The text of Pango markup without its tags and with its entities resolved.
std::string ParsePangoMarkupString(const std::string& markup);

// The transmit header of a job of `length` bytes for the host's queue, target and print file
// (format: platform/uikit/README.md).
void AssembleKDWHeaderInfo(std::string& header, long length);
// The user the job is printed for (kestrun's -u, else the login), bounded by `size` with its
// terminator; false (buffer emptied) when the host knows none.
bool GetCurrentUserName(char* buffer, std::size_t size);
// This machine's name as it may stand in a file name (other characters dropped); "localhost"
// when it has none.
void GetLocalIPHostname(std::string& name);

// The hand-over from kestrun: loads the plugin at `pluginPath`, reads its descriptor, calls its
// entry with `info` and, when that asks for the window, runs the script of user actions.
// Returns the exit status: 0 when the plugin ran (also when it refused the command line), 1 when
// it could not be loaded or lacks its descriptor or entry, or the script could not be read or
// stopped at an action the user could not take.
extern "C" int UIKitRunHost(GlobalDriverInfo* info, const char* pluginPath);

// keyword=value options: a select feature takes an option keyword or index, a spin feature a
// number within its limits, an Edit feature (or one a text entry shows) a text. False, logged,
// at the first option that is refused (also one the plugin removed from the option list).
bool ProcessCommandLineOptions(std::vector<std::string>& options);

// A booklet option a plugin offers beyond the host's own ("RotateBooklet180"): kept, once each,
// for the booklet dialog and the settings files. False for an empty or unnamed option.
bool Booklet_AppendCustomOptions(const char* option);
// The custom booklet options in the order they were added.
const std::vector<std::string>& BookletCustomOptions();

// The GTK calls the older plugins make, answered by the host on its own window tree.
extern "C" {
void gtk_main_quit();
void gtk_exit(int status);
void gtk_menu_shell_insert(void* menuShell, void* child, int position);
void* g_type_check_instance_cast(void* instance, unsigned long type);
}
