#include <basekit/RegularFile.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <testsupport/TempFolder.h>

#include <string>

namespace {

using kest::test::TempFolder;

// Only a regular file is read, within the limit; anything else is refused at once with the reason,
// a FIFO nobody writes to included.
TEST(RegularFile, OnlyARegularFileWithinTheLimitIsRead)
{
    TempFolder folder;
    folder.write("script", "press Print\n");
    folder.write("long", std::string(101, 'x'));
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    std::string text;
    std::string failure;
    ASSERT_TRUE(kest::ReadRegularFile(folder.file("script"), 100, text, failure)) << failure;
    EXPECT_EQ(text, "press Print\n");

    struct Case {
        std::string path;
        std::string failure;
    };
    const Case cases[] = {
        {folder.file("fifo"), "not a regular file"},
        {folder.path().string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {folder.file("long"), "larger than 100 bytes"},
        {folder.file("none"), "No such file or directory"},
    };
    for (const Case& c : cases) {
        text = "stale";
        EXPECT_FALSE(kest::ReadRegularFile(c.path, 100, text, failure)) << c.path;
        EXPECT_EQ(failure, c.failure) << c.path;
        EXPECT_EQ(text, "");
    }
}

}  // namespace
