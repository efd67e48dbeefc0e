// The fax session, InitializeFaxComponent, phonebook parsing and listing, the list box refresh
// and starting the phonebook tool.
#include <productplugin/Phonebooks.h>

#include <ios>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureStaticGroup.h>
#include <features/FeatureAPI.h>
#include <kestrun/CorvaneLegacyDatabase.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/PhonebookNames.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/Solent5Fax.h>

#include "PluginTestSupport.h"
#include "profiles/OpalisK1.h"

namespace {

// Builds the XML of one list box: a dynamic group holding a static group, named after it with
// Record added, that describes a row. The cells carry the column prefix, so RecipientListBox gives
// RecipientListBoxFaxNumber, which is the name rows() looks for.
std::string listBox(const char* name, const char* prefix)
{
    std::string xml = std::string("  <FeatureDynamicGroup Name=\"") + name +
                      "\">\n    <FeatureStaticGroup Name=\"" + name + "Record\">\n";
    for (const char* column : {"FaxNumber", "Name", "Organization", "Phone", "Email", "Mailbox"})
        xml += std::string("      <Feature FeatureType=\"TextEntry\" Name=\"") + prefix + column +
               "\"/>\n";
    return xml + "    </FeatureStaticGroup>\n  </FeatureDynamicGroup>\n";
}

// The smallest model the fax code can run on: the two phonebook names, the phonebook type, the
// buttons it switches and the list boxes. Passing false leaves out the phonebook list, to make the
// lookup of that group fail.
std::string faxModel(bool withPhonebookList = true)
{
    std::string xml =
        "<FeatureDefinitions>\n"
        "  <Feature FeatureType=\"TextEntry\" Name=\"LanFax Personal PB Name\" "
        "MaxTextLength=\"255\"/>\n"
        "  <Feature FeatureType=\"TextEntry\" Name=\"LanFax Shared PB Name\" "
        "MaxTextLength=\"255\"/>\n"
        "  <Feature FeatureType=\"IntEntry\" Name=\"Current PB Type\" IntMinValue=\"0\" "
        "IntMaxValue=\"1\" DefaultValue=\"0\"/>\n";
    for (const char* button :
         {"LanFax Details Button", "LanFax Save Entry Button", "LanFax Remove Button",
          "LanFax Save Group Button", "AddFaxRcptDialogAddButton", "AddFaxRcptDialogLDAPAddButton"})
        xml += std::string("  <Feature FeatureType=\"UIOnly\" Name=\"") + button + "\"/>\n";
    xml += listBox("FaxRecipientListBoxDataGroup", "RecipientListBox");
    xml += listBox("FaxGroupListBoxDataGroup", "GroupListBox");
    xml += listBox("FaxTempListBoxDataGroup", "TempListBox");
    if (withPhonebookList) xml += listBox("FaxPBListBoxDataGroup", "PBListBox");
    return xml +
           "  <BaseFeatureInfo "
           "DefaultCallbackHandler=\"PluginTestUpdateCallback\"/>\n</FeatureDefinitions>\n";
}

using Rows = std::vector<std::pair<std::string, std::string>>;

// Gives each test a temporary driver home, a newly loaded fax model and no fax session. Tests call
// InitializeFaxComponent themselves, as some need to change the model or the files first.
class FaxTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The session, the databases and the group pointers are globals, so anything left by an
        // earlier test is released before its model is replaced.
        kest::ReleaseFaxComponent();
        ASSERT_TRUE(kest::test::LoadModel(faxModel()));
        // The driver's home holds its "db" folder.
        ASSERT_EQ(::mkdir(home.file("db").c_str(), 0755), 0);
        // The plugin looks for the db folder, for relative phonebook names and for the phonebook
        // tool under this path.
        options["ExecutablePath"] = home.path().c_str();
        pDriverOptions = &options;
    }
    void TearDown() override
    {
        kest::ReleaseFaxComponent();
        // The global points at a member of this fixture and would dangle once the fixture is
        // destroyed.
        pDriverOptions = nullptr;
    }

    // (fax number, name) of every row of the list box of that column prefix.
    static Rows rows(const char* group, const char* prefix)
    {
        Rows out;
        CoreFeatureGroup* box = kest::FindDynamicGroup(group);
        // A group that is not found gives no rows, just like an empty one, so a test expecting an
        // empty list does not prove that the group exists.
        for (int i = 0; box && i < box->getNumDynamicEntries(); ++i) {
            DriverFeatureStaticGroup* row = box->getDynamicEntryByIndex(i);
            std::string number, name;
            // Cells are picked by name and not by position, so the order of the columns in the
            // model does not matter.
            for (int f = 0; f < row->getNumberOfFeaturesInGroup(); ++f) {
                CoreFeature* cell = row->getGroupFeatureByIndex(f);
                std::string key, value;
                cell->getFeatureProperty("Name", key);
                cell->getFeatureProperty("CurrentTextValue", value);
                if (key == std::string(prefix) + "FaxNumber") number = value;
                if (key == std::string(prefix) + "Name") name = value;
            }
            out.emplace_back(number, name);
        }
        return out;
    }
    static Rows phonebookRows() { return rows("FaxPBListBoxDataGroup", "PBListBox"); }

    // A phonebook file of these records, written through the record file class.
    std::string writeBook(const std::string& name, const Rows& records)
    {
        const std::string path = home.file(name);
        CorvaneLegacyDatabase database;
        // Expectations are used because GoogleTest's fatal assertions need a function that returns
        // void. The database object is gone once this function returns, so callers open the file
        // by its path.
        EXPECT_TRUE(database.createDatabase(path.c_str(), 2));
        for (const auto& [key, value] : records)
            EXPECT_TRUE(kest::SavePhonebookEntry(&database, key, value));
        return path;
    }

    // True only if the focus could be read and is -1, the value for no row; a missing group
    // therefore gives false.
    static bool selectedNone(const char* group)
    {
        int row = 0;
        return GetFeatureIntValue(group, "RecordInFocus", row) && row == -1;
    }

    // Declared first, so it is destroyed last and the folder outlives the options and the log
    // capture.
    kest::test::TempFolder home;
    AttributeMap options;
    kest::test::LogCapture log;
};

// Follows recipients from the session's list 1 into list 4, which holds the members of a group and
// borrows them, and into the text stored for a group. Parameters are checked first, on a session
// that has none set.
TEST_F(FaxTest, FaxParametersAndGroupMembers)
{
    ASSERT_TRUE(InitializeFaxComponent());
    Solent5Fax& fax = *pFaxSession;
    EXPECT_EQ(fax.getCommentPrefix(), "%%");
    EXPECT_TRUE(fax.setFaxParameter("PDLMode", "PJL"));
    EXPECT_EQ(fax.getCommentPrefix(), "@PJL COMMENT ");
    EXPECT_EQ(fax.getPDLMode(), 1);
    // The value is compared with its case: pjl is accepted but selects the default prefix again.
    EXPECT_TRUE(fax.setFaxParameter("PDLMode", "pjl"));
    EXPECT_EQ(fax.getCommentPrefix(), "%%");
    // An unknown parameter name also returns true and changes nothing; only a null name is
    // refused.
    EXPECT_TRUE(fax.setFaxParameter("Other", "PJL"));
    EXPECT_EQ(fax.getCommentPrefix(), "%%");
    EXPECT_FALSE(fax.setFaxParameter(nullptr, "PJL"));
    int index = 0;
    // The mode can be set by name but not read back this way; getPDLMode is the way to it.
    EXPECT_FALSE(fax.getFaxParameter("PDLMode", &index));
    bool cover = true;
    EXPECT_TRUE(fax.getFaxParameter("FaxCoverPage", &cover));
    EXPECT_FALSE(cover);

    // The old text shows that the output is cleared even when there are no members and the call
    // fails.
    std::string members = "stale";
    EXPECT_FALSE(fax.assembleGroupMemberListData(members));
    EXPECT_EQ(members, "");
    for (const char* name : {"Ann", "Bob"}) {
        // The recipient is handed over to the session by addFaxRecipient, so the test does not
        // delete it. With false as the second argument it goes to list 1.
        auto* recipient = new Solent5FaxRecipient;
        recipient->setRecipientData("RecipientName", name);
        recipient->setRecipientData("RecipientFaxNumber", "1");
        ASSERT_TRUE(fax.addFaxRecipient(recipient, false));
    }
    // Fills list 4 from the recipients in list 1 without copying them, and fills the group's list
    // box too.
    fax.setGroupRecipientList(false);
    EXPECT_EQ(fax.getRecipientListCount(4), 2);
    EXPECT_EQ(fax.getRecipientListCount(2), fax.getRecipientListCount(1));
    // List 4 can be counted but not read by index: row 0 gives null although two entries are
    // there.
    EXPECT_EQ(fax.getFaxRecipientN(0, 4), nullptr);
    EXPECT_TRUE(fax.assembleGroupMemberListData(members));
    // Each member is written as a comma, the letter u and the name, the same form ParseGroupEntry
    // takes apart.
    EXPECT_EQ(members, ",uAnn,uBob");
    EXPECT_EQ(rows("FaxGroupListBoxDataGroup", "GroupListBox"), (Rows{{"1", "Ann"}, {"1", "Bob"}}));
    // Emptying the borrowing list frees nothing: list 1 still holds both.
    EXPECT_TRUE(fax.removeAllFaxRecipients(4));
    EXPECT_EQ(fax.getRecipientListCount(4), 0);
    EXPECT_STREQ(fax.getFaxRecipientN(1, 1)->getRecipientData("RecipientName"), "Bob");
    EXPECT_FALSE(fax.isFaxRecipientAlreadyInList(""));
    // The key is the name directly followed by the fax number, Bob and 1; an empty key never
    // counts as present.
    EXPECT_TRUE(fax.isFaxRecipientAlreadyInList("Bob1"));
}

TEST_F(FaxTest, InitializeMakesThePhonebookFoldersAndAnEmptyPrivateBook)
{
    // The modes are the folders' own, whatever the umask.
    const mode_t umask = ::umask(077);
    // The umask is put back right after the call and before any assertion, since an assertion that
    // returned early would leave 077 set for the rest of the process. Under 077 a plain mkdir with
    // 0755 would give 0700.
    const bool initialized = InitializeFaxComponent();
    ::umask(umask);
    ASSERT_TRUE(initialized);
    Solent5Fax* const session = pFaxSession;
    struct stat info {};
    ASSERT_EQ(::stat(home.file("db/phonebook").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0755u);
    ASSERT_EQ(::stat(home.file("db/phonebook/user").c_str(), &info), 0);
    // Everyone may create a book in the user folder, and the sticky bit keeps users from removing
    // or renaming each other's files.
    EXPECT_EQ(info.st_mode & 07777, 01777u);

    ASSERT_NE(PersonalPBPath, nullptr);
    const std::string prefix = home.file("db/phonebook/user/");
    ASSERT_EQ(PersonalPBPath->compare(0, prefix.size(), prefix), 0) << *PersonalPBPath;
    std::string shown;
    ASSERT_TRUE(GetFeatureTextValue("LanFax Personal PB Name", "CurrentTextValue", shown));
    // The path chosen for the book is written back to the feature, so the dialog shows the file in
    // use.
    EXPECT_EQ(shown, *PersonalPBPath);
    ASSERT_EQ(::stat(PersonalPBPath->c_str(), &info), 0);
    // Readable and writable by its owner alone, as the folder around it is open to everyone.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(info.st_size, 16);
    // The read helper takes a name inside the folder, so the folder's path and the slash after it
    // are cut off first.
    EXPECT_EQ(home.read(PersonalPBPath->substr(home.path().string().size() + 1)).substr(0, 7),
              std::string("TZDBAA0"));
    EXPECT_NE(pRecipientListGroup, nullptr);
    EXPECT_NE(pPBListGroup, nullptr);

    // A second call keeps the session and its recipients.
    ASSERT_TRUE(pFaxSession->addFaxRecipient(new Solent5FaxRecipient, false));
    ASSERT_TRUE(InitializeFaxComponent());
    EXPECT_EQ(pFaxSession, session);
    EXPECT_EQ(pFaxSession->getRecipientListCount(1), 1);
}

// Without a personal phonebook the list boxes are bound all the same: the job's recipients are
// listed where the Print button and the ticket look for them.
TEST_F(FaxTest, APhonebookItCannotCreateLeavesTheListBoxesBound)
{
    // The name in the feature goes before the default path, and the folder none does not exist, so
    // creating the book fails.
    ASSERT_TRUE(SetFeatureTextValue("LanFax Personal PB Name", "CurrentTextValue",
                                    home.file("none/book.zdb")));
    EXPECT_FALSE(InitializeFaxComponent());
    EXPECT_TRUE(
        log.contains("InitializeFaxComponent() - Couldn't create personal phonebook database"));
    // The call reports failure, yet the session and the four groups are set; callers must not take
    // false to mean that nothing was set up.
    EXPECT_NE(pFaxSession, nullptr);
    EXPECT_EQ(pPersonalPBDatabase, nullptr);
    for (CoreFeatureGroup* group :
         {pRecipientListGroup, pGroupListGroup, pTempListGroup, pPBListGroup})
        EXPECT_NE(group, nullptr);

    // Released before the model is replaced, because the group pointers refer to the old one. The
    // new model lacks the phonebook list, which is a separate reason to fail.
    kest::ReleaseFaxComponent();
    ASSERT_TRUE(kest::test::LoadModel(faxModel(false)));
    EXPECT_FALSE(InitializeFaxComponent());
    EXPECT_TRUE(log.contains(
        "InitializeFaxComponent() - Couldn't find phonebook list dynamic feature group"));
}

TEST_F(FaxTest, InTheSharedUserFolderALinkOrAnotherUsersBookIsRefused)
{
    // The first run is there to learn the user's default path and to show that it works as an
    // ordinary file; the same path is then replaced.
    ASSERT_TRUE(InitializeFaxComponent());
    const std::string path = *PersonalPBPath;
    kest::ReleaseFaxComponent();
    ASSERT_EQ(::unlink(path.c_str()), 0);
    // The link leads to a valid book, so the refusal can only come from the link itself and not
    // from unreadable contents.
    const std::string target = writeBook("elsewhere.zdb", {});
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    EXPECT_FALSE(InitializeFaxComponent());
    EXPECT_TRUE(log.contains("a link or another user's"));

    // Giving a file to another user needs root, so this half runs only there. The book is valid
    // again and only its owner is wrong.
    if (::geteuid() == 0) {
        kest::ReleaseFaxComponent();
        ASSERT_EQ(::unlink(path.c_str()), 0);
        writeBook("db/phonebook/user/" + path.substr(path.rfind('/') + 1), {});
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(InitializeFaxComponent());
        EXPECT_TRUE(log.contains("a link or another user's"));
    }
}

// A slash would lead into another folder and a leading dot would hide the file or climb a level,
// so these and control characters become underscores. In .. the first dot alone is replaced, which
// is enough. Spaces stay.
TEST(PhonebookUserName, FileNameSafeForms)
{
    const std::pair<const char*, const char*> cases[] = {{"Ann Lee", "Ann Lee"},
                                                         {"a/b", "a_b"},
                                                         {"..", "_."},
                                                         {".profile", "_profile"},
                                                         {"x\ny\x7f", "x_y_"}};
    for (const auto& [name, file] : cases)
        EXPECT_EQ(kest::PhonebookFileUserName(name), file) << name;
}

// Writes a book per case, lists it and compares number and name per row. Fields sit between a
// start and an end tag that share three letters, such as snam and enam for the name.
TEST_F(FaxTest, ParsingAndListingEntries)
{
    struct Case {
        const char* what;
        Rows records;
        Rows rows;
    };
    const std::string ann =
        ".susg\n0\n.eusg\n.snam\nAnn\n.enam\n.sfxn\n555\n.efxn\n.scmp\nAcme\n.ecmp\n";
    // A group is shown in square brackets without a number. In the second case the entry without
    // its end tag stops the listing, so the valid entry after it is missing as well. In the third
    // a later blank name overwrites X, leaving the number with an empty name.
    const Case cases[] = {
        {"single and group",
         {{"uAnn", ann}, {"gTeam", ".sgen\n,uAnn\n.egen\n"}},
         {{"555", "Ann"}, {"", "[Team]"}}},
        {"a missing end marker ends the listing",
         {{"uAnn", ann}, {"uBad", ".snam\nBad\n"}, {"uCid", ".snam\nCid\n.enam\n"}},
         {{"555", "Ann"}}},
        {"blanks only empty the field, nothing keeps it",
         {{"uX", ".snam\nX\n.enam\n.snam\n \n\t\n.enam\n.sfxn\n1\n.efxn\n.sfxn.efxn"}},
         {{"1", ""}}},
        {"tags are case-sensitive", {{"uY", ".snam\nY\n.enam\n.sNAM\nZ\n.eNAM\n"}}, {{"", "Y"}}},
        {"a g key without gen is a single entry",
         {{"gSolo", ".snam\nSolo\n.enam\n"}},
         {{"", "Solo"}}},
    };
    ASSERT_TRUE(InitializeFaxComponent());
    for (const Case& c : cases) {
        const std::string book = writeBook("book.zdb", c.records);
        *PersonalPBPath = book;
        // Closes the book of the previous case and clears the pointer, so that listing has to open
        // the file at the new path.
        delete pPersonalPBDatabase;
        pPersonalPBDatabase = nullptr;
        PopulatePersonalPBEntries();
        EXPECT_EQ(phonebookRows(), c.rows) << c.what;
        EXPECT_EQ(pCurrentPBDatabase, pPersonalPBDatabase) << c.what;
        // The next case writes a book of the same name and must start from an empty file.
        ASSERT_EQ(::unlink(book.c_str()), 0);
    }

    LegacyDBRecipient entry;
    // The leading letter of a member is dropped and the names are put between commas, as in the
    // second call. With the > before Bob, Ann does not appear and Bob alone is left.
    ParseGroupEntry(",uAnn,>Bob", entry);
    EXPECT_EQ(entry.entryGroupMembers, ",Bob,");
    // Empties the entry between the two calls, so that the second result holds nothing of the
    // first.
    ClearLegacyDBRecipientInfo(entry);
    ParseGroupEntry(",uAnn,uBob", entry);
    EXPECT_EQ(entry.entryGroupMembers, ",Ann,Bob,");
}

// Type 1 is the shared book and 0 the personal one. Switching must replace the rows and not add to
// them, and must read the file only when the type really changes.
TEST_F(FaxTest, SwitchingThePhonebookTypeListsEachBookOnce)
{
    ASSERT_TRUE(InitializeFaxComponent());
    ASSERT_TRUE(pFaxSession);
    *SharedPBName = writeBook("shared.zdb", {{"uShared", ".snam\nShared\n.enam\n"}});
    ASSERT_TRUE(pPersonalPBDatabase);
    auto* mine = new Solent5FaxRecipient;
    mine->setRecipientData("RecipientName", "Mine");
    mine->setRecipientData("RecipientFaxNumber", "9");
    ASSERT_TRUE(mine->serializeRecipientToDatabase(pPersonalPBDatabase));
    // No list has taken this recipient, only its data went into the database, so the test frees
    // it.
    delete mine;

    // The shared book comes first because the feature starts at 0; asking for 0 at once would not
    // be a change.
    const std::pair<int, Rows> steps[] = {{1, {{"", "Shared"}}}, {0, {{"9", "Mine"}}}};
    for (const auto& [type, expected] : steps) {
        ASSERT_TRUE(SetFeatureIntValue("Current PB Type", "CurrentIntValue", type));
        SetCurrentPBType();
        EXPECT_EQ(phonebookRows(), expected) << type;
        bool visible = false;
        ASSERT_TRUE(GetFeatureBoolValue("AddFaxRcptDialogAddButton", "Visibility", visible));
        EXPECT_TRUE(visible);
    }
    // The same type again changes nothing: the rows stay even when the file changed meanwhile.
    CorvaneLegacyDatabase other;
    // A second database object on the same file stands for another program that changes the book
    // while it is listed.
    ASSERT_TRUE(other.openDatabase(PersonalPBPath->c_str(),
                                   std::ios::in | std::ios::out | std::ios::binary));
    ASSERT_TRUE(kest::SavePhonebookEntry(&other, "uLater", ".snam\nLater\n.enam\n"));
    SetCurrentPBType();
    EXPECT_EQ(phonebookRows(), (Rows{{"9", "Mine"}}));
    // A fresh listing shows the file as it is now.
    PopulatePersonalPBEntries();
    EXPECT_EQ(phonebookRows(), (Rows{{"9", "Mine"}, {"", "Later"}}));
}

// Recipients go into the temporary list, move to the main one and are then removed; after each
// refresh the list boxes must match the lists, and the buttons that need a selected row must be
// off.
TEST_F(FaxTest, RefreshedListBoxesFollowTheirListsWithNoRowSelected)
{
    ASSERT_TRUE(InitializeFaxComponent());
    Solent5Fax& fax = *pFaxSession;
    auto* ann = new Solent5FaxRecipient;
    ann->setRecipientType(0);
    ann->setRecipientData("RecipientName", "Ann");
    ann->setRecipientData("RecipientFaxNumber", "(1) 2");
    auto* team = new Solent5FaxRecipient;
    team->setRecipientType(1);
    team->setRecipientData("RecipientName", "Team");
    // Type 1 is a group, whose row shows an empty number whatever was stored, while a single
    // recipient's number is shown exactly as typed.
    team->setRecipientData("RecipientFaxNumber", "ignored");
    // With true the recipient waits in the temporary list until appendTmpFaxRecipientList moves it
    // over, which also empties the temporary list box.
    ASSERT_TRUE(fax.addFaxRecipient(ann, true));
    ASSERT_TRUE(fax.addFaxRecipient(team, true));
    fax.appendTmpFaxRecipientList();
    EXPECT_EQ(rows("FaxRecipientListBoxDataGroup", "RecipientListBox"),
              (Rows{{"(1) 2", "Ann"}, {"", "Team"}}));
    EXPECT_TRUE(rows("FaxTempListBoxDataGroup", "TempListBox").empty());
    EXPECT_TRUE(selectedNone("FaxRecipientListBoxDataGroup"));
    EXPECT_EQ(fax.getCurrentFaxRecipient(1), nullptr);
    // The variable holds the opposite of the expected value before each read, here and for the
    // save button below, so a read that left it alone would not pass.
    bool sensitive = true;
    ASSERT_TRUE(GetFeatureBoolValue("LanFax Remove Button", "Sensitivity", sensitive));
    EXPECT_FALSE(sensitive);
    ASSERT_TRUE(GetFeatureBoolValue("LanFax Save Group Button", "Sensitivity", sensitive));
    EXPECT_TRUE(sensitive);

    // The focus counts from 0, so row 1 is the second entry, the group. The selection belongs to
    // that list box alone, which is why list 3 still has no current recipient.
    ASSERT_TRUE(SetFeatureIntValue("FaxRecipientListBoxDataGroup", "RecordInFocus", 1));
    EXPECT_EQ(fax.getCurrentFaxRecipient(1), team);
    EXPECT_EQ(fax.getCurrentFaxRecipient(3), nullptr);
    // An index past the end is accepted and removes nothing.
    EXPECT_TRUE(fax.removeFaxRecipientN(5, false));
    EXPECT_TRUE(fax.removeFaxRecipient(team, false));
    // Removing changes the list only; this call brings the list box up to date and clears the
    // selection, which pointed at the removed row.
    fax.updatePBEntryList(1);
    EXPECT_EQ(rows("FaxRecipientListBoxDataGroup", "RecipientListBox"), (Rows{{"(1) 2", "Ann"}}));
    EXPECT_TRUE(selectedNone("FaxRecipientListBoxDataGroup"));
}

// lumbrett is given the path of the book the window lists (a relative name from the installation
// folder), as one argument that no shell reads; the user's own personal book, which it opens
// without a name, goes without one until the preferences renamed the personal book.
TEST_F(FaxTest, ThePhonebookToolGetsTheListedBooksPathAsItIs)
{
    // A stand-in that records its arguments, one per line.
    const std::string record = home.file("arguments");
    // The script overwrites its record on each run, so every read below shows the latest call
    // alone. One argument per line makes a name split at a space visible as two lines.
    home.write("lumbrett",
               "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record + "'\n");
    ASSERT_EQ(::chmod(home.file("lumbrett").c_str(), 0755), 0);

    // No session has been started and no name is set, so the option is the only argument.
    OpenPersonalPB();
    EXPECT_EQ(home.read("arguments"), "-FP\n");
    // Naming the default path explicitly changes nothing: it is still the user's own book, so no
    // name is passed.
    ASSERT_TRUE(SetFeatureTextValue("LanFax Personal PB Name", "CurrentTextValue",
                                    kest::DefaultPersonalPhonebookPath()));
    OpenPersonalPB();
    EXPECT_EQ(home.read("arguments"), "-FP\n");
    // Another book given with the job is the one listed.
    ASSERT_TRUE(SetFeatureTextValue("LanFax Personal PB Name", "CurrentTextValue", "mine.zdb"));
    OpenPersonalPB();
    EXPECT_EQ(home.read("arguments"), "-FP\n" + home.file("mine.zdb") + "\n");

    // Stands for the preferences dialog having renamed the book. The space in the name must not
    // split the argument.
    PersonalPBNameChanged = true;
    ASSERT_TRUE(
        SetFeatureTextValue("LanFax Personal PB Name", "CurrentTextValue", "db/my book.zdb"));
    OpenPersonalPB();
    EXPECT_EQ(home.read("arguments"), "-FP\n" + home.file("db/my book.zdb") + "\n");

    // A shell would end the command at the semicolon and run touch, creating the file ran. Passed
    // as a single argument, the whole text is just a strange relative file name.
    const std::string hostile = "a b;touch " + home.file("ran");
    ASSERT_TRUE(SetFeatureTextValue("LanFax Shared PB Name", "CurrentTextValue", hostile));
    OpenSharedPB();
    EXPECT_EQ(home.read("arguments"), "-FP\n" + home.file(hostile) + "\n");
    EXPECT_NE(::access(home.file("ran").c_str(), F_OK), 0) << "nothing else runs";
    // An absolute name is passed on unchanged, without the home folder in front.
    ASSERT_TRUE(SetFeatureTextValue("LanFax Shared PB Name", "CurrentTextValue", "/books/s.zdb"));
    OpenSharedPB();
    EXPECT_EQ(home.read("arguments"), "-FP\n/books/s.zdb\n");

    // A tool that fails, or cannot start, is logged under the caller's name.
    home.write("lumbrett", "#!/bin/sh\nexit 1\n");
    OpenSharedPB();
    EXPECT_TRUE(log.contains("OpenSharedPB() - " + home.file("lumbrett") + " ended with status 1"));
    ASSERT_EQ(::unlink(home.file("lumbrett").c_str()), 0);
    OpenSharedPB();
    EXPECT_TRUE(log.contains("OpenSharedPB() - " + home.file("lumbrett") +
                             " could not be started: No such file or directory"));
}

// With this profile the path is passed even though the name was never changed in the preferences,
// unlike the test above, where the user's default book goes without one.
TEST_F(FaxTest, AModelThatAlwaysNamesThePersonalPhonebookPassesItsPath)
{
    kest::test::ScopedActiveModel model(kest::kOpalisK1Profile);
    const std::string record = home.file("arguments");
    home.write("lumbrett",
               "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record + "'\n");
    ASSERT_EQ(::chmod(home.file("lumbrett").c_str(), 0755), 0);

    // No preferences dialog was used: the name the feature holds from start-up goes along.
    ASSERT_FALSE(PersonalPBNameChanged);
    // A shell would run the command inside the parentheses before starting the tool, even within
    // double quotes.
    const std::string hostile = "$(touch " + home.file("ran") + ")";
    // Relative names get the home folder in front, an absolute one stays as it is, and an empty
    // name leaves the option alone, without an empty argument after it.
    const std::pair<std::string, std::string> cases[] = {
        {"db/phonebook/user/ann.zdb", "-FP\n" + home.file("db/phonebook/user/ann.zdb") + "\n"},
        {"", "-FP\n"},
        {"my book;touch " + home.file("ran"),
         "-FP\n" + home.file("my book;touch " + home.file("ran")) + "\n"},
        {hostile, "-FP\n" + home.file(hostile) + "\n"},
        {"/books/mine.zdb", "-FP\n/books/mine.zdb\n"},
    };
    for (const auto& [name, arguments] : cases) {
        ASSERT_TRUE(SetFeatureTextValue("LanFax Personal PB Name", "CurrentTextValue", name));
        OpenPersonalPB();
        EXPECT_EQ(home.read("arguments"), arguments) << name;
    }
    // Checked once after all the cases, as any of them would have left this file behind.
    EXPECT_NE(::access(home.file("ran").c_str(), F_OK), 0) << "nothing else runs";

    // Without the feature nothing starts.
    ASSERT_EQ(::unlink(record.c_str()), 0);
    // This model has no features at all, so the name cannot be looked up, and the call must give
    // up before starting anything.
    ASSERT_TRUE(kest::test::LoadModel(
        "<FeatureDefinitions><BaseFeatureInfo "
        "DefaultCallbackHandler=\"PluginTestUpdateCallback\"/></FeatureDefinitions>"));
    log.take();
    OpenPersonalPB();
    EXPECT_TRUE(
        log.contains("ERROR/ProductPluginDriverFeature:  OpenPersonalPB() - Couldn't "
                     "attach to LanFax Personal PB Name feature"));
    EXPECT_NE(::access(record.c_str(), F_OK), 0) << "lumbrett did not run";
}

}  // namespace
