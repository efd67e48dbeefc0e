// Covers, inserts and exception pages in the ticket.
#include <productplugin/JobTicketCallbacks.h>

#include <map>

#include <gtest/gtest.h>

#include <productplugin/DynamicGroups.h>

#include "TicketTestSupport.h"
#include "profiles/OpalisK1.h"
#include "profiles/RavelR1.h"

namespace {

using kest::test::Set;
using kest::test::WriteWith;

// CoverOptions 0 to 4 write no cover, the front, the back, and both (alike or not).
void ExpectCoversByOption(const std::string& front, const std::string& back)
{
    // Each pair holds an option name and the whole job template it must give. With both covers the
    // front comes first, so the expected text is front and back joined.
    const std::pair<const char*, std::string> cases[] = {
        {"NoCovers", ""},
        {"FrontCover", front},
        {"BackCover", back},
        {"FrontBackCoversSame", front + back},
        {"FrontBackCoversDifferent", front + back},
    };
    // The loop changes CoverOptions alone, so the caller must have set the other cover features
    // beforehand. Afterwards CoverOptions is left on FrontBackCoversDifferent, and a caller that
    // goes on with another cover must choose it again.
    for (const auto& [option, expected] : cases) {
        Set("CoverOptions", option);
        EXPECT_EQ(WriteWith(CoversVRMKCallback).jobTemplate, expected) << option;
    }
}

class SpecialPagesTicketTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a model
        // that did not load.
        ASSERT_TRUE(kest::test::LoadTintaraModel());
        // The global points into this fixture, so it must not outlive it; TearDown clears it
        // before the members are destroyed.
        pMediaLookup = &lookup;
        // Lines logged while loading are dropped here, so that the empty-log checks at the end of
        // the tests speak for the test body alone.
        log.take();
    }
    void TearDown() override { pMediaLookup = nullptr; }

    // Appends one record, given as feature name and text value. The assertions are fatal only for
    // this helper: after a failed add the test is marked as failed but carries on with its next
    // line.
    void addRecord(const char* group, const std::map<std::string, std::string>& values)
    {
        // The group is looked up again on each call, so no pointer is kept across a later model
        // load.
        CoreFeatureGroup* records = kest::FindDynamicGroup(group);
        ASSERT_NE(records, nullptr);
        ASSERT_TRUE(kest::AddRecord(*records, values));
    }

    kest::test::TestMediaLookup lookup;
    kest::test::LogCapture log;
};

TEST_F(SpecialPagesTicketTest, CoverOptionsChooseTheCovers)
{
    // CBPrinting is left as loaded, which is where the back cover's print-none comes from. The
    // front is fully described and the back has a colour only, so one pass over the options checks
    // both a full and a nearly empty media collection.
    Set("CFPrinting", "CoverPrintSide1");
    Set("CFSize", "SPSizeA4");
    Set("CFType", "SPTypePlain");
    Set("CFColor", "SPColorBlue");
    Set("CBColor", "SPColorYellow");
    // Dimensions are in hundredths of a millimetre: A4 at 210 by 297 mm becomes 21000 by 29700.
    const std::string front =
        "<cover-front syntax=\"collection\"><cover-type syntax=\"keyword\">print-front</cover-type>"
        "<media-col syntax=\"collection\"><media-size-name "
        "syntax=\"keyword\">iso_a4_210x297mm</media-size-name>"
        "<media-size syntax=\"collection\"><x-dimension syntax=\"integer\">21000</x-dimension>"
        "<y-dimension syntax=\"integer\">29700</y-dimension></media-size>"
        "<media-type syntax=\"keyword\">stationery</media-type><media-color "
        "syntax=\"keyword\">blue</media-color>"
        "</media-col></cover-front>";
    // Only a colour chosen: the media collection holds the colour alone.
    const std::string back =
        "<cover-back syntax=\"collection\"><cover-type syntax=\"keyword\">print-none</cover-type>"
        "<media-col syntax=\"collection\"><media-color syntax=\"keyword\">yellow</media-color>"
        "</media-col></cover-back>";
    ExpectCoversByOption(front, back);
    // Nothing chosen but the printing: the cover type alone.
    Set("CBColor", "SPColorJob");
    // CoverOptions must be set again, since the helper ended on both covers. With the colour back
    // on SPColorJob the media collection disappears altogether instead of being written empty.
    Set("CoverOptions", "BackCover");
    EXPECT_EQ(WriteWith(CoversVRMKCallback).jobTemplate,
              "<cover-back syntax=\"collection\"><cover-type "
              "syntax=\"keyword\">print-none</cover-type></cover-back>");
    EXPECT_EQ(log.take(), std::vector<std::string>{});
}

// A model whose covers are chosen by type and colour alone: no printing, no size.
TEST_F(SpecialPagesTicketTest, CoversByTypeAndColourOnly)
{
    // The profile and the features are switched separately: this object makes the RavelR1 profile
    // the active one for the scope, and LoadModel then replaces the features that SetUp loaded.
    kest::test::ScopedActiveModel model(kest::kRavelR1Profile);
    ASSERT_TRUE(kest::test::LoadModel(kest::test::ModelFeatures("RavelR1")));
    // The second load may log as well, so the capture is emptied once more.
    log.take();
    // A size is chosen although the expected front cover has none, which shows that this model
    // leaves it out.
    Set("CFSize", "SPSizeA4");
    Set("CFType", "SPTypePlain");
    Set("CFColor", "SPColorBlue");
    Set("CBColor", "SPColorYellow");
    ExpectCoversByOption(
        "<cover-front syntax=\"collection\"><media-col syntax=\"collection\"><media-type "
        "syntax=\"keyword\">stationery</media-type><media-color "
        "syntax=\"keyword\">blue</media-color></media-col></cover-front>",
        "<cover-back syntax=\"collection\"><media-col syntax=\"collection\"><media-color "
        "syntax=\"keyword\">yellow</media-color></media-col></cover-back>");
    // Neither type nor colour: an empty collection.
    Set("CFType", "SPTypeJob");
    Set("CFColor", "SPColorJob");
    Set("CoverOptions", "FrontCover");
    // The cover element itself stays, as an empty one, because the front cover was asked for even
    // though nothing describes it.
    EXPECT_EQ(WriteWith(CoversVRMKCallback).jobTemplate, "<cover-front syntax=\"collection\"/>");
    EXPECT_EQ(log.take(), std::vector<std::string>{});
}

TEST_F(SpecialPagesTicketTest, InsertsWithAndWithoutThePostFuserInserter)
{
    // Without records there must be no insert-sheet element at all, not an empty one.
    EXPECT_EQ(WriteWith(InsertsVRMKCallback).jobTemplate, "");
    // This goes to the dialog's own feature, which shares its name with a member of the records.
    // The value 12 appears in neither record, so the check at the end can tell whether adding or
    // writing records overwrote it.
    Set("InsertedPages", "12");
    // The post-fuser inserter is written as one media keyword, so the A4 size given here must not
    // show up in the ticket.
    addRecord("InsertsDataGroup", {{"InsertedPages", "0"},
                                   {"InsertQuantity", "2"},
                                   {"InsertPPI", "InsertPostFuser"},
                                   {"InsertSize", "SPSizeA4"},
                                   {"AddInsertOptions", "4"}});
    // An insert from a printer tray needs its media spelled out: Letter at 8.5 by 11 inches is
    // 215.9 by 279.4 mm, hence 21590 by 27940.
    addRecord("InsertsDataGroup", {{"InsertedPages", "7"},
                                   {"InsertQuantity", "1"},
                                   {"InsertPPI", "InsertTrayPrinter"},
                                   {"InsertSize", "SPSizeLetter"},
                                   {"InsertType", "SPTypeCardstock"},
                                   {"AddInsertOptions", "5"}});
    EXPECT_EQ(
        WriteWith(InsertsVRMKCallback).jobTemplate,
        "<insert-sheet syntax=\"1setOf\">"
        "<value syntax=\"collection\"><insert-after-page-number "
        "syntax=\"integer\">0</insert-after-page-number>"
        "<insert-count syntax=\"integer\">2</insert-count><media "
        "syntax=\"keyword\">post-fuser-inserter</media>"
        "</value>"
        "<value syntax=\"collection\"><insert-after-page-number "
        "syntax=\"integer\">7</insert-after-page-number>"
        "<insert-count syntax=\"integer\">1</insert-count><media-col syntax=\"collection\">"
        "<media-size-name syntax=\"keyword\">na_letter_8.5x11in</media-size-name>"
        "<media-size syntax=\"collection\"><x-dimension syntax=\"integer\">21590</x-dimension>"
        "<y-dimension syntax=\"integer\">27940</y-dimension></media-size>"
        "<media-type syntax=\"keyword\">cardstock</media-type></media-col></value></insert-sheet>");
    EXPECT_EQ(log.take(), std::vector<std::string>{});
    // The insert dialog's features, the records' template, keep what the dialog holds.
    std::string pages;
    ASSERT_TRUE(GetFeatureTextValue("InsertedPages", "CurrentTextValue", pages));
    EXPECT_EQ(pages, "12");
}

TEST_F(SpecialPagesTicketTest, WithoutThePostFuserInserterEveryInsertCarriesItsMedia)
{
    // The profile alone changes here; the features are still those SetUp loaded. The difference
    // from the test above therefore comes from the profile.
    kest::test::ScopedActiveModel model(kest::kOpalisK1Profile);
    // The same InsertPostFuser choice that gave a single keyword above. No type is given, so the
    // expected collection has no media-type.
    addRecord("InsertsDataGroup", {{"InsertedPages", "3"},
                                   {"InsertQuantity", "1"},
                                   {"InsertPPI", "InsertPostFuser"},
                                   {"InsertSize", "SPSizeA4"},
                                   {"AddInsertOptions", "5"}});
    // The size is looked up under the model's own media key, which does not know A4: 0 by 0.
    EXPECT_EQ(WriteWith(InsertsVRMKCallback).jobTemplate,
              "<insert-sheet syntax=\"1setOf\">"
              "<value syntax=\"collection\"><insert-after-page-number "
              "syntax=\"integer\">3</insert-after-page-number>"
              "<insert-count syntax=\"integer\">1</insert-count><media-col syntax=\"collection\">"
              "<media-size-name syntax=\"keyword\">iso_a4_210x297mm</media-size-name>"
              "<media-size syntax=\"collection\"><x-dimension syntax=\"integer\">0</x-dimension>"
              "<y-dimension syntax=\"integer\">0</y-dimension></media-size>"
              "</media-col></value></insert-sheet>");
    EXPECT_EQ(log.take(), std::vector<std::string>{});
}

TEST_F(SpecialPagesTicketTest, ExceptionRanges)
{
    // The one record that changes sides and media; with a colour but no size or type, its media
    // collection holds the colour alone.
    addRecord("ExceptionsDataGroup", {{"ExceptionPageRanges", "3-5"},
                                      {"ExceptionDuplex", "ExceptionOneSided"},
                                      {"ExceptionColor", "SPColorPink"}});
    // Five digits on both sides check that long page numbers come through whole.
    addRecord("ExceptionsDataGroup", {{"ExceptionPageRanges", "12345-99999"}});
    // A single page becomes a range with equal bounds, 7 to 7.
    addRecord("ExceptionsDataGroup", {{"ExceptionPageRanges", "7"}});
    // An open range keeps its lower bound and gets an empty upper-bound element.
    addRecord("ExceptionsDataGroup", {{"ExceptionPageRanges", "3-"}});
    // The document range is 1 to 1 in each record, whatever pages the exception names.
    const std::string document =
        "<input-document syntax=\"1setOf\"><value syntax=\"rangeOfInteger\">"
        "<lower-bound syntax=\"integer\">1</lower-bound>"
        "<upper-bound syntax=\"integer\">1</upper-bound></value></input-document>";
    // Builds the expected page range; an empty upper bound gives the self-closing element that the
    // open range needs.
    const auto pages = [](const std::string& lower, const std::string& upper) {
        return "<pages syntax=\"1setOf\"><value syntax=\"rangeOfInteger\"><lower-bound "
               "syntax=\"integer\">" +
               lower + "</lower-bound>" +
               (upper.empty() ? "<upper-bound syntax=\"integer\"/>"
                              : "<upper-bound syntax=\"integer\">" + upper + "</upper-bound>") +
               "</value></pages>";
    };
    // The closing tag is left out because a record's overrides come between its pages and its end.
    const std::string value = "<value syntax=\"collection\">" + document;
    // The later records keep the job's sides and media.
    EXPECT_EQ(WriteWith(ExceptionsVRMKCallback).jobTemplate,
              "<page-overrides syntax=\"1setOf\">" + value + pages("3", "5") +
                  "<sides syntax=\"keyword\">one-sided</sides><media-col syntax=\"collection\">"
                  "<media-color syntax=\"keyword\">pink</media-color></media-col></value>" +
                  value + pages("12345", "99999") + "</value>" + value + pages("7", "7") +
                  "</value>" + value + pages("3", "") + "</value></page-overrides>");
    EXPECT_EQ(log.take(), std::vector<std::string>{});
}

// Runs without the fixture, so the few features in the XML below are all there is: no cover size,
// no insert group and no exception group.
TEST(SpecialPagesTicketFailures, MissingFeaturesAndGroups)
{
    kest::test::LogCapture log;
    // CoverOptions is a number here, not a choice list, so it is changed through SetNumber. Its
    // default of 1 asks for the front cover.
    ASSERT_TRUE(kest::test::LoadModel(R"xml(<FeatureDefinitions>
  <Feature FeatureType="IntEntry" Name="CoverOptions" IntMinValue="0" IntMaxValue="4" DefaultValue="1"/>
  <Feature FeatureType="MultiSelect" Name="CFPrinting" DefaultValue="Both"><Option Name="Both" ZOLTCommand="print-both"/></Feature>
  <Feature FeatureType="MultiSelect" Name="CBPrinting" DefaultValue="None"><Option Name="None" ZOLTCommand="print-none"/></Feature>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>)xml"));
    log.take();
    // What was written before the missing feature stays: the cover type is kept and its element is
    // properly closed.
    EXPECT_EQ(WriteWith(CoversVRMKCallback).jobTemplate,
              "<cover-front syntax=\"collection\"><cover-type "
              "syntax=\"keyword\">print-both</cover-type></cover-front>");
    EXPECT_TRUE(
        log.contains("ERROR/ProductPlugin:  CoversVRMKCallback() - Cannot find feature CFSize"));
    // Both covers chosen: the failed front cover ends the callback before the back cover.
    kest::test::SetNumber("CoverOptions", 3);
    // Drops the lines of the first run, so that the search for CBSize sees the second run alone.
    log.take();
    EXPECT_EQ(WriteWith(CoversVRMKCallback).jobTemplate,
              "<cover-front syntax=\"collection\"><cover-type "
              "syntax=\"keyword\">print-both</cover-type></cover-front>");
    // The model has CBPrinting but no CBSize, so starting on the back cover would have to fail at
    // CBSize. With no such line and no cover-back element, the callback stopped after the front.
    EXPECT_EQ(log.takeText().find("CBSize"), std::string::npos);
    // C++ does not fix which of the two callbacks runs first. That does no harm, as both texts
    // must be empty and the log lines below are searched for without regard to order.
    EXPECT_EQ(
        WriteWith(InsertsVRMKCallback).jobTemplate + WriteWith(ExceptionsVRMKCallback).jobTemplate,
        "");
    // The log is taken once and joined into one text, so that both searches look at the same
    // lines.
    const std::string lines = ::testing::PrintToString(log.take());
    EXPECT_NE(lines.find("ERROR/ProductPluginDriverFeature:  InsertsVRMKCallback() - Couldn't "
                         "attach to InsertsDataGroup "
                         "feature"),
              std::string::npos);
    EXPECT_NE(
        lines.find(
            "ERROR/ProductPluginDriverFeature:  ExceptionsVRMKCallback() - Couldn't attach to "
            "ExceptionsDataGroup feature"),
        std::string::npos);
}

}  // namespace
