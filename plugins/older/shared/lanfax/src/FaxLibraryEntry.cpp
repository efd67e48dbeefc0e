// The LAN fax libraries' post-initialise entry, which the host calls once after loading the
// library: 1 when the fax windows, the session and the personal phonebook are in place, else 0
// (the session may then be made and registered already).
#define KEST_OLDER_FAX_LIBRARY
#include <olderplugin/LanFax.h>

extern "C" int InitializeFaxComponent()
{
    return older::StartFaxComponent() ? 1 : 0;
}
