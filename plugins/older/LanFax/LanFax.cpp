// liblanfax: the LAN fax library that thin multifunction plugins have the host load
// ("lib/liblanfax", post-initialise entry InitializeFaxComponent). Its session, recipients,
// phonebooks and windows are the older plugins' shared LAN fax code (plugins/older/shared/lanfax)
// under the library's own class names, with the library's alternatives.
#include <olderplugin/FaxLibraryClasses.h>

#include <uikit/Host.h>

extern "C" {
const char* _CorvaneSOVersion = "0.1";
const char* _CorvaneSODisplayName = "Opalis Pro Family Lan Fax Library";
int _lib_version = 1;

// The fax window on its first page.
void M40InvokeFaxDialog()
{
    SetWidgetPropertyByName("Lan Fax Window", "Visibility", nullptr, 1, 0, 0.0f);
    SetWidgetPropertyByName("Lan Fax TabSet", "Value", nullptr, 0, 0, 0.0f);
}
}

KEST_OLDER_FAX_CLASSES(Solent40Fax, Solent40FaxRecipient, Solent40FaxRecipientList)
KEST_OLDER_FAX_CLASS_MEMBERS(Solent40Fax, Solent40FaxRecipient, Solent40FaxRecipientList)

namespace {

// Comment mode 1 ("%%" lines), numbers cleansed as the plugins do, records with "\r\n".
constexpr older::FaxDialect kLanFaxDialect = {
    .pdlMode = 1,
    .linePrefix = "%%",
    .commaAsDash = false,
    .recordLineEnd = "\r\n",
    .removeNReportsResult = true,
    .sessionBeforeWindows = false,
    .invokeFaxDialog = M40InvokeFaxDialog,
    .newSession = []() -> Solent5Fax* { return new Solent40Fax; },
    .newRecipient = []() -> Solent5FaxRecipient* { return new Solent40FaxRecipient; },
};
const bool kDialectChosen = (older::UseFaxDialect(kLanFaxDialect), true);

}  // namespace
