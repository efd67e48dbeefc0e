// The Tintara T3 VK's printer status (against the real snmpd), its toner tooltip, its LAN fax
// job as ZOLT lines, its phonebook records and rows and its directory (against the real slapd).
#include "VariantWindowFixture.h"

#include <olderplugin/FaxDialogProfile.h>
#include <olderplugin/FaxJobLines.h>
#include <olderplugin/FinishingStates.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/LanFaxDialogs.h>

#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>
#include <kestrun/LegacyDBRecord.h>
#include <kestrun/PhonebookFile.h>
#include <uikit/LDAPSession.h>
#include "FaxJobCapture.h"
#include "SecondLineStartupFixture.h"
#include "SilentUdpPeer.h"
#include "SlapdServer.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern "C" {
// Declared here by hand with C linkage, so the name and the parameterless signature must stay in
// step with the definition; a mismatch in the name shows up when linking, not when compiling.
void DefaultColorOptions();
}

namespace older::models {
// A const object at namespace scope has internal linkage unless it is declared extern, so the
// definitions of both profiles need the extern declaration as well, or these references stay
// unresolved.
extern const SecondLineProfile kTintaraT3;
extern const SecondLineProfile kOpalisK10;
}  // namespace older::models

namespace {

using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;
using kest::test::SnmpAgentAccount;

// The one place that ties the T3 fixtures to their profile: the status fixtures take it through
// model(), the finishing fixture through UseProfile and UseDialogLists.
const SecondLineProfile& Model()
{
    return older::models::kTintaraT3;
}

// The printer's directory: the server text and the search root, below the maker's arc.
constexpr const char* kDirectoryServer = "1.3.6.1.4.1.64999.8.74.6.2.1.9.7.155.114.11";
// Served together with the server text in T3Printer, its value being the base that the test slapd
// holds, so a search starts where the test people are.
constexpr const char* kDirectoryRoot = "1.3.6.1.4.1.64999.8.74.6.2.1.9.7.155.118.1";

// A printer of the model: twelve supplies (yellow, magenta and cyan, five others, the two black
// ones, two more), two trays, and the directory's server text when given.
std::string T3Printer(const std::string& directory = "")
{
    // The position in the array is the supply row counted from 0. The order matters: the tests
    // expect the colours at rows 0 to 2 and the black pair at rows 8 and 9, so a name inserted
    // before "Belt" would shift them.
    const char* const names[] = {"Yellow", "Magenta", "Cyan",    "Drum Y",  "Drum M", "Drum C",
                                 "Drum K", "Waste",   "Black 1", "Black 2", "Fuser",  "Belt"};
    std::string table;
    // Every supply gets the same level, 3250, which the tests read as 50%: the maximum they reckon
    // with for this model is 6500.
    for (int row = 0; row < 12; ++row) table += VariantWindow::Supply(row, names[row], "3250");
    // The two trays cover two different pictures: 280 of tray 1's 560 is half and shows the 25-49
    // picture, while tray 2 at 560 is full.
    table += VariantWindow::Tray(0, "280", "Letter", "Plain");
    table += VariantWindow::Tray(1, "560", "A4", "Plain");
    table += "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
    // Both directory rows depend on the server text: with an empty string the printer answers
    // neither, and its table names no directory at all.
    if (!directory.empty()) {
        table += std::string(kDirectoryServer) + " string " + directory + "\n" + kDirectoryRoot +
                 " string " + kest::test::SlapdServer::kBase + "\n";
    }
    return table;
}

// The model's start-up over its own documents, with or without a printer address.
class T3StatusStartup : public SecondLineStartup {
  protected:
    // Virtual, so that a derived fixture can run the same start-up over another model's documents,
    // as K10Tooltip does.
    const SecondLineProfile& model() const override { return Model(); }
    // The base set-up comes first, since the steps after it work on its info and root. The model
    // name given here is the one that the status window's title test expects to find after "Status
    // - ".
    void SetUp() override
    {
        SecondLineStartup::SetUp();
        info.setModelName("Corvane Tintara T3 VK");
        info.setCurrentUserName("user1");
        std::filesystem::create_directory(root / "db");
    }
    // The objects released here are globals that outlive the fixture, so whatever stayed behind
    // would be met by the next test. The fax session is deleted and its pointer cleared, then the
    // dialect and the dialog profile go back to the plugin's own, and the base's tear-down runs
    // last, when nothing of this fixture is left to undo.
    void TearDown() override
    {
        older::ReleaseLDAPSession();
        older::ReleasePhonebooks();
        older::FaxViewObjects() = {};
        delete pFaxSession;
        pFaxSession = nullptr;
        older::UseFaxDialect(older::kPluginFaxDialect);
        older::SetFaxDialogProfile(nullptr);
        SecondLineStartup::TearDown();
    }
    // The widget is dereferenced without a check, so the name must exist in the model's window; a
    // wrong name ends the test program instead of failing one expectation.
    int value(const char* widget) { return director.widget(widget)->value; }

    // Members are built before SetUp and destroyed after TearDown, so both settings hold for the
    // whole start-up. With no retries a session that gets no answer leaves a single request, which
    // is what lets a test count sessions by counting requests.
    ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
    ScopedEnvironment retries{"KEST_SnmpRetries", "0"};
};

// The agent's account is made without v3, so the first session cannot be answered and pBiDi can be
// set only by the second attempt, the one over v2. The rest of the test looks at what a successful
// start-up leaves in the widgets and in info.
TEST_F(T3StatusStartup, APrinterThatRefusesV3IsReadOverV2AndShowsTheModelsDisplays)
{
    SnmpAgentAccount account;
    account.v3 = false;
    SnmpAgent agent(T3Printer(), account);
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp(1, agent.address()));
    ASSERT_NE(pBiDi, nullptr);
    EXPECT_TRUE(shown("BiDiBlockFixed"));
    EXPECT_EQ(value("BiDiEnabled"), 1);
    EXPECT_EQ(option("BiDiActivation"), "BiDiEnabled");
    EXPECT_EQ(info.getTargetAddress(), agent.address());

    // Twelve consumables once: yellow first, the black pair at rows 8 and 9, seven trays.
    older::SetupBiDiConsumableInfoList();
    // Twelve here is not the printer's twelve supplies: it is three colours, two black toners and
    // seven trays, the entries that the model displays.
    ASSERT_EQ(pBiDiConsumableList->size(), 12u);
    const auto& list = *pBiDiConsumableList;
    EXPECT_EQ(list[0]->widgetPrefix, "YellowToner");
    // The position in the list and the printer's row are different numbers: positions 3 and 4
    // carry the indexes 8 and 9, and the drums and the waste bottle between them have no entry.
    EXPECT_EQ(std::make_pair(list[3]->index, list[4]->index), std::make_pair(8, 9));
    EXPECT_EQ(list[4]->widgetPrefix, "BlackToner");
    // Trays start at position 5, behind the five toners, so tray 0 of the loop is list[5] and tray
    // 6 is list[11]. The pictures count from 1, hence tray + 1.
    const int trayMaxima[] = {560, 560, 980, 1280, 250, 560, 560};
    for (int tray = 0; tray < 7; ++tray) {
        EXPECT_EQ(list[5 + tray]->maximumLevel, trayMaxima[tray]) << tray;
        EXPECT_EQ(list[5 + tray]->picturePrefix,
                  "icon/Vantrel/Status_Tray" + std::to_string(tray + 1));
    }
    ASSERT_NE(director.widget("DeviceMimic"), nullptr);
    // rfind with position 0 can match only at the start of the string, so a result of 0 means
    // "begins with". The file name after the folder is left open.
    EXPECT_EQ(director.widget("DeviceMimic")->attribute("PicFile").rfind("icon/kv_TintaraT3/", 0),
              0u);

    // Set up once: a second call answers at once, with no request to the printer.
    kest::test::SilentUdpPeer nobody;
    ASSERT_TRUE(nobody.running());
    // The target address is moved to a peer that counts requests but does not answer. A call that
    // went to the printer again would show up there, and could not return true.
    info.setTargetAddress(nobody.address());
    EXPECT_TRUE(older::InitializeBiDi(false));
    EXPECT_EQ(nobody.takeRequests(), 0);
}

// A printer with both black toners at half (supply rows 8 and 9, which the model's status
// document asks for), read at start-up: the supplies list, the main window's pictures and the
// toner tooltip show the black pair, the pictures' walk goes on to the trays, and the status
// window's help page is registered.
TEST_F(T3StatusStartup, HalfABlackPairShowsInEveryStatusDisplay)
{
    SnmpAgent agent(T3Printer());
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp(1, agent.address()));
    ASSERT_NE(pBiDi, nullptr);
    // The list also holds the colours and the trays, so the row is searched for instead of being
    // taken by position. A row is the name, the picture and the percentage, compared exactly, down
    // to the space that ends "Black Toner ".
    const auto& rows = director.widget("SuppliesList")->rows;
    EXPECT_NE(std::find(rows.begin(), rows.end(),
                        std::vector<std::string>{
                            "Black Toner ", "icon/Vantrel/Status_Color_Black-25-49.gif", "50%"}),
              rows.end());
    // The names are a prefix followed by a range, with one widget for each picture. Exactly 50%
    // still falls in the 25-49 picture, and the Empty picture of the same toner must be hidden at
    // the same time.
    EXPECT_TRUE(shown("BlackToner25-49"));
    EXPECT_FALSE(shown("BlackTonerEmpty"));
    EXPECT_TRUE(shown("YellowToner25-49"));
    // Read the name as "Tray1" and "25-49", not as a tray 125.
    EXPECT_TRUE(shown("Tray125-49"));  // 280 of 560
    EXPECT_TRUE(shown("Tray2Full"));
    // The check covers the beginning of the text, up to the black pair; what may follow is not
    // fixed. The spacing is part of the comparison: two spaces after a colour's colon, one after
    // "Black Toner:".
    EXPECT_EQ(director.widget("TonerStatus")
                  ->tooltip.rfind("Yellow:  50%  \nMagenta:  50%  \n"
                                  "Cyan:  50%  \nBlack Toner: 50%  ",
                                  0),
              0u)
        << director.widget("TonerStatus")->tooltip;
    EXPECT_TRUE(help.hasPage("BiDiStatus"));
}

TEST_F(T3StatusStartup, WithoutAnAddressOrAnAnswerStatusStaysOff)
{
    // No address: nothing is asked.
    ASSERT_TRUE(startUp(1));
    // pBiDi is the sign of a live status session throughout these tests: null here, and null again
    // below when the printer does not answer.
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_FALSE(shown("BiDiBlockFixed"));
    EXPECT_EQ(option("BiDiActivation"), "BiDiDisabled");

    // A silent printer: the first session, then one with "Version" 2, and status off.
    kest::test::SilentUdpPeer nobody;
    ASSERT_TRUE(nobody.running());
    // Replaces the fixture's timeout for the rest of the test, as two sessions have to run out of
    // time one after the other.
    ScopedEnvironment quick{"KEST_SnmpTimeout", "200"};
    info.setTargetAddress(nobody.address());
    EXPECT_FALSE(older::InitializeBiDi(true));
    // One request for each of the two sessions: with retries at "0" no request is sent twice, so a
    // third would mean a third attempt.
    EXPECT_EQ(nobody.takeRequests(), 2);
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_EQ(option("BiDiActivation"), "BiDiDisabled");
    EXPECT_FALSE(shown("BiDiBlockFixed"));
}

// The status window is set up before the address is read, titled by the model (the settings
// modes leave the title as it is made); the secure save's passcodes on the model's own window.
TEST_F(T3StatusStartup, TheStatusWindowsTitleAndTheSecureSave)
{
    ASSERT_TRUE(startUp(2));
    std::string title;
    director.widget("BiDi Status Window")->getProperty("Title", title);
    // The name after the dash is what SetUp gave to setModelName. The test starts in mode 2, while
    // the status tests above start in mode 1.
    EXPECT_EQ(title, "Status - Corvane Tintara T3 VK");

    // The property setter takes a value in one of several places: text in the third argument, a
    // whole number in the fourth, a fraction in the last. The check box below passes a null text
    // and the number 1 for that reason.
    SetWidgetPropertyByName("STMMailbox", "Value", "12", 0, 0, 0.0f);
    SetWidgetPropertyByName("STMSecure", "Value", nullptr, 1, 0, 0.0f);
    SetWidgetPropertyByName("STMPassCode", "Value", "1234", 0, 0, 0.0f);
    // One digit off on purpose: both entries are of valid length and made of digits, so the
    // difference between them is what makes the OK refuse.
    SetWidgetPropertyByName("STMConfirmPass", "Value", "1235", 0, 0, 0.0f);
    older::ShowWidget("SaveToMailbox Dialog", true);
    SaveToMailboxDialogOk();
    ASSERT_EQ(OpenPopups().size(), 1u);
    EXPECT_EQ(OpenPopups()[0],
              std::make_pair(2, std::string("In order to use the Secure Save feature you must "
                                            "enter a 1-20 digit passcode and re-enter it for "
                                            "confirmation.")));
    // The refused OK leaves the dialog open, so the user can correct the entries behind the
    // message. The popups are closed afterwards, so that none is still open when the fixture is
    // torn down.
    EXPECT_TRUE(shown("SaveToMailbox Dialog"));
    while (!OpenPopups().empty()) CloseCurrentPopupDialog();
}

// Starts with status on and then goes once around: off through the dialog, then on again. Both
// halves end with the dialog closed, and the block on the main window follows the choice.
TEST_F(T3StatusStartup, TheSetUpDialogsOkWithStatusOffHidesTheBlockAndTheDialog)
{
    SnmpAgent agent(T3Printer());
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp(1, agent.address()));
    ASSERT_TRUE(shown("BiDiBlockFixed"));
    InvokeBiDiSetupDialog();
    ASSERT_TRUE(shown("BiDiSetupDialog"));
    // Index 0 is the disabled choice and 1 the enabled one. Choosing it changes the feature; the
    // block is hidden by the OK that follows.
    SetFeatureWithIndex("BiDiActivation", 0, 4, 0);
    BiDiSetupOk();
    EXPECT_FALSE(shown("BiDiBlockFixed"));
    EXPECT_FALSE(shown("BiDiSetupDialog"));

    // On again at the printer: the block and its displays come back, the dialog closes.
    InvokeBiDiSetupDialog();
    SetFeatureWithIndex("BiDiActivation", 1, 4, 0);
    // The address goes into the dialog's entry before OK is pressed, as a user would type it.
    director.widget("BiDiIPAddress")->text = agent.address();
    BiDiSetupOk();
    EXPECT_NE(pBiDi, nullptr);
    EXPECT_TRUE(shown("BiDiBlockFixed"));
    EXPECT_FALSE(shown("BiDiSetupDialog"));
    // The displays are filled: the toner tooltip begins with the first colour (the status
    // document reads as many supply rows as it names).
    EXPECT_EQ(director.widget("TonerStatus")->tooltip.rfind("Yellow:  50%  \n", 0), 0u);
}

// The toner tooltip and level pictures on the model's own window and status documents: the
// printer's answers read through the status set-up dialog's OK, as the user turns status on.
class T3Tooltip : public T3StatusStartup {
  protected:
    // Starts without an address, so status is off and pBiDi is null until open() turns it on; the
    // displays then come from the table of the test and not from an earlier read.
    void SetUp() override
    {
        T3StatusStartup::SetUp();
        ASSERT_TRUE(startUp(1));
    }
    // May be called several times in a test. The new agent is created before the assignment
    // destroys the old one, so the two run side by side for a moment. Its assertions leave open()
    // only, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE: without that a test would go
    // on with no session.
    void open(const std::string& table)
    {
        agent = std::make_unique<SnmpAgent>(table);
        ASSERT_TRUE(agent->running());
        setUp(agent->address());
        ASSERT_NE(pBiDi, nullptr);
    }
    // Returns a reference to the widget's own rows and not a copy, so what it shows changes when
    // the list is filled again.
    const std::vector<std::vector<std::string>>& rows()
    {
        return director.widget("SuppliesList")->rows;
    }
    std::string tooltip(const char* widget) { return director.widget(widget)->tooltip; }
    // Gives the range part of the name of the picture that is shown for a prefix, such as "25-49",
    // "Empty" or "Full".
    std::string picture(const std::string& widget) { return ShownLevelPicture(director, widget); }
    // Held by the fixture so that the agent goes on answering after open() has returned; it stops
    // with the fixture or when the next open() replaces it.
    std::unique_ptr<SnmpAgent> agent;
};

// Supplies 0 to `count` - 1: yellow, magenta and cyan at the levels given, the black pair at
// rows 8 and 9, the others full.
std::string Supplies(int count, const char* yellow, const char* black1, const char* black2)
{
    std::string table;
    for (int row = 0; row < count; ++row) {
        // The tooltip takes the colours' names from the printer, so rows 1 and 2 appear as "Supply
        // 1" and "Supply 2", whereas the black pair has a fixed name of its own and the names of
        // rows 8 and 9 do not show.
        const std::string name = row == 0 ? "Yellow" : "Supply " + std::to_string(row);
        // With a count of 8 or less the black rows are not in the table at all, and both black
        // levels are ignored; the case with six supplies below relies on this.
        const char* level = row == 0 ? yellow : row == 8 ? black1 : row == 9 ? black2 : "6500";
        table += VariantWindow::Supply(row, name, level);
    }
    return table;
}

TEST_F(T3Tooltip, ColoursInPercentEachOnALineThenTheBlackPairsMean)
{
    // How the black figure comes about: 3250 and 6500 are 9750 of 13000, so 75%. With one level at
    // -3 the mean is not halved: 1300 of 6500 gives 20%, not 10%. With both at -3 it is 0%, as for
    // a colour at -3.
    const struct {
        int supplies;
        const char *yellow, *black1, *black2;
        const char* tooltip;
    } cases[] = {
        // Six or fewer descriptions: nothing to walk.
        {6, "3250", "3250", "6500", ""},
        {11, "3250", "3250", "6500",
         "Yellow:  50%  \nSupply 1:  100%  \nSupply 2:  100%  \nBlack Toner: 75%  "},
        {11, "-3", "-3", "-3",
         "Yellow:  0%  \nSupply 1:  100%  \nSupply 2:  100%  \nBlack Toner: 0%  "},
        // One black level unknown: the other alone.
        {11, "0", "-3", "1300",
         "Yellow:  0%  \nSupply 1:  100%  \nSupply 2:  100%  \nBlack Toner: 20%  "},
    };
    // Each case has a printer of its own but shares the window, so the displays pass from one case
    // to the next. The expected text serves as the trace that tells the cases apart in a failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tooltip);
        ASSERT_NO_FATAL_FAILURE(open(Supplies(c.supplies, c.yellow, c.black1, c.black2)));
        EXPECT_EQ(tooltip("TonerStatus"), c.tooltip);
    }
}

TEST_F(T3Tooltip, TheBlackPicturesShowThePairsMeanAndTheWalkStopsAtAnUnreadableLevel)
{
    // The first read also prepares the second half of the test: it puts cyan on the Full picture,
    // which the later read must leave alone.
    ASSERT_NO_FATAL_FAILURE(open(Supplies(12, "3250", "1300", "3900")));
    EXPECT_EQ(picture("YellowToner"), "25-49");
    EXPECT_EQ(picture("BlackToner"), "25-49");  // 2600 of 6500
    // The supplies list: the colours, then one row for the black pair (no trays reported).
    ASSERT_EQ(rows().size(), 4u);
    EXPECT_EQ(rows()[0], (std::vector<std::string>{
                             "Yellow", "icon/Vantrel/Status_Color_Yellow-25-49.gif", "50%"}));
    EXPECT_EQ(rows()[3], (std::vector<std::string>{
                             "Black Toner ", "icon/Vantrel/Status_Color_Black-25-49.gif", "40%"}));

    // No level for magenta: Empty, and nothing after it changes (cyan, now at a fifth, keeps
    // the full picture).
    std::string table = Supplies(12, "3250", "1300", "3900");
    const std::string magenta = VariantWindow::Oid("prtMarkerSuppliesLevel", 1);
    // Cuts out the whole line: the OID and the 14 characters of " integer 6500" with its line end.
    // The count holds for a level of four digits; with another default level in Supplies it would
    // leave a remainder or cut into the next line.
    table.erase(table.find(magenta), magenta.size() + 14);
    const std::string cyan = VariantWindow::Oid("prtMarkerSuppliesLevel", 2) + " integer 6500";
    // 1300 is a fifth of 6500, so a walk that got as far as cyan would have to change its picture.
    // With the old level the test could not tell a stopped walk from a finished one.
    table.replace(table.find(cyan), cyan.size(),
                  VariantWindow::Oid("prtMarkerSuppliesLevel", 2) + " integer 1300");
    ASSERT_NO_FATAL_FAILURE(open(table));
    EXPECT_EQ(picture("MagentaToner"), "Empty");
    EXPECT_EQ(picture("CyanToner"), "Full");
}

// The fax job written into the ticket: the session's lines through a writer, as the print road
// hands it one.
class T3LanFax : public T3StatusStartup {
  protected:
    // The session is made by the start-up and belongs to the global pFaxSession; the fixture only
    // borrows the pointer.
    void SetUp() override
    {
        T3StatusStartup::SetUp();
        ASSERT_TRUE(startUp(1));
        fax = pFaxSession;
        ASSERT_NE(fax, nullptr);
    }
    // The recipients are removed while the session still exists, since the base's tear-down
    // deletes it.
    void TearDown() override
    {
        fax->removeAllFaxRecipients(1);
        fax->removeAllFaxRecipients(3);
        T3StatusStartup::TearDown();
    }
    // The counter gives every capture a file of its own, job1, job2 and so on, so a second call in
    // the same test cannot read the lines of the first.
    std::string faxLines() { return FaxJobCapture(fax, root / ("job" + std::to_string(++jobs))); }
    // Returns the same recipient that was handed to the session, so a test can add further data to
    // it or store it in a phonebook.
    Solent5FaxRecipient* add(const std::string& name, const std::string& number,
                             const std::string& mailbox = "")
    {
        auto* recipient = older::NewFaxRecipient();
        recipient->setRecipientType(1);
        recipient->setRecipientData("RecipientName", name);
        recipient->setRecipientData("RecipientFaxNumber", number);
        recipient->setRecipientData("RecipientMailbox", mailbox);
        fax->addFaxRecipient(recipient, false);
        return recipient;
    }
    // The assertion leaves this function only; the loop over options wraps its call in
    // ASSERT_NO_FATAL_FAILURE to stop there as well.
    void select(const char* feature, int index)
    {
        ASSERT_TRUE(SetFeatureWithIndex(feature, index, 1, 0)) << feature;
    }
    // The option of the model's document by its name.
    void choose(const char* feature, const std::string& option)
    {
        std::string name;
        // Walks the options by index until GetOptionFromIndex reports that there is no such index.
        // Looking the name up keeps the tests independent of the order in the document.
        for (int i = 0; GetOptionFromIndex(feature, i, name); ++i) {
            if (name == option) return select(feature, i);
        }
        FAIL() << feature << " offers no " << option;
    }
    // The fax-out collection's keyword line of an element ("" for none).
    static std::string KeywordOf(const std::string& lines, const std::string& element)
    {
        // The search includes the syntax attribute, so an element written with another syntax
        // counts as missing. For the send-speed element with the text g3-fixed, the result is
        // everything from the end of the opening tag to the next angle bracket: "g3-fixed".
        const std::string opening = "<" + element + " syntax=\"keyword\">";
        const std::size_t at = lines.find(opening);
        if (at == std::string::npos) return "";
        const std::size_t from = at + opening.size();
        return lines.substr(from, lines.find('<', from) - from);
    }

    // Borrowed from pFaxSession, which the base's tear-down deletes; do not delete it here.
    Solent5Fax* fax = nullptr;
    int jobs = 0;
};

// The prefix of every line in the fax group, containers as well as values.
constexpr const char* kVrmk = "@PJL VRMK ";

// Compares the whole group, byte for byte. Lines that carry a value end in a carriage return and a
// line feed, lines that open or close a container in a line feed alone, and the tabs follow the
// depth, so a change to any of these fails here.
TEST_F(T3LanFax, TheFaxGroupIsZoltLinesWithTheDevicesLineEnds)
{
    // The numbers are written with their digits only: "(555) 123-4567" becomes 5551234567 and
    // "55-1" becomes 551. The prefix 9 is set before them with a hyphen. Ann has no mailbox and so
    // gets no mailbox line, while Bob's name is there for the escaping.
    add("Ann", "(555) 123-4567");
    add("Bob <&>", "55-1", "12");
    fax->dialingPrefix = "9";
    choose("LanFaxConfSheet", "LanFax Print Conf Sheet");
    choose("LanFax Resolution", "Superfine");
    choose("LanFax Send Speed", "FixedG3");
    // At index 0 the job has no time to wait for, so the expected text contains no
    // job-hold-until-time line.
    select("LanFax Send Time", 0);
    const std::string expected =
        std::string(kVrmk) + "<fax-out-col syntax=\"collection\">\n" + kVrmk +
        "\t<confirmation-sheet syntax=\"keyword\">after-all-recipients"
        "</confirmation-sheet>\r\n" +
        kVrmk +
        "\t<output-quality syntax=\"keyword\">super-fine"
        "</output-quality>\r\n" +
        kVrmk + "\t<send-speed syntax=\"keyword\">g3-fixed</send-speed>\r\n" + kVrmk +
        "\t<recipients-col syntax=\"1setOf\">\n" + kVrmk + "\t\t<value syntax=\"collection\">\n" +
        kVrmk +
        "\t\t\t<recipient-name syntax=\"name\" xml:space=\"preserve\">Ann"
        "</recipient-name>\r\n" +
        kVrmk +
        "\t\t\t<destination-uri syntax=\"uri\">9-5551234567"
        "</destination-uri>\r\n" +
        kVrmk + "\t\t</value>\n" + kVrmk + "\t\t<value syntax=\"collection\">\n" + kVrmk +
        "\t\t\t<recipient-name syntax=\"name\" xml:space=\"preserve\">"
        "Bob &lt;&amp;&gt;</recipient-name>\r\n" +
        kVrmk + "\t\t\t<destination-uri syntax=\"uri\">9-551</destination-uri>\r\n" + kVrmk +
        "\t\t\t<recipient-mailbox-number syntax=\"integer\">12"
        "</recipient-mailbox-number>\r\n" +
        kVrmk + "\t\t</value>\n" + kVrmk + "\t</recipients-col>\n" + kVrmk + "</fax-out-col>\n";
    EXPECT_EQ(faxLines(), expected);

    // No prefix: the number alone; an option name outside the lists writes no line.
    fax->dialingPrefix.clear();
    // Filled by hand to reach values that the document does not offer. The send speed is left as
    // the struct makes it, and it too writes no line.
    older::VrmkFaxJob job;
    job.resolution = "Hyperfine";
    job.confirmation = "LanFax No Conf Sheet";
    job.recipients = {{"Ann", "5551234567", ""}};
    const std::string lines = older::VrmkFaxLines(job);
    EXPECT_NE(lines.find(">5551234567<"), std::string::npos);
    EXPECT_NE(lines.find(">never</confirmation-sheet>\r\n"), std::string::npos);
    EXPECT_EQ(lines.find("output-quality"), std::string::npos);
    EXPECT_EQ(lines.find("send-speed"), std::string::npos);
    // A value cannot end its line early or carry control bytes.
    const std::string named =
        older::VrmkFaxRecipientLines(kVrmk, "", {"A\r\nB\x01", "1\n2", "3\r"});
    // The name goes in with a carriage return, a line feed and a byte 1, and comes out as "AB":
    // the bytes are dropped, not replaced by spaces or escaped. The number and the mailbox are
    // treated alike.
    EXPECT_NE(named.find(">AB</recipient-name>"), std::string::npos);
    EXPECT_NE(named.find(">12</destination-uri>"), std::string::npos);
    EXPECT_NE(named.find(">3</recipient-mailbox-number>"), std::string::npos);
}

// The model's resolutions and send speeds, each written by its name; the defaults are Fine and
// automatic G3.
TEST_F(T3LanFax, EveryResolutionAndSpeedOfTheModelIsWrittenByItsName)
{
    add("Ann", "5551234567");
    // Captured before anything is chosen, so these two keywords are the document's defaults.
    std::string lines = faxLines();
    EXPECT_EQ(KeywordOf(lines, "output-quality"), "fine") << lines;
    EXPECT_EQ(KeywordOf(lines, "send-speed"), "g3-auto") << lines;
    // Each pair is the option's name in the document and the keyword written for it. The order
    // counts too, as the names are compared with the offered list.
    const struct {
        const char* feature;
        const char* element;
        std::vector<std::pair<const char*, const char*>> options;
    } lists[] = {
        {"LanFax Resolution",
         "output-quality",
         {{"Standard", "standard"},
          {"Fine", "fine"},
          {"Superfine", "super-fine"},
          {"Ultrafine", "ultra-fine"}}},
        {"LanFax Send Speed",
         "send-speed",
         {{"AutoG3", "g3-auto"},
          {"FixedG3", "g3-fixed"},
          {"InternationalG3", "g3-international"},
          {"FixedInternationalG3", "g3-fixed-international"}}},
    };
    for (const auto& list : lists) {
        // The document offers the model's list, in its order.
        std::vector<std::string> offered;
        std::string name;
        for (int i = 0; GetOptionFromIndex(list.feature, i, name); ++i) offered.push_back(name);
        std::vector<std::string> expected;
        for (const auto& option : list.options) expected.emplace_back(option.first);
        // Compares the complete lists, so an option added to the document without a keyword here
        // fails, instead of being passed over by the loop below.
        EXPECT_EQ(offered, expected) << list.feature;
        for (const auto& [option, keyword] : list.options) {
            ASSERT_NO_FATAL_FAILURE(choose(list.feature, option));
            lines = faxLines();
            EXPECT_EQ(KeywordOf(lines, list.element), keyword) << option;
        }
    }
}

// Needs no fixture, as the function is given the current time. The fixed moment is the last day of
// a year, so that going to the next day has to carry into the month and the year.
TEST(T3FaxSendAfter, TheHourOnTheDayItComesNext)
{
    std::tm now{};
    // struct tm counts years from 1900 and months from 0, so month 11 is December.
    now.tm_year = 2026 - 1900;
    now.tm_mon = 11;
    now.tm_mday = 31;
    now.tm_hour = 10;
    now.tm_min = 30;
    const struct {
        int hour;
        int minute;
        bool pm;
        const char* stamp;
    } cases[] = {
        {10, 30, false, "2026-12-31T10:30:00"},  // the current minute stays today
        {10, 29, false, "2027-01-01T10:29:00"},  // passed: the next day, a new year
        {12, 0, false, "2027-01-01T00:00:00"},   // 12 AM is midnight
        {12, 5, true, "2026-12-31T12:05:00"},    // 12 PM is noon
        {11, 0, true, "2026-12-31T23:00:00"},
    };
    for (const auto& c : cases) {
        const std::string stamp = older::VrmkFaxSendAfter(now, c.hour, c.minute, c.pm);
        // The first 19 characters are the date and the time. The offset behind them depends on the
        // time zone of the machine, so only its length is checked: 19 and 5 make 24.
        EXPECT_EQ(stamp.substr(0, 19), c.stamp) << c.hour << ":" << c.minute;
        EXPECT_EQ(stamp.size(), 24u) << stamp;  // and the clock's offset, "+hhmm"
    }
    older::VrmkFaxJob job;
    job.sendAt = true;
    // The stamp is written as given, and the line stands directly before the end of the group in a
    // job without recipients.
    job.sendDateTime = "2026-12-31T10:30:00+0000";
    EXPECT_NE(older::VrmkFaxLines(job).find(
                  "@PJL VRMK \t<job-hold-until-time syntax=\"dateTime\">2026-12-31T10:30:00+0000"
                  "</job-hold-until-time>\r\n@PJL VRMK </fax-out-col>\n"),
              std::string::npos);
}

TEST_F(T3LanFax, APersonKeepsItsMailboxAndTheRowsHaveSixColumns)
{
    CorvaneLegacyDatabase* book = older::PersonalPhonebook();
    ASSERT_NE(book, nullptr);
    Solent5FaxRecipient* ann = add("Ann", "555", "12");
    // Ann is stored from the recipient object; the group further down is written as a raw entry.
    // Its key "gTeam" appears in the list as "[Team]": the leading letter marks the kind of entry
    // and is not part of the name.
    ASSERT_TRUE(ann->serializeUserToDatabase(book));
    Solent5FaxRecipient* bob = add("Bob", "556");
    bob->setRecipientData("RecipientOrganization", "Acme");
    ASSERT_TRUE(bob->serializeUserToDatabase(book));
    ASSERT_TRUE(kest::SavePhonebookEntry(book, "gTeam", kest::GroupEntryValue(",Ann,Bob,")));

    PopulatePersonalPBEntries();
    GTKObject* view = director.widget("Fax PB List");
    ASSERT_EQ(view->rows.size(), 3u);
    // Reads a row cell by cell, the column before the row in the argument order. Column 0 is the
    // number, 1 the name, 2 the organization and 5 the mailbox.
    const auto row = [&](int n) {
        std::vector<std::string> cells(6);
        for (int column = 0; column < 6; ++column) view->getListItemData(cells[column], column, n);
        return cells;
    };
    EXPECT_EQ(row(0), (std::vector<std::string>{"555", "Ann", "", "", "", "12"}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"556", "Bob", "Acme", "", "", ""}));
    EXPECT_EQ(row(2), (std::vector<std::string>{"", "[Team]", "", "", "", ""}));

    // The stored value, byte for byte: the mailbox only when there is one.
    ASSERT_TRUE(book->reopenDatabase());
    CorvaneLegacyDatabaseIterator* iterator = CreateCorvaneLegacyDatabaseIterator(book);
    const auto valueOf = [](const LegacyDBRecord* record) {
        // The length is limited by the record's own, so a value without a terminating zero is not
        // read past its end, and one with a zero is cut there.
        return std::string(record->value, strnlen(record->value, record->valueLength));
    };
    // true starts at the first record and false goes on from there. The test relies on Ann coming
    // before Bob.
    const LegacyDBRecord* first = iterator->getNextRecord(true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(valueOf(first),
              ".susg\n0\n.eusg\n.snam\nAnn\n.enam\n.sfxn\n555\n.efxn\n.sfxm\n12\n.efxm\n");
    const LegacyDBRecord* second = iterator->getNextRecord(false);
    ASSERT_NE(second, nullptr);
    // The organization follows the same rule as the mailbox: Bob has one and gets its pair of
    // tags, Ann has none and gets no empty pair.
    EXPECT_EQ(valueOf(second),
              ".susg\n0\n.eusg\n.snam\nBob\n.enam\n.sfxn\n556\n.efxn\n.scmp\nAcme\n.ecmp\n");
    // The iterator comes from a create function and is the caller's to delete.
    delete iterator;
}

TEST_F(T3LanFax, TheRecipientWindowsCancelPutsTheCheckBoxBack)
{
    // Brings the check box into the state furthest from the one expected: ticked, hidden and
    // insensitive. Cancel has to undo all three, and each is checked by itself.
    SetWidgetPropertyByName("AddtoPersonalPB", "Value", nullptr, 1, 0, 0.0f);
    older::ShowWidget("AddtoPersonalPB", false);
    SetWidgetPropertyByName("AddtoPersonalPB", "Sensitivity", nullptr, 0, 0, 0.0f);
    older::ShowWidget("LanFax Add Recipient Window", true);
    M5CancelFaxRecipientDialog();
    EXPECT_EQ(value("AddtoPersonalPB"), 0);
    EXPECT_TRUE(shown("AddtoPersonalPB"));
    EXPECT_TRUE(director.widget("AddtoPersonalPB")->sensitive);
    EXPECT_FALSE(shown("LanFax Add Recipient Window"));
}

TEST(T3DirectoryServer, TheServerIsThePrintersTextBeforeItsFourthDot)
{
    const struct {
        const char* text;
        const char* server;  // null: no server
    } cases[] = {
        {"10.1.2.3.389", "10.1.2.3"},
        {"10.1.2.3", nullptr},
        {"10.1.2.3.389.9", "10.1.2.3"},
        {"ldap.example.com.x.389", "ldap.example.com.x"},
        {"127.0.0.1:3890.389", "127.0.0.1:3890"},
        {"", nullptr},
        {"-x.1.2.3.4", nullptr},
        {"ldap://a.b.c.d", nullptr},
        {"1.2.3 -H.4", nullptr},
        {"1.2.3:99999999.4", nullptr},
    };
    for (const auto& c : cases) {
        // Filled beforehand, so that a call returning true without writing the server would be
        // noticed. After false the string is not looked at.
        std::string server = "kept";
        EXPECT_EQ(older::LDAPServerBeforeFourthDot(c.text, server), c.server != nullptr) << c.text;
        if (c.server != nullptr) EXPECT_EQ(server, c.server) << c.text;
    }
}

// The directory the printer names over status, served by slapd.
class T3Directory : public T3StatusStartup {
  protected:
    // Runs once for the suite, so that the directory of 1003 people is loaded a single time; the
    // tests search it and change nothing. It is static and cannot use the fixture's members, hence
    // the static pointer.
    static void SetUpTestSuite()
    {
        // "abc" is the counterpart to "a*(": if the star worked as a wildcard, a search could find
        // this person too, and the count of one would be wrong.
        std::vector<kest::test::DirectoryPerson> people = {{"a*(", "Odd", "55-9", "", ""},
                                                           {"abc", "Plain", "55-8", "", ""}};
        // 1001 people are one more than the limit of 1000 that the search reports, so the status
        // has to read "1000+".
        for (int i = 0; i < 1001; ++i)
            people.push_back({"Many" + std::to_string(i), "M", "", "", ""});
        server = new kest::test::SlapdServer(people);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    // The printer must be read before the source is chosen, since the directory's server comes
    // from its answers. The widget's value is set first, then the callback takes it over; what
    // came of it is seen in CurrentPhonebookSource.
    void choose(const std::string& directory)
    {
        agent = std::make_unique<SnmpAgent>(T3Printer(directory));
        ASSERT_TRUE(agent->running());
        ASSERT_TRUE(startUp(1, agent->address()));
        ASSERT_NE(pBiDi, nullptr);
        director.widget("Current PB Type")->value = 2;
        SetCurrentPBType();
    }
    // Returns the status text; the people found are left in "Fax PB List" for the test to read.
    std::string search(const char* text)
    {
        director.widget("Search String")->text = text;
        PBSearch();
        return director.widget("Search Status")->text;
    }
    static kest::test::SlapdServer* server;
    std::unique_ptr<SnmpAgent> agent;
};

// A static data member that is not inline needs this one definition outside the class.
kest::test::SlapdServer* T3Directory::server = nullptr;

TEST_F(T3Directory, TheServerBeforeTheFourthDotIsSearchedWithTheSurnameEscaped)
{
    ASSERT_TRUE(server->running()) << "slapd did not start";
    // The added ".389" supplies the fourth dot, so the slapd address with its port is what remains
    // as the server.
    ASSERT_NO_FATAL_FAILURE(choose(server->address() + ".389"));
    EXPECT_EQ(older::CurrentPhonebookSource(), 2);
    EXPECT_EQ(search("Many"), "1000+ Records Found");
    // The typed "*" and "(" are the surname's own letters, not filter syntax.
    EXPECT_EQ(search("a*("), "1 Record Found");
    std::string cell;
    // Column 1 of row 0: the surname, a comma and the given name. Column 0 below is the fax
    // number, as in the personal phonebook.
    director.widget("Fax PB List")->getListItemData(cell, 1, 0);
    EXPECT_EQ(cell, "a*(, Odd");
    director.widget("Fax PB List")->getListItemData(cell, 0, 0);
    EXPECT_EQ(cell, "55-9");
}

TEST_F(T3Directory, AnAddressAloneNamesNoServer)
{
    // Three dots are too few to name a server, so although type 2 was asked for, the source goes
    // back to 0 and the status says so.
    ASSERT_NO_FATAL_FAILURE(choose("10.1.2.3"));
    EXPECT_EQ(older::CurrentPhonebookSource(), 0);
    EXPECT_EQ(director.widget("LDAP PB Status")->text, "Unavailable");
}

}  // namespace

namespace {

// A select feature of options k0 to k(count - 1) (`prefix` + number), the first the default.
std::string Select(const char* keyword, const char* prefix, int count)
{
    std::string feature = std::string("<Feature Keyword=\"") + keyword + "\" Default=\"" + prefix +
                          "0\"><Select Type=\"Static\">";
    // The number in the keyword, the value and the position are the same, so choosing index 3 of
    // prefix "s" gives "s3", and a constraint can name an option by its index.
    for (int i = 0; i < count; ++i) {
        feature += std::string("<Option Keyword=\"") + prefix + std::to_string(i) + "\" Value=\"" +
                   std::to_string(i) + "\"/>";
    }
    return feature + "</Select></Feature>";
}

// The menus' features (s, p, f) and the device features they set (S, P, F) have the same number of
// options, 5, 8 and 8, so an index can be carried from one to the other. Constraints are passed in
// as text, which lets a test add rules to an otherwise unrestricted driver.
std::string FinishingDriver(const std::string& constraints = "")
{
    return R"(<PrintDriver Version="0.1"><QelSignature>YLBR</QelSignature>
<DocumentProperties><QelFeatures>)" +
           Select("FinishingSelection_NoStaple", "s", 5) +
           Select("FinishingSelection_NoPunch", "p", 8) +
           Select("FinishingSelection_NoFold", "f", 8) + Select("FinishingMimic", "m", 17) +
           Select("PKeyStapleVisible", "S", 5) + Select("PKeyPunchVisible", "P", 8) +
           Select("FoldOptions", "F", 8) + Select("BookletFinishing", "b", 3) +
           Select("InstOptFinisher", "fin", 4) + Select("InstOptBookletModule", "bm", 2) +
           Select("PageLayout", "pl", 2) + Select("Lock", "lock", 2) +
           Select("ColorMode", "cm", 4) + Select("OutputColorCorrection", "cc", 4) +
           Select("InstOptLowerTrays", "lt", 3) + Select("Duplex", "d", 2) +
           "</QelFeatures></DocumentProperties><Constraints>" + constraints +
           "</Constraints></PrintDriver>";
}

// A small window with the widgets that the callbacks under test read or change. The texts
// "Automatic" and "SWOP" are not decoration: the colour summary test expects to find them again.
constexpr const char* kFinishingWindow = R"(<XmlGuiDefinition Version="0.1">
<WindowFrame Name="Main Driver Window"><FixedContainer Name="MainFixed">
 <TextEntry Name="BookletFinishing Summary"/><TextEntry Name="ColorOptionsSummary"/>
 <TextEntry Name="OutputColorCorrection" Text="Automatic"/><TextEntry Name="CMYKSourceColor" Text="SWOP"/>
 <RadioButton Name="InstOptFinisher"><RadioButtonItem Name="fin0"/><RadioButtonItem Name="fin1"/>
  <RadioButtonItem Name="fin2"/><RadioButtonItem Name="fin3"/></RadioButton>
 <SliderBar Name="LightenDarken"/>
 <FixedContainer Name="FinisherFixed3"/><FixedContainer Name="FinisherFixed"/>
 <FixedContainer Name="FinisherFixedSquareFold"/><FixedContainer Name="BookletFinishingFixed"/>
 <FixedContainer Name="NonBookletFinishingFixed"/><Label Name="OutputBin Label"/>
 <FixedContainer Name="PKeyOutputDest"/>
 <RadioButton Name="FinishingSelection_NoStaple"/><RadioButton Name="FinishingSelection_NoPunch"/>
 <RadioButton Name="FinishingSelection_NoFold"/><RadioButton Name="BookletFinishing"/>
</FixedContainer></WindowFrame>
<DialogWindow Name="BookletOptionsDialog" Title="B"><FixedContainer Name="BF"/></DialogWindow>
</XmlGuiDefinition>)";

class T3Finishing : public OlderHostFixture {
  protected:
    // The profile and its dialog lists are set together after the driver is installed. The picture
    // state is a global, so it is set to 0 here and again in TearDown, and no test starts from the
    // click of another.
    void open(const std::string& constraints = "")
    {
        // The driver text is a temporary, so the pointer given to install is good for the length
        // of that call and no longer.
        ASSERT_NO_FATAL_FAILURE(install(kFinishingWindow, FinishingDriver(constraints).c_str()));
        InitializeConstraints();
        older::secondline::UseProfile(Model());
        older::UseDialogLists(Model().common.dialogLists);
        older::secondline::finishingPictureState = 0;
    }
    void TearDown() override
    {
        older::secondline::finishingPictureState = 0;
        OlderHostFixture::TearDown();
    }
    // The order is staple, punch, fold, picture; the expected lists in the tests follow it.
    std::vector<int> menus()
    {
        return {older::FeatureIndex("FinishingSelection_NoStaple", -1),
                older::FeatureIndex("FinishingSelection_NoPunch", -1),
                older::FeatureIndex("FinishingSelection_NoFold", -1),
                older::FeatureIndex("FinishingMimic", -1)};
    }
};

TEST_F(T3Finishing, ThePictureStepsThroughTheStatesAndFromTheLastBackToNone)
{
    ASSERT_NO_FATAL_FAILURE(open());
    FinishingMimicCB();
    EXPECT_EQ(menus(), (std::vector<int>{1, 0, 0, 1}));
    EXPECT_EQ(older::secondline::finishingPictureState, 1);
    // Set by hand to avoid seventeen clicks: the next one reaches the last state, fold 7 with
    // picture 16. State and picture are separate numbers.
    older::secondline::finishingPictureState = 17;
    FinishingMimicCB();
    EXPECT_EQ(menus(), (std::vector<int>{0, 0, 7, 16}));
    FinishingMimicCB();
    EXPECT_EQ(menus(), (std::vector<int>{0, 0, 0, 0}));  // the fold cleared too
    EXPECT_EQ(older::secondline::finishingPictureState, 0);
}

TEST_F(T3Finishing, AStateTheConstraintsChangeIsPassedOverInTheSameClick)
{
    // One staple is not to be had: the click goes on to the other single staple.
    ASSERT_NO_FATAL_FAILURE(open(R"(<Constraint Type="FORCE_SELECTION_UNI_DIR">
  <Test Keyword="FinishingSelection_NoStaple" State="Equal" Value="s1"/>
  <Action Keyword="FinishingSelection_NoStaple" Value="s0"/></Constraint>)"));
    // State 1 asks for staple 1, and the rule turns that into 0. The choice does not stand, so the
    // same click tries state 2, staple 2, which does. Both single staples share picture 1.
    FinishingMimicCB();
    EXPECT_EQ(menus(), (std::vector<int>{2, 0, 0, 1}));
    EXPECT_EQ(older::secondline::finishingPictureState, 2);
}

TEST_F(T3Finishing, WhenEveryStateIsChangedTheClickEndsOnNoFinishing)
{
    // Four staples and a coil punch forced whatever is chosen: no state stands as it is.
    std::string constraints;
    // Appends one rule that turns option `from` of a feature into option `to` of the same feature.
    const auto force = [&](const char* feature, const std::string& from, const char* to) {
        constraints +=
            std::string(R"(<Constraint Type="FORCE_SELECTION_UNI_DIR"><Test Keyword=")") + feature +
            R"(" State="Equal" Value=")" + from + R"("/><Action Keyword=")" + feature +
            R"(" Value=")" + to + R"("/></Constraint>)";
    };
    for (int staple = 0; staple < 4; ++staple)
        force("FinishingSelection_NoStaple", "s" + std::to_string(staple), "s4");
    force("FinishingSelection_NoPunch", "p0", "p7");
    ASSERT_NO_FATAL_FAILURE(open(constraints));
    // No finishing ends the search, whatever the rules make of it: one click, one round at most.
    FinishingMimicCB();
    // Checks where the search stops, not the menus, which the rules may still change after that.
    // The second click starts from 0 again and has to come to an end as well.
    EXPECT_EQ(older::secondline::finishingPictureState, 0);
    FinishingMimicCB();
    EXPECT_EQ(older::secondline::finishingPictureState, 0);
}

TEST_F(T3Finishing, AMenuChoiceSetsTheDeviceFeaturesAndWhereThePictureGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Punch 2 leads to state 6 and punch 3 to state 7, fold 2 to 13 and fold 5 to 16. A state that
    // still fits is kept: 13 stays while a fold is chosen, even fold 1, and 2 stays with staple 1
    // or with nothing chosen.
    const struct {
        int state, staple, punch, fold, next;
    } cases[] = {
        {13, 0, 2, 0, 6},                     // a fold state without a fold: the punch's
        {13, 3, 0, 0, 3},                     // ... or the staple's
        {13, 0, 0, 1, 13}, {4, 0, 0, 2, 13},  // four staples without a punch: the fold's
        {2, 0, 3, 0, 7},                      // no staple: the punch's, else the fold's
        {2, 0, 0, 5, 16},  {2, 0, 0, 0, 2},  {2, 1, 0, 0, 2},
    };
    for (const auto& c : cases) {
        older::secondline::finishingPictureState = c.state;
        // The callback works from the widgets' values, so they are set directly, as a click would;
        // it then carries them over to the device features checked below.
        director.widget("FinishingSelection_NoStaple")->value = c.staple;
        director.widget("FinishingSelection_NoPunch")->value = c.punch;
        director.widget("FinishingSelection_NoFold")->value = c.fold;
        BMStaplingCB();
        EXPECT_EQ(older::secondline::finishingPictureState, c.next) << c.state;
        EXPECT_EQ(older::FeatureIndex("PKeyStapleVisible"), c.staple);
        EXPECT_EQ(older::FeatureIndex("PKeyPunchVisible"), c.punch);
        EXPECT_EQ(older::FeatureIndex("FoldOptions"), c.fold);
    }
}

TEST_F(T3Finishing, ALoadedSettingsFileReachesTheMenus)
{
    ASSERT_NO_FATAL_FAILURE(open());
    SetFeatureWithIndex("PKeyPunchVisible", 3, 1, 0);
    SetFeatureWithIndex("FoldOptions", 5, 1, 0);
    const std::string file = (root / "finishing.settings").string();
    ASSERT_TRUE(older::SaveAttributes(file.c_str(), false));
    // Set back to 0 before loading, so that the 3 and the 5 below can come only from the file. The
    // menus were not touched by the test: the loaded device features have to reach them.
    SetFeatureWithIndex("PKeyPunchVisible", 0, 1, 0);
    SetFeatureWithIndex("FoldOptions", 0, 1, 0);

    older::LoadAttributes(file.c_str(), false);
    EXPECT_EQ(director.widget("FinishingSelection_NoPunch")->value, 3);
    EXPECT_EQ(director.widget("FinishingSelection_NoFold")->value, 5);
    EXPECT_EQ(older::FeatureIndex("FinishingSelection_NoFold"), 5);
}

TEST_F(T3Finishing, TheSummaryNamesBookletFoldingOnlyForTheFinishersThatFold)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Booklet 1 is a fold and 2 a fold with staple. With finisher 0 or 1 the name is missing and
    // the separator remains. The character references are compared as plain text, as the summary
    // holds them.
    const struct {
        int finisher;
        int booklet;
        const char* summary;
    } cases[] = {
        {2, 1, "&#13;- Booklet Fold"},
        {3, 2, "&#13;- Booklet Fold + Staple"},
        {1, 2, "&#13;- "},
        {0, 1, "&#13;- "},
    };
    for (const auto& c : cases) {
        director.widget("InstOptFinisher")->value = c.finisher;
        // The arguments are staple, punch, fold and booklet, in this order.
        older::secondline::UpdateFinishingStateSummary(0, 0, 0, c.booklet);
        EXPECT_EQ(text("BookletFinishing Summary"), c.summary) << c.finisher;
    }
    older::secondline::UpdateFinishingStateSummary(0, 0, 0, 0);
    EXPECT_EQ(text("BookletFinishing Summary"), "No Finishing");
}

TEST_F(T3Finishing, TheBookletDialogsAreSizedByFinisherAndBookletModule)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // The block is shown with finisher 3, or with the booklet module on finisher 0 or 2, and each
    // block makes the dialog taller: 245 without any, 330 or 425 with the first, 390 or 490 with
    // the square fold as well.
    const struct {
        int finisher;
        int module;
        int options;
        int creation;
        bool block;
        bool squareFold;
    } cases[] = {
        {0, 1, 330, 425, true, false},
        {2, 0, 245, 245, false, false},
        {2, 1, 330, 425, true, false},
        {3, 0, 390, 490, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.finisher) + "/" + std::to_string(c.module));
        SetFeatureWithIndex("InstOptFinisher", c.finisher, 1, 0);
        SetFeatureWithIndex("InstOptBookletModule", c.module, 1, 0);
        // The options and the creation dialog are the same widget, so each call has to set the
        // height and FinisherFixed3 again; the order of the two calls here shows that the second
        // does not keep what the first left.
        InvokeBookletOptionsDialog();
        EXPECT_EQ(director.widget("BookletOptionsDialog")->width, 290);
        EXPECT_EQ(director.widget("BookletOptionsDialog")->height, c.options);
        EXPECT_FALSE(shown("FinisherFixed3"));
        EXPECT_EQ(shown("FinisherFixed"), c.block);
        EXPECT_EQ(shown("FinisherFixedSquareFold"), c.squareFold);
        InvokeBookletCreationDialog();
        EXPECT_EQ(director.widget("BookletOptionsDialog")->height, c.creation);
        EXPECT_TRUE(shown("FinisherFixed3"));
    }
}

TEST_F(T3Finishing, TheFinishersBlocks)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Finisher 1 gets no booklets even with the module, finisher 2 needs it, and finisher 3 does
    // without. The booklet block and the other block exclude one another, and the output bin
    // depends on the finisher alone.
    const struct {
        int finisher, module;
        bool outputBin, booklet, other, squareFold;
    } cases[] = {
        {1, 1, false, false, true, false},
        {2, 0, true, false, true, false},
        {2, 1, true, true, false, false},
        {3, 0, true, true, false, true},
    };
    for (const auto& c : cases) {
        SetFeatureWithIndex("InstOptFinisher", c.finisher, 1, 0);
        SetFeatureWithIndex("InstOptBookletModule", c.module, 1, 0);
        InstOptFinisherCB();
        EXPECT_EQ(shown("OutputBin Label"), c.outputBin) << c.finisher;
        EXPECT_EQ(shown("PKeyOutputDest"), c.outputBin) << c.finisher;
        EXPECT_EQ(shown("BookletFinishingFixed"), c.booklet) << c.finisher << c.module;
        EXPECT_EQ(shown("NonBookletFinishingFixed"), c.other) << c.finisher << c.module;
        EXPECT_EQ(shown("FinisherFixedSquareFold"), c.squareFold) << c.finisher;
    }
}

TEST_F(T3Finishing, TheColourSummaryAndDefaults)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // -2.7 appears as -2: the fraction is cut off, not rounded, which would give -3.
    SetWidgetPropertyByName("LightenDarken", "Value", nullptr, 0, 0, -2.7f);
    UpdateColorOptionsSummary();
    EXPECT_EQ(text("ColorOptionsSummary"),
              "- Color Correction:   Automatic&#10;- CMYK Color:   SWOP&#10;- Lightness:  -2");

    // Each colour mode's correction; a colour adjustment keeps the one chosen.
    const int corrections[] = {0, 1, 3, 2};
    for (int mode = 0; mode < 4; ++mode) {
        // Put back to 2 before each mode, so that the 2 expected for the last mode is the value
        // left in place and not a leftover of the mode before.
        SetFeatureWithIndex("OutputColorCorrection", 2, 1, 0);
        SetFeatureWithIndex("ColorMode", mode, 1, 0);
        DefaultColorOptions();
        EXPECT_EQ(older::FeatureIndex("OutputColorCorrection"), corrections[mode]) << mode;
    }
}

TEST_F(T3Finishing, DefaultsResetTheInstallableOptionsOnlyInTheSettingsModes)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Mode 2 resets the trays to their default, 0, and mode 1 leaves them at the 2 just chosen.
    // Duplex is there for comparison: it goes back to 0 in both.
    for (const int mode : {1, 2}) {
        info.setDriverMode(mode);
        SetFeatureWithIndex("InstOptLowerTrays", 2, 1, 0);
        SetFeatureWithIndex("Duplex", 1, 1, 0);
        SetDefaultValueToAll();
        EXPECT_EQ(older::FeatureIndex("InstOptLowerTrays"), mode == 2 ? 0 : 2) << mode;
        EXPECT_EQ(older::FeatureIndex("Duplex"), 0) << mode;
    }
}

// The Opalis K10 over the same window: the T3's code with its eleven picture states (staples and
// hole punches), its booklet summary and its colour defaults.
class K10Finishing : public T3Finishing {
  protected:
    // The base's open() sets the T3's profile first, so the K10's has to follow it. The profile
    // and the dialog lists are exchanged together, while the window and the driver stay the same,
    // fold features included.
    void openK10()
    {
        ASSERT_NO_FATAL_FAILURE(open());
        older::secondline::UseProfile(older::models::kOpalisK10);
        older::UseDialogLists(older::models::kOpalisK10.common.dialogLists);
    }
};

TEST_F(K10Finishing, ThePictureStepsThroughStaplesAndPunchesOnly)
{
    ASSERT_NO_FATAL_FAILURE(openK10());
    // The sixth click reaches punch 2, the same state as on the T3. Four more lead to punch 6, the
    // last one, and the eleventh goes back to no finishing without passing through a fold.
    for (int click = 0; click < 6; ++click) FinishingMimicCB();
    EXPECT_EQ(older::secondline::finishingPictureState, 6);
    EXPECT_EQ(menus(), (std::vector<int>{0, 2, 0, 9}));
    for (int click = 0; click < 4; ++click) FinishingMimicCB();
    EXPECT_EQ(menus(), (std::vector<int>{0, 6, 0, 11}));
    FinishingMimicCB();
    EXPECT_EQ(older::secondline::finishingPictureState, 0);
    EXPECT_EQ(menus(), (std::vector<int>{0, 0, 0, 0}));

    // A menu choice: four staples without a punch go to the staple's state, a punch alone to
    // the punch's.
    const struct {
        int state, staple, punch, next;
    } cases[] = {{4, 3, 0, 3}, {2, 0, 3, 7}, {2, 1, 0, 2}};
    for (const auto& c : cases) {
        older::secondline::finishingPictureState = c.state;
        director.widget("FinishingSelection_NoStaple")->value = c.staple;
        director.widget("FinishingSelection_NoPunch")->value = c.punch;
        director.widget("FinishingSelection_NoFold")->value = 0;
        BMStaplingCB();
        EXPECT_EQ(older::secondline::finishingPictureState, c.next) << c.state;
    }
}

TEST_F(K10Finishing, TheSummaryCreasesBookletsAndNamesStapleAndPunch)
{
    ASSERT_NO_FATAL_FAILURE(openK10());
    // "Booklet Fold" would need InstOptFinisher 4, which none of the model's four finishers is.
    for (int finisher = 0; finisher < 4; ++finisher) {
        // Run through every finisher because the same arguments depend on it in the T3's summary;
        // here the text stays the same.
        director.widget("InstOptFinisher")->value = finisher;
        older::secondline::UpdateFinishingStateSummary(0, 0, 0, 2);
        EXPECT_EQ(text("BookletFinishing Summary"), "&#13;- Booklet Crease + Staple") << finisher;
        older::secondline::UpdateFinishingStateSummary(0, 0, 0, 1);
        EXPECT_EQ(text("BookletFinishing Summary"), "&#13;- Booklet Crease") << finisher;
    }
    older::secondline::UpdateFinishingStateSummary(1, 2, 0, 0);
    const std::string summary = text("BookletFinishing Summary");
    EXPECT_EQ(summary.rfind("- ", 0), 0u) << summary;
    // The first and the last separator are at the same place, so there is at most one: a staple
    // line and a punch line, with no third for a fold.
    EXPECT_EQ(summary.find("&#13;- "), summary.rfind("&#13;- ")) << "no fold text: " << summary;
}

TEST_F(K10Finishing, TheColourDefaultsSetAutomaticAndBlackAndWhitesCorrectionOnly)
{
    ASSERT_NO_FATAL_FAILURE(openK10());
    // With 2 set beforehand, the last two entries mean "left as chosen". For mode 2 this differs
    // from the T3, which sets 3.
    const int corrections[] = {0, 1, 2, 2};
    for (int mode = 0; mode < 4; ++mode) {
        SetFeatureWithIndex("OutputColorCorrection", 2, 1, 0);
        SetFeatureWithIndex("ColorMode", mode, 1, 0);
        DefaultColorOptions();
        EXPECT_EQ(older::FeatureIndex("OutputColorCorrection"), corrections[mode]) << mode;
    }
}

// Finisher SB with its booklet maker (3) makes booklets, finisher SB (2) does not, whatever the
// T3's booklet module feature reads; neither has the square fold and trim block.
TEST_F(K10Finishing, OnlyFinisherSBWithItsBookletMakerMakesBooklets)
{
    ASSERT_NO_FATAL_FAILURE(openK10());
    const struct {
        int finisher;
        bool outputBin, booklet;
        int options, creation;
    } cases[] = {
        {1, false, false, 245, 245},
        {2, true, false, 245, 245},
        {3, true, true, 330, 425},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finisher);
        SetFeatureWithIndex("InstOptFinisher", c.finisher, 1, 0);
        // Set to 1 in every case: on the T3 this would give finisher 2 its booklet block, and here
        // it must not.
        SetFeatureWithIndex("InstOptBookletModule", 1, 1, 0);
        InstOptFinisherCB();
        EXPECT_EQ(shown("OutputBin Label"), c.outputBin);
        EXPECT_EQ(shown("BookletFinishingFixed"), c.booklet);
        EXPECT_EQ(shown("NonBookletFinishingFixed"), !c.booklet);
        EXPECT_FALSE(shown("FinisherFixedSquareFold"));
        InvokeBookletOptionsDialog();
        EXPECT_EQ(shown("FinisherFixed"), c.booklet);
        EXPECT_FALSE(shown("FinisherFixedSquareFold"));
        EXPECT_EQ(director.widget("BookletOptionsDialog")->height, c.options);
        InvokeBookletCreationDialog();
        EXPECT_EQ(director.widget("BookletOptionsDialog")->height, c.creation);
    }
}

// The Opalis K10's toner tooltip: black, yellow, magenta and cyan (rows 0 to 3) in one text, each
// in percent of its maximum.
// The Opalis K10's toner tooltip on its own window and status documents.
class K10Tooltip : public T3Tooltip {
  protected:
    // The inherited SetUp starts up with whatever model() returns, so this override is enough to
    // run open() and the tooltip reader on the other model.
    const SecondLineProfile& model() const override { return older::models::kOpalisK10; }
};

TEST_F(K10Tooltip, FourTonersInPercentOfTheirMaximums)
{
    // Each toner has its own maximum: 2300 is half of the black one, while 2900 is a full yellow
    // and 725 a quarter of cyan's. The level -3 reads as 0% and its line lacks the two closing
    // spaces. The fifth supply is served but has no part in the text.
    std::string table =
        VariantWindow::Supply(0, "Black", "2300") + VariantWindow::Supply(1, "Yellow", "2900") +
        VariantWindow::Supply(2, "Magenta", "-3") + VariantWindow::Supply(3, "Cyan", "725") +
        VariantWindow::Supply(4, "Waste", "100");
    ASSERT_NO_FATAL_FAILURE(open(table));
    EXPECT_EQ(tooltip("TonerStatus"), "Black:  50%  \nYellow:  100%  \nMagenta:  0%\nCyan:  25%  ");
}

}  // namespace
