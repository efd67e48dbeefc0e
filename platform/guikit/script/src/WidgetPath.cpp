/*
 * Lists the ways a target can be read, for FindWidget to try in order. The whole-word reading is
 * there even when a path follows.
 */
#include <guikit/WidgetPath.h>

namespace kest::gui {

std::vector<WidgetPath> WidgetPathsOf(std::string_view target)
{
    std::vector<WidgetPath> readings = {{{}, std::string(target)}};
    if (target.find('/') == std::string_view::npos) return readings;
    // "Tab/Group/Button" gives the containers Tab and Group and the name Button: a part becomes
    // the name only when no slash follows it.
    WidgetPath path;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = target.find('/', start);
        const std::string_view part =
            target.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty()) return readings;  // "a//b", "/b", "a/": a name only
        if (slash == std::string_view::npos) {
            path.name = std::string(part);
            break;
        }
        path.containers.emplace_back(part);
        start = slash + 1;
    }
    readings.push_back(std::move(path));
    return readings;
}

}  // namespace kest::gui
