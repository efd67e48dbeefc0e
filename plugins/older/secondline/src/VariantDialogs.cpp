// The variants' saved job dialog and finishing menus: staple, punch and fold groups in one popup
// menu, the summary of all three, and the finishing picture that clicks through one finishing at
// a time.
#include <olderplugin/VariantDialogs.h>

#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/FinishingPicture.h>
#include <olderplugin/JobTypeDialogs.h>
#include <olderplugin/SavedJobOptions.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

#include <cstddef>
#include <string>

namespace older::secondline {

const char* const kSavedJobDialogList =
    ",SaveAndPrint,SavedFilename,SavedFolder,SaveSecureJob,SecureSavedPassCode,"
    "SecureSavedConfirmPass,";

namespace {

constexpr const char* kFoldFeature = "FoldOptions";
// The staple, punch and fold menu groups.
constexpr auto& kMenuGroups = kFinishingMenus;

// A window without the finishing menu (its finishing in lists alone) has no group to set.
void SetGroup(const char* widget, int index)
{
    if (GetWidgetByName(widget) != nullptr)
        SetWidgetPropertyByName(widget, "value", nullptr, index, 0, 0.0f);
}

}  // namespace

void OpenVariantSavedJobDialog()
{
    older::OpenSavedJobDialog([] { older::SaveSavedJobDialogOptions(kSavedJobDialogList); });
}

std::string VariantFinishingSummary(int staple, int punch, int fold, int booklet)
{
    if (staple == 0 && punch == 0 && fold == 0 && booklet == 0) return Translated("No Finishing");
    if (booklet != 0) {
        return "&#13;- " + Translated(booklet == 1 ? "Booklet Fold" : "Booklet Fold and Staple");
    }
    const SecondLineVariant& variant = Variant();
    return "- " + ListItemText(variant.stapleFeature) + "&#13;- " +
           ListItemText(variant.punchFeature) + "&#13;- " + ListItemText(kFoldFeature);
}

void UpdateFinishingSummary(int staple, int punch, int fold, int booklet)
{
    const std::string summary = VariantFinishingSummary(staple, punch, fold, booklet);
    // The menu shows no choice once one is made (a window without the menu has none to show).
    if (booklet == 0 && (staple != 0 || punch != 0 || fold != 0) &&
        GetWidgetByName("FinishingSelection Menu") != nullptr) {
        SetWidgetPropertyByName("FinishingSelection Menu", "Value", nullptr, 0, 0, 0.0f);
    }
    SetWidgetPropertyByName("BookletFinishing Summary", "WidgetText", summary.c_str(), 0, 0, 0.0f);
}

void SetVariantFinishingMenus(bool ownLists)
{
    const SecondLineVariant& variant = Variant();
    const char* const features[] = {variant.stapleFeature, variant.punchFeature, kFoldFeature};
    int chosen[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        chosen[i] = FeatureIndex(features[i]);
        SetGroup(kMenuGroups[i], chosen[i]);
    }
    if (ownLists) {
        for (std::size_t i = 0; i < 3; ++i) SetGroup(features[i], chosen[i]);
    }
    // Booklet finishing is open without staples, punching or folding of their own, as the menus'
    // choice leaves it; the fold a booklet finishing sets leaves it open.
    const int booklet = FeatureIndex("BookletFinishing");
    const bool open = (chosen[0] == 0 && chosen[1] == 0 && chosen[2] == 0) || booklet != 0;
    SetWidgetPropertyByName("BookletFinishing", "Sensitivity", nullptr, open ? 1 : 0, 0, 0.0f);
    UpdateFinishingSummary(chosen[0], chosen[1], chosen[2], booklet);
}

void PresetVariantFinishingMenus()
{
    SetVariantFinishingMenus(false);
}

void SetBMFinishingOpts()
{
    SetVariantFinishingMenus(true);
}

void VariantBMStapling()
{
    const SecondLineVariant& variant = Variant();
    const int staple = GroupValue(kMenuGroups[0]);
    const int punch = GroupValue(kMenuGroups[1]);
    const int fold = GroupValue(kMenuGroups[2]);
    SetFeatureWithIndex(variant.stapleFeature, staple, 4, 0);
    SetFeatureWithIndex(variant.punchFeature, punch, 4, 0);
    SetFeatureWithIndex(kFoldFeature, fold, 4, 0);
    // The next click on the picture goes on from the menus' finishing where the cycle shows it;
    // a combination the cycle does not show leaves the position.
    const auto cycle = variant.finishingCycle;
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        if (cycle[i].staple == staple && cycle[i].punch == punch && cycle[i].fold == fold) {
            finishingPictureState = static_cast<int>(i);
            break;
        }
    }
    int booklet = 0;
    if (staple != 0 || punch != 0 || fold != 0) {
        SetWidgetPropertyByName("BookletFinishing", "Value", nullptr, 0, 0, 0.0f);
        SetWidgetPropertyByName("BookletFinishing", "Sensitivity", nullptr, 0, 0, 0.0f);
    } else {
        SetWidgetPropertyByName("BookletFinishing", "Sensitivity", nullptr, 1, 0, 0.0f);
        GetWidgetPropertyByName("BookletFinishing", "Value", nullptr, 0, nullptr, &booklet,
                                nullptr);
    }
    SetWidgetPropertyByName("FinishingSelection PopupMenu", "Value", nullptr, 0, 0, 0.0f);
    UpdateFinishingSummary(staple, punch, fold, booklet);
}

void VariantFinishingMimic()
{
    const auto cycle = Variant().finishingCycle;
    if (cycle.empty()) return;
    const std::size_t position = static_cast<std::size_t>(finishingPictureState);
    const std::size_t next = position + 1 < cycle.size() ? position + 1 : 0;
    finishingPictureState = static_cast<int>(ShowAllowedFinishingState(cycle, next, kMenuGroups));
}

}  // namespace older::secondline

extern "C" void SavedJobDialogCancel()
{
    older::RestoreSavedJobDialogOptions(older::secondline::kSavedJobDialogList);
    older::PutBackDialog("SavedJobType Dialog", nullptr);
    older::ShowWidget("SavedJobType Dialog", false);
}
