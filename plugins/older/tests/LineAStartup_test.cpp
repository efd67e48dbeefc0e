// Line A's start-up with each model's profile and documents against the host's objects: the
// window's labels, printer status over SNMPv3 against the real snmpd on loopback (v2c after a
// refused account, off without a printer), the status block's pictures and tooltips, the supplies
// list, the printer's tray media and custom media types, and the start without a window.
#include <olderplugin/Ravel5Line.h>

#include <gtest/gtest.h>

#include <olderplugin/PrinterBase.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/Ravel5FeatureCode.h>
#include <olderplugin/SharedRoutines.h>
#include <testsupport/LogCapture.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include "LineHostFixture.h"
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "PrinterStatusFixture.h"
#include "SilentUdpPeer.h"
#include "SnmpAgent.h"

#include <memory>
#include <string>
#include <vector>

extern "C" {
extern QelGtkObject* pQel;
void UpdateTextOptionsSummary();
void M5InvokeAdvPaperDialog();
void M5AdvPaperDialogOk();
void OkCustomCB();
void CustomDefCB();
void CancelCustomCB();
void ConvertInchtoMillimeter();
void ConvertMillimetertoInch();
}

namespace older::models {
extern const Ravel5LineProfile kRavelR5;
extern const Ravel5LineProfile kTintaraT4;
extern const Ravel5LineProfile kRavelR12;
}  // namespace older::models

namespace {

using kest::test::AgentRow;
using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;
using kest::test::SnmpAgentAccount;

// A tray as the printer reports it: its name, level, dimensions in micrometres (0: none) and
// medium.
struct Tray {
    std::string name;
    std::string level;
    long feed;
    long cross;
    std::string medium;
};

// A printer with the toners' levels (cyan, magenta, yellow, black) and the trays given.
std::string Printer(const std::vector<std::string>& toners,
                    const std::vector<Tray>& trays = {
                        {"Tray 1", "250", 297000, 210000, "Plain Paper"}})
{
    const char* const names[] = {"Cyan Toner", "Magenta Toner", "Yellow Toner", "Black Toner"};
    std::string table;
    for (int n = 1; n <= static_cast<int>(toners.size()); ++n) {
        table += AgentRow("1.3.6.1.2.1.43.11.1.1.6.1.", n, "string", names[n - 1]);
        table += AgentRow("1.3.6.1.2.1.43.11.1.1.9.1.", n, "integer", toners[n - 1]);
    }
    for (int n = 1; n <= static_cast<int>(trays.size()); ++n) {
        const Tray& tray = trays[n - 1];
        table += AgentRow("1.3.6.1.2.1.43.8.2.1.13.1.", n, "string", tray.name);
        table += AgentRow("1.3.6.1.2.1.43.8.2.1.10.1.", n, "integer", tray.level);
        table += AgentRow("1.3.6.1.2.1.43.8.2.1.21.1.", n, "string", tray.medium);
        if (tray.feed == 0) continue;
        table += AgentRow("1.3.6.1.2.1.43.8.2.1.3.1.", n, "integer", "4");
        table += AgentRow("1.3.6.1.2.1.43.8.2.1.6.1.", n, "integer", std::to_string(tray.feed));
        table += AgentRow("1.3.6.1.2.1.43.8.2.1.7.1.", n, "integer", std::to_string(tray.cross));
    }
    return table + "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
}

const std::vector<std::string> kHalfFull = {"88", "119", "116", "155"};

class LineAStartup : public LineHostFixture<older::ravel5line::ForgetLineState>,
                     public ::testing::WithParamInterface<const OlderTestModel*> {
  protected:
    void SetUp() override
    {
        installLineHost();
        info.setModelName(GetParam() == nullptr ? "" : hostName());
        info.setCurrentUserName("alice");
        pHelpBrowser = &help;
    }
    void TearDown() override
    {
        pHelpBrowser = nullptr;
        LineHostFixture::TearDown();
    }
    const Ravel5LineProfile& profile() const
    {
        const OlderModelProfile* model = GetParam()->profile;
        return model == &older::models::kRavelR5.common    ? older::models::kRavelR5
               : model == &older::models::kRavelR12.common ? older::models::kRavelR12
                                                           : older::models::kTintaraT4;
    }
    bool isR5() const { return &profile() == &older::models::kRavelR5; }
    bool isR12() const { return &profile() == &older::models::kRavelR12; }
    std::string hostName() const
    {
        return isR5() ? "Corvane Ravel R5" : isR12() ? "Corvane Ravel R12" : "Corvane Tintara T4";
    }
    // Start-up in the driver mode; with an address, printer status on there.
    bool startUp(int mode, const std::string& address = "")
    {
        info.setDriverMode(mode);
        director.registerResource("BiDiSession", &session);
        if (!address.empty()) director.presetWidgetText("BiDiIPAddress", address);
        return older::ravel5line::InitializeRavel5Line(&info, profile());
    }
    // The set-up dialog's OK with status on or off at the address, as the user gives it.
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
    std::string optionCode(const char* feature, int index)
    {
        PostscriptFeature* found = pDriverPDLWriter->getFeatureByName(feature);
        if (found == nullptr || found->fetchOption(index) == nullptr) return "(none)";
        std::string code;
        found->fetchOption(index)->getOptionProperty("Code", code);
        return code;
    }

    HelpBrowser help;
    CountingSession session;
    ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
    ScopedEnvironment retries{"KEST_SnmpRetries", "1"};
};

std::string ModelName(const ::testing::TestParamInfo<const OlderTestModel*>& info)
{
    return info.param->name;
}

// The Ravel R12 differs in much of its start-up: its own suite below.
INSTANTIATE_TEST_SUITE_P(Models, LineAStartup,
                         ::testing::ValuesIn(OlderTestModelsWhere([](auto& m) {
                             return std::string(m.name) != "RavelR12";
                         })),
                         ModelName);

// The window names the model in the model's label size, the user for the job types, and leaves
// the saved job passcode empty; the help pages are registered.
TEST_P(LineAStartup, TheWindowNamesTheModelAndTheUser)
{
    ASSERT_TRUE(startUp(1));
    const std::string size = isR5() ? "24576" : "12288";
    const std::string model = isR5() ? "Ravel R5" : "Tintara T4";
    EXPECT_EQ(text("Model Label"),
              "<span weight='bold' size=\"" + size + "\">" + model + "</span>");
    EXPECT_EQ(text("JobTypeUserName Label"), "User Name:  alice");
    EXPECT_EQ(text("SecureUserName"), "alice");
    EXPECT_EQ(text("SavedUserName"), "alice");
    EXPECT_EQ(director.widget("PWPassCode")->text, "");
    // The legal notices are the definition's own.
    EXPECT_EQ(text("Trademark Text Label2"), "Other names are trademarks of their owners.");
    // The eleven pages in their order of registration, then the status window's.
    EXPECT_EQ(help.topics(),
              (std::vector<std::string>{"PaperOutput", "M5InstallableOptions", "ImageOptions",
                                        "AdvancedPaperSelection", "Layout", "BookletLayout",
                                        "TextFileOptions", "Advanced", "JobType", "SavedJobType",
                                        "BiDiDialog", "BiDiStatus"}));
    for (const char* carried : {"SpecialPages", "SpecialPagesMedia", "LanFax", "Accounting"})
        EXPECT_FALSE(help.hasPage(carried)) << carried;
    // No status, no status steps: the block hidden, no consumables, the custom types hidden
    // (the Tintara T4 leaves them).
    EXPECT_FALSE(shown("BiDiBlockFixed"));
    EXPECT_EQ(option("BiDiActivation"), "BiDiDisabled");
    EXPECT_EQ(tooltip("TonerStatus"), "Toner Status");
    const std::string custom = "AdvCustom1";
    EXPECT_EQ(shown(custom.c_str()), !isR5());
    EXPECT_EQ(shown("SMType_Custom5"), !isR5());
}

// A host without a help browser: the window starts and no page is registered anywhere.
TEST_P(LineAStartup, WithoutAHelpBrowserNoPageIsRegistered)
{
    pHelpBrowser = nullptr;
    ASSERT_TRUE(startUp(1));
    EXPECT_TRUE(help.topics().empty());
    EXPECT_EQ(text("JobTypeUserName Label"), "User Name:  alice");
}

TEST_P(LineAStartup, AModelNameWithoutTheMakerIsShownWhole)
{
    info.setModelName("Ravel Special");
    ASSERT_TRUE(startUp(1));
    EXPECT_EQ(text("Model Label"), "<span weight='bold' size=\"" +
                                       std::string(profile().common.modelLabelSize) +
                                       "\">Ravel Special</span>");
}

// A printer that takes the v3 account: status on, its address in the set-up dialog; the status
// displays filled once.
TEST_P(LineAStartup, AV3PrinterTurnsStatusOn)
{
    SnmpAgent agent(Printer(kHalfFull));
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp(1, agent.address()));
    ASSERT_NE(pBiDi, nullptr);
    EXPECT_EQ(session.version(), 3);
    EXPECT_TRUE(shown("BiDiBlockFixed"));
    EXPECT_EQ(director.widget("BiDiEnabled")->value, 1);
    EXPECT_EQ(option("BiDiActivation"), "BiDiEnabled");
    EXPECT_EQ(director.widget("BiDiIPAddress")->text, agent.address());
    EXPECT_EQ(pBiDiConsumableList->size(), 10u);
    // While printing both windows have the model's name alone.
    EXPECT_EQ(director.widget("Main Driver Window")->title, hostName());
    EXPECT_EQ(director.widget("BiDi Status Window")->title, hostName());
    // Half of each toner's maximum.
    EXPECT_EQ(tooltip("TonerStatus"),
              isR5()
                  ? "Cyan Toner:  10%\nMagenta Toner:  10%\nYellow Toner:  10%\nBlack Toner:  10%"
                  : "Cyan Toner:  88%  \nMagenta Toner:  119%  \nYellow Toner:  116%  \n"
                    "Black Toner:  155%  ");
    // The director's "PrinterIPAddress" is the line's one buffer (the Ravel R5's only).
    const auto* registered = static_cast<const char*>(director.fetchResource("PrinterIPAddress"));
    if (isR5()) {
        ASSERT_EQ(registered, older::ravel5line::PrinterAddress());
        EXPECT_EQ(std::string(registered), agent.address());
    } else {
        EXPECT_EQ(registered, nullptr);
    }

    // Set up again without a reset: nothing is asked, even of a printer that has gone.
    const int asked = session.requests;
    EXPECT_TRUE(older::InitializeBiDi(false));
    EXPECT_EQ(session.requests, asked);
    // The dialog's OK sets status up anew (the consumables are kept).
    setUp(true, agent.address());
    EXPECT_GT(session.requests, asked);
    EXPECT_NE(pBiDi, nullptr);
    EXPECT_EQ(pBiDiConsumableList->size(), 10u);
    EXPECT_FALSE(shown("BiDiSetupDialog"));
    // Switched off there: the block hidden, the session kept.
    setUp(false, agent.address());
    EXPECT_FALSE(shown("BiDiBlockFixed"));
    EXPECT_NE(pBiDi, nullptr);
}

TEST_P(LineAStartup, AV2cOnlyPrinterTurnsStatusOnAfterTheRetry)
{
    SnmpAgentAccount account;
    account.v3 = false;
    SnmpAgent agent(Printer(kHalfFull), account);
    ASSERT_TRUE(agent.running());
    kest::test::LogCapture log;
    ASSERT_TRUE(startUp(1, agent.address()));
    ASSERT_NE(pBiDi, nullptr);
    EXPECT_EQ(session.version(), 2);
    EXPECT_TRUE(log.contains("the printer refused the credentials"));
    EXPECT_TRUE(shown("BiDiBlockFixed"));
}

// An agent that refuses the account and knows no community either: logged as refused
// credentials, status off, none of the phrases in the log.
TEST_P(LineAStartup, RefusedCredentialsLeaveStatusOff)
{
    SnmpAgentAccount account;
    account.community = "secret-community";
    SnmpAgent agent(Printer(kHalfFull), account);
    ASSERT_TRUE(agent.running());
    ScopedEnvironment user("KEST_SnmpV3User", "stranger");
    kest::test::LogCapture log;
    ASSERT_TRUE(startUp(1, agent.address()));
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_FALSE(shown("BiDiBlockFixed"));
    EXPECT_EQ(director.widget("BiDiDisabled")->value, 1);
    EXPECT_TRUE(log.contains("the printer refused the credentials"));
    EXPECT_FALSE(log.contains("authphrase1"));
    EXPECT_FALSE(log.contains("privphrase1"));
}

// No printer behind the address: the attempts time out, status stays off and the window skips
// every status step.
TEST_P(LineAStartup, APrinterThatDoesNotAnswerLeavesStatusOff)
{
    kest::test::SilentUdpPeer nobody;
    ASSERT_TRUE(nobody.running());
    ScopedEnvironment quick("KEST_SnmpTimeout", "100");
    ScopedEnvironment once("KEST_SnmpRetries", "0");
    ASSERT_TRUE(startUp(1, nobody.address()));
    EXPECT_EQ(nobody.takeRequests(), 2);
    EXPECT_EQ(pBiDi, nullptr);
    EXPECT_FALSE(shown("BiDiBlockFixed"));
    EXPECT_EQ(option("BiDiActivation"), "BiDiDisabled");
    EXPECT_EQ(tooltip("TonerStatus"), "Toner Status");
    EXPECT_TRUE(pBiDiConsumableList == nullptr || pBiDiConsumableList->empty());
}

// The Ravel R5's tooltip is the level in fifths of the maximum; the Tintara T4's a percentage.
// Unreadable or negative levels read 0%; the description of more than 511 bytes is not kept, so
// the tooltip ends before it.
TEST_P(LineAStartup, TheTonerTooltipAndLevelPictures)
{
    const std::string tooLong(600, 'x');
    std::string table = Printer({isR5() ? "880" : "50", "-3", "119", "155"});
    table.replace(table.find("Black Toner"), 11, tooLong);
    SnmpAgent agent(table);
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp(1, agent.address()));
    ASSERT_NE(pBiDi, nullptr);
    if (isR5()) {
        EXPECT_EQ(tooltip("TonerStatus"),
                  "Cyan Toner:  100%\nMagenta Toner:  0%\nYellow Toner:  10%\n");
        // A level that can be read is full, whatever it is.
        EXPECT_TRUE(shown("CyanTonerFull"));
        EXPECT_FALSE(shown("CyanTonerUnknown"));
    } else {
        EXPECT_EQ(tooltip("TonerStatus"),
                  "Cyan Toner:  50%  \nMagenta Toner:  0%  \nYellow Toner:  119%  \n");
        // 5 x 50 / 100: the 25-49 band.
        EXPECT_TRUE(shown("CyanToner25-49"));
        EXPECT_FALSE(shown("CyanTonerFull"));
        EXPECT_FALSE(shown("CyanTonerUnknown"));
        // A class off the bands shows none.
        older::ravel5line::SetOffTabMimic("CyanToner", -1);
        for (const char* band : {"Unknown", "Empty", "1-24", "25-49", "50-74", "75-99", "Full"})
            EXPECT_FALSE(shown(("CyanToner" + std::string(band)).c_str())) << band;
    }
}

// The supplies list: "OK  " and the full picture for each supply that can be read, none for a
// level of -2 or a level that is no number; a tray's sizes and medium, or its medium alone.
TEST_P(LineAStartup, TheSuppliesList)
{
    std::string table = Printer(kHalfFull, {{"Tray 1", "250", 297000, 210000, "Plain Paper"},
                                            {"Tray 2", "-2", 297000, 210000, "Plain Paper"},
                                            {"Tray 3", "100", 0, 0, "Recycled"}});
    // The magenta toner's level is no number.
    const std::string level = "1.3.6.1.2.1.43.11.1.1.9.1.2 integer";
    table.replace(table.find(level), level.size(), "1.3.6.1.2.1.43.11.1.1.9.1.2 string");
    SnmpAgent agent(table);
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp(1, agent.address()));
    ASSERT_TRUE(M5InvokeBiDiStatus());
    const auto& supplies = rows("SuppliesList");
    ASSERT_EQ(supplies.size(), 5u);
    EXPECT_EQ(supplies[0], (std::vector<std::string>{
                               "Cyan Toner", "icon/Vantrel/Status_Color_Cyan-Full.gif", "OK  "}));
    EXPECT_EQ(supplies[1][0], "Yellow Toner");
    EXPECT_EQ(supplies[3], (std::vector<std::string>{"Tray 1", "icon/Vantrel/Status_Tray1-Full.gif",
                                                     "OK  ", "A4, Plain Paper"}));
    EXPECT_EQ(supplies[4], (std::vector<std::string>{"Tray 3", "icon/Vantrel/Status_Tray3-Full.gif",
                                                     "OK  ", "Recycled"}));
    EXPECT_FALSE(shown("BiDi Status Help"));
}

// The Ravel R5's tray media, name for name through its tables: distinct media in tray order, the
// best fitting entry for the paper menu's size and type; the Tintara T4 reads none.
TEST_P(LineAStartup, TrayMediaChooseTheBestFittingTray)
{
    SnmpAgent agent(Printer(kHalfFull, {{"Tray 1", "250", 297000, 210000, "Plain Paper"},
                                        {"Tray 2", "250", 279400, 215900, "Plain Paper"},
                                        {"Tray 3", "250", 279400, 215900, "Plain Paper"},
                                        {"Tray 4", "250", 279400, 215900, "Colored Paper"}}));
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp(1, agent.address()));
    ASSERT_NE(pBiDiMediaList, nullptr);
    if (!isR5()) {
        EXPECT_TRUE(pBiDiMediaList->empty());
        EXPECT_EQ(older::SetBestFitBiDiMediaSelection(), 0);
        return;
    }
    ASSERT_EQ(pBiDiMediaList->size(), 3u);
    EXPECT_EQ((*pBiDiMediaList)[0]->sizeIndex, 0);
    EXPECT_EQ((*pBiDiMediaList)[0]->typeIndex, 1);
    EXPECT_EQ((*pBiDiMediaList)[1]->sizeIndex, 1);
    EXPECT_EQ((*pBiDiMediaList)[1]->sizeLabel, "Letter (8.5 x 11\")");
    // Coloured paper is the coloured type, not the type at its place in the printer's list.
    EXPECT_EQ((*pBiDiMediaList)[2]->typeName, "Colored Paper");
    EXPECT_EQ((*pBiDiMediaList)[2]->typeIndex, 18);
    struct Case {
        int size, type, tray;
    };
    for (const Case& c : {Case{1, 1, 2}, Case{0, 1, 1}, Case{2, 1, 0}, Case{1, 18, 3}}) {
        SetWidgetPropertyByName("SMSize_A4", "value", nullptr, c.size, 0, 0.0f);
        SetWidgetPropertyByName("SMType_AutoType", "value", nullptr, c.type, 0, 0.0f);
        EXPECT_EQ(older::SetBestFitBiDiMediaSelection(), c.tray) << c.size << " " << c.type;
    }
}

// Custom media types the printer names at .19 and .20 only: the options take the names, shown
// as the printer says, the code escapes the name as a PostScript string; the others are hidden.
TEST_P(LineAStartup, CustomMediaTypesTakeThePrintersNames)
{
    const int first = profile().firstCustomType;
    const std::string names = "1.3.6.1.4.1.253.8.55.75.2.1.7.1.";
    const std::string shown2 = "1.3.6.1.4.1.253.8.55.75.2.1.8.1.";
    std::string table = Printer(kHalfFull);
    table += AgentRow(names, first, "string", "Heavy Gloss");
    table += AgentRow(names, first + 1, "string", "Blue (Sky)");
    table += AgentRow(shown2, first, "integer", "2");
    table += AgentRow(shown2, first + 1, "integer", "1");
    SnmpAgent agent(table);
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp(1, agent.address()));
    EXPECT_EQ(text("AdvCustom1"), "Heavy Gloss");
    EXPECT_TRUE(shown("AdvCustom1"));
    EXPECT_TRUE(shown("SMType_Custom1"));
    EXPECT_EQ(text("AdvCustom2"), "Blue (Sky)");
    EXPECT_FALSE(shown("AdvCustom2"));
    EXPECT_FALSE(shown("SMType_Custom2"));
    for (const char* hidden : {"AdvCustom3", "AdvCustom4", "AdvCustom5", "SMType_Custom5"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_EQ(optionCode("QelPaperType", first), "userdict /corvane$MediaClass (Heavy Gloss) put");
    EXPECT_EQ(optionCode("QelPaperType", first + 1),
              "userdict /corvane$MediaClass (Blue \\(Sky\\)) put");
}

// The text options summary with the model's defaults and no translations.
TEST_P(LineAStartup, TheTextOptionsSummaryOfTheDefaults)
{
    ASSERT_TRUE(startUp(1));
    UpdateTextOptionsSummary();
    EXPECT_EQ(text("TextOptionsSummary"),
              "Orientation:  Portrait&#10;Margins:  0.50, 0.50, 0.50, 0.50&#10;Font:  Courier, "
              "10.00");
}

// The host's custom size dialog (line A's menus never open it; the host does): its units convert
// the size while it or the advanced dialog is open, OK keeps the size for the summary, Defaults
// put the definition's back, Cancel the size it opened with.
TEST_P(LineAStartup, TheCustomSizeDialogWithTheAdvancedPaperDialog)
{
    ASSERT_TRUE(startUp(1));
    auto width = [] { return GetFeatureOptValue("CustomPaperWidth", nullptr); };
    pFeatures->InvokeCustomPaperDialog(6.0f, 9.0f);
    SetFeatureWithIndex("PaperUnits", 1, 1, 0);
    ConvertInchtoMillimeter();
    EXPECT_FLOAT_EQ(width(), 152.4f) << "the dialog is open";
    CancelCustomCB();
    EXPECT_FALSE(shown("Custom Paper Frame"));
    EXPECT_FLOAT_EQ(width(), 6.0f);

    M5InvokeAdvPaperDialog();
    const int custom = profile().common.customSizeIndex;
    SetFeatureWithIndex("AdvPaperSize", custom, 4, 0);
    pFeatures->InvokeCustomPaperDialog(6.0f, 9.0f);
    ASSERT_TRUE(shown("Custom Paper Frame"));
    SetFeatureWithIndex("PaperUnits", 1, 1, 0);
    ConvertInchtoMillimeter();
    EXPECT_FLOAT_EQ(width(), 152.4f);
    SetFeatureWithIndex("PaperUnits", 0, 1, 0);
    ConvertMillimetertoInch();
    EXPECT_FLOAT_EQ(width(), 6.0f);
    OkCustomCB();
    EXPECT_FALSE(shown("Custom Paper Frame"));
    EXPECT_NE(text("Advanced Paper Media Summary").find("6.00 x 9.00"), std::string::npos)
        << text("Advanced Paper Media Summary");
    EXPECT_EQ(text("Main Media Summary"), text("Advanced Paper Media Summary"));
    CustomDefCB();
    EXPECT_FLOAT_EQ(width(), 8.5f);
    // OK keeps the custom size in the queue's paper and the menu; the units no longer convert.
    M5AdvPaperDialogOk();
    EXPECT_EQ(older::FeatureIndex("QelPaperSize"), custom);
    EXPECT_EQ(older::FeatureIndex(profile().common.sizeMenuGroup), custom);
    SetFeatureWithIndex("PaperUnits", 1, 1, 0);
    ConvertInchtoMillimeter();
    EXPECT_FLOAT_EQ(width(), 8.5f);
}

// Without a window: no help pages, the labels set, the job type handed to the print road.
TEST_P(LineAStartup, WithoutAWindowTheJobTypeGoesToThePrintRoad)
{
    info.getReqOptList().push_back("JobType=Saved");
    // The road ends the run: here, with no file to print, as not printed. The window's steps
    // are skipped.
    EXPECT_EXIT(
        {
            startUp(4);
            const bool shown = !text("SecureUserName").empty() || help.hasPage("PaperOutput");
            std::_Exit(shown ? 2 : 3);
        },
        ::testing::ExitedWithCode(1), "");
}

// The Ravel R12's start-up.
class LineAR12Startup : public LineAStartup {};

INSTANTIATE_TEST_SUITE_P(Models, LineAR12Startup,
                         ::testing::ValuesIn(OlderTestModelsWhere([](auto& m) {
                             return std::string(m.name) == "RavelR12";
                         })),
                         ModelName);

// The plain model label and "User Name: " with one blank; status enabled without a printer
// address: the help pages are registered at start-up, as the Ravel R5's (the set-up dialog's
// among them), before the status window's, and status is left off.
TEST_P(LineAR12Startup, TheWindowWithoutAPrinter)
{
    // An installed finisher's output bins are shown from the start.
    info.getReqOptList().push_back("InstOptFinisher=FinisherInstalled");
    ASSERT_TRUE(startUp(1));
    EXPECT_TRUE(shown("PKeyOutputDest"));
    EXPECT_TRUE(shown("OutputBin Label"));
    EXPECT_EQ(text("Model Label"), "Corvane Ravel R12");
    EXPECT_EQ(text("JobTypeUserName Label"), "User Name: alice");
    EXPECT_EQ(text("SecureUserName"), "alice");
    EXPECT_EQ(help.topics(),
              (std::vector<std::string>{"PaperOutput", "M5InstallableOptions", "ImageOptions",
                                        "AdvancedPaperSelection", "Layout", "BookletLayout",
                                        "TextFileOptions", "Advanced", "JobType", "SavedJobType",
                                        "BiDiDialog", "BiDiStatus"}));
    EXPECT_EQ(pBiDi, nullptr);
}

// With status on, the address is the "BiDiIPAddress" feature's, registered whole as the
// director's "PrinterIPAddress"; the help pages are the start-up's, the set-up dialog's among
// them; the one toner's tooltip is its level on the printer's scale of 3232 to the hundred.
TEST_P(LineAR12Startup, StatusOnFromTheAddressFeature)
{
    SnmpAgent agent(Printer({"6464"}));
    ASSERT_TRUE(agent.running());
    info.getReqOptList().push_back("BiDiActivation=BiDiEnabled");
    ASSERT_TRUE(startUp(1, agent.address()));
    ASSERT_NE(pBiDi, nullptr);
    const auto* registered = static_cast<const char*>(director.fetchResource("PrinterIPAddress"));
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(std::string(registered), agent.address());
    EXPECT_EQ(tooltip("TonerStatus"), "Cyan Toner:  200%");
    EXPECT_TRUE(help.hasPage("PaperOutput"));
    EXPECT_TRUE(help.hasPage("SavedJobType"));
    EXPECT_TRUE(help.hasPage("BiDiDialog"));
    // The model's device picture in the status block.
    ASSERT_NE(director.widget("DeviceMimic"), nullptr);
    EXPECT_EQ(director.widget("DeviceMimic")->attribute("PicFile"),
              "icon/kv_RavelR12/DeviceMimic.gif");
    // Its status window shows its help button.
    ASSERT_TRUE(M5InvokeBiDiStatus());
    EXPECT_TRUE(shown("BiDi Status Window"));
    EXPECT_TRUE(shown("BiDi Status Help"));
}

// The status block's pictures: the black toner's box alone; a level that can be read (0
// included) shows full, -2 or a level the printer does not give shows empty.
TEST_P(LineAR12Startup, TheStatusBlockShowsFullOrEmpty)
{
    SnmpAgent agent(Printer(
        {"3232"}, {{"Tray 1", "0", 0, 0, "Plain Paper"}, {"Tray 2", "-2", 0, 0, "Plain Paper"}}));
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp(1, agent.address()));
    ASSERT_NE(pBiDi, nullptr);
    for (const char* box : {"CyanTonerStatusBox", "MagentaTonerStatusBox", "YellowTonerStatusBox"})
        EXPECT_EQ(director.widget(box), nullptr) << box;
    const struct {
        const char* prefix;
        const char* shownPicture;
    } cases[] = {{"BlackToner", "Full"}, {"Tray1", "Full"}, {"Tray2", "Empty"}, {"Tray3", "Empty"}};
    for (const auto& c : cases) {
        for (const char* picture : {"Unknown", "Empty", "50-74", "Full"}) {
            const std::string name = std::string(c.prefix) + picture;
            EXPECT_EQ(shown(name.c_str()), std::string(picture) == c.shownPicture) << name;
        }
    }
    // The toner at -2 after a refresh: empty.
    agent.setTable(Printer({"-2"}));
    ASSERT_TRUE(M5RefreshBiDiInfo());
    older::ravel5line::UpdateOffTabConsumableStatus();
    EXPECT_TRUE(shown("BlackTonerEmpty"));
    EXPECT_FALSE(shown("BlackTonerFull"));
}

// The page extent comes from the size option's own code: its two numbers after "/PageSize [",
// whatever follows them; a code without them gives 596 x 764.
TEST_P(LineAR12Startup, ThePageEndFromTheSizesCode)
{
    ASSERT_TRUE(startUp(1));
    auto pageEnd = [](int size) {
        SetFeatureWithIndex("QelPaperSize", size, 1, 0);
        older::GetCurrentFeatureOptions();
        older::ravel5line::SetFeatureCodePageDimensions();
        std::pair<float, float> end;
        pDriverPDLWriter->getPDLAttribute("Page EndX", end.first);
        pDriverPDLWriter->getPDLAttribute("Page EndY", end.second);
        return end;
    };
    EXPECT_EQ(pageEnd(4), std::make_pair(842.0f, 1191.0f));  // A3
    EXPECT_EQ(pageEnd(5), std::make_pair(252.0f, 396.0f));   // "[252 396 ]"
    EXPECT_EQ(pageEnd(13), std::make_pair(420.0f, 595.0f));  // A5, "/ImagingBBox null"
    PostscriptFeature* sizes = pDriverPDLWriter->getFeatureByName("QelPaperSize");
    ASSERT_NE(sizes, nullptr);
    sizes->fetchOption(1)->setOptionProperty("Code", "userdict /corvane$MediaClass null put");
    EXPECT_EQ(pageEnd(1), std::make_pair(596.0f, 764.0f));
}

// The printer's custom types by the menus' positions 10 and 11, their codes in the writer's
// Custom1 and Custom2, which stand one later (after Glossy).
TEST_P(LineAR12Startup, CustomMediaTypesFollowTheWritersGlossy)
{
    const std::string names = "1.3.6.1.4.1.253.8.55.75.2.1.7.1.";
    const std::string shown2 = "1.3.6.1.4.1.253.8.55.75.2.1.8.1.";
    std::string table = Printer({"3232"});
    table += AgentRow(names, 10, "string", "Heavy Gloss");
    table += AgentRow(shown2, 10, "integer", "2");
    SnmpAgent agent(table);
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp(1, agent.address()));
    EXPECT_EQ(text("AdvCustom1"), "Heavy Gloss");
    EXPECT_TRUE(shown("SMType_Custom1"));
    EXPECT_EQ(optionCode("QelPaperType", 9), "userdict /corvane$MediaClass (Glossy) put");
    EXPECT_EQ(optionCode("QelPaperType", 10), "userdict /corvane$MediaClass (ColoredPaper) put");
    EXPECT_EQ(optionCode("QelPaperType", 11), "userdict /corvane$MediaClass (Heavy Gloss) put");
}

// The printer address the director holds as "PrinterIPAddress": one buffer, each new address
// replacing the last whole, a longer one than it holds cut to fit.
TEST(LineAPrinterAddress, ANewAddressReplacesTheKeptOneWhole)
{
    const char* kept = older::ravel5line::KeepPrinterAddress("10.0.0.1");
    EXPECT_STREQ(kept, "10.0.0.1");
    EXPECT_EQ(older::ravel5line::KeepPrinterAddress("printer.example.com:1161"), kept);
    EXPECT_STREQ(kept, "printer.example.com:1161");
    EXPECT_STREQ(older::ravel5line::KeepPrinterAddress("10.0.0.2"), "10.0.0.2");
    const std::string overlong(3 * older::kPrinterAddressSize, 'p');
    older::ravel5line::KeepPrinterAddress(overlong.c_str());
    EXPECT_EQ(std::string(kept), overlong.substr(0, older::kPrinterAddressSize - 1));
    older::ravel5line::ForgetLineState();
    EXPECT_STREQ(older::ravel5line::PrinterAddress(), "");
}

// The passcode pair of a secure job and of a personal saved job: the message names the job, an
// empty passcode has its own; an accepted pair shows none. A model whose printer holds four
// characters (the Ravel R12's rule) refuses a longer pair as a mismatched one.
TEST(LineAJobTypes, ThePasscodePairAndItsMessages)
{
    struct Case {
        const char* passcode;
        const char* confirmation;
        bool securePrint;
        bool accepted;
        const char* message;
        PasscodeRule rule = kFirstLinePasscodes;
    };
    const PasscodeRule four = older::models::kRavelR12.common.securePasscode;
    const char* const a =
        "In order to use the Secure Print feature a 4 digit Passcode is required.";
    const char* const b =
        "In order to use the Personal Saved Job feature a 4 digit Passcode is required.";
    const char* const c =
        "You must enter a 4 digit Passcode and re-enter it for confirmation in "
        "order to use the Secure Print feature.";
    const char* const d =
        "You must enter a 4 digit Passcode and re-enter it for confirmation in "
        "order to use the Personal Saved Job feature.";
    const Case cases[] = {
        {"", "1234", true, false, a},
        {"", "1234", false, false, b},
        {"123", "123", true, false, c},
        {"1234", "1243", false, false, d},
        {"1234", "1234", true, true, ""},
        {"12345", "12345", false, true, ""},
        {"1234567890", "1234567890", true, false, c, four},
        {"12345", "12345", false, false, d, four},
        {"ab12", "ab12", true, true, "", four},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.passcode) + "/" + k.confirmation);
        EXPECT_EQ(older::ravel5line::ValidateSecurePrintPasscode(k.passcode, k.confirmation,
                                                                 k.securePrint, k.rule),
                  k.accepted);
        const auto popups = OpenPopups();
        if (k.accepted) {
            EXPECT_TRUE(popups.empty());
        } else {
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_EQ(popups[0], std::make_pair(2, std::string(k.message)));
        }
        while (!OpenPopups().empty()) CloseCurrentPopupDialog();
    }
}

// A proof job's name: something besides blanks, no control byte, quote or byte 255.
TEST(LineAJobTypes, TheProofJobsName)
{
    const std::pair<std::string, bool> cases[] = {
        {"   ", false},   {"a\tb", false}, {"it's", false},   {"say \"hi\"", false},
        {"x\xff", false}, {" Week", true}, {"caf\xe9", true}, {"", false},
    };
    for (const auto& [name, accepted] : cases)
        EXPECT_EQ(older::ravel5line::ValidateProofJobName(name.c_str()), accepted) << name;
}

}  // namespace
