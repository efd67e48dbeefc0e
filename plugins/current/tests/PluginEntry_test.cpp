/*
 * Drives InitializeProductPlugin phase by phase against a small feature model, then JobTypeSetup
 * for each job type. Phase one needs a loaded master list and fills the plugin's globals, phase
 * two shows or hides buttons by the DriverMode option and starts the fax component, and phase
 * three turns printer status off when no address is set. The calls share those globals and the
 * master list, so the fixture loads a new model before each test and releases the fax component
 * around it.
 */
#include <productplugin/PluginEntry.h>

#include <unistd.h>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <features/FeatureAPI.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/PrintRoad.h>
#include <productplugin/Solent5Fax.h>
#include <productplugin/SpecialPagesObjectList.h>
#include <render/RenderingPluginManager.h>

#include "PluginTestSupport.h"
#include "profiles/OpalisK1.h"

namespace {

// A feature that cannot be read fails the test under its own name, so a missing feature does not
// pass as a hidden one.
bool Visible(const char* feature)
{
    bool visible = false;
    EXPECT_TRUE(GetFeatureBoolValue(feature, "Visibility", visible)) << feature;
    return visible;
}

TEST(PluginEntry, SavedFilenameStartsAsThePrintFilesBaseName)
{
    struct Case {
        const char* printFile;  // null: absent
        const char* name;
    };
    // Only what follows the last slash is kept: /tmp/report.ps gives report.ps, while dir/ leaves
    // an empty name. An absent option gives hosts instead.
    for (const Case& c : {Case{nullptr, "hosts"}, Case{"/tmp/report.ps", "report.ps"},
                          Case{"report.ps", "report.ps"}, Case{"dir/", ""}}) {
        AttributeMap options;
        if (c.printFile) options["TargetPrintFile"] = c.printFile;
        EXPECT_EQ(kest::DefaultSavedFilename(options), c.name)
            << (c.printFile ? c.printFile : "absent");
    }
}

TEST(PluginEntry, WithoutMasterListPhaseOneFails)
{
    // The threadsafe style runs the test binary again for the child instead of only forking, so a
    // master list loaded by an earlier test is not inherited. The child exits with 0 only if phase
    // one returned 0 and the list pointer is still null.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fresh process: no feature definitions were loaded there.
    EXPECT_EXIT(
        {
            AttributeMap options;
            _exit(InitializeProductPlugin(&options, 1) == 0 && pMasterFeatureList == nullptr ? 0
                                                                                             : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

class PluginEntryTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(kest::test::LoadModel());
        options["TargetPrintFile"] = "/tmp/report.ps";
        // The fax component makes its phonebook folders here.
        options["ExecutablePath"] = home.path().c_str();
        kest::ReleaseFaxComponent();
    }
    // The plugin keeps the map's address; later tests of this process must not see it dangle.
    void TearDown() override
    {
        pDriverOptions = nullptr;
        // TearDown runs before the fixture's members are destroyed, so the component is released
        // while its folder and the options still exist.
        kest::ReleaseFaxComponent();
    }
    kest::test::TempFolder home;

    AttributeMap options;
    kest::test::LogCapture log;
};

TEST_F(PluginEntryTest, PhaseOneSetsUpTheGlobalsAndBindsRenderersOnce)
{
    ASSERT_EQ(InitializeProductPlugin(&options, 1), 1);
    EXPECT_EQ(pDriverOptions, &options);
    EXPECT_EQ(pMasterFeatureList, GetMasterFeatureList());
    EXPECT_NE(pTranslator, nullptr);
    ASSERT_NE(pBiDiMediaList, nullptr);
    EXPECT_TRUE(pBiDiMediaList->empty());
    ASSERT_NE(pSPObjList, nullptr);
    EXPECT_EQ(pSPObjList->size(), 0);
    std::string saved;
    ASSERT_TRUE(GetFeatureTextValue("SavedFilename", "CurrentTextValue", saved));
    EXPECT_EQ(saved, "report.ps");
    EXPECT_TRUE(log.contains(
        "ERROR/ProductPluginDriverFeature:  InitializeProductPlugin() - TintaraT1 - Initialized"));

    // The vectors compare plugin pointers, flags and order, so a renderer bound again or replaced
    // by the second phase one would show.
    std::vector<std::pair<AbstractRenderingPlugin*, bool>> first;
    ASSERT_TRUE(RenderingPluginMgr.getAvailablePlugins(first));
    SpecialPagesObjectList* firstList = pSPObjList;
    ASSERT_EQ(InitializeProductPlugin(&options, 1), 1);
    std::vector<std::pair<AbstractRenderingPlugin*, bool>> second;
    ASSERT_TRUE(RenderingPluginMgr.getAvailablePlugins(second));
    EXPECT_EQ(first, second);
    EXPECT_NE(pSPObjList, firstList) << "the other objects are made afresh";
}

TEST_F(PluginEntryTest, LogTextsCarryTheModelsTokenAndTheFixedOnesTheFamilysFirst)
{
    // Holds until the test body ends. The Initialized line follows this profile, while
    // FixedTokenMessage still answers with TintaraT1 under it.
    kest::test::ScopedActiveModel model(kest::kOpalisK1Profile);
    ASSERT_EQ(InitializeProductPlugin(&options, 1), 1);
    EXPECT_TRUE(log.contains(
        "ERROR/ProductPluginDriverFeature:  InitializeProductPlugin() - OpalisK1 - Initialized"));
    EXPECT_EQ(kest::FixedTokenMessage("InitializeProductPlugin", "Cannot get translation pointer"),
              "InitializeProductPlugin() - TintaraT1 - Cannot get translation pointer");
}

TEST_F(PluginEntryTest, PhaseTwoShowsTheButtonsOfTheModeAndStartsTheFax)
{
    ASSERT_EQ(InitializeProductPlugin(&options, 1), 1);
    options["DriverMode"] = "GUIPrint";
    ASSERT_EQ(InitializeProductPlugin(&options, 2), 1);
    EXPECT_FALSE(Visible("Configuration Tab"));
    EXPECT_FALSE(Visible("Save Queue Settings PushButton"));
    EXPECT_TRUE(Visible("Print PushButton"));
    ASSERT_NE(pFaxSession, nullptr);
    ASSERT_NE(SharedPBName, nullptr);
    EXPECT_EQ(*SharedPBName, "Shared");

    // GUIPrint changed the visibilities in the loaded list, so a reload brings back the defaults.
    // Phase one need not run again, because LoadModel also renews pMasterFeatureList.
    ASSERT_TRUE(kest::test::LoadModel());
    options["DriverMode"] = "ModifySettings";
    ASSERT_EQ(InitializeProductPlugin(&options, 2), 1);
    EXPECT_TRUE(Visible("Configuration Tab"));
    EXPECT_TRUE(Visible("Save Queue Settings PushButton"));
    EXPECT_FALSE(Visible("Print PushButton"));

    // These modes leave the model's defaults alone: tab and save button visible, print button
    // hidden. The fax component is released before each call so that the session found afterwards
    // comes from that call.
    for (const char* nothing : {"DumpUsage", "SomethingElse"}) {
        ASSERT_TRUE(kest::test::LoadModel());
        options["DriverMode"] = nothing;
        kest::ReleaseFaxComponent();
        ASSERT_EQ(InitializeProductPlugin(&options, 2), 1);
        EXPECT_TRUE(Visible("Configuration Tab")) << nothing;
        EXPECT_TRUE(Visible("Save Queue Settings PushButton")) << nothing;
        EXPECT_FALSE(Visible("Print PushButton")) << nothing;
        EXPECT_NE(pFaxSession, nullptr) << "the fax component starts in every mode";
    }
}

TEST_F(PluginEntryTest, PhaseTwoStopsWithoutModeOrButtons)
{
    ASSERT_EQ(InitializeProductPlugin(&options, 1), 1);
    // Drops phase one's lines, so the message matched below comes from phase two. The fixture sets
    // no DriverMode, which is why that call returns 0.
    log.take();
    EXPECT_EQ(InitializeProductPlugin(&options, 2), 0);
    EXPECT_TRUE(
        log.contains("ERROR/ProductPluginDriverFeature:  InitializeProductPlugin() - Couldn't "
                     "determine driver mode"));

    // This model has the tab but neither button. Phase two hides the tab, meets the missing
    // feature and returns 0; the change already made is not rolled back.
    ASSERT_TRUE(kest::test::LoadModel(R"xml(<FeatureDefinitions>
  <Feature FeatureType="UIOnly" Name="Configuration Tab"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>)xml"));
    options["DriverMode"] = "GUIPrint";
    EXPECT_EQ(InitializeProductPlugin(&options, 2), 0);
    EXPECT_FALSE(Visible("Configuration Tab")) << "the setters before the missing feature ran";
}

TEST_F(PluginEntryTest, PhaseThreeSwitchesStatusOffWithoutAnAddress)
{
    ASSERT_EQ(InitializeProductPlugin(&options, 1), 1);
    // The model starts BiDiActivation at 0, so it is set to 1 first to make the switch-off
    // observable. InstOptFinisher starts insensitive for the same reason.
    ASSERT_TRUE(SetFeatureIntValue("BiDiActivation", "CurrentIntValue", 1));
    ASSERT_EQ(InitializeProductPlugin(&options, 3), 1);
    int activation = -1;
    ASSERT_TRUE(GetFeatureIntValue("BiDiActivation", "CurrentIntValue", activation));
    EXPECT_EQ(activation, 0);
    EXPECT_FALSE(Visible("BiDiStatusFrame"));
    bool sensitive = false;
    ASSERT_TRUE(GetFeatureBoolValue("InstOptFinisher", "Sensitivity", sensitive));
    EXPECT_TRUE(sensitive);
}

TEST_F(PluginEntryTest, OtherPhasesDoNothing)
{
    log.take();
    for (int phase : {5, 7, -1}) {
        EXPECT_EQ(InitializeProductPlugin(&options, phase), 1) << phase;
        EXPECT_TRUE(log.take().empty()) << phase;
    }
}

TEST_F(PluginEntryTest, JobTypeSetupOpensTheDialogOfTheJobType)
{
    struct Case {
        int jobType;
        const char* dialog;  // null: none
    };
    const char* dialogs[] = {"SecureDialog", "Delay Dialog", "SavedJobType Dialog",
                             "Lan Fax Window"};
    for (const Case& c :
         {Case{0, nullptr}, Case{1, "SecureDialog"}, Case{2, "Delay Dialog"}, Case{3, nullptr},
          Case{4, "SavedJobType Dialog"}, Case{5, "Lan Fax Window"}}) {
        // Job types count the JobType options from 0, so 2 is Delay. Reloading hides the dialog
        // opened by the previous case, which would otherwise still be visible here.
        ASSERT_TRUE(kest::test::LoadModel());
        ASSERT_TRUE(SetFeatureIntValue("JobType", "CurrentIntValue", c.jobType));
        JobTypeSetup();
        for (const char* dialog : dialogs) {
            // The null check must come first, since a std::string cannot be built from null. For
            // job types 0 and 3 it makes the expected value false for the four dialogs.
            EXPECT_EQ(Visible(dialog), c.dialog && std::string(c.dialog) == dialog)
                << c.jobType << " " << dialog;
        }
    }
}

}  // namespace
