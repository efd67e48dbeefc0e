/*
 * Checks how media table text turns into sizes that are found by table name and media name. Two
 * tests feed MediaTable from string streams, one with good text and one with broken lines whose
 * messages are read back through InProcessLog. The last test puts the same good text in a
 * temporary file, names that file in an environment variable and queries the shared lookup.
 */
#include <kestrun/AbstractMediaLookup.h>
#include <kestrun/MediaTable.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "InProcessLog.h"

namespace {

// Mixes CRLF and LF endings, an indented entry, a blank line and a comment, all of which the
// loader has to accept. The A4 entry is repeated in the second table with 99999, so a lookup that
// took the later entry would show.
const char* const kTable =
    "# media of the sample models\r\n"
    "[Quenby-Media]\r\n"
    "na_letter_8.5x11in   21590  27940  8.5   11\r\n"
    "  iso_a4_210x297mm   21000  29700  8.27  11.69\n"
    "\n"
    "[Fennick-Media]\n"
    "iso_a4_210x297mm     21000  29700  8.27  11.69\n"
    "iso_a4_210x297mm     99999  99999  9     9\n";

TEST(MediaTableTest, SizesByTableAndName)
{
    std::istringstream in(kTable);
    kest::MediaTable table;
    table.load(in, "media.tbl");
    EXPECT_TRUE(table.hasTable("Quenby-Media"));
    EXPECT_FALSE(table.hasTable("Lanyard-Media"));

    const kest::MediaSize* letter = table.find("Quenby-Media", "na_letter_8.5x11in");
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->width, 21590);
    EXPECT_EQ(letter->height, 27940);
    EXPECT_FLOAT_EQ(letter->widthInches, 8.5f);
    EXPECT_FLOAT_EQ(letter->heightInches, 11.0f);
    ASSERT_NE(table.find("Quenby-Media", "iso_a4_210x297mm"), nullptr);
    EXPECT_FLOAT_EQ(table.find("Quenby-Media", "iso_a4_210x297mm")->heightInches, 11.69f);
    EXPECT_EQ(table.find("Fennick-Media", "iso_a4_210x297mm")->width, 21000);  // first entry holds
    EXPECT_EQ(table.find("Fennick-Media", "na_letter_8.5x11in"), nullptr);
    EXPECT_EQ(table.find("Lanyard-Media", "iso_a4_210x297mm"), nullptr);
}

TEST(MediaTableTest, MalformedLinesAreLoggedAndSkipped)
{
    InProcessLog log;
    std::istringstream in(
        "orphan 1 2 3 4\n"
        "[Quenby-Media]\n"
        "good 100 200 1 2\n"
        "short 100 200 1\n"
        "long 100 200 1 2 3\n"
        "letters 1OO 200 1 2\n"
        "negative -100 200 1 2\n"
        "zero 100 200 0 2\n"
        "infinite 100 200 inf 2\n"
        "[]\n"
        "afterbadheading 100 200 1 2\n");
    kest::MediaTable table;
    table.load(in, "media.tbl");
    EXPECT_NE(table.find("Quenby-Media", "good"), nullptr);
    // The last name is looked up here too because a bad heading must close the current table, not
    // leave it open for the entries below.
    for (const char* name :
         {"short", "long", "letters", "negative", "zero", "infinite", "afterbadheading"}) {
        EXPECT_EQ(table.find("Quenby-Media", name), nullptr) << name;
    }
    EXPECT_TRUE(log.contains("ERROR/MediaLookup:  media.tbl:1:  Media entry outside a table"));
    for (int line : {4, 5, 6, 7, 8, 9}) {
        EXPECT_TRUE(log.contains("media.tbl:" + std::to_string(line) + ":  Malformed media entry"))
            << line;
    }
    EXPECT_TRUE(log.contains("media.tbl:10:  Malformed table heading"));
    EXPECT_TRUE(log.contains("media.tbl:11:  Media entry outside a table"));
}

// The process's lookup reads the file the setting names, once, and answers under both names.
TEST(MediaLookupTest, ProcessLookupReadsTheConfiguredTable)
{
    char pattern[] = "/tmp/kestrun_media_XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    // The temporary stream ends with this statement, which flushes and closes the file before the
    // lookup reads it.
    std::ofstream(pattern) << kTable;
    // Must come before the first createAbstractMediaLookup call, since the file is read only once.
    setenv("KEST_MediaTablePath", pattern, 1);

    AbstractMediaLookup* lookup = createAbstractMediaLookup();
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(createAbstractMediaLookup(), lookup);
    EXPECT_TRUE(lookup->hasMediaTable("Quenby-Media"));

    int width = 0, height = 0;
    float widthInches = 0, heightInches = 0;
    EXPECT_TRUE(lookup->getMediaDimensions("Quenby-Media", "na_letter_8.5x11in", width, height));
    EXPECT_EQ(width, 21590);
    EXPECT_EQ(height, 27940);
    EXPECT_TRUE(lookup->lookupMediaDimensionsInches("Quenby-Media", "iso_a4_210x297mm", widthInches,
                                                    heightInches));
    EXPECT_FLOAT_EQ(widthInches, 8.27f);
    EXPECT_TRUE(lookup->getMediaSizeInches("Quenby-Media", "na_letter_8.5x11in", &widthInches,
                                           &heightInches));
    EXPECT_FLOAT_EQ(heightInches, 11.0f);

    // No entry has the size -1, so these values show that a failed lookup leaves both outputs
    // alone, even height when only the width pointer is null.
    width = height = -1;
    EXPECT_FALSE(lookup->lookupMediaDimensions("Quenby-Media", "custom", width, height));
    EXPECT_FALSE(lookup->getMediaDimensions("Lanyard-Media", "iso_a4_210x297mm", &width, &height));
    EXPECT_FALSE(
        lookup->getMediaDimensions("Quenby-Media", "na_letter_8.5x11in", nullptr, &height));
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);

    unsetenv("KEST_MediaTablePath");
    unlink(pattern);
}

}  // namespace
