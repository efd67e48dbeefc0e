// The paper selection store (the Qel features) is the job's paper; the paper menu groups and the
// advanced paper features are views of it, with the same option order.
#include <olderplugin/FirstLine.h>

namespace older {

void PresetMediaSelectionOpts()
{
    struct View {
        const char* store;
        const char* menuGroup;
        const char* advanced;
    };
    static constexpr View kViews[] = {
        {"QelPaperSize", "SMSize_A4", "AdvPaperSize"},
        {"QelPaperType", "SMType_AutoType", "AdvPaperType"},
        {"QelMediaColor", "SMColor_AutoColor", "PKeyMediaColor"},
        {"QelPaperTray", "SMTray_Auto", "AdvPaperTray"},
    };
    for (const View& view : kViews) {
        int index = 0;
        if (GetFeatureOptValue(view.store, &index) == -1.0f) continue;
        SetWidgetPropertyByName(view.menuGroup, "value", nullptr, index, 0, 0.0f);
        SetFeatureWithIndex(view.menuGroup, index, 4, 0);
        SetFeatureWithIndex(view.advanced, index, 4, 0);
    }
}

}  // namespace older
