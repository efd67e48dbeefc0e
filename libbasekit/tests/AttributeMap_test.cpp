/*
 * Pins down what callers of AttributeMap may rely on. The typed readers return whether the key is
 * present, not whether its value made sense, and store the default only for a missing key. Further
 * tests cover exact key matching, the byte order of the entries, access by index and independent
 * copies.
 */
#include <basekit/AttributeMap.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(AttributeMap, BoolReader)
{
    struct Case {
        const char* value;
        bool expected;
    };
    const Case cases[] = {{"True", true}, {"true", true}, {"TRUE", true},   {"1", false},
                          {"yes", false}, {"", false},    {"Truely", false}};
    for (const Case& c : cases) {
        AttributeMap map;
        map["Flag"] = c.value;
        // Starts from the wrong answer, which is also the default, so a reader that leaves out
        // alone or falls back fails the check.
        bool out = !c.expected;
        EXPECT_TRUE(map.loadMapVariable("Flag", out, !c.expected)) << c.value;
        EXPECT_EQ(out, c.expected) << c.value;
    }
    AttributeMap empty;
    bool out = false;
    EXPECT_FALSE(empty.loadMapVariable("Flag", out, true));
    EXPECT_TRUE(out);
}

TEST(AttributeMap, NumberReaders)
{
    AttributeMap map;
    map["Letters"] = "abc";
    map["Count"] = "12";
    map["Scale"] = "2.5";
    map["Empty"] = "";

    int count = -1;
    // The key is present, so the result is true and the value 0; the default of 7 must not appear.
    EXPECT_TRUE(map.loadMapVariable("Letters", count, 7));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(map.loadMapVariable("Count", count, 7));
    EXPECT_EQ(count, 12);
    EXPECT_FALSE(map.loadMapVariable("Missing", count, 7));
    EXPECT_EQ(count, 7);

    double scale = -1;
    EXPECT_TRUE(map.loadMapVariable("Scale", scale, 9.0));
    EXPECT_EQ(scale, 2.5);
    // An empty value counts as present too and reads as 0, not as the default.
    EXPECT_TRUE(map.loadMapVariable("Empty", scale, 9.0));
    EXPECT_EQ(scale, 0.0);
    EXPECT_FALSE(map.loadMapVariable("Missing", scale, 9.0));
    EXPECT_EQ(scale, 9.0);
}

TEST(AttributeMap, TextReaders)
{
    AttributeMap map;
    map["Name"] = L"Cr\u00E8me";

    std::string text = "old";
    EXPECT_TRUE(map.loadMapVariable("Name", text, "default"));
    // The value was stored as wide text and comes back as UTF-8, where U+00E8 takes the two bytes
    // C3 A8.
    EXPECT_EQ(text, "Cr\xC3\xA8me");
    EXPECT_FALSE(map.loadMapVariable("Missing", text, "default"));
    EXPECT_EQ(text, "default");
    // A null default must empty the string, which still holds "default" from the check before.
    EXPECT_FALSE(map.loadMapVariable("Missing", text, nullptr));
    EXPECT_EQ(text, "");

    const char* pointer = nullptr;
    EXPECT_TRUE(map.loadMapVariable("Name", pointer, "default"));
    EXPECT_STREQ(pointer, "Cr\xC3\xA8me");
    const char* fallback = "fallback";
    EXPECT_FALSE(map.loadMapVariable("Missing", pointer, fallback));
    // Compares addresses, not text: the caller's own default pointer has to come back.
    EXPECT_EQ(pointer, fallback);

    UnicodeString value("old");
    EXPECT_TRUE(map.loadMapVariable("Name", value));
    EXPECT_STREQ(value.wc_str(), L"Cr\u00E8me");
    // Without a default, a missing key clears the old value.
    EXPECT_FALSE(map.loadMapVariable("Missing", value));
    EXPECT_TRUE(value.empty());
    EXPECT_FALSE(map.loadMapVariable("Missing", value, UnicodeString("given")));
    EXPECT_STREQ(value.c_str(), "given");
}

TEST(AttributeMap, KeysAreExactAndEndAtNul)
{
    AttributeMap map;
    map["Key"] = "v";
    int unused = 0;
    EXPECT_FALSE(map.loadMapVariable("key", unused, 0));
    // The length of 8 carries the NUL and the tail into the string; the lookup must stop at the
    // NUL and find "Key".
    EXPECT_TRUE(map.loadMapVariable(std::string("Key\0tail", 8), unused, 0));

    EXPECT_EQ(map.size(), 1u);
    // Merely naming a key in brackets adds an empty entry.
    map["Other"];
    EXPECT_EQ(map.size(), 2u);
    EXPECT_TRUE(map["Other"].empty());
    map.removeMapVariable("Other");
    // Removing a key that is not there must change nothing.
    map.removeMapVariable("Never there");
    EXPECT_EQ(map.size(), 1u);
    map.clear();
    EXPECT_TRUE(map.empty());
}

// The order is that of strcmp on unsigned bytes: a prefix before its extensions, bytes above 0x7F
// after ASCII, whatever the length; and every key is found again.
TEST(AttributeMap, OrderIsByteWiseOverPrefixesAndHighBytes)
{
    const std::vector<std::string> sorted = {"",      "A", "AB",       "ABC",
                                             "Ab",    "B", "a",        "ab",
                                             "a\x7F", "b", "\xC3\xA9", "\xC3\xA9t\xC3\xA9",
                                             "\xFF"};
    AttributeMap map;
    // Inserts from last to first, so the expected order cannot come from insertion. Each value is
    // built from its key, which exposes a lookup that lands on the wrong entry.
    for (auto key = sorted.rbegin(); key != sorted.rend(); ++key) map[*key] = *key + "=";
    std::vector<std::string> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    EXPECT_EQ(keys, sorted);
    for (const std::string& key : sorted) {
        std::string value;
        EXPECT_TRUE(map.loadMapVariable(key, value, nullptr)) << key;
        EXPECT_EQ(value, key + "=");
    }
    std::string value;
    // Near misses: "AB " sorts between "AB" and "ABC", and "\xC3" is only the first byte of a
    // stored key.
    EXPECT_FALSE(map.loadMapVariable("AB ", value, nullptr));
    EXPECT_FALSE(map.loadMapVariable("\xC3", value, nullptr));
}

TEST(AttributeMap, IndexAccessInByteOrder)
{
    AttributeMap map;
    map["a"] = "lower";
    map["B"] = "upper";

    std::string key;
    std::string value;
    ASSERT_TRUE(map.fetchAttributeValueByIndex(0, key, value));
    EXPECT_EQ(key, "B");  // upper-case sorts first
    EXPECT_EQ(value, "upper");
    UnicodeString unicodeValue;
    ASSERT_TRUE(map.fetchAttributeValueByIndex(1, key, unicodeValue));
    EXPECT_EQ(key, "a");
    EXPECT_STREQ(unicodeValue.c_str(), "lower");

    key = "untouched";
    // With two entries, 2 is the first index out of range, and the outputs must stay as they were.
    EXPECT_FALSE(map.fetchAttributeValueByIndex(2, key, value));
    EXPECT_EQ(key, "untouched");
    ASSERT_TRUE(
        map.fetchAttributeValueByIndex(-3, key, value));  // a negative index gives the first
    EXPECT_EQ(key, "B");

    EXPECT_EQ(map(1), "a");
    EXPECT_EQ(map(5), "");
    EXPECT_STREQ(map[1L].c_str(), "lower");
    // The write must reach neither the map nor the next out-of-range result, so index 8 still
    // reads empty and the size stays 2.
    map[7L] = "written through an out-of-range result";
    EXPECT_TRUE(map[8L].empty());
    EXPECT_EQ(map.size(), 2u);

    AttributeMap empty;
    // A negative index gives the first entry only if there is one.
    EXPECT_FALSE(empty.fetchAttributeValueByIndex(-1, key, value));
    EXPECT_EQ(empty(-1), "");
}

TEST(AttributeMap, CopyAndDump)
{
    AttributeMap map;
    map["b"] = "2";
    map["a"] = "1";
    AttributeMap copy;
    // Assignment must replace the old entries, not merge with them, so "stale" has to vanish.
    copy["stale"] = "x";
    copy = map;
    // Changed after the copy, so the dump must still show "a == 1"; it also lists "a" first
    // although "b" was added before it.
    map["a"] = "changed";
    EXPECT_EQ(copy.size(), 2u);

    testing::internal::CaptureStdout();
    copy.dumpStringMapContents();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "a == 1\nb == 2\n");
}

}  // namespace
