// The LAN fax session as far as the entry phases and the print road need it.
#include <productplugin/Solent5Fax.h>

#include <basekit/Logging.h>
#include <features/FeatureAPI.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/StatusDialogs.h>

bool Solent5Fax::CheckFaxInfo()
{
    if (!recipients_.empty()) return true;
    InvokeLanFaxWindow();
    return false;
}

bool Solent5Fax::addRecipient(const Solent5FaxRecipient& recipient)
{
    CoreFeatureGroup* group = kest::FindDynamicGroup("FaxRecipientListBoxDataGroup");
    if (!group) {
        LogMessage(2, kest::kModuleDriverFeature, "addRecipient() - Couldn't attach to FaxRecipientListBoxDataGroup feature");
        return false;
    }
    if (!kest::AddRecord(*group, {{"RecipientListBoxName", recipient.name},
                                  {"RecipientListBoxFaxNumber", recipient.faxNumber},
                                  {"RecipientListBoxOrganization", recipient.organization},
                                  {"RecipientListBoxPhone", recipient.phone},
                                  {"RecipientListBoxEmail", recipient.email},
                                  {"RecipientListBoxMailbox", recipient.mailbox}})) {
        return false;
    }
    recipients_.push_back(recipient);
    return true;
}

void Solent5Fax::serializeFaxCoverSheet()
{
    // The cover sheet template comes with the LAN fax dialogs; until then the fax goes without.
    LogMessage(3, kest::kModuleProductPlugin, "serializeFaxCoverSheet() - No cover sheet template available");
}

bool InitializeFaxComponent()
{
    // One session per process, never destroyed.
    if (!pFaxSession) pFaxSession = new Solent5Fax;
    std::string sharedPhonebook;
    GetFeatureTextValue("LanFax Shared PB Name", "CurrentTextValue", sharedPhonebook);
    pFaxSession->setSharedPhonebookName(sharedPhonebook);
    return true;
}
