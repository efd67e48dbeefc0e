/*
 * Decides whether a feature's value has to be masked, either because its "Encrypted" property is
 * set or because its name suggests a passcode.
 */
#include <features/ConcealedValues.h>

#include <algorithm>
#include <cctype>

#include <features/CoreFeature.h>

namespace kest {

// Matches anywhere in the name and in either case, so "JobPassCode" is concealed; the lower-casing
// works on a copy.
bool IsConcealedFeatureName(const std::string& name)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("passcode") != std::string::npos || lower.find("confirmpass") != std::string::npos;
}

bool IsConcealedFeature(const CoreFeature* feature)
{
    // Groups hold no value of their own.
    if (!feature || feature->getFeatureType() > FEATURE_TYPE_MVCLIST) return false;
    bool encrypted = false;
    if (feature->getFeatureProperty("Encrypted", encrypted) && encrypted) return true;
    std::string name;
    return feature->getFeatureProperty("Name", name) && IsConcealedFeatureName(name);
}

}  // namespace kest
