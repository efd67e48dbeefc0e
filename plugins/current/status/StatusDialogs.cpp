// Printer status, dialogs and summaries as far as the entry phases and the print road need them.
#include <productplugin/StatusDialogs.h>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/UnicodeString.h>
#include <dbkit/DBTranslator.h>
#include <features/FeatureAPI.h>
#include <productplugin/ColorTextDialogs.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginSupport.h>

#include <string>

#include "DialogSupport.h"

namespace {

using kest::kModuleProductPlugin;
using kest::Translated;

}  // namespace

// Rebuilds the media summary on every model, but the color summary only on those with the Colour
// capability.
void kest::UpdateWindowSummaries()
{
    UpdateMediaSummary();
    if (ActiveModel().has(ModelCapability::Colour)) UpdateColorOptionsSummary();
}

// Fills the model title and the two trademark labels of the about dialog, with the title size
// taken from the model profile.
void SetAboutDialogText()
{
    // One output text serves the three translations in turn.
    DBTranslator* translator = kest::CurrentPluginContext().translator;
    UnicodeString text;
    // Returns a copy because the next call overwrites the shared text. Without a translator the
    // key itself is shown, so the labels are never left blank for that reason.
    auto translated = [&text, translator](std::string_view key) -> std::string {
        if (translator == nullptr) return std::string(key);
        translator->translate(std::string(key), text);
        return text.c_str();
    };
    // These two parts enclose each label; the model title has an opening part of its own because
    // it also sets a size, but shares the closing one.
    const std::string bold = "&lt;span weight='bold'&gt;";
    const std::string close = "&lt;&#47;span&gt;";
    SetFeatureTextValue("Model Label", "CurrentTextValue",
                        "&lt;span weight='bold' size='" +
                            std::to_string(kest::ActiveModel().aboutTitleSize) + "'&gt;" +
                            translated(kest::ActiveModel().displayName) + close);
    SetFeatureTextValue(
        "Trademark Text Label1", "CurrentTextValue",
        bold + translated("Copyright (C) Corvane Corporation. All rights reserved.") + close);
    SetFeatureTextValue(
        "Trademark Text Label2", "CurrentTextValue",
        bold + translated("Corvane and Tintara are trademarks of Corvane Corporation.") + close);
}

// The list names the features saved before the dialog appears, so whatever cancels this dialog
// must restore the same list. The two functions below follow the same rule with their own lists.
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
