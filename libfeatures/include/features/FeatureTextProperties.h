// The text properties that every feature, static group and dynamic group carries alike.
#pragma once

#include <string>

namespace kest {

// Name, printer commands, ticket attribute names and callback routine names, each addressed by
// its property key. The classes keep their own accessors and messages; this is their storage.
struct FeatureTextProperties {
    std::string name;
    std::string pjlCommand;
    std::string psCommand;
    std::string ticketOAName;
    std::string ticketJTName;
    std::string instOptName;
    std::string nonVRMKName;
    std::string ticketSyntax;
    std::string pjlCallback;
    std::string psCallback;
    std::string vrmkCallback;

    FeatureTextProperties() = default;
    explicit FeatureTextProperties(const std::string& objectName) : name(objectName) {}

    // The field of a key index (kest::LookupFeatureKey), or null when the key is none of these.
    std::string* field(int keyIndex);
    const std::string* field(int keyIndex) const;
};

}  // namespace kest
