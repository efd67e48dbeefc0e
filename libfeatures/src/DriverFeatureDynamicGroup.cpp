/*
 * Keeps a list of records that follow one template group and shows a single record at a time by
 * writing its stored values into that template. The template must be assigned first, because
 * adding and reading a record both give up without it. Adding checks an AttributeMap against the
 * template and stores copies of the members that carry values. Reading returns the template
 * itself, so a later read overwrites the values of an earlier one. Typed property access and a set
 * of constraint IDs sit beside this and do not touch the records.
 */
#include <features/DriverFeatureDynamicGroup.h>

#include <basekit/AttributeMap.h>
#include <features/FeatureAPI.h>
#include <features/FeatureProperties.h>

#include "FeatureLog.h"

using kest::FeatureKey;
using kest::LogFeature;
using kest::LogNoFloatGroupProperties;
using kest::LogUnrecognizedProperty;

DriverFeatureDynamicGroup::DriverFeatureDynamicGroup() = default;

DriverFeatureDynamicGroup::DriverFeatureDynamicGroup(const std::string& name) : texts_(name) {}

DriverFeatureDynamicGroup::~DriverFeatureDynamicGroup() = default;

// ---- properties ----

bool DriverFeatureDynamicGroup::setFeatureProperty(const std::string& key, const std::string& value)
{
    // The plain setters pass false for the last argument. The int and bool overloads forward it to
    // NotifyFeatureUpdate, while the string and float overloads ignore it.
    return setFeaturePropertyWithConstraintControl(key, value, false);
}

bool DriverFeatureDynamicGroup::setFeatureProperty(const std::string& key, int value)
{
    return setFeaturePropertyWithConstraintControl(key, value, false);
}

bool DriverFeatureDynamicGroup::setFeatureProperty(const std::string& key, float value)
{
    return setFeaturePropertyWithConstraintControl(key, value, false);
}

bool DriverFeatureDynamicGroup::setFeatureProperty(const std::string& key, bool value)
{
    return setFeaturePropertyWithConstraintControl(key, value, false);
}

bool DriverFeatureDynamicGroup::setFeaturePropertyWithConstraintControl(const std::string& key,
                                                                        const std::string& value,
                                                                        bool)
{
    // The lookup doubles as the validity check: a null pointer means the key names no text
    // property, otherwise it points at the string to overwrite. A text change does not call
    // NotifyFeatureUpdate.
    std::string* field = texts_.field(kest::LookupFeatureKey(key));
    if (!field) {
        LogUnrecognizedProperty(
            "DriverFeatureDynamicGroup::setFeaturePropertyWithConstraintControl(string)", "group",
            key, texts_.name);
        return false;
    }
    *field = value;
    return true;
}

bool DriverFeatureDynamicGroup::setFeaturePropertyWithConstraintControl(const std::string& key,
                                                                        int value, bool suppress)
{
    if (kest::LookupFeatureKey(key) != static_cast<int>(FeatureKey::RecordInFocus)) {
        LogFeature(3,
                   "DriverFeatureDynamicGroup::setFeaturePropertyWithConstraintControl(int) - "
                   "Unrecognized property "
                   "for group:  \"" +
                       texts_.name + ".");
        return false;
    }
    // Stored as given, without comparing it to the number of records. The assignment comes before
    // the notification so that code reacting to it reads the new value.
    recordInFocus_ = value;
    kest::NotifyFeatureUpdate(suppress);
    return true;
}

bool DriverFeatureDynamicGroup::setFeaturePropertyWithConstraintControl(const std::string&, float,
                                                                        bool)
{
    // No key is valid for a float, so the key is not even looked up and the call fails each time.
    LogNoFloatGroupProperties(
        "DriverFeatureDynamicGroup::setFeaturePropertyWithConstraintControl(float)", texts_.name);
    return false;
}

bool DriverFeatureDynamicGroup::setFeaturePropertyWithConstraintControl(const std::string& key,
                                                                        bool value, bool suppress)
{
    // A key that is known elsewhere but is not boolean, such as RecordInFocus, also lands in the
    // default branch. That branch returns early, so a rejected key triggers no notification.
    switch (static_cast<FeatureKey>(kest::LookupFeatureKey(key))) {
        case FeatureKey::Sensitivity:
            sensitivity_ = value;
            break;
        case FeatureKey::Visibility:
            visibility_ = value;
            break;
        default:
            LogUnrecognizedProperty(
                "DriverFeatureDynamicGroup::setFeaturePropertyWithConstraintControl(bool)",
                "feature", key, texts_.name);
            return false;
    }
    kest::NotifyFeatureUpdate(suppress);
    return true;
}

bool DriverFeatureDynamicGroup::getFeatureProperty(const std::string& key, std::string& value) const
{
    const std::string* field = texts_.field(kest::LookupFeatureKey(key));
    // On an unknown key the caller's value is left untouched; the int and bool getters behave the
    // same way.
    if (!field) {
        LogUnrecognizedProperty("DriverFeatureDynamicGroup::getFeatureProperty(string&)", "group",
                                key, texts_.name);
        return false;
    }
    value = *field;
    return true;
}

bool DriverFeatureDynamicGroup::getFeatureProperty(const std::string& key, int& value) const
{
    if (kest::LookupFeatureKey(key) != static_cast<int>(FeatureKey::RecordInFocus)) {
        LogFeature(3,
                   "DriverFeatureDynamicGroup::getFeatureProperty(int) - Unrecognized property for "
                   "group:  \"" +
                       texts_.name + ".");
        return false;
    }
    value = recordInFocus_;
    return true;
}

bool DriverFeatureDynamicGroup::getFeatureProperty(const std::string& key, bool& value) const
{
    switch (static_cast<FeatureKey>(kest::LookupFeatureKey(key))) {
        case FeatureKey::Sensitivity:
            value = sensitivity_;
            return true;
        case FeatureKey::Visibility:
            value = visibility_;
            return true;
        default:
            LogUnrecognizedProperty("DriverFeatureDynamicGroup::getFeatureProperty(bool*)",
                                    "feature", key, texts_.name);
            return false;
    }
}

bool DriverFeatureDynamicGroup::getFeatureProperty(const std::string&, float&) const
{
    LogNoFloatGroupProperties("DriverFeatureDynamicGroup::getFeatureProperty(float)", texts_.name);
    return false;
}

int DriverFeatureDynamicGroup::getFeatureType() const
{
    return FEATURE_TYPE_DYNAMIC_GROUP;
}

// ---- template and records ----

bool DriverFeatureDynamicGroup::addDefaultStaticGroupTemplate(
    DriverFeatureStaticGroup* recordTemplate)
{
    if (!recordTemplate) {
        LogFeature(3,
                   "DriverFeatureDynamicGroup::addDefaultStaticGroupTemplate(bool) - Null static "
                   "group template "
                   "pointer");
        return false;
    }
    // The template can be set only once. Stored records are matched to it by member name, so
    // swapping it could leave records whose names it does not have. The pointer is kept without
    // copying, which means later reads write into the caller's object.
    if (template_) {
        LogFeature(3,
                   "DriverFeatureDynamicGroup::addDefaultStaticGroupTemplate() - Dynamic group "
                   "static template "
                   "already assigned");
        return false;
    }
    template_ = recordTemplate;
    return true;
}

DriverFeatureStaticGroup* DriverFeatureDynamicGroup::getStaticGroupTemplate()
{
    return template_;
}

bool DriverFeatureDynamicGroup::addStaticGroupToDynamicGroup(AttributeMap& record)
{
    if (!template_) {
        LogFeature(2, "addStaticGroupToDynamicGroup() - Null static group template");
        return false;
    }
    const int memberCount = template_->getNumberOfFeaturesInGroup();
    // The count includes members that carry no value. A template of three members needs three map
    // entries even if only two of them end up in the record.
    if (record.size() != static_cast<std::size_t>(memberCount)) {
        LogFeature(2, "addStaticGroupToDynamicGroup() - Wrong number of entries in map");
        return false;
    }

    // The record is built locally and moved into records_ only after each member was found, so a
    // failure halfway leaves the list unchanged.
    Record made;
    made.group = std::make_unique<DriverFeatureStaticGroup>();
    for (int i = 0; i < memberCount; ++i) {
        CoreFeature* member = template_->getGroupFeatureByIndex(i);
        std::string memberName;
        if (member) member->getFeatureProperty("Name", memberName);
        const int type = member ? member->getFeatureType() : -1;

        std::string value;
        // This lookup precedes the type filter, so a member that will be skipped still needs its
        // entry in the map.
        if (!record.loadMapVariable(memberName, value, nullptr)) {
            LogFeature(2,
                       "addStaticGroupToDynamicGroup() - Feature not found in map:" + memberName);
            return false;
        }
        // Skipped members leave the record shorter than the template: member types 2, 7 and 4 give
        // a record of two. A null member has type -1 and is skipped here too.
        if (type < FEATURE_TYPE_MULTISELECT || type > FEATURE_TYPE_FLOATENTRY) continue;

        // Members of types 1 to 4 are always DriverFeatures: only those carry a value.
        auto* source = dynamic_cast<DriverFeature*>(member);
        if (!source) continue;
        // Each record needs its own copy, since reading a record overwrites the values in the
        // template.
        auto copy = std::make_unique<DriverFeature>(source);
        copy->setFeaturePropertyWithConstraintControl("ValueString", value, true);
        // The group receives a plain pointer while made.members takes ownership, so both must stay
        // together in the Record. Registering comes first because copy is null after the move.
        made.group->addFeatureToGroup(copy.get());
        made.members.push_back(std::move(copy));
    }
    records_.push_back(std::move(made));
    // Runs after the record is stored, so a callback asking for the number of entries gets the new
    // count.
    if (pUpdateCallback) pUpdateCallback();
    return true;
}

int DriverFeatureDynamicGroup::getNumDynamicEntries() const
{
    return static_cast<int>(records_.size());
}

DriverFeatureStaticGroup* DriverFeatureDynamicGroup::getDynamicEntryByIndex(int index)
{
    if (!template_) {
        LogFeature(2, "getDynamicEntryByIndex() - Null static group template");
        return nullptr;
    }
    // With three records, indexes 0 to 2 are valid; -1 and 3 return null without a log entry.
    if (index < 0 || index >= static_cast<int>(records_.size())) return nullptr;

    DriverFeatureStaticGroup& record = *records_[index].group;
    for (int i = 0; i < record.getNumberOfFeaturesInGroup(); ++i) {
        CoreFeature* member = record.getGroupFeatureByIndex(i);
        std::string memberName;
        std::string value;
        member->getFeatureProperty("Name", memberName);
        member->getFeatureProperty("ValueString", value);
        // Matching goes by name because positions can differ: with template types 2, 7 and 4, the
        // third template member is the second in the record. Template members without a stored
        // copy keep their current value.
        auto* target =
            dynamic_cast<IntermediateCoreFeature*>(template_->getGroupFeatureByName(memberName));
        if (!target) {
            LogFeature(
                2, "getDynamicEntryByIndex() - Null feature pointer in real feature group record");
            return nullptr;
        }
        target->setFeaturePropertyWithConstraintControl("ValueString", value, true);
    }
    // The same pointer comes back for each index, so a caller must take the values it needs before
    // reading another record.
    return template_;
}

bool DriverFeatureDynamicGroup::removeDynamicEntryByIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(records_.size())) return false;
    // Later records move down by one: after removing index 1 of four, the former 2 and 3 are found
    // at 1 and 2.
    records_.erase(records_.begin() + index);
    if (pUpdateCallback) pUpdateCallback();
    return true;
}

bool DriverFeatureDynamicGroup::detectDuplicateRecord(AttributeMap& test)
{
    // A record counts as a duplicate when each map entry has a member of that name with the same
    // value. One mismatch or failed lookup rules out that record only, and the search goes on with
    // the next. An empty map matches the first stored record.
    for (Record& stored : records_) {
        bool differs = false;
        for (long i = 0; i < static_cast<long>(test.size()) && !differs; ++i) {
            std::string name;
            std::string value;
            if (!test.fetchAttributeValueByIndex(i, name, value)) {
                LogFeature(3,
                           "DriverFeatureDynamicGroup::detectDuplicateRecord() - Cannot get test "
                           "feature name and "
                           "value from AttributeMap");
                differs = true;
                break;
            }
            CoreFeature* member = stored.group->getGroupFeatureByName(name);
            if (!member) {
                LogFeature(3,
                           "DriverFeatureDynamicGroup::detectDuplicateRecord() - Cannot find test "
                           "feature name in "
                           "static group record");
                differs = true;
                break;
            }
            std::string memberValue;
            if (!member->getFeatureProperty("ValueString", memberValue)) {
                LogFeature(3,
                           "DriverFeatureDynamicGroup::detectDuplicateRecord() - Cannot get test "
                           "feature value from "
                           "static group record");
                differs = true;
                break;
            }
            // Values are compared as text, so "1" and "1.0" count as different.
            differs = memberValue != value;
        }
        if (!differs) return true;
    }
    return false;
}

// ---- constraint marks ----

bool DriverFeatureDynamicGroup::isUnconstrained() const
{
    return constraintIDs_.empty();
}

bool DriverFeatureDynamicGroup::imposeConstraint(const ConstraintID& id)
{
    // True only if the ID was new. IDs are not counted: imposing one twice and removing it once
    // leaves it gone.
    return constraintIDs_.insert(id).second;
}

bool DriverFeatureDynamicGroup::removeConstraint(const ConstraintID& id)
{
    return constraintIDs_.erase(id) != 0;
}

const std::set<ConstraintID>& DriverFeatureDynamicGroup::getConstraintIDList() const
{
    // Refers to the live set, so later impose and remove calls show through it, and it must not be
    // used after the group is destroyed.
    return constraintIDs_;
}
