// A list of records built at run time (fax recipients, covers and inserts, ...). Each record is a
// static group of copies of the record template's features.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <features/CoreFeature.h>
#include <features/DriverFeature.h>
#include <features/DriverFeatureStaticGroup.h>
#include <features/FeatureTextProperties.h>

// Stores records built at run time and shows them to callers through one shared record template. A
// map of member names and value texts becomes a stored record with its own feature copies; reading
// an index loads that record's values into the template and hands the template out. The template
// therefore has to be set before records can be made from it, and it holds the values of one
// record at a time.
class DriverFeatureDynamicGroup final : public IntermediateDynamicFeatureGroup {
  public:
    DriverFeatureDynamicGroup();
    explicit DriverFeatureDynamicGroup(const std::string& name);
    ~DriverFeatureDynamicGroup();
    DriverFeatureDynamicGroup(const DriverFeatureDynamicGroup&) = delete;
    DriverFeatureDynamicGroup& operator=(const DriverFeatureDynamicGroup&) = delete;

    bool setFeatureProperty(const std::string& key, const std::string& value) override;
    bool setFeatureProperty(const std::string& key, int value) override;
    bool setFeatureProperty(const std::string& key, float value) override;
    bool setFeatureProperty(const std::string& key, bool value) override;
    using CoreFeature::setFeatureProperty;
    bool getFeatureProperty(const std::string& key, std::string& value) const override;
    bool getFeatureProperty(const std::string& key, int& value) const override;
    bool getFeatureProperty(const std::string& key, bool& value) const override;
    bool getFeatureProperty(const std::string& key, float& value) const override;
    int getFeatureType() const override;
    // The "Name" property without the getter's copy, for look-ups over many objects.
    const std::string& name() const { return texts_.name; }

    bool addStaticGroupToDynamicGroup(AttributeMap& record) override;
    int getNumDynamicEntries() const override;
    // A successful call returns the same template object for every index, so a caller must use or
    // copy one entry's values before asking for the next.
    DriverFeatureStaticGroup* getDynamicEntryByIndex(int index) override;
    bool removeDynamicEntryByIndex(int index) override;
    // Only the members named in the map count: a map with a single member matches any record that
    // has that value, whatever its other members hold.
    bool detectDuplicateRecord(AttributeMap& record) override;

    bool setFeaturePropertyWithConstraintControl(const std::string& key, const std::string& value,
                                                 bool suppress) override;
    bool setFeaturePropertyWithConstraintControl(const std::string& key, int value,
                                                 bool suppress) override;
    bool setFeaturePropertyWithConstraintControl(const std::string& key, float value,
                                                 bool suppress) override;
    bool setFeaturePropertyWithConstraintControl(const std::string& key, bool value,
                                                 bool suppress) override;
    using IntermediateDynamicFeatureGroup::setFeaturePropertyWithConstraintControl;
    bool isUnconstrained() const override;
    bool imposeConstraint(const ConstraintID& id) override;
    bool removeConstraint(const ConstraintID& id) override;
    const std::set<ConstraintID>& getConstraintIDList() const override;

    // Sets the record template once; a null or second template is refused.
    bool addDefaultStaticGroupTemplate(DriverFeatureStaticGroup* recordTemplate);
    DriverFeatureStaticGroup* getStaticGroupTemplate();

  private:
    // A stored record and the feature copies it holds (the group owns both).
    struct Record {
        std::unique_ptr<DriverFeatureStaticGroup> group;
        // Each copy is its own heap object, so the plain pointers in group stay valid when
        // records_ grows and moves its records. Being declared last, the copies are destroyed
        // before group, whose destructor does not touch them.
        std::vector<std::unique_ptr<DriverFeature>> members;
    };

    kest::FeatureTextProperties texts_;
    bool sensitivity_ = true;
    bool visibility_ = true;
    // Starts at -1, which is never a valid index into records_.
    int recordInFocus_ = -1;
    // Null until addDefaultStaticGroupTemplate sets it.
    DriverFeatureStaticGroup* template_ = nullptr;
    std::vector<Record> records_;
    // A set holds a repeated mark once and iterates in the ascending order that
    // getConstraintIDList promises.
    std::set<ConstraintID> constraintIDs_;
};
