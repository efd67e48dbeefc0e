// How a script names a widget: by its name, or by a path that puts the windows, dialogs, pages or
// groups it stands in before it, "/" between them ("LanFax Options Tab/Defaults Button"), for a
// window whose pages hold widgets of one name. Both headless GUI layers find their widgets so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kest::gui {

struct WidgetPath {
    // Containers above the widget, outermost first; levels between them may be left out.
    std::vector<std::string> containers;
    std::string name;
};

// The readings of a target, in the order they are tried: the whole word as a name (a name may
// hold "/"), then, when it holds "/", the path its parts make (no part empty).
std::vector<WidgetPath> WidgetPathsOf(std::string_view target);

// The widget a target names: of the widgets each reading's name gives (in document order), those
// that stand in the reading's containers; of them the first the user sees, else the first. Null
// when no reading names a widget. `named(name)` gives the widgets of a name, `above(w)` a
// widget's container (null at the top), `nameOf(w)` its name, `seen(w)` whether the user sees it.
template <typename Widget, typename Named, typename Above, typename NameOf, typename Seen>
Widget* FindWidget(std::string_view target, Named named, Above above, NameOf nameOf, Seen seen)
{
    for (const WidgetPath& path : WidgetPathsOf(target)) {
        Widget* first = nullptr;
        for (Widget* widget : named(path.name)) {
            // The containers from the innermost, each above the one matched before.
            auto container = path.containers.rbegin();
            for (Widget* at = above(*widget); at != nullptr && container != path.containers.rend();
                 at = above(*at)) {
                if (nameOf(*at) == *container) ++container;
            }
            if (container != path.containers.rend()) continue;
            if (seen(*widget)) return widget;
            if (first == nullptr) first = widget;
        }
        if (first != nullptr) return first;
    }
    return nullptr;
}

}  // namespace kest::gui
