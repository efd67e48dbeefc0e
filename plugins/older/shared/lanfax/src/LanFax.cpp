/*
 * Keeps a fax job's recipients and settings in one session and shows them in the fax window's
 * lists. A recipient stores its texts by key position and builds its own ticket lines in the form
 * its dialect asks for. The session holds the job's list, the temporary picks and the group. Picks
 * move into the job's list by pointer, while the group only borrows the job's pointers and must
 * drop them before they are deleted. The start routine makes the session, builds the windows and
 * looks up their views, so the dialect has to be chosen before it runs.
 */
#include <olderplugin/LanFax.h>

#include <olderplugin/EntrySteps.h>
#include <olderplugin/FaxDialogProfile.h>
#include <olderplugin/FaxJobLines.h>
#include <olderplugin/LanFaxDialogs.h>
#include <olderplugin/TicketComments.h>

#include <basekit/Logging.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

extern "C" {
// Null until the start routine makes the session, so code that can run earlier has to test it.
Solent5Fax* pFaxSession = nullptr;
}

namespace {

// Points to a dialect from the start and is replaced only by the address of another, so it is read
// without a null test.
const older::FaxDialect* gDialect = &older::kPluginFaxDialect;

// The order is the storage order: a key's position less one is its index in a recipient's fields.
// RecipientName is 1, RecipientFaxNumber 4 and RecipientMailbox 6. Moving a key would break the
// fixed positions used further down.
constexpr const char* kRecipientKeys =
    ",RecipientName,RecipientOrganization,RecipientPhone,RecipientFaxNumber,RecipientEmail,"
    "RecipientMailbox,GroupMemberList,SenderName,SenderOrganization,SenderPhone,SenderFaxNumber,"
    "SenderEmail,CoverNote,Year,Month,MonthDay,Hour,Minute,";
constexpr int kFaxNumberKey = 4;

// The key's position in the key list from 1; 0 for a null key or a name outside it ("," inside
// a name would match parts of the list, so such names are refused first).
int KeyPosition(const char* key)
{
    if (key == nullptr || *key == '\0' || std::strchr(key, ',') != nullptr) return 0;
    return GetTokenNum(kRecipientKeys, key, ',', true);
}

// Returns -1 for a missing view or an unreadable value, which the lists' range check then turns
// into "no recipient".
int SelectedRow(GTKObject* view)
{
    if (view == nullptr) return -1;
    int row = -1;
    if (!view->getProperty("Value", nullptr, 0, nullptr, &row, nullptr)) return -1;
    return row;
}

}  // namespace

// Recipient

bool Solent5FaxRecipient::setRecipientData(const char* key, const char* value)
{
    // A null value empties the field. The explicit std::string selects the other overload; passing
    // the pointer on would call this one again.
    return setRecipientData(key, std::string(value != nullptr ? value : ""));
}

// An unknown key changes nothing and returns false. The range test also covers keys that stand in
// the list beyond the fields a recipient stores.
bool Solent5FaxRecipient::setRecipientData(const char* key, const std::string& value)
{
    const int position = KeyPosition(key);
    if (position < 1 || position > kKeys) return false;
    fields_[position - 1] = value;
    // The dialled form is derived from the typed number, so it is renewed with each change of that
    // field.
    if (position == kFaxNumberKey) cleanseFaxNumber();
    return true;
}

// Null stands for an unknown key and for an empty field alike. The pointer leads into the
// recipient and is good only until that field changes or the recipient is deleted.
const char* Solent5FaxRecipient::getRecipientData(const char* key) const
{
    const int position = KeyPosition(key);
    if (position < 1 || position > kKeys || fields_[position - 1].empty()) return nullptr;
    return fields_[position - 1].c_str();
}

std::string Solent5FaxRecipient::text(const char* key) const
{
    const char* value = getRecipientData(key);
    return value != nullptr ? value : "";
}

// Turns "(555) 123-4567,9" into "5551234567,9", or into "5551234567-9" where the dialect writes a
// comma as a dash. Other characters pass unchanged.
void Solent5FaxRecipient::cleanseFaxNumber()
{
    cleansed_.clear();
    for (const char c : fields_[kFaxNumberKey - 1]) {
        if (c == '(' || c == ')' || c == ' ' || c == '-') continue;
        // The dashes a comma becomes come after the typed dashes are gone, so they stay.
        cleansed_ += c == ',' && dialect_->commaAsDash ? '-' : c;
    }
}

// The returned text is held in pdl_, so the next assembly on the same recipient, by either
// overload, replaces it.
const char* Solent5FaxRecipient::assembleFaxRcptPDLString(const char* dialingPrefix,
                                                          const char* linePrefix)
{
    if (dialect_->vrmkFax) {
        // The recipient's group of the ZOLT ticket, whose own prefix its lines carry.
        pdl_ = older::VrmkFaxRecipientLines(older::VrmkFaxJob{}.linePrefix,
                                            dialingPrefix != nullptr ? dialingPrefix : "",
                                            {fields_[0], cleansed_, fields_[5]});
        return pdl_.c_str();
    }
    pdl_ = older::FaxRecipientLines(linePrefix != nullptr ? linePrefix : "", dialingPrefix,
                                    cleansed_, fields_[5]);
    return pdl_.c_str();
}

// The caller supplies the mailbox here, while the number is still the recipient's own cleansed
// one.
const char* Solent5FaxRecipient::assembleFaxRcptPDLString(const std::string& linePrefix,
                                                          const std::string& speedCode,
                                                          const std::string& mailbox,
                                                          const std::string& dialingPrefix,
                                                          const std::string& passcode)
{
    pdl_ = older::DirectFaxRecipientLine(linePrefix, speedCode, cleansed_, mailbox, dialingPrefix,
                                         passcode);
    return pdl_.c_str();
}

// Joins name and typed number with nothing between: "Sales" and "555-0100" give "Sales555-0100".
// The same number typed without its dash makes another key.
std::string Solent5FaxRecipient::recipientKey() const
{
    return fields_[0] + fields_[kFaxNumberKey - 1];
}

// Copies the type and all fields by value. The cleansed number is left out because it can be
// derived again.
Solent5FaxRecipient::Held Solent5FaxRecipient::held() const
{
    return {type_, std::vector<std::string>(std::begin(fields_), std::end(fields_))};
}

void Solent5FaxRecipient::take(const Held& held)
{
    type_ = held.type;
    // The smaller of the two sizes is copied, so a short or long set of texts cannot run past
    // either end.
    std::copy_n(held.fields.begin(), std::min<std::size_t>(held.fields.size(), kKeys), fields_);
    cleanseFaxNumber();
}

bool Solent5FaxRecipient::assembleXMLRecipientData(std::string* out) const
{
    if (out == nullptr) return false;
    *out = "      <Recipient Key=\"" + older::TicketXmlValue(recipientKey()) + "\">\r\n";
    // The numbers are key positions, not places in the output: the fax number, key 4, is written
    // before the phone, key 3.
    const std::pair<const char*, int> elements[] = {{"Name", 1},      {"Organization", 2},
                                                    {"FaxNumber", 4}, {"Phone", 3},
                                                    {"Email", 5},     {"Mailbox", 6}};
    // An empty field still gets its element, so each recipient has the same six.
    for (const auto& [element, key] : elements) {
        *out += std::string("         <") + element + ">" +
                older::TicketXmlValue(fields_[key - 1]) + "</" + element + ">\r\n";
    }
    *out += "      </Recipient>\r\n";
    return true;
}

// Recipient list

bool Solent5FaxRecipientList::addFaxRecipient(Solent5FaxRecipient* recipient)
{
    // The list keeps the pointer itself and does not look for duplicates; callers that want none
    // ask by key first.
    if (recipient == nullptr) return false;
    elements_.push_back(recipient);
    return true;
}

// Forgets the recipients without deleting them, for use when another list still holds them. The
// walk position is set anew because clearing makes the old one invalid.
void Solent5FaxRecipientList::clearAllFaxRecipients()
{
    elements_.clear();
    walk_ = elements_.end();
}

// Positions count from 0. A successful call also moves the walk position, so the next walk without
// restart returns this same recipient.
Solent5FaxRecipient* Solent5FaxRecipientList::getFaxRecipientN(int position)
{
    if (position < 0 || position >= recipientListSize()) return nullptr;
    walk_ = std::next(elements_.begin(), position);
    return *walk_;
}

// Pass true for the first recipient and false for those after it; null marks the end. Looking up
// by position or key, or removing, moves the same position.
Solent5FaxRecipient* Solent5FaxRecipientList::walkFaxRecipientList(bool restart)
{
    if (restart) walk_ = elements_.begin();
    if (walk_ == elements_.end()) return nullptr;
    return *walk_++;
}

// Deletes the recipient as well, so any other list that shares the pointer must have dropped it
// before. The walk goes on with the one that followed.
bool Solent5FaxRecipientList::removeFaxRecipient(Solent5FaxRecipient* recipient)
{
    const auto found = std::find(elements_.begin(), elements_.end(), recipient);
    if (recipient == nullptr || found == elements_.end()) return false;
    walk_ = elements_.erase(found);
    delete recipient;
    return true;
}

bool Solent5FaxRecipientList::removeAllFaxRecipients()
{
    for (Solent5FaxRecipient* recipient : elements_) delete recipient;
    // The pointers are dead after the loop, so the list is emptied at once.
    clearAllFaxRecipients();
    return true;
}

// Copies pointers, so afterwards both lists hold the same recipients and only one of them may
// delete them. A list is not appended to itself.
bool Solent5FaxRecipientList::appendRecipientList(Solent5FaxRecipientList* other)
{
    if (other == nullptr || other == this || other->elements_.empty()) return false;
    elements_.insert(elements_.end(), other->elements_.begin(), other->elements_.end());
    return true;
}

// Compares keys exactly and leaves the walk position on the match, or at the end when there is
// none.
Solent5FaxRecipient* Solent5FaxRecipientList::getFaxRecipientByKey(const std::string& key)
{
    for (walk_ = elements_.begin(); walk_ != elements_.end(); ++walk_) {
        if ((*walk_)->recipientKey() == key) return *walk_;
    }
    return nullptr;
}

// Session

Solent5FaxRecipientList* Solent5Fax::list(int listId)
{
    // Number 2 has no list of its own here; the count treats it as 1, and the redraw ignores it.
    switch (listId) {
        case 1:
            return &current_;
        case 3:
            return &temporary_;
        case 4:
            return &group_;
        default:
            return nullptr;
    }
}

// The name decides what out must point to: a bool for the cover page, an int for the index. An
// unknown name leaves it untouched.
bool Solent5Fax::getFaxParameter(const char* name, void* out)
{
    if (name == nullptr || out == nullptr) return false;
    if (std::strcmp(name, "flFaxCoverPage") == 0) {
        *static_cast<bool*>(out) = coverPage;
        return true;
    }
    // Despite the name this is the selected row of the phonebook view, not a position in the job's
    // list; -1 means none.
    if (std::strcmp(name, "CurrentFaxRecipientIndex") == 0) {
        *static_cast<int*>(out) = SelectedRow(older::FaxViewObjects().phonebook);
        return true;
    }
    return false;
}

// Sets mode and line prefix together so that they always match: "PJL" gives 2 and "@PJL COMMENT ",
// any other value or null gives 1 and "%%". Other names are accepted and ignored.
bool Solent5Fax::setFaxParameter(const char* name, const char* value)
{
    if (name != nullptr && std::strcmp(name, "PDLMode") == 0) {
        const bool pjl = value != nullptr && std::strcmp(value, "PJL") == 0;
        pdlMode = pjl ? 2 : 1;
        linePrefix = pjl ? "@PJL COMMENT " : "%%";
    }
    return true;
}

// The recipient must come from new and not be deleted by the caller afterwards, since the
// session's removals delete it.
bool Solent5Fax::addFaxRecipient(Solent5FaxRecipient* recipient, bool temporary)
{
    return (temporary ? temporary_ : current_).addFaxRecipient(recipient);
}

Solent5FaxRecipient* Solent5Fax::getFaxRecipientN(int position, int listId)
{
    if (listId != 1 && listId != 3) return nullptr;
    return list(listId)->getFaxRecipientN(position);
}

int Solent5Fax::getRecipientListCount(int listId)
{
    if (listId == 2) listId = 1;
    Solent5FaxRecipientList* recipients = list(listId);
    return recipients != nullptr ? recipients->recipientListSize() : 0;
}

bool Solent5Fax::removeFaxRecipient(Solent5FaxRecipient* recipient, bool fromTemporary)
{
    // The group goes first: it shares the pointer, and its redraw must not meet a deleted
    // recipient.
    if (!fromTemporary) leaveGroup(recipient);
    return (fromTemporary ? temporary_ : current_).removeFaxRecipient(recipient);
}

bool Solent5Fax::removeFaxRecipientN(int position, bool fromTemporary)
{
    Solent5FaxRecipientList& recipients = fromTemporary ? temporary_ : current_;
    Solent5FaxRecipient* recipient = recipients.getFaxRecipientN(position);
    if (!fromTemporary) leaveGroup(recipient);
    const bool removed = recipients.removeFaxRecipient(recipient);
    // A position out of range finds no recipient and removes nothing. Whether the caller hears of
    // that is up to the dialect; one that does not report gets true in every case.
    return removed || !older::ActiveFaxDialect().removeNReportsResult;
}

// Takes the recipient out of the group without deleting it. The sizes are compared so that the
// group's view is redrawn only when a member really left.
void Solent5Fax::leaveGroup(const Solent5FaxRecipient* recipient)
{
    if (recipient == nullptr) return;
    Solent5FaxRecipientList::Elements& members = *group_.getListObject();
    const auto before = members.size();
    members.remove(const_cast<Solent5FaxRecipient*>(recipient));
    if (members.size() == before) return;
    // The list's walk position may have stood on the member that left.
    group_.walkFaxRecipientList(true);
    updatePBEntryList(4);
}

bool Solent5Fax::isFaxRecipientAlreadyInList(const std::string& key)
{
    // An empty key would match a recipient with neither name nor number, so it is never treated as
    // a duplicate.
    if (key.empty()) return false;
    return current_.getFaxRecipientByKey(key) != nullptr ||
           temporary_.getFaxRecipientByKey(key) != nullptr;
}

bool Solent5Fax::removeAllFaxRecipients(int listId)
{
    // The group's members are the job's recipients: the group never deletes them, and it loses
    // them with the job's list.
    if (listId == 4) {
        setGroupRecipientList(true);
        return true;
    }
    Solent5FaxRecipientList* recipients = list(listId);
    // The group is emptied and redrawn while its members still exist; after the deletion its view
    // would be filled from dead pointers.
    if (listId == 1 && group_.recipientListSize() > 0) setGroupRecipientList(true);
    return recipients != nullptr && recipients->removeAllFaxRecipients();
}

void Solent5Fax::clearAllFaxRecipients(int listId)
{
    if (Solent5FaxRecipientList* recipients = list(listId)) recipients->clearAllFaxRecipients();
}

void Solent5Fax::appendTmpFaxRecipientList()
{
    // The job's list takes over the pointers, so the temporary list is cleared below and not
    // removed from, which would delete the recipients just handed over. With no picks the job's
    // view is left as it is.
    if (current_.appendRecipientList(&temporary_)) updatePBEntryList(1);
    temporary_.clearAllFaxRecipients();
    updatePBEntryList(3);
}

// With false the job's recipients are added to the members already there, so an empty group has to
// come first if it is to equal the job's list.
void Solent5Fax::setGroupRecipientList(bool clear)
{
    if (clear) {
        group_.clearAllFaxRecipients();
    } else {
        group_.appendRecipientList(&current_);
    }
    updatePBEntryList(4);
}

// Two members named Sales and Support give ",uSales,uSupport". A member without a name is skipped,
// yet the result is still true.
bool Solent5Fax::assembleGroupMemberListData(std::string& text)
{
    // Emptied first: a group without members must not keep the previous group's text.
    text.clear();
    if (group_.recipientListSize() == 0) return false;
    for (Solent5FaxRecipient* member : *group_.getListObject()) {
        const char* name = member->getRecipientData("RecipientName");
        if (name != nullptr) text += std::string(",u") + name;
    }
    return true;
}

// The selected row serves as the list position, which holds because the redraw adds rows in list
// order. Without a selection the row is -1 and the result null.
Solent5FaxRecipient* Solent5Fax::getCurrentFaxRecipient(int listId)
{
    const older::FaxViews& views = older::FaxViewObjects();
    if (listId != 1 && listId != 3) return nullptr;
    const int row = SelectedRow(listId == 1 ? views.recipients : views.picks);
    return list(listId)->getFaxRecipientN(row);
}

// Redraws the view that belongs to the list: 4 is the group, 3 the picks, and any other number
// except 2 the job's recipients.
void Solent5Fax::updatePBEntryList(int listId)
{
    const older::FaxViews& views = older::FaxViewObjects();
    GTKObject* view = views.recipients;
    Solent5FaxRecipientList* recipients = &current_;
    if (listId == 2) return;
    if (listId == 4) {
        view = views.group;
        recipients = &group_;
    } else if (listId == 3) {
        view = views.picks;
        recipients = &temporary_;
    }
    if (recipients == &current_) {
        for (const char* button :
             {"LanFax Details Button", "LanFax Save Entry Button", "LanFax Remove Button"}) {
            SetWidgetPropertyByName(button, "Sensitivity", nullptr, 0, 0, 0.0f);
        }
        // Saving a group needs at least one recipient, so this button follows the list's size. All
        // four buttons are set before the view is tested and so change even without one.
        const bool empty = current_.recipientListSize() == 0;
        SetWidgetPropertyByName("LanFax Save Group Button", "Sensitivity", nullptr, empty ? 0 : 1,
                                0, 0.0f);
    }
    if (view == nullptr) return;
    view->clearListItems();
    const FaxDialogProfile& profile = older::FaxDialog();
    // The lookup by position moves the list's walk position, so a walk in progress has to restart
    // after a redraw.
    for (int i = 0; i < recipients->recipientListSize(); ++i) {
        Solent5FaxRecipient* recipient = recipients->getFaxRecipientN(i);
        if (recipient == nullptr) break;
        // A group shows its name alone.
        const bool group = recipient->getRecipientType() == 2;
        // Columns 2 to 5 are fixed, and name and number go where the profile says. Those two must
        // stay clear of 2 to 5, since the later assignments would overwrite them.
        std::vector<std::string> cells(6);
        cells[profile.nameColumn] = recipient->text("RecipientName");
        if (!group) {
            cells[profile.numberColumn] = recipient->text("RecipientFaxNumber");
            cells[2] = recipient->text("RecipientOrganization");
            cells[3] = recipient->text("RecipientPhone");
            cells[4] = recipient->text("RecipientEmail");
            cells[5] = recipient->text("RecipientMailbox");
        }
        older::AddListRow(*view, cells, !group || profile.fullListRows);
    }
}

// Keeps copies and not pointers, so they outlast the deletion of the recipients. A second call
// replaces the earlier set.
void Solent5Fax::rememberRecipients()
{
    remembered_.emplace();
    for (const Solent5FaxRecipient* recipient : *current_.getListObject())
        remembered_->push_back(recipient->held());
}

// Returns true only when the list was changed back. The remembered set is used up either way, and
// redrawing the job's view is left to the caller.
bool Solent5Fax::putBackRecipients()
{
    if (!remembered_) return false;
    std::vector<Solent5FaxRecipient::Held> now;
    for (const Solent5FaxRecipient* recipient : *current_.getListObject())
        now.push_back(recipient->held());
    const std::vector<Solent5FaxRecipient::Held> before = std::move(*remembered_);
    remembered_.reset();
    // The comparison covers type, fields and order; an untouched list keeps its recipients and its
    // group.
    if (now == before) return false;
    // The recipients added since go, those removed or changed come back as they were.
    removeAllFaxRecipients(1);
    for (const Solent5FaxRecipient::Held& held : before) {
        // These are new objects, so pointers to the former recipients must not be used any more.
        Solent5FaxRecipient* recipient = older::NewFaxRecipient();
        recipient->take(held);
        current_.addFaxRecipient(recipient);
    }
    return true;
}

void Solent5Fax::forgetRecipients()
{
    remembered_.reset();
}

bool Solent5Fax::CheckFaxInfo()
{
    // True only when recipients are there already. Otherwise the fax window is opened and the
    // answer is false, even if some are added in it, so the caller has to ask again.
    if (current_.recipientListSize() > 0) return true;
    if (void (*invoke)() = older::ActiveFaxDialect().invokeFaxDialog) {
        invoke();
    } else {
        M5InvokeFaxDialog();
    }
    return false;
}

namespace older {

const FaxDialect kPluginFaxDialect{};

// Adds the row first and then fills it column by column. Unless whole is set, empty cells at the
// end are dropped: "Sales" followed by five empty cells sets one column. Empty cells before a
// filled one stay.
void AddListRow(GTKObject& view, const std::vector<std::string>& cells, bool whole)
{
    std::size_t end = cells.size();
    while (!whole && end > 0 && cells[end - 1].empty()) --end;
    view.setWidgetProperty("AddMVCListRow");
    for (std::size_t column = 0; column < end; ++column) {
        view.setWidgetProperty("SetMVCListRowData", "String", cells[column].c_str(),
                               static_cast<int>(column));
    }
}

const FaxDialect& ActiveFaxDialect()
{
    return *gDialect;
}

// Only the address is kept, so the dialect must live as long as it is in use. It has to be set
// before the start routine, which picks the session type by it.
void UseFaxDialect(const FaxDialect& dialect)
{
    gDialect = &dialect;
}

// The caller owns the new recipient until it is added to a list.
Solent5FaxRecipient* NewFaxRecipient()
{
    return gDialect->newRecipient != nullptr ? gDialect->newRecipient() : new Solent5FaxRecipient;
}

bool StartFaxComponent()
{
    const FaxDialect& dialect = ActiveFaxDialect();
    // An existing session is kept, so a repeated start does not lose its recipients; it is
    // registered again whenever there is a director.
    auto createSession = [&dialect] {
        if (pFaxSession == nullptr) {
            pFaxSession = dialect.newSession != nullptr ? dialect.newSession() : new Solent5Fax;
        }
        if (pDriverDirector != nullptr)
            pDriverDirector->registerResource("FaxSession", pFaxSession);
    };
    // Decides what a failed start leaves behind: here the session exists before the windows are
    // parsed, otherwise it is made only once all five views are found.
    if (dialect.sessionBeforeWindows) createSession();
    if (pDriverDirector == nullptr || !pDriverDirector->parseXMLBuffer(pLanFaxXMLData))
        return false;
    for (const char* button : {"LanFax Details Button", "LanFax Save Group Button",
                               "LanFax Save Entry Button", "LanFax Remove Button"}) {
        SetWidgetPropertyByName(button, "Sensitivity", nullptr, 0, 0, 0.0f);
    }
    // The lookups have to follow the parsing that builds the widgets. The session's methods use
    // these stored pointers and do not search again.
    FaxViews& views = FaxViewObjects();
    views.recipients = GetWidgetByName("LanFax Recipient List");
    views.phonebook = GetWidgetByName("Fax PB List");
    views.picks = GetWidgetByName("Fax Cur Recipient List");
    views.group = GetWidgetByName("LanFaxAddGroup Group List");
    views.searchStatus = GetWidgetByName("Search Status");
    if (views.recipients == nullptr || views.phonebook == nullptr || views.picks == nullptr ||
        views.group == nullptr || views.searchStatus == nullptr) {
        LogMessage(2, "OlderPlugin", "InitializeFaxComponent() - the fax window lacks a list");
        return false;
    }
    if (!dialect.sessionBeforeWindows) createSession();
    // The windows' texts are held where they are given as well: a library's windows are built
    // before the command line is read.
    if (pDriverGlobals != nullptr) pDriverGlobals->addTypedTexts(dialect.typedTexts);
    KeepFaxPagesAsBuilt();
    // The phonebooks decide the result; if they fail, the session and the windows stay in place.
    return InitializePhonebooks();
}

LaterWindow LaterFaxWindow()
{
    return {pLanFaxXMLData, ActiveFaxDialect().typedTexts};
}

FaxViews& FaxViewObjects()
{
    // One shared record whose pointers the start routine fills in; the session's methods check
    // their view for null before using it.
    static FaxViews views;
    return views;
}

}  // namespace older
