/*
 * Carries out the show, hide, save and restore steps that the dialog callbacks are built from, and
 * reaches the main program's popup. Opening a dialog saves its features first; accepting hides it
 * and keeps the values; cancelling hides it and puts the saved values back. A follow-up runs last
 * in all three, so it sees the values the dialog ends with. Nothing is kept here between calls:
 * the saved values live behind the feature API, so cancelling must be given the same feature list
 * as opening.
 */
#include "DialogSupport.h"

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/SharedLibrary.h>
#include <basekit/UnicodeString.h>
#include <features/FeatureAPI.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>

namespace kest {

namespace {

AttributeMap featureSet(std::span<const char* const> features)
{
    AttributeMap names;
    for (const char* name : features) names[name] = "";
    return names;
}

}  // namespace

bool SetDialogShown(const char* callback, const char* dialog, bool shown)
{
    if (SetFeatureBoolValue(dialog, "Visibility", shown)) return true;
    LogMessage(2, kModuleProductPlugin,
               (std::string(callback) + "() - Cannot find feature " + dialog).c_str());
    return false;
}

void SaveDialogFeatures(std::span<const char* const> features)
{
    // A dialog without features of its own never reaches the feature API.
    if (features.empty()) return;
    AttributeMap names = featureSet(features);
    SaveCurrentFeatureValues(names);
}

void RestoreDialogFeatures(std::span<const char* const> features)
{
    if (features.empty()) return;
    AttributeMap names = featureSet(features);
    RestoreOriginalFeatureValues(names);
}

void InvokeFeatureDialog(const char* callback, const char* dialog,
                         std::span<const char* const> saved, DialogFollowUp followUp)
{
    SaveDialogFeatures(saved);
    SetDialogShown(callback, dialog, true);
    if (followUp != nullptr) followUp();
}

void AcceptFeatureDialog(const char* callback, const char* dialog, DialogFollowUp followUp)
{
    SetDialogShown(callback, dialog, false);
    if (followUp != nullptr) followUp();
}

void CancelFeatureDialog(const char* callback, const char* dialog,
                         std::span<const char* const> saved, DialogFollowUp followUp)
{
    SetDialogShown(callback, dialog, false);
    // The values go back before the follow-up runs; the other way round, a summary would be built
    // from the choices just cancelled.
    RestoreDialogFeatures(saved);
    if (followUp != nullptr) followUp();
}

bool RequestPopup(const char* kind, const std::string& message, const char* title,
                  PopupResponse response)
{
    // The main program's popup request, found by name in the process.
    using Request = bool (*)(const char*, UnicodeString*, const char*, PopupResponse);
    // The cast is unchecked: the Request signature has to match the main program's function
    // exactly, since neither compiler nor linker compares them.
    auto request = reinterpret_cast<Request>(FetchSymbol("RequestPopupDialog"));
    if (request == nullptr) return false;
    UnicodeString text(message);
    return request(kind, &text, title, response);
}

void ShowPopup(const char* kind, std::string_view messageKey)
{
    RequestPopup(kind, Translated(messageKey), nullptr, nullptr);
}

int IntValueOrZero(const std::string& feature)
{
    int value = 0;
    // A caller cannot tell a failed read from a stored 0.
    if (!GetFeatureIntValue(feature, "CurrentIntValue", value)) return 0;
    return value;
}

std::string TextValueOrEmpty(const std::string& feature)
{
    std::string value;
    if (!GetFeatureTextValue(feature, "CurrentTextValue", value)) return "";
    return value;
}

}  // namespace kest
