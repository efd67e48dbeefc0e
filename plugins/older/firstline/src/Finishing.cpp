// Finishing (the three lists, or with the booklet maker the finishing menu, picture and summary)
// and the finisher choice of the installable options that
// decides which finishing block the main tab shows.
#include <olderplugin/FirstLine.h>

#include <olderplugin/FinishingPicture.h>
#include <olderplugin/SharedRoutines.h>

#include <string>

namespace older {

int finishingPictureStep = 0;

namespace {

int GroupValue(const char* group)
{
    int index = 0;
    GetWidgetPropertyByName(group, "value", nullptr, 0, nullptr, &index, nullptr);
    return index;
}

// The picture's step follows a choice made in the menu, as near as the cycle allows.
int StepNear(int step, int staple, int punch, int fold)
{
    const OlderFinishingNearSteps& near = Profile().finishingNearSteps;
    const bool atFold = near.foldPerStep ? step >= near.fold : step == near.fold;
    const int foldStep = near.foldPerStep ? near.fold + fold - 1 : near.fold;
    if (atFold) {
        if (fold == 0) return punch == 1 ? near.punch : staple;
        return step;
    }
    if (step == near.lastStaple) {
        if (punch == 0) return fold > 0 ? foldStep : staple;
        return step;
    }
    if (staple == 0) {
        if (punch == 1) return near.punch;
        if (fold > 0) return foldStep;
    }
    return step;
}

// The picture of the click cycle's state the finishing is, where it is one (the rules show the
// others).
void ShowThePicture(int staple, int punch, int fold)
{
    for (const OlderFinishingStep& state : Profile().finishingCycle)
        if (state.staple == staple && state.punch == punch && state.fold == fold) {
            SetFeatureWithIndex("FinishingMimic", state.picture, 1, 0);
            return;
        }
}

std::string ListItemText(const char* list)
{
    char text[kSummaryBufferSize] = {};
    GetWidgetPropertyByName(list, "Value", text, sizeof text, nullptr, nullptr, nullptr);
    return text;
}

}  // namespace

std::string FinishingSummary(int staple, int punch, int fold, int booklet)
{
    if (staple == 0 && punch == 0 && fold == 0 && booklet == 0) return Translated("No Finishing");
    if (booklet != 0) {
        return "&#13;- " + Translated(booklet == 1 ? "Booklet Fold" : "Booklet Fold and Staple");
    }
    const OlderModelProfile& profile = Profile();
    return "- " + ListItemText(profile.stapleFeature) + "&#13;- " +
           ListItemText(profile.punchFeature) + "&#13;- " + ListItemText("FoldOptions");
}

void UpdateFinishingSummary(int staple, int punch, int fold, int booklet)
{
    const std::string summary = FinishingSummary(staple, punch, fold, booklet);
    SetWidgetPropertyByName("BookletFinishing Summary", "WidgetText", summary.c_str(), 0, 0, 0.0f);
    if (booklet == 0 && (staple != 0 || punch != 0 || fold != 0)) {
        SetWidgetPropertyByName("FinishingSelection Menu", "Value", nullptr, 0, 0, 0.0f);
    }
}

void PresetBMStaplingOpts()
{
    int staple = 0, punch = 0, fold = 0, booklet = 0;
    GetFeatureOptValue(Profile().stapleFeature, &staple);
    GetFeatureOptValue(Profile().punchFeature, &punch);
    GetFeatureOptValue("FoldOptions", &fold);
    if (Profile().finishingMenusAtStart) {
        // The menu's groups are features of their own, which the job's finishing sets too.
        SetFeatureWithIndex("FinishingSelection_NoStaple", staple, 4, 0);
        SetFeatureWithIndex("FinishingSelection_NoPunch", punch, 4, 0);
        SetFeatureWithIndex("FinishingSelection_NoFold", fold, 4, 0);
    }
    SetWidgetPropertyByName("FinishingSelection_NoStaple", "value", nullptr, staple, 0, 0.0f);
    SetWidgetPropertyByName("FinishingSelection_NoPunch", "value", nullptr, punch, 0, 0.0f);
    SetWidgetPropertyByName("FinishingSelection_NoFold", "value", nullptr, fold, 0, 0.0f);
    GetFeatureOptValue("BookletFinishing", &booklet);
    UpdateFinishingSummary(staple, punch, fold, booklet);
}

void ShowTheFinishing()
{
    if (GetWidgetByName("BookletFinishing Summary") == nullptr) return;
    ShowingChoices showing;
    const int step = finishingPictureStep;
    PresetBMStaplingOpts();
    finishingPictureStep = step;
    const OlderModelProfile& profile = Profile();
    const int staple = FeatureIndex(profile.stapleFeature);
    const int punch = FeatureIndex(profile.punchFeature);
    const int fold = FeatureIndex("FoldOptions");
    // Staples, punching or folding of their own exclude booklet finishing; the fold a booklet
    // finishing sets leaves it open.
    const bool open = (staple == 0 && punch == 0 && fold == 0) || FeatureIndex("BookletFinishing");
    SetWidgetPropertyByName("BookletFinishing", "Sensitivity", nullptr, open ? 1 : 0, 0, 0.0f);
    ShowThePicture(staple, punch, fold);
    // The menu shows its hidden first item: no choice.
    if (GetWidgetByName("FinishingSelection Menu") != nullptr)
        SetWidgetPropertyByName("FinishingSelection Menu", "Value", nullptr, 0, 0, 0.0f);
}

}  // namespace older

extern "C" {

void BMStaplingCB()
{
    // The menu's choice shows itself (the Part's steps): the lists it sets do not show it again.
    older::ShowingChoices showing;
    const int staple = older::GroupValue("FinishingSelection_NoStaple");
    const int punch = older::GroupValue("FinishingSelection_NoPunch");
    const int fold = older::GroupValue("FinishingSelection_NoFold");
    SetFeatureWithIndex(older::Profile().stapleFeature, staple, 4, 0);
    SetFeatureWithIndex(older::Profile().punchFeature, punch, 4, 0);
    SetFeatureWithIndex("FoldOptions", fold, 4, 0);
    older::finishingPictureStep = older::StepNear(older::finishingPictureStep, staple, punch, fold);
    // Staples, punching or folding exclude booklet finishing.
    int booklet = 0;
    if (staple == 0 && punch == 0 && fold == 0) {
        booklet = older::GroupValue("BookletFinishing");
        SetWidgetPropertyByName("BookletFinishing", "Sensitivity", nullptr, 1, 0, 0.0f);
    } else {
        SetWidgetPropertyByName("BookletFinishing", "Value", nullptr, 0, 0, 0.0f);
        SetWidgetPropertyByName("BookletFinishing", "Sensitivity", nullptr, 0, 0, 0.0f);
    }
    // The option menu shows its hidden first item: no choice.
    SetWidgetPropertyByName("FinishingSelection PopupMenu", "Value", nullptr, 0, 0, 0.0f);
    older::UpdateFinishingSummary(staple, punch, fold, booklet);
    older::ShowThePicture(staple, punch, fold);
}

void FinishingMimicCB()
{
    older::ShowingChoices showing;
    const auto cycle = older::Profile().finishingCycle;
    if (cycle.empty()) return;
    const int step = older::finishingPictureStep;
    const std::size_t next =
        step < 0 || static_cast<std::size_t>(step) + 1 >= cycle.size() ? 0 : step + 1;
    // The menu's callback, run for each group the click sets, places the step by the groups it
    // sees half set; the click's own step stands.
    older::finishingPictureStep =
        static_cast<int>(older::ShowAllowedFinishingState(cycle, next, older::kFinishingMenus));
}

// The finisher decides which finishing block the main tab shows and whether an output
// destination can be chosen.
void InstOptFinisherCB()
{
    int finisher = 0;
    if (GetFeatureOptValue("InstOptFinisher", &finisher) == -1.0f) return;
    const OlderModelProfile& profile = older::Profile();
    if (finisher < 0 || finisher >= profile.finisherCount) return;
    const bool outputBin = finisher != 0;
    const bool bookletMaker = older::HasBookletMaker(profile, finisher);
    older::ShowWidget("OutputBin Label", outputBin);
    older::ShowWidget("PKeyOutputDest", outputBin);
    older::ShowWidget("BookletFinishingFixed", bookletMaker);
    older::ShowWidget("NonBookletFinishingFixed", !bookletMaker);
}

}  // extern "C"
