// The plugins' entry of the fax component, which their start-up calls (the LAN fax libraries
// have an entry of their own, FaxLibraryEntry.cpp).
#include <olderplugin/LanFax.h>

#include <olderplugin/FaxDialogProfile.h>
#include <olderplugin/OlderModelProfile.h>

bool InitializeFaxComponent()
{
    // The started model's fax encoding and windows, before the session and its windows are made.
    if (const OlderModelProfile* profile = older::ActiveProfile()) {
        older::UseFaxDialect(profile->faxDialect != nullptr ? *profile->faxDialect
                                                            : older::kPluginFaxDialect);
        older::SetFaxDialogProfile(profile->faxDialogs);
    }
    return older::StartFaxComponent();
}
