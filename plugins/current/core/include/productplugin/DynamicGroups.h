// Working with the model's dynamic feature groups (record lists such as the fax recipients or the
// inserts), whose members are the features of their record template.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

class CoreFeature;
class CoreFeatureGroup;
class CoreFeatureSet;
class IntermediateCoreFeature;

namespace kest {

// The dynamic group of that name in the feature set (the current context's when none is given);
// null (nothing logged) when the set has no such object or it is not a dynamic group.
CoreFeatureGroup* FindDynamicGroup(CoreFeatureSet* features, const std::string& name);
CoreFeatureGroup* FindDynamicGroup(const std::string& name);

// Removes every record, the last first.
void RemoveAllRecords(CoreFeatureGroup& group);

// Appends a record: each member of the group's template takes the value the map gives for its
// name (in the form "ValueString" takes: option name, decimal number or text), the others their
// template's current value. False when the group has no template or refuses the record.
bool AddRecord(CoreFeatureGroup& group, const std::map<std::string, std::string>& values);

// The name of the feature's option at index; empty when there is none.
std::string OptionNameAt(CoreFeature& feature, int index);

// A number in the form "ValueString" of the named feature takes: the option name at that index
// for a MultiSelect feature, else the decimal number.
std::string ValueText(const std::string& feature, int value);

// Reading a record loads it into the group's template, whose features are a dialog's own: this
// keeps the template's values while records are read and puts them back, without notifying,
// when it goes.
class KeepRecordTemplate {
  public:
    explicit KeepRecordTemplate(CoreFeatureGroup* group);
    ~KeepRecordTemplate();
    KeepRecordTemplate(const KeepRecordTemplate&) = delete;
    KeepRecordTemplate& operator=(const KeepRecordTemplate&) = delete;

  private:
    std::vector<std::pair<IntermediateCoreFeature*, std::string>> kept_;
};

}  // namespace kest
