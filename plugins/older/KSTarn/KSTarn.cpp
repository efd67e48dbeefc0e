// libKSTarn: the affiliate family library that thin plugins have the host load ("lib/libKSTarn",
// post-initialise entry KSTInitialize). Its LAN fax session, recipients, phonebooks and windows
// are the older plugins' shared LAN fax code (plugins/older/shared/lanfax) under the library's own
// class names, with the library's alternatives.
#include <olderplugin/LanFax.h>

#include <uikit/Host.h>

extern "C" {
const char* _CorvaneSOVersion = "1.0";
const char* _CorvaneSODisplayName = "Saikai Corvane Tarn Family Library";
int _lib_version = 1;
}
