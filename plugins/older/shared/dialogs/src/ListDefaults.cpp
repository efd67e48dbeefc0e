// One feature list back to its defaults per button; the lists are the loading plugin's.
#include <olderplugin/ListDefaults.h>

#include <uikit/Features.h>

extern "C" {

void SetOptionsTabDefault()
{
    SetFeaturesWithDefaultValue(OptionsTabFeatureList);
}

void SetTextTabDefault()
{
    SetFeaturesWithDefaultValue(TextTabFeatureList);
}

void SetInstallableTabDefault()
{
    SetFeaturesWithDefaultValue(InstallableTabFeatureList);
}

void DefaultAdvPaperDialog()
{
    SetFeaturesWithDefaultValue(AdvPaperFeatureList);
}

// The separators dialog's "_Defaults".
void DefaultSeparatorDialog()
{
    SetFeaturesWithDefaultValue(SeparatorFeatureList);
}

}  // extern "C"
