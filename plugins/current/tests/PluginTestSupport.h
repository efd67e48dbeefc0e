// Shared by the plugin's unit tests: a small model loaded as the master feature list. The log
// capture, temporary folders and environment come from the shared test support.
#pragma once

#include <string>

#include <productplugin/ModelProfile.h>
#include <testsupport/LogCapture.h>
#include <testsupport/ScopedEnvironment.h>
#include <testsupport/TempFolder.h>

namespace kest::test {

// A model with every feature the plugin's entry and print path read; its update callback does
// nothing.
extern const char* const kPluginModel;

// Loads the feature XML as the master list (through the component director) and points
// pMasterFeatureList at it. False when the document is refused.
bool LoadModel(const std::string& featureXML = kPluginModel);

// Runs the plugin code with another model's profile for as long as it lives.
class ScopedActiveModel {
  public:
    explicit ScopedActiveModel(const ModelProfile& profile)
        : previous_(detail::ReplaceActiveModel(&profile))
    {}
    ~ScopedActiveModel() { detail::ReplaceActiveModel(previous_); }
    ScopedActiveModel(const ScopedActiveModel&) = delete;
    ScopedActiveModel& operator=(const ScopedActiveModel&) = delete;

  private:
    const ModelProfile* previous_;
};

}  // namespace kest::test
