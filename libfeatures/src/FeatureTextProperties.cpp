/*
 * Maps the key of a feature's text property to the string member that stores it, so that a caller
 * can read or change the member by key index alone.
 */
#include <features/FeatureTextProperties.h>

#include <features/FeatureProperties.h>

namespace kest {

// Goes through the const lookup so that one table serves both. Casting const away is valid because
// this overload runs on a non-const object.
std::string* FeatureTextProperties::field(int keyIndex)
{
    return const_cast<std::string*>(
        static_cast<const FeatureTextProperties*>(this)->field(keyIndex));
}

const std::string* FeatureTextProperties::field(int keyIndex) const
{
    switch (static_cast<FeatureKey>(keyIndex)) {
        case FeatureKey::Name:
            return &name;
        case FeatureKey::PJLCommand:
            return &pjlCommand;
        case FeatureKey::PSCommand:
            return &psCommand;
        case FeatureKey::ZOLTOAAttributeName:
            return &ticketOAName;
        case FeatureKey::ZOLTJTAttributeName:
            return &ticketJTName;
        case FeatureKey::InstOptAttributeName:
            return &instOptName;
        case FeatureKey::NonVRMKAttributeName:
            return &nonVRMKName;
        case FeatureKey::ZOLTAttributeSyntax:
            return &ticketSyntax;
        case FeatureKey::AddPJLCallbackRoutine:
            return &pjlCallback;
        case FeatureKey::AddPSCallbackRoutine:
            return &psCallback;
        case FeatureKey::AddVRMKCallbackRoutine:
            return &vrmkCallback;
        default:
            // Null tells the caller that the key has no text member here.
            return nullptr;
    }
}

}  // namespace kest
