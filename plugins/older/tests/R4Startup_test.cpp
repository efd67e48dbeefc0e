// The Ravel R4's start-up over the variants' code: its model label and the user beside the job
// type (translated where the host has the word), its 15 help pages in their order, the reset of
// every feature by driver mode, and the set-up dialog's address kept to a printer's address.
#include <olderplugin/CoversDialog.h>
#include <olderplugin/DialogLists.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/SharedRoutines.h>

#include <gtest/gtest.h>

#include <uikit/Features.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "PrinterStatusFixture.h"
#include "SecondLineStartupFixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern "C" {
extern QelGtkObject* pQel;
bool RefreshCustomMediaTypeInfo();
}

namespace older::models {
extern const SecondLineProfile kRavelR4;
}

namespace {

class R4Startup : public SecondLineStartup {
  protected:
    const SecondLineProfile& model() const override { return older::models::kRavelR4; }
    void SetUp() override
    {
        SecondLineStartup::SetUp();
        info.setModelName("Corvane Ravel R4");
        info.setCurrentUserName("hc");
    }
    // Start-up in the driver mode without an SNMP session of the test's.
    bool startUp(int mode)
    {
        info.setDriverMode(mode);
        return older::secondline::InitializeSecondLine(&info, older::models::kRavelR4);
    }
};

TEST_F(R4Startup, TheModelLabelTheUserAndTheHelpPages)
{
    ASSERT_TRUE(startUp(1));
    EXPECT_EQ(text("Model Label"), "Corvane Ravel R4");
    EXPECT_EQ(text("JobTypeUserName Label"), "User Name:  hc");

    const std::vector<std::string> topics = {"PaperOutput",
                                             "WexmoorInstallableOptions",
                                             "M5AccountingSetup",
                                             "Covers",
                                             "TransparencySeparators",
                                             "ImageOptions",
                                             "AdvancedPaperSelection",
                                             "LanFax",
                                             "Layout",
                                             "BookletLayout",
                                             "TextFileOptions",
                                             "Advanced",
                                             "Accounting",
                                             "JobType",
                                             "SavedJobType"};
    const OlderModelProfile& profile = older::models::kRavelR4.common;
    std::vector<std::string> registered;
    for (std::size_t k = 0; k < profile.helpPageCount; ++k)
        registered.push_back(profile.helpPages[k].topic);
    EXPECT_EQ(registered, topics);
    for (const std::string& topic : topics) EXPECT_TRUE(help.hasPage(topic)) << topic;
    EXPECT_EQ(help.pageLabels("Covers").front(), "---Wexmoor-Cover-Options-Help---");
}

TEST_F(R4Startup, TheUserLabelTakesTheHostsWord)
{
    info.addTranslation("User Name", "Nom");
    ASSERT_TRUE(startUp(1));
    EXPECT_EQ(text("JobTypeUserName Label"), "Nom:  hc");
}

// "Default All" resets every tab, the image options' among them, but the installable options
// and the accounting defaults with them only in the queue settings modes; the booklet options,
// which no tab's list holds, stay.
TEST_F(R4Startup, DefaultsResetTheInstallableOptionsInMode2Not1)
{
    ASSERT_TRUE(startUp(2));
    for (const int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        info.setDriverMode(mode);
        select("InstOptLowerTrays", "FourPaperTrays");
        select("JBAEnabled", "StandardAccounting");
        select("PageBorders", "PageBordersOn");
        select("TonerSaver", "TonerSaverOn");
        select("Orientation", "Landscape");
        SetDefaultValueToAll();
        EXPECT_EQ(option("PageBorders"), "PageBordersOn");
        EXPECT_EQ(option("Orientation"), "Portrait");
        EXPECT_EQ(option("TonerSaver"), "TonerSaverOff");
        EXPECT_EQ(option("InstOptLowerTrays"), mode == 1 ? "FourPaperTrays" : "TwoPaperTrays");
        EXPECT_EQ(option("JBAEnabled"), mode == 1 ? "StandardAccounting" : "NoJBA");
    }
}

// The set-up dialog's OK takes a host or an address with an optional port into the 512-byte
// buffer the director keeps; anything else is refused and leaves the dialog open.
TEST_F(R4Startup, TheSetUpTakesOnlyAPrinterAddress)
{
    ASSERT_TRUE(startUp(2));
    const struct {
        std::string entry;
        bool taken;
    } rows[] = {
        {"localhost", true},         {"127.0.0.1:9", true},    {"[::1]:9", true},
        {"127.0.0.1:99999", false},  {"host;rm -rf /", false}, {"a b", false},
        {"-oProxyCommand=x", false}, {"[::1", false},          {"host:", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entry);
        info.setTargetAddress("kept");
        InvokeBiDiSetupDialog();
        director.widget("BiDiIPAddress")->text = row.entry;
        SetFeatureWithIndex("BiDiActivation", 1, 4, 0);
        BiDiSetupOk();
        EXPECT_EQ(info.getTargetAddress(), row.taken ? row.entry : "kept");
        EXPECT_EQ(shown("BiDiSetupDialog"), !row.taken);
        const auto* kept = static_cast<const char*>(director.fetchResource("PrinterIPAddress"));
        if (row.taken) {
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(std::string(kept), row.entry);
        }
        older::ShowWidget("BiDiSetupDialog", false);
    }
}

// The booklet options without an installable finisher: no booklet maker's block, the dialog at the
// size without it, the layout the booklet's.
TEST_F(R4Startup, TheBookletOptionsOpenAtTheSizeWithoutABookletMaker)
{
    ASSERT_TRUE(startUp(1));
    InvokeBookletOptionsDialog();
    GTKObject* dialog = director.widget("BookletOptionsDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->visible);
    EXPECT_EQ(std::to_string(dialog->width) + "x" + std::to_string(dialog->height), "290x245");
    EXPECT_FALSE(shown("FinisherFixed"));
    EXPECT_FALSE(shown("FinisherFixed3"));
    int layout = -1;
    GetFeatureOptValue("PageLayout", &layout);
    EXPECT_EQ(layout, 1);
}

// The front cover's inserter item: off by default, kept by the covers dialog's OK and put back by
// its Cancel with the dialog's other choices.
TEST_F(R4Startup, TheCoversDialogKeepsOrPutsBackTheInserterChoice)
{
    ASSERT_TRUE(startUp(1));
    GTKObject* item = director.widget("CFInserterMenuItem");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, "Tray 6 (Inserter)");
    EXPECT_EQ(option("CFInserterMenuItem"), "False");

    CoversMenuItemCallback();
    EXPECT_TRUE(shown("Add Cover Special Pages Dialog"));
    select("CFInserterMenuItem", "True");
    select("SPCoverOptions", "CoverFirst");
    CoversDialogRevert();
    EXPECT_EQ(option("CFInserterMenuItem"), "False");
    EXPECT_EQ(option("SPCoverOptions"), "CoverNone");

    CoversMenuItemCallback();
    select("SPCoverOptions", "CoverFirst");
    select("CFInserterMenuItem", "True");
    CoversDialogCancel();
    EXPECT_FALSE(shown("Add Cover Special Pages Dialog"));
    EXPECT_EQ(option("CFInserterMenuItem"), "True");
    EXPECT_EQ(option("SPCoverOptions"), "CoverFirst");
}

// The custom media types' fixed places, the type options' tenth to fourteenth: without a printer
// to name them they are hidden on the advanced dialog and the paper menu alike, the rest shown.
TEST_F(R4Startup, TheCustomMediaPlacesAreHiddenWithoutAPrinter)
{
    ASSERT_TRUE(startUp(1));
    ASSERT_EQ(pBiDi, nullptr);
    EXPECT_FALSE(RefreshCustomMediaTypeInfo());
    for (const char* hidden :
         {"AdvEnvelope", "AdvCustom1", "AdvCustom4", "SMType_Envelope", "SMType_Custom4"}) {
        EXPECT_FALSE(shown(hidden)) << hidden;
    }
    for (const char* kept : {"AdvPreprint", "AdvCustom5", "SMType_Preprint", "SMType_Custom5"}) {
        EXPECT_TRUE(shown(kept)) << kept;
    }
}

// The fax component at start-up: the session registered, the fax window's buttons that need a
// chosen row insensitive, the user's phonebook made in the folders below the installation.
TEST_F(R4Startup, TheFaxComponentMakesTheUsersPhonebook)
{
    namespace fs = std::filesystem;
    // The installation's database folder; the phonebook folders below it are the fax's own.
    fs::create_directory(root / "db");
    ASSERT_TRUE(startUp(1));
    ASSERT_NE(pFaxSession, nullptr);
    EXPECT_EQ(director.fetchResource("FaxSession"), pFaxSession);
    for (const char* button : {"LanFax Details Button", "LanFax Save Group Button",
                               "LanFax Save Entry Button", "LanFax Remove Button"}) {
        EXPECT_FALSE(director.widget(button)->sensitive) << button;
    }
    std::string book;
    director.widget("LanFax Personal PB Name")->getProperty("Value", book);
    EXPECT_EQ(book, (root / "db/phonebook/user/hc.zdb").string());
    EXPECT_EQ(fs::status(root / "db/phonebook").permissions(), fs::perms(0755));
    EXPECT_EQ(fs::status(root / "db/phonebook/user").permissions(), fs::perms(01777));
    EXPECT_TRUE(fs::is_regular_file(root / "db/phonebook/user/hc.zdb"));
}

}  // namespace
