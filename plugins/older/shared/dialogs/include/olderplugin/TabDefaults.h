// The main window's Defaults: each tab's "_Defaults" (the models that have them export these) and
// "Default _All", which runs them in the order the first line resets its features.
#pragma once

extern "C" {
void SetDefaultValueToAll();
void SetMainTabDefault();
void SetLayoutTabDefault();
void SetAdvancedTabDefault();
void SetCustomPaperDialogDefault();
}
