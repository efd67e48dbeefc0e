// The thin lines' dialog and tab "_Defaults" buttons that reset one feature list each, over the
// lists the plugin exports by these names.
#pragma once

extern "C" {
extern const char* OptionsTabFeatureList;
extern const char* TextTabFeatureList;
extern const char* InstallableTabFeatureList;
extern const char* AdvPaperFeatureList;
extern const char* SeparatorFeatureList;

void SetOptionsTabDefault();
void SetTextTabDefault();
void SetInstallableTabDefault();
void DefaultAdvPaperDialog();
void DefaultSeparatorDialog();
}
