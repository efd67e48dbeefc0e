// The job's own settings (the command line's options, the settings files it names) held to what
// the window's controls take: an entry's length and characters, a spin box's or slider's limits.
#include "HostInternal.h"

#include <basekit/CopyCount.h>
#include <basekit/Spooling.h>
#include <basekit/TypedNumber.h>
#include <uikit/ComponentDirector.h>
#include <uikit/Features.h>
#include <uikit/GTKObject.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>
#include <uikit/TypedTexts.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

namespace kest::uikit {

namespace {

bool readingJobSettings = false;

bool Limit(const GTKObject& control, const char* key, float& limit)
{
    const std::string text = control.attribute(key);
    char* end = nullptr;
    limit = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

// What the entry would not take of the value: "" when it takes it, else the rule, `who` naming
// the entry ("the window's entry").
std::string EntryRule(const GTKObject& entry, const std::string& value, const std::string& who)
{
    const std::string allowed = entry.attribute("ValidationData");
    if (!allowed.empty() && value.find_first_not_of(allowed) != std::string::npos) {
        const bool digits =
            allowed.size() == 10 && std::all_of(allowed.begin(), allowed.end(),
                                                [](char c) { return c >= '0' && c <= '9'; });
        return digits ? who + " takes digits only"
                      : who + " takes only the characters \"" + allowed + "\"";
    }
    const long longest = std::atol(entry.attribute("SetMaximum").c_str());
    // Characters, not bytes: an entry's maximum counts what the user types.
    if (longest > 0 && CharacterCount(value) > static_cast<std::size_t>(longest))
        return who + " takes at most " + std::to_string(longest) + " characters";
    // The characters the model's job line, entry or dialog keeps out of the text.
    const TypedText* typed =
        pDriverGlobals != nullptr ? pDriverGlobals->typedText(entry.name()) : nullptr;
    return typed != nullptr ? TypedTextRefusal(*typed, value) : "";
}

// The control of the kind (`kinds`: "SpinBox SliderBar") that shows the feature: the window's,
// else one of a window the plugin builds after the command line (ComponentDirector::
// holdToALaterWindow); `who` names it ("the window's", "the fax window's"). Null when none does.
const GTKObject* ShowingControl(const std::string& keyword, std::string_view kinds,
                                std::string& who)
{
    const auto of = [&](const GTKObject* control) {
        return control != nullptr &&
               (" " + std::string(kinds) + " ").find(" " + control->kind() + " ") !=
                   std::string::npos;
    };
    const GTKObject* control = GetWidgetByName(keyword.c_str());
    who = "the window's";
    if (control != nullptr) return of(control) ? control : nullptr;
    std::string window;
    control = pDriverDirector != nullptr ? pDriverDirector->laterControl(keyword, window) : nullptr;
    who = "the " + window + "'s";
    return of(control) ? control : nullptr;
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
    // A control character would break the log's line: it shows as a blank.
    return secret || accountingId ? "****" : kest::BlankControlBytes(value);
}

bool SetInTheWindowOnly(const std::string& keyword)
{
    const TypedText* typed =
        pDriverGlobals != nullptr ? pDriverGlobals->typedText(keyword) : nullptr;
    return typed != nullptr && !typed->readWithoutWindow && !pDriverGlobals->isGUIAvailable();
}

std::string RuleTheWindowHolds(const std::string& keyword, const std::string& value)
{
    std::string who;
    const GTKObject* entry = ShowingControl(keyword, "TextEntry", who);
    if (entry != nullptr) {
        if (std::string rule = EntryRule(*entry, value, who + " entry"); !rule.empty()) return rule;
    }
    // The feature's own maximum, in characters as its entry counts them: a longer text is refused
    // where it is given rather than cut when it is set.
    const QelFeature* feature = pFeatures != nullptr ? pFeatures->find(keyword) : nullptr;
    const auto longest =
        feature != nullptr && feature->kind == QelFeature::Kind::Edit && feature->max >= 1.0f
            ? static_cast<std::size_t>(feature->max)
            : 0;
    if (longest > 0 && CharacterCount(value) > longest)
        return "the feature takes at most " + std::to_string(longest) + " characters";
    return "";
}

namespace {

// Whether the control's limits are in another unit than its feature's value (the custom size
// frame's points, while the size is in inches or millimetres).
bool LimitsInAnotherUnit(const GTKObject& control)
{
    float low = 0.0f, high = 0.0f;
    if (pFeatures == nullptr || !Limit(control, "AdjLowerLimit", low) ||
        !Limit(control, "AdjUpperLimit", high))
        return false;
    float shownLow = low, shownHigh = high;
    pFeatures->SpinLimits(control.name(), shownLow, shownHigh);
    return shownLow != low || shownHigh != high;
}

}  // namespace

int ShownDecimals(const GTKObject& control)
{
    if (LimitsInAnotherUnit(control)) return 2;
    return std::max(0, std::atoi(control.attribute("AdjDecimalPoints").c_str()));
}

float HeldAsShown(const GTKObject& spinBox, float value)
{
    if (spinBox.kind() != "SpinBox" || !std::isfinite(value)) return value;
    const double scale = std::pow(10.0, std::min(ShownDecimals(spinBox), 6));
    const double shown = std::round(static_cast<double>(value) * scale) / scale;
    // Within float's range: a value too large to scale keeps its own.
    float held = std::isfinite(shown) ? static_cast<float>(shown) : value;
    float low = 0.0f, high = 0.0f;
    if (SpinBoxRange(spinBox, low, high)) held = std::clamp(held, low, high);
    return held + 0.0f;  // a length rounded to 0 is 0, not -0
}

std::string SavedLengthAsShown(const std::string& keyword, const std::string& value)
{
    std::string shownBy;
    const GTKObject* control = ShowingControl(keyword, "SpinBox SliderBar", shownBy);
    if (LengthUnitOf(keyword) == nullptr || control == nullptr || control->kind() != "SpinBox")
        return value;
    const TypedNumber typed = ReadTypedNumber(value);
    const int decimals = ShownDecimals(*control);
    if (!typed.read || typed.decimals <= decimals || !std::isfinite(typed.value)) return value;
    char shown[64];
    // A whole part of more digits than the buffer holds lies past every limit: refused as given.
    const int length = std::snprintf(shown, sizeof shown, "%.*f", decimals, typed.value);
    return length > 0 && static_cast<std::size_t>(length) < sizeof shown ? shown : value;
}

bool TakesTyped(const GTKObject& control, const std::string& text, float& number)
{
    // The copy count keeps the rule both generations share: digits only ("12." is none), its
    // range held by the spin box's limits.
    if (control.name() == "Copies" && !kest::IsWholeCopyCount(text, 0, LONG_MAX)) return false;
    const TypedNumber typed = ReadTypedNumber(text);
    if (!typed.read || typed.decimals > ShownDecimals(control) ||
        !(std::fabs(typed.value) <= static_cast<double>(std::numeric_limits<float>::max())))
        return false;
    number = static_cast<float>(typed.value);
    return true;
}

namespace {

// A number as a spin box takes it typed (basekit/TypedNumber.h), with no more decimals than the
// window's control shows, within that control's limits and the feature's own: "" with `number`
// set when it takes the value, else the rule the value breaks. A custom size's limits in another
// unit (the frame's points) are left to the check once all is set.
std::string NumberRule(const std::string& keyword, const QelFeature& feature,
                       const std::string& value, float& number)
{
    std::string shownBy;
    const GTKObject* control = ShowingControl(keyword, "SpinBox SliderBar", shownBy);
    const std::string who = control != nullptr ? shownBy + " control" : "the feature";
    const TypedNumber typed = ReadTypedNumber(value);
    if (!typed.read) return who + " takes a number of digits, with a '.' before its decimals";
    const int decimals = control != nullptr ? ShownDecimals(*control) : -1;
    if (decimals >= 0 && typed.decimals > decimals) {
        return decimals == 0 ? who + " takes whole numbers"
                             : who + " takes at most " + std::to_string(decimals) + " decimals";
    }
    // Limits in another unit (the custom size frame's) are judged once the unit is known, after
    // every setting; the feature's own then give the limit in one unit or another, or none.
    const bool judgedLater = control != nullptr && LimitsInAnotherUnit(*control);
    float low = 0.0f, high = 0.0f;
    if (!judgedLater && control != nullptr && Limit(*control, "AdjLowerLimit", low) &&
        Limit(*control, "AdjUpperLimit", high) && low < high &&
        !(typed.value >= low && typed.value <= high)) {
        return who + " takes " + ShortNumber(low) + " to " + ShortNumber(high);
    }
    low = feature.upper > feature.lower ? feature.lower : 0.0f;
    high = feature.upper > feature.lower ? feature.upper : feature.max;
    if (!judgedLater && (typed.value < low || (high > 0.0f && typed.value > high)))
        return "the feature takes " + ShortNumber(low) + " to " + ShortNumber(high);
    if (!(std::fabs(typed.value) <= static_cast<double>(std::numeric_limits<int>::max())))
        return "the feature holds no number this large";
    number = static_cast<float>(typed.value);
    return "";
}

// The copy count is one rule for both generations (basekit/CopyCount.h): for `Copies`, the
// refusal of a value that is no whole number within the feature's range; "" otherwise.
std::string CopyCountRefusal(const QelFeature& feature, const std::string& value)
{
    if (feature.keyword != "Copies") return "";
    const bool range = feature.upper > feature.lower;
    const long fewest = std::max(1L, range ? std::lround(feature.lower) : 0L);
    const float highest = range ? feature.upper : feature.max;
    const long most = highest > 0.0f ? std::lround(highest) : LONG_MAX;
    return kest::IsWholeCopyCount(value, fewest, most)
               ? ""
               : kest::CopyCountRefusal(value, fewest, most);
}

}  // namespace

std::string GivenNumberRefusal(const std::string& keyword, const QelFeature& feature,
                               const std::string& value, float& number)
{
    if (const std::string copies = CopyCountRefusal(feature, value); !copies.empty()) return copies;
    const std::string rule = NumberRule(keyword, feature, value, number);
    return rule.empty() ? "" : keyword + "=" + kest::ShownTypedValue(value) + " (" + rule + ")";
}

bool ReadNumberedOption(const std::string& keyword, const QelFeature& feature,
                        const std::string& value, int& index, std::string& refusal)
{
    index = -1;
    refusal.clear();
    if (feature.kind != QelFeature::Kind::Select || feature.options.size() < 2) return false;
    std::vector<double> numbers;
    for (const QelOption& option : feature.options) {
        const TypedNumber typed = ReadTypedNumber(option.keyword);
        if (!typed.read || typed.decimals > 0) return false;
        numbers.push_back(typed.value);
    }
    // The option's own name, then the number it is: the place an option stands at, or the value
    // its definition gives it, is no number of the feature's.
    for (std::size_t i = 0; i < feature.options.size(); ++i) {
        if (feature.options[i].keyword == value) index = static_cast<int>(i);
    }
    const TypedNumber typed = ReadTypedNumber(value);
    for (std::size_t i = 0; index < 0 && typed.read && i < numbers.size(); ++i) {
        if (numbers[i] == typed.value) index = static_cast<int>(i);
    }
    if (index >= 0) return true;
    const auto [lowest, highest] = std::minmax_element(numbers.begin(), numbers.end());
    refusal = keyword + "=" + kest::ShownTypedValue(value) + " (the feature takes the numbers " +
              ShortNumber(*lowest) + " to " + ShortNumber(*highest) + ")";
    return true;
}

std::string WithinEntryMaximum(const GTKObject& entry, std::string text)
{
    const long longest = std::atol(entry.attribute("SetMaximum").c_str());
    return longest > 0 ? WithinCharacters(text, static_cast<std::size_t>(longest)) : text;
}

std::string ShortNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace kest::uikit
