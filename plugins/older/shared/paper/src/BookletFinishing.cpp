// The booklet dialog's routines of the thin plugins that load libKSTarn.
#include <olderplugin/BookletFinishing.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

#include <string>

namespace {

// A widget's "Value" as text; empty when it cannot be read.
std::string ValueText(const char* widget)
{
    std::string text;
    older::WidgetValueText(widget, text);
    return text;
}

}  // namespace

extern "C" {

void* RestoreBookletOptionsDialogSelection(void* argument)
{
    // With no list nothing is put back, and the argument is still returned.
    if (BookletDialogFeatureList != nullptr)
        RestoreFeaturesWithCurrentValue(BookletDialogFeatureList);
    return argument;
}

void UpdateFinishingSummary(int staple, int punch, int unused, int bookletFinishing)
{
    std::string summary;
    // The third index counts here: 0, 0, 1, 0 misses "No Finishing" and reaches the last branch.
    if (staple == 0 && punch == 0 && unused == 0 && bookletFinishing == 0) {
        summary = older::Translated("No Finishing");
    } else if (bookletFinishing == 1) {
        // Booklet finishing outranks the rest: 2, 1, 0, 1 shows the fold alone, without staple or
        // punch.
        summary = "&#13;- " + older::Translated("Booklet Fold");
    } else if (bookletFinishing != 0) {
        summary = "&#13;- " + older::Translated("Booklet Fold and Staple");
    } else {
        // The indexes only pick this branch; the words are read from the two widgets, which must
        // already show the new choice. An unreadable one leaves a bare dash.
        summary = "- " + ValueText("PKeyStapleVisible") + "&#13;- " +
                  ValueText("FinishingSelection_NoPunch");
        SetWidgetPropertyByName("FinishingSelection Menu", "Value", nullptr, 0, 0, 0.0f);
    }
    SetWidgetPropertyByName("BookletFinishing Summary", "WidgetText", summary.c_str(), 0, 0, 0.0f);
}

}  // extern "C"
