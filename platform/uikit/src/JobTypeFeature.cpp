/*
 * Guards the secure job type with a passcode rule and writes the release time of a delayed job
 * into the job's text. validatePassCodes takes the passcode from the dialog's two entries into
 * password_, and CheckJobType judges that stored copy rather than the entries, so the entries have
 * to be validated first. Both answer the user by making named dialog widgets visible. The delay
 * side keeps no state: setUIDelay fills a marker in a line with what DelayTime makes of the chosen
 * clock time and of Now.
 */
#include <uikit/JobTypeFeature.h>

#include <uikit/Features.h>
#include <uikit/Host.h>

#include "HostInternal.h"

#include <basekit/PassCodeScrambler.h>
#include <basekit/Settings.h>

#include <cstdio>
#include <cstdlib>

using kest::uikit::Log;

bool PasscodeRule::accepts(std::string_view passcode) const
{
    // Lengths are in bytes, and a `longest` of 0 sets no upper limit. With limits of 4 and 8, a
    // passcode of 3 or 9 bytes is refused before its characters are looked at.
    if (passcode.size() < shortest || (longest != 0 && passcode.size() > longest)) return false;
    for (const char c : passcode) {
        if (digitsOnly && (c < '0' || c > '9')) return false;
        if (singleByte && (static_cast<unsigned char>(c) & 0x80) != 0) return false;
    }
    return uncarriedCharacter(passcode) == std::string_view::npos;
}

std::size_t PasscodeRule::uncarriedCharacter(std::string_view passcode) const
{
    // npos means that no character stands in the way, which is what accepts() tests for; a rule
    // without scrambling has nothing to look for.
    if (!scrambled) return std::string_view::npos;
    // A setting that is no key scrambles with the built-in one, as the print road does.
    kest::PassCodeKey key{};
    kest::ReadPassCodeKey(kest::kOlderPassCodeKey, key);
    const std::size_t at = kest::FirstUncarriedScrambledByte(
        kest::ScramblePassCode(passcode, key, kest::ScrambledForm::Bytes));
    if (at == std::string_view::npos) return at;
    // The byte position becomes a character position: bytes of the form 10xxxxxx continue a UTF-8
    // character and are not counted. With "aé" (3 bytes) in front of byte 3, the result is 2.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < at; ++i)
        characters += (static_cast<unsigned char>(passcode[i]) & 0xC0) != 0x80 ? 1 : 0;
    return characters;
}

std::string PasscodeRule::describe() const
{
    const char* unit = digitsOnly   ? " digits"
                       : singleByte ? " single-byte characters"
                                    : " characters";
    // The text completes a sentence in the log and in the dialog: 4 and 4 give "4 digits", 4 and 0
    // "at least 4 digits", 4 and 8 "4 to 8 digits".
    if (longest == shortest) return std::to_string(shortest) + unit;
    if (longest == 0) return "at least " + std::to_string(shortest) + unit;
    return std::to_string(shortest) + " to " + std::to_string(longest) + unit;
}

bool JobTypeFeature::CheckJobType(bool dialog, int& index, std::string& name,
                                  const PasscodeRule& rule)
{
    index = 0;
    if (GetFeatureOptValue("JobType", &index) == -1.0f ||
        !GetOptionFromIndex("JobType", index, name)) {
        Log(2, "JobTypeFeature::CheckJobType() - cannot read the job type");
        return false;
    }
    // This case must stand before the refusal below, whose condition it also meets: with `dialog`
    // set the result is true, without it false.
    if (name == "Secure" && !rule.accepts(password_) && dialog) {
        // The job type was just chosen: the passcode is asked for, nothing is refused yet.
        if (pDriverGlobals != nullptr && pDriverGlobals->isGUIAvailable()) {
            SetWidgetPropertyByName("SecureDialog", "Visibility", nullptr, 1, 0, 0.0f);
        }
        return true;
    }
    if (name == "Secure" && !rule.accepts(password_)) {
        // A secure job never goes out as an open one: the passcode is asked for again.
        Log(2,
            "JobTypeFeature::CheckJobType() - a secure job needs a passcode of " + rule.describe());
        if (pDriverGlobals != nullptr && pDriverGlobals->isGUIAvailable()) {
            SetWidgetPropertyByName("SecureDialog", "Visibility", nullptr, 1, 0, 0.0f);
        }
        return false;
    }
    return true;
}

bool JobTypeFeature::validatePassCodes(bool report)
{
    return validatePassCodes(report, commandLinePasscodes_);
}

// password_ changes only when both entries agree and the rule accepts them; after a failure it
// keeps its former value and askPassword_ is set.
bool JobTypeFeature::validatePassCodes(bool report, const PasscodeRule& rule)
{
    char passcode[128] = {};
    char confirmation[128] = {};
    GetWidgetPropertyByName("PassCode", "Value", passcode, sizeof passcode, nullptr, nullptr,
                            nullptr);
    GetWidgetPropertyByName("ConfirmPass", "Value", confirmation, sizeof confirmation, nullptr,
                            nullptr, nullptr);
    if (std::string_view(passcode) == confirmation && rule.accepts(passcode)) {
        password_ = passcode;
        askPassword_ = false;
        return true;
    }
    askPassword_ = true;
    if (report) {
        const std::string reason = std::string_view(passcode) != confirmation
                                       ? "The passcodes do not match."
                                       : "The passcode must have " + rule.describe() + ".";
        SetWidgetPropertyByName("SecureDialog Error Label", "WidgetText", reason.c_str(), 0, 0,
                                0.0f);
        SetWidgetPropertyByName("SecureDialog Error Window", "Visibility", nullptr, 1, 0, 0.0f);
    }
    return false;
}

void JobTypeFeature::clearPassEntries()
{
    // The stored copy and the entries go together: a matching pair left in the dialog could pass
    // the next validatePassCodes.
    password_.clear();
    askPassword_ = false;
    for (const char* entry : {"PassCode", "ConfirmPass"}) {
        SetWidgetPropertyByName(entry, "WidgetText", "", 0, 0, 0.0f);
    }
}

void JobTypeFeature::setSecureDialog(bool shown)
{
    SetWidgetPropertyByName("SecureDialog", "Visibility", nullptr, shown ? 1 : 0, 0, 0.0f);
}

void JobTypeFeature::setDelayDialog(bool shown)
{
    SetWidgetPropertyByName("Delay Dialog", "Visibility", nullptr, shown ? 1 : 0, 0, 0.0f);
}

std::string JobTypeFeature::DelayTime(int hour, int minute, bool pm, std::time_t now)
{
    // On a 12-hour clock 12 stands for 0: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
    int clock = hour % 12;
    if (pm) clock += 12;
    std::tm today{};
    localtime_r(&now, &today);
    std::tm at = today;
    at.tm_hour = clock;
    at.tm_min = minute;
    at.tm_sec = 0;
    // -1 lets mktime find out whether summer time holds at that moment, which may differ from now.
    at.tm_isdst = -1;
    std::time_t when = std::mktime(&at);
    // The limit is the start of the current minute. At 14:30:20 a job for 2:30 PM still goes out
    // today, while one for 2:29 PM waits until tomorrow.
    if (when < now - today.tm_sec) {
        // Earlier today: the same clock time tomorrow (mktime carries the day over).
        at = today;
        // On the 31st this gives day 32, which mktime turns into the 1st of the next month.
        at.tm_mday += 1;
        at.tm_hour = clock;
        at.tm_min = minute;
        at.tm_sec = 0;
        at.tm_isdst = -1;
        when = std::mktime(&at);
    }
    std::tm result{};
    localtime_r(&when, &result);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", result.tm_year + 1900,
                  result.tm_mon + 1, result.tm_mday, result.tm_hour, result.tm_min, 0);
    return text;
}

std::time_t JobTypeFeature::Now()
{
    const std::string& fixed = kest::Setting("OlderClock", "");
    if (!fixed.empty()) {
        char* end = nullptr;
        const long long seconds = std::strtoll(fixed.c_str(), &end, 10);
        // The whole setting must be a number: "12x" stops at the x, is logged and leaves the
        // system clock in use.
        if (*end == '\0' && seconds >= 0) return static_cast<std::time_t>(seconds);
        Log(3, "JobTypeFeature - OlderClock is not a number of seconds; the system clock is used");
    }
    return std::time(nullptr);
}

std::string JobTypeFeature::setUIDelay(const std::string& line, int hour, int minute, bool pm) const
{
    std::string out = line;
    const std::size_t at = out.find("%t1");
    // The first marker in the line is replaced by 14 digits, year to seconds; a line without one
    // comes back unchanged.
    if (at != std::string::npos) {
        out.replace(at, 3, DelayTime(hour, minute, pm, Now()));
    }
    return out;
}
