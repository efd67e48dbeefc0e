#include <olderplugin/FinishingPicture.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace older {

namespace {

constexpr const char* kPicture = "FinishingMimic";

// Whether a widget is shown and enabled; true for one the window lacks, which leaves the choice
// to the rules' own answer, the option the group holds.
bool Usable(const char* widget)
{
    int shown = 1, enabled = 1;
    if (!GetWidgetPropertyByName(widget, "Visibility", nullptr, 0, nullptr, &shown, nullptr))
        return true;
    GetWidgetPropertyByName(widget, "Sensitivity", nullptr, 0, nullptr, &enabled, nullptr);
    return shown != 0 && enabled != 0;
}

// Whether the user could choose the option: the group (its head, which the rules disable with
// the whole feature) and the option's item (a group's items are named as its feature's options)
// are shown and enabled.
bool ItemChoosable(const char* menu, int option)
{
    std::string item;
    if (!GetOptionFromIndex(menu, option, item)) return false;
    return Usable(menu) && Usable(item.c_str());
}

// Whether the rules let the picture show the option: its item (named as the option) enabled.
bool PictureAllowed(int picture)
{
    std::string item;
    if (picture == 0) return true;
    if (!GetOptionFromIndex(kPicture, picture, item)) return false;
    return Usable(item.c_str());
}

// A feature of the window that the rules changed when the picture last set a state: its option
// before the click and the one the click left.
struct Forced {
    std::string feature;
    int before;
    int after;
};

// What the picture's last click changed beside the finishing itself (a fold forces the booklet
// maker's output, which stays once the fold is gone and takes the staples away). The next click
// puts it back first, so that every state is tried on the user's own choices and every round of
// clicks is the same.
std::vector<Forced> forcedByLastClick;

void AddFeatures(const GTKObject& widget, std::vector<std::string>& features)
{
    for (const GTKObject* child : widget.children()) {
        const std::string& name = child->name();
        int index = 0;
        if (!name.empty() && GetFeatureOptValue(name.c_str(), &index) != -1.0f &&
            std::find(features.begin(), features.end(), name) == features.end())
            features.push_back(name);
        AddFeatures(*child, features);
    }
}

// The features the controls of the picture's window show, with their options now; the picture
// and its menu groups are the click's own and left out.
std::vector<std::pair<std::string, int>> WindowChoices(std::span<const char* const> menus)
{
    std::vector<std::pair<std::string, int>> choices;
    const GTKObject* window = GetWidgetByName(kPicture);
    if (window == nullptr) return choices;
    while (window->parent() != nullptr) window = window->parent();
    std::vector<std::string> features;
    AddFeatures(*window, features);
    for (const std::string& feature : features) {
        if (feature == kPicture || std::find(menus.begin(), menus.end(), feature) != menus.end())
            continue;
        choices.emplace_back(feature, FeatureIndex(feature.c_str(), -1));
    }
    return choices;
}

// Puts back what the last click's rules changed and the user has not changed since, with the
// menu groups at no finishing first so that the rules that forced it no longer hold.
void PutBackWhatTheLastClickForced(std::span<const char* const> menus)
{
    std::vector<Forced> kept;
    for (Forced& forced : forcedByLastClick)
        if (FeatureIndex(forced.feature.c_str(), -1) == forced.after)
            kept.push_back(std::move(forced));
    forcedByLastClick.clear();
    if (kept.empty()) return;
    for (const char* menu : menus) SetFeatureWithIndex(menu, 0, 4, 0);
    for (const Forced& forced : kept)
        SetFeatureWithIndex(forced.feature.c_str(), forced.before, 4, 0);
}

}  // namespace

std::size_t ShowAllowedFinishingState(std::span<const OlderFinishingStep> cycle, std::size_t first,
                                      std::span<const char* const> menus)
{
    if (cycle.empty()) return 0;
    const std::size_t groups = menus.size() < 3 ? menus.size() : 3;
    PutBackWhatTheLastClickForced(menus.first(groups));
    const auto before = WindowChoices(menus.first(groups));
    // What the rules changed on the way to the state shown goes back at the next click.
    const auto noteForced = [&] {
        for (const auto& [feature, option] : before) {
            const int now = FeatureIndex(feature.c_str(), -1);
            if (now != option) forcedByLastClick.push_back({feature, option, now});
        }
    };
    std::size_t position = first % cycle.size();
    // Every state but no finishing is tried at most once: the search ends at position 0.
    for (std::size_t tries = 0; tries < cycle.size(); ++tries) {
        const OlderFinishingStep& step = cycle[position];
        const int wanted[] = {step.staple, step.punch, step.fold};
        for (std::size_t i = 0; i < groups; ++i) SetFeatureWithIndex(menus[i], wanted[i], 4, 0);
        SetFeatureWithIndex(kPicture, step.picture, 1, 0);
        bool allowed = true;
        for (std::size_t i = 0; i < groups && allowed; ++i) {
            allowed = FeatureIndex(menus[i], -1) == wanted[i] &&
                      (wanted[i] == 0 || ItemChoosable(menus[i], wanted[i]));
        }
        // The picture's own pictures are items of the rules too.
        allowed = allowed && PictureAllowed(step.picture);
        if (allowed || position == 0) {
            noteForced();
            return position;
        }
        position = (position + 1) % cycle.size();
    }
    noteForced();
    return position;
}

}  // namespace older
