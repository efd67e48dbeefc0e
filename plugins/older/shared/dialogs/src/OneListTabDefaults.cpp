// One feature list back to its defaults per tab; the lists are the loading plugin's.
#include <olderplugin/OneListTabDefaults.h>

#include <olderplugin/SharedRoutines.h>

extern "C" {

void SetMainTabDefault()
{
    older::SetListDefaults(MainTabFeatureList);
}

void SetLayoutTabDefault()
{
    older::SetListDefaults(LayoutTabFeatureList);
}

void SetAdvancedTabDefault()
{
    older::SetListDefaults(AdvancedTabFeatureList);
}

}  // extern "C"
