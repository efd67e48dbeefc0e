// The status window and the status block after a start-up against the real snmpd: alert rows,
// supplies, device and consumable pictures, tooltips, and a refresh that fails.
#include <olderplugin/FirstLine.h>

#include <gtest/gtest.h>

#include <olderplugin/SharedRoutines.h>

#include <testsupport/LogCapture.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>
#include "OlderHostFixture.h"
#include "PrinterStatusFixture.h"
#include "SnmpAgent.h"

#include <memory>
#include <string>
#include <vector>

extern "C" {
// Only the addresses of these two pointers go into kModel, so the order in which other translation
// units initialise them doesn't matter to its construction.
extern const char* pM5BiDiStatusXMLData;
extern const char* pBiDiStatusHelp;
}

namespace {

using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;

// Binds one BiDi section to seven consecutive OIDs by appending 1 to 7 to the prefix, which
// therefore has to end in a dot. Section("prtInputName", "1.3.6.1.2.1.43.8.2.1.13.1.") yields OIDs
// ending in 13.1.1 up to 13.1.7.
std::string Section(const char* section, const char* prefix)
{
    std::string text;
    // Seven is more than Printer() answers for: it has six trays and two supplies, so each section
    // also holds OIDs without a row in the agent's table.
    for (int n = 1; n <= 7; ++n) {
        text += std::string("<AddBiDiOID BiDiSection=\"") + section + "\" OIDValue=\"" + prefix +
                std::to_string(n) + "\"/>";
    }
    return text;
}

// The status block: the device pictures, the toner's and five trays' (no sixth).
std::string MainGui()
{
    // Each picture starts hidden, so one that a test finds shown was turned on by the code under
    // test.
    std::string pictures;
    for (const char* state : {"Ok", "Busy", "Unknown", "Fault", "Warning"}) {
        pictures +=
            std::string("<Picture Name=\"DeviceStatus") + state + "\" Visibility=\"false\"/>";
    }
    // The list ends at Tray5 while Printer() reports six trays. The first test needs that gap to
    // check a tray without a picture, so adding Tray6 here would break it.
    for (std::string consumable : {"BlackToner", "Tray1", "Tray2", "Tray3", "Tray4", "Tray5"}) {
        for (const char* state : {"Unknown", "Empty", "50-74", "Full"}) {
            pictures += "<Picture Name=\"" + consumable + state + "\" Visibility=\"false\"/>";
        }
    }
    // The DeviceStatus container starts hidden like the pictures, which gives the later check that
    // it is shown its meaning. The widget and section names are looked up as plain strings by the
    // tests and the profile, so a rename has to be made in each place.
    return R"(<XmlGuiDefinition Version="0.1"><WindowFrame Name="Main Driver Window" Title="Main">
  <FixedContainer Name="MainFixed"><FixedContainer Name="BiDiBlockFixed">
    <EventBoxContainer Name="DeviceStatus" Visibility="false"/>
    <EventBoxContainer Name="TonerStatus"/><EventBoxContainer Name="TrayStatus"/>)" +
           pictures + R"(</FixedContainer>
  <RadioButton Name="BiDiActivation"><RadioButtonItem Name="BiDiDisabled"/>
    <RadioButtonItem Name="BiDiEnabled"/></RadioButton>
  <TextEntry Name="BiDiIPAddress" Text="" SetMaximum="128"/></FixedContainer></WindowFrame>
  <AddBiDiOID BiDiSection="prtConsoleDisplayBufferText" OIDValue="1.3.6.1.2.1.43.16.5.1.2.1.1"/>
)" + Section("prtInputName", "1.3.6.1.2.1.43.8.2.1.13.1.") +
           Section("prtInputCurrentLevel", "1.3.6.1.2.1.43.8.2.1.10.1.") +
           Section("prtMarkerSuppliesDescription", "1.3.6.1.2.1.43.11.1.1.6.1.") +
           Section("prtMarkerSuppliesLevel", "1.3.6.1.2.1.43.11.1.1.9.1.") +
           Section("prtInputMediaName", "1.3.6.1.2.1.43.8.2.1.21.1.") + "</XmlGuiDefinition>";
}

// The string has to stay above kMainGui: objects of one translation unit are initialised in the
// order of their definition, and kMainGui points into this string's buffer. It also has to live as
// long as the profile that refers to it.
const std::string kMainGuiText = MainGui();
const char* const kMainGui = kMainGuiText.c_str();

// The option keywords repeat the item names of the BiDiActivation radio button in MainGui(), and
// the default is the enabled one.
const char* const kFeatures = R"(<PrintDriver Version="0.1"><DocumentProperties><QelFeatures>
 <Feature Keyword="BiDiActivation" Default="BiDiEnabled"><Select Type="Static">
   <Option Keyword="BiDiDisabled" Value="0"/><Option Keyword="BiDiEnabled" Value="1"/></Select>
 </Feature>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)";

// The profile is given the addresses of the document pointers, not their text, so these have to be
// objects of static lifetime and not locals.
const OlderModelProfile kModel =
    TestStatusProfile(&kMainGui, &kFeatures, &pM5BiDiStatusXMLData, &pBiDiStatusHelp, nullptr);

std::string Row(const char* oid, int n, const char* type, const std::string& value)
{
    return std::string(oid) + std::to_string(n) + " " + type + " " + value + "\n";
}

// Six trays (the one numbered `unknownTray` of unknown level), the black toner at 1000, a second
// supply below zero.
std::string Printer(const std::string& alerts, int deviceState, int unknownTray = 2)
{
    std::string table = alerts;
    for (int n = 1; n <= 6; ++n) {
        table += Row("1.3.6.1.2.1.43.8.2.1.13.1.", n, "string", "Tray " + std::to_string(n));
        // A level of -2 stands for unknown. Trays count from 1, so passing 0 as unknownTray
        // matches none and gives all six the level 100.
        table += Row("1.3.6.1.2.1.43.8.2.1.10.1.", n, "integer", n == unknownTray ? "-2" : "100");
        table += Row("1.3.6.1.2.1.43.8.2.1.21.1.", n, "string", "standard");
    }
    table += Row("1.3.6.1.2.1.43.11.1.1.6.1.", 1, "string", "Black Toner");
    table += Row("1.3.6.1.2.1.43.11.1.1.9.1.", 1, "integer", "1000");
    table += Row("1.3.6.1.2.1.43.11.1.1.6.1.", 2, "string", "Waste");
    // The negative level is there for the tooltip, which has to print it as 0% and not as a
    // negative percentage.
    table += Row("1.3.6.1.2.1.43.11.1.1.9.1.", 2, "integer", "-5");
    table += "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
    // State 1 turns on DeviceStatusOk in the first test; state 0 leaves all five device pictures
    // hidden.
    table += "1.3.6.1.4.1.64999.8.74.5.2.1.4.2 integer " + std::to_string(deviceState) + "\n";
    return table;
}

// Six alerts of severities 3, 4, 5, 1, 2, 3 at indices 11 to 16.
std::string SixAlerts()
{
    // The order decides the pictures expected below: 3 gives Fault, 4 and 5 Warning, 1 and 2
    // Unknown. The sixth alert exists to be cut off by the limit of five.
    const int severities[] = {3, 4, 5, 1, 2, 3};
    std::string table;
    for (int i = 0; i < 6; ++i) {
        // Severity and text of an alert share an index, which is what pairs them: i = 0 writes
        // severity 3 and "Alert 1", both at index 11. Starting at 11 means that the rows can't be
        // found by counting from 1.
        table +=
            Row("1.3.6.1.2.1.43.18.1.1.2.1.", 11 + i, "integer", std::to_string(severities[i]));
        table +=
            Row("1.3.6.1.2.1.43.18.1.1.8.1.", 11 + i, "string", "Alert " + std::to_string(i + 1));
    }
    return table;
}

// Runs a whole start-up against an agent that the test owns. The test builds the agent's table,
// startUp() points the host at its address, and the test then reads lists, tooltips and pictures
// back from the director's widgets. Later changes go through agent.setTable() and a refresh. The
// session is a member, so it outlives the start-up objects that TearDown() deletes.
class StatusWindow : public OlderHostFixture {
  protected:
    void TearDown() override
    {
        ForgetPrinterStatusState();
        // The director hands the buffer back as an untyped pointer; it has to be cast to char*
        // again because delete[] on a void pointer is undefined.
        delete[] static_cast<char*>(director.fetchResource("PrinterIPAddress"));
        delete pQel;
        // The global outlives the test, so it is cleared to keep the next test from finding a
        // deleted object.
        pQel = nullptr;
        OlderHostFixture::TearDown();
    }
    // Everything the start-up reads has to be in place before InitializeFirstLine(): driver info,
    // session, address and a forgotten printer status. The agent must already be running, since
    // its address is taken here.
    void startUp(const SnmpAgent& agent, const OlderModelProfile& profile = kModel)
    {
        install(nullptr, nullptr);
        info.setDriverMode(1);
        info.setModelName("Corvane Opalis Pro K2A");
        info.setTargetAddress(agent.address());
        director.registerResource("BiDiSession", &session);
        // The entry field gets the same address as the driver info, so both sources name this
        // agent.
        director.presetWidgetText("BiDiIPAddress", agent.address());
        ForgetPrinterStatusState();
        ASSERT_TRUE(older::InitializeFirstLine(&info, profile));
        ASSERT_NE(pBiDi, nullptr);
    }
    // Returns a reference to the widget's own rows, not a copy, so call it again after a refresh
    // instead of relying on one taken earlier. The list has to exist, as the widget pointer isn't
    // checked.
    const std::vector<std::vector<std::string>>& rows(const char* list)
    {
        return director.widget(list)->rows;
    }
    std::string tooltip(const char* widget) { return director.widget(widget)->tooltip; }

    SnmpSession session;
    // Set while the fixture is constructed, thus before startUp(), and held until after
    // TearDown(). The failing refresh test puts a shorter value over it.
    ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
};

TEST_F(StatusWindow, AlertsToneAndTraysAfterStartUp)
{
    SnmpAgent agent(Printer(SixAlerts(), 1));
    ASSERT_TRUE(agent.running());
    startUp(agent);

    // At most five alerts, pictured by severity.
    const auto& alerts = rows("DeviceAlertList");
    // An ASSERT, because the loop below indexes five rows and would read past the end of a shorter
    // list.
    ASSERT_EQ(alerts.size(), 5u);
    const char* const pictures[] = {"Fault", "Warning", "Warning", "Unknown", "Unknown"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(alerts[i][0], std::string("icon/Vantrel/Status_Printer_") + pictures[i] + ".gif");
        EXPECT_EQ(alerts[i][1], "Alert " + std::to_string(i + 1));
    }
    // Supplies: the toner and the trays but the one of unknown level.
    const auto& supplies = rows("SuppliesList");
    // Six rows are the toner and trays 1, 3, 4, 5 and 6. Tray 2 is at -2 and left out, which is
    // why Tray 3 stands at index 2.
    ASSERT_EQ(supplies.size(), 6u);
    EXPECT_EQ(supplies[0], (std::vector<std::string>{
                               "Black Toner", "icon/Vantrel/Status_Color_Black-Full.gif", "OK  "}));
    // A tray's row has a fourth cell for its media name, which the toner's row lacks.
    EXPECT_EQ(supplies[1], (std::vector<std::string>{"Tray 1", "icon/Vantrel/Status_Tray1-Full.gif",
                                                     "OK  ", "standard"}));
    EXPECT_EQ(supplies[2][0], "Tray 3");

    EXPECT_EQ(tooltip("TonerStatus"), "Black Toner:  8%");
    // Start-up fills in the first supply only; the range 0, 2 takes in the second, whose level of
    // -5 comes out as 0%.
    older::SetTonerStatusTooltip("TonerStatus", 0, 2);
    EXPECT_EQ(tooltip("TonerStatus"), "Black Toner:  8%\nWaste:  0%");
    EXPECT_EQ(tooltip("DeviceStatus"), "Ready");
    const std::string trays = tooltip("TrayStatus");
    // Cuts the text down to its first two lines. The inner find gives the newline after "Tray 1:
    // OK, standard" at 21, the outer one searches from 22 for the second newline, and substr stops
    // there.
    EXPECT_EQ(trays.substr(0, trays.find('\n', trays.find('\n') + 1)),
              "Tray 1:  OK, standard\nTray 2:  Unknown  standard");

    // The block: device Ok; the toner and tray 1 full, the walk stops at tray 2.
    EXPECT_TRUE(shown("DeviceStatusOk"));
    EXPECT_FALSE(shown("DeviceStatusUnknown"));
    EXPECT_TRUE(shown("BlackTonerFull"));
    EXPECT_TRUE(shown("Tray1Full"));
    EXPECT_FALSE(shown("Tray2Full"));
    // Tray 3 reports 100 and has its row in SuppliesList, yet its picture stays hidden: the list
    // skips an unknown tray, while the walk over the block's pictures ends there.
    EXPECT_FALSE(shown("Tray3Full"));
    EXPECT_NE(director.widget("DeviceMimic"), nullptr);

    // Six trays with all levels known: five pictures, the sixth has none and nothing breaks.
    agent.setTable(Printer("", 1, 0));
    // A new table changes nothing on screen by itself; the values have to be fetched again before
    // the block's pictures are updated from them.
    ASSERT_TRUE(M5RefreshBiDiInfo());
    ASSERT_TRUE(pBiDi->updateBiDiInformation(nullptr));
    older::UpdateOffTabConsumableStatus();
    EXPECT_TRUE(shown("Tray5Full"));
    EXPECT_EQ(director.widget("Tray6Full"), nullptr);

    // The window: opened on its first page; closed again.
    EXPECT_TRUE(M5InvokeBiDiStatus());
    EXPECT_TRUE(shown("BiDi Status Window"));
    EXPECT_TRUE(M5CloseBiDiStatusWindow());
    EXPECT_FALSE(shown("BiDi Status Window"));
}

// Another model's supplies and pictures: its profile's, in its order, and no tray it lacks.
TEST_F(StatusWindow, TheSuppliesAndPicturesAreTheProfiles)
{
    // Tray 2 comes before the toner on purpose, to show that the list follows the profile's order.
    // The row number counts from zero, so the 1 in the tray's entry is the OID ending in 2. The
    // array is static so that the profile can go on referring to it.
    static constexpr OlderConsumable kConsumables[] = {
        {2, "icon/Other/Tray2", "Tray2", "prtInputName", "prtInputCurrentLevel", 1, 1},
        {1, "icon/Other/Toner", "BlackToner", "prtMarkerSuppliesDescription",
         "prtMarkerSuppliesLevel", 0, 2000},
    };
    // A copy of kModel, so only supplies and pictures differ from the other tests.
    OlderModelProfile other = kModel;
    other.consumables = kConsumables;
    other.statusPictures = {.ok = "ok.png",
                            .warning = "warning.png",
                            .fault = "fault.png",
                            .unknown = "unknown.png",
                            .fullSuffix = "-100.png"};
    // The 0 gives tray 2 a known level; with the default it would be the unknown one and drop out
    // of the list.
    SnmpAgent agent(Printer(SixAlerts(), 1, 0));
    ASSERT_TRUE(agent.running());
    startUp(agent, other);

    const auto& alerts = rows("DeviceAlertList");
    ASSERT_EQ(alerts.size(), 5u);
    EXPECT_EQ(alerts[0][0], "fault.png");
    EXPECT_EQ(alerts[1][0], "warning.png");
    EXPECT_EQ(alerts[3][0], "unknown.png");
    // Comparing the whole list also proves that no other tray gets a row. Each picture is the
    // profile's base name with its suffix: "icon/Other/Tray2" and "-100.png".
    EXPECT_EQ(rows("SuppliesList"), (std::vector<std::vector<std::string>>{
                                        {"Tray 2", "icon/Other/Tray2-100.png", "OK  ", "standard"},
                                        {"Black Toner", "icon/Other/Toner-100.png", "OK  "}}));
    EXPECT_TRUE(shown("Tray2Full"));
    // The agent reports tray 1 at 100 as well, but the profile doesn't name it, so its picture
    // stays hidden.
    EXPECT_FALSE(shown("Tray1Full"));

    // The console text without alerts takes the profile's picture too.
    agent.setTable(Printer("", 1, 0));
    ASSERT_TRUE(M5RefreshBiDiInfo());
    EXPECT_EQ(rows("DeviceAlertList")[0][0], "ok.png");
}

TEST_F(StatusWindow, NoAlertsShowTheConsoleTextAndOtherStatesNoDevicePicture)
{
    SnmpAgent agent(Printer("", 0));
    ASSERT_TRUE(agent.running());
    startUp(agent);
    const auto& alerts = rows("DeviceAlertList");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], (std::vector<std::string>{"icon/Vantrel/Status_Printer_OK.gif", "Ready"}));
    for (const char* state : {"Ok", "Busy", "Unknown", "Fault", "Warning"}) {
        EXPECT_FALSE(shown((std::string("DeviceStatus") + state).c_str())) << state;
    }
    // Only the pictures stay off; the container around them, hidden in the document, has been
    // shown.
    EXPECT_TRUE(shown("DeviceStatus"));

    // An empty console text leaves the list empty.
    agent.setTable(Printer("", 6) + "1.3.6.1.2.1.43.16.5.1.2.1.1 string \n");
    ASSERT_TRUE(M5RefreshBiDiInfo());
    EXPECT_TRUE(rows("DeviceAlertList").empty());
}

TEST_F(StatusWindow, AFailedRefreshKeepsTheListsAndSaysSo)
{
    // Held by pointer so that the test can end the agent halfway, while the fixture and its
    // session live on.
    auto agent = std::make_unique<SnmpAgent>(Printer(SixAlerts(), 1));
    ASSERT_TRUE(agent->running());
    startUp(*agent);
    ASSERT_EQ(rows("DeviceAlertList").size(), 5u);
    agent.reset();
    // Nothing answers now: one short try is as good as the agent's generous wait.
    ScopedEnvironment gone{"KEST_SnmpTimeout", "100"};
    // The program's own log, as its other tests read it: a capture in a forked child would log
    // into the file of a logger an earlier test of the program left running, and find nothing.
    kest::test::LogCapture log;
    EXPECT_FALSE(M5RefreshBiDiInfo());
    EXPECT_TRUE(log.contains("Couldn't get current status")) << log.text();
    // The five rows from the start-up are still there: a refresh that fails must not clear the
    // list first.
    EXPECT_EQ(rows("DeviceAlertList").size(), 5u);
}

}  // namespace
