/*
 * Reads numbers and option texts of features for display, and turns each failed read into a logged
 * line plus a neutral value. The three readers share LogFunctionFailure and take the caller's
 * function name, so the log shows which caller met the failure.
 */
#include "SummaryValues.h"

#include <basekit/Logging.h>
#include <features/CoreFeature.h>
#include <features/CoreOption.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginSupport.h>

namespace kest {

void LogFunctionFailure(const char* function, const std::string& text)
{
    LogMessage(2, kModuleProductPlugin, (std::string(function) + "() - " + text).c_str());
}

int SummaryIntValue(const char* function, const std::string& feature)
{
    int value = 0;
    // A stored 0 and a failed read return the same number; only the log line tells them apart.
    if (GetFeatureIntValue(feature, "CurrentIntValue", value)) return value;
    LogFunctionFailure(function, "Cannot get value of feature " + feature);
    return 0;
}

float SummaryFloatValue(const char* function, const std::string& feature)
{
    float value = 0.0f;
    if (GetFeatureFloatValue(feature, "CurrentFloatValue", value)) return value;
    LogFunctionFailure(function, "Cannot get value of feature " + feature);
    return 0.0f;
}

std::string SummaryOptionText(const char* function, const std::string& feature)
{
    CoreFeature* found = kest::FeatureOf(kest::CurrentPluginContext(), feature);
    if (found == nullptr) {
        LogFunctionFailure(function, "Cannot find feature " + feature);
        return "";
    }
    CoreOption* option = found->fetchCurrentOption();
    std::string text;
    // The null test must come first, as the property is read through the pointer.
    if (option == nullptr || !option->getOptionProperty("DisplayText", text)) {
        LogFunctionFailure(function, "Cannot find option for feature " + feature);
        return "";
    }
    return text;
}

}  // namespace kest
