// The finishing picture's click (FinishingMimicCB) of every line that has the picture: its cycle
// of finishing states, each choosing the staple, punch and fold menu groups' options and the
// picture (FinishingMimic) that shows them.
#pragma once

#include <olderplugin/OlderLineTables.h>

#include <cstddef>
#include <span>

namespace older {

// Sets the first state from the cycle's position `first` on that the window allows: the menu
// groups (mode 4, so that their callback sets the finishing) and the picture (mode 1). A state is
// allowed when each group holds the option the state asks for and the user could choose that
// option (its item shown and enabled); a group's first option, no finishing of its kind, always
// counts as allowed, so position 0, no finishing at all, ends the search: a click tries each
// state at most once. What the rules changed in the window on the way to the state set (a fold's
// output destination) goes back at the next click, where the user has not changed it since, so
// that the states are tried on the user's own choices and every round of clicks is alike. `menus`
// names the groups the line has, in the order staple, punch, fold. Returns the position set.
std::size_t ShowAllowedFinishingState(std::span<const OlderFinishingStep> cycle, std::size_t first,
                                      std::span<const char* const> menus);

// The three groups of the lines with a fold menu.
inline constexpr const char* kFinishingMenus[] = {
    "FinishingSelection_NoStaple", "FinishingSelection_NoPunch", "FinishingSelection_NoFold"};

}  // namespace older
