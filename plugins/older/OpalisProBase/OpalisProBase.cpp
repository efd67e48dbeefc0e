// libOpalisProBase, the base library of the thin multifunction plugins: its descriptor, its
// profiles and the names it exports. The host loads it from a plugin's GUI definition
// ("lib/libOpalisProBase") and calls M40Initialize once; the routines live in
// plugins/older/mfbase (what it shares with libKSTarn) and in this folder.
#include <olderplugin/MultifunctionBase.h>

#include <uikit/Host.h>

extern "C" {
const char* _CorvaneSOVersion = "0.1";
const char* _CorvaneSODisplayName = "Opalis Pro Family Library";
int _lib_version = 1;
// The LAN fax session liblanfax's entry stores when the plugin loads it; a loading plugin's own
// definition, found first, is the one every object uses.
void* pFaxSession = nullptr;
// The job's special pages list: nothing in the system fills it, so it stays null unless a
// component outside fills it by name.
void* pSPObjList = nullptr;
}

namespace {

// The library's own ways where it and libKSTarn differ: the profile's defaults.
const older::mfbase::Profile kProfile{};

}  // namespace

extern "C" {

void M40Initialize()
{
    older::mfbase::SetActiveProfile(&kProfile);
    older::mfbase::Initialize();
}

}  // extern "C"
