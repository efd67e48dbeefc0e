// The Ravel R7's status displays as the host runs them: the R7's own documents and consumables,
// against the real snmpd on loopback. The printer's table holds the objects the R7's status
// sections ask for (its trays' names, media and dimensions, the console's text) and, as a real
// printer's, its supplies and levels, which the R7's sections do not ask for: the alert walk, which
// queries the printer directly, the supplies list, the tooltips and the main window's level
// pictures show what the R7 reads.
#include <olderplugin/Ravel7Line.h>

#include <gtest/gtest.h>

#include <olderplugin/PrinterStatus.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>
#include "LineBBuildFixture.h"
#include "SnmpAgent.h"

#include <string>
#include <vector>

namespace older::models {
extern const Ravel7LineProfile kRavelR7;
}  // namespace older::models

namespace {

using kest::test::AgentRow;
using kest::test::SnmpAgent;

class LineBStatus : public LineBBuildStatus {
  protected:
    // A printer with its black toner at 5000, two trays at 250 and 100 sheets with their media,
    // and the alerts' rows given.
    static std::string R7Printer(const std::string& alerts = "")
    {
        return Printer({"5000"}, {"250", "100"}, 1) + TrayMedia() + alerts;
    }
    // Alerts 1 to the severities' count, "Alert <n>".
    static std::string Alerts(const std::vector<int>& severities)
    {
        std::string table;
        for (int n = 1; n <= static_cast<int>(severities.size()); ++n) {
            table += AgentRow("1.3.6.1.2.1.43.18.1.1.2.1.", n, "integer",
                              std::to_string(severities[n - 1]));
            table +=
                AgentRow("1.3.6.1.2.1.43.18.1.1.8.1.", n, "string", "Alert " + std::to_string(n));
        }
        return table;
    }
    void startR7(const SnmpAgent& agent) { startWithStatus(older::models::kRavelR7, agent); }
};

// No alerts: the walk leaves the column at once, the list stays empty (no console text) and the
// walk reports that it ran; the requests go back to Get.
TEST_F(LineBStatus, ADeviceWithoutAlertsLeavesTheListEmpty)
{
    SnmpAgent agent(R7Printer());
    startR7(agent);
    EXPECT_TRUE(older::UpdateConsoleAlertMessage("DeviceAlertList", 5));
    EXPECT_TRUE(rows("DeviceAlertList").empty());
    EXPECT_EQ(session.pduType(), BaseBiDiSession::kGet);
    EXPECT_FALSE(older::UpdateConsoleAlertMessage("NoSuchList", 5));
}

// Seven alerts: the refresh shows the first five, each with the picture of its severity.
TEST_F(LineBStatus, TheRefreshShowsFiveAlertsByTheirSeverity)
{
    SnmpAgent agent(R7Printer(Alerts({3, 4, 5, 1, 2, 3, 4})));
    startR7(agent);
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

// The R7's sections ask for no supply and no tray level: the supplies list stays empty after the
// refresh, the toner tooltip names no supply (the walk stops at the first supply without a
// name), and the tray tooltip shows each tray's unread level as 0% with its media, a tray without
// a size its medium alone, never the previous tray's text.
TEST_F(LineBStatus, TheR7ShowsOnlyWhatItsSectionsRead)
{
    SnmpAgent agent(R7Printer());
    startR7(agent);
    EXPECT_EQ(pBiDi->getBiDiValueCount("prtMarkerSuppliesLevel"), 0);
    EXPECT_EQ(pBiDi->getBiDiValueCount("prtInputCurrentLevel"), 0);
    ASSERT_TRUE(M5RefreshBiDiInfo());
    EXPECT_TRUE(rows("SuppliesList").empty());
    EXPECT_EQ(tooltip("TonerStatus"), "");
    older::ravel7line::SetTonerStatusTooltip("TonerStatus", 0, 3, 100);
    EXPECT_EQ(tooltip("TonerStatus"), "");
    EXPECT_EQ(tooltip("TrayStatus"), "Tray 1:  0%  A4, Recycled\nTray 2:  0%  Plain");
}

// The main window's level pictures: the black toner, the R7's first consumable, has no level to
// read, so it shows Empty and the walk ends there (tray 1 keeps its Unknown). Each state shows
// its one picture of the seven, a state off the bands none.
TEST_F(LineBStatus, TheLevelPicturesOnTheMainWindow)
{
    SnmpAgent agent(R7Printer());
    startR7(agent);
    EXPECT_TRUE(shown("BlackTonerEmpty"));
    EXPECT_FALSE(shown("BlackTonerUnknown"));
    EXPECT_TRUE(shown("Tray1Unknown"));
    EXPECT_FALSE(shown("Tray1Empty"));

    const char* const bands[] = {"Unknown", "Empty", "1-24", "25-49", "50-74", "75-99", "Full"};
    for (int state = -1; state <= 6; ++state) {
        older::ravel7line::SetOffTabMimic("BlackToner", state);
        for (int band = 0; band < 7; ++band) {
            EXPECT_EQ(shown(("BlackToner" + std::string(bands[band])).c_str()),
                      state >= 0 && band == state + 1)
                << state << " " << bands[band];
        }
    }
}

}  // namespace
