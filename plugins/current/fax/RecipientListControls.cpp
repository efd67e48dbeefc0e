#include <productplugin/RecipientListControls.h>

#include <features/FeatureAPI.h>

void M5SelectFaxRecipient()
{
    int row = -1;
    if (!GetFeatureIntValue("FaxRecipientListBoxDataGroup", "RecordInFocus", row)) return;
    const bool selected = row != -1;
    SetFeatureBoolValue("LanFax Details Button", "Sensitivity", selected);
    SetFeatureBoolValue("LanFax Save Entry Button", "Sensitivity", selected);
    SetFeatureBoolValue("LanFax Remove Button", "Sensitivity", selected);
    SetFeatureBoolValue("LanFax Save Group Button", "Sensitivity", !selected);
}
