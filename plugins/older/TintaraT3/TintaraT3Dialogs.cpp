// The Tintara T3's booklet maker and tab stock dialogs: the job paper's pre-cut tab set-up (its
// margin shift in inches or millimetres), the square fold and the trim set-up. Each remembers what
// it shows when it opens, so Cancel undoes the edits.
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

extern "C" {
extern const char* SquareFoldDialogFeatureList;
extern const char* TrimDialogFeatureList;
}

namespace {

constexpr const char* kTabSetupDialog = "MainPreCutTabSetupDialog";
constexpr const char* kSquareFoldDialog = "SquareFoldSetupDialog";
constexpr const char* kTrimDialog = "TrimSetupDialog";
constexpr const char* kMargin = "CustomTabMargin";
// The most an inch margin may shift the tabs; millimetres are held by the spin box alone.
constexpr float kMostInchMargin = 0.59f;
constexpr float kMillimetresPerInch = 25.4f;

// The unit the margin was last shown in, taken from the host at the first conversion.
struct TabMarginUnit {
    int last = 0;
    bool known = false;
};

TabMarginUnit& MarginUnit()
{
    static TabMarginUnit unit;
    return unit;
}

bool MarginValue(float& value)
{
    return GetWidgetPropertyByName(kMargin, "Value", nullptr, 0, &value, nullptr, nullptr);
}

void SetMarginValue(float value)
{
    SetWidgetPropertyByName(kMargin, "Value", nullptr, 0, 0, value);
}

}  // namespace

extern "C" {

void TabStockSetupOk()
{
    older::ShowWidget(kTabSetupDialog, false);
}

// The tab set-up remembers no list; Cancel puts back what it showed on opening all the same.
void TabStockSetupCancel()
{
    older::PutBackDialog(kTabSetupDialog, nullptr);
    older::ShowWidget(kTabSetupDialog, false);
}

void ConvertTabMarginUnits()
{
    TabMarginUnit& unit = MarginUnit();
    int current = 0;
    if (!unit.known) {
        int previous = 0;
        if (!GetPreviousCurrentOption("TabMarginUnits", &previous, &current)) return;
        unit.last = previous;
        unit.known = true;
    } else if (GetFeatureOptValue("TabMarginUnits", &current) == -1.0f) {
        return;
    }
    if (current == unit.last || current > 1 || unit.last > 1 || current < 0 || unit.last < 0)
        return;
    float value = 0.0f;
    if (MarginValue(value)) {
        SetMarginValue(current == 1 ? value * kMillimetresPerInch : value / kMillimetresPerInch);
    }
    unit.last = current;
}

void DisplayValues()
{
    float value = 0.0f;
    int unit = 0;
    if (!MarginValue(value) || GetFeatureOptValue("TabMarginUnits", &unit) == -1.0f) return;
    if (unit == 0 && value > kMostInchMargin) SetMarginValue(kMostInchMargin);
}

void InvokeSquareFoldDialog()
{
    older::OpenListDialog(kSquareFoldDialog, SquareFoldDialogFeatureList);
}

void SquareFoldSetupOk()
{
    older::ShowWidget(kSquareFoldDialog, false);
}

void SquareFoldSetupCancel()
{
    older::CancelListDialog(kSquareFoldDialog, SquareFoldDialogFeatureList);
}

void InvokeTrimSetupDialog()
{
    older::OpenListDialog(kTrimDialog, TrimDialogFeatureList);
}

void TrimSetupOk()
{
    older::ShowWidget(kTrimDialog, false);
}

void TrimSetupCancel()
{
    older::CancelListDialog(kTrimDialog, TrimDialogFeatureList);
}

}  // extern "C"
