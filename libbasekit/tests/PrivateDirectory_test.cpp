#include <basekit/PrivateDirectory.h>
#include <gtest/gtest.h>
#include <testsupport/TempFolder.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using kest::test::TempFolder;

TEST(PrivateDirectory, IsPrivateAndGoesWithItsFiles)
{
    TempFolder folder;
    std::string path;
    {
        kest::PrivateDirectory directory("conv", folder.path().string());
        ASSERT_TRUE(directory.made());
        path = directory.path();
        EXPECT_EQ(fs::path(path).parent_path(), folder.path());
        EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all);
        folder.write(fs::relative(path, folder.path()) / "inside", "x");
    }
    EXPECT_FALSE(fs::exists(path));
    kest::PrivateDirectory missing("conv", folder.file("absent"));
    EXPECT_FALSE(missing.made());
}

TEST(PrivateDirectory, PlacingAResultNeverReplacesOrFollows)
{
    TempFolder folder;
    std::string failure;
    const std::string result = folder.write("result", "%!PS\n");
    ASSERT_TRUE(kest::PlaceFileWithoutReplacing(result, folder.file("placed"), failure));
    EXPECT_EQ(folder.read("placed"), "%!PS\n");

    folder.write("taken", "mine");
    fs::create_symlink(folder.file("elsewhere"), folder.file("dangling"));
    for (const char* name : {"taken", "dangling"})
        EXPECT_FALSE(kest::PlaceFileWithoutReplacing(result, folder.file(name), failure)) << name;
    EXPECT_EQ(folder.read("taken"), "mine");
    EXPECT_FALSE(fs::exists(folder.file("elsewhere")));

    // Nothing written, or nothing in it, is no result.
    folder.write("empty", "");
    EXPECT_FALSE(kest::PlaceFileWithoutReplacing(folder.file("empty"), folder.file("e"), failure));
    EXPECT_FALSE(kest::PlaceFileWithoutReplacing(folder.file("none"), folder.file("n"), failure));
    EXPECT_FALSE(fs::exists(folder.file("e")));
}

}  // namespace
