// The second line's variants through the real kestrun, the older host and libOpalisK7,
// libTintaraT2 (or the Opalis K8's and Ravel R4's plugins) on the staged sample queues "opalis7"
// and "tintara2": the job file with its PJL-comment ticket and single page-device dictionary, a
// PDF, a text job through a2ps, and the runs that must not print or that the spooler refuses.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kTicketEnd = "@PJL COMMENT CVQend\r\n@PJL ENTER LANGUAGE = POSTSCRIPT\r\n";

// The staged installation printing through a variant's sample queue with the recording spooler.
class OlderVariantPrintRoad : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        std::vector<std::string> staged = {"lib/libuikit.so",
                                           "plugins/older/libOpalisK7.so",
                                           "plugins/older/libTintaraT2.so",
                                           "db/kestrun.db",
                                           "db/que.zdb",
                                           "testfiles/ProtoConfig.xml",
                                           "bin/bin/a2ps",
                                           "bin/etc/a2ps.cfg"};
        std::string missing;
        ASSERT_TRUE(UseStaged(installation, staged, missing)) << missing;
        for (const char* transmit : {"opalis7-kdw", "tintara2-kdw"})
            fs::create_directories(installation.root() / "spool" / transmit);
        environment = OlderPrinting(installation, "opalis7-kdw");
        environment["KEST_OlderClock"] = "1797186600";  // 13 December 2026 18:30 UTC
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
    RunResult print(const std::string& queue, std::vector<std::string> options,
                    const std::string& file = "job.ps")
    {
        return PrintWithoutWindow(installation, environment, queue, options, file);
    }
    std::string job() const { return WithCommentOwnerAlice(installation.readFile("spooler/job")); }
    bool submitted() const { return fs::exists(installation.root() / "spooler" / "args"); }
    // Ghostscript renders the job file with its PJL lines (the ticket) left out.
    test::GhostscriptRun render(const std::string& jobFile) const
    {
        return RenderWithoutPjlLines(installation, jobFile);
    }
    // Ghostscript renders the job from its PostScript header with the page size, duplex and tray
    // of each page device the job asks for said on its output, and a feature whose code fails
    // inside its `stopped` named there too.
    test::GhostscriptRun renderRequests(const std::string& jobFile)
    {
        installation.writeFile(
            "requests.ps",
            "%!PS\n"
            "/setpagedevice { dup { 1 index dup /PageSize eq exch dup /Duplex eq exch "
            "/MediaPosition eq or or { exch =print ( ) print == } { pop pop } ifelse } forall "
            "systemdict /setpagedevice get exec } bind def\n"
            "/stopped { systemdict /stopped get exec dup { (feature failed: ) print $error "
            "/errorname get =print ( ) print $error /command get == } if } bind def\n" +
                jobFile.substr(std::min(jobFile.find("%!PS"), jobFile.size())));
        return test::RenderWithGhostscript((installation.root() / "requests.ps").string());
    }

    Installation installation;
    std::map<std::string, std::string> environment;
};

TEST_F(OlderVariantPrintRoad, ThePlainJobOfEachModel)
{
    for (const auto& [queue, model] :
         {std::pair{"opalis7", "OpalisK7"}, std::pair{"tintara2", "TintaraT2"}}) {
        SCOPED_TRACE(queue);
        ASSERT_EQ(print(queue, {}).exitStatus, 0) << installation.log();
        const std::string received = job();
        EXPECT_EQ(received, ModelGolden(model, "plain.kdw", received));
        EXPECT_THAT(received, HasSubstr("\n\x1b%-12345X@PJL JOB\r\n@PJL COMMENT CVQbegin\r\n"));
        EXPECT_THAT(received, HasSubstr(std::string(kTicketEnd) + "%!PS-Adobe-3.0\n"));
        EXPECT_THAT(received, Not(HasSubstr("EOJ")));
        const test::GhostscriptRun run = render(received);
        EXPECT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(run.pages, 2);
        EXPECT_TRUE(LeftInSpool(installation, std::string(queue) + "-kdw").empty());
    }
}

// The Ravel R4's plain job: the ticket with the job type and the start sheet only, then the
// header, the copies' own setpagedevice, the features and the document, and the PJL end of job.
TEST_F(OlderVariantPrintRoad, TheRavelR4sPlainJob)
{
    std::string missing;
    ASSERT_TRUE(UseStaged(installation, {"plugins/older/libRavelR4.so"}, missing)) << missing;
    fs::create_directories(installation.root() / "spool" / "ravel4-kdw");
    ASSERT_EQ(print("ravel4", {"BannerPage=LPDBannerOff"}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden("RavelR4", "plain.kdw", received));
    EXPECT_THAT(received, HasSubstr("@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n"
                                    "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n" +
                                    std::string(kTicketEnd) + "%!PS-Adobe-3.0\n"));
    EXPECT_THAT(received, HasSubstr("<< /NumCopies 1 >> setpagedevice\n"));
    EXPECT_THAT(received, EndsWith("%%EOF\n\x1b%-12345X@PJL EOJ\r\n\x1b%-12345X\r\n"));
    // No page-device dictionary on this model: each feature's code sets the device itself.
    EXPECT_THAT(received, Not(HasSubstr("corvane$setpagedevice")));
    EXPECT_THAT(received, HasSubstr("<< /Duplex false /Tumble false >> setpagedevice\n"));
    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
    EXPECT_TRUE(LeftInSpool(installation, "ravel4-kdw").empty());
}

// The Ravel R4 takes up to 9999 copies, and a saved job goes to the public folder unless the
// saved-job dialog names another.
TEST_F(OlderVariantPrintRoad, TheRavelR4sCopiesAndSavedJobFolder)
{
    std::string missing;
    ASSERT_TRUE(UseStaged(installation, {"plugins/older/libRavelR4.so"}, missing)) << missing;
    fs::create_directories(installation.root() / "spool" / "ravel4-kdw");
    ASSERT_EQ(print("ravel4", {"Copies=9999"}).exitStatus, 0) << installation.log();
    EXPECT_THAT(job(), HasSubstr("<< /NumCopies 9999 >> setpagedevice\n"));
    EXPECT_EQ(print("ravel4", {"Copies=10000"}).exitStatus, 1) << installation.log();
    EXPECT_FALSE(submitted());
    ASSERT_EQ(print("ravel4", {"JobType=Saved"}).exitStatus, 0) << installation.log();
    EXPECT_THAT(job(), HasSubstr("@PJL COMMENT OID_ATT_SAVE_LOCATION \"Default Public Folder\""));
}

// The Opalis K8's plain job: the ticket with the print aspect after the start sheet and the
// interleave colour, then the header with nothing between its begin and end, the copies' own
// setpagedevice, the features, CR LF and the document; no end of job.
TEST_F(OlderVariantPrintRoad, TheOpalisK8sPlainJob)
{
    std::string missing;
    ASSERT_TRUE(UseStaged(installation, {"plugins/older/libOpalisK8.so"}, missing)) << missing;
    fs::create_directories(installation.root() / "spool" / "opalis8-kdw");
    ASSERT_EQ(print("opalis8", {}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden("OpalisK8", "plain.kdw", received));
    EXPECT_THAT(
        received,
        HasSubstr("@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n"
                  "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n"
                  "@PJL COMMENT OID_ATT_PRINT_ASPECT OID_VAL_PRINT_ASPECT_PRINT_FOR_ECONOMY;\n"
                  "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC\n"
                  "@PJL COMMENT OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_STANDARD;\n"
                  "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\r\n"
                  "@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"Unspecified\";\r\n" +
                  std::string(kTicketEnd) + "%!PS-Adobe-3.0\n"));
    EXPECT_THAT(received, HasSubstr("<< /NumCopies 1 >> setpagedevice\n"));
    EXPECT_THAT(received, Not(HasSubstr("ACCOUNTING")));
    EXPECT_THAT(received, Not(HasSubstr("EOJ")));
    EXPECT_THAT(received, EndsWith("%%EOF\n"));
    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
    EXPECT_TRUE(LeftInSpool(installation, "opalis8-kdw").empty());
}

// No page-device dictionary on the Opalis K8: each chosen code sets the page device itself, the
// size by its option's name (Letter by default, A4 when chosen), and none fails.
TEST_F(OlderVariantPrintRoad, TheOpalisK8sChoicesReachThePageDevice)
{
    std::string missing;
    ASSERT_TRUE(UseStaged(installation, {"plugins/older/libOpalisK8.so"}, missing)) << missing;
    fs::create_directories(installation.root() / "spool" / "opalis8-kdw");
    const struct {
        std::vector<std::string> options;
        const char* sizeCode;
        const char* requests;
    } cases[] = {
        {{},
         "%%BeginFeature: *QelPaperSize AdvLetter\n<< /PageSize [612 791] >> setpagedevice\n",
         "MediaPosition null\nPageSize [612 791]\nDuplex false\n"},
        {{"QelPaperSize=AdvA4", "Duplex=NoTumble", "QelPaperTray=AdvTray2"},
         "%%BeginFeature: *QelPaperSize AdvA4\n<< /PageSize [595 842] >> setpagedevice\n",
         "MediaPosition 2\nPageSize [595 842]\nDuplex true\n"},
        {{"QelPaperSize=AdvLegal", "Duplex=Tumble", "PKeyCollateStaple=Uncollated",
          "JobOffset=JobOffsetSet", "PrintQuality=QualityEnhanced", "QelPaperType=AdvPlain",
          "QelMediaColor=MCBlue"},
         "%%BeginFeature: *QelPaperSize AdvLegal\n<< /PageSize [612 1009] >> setpagedevice\n",
         "MediaPosition null\nPageSize [612 1009]\nDuplex true\n"},
        {{"QelPaperSize=AdvCustom", "AdvPaperSize=AdvCustom", "PaperUnits=Millimeters",
          "CustomPaperWidth=105.83", "CustomPaperHeight=176.39"},
         "%%BeginFeature: *QelPaperSize\n<< /PageSize [300 500] >> setpagedevice\n",
         "MediaPosition null\nPageSize [300 500]\nDuplex false\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requests);
        ASSERT_EQ(print("opalis8", c.options).exitStatus, 0) << installation.log();
        const std::string received = job();
        EXPECT_THAT(received, HasSubstr(c.sizeCode));
        EXPECT_THAT(received, Not(HasSubstr("corvane$")));
        const test::GhostscriptRun run = renderRequests(received);
        EXPECT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(run.pages, 2);
        // The text font's feature carries the font's name, no page-device code.
        std::string messages = run.messages;
        const std::string font = "feature failed: undefined Courier\n";
        if (const std::size_t at = messages.find(font); at != std::string::npos)
            messages.erase(at, font.size());
        EXPECT_EQ(messages, c.requests) << run.messages;
    }

    // Only the Print button settles accounting: a job without a window carries no accounting
    // lines, whatever the accounting system (the banner page shows the options were taken).
    ASSERT_EQ(print("opalis8", {"JBAEnabled=NetworkAccounting", "AcctPrompt=DefAcctCodes",
                                "DefUserID=ann", "DefAcctID=a9", "BannerPage=BannerPageOn"})
                  .exitStatus,
              0)
        << installation.log();
    EXPECT_THAT(job(), HasSubstr("@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"));
    EXPECT_THAT(job(), Not(HasSubstr("ACCOUNTING")));
}

// Every value of the ticket's tables can be chosen: each print quality its print mode, blank and
// printed separators, the printer's default and the colours after it in their place, the banner
// page; the output face reaches the dictionary.
TEST_F(OlderVariantPrintRoad, EveryTicketValueCanBeChosen)
{
    const std::string mode = "@PJL COMMENT OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_";
    const std::string colour = "@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"";
    const std::string interleave = "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_";
    const struct {
        const char* queue;
        std::vector<std::string> options;
        std::vector<std::string> lines;
    } cases[] = {
        {"opalis7", {"PrintQuality=QualityEnhanced"}, {mode + "PREMIUM;\n"}},
        {"opalis7", {"PrintQuality=QualityStandard"}, {mode + "STANDARD;\n"}},
        {"opalis7", {"PrintQuality=QualityTonerSaver"}, {mode + "DRAFT;\n"}},
        {"tintara2", {"PrintQuality=QualityPhoto"}, {mode + "PREMIUM;\n"}},
        {"tintara2", {"PrintQuality=QualityEnhanced"}, {mode + "STANDARD;\n"}},
        {"tintara2", {"PrintQuality=QualityStandard"}, {mode + "DRAFT;\n"}},
        {"tintara2", {"PrintQuality=QualityFast"}, {mode + "FAST_COLOR;\n"}},
        {"opalis7",
         {"AdvPaperType=AdvTransparency", "SeparatorType=PrintedSeparator",
          "SeparatorColor=SeparatorBlue"},
         {interleave + "IMAGED;\r\n" + colour + "Blue\";\r\n"}},
        {"tintara2",
         {"AdvPaperType=AdvTransparency", "SeparatorType=BlankSeparator",
          "SeparatorColor=SeparatorPrtrDef"},
         {interleave + "BLANK;\r\n" + colour + "System-Default\";\r\n"}},
        {"opalis7",
         {"AdvPaperType=AdvTransparency", "SeparatorType=BlankSeparator",
          "SeparatorColor=SeparatorOther"},
         {colour + "Other\";\r\n"}},
        {"tintara2",
         {"AdvPaperType=AdvTransparency", "SeparatorType=PrintedSeparator",
          "SeparatorColor=SeparatorCustom7"},
         {interleave + "IMAGED;\r\n" + colour + "Custom7\";\r\n"}},
        {"opalis7",
         {"BannerPage=BannerPageOn"},
         {"@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"}},
        {"opalis7",
         {"FaceUpDown=FaceUp"},
         {"%%BeginFeature: *FaceUpDown FaceUp\ncorvane$setpagedevice /FaceUpDown true put\n"}},
        {"opalis7",
         {"FaceUpDown=FaceDown"},
         {"%%BeginFeature: *FaceUpDown FaceDown\ncorvane$setpagedevice /FaceUpDown false put\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.queue) + " " + c.options.back());
        ASSERT_EQ(print(c.queue, c.options).exitStatus, 0) << installation.log();
        const std::string received = job();
        for (const std::string& line : c.lines) EXPECT_THAT(received, HasSubstr(line));
    }
}

// The copies go into the dictionary, one setpagedevice applies it, the document ends the file.
TEST_F(OlderVariantPrintRoad, CopiesAndTheSingleSetPageDevice)
{
    ASSERT_EQ(print("opalis7", {"Copies=3"}).exitStatus, 0) << installation.log();
    const std::string received = job();
    const std::size_t copies =
        received.find("%%BeginFeature: *Copies\ncorvane$setpagedevice /NumCopies 3 put\n");
    const std::string single =
        "%%BeginFeature: *Single setpagedevice invocation\ncorvane$setpagedevice setpagedevice\n";
    const std::size_t applied = received.find(single);
    ASSERT_NE(copies, std::string::npos) << received;
    ASSERT_NE(applied, std::string::npos) << received;
    EXPECT_LT(copies, applied);
    // The last feature block of the setup.
    EXPECT_EQ(received.find("%%BeginFeature:", applied + 1), std::string::npos);
    const std::string source = kTwoPagePostScript;
    EXPECT_THAT(received, EndsWith(source.substr(source.find('\n') + 1)));
    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
}

// The features put the user's choices into the dictionary and only the final setpagedevice
// applies it: a self-applying feature code would be undone by it (a duplex job printing simplex).
TEST_F(OlderVariantPrintRoad, TheChoicesGoIntoTheDictionaryTheFinalSetPageDeviceApplies)
{
    const std::string single =
        "%%BeginFeature: *Single setpagedevice invocation\ncorvane$setpagedevice setpagedevice\n";
    for (const char* queue : {"opalis7", "tintara2"}) {
        SCOPED_TRACE(queue);
        ASSERT_EQ(print(queue, {"Duplex=NoTumble"}).exitStatus, 0) << installation.log();
        std::string received = job();
        const std::size_t setup = received.find("  >> put\n");
        const std::size_t applied = received.find(single);
        ASSERT_NE(setup, std::string::npos) << received;
        ASSERT_NE(applied, std::string::npos) << received;
        const std::size_t duplex = received.find(
            "%%BeginFeature: *Duplex NoTumble\ncorvane$setpagedevice /Duplex true put "
            "corvane$setpagedevice /Tumble false put\n");
        EXPECT_GT(duplex, setup);
        EXPECT_LT(duplex, applied);
        // Between the dictionary and its application no feature applies a page device itself.
        const std::string features = received.substr(setup, applied - setup);
        for (std::size_t at = features.find("setpagedevice"); at != std::string::npos;
             at = features.find("setpagedevice", at + 1)) {
            EXPECT_TRUE(at >= 8 && features.compare(at - 8, 8, "corvane$") == 0)
                << features.substr(features.rfind('\n', at) + 1, 80);
        }
        // What the dictionary holds when it is applied, printed by the interpreter.
        received.insert(applied + single.find("corvane$setpagedevice setpagedevice"),
                        "(Duplex=) print corvane$setpagedevice /Duplex get ==\n"
                        "(Tumble=) print corvane$setpagedevice /Tumble get ==\n");
        const test::GhostscriptRun run = render(received);
        EXPECT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(run.pages, 2);
        EXPECT_THAT(run.messages, HasSubstr("Duplex=true\nTumble=false\n"));
    }
}

// The staple and punch menus' own features put the finisher's values into the dictionary (the
// Opalis K6's hidden staple and punch features are gone); black and white reaches the writer's
// colour model and the ticket.
TEST_F(OlderVariantPrintRoad, TheStapleAndPunchChoicesGoIntoTheDictionary)
{
    const struct {
        const char* queue;
        std::vector<std::string> options;
        std::vector<std::string> blocks;
    } cases[] = {
        {"opalis7",
         {"PKeyStapleVisible=DualStaple", "PKeyPunchVisible=HolePunch3",
          "ColorMode=CCBlackAndWhite"},
         {"%%BeginFeature: *PKeyStapleVisible DualStaple\ncorvane$setpagedevice /Staple 3 put "
          "corvane$setpagedevice /StapleDetails << /Type 1 /StapleLocation (DualPortrait) >> "
          "put\n",
          "%%BeginFeature: *PKeyPunchVisible HolePunch3\ncorvane$setpagedevice /Punch 4 put "
          "corvane$setpagedevice /PunchDetails << /Type 6 /NumHoles 3 /PunchLocation (Portrait) "
          ">> put\n",
          "%%BeginFeature: *MonoColorMode MonoColorModeBlack\ncorvane$setpagedevice "
          "/ProcessColorModel /DeviceGray put\n",
          "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE\n"}},
        {"tintara2",
         {"PKeyCollateStaple=SingleStaple", "PKeyPunchFold=HolePunchOn"},
         {"%%BeginFeature: *PKeyCollateStaple SingleStaple\ncorvane$setpagedevice /Staple 3 put "
          "corvane$setpagedevice /StapleDetails << /Type 1 /StapleLocation (SinglePortrait) >> "
          "put\n",
          "%%BeginFeature: *PKeyPunchFold HolePunchOn\ncorvane$setpagedevice /Punch 4 put\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue);
        ASSERT_EQ(print(c.queue, c.options).exitStatus, 0) << installation.log();
        const std::string received = job();
        for (const std::string& block : c.blocks) EXPECT_THAT(received, HasSubstr(block));
        EXPECT_THAT(received, Not(HasSubstr("PKeyStapleOutput")));
        EXPECT_THAT(received, Not(HasSubstr("PKeyPunchOutput")));
        const test::GhostscriptRun run = render(received);
        EXPECT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(run.pages, 2);
    }
}

// A PDF goes out as it is: no ticket, no header, no end of job.
TEST_F(OlderVariantPrintRoad, APdfIsTheSourceAlone)
{
    const std::string pdf("%PDF-1.4\n\0\xff%%EOF\n", 15);
    installation.writeFile("doc.pdf", pdf);
    ASSERT_EQ(print("opalis7", {}, "doc.pdf").exitStatus, 0) << installation.log();
    EXPECT_THAT(job(), EndsWith(".file " + std::to_string(pdf.size()) + "\n" + pdf));
}

// Text laid out 2-up by a2ps on the model's Letter gets the ticket and renders.
TEST_F(OlderVariantPrintRoad, TextThroughA2ps)
{
    std::string text;
    for (int i = 1; i <= 100; ++i) text += "Line " + std::to_string(i) + "\n";
    installation.writeFile("notes.txt", text);
    ASSERT_EQ(print("tintara2", {"NUpSetting=Nup2"}, "notes.txt").exitStatus, 0)
        << installation.log();
    const std::string received = job();
    EXPECT_THAT(received, HasSubstr(std::string(kTicketEnd) + "%!PS-Adobe-3.0\n"));
    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_GE(run.pages, 1);
}

// Jobs that would go out unprotected or without what they need: status 1, nothing submitted.
// A job the spooler does not take: status 1, the job file kept for another try.
TEST_F(OlderVariantPrintRoad, RefusedJobsEndWithStatusOne)
{
    std::string missing;
    ASSERT_TRUE(UseStaged(installation,
                          {"plugins/older/libOpalisK8.so", "plugins/older/libRavelR4.so"}, missing))
        << missing;
    for (const char* transmit : {"opalis8-kdw", "ravel4-kdw"})
        fs::create_directories(installation.root() / "spool" / transmit);
    const RefusedRun cases[] = {
        kNoFileToPrint,
        SecureWithoutPasscode("a secure job needs a passcode of more than 3 characters"),
        FaxWithoutRecipients("a fax job needs its recipients"),
        FaxBeforeItsUnitWithoutRecipients("a fax job needs its recipients"),
        kFaxWithoutTheFaxUnit,
        kSavedWithoutTheSavedJobOption,
    };
    // A passcode of 3 characters: each command line takes what its secure dialog takes, the
    // Ravel R4's 4 to 10 digits, the variants' 4 to 12 (their ticket takes no passcode of 3
    // characters or fewer).
    const auto shortPasscode = [](const char* logged) {
        return RefusedRun{"secure with a passcode of 3 characters",
                          {"JobType=Secure", "Secure=123"},
                          "job.ps",
                          logged};
    };
    const std::map<std::string, RefusedRun> shortPasscodes = {
        {"opalis7", shortPasscode("Secure=**** refused (a secure passcode is 4 to 12 digits)")},
        {"opalis8", shortPasscode("Secure=**** refused (a secure passcode is 4 to 12 digits)")},
        {"ravel4", shortPasscode("Secure=**** refused (a secure passcode is 4 to 10 digits)")}};
    for (const char* queue : {"opalis7", "opalis8", "ravel4"}) {
        const std::string transmit = std::string(queue) + "-kdw";
        ExpectRefusedRuns(installation, environment, queue, transmit, cases);
        ExpectRefusedRuns(installation, environment, queue, transmit,
                          std::span(&shortPasscodes.at(queue), 1));
        SCOPED_TRACE(std::string(queue) + " spooler refuses");
        environment["SPOOLER_EXIT"] = "1";
        const RunResult run = print(queue, {});
        environment.erase("SPOOLER_EXIT");
        EXPECT_EQ(run.exitStatus, 1) << installation.log();
        EXPECT_TRUE(installation.logContains("the spooler did not take the job"))
            << installation.log();
        const std::vector<std::string> kept = LeftInSpool(installation, transmit);
        EXPECT_EQ(kept.size(), 1u);
        for (const std::string& file : kept)
            fs::remove(installation.root() / "spool" / transmit / file);
    }
    EXPECT_FALSE(installation.logContains("/etc/hosts"));
}

}  // namespace
}  // namespace kest::e2e
