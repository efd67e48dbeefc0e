// Shared fixture of the constraint tests: a small feature model, constraints loaded from XML
// text, readers of the feature state, and the lines the run logged.
#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <testsupport/LogCapture.h>

class CE_SimpleConstraint;
class CoreFeature;
class IntermediateCoreOption;

namespace kest::test {

// Features of the fixture model:
//   Duplex   MultiSelect  Off (default) | Long | Short
//   Media    MultiSelect  Plain (default) | Transparency | Labels
//   Tray     MultiSelect  Auto (default) | Tray1 | Bypass
//   Scale    FloatEntry   1.0
//   Title    TextEntry    "1.0"
//   Copies   IntEntry     1
//   PassCode TextEntry    "4711", Encrypted
//   Tab      UIOnly
// The update callback is ConstraintTestUpdateCallback, which counts its calls and runs the engine.
extern const char* const kFixtureFeatures;

// Wraps Constraint elements in a document.
std::string ConstraintDocument(const std::string& constraints);

class ConstraintTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the fixture features, or the given feature XML document.
    void loadFeatures(const std::string& document = kFixtureFeatures);
    // Runs the constraint XML tag handler on the document (through the director, as at start-up).
    void loadConstraints(const std::string& document);

    CE_SimpleConstraint* constraint(long id);
    CoreFeature* feature(const std::string& name);
    IntermediateCoreOption* option(const std::string& featureName, const std::string& optionName);

    std::string value(const std::string& name);
    bool sensitive(const std::string& name);
    bool visible(const std::string& name);
    bool optionSensitive(const std::string& featureName, const std::string& optionName);
    bool optionVisible(const std::string& featureName, const std::string& optionName);
    // Sets "ValueString" without running the update callback.
    void setValue(const std::string& name, const std::string& value);

    // Lines logged since the test began or since the last call, without their time prefix, e.g.
    // "ERROR/ConstraintEngine:  Option doesn't exist:  Nope"; only the modules of the engine.
    std::vector<std::string> engineLog();

    // Calls of the update callback since the test began.
    int updateCalls() const;
    // When false, the update callback counts but does not run the engine.
    void setCallbackRunsEngine(bool runs);

  private:
    LogCapture log_;
};

}  // namespace kest::test
