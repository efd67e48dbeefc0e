// The booklet dialog's openers: the layout tab's "Booklet Options..." and the finishing menu's
// "Booklet Creation...".
#pragma once

extern "C" {
void InvokeBookletOptionsDialog();
void InvokeBookletCreationDialog();
}
