// The first line's source conversion: the size tables, the a2ps and imgcv argument vectors, and
// conversions run against stand-in programs that record how they were started.
#include <olderplugin/SourceConversion.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <olderplugin/FirstLine.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/C3DPSBooklet.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "OlderHostFixture.h"

extern "C" {
extern const char* pPrintDriverXMLData;
}

namespace {

namespace fs = std::filesystem;
using kest::test::ScopedEnvironment;
using ::testing::ElementsAre;

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The 53 rows in their order: width, height, medium.
const char* const kMediaRows =
    "612 792 Letter 595 842 A4 612 1004 Legal 612 1008 Legal 792 1224 Ledger 842 1191 A3 "
    "283 420 Postcard100x148 284 420 Postcard100 297 420 A6 288 432 Postcard4x6 "
    "324 432 Postcard4.5x6 354 499 B6 360 504 Postcard5x7 363 516 JISB6 396 612 Statement "
    "420 567 Postcard148x200 420 595 A5 499 708 B5 516 729 JISB5 522 756 Executive 576 720 8x10 "
    "609 893 215x315 612 936 Folio 632 842 A4Oversize 648 792 9x11 709 1001 B4 729 1032 JISB4 "
    "864 1296 TabloidExtra 864 1368 12x19 907 1276 SRA3 936 1368 13x19 459 649 C5Env "
    "649 918 C4Env 297 684 Com10Env 279 540 MonarchEnv 378 522 EnvA7 312 624 DLEnv "
    "323 459 C6Env 792 1080 11x15 550 757 16Kai 553 765 16KaiB 315 414 55Env 261 468 675Env "
    "432 648 6x9Env 609 892 846x124 757 1100 8Kai 765 1106 8KaiB 340 666 Choukei3 "
    "255 581 Choukei4 567 420 DoubleHagaki 216 360 Index 499 709 ISOB5 252 396 PostCard";

TEST(SourceConversionTables, EveryA2psRowAndOnlyExactSizes)
{
    std::istringstream rows(kMediaRows);
    int width = 0;
    int height = 0;
    std::string name;
    int count = 0;
    std::set<std::string> names;
    while (rows >> width >> height >> name) {
        ++count;
        names.insert(name);
        std::string medium;
        EXPECT_TRUE(older::DetermineA2PSMediaSize(medium, width, height)) << name;
        EXPECT_EQ(medium, name) << width << " x " << height;
    }
    EXPECT_EQ(count, 53);
    // Letter's own page code, a size turned on its side and no size at all match no row.
    for (const auto& [w, h] : {std::pair{612, 791}, {792, 612}, {0, 0}}) {
        std::string medium = "unset";
        EXPECT_FALSE(older::DetermineA2PSMediaSize(medium, w, h)) << w << " x " << h;
        EXPECT_EQ(medium, "Letter");
    }
    // a2ps refuses a medium its configuration does not define.
    std::istringstream config(Read(OLDER_A2PS_CONFIG));
    for (std::string line; std::getline(config, line);) {
        std::istringstream words(line);
        std::string key;
        std::string medium;
        if (words >> key >> medium && key == "Medium:") names.erase(medium);
    }
    EXPECT_TRUE(names.empty()) << *names.begin() << " is not in the staged a2ps.cfg";
}

TEST(SourceConversionTables, BookletTargetSheets)
{
    const int sizes[][2] = {
        {612, 792},  {595, 842}, {612, 792}, {612, 1008}, {792, 1224}, {842, 1191},
        {297, 420},  {324, 432}, {360, 504}, {363, 516},  {396, 612},  {420, 595},
        {516, 729},  {522, 756}, {576, 720}, {612, 936},  {632, 842},  {648, 792},
        {729, 1032}, {279, 540}, {297, 684}, {312, 624},  {459, 649},
    };
    for (int value = 0; value <= 22; ++value) {
        int width = 0;
        int height = 0;
        older::GetPaperSizeByPoints(value, &width, &height);
        EXPECT_EQ(width, sizes[value][0]) << value;
        EXPECT_EQ(height, sizes[value][1]) << value;
    }
    for (const int other : {23, 99, -1}) {
        int width = 0;
        int height = 0;
        older::GetPaperSizeByPoints(other, &width, &height);
        EXPECT_EQ(width, 612) << other;
        EXPECT_EQ(height, 792) << other;
    }
}

TEST(SourceConversionTables, A2psArgumentVectors)
{
    const kest::NUpLayout& nup4 = *kest::FindNUpLayout(2);
    const kest::NUpLayout& nup2 = *kest::FindNUpLayout(1);
    EXPECT_THAT(older::A2psTextCommand("/r", nup4, 595, 842, false, "/o/x.a2ps", "x"),
                ElementsAre("/r/bin/bin/a2ps", "--rows=2", "--columns=2", "-M", "A4", "--portrait",
                            "--borders=no", "-o", "/o/x.a2ps", "x"));
    // Letter's page code and an empty extent name no medium; outlines keep the borders.
    EXPECT_THAT(older::A2psTextCommand("/r", nup2, 612, 791, true, "/o/x.a2ps", "x"),
                ElementsAre("/r/bin/bin/a2ps", "--rows=1", "--columns=2", "--landscape", "-o",
                            "/o/x.a2ps", "x"));
    EXPECT_THAT(older::A2psTextCommand("/r", nup2, 0, 0, false, "/o/x.a2ps", "x"),
                ElementsAre("/r/bin/bin/a2ps", "--rows=1", "--columns=2", "--landscape",
                            "--borders=no", "-o", "/o/x.a2ps", "x"));
    // A manual page has no layout words, roff source names its style; a file name that looks
    // like an option stays a file.
    EXPECT_THAT(older::A2psManPageCommand("/r", 595, 842, true, "/o/m.a2ps", "-m.1"),
                ElementsAre("/r/bin/bin/a2ps", "-m", "-o", "/o/m.a2ps", "-M", "A4",
                            "--pretty-print=roff", "./-m.1"));
    EXPECT_THAT(older::A2psManPageCommand("/r", 612, 791, false, "/o/m.a2ps", "m.1"),
                ElementsAre("/r/bin/bin/a2ps", "-m", "-o", "/o/m.a2ps", "m.1"));
}

// A stand-in a2ps and imgcv in the host's installation folder that record their words (one per
// line) and A2PS_CONFIG; a2ps writes "%!PS" to its -o file, imgcv to its standard output.
// CONVERTER_FAIL makes a program fail after writing, CONVERTER_EMPTY makes it write nothing.
const char* const kRecordingConverter =
    "#!/bin/sh\n"
    "name=$(basename \"$0\")\n"
    "printf '%s\\n' \"$@\" >> \"$RECORD/$name.args\"\n"
    "printf '%s\\n' \"${A2PS_CONFIG-unset}\" >> \"$RECORD/$name.env\"\n"
    "out=\n"
    "while [ $# -gt 0 ]; do [ \"$1\" = -o ] && out=$2; shift; done\n"
    "[ -n \"$CONVERTER_EMPTY\" ] && exit 0\n"
    "if [ -n \"$out\" ]; then echo '%!PS' > \"$out\"; else echo '%!PS'; fi\n"
    "exit \"${CONVERTER_FAIL:-0}\"\n";

class Conversion : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(nullptr, pPrintDriverXMLData);
        info.setQueue("q1", "q1-kdw", "0");
        spool.emplace("KEST_SpoolDirectory", (root / "spool").string());
        record.emplace("RECORD", (root / "record").string());
        fs::create_directories(root / "spool" / "q1-kdw");
        fs::create_directories(root / "record");
        for (const char* program : {"bin/bin/a2ps", "bin/imgcv"}) {
            fs::create_directories((root / program).parent_path());
            std::ofstream(root / program) << kRecordingConverter;
            fs::permissions(root / program, fs::perms::owner_all);
        }
        source = (root / "notes.txt").string();
        std::ofstream(source) << "text\n";
    }
    std::vector<std::string> recorded(const std::string& file) const
    {
        return Lines(Read(root / "record" / file));
    }
    // The spool folder's entries.
    std::set<std::string> spooled() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(root / "spool" / "q1-kdw"))
            names.insert(entry.path().filename());
        return names;
    }
    std::string spoolFile(const std::string& name) const
    {
        return (root / "spool" / "q1-kdw" / name).string();
    }
    void select(const char* feature, const char* option)
    {
        const int index = features.find(feature)->optionIndex(option);
        ASSERT_GE(index, 0) << option;
        ASSERT_TRUE(SetFeatureWithIndex(feature, index, 1, 0));
    }

    std::optional<ScopedEnvironment> spool;
    std::optional<ScopedEnvironment> record;
    std::string source;
};

TEST_F(Conversion, TextNUpRunsA2psWithItsConfigurationIntoTheSpoolFolder)
{
    ScopedEnvironment config("A2PS_CONFIG", "outer");
    // A manual page too is formatted with the driver's configuration, never the system's, and
    // a2ps gets it under a name of ours (a link to it); roff source in the roff style.
    for (const bool roff : {false, true}) {
        if (roff) std::ofstream(source) << ".TH NOTES 1\n";
        std::string page = source;
        ASSERT_TRUE(older::ConvertManPageToPostscript(page, 0, 0));
        EXPECT_EQ(page, spoolFile("notes.txt.a2ps"));
        EXPECT_THAT(recorded("a2ps.env"), ElementsAre((root / "bin/etc/a2ps.cfg").string()));
        const std::vector<std::string> words = recorded("a2ps.args");
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(fs::path(words.back()).filename(), older::kManPageName);
        EXPECT_EQ(fs::path(words.back()).parent_path().parent_path(), root / "spool" / "q1-kdw");
        EXPECT_EQ(std::count(words.begin(), words.end(), "--pretty-print=roff"), roff ? 1 : 0);
        fs::remove(page);
        fs::remove(root / "record" / "a2ps.env");
        fs::remove(root / "record" / "a2ps.args");
    }
    std::ofstream(source) << "text\n";

    select("NUpSetting", "Nup4");
    std::string file = source;
    ASSERT_TRUE(older::PerformPDLFileManipulation(file, 595, 842));
    EXPECT_EQ(file, spoolFile("notes.txt.a2ps"));
    EXPECT_EQ(Read(file), "%!PS\n");
    const std::vector<std::string> words = recorded("a2ps.args");
    ASSERT_EQ(words.size(), 9u);
    EXPECT_THAT(
        std::vector<std::string>(words.begin(), words.begin() + 7),
        ElementsAre("--rows=2", "--columns=2", "-M", "A4", "--portrait", "--borders=no", "-o"));
    // a2ps wrote into a private folder of the spool folder, gone now.
    EXPECT_EQ(fs::path(words[7]).parent_path().parent_path(), root / "spool" / "q1-kdw");
    EXPECT_EQ(words[8], source);
    EXPECT_THAT(recorded("a2ps.env"), ElementsAre((root / "bin/etc/a2ps.cfg").string()));
    EXPECT_THAT(spooled(), ElementsAre("notes.txt.a2ps"));

    // One page per sheet: not converted.
    select("NUpSetting", "Nup1");
    file = source;
    EXPECT_FALSE(older::PerformPDLFileManipulation(file, 595, 842));
    EXPECT_EQ(file, source);
    EXPECT_EQ(recorded("a2ps.env").size(), 1u);
}

TEST_F(Conversion, AFailedOrEmptyResultLeavesTheFileAsItIsATakenNameIsPassedBy)
{
    select("NUpSetting", "Nup2");
    const struct {
        const char* variable;
        const char* value;
    } failures[] = {{"CONVERTER_FAIL", "3"}, {"CONVERTER_EMPTY", "1"}};
    for (const auto& failure : failures) {
        ScopedEnvironment fail(failure.variable, failure.value);
        std::string file = source;
        EXPECT_FALSE(older::PerformPDLFileManipulation(file, 612, 792)) << failure.variable;
        EXPECT_FALSE(older::TransformImageFileToPostscript(file, 8)) << failure.variable;
        EXPECT_EQ(file, source);
        EXPECT_TRUE(spooled().empty()) << failure.variable;
    }
    // A name already taken in the spool folder, by a leftover file or a link, is neither followed
    // nor replaced: the result takes another name of its own.
    const fs::path target = root / "elsewhere";
    std::ofstream(target) << "keep";
    fs::create_symlink(target, spoolFile("notes.txt.a2ps"));
    std::ofstream(spoolFile("notes.txt.ps")) << "mine";
    std::string text = source;
    ASSERT_TRUE(older::PerformPDLFileManipulation(text, 612, 792));
    std::string picture = source;
    ASSERT_TRUE(older::TransformImageFileToPostscript(picture, 6));
    for (const std::string* converted : {&text, &picture}) {
        EXPECT_EQ(fs::path(*converted).parent_path(), root / "spool" / "q1-kdw");
        EXPECT_THAT(*converted, ::testing::StartsWith(spoolFile("notes.txt.")));
        EXPECT_EQ(Read(*converted), "%!PS\n");
    }
    EXPECT_NE(text, spoolFile("notes.txt.a2ps"));
    EXPECT_NE(picture, spoolFile("notes.txt.ps"));
    EXPECT_EQ(Read(target), "keep");
    EXPECT_EQ(Read(spoolFile("notes.txt.ps")), "mine");
    EXPECT_EQ(spooled().size(), 4u);
}

TEST_F(Conversion, ImagesRunTheirReaderThenTheWriter)
{
    const struct {
        int type;
        const char* reader;
    } cases[] = {{6, "rras"}, {7, "rgif"}, {8, "rtif"}, {9, "rjpg"}};
    for (const auto& c : cases) {
        fs::remove(root / "record" / "imgcv.args");
        std::string file = source;
        ASSERT_TRUE(older::TransformImageFileToPostscript(file, c.type)) << c.reader;
        EXPECT_EQ(file, spoolFile("notes.txt.ps"));
        const std::vector<std::string> words = recorded("imgcv.args");
        ASSERT_EQ(words.size(), 5u);
        EXPECT_EQ(words[0], c.reader);
        EXPECT_EQ(words[1], source);
        EXPECT_THAT(std::vector<std::string>(words.begin() + 2, words.begin() + 4),
                    ElementsAre("w", "-infile"));
        // The intermediate image in the private folder under a name of ours: a print file's
        // name that fills a directory entry leaves no room for a suffix.
        EXPECT_EQ(fs::path(words[4]).filename(), "picture.imgcv");
        // Only the PostScript is left.
        EXPECT_THAT(spooled(), ElementsAre("notes.txt.ps"));
        fs::remove(file);
    }
    std::string file = source;
    for (const int other : {1, 2, 5, 10, 11}) {
        EXPECT_FALSE(older::TransformImageFileToPostscript(file, other)) << other;
        EXPECT_EQ(older::ImageReader(other), nullptr);
    }
}

// A DSC job of `pages` pages.
std::string PostScriptPages(int pages)
{
    std::string job = "%!PS-Adobe-3.0\n%%Pages: " + std::to_string(pages) +
                      "\n%%EndComments\n%%BeginProlog\n%%EndProlog\n";
    for (int page = 1; page <= pages; ++page)
        job += "%%Page: " + std::to_string(page) + " " + std::to_string(page) + "\nshowpage\n";
    return job + "%%Trailer\n%%EOF\n";
}

TEST_F(Conversion, ABookletReplacesTheSpoolFileWithTheImposedJob)
{
    delete older::pBookletEngine;
    older::pBookletEngine = nullptr;
    const std::string spool = spoolFile("dfA001host");
    std::ofstream(spool) << PostScriptPages(8);
    std::string file = spool;
    ASSERT_TRUE(older::M5BookletManipulation(file));
    EXPECT_EQ(file, spool + ".booklet");
    EXPECT_THAT(spooled(), ElementsAre("dfA001host.booklet"));
    EXPECT_THAT(Read(file), ::testing::HasSubstr("%%CVQ C3DBMIncluded"));
    // The defaults: no outlines, the dialog's gutter, no creep, the job's own sheet.
    C3DPSBooklet* engine = older::pBookletEngine;
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->outlineSetting(), 6);
    EXPECT_EQ(engine->gutterSize(), 24);
    EXPECT_EQ(engine->creepSize(), 0);
    int size[4] = {};
    EXPECT_FALSE(engine->targetPaperSize(size[0], size[1], size[2], size[3]));

    // A3 with outlines, a wider gutter and creep; the object is the same one.
    select("FitNewPaperSize", "FitNewPaperSizeA3");
    select("N-UpOutlines", "Outlines");
    ASSERT_TRUE(SetFeatureOptValue("GutterValue", "36", 1));
    ASSERT_TRUE(SetFeatureOptValue("CreepValue", "0.3", 1));
    std::ofstream(spool) << PostScriptPages(8);
    file = spool;
    fs::remove(spool + ".booklet");
    ASSERT_TRUE(older::M5BookletManipulation(file));
    EXPECT_EQ(older::pBookletEngine, engine);
    EXPECT_EQ(engine->outlineSetting(), 8);
    EXPECT_EQ(engine->gutterSize(), 36);
    EXPECT_EQ(engine->creepSize(), 3);
    ASSERT_TRUE(engine->targetPaperSize(size[0], size[1], size[2], size[3]));
    EXPECT_THAT(size, ElementsAre(842, 1191, 16, 16));
}

TEST_F(Conversion, AFailedBookletLeavesTheSpoolFileAsItIs)
{
    const std::string spool = spoolFile("dfA002host");
    // No pages to impose; then a booklet name that is taken.
    std::ofstream(spool) << "%!PS\nshowpage\n";
    std::string file = spool;
    EXPECT_FALSE(older::M5BookletManipulation(file));
    EXPECT_EQ(file, spool);
    std::ofstream(spool) << PostScriptPages(4);
    std::ofstream(spool + ".booklet") << "mine";
    EXPECT_FALSE(older::M5BookletManipulation(file));
    EXPECT_EQ(file, spool);
    EXPECT_EQ(Read(spool + ".booklet"), "mine");
    EXPECT_EQ(Read(spool), PostScriptPages(4));
}

}  // namespace
