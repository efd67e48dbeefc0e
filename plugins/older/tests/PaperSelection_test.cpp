// The paper of an older first-line job in its three places (menu groups, advanced paper dialog,
// store), the paper summary, and the custom size dialog, over the Opalis Pro K2 documents.
#include <olderplugin/FirstLine.h>
#include <olderplugin/SharedRoutines.h>

#include <gtest/gtest.h>

#include <uikit/Host.h>
#include "OlderHostFixture.h"

#include <string>

extern "C" {
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
}

namespace {

class PaperSelection : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(pMainGuiXMLData, pPrintDriverXMLData);
        // The printer media item list of the paper menu, as printer status adds it.
        ASSERT_TRUE(director.parseXMLBuffer(
            "<XmlGuiDefinition><WindowFrame Name=\"Status\"><ComboBoxMain "
            "Name=\"BiDiMediaRadioMenuItemList\"/></WindowFrame></XmlGuiDefinition>"));
        ASSERT_TRUE(InitializeConstraints());
        SetEnableFlag("AdvPaperSize");
        ::bidiMediaSelectionActive = false;
    }
    // A menu item chosen: the group holds its index, then the item's callback runs.
    void chooseFromMenu(const char* group, int index, void (*callback)())
    {
        SetWidgetPropertyByName(group, "value", nullptr, index, 0, 0.0f);
        callback();
    }
    int printerMedium() { return director.widget("BiDiMediaRadioMenuItemList")->value; }
    const std::string kLetter = "- Letter (8.5 x 11\")";
};

TEST_F(PaperSelection, TheSummaryShowsTheTrayOrTheColourAndType)
{
    struct Case {
        const char* size;
        const char* tray;
        std::string summary;
    };
    const Case cases[] = {
        {"AdvLetter", "AdvTray2", kLetter + "&#13;- Tray 2"},
        {"AdvLetter", "AdvAuto", kLetter + "&#13;- Automatic&#13;- Automatic"},
        {"AdvA4", "AdvBypass", "- A4 (210 x 297 mm)&#13;- Bypass Tray"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        SetFeatureWithIndex("AdvPaperSize", features.find("AdvPaperSize")->optionIndex(c.size), 1,
                            0);
        SetFeatureWithIndex("AdvPaperTray", features.find("AdvPaperTray")->optionIndex(c.tray), 1,
                            0);
        EXPECT_TRUE(older::UpdateAdvPaperSummary(false));
        EXPECT_EQ(text("Main Media Summary"), c.summary);
        EXPECT_EQ(text("Advanced Paper Media Summary"), c.summary);
    }

    // The custom size adds its dimension; the constraints put it in the bypass tray.
    SetFeatureWithIndex("AdvPaperSize", 22, 1, 0);
    older::UpdateAdvPaperSummary(true);
    EXPECT_EQ(text("Main Media Summary"), "- Custom [8.50 x 11.00 in]&#13;- Bypass Tray");

    // Before start-up enables the size list, nothing is written.
    ClearEnableFlag("AdvPaperSize");
    SetFeatureWithIndex("AdvPaperSize", 1, 1, 0);
    older::UpdateAdvPaperSummary(false);
    EXPECT_EQ(text("Main Media Summary"), "- Custom [8.50 x 11.00 in]&#13;- Bypass Tray");
}

TEST_F(PaperSelection, AMenuChoiceReachesTheAdvancedListAndTheStore)
{
    chooseFromMenu("SMSize_A4", 4, MediaSelectionSizeCB);  // A3
    EXPECT_EQ(option("AdvPaperSize"), "AdvA3");
    EXPECT_EQ(option("QelPaperSize"), "AdvA3");
    EXPECT_FALSE(shown("Custom Paper Frame"));

    // Custom opens the custom size dialog with the size kept.
    features.setValue("CustomPaperWidth", 7.0f, nullptr, 1);
    features.SaveCustomPaperSize();
    features.setValue("CustomPaperWidth", 9.0f, nullptr, 1);
    chooseFromMenu("SMSize_A4", 22, MediaSelectionSizeCB);
    EXPECT_TRUE(shown("Custom Paper Frame"));
    EXPECT_EQ(option("QelPaperSize"), "AdvCustom");
    EXPECT_FLOAT_EQ(features.find("CustomPaperWidth")->number, 7.0f);

    // Type and colour go the same way; a tray chosen by hand clears the printer medium.
    chooseFromMenu("SMSize_A4", 1, MediaSelectionSizeCB);  // Letter: any tray again
    chooseFromMenu("SMColor_AutoColor", 2, MediaSelectionColorCB);
    EXPECT_EQ(option("QelMediaColor"), "MCBlue");
    EXPECT_EQ(option("PKeyMediaColor"), "MCBlue");
    chooseFromMenu("SMType_AutoType", 4, MediaSelectionTypeCB);
    EXPECT_EQ(option("QelPaperType"), "AdvBond");
    director.widget("BiDiMediaRadioMenuItemList")->value = 3;
    chooseFromMenu("SMTray_Auto", 2, MediaSelectionTrayCB);
    EXPECT_EQ(printerMedium(), 0);
    EXPECT_EQ(option("QelPaperTray"), "AdvTray2");
    EXPECT_EQ(option("AdvPaperTray"), "AdvTray2");

    // While the printer media callback applies a medium, the menus leave its item alone.
    director.widget("BiDiMediaRadioMenuItemList")->value = 2;
    ::bidiMediaSelectionActive = true;
    chooseFromMenu("SMColor_AutoColor", 1, MediaSelectionColorCB);
    EXPECT_EQ(printerMedium(), 2);
    ::bidiMediaSelectionActive = false;
    chooseFromMenu("SMColor_AutoColor", 3, MediaSelectionColorCB);
    EXPECT_EQ(printerMedium(), 0);  // no printer status: nothing fits
}

TEST_F(PaperSelection, TheAdvancedDialogReachesTheStoreOnlyWithOk)
{
    SetFeatureWithIndex("QelPaperSize", 0, 1, 0);  // A4 in the store
    M5InvokeAdvPaperDialog();
    EXPECT_TRUE(shown("Advanced Paper Selection Dialog"));
    EXPECT_TRUE(FeatureEnabled("CustomPaperWidth"));
    EXPECT_EQ(option("AdvPaperSize"), "AdvA4");
    SetFeatureWithIndex("AdvPaperSize", 2, 1, 0);
    SetFeatureWithIndex("PKeyMediaColor", 3, 1, 0);
    M5AdvPaperDialogCancel();
    EXPECT_FALSE(shown("Advanced Paper Selection Dialog"));
    EXPECT_FALSE(FeatureEnabled("CustomPaperWidth"));
    EXPECT_EQ(option("AdvPaperSize"), "AdvA4");
    EXPECT_EQ(option("PKeyMediaColor"), "MCAutoColor");
    EXPECT_EQ(text("Main Media Summary"), "- A4 (210 x 297 mm)&#13;- Automatic&#13;- Automatic");

    M5InvokeAdvPaperDialog();
    SetFeatureWithIndex("AdvPaperSize", 2, 1, 0);
    SetFeatureWithIndex("AdvPaperTray", 1, 1, 0);
    M5AdvPaperDialogOk();
    EXPECT_FALSE(FeatureEnabled("CustomPaperWidth"));
    EXPECT_EQ(option("QelPaperSize"), "AdvLegal");
    EXPECT_EQ(option("QelPaperTray"), "AdvTray1");
    EXPECT_EQ(option("SMSize_A4"), "SMSize_Legal");
    EXPECT_EQ(option("SMTray_Auto"), "SMTray_Tray1");
}

TEST_F(PaperSelection, UnitsConvertWhileTheFrameIsShownOrTheFlagIsSet)
{
    const auto width = [&] { return features.find("CustomPaperWidth")->number; };
    // Opened from the size menu: the sizes go into the unit chosen, whichever item's converter
    // runs.
    features.InvokeCustomPaperDialog(8.5f, 11.0f);
    SetFeatureWithIndex("PaperUnits", 1, 1, 0);
    ConvertMillimetertoInch();
    EXPECT_FLOAT_EQ(width(), 215.9f);
    SetFeatureWithIndex("PaperUnits", 0, 1, 0);
    ConvertInchtoMillimeter();
    EXPECT_FLOAT_EQ(width(), 8.5f);
    // A unit set with the frame hidden and the flag clear (the queue's settings): nothing.
    older::ShowWidget("Custom Paper Frame", false);
    SetFeatureWithIndex("PaperUnits", 1, 1, 0);
    ConvertInchtoMillimeter();
    EXPECT_FLOAT_EQ(width(), 8.5f);
    SetFeatureWithIndex("PaperUnits", 0, 1, 0);
    ConvertMillimetertoInch();

    SetEnableFlag("CustomPaperWidth");
    SetFeatureWithIndex("PaperUnits", 1, 1, 0);
    ConvertInchtoMillimeter();
    EXPECT_FLOAT_EQ(width(), 215.9f);
    EXPECT_FLOAT_EQ(features.find("CustomPaperHeight")->number, 279.4f);
    ConvertInchtoMillimeter();  // the same unit again converts nothing
    EXPECT_FLOAT_EQ(width(), 215.9f);
    SetFeatureWithIndex("PaperUnits", 0, 1, 0);
    ConvertMillimetertoInch();
    EXPECT_FLOAT_EQ(width(), 8.5f);

    // OK keeps the size and shows it; Defaults puts the definition's back; Cancel the opening's.
    features.setValue("CustomPaperWidth", 10.0f, nullptr, 1);
    OkCustomCB();
    EXPECT_FALSE(shown("Custom Paper Frame"));
    float w = 0, h = 0;
    std::string units;
    ASSERT_TRUE(features.GetCustomPaperInfo(w, h, units));
    EXPECT_FLOAT_EQ(w, 10.0f);
    EXPECT_EQ(units, "in");
    CustomDefCB();
    EXPECT_FLOAT_EQ(width(), 8.5f);
    features.InvokeCustomPaperDialog(6.0f, 9.0f);
    features.setValue("CustomPaperWidth", 7.0f, nullptr, 1);
    CancelCustomCB();
    EXPECT_FLOAT_EQ(width(), 6.0f);
}

}  // namespace
