// Helpers shared by the feature model tests: reading what the library logged, and counting
// update callbacks.
#pragma once

#include <string>
#include <vector>

namespace kest::test {

// Starts the logger once for the test program, on a private file with every level up to 4
// written, and reads the lines logged since the capture was made (or last taken), each without
// its time prefix, e.g. "WARNING/DriverFeature:  text".
class LogCapture {
public:
    LogCapture();
    std::vector<std::string> take();
    // The one line logged since the capture began; fails the test if there is not exactly one.
    std::string single();

private:
    long offset_;
};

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

}  // namespace kest::test

namespace kest::test {

// The text of a file under the tests' data folder.
std::string ReadTestData(const std::string& name);
// Runs the feature XML tag handler over the text through the component director (slot 4).
bool LoadFeatureXML(const std::string& xml);
// Unbinds what a loaded model bound (update callback, job-ticket loader) and clears the test
// callback library's records.
void ResetFeatureModelState();

}  // namespace kest::test
