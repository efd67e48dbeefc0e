/*
 * Saves printer feature values to a settings file, reads them back from a file or from XML text,
 * and checks what is kept, cut, skipped or refused; a last test covers translated help pages. The
 * settings tests share a small printer definition, loaded afresh each time and installed in the
 * global pFeatures, which the free writing functions and the reader work on. Writing is a
 * sequence: WriteZOLT starts a pending file, WriteZOLTAdvancedPages may follow while it is
 * pending, and WriteZOLTEnd puts it in place. Globals are swapped for local objects and must be
 * put back before those objects go away.
 */
#include <uikit/ZoltRead.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <testsupport/LogCapture.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The tests rely on these numbers: Duplex has index 0 for Simplex and 1 for NoTumble, Copies runs
// from 1 to 999, and Sender Name takes 8 characters.
const char* const kDefinition = R"(<PrintDriver Version="0.1"><QelSignature>YLBR</QelSignature>
<DocumentProperties><QelFeatures>
 <Feature Keyword="Duplex" Default="Simplex"><Select Type="Static">
   <Option Keyword="Simplex" Value="0"/><Option Keyword="NoTumble" Value="1" FormerKeyword="LongEdge"/></Select></Feature>
 <Feature Keyword="Copies" Default="1" LowerLimit="1" UpperLimit="999"><Spin Max="999"/></Feature>
 <Feature Keyword="Sender Name" Default=""><Edit Max="8"/></Feature>
 <Feature Keyword="PassCode"/>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)";

// The host's features for one test, with a private folder for settings files.
class SavedSettings : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(features.load(kDefinition));
        // The previous pointer is kept because the global is about to point into this fixture,
        // which lasts for one test only.
        before = pFeatures;
        pFeatures = &features;
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/uikit-zolt-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the global never outlives the features it
        // points to.
        pFeatures = before;
        fs::remove_all(folder);
    }
    // Returns the file's whole content, line ends included, for exact comparison. A file that
    // cannot be opened gives an empty string.
    std::string read(const fs::path& path)
    {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Features features;
    Features* before = nullptr;
    fs::path folder;
    // Tests call this reader directly; the global zoltRead points to it only where a test installs
    // it.
    ZoltRead reader;
};

TEST_F(SavedSettings, WrittenSettingsReadBackIntoTheFeatures)
{
    features.setWithIndex("Duplex", 1, 1);
    features.setValue("Copies", 3.0f, nullptr, 1);
    // This text has nine characters, one more than the feature takes. The closing > is already
    // absent from the file compared below, so the cut happens before or during writing, not on
    // reading back.
    features.setValue("Sender Name", 0.0f, "A&B <\"x\">", 1);
    const fs::path file = folder / ".settings";
    ASSERT_TRUE(WriteZOLT(file.c_str(), true));
    ASSERT_TRUE(WriteZOLTAdvancedPages());
    EXPECT_FALSE(fs::exists(file)) << "written only when complete";
    ASSERT_TRUE(WriteZOLTEnd());
    // The features come out in keyword order, not in the order of the definition. An option is
    // saved by its keyword, the count 3.0 as a plain 3, and PassCode, which was never set, gets no
    // line.
    EXPECT_EQ(read(file),
              "<?xml version=\"1.0\"?>\n<ZoltSettings Version=\"1\" Queue=\"true\">\n"
              "  <Feature Keyword=\"Copies\" Value=\"3\"/>\n"
              "  <Feature Keyword=\"Duplex\" Value=\"NoTumble\"/>\n"
              "  <Feature Keyword=\"Sender Name\" Value=\"A&amp;B &lt;&quot;x&quot;\"/>\n"
              "</ZoltSettings>\n");
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for anyone else.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Back to the defaults first, or the checks below would pass even if the file were never
    // applied. The list of keywords has a comma at both ends.
    features.setDefaults(",Duplex,Copies,Sender Name,");
    EXPECT_TRUE(reader.parseZoltFile(file.c_str(), true));
    EXPECT_EQ(features.find("Duplex")->index, 1);
    EXPECT_FLOAT_EQ(features.find("Copies")->number, 3.0f);
    EXPECT_EQ(features.find("Sender Name")->text, "A&B <\"x\"");  // cut to its Max of 8
}

// A text feature's maximum counts characters, whichever door gives the text: eight two-byte
// letters are kept whole, a ninth letter is refused on the command line and in a settings file
// given with the job (never cut), and a queue's stored text keeps its first eight letters.
TEST_F(SavedSettings, ATextPastItsFeaturesMaximumIsRefusedWhereItIsGiven)
{
    // nine starts with one letter and gets the other eight appended, so it is 18 bytes long and
    // eight is 16. A limit counted in bytes would refuse both.
    std::string eight, nine = "\xc3\xa9";
    for (int i = 0; i < 8; ++i) eight += "\xc3\xa9";
    nine += eight;
    std::vector<std::string> taken{"Sender Name=" + eight};
    ASSERT_TRUE(ProcessCommandLineOptions(taken));
    EXPECT_EQ(features.find("Sender Name")->text, eight);
    const std::string stored =
        "<ZoltSettings><Feature Keyword=\"Sender Name\" Value=\"" + nine + "\"/></ZoltSettings>";
    // The unnamed stream closes at the end of the statement, so the content is on disk before the
    // file is read.
    std::ofstream(folder / "given.settings") << stored;
    // The same text by two routes: given directly as an option, and inside a settings file named
    // with s=.
    const std::vector<std::string> refused[] = {{"Sender Name=" + nine},
                                                {"s=" + (folder / "given.settings").string()}};
    ZoltRead* host = zoltRead;
    // The fixture's reader stands in for the global one while the options are processed. The
    // checks in the loop do not end the test on failure, so the restoring line after it is
    // reached.
    zoltRead = &reader;
    for (std::vector<std::string> options : refused) {
        kest::test::LogCapture log;
        features.setDefaults(",Sender Name,");
        EXPECT_FALSE(ProcessCommandLineOptions(options)) << options[0];
        EXPECT_TRUE(
            log.contains("Sender Name=" + nine + " (the feature takes at most 8 characters)"))
            << log.text();
        // The text was reset to empty before the call, so finding it empty shows that not even the
        // first eight letters were stored.
        EXPECT_EQ(features.find("Sender Name")->text, "");
    }
    zoltRead = host;
    // Here the XML itself is passed instead of a path. The call succeeds and the ninth letter is
    // dropped.
    EXPECT_TRUE(reader.parseZoltFile(stored.c_str(), true));
    EXPECT_EQ(features.find("Sender Name")->text, eight);
}

TEST_F(SavedSettings, EveryValueComesBackAsSavedOrWithBlanksForWhatXmlCannotHold)
{
    Features texts;
    ASSERT_TRUE(texts.load(R"(<PrintDriver Version="0.1"><QelSignature>YLBR</QelSignature>
<DocumentProperties><QelFeatures>
 <Feature Keyword="Duplex" Default="Simplex"><Select Type="Static">
   <Option Keyword="Simplex" Value="0"/><Option Keyword="NoTumble" Value="1"/></Select></Feature>
 <Feature Keyword="Copies" Default="1" LowerLimit="1" UpperLimit="999"><Spin Max="999"/></Feature>
 <Feature Keyword="Lines" Default=""><Edit Max="64"/></Feature>
 <Feature Keyword="Marks" Default=""><Edit Max="64"/></Feature>
 <Feature Keyword="Control" Default=""><Edit Max="64"/></Feature>
 <Feature Keyword="Latin" Default=""><Edit Max="64"/></Feature>
 <Feature Keyword="Short" Default=""><Edit Max="4"/></Feature>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)"));
    pFeatures = &texts;
    // Each row holds the text set and the text expected after a save and a read. Byte 01 is not
    // allowed in XML 1.0 and a lone E9 is not valid UTF-8, so each becomes one blank; the accented
    // letter in Short is two bytes but one character, so it fits as the fourth.
    const struct {
        const char* keyword;
        const char* saved;
        const char* read;
    } values[] = {
        {"Lines", "one\ntwo\r\nthree\tfour", "one\ntwo\r\nthree\tfour"},
        {"Marks", "& < > \" ' \xC3\xA9", "& < > \" ' \xC3\xA9"},
        {"Control", "a\x01z", "a z"},
        {"Latin", "Ren\xE9", "Ren "},
        {"Short", "abc\xC3\xA9x", "abc\xC3\xA9"},  // cut at its Max of 4 characters
    };
    for (const auto& v : values) texts.setValue(v.keyword, 0.0f, v.saved, 1);
    texts.setWithIndex("Duplex", 1, 1);
    texts.setValue("Copies", 3.0f, nullptr, 1);
    const fs::path file = folder / ".settings";
    kest::test::LogCapture log;
    ASSERT_TRUE(WriteZOLT(file.c_str(), true));
    ASSERT_TRUE(WriteZOLTEnd());
    // Taken after the save and before any reading, so these messages can only come from writing.
    const std::string logged = log.takeText();
    for (const char* replaced : {"Control", "Latin"}) {
        EXPECT_NE(logged.find(std::string("saved as blanks in the value of ") + replaced),
                  std::string::npos)
            << logged;
    }
    // The raw file is checked because an XML parser turns a literal line break or tab inside an
    // attribute into a space. Only character references bring them back unchanged.
    const std::string text = read(file);
    EXPECT_NE(text.find("Value=\"one&#10;two&#13;&#10;three&#9;four\""), std::string::npos) << text;

    texts.setDefaults(",Duplex,Copies,Lines,Marks,Control,Latin,Short,");
    EXPECT_TRUE(reader.parseZoltFile(file.c_str(), true));
    for (const auto& v : values) EXPECT_EQ(texts.find(v.keyword)->text, v.read) << v.keyword;
    EXPECT_EQ(texts.find("Duplex")->index, 1);
    EXPECT_FLOAT_EQ(texts.find("Copies")->number, 3.0f);

    // A file written before, with such bytes as they were: they read as blanks, and every other
    // setting still applies.
    texts.setDefaults(",Duplex,Control,");
    // Written by hand, since WriteZOLT would have replaced these bytes. An XML parser refuses a
    // whole document over either of them, yet Duplex further down must still be applied.
    std::ofstream(file, std::ios::trunc)
        << "<?xml version=\"1.0\"?>\n<ZoltSettings Version=\"1\" Queue=\"true\">\n"
           "  <Feature Keyword=\"Control\" Value=\"a\x01z\xE9\"/>\n"
           "  <Feature Keyword=\"Duplex\" Value=\"NoTumble\"/>\n</ZoltSettings>\n";
    EXPECT_TRUE(reader.parseZoltFile(file.c_str(), true));
    EXPECT_EQ(texts.find("Control")->text, "a z ");
    EXPECT_EQ(texts.find("Duplex")->index, 1);
    // texts ends with this test body, so the global goes back to the fixture's features, which
    // live longer.
    pFeatures = &features;
}

TEST_F(SavedSettings, ATextAppliesLikeAFileAndDamageIsRefused)
{
    // Duplex is selected by number here instead of by keyword. Neither the unknown feature nor
    // 5000 copies, above the limit of 999, makes the call fail.
    EXPECT_TRUE(reader.parseZoltFile(
        "<ZoltSettings><Feature Keyword=\"Duplex\" Value=\"1\"/><Feature Keyword=\"Nothing\" "
        "Value=\"x\"/><Feature Keyword=\"Copies\" Value=\"5000\"/></ZoltSettings>",
        true));
    EXPECT_EQ(features.find("Duplex")->index, 1);
    // A file the user chose applies like the queue's own.
    EXPECT_TRUE(
        reader.parseZoltFile("<ZoltSettings><Feature Keyword=\"Duplex\" "
                             "Value=\"Simplex\"/></ZoltSettings>",
                             false));
    EXPECT_EQ(features.find("Duplex")->index, 0);
    // In turn: XML that breaks off, a well-formed document with another root element, an empty
    // text and one of blanks only. A missing file and a null pointer are refused below as well.
    for (const char* damaged : {"<ZoltSettings><Feature", "<Other/>", "", "  "}) {
        EXPECT_FALSE(reader.parseZoltFile(damaged, true)) << damaged;
    }
    EXPECT_FALSE(reader.parseZoltFile((folder / "missing").c_str(), true));
    EXPECT_FALSE(reader.parseZoltFile(nullptr, true));
}

// A queue record's printer status off is the host's own setting (it keeps status off for the
// queue), read whether or not the model has the feature: not reported skipped. Printer status on
// in a record, and status off in a file the user chose, name a feature this model lacks: skipped.
TEST_F(SavedSettings, AQueueRecordsPrinterStatusOffIsNotASkippedSetting)
{
    // The test means something only while the model lacks this feature; with it in the definition,
    // nothing would be skipped.
    ASSERT_EQ(features.find("BiDiActivation"), nullptr);
    const std::string off =
        "<ZoltSettings><Feature Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/></ZoltSettings>";
    {
        // Each case has its own capture, so a message from one cannot decide the check of another.
        kest::test::LogCapture log;
        EXPECT_TRUE(reader.parseZoltFile(off.c_str(), true));
        EXPECT_FALSE(log.contains("setting skipped")) << log.text();
    }
    {
        kest::test::LogCapture log;
        EXPECT_TRUE(reader.parseZoltFile(
            "<ZoltSettings><Feature Keyword=\"BiDiActivation\" Value=\"BiDiEnabled\"/>"
            "</ZoltSettings>",
            true));
        EXPECT_TRUE(log.contains("setting skipped: BiDiActivation"));
    }
    // The XML is the same as in the first case, but it is read from a path and with the flag
    // false, and now the skip is reported. The call still returns true.
    std::ofstream(folder / "off.settings") << off;
    kest::test::LogCapture log;
    EXPECT_TRUE(reader.parseZoltFile((folder / "off.settings").c_str(), false));
    EXPECT_TRUE(log.contains("setting skipped: BiDiActivation"));
}

// Settings saved before an option was renamed select it under its former name, logged; a name
// that neither option had is skipped as ever.
TEST_F(SavedSettings, AnOptionsFormerNameStillSelectsIt)
{
    kest::test::LogCapture log;
    EXPECT_TRUE(reader.parseZoltFile(
        "<ZoltSettings><Feature Keyword=\"Duplex\" Value=\"LongEdge\"/></ZoltSettings>", true));
    // Duplex started at its default, index 0, so 1 shows that the former name LongEdge selected
    // NoTumble.
    EXPECT_EQ(features.find("Duplex")->index, 1);
    EXPECT_TRUE(log.contains("Duplex=LongEdge read as Duplex=NoTumble (the option's former name)"));
    EXPECT_TRUE(reader.parseZoltFile(
        "<ZoltSettings><Feature Keyword=\"Duplex\" Value=\"ShortEdge\"/></ZoltSettings>", true));
    // ShortEdge matches no option, so the index stays at 1 from the step before instead of falling
    // back to the default.
    EXPECT_EQ(features.find("Duplex")->index, 1);
    EXPECT_TRUE(log.contains("setting skipped: Duplex"));
}

// A number no whole count can stand for is skipped and the feature keeps its value; so is a
// number handed over for an option.
TEST_F(SavedSettings, ANumberBeyondAnyCountIsSkipped)
{
    // Three differs from the default of 1, so a value that was kept can be told from one that was
    // reset.
    features.setValue("Copies", 3.0f, nullptr, 1);
    // 1e30 is far beyond an int, and converting it, nan or an infinity to an integer is undefined
    // in C++, so such values have to be caught before the conversion.
    for (const char* value : {"1e30", "-1e30", "nan", "inf"}) {
        EXPECT_TRUE(reader.parseZoltFile(("<ZoltSettings><Feature Keyword=\"Copies\" Value=\"" +
                                          std::string(value) + "\"/></ZoltSettings>")
                                             .c_str(),
                                         true))
            << value;
        EXPECT_FLOAT_EQ(features.find("Copies")->number, 3.0f) << value;
        EXPECT_EQ(features.find("Copies")->index, 3) << value;
    }
    // Called directly, the setter reports the refusal by returning false, whereas the parse calls
    // above return true although they skipped the value.
    EXPECT_FALSE(features.setValue("Duplex", 1e30f, nullptr, 1));
    EXPECT_EQ(features.find("Duplex")->index, 0);
}

TEST_F(SavedSettings, APlantedLinkIsNeverWrittenThrough)
{
    // A link at the file's name is replaced by the new 0600 file, a link at a name beside it
    // is never used.
    const fs::path file = folder / ".settings";
    const fs::path elsewhere = folder / "elsewhere";
    std::ofstream(elsewhere) << "kept";
    fs::create_symlink(elsewhere, file);
    // Both links lead to the same file, so one look at its content shows whether either was
    // written through.
    fs::create_symlink(elsewhere, folder / ".settings.partial");
    ASSERT_TRUE(WriteZOLT(file.c_str(), false));
    EXPECT_TRUE(WriteZOLTEnd());
    EXPECT_EQ(read(elsewhere), "kept");
    EXPECT_FALSE(fs::is_symlink(file));
    // fs::status follows links, so these permissions belong to the new file only because the check
    // above found no link in its place.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_NE(read(file).find("<ZoltSettings"), std::string::npos);
    // A finished write leaves no pending state: ending again or adding pages returns false until
    // WriteZOLT starts another.
    EXPECT_FALSE(WriteZOLTEnd()) << "nothing is pending any more";
    EXPECT_FALSE(WriteZOLTAdvancedPages());

    // No temporary file is left beside it.
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Searching backwards from position 0 is a test for the prefix. The planted link is the
        // one name with it that may remain.
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.rfind(".settings.", 0) != 0 || name == ".settings.partial") << name;
    }

    // A folder in the file's place cannot be replaced: nothing is written.
    const fs::path blocked = folder / "blocked";
    fs::create_directory(blocked);
    // Starting the write succeeds even here; the failure shows only in WriteZOLTEnd, so its result
    // must be checked too.
    ASSERT_TRUE(WriteZOLT(blocked.c_str(), false));
    EXPECT_FALSE(WriteZOLTEnd());
    EXPECT_TRUE(fs::is_directory(blocked));
}

TEST(HelpBrowser, APageShowsItsLabelsTranslated)
{
    GlobalDriverInfo info;
    info.setTranslationMode(true);
    // Only one of the page's two labels gets a translation; the other must come back as its own
    // key.
    info.addTranslation("---Copies-Help---", "How many copies print.");
    GlobalDriverInfo* before = pDriverGlobals;
    pDriverGlobals = &info;
    HelpBrowser browser;
    browser.initializeHelpBrowser();
    EXPECT_TRUE(browser.registerNewPageData(
        R"(<HelpContainer Name="Copies Content Fixed" HyperlinkTarget="Copies">
             <BoxContainer Name="Copies TextBox"><Label Text="---Copies-Help---"/>
             <Label Text="---Other-Help---"/></BoxContainer></HelpContainer>)",
        "Copies"));
    // The first text never closes its root element; the second is well formed but its root is not
    // a HelpContainer. Both are refused, and Broken must not exist as a page afterwards.
    EXPECT_FALSE(browser.registerNewPageData("<HelpContainer>", "Broken"));
    EXPECT_FALSE(browser.registerNewPageData("<Label/>", "NotHelp"));
    EXPECT_TRUE(browser.hasPage("Copies"));
    EXPECT_FALSE(browser.hasPage("Broken"));
    // The labels sit one level down, inside the BoxContainer, and are returned in document order.
    EXPECT_EQ(browser.pageLabels("Copies"),
              (std::vector<std::string>{"How many copies print.", "---Other-Help---"}));
    EXPECT_TRUE(browser.pageLabels("Unknown").empty());
    // info is local to this test, so the global must stop pointing to it before the test returns.
    pDriverGlobals = before;
}

}  // namespace
