// The colour printer without fax on the shared code: the unit switch of the custom size, the
// job types and booklet finishings it loads, and its Print button without accounting.
#include <productplugin/MediaDialogs.h>

#include <gtest/gtest.h>

#include <productplugin/FinishingDialogs.h>
#include <productplugin/PrintButton.h>
#include <productplugin/SpecialPagesObjectList.h>

#include "DialogTestSupport.h"
#include "TicketTestSupport.h"
#include "profiles/RavelR2.h"

namespace {

using kest::test::NumberOf;
using kest::test::SetNumber;

class RavelR2Test : public ::testing::Test {
  protected:
    void SetUp() override
    {
        static const std::string features = kest::test::ModelFeatures("RavelR2");
        ASSERT_TRUE(kest::test::LoadModel(features));
        log.take();
    }

    kest::test::ScopedActiveModel model{kest::kRavelR2Profile};
    kest::test::LogCapture log;
};

float FloatOf(const char* feature)
{
    float value = -1.0f;
    EXPECT_TRUE(GetFeatureFloatValue(feature, "CurrentFloatValue", value)) << feature;
    return value;
}

void SetFloats(const char* width, float widthValue, const char* height, float heightValue)
{
    ASSERT_TRUE(SetFeatureFloatValue(width, "CurrentFloatValue", widthValue));
    ASSERT_TRUE(SetFeatureFloatValue(height, "CurrentFloatValue", heightValue));
}

// One run from the plugin's load: the unit shown starts at inches; a switch fills the pair of the
// new unit from the pair of the unit shown before it (with the custom size chosen, in single
// precision), the same unit again converts nothing, a switch with another size converts nothing
// and is the unit shown from then on, and a unit set elsewhere (Defaults, a ticket, -o: the
// media summary follows it) is the one the next switch converts from.
TEST_F(RavelR2Test, ConvertMediaUnitsFillsThePairOfTheNewUnit)
{
    SetFloats("PaperWidthInches", 8.5f, "PaperHeightInches", 11.0f);
    SetFloats("PaperWidthMM", 100.0f, "PaperHeightMM", 150.0f);
    SetNumber("AdvPaperSize", 25);
    SetNumber("PaperUnits", 0);
    ConvertMediaUnits();  // inches already
    EXPECT_EQ(FloatOf("PaperWidthMM"), 100.0f);
    EXPECT_EQ(FloatOf("PaperWidthInches"), 8.5f);

    SetNumber("PaperUnits", 1);
    ConvertMediaUnits();
    EXPECT_EQ(static_cast<double>(FloatOf("PaperWidthMM")), 215.89999389648438);
    EXPECT_EQ(static_cast<double>(FloatOf("PaperHeightMM")), 279.3999938964844);
    // The same unit again: nothing.
    SetFloats("PaperWidthInches", 5.0f, "PaperHeightInches", 7.0f);
    ConvertMediaUnits();
    EXPECT_EQ(static_cast<double>(FloatOf("PaperWidthMM")), 215.89999389648438);

    SetFloats("PaperWidthMM", 210.0f, "PaperHeightMM", 297.0f);
    SetNumber("PaperUnits", 0);
    ConvertMediaUnits();
    EXPECT_EQ(static_cast<double>(FloatOf("PaperWidthInches")), 8.267716407775879);
    EXPECT_EQ(static_cast<double>(FloatOf("PaperHeightInches")), 11.692914009094238);

    // Another size converts nothing, and the unit it switched to is the one shown after.
    SetNumber("AdvPaperSize", 3);
    SetNumber("PaperUnits", 1);
    ConvertMediaUnits();
    EXPECT_EQ(FloatOf("PaperWidthMM"), 210.0f);
    SetNumber("AdvPaperSize", 25);
    ConvertMediaUnits();
    EXPECT_EQ(FloatOf("PaperWidthMM"), 210.0f);

    // Inches set without a switch: the next switch converts the inches typed.
    SetNumber("PaperUnits", 0);
    kest::FollowShownPaperUnit();
    SetFloats("PaperWidthInches", 5.0f, "PaperHeightInches", 7.0f);
    SetNumber("PaperUnits", 1);
    ConvertMediaUnits();
    EXPECT_EQ(FloatOf("PaperWidthMM"), 5.0f * 25.4f);
    EXPECT_EQ(FloatOf("PaperHeightMM"), 7.0f * 25.4f);
    EXPECT_TRUE(log.take().empty());
}

std::string Finishings(std::initializer_list<const char*> values)
{
    std::string text = "<finishings syntax=\"1setOf\">";
    for (const char* value : values)
        text += "<value syntax=\"integer\">" + std::string(value) + "</value>";
    return text + "</finishings>";
}

// The job types by the model's numbering (a job held for personal release comes back held; a
// hold of any other kind is not read), and the booklet finishings of the folding finishers at
// its finisher options 2 and 3.
TEST_F(RavelR2Test, LoaderMapsJobTypesAndBookletFinishingsByTheModel)
{
    SpecialPagesObjectList list;
    pSPObjList = &list;
    const std::string disposition = "<job-save-disposition syntax=\"collection\">";
    constexpr int kUnchanged = -1;
    const struct {
        const char* name;
        std::string ticket;
        int finisher;
        int jobType, stapling, punching, booklet;
    } cases[] = {
        {"none", disposition + "<save-disposition>none</save-disposition></job-save-disposition>",
         0, 0, 2, 1, 3},
        {"save-only",
         disposition + "<save-disposition>save-only</save-disposition></job-save-disposition>", 0,
         3, 2, 1, 3},
        {"secure", "<job-password>x</job-password><proof-print/>", 0, 1, 2, 1, 3},
        {"proof", "<proof-print/>", 0, 2, 2, 1, 3},
        {"personal release", "<job-hold-until>personal-release</job-hold-until>", 0, 4, 2, 1, 3},
        {"held indefinitely", "<job-hold-until>indefinite</job-hold-until>", 0, kUnchanged, 2, 1,
         3},
        {"fold and staple, office", Finishings({"110"}), 1, kUnchanged, 2, 1, 3},
        {"fold, office", Finishings({"111"}), 1, kUnchanged, 2, 1, 3},
        {"fold and staple, professional", Finishings({"110"}), 2, kUnchanged, 0, 0, 4},
        {"fold, professional", Finishings({"111"}), 2, kUnchanged, 0, 0, 3},
        {"fold and staple, booklet maker", Finishings({"110"}), 3, kUnchanged, 0, 0, 2},
        {"fold, booklet maker", Finishings({"111"}), 3, kUnchanged, 0, 0, 1},
        {"none then staple", Finishings({"3", "20"}), 0, kUnchanged, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetNumber("InstOptFinisher", c.finisher);
        SetNumber("Stapling", 2);
        SetNumber("Punching", 1);
        SetNumber("BookletFinishing", 3);
        SetNumber("JobType", 4);
        if (c.jobType == kUnchanged || c.jobType == 4) SetNumber("JobType", 2);
        const int start = NumberOf("JobType");
        ASSERT_TRUE(kest::test::ApplyTicket(kest::test::TicketDocument(c.ticket), false));
        EXPECT_EQ(NumberOf("JobType"), c.jobType == kUnchanged ? start : c.jobType);
        EXPECT_EQ(NumberOf("Stapling"), c.stapling);
        EXPECT_EQ(NumberOf("Punching"), c.punching);
        EXPECT_EQ(NumberOf("BookletFinishing"), c.booklet);
    }
    pSPObjList = nullptr;
}

// The booklet options dialog is the base plugin's: its finishers fold, and Cancel puts the
// booklet finishing back with the layout.
TEST_F(RavelR2Test, BookletDialogCancelRestoresTheBookletFinishing)
{
    SetNumber("BookletFinishing", 1);
    SetNumber("PageLayout", 0);
    InvokeBookletOptionsDialog();
    EXPECT_TRUE(kest::test::Shown("BookletOptionsDialog"));
    SetNumber("BookletFinishing", 2);
    SetNumber("PageLayout", 1);
    BookletOptionsDialogCancel();
    EXPECT_FALSE(kest::test::Shown("BookletOptionsDialog"));
    EXPECT_EQ(NumberOf("BookletFinishing"), 1);
    EXPECT_EQ(NumberOf("PageLayout"), 0);
}

// No accounting gate: the Print button reads none of the accounting features the model lacks.
TEST_F(RavelR2Test, PrintButtonAsksOnlyForThePasscode)
{
    SetNumber("JobType", 1);
    SetNumber("PromptForPassCode", 1);
    PrintButtonInvocation();
    EXPECT_TRUE(kest::test::Shown("SecureDialog"));
    EXPECT_TRUE(log.take().empty());
    SetNumber("JobType", 2);
    EXPECT_EXIT(PrintButtonInvocation(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
