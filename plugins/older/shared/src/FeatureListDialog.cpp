#include <olderplugin/FeatureListDialog.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>

#include <string>

namespace older {

namespace {

// The features of the controls in the window that its list leaves out, as a comma list ("" when
// there are none). Some dialogs show more than the list they are given (an installable option the
// rules read, a picture menu): Cancel puts back what the user sees, so these go back too. The
// window's widgets never change, so the text is the same on opening and on Cancel.
void AddControls(const GTKObject& widget, const std::string& list, std::string& beyond)
{
    for (const GTKObject* child : widget.children()) {
        const std::string& name = child->name();
        int index = 0;
        if (!name.empty() && list.find("," + name + ",") == std::string::npos &&
            beyond.find("," + name + ",") == std::string::npos &&
            GetFeatureOptValue(name.c_str(), &index) != -1.0f) {
            beyond += (beyond.empty() ? "," : "") + name + ",";
        }
        AddControls(*child, list, beyond);
    }
}

std::string ControlsBeyond(const char* window, const char* list)
{
    std::string beyond;
    const GTKObject* dialog = GetWidgetByName(window);
    if (dialog != nullptr) AddControls(*dialog, list != nullptr ? list : "", beyond);
    return beyond;
}

}  // namespace

void OpenListDialog(const char* window, const char* list)
{
    SaveFeaturesWithCurrentValue(list);
    const std::string beyond = ControlsBeyond(window, list);
    if (!beyond.empty()) SaveFeaturesWithCurrentValue(beyond.c_str());
    ShowWidget(window, true);
}

void CancelListDialog(const char* window, const char* list)
{
    RestoreFeaturesWithCurrentValue(list);
    const std::string beyond = ControlsBeyond(window, list);
    if (!beyond.empty()) RestoreFeaturesWithCurrentValue(beyond.c_str());
    ShowWidget(window, false);
}

}  // namespace older
