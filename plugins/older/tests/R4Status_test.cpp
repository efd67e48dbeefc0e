// The Ravel R4's printer status against the real snmpd on loopback: the status window's supplies
// list, the main window's level pictures and the tooltips of its one toner and three trays, and
// the custom media types the printer names, reached through the set-up dialog as a user does.
#include <olderplugin/PrinterBase.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/SharedRoutines.h>

#include <gtest/gtest.h>

#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Features.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "PrinterStatusFixture.h"
#include "SecondLineStartupFixture.h"
#include "SnmpAgent.h"

#include <memory>
#include <string>
#include <vector>

extern "C" {
extern QelGtkObject* pQel;
extern const char* pMediaPDLOIDBase;
extern const char* pMediaVisibiltiyOIDBase;
bool RefreshCustomMediaTypeInfo();
}

namespace older::models {
extern const SecondLineProfile kRavelR4;
}

namespace {

using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;
using kest::test::SnmpAgentAccount;

constexpr const char* kToner = "1.3.6.1.2.1.43.11.1.1";
constexpr const char* kInput = "1.3.6.1.2.1.43.8.2.1";

// A printer's table: the toner's description and level, then each tray's name, level, media name
// and paper size (an empty text leaves that object out; the host names the size from the
// dimensions in micrometres).
struct Tray {
    std::string name;
    std::string level;
    std::string media;
    std::string feed = "";
    std::string cross = "";
};
std::string Printer(const std::string& tonerName, const std::string& tonerLevel,
                    const std::vector<Tray>& trays)
{
    std::string table;
    auto add = [&](const std::string& oid, const char* type, const std::string& value) {
        if (!value.empty()) table += oid + " " + type + " " + value + "\n";
    };
    add(std::string(kToner) + ".6.1.1", "string", tonerName);
    add(std::string(kToner) + ".9.1.1", "integer", tonerLevel);
    for (std::size_t i = 0; i < trays.size(); ++i) {
        const std::string row = ".1." + std::to_string(i + 1);
        add(std::string(kInput) + ".13" + row, "string", trays[i].name);
        add(std::string(kInput) + ".10" + row, "integer", trays[i].level);
        add(std::string(kInput) + ".21" + row, "string", trays[i].media);
        if (trays[i].feed.empty()) continue;
        add(std::string(kInput) + ".3" + row, "integer", "4");
        add(std::string(kInput) + ".6" + row, "integer", trays[i].feed);
        add(std::string(kInput) + ".7" + row, "integer", trays[i].cross);
    }
    return table + "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
}

class R4Status : public SecondLineStartup {
  protected:
    const SecondLineProfile& model() const override { return older::models::kRavelR4; }
    void SetUp() override
    {
        SecondLineStartup::SetUp();
        info.setModelName("Corvane Ravel R4");
    }
    // Starts with status off, then switches it on in the set-up dialog at the agent's address.
    void connect(const SnmpAgent& agent)
    {
        ASSERT_TRUE(startUp(1));
        setUpDialog(agent);
    }
    // The set-up dialog's OK with status on at the agent's address.
    void setUpDialog(const SnmpAgent& agent)
    {
        setUp(agent.address());
        ASSERT_NE(pBiDi, nullptr);
    }
    // The status window's supplies, as its button opens it.
    std::vector<std::vector<std::string>> supplies()
    {
        EXPECT_TRUE(M5InvokeBiDiStatus());
        return director.widget("SuppliesList")->rows;
    }
    std::string tooltip(const char* widget) { return director.widget(widget)->tooltip; }

    ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
    ScopedEnvironment retries{"KEST_SnmpRetries", "1"};
};

SnmpAgentAccount V2Only()
{
    SnmpAgentAccount account;
    account.v3 = false;
    return account;
}

const std::vector<Tray> kTrays = {{"Tray 1", "260", "Plain", "297000", "210000"},
                                  {"Tray 2", "-2", "Bond", "279400", "215900"},
                                  {"Tray 3", "100", "Labels"}};

TEST_F(R4Status, TheSuppliesListShowsEachLevelInItsBand)
{
    const std::string black = "icon/Vantrel/Status_Color_Black";
    const struct {
        const char* level;
        const char* text;
        std::string picture;
    } toners[] = {
        {"10000", "100% - Full", black + "-Full.gif"},
        {"9999", "99%", black + "-75-99.gif"},
        {"0", "0% - Empty", black + "-Empty.gif"},
        {"-2", "0% - Empty", black + "-Empty.gif"},
        {"12000", "Unknown", black + "_Unknown.gif"},
        // The device's extremes: no overflow, no band.
        {"2147483647", "Unknown", black + "_Unknown.gif"},
        {"-2147483648", "Unknown", black + "_Unknown.gif"},
    };
    SnmpAgent agent(Printer("Black Toner", "10000", kTrays), V2Only());
    ASSERT_TRUE(agent.running());
    connect(agent);
    for (const auto& toner : toners) {
        SCOPED_TRACE(toner.level);
        agent.setTable(Printer("Black Toner", toner.level, kTrays));
        const auto rows = supplies();
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"Black Toner", toner.picture, toner.text}));
    }
    const auto rows = supplies();
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Tray 1", "icon/Vantrel/Status_Tray1-25-49.gif",
                                                 "50%", "A4, Plain"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"Tray 2", "icon/Vantrel/Status_Tray2-Empty.gif",
                                                 "0% - Empty", "Letter, Bond"}));
    // The small tray is full at 100; without a size only the media name shows.
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Tray 3", "icon/Vantrel/Status_Tray3-Full.gif",
                                                 "100% - Full", "Labels"}));

    // A tray without a description has no row.
    agent.setTable(Printer("Black Toner", "5000", {kTrays[0], {"", "520", "Plain"}, kTrays[2]}));
    const auto fewer = supplies();
    ASSERT_EQ(fewer.size(), 3u);
    EXPECT_EQ(fewer[2][0], "Tray 3");
}

TEST_F(R4Status, TheMainTabPicturesAndTooltipsFollowTheLevels)
{
    SnmpAgent agent(Printer("Black Toner", "9999", kTrays), V2Only());
    ASSERT_TRUE(agent.running());
    connect(agent);
    // 9999 of 10000 is in the top band and a bit over: Full; 260 of 520 is three fifths up.
    for (const char* picture : {"BlackTonerFull", "Tray150-74", "Tray2Empty", "Tray3Full"})
        EXPECT_TRUE(shown(picture)) << picture;
    for (const char* picture : {"BlackTonerUnknown", "Tray1Full", "Tray2Unknown"})
        EXPECT_FALSE(shown(picture)) << picture;
    EXPECT_EQ(tooltip("TonerStatus"), "Black Toner:  99%");
    // The status block pictures the model's own printer.
    ASSERT_NE(director.widget("DeviceMimic"), nullptr);
    EXPECT_EQ(director.widget("DeviceMimic")->attribute("PicFile"),
              "icon/kv_RavelR4/3Tray_DeviceMimic.gif");
    const struct {
        const char* level;
        const char* picture;
        const char* tooltip;
    } toners[] = {
        {"10000", "BlackTonerFull", "Black Toner:  100%"},
        {"0", "BlackTonerEmpty", "Black Toner:  0%"},
        {"-2", "BlackTonerEmpty", "Black Toner:  0%"},
        {"12000", "BlackTonerUnknown", "Black Toner:  120%"},
        {"2147483647", "BlackTonerUnknown", "Black Toner:  21474836%"},
        {"-2147483648", "BlackTonerUnknown", "Black Toner:  -21474836%"},
    };
    for (const auto& toner : toners) {
        SCOPED_TRACE(toner.level);
        agent.setTable(Printer("Black Toner", toner.level, kTrays));
        setUpDialog(agent);
        EXPECT_TRUE(shown(toner.picture));
        EXPECT_EQ(tooltip("TonerStatus"), toner.tooltip);
    }
    EXPECT_EQ(tooltip("TrayStatus"),
              "Tray 1:  50%  A4, Plain\nTray 2:  0%  Letter, Bond\nTray 3:  100%  Labels");

    // A tray whose level is missing shows Empty and ends the walk: the later tray keeps its
    // picture.
    agent.setTable(
        Printer("Black Toner", "4567",
                {kTrays[0], {"Tray 2", "", "", "297000", "210000"}, {"Tray 3", "10", ""}}));
    // The set-up dialog's OK again reads the printer anew.
    setUpDialog(agent);
    EXPECT_TRUE(shown("BlackToner50-74"));
    EXPECT_TRUE(shown("Tray2Empty"));
    EXPECT_TRUE(shown("Tray3Full"));
    EXPECT_EQ(tooltip("TonerStatus"), "Black Toner:  45%");
    EXPECT_EQ(tooltip("TrayStatus"), "Tray 1:  50%  A4, Plain\nTray 2:  0%  A4, \nTray 3:  10%  ");
}

TEST_F(R4Status, EveryBandHasItsOwnPictureOnTheMainTab)
{
    // Any part of a fifth shows the next band up: a tenth is in 1-24, three tenths in 25-49,
    // seven tenths in 75-99, for the toner's 10000, the large trays' 520 and the small tray's 100.
    const struct {
        const char* toner;
        const char* large;
        const char* small;
        const char* band;
    } levels[] = {
        {"1000", "52", "10", "1-24"},
        {"3000", "156", "30", "25-49"},
        {"7000", "364", "70", "75-99"},
    };
    SnmpAgent agent(Printer("Black Toner", "10000", kTrays), V2Only());
    ASSERT_TRUE(agent.running());
    connect(agent);
    const char* const bands[] = {"Unknown", "Empty", "1-24", "25-49", "50-74", "75-99", "Full"};
    for (const auto& level : levels) {
        SCOPED_TRACE(level.band);
        agent.setTable(Printer("Black Toner", level.toner,
                               {{"Tray 1", level.large, "Plain"},
                                {"Tray 2", level.large, "Bond"},
                                {"Tray 3", level.small, "Labels"}}));
        setUpDialog(agent);
        for (const std::string prefix : {"BlackToner", "Tray1", "Tray2", "Tray3"}) {
            // Exactly the band's picture of each consumable shows.
            for (const char* band : bands) {
                const std::string picture = prefix + band;
                ASSERT_NE(director.widget(picture), nullptr) << picture;
                EXPECT_EQ(shown(picture.c_str()), std::string(band) == level.band) << picture;
            }
        }
    }
}

// The custom media types: the refresh is exported for a caller of its own.
class R4CustomMedia : public R4Status {
  protected:
    static std::string Type(int index, const std::string& name, int state)
    {
        const std::string i = "." + std::to_string(index);
        return std::string(pMediaPDLOIDBase) + i + " string " + name + "\n" +
               pMediaVisibiltiyOIDBase + i + " integer " + std::to_string(state) + "\n";
    }
    std::string code(int option)
    {
        return pDriverPDLWriter->getFeatureByName("QelPaperType")->fetchOption(option)->code();
    }
    std::string item(const char* feature, int position)
    {
        std::string name;
        EXPECT_TRUE(GetOptionFromIndex(feature, position, name)) << feature << position;
        return name;
    }
};

TEST_F(R4CustomMedia, WithoutASessionAllFiveAreHidden)
{
    info.setDriverMode(1);
    ASSERT_TRUE(older::secondline::InitializeSecondLine(&info, older::models::kRavelR4));
    ASSERT_EQ(pBiDi, nullptr);
    EXPECT_FALSE(RefreshCustomMediaTypeInfo());
    for (int i = 10; i < 15; ++i) {
        EXPECT_FALSE(shown(item("AdvPaperType", i).c_str())) << i;
        EXPECT_FALSE(shown(item("SMType_Plain", i).c_str())) << i;
    }
}

TEST_F(R4CustomMedia, ThePrinterNamesFillThePlaceholdersFrom10)
{
    SnmpAgent agent(Type(10, "Glossy Blue", 2) + Type(11, "A(b)\\", 1), V2Only());
    ASSERT_TRUE(agent.running());
    connect(agent);
    ASSERT_TRUE(RefreshCustomMediaTypeInfo());
    const std::string first = item("AdvPaperType", 10);
    EXPECT_EQ(text(first.c_str()), "Glossy Blue");
    EXPECT_TRUE(shown(first.c_str()));
    EXPECT_TRUE(shown(item("SMType_Plain", 10).c_str()));
    EXPECT_EQ(code(10), "<< /MediaClass (Glossy Blue) >> setpagedevice");
    // State 1: named, hidden, its code set (the name as a PostScript string's inside).
    EXPECT_EQ(text(item("AdvPaperType", 11).c_str()), "A(b)\\");
    EXPECT_FALSE(shown(item("AdvPaperType", 11).c_str()));
    EXPECT_EQ(code(11), "<< /MediaClass (A\\(b\\)\\\\) >> setpagedevice");
    for (int i = 12; i < 15; ++i) {
        EXPECT_FALSE(shown(item("AdvPaperType", i).c_str())) << i;
        EXPECT_FALSE(shown(item("SMType_Plain", i).c_str())) << i;
    }
    ASSERT_EQ(pMarlinCustomMediaList->size(), 5u);

    // Renamed on the printer: the next refresh replaces name and code, no record added.
    agent.setTable(Type(10, "Matte", 2) + Type(11, "A(b)\\", 1));
    ASSERT_TRUE(RefreshCustomMediaTypeInfo());
    EXPECT_EQ(text(first.c_str()), "Matte");
    EXPECT_EQ(code(10), "<< /MediaClass (Matte) >> setpagedevice");
    EXPECT_EQ(pMarlinCustomMediaList->size(), 5u);
    EXPECT_EQ((*pMarlinCustomMediaList)[0]->mediaIndex, 10);
}

}  // namespace
