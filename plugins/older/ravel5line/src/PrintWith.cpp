// Line A's Print-With list: the order of the printer's saved job names and the rows of its
// printer file list.
#include <olderplugin/Ravel5PrintWith.h>

#include <basekit/Logging.h>
#include <basekit/PassCodeScrambler.h>
#include <basekit/Spooling.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/Ravel5Line.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/GTKObject.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>
#include <uikit/HttpSession.h>
#include <uikit/XercesXMLObject.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace older::ravel5line {

namespace {

// Widgets are looked up by these names in each callback and no pointer to them is kept, so every
// user has to allow for a lookup that finds nothing.
constexpr const char* kPrinterList = "Printer File List";
constexpr const char* kDocumentList = "PrintWith Document List";
constexpr const char* kDialog = "PrintWithJobTypeDialog";
// The row picture of a kind (1 to 3); null for another.
const char* KindPicture(int kind)
{
    // The range is tested before the index is used, so a kind read back from a list row can be
    // passed in as it is.
    return kind >= 1 && kind <= 3 ? Profile().printWithPictures[kind] : nullptr;
}

// What the dialog keeps between its callbacks (the window's one thread).
struct PrintWithState {
    // Emptied at the start of each fetch, so after a failed one it holds nothing even though the
    // list on screen still has its earlier rows.
    SavedJobNames names;
    // 0 lists shared and personal jobs together, 1 the shared ones, 2 the personal ones. Anything
    // but 1 needs a passcode.
    int savedJobType = 0;
    // The address as it was when the list was last opened; PWManageButtonCB builds its page from
    // this one and does not ask the driver again.
    std::string printerAddress;
    // Set by both OK and Cancel of the passcode dialog and used up by the next
    // OpenPrintWithDialog. Without it, cancelling with an empty passcode would bring the same
    // question up again without end.
    bool passcodeAnswered = false;
    // The document list is not cleared between openings, so this keeps a second current job row
    // out. PrintWithDocument also takes it as the sign that the list has been set up.
    bool currentJobRowAdded = false;
    // The passcode as it stood when its dialog came up, for Cancel to put back.
    std::string lastPasscode;
};
// Built at the first call and kept for the life of the process, so the document list's flag and
// the last passcode outlast a closed dialog.
PrintWithState& State()
{
    static PrintWithState state;
    return state;
}

// Reads a text widget through a buffer of `size` bytes; a failed read gives an empty string, the
// same as an empty entry.
std::string WidgetValue(const char* widget, std::size_t size)
{
    std::string text(size, '\0');
    if (!GetWidgetPropertyByName(widget, "Value", text.data(), size, nullptr, nullptr, nullptr))
        return {};
    // Cuts the zero bytes left over from the buffer. A std::string keeps a zero after its last
    // character, so strlen stops even when all `size` bytes are filled.
    text.resize(std::strlen(text.c_str()));
    return text;
}

void Sensitive(const char* widget, bool sensitive)
{
    SetWidgetPropertyByName(widget, "Sensitivity", nullptr, sensitive ? 1 : 0, 0, 0.0f);
}

std::string CurrentUserName()
{
    return pDriverGlobals != nullptr ? pDriverGlobals->getCurrentUserName() : std::string();
}

// Adds a row at the end of the list: the kind's picture, the name and the kind.
void AddRow(GTKObject* list, const std::string& name, int kind)
{
    // The row has to be added first: the calls that fill it name a column but no row. Column 0 is
    // the picture, 1 the name, 2 the kind, and the readers below count on these numbers.
    list->setWidgetProperty("AddMVCListRow");
    if (const char* picture = KindPicture(kind))
        list->setWidgetProperty("SetMVCListRowData", "Picture", picture, 0);
    list->setWidgetProperty("SetMVCListRowData", "String", name.c_str(), 1);
    list->setWidgetProperty("SetMVCListRowData", "Integer", std::to_string(kind).c_str(), 2);
}

// The last of the selected rows, or -1 when there is no list, no selection, or an index past the
// end. getMVCListLastRow is used as the number of rows, so the highest valid index is one less.
int SelectedRow(const GTKObject* list)
{
    const std::vector<int> rows =
        list != nullptr ? list->getSelectedListRows() : std::vector<int>{};
    return rows.empty() || rows.back() >= list->getMVCListLastRow() ? -1 : rows.back();
}

// A name's byte as the printer list orders it: ASCII capitals folded, compared signed, so that a
// byte from 128 up sorts below every ASCII character.
signed char SortKey(char c)
{
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // The cast gives the same order where plain char is unsigned. Byte 0xC3, for example, becomes
    // -61 and sorts before 'a', which is 97.
    return static_cast<signed char>(c);
}

}  // namespace

// When one name is the beginning of the other, the shorter comes first: "Plan" before "plan b".
// "Report" and "report" are equal, so the result is false both ways round, as the standard sort
// requires of its comparison.
bool JobSort(const std::string& a, const std::string& b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const signed char left = SortKey(a[i]);
        const signed char right = SortKey(b[i]);
        if (left != right) return left < right;
    }
    return a.size() < b.size();
}

// Walks the nodes in document order and remembers which group element came last; each name goes to
// that group, and a name before any group is dropped. False means there was no node at all, while
// a document without jobs gives true and two empty lists.
bool ReadSavedJobNames(XercesXMLObject& parser, SavedJobNames& names)
{
    names = {};
    // Counted in bytes; PWAddButtonCB cuts at the same length.
    constexpr std::size_t kLongestName = 511;
    std::vector<std::string>* group = nullptr;
    parser.createElementTextIterator();
    bool stepped = parser.getNextNodeBlind();
    if (!stepped) return false;
    while (stepped) {
        const std::string node = parser.getNodeNameString();
        if (node == "sharedJobs") {
            group = &names.shared;
        } else if (node == "personalJobs") {
            group = &names.personal;
        } else if (node == "name") {
            // This step already moves past the name element. If no text follows, the loop starts
            // over without the step at its bottom, so a group element right after an empty name is
            // still noticed.
            stepped = parser.getNextNodeBlind();
            // A name without text is no job; the node after it is read as any other.
            if (!stepped || parser.getNodeNameString() != "#text") continue;
            std::string name = parser.getNodeAttributeString();
            if (group != nullptr) group->push_back(name.substr(0, kLongestName));
        }
        stepped = parser.getNextNodeBlind();
    }
    // Names that JobSort holds equal keep the printer's order. PrinterFileRows merges the two
    // lists and depends on both being sorted by this same rule.
    std::stable_sort(names.shared.begin(), names.shared.end(), JobSort);
    std::stable_sort(names.personal.begin(), names.personal.end(), JobSort);
    return true;
}

// Downloads the job list, parses it and hands it to ReadSavedJobNames. The names are emptied
// first, so a failed download or parse leaves none from an earlier fetch. The session lives for
// one call only.
bool GetSavedJobList(int savedJobType, const std::string& credentials, const std::string& address,
                     SavedJobNames& names)
{
    names = {};
    const std::unique_ptr<HttpSession> session(CreateHttpSession());
    std::string body;
    if (!session->HttpGetFile(savedJobType, credentials.c_str(), address.c_str(), body, true)) {
        return false;
    }
    // One parser for the process, as the window keeps it.
    static XercesXMLObject* parser = CreateXMLParser();
    if (!parser->DOMParseXMLBuffer(body.c_str(), nullptr)) return false;
    return ReadSavedJobNames(*parser, names);
}

// The user name and passcode joined by a colon and put in Base64, the shape HTTP Basic
// authentication uses. With an empty passcode the text ends in the colon.
std::string SavedJobCredentials(const std::string& userName, const std::string& passcode)
{
    return kest::Base64Text(userName + ":" + passcode);
}

std::string SavedJobsPageUrl(const std::string& address, int savedJobType)
{
    // A host name or IPv4 address, optionally ":" and a port: a device answer or a stored
    // setting can put nothing else (a user, a path, an option for the browser) into the URL.
    const std::size_t colon = address.find(':');
    const std::string host = address.substr(0, colon);
    const bool hostValid = !host.empty() && host.size() <= 253 && host.front() != '-' &&
                           host.find_first_not_of(
                               "abcdefghijklmnopqrstuvwxyz"
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") == std::string::npos;
    bool portValid = colon == std::string::npos;
    if (!portValid) {
        const std::string port = address.substr(colon + 1);
        // The order matters: std::stoi throws on text without digits and on numbers too large for
        // an int, so the empty, length and digit tests come before it. "99999" gets through those
        // and fails the range; in "80:90" the second colon fails the digit test.
        portValid = !port.empty() && port.size() <= 5 &&
                    port.find_first_not_of("0123456789") == std::string::npos &&
                    std::stoi(port) >= 1 && std::stoi(port) <= 65535;
    }
    if (!hostValid || !portValid) return {};
    return "http://" + address +
           (savedJobType == 1 ? "/sharedsavedjobs.html" : "/personalsavedjobs.html");
}

// Tries the browsers in turn and stops at the first that runs. An empty URL returns false before
// any is tried and without a log entry, leaving the caller to show its warning.
bool OpenSavedJobsPage(const std::string& url)
{
    if (url.empty()) return false;
    std::string failure;
    for (const char* browser : {"firefox", "mozilla"}) {
        if (kest::RunProgram({browser, url}, failure)) return true;
    }
    const std::string message = "PWManageButtonCB() - no browser opened " + url + ": " + failure;
    LogMessage(2, "OlderPlugin", message.c_str());
    return false;
}

void OpenPrintWithDialog()
{
    PrintWithState& state = State();
    GTKObject* printerList = GetWidgetByName(kPrinterList);
    GTKObject* documentList = GetWidgetByName(kDocumentList);
    if (printerList == nullptr || documentList == nullptr) {
        LogMessage(2, "OlderPlugin", "JobTypeSetCallback() - Cannot find the Print With lists");
        return;
    }
    // Column 1 holds the name, so a search looks through the names and not the kinds.
    printerList->setMVCListSearchColumn(1);
    documentList->setMVCListSearchColumn(1);
    state.savedJobType = FeatureIndex("SavedJobType", 0);
    const std::string user = CurrentUserName();
    SetWidgetPropertyByName("PWUsername", "WidgetText", user.c_str(), 0, 0, 0.0f);
    // A list with personal jobs asks for their passcode first; its answer opens the dialog again.
    if (WidgetValue("PWPassCode", 12).empty() && state.savedJobType != 1 &&
        !state.passcodeAnswered) {
        // Nothing has been fetched or added yet, so leaving here is harmless to the lists; the
        // dialog's answer starts this function over from the top.
        InvokePWPasscodeDialog();
        return;
    }
    // Used up here, so a later opening with an empty passcode asks again.
    state.passcodeAnswered = false;
    const std::string passcode = WidgetValue("PWPassCode", 12);
    if (passcode.empty() && state.savedJobType != 1) {
        // Without a passcode only the shared jobs can be listed.
        state.savedJobType = 1;
        // The state, the feature and the widget are all set to 1, so that the fetch below and the
        // choice on screen agree.
        SetFeatureWithIndex("SavedJobType", 1, 1, 0);
        SetWidgetPropertyByName("SavedJobType", "Value", nullptr, 1, 0, 0.0f);
    }
    if (!state.currentJobRowAdded) {
        char current[256] = {};
        const bool translated =
            pDriverGlobals != nullptr &&
            pDriverGlobals->translateMessage("Current Job", current, sizeof current);
        // Kind 3 marks the current job; PWJobListSelectionCB knows by it which row may not be
        // removed. The English text stands in when there is no translation.
        AddRow(documentList, translated ? current : "Current Job", 3);
        state.currentJobRowAdded = true;
    }
    const std::string credentials = SavedJobCredentials(user, passcode);
    state.printerAddress = pDriverGlobals != nullptr ? pDriverGlobals->getTargetAddress() : "";
    if (!state.printerAddress.empty()) {
        if (GetSavedJobList(state.savedJobType, credentials, state.printerAddress, state.names)) {
            // Cleared only after a good fetch, so a printer that does not answer leaves the
            // earlier rows in place. The dialog is shown either way.
            printerList->clearListItems();
            const std::vector<PrintWithRow> rows = PrinterFileRows(state.names, state.savedJobType);
            for (const PrintWithRow& row : rows) AddRow(printerList, row.name, row.kind);
            Sensitive("Search String", !rows.empty());
        }
    }
    // A choice made in the open dialog fetches its list again: what Cancel puts back is what
    // the dialog showed when it opened.
    int shown = 0;
    GetWidgetPropertyByName(kDialog, "Visibility", nullptr, 0, nullptr, &shown, nullptr);
    if (shown == 0) RememberDialog(kDialog, nullptr);
    ShowWidget(kDialog, true);
}

// Reads the document list back from the widget in its present order, so moves and removals need no
// record of their own. Until the dialog has been set up once it returns false, with both outputs
// empty.
bool PrintWithDocument(std::vector<PrintWithRow>& rows, std::string& passcode)
{
    rows.clear();
    passcode.clear();
    const GTKObject* list = GetWidgetByName(kDocumentList);
    if (!State().currentJobRowAdded || list == nullptr) return false;
    for (int row = 0; row < list->getMVCListLastRow(); ++row) {
        PrintWithRow entry;
        list->getMVCListIndexedColumnData(row, 1, entry.name, nullptr);
        std::string kind;
        // The kind comes back as a number through the last argument; the text is only there
        // because the call takes one.
        list->getMVCListIndexedColumnData(row, 2, kind, &entry.kind);
        rows.push_back(std::move(entry));
    }
    passcode = WidgetValue("PWPassCode", 12);
    return true;
}

// For type 0 the two sorted lists are merged into one; a type other than 0, 1 and 2 gives no rows.
// On equal names the personal job goes first: shared "Alpha", "Memo" and personal "memo", "Zeta"
// give Alpha (1), memo (2), Memo (1), Zeta (2).
std::vector<PrintWithRow> PrinterFileRows(const SavedJobNames& names, int savedJobType)
{
    std::vector<PrintWithRow> rows;
    const auto add = [&rows](const std::string& name, int kind) { rows.push_back({name, kind}); };
    if (savedJobType == 1) {
        for (const std::string& name : names.shared) add(name, 1);
    } else if (savedJobType == 2) {
        for (const std::string& name : names.personal) add(name, 2);
    } else if (savedJobType == 0) {
        auto shared = names.shared.begin();
        auto personal = names.personal.begin();
        while (shared != names.shared.end() && personal != names.personal.end()) {
            if (JobSort(*shared, *personal))
                add(*shared++, 1);
            else
                add(*personal++, 2);
        }
        // At most one of the two lists has names left here, and they all sort after what has been
        // added.
        for (; shared != names.shared.end(); ++shared) add(*shared, 1);
        for (; personal != names.personal.end(); ++personal) add(*personal, 2);
    }
    return rows;
}

}  // namespace older::ravel5line

// The dialogs' callbacks the window binds by name.
extern "C" {

void SetCurrentSavedJobType()
{
    // A new choice fetches the list again.
    JobTypeSetCallback();
}

void InvokePWPasscodeDialog()
{
    // Kept before the dialog is shown, since typing in it changes the same widget.
    older::ravel5line::State().lastPasscode = older::ravel5line::WidgetValue("PWPassCode", 12);
    older::ravel5line::Sensitive("PWPasscodeOkButton",
                                 !older::ravel5line::State().lastPasscode.empty());
    older::ShowWidget("PWPasscodeDialog", true);
}

void PWPasscodeTextCB()
{
    older::ravel5line::Sensitive("PWPasscodeOkButton",
                                 !older::ravel5line::WidgetValue("PWPassCode", 12).empty());
}

void PWPasscodeOk()
{
    older::ShowWidget("PWPasscodeDialog", false);
    older::ravel5line::State().passcodeAnswered = true;
    JobTypeSetCallback();
}

void PWPasscodeCancel()
{
    older::ShowWidget("PWPasscodeDialog", false);
    older::ravel5line::PrintWithState& state = older::ravel5line::State();
    state.passcodeAnswered = true;
    // Has to be put back before the list is opened again, which reads this widget. If the old
    // passcode was empty, OpenPrintWithDialog falls back to the shared jobs.
    SetWidgetPropertyByName("PWPassCode", "Value", state.lastPasscode.c_str(), 0, 0, 0.0f);
    JobTypeSetCallback();
}

void PWManageButtonCB()
{
    const older::ravel5line::PrintWithState& state = older::ravel5line::State();
    const std::string url =
        older::ravel5line::SavedJobsPageUrl(state.printerAddress, state.savedJobType);
    if (older::ravel5line::OpenSavedJobsPage(url)) {
        // The user may change the saved jobs on that page, so the list is fetched again.
        JobTypeSetCallback();
        return;
    }
    // The user copies the page's address into a browser (none when the printer's address could
    // not go into one).
    SetWidgetPropertyByName("PWManageWarningURL", "Value", url.c_str(), 0, 0, 0.0f);
    older::ShowWidget("PWManageWarningDialog", true);
}

void PWManageDialogOk()
{
    older::ShowWidget("PWManageWarningDialog", false);
}

void PWPrinterListSelectionCB()
{
    older::ravel5line::Sensitive(
        "PW Add Button",
        older::ravel5line::SelectedRow(GetWidgetByName(older::ravel5line::kPrinterList)) >= 0);
}

// Copies the selected printer row to the end of the document list. Rows already there are not
// compared, so the same job can be added more than once.
void PWAddButtonCB()
{
    GTKObject* printerList = GetWidgetByName(older::ravel5line::kPrinterList);
    GTKObject* documentList = GetWidgetByName(older::ravel5line::kDocumentList);
    if (printerList == nullptr || documentList == nullptr) return;
    std::string name;
    if (!printerList->getMVCListSelectedColumnData(1, name, nullptr)) return;
    std::string kindText;
    int kind = 0;
    printerList->getMVCListSelectedColumnData(2, kindText, &kind);
    documentList->setWidgetProperty("AddMVCListRow");
    documentList->setWidgetProperty("SetMVCListRowData", "String", name.substr(0, 511).c_str(), 1);
    // Another kind, or the 0 left by a failed read, gives a row with a name only.
    if (kind == 1 || kind == 2) {
        documentList->setWidgetProperty("SetMVCListRowData", "Picture",
                                        older::ravel5line::KindPicture(kind), 0);
        documentList->setWidgetProperty("SetMVCListRowData", "Integer",
                                        std::to_string(kind).c_str(), 2);
    }
}

void PWJobListSelectionCB()
{
    const GTKObject* list = GetWidgetByName(older::ravel5line::kDocumentList);
    const int row = older::ravel5line::SelectedRow(list);
    // A missing list also gives -1, so the list is not touched below unless it exists.
    if (row < 0) {
        for (const char* button :
             {"Document Remove Button", "Document Move Up Button", "Document Move Down Button"})
            older::ravel5line::Sensitive(button, false);
        return;
    }
    older::ravel5line::Sensitive("Document Remove Button", true);
    // Of three rows, row 0 cannot go up and row 2 cannot go down; a single row can do neither.
    older::ravel5line::Sensitive("Document Move Up Button", row != 0);
    older::ravel5line::Sensitive("Document Move Down Button", row != list->getMVCListLastRow() - 1);
    // The current job is moved, never removed.
    std::string kindText;
    // Stays 0 when the kind cannot be read, and the row then counts as removable.
    int kind = 0;
    list->getMVCListIndexedColumnData(row, 2, kindText, &kind);
    if (kind == 3) older::ravel5line::Sensitive("Document Remove Button", false);
}

void PWMoveUpButtonCB()
{
    GTKObject* list = GetWidgetByName(older::ravel5line::kDocumentList);
    const int row = older::ravel5line::SelectedRow(list);
    if (row < 0 || !list->swapMVCListRows(row, true)) return;
    // `row` is the position before the swap, so 1 means the row is now at the top. Whatever it
    // passed is below it, which is why Move Down is switched on.
    if (row == 1) older::ravel5line::Sensitive("Document Move Up Button", false);
    older::ravel5line::Sensitive("Document Move Down Button", true);
}

void PWMoveDownButtonCB()
{
    GTKObject* list = GetWidgetByName(older::ravel5line::kDocumentList);
    const int row = older::ravel5line::SelectedRow(list);
    if (row < 0 || !list->swapMVCListRows(row, false)) return;
    // Also the position before the swap: of four rows, row 2 has just become row 3, the last.
    if (row == list->getMVCListLastRow() - 2)
        older::ravel5line::Sensitive("Document Move Down Button", false);
    older::ravel5line::Sensitive("Document Move Up Button", true);
}

void PWRemoveButtonCB()
{
    GTKObject* list = GetWidgetByName(older::ravel5line::kDocumentList);
    const int row = older::ravel5line::SelectedRow(list);
    // The kind is not tested here; the current job's row stays because PWJobListSelectionCB greys
    // the Remove button for it.
    if (row >= 0) list->clearListItem(row);
}

void PrintWithOk()
{
    // Nothing is stored on OK, since PrintWithDocument reads the list itself when it is asked.
    older::ShowWidget(older::ravel5line::kDialog, false);
}

void PrintWithCancel()
{
    // The document list stays as it was left: the ticket reads it. The choices go back.
    older::PutBackDialog(older::ravel5line::kDialog, nullptr);
    older::ShowWidget(older::ravel5line::kDialog, false);
}

}  // extern "C"
