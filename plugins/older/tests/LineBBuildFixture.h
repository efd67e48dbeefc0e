// The test host of a line B build as the host runs it: the build's own documents staged under the
// exported names, its entry run with its profile; and, for the status displays, the real snmpd on
// loopback behind the host's session, read through the build's own status sections.
#pragma once

#include <olderplugin/Ravel7Line.h>

#include <gtest/gtest.h>

#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include "LineHostFixture.h"
#include "OlderTestModels.h"
#include "PrinterStatusFixture.h"
#include "SnmpAgent.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

class LineBBuildHost : public LineHostFixture<older::ravel7line::ForgetLineState> {
  protected:
    void startUp(const Ravel7LineProfile& profile, int mode = 1)
    {
        installLineHost();
        info.setCurrentUserName("alice");
        info.setDriverMode(mode);
        pHelpBrowser = &help;
        documents.emplace(profile.common);
        ASSERT_TRUE(older::ravel7line::InitializeRavel7Line(&info, profile));
    }
    void TearDown() override
    {
        documents.reset();
        pHelpBrowser = nullptr;
        closePopups();
        LineHostFixture::TearDown();
    }
    bool exists(const char* widget) { return GetWidgetByName(widget) != nullptr; }

    HelpBrowser help;
    std::optional<ScopedModelDocuments> documents;
};

class LineBBuildStatus : public WithPrinterStatus<LineBBuildHost> {
  protected:
    // Supplies 1 to the levels' count ("Supply <n>"), trays 1 to the trays' levels' count
    // ("Tray <n>", a level "-" left out) and the device state.
    static std::string Printer(const std::vector<std::string>& supplies,
                               const std::vector<std::string>& trays, int state)
    {
        using kest::test::AgentRow;
        std::string table;
        for (int n = 1; n <= static_cast<int>(supplies.size()); ++n) {
            table +=
                AgentRow("1.3.6.1.2.1.43.11.1.1.6.1.", n, "string", "Supply " + std::to_string(n));
            table += AgentRow("1.3.6.1.2.1.43.11.1.1.9.1.", n, "integer", supplies[n - 1]);
        }
        for (int n = 1; n <= static_cast<int>(trays.size()); ++n) {
            table +=
                AgentRow("1.3.6.1.2.1.43.8.2.1.13.1.", n, "string", "Tray " + std::to_string(n));
            if (trays[n - 1] != "-")
                table += AgentRow("1.3.6.1.2.1.43.8.2.1.10.1.", n, "integer", trays[n - 1]);
        }
        table += "1.3.6.1.4.1.64999.8.74.5.2.1.4.2 integer " + std::to_string(state) + "\n";
        return table + "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
    }
    // The media of the first two trays: tray 1 recycled paper of A4's dimensions (in
    // micrometres), tray 2 plain paper of no dimensions the printer tells.
    static std::string TrayMedia()
    {
        using kest::test::AgentRow;
        return AgentRow("1.3.6.1.2.1.43.8.2.1.21.1.", 1, "string", "Recycled") +
               AgentRow("1.3.6.1.2.1.43.8.2.1.3.1.", 1, "integer", "4") +
               AgentRow("1.3.6.1.2.1.43.8.2.1.6.1.", 1, "integer", "297000") +
               AgentRow("1.3.6.1.2.1.43.8.2.1.7.1.", 1, "integer", "210000") +
               AgentRow("1.3.6.1.2.1.43.8.2.1.21.1.", 2, "string", "Plain");
    }
    void startWithStatus(const Ravel7LineProfile& profile, const kest::test::SnmpAgent& agent)
    {
        ASSERT_TRUE(agent.running());
        ForgetPrinterStatusState();
        std::snprintf(address, sizeof address, "%s", agent.address().c_str());
        director.registerResource("BiDiSession", &session);
        director.registerResource("PrinterIPAddress", address);
        startUp(profile);
        ASSERT_NE(pBiDi, nullptr);
    }
};
