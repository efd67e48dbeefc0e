/*
 * Checks how the driver's default callbacks, popup request and reset to defaults behave, without a
 * real constraint engine or GUI library. The fixture puts counting functions into the process-wide
 * entry point table, so a test reads from the counters which calls went through and which were
 * held back. The guiBound flag and the driver options are shared by the whole process too: tests
 * set them to steer the callbacks, and the fixture puts them back afterwards. The lookup of mode
 * names at the end uses none of this state.
 */
#include <kestrun/DriverCallbacks.h>

#include <gtest/gtest.h>

#include <basekit/UnicodeString.h>
#include <kestrun/DriverDatabase.h>
#include <kestrun/DriverStartup.h>
#include <xmlkit/XMLParserInstance.h>

#include "InProcessLog.h"

namespace {

int gConstraintRuns = 0;
int gGuiUpdates = 0;
int gWidgetUpdates = 0;
int gPopups = 0;

void countConstraintRun()
{
    ++gConstraintRuns;
}
// The counter is raised before it is compared, so the first call already gives 1 > 0 and reports
// success.
bool countGuiUpdate()
{
    return ++gGuiUpdates > 0;
}
bool countWidgetUpdate(void*)
{
    return ++gWidgetUpdates > 0;
}
bool countPopup(const char*, UnicodeString*, const char*, kest::PopupResponseFn)
{
    return ++gPopups > 0;
}

std::string gTicketRoot;
bool recordTicketRoot(const XMLElement* root)
{
    return FetchXMLParserInstance()->getElementName(root, gTicketRoot);
}

// Binds counting stand-ins for the constraint engine and the GUI library, and undoes it.
class CallbackTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The whole table is copied before the first pointer is replaced, so TearDown also
        // restores entries that a test sets or clears itself.
        saved_ = kest::coreEntryPoints;
        gConstraintRuns = gGuiUpdates = gWidgetUpdates = gPopups = 0;
        kest::coreEntryPoints.executeConstraints = countConstraintRun;
        kest::coreEntryPoints.updateGUI = countGuiUpdate;
        kest::coreEntryPoints.updateFeatureFromWidget = countWidgetUpdate;
        kest::coreEntryPoints.popupMessageDialog = countPopup;
        kest::Driver().guiBound = false;
    }
    void TearDown() override
    {
        kest::coreEntryPoints = saved_;
        kest::Driver().guiBound = false;
        // Options outlive the test, and a DriverMode left behind would steer a later one.
        kest::Driver().driverOptions.clear();
    }

    kest::CoreEntryPoints saved_;
};

TEST_F(CallbackTest, DefaultCallbackRefreshesTheGuiOnlyOnceItIsUp)
{
    int widget = 0;
    int data = 0;
    EXPECT_EQ(DefaultCallback(&widget, &data), 0);
    EXPECT_EQ(DefaultFeatureCallback(), 0);
    EXPECT_EQ(gWidgetUpdates, 1);  // only with both pointers
    // Both callbacks ran the constraints, 1 + 1 = 2, but the refresh was held back because
    // guiBound is still false.
    EXPECT_EQ(gConstraintRuns, 2);
    EXPECT_EQ(gGuiUpdates, 0);

    kest::Driver().guiBound = true;
    DefaultFeatureCallback();
    EXPECT_EQ(gConstraintRuns, 3);
    EXPECT_EQ(gGuiUpdates, 1);

    // guiBound stays true here, so it is the empty pointers alone that must stop the calls.
    kest::coreEntryPoints = {};
    EXPECT_EQ(DefaultCallback(&widget, &data), 0);  // nothing bound: nothing to call
}

TEST_F(CallbackTest, PopupNeedsTheGuiAndItsPopupFunction)
{
    UnicodeString message("Paper jam");
    EXPECT_FALSE(RequestPopupDialog("Warning", &message, nullptr, nullptr));
    kest::Driver().guiBound = true;
    EXPECT_TRUE(RequestPopupDialog("Warning", &message, "Title", nullptr));
    // Still 1 after two requests: the one made before guiBound was set never reached the popup
    // function.
    EXPECT_EQ(gPopups, 1);
    kest::coreEntryPoints.popupMessageDialog = nullptr;
    EXPECT_FALSE(RequestPopupDialog("Error", &message, nullptr, nullptr));
}

TEST_F(CallbackTest, SetFeaturesToDefaultsNeedsTheQueueTicketOutsideGenerateSettings)
{
    InProcessLog log;
    kest::Driver().driverOptions["DriverMode"] = "NoUIPrint";
    EXPECT_FALSE(SetFeaturesToDefaults());
    EXPECT_TRUE(
        log.contains("ERROR/Application:  SetFeaturesToQueueDefaults() - Cannot identify queue "
                     "default job ticket\n"));

    kest::Driver().driverOptions["QueueDefaults"] = "not a ticket";
    EXPECT_FALSE(SetFeaturesToDefaults());
    EXPECT_TRUE(
        log.contains("ERROR/Application:  SetFeaturesToQueueDefaults() - Cannot parse queue "
                     "default job ticket\n"));
    // Both failures return before the constraints are run.
    EXPECT_EQ(gConstraintRuns, 0);

    // A ticket the handler takes is applied and the update runs.
    kest::coreEntryPoints.instOptVRMKTagHandler = recordTicketRoot;
    kest::Driver().driverOptions["QueueDefaults"] = "<vrmk-job-ticket/>";
    EXPECT_TRUE(SetFeaturesToDefaults());
    EXPECT_EQ(gTicketRoot, "vrmk-job-ticket");
    EXPECT_EQ(gConstraintRuns, 1);
    // Back to zero, so that the next count of 1 belongs to GenerateSettings alone.
    gConstraintRuns = 0;

    // In GenerateSettings the model's defaults apply (no list bound here) and the update runs.
    kest::Driver().driverOptions["DriverMode"] = "GenerateSettings";
    EXPECT_TRUE(SetFeaturesToDefaults());
    EXPECT_EQ(gConstraintRuns, 1);
}

TEST(DriverModes, LookUpInTheModeTable)
{
    EXPECT_EQ(kest::LookupDriverMode("DumpUsage"), kest::kModeDumpUsage);
    EXPECT_EQ(kest::LookupDriverMode("GUIPrint"), kest::kModeGUIPrint);
    EXPECT_EQ(kest::LookupDriverMode("GenerateSettings"), kest::kModeGenerateSettings);
    EXPECT_EQ(kest::LookupDriverMode("ModifySettings"), kest::kModeModifySettings);
    EXPECT_EQ(kest::LookupDriverMode("NoUIPrint"), kest::kModeNoUIPrint);
    // The lookup wants the exact name, case included: "nouiprint" gives -1 although "NoUIPrint" is
    // known.
    for (const char* other : {"", "DriverMode_PrintMode", "DriverMode_RelayMode", "nouiprint"}) {
        EXPECT_EQ(kest::LookupDriverMode(other), -1) << other;
    }
}

}  // namespace
