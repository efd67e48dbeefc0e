// The Opalis K11, the Opalis K9's model code with the model's own facts: the finishing picture's
// eight steps, the booklet's sheets and the special pages' sizes in the model's order, both
// colour modes written black and white, the separator colours with the custom ones before Other,
// the line's consumables and the start-up's picture.
#include "OneTonerFixture.h"

#include <olderplugin/PageSetup.h>
#include <olderplugin/SpecialPages.h>

#include <gmock/gmock.h>

#include "ZoltTicketCapture.h"

namespace {

using namespace onetoner_test;
using ::testing::HasSubstr;
using ::testing::Not;

class OpalisK11 : public OneTonerFixture {
  protected:
    void SetUp() override
    {
        useModel("OpalisK11");
        OneTonerFixture::SetUp();
    }
};

TEST_F(OpalisK11, TheWindowAndTheLinesStatus)
{
    ASSERT_TRUE(startUp(1));
    EXPECT_EQ(text("Model Label"), "<span weight='bold' size=\"24576\">Opalis K11</span>");
    EXPECT_STREQ(model().deviceMimic, "icon/kv_OpalisK11/DeviceMimic.gif");
    // One black toner and six trays, each on the full scale of 1; the toner tooltip on the
    // line's scale (a level of 125 is 1%).
    ASSERT_EQ(model().consumables.size(), 7u);
    EXPECT_EQ(model().consumables[6].index, 5);
    EXPECT_EQ(model().consumables[6].maximumLevel, 1);
    ASSERT_EQ(model().tonerFullLevels.size(), 1u);
    EXPECT_EQ(model().tonerFullLevels[0], 12500);
    EXPECT_EQ(model().updateOffTabConsumableStatus, nullptr);
}

// Eight steps, one a click and from the last back to the first; the fifth click from no
// finishing (step 5) shows the bi-fold with fold option 1.
TEST_F(OpalisK11, TheFinishingPictureStepsThroughEightPictures)
{
    ASSERT_TRUE(startUp(1));
    bind("BMStaplingCB", BMStaplingCB);
    select("InstOptFinisher", "LCSS2K");
    select("HolePunchUnits", "HolePunchTrue");
    const struct {
        int staple, punch, fold;
        const char* picture;
    } steps[] = {
        {0, 0, 0, "NoFinishing"},        {1, 0, 0, "Finishing1Staple"},
        {2, 0, 0, "Finishing2Staple"},   {3, 0, 0, "Finishing4Staple"},
        {0, 1, 0, "FinishingHolePunch"}, {0, 0, 1, "FinishingBiFold"},
        {0, 0, 2, "FinishingCFold"},     {0, 0, 3, "FinishingZFold"},
    };
    const QelFeature* picture = features.find("FinishingMimic");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->options.size(), 12u);
    for (int from = 0; from < 8; ++from) {
        SCOPED_TRACE(from);
        older::finishingPictureStep = from;
        FinishingMimicCB();
        const int to = from == 7 ? 0 : from + 1;
        EXPECT_EQ(older::finishingPictureStep, to);
        const auto& step = steps[to];
        EXPECT_EQ(features.find("FinishingSelection_NoStaple")->index, step.staple);
        EXPECT_EQ(features.find("FinishingSelection_NoPunch")->index, step.punch);
        EXPECT_EQ(features.find("FinishingSelection_NoFold")->index, step.fold);
        EXPECT_EQ(option("FinishingMimic"), step.picture);
    }
    older::finishingPictureStep = 0;
    for (int click = 0; click < 5; ++click) FinishingMimicCB();
    EXPECT_EQ(option("FinishingMimic"), "FinishingBiFold");
    EXPECT_EQ(features.find("FinishingSelection_NoFold")->index, 1);
}

// The finishing menu's groups, features and widgets alike, take the job's staple, punch and fold
// choices (as the start-up has them do before the window is set up or the job printed).
TEST_F(OpalisK11, TheFinishingMenuFollowsTheFinishing)
{
    ASSERT_TRUE(startUp(1));
    select("InstOptFinisher", "LCSS2K");
    select("PKeyStapleVisible", "DualStaple");
    select("FoldOptions", "CTriFold");
    older::PresetBMStaplingOpts();
    EXPECT_EQ(features.find("FinishingSelection_NoStaple")->index, 2);
    EXPECT_EQ(features.find("FinishingSelection_NoPunch")->index, 0);
    EXPECT_EQ(features.find("FinishingSelection_NoFold")->index, 2);
    EXPECT_EQ(value("FinishingSelection_NoStaple"), 2);
    EXPECT_EQ(value("FinishingSelection_NoFold"), 2);
}

// Both colour modes write the black-and-white line; the separator colours 14 to 20 are the
// custom ones, 21 Other.
TEST_F(OpalisK11, TheColourModeAndTheSeparatorColoursInTheTicket)
{
    ASSERT_TRUE(startUp(1));
    EXPECT_EQ(option("ColorMode"), "CCBlackAndWhite");
    for (const char* mode : {"CCAutomatic", "CCBlackAndWhite"}) {
        SCOPED_TRACE(mode);
        select("ColorMode", mode);
        PrintButtonInvocation();
        EXPECT_THAT(printed(), HasSubstr("%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n"));
    }
    // Separators go between transparencies.
    select("AdvPaperType", "AdvTransparency");
    select("SeparatorType", "PrintedSeparator");
    ASSERT_EQ(option("SeparatorType"), "PrintedSeparator");
    const struct {
        const char* option;
        const char* name;
    } colours[] = {{"SeparatorCustom1", "Custom1"},        {"SeparatorCustom3", "Custom3"},
                   {"SeparatorCustom7", "Custom7"},        {"SeparatorOther", "Other"},
                   {"SeparatorPrtrDef", "System-Default"}, {"SeparatorOrange", "Orange"}};
    for (const auto& c : colours) {
        SCOPED_TRACE(c.option);
        select("SeparatorColor", c.option);
        ASSERT_EQ(option("SeparatorColor"), c.option);
        ASSERT_EQ(option("SeparatorType"), "PrintedSeparator");
        PrintButtonInvocation();
        EXPECT_THAT(printed(),
                    HasSubstr("%%OID_ATT_INTERLEAVE_COLOR \"" + std::string(c.name) + "\";\n"));
    }
    // The separators' options in the model's order.
    const QelFeature* separators = features.find("SeparatorColor");
    ASSERT_NE(separators, nullptr);
    ASSERT_EQ(separators->options.size(), 22u);
    EXPECT_EQ(separators->options[14].keyword, "SeparatorCustom1");
    EXPECT_EQ(separators->options[21].keyword, "SeparatorOther");
}

}  // namespace

namespace {

using namespace onetoner_test;
using ::testing::HasSubstr;
using ::testing::Not;

class OpalisK11Road : public OneTonerFixture {
  protected:
    void SetUp() override
    {
        useModel("OpalisK11");
        OneTonerFixture::SetUp();
    }
};

// The header ends with the single dictionary; the copies (0 counts as 1) and every feature put
// their keys into it, and one setpagedevice after the features applies it.
TEST_F(OpalisK11Road, OneDictionaryFilledByTheFeaturesAndAppliedOnce)
{
    ASSERT_TRUE(startUp(1));
    SetFeatureOptValue("Copies", "2", 1);
    select("Duplex", "NoTumble");
    PrintButtonInvocation();
    const std::string job = printed();
    const std::string dictionary =
        "\n%% Single setpagedevice dictionary\n  userdict /corvane$setpagedevice <<\n"
        "     /Collate true\n     /FaceUpDown false\n     /Jog 3\n"
        "     /MediaType (Unspecified)\n     /MediaColor (Unspecified)\n     /Staple 0\n"
        "     /Punch 0\n     /Booklet false\n     /LeadingEdge 2\n     /Fold 0\n"
        "     /Duplex false\n     /Tumble false\n     /MediaPosition null\n"
        "     /ManualFeed false\n     /OutputType null\n     /PageSize [612 792]\n"
        "     /ImagingBBox null\n     /NumCopies 1\n     /PostRenderingEnhance true\n"
        "     /HWResolution [600 600]\n  >> put\n\n%%EndComments\n";
    EXPECT_THAT(job, HasSubstr(dictionary));
    EXPECT_THAT(job,
                HasSubstr("%%BeginFeature: *Copies\ncorvane$setpagedevice /NumCopies 2 put\n"));
    EXPECT_THAT(job, HasSubstr("%%BeginFeature: *Duplex NoTumble\ncorvane$setpagedevice /Duplex "
                               "true put corvane$setpagedevice /Tumble false put\n"));
    const std::size_t invocation = job.find(
        "%%BeginFeature: *Single setpagedevice invocation\n"
        "corvane$setpagedevice setpagedevice\n%%EndFeature\n} stopped cleartomark\n%%EndSetup\n\n");
    ASSERT_NE(invocation, std::string::npos) << job;
    // No feature applies a page device of its own.
    EXPECT_EQ(job.find(">> setpagedevice"), std::string::npos) << job;
    EXPECT_GT(invocation, job.rfind("%%BeginFeature: *QelPaperSize"));

    SetFeatureOptValue("Copies", "0", 1);
    PrintButtonInvocation();
    EXPECT_THAT(printed(), HasSubstr("corvane$setpagedevice /NumCopies 1 put\n"));
}

// Standard accounting: with the prompt for every job the Print button opens it filled in from the
// default IDs and prints nothing yet; without the prompt the job prints at once with the
// defaults.
TEST_F(OpalisK11Road, ThePromptOpensWithTheDefaultIdsAndNoPromptPrintsAtOnce)
{
    ASSERT_TRUE(startUp(1));
    select("JBAEnabled", "StandardAccounting");
    select("AcctPrompt", "AcctPromptAlways");
    SetFeatureOptValue("DefUserID", "u1", 1);
    setText("JBAAudUserID", "");
    PrintButtonInvocation();
    EXPECT_TRUE(shown("CorvaneJBADialog"));
    EXPECT_EQ(entry("JBAAudUserID"), "u1");
    EXPECT_EQ(printed(), "");

    select("AcctPrompt", "AcctPromptNone");
    PrintButtonInvocation();
    EXPECT_THAT(printed(), HasSubstr("%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,u1\";\n"));
}

// Covers on a booklet job: the same paper front and back (type 2) makes a front cover alone,
// different papers (type 3) both; the printing choices are none, side one and both sides.
TEST_F(OpalisK11Road, ABookletJobsSameCoversAreAFrontCoverAlone)
{
    ASSERT_TRUE(startUp(1));
    const auto ticket = [this](int type, bool booklet) {
        delete pSPObjList;
        pSPObjList = new SpecialPagesObjectList;
        auto* cover = new SpecialPagesObject;
        cover->setPageType(type);
        pSPObjList->addSpecialPage(cover);
        select("PageLayout", booklet ? "BookletLayout" : "PagesPerSheet");
        return ZoltTicketCapture(root / "job.ps");
    };
    SetFeatureWithIndex("SPFCoverPrintingOptions", 1, 4, 0);
    SetFeatureWithIndex("SPBCoverPrintingOptions", 2, 4, 0);
    const std::string front =
        "\t\t<cover-front syntax=\"collection\">\n\t\t\t<cover-type "
        "syntax=\"keyword\">print-front</cover-type>\n";
    const std::string back =
        "\t\t<cover-back syntax=\"collection\">\n\t\t\t<cover-type "
        "syntax=\"keyword\">print-both</cover-type>\n";
    std::string written = ticket(2, true);
    EXPECT_THAT(written, HasSubstr(front)) << written;
    EXPECT_THAT(written, Not(HasSubstr("cover-back"))) << written;
    written = ticket(3, true);
    EXPECT_THAT(written, HasSubstr(front));
    EXPECT_THAT(written, HasSubstr(back)) << written;
    written = ticket(2, false);
    EXPECT_THAT(written, HasSubstr(back)) << written;
    delete pSPObjList;
    pSPObjList = nullptr;
}

}  // namespace
