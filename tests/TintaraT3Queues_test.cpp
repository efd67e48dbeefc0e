// The Tintara T3 VK through the real kestrun, the older host and libTintaraT3: its settings
// window (title, label, legal notice, printer status left off where it cannot be reached, the
// help pages), the options its command line refuses, and a queue with printer status off that
// never asks its silent printer.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "StatusOffQueues.h"

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The sample queue "tintara3" (printer status off by its ticket), its printer silent.
class TintaraT3Queues : public StatusOffQueues {
  protected:
    void SetUp() override
    {
        installModel("TintaraT3", "Corvane Tintara T3 VK", {{"tintara3", "no"}});
    }
};

// The model's settings window: its title, its label without the maker's word (a host name
// without it shown whole), the legal notice in small type; printer status switched on in the
// settings but with no address to read stays off.
TEST_F(TintaraT3Queues, TheModelSettingsWindowIsTheModels)
{
    installation.writeFile(".settings",
                           "<ZoltSettings Version=\"1\"><Feature "
                           "Keyword=\"BiDiActivation\" Value=\"BiDiEnabled\"/>"
                           "</ZoltSettings>\n");
    const std::string transcript = runScript({"-GS", "TintaraT3"}, R"(
expect "Model Label" = "<span weight='bold' size=\"24576\">Tintara T3 VK</span>"
expect "Trademark Text Label" = "<span size=\"10240\">Corvane and Tintara are trademarks of the Corvane Corporation.</span>"
expect BiDiBlockFixed hidden
expect BiDiDisabled = on
expect "Save Queue Settings Button" shown
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, HasSubstr("window \"Main Driver Window\" \"Corvane Tintara T3 VK PS\""))
        << transcript;
    EXPECT_EQ(nobody.takeRequests(), 0);

    AddOlderModel(installation, "TintaraT3Office", "plugins/older/libTintaraT3.so",
                  "Tintara T3 Office");
    const std::string whole = runScript({"-GS", "TintaraT3Office"}, R"(
expect "Model Label" = "<span weight='bold' size=\"24576\">Tintara T3 Office</span>"
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, whole));
}

// The options the model's command line refuses: nothing is sent, the run ends with status 1 and
// the usage text with the plugin's options.
TEST_F(TintaraT3Queues, MonoColorModeAndFaceUpDownAreRefused)
{
    for (const char* option : {"-oMonoColorMode=MonoColorModeBlack", "-oFaceUpDown=FaceUp"}) {
        runScript({"-dtintara3", option, "a.ps"}, "quit\n");
        EXPECT_EQ(last.exitStatus, 1) << option << installation.log();
        const std::string help = installation.log() + last.err;
        EXPECT_THAT(help, HasSubstr("  Text File Options:\r\n")) << option;
        EXPECT_THAT(help, HasSubstr("  Misc. Options:\r\n")) << option;
        EXPECT_FALSE(std::filesystem::exists(installation.root() / "spooler" / "job")) << option;
    }
    EXPECT_EQ(nobody.takeRequests(), 0);
}

// Printer status off: the job goes out without a single question to the printer.
TEST_F(TintaraT3Queues, AQueueWithStatusOffNeverAsksItsPrinter)
{
    runScript({"-dtintara3", "a.ps"}, "quit\n");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr("%!PS")) << installation.log();
    EXPECT_EQ(nobody.takeRequests(), 0);
}

// Printer status on against snmpd, on the T3 and on its sibling the Opalis K10 (its window the
// T3's): the start-up puts the best-fit printer medium (none of the printer's: 0) into the paper
// menu's hidden printer media head and shows the trays' levels; neither that start nor the
// settings window addresses a widget the model's window lacks.
TEST_F(TintaraT3Queues, StartsAddressOnlyWidgetsTheWindowHas)
{
    ASSERT_TRUE(InstallOlderPlugin(
        installation, "OpalisK10", "Corvane Opalis K10",
        StatusOffQueuesText("OpalisK10", {{"opalis10", "no"}}, nobody.address()).c_str()));
    // Ten supplies, which the models' toners read (the T3's black pair at rows 8 and 9), and a
    // full tray 1.
    std::string printer =
        "1.3.6.1.2.1.43.8.2.1.10.1.1 integer 560\n"
        "1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1\n"
        "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
    for (int row = 1; row <= 10; ++row) {
        const std::string at = ".1." + std::to_string(row);
        printer += "1.3.6.1.2.1.43.11.1.1.6" + at + " string Supply " + std::to_string(row) +
                   "\n1.3.6.1.2.1.43.11.1.1.9" + at + " integer 2000\n";
    }
    for (const char* model : {"TintaraT3", "OpalisK10"}) {
        SCOPED_TRACE(model);
        std::filesystem::remove(installation.root() / "kestrun.log");
        const std::string transcript = runWithStatus(model, "status", printer,
                                                     R"(
expect BiDiBlockFixed shown
expect BiDiMediaRadioMenuItemList hidden
expect BiDiMediaRadioMenuItemList = 0
expect Tray1Full shown
expect Tray1Unknown hidden
quit
)");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        const std::string settings = runScript({"-GS", model}, "quit\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, settings));
        EXPECT_FALSE(installation.logContains("no widget")) << installation.log();
    }
}

// Saved settings that name renamed options by their former names still choose them (logged): the
// T3's pre-cut tab stock and the K10's automatic tray reach the ticket; the K10's punch reads as
// the model's name (the ticket's punch follows the punch menu, which the saved output does not
// set).
TEST_F(TintaraT3Queues, SavedSettingsUnderFormerOptionNamesStillLoad)
{
    const struct {
        const char* model;
        const char* feature;
        const char* former;
        const char* option;
        const char* inTicket;
    } cases[] = {
        {"TintaraT3", "QelPaperType", "AdvPreCutTabs", "AdvPrecut",
         "<media-type syntax=\"keyword\">pre-cut-tabs</media-type>"},
        {"OpalisK10", "QelPaperTray", "AdvAutoSelect", "AdvAuto",
         "<input-tray syntax=\"keyword\">automatic</input-tray>"},
        {"OpalisK10", "PKeyPunchOutput", "SEF4HolePunchLandBottom", "LEF4HolePunchLandBottom",
         nullptr},
    };
    ASSERT_TRUE(InstallOlderPlugin(installation, "OpalisK10", "Corvane Opalis K10", ""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.former);
        const std::string setting =
            std::string("<Feature Keyword=\"") + c.feature + "\" Value=\"" + c.former + "\"/>";
        installation.writeQueues(
            StatusOffQueuesText(c.model, {{"tintara3", "no", setting}}, nobody.address()));
        std::filesystem::remove(installation.root() / "kestrun.log");
        runScript({"-dtintara3", "a.ps"}, "quit\n");
        EXPECT_EQ(last.exitStatus, 0) << installation.log();
        EXPECT_TRUE(installation.logContains(std::string(c.feature) + "=" + c.former + " read as " +
                                             c.feature + "=" + c.option))
            << installation.log();
        EXPECT_FALSE(installation.logContains("setting skipped")) << installation.log();
        if (c.inTicket != nullptr)
            EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr(c.inTicket));
    }
}

}  // namespace
}  // namespace kest::e2e
