// The LAN fax window's LDAP directory: the server the printer names, reached anonymously.
#include <olderplugin/LanFaxDialogs.h>

#include <olderplugin/FaxDialogProfile.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/PrinterStatus.h>

#include <basekit/Logging.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>
#include <uikit/LDAPSession.h>

#include <string>

namespace {

void Show(const char* widget, bool shown)
{
    SetWidgetPropertyByName(widget, "Visibility", nullptr, shown ? 1 : 0, 0, 0.0f);
}

void SetText(const char* widget, const std::string& text)
{
    SetWidgetPropertyByName(widget, "WidgetText", text.c_str(), 0, 0, 0.0f);
}

// The directory session: made at the first set-up with the printer's server and kept.
LDAPSession* pLDAPSession = nullptr;

}  // namespace

namespace older {

namespace {

// The directory the printer would name when a test gives one (no status session needed).
std::string* gTestServer = nullptr;
std::string* gTestRoot = nullptr;

}  // namespace

void SetLDAPServerForTesting(const char* server, const char* searchRoot)
{
    delete gTestServer;
    delete gTestRoot;
    gTestServer = server != nullptr ? new std::string(server) : nullptr;
    gTestRoot = searchRoot != nullptr ? new std::string(searchRoot) : nullptr;
}

std::string LDAPSurnameFilter(const std::string& text)
{
    // The typed text is a value, never filter syntax (RFC 4515): "(", ")", "\" and NUL are
    // escaped; a typed "*" stays a wildcard unless the line escapes it too.
    const bool escapeWildcard = FaxDialog().escapesTypedWildcard;
    std::string filter = "(sn=";
    for (const char c : text) {
        switch (c) {
            case '*':
                filter += escapeWildcard ? "\\2a" : "*";
                break;
            case '(':
                filter += "\\28";
                break;
            case ')':
                filter += "\\29";
                break;
            case '\\':
                filter += "\\5c";
                break;
            case '\0':
                filter += "\\00";
                break;
            default:
                filter += c;
        }
    }
    return filter + "*)";
}

std::string LDAPSearchStatus(int count, int resultCode)
{
    if (count > 999) return resultCode == 4 ? "1000+ Records Found" : "";
    if (count <= 0) return "No Records Found";
    if (count == 1) return "1 Record Found";
    return std::to_string(count) + " Records Found";
}

bool LDAPServerFromPrinter(std::string& server, std::string& searchRoot)
{
    // The printer names its directory in the status section "qzuSvcMonServiceDetailTableLDAP"
    // (value 0 the server, value 1 the search root); without a status session there is none.
    server.clear();
    searchRoot.clear();
    if (gTestServer != nullptr && gTestRoot != nullptr) {
        server = *gTestServer;
        searchRoot = *gTestRoot;
        return true;
    }
    if (pBiDi == nullptr) return false;
    if (!pBiDi->getRecipientData("qzuSvcMonServiceDetailTableLDAP", 0, server) ||
        !pBiDi->getRecipientData("qzuSvcMonServiceDetailTableLDAP", 1, searchRoot) ||
        server.empty() ||
        (FaxDialog().serverBeforeFourthDot && !LDAPServerBeforeFourthDot(server, server))) {
        server.clear();
        searchRoot.clear();
        return false;
    }
    return true;
}

bool LDAPServerBeforeFourthDot(const std::string& text, std::string& server)
{
    std::size_t cut = std::string::npos;
    int dots = 0;
    for (std::size_t i = 0; i < text.size() && dots < 4; ++i) {
        if (text[i] == '.' && ++dots == 4) cut = i;
    }
    const std::string before = cut == std::string::npos ? std::string() : text.substr(0, cut);
    // What the printer names goes to the directory client as its server: a host name or an
    // address, with a port at most, never a URL or options of the client.
    const std::size_t colon = before.find(':');
    const std::string host = before.substr(0, colon);
    const std::string port = colon == std::string::npos ? std::string() : before.substr(colon + 1);
    const bool fit =
        !host.empty() && host.front() != '-' &&
        host.find_first_not_of(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") ==
            std::string::npos &&
        (colon == std::string::npos || (!port.empty() && port.size() <= 5 &&
                                        port.find_first_not_of("0123456789") == std::string::npos));
    if (!fit) {
        LogMessage(2, "OlderPlugin",
                   "SynchronizeLDAPConnection() - the printer names no directory server");
        return false;
    }
    server = before;
    return true;
}

bool PerformLDAPSearch(const std::string& text)
{
    if (pLDAPSession == nullptr) return false;
    for (const char* name :
         {"sn", "givenName", "facsimileTelephoneNumber", "telephonenumber", "mail"})
        pLDAPSession->appendAttribute(name);
    const std::string filter = LDAPSurnameFilter(text);
    SetText("Search Status", "Searching...");
    if (!pLDAPSession->requestSearch(filter.c_str(), 2, nullptr, false)) {
        SetText("Search Status", "Timeout Exceeded!");
        return false;
    }
    GTKObject* view = FaxViewObjects().phonebook;
    if (view != nullptr) {
        view->setListFreezeState(true);
        view->clearListItems();
        view->value = -1;
    }
    LDAPEntry entry;
    while (pLDAPSession->getNextEntry(entry)) {
        std::string given;
        std::string surname;
        std::string fax;
        std::string phone;
        std::string mail;
        entry.fetchValueByAttribute("givenName", given);
        entry.fetchValueByAttribute("sn", surname);
        entry.fetchValueByAttribute("facsimileTelephoneNumber", fax);
        entry.fetchValueByAttribute("telephoneNumber", phone);
        entry.fetchValueByAttribute("mail", mail);
        if (view != nullptr) {
            std::vector<std::string> cells(6);
            cells[FaxDialog().nameColumn] = surname + ", " + given;
            cells[FaxDialog().numberColumn] = fax;
            cells[3] = phone;
            cells[4] = mail;
            AddListRow(*view, cells, true);
        }
        entry.clearAttributeValue();
    }
    const std::string status = LDAPSearchStatus(pLDAPSession->getLastResponseItemCount(),
                                                pLDAPSession->getLastResponseCode());
    if (!status.empty()) SetText("Search Status", status);
    if (view != nullptr) view->setListFreezeState(false);
    return true;
}

void ReleaseLDAPSession()
{
    delete pLDAPSession;
    pLDAPSession = nullptr;
}

}  // namespace older

void DisableLDAP()
{
    older::SetCurrentPhonebookSource(0);
    SetWidgetPropertyByName("Current PB Type", "Value", nullptr, 0, 0, 0.0f);
    SetWidgetPropertyByName("LDAP PB Type", "Sensitivity", nullptr, 0, 0, 0.0f);
    SetWidgetPropertyByName("LDAP PB Status", "WidgetText", "Unavailable", 0, 0, 0.0f);
    Show("LDAP More Info Button", false);
}

bool SynchronizeLDAPConnection()
{
    if (pLDAPSession == nullptr) {
        std::string server;
        std::string searchRoot;
        if (!older::LDAPServerFromPrinter(server, searchRoot)) {
            DisableLDAP();
            return false;
        }
        pLDAPSession = CreateLDAPSession();
        pLDAPSession->setServerIP(server.c_str());
        pLDAPSession->setBaseServerPath(searchRoot.c_str());
    }
    // A server that takes the connection but does not answer the bind would only make every
    // search wait for its time-out as well: it is as unavailable as one that refuses.
    if (!pLDAPSession->openSession() || !pLDAPSession->bindAnonymousSession()) {
        DisableLDAP();
        return false;
    }
    if (!older::FaxDialog().namesAnsweringDirectory) return true;
    // The directory answers: its details can be looked at, and a source switched off by an
    // earlier failure says so no longer.
    std::string server;
    std::string searchRoot;
    older::LDAPServerFromPrinter(server, searchRoot);
    SetText("LDAP PB Status", server);
    Show("LDAP More Info Button", true);
    SetWidgetPropertyByName("LDAP More Info Button", "Sensitivity", nullptr, 1, 0, 0.0f);
    return true;
}

void PBSearch()
{
    if (older::CurrentPhonebookSource() != 2) return;
    std::string text;
    if (GTKObject* entry = GetWidgetByName("Search String")) entry->getProperty("WidgetText", text);
    older::PerformLDAPSearch(text);
}

void LDAPMoreInfoCB()
{
    if (!older::FaxDialogShownWithStatus()) return;
    if (pLDAPSession == nullptr) SynchronizeLDAPConnection();
    // The printer's directory settings and which of its directory's attributes it maps to each
    // field: one object each, read from the printer into the entry of the same row. A private
    // object hangs below the maker's arc. "LDAP Secondary HostPort" is not filled.
    struct InfoObject {
        bool privateArc;
        const char* arcs;
        const char* entry;
    };
    static constexpr InfoObject kInfoObjects[] = {
        {false, "1.3.6.1.2.1.1.1.0", "LDAP Server Type"},
        {true, "8.74.6.2.1.9.7.155.122.1", "Login Name"},
        {true, "8.74.6.2.1.9.7.155.118.1", "LDAP Search Directory Root"},
        {true, "8.74.6.2.1.9.7.155.114.11", "LDAP HostPort"},
        {true, "8.74.6.2.1.9.7.155.384.80", "Name"},
        {true, "8.74.6.2.1.9.7.155.384.81", "Email"},
        {true, "8.74.6.2.1.9.7.155.384.83", "Bus Phone"},
        {true, "8.74.6.2.1.9.7.155.384.84", "Bus Addr"},
        {true, "8.74.6.2.1.9.7.155.384.85", "Office"},
        {true, "8.74.6.2.1.9.7.155.384.86", "LDAP City"},
        {true, "8.74.6.2.1.9.7.155.384.87", "LDAP State"},
        {true, "8.74.6.2.1.9.7.155.384.88", "LDAP ZipCode"},
        {true, "8.74.6.2.1.9.7.155.384.89", "LDAP Country"},
        {true, "8.74.6.2.1.9.7.155.384.91", "LDAP Fax"},
    };
    if (pBiDi != nullptr) pBiDi->setSessionParameter("PDUType", BaseBiDiSession::kGet);
    for (const InfoObject& object : kInfoObjects) {
        // A value the printer does not give (or no status session at all) leaves the entry
        // empty, as the cleared buffer would.
        char buffer[1024] = {};
        const std::string oid = object.privateArc ? older::PrivateOID(object.arcs) : object.arcs;
        if (pBiDi == nullptr || !pBiDi->fetchSingleOIDResponse(oid.c_str(), buffer, sizeof buffer))
            buffer[0] = '\0';
        SetText(object.entry, buffer);
    }
    Show("LDAP Info Dialog", true);
}

void LDAPInfoClose()
{
    Show("LDAP Info Dialog", false);
}

void older::fax::AddFaxRecLDAP()
{
    GTKObject* view = older::FaxViewObjects().phonebook;
    if (view == nullptr || pFaxSession == nullptr) return;
    const int row = view->value;
    std::string name;
    std::string number;
    std::string phone;
    std::string email;
    if (!view->getListItemData(name, older::FaxDialog().nameColumn, row)) return;
    view->getListItemData(number, older::FaxDialog().numberColumn, row);
    view->getListItemData(phone, 3, row);
    view->getListItemData(email, 4, row);
    // The directory's number is checked as a typed one before it can reach the dial string.
    if (older::LeftOutForDialFields(name, number, "")) return;
    auto* recipient = older::NewFaxRecipient();
    recipient->setRecipientType(1);
    recipient->setRecipientData("RecipientName", name);
    recipient->setRecipientData("RecipientFaxNumber", number);
    recipient->setRecipientData("RecipientPhone", phone);
    recipient->setRecipientData("RecipientEmail", email);
    pFaxSession->addFaxRecipient(recipient, true);
    pFaxSession->updatePBEntryList(3);
}
