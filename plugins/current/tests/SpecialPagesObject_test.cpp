/*
 * Checks what one special page entry stores and the texts it builds: its page range and its line
 * of media. The media tests put choices into the features, let the entry take them over with the
 * save call for its kind, and then read the line with getMediaSetup(). The features must be set
 * before the save, because that is when they are read. Two globals also affect the result: the
 * active model, which settles the custom size, the unit and whether there is an inserter, and
 * pMediaLookup, which gives the dimensions of named sizes.
 */
#include <productplugin/SpecialPagesObject.h>

#include <gtest/gtest.h>

#include <features/CoreFeature.h>
#include <features/CoreOption.h>

#include "TicketTestSupport.h"
#include "profiles/OpalisK1.h"

namespace {

using kest::test::Set;
using kest::test::SetNumber;

// The order of the cases matters: the cover's expected "0" is the text left by the case just
// before it.
TEST(SpecialPageRangeText, ByPageType)
{
    const struct {
        int pageType, first, last;
        const char* text;
    } cases[] = {
        {kExceptionRange, 3, 3, "3"},
        {kExceptionRange, 3, 7, "3-7"},
        {kInsertAfterPage, 12, 12, "12"},
        {kInsertBeforeFirstPage, 0, 0, "0"},
        // A cover writes nothing: the text of the call before stays.
        {kFrontBackCoverSame, 0, 0, "0"},
    };
    for (const auto& c : cases) {
        // The entry is new in each round, so a text that outlives the call cannot be held in the
        // entry. It is shared between entries, and a caller must use it before the next call
        // changes it.
        SpecialPagesObject entry(c.pageType, c.first, c.last);
        EXPECT_STREQ(entry.getRangeText(), c.text)
            << c.pageType << " " << c.first << ".." << c.last;
    }
    const SpecialPagesObject fresh;
    int first = -1, last = -1;
    // The -1 values show that a default entry really writes both ends of its range, as 0 and 0.
    fresh.getPageRange(first, last);
    EXPECT_EQ(fresh.getPageType(), kFrontCover);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
}

// Knows every size the model names, the custom size's "custom" included, as 100 x 200 mm.
class AnySizeLookup : public kest::test::TestMediaLookup {
  public:
    bool getMediaDimensions(const std::string& key, const std::string& name, int& width,
                            int& height) override
    {
        // Refuses a key other than the active model's media table and an empty name, so a wrong
        // key shows up as a failed lookup.
        if (key != kest::ActiveModel().mediaTableKey || name.empty()) return false;
        // In hundredths of a millimetre: 10000 is 100.00 mm.
        width = 10000;
        height = 20000;
        return true;
    }
};

class SpecialPageMediaTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(kest::test::LoadTintaraModel());
        // The global borrows the fixture's lookup, so TearDown clears it before the lookup goes
        // away.
        pMediaLookup = &lookup;
        // The GUI library gives the options their texts.
        const std::pair<const char*, const char*> labels[][2] = {
            {{"CFSize", "SPSizeA4"}, {"CBSize", "SPSizeLetter"}},
            {{"CFType", "SPTypeCardstock"}, {"CBType", "SPTypePlain"}},
            {{"CFColor", "SPColorBlue"}, {"CBColor", "SPColorWhite"}},
            {{"InsertPPI", "InsertPostFuser"}, {"InsertSize", "SPSizeA4"}},
            {{"CBSize", "SPSizeCustom"}, {"ExceptionSize", "SPSizeCustom"}},
        };
        // Drops the first two letters, so "SPSizeA4" is shown as "SizeA4". Options not listed here
        // get no text, which is why some expected lines have empty places between their commas.
        for (const auto& pair : labels) {
            for (const auto& [feature, option] : pair)
                label(feature, option, std::string(option).substr(2));
        }
        // This name does not start with "SP", so the loop cut it to "sertPostFuser"; the proper
        // text replaces that.
        label("InsertPPI", "InsertPostFuser", "Post-Fuser Inserter");
    }
    void TearDown() override { pMediaLookup = nullptr; }

    static void label(const char* feature, const char* option, const std::string& text)
    {
        CoreFeature* found = pMasterFeatureList->FindFeatureInFeatureList(feature);
        ASSERT_NE(found, nullptr) << feature;
        CoreOption* choice = found->fetchOptionByName(option);
        ASSERT_NE(choice, nullptr) << option;
        choice->setOptionProperty("DisplayText", text);
    }

    static std::string setup(const SpecialPagesObject& entry, bool backCover)
    {
        // The starting text must not appear in the result, which shows that the call replaces the
        // string and does not add to it.
        std::string text = "before";
        EXPECT_TRUE(entry.getMediaSetup(text, backCover));
        return text;
    }

    AnySizeLookup lookup;
    kest::test::LogCapture log;
};

TEST_F(SpecialPageMediaTest, CoverTextsOfEachSide)
{
    Set("CFSize", "SPSizeA4");
    Set("CFType", "SPTypeCardstock");
    Set("CFColor", "SPColorBlue");
    Set("CBSize", "SPSizeLetter");
    Set("CBType", "SPTypePlain");
    Set("CBColor", "SPColorWhite");
    Set("CBPrinting", "CoverPrintBoth");
    SpecialPagesObject entry(kFrontBackCoverDifferent, 0, 0);
    ASSERT_TRUE(entry.saveCoverMedia());
    // The stored ids are numbers of options, and the texts below come from the labels of those
    // options.
    EXPECT_EQ(entry.getPaperSizeId(), 11);
    EXPECT_EQ(entry.getBCPaperTypeId(), 1);
    EXPECT_EQ(setup(entry, false), "Blank or Pre-Printed; SizeA4, TypeCardstock, ColorBlue");
    EXPECT_EQ(setup(entry, true), "Print on Both Sides; SizeLetter, TypePlain, ColorWhite");

    // A back cover alone has no front size: the front text goes straight to the type.
    entry.setPageType(kBackCover);
    EXPECT_EQ(setup(entry, false), "Blank or Pre-Printed; TypeCardstock, ColorBlue");
    // The printing choices are set directly, without a save. Front value 7 reads as both sides,
    // the text CoverPrintBoth gave the back above, and back value 2 reads as side 2.
    entry.setCoverPrintingOptions(7, 2);
    EXPECT_EQ(setup(entry, false), "Print on Both Sides; TypeCardstock, ColorBlue");
    EXPECT_EQ(setup(entry, true), "Print on Side 2; SizeLetter, TypePlain, ColorWhite");

    // The custom size shows the cover's own hundredths of a millimetre in millimetres, which no
    // media table gives.
    Set("CBSize", "SPSizeCustom");
    // 12000 hundredths of a millimetre are shown as 120.00 mm. The lookup would say 100 x 200, so
    // the expected text proves that the cover's own dimensions are used.
    SetNumber("CBSizeXDim", 12000);
    SetNumber("CBSizeYDim", 24000);
    const std::string custom =
        "Print on Both Sides; SizeCustom [120.00 x 240.00 mm], TypePlain, ColorWhite";
    ASSERT_TRUE(entry.saveCoverMedia());
    EXPECT_EQ(setup(entry, true), custom);
    pMediaLookup = nullptr;
    // Saved again so that the save as well as the text has to manage without a lookup.
    ASSERT_TRUE(entry.saveCoverMedia());
    EXPECT_EQ(setup(entry, true), custom);
}

TEST_F(SpecialPageMediaTest, InsertAndExceptionTexts)
{
    Set("InsertPPI", "InsertPostFuser");
    Set("InsertSize", "SPSizeA4");
    SpecialPagesObject insert(kInsertAfterPage, 4, 4);
    ASSERT_TRUE(insert.saveInsertMedia());
    insert.setInsertQuantity(3);
    EXPECT_EQ(insert.getPaperTrayId(), 1);
    // From the post-fuser inserter the line names just the source. The size A4 is set but left
    // out.
    EXPECT_EQ(setup(insert, false), "Quantity [3];  Post-Fuser Inserter");
    Set("InsertPPI", "InsertTrayPrinter");
    ASSERT_TRUE(insert.saveInsertMedia());
    insert.setInsertQuantity(0);
    // From a printer tray the size, type and colour appear instead, and the last two have no label
    // here. A quantity of 0 is shown as it is, and asking for the back side makes no difference to
    // an insert.
    EXPECT_EQ(setup(insert, true), "Quantity [0];  SizeA4, , ");

    SpecialPagesObject exception(kExceptionRange, 2, 3);
    ASSERT_TRUE(exception.saveExceptionMedia());
    exception.setDuplexType(4);
    // Duplex value 4 has no text, so the line starts with the bare separator.
    EXPECT_EQ(setup(exception, false), ";  , , ");
    exception.setDuplexType(3);
    EXPECT_EQ(setup(exception, false), "2-Sided Print, Flip on Short Edge;  , , ");

    SpecialPagesObject unknown(7, 0, 0);
    std::string text = "kept";
    // An unknown page type returns false and leaves the caller's text alone.
    EXPECT_FALSE(unknown.getMediaSetup(text, false));
    EXPECT_EQ(text, "kept");
}

// A model without a post-fuser inserter never takes an insert's source, even from a feature set
// that has one: the insert always shows its size, type and colour.
TEST_F(SpecialPageMediaTest, WithoutAnInserterAnInsertAlwaysNamesItsMedia)
{
    // Changes the active model for this test alone. The features loaded in SetUp stay, so the
    // inserter can still be chosen although this model has none.
    kest::test::ScopedActiveModel model(kest::kOpalisK1Profile);
    Set("InsertPPI", "InsertPostFuser");
    Set("InsertSize", "SPSizeA4");
    Set("InsertType", "SPTypeCardstock");
    Set("InsertColor", "SPColorBlue");
    label("InsertType", "SPTypeCardstock", "TypeCardstock");
    label("InsertColor", "SPColorBlue", "ColorBlue");
    log.take();
    SpecialPagesObject insert(kInsertAfterPage, 4, 4);
    ASSERT_TRUE(insert.saveInsertMedia());
    insert.setInsertQuantity(3);
    // The save drops the chosen inserter and stores source 0.
    EXPECT_EQ(insert.getPaperTrayId(), 0);
    EXPECT_EQ(setup(insert, false), "Quantity [3];  SizeA4, TypeCardstock, ColorBlue");
    // Even a source set directly on the entry does not reach the text.
    insert.setPaperTray(1, "Post-Fuser Inserter");
    EXPECT_EQ(setup(insert, false), "Quantity [3];  SizeA4, TypeCardstock, ColorBlue");
    EXPECT_TRUE(log.take().empty());
}

// The custom size is the model's own index, shown in the model's unit from the entry's start.
TEST_F(SpecialPageMediaTest, TheModelsCustomSizeAndUnit)
{
    kest::test::ScopedActiveModel model(kest::kOpalisK1Profile);
    // The features have to match the model switched on above. Loading them replaces the labelled
    // options from SetUp, so the labels needed here are given again below.
    ASSERT_TRUE(kest::test::LoadModel(kest::test::ModelFeatures("OpalisK1")));
    for (const char* feature : {"InsertSize", "ExceptionSize"}) {
        label(feature, "SPSizeCustom", "SizeCustom");
        label(feature, "SPSizeA4", "SizeA4");
    }
    Set("InsertSize", "SPSizeCustom");
    SetNumber("InsertSizeXDim", 10000);
    SetNumber("InsertSizeYDim", 20000);
    Set("ExceptionSize", "SPSizeA4");
    SpecialPagesObject insert(kInsertBeforeFirstPage, 0, 0);
    ASSERT_TRUE(insert.saveInsertMedia());
    EXPECT_EQ(insert.getPaperSizeId(), 32);
    std::string text;
    insert.InsertSPPaperSizeInfo(text, false);
    // 10000 is 100 mm, and 100 / 25.4 gives 3.94 inches; 20000 gives 7.87.
    EXPECT_EQ(text, "SizeCustom [3.94 x 7.87 Inches], ");

    // Index 23, the first model's custom size, is an ordinary size here.
    SpecialPagesObject exception(kExceptionRange, 2, 2);
    ASSERT_TRUE(exception.saveExceptionMedia());
    ASSERT_NE(exception.getPaperSizeId(), 32);
    // Emptied before each call, so that the comparison sees the text of this call alone.
    text.clear();
    exception.InsertSPPaperSizeInfo(text, false);
    EXPECT_EQ(text, "SizeA4, ");
    SetNumber("ExceptionSize", 23);
    ASSERT_TRUE(exception.saveExceptionMedia());
    text.clear();
    exception.InsertSPPaperSizeInfo(text, false);
    // A bracket would mean that dimensions were added, which belongs to the custom size, index 32
    // in this model.
    EXPECT_EQ(text.find('['), std::string::npos) << text;
}

TEST_F(SpecialPageMediaTest, MissingFeaturesStopTheCaptureWhereTheyAre)
{
    // The front cover's size, type and colour are present but its printing choice is not. The
    // insert lacks its source, and the exception has no features at all. Each default is the
    // second option, index 1.
    ASSERT_TRUE(kest::test::LoadModel(R"xml(<FeatureDefinitions>
  <Feature FeatureType="MultiSelect" Name="CFSize" DefaultValue="B"><Option Name="A"/><Option Name="B"/></Feature>
  <Feature FeatureType="MultiSelect" Name="CFType" DefaultValue="B"><Option Name="A"/><Option Name="B"/></Feature>
  <Feature FeatureType="MultiSelect" Name="CFColor" DefaultValue="B"><Option Name="A"/><Option Name="B"/></Feature>
  <Feature FeatureType="MultiSelect" Name="InsertSize" DefaultValue="B"><Option Name="A"/><Option Name="B"/></Feature>
  <Feature FeatureType="MultiSelect" Name="InsertType" DefaultValue="B"><Option Name="A"/><Option Name="B"/></Feature>
  <Feature FeatureType="MultiSelect" Name="InsertColor" DefaultValue="B"><Option Name="A"/><Option Name="B"/></Feature>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>)xml"));
    log.take();
    SpecialPagesObject cover(kFrontCover, 0, 0);
    EXPECT_FALSE(cover.saveCoverMedia());
    // The colour was taken before the missing printing choice stopped the save. The back cover's
    // values come later and stay 0.
    EXPECT_EQ(cover.getPaperColorId(), 1);
    EXPECT_EQ(cover.getBCPaperSizeId(), 0);
    // Without an insert source the insert's media are complete.
    SpecialPagesObject insert(kInsertBeforeFirstPage, 0, 0);
    // A missing insert source is no failure: the save succeeds, keeps source 0 and adds no line to
    // the log below.
    EXPECT_TRUE(insert.saveInsertMedia());
    EXPECT_EQ(insert.getPaperTrayId(), 0);
    SpecialPagesObject exception(kExceptionRange, 1, 1);
    EXPECT_FALSE(exception.saveExceptionMedia());
    std::vector<std::string> ours;
    for (const std::string& line : log.take()) {
        // Keeps the plugin's lines and leaves out those logged by others, such as the feature
        // library.
        if (line.find("ProductPlugin:") != std::string::npos) ours.push_back(line);
    }
    // One line for each failed save: it stops at the first missing feature and does not report the
    // ones after it.
    EXPECT_EQ(
        ours,
        (std::vector<std::string>{
            "ERROR/ProductPlugin:  saveCoverMedia() - Cannot find feature CFPrinting",
            "ERROR/ProductPlugin:  saveExceptionMedia() - Cannot find feature ExceptionSize"}));
}

}  // namespace
