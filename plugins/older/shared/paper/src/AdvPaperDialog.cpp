// The advanced paper dialog over the paper selection store (its opener apart): its OK
// gives the store its choice and brings the menus in line, its Cancel gives it back the store's.
#include <olderplugin/AdvPaperDialog.h>

#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

extern "C" {
extern const char* AdvPaperFeatureList;
extern const char* QelPaperFeatureList;
}

namespace older {

namespace {

PaperSelectionCopy copyPaperSelection = nullptr;

}  // namespace

void UsePaperSelectionCopy(PaperSelectionCopy copy)
{
    copyPaperSelection = copy;
}

}  // namespace older

extern "C" {

bool ReadPaperSelectionDialog()
{
    if (older::copyPaperSelection != nullptr)
        return older::copyPaperSelection(AdvPaperFeatureList, QelPaperFeatureList);
    return ReadFromQelPaperSelection(AdvPaperFeatureList, QelPaperFeatureList);
}

bool SaveAdvPaperSelInfo()
{
    if (older::copyPaperSelection != nullptr)
        older::copyPaperSelection(QelPaperFeatureList, AdvPaperFeatureList);
    else
        WriteToQelPaperSelection(AdvPaperFeatureList, QelPaperFeatureList);
    return true;
}

void SaveAdvPaperDialogOption()
{
    SaveFeaturesWithCurrentValue(AdvPaperFeatureList);
}

void M5AdvPaperDialogOk()
{
    ClearEnableFlag("CustomPaperWidth");
    older::ShowWidget("Advanced Paper Selection Dialog", false);
    SaveAdvPaperSelInfo();
    older::PresetMediaSelectionOpts();
}

void M5AdvPaperDialogCancel()
{
    ClearEnableFlag("CustomPaperWidth");
    older::ShowWidget("Advanced Paper Selection Dialog", false);
    // The store gives back its paper; the controls it does not hold (the mismatch policy's
    // group) go back to what the dialog showed on opening.
    const bool read = ReadPaperSelectionDialog();
    older::PutBackDialog("Advanced Paper Selection Dialog", nullptr);
    if (read) older::UpdateAdvPaperSummary(false);
}

void UpdateAdvPaperSizeSummary()
{
    older::UpdateAdvPaperSummary(true);
}

void UpdateAdvPaperSummaryViaComboBox()
{
    older::UpdateAdvPaperSummary(false);
}

}  // extern "C"

bool RestoreAdvPaperDialogOption()
{
    RestoreFeaturesWithCurrentValue(AdvPaperFeatureList);
    return true;
}
