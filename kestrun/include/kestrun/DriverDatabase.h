#pragma once

#include <string>

#include <xmlkit/XMLNode.h>

class AttributeMap;
class DriverFeatureSet;
class EncryptedDB;
class UnicodeString;

// The driver database "db/kestrun.db" and the binding of the core libraries' entry points.

// Opens the driver database under the key of the setting "DriverDatabaseKey" and binds the
// message translator to it. Every call opens a new database object; none is released.
EncryptedDB* OpenDriverDatabase();

// Copies the model's "ProductPlugin", "PluginInitFunc", "GUIXML", "FeatureXML" and
// "ConstraintXML" entries into the driver attribute map of the same names. An entry the
// database does not have leaves its attribute as it was. Always true.
bool FetchModelInformation(std::string& model, AttributeMap& driverOptions);

namespace kest {

// FetchModelInformation without "GUIXML", for a print that may end without a dialog: the GUI
// definition is the largest value of the record, and a job printed without one never reads it.
bool FetchModelInformationWithoutGUI(std::string& model, AttributeMap& driverOptions);
// Then copies the model's "GUIXML" entry, as FetchModelInformation does, from the database
// opened last.
void FetchModelGUI(const std::string& model, AttributeMap& driverOptions);

}  // namespace kest

// Binds one set of entry points by symbol name over the whole process: 0 the feature library,
// 1 the constraint engine, 2 the GUI library. True when every symbol of the set was found (or
// the set number is unknown). Pointers found before a missing one stay bound.
bool LoadCoreLibraryFunctions(int set);

namespace kest {

// Signatures of the entry points bound by LoadCoreLibraryFunctions.
using GetMasterFeatureListFn = DriverFeatureSet* (*)();
using ExecuteConstraintsFn = void (*)();
using UpdateGUIFn = bool (*)();
using EnterGUIEventLoopFn = bool (*)();
using UpdateFeatureFromWidgetFn = bool (*)(void* userData);
using PopupResponseFn = void (*)(void*, int);
using PopupMessageDialogFn = bool (*)(const char* kind, UnicodeString* message, const char* title,
                                      PopupResponseFn response);

// The entry points of the running program, null until bound. They live in this namespace so
// that the program's own exports never shadow the library functions of the same names.
struct CoreEntryPoints {
    GetMasterFeatureListFn getMasterFeatureList = nullptr;
    XMLTagHandler instOptVRMKTagHandler = nullptr;
    XMLTagHandler jobTicketVRMKTagHandler = nullptr;
    ExecuteConstraintsFn executeConstraints = nullptr;
    UpdateGUIFn updateGUI = nullptr;
    EnterGUIEventLoopFn enterGUIEventLoop = nullptr;
    UpdateFeatureFromWidgetFn updateFeatureFromWidget = nullptr;
    void* getObjectProperty = nullptr;  // required of the GUI library, never called here
    PopupMessageDialogFn popupMessageDialog = nullptr;
};
extern CoreEntryPoints coreEntryPoints;

// The master feature list, from GetMasterFeatureList when set 0 is bound; null before.
extern DriverFeatureSet* masterFeatureList;

// The driver database file, relative to the working directory (the installation directory).
inline constexpr const char* kDriverDatabasePath = "db/kestrun.db";

}  // namespace kest
