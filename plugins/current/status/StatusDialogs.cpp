// Printer status, dialogs and summaries as far as the entry phases and the print road need them.
#include <productplugin/StatusDialogs.h>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/UnicodeString.h>
#include <dbkit/DBTranslator.h>
#include <features/FeatureAPI.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>

#include "DialogSupport.h"

namespace {

using kest::kModuleProductPlugin;
using kest::Translated;

}  // namespace

void SetAboutDialogText()
{
    const std::string bold = "&lt;span weight='bold'&gt;";
    const std::string close = "&lt;&#47;span&gt;";
    SetFeatureTextValue("Model Label", "CurrentTextValue",
                        "&lt;span weight='bold' size='18432'&gt;" +
                            Translated(kest::ActiveModel().displayName) + close);
    SetFeatureTextValue(
        "Trademark Text Label1", "CurrentTextValue",
        bold + Translated("Copyright (C) Corvane Corporation. All rights reserved.") + close);
    SetFeatureTextValue(
        "Trademark Text Label2", "CurrentTextValue",
        bold + Translated("Corvane and Tintara are trademarks of Corvane Corporation.") + close);
}

void UpdateMediaSummary()
{
    // The media summary is the paper dialogs' work; it has nothing to show without them.
}

void UpdateFinishingSummary()
{
    // The finishing summary is the finishing dialogs' work; it has nothing to show without them.
}

void InvokeSecureDialog()
{
    kest::InvokeFeatureDialog("InvokeSecureDialog", "SecureDialog",
                              kest::ActiveModel().dialogFeatures.secure.list());
}

void InvokeDelayDialog()
{
    kest::InvokeFeatureDialog("InvokeDelayDialog", "Delay Dialog",
                              kest::ActiveModel().dialogFeatures.delay.list());
}

void InvokeSavedJobDialog()
{
    kest::InvokeFeatureDialog("InvokeSavedJobDialog", "SavedJobType Dialog",
                              kest::ActiveModel().dialogFeatures.savedJob.list());
}
