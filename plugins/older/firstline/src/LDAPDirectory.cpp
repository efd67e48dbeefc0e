// The LAN fax window's LDAP directory: the server the printer names, reached anonymously.
#include <olderplugin/FirstLine.h>
#include <olderplugin/LanFaxDialogs.h>

#include <uikit/Host.h>

#include <string>

namespace {

void Show(const char* widget, bool shown)
{
    SetWidgetPropertyByName(widget, "Visibility", nullptr, shown ? 1 : 0, 0, 0.0f);
}

}  // namespace

namespace older {

bool LDAPServerFromPrinter(std::string& server, std::string& searchRoot)
{
    // The printer names its directory in the status section "qzuSvcMonServiceDetailTableLDAP"
    // (value 0 the server, value 1 the search root); without a status session there is none.
    server.clear();
    searchRoot.clear();
    return false;
}

}  // namespace older

extern "C" {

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
    std::string server;
    std::string searchRoot;
    if (pBiDi == nullptr || !older::LDAPServerFromPrinter(server, searchRoot)) {
        DisableLDAP();
        return false;
    }
    DisableLDAP();
    return false;
}

}  // extern "C"
