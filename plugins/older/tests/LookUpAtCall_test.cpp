#include <olderplugin/LookUpAtCall.h>

#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using LengthOf = std::size_t (*)(const char*);

TEST(LookUpAtCall, FindsALoadedRoutineWithoutLogging)
{
    kest::test::LogCapture log;
    auto length = older::LookUpAtCall<LengthOf>("strlen", {2, "LookUpTest", "No ", "; skipped"});
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("four"), 4U);
    EXPECT_TRUE(log.take().empty());
}

// Absent, the caller gets null and its own text is logged at its level, the name between the
// caller's words; a text with nothing after the name ends at the name.
TEST(LookUpAtCall, AbsentNameIsLoggedInTheCallersWordsAndSkipped)
{
    kest::test::LogCapture log;
    EXPECT_EQ(older::LookUpAtCall("NoObjectDefinesThis",
                                  {2, "LookUpTest", "The plugin has no ", "; skipped"}),
              nullptr);
    EXPECT_EQ(log.single(), "ERROR/LookUpTest:  The plugin has no NoObjectDefinesThis; skipped");
    EXPECT_EQ(older::LookUpAtCall<const char* const*>("NoObjectDefinesThis",
                                                      {3, "LookUpTest", "The plugin exports no "}),
              nullptr);
    EXPECT_NE(log.single().find("LookUpTest:  The plugin exports no NoObjectDefinesThis"),
              std::string::npos);
}

}  // namespace
