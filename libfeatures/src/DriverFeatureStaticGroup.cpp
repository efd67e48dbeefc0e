/*
 * Models a named group that refers to its member features in the order they were added and answers
 * the same typed property calls as a feature does. Texts go through the fields of texts_, the int
 * overloads accept only FeatureType, the bool ones only FeatureInGroup, and the float ones refuse
 * everything. A refused property call is logged, returns false and leaves both the group and the
 * caller's variable as they were. Adding a member also marks it through its own property
 * interface.
 */
#include <features/DriverFeatureStaticGroup.h>

#include <features/FeatureProperties.h>

#include "FeatureLog.h"
#include "TextConversions.h"

using kest::FeatureKey;
using kest::LogFeature;
using kest::LogNoFloatGroupProperties;
using kest::LogUnrecognizedProperty;
using kest::Quoted;

DriverFeatureStaticGroup::DriverFeatureStaticGroup() = default;

DriverFeatureStaticGroup::DriverFeatureStaticGroup(const std::string& name) : texts_(name) {}

bool DriverFeatureStaticGroup::setFeatureProperty(const std::string& key, const std::string& value)
{
    std::string* field = texts_.field(kest::LookupFeatureKey(key));
    if (!field) {
        LogUnrecognizedProperty("DriverFeatureStaticGroup::setFeatureProperty(string)", "group",
                                key, texts_.name);
        return false;
    }
    *field = value;
    return true;
}

bool DriverFeatureStaticGroup::getFeatureProperty(const std::string& key, std::string& value) const
{
    const std::string* field = texts_.field(kest::LookupFeatureKey(key));
    if (!field) {
        LogUnrecognizedProperty("DriverFeatureStaticGroup::getFeatureProperty(string&)", "group",
                                key, texts_.name);
        return false;
    }
    value = *field;
    return true;
}

bool DriverFeatureStaticGroup::setFeatureProperty(const std::string& key, int value)
{
    if (kest::LookupFeatureKey(key) != static_cast<int>(FeatureKey::FeatureType)) {
        LogUnrecognizedProperty("DriverFeatureStaticGroup::setFeatureProperty(int)", "feature", key,
                                texts_.name);
        return false;
    }
    // Both ends of the range are accepted, so the check relies on FEATURE_TYPE_UIONLY being the
    // lowest type and FEATURE_TYPE_DYNAMIC_GROUP the highest. A value outside it never reaches
    // featureType_, which the set's dump reads to tell a static group from a dynamic group
    // template.
    if (value < FEATURE_TYPE_UIONLY || value > FEATURE_TYPE_DYNAMIC_GROUP) {
        LogFeature(
            3,
            "DriverFeatureStaticGroup::setFeatureProperty(int) - Invalid feature property value " +
                Quoted(kest::FormatInt(value)) + " for feature property " + Quoted(key) +
                " for feature \"" + texts_.name + ".");
        return false;
    }
    featureType_ = value;
    return true;
}

bool DriverFeatureStaticGroup::getFeatureProperty(const std::string& key, int& value) const
{
    if (kest::LookupFeatureKey(key) != static_cast<int>(FeatureKey::FeatureType)) {
        LogUnrecognizedProperty("DriverFeatureStaticGroup::getFeatureProperty(int*)", "feature",
                                key, texts_.name);
        return false;
    }
    value = featureType_;
    return true;
}

bool DriverFeatureStaticGroup::setFeatureProperty(const std::string& key, bool value)
{
    if (kest::LookupFeatureKey(key) != static_cast<int>(FeatureKey::FeatureInGroup)) {
        LogUnrecognizedProperty("DriverFeatureStaticGroup::setFeatureProperty(bool)", "feature",
                                key, texts_.name);
        return false;
    }
    // Tells whether this group is itself a member of another one: addFeatureToGroup sets it when
    // the group is passed in as the member. It says nothing about members_.
    inGroup_ = value;
    return true;
}

bool DriverFeatureStaticGroup::getFeatureProperty(const std::string& key, bool& value) const
{
    if (kest::LookupFeatureKey(key) != static_cast<int>(FeatureKey::FeatureInGroup)) {
        LogUnrecognizedProperty("DriverFeatureStaticGroup::getFeatureProperty(bool*)", "feature",
                                key, texts_.name);
        return false;
    }
    value = inGroup_;
    return true;
}

bool DriverFeatureStaticGroup::setFeatureProperty(const std::string&, float)
{
    LogNoFloatGroupProperties("DriverFeatureStaticGroup::setFeatureProperty(float)", texts_.name);
    return false;
}

bool DriverFeatureStaticGroup::getFeatureProperty(const std::string&, float&) const
{
    LogNoFloatGroupProperties("DriverFeatureStaticGroup::getFeatureProperty(float)", texts_.name);
    return false;
}

int DriverFeatureStaticGroup::getFeatureType() const
{
    return featureType_;
}

int DriverFeatureStaticGroup::getNumberOfFeaturesInGroup() const
{
    return static_cast<int>(members_.size());
}

CoreFeature* DriverFeatureStaticGroup::getGroupFeatureByIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(members_.size())) return nullptr;
    return members_[index];
}

bool DriverFeatureStaticGroup::addFeatureToGroup(CoreFeature* member)
{
    if (!member) return false;
    // The pointer is stored without a duplicate check, so adding one feature twice counts it
    // twice. It goes in before the flag is set: when the member refuses FeatureInGroup, the result
    // is false although the member is listed.
    members_.push_back(member);
    return member->setFeatureProperty("FeatureInGroup", true);
}

// Asks the members for their names on every call, so a rename shows at once. Of two equal names
// the one added first is returned, and a miss gives null without a log line from this method.
CoreFeature* DriverFeatureStaticGroup::getGroupFeatureByName(const std::string& name)
{
    for (CoreFeature* member : members_) {
        std::string memberName;
        if (member && member->getFeatureProperty("Name", memberName) && memberName == name)
            return member;
    }
    return nullptr;
}
