// The host of the kits' tests: driver information, director, features and settings reader as the
// host's globals, an installation folder whose lib/ holds the two kits, and a run of the test
// plugin (KitsFixture) with a script of user actions.
#pragma once

#include <gtest/gtest.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Features.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>
#include <uikit/ZoltRead.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kest::test {

class KitsHost : public ::testing::Test {
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kits-host-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        std::filesystem::create_directories(root / "lib");
        std::filesystem::create_symlink(STATUSKIT_LIBRARY, root / "lib" / "libstatuskit.so");
        std::filesystem::create_symlink(PAGEKIT_LIBRARY, root / "lib" / "libpagekit.so");
        pDriverGlobals = &info;
        pDriverDirector = &director;
        pFeatures = &features;
        zoltRead = &reader;
        features.setDirector(&director);
        // The host keeps the session it would make for the process: the test's is its own.
        director.registerResource("BiDiSession", &session);
        info.setExecutableLocation(root.string());
        info.setDriverMode(1);
    }
    void TearDown() override
    {
        pDriverGlobals = nullptr;
        pDriverDirector = nullptr;
        pFeatures = nullptr;
        zoltRead = nullptr;
        std::filesystem::remove_all(root);
    }
    // Runs the test plugin with the script; the host's status, the transcript in `transcript`.
    int run(const std::string& script, std::string& transcript)
    {
        std::ofstream(root / "script.txt") << script;
        ScopedEnvironment scriptFile("KEST_GuiScript", (root / "script.txt").string());
        ScopedEnvironment transcriptFile("KEST_GuiTranscript", (root / "transcript.txt").string());
        const int status = UIKitRunHost(&info, KITS_FIXTURE_PLUGIN);
        std::ifstream in(root / "transcript.txt");
        transcript.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return status;
    }
    std::string text(const char* widget)
    {
        std::string value;
        if (GTKObject* found = director.widget(widget)) found->getProperty("WidgetText", value);
        return value;
    }
    bool shown(const char* widget)
    {
        const GTKObject* found = director.widget(widget);
        return found != nullptr && found->shown();
    }

    GlobalDriverInfo info;
    ComponentDirector director;
    Features features;
    ZoltRead reader;
    SnmpSession session;
    std::filesystem::path root;
};

}  // namespace kest::test
