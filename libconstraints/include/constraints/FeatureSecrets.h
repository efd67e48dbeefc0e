// Which feature values are secrets that no log line or console line may show in the clear.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

#include <features/CoreFeature.h>

namespace kest {

// What a secret shows as.
inline constexpr const char* kSecretMask = "****";

// Features whose "Encrypted" property is true, and the passcode features of the job types
// (secure print and secure saved jobs: "PassCode", "ConfirmPass", "SecureSavedPassCode",
// "SecureSavedConfirmPass"), found by name so a model that forgets the flag still masks them.
inline bool IsSecretFeature(const CoreFeature* feature)
{
    // Groups hold no value of their own.
    if (!feature || feature->getFeatureType() > FEATURE_TYPE_MVCLIST) return false;
    bool encrypted = false;
    if (feature->getFeatureProperty("Encrypted", encrypted) && encrypted) return true;
    std::string name;
    if (!feature->getFeatureProperty("Name", name)) return false;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("passcode") != std::string::npos || name.find("confirmpass") != std::string::npos;
}

inline std::string MaskedValue(const CoreFeature* feature, const std::string& value)
{
    return IsSecretFeature(feature) ? std::string(kSecretMask) : value;
}

}  // namespace kest
