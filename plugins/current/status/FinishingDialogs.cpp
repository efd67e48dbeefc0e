#include <productplugin/FinishingDialogs.h>

#include <string>

#include <features/FeatureAPI.h>
#include <productplugin/MediaDialogs.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginSupport.h>

#include "PlainDialog.h"
#include "SummaryValues.h"

void UpdateFinishingSummary()
{
    const char* function = "UpdateFinishingSummary";
    using kest::SummaryIntValue;
    using kest::SummaryOptionText;
    const int finishingNone = SummaryIntValue(function, "FinishingNone");
    const kest::FinishingSummaryStyle style = kest::ActiveModel().finishingSummary;
    if (style == kest::FinishingSummaryStyle::StaplingOnly ||
        style == kest::FinishingSummaryStyle::LayoutOrStapling) {
        // One line: a page layout set stands for the whole finishing.
        const bool byLayout = style == kest::FinishingSummaryStyle::LayoutOrStapling &&
                              SummaryIntValue(function, "PageLayout") != 0;
        const std::string line = byLayout             ? SummaryOptionText(function, "PageLayout")
                                 : finishingNone == 0 ? kest::Translated("No Finishing")
                                                      : SummaryOptionText(function, "Stapling");
        SetFeatureTextValue("Finishing Menu", "CurrentTextValue", "- " + line);
        return;
    }
    const int holePunchUnits = SummaryIntValue(function, "HolePunchUnits");
    const int layout = SummaryIntValue(function, "PageLayout");
    const int bookletFinishing = SummaryIntValue(function, "BookletFinishing");

    std::string summary = "- ";
    if (finishingNone == 0 && layout == 0) {
        // Without finishing and booklet layout a booklet finishing alone is no finishing.
        summary += kest::Translated("No Finishing");
    } else if (bookletFinishing == 0 && layout == 0) {
        summary += SummaryOptionText(function, "Stapling");
        if (holePunchUnits != 0) summary += "&#13;- " + SummaryOptionText(function, "Punching");
    } else if (kest::ActiveModel().finishingSummary ==
               kest::FinishingSummaryStyle::SetBookletOnly) {
        // Only what is set has a line; a booklet finishing alone starts with the line break.
        summary.clear();
        if (layout != 0) summary += "- " + SummaryOptionText(function, "PageLayout");
        if (bookletFinishing != 0)
            summary += "&#13;- " + SummaryOptionText(function, "BookletFinishing");
    } else {
        summary += layout == 0 ? kest::Translated("No Booklet Layout")
                               : SummaryOptionText(function, "PageLayout");
        summary += "&#13;- ";
        summary += bookletFinishing == 0 ? kest::Translated("No Booklet Finishing")
                                         : SummaryOptionText(function, "BookletFinishing");
    }
    SetFeatureTextValue("Finishing Menu", "CurrentTextValue", summary);
}

// The finishing menus of both dialogs refresh the summary as they change (the GUI definition
// binds them), so OK keeps it as it stands and Cancel rebuilds it from what it put back. The
// installable lower trays move the paper tray when they take the chosen one away: that dialog's
// Cancel rebuilds the paper summary too, which rebuilds the finishing summary.
KEST_FEATURE_DIALOG(InvokeBookletOptionsDialog, BookletOptionsDialogOK, BookletOptionsDialogCancel,
                    "BookletOptionsDialog",
                    kest::ActiveModel().dialogFeatures.bookletOptions.list(),
                    UpdateFinishingSummary)
KEST_FEATURE_DIALOG(InvokeInstallableOptionsDialog, InstallableOptionsDialogOK,
                    InstallableOptionsDialogCancel, "InstallableOptionsDialog",
                    kest::ActiveModel().dialogFeatures.installableOptions.list(),
                    UpdateMediaSummary)
