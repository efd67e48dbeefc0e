// One setting of the print job: a choice from a list, a number, a text or a decimal number.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <features/CoreFeature.h>
#include <features/DriverFeatureOption.h>
#include <features/FeatureTextProperties.h>

class DriverFeature final : public IntermediateCoreFeature {
  public:
    DriverFeature();
    explicit DriverFeature(const std::string& name);
    // Record copy: name, types and current values of source, and for a MultiSelect fresh options
    // that carry only the source options' names. Everything else keeps the plain defaults.
    explicit DriverFeature(DriverFeature* source);
    ~DriverFeature();
    DriverFeature(const DriverFeature&) = delete;
    DriverFeature& operator=(const DriverFeature&) = delete;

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

    int fetchOptionIndexByName(const std::string& name) override;
    CoreOption* fetchCurrentOption() override;
    CoreOption* fetchOptionByAttribute(const std::string& key, const std::string& value) override;
    CoreOption* fetchOptionByName(std::string name) override;
    CoreOption* fetchOptionByIndex(int index) override;

    int getFeatureOptionCount() const override;
    bool disableOption(const std::string& optionName, const ConstraintID& id, bool hide) override;
    bool setFeaturePropertyWithConstraintControl(const std::string& key, const std::string& value,
                                                 bool suppress) override;
    bool setFeaturePropertyWithConstraintControl(const std::string& key, int value,
                                                 bool suppress) override;
    bool setFeaturePropertyWithConstraintControl(const std::string& key, float value,
                                                 bool suppress) override;
    bool setFeaturePropertyWithConstraintControl(const std::string& key, bool value,
                                                 bool suppress) override;
    using IntermediateCoreFeature::setFeaturePropertyWithConstraintControl;
    bool isUnconstrained() const override;
    bool imposeConstraint(const ConstraintID& id) override;
    bool removeConstraint(const ConstraintID& id) override;
    const std::set<ConstraintID>& getConstraintIDList() const override;
    int fetchOptionIndexByAttribute(const std::string& key, const std::string& value) override;

    // Appends an option under the next index. The feature refers to it and does not own it.
    bool addOptionToFeature(CoreOption* option);
    // Moves index to the next sensitive option, wrapping round; false when there is none.
    bool findNextAvailableOption(int& index);

  private:
    std::string* textField(int keyIndex);
    float* floatField(int keyIndex);
    int* intField(int keyIndex);
    bool requireMultiSelect(const char* message) const;
    const CoreOption* optionAt(int index) const;
    void notify(bool suppress) const;
    void warnUnrecognized(const char* accessor, const std::string& key) const;
    void warnWrongKind(const char* accessor, const std::string& key, const std::string& value,
                       const char* ending) const;
    void warnInvalidValue(const std::string& key, int value) const;
    // The declared limits, checked wherever a current value comes from; a refusal is logged.
    bool withinIntLimits(int value) const;
    bool withinTextLimit(const std::string& value) const;

    kest::FeatureTextProperties texts_;
    bool sensitivity_ = true;
    bool visibility_ = true;
    int featureType_ = FEATURE_TYPE_MULTISELECT;
    bool inGroup_ = false;
    int valueType_ = FEATURE_VALUE_INT;
    int defaultInt_ = 0;
    std::string defaultText_;
    float defaultFloat_ = 0.0f;
    int currentInt_ = 0;
    std::string currentText_;
    float currentFloat_ = 0.0f;
    int originalInt_ = 0;
    std::string originalText_;
    float originalFloat_ = 0.0f;
    int deferredInt_ = 0;
    std::string deferredText_;
    float deferredFloat_ = 0.0f;
    int maxTextLength_ = 0;
    std::string textValidationCharSet_;
    bool encrypted_ = false;
    int intMin_ = 0;
    int intMax_ = 0;
    bool intMinDeclared_ = false;
    bool intMaxDeclared_ = false;
    float floatMin_ = 0.0f;
    float floatMax_ = 0.0f;
    std::map<int, CoreOption*> options_;
    std::set<ConstraintID> constraintIDs_;
    // Options that a record copy made for itself; those the loader adds belong to the master list.
    std::vector<std::unique_ptr<DriverFeatureOption>> ownOptions_;
};
