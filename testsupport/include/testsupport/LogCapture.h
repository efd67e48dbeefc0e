// The test program's log and what a test reads back from it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kest::test {

// Starts the logger once for the test program, every module at level 4, on a file in a private
// folder that goes away with the program; the file's path.
const std::string& TestLogPath();

// What was logged since the capture was made. take() and what builds on it consume the lines they
// return; text() and count() see everything since the capture was made.
class LogCapture {
  public:
    LogCapture();

    // The lines since the capture was made or last taken, each without its time prefix, e.g.
    // "WARNING/DriverFeature:  text".
    std::vector<std::string> take();
    // take() as one text, each line ended by "\n".
    std::string takeText();
    // The one line taken now; fails the test when there is not exactly one.
    std::string single();
    // True when a line taken now contains the text.
    bool contains(const std::string& text);

    // The raw log text since the capture was made, time prefixes included.
    std::string text() const;
    // How often the needle occurs in text().
    int count(std::string_view needle) const;

  private:
    std::size_t start_;
    std::size_t taken_;
};

}  // namespace kest::test
