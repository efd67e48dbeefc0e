#include <basekit/Spooling.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <testsupport/TempFolder.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using kest::test::TempFolder;

TEST(RunProgramToFile, StandardOutputGoesToANewFileOnly)
{
    TempFolder folder;
    std::string failure;
    const std::string out = folder.file("out");
    ASSERT_TRUE(kest::RunProgramToFile({"printf", "%s|", "a b", "c"}, out, failure)) << failure;
    EXPECT_EQ(folder.read("out"), "a b|c|");
    struct stat status {};
    ASSERT_EQ(::stat(out.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // An existing file or a link is never written through; the program does not run.
    folder.write("target", "keep");
    fs::create_symlink(folder.file("target"), folder.file("link"));
    for (const char* taken : {"out", "link"}) {
        EXPECT_FALSE(kest::RunProgramToFile({"echo", "x"}, folder.file(taken), failure));
        EXPECT_NE(failure.find("cannot create"), std::string::npos) << failure;
    }
    EXPECT_EQ(folder.read("target"), "keep");
    EXPECT_EQ(folder.read("out"), "a b|c|");

    // A program that fails, or cannot start, is a failure; what it wrote stays.
    EXPECT_FALSE(
        kest::RunProgramToFile({"sh", "-c", "echo part; exit 4"}, folder.file("f"), failure));
    EXPECT_EQ(failure, "sh ended with status 4");
    EXPECT_EQ(folder.read("f"), "part\n");
    EXPECT_FALSE(kest::RunProgramToFile({folder.file("none")}, folder.file("g"), failure));
}

}  // namespace
