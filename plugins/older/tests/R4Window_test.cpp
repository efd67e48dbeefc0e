// The Ravel R4's own window: its six pages and 14 dialogs, every callback its definition names
// bound by its export list of 148 names (tests/OlderR4Window_test.cpp has the user use them).
#include <olderplugin/SecondLine.h>

#include <ExportTable.h>
#include <gtest/gtest.h>
#include "DocumentTree.h"
#include "OlderTestModels.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace older::models {
// Declared by hand here and defined in the model's own source. Both tests reach the documents
// through its `common` part, `mainGui` for the window and `printDriver` for the print definition,
// and dereference those pointers directly, so the profile must have both set.
extern const SecondLineProfile kRavelR4;
}  // namespace older::models

namespace {

// The list the host binds the definition's callbacks by, in its order.
const char* const kExportList =
    ",CoversMenuItemCallback,LorrickAddCoversOk,LorrickAddCoversCancel,ParseCoversSettings,"
    "UpdateCoversSummary,JobTypeSelectionCB,SecureDialogOk,SecureDialogCancel,"
    "ValidateSecurePrintPasscode,SavedJobDialogOk,SavedJobDialogCancel,InvokeCoversDialog,"
    "CoverDialogOk,CoverDialogCancel,InitializeProductPlugin,SetMainTabDefault,"
    "SetLayoutTabDefault,SetAdvancedTabDefault,SetTextTabDefault,SetCustomPaperDialogDefault,"
    "SetDefaultValueToAll,SeparatorDialogOk,SeparatorDialogCancel,JobTypeSetCallback,"
    "UpdateAdvPaperSizeSummary,MediaSelectionSizeCB,MediaSelectionTypeCB,MediaSelectionTrayCB,"
    "M5InvokeAdvPaperDialog,M5AdvPaperDialogOk,M5AdvPaperDialogCancel,SetPageDimensions,"
    "ReadPaperSelectionDialog,SaveAdvPaperDialogOption,SaveAdvPaperSelInfo,OkCustomCB,"
    "CustomDefCB,CancelCustomCB,ConvertInchtoMillimeter,ConvertMillimetertoInch,"
    "InvokeInstOptDialog,InstOptOk,InstOptCancel,InstOptFinisherCB,InvokeBiDiSetupDialog,"
    "BiDiSetupOk,BiDiSetupCancel,SelectBookletLayout,SelectNupRadio1,SelectNupRadio2,"
    "SelectNupRadio4,SelectNupRadio6,SelectNupRadio9,SelectNupRadio16,"
    "InvokeBookletOptionsDialog,BookletDialogOK,BookletDialogCancel,PrintButtonInvocation,"
    "InvokeWriteZOLT,SaveSettingsDialogOk,LoadSettingsDialogOk,InvokeLoadSettingsDialog,"
    "M5InitializeBiDiStatus,M5InvokeBiDiStatus,M5CloseBiDiStatusWindow,M5RefreshBiDiInfo,"
    "MediaSelectionColorCB,CFMediaSelectionCB,CoverOptionChange,"
    "TransparencySeparatorMenuItemCallback,InitializeFaxComponent,M5LanFaxDialogOk,"
    "M5FaxDialogCancel,M5ShowFaxRecipientDialog,M5EditFaxRecipient,M5CancelFaxRecipientDialog,"
    "M5ShowFaxCoverSheetSetupDialog,M5ShowAddRcptFromPBDialog,M5AddRcptFromPBDialogOk,"
    "M5AddRcptFromPBDialogCancel,M5FaxCoverSheetSetupDialogOk,M5FaxCoverSheetSetupDialogCancel,"
    "M5AddFaxRecipientTest,M5AddFaxRecipient,M5AddFaxRecipientFromPBTest,"
    "M5AddFaxRecipientFromPB,M5SelectFaxRecipient,M5SelectPBFaxRecipient,"
    "M5SelectTmpFaxRecipient,M5RemoveFaxRecipientTest,M5RemoveTmpFaxRecipient,"
    "M5RemoveTmpFaxRecipientTest,M5HideFaxRecipientErrorDialog,M5LanFaxPreferencesCB,"
    "SetCurrentPBType,PBSearch,M5SaveGroup,M5SaveGroupOk,M5SaveGroupCancel,M5SaveEntry,"
    "InvokePersonalSelectFileDialog,PersonalSelectFileDialogCancel,PersonalSelectFileDialogOk,"
    "InvokeSharedSelectFileDialog,SharedSelectFileDialogCancel,SharedSelectFileDialogOk,"
    "M5ShowPreferencesDialog,M5ClosePreferencesDialog,LanFaxPrefsTabDefaults,"
    "M5UpdateCoverSheetSummary,OpenPersonalPB,OpenSharedPB,DupAddRcptResponseCB,"
    "DupAddPBRcptResponseCB,RemoveTmpRcptResponseCB,M5ViewPBRcptProperties,M5FaxRcptPropsOk,"
    "M5FaxRcptPropsCancel,M5AddFaxRecLDAP,LDAPMoreInfoCB,LDAPInfoClose,"
    "SynchronizeLDAPConnection,SetOptionsTabDefault,DialogOkDelayCB,CancelDelayCB,"
    "ValidateSavedFolderContent,ValidateSavedFileContent,UpdateAdvPaperSummaryViaDropList,"
    "UpdateAdvPaperSummaryViaComboBox,DefaultSPAddCoverDialog,InvokeSaveSettingsDialog,"
    "AccountingCancel,AccountingOk,CheckAccountingSystem,InvokeAccountingDialog,"
    "SetInstallableTabDefault,ProofPrintCancel,ProofPrintOk,DefaultSeparatorDialog,"
    "EnableOKButton,JBACancelCallback,CheckJBAOKButton,JBAAudAcctTypeSet,JBAValidateAcctCodes,"
    "SecureDialogErrorDialog,ConvertMarginUnits,PromptTypeCallback,EnableAcctSetupOK,";

// Works in two steps: first the set of callback names that may be bound is built from the export
// table, then one walk over the window's document checks each AddCallback against it and gathers
// the pages, dialogs and named nodes that the later checks look up.
TEST(R4Window, ThePagesDialogsAndCallbacksAreTheModels)
{
    const olderexports::Table table = olderexports::Read(OlderTestModelNamed("RavelR4").exports);
    // The list is compared as one text, so the order of the names and the commas at both ends
    // count: a name moved, added or dropped in the table fails here even if the set built below
    // would come out the same.
    EXPECT_EQ(olderexports::ListText(table), kExportList);
    // What the host binds: the listed names; the host's own three; three callbacks the model's
    // definition names and no code defines (the back cover's menus, the pages per sheet, the
    // print quality).
    std::set<std::string> bound = {"GTKEventHandler",
                                   "Exit",
                                   "ProcessPushButtonHelpInvocation",
                                   "CBMediaSelectionCB",
                                   "SelectPagesPerSheet",
                                   "SelectedFaxJobtype"};
    // Only rows of kind C or ALIAS give a name the host can bind; a row of another kind adds
    // nothing to the set.
    for (const olderexports::Row& row : table.rows) {
        if (row.kind == "C" || row.kind == "ALIAS") bound.insert(row.name);
    }
    // The set drops duplicates, so the sum holds only while the 148 names differ from each other
    // and from the six seeded above. If SelectPagesPerSheet were also exported, for example, the
    // size would be 153 and its seed would have to go.
    EXPECT_EQ(bound.size(), 148u + 6u);

    olderdocs_test::Doc gui(*older::models::kRavelR4.common.mainGui);
    ASSERT_NE(gui.root(), nullptr);
    std::vector<std::string> pages;
    std::set<std::string> dialogs;
    std::map<std::string, xmlNode*> named;
    // A single pass fills three containers with different rules: `pages` is a vector and keeps
    // document order, `dialogs` is a set and ignores order, and `named` maps a Name to its node
    // for the lookups after the walk.
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        const std::string kind = olderdocs_test::Name(node);
        if (kind == "NotebookPage") pages.push_back(olderdocs_test::Attr(node, "Text"));
        if (kind == "DialogWindow") dialogs.insert(olderdocs_test::Attr(node, "Name"));
        // A repeated Name overwrites the earlier node, so the last one in the walk wins. A count
        // of 1 further down therefore proves that the name is present, not that it is unique in
        // the document.
        if (olderdocs_test::HasAttr(node, "Name")) named[olderdocs_test::Attr(node, "Name")] = node;
        if (olderdocs_test::HasAttr(node, "AddCallback")) {
            const std::string callback = olderdocs_test::Attr(node, "AddCallback");
            // EXPECT rather than ASSERT lets the walk go on, so one run reports every unbound
            // callback, each with the name of its control.
            EXPECT_EQ(bound.count(callback), 1u)
                << olderdocs_test::Attr(node, "Name") << ": " << callback;
        }
    });
    // Compared as a vector: swapping two tabs fails as surely as losing one.
    EXPECT_EQ(pages, (std::vector<std::string>{"Paper/Output", "Configuration", "Image Options",
                                               "Layout", "Text Options", "Advanced"}));
    EXPECT_EQ(dialogs,
              (std::set<std::string>{
                  "BookletOptionsDialog", "Delay Dialog", "SecureDialog", "ProofPrintDialog",
                  "Custom Paper Frame", "SavedJobType Dialog", "Advanced Paper Selection Dialog",
                  "Add Cover Special Pages Dialog", "AccountingSetupDialog", "CorvaneJBADialog",
                  "SecureDialog Error Window", "InstallableOptionsDialog", "BiDiSetupDialog",
                  "TransparencySeparatorsDialog"}));
    // The margins and font are a page's, the prompt two radio items, the print-time dialog small.
    for (const char* onPage : {"MarginUnits", "TopMargin", "FontName", "Text Defaults Button"}) {
        ASSERT_EQ(named.count(onPage), 1u) << onPage;
    }
    for (const char* item : {"PromptforEveryJob", "DefAcctCodes"}) {
        // The count has to be asserted before the lookup below, because operator[] on a map
        // inserts a null node for a missing name, and that null would then be passed on as if it
        // were an element.
        ASSERT_EQ(named.count(item), 1u) << item;
        EXPECT_EQ(olderdocs_test::Name(named[item]), "RadioButtonItem");
    }
    EXPECT_EQ(olderdocs_test::Attr(named["CorvaneJBADialog"], "Width"), "290");
    EXPECT_EQ(olderdocs_test::Attr(named["CorvaneJBADialog"], "Height"), "210");
    EXPECT_EQ(olderdocs_test::Attr(named["Add Cover Special Pages Dialog"], "Width"), "340");
    // Every control of the covers dialog within its 340 x 400.
    olderdocs_test::Walk(named["Covers Fixed"], [&](xmlNode* node) {
        // Nodes without an XPos have no position to measure. The container is left out because its
        // own position is not one inside itself.
        if (!olderdocs_test::HasAttr(node, "XPos") || node == named["Covers Fixed"]) return;
        // std::stoi throws when the text does not start with a number, so a control that has an
        // XPos needs a numeric YPos, Width and Height too.
        const auto number = [&](const char* attribute) {
            return std::stoi(olderdocs_test::Attr(node, attribute));
        };
        // The far edge may touch the limit: XPos 300 with Width 40 ends at 340 and passes, Width
        // 41 fails. Positions are taken as written, with no offset of a parent added, so a control
        // nested in another positioned container would be measured from that container.
        EXPECT_LE(number("XPos") + number("Width"), 340) << olderdocs_test::Attr(node, "Name");
        EXPECT_LE(number("YPos") + number("Height"), 400) << olderdocs_test::Attr(node, "Name");
    });
    for (const char* absent :
         {"Special Pages Tab", "TextOptionsDialog", "AboutDialog", "FinishingSelection Menu",
          "CSAFDIPrompt", "OffTab Help Button", "InstOptJobStorage"}) {
        // count() leaves the map as it is; a lookup with [] would add the very name that is meant
        // to be absent.
        EXPECT_EQ(named.count(absent), 0u) << absent;
    }
    // No finishing menu: the finishing picture stands alone, and the model's list has no callback
    // for a click on it. The saved jobs option is an installable option.
    ASSERT_EQ(named.count("FinishingMimicEB"), 1u);
    EXPECT_FALSE(olderdocs_test::HasAttr(named["FinishingMimicEB"], "AddCallback"));
    ASSERT_EQ(named.count("FinishingMimic"), 1u);
    // Node pointers are compared, so the picture must be a direct child of its event box, not
    // merely somewhere below it.
    EXPECT_EQ(named["FinishingMimic"]->parent, named["FinishingMimicEB"]);
    ASSERT_EQ(named.count("InstOptSavedJob"), 1u);
    // Were the container's name missing, the lookup would give null, and the check would still
    // fail, since an element found in the document has a parent.
    EXPECT_EQ(named["InstOptSavedJob"]->parent, named["InstOptDialog Fixed"]);
}

}  // namespace

namespace {

// The documents of a monochrome printer without a finisher or special pages list: the image
// options page holds the print quality and toner saver, every code a setpagedevice of its own
// (no page-device dictionary to put into), the status tables without the media colour.
TEST(R4Window, TheDocumentsAreAMonochromePrintersWithoutAFinisher)
{
    olderdocs_test::Doc gui(*older::models::kRavelR4.common.mainGui);
    // Two documents are read: the option codes, controls and status sections come from the
    // window's, the feature keywords at the end from the print definition's.
    olderdocs_test::Doc definition(*older::models::kRavelR4.common.printDriver);
    ASSERT_NE(gui.root(), nullptr);
    ASSERT_NE(definition.root(), nullptr);

    std::map<std::string, xmlNode*> named;
    std::vector<std::string> imageOptions, sections, autoPopulated;
    // Counts the codes that were really checked, for the lower bound after the walk.
    int codes = 0;
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        const std::string kind = olderdocs_test::Name(node);
        if (olderdocs_test::HasAttr(node, "Name")) named[olderdocs_test::Attr(node, "Name")] = node;
        // One entry per AddBiDiOID node, repeats included, so the size checked later is a number
        // of nodes and not of distinct sections.
        if (kind == "AddBiDiOID") sections.push_back(olderdocs_test::Attr(node, "BiDiSection"));
        if (kind == "RegisterAutoPopulateBiDiSection")
            autoPopulated.push_back(olderdocs_test::Attr(node, "BiDiSection"));
        // The font options' codes are the fonts' names.
        if (kind == "DriverOption" && olderdocs_test::HasAttr(node, "Code") &&
            olderdocs_test::Attr(node->parent, "Key") != "FontName") {
            const std::string code = olderdocs_test::Attr(node, "Code");
            // An option without a code of its own has nothing to check. The return leaves the
            // lambda for this node only and the walk continues, but a check added below this block
            // would be skipped for such options.
            if (code.empty() || code == "None") return;
            ++codes;
            EXPECT_EQ(code.find("corvane$"), std::string::npos) << code;
            // A search within the text, so the operator may stand anywhere in the code: "<<
            // /MediaClass (Matte) >> setpagedevice" would pass, a bare dictionary would not.
            EXPECT_NE(code.find("setpagedevice"), std::string::npos) << code;
        }
    });
    // Keeps the checks inside the walk from passing emptily: if the Code attribute or the
    // DriverOption element were renamed, no code would be examined and only this line would fail.
    EXPECT_GT(codes, 80);
    ASSERT_EQ(named.count("ColorOptions Fixed"), 1u);
    // Combo box items carry names as well; leaving them out keeps the list to the page's controls
    // and not their choices.
    olderdocs_test::Walk(named["ColorOptions Fixed"], [&](xmlNode* node) {
        if (olderdocs_test::HasAttr(node, "Name") && olderdocs_test::Name(node) != "ComboBoxItem")
            imageOptions.push_back(olderdocs_test::Attr(node, "Name"));
    });
    for (const char* on : {"PrintQuality", "TonerSaver", "ImageOptions Defaults Button"}) {
        // Only presence on this page is checked. Order and further controls are free to change.
        EXPECT_NE(std::find(imageOptions.begin(), imageOptions.end(), on), imageOptions.end())
            << on;
    }
    for (const char* absent : {"ColorMode", "SaveSecureJob", "SecureSavedPassCode",
                               "SecureSavedConfirmPass", "InstOptFinisher"}) {
        // `named` covers the whole window, so these must be missing from every page and dialog,
        // not just from the image options.
        EXPECT_EQ(named.count(absent), 0u) << absent;
    }
    EXPECT_EQ(sections.size(), 62u);
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "prtInputMediaColor"), 0);
    // The whole vector is compared, so a section registered twice or in another order fails.
    EXPECT_EQ(autoPopulated,
              (std::vector<std::string>{"prtInputMediaSize", "prtInputMediaName", "prtInputName",
                                        "prtInputCurrentLevel", "prtMarkerSuppliesDescription",
                                        "prtMarkerSuppliesLevel", "prtConsoleDisplayBufferText"}));

    std::set<std::string> features;
    olderdocs_test::Walk(definition.root(), [&](xmlNode* node) {
        if (olderdocs_test::Name(node) == "Feature")
            features.insert(olderdocs_test::Attr(node, "Keyword"));
    });
    // Keywords are collected in a set, so two Feature nodes with the same Keyword count once.
    // Adding or removing a feature in the definition means changing this number.
    EXPECT_EQ(features.size(), 145u);
    for (const char* absent :
         {"ColorMode", "MonoColorMode", "InstOptFinisher", "InstOptJobStorage", "SaveSecureJob",
          "SPAddInsertOptions", "InsertQuantity", "ExceptionPages", "ExceptionDuplex"}) {
        // ColorMode, SaveSecureJob and InstOptFinisher were also looked for among the window's
        // names above; a control and its feature have to be absent together.
        EXPECT_EQ(features.count(absent), 0u) << absent;
    }
    for (const char* present :
         {"TonerSaver", "PrintQuality", "JobType", "SPCoverOptions", "CFType_Plain",
          "CFColor_Yellow", "CFInserterMenuItem", "AcctPrompt", "SaveAndPrint"}) {
        EXPECT_EQ(features.count(present), 1u) << present;
    }
}

}  // namespace
