// The Ravel R4's printer status through the real kestrun and older host against snmpd on
// loopback: a dialog queue whose printer is the agent, status on in its settings; the main tab's
// level pictures and the status window's supplies list as a user sees them; the Opalis K12's and
// K13's main tab by the trays they read.
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SnmpAgent.h"

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A toner at `level` of its 10000 and three trays (`tray1` of 520 A4 plain, an unknown level, 100
// of the small tray's 100).
std::string Printer(const std::string& level, const std::string& tray1 = "260")
{
    const std::string input = "1.3.6.1.2.1.43.8.2.1.";
    return "1.3.6.1.2.1.43.11.1.1.6.1.1 string Black Toner\n"
           "1.3.6.1.2.1.43.11.1.1.9.1.1 integer " +
           level + "\n" + input + "13.1.1 string Tray 1\n" + input + "10.1.1 integer " + tray1 +
           "\n" + input + "3.1.1 integer 4\n" + input + "6.1.1 integer 297000\n" + input +
           "7.1.1 integer 210000\n" + input + "21.1.1 string Plain\n" + input +
           "13.1.2 string Tray 2\n" + input + "10.1.2 integer -2\n" + input +
           "13.1.3 string Tray 3\n" + input + "10.1.3 integer 100\n" +
           "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
}

class RavelR4Status : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        printing = OlderPrinting(installation, "r4-status");
        printing["KEST_SnmpTimeout"] = "2000";
        printing["KEST_SnmpRetries"] = "1";
        installation.writeFile("report.ps", "%!PS-Adobe-3.0\nshowpage\n");
    }
    bool queueAt(const std::string& address)
    {
        return InstallOlderPlugin(installation, "RavelR4", "Corvane Ravel R4",
                                  (R"([queue ravel4-gui]
transmit = r4-status
lpd      = r4-raw
model    = RavelR4
ui       = yes
ticket   = <ZoltSettings Version="1"><Feature Keyword="BiDiActivation" Value="BiDiEnabled"/></ZoltSettings>

[transmit r4-status]
target = )" + address + "\n")
                                      .c_str());
    }

    Installation installation;
    std::map<std::string, std::string> printing;
};

TEST_F(RavelR4Status, TheMainTabAndTheSuppliesListShowThePrintersLevels)
{
    test::SnmpAgentAccount v2only;
    v2only.v3 = false;
    test::SnmpAgent agent(Printer("9999"), v2only);
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(queueAt(agent.address()));
    RunResult run;
    const std::string transcript =
        RunOlderScript(installation, printing, {"-dravel4-gui", "report.ps"}, R"(
expect BiDiBlockFixed shown
expect BlackTonerFull shown
expect BlackTonerUnknown hidden
expect Tray150-74 shown
expect Tray1Full hidden
expect Tray2Empty shown
expect Tray3Full shown
show "Main Driver Window"
press "BiDi Status Button"
expect "BiDi Status Window" shown
expect SuppliesList rows 4
show SuppliesList
quit
)",
                       run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    EXPECT_THAT(
        transcript,
        HasSubstr("    row 1: \"Black Toner\" \"icon/Vantrel/Status_Color_Black-75-99.gif\" "
                  "\"99%\"\n"
                  "    row 2: \"Tray 1\" \"icon/Vantrel/Status_Tray1-25-49.gif\" \"50%\" "
                  "\"A4, Plain\"\n"
                  "    row 3: \"Tray 2\" \"icon/Vantrel/Status_Tray2-Empty.gif\" "
                  "\"0% - Empty\" \"\"\n"
                  "    row 4: \"Tray 3\" \"icon/Vantrel/Status_Tray3-Full.gif\" "
                  "\"100% - Full\" \"\"\n"))
        << transcript;
    // The main tab shows the black toner and the three trays alone: no colour toner of a
    // monochrome printer, no tray it lacks; and the start writes no widget the window lacks.
    EXPECT_THAT(transcript, HasSubstr("Picture BlackTonerFull: 0\n")) << transcript;
    for (const char* absent : {"YellowToner", "MagentaToner", "CyanToner", "Tray4"})
        EXPECT_THAT(transcript, Not(HasSubstr("Picture " + std::string(absent)))) << absent;
    EXPECT_FALSE(installation.logContains("no widget")) << installation.log();
}

TEST_F(RavelR4Status, TheMainTabHasAPictureForEveryBand)
{
    test::SnmpAgentAccount v2only;
    v2only.v3 = false;
    test::SnmpAgent agent(Printer("1000", "52"), v2only);
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(queueAt(agent.address()));
    // Any part of a fifth shows the next band up.
    const struct {
        const char* toner;
        const char* tray1;
        const char* band;
    } levels[] = {{"1000", "52", "1-24"}, {"3000", "156", "25-49"}, {"7000", "364", "75-99"}};
    for (const auto& level : levels) {
        SCOPED_TRACE(level.band);
        agent.setTable(Printer(level.toner, level.tray1));
        const std::string band = level.band;
        RunResult run;
        const std::string transcript = RunOlderScript(
            installation, printing, {"-dravel4-gui", "report.ps"},
            "expect BlackToner" + band + " shown\nexpect BlackTonerUnknown hidden\n" +
                "expect Tray1" + band + " shown\nexpect Tray150-74 hidden\nquit\n",
            run);
        EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    }
}

// The Opalis K12 and K13, written from the R4's code, read five and six trays: with status on
// their main tab shows each tray's level picture, and the start writes no widget the window
// lacks.
TEST(OpalisK12Status, TheMainTabShowsEveryTrayTheModelReads)
{
    const struct {
        const char* model;
        const char* hostName;
        int trays;
    } rows[] = {{"OpalisK12", "Corvane Opalis K12", 5}, {"OpalisK13", "Corvane Opalis K13", 6}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.model);
        const std::string input = "1.3.6.1.2.1.43.8.2.1.";
        std::string table =
            "1.3.6.1.2.1.43.11.1.1.6.1.1 string Black Toner\n"
            "1.3.6.1.2.1.43.11.1.1.9.1.1 integer 0\n"
            "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
        for (int tray = 1; tray <= row.trays; ++tray) {
            const std::string at = ".1." + std::to_string(tray) + " ";
            table += input + "13" + at + "string Tray " + std::to_string(tray) + "\n" + input +
                     "10" + at + "integer 0\n";
        }
        test::SnmpAgentAccount v2only;
        v2only.v3 = false;
        test::SnmpAgent agent(table, v2only);
        ASSERT_TRUE(agent.running());
        Installation installation;
        ASSERT_FALSE(installation.root().empty());
        auto printing = OlderPrinting(installation, "k-status");
        printing["KEST_SnmpTimeout"] = "2000";
        printing["KEST_SnmpRetries"] = "1";
        installation.writeFile("report.ps", "%!PS-Adobe-3.0\nshowpage\n");
        const std::string queues =
            std::string("[queue k-gui]\ntransmit = k-status\nlpd = k-raw\nmodel = ") + row.model +
            "\nui = yes\nticket = <ZoltSettings Version=\"1\"><Feature Keyword=\"BiDiActivation\" "
            "Value=\"BiDiEnabled\"/></ZoltSettings>\n\n[transmit k-status]\ntarget = " +
            agent.address() + "\n";
        ASSERT_TRUE(InstallOlderPlugin(installation, row.model, row.hostName, queues.c_str()));
        std::string script = "expect BiDiBlockFixed shown\n";
        for (int tray = 1; tray <= row.trays; ++tray)
            script += "expect Tray" + std::to_string(tray) + "Empty shown\n";
        RunResult run;
        const std::string transcript = RunOlderScript(
            installation, printing, {"-dk-gui", "report.ps"}, script + "quit\n", run);
        EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
        EXPECT_FALSE(installation.logContains("no widget")) << installation.log();
    }
}

}  // namespace
}  // namespace kest::e2e
