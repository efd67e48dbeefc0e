/*
 * Answers a plugin's questions about typed numbers, the current time, paper dimensions and the
 * widget whose callback is running. Time requests go through HostNow, which prefers the clock
 * installed with SetHostClock and otherwise asks JobTypeFeature. The clock is a plain global
 * without locking.
 */
#include <uikit/HostServices.h>

#include "HostInternal.h"

#include <uikit/JobTypeFeature.h>

#include <cctype>
#include <cstring>

namespace {

HostClock gClock = nullptr;

// The first character of `text` that is not a digit or one of `allowed`; 0 when there is none.
char RefusedCharacter(const char* text, const char* allowed)
{
    // Null and empty text both give 0, so ValidatePhoneNumber accepts them.
    if (text == nullptr) return 0;
    for (const char* at = text; *at != '\0'; ++at) {
        const unsigned char c = static_cast<unsigned char>(*at);
        if (c >= '0' && c <= '9') continue;
        // With "-" allowed, "555-12a" passes the dash and returns 'a'. The loop stops before the
        // terminator, which strchr would otherwise find in any string.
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
    // An empty string means the number is accepted; otherwise the result is the message to show.
    return RefusedCharacter(text, allowed) == 0 ? std::string() : Refusal(allowed);
}

void SetHostClock(HostClock clock)
{
    gClock = clock;
}

std::time_t HostNow()
{
    if (gClock != nullptr) return gClock();
    // A fixed "now" for the whole host (the delayed job's release time reads the same setting).
    return JobTypeFeature::Now();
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
    // strftime returns 0 when the text does not fit, and also when the format yields no text. The
    // buffer contents are then unspecified, so it is emptied before reporting failure.
    if (std::strftime(buffer, size, format, &local) == 0) {
        buffer[0] = '\0';
        return false;
    }
    return true;
}

bool GetPaperSizeInMM(int* width, int* height, const char* keyword)
{
    struct PaperSize {
        const char* keyword;
        int width;
        int height;
    };
    static constexpr PaperSize kSizes[] = {
        {"AdvA4", 210, 297},          {"AdvLetter", 216, 279},     {"AdvLegal", 216, 356},
        {"AdvLedger", 279, 432},      {"AdvA3", 297, 420},         {"AdvA5", 148, 210},
        {"AdvB4", 257, 364},          {"AdvB5", 182, 257},         {"AdvExecutive", 184, 267},
        {"AdvStatement", 140, 216},   {"AdvEnvelope10", 105, 241}, {"AdvMonarch", 98, 191},
        {"AdvEnvelopeC5", 162, 229},  {"AdvEnvelopeDL", 110, 220}, {"AdvPostcard4x6", 102, 152},
        {"AdvPostcard5x7", 127, 178}, {"AdvFolio", 216, 330},
    };
    int w = 0;
    int h = 0;
    bool found = false;
    for (const PaperSize& size : kSizes) {
        if (keyword != nullptr && std::strcmp(keyword, size.keyword) == 0) {
            w = size.width;
            h = size.height;
            found = true;
            break;
        }
    }
    // An unknown or null keyword writes 0 to both sizes and returns false. Either pointer may be
    // null when the caller wants only one dimension: "AdvA4" with a null height just sets the
    // width to 210.
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    return found;
}

GTKObject* GetCallingWidget()
{
    // CallbackScope stores the widget as an untyped const pointer, so the cast restores the type;
    // outside a callback the result is null.
    return static_cast<GTKObject*>(const_cast<void*>(kest::uikit::CallbackScope::current()));
}
