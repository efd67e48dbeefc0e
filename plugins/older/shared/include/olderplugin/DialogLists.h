// The dialogs' and tabs' feature lists (",A,B,"), exported by name by every older line.
#pragma once

#include <olderplugin/OlderModelProfile.h>

extern "C" {
extern const char* AdvPaperFeatureList;
extern const char* QelPaperFeatureList;
extern const char* CoverFeatureList;
extern const char* SeparatorFeatureList;
extern const char* MainTabFeatureList;
extern const char* LayoutTabFeatureList;
extern const char* TextOptionsDialogFeatureList;
extern const char* AdvancedTabFeatureList;
extern const char* CustomPaperSizeFeatureList;
extern const char* BookletDialogFeatureList;
extern const char* InstOptDialogFeatureList;
extern const char* AccountingDialogFeatureList;
extern const char* BiDiSetupDialogFeatureList;
extern const char* SecurePrintDialogFeatureList;
extern const char* DelayPrintDialogFeatureList;
}

namespace older {

// The lists (and the special pages dialogs') become the model's.
void UseDialogLists(const OlderDialogLists& lists);

}  // namespace older
