// The LAN fax session of one driver run: the recipient lists of the job and of the recipient
// dialogs, the fax parameters and the cover sheet data. One instance per process, made by
// InitializeFaxComponent and reached through pFaxSession.
#pragma once

#include <ctime>
#include <string>

#include <productplugin/Solent5FaxRecipient.h>
#include <productplugin/Solent5FaxRecipientList.h>

class AbstractPDLWriter;
class CoreFeatureGroup;
class CorvaneLegacyDatabase;

class Solent5Fax {
  public:
    // List numbers: 1 the job's recipients (owns them), 2 counts list 1 and has no list of its
    // own, 3 recipients picked from a phonebook (owns them until appendTmpFaxRecipientList hands
    // them to list 1), 4 the members of a group being saved (borrows list 1's recipients).
    Solent5Fax() = default;
    Solent5Fax(const Solent5Fax&) = delete;
    Solent5Fax& operator=(const Solent5Fax&) = delete;

    // "CurrentFaxRecipientIndex" (int out) and "FaxCoverPage" (bool out); others give false.
    bool getFaxParameter(const char* name, void* out);
    // Only "PDLMode" acts: "PJL" selects PJL comments, anything else DSC comments. True for
    // every non-null name and value.
    bool setFaxParameter(const char* name, const char* value);

    // True when the job has a recipient; otherwise opens the LAN fax window and returns false.
    bool CheckFaxInfo();
    bool addFaxRecipient(Solent5FaxRecipient* recipient, bool toTemporary);
    // The recipient on the row selected in list 1's or list 3's list box; null otherwise.
    Solent5FaxRecipient* getCurrentFaxRecipient(int listNumber);
    Solent5FaxRecipient* getFaxRecipientN(int index, int listNumber);
    int getRecipientListCount(int listNumber);
    bool removeFaxRecipient(Solent5FaxRecipient* recipient, bool fromTemporary);
    bool removeFaxRecipientN(int index, bool fromTemporary);
    bool isFaxRecipientAlreadyInList(const std::string& key);
    bool removeAllFaxRecipients(int listNumber);
    void clearAllFaxRecipients(int listNumber);
    // Hands list 3's recipients to list 1 and refreshes both list boxes.
    void appendTmpFaxRecipientList();
    // ",uAnn,uBob" for the members Ann and Bob of list 4; false for an empty list 4.
    bool assembleGroupMemberListData(std::string& out);
    // true: list 4 lets its members go; false: list 4 borrows list 1's recipients.
    void setGroupRecipientList(bool clear);
    // Refills the list box of that list number from the list.
    void updatePBEntryList(int listNumber);
    // Fills the Add Recipient window with the recipient's fields (empties them for null) and
    // shows it; false, logged, when it cannot.
    bool invokeRecipientInfoUI(Solent5FaxRecipient* recipient);
    // Puts the cover sheet page after the print data's "%%EndSetup" (PDLWriterInstance, or the
    // given writer). False, with no page, when recipient information is on and the job has no
    // recipient; true otherwise, also when the data has no "%%EndSetup".
    bool serializeFaxCoverSheet();
    bool serializeFaxCoverSheet(AbstractPDLWriter& writer);
    // The cover sheet page for that time; withPage false (and no text) when there is none.
    std::string buildFaxCoverSheet(std::time_t now, bool& withPage);
    // Appends the recipient line to text: the custom text, nothing with recipient information
    // off, else the names of list 1 joined by ", ", stopping once the text passes 30
    // characters. False, text unchanged, for an empty list 1.
    bool getCoverSheetRecipientNameText(std::string* text);

    int getPDLMode() const { return pdlMode; }
    const std::string& getCommentPrefix() const { return commentPrefix; }

    // Tears the lists down, deleting what lists 1 and 3 own.
    ~Solent5Fax();

  private:
    Solent5FaxRecipientList* listFor(int listNumber);

    Solent5FaxRecipientList currentRecipients;
    Solent5FaxRecipientList tempRecipients;
    Solent5FaxRecipientList groupRecipients;

  public:
    // Cover sheet and preference data, written by the dialogs.
    std::string coverSheetRecipientNames;
    int pdlMode = 0;
    std::string commentPrefix = "%%";
    std::string senderFaxNumber, senderName, senderOrganization, senderPhone, senderEmail;
    bool coverSheetOn = false;
    bool showRecipientInfo = false, showSenderInfo = false, useCustomRecipientText = false;
    std::string coverNote;
    std::string customRecipientText;
    // The cover sheet's clock; tests put a fixed time in its place.
    std::time_t (*coverSheetClock)() = [] { return std::time(nullptr); };
    bool warnDuplicates = false, confirmRemoveOne = false;
};

// The fax component's process globals, all null until InitializeFaxComponent.
extern std::string* PersonalPBPath;
extern std::string* SharedPBName;
extern CorvaneLegacyDatabase* pPersonalPBDatabase;
extern CoreFeatureGroup* pRecipientListGroup;
extern CoreFeatureGroup* pTempListGroup;
extern CoreFeatureGroup* pGroupListGroup;
extern CoreFeatureGroup* pPBListGroup;

extern "C" {
// The LAN fax session, created by InitializeFaxComponent in phase 2 (exported by name).
extern Solent5Fax* pFaxSession;
// Creates the session (a second call keeps it), settles the personal phonebook file (creating it
// when absent), takes the shared phonebook's name and binds the four fax list boxes. False,
// logged, at the first step that fails.
bool InitializeFaxComponent();
}

namespace kest {

// Releases the session, the phonebooks and the paths and unbinds the list boxes, so that the
// next InitializeFaxComponent starts afresh (used by tests).
void ReleaseFaxComponent();

}  // namespace kest
