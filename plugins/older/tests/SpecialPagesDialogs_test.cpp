// The special pages dialogs over the Opalis Pro K2 documents: page lists turned into entries, the
// tab stock setup, the cover synchronisation and summaries, editing and removing covers and
// inserts.
#include <olderplugin/SpecialPages.h>

#include <gtest/gtest.h>

#include <uikit/Host.h>
#include "OlderHostFixture.h"
#include "SpecialPagesTestSupport.h"

#include <string>

extern "C" {
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
}

namespace {

using namespace older;
using namespace older::firstline;

class SpecialPagesDialogs : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(pMainGuiXMLData, pPrintDriverXMLData);
        SPDialogState() = SpecialPagesDialogState{};
    }
    void TearDown() override
    {
        SpecialPagesReset();
        OlderHostFixture::TearDown();
    }
    void choose(const char* feature, int index)
    {
        ASSERT_TRUE(SetFeatureWithIndex(feature, index, 4, 0)) << feature;
    }
    // The host of these tests binds no callbacks: a choice runs its menu's callback here.
    void choose(const char* feature, int index, void (*callback)())
    {
        choose(feature, index);
        callback();
    }
    static void type(const char* entry, const char* text) { TypeInto(entry, text); }
    static int index(const char* feature) { return FeatureIndex(feature); }
};

TEST_F(SpecialPagesDialogs, PageListsBecomeOneInsertPerPageAndOneExceptionPerRun)
{
    SPInvokeAddExceptionsUI();
    EXPECT_TRUE(shown("SP Add Exception Dialog"));
    type("ExceptionPages", "1,3-5, 7");
    choose("ExceptionDuplex", 3);
    SPAddExceptionsOK();
    EXPECT_FALSE(shown("SP Add Exception Dialog"));
    ASSERT_EQ(pSPObjList->size(), 3u);
    EXPECT_EQ(pSPObjList->at(1)->getRangeText(), "3-5");
    EXPECT_EQ(pSPObjList->at(1)->getDuplexType(), 3);

    SPInvokeAddInsertsUI();
    choose("SPAddInsertOptions", 1);
    type("InsertedPages", "1,3-5, 7");
    SPAddInsertsOK();
    EXPECT_FALSE(shown("SP Add Insert Dialog"));
    EXPECT_EQ(pSPObjList->getInsertCount(), 5);
    EXPECT_EQ(pSPObjList->size(), 8u);
    EXPECT_EQ(director.widget("SpecialPagesList")->rows.size(), 8u);

    // A refused list keeps the dialog open and adds nothing.
    SPInvokeAddInsertsUI();
    choose("SPAddInsertOptions", 1);
    type("InsertedPages", "0");
    SPAddInsertsOK();
    EXPECT_TRUE(shown("SP Add Insert Dialog"));
    EXPECT_EQ(CurrentPopupText(), "The minimum exception page number allowed is 1.");
    EXPECT_EQ(pSPObjList->size(), 8u);
}

TEST_F(SpecialPagesDialogs, ChoosingTabStockOpensTheTabSetupOncePerArming)
{
    SPInvokeAddInsertsUI();
    choose("InsertType_AutoType", 6, InsertMediaSelectionCB);
    EXPECT_TRUE(shown("InsertPreCutTabSetupDialog"));
    SetFeatureOptValue("NumberInSequence2", "5", 1);
    SPTabStockSetupOk();
    EXPECT_FALSE(shown("InsertPreCutTabSetupDialog"));
    EXPECT_EQ(SPDialogState().tabCount, 5);
    choose("InsertColor_AutoColor", 2, InsertMediaSelectionCB);
    EXPECT_FALSE(shown("InsertPreCutTabSetupDialog"));
    choose("InsertType_AutoType", 2, InsertMediaSelectionCB);
    choose("InsertType_AutoType", 6, InsertMediaSelectionCB);
    EXPECT_TRUE(shown("InsertPreCutTabSetupDialog"));
    SPTabStockSetupCancel();
    EXPECT_FALSE(shown("InsertPreCutTabSetupDialog"));

    // The tab count goes into the inserts saved after it.
    choose("SPAddInsertOptions", 0);
    SPAddInsertsOK();
    ASSERT_EQ(pSPObjList->size(), 1u);
    EXPECT_EQ(pSPObjList->at(0)->getNumberInSequence(), 5);
}

TEST_F(SpecialPagesDialogs, BothCoversKeepTheBackMediaLikeTheFront)
{
    SPInvokeAddCoversUI();
    EXPECT_TRUE(shown("Add Cover Special Pages Dialog"));
    EXPECT_EQ(text("SPBackCover Summary"), "- Use Job Setting");
    choose("SPCoverOptions", 2, CoverOptionChange);
    choose("CFSize_JobSize", 2, CFMediaSelectionCB);
    EXPECT_EQ(index("CBSize_JobSize"), 2);
    EXPECT_EQ(text("SPFrontCover Summary"), "- Letter&#13;- Automatic&#13;- Automatic");
    SPAddCoversOk();
    EXPECT_FALSE(shown("Add Cover Special Pages Dialog"));
    ASSERT_NE(pSPObjList->fetchCoverPage(), nullptr);
    EXPECT_EQ(pSPObjList->fetchCoverPage()->getPageType(), kFrontAndBackCovers);
    EXPECT_EQ(pSPObjList->fetchCoverPage()->getBCPaperSizeId(), 2);

    // Editing through "Covers..." and choosing "No Covers" removes it.
    POInvokeCoversUI();
    EXPECT_TRUE(SPDialogState().editing);
    EXPECT_EQ(index("SPCoverOptions"), 2);
    choose("SPCoverOptions", 0);
    SPAddCoversOk();
    EXPECT_FALSE(pSPObjList->coverDefined());
    EXPECT_EQ(pSPObjList->size(), 0u);
}

TEST_F(SpecialPagesDialogs, AnEditedInsertChangesTheEntryOfItsRow)
{
    SPInvokeAddInsertsUI();
    choose("SPAddInsertOptions", 1);
    type("InsertedPages", "4");
    SPAddInsertsOK();
    ASSERT_EQ(pSPObjList->size(), 1u);
    SetWidgetPropertyByName("SpecialPagesList", "Value", nullptr, 0, 0, 0.0f);
    SPListItemSelected();
    EXPECT_TRUE(director.widget("Special Pages Edit Button")->sensitive);
    SPListEdit();
    EXPECT_TRUE(shown("SP Add Insert Dialog"));
    EXPECT_EQ(director.widget("SP Add Insert Dialog")->title, "Edit Inserts");
    type("InsertedPages", "6");
    choose("InsertSize_JobSize", 1);
    SPAddInsertsOK();
    ASSERT_EQ(pSPObjList->size(), 1u);
    EXPECT_EQ(pSPObjList->at(0)->getRangeText(), "6");
    EXPECT_EQ(pSPObjList->at(0)->getPaperSizeId(), 1);
    EXPECT_FALSE(SPDialogState().editing);

    SPListDeleteAll();
    EXPECT_EQ(pSPObjList->size(), 0u);
}

TEST_F(SpecialPagesDialogs, CancelPutsTheDialogsFeaturesBack)
{
    SPInvokeAddExceptionsUI();
    choose("ExceptionDuplex", 2);
    SPAddExceptionsCancel();
    EXPECT_EQ(index("ExceptionDuplex"), 0);
    EXPECT_FALSE(shown("SP Add Exception Dialog"));
    SPInvokeAddCoversUI();
    choose("SPFCoverPrintingOptions", 1);
    SPAddCoversCancel();
    EXPECT_EQ(index("SPFCoverPrintingOptions"), 0);
}

// A model of the line with a custom size for inserts and exceptions (the Opalis Pro K2 has none):
// its frame, the unit radio items and the two sizes.
const char* const kCustomSizeGui = R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window" Title="Main"><FixedContainer Name="MainFixed"/></WindowFrame>
  <DialogWindow Name="Special Custom Paper Frame" Title="Custom Size Setup">
    <FixedContainer Name="SP Custom Fixed">
      <RadioButton Name="SPPaperUnits"><RadioButtonItem Name="SPSizeInches"/>
        <RadioButtonItem Name="SPMillimeters"/></RadioButton>
      <SpinBox Name="SPCustomPaperWidth" AdjLowerLimit="0" AdjUpperLimit="9999"/>
      <SpinBox Name="SPCustomPaperHeight" AdjLowerLimit="0" AdjUpperLimit="9999"/>
    </FixedContainer>
  </DialogWindow>
</XmlGuiDefinition>)";
const char* const kCustomSizeFeatures = R"(<PrintDriver Version="0.1"><DocumentProperties>
<QelFeatures>
 <Feature Keyword="SPPaperUnits" Default="0"><Select Type="Static">
   <Option Keyword="SPSizeInches" Value="0"/><Option Keyword="SPMillimeters" Value="1"/></Select>
 </Feature>
 <Feature Keyword="SPCustomPaperWidth" Default="8.5"><Spin Max="9999"/></Feature>
 <Feature Keyword="SPCustomPaperHeight" Default="11"><Spin Max="9999"/></Feature>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)";

class SpecialCustomSize : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(kCustomSizeGui, kCustomSizeFeatures);
        SetEnableFlag("SPCustomPaperWidth");
    }
    float size(const char* feature)
    {
        int at = 0;
        return GetFeatureOptValue(feature, &at);
    }
    std::string info()
    {
        float width = 0;
        float height = 0;
        std::string text = "- Custom";
        GetSPCustomPaperInfo(width, height, text);
        EXPECT_FLOAT_EQ(width, size("SPCustomPaperWidth"));
        EXPECT_FLOAT_EQ(height, size("SPCustomPaperHeight"));
        return text;
    }
};

// A custom size's text holds its numbers whole, however long.
TEST_F(SpecialCustomSize, ACustomSizesTextHoldsItsNumbersWhole)
{
    EXPECT_EQ(SPCustomSizeText(210.0f, 297.0f, 1), " [210.00 x 297.00 mm]");
    const std::string huge = SPCustomSizeText(3e38f, 1.0f, 0);
    EXPECT_EQ(huge.substr(0, 3), " [3");
    EXPECT_EQ(huge.size(), 55u) << huge;
    EXPECT_EQ(huge.substr(huge.size() - 14), ".00 x 1.00 in]") << huge;
}

// A summary's custom size text (the 8.5 x 11 in the features start with); the frame opens with
// the sizes it is given; a unit switch converts both once (the unit's radio
// item chosen again converts nothing); Cancel puts back what the frame opened with.
TEST_F(SpecialCustomSize, TheFrameLoadsItsSizesAndConvertsThemOnAUnitSwitch)
{
    EXPECT_EQ(info(), "- Custom [8.50 x 11.00 in]");
    InvokeSPCustomPaperDialog(5.5f, 8.5f);
    EXPECT_TRUE(shown("Special Custom Paper Frame"));
    EXPECT_FLOAT_EQ(size("SPCustomPaperWidth"), 5.5f);
    EXPECT_FLOAT_EQ(size("SPCustomPaperHeight"), 8.5f);
    EXPECT_EQ(info(), "- Custom [5.50 x 8.50 in]");

    // The item that is not chosen converts nothing.
    SPConvertInchtoMillimeter();
    EXPECT_FLOAT_EQ(size("SPCustomPaperWidth"), 5.5f);
    SetFeatureWithIndex("SPPaperUnits", 1, 1, 0);
    SPConvertInchtoMillimeter();
    EXPECT_FLOAT_EQ(size("SPCustomPaperWidth"), 139.7f);
    EXPECT_FLOAT_EQ(size("SPCustomPaperHeight"), 215.9f);
    SPConvertInchtoMillimeter();
    EXPECT_FLOAT_EQ(size("SPCustomPaperWidth"), 139.7f);
    EXPECT_EQ(info(), "- Custom [139.70 x 215.90 mm]");

    SetFeatureWithIndex("SPPaperUnits", 0, 1, 0);
    SPConvertMillimetertoInch();
    EXPECT_FLOAT_EQ(size("SPCustomPaperWidth"), 5.5f);
    EXPECT_FLOAT_EQ(size("SPCustomPaperHeight"), 8.5f);

    // Without the enable flag (while a settings file sets the unit) nothing converts.
    ClearEnableFlag("SPCustomPaperWidth");
    SetFeatureWithIndex("SPPaperUnits", 1, 1, 0);
    SPConvertInchtoMillimeter();
    EXPECT_FLOAT_EQ(size("SPCustomPaperWidth"), 5.5f);
    SPCancelCustomCB();
    EXPECT_FALSE(shown("Special Custom Paper Frame"));
    EXPECT_EQ(option("SPPaperUnits"), "SPSizeInches");
}

}  // namespace
