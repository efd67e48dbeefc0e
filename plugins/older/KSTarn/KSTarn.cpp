// libKSTarn: the affiliate family library that thin plugins have the host load ("lib/libKSTarn",
// post-initialise entry KSTInitialize). Its LAN fax session, recipients, phonebooks and windows
// are the older plugins' shared LAN fax code (plugins/older/shared/lanfax) under the library's own
// class names, with the library's alternatives.
#include <olderplugin/FaxLibraryClasses.h>

#include <uikit/Host.h>

extern "C" {
const char* _CorvaneSOVersion = "1.0";
const char* _CorvaneSODisplayName = "Saikai Corvane Tarn Family Library";
int _lib_version = 1;

// The fax window on its first page.
void KSTInvokeFaxDialog()
{
    SetWidgetPropertyByName("Lan Fax Window", "Visibility", nullptr, 1, 0, 0.0f);
    SetWidgetPropertyByName("Lan Fax TabSet", "Value", nullptr, 0, 0, 0.0f);
}
}

KEST_OLDER_FAX_CLASSES(KSTarnFax, KSTarnFaxRecipient, KSTarnFaxRecipientList)
KEST_OLDER_FAX_CLASS_MEMBERS(KSTarnFax, KSTarnFaxRecipient, KSTarnFaxRecipientList)

namespace {

// PJL comment mode 2 ("@PJL " lines), a comma in a number dialled as '-', records with "\r\n".
constexpr older::FaxDialect kKSTarnDialect = {
    .pdlMode = 2,
    .linePrefix = "@PJL ",
    .commaAsDash = true,
    .recordLineEnd = "\r\n",
    .removeNReportsResult = true,
    .sessionBeforeWindows = false,
    .invokeFaxDialog = KSTInvokeFaxDialog,
    .newSession = []() -> Solent5Fax* { return new KSTarnFax; },
    .newRecipient = []() -> Solent5FaxRecipient* { return new KSTarnFaxRecipient; },
};
const bool kDialectChosen = (older::UseFaxDialect(kKSTarnDialect), true);

}  // namespace
