/*
 * Finds, empties and fills the record lists that a feature set holds as dynamic groups. A lookup
 * by name yields the group that the clearing and appending functions then work on. A new record is
 * put together as an attribute map, member by member from the group's template, and handed to the
 * group as a whole. Two helpers turn option indexes and numbers into the text form that records
 * take, and a guard object holds the template's values while other code overwrites them.
 */
#include <productplugin/DynamicGroups.h>

#include <basekit/AttributeMap.h>
#include <basekit/Utilities.h>
#include <features/DriverFeatureDynamicGroup.h>
#include <features/DriverFeatureSet.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginSupport.h>

namespace kest {

CoreFeatureGroup* FindDynamicGroup(CoreFeatureSet* features, const std::string& name)
{
    CoreFeature* feature = features ? features->FindFeatureInFeatureList(name) : nullptr;
    if (!feature || feature->getFeatureType() != FEATURE_TYPE_DYNAMIC_GROUP) return nullptr;
    return dynamic_cast<CoreFeatureGroup*>(feature);
}

CoreFeatureGroup* FindDynamicGroup(const std::string& name)
{
    return FindDynamicGroup(CurrentPluginContext().features, name);
}

void RemoveAllRecords(CoreFeatureGroup& group)
{
    // Working down from the last index leaves the remaining indexes unchanged. A refused removal
    // ends the loop, so the group may still hold records afterwards.
    for (int count = group.getNumDynamicEntries(); count > 0; --count) {
        if (!group.removeDynamicEntryByIndex(count - 1)) break;
    }
}

bool AddRecord(CoreFeatureGroup& group, const std::map<std::string, std::string>& values)
{
    auto* dynamic = dynamic_cast<DriverFeatureDynamicGroup*>(&group);
    DriverFeatureStaticGroup* recordTemplate =
        dynamic ? dynamic->getStaticGroupTemplate() : nullptr;
    if (!recordTemplate) return false;
    AttributeMap record;
    for (int i = 0; i < recordTemplate->getNumberOfFeaturesInGroup(); ++i) {
        CoreFeature* member = recordTemplate->getGroupFeatureByIndex(i);
        std::string name;
        // A member that is missing or has no name gets no entry in the record.
        if (!member || !member->getFeatureProperty("Name", name)) continue;
        const auto given = values.find(name);
        std::string value;
        // A given value wins even when it is empty. Other members supply their "ValueString" only
        // if their type lies in the range from MULTISELECT to FLOATENTRY; the rest enter as empty
        // text. Names in the map that match no member are ignored.
        if (given != values.end()) {
            value = given->second;
        } else if (member->getFeatureType() >= FEATURE_TYPE_MULTISELECT &&
                   member->getFeatureType() <= FEATURE_TYPE_FLOATENTRY) {
            member->getFeatureProperty("ValueString", value);
        }
        record[name] = value;
    }
    return group.addStaticGroupToDynamicGroup(record);
}

std::string OptionNameAt(CoreFeature& feature, int index)
{
    std::string name;
    if (feature.getFeatureType() != FEATURE_TYPE_MULTISELECT) return name;
    if (CoreOption* option = feature.fetchOptionByIndex(index))
        option->getOptionProperty("Name", name);
    return name;
}

std::string ValueText(const std::string& feature, int value)
{
    CoreFeature* found = FeatureOf(CurrentPluginContext(), feature);
    if (found && found->getFeatureType() == FEATURE_TYPE_MULTISELECT)
        return OptionNameAt(*found, value);
    // An unknown feature also ends here, so 3 becomes "3".
    return itoa(value);
}

KeepRecordTemplate::KeepRecordTemplate(CoreFeatureGroup* group)
{
    auto* dynamic = dynamic_cast<DriverFeatureDynamicGroup*>(group);
    DriverFeatureStaticGroup* recordTemplate =
        dynamic ? dynamic->getStaticGroupTemplate() : nullptr;
    if (!recordTemplate) return;
    for (int i = 0; i < recordTemplate->getNumberOfFeaturesInGroup(); ++i) {
        CoreFeature* member = recordTemplate->getGroupFeatureByIndex(i);
        if (!member || member->getFeatureType() < FEATURE_TYPE_MULTISELECT ||
            member->getFeatureType() > FEATURE_TYPE_FLOATENTRY) {
            continue;
        }
        auto* valued = dynamic_cast<IntermediateCoreFeature*>(member);
        std::string value;
        // The pointers are not owned, so the template must outlive this object.
        if (valued && valued->getFeatureProperty("ValueString", value))
            kept_.emplace_back(valued, std::move(value));
    }
}

KeepRecordTemplate::~KeepRecordTemplate()
{
    for (const auto& [member, value] : kept_)
        member->setFeaturePropertyWithConstraintControl("ValueString", value, true);
}

}  // namespace kest
