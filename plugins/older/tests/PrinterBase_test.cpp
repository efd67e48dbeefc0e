// The printer base library's routines against the host's objects: the status session against
// snmpd, the tray tooltip, the paper summary, the window by mode, the print road's bytes (the
// transmit program a stand-in that keeps the job file) and the custom media types.
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/PrinterBase.h>
#include <olderplugin/SharedRoutines.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include <unistd.h>

#include "OlderHostFixture.h"
#include "SnmpAgent.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

// The library's current status session. Initialize points it at the registered session once a
// printer has answered, and null means that there is no status. The tray tooltip and the custom
// media refresh both go by it, so the tests clear it around each run and set it only through a
// start-up against an agent.
extern "C" BaseBiDiSession* pBiDi;

namespace {

namespace fs = std::filesystem;
using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;
using kest::test::SnmpAgentAccount;
using ::testing::HasSubstr;
using ::testing::Not;
namespace pb = older::printerbase;

// A small window definition with the widgets the routines look up by name, so renaming one here
// breaks the lookup. The paper type exists as a menu only, which is why the summary test sees just
// size and tray. The DriverFeature entries become the writer's features, and the AddBiDiOID rows
// tell the session which objects to read for trays 1 to 3.
const char* const kGui = R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window" Title="Main">
    <FixedContainer Name="MainFixed">
      <EventPicture Name="Device Mimic" MouseInCallback="JustInTimeBidi"/>
      <Picture Name="BiDi Logo" Visibility="false"/>
      <Label Name="Copyright Text Label" Text=""/>
      <Label Name="Trademark Text Label" Text=""/>
      <Label Name="Queue Label" Text="Queue:"/>
      <Label Name="Target Queuename" Text=""/>
      <Label Name="File Label" Text="File:"/>
      <Label Name="Target Filename" Text=""/>
      <Label Name="Main Media Summary" Text=""/>
      <Button Name="Print Button"/>
      <Button Name="Save Queue Settings Button"/>
      <FixedContainer Name="Installable Options Tab"/>
      <ComboBoxMain Name="AdvPaperSize"><ComboBoxItem Name="AdvLetter" Text="Letter"/>
        <ComboBoxItem Name="AdvA4" Text="A4"/></ComboBoxMain>
      <ComboBoxMain Name="AdvPaperTray"><ComboBoxItem Name="AdvAuto" Text="Auto"/>
        <ComboBoxItem Name="AdvTray1" Text="Tray 1"/></ComboBoxMain>
      <OptionMenu Name="AdvPaperType Menu">
        <RadioMenuItem Name="AdvPlain" Text="Plain"/>
        <RadioMenuItem Name="AdvCustom10" Text="Custom 1"/>
        <RadioMenuItem Name="AdvCustom11" Text="Custom 2"/>
        <RadioMenuItem Name="AdvCustom12" Text="Custom 3"/>
        <RadioMenuItem Name="AdvCustom13" Text="Custom 4"/>
        <RadioMenuItem Name="AdvCustom14" Text="Custom 5"/>
      </OptionMenu>
    </FixedContainer>
  </WindowFrame>
  <DialogWindow Name="Advanced Paper Selection Dialog">
    <Label Name="Advanced Paper Media Summary" Text=""/>
  </DialogWindow>
  <DialogWindow Name="SecureDialog">
    <TextEntry Name="PassCode" Text=""/><TextEntry Name="ConfirmPass" Text=""/>
    <Button Name="Secure Ok Button" AddCallback="DefaultDialogCallback"/>
    <Button Name="Secure Cancel" AddCallback="DefaultDialogCallback"/>
  </DialogWindow>
  <DriverFeature Key="QelPaperSize" CurrentOption="Letter">
    <DriverOption Key="Letter" Code="&lt;&lt; /MediaClass corvane$MediaClass /PageSize [612 792] &gt;&gt; setpagedevice"/>
    <DriverOption Key="A4" Code="&lt;&lt; /MediaClass corvane$MediaClass /PageSize [595 842] &gt;&gt; setpagedevice"/>
  </DriverFeature>
  <DriverFeature Key="QelPaperType">
    <DriverOption Key="Plain" Code=""/>
    <DriverOption Key="Custom10" Code=""/><DriverOption Key="Custom11" Code=""/>
    <DriverOption Key="Custom12" Code=""/><DriverOption Key="Custom13" Code=""/>
    <DriverOption Key="Custom14" Code=""/>
  </DriverFeature>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.1"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.2"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.3"/>
</XmlGuiDefinition>)";

// The selectable values behind those widgets. QelPaperSize offers Custom here, while the writer's
// feature of the same name has only Letter and A4, so a custom page needs an option added at print
// time. PaperUnits defaults to inches, and the custom sides are limited to 1 to 20.
const char* const kFeatures = R"(<PrintDriver Version="0.1"><DocumentProperties><QelFeatures>
 <Feature Keyword="AdvPaperSize" Default="AdvLetter"><Select Type="Static">
   <Option Keyword="AdvLetter" Value="0"/><Option Keyword="AdvA4" Value="1"/></Select></Feature>
 <Feature Keyword="AdvPaperTray" Default="AdvAuto"><Select Type="Static">
   <Option Keyword="AdvAuto" Value="0"/><Option Keyword="AdvTray1" Value="1"/></Select></Feature>
 <Feature Keyword="AdvPaperType" Default="AdvPlain"><Select Type="Static">
   <Option Keyword="AdvPlain" Value="0"/><Option Keyword="AdvCustom10" Value="1"/>
   <Option Keyword="AdvCustom11" Value="2"/><Option Keyword="AdvCustom12" Value="3"/>
   <Option Keyword="AdvCustom13" Value="4"/><Option Keyword="AdvCustom14" Value="5"/></Select></Feature>
 <Feature Keyword="Copies" Default="1"><Spin Min="1" Max="999"/></Feature>
 <Feature Keyword="QelPaperSize" Default="Letter"><Select Type="Static">
   <Option Keyword="Letter" Value="0"/><Option Keyword="A4" Value="1"/>
   <Option Keyword="Custom" Value="2"/></Select></Feature>
 <Feature Keyword="PaperUnits" Default="SizeInches"><Select Type="Static">
   <Option Keyword="SizeInches" Value="0"/><Option Keyword="SizeMillimeters" Value="1"/>
   </Select></Feature>
 <Feature Keyword="CustomPaperWidth" Default="8" LowerLimit="1" UpperLimit="20"><Spin Max="20"/>
   </Feature>
 <Feature Keyword="CustomPaperHeight" Default="11" LowerLimit="1" UpperLimit="20"><Spin Max="20"/>
   </Feature>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)";

// The printer objects of three trays: names, sizes and media names.
std::string Trays(const char* middleMedium, const char* lastMedium)
{
    std::string table;
    const char* media[] = {"plain", middleMedium, lastMedium};
    // The object identifiers count trays from 1 and the array from 0, hence n - 1 below.
    for (int n = 1; n <= 3; ++n) {
        const std::string t = ".1." + std::to_string(n);
        table += "1.3.6.1.2.1.43.8.2.1.13" + t + " string Tray" + std::to_string(n) + "\n";
        table += "1.3.6.1.2.1.43.8.2.1.23" + t + " string A4\n";
        // A null medium leaves the row out altogether, so the agent has no such object. That is
        // how a test makes a tray the session knows only in part.
        if (media[n - 1] != nullptr)
            table += "1.3.6.1.2.1.43.8.2.1.12" + t + " string " + media[n - 1] + "\n";
    }
    return table;
}

class PrinterBase : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        // The definitions' DriverFeature sections go to the writer of the test.
        pDriverPDLWriter = &writer;
        // The writer must be in its global before this call, or the DriverFeature sections of the
        // definition would have no writer to go to.
        install(kGui, kFeatures);
        jobTypeFeature = &jobType;
        info.setDriverMode(1);
        // The library finds its writer and session by these resource names, so a test sees the
        // results in its own members. Both are registered before Initialize is run.
        director.registerResource("PostscriptPDLWriter", &writer);
        director.registerResource("BiDiSession", &session);
        pBiDi = nullptr;
    }
    // Clears the globals that point into this fixture, which is destroyed right after; the next
    // test would otherwise start with pointers to dead objects.
    void TearDown() override
    {
        jobTypeFeature = nullptr;
        pDriverPDLWriter = nullptr;
        pBiDi = nullptr;
        OlderHostFixture::TearDown();
    }
    // Registers the printer's address and runs the start-up, which may set pBiDi. It can be called
    // several times in one test, and each call replaces the address. The retry flag is handed on
    // to Initialize.
    void startWith(const std::string& address, bool retry = true)
    {
        // The resource is a raw pointer to the characters, so they are kept in a member that
        // outlives this call; the data of a local string would be gone by the next status request.
        address_ = address;
        director.registerResource("PrinterIPAddress", address_.data());
        pb::Initialize(retry);
    }

    PostscriptPDLWriter writer;
    SnmpSession session;
    JobTypeFeature jobType;
    std::string address_;
    ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
    ScopedEnvironment retries{"KEST_SnmpRetries", "1"};
};

// v2c only: the second try takes it and the logo shows; no printer: status off after both
// tries; a settings mode never asks; without v3 retry the refused first try ends status.
TEST_F(PrinterBase, StartUpOpensTheStatusSessionOnlyWhereItMay)
{
    SnmpAgentAccount v2only;
    // The agent turns version 3 down, so the session can open only on the second try. The version
    // 2 checked below proves that this try was made.
    v2only.v3 = false;
    SnmpAgent agent(Trays("plain", "plain"), v2only);
    ASSERT_TRUE(agent.running());
    startWith(agent.address());
    EXPECT_EQ(pBiDi, &session);
    EXPECT_EQ(session.version(), 2);
    EXPECT_TRUE(shown("BiDi Logo"));
    EXPECT_EQ(pDriverPDLWriter, &writer);

    // The successful start has shown the logo. Hiding it by hand makes the check below tell
    // whether the failing start shows it again.
    director.widget("BiDi Logo")->visible = false;
    {
        // Nothing listens on the free port, so both tries run into their timeout; the shorter
        // value keeps that wait small. The block's end brings the longer value back for the agent
        // used afterwards.
        ScopedEnvironment quick("KEST_SnmpTimeout", "200");
        startWith("127.0.0.1:" + std::to_string(SnmpAgent::FreeUdpPort()));
    }
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_FALSE(shown("BiDi Logo"));

    // The settings modes: the printer that answers is not asked.
    for (int mode : {2, 3}) {
        // The agent is still running and would answer, so a null session here comes from the mode
        // alone.
        info.setDriverMode(mode);
        startWith(agent.address());
        EXPECT_EQ(pBiDi, nullptr) << mode;
    }
}

TEST_F(PrinterBase, TheUsageTextIsTheFifteenLines)
{
    // No printer address is registered, so the start-up has no status to open, yet it still
    // installs the usage handler.
    pb::Initialize(false);
    std::string usage = "host usage\n";
    ASSERT_NE(info.getCustomCLODisplayHandler(), nullptr);
    // The handler appends to the text it is given: the host's own line has to remain in front of
    // the added options.
    info.getCustomCLODisplayHandler()(usage);
    EXPECT_EQ(usage,
              "host usage\n"
              "\r\n"
              "  Text File Options:\r\n"
              "\tTop Margin     ==> TopMargin=[numeric value in margin units]\r\n"
              "\tBottom Margin  ==> BottomMargin=[numeric value in margin units]\r\n"
              "\tLeft Margin    ==> LeftMargin=[numeric value in margin units]\r\n"
              "\tRight Margin   ==> RightMargin=[numeric value in margin units]\r\n"
              "\tFont Size      ==> FontSize=[4-64]\r\n"
              "\r\n  Misc. Options:\r\n"
              "\tCopy Count\t\t==> Copies=[number of copies]\r\n"
              "\tDisplay name\t\t==> Display=[hostname or IP:screen number]\r\n"
              "\tSet password for Secure Print\t\t\t   ==> Secure=password\r\n"
              "\tProcess FILE as a man page                  ==> Man\r\n"
              "\tDon't display menu, print input files       ==> NoUi\r\n"
              "\tSend job to printer without features        ==> Relay\r\n"
              "\tLoad printer settings and print input files ==> s=ProfileName\r\n");
}

TEST_F(PrinterBase, TheTrayTooltipListsTheTraysTheSessionFullyKnows)
{
    GTKObject* mimic = director.widget("Device Mimic");
    // No session: emptied and switched off.
    mimic->tooltip = "old";
    // The return value tells whether a tooltip was built. Without a session it is 0, and the old
    // text is removed so that outdated tray data does not stay on show.
    EXPECT_EQ(pb::JustInTimeBidi(mimic), 0);
    EXPECT_EQ(mimic->tooltip, "");
    EXPECT_FALSE(mimic->tooltipsEnabled);

    SnmpAgentAccount v2only;
    v2only.v3 = false;
    // The second tray has a name and a size but no medium. It is left out whole instead of being
    // listed with a gap, so the text goes from Tray1 straight to Tray3.
    SnmpAgent agent(Trays(nullptr, "glossy"), v2only);
    ASSERT_TRUE(agent.running());
    startWith(agent.address());
    ASSERT_EQ(pBiDi, &session);
    EXPECT_EQ(pb::JustInTimeBidi(mimic), 1);
    EXPECT_EQ(mimic->tooltip, "Tray1: A4, plain\nTray3: A4, glossy");
    EXPECT_TRUE(mimic->tooltipsEnabled);

    // The last tray without a medium: the text ends with the line feed of the tray before.
    agent.setTable(Trays("bond", nullptr) + "1.3.6.1.2.1.43.8.2.1.12.1.3 integer 7\n");
    // The agent's table has changed, so the session is made to read it again before the tooltip is
    // built from what the session holds.
    ASSERT_TRUE(pBiDi->updateBiDiInformation(nullptr));
    EXPECT_EQ(pb::JustInTimeBidi(mimic), 1);
    // Each listed tray adds a line feed unless it is the last of the three. Tray 3 is skipped here
    // because its medium is a number and not a text, so the line feed after Tray2 ends the
    // tooltip.
    EXPECT_EQ(mimic->tooltip, "Tray1: A4, plain\nTray2: A4, bond\n");

    // A settings mode changes nothing.
    info.setDriverMode(2);
    mimic->tooltip = "kept";
    // Also 0, but unlike the case without a session the text stays as it was: the mode is checked
    // before the tooltip is touched.
    EXPECT_EQ(pb::JustInTimeBidi(mimic), 0);
    EXPECT_EQ(mimic->tooltip, "kept");
}

TEST_F(PrinterBase, ThePaperSummaryAndTheWindowByMode)
{
    // Disabled size: no label changes.
    pb::UpdateAdvPaperSummary(false);
    EXPECT_EQ(text("Main Media Summary"), "");
    // The summary is written only while the paper size is enabled, so the flag has to be set
    // before the calls below can have an effect.
    SetEnableFlag("AdvPaperSize");
    // Size and tray, no type widget: size, "&#13;", tray.
    director.widget("AdvPaperTray")->value = 1;
    pb::UpdateAdvPaperSummary(false);
    // The separator is the five characters of the character reference as they stand, not a
    // carriage return. Both labels, in the main window and in the paper dialog, get the same text.
    EXPECT_EQ(text("Main Media Summary"), "Letter&#13;Tray 1");
    EXPECT_EQ(text("Advanced Paper Media Summary"), "Letter&#13;Tray 1");

    older::SetActiveProfile(nullptr);
    // The active profile is shared by the whole process. It is set for SetDriverState, which fills
    // the window, and cleared again at the end so that later tests do not inherit it.
    older::SetActiveProfile(&pb::kProfile);
    info.setQueue("ravel", "ravel-kdw", "0");
    for (const char* file : {"a", "b", "c"}) info.addTargetFile(file);
    pb::SetDriverState(nullptr);
    // Three target files turn the label into its plural and are joined with a comma and a space in
    // the order they were added.
    EXPECT_EQ(text("File Label"), "Files:");
    std::string files;
    director.widget("Target Filename")->getProperty("WidgetTextRaw", files);
    EXPECT_EQ(files, "a, b, c");
    EXPECT_FALSE(text("Copyright Text Label").empty());
    // The fixture's mode 1 is a print mode, so the button for saving queue settings is hidden. In
    // mode 2 below it is the print button that goes.
    EXPECT_FALSE(shown("Save Queue Settings Button"));
    EXPECT_EQ(director.widget("Main Driver Window")->title, "Main") << "the print modes keep it";
    // The settings modes title the window with the family's name.
    info.setDriverMode(2);
    pb::SetDriverState(nullptr);
    EXPECT_EQ(director.widget("Main Driver Window")->title, "Corvane Ravel PS");
    EXPECT_FALSE(shown("Print Button"));
    older::SetActiveProfile(nullptr);
}

TEST_F(PrinterBase, TheSecureDialogButtons)
{
    GTKObject* ok = director.widget("Secure Ok Button");
    director.widget("SecureDialog")->visible = true;
    setText("PassCode", "1234");
    setText("ConfirmPass", "1235");
    // The result 1 says that the callback dealt with the button, not that the passcode was
    // accepted: a mismatch gives 1 as well and leaves the dialog open. A button that belongs to no
    // dialog gives 0, as the last check shows.
    EXPECT_EQ(pb::DefaultDialogCallback(ok), 1);
    EXPECT_TRUE(shown("SecureDialog"));
    // The printer's password string has four places for the passcode: a longer one is asked
    // for again.
    for (const char* refused : {"123", "12345"}) {
        setText("PassCode", refused);
        // Both entries get the same text, so the length is the only thing left to refuse: one
        // character too few, then one too many.
        setText("ConfirmPass", refused);
        EXPECT_EQ(pb::DefaultDialogCallback(ok), 1);
        EXPECT_TRUE(shown("SecureDialog")) << refused;
        // A refused passcode must not reach the job type object, or a secure job could be printed
        // with a code the user was told to change.
        EXPECT_TRUE(jobType.NeedSecurePasswd()) << refused;
    }
    // The window definition has no such label, so the dialog code has to supply it along with the
    // message.
    EXPECT_EQ(text("SecureDialog Error Label"), "The passcode must have 4 single-byte characters.");
    setText("PassCode", "1234");
    setText("ConfirmPass", "1234");
    EXPECT_EQ(pb::DefaultDialogCallback(ok), 1);
    EXPECT_FALSE(shown("SecureDialog"));
    EXPECT_EQ(jobType.GetSecurePasswd(), "1234");
    EXPECT_EQ(pb::DefaultDialogCallback(director.widget("Print Button")), 0);
}

// The job-type and accounting blocks as the printer receives them: names escaped as PostScript
// strings; the secure block's length is that of the unescaped name plus 5.
TEST(PrinterBaseCode, JobTypeAndAccountingBlocks)
{
    const struct {
        int jobType;
        const char* option;
        const char* code;
    } cases[] = {
        {pb::kProof, "Proof Print",
         "(report.ps) 1 /RRCustomProcs /ProcSet findresource /setjobtype get exec"},
        {pb::kSaved, "Saved Print",
         "(report.ps) 2 /RRCustomProcs /ProcSet findresource /setjobtype get exec"},
        {pb::kPersonal, "Personal Print",
         "(report.ps) 6 /RRCustomProcs /ProcSet findresource /setjobtype get exec"},
    };
    // The option name labels the feature block in the job, and the code hands the file's name and
    // the type's number to the printer: 1 for proof, 2 for saved, 6 for personal.
    for (const auto& c : cases) {
        EXPECT_STREQ(pb::JobTypeOptionName(c.jobType), c.option);
        EXPECT_EQ(pb::JobTypeCode(c.jobType, "report.ps", ""), c.code);
    }
    // Types without a block give a null name and an empty code, and a number outside the list is
    // treated the same way. Callers must check the name for null before making a string of it. The
    // casts give the braced list a single element type.
    for (int none : {static_cast<int>(pb::kNormal), static_cast<int>(pb::kPersonalSaved), 9}) {
        EXPECT_EQ(pb::JobTypeOptionName(none), nullptr);
        EXPECT_EQ(pb::JobTypeCode(none, "report.ps", ""), "");
    }
    // Parentheses and backslashes get a backslash in front, and the line feed becomes the octal
    // escape \012, so the name stays a single PostScript string on a single line.
    EXPECT_EQ(pb::JobTypeCode(pb::kProof, "a(b)\\c\n", ""),
              "(a\\(b\\)\\\\c\\012) 1 /RRCustomProcs /ProcSet findresource /setjobtype get exec");
    // The length 8 is the 3 characters of x)y plus 5; counting the escaped form would give 9. The
    // passcode fills places 0 to 3 and the name starts at 4, so a longer passcode would be
    // overwritten. If the block fails, the code after stopped reads the rest of the job away in
    // pieces of 4096 bytes, and it is not printed without its protection.
    EXPECT_EQ(pb::JobTypeCode(pb::kSecure, "x)y", "12)4"),
              "{\n\t/corvane$password 8 string def\n\tcorvane$password 0 (12\\)4) putinterval\n"
              "\tcorvane$password 4 (x\\)y) putinterval\n\tcorvane$password 256 string cvs "
              "userdict begin /corvane$jobpassword exch def end\n\tcorvane$jobpassword 3 "
              "/RRCustomProcs /ProcSet findresource /setjobtype get exec\n} stopped\n{\n"
              "\t/corvane$buffer 4096 string def\n\t{currentfile corvane$buffer readstring exch "
              "pop not {exit} if} loop\n} if");
    // The file name goes out twice, as file name and as job name. The block is guarded by a test
    // for logjobinfo, so a printer whose procedure set lacks that entry skips the accounting.
    EXPECT_EQ(pb::AccountingCode("o'(ann)", "r.ps"),
              "/RRCustomProcs /ProcSet findresource (logjobinfo) known {\n"
              "\t(o'\\(ann\\)) /RRCustomProcs /ProcSet findresource begin logusername end\n"
              "\t(r.ps) /RRCustomProcs /ProcSet findresource begin logfilename end\n"
              "\t(r.ps) /RRCustomProcs /ProcSet findresource begin logjobname end\n"
              "\t/RRCustomProcs /ProcSet findresource begin logjobinfo end\n\t} if");
}

TEST(PrinterBaseCode, TheCodePatternTakesTheNameOnceAndNothingElse)
{
    const char* pattern = "<< /MediaClass (%s) >> setpagedevice";
    // The pattern looks like a printf format but is filled by text replacement, as the name comes
    // from the printer and may hold percent signs. The inserted name is not searched again: its
    // own %s stays, and only its parentheses are escaped.
    EXPECT_EQ(pb::CustomMediaCode(pattern, "Glossy Blue"),
              "<< /MediaClass (Glossy Blue) >> setpagedevice");
    // A printer's name with format directives and string delimiters stays a name.
    EXPECT_EQ(pb::CustomMediaCode(pattern, "%n%s) x ("),
              "<< /MediaClass (%n%s\\) x \\() >> setpagedevice");
    // Only the first %s is replaced; %d and the second %s come out unchanged.
    EXPECT_EQ(pb::CustomMediaCode("%d %s %s", "A"), "%d A %s");
}

// The print road with a stand-in transmit program (queue type 1) that keeps the job file it was
// given, and a stand-in image converter that writes PostScript.
class PrinterBaseRoad : public PrinterBase {
  protected:
    // Adds to the base fixture what a real print needs: mode 4, a queue served by a transmit
    // program that keeps its job, and an image converter. The converter ignores its arguments and
    // writes a one-page PostScript program to its output.
    void SetUp() override
    {
        PrinterBase::SetUp();
        info.setDriverMode(4);
        useTransmitQueue("ravel", "ravel-kdw", "10.0.0.7");
        writeFile("bin/imgcv", "#!/bin/sh\necho '%!PS'\necho 'showpage'\n", true);
    }
    // The feature block the writer puts for a code.
    static std::string Block(const std::string& feature, const std::string& option,
                             const std::string& code)
    {
        // Without an option the space after the feature's name goes too. The exact text matters,
        // because the tests search the job for the complete block.
        return "%%BeginFeature: *" + feature + (option.empty() ? "" : " " + option) + "\n" + code +
               "\n%%EndFeature\n";
    }

    ScopedEnvironment subsystem{"KEST_PrintingSubsystem", "V5"};
};

TEST_F(PrinterBaseRoad, AProofJobCarriesItsBlocksAndRenders)
{
    info.addTargetFile(writeFile("report.ps", "%!PS-Adobe-3.0\nshowpage\n"));
    info.setCurrentUserName("ann");
    // The job type is passed as an argument, while the file, the user and the copies come from the
    // host's objects. The blocks carry only the last part of the file's path, report.ps.
    ASSERT_TRUE(pb::PrintJob(pb::kProof));
    const std::string job = taken();
    EXPECT_THAT(job, HasSubstr(Block("Job Type", "Proof Print",
                                     "(report.ps) 1 /RRCustomProcs /ProcSet findresource "
                                     "/setjobtype get exec")));
    EXPECT_THAT(job, HasSubstr(Block("Job Accounting Information", "",
                                     pb::AccountingCode("ann", "report.ps"))));
    EXPECT_THAT(job, HasSubstr(Block("Copies", "", "<< /NumCopies 1 >> setpagedevice")));
    // The transmit program took its own copy, so nothing may stay behind in the spool folder after
    // a successful print.
    EXPECT_TRUE(spooled().empty());
    // Ghostscript renders what follows the transmit header.
    const std::string ps = job.substr(job.find("%!PS"));
    const std::string path = writeFile("rendered.ps", ps);
    const kest::test::GhostscriptRun run = kest::test::RenderWithGhostscript(path);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 1);
}

TEST_F(PrinterBaseRoad, WithoutAUserNameTheAccountingSaysUnknown)
{
    info.addTargetFile(writeFile("report.ps", "%!PS\nshowpage\n"));
    // This type has no job type block, so the accounting block with its fallback name is expected
    // without one in front of it.
    ASSERT_TRUE(pb::PrintJob(pb::kPersonalSaved));
    const std::string job = taken();
    EXPECT_THAT(job, HasSubstr("\t(Unknown) /RRCustomProcs"));
    EXPECT_THAT(job, Not(HasSubstr("Job Type")));
}

TEST_F(PrinterBaseRoad, RefusedJobsSendNothingAndLeaveNoFile)
{
    // No target file: nothing printed (never a file of the system in its place).
    EXPECT_FALSE(pb::PrintJob(pb::kNormal));
    EXPECT_FALSE(fs::exists(root / "taken"));
    // A secure job without its passcode.
    info.addTargetFile(writeFile("report.ps", "%!PS\nshowpage\n"));
    EXPECT_FALSE(pb::PrintJob(pb::kSecure));
    EXPECT_FALSE(fs::exists(root / "taken"));
    EXPECT_TRUE(spooled().empty());
    // Nor with one the printer's four places cannot hold (the host takes up to 10 digits).
    for (const char* refused : {"12345", "1234567890"}) {
        // Sets the passcode directly, past the dialog with its length check, so PrintJob has to
        // apply the limit of four itself.
        jobType.setPassword(refused);
        EXPECT_FALSE(pb::PrintJob(pb::kSecure)) << refused;
        EXPECT_FALSE(fs::exists(root / "taken")) << refused;
    }
    // With its passcode it goes.
    jobType.setPassword("1234");
    ASSERT_TRUE(pb::PrintJob(pb::kSecure));
    // The same file and job type go through once the passcode fits, which shows that the refusals
    // above left nothing behind that blocks a later print.
    EXPECT_THAT(taken(), HasSubstr("corvane$password 0 (1234) putinterval"));
}

TEST_F(PrinterBaseRoad, AFailedTransmitStepIsNoSuccess)
{
    info.addTargetFile(writeFile("report.ps", "%!PS\nshowpage\n"));
    // Replaces the program with one that ends with status 3. The exit status has to come back as a
    // failed print, or the user would be told that a lost job was sent.
    writeFile("kdw", "#!/bin/sh\nexit 3\n", true);
    EXPECT_FALSE(pb::PrintJob(pb::kNormal));
}

TEST_F(PrinterBaseRoad, AGifIsConvertedAndTheConvertedFileRemoved)
{
    const std::string gif = writeFile("picture.gif", "GIF89a\x01\x00\x01\x00");
    info.addTargetFile(gif);
    ASSERT_TRUE(pb::PrintJob(pb::kProof));
    const std::string job = taken();
    // The block names the file the user chose, not the converted one that is really spooled. The
    // page content comes from the converter's output.
    EXPECT_THAT(job, HasSubstr("%%BeginFeature: *Job Type Proof Print\n(picture.gif) 1"));
    EXPECT_THAT(job, HasSubstr("showpage"));
    // Cleaning up must tell the two files apart: the user's picture stays, and the converted file
    // is removed from the spool folder.
    EXPECT_TRUE(fs::exists(gif));
    EXPECT_TRUE(spooled().empty());
}

TEST_F(PrinterBaseRoad, ThePageExtent)
{
    auto extent = [&] {
        std::pair<float, float> size;
        writer.getPDLAttribute("Page EndX", size.first);
        writer.getPDLAttribute("Page EndY", size.second);
        return size;
    };
    pb::SetPageDimensions(&writer);
    // Letter is the current option in the window definition, and its code gives 612 by 792 without
    // a selection being made.
    EXPECT_EQ(extent(), std::make_pair(612.0f, 792.0f));

    PostscriptPDLWriter bare;
    // A writer without features has no paper code to read and gets the fallback of 596 by 764
    // points.
    pb::SetPageDimensions(&bare);
    float x = 0.0f, y = 0.0f;
    bare.getPDLAttribute("Page EndX", x);
    bare.getPDLAttribute("Page EndY", y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(596.0f, 764.0f));

    // A custom size: its extent, and the current paper option "Custom" with its code.
    select("QelPaperSize", "Custom");
    // The units are left at their default, inches: 400 / 72 is about 5.56 and 600 / 72 about 8.33,
    // both within the limits of 1 to 20.
    features.find("CustomPaperWidth")->number = 400.0f / 72.0f;
    features.find("CustomPaperHeight")->number = 600.0f / 72.0f;
    pb::SetPageDimensions(&writer);
    EXPECT_EQ(extent(), std::make_pair(400.0f, 600.0f));
    const PostscriptOption* custom = writer.getFeatureByName("QelPaperSize")->fetchCurrentOption();
    ASSERT_NE(custom, nullptr);
    std::string label;
    custom->getOptionProperty("Label", label);
    EXPECT_EQ(label, "Custom");
    // The media class goes into the dictionary only if the name is defined in userdict, so the
    // code also runs where it is not. The second line then calls the printer's setcustomflag,
    // which the codes of the fixed sizes in the definition do not do.
    EXPECT_EQ(custom->code(),
              "<< userdict /corvane$MediaClass known { /MediaClass corvane$MediaClass } if "
              "/ImagingBBox null /PageSize [400 600] >> setpagedevice\n"
              "true /RRCustomProcs /ProcSet findresource /setcustomflag get exec\n");
    ASSERT_FALSE(info.registeredOptions().empty());
    // The size is registered under QelPaperSize, the name of the feature it was chosen from.
    EXPECT_EQ(info.registeredOptions().back().first, "QelPaperSize");
}

// A model replaces the job-type block and adds a fax head; a refusing head sends nothing.
TEST_F(PrinterBaseRoad, TheHooksAModelReplaces)
{
    info.addTargetFile(writeFile("report.ps", "%!PS\nshowpage\n"));
    // Being static, the flag can be read by a lambda without a capture, and the test can change
    // the head's answer between the two prints.
    static bool headAccepts = true;
    pb::PrintRoadHooks hooks;
    // This hook takes the place of the library's own block, so the Proof Print label must be
    // missing from the job even though a proof is printed.
    hooks.serializeJobType = [](PostscriptPDLWriter* w, int) {
        return w->insertPDLFeature("(own) 9 exec", "Job Type", std::string("Own"));
    };
    hooks.faxHead = [](PostscriptPDLWriter* w, int) {
        w->insertRawData("% fax head\n");
        return headAccepts;
    };
    // Gets the path of the finished spool file and may change that file; whatever it appends has
    // to reach the transmit program.
    hooks.booklet = [](std::string& spool) {
        std::ofstream(spool, std::ios::app) << "% booklet\n";
    };
    // The hooks hold for the whole process. Both prints are therefore run and their results stored
    // first, the hooks are reset, and only then come the checks: an ASSERT failing earlier would
    // leave them in place for later tests.
    pb::SetPrintRoadHooks(hooks);
    const bool printed = pb::PrintJob(pb::kProof);
    const std::string job = taken();
    headAccepts = false;
    // The first job's copy is removed so that finding none after the second print proves that
    // nothing was sent.
    fs::remove(root / "taken");
    const bool refused = !pb::PrintJob(pb::kProof);
    pb::SetPrintRoadHooks({});
    ASSERT_TRUE(printed);
    EXPECT_THAT(job, HasSubstr("%%BeginFeature: *Job Type Own\n(own) 9 exec\n"));
    EXPECT_THAT(job, Not(HasSubstr("Proof Print")));
    EXPECT_THAT(job, HasSubstr("% fax head\n"));
    EXPECT_THAT(job, HasSubstr("% booklet\n"));
    EXPECT_TRUE(refused);
    EXPECT_FALSE(fs::exists(root / "taken"));
    EXPECT_TRUE(spooled().empty());
}

// The custom media types against the printer's objects (the name and state OID bases with the
// placeholder's index).
class CustomMedia : public PrinterBase {
  protected:
    // Makes the two rows the printer keeps for one custom type, its name and its state, under the
    // same index.
    static std::string Type(int index, const std::string& name, int state)
    {
        const std::string i = "." + std::to_string(index);
        return std::string(kNames) + i + " string " + name + "\n" + kStates + i + " integer " +
               std::to_string(state) + "\n";
    }
    bool refresh()
    {
        // Covers five types starting at index 1, which are the menu entries AdvCustom10 to
        // AdvCustom14. Each printer name is put into the pattern and stored as the code of the
        // matching QelPaperType option.
        return pb::RefreshCustomMediaTypeInfo(1, 5, kNames, kStates, "QelPaperType",
                                              "<< /MediaClass (%s) >> setpagedevice");
    }
    std::string code(int option)
    {
        // The index counts the options of the feature, where 0 is Plain, so printer type 1 is
        // option 1, Custom10.
        return writer.getFeatureByName("QelPaperType")->fetchOption(option)->code();
    }
    static constexpr const char* kNames = "1.3.6.1.4.1.64999.8.55.75.2.1.7.1";
    static constexpr const char* kStates = "1.3.6.1.4.1.64999.8.55.75.2.1.8.1";
};

TEST_F(CustomMedia, ThePrinterNamesFillTheMenuAndTheCodes)
{
    // Without a session the block is hidden.
    EXPECT_FALSE(refresh());
    EXPECT_FALSE(shown("AdvCustom10"));

    SnmpAgentAccount v2only;
    v2only.v3 = false;
    // Covers the three outcomes at once: state 2 is named and shown, state 1 is named but hidden,
    // and types 3 to 5, for which the printer has no rows, are hidden.
    SnmpAgent agent(Type(1, "Glossy Blue", 2) + Type(2, "Rough", 1), v2only);
    ASSERT_TRUE(agent.running());
    startWith(agent.address());
    ASSERT_EQ(pBiDi, &session);
    ASSERT_TRUE(refresh());
    EXPECT_EQ(text("AdvCustom10"), "Glossy Blue");
    EXPECT_TRUE(shown("AdvCustom10"));
    EXPECT_EQ(code(1), "<< /MediaClass (Glossy Blue) >> setpagedevice");
    // State 1: named, hidden, its code set.
    EXPECT_EQ(text("AdvCustom11"), "Rough");
    EXPECT_FALSE(shown("AdvCustom11"));
    EXPECT_EQ(code(2), "<< /MediaClass (Rough) >> setpagedevice");
    for (const char* hidden : {"AdvCustom12", "AdvCustom13", "AdvCustom14"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    // There is a record for each of the five types asked for, including the three the printer does
    // not know.
    ASSERT_EQ(pMarlinCustomMediaList->size(), 5u);

    // Renamed on the printer: the next refresh replaces name and code, no record is added.
    agent.setTable(Type(1, "Matte (A)", 2) + Type(2, "Rough", 1));
    // No session update is called in between, so the refresh itself has to fetch the new name from
    // the printer.
    ASSERT_TRUE(refresh());
    EXPECT_EQ(text("AdvCustom10"), "Matte (A)");
    // The label shows the name as the printer gives it, while the code holds the escaped form;
    // without the backslashes its parentheses would become part of the PostScript string's syntax.
    EXPECT_EQ(code(1), "<< /MediaClass (Matte \\(A\\)) >> setpagedevice");
    EXPECT_EQ(pMarlinCustomMediaList->size(), 5u);
    // The records are reused in place, and the first one still belongs to printer index 1 after
    // the second refresh.
    EXPECT_EQ((*pMarlinCustomMediaList)[0]->mediaIndex, 1);
    // A later refresh of more types grows the list rather than walk past its end.
    EXPECT_TRUE(pb::RefreshCustomMediaTypeInfo(1, 6, kNames, kStates, "QelPaperType", "(%s)"));
    EXPECT_EQ(pMarlinCustomMediaList->size(), 6u);
}

}  // namespace
