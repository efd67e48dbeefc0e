// Typing and checking recipients, the recipient list controls and the phonebook dialogs.
#include <productplugin/RecipientEntry.h>

#include <ios>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <basekit/UnicodeString.h>
#include <dbkit/DBTranslator.h>
#include <features/DriverFeatureStaticGroup.h>
#include <features/FeatureAPI.h>
#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/PhonebookDialogs.h>
#include <productplugin/Phonebooks.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/RecipientListControls.h>
#include <productplugin/Solent5Fax.h>
#include <testsupport/Files.h>

#include "DialogTestSupport.h"
#include "PluginTestSupport.h"
#include "profiles/OpalisK1.h"

namespace {

using namespace kest::test;

// The strings go into the XML as they are, with no escaping, so a name or an extra attribute must
// already be valid there. The result is one self-closing element on its own line, which lets
// callers build a model by simple appending.
std::string feature(const char* type, const std::string& name, const char* extra = "")
{
    return std::string("  <Feature FeatureType=\"") + type + "\" Name=\"" + name + "\" " + extra +
           "/>\n";
}

// The record's field names are the prefix and a column run together, so "PBListBox" and "Name"
// give PBListBoxName, the field a later test fills through AddRecord. The group starts with no
// rows; only the record's layout is declared here.
std::string listBox(const char* name, const char* prefix)
{
    std::string xml = std::string("  <FeatureDynamicGroup Name=\"") + name +
                      "\">\n    <FeatureStaticGroup Name=\"" + name + "Record\">\n";
    for (const char* column : {"FaxNumber", "Name", "Organization", "Phone", "Email", "Mailbox"})
        xml += "  " + feature("TextEntry", std::string(prefix) + column);
    return xml + "    </FeatureStaticGroup>\n  </FeatureDynamicGroup>\n";
}

// A feature the dialogs or the tests read or set has to be declared here under exactly the same
// name, so a new field in a dialog means a new entry in one of these lists.
std::string recipientModel()
{
    std::string xml = "<FeatureDefinitions>\n";
    // These two windows are text entries and not plain UI items because their text holds the
    // window title: the tests read "Fax Recipient" or "Save to Personal Phonebook" from the Add
    // Recipient window.
    const char* const titled[] = {"LanFax Add Recipient Window", "LanFax Add Group Window"};
    for (const char* window : titled)
        xml += feature("TextEntry", window, "Visibility=\"False\" MaxTextLength=\"64\"");
    for (const char* window : {"LanFax Recipient Properties Window", "Add Rcpt From PB Window",
                               "LanFax Preferences Dialog", "Lan Fax Window"})
        xml += feature("UIOnly", window, "Visibility=\"False\"");
    for (const char* text : {"RecipientName",
                             "RecipientFaxNumber",
                             "RecipientOrganization",
                             "RecipientPhone",
                             "RecipientEmail",
                             "RecipientMailbox",
                             "RcptPropsName",
                             "RcptPropsNumber",
                             "RcptPropsOrganization",
                             "RcptPropsTelNumber",
                             "RcptPropsEmailAddr",
                             "RcptPropsMailbox",
                             "LanFaxAddGroup Group Name",
                             "LanFax Personal PB Name",
                             "LanFax Shared PB Name",
                             "Sender Fax Name",
                             "Sender Fax Number",
                             "Sender Fax Organization",
                             "Sender Fax Tel Number",
                             "Sender Fax Email Addr",
                             "LanFax Cover Sheet Notes"})
        xml += feature("TextEntry", text, "MaxTextLength=\"255\"");
    for (const char* summary : {"Sender Info", "CoverSheetTab Sender Info"})
        xml += feature("TextEntry", summary, "MaxTextLength=\"4096\"");
    for (const char* flag :
         {"AddToPersonalPB", "LanFax Default PB", "Current PB Type", "LanFax Pref Duplicates",
          "LanFax Pref Remove One", "Show Sender Info"})
        xml += feature("IntEntry", flag, "IntMinValue=\"0\" IntMaxValue=\"1\" DefaultValue=\"0\"");
    // Kept apart from the flags above because its range goes up to 2.
    xml += feature("IntEntry", "Show Rcpt Info",
                   "IntMinValue=\"0\" IntMaxValue=\"2\" DefaultValue=\"0\"");
    for (const char* button :
         {"LanFax Details Button", "LanFax Save Entry Button", "LanFax Remove Button",
          "LanFax Save Group Button", "AddFaxRcptDialogAddButton", "AddFaxRcptDialogLDAPAddButton",
          "AddFaxRcptDialogEditButton", "Cur Rcpt Remove Button", "Cur Rcpt Prop Button"})
        xml += feature("UIOnly", button);
    xml += listBox("FaxRecipientListBoxDataGroup", "RecipientListBox");
    xml += listBox("FaxGroupListBoxDataGroup", "GroupListBox");
    xml += listBox("FaxTempListBoxDataGroup", "TempListBox");
    xml += listBox("FaxPBListBoxDataGroup", "PBListBox");
    return xml +
           "  <BaseFeatureInfo DefaultCallbackHandler=\"PluginTestUpdateCallback\"/>\n"
           "</FeatureDefinitions>\n";
}

const std::string kAddWindow = "LanFax Add Recipient Window";

// Gives each test a freshly loaded model, a new fax session and its own temporary home folder. The
// tests act as the user: they set feature values, call the function behind a button, then look at
// the features, the session's lists, the recorded popups and the phonebook file. Lists are known
// by number: 1 is the job's recipients, 3 the ones picked from a phonebook and 4 the group being
// saved.
class RecipientDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The table test calls SetUp again from its body while the session made for the test is
        // still up, so the old one has to go before a new model is loaded.
        kest::ReleaseFaxComponent();
        EditingFaxRecipient = false;
        // The popup record is not a member of the fixture, so without this the counts would
        // include popups from an earlier test or table row.
        shownPopups.clear();
        ASSERT_TRUE(LoadModel(recipientModel()));
        // The driver's home holds its "db" folder (kept when a table case sets up again).
        ::mkdir(home.file("db").c_str(), 0755);
        options["ExecutablePath"] = home.path().c_str();
        // The global points at a fixture member, so it is valid only as long as the fixture lives;
        // TearDown clears it.
        pDriverOptions = &options;
        ASSERT_TRUE(InitializeFaxComponent());
        // A borrowed pointer that has to be fetched again after each InitializeFaxComponent, since
        // the release at the top of SetUp ends the session it pointed to.
        fax = pFaxSession;
    }
    // The session is released while the driver options are still in place, and only then is the
    // pointer to them cleared. The table test runs this once more than there are sessions, so it
    // must also work with nothing left to release.
    void TearDown() override
    {
        kest::ReleaseFaxComponent();
        pDriverOptions = nullptr;
        EditingFaxRecipient = false;
    }

    // Types a recipient into the Add Recipient window and presses OK.
    void type(const std::string& name, const std::string& number,
              const std::string& organization = "")
    {
        M5ShowFaxRecipientDialog();
        SetFeatureTextValue("RecipientName", "CurrentTextValue", name);
        SetFeatureTextValue("RecipientFaxNumber", "CurrentTextValue", number);
        SetFeatureTextValue("RecipientOrganization", "CurrentTextValue", organization);
        // OK does not always add: a rejected entry or a duplicate question leaves the window open
        // and the list as it was, so callers check the count or the popups themselves.
        M5AddFaxRecipientTest();
    }

    std::string field(int index, const char* key, int list = 1)
    {
        Solent5FaxRecipient* recipient = fax->getFaxRecipientN(index, list);
        const char* value = recipient ? recipient->getRecipientData(key) : nullptr;
        return value ? value : "<none>";
    }

    // Row -1 means that nothing is selected, and rows past the end are used on purpose. This sets
    // only the focus; tests that look at button states call the matching M5Select function
    // afterwards.
    static void select(const char* group, int row)
    {
        ASSERT_TRUE(SetFeatureIntValue(group, "RecordInFocus", row));
    }

    // Every (key, value) of the personal phonebook file as it is on disk.
    std::vector<std::pair<std::string, std::string>> storedEntries()
    {
        // A database object of its own reads the file, so the result shows what was really written
        // and not what the plugin holds in memory.
        CorvaneLegacyDatabase database;
        std::vector<std::pair<std::string, std::string>> out;
        // A file that cannot be opened gives the same empty result as an empty phonebook, so a
        // test should expect particular entries and not just the absence of some.
        if (!database.openDatabase(PersonalPBPath->c_str(), std::ios::in | std::ios::binary))
            return out;
        CorvaneLegacyDatabaseIterator iterator(&database);
        // Passing true starts at the first record and false moves on from there, until a null
        // record ends the walk. The value is copied by its length, the key up to its terminating
        // zero.
        for (LegacyDBRecord* r = iterator.getNextRecord(true); r; r = iterator.getNextRecord(false))
            out.emplace_back(r->key, std::string(r->value, r->valueLength));
        return out;
    }

    // Declared first and so destroyed last: the folder outlives the other members.
    TempFolder home;
    AttributeMap options;
    LogCapture log;
    Solent5Fax* fax = nullptr;
};

// Each row types one name and number into a fresh session and checks the popup, the list, the
// window and what is left in both fields. On a bad character only the offending field is emptied;
// on a missing entry both stay as they were.
TEST_F(RecipientDialogsTest, EntryChecksAsATable)
{
    const std::string nameRequired = "The Name is a required field.\nPlease enter a Name.";
    const std::string numberRequired =
        "The Fax Number is a required field.\nPlease enter a Fax Number.";
    // The last two members are the field texts after OK, not the input.
    struct Case {
        const char* name;
        const char* number;
        std::string message;  // empty: accepted
        const char* nameAfter;
        const char* numberAfter;
    };
    // Together the rows fix the order of the checks: characters of the name, characters of the
    // number, missing number, missing name. So an empty name with number "x" reports the 'x', and
    // two empty fields report the number. The check goes byte by byte: the accented letter is the
    // two bytes C3 A9 in UTF-8, and the message names only the first.
    const Case cases[] = {
        {"Ann-Marie St. John", "(030) 555-12,34*", "", "Ann-Marie St. John", "(030) 555-12,34*"},
        {"A&B", "1", "Invalid character '&'.", "", "1"},
        {"Ann", "+49 30", "Invalid character '+'.", "Ann", ""},
        {"Ann", "12/3a", "Invalid character 'a'.", "Ann", ""},
        {"Ann_1", "1", "Invalid character '_'.", "", "1"},
        {"Ann\xc3\xa9", "1", "Invalid character '\xc3'.", "", "1"},
        // The name's error stops before the number is looked at.
        {"A&B", "", "Invalid character '&'.", "", ""},
        {"", "x", "Invalid character 'x'.", "", ""},
        {"", "", numberRequired, "", ""},
        {"", "1", nameRequired, "", "1"},
        {"Ann", "", numberRequired, "Ann", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.number);
        // The row needs an empty list and no popups, because the counts below are absolute. In the
        // first round this replaces the session the test started with.
        SetUp();
        type(c.name, c.number);
        if (c.message.empty()) {
            EXPECT_TRUE(shownPopups.empty());
            EXPECT_EQ(fax->getRecipientListCount(1), 1);
            EXPECT_FALSE(Shown(kAddWindow));
        } else {
            ASSERT_EQ(shownPopups.size(), 1u);
            EXPECT_EQ(shownPopups[0].kind, "Error");
            EXPECT_EQ(shownPopups[0].message, c.message);
            // The title is the same for a bad character as for a missing entry.
            EXPECT_EQ(shownPopups[0].title, "Required Field");
            EXPECT_EQ(fax->getRecipientListCount(1), 0);
            EXPECT_TRUE(Shown(kAddWindow));
        }
        EXPECT_EQ(TextOf("RecipientName"), c.nameAfter);
        EXPECT_EQ(TextOf("RecipientFaxNumber"), c.numberAfter);
        TearDown();
    }

    // Called directly, the validators show what the dialog hides: a valid text leaves the error
    // string alone.
    std::string value = "Ann", allowed = "-", error = "untouched";
    EXPECT_TRUE(ValidateName(value, allowed, error));
    EXPECT_EQ(error, "untouched");
    // An empty number passes here, so the "required field" message has to come from the dialog
    // code and not from the validator.
    value = "";
    EXPECT_TRUE(ValidatePhoneNumber(value, allowed, error));
    // The digits pass without being listed, but the space fails because the allowed set is only
    // "-". The dialog accepts "(030) 555-12,34*", so it must allow more than this call does.
    value = "1 2";
    EXPECT_FALSE(ValidatePhoneNumber(value, allowed, error));
    EXPECT_EQ(error, "Invalid character ' '.");
}

TEST_F(RecipientDialogsTest, TheDuplicateQuestionAndItsAnswers)
{
    type("Ann", "555", "Acme");
    ASSERT_EQ(fax->getRecipientListCount(1), 1);
    EXPECT_EQ(field(0, "RecipientOrganization"), "Acme");
    // The organization differs from the first entry, yet the question still comes: only name and
    // number are compared.
    type("Ann", "555");
    ASSERT_EQ(shownPopups.size(), 1u);
    EXPECT_EQ(shownPopups[0].kind, "Question");
    EXPECT_EQ(shownPopups[0].title, "Duplicate Recipient");
    EXPECT_EQ(shownPopups[0].message,
              "Fax Number:  555&#10;Name:  Ann&#10;&#10;This Recipient already exists in your "
              "Recipient List.  Do you want to add a duplicate of this Recipient?");
    EXPECT_EQ(fax->getRecipientListCount(1), 1);
    EXPECT_TRUE(Shown(kAddWindow));

    // With -9 the duplicate is not added and the window stays open, so the user can still change
    // the entry. With -8, below, it is added and the window closes.
    DupAddRcptResponseCB(nullptr, -9);
    EXPECT_EQ(fax->getRecipientListCount(1), 1);
    EXPECT_TRUE(Shown(kAddWindow));
    DupAddRcptResponseCB(nullptr, -8);
    EXPECT_EQ(fax->getRecipientListCount(1), 2);
    EXPECT_FALSE(Shown(kAddWindow));
    EXPECT_EQ(field(1, "RecipientName"), "Ann");
    // The empty organization shows that the new row holds the second entry as typed and is not a
    // copy of the first, which has "Acme".
    EXPECT_EQ(field(1, "RecipientOrganization"), "");
    // The typed key is the name and the number as they are: another spelling is no duplicate.
    type("Ann", "5-55");
    EXPECT_EQ(shownPopups.size(), 1u);
    EXPECT_EQ(fax->getRecipientListCount(1), 3);
}

// Marks each text it translates, so that a test sees which pieces went through it and how.
class MarkingTranslator : public DBTranslator {
  public:
    bool translate(const std::string& key, UnicodeString& out) override
    {
        out = "[" + key + "]";
        // True reports that a translation was found, so the bracketed text is used in place of the
        // key.
        return true;
    }
};

TEST_F(RecipientDialogsTest, ModelWithSeparateSentencesTranslatesEachPieceAlone)
{
    // Holds the other model for the length of this test only; the default one would build the
    // question and the errors as in the tests above.
    ScopedActiveModel model(kest::kOpalisK1Profile);
    MarkingTranslator translator;
    // The global points at a local object, so it has to be reset before the test ends. It is
    // cleared as soon as the popups have been recorded.
    pTranslator = &translator;
    // The first entry is accepted, the second raises the question, and the last two each raise an
    // error, which makes three popups in that order.
    type("Ann", "555");
    type("Ann", "555");
    type("", "1");
    type("Ann", "");
    pTranslator = nullptr;
    ASSERT_EQ(shownPopups.size(), 3u);
    EXPECT_EQ(shownPopups[0].kind, "Question");
    EXPECT_EQ(shownPopups[0].title, "[Duplicate Recipient]");
    // Only the labels and the two sentences carry brackets. The number and the name stand outside
    // them, so what the user typed never reaches the translator, and the line breaks between the
    // pieces are added afterwards.
    EXPECT_EQ(shownPopups[0].message,
              "[Fax Number:]  555&#10;[Name:]  Ann&#10;&#10;"
              "[This Recipient already exists in your Recipient List.]&#10;"
              "[Do you want to add a duplicate of this Recipient?]");
    EXPECT_EQ(shownPopups[0].callback, &DupAddRcptResponseCB);
    const std::pair<std::size_t, const char*> required[] = {
        {1, "[The Name is a required field.&#10;Please enter a Name.]"},
        {2, "[The Fax Number is a required field.&#10;Please enter a Fax Number.]"},
    };
    for (const auto& [i, message] : required) {
        EXPECT_EQ(shownPopups[i].kind, "Error");
        EXPECT_EQ(shownPopups[i].title, "[Required Field]");
        EXPECT_EQ(shownPopups[i].message, message);
    }
    // The answer works as in every model.
    DupAddRcptResponseCB(nullptr, -8);
    // Two rejected entries came between the question and this answer, and the answer still adds
    // exactly one recipient.
    EXPECT_EQ(fax->getRecipientListCount(1), 2);
}

TEST_F(RecipientDialogsTest, DetailsEditInPlaceAndTheBoxStoresInThePersonalPhonebook)
{
    type("Ann", "555");
    type("Bob", "556");
    // Row 1 is Bob, the second recipient typed; editing fills the window from the focused row.
    select("FaxRecipientListBoxDataGroup", 1);
    M5EditFaxRecipient();
    EXPECT_TRUE(EditingFaxRecipient);
    EXPECT_TRUE(Shown(kAddWindow));
    EXPECT_EQ(TextOf(kAddWindow), "Fax Recipient");
    EXPECT_EQ(TextOf("RecipientName"), "Bob");
    EXPECT_EQ(TextOf("RecipientFaxNumber"), "556");
    // Same name and number as Ann: editing asks nothing.
    SetFeatureTextValue("RecipientName", "CurrentTextValue", "Ann");
    SetFeatureTextValue("RecipientFaxNumber", "CurrentTextValue", "555");
    SetFeatureTextValue("RecipientEmail", "CurrentTextValue", "ann@example.org");
    SetFeatureIntValue("AddToPersonalPB", "CurrentIntValue", 1);
    M5AddFaxRecipientTest();
    EXPECT_TRUE(shownPopups.empty());
    EXPECT_FALSE(EditingFaxRecipient);
    EXPECT_FALSE(Shown(kAddWindow));
    // The count stays at 2 because the edited recipient takes its old place in row 1 instead of
    // being added at the end.
    ASSERT_EQ(fax->getRecipientListCount(1), 2);
    EXPECT_EQ(field(1, "RecipientName"), "Ann");
    EXPECT_EQ(field(1, "RecipientEmail"), "ann@example.org");
    // The key is "u" followed by the name. In the value each field sits between its own start and
    // end line, and the fields left empty (organization, phone and mailbox) are not written at
    // all.
    EXPECT_EQ(storedEntries(), (std::vector<std::pair<std::string, std::string>>{
                                   {"uAnn",
                                    ".susg\n0\n.eusg\n.snam\nAnn\n.enam\n.sfxn\n555\n.efxn\n"
                                    ".seml\nann@example.org\n.eeml\n"}}));
    // The box goes back to unticked after OK, so the next recipient is not stored without being
    // asked for.
    EXPECT_EQ(IntOf("AddToPersonalPB"), 0);
    EXPECT_TRUE(Shown("AddToPersonalPB"));
    EXPECT_TRUE(Enabled("AddToPersonalPB"));
}

TEST_F(RecipientDialogsTest, WithoutASelectedRecipientEditingChangesNothing)
{
    type("Ann", "555");
    // With one recipient in the list only row 0 exists: -1 is no selection and 1 is just past the
    // end. Both must be treated alike.
    for (const int row : {-1, 1}) {
        SCOPED_TRACE(row);
        select("FaxRecipientListBoxDataGroup", row);
        M5EditFaxRecipient();
        EXPECT_FALSE(EditingFaxRecipient);
        EXPECT_FALSE(Shown(kAddWindow));

        // Save Entry leaves the box alone.
        M5SaveEntry();
        EXPECT_FALSE(EditingFaxRecipient);
        EXPECT_TRUE(Shown("AddToPersonalPB"));
        EXPECT_EQ(IntOf("AddToPersonalPB"), 0);

        // The selection went away while the window was open in edit mode.
        EditingFaxRecipient = true;
        SetFeatureBoolValue(kAddWindow, "Visibility", true);
        SetFeatureTextValue("RecipientName", "CurrentTextValue", "Zed");
        SetFeatureTextValue("RecipientFaxNumber", "CurrentTextValue", "1");
        M5AddFaxRecipientTest();
        // The entry itself is valid, but there is no row to put it in. Nothing is added in its
        // place, and the window stays in edit mode so the typed text is not lost.
        EXPECT_TRUE(EditingFaxRecipient);
        EXPECT_TRUE(Shown(kAddWindow));
        EXPECT_FALSE(M5AddFaxRecipient());
        EXPECT_EQ(fax->getRecipientListCount(1), 1);
        EXPECT_EQ(field(0, "RecipientName"), "Ann");
        // Cancel is what ends edit mode here. The second round relies on it, since it starts by
        // expecting the flag to be false.
        M5CancelFaxRecipientDialog();
        EXPECT_FALSE(EditingFaxRecipient);
        EXPECT_FALSE(Shown(kAddWindow));
    }
    EXPECT_TRUE(log.contains("M5EditFaxRecipient() - No recipient selected in list box"));
}

TEST_F(RecipientDialogsTest, SaveEntryStoresTheCorrectedRecipientUnseen)
{
    type("Ann", "555");
    select("FaxRecipientListBoxDataGroup", 0);
    M5SaveEntry();
    EXPECT_TRUE(EditingFaxRecipient);
    EXPECT_EQ(TextOf(kAddWindow), "Save to Personal Phonebook");
    // Saving an entry uses the edit window with the phonebook box already ticked, then hidden and
    // disabled, so the user cannot turn the storing off.
    EXPECT_EQ(IntOf("AddToPersonalPB"), 1);
    EXPECT_FALSE(Shown("AddToPersonalPB"));
    EXPECT_FALSE(Enabled("AddToPersonalPB"));
    SetFeatureTextValue("RecipientFaxNumber", "CurrentTextValue", "556");
    M5AddFaxRecipientTest();
    // The correction goes to both places: it replaces the job's recipient and is written to the
    // phonebook.
    EXPECT_EQ(fax->getRecipientListCount(1), 1);
    EXPECT_EQ(field(0, "RecipientFaxNumber"), "556");
    ASSERT_EQ(storedEntries().size(), 1u);
    EXPECT_EQ(storedEntries()[0].first, "uAnn");
    // The box is shared with the normal Add window, so its value and visibility have to be put
    // back after the save.
    EXPECT_EQ(IntOf("AddToPersonalPB"), 0);
    EXPECT_TRUE(Shown("AddToPersonalPB"));
}

TEST_F(RecipientDialogsTest, ListControlsFollowTheSelectionAndRemoveWithoutAQuestion)
{
    // Refreshing the empty job list sets the buttons too: the three that need a selected row are
    // off, while Save Group, which works on the whole list, is on.
    fax->updatePBEntryList(1);
    EXPECT_FALSE(Enabled("LanFax Details Button"));
    EXPECT_FALSE(Enabled("LanFax Save Entry Button"));
    EXPECT_FALSE(Enabled("LanFax Remove Button"));
    EXPECT_TRUE(Enabled("LanFax Save Group Button"));

    type("Ann", "555");
    type("Bob", "556");
    select("FaxRecipientListBoxDataGroup", 0);
    M5SelectFaxRecipient();
    EXPECT_TRUE(Enabled("LanFax Remove Button"));
    EXPECT_FALSE(Enabled("LanFax Save Group Button"));
    M5RemoveFaxRecipientTest();
    EXPECT_TRUE(shownPopups.empty());
    ASSERT_EQ(fax->getRecipientListCount(1), 1);
    EXPECT_EQ(field(0, "RecipientName"), "Bob");
    // The rows on screen are a separate copy of the session's list, so both counts are checked.
    EXPECT_EQ(kest::FindDynamicGroup("FaxRecipientListBoxDataGroup")->getNumDynamicEntries(), 1);
    EXPECT_FALSE(Enabled("LanFax Remove Button"));
    EXPECT_TRUE(Enabled("LanFax Save Group Button"));
    // The removal cleared the selection, so a second press finds no row and must not take Bob as
    // well.
    M5RemoveFaxRecipientTest();
    EXPECT_EQ(fax->getRecipientListCount(1), 1);

    // The picked list: the row at the focus index goes, only from that list.
    for (const char* name : {"P0", "P1", "P2"}) {
        auto* recipient = new Solent5FaxRecipient;
        recipient->setRecipientData("RecipientName", name);
        fax->addFaxRecipient(recipient, true);
    }
    // The picked recipients have to be shown as rows before one of them can be focused.
    fax->updatePBEntryList(3);
    select("FaxTempListBoxDataGroup", 1);
    M5SelectTmpFaxRecipient();
    EXPECT_TRUE(Enabled("Cur Rcpt Prop Button"));
    EXPECT_TRUE(Enabled("Cur Rcpt Remove Button"));
    // Index 1 is P1; afterwards P2 moves up into its place.
    M5RemoveTmpFaxRecipientTest();
    ASSERT_EQ(fax->getRecipientListCount(3), 2);
    EXPECT_EQ(field(0, "RecipientName", 3), "P0");
    EXPECT_EQ(field(1, "RecipientName", 3), "P2");
    EXPECT_EQ(fax->getRecipientListCount(1), 1);
    // The refresh left no row selected: the button still works but removes nothing.
    EXPECT_TRUE(Enabled("Cur Rcpt Remove Button"));
    M5RemoveTmpFaxRecipientTest();
    EXPECT_EQ(fax->getRecipientListCount(3), 2);
    // Row 5 of a list of two: a focus past the end must remove nothing, just like no focus. Both
    // buttons go off only when the selection function runs below.
    select("FaxTempListBoxDataGroup", 5);
    M5RemoveTmpFaxRecipientTest();
    EXPECT_EQ(fax->getRecipientListCount(3), 2);
    M5SelectTmpFaxRecipient();
    EXPECT_FALSE(Enabled("Cur Rcpt Prop Button"));
    EXPECT_FALSE(Enabled("Cur Rcpt Remove Button"));

    kest::AddRecord(*kest::FindDynamicGroup("FaxPBListBoxDataGroup"), {{"PBListBoxName", "Ann"}});
    select("FaxPBListBoxDataGroup", 0);
    M5SelectPBFaxRecipient();
    EXPECT_TRUE(Enabled("AddFaxRcptDialogAddButton"));
    select("FaxPBListBoxDataGroup", -1);
    M5SelectPBFaxRecipient();
    EXPECT_FALSE(Enabled("AddFaxRcptDialogAddButton"));
}

// Adds a personal phonebook with two people and a group to the base fixture, for the tests that
// pick from it or write to it.
class PhonebookDialogsTest : public RecipientDialogsTest {
  protected:
    void SetUp() override
    {
        RecipientDialogsTest::SetUp();
        // The order matters: the entries are listed as they were stored, so row 0 is Ann, row 1 is
        // Bob and row 2 is the group. A group's value holds the keys of its members, each with a
        // comma in front, and uZed has no entry on purpose.
        const std::pair<const char*, const char*> entries[] = {
            {"uAnn", ".susg\n0\n.eusg\n.snam\nAnn\n.enam\n.sfxn\n555\n.efxn\n.scmp\nAcme\n.ecmp\n"},
            {"uBob", ".susg\n0\n.eusg\n.snam\nBob\n.enam\n.sfxn\n556\n.efxn\n"},
            {"gTeam", ".sgen\n,uAnn,uZed,uBob\n.egen\n"},
        };
        for (const auto& [key, value] : entries)
            ASSERT_TRUE(kest::SavePhonebookEntry(pPersonalPBDatabase, key, value));
    }

    // Focuses a phonebook row and presses Add. The focus must be set anew each time, because a
    // successful Add resets it to -1.
    void pick(int row)
    {
        select("FaxPBListBoxDataGroup", row);
        M5AddFaxRecipientFromPBTest();
    }

    std::vector<std::string> names(int list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < fax->getRecipientListCount(list); ++i)
            out.push_back(field(i, "RecipientName", list));
        return out;
    }
};

TEST_F(PhonebookDialogsTest, PickingEntriesAndGroupsThenCancelOrOk)
{
    using Names = std::vector<std::string>;
    M5ShowAddRcptFromPBDialog();
    EXPECT_TRUE(Shown("Add Rcpt From PB Window"));
    EXPECT_EQ(kest::FindDynamicGroup("FaxPBListBoxDataGroup")->getNumDynamicEntries(), 3);
    for (const char* button :
         {"AddFaxRcptDialogAddButton", "AddFaxRcptDialogLDAPAddButton",
          "AddFaxRcptDialogEditButton", "Cur Rcpt Remove Button", "Cur Rcpt Prop Button"})
        EXPECT_FALSE(Enabled(button)) << button;

    // The group names three members; Zed is not in the phonebook.
    pick(2);
    // A group is resolved into its members when it is picked, and the unknown one is skipped
    // without stopping the rest. The organization checked next comes from Ann's own entry, as the
    // group holds only her key.
    EXPECT_EQ(names(3), (Names{"Ann", "Bob"}));
    EXPECT_EQ(field(0, "RecipientOrganization", 3), "Acme");
    int focus = 0;
    ASSERT_TRUE(GetFeatureIntValue("FaxPBListBoxDataGroup", "RecordInFocus", focus));
    EXPECT_EQ(focus, -1);
    pick(0);
    pick(0);
    // Ann is now there three times, once through the group and twice on her own. Picking asks no
    // duplicate question, unlike typing.
    EXPECT_EQ(names(3), (Names{"Ann", "Bob", "Ann", "Ann"}));
    EXPECT_TRUE(shownPopups.empty());
    // The last pick left the focus at -1, so pressing Add again reports that no record is
    // selected.
    M5AddFaxRecipientFromPBTest();
    EXPECT_TRUE(log.contains("M5AddFaxRecipientFromPBTest() - Got no record selected in list box"));
    // The rows run from 0 to 2, so 3 is a selection that matches no entry. It gets a message
    // different from the one for no selection.
    pick(3);
    EXPECT_TRUE(
        log.contains("M5AddFaxRecipientFromPBTest() - Invalid record selected in list box"));
    EXPECT_EQ(fax->getRecipientListCount(3), 4);

    M5AddRcptFromPBDialogCancel();
    EXPECT_FALSE(Shown("Add Rcpt From PB Window"));
    // Cancel drops the picked recipients, and none of them has reached the job's list.
    EXPECT_TRUE(names(3).empty());
    EXPECT_TRUE(names(1).empty());

    M5ShowAddRcptFromPBDialog();
    pick(1);
    pick(0);
    // The picked Bob is corrected in the properties window.
    select("FaxTempListBoxDataGroup", 0);
    M5ViewPBRcptProperties();
    EXPECT_TRUE(Shown("LanFax Recipient Properties Window"));
    EXPECT_EQ(TextOf("RcptPropsName"), "Bob");
    EXPECT_EQ(TextOf("RcptPropsNumber"), "556");
    // The '+' is not allowed in a number here either, so OK keeps the properties window open and
    // the second try, with 557, is the one that counts.
    SetFeatureTextValue("RcptPropsNumber", "CurrentTextValue", "+1");
    M5FaxRcptPropsOK();
    EXPECT_TRUE(Shown("LanFax Recipient Properties Window"));
    SetFeatureTextValue("RcptPropsNumber", "CurrentTextValue", "557");
    SetFeatureTextValue("RcptPropsMailbox", "CurrentTextValue", "7");
    M5FaxRcptPropsOK();
    EXPECT_FALSE(Shown("LanFax Recipient Properties Window"));
    EXPECT_EQ(field(0, "RecipientFaxNumber", 3), "557");
    EXPECT_EQ(field(0, "RecipientMailbox", 3), "7");

    M5AddRcptFromPBDialogOK();
    EXPECT_FALSE(Shown("Add Rcpt From PB Window"));
    // OK moves the picked recipients to the job in the order they were picked and leaves the
    // picked list empty for the next time.
    EXPECT_EQ(names(1), (Names{"Bob", "Ann"}));
    EXPECT_TRUE(names(3).empty());
    // The summary has the corrected number, 557 and not the stored 556. Recipients are separated
    // by a carriage return and three tabs, written as character references.
    EXPECT_THAT(TextOf("Sender Info"),
                ::testing::HasSubstr("Bob (557)&#13;&#09;&#09;&#09;Ann (555)"));
}

TEST_F(PhonebookDialogsTest, SaveGroupStoresTheJobListAsAGroup)
{
    M5SaveGroup();
    EXPECT_TRUE(Shown("LanFax Add Group Window"));
    SetFeatureTextValue("LanFaxAddGroup Group Name", "CurrentTextValue", "Team2");
    // With no recipients in the job there is nothing to save: the window stays open and the file
    // keeps its three entries. No popup comes either, since the count further down is still 1
    // after the missing name.
    M5SaveGroupOK();
    EXPECT_TRUE(Shown("LanFax Add Group Window"));
    EXPECT_EQ(storedEntries().size(), 3u);
    M5SaveGroupCancel();
    EXPECT_FALSE(Shown("LanFax Add Group Window"));

    type("Ann", "555");
    type("Bob", "556");
    M5SaveGroup();
    EXPECT_EQ(TextOf("LanFaxAddGroup Group Name"), "");
    // Opening the window clears the old group name and copies the job's recipients into list 4,
    // the one the group is saved from.
    EXPECT_EQ(fax->getRecipientListCount(4), 2);
    M5SaveGroupOK();
    EXPECT_EQ(shownPopups.size(), 1u) << "the group name is required";
    SetFeatureTextValue("LanFaxAddGroup Group Name", "CurrentTextValue", "Team");
    M5SaveGroupOK();
    EXPECT_FALSE(Shown("LanFax Add Group Window"));
    // Only the working copy is emptied; the job keeps its own recipients.
    EXPECT_EQ(fax->getRecipientListCount(4), 0);
    EXPECT_EQ(fax->getRecipientListCount(1), 2);
    const auto entries = storedEntries();
    // The phonebook already had a group called Team, yet there are now four entries: the new one
    // is appended under the same key and the old one stays. The members are written as keys,
    // although neither recipient was stored in the phonebook by this test.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[3].first, "gTeam");
    EXPECT_EQ(entries[3].second, ".sgen\n,uAnn,uBob\n.egen\n");
}

TEST_F(PhonebookDialogsTest, ADamagedPhonebookIsListedUpToTheDamageAndNeverRewritten)
{
    // The second record's length now runs past the end of the file.
    std::string bytes = ReadFile(*PersonalPBPath);
    // The first record starts at byte 16 with a two-byte length, high byte first, and the second
    // follows right after it. If the length is 64, the second starts at 16 + 2 + 64 = 82. The
    // casts stop bytes above 127 from turning negative where char is signed.
    const std::size_t second =
        16 + 2 +
        (static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]));
    // This replaces the high byte of the second record's length, which makes it at least 7F00 hex,
    // or 32512 bytes, far more than this small file holds.
    bytes[second] = '\x7f';
    WriteFile(*PersonalPBPath, bytes);

    M5ShowAddRcptFromPBDialog();
    EXPECT_EQ(kest::FindDynamicGroup("FaxPBListBoxDataGroup")->getNumDynamicEntries(), 1);
    EXPECT_TRUE(log.contains("Damaged phonebook, listed up to the damage and never rewritten:  " +
                             *PersonalPBPath));

    M5ShowFaxRecipientDialog();
    SetFeatureTextValue("RecipientName", "CurrentTextValue", "Dan");
    SetFeatureTextValue("RecipientFaxNumber", "CurrentTextValue", "557");
    SetFeatureIntValue("AddToPersonalPB", "CurrentIntValue", 1);
    M5AddFaxRecipientTest();
    // Dan was added to the job just before, so the group is not empty and the save gets as far as
    // the phonebook.
    M5SaveGroup();
    SetFeatureTextValue("LanFaxAddGroup Group Name", "CurrentTextValue", "Team2");
    M5SaveGroupOK();
    // One popup for the recipient and one for the group: each failed write is reported separately.
    ASSERT_EQ(shownPopups.size(), 2u);
    for (const auto& popup : shownPopups) {
        EXPECT_EQ(popup.kind, "Error");
        EXPECT_EQ(popup.message, "The entry could not be saved in the personal phonebook.");
    }
    // Compares the whole file, so even a partial write or a repair of the damaged record would
    // show.
    EXPECT_EQ(ReadFile(*PersonalPBPath), bytes);
    // The job keeps the recipient all the same.
    EXPECT_EQ(fax->getRecipientListCount(1), 1);
}

TEST_F(PhonebookDialogsTest, ANewPersonalPhonebookNameReleasesTheOldOne)
{
    // Opened first so that the window holds rows from the old phonebook when the name changes
    // under it.
    M5ShowAddRcptFromPBDialog();
    M5ShowPreferencesDialog();
    EXPECT_TRUE(Shown("LanFax Preferences Dialog"));
    const std::string oldPath = *PersonalPBPath;
    const std::string newPath = home.file("other.zdb");
    {
        // The block closes this database before the plugin is pointed at the same file.
        CorvaneLegacyDatabase other;
        ASSERT_TRUE(other.createDatabase(newPath.c_str(), 2));
        ASSERT_TRUE(kest::SavePhonebookEntry(
            &other, "uCid", ".susg\n0\n.eusg\n.snam\nCid\n.enam\n.sfxn\n7\n.efxn\n"));
    }
    // Cancel puts the name back and releases nothing.
    SetFeatureTextValue("LanFax Personal PB Name", "CurrentTextValue", newPath);
    M5PreferencesDialogCancel();
    EXPECT_EQ(TextOf("LanFax Personal PB Name"), oldPath);
    EXPECT_NE(pPersonalPBDatabase, nullptr);

    M5ShowPreferencesDialog();
    SetFeatureTextValue("LanFax Personal PB Name", "CurrentTextValue", newPath);
    SetFeatureIntValue("LanFax Pref Duplicates", "CurrentIntValue", 1);
    M5PreferencesDialogOK();
    EXPECT_FALSE(Shown("LanFax Preferences Dialog"));
    EXPECT_TRUE(fax->warnDuplicates);
    EXPECT_FALSE(fax->confirmRemoveOne);
    EXPECT_EQ(*PersonalPBPath, newPath);
    EXPECT_TRUE(PersonalPBNameChanged);
    // All four pointers have to be cleared together: the current phonebook is the personal one
    // here, so a pointer left behind would refer to a released database or iterator.
    EXPECT_EQ(pPersonalPBDatabase, nullptr);
    EXPECT_EQ(pPersonalPBIterator, nullptr);
    EXPECT_EQ(pCurrentPBDatabase, nullptr);
    EXPECT_EQ(pCurrentPBIterator, nullptr);

    // The window still shows the old rows, but none of them can be picked.
    pick(0);
    EXPECT_TRUE(
        log.contains("M5AddFaxRecipientFromPBTest() - Invalid record selected in list box"));
    EXPECT_EQ(fax->getRecipientListCount(3), 0);
    // Storing into the closed phonebook does nothing; the job still gets the recipient.
    SetFeatureIntValue("AddToPersonalPB", "CurrentIntValue", 1);
    type("Dan", "8");
    EXPECT_EQ(fax->getRecipientListCount(1), 1);

    // Opening the window again loads the phonebook from the new path: its single entry, Cid,
    // replaces the three old rows and can be picked.
    M5ShowAddRcptFromPBDialog();
    EXPECT_EQ(kest::FindDynamicGroup("FaxPBListBoxDataGroup")->getNumDynamicEntries(), 1);
    pick(0);
    EXPECT_EQ(names(3), (std::vector<std::string>{"Cid"}));
}

TEST_F(PhonebookDialogsTest, AModelThatAlwaysNamesThePersonalPhonebookKeepsNoRenameMark)
{
    ScopedActiveModel model(kest::kOpalisK1Profile);
    const std::string newPath = home.file("other.zdb");
    M5ShowPreferencesDialog();
    SetFeatureTextValue("LanFax Personal PB Name", "CurrentTextValue", newPath);
    SetFeatureIntValue("LanFax Pref Remove One", "CurrentIntValue", 1);
    M5PreferencesDialogOK();
    EXPECT_FALSE(Shown("LanFax Preferences Dialog"));
    EXPECT_EQ(*PersonalPBPath, newPath);
    // The path changes and the old database is released as in the default model; only the mark
    // differs.
    EXPECT_FALSE(PersonalPBNameChanged);
    EXPECT_EQ(pPersonalPBDatabase, nullptr);
    // Each preference has its own flag in the session: this one sets confirmRemoveOne, while the
    // duplicates setting in the test above sets warnDuplicates.
    EXPECT_TRUE(fax->confirmRemoveOne);
}

}  // namespace
