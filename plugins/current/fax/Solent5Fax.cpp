/*
 * Keeps the recipients of the fax job and sets up what the fax dialogs share. A session holds
 * three lists, addressed by number: 1 for the job, 3 for the temporary choice and 4 for the
 * members of a group being built. Recipients chosen in list 3 move to list 1 through
 * appendTmpFaxRecipientList, while list 4 only borrows the pointers of list 1.
 * InitializeFaxComponent creates the session, opens the personal phonebook and binds the list
 * boxes whose selected row getCurrentFaxRecipient reads; ReleaseFaxComponent undoes this.
 */
#include <productplugin/Solent5Fax.h>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/Utilities.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <kestrun/CorvaneLegacyDatabase.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/LanFaxWindow.h>
#include <productplugin/Phonebooks.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/StatusDialogs.h>

// Null until InitializeFaxComponent runs and again after ReleaseFaxComponent, so the dialog
// functions test it before use.
Solent5Fax* pFaxSession = nullptr;
std::string* PersonalPBPath = nullptr;
std::string* SharedPBName = nullptr;
// Stays null when the phonebook can be neither opened nor created; recipients can still be added
// to the job then.
CorvaneLegacyDatabase* pPersonalPBDatabase = nullptr;
// The four groups are not owned here: bindListBoxes looks them up, and releasing only sets them to
// null.
CoreFeatureGroup* pRecipientListGroup = nullptr;
CoreFeatureGroup* pTempListGroup = nullptr;
CoreFeatureGroup* pGroupListGroup = nullptr;
CoreFeatureGroup* pPBListGroup = nullptr;

namespace {

// The order matters twice: the lookup needs sorted names, and the switch in getFaxParameter uses
// their positions. The 2 passed with this table is its last index, not its size.
const char* const kFaxParameters[] = {"CurrentFaxRecipientIndex", "FaxCoverPage", "PDLMode"};
const char* const kPDLModes[] = {"DSC", "PJL"};

void logFeature(const char* text)
{
    LogMessage(2, kest::kModuleDriverFeature, text);
}

CoreFeature* findFeature(const char* name)
{
    return kest::FeatureOf(kest::CurrentPluginContext(), name);
}

}  // namespace

Solent5Fax::~Solent5Fax()
{
    // List 4 goes first and is only emptied, since its recipients are those of list 1, which
    // removeAllFaxRecipients deletes below.
    groupRecipients.clearAllFaxRecipients();
    tempRecipients.removeAllFaxRecipients();
    currentRecipients.removeAllFaxRecipients();
}

// Number 2 has no list of its own and gives null like any unknown number; getRecipientListCount
// maps it to 1 itself.
Solent5FaxRecipientList* Solent5Fax::listFor(int listNumber)
{
    switch (listNumber) {
        case 1:
            return &currentRecipients;
        case 3:
            return &tempRecipients;
        case 4:
            return &groupRecipients;
        default:
            return nullptr;
    }
}

// The type behind out depends on the name: an int for CurrentFaxRecipientIndex, a bool for
// FaxCoverPage. PDLMode can be set but not read, so it returns false.
bool Solent5Fax::getFaxParameter(const char* name, void* out)
{
    if (!name || !out) return false;
    switch (ParseAttributeList_LowLevel(kFaxParameters, 2, name)) {
        case 0:
            return GetFeatureIntValue("Fax PB List", "CurrentIntValue", *static_cast<int*>(out));
        case 1:
            *static_cast<bool*>(out) = coverSheetOn;
            return true;
        default:
            return false;
    }
}

// True says only that both arguments were given; names other than PDLMode are accepted without
// effect.
bool Solent5Fax::setFaxParameter(const char* name, const char* value)
{
    if (!name || !value) return false;
    if (ParseAttributeList_LowLevel(kFaxParameters, 2, name) == 2) {
        // Any value other than "PJL" selects DSC. Mode and comment prefix are set together so that
        // they cannot disagree.
        const bool pjl = ParseAttributeList_LowLevel(kPDLModes, 1, value) == 1;
        pdlMode = pjl ? 1 : 0;
        commentPrefix = pjl ? "@PJL COMMENT " : "%%";
    }
    return true;
}

// Meant to be asked before printing: with an empty job list it opens the fax window and returns
// false.
bool Solent5Fax::CheckFaxInfo()
{
    if (currentRecipients.recipientListSize() > 0) return true;
    InvokeLanFaxWindow();
    return false;
}

bool Solent5Fax::addFaxRecipient(Solent5FaxRecipient* recipient, bool toTemporary)
{
    return (toTemporary ? tempRecipients : currentRecipients).addFaxRecipient(recipient);
}

// Turns the row in focus into a recipient. Only lists 1 and 3 have a list box here, so any other
// number yields null, as does a row that cannot be read.
Solent5FaxRecipient* Solent5Fax::getCurrentFaxRecipient(int listNumber)
{
    CoreFeatureGroup* group = listNumber == 1   ? pRecipientListGroup
                              : listNumber == 3 ? pTempListGroup
                                                : nullptr;
    if (!group) return nullptr;
    int row = -1;
    if (!group->getFeatureProperty("RecordInFocus", row)) return nullptr;
    return listFor(listNumber)->getFaxRecipientN(row);
}

Solent5FaxRecipient* Solent5Fax::getFaxRecipientN(int index, int listNumber)
{
    // This test also guarantees that listFor does not return null on the next line.
    if (listNumber != 1 && listNumber != 3) return nullptr;
    return listFor(listNumber)->getFaxRecipientN(index);
}

int Solent5Fax::getRecipientListCount(int listNumber)
{
    Solent5FaxRecipientList* list = listFor(listNumber == 2 ? 1 : listNumber);
    return list ? list->recipientListSize() : 0;
}

bool Solent5Fax::removeFaxRecipient(Solent5FaxRecipient* recipient, bool fromTemporary)
{
    return (fromTemporary ? tempRecipients : currentRecipients).removeFaxRecipient(recipient);
}

// Returns true even when the index selects nobody, so the result does not tell whether something
// was removed.
bool Solent5Fax::removeFaxRecipientN(int index, bool fromTemporary)
{
    Solent5FaxRecipientList& list = fromTemporary ? tempRecipients : currentRecipients;
    if (Solent5FaxRecipient* recipient = list.getFaxRecipientN(index))
        list.removeFaxRecipient(recipient);
    return true;
}

// Looks in the job's list and in the temporary one, so a recipient chosen but not yet taken over
// counts as a duplicate too.
bool Solent5Fax::isFaxRecipientAlreadyInList(const std::string& key)
{
    if (key.empty()) return false;
    return currentRecipients.getFaxRecipientByKey(key) || tempRecipients.getFaxRecipientByKey(key);
}

bool Solent5Fax::removeAllFaxRecipients(int listNumber)
{
    // List 4 borrows list 1's recipients: deleting them there would leave list 1 dangling.
    if (listNumber == 4) {
        groupRecipients.clearAllFaxRecipients();
        return true;
    }
    Solent5FaxRecipientList* list = listFor(listNumber);
    return list ? list->removeAllFaxRecipients() : false;
}

// Empties a list without deleting its recipients. For lists 1 and 3, which own theirs, the
// pointers must have been handed on before.
void Solent5Fax::clearAllFaxRecipients(int listNumber)
{
    if (Solent5FaxRecipientList* list = listFor(listNumber)) list->clearAllFaxRecipients();
}

// Moves the temporary recipients into the job. List 1 takes over the same pointers, so list 3 is
// cleared rather than removed; deleting here would leave list 1 with dangling entries.
void Solent5Fax::appendTmpFaxRecipientList()
{
    if (currentRecipients.appendRecipientList(&tempRecipients)) updatePBEntryList(1);
    tempRecipients.clearAllFaxRecipients();
    updatePBEntryList(3);
}

// Writes each member as a comma, the letter u and the name: Ann and Bob give ",uAnn,uBob", leading
// comma included. The u is the prefix under which serializeUserToDatabase stores a user. An empty
// list 4 leaves out empty and returns false.
bool Solent5Fax::assembleGroupMemberListData(std::string& out)
{
    out.clear();
    // True starts the walk at the first member and false goes on from the last one. The list
    // itself keeps the position, so two walks over it cannot be nested.
    Solent5FaxRecipient* member = groupRecipients.walkFaxRecipientList(true);
    if (!member) return false;
    for (; member; member = groupRecipients.walkFaxRecipientList(false)) {
        if (const char* name = member->getRecipientData("RecipientName")) {
            out += ",u";
            out += name;
        }
    }
    return true;
}

void Solent5Fax::setGroupRecipientList(bool clear)
{
    if (clear) {
        groupRecipients.clearAllFaxRecipients();
    } else {
        // Only pointers are appended; the recipients stay the property of list 1.
        groupRecipients.appendRecipientList(&currentRecipients);
    }
    updatePBEntryList(4);
}

namespace kest {

// Each pointer is set to null after its delete because InitializeFaxComponent tests for null to
// decide what to build again.
void ReleaseFaxComponent()
{
    ReleasePhonebooks();
    delete pFaxSession;
    pFaxSession = nullptr;
    delete pPersonalPBDatabase;
    pPersonalPBDatabase = nullptr;
    delete PersonalPBPath;
    PersonalPBPath = nullptr;
    delete SharedPBName;
    SharedPBName = nullptr;
    pRecipientListGroup = pTempListGroup = pGroupListGroup = pPBListGroup = nullptr;
}

}  // namespace kest

namespace {

// Settles the personal phonebook's path, folders and file; false (logged) when it cannot.
bool settlePersonalPhonebook()
{
    // The names are read from the features once. Both strings hang on this one test, so they have
    // to be created and released together.
    if (!PersonalPBPath) {
        PersonalPBPath = new std::string;
        if (CoreFeature* feature = findFeature("LanFax Personal PB Name"))
            feature->getFeatureProperty("CurrentTextValue", *PersonalPBPath);
        SharedPBName = new std::string;
        if (CoreFeature* feature = findFeature("LanFax Shared PB Name"))
            feature->getFeatureProperty("CurrentTextValue", *SharedPBName);
    }

    // No path configured: the folders are made, parent first, and the default path is written back
    // to the feature so that the dialog shows it. If a folder fails the path stays empty, and the
    // next call tries again.
    if (PersonalPBPath->empty()) {
        const std::string folder = kest::PhonebookFolder();
        if (!kest::EnsureFolder(folder, 0755) ||
            !kest::EnsureFolder(folder + "/user", kest::kSharedDropFolderMode)) {
            logFeature(
                "InitializeFaxComponent() - Couldn't create directory for personal phonebook");
            return false;
        }
        *PersonalPBPath = kest::DefaultPersonalPhonebookPath();
        if (CoreFeature* feature = findFeature("LanFax Personal PB Name"))
            feature->setFeatureProperty("CurrentTextValue", *PersonalPBPath);
    }

    if (!pPersonalPBDatabase) {
        pPersonalPBDatabase = CreateCorvaneLegacyDatabase();
        const std::string path = kest::PhonebookPath(*PersonalPBPath);
        // Creating is tried only after opening has failed, so an existing phonebook that opens is
        // kept.
        if (!kest::OpenPersonalPhonebook(*pPersonalPBDatabase, path) &&
            !kest::CreatePersonalPhonebook(*pPersonalPBDatabase, path)) {
            // Null again, so that callers see a closed phonebook and a later call can make another
            // attempt.
            delete pPersonalPBDatabase;
            pPersonalPBDatabase = nullptr;
            logFeature("InitializeFaxComponent() - Couldn't create personal phonebook database");
            return false;
        }
    }
    return true;
}

// Binds the four list boxes in order; false (logged) at the first one the model lacks.
bool bindListBoxes()
{
    struct Binding {
        const char* name;
        CoreFeatureGroup** group;
        const char* missing;
    };
    const Binding bindings[] = {
        {"FaxRecipientListBoxDataGroup", &pRecipientListGroup,
         "InitializeFaxComponent() - Couldn't find recipient list dynamic feature group"},
        {"FaxGroupListBoxDataGroup", &pGroupListGroup,
         "InitializeFaxComponent() - Couldn't find group member list dynamic feature group"},
        {"FaxTempListBoxDataGroup", &pTempListGroup,
         "InitializeFaxComponent() - Couldn't find current list dynamic feature group"},
        {"FaxPBListBoxDataGroup", &pPBListGroup,
         "InitializeFaxComponent() - Couldn't find phonebook list dynamic feature group"},
    };
    for (const Binding& binding : bindings) {
        *binding.group = kest::FindDynamicGroup(binding.name);
        // Boxes bound before this one stay bound, so their lists keep working although the result
        // is false.
        if (!*binding.group) {
            logFeature(binding.missing);
            return false;
        }
    }
    return true;
}

}  // namespace

// False means that the phonebook or a list box is missing; pFaxSession exists in either case.
bool InitializeFaxComponent()
{
    // The session holds the job's recipients: a second call keeps it rather than dropping them.
    if (!pFaxSession) pFaxSession = new Solent5Fax;
    // The list boxes are bound even without a personal phonebook: recipients typed in the dialog
    // are the job's, listed where the Print button and the ticket find them.
    const bool phonebook = settlePersonalPhonebook();
    const bool listBoxes = bindListBoxes();
    return phonebook && listBoxes;
}
