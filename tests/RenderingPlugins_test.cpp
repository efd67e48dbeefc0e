// Jobs printed through the real kestrun, product plugin and sample model with the rendering
// plug-ins at work: a PostScript job imposed as a booklet, a text job laid out 4-up by a2ps, and
// the same text job when a2ps is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#if defined(KEST_PRODUCT_PLUGIN)

#include <testsupport/ChildProcess.h>
#include <testsupport/Ghostscript.h>

#include "SampleInstallation.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;

std::string EightPages()
{
    std::string job =
        "%!PS-Adobe-3.0\n%%Creator: kestrun tests\n%%Pages: 8\n%%EndComments\n"
        "%%BeginProlog\n/Title { /Helvetica findfont 48 scalefont setfont moveto show } "
        "def\n%%EndProlog\n"
        "%%BeginSetup\n%%EndSetup\n";
    for (int page = 1; page <= 8; ++page) {
        const std::string n = std::to_string(page);
        job += "%%Page: " + n + " " + n +
               "\n%%BeginPageSetup\n/pagesave save def\n%%EndPageSetup\n(Page " + n +
               ") 72 600 Title\npagesave restore\nshowpage\n";
    }
    return job + "%%Trailer\n%%EOF\n";
}

// Ten short text pages, each ended by a form feed.
std::string TenTextPages()
{
    std::string text;
    for (int page = 1; page <= 10; ++page)
        text += "Text page " + std::to_string(page) + "\n(a line with parentheses)\n\f";
    return text;
}

// The PostScript of a print stream: from its "%!PS-Adobe-3.0" line to its last "%%EOF" line,
// without the transmit header and the PJL around it.
std::string PostScriptOf(const std::string& stream)
{
    const std::size_t start = stream.find("%!PS-Adobe-3.0\n");
    const std::size_t end = stream.rfind("%%EOF\n");
    if (start == std::string::npos || end == std::string::npos || end < start) return {};
    return stream.substr(start, end + 6 - start);
}

kest::test::GhostscriptRun Render(const Installation& installation, const std::string& postscript)
{
    installation.writeFile("render.ps", postscript);
    return kest::test::RenderWithGhostscript((installation.root() / "render.ps").string());
}

class RenderingPlugins : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!kest::test::HaveProgram("gs")) GTEST_SKIP() << "Ghostscript is not installed";
    }

    SampleInstallation sample;
};

TEST_F(RenderingPlugins, BookletImposesThePrintedJob)
{
    Installation& installation = sample.installation();
    installation.writeFile("eight.ps", EightPages());
    const PrintResult result = sample.print("eight.ps", {"PageLayout=BookletLayout"});
    ASSERT_EQ(result.run.exitStatus, 0) << installation.log();
    ASSERT_FALSE(result.spooled.empty()) << installation.log();

    // The PJL job around the PostScript is kept, the procedure set is in, the pages are in booklet
    // order on four sheet sides.
    EXPECT_NE(result.spooled.find("\x1B%-12345X@PJL JOB\n"), std::string::npos);
    const std::string trailer = "\x1B%-12345X@PJL EOJ\n\x1B%-12345X\n";
    EXPECT_EQ(result.spooled.substr(result.spooled.size() - trailer.size()), trailer);
    EXPECT_NE(result.spooled.find("%%CVQ C3DBMIncluded\n"), std::string::npos);
    std::vector<std::string> sides;
    for (std::size_t at = result.spooled.find("\n%%Page: "); at != std::string::npos;
         at = result.spooled.find("\n%%Page: ", at + 1))
        sides.push_back(result.spooled.substr(at + 9, result.spooled.find('\n', at + 1) - at - 9));
    EXPECT_EQ(sides, (std::vector<std::string>{"8 1", "2 2", "6 3", "4 4"}));

    const kest::test::GhostscriptRun rendering = Render(installation, PostScriptOf(result.spooled));
    EXPECT_EQ(rendering.status, 0) << rendering.messages;
    EXPECT_EQ(rendering.pages, 4);
    EXPECT_EQ(rendering.messages, "");
}

TEST_F(RenderingPlugins, TextIsLaidOutFourUpByA2ps)
{
    Installation& installation = sample.installation();
    ASSERT_TRUE(fs::exists(installation.root() / "bin/bin/a2ps")) << "a2ps is not staged";
    installation.writeFile("pages.txt", TenTextPages());
    const PrintResult result = sample.print("pages.txt", {"NUpSetting=NUp4"});
    ASSERT_EQ(result.run.exitStatus, 0) << installation.log();
    ASSERT_FALSE(result.spooled.empty()) << installation.log();

    const std::string postscript = PostScriptOf(result.spooled);
    EXPECT_NE(postscript.find("%%Creator: a2ps"), std::string::npos);
    EXPECT_EQ(postscript.find("%%Creator:  Corvane Unix Print Driver"), std::string::npos);
    const kest::test::GhostscriptRun rendering = Render(installation, postscript);
    EXPECT_EQ(rendering.status, 0) << rendering.messages;
    EXPECT_EQ(rendering.pages, 3) << "ten text pages, four to a sheet";
    EXPECT_FALSE(installation.logContains("N-up rendering failed"));
}

TEST_F(RenderingPlugins, TextFallsBackToOnePagePerSheetWithoutA2ps)
{
    Installation& installation = sample.installation();
    std::error_code ignored;
    fs::remove(installation.root() / "bin/bin/a2ps", ignored);
    installation.writeFile("pages.txt", TenTextPages());
    const PrintResult result = sample.print("pages.txt", {"NUpSetting=NUp4"});
    ASSERT_EQ(result.run.exitStatus, 0) << installation.log();
    ASSERT_FALSE(result.spooled.empty()) << installation.log();

    const std::string postscript = PostScriptOf(result.spooled);
    EXPECT_NE(postscript.find("%%Creator:  Corvane Unix Print Driver"), std::string::npos)
        << "the text goes out as PostScript, never raw";
    const kest::test::GhostscriptRun rendering = Render(installation, postscript);
    EXPECT_EQ(rendering.status, 0) << rendering.messages;
    EXPECT_EQ(rendering.pages, 10);
    EXPECT_TRUE(installation.logContains("ERROR/PDL:  Cannot start ./bin/bin/a2ps"));
    EXPECT_TRUE(installation.logContains(
        "ERROR/PDL:  N-up rendering failed: the text is printed one page per sheet"));
}

}  // namespace
}  // namespace kest::e2e

#endif  // KEST_PRODUCT_PLUGIN
