// The advanced paper dialog's choice reaches the paper selection store (the Qel features) only with
// OK; Cancel reads the store back. The custom size dialog is the host's; its OK keeps the size and
// brings the summaries up to date.
#include <olderplugin/AdvancedPaperDialog.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

extern "C" {
extern const char* AdvPaperFeatureList;
extern const char* QelPaperFeatureList;
}

extern "C" {

bool ReadPaperSelectionDialog()
{
    return ReadFromQelPaperSelection(AdvPaperFeatureList, QelPaperFeatureList);
}

bool SaveAdvPaperSelInfo()
{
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
    if (ReadPaperSelectionDialog()) older::UpdateAdvPaperSummary(false);
}

// The size list passes true (a custom size shows its dimensions), the tray and type lists false.
void UpdateAdvPaperSizeSummary()
{
    older::UpdateAdvPaperSummary(true);
}

void UpdateAdvPaperSummaryViaComboBox()
{
    older::UpdateAdvPaperSummary(false);
}

void OkCustomCB()
{
    older::ShowWidget("Custom Paper Frame", false);
    if (pFeatures != nullptr) pFeatures->SaveCustomPaperSize();
    older::UpdateAdvPaperSummary(false);
}

void CustomDefCB()
{
    if (pFeatures != nullptr) pFeatures->setCustomPaperWithDefaultValue();
}

// The units convert the two sizes only while the advanced dialog is open or after a settings
// file was loaded (the enable flag of CustomPaperWidth).
void ConvertInchtoMillimeter()
{
    if (FeatureEnabled("CustomPaperWidth") && pFeatures != nullptr)
        pFeatures->UpdateWithNewValue(1);
}

void ConvertMillimetertoInch()
{
    if (FeatureEnabled("CustomPaperWidth") && pFeatures != nullptr)
        pFeatures->UpdateWithNewValue(0);
}

}  // extern "C"

bool RestoreAdvPaperDialogOption()
{
    RestoreFeaturesWithCurrentValue(AdvPaperFeatureList);
    return true;
}
