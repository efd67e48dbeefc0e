// Clean starts of older models: the widgets a model's start-up writes are in its window, but for
// those its window lacks by design (each listed in the model's README), in the print mode with a
// window, without one and in the queue settings mode.
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"

namespace kest::e2e {
namespace {

struct StartWarnings {
    const char* model;
    const char* hostName;
    // The widgets whose absence the start-up names: printing with a window, without one, and in
    // the queue settings mode.
    std::set<std::string> window, noWindow, settings;
};

void PrintTo(const StartWarnings& row, std::ostream* out)
{
    *out << row.model;
}

// Printer status is off here: the status window, set up only while it is on, is titled only once
// it exists. The saved job dialogs named are those that name no user.
const StartWarnings kModels[] = {
    {"OpalisK3", "Corvane Opalis K3", {}, {}, {}},
    {"OpalisK5", "Corvane Opalis K5", {}, {}, {}},
    {"OpalisK6", "Corvane Opalis K6", {}, {}, {}},
    {"OpalisK7", "Corvane Opalis K7", {"SavedUserName"}, {}, {"SavedUserName"}},
    {"TintaraT2", "Corvane Tintara T2", {"SavedUserName"}, {}, {"SavedUserName"}},
    {"OpalisK8", "Corvane Opalis K8", {"SavedUserName"}, {}, {"SavedUserName"}},
    {"OpalisK9", "Corvane Opalis K9", {"SavedUserName"}, {}, {"SavedUserName"}},
    {"OpalisK11", "Corvane Opalis K11", {"SavedUserName"}, {}, {"SavedUserName"}},
};

// The widgets the run's log says are missing.
std::set<std::string> MissingWidgets(const std::string& log)
{
    return NamesAfter(log, "- no widget ");
}

class OlderStartWarnings : public OlderWindowTest,
                           public ::testing::WithParamInterface<StartWarnings> {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        const std::string queues =
            std::string("[queue q]\ntransmit = q-kdw\nlpd = q-raw\nmodel = ") + GetParam().model +
            "\nticket = <ZoltSettings Version=\"1\"><Feature Keyword=\"BiDiActivation\" "
            "Value=\"BiDiDisabled\"/></ZoltSettings>\n\n[transmit q-kdw]\ntarget = 127.0.0.1\n";
        ASSERT_TRUE(InstallOlderPlugin(installation, GetParam().model, GetParam().hostName,
                                       queues.c_str()));
        installation.writeFile("a.ps", "%!PS\nshowpage\n");
        environment = OlderPrinting(installation, "q-kdw");
    }
};

TEST_P(OlderStartWarnings, OnlyTheWidgetsTheWindowLacksByDesignAreMissing)
{
    const StartWarnings& row = GetParam();
    const std::string printing = runScript({"-dq", "a.ps"}, "quit\n");
    EXPECT_TRUE(ScriptRanThrough(installation, last, printing));
    EXPECT_EQ(MissingWidgets(installation.log()), row.window) << installation.log();

    last = PrintWithoutWindow(installation, environment, "q", {}, "a.ps");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_EQ(MissingWidgets(installation.log()), row.noWindow) << installation.log();

    const std::string settings = runScript({"-MS", "q"}, "quit\n");
    EXPECT_TRUE(ScriptRanThrough(installation, last, settings));
    EXPECT_EQ(MissingWidgets(installation.log()), row.settings) << installation.log();
}

INSTANTIATE_TEST_SUITE_P(Models, OlderStartWarnings, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param.model); });

}  // namespace
}  // namespace kest::e2e
