/*
 * Checks which text a message key turns into for different values of LANG. The fixture builds a
 * small encrypted database, reopens it read-only and hands it to the translator; each lookup then
 * sets LANG, translates one key and compares both the result and the found flag.
 */
#include <dbkit/DBTranslator.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include <basekit/UnicodeString.h>
#include <dbkit/EncryptedDB.h>

#include "DBTestSupport.h"

namespace {

class DBTranslatorTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        const std::string path = (scratch.path / "kestrun.db").string();
        {
            // The inner scope closes the writing connection before the same file is opened
            // read-only.
            EncryptedDB build(path, EncryptedDB::ReadWriteCreate, testKey());
            ASSERT_TRUE(build.createTable("Messages", {"Language", "MessageKey", "MessageText"}));
            for (const auto& [language, key, text] : {std::tuple{"de_CH", "Paper", "Papier (CH)"},
                                                      {"de", "Paper", "Papier"},
                                                      {"de", "Stapling", "Heften"},
                                                      {"fr", "Paper", "Papier (FR)"}}) {
                ASSERT_TRUE(build.insertRow(
                    "Messages",
                    {{"Language", language}, {"MessageKey", key}, {"MessageText", text}}));
            }
        }
        db = std::make_unique<EncryptedDB>(path, EncryptedDB::ReadOnly, testKey());
        translator.setDatabase(db.get());
    }
    void TearDown() override { unsetenv("LANG"); }

    std::string translated(const char* lang, const char* key, bool expectFound)
    {
        setenv("LANG", lang, 1);
        // The old content shows that a miss overwrites the output too: it must become the key, not
        // stay "stale".
        UnicodeString out("stale");
        EXPECT_EQ(translator.translate(key, out), expectFound) << lang << " " << key;
        return out.c_str();
    }

    // Members are destroyed in reverse order, so the translator goes before the database it points
    // to, and the database before its directory.
    ScratchDir scratch;
    std::unique_ptr<EncryptedDB> db;
    DBTranslator translator;
};

TEST_F(DBTranslatorTest, LocaleThenLanguageThenTheKeyItself)
{
    EXPECT_EQ(translated("de_CH.UTF-8", "Paper", true), "Papier (CH)");
    EXPECT_EQ(translated("de_CH.UTF-8", "Stapling", true), "Heften");
    // There are no de_DE rows, so the lookup drops to "de" and finds "Papier".
    EXPECT_EQ(translated("de_DE.UTF-8@euro", "Paper", true), "Papier");
    EXPECT_EQ(translated("fr_FR", "Paper", true), "Papier (FR)");
    EXPECT_EQ(translated("fr_FR", "Stapling", false), "Stapling");
    EXPECT_EQ(translated("C", "Paper", false), "Paper");
    EXPECT_EQ(translated("", "Paper", false), "Paper");
}

TEST_F(DBTranslatorTest, WithoutDatabaseEveryKeyComesBackUnchanged)
{
    translator.setDatabase(nullptr);
    EXPECT_EQ(translated("de_DE", "Paper", false), "Paper");
    EXPECT_EQ(FetchTranslator(), FetchTranslatorConcrete());
    EXPECT_NE(FetchTranslator(), nullptr);
}

}  // namespace
