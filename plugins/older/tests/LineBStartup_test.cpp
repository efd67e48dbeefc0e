// Line B's start-up with the Ravel R7's profile and documents against the host's objects: the
// window's labels and legal notices, the window by driver mode, printer status on the host's
// printer address against the real snmpd on loopback (version 2 after the version 3 attempt),
// no status request while the queue's status is off, and the start without a window.
#include <olderplugin/Ravel7Line.h>

#include <gtest/gtest.h>

#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Features.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include "LineHostFixture.h"
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "PrinterStatusFixture.h"
#include "SilentUdpPeer.h"
#include "SnmpAgent.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

extern "C" {
extern QelGtkObject* pQel;
void R3InitializeSNMPv3();
int TransparencySeparatorMenuItemCallback();
void SecurePrintOk();
void SecurePrintCancel();
}

namespace older::models {
extern const Ravel7LineProfile kRavelR7;
}  // namespace older::models

namespace {

using kest::test::AgentRow;
using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;
using kest::test::SnmpAgentAccount;

// A printer with one tray and the console's text.
std::string Printer()
{
    return AgentRow("1.3.6.1.2.1.43.8.2.1.13.1.", 1, "string", "Tray 1") +
           AgentRow("1.3.6.1.2.1.43.8.2.1.21.1.", 1, "string", "Plain") +
           "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
}

class LineBStartup : public LineHostFixture<older::ravel7line::ForgetLineState> {
  protected:
    void SetUp() override
    {
        installLineHost();
        director.registerResource("BiDiSession", &session);
        info.setModelName("Corvane Ravel R7 Color Laser Printer");
        info.setCurrentUserName("alice");
        pHelpBrowser = &help;
    }
    void TearDown() override
    {
        pHelpBrowser = nullptr;
        LineHostFixture::TearDown();
    }
    // The host's printer address, registered as the host does while the queue's status is on.
    void registerAddress(const std::string& address)
    {
        std::snprintf(printerAddress, sizeof printerAddress, "%s", address.c_str());
        director.registerResource("PrinterIPAddress", printerAddress);
    }
    bool startUp(int mode)
    {
        info.setDriverMode(mode);
        return older::ravel7line::InitializeRavel7Line(&info, older::models::kRavelR7);
    }
    std::string tooltip(const char* widget) { return director.widget(widget)->tooltip; }

    HelpBrowser help;
    SnmpSession session;
    char printerAddress[older::kPrinterAddressSize] = {};
    ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
    ScopedEnvironment retries{"KEST_SnmpRetries", "1"};
};

// The window names the model (the host's name as it is) and the user, shows the legal notices as
// their built-in texts (no translation), and asks for no banner page of its own; without status
// the block is hidden.
TEST_F(LineBStartup, TheWindowNamesTheModelTheUserAndTheNotices)
{
    info.setCustomBannerSetting(true);
    ASSERT_TRUE(startUp(1));
    EXPECT_EQ(text("JobTypeUserName Label"), "User Name:  alice");
    EXPECT_EQ(text("SecureUserName"), "alice");
    EXPECT_EQ(text("SavedUserName"), "alice");
    EXPECT_EQ(text("Model Label"), "Corvane Ravel R7 Color Laser Printer");
    EXPECT_EQ(text("Copyright Text Label"),
              "Copyright &#169; Corvane Corporation. All rights reserved.");
    EXPECT_EQ(text("Trademark Text Label"),
              "Corvane&#174; and Ravel&#8482; are trademarks of the Corvane Corporation.");
    EXPECT_FALSE(info.getCustomBannerSetting());
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_FALSE(shown("BiDiBlockFixed"));
    // The eleven pages in their order of registration, then the status window's.
    EXPECT_EQ(help.topics(),
              (std::vector<std::string>{"PaperOutput", "M5InstallableOptions", "ImageOptions",
                                        "AdvancedPaperSelection", "Layout", "BookletLayout",
                                        "TextFileOptions", "Advanced", "JobType", "SavedJobType",
                                        "SpecialPagesMedia", "BiDiStatus"}));
    for (const char* carried : {"SpecialPages", "Accounting"})
        EXPECT_FALSE(help.hasPage(carried)) << carried;
}

// A host without a help browser: the window starts and no page is registered anywhere.
TEST_F(LineBStartup, WithoutAHelpBrowserNoPageIsRegistered)
{
    pHelpBrowser = nullptr;
    ASSERT_TRUE(startUp(1));
    EXPECT_TRUE(help.topics().empty());
    EXPECT_EQ(text("JobTypeUserName Label"), "User Name:  alice");
}

// A translation of the notice's text is shown in its place.
TEST_F(LineBStartup, ATranslatedNoticeReplacesTheBuiltInText)
{
    info.addTranslation("Copyright \u00a9 Corvane Corporation. All rights reserved.",
                        "Tous droits r\u00e9serv\u00e9s");
    ASSERT_TRUE(startUp(1));
    EXPECT_EQ(text("Copyright Text Label"), "Tous droits r\u00e9serv\u00e9s");
}

// The window by driver mode, on a definition with the widgets line B's own windows lack.
class LineBDriverState : public LineBStartup {
  protected:
    void SetUp() override
    {
        LineBStartup::SetUp();
        ASSERT_TRUE(director.parseXMLBuffer(R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window" Title="Untitled"><FixedContainer Name="MainFixed">
    <Label Name="Queue Label" Text="Queue:"/><Label Name="Target Queuename" Text=""/>
    <Label Name="File Label" Text="File:"/><Label Name="Target Filename" Text=""/>
    <Button Name="Print Button" Text="Print"/>
    <Button Name="Save Queue Settings Button" Text="OK" Visibility="false"/>
  </FixedContainer></WindowFrame>
</XmlGuiDefinition>)"));
        older::ravel7line::UseProfile(older::models::kRavelR7);
        info.setQueue("q1", "q1-kdw", "0");
    }
    std::string title()
    {
        std::string value;
        director.widget("Main Driver Window")->getProperty("Title", value);
        return value;
    }
};

TEST_F(LineBDriverState, QueueSettingsModesTitleTheWindowAndHideThePrintButton)
{
    info.setDriverMode(2);
    older::ravel7line::SetDriverState(nullptr);
    EXPECT_EQ(title(), "Corvane Ravel PS");
    EXPECT_FALSE(shown("Print Button"));
    EXPECT_TRUE(shown("Save Queue Settings Button"));
    for (const char* hidden : {"Queue Label", "Target Queuename", "File Label", "Target Filename"})
        EXPECT_FALSE(shown(hidden)) << hidden;
}

TEST_F(LineBDriverState, PrintModesNameTheQueueAndTheFiles)
{
    struct Case {
        std::vector<std::string> files;
        std::string label;
        std::string names;
    };
    for (const Case& c : {Case{{"a.ps", "b.ps", "c.ps"}, "Files:", "a.ps, b.ps, c.ps"},
                          Case{{"only.ps"}, "File:", "only.ps"}}) {
        SetWidgetPropertyByName("File Label", "WidgetText", "File:", 0, 0, 0.0f);
        GlobalDriverInfo fresh;
        fresh.setDriverMode(4);
        fresh.setQueue("q1", "q1-kdw", "0");
        for (const std::string& file : c.files) fresh.addTargetFile(file);
        pDriverGlobals = &fresh;
        older::ravel7line::SetDriverState("Corvane Ravel R7 Color Laser Printer");
        pDriverGlobals = &info;
        EXPECT_EQ(text("File Label"), c.label) << c.names;
        std::string names;
        director.widget("Target Filename")->getProperty("WidgetTextRaw", names);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(title(), "Untitled");
        EXPECT_FALSE(shown("Save Queue Settings Button"));
    }
}

// Status on the host's printer address: a printer that takes version 2 only answers the retry;
// the status block is shown and the consumables are set up once.
TEST_F(LineBStartup, AVersion2OnlyPrinterTurnsStatusOnAfterTheRetry)
{
    SnmpAgentAccount account;
    account.v3 = false;
    SnmpAgent agent(Printer(), account);
    ASSERT_TRUE(agent.running());
    registerAddress(agent.address());
    ASSERT_TRUE(startUp(1));
    ASSERT_NE(pBiDi, nullptr);
    EXPECT_EQ(session.version(), 2);
    EXPECT_TRUE(shown("BiDiBlockFixed"));
    ASSERT_NE(pBiDiConsumableList, nullptr);
    EXPECT_EQ(pBiDiConsumableList->size(), 7u);
    older::SetupBiDiConsumableInfoList();
    EXPECT_EQ(pBiDiConsumableList->size(), 7u);
    // The tray's name and media; no level section in the Ravel R7's table reads "0%".
    EXPECT_EQ(tooltip("TrayStatus"), "Tray 1:  0%  Plain");
}

// BiDiActivation follows the queue's printer (no line B definition holds it: on a definition of
// the test's own).
TEST_F(LineBStartup, BiDiActivationFollowsTheTargetAddress)
{
    SnmpAgentAccount account;
    account.v3 = false;
    SnmpAgent agent(Printer(), account);
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(director.parseXMLBuffer(R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Setup"><FixedContainer Name="SetupFixed">
    <RadioButton Name="BiDiActivation"><RadioButtonItem Name="BiDiDisabled"/>
      <RadioButtonItem Name="BiDiEnabled"/></RadioButton></FixedContainer></WindowFrame>
</XmlGuiDefinition>)"));
    registerAddress(agent.address());
    ASSERT_TRUE(startUp(1));
    ASSERT_NE(pBiDi, nullptr);
    EXPECT_EQ(director.widget("BiDiDisabled")->value, 1);
    info.setTargetAddress(agent.address());
    EXPECT_TRUE(older::InitializeBiDi(true));
    EXPECT_EQ(director.widget("BiDiEnabled")->value, 1);
}

// No printer address registered (the queue's status off): no request reaches the queue's
// printer from the window's start-up (a job without a window: LineBPrinting's end-to-end test).
TEST_F(LineBStartup, StatusOffSendsNothing)
{
    kest::test::SilentUdpPeer printer;
    ASSERT_TRUE(printer.running());
    info.setTargetAddress(printer.address());
    EXPECT_TRUE(startUp(1));
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_EQ(printer.takeRequests(), 0);
}

// The advanced paper dialog's own OK keeps the custom size it was left with; its Cancel puts
// back the size kept before it opened and the queue's tray.
TEST_F(LineBStartup, TheAdvancedDialogsCancelPutsTheCustomSizeBack)
{
    ASSERT_TRUE(startUp(1));
    InvokeAdvPaperDialog();
    EXPECT_TRUE(shown("Advanced Paper Selection Dialog"));
    ASSERT_TRUE(SetFeatureOptValue("CustomPaperWidth", "7", 1));
    AdvPaperDialogOk();
    EXPECT_FALSE(shown("Advanced Paper Selection Dialog"));
    EXPECT_EQ(GetFeatureOptValue("CustomPaperWidth", nullptr), 7.0f);

    DisplayAdvPaperDialog();
    ASSERT_TRUE(SetFeatureOptValue("CustomPaperWidth", "6", 1));
    select("AdvPaperTray", "AdvTray3");
    AdvPaperDialogCancel();
    EXPECT_EQ(GetFeatureOptValue("CustomPaperWidth", nullptr), 7.0f);
    EXPECT_EQ(option("AdvPaperTray"), "AdvAuto");
    EXPECT_EQ(text("Main Media Summary").rfind("- Automatic"),
              text("Main Media Summary").size() - 11);
}

// The N-up group's choice goes to NUpSetting as a click; an option's icon shows or hides by the
// option's name, and a name no widget has changes nothing (on a definition of the test's own).
TEST_F(LineBStartup, TheNupSettingAndAnOptionsIcon)
{
    ASSERT_TRUE(startUp(1));
    ASSERT_TRUE(director.parseXMLBuffer(R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Nup"><FixedContainer Name="NupFixed">
    <RadioButton Name="NUpSetting2"><RadioButtonItem Name="Nup2One"/>
      <RadioButtonItem Name="Nup2Two"/><RadioButtonItem Name="Nup2Four"/></RadioButton>
  </FixedContainer></WindowFrame>
</XmlGuiDefinition>)"));
    SetWidgetPropertyByName("NUpSetting2", "Value", nullptr, 2, 0, 0.0f);
    UpdateNupSettings();
    int index = -1;
    GetFeatureOptValue("NUpSetting", &index);
    EXPECT_EQ(index, 2);
    std::string name;
    ASSERT_TRUE(GetOptionFromIndex("AdvPaperSize", 1, name));
    older::ravel7line::ShowHideIcon("AdvPaperSize", 1, false);
    EXPECT_FALSE(director.widget(name)->iconVisible);
    older::ravel7line::ShowHideIcon("AdvPaperSize", 1, true);
    EXPECT_TRUE(director.widget(name)->iconVisible);
    older::ravel7line::ShowHideIcon("NoSuchFeature", 1, false);
    older::ravel7line::ShowHideIcon("AdvPaperSize", 999, false);
}

// The printer base library's set-up as line B carries it: a printer that takes version 2 only
// answers the second try, and the session is the one shared by name.
TEST_F(LineBStartup, TheBaseLibrarysSetUpRetriesOverVersion2)
{
    SnmpAgentAccount account;
    account.v3 = false;
    SnmpAgent agent(Printer(), account);
    ASSERT_TRUE(agent.running());
    registerAddress(agent.address());
    info.setDriverMode(1);
    R3InitializeSNMPv3();
    EXPECT_EQ(pBiDi, &session);
    EXPECT_EQ(session.version(), 2);
}

// The plugin's session is shared by name: with the printer base library loaded first, the
// plugin's code writes the library's definition, never its own copy.
TEST_F(LineBStartup, ThePluginWritesTheFirstLoadedSession)
{
    void* base = dlopen(RAVEL_BASE_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(base, nullptr) << dlerror();
    void* plugin = dlopen(OlderTestModelNamed("RavelR7").plugin, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    auto** first = static_cast<BaseBiDiSession**>(dlsym(base, "pBiDi"));
    auto** own = static_cast<BaseBiDiSession**>(dlsym(plugin, "pBiDi"));
    auto* setUp = reinterpret_cast<void (*)()>(dlsym(plugin, "R3InitializeSNMPv3"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(first, own);
    ASSERT_NE(setUp, nullptr);
    // Without a printer address the set-up takes the host's session and lets it go again.
    *first = &session;
    *own = &session;
    info.setDriverMode(1);
    setUp();
    EXPECT_EQ(*first, nullptr);
    EXPECT_EQ(*own, &session);
    *own = nullptr;
    dlclose(plugin);
    dlclose(base);
}

// The secure dialog's buttons under line B's names: OK keeps the dialog open until the host's
// job type takes the passcodes; Cancel clears them and closes it. The separators item opens the
// advanced paper dialog.
TEST_F(LineBStartup, TheSecurePrintButtonsAndTheSeparatorsItem)
{
    JobTypeFeature jobType;
    jobTypeFeature = &jobType;
    ASSERT_TRUE(startUp(1));
    director.widget("SecureDialog")->visible = true;
    setText("PassCode", "1234");
    setText("ConfirmPass", "4321");
    SecurePrintOk();
    EXPECT_TRUE(shown("SecureDialog"));
    EXPECT_TRUE(jobType.NeedSecurePasswd());
    setText("ConfirmPass", "1234");
    SecurePrintOk();
    EXPECT_FALSE(shown("SecureDialog"));
    EXPECT_EQ(jobType.GetSecurePasswd(), "1234");

    director.widget("SecureDialog")->visible = true;
    SecurePrintCancel();
    EXPECT_FALSE(shown("SecureDialog"));
    EXPECT_TRUE(jobType.NeedSecurePasswd());
    jobTypeFeature = nullptr;

    EXPECT_EQ(TransparencySeparatorMenuItemCallback(), 1);
    EXPECT_TRUE(shown("Advanced Paper Selection Dialog"));
}

// A refused command line ends the start-up before the window.
TEST_F(LineBStartup, ARefusedCommandLineEndsTheStartUp)
{
    info.getReqOptList().push_back("NoSuchFeature=1");
    EXPECT_FALSE(startUp(1));
}

}  // namespace
