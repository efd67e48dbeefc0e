// The Ravel R6's own pieces: its documents, the job-type blocks of its serializer as pure texts,
// the personal saved job's name check, and its minimal DSC header.
#include <olderplugin/PrinterBase.h>
#include <olderplugin/Ravel6Line.h>

#include <gtest/gtest.h>
#include <olderplugin/PrintHelpers.h>
#include <testsupport/LogCapture.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/C3DPSBooklet.h>

#include "DocumentTree.h"
#include "OlderHostFixture.h"
#include "OlderTestModels.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace olderdocs_test;
namespace pb = older::printerbase;

// This is the R6's row in the shared model table; Document() reads the documents through it, so
// the tests see the texts registered there.
const OlderTestModel& Model()
{
    return OlderTestModelNamed("RavelR6");
}

// The document the model carries under the C name.
const char* Document(const std::string& name)
{
    // The search compares names by value and hands back the table's own text, not a copy, so
    // callers must not free or alter it.
    for (const OlderDocument& document : Model().documents) {
        if (name == document.name) return *document.text;
    }
    // A name the model does not carry gives null; tests that parse a document assert on this
    // first.
    return nullptr;
}

// The nodes come back in the order Walk visits them. The tests compare whole lists, so that order
// is part of what they check.
std::vector<xmlNode*> Elements(xmlNode* root, const std::string& kind)
{
    std::vector<xmlNode*> found;
    Walk(root, [&](xmlNode* node) {
        if (Name(node) == kind) found.push_back(node);
    });
    return found;
}

TEST(Ravel6Line, TheWindowAndItsLibraries)
{
    const char* gui = Document("pMainGuiXMLData");
    ASSERT_NE(gui, nullptr);
    Doc doc(gui);
    ASSERT_NE(doc.root(), nullptr);
    const auto loads = Children(doc.root(), "SharedObjectLoad");
    // This has to be fatal, since the lines below index both entries. The order counts too:
    // swapping the two elements in the document fails the test even though both libraries are
    // still named.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(Attr(loads[0], "SharedObjectFilename"), "lib/libuikit");
    EXPECT_EQ(Attr(loads[0], "SharedObjectMode"), "GLOBAL_LAZY");
    EXPECT_EQ(Attr(loads[1], "SharedObjectFilename"), "lib/libRavelBase");
    EXPECT_EQ(Attr(loads[1], "SharedObjectMode"), "GLOBAL_NOW");
    EXPECT_EQ(Attr(loads[1], "PostInitializeFunction"), "R3InitializeSNMPv3");
    const auto windows = Children(doc.root(), "WindowFrame");
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(Attr(windows[0], "Title"),
              "Corvane Ravel R6 Color Laser Printer Document Properties");
    EXPECT_EQ(Attr(windows[0], "Width"), "620");
    EXPECT_EQ(Attr(windows[0], "Height"), "480");
    // Comparing whole vectors makes a renamed, added, dropped or reordered tab fail in one place.
    std::vector<std::string> pages;
    for (xmlNode* page : Elements(windows[0], "NotebookPage")) pages.push_back(Attr(page, "Text"));
    EXPECT_EQ(pages, (std::vector<std::string>{"Paper/Output", "Configuration", "Options", "Layout",
                                               "Advanced", "About"}));
    std::vector<std::string> dialogs;
    for (xmlNode* dialog : Children(doc.root(), "DialogWindow"))
        dialogs.push_back(Attr(dialog, "Name") + ": " + Attr(dialog, "Title"));
    EXPECT_EQ(
        dialogs,
        (std::vector<std::string>{
            "Custom Paper Frame: Custom Size Setup", "SecureDialog: Secure Print Setup",
            "PersonalSavedDialog: Personal Saved Print Setup", "SecureDialog Error Window: Error!",
            "Advanced Paper Selection Dialog: Advanced Paper Selection",
            "InstallableOptionsDialog: Installable Options"}));
    // The personal saved dialog's entries and the secure dialog's: hidden passcodes of four.
    for (xmlNode* entry : Elements(doc.root(), "TextEntry")) {
        // The loop visits the text entries of the whole document, whichever dialog holds them;
        // entries with other names carry no expectation here.
        const std::string name = Attr(entry, "Name");
        if (name == "PersonalJobName") EXPECT_EQ(Attr(entry, "SetMaximum"), "20");
        if (name == "PersonalPassCode" || name == "PersonalConfirmPass" || name == "PassCode" ||
            name == "ConfirmPass") {
            EXPECT_EQ(Attr(entry, "SetMaximum"), "4") << name;
            EXPECT_EQ(Attr(entry, "EncryptText"), "true") << name;
        }
    }
    EXPECT_EQ(Elements(doc.root(), "RegisterAutoPopulateBiDiSection").size(), 3u);
    // For these two documents only their presence is checked; their contents are not parsed.
    EXPECT_NE(Document("pLanFaxXMLData"), nullptr);
    EXPECT_NE(Document("pM5CoverPageTrailer"), nullptr);
}

TEST(Ravel6Line, TheFeatureDefinitionsJobTypes)
{
    const char* features = Document("pPrintDriverXMLData");
    ASSERT_NE(features, nullptr);
    // The raw text is searched for the two marks wherever they stand; the parsed tree below serves
    // the checks that depend on structure.
    const std::string text = features;
    EXPECT_NE(text.find("ZK01"), std::string::npos);
    EXPECT_NE(text.find("T41"), std::string::npos);
    Doc doc(features);
    ASSERT_NE(doc.root(), nullptr);
    std::vector<std::string> jobTypes, models;
    for (xmlNode* feature : Elements(doc.root(), "Feature")) {
        const std::string keyword = Attr(feature, "Keyword");
        if (keyword != "JobType" && keyword != "InstOptModel") continue;
        // The reference matters: push_back must reach the outer vector, and a copy would lose the
        // options at the end of each pass.
        auto& into = keyword == "JobType" ? jobTypes : models;
        // An option with keyword Secure and value 1 becomes "Secure=1", so one comparison covers
        // keywords, values and order together.
        for (xmlNode* option : Elements(feature, "Option"))
            into.push_back(Attr(option, "Keyword") + "=" + Attr(option, "Value"));
    }
    // PersonalSaved takes 5, so FaxV1 is 6 here, while the Ravel R16, which has no PersonalSaved,
    // gives FaxV1 the value 5.
    EXPECT_EQ(jobTypes, (std::vector<std::string>{"Normal=0", "Secure=1", "Proof=2", "Saved=3",
                                                  "Personal=4", "PersonalSaved=5", "FaxV1=6"}));
    EXPECT_EQ(models, (std::vector<std::string>{"RavelR16=0", "RavelQ2=1"}));
}

// The secure block as this model's serializer writes it: blanks where the library's has tabs
// on three lines; the names escaped, the passcode in its four places.
TEST(Ravel6Line, TheSecureBlockInTheModelsLayout)
{
    // The passcode fills bytes 0 to 3 and the name starts at 4. PostScript drops the backslashes,
    // so a(b).ps is 7 characters and ends at byte 10, inside the 12 byte string. Counting the
    // escaped form, 9 characters, would overrun it, and putinterval fails past the end.
    EXPECT_EQ(pb::JobTypeCode(pb::kSecure, "a(b).ps", "1234", pb::SecureCodeIndent::Blanks),
              "{\n\t/corvane$password 12 string def\n\tcorvane$password 0 (1234) putinterval\n"
              "\tcorvane$password 4 (a\\(b\\).ps) putinterval\n\tcorvane$password 256 string cvs "
              "userdict begin /corvane$jobpassword exch def end\n   corvane$jobpassword 3 "
              "/RRCustomProcs /ProcSet findresource /setjobtype get exec\n} stopped\n{\n   "
              "/corvane$buffer 4096 string def\n {currentfile corvane$buffer readstring exch pop "
              "not {exit} if} loop\n} if");
    // The other job types' blocks are the library's.
    EXPECT_EQ(pb::JobTypeCode(pb::kProof, "r.ps", "", pb::SecureCodeIndent::Blanks),
              pb::JobTypeCode(pb::kProof, "r.ps", ""));
}

TEST(Ravel6Line, ThePersonalSavedBlock)
{
    // The digits land between angle brackets, a PostScript hex string, so eight digits make four
    // bytes. The name ends in one backslash on purpose: unescaped, it would escape the closing
    // parenthesis and leave the string open.
    const std::string code = pb::PersonalSavedJobCode("21222324", "rep (1)\\");
    // rfind with position 0 can match only at the start, so a result of 0 means the block begins
    // with exactly this text.
    EXPECT_EQ(code.rfind("\n\tcorvane$pagedevice /DeferredMediaSelection true put\n"
                         "\tuserdict /corvane$jobpasswd <21222324> put\n\t{\n"
                         "\tcorvane$set_job_type {\n\tdscInfo /Title get dup (rep \\(1\\)\\\\) ne",
                         0),
              0u)
        << code;
    // This block passes 11 to setjobtype, where the secure block passes 3 to the same procedure.
    EXPECT_NE(code.find("\t11 /RRCustomProcs /ProcSet findresource /setjobtype get exec\n"),
              std::string::npos);
    // Seven is the length of the expected ending: tab, brace, space, i, f, newline, tab. Change
    // the count together with the literal.
    EXPECT_EQ(code.substr(code.size() - 7), "\t} if\n\t");
}

TEST(Ravel6Line, ThePersonalJobNameCheck)
{
    // Leading blanks are accepted but a name of blanks alone is not. The literals with a hex
    // escape are split before the b because b is itself a hex digit and the escape would swallow
    // it.
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"rep", true},
        {"  rep", true},
        {"", false},
        {"   ", false},
        {"it's", false},
        {"a\"b", false},
        {"a\tb", false},
        {"a\x7f"
         "b",
         true},
        {"a\xff"
         "b",
         false},
        {"Q3 report", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(older::ravel6line::ValidatePersonalJobName(c.name), c.accepted) << c.name;
    }
}

// The passcode and its confirmation: each refusal shows its message (kind 2) and keeps the
// dialog; four characters or more that agree pass.
class Ravel6Passcode : public OlderHostFixture {
  protected:
    // No plugin is started in these tests, so the profile is set here by hand before the validator
    // is called directly.
    void SetUp() override
    {
        install(nullptr, nullptr);
        older::ravel6line::UseProfile(older::ravel6line::Profile());
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test before its own closePopups, so popups still open are
        // closed here while the host is in place.
        closePopups();
        OlderHostFixture::TearDown();
    }
};

TEST_F(Ravel6Passcode, EachRefusalShowsItsMessage)
{
    // The second row agrees but is too short, the third is long enough but differs, and both get
    // the same message; the empty passcode has its own.
    const struct {
        std::string passcode;
        std::string confirmation;
        bool accepted;
        const char* message;
    } cases[] = {
        {"", "", false, "a 4 digit Passcode is required."},
        {"123", "123", false, "You must enter a 4 digit Passcode and re-enter it"},
        {"1234", "1235", false, "You must enter a 4 digit Passcode and re-enter it"},
        {"1234", "1234", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passcode + "/" + c.confirmation);
        EXPECT_EQ(older::ravel6line::ValidatePersonalPrintPasscode(c.passcode, c.confirmation),
                  c.accepted);
        const auto popups = OpenPopups();
        // A null message marks the accepted row, for which no popup may be open.
        if (c.message == nullptr) {
            EXPECT_TRUE(popups.empty());
        } else {
            // This must be fatal, because front() on an empty list is undefined.
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_EQ(popups.front().first, 2);
            EXPECT_NE(popups.front().second.find(c.message), std::string::npos)
                << popups.front().second;
        }
        // Without this the next row would count this row's popup as well and find two instead of
        // one.
        closePopups();
    }
}

TEST(Ravel6Line, TheMinimalHeader)
{
    EXPECT_EQ(older::ravel6line::PostscriptHeader("t"),
              "%!-PS-Adobe-3.0\n%%BeginComments\n%%Creator:  Corvane Unix Print Driver\n"
              "%%File:  t\n%%Title:  t\n%%EndComments\n");
    // With an empty title both the File and the Title lines drop out, and a single blank line
    // stands in their place.
    EXPECT_EQ(older::ravel6line::PostscriptHeader(""),
              "%!-PS-Adobe-3.0\n%%BeginComments\n%%Creator:  Corvane Unix Print Driver\n"
              "\n%%EndComments\n");
}

// The booklet step on a written job: outlines by "N-UpOutlines", the sheet the keyword of
// "TargetPaperSize" names without its "SP" (Letter's for the job's own setting) with margins of
// 14 points; the imposed file in the transmit queue's spool folder takes the job's place.
class Ravel6Booklet : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        // The feature definition is installed because the test selects features from it by
        // keyword.
        install(nullptr, Document("pPrintDriverXMLData"));
        info.setQueue("ravel6", "ravel6-kdw", "0");
        // The variable is held by a member rather than a local, so the setting lasts through the
        // test body and not just through SetUp.
        spool = std::make_unique<kest::test::ScopedEnvironment>("KEST_SpoolDirectory",
                                                                (root / "spool").string());
        // The folder carries the second name given to setQueue. It must exist before writeJob
        // runs, since opening an ofstream creates no directories.
        std::filesystem::create_directories(root / "spool" / "ravel6-kdw");
    }
    std::string writeJob()
    {
        const std::string file = (root / "spool" / "ravel6-kdw" / "dfA001host").string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the caller uses the path.
        std::ofstream(file) << "%!PS-Adobe-3.0\n%%Pages: 2\n%%EndComments\n%%BeginProlog\n"
                               "%%EndProlog\n%%Page: 1 1\nshowpage\n%%Page: 2 2\nshowpage\n"
                               "%%Trailer\n%%EOF\n";
        return file;
    }
    std::unique_ptr<kest::test::ScopedEnvironment> spool;
};

TEST_F(Ravel6Booklet, TheSheetAndOutlinesFromTheLayoutTab)
{
    // Sizes are in points, 72 to the inch: Legal is 8.5 x 14 inches, giving 612 x 1008, and
    // Letter's 11 inches give 792.
    const struct {
        const char* outlines;
        const char* target;
        int outline;
        int width;
        int height;
    } cases[] = {
        {"NUpOutlinesOn", "SPA4", 8, 595, 842},
        {"NUpOutlinesOff", "SPLegal", 6, 612, 1008},
        {"NUpOutlinesOff", "SPUseJobSetting", 6, 612, 792},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        select("N-UpOutlines", c.outlines);
        select("TargetPaperSize", c.target);
        // The job is written anew for each row because a successful step removes it.
        const std::string job = writeJob();
        // BookletManipulation rewrites its argument to the imposed file's path, so the original
        // path is kept apart in job for the checks below.
        std::string spoolFile = job;
        kest::test::LogCapture log;
        ASSERT_TRUE(BookletManipulation(spoolFile)) << log.text();
        EXPECT_EQ(spoolFile, job + ".booklet");
        EXPECT_FALSE(std::filesystem::exists(job));
        EXPECT_TRUE(std::filesystem::exists(spoolFile));
        // All rows share one job name, so a file left here could satisfy the next row's existence
        // check.
        std::filesystem::remove(spoolFile);
        // The engine is prepared again while this row's selections still hold, so its settings can
        // be read back directly.
        C3DPSBooklet* engine = older::PrepareBookletEngine();
        int width = 0, height = 0, marginX = 0, marginY = 0;
        ASSERT_TRUE(engine->targetPaperSize(width, height, marginX, marginY));
        EXPECT_EQ(engine->outlineSetting(), c.outline);
        // Putting the four numbers in one vector shows them all together when any of them is
        // wrong.
        EXPECT_EQ(std::vector<int>({width, height, marginX, marginY}),
                  std::vector<int>({c.width, c.height, 14, 14}));
    }
    // A job the booklet cannot impose stays as it was.
    std::string broken = (root / "spool" / "ravel6-kdw" / "dfA002host").string();
    std::ofstream(broken) << "not PostScript\n";
    // The copy is needed because the call takes the path by reference and could change it; a
    // refused job must keep both its path and its file.
    const std::string before = broken;
    EXPECT_FALSE(BookletManipulation(broken));
    EXPECT_EQ(broken, before);
    EXPECT_TRUE(std::filesystem::exists(broken));
}

}  // namespace
