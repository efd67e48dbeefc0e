// Line C's finishing, paper menus and booklet dialog openers: the main tab's finishing controls
// follow the installed finisher, the finishing and paper popup menus keep their features in step,
// and the booklet dialog opens in its options or its creation form. libKSTarn owns the dialog's
// OK and Cancel and calls back into the summary and restore routines by name.
#include <olderplugin/BookletFinishing.h>
#include <olderplugin/KSTarnLine.h>

#include <olderplugin/AdvPaperDialog.h>
#include <olderplugin/BaseLibraryStartup.h>
#include <olderplugin/CustomPaperSize.h>
#include <olderplugin/DialogLists.h>
#include <olderplugin/PaperSelection.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

#include <string>

namespace older::kstarnline {

namespace {

int GroupValue(const char* group)
{
    int index = 0;
    GetWidgetPropertyByName(group, "value", nullptr, 0, nullptr, &index, nullptr);
    return index;
}

void SetVisibility(const char* widget, int shown)
{
    SetWidgetPropertyByName(widget, "Visibility", nullptr, shown, 0, 0.0f);
}

// A paper menu group with the two features that follow it.
struct PaperMenu {
    const char* store;
    const char* group;
    const char* advanced;
};

constexpr PaperMenu kSize{"QelPaperSize", "SMSize_A4", "AdvPaperSize"};
constexpr PaperMenu kColor{"QelMediaColor", "SMColor_White", "PKeyMediaColor"};
constexpr PaperMenu kType{"QelPaperType", "SMType_PrtDef", "AdvPaperType"};
constexpr PaperMenu kTray{"QelPaperTray", "SMTray_Auto", "AdvPaperTray"};

void MenuChosen(const PaperMenu& menu)
{
    const int index = GroupValue(menu.group);
    SetFeatureWithIndex(menu.group, index, 4, 0);
    SetFeatureWithIndex(menu.advanced, index, 4, 0);
    SetFeatureWithIndex(menu.store, index, 4, 0);
}

// Both forms of the booklet dialog: the finishing choice only with the booklet maker installed.
void OpenBookletDialog(const char* title, bool creation)
{
    std::string translated = Translated(title);
    if (translated.empty()) translated = title;
    SetWidgetPropertyByName("BookletOptionsDialog", "Title", translated.c_str(), 0, 0, 0.0f);
    const bool bookletMaker = FeatureIndex("InstOptFinisher") == Profile().bookletMakerFinisher;
    SetVisibility("FinisherFixed", bookletMaker ? 1 : 0);
    const int height = creation ? (bookletMaker ? 425 : 350) : (bookletMaker ? 330 : 245);
    SetWidgetPropertyByName("BookletOptionsDialog", "Size", nullptr, 290, height, 0.0f);
    if (creation) {
        SetWidgetPropertyByName("FinishingSelection PopupMenu", "Value", nullptr, 0, 0, 0.0f);
    }
    SaveBookletOptionsDialogSelection();
    ShowWidget("BookletOptionsDialog", true);
}

}  // namespace

void PresetBMStaplingOpts()
{
    const int staple = FeatureIndex("PKeyStapleVisible");
    const int punch = FeatureIndex("PKeyPunchVisible");
    SetWidgetPropertyByName("FinishingSelection_NoStaple", "value", nullptr, staple, 0, 0.0f);
    SetWidgetPropertyByName("FinishingSelection_NoPunch", "value", nullptr, punch, 0, 0.0f);
    UpdateFinishingSummary(staple, punch, 0, FeatureIndex("BookletFinishing"));
}

void ShowTheFinishing()
{
    if (GetWidgetByName("BookletFinishing Summary") == nullptr) return;
    ShowingChoices showing;
    PresetBMStaplingOpts();
    // Booklet folding and office finishing exclude each other, as the menu's choice leaves them.
    const bool open =
        (FeatureIndex("PKeyStapleVisible") == 0 && FeatureIndex("PKeyPunchVisible") == 0) ||
        FeatureIndex("BookletFinishing") != 0;
    SetWidgetPropertyByName("BookletFinishing", "Sensitivity", nullptr, open ? 1 : 0, 0, 0.0f);
}

void ShowFeaturesInTheWindow()
{
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
    baselibrary::UpdateAdvPaperSummary(false);
    PresetMediaSelectionOpts();
    ShowTheFinishing();
    FinishingInstOptCB();
}

void PresetMediaSelectionOpts()
{
    for (const PaperMenu& menu : {kSize, kColor, kType, kTray}) {
        const int index = FeatureIndex(menu.store);
        SetWidgetPropertyByName(menu.group, "value", nullptr, index, 0, 0.0f);
        SetFeatureWithIndex(menu.group, index, 4, 0);
        SetFeatureWithIndex(menu.advanced, index, 4, 0);
    }
}

void SaveBookletOptionsDialogSelection()
{
    if (BookletDialogFeatureList != nullptr) SaveFeaturesWithCurrentValue(BookletDialogFeatureList);
}

}  // namespace older::kstarnline

// The advanced paper dialog (shared/paper) brings the line's paper menus and libKSTarn's paper
// summary in line after its OK and Cancel.
namespace older {

void PresetMediaSelectionOpts()
{
    kstarnline::PresetMediaSelectionOpts();
}

bool UpdateAdvPaperSummary(bool sizeListChanged)
{
    return baselibrary::UpdateAdvPaperSummary(sizeListChanged);
}

}  // namespace older

extern "C" {

void FinishingInstOptCB()
{
    const auto table = older::kstarnline::Profile().finisherBlocks;
    const int finisher = older::FeatureIndex("InstOptFinisher", -1);
    if (finisher < 0 || static_cast<std::size_t>(finisher) >= table.size()) return;
    const KSTarnLineFinisherBlocks& blocks = table[static_cast<std::size_t>(finisher)];
    using older::kstarnline::SetVisibility;
    SetVisibility("BookletFinishingFixed", blocks.bookletFinishing);
    SetVisibility("StaplingFixed", blocks.stapling);
    SetVisibility("HolePunchFixed", blocks.holePunch);
    SetVisibility("OutputBinFixed", blocks.outputBin);
}

void BMStaplingCB()
{
    // The menu's choice shows itself: the lists it sets do not show it again.
    older::ShowingChoices showing;
    using older::kstarnline::GroupValue;
    const int staple = GroupValue("FinishingSelection_NoStaple");
    SetFeatureWithIndex("PKeyStapleVisible", staple, 4, 0);
    const int punch = GroupValue("FinishingSelection_NoPunch");
    SetFeatureWithIndex("PKeyPunchVisible", punch, 4, 0);
    // Booklet folding and office finishing exclude each other.
    int booklet = 0;
    if (staple != 0 || punch != 0) {
        SetWidgetPropertyByName("BookletFinishing", "Value", nullptr, 0, 0, 0.0f);
        SetWidgetPropertyByName("BookletFinishing", "Sensitivity", nullptr, 0, 0, 0.0f);
    } else {
        GetWidgetPropertyByName("BookletFinishing", "Value", nullptr, 0, nullptr, &booklet,
                                nullptr);
        SetWidgetPropertyByName("BookletFinishing", "Sensitivity", nullptr, 1, 0, 0.0f);
    }
    SetWidgetPropertyByName("FinishingSelection PopupMenu", "Value", nullptr, 0, 0, 0.0f);
    UpdateFinishingSummary(staple, punch, 0, booklet);
}

void MediaSelectionSizeCB()
{
    older::kstarnline::MenuChosen(older::kstarnline::kSize);
    // Without its dialog the custom size could never be given.
    older::OpenCustomPaperFrameIfChosen("QelPaperSize");
}

void MediaSelectionColorCB()
{
    older::kstarnline::MenuChosen(older::kstarnline::kColor);
}

void MediaSelectionTypeCB()
{
    older::kstarnline::MenuChosen(older::kstarnline::kType);
}

void MediaSelectionTrayCB()
{
    older::kstarnline::MenuChosen(older::kstarnline::kTray);
}

void InvokeBookletOptionsDialog()
{
    SetFeatureWithIndex("PageLayout", 1, 4, 0);
    older::kstarnline::SetVisibility("FinisherFixed3", 0);
    older::kstarnline::OpenBookletDialog("Booklet Options", false);
}

void InvokeBookletCreationDialog()
{
    older::kstarnline::SetVisibility("FinisherFixed3", 1);
    older::kstarnline::OpenBookletDialog("Booklet Creation", true);
}

}  // extern "C"
