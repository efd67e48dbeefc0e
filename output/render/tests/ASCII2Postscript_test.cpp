/*
 * Exercises the text-to-PostScript renderer as a plug-in: how it describes itself, which job data
 * it accepts, where its page settings come from and when it turns itself off. A feature model is
 * built and installed first, then readyForRendering reads it into the page settings, and
 * executeRendering lays text out with them. That order matters, because the settings are checked
 * right after the readiness call. Rendering rewrites the data and type variables in place, so a
 * test that renders more than once has to set the type back.
 */
#include <basekit/AttributeMap.h>
#include <features/FeatureAPI.h>
#include <gtest/gtest.h>
#include <render/ASCII2Postscript.h>
#include <render/JobDataType.h>

#include <memory>
#include <string>

#include <testsupport/FeatureFixtures.h>
#include <testsupport/LogCapture.h>

namespace {

using kest::test::FeatureModel;

TEST(ASCII2Postscript, DescribesItself)
{
    ASCII2Postscript renderer;
    std::string id;
    renderer.getRendererID(id);
    EXPECT_EQ(id, "_CORVANEInternalRenderer_ASCII2Postscript");
    AttributeMap information;
    renderer.getRendererInformation(information);
    std::string name;
    information.loadMapVariable("DisplayName", name, nullptr);
    EXPECT_EQ(name, "ASCII --> Postscript converter");

    // Both maps are filled with keys whose values are empty strings: two required keys and seven
    // optional ones. The sizes are checked as well as the names, so an extra key fails the test
    // too.
    AttributeMap required;
    AttributeMap optional;
    renderer.determineParameterLists(required, optional);
    EXPECT_EQ(required.size(), 2u);
    EXPECT_EQ(optional.size(), 7u);
    // On entry name still holds the display name, so the first key also shows that loading
    // overwrites the string with the empty value.
    for (const char* key : {"PageSize", "_PDLINTERNAL_FileType"})
        EXPECT_TRUE(required.loadMapVariable(key, name, nullptr) && name.empty()) << key;
    for (const char* key : {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin", "Orientation",
                            "FontTypeface", "FontSize"})
        EXPECT_TRUE(optional.loadMapVariable(key, name, nullptr) && name.empty()) << key;
}

TEST(ASCII2Postscript, RendersPlainTextOnly)
{
    ASCII2Postscript renderer;
    // Data already marked as DSC PostScript is refused, with both the bytes and the type left as
    // they were.
    std::string data = "%!PS-Adobe-3.0\n";
    int type = kest::kJobDataDscPostScript;
    EXPECT_FALSE(renderer.executeRendering(data, type));
    EXPECT_EQ(data, "%!PS-Adobe-3.0\n");
    EXPECT_EQ(type, kest::kJobDataDscPostScript);

    kest::test::LogCapture log;
    data.clear();
    // The type goes back to plain text so that the empty data is the only reason left for a
    // refusal.
    type = kest::kJobDataPlainText;
    EXPECT_FALSE(renderer.executeRendering(data, type));
    EXPECT_EQ(log.count("ERROR/PDL:  No data to process\n"), 1);
    EXPECT_EQ(type, kest::kJobDataPlainText);

    // The form feed splits the text into two pages, which is why the trailer below must say 2.
    data = "one\ftwo\n";
    EXPECT_TRUE(renderer.executeRendering(data, type));
    EXPECT_EQ(type, kest::kJobDataDscPostScript);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the document begins with this header. The value after "%%For:" is not compared.
    EXPECT_EQ(
        data.rfind(
            "%!PS-Adobe-3.0\n%%BeginComments\n%%Creator:  Corvane Unix Print Driver\n%%For:  ", 0),
        0u);
    EXPECT_NE(data.find("%%Trailer\n%%Pages:  2\n%%EOF\n"), std::string::npos);

    // A second rendering by the same renderer makes a document of its own.
    std::string again = "three\n";
    // The successful run above changed the type to DSC PostScript; without this reset the renderer
    // would refuse the second text.
    type = kest::kJobDataPlainText;
    EXPECT_TRUE(renderer.executeRendering(again, type));
    EXPECT_NE(again.find("%%Pages:  1\n"), std::string::npos);
    EXPECT_EQ(again.find("(one)"), std::string::npos);

    renderer.setRendererOperability(false);
    std::string text = "text\n";
    // With plain text and data that is not empty, the switched-off state alone accounts for the
    // refusal.
    type = kest::kJobDataPlainText;
    EXPECT_FALSE(renderer.executeRendering(text, type));
    EXPECT_EQ(text, "text\n");
}

TEST(ASCII2Postscript, ReadsPaperMarginsOrientationAndFontFromTheFeatures)
{
    FeatureModel model;
    // Paper sizes are in hundredths of a millimetre, 2540 to the inch, and become points at 72 to
    // the inch: 21000 gives about 595.28 and 29700 about 841.89. Margins are in inches, so 0.25
    // becomes 18 points.
    model.intFeature("MediaSizeXDim", 21000)
        .intFeature("MediaSizeYDim", 29700)
        .floatFeature("TopMarginInches", 1.0f)
        .floatFeature("BottomMarginInches", 0.5f)
        .floatFeature("LeftMarginInches", 0.25f)
        .floatFeature("RightMarginInches", 0.75f)
        .intFeature("Orientation", 1)
        .floatFeature("FontSize", 12.0f)
        .choice("FontName", "Helvetica")
        .install();
    ASCII2Postscript renderer;
    // Both attribute maps are empty, so the values checked below can come only from the installed
    // model.
    EXPECT_TRUE(renderer.readyForRendering(AttributeMap(), AttributeMap()));
    const kest::TextPageSettings& page = renderer.pageSettings();
    EXPECT_FLOAT_EQ(page.pageWidth, 21000 * 72.0f / 2540.0f);
    EXPECT_FLOAT_EQ(page.pageHeight, 29700 * 72.0f / 2540.0f);
    EXPECT_FLOAT_EQ(page.topMargin, 72.0f);
    EXPECT_FLOAT_EQ(page.bottomMargin, 36.0f);
    EXPECT_FLOAT_EQ(page.leftMargin, 18.0f);
    EXPECT_FLOAT_EQ(page.rightMargin, 54.0f);
    EXPECT_EQ(page.orientation, 1);
    EXPECT_FLOAT_EQ(page.fontSize, 12.0f);
    EXPECT_EQ(page.fontName, "Helvetica");

    // Rendering one line shows that the settings reach the document: the font line carries the
    // name and the size with two decimals, and orientation 1 is written as Landscape.
    std::string data = "x\n";
    int type = kest::kJobDataPlainText;
    ASSERT_TRUE(renderer.executeRendering(data, type));
    EXPECT_NE(data.find("/Helvetica findfont 12.00 scalefont setfont\n"), std::string::npos);
    EXPECT_NE(data.find("%%Orientation:  Landscape\n"), std::string::npos);
}

TEST(ASCII2Postscript, KeepsItsDefaultsForFeaturesTheModelLacks)
{
    FeatureModel model;
    // Only the font size is given. The rest must stay at the defaults, a 612 by 792 point page
    // (8.5 by 11 inches) in upright Courier.
    model.floatFeature("FontSize", 9.0f).install();
    ASCII2Postscript renderer;
    EXPECT_TRUE(renderer.readyForRendering(AttributeMap(), AttributeMap()));
    const kest::TextPageSettings& page = renderer.pageSettings();
    EXPECT_FLOAT_EQ(page.pageWidth, 612.0f);
    EXPECT_FLOAT_EQ(page.pageHeight, 792.0f);
    EXPECT_FLOAT_EQ(page.leftMargin, 36.0f);
    EXPECT_EQ(page.orientation, 0);
    EXPECT_EQ(page.fontName, "Courier");
    EXPECT_FLOAT_EQ(page.fontSize, 9.0f);
}

TEST(ASCII2Postscript, StepsAsideForNUpTextOnModelsWithThePluginPlatform)
{
    struct Case {
        const char* name;
        bool platform;
        int layout;
        int nup;
        bool operable;
    };
    // The renderer steps aside only when three things hold together: the platform feature exists,
    // the page layout is 0 and the N-up setting is not 0. Each later row changes one of them and
    // expects the renderer to stay on.
    const Case cases[] = {
        {"N-up text", true, 0, 4, false},
        {"no N-up", true, 0, 0, true},
        {"booklet", true, 1, 4, true},
        {"model without the platform feature", false, 0, 4, true},
    };
    for (const Case& c : cases) {
        FeatureModel model;
        model.intFeature("PageLayout", c.layout).intFeature("NUpSetting", c.nup);
        // For the last row the feature is left out of the model altogether, not set to 0.
        if (c.platform) model.intFeature("PluginPlatform", 1);
        model.install();
        ASCII2Postscript renderer;
        // Stepping aside is not a failure: readiness is true in every row, and only the
        // operability flag tells the cases apart.
        EXPECT_TRUE(renderer.readyForRendering(AttributeMap(), AttributeMap())) << c.name;
        EXPECT_EQ(renderer.getRendererOperability(), c.operable) << c.name;
    }
    // Once stepped aside, it stays aside.
    {
        FeatureModel nup;
        nup.intFeature("PluginPlatform", 1)
            .intFeature("PageLayout", 0)
            .intFeature("NUpSetting", 2)
            .install();
        ASCII2Postscript renderer;
        renderer.readyForRendering(AttributeMap(), AttributeMap());
        // These settings leave a fresh renderer on, as the "no N-up" row shows, so the flag
        // checked below can be off only because of the first call.
        FeatureModel plain;
        plain.intFeature("PluginPlatform", 1)
            .intFeature("PageLayout", 0)
            .intFeature("NUpSetting", 0)
            .install();
        renderer.readyForRendering(AttributeMap(), AttributeMap());
        EXPECT_FALSE(renderer.getRendererOperability());
    }
}

// Two conditions must both hold: the data type is one the renderer takes, and the renderer is
// operable. The last check repeats the accepted type with the renderer switched off.
TEST(RendererDataTypes, ARendererIsHandedOnlyDataItMayRender)
{
    ASCII2Postscript text;
    EXPECT_TRUE(kest::RendererMayRender(text, kest::kJobDataPlainText));
    EXPECT_FALSE(kest::RendererMayRender(text, kest::kJobDataDscPostScript));
    text.setRendererOperability(false);
    EXPECT_FALSE(kest::RendererMayRender(text, kest::kJobDataPlainText));
}

}  // namespace
