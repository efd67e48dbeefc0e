// The job's media, sides and quality ("client-default-attributes-col") and the transparency
// separators ("interleaved-sheets-col") in the ticket.
#include <productplugin/JobTicketCallbacks.h>

#include <gtest/gtest.h>

#include "TicketTestSupport.h"

namespace {

using kest::test::Set;
using kest::test::WriteWith;

// Loads the full ticket model for each test. The log is kept in the fixture because a ticket that
// is written correctly must also log nothing.
class ClientDefaultTicketTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(kest::test::LoadTintaraModel());
        // Discards the lines from loading the model, so that the tests can demand a completely
        // empty log at their end.
        log.take();
    }

    kest::test::LogCapture log;
};

TEST_F(ClientDefaultTicketTest, AutomaticTrayCarriesTypeAndColourANumberedTrayDoesNot)
{
    Set("AdvPaperSize", "AdvSizeA4");
    // The dimensions are set by hand beside the size and are in hundredths of a millimetre: 21000
    // by 29700 for a sheet of 210 by 297 mm.
    Set("MediaSizeXDim", "21000");
    Set("MediaSizeYDim", "29700");
    Set("AdvPaperType", "AdvTypeLetterhead");
    Set("AdvPaperColor", "AdvColorBlue");
    Set("VRMKDuplex", "VRMKTwoSidedLongEdge");
    Set("PrintQuality", "PrintQualityHighResolution");
    // Everything before the tray is the same in both tickets below, as is everything after the
    // media in the tail, so the two expectations differ only in the tray, type and colour.
    const std::string head =
        "<client-default-attributes-col syntax=\"collection\"><media-col syntax=\"collection\">"
        "<media-size-name syntax=\"keyword\">iso_a4_210x297mm</media-size-name>"
        "<media-size syntax=\"collection\"><x-dimension syntax=\"integer\">21000</x-dimension>"
        "<y-dimension syntax=\"integer\">29700</y-dimension></media-size>";
    const std::string tail =
        "</media-col><sides syntax=\"keyword\">two-sided-long-edge</sides>"
        "<print-quality-level syntax=\"keyword\">high-resolution</print-quality-level>"
        "</client-default-attributes-col>";
    // No tray has been set yet, so this is the model's default, which is written as "automatic"
    // and followed by the paper type and colour.
    EXPECT_EQ(WriteWith(ClientDefaultVRMKCallback).jobTemplate,
              head +
                  "<input-tray syntax=\"keyword\">automatic</input-tray>"
                  "<media-type syntax=\"keyword\">stationery-letterhead</media-type>"
                  "<media-color syntax=\"keyword\">blue</media-color>" +
                  tail);
    // Only the tray changes. Letterhead and blue are still set in the features, but a numbered
    // tray leaves them out of the ticket and adds the feed instead.
    Set("AdvPaperTray", "AdvTray3");
    EXPECT_EQ(WriteWith(ClientDefaultVRMKCallback).jobTemplate,
              head +
                  "<input-tray syntax=\"keyword\">tray-3</input-tray><tray-feed "
                  "syntax=\"keyword\">stack</tray-feed>" +
                  tail);
    EXPECT_EQ(log.take(), std::vector<std::string>{});
}

TEST_F(ClientDefaultTicketTest, CustomSizeWritesTheDimensionsTheFeaturesHold)
{
    Set("AdvPaperSize", "AdvSizeCustom");
    // Odd values that belong to no named size, 100 by 200.5 mm, so they can only have come from
    // the two features.
    Set("MediaSizeXDim", "10000");
    Set("MediaSizeYDim", "20050");
    const std::string ticket = WriteWith(ClientDefaultVRMKCallback).jobTemplate;
    // Looks just for the size part, because the rest of the ticket follows defaults this test does
    // not set. The ticket is printed if the search fails.
    EXPECT_NE(ticket.find("<media-size-name syntax=\"keyword\">custom</media-size-name><media-size "
                          "syntax=\"collection\">"
                          "<x-dimension syntax=\"integer\">10000</x-dimension>"
                          "<y-dimension syntax=\"integer\">20050</y-dimension></media-size>"),
              std::string::npos)
        << ticket;
}

TEST_F(ClientDefaultTicketTest, SeparatorsOnlyForTransparenciesWithSeparatorsChosen)
{
    Set("SeparatorType", "BlankSeparator");
    Set("SeparatorColor", "SeparatorYellow");
    // The separators are chosen but the paper is not yet a transparency, so nothing is written;
    // this guards against a callback that looks only at the separator type.
    EXPECT_EQ(WriteWith(TransSepVRMKCallback).jobTemplate, "");
    Set("AdvPaperType", "AdvTypeTransparency");
    EXPECT_EQ(WriteWith(TransSepVRMKCallback).jobTemplate,
              "<interleaved-sheets-col syntax=\"collection\">"
              "<interleaved-sheets-type syntax=\"keyword\">blank</interleaved-sheets-type>"
              "<media-col syntax=\"collection\"><media-color "
              "syntax=\"keyword\">yellow</media-color></media-col>"
              "</interleaved-sheets-col>");
    // The opposite case: the paper is still a transparency and the colour still yellow, but no
    // separators are wanted.
    Set("SeparatorType", "NoSeparators");
    EXPECT_EQ(WriteWith(TransSepVRMKCallback).jobTemplate, "");
    EXPECT_EQ(log.take(), std::vector<std::string>{});
}

// A model whose tray is a plain number and whose sides and quality options lack keywords.
const char* const kLooseModel = R"xml(<FeatureDefinitions>
  <Feature FeatureType="MultiSelect" Name="AdvPaperSize" DefaultValue="Letter">
    <Option Name="Letter" ZOLTCommand="na_letter_8.5x11in"/>
  </Feature>
  <Feature FeatureType="IntEntry" Name="MediaSizeXDim" IntMinValue="0" IntMaxValue="99999" DefaultValue="21590"/>
  <Feature FeatureType="IntEntry" Name="MediaSizeYDim" IntMinValue="0" IntMaxValue="99999" DefaultValue="27940"/>
  <Feature FeatureType="IntEntry" Name="AdvPaperTray" IntMinValue="-9" IntMaxValue="9" DefaultValue="7"/>
  <Feature FeatureType="MultiSelect" Name="VRMKDuplex" DefaultValue="One"><Option Name="One"/></Feature>
  <Feature FeatureType="MultiSelect" Name="PrintQuality" DefaultValue="Q"><Option Name="Q"/></Feature>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>)xml";

// Uses its own small model in place of the fixture's, so that a tray number without an entry,
// options without keywords and missing features can all be tried.
TEST(ClientDefaultTicketEdges, TrayOutsideTheTableAndFailures)
{
    kest::test::LogCapture log;
    ASSERT_TRUE(kest::test::LoadModel(kLooseModel));
    log.take();
    const std::string media =
        "<client-default-attributes-col syntax=\"collection\"><media-col syntax=\"collection\">"
        "<media-size-name syntax=\"keyword\">na_letter_8.5x11in</media-size-name>"
        "<media-size syntax=\"collection\"><x-dimension syntax=\"integer\">21590</x-dimension>"
        "<y-dimension syntax=\"integer\">27940</y-dimension></media-size></media-col>";
    // One value above the known trays and one below zero. Both leave the tray out and are not
    // treated as errors.
    for (int tray : {7, -1}) {
        kest::test::SetNumber("AdvPaperTray", tray);
        // No tray, type or colour; options without keywords give empty values.
        EXPECT_EQ(WriteWith(ClientDefaultVRMKCallback).jobTemplate,
                  media +
                      "<sides syntax=\"keyword\"/><print-quality-level syntax=\"keyword\"/>"
                      "</client-default-attributes-col>");
    }
    // The model has neither paper type nor colour, so an empty log also shows that they are not
    // even looked up for such a tray.
    EXPECT_EQ(log.take(), std::vector<std::string>{});

    // The automatic tray needs the type, which this model lacks.
    kest::test::SetNumber("AdvPaperTray", 0);
    // Cuts the closing tag off the text above so that the tray can be placed inside the media
    // collection.
    const std::string mediaOpen =
        media.substr(0, media.size() - std::string("</media-col>").size());
    // The missing type ends the callback after the tray has been written: sides and quality do not
    // follow, though the open collections are still closed properly.
    EXPECT_EQ(WriteWith(ClientDefaultVRMKCallback).jobTemplate,
              mediaOpen +
                  "<input-tray syntax=\"keyword\">automatic</input-tray></media-col>"
                  "</client-default-attributes-col>");
    EXPECT_TRUE(
        log.contains("ERROR/ProductPlugin:  ClientDefaultVRMKCallback() - TintaraT1 - Cannot get "
                     "AdvPaperType feature"));
    // This callback needs the paper type too. Without it, nothing is written and the failure is
    // logged under the callback's own name.
    EXPECT_EQ(WriteWith(TransSepVRMKCallback).jobTemplate, "");
    EXPECT_TRUE(
        log.contains("TransSepVRMKCallback() - TintaraT1 - Cannot get AdvPaperType feature"));
}

}  // namespace
