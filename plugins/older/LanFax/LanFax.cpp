// liblanfax: the LAN fax library that thin multifunction plugins have the host load
// ("lib/liblanfax", post-initialise entry InitializeFaxComponent). Its session, recipients,
// phonebooks and windows are the older plugins' shared LAN fax code (plugins/older/shared/lanfax)
// under the library's own class names, with the library's alternatives.
#include <olderplugin/LanFax.h>

#include <uikit/Host.h>

extern "C" {
const char* _CorvaneSOVersion = "0.1";
const char* _CorvaneSODisplayName = "Opalis Pro Family Lan Fax Library";
int _lib_version = 1;
}
