// The second line's finishing: the staple and punch menu of the main window, its summary, the
// finishing picture that clicks through the usual choices, and the installed finisher that
// decides which finishing blocks show.
#include <olderplugin/SecondLine.h>

#include <olderplugin/FinishingPicture.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

#include <string>

namespace older::secondline {

// Holds a picture number, not a position in the click cycle; FinishingMimicCB looks it up in the
// cycle at each click and stores the picture shown.
int finishingPictureState = 0;

// Returns 0 when the read leaves the index untouched, which callers cannot tell from the group's
// first choice.
int GroupValue(const char* group)
{
    int index = 0;
    GetWidgetPropertyByName(group, "value", nullptr, 0, nullptr, &index, nullptr);
    return index;
}

std::string ListItemText(const char* list)
{
    char text[kSummaryBufferSize] = {};
    GetWidgetPropertyByName(list, "Value", text, sizeof text, nullptr, nullptr, nullptr);
    return text;
}

namespace {

// Three-way: 1 shows the block, a negative value leaves it as it is, and 0 or anything above 1
// hides it.
void ShowBlock(const char* block, int shown)
{
    if (shown >= 0) ShowWidget(block, shown == 1);
}

}  // namespace

// A booklet takes precedence: staple and punch are then left out of the text. Booklet 1 gives the
// plain fold or crease, any other non-zero value the stapled one, and the installed finisher
// decides between "Fold" and "Crease". So booklet 2 on a finisher other than the profile's folding
// one reads "Booklet Crease + Staple".
std::string FinishingSummary(int staple, int punch, int booklet)
{
    if (staple == 0 && punch == 0 && booklet == 0) return Translated("No Finishing");
    if (booklet != 0) {
        int finisher = -1;
        GetWidgetPropertyByName("InstOptFinisher", "Value", nullptr, 0, nullptr, &finisher,
                                nullptr);
        const bool folds = finisher == Profile().foldingBookletFinisher;
        const char* text = booklet == 1
                               ? (folds ? "Booklet Fold" : "Booklet Crease")
                               : (folds ? "Booklet Fold + Staple" : "Booklet Crease + Staple");
        return "&#13;- " + Translated(text);
    }
    // The texts come from the two lists and not from the arguments, so the lists must already hold
    // the choice when this runs; BMStaplingCB therefore sets both features before it updates the
    // summary.
    return "- " + ListItemText("PKeyCollateStaple") + "&#13;- " + ListItemText("PKeyPunchFold");
}

void UpdateFinishingSummary(int staple, int punch, int booklet)
{
    const std::string summary = FinishingSummary(staple, punch, booklet);
    SetWidgetPropertyByName("BookletFinishing Summary", "WidgetText", summary.c_str(), 0, 0, 0.0f);
    // Staple or punch without a booklet puts this menu back to its entry 0; with a booklet, or
    // with no finishing at all, it is left alone.
    if (booklet == 0 && (staple != 0 || punch != 0)) {
        SetWidgetPropertyByName("FinishingSelection Menu", "Value", nullptr, 0, 0, 0.0f);
    }
}

// Carries the features' indexes to the menu groups, the reverse of BMStaplingCB, which carries the
// groups to the features. A variant's own routine replaces all of it, the summary included.
void PresetBMStaplingOpts()
{
    if (Variant().presetFinishingMenus != nullptr) return Variant().presetFinishingMenus();
    const int staple = FeatureIndex("PKeyCollateStaple");
    SetWidgetPropertyByName("FinishingSelection_NoStaple", "value", nullptr, staple, 0, 0.0f);
    const int punch = FeatureIndex("PKeyPunchFold");
    SetWidgetPropertyByName("FinishingSelection_NoPunch", "value", nullptr, punch, 0, 0.0f);
    UpdateFinishingSummary(staple, punch, FeatureIndex("BookletFinishing"));
}

void ShowTheFinishing()
{
    // Without the summary widget nothing is preset, neither the menu groups nor the text.
    if (GetWidgetByName("BookletFinishing Summary") == nullptr) return;
    ShowingChoices showing;
    PresetBMStaplingOpts();
}

}  // namespace older::secondline

extern "C" {

void BMStaplingCB()
{
    // The menu's choice shows itself: the lists it sets do not show it again.
    older::ShowingChoices showing;
    // The guard above is already in place here, so it covers a variant's routine as well.
    if (const auto chosen = older::secondline::Variant().finishingMenuChosen) return chosen();
    const int staple = older::secondline::GroupValue("FinishingSelection_NoStaple");
    SetFeatureWithIndex("PKeyCollateStaple", staple, 4, 0);
    const int punch = older::secondline::GroupValue("FinishingSelection_NoPunch");
    SetFeatureWithIndex("PKeyPunchFold", punch, 4, 0);
    const int booklet = older::secondline::GroupValue("BookletFinishing");
    // The option menu shows its hidden first item: no choice.
    SetWidgetPropertyByName("FinishingSelection PopupMenu", "Value", nullptr, 0, 0, 0.0f);
    older::secondline::UpdateFinishingSummary(staple, punch, booklet);
}

// Each click moves one entry on from the stored picture and wraps at the end. With pictures 0, 3
// and 5 in the cycle, state 3 leads to entry 2 (picture 5), and state 5 back to entry 0. A state
// outside the cycle goes to entry 0, unless the check after the loop sends it to entry 1.
void FinishingMimicCB()
{
    older::ShowingChoices showing;
    if (const auto clicked = older::secondline::Variant().finishingPictureClicked) return clicked();
    const SecondLineProfile& profile = older::secondline::Profile();
    const auto cycle = profile.finishingPicture;
    // An empty cycle has no entry to show, and cycle[shown] below would read past its end.
    if (cycle.empty()) return;
    int& state = older::secondline::finishingPictureState;
    std::size_t next = 0;
    bool onCycle = false;
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        if (cycle[i].picture == state) {
            next = (i + 1) % cycle.size();
            onCycle = true;
            break;
        }
    }
    // A state the picture shows but the cycle passes over starts the cycle's first choice.
    if (!onCycle && state > 0 && state < profile.finishingPictureStates && cycle.size() > 1) {
        next = 1;
    }
    const std::size_t shown =
        older::ShowAllowedFinishingState(cycle, next, older::secondline::kPictureMenus);
    // The state follows the entry reported as shown, which need not be the one asked for, so the
    // next click goes on from what the user sees.
    state = cycle[shown].picture;
}

void InstOptFinisherCB()
{
    if (const auto chosen = older::secondline::Variant().finisherChosen) return chosen();
    int finisher = 0;
    // A finisher that cannot be read leaves the blocks as they are, rather than passing for
    // finisher 0.
    if (GetFeatureOptValue("InstOptFinisher", &finisher) == -1.0f) return;
    const auto table = older::secondline::Profile().finisherBlocks;
    // The negative test must come before the cast, which would turn -1 into a huge index. A
    // finisher beyond the table changes no block: with four rows, 0 to 3 are looked up and 4
    // returns here.
    if (finisher < 0 || static_cast<std::size_t>(finisher) >= table.size()) return;
    const SecondLineFinisherBlocks& blocks = table[static_cast<std::size_t>(finisher)];
    older::secondline::ShowBlock("BookletFinishingFixed", blocks.bookletFinishing);
    older::secondline::ShowBlock("StaplingFixed", blocks.stapling);
    older::secondline::ShowBlock("HolePunchFixed", blocks.holePunch);
    older::secondline::ShowBlock("OutputBinFixed", blocks.outputBin);
    older::secondline::ShowBlock("SBFinisherFixed", blocks.sbFinisher);
    older::secondline::ShowBlock("CFinisherFixed", blocks.cFinisher);
}

}  // extern "C"
