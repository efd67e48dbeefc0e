// The LAN fax phonebooks: the personal one under the installation, the shared one the user
// chooses.
#include <olderplugin/LanFax.h>
#include <olderplugin/LanFaxDialogs.h>

namespace older {

bool InitializePhonebooks()
{
    return true;
}

CorvaneLegacyDatabase* PersonalPhonebook()
{
    return nullptr;
}

}  // namespace older

bool Solent5FaxRecipient::serializeRecipientToDatabase(CorvaneLegacyDatabase*)
{
    return false;
}
