// The covers dialog of a model whose covers are plain features: opening it shows the two
// summaries and the choices as they stand, and it has no OK; the choices made stay when it is
// hidden. A model with the special pages list takes that list's dialog.
#include <productplugin/CoverDialog.h>

#include <string>

#include <basekit/Logging.h>
#include <features/FeatureAPI.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/OptionalParts.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/SpecialPageMedia.h>

namespace {

void logMissing(const char* caller, const char* feature)
{
    LogMessage(2, kest::kModuleProductPlugin,
               (std::string(caller) + "() - Cannot find feature " + feature).c_str());
}

bool withList()
{
    return kest::ActiveModel().has(kest::ModelCapability::SpecialPages);
}

}  // namespace

bool OpenSpecialPagesDialog(const char* caller, const char* dialog, const char* titleKey)
{
    if (SetFeatureTextValue(dialog, "CurrentTextValue", kest::Translated(titleKey)) &&
        SetFeatureBoolValue(dialog, "Visibility", true)) {
        return true;
    }
    logMissing(caller, dialog);
    return false;
}

void InvokeSPAddCoverDialog()
{
    if (withList()) {
        if (auto open = kest::SpecialPagesEntries().openCoverDialog) open();
        return;
    }
    CFMediaSelectionCB();
    CBMediaSelectionCB();
    OpenSpecialPagesDialog("InvokeSPAddCoverDialog", kAddCoverDialog, "Add Covers");
}

void SPAddCoverDialogCancel()
{
    if (withList()) {
        if (auto cancel = kest::SpecialPagesEntries().cancelCoverDialog) cancel();
        return;
    }
    if (!SetFeatureBoolValue(kAddCoverDialog, "Visibility", false))
        logMissing("SPAddCoverDialogCancel", kAddCoverDialog);
}
