// Line B's status displays against the real snmpd on loopback: the alert walk of the status
// window, the supplies list in fifths of each maximum, the main window's level pictures and the
// toner and tray tooltips. The Ravel R7's own sections hold no supply or tray levels, so the
// tests' printer adds them to the session's table as a definition of the test's own.
#include <olderplugin/Ravel7Line.h>

#include <gtest/gtest.h>

#include <olderplugin/PrinterStatus.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include "LineHostFixture.h"
#include "OlderHostFixture.h"
#include "PrinterStatusFixture.h"
#include "SnmpAgent.h"

#include <cstdio>
#include <string>
#include <vector>

extern "C" {
extern QelGtkObject* pQel;
}

namespace older::models {
extern const Ravel7LineProfile kRavelR7;
}  // namespace older::models

namespace {

using kest::test::AgentRow;
using kest::test::SnmpAgent;

const std::string kSupplyName = "1.3.6.1.2.1.43.11.1.1.6.1.";
const std::string kSupplyLevel = "1.3.6.1.2.1.43.11.1.1.9.1.";
const std::string kSeverity = "1.3.6.1.2.1.43.18.1.1.2.1.";
const std::string kAlertText = "1.3.6.1.2.1.43.18.1.1.8.1.";

// Supplies 1 to the levels' count, "Supply <n>", and two trays: the first with A4's dimensions,
// the second without.
std::string Printer(const std::vector<std::string>& levels, const std::string& trayLevel = "250")
{
    std::string table;
    for (int n = 1; n <= static_cast<int>(levels.size()); ++n) {
        table += AgentRow(kSupplyName, n, "string", "Supply " + std::to_string(n));
        table += AgentRow(kSupplyLevel, n, "integer", levels[n - 1]);
    }
    table += AgentRow("1.3.6.1.2.1.43.8.2.1.13.1.", 1, "string", "Tray 1");
    table += AgentRow("1.3.6.1.2.1.43.8.2.1.10.1.", 1, "integer", trayLevel);
    table += AgentRow("1.3.6.1.2.1.43.8.2.1.21.1.", 1, "string", "Recycled");
    table += AgentRow("1.3.6.1.2.1.43.8.2.1.3.1.", 1, "integer", "4");
    table += AgentRow("1.3.6.1.2.1.43.8.2.1.6.1.", 1, "integer", "297000");
    table += AgentRow("1.3.6.1.2.1.43.8.2.1.7.1.", 1, "integer", "210000");
    table += AgentRow("1.3.6.1.2.1.43.8.2.1.13.1.", 2, "string", "Tray 2");
    table += AgentRow("1.3.6.1.2.1.43.8.2.1.10.1.", 2, "integer", "100");
    table += AgentRow("1.3.6.1.2.1.43.8.2.1.21.1.", 2, "string", "Plain");
    return table + "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
}

// Alerts 1 to the severities' count, "Alert <n>".
std::string Alerts(const std::vector<int>& severities)
{
    std::string table;
    for (int n = 1; n <= static_cast<int>(severities.size()); ++n) {
        table += AgentRow(kSeverity, n, "integer", std::to_string(severities[n - 1]));
        table += AgentRow(kAlertText, n, "string", "Alert " + std::to_string(n));
    }
    return table;
}

class LineBStatus : public WithPrinterStatus<LineHostFixture<older::ravel7line::ForgetLineState>> {
  protected:
    void SetUp() override
    {
        installLineHost();
        director.registerResource("BiDiSession", &session);
        info.setModelName("Corvane Ravel R7 Color Laser Printer");
    }
    // Starts the window with status on at the agent, the supplies' and trays' levels readable.
    void startUp(const SnmpAgent& agent, int supplies)
    {
        ASSERT_TRUE(agent.running());
        std::string sections = "<XmlGuiDefinition Version=\"0.1\">";
        for (int n = 1; n <= supplies; ++n) {
            sections += "<AddBiDiOID BiDiSection=\"prtMarkerSuppliesDescription\" OIDValue=\"" +
                        kSupplyName + std::to_string(n) + "\"/>";
            sections += "<AddBiDiOID BiDiSection=\"prtMarkerSuppliesLevel\" OIDValue=\"" +
                        kSupplyLevel + std::to_string(n) + "\"/>";
        }
        for (int n = 1; n <= 2; ++n) {
            sections +=
                "<AddBiDiOID BiDiSection=\"prtInputCurrentLevel\" "
                "OIDValue=\"1.3.6.1.2.1.43.8.2.1.10.1." +
                std::to_string(n) + "\"/>";
        }
        ASSERT_TRUE(director.parseXMLBuffer((sections + "</XmlGuiDefinition>").c_str()));
        std::snprintf(address, sizeof address, "%s", agent.address().c_str());
        director.registerResource("PrinterIPAddress", address);
        info.setDriverMode(1);
        ASSERT_TRUE(older::ravel7line::InitializeRavel7Line(&info, older::models::kRavelR7));
        ASSERT_NE(pBiDi, nullptr);
    }
    // The consumables the displays walk, in place of the model's.
    void useConsumables(const std::vector<BiDiConsumableInfo>& consumables)
    {
        for (BiDiConsumableInfo* entry : *pBiDiConsumableList) delete entry;
        pBiDiConsumableList->clear();
        for (const BiDiConsumableInfo& c : consumables)
            pBiDiConsumableList->push_back(new BiDiConsumableInfo(c));
    }
    static BiDiConsumableInfo Supply(const char* widget, int index, int maximum)
    {
        return {1,
                "icon/Vantrel/Status_Color_Black",
                widget,
                "prtMarkerSuppliesDescription",
                "prtMarkerSuppliesLevel",
                index,
                maximum};
    }
};

// No alerts: the walk leaves the column at once, the list stays empty (no console text) and the
// walk reports that it ran; the requests go back to Get.
TEST_F(LineBStatus, ADeviceWithoutAlertsLeavesTheListEmpty)
{
    SnmpAgent agent(Printer({"5000"}));
    startUp(agent, 1);
    EXPECT_TRUE(older::UpdateConsoleAlertMessage("DeviceAlertList", 5));
    EXPECT_TRUE(rows("DeviceAlertList").empty());
    EXPECT_EQ(session.pduType(), BaseBiDiSession::kGet);
    EXPECT_FALSE(older::UpdateConsoleAlertMessage("NoSuchList", 5));
}

// Seven alerts: the refresh shows the first five, each with the picture of its severity.
TEST_F(LineBStatus, TheRefreshShowsFiveAlertsByTheirSeverity)
{
    SnmpAgent agent(Printer({"5000"}) + Alerts({3, 4, 5, 1, 2, 3, 4}));
    startUp(agent, 1);
    ASSERT_TRUE(M5RefreshBiDiInfo());
    const auto& alerts = rows("DeviceAlertList");
    ASSERT_EQ(alerts.size(), 5u);
    const char* const pictures[] = {"Fault", "Warning", "Warning", "Unknown", "Unknown"};
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(alerts[n], (std::vector<std::string>{
                                 "icon/Vantrel/Status_Printer_" + std::string(pictures[n]) + ".gif",
                                 "Alert " + std::to_string(n + 1)}));
    }
    EXPECT_EQ(session.pduType(), BaseBiDiSession::kGet);
}

// The supplies list in fifths of the maximum (5000), each tray's media its own.
TEST_F(LineBStatus, TheSuppliesListShowsFifthsOfTheMaximum)
{
    SnmpAgent agent(Printer({"5000", "3000", "900", "6000"}));
    startUp(agent, 4);
    useConsumables(
        {Supply("S1", 0, 5000),
         Supply("S2", 1, 5000),
         Supply("S3", 2, 5000),
         Supply("S4", 3, 5000),
         {2, "icon/Vantrel/Status_Tray1", "Tray1", "prtInputName", "prtInputCurrentLevel", 0, 1},
         {2, "icon/Vantrel/Status_Tray2", "Tray2", "prtInputName", "prtInputCurrentLevel", 1, 1}});
    older::ravel7line::UpdateConsumableInfo();
    const auto& supplies = rows("SuppliesList");
    ASSERT_EQ(supplies.size(), 6u);
    const std::string black = "icon/Vantrel/Status_Color_Black";
    EXPECT_EQ(supplies[0],
              (std::vector<std::string>{"Supply 1", black + "-Full.gif", "100% - Full"}));
    EXPECT_EQ(supplies[1], (std::vector<std::string>{"Supply 2", black + "-50-74.gif", "60%"}));
    EXPECT_EQ(supplies[2],
              (std::vector<std::string>{"Supply 3", black + "-Empty.gif", "0% - Empty"}));
    EXPECT_EQ(supplies[3],
              (std::vector<std::string>{"Supply 4", black + "_Unknown.gif", "Unknown"}));
    EXPECT_EQ(supplies[4][3], "A4, Recycled");
    // A tray without a size: its medium alone, never the previous row's text.
    EXPECT_EQ(supplies[5][3], "Plain");
}

// The tooltips: the trays' levels over the divisor (250 sheets over 1), each toner's level over
// the start-up's 200.
TEST_F(LineBStatus, TheTooltipsDivideTheLevels)
{
    SnmpAgent agent(Printer({"4000", "-3"}));
    startUp(agent, 2);
    EXPECT_EQ(tooltip("TrayStatus"), "Tray 1:  250%  A4, Recycled\nTray 2:  100%  Plain");
    EXPECT_EQ(tooltip("TonerStatus"), "Supply 1:  20%");
    older::ravel7line::SetTonerStatusTooltip("TonerStatus", 0, 3, 100);
    // An unknown level reads 0%; the walk stops at the first supply without a name.
    EXPECT_EQ(tooltip("TonerStatus"), "Supply 1:  40%\nSupply 2:  0%");
}

// The main window's level pictures: a level above a band's floor shows the next band; an
// unreadable level shows Empty and ends the walk (the cyan toner's second entry is not reached).
TEST_F(LineBStatus, TheLevelPicturesOnTheMainWindow)
{
    SnmpAgent agent(Printer({"600", "1200", "0", "-3", "1200"}));
    startUp(agent, 5);
    useConsumables({Supply("CyanToner", 0, 1200), Supply("MagentaToner", 1, 1200),
                    Supply("YellowToner", 2, 1200), Supply("BlackToner", 3, 1200),
                    Supply("CyanToner", 4, 1200)});
    older::ravel7line::UpdateOffTabConsumableStatus();
    EXPECT_TRUE(shown("CyanToner50-74"));
    EXPECT_FALSE(shown("CyanTonerFull"));
    EXPECT_TRUE(shown("MagentaTonerFull"));
    EXPECT_TRUE(shown("YellowTonerEmpty"));
    EXPECT_TRUE(shown("BlackTonerEmpty"));
    EXPECT_FALSE(shown("CyanTonerUnknown"));
    // A state off the bands shows none of the seven.
    older::ravel7line::SetOffTabMimic("CyanToner", 6);
    for (const char* band : {"Unknown", "Empty", "1-24", "25-49", "50-74", "75-99", "Full"})
        EXPECT_FALSE(shown(("CyanToner" + std::string(band)).c_str())) << band;
}

}  // namespace
