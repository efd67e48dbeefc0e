#include <productplugin/PluginSupport.h>

#include <cstdio>

#include <basekit/Logging.h>
#include <basekit/UnicodeString.h>
#include <dbkit/DBTranslator.h>
#include <features/CoreFeatureSet.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginGlobals.h>

namespace kest {

namespace {

std::string TokenMessage(std::string_view function, std::string_view token, std::string_view text)
{
    std::string message;
    message.reserve(function.size() + token.size() + text.size() + 8);
    message.append(function).append("() - ");
    if (!token.empty()) message.append(token).append(" - ");
    message.append(text);
    return message;
}

}  // namespace

std::string ModelMessage(std::string_view function, std::string_view text)
{
    const ModelProfile& model = ActiveModel();
    return TokenMessage(function, model.logsModelToken ? model.modelToken : std::string_view(),
                        text);
}

std::string FixedTokenMessage(std::string_view function, std::string_view text)
{
    return TokenMessage(function, ActiveModel().fixedLogToken, text);
}

void LogModelMessage(int level, std::string_view function, std::string_view text)
{
    LogMessage(level, kModuleProductPlugin, ModelMessage(function, text).c_str());
}

CoreOption* CurrentOption(CoreFeatureSet* features, const std::string& featureName)
{
    if (!features) return nullptr;
    CoreFeature* feature = features->FindFeatureInFeatureList(featureName);
    return feature ? feature->fetchCurrentOption() : nullptr;
}

std::string Translated(std::string_view key)
{
    if (pTranslator == nullptr) return std::string(key);
    UnicodeString text;
    pTranslator->translate(std::string(key), text);
    return text.c_str();
}

}  // namespace kest
