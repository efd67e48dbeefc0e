/*
 * Opens the encrypted model database, copies a model's columns into the driver attribute map, and
 * resolves the entry points of libraries loaded at run time. The model fetch comes first, because
 * the map it fills names the libraries to load; the symbols are then bound in sets, each after its
 * library is in the process. The rest of the driver reaches those libraries through the shared
 * coreEntryPoints and masterFeatureList.
 */
#include <kestrun/DriverDatabase.h>

#include <string>
#include <type_traits>
#include <vector>

#include <basekit/AttributeMap.h>
#include <basekit/ByteArray.h>
#include <basekit/Logging.h>
#include <basekit/SharedLibrary.h>
#include <dbkit/DBTranslator.h>
#include <dbkit/EncryptedDB.h>

namespace kest {

// The callbacks test these pointers before calling them, since a set may not have been bound yet.
CoreEntryPoints coreEntryPoints;
// Filled by set 0 of LoadCoreLibraryFunctions; code that runs earlier has to cope with null.
DriverFeatureSet* masterFeatureList = nullptr;

}  // namespace kest

namespace {

// The open modes of EncryptedDB: the driver only reads.
constexpr int kDriverDatabaseMode = EncryptedDB::ReadOnly;

// The databases opened so far; kept until the process ends.
std::vector<EncryptedDB*>& openedDatabases()
{
    // The vector is allocated and not freed, so no destructor runs on it while the process exits.
    static auto* databases = new std::vector<EncryptedDB*>;
    return *databases;
}

// Binds the pointer from the symbol of that name; true when it was found.
template <typename Pointer>
bool bind(Pointer& pointer, const char* name)
{
    void* symbol = FetchSymbol(name);
    if constexpr (std::is_same_v<Pointer, void*>) {
        // The pointer is assigned even when the symbol is missing, so a failed bind leaves null
        // rather than an older address.
        pointer = symbol;
    } else {
        pointer = reinterpret_cast<Pointer>(symbol);
    }
    return symbol != nullptr;
}

}  // namespace

// Each call opens another database and makes it the translator's source, so text translated
// afterwards comes from the latest one.
EncryptedDB* OpenDriverDatabase()
{
    ByteArray key;
    key.loadASCIIHex(kest::DriverDatabaseKeyHex());
    auto* database = new EncryptedDB(kest::kDriverDatabasePath, kDriverDatabaseMode, key);
    openedDatabases().push_back(database);
    FetchTranslatorConcrete()->setDatabase(database);
    return database;
}

namespace {

// One pass over the table: every row's model name is decrypted once, not once per column.
void fetchModelColumns(EncryptedDB* database, const std::string& model,
                       const std::vector<std::string>& columns, AttributeMap& driverOptions)
{
    EncryptedDB::Row values;
    // Without a matching row the map stays untouched, which is how the start-up code notices an
    // unknown model.
    if (!database->fetchRow("ModelInfo", "ModelName", model, columns, values)) return;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // A column without a value is a miss, as a fetch of the one column gives it.
        if (values[i]) driverOptions[columns[i]] = values[i]->c_str();
    }
}

// These names serve both as database columns and as attribute map keys, so renaming one here also
// affects the code that reads the map.
const std::vector<std::string> kRecordColumns = {"ProductPlugin", "PluginInitFunc", "GUIXML",
                                                 "FeatureXML",    "ConstraintXML",  "HostLibrary",
                                                 "HostModelName"};
// The same without "GUIXML", the largest value of the record.
const std::vector<std::string> kColumnsWithoutGUI = {"ProductPlugin", "PluginInitFunc",
                                                     "FeatureXML",    "ConstraintXML",
                                                     "HostLibrary",   "HostModelName"};

}  // namespace

bool FetchModelInformation(std::string& model, AttributeMap& driverOptions)
{
    fetchModelColumns(OpenDriverDatabase(), model, kRecordColumns, driverOptions);
    // True says only that the query ran; the caller looks in the map to see whether a record was
    // found.
    return true;
}

namespace kest {

// Leaves GUIXML unset, so FetchModelGUI has to run before anything builds the dialog.
bool FetchModelInformationWithoutGUI(std::string& model, AttributeMap& driverOptions)
{
    fetchModelColumns(OpenDriverDatabase(), model, kColumnsWithoutGUI, driverOptions);
    return true;
}

void FetchModelGUI(const std::string& model, AttributeMap& driverOptions)
{
    // Reuses the latest open database, so the second fetch of a print run does not open it again.
    EncryptedDB* database =
        openedDatabases().empty() ? OpenDriverDatabase() : openedDatabases().back();
    fetchModelColumns(database, model, {"GUIXML"}, driverOptions);
}

}  // namespace kest

// Set 0 covers features, 1 constraints and 2 the GUI. The matching library must already be loaded,
// otherwise its symbols cannot be found.
bool LoadCoreLibraryFunctions(int set)
{
    kest::CoreEntryPoints& entry = kest::coreEntryPoints;
    switch (set) {
        case 0:
            // The chain stops at the first missing symbol, and the pointers after it keep their
            // earlier values.
            if (!(bind(entry.getMasterFeatureList, "GetMasterFeatureList") &&
                  bind(entry.instOptVRMKTagHandler, "InstOptVRMKTagHandler") &&
                  bind(entry.jobTicketVRMKTagHandler, "JobTicketVRMKTagHandler"))) {
                LogMessage(1, "kestrun", "Couldn't attach to requisite Feature library functions");
                return false;
            }
            // Called only after all three symbols are bound, as the pointer would otherwise be
            // null.
            kest::masterFeatureList = entry.getMasterFeatureList();
            return true;
        case 1:
            if (!bind(entry.executeConstraints, "ExecuteConstraints")) {
                LogMessage(1, "kestrun",
                           "Couldn't attach to requisite Constraint Engine functions");
                return false;
            }
            return true;
        case 2:
            if (!(bind(entry.updateGUI, "UpdateGUI") &&
                  bind(entry.enterGUIEventLoop, "EnterGUIEventLoop") &&
                  bind(entry.updateFeatureFromWidget, "UpdateFeatureFromWidget") &&
                  bind(entry.getObjectProperty, "GetObjectProperty") &&
                  bind(entry.popupMessageDialog, "PopupMessageDialog"))) {
                LogMessage(1, "kestrun", "Couldn't attach to requisite GUI library functions");
                return false;
            }
            return true;
        // An unknown set binds nothing and still counts as success.
        default:
            return true;
    }
}
