// Finishing, N-up and the installable finisher of the older first line over the Opalis Pro K2
// documents: the finishing menu, picture and summary kept in step, the N-up buttons, and the
// finishing block the finisher shows.
#include <olderplugin/FirstLine.h>

#include <gtest/gtest.h>

#include <uikit/Host.h>
#include "OlderHostFixture.h"

#include <string>

extern "C" {
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
}

namespace {

class Finishing : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(pMainGuiXMLData, pPrintDriverXMLData);
        bind("BMStaplingCB", BMStaplingCB);
        ASSERT_TRUE(InitializeConstraints());
        SetFeatureWithIndex("InstOptFinisher", 4, 1, 0);  // the booklet maker
        SetFeatureWithIndex("HolePunchUnits", 1, 1, 0);   // with its punch unit
        older::finishingPictureStep = 0;
        older::currentNupButton = 1;
    }
    // A finishing menu item chosen: its group takes the index, the group's callback runs.
    void chooseFromMenu(const char* group, int index)
    {
        SetWidgetPropertyByName(group, "value", nullptr, index, 0, 0.0f);
        BMStaplingCB();
    }
    bool sensitive(const char* widget) { return director.widget(widget)->sensitive; }
};

TEST_F(Finishing, ThePictureCyclesThroughSixStepsBackToNoFinishing)
{
    const char* const summaries[] = {
        "- 1 Staple&#13;- None&#13;- No Folding",
        "- 2 Staples&#13;- None&#13;- No Folding",
        "- Multiple Staples&#13;- None&#13;- No Folding",
        "- None&#13;- Hole Punch&#13;- No Folding",
        "- None&#13;- None&#13;- Booklet Fold",
        "No Finishing",
    };
    const char* const pictures[] = {"Finishing1Staple",   "Finishing2Staple", "Finishing4Staple",
                                    "FinishingHolePunch", "FinishingBiFold",  "NoFinishing"};
    for (int click = 0; click < 6; ++click) {
        SCOPED_TRACE(click);
        FinishingMimicCB();
        EXPECT_EQ(older::finishingPictureStep, (click + 1) % 6);
        EXPECT_EQ(text("BookletFinishing Summary"), summaries[click]);
        EXPECT_EQ(option("FinishingMimic"), pictures[click]);
    }
    EXPECT_EQ(option("PKeyCollateStaple"), "NoStaple");
    EXPECT_EQ(option("FoldOptions"), "NoFold");
}

TEST_F(Finishing, TheMenuExcludesBookletFinishingWhileAnythingElseIsChosen)
{
    chooseFromMenu("FinishingSelection_NoStaple", 2);
    chooseFromMenu("FinishingSelection_NoPunch", 1);
    EXPECT_EQ(text("BookletFinishing Summary"), "- 2 Staples&#13;- Hole Punch&#13;- No Folding");
    EXPECT_EQ(option("PKeyCollateStaple"), "DualStaple");
    EXPECT_EQ(option("PKeyPunchFold"), "HolePunchOn");
    EXPECT_EQ(option("BookletFinishing"), "NoneFold");
    EXPECT_FALSE(sensitive("BookletFinishing"));
    // The picture's step follows the menu: punching with staples keeps the staple step.
    EXPECT_EQ(older::finishingPictureStep, 0);

    chooseFromMenu("FinishingSelection_NoStaple", 0);
    EXPECT_EQ(older::finishingPictureStep, 4);  // punching alone
    chooseFromMenu("FinishingSelection_NoPunch", 0);
    EXPECT_TRUE(sensitive("BookletFinishing"));
    EXPECT_EQ(text("BookletFinishing Summary"), "No Finishing");

    // Booklet finishing alone shows only itself.
    SetFeatureWithIndex("BookletFinishing", 2, 1, 0);
    chooseFromMenu("FinishingSelection_NoFold", 0);
    EXPECT_EQ(text("BookletFinishing Summary"), "&#13;- Booklet Fold and Staple");
    EXPECT_EQ(older::FinishingSummary(0, 0, 0, 1), "&#13;- Booklet Fold");

    // The features set elsewhere reach the menu and the summary.
    SetFeatureWithIndex("BookletFinishing", 0, 1, 0);
    SetFeatureWithIndex("PKeyCollateStaple", 1, 1, 0);
    older::PresetBMStaplingOpts();
    EXPECT_EQ(option("FinishingSelection_NoStaple"), "FinishingSelection_SingleStaple");
    EXPECT_EQ(text("BookletFinishing Summary"), "- 1 Staple&#13;- None&#13;- No Folding");
}

TEST_F(Finishing, TheChosenNupButtonIsInsensitive)
{
    SelectNupRadio4();
    SelectNupRadio9();
    EXPECT_TRUE(sensitive("Nup4Button"));
    EXPECT_FALSE(sensitive("Nup9Button"));
    EXPECT_EQ(option("NUpSetting"), "Nup9");
    SelectNupRadio9();  // the button already chosen changes nothing
    EXPECT_EQ(option("NUpSetting"), "Nup9");
    // Code that sets the choice moves the buttons with it; the 9 Up button then sets it again.
    SetFeatureWithIndex("NUpSetting", 1, 1, 0);
    EXPECT_FALSE(sensitive("Nup2Button"));
    EXPECT_TRUE(sensitive("Nup9Button"));
    EXPECT_EQ(older::currentNupButton, 2);
    SelectNupRadio9();
    EXPECT_EQ(option("NUpSetting"), "Nup9");
    EXPECT_FALSE(sensitive("Nup9Button"));
    SelectBookletLayout();
    EXPECT_EQ(older::currentNupButton, 1);
    EXPECT_FALSE(sensitive("Nup9Button"));  // no widget touched
}

TEST_F(Finishing, TheFinisherChoosesTheFinishingBlock)
{
    struct Case {
        int finisher;
        bool outputBin, booklet;
    };
    for (const Case c :
         {Case{0, false, false}, Case{1, true, false}, Case{3, true, false}, Case{4, true, true}}) {
        SCOPED_TRACE(c.finisher);
        SetFeatureWithIndex("InstOptFinisher", c.finisher, 1, 0);
        InstOptFinisherCB();
        EXPECT_EQ(shown("OutputBin Label"), c.outputBin);
        EXPECT_EQ(shown("PKeyOutputDest"), c.outputBin);
        EXPECT_EQ(shown("BookletFinishingFixed"), c.booklet);
        EXPECT_EQ(shown("NonBookletFinishingFixed"), !c.booklet);
    }
}

}  // namespace
