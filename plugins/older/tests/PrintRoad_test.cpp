// The first line's print road against the host's objects: the writer features of the model's
// main document, the page extent, the ticket comments and the submission.
#include <olderplugin/FirstLine.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TicketComments.h>
#include <testsupport/ScopedEnvironment.h>
#include <testsupport/TempFolder.h>
#include <uikit/PostscriptPDLWriter.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

extern "C" {
// The first document goes through the component director, which also gives the current writer its
// PostScript features; the second fills the Features object with the selectable values. The print
// road tests need both, since a choice is made in Features while the code it stands for sits in
// the writer.
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
}

namespace {

namespace fs = std::filesystem;
using kest::test::ScopedEnvironment;
using kest::test::TempFolder;

// The host's objects for one test, with the model's documents loaded; the earlier ones return
// afterwards.
class HostObjects : public ::testing::Test {
  protected:
    // Puts fresh objects behind the host's global pointers. The pointers found there were already
    // copied by the member initialisers below, which run when the fixture is constructed, so
    // replacing them here loses nothing.
    void SetUp() override
    {
        pDriverDirector = new ComponentDirector;
        pDriverPDLWriter = new PostscriptPDLWriter;
        pFeatures = new Features;
        pFeatures->setDirector(pDriverDirector);
        pDriverGlobals = &globals;
        // The writer has to be in its global before this parse, because the main document's
        // feature sections end up in it. The Features object likewise gets its director before its
        // own document is loaded.
        ASSERT_TRUE(pDriverDirector->parseXMLBuffer(pMainGuiXMLData));
        ASSERT_TRUE(pFeatures->load(pPrintDriverXMLData));
        pPDLWriter = pDriverPDLWriter;
    }
    // Deletes this test's objects through the globals and only then puts the earlier pointers
    // back; in the reverse order the delete would hit the host's objects. pPDLWriter was a second
    // name for the deleted writer, so it is cleared rather than left dangling.
    void TearDown() override
    {
        delete pDriverDirector;
        delete pDriverPDLWriter;
        delete pFeatures;
        pDriverDirector = director_;
        pDriverPDLWriter = writer_;
        pFeatures = features_;
        pDriverGlobals = globals_;
        pPDLWriter = nullptr;
    }
    // Turns an option name into its index and sets it as the feature's value. The feature must
    // exist, since the result of find is used at once. A failed ASSERT here returns from this
    // helper only; the calling test runs on with the old value.
    void select(const char* feature, const char* option)
    {
        const int index = pFeatures->find(feature)->optionIndex(option);
        ASSERT_GE(index, 0) << option;
        ASSERT_TRUE(SetFeatureWithIndex(feature, index, 1, 0));
    }
    // Reads back the page size that SetPageDimensions left in the writer as two attributes. The
    // pair starts as 0 by 0, so no random floats reach the comparison.
    std::pair<float, float> extent()
    {
        std::pair<float, float> size;
        pDriverPDLWriter->getPDLAttribute("Page EndX", size.first);
        pDriverPDLWriter->getPDLAttribute("Page EndY", size.second);
        return size;
    }

    // A member rather than a shared object, so each test begins with no registered options, target
    // files or queue. The check for exactly one registered option in the page extent test relies
    // on that.
    GlobalDriverInfo globals;

  private:
    // These four initialisers must stay initialisers or move ahead of the assignments in SetUp:
    // they capture the globals as they were before the test, and TearDown restores from them.
    ComponentDirector* director_ = pDriverDirector;
    PostscriptPDLWriter* writer_ = pDriverPDLWriter;
    Features* features_ = pFeatures;
    GlobalDriverInfo* globals_ = pDriverGlobals;
};

// Checks the parsed document by totals first and then by samples of the code, so that a lost
// section shows up in the counts even if the sampled options survive. The last part follows two
// selections from Features into the writer.
TEST_F(HostObjects, TheMainDocumentGivesTheWriterItsFeaturesAndTheirCode)
{
    int features = 0;
    int options = 0;
    // Passing true starts the walk and false moves it on until null comes back. The caller holds
    // no position of its own, so a second walk should not be started inside this one.
    for (PostscriptFeature* f = pDriverPDLWriter->getNextFeature(true); f != nullptr;
         f = pDriverPDLWriter->getNextFeature(false)) {
        ++features;
        options += f->getOptionCount();
    }
    EXPECT_EQ(features, 25);
    EXPECT_EQ(options, 288);

    PostscriptFeature* fonts = pDriverPDLWriter->getFeatureByName("FontName");
    ASSERT_EQ(fonts->getOptionCount(), 136);
    EXPECT_EQ(fonts->getOptionByIndex(36)->code(), "Courier");
    int withoutEncoding = 0;
    for (int i = 0; i < 136; ++i)
        withoutEncoding += fonts->getOptionByIndex(i)->hasEncoding() ? 0 : 1;
    // Of the 136 fonts, 132 carry an encoding and 4 do not.
    EXPECT_EQ(withoutEncoding, 4);

    // Returns a marker text for a missing option, so that it cannot be mistaken for an option
    // whose code is empty. OutputAuto below expects "", which means that the option exists and
    // adds nothing to the job.
    auto code = [](const char* feature, const char* option) {
        const PostscriptOption* o =
            pDriverPDLWriter->getFeatureByName(feature)->getOptionByKey(option);
        return o != nullptr ? o->code() : std::string("(no option)");
    };
    EXPECT_EQ(code("PrintQuality", "1200x1200"),
              "<< /DeviceRenderingInfo << /Type 4 /ValuesPerColorComponent 2 >> >> setpagedevice\r"
              "<< /HWResolution [1200 1200] >> setpagedevice");
    // The height is 791 in this model's document, not the 792 points of an exact 11 inches. The
    // extent test expects the same 791, because the extent is read out of this code.
    EXPECT_EQ(code("QelPaperSize", "Letter"), "<< /PageSize [612 791] >> setpagedevice");
    EXPECT_EQ(code("QelPaperSize", "MonarchEnv"),
              "<< /PageSize [279 540] /LeadingEdge 3 >> setpagedevice");
    EXPECT_EQ(code("PKeyOutputDest", "OutputAuto"), "");
    EXPECT_EQ(code("PKeyOutputDest", "OutputBookletMaker"), "");
    EXPECT_EQ(code("PKeyOutputDest", "OutputLowStacker"),
              "<< /OutputType (Stacker2) >> setpagedevice");
    EXPECT_EQ(code("QelPaperType", "Heavyweight"), "<< /MediaType (Cardstock) >> setpagedevice");
    EXPECT_EQ(code("QelMediaColor", "MCCustom7"), "<< /MediaColor (Custom7) >> setpagedevice");
    EXPECT_EQ(code("LightenDarken", "-3"),
              "<< /PostRenderingEnhance true /PostRenderingEnhanceDetails << /Type 33 "
              "/DensityControl -3 /TonerSaver corvaneTonerSaver >> >> setpagedevice");
    EXPECT_EQ(code("PageLayout", "BookletLayout"), "userdict corvane$booklet_job true put");
    // 22 sizes: the custom size has no option until the print road adds it.
    EXPECT_EQ(pDriverPDLWriter->getFeatureByName("QelPaperSize")->getOptionCount(), 22);
    // "DuplexNoTumble" names no option: the feature's default code stands.
    EXPECT_EQ(pDriverPDLWriter->getFeatureByName("Duplex")->code(),
              "<< /Duplex false >> setpagedevice");

    // The print road copies the feature values into the writer.
    select("Duplex", "Tumble");
    select("QelPaperSize", "AdvA3");
    // Selecting changed only the Features object; this call carries the values over to the writer.
    // The prefix is gone on the writer's side: the value AdvA3 becomes the current option A3,
    // while Tumble has no prefix and keeps its name.
    older::GetCurrentFeatureOptions();
    EXPECT_EQ(pDriverPDLWriter->getFeatureByName("Duplex")->getCurrentOption()->key(), "Tumble");
    EXPECT_EQ(pDriverPDLWriter->getFeatureByName("QelPaperSize")->getCurrentOption()->key(), "A3");
}

// Follows the page size through its three sources in turn: the numbers in the current paper
// option's code, a fixed fallback when that code has none, and the custom width and height. The
// order matters, as the fallback step spoils the code of the option selected last.
TEST_F(HostObjects, PageExtentFromThePaperCodeOrTheCustomSize)
{
    const struct {
        const char* option;
        float width, height;
    } cases[] = {{"AdvLetter", 612, 791},
                 {"AdvA4", 595, 842},
                 {"AdvLegal", 612, 1009},
                 {"AdvTabloid", 792, 1225},
                 {"AdvCom10Env", 297, 684}};
    for (const auto& c : cases) {
        select("QelPaperSize", c.option);
        // Both calls are needed for each size. The first makes the chosen paper the writer's
        // current option, and the second reads the two numbers from that option's code, for
        // example 595 and 842 from A4.
        older::GetCurrentFeatureOptions();
        SetPageDimensions();
        EXPECT_EQ(extent(), std::make_pair(c.width, c.height)) << c.option;
    }
    // A code without a size it can read.
    pDriverPDLWriter->getFeatureByName("QelPaperSize")
        ->getCurrentOption()
        ->setOptionProperty("Code", "<< /PageSize [wide] >> setpagedevice");
    SetPageDimensions();
    // With "wide" in place of numbers nothing can be read, and the extent becomes 596 by 764. The
    // size before it was 297 by 684, so this also shows that the previous extent is not kept.
    EXPECT_EQ(extent(), std::make_pair(596.0f, 764.0f));

    // A custom size of 600 x 900 points.
    select("QelPaperSize", "AdvCustom");
    select("PaperUnits", "SizeInches");
    // The custom fields hold inches here, because the units were just set to SizeInches. 600 / 72
    // is about 8.33 and 900 / 72 is 12.5; multiplied by 72 points to the inch they give the 600 by
    // 900 expected below.
    pFeatures->find("CustomPaperWidth")->number = 600.0f / 72.0f;
    pFeatures->find("CustomPaperHeight")->number = 900.0f / 72.0f;
    SetPageDimensions();
    EXPECT_EQ(extent(), std::make_pair(600.0f, 900.0f));
    const PostscriptFeature* sizes = pDriverPDLWriter->getFeatureByName("QelPaperSize");
    // The document gave 22 sizes, at indexes 0 to 21, so the option added by SetPageDimensions is
    // the 23rd and sits at index 22. The next check compares addresses: the current option is that
    // very object, not a copy.
    ASSERT_EQ(sizes->getOptionCount(), 23);
    const PostscriptOption* custom = sizes->getCurrentOption();
    ASSERT_EQ(custom, sizes->getOptionByIndex(22));
    std::string label;
    custom->getOptionProperty("Label", label);
    EXPECT_EQ(label, "Custom");
    EXPECT_EQ(custom->code(), "<< /PageSize [600 900] >> setpagedevice");
    // Only the custom size is registered; the five standard sizes and the unreadable code before
    // it left no entry. The text joins the new option's index and label, here 22 and Custom. The
    // size is asserted first because the next line indexes the list.
    ASSERT_EQ(globals.registeredOptions().size(), 1u);
    EXPECT_EQ(globals.registeredOptions()[0],
              std::make_pair(std::string("AdvPaperSize"), std::string("22:Custom")));
}

// Margins are entered in the user's units and reach the writer in points: 2.54 cm is one inch,
// hence 72. The test sets no font size, so the 10 is what stands without a choice.
TEST_F(HostObjects, TextAttributesForTheWriter)
{
    select("MarginUnits", "Centimeters");
    pFeatures->find("TopMargin")->number = 2.54f;
    SetWidgetPropertyByName("FontName", "Value", nullptr, 59, 0, 0.0f);
    older::SetFontInformation(pDriverPDLWriter);
    float top = 0.0f;
    float size = 0.0f;
    pDriverPDLWriter->getPDLAttribute("TopMargin", top);
    pDriverPDLWriter->getPDLAttribute("FontSize", size);
    EXPECT_FLOAT_EQ(top, 72.0f);
    EXPECT_FLOAT_EQ(size, 10.0f);
}

// The ticket comment groups, as the device reads them.
TEST(TicketComments, JobTypeGroups)
{
    // The expected passwords depend on this key, so the test sets it itself instead of relying on
    // the environment it is run in.
    ScopedEnvironment key("KEST_OlderPassCodeKey", "5A535C57");
    older::JobTypeChoice secure;
    secure.jobType = 1;
    secure.passcode = "1234";
    older::JobTypeChoice saved;
    saved.jobType = 4;
    saved.saveOnly = true;
    saved.saveName = "q3";
    older::JobTypeChoice sample;
    sample.jobType = 2;
    older::JobTypeChoice delayed;
    delayed.jobType = 3;
    delayed.printAfter = "%%OID_ATT_JOB_PRINT_AFTER \"20260301150500\";";
    // A copy of the saved job turned into one that is both printed and secured. The quote,
    // carriage return and line feed in its name would break the quoted comment line, and they are
    // dropped: the group is expected to carry abc.
    older::JobTypeChoice savedSecurely = saved;
    savedSecurely.saveOnly = false;
    savedSecurely.saveSecure = true;
    savedSecurely.saveName = "a\"b\r\nc";
    savedSecurely.savePasscode = "99";
    const struct {
        older::JobTypeChoice choice;
        const char* expected;
    } cases[] = {
        {{}, "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"},
        // '1' ^ 0x5A, '2' ^ 0x53, '3' ^ 0x5C, '4' ^ 0x57
        {secure,
         "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n"
         "%%OID_ATT_JOB_PASSWORD \"kaoc\";\n"},
        {sample, "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;\n"},
        {delayed, "%%OID_ATT_JOB_PRINT_AFTER \"20260301150500\";\n"},
        {saved,
         "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
         "%%OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_SAVE_ONLY;\n"
         "%%OID_ATT_SAVE_NAME \"q3\"\n"},
        {savedSecurely,
         "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n"
         "%%OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;\n"
         "%%OID_ATT_SAVE_NAME \"abc\"\n"
         "%%OID_ATT_JOB_PASSWORD \"cj\";\n"},
    };
    // The saved, secured case shows that savePasscode has no four-character minimum: "99" is
    // accepted and scrambles to "cj", as 0x39 ^ 0x5A is 0x63 and 0x39 ^ 0x53 is 0x6A. The delayed
    // case passes its ready-made line through and adds just the line feed, with no job type line.
    for (const auto& c : cases) {
        std::string text;
        EXPECT_TRUE(older::JobTypeComments(c.choice, text)) << c.expected;
        EXPECT_EQ(text, c.expected);
    }
    // Refused, nothing to write: a short passcode, one whose scrambled bytes would break the line
    // (0x5A ^ 0x78 is '"', 0x53 ^ 0x59 a control byte), and a secured saved job without one.
    std::vector<older::JobTypeChoice> refused;
    // Each entry is a copy of the secure job that differs in its passcode alone, so a refusal can
    // have no other cause.
    for (const char* passcode : {"123", "", "x234", "1Y34"}) {
        refused.push_back(secure);
        refused.back().passcode = passcode;
    }
    refused.push_back(savedSecurely);
    refused.back().savePasscode = "";
    for (const older::JobTypeChoice& choice : refused) {
        // Starts with text in it to show that a refusal empties the output. A caller that ignored
        // the result would then write nothing, rather than a stale group.
        std::string text = "unchanged";
        EXPECT_FALSE(older::JobTypeComments(choice, text)) << choice.jobType << choice.passcode;
        EXPECT_EQ(text, "");
    }
}

// Every character the saved job dialog's entry takes, at each of the key's four places: the rule
// the dialog and the command line hold the passcode to and the ticket's password line agree. Only
// a character whose scrambled byte would end the line or its quotes (LF, CR, NUL, '"') is refused,
// named by its place; every other goes out as its scrambled byte, a control byte included.
TEST(TicketComments, ASavedPasscodeGoesOutAsItsScrambledBytesUnlessOneWouldEndItsLine)
{
    ScopedEnvironment key("KEST_OlderPassCodeKey", "5A535C57");
    // Under this key, the characters each place cannot hold.
    const std::string uncarried[] = {"PWZx", "SY^q", "QV\\~", "WZ]u"};
    const PasscodeRule& rule = kFirstLineSavedJobPasscodes;
    // Runs over the 95 printable ASCII characters, space to tilde, at four places each, which
    // makes 380 passcodes.
    for (int c = 0x20; c < 0x7f; ++c) {
        for (std::size_t place = 0; place < std::size(uncarried); ++place) {
            // The filler k scrambles to 1, 8, 7 and < at the four places, none of which ends the
            // line, so a refusal can come only from the character under test.
            std::string passcode = "kkkk";
            passcode[place] = static_cast<char>(c);
            SCOPED_TRACE(passcode);
            const bool refused = uncarried[place].find(static_cast<char>(c)) != std::string::npos;
            EXPECT_EQ(rule.accepts(passcode), !refused);
            // The rule reports a zero-based place, or npos when the whole passcode can go out. It
            // has to agree with accepts above and with JobPasswordLine below, or the dialog would
            // take a passcode that the ticket then refuses.
            EXPECT_EQ(rule.uncarriedCharacter(passcode), refused ? place : std::string::npos);
            std::string line;
            EXPECT_EQ(older::JobPasswordLine(passcode, line), !refused);
            if (refused) continue;
            std::string scrambled;
            older::EncryptM4Password(scrambled, passcode);
            EXPECT_EQ(line, "%%OID_ATT_JOB_PASSWORD \"" + scrambled + "\";");
        }
    }
    // The fifth character takes the first key byte again, and the place counts characters, not
    // the bytes of one outside ASCII (which never scramble to such a byte).
    EXPECT_EQ(rule.uncarriedCharacter("kkkkP"), 4u);
    // The first character takes two bytes, so P is the fifth byte and meets the first key byte
    // again, giving a line feed. The reported place is still 3, since it counts characters.
    EXPECT_EQ(rule.uncarriedCharacter("\xc3\xa9kkP"), 3u);
    EXPECT_EQ(rule.uncarriedCharacter("\xc3\xa9kkk"), std::string::npos);
    // "Abcd" goes out with an escape byte first.
    std::string line;
    ASSERT_TRUE(older::JobPasswordLine("Abcd", line));
    // A is 0x41, and 0x41 ^ 0x5A is 0x1B; the other three become 1, ? and 3. The literal is split
    // after the escape because a hex escape takes in every hex digit that follows, and the 1 would
    // become part of it.
    EXPECT_EQ(line,
              "%%OID_ATT_JOB_PASSWORD \"\x1b"
              "1?3\";");
}

// A line that numbers its job types otherwise (fax 4, saved 5) and takes shorter passcodes: the
// group follows the model's facts, not the first line's numbers.
TEST(TicketComments, JobTypeGroupsByTheModelsNumbering)
{
    ScopedEnvironment key("KEST_OlderPassCodeKey", "5A535C57");
    // Builds a choice under the other numbering with a minimum of three characters. saveOnly is
    // set for every type on purpose: the secure case below must come out without a save line,
    // which shows that the flag counts only for the saved type.
    const auto choice = [](int jobType, const char* passcode) {
        older::JobTypeChoice made;
        made.jobTypes = {.secure = 1, .proof = 2, .delay = 3, .saved = 5, .fax = 4};
        made.shortestPasscode = 3;
        made.jobType = jobType;
        made.passcode = passcode;
        made.saveOnly = true;
        return made;
    };
    older::JobTypeChoice withoutSaving = choice(5, "");
    // With -1 the model has no saved type, so job type 5 matches nothing and the group shrinks to
    // a bare line feed, just as it does for the fax type.
    withoutSaving.jobTypes.saved = -1;
    const struct {
        older::JobTypeChoice choice;
        const char* expected;
    } cases[] = {
        {choice(4, ""), "\n"},
        {choice(5, ""),
         "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
         "%%OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_SAVE_ONLY;\n"},
        {choice(1, "123"),
         "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n"
         "%%OID_ATT_JOB_PASSWORD \"kao\";\n"},
        {withoutSaving, "\n"},
    };
    for (const auto& c : cases) {
        std::string text;
        EXPECT_TRUE(older::JobTypeComments(c.choice, text)) << c.expected;
        EXPECT_EQ(text, c.expected);
    }
    std::string text;
    // Two characters fall short of this model's minimum of three, while "123", refused under the
    // first line's facts, was accepted above.
    EXPECT_FALSE(older::JobTypeComments(choice(1, "12"), text));
    EXPECT_EQ(text, "");
}

// The colour is an index into a list of names that starts with Unspecified at 0 and has its last
// entry at 20. It is written only when there are separators: type 0 with colour 2 gives no colour
// line.
TEST(TicketComments, SeparatorPrintModeAndBannerGroups)
{
    const struct {
        int type, color;
        const char* expected;
    } separators[] = {
        {0, 2, "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\n"},
        {1, 2,
         "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_IMAGED;\n"
         "%%OID_ATT_INTERLEAVE_COLOR \"Blue\";\n"},
        {2, 0,
         "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_BLANK;\n"
         "%%OID_ATT_INTERLEAVE_COLOR \"Unspecified\";\n"},
        {1, 20,
         "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_IMAGED;\n"
         "%%OID_ATT_INTERLEAVE_COLOR \"Custom7\";\n"},
    };
    for (const auto& c : separators) {
        std::string text;
        EXPECT_TRUE(older::SeparatorComments(c.type, c.color, text));
        EXPECT_EQ(text, c.expected);
    }
    std::string text;
    // 21 is one past the last colour. The whole group is refused and the text is left empty, so no
    // separator line goes out without its colour.
    EXPECT_FALSE(older::SeparatorComments(1, 21, text));
    EXPECT_EQ(text, "");

    EXPECT_EQ(older::PrintModeComment(0), "%%OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_PREMIUM;\n");
    EXPECT_EQ(older::PrintModeComment(1), "%%OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_STANDARD;\n");
    EXPECT_EQ(older::PrintModeComment(2), "%%OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_DRAFT;\n");
    EXPECT_EQ(older::BannerComment(0), "%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n");
    EXPECT_EQ(older::BannerComment(1), "%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n");
}

TEST(TicketComments, PasscodeKeyIsASetting)
{
    std::string scrambled;
    {
        ScopedEnvironment key("KEST_OlderPassCodeKey", "01020304");
        // Five characters against a four-byte key show the wrap-around: 0x61 with 1, 2, 3 and 4
        // gives `, c, b and e, and the fifth character meets the 1 again and gives ` once more.
        older::EncryptM4Password(scrambled, "aaaaa");
        EXPECT_EQ(scrambled, "`cbe`");
    }
    {
        // Not 8 hex digits: the default key.
        ScopedEnvironment key("KEST_OlderPassCodeKey", "xyz");
        older::EncryptM4Password(scrambled, "1234");
        EXPECT_EQ(scrambled, "kaoc");
    }
}

// The lines that write the keyword "wrafemx-oawwaq-9" scramble as the current generation does,
// with its key setting, not the older one.
TEST(TicketComments, KeywordPasscodeTakesTheCurrentGenerationsKey)
{
    // The two keys differ so that the result tells which of them was used.
    ScopedEnvironment older("KEST_OlderPassCodeKey", "01020304");
    ScopedEnvironment key("KEST_PassCodeKey", "31328000");
    // Each scrambled byte is written as unpadded hex, sign-extended when its top bit is set. 0x31
    // ^ 0x31 and 0x32 ^ 0x32 give 0 and 0, 0x33 ^ 0x80 is 0xB3 and comes out as ffffffb3, and 0x34
    // ^ 0 gives 34. Padding the zeros to two digits would change the text.
    EXPECT_EQ(older::KeywordScrambledPassCode("1234"), "00ffffffb334");
    EXPECT_EQ(older::KeywordScrambledPassCode(std::string("\x3f\x32", 2)), "e0");
    EXPECT_EQ(older::KeywordScrambledPassCode(""), "");
}

// An unknown name gets the number 0, and 0 leads to lp just as V5 does. The command is a list of
// separate arguments, in the option style of each program: -P names the queue for lpr, -d for lp,
// whose -c has the file copied on submission.
TEST(Submission, SpoolerCommandByPrintingSubsystem)
{
    const struct {
        const char* subsystem;
        int number;
        const char* program;
    } cases[] = {{"CUPS", 1, "lpr"}, {"AIX", 2, "lpr"}, {"LPRng", 3, "lpr"},
                 {"V5", 4, "lp"},    {"BSD", 5, "lpr"}, {"Plan9", 0, "lp"}};
    for (const auto& c : cases) {
        const int number = older::PrintingSubsystemNumber(c.subsystem);
        EXPECT_EQ(number, c.number) << c.subsystem;
        const auto command = older::SpoolerCommand(number, "q1-kdw", "/spool/dfA7host.42");
        if (std::string(c.program) == "lpr") {
            EXPECT_THAT(command,
                        ::testing::ElementsAre("lpr", "-P", "q1-kdw", "/spool/dfA7host.42"));
        } else {
            EXPECT_THAT(command,
                        ::testing::ElementsAre("lp", "-c", "-d", "q1-kdw", "/spool/dfA7host.42"));
        }
    }
}

TEST_F(HostObjects, AKdwQueueHandsTheJobFileToTheTransmitProgram)
{
    TempFolder folder;
    // The stand-in transmit program records the job file it was given.
    folder.write("kdw",
                 "#!/bin/sh\ncp \"$1\" \"$(dirname \"$0\")/taken\"\necho \"$1\" > "
                 "\"$(dirname \"$0\")/argument\"\n");
    fs::permissions(folder.file("kdw"), fs::perms::owner_all);
    globals.setExecutableLocation(folder.path().string());
    // The third argument, "1", marks the queue as one served by the transmit program, which is
    // looked up as kdw in the executable location set above.
    globals.setQueue("q1", "q1-kdw", "1");
    globals.setQueueDestination("10.0.0.7");
    globals.setCurrentUserName("ann");
    globals.addTargetFile("report.ps");
    // An empty spool file: the job file holds the header alone.
    const std::string spool = folder.write("dfA7host", "");
    // A subsystem has to be named even though the transmit program takes the job; without one the
    // submission is refused, as a later test shows.
    ScopedEnvironment subsystem("KEST_PrintingSubsystem", "V5");
    EXPECT_TRUE(older::SendJobToTransmitQueue(spool));
    // The job file's name is the spool file's name, a dot and the process number. The submission
    // runs inside this process, so the test can work out the same name with getpid.
    const std::string jobFile = spool + "." + std::to_string(::getpid());
    EXPECT_EQ(folder.read("argument"), jobFile + "\n");
    // The two spaces after ann surround an empty field, the LPD queue name, which this test does
    // not set; the next test fills it with q1-raw. The last line gives the length of the spool
    // file, 0 here.
    EXPECT_EQ(folder.read("taken"), ".kdw 10.0.0.7 2 ann  report.ps CFFirst report.ps\n.file 0\n");
    EXPECT_FALSE(fs::exists(spool));
}

TEST_F(HostObjects, TheHeaderGoesToTheQueuesDestinationWhateverTheStatusAddress)
{
    globals.setQueue("q1", "q1-kdw", "0");
    globals.setLPDQueue("q1-raw");
    globals.setCurrentUserName("ann");
    globals.addTargetFile("report.ps");
    globals.setQueueDestination("10.0.0.7");
    // Start-up puts the printer-status entry in the target address: empty while status is off,
    // another printer's address when status watches one elsewhere.
    for (const char* statusAddress : {"", "192.0.2.9"}) {
        // Only the status address changes between the rounds, and the expected header is one and
        // the same text. A header that took its destination from this field would have an empty
        // place in the first round and the wrong printer in the second.
        globals.setTargetAddress(statusAddress);
        std::string header;
        AssembleKDWHeaderInfo(header, 42);
        EXPECT_EQ(header, ".kdw 10.0.0.7 1 ann q1-raw report.ps CFFirst report.ps\n.file 42\n")
            << "status address \"" << statusAddress << "\"";
    }
}

TEST_F(HostObjects, WithoutAPrintingSubsystemNothingIsSubmitted)
{
    TempFolder folder;
    folder.write("kdw", "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n");
    fs::permissions(folder.file("kdw"), fs::perms::owner_all);
    globals.setExecutableLocation(folder.path().string());
    globals.setQueue("q1", "q1-kdw", "1");
    const std::string spool = folder.write("dfA7host", "%!PS\n");
    ScopedEnvironment unset("KEST_PrintingSubsystem", "");
    // This setting and the next keep the printing setup of the machine that runs the test out of
    // it: the scheduler path leads to no socket, and PATH names a folder that does not exist.
    ScopedEnvironment server("CUPS_SERVER", folder.file("no-scheduler"));
    ScopedEnvironment path("PATH", folder.file("empty"));
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(older::SendJobToTransmitQueue(spool));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Couldn't determine the printing subsystem\n");
    EXPECT_FALSE(fs::exists(folder.file("ran")));
    // The job file has already been assembled when the missing subsystem stops the submission, and
    // it stays on disk after the failure.
    EXPECT_TRUE(fs::exists(spool + "." + std::to_string(::getpid())));
}

}  // namespace
