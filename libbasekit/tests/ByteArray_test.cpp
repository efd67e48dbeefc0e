/*
 * Pins down how ByteArray converts to and from hex, stores 32-bit values, edits by position,
 * searches and treats zero bytes. Many inputs sit on an edge, such as an odd digit, an index past
 * the end or an empty array. bytesOf compares by size, so it also sees zero bytes, at which a C
 * string comparison would stop.
 */
#include <basekit/ByteArray.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<unsigned char> bytesOf(const ByteArray& array)
{
    return std::vector<unsigned char>(array.data(), array.data() + array.size());
}

TEST(ByteArray, HexDumpUsesTwoUpperCaseDigitsPerByte)
{
    ByteArray array;
    array = std::vector<int>{0x00, 0xAB, 0x0F, 0x1FF};  // low 8 bits only
    std::string hex = "stale";
    array.getASCIIHex(hex);
    EXPECT_EQ(hex, "00AB0FFF");
    // An empty array still overwrites the output, so no digits of the previous dump remain.
    ByteArray().getASCIIHex(hex);
    EXPECT_EQ(hex, "");
}

TEST(ByteArray, HexLoadStopsAtTheFirstPairThatDoesNotConvert)
{
    const struct {
        const char* text;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"0a1B", {0x0A, 0x1B}},
        {"0aG1ff", {0x0A}},              // "G1" converts nothing
        {"0a1Gff", {0x0A, 0x01, 0xFF}},  // "1G" converts its first digit alone
        {"0a1", {0x0A, 0x01}},           // the odd last digit is read alone
        {"", {}},
    };
    for (const auto& c : cases) {
        // Starts with content to show that loading replaces it, even when the text is empty.
        ByteArray array("previous content");
        array.loadASCIIHex(std::string(c.text));
        EXPECT_EQ(bytesOf(array), c.bytes) << c.text;
    }
    ByteArray fromArray;
    fromArray.loadASCIIHex(ByteArray("ff00"));
    EXPECT_EQ(bytesOf(fromArray), (std::vector<unsigned char>{0xFF, 0x00}));
}

TEST(ByteArray, ThirtyTwoBitValuesAreBigEndian)
{
    ByteArray array;
    array.resize(6L, 0xEE);
    // Writes indices 1 to 4, high byte first. The 0xEE on either side shows that the neighbours
    // are untouched.
    array.assign(1, 0x12345678u);
    EXPECT_EQ(bytesOf(array), (std::vector<unsigned char>{0xEE, 0x12, 0x34, 0x56, 0x78, 0xEE}));
    EXPECT_EQ(array.at(1), 0x12345678u);
    // Past the end nothing is read or written.
    EXPECT_EQ(array.at(4), 0x78EE0000u);
    // The read above filled its missing low bytes with zeros. This write would also cross the end,
    // and byte 5 keeps its 0xEE. Index 6 is one past the end and reads as 0.
    array.assign(4, 0xFFFFFFFFu);
    EXPECT_EQ(array[5], 0xEE);
    EXPECT_EQ(array[6], 0);
}

TEST(ByteArray, EditingByPositions)
{
    ByteArray array("0123456789");
    // Removes indices 2, 3 and 4, the text "234"; the byte at the end position stays.
    array.erase(2, 5);  // an end position, not a count
    EXPECT_STREQ(array.c_str(), "0156789");
    array.insert(2, "abc", 3);
    EXPECT_STREQ(array.c_str(), "01abc56789");
    // A position beyond the end appends.
    array.insert(99, "!", 1);
    EXPECT_STREQ(array.c_str(), "01abc56789!");
    array.assign(0, static_cast<unsigned char>('X'));
    array += static_cast<unsigned char>('?');
    array += std::string("s");
    // A null text adds nothing.
    array += static_cast<const char*>(nullptr);
    array.append("tail", 2);
    EXPECT_STREQ(array.c_str(), "X1abc56789!?sta");
    // The source is the array that grows: 15 bytes become 30, so the append must not lose or
    // re-read its own content.
    array += array;
    EXPECT_STREQ(array.c_str(), "X1abc56789!?staX1abc56789!?sta");
    int smaller = 3;
    array.resize(smaller, 0);
    EXPECT_STREQ(array.c_str(), "X1a");
}

TEST(ByteArray, FindReturnsTheFirstWholeMatch)
{
    const ByteArray array("abcabcab");
    EXPECT_EQ(array.find(ByteArray("bc"), 0), 1);
    // The result counts from the start of the array, not from the start position: the match is at
    // 4, not 2.
    EXPECT_EQ(array.find(ByteArray("bc"), 2), 4);
    EXPECT_EQ(array.find(ByteArray("abc"), 6), -1);  // longer than what is left
    EXPECT_EQ(array.find(ByteArray("x"), 0), -1);
    EXPECT_EQ(array.find(ByteArray(""), 0), -1);
    EXPECT_EQ(array.find(ByteArray("a"), 100), -1);
}

TEST(ByteArray, KeepsNulBytesWhileCStringStopsAtTheFirst)
{
    ByteArray array;
    array = std::string("ab\0cd", 5);
    EXPECT_EQ(array.size(), 5);
    EXPECT_STREQ(array.c_str(), "ab");

    unsigned char* raw = nullptr;
    long count = 0;
    array.getRawData(&raw, count);
    // The caller owns the buffer from getRawData. The array form of unique_ptr frees it with
    // delete[], also when the next assertion ends the test.
    std::unique_ptr<unsigned char[]> owned(raw);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), 5), std::string("ab\0cd", 5));

    ByteArray copy(array);
    EXPECT_EQ(bytesOf(copy), bytesOf(array));
    ByteArray empty;
    unsigned char* untouched = nullptr;
    // With nothing to copy, neither argument is written: the pointer stays null and count keeps
    // the 5 from above.
    empty.getRawData(&untouched, count);
    EXPECT_EQ(untouched, nullptr);
    EXPECT_EQ(count, 5);
}

}  // namespace
