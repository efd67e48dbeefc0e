/*
 * Sets the window's features to their defaults and brings its paper type and finisher widgets in
 * line with a variant's record. The two Chosen routines fetch the current variant and pass it to
 * the routine that does the work, which takes any variant given to it. The finisher's option value
 * is the index into the variant's blocks.
 */
#include <olderplugin/VariantWindow.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/NupSelection.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

#include <cstddef>

namespace older::secondline {

void SetVariantDefaults()
{
    older::UpdateNUPSelection(1, false);
    for (const char* list : {MainTabFeatureList, BookletDialogFeatureList, QelPaperFeatureList}) {
        older::SetListDefaults(list);
    }
    PresetMediaSelectionOpts();
    for (const char* list :
         {BookletDialogFeatureList, LayoutTabFeatureList, AdvancedTabFeatureList,
          CustomPaperSizeFeatureList, SeparatorFeatureList, CoverFeatureList,
          TextOptionsDialogFeatureList, AccountingDialogFeatureList, AdvPaperFeatureList}) {
        older::SetListDefaults(list);
    }
    PresetMediaSelectionOpts();
    const int mode = older::DriverMode();
    if (mode == 2 || mode == 3) older::SetListDefaults(InstOptDialogFeatureList);
    // Comes after the text options' list has its defaults, so that the summary is made from those.
    UpdateTextOptionsSummary();
}

void UpdateVariantPaperType(const SecondLineVariant& variant)
{
    WarnOfPunchedPaper(variant.firstNotedPunchUnit, variant.lastNotedPunchUnit);
    UpdateAdvPaperSummary(true);
}

void VariantPaperTypeChosen()
{
    UpdateVariantPaperType(Variant());
}

void VariantFinisherChosen()
{
    ShowVariantFinisherBlocks(Variant());
}

void ShowVariantFinisherBlocks(const SecondLineVariant& variant)
{
    int finisher = 0;
    // An unreadable finisher leaves the widgets as they stand.
    if (GetFeatureOptValue("InstOptFinisher", &finisher) == -1.0f) return;
    if (finisher < 0 || static_cast<std::size_t>(finisher) >= variant.finisherBlocks.size()) return;
    const VariantFinisherBlocks& blocks =
        variant.finisherBlocks[static_cast<std::size_t>(finisher)];
    const auto show = [](const char* widget, int shown) {
        // Three states: a negative value leaves the widget alone, 0 hides it, 1 shows it.
        if (shown >= 0) older::ShowWidget(widget, shown != 0);
    };
    show("OutputBin Label", blocks.outputBin);
    show("PKeyOutputDest", blocks.outputBin);
    show("BookletFinishingFixed", blocks.booklet);
    show("NonBookletFinishingFixed", blocks.otherFinishing);
}

}  // namespace older::secondline
