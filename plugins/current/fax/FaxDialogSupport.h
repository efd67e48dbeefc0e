// What the LAN fax recipient dialogs share: the recipient's six entry fields and their failure
// lines, all logged at level 2 under "ProductPluginDriverFeature".
#pragma once

#include <string>

#include <basekit/Logging.h>
#include <productplugin/PluginSupport.h>

namespace kest {

// The recipient fields in the order they are stored from the Add Recipient window.
inline constexpr const char* kRecipientFields[] = {"RecipientName",         "RecipientFaxNumber",
                                                   "RecipientOrganization", "RecipientPhone",
                                                   "RecipientEmail",        "RecipientMailbox"};
// The same fields in the order the window is filled.
inline constexpr const char* kRecipientFieldsForWindow[] = {
    "RecipientFaxNumber", "RecipientName",  "RecipientOrganization",
    "RecipientPhone",     "RecipientEmail", "RecipientMailbox"};

// "<function>() - <text>".
inline void LogFeatureFailure(const char* function, const std::string& text,
                              const char* module = kModuleDriverFeature)
{
    LogMessage(2, module, (std::string(function) + "() - " + text).c_str());
}

// "<function>() - Couldn't attach to <feature> feature".
inline void LogUnattached(const char* function, const std::string& feature,
                          const char* module = kModuleDriverFeature)
{
    LogFeatureFailure(function, "Couldn't attach to " + feature + " feature", module);
}

}  // namespace kest
