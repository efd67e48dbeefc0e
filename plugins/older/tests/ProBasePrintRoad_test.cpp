// libOpalisProBase's print road, settings, summaries, window state and help against the host's
// objects: the ticket groups as tables, the job's bytes (the transmit program a stand-in that
// keeps the job file, Ghostscript rendering it), the special-pages hooks (this program stands in
// for the special-pages library and records its calls).
#include <olderplugin/LanFax.h>
#include <olderplugin/MultifunctionBase.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TicketComments.h>

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/HelpBrowser.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include <unistd.h>

#include <OpalisProBaseDocuments.h>

#include "OlderHostFixture.h"
#include "ProBaseAccounting.h"
#include "ProBasePrintRoad.h"
#include "ProBaseSettings.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
// The LAN fax session's pointer a loading plugin defines (liblanfax's entry sets it).
Solent5Fax* pFaxSession = nullptr;
}
// The printer status session the plugin's status library keeps: none here.
class BaseBiDiSession;
// Only the pointer is defined, so the forward declaration is enough and no session header is
// needed. It stays null for the whole run, as no test in this program assigns it.
BaseBiDiSession* pBiDi = nullptr;

// The special-pages library's functions the hooks call by name: each records its call.
std::vector<std::string> gPageKitCalls;
namespace {
// Records the call and returns its text in angle brackets: "Start(4)" goes into gPageKitCalls and
// "<Start(4)>" goes back to the hook. One test can thus check both the order of the calls and the
// bytes that reach the output file. The array comes from new[] and nothing here keeps it, so
// ownership passes to the caller.
char* Made(const std::string& call)
{
    gPageKitCalls.push_back(call);
    const std::string text = "<" + call + ">";
    char* made = new char[text.size() + 1];
    // std::string::copy writes no terminator, hence the extra byte in the allocation and the
    // explicit zero below.
    text.copy(made, text.size());
    made[text.size()] = '\0';
    return made;
}
// Joins the numbers with commas, as in "1,4,2". An empty text marks the first value, which
// therefore gets no comma before it; this works because std::to_string never yields an empty
// string.
std::string Args(std::initializer_list<int> values)
{
    std::string text;
    for (int v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
}
}  // namespace
extern "C" {
// C linkage keeps this name and those below unmangled, so a lookup by plain name finds them.
// Renaming one would make its hook take the path for an absent function, and its call would vanish
// from gPageKitCalls.
char* GetZOltSpecialPagesStart(int kind)
{
    return Made("Start(" + Args({kind}) + ")");
}
char* GetZOltInserts(int a, int b, int c)
{
    return Made("Inserts(" + Args({a, b, c}) + ")");
}
char* GetZOltMedia(int a)
{
    return Made("Media(" + Args({a}) + ")");
}
char* GetZOltPageExceptions(int a, int b)
{
    return Made("Exceptions(" + Args({a, b}) + ")");
}
char* GetZOltCommands(int a, int b)
{
    return Made("Commands(" + Args({a, b}) + ")");
}
// The spelling "Zolt" differs from "ZOlt" in the functions above and has to stay, since the hooks
// look names up exactly.
char* GetZoltValueStr()
{
    return Made("Value()");
}
// GetZOltSpecialPagesEnd is missing: its hook logs and skips.
void SerializeZOLTSpecialPagesStart(int kind);
void SerializeZOLTSpecialPagesEnd(int kind);
// The hook reorders its arguments: (1, 2, 3, 4) becomes Inserts(1,4,2), then Media(3), then
// Value(). The recorded calls in TheSpecialPagesHooks pin this order.
void SerializeSpecialPagePDLCode(int a, int b, int c, int d);
// The second and third arguments go to Exceptions and the last to Media. The fourth decides
// whether a Commands call comes between them: with 2 there is one, with 0 there is none. The first
// argument, 9 in the test, appears in none of the recorded calls.
void SerializeExceptionPagePDLCode(int a, int b, int c, int d, int e);
}

namespace {

namespace fs = std::filesystem;
using kest::test::ScopedEnvironment;
using ::testing::HasSubstr;
using ::testing::Not;
namespace pb = older::probase;

// The smallest window the tests can drive. Each combo box item's Name has to equal an option
// keyword in kFeatures, while its Text is what the summaries print: AdvA4 shows as "A4".
// QelPaperSize has driver codes for Letter and A4 but none for Custom, so the code ThePageExtent
// reads for Custom has to be made at run time.
const char* const kGui = R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window" Title="Main">
    <FixedContainer Name="MainFixed">
      <Label Name="Queue Label" Text="Queue:"/>
      <Label Name="Target Queuename" Text=""/>
      <Label Name="File Label" Text="File:"/>
      <Label Name="Target Filename" Text=""/>
      <Label Name="Main Media Summary" Text=""/>
      <Button Name="Print Button"/>
      <Button Name="Save Queue Settings Button"/>
      <FixedContainer Name="Installable Options Tab"/>
      <ComboBoxMain Name="AdvPaperSize"><ComboBoxItem Name="AdvLetter" Text="Letter"/>
        <ComboBoxItem Name="AdvA4" Text="A4"/><ComboBoxItem Name="AdvCustom" Text="Custom"/>
      </ComboBoxMain>
      <Label Name="AdvPaperTray Label" Text="Tray:"/>
      <ComboBoxMain Name="AdvPaperTray"><ComboBoxItem Name="AdvAuto" Text="Auto"/>
        <ComboBoxItem Name="AdvTray1" Text="Tray 1"/></ComboBoxMain>
      <ComboBoxMain Name="PKeyMediaColor"><ComboBoxItem Name="MCWhite" Text="White"/>
        <ComboBoxItem Name="MCBlue" Text="Blue"/></ComboBoxMain>
      <ComboBoxMain Name="AdvPaperType"><ComboBoxItem Name="AdvPlain" Text="Plain"/>
        <ComboBoxItem Name="AdvTransparency" Text="Transparency"/></ComboBoxMain>
      <TextEntry Name="SavedFilename" Text=""/>
      <TextEntry Name="DefUserID" Text=""/>
      <TextEntry Name="DefAcctID" Text=""/>
    </FixedContainer>
  </WindowFrame>
  <WindowFrame Name="BiDi Status Window" Title="Status"/>
  <DialogWindow Name="Advanced Paper Selection Dialog">
    <Label Name="Advanced Paper Media Summary" Text=""/>
    <Label Name="Transparency Separators Summary" Text=""/>
  </DialogWindow>
  <DialogWindow Name="SP Add Covers Dialog">
    <Label Name="SP Add Covers Job Reference Summary" Text=""/>
    <Label Name="SP Add Inserts Job Reference Summary" Text=""/>
    <Label Name="SP Add Exceptions Job Reference Summary" Text=""/>
  </DialogWindow>
  <DialogWindow Name="SecureDialog Error Window" Visibility="false">
    <Label Name="SecureDialog Error Label" Text=""/>
  </DialogWindow>
  <DriverFeature Key="QelPaperSize" CurrentOption="Letter">
    <DriverOption Key="Letter" Code="&lt;&lt; /PageSize [612 792] &gt;&gt; setpagedevice"/>
    <DriverOption Key="A4" Code="&lt;&lt; /PageSize [595 842] &gt;&gt; setpagedevice"/>
  </DriverFeature>
</XmlGuiDefinition>)";

// The features behind the window's controls. Tests select by keyword and the library works with
// numbers, so order and Value matter: SepImaged is 2 and NupBkLet is 6, while FaxV1 is 4 although
// it is only the second JobType option here. Copies allows 0 so that a test can ask for no copies,
// and the custom sizes are in inches from 1 to 20.
const char* const kFeatures = R"(<PrintDriver Version="0.1"><DocumentProperties><QelFeatures>
 <Feature Keyword="AdvPaperSize" Default="AdvLetter"><Select Type="Static">
   <Option Keyword="AdvLetter" Value="0"/><Option Keyword="AdvA4" Value="1"/>
   <Option Keyword="AdvCustom" Value="2"/></Select></Feature>
 <Feature Keyword="AdvPaperTray" Default="AdvAuto"><Select Type="Static">
   <Option Keyword="AdvAuto" Value="0"/><Option Keyword="AdvTray1" Value="1"/></Select></Feature>
 <Feature Keyword="PKeyMediaColor" Default="MCWhite"><Select Type="Static">
   <Option Keyword="MCWhite" Value="0"/><Option Keyword="MCBlue" Value="1"/></Select></Feature>
 <Feature Keyword="AdvPaperType" Default="AdvPlain"><Select Type="Static">
   <Option Keyword="AdvPlain" Value="0"/><Option Keyword="AdvTransparency" Value="1"/></Select>
 </Feature>
 <Feature Keyword="QelPaperType" Default="AdvPlain"><Select Type="Static">
   <Option Keyword="AdvPlain" Value="0"/><Option Keyword="AdvTransparency" Value="1"/></Select>
 </Feature>
 <Feature Keyword="SeparatorType" Default="SepNone"><Select Type="Static">
   <Option Keyword="SepNone" Value="0"/><Option Keyword="SepBlank" Value="1"/>
   <Option Keyword="SepImaged" Value="2"/></Select></Feature>
 <Feature Keyword="SeparatorColor" Default="MCWhite"><Select Type="Static">
   <Option Keyword="MCWhite" Value="0"/><Option Keyword="MCBlue" Value="1"/></Select></Feature>
 <Feature Keyword="BannerPage" Default="LPDBannerOff"><Select Type="Static">
   <Option Keyword="LPDBannerOff" Value="0"/><Option Keyword="LPDBannerOn" Value="1"/></Select>
 </Feature>
 <Feature Keyword="MonoColorMode" Default="Color"><Select Type="Static">
   <Option Keyword="Color" Value="0"/><Option Keyword="Mono" Value="1"/></Select></Feature>
 <Feature Keyword="PSColorCorrect" Default="Auto"><Select Type="Static">
   <Option Keyword="Auto" Value="0"/><Option Keyword="SRGB" Value="1"/>
   <Option Keyword="None" Value="2"/><Option Keyword="CMYK" Value="3"/></Select></Feature>
 <Feature Keyword="SaveAndPrint" Default="SaveOnly"><Select Type="Static">
   <Option Keyword="SaveOnly" Value="0"/><Option Keyword="SavePrint" Value="1"/></Select></Feature>
 <Feature Keyword="NUpSetting" Default="Nup1"><Select Type="Static">
   <Option Keyword="Nup1" Value="0"/><Option Keyword="Nup2" Value="1"/>
   <Option Keyword="Nup4" Value="2"/><Option Keyword="Nup6" Value="3"/>
   <Option Keyword="Nup9" Value="4"/><Option Keyword="Nup16" Value="5"/>
   <Option Keyword="NupBkLet" Value="6"/></Select></Feature>
 <Feature Keyword="Copies" Default="1"><Spin Min="0" Max="999"/></Feature>
 <Feature Keyword="JobType" Default="Normal"><Select Type="Static">
   <Option Keyword="Normal" Value="0"/><Option Keyword="FaxV1" Value="4"/></Select></Feature>
 <Feature Keyword="QelPaperSize" Default="Letter"><Select Type="Static">
   <Option Keyword="Letter" Value="0"/><Option Keyword="A4" Value="1"/>
   <Option Keyword="Custom" Value="2"/></Select></Feature>
 <Feature Keyword="CustomPaperWidth" Default="8" LowerLimit="1" UpperLimit="20"><Spin Max="20"/>
   </Feature>
 <Feature Keyword="CustomPaperHeight" Default="11" LowerLimit="1" UpperLimit="20"><Spin Max="20"/>
   </Feature>
 <Feature Keyword="JBAEnabled" Default="NoJBA"><Select Type="Static">
   <Option Keyword="NoJBA" Value="0"/><Option Keyword="StandardAccounting" Value="1"/>
   <Option Keyword="NetworkAccounting" Value="2"/></Select></Feature>
 <Feature Keyword="AcctPrompt" Default="PromptforEveryJob"><Select Type="Static">
   <Option Keyword="PromptforEveryJob" Value="0"/><Option Keyword="DefAcctCodes" Value="1"/>
   </Select></Feature>
 <Feature Keyword="DefUserID"><Edit Max="32"/></Feature>
 <Feature Keyword="DefAcctID"><Edit Max="32"/></Feature>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)";

// Base fixture that points the library's global pointers at this object's own writer and job type
// for one test. GoogleTest builds a new fixture object per test, so pointers left set after
// TearDown would refer to destroyed members.
class ProBase : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        // Set before install, because kGui has a DriverFeature block and the paper codes of a
        // definition go into this writer.
        pDriverPDLWriter = &writer;
        install(kGui, kFeatures);
        jobTypeFeature = &jobType;
        // Mode 4 runs without a window. Tests that need one switch to mode 1 or 2 themselves after
        // this set-up.
        info.setDriverMode(4);
        director.registerResource("PostscriptPDLWriter", &writer);
        older::SetActiveProfile(&pb::kProfile.common);
    }
    void TearDown() override
    {
        // The globals are cleared while writer and jobType still exist, and before the base
        // fixture takes down the host.
        older::SetActiveProfile(nullptr);
        jobTypeFeature = nullptr;
        pDriverPDLWriter = nullptr;
        OlderHostFixture::TearDown();
    }

    // Accounting by the default codes (the entries and their features alike).
    void defaultCodes(const char* system, const char* user, const char* account)
    {
        select("JBAEnabled", system);
        select("AcctPrompt", "DefAcctCodes");
        // Writes each code to the text entry and to the feature, so the two agree whichever one a
        // routine reads. The first element spells out std::pair so the list's type can be deduced
        // from it; the second is converted to that type.
        for (const auto& [name, value] : {std::pair{"DefUserID", user}, {"DefAcctID", account}}) {
            setText(name, value);
            SetFeatureOptValue(name, value, 0);
        }
    }

    PostscriptPDLWriter writer;
    JobTypeFeature jobType;
};

// The job-type group as this library's table: its line ends, the secure passcode of more than 2
// characters (fewer refused, never sent openly), the saved job's lines and its name's quotes.
TEST(ProBaseTicket, TheJobTypeTable)
{
    // One call of JobTypeComments: the job type and the choices that go in, then the expected
    // result and text. Where written is false, the expected text is empty.
    struct Case {
        int jobType;
        const char* passcode;
        const char* printAfter;
        bool saveOnly;
        const char* saveName;
        bool written;
        const char* text;
    };
    // Within a block the inner lines end in "\n" and the last one in "\r\n". A saved job's name
    // loses quotes and line ends, so a"b, CR, LF, c becomes "abc". An empty name drops the name
    // line, and the disposition line then closes the block. Type 9, which no constant here covers,
    // gives a bare "\r\n". Secure with two characters or none returns false.
    const Case cases[] = {
        {pb::kNormal, "", "", false, "", true, "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n"},
        {pb::kProof, "", "", false, "", true,
         "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;\r\n"},
        {pb::kDelay, "", "%%OID_ATT_JOB_PRINT_AFTER \"20260101090500\";", false, "", true,
         "%%OID_ATT_JOB_PRINT_AFTER \"20260101090500\";\r\n"},
        {pb::kSaved, "", "", false, "q3", true,
         "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
         "%%OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;\n"
         "%%OID_ATT_SAVE_NAME \"q3\"\r\n"},
        {pb::kSaved, "", "", true, "a\"b\r\nc", true,
         "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
         "%%OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_SAVE_ONLY;\n"
         "%%OID_ATT_SAVE_NAME \"abc\"\r\n"},
        {pb::kSaved, "", "", true, "", true,
         "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
         "%%OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_SAVE_ONLY;\r\n"},
        {9, "", "", false, "", true, "\r\n"},
        {pb::kSecure, "12", "", false, "", false, ""},
        {pb::kSecure, "", "", false, "", false, ""},
    };
    for (const Case& c : cases) {
        older::JobTypeChoice choice;
        choice.passcode = c.passcode;
        choice.printAfter = c.printAfter;
        choice.saveOnly = c.saveOnly;
        choice.saveName = c.saveName;
        // Starts with old content so that a row fails if JobTypeComments appends to the string or
        // leaves it untouched on a refusal.
        std::string text = "stale";
        EXPECT_EQ(pb::JobTypeComments(c.jobType, choice, text), c.written) << c.text;
        EXPECT_EQ(text, c.text);
    }
    // A passcode of 3 characters goes out scrambled, its length kept.
    std::string text;
    older::JobTypeChoice secure;
    secure.passcode = "123";
    ASSERT_TRUE(pb::JobTypeComments(pb::kSecure, secure, text));
    std::string scrambled;
    // The expected text is built with the library's own scrambler, so the test checks how the
    // passcode is framed and how long it is, without fixing the scrambled characters themselves.
    older::EncryptM4Password(scrambled, "123");
    EXPECT_EQ(text,
              "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n"
              "%%OID_ATT_JOB_PASSWORD \"" +
                  scrambled + "\";\r\n");
    EXPECT_EQ(scrambled.size(), 3u);
    // The output still holds the three characters from the call above, so an empty passcode has to
    // clear it and not merely add nothing.
    older::EncryptM4Password(scrambled, "");
    EXPECT_EQ(scrambled, "");
    // A scrambled passcode quotes cannot carry is refused, never written broken.
    ScopedEnvironment key("KEST_OlderPassCodeKey", "00000000");
    // Four characters satisfy the length rule, so this refusal has to come from the quoting rule.
    // The string still holds the comments of the accepted passcode and must come back empty,
    // leaving nothing for a caller to send by mistake.
    secure.passcode = "ab\"c";
    EXPECT_FALSE(pb::JobTypeComments(pb::kSecure, secure, text));
    EXPECT_EQ(text, "");
}

TEST(ProBaseTicket, SeparatorsColourModeOwner)
{
    // Separators apply to transparencies only, so plain paper gives nothing even with type 2. Type
    // 0 writes the NONE line without a colour, types 1 and 2 add the colour with its "MC" prefix
    // cut (MCBlue becomes "Blue"), and type 3, past the last option, gives an empty text.
    EXPECT_EQ(pb::SeparatorComments("AdvPlain", 2, "MCWhite"), "");
    EXPECT_EQ(pb::SeparatorComments("AdvTransparency", 0, "MCWhite"),
              "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\r\n");
    EXPECT_EQ(pb::SeparatorComments("AdvTransparency", 1, "MCBlue"),
              "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_BLANK;\r\n"
              "%%OID_ATT_INTERLEAVE_COLOR \"Blue\";\r\n");
    EXPECT_EQ(pb::SeparatorComments("AdvTransparency", 2, "MCWhite"),
              "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_IMAGED;\r\n"
              "%%OID_ATT_INTERLEAVE_COLOR \"White\";\r\n");
    EXPECT_EQ(pb::SeparatorComments("AdvTransparency", 3, "MCWhite"), "");

    // The array follows the order of the PSColorCorrect options: index 0 is Auto and index 3 is
    // CMYK, which is written as CMYKSimulation. Reordering the options in kFeatures would break
    // this match.
    const char* const modes[] = {"AUTOMATIC", "SRGB_DISPLAY", "NONE", "CMYKSimulation"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pb::ColorModeComment(true, 0, i),
                  std::string("%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_") + modes[i] + ";\r\n");
    }
    // Monochrome wins over the colour correction: with mode 1, correction 2 gives BLACK_WHITE and
    // not NONE. A false first argument, as in the next check, suppresses the comment altogether,
    // monochrome included.
    EXPECT_EQ(pb::ColorModeComment(true, 1, 2),
              "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\r\n");
    EXPECT_EQ(pb::ColorModeComment(false, 1, 0), "");

    // An empty owner becomes "Unknown", while the job name keeps its whole path. Quotes and line
    // ends are removed from both, so a name can neither close its quoted string early nor start a
    // new comment line.
    EXPECT_EQ(pb::OwnerAndNameComments("", "/tmp/a.ps"),
              "%%CVQJOBOWNER \"Unknown\"\n%%CVQJOBNAME \"/tmp/a.ps\"\n");
    EXPECT_EQ(pb::OwnerAndNameComments("a\"n\rn", "x\ny.ps"),
              "%%CVQJOBOWNER \"ann\"\n%%CVQJOBNAME \"xy.ps\"\n");
}

// The print road with a stand-in transmit program (queue type 1) that keeps the job file it was
// given.
class ProBaseRoad : public ProBase {
  protected:
    void SetUp() override
    {
        ProBase::SetUp();
        useTransmitQueue("mf", "mf-kdw", "10.0.0.7");
    }
    kest::test::GhostscriptRun render(const std::string& job)
    {
        // Ghostscript gets the job from its first "%!PS" on, so anything the print road puts ahead
        // of the document is left out. If the marker is absent, find returns npos and substr
        // throws, which fails the test instead of rendering nothing.
        return kest::test::RenderWithGhostscript(
            writeFile("rendered.ps", job.substr(job.find("%!PS"))));
    }

    // A member and not a local of SetUp, so that the setting is in place before SetUp runs and
    // lasts through the test body and TearDown.
    ScopedEnvironment subsystem{"KEST_PrintingSubsystem", "V5"};
};

TEST_F(ProBaseRoad, AProofJobsHeaderInOrderAndItRenders)
{
    // The document has its own %%EndComments, which is where the header has to go: the expected
    // text below ends with that very line.
    info.addTargetFile(writeFile("report.ps",
                                 "%!PS-Adobe-3.0\n%%Pages: 2\n%%EndComments\n"
                                 "%%Page: 1 1\nshowpage\n%%Page: 2 2\nshowpage\n%%EOF\n"));
    info.setCurrentUserName("ann");
    select("BannerPage", "LPDBannerOn");
    // Zero copies must still print once; the job is expected to carry NumCopies 1.
    features.find("Copies")->number = 0.0f;
    // Network accounting with the default codes: the ticket is ready at once.
    defaultCodes("NetworkAccounting", "u1", "a1");
    // The accounting check runs before PrintJob, as it decides whether printing may go ahead. With
    // both default codes filled in, it passes without asking the user.
    ASSERT_TRUE(pb::AccountingAllowsPrinting());
    const std::string accounting =
        "%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,u1\";\n"
        "%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_ACCTID,a1\";\n";
    ASSERT_TRUE(pb::PrintJob(pb::kProof));
    const std::string job = taken();
    // Compared as one unbroken string, so it fixes the order as well as the content: owner, name,
    // accounting, start sheet, job type, colour mode, then the document's %%EndComments. The mix
    // of "\n" and "\r\n" is part of the expectation.
    const std::string header = "%%CVQJOBOWNER \"ann\"\n%%CVQJOBNAME \"" +
                               (root / "report.ps").string() + "\"\n" + accounting +
                               "%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"
                               "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;\r\n"
                               "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC;\r\n"
                               "%%EndComments\n";
    EXPECT_THAT(job, HasSubstr(header));
    EXPECT_THAT(job, HasSubstr("<< /NumCopies 1 >> setpagedevice"));
    // The spool area must be empty once the job is sent, so the print road has to remove its
    // working files after a success too.
    EXPECT_TRUE(spooled().empty());
    const kest::test::GhostscriptRun run = render(job);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
}

TEST_F(ProBaseRoad, SavedDelayedAndTransparencyJobs)
{
    info.addTargetFile(writeFile("report.ps", "%!PS\nshowpage\n"));
    select("SaveAndPrint", "SavePrint");
    setText("SavedFilename", "q3");
    ASSERT_TRUE(pb::PrintJob(pb::kSaved));
    EXPECT_THAT(taken(), HasSubstr("%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
                                   "%%OID_ATT_SAVE_DISPOSITION "
                                   "OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;\n"
                                   "%%OID_ATT_SAVE_NAME \"q3\"\r\n"));

    // A delayed job on a fixed clock (9:05 the next day at noon).
    ScopedEnvironment clock("KEST_OlderClock", "1767268800");
    // The C library takes over a changed TZ when tzset runs, so the call has to follow this line.
    // Otherwise the delay could be worked out in the zone of the machine running the test.
    ScopedEnvironment zone("TZ", "UTC");
    ::tzset();
    // The job type object fills "%t1" with the time and keeps the finished line for PrintJob. The
    // returned copy has no line end; the print road adds the "\r\n" expected below.
    const std::string line = jobType.setUIDelay("%%OID_ATT_JOB_PRINT_AFTER \"%t1\";", 0, 0, false);
    ASSERT_TRUE(pb::PrintJob(pb::kDelay));
    EXPECT_THAT(taken(), HasSubstr(line + "\r\n"));

    // The separator type alone would write nothing, as SeparatorComments needs transparency paper
    // as well. The colour is left at its default MCWhite, hence "White", and the interleave lines
    // come before the job type line.
    select("QelPaperType", "AdvTransparency");
    select("SeparatorType", "SepImaged");
    ASSERT_TRUE(pb::PrintJob(pb::kNormal));
    EXPECT_THAT(taken(), HasSubstr("%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_IMAGED;\r\n"
                                   "%%OID_ATT_INTERLEAVE_COLOR \"White\";\r\n"
                                   "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n"));
}

// No target file: nothing printed (never a file of the system in its place); a secure job of a
// short passcode is refused; a LAN fax job without the fax session sends nothing.
TEST_F(ProBaseRoad, RefusedJobsSendNothingAndLeaveNoFile)
{
    // This call has to stay ahead of addTargetFile, because only here does the host have no file
    // to print.
    EXPECT_FALSE(pb::PrintJob(pb::kNormal));
    EXPECT_FALSE(fs::exists(root / "taken"));
    info.addTargetFile(writeFile("report.ps", "%!PS\nshowpage\n"));
    jobType.setPassword("12");
    EXPECT_FALSE(pb::PrintJob(pb::kSecure));
    // pFaxSession is still null in this fixture, since liblanfax is loaded only by ProBaseFax, so
    // the fax job has no session to take recipients from.
    EXPECT_FALSE(pb::PrintJob(pb::kLanFax));
    EXPECT_FALSE(fs::exists(root / "taken"));
    EXPECT_TRUE(spooled().empty());
    // Same file and same queue with one more character: the secure job now goes out, which shows
    // that the passcode's length was what stopped it before.
    jobType.setPassword("123");
    ASSERT_TRUE(pb::PrintJob(pb::kSecure));
    EXPECT_THAT(taken(), HasSubstr("OID_VAL_JOB_TYPE_SECURE_PRINT;\n%%OID_ATT_JOB_PASSWORD \""));
    // The transmit step's result is read.
    writeFile("kdw", "#!/bin/sh\nexit 3\n", true);
    // The script written above exits with 3, and PrintJob has to report that as a failure even
    // though this normal job is valid in every other way.
    EXPECT_FALSE(pb::PrintJob(pb::kNormal));
}

// A LAN fax job with liblanfax loaded as the multifunction plugins have the host load it (the
// session's pointer is this program's).
class ProBaseFax : public ProBaseRoad {
  protected:
    void SetUp() override
    {
        ProBaseRoad::SetUp();
        info.setCurrentUserName("ann");
        // The definition below names lib/liblanfax relative to the install root, so the root is
        // set and the link created before the definition is parsed.
        director.setInstallRoot(root.string());
        fs::create_directories(root / "lib");
        fs::create_directories(root / "db");
        fs::create_symlink(LANFAX_LIBRARY, root / "lib" / "liblanfax.so");
        // Parsing the definition loads the library and runs InitializeFaxComponent, which sets
        // pFaxSession; the pointer can only be read afterwards. The GLOBAL mode puts the library's
        // symbols where the RTLD_DEFAULT lookup in member() can find them.
        ASSERT_TRUE(director.parseXMLBuffer(
            R"(<XmlGuiDefinition Version="0.1"><SharedObjectLoad
              SharedObjectFilename="lib/liblanfax" SharedObjectMode="GLOBAL_LAZY"
              PostInitializeFunction="InitializeFaxComponent"/></XmlGuiDefinition>)"));
        fax = pFaxSession;
        ASSERT_NE(fax, nullptr);
        info.addTargetFile(writeFile("report.ps",
                                     "%!PS-Adobe-3.0\n%%Pages: 2\n%%EndComments\n"
                                     "%%Page: 1 1\nshowpage\n%%Page: 2 2\nshowpage\n%%EOF\n"));
        select("JobType", "FaxV1");
    }
    // The library's member by its exported name.
    template <typename Function>
    Function member(const char* symbol)
    {
        // Searches the process's global symbols, so it works only after SetUp has loaded the
        // library. The check is an EXPECT because GoogleTest's fatal assertions cannot be used in
        // a function that returns a value.
        auto found = reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, symbol));
        EXPECT_NE(found, nullptr) << symbol;
        return found;
    }
    void addRecipient(const char* name, const char* number)
    {
        // Raw storage of the header type's size, on which the library's exported constructor is
        // then run. The members are called as plain functions with the object as first argument,
        // which matches how the Itanium C++ ABI passes "this". The test never frees the recipient
        // after handing it to the session.
        void* made = ::operator new(sizeof(Solent5FaxRecipient));
        member<void (*)(void*)>("_ZN20Solent40FaxRecipientC1Ev")(made);
        auto set = member<bool (*)(void*, char*, char*)>(
            "_ZN20Solent40FaxRecipient16setRecipientDataEPcS0_");
        set(made, const_cast<char*>("RecipientName"), const_cast<char*>(name));
        set(made, const_cast<char*>("RecipientFaxNumber"), const_cast<char*>(number));
        member<void (*)(void*, int)>("_ZN20Solent40FaxRecipient16setRecipientTypeEi")(made, 1);
        ASSERT_TRUE(member<bool (*)(void*, void*, bool)>(
            "_ZN11Solent40Fax15addFaxRecipientEP20Solent40FaxRecipientb")(fax, made, false));
    }
    int pages(const std::string& job)
    {
        const kest::test::GhostscriptRun run = render(job);
        EXPECT_EQ(run.status, 0) << run.messages;
        return run.pages;
    }

    Solent5Fax* fax = nullptr;
};

TEST_F(ProBaseFax, WithoutARecipientTheFaxWindowOpensAndNothingPrints)
{
    info.setDriverMode(1);
    // Checked first, so that the window seen open afterwards can only have been opened by the
    // print button.
    EXPECT_FALSE(director.widget("Lan Fax Window")->visible);
    pb::PrintButtonInvocation();
    EXPECT_TRUE(director.widget("Lan Fax Window")->visible);
    EXPECT_FALSE(fs::exists(root / "taken"));
    // Printed past the window's check, the job still sends nothing.
    EXPECT_FALSE(pb::PrintJob(pb::kLanFax));
    EXPECT_FALSE(fs::exists(root / "taken"));
    EXPECT_TRUE(spooled().empty());
}

// The cover sheet goes out only with a window, whatever the session holds (the fax block as the
// fax window sets it up is tests/ProBaseJobs_test.cpp's).
TEST_F(ProBaseFax, WithoutAWindowNoCoverSheetGoesOut)
{
    addRecipient("Sales", "5551234");
    // The session asks for a cover sheet and mode 4 offers no window, so the missing cover comes
    // from the mode and not from the session's settings. The two rendered pages are the document's
    // own; a cover would make it three.
    fax->coverPage = true;
    info.setDriverMode(4);
    ASSERT_TRUE(pb::PrintJob(pb::kLanFax));
    EXPECT_THAT(taken(), HasSubstr("%%OID_ATT_FAX_DESTINATION_PHONE \"5551234\";\r\n"));
    EXPECT_THAT(taken(), Not(HasSubstr("FaxCover")));
    EXPECT_EQ(pages(taken()), 2);
}

TEST_F(ProBaseRoad, ABookletIsSentAndRemoved)
{
    info.addTargetFile(writeFile("report.ps",
                                 "%!PS-Adobe-3.0\n%%Pages: 4\n%%EndComments\n"
                                 "%%BeginProlog\n%%EndProlog\n"
                                 "%%Page: 1 1\nshowpage\n%%Page: 2 2\nshowpage\n"
                                 "%%Page: 3 3\nshowpage\n%%Page: 4 4\nshowpage\n"
                                 "%%Trailer\n%%EOF\n"));
    select("NUpSetting", "NupBkLet");
    ASSERT_TRUE(pb::PrintJob(pb::kNormal));
    EXPECT_TRUE(spooled().empty());
    EXPECT_THAT(taken(), HasSubstr("%%CVQ C3DBMIncluded"));
    const kest::test::GhostscriptRun run = render(taken());
    EXPECT_EQ(run.status, 0) << run.messages;
    // A booklet puts two pages on each side, so the four pages of the document render as 4 / 2 =
    // 2.
    EXPECT_EQ(run.pages, 2) << taken();
}

TEST_F(ProBaseRoad, ThePageExtent)
{
    auto extent = [&] {
        std::pair<float, float> size;
        writer.getPDLAttribute("Page EndX", size.first);
        writer.getPDLAttribute("Page EndY", size.second);
        return size;
    };
    // A writer with no paper feature at all shows the fallback extent, 596 by 764. The two
    // variables start at zero, so a call that set nothing would fail the comparison.
    PostscriptPDLWriter bare;
    pb::SetPageDimensions(&bare);
    float x = 0.0f, y = 0.0f;
    bare.getPDLAttribute("Page EndX", x);
    bare.getPDLAttribute("Page EndY", y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(596.0f, 764.0f));
    select("QelPaperSize", "Custom");
    // The features hold inches and the writer wants points, 72 to the inch: 400 / 72 is about 5.56
    // inches and has to come back as exactly 400. Both sizes lie within the limits of 1 to 20 in
    // kFeatures.
    features.find("CustomPaperWidth")->number = 400.0f / 72.0f;
    features.find("CustomPaperHeight")->number = 600.0f / 72.0f;
    pb::SetPageDimensions(&writer);
    EXPECT_EQ(extent(), std::make_pair(400.0f, 600.0f));
    // The extent is not enough: the writer's current paper option must carry the same size as
    // code, or the job would still ask the printer for another page.
    const PostscriptOption* custom = writer.getFeatureByName("QelPaperSize")->fetchCurrentOption();
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->code(), "<< /PageSize [400 600] >> setpagedevice");
}

// The hooks hand their arguments on in the order the special-pages library takes them; a function
// the library lacks is skipped.
TEST_F(ProBaseRoad, TheSpecialPagesHooks)
{
    ASSERT_TRUE(writer.openPDLFile((root / "out.ps").string()));
    // The list is global to the program, so calls recorded earlier in the same process would
    // otherwise appear in the comparison.
    gPageKitCalls.clear();
    SerializeZOLTSpecialPagesStart(4);
    // No function here answers this hook's name, so it must leave no trace: the recorded calls go
    // straight from Start(4) to Inserts, and so do the bytes in the file.
    SerializeZOLTSpecialPagesEnd(4);
    SerializeSpecialPagePDLCode(1, 2, 3, 4);
    SerializeExceptionPagePDLCode(9, 5, 6, 2, 7);
    SerializeExceptionPagePDLCode(9, 5, 6, 0, 7);
    ASSERT_TRUE(writer.closePDLFile());
    EXPECT_EQ(gPageKitCalls,
              (std::vector<std::string>{"Start(4)", "Inserts(1,4,2)", "Media(3)", "Value()",
                                        "Exceptions(5,6)", "Commands(25,1)", "Media(7)", "Value()",
                                        "Exceptions(5,6)", "Media(7)", "Value()"}));
    std::ifstream in(root / "out.ps");
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The first 32 characters are the 10 of "<Start(4)>", the 16 of "<Inserts(1,4,2)>" and the 6
    // of "<Media". They show that the returned texts are written in call order with nothing
    // between them.
    EXPECT_EQ(bytes.str().substr(0, 32), "<Start(4)><Inserts(1,4,2)><Media");
}

TEST_F(ProBase, ThePaperSummary)
{
    SetEnableFlag("AdvPaperSize");
    select("AdvPaperSize", "AdvA4");
    ASSERT_TRUE(pb::UpdateAdvPaperSummary(false));
    // The summary uses the texts of the combo boxes, not the option keywords, and separates its
    // lines with the literal characters "&#13;". The tray is still AdvAuto, which adds no line;
    // AdvTray1 below adds "Tray:  Tray 1" with two spaces.
    const std::string summary = "Size: A4&#13;Color: White&#13;Type: Plain";
    for (const char* label :
         {"Main Media Summary", "Advanced Paper Media Summary",
          "SP Add Covers Job Reference Summary", "SP Add Inserts Job Reference Summary",
          "SP Add Exceptions Job Reference Summary", "Transparency Separators Summary"}) {
        EXPECT_EQ(text(label), summary) << label;
    }
    // A chosen tray adds its line after the size.
    select("AdvPaperTray", "AdvTray1");
    pb::UpdateAdvPaperSummary(false);
    EXPECT_EQ(text("Main Media Summary"),
              "Size: A4&#13;Tray:  Tray 1&#13;Color: White&#13;Type: Plain");
}

TEST_F(ProBase, SavingChecksTheDefaultCodes)
{
    const std::string file = (root / ".settings").string();
    defaultCodes("NetworkAccounting", "u1", "");
    // Print waits for the account ID network accounting sends.
    EXPECT_FALSE(pb::AccountingAllowsPrinting());
    EXPECT_EQ(text("SecureDialog Error Label"), "The default account ID is required.");
    // The refusal above must not have changed the accounting choice: it still reads 2, network
    // accounting, so the refused save that follows tests the same settings.
    ASSERT_EQ(pb::AccountingSystem(), 2);
    EXPECT_FALSE(pb::SaveAttributes(file.c_str(), true));
    EXPECT_EQ(text("SecureDialog Error Label"),
              " \nYou must enter a Default User ID and Default Account ID\n"
              " or select the Prompt for Every Job option");
    EXPECT_TRUE(shown("SecureDialog Error Window"));
    // The codes are checked before anything is written, so a refused save leaves no settings file
    // behind.
    EXPECT_FALSE(fs::exists(file));
    // Standard accounting takes the same settings (the account ID is optional there).
    defaultCodes("StandardAccounting", "u1", "");
    ASSERT_TRUE(pb::AccountingAllowsPrinting());
    EXPECT_TRUE(pb::SaveAttributes(file.c_str(), true));
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(ProBase, TheWindowByModeAndTheHelp)
{
    info.setDriverMode(2);
    older::SetDriverState(nullptr);
    EXPECT_EQ(windowTitle("Main Driver Window"), "Corvane Opalis Pro PS");
    EXPECT_FALSE(shown("Print Button"));

    HelpBrowser browser;
    pHelpBrowser = &browser;
    pb::RegisterM4HelpData({pb::kProfile.common.helpPages, pb::kProfile.common.helpPageCount});
    // The browser is a local of this test, so the global pointer is cleared as soon as
    // registration is done, before any check runs.
    pHelpBrowser = nullptr;
    std::vector<std::string> topics;
    for (std::size_t i = 0; i < pb::kProfile.common.helpPageCount; ++i)
        topics.push_back(pb::kProfile.common.helpPages[i].topic);
    // Compares the whole list, so a topic added, dropped or moved in the profile fails here.
    EXPECT_EQ(topics, (std::vector<std::string>{"PaperOutput", "InstallableOptions", "SpecialPages",
                                                "ImageOptions", "AdvancedPaperSelection", "LanFax",
                                                "Layout", "TextFileOptions", "Advanced",
                                                "Accounting", "JobType", "SavedJobType"}));
    EXPECT_EQ(browser.pageLabels("SavedJobType"),
              std::vector<std::string>{"---M5-Saved-Job-Help---"});
    // The exported fragment is compared byte for byte. Its HyperlinkTarget equals the topic's
    // name, and its label holds the text that pageLabels returned above, which ties the registered
    // page to this fragment.
    EXPECT_EQ(std::string(pSavedJobTypeHelp),
              "\n<HelpContainer Name=\"SavedJobType Content Fixed\" Parent=\"Help Browser Fixed "
              "Container\" HyperlinkTarget=\"SavedJobType\">\n   <BoxContainer Name=\"SavedJobType "
              "TextBox\" Alignment=\"Vertical\" XPos=\"5\" YPos=\"5\">\n      <Label "
              "Name=\"JobTypeHelp\" Text=\"---M5-Saved-Job-Help---\"/>\n   </BoxContainer>\n"
              "</HelpContainer>\n");
}

}  // namespace
