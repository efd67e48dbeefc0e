// Which feature values must never be printed or logged in the clear.
//
// Inline over the feature interface only, so that code which reaches the feature model without
// linking libfeatures (the main program loads it at run time) applies the same rule.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

#include <features/CoreFeature.h>

namespace kest {

// What a concealed value shows as.
inline constexpr const char* kConcealedText = "****";

// The passcode features of the secure job types ("PassCode", "ConfirmPass", "SecureSavedPassCode",
// ...): names holding "passcode" or "confirmpass" in any case.
inline bool IsConcealedFeatureName(const std::string& name)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("passcode") != std::string::npos ||
           lower.find("confirmpass") != std::string::npos;
}

// Features whose "Encrypted" property is true, and the passcode features by name, so that a model
// that forgets the flag still hides them.
inline bool IsConcealedFeature(const CoreFeature* feature)
{
    // Groups hold no value of their own.
    if (!feature || feature->getFeatureType() > FEATURE_TYPE_MVCLIST) return false;
    bool encrypted = false;
    if (feature->getFeatureProperty("Encrypted", encrypted) && encrypted) return true;
    std::string name;
    return feature->getFeatureProperty("Name", name) && IsConcealedFeatureName(name);
}

// The value as logs and consoles may show it.
inline std::string MaskedValue(const CoreFeature* feature, const std::string& value)
{
    return IsConcealedFeature(feature) ? std::string(kConcealedText) : value;
}

}  // namespace kest
