// The documents libOpalisProK2 carries, generated from models/older/OpalisProK2: each parses,
// holds what the plugin and the host rely on, and its constraints drive the features as the
// model's rules say.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentTree.h"
#include "OlderTestModels.h"
// The documents and the help pages the model's help table registers.
#include "OpalisProK2Documents.h"

namespace {

using namespace olderdocs_test;

// The plugin's whole export list, in its order; the plugin's table lists those that have landed.
const char* const kExportList =
    ",SecureDialogOk,SecureDialogCancel,ValidateSecurePrintPasscode,SavedJobDialogOk,"
    "SavedJobDialogCancel,DialogOkDelayCB,CancelDelayCB,InitializeProductPlugin,"
    "OffTabHelpCallback,SetDefaultValueToAll,InvokeSeparatorsDialog,SeparatorDialogOk,"
    "SeparatorDialogCancel,JobTypeSetCallback,UpdateAdvPaperSizeSummary,"
    "UpdateAdvPaperSummaryViaComboBox,MediaSelectionSizeCB,MediaSelectionColorCB,"
    "MediaSelectionTypeCB,MediaSelectionTrayCB,M5InvokeAdvPaperDialog,M5AdvPaperDialogOk,"
    "M5AdvPaperDialogCancel,SetPageDimensions,ReadPaperSelectionDialog,SaveAdvPaperDialogOption,"
    "SaveAdvPaperSelInfo,OkCustomCB,CustomDefCB,CancelCustomCB,ConvertInchtoMillimeter,"
    "ConvertMillimetertoInch,InvokeInstOptDialog,InstOptOk,InstOptCancel,InstOptFinisherCB,"
    "InvokeAccountingDialog,CheckAccountingSystem,AccountingOk,AccountingCancel,"
    "SwapJBAPromptInfoBoxes,SwapJBADefInfoBoxes,JBACancelCallback,CheckJBAOKButton,"
    "JBAAudAcctTypeSet,JBAValidateAcctCodes,InvokeBiDiSetupDialog,BiDiSetupOk,BiDiSetupCancel,"
    "SelectBookletLayout,SelectNupRadio1,SelectNupRadio2,SelectNupRadio4,SelectNupRadio6,"
    "SelectNupRadio9,SelectNupRadio16,InvokeBookletOptionsDialog,InvokeBookletCreationDialog,"
    "BookletDialogOK,BookletDialogCancel,FinishingMimicCB,BMStaplingCB,PrintButtonInvocation,"
    "InvokeWriteZOLT,SaveSettingsDialogOk,LoadSettingsDialogOk,InvokeLoadSettingsDialog,"
    "InvokeSaveSettingsDialog,M5InitializeBiDiStatus,M5InvokeBiDiStatus,M5CloseBiDiStatusWindow,"
    "M5RefreshBiDiInfo,POInvokeCoversUI,SPInvokeAddCoversUI,SPAddCoversOk,SPAddCoversCancel,"
    "SPInvokeAddInsertsUI,SPAddInsertsOK,SPAddInsertsRevert,SPInvokeAddExceptionsUI,"
    "SPAddExceptionsCancel,SPAddExceptionsRevert,SPAddExceptionsOK,SPInsertOptionsCB,"
    "SPInsertTestAfterRangeOkCB,SPInvokeImageShiftSetup,SPImageShiftSetupOk,"
    "SPImageShiftSetupCancel,SPListItemSelected,SPTabStockSetupCancel,SPTabStockSetupOk,"
    "DefaultSPAddCoverDialog,DefaultSPAddInsertsDialog,DefaultSPAddExceptionsDialog,"
    "UpdateSPMediaTypeCallback,SPListEdit,SPListDelete,SPListDeleteAll,SPOkCustomCB,"
    "SPCustomDefCB,SPCancelCustomCB,SPConvertInchtoMillimeter,SPConvertMillimetertoInch,"
    "CFMediaSelectionCB,CBMediaSelectionCB,InsertMediaSelectionCB,ExceptionMediaSelectionCB,"
    "CoverOptionChange,InitializeFaxComponent,M5LanFaxDialogOk,M5FaxDialogCancel,"
    "M5ShowFaxRecipientDialog,M5EditFaxRecipient,M5CancelFaxRecipientDialog,"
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
    "SynchronizeLDAPConnection,InvokeAboutDialog,CloseAboutDialog,ConvertMarginUnits,"
    "InvokeTextOptionsDialog,TextOptionsOk,TextOptionsCancel,UpdateTextOptionsSummary,";

// Handlers accepted in the callback check of the main window test although the plugin's export
// list doesn't name them. That test cuts a callback at its first '-' before looking it up here, so
// entries are bare names; one written with a '-' suffix would match nothing.
const std::set<std::string> kHostHandlers = {"GTKEventHandler", "Exit",
                                             "ProcessPushButtonHelpInvocation"};
// Names no function defines: the event does nothing.
const std::set<std::string> kUndefined = {"SelectPagesPerSheet", "ValidateSavedFileContent",
                                          "ValidateDefUserID", "ValidateDefAccountID",
                                          "M5RcptPropsClose"};

// Reads the model's exports file and returns the names that the plugin's table marks as C symbols.
// The set sorts the names and drops duplicates, so it answers whether a name is exported but not
// where it stands in the file. A file that can't be opened gives an empty set.
std::set<std::string> ExportTable()
{
    std::set<std::string> names;
    std::ifstream in(OlderTestModelNamed("OpalisProK2").exports);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind, name;
        // The extractions bind tighter than &&, so kind is compared after both words were read. A
        // blank line or one with a single word fails the read and is skipped, and words after the
        // second are ignored: "C Foo x" adds Foo, while another first word adds nothing.
        if (words >> kind >> name && kind == "C") names.insert(name);
    }
    return names;
}

// Checks the shape of the feature definition twice: first as plain XML, counting nodes, then
// through Features, the reader the constraint cases use. A regenerated document that gains, loses
// or reorders a feature shows up in the totals or in the sampled positions.
TEST(OpalisProK2Documents, TheFeatureDefinitionHoldsTheModelsFeaturesInOrder)
{
    Doc doc(pPrintDriverXMLData);
    ASSERT_NE(doc.root(), nullptr);
    EXPECT_EQ(Attr(doc.root(), "Version"), "0.1");
    std::vector<std::string> order;
    for (xmlNode* child : Children(doc.root())) order.push_back(Name(child));
    EXPECT_EQ(order,
              (std::vector<std::string>{"QelVersion", "QelSignature", "Diagnostic", "ProductData1",
                                        "ProductData2", "DocumentProperties", "Constraints"}));
    // Features are tallied by the name of their first child, and a feature without children counts
    // as "none". Options are counted under that first child: a Feature holding a Select with four
    // Option children adds one to kinds["Select"] and four to options.
    std::map<std::string, int> kinds;
    int options = 0;
    std::vector<std::string> keywords;
    Walk(doc.root(), [&](xmlNode* node) {
        if (Name(node) != "Feature") return;
        keywords.push_back(Attr(node, "Keyword"));
        const auto kind = Children(node);
        ++kinds[kind.empty() ? "none" : Name(kind.front())];
        if (!kind.empty()) options += static_cast<int>(Children(kind.front(), "Option").size());
    });
    // Stops the test here when the count is off, because the lines below index the vector
    // directly, as far as keywords[127].
    ASSERT_EQ(keywords.size(), 154u);
    EXPECT_EQ(keywords.front(), "InstOptDeviceMimicCombo");
    EXPECT_EQ(keywords[2], "InstOptModel");
    EXPECT_EQ(keywords[127], "LanFax Send Speed");
    EXPECT_EQ(keywords.back(), "Current PB Type");
    // The four tallies add up to the 154 keywords above (100 + 17 + 7 + 30), so no feature has a
    // first child of another kind. A feature that changes kind moves two of these numbers.
    EXPECT_EQ(kinds["Select"], 100);
    EXPECT_EQ(kinds["Spin"], 17);
    EXPECT_EQ(kinds["Edit"], 7);
    EXPECT_EQ(kinds["none"], 30);
    EXPECT_EQ(options, 1012);

    // The host reads it whole: every test and action names a declared feature and option, and
    // the brackets pair.
    Features features;
    ASSERT_TRUE(features.load(pPrintDriverXMLData));
    const QelFeature* model = features.find("InstOptModel");
    ASSERT_NE(model, nullptr);
    // Nothing has been chosen since load(), so index is the default the document gives: 0 is the
    // first of the model's four options, and 36 for FontName is the place where Courier stands.
    EXPECT_EQ(model->options.size(), 4u);
    EXPECT_EQ(model->index, 0);
    EXPECT_EQ(features.find("InstOptFinisher")->index, 2);  // a default given as digits
    EXPECT_EQ(features.find("FontName")->options[36].keyword, "Courier");
    EXPECT_EQ(features.find("FontName")->index, 36);
    EXPECT_EQ(features.find("ImposeSetting")->options.size(), 114u);
}

// Pins the rule set by its totals and by where its groups begin. The totals catch a lost or
// altered rule; the group starts tell which part of the list it belongs to. When a rule is added
// or dropped on purpose, its type, test and action counts change together with the start of each
// later group.
TEST(OpalisProK2Documents, TheConstraintsAreTheModelsGroups)
{
    Doc doc(pPrintDriverXMLData);
    ASSERT_NE(doc.root(), nullptr);
    std::map<std::string, int> types;
    int tests = 0, equal = 0, notEqual = 0, conjunctions = 0, disjunctions = 0, actions = 0;
    Walk(doc.root(), [&](xmlNode* node) {
        if (Name(node) == "Constraint") ++types[Attr(node, "Type")];
        if (Name(node) == "Test") {
            // A State other than the exact word Equal counts as notEqual, so the two counters
            // together make up tests: 883 + 30 = 913.
            ++tests;
            (Attr(node, "State") == "Equal" ? equal : notEqual)++;
            // A test may carry neither operator. The totals below leave 913 - 516 - 81 = 316 such
            // tests, which is also the number of constraints, as fits chains where n tests are
            // joined by n - 1 operators.
            if (Attr(node, "Operator") == "AND") ++conjunctions;
            if (Attr(node, "Operator") == "OR") ++disjunctions;
        }
        if (Name(node) == "Action") {
            ++actions;
            // An action names the value it forces or disables, except under
            // DISABLE_ENABLE_FEATURE, where it concerns the feature as a whole and must have no
            // Value. The type is read from the parent node, so actions have to sit directly under
            // their Constraint.
            EXPECT_EQ(HasAttr(node, "Value"),
                      Attr(node->parent, "Type") != "DISABLE_ENABLE_FEATURE");
        }
    });
    // The definition counts 217, 40, 40 and 24 constraints of the four types; five rules of its
    // installable options group (three one-way selections, two disabled options) are not known,
    // so that group holds 25 of its 30. The booklet's rule holds it to one page a side and leaves
    // it the target sheet its Booklet Options name (FitNewPaperSize is not forced off).
    EXPECT_EQ(types["FORCE_SELECTION_UNI_DIR"], 214);
    // The four types sum to 214 + 38 + 40 + 24 = 316, which is the 321 of the definition less the
    // five rules left out: three from the one-way selections and two from the disabled options.
    EXPECT_EQ(types["DISABLE_ENABLE_SELECTION"], 38);
    EXPECT_EQ(types["FORCE_SELECTION_AND_DISABLE"], 40);
    EXPECT_EQ(types["DISABLE_ENABLE_FEATURE"], 24);
    EXPECT_EQ(tests, 913);
    EXPECT_EQ(equal, 883);
    EXPECT_EQ(notEqual, 30);
    EXPECT_EQ(conjunctions, 516);
    EXPECT_EQ(disjunctions, 81);
    EXPECT_EQ(actions, 618);

    // The comments open the groups at their first constraints.
    std::vector<std::pair<std::string, int>> groups;
    // Counts the constraints passed so far. A comment is recorded with the count at that moment,
    // which is the zero-based place of the first constraint after it.
    int index = 0;
    const auto constraints = Children(doc.root(), "Constraints");
    ASSERT_EQ(constraints.size(), 1u);
    // Walks the raw sibling list because the group names are XML comments, which have to be met in
    // their place between the constraint elements.
    for (xmlNode* node = constraints[0]->children; node != nullptr; node = node->next) {
        if (node->type == XML_COMMENT_NODE) {
            // libxml2 hands back an allocated copy of the text that the caller must release, so it
            // is copied into the string before xmlFree.
            xmlChar* text = xmlNodeGetContent(node);
            std::string name = reinterpret_cast<const char*>(text);
            xmlFree(text);
            // Trims the blanks around the comment text, so " job type " becomes "job type". On
            // text that is all blanks the first erase empties the string, and the second then
            // starts at npos + 1, which wraps to 0, and leaves it empty.
            name.erase(0, name.find_first_not_of(' '));
            name.erase(name.find_last_not_of(' ') + 1);
            groups.emplace_back(name, index);
        }
        if (node->type == XML_ELEMENT_NODE && Name(node) == "Constraint") ++index;
    }
    const std::vector<std::pair<std::string, int>> expected = {
        {"installable options", 0},
        {"installable option pictures", 25},
        {"N-up and booklet", 35},
        {"job type", 179},
        {"accounting", 181},
        {"finishing picture", 187},
        {"media picture", 196},
        {"media overlay", 224},
        {"orientation linkage", 240},
        {"media", 246},
        {"transparency separators", 252},
        {"covers", 254},
        {"inserts", 258},
        {"exceptions", 259},
        {"booklet", 260},
        {"size, tray and type", 263},
        {"printer status setup", 270},
        {"LAN fax", 271},
        {"general", 284},
        {"feed edge", 311},
    };
    // The distance between two starts is the size of a group: "N-up and booklet" runs from 35 to
    // 179 and so has 144 constraints, and "feed edge" has the last five, 311 to 315. Both names
    // and order must match.
    EXPECT_EQ(groups, expected);
}

TEST(OpalisProK2Documents, EveryChoiceSettles)
{
    ExpectEveryChoiceSettles(pPrintDriverXMLData);
}

// Base of the cases that make choices and look at what the constraints do to other features.
// GoogleTest builds a new fixture object for each case and SetUp loads the definition into it, so
// a case starts from the model's defaults and its choices don't reach the next one. Within a case,
// choices add up in the order they are set.
class OpalisProK2Constraints : public ConstraintCases {
  protected:
    void SetUp() override { load(pPrintDriverXMLData); }
};

// The picture features are not chosen here but derived by constraints from the installed trays and
// finisher. The first half reads them at the defaults, the second after two choices.
TEST_F(OpalisProK2Constraints, TheDefaultsShowTheDefaultPictures)
{
    EXPECT_EQ(option("InstOptDeviceMimicCombo"), "InstOpt2Tray-2KLCSS");
    EXPECT_EQ(option("OutputDeviceMimicCombo"), "POMimic2Tray-2KLCSS");
    EXPECT_EQ(option("ImposeSetting"), "Impose0");
    EXPECT_EQ(option("FinishingMimic"), "NoFinishing");
    set("InstOptLowerTrays", "FourPaperTrays");
    set("InstOptFinisher", "FinisherHCSSBK");
    // Each picture name combines both choices: four trays turn 2Tray into 4Tray, and the finisher
    // turns 2KLCSS into HCSSBK. The installable options picture and the paper output picture have
    // to move together.
    EXPECT_EQ(option("InstOptDeviceMimicCombo"), "InstOpt4Tray-HCSSBK");
    EXPECT_EQ(option("OutputDeviceMimicCombo"), "POMimic4Tray-HCSSBK");
}

// ImposeSetting sums up several layout choices in one option. The case sets orientation, sides,
// pages per sheet and outlines one after another and checks the single imposition they lead to,
// then does the same for a booklet.
TEST_F(OpalisProK2Constraints, LayoutChoicesSelectTheImposition)
{
    set("Orientation", "Landscape");
    set("Duplex", "NoTumble");
    set("NUpSetting", "Nup4");
    set("N-UpOutlines", "Outlines");
    // LayoutDuplex mirrors Duplex under its own option names, so NoTumble is expected as
    // LayoutNoTumble although the case doesn't set that feature.
    EXPECT_EQ(option("LayoutDuplex"), "LayoutNoTumble");
    EXPECT_EQ(option("ImposeSetting"), "Impose53");

    set("PageLayout", "BookletLayout");
    set("BookletFinishing", "BookletFoldStaple");
    set("N-UpOutlines", "NoOutlines");
    // The landscape orientation chosen in the first half is still in force here, as nothing has
    // set it back. Moving this half into a case of its own would need that choice repeated to ask
    // the same question.
    EXPECT_EQ(option("ImposeSetting"), "Impose112");
}

// Two-sided printing and a staple are chosen before the finisher, so that the finisher's rules
// have something to override. With the finisher set first, the check for Simplex and NoStaple
// would no longer show that existing choices are forced back.
TEST_F(OpalisProK2Constraints, TheOffsetCatchTrayPrintsOneSidedWithoutStaples)
{
    set("Duplex", "NoTumble");
    set("PKeyCollateStaple", "SingleStaple");
    set("InstOptFinisher", "FinisherOCT");
    EXPECT_EQ(option("Duplex"), "Simplex");
    EXPECT_EQ(option("PKeyCollateStaple"), "NoStaple");
    EXPECT_TRUE(features.find("PKeyCollateStaple")->locked);
    EXPECT_EQ(option("PKeyPunchFold"), "HolePunchOff");
    EXPECT_EQ(option("FoldOptions"), "NoFold");
    set("InstOptFinisher", "FinisherHCSS");
    // The lock belongs to the finisher and not to the staple choice: another finisher lifts it
    // again. A lock that stayed would leave the user unable to staple after trying the catch tray.
    EXPECT_FALSE(features.find("PKeyCollateStaple")->locked);
}

// Paper size, print quality and pages per sheet are moved away from what a fax demands before the
// job type is set. The forced values are therefore visible as changes: AdvA4 becomes AdvLetter,
// PQ1200x1200 becomes PQ600x600 and Nup4 becomes Nup1.
TEST_F(OpalisProK2Constraints, AFaxLocksItsPaperAndLayout)
{
    set("InstOptLanFax", "LanFaxInstalled");
    set("AdvPaperSize", "AdvA4");
    set("PrintQuality", "PQ1200x1200");
    set("NUpSetting", "Nup4");
    set("JobType", "Fax");
    const std::map<std::string, std::string> locked = {
        {"AdvPaperSize", "AdvLetter"},
        {"AdvPaperTray", "AdvAuto"},
        {"PKeyMediaColor", "MCWhite"},
        {"AdvPaperType", "AdvPlain"},
        {"Duplex", "Simplex"},
        {"PKeyCollateStaple", "NoStaple"},
        {"PKeyOutputDest", "OutputAuto"},
        {"PrintQuality", "PQ600x600"},
        {"JobOffset", "JobOffsetOff"},
        {"NUpSetting", "Nup1"},
        {"N-UpOutlines", "NoOutlines"},
        {"PageLayout", "PagesPerSheet"},
    };
    // Both halves matter for each entry: the value must be the fax's, and the feature must be
    // locked so that it can't be changed while the job stays a fax. The keyword is streamed into
    // the message because a failure inside the loop would not name the feature otherwise.
    for (const auto& [feature, value] : locked) {
        EXPECT_EQ(option(feature), value) << feature;
        EXPECT_TRUE(features.find(feature)->locked) << feature;
    }
    set("JobType", "Normal");
    EXPECT_FALSE(features.find("PrintQuality")->locked);
}

// These rules disable single options and leave the feature itself open, which is why the case asks
// optionLocked() and not the feature's locked flag. The first loop shows the envelopes free under
// the default model, so the locks found later come from the model choice.
TEST_F(OpalisProK2Constraints, TheBModelsTakeNoEnvelopes)
{
    const char* const envelopes[] = {"AdvMonarchEnv", "AdvCom10Env", "AdvDLEnv", "AdvC5Env"};
    for (const char* envelope : envelopes) EXPECT_FALSE(optionLocked("AdvPaperSize", envelope));
    set("InstOptModel", "MdlB1");
    for (const char* envelope : envelopes) EXPECT_TRUE(optionLocked("AdvPaperSize", envelope));
    // The first argument is the feature and the second its option, so SMSize_A4 is a feature
    // keyword here although it reads like one of its sizes.
    EXPECT_TRUE(optionLocked("SMSize_A4", "SMSize_C5Env"));
    EXPECT_TRUE(optionLocked("AdvPaperType", "AdvEnvelope"));
    EXPECT_TRUE(optionLocked("InstOptFinisher", "Finisher1KLCSS"));
    // The two B models differ in this rule: network accounting stays available on MdlB1 and is
    // disabled on MdlB2. They can't share one test in the definition for it.
    EXPECT_FALSE(optionLocked("JBAEnabled", "NetworkAccounting"));
    set("InstOptModel", "MdlB2");
    EXPECT_TRUE(optionLocked("JBAEnabled", "NetworkAccounting"));
}

// Follows the booklet rules in both directions. With four pages per sheet the booklet option is
// disabled, yet set() still applies it, and the constraints then bring the rest into line: one
// page per sheet, its setting and button locked, booklet creation on. Going back to PagesPerSheet
// must undo the lock and switch creation off.
TEST_F(OpalisProK2Constraints, BookletLayoutPrintsOnePagePerSheetAndDisablesTheButtons)
{
    set("NUpSetting", "Nup4");
    EXPECT_TRUE(optionLocked("PageLayout", "BookletLayout"));
    set("PageLayout", "BookletLayout");
    EXPECT_EQ(option("NUpSetting"), "Nup1");
    EXPECT_TRUE(features.find("NUpSetting")->locked);
    EXPECT_TRUE(features.find("Nup4Button")->locked);
    EXPECT_EQ(option("BookletCreation"), "BookletCreationOn");
    EXPECT_TRUE(optionLocked("AdvPaperSize", "AdvA6"));
    set("PageLayout", "PagesPerSheet");
    EXPECT_FALSE(features.find("NUpSetting")->locked);
    EXPECT_EQ(option("BookletCreation"), "BookletCreationOff");
}

// The first two checks establish the locked state under the default paper type, so the release
// after choosing transparencies can be put down to that choice. The same choice also forces the
// clear colour and one-sided printing.
TEST_F(OpalisProK2Constraints, SeparatorsGoWithTransparenciesOnly)
{
    EXPECT_TRUE(features.find("SeparatorType")->locked);
    EXPECT_EQ(option("SeparatorType"), "NoSeparators");
    set("AdvPaperType", "AdvTransparency");
    EXPECT_FALSE(features.find("SeparatorType")->locked);
    EXPECT_EQ(option("PKeyMediaColor"), "MCClear");
    EXPECT_EQ(option("Duplex"), "Simplex");
}

// One choice sets off a chain. The envelope size decides the type, tray, feed edge and sides, and
// the forced Simplex then reaches LayoutDuplex through the rule that mirrors Duplex. Duplex starts
// at Tumble so that its fall back to Simplex is a real change.
TEST_F(OpalisProK2Constraints, AnEnvelopeSizeFeedsAnEnvelopeFromTheBypass)
{
    set("Duplex", "Tumble");
    set("AdvPaperSize", "AdvDLEnv");
    EXPECT_EQ(option("AdvPaperType"), "AdvEnvelope");
    EXPECT_EQ(option("AdvPaperTray"), "AdvBypass");
    EXPECT_EQ(option("FeedEdge"), "SEF");
    EXPECT_EQ(option("Duplex"), "Simplex");
    EXPECT_EQ(option("LayoutDuplex"), "LayoutSimplex");
    EXPECT_TRUE(optionLocked("NUpSetting", "Nup2"));
}

TEST_F(OpalisProK2Constraints, TheFaxSettingsFollowTheirChoices)
{
    // The sender is shown by default (option 0); hiding it locks its entries.
    EXPECT_FALSE(features.find("Sender Fax Name")->locked);
    set("Show Sender Info", "HideSenderInfo");
    EXPECT_TRUE(features.find("Sender Fax Name")->locked);
    set("Show Sender Info", "ShowSenderInfo");
    EXPECT_FALSE(features.find("Sender Fax Name")->locked);
    // The default phonebook sets the source when it is chosen; the source the user picks then
    // stays, whatever else changes.
    set("LanFax Default PB", "LDAP");
    EXPECT_EQ(option("Current PB Type"), "LDAP PB Type");
    set("Current PB Type", "Shared PB Type");
    set("LanFax Send Speed", "4800");
    EXPECT_EQ(option("Current PB Type"), "Shared PB Type");
    // The send speed of 4800 set above also decides the resolution: it is held at Standard and
    // locked.
    EXPECT_EQ(option("LanFax Resolution"), "Standard");
    EXPECT_TRUE(features.find("LanFax Resolution")->locked);
    set("LanFax Default PB", "Personal");
    // A new choice of default phonebook replaces the source picked by hand, so Shared gives way to
    // Personal. Together with the check after the send speed this fixes when the rule acts: on a
    // change of its own feature, not on a change elsewhere.
    EXPECT_EQ(option("Current PB Type"), "Personal PB Type");
}

// The address is checked as open before the status is switched off, so the lock below is the
// effect of that one choice. The communities button has to follow the same switch.
TEST_F(OpalisProK2Constraints, StatusOffDisablesItsAddress)
{
    EXPECT_FALSE(features.find("BiDiIPAddress")->locked);
    set("BiDiActivation", "BiDiDisabled");
    EXPECT_TRUE(features.find("BiDiIPAddress")->locked);
    EXPECT_TRUE(features.find("BiDiSetup Communities Button")->locked);
}

// Compares the main window's document with three things: the dialogs expected in it, the callback
// names that can be resolved, and the features of the print driver definition that its widgets
// show.
TEST(OpalisProK2Documents, TheMainWindowHoldsItsDialogsAndBindsKnownNames)
{
    Doc doc(pMainGuiXMLData);
    ASSERT_NE(doc.root(), nullptr);
    EXPECT_EQ(Name(doc.root()), "XmlGuiDefinition");
    const auto frames = Children(doc.root(), "WindowFrame");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(Attr(frames[0], "Name"), "Main Driver Window");
    EXPECT_EQ(Attr(frames[0], "Title"), "Corvane OpalisPro K2 Halyard Refresh PS");
    EXPECT_EQ(Attr(frames[0], "Width") + "x" + Attr(frames[0], "Height"), "580x540");

    // One expected dialog. The rows are compared with the document's DialogWindow elements by
    // position, so they must stand in document order.
    struct Dialog {
        const char* name;
        const char* title;
        const char* close;
        const char* size;  // "" where the dialog gives none
    };
    const Dialog dialogs[] = {
        {"BookletOptionsDialog", "Booklet Options", "BookletDialogCancel", ""},
        {"SecureDialog", "Secure Print Setup", "SecureDialogCancel", ""},
        {"Custom Paper Frame", "Custom Size Setup", "CancelCustomCB", ""},
        {"Delay Dialog", "Delayed Print", "CancelDelayCB", ""},
        {"SavedJobType Dialog", "Saved Job", "SavedJobDialogCancel", ""},
        {"Advanced Paper Selection Dialog", "Advanced Paper Selection", "M5AdvPaperDialogCancel",
         "310x420"},
        {"SeparatorsDialog", "Separators", "SeparatorDialogCancel", "330x190"},
        {"Add Cover Special Pages Dialog", "Add Covers", "SPAddCoversCancel", "620x400"},
        {"SP Add Insert Dialog", "Add Inserts", "SPAddInsertsRevert", "400x480"},
        {"SP Add Exception Dialog", "Add Exceptions", "SPAddExceptionsCancel", "400x480"},
        {"ExceptionPreCutTabSetupDialog", "Pre-Cut Tabs Setup", "SPTabStockSetupCancel", "290x100"},
        {"InsertPreCutTabSetupDialog", "Pre-Cut Tabs Setup", "SPTabStockSetupCancel", "290x100"},
        {"AccountingSetupDialog", "Accounting", "AccountingCancel", "400x390"},
        {"CorvaneJBADialog", "Corvane Standard Accounting", "JBACancelCallback", ""},
        {"InstallableOptionsDialog", "Installable Options", "InstOptCancel", "350x475"},
        {"BiDiSetupDialog", "Bi-Directional Setup", "BiDiSetupCancel", "315x180"},
        {"TextOptionsDialog", "Text Options Setup", "TextOptionsCancel", "300x430"},
        {"AboutDialog", "About", "CloseAboutDialog", "492x368"},
    };
    const auto windows = Children(doc.root(), "DialogWindow");
    // The count must match before the loop, since the index runs over the document's windows and
    // is used on the table as well.
    ASSERT_EQ(windows.size(), std::size(dialogs));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(dialogs[i].name);
        EXPECT_EQ(Attr(windows[i], "Name"), dialogs[i].name);
        EXPECT_EQ(Attr(windows[i], "Title"), dialogs[i].title);
        EXPECT_EQ(Attr(windows[i], "AddCallback"), dialogs[i].close);
        const std::string size = HasAttr(windows[i], "Width")
                                     ? Attr(windows[i], "Width") + "x" + Attr(windows[i], "Height")
                                     : "";
        EXPECT_EQ(size, dialogs[i].size);
        // The split is by position: the first five dialogs, up to "SavedJobType Dialog", must have
        // no Visibility attribute at all, and those from "Advanced Paper Selection Dialog" on must
        // say "false". A row inserted among the first five moves the boundary and needs the 5
        // changed here and below.
        EXPECT_EQ(HasAttr(windows[i], "Visibility"), i >= 5);
        if (i >= 5) {
            EXPECT_EQ(Attr(windows[i], "Visibility"), "false");
        }
    }

    // The printer status data: the SNMP account and the objects of each section.
    const auto snmp = Children(doc.root(), "BaseSNMPSettings");
    ASSERT_EQ(snmp.size(), 1u);
    EXPECT_EQ(Attr(snmp[0], "SNMPVersion"), "3");
    EXPECT_EQ(Attr(snmp[0], "BiDiAccount"), "bidiuser");
    const auto oids = Children(doc.root(), "AddBiDiOID");
    ASSERT_EQ(oids.size(), 69u);
    EXPECT_EQ(Attr(oids[0], "OIDValue"), "1.3.6.1.2.1.43.8.2.1.3.1.1");
    EXPECT_EQ(Attr(oids[63], "BiDiSection"), "prtConsoleDisplayBufferText");
    EXPECT_EQ(Children(doc.root(), "RegisterAutoPopulateBiDiSection").size(), 8u);

    // Every callback name is the plugin's, the host's or one that does nothing; the plugin's
    // table exports the landed ones in the list's order.
    const std::string list = kExportList;
    for (const char* text : {pMainGuiXMLData, pM5BiDiStatusXMLData}) {
        Doc gui(text);
        Walk(gui.root(), [&](xmlNode* node) {
            if (!HasAttr(node, "AddCallback")) return;
            std::string name = Attr(node, "AddCallback");
            // Keeps the part before the first '-', which is the name to look up; without a '-'
            // find() gives npos and the whole name stays.
            name = name.substr(0, name.find('-'));
            // The commas on both sides make this a match of whole names. Without them OkCustomCB
            // would also be found inside SPOkCustomCB. The list starts and ends with a comma so
            // that its first and last names match in the same way.
            EXPECT_TRUE(list.find("," + name + ",") != std::string::npos ||
                        kHostHandlers.count(name) || kUndefined.count(name))
                << name << " of " << Attr(node, "Name");
        });
    }
    std::size_t last = 0;
    for (const std::string& name : ExportTable()) {
        EXPECT_NE(list.find("," + name + ","), std::string::npos) << name;
    }
    for (std::size_t at = 1; at < list.size();) {
        // Each name ends at the next comma. The first, SecureDialogOk, starts at 1 and ends at 15,
        // so the next begins at 16. The comma that closes the list makes the last step land on
        // list.size(), which ends the loop.
        const std::size_t end = list.find(',', at);
        const std::string name = list.substr(at, end - at);
        if (ExportTable().count(name)) {
            EXPECT_GE(at, last) << name;
            last = at;
        }
        at = end + 1;
    }

    // The widgets show the features: keywords name widgets, option keywords their items.
    Features features;
    ASSERT_TRUE(features.load(pPrintDriverXMLData));
    std::set<std::string> names;
    Walk(doc.root(), [&](xmlNode* node) { names.insert(Attr(node, "Name")); });
    int shownFeatures = 0, shownOptions = 0;
    for (const auto& [keyword, feature] : features.all()) {
        // A feature counts as shown when a widget has its keyword as Name. Options are counted
        // whether or not their feature is shown, and a keyword used by two features counts for
        // each of them.
        shownFeatures += names.count(keyword) != 0 ? 1 : 0;
        for (const QelOption& option : feature.options) {
            shownOptions += names.count(option.keyword) != 0 ? 1 : 0;
        }
    }
    // The main window shows all but the paper selection store, the feed edge and the LAN fax
    // features, whose widgets the fax window's own document brings (149 and 992 with it).
    EXPECT_EQ(shownFeatures, 118);
    // Set against the 154 features and 1012 options of the definition, this window leaves 36 and
    // 46 without a widget. With the fax window's document 5 and 20 remain.
    EXPECT_EQ(shownOptions, 966);
    EXPECT_EQ(names.count("QelPaperSize") + names.count("FeedEdge"), 0u);
    EXPECT_EQ(names.count("Impose113"), 1u);
}

TEST(OpalisProK2Documents, EntryLimitsAndSpinValuesAreTheModels)
{
    Doc doc(pMainGuiXMLData);
    std::map<std::string, xmlNode*> byName;
    // emplace keeps the first node met under a name and ignores later ones, so a repeated name is
    // judged by its first widget. The nodes belong to doc, which is declared before the map and so
    // outlives it.
    Walk(doc.root(), [&](xmlNode* node) { byName.emplace(Attr(node, "Name"), node); });
    const std::map<std::string, std::string> maximum = {
        {"PassCode", "10"},      {"ConfirmPass", "10"},     {"SecureSavedPassCode", "10"},
        {"SavedFilename", "40"}, {"InsertedPages", "35"},   {"ExceptionPages", "35"},
        {"DefUserID", "32"},     {"JBAAudAccountID", "32"}, {"JBANetUserID", "64"},
        {"BiDiIPAddress", "128"}};
    for (const auto& [entry, limit] : maximum) {
        // Ends the test for a missing entry before byName[entry] is used, as operator[] would
        // insert a null node for an unknown name.
        ASSERT_TRUE(byName.count(entry)) << entry;
        EXPECT_EQ(Attr(byName[entry], "SetMaximum"), limit) << entry;
    }
    // The character lists are compared as text, so their order counts too: PassCode has the 0
    // last, while InsertedPages has it first and adds comma, hyphen and space for page ranges.
    EXPECT_EQ(Attr(byName["PassCode"], "ValidationData"), "1234567890");
    EXPECT_EQ(Attr(byName["PassCode"], "EncryptText"), "true");
    EXPECT_EQ(Attr(byName["InsertedPages"], "ValidationData"), "0123456789,- ");
    // The custom size's two rows with their names exchanged (README): 272 to 612 points wide and
    // 419 to 1009 high, up to the model's Legal sheet (612 x 1009) and around its Letter default.
    // The copy count's spin box holds to its feature's 1 to 999 (README).
    const std::map<std::string, std::string> spins = {{"Copies", "1 1 999"},
                                                      {"GutterValue", "24 0 216"},
                                                      {"CustomPaperWidth", "612 272 612"},
                                                      {"CustomPaperHeight", "792 419 1009"},
                                                      {"PKeyDelayHr", "12 1 12"},
                                                      {"FontSize", "10 4 64"},
                                                      {"LightenDarken", "0 -3 8"},
                                                      {"NumberInSequence2", "3 1 99"}};
    // Each expected string is default, lower limit and upper limit joined by blanks: "612 272 612"
    // starts at 612 and runs from 272 to 612, so that default is also the largest width. The join
    // also tells which of the three is wrong when a check fails.
    for (const auto& [spin, values] : spins) {
        ASSERT_TRUE(byName.count(spin)) << spin;
        EXPECT_EQ(Attr(byName[spin], "AdjDefaultValue") + " " +
                      Attr(byName[spin], "AdjLowerLimit") + " " +
                      Attr(byName[spin], "AdjUpperLimit"),
                  values)
            << spin;
    }
}

TEST(OpalisProK2Documents, TheStatusWindowAndTheHelpFragments)
{
    Doc status(pM5BiDiStatusXMLData);
    ASSERT_NE(status.root(), nullptr);
    const auto windows = Children(status.root(), "DialogWindow");
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(Attr(windows[0], "Name"), "BiDi Status Window");
    EXPECT_FALSE(HasAttr(windows[0], "Title"));
    EXPECT_EQ(Attr(windows[0], "Width") + "x" + Attr(windows[0], "Height"), "625x480");

    // One expected help fragment. text points to the document's global pointer and is followed
    // when the loop runs. name builds the widget names, while topic is the hyperlink target; they
    // differ for InstallableOptions, whose topic is M5InstallableOptions.
    struct Fragment {
        const char* const* text;
        const char* name;
        const char* topic;
        std::size_t labels;
    };
    const Fragment fragments[] = {
        {&pPaperOutputHelp, "PaperOutput", "PaperOutput", 7},
        {&pInstallableOptionsHelp, "InstallableOptions", "M5InstallableOptions", 3},
        {&pSpecialPagesHelp, "SpecialPages", "SpecialPages", 1},
        {&pSpecialPagesMediaHelp, "SpecialPagesMedia", "SpecialPagesMedia", 2},
        {&pImageOptionsHelp, "ImageOptions", "ImageOptions", 2},
        {&pAdvancedPaperSelectionHelp, "AdvancedPaperSelection", "AdvancedPaperSelection", 3},
        {&pLanFaxHelp, "LanFax", "LanFax", 8},
        {&pLayoutHelp, "Layout", "Layout", 3},
        {&pBookletLayoutHelp, "BookletLayout", "BookletLayout", 2},
        {&pTextFileOptionsHelp, "TextFileOptions", "TextFileOptions", 1},
        {&pAdvancedHelp, "Advanced", "Advanced", 3},
        {&pAccountingHelp, "Accounting", "Accounting", 1},
        {&pJobTypeHelp, "JobType", "JobType", 1},
        {&pSavedJobTypeHelp, "SavedJobType", "SavedJobType", 1},
        {&pBiDiDialogHelp, "BiDiDialog", "BiDiDialog", 1},
        {&pSecureJobTypeHelp, "SecureJobType", "SecureJobType", 1},
        {&pDelayJobTypeHelp, "DelayJobType", "DelayJobType", 1},
        {&pSeparatorsHelp, "Separators", "Separators", 1},
        {&pM42TabStockSetupDialogHelp, "M42TabStockSetup", "M42TabStockSetup", 1},
        {&pCoverPagesHelp, "CoverPages", "CoverPages", 2},
        {&pInsertPagesHelp, "InsertPages", "InsertPages", 2},
        {&pExceptionPagesHelp, "ExceptionPages", "ExceptionPages", 2},
        {&pBiDiStatusHelp, "BiDiStatus", "BiDiStatus", 3},
    };
    for (const Fragment& fragment : fragments) {
        SCOPED_TRACE(fragment.name);
        Doc help(*fragment.text);
        ASSERT_NE(help.root(), nullptr);
        EXPECT_EQ(Name(help.root()), "HelpContainer");
        // The container and its text box derive their names from the same stem: Layout gives
        // "Layout Content Fixed" here and "Layout TextBox" below.
        EXPECT_EQ(Attr(help.root(), "Name"), std::string(fragment.name) + " Content Fixed");
        EXPECT_EQ(Attr(help.root(), "Parent"), "Help Browser Fixed Container");
        EXPECT_EQ(Attr(help.root(), "HyperlinkTarget"), fragment.topic);
        const auto boxes = Children(help.root(), "BoxContainer");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Attr(boxes[0], "Name"), std::string(fragment.name) + " TextBox");
        const auto labels = Children(boxes[0], "Label");
        EXPECT_EQ(labels.size(), fragment.labels);
        for (xmlNode* label : labels) {
            const std::string key = Attr(label, "Text");
            // rfind with position 0 can match nowhere but at the start, so this asks whether the
            // key begins with "---". The next check compares the last eight characters, the length
            // of "-Help---", and so relies on a key at least that long.
            EXPECT_EQ(key.rfind("---", 0), 0u) << key;
            EXPECT_EQ(key.substr(key.size() - 8), "-Help---") << key;
        }
    }

    // Start-up registers these pages in this order; the status window registers its own.
    std::string registered;
    // Joins the topics into one string so that a single comparison covers names, number and order.
    // The table has 20 pages against the 23 fragments above: SpecialPagesMedia, JobType and
    // BiDiStatus are not in it.
    for (const OlderHelpPage& page : olderdocs::OpalisProK2::kHelpPages)
        registered += page.topic + std::string(",");
    EXPECT_EQ(registered,
              "PaperOutput,SpecialPages,Layout,Advanced,M5InstallableOptions,BookletLayout,"
              "SecureJobType,AdvancedPaperSelection,DelayJobType,SavedJobType,Separators,"
              "CoverPages,InsertPages,ExceptionPages,M42TabStockSetup,BiDiDialog,TextFileOptions,"
              "Accounting,LanFax,ImageOptions,");
    // Compares addresses: the table refers to the fragment's pointer variable, not to its text.
    // Index 4 is the fifth topic of the list above, M5InstallableOptions, the one whose topic and
    // fragment names differ.
    EXPECT_EQ(olderdocs::OpalisProK2::kHelpPages[4].fragment,
              &olderdocs::OpalisProK2::pInstallableOptionsHelp);
}

}  // namespace
