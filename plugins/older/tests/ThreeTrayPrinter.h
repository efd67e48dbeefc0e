// A multifunction printer with three trays, as the tests of the tray tooltip and the paper menu
// ask it: the status objects a GUI definition lists, the table snmpd serves them from, and a v2
// status session that has read them.
#pragma once

#include <uikit/BaseBiDiSession.h>

#include "SnmpAgent.h"

#include <string>

namespace kest::test {

// The tray objects a definition asks for (names, sizes, media names and colours of trays 1-3).
inline const char* const kThreeTrayStatusObjects =
    R"(<AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.1"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.2"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaColor" OIDValue="1.3.6.1.2.1.43.8.2.1.22.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaColor" OIDValue="1.3.6.1.2.1.43.8.2.1.22.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaColor" OIDValue="1.3.6.1.2.1.43.8.2.1.22.1.3"/>)";

// The table: trays 1 and 2 give their names and sizes (tray 1 no medium, tray 2 "plain",
// "white"); tray 3 gives them only when lastAnswers, and its medium name is no text either way.
inline std::string ThreeTrayTable(bool lastAnswers)
{
    std::string table;
    const std::string base = "1.3.6.1.2.1.43.8.2.1.";
    for (int n = 1; n <= 3; ++n) {
        const std::string t = ".1." + std::to_string(n);
        if (n < 3 || lastAnswers) {
            table += base + "13" + t + " string Tray" + std::to_string(n) + "\n";
            table += base + "23" + t + " string A4\n";
        }
        if (n == 2) table += base + "12" + t + " string plain\n";
        if (n == 2) table += base + "22" + t + " string white\n";
        if (n == 3) table += base + "12" + t + " integer 7\n";
    }
    return table;
}

// A v2 session that has read the agent's table; false (with the session unusable) when not.
inline bool ReadThreeTrays(const SnmpAgent& agent, SnmpSession& session)
{
    return session.setSessionParameter("Version", 2) &&
           session.initializeBiDiSession(agent.address().c_str(), "161") &&
           session.updateBiDiInformation(nullptr);
}

}  // namespace kest::test
