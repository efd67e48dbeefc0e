/*
 * Gives tests a master feature list, either parsed from XML text or built in code by FeatureModel.
 * The builder methods add features to set_ and return the model for chaining; install then hands
 * the set over, and the destructor clears the master list.
 */
#include <testsupport/FeatureFixtures.h>

#include <features/DriverFeature.h>
#include <features/DriverFeatureOption.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <features/FeatureXMLLoader.h>
#include <testsupport/LogCapture.h>
#include <xmlkit/ComponentDirector.h>

namespace kest::test {

bool LoadFeatureXML(const std::string& xml)
{
    TestLogPath();  // the loader logs; the log must be open first
    const bool loaded = FetchComponentDirector()->processXMLText(xml, FeatureXMLTagHandler);
    return loaded && GetMasterFeatureList() != nullptr;
}

FeatureModel::FeatureModel() : set_(std::make_unique<DriverFeatureSet>()) {}

FeatureModel::~FeatureModel()
{
    kest::InstallMasterFeatureList(nullptr);
}

FeatureModel& FeatureModel::intFeature(const std::string& name, int value)
{
    add(name, FEATURE_TYPE_INTENTRY)->setFeatureProperty("CurrentIntValue", value);
    return *this;
}

FeatureModel& FeatureModel::floatFeature(const std::string& name, float value)
{
    add(name, FEATURE_TYPE_FLOATENTRY)->setFeatureProperty("CurrentFloatValue", value);
    return *this;
}

// Adds a feature with a single option and sets its current value to 0.
FeatureModel& FeatureModel::choice(const std::string& name, const std::string& option)
{
    DriverFeature* feature = add(name, FEATURE_TYPE_MULTISELECT);
    feature->addOptionToFeature(set_->adopt(std::make_unique<DriverFeatureOption>(option)));
    feature->setFeatureProperty("CurrentIntValue", 0);
    return *this;
}

// Moves set_ away, so every feature must be added before this call.
void FeatureModel::install()
{
    kest::InstallMasterFeatureList(std::move(set_));
}

// The set takes the feature through adopt, and the raw pointer returned lets callers set the value
// that fits the type.
DriverFeature* FeatureModel::add(const std::string& name, int type)
{
    DriverFeature* feature = set_->adopt(std::make_unique<DriverFeature>(name));
    feature->setFeatureProperty("FeatureType", type);
    set_->addFeatureToFeatureSet(feature);
    return feature;
}

}  // namespace kest::test
