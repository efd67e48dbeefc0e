// The Opalis K8's PJL-comment ticket (byte for byte, from a record of the job: the print aspect
// after the start sheet, two print modes, the interleave colour always) and its print road against
// the host's objects: no page-device dictionary, the copies' own setpagedevice and a line end
// after the features, no PJL end of job, a fax job's lines once more after the header.
#include <olderplugin/PjlCommentTicket.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/VariantPrintRoad.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <olderplugin/JobTypeDialogs.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SpecialPages.h>
#include <testsupport/TextPieces.h>
#include <uikit/MediaData.h>
#include <uikit/Validation.h>

#include "ColourAccountingTestSupport.h"
#include "OlderHostFixture.h"
#include "PjlTicketLines.h"
#include "VariantPrintRoadFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace older::models {
extern const SecondLineProfile kOpalisK8;
}

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using ticketlines::kHead;
using ticketlines::kPrint;
using ticketlines::kSheetNone;

const std::string kEconomy =
    "@PJL COMMENT OID_ATT_PRINT_ASPECT OID_VAL_PRINT_ASPECT_PRINT_FOR_ECONOMY;\n";
const std::string kAutomatic = "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC\n";
const std::string kStandard = "@PJL COMMENT OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_STANDARD;\n";
const std::string kInterleaveNone = "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\r\n";
std::string InterleaveColor(const char* color)
{
    return std::string("@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"") + color + "\";\r\n";
}

class K8PrintRoad : public ModelPrintRoad<older::models::kOpalisK8> {
  protected:
    // A normal job with the model's defaults: banner off, economy, automatic colour, standard
    // print mode, no separators.
    static PjlCommentJob example()
    {
        PjlCommentJob job;
        job.userName = "hc";
        job.jobTitle = "/tmp/a.ps";
        job.printQuality = 1;
        job.lastOption = 0;
        return job;
    }
};

// Each row: a change to the example job and the ticket's lines between the head and its end.
TEST_F(K8PrintRoad, TheTicketsLines)
{
    const std::string accounting =
        "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,ann\";\n";
    const std::string rest =
        kAutomatic + kStandard + kInterleaveNone + InterleaveColor("Unspecified");
    const struct {
        const char* name;
        void (*change)(PjlCommentJob&);
        std::string lines;
    } cases[] = {
        {"defaults", [](PjlCommentJob&) {}, kPrint + kSheetNone + kEconomy + rest},
        {"banner on", [](PjlCommentJob& job) { job.bannerPage = 1; },
         kPrint + "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n" + kEconomy + rest},
        {"printed for speed", [](PjlCommentJob& job) { job.lastOption = 1; },
         kPrint + kSheetNone +
             "@PJL COMMENT OID_ATT_PRINT_ASPECT OID_VAL_PRINT_ASPECT_PRINT_FOR_SPEED;\n" + rest},
        {"enhanced quality", [](PjlCommentJob& job) { job.printQuality = 0; },
         kPrint + kSheetNone + kEconomy + kAutomatic +
             "@PJL COMMENT OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_PREMIUM;\n" + kInterleaveNone +
             InterleaveColor("Unspecified")},
        {"no third print mode", [](PjlCommentJob& job) { job.printQuality = 2; },
         kPrint + kSheetNone + kEconomy + kAutomatic + kInterleaveNone +
             InterleaveColor("Unspecified")},
        {"black and white, separators of another colour",
         [](PjlCommentJob& job) {
             job.colorMode = 1;
             job.separatorType = 1;
             job.separatorColor = 21;
         },
         kPrint + kSheetNone + kEconomy +
             "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE\n" + kStandard +
             "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_BLANK;\r\n" +
             InterleaveColor("Other")},
        {"accounting last",
         [](PjlCommentJob& job) {
             job.accountingText =
                 "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,ann\";\n";
         },
         kPrint + kSheetNone + kEconomy + rest + accounting},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PjlCommentJob job = example();
        c.change(job);
        EXPECT_EQ(ticket(job), kHead + c.lines + older::kPjlCommentTicketEnd);
    }
}

// The Print button with standard accounting from the default codes: a normal job's ticket byte
// for byte, the user line last; network accounting always writes the account ID's line.
TEST_F(K8PrintRoad, ThePrintButtonWritesTheDefaultCodes)
{
    info.setDriverMode(1);
    ResetColourAccounting();
    for (const auto& [name, callback] : kColourAccountingCallbacks) bind(name, callback);
    print("job.ps");
    // The default codes and the standard print quality (options 1 in every model of the line).
    choose("JBAEnabled", "StandardAccounting");
    ASSERT_TRUE(SetFeatureWithIndex("AcctPrompt", 1, 4, 0));
    ASSERT_TRUE(SetFeatureWithIndex("PrintQuality", 1, 4, 0));
    type("DefUserID", "ann");
    type("DefAcctID", "a9");
    PrintButtonInvocation();
    const std::string title = (root / "job.ps").string();
    const std::string ticket =
        "\x1b%-12345X@PJL JOB\r\n@PJL COMMENT CVQbegin\r\n"
        "@PJL COMMENT OID_ATT_JOB_OWNER \"alice\";\r\n@PJL COMMENT OID_ATT_JOB_NAME \"" +
        title + "\";\r\n" + kPrint + kSheetNone + kEconomy + kAutomatic + kStandard +
        kInterleaveNone + InterleaveColor("Unspecified") +
        "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,ann\";\n" +
        older::kPjlCommentTicketEnd;
    EXPECT_THAT(printed(), StartsWith(ticket)) << printed();
    EXPECT_FALSE(shown("CorvaneJBADialog"));

    ResetColourAccounting();
    std::filesystem::remove(root / "printed");
    choose("JBAEnabled", "NetworkAccounting");
    ASSERT_TRUE(SetFeatureWithIndex("DefAcctType", 0, 1, 0));
    PrintButtonInvocation();
    EXPECT_THAT(printed(),
                HasSubstr("@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,ann\";\n"
                          "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_ACCTID,a9\";\n" +
                          std::string(older::kPjlCommentTicketEnd)));
}

// A PostScript job: the ticket, the header with nothing between its begin and end, the copies'
// setpagedevice (0 copies written as 1), the features, CR LF, the document; no end of job.
TEST_F(K8PrintRoad, ThePiecesOfAJob)
{
    print("job.ps");
    features.find("Copies")->number = 0.0f;
    ASSERT_EQ(RunPrintRoad(0), PrintOutcome::Printed);
    const std::string job = printed();
    EXPECT_THAT(job, StartsWith("\x1b%-12345X@PJL JOB\r\n@PJL COMMENT CVQbegin\r\n"));
    ASSERT_TRUE(kest::test::PiecesInOrder(
        job, {kPrint + kSheetNone + kEconomy,
              older::kPjlCommentTicketEnd + std::string("%!PS-Adobe-3.0\n"),
              std::string("%%EndComments\n"),
              std::string("%%BeginFeature: *Copies\n<< /NumCopies 1 >> setpagedevice\n"),
              std::string("\r\n%%EndSetup\n"), std::string("showpage\n")}));
    EXPECT_THAT(job, EndsWith("showpage\n"));
    EXPECT_THAT(job, Not(HasSubstr("@PJL EOJ")));
    EXPECT_THAT(job, Not(HasSubstr("userdict /corvane$setpagedevice")));
    EXPECT_TRUE(spoolFolderEmpty());
}

TEST_F(K8PrintRoad, APdfIsTheDocumentAlone)
{
    expectPdfAlone();
}

// The print-time dialog, a prompt at every job. Standard accounting with the account type user
// writes the user line alone and never reads the account entry; a refused ID shows the checker's
// message, empties that entry and prints nothing; IDs entered at the device print at once
// without accounting lines.
TEST_F(K8PrintRoad, ThePrintTimeDialogsIds)
{
    info.setDriverMode(1);
    ResetColourAccounting();
    for (const auto& [name, callback] : kColourAccountingCallbacks) bind(name, callback);
    print("job.ps");
    choose("JBAEnabled", "StandardAccounting");
    // A prompt at every job (option 0 in every model of the line).
    ASSERT_TRUE(SetFeatureWithIndex("AcctPrompt", 0, 4, 0));
    PrintButtonInvocation();
    ASSERT_TRUE(shown("CorvaneJBADialog"));
    EXPECT_EQ(printed(), "");

    type("JBAAudUserID", "u<1");
    JBAValidateAcctCodes();
    char* expected = ValidateName("u<1", older::kAccountingIdCharacters);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(text("SecureDialog Error Label"), expected);
    delete[] expected;
    EXPECT_TRUE(shown("SecureDialog Error Window"));
    EXPECT_TRUE(shown("CorvaneJBADialog"));
    EXPECT_EQ(text("JBAAudUserID"), "");
    EXPECT_EQ(printed(), "");
    SecureDialogErrorDialog();

    // An account ID the ticket's quotes could not carry: never read with the account type user.
    type("JBAAudUserID", "ann");
    type("JBAAudAccountID", "a\"9");
    JBAValidateAcctCodes();
    EXPECT_FALSE(shown("SecureDialog Error Window"));
    EXPECT_FALSE(shown("CorvaneJBADialog"));
    EXPECT_THAT(printed(),
                HasSubstr(InterleaveColor("Unspecified") +
                          "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,ann\";\n" +
                          older::kPjlCommentTicketEnd));

    // Entered at the device: OK prints at once, the ticket without accounting lines.
    ResetColourAccounting();
    std::filesystem::remove(root / "printed");
    choose("CSAFDI", "True");
    choose("CSAFDIPrompt", "CSAFDIDevice");
    PrintButtonInvocation();
    ASSERT_TRUE(shown("CorvaneJBADialog"));
    type("JBAAudUserID", "u<1");
    JBAValidateAcctCodes();
    EXPECT_FALSE(shown("SecureDialog Error Window"));
    EXPECT_THAT(printed(), HasSubstr(InterleaveColor("Unspecified") +
                                     std::string(older::kPjlCommentTicketEnd)));
    EXPECT_THAT(printed(), Not(HasSubstr("ACCOUNTING")));
}

TEST_F(K8PrintRoad, TheSavedJobDialogByTheDevicesDisk)
{
    expectSavedJobDialogByTheDevicesDisk();
}

TEST_F(K8PrintRoad, ThePrintButtonChecksTheFaxRecipients)
{
    expectPrintButtonOpensTheFaxWindowWithoutRecipients();
}

// A fax job: its lines in the ticket's block, then once more in a block of their own, with LF
// line ends, after the features.
TEST_F(K8PrintRoad, AFaxJobCarriesItsLinesTwice)
{
    print("job.ps");
    startFax(true);
    ASSERT_EQ(RunPrintRoad(5), PrintOutcome::Printed);
    const std::string job = printed();
    const std::string phone = "@PJL COMMENT OID_ATT_FAX_DESTINATION_PHONE \"551\";";
    const std::size_t first = job.find(phone);
    ASSERT_NE(first, std::string::npos) << job;
    EXPECT_LT(first, job.find(kSheetNone));
    const std::size_t second = job.find(phone, first + 1);
    ASSERT_NE(second, std::string::npos) << job;
    EXPECT_LT(job.find("\x1b%-12345X@PJL JOB\n@PJL COMMENT CVQbegin\n"), second);
    EXPECT_LT(job.find("%%BeginFeature: *Copies"), second);
    EXPECT_THAT(job, HasSubstr("@PJL COMMENT CVQend\n@PJL ENTER LANGUAGE = POSTSCRIPT\n"));
    EXPECT_THAT(job, Not(HasSubstr("OID_VAL_JOB_TYPE_PRINT")));
}

// The pre-cut tab set-ups under the Opalis K8's names, whose window has neither: a small
// definition binds them as another window would.
constexpr const char* kTabStockGui = R"(<?xml version="1.0"?>
<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window" Title="t" Width="100" Height="100">
    <FixedContainer Name="Main Fixed" XPos="0" YPos="0" Width="100" Height="100"/>
  </WindowFrame>
  <DialogWindow Name="SP Tab Stock Setup Dialog" Title="Tab Stock" Width="300" Height="200" Visibility="false">
    <FixedContainer Name="Tab Stock Fixed" XPos="0" YPos="0" Width="300" Height="200">
      <SpinBox Name="NumberInSequence" AdjDefaultValue="3" AdjLowerLimit="1" AdjUpperLimit="99" AdjIncrement="1"/>
      <ComboBoxMain Name="TabMarginShift">
        <ComboBoxItem Name="TabShiftNone" Text="None"/>
        <ComboBoxItem Name="TabShiftHalfInch" Text="0.5 in"/>
        <ComboBoxItem Name="TabShift127" Text="12.7 mm"/>
        <ComboBoxItem Name="TabShiftCustom" Text="Custom"/>
      </ComboBoxMain>
      <ComboBoxMain Name="TabMarginShiftCustomUnit" AddCallback="SetTabMarginShiftValue">
        <ComboBoxItem Name="TabShiftInches" Text="in"/>
        <ComboBoxItem Name="TabShiftMillimeters" Text="mm"/>
      </ComboBoxMain>
      <SpinBox Name="TabMarginShiftCustomValue" AdjDefaultValue="0" AdjLowerLimit="0" AdjUpperLimit="1.5" AdjIncrement="0.1" AdjDecimalPoints="2"/>
      <SpinBox Name="TabMarginShiftCustomValueMM" AdjDefaultValue="0" AdjLowerLimit="0" AdjUpperLimit="38.1" AdjIncrement="0.1" AdjDecimalPoints="1" Visibility="false"/>
      <Label Name="ImageShiftLimit" Text=""/>
    </FixedContainer>
  </DialogWindow>
  <DialogWindow Name="SP Insert Tab Stock Dialog" Title="Tab Stock" Width="300" Height="100" Visibility="false">
    <FixedContainer Name="Insert Tab Stock Fixed" XPos="0" YPos="0" Width="300" Height="100">
      <SpinBox Name="NumberInSequence2" AdjDefaultValue="3" AdjLowerLimit="1" AdjUpperLimit="99" AdjIncrement="1"/>
    </FixedContainer>
  </DialogWindow>
</XmlGuiDefinition>
)";
constexpr const char* kTabStockFeatures = R"(<?xml version="1.0"?>
<PrintDriver Version="0.1">
  <DocumentProperties>
  <QelFeatures>
    <Feature Keyword="NumberInSequence" Default="3"><Spin Max="999"/></Feature>
    <Feature Keyword="NumberInSequence2" Default="3"><Spin Max="999"/></Feature>
    <Feature Keyword="TabMarginShift" Default="0"><Select Type="Static">
      <Option Keyword="TabShiftNone" Value="0"/>
      <Option Keyword="TabShiftHalfInch" Value="1"/>
      <Option Keyword="TabShift127" Value="2"/>
      <Option Keyword="TabShiftCustom" Value="3"/>
    </Select></Feature>
    <Feature Keyword="TabMarginShiftCustomUnit" Default="0"><Select Type="Static">
      <Option Keyword="TabShiftInches" Value="0"/>
      <Option Keyword="TabShiftMillimeters" Value="1"/>
    </Select></Feature>
    <Feature Keyword="TabMarginShiftCustomValue" Default="0"><Spin Max="1.5"/></Feature>
    <Feature Keyword="TabMarginShiftCustomValueMM" Default="0"><Spin Max="38.1"/></Feature>
    <Feature Keyword="SPAdvPaperType" Default="0"><Select Type="Static">
      <Option Keyword="SPAdvPlain" Value="0"/>
      <Option Keyword="SPAdvPreCutTab" Value="1"/>
    </Select></Feature>
  </QelFeatures>
  </DocumentProperties>
  <Constraints>
  </Constraints>
</PrintDriver>
)";

class K8TabStock : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        older::secondline::UseProfile(older::models::kOpalisK8);
        ASSERT_NO_FATAL_FAILURE(install(kTabStockGui, kTabStockFeatures));
        older::SPDialogState() = older::SpecialPagesDialogState{};
    }
    void TearDown() override
    {
        older::SPDialogState() = older::SpecialPagesDialogState{};
        OlderHostFixture::TearDown();
    }
    float number(const char* feature)
    {
        int index = 0;
        return GetFeatureOptValue(feature, &index);
    }
};

// The exception pages' set-up: the fixed shifts are half an inch (1270 in the record), a custom
// one is read in its unit and kept with the entry, none keeps the shift as it was; the unit menu
// converts the custom value and shows its entry with the range; the insert set-up takes the
// number in sequence alone.
TEST_F(K8TabStock, TheMarginShiftOfExceptionPages)
{
    older::SpecialPagesDialogState& state = older::SPDialogState();
    state.dialogKind = 6;
    SetFeatureOptValue("NumberInSequence", "5", 1);
    // Either fixed shift is half an inch, whatever unit the custom shift had.
    for (const int fixed : {1, 2}) {
        state.tabShiftUnit = 1;
        SetFeatureWithIndex("TabMarginShift", fixed, 1, 0);
        SPTabStockSetupOk();
        EXPECT_EQ(state.tabCount, 5);
        EXPECT_EQ(state.tabShiftChoice, fixed);
        EXPECT_EQ(state.tabShiftUnit, 0);
        EXPECT_EQ(state.tabShiftValue, 0.5f);
        SpecialPagesObject fixedShift;
        fixedShift.setPageType(6);
        fixedShift.saveExceptionMedia();
        _MEDIADATA record;
        fixedShift.convertSPMedia2MediaData(&record);
        EXPECT_EQ(record.tabMarginShift, 1270) << fixed;
    }

    SetFeatureWithIndex("TabMarginShift", 3, 1, 0);
    SetFeatureWithIndex("TabMarginShiftCustomUnit", 1, 1, 0);
    SetFeatureOptValue("TabMarginShiftCustomValueMM", "12.7", 1);
    SPTabStockSetupOk();
    EXPECT_EQ(state.tabShiftChoice, 3);
    EXPECT_EQ(state.tabShiftUnit, 1);
    EXPECT_FLOAT_EQ(state.tabShiftValue, 12.7f);
    SpecialPagesObject entry;
    entry.setPageType(6);
    entry.saveExceptionMedia();
    EXPECT_EQ(entry.getTabMarginShift(), 3);
    EXPECT_EQ(entry.getTabMarginUnit(), 1);
    _MEDIADATA record;
    entry.convertSPMedia2MediaData(&record);
    EXPECT_EQ(record.tabMarginShift, 1270);
    EXPECT_EQ(record.tabCount, 5);

    SetFeatureWithIndex("TabMarginShift", 0, 1, 0);
    SPTabStockSetupOk();
    EXPECT_FLOAT_EQ(state.tabShiftValue, 12.7f);

    // Back to inches: 25.4 mm is one inch, the inch entry shown with its range.
    SetFeatureOptValue("TabMarginShiftCustomValueMM", "25.4", 1);
    SetWidgetPropertyByName("TabMarginShiftCustomUnit", "value", nullptr, 0, 0, 0.0f);
    SetTabMarginShiftValue();
    EXPECT_EQ(state.tabShiftUnit, 0);
    EXPECT_FLOAT_EQ(number("TabMarginShiftCustomValue"), 1.0f);
    EXPECT_TRUE(shown("TabMarginShiftCustomValue"));
    EXPECT_FALSE(shown("TabMarginShiftCustomValueMM"));
    EXPECT_EQ(text("ImageShiftLimit"), "(0.0 - 1.5 in)");
    ShowTabMarginShiftValue(1);
    EXPECT_FALSE(shown("TabMarginShiftCustomValue"));
    EXPECT_TRUE(shown("TabMarginShiftCustomValueMM"));
    EXPECT_EQ(text("ImageShiftLimit"), "(0.0 - 38.1 mm)");
    ShowTabMarginShiftValue(2);
    EXPECT_EQ(text("ImageShiftLimit"), "(0.0 - 38.1 mm)");

    // The special pages' paper type opens no set-up while its gate stays shut, as the dialogs
    // leave it (the armed type menus do not open it), nor for another type than pre-cut tabs.
    state.tabTrigger = true;
    SetFeatureWithIndex("SPAdvPaperType", 1, 1, 0);
    UpdateSPMediaTypeCallback();
    EXPECT_FALSE(shown("SP Tab Stock Setup Dialog"));
    state.paperTypeGate = true;
    SetFeatureWithIndex("SPAdvPaperType", 0, 1, 0);
    UpdateSPMediaTypeCallback();
    EXPECT_FALSE(shown("SP Tab Stock Setup Dialog"));
    // Behind the open gate the set-ups open and close under the model's names, the exception's
    // with the margin shift's entry of its unit.
    SetFeatureWithIndex("SPAdvPaperType", 1, 1, 0);
    SetFeatureWithIndex("TabMarginShiftCustomUnit", 0, 1, 0);
    UpdateSPMediaTypeCallback();
    EXPECT_TRUE(shown("SP Tab Stock Setup Dialog"));
    EXPECT_EQ(state.tabShiftUnit, 0);
    EXPECT_EQ(text("ImageShiftLimit"), "(0.0 - 1.5 in)");
    SPTabStockSetupCancel();
    EXPECT_FALSE(shown("SP Tab Stock Setup Dialog"));
    state.dialogKind = 4;
    UpdateSPMediaTypeCallback();
    EXPECT_TRUE(shown("SP Insert Tab Stock Dialog"));
    SetFeatureOptValue("NumberInSequence2", "9", 1);
    SPTabStockSetupOk();
    EXPECT_FALSE(shown("SP Insert Tab Stock Dialog"));
    EXPECT_EQ(state.tabCount, 9);
    EXPECT_FLOAT_EQ(state.tabShiftValue, 1.0f);
}

// Editing exception pages 3 to 5 brings their pages, number in sequence and margin shift back
// into the dialog and the set-up.
TEST_F(K8TabStock, EditingExceptionPagesBringsBackTheirShift)
{
    pSPObjList = new SpecialPagesObjectList;
    auto* entry = new SpecialPagesObject;
    entry->setPageType(6);
    entry->setPageRange(3, 5);
    entry->setNumberInSequence(4);
    entry->setTabMarginShift(3, 1, 12.7f);
    pSPObjList->addSpecialPage(entry);
    pSPObjList->ObjectListEdit(0);
    const older::SpecialPagesDialogState& state = older::SPDialogState();
    EXPECT_EQ(state.tabShiftChoice, 3);
    EXPECT_EQ(state.tabShiftUnit, 1);
    EXPECT_EQ(option("TabMarginShift"), "TabShiftCustom");
    EXPECT_EQ(option("TabMarginShiftCustomUnit"), "TabShiftMillimeters");
    EXPECT_FLOAT_EQ(number("TabMarginShiftCustomValueMM"), 12.7f);
    EXPECT_FLOAT_EQ(number("NumberInSequence"), 4.0f);
    delete pSPObjList;
    pSPObjList = nullptr;
}

}  // namespace
