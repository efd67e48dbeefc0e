// The documents libOpalisK6 carries, generated from models/older/OpalisK6 (the Opalis Pro K2's
// with the second line's differences), and its export table: what the plugin and the host rely
// on, and the finisher rules as the constraints drive them.
#include <ExportTable.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentTree.h"
#include "OlderTestModels.h"
// The documents and the help pages the model's help table registers.
#include "OpalisK6Documents.h"

namespace {

using namespace olderdocs_test;

// The names a comma list ",A,B," (or ",A,B") holds.
std::vector<std::string> ListNames(const std::string& list)
{
    // Splits at commas and drops empty pieces. In ",A,B," the leading comma yields an empty piece,
    // which is skipped, and after the trailing comma the stream is at its end, so both forms give
    // A and B. Blanks are kept as part of a name.
    std::vector<std::string> names;
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ',');) {
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

// The plugin's export list in its order.
const char* const kExportList =
    ",InitializeProductPlugin,SecureDialogOk,SecureDialogCancel,ValidateSecurePrintPasscode,"
    "DialogOkDelayCB,CancelDelayCB,SaveToMailboxDialogOk,SaveToMailboxDialogCancel,"
    "CheckSTMPassCode,"
    "SetDefaultValueToAll,InvokeSeparatorsDialog,SeparatorDialogOk,SeparatorDialogCancel,"
    "JobTypeSetCallback,UpdateAdvPaperSizeSummary,UpdateAdvPaperTypeSummary,"
    "UpdateAdvPaperSummaryViaComboBox,MediaSelectionSizeCB,MediaSelectionColorCB,"
    "MediaSelectionTypeCB,MediaSelectionTrayCB,M5InvokeAdvPaperDialog,M5AdvPaperDialogOk,"
    "M5AdvPaperDialogCancel,SetPageDimensions,ReadPaperSelectionDialog,SaveAdvPaperDialogOption,"
    "SaveAdvPaperSelInfo,OkCustomCB,CancelCustomCB,ConvertInchtoMillimeter,"
    "ConvertMillimetertoInch,InvokeInstOptDialog,InstOptOk,InstOptCancel,InstOptFinisherCB,"
    "InvokeAccountingDialog,CheckAccountingSystem,AccountingOk,AccountingCancel,"
    "SwapJBAPromptInfoBoxes,SwapJBADefInfoBoxes,JBACancelCallback,InvokeBiDiSetupDialog,"
    "BiDiSetupOk,BiDiSetupCancel,SelectBookletLayout,SelectNupRadio1,SelectNupRadio2,"
    "SelectNupRadio4,SelectNupRadio6,SelectNupRadio9,SelectNupRadio16,InvokeBookletOptionsDialog,"
    "InvokeBookletCreationDialog,BookletDialogOK,BookletDialogCancel,FinishingMimicCB,BMStaplingCB,"
    "PrintButtonInvocation,InvokeWriteZOLT,SaveSettingsDialogOk,LoadSettingsDialogOk,"
    "InvokeLoadSettingsDialog,InvokeSaveSettingsDialog,M5InitializeBiDiStatus,M5InvokeBiDiStatus,"
    "M5CloseBiDiStatusWindow,M5RefreshBiDiInfo,POInvokeCoversUI,SPInvokeAddCoversUI,SPAddCoversOk,"
    "SPAddCoversCancel,SPInvokeAddInsertsUI,SPAddInsertsOK,SPAddInsertsRevert,"
    "SPInvokeAddExceptionsUI,SPAddExceptionsCancel,SPAddExceptionsRevert,SPAddExceptionsOK,"
    "SPInsertOptionsCB,SPInsertTestAfterRangeOkCB,SPInvokeImageShiftSetup,SPImageShiftSetupOk,"
    "SPImageShiftSetupCancel,SPListItemSelected,DefaultSPAddCoverDialog,DefaultSPAddInsertsDialog,"
    "DefaultSPAddExceptionsDialog,UpdateSPMediaTypeCallback,SPListEdit,SPListDelete,"
    "SPListDeleteAll,SPOkCustomCB,SPCustomDefCB,SPCancelCustomCB,SPConvertInchtoMillimeter,"
    "SPConvertMillimetertoInch,FrontCoverTypeCB,BackCoverTypeCB,CFMediaSelectionCB,"
    "CBMediaSelectionCB,InsertMediaSelectionCB,ExceptionMediaSelectionCB,CoverOptionChange,"
    "InitializeFaxComponent,M5LanFaxDialogOk,M5FaxDialogCancel,M5ShowFaxRecipientDialog,"
    "M5EditFaxRecipient,M5CancelFaxRecipientDialog,M5ShowFaxCoverSheetSetupDialog,"
    "M5ShowAddRcptFromPBDialog,M5AddRcptFromPBDialogOk,M5AddRcptFromPBDialogCancel,"
    "M5FaxCoverSheetSetupDialogOk,M5FaxCoverSheetSetupDialogCancel,M5AddFaxRecipientTest,"
    "M5AddFaxRecipient,M5AddFaxRecipientFromPBTest,M5AddFaxRecipientFromPB,M5SelectFaxRecipient,"
    "M5SelectPBFaxRecipient,M5SelectTmpFaxRecipient,M5RemoveFaxRecipientTest,"
    "M5RemoveTmpFaxRecipient,M5RemoveTmpFaxRecipientTest,M5HideFaxRecipientErrorDialog,"
    "M5LanFaxPreferencesCB,SetCurrentPBType,PBSearch,M5SaveGroup,M5SaveGroupOk,M5SaveGroupCancel,"
    "M5SaveEntry,InvokePersonalSelectFileDialog,PersonalSelectFileDialogCancel,"
    "PersonalSelectFileDialogOk,InvokeSharedSelectFileDialog,SharedSelectFileDialogCancel,"
    "SharedSelectFileDialogOk,M5ShowPreferencesDialog,M5ClosePreferencesDialog,"
    "LanFaxPrefsTabDefaults,M5UpdateCoverSheetSummary,OpenPersonalPB,OpenSharedPB,"
    "DupAddRcptResponseCB,DupAddPBRcptResponseCB,RemoveTmpRcptResponseCB,M5ViewPBRcptProperties,"
    "M5FaxRcptPropsOk,M5FaxRcptPropsCancel,M5AddFaxRecLDAP,LDAPMoreInfoCB,LDAPInfoClose,"
    "SynchronizeLDAPConnection,InvokeAboutDialog,CloseAboutDialog,ConvertMarginUnits,"
    "InvokeTextOptionsDialog,TextOptionsOk,TextOptionsCancel,UpdateTextOptionsSummary,"
    "InvokeColorOptionsDialog,ColorOptionsOk,ColorOptionsCancel,UpdateColorOptionsSummary,"
    "OffTabHelpCallback,JBAValidateAcctCodes,EnableAcctSetupOK,PromptTypeCallback,"
    "CheckJBAOKButton,";

// The comma lists the dialogs save, restore and reset their features by, as the plugin exports
// them.
const std::map<std::string, std::string> kFeatureLists = {
    {"AccountingDialogFeatureList",
     ",JBAEnabled,AcctPrompt,ConcealUserID,ConcealAccount,DefUserID,DefUserPasscode,DefAcctID,"
     "DefBillingID,DefBillingPasscode,"},
    {"AdvPaperFeatureList", ",AdvPaperSize,AdvPaperTray,AdvPaperType,PKeyMediaColor,"},
    {"AdvancedTabFeatureList", ",BannerPage,JobOffset,ImageSmoothing,FeedEdge,FaceUpDown,"},
    {"BiDiSetupDialogFeatureList", ",BiDiActivation,"},
    {"BookletDialogFeatureList",
     ",GutterValue,CreepValue,BookletFinishing,BookletOptionSetting,BookletCreation,PageBorders,"
     "FitNewPaperSize,"},
    {"ColorOptionsDialogFeatureList", ",ColorCorrection,CMYKCorrection,LightenDarken,"},
    {"CoverFeatureList",
     ",SPCoverOptions,CFSize_A4,CFType_Plain,CFColor_White,SPFCoverPrintingOptions,CBSize_A4,"
     "CBType_Plain,CBColor_White,SPBCoverPrintingOptions,"},
    {"CustomPaperSizeFeatureList", ",PaperUnits,CustomPaperWidth,CustomPaperHeight,"},
    {"DelayPrintDialogFeatureList", ",PKeyDelayHr,PKeyDelayMin,PrintAmpm,"},
    {"InstOptDialogFeatureList",
     ",InstOptModel,InstOptLowerTrays,InstOptHardDrive,InstOptDuplex,InstOptFinisher,"
     "HolePunchUnits,"},
    {"LayoutTabFeatureList",
     ",N-UpOutlines,PageLayout,Orientation,LayoutDuplex,NUpSetting,ImposeSetting"},
    {"MainTabFeatureList",
     ",Copies,JobType,Duplex,PrintQuality,PKeyCollateStaple,PKeyOutputDest,MediaMimic,"
     "MediaOverlay,"},
    {"QelPaperFeatureList", ",QelPaperSize,QelPaperTray,QelPaperType,QelMediaColor,"},
    {"STMDialogFeatureList", ",STMSecure,"},
    {"SecurePrintDialogFeatureList", ",PassCode,ConfirmPass,"},
    {"SeparatorFeatureList", ",SeparatorType,SeparatorColor,"},
    {"TextOptionsDialogFeatureList",
     ",TextOptionsOrientation,MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,FontName,"
     "FontSize,"},
    {"SPAddCoverList",
     ",SPCoverOptions,CFSize_A4,CFColor_White,CFType_Plain,SPFCoverPrintingOptions,CBSize_A4,"
     "CBColor_White,CBType_Plain,SPBCoverPrintingOptions,"},
    {"SPAddInsertsList",
     ",SPAddInsertOptions,InsertQuantity,InsertedPages,InsertSize_A4,InsertColor_White,"
     "InsertType_Plain,"},
    {"SPAddExceptionsList",
     ",ExceptionPages,ExceptionDuplex,ExceptionSize_A4,ExceptionType_Plain,ExceptionColor_White,"},
};

// Callback names the plugin's table need not hold. SelectPagesPerSheet is left out of this set on
// purpose and is let through by name in the callback check, as a name without a handler.
const std::set<std::string> kHostHandlers = {"GTKEventHandler", "Exit",
                                             "ProcessPushButtonHelpInvocation"};

// Reads the table anew at each call, so a caller that needs it more than once should keep the
// result.
olderexports::Table ExportTable()
{
    return olderexports::Read(OlderTestModelNamed("OpalisK6").exports);
}

// Looks at the definition twice: first as a raw tree, for the signature and the number of
// constraints, then through the host's own reader, for the features, option order, defaults and
// menus that the routines depend on.
TEST(OpalisK6Documents, TheFeatureDefinitionHoldsTheSecondLinesFeatures)
{
    Doc doc(pPrintDriverXMLData);
    ASSERT_NE(doc.root(), nullptr);
    std::string signature;
    for (xmlNode* child : Children(doc.root(), "QelSignature")) {
        // xmlNodeGetContent returns a buffer the caller owns. The assignment to the string copies
        // the characters, so the buffer can be freed straight after it.
        xmlChar* text = xmlNodeGetContent(child);
        signature = reinterpret_cast<const char*>(text);
        xmlFree(text);
    }
    EXPECT_EQ(signature, "YLBR");
    int constraints = 0, finisherTests = 0;
    Walk(doc.root(), [&](xmlNode* node) {
        // The return leaves only this call of the lambda; the walk goes on to the next node.
        if (Name(node) != "Constraint") return;
        ++constraints;
        for (xmlNode* test : Children(node, "Test")) {
            if (Attr(test, "Keyword") == "InstOptFinisher") {
                ++finisherTests;
                // Stops at the first matching test, so the number counts constraints that look at
                // the finisher, not tests: a constraint naming the finisher twice still adds one.
                break;
            }
        }
    });
    // Exact totals, so any constraint added to or dropped from the model's definition has to be
    // matched here, even if no other check notices it.
    EXPECT_EQ(constraints, 416);
    EXPECT_EQ(finisherTests, 79);

    // The host reads it whole: every test and action names a declared feature and option.
    Features features;
    ASSERT_TRUE(features.load(pPrintDriverXMLData));
    EXPECT_EQ(features.all().size(), 170u);
    // Features this model does not have. InstOptModel is still named in a dialog's list, which is
    // why it appears again in the undeclared set at the end of this test.
    for (const char* absent : {"InstOptModel", "SaveAndPrint", "SavedFilename", "CSAFDI",
                               "JBANetUserID", "FoldOptions", "NumberInSequence2"}) {
        EXPECT_EQ(features.find(absent), nullptr) << absent;
    }

    // Options the callbacks, the print road and the tickets address by index (keywords in
    // option order; "" where no routine names the option).
    const std::map<std::string, std::string> options = {
        {"JobType", "Normal Secure Sample Delay Saved Fax"},
        {"InstOptFinisher",
         "FinisherOCT FinisherTypeA FinisherTypeSB FinisherTypeSBBooklet FinisherTypeCBooklet"},
        {"JBAEnabled",
         "NoJBA SendUserAndAccount SendUserOnly SendAccountOnly SendBillingOnly SendAll"},
        {"AcctPrompt", "PromptforEveryJob DefAcctCodes"},
        {"ConcealUserID", "False True"},
        {"PKeyCollateStaple",
         "NoStaple SingleStaplePort SingleStapleLand DualStaplePort DualStapleLand MultipleStaple"},
        {"PKeyPunchFold",
         "HolePunchOff TwoHolePunchPort TwoHolePunchLand ThreeHolePunchPort ThreeHolePunchLand "
         "FourHolePunchPort FourHolePunchLand"},
        {"FinishingSelection_NoStaple",
         "FinishingSelection_NoStaple FinishingSelection_1StaplePort "
         "FinishingSelection_1StapleLand "
         "FinishingSelection_2StaplePort FinishingSelection_2StapleLand "
         "FinishingSelection_MultStaple"},
        {"FinishingSelection_NoPunch",
         "FinishingSelection_NoPunch FinishingSelection_2PunchPort FinishingSelection_2PunchLand "
         "FinishingSelection_3PunchPort FinishingSelection_3PunchLand "
         "FinishingSelection_4PunchPort FinishingSelection_4PunchLand"},
        {"BookletFinishing", "NoneFold BookletFold BookletFoldStaple"},
        {"PKeyOutputDest",
         "OutputAuto OutputCenterTrayUpper OutputCenterTrayLower OutputCenterTraySingle "
         "OutputTopTray OutputLeftTray OutputSBFinisherTray OutputCFinisherTray "
         "OutputBookletMaker"},
        {"QelPaperType",
         "AdvPrinterDefault AdvPlain AdvPlainReloaded AdvPunched AdvLetterhead AdvTransparency "
         "AdvLightweight AdvHeavyweight AdvHeavyweightReloaded AdvExHeavyweight "
         "AdvExHeavyweightReloaded AdvRecycled AdvFine AdvLabels AdvPreprint AdvEnvelope AdvGloss "
         "AdvGlossReloaded AdvHvyGloss AdvHvyGlossReloaded AdvCustom1 AdvCustom2 AdvCustom3 "
         "AdvCustom4 AdvCustom5 AdvOther AdvAutoType"},
        {"SMTray_Auto",
         "SMTray_Auto SMTray_Tray1 SMTray_Tray2 SMTray_Tray3 SMTray_Tray4 SMTray_Tray5 "
         "SMTray_Tray6HCF"},
        {"ColorCorrection", "ColorCorrectionAuto ColorCorrectionsRGB ColorCorrectionNone"},
        {"CMYKCorrection",
         "CMYKCorrectionCommercial CMYKCorrectionSWOP CMYKCorrectionSNAP CMYKCorrectionEuroScale "
         "CMYKCorrectionJapanColor"},
        {"LightenDarken", "-5 -4 -3 -2 -1 0 1 2 3 4 5"},
        {"PrintAmpm", "AmPrint PmPrint"},
        {"SPCoverOptions", "CoverNone CoverFirst CoverLast CoverFirstLastSame CoverFirstLastDiff"},
        {"SPAddInsertOptions", "SPAddInsertBefore SPAddInsertAfter"},
        {"ExceptionDuplex", "ExceptionSimplex ExceptionLongEdge ExceptionShortEdge"},
        {"SPFCoverPrintingOptions", "SPFCoverBlankPrePrinted SPFCoverPrinted"},
        {"SPBCoverPrintingOptions", "SPBCoverBlankPrePrinted SPBCoverPrinted"},
        {"BookletPageOrder", "RightToLeft LeftToRight"},
        {"LanFax Cover Sheet Option", "LanFax_No_Cover_Sheet LanFax_Cover_Sheet"},
        {"LanFaxConfSheet", "LanFax_Print_Conf_Sheet LanFax_No_Conf_Sheet"},
        {"LanFax Resolution", "Standard Superfine Fine"},
        {"LanFax Send Speed", "4800 14.4 Super_G3"},
        {"LanFax Send Time", "LanFax_Send_Now LanFax_Send_At"},
        {"LanFax Pref Remove One", "False True"},
        {"Show Sender Info", "ShowSenderInfo HideSenderInfo"},
    };
    // Joins each feature's keywords in option order and compares the whole string, so an option
    // that is added, dropped or moved fails even if every keyword is still there. Code that
    // addresses an option by index would otherwise pick its neighbour without any error.
    for (const auto& [keyword, expected] : options) {
        SCOPED_TRACE(keyword);
        const QelFeature* feature = features.find(keyword);
        // Ends the whole test at the first feature that is not declared. The defaults loop below
        // relies on this: it follows its pointers unchecked, and every feature it names has passed
        // through here.
        ASSERT_NE(feature, nullptr);
        std::string keywords;
        for (const QelOption& option : feature->options) {
            std::string shown = option.keyword;
            // A blank separates the keywords in the joined text, so a blank inside a keyword is
            // shown as an underscore: "Super G3" becomes "Super_G3". A real underscore looks the
            // same here; the defaults below compare "Super G3" with its blank.
            for (char& c : shown) c = c == ' ' ? '_' : c;
            keywords += (keywords.empty() ? "" : " ") + shown;
        }
        EXPECT_EQ(keywords, expected);
    }

    // Defaults and the menus' sizes and ends.
    struct Default {
        // A feature and the option that has to be current straight after loading, before any
        // choice or constraint has moved it.
        const char* feature;
        const char* option;
    };
    for (const Default& d :
         {Default{"InstOptFinisher", "FinisherOCT"}, Default{"LightenDarken", "0"},
          Default{"ColorCorrection", "ColorCorrectionAuto"},
          Default{"CMYKCorrection", "CMYKCorrectionCommercial"}, Default{"JBAEnabled", "NoJBA"},
          Default{"LanFax Resolution", "Fine"}, Default{"LanFax Send Speed", "Super G3"}}) {
        const QelFeature* feature = features.find(d.feature);
        // The index is the current option's position, cast because the vector takes an unsigned
        // one. LightenDarken runs from -5 to 5, so its default "0" is found at index 5, not at
        // index 0.
        EXPECT_EQ(feature->options[static_cast<std::size_t>(feature->index)].keyword, d.option)
            << d.feature;
    }
    struct Menu {
        // Long menus are held by their length and both ends instead of a full list. A swap in the
        // middle would pass, so positions that matter are checked one by one after the loop.
        const char* feature;
        std::size_t count;
        const char* first;
        const char* last;
    };
    const Menu menus[] = {
        {"SMSize_A4", 33, "SMSize_A4", "SMSize_Custom"},
        {"QelPaperSize", 33, "AdvA4", "AdvCustom"},
        {"SMType_PrinterDefault", 27, "SMType_PrinterDefault", "SMType_AutoType"},
        {"SMColor_AutoColor", 19, "SMColor_AutoColor", "SMColor_Other"},
        {"QelMediaColor", 19, "MCAutoColor", "MCOther"},
        {"CFSize_A4", 32, "CFSize_A4", "CFSize_C4Env"},
        {"InsertType_Plain", 25, "InsertType_Plain", "InsertType_Other"},
        {"ExceptionColor_White", 18, "ExceptionColor_White", "ExceptionColor_Other"},
        {"FitNewPaperSize", 33, "FitNewPaperSizeOff", "FitNewPaperSizeC4Env"},
        {"FinishingMimic", 18, "NoFinishing", "FinishingBookletFoldStaple"},
        {"FontName", 136, "AlbertusMT", "ZapfDingbats"},
    };
    for (const Menu& menu : menus) {
        SCOPED_TRACE(menu.feature);
        const QelFeature* feature = features.find(menu.feature);
        ASSERT_NE(feature, nullptr);
        // Has to hold before front and back are called, since both are undefined on an empty
        // vector.
        ASSERT_EQ(feature->options.size(), menu.count);
        EXPECT_EQ(feature->options.front().keyword, menu.first);
        EXPECT_EQ(feature->options.back().keyword, menu.last);
    }
    // The booklet's fitting sizes and the finishing picture by the indexes their routines use.
    const QelFeature* fit = features.find("FitNewPaperSize");
    // The menu loop has already established 33 entries, so index 26 is in range. Index 0 is the
    // "off" entry, which means a paper size's position here is one later than it would be in a
    // list of sizes alone.
    EXPECT_EQ(fit->options[2].keyword, "FitNewPaperSizeLetter");
    EXPECT_EQ(fit->options[18].keyword, "FitNewPaperSize215x315");
    EXPECT_EQ(fit->options[26].keyword, "FitNewPaperSizeSRA3");
    const QelFeature* picture = features.find("FinishingMimic");
    // The staple pictures stand four apart, at 1, 5 and 9, and the hole pictures follow in a row
    // at 13, 14 and 15. A picture inserted anywhere before the last of them shifts the rest and
    // breaks the routines that reach them by number.
    const std::map<int, std::string> pictures = {
        {1, "Finishing1Staple"},     {5, "Finishing2Staple"},     {9, "Finishing4Staple"},
        {13, "Finishing2HolePunch"}, {14, "Finishing3HolePunch"}, {15, "Finishing4HolePunch"}};
    for (const auto& [index, keyword] : pictures) {
        EXPECT_EQ(picture->options[static_cast<std::size_t>(index)].keyword, keyword);
    }

    // Every feature a dialog's list names is declared, but for the installable options the
    // first line's list names and this printer lacks, and the secure passcode entries, which hold
    // no feature.
    const std::set<std::string> undeclared = {"InstOptModel", "InstOptHardDrive", "InstOptDuplex",
                                              "PassCode", "ConfirmPass"};
    // The comparison works both ways. A listed feature that is not declared fails, and so does a
    // name in the undeclared set that the model has come to declare, so the set cannot go out of
    // date unnoticed.
    for (const auto& [list, text] : kFeatureLists) {
        for (const std::string& name : ListNames(text)) {
            EXPECT_EQ(features.find(name) != nullptr, undeclared.count(name) == 0)
                << name << " of " << list;
        }
    }
}

TEST(OpalisK6Documents, EveryChoiceSettles)
{
    ExpectEveryChoiceSettles(pPrintDriverXMLData);
}

// Loads the feature definition afresh for each test, as gtest builds a new fixture every time. The
// cases make a choice with set and then read what the constraints made of it: option for the
// current choice of any feature, optionLocked for what can no longer be chosen.
class OpalisK6Constraints : public ConstraintCases {
  protected:
    void SetUp() override
    {
        load(pPrintDriverXMLData);
        // Four trays take every finisher.
        set("InstOptLowerTrays", "FourPaperTrays");
    }
};

// The number of trays decides which finishers can be had, and a finisher already chosen has to
// give way when its trays are taken out.
TEST_F(OpalisK6Constraints, TwoTraysTakeNoFloorFinisher)
{
    const char* const floor[] = {"FinisherTypeSB", "FinisherTypeSBBooklet", "FinisherTypeCBooklet"};
    // Checked while the fixture's four trays are still in place, so the locks found further down
    // can only come from the change to two trays.
    for (const char* finisher : floor) EXPECT_FALSE(optionLocked("InstOptFinisher", finisher));
    set("InstOptFinisher", "FinisherTypeSB");
    set("InstOptLowerTrays", "TwoPaperTrays");
    for (const char* finisher : floor) EXPECT_TRUE(optionLocked("InstOptFinisher", finisher));
    EXPECT_FALSE(optionLocked("InstOptFinisher", "FinisherTypeA"));
    // The chosen finisher became unavailable, and the choice went back to the feature's default
    // instead of staying on a locked option.
    EXPECT_EQ(option("InstOptFinisher"), "FinisherOCT");
}

// Each finisher disables the output destinations it has not (and the staples it cannot set); a
// destination it has not falls back to automatic.
TEST_F(OpalisK6Constraints, EachFinisherOffersItsOwnDestinations)
{
    // For each finisher, the destinations that have to be locked. The order within a row matters
    // for its first entry, as that one is chosen before the finisher is put on.
    const struct {
        const char* finisher;
        std::vector<std::string> disabled;
    } cases[] = {
        {"FinisherOCT",
         {"OutputCenterTraySingle", "OutputTopTray", "OutputSBFinisherTray", "OutputCFinisherTray",
          "OutputBookletMaker"}},
        {"FinisherTypeA",
         {"OutputCenterTrayUpper", "OutputCenterTrayLower", "OutputSBFinisherTray",
          "OutputCFinisherTray", "OutputTopTray", "OutputBookletMaker"}},
        {"FinisherTypeSB",
         {"OutputCenterTrayUpper", "OutputCenterTrayLower", "OutputTopTray", "OutputCFinisherTray",
          "OutputBookletMaker"}},
        {"FinisherTypeSBBooklet",
         {"OutputCenterTrayUpper", "OutputCenterTrayLower", "OutputTopTray", "OutputCFinisherTray",
          "OutputBookletMaker"}},
        {"FinisherTypeCBooklet",
         {"OutputCenterTrayUpper", "OutputCenterTrayLower", "OutputSBFinisherTray"}},
    };
    const QelFeature* destination = features.find("PKeyOutputDest");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finisher);
        set("PKeyOutputDest", c.disabled.front());
        set("InstOptFinisher", c.finisher);
        // Goes over all destinations and not just the listed ones, so one that is locked without
        // being in the row fails too. FinisherOCT locks five of the nine and has to leave
        // OutputAuto, both center tray levels and OutputLeftTray open.
        for (const QelOption& output : destination->options) {
            const bool disabled =
                std::find(c.disabled.begin(), c.disabled.end(), output.keyword) != c.disabled.end();
            EXPECT_EQ(optionLocked("PKeyOutputDest", output.keyword), disabled) << output.keyword;
        }
        // The fallback, seen best in the second round: OutputCenterTrayUpper is open under
        // FinisherOCT and gets chosen, then FinisherTypeA does not have it, so the choice moves to
        // automatic.
        EXPECT_EQ(option("PKeyOutputDest"), "OutputAuto");
    }
    set("InstOptFinisher", "FinisherTypeA");
    // FinisherTypeA sets single staples only: both dual positions and the multiple staples are
    // locked, while the single one checked below stays open.
    for (const char* staple : {"DualStaplePort", "DualStapleLand", "MultipleStaple"}) {
        EXPECT_TRUE(optionLocked("PKeyCollateStaple", staple)) << staple;
    }
    EXPECT_FALSE(optionLocked("PKeyCollateStaple", "SingleStaplePort"));
    set("InstOptFinisher", "FinisherTypeSB");
    // FinisherTypeSB lies in between: it can set two staples but not the multiple ones.
    EXPECT_TRUE(optionLocked("PKeyCollateStaple", "MultipleStaple"));
    EXPECT_FALSE(optionLocked("PKeyCollateStaple", "DualStapleLand"));
}

TEST_F(OpalisK6Constraints, BookletFinishingOnTheCFinisherGoesToTheBookletMaker)
{
    set("InstOptFinisher", "FinisherTypeCBooklet");
    set("PageLayout", "BookletLayout");
    // Choosing the booklet layout alone does not move the output. It is the finishing choice that
    // follows which sends the job to the booklet maker.
    EXPECT_EQ(option("PKeyOutputDest"), "OutputAuto");
    set("BookletFinishing", "BookletFoldStaple");
    // One choice carries through three further features: the destination, the staple code for the
    // printer and the picture in the window all have to agree on a folded and stapled booklet.
    EXPECT_EQ(option("PKeyOutputDest"), "OutputBookletMaker");
    EXPECT_EQ(option("PKeyStapleOutput"), "StapleSaddleFold");
    EXPECT_EQ(option("FinishingMimic"), "FinishingBookletFoldStaple");
    // A finisher without a booklet maker takes no booklet finishing.
    set("InstOptFinisher", "FinisherTypeSB");
    // The change of finisher works in a chain: the booklet finishing is taken back to none, and
    // with it the staple code, so no saddle staple is left over for a finisher that cannot make
    // one.
    EXPECT_EQ(option("BookletFinishing"), "NoneFold");
    EXPECT_TRUE(optionLocked("BookletFinishing", "BookletFold"));
    EXPECT_EQ(option("PKeyStapleOutput"), "StapleOff");
}

// Covers the unit in both directions: which hole counts an installed unit allows, and what becomes
// of the unit and the holes when a finisher without one is put on.
TEST_F(OpalisK6Constraints, TheCatchTrayAndFinisherAHaveNoHolePunchUnit)
{
    set("InstOptFinisher", "FinisherTypeSB");
    set("HolePunchUnits", "TwoThreeHolePunchUnit");
    set("PKeyPunchFold", "ThreeHolePunchPort");
    // The user's choice and the code for the printer are separate features. The constraints
    // translate the one into the other: ThreeHolePunchPort gives Punch3Portrait.
    EXPECT_EQ(option("PKeyPunchOutput"), "Punch3Portrait");
    // The two and three hole unit rules out four holes, so the allowed counts come from the kind
    // of unit and not just from there being one.
    EXPECT_TRUE(optionLocked("PKeyPunchFold", "FourHolePunchPort"));
    // Each round first puts back a finisher that takes the unit and installs the unit again,
    // because the round before has ended with it removed.
    for (const char* finisher : {"FinisherOCT", "FinisherTypeA"}) {
        SCOPED_TRACE(finisher);
        set("InstOptFinisher", "FinisherTypeSB");
        set("HolePunchUnits", "TwoFourHolePunchUnit");
        set("InstOptFinisher", finisher);
        EXPECT_EQ(option("HolePunchUnits"), "NoHolePunchUnit");
        // Here the feature as a whole is locked, not single options of it: with these finishers
        // there is nothing left to choose.
        EXPECT_TRUE(features.find("HolePunchUnits")->locked);
        EXPECT_EQ(option("PKeyPunchFold"), "HolePunchOff");
        EXPECT_EQ(option("PKeyPunchOutput"), "PunchOff");
    }
}

TEST_F(OpalisK6Constraints, TheConfigurationPicturesFollowTraysFeederAndFinisher)
{
    set("InstOptLowerTrays", "TwoPaperTrays");
    // The picture's keyword is made up of the parts installed: two trays and the catch tray give
    // "InstOpt2Tray-OCT", with nothing in between when there is no feeder.
    EXPECT_EQ(option("InstOptDeviceMimicCombo"), "InstOpt2Tray-OCT");
    set("InstOptLowerTrays", "FourPaperTrays");
    set("InstOptHCF", "HCFInstalled");
    set("InstOptFinisher", "FinisherTypeCBooklet");
    // With the feeder its part stands between trays and finisher. The settings dialog and the
    // output tab have a picture feature each, and their keywords differ only in the prefix, so
    // both have to follow every change.
    EXPECT_EQ(option("InstOptDeviceMimicCombo"), "InstOpt4Tray-HCF-TypeCBK");
    EXPECT_EQ(option("OutputDeviceMimicCombo"), "POMimic4Tray-HCF-TypeCBK");
}

TEST_F(OpalisK6Constraints, StaplesPicturesAndCodesFollowTheFinishingChoice)
{
    set("InstOptFinisher", "FinisherTypeSB");
    set("HolePunchUnits", "TwoFourHolePunchUnit");
    set("PKeyOutputDest", "OutputLeftTray");
    set("PKeyCollateStaple", "DualStapleLand");
    set("PKeyPunchFold", "TwoHolePunchPort");
    // The picture joins both choices and shows only the counts, two staples and two holes. The
    // orientation is lost in it and is found only in the two codes checked next.
    EXPECT_EQ(option("FinishingMimic"), "Finishing2Staple2HolePunch");
    // The choice DualStapleLand becomes StapleDualLandscape, and TwoHolePunchPort with the two and
    // four hole unit becomes Punch2PortraitISO. The window's keyword and the printer's code are
    // not interchangeable.
    EXPECT_EQ(option("PKeyStapleOutput"), "StapleDualLandscape");
    EXPECT_EQ(option("PKeyPunchOutput"), "Punch2PortraitISO");
    // Stapled output goes to the finisher's own tray.
    EXPECT_EQ(option("PKeyOutputDest"), "OutputSBFinisherTray");
    // The finisher staples no postcards.
    set("AdvPaperSize", "AdvPostcard4x6");
    // The staple choice exists twice, in the list and in the popup menu, so a rule has to lock
    // both; with one of them left open a user could still choose the staple through it.
    EXPECT_TRUE(optionLocked("PKeyCollateStaple", "SingleStaplePort"));
    EXPECT_TRUE(optionLocked("FinishingSelection_NoStaple", "FinishingSelection_1StaplePort"));
}

TEST_F(OpalisK6Constraints, ColourModeFeederAndEnvelopes)
{
    set("ColorMode", "ColorModeBlack");
    // Choosing black sets the matching mono mode and locks the colour correction, which has no use
    // without colour.
    EXPECT_EQ(option("MonoColorMode"), "MonoColorModeBlack");
    EXPECT_TRUE(features.find("ColorCorrection")->locked);
    // Without the feeder its tray cannot be chosen. The steps below install it, choose the tray
    // and take the feeder out again, and the choice has to fall back to automatic instead of
    // naming a tray that is gone.
    EXPECT_TRUE(optionLocked("AdvPaperTray", "AdvTray6HCF"));
    set("InstOptHCF", "HCFInstalled");
    set("AdvPaperTray", "AdvTray6HCF");
    set("InstOptHCF", "HCFNotInstalled");
    EXPECT_EQ(option("AdvPaperTray"), "AdvAutoSelect");
    set("AdvPaperSize", "AdvTyoukei");
    // An envelope size settles three more features at once: the paper type, the tray and the edge
    // fed first. The user chooses none of them here.
    EXPECT_EQ(option("AdvPaperType"), "AdvEnvelope");
    EXPECT_EQ(option("AdvPaperTray"), "AdvTray5");
    EXPECT_EQ(option("FeedEdge"), "SEF");
}

// Checks the main window's document from its frame and dialogs through the PostScript writer's
// codes and the printer status objects to the callbacks and help buttons.
TEST(OpalisK6Documents, TheMainWindowHoldsItsDialogsAndBindsKnownNames)
{
    Doc doc(pMainGuiXMLData);
    ASSERT_NE(doc.root(), nullptr);
    // The count is asserted first, because the lines after it read frames[0].
    const auto frames = Children(doc.root(), "WindowFrame");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(Attr(frames[0], "Name"), "Main Driver Window");
    EXPECT_EQ(Attr(frames[0], "Title"), "Corvane Opalis K6 PS");
    EXPECT_EQ(Attr(frames[0], "Width") + "x" + Attr(frames[0], "Height"), "580x540");

    // Name, title and the callback bound to each dialog, in document order. The loop below
    // compares by position, so a dialog that moves fails just like one that is renamed.
    const char* const dialogs[][3] = {
        {"BookletOptionsDialog", "Booklet Options", "BookletDialogCancel"},
        {"SecureDialog", "Secure Print Setup", "SecureDialogCancel"},
        {"Custom Paper Frame", "Custom Size Setup", "CancelCustomCB"},
        {"Delay Dialog", "Delayed Print", "CancelDelayCB"},
        {"SaveToMailbox Dialog", "Store File In Folder", "SaveToMailboxDialogCancel"},
        {"Advanced Paper Selection Dialog", "Advanced Paper Selection", "M5AdvPaperDialogCancel"},
        {"SeparatorsDialog", "Transparency Separators", "SeparatorDialogCancel"},
        {"Add Cover Special Pages Dialog", "Add Covers", "SPAddCoversCancel"},
        {"SP Add Insert Dialog", "Add Inserts", "SPAddInsertsRevert"},
        {"SP Add Exception Dialog", "Add Exceptions", "SPAddExceptionsCancel"},
        {"AccountingSetupDialog", "Accounting", "AccountingCancel"},
        {"CorvaneJBADialog", "Accounting", "JBACancelCallback"},
        {"InstallableOptionsDialog", "Installable Options", "InstOptCancel"},
        {"BiDiSetupDialog", "Bi-Directional Setup", "BiDiSetupCancel"},
        {"TextOptionsDialog", "Text Options Setup", "TextOptionsCancel"},
        {"ColorOptionsDialog", "Color Adjustments", "ColorOptionsCancel"},
        {"AboutDialog", "About", "CloseAboutDialog"},
    };
    const auto windows = Children(doc.root(), "DialogWindow");
    // Equal sizes keep the loop inside the table, as it runs over the windows found and uses the
    // same index for both.
    ASSERT_EQ(windows.size(), std::size(dialogs));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // The three attributes are joined into one string, so a mismatch reports the whole dialog
        // and not just the part that differs.
        EXPECT_EQ(Attr(windows[i], "Name") + "|" + Attr(windows[i], "Title") + "|" +
                      Attr(windows[i], "AddCallback"),
                  std::string(dialogs[i][0]) + "|" + dialogs[i][1] + "|" + dialogs[i][2]);
    }

    // The PostScript writer's features, their options and default codes.
    const std::vector<std::pair<std::string, std::size_t>> writerFeatures = {
        {"PrintQuality", 3},       {"TonerSaver", 2},       {"GlossLevel", 2},
        {"LightenDarken", 11},     {"ColorCorrection", 3},  {"CMYKCorrection", 5},
        {"QelPaperType", 27},      {"QelPaperTray", 7},     {"QelPaperSize", 32},
        {"QelMediaColor", 19},     {"Duplex", 3},           {"FeedEdge", 2},
        {"SeparatorType", 2},      {"AdvSeparatorTray", 8}, {"ImageSmoothing", 2},
        {"PKeyStapleOutput", 8},   {"PKeyPunchOutput", 10}, {"BookletFinishing", 3},
        {"JobOffset", 2},          {"MonoColorMode", 3},    {"PKeyOutputDest", 10},
        {"FontName", 136},         {"JobType", 6},          {"Orientation", 2},
        {"BookletOrientation", 2}, {"NUpSetting", 6},       {"MarginUnits", 2},
        {"N-UpOutlines", 2},       {"BannerPage", 2},
    };
    // Collected in document order and compared as a vector, so the place of a feature counts as
    // well as its number of options. The page size check further down depends on it, as it picks
    // its feature by position.
    std::vector<std::pair<std::string, std::size_t>> found;
    std::size_t options = 0;
    std::map<std::string, std::string> defaultCodes;
    for (xmlNode* feature : Children(doc.root(), "DriverFeature")) {
        found.emplace_back(Attr(feature, "Key"), Children(feature, "DriverOption").size());
        options += found.back().second;
        // Only features that carry the attribute enter the map. Comparing the whole map afterwards
        // therefore also catches a default code that turns up on a fourth feature.
        if (HasAttr(feature, "DefaultCode")) {
            defaultCodes[Attr(feature, "Key")] = Attr(feature, "DefaultCode");
        }
    }
    EXPECT_EQ(found, writerFeatures);
    // The sum of the counts in the table above, so a change to one feature's options has to be
    // made in both places.
    EXPECT_EQ(options, 322u);
    const std::map<std::string, std::string> expectedCodes = {
        {"LightenDarken",
         "1 dict dup 2 dict dup /Type 26 put dup /Brightness 0 put /DeviceRenderingInfo exch put "
         "setpagedevice"},
        {"QelMediaColor", "1 dict dup /MediaColor (white) put setpagedevice"},
        {"Duplex", "<< /Duplex false /Tumble false >> setpagedevice"},
    };
    EXPECT_EQ(defaultCodes, expectedCodes);
    // A standard size's code starts with its page size in whole points.
    const auto sizes = Children(Children(doc.root(), "DriverFeature")[8], "DriverOption");
    // The first size is A4, 210 by 297 mm. At 72 points to 25.4 mm that is 595.28 by 841.89,
    // rounded to 595 and 842. Only the start of the code is compared.
    EXPECT_EQ(Attr(sizes[0], "Code").rfind("6 dict dup /PageSize [595 842] put", 0), 0u);

    // Printer status: the SNMP account, the objects, the sections filled at every refresh.
    EXPECT_EQ(Children(doc.root(), "BaseSNMPSettings").size(), 1u);
    // The number of objects and of sections is exact, so adding a consumable or a status object to
    // the model means changing these figures too.
    EXPECT_EQ(Children(doc.root(), "AddBiDiOID").size(), 69u);
    EXPECT_EQ(Children(doc.root(), "RegisterAutoPopulateBiDiSection").size(), 8u);

    // Every callback name is a listed export, one the plugin defines off the list, the host's
    // own, or one nothing defines (the event then does nothing).
    std::set<std::string> exported;
    for (const olderexports::Row& row : ExportTable().rows) {
        // Takes the functions on the export list and those the plugin defines without listing
        // them. SaveToMailboxCharTest is of the second kind, and without it the window's use of
        // that name would fail.
        if (row.kind == "C" || row.kind == "UNLISTED") exported.insert(row.name);
    }
    std::set<std::string> bound;
    // The status window is a document of its own, yet its callbacks are resolved against the same
    // set of names, so both are walked with the same check.
    for (const char* text : {pMainGuiXMLData, pM5BiDiStatusXMLData}) {
        Doc gui(text);
        Walk(gui.root(), [&](xmlNode* node) {
            if (!HasAttr(node, "AddCallback")) return;
            const std::string name = Attr(node, "AddCallback");
            bound.insert(name);
            // Three ways for a name to pass: the plugin has it, the host has it, or it is the one
            // name known to have no handler. Any other name is most likely a misspelling in the
            // document.
            EXPECT_TRUE(exported.count(name) || kHostHandlers.count(name) ||
                        name == "SelectPagesPerSheet")
                << name << " of " << Attr(node, "Name");
        });
    }
    // The check in the walk only says that a bound name is acceptable. These two lines make sure
    // the special cases are really in use, so that an exception no longer needed shows up.
    EXPECT_TRUE(bound.count("SaveToMailboxCharTest"));
    EXPECT_TRUE(bound.count("SelectPagesPerSheet"));

    // Each help button opens a registered page, but the accounting prompt's, whose page is not
    // registered.
    std::set<std::string> topics;
    for (const OlderHelpPage& page : olderdocs::OpalisK6::kHelpPages) topics.insert(page.topic);
    // Goes from the button to the page. The accounting prompt's button is let through by its
    // widget name, because its topic is left out of the table start-up registers from.
    Walk(doc.root(), [&](xmlNode* node) {
        if (!HasAttr(node, "HelpTopic")) return;
        const std::string topic = Attr(node, "HelpTopic");
        EXPECT_TRUE(topics.count(topic) || Attr(node, "Name") == "JBA Help Button")
            << topic << " of " << Attr(node, "Name");
    });
}

// Code that addresses a widget by name finds out only at run time that the name has changed, so
// every such name is looked up here in the document itself.
TEST(OpalisK6Documents, TheWidgetsTheCodeAddressesAreThere)
{
    Doc doc(pMainGuiXMLData);
    std::map<std::string, xmlNode*> byName;
    // emplace keeps the first node of a name and ignores later ones, so where a name occurs twice
    // the attribute checks below look at the first in document order.
    Walk(doc.root(), [&](xmlNode* node) { byName.emplace(Attr(node, "Name"), node); });
    std::vector<std::string> names = {"Model Label",
                                      "Trademark Text Label",
                                      "TabSet",
                                      "Main Help Button",
                                      "Special Pages Help Button",
                                      "ColorOptions Help Button",
                                      "Layout Help Button",
                                      "Advanced Help Button",
                                      "Configuration Help Button",
                                      "Installable Options Tab",
                                      "Print Button",
                                      "Save Queue Settings Button",
                                      "Select Paper Menu",
                                      "Main Media Summary",
                                      "Advanced Paper Media Summary",
                                      "SP Add Covers Job Reference Summary",
                                      "SP Add Inserts Job Reference Summary",
                                      "SP Add Exceptions Job Reference Summary",
                                      "Transparency Separators Summary",
                                      "SPFrontCover Summary",
                                      "SPBackCover Summary",
                                      "SP Add Inserts Paper Summary",
                                      "SP Add Exceptions Paper Summary",
                                      "CFMediaMenu",
                                      "CBMediaMenu",
                                      "InsertMediaMenu",
                                      "ExceptionMediaMenu",
                                      "BookletFinishingFixed",
                                      "StaplingFixed",
                                      "HolePunchFixed",
                                      "OutputBinFixed",
                                      "SBFinisherFixed",
                                      "CFinisherFixed",
                                      "FinisherFixed",
                                      "FinisherFixed3",
                                      "BookletFinishing Summary",
                                      "FinishingSelection Menu",
                                      "FinishingSelection PopupMenu",
                                      "FinishingSelection_NoStaple",
                                      "FinishingSelection_NoPunch",
                                      "ColorOptionsSummary",
                                      "TextOptionsSummary",
                                      "BiDiBlockFixed",
                                      "BiDiIPAddress",
                                      "BiDiEnabled",
                                      "DeviceStatus",
                                      "TonerStatus",
                                      "TrayStatus",
                                      "AccountingSystemHintBox",
                                      "AcctPromptBox",
                                      "Accounting Ok Button",
                                      "SaveAcctCodes",
                                      "CorvaneJBAUserFixed",
                                      "CorvaneJBAAccountFixed",
                                      "CorvaneJBABillingFixed",
                                      "JBA Ok Button",
                                      "STMJobName",
                                      "STMMailbox",
                                      "STMSecure",
                                      "SpecialPagesList",
                                      "Add Covers TBItem",
                                      "Add Inserts TBItem",
                                      "Add Exceptions TBItem",
                                      "Special Pages Edit Button",
                                      "Special Pages Delete Button",
                                      "Special Pages Delete All Button",
                                      "CoverLast",
                                      "DefUserIDLabel",
                                      "DefUserPasscodeLabel",
                                      "DefAcctLabel",
                                      "DefBillingIDLabel",
                                      "DefBillingPasscodeLabel"};
    // The consumables' main-window pictures: each level of four toners and seven trays.
    for (const char* consumable : {"BlackToner", "YellowToner", "MagentaToner", "CyanToner",
                                   "Tray1", "Tray2", "Tray3", "Tray4", "Tray5", "Tray6", "Tray7"}) {
        // Names are made by joining consumable and level, such as "BlackTonerEmpty" or
        // "Tray750-74". Eleven consumables with four levels each add 44 names to the list.
        for (const char* level : {"Unknown", "Empty", "50-74", "Full"}) {
            names.push_back(std::string(consumable) + level);
        }
    }
    for (const std::string& name : names) EXPECT_TRUE(byName.count(name)) << name;
    // CoverLast is hidden and insensitive but still present. The feature keeps it at index 2 of
    // its options, so taking it out altogether would move CoverFirstLastSame from 3 to 2 and
    // mislead code that goes by index.
    EXPECT_EQ(Attr(byName["CoverLast"], "Visibility"), "false");
    EXPECT_EQ(Attr(byName["CoverLast"], "Sensitivity"), "false");
    EXPECT_EQ(Attr(byName["BlackTonerFull"], "PicFile"),
              "icon/Vantrel/Status_Color_Black-Full.gif");
    EXPECT_EQ(Attr(byName["Tray7Full"], "PicFile"), "icon/Vantrel/Status_Tray7-Full.gif");
    EXPECT_EQ(Attr(byName["NoJBA"], "Text"), "None-Masculine");
    EXPECT_EQ(Attr(byName["Saved"], "Text"), "Store File In Folder...");

    // Entry limits: digits only and hidden where a passcode is typed.
    const struct {
        // The limits are attributes of the document, so the maximum is compared as text and not as
        // a number.
        const char* entry;
        const char* maximum;
        bool hidden;
        const char* digits;
    } entries[] = {
        {"PassCode", "12", true, "1234567890"},
        {"ConfirmPass", "12", true, "1234567890"},
        {"STMJobName", "24", false, ""},
        {"STMMailbox", "3", false, "0123456789"},
        {"STMPassCode", "20", true, "0123456789"},
        {"STMConfirmPass", "20", true, "0123456789"},
        {"DefUserID", "32", false, ""},
        {"DefAcctID", "32", false, ""},
        {"DefBillingID", "24", false, ""},
        {"DefUserPasscode", "12", true, ""},
        {"DefBillingPasscode", "12", true, ""},
        {"JBAUserID", "32", false, ""},
        {"JBAAcctID", "32", false, ""},
        {"JBABillingID", "24", false, ""},
        {"JBAUserPasscode", "12", true, ""},
        {"JBABillingPasscode", "12", true, ""},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.entry);
        // Has to come before the lookups below: operator[] on a map adds an empty entry for an
        // unknown key instead of reporting it.
        ASSERT_TRUE(byName.count(e.entry));
        EXPECT_EQ(Name(byName[e.entry]), "TextEntry");
        EXPECT_EQ(Attr(byName[e.entry], "SetMaximum"), e.maximum);
        // Only the exact text "true" counts as hidden; any other value means the entry is shown in
        // clear.
        EXPECT_EQ(Attr(byName[e.entry], "EncryptText") == "true", e.hidden);
        // The string of accepted characters is compared literally, order included: "1234567890"
        // and "0123456789" allow the same digits but are not equal here.
        EXPECT_EQ(Attr(byName[e.entry], "ValidationData"), e.digits);
    }
}

// A list or radio group of a feature's name offers that feature's options, in their order.
TEST(OpalisK6Documents, EachFeaturesWidgetOffersItsOptions)
{
    Features features;
    ASSERT_TRUE(features.load(pPrintDriverXMLData));
    Doc doc(pMainGuiXMLData);
    int checked = 0;
    Walk(doc.root(), [&](xmlNode* node) {
        // The widget and the feature are tied by name alone. A widget whose name is no feature, or
        // one of another kind such as a label, is passed over without a check.
        const QelFeature* feature = features.find(Attr(node, "Name"));
        if (feature == nullptr || (Name(node) != "ComboBoxMain" && Name(node) != "RadioButton"))
            return;
        std::vector<std::string> items, options;
        for (xmlNode* item : Children(node)) items.push_back(Attr(item, "Name"));
        for (const QelOption& option : feature->options) options.push_back(option.keyword);
        // Comparing the two vectors covers order and number as well as names, so an item that is
        // extra, absent or in the wrong place all fail.
        EXPECT_EQ(items, options) << feature->keyword;
        ++checked;
    });
    // Keeps the test from passing with nothing done: if the names or the element kinds changed,
    // the walk would skip every widget and report no error.
    EXPECT_GT(checked, 40);
}

TEST(OpalisK6Documents, TheHelpFragmentsAndTheirRegistration)
{
    const struct {
        // Points at the exported pointer variable and not at the text. That gives each fragment an
        // identity, by which the accounting prompt's page is recognised further down.
        const char* const* text;
        const char* topic;
        const char* keys;
    } fragments[] = {
        {&pPaperOutputHelp, "PaperOutput",
         "---Brackley-Job-Type-Overview-Help--- ---Brackley-2-Sided-Printing-Help--- "
         "---Brackley-Stapling-Help--- ---Brackley-Hole-Punch-Help--- "
         "---M5-Output-Destination-Help--- ---M4Generic-Copies-Help---"},
        {&pInstallableOptionsHelp, "M5InstallableOptions", "---M5-Installable-Options-Help---"},
        {&pAdvancedPaperSelectionHelp, "AdvancedPaperSelection",
         "---M5-Output-Paper-Size-Help--- ---M5-Output-Paper-Color-Help--- "
         "---M5-Output-Paper-Type-Help---"},
        {&pLayoutHelp, "Layout",
         "---M5-Layout-Help--- ---M5-Booklet-Creation-Overview-Help--- "
         "---M5-Draw-Page-Borders-Help---"},
        {&pBookletLayoutHelp, "BookletLayout",
         "---M5-Booklet-Layout-Help--- ---M5-Booklet-Options-Help---"},
        {&pTextFileOptionsHelp, "TextFileOptions", "---M4Generic-TextFileOptions-Help---"},
        {&pAdvancedHelp, "Advanced",
         "---Brackley-Banner-Sheet-Help--- ---Brackley-Request-Offset-Help--- "
         "---Brackley-FeedEdge-Help--- ---Brackley-Draft-Mode-Help---"},
        {&pJobTypeHelp, "JobType", "---Brackley-Job-Type-Overview-Help---"},
        {&pLanFaxHelp, "LanFax",
         "---M5-Fax-Add-Recipient-Help--- ---M5-Fax-Add-From-Address-Book-Help--- "
         "---M5-Fax-Save-Group-Help--- ---M5-Fax-Confirmation-Sheet-Help--- "
         "---M5-Fax-Cover-Sheet-Options-Help--- ---M5-Fax-Dialing-Options-Help--- "
         "---M5-Fax-Send-Speed-Help--- ---M5-Fax-Send-Time-Help---"},
        {&pSpecialPagesHelp, "SpecialPages", "---M5-Special-Pages-Help---"},
        {&pCoverPagesHelp, "CoverPages",
         "---M5-Cover-Options-Help--- ---M5-Printing-Options-Help---"},
        {&pInsertPagesHelp, "InsertPages", "---Brackley-Insert-Pages-Help---"},
        {&pExceptionPagesHelp, "ExceptionPages", "---Brackley-Exception-Pages-Help---"},
        {&pBiDiDialogHelp, "BiDiDialog", "---T8-BiDi-Configuration-Dialog-Help---"},
        {&pColorOptionsHelp, "ColorOptions", "---T8-Color-Options-Tab-Help---"},
        {&pAccountingOptionsHelp, "AccountingOptions", "---Brackley-Accounting-System-Help---"},
        {&pConfigurationHelp, "ConfigurationOptions",
         "---M5-Installable-Options-Help--- ---Brackley-Accounting-System-Help---"},
        {&pAccountingHelp, "Accounting", "---Brackley-Accounting-Id-Help---"},
    };
    std::string registered;
    for (const auto& fragment : fragments) {
        SCOPED_TRACE(fragment.topic);
        Doc help(*fragment.text);
        ASSERT_NE(help.root(), nullptr);
        EXPECT_EQ(Name(help.root()), "HelpContainer");
        // The link target inside the page has to be the topic it is registered under, since help
        // buttons name that topic.
        EXPECT_EQ(Attr(help.root(), "HyperlinkTarget"), fragment.topic);
        std::string keys;
        for (xmlNode* box : Children(help.root(), "BoxContainer")) {
            for (xmlNode* label : Children(box, "Label")) {
                // Gathers the message keys in document order, joined by single blanks. Each is a
                // key for the host's translations, so a changed letter would leave the page
                // without its text.
                keys += (keys.empty() ? "" : " ") + Attr(label, "Text");
            }
        }
        EXPECT_EQ(keys, fragment.keys);
        // Leaves out the accounting prompt's page, so the 18 fragments give 17 topics. std::string
        // is needed on the comma because two char pointers cannot be added.
        if (fragment.text != &pAccountingHelp) registered += fragment.topic + std::string(",");
    }
    // Start-up registers all but the accounting prompt's page, in the table's order.
    std::string order;
    for (const OlderHelpPage& page : olderdocs::OpalisK6::kHelpPages)
        order += page.topic + std::string(",");
    // Both sides are joined in order, so the fragments above have to stay in the order of the help
    // table; a new page must be put in at the same place in both.
    EXPECT_EQ(order, registered);
    EXPECT_EQ(std::size(olderdocs::OpalisK6::kHelpPages), 17u);
}

TEST(OpalisK6ExportTable, TheListAndTheDataThePluginExports)
{
    const olderexports::Table table = ExportTable();
    // Compares the list as the one string the plugin exports, commas at both ends included, so the
    // order of the names counts too.
    EXPECT_EQ(olderexports::ListText(table), kExportList);
    EXPECT_EQ(ListNames(kExportList).size(), 173u);
    std::map<std::string, std::string> kinds;
    // Indexed by name for the lookups below; if a name had two rows the later one would decide its
    // kind.
    for (const olderexports::Row& row : table.rows) kinds[row.name] = row.kind;
    // The function is in the table but not in the export list's text, and this kind is what tells
    // the two apart. The callback check of the main window relies on it.
    EXPECT_EQ(kinds["SaveToMailboxCharTest"], "UNLISTED");
    for (const char* absent : {"SavedJobDialogOk", "JBAAudAcctTypeSet", "AcctColorWarningOK"}) {
        // Uses count and not operator[], which would add the very name whose absence is being
        // checked.
        EXPECT_EQ(kinds.count(absent), 0u) << absent;
    }
    std::vector<std::string> data = {"_CorvaneSOVersion",
                                     "_CorvaneSODisplayName",
                                     "_CorvaneSOInitializeFunction",
                                     "_CorvaneSOExportList",
                                     "_lib_version",
                                     "PBEntryTags",
                                     "pM5BiDiStatusXMLData",
                                     "pLanFaxXMLData",
                                     "pM5CoverPageHeader",
                                     "pM5CoverPageTrailer",
                                     "pQel",
                                     "pPDLWriter",
                                     "pBiDi",
                                     "pBiDiMediaList",
                                     "pBiDiConsumableList",
                                     "pSPObjList",
                                     "pFaxSession"};
    // The names come from the map of feature lists, so a list added there is automatically
    // expected among the exported data as well.
    for (const auto& [list, text] : kFeatureLists) data.push_back(list);
    for (const char* help :
         {"pAccountingHelp", "pAccountingOptionsHelp", "pAdvancedHelp",
          "pAdvancedPaperSelectionHelp", "pBiDiDialogHelp", "pBookletLayoutHelp",
          "pColorOptionsHelp", "pConfigurationHelp", "pCoverPagesHelp", "pExceptionPagesHelp",
          "pInsertPagesHelp", "pInstallableOptionsHelp", "pJobTypeHelp", "pLanFaxHelp",
          "pLayoutHelp", "pPaperOutputHelp", "pSpecialPagesHelp", "pTextFileOptionsHelp"}) {
        data.push_back(help);
    }
    EXPECT_EQ(kFeatureLists.size(), 20u);
    // A name the table does not have gets an empty kind from operator[], which differs from
    // "DATA", so an absent symbol fails here with its name.
    for (const std::string& name : data) EXPECT_EQ(kinds[name], "DATA") << name;
    std::size_t helpPages = 0;
    for (const auto& [name, kind] : kinds) {
        // Counts names that start with p and end in Help. The length is tested first, because on a
        // name shorter than four characters size() - 4 would wrap round to a huge unsigned
        // position and compare would throw.
        helpPages += name.size() > 5 && name.rfind("p", 0) == 0 &&
                             name.compare(name.size() - 4, 4, "Help") == 0
                         ? 1
                         : 0;
    }
    // The loop above shows that the 18 named pages are exported; this total shows that there is no
    // further one. They are the 17 registered pages and the accounting prompt's.
    EXPECT_EQ(helpPages, 18u);
    // The import table resolves against its base.
    EXPECT_FALSE(olderexports::Read(OlderTestModelNamed("OpalisK6").imports).rows.empty());
}

}  // namespace
