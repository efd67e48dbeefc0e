// libKSTarn's job status window against the real snmpd on loopback: the library loaded into a
// host of the test's own and reached by the names it exports, the printer's trays, toners, jobs
// and alerts served from a table. Each test runs in a process of its own (ctest), since the
// library keeps its window and sessions for the process.
#include "OlderHostFixture.h"

#include "BiDiStatus.h"
#include "DeviceTexts.h"
#include "SnmpAgent.h"

#include <gtest/gtest.h>
#include <testsupport/LogCapture.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>
#include <uikit/JobTypeFeature.h>

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kest::test::LogCapture;
using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;
using kest::test::SnmpAgentAccount;

// The plugin's status objects, as a thin plugin over the library defines them.
const char* const kPluginDefinition = R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window" Title="Main" Width="100" Height="100"/>
  <AddBiDiOID BiDiSection="prtInputDimUnit" OIDValue="1.3.6.1.2.1.43.8.2.1.3.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaXDimFeedDirChosen" OIDValue="1.3.6.1.2.1.43.8.2.1.7.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaDimFeedDirChosen" OIDValue="1.3.6.1.2.1.43.8.2.1.6.1.1"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.1"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.2"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaColor" OIDValue="1.3.6.1.2.1.43.8.2.1.21.1.1"/>
  <AddBiDiOID BiDiSection="prtInputCurrentLevel" OIDValue="1.3.6.1.2.1.43.8.2.1.10.1.1"/>
  <AddBiDiOID BiDiSection="prtInputCurrentLevel" OIDValue="1.3.6.1.2.1.43.8.2.1.10.1.2"/>
  <AddBiDiOID BiDiSection="prtInputCurrentLevel" OIDValue="1.3.6.1.2.1.43.8.2.1.10.1.3"/>
  <AddBiDiOID BiDiSection="prtMarkerSuppliesDescription" OIDValue="1.3.6.1.2.1.43.11.1.1.6.1.1"/>
  <AddBiDiOID BiDiSection="prtMarkerSuppliesDescription" OIDValue="1.3.6.1.2.1.43.11.1.1.6.1.2"/>
  <AddBiDiOID BiDiSection="prtMarkerSuppliesLevel" OIDValue="1.3.6.1.2.1.43.11.1.1.9.1.1"/>
  <AddBiDiOID BiDiSection="prtMarkerSuppliesLevel" OIDValue="1.3.6.1.2.1.43.11.1.1.9.1.2"/>
  <RegisterAutoPopulateBiDiSection BiDiSection="prtInputMediaSize"/>
</XmlGuiDefinition>)";

// Three trays (Letter in the first), two toners, two alerts.
const std::string kDevice = R"(1.3.6.1.2.1.43.8.2.1.3.1.1 integer 3
1.3.6.1.2.1.43.8.2.1.7.1.1 integer 85000
1.3.6.1.2.1.43.8.2.1.6.1.1 integer 110000
1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1
1.3.6.1.2.1.43.8.2.1.13.1.2 string Tray 2
1.3.6.1.2.1.43.8.2.1.13.1.3 string Tray 3
1.3.6.1.2.1.43.8.2.1.12.1.1 string Plain
1.3.6.1.2.1.43.8.2.1.21.1.1 string white
1.3.6.1.2.1.43.8.2.1.10.1.1 integer 500
1.3.6.1.2.1.43.8.2.1.10.1.2 integer -3
1.3.6.1.2.1.43.8.2.1.10.1.3 integer -2
1.3.6.1.2.1.43.11.1.1.6.1.1 string Black Toner
1.3.6.1.2.1.43.11.1.1.6.1.2 string Cyan Toner
1.3.6.1.2.1.43.11.1.1.9.1.1 integer 80
1.3.6.1.2.1.43.11.1.1.9.1.2 integer -3
1.3.6.1.2.1.43.18.1.1.8.1.5 string Paper jam
1.3.6.1.2.1.43.18.1.1.8.1.9 string Toner <low>
1.3.6.1.2.1.43.18.1.1.9.1.5 integer 1
)";

// An active job (row .101.7) and a completed one (.151.9) whose time has too few octets.
const std::string kJobs = R"(1.3.6.1.4.1.253.8.59.6.1.1.4.101.7 string a
1.3.6.1.4.1.253.8.59.6.1.1.4.151.9 string b
1.3.6.1.4.1.253.8.59.6.1.1.5.101.7 integer 11
1.3.6.1.4.1.253.8.59.6.1.1.5.151.9 integer 21
1.3.6.1.4.1.253.8.59.6.1.1.6.101.7 integer 12
1.3.6.1.4.1.253.8.59.6.1.1.6.151.9 integer 22
1.3.6.1.4.1.253.8.59.6.1.1.9.101.7 integer 7
1.3.6.1.4.1.253.8.59.6.1.1.9.151.9 integer 17
1.3.6.1.4.1.253.8.51.5.1.1.4.101.11.3 string report.ps
1.3.6.1.4.1.253.8.51.5.1.1.4.101.12.3 string alice
1.3.6.1.4.1.253.8.51.5.1.1.4.151.21.3 string old.ps
1.3.6.1.4.1.253.8.59.10.1.1.10.101.7 octet 07 D7 03 0E 09 05 00 00
1.3.6.1.4.1.253.8.59.16.1.1.7.151.9 octet 07 D7 03 0E 09 05
1.3.6.1.4.1.253.8.76.3.2.1.1.101.7 integer/w 0
1.3.6.1.4.1.253.8.76.3.2.1.1.151.9 integer/w 0
)";

using Entry = bool (*)();

class KSTarnStatusWindow : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(kPluginDefinition, nullptr);
        info.setModelName("Tarn 4500");
        session.setSessionParameter("Version", 2);
        library = dlopen(KSTARN_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
        ASSERT_NE(library, nullptr) << dlerror();
    }
    // The printer behind "PrinterIPAddress" and the host's status session.
    void attach(const SnmpAgent& agent)
    {
        std::snprintf(address, sizeof address, "%s", agent.address().c_str());
        director.registerResource("PrinterIPAddress", address);
        director.registerResource("BiDiSession", &session);
    }
    bool call(const char* name)
    {
        const auto entry = reinterpret_cast<Entry>(dlsym(library, name));
        EXPECT_NE(entry, nullptr) << name;
        return entry != nullptr && entry();
    }
    template <typename T>
    T* list(const char* name)
    {
        return *static_cast<T**>(dlsym(library, name));
    }
    std::vector<std::vector<std::string>> rows(const char* widget)
    {
        return director.widget(widget)->rows;
    }

    SnmpSession session;
    char address[512] = {};
    void* library = nullptr;
};

TEST_F(KSTarnStatusWindow, TheWindowShowsTraysTonersJobsAndAlerts)
{
    SnmpAgent agent(kDevice + kJobs);
    ASSERT_TRUE(agent.running());
    attach(agent);
    ASSERT_TRUE(call("InvokeBiDiStatus"));
    GTKObject* window = director.widget("BiDi Status Window");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(window->title, "Tarn 4500");
    EXPECT_EQ(window->width, 650);
    EXPECT_EQ(window->height, 500);
    EXPECT_FALSE(shown("BiDi Help Button"));
    EXPECT_FALSE(director.widget("BiDi Delete Active Job Button")->sensitive);

    using Rows = std::vector<std::vector<std::string>>;
    EXPECT_EQ(rows("BiDi Paper Status List"), (Rows{{"Tray 1", "Letter, Plain, white", "25%"},
                                                    {"Tray 2", "", "Unknown"},
                                                    {"Tray 3", "", "0%"}}));
    EXPECT_EQ(rows("BiDi Toner Status List"),
              (Rows{{"Black Toner", "80"}, {"Cyan Toner", "Unknown"}}));
    // Each job's state and time are its own row's; a name not answered shows "-"; time octets
    // short of a date and time give no stamp; the completed list's "Type" stays empty.
    EXPECT_EQ(rows("BiDi Active Job List"),
              (Rows{{"report.ps", "alice", "Processing", "2007-03-14 09:05:00"}}));
    EXPECT_EQ(rows("BiDi Completed Job List"), (Rows{{"old.ps", "-", "Completed"}}));
    const auto* jobs = list<KSTSNMPJobList>("JobIDList");
    ASSERT_EQ(jobs->size(), 2u);
    EXPECT_EQ((*jobs)[0]->indexSuffix, ".101.7");
    EXPECT_EQ((*jobs)[0]->listId, 101);
    EXPECT_EQ((*jobs)[0]->column4Text, "a");
    EXPECT_EQ((*jobs)[1]->indexSuffix, ".151.9");
    EXPECT_EQ((*jobs)[1]->listId, 151);
    EXPECT_EQ((*jobs)[1]->attributeIndex2, 22);
    // The alerts, as text in the label's markup, each followed by a line break; then emptied.
    EXPECT_EQ(text("Device Status Label"), "Paper jam&#13;Toner &lt;low&gt;&#13;");
    EXPECT_TRUE(list<std::vector<std::string>>("AlertList")->empty());

    ASSERT_TRUE(call("CloseBiDiStatusWindow"));
    EXPECT_FALSE(window->visible);
}

// An alert holding a control byte or broken UTF-8 still shows, those bytes as blanks, in markup
// that parses; valid text shows as the printer gave it.
TEST_F(KSTarnStatusWindow, AlertsWithBytesMarkupCannotCarryShowThemAsBlanks)
{
    std::string device;
    std::istringstream lines(kDevice);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("1.3.6.1.2.1.43.18.", 0) != 0) device += line + "\n";
    }
    SnmpAgent agent(device);
    ASSERT_TRUE(agent.running());
    attach(agent);
    ASSERT_TRUE(call("InvokeBiDiStatus"));
    ASSERT_TRUE(shown("BiDi Status Window"));

    // The alert's line ends in a carriage return, escaped in the markup.
    kest::test::ExpectDeviceTextsShown(
        director,
        [&](const std::string& octets, std::string& markup) {
            agent.setTable(device + "1.3.6.1.2.1.43.18.1.1.8.1.5 octet " + octets + "\n");
            ASSERT_TRUE(call("RefreshBiDiInfo"));
            markup = text("Device Status Label");
        },
        "&#13;", "\r");
}

TEST_F(KSTarnStatusWindow, AnEmptyTableListsNoJobsAndALongOneItsFirst53)
{
    SnmpAgent agent(kDevice);
    ASSERT_TRUE(agent.running());
    attach(agent);
    ASSERT_TRUE(call("InvokeBiDiStatus"));
    EXPECT_TRUE(rows("BiDi Active Job List").empty());
    EXPECT_TRUE(rows("BiDi Completed Job List").empty());

    std::string table = kDevice;
    for (int row = 1; row <= 54; ++row) {
        const std::string index = ".101." + std::to_string(row);
        table += "1.3.6.1.4.1.253.8.59.6.1.1.5" + index + " integer " + std::to_string(row) +
                 "\n1.3.6.1.4.1.253.8.59.6.1.1.6" + index + " integer 0\n";
    }
    agent.setTable(table);
    ASSERT_TRUE(call("RefreshBiDiInfo"));
    EXPECT_EQ(list<KSTSNMPJobList>("JobIDList")->size(), 53u);
    ASSERT_EQ(rows("BiDi Active Job List").size(), 53u);
    // The newest first; every detail not answered shows "-".
    EXPECT_EQ(rows("BiDi Active Job List")[0], (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_EQ(list<KSTSNMPJobList>("ActiveJobList")->back()->indexSuffix, ".101.53");
}

TEST_F(KSTarnStatusWindow, APrinterThatStopsAnsweringIsNoStatus)
{
    auto agent = std::make_unique<SnmpAgent>(kDevice + kJobs);
    ASSERT_TRUE(agent->running());
    attach(*agent);
    ASSERT_TRUE(call("InvokeBiDiStatus"));
    agent.reset();
    ScopedEnvironment timeout("KEST_SnmpTimeout", "100");
    ScopedEnvironment retries("KEST_SnmpRetries", "0");
    EXPECT_FALSE(call("RefreshBiDiInfo"));
    EXPECT_EQ(text("Device Status Label"), "Couldn't get current status");
}

TEST_F(KSTarnStatusWindow, WithoutTheHostsStatusSessionThereIsNoWindow)
{
    SnmpAgent agent(kDevice);
    ASSERT_TRUE(agent.running());
    std::snprintf(address, sizeof address, "%s", agent.address().c_str());
    director.registerResource("PrinterIPAddress", address);
    EXPECT_FALSE(call("InvokeBiDiStatus"));
    EXPECT_EQ(director.widget("BiDi Status Window"), nullptr);
}

TEST_F(KSTarnStatusWindow, DeletingAJobSetsItsRowUnderTheWriteCommunity)
{
    SnmpAgentAccount account;
    account.writeCommunity = "jobs-rw";
    SnmpAgent agent(kDevice + kJobs, account);
    ASSERT_TRUE(agent.running());
    ScopedEnvironment write("KEST_SnmpWriteCommunity", "jobs-rw");
    // The test's agent drops a deleted job at once: no time to give it.
    ScopedEnvironment noWait("KEST_JobDeleteWait", "0");
    attach(agent);
    LogCapture log;
    ASSERT_TRUE(call("InvokeBiDiStatus"));
    GTKObject* jobs = director.widget("BiDi Active Job List");
    GTKObject* button = director.widget("BiDi Delete Active Job Button");

    // A row outside the list is no job: nothing to delete.
    ASSERT_TRUE(SetWidgetPropertyByName("BiDi Active Job List", "Value", nullptr, 3, 0, 0.0f));
    call("JobListRowSelection");
    EXPECT_FALSE(button->sensitive);
    EXPECT_FALSE(call("JobListDelete"));
    EXPECT_TRUE(agent.sets().empty());

    ASSERT_TRUE(jobs->selectListRow(0));
    call("JobListRowSelection");
    EXPECT_TRUE(button->sensitive);
    EXPECT_TRUE(call("JobListDelete"));
    EXPECT_EQ(agent.sets(),
              std::vector<std::string>{".1.3.6.1.4.1.253.8.76.3.2.1.1.101.7 integer 1414"});
    // The lists made again from the printer, the button insensitive, no job selected.
    EXPECT_EQ(rows("BiDi Active Job List").size(), 1u);
    EXPECT_EQ(rows("BiDi Completed Job List").size(), 1u);
    EXPECT_FALSE(button->sensitive);
    EXPECT_FALSE(call("JobListDelete"));
    EXPECT_EQ(agent.sets().size(), 1u);
    const std::string logged = log.takeText();
    EXPECT_EQ(logged.find("jobs-rw"), std::string::npos) << "no community in the log";
}

// The window as the user has it: the test plugin over libKSTarn run by the host, its status
// button and the window's list and buttons pressed by a script, under the sanitizers.
class KSTarnStatusScript : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        install(nullptr, nullptr);
        info.setModelName("Tarn 4500");
        info.setCurrentUserName("user1");
        info.setDriverMode(1);
        fs::create_directories(root / "lib");
        fs::create_directories(root / "db");
        fs::create_symlink(KSTARN_LIBRARY, root / "lib" / "libKSTarn.so");
        fs::create_symlink(UIKIT_LIBRARY, root / "lib" / "libuikit.so");
        pHelpBrowser = &help;
        jobTypeFeature = &jobType;
    }
    void TearDown() override
    {
        pHelpBrowser = nullptr;
        jobTypeFeature = nullptr;
        OlderHostFixture::TearDown();
    }
    // Runs the script; the host's status, and the transcript in `transcript`.
    int run(const SnmpAgent& agent, const std::string& script, std::string& transcript)
    {
        info.setTargetAddress(agent.address());
        // The status session as the plugin's settings make it (SNMP v2), before the library's
        // entry opens it.
        session.setSessionParameter("Version", 2);
        director.registerResource("BiDiSession", &session);
        return runScript(KSTARN_FIXTURE, script, transcript);
    }

    HelpBrowser help;
    JobTypeFeature jobType;
    SnmpSession session;
};

TEST_F(KSTarnStatusScript, RefreshDropsTheSelectedJobAndDeleteWaitsForANewChoice)
{
    SnmpAgentAccount account;
    account.writeCommunity = "jobs-rw";
    SnmpAgent agent(kDevice + kJobs, account);
    ASSERT_TRUE(agent.running());
    ScopedEnvironment write("KEST_SnmpWriteCommunity", "jobs-rw");
    ScopedEnvironment noWait("KEST_JobDeleteWait", "0");
    // The records the selection pointed into are made anew by the refresh: nothing is selected
    // and Delete cannot be pressed until a row is chosen again; then it deletes that row's job.
    const std::string script = R"(press "Printer Status Button"
expect "BiDi Active Job List" rows 1
select "BiDi Active Job List" 1
expect "BiDi Delete Active Job Button" enabled
press "BiDi Refresh Button"
expect "BiDi Active Job List" rows 1
expect "BiDi Delete Active Job Button" disabled
select "BiDi Active Job List" 1
expect "BiDi Delete Active Job Button" enabled
press "BiDi Delete Active Job Button"
expect "BiDi Delete Active Job Button" disabled
press "BiDi Close Button"
)";
    std::string transcript;
    EXPECT_TRUE(RanThrough(run(agent, script, transcript), transcript));
    EXPECT_EQ(agent.sets(),
              std::vector<std::string>{".1.3.6.1.4.1.253.8.76.3.2.1.1.101.7 integer 1414"});
}

}  // namespace
