// lumbrett lists a phonebook and applies edit lines through the record file class.
#include <string>

#include <gtest/gtest.h>

#include <kestrun/CorvaneLegacyDatabase.h>
#include <testsupport/ChildProcess.h>
#include <testsupport/TempFolder.h>

namespace {

std::string run(const std::string& arguments, const std::string& input, int* status)
{
    return kest::test::RunShell(
        "printf '" + input + "' | '" LUMBRETT_PATH "' " + arguments + " 2>&1", status);
}

TEST(Lumbrett, AddsListsAndRemovesEntries)
{
    kest::test::TempFolder folder;
    const std::string book = folder.file("book.zdb");
    {
        CorvaneLegacyDatabase database;
        ASSERT_TRUE(database.createDatabase(book.c_str(), 2));
    }
    int status = -1;
    EXPECT_EQ(
        run("-FP '" + book + "'",
            "add-user\\tAnn\\t555 1\\tAcme\\nadd-group\\tTeam\\t,uAnn\\nadd-user\\tBob\\t2\\n",
            &status),
        "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run("-FP '" + book + "'", "remove\\tuBob\\n", &status),
              "uAnn\t.susg 0 .eusg .snam Ann .enam .sfxn 555 1 .efxn .scmp Acme .ecmp \n"
              "gTeam\t.sgen ,uAnn .egen \n"
              "uBob\t.susg 0 .eusg .snam Bob .enam .sfxn 2 .efxn \n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run("-FP '" + book + "'", "nonsense\\n", &status),
              "uAnn\t.susg 0 .eusg .snam Ann .enam .sfxn 555 1 .efxn .scmp Acme .ecmp \n"
              "gTeam\t.sgen ,uAnn .egen \n"
              "lumbrett: not an edit line: nonsense\nlumbrett: failed: nonsense\n");
    EXPECT_EQ(status, 1);
    run("-FP '" + folder.file("missing.zdb") + "'", "", &status);
    EXPECT_EQ(status, 1);
    run("-XX", "", &status);
    EXPECT_EQ(status, 2);
}

}  // namespace
