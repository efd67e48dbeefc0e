#include "DialogSupport.h"

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/SharedLibrary.h>
#include <basekit/UnicodeString.h>
#include <dbkit/DBTranslator.h>
#include <features/FeatureAPI.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>

namespace kest {

namespace {

AttributeMap featureSet(std::span<const char* const> features) {
    AttributeMap names;
    for (const char* name : features) names[name] = "";
    return names;
}

}  // namespace

std::string Translated(std::string_view key) {
    if (pTranslator == nullptr) return std::string(key);
    UnicodeString text;
    pTranslator->translate(std::string(key), text);
    return text.c_str();
}

bool SetDialogShown(const char* callback, const char* dialog, bool shown) {
    if (SetFeatureBoolValue(dialog, "Visibility", shown)) return true;
    LogMessage(2, kModuleProductPlugin,
               (std::string(callback) + "() - Cannot find feature " + dialog).c_str());
    return false;
}

void SaveDialogFeatures(std::span<const char* const> features) {
    AttributeMap names = featureSet(features);
    SaveCurrentFeatureValues(names);
}

void RestoreDialogFeatures(std::span<const char* const> features) {
    AttributeMap names = featureSet(features);
    RestoreOriginalFeatureValues(names);
}

void ShowPopup(const char* kind, std::string_view messageKey) {
    // The main program's popup request, found by name in the process.
    using Request = bool (*)(const char*, UnicodeString*, const char*, void (*)(void*, int));
    auto request = reinterpret_cast<Request>(FetchSymbol("RequestPopupDialog"));
    if (request == nullptr) return;
    UnicodeString message(Translated(messageKey));
    request(kind, &message, nullptr, nullptr);
}

int IntValueOrZero(const std::string& feature) {
    int value = 0;
    if (!GetFeatureIntValue(feature, "CurrentIntValue", value)) return 0;
    return value;
}

std::string TextValueOrEmpty(const std::string& feature) {
    std::string value;
    if (!GetFeatureTextValue(feature, "CurrentTextValue", value)) return "";
    return value;
}

}  // namespace kest
