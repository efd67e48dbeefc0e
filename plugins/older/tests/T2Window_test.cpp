// The Tintara T2's finishing menus and status displays over its own profile and documents (what
// it does otherwise than the Opalis K7); the status displays against the real snmpd.
#include "VariantWindowFixture.h"

#include "TintaraT2Documents.h"

#include <string>
#include <vector>

namespace older::models {
extern const SecondLineProfile kTintaraT2;
}

namespace {

using kest::test::SnmpAgent;
using older::FeatureIndex;

// Installs the T2's profile afresh for each test. The ASSERT makes a failed installation fatal in
// SetUp(), and googletest then skips the test body, so the callbacks don't run on a half-built
// host.
class T2Window : public VariantWindow {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(installModel(older::models::kTintaraT2)); }
};

// The status displays over a window of the test's own.
using T2Status = VariantWindow;

TEST_F(T2Window, EightClicksOnThePictureGoRound)
{
    // Each row is the state after one more click, not a case of its own: nothing is reset in
    // between, so the order matters. Staple runs through 1 to 3, then punch 1, then fold 1 to 3,
    // and the eighth click returns to zero.
    const struct {
        int staple, punch, fold, picture;
    } steps[] = {{1, 0, 0, 1}, {2, 0, 0, 3}, {3, 0, 0, 5},  {0, 1, 0, 7},
                 {0, 0, 1, 8}, {0, 0, 2, 9}, {0, 0, 3, 10}, {0, 0, 0, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.picture);
        FinishingMimicCB();
        EXPECT_EQ(FeatureIndex("FinishingSelection_NoStaple"), step.staple);
        EXPECT_EQ(FeatureIndex("FinishingSelection_NoPunch"), step.punch);
        EXPECT_EQ(FeatureIndex("FinishingSelection_NoFold"), step.fold);
        EXPECT_EQ(FeatureIndex("FinishingMimic"), step.picture);
        EXPECT_EQ(FeatureIndex("PKeyCollateStaple"), step.staple);
        // This key is compared with the punch index alone, so it is expected to be 0 in the three
        // fold steps.
        EXPECT_EQ(FeatureIndex("PKeyPunchFold"), step.punch);
    }
}

TEST_F(T2Window, ALoadedSettingsFileLeavesTheMenus)
{
    // ZTriFold is index 3 of FoldOptions, the value looked for after loading.
    select("FoldOptions", "ZTriFold");
    const std::string file = (root / "finishing.settings").string();
    ASSERT_TRUE(older::SaveAttributes(file.c_str(), false));
    // Moves the setting away from what was saved; otherwise the check for 3 would pass even if
    // loading did nothing.
    select("FoldOptions", "NoFold");
    BMStaplingCB();
    older::LoadAttributes(file.c_str(), false);
    EXPECT_EQ(FeatureIndex("FoldOptions"), 3);
    // Starts at a value that no menu has, so a property call that leaves it unwritten fails the
    // check for 0.
    int fold = -1;
    GetWidgetPropertyByName("FinishingSelection_NoFold", "value", nullptr, 0, nullptr, &fold,
                            nullptr);
    EXPECT_EQ(fold, 0);
    // FoldOptions is back at 3, but the menu stays at 0 and the summary says "No Finishing":
    // loading restores the setting without moving the finishing menus.
    EXPECT_EQ(text("BookletFinishing Summary"), "No Finishing");
}

// The Tintara T2's supplies: black, cyan, magenta and yellow of 100 each, then four trays.
std::vector<BiDiConsumableInfo> T2Consumables()
{
    std::vector<BiDiConsumableInfo> list;
    // Rows count from zero and have to follow the order of the supplies in T2Printer(): Black 0,
    // Cyan 1, Magenta 2, Yellow 3.
    int row = 0;
    for (const char* colour : {"Black", "Cyan", "Magenta", "Yellow"}) {
        list.push_back({1, std::string("icon/Vantrel/Status_Color_") + colour,
                        std::string(colour) + "Toner", "prtMarkerSuppliesDescription",
                        "prtMarkerSuppliesLevel", row++, 100});
    }
    for (int tray = 0; tray < 4; ++tray) {
        // Names count from 1 and rows from 0, so "Tray1" reads row 0.
        const std::string n = std::to_string(tray + 1);
        list.push_back({2, "icon/Vantrel/Status_Tray" + n, "Tray" + n, "prtInputName",
                        "prtInputCurrentLevel", tray, 100});
    }
    return list;
}

// Levels are passed as text so that a test can also give an empty one. Only two of the profile's
// four trays answer.
std::string T2Printer(const std::string& black, const std::string& cyan, const std::string& magenta,
                      const std::string& yellow)
{
    return VariantWindow::Supply(0, "Black Toner", black) +
           VariantWindow::Supply(1, "Cyan Toner", cyan) +
           VariantWindow::Supply(2, "Magenta Toner", magenta) +
           VariantWindow::Supply(3, "Yellow Toner", yellow) +
           VariantWindow::Tray(0, "60", "Letter", "Plain") +
           VariantWindow::Tray(1, "-2", "", "Glossy");
}

TEST_F(T2Status, TheStatusDisplaysGoOnPastAnUnreadableSupply)
{
    // Magenta's "0" is a readable level and yellow's "" is not. The tooltip and the block's
    // pictures treat both as empty; the supplies list tells them apart.
    SnmpAgent agent(T2Printer("80", "55", "0", ""));
    ASSERT_TRUE(agent.running());
    ASSERT_NO_FATAL_FAILURE(
        openStatus(older::models::kTintaraT2, agent, T2Consumables(),
                   {"BlackToner", "CyanToner", "MagentaToner", "YellowToner", "Tray1"}));

    older::SetTonerStatusTooltip("TonerStatus", 0, 4);
    EXPECT_EQ(tooltip("TonerStatus"),
              "Black Toner:  80%\nCyan Toner:  55%\nMagenta Toner:  0%\nYellow Toner:  0%");

    older::UpdateOffTabConsumableStatus();
    EXPECT_EQ(picture("BlackToner"), "75-99");
    EXPECT_EQ(picture("CyanToner"), "25-49");
    EXPECT_EQ(picture("MagentaToner"), "Empty");
    EXPECT_EQ(picture("YellowToner"), "Empty");
    EXPECT_EQ(picture("Tray1"), "50-74");  // the walk went on

    older::UpdateConsumableInfo();
    using Row = std::vector<std::string>;
    // Yellow has no row because its level can't be read, while magenta keeps one at 0%. Trays 3
    // and 4 have no data and no rows. A tray's row gives a state and not a percentage, so level 60
    // reads "OK" with the Full picture here, although the block shows 50-74. Tray 2 has no size,
    // so its last cell is the media type alone, without a comma.
    const std::vector<Row> expected = {
        {"Black Toner", "icon/Vantrel/Status_Color_Black-75-99.gif", "80%"},
        {"Cyan Toner", "icon/Vantrel/Status_Color_Cyan-25-49.gif", "55%"},
        {"Magenta Toner", "icon/Vantrel/Status_Color_Magenta-Empty.gif", "0% - Empty"},
        {"Tray 1", "icon/Vantrel/Status_Tray1-Full.gif", "OK  ", "Letter, Plain"},
        {"Tray 2", "icon/Vantrel/Status_Tray2_Unknown.gif", "Unknown", "Glossy"},
    };
    EXPECT_EQ(rows(), expected);
}

}  // namespace
