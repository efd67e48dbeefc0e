// Interfaces of features and feature groups. Code outside libfeatures reaches every feature,
// static group and dynamic group through these and tells them apart by getFeatureType().
#pragma once

#include <set>
#include <string>

#include <features/CoreOption.h>
#include <features/FeatureTypes.h>

class DriverFeatureStaticGroup;

class CoreFeature {
  public:
    // Setters run text, int, float, bool; getters run text, int, bool, float.
    virtual bool setFeatureProperty(const std::string& key, const std::string& value) = 0;
    virtual bool setFeatureProperty(const std::string& key, int value) = 0;
    virtual bool setFeatureProperty(const std::string& key, float value) = 0;
    virtual bool setFeatureProperty(const std::string& key, bool value) = 0;
    virtual bool getFeatureProperty(const std::string& key, std::string& value) const = 0;
    virtual bool getFeatureProperty(const std::string& key, int& value) const = 0;
    virtual bool getFeatureProperty(const std::string& key, bool& value) const = 0;
    virtual bool getFeatureProperty(const std::string& key, float& value) const = 0;
    virtual int getFeatureType() const = 0;

    // Option look-ups; objects without options answer -1 or null.
    virtual int fetchOptionIndexByName(const std::string& name);
    virtual CoreOption* fetchCurrentOption();
    virtual CoreOption* fetchOptionByAttribute(const std::string& key, const std::string& value);
    virtual CoreOption* fetchOptionByName(std::string name);
    virtual CoreOption* fetchOptionByIndex(int index);

    // A string literal would otherwise pick the bool overload.
    bool setFeatureProperty(const std::string& key, const char* value)
    {
        return setFeatureProperty(key, std::string(value ? value : ""));
    }

  protected:
    CoreFeature() = default;
    CoreFeature(const CoreFeature&) = default;
    CoreFeature& operator=(const CoreFeature&) = default;
    ~CoreFeature() = default;
};

class IntermediateCoreFeature : public CoreFeature {
  public:
    // -1 when the feature is not a MultiSelect.
    virtual int getFeatureOptionCount() const = 0;
    // Marks the option with the constraint and disables it (and hides it when hide is true),
    // moving the current value off it first.
    virtual bool disableOption(const std::string& optionName, const ConstraintID& id,
                               bool hide) = 0;
    // As setFeatureProperty; suppress true keeps the update callback from running.
    virtual bool setFeaturePropertyWithConstraintControl(const std::string& key,
                                                         const std::string& value,
                                                         bool suppress) = 0;
    virtual bool setFeaturePropertyWithConstraintControl(const std::string& key, int value,
                                                         bool suppress) = 0;
    virtual bool setFeaturePropertyWithConstraintControl(const std::string& key, float value,
                                                         bool suppress) = 0;
    virtual bool setFeaturePropertyWithConstraintControl(const std::string& key, bool value,
                                                         bool suppress) = 0;
    virtual bool isUnconstrained() const { return true; }
    virtual bool imposeConstraint(const ConstraintID&) { return false; }
    virtual bool removeConstraint(const ConstraintID&) { return false; }
    // The constraint marks, in ascending order.
    virtual const std::set<ConstraintID>& getConstraintIDList() const = 0;
    virtual int fetchOptionIndexByAttribute(const std::string& key, const std::string& value) = 0;

    bool setFeaturePropertyWithConstraintControl(const std::string& key, const char* value,
                                                 bool suppress)
    {
        return setFeaturePropertyWithConstraintControl(key, std::string(value ? value : ""),
                                                       suppress);
    }

  protected:
    IntermediateCoreFeature() = default;
    IntermediateCoreFeature(const IntermediateCoreFeature&) = default;
    IntermediateCoreFeature& operator=(const IntermediateCoreFeature&) = default;
    ~IntermediateCoreFeature() = default;
};

class IntermediateStaticFeatureGroup : public CoreFeature {
  public:
    virtual int getNumberOfFeaturesInGroup() const = 0;
    // Null when index is not in 0 .. count-1.
    virtual CoreFeature* getGroupFeatureByIndex(int index) = 0;

  protected:
    IntermediateStaticFeatureGroup() = default;
    IntermediateStaticFeatureGroup(const IntermediateStaticFeatureGroup&) = default;
    IntermediateStaticFeatureGroup& operator=(const IntermediateStaticFeatureGroup&) = default;
    ~IntermediateStaticFeatureGroup() = default;
};

class CoreFeatureGroup : public CoreFeature {
  public:
    // Appends a record made from a map of member name to value text (the "ValueString" form).
    virtual bool addStaticGroupToDynamicGroup(AttributeMap& record) = 0;
    virtual int getNumDynamicEntries() const = 0;
    // Loads record index into the record template and returns the template; null on failure.
    virtual DriverFeatureStaticGroup* getDynamicEntryByIndex(int index) = 0;
    virtual bool removeDynamicEntryByIndex(int index) = 0;
    // True when a stored record holds every value of the map.
    virtual bool detectDuplicateRecord(AttributeMap& record) = 0;

  protected:
    CoreFeatureGroup() = default;
    CoreFeatureGroup(const CoreFeatureGroup&) = default;
    CoreFeatureGroup& operator=(const CoreFeatureGroup&) = default;
    ~CoreFeatureGroup() = default;
};

class IntermediateDynamicFeatureGroup : public CoreFeatureGroup {
  public:
    virtual bool setFeaturePropertyWithConstraintControl(const std::string& key,
                                                         const std::string& value,
                                                         bool suppress) = 0;
    virtual bool setFeaturePropertyWithConstraintControl(const std::string& key, int value,
                                                         bool suppress) = 0;
    virtual bool setFeaturePropertyWithConstraintControl(const std::string& key, float value,
                                                         bool suppress) = 0;
    virtual bool setFeaturePropertyWithConstraintControl(const std::string& key, bool value,
                                                         bool suppress) = 0;
    virtual bool isUnconstrained() const { return true; }
    virtual bool imposeConstraint(const ConstraintID&) { return false; }
    virtual bool removeConstraint(const ConstraintID&) { return false; }
    virtual const std::set<ConstraintID>& getConstraintIDList() const = 0;

    bool setFeaturePropertyWithConstraintControl(const std::string& key, const char* value,
                                                 bool suppress)
    {
        return setFeaturePropertyWithConstraintControl(key, std::string(value ? value : ""),
                                                       suppress);
    }

  protected:
    IntermediateDynamicFeatureGroup() = default;
    IntermediateDynamicFeatureGroup(const IntermediateDynamicFeatureGroup&) = default;
    IntermediateDynamicFeatureGroup& operator=(const IntermediateDynamicFeatureGroup&) = default;
    ~IntermediateDynamicFeatureGroup() = default;
};
