// One feature list back to its defaults per button; the lists are the loading plugin's.
#include <olderplugin/ListDefaults.h>

#include <olderplugin/SharedRoutines.h>

extern "C" {

void SetOptionsTabDefault()
{
    older::SetListDefaults(OptionsTabFeatureList);
}

void SetTextTabDefault()
{
    older::SetListDefaults(TextTabFeatureList);
}

void SetInstallableTabDefault()
{
    older::SetListDefaults(InstallableTabFeatureList);
}

void DefaultAdvPaperDialog()
{
    older::SetListDefaults(AdvPaperFeatureList);
}

// The separators dialog's "_Defaults".
void DefaultSeparatorDialog()
{
    older::SetListDefaults(SeparatorFeatureList);
}

}  // extern "C"
