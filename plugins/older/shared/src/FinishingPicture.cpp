#include <olderplugin/FinishingPicture.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

#include <string>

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

}  // namespace

std::size_t ShowAllowedFinishingState(std::span<const OlderFinishingStep> cycle, std::size_t first,
                                      std::span<const char* const> menus)
{
    if (cycle.empty()) return 0;
    std::size_t position = first % cycle.size();
    // Every state but no finishing is tried at most once: the search ends at position 0.
    for (std::size_t tries = 0; tries < cycle.size(); ++tries) {
        const OlderFinishingStep& step = cycle[position];
        const int wanted[] = {step.staple, step.punch, step.fold};
        const std::size_t groups = menus.size() < 3 ? menus.size() : 3;
        for (std::size_t i = 0; i < groups; ++i) SetFeatureWithIndex(menus[i], wanted[i], 4, 0);
        SetFeatureWithIndex(kPicture, step.picture, 1, 0);
        bool allowed = true;
        for (std::size_t i = 0; i < groups && allowed; ++i) {
            allowed = FeatureIndex(menus[i], -1) == wanted[i] &&
                      (wanted[i] == 0 || ItemChoosable(menus[i], wanted[i]));
        }
        // The picture's own pictures are items of the rules too.
        allowed = allowed && PictureAllowed(step.picture);
        if (allowed || position == 0) return position;
        position = (position + 1) % cycle.size();
    }
    return position;
}

}  // namespace older
