// Log lines of the constraint engine and its loader.
#pragma once

#include <string>

#include <basekit/Logging.h>

// Internal to the library: an unnamed namespace keeps these names off its exports.
namespace {

inline constexpr const char* kEngineModule = "ConstraintEngine";
inline constexpr const char* kCreationModule = "ConstraintEngineCreation";

inline void LogEngineError(std::string text)
{
    LogStringMessage(2, kEngineModule, text);
}

inline void LogCreationError(std::string text)
{
    LogStringMessage(2, kCreationModule, text);
}

inline std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

}  // namespace
