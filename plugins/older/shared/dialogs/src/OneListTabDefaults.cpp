// One feature list back to its defaults per tab; the lists are the loading plugin's.
#include <olderplugin/OneListTabDefaults.h>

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
    SetFeaturesWithDefaultValue(AdvancedTabFeatureList);
}

}  // extern "C"
