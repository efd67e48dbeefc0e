// The status set-up dialog and the status window.
#include <productplugin/PrinterStatus.h>

#include <basekit/Logging.h>
#include <basekit/UnicodeString.h>
#include <dbkit/DBTranslator.h>
#include <features/FeatureAPI.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginSupport.h>

#include "DialogSupport.h"

namespace {

constexpr std::size_t kMaxTitleBytes = 255;

// At most max bytes of the text, never ending inside a UTF-8 sequence.
std::string cutToFit(std::string text, std::size_t max)
{
    if (text.size() <= max) return text;
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

}  // namespace

namespace kest {

// The translated title with the product in place of its first "%s"; the translation is never
// used as a format, so other % signs in it stay as they are.
std::string StatusWindowTitle(const std::string& translated, const std::string& product)
{
    std::string title = translated;
    const std::size_t slot = title.find("%s");
    if (slot != std::string::npos) title.replace(slot, 2, product);
    return cutToFit(title, kMaxTitleBytes);
}

}  // namespace kest

void InvokeBiDiSetupDialog()
{
    kest::SaveDialogFeatures(kest::ActiveModel().dialogFeatures.statusSetup.list());
    if (!SetFeatureBoolValue("BiDiSetupDialog", "Visibility", true)) {
        LogMessage(2, kest::kModuleProductPlugin,
                   "InvokeBiDiSetupDialog() - Cannot find feature \"BiDiSetupDialog\"");
    }
}

void BiDiSetupDialogOK()
{
    kest::SetDialogShown("BiDiSetupDialogOK", "BiDiSetupDialog", false);
    int activation = 0;
    if (GetFeatureIntValue("BiDiActivation", "CurrentIntValue", activation) && activation == 1) {
        RefreshBiDiData();
    } else {
        DisableBiDi();
    }
}

void BiDiSetupDialogCancel()
{
    kest::SetDialogShown("BiDiSetupDialogCancel", "BiDiSetupDialog", false);
    kest::RestoreDialogFeatures(kest::ActiveModel().dialogFeatures.statusSetup.list());
}

void InvokeBiDiStatusDialog()
{
    DBTranslator* translator = kest::CurrentPluginContext().translator;
    std::string product;
    UnicodeString translated;
    std::string title;
    if (GetFeatureTextValue("InstOptProductString", "CurrentTextValue", product) &&
        translator != nullptr && translator->translate("Status - %s", translated)) {
        title = kest::StatusWindowTitle(translated.c_str(), product);
    } else {
        title = cutToFit(kest::Translated("Status"), kMaxTitleBytes);
    }
    SetFeatureTextValue("BiDi Status Window", "CurrentTextValue", title);
    SetFeatureBoolValue("BiDi Status Window", "Visibility", true);
}
