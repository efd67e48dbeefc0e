// Feature models of the tests: feature XML loaded as the master list, or a few features made in
// code.
#pragma once

#include <memory>
#include <string>

class DriverFeature;
class DriverFeatureSet;

namespace kest::test {

// Runs the feature XML tag handler over the text through the component director, as at start-up,
// with the test log open. False when the document is refused or no master list results.
bool LoadFeatureXML(const std::string& xml);

// Installs a master feature list of features made in code for as long as it lives (keep it
// in a named variable).
class FeatureModel {
  public:
    FeatureModel();
    ~FeatureModel();
    FeatureModel(const FeatureModel&) = delete;
    FeatureModel& operator=(const FeatureModel&) = delete;

    FeatureModel& intFeature(const std::string& name, int value);
    FeatureModel& floatFeature(const std::string& name, float value);
    // A MultiSelect feature whose one option, the current one, is `option`.
    FeatureModel& choice(const std::string& name, const std::string& option);
    void install();
    // The set being built; until install() it can serve as a set of its own beside the master
    // list.
    DriverFeatureSet& set() { return *set_; }

  private:
    DriverFeature* add(const std::string& name, int type);

    std::unique_ptr<DriverFeatureSet> set_;
};

}  // namespace kest::test
