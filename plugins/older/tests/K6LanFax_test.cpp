// The LAN fax session as the Opalis K6 carries it: its comment modes, the recipient key, the
// cover sheet summary, the phone-book records' rows and the temporary list's removal.
#include <olderplugin/LanFax.h>
#include <olderplugin/LanFaxDialogs.h>

#include <gtest/gtest.h>
#include <kestrun/LegacyDBRecord.h>

#include "FaxJobCapture.h"
#include "OlderHostFixture.h"
#include "OpalisK6Documents.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The recipient is allocated here and nothing in this helper frees it. The tests hand it to the
// session or to a local list and empty that again when they are done.
Solent5FaxRecipient* Recipient(const std::string& name, const std::string& number)
{
    auto* recipient = new Solent5FaxRecipient;
    recipient->setRecipientType(1);
    recipient->setRecipientData("RecipientName", name);
    recipient->setRecipientData("RecipientFaxNumber", number);
    return recipient;
}

// Each test drives a live fax session built from the model's documents. The member fax points at
// the same object as pFaxSession, so it is of use only between SetUp and TearDown.
class K6LanFax : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        // install can end in a fatal assertion, which on its own would only leave install. The
        // wrapper makes SetUp stop as well, so no session is started on half-installed documents.
        ASSERT_NO_FATAL_FAILURE(install(pMainGuiXMLData, pPrintDriverXMLData));
        std::filesystem::create_directory(root / "db");
        info.setCurrentUserName("user1");
        // The db folder and the user name are in place before the component starts. The session
        // pointer is copied only after it reports success.
        ASSERT_TRUE(InitializeFaxComponent());
        fax = pFaxSession;
    }
    void TearDown() override
    {
        while (!OpenPopups().empty()) CloseCurrentPopupDialog();
        // Both recipient lists are emptied while the session still exists. List 3 is the temporary
        // one that RemovingAPick fills.
        fax->removeAllFaxRecipients(1);
        fax->removeAllFaxRecipients(3);
        delete pFaxSession;
        // The global outlives the fixture, so it is cleared at once and no later test can reach
        // the deleted session.
        pFaxSession = nullptr;
        older::ReleasePhonebooks();
        // Assigning an empty value drops the view state this session left, so the next test starts
        // without it.
        older::FaxViewObjects() = {};
        OlderHostFixture::TearDown();
    }
    void select(const char* feature, const char* option)
    {
        // An unknown option gives a negative index. The check stops this helper before that index
        // reaches SetFeatureWithIndex, though the calling test itself goes on.
        const int index = features.find(feature)->optionIndex(option);
        ASSERT_GE(index, 0) << option;
        ASSERT_TRUE(SetFeatureWithIndex(feature, index, 1, 0));
    }
    // Every call counts jobs up and so passes a new path, job1, job2 and so on. A comparison
    // cannot read what an earlier capture wrote.
    std::string faxLines() { return FaxJobCapture(fax, root / ("job" + std::to_string(++jobs))); }

    Solent5Fax* fax = nullptr;
    int jobs = 0;
};

TEST_F(K6LanFax, CommentModes)
{
    fax->addFaxRecipient(Recipient("Ann", "55-1"), false);
    select("LanFax Resolution", "Standard");
    select("LanFax Send Speed", "14.4");
    // Each bar marks a place where the comment prefix goes; the first line has none because the
    // helper below puts the prefix there itself. The line ends are part of the check: the job type
    // line ends in a bare newline, the others in carriage return and newline. The number 55-1 is
    // expected as 551, without its dash.
    const std::string options =
        "OID_ATT_FAX_COVER_SHEET FALSE;\r\n|OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n"
        "|OID_ATT_FAX_CONFIRMATION_SHEET TRUE;\r\n|OID_ATT_FAX_RESOLUTION 0;\r\n"
        "|OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_14400;\r\n"
        "|OID_ATT_FAX_DESTINATION_PHONE \"551\";\r\n";
    // Starts with one prefix and swaps each bar for another. With "%%" the text begins
    // "%%OID_ATT_FAX_COVER_SHEET FALSE;" and the next line begins "%%OID_ATT_JOB_TYPE".
    auto prefixed = [&](const std::string& prefix) {
        std::string text = prefix;
        for (const char c : options) text += c == '|' ? prefix : std::string(1, c);
        return text;
    };
    // Only this mode closes the block with the two CVQ lines; the PJL form ends after the phone
    // number.
    const std::string dsc = prefixed("%%") + "%%CVQbegin\r\n%%CVQend\r\n";
    const std::string pjl = prefixed("@PJL COMMENT ");
    // The mode a value of PDLMode gives; other names change nothing and still succeed.
    const struct {
        const char* name;
        const char* value;
        // A reference to one of the two texts above, which both outlive the table.
        const std::string& lines;
    } cases[] = {
        {"PDLMode", "PJL", pjl},        {"CurrentFaxRecipientIndex", "DSC", pjl},
        {"flFaxCoverPage", "DSC", pjl}, {"PDLMode", "DSC", dsc},
        {"PDLMode", "PJL", pjl},        {"PDLMode", "pjl", dsc},
        {"PDLMode", nullptr, dsc},
    };
    EXPECT_EQ(faxLines(), dsc);  // mode 1 from the start
    // The order of the rows matters, since the mode carries over from one to the next. The two
    // rows with other names ask for DSC right after PJL was set and must still give PJL lines. The
    // lower-case "pjl" also follows a PJL row, so its DSC result shows that case counts and that a
    // value other than "PJL" falls back to DSC, as null does.
    for (const auto& c : cases) {
        // Building a std::string from a null pointer is undefined, so the trace puts a word in its
        // place.
        SCOPED_TRACE(std::string(c.name) + "=" + (c.value ? c.value : "(null)"));
        EXPECT_TRUE(fax->setFaxParameter(c.name, c.value));
        EXPECT_EQ(faxLines(), c.lines);
    }
}

TEST_F(K6LanFax, RecipientKeyIsNameThenNumber)
{
    Solent5FaxRecipientList list;
    Solent5FaxRecipient* ann = Recipient("Ann", "123");
    Solent5FaxRecipient* bob = Recipient("Bob", "9");
    list.addFaxRecipient(bob);
    list.addFaxRecipient(ann);
    EXPECT_EQ(list.getFaxRecipientByKey("Ann123"), ann);
    EXPECT_EQ(list.getFaxRecipientByKey("Bob9"), bob);
    // Near misses of "Ann123": one part alone, a space between the parts, another case. The key
    // has to match whole.
    for (const char* key : {"Ann", "123", "Ann 123", "ann123", ""})
        EXPECT_EQ(list.getFaxRecipientByKey(key), nullptr) << key;
    // TearDown empties the session's lists only, so this local list is emptied here.
    list.removeAllFaxRecipients();
}

TEST_F(K6LanFax, CoverSheetSummary)
{
    fax->addFaxRecipient(Recipient("Ann", "1"), false);
    fax->addFaxRecipient(Recipient("Bob", "2"), false);
    director.widget("Sender Fax Name")->text = "Cy";
    director.widget("LanFax Cover Sheet Notes")->text = "Note";
    M5UpdateCoverSheetSummary();
    // The summary is markup, with tabs and line breaks written as character references. Each
    // recipient stands as name and number in brackets, the second on a line of its own behind
    // three tabs, and three breaks close the block.
    const std::string to =
        "<span font_desc=\"4.0\"> To:&#09;&#09;Ann (1)&#13;&#09;&#09;&#09;Bob (2)"
        "&#13;&#13;&#13;";
    // Only the sender's name is filled in. The four empty sender lines after it still keep their
    // three tabs and their break, and one more break stands before the note.
    EXPECT_EQ(text("Sender Info"), to + " From:&#09;&#09;Cy&#13;&#09;&#09;&#09;&#13;"
                                        "&#09;&#09;&#09;&#13;&#09;&#09;&#09;&#13;"
                                        "&#09;&#09;&#09;&#13;&#13;Note</span>");
    EXPECT_EQ(text("CoverSheetTab Sender Info"), text("Sender Info"));
    // Updating the summary also stores the sender in the session, which is what the hidden case
    // below relies on.
    EXPECT_EQ(fax->senderName, "Cy");

    // Sender hidden: the session keeps the sender it last read.
    select("Show Sender Info", "HideSenderInfo");
    director.widget("Sender Fax Name")->text = "Dee";
    M5UpdateCoverSheetSummary();
    // The whole From block is gone and a single break is left between the recipients and the note.
    EXPECT_EQ(text("Sender Info"), to + "&#13;Note</span>");
    EXPECT_EQ(fax->senderName, "Cy");
}

TEST_F(K6LanFax, PhonebookRecordsAsRows)
{
    // The result of parsing and the kind are separate columns because a record can fail and still
    // have a kind: the last row lacks its closing .enam, yet its entry is already marked 1. In the
    // second row the blanks and the tab around "Ann  Smith" go while the two spaces inside stay.
    // The group's name comes from its key and is shown in square brackets.
    const struct {
        const char* key;
        const char* value;
        bool parses;
        int kind;
        std::vector<std::string> row;  // columns 0 and 1
    } cases[] = {
        {"u", "", true, 0, {}},
        {"uAnn",
         ".susg\n0\n.eusg\n.snam\n  Ann  Smith \n\t.enam\n.sfxn\n55-1\n.efxn\n.sdtm\nx\n.edtm\n",
         true,
         1,
         {"55-1", "Ann  Smith"}},
        // Later fields of a tag win; unknown tags are skipped.
        {"uAnn",
         ".susg\n0\n.eusg\n.snam\nA\n.enam\n.sxyz\nq\n.exyz\n.snam\nB\n.enam\n",
         true,
         1,
         {"", "B"}},
        {"gSales", ".sgen\n,uAnn,uBob\n.egen\n", true, 2, {"", "[Sales]"}},
        {"uAnn", ".susg\n0\n.eusg\n.snam\nAnn\n", false, 1, {}},
    };
    GTKObject* view = director.widget("Fax PB List");
    ASSERT_NE(view, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        LegacyDBRecord record;
        record.key = c.key;
        record.value = c.value;
        // The lengths leave out the terminating zero. The casts lose nothing, as the texts in the
        // table are far below 65535 bytes.
        record.keyLength = static_cast<std::uint16_t>(std::strlen(c.key));
        record.valueLength = static_cast<std::uint16_t>(std::strlen(c.value));
        older::PhonebookEntry entry;
        EXPECT_EQ(ParseLegacyPBEntry(&record, entry), c.parses);
        EXPECT_EQ(entry.type, c.kind);
        // A record that is neither a person nor a group gets no row.
        const bool listed = c.parses && c.kind != 0;
        // Emptying the view each round makes row 0 the row of this record, so the size check and
        // the cell reads below cannot meet an earlier one.
        view->clearListItems();
        // This call gets the raw record, not the entry parsed above, so it has to reach the same
        // verdict by itself.
        EXPECT_EQ(AddPBEntryToList(view, &record), listed);
        EXPECT_EQ(view->rows.size(), listed ? 1u : 0u);
        if (!listed) continue;
        std::vector<std::string> cells(2);
        for (int column = 0; column < 2; ++column) view->getListItemData(cells[column], column, 0);
        EXPECT_EQ(cells, c.row);
    }
}

TEST_F(K6LanFax, RemovingAPick)
{
    select("LanFax Pref Remove One", "True");
    // The second argument decides the list: true puts Ann in list 3, as the count below shows.
    fax->addFaxRecipient(Recipient("Ann", "1"), true);
    // No row chosen: nothing to name, nothing is asked or removed.
    director.widget("Fax Cur Recipient List")->value = -1;
    M5RemoveTmpFaxRecipientTest();
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(fax->getRecipientListCount(3), 1);

    // The view is filled from list 3 first, so that row 0 chosen next stands for Ann.
    fax->updatePBEntryList(3);
    director.widget("Fax Cur Recipient List")->value = 0;
    M5RemoveTmpFaxRecipientTest();
    ASSERT_EQ(OpenPopups().size(), 1u);
    EXPECT_EQ(OpenPopups()[0].first, 3);
    EXPECT_EQ(
        OpenPopups()[0].second,
        "Name:   Ann\r\nFax Number:   1\r\n\nAre you sure you want to remove this Recipient?");
    // The popup alone removes nothing. The recipient goes when the answer arrives, here -8, and
    // list 3 is then empty.
    RemoveTmpRcptResponseCB(-8);
    EXPECT_EQ(fax->getRecipientListCount(3), 0);
}

}  // namespace
