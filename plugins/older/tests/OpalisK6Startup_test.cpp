// libOpalisK6's start-up with its own profile and documents against the host's objects: the window
// per driver mode, the help pages, and printer status against the real snmpd on loopback (the
// set-up, the connection dialog, the status window, the status block's pictures and tooltips).
#include <olderplugin/DialogLists.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/SpecialPages.h>

#include <gtest/gtest.h>

#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <testsupport/LogCapture.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "PrinterStatusFixture.h"
#include "SnmpAgent.h"
#include "StartupHostFixture.h"

#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

extern "C" {
extern QelGtkObject* pQel;
extern const char* ColorOptionsDialogFeatureList;
}

namespace older::models {
extern const SecondLineProfile kOpalisK6;
}  // namespace older::models

namespace {

using kest::test::AgentRow;
using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;
using kest::test::SnmpAgentAccount;

// The exported lists are data the host reads by name: the model's from the moment the plugin is
// loaded, before any start-up.
TEST(OpalisK6Load, TheExportedListsAreTheModelsBeforeTheEntryRuns)
{
    const LoadedPlugin plugin(OlderTestModelNamed("OpalisK6").plugin);
    ASSERT_TRUE(plugin.loaded()) << dlerror();
    const OlderDialogLists& lists = older::models::kOpalisK6.common.dialogLists;
    EXPECT_EQ(plugin.text("AccountingDialogFeatureList"), lists.accounting);
    EXPECT_EQ(plugin.text("AdvancedTabFeatureList"), lists.advancedTab);
    EXPECT_EQ(plugin.text("CoverFeatureList"), lists.cover);
    EXPECT_EQ(plugin.text("InstOptDialogFeatureList"), lists.instOpt);
    EXPECT_EQ(plugin.text("SPAddCoverList"), lists.spAddCover);
    EXPECT_EQ(plugin.text("ColorOptionsDialogFeatureList"),
              older::models::kOpalisK6.colorOptionsList);
}

// A printer with the toners' levels given (black, yellow, magenta, cyan) and two trays, the
// second of unknown level.
std::string Printer(const std::vector<std::string>& toners = {"3240", "3960", "7920", "-3"})
{
    const char* const names[] = {"Black Toner", "Yellow Toner", "Magenta Toner", "Cyan Toner"};
    std::string table;
    for (int n = 1; n <= static_cast<int>(toners.size()); ++n) {
        table += AgentRow("1.3.6.1.2.1.43.11.1.1.6.1.", n, "string", names[n - 1]);
        table += AgentRow("1.3.6.1.2.1.43.11.1.1.9.1.", n, "integer", toners[n - 1]);
    }
    for (int n = 1; n <= 2; ++n) {
        table += AgentRow("1.3.6.1.2.1.43.8.2.1.13.1.", n, "string", "Tray " + std::to_string(n));
        table += AgentRow("1.3.6.1.2.1.43.8.2.1.10.1.", n, "integer", n == 2 ? "-2" : "250");
        table += AgentRow("1.3.6.1.2.1.43.8.2.1.21.1.", n, "string", "Plain");
        table += AgentRow("1.3.6.1.2.1.43.8.2.1.22.1.", n, "string", "white");
    }
    return table + "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
}

class OpalisK6Startup : public StartupHost {
  protected:
    void SetUp() override
    {
        StartupHost::SetUp();
        info.setModelName("Corvane Opalis K6");
    }
    // Start-up in the driver mode; with an agent, printer status on at its address.
    bool startUp(int mode, const SnmpAgent* agent = nullptr)
    {
        info.setDriverMode(mode);
        director.registerResource("BiDiSession", &session);
        if (agent != nullptr) director.presetWidgetText("BiDiIPAddress", agent->address());
        return older::secondline::InitializeSecondLine(&info, older::models::kOpalisK6);
    }
    // The connection dialog's OK with status on or off at the address.
    void setUp(bool on, const std::string& address)
    {
        InvokeBiDiSetupDialog();
        director.widget("BiDiIPAddress")->text = address;
        SetFeatureWithIndex("BiDiActivation", on ? 1 : 0, 4, 0);
        BiDiSetupOk();
    }
    const std::vector<std::vector<std::string>>& rows(const char* list)
    {
        return director.widget(list)->rows;
    }
    std::string tooltip(const char* widget) { return director.widget(widget)->tooltip; }

    // The session this test's start-ups register: it counts the requests.
    CountingSession session;
    ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
    ScopedEnvironment retries{"KEST_SnmpRetries", "1"};
};

TEST_F(OpalisK6Startup, TheWindowPerDriverModeAndTheHelpPages)
{
    ASSERT_TRUE(startUp(2));
    EXPECT_EQ(text("Model Label"), "<span weight='bold' size=\"24576\">Opalis K6</span>");
    EXPECT_EQ(windowTitle("Main Driver Window"), "Corvane Opalis K6 PS");
    EXPECT_TRUE(shown("Installable Options Tab"));
    EXPECT_TRUE(shown("Save Queue Settings Button"));
    EXPECT_FALSE(shown("Print Button"));
    // Seventeen pages under their topics; the accounting ID page is carried, not registered.
    const char* const topics[] = {"PaperOutput",
                                  "M5InstallableOptions",
                                  "AdvancedPaperSelection",
                                  "Layout",
                                  "BookletLayout",
                                  "TextFileOptions",
                                  "Advanced",
                                  "JobType",
                                  "LanFax",
                                  "SpecialPages",
                                  "CoverPages",
                                  "InsertPages",
                                  "ExceptionPages",
                                  "BiDiDialog",
                                  "ColorOptions",
                                  "AccountingOptions",
                                  "ConfigurationOptions"};
    for (const char* topic : topics) EXPECT_TRUE(help.hasPage(topic)) << topic;
    EXPECT_FALSE(help.hasPage("Accounting"));
    EXPECT_EQ(help.pageLabels("ConfigurationOptions"),
              (std::vector<std::string>{"---M5-Installable-Options-Help---",
                                        "---Brackley-Accounting-System-Help---"}));
    // Its own dialogs' lists are exported from the profile.
    EXPECT_STREQ(ColorOptionsDialogFeatureList, ",ColorCorrection,CMYKCorrection,LightenDarken,");
}

TEST_F(OpalisK6Startup, ThePrintModeTitlesTheStatusWindowAndLeavesTheTargetLabels)
{
    info.setQueue("opalis6", "opalis6-kdw", "0");
    ASSERT_TRUE(startUp(1));
    EXPECT_FALSE(shown("Installable Options Tab"));
    EXPECT_FALSE(shown("Save Queue Settings Button"));
    EXPECT_EQ(windowTitle("BiDi Status Window"), "Corvane Opalis K6 PS");
    EXPECT_EQ(text("Target Queuename"), "");

    // Without a model name the family's title.
    older::SetDriverState(nullptr);
    EXPECT_EQ(windowTitle("Main Driver Window"), "Corvane Opalis Pro PS");
}

TEST_F(OpalisK6Startup, APrinterThatAnswersTurnsStatusOnAndFillsTheDisplays)
{
    SnmpAgentAccount account;
    account.v3 = false;
    auto agent = std::make_unique<SnmpAgent>(Printer(), account);
    ASSERT_TRUE(agent->running());
    kest::test::LogCapture log;
    ASSERT_TRUE(startUp(1, agent.get()));
    ASSERT_NE(pBiDi, nullptr);
    // The v3 account refused: v2c.
    EXPECT_TRUE(log.contains("the printer refused the credentials"));
    EXPECT_EQ(session.version(), 2);
    EXPECT_TRUE(shown("BiDiBlockFixed"));
    EXPECT_EQ(director.widget("BiDiEnabled")->value, 1);
    EXPECT_EQ(option("BiDiActivation"), "BiDiEnabled");

    // Toners: 3240 of 6480 is half the black one, 3960 a full colour one, 7920 twice that, and a
    // level of "some remaining" (-3) counts as nothing.
    EXPECT_EQ(tooltip("TonerStatus"),
              "Black Toner:  50%\nYellow Toner:  100%\nMagenta Toner:  200%\nCyan Toner:  0%");
    // Trays: one line each, no line break after the last.
    EXPECT_EQ(tooltip("TrayStatus"), "Tray 1:  OK, Plain, white\nTray 2:  Unknown  Plain, white");
    // Supplies: every toner (the cyan one "OK  " too), the tray of known level with its media.
    const auto& supplies = rows("SuppliesList");
    ASSERT_EQ(supplies.size(), 5u);
    EXPECT_EQ(supplies[3], (std::vector<std::string>{
                               "Cyan Toner", "icon/Vantrel/Status_Color_Cyan-Full.gif", "OK  "}));
    EXPECT_EQ(supplies[4], (std::vector<std::string>{"Tray 1", "icon/Vantrel/Status_Tray1-Full.gif",
                                                     "OK  ", "Plain, white"}));
    EXPECT_EQ(pBiDiConsumableList->size(), 11u);

    // Set up again through the dialog: still eleven consumables.
    setUp(true, agent->address());
    EXPECT_NE(pBiDi, nullptr);
    EXPECT_EQ(pBiDiConsumableList->size(), 11u);
    EXPECT_FALSE(shown("BiDiSetupDialog"));

    // Once up, a set-up without restart asks nothing, even of a printer that has gone.
    agent.reset();
    const int asked = session.requests;
    EXPECT_TRUE(older::InitializeBiDi(false));
    EXPECT_EQ(session.requests, asked);
}

TEST_F(OpalisK6Startup, AnUnknownTonerLevelStopsThePicturesThere)
{
    SnmpAgent agent(Printer({"3240", "3960", "-2", "3960"}));
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp(1, &agent));
    ASSERT_NE(pBiDi, nullptr);
    EXPECT_TRUE(shown("BlackTonerFull"));
    EXPECT_TRUE(shown("YellowTonerFull"));
    for (const char* state : {"Unknown", "Empty", "50-74", "Full"}) {
        EXPECT_FALSE(shown((std::string("MagentaToner") + state).c_str())) << state;
    }
    // The walk stopped: the cyan toner's pictures are as the window defined them.
    director.widget("CyanTonerUnknown")->visible = true;
    older::UpdateOffTabConsumableStatus();
    EXPECT_TRUE(shown("CyanTonerUnknown"));
    EXPECT_FALSE(shown("CyanTonerFull"));
    // The unknown toner has no supplies row.
    EXPECT_EQ(rows("SuppliesList").size(), 4u);
}

TEST_F(OpalisK6Startup, APrinterThatHasGoneLeavesTheListsAndSaysSo)
{
    auto agent = std::make_unique<SnmpAgent>(Printer());
    ASSERT_TRUE(agent->running());
    ASSERT_TRUE(startUp(1, agent.get()));
    ASSERT_EQ(rows("SuppliesList").size(), 5u);
    agent.reset();
    // Nothing answers now: one short try is as good as the agent's generous wait.
    ScopedEnvironment gone{"KEST_SnmpTimeout", "100"};
    kest::test::LogCapture log;
    EXPECT_FALSE(M5RefreshBiDiInfo());
    EXPECT_TRUE(log.contains("Couldn't get current status"));
    EXPECT_EQ(rows("SuppliesList").size(), 5u);
}

TEST_F(OpalisK6Startup, WithoutAPrinterStatusIsOffAndTheDialogAsksNothingWhenOff)
{
    // An address nothing answers at.
    director.presetWidgetText("BiDiIPAddress", "127.0.0.1:9");
    ScopedEnvironment quick{"KEST_SnmpTimeout", "200"};
    ASSERT_TRUE(startUp(1));
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_FALSE(shown("BiDiBlockFixed"));
    EXPECT_EQ(option("BiDiActivation"), "BiDiDisabled");

    // The dialog with status off hides the block and asks the printer nothing.
    const int asked = session.requests;
    director.widget("BiDiBlockFixed")->visible = true;
    setUp(false, "127.0.0.1:9");
    EXPECT_FALSE(shown("BiDiBlockFixed"));
    EXPECT_FALSE(shown("BiDiSetupDialog"));
    EXPECT_EQ(session.requests, asked);

    // On, but the printer does not answer: the block keeps its state, the dialog closes.
    director.widget("BiDiBlockFixed")->visible = true;
    setUp(true, "127.0.0.1:9");
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_FALSE(shown("BiDiSetupDialog"));
}

// Switching off touches no "off" button of its own (the host's radio follows the feature).
TEST_F(OpalisK6Startup, SwitchingOffSetsTheFeatureAndHidesTheBlockOnly)
{
    ASSERT_TRUE(director.parseXMLBuffer(
        R"(<XmlGuiDefinition Version="0.1"><WindowFrame Name="Main Driver Window">
      <FixedContainer Name="MainFixed"><FixedContainer Name="BiDiBlockFixed"/>
        <RadioButton Name="Unbound"><RadioButtonItem Name="BiDiDisabled"/>
          <RadioButtonItem Name="BiDiOther"/></RadioButton></FixedContainer>
    </WindowFrame></XmlGuiDefinition>)"));
    director.widget("BiDiDisabled")->value = 5;
    older::DisableBiDi();
    EXPECT_EQ(director.widget("BiDiDisabled")->value, 5);
    EXPECT_FALSE(shown("BiDiBlockFixed"));
    EXPECT_EQ(pBiDi, nullptr);
}

}  // namespace
