#include <uikit/HostServices.h>

#include "HostInternal.h"

#include <cctype>
#include <cstring>

namespace {

HostClock gClock = nullptr;

// The first character of `text` that is not a digit or one of `allowed`; 0 when there is none.
char RefusedCharacter(const char* text, const char* allowed)
{
    if (text == nullptr) return 0;
    for (const char* at = text; *at != '\0'; ++at) {
        const unsigned char c = static_cast<unsigned char>(*at);
        if (c >= '0' && c <= '9') continue;
        if (allowed != nullptr && std::strchr(allowed, c) != nullptr) continue;
        return static_cast<char>(c);
    }
    return 0;
}

std::string Refusal(const char* allowed)
{
    return std::string("The number may hold only digits and \"") +
           (allowed != nullptr ? allowed : "") + "\".";
}

}  // namespace

std::string ValidatePhoneNumber(const char* text, const char* allowed)
{
    return RefusedCharacter(text, allowed) == 0 ? std::string() : Refusal(allowed);
}

void SetHostClock(HostClock clock)
{
    gClock = clock;
}

std::time_t HostNow()
{
    return gClock != nullptr ? gClock() : std::time(nullptr);
}

bool GetCurrentTimeWithFormat(char* buffer, std::size_t size, const char* format, bool)
{
    if (buffer == nullptr || size == 0 || format == nullptr) return false;
    const std::time_t now = HostNow();
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        buffer[0] = '\0';
        return false;
    }
    if (std::strftime(buffer, size, format, &local) == 0) {
        buffer[0] = '\0';
        return false;
    }
    return true;
}

GTKObject* GetCallingWidget()
{
    return static_cast<GTKObject*>(const_cast<void*>(kest::uikit::CallbackScope::current()));
}
