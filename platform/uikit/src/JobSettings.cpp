// The job's own settings (the command line's options, the settings files it names) held to what
// the window's controls take: an entry's length and characters, a spin box's or slider's limits.
#include "HostInternal.h"

#include <uikit/Features.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace kest::uikit {

namespace {

bool readingJobSettings = false;

// Characters, not bytes: an entry's maximum counts what the user types.
std::size_t Utf8Length(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool Limit(const GTKObject& control, const char* key, float& limit)
{
    const std::string text = control.attribute(key);
    char* end = nullptr;
    limit = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

std::string EntryRule(const GTKObject& entry, const std::string& value)
{
    const std::string allowed = entry.attribute("ValidationData");
    if (!allowed.empty() && value.find_first_not_of(allowed) != std::string::npos) {
        const bool digits =
            allowed.size() == 10 && std::all_of(allowed.begin(), allowed.end(),
                                                [](char c) { return c >= '0' && c <= '9'; });
        return digits ? "the window's entry takes digits only"
                      : "the window's entry takes only the characters \"" + allowed + "\"";
    }
    const long longest = std::atol(entry.attribute("SetMaximum").c_str());
    if (longest > 0 && Utf8Length(value) > static_cast<std::size_t>(longest))
        return "the window's entry takes at most " + std::to_string(longest) + " characters";
    return "";
}

std::string ControlRule(const std::string& keyword, const GTKObject& control,
                        const std::string& value)
{
    char* end = nullptr;
    const float number = std::strtof(value.c_str(), &end);
    float low = 0.0f, high = 0.0f;
    // A value that is no number is the feature's own check's; limits the definition does not
    // give hold nothing.
    if (value.empty() || *end != '\0' || !Limit(control, "AdjLowerLimit", low) ||
        !Limit(control, "AdjUpperLimit", high) || !(low < high)) {
        return "";
    }
    // Where the control's limits are in another unit than the value (the custom size frame's, in
    // points, for a size given in inches or millimetres), they are not these.
    float shownLow = low, shownHigh = high;
    if (pFeatures != nullptr) pFeatures->SpinLimits(keyword, shownLow, shownHigh);
    if (shownLow != low || shownHigh != high) return "";
    if (number >= low && number <= high) return "";
    return "the window's control takes " + ShortNumber(low) + " to " + ShortNumber(high);
}

}  // namespace

JobSettingsScope::JobSettingsScope() : previous_(readingJobSettings)
{
    readingJobSettings = true;
}

JobSettingsScope::~JobSettingsScope()
{
    readingJobSettings = previous_;
}

bool JobSettingsScope::active()
{
    return readingJobSettings;
}

bool SecretEntry(const std::string& keyword, const GTKObject& entry)
{
    return entry.masked() || SecretName(keyword);
}

bool SecretName(const std::string& keyword)
{
    const std::string name = Lower(keyword);
    return name.find("passcode") != std::string::npos ||
           name.find("confirmpass") != std::string::npos ||
           name.find("credit card") != std::string::npos;
}

std::string Shown(const std::string& keyword, const std::string& value)
{
    const GTKObject* entry = GetWidgetByName(keyword.c_str());
    const bool secret = entry != nullptr && entry->kind() == "TextEntry"
                            ? SecretEntry(keyword, *entry)
                            : SecretName(keyword);
    // Accounting IDs ("DefUserID", "JBAAcctID", ...) are logged by kind only, as the accounting
    // code logs them.
    const bool accountingId = entry != nullptr && entry->kind() == "TextEntry" &&
                              keyword.size() > 2 &&
                              keyword.compare(keyword.size() - 2, 2, "ID") == 0;
    return secret || accountingId ? "****" : value;
}

std::string RuleTheWindowHolds(const std::string& keyword, const std::string& value)
{
    const GTKObject* control = GetWidgetByName(keyword.c_str());
    if (control == nullptr) return "";
    if (control->kind() == "TextEntry") return EntryRule(*control, value);
    if (control->kind() == "SpinBox" || control->kind() == "SliderBar")
        return ControlRule(keyword, *control, value);
    return "";
}

std::string WithinEntryMaximum(const GTKObject& entry, std::string text)
{
    const long longest = std::atol(entry.attribute("SetMaximum").c_str());
    if (longest <= 0) return text;
    long characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        if (characters++ == longest) {
            text.resize(at);
            break;
        }
    }
    return text;
}

std::string ShortNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace kest::uikit
