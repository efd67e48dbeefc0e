// The Tintara T3 VK's print road through the real kestrun and the older host on the staged
// sample queue "tintara3": the PJL job whose ticket is "@PJL VRMK" lines (golden), the ticket read
// back, the "Postscript Media" page set-up, text and image files, the refused jobs, and the real
// spooler delivering the job to the printer.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "PrintStreams.h"
#include "PrivateScheduler.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"
#include "StatusOffQueues.h"
#include "VrmkModelPrinting.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kTransmit = "tintara3-kdw";

class TintaraT3Printing : public VrmkModelPrinting {
  protected:
    TintaraT3Printing() : VrmkModelPrinting({"TintaraT3", "tintara3", kTransmit}) {}
};

// The plain job byte for byte: the PJL job, the ticket's lines in their frame, the PostScript
// header with the page set-up, a line feed, the file, the PJL end of job; it renders and leaves
// nothing behind.
TEST_F(TintaraT3Printing, ThePlainJob)
{
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden("TintaraT3", "plain.kdw", received));

    // The pieces in their order.
    const std::vector<std::string> pieces = {
        "\x1b%-12345X@PJL JOB\r\n@PJL VRMK <ZOLTTicket>\n@PJL VRMK <operation-attributes>\n",
        "@PJL VRMK \t<job-name syntax=\"name\" xml:space=\"preserve\">job.ps</job-name>\n"
        "@PJL VRMK </operation-attributes>\n@PJL VRMK <job-ticket>\n"
        "@PJL VRMK <client-default-attributes-col syntax=\"collection\">\n"
        "@PJL VRMK <media-col syntax=\"collection\">\n",
        "@PJL VRMK </client-default-attributes-col>\n"
        "@PJL VRMK <pre-cut-tabs-image-shift syntax=\"integer\">0</pre-cut-tabs-image-shift>\n",
        "@PJL VRMK \t<save-disposition syntax=\"keyword\">none</save-disposition>\n",
        "@PJL VRMK \t<interleaved-sheets-type syntax=\"keyword\">none</interleaved-sheets-type>\n",
        "@PJL VRMK <output-gloss-col syntax=\"1setOf\">\n",
        "@PJL VRMK <finishings syntax=\"1setOf\">\n"
        "@PJL VRMK \t<value syntax=\"enum\">3</value>\n@PJL VRMK </finishings>\n",
        "@PJL VRMK <toner-saver syntax=\"keyword\">",
        "@PJL VRMK </job-ticket>\n@PJL VRMK </ZOLTTicket>\n"
        "@PJL ENTER LANGUAGE = POSTSCRIPT\r\n%!PS",
        "%%BeginFeature: *Postscript Media\n<< 2 dict dup /PageSize [",
        ">> setpagedevice\n%%EndFeature\n} stopped cleartomark\n\n",
        "\x1b%-12345X@PJL EOJ\r\n\x1b%-12345X\r\n",
    };
    std::size_t at = 0;
    for (const std::string& piece : pieces) {
        const std::size_t found = received.find(piece, at);
        ASSERT_NE(found, std::string::npos) << "missing after " << at << ": " << piece;
        at = found + piece.size();
    }
    EXPECT_EQ(at, received.size());

    // Every ticket line is one element; the ticket reads back as one document.
    const std::string ticket = TicketOf(received);
    EXPECT_THAT(ticket, StartsWith("<ZOLTTicket><operation-attributes>\t<requesting-user-name"));
    EXPECT_THAT(ticket, HasSubstr("<copies syntax=\"integer\">1</copies>"));
    EXPECT_THAT(ticket, HasSubstr("<media-size syntax=\"collection\">"));

    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
    EXPECT_TRUE(LeftInSpool(installation, kTransmit).empty());
}

// The page set-up of the chosen paper and copies, in the "Postscript Media" feature.
TEST_F(TintaraT3Printing, ThePageSetUp)
{
    const struct {
        std::vector<std::string> options;
        const char* expected;
    } cases[] = {
        {{"QelPaperSize=AdvA4"},
         "<< 2 dict dup /PageSize [595 842] put dup /CustomPageSize false put \n\n"},
        {{"Copies=3", "Duplex=NoTumble"}, "/Duplex true /Tumble false\n\n/NumCopies 3\n\n"},
        // The model's lists by their option: tray 7, a pre-cut tab type with its order count,
        // the printer's default colour (no keyword).
        {{"QelPaperTray=AdvTray7"},
         "@PJL VRMK \t<input-tray syntax=\"keyword\">tray-7</input-tray>\n"
         "@PJL VRMK \t<tray-feed syntax=\"keyword\">stack</tray-feed>\n"},
        {{"QelPaperTray=AdvTray7"}, "(tray-7) corvane$MediaInputTray\n\n"},
        {{"QelPaperType=AdvPrecut"},
         "@PJL VRMK \t<media-type syntax=\"keyword\">pre-cut-tabs</media-type>\n"
         "@PJL VRMK \t<media-order-count syntax=\"integer\">3</media-order-count>\n"},
        {{"InstOptLowerTrays=FourPaperTrays", "InstOptFinisher=FinisherTypeSB",
          "PKeyOutputDest=OutputRightBottom"},
         "@PJL VRMK <output-bin syntax=\"keyword\">right-bottom</output-bin>\n"},
        // The booklet fold with the booklet finisher, whether the fold or the finisher comes
        // first on the command line.
        {{"InstOptLowerTrays=FourPaperTrays", "InstOptFinisher=FinisherTypeCBooklet",
          "BookletFinishing=BookletFold"},
         "@PJL VRMK \t<value syntax=\"enum\">111</value>\n"},
        {{"BookletFinishing=BookletFold", "InstOptLowerTrays=FourPaperTrays",
          "InstOptFinisher=FinisherTypeCBooklet"},
         "@PJL VRMK \t<value syntax=\"enum\">111</value>\n"},
        {{"QelMediaColor=MCPrinterDefault"},
         "@PJL VRMK \t<media-color syntax=\"keyword\"></media-color>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ASSERT_EQ(print(c.options).exitStatus, 0) << installation.log();
        EXPECT_THAT(job(), HasSubstr(c.expected));
        EXPECT_FALSE(installation.logContains("has no option")) << installation.log();
    }
}

// Accounting from the queue's default codes: its lines right after the client defaults'
// opening, passcodes scrambled; without a window and with a prompt for every job, none.
TEST_F(TintaraT3Printing, AccountingLinesInTheClientDefaults)
{
    const std::string opening = "@PJL VRMK <client-default-attributes-col syntax=\"collection\">\n";
    const std::vector<std::string> defaults = {"AcctPrompt=DefAcctCodes", "DefUserID=u1",
                                               "DefUserPasscode=4321", "DefAcctID=a9"};
    std::vector<std::string> options = defaults;
    options.push_back("JBAEnabled=SendUserAndAccount");
    ASSERT_EQ(print(options).exitStatus, 0) << installation.log();
    std::string received = job();
    EXPECT_THAT(
        received,
        HasSubstr(opening + "@PJL VRMK <job-accounting-user-id syntax=\"name\" "
                            "xml:space=\"preserve\">u1</job-accounting-user-id>\n"
                            "@PJL VRMK <job-accounting-user-passcode syntax=\"octetString\">"));
    EXPECT_THAT(received, HasSubstr("</job-accounting-user-passcode>\n@PJL VRMK "
                                    "<job-accounting-user-passcode-encryption "
                                    "syntax=\"keyword\">wrafemx-oawwaq-9"
                                    "</job-accounting-user-passcode-encryption>\n"
                                    "@PJL VRMK <job-account-id syntax=\"name\" "
                                    "xml:space=\"preserve\">a9</job-account-id>\n"
                                    "@PJL VRMK <media-col"));
    EXPECT_THAT(received, Not(HasSubstr(">4321<")));
    EXPECT_FALSE(installation.logContains("4321"));

    options = defaults;
    options.push_back("JBAEnabled=SendAccountOnly");
    ASSERT_EQ(print(options).exitStatus, 0) << installation.log();
    received = job();
    EXPECT_THAT(received, HasSubstr(opening + "@PJL VRMK <job-account-id syntax=\"name\" "
                                              "xml:space=\"preserve\">a9</job-account-id>\n"
                                              "@PJL VRMK <media-col"));
    EXPECT_THAT(received, Not(HasSubstr("job-accounting-user")));

    ASSERT_EQ(print({"JBAEnabled=SendAll", "AcctPrompt=PromptforEveryJob"}).exitStatus, 0)
        << installation.log();
    EXPECT_THAT(job(), HasSubstr(opening + "@PJL VRMK <media-col"));
}

// Text becomes PostScript under the ticket; an image goes out unconverted, without the PJL job's
// head and ticket, and ends with the end of job.
TEST_F(TintaraT3Printing, TextAndImageFiles)
{
    installation.writeFile("notes.txt", "first line\nsecond line\n");
    ASSERT_EQ(print({}, "notes.txt").exitStatus, 0) << installation.log();
    std::string received = job();
    EXPECT_THAT(received, HasSubstr("@PJL VRMK \t<job-name syntax=\"name\" "
                                    "xml:space=\"preserve\">notes.txt</job-name>\n"));
    EXPECT_THAT(received, HasSubstr("second line"));
    EXPECT_EQ(render(received).status, 0);

    // Two pages a sheet on the 12.6 x 19.2 in sheet: a2ps lays the text out on its medium
    // "12x19" (12 x 19 in, as every model names it), inside the sheet the page set-up asks for.
    ASSERT_EQ(print({"QelPaperSize=Adv12x19", "NUpSetting=Nup2"}, "notes.txt").exitStatus, 0)
        << installation.log();
    received = job();
    EXPECT_THAT(received, HasSubstr("%%DocumentMedia: 12x19 864 1368"));
    EXPECT_THAT(received, HasSubstr("<x-dimension syntax=\"integer\">32004</x-dimension>"));
    EXPECT_THAT(received, HasSubstr("/PageSize [907 1382] put"));
    EXPECT_EQ(render(received).status, 0);

    const unsigned char dot[] = {'G', 'I',  'F',  '8',  '9', 'a', 1, 0,   1, 0, 0x80, 0,
                                 0,   0xff, 0xff, 0xff, 0,   0,   0, ',', 0, 0, 0,    0,
                                 1,   0,    1,    0,    0,   2,   2, 'D', 1, 0, ';'};
    const std::string gif(reinterpret_cast<const char*>(dot), sizeof dot);
    installation.writeFile("dot.gif", gif);
    ASSERT_EQ(print({}, "dot.gif").exitStatus, 0) << installation.log();
    received = installation.readFile("spooler/job");
    const std::size_t image = received.find(gif);
    ASSERT_NE(image, std::string::npos) << received;
    EXPECT_EQ(received.substr(image), gif + "\x1b%-12345X@PJL EOJ\r\n\x1b%-12345X\r\n");
    EXPECT_THAT(received, Not(HasSubstr("@PJL JOB")));
    EXPECT_THAT(received, Not(HasSubstr("@PJL VRMK")));
}

// Text laid out by a2ps gets the model's medium of the page (13 x 18 in, a medium of
// this model's table); when a2ps fails the text goes out as text under the PJL job and ticket.
TEST_F(TintaraT3Printing, TextWhoseConversionFailsKeepsTheTicket)
{
    const fs::path args = installation.root() / "a2ps-args";
    installation.writeFile("a2ps-fails",
                           "#!/bin/sh\necho \"$@\" > '" + args.string() + "'\nexit 1\n");
    fs::remove(installation.root() / "bin/bin/a2ps");
    fs::copy_file(installation.root() / "a2ps-fails", installation.root() / "bin/bin/a2ps");
    fs::permissions(installation.root() / "bin/bin/a2ps", fs::perms::owner_all);
    installation.writeFile("notes.txt", "first line\nsecond line\n");
    ASSERT_EQ(print({"NUpSetting=Nup2", "QelPaperSize=Adv13x18"}, "notes.txt").exitStatus, 0)
        << installation.log();
    EXPECT_THAT(installation.readFile("a2ps-args"), HasSubstr("-M 13x18"));
    const std::string received = job();
    EXPECT_THAT(received, HasSubstr("\x1b%-12345X@PJL JOB\r\n@PJL VRMK <ZOLTTicket>\n"));
    EXPECT_THAT(received, HasSubstr("<x-dimension syntax=\"integer\">33020</x-dimension>"));
    EXPECT_THAT(received, HasSubstr("/PageSize [936 1296] put"));
    EXPECT_THAT(received, HasSubstr("(second line)"));
    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_TRUE(LeftInSpool(installation, kTransmit).empty());
}

// A secure job: the passcode scrambled in hexadecimal with its encryption, never in clear.
TEST_F(TintaraT3Printing, ASecureJobCarriesItsPasscodeScrambled)
{
    ASSERT_EQ(print({"JobType=Secure", "Secure=1234"}).exitStatus, 0) << installation.log();
    const std::string received = job();
    const std::string opening = "@PJL VRMK \t<job-password syntax=\"octetString\">";
    const std::size_t at = received.find(opening);
    ASSERT_NE(at, std::string::npos) << received;
    const std::size_t value = at + opening.size();
    const std::string scrambled = received.substr(value, received.find('<', value) - value);
    EXPECT_FALSE(scrambled.empty());
    EXPECT_EQ(scrambled.find_first_not_of("0123456789abcdef"), std::string::npos) << scrambled;
    EXPECT_NE(scrambled, "1234");
    EXPECT_THAT(received, HasSubstr("</job-password>\n@PJL VRMK \t<job-password-encryption "
                                    "syntax=\"keyword\">wrafemx-oawwaq-9"
                                    "</job-password-encryption>\n@PJL VRMK "
                                    "</operation-attributes>\n"));
    EXPECT_THAT(received, Not(HasSubstr("save-disposition")));
    EXPECT_FALSE(installation.logContains("1234"));
}

// Jobs refused before anything is written: no file to print (never a system file in its
// place), a secure job without a passcode the line's rule accepts.
TEST_F(TintaraT3Printing, RefusedJobsEndWithStatusOne)
{
    expectRefusedJobs();
}

// In the window: a job saved to folder 7 under the name "q3", as the user sets it up in the
// folder dialog, carries the folder and the name in the ticket's save-info.
TEST_F(TintaraT3Printing, AFolderJobFromTheWindow)
{
    useWindowQueue();
    const std::string transcript =
        runScript({"-dtintara3ui", "-oInstOptJobStorage=JobStorageInstalled", "job.ps"},
                  "choose \"JobType\" \"Saved\"\npress \"Print Button\"\n"
                  "type STMMailbox 7\ntype STMJobName q3\npress \"SaveToMailbox Ok Button\"\n"
                  "press \"Print Button\"\n");
    ASSERT_EQ(last.exitStatus, 0) << installation.log() << transcript;
    const std::string received = job();
    EXPECT_THAT(received, HasSubstr("@PJL VRMK \t<save-disposition syntax=\"keyword\">save-only"
                                    "</save-disposition>\n"));
    EXPECT_THAT(received, HasSubstr("@PJL VRMK \t\t\t<save-location-mailbox-number "
                                    "syntax=\"integer\">7</save-location-mailbox-number>\n"
                                    "@PJL VRMK \t\t\t<save-name syntax=\"name\" "
                                    "xml:space=\"preserve\">q3</save-name>\n"));
    EXPECT_TRUE(LeftInSpool(installation, kTransmit).empty());
}

// The accounting prompt at Print with every ID asked for: its three boxes; a 3-character passcode
// is refused with the model's message and the prompt stays; then the user's, account and billing
// lines go into the client defaults, an empty billing passcode as an empty element with its
// encryption line, passcodes never in clear.
TEST_F(TintaraT3Printing, TheAccountingPromptAtPrint)
{
    useWindowQueue();
    const std::string transcript = runScript(
        {"-dtintara3ui", "-oJBAEnabled=SendAll", "-oAcctPrompt=PromptforEveryJob", "job.ps"},
        R"script(press "Print Button"
expect CorvaneJBADialog shown
expect CorvaneJBAUserFixed shown
expect CorvaneJBAAccountFixed shown
expect CorvaneJBABillingFixed shown
type JBAUserID u1
type JBAAcctID a9
type JBABillingID b7
type JBAUserPasscode 123
press "JBA Ok Button"
expect popup "The passcode must be at least 4 characters long or left blank if it is not required."
answer OK
expect CorvaneJBADialog shown
type JBAUserPasscode 4321
press "JBA Ok Button"
)script");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    const std::string received = job();
    const std::string line = "@PJL VRMK ";
    EXPECT_THAT(
        received,
        HasSubstr("@PJL VRMK <client-default-attributes-col syntax=\"collection\">\n" + line +
                  "<job-accounting-user-id syntax=\"name\" xml:space=\"preserve\">u1"
                  "</job-accounting-user-id>\n" +
                  line + "<job-accounting-user-passcode syntax=\"octetString\">"));
    EXPECT_THAT(
        received,
        HasSubstr(line +
                  "<job-account-id syntax=\"name\" xml:space=\"preserve\">a9"
                  "</job-account-id>\n" +
                  line +
                  "<job-billing-id syntax=\"name\" xml:space=\"preserve\">b7"
                  "</job-billing-id>\n" +
                  line + "<job-billing-passcode syntax=\"octetString\"></job-billing-passcode>\n" +
                  line +
                  "<job-billing-passcode-encryption syntax=\"keyword\">wrafemx-oawwaq-9"
                  "</job-billing-passcode-encryption>\n" +
                  line + "<media-col"));
    EXPECT_THAT(received, Not(HasSubstr(">4321<")));
    EXPECT_THAT(transcript, Not(HasSubstr("4321")));
    EXPECT_FALSE(installation.logContains("4321"));
}

// The accounting set-up dialog keeps default passcodes the device takes only: a 2-character one
// is refused with the model's message and the dialog stays; an ID of line ends alone is no ID for
// the prompt's OK; the defaults kept go into the job, scrambled.
TEST_F(TintaraT3Printing, TheAccountingSetUpKeepsOnlyPasscodesTheDeviceTakes)
{
    useWindowQueue();
    std::string transcript =
        runScript({"-dtintara3ui", "job.ps"}, R"script(choose TabSet "Advanced Tab"
press "Accounting Button"
choose JBAEnabled "Send User ID and Account ID"
choose AcctPrompt "Use Default Accounting Codes"
type DefUserID u1
type DefUserPasscode 12
type DefAcctID a9
press "Accounting Ok Button"
expect popup "The passcode must be at least 4 characters long or left blank if it is not required."
answer OK
expect AccountingSetupDialog shown
type DefUserPasscode 4321
press "Accounting Ok Button"
expect AccountingSetupDialog hidden
press "Print Button"
)script");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    std::string received = job();
    EXPECT_THAT(received,
                HasSubstr("<job-accounting-user-id syntax=\"name\" "
                          "xml:space=\"preserve\">u1</job-accounting-user-id>\n"
                          "@PJL VRMK <job-accounting-user-passcode syntax=\"octetString\">"));
    EXPECT_THAT(received, Not(HasSubstr(">4321<")));

    // The prompt's OK waits for IDs that are more than tabs and line ends.
    transcript =
        runScript({"-dtintara3ui", "-oJBAEnabled=SendUserAndAccount",
                   "-oAcctPrompt=PromptforEveryJob", "job.ps"},
                  "press \"Print Button\"\nexpect CorvaneJBADialog shown\ntype JBAUserID u1\n"
                  "type JBAAcctID \"\t\\n\"\nexpect \"JBA Ok Button\" disabled\n"
                  "type JBAAcctID \" \t\"\nexpect \"JBA Ok Button\" disabled\n"
                  "type JBAAcctID a9\nexpect \"JBA Ok Button\" enabled\n");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
}

TEST_F(TintaraT3Printing, AccountingPasscodesFollowTheirIds)
{
    expectAccountingPasscodesFollowTheirIds();
}

// The installable options dialog (of the settings window) offers the booklet module, the square
// fold and trim unit, the coil punch and the fold unit; the booklet module brings the booklet
// block to finisher SB, and its Cancel takes it back.
TEST_F(TintaraT3Printing, TheInstallableUnitsInTheirDialog)
{
    const std::string transcript =
        runScript({"-GS", "TintaraT3"}, R"script(choose TabSet "Installable Options Tab"
press "Installable Options Button"
expect InstallableOptionsDialog shown
expect InstOptBookletModule = NotInstalled
expect InstOptSquareFoldTrimUnit = NotInstalled
expect InstOptCoilPunchUnit = NotInstalled
expect InstOptFoldUnit = NotInstalled
choose InstOptLowerTrays FourPaperTrays
choose InstOptFinisher "Finisher SB"
expect BookletFinishingFixed hidden
choose InstOptBookletModule Installed
expect BookletFinishingFixed shown
expect NonBookletFinishingFixed hidden
press "InstOpt Cancel Button"
expect BookletFinishingFixed hidden
expect NonBookletFinishingFixed shown
press "Installable Options Button"
choose InstOptLowerTrays FourPaperTrays
choose InstOptFinisher "Finisher SB"
choose InstOptBookletModule Installed
choose InstOptSquareFoldTrimUnit Installed
choose InstOptCoilPunchUnit Installed
choose InstOptFoldUnit Installed
press "InstOpt Ok Button"
expect BookletFinishingFixed shown
press "Installable Options Button"
expect InstOptBookletModule = Installed
expect InstOptFoldUnit = Installed
press "InstOpt Cancel Button"
expect BookletFinishingFixed shown
quit
)script");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
}

// A printed front cover takes the job's paper size: its size menu waits meanwhile, and the
// ticket's cover carries the job's A3.
TEST_F(TintaraT3Printing, APrintedCoverTakesTheJobsSize)
{
    useWindowQueue();
    const std::string transcript = runScript({"-dtintara3ui", "-oQelPaperSize=AdvA3", "job.ps"},
                                             R"script(choose TabSet "Special Pages Tab"
press "Add Covers TBItem"
choose SPCoverOptions "Front Only"
expect CFMediaSizeMenu enabled
choose SPFCoverPrintingOptions Printed
expect CFMediaSizeMenu disabled
expect CFSize_JobSize = CFSize_A3
choose SPFCoverPrintingOptions "Blank or Pre-Printed"
expect CFMediaSizeMenu enabled
choose SPFCoverPrintingOptions Printed
press "Covers Ok Button"
press "Print Button"
)script");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(job(), HasSubstr("@PJL VRMK <cover-front syntax=\"collection\">\n"
                                 "@PJL VRMK \t<cover-type syntax=\"keyword\">print-both"
                                 "</cover-type>\n"));
    EXPECT_THAT(job(), HasSubstr("@PJL VRMK \t\t\t<x-dimension syntax=\"integer\">29700"
                                 "</x-dimension>\n@PJL VRMK \t\t\t<y-dimension "
                                 "syntax=\"integer\">42000</y-dimension>\n"));
}

// Finishing chosen in the window: two staples on the portrait's short edge, the coil punch and a
// bi-fold reach the finisher's features and the ticket's finishings in its order (staple, punch,
// fold); the finishing selection menu shows the same choices.
TEST_F(TintaraT3Printing, FinishingChosenInTheWindow)
{
    useWindowQueue();
    const std::string transcript = runScript(
        {"-dtintara3ui", "-oInstOptLowerTrays=FourPaperTrays", "-oInstOptFinisher=FinisherTypeSB",
         "-oHolePunchUnits=TwoThreeHolePunchUnit", "job.ps"},
        R"script(choose PKeyStapleVisible DualStaplePort
choose PKeyPunchVisible CoilPunch
choose FoldOptions BiFold
press "Print Button"
)script");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(job(), HasSubstr("@PJL VRMK <finishings syntax=\"1setOf\">\n"
                                 "@PJL VRMK \t<value syntax=\"enum\">28</value>\n"
                                 "@PJL VRMK \t<value syntax=\"enum\">254</value>\n"
                                 "@PJL VRMK \t<value syntax=\"enum\">111</value>\n"
                                 "@PJL VRMK </finishings>\n"));
}

// A fax job from the window: the fax session's lines stand in the job type's place of the ticket
// (after the copies, before the separators), and the cover sheet the user asked for follows the
// page set-up, before the document.
TEST_F(TintaraT3Printing, AFaxJobFromTheWindow)
{
    useWindowQueue();
    const std::string transcript =
        runScript({"-dtintara3ui", "-oInstOptLanFax=LanFaxInstalled", "job.ps"},
                  FaxToAnnScript("choose \"LanFax Cover Sheet Option\" \"LanFax Cover Sheet\"\n"));
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    const std::string received = job();
    const std::size_t copies = received.find("@PJL VRMK <copies syntax=\"integer\">1</copies>\n");
    const std::size_t recipient = received.find("551");
    const std::size_t separators = received.find("@PJL VRMK <interleaved-sheets-col");
    ASSERT_NE(copies, std::string::npos) << received;
    ASSERT_NE(recipient, std::string::npos) << received;
    EXPECT_LT(copies, recipient) << received;
    EXPECT_LT(recipient, separators) << received;
    EXPECT_THAT(received, Not(HasSubstr("save-disposition")));
    const std::size_t media = received.find("%%EndFeature");
    const std::size_t document = received.find("(Page one)");
    ASSERT_NE(media, std::string::npos) << received;
    const std::size_t cover = received.find("showpage", media);
    EXPECT_LT(cover, document) << received;
    EXPECT_TRUE(LeftInSpool(installation, kTransmit).empty());
}

// In the window a secure job without its passcode is not printed: the secure dialog opens again,
// and the run ends with 1 when the window closes with the Print still waiting.
TEST_F(TintaraT3Printing, ASecureJobWithoutItsPasscodeReopensItsDialog)
{
    useWindowQueue();
    const std::string transcript =
        runScript({"-dtintara3ui", "job.ps"},
                  "choose \"JobType\" \"Secure\"\npress \"Print Button\"\n"
                  "expect SecureDialog shown\n");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_EQ(last.exitStatus, 1) << installation.log() << transcript;
    EXPECT_FALSE(submitted());
    EXPECT_TRUE(LeftInSpool(installation, kTransmit).empty());
}

// The real lpr and a private CUPS scheduler deliver the plain job byte for byte to the printer.
TEST_F(TintaraT3Printing, TheRealSpoolerDeliversTheJobToThePrinter)
{
    if (const char* why = PrivateSchedulerUnavailable()) GTEST_SKIP() << why;
    PrinterListener printer;
    ASSERT_GT(printer.port(), 0);
    const auto scheduler = UsePrivateScheduler(printer, kTransmit, environment);
    ASSERT_NE(scheduler, nullptr);
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    EXPECT_TRUE(LeftInSpool(installation, kTransmit).empty());
    const std::string received = WithRequestingUserAlice(printer.received());
    EXPECT_EQ(received, ReadModelGolden("TintaraT3", "plain.kdw"))
        << "received " << received.size() << " bytes";
}

}  // namespace
}  // namespace kest::e2e
