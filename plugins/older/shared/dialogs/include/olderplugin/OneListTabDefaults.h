// The thin lines' main, layout and advanced tab "_Defaults" buttons, one feature list each, over
// the lists the plugin exports by these names.
#pragma once

extern "C" {
extern const char* MainTabFeatureList;
extern const char* LayoutTabFeatureList;
extern const char* AdvancedTabFeatureList;

void SetMainTabDefault();
void SetLayoutTabDefault();
void SetAdvancedTabDefault();
}
