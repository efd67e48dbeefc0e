// One feature list back to its defaults per tab; the lists are the loading plugin's.
#include <olderplugin/OneListTabDefaults.h>

#include <olderplugin/OlderModelProfile.h>
#include <uikit/Features.h>

extern "C" {

void SetMainTabDefault()
{
    SetFeaturesWithDefaultValue(MainTabFeatureList);
}

void SetLayoutTabDefault()
{
    SetFeaturesWithDefaultValue(LayoutTabFeatureList);
}

void SetAdvancedTabDefault()
{
    const OlderModelProfile* profile = older::ActiveProfile();
    if (profile != nullptr && profile->advancedTabLead != nullptr)
        SetFeaturesWithDefaultValue(profile->advancedTabLead);
    SetFeaturesWithDefaultValue(AdvancedTabFeatureList);
}

}  // extern "C"
