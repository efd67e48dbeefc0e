/*
 * Checks how print settings become the PostScript that sets up the page device. The plain
 * functions are tested on their own: the conversion of sizes to points and the text built from a
 * settings struct. The callback tests then load a model, set features through the global feature
 * API and pass the master feature list to the callback, which appends its block to the caller's
 * string. Failures are judged by three things together: the return value, the untouched string and
 * the logged step.
 */
#include <productplugin/PageDevice.h>

#include <gtest/gtest.h>

#include <features/FeatureAPI.h>
#include <productplugin/PluginGlobals.h>

#include "PluginTestSupport.h"

namespace {

TEST(PageDevice, HundredthsOfAMillimetreTruncateToPoints)
{
    struct Case {
        int hundredths;
        int points;
    };
    for (const Case& c : {Case{21000, 595}, Case{29700, 841}, Case{21590, 612}, Case{27940, 792},
                          Case{10000, 283}, Case{0, 0}}) {
        EXPECT_EQ(kest::HundredthsToPoints(c.hundredths), c.points) << c.hundredths;
    }
}

// The block first tries all settings in one dictionary. If the device rejects it, stopped yields
// true and the second part sets them one by one, each under its own stopped, so one unsupported
// setting does not take the others with it. On success the final pop removes the opening mark;
// either way the operand stack ends as it began.
TEST(PageDevice, BlockAsksForEverythingThenForEachSettingAlone)
{
    kest::PageDeviceSettings settings;
    settings.widthPoints = 595;
    settings.heightPoints = 841;
    settings.mediaType = "stationery";
    settings.mediaColor = "white";
    settings.inputTray = "tray-1";
    // 1 gives two-sided without tumble; the value 2 used further down turns tumble on.
    settings.duplex = 1;
    settings.printQuality = "standard";
    // Kept apart because the same text appears twice in the expected block: in the full dictionary
    // and in its own fallback line.
    const std::string quality =
        "/PostRenderingEnhance true /PostRenderingEnhanceDetails currentpagedevice 1 index 1 "
        "get 1 dict copy dup /Type 33 put dup /OutputMode(standard) put";
    EXPECT_EQ(
        kest::PageDeviceBlock(settings),
        "mark {\n<<\n\t/PageSize [595 841] /CustomPageSize false\n"
        "\t/MediaType (stationery)\n"
        "\t/MediaColor (white)\n"
        "\t(tray-1) corvane$MediaInputTray\n"
        "\t/Duplex true /Tumble false\n"
        "\t" +
            quality +
            "\n"
            "\t/ProcessColorModel /DeviceCMYK\n"
            ">> setpagedevice\n} stopped { cleartomark\n"
            "\t[{<</PageSize [595 841] /CustomPageSize false>> setpagedevice} stopped cleartomark\n"
            "\t[{<</MediaType (stationery)>> setpagedevice} stopped cleartomark\n"
            "\t[{<</MediaColor (white)>> setpagedevice} stopped cleartomark\n"
            "\t[{<<(tray-1) corvane$MediaInputTray>> setpagedevice} stopped cleartomark\n"
            "\t[{<</Duplex true /Tumble false>> setpagedevice} stopped cleartomark\n"
            "\t[{<<" +
            quality +
            ">> setpagedevice} stopped cleartomark\n"
            "\t[{<</ProcessColorModel /DeviceCMYK>> setpagedevice} stopped cleartomark\n"
            "} {pop} ifelse\n");

    // The same struct is changed and built again, so only the grey model, the tumble and the
    // escaping need a look here.
    settings.grey = true;
    settings.duplex = 2;
    settings.mediaType = "light (blue)\\";
    const std::string grey = kest::PageDeviceBlock(settings);
    EXPECT_NE(grey.find("\t/ProcessColorModel /DeviceGray\n"), std::string::npos);
    EXPECT_NE(grey.find("<</Duplex true /Tumble true>>"), std::string::npos);
    // Spaces stay; what would end the string is escaped.
    EXPECT_NE(grey.find("/MediaType (light \\(blue\\)\\\\)"), std::string::npos);
}

// Loads the model afresh for each test, so feature values set by one do not reach the next. The
// capture collects what the callback logs.
class ClientDefaultPSCallbackTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(kest::test::LoadModel()); }
    kest::test::LogCapture log;
};

TEST_F(ClientDefaultPSCallbackTest, AppendsToWhatEarlierFeaturesWrote)
{
    // Starts with text in the string, as the callback must append to it and not replace it.
    std::string out = "/Smoothing true def\n";
    ASSERT_TRUE(SetFeatureIntValue("ColorAdjustment", "CurrentIntValue", 4));
    // The tray's value string Tray1 comes out as tray-1 in the block.
    ASSERT_TRUE(SetFeatureTextValue("AdvPaperTray", "ValueString", "Tray1"));
    EXPECT_TRUE(ClientDefaultPSCallback(pMasterFeatureList, out));
    // A search backwards from position 0 can match only at the start, so this tests the prefix. No
    // size is set here; it comes from the loaded model.
    EXPECT_EQ(out.rfind("/Smoothing true def\nmark {\n<<\n\t/PageSize [595 841] ", 0), 0u) << out;
    EXPECT_NE(out.find("(tray-1) corvane$MediaInputTray"), std::string::npos);
    EXPECT_NE(out.find("/ProcessColorModel /DeviceGray"), std::string::npos);
}

TEST_F(ClientDefaultPSCallbackTest, ColourUnlessAdjustmentIsFour)
{
    // 4 is left out, being the value that gives grey in the test above. The string is new in each
    // pass because the callback appends.
    for (int adjustment : {0, 1, 2, 3, 5}) {
        ASSERT_TRUE(SetFeatureIntValue("ColorAdjustment", "CurrentIntValue", adjustment));
        std::string out;
        ASSERT_TRUE(ClientDefaultPSCallback(pMasterFeatureList, out));
        EXPECT_NE(out.find("/ProcessColorModel /DeviceCMYK"), std::string::npos) << adjustment;
    }
}

TEST_F(ClientDefaultPSCallbackTest, FailureKeepsTheOutputAndNamesTheStep)
{
    ASSERT_TRUE(SetFeatureIntValue("Duplex", "CurrentIntValue", 3));
    // Drops the lines logged so far, so that the exact comparison below sees the callback's own
    // line alone.
    log.take();
    std::string out = "kept";
    EXPECT_FALSE(ClientDefaultPSCallback(pMasterFeatureList, out));
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(log.take(),
              std::vector<std::string>{"ERROR/ClientDefaultPSCallback:  Invalid duplex value"});
}

TEST_F(ClientDefaultPSCallbackTest, MissingFeaturesAreReportedInStepOrder)
{
    // Only the two sizes can be read here; the media type feature exists but has no options, so
    // the callback gets past the sizes and stops at the next step.
    const std::string sizeOnly = R"xml(<FeatureDefinitions>
  <Feature FeatureType="IntEntry" Name="MediaSizeXDim" IntMinValue="1" IntMaxValue="100000" DefaultValue="21000"/>
  <Feature FeatureType="IntEntry" Name="MediaSizeYDim" IntMinValue="1" IntMaxValue="100000" DefaultValue="29700"/>
  <Feature FeatureType="UIOnly" Name="AdvPaperType"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>)xml";
    ASSERT_TRUE(kest::test::LoadModel(sizeOnly));
    log.take();
    std::string out;
    EXPECT_FALSE(ClientDefaultPSCallback(pMasterFeatureList, out));
    // libfeatures reports the feature without options first.
    EXPECT_EQ(log.take().back(),
              "ERROR/ClientDefaultPSCallback:  Cannot get media type feature option");

    // With no feature list the first step fails already, and its message names the x size. The
    // string is still empty after both failures.
    EXPECT_FALSE(ClientDefaultPSCallback(nullptr, out));
    EXPECT_EQ(log.take(), std::vector<std::string>{
                              "ERROR/ClientDefaultPSCallback:  Cannot get media x size feature"});
    EXPECT_TRUE(out.empty());
}

}  // namespace
