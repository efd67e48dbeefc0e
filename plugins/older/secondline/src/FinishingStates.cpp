#include <olderplugin/FinishingStates.h>

#include <olderplugin/FinishingPicture.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

#include <cstddef>

namespace older::secondline {

namespace {

constexpr auto& kMenus = kFinishingMenus;
const char* const kDeviceFeatures[] = {"PKeyStapleVisible", "PKeyPunchVisible", "FoldOptions"};

void SetGroup(const char* widget, int index)
{
    SetWidgetPropertyByName(widget, "value", nullptr, index, 0, 0.0f);
}

}  // namespace

std::string FinishingStateSummary(int staple, int punch, int fold, int booklet)
{
    if (staple == 0 && punch == 0 && fold == 0 && booklet == 0) return Translated("No Finishing");
    if (booklet != 0) {
        int finisher = -1;
        GetWidgetPropertyByName("InstOptFinisher", "Value", nullptr, 0, nullptr, &finisher,
                                nullptr);
        if (Variant().bookletCreaseUnlessFolding) {
            if (finisher == Profile().foldingBookletFinisher) {
                return "&#13;- " +
                       Translated(booklet == 1 ? "Booklet Fold" : "Booklet Fold + Staple");
            }
            return "&#13;- " +
                   Translated(booklet == 1 ? "Booklet Crease" : "Booklet Crease + Staple");
        }
        // Only the finishers that fold booklets name what the booklet maker does.
        if (finisher != 2 && finisher != 3) return "&#13;- ";
        return "&#13;- " + Translated(booklet == 1 ? "Booklet Fold" : "Booklet Fold + Staple");
    }
    std::string summary =
        "- " + ListItemText(kDeviceFeatures[0]) + "&#13;- " + ListItemText(kDeviceFeatures[1]);
    if (Variant().foldInFinishingSummary) summary += "&#13;- " + ListItemText(kDeviceFeatures[2]);
    return summary;
}

void UpdateFinishingStateSummary(int staple, int punch, int fold, int booklet)
{
    const std::string summary = FinishingStateSummary(staple, punch, fold, booklet);
    if (booklet == 0 && (staple != 0 || punch != 0 || fold != 0)) {
        SetWidgetPropertyByName("FinishingSelection Menu", "Value", nullptr, 0, 0, 0.0f);
    }
    SetWidgetPropertyByName("BookletFinishing Summary", "WidgetText", summary.c_str(), 0, 0, 0.0f);
}

void PresetFinishingStates()
{
    int chosen[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        chosen[i] = FeatureIndex(kDeviceFeatures[i]);
        SetGroup(kMenus[i], chosen[i]);
        SetFeatureWithIndex(kMenus[i], chosen[i], 1, 0);
        SetGroup(kDeviceFeatures[i], chosen[i]);
    }
    UpdateFinishingStateSummary(chosen[0], chosen[1], chosen[2], FeatureIndex("BookletFinishing"));
}

void FinishingStateMenuChosen()
{
    const int staple = GroupValue(kMenus[0]);
    const int punch = GroupValue(kMenus[1]);
    const int fold = GroupValue(kMenus[2]);
    SetFeatureWithIndex(kDeviceFeatures[0], staple, 4, 0);
    SetFeatureWithIndex(kDeviceFeatures[1], punch, 4, 0);
    SetFeatureWithIndex(kDeviceFeatures[2], fold, 4, 0);
    // The picture's next click goes on from the finishing the menus now show: a fold state
    // without a fold, the four-staple state without a punch, any other without a staple.
    int& state = finishingPictureState;
    if (state > 11) {
        if (fold == 0) state = punch > 0 ? punch + 4 : staple;
    } else if (state == 4) {
        if (punch == 0) state = fold > 0 ? fold + 11 : staple;
    } else if (staple == 0) {
        if (punch > 0) {
            state = punch + 4;
        } else if (fold > 0) {
            state = fold + 11;
        }
    }
    const int booklet = GroupValue("BookletFinishing");
    SetWidgetPropertyByName("FinishingSelection PopupMenu", "Value", nullptr, 0, 0, 0.0f);
    UpdateFinishingStateSummary(staple, punch, fold, booklet);
}

void NextFinishingState()
{
    const auto states = Variant().finishingCycle;
    if (states.empty()) return;
    const std::size_t state =
        finishingPictureState >= 0 ? static_cast<std::size_t>(finishingPictureState) : 0;
    // The menus' callbacks may move the state while the click sets them; the click decides it.
    finishingPictureState = static_cast<int>(ShowAllowedFinishingState(states, state + 1, kMenus));
}

void BookletModuleFinisherChosen()
{
    int finisher = 0;
    if (GetFeatureOptValue("InstOptFinisher", &finisher) == -1.0f) return;
    const OlderModelProfile& profile = Profile().common;
    // Finisher 2 makes booklets with the installable booklet module or a booklet maker of its own;
    // finisher 3 with its booklet maker, the square fold and trim unit only where it has one.
    const bool module =
        profile.bookletModuleFeature != nullptr && FeatureIndex(profile.bookletModuleFeature) > 0;
    const auto show = [](const char* widget, bool shown) { ShowWidget(widget, shown); };
    // Only a window with the square fold and trim block has it to show or hide.
    const auto showSquareFold = [](bool shown) {
        if (GetWidgetByName("FinisherFixedSquareFold") != nullptr)
            ShowWidget("FinisherFixedSquareFold", shown);
    };
    switch (finisher) {
        case 0:
        case 1:
            for (const char* widget :
                 {"OutputBin Label", "PKeyOutputDest", "BookletFinishingFixed"})
                show(widget, false);
            showSquareFold(false);
            show("NonBookletFinishingFixed", true);
            break;
        case 2: {
            const bool booklet = module || HasBookletMaker(profile, 2);
            show("OutputBin Label", true);
            show("PKeyOutputDest", true);
            show("BookletFinishingFixed", booklet);
            if (booklet) show("FinisherFixed", true);
            show("NonBookletFinishingFixed", !booklet);
            showSquareFold(false);
            break;
        }
        case 3:
            for (const char* widget :
                 {"OutputBin Label", "PKeyOutputDest", "BookletFinishingFixed", "FinisherFixed"})
                show(widget, true);
            showSquareFold(profile.squareFoldFinisher == 3);
            show("NonBookletFinishingFixed", false);
            break;
        default:
            break;
    }
}

}  // namespace older::secondline
