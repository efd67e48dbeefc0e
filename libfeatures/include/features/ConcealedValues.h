// Which feature values must never be printed or logged in the clear.
#pragma once

#include <string>

class CoreFeature;

namespace kest {

// What a concealed value shows as.
inline constexpr const char* kConcealedText = "****";

// Features whose "Encrypted" property is true, and the passcode features of the secure job types
// (names holding "passcode" or "confirmpass" in any case), so that a model that forgets the flag
// still hides them.
bool IsConcealedFeature(const CoreFeature* feature);
bool IsConcealedFeatureName(const std::string& name);

}  // namespace kest
