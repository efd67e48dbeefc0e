// The plugins' entry of the fax component, which their start-up calls (the LAN fax libraries
// have an entry of their own, FaxLibraryEntry.cpp).
#include <olderplugin/LanFax.h>

bool InitializeFaxComponent()
{
    return older::StartFaxComponent();
}
