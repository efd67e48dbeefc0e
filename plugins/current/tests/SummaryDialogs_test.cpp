// The media, finishing and colour summaries, the paper, finishing, colour and text option dialogs
// and the About labels, on the sample model's features.
#include <map>
#include <string>

#include <basekit/UnicodeString.h>
#include <dbkit/DBTranslator.h>
#include <features/CoreFeature.h>
#include <features/CoreOption.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <productplugin/ColorTextDialogs.h>
#include <productplugin/FinishingDialogs.h>
#include <productplugin/MediaDialogs.h>
#include <productplugin/StatusDialogs.h>

#include "DialogTestSupport.h"
#include "TicketTestSupport.h"
#include "profiles/OpalisK1.h"
#include "profiles/RavelR1.h"
#include "profiles/RavelR2.h"
#include "profiles/RavelR3.h"

namespace {

using namespace kest::test;
using ::testing::HasSubstr;

// Answers the keys it holds with their German text and leaves other keys as they are.
class GermanTexts : public DBTranslator {
  public:
    // The German texts appear literally in the expected strings, so "Inches" turns a bracketed
    // size into "[8.50 x 11.00 Zoll]". Tests of the About labels replace the whole map.
    std::map<std::string, std::string> german = {
        {"Inches", "Zoll"},
        {"mm", "mm"},
        {"No Finishing", "Keine Endverarbeitung"},
        {"No Booklet Layout", "Kein Broschürenlayout"},
        {"No Booklet Finishing", "Keine Broschürenverarbeitung"},
        {"Color Correction:", "Farbkorrektur:"},
        {"Lightness:", "Helligkeit:"},
    };
    // Leaving out untouched on an unknown key is part of the contract: the caller then shows
    // whatever its string held before, which the first About test below relies on.
    bool translate(const std::string& key, UnicodeString& out) override
    {
        const auto found = german.find(key);
        if (found == german.end()) return false;  // the output stays as it was
        out = found->second;
        return true;
    }
};

float FloatOf(const std::string& feature)
{
    // The result of the read is ignored. If nothing is written, -1 remains and the comparison
    // fails, because no size, margin or font size expected here is negative.
    float value = -1.0f;
    GetFeatureFloatValue(feature, "CurrentFloatValue", value);
    return value;
}

// Gives every option of the feature the display text "<feature>:<option index>", as a menu of
// the GUI definition would give its own labels (nothing for a feature the model lacks).
void LabelOptions(const std::string& feature)
{
    // Searches the global feature list, so it only sees the model loaded last and has to run again
    // after each load.
    CoreFeature* found = pMasterFeatureList->FindFeatureInFeatureList(feature);
    if (found == nullptr) return;
    // The loop ends at the first index without an option. Labels carry the index, so an expected
    // "AdvPaperSize:23" means the option at index 23, counted from 0.
    for (int i = 0; CoreOption* option = found->fetchOptionByIndex(i); ++i)
        option->setOptionProperty("DisplayText", feature + ":" + std::to_string(i));
}

// Each test starts on the Tintara features with a media lookup, a German translator and an empty
// log. Tests for other feature sets call load() again, and ScopedActiveModel switches the profile
// separately from the features.
class SummaryDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override { load(kest::test::TintaraFeatures()); }
    void TearDown() override
    {
        // Both globals point at members of the fixture, which is destroyed after each test, so
        // they must not outlive it.
        pMediaLookup = nullptr;
        pTranslator = nullptr;
    }
    // Replaces the features in use and sets both globals again. A test that wants no translator
    // therefore has to clear pTranslator after this call, not before.
    void load(const std::string& features)
    {
        pDriverOptions = nullptr;
        // A failed ASSERT only leaves this helper. Called from SetUp() it makes GoogleTest skip
        // the test body, but called from within a test the body carries on without labels and with
        // the globals as they were.
        ASSERT_TRUE(LoadModel(features));
        // These are the features whose option texts the summaries quote. One that the model lacks
        // is skipped by LabelOptions, so the same list serves every model.
        for (const char* feature :
             {"AdvPaperSize", "AdvPaperType", "AdvPaperColor", "AdvPaperTray", "PageLayout",
              "BookletFinishing", "Stapling", "Punching", "ColorAdjustment"})
            LabelOptions(feature);
        pMediaLookup = &lookup;
        pTranslator = &translator;
        // Throws away what loading logged, so that the checks for an empty log at the end of tests
        // see only the messages of the calls under test.
        log.take();
    }
    void setFloat(const std::string& feature, float value)
    {
        // As in load(), a failure ends only this helper. The streamed name tells which feature
        // could not be set.
        ASSERT_TRUE(SetFeatureFloatValue(feature, "CurrentFloatValue", value)) << feature;
    }
    TestMediaLookup lookup;
    GermanTexts translator;
    LogCapture log;
};

// Types a size in one unit and confirms it. The smaller side must end up in MediaSizeXDim, in
// hundredths of a millimetre: 11 x 8.5 inches gives 8.5 × 25.4 × 100 = 21590 and 11 × 25.4 × 100 =
// 27940.
TEST_F(SummaryDialogsTest, CustomSizeIsOrderedAndConvertedInSinglePrecision)
{
    const struct {
        int units;  // 0 inches, 1 millimetres
        float width, height;
        int xDim, yDim;
        // These are in sorted order as well: 11 x 8.5 inches gives 215.9 x 279.4 mm, although the
        // inch fields keep 11 first.
        float otherWidth, otherHeight;  // in the unit not typed in
    } cases[] = {
        {0, 8.5f, 11.0f, 21590, 27940, 215.9f, 279.4f},
        {0, 11.0f, 8.5f, 21590, 27940, 215.9f, 279.4f},
        // 6 × 25.4f × 100 is 15239.999 in single precision: truncated, not rounded.
        {0, 6.0f, 9.0f, 15239, 22860, 6.0f * 25.4f, 9.0f * 25.4f},
        {1, 210.0f, 297.0f, 21000, 29700, 8.267716f, 11.692914f},
        {1, 297.0f, 210.0f, 21000, 29700, 8.267716f, 11.692914f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Reloads the model for each case, so that no size, unit or summary of the previous case
        // can satisfy the checks.
        SetUp();
        // Index 23 is the custom size on this model. The index depends on the model: the Opalis K1
        // and Ravel R3 tests use 32.
        SetNumber("AdvPaperSize", 23);
        SetNumber("PaperUnits", c.units);
        const std::string width = c.units == 0 ? "PaperWidthInches" : "PaperWidthMM";
        const std::string height = c.units == 0 ? "PaperHeightInches" : "PaperHeightMM";
        setFloat(width, c.width);
        setFloat(height, c.height);
        InvokeCustomPaperDialog();
        EXPECT_TRUE(Shown("Custom Paper Frame"));
        CustomPaperDialogOK();
        EXPECT_FALSE(Shown("Custom Paper Frame"));
        EXPECT_EQ(IntOf("MediaSizeXDim"), c.xDim);
        EXPECT_EQ(IntOf("MediaSizeYDim"), c.yDim);
        // The unit typed in keeps the user's order.
        EXPECT_EQ(FloatOf(width), c.width);
        EXPECT_EQ(FloatOf(height), c.height);
        // EXPECT_EQ compares floats exactly, so the expected values must be reached by the same
        // single precision arithmetic. That is why the table spells out 6.0f * 25.4f instead of a
        // rounded decimal.
        EXPECT_EQ(FloatOf(c.units == 0 ? "PaperWidthMM" : "PaperWidthInches"), c.otherWidth);
        EXPECT_EQ(FloatOf(c.units == 0 ? "PaperHeightMM" : "PaperHeightInches"), c.otherHeight);
        // Only a custom size puts its measurements into the summary, so " x " shows that the text
        // was written for it.
        EXPECT_THAT(TextOf("Media Summary Menu"), HasSubstr(" x "));
    }
    // 152.4f lies just below 152.4, so times 100 it stays below 15240 and truncates to 15239. The
    // next lines cover truncation of a negative value, the clamp to the largest int and NaN as 0;
    // a plain cast would be undefined behaviour for the last two.
    EXPECT_EQ(kest::HundredthsOfMillimetre(152.4f), 15239);
    EXPECT_EQ(kest::HundredthsOfMillimetre(-1.5f), -150);
    EXPECT_EQ(kest::HundredthsOfMillimetre(1e30f), 2147483647);
    EXPECT_EQ(kest::HundredthsOfMillimetre(__builtin_nanf("")), 0);
}

// Covers two cancels: one straight after editing the custom size, and one after OK, which must
// also undo what OK derived from the media table.
TEST_F(SummaryDialogsTest, CancelOfThePaperDialogsRestoresTheSize)
{
    SetNumber("AdvPaperSize", 23);
    SetNumber("PaperUnits", 0);
    InvokeCustomPaperDialog();
    // Changes the typed width and the derived dimension, 5 × 2540 = 12700, while the dialog is
    // open, so Cancel has to restore both and not just the typed one.
    setFloat("PaperWidthInches", 5.0f);
    SetNumber("MediaSizeXDim", 12700);
    CustomPaperDialogCancel();
    EXPECT_FALSE(Shown("Custom Paper Frame"));
    // The test never set a width before opening the dialog, so 8.5 is the value the loaded model
    // started with.
    EXPECT_EQ(FloatOf("PaperWidthInches"), 8.5f);
    EXPECT_EQ(IntOf("MediaSizeXDim"), 21590);
    // The summary must show the restored 8.50 and not the abandoned 5.00. Lines are separated by
    // the character reference for a carriage return.
    EXPECT_EQ(TextOf("Media Summary Menu"),
              "- AdvPaperSize:23 [8.50 x 11.00 Zoll]&#13;- AdvPaperType:0&#13;- AdvPaperColor:0");

    InvokeAdvancedPaperDialog();
    EXPECT_TRUE(Shown("Advanced Paper Selection Dialog"));
    SetNumber("AdvPaperSize", 10);  // A4
    SetNumber("AdvPaperTray", 2);
    AdvancedPaperDialogOK();
    EXPECT_EQ(IntOf("MediaSizeXDim"), 21000);
    // With a tray other than 0 the summary names the tray in place of paper type and colour.
    EXPECT_EQ(TextOf("Media Summary Menu"), "- AdvPaperSize:10&#13;- AdvPaperTray:2");
    AdvancedPaperDialogCancel();  // back to the values of the last opening
    EXPECT_FALSE(Shown("Advanced Paper Selection Dialog"));
    EXPECT_EQ(IntOf("AdvPaperSize"), 23);
    EXPECT_EQ(IntOf("AdvPaperTray"), 0);
    // The dimension goes back along with the size index; otherwise index 23 would be paired with
    // the 21000 of A4.
    EXPECT_EQ(IntOf("MediaSizeXDim"), 21590);
    EXPECT_TRUE(log.take().empty());
}

TEST_F(SummaryDialogsTest, MediaSummaryLinesAndTheStandardSizesFromTheMediaTable)
{
    SetNumber("AdvPaperSize", 23);
    SetNumber("PaperUnits", 0);
    setFloat("PaperWidthInches", 8.5f);
    setFloat("PaperHeightInches", 11.0f);
    SetNumber("AdvPaperType", 2);
    SetNumber("AdvPaperColor", 3);
    UpdateMediaSummary();
    const std::string three =
        "- AdvPaperSize:23 [8.50 x 11.00 Zoll]&#13;- AdvPaperType:2&#13;- AdvPaperColor:3";
    // The same text goes to all four features, so the cover, insert and exception dialogs show the
    // paper of the main menu.
    for (const char* feature :
         {"Media Summary Menu", "Add Covers Job Reference Summary",
          "Add Inserts Job Reference Summary", "Add Exceptions Job Reference Summary"})
        EXPECT_EQ(TextOf(feature), three) << feature;
    // The mimic and the finishing summary follow.
    EXPECT_EQ(IntOf("SummaryMediaBase"), 70);
    EXPECT_EQ(IntOf("SummaryMediaOverlay"), 3);
    EXPECT_FALSE(TextOf("Finishing Menu").empty());

    // Changing the unit makes the summary read the millimetre pair. 150.5 appears as 150.50
    // because sizes are written with two decimals.
    SetNumber("PaperUnits", 1);
    setFloat("PaperWidthMM", 100.0f);
    setFloat("PaperHeightMM", 150.5f);
    SetNumber("AdvPaperTray", 3);
    UpdateMediaSummary();
    EXPECT_EQ(TextOf("Media Summary Menu"),
              "- AdvPaperSize:23 [100.00 x 150.50 mm]&#13;- AdvPaperTray:3");

    // A standard size takes its four size forms from the media table.
    SetNumber("AdvPaperSize", 10);
    UpdateMediaSummary();
    EXPECT_EQ(IntOf("MediaSizeXDim"), 21000);
    EXPECT_EQ(IntOf("MediaSizeYDim"), 29700);
    EXPECT_EQ(FloatOf("PaperWidthMM"), 210.0f);
    EXPECT_EQ(FloatOf("PaperHeightMM"), 297.0f);
    // The inch forms come from the table with two decimals and are not converted: 210 / 25.4 would
    // give about 8.2677.
    EXPECT_EQ(FloatOf("PaperWidthInches"), 8.27f);
    EXPECT_EQ(FloatOf("PaperHeightInches"), 11.69f);
    EXPECT_EQ(TextOf("Media Summary Menu"), "- AdvPaperSize:10&#13;- AdvPaperTray:3");
    // One the table does not know leaves them as they are.
    SetNumber("AdvPaperSize", 2);
    UpdateMediaSummary();
    EXPECT_EQ(IntOf("MediaSizeXDim"), 21000);
    EXPECT_TRUE(log.take().empty());
}

// The same paper gives different pictures on different models: type 11 with colour 0 is base 1
// without overlay on the Tintara T1, but base 67 with overlay 12 on the Opalis K1 and base 41 with
// overlay 12 on the Ravel R1.
TEST_F(SummaryDialogsTest, MediaMimicPicturesByTheModelsTable)
{
    const kest::ModelProfile* tintara = &kest::kTintaraT1Profile;
    const kest::ModelProfile* opalis = &kest::kOpalisK1Profile;
    const kest::ModelProfile* ravel = &kest::kRavelR1Profile;
    const kest::ModelProfile* ravel2 = &kest::kRavelR2Profile;
    const struct {
        const kest::ModelProfile* profile;
        int type, colour, base, overlay;
    } cases[] = {{tintara, 11, 0, 1, 0},  {tintara, 4, 2, 25, 0}, {tintara, 5, 1, 46, 0},
                 {tintara, 2, 3, 70, 3},  {tintara, 0, 0, 67, 1}, {opalis, 3, 0, 45, 4},
                 {opalis, 11, 0, 67, 12}, {opalis, 5, 1, 24, 0},  {opalis, 4, 2, 69, 5},
                 {ravel, 12, 3, 4, 0},    {ravel, 4, 0, 21, 0},   {ravel, 11, 0, 41, 12},
                 {ravel, 5, 2, 43, 6},    {ravel2, 13, 0, 1, 0},  {ravel2, 4, 3, 24, 0},
                 {ravel2, 7, 2, 43, 8}};
    for (const auto& c : cases) {
        // Only the profile changes for the length of one case; the features stay those loaded by
        // SetUp(). The profile alone therefore has to decide the pictures.
        ScopedActiveModel model(*c.profile);
        SetNumber("AdvPaperType", c.type);
        SetNumber("AdvPaperColor", c.colour);
        UpdateMediaMimic();
        EXPECT_EQ(IntOf("SummaryMediaBase"), c.base)
            << c.profile->modelToken << " " << c.type << "/" << c.colour;
        EXPECT_EQ(IntOf("SummaryMediaOverlay"), c.overlay)
            << c.profile->modelToken << " " << c.type << "/" << c.colour;
    }
}

// Both the index that means "custom" and the key used for the media table belong to the model, so
// index 23 behaves differently here than on the Tintara T1.
TEST_F(SummaryDialogsTest, TheModelsCustomSizeIndexAndMediaTable)
{
    ScopedActiveModel model(kest::kOpalisK1Profile);
    load(kest::test::ModelFeatures("OpalisK1"));
    SetNumber("AdvPaperSize", 32);
    SetNumber("PaperUnits", 0);
    setFloat("PaperWidthInches", 8.5f);
    setFloat("PaperHeightInches", 11.0f);
    // 9000 matches neither the typed width, which would be 21590, nor the A4 or B4 widths used in
    // these tests, so any write to the dimension would show.
    SetNumber("MediaSizeXDim", 9000);
    UpdateMediaSummary();
    // The first 40 characters end inside the line separator, which checks the complete size line
    // and leaves the type and colour lines out of the comparison.
    EXPECT_EQ(TextOf("Media Summary Menu").substr(0, 40),
              "- AdvPaperSize:32 [8.50 x 11.00 Zoll]&#1");
    EXPECT_EQ(IntOf("MediaSizeXDim"), 9000) << "the custom size is looked up nowhere";

    // 23 is an ordinary size here, looked up under the model's own media key.
    SetNumber("AdvPaperSize", 23);  // iso_b4_250x353mm
    UpdateMediaSummary();
    // The "&" right after 23 proves that no bracketed measurements follow an ordinary size.
    EXPECT_EQ(TextOf("Media Summary Menu").substr(0, 18), "- AdvPaperSize:23&");
    EXPECT_EQ(IntOf("MediaSizeXDim"), 25000);
    EXPECT_EQ(IntOf("MediaSizeYDim"), 35300);
}

// The Ravel R3 has no inserts or exception pages: the summary goes to the two features it has,
// and names a custom size in inches "in".
TEST_F(SummaryDialogsTest, MonochromeModelsSummaryOnItsTwoFeaturesWithInchesAsIn)
{
    ScopedActiveModel model(kest::kRavelR3Profile);
    load(kest::test::ModelFeatures("RavelR3"));
    // Has to come after load(), which sets the translator again.
    pTranslator = nullptr;  // the keys as they are
    SetNumber("AdvPaperSize", 32);
    SetNumber("PaperUnits", 0);
    setFloat("PaperWidthInches", 8.5f);
    setFloat("PaperHeightInches", 11.0f);
    SetNumber("AdvPaperType", 14);
    SetNumber("AdvPaperColor", 2);
    UpdateMediaSummary();
    const std::string summary =
        "- AdvPaperSize:32 [8.50 x 11.00 in]&#13;- AdvPaperType:14&#13;- AdvPaperColor:2";
    EXPECT_EQ(TextOf("Media Summary Menu"), summary);
    EXPECT_EQ(TextOf("Add Covers Job Reference Summary"), summary);
    // The mimic and the finishing summary follow.
    EXPECT_EQ(IntOf("SummaryMediaBase"), 3);
    // Without a translator the key itself appears, where the German fixture gives "Keine
    // Endverarbeitung".
    EXPECT_EQ(TextOf("Finishing Menu"), "- No Finishing");
    SetNumber("PaperUnits", 1);
    setFloat("PaperWidthMM", 100.0f);
    setFloat("PaperHeightMM", 150.5f);
    UpdateMediaSummary();
    EXPECT_EQ(TextOf("Media Summary Menu").substr(0, 38), "- AdvPaperSize:32 [100.00 x 150.50 mm]");
    EXPECT_TRUE(log.take().empty());
}

// Breaks the third of the four summary features. The two written before it keep the new text,
// while the one after it, the mimic and the finishing summary stay untouched.
TEST_F(SummaryDialogsTest, FailedSummaryWriteStopsBeforeMimicAndFinishing)
{
    std::string features = kest::test::TintaraFeatures();
    const std::string name = "Name=\"Add Inserts Job Reference Summary\"";
    // Renaming the feature in the definition text makes it impossible to find. If the name were
    // absent from the text, find() would return npos and replace() would throw, so the test cannot
    // run on unchanged features by accident.
    features.replace(features.find(name), name.size(), "Name=\"Elsewhere\"");
    load(features);
    // Type 11 with colour 0 would set the base picture to 1, so the 67 checked below shows that
    // the mimic was not updated.
    SetNumber("AdvPaperType", 11);
    // A marker text that UpdateFinishingSummary() would overwrite if it were reached.
    SetFeatureTextValue("Finishing Menu", "CurrentTextValue", "old");
    UpdateMediaSummary();
    EXPECT_EQ(TextOf("Add Covers Job Reference Summary"), TextOf("Media Summary Menu"));
    EXPECT_EQ(TextOf("Add Exceptions Job Reference Summary"), "");
    EXPECT_EQ(IntOf("SummaryMediaBase"), 67);
    EXPECT_EQ(TextOf("Finishing Menu"), "old");
    EXPECT_TRUE(log.contains(
        "ERROR/ProductPlugin:  UpdateMediaSummary() - Cannot update Summary Menu features"));
}

// In contrast to a failed write, a failed read does not stop the summaries: the value counts as 0
// and the problem is logged under the name of the calling function.
TEST_F(SummaryDialogsTest, MissingFeaturesCountAsZeroAndTheSummariesAreStillWritten)
{
    std::string features = kest::test::TintaraFeatures();
    for (const std::string name : {"AdvPaperTray", "FinishingNone", "ColorAdjustment"}) {
        const std::string attribute = "Name=\"" + name + "\"";
        features.replace(features.find(attribute), attribute.size(), "Name=\"Gone" + name + "\"");
    }
    load(features);
    SetNumber("AdvPaperSize", 10);
    UpdateMediaSummary();
    // The missing tray reads as 0, so the summary takes the branch with paper type and colour.
    EXPECT_EQ(TextOf("Media Summary Menu"),
              "- AdvPaperSize:10&#13;- AdvPaperType:0&#13;- AdvPaperColor:0");
    EXPECT_EQ(TextOf("Finishing Menu"), "- Keine Endverarbeitung");
    SetNumber("ColorMode", 3);
    UpdateColorOptionsSummary();
    // Without the feature there is no option text, so its label stays with nothing behind it and
    // the lightness line still follows.
    EXPECT_EQ(TextOf("AdvancedColorOptionsSummary"), "Farbkorrektur: &#13;Helligkeit: 0");
    const std::string logged = log.takeText();
    EXPECT_THAT(logged,
                HasSubstr("UpdateMediaSummary() - Cannot get value of feature AdvPaperTray"));
    EXPECT_THAT(logged,
                HasSubstr("UpdateFinishingSummary() - Cannot get value of feature FinishingNone"));
    EXPECT_THAT(logged,
                HasSubstr("UpdateColorOptionsSummary() - Cannot find feature ColorAdjustment"));
}

// The Tintara T1 names a booklet layout or finishing that is not set; the Opalis K1 lists only
// the booklet choices set; the Ravel R1 shows its stapling alone; the Ravel R3 one line, the
// page layout when one is set.
TEST_F(SummaryDialogsTest, FinishingSummaryOfEachModel)
{
    // FinishingNone works against its name: with no booklet choice, 0 gives the "no finishing"
    // line and 1 lists the stapling. Punching is 1 throughout but is listed only when
    // HolePunchUnits is 1, as rows two and three show.
    const struct {
        int finishingNone, layout, bookletFinishing, holePunchUnits;
        std::string tintara, opalis, ravel, ravel3;
    } cases[] = {
        {0, 0, 2, 0, "- Keine Endverarbeitung", "- Keine Endverarbeitung",
         "- Keine Endverarbeitung", "- Keine Endverarbeitung"},
        {1, 0, 0, 0, "- Stapling:2", "- Stapling:2", "- Stapling:2", "- Stapling:2"},
        {1, 0, 0, 1, "- Stapling:2&#13;- Punching:1", "- Stapling:2&#13;- Punching:1",
         "- Stapling:2", "- Stapling:2"},
        {1, 0, 1, 1, "- Kein Broschürenlayout&#13;- BookletFinishing:1",
         "&#13;- BookletFinishing:1", "- Stapling:2", "- Stapling:2"},
        {0, 1, 0, 0, "- PageLayout:1&#13;- Keine Broschürenverarbeitung", "- PageLayout:1",
         "- Keine Endverarbeitung", "- PageLayout:1"},
        {1, 1, 2, 1, "- PageLayout:1&#13;- BookletFinishing:2",
         "- PageLayout:1&#13;- BookletFinishing:2", "- Stapling:2", "- PageLayout:1"},
    };
    // Set once for all rows and models, so the differences between rows come only from the four
    // columns of numbers.
    SetNumber("Stapling", 2);
    SetNumber("Punching", 1);
    for (const kest::ModelProfile* profile : {&kest::kTintaraT1Profile, &kest::kOpalisK1Profile,
                                              &kest::kRavelR1Profile, &kest::kRavelR3Profile}) {
        // Switches the profile only. All four models are checked on the same Tintara features, so
        // the different texts come from the profiles.
        ScopedActiveModel model(*profile);
        for (const auto& c : cases) {
            SetNumber("FinishingNone", c.finishingNone);
            SetNumber("PageLayout", c.layout);
            SetNumber("BookletFinishing", c.bookletFinishing);
            SetNumber("HolePunchUnits", c.holePunchUnits);
            UpdateFinishingSummary();
            // The last branch stands for the Tintara T1, so a profile added to the loop without a
            // branch of its own would be compared with the Tintara texts.
            EXPECT_EQ(TextOf("Finishing Menu"), profile == &kest::kOpalisK1Profile  ? c.opalis
                                                : profile == &kest::kRavelR1Profile ? c.ravel
                                                : profile == &kest::kRavelR3Profile ? c.ravel3
                                                                                    : c.tintara)
                << profile->modelToken;
        }
    }
    EXPECT_TRUE(log.take().empty());
}

// Runs the same open, edit, cancel and open, edit, OK, cancel sequence over four dialogs through
// their callbacks. Each row names the dialog feature and one feature that the dialog must save and
// restore.
TEST_F(SummaryDialogsTest, FinishingAndOptionDialogsRestoreTheirFeaturesOnCancel)
{
    const struct {
        void (*invoke)();
        void (*ok)();
        void (*cancel)();
        const char* dialog;
        const char* feature;
    } dialogs[] = {
        {InvokeSeparatorDialog, SeparatorDialogOK, SeparatorDialogCancel, "SeparatorsDialog",
         "SeparatorType"},
        {InvokeBookletOptionsDialog, BookletOptionsDialogOK, BookletOptionsDialogCancel,
         "BookletOptionsDialog", "PageLayout"},
        {InvokeInstallableOptionsDialog, InstallableOptionsDialogOK, InstallableOptionsDialogCancel,
         "InstallableOptionsDialog", "HolePunchUnits"},
        {InvokeColorOptionsDialog, ColorOptionsDialogOK, ColorOptionsDialogCancel,
         "ColorOptionsDialog", "LightenDarken"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.dialog);
        // The test writes 1 into the feature, so a row proves something only if the loaded value
        // is not 1. Choose the feature of a new row accordingly.
        const int before = IntOf(d.feature);
        d.invoke();
        EXPECT_TRUE(Shown(d.dialog));
        SetNumber(d.feature, 1);
        d.cancel();
        EXPECT_FALSE(Shown(d.dialog));
        EXPECT_EQ(IntOf(d.feature), before);
        // The first cancel has restored the old value, so this opening saves that value again and
        // the cancel after OK returns to it.
        d.invoke();
        SetNumber(d.feature, 1);
        d.ok();
        EXPECT_FALSE(Shown(d.dialog));
        EXPECT_EQ(IntOf(d.feature), 1);
        // Cancel after OK goes back to the values of the last opening.
        d.cancel();
        EXPECT_EQ(IntOf(d.feature), before);
    }
    EXPECT_TRUE(log.take().empty());
}

TEST_F(SummaryDialogsTest, ColourSummary)
{
    SetNumber("ColorAdjustment", 2);
    // The lightness appears as a signed number, without an option label, so a negative value has
    // to keep its sign.
    SetNumber("LightenDarken", -2);
    SetNumber("ColorMode", 3);
    UpdateColorOptionsSummary();
    EXPECT_EQ(TextOf("AdvancedColorOptionsSummary"),
              "Farbkorrektur: ColorAdjustment:2&#13;Helligkeit: -2");
    // In colour mode 0 the text must be cleared, not left at the lines written for mode 3.
    SetNumber("ColorMode", 0);
    UpdateColorOptionsSummary();
    EXPECT_EQ(TextOf("AdvancedColorOptionsSummary"), "");
}

// With MarginUnits 1 the centimetre fields are the source and the inch fields follow; with 0 it is
// the other way round. The fields of the unit not selected are overwritten on each update.
TEST_F(SummaryDialogsTest, MarginsFollowTheEditedUnitAndCancelRestoresBothSets)
{
    SetNumber("MarginUnits", 1);
    setFloat("TopMarginCM", 2.54f);
    UpdateMargins();
    EXPECT_FLOAT_EQ(FloatOf("TopMarginInches"), 1.0f);
    // This margin was not edited, which shows that UpdateMargins() converts the other margins too
    // and not just the changed one.
    EXPECT_FLOAT_EQ(FloatOf("BottomMarginInches"), 0.5f);  // 1.27 cm

    SetNumber("MarginUnits", 0);
    setFloat("LeftMarginInches", 0.5f);
    setFloat("TopMarginInches", 2.0f);
    UpdateMargins();
    EXPECT_FLOAT_EQ(FloatOf("LeftMarginCM"), 1.27f);
    EXPECT_EQ(FloatOf("TopMarginCM"), 2.0f * 2.54f);

    InvokeTextOptionsDialog();
    EXPECT_TRUE(Shown("TextOptionsDialog"));
    // Changes the unit as well as a margin, so Cancel has to restore the unit along with both
    // sets. Otherwise the next update could convert from the wrong side.
    SetNumber("MarginUnits", 1);
    setFloat("TopMarginCM", 5.0f);
    UpdateMargins();
    EXPECT_FLOAT_EQ(FloatOf("TopMarginInches"), 5.0f / 2.54f);
    TextOptionsDialogCancel();
    EXPECT_FALSE(Shown("TextOptionsDialog"));
    EXPECT_EQ(IntOf("MarginUnits"), 0);
    EXPECT_EQ(FloatOf("TopMarginInches"), 2.0f);
    // Compared exactly, because a restored value must be the saved one and not the result of
    // converting there and back.
    EXPECT_EQ(FloatOf("TopMarginCM"), 2.0f * 2.54f);
    InvokeTextOptionsDialog();
    setFloat("FontSize", 12.0f);
    TextOptionsDialogOK();
    EXPECT_FALSE(Shown("TextOptionsDialog"));
    EXPECT_EQ(FloatOf("FontSize"), 12.0f);
    EXPECT_TRUE(log.take().empty());
}

// Each callback must cope with a missing dialog feature and name itself in the log, so that the
// message leads to the callback that was called.
TEST_F(SummaryDialogsTest, DialogsWithoutTheirFeatureLogWithTheCallbacksName)
{
    std::string features = kest::test::TintaraFeatures();
    for (const std::string name :
         {"TextOptionsDialog", "ColorOptionsDialog", "Custom Paper Frame"}) {
        const std::string attribute = "Name=\"" + name + "\"";
        features.replace(features.find(attribute), attribute.size(), "Name=\"Gone" + name + "\"");
    }
    load(features);
    InvokeTextOptionsDialog();
    TextOptionsDialogOK();
    TextOptionsDialogCancel();
    InvokeColorOptionsDialog();
    ColorOptionsDialogCancel();
    CustomPaperDialogOK();
    const std::string logged = log.takeText();
    // The function name, the quotes around the feature name, present in two of the messages, and
    // the closing newline are all part of the comparison, so a change to the wording of a message
    // fails here.
    for (const char* line :
         {"InvokeTextOptionsDialog() - Cannot find feature TextOptionsDialog\n",
          "TextOptionsDialogOK() - Cannot find feature \"TextOptionsDialog\"\n",
          "TextOptionsDialogCancel() - Cannot find feature \"TextOptionsDialog\"\n",
          "InvokeColorOptionsDialog() - Cannot find feature ColorOptionsDialog\n",
          "ColorOptionsDialogCancel() - Cannot find feature ColorOptionsDialog\n",
          "CustomPaperDialogOK() - Cannot find feature Custom Paper Frame\n"})
        EXPECT_THAT(logged, HasSubstr(line));
}

TEST_F(SummaryDialogsTest, AboutLabelsKeepTheirMarkupAroundWhatTheTranslatorLeft)
{
    translator.german = {{"Corvane Tintara T1", "Corvane Tintara T1"}};
    // The second run starts from labels that already carry markup. The same expected text shows
    // that the markup is not wrapped around itself a second time.
    for (int run = 0; run < 2; ++run) {
        SetAboutDialogText();
        EXPECT_EQ(TextOf("Model Label"),
                  "&lt;span weight='bold' size='18432'&gt;Corvane Tintara T1&lt;&#47;span&gt;");
        // The translator leaves the output of a key it does not know as it was.
        EXPECT_EQ(TextOf("Trademark Text Label1"),
                  "&lt;span weight='bold'&gt;Corvane Tintara T1&lt;&#47;span&gt;");
    }
}

// Title and markup size both come from the active profile: the size is 12288 here and 18432 for
// the Tintara T1, on the same loaded features.
TEST_F(SummaryDialogsTest, AboutTitleOfTheModelWithItsMarkupSize)
{
    ScopedActiveModel model(kest::kOpalisK1Profile);
    // The suffix makes the translation differ from its key, so the check fails if the label shows
    // the untranslated title.
    translator.german = {{"Corvane Opalis K1", "Corvane Opalis K1 (de)"}};
    SetAboutDialogText();
    EXPECT_EQ(TextOf("Model Label"),
              "&lt;span weight='bold' size='12288'&gt;Corvane Opalis K1 (de)&lt;&#47;span&gt;");
}

}  // namespace
