// The Opalis K3 (the first line's code with the model's profile, its descriptor file compiled in,
// over its documents): its documents and help, start-up without a model to select, the window
// per driver mode, and the four toners' status against the real snmpd on loopback.
#include <olderplugin/FirstLine.h>

#include <ExportTable.h>
#include <gtest/gtest.h>

#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include "DocumentTree.h"
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "OpalisK3Documents.h"
#include "PrinterStatusFixture.h"
#include "SnmpAgent.h"
#include "StartupHostFixture.h"

#include <set>
#include <string>
#include <vector>

extern "C" {
// The three C names here are declared by hand, so each declaration has to match its definition:
// the linker joins them by the bare name and would not notice a differing type.
extern const char* AcctColorDialogFeatureList;
void UpdateAdvPaperTypeSummary();
void CloseWarningDialog();
}

namespace older::models {
// A const object at namespace scope has internal linkage by default. The extern is what lets this
// test use the profile defined in another translation unit.
extern const OlderModelProfile kOpalisK3;
}

namespace {

using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;
using kest::test::SnmpAgentAccount;

// The topics start-up registers, in order.
const std::vector<std::string> kTopics = {
    "PaperOutput", "M5InstallableOptions", "ImageOptions",    "AdvancedPaperSelection",
    "Layout",      "BookletLayout",        "TextFileOptions", "Advanced",
    "JobType",     "SavedJobType",         "BiDiDialog",      "Accounting"};

// Builds one line of the agent's table. The index is appended directly, so the OID passed in has
// to end with its dot: "1.3.6.1.2.1.43.11.1.1.6.1." with 2 and "Cyan Toner" gives
// "1.3.6.1.2.1.43.11.1.1.6.1.2 string Cyan Toner".
std::string Row(const char* oid, int n, const char* type, const std::string& value)
{
    return std::string(oid) + std::to_string(n) + " " + type + " " + value + "\n";
}

// Four toners at the levels given and six trays.
std::string Printer(const std::vector<std::string>& levels)
{
    // Indexed by the position in levels, so at most four levels may be given. With fewer, the
    // later toners get no rows at all, which the last part of the toner test uses to make toners
    // fall silent.
    const char* const names[] = {"Black Toner", "Cyan Toner", "Magenta Toner", "Yellow Toner"};
    std::string table;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Table indexes start at 1 while the vector starts at 0. The same n goes into the name row
        // and the level row, and that shared index is what pairs them.
        const int n = static_cast<int>(i) + 1;
        table += Row("1.3.6.1.2.1.43.11.1.1.6.1.", n, "string", names[i]);
        table += Row("1.3.6.1.2.1.43.11.1.1.9.1.", n, "integer", levels[i]);
    }
    for (int n = 1; n <= 6; ++n) {
        table += Row("1.3.6.1.2.1.43.8.2.1.13.1.", n, "string", "Tray " + std::to_string(n));
        table += Row("1.3.6.1.2.1.43.8.2.1.10.1.", n, "integer", "100");
    }
    table += "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
    return table;
}

// Every callback the main window names is one the plugin exports or one of the host's.
TEST(OpalisK3Documents, EveryCallbackIsBoundAndTheWindowIsTheModels)
{
    // Starts with the names the plugin does not have to supply; the loop below adds the plugin's
    // own from its export table.
    std::set<std::string> bound = {"GTKEventHandler",
                                   "Exit",
                                   "ProcessPushButtonHelpInvocation",
                                   "SelectPagesPerSheet",
                                   "ValidateSavedFileContent",
                                   "ValidateSavedFolderContent"};
    for (const olderexports::Row& row :
         olderexports::Read(OlderTestModelNamed("OpalisK3").exports).rows) {
        // Only rows of these kinds count as something a widget can call. A data symbol of the same
        // name must not make a callback pass as bound.
        if (row.kind == "C" || row.kind == "CXX" || row.kind == "UNLISTED") bound.insert(row.name);
    }
    olderdocs_test::Doc gui(pMainGuiXMLData);
    ASSERT_NE(gui.root(), nullptr);
    std::set<std::string> names;
    // One walk does two jobs: it checks each callback as it meets it and gathers the widget names,
    // which the checks after the walk need complete.
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        names.insert(olderdocs_test::Attr(node, "Name"));
        if (olderdocs_test::HasAttr(node, "AddCallback")) {
            const std::string callback = olderdocs_test::Attr(node, "AddCallback");
            EXPECT_EQ(bound.count(callback), 1u)
                << olderdocs_test::Attr(node, "Name") << ": " << callback;
        }
    });
    // One model without a trademark notice; four toners in the status block.
    EXPECT_EQ(names.count("Trademark Text Label"), 0u);
    EXPECT_EQ(names.count("InstOptModel"), 0u);
    for (const char* toner :
         {"BlackTonerFull", "CyanTonerFull", "MagentaTonerFull", "YellowTonerFull"}) {
        EXPECT_EQ(names.count(toner), 1u) << toner;
    }
}

// The help table registers twelve topics, but fifteen fragments are compiled in. The fax page and
// the two special pages exist without a table entry, and the start-up test confirms that they are
// not registered.
TEST(OpalisK3Documents, FifteenHelpPagesTwelveRegisteredInOrder)
{
    std::vector<std::string> topics;
    for (const OlderHelpPage& page : olderdocs::OpalisK3::kHelpPages)
        topics.emplace_back(page.topic);
    EXPECT_EQ(topics, kTopics);
    for (const char* const* fragment :
         {&pPaperOutputHelp, &pInstallableOptionsHelp, &pImageOptionsHelp,
          &pAdvancedPaperSelectionHelp, &pLayoutHelp, &pBookletLayoutHelp, &pTextFileOptionsHelp,
          &pAdvancedHelp, &pJobTypeHelp, &pSavedJobTypeHelp, &pBiDiDialogHelp, &pAccountingHelp,
          &pLanFaxHelp, &pSpecialPagesHelp, &pSpecialPagesMediaHelp}) {
        // Checked before the parse, so a fragment that is null stops the test here and is never
        // handed to the document reader.
        ASSERT_NE(*fragment, nullptr);
        EXPECT_NE(olderdocs_test::Doc(*fragment).root(), nullptr);
    }
    // The message keys stay as the host's translations know them, blank included.
    EXPECT_NE(std::string(pLanFaxHelp).find("---M5-Fax-Send Time-Help---"), std::string::npos);
    EXPECT_NE(std::string(pBiDiStatusHelp).find("---M4Generic-TonerStatus-Help---"),
              std::string::npos);
}

class OpalisK3Startup : public StartupHost {
  protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it does to the printer information can replace
        // the model name set after it.
        StartupHost::SetUp();
        info.setModelName("Corvane Opalis K3");
    }
    // Start-up in the driver mode; with an address, printer status on at it, else off.
    bool startUp(int mode, const std::string& address = "")
    {
        // The mode, the session resource and the status choice all have to be in place before
        // InitializeFirstLine, because start-up reads the printer's status itself: the toner test
        // finds the tooltips filled as soon as this method returns.
        info.setDriverMode(mode);
        director.registerResource("BiDiSession", &session);
        if (address.empty()) {
            SetFeatureWithIndex("BiDiActivation", 0, 1, 0);
        } else {
            director.presetWidgetText("BiDiIPAddress", address);
        }
        return older::InitializeFirstLine(&info, older::models::kOpalisK3);
    }
    // The widget has to exist, since the pointer is followed unchecked; test for a widget that may
    // be absent through director.widget.
    std::string tooltip(const char* widget) { return director.widget(widget)->tooltip; }

    // As members, the two settings are constructed before SetUp runs, so they are in force for any
    // SNMP request start-up makes.
    ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
    ScopedEnvironment retries{"KEST_SnmpRetries", "1"};
};

TEST_F(OpalisK3Startup, NoModelIsSelectedTheLabelIsLargerAndTwelvePagesAreRegistered)
{
    ASSERT_TRUE(startUp(2));
    // Pango counts a size in 1024ths of a point, so 24576 is 24 points. The text is compared
    // whole, mixed quote styles included.
    EXPECT_EQ(text("Model Label"), "<span weight='bold' size=\"24576\">Opalis K3</span>");
    EXPECT_EQ(features.find("InstOptModel"), nullptr);
    // The removed options, and no envelope options.
    EXPECT_EQ(info.removedOptions(), (std::vector<std::string>{"MonoColorMode", "PageLayout"}));
    for (const std::string& topic : kTopics) EXPECT_TRUE(help.hasPage(topic)) << topic;
    for (const char* topic : {"LanFax", "SpecialPages", "SpecialPagesMedia", "CoverPages"}) {
        EXPECT_FALSE(help.hasPage(topic)) << topic;
    }
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare their
    // addresses.
    EXPECT_STREQ(AcctColorDialogFeatureList, ",AcctColorModeSwitch,");
    EXPECT_STREQ(AccountingDialogFeatureList,
                 ",JBAEnabled,AcctPrompt,SaveAcctCodes,ConcealUserID,ConcealAccount,DefUserID,"
                 "DefUserPasscode,DefAcctID,");
}

TEST_F(OpalisK3Startup, TheWindowNamesQueueAndFileUnderTheFamilysTitle)
{
    info.setQueue("opalis3", "opalis3-kdw", "0");
    info.addTargetFile("job.ps");
    ASSERT_TRUE(startUp(1));
    older::SetDriverState(nullptr);
    EXPECT_EQ(text("Main Driver Window"), "Corvane Opalis PS");
    EXPECT_EQ(windowTitle("BiDi Status Window"), "Corvane Opalis PS");
    EXPECT_EQ(text("Target Queuename"), "opalis3");
    // One file: its name alone, the label as it was.
    EXPECT_EQ(text("File Label"), "File:");
    EXPECT_EQ(text("Target Filename"), "job.ps");
    EXPECT_FALSE(shown("Installable Options Tab"));

    // The window built by the one start-up is used again: only the mode and the driver state
    // change, so SetDriverState alone has to turn the print window into the settings window.
    info.setDriverMode(3);
    older::SetDriverState("Corvane Opalis K3");
    expectSettingsWindow();
}

TEST_F(OpalisK3Startup, PunchedPaperWarnsWithTheNoteWhileThePunchUnitIsInstalled)
{
    ASSERT_TRUE(startUp(1));
    select("AdvPaperType", "AdvPunched");
    select("HolePunchUnits", "HolePunchTrue");
    UpdateAdvPaperTypeSummary();
    EXPECT_TRUE(shown("PrePunched Warning Dialog"));
    EXPECT_TRUE(shown("WarningHPUnit Note"));
    // The dialog is closed between the steps, as one left open would satisfy the next step's check
    // even if no new warning came up.
    CloseWarningDialog();
    EXPECT_FALSE(shown("PrePunched Warning Dialog"));

    // The paper stays punched and only the unit changes, which separates the two rules: the
    // warning depends on the paper, the note inside it on the punch unit.
    select("HolePunchUnits", "HolePunchFalse");
    UpdateAdvPaperTypeSummary();
    EXPECT_TRUE(shown("PrePunched Warning Dialog"));
    EXPECT_FALSE(shown("WarningHPUnit Note"));
    CloseWarningDialog();
    // Another paper type: no warning, the summary names it.
    select("AdvPaperType", "AdvPlain");
    UpdateAdvPaperTypeSummary();
    EXPECT_FALSE(shown("PrePunched Warning Dialog"));
    EXPECT_NE(text("Main Media Summary").find("Plain"), std::string::npos);
}

TEST_F(OpalisK3Startup, FourTonersShowTheirLevelsOfThe3232TheyHoldWhenFull)
{
    SnmpAgentAccount account;
    account.v3 = false;
    // The levels cover the edges of the percentage: 1616 of 3232 is 50, 3232 is 100, 3231 is 99.97
    // and is cut to 99 instead of rounded up, and a negative level shows as 0.
    SnmpAgent agent(Printer({"1616", "3232", "3231", "-1"}), account);
    ASSERT_TRUE(agent.running());
    ASSERT_TRUE(startUp(1, agent.address()));
    ASSERT_NE(pBiDi, nullptr);
    EXPECT_EQ(tooltip("TonerStatus"),
              "Black Toner:  50%\nCyan Toner:  100%\nMagenta Toner:  99%\nYellow Toner:  0%");
    // rfind with position 0 is a prefix test: only the start of the tray tooltip is fixed here,
    // not how a tray's level is worded.
    EXPECT_EQ(tooltip("TrayStatus").rfind("Tray 1:  ", 0), 0u);
    EXPECT_NE(director.widget("DeviceMimic"), nullptr);
    EXPECT_EQ(director.widget("DeviceMimic")->attribute("PicFile"),
              "icon/kv_OpalisK3/DeviceMimic.gif");
    EXPECT_TRUE(shown("CyanTonerFull"));

    // The list is filled once: four toners and six trays.
    older::SetupBiDiConsumableInfoList();
    // If this call appended to a list start-up had already filled, the size would be 20. The
    // assertion also guards the indexing in the loop below.
    ASSERT_EQ(pBiDiConsumableList->size(), 10u);
    const char* const prefixes[] = {"BlackToner", "CyanToner", "MagentaToner", "YellowToner",
                                    "Tray1",      "Tray2",     "Tray3",        "Tray4",
                                    "Tray5",      "Tray6"};
    for (std::size_t i = 0; i < 10; ++i) {
        const BiDiConsumableInfo& row = *(*pBiDiConsumableList)[i];
        EXPECT_EQ(row.widgetPrefix, prefixes[i]);
        // The index counts within a kind and starts again at the first tray: Tray1 is row 4 with
        // index 0, Tray6 is row 9 with index 5.
        EXPECT_EQ(row.index, static_cast<int>(i < 4 ? i : i - 4)) << prefixes[i];
        EXPECT_EQ(row.maximumLevel, 1) << prefixes[i];
    }

    // A toner that does not answer ends the tooltip there.
    agent.setTable(Printer({"1616", "3232"}));
    // The order matters: the agent gets its new table, the session reads it, and only then is the
    // tooltip built again. Without the refresh the tooltip would still be made from the first
    // table's levels.
    ASSERT_TRUE(M5RefreshBiDiInfo());
    ASSERT_TRUE(pBiDi->updateBiDiInformation(nullptr));
    older::SetTonerStatusTooltip("TonerStatus", 0, 4);
    EXPECT_EQ(tooltip("TonerStatus"), "Black Toner:  50%\nCyan Toner:  100%");
}

// The finishing picture over the model's own documents, its menu's callback bound as the host
// binds it: each click chooses the staples, holes or fold of its step in the lists and the menu
// and shows that step's picture, the eighth comes back to no finishing.
class OpalisK3Finishing : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(pMainGuiXMLData, pPrintDriverXMLData);
        // The callback and the constraints come after install, since both work on the documents it
        // loads.
        bind("BMStaplingCB", BMStaplingCB);
        ASSERT_TRUE(InitializeConstraints());
        older::SetActiveProfile(&older::models::kOpalisK3);
        // The steps below go through staples, holes and folds, so a finisher and a punch unit are
        // installed first.
        select("InstOptFinisher", "FinisherHCSSBK");
        select("HolePunchUnits", "HolePunchTrue");
        older::finishingPictureStep = 0;
    }
    void TearDown() override
    {
        // The step and the active profile are globals that outlive the fixture. Both are put back
        // here so that a test which stops halfway does not pass its state on to the next one.
        older::finishingPictureStep = 0;
        older::SetActiveProfile(nullptr);
        OlderHostFixture::TearDown();
    }
};

TEST_F(OpalisK3Finishing, EightClicksComeBackToNoFinishing)
{
    // Row i is the state after click i + 1, starting from step 0. Each row lists all three
    // choices, so a click that sets its own finishing but leaves the one before it in place fails.
    const struct {
        const char* picture;
        const char* staple;
        const char* punch;
        const char* fold;
        const char* summary;
    } steps[] = {
        {"Finishing1Staple", "SingleStaple", "HolePunchOff", "NoFold",
         "- 1 Staple&#13;- None&#13;- No Folding"},
        {"Finishing2Staple", "DualStaple", "HolePunchOff", "NoFold",
         "- 2 Staples&#13;- None&#13;- No Folding"},
        {"Finishing4Staple", "MultipleStaple", "HolePunchOff", "NoFold",
         "- Multiple Staples&#13;- None&#13;- No Folding"},
        {"FinishingHolePunch3", "NoStaple", "HolePunchOn", "NoFold",
         "- None&#13;- 3 Holes&#13;- No Folding"},
        {"FinishingBiFold", "NoStaple", "HolePunchOff", "BookletFold",
         "- None&#13;- None&#13;- Bi-Fold"},
        {"FinishingCFold", "NoStaple", "HolePunchOff", "CTriFold",
         "- None&#13;- None&#13;- C-Fold"},
        {"FinishingZFold", "NoStaple", "HolePunchOff", "ZTriFold",
         "- None&#13;- None&#13;- Z-Fold"},
        {"NoFinishing", "NoStaple", "HolePunchOff", "NoFold", "No Finishing"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.picture);
        FinishingMimicCB();
        EXPECT_EQ(option("FinishingMimic"), step.picture);
        EXPECT_EQ(option("PKeyCollateStaple"), step.staple);
        EXPECT_EQ(option("PKeyPunchFold"), step.punch);
        EXPECT_EQ(option("FoldOptions"), step.fold);
        // The summary carries its line breaks as the literal text &#13;, not as carriage return
        // characters.
        EXPECT_EQ(text("BookletFinishing Summary"), step.summary);
    }
    // After the eighth click the counter has wrapped to 0 instead of resting at 8, so a ninth
    // click would begin with one staple again.
    EXPECT_EQ(older::finishingPictureStep, 0);
    EXPECT_EQ(option("FinishingSelection_NoFold"), "FinishingSelection_NoFold");
}

}  // namespace
