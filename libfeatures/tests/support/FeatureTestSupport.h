// Helpers of the feature model tests: counting update callbacks, golden files and test data, and
// the state a loaded model leaves behind. The log capture and feature XML loading are the shared
// test support's.
#pragma once

#include <string>

#include <testsupport/FeatureFixtures.h>
#include <testsupport/LogCapture.h>

namespace kest::test {

// Installs a counting update callback and clears the loading flag; both are undone at the end.
class UpdateCounter {
  public:
    UpdateCounter();
    ~UpdateCounter();
    UpdateCounter(const UpdateCounter&) = delete;
    UpdateCounter& operator=(const UpdateCounter&) = delete;
    int count() const;
    void reset();
};

// The text of a file under the golden folder of the tests.
std::string ReadGolden(const std::string& name);
// Writes text over the golden file when KEST_UPDATE_GOLDEN is set (to refresh the expectations).
void MaybeUpdateGolden(const std::string& name, const std::string& text);

// The text of a file under the tests' data folder.
std::string ReadTestData(const std::string& name);
// Unbinds what a loaded model bound (update callback, job-ticket loader) and clears the test
// callback library's records.
void ResetFeatureModelState();

}  // namespace kest::test
