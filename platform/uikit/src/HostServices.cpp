#include <uikit/HostServices.h>

#include "HostInternal.h"

#include <cctype>
#include <cstring>

namespace {

HostClock gClock = nullptr;

// The first character of `text` that is not a digit, (with `letters`) a letter or a blank, or
// one of `allowed`; 0 when there is none.
char RefusedCharacter(const char* text, const char* allowed, bool letters)
{
    if (text == nullptr) return 0;
    for (const char* at = text; *at != '\0'; ++at) {
        const unsigned char c = static_cast<unsigned char>(*at);
        if (c >= '0' && c <= '9') continue;
        if (letters && (std::isalpha(c) || c == ' ')) continue;
        if (allowed != nullptr && std::strchr(allowed, c) != nullptr) continue;
        return static_cast<char>(c);
    }
    return 0;
}

std::string Refusal(const char* what, const char* allowed, bool letters)
{
    return std::string("The ") + what + " may hold only " +
           (letters ? "letters, digits, blanks" : "digits") + " and \"" +
           (allowed != nullptr ? allowed : "") + "\".";
}

}  // namespace

std::string ValidatePhoneNumber(const char* text, const char* allowed)
{
    return RefusedCharacter(text, allowed, false) == 0 ? std::string()
                                                       : Refusal("number", allowed, false);
}

std::string ValidateName(const char* text, const char* allowed)
{
    return RefusedCharacter(text, allowed, true) == 0 ? std::string()
                                                      : Refusal("name", allowed, true);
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
