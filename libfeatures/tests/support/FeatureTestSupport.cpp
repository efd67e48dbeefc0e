#include "FeatureTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <features/FeatureAPI.h>

namespace kest::test {

namespace {

const std::string& logPath()
{
    static const std::string path = [] {
        char folder[] = "/tmp/features-tests-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        static std::string file = std::string(folder) + "/test.log";
        static std::string directory = folder;
        // The log goes away with the test program.
        std::atexit([] {
            unlink(file.c_str());
            rmdir(directory.c_str());
        });
        AttributeMap levels;
        levels["Global"] = std::string("4");
        if (!InitializeLogger(file, &levels, nullptr, false)) std::abort();
        return file;
    }();
    return path;
}

std::string readLog()
{
    std::ifstream in(logPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int gUpdates = 0;

bool countUpdate()
{
    ++gUpdates;
    return true;
}

}  // namespace

LogCapture::LogCapture() : offset_(static_cast<long>(readLog().size())) {}

std::vector<std::string> LogCapture::take()
{
    const std::string text = readLog();
    std::vector<std::string> lines;
    std::istringstream in(text.substr(static_cast<std::size_t>(offset_)));
    for (std::string line; std::getline(in, line);) {
        const auto dash = line.find(" - ");
        lines.push_back(dash == std::string::npos ? line : line.substr(dash + 3));
    }
    offset_ = static_cast<long>(text.size());
    return lines;
}

std::string LogCapture::single()
{
    auto lines = take();
    EXPECT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    return lines.empty() ? std::string() : lines.front();
}

UpdateCounter::UpdateCounter()
{
    gUpdates = 0;
    setLoadingJobTicketFlag(false);
    setDriverFeatureUpdateCallback(countUpdate);
}

UpdateCounter::~UpdateCounter()
{
    setDriverFeatureUpdateCallback(nullptr);
    setLoadingJobTicketFlag(false);
}

int UpdateCounter::count() const
{
    return gUpdates;
}

void UpdateCounter::reset()
{
    gUpdates = 0;
}

std::string ReadGolden(const std::string& name)
{
    std::ifstream in(std::string(FEATURES_GOLDEN_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void MaybeUpdateGolden(const std::string& name, const std::string& text)
{
    if (!std::getenv("KEST_UPDATE_GOLDEN")) return;
    std::ofstream out(std::string(FEATURES_GOLDEN_DIR) + "/" + name, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace kest::test

#include <features/FeatureXMLLoader.h>
#include <xmlkit/ComponentDirector.h>

#include "TestCallbacks.h"

namespace kest::test {

std::string ReadTestData(const std::string& name)
{
    std::ifstream in(std::string(FEATURES_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool LoadFeatureXML(const std::string& xml)
{
    return FetchComponentDirector()->processXMLText(xml, FeatureXMLTagHandler);
}

void ResetFeatureModelState()
{
    setDriverFeatureUpdateCallback(nullptr);
    setLoadingJobTicketFlag(false);
    kest::SetCustomLoadVRMKHandler(nullptr);
    gTestCallbacks = TestCallbackRecord();
}

}  // namespace kest::test
