#include <features/DriverFeatureStaticGroup.h>

#include <features/FeatureProperties.h>

#include "FeatureLog.h"
#include "TextConversions.h"

using kest::FeatureKey;
using kest::LogFeature;
using kest::Quoted;

DriverFeatureStaticGroup::DriverFeatureStaticGroup() = default;

DriverFeatureStaticGroup::DriverFeatureStaticGroup(const std::string& name) : name_(name) {}

std::string* DriverFeatureStaticGroup::textField(int keyIndex)
{
    switch (static_cast<FeatureKey>(keyIndex)) {
    case FeatureKey::Name: return &name_;
    case FeatureKey::PJLCommand: return &pjlCommand_;
    case FeatureKey::PSCommand: return &psCommand_;
    case FeatureKey::ZOLTOAAttributeName: return &ticketOAName_;
    case FeatureKey::ZOLTJTAttributeName: return &ticketJTName_;
    case FeatureKey::InstOptAttributeName: return &instOptName_;
    case FeatureKey::NonVRMKAttributeName: return &nonVRMKName_;
    case FeatureKey::ZOLTAttributeSyntax: return &ticketSyntax_;
    case FeatureKey::AddPJLCallbackRoutine: return &pjlCallback_;
    case FeatureKey::AddPSCallbackRoutine: return &psCallback_;
    case FeatureKey::AddVRMKCallbackRoutine: return &vrmkCallback_;
    default: return nullptr;
    }
}

bool DriverFeatureStaticGroup::setFeatureProperty(const std::string& key, const std::string& value)
{
    std::string* field = textField(kest::LookupFeatureKey(key));
    if (!field) {
        LogFeature(3, "DriverFeatureStaticGroup::setFeatureProperty(string) - Unrecognized group property:  " +
                          Quoted(key) + " for group \"" + name_ + ".");
        return false;
    }
    *field = value;
    return true;
}

bool DriverFeatureStaticGroup::getFeatureProperty(const std::string& key, std::string& value) const
{
    const std::string* field = const_cast<DriverFeatureStaticGroup*>(this)->textField(kest::LookupFeatureKey(key));
    if (!field) {
        LogFeature(3, "DriverFeatureStaticGroup::getFeatureProperty(string&) - Unrecognized group property:  " +
                          Quoted(key) + " for group \"" + name_ + ".");
        return false;
    }
    value = *field;
    return true;
}

bool DriverFeatureStaticGroup::setFeatureProperty(const std::string& key, int value)
{
    if (kest::LookupFeatureKey(key) != static_cast<int>(FeatureKey::FeatureType)) {
        LogFeature(3, "DriverFeatureStaticGroup::setFeatureProperty(int) - Unrecognized feature property:  " +
                          Quoted(key) + " for feature \"" + name_ + ".");
        return false;
    }
    if (value < FEATURE_TYPE_UIONLY || value > FEATURE_TYPE_DYNAMIC_GROUP) {
        LogFeature(3, "DriverFeatureStaticGroup::setFeatureProperty(int) - Invalid feature property value " +
                          Quoted(kest::FormatInt(value)) + " for feature property " + Quoted(key) +
                          " for feature \"" + name_ + ".");
        return false;
    }
    featureType_ = value;
    return true;
}

bool DriverFeatureStaticGroup::getFeatureProperty(const std::string& key, int& value) const
{
    if (kest::LookupFeatureKey(key) != static_cast<int>(FeatureKey::FeatureType)) {
        LogFeature(3, "DriverFeatureStaticGroup::getFeatureProperty(int*) - Unrecognized feature property:  " +
                          Quoted(key) + " for feature \"" + name_ + ".");
        return false;
    }
    value = featureType_;
    return true;
}

bool DriverFeatureStaticGroup::setFeatureProperty(const std::string& key, bool value)
{
    if (kest::LookupFeatureKey(key) != static_cast<int>(FeatureKey::FeatureInGroup)) {
        LogFeature(3, "DriverFeatureStaticGroup::setFeatureProperty(bool) - Unrecognized feature property:  " +
                          Quoted(key) + " for feature \"" + name_ + ".");
        return false;
    }
    inGroup_ = value;
    return true;
}

bool DriverFeatureStaticGroup::getFeatureProperty(const std::string& key, bool& value) const
{
    if (kest::LookupFeatureKey(key) != static_cast<int>(FeatureKey::FeatureInGroup)) {
        LogFeature(3, "DriverFeatureStaticGroup::getFeatureProperty(bool*) - Unrecognized feature property:  " +
                          Quoted(key) + " for feature \"" + name_ + ".");
        return false;
    }
    value = inGroup_;
    return true;
}

bool DriverFeatureStaticGroup::setFeatureProperty(const std::string&, float)
{
    LogFeature(3, "DriverFeatureStaticGroup::setFeatureProperty(float) - No float group properties for group:  \"" +
                      name_ + ".");
    return false;
}

bool DriverFeatureStaticGroup::getFeatureProperty(const std::string&, float&) const
{
    LogFeature(3, "DriverFeatureStaticGroup::getFeatureProperty(float) - No float group properties for group:  \"" +
                      name_ + ".");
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
    members_.push_back(member);
    return member->setFeatureProperty("FeatureInGroup", true);
}

CoreFeature* DriverFeatureStaticGroup::getGroupFeatureByName(const std::string& name)
{
    for (CoreFeature* member : members_) {
        std::string memberName;
        if (member && member->getFeatureProperty("Name", memberName) && memberName == name) return member;
    }
    return nullptr;
}
