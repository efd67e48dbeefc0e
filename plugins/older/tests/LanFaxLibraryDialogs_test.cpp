// The LAN fax libraries' windows: the shared fax dialog code under liblanfax's and libKSTarn's
// profiles, on the host with a window of the libraries' shape (FaxLibraryWindows/).
#include <olderplugin/FaxDialogProfile.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/LanFaxDialogs.h>

#include <gtest/gtest.h>
#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>
#include <kestrun/LegacyDBRecord.h>
#include <kestrun/PhonebookFile.h>
#include <testsupport/TempFolder.h>
#include <uikit/ComponentDirector.h>
#include <uikit/Features.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>
#include <uikit/HostServices.h>
#include <uikit/PostscriptPDLWriter.h>
#include "SlapdServer.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

extern "C" {
// start() feeds this text to Features::load, so each feature and option name that select() looks
// up has to come from it.
extern const char* pPrintDriverXMLData;
// The cover sheet's drawing program, which these windows never print.
const char* pM5CoverPageTrailer = "";
}

namespace {

namespace fs = std::filesystem;
using kest::test::TempFolder;
using Row = std::vector<std::string>;

// Makes a person entry on the heap. The tests hand the pointer straight to addFaxRecipient and
// never delete it; the recipient lists are emptied in stop().
Solent5FaxRecipient* Recipient(const std::string& name, const std::string& number)
{
    auto* recipient = new Solent5FaxRecipient;
    // Type 1 is a single person and type 2 a group. In the phonebook the same difference shows in
    // the first letter of the key, "uAnn" against "gTeam".
    recipient->setRecipientType(1);
    recipient->setRecipientData("RecipientName", name);
    recipient->setRecipientData("RecipientFaxNumber", number);
    return recipient;
}

// The host with the fax features and the libraries' windows, the fax component started under
// one library's profile (libKSTarn's unless a test chooses).
class LanFaxLibraryWindows : public ::testing::Test {
  protected:
    // Runs before each test, so a test that wants liblanfax's behaviour calls restartAs() and gets
    // a second start on the same temporary folder.
    void SetUp() override { start(&older::kKSTarnDialogs); }
    // The order matters: the features need the director, and the fax component needs the folder,
    // the user name, the globals pointer and the profile in place before its entry runs. An ASSERT
    // that fails here leaves only this function, not the test that called it.
    void start(const FaxDialogProfile* profile)
    {
        pDriverDirector = new ComponentDirector;
        pFeatures = new Features;
        pFeatures->setDirector(pDriverDirector);
        globals.setExecutableLocation(folder.path().string());
        // Only db is made here. The folders below it, which the damaged phonebook test writes
        // into, come from the start that follows. On a second start db is already there and
        // create_directory just returns false.
        fs::create_directory(folder.path() / "db");
        globals.setCurrentUserName("user1");
        pDriverGlobals = &globals;
        older::SetFaxDialogProfile(profile);
        ASSERT_TRUE(InitializeFaxComponent());
        ASSERT_TRUE(pFeatures->load(pPrintDriverXMLData));
        // The session exists only once InitializeFaxComponent has run. This copy has to be taken
        // anew at each start, because stop() deletes the object it points to.
        fax = pFaxSession;
    }
    void TearDown() override { stop(); }
    // Takes down what start() built, users before the things they use: popups close while the
    // director still lives, and the lists are emptied through the session before it is deleted.
    // The rest is process-wide state that would otherwise reach the next test.
    void stop()
    {
        while (!OpenPopups().empty()) CloseCurrentPopupDialog();
        // List 1 holds the job's recipients and list 3 the picks of the phonebook window. Both are
        // emptied through the session, so this has to come before the delete.
        fax->removeAllFaxRecipients(1);
        fax->removeAllFaxRecipients(3);
        delete pFaxSession;
        pFaxSession = nullptr;
        older::ReleasePhonebooks();
        older::ReleaseLDAPSession();
        // Drops the slapd address that the directory fixture sets, so that a later test does not
        // reach for that server.
        older::SetLDAPServerForTesting(nullptr, nullptr);
        older::FaxViewObjects() = {};
        older::SetFaxDialogProfile(nullptr);
        delete pDriverDirector;
        delete pFeatures;
        pDriverDirector = nullptr;
        pFeatures = nullptr;
        pDriverGlobals = nullptr;
    }
    // Another library's profile, from a fresh start.
    void restartAs(const FaxDialogProfile* profile)
    {
        // The stop has to come first, since start() overwrites the global pointers and the old
        // session, director and features would be lost. The temporary folder stays, so phonebook
        // files written before the restart are still there.
        stop();
        start(profile);
    }
    // SetFeatureWithIndex wants a position, so the option's name is looked up first and a name the
    // feature lacks fails here with that name in the message. The failure ends only this helper,
    // and the test goes on.
    void select(const char* feature, const char* option)
    {
        const int index = pFeatures->find(feature)->optionIndex(option);
        ASSERT_GE(index, 0) << option;
        ASSERT_TRUE(SetFeatureWithIndex(feature, index, 1, 0));
    }
    // What the user types or ticks, handed on to the feature of the widget.
    void type(const char* name, const char* text)
    {
        // Text travels in the string argument with the numbers left at 0; tick() does the reverse,
        // with a null string and 1 or 0 as the number.
        ASSERT_TRUE(SetWidgetPropertyByName(name, "Value", text, 0, 0, 0.0f)) << name;
    }
    void tick(const char* name, bool on)
    {
        ASSERT_TRUE(SetWidgetPropertyByName(name, "Value", nullptr, on ? 1 : 0, 0, 0.0f)) << name;
    }
    GTKObject& widget(const char* name) { return *GetWidgetByName(name); }
    bool sensitive(const char* name) { return widget(name).sensitive; }
    // Returns a copy, so what a test does to the result never reaches the window. Tests that plant
    // or drop rows go through widget(list).rows instead.
    std::vector<Row> rows(const char* list) { return widget(list).rows; }
    // Reads the names in list order, so the comparisons in the tests check the order as well as
    // the content.
    std::vector<std::string> names(int list)
    {
        std::vector<std::string> found;
        for (int i = 0; i < fax->getRecipientListCount(list); ++i)
            found.push_back(fax->getFaxRecipientN(i, list)->text("RecipientName"));
        return found;
    }
    // The personal phonebook's records, key and value.
    std::vector<std::pair<std::string, std::string>> records()
    {
        std::vector<std::pair<std::string, std::string>> found;
        // The handle belongs to the fax component and is released by ReleasePhonebooks() in
        // stop(). Only the iterator is owned here.
        CorvaneLegacyDatabase* book = older::PersonalPhonebook();
        if (book == nullptr) return found;
        book->reopenDatabase();
        std::unique_ptr<CorvaneLegacyDatabaseIterator> it(
            CreateCorvaneLegacyDatabaseIterator(book));
        // True asks for the first record and false for the one after it; a null record ends the
        // walk.
        for (LegacyDBRecord* record = it->getNextRecord(true); record != nullptr;
             record = it->getNextRecord(false)) {
            // Both pointers are turned into strings at once, so the list does not depend on the
            // record afterwards. The value is taken up to its first zero byte, whatever its stored
            // length says.
            found.emplace_back(record->key, record->value);
        }
        return found;
    }

    TempFolder folder;
    // pDriverGlobals points at this member, which is why stop() clears that pointer before the
    // fixture goes away.
    GlobalDriverInfo globals;
    // Borrowed from pFaxSession, which stop() deletes. A pointer to a recipient or session kept
    // across restartAs() would be stale.
    Solent5Fax* fax = nullptr;
};

// Both halves start from the same choice, the LDAP source, and then open the window through each
// library's own entry, so the different outcome comes from the profile and the entry alone.
TEST_F(LanFaxLibraryWindows, TheWindowEntryWithoutAStatusSession)
{
    // libKSTarn switches the directory source off; liblanfax leaves it as the window shows it.
    select("Current PB Type", "LDAP PB Type");
    KSTInvokeFaxDialog();
    EXPECT_TRUE(widget("Lan Fax Window").visible);
    EXPECT_EQ(widget("Lan Fax TabSet").value, 0);
    EXPECT_EQ(widget("LDAP PB Status").text, "Unavailable");
    // The LDAP choice made above is option 2, as the second half shows. Reading 0 here means the
    // entry took the choice back, in the widget and in the component's own source.
    EXPECT_EQ(widget("Current PB Type").value, 0);
    EXPECT_EQ(older::CurrentPhonebookSource(), 0);
    EXPECT_FALSE(widget("LDAP More Info Button").visible);
    // Without a status session "More Info..." does nothing.
    LDAPMoreInfoCB();
    EXPECT_FALSE(widget("LDAP Info Dialog").visible);

    restartAs(&older::kLanFaxDialogs);
    select("Current PB Type", "LDAP PB Type");
    M40InvokeFaxDialog();
    EXPECT_TRUE(widget("Lan Fax Window").visible);
    EXPECT_EQ(widget("LDAP PB Status").text, "Enabled");
    EXPECT_EQ(widget("Current PB Type").value, 2);
    EXPECT_TRUE(widget("LDAP More Info Button").visible);
}

// OK copies the state of the widgets into the session, and each block changes some widgets,
// presses OK and reads the session fields.
TEST_F(LanFaxLibraryWindows, OkTakesTheNotesTheSpeedCodeAndTheDialingOptions)
{
    M40InvokeFaxDialog();
    // The note is planted in the session directly. Without a cover sheet OK must leave it alone,
    // so finding "(earlier)" afterwards proves the typed text was not taken.
    fax->coverNote = " (earlier) ";
    type("LanFax Cover Sheet Notes", "not taken");
    M40LanFaxDialogOk();
    EXPECT_FALSE(widget("Lan Fax Window").visible);
    EXPECT_FALSE(fax->coverPage);
    EXPECT_EQ(fax->coverNote, " (earlier) ");

    select("LanFax Cover Sheet Option", "LanFax Cover Sheet");
    type("LanFax Cover Sheet Notes", "");
    M40LanFaxDialogOk();
    EXPECT_TRUE(fax->coverPage);
    // OK wraps the typed text in a space and parentheses on each side, so an empty text becomes "
    // () " and not an empty string. That is the form of a PostScript string, which the cover sheet
    // header takes as it is.
    EXPECT_EQ(fax->coverNote, " () ");

    for (const auto& [speed, code] :
         {std::pair{"G3FixedInternational", "{33}"}, {"G4", "{34}"}, {"G3Auto", "{30}"}}) {
        select("LanFax Send Speed", speed);
        // The window is already hidden from the first OK. The handler reads the widgets all the
        // same, so the test need not open the window again for each speed.
        M40LanFaxDialogOk();
        EXPECT_EQ(fax->sendSpeedCode, code) << speed;
    }

    // A prefix and a passcode go out while their boxes are ticked, and no longer once cleared.
    tick("LanFax Dialing Prefix", true);
    type("LanFax Dialing Prefix Info", "9#");
    tick("LanFax Credit Card", true);
    type("LanFax Credit Card Info", "4321");
    M40LanFaxDialogOk();
    EXPECT_EQ(fax->dialingPrefix, "9#");
    EXPECT_EQ(fax->creditCard, "4321");
    // Only the ticks are cleared and the typed "9#" and "4321" are not touched, so the empty
    // fields below show that the box decides, not the text.
    tick("LanFax Dialing Prefix", false);
    tick("LanFax Credit Card", false);
    M40LanFaxDialogOk();
    EXPECT_EQ(fax->dialingPrefix, "");
    EXPECT_EQ(fax->creditCard, "");

    // The two Defaults buttons reset their page.
    select("LanFax Send Speed", "G4");
    select("LanFax Pref Duplicates", "PrefDuplicatesOn");
    LanFaxOptionsTabDefaults();
    // Index 0 is the default speed. The duplicates choice on the next line must still be 1,
    // PrefDuplicatesOn, because it belongs to the other page and has its own button.
    EXPECT_EQ(widget("LanFax Send Speed").value, 0);
    EXPECT_EQ(widget("LanFax Pref Duplicates").value, 1);
    LanFaxPrefsTabDefaults();
    EXPECT_EQ(widget("LanFax Pref Duplicates").value, 0);

    // liblanfax keeps the speed a feature.
    restartAs(&older::kLanFaxDialogs);
    select("LanFax Send Speed", "G4");
    M40LanFaxDialogOk();
    // The same G4 gave "{34}" under libKSTarn. The restart made a new session, so the empty code
    // is this profile's result and not a leftover.
    EXPECT_EQ(fax->sendSpeedCode, "");
}

TEST_F(LanFaxLibraryWindows, TheRecipientButtonsFollowTheSelectedRows)
{
    // With an empty job list there is nothing to make a group from, so the button starts out
    // disabled.
    fax->updatePBEntryList(1);
    EXPECT_FALSE(sensitive("LanFax Save Group Button"));

    // False puts the recipient in the job's list 1; true would put it among the picks in list 3.
    fax->addFaxRecipient(Recipient("Ann", "55-1"), false);
    fax->getFaxRecipientN(0, 1)->setRecipientData("RecipientOrganization", "North");
    // The group is given a number and members on purpose: its row must show the name alone,
    // without "99" or ",uAnn".
    auto* group = new Solent5FaxRecipient;
    group->setRecipientType(2);
    group->setRecipientData("RecipientName", "Team");
    group->setRecipientData("GroupMemberList", ",uAnn");
    group->setRecipientData("RecipientFaxNumber", "99");
    fax->addFaxRecipient(group, false);
    fax->updatePBEntryList(1);
    // Under this profile the name comes before the number: "Ann", "55-1", "North", then three more
    // cells that are empty here.
    EXPECT_EQ(rows("LanFax Recipient List"), (std::vector<Row>{{"Ann", "55-1", "North", "", "", ""},
                                                               {"Team", "", "", "", "", ""}}));
    EXPECT_TRUE(sensitive("LanFax Save Group Button"));
    // The phonebook list has no session list: nothing changes.
    widget("Fax PB List").rows = {{"kept"}};
    // The planted row "kept" would disappear if this call rebuilt the phonebook list.
    fax->updatePBEntryList(2);
    EXPECT_EQ(rows("Fax PB List"), (std::vector<Row>{{"kept"}}));

    struct Case {
        // Details and Save Entry need exactly one row and Remove needs at least one. Save Group is
        // off only for a single row: with none selected or with two it is available.
        std::vector<int> selected;
        bool details, saveEntry, remove, saveGroup;
    };
    for (const Case& c : {Case{{}, false, false, false, true}, Case{{0}, true, true, true, false},
                          Case{{0, 1}, false, false, true, true}}) {
        GTKObject& list = widget("LanFax Recipient List");
        // The selection is cleared before each case, because selectListRow with true adds to what
        // is already selected.
        list.value = -1;
        for (const int row : c.selected) ASSERT_TRUE(list.selectListRow(row, true));
        M40SelectFaxRecipient();
        EXPECT_EQ(sensitive("LanFax Details Button"), c.details) << c.selected.size();
        EXPECT_EQ(sensitive("LanFax Save Entry Button"), c.saveEntry) << c.selected.size();
        EXPECT_EQ(sensitive("LanFax Remove Button"), c.remove) << c.selected.size();
        EXPECT_EQ(sensitive("LanFax Save Group Button"), c.saveGroup) << c.selected.size();
    }
}

TEST_F(LanFaxLibraryWindows, TheCoverSheetAndSenderWindowsKeepTheirRestorePoints)
{
    // Typed before any window is open. The check on senderName below shows that opening the cover
    // sheet window is enough for the session to hold it, with no OK pressed.
    type("Sender Fax Name", "Ann");
    M40ShowFaxCoverSheetSetupDialog();
    EXPECT_TRUE(widget("Cover Sheet Setup Window").visible);
    EXPECT_EQ(fax->senderName, "Ann");

    // The sender window's OK takes its entries and moves the restore point.
    M40FaxSenderSetupInvoke();
    EXPECT_TRUE(widget("Sender Information Window").visible);
    type("Sender Fax Name", "Bob");
    type("Sender Fax Number", "55-2");
    M40FaxSenderSetupOk();
    EXPECT_FALSE(widget("Sender Information Window").visible);
    EXPECT_TRUE(sensitive("Sender Info"));
    // Five fields follow each other, each ended by the literal characters "&#13;": the number, the
    // name and three that are empty here.
    EXPECT_EQ(widget("Sender Info").text, "55-2&#13;Bob&#13;&#13;&#13;&#13;");
    EXPECT_EQ(fax->senderName, "Bob");

    // Its Cancel puts back what the window opened with.
    M40FaxSenderSetupInvoke();
    type("Sender Fax Name", "Cyd");
    M40FaxSenderSetupCancel();
    // "Bob" and not "Ann", because the OK before it moved the restore point. The "Cyd" typed since
    // then is dropped.
    EXPECT_EQ(widget("Sender Fax Name").text, "Bob");

    // The cover sheet window's Cancel keeps what the sender OK took and restores only what
    // changed since.
    type("Sender Fax Organization", "North");
    tick("Show Rcpt Info Checkbox", true);
    // The cover sheet window was opened with "Ann", yet its Cancel brings back "Bob": the sender
    // window's OK moved this window's restore point too. The organization was typed after that OK,
    // so it goes back to empty, and so does the tick.
    M40FaxCoverSheetSetupDialogCancel();
    EXPECT_FALSE(widget("Cover Sheet Setup Window").visible);
    EXPECT_EQ(widget("Sender Fax Name").text, "Bob");
    EXPECT_EQ(widget("Sender Fax Organization").text, "");
    EXPECT_EQ(widget("Show Rcpt Info Checkbox").value, 0);

    // OK reads the check boxes and the custom text.
    M40ShowFaxCoverSheetSetupDialog();
    tick("Show Rcpt Info Checkbox", true);
    tick("Show Custom Text", true);
    type("Cover Sheet Custom Text", "To all");
    M40FaxCoverSheetSetupDialogOk();
    EXPECT_TRUE(fax->showRecipients);
    // The sender box was never ticked in this test, so OK reads it as off while the two ticked
    // boxes come through as on.
    EXPECT_FALSE(fax->showSender);
    EXPECT_TRUE(fax->customText);
    EXPECT_EQ(fax->customRecipientText, "To all");
}

// One phonebook record's body, as read back into an entry.
TEST_F(LanFaxLibraryWindows, PhonebookRecordsParse)
{
    struct Case {
        const char* key;
        const char* value;
        // False only for the record whose ".snam" block has no ".enam". A text without any block
        // still parses and leaves each field empty.
        bool parses;
        // A "susg" block holding 0 gives type 1, a "sgen" block gives type 2, and an empty or
        // absent one leaves 0.
        int type;
        const char* name;
        const char* faxNumber;
        const char* members;
    };
    // Blocks open with ".s" and close with ".e", and lines may end in CR LF or in LF alone. A
    // group takes its name from the key, "gTeam" giving "Team", and its members lose their marks:
    // ",uSales,uSupport" becomes ",Sales,Support,". A name made only of blanks and tabs reads as
    // empty.
    const Case cases[] = {
        {"uAnn", ".susg\r\n0\r\n.eusg\r\n.snam\r\nAnn\r\n.enam\r\n.sfxn\r\n55-1\r\n.efxn\r\n", true,
         1, "Ann", "55-1", ""},
        {"uAnn", ".susg\n0\n.eusg\n.snam\nAnn\n.enam\n.sfxn\n55-1\n.efxn\n", true, 1, "Ann", "55-1",
         ""},
        {"gTeam", ".sgen\r\n,uSales,uSupport\r\n.egen\r\n", true, 2, "Team", "", ",Sales,Support,"},
        // Read from the first ">" on: members before it are skipped.
        {"gTeam", ".sgen\n,uSkipped,>Sales,>Support\n.egen\n", true, 2, "Team", "",
         ",Sales,Support,"},
        {"uAnn", ".snam\n \t \n.enam\n.susg\n0\n.eusg\n", true, 1, "", "", ""},
        {"uAnn", ".susg.eusg.snam\nAnn\n.enam\n", true, 0, "Ann", "", ""},
        {"uAnn", ".snam\nAnn\n", false, 0, "", "", ""},
        {"uAnn", "no fields", true, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        // The record keeps bare pointers into these two strings, so they have to live until the
        // parse is done.
        const std::string key = c.key;
        const std::string value = c.value;
        LegacyDBRecord record;
        record.key = key.c_str();
        // The key's length counts the closing zero, so "uAnn" is 5. The value's length below does
        // not.
        record.keyLength = static_cast<std::uint16_t>(key.size() + 1);
        record.value = value.c_str();
        record.valueLength = static_cast<std::uint16_t>(value.size());
        older::PhonebookEntry entry;
        EXPECT_EQ(ParseLegacyPBEntry(&record, entry), c.parses) << c.value;
        // Compared before the skip, so a record that fails to parse must also leave the type at 0.
        // The other fields are not checked in that case.
        EXPECT_EQ(entry.type, c.type) << c.value;
        if (!c.parses) continue;
        EXPECT_EQ(entry.name, c.name) << c.value;
        EXPECT_EQ(entry.faxNumber, c.faxNumber) << c.value;
        EXPECT_EQ(entry.members, c.members) << c.value;
    }
}

TEST_F(LanFaxLibraryWindows, PhonebookListingAndSourceChoice)
{
    CorvaneLegacyDatabase* book = older::PersonalPhonebook();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(
        kest::SavePhonebookEntry(book, "uAnn", kest::UserEntryValue("Ann", "55-1", "", "", "")));
    // The name block is never closed, so the record cannot be parsed. The next one, "nothing", has
    // no blocks and therefore no type.
    ASSERT_TRUE(kest::SavePhonebookEntry(book, "uBroken", ".snam\nBroken\n"));
    ASSERT_TRUE(kest::SavePhonebookEntry(book, "uNone", "nothing"));
    ASSERT_TRUE(kest::SavePhonebookEntry(book, "gTeam", kest::GroupEntryValue(",uAnn")));

    M40ShowAddRcptFromPBDialog();
    EXPECT_TRUE(widget("Add Rcpt From PB Window").visible);
    EXPECT_FALSE(sensitive("Cur Rcpt Remove Button"));
    EXPECT_FALSE(sensitive("Cur Rcpt Prop Button"));
    // Four records were saved and two are listed: the broken one and the one without a type get no
    // row. The brackets mark a group.
    const std::vector<Row> listed = {{"Ann", "55-1", "", "", "", ""},
                                     {"[Team]", "", "", "", "", ""}};
    EXPECT_EQ(rows("Fax PB List"), listed);

    // The source already shown is not listed again; another one is.
    select("Current PB Type", "Personal PB Type");
    SetCurrentPBType();
    ASSERT_TRUE(
        kest::SavePhonebookEntry(book, "uBob", kest::UserEntryValue("Bob", "2", "", "", "")));
    // One of the two rows is taken away by hand. A fresh listing would give three, Ann, the group
    // and the new Bob, so finding one row shows that choosing the same source again did nothing.
    widget("Fax PB List").rows.pop_back();
    SetCurrentPBType();
    EXPECT_EQ(rows("Fax PB List").size(), 1u);
    select("Current PB Type", "LDAP PB Type");
    SetCurrentPBType();
    // The directory lists nothing until a search is made, so the change of source only empties the
    // list and swaps the buttons.
    EXPECT_TRUE(rows("Fax PB List").empty());
    for (const char* shown :
         {"Search String", "Search Button", "Search Label", "Search Status", "Add Button2"})
        EXPECT_TRUE(widget(shown).visible) << shown;
    EXPECT_FALSE(widget("Add Button").visible);
    // With no shared phonebook chosen its source lists nothing.
    select("Current PB Type", "Shared PB Type");
    SetCurrentPBType();
    EXPECT_TRUE(rows("Fax PB List").empty());
    EXPECT_FALSE(widget("Search Label").visible);
    EXPECT_TRUE(widget("Add Button").visible);
    select("Current PB Type", "Personal PB Type");
    SetCurrentPBType();
    // Coming back to the personal source reads the file again, and this time Bob is there next to
    // Ann and the group.
    EXPECT_EQ(rows("Fax PB List").size(), 3u);
}

TEST_F(LanFaxLibraryWindows, ADamagedPhonebookIsNeverCreatedAgain)
{
    const fs::path book = folder.path() / "db/phonebook/user/other.zdb";
    {
        // The inner block closes the stream, so the bytes are in the file before its size is taken
        // below.
        std::ofstream damaged(book, std::ios::binary);
        damaged << "TZDBAA\x05garbage";
    }
    const auto before = fs::file_size(book);
    InvokePersonalSelectFileDialog();
    type("PersonalPBSelectFileDialog", book.c_str());
    PersonalSelectFileDialogOk();
    // Listed twice, so that a failed first attempt cannot lead the second one to take the book for
    // a missing file and make it anew.
    PopulatePersonalPBEntries();
    PopulatePersonalPBEntries();
    EXPECT_EQ(fs::file_size(book), before);
    EXPECT_TRUE(rows("Fax PB List").empty());
}

// The same OK handler serves three uses of the window, adding, editing and saving to the
// phonebook, and the test runs them in that order on one job list.
TEST_F(LanFaxLibraryWindows, TypedRecipientsAreCheckedAndAskedAboutOnce)
{
    // libKSTarn takes a comma in a fax number, liblanfax refuses it.
    M40ShowFaxRecipientDialog();
    type("RecipientName", "Ann");
    type("RecipientNumber", "9,555");
    type("RecipientMailbox", "12");
    M40AddFaxRecipientTest();
    EXPECT_EQ(names(1), (std::vector<std::string>{"Ann"}));
    EXPECT_FALSE(widget("LanFax Add Recipient Window").visible);

    // A duplicate asks only with the preference on, in the prompt's layout.
    M40ShowFaxRecipientDialog();
    type("RecipientName", "Ann");
    type("RecipientNumber", "9,555");
    M40AddFaxRecipientTest();
    // The duplicates preference is off at this point, so the same name and number go in a second
    // time without a question.
    EXPECT_EQ(fax->getRecipientListCount(1), 2);
    select("LanFax Pref Duplicates", "PrefDuplicatesOn");
    M40ShowFaxRecipientDialog();
    type("RecipientName", "Ann");
    type("RecipientNumber", "9,555");
    M40AddFaxRecipientTest();
    EXPECT_EQ(fax->getRecipientListCount(1), 2);
    EXPECT_EQ(CurrentPopupText(),
              "Name:   Ann\r\nFax Number:   9,555\r\n\nThis Recipient already exists in your "
              "Recipient List.\r\nDo you want to add a duplicate of this Recipient?");
    // -8 is GTK's Yes response and -9 its No. The recipient joins the list only now; until the
    // answer the count stayed at 2.
    DupAddRcptResponseCB(-8);
    EXPECT_EQ(fax->getRecipientListCount(1), 3);

    // Details never asks.
    widget("LanFax Recipient List").value = 0;
    // The edited recipient has equals in the list, so a duplicate check would ask here. The count
    // of 3 shows that OK changed the entry in place.
    M40EditFaxRecipient();
    EXPECT_EQ(widget("LanFax Add Recipient Window").title, "Fax Recipient");
    M40AddFaxRecipientTest();
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(fax->getRecipientListCount(1), 3);

    // Save Entry stores the recipient without its mailbox.
    widget("LanFax Recipient List").value = 0;
    // Uses the add window again, with the phonebook box ticked and hidden, so that the ordinary OK
    // stores the entry. Afterwards the box must be visible and clear for the next plain add.
    M40SaveEntry();
    EXPECT_EQ(widget("AddtoPersonalPB").value, 1);
    EXPECT_FALSE(widget("AddtoPersonalPB").visible);
    M40AddFaxRecipientTest();
    EXPECT_EQ(records(), (std::vector<std::pair<std::string, std::string>>{
                             {"uAnn", kest::UserEntryValue("Ann", "9,555", "", "", "")}}));
    EXPECT_TRUE(widget("AddtoPersonalPB").visible);
    EXPECT_EQ(widget("AddtoPersonalPB").value, 0);

    restartAs(&older::kLanFaxDialogs);
    M40ShowFaxRecipientDialog();
    type("RecipientName", "Ann");
    type("RecipientNumber", "9,555");
    M40AddFaxRecipientTest();
    // The list belongs to the new session, so 0 means the refused recipient was not added. The
    // entry at fault is emptied as well.
    EXPECT_EQ(fax->getRecipientListCount(1), 0);
    EXPECT_TRUE(widget("LanFax Add Recipient Error Window").visible);
    EXPECT_EQ(widget("RecipientNumber").text, "");
}

TEST_F(LanFaxLibraryWindows, RemoveTakesTheSelectedRows)
{
    for (const char* name : {"A", "B", "C", "D", "E"})
        fax->addFaxRecipient(Recipient(name, "1"), false);
    fax->updatePBEntryList(1);
    GTKObject& list = widget("LanFax Recipient List");
    // Rows are selected out of order on purpose. Taken one at a time in this order, 3 and then 1
    // would leave A, C and E, and row 4 would no longer exist, so E would stay.
    for (const int row : {3, 1, 4}) ASSERT_TRUE(list.selectListRow(row, true));
    M40RemoveFaxRecipientTest();
    EXPECT_EQ(names(1), (std::vector<std::string>{"A", "C"}));
    EXPECT_FALSE(sensitive("LanFax Remove Button"));

    // With the question on, one row is "all 1".
    select("LanFax Pref Remove One", "PrefRemoveOneOn");
    list.value = -1;
    ASSERT_TRUE(list.selectListRow(0, true));
    M40RemoveFaxRecipientTest();
    EXPECT_EQ(CurrentPopupText(), "Are you sure you want to remove all 1 Recipients?");
    RemoveMultipleRcptsResponseCB(-9);
    EXPECT_EQ(names(1), (std::vector<std::string>{"A", "C"}));
    // No row is selected again after the No, so the question must have left the selection as it
    // was.
    M40RemoveFaxRecipientTest();
    RemoveMultipleRcptsResponseCB(-8);
    EXPECT_EQ(names(1), (std::vector<std::string>{"C"}));
}

// Covers a group from making to use: it is saved from the job's recipients, then picked from the
// phonebook while its members exist there in part, in full and as duplicates.
TEST_F(LanFaxLibraryWindows, GroupsAreSavedAndExpandedMemberByMember)
{
    // OK with no job recipient keeps the window open.
    M40SaveGroup();
    type("LanFaxAddGroup Group Name", "Team");
    M40SaveGroupOk();
    EXPECT_TRUE(widget("LanFax Add Group Window").visible);
    EXPECT_TRUE(records().empty());
    M40SaveGroupCancel();

    fax->addFaxRecipient(Recipient("Ann", "1"), false);
    fax->addFaxRecipient(Recipient("Bob", "2"), false);
    M40SaveGroup();
    EXPECT_EQ(rows("LanFaxAddGroup Group List").size(), 2u);
    type("LanFaxAddGroup Group Name", "Team");
    M40SaveGroupOk();
    EXPECT_FALSE(widget("LanFax Add Group Window").visible);
    // List 4 holds the recipients of the group being made, and a finished OK must leave it empty.
    EXPECT_EQ(fax->getRecipientListCount(4), 0);
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0].first, "gTeam");
    // Members are stored by their phonebook keys, each with a comma before it. The group is saved
    // even though neither uAnn nor uBob is a record yet.
    EXPECT_EQ(records()[0].second, kest::GroupEntryValue(",uAnn,uBob"));

    // Only Ann was saved as an entry: the group adds her alone.
    CorvaneLegacyDatabase* book = older::PersonalPhonebook();
    ASSERT_TRUE(
        kest::SavePhonebookEntry(book, "uAnn", kest::UserEntryValue("Ann", "1", "", "", "")));
    M40ShowAddRcptFromPBDialog();
    // The group was saved before Ann's entry, so it is row 0; the listing follows the order of the
    // records.
    ASSERT_EQ(rows("Fax PB List")[0][0], "[Team]");
    widget("Fax PB List").value = 0;
    M40AddFaxRecipientFromPBTest();
    EXPECT_EQ(names(3), (std::vector<std::string>{"Ann"}));

    // Both saved: both are added; with the question on, No skips the duplicate and the walk
    // goes on.
    ASSERT_TRUE(
        kest::SavePhonebookEntry(book, "uBob", kest::UserEntryValue("Bob", "2", "", "", "")));
    // Cancel drops the Ann picked above. Without it the next pick of the group would add her a
    // second time.
    M40AddRcptFromPBDialogCancel();
    M40ShowAddRcptFromPBDialog();
    widget("Fax PB List").value = 0;
    M40AddFaxRecipientFromPBTest();
    EXPECT_EQ(names(3), (std::vector<std::string>{"Ann", "Bob"}));
    fax->removeAllFaxRecipients(3);
    select("LanFax Pref Duplicates", "PrefDuplicatesOn");
    M40AddFaxRecipientFromPBTest();
    // The job still holds Ann and Bob, so both members are duplicates. The walk stops at Ann, No
    // moves it on to Bob, where it asks again, and Yes adds him.
    EXPECT_TRUE(names(3).empty());
    DupAddPBGroupResponseCB(-9);
    EXPECT_TRUE(names(3).empty());
    DupAddPBGroupResponseCB(-8);
    EXPECT_EQ(names(3), (std::vector<std::string>{"Bob"}));
}

// The directory the printer names, served by slapd.
class LanFaxLibraryWindowsDirectory : public LanFaxLibraryWindows {
  protected:
    // Runs once for all the tests of this fixture, which share one server and its entries.
    static void SetUpTestSuite()
    {
        // "Smith" and "Smyth" differ in one letter for the wildcard search, and "555=1234" is a
        // number that could not be typed.
        std::vector<kest::test::DirectoryPerson> people = {
            {"Smith", "Ann", "55-1", "555-0100", "ann@kest.test"},
            {"Smyth", "Bo", "77", "", ""},
            {"Sol", "Eve", "555=1234", "", ""}};
        for (int i = 0; i < 999; ++i)
            people.push_back({"Nine" + std::to_string(i), "N", "", "", ""});
        // The 999 entries above are still counted exactly, while 1001 is more than a search hands
        // out, so the status has to say "1000+".
        for (int i = 0; i < 1001; ++i)
            people.push_back({"Many" + std::to_string(i), "M", "", "", ""});
        server = new kest::test::SlapdServer(people);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        LanFaxLibraryWindows::SetUp();
        ASSERT_TRUE(server->running()) << "slapd did not start";
        // The address has to be set before the source is chosen, because the choice is what makes
        // the component reach for the server.
        older::SetLDAPServerForTesting(server->address().c_str(), kest::test::SlapdServer::kBase);
        select("Current PB Type", "LDAP PB Type");
        SetCurrentPBType();
    }
    // Puts the text straight into the entry and returns the status line, while the rows found stay
    // in the phonebook list for the test to read.
    std::string search(const char* text)
    {
        widget("Search String").text = text;
        PBSearch();
        return widget("Search Status").text;
    }

    static kest::test::SlapdServer* server;
};

kest::test::SlapdServer* LanFaxLibraryWindowsDirectory::server = nullptr;

TEST_F(LanFaxLibraryWindowsDirectory, SurnamesAreSearchedWithTheTypedWildcard)
{
    EXPECT_EQ(older::LDAPSurnameFilter("Smi"), "(sn=Smi*)");
    // The typed star stays a wildcard, while parentheses and the backslash are escaped as \28, \29
    // and \5c. A star is then added at the end, so "Smi" finds Smith.
    EXPECT_EQ(older::LDAPSurnameFilter("S*h()\\"), "(sn=S*h\\28\\29\\5c*)");
    EXPECT_EQ(search("Smi"), "1 Record Found");
    EXPECT_EQ(rows("Fax PB List"),
              (std::vector<Row>{{"Smith, Ann", "55-1", "", "555-0100", "ann@kest.test", ""}}));
    // The filter becomes "(sn=Sm*th*)", which matches both Smith and Smyth.
    EXPECT_EQ(search("Sm*th"), "2 Records Found");
    EXPECT_EQ(search("Nine"), "999 Records Found");
    EXPECT_EQ(search("Many"), "1000+ Records Found");
    EXPECT_EQ(search("No(body)"), "No Records Found");

    // A result is added without a duplicate check, its number cleansed.
    select("LanFax Pref Duplicates", "PrefDuplicatesOn");
    // Puts an equal of the result into the job first, with the question switched on, so a check
    // for duplicates would open a popup below.
    fax->addFaxRecipient(Recipient("Smith, Ann", "55-1"), false);
    search("Smi");
    widget("Fax PB List").value = 0;
    M40AddFaxRecLDAP();
    EXPECT_TRUE(OpenPopups().empty());
    ASSERT_EQ(fax->getRecipientListCount(3), 1);
    EXPECT_EQ(fax->getFaxRecipientN(0, 3)->text("RecipientName"), "Smith, Ann");
    // The row shows "55-1", and the cleansed form without the dash is "551".
    EXPECT_EQ(fax->getFaxRecipientN(0, 3)->cleansedFaxNumber(), "551");
    EXPECT_EQ(fax->getFaxRecipientN(0, 3)->text("RecipientEmail"), "ann@kest.test");

    // A result whose number a typed one could not be is left out with a message.
    EXPECT_EQ(search("Sol"), "1 Record Found");
    widget("Fax PB List").value = 0;
    M40AddFaxRecLDAP();
    EXPECT_NE(CurrentPopupText().find("the recipient is not added"), std::string::npos)
        << CurrentPopupText();
    CloseCurrentPopupDialog();
    EXPECT_EQ(fax->getRecipientListCount(3), 1);

    // Cancel deletes the picks, directory results too.
    M40AddRcptFromPBDialogCancel();
    EXPECT_EQ(fax->getRecipientListCount(3), 0);
    EXPECT_FALSE(widget("Add Rcpt From PB Window").visible);
    EXPECT_EQ(widget("Search Status").text, "");

    // Called without any failure of the server, so the widgets checked below show what switching
    // off does by itself.
    DisableLDAP();
    EXPECT_EQ(widget("LDAP PB Status").text, "Unavailable");
    EXPECT_EQ(widget("Current PB Type").value, 0);
    EXPECT_FALSE(sensitive("LDAP PB Type"));
    EXPECT_FALSE(widget("LDAP More Info Button").visible);
}

}  // namespace
