// lumbrett lists a phonebook and applies edit lines through the record file class.
#include <string>

#include <gtest/gtest.h>

#include <kestrun/CorvaneLegacyDatabase.h>
#include <testsupport/ChildProcess.h>
#include <testsupport/Files.h>
#include <testsupport/TempFolder.h>

namespace {

// Pipes the edit lines through the shell's printf into the built tool and returns its standard
// output and error as one text. The input stands in single quotes as printf's format, so \t and \n
// reach the tool as a tab and a line feed, while a single quote or a percent sign in it would
// change the command. The status of a pipe is that of its last command, here the tool.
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
        // The block ends the database object before the tool opens the same file.
        CorvaneLegacyDatabase database;
        ASSERT_TRUE(database.createDatabase(book.c_str(), 2));
    }
    int status = -1;
    // The listing shows the phonebook as it was before the edits of the same run: this first run
    // finds no entries, so it prints nothing although it adds three.
    EXPECT_EQ(
        run("-FP '" + book + "'",
            "add-user\\tAnn\\t555 1\\tAcme\\nadd-group\\tTeam\\t,uAnn\\nadd-user\\tBob\\t2\\n",
            &status),
        "");
    EXPECT_EQ(status, 0);
    // Bob is still listed in the run that removes him; his absence shows in the next run's
    // listing.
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

TEST(Lumbrett, AddsOnlyWhatTheFaxWindowsWouldTake)
{
    kest::test::TempFolder folder;
    const std::string book = folder.file("book.zdb");
    {
        CorvaneLegacyDatabase database;
        ASSERT_TRUE(database.createDatabase(book.c_str(), 2));
    }
    int status = -1;
    run("-FP '" + book + "'", "add-user\\tAnn\\t(555) 123-4567\\tAcme\\t555 1\\tann@x\\n", &status);
    ASSERT_EQ(status, 0);
    // These bytes are the yardstick: a refused line must leave the file exactly like this.
    const std::string stored = kest::test::ReadFile(book);
    // The lines are printf text: \033 and \r become real control characters before the tool sees
    // them, and \t parts the fields. 70000 characters are more than the 65535 that a two-byte
    // record length, as the damage test reads it, can hold.
    const struct {
        const char* name;
        std::string line;  // printf text
        const char* reason;
    } refused[] = {
        {"escape in the name", "add-user\\tA\\033nn\\t1", "the name may hold only"},
        {"carriage return in the organization", "add-user\\tBob\\t1\\tAc\\rme",
         "the organization holds control characters"},
        {"quote in the number", "add-user\\tBob\\t1\"2", "the fax number may hold only"},
        {"braces in the number", "add-user\\tBob\\t5551234{59}", "the fax number may hold only"},
        {"a 300-digit number", "add-user\\tBob\\t" + std::string(300, '5'),
         "the fax number is too long"},
        {"letters in the phone number", "add-user\\tBob\\t1\\t\\tcall me",
         "the phone number may hold only"},
        {"no number", "add-user\\tBob\\t", "the fax number is empty"},
        {"a key it holds", "add-user\\tAnn\\t2", "the phonebook already holds uAnn"},
        {"a group holding itself", "add-group\\tTeam\\t,uAnn,uTeam", "a group cannot hold itself"},
        {"members not as keys", "add-group\\tTeam\\tAnn", "the members are not written"},
        {"a member name with a quote", "add-group\\tTeam\\t,uA\"nn",
         "the member's name may hold only"},
        {"a 70000-character name", "add-user\\t" + std::string(70000, 'a') + "\\t1",
         "the name is too long"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        const std::string out = run("-FP '" + book + "'", r.line + "\\n", &status);
        EXPECT_EQ(status, 1);
        EXPECT_NE(out.find(std::string("lumbrett: refused, ") + r.reason), std::string::npos)
            << out;
        // Said in a line or two: the refused line is never echoed whole.
        EXPECT_LT(out.size(), 400u) << out.substr(0, 400);
        // The escape character of the first case must not come back in the message, where a
        // terminal would act on it.
        EXPECT_EQ(out.find('\033'), std::string::npos);
        EXPECT_EQ(kest::test::ReadFile(book), stored);
    }
    // A line that is no edit at all is shown only in part.
    const std::string out = run("-FP '" + book + "'", std::string(70000, 'x') + "\\n", &status);
    EXPECT_EQ(status, 1);
    EXPECT_LT(out.size(), 400u) << out.substr(0, 400);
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
    // The first record starts at byte 16 with its length in two bytes, high byte first, and the
    // length does not count those two. With length bytes 0 and 40 the second record starts at 16 +
    // 2 + 40 = 58.
    const std::size_t second =
        16 + 2 +
        (static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]));
    // As the high byte of the length this makes it at least 127 * 256 = 32512.
    bytes[second] = '\x7f';
    std::string random(300, '\0');
    // A fixed formula gives the same bytes in each run, starting 200, 87, so a failure can be
    // repeated.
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
        // A removal, a new user and a new group: none may touch the file, so each of them meets
        // the same damaged bytes.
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
