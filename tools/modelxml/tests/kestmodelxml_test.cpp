// Runs the built kestmodelxml on a small document and patches, and checks the bytes it writes.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Runs the built tool as a child process in a fresh folder per test and judges its exit status,
// out.xml and what it wrote to standard error. This variable is handed to posix_spawn so that the
// tool gets the environment of the test.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The layout matters as much as the names: the expected texts compare line breaks and the steps of
// two blanks too. The comment stands outside the root, where /comment() selects it.
const char kBase[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- base -->
<Features>
  <Feature Name="Size">
    <Option Name="A4"/>
    <Option Name="Custom"/>
  </Feature>
  <Feature Name="Fax Quality">
    <Option Name="Standard"/>
    <Option Name="Fine"/>
  </Feature>
</Features>
)";

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KestModelXmlTest : public testing::Test {
  protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's name over the X's, so this is an array of its own and not a
        // pointer to a literal.
        char pattern[] = "/tmp/kest-modelxml-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        std::ofstream(dir / "base.xml") << kBase;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the tool on base.xml with the patch (none when empty); the exit status.
    int run(const std::string& patch)
    {
        std::vector<std::string> args = {KESTMODELXML_PATH, "-o", (dir / "out.xml").string(),
                                         (dir / "base.xml").string()};
        if (!patch.empty()) {
            std::ofstream(dir / "patch.txt") << patch;
            args.push_back((dir / "patch.txt").string());
        }
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change after this.
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const std::string errPath = (dir / "stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard error goes to a file that is emptied at each start, so errors() shows the
        // latest run alone in a test that runs the tool many times.
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t child = -1;
        EXPECT_EQ(::posix_spawn(&child, KESTMODELXML_PATH, &actions, nullptr, argv.data(), environ),
                  0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A tool ended by a signal gives -1, which matches none of the expected statuses.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() const { return ReadAll(dir / "out.xml"); }
    std::string errors() const { return ReadAll(dir / "stderr"); }

    fs::path dir;
};

TEST_F(KestModelXmlTest, WithoutPatchCopiesTheBytes)
{
    ASSERT_EQ(run(""), 0);
    EXPECT_EQ(output(), kBase);
}

TEST_F(KestModelXmlTest, AppliesEditsInOrderKeepingTheLayout)
{
    // The edits build on each other: Super is indented like Standard after Fine is gone, A5 and A6
    // come from one fragment written over two lines, and the value of set keeps its inner blank.
    // The first line is a comment and changes nothing.
    ASSERT_EQ(
        run("# Fine is not offered\n"
            "remove //Feature[@Name='Fax Quality']/Option[@Name='Fine']\n"
            "insert-before //Option[@Name='Custom'] <Option Name=\"A5\"/>\\\n"
            "<Option Name=\"A6\"/>\n"
            "insert-after //Feature[@Name='Size']/Option[@Name='Custom'] <Option Name=\"B5\"/>\n"
            "append //Feature[@Name='Fax Quality'] <Option Name=\"Super\"/>\n"
            "set //Feature[@Name='Size'] DefaultValue A 4\n"
            "remove /comment()\n"),
        0)
        << errors();
    EXPECT_EQ(output(), R"(<?xml version="1.0" encoding="UTF-8"?>
<Features>
  <Feature Name="Size" DefaultValue="A 4">
    <Option Name="A4"/>
    <Option Name="A5"/>
    <Option Name="A6"/>
    <Option Name="Custom"/>
    <Option Name="B5"/>
  </Feature>
  <Feature Name="Fax Quality">
    <Option Name="Standard"/>
    <Option Name="Super"/>
  </Feature>
</Features>
)");
}

TEST_F(KestModelXmlTest, RefusesEditsThatDoNothingOrAreMalformed)
{
    const struct {
        const char* patch;
        const char* message;
    } cases[] = {
        {"remove //Option[@Name='Letter']\n", "patch.txt:1: selects nothing"},
        {"\n\nreplace //Option <Option/>\n", "patch.txt:3: unknown edit \"replace\""},
        {"insert-before //Option[@Name='A4'] <Option>\n", "not well-formed XML"},
        {"insert-before //Option[@Name='A4']\n", "missing XML fragment"},
        {"remove //Option[@Name='A4'\n", "unbalanced selector"},
        {"remove //Option[[\n", "unbalanced selector"},
        {"set //Feature DefaultValue\n", "set needs an attribute and a value"},
        {"remove //Option \\\n", "the last line is continued"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.patch), 1) << c.patch;
        EXPECT_NE(errors().find(c.message), std::string::npos) << c.patch << errors();
    }
}

TEST_F(KestModelXmlTest, RefusesADamagedBase)
{
    std::ofstream(dir / "base.xml") << "<Features><Feature></Features>";
    // A patch is needed here: without one the base would be copied without being parsed.
    EXPECT_EQ(run("remove //Feature\n"), 1);
    EXPECT_NE(errors().find("not a well-formed XML document"), std::string::npos);
}

}  // namespace
