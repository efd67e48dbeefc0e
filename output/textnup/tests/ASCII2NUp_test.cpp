#include <basekit/AttributeMap.h>
#include <gtest/gtest.h>
#include <render/JobDataType.h>
#include <render/RenderingPluginManager.h>
#include <textnup/ASCII2NUp.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int kText = kest::kJobDataPlainText;
constexpr int kDsc = kest::kJobDataDscPostScript;
constexpr const char* kTextRendererHead =
    "%!PS-Adobe-3.0\n%%BeginComments\n%%Creator:  Corvane Unix Print Driver\n";

// The defaults ask for setting 2, two rows by two columns, with no paper or outline features, so
// the renderer keeps its own starting values for those.
struct Settings {
    int layout = 0;
    int nup = 2;
    float widthInches = 0;  // 0: the model has no paper width feature
    float heightInches = 0;
    int outlines = -1;  // -1: no outline feature
};

// A value that marks a feature as absent leaves it out of the model, which is not the same as
// giving it as 0: outlines 0 is a feature that says no, while -1 leaves readyForRendering nothing
// to find. install comes last, when the model is complete.
void Install(kest::test::FeatureModel& model, const Settings& s)
{
    model.intFeature("PageLayout", s.layout).intFeature("NUpSetting", s.nup);
    if (s.widthInches != 0) model.floatFeature("PaperWidthInches", s.widthInches);
    if (s.heightInches != 0) model.floatFeature("PaperHeightInches", s.heightInches);
    if (s.outlines >= 0) model.intFeature("NUpOutlines", s.outlines);
    model.install();
}

// A newline at the end adds no empty entry: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// An installation directory with the a2ps stand-in; the renderer runs there.
class StandInTest : public ::testing::Test {
  protected:
    // The renderer starts a2ps by the relative path ./bin/bin/a2ps, so the test has to run inside
    // the installation directory.
    StandInTest() : directory_(kest::test::ProgramTempDir() + "/install"), cwd_(directory_)
    {
        testsupport::InstallA2psStandIn(directory_);
        unsetenv("STANDIN_STATUS");
        unsetenv("STANDIN_OUTPUT");
        unsetenv("A2PS_CONFIG");
    }

    // Readies a renderer for the settings and renders the text.
    bool render(const Settings& settings, std::string& data, int& type)
    {
        kest::test::FeatureModel model;
        Install(model, settings);
        // A new renderer for each call: one that has become inoperable stays so through
        // readyForRendering, and paper sizes read earlier would remain when the next model has
        // none.
        ASCII2NUp renderer;
        renderer.readyForRendering(AttributeMap(), AttributeMap());
        return renderer.executeRendering(data, type);
    }

    std::vector<std::string> calls() const
    {
        return Lines(kest::test::ReadFile(directory_ + "/calls"));
    }
    std::string outputPath() const
    {
        // The recorded path ends in a newline, which is cut off. The test for empty is needed
        // because pop_back on an empty string is undefined.
        std::string path = kest::test::ReadFile(directory_ + "/output-path");
        if (!path.empty()) path.pop_back();
        return path;
    }

    // Declared before cwd_: members are initialised in this order, and cwd_ is built from this
    // path.
    std::string directory_;
    testsupport::WorkingDirectory cwd_;
};

// Goes through the plugin manager and not the class, so it also covers the exported creator
// function. The location is registered before the set is opened, and the plugins are asked for
// last.
TEST(ASCII2NUp, IsCreatedByTheManagerFromItsLibrary)
{
    RenderingPluginManager manager;
    manager.registerPluginLocation(TEXTNUP_LIBRARY, true);
    manager.openPluginSet(false);
    std::vector<std::pair<AbstractRenderingPlugin*, bool> > plugins;
    ASSERT_TRUE(manager.getAvailablePlugins(plugins));
    // Exactly one, so that plugins[0] below can only be this renderer.
    ASSERT_EQ(plugins.size(), 1u);
    AbstractRenderingPlugin* renderer = plugins[0].first;

    std::string text;
    renderer->getRendererID(text);
    EXPECT_EQ(text, "_CORVANEInternalRenderer_ASCII2NUp");
    AttributeMap information;
    renderer->getRendererInformation(information);
    information.loadMapVariable("DisplayName", text, nullptr);
    EXPECT_EQ(text, "ASCII --> NUp Postscript converter");
    AttributeMap required;
    AttributeMap optional;
    renderer->determineParameterLists(required, optional);
    // Two required keys, for page size and file type; seven optional ones, for four margins,
    // orientation, typeface and font size.
    EXPECT_EQ(required.size(), 2u);
    EXPECT_EQ(optional.size(), 7u);
    EXPECT_TRUE(required.loadMapVariable("_PDLINTERNAL_FileType", text, nullptr) && text.empty());
    EXPECT_TRUE(optional.loadMapVariable("FontTypeface", text, nullptr) && text.empty());
}

TEST(ASCII2NUp, IsOperableForNUpTextOnly)
{
    struct Case {
        const char* name;
        bool layoutFeature;
        bool nupFeature;
        int layout;
        int nup;
        bool operable;
    };
    // Each refused row differs from the first in one point only, so a failure names the condition
    // that broke. The booklet, for one, keeps N-up setting 2 and is refused for its layout alone.
    const Case cases[] = {
        {"N-up text", true, true, 0, 2, true},
        {"no N-up", true, true, 0, 0, false},
        {"a booklet", true, true, 1, 2, false},
        {"no page layout feature", false, true, 0, 2, false},
        {"no N-up feature", true, false, 0, 2, false},
    };
    for (const Case& c : cases) {
        kest::test::FeatureModel model;
        if (c.layoutFeature) model.intFeature("PageLayout", c.layout);
        if (c.nupFeature) model.intFeature("NUpSetting", c.nup);
        model.install();
        ASCII2NUp renderer;
        // True even for the refused rows; the refusal shows only in the operability checked next.
        EXPECT_TRUE(renderer.readyForRendering(AttributeMap(), AttributeMap())) << c.name;
        EXPECT_EQ(renderer.getRendererOperability(), c.operable) << c.name;
    }
}

TEST(ASCII2NUp, LeavesOtherDataAlone)
{
    kest::test::FeatureModel model;
    // The default settings ask for N-up, so the refusal below comes from the job's type and not
    // from the features.
    Install(model, Settings{});
    ASCII2NUp renderer;
    renderer.readyForRendering(AttributeMap(), AttributeMap());

    kest::test::LogCapture log;
    std::string data = "%!PS-Adobe-3.0\n";
    int type = kDsc;
    EXPECT_FALSE(renderer.executeRendering(data, type));
    EXPECT_EQ(data, "%!PS-Adobe-3.0\n");
    EXPECT_EQ(type, kDsc);
    // N-up asked for and not made is said so.
    EXPECT_EQ(log.single(),
              "ERROR/PDL:  N-up layout not applied: the job is DSC-conforming PostScript; only "
              "plain text is laid out N-up");

    // Empty text has the right type and is still refused: it is not passed to the text renderer,
    // and the type stays as it was.
    data.clear();
    type = kText;
    EXPECT_FALSE(renderer.executeRendering(data, type));
    EXPECT_EQ(type, kText);
    EXPECT_EQ(log.count("ERROR/PDL:  No data to process\n"), 1);

    // Switched off, the renderer refuses even text it would otherwise lay out, and leaves the data
    // as it is.
    renderer.setRendererOperability(false);
    data = "text\n";
    EXPECT_FALSE(renderer.executeRendering(data, type));
    EXPECT_EQ(data, "text\n");
}

TEST_F(StandInTest, RunsA2psWithTheWordsOfTheLayout)
{
    struct Case {
        const char* name;
        Settings settings;
        const char* words;
    };
    // Inches times 72, cut to whole points, choose the medium: 8.5 by 11 is 612 by 792, Letter;
    // 11.7 by 16.54 is 842.4 by 1190.88, so 842 by 1190, A3; 8.5 by 14 is 612 by 1008, which meets
    // the second height of the Legal row.
    const Case cases[] = {
        {"2-up on letter, no outlines",
         {0, 1, 8.5f, 11.0f, 0},
         "[./bin/bin/"
         "a2ps][--rows=1][--columns=2][-M][Letter][--landscape][--borders=no][-o][OUT][-]"},
        {"16-up, no paper features: letter",
         {0, 5, 0, 0, -1},
         "[./bin/bin/"
         "a2ps][--rows=4][--columns=4][-M][Letter][--portrait][--borders=no][-o][OUT][-]"},
        {"9-up with outlines",
         {0, 4, 8.5f, 11.0f, 1},
         "[./bin/bin/a2ps][--rows=3][--columns=3][-M][Letter][--portrait][-o][OUT][-]"},
        {"11.7 by 16.54 inches: 842 by 1190, A3",
         {0, 3, 11.7f, 16.54f, 0},
         "[./bin/bin/a2ps][--rows=2][--columns=3][-M][A3][--landscape][--borders=no][-o][OUT][-]"},
        {"8.5 by 14 inches: legal",
         {0, 2, 8.5f, 14.0f, 0},
         "[./bin/bin/"
         "a2ps][--rows=2][--columns=2][-M][Legal][--portrait][--borders=no][-o][OUT][-]"},
        // A width beyond any number of points is not taken: the paper stays 612 points wide.
        {"a width of 1e30 inches: letter",
         {0, 1, 1e30f, 11.0f, 0},
         "[./bin/bin/"
         "a2ps][--rows=1][--columns=2][-M][Letter][--landscape][--borders=no][-o][OUT][-]"},
    };
    for (const Case& c : cases) {
        // Removes the record of the case before, so that calls() shows this run alone.
        fs::remove(directory_ + "/calls");
        std::string data = "line one\nline two\n";
        int type = kText;
        ASSERT_TRUE(render(c.settings, data, type)) << c.name;
        EXPECT_EQ(type, kDsc) << c.name;
        EXPECT_EQ(data, "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\nshowpage\n%%EOF\n")
            << c.name;
        EXPECT_EQ(kest::test::ReadFile(directory_ + "/stdin"), "line one\nline two\n") << c.name;

        const std::string output = outputPath();
        std::string expected = c.words;
        expected.replace(expected.find("OUT"), 3, output);
        EXPECT_EQ(calls(), (std::vector<std::string>{"A2PS_CONFIG=./bin/etc/a2ps.cfg", expected}))
            << c.name;

        // The output went to a directory of the renderer's own, removed afterwards.
        EXPECT_EQ(fs::path(output).filename(), "ASCII2NUp.a2ps") << c.name;
        // rfind with position 0 can match only at the start, so a result of 0 means the path
        // begins with this prefix.
        EXPECT_EQ(fs::path(output).parent_path().string().rfind("/tmp/ASCII2NUp.", 0), 0u)
            << c.name;
        EXPECT_FALSE(fs::exists(fs::path(output).parent_path())) << c.name;
    }
    EXPECT_EQ(std::getenv("A2PS_CONFIG"), nullptr) << "the configuration is set for a2ps only";
}

// Whatever keeps a2ps from giving a result, the job still succeeds as DSC PostScript, made by the
// text renderer, and the log says once that the pages were not combined.
TEST_F(StandInTest, FallsBackToTheTextRendererWhenNUpFails)
{
    struct Case {
        const char* name;
        Settings settings;
        const char* status;  // the stand-in's exit status; null: a2ps is missing
        const char* output;  // "none": the stand-in writes nothing
        bool ran;
    };
    // The last three rows fail before a2ps is started. 11.69 inches are 841.68 points, cut to 841,
    // and no row is that wide. 11.7 by 8.27 gives 842 by 595, which is A4 lying down, and the
    // table has it upright only.
    const Case cases[] = {
        {"a2ps missing", {}, nullptr, "", false},
        {"a2ps fails", {}, "1", "", true},
        {"a2ps writes nothing", {}, "0", "none", true},
        {"no layout for NUpSetting 6", {0, 6, 0, 0, -1}, "0", "", false},
        {"11.69 inches: 841 points, no medium", {0, 2, 11.69f, 16.54f, -1}, "0", "", false},
        {"a size given landscape", {0, 2, 11.7f, 8.27f, -1}, "0", "", false},
    };
    for (const Case& c : cases) {
        // Installed anew for each case, because the first case deletes the program.
        testsupport::InstallA2psStandIn(directory_);
        if (!c.status)
            fs::remove(directory_ + "/bin/bin/a2ps");
        else
            setenv("STANDIN_STATUS", c.status, 1);
        setenv("STANDIN_OUTPUT", c.output, 1);
        fs::remove(directory_ + "/output-path");

        kest::test::LogCapture log;
        std::string data = "some text\n";
        int type = kText;
        ASSERT_TRUE(render(c.settings, data, type)) << c.name;
        EXPECT_EQ(type, kDsc) << c.name;
        EXPECT_EQ(data.rfind(kTextRendererHead, 0), 0u)
            << c.name << ": not the text renderer's output";
        // The job's own words in the PostScript show that the fallback received the text whole
        // after the a2ps attempt.
        EXPECT_NE(data.find("(some text) l\n"), std::string::npos) << c.name;
        EXPECT_EQ(
            log.count(
                "ERROR/PDL:  N-up rendering failed: the text is printed one page per sheet\n"),
            1)
            << c.name;
        EXPECT_EQ(fs::exists(directory_ + "/calls"), c.ran) << c.name;
        if (c.ran) {
            // The output directory has to go on the failure paths too, not only after a success.
            EXPECT_FALSE(fs::exists(fs::path(outputPath()).parent_path())) << c.name;
        }
    }
}

// Job data that a renderer may only stream, and a rendering that records what it was given.
struct StreamOnlyInput final : kest::RendererInput {
    explicit StreamOnlyInput(std::string bytes) : bytes(std::move(bytes)) {}
    std::size_t size() const override { return bytes.size(); }
    // Gives the whole text as a single piece.
    bool read(const PieceVisitor& visit) const override
    {
        visit(bytes, 0);
        return true;
    }
    // A write that takes fewer bytes than asked counts as a failure; there is no loop for the
    // rest, which is enough for the few bytes used here.
    bool writeTo(int fd) const override
    {
        return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    bool text(std::string& out) const override
    {
        // Counts the requests for the whole text, so the test can show that the a2ps route makes
        // none. The counter is mutable because this method is const.
        ++textCalls;
        out = bytes;
        return true;
    }
    std::string bytes;
    mutable int textCalls = 0;
};

struct RecordingOutput final : kest::RendererOutput {
    bool takeFile(const std::string& path) override
    {
        // Reads the contents at once, since the file's directory is gone by the time renderStream
        // returns. An empty file is refused, which the renderer treats as no output.
        file = kest::test::ReadFile(path);
        return !file.empty();
    }
    void takeText(std::string value) override { text = std::move(value); }
    // A layout is not expected from this renderer; the marker text would fail both comparisons of
    // output.text below.
    void takeLayout(kest::RenderedLayout) override { text = "a layout"; }
    std::string file;
    std::string text;
};

// Streamed, a2ps reads the job from a file the job data was written into and its output file is
// handed on, with the same words and result as the text in memory gives; the text is made only
// for the fallback.
TEST_F(StandInTest, StreamsTheJobThroughA2ps)
{
    // Status 0 takes the a2ps route to its end; status 1 makes the same job fall back to the text
    // renderer.
    for (const char* status : {"0", "1"}) {
        setenv("STANDIN_STATUS", status, 1);
        kest::test::FeatureModel model;
        Install(model, Settings{});
        ASCII2NUp renderer;
        renderer.readyForRendering(AttributeMap(), AttributeMap());
        StreamOnlyInput input("line one\nline two\n");
        RecordingOutput output;
        int type = kText;
        ASSERT_TRUE(renderer.renderStream(input, output, type)) << status;
        EXPECT_EQ(type, kDsc);
        // Holds for both statuses: the job reached a2ps in full even when the run then failed.
        EXPECT_EQ(kest::test::ReadFile(directory_ + "/stdin"), input.bytes);
        if (std::string(status) == "0") {
            EXPECT_EQ(output.file,
                      "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\nshowpage\n%%EOF\n");
            EXPECT_EQ(output.text, "");
            EXPECT_EQ(input.textCalls, 0);
        } else {
            // With status 1 the output file is not offered at all, because the exit status is
            // checked before takeFile.
            EXPECT_EQ(output.file, "");
            EXPECT_EQ(output.text.rfind(kTextRendererHead, 0), 0u);
            EXPECT_EQ(input.textCalls, 1);
        }
        EXPECT_FALSE(fs::exists(fs::path(outputPath()).parent_path()));
    }
}

// The staged a2ps and its configuration, run from the staged tree as the driver runs.
TEST(ASCII2NUp, RealA2psLaysOutTextPagesOnSheets)
{
    // Without the staged program or Ghostscript the test is skipped and not failed, so the suite
    // can run on a machine that has neither.
    const char* stage = std::getenv("KEST_STAGE_DIR");
    if (!stage || !fs::exists(fs::path(stage) / "bin/bin/a2ps")) GTEST_SKIP() << "no staged a2ps";
    if (!kest::test::HaveProgram("gs")) GTEST_SKIP() << "Ghostscript is not installed";
    // Program and configuration are both named by paths relative to the stage directory, so it has
    // to be the working directory.
    testsupport::WorkingDirectory cwd(stage);

    // Ten text pages, each ended by a form feed.
    std::string text;
    for (int page = 1; page <= 10; ++page)
        text +=
            "page " + std::to_string(page) + "\nsecond line (with parentheses) and a tab\there\n\f";
    struct Case {
        int nup;
        int sheets;
    };
    // Sheets are the ten pages divided by the pages on a sheet, rounded up: 10 / 2 is 5, 10 / 4 is
    // 2.5 and so 3, and 10 / 16 is 1.
    for (const Case c : {Case{1, 5}, Case{2, 3}, Case{5, 1}}) {
        Settings settings;
        settings.nup = c.nup;
        settings.widthInches = 8.27f;  // A4: 595 by 841.9, truncated to 842
        settings.heightInches = 11.7f;
        kest::test::FeatureModel model;
        Install(model, settings);
        ASCII2NUp renderer;
        renderer.readyForRendering(AttributeMap(), AttributeMap());
        std::string data = text;
        int type = kText;
        ASSERT_TRUE(renderer.executeRendering(data, type)) << c.nup;
        EXPECT_EQ(type, kDsc);
        EXPECT_EQ(data.rfind("%!PS-Adobe-3.0\n", 0), 0u);
        // The fallback would also return true with the same type, so those checks do not prove
        // that a2ps did the work. This medium and the sheet count do: the fallback prints one page
        // per sheet, which would give ten.
        EXPECT_NE(data.find("%%DocumentMedia: A4 595 842"), std::string::npos);
        EXPECT_EQ(testsupport::GhostscriptPages(data), c.sheets) << c.nup;
    }
}

}  // namespace
