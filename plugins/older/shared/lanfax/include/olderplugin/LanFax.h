// The older plugins' LAN fax session: its recipients, their lists, and the fax ticket lines and
// cover sheet it writes into a job. One session per process (pFaxSession); everything runs on
// the host's GUI thread.
#pragma once

#include <olderplugin/FaxJobLines.h>
#include <uikit/AbstractPDLWriter.h>
#include <uikit/TypedTexts.h>

#include <list>
#include <optional>
#include <span>
#include <string>
#include <vector>

class GTKObject;
class CorvaneLegacyDatabase;
class Solent5Fax;
class Solent5FaxRecipient;

namespace older {

struct LaterWindow;  // olderplugin/EntrySteps.h

// The fax windows' typed texts (uikit/TypedTexts.h), by the road their job takes. The recipient
// windows' organization and e-mail go into a phonebook record as typed, whose fields have no place
// for a control character (lumbrett refuses them alike); the recipient's name and numbers are held
// by the window's own checks. Between the quotes of the attribute lines the dialing prefix and the
// credit card take no double quote and no control character; the fax-out collection's XML carries
// a quote in the prefix but no control character; the direct-fax job's prefix and passcode entries
// take only the characters of a dialled number as they are typed. The cover sheet's texts go into
// PostScript strings, which carry every character. Each is read by its window's OK alone: a job
// printed without the windows has no fax.
constexpr kest::uikit::TypedText FaxWindowText(const char* entry,
                                               kest::uikit::UncarriedCharacters uncarried)
{
    return {entry, uncarried, kest::uikit::TypedTextCheck::Road, false};
}
inline constexpr kest::uikit::TypedText kAttributeLineFaxTypedTexts[] = {
    FaxWindowText("LanFax Dialing Prefix Info", kest::uikit::kQuotedLineCharacters),
    FaxWindowText("LanFax Credit Card Info", kest::uikit::kQuotedLineCharacters),
    FaxWindowText("RecipientOrganization", kest::uikit::kControlCharacters),
    FaxWindowText("RecipientEmailAddr", kest::uikit::kControlCharacters),
    FaxWindowText("RcptPropsOrganization", kest::uikit::kControlCharacters),
    FaxWindowText("RcptPropsEmailAddr", kest::uikit::kControlCharacters)};
// The recipient windows' texts alone.
inline constexpr std::span<const kest::uikit::TypedText> kDirectFaxTypedTexts =
    std::span(kAttributeLineFaxTypedTexts).subspan(2);
inline constexpr kest::uikit::TypedText kVrmkFaxTypedTexts[] = {
    FaxWindowText("LanFax Dialing Prefix Info", kest::uikit::kControlCharacters),
    kDirectFaxTypedTexts[0], kDirectFaxTypedTexts[1], kDirectFaxTypedTexts[2],
    kDirectFaxTypedTexts[3]};

// What the objects that carry this code do differently (the plugins and the two LAN fax
// libraries): one constant record per object, chosen when the object is loaded.
struct FaxDialect {
    // The comment mode a session starts in (1 DSC, 2 PJL) and the prefix of its ticket lines.
    int pdlMode = 1;
    const char* linePrefix = "%%";
    // Cleansing also turns every ',' of the number into '-'.
    bool commaAsDash = false;
    // The line end of a stored phonebook record's fields (the reader takes either).
    const char* recordLineEnd = "\n";
    // removeFaxRecipientN answers whether it removed one (else always true).
    bool removeNReportsResult = false;
    // Start-up creates and registers the session before the fax windows are parsed (else after
    // the windows and their lists are in place).
    bool sessionBeforeWindows = true;
    // The window CheckFaxInfo opens (null: M5InvokeFaxDialog).
    void (*invokeFaxDialog)() = nullptr;
    // The object's own classes for a new session and a new recipient (null: the plain ones).
    Solent5Fax* (*newSession)() = nullptr;
    Solent5FaxRecipient* (*newRecipient)() = nullptr;
    // The attribute lines of the fax window's choices.
    const FaxLineTables* faxLines = &kPluginFaxLines;
    // The fax job is the PJL direct-fax job (libKSTarn), not attribute lines.
    bool directFax = false;
    // The fax job is the fax-out collection of a ZOLT ticket in PJL lines (VrmkFaxLines), not
    // attribute lines.
    bool vrmkFax = false;
    // A stored person keeps its fax mailbox (".sfxm") when it has one.
    bool recordKeepsMailbox = false;
    // A cover sheet to two or more recipients carries the sender block whatever its switch says
    // (the libraries' cover sheet; the plugins' follows the switch).
    bool senderWithSeveralRecipients = false;
    // The fax windows' texts held to what the job's road and the phonebook carry: refused at the
    // windows' OK and where they are given with the job, never dropped from the job.
    std::span<const kest::uikit::TypedText> typedTexts = kAttributeLineFaxTypedTexts;
};
// The plugins' own: DSC comment mode, attribute lines.
extern const FaxDialect kPluginFaxDialect;
// The dialect of this object: the plugins' unless the object chose another when it was loaded.
const FaxDialect& ActiveFaxDialect();
void UseFaxDialect(const FaxDialect& dialect);
// A new recipient of this object's recipient class.
Solent5FaxRecipient* NewFaxRecipient();
// The fax component's start-up: the fax windows, their lists, the session (pFaxSession and the
// resource "FaxSession") and the personal phonebook; false when a step failed.
bool StartFaxComponent();
// The fax windows as a plugin that builds them after the command line hands them to it: their
// definition and the dialect's typed texts, which StartFaxComponent holds once they are built.
LaterWindow LaterFaxWindow();

}  // namespace older

// One recipient (type 1, an individual) or one group (type 2). The type is set by the creator.
class Solent5FaxRecipient {
  public:
    Solent5FaxRecipient() = default;
    Solent5FaxRecipient(const Solent5FaxRecipient&) = delete;
    Solent5FaxRecipient& operator=(const Solent5FaxRecipient&) = delete;

    int getRecipientType() const { return type_; }
    void setRecipientType(int type) { type_ = type; }

    // The field of one of the 18 keys (",RecipientName,...,Minute,"); false, nothing changed,
    // for a null key or any other name. The fax number keeps its cleansed copy in step.
    bool setRecipientData(const char* key, const char* value);
    bool setRecipientData(const char* key, const std::string& value);
    // The field's text; null for a null or unknown key and for an empty field.
    const char* getRecipientData(const char* key) const;
    // The field as text, "" where getRecipientData gives null.
    std::string text(const char* key) const;

    // The typed number without "(", ")", blanks and "-".
    void cleanseFaxNumber();
    const std::string& cleansedFaxNumber() const { return cleansed_; }
    // The recipient's ticket lines: the destination phone (dialing prefix and "," first when it
    // is not null) and, with a mailbox, the mailbox line; quoted values lose CR, LF, '"' and
    // other control bytes. Valid until the next call.
    const char* assembleFaxRcptPDLString(const char* dialingPrefix, const char* linePrefix);
    // libKSTarn's: the recipient's "@FAEN" job attribute line of the direct-fax job (the
    // passcode scrambled). Valid until the next call.
    const char* assembleFaxRcptPDLString(const std::string& linePrefix,
                                         const std::string& speedCode, const std::string& mailbox,
                                         const std::string& dialingPrefix,
                                         const std::string& passcode);
    // The name followed directly by the typed fax number.
    std::string recipientKey() const;
    // What the recipient holds (its type and fields), kept apart from it; take() gives it to
    // another recipient.
    struct Held {
        int type = 0;
        std::vector<std::string> fields;
        bool operator==(const Held&) const = default;
    };
    Held held() const;
    void take(const Held& held);
    // The recipient as an XML fragment (a "Recipient" element with its six fields, values
    // escaped); true.
    bool assembleXMLRecipientData(std::string* out) const;

    // Stores an individual ("u" + name) or a group ("g" + name) in the phonebook; false for any
    // other type, a null database or a record the phonebook cannot hold.
    bool serializeRecipientToDatabase(CorvaneLegacyDatabase* database);
    bool serializeUserToDatabase(CorvaneLegacyDatabase* database);
    bool serializeGroupToDatabase(CorvaneLegacyDatabase* database);

  private:
    static constexpr int kKeys = 18;
    const older::FaxDialect* dialect_ = &older::ActiveFaxDialect();
    int type_ = 0;
    std::string fields_[kKeys];
    std::string cleansed_;
    std::string pdl_;
};

// An ordered list of recipient pointers with one walk position. Only the removals delete.
class Solent5FaxRecipientList {
  public:
    using Elements = std::list<Solent5FaxRecipient*>;

    Solent5FaxRecipientList() : walk_(elements_.end()) {}
    Solent5FaxRecipientList(const Solent5FaxRecipientList&) = delete;
    Solent5FaxRecipientList& operator=(const Solent5FaxRecipientList&) = delete;

    Elements* getListObject() { return &elements_; }
    bool addFaxRecipient(Solent5FaxRecipient* recipient);
    int recipientListSize() const { return static_cast<int>(elements_.size()); }
    void clearAllFaxRecipients();
    // Null for a negative position or one past the end.
    Solent5FaxRecipient* getFaxRecipientN(int position);
    Solent5FaxRecipient* walkFaxRecipientList(bool restart);
    bool removeFaxRecipient(Solent5FaxRecipient* recipient);
    bool removeAllFaxRecipients();
    bool appendRecipientList(Solent5FaxRecipientList* other);
    Solent5FaxRecipient* getFaxRecipientByKey(const std::string& key);

  private:
    Elements elements_;
    Elements::iterator walk_;
};

// The fax session. List ids: 1 the job's recipients, 2 counts list 1, 3 the phonebook window's
// picks, 4 the members of a group being saved.
class Solent5Fax {
  public:
    Solent5Fax() = default;
    Solent5Fax(const Solent5Fax&) = delete;
    Solent5Fax& operator=(const Solent5Fax&) = delete;

    // "flFaxCoverPage" (bool out), "CurrentFaxRecipientIndex" (int out); false for others.
    bool getFaxParameter(const char* name, void* out);
    // Only "PDLMode" acts: "PJL" mode 2 with "@PJL COMMENT ", anything else mode 1 with "%%".
    bool setFaxParameter(const char* name, const char* value);

    bool addFaxRecipient(Solent5FaxRecipient* recipient, bool temporary);
    Solent5FaxRecipient* getFaxRecipientN(int position, int listId);
    int getRecipientListCount(int listId);
    bool removeFaxRecipient(Solent5FaxRecipient* recipient, bool fromTemporary);
    bool removeFaxRecipientN(int position, bool fromTemporary);
    bool isFaxRecipientAlreadyInList(const std::string& key);
    bool removeAllFaxRecipients(int listId);
    void clearAllFaxRecipients(int listId);
    void appendTmpFaxRecipientList();
    void setGroupRecipientList(bool clear);
    bool assembleGroupMemberListData(std::string& text);
    bool getCoverSheetRecipientNameText(std::string& text);
    // The recipient on the selected row of list 1's or list 3's view; null otherwise.
    Solent5FaxRecipient* getCurrentFaxRecipient(int listId);
    // Refills the view of the list (2, the phonebook view, is left alone).
    void updatePBEntryList(int listId);
    // True with a recipient in list 1; otherwise opens the fax window and gives false.
    bool CheckFaxInfo();

    // The fax job: the fax ticket lines (cover sheet, job type, confirmation, resolution, speed,
    // recipients, send time, the CVQ frame with the credit card) by the object's line tables, or
    // where the object's dialect says so the PJL direct-fax job (job and copies lines, the
    // recipients, resolution, send time, confirmation, transmit switch). False for a null writer.
    bool serializeFaxJob(AbstractPDLWriter* writer);
    // The fax job as a PJL job head the printer reads before the PostScript: the job's opening,
    // the fax lines as "@PJL COMMENT " lines between CVQbegin and CVQend, and the language
    // switch. False for a null writer or a failed insertion.
    bool serializePjlFaxHead(AbstractPDLWriter* writer);
    bool serializeFaxOptions(AbstractPDLWriter* writer);
    bool serializeRecipients(AbstractPDLWriter* writer);
    // Appends the send time line ("SendAtHr", "SendAtMin", "SendAtAmPm"; the host's clock).
    void serializeSendAfterOption(AbstractPDLWriter* writer, std::string& text);
    // The cover sheet page: the filled header and the drawing program. False for a null writer,
    // when recipient names are asked for and there are none, or when an insertion failed.
    bool serializeFaxCoverSheet(AbstractPDLWriter* writer);
    // The filled header alone (its texts escaped as PostScript strings); false as above.
    bool coverSheetHeader(std::string& header);

    // The records the job encodings are built from: the session, the job's recipients and the
    // fax window's choices on the host (its clock for the send time and the cover sheet's date).
    older::FaxAttributeJob faxAttributeJob();
    older::DirectFaxJob directFaxJob(const std::string& sendSpeedCode);
    older::VrmkFaxJob vrmkFaxJob();
    older::CoverSheetJob coverSheetJob();

    bool invokeRecipientInfoUI(Solent5FaxRecipient* recipient);
    bool invokeGroupInfoUI(Solent5FaxRecipient* recipient);

    // The job's recipients as the fax window opens; its Cancel puts them back (true when that
    // changed the list, whose view is then to be refilled) and its OK lets them go.
    void rememberRecipients();
    bool putBackRecipients();
    void forgetRecipients();

    int pdlMode = older::ActiveFaxDialect().pdlMode;
    std::string linePrefix = older::ActiveFaxDialect().linePrefix;
    std::string recipientNames;
    std::string senderFaxNumber, senderName, senderOrganization, senderPhone, senderEmail;
    bool coverPage = false;
    bool showRecipients = false, showSender = false, customText = false;
    std::string coverNote;
    std::string dialingPrefix;
    std::string creditCard;  // never logged or shown
    // libKSTarn's send speed ("{30}", "{33}", "{34}"): empty until the fax window's OK sets it.
    std::string sendSpeedCode;
    std::string customRecipientText;
    bool prefDuplicates = false, prefRemoveOne = false, prefCurrentList = false,
         prefCurrentCoverNotes = false;

  private:
    Solent5FaxRecipientList* list(int listId);
    // A job recipient about to be deleted leaves the group being saved, and the group's view.
    void leaveGroup(const Solent5FaxRecipient* recipient);

    Solent5FaxRecipientList current_;
    Solent5FaxRecipientList temporary_;
    Solent5FaxRecipientList group_;
    std::optional<std::vector<Solent5FaxRecipient::Held>> remembered_;
};

extern "C" {
// The session, made by InitializeFaxComponent and registered with the director as "FaxSession".
extern Solent5Fax* pFaxSession;
// The cover sheet's header template (a printf format of 16 "%s") and drawing program: a
// plugin's, and the LAN fax libraries' under their own names.
extern const char* pM5CoverPageHeader;
extern const char* pM5CoverPageTrailer;
extern const char* pM40CoverPageHeader;
extern const char* pM40CoverPageTrailer;
// The LAN fax windows' GUI definition.
extern const char* pLanFaxXMLData;
// The plugins' entry of the fax component (the LAN fax libraries' answers 1 or 0).
#ifndef KEST_OLDER_FAX_LIBRARY
bool InitializeFaxComponent();
#endif
// Opens the fax window on its recipients page.
void M5InvokeFaxDialog();
}

namespace older {

// The views the fax code fills, taken once at start-up.
struct FaxViews {
    GTKObject* recipients = nullptr;    // "LanFax Recipient List"
    GTKObject* phonebook = nullptr;     // "Fax PB List"
    GTKObject* picks = nullptr;         // "Fax Cur Recipient List"
    GTKObject* group = nullptr;         // "LanFaxAddGroup Group List"
    GTKObject* searchStatus = nullptr;  // "Search Status"
};
FaxViews& FaxViewObjects();
// Adds one row of these cells to a list view (the host's list rows); without `whole` the row
// ends at its last filled cell.
void AddListRow(GTKObject& view, const std::vector<std::string>& cells, bool whole);

// The cover sheet's header format and drawing program of the object the session lives in (a
// plugin's pM5 texts, a LAN fax library's pM40 texts).
const char* CoverPageHeader();
const char* CoverPageTrailer();

// Writes the pieces of a fax job through the writer's two appends, in order; false for a null
// writer or when a write failed.
bool WriteFaxPieces(AbstractPDLWriter* writer, const FaxPieces& pieces);

// The send time for the chosen hour (1 to 12), minute and afternoon flag: the next moment the
// local clock shows it from `now` (today when not earlier, else the next day), as
// YYYYMMDDhhmm00.
std::string FaxSendTime(long now, int hour12, int minute, bool pm);

}  // namespace older
