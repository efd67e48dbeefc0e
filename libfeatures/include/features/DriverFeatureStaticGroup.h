// A named, fixed collection of features and nested static groups; also the shape of a dynamic
// group's record.
#pragma once

#include <string>
#include <vector>

#include <features/CoreFeature.h>
#include <features/FeatureTextProperties.h>

class DriverFeatureStaticGroup final : public IntermediateStaticFeatureGroup {
  public:
    DriverFeatureStaticGroup();
    explicit DriverFeatureStaticGroup(const std::string& name);
    // Releases the group's own data, never its members.
    ~DriverFeatureStaticGroup() = default;
    DriverFeatureStaticGroup(const DriverFeatureStaticGroup&) = delete;
    DriverFeatureStaticGroup& operator=(const DriverFeatureStaticGroup&) = delete;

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

    int getNumberOfFeaturesInGroup() const override;
    CoreFeature* getGroupFeatureByIndex(int index) override;

    // Appends the member (not owned) and sets its "FeatureInGroup"; the result is that setter's.
    bool addFeatureToGroup(CoreFeature* member);
    // First member whose "Name" equals name exactly; null when none does.
    CoreFeature* getGroupFeatureByName(const std::string& name);

  private:
    kest::FeatureTextProperties texts_;
    int featureType_ = FEATURE_TYPE_STATIC_GROUP;
    bool inGroup_ = false;
    std::vector<CoreFeature*> members_;
};
