#include <olderplugin/FeatureListDialog.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>

namespace older {

void OpenListDialog(const char* window, const char* list)
{
    SaveFeaturesWithCurrentValue(list);
    ShowWidget(window, true);
}

void CancelListDialog(const char* window, const char* list)
{
    RestoreFeaturesWithCurrentValue(list);
    ShowWidget(window, false);
}

}  // namespace older
