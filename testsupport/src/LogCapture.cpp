/*
 * Lets a test look at the log lines written since its LogCapture was made. All captures read one
 * log file, opened on the first call of TestLogPath. take and the methods built on it move taken_
 * forward and so consume lines, while text and count work from the fixed start_.
 */
#include <testsupport/LogCapture.h>

#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <testsupport/Files.h>
#include <testsupport/TempFolder.h>

namespace kest::test {

const std::string& TestLogPath()
{
    static const std::string path = [] {
        std::string file = ProgramTempDir() + "/test.log";
        AttributeMap levels;
        levels["Global"] = std::string("4");
        if (!InitializeLogger(file, &levels, nullptr, false)) std::abort();
        return file;
    }();
    return path;
}

LogCapture::LogCapture() : start_(ReadFile(TestLogPath()).size()), taken_(start_) {}

std::vector<std::string> LogCapture::take()
{
    const std::string all = ReadFile(TestLogPath());
    std::vector<std::string> lines;
    // substr throws for a start past the end, so the offset is capped in case the log became
    // shorter.
    std::istringstream in(all.substr(std::min(taken_, all.size())));
    for (std::string line; std::getline(in, line);) {
        // Drops the prefix up to the first " - "; later dashes stay in the message.
        const auto dash = line.find(" - ");
        lines.push_back(dash == std::string::npos ? line : line.substr(dash + 3));
    }
    taken_ = all.size();
    return lines;
}

std::string LogCapture::takeText()
{
    std::string text;
    for (const std::string& line : take()) text += line + "\n";
    return text;
}

std::string LogCapture::single()
{
    const std::vector<std::string> lines = take();
    EXPECT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    return lines.empty() ? std::string() : lines.front();
}

// Consumes all new lines, even those after a match.
bool LogCapture::contains(const std::string& text)
{
    for (const std::string& line : take()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

std::string LogCapture::text() const
{
    const std::string all = ReadFile(TestLogPath());
    return all.substr(std::min(start_, all.size()));
}

int LogCapture::count(std::string_view needle) const
{
    const std::string all = text();
    int found = 0;
    // Advancing by one counts overlapping matches: "aa" occurs twice in "aaa".
    for (std::size_t at = all.find(needle); at != std::string::npos; at = all.find(needle, at + 1))
        ++found;
    return found;
}

}  // namespace kest::test
