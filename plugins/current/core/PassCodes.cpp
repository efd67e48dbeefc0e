#include <productplugin/PassCodes.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <productplugin/PluginSupport.h>

namespace kest {

PassCodeKey CurrentPassCodeKey()
{
    PassCodeKey key{};
    if (ReadPassCodeKey(kKeywordPassCodeKey, key)) return key;
    // The key is a secret: the message does not show the value.
    LogModelMessage(2, "EncryptPassCode",
                    "Setting PassCodeKey is not 8 hexadecimal digits - using the built-in key");
    return key;
}

std::string HoldUntilTime(const std::tm& now, int hour, int minute, bool pm)
{
    // Checked before any arithmetic: the values come from features and files.
    if (hour < 1 || hour > 12 || minute < 0 || minute > 59) return {};
    if (pm && hour != 12) {
        hour += 12;
    } else if (!pm && hour == 12) {
        hour = 0;
    }
    using namespace std::chrono;
    year_month_day date{year{now.tm_year + 1900}, month{static_cast<unsigned>(now.tm_mon + 1)},
                        day{static_cast<unsigned>(now.tm_mday)}};
    // A time already past today lies on the next day; the current minute counts as today.
    if (now.tm_hour > hour || (now.tm_hour == hour && now.tm_min > minute))
        date = sys_days{date} + days{1};

    const long offset = now.tm_gmtoff;
    const long offsetMinutes = std::labs(offset) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:00%c%02ld:%02ld",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), hour, minute, offset < 0 ? '-' : '+',
                  offsetMinutes / 60, offsetMinutes % 60);
    return text;
}

}  // namespace kest

void EncryptPassCode(std::string& passcode)
{
    passcode = kest::EncodePassCode(passcode, kest::CurrentPassCodeKey());
}

void SetUIDelay(std::string& out, int hour, int minute, bool pm)
{
    const std::time_t clock = std::time(nullptr);
    std::tm now{};
    localtime_r(&clock, &now);
    out = kest::HoldUntilTime(now, hour, minute, pm);
}
