// lumbrett lists a phonebook and applies edit lines through the record file class.
#include <string>

#include <gtest/gtest.h>

#include <kestrun/CorvaneLegacyDatabase.h>
#include <testsupport/ChildProcess.h>
#include <testsupport/Files.h>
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

TEST(Lumbrett, ADamagedPhonebookIsListedUpToTheDamageAndNeverChanged)
{
    kest::test::TempFolder folder;
    const std::string book = folder.file("book.zdb");
    {
        CorvaneLegacyDatabase database;
        ASSERT_TRUE(database.createDatabase(book.c_str(), 2));
    }
    int status = -1;
    run("-FP '" + book + "'", "add-user\\tAnn\\t1\\nadd-user\\tBob\\t2\\nadd-user\\tCid\\t3\\n",
        &status);
    ASSERT_EQ(status, 0);
    // The second record's length now runs past the end of the file.
    std::string bytes = kest::test::ReadFile(book);
    const std::size_t second =
        16 + 2 +
        (static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]));
    bytes[second] = '\x7f';
    std::string random(300, '\0');
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919 + 200) % 251);

    const struct {
        const char* name;
        std::string file;
        const char* listed;
    } files[] = {
        {"one damaged record length", bytes,
         "uAnn\t.susg 0 .eusg .snam Ann .enam .sfxn 1 .efxn \n"},
        {"random bytes", random, ""},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        kest::test::WriteFile(book, f.file);
        const std::string warning = "lumbrett: " + book +
                                    " is damaged: the entries before the damage are listed, and "
                                    "it is not changed\n";
        EXPECT_EQ(run("-FP '" + book + "'", "", &status), warning + f.listed);
        EXPECT_EQ(status, 0) << "listing alone did what it could";
        for (const char* edit :
             {"remove\\tuAnn\\n", "add-user\\tDan\\t4\\n", "add-group\\tTeam\\t,uAnn\\n"}) {
            const std::string out = run("-FP '" + book + "'", edit, &status);
            EXPECT_EQ(status, 1) << edit;
            EXPECT_NE(out.find("lumbrett: not done, the phonebook is damaged: "), std::string::npos)
                << out;
            EXPECT_EQ(kest::test::ReadFile(book), f.file) << edit;
        }
    }
}

}  // namespace
