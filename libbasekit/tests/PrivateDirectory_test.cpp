/*
 * Covers a temporary directory that lives as long as its object, and the moving of a finished
 * result out to its final name. The first must be closed to other users and vanish with its
 * contents; the second must leave existing names alone, and either refuses a taken name or picks
 * another, depending on the function called. An absent result is refused in both cases.
 */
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
    // Kept outside the block because the path is still needed once the directory object is gone.
    std::string path;
    {
        kest::PrivateDirectory directory("conv", folder.path().string());
        ASSERT_TRUE(directory.made());
        path = directory.path();
        EXPECT_EQ(fs::path(path).parent_path(), folder.path());
        EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all);
        // The file makes the directory non-empty, so its removal at the end of the block has to
        // include the contents.
        folder.write(fs::relative(path, folder.path()) / "inside", "x");
    }
    EXPECT_FALSE(fs::exists(path));
    // The parent does not exist, and it is not created on the way: the object reports that it made
    // nothing.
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
    // A link to nothing looks like a free name to a check that follows links, and writing through
    // it would create the file elsewhere.
    fs::create_symlink(folder.file("elsewhere"), folder.file("dangling"));
    for (const char* name : {"taken", "dangling"})
        EXPECT_FALSE(kest::PlaceFileWithoutReplacing(result, folder.file(name), failure)) << name;
    EXPECT_EQ(folder.read("taken"), "mine");
    EXPECT_FALSE(fs::exists(folder.file("elsewhere")));

    // Nothing written, or nothing in it, is no result.
    folder.write("empty", "");
    EXPECT_FALSE(kest::PlaceFileWithoutReplacing(folder.file("empty"), folder.file("e"), failure));
    EXPECT_FALSE(kest::PlaceFileWithoutReplacing(folder.file("none"), folder.file("n"), failure));
    // A refused result must not leave an empty file behind under the target name.
    EXPECT_FALSE(fs::exists(folder.file("e")));
}

TEST(PrivateDirectory, AResultTakesAFreeNameOfItsOwn)
{
    TempFolder folder;
    std::string failure;
    std::string placed;
    const std::string result = folder.write("result", "%!PS\n");
    ASSERT_TRUE(kest::PlaceFileUnderAFreeName(result, folder.path().string(), "one.gif", ".ps",
                                              placed, failure));
    // With the name free, the result is simply stem plus suffix.
    EXPECT_EQ(placed, folder.file("one.gif.ps"));
    // Taken by a leftover file or link: another name, what is there stays as it is.
    fs::create_symlink(folder.file("elsewhere"), folder.file("two.gif.ps"));
    ASSERT_TRUE(kest::PlaceFileUnderAFreeName(result, folder.path().string(), "two.gif", ".ps",
                                              placed, failure))
        << failure;
    EXPECT_NE(placed, folder.file("two.gif.ps"));
    EXPECT_EQ(folder.read(fs::path(placed).filename()), "%!PS\n");
    EXPECT_FALSE(fs::exists(folder.file("elsewhere")));
    // A stem longer than a directory entry takes is cut.
    ASSERT_TRUE(kest::PlaceFileUnderAFreeName(result, folder.path().string(), std::string(300, 'n'),
                                              ".a2ps", placed, failure))
        << failure;
    // 300 characters and the five of the suffix make 305, above the 255 bytes that common file
    // systems allow for one name.
    EXPECT_LE(fs::path(placed).filename().string().size(), 255u);
    // Nothing written is no result, whatever the names.
    EXPECT_FALSE(kest::PlaceFileUnderAFreeName(folder.file("none"), folder.path().string(), "x",
                                               ".ps", placed, failure));
}

}  // namespace
