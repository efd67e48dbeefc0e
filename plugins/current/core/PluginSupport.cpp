/*
 * Small helpers shared by the plugin's code for log texts, feature values, translation and the
 * command line. The log functions pick a token from a model profile and pass through one
 * formatter, and the forms without a model use the active one. The feature helpers look a name up
 * in the context's feature set and report failure through a null or false result, without logging.
 */
#include <productplugin/PluginSupport.h>

#include <cstdio>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/UnicodeString.h>
#include <dbkit/DBTranslator.h>
#include <features/CoreFeatureSet.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginContext.h>

namespace kest {

namespace {

std::string TokenMessage(std::string_view function, std::string_view token, std::string_view text)
{
    std::string message;
    // The 8 covers the fixed characters: five in "() - " and three in " - ".
    message.reserve(function.size() + token.size() + text.size() + 8);
    message.append(function).append("() - ");
    // "Print", "TintaraT1" and "bad value" give "Print() - TintaraT1 - bad value"; with an empty
    // token the text is "Print() - bad value".
    if (!token.empty()) message.append(token).append(" - ");
    message.append(text);
    return message;
}

}  // namespace

std::string ModelMessage(const ModelProfile& model, std::string_view function,
                         std::string_view text)
{
    return TokenMessage(function, model.logsModelToken ? model.modelToken : std::string_view(),
                        text);
}

std::string ModelMessage(std::string_view function, std::string_view text)
{
    return ModelMessage(ActiveModel(), function, text);
}

std::string FixedTokenMessage(const ModelProfile& model, std::string_view function,
                              std::string_view text)
{
    // This token is used whether or not the model's logsModelToken is set.
    return TokenMessage(function, model.fixedLogToken, text);
}

std::string FixedTokenMessage(std::string_view function, std::string_view text)
{
    return FixedTokenMessage(ActiveModel(), function, text);
}

void LogModelMessage(const ModelProfile& model, int level, std::string_view function,
                     std::string_view text)
{
    LogMessage(level, kModuleProductPlugin, ModelMessage(model, function, text).c_str());
}

void LogModelMessage(int level, std::string_view function, std::string_view text)
{
    LogModelMessage(ActiveModel(), level, function, text);
}

CoreOption* CurrentOption(CoreFeatureSet* features, const std::string& featureName)
{
    // Null can mean no feature set, no such feature or no current option; the caller cannot tell
    // these apart.
    if (!features) return nullptr;
    CoreFeature* feature = features->FindFeatureInFeatureList(featureName);
    return feature ? feature->fetchCurrentOption() : nullptr;
}

CoreFeature* FeatureOf(const PluginContext& context, const std::string& name)
{
    return context.features ? context.features->FindFeatureInFeatureList(name) : nullptr;
}

bool ReadNumber(const PluginContext& context, const std::string& feature, int& value)
{
    CoreFeature* found = AttachFeature(context.features, feature);
    // False covers both a feature that is not found and a property that cannot be read. When the
    // feature is not found, value keeps what the caller put there.
    return found && found->getFeatureProperty("CurrentIntValue", value);
}

bool ReadText(const PluginContext& context, const std::string& feature, std::string& value)
{
    CoreFeature* found = AttachFeature(context.features, feature);
    return found && found->getFeatureProperty("CurrentTextValue", value);
}

bool SetNumber(const PluginContext& context, const std::string& feature, int value)
{
    CoreFeature* found = AttachFeature(context.features, feature);
    // False means that the feature was not found or did not take the value.
    return found && found->setFeatureProperty("CurrentIntValue", value);
}

bool SetText(const PluginContext& context, const std::string& feature, const std::string& value)
{
    CoreFeature* found = AttachFeature(context.features, feature);
    return found && found->setFeatureProperty("CurrentTextValue", value);
}

std::string Translated(const PluginContext& context, std::string_view key)
{
    // Without a translator the key itself is the text.
    if (context.translator == nullptr) return std::string(key);
    UnicodeString text;
    context.translator->translate(std::string(key), text);
    return text.c_str();
}

std::string Translated(std::string_view key)
{
    return Translated(CurrentPluginContext(), key);
}

bool GivenOnCommandLine(const PluginContext& context, std::string_view feature)
{
    std::string given;
    if (!context.options().loadMapVariable("CommandLineFeatures", given, nullptr)) return false;
    // The names are matched together with the line feeds around them, so that part of a name does
    // not count. The line feed added in front lets the first name match like the others: "Duplex"
    // is found in "Duplex\nCopies\n", but "Dup" is not.
    given.insert(0, "\n");
    return given.find("\n" + std::string(feature) + "\n") != std::string::npos;
}

}  // namespace kest
