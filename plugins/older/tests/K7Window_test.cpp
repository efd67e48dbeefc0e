// The Opalis K7's saved job dialog, finishing menus and status displays over its own profile and
// documents; the status displays against the real snmpd.
#include "VariantWindowFixture.h"

#include <olderplugin/JobTypeDialogs.h>
#include <uikit/GlobalDriverInfo.h>

#include "OpalisK7Documents.h"

#include <climits>
#include <string>
#include <vector>

namespace older::models {
extern const SecondLineProfile kOpalisK7;
}

namespace {

using kest::test::SnmpAgent;
using older::FeatureIndex;

constexpr const char* kNoRoom =
    "There is not enough room on the device disk to save jobs at this time.";
constexpr const char* kLittleRoom =
    "There may not be enough room on the device disk to save jobs at this time.";
// A passcode that is filled in but not accepted gets this message. An empty one gets a shorter
// text of its own, written out in the test's table.
constexpr const char* kFourDigits =
    "You must enter a 4 digit Passcode and re-enter it for confirmation in order to use the "
    "Secure Print feature.";

class K7Window : public VariantWindow {
  protected:
    // A fatal assertion inside installModel only returns from installModel itself. The wrapper
    // makes it fatal here too, and googletest then skips the test body, so no test runs on a
    // half-installed model.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(installModel(older::models::kOpalisK7)); }
};

// The status displays over a window of the test's own.
using K7Status = VariantWindow;

TEST_F(K7Window, TheSavedJobDialogChecksTheDeviceDisk)
{
    // The limits, by room: 4 and 99 open the dialog without a word, 1 and 2 open it with a
    // warning, and 0 and below keep it shut with a refusal.
    const struct {
        int room;
        bool opens;
        Popups popups;
    } cases[] = {
        {99, true, {}},
        {4, true, {}},
        {2, true, {{2, kLittleRoom}}},
        {1, true, {{2, kLittleRoom}}},
        {0, false, {{4, kNoRoom}}},
        {-1, false, {{4, kNoRoom}}},
    };
    select("JobType", "Saved");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        // Hidden before each round, so that a dialog left open by the previous case cannot pass
        // for one this callback opened.
        older::ShowWidget("SavedJobType Dialog", false);
        savedJobDiskRoom = c.room;
        JobTypeSetCallback();
        EXPECT_EQ(shown("SavedJobType Dialog"), c.opens);
        EXPECT_EQ(OpenPopups(), c.popups);
        closePopups();
    }
}

TEST_F(K7Window, TheJobNameIsThePrintFilesAndCancelPutsTheDialogBack)
{
    // The callback takes the job name from the file list that pDriverGlobals points to, so a list
    // with one file stands in for the fixture's own. The pointer goes back to info right after the
    // call, because this local object is gone when the test ends.
    GlobalDriverInfo files;
    files.addTargetFile("x/report.ps");
    pDriverGlobals = &files;
    select("JobType", "Saved");
    JobTypeSetCallback();
    pDriverGlobals = &info;
    // Only the last part of the path is offered as the name: "x/report.ps" gives "report.ps".
    EXPECT_EQ(value("SavedFilename"), "report.ps");
    EXPECT_EQ(value("SavedFolder"), "Default System Folder");

    // Cancel puts back the choices the dialog held when it opened.
    select("SaveAndPrint", "SavePrint", 4);
    // Both choices are moved away from index 0, so the zeros expected after Cancel show a real
    // restore and not values that never changed.
    select("SaveSecureJob", "True", 4);
    SavedJobDialogCancel();
    EXPECT_FALSE(shown("SavedJobType Dialog"));
    EXPECT_EQ(FeatureIndex("SaveAndPrint"), 0);
    EXPECT_EQ(FeatureIndex("SaveSecureJob"), 0);
}

TEST_F(K7Window, ASecureSavedJobNeedsFourDigitsConfirmed)
{
    select("JobType", "Saved");
    JobTypeSetCallback();
    select("SaveSecureJob", "True", 4);
    // "123" is confirmed correctly, so it fails on its length alone. The pair 12345 and 12346 is
    // both too long and unequal, and still brings a single message.
    const struct {
        const char* passcode;
        const char* confirmation;
        const char* message;
    } cases[] = {
        {"", "", "In order to use the Secure Print feature a 4 digit Passcode is required."},
        {"123", "123", kFourDigits},
        {"12345", "12346", kFourDigits},
        {"1234", "1234", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passcode);
        // Opened again for each case, since an accepted passcode closes the dialog. OK must leave
        // it open whenever it shows a message, so the user can correct the entry.
        older::ShowWidget("SavedJobType Dialog", true);
        setText("SecureSavedPassCode", c.passcode);
        setText("SecureSavedConfirmPass", c.confirmation);
        SavedJobDialogOk();
        EXPECT_EQ(OpenPopups(), (c.message ? Popups{{2, c.message}} : Popups{}));
        EXPECT_EQ(shown("SavedJobType Dialog"), c.message != nullptr);
        closePopups();
    }
    // Not secure: no passcode asked for.
    select("SaveSecureJob", "False", 4);
    setText("SecureSavedPassCode", "");
    // The accepted case above has closed the dialog. Without this line the last check would hold
    // even if OK did nothing.
    older::ShowWidget("SavedJobType Dialog", true);
    SavedJobDialogOk();
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_FALSE(shown("SavedJobType Dialog"));
}

TEST_F(K7Window, ElevenClicksOnThePictureGoRoundEachFinishingAlone)
{
    // The FinishingMimic index after each click. The indexes are not consecutive at the start (1,
    // 5, 9, 13, then 14 to 19), so they are listed and not counted up. The eleventh click returns
    // to 0, no finishing.
    const int pictures[] = {1, 5, 9, 13, 14, 15, 16, 17, 18, 19, 0};
    for (int click = 0; click < 11; ++click) {
        SCOPED_TRACE(click);
        FinishingMimicCB();
        const int staple = FeatureIndex("FinishingSelection_NoStaple");
        const int punch = FeatureIndex("FinishingSelection_NoPunch");
        const int fold = FeatureIndex("FinishingSelection_NoFold");
        // Each comparison counts as 0 or 1, so the sum is the number of menus with a finishing
        // chosen. A click must set one menu and clear the other two, or two finishings would be
        // combined.
        EXPECT_EQ((staple != 0) + (punch != 0) + (fold != 0), click == 10 ? 0 : 1);
        EXPECT_EQ(FeatureIndex("FinishingMimic"), pictures[click]);
        // The menus' callback carried each click to the finishing features.
        EXPECT_EQ(FeatureIndex("PKeyStapleVisible"), staple);
        EXPECT_EQ(FeatureIndex("PKeyPunchVisible"), punch);
        EXPECT_EQ(FeatureIndex("FoldOptions"), fold);
    }
    // The position in the cycle is kept in a variable apart from the widgets, so it is checked
    // separately from the picture's index.
    EXPECT_EQ(older::secondline::finishingPictureState, 0);
    EXPECT_EQ(text("BookletFinishing Summary"), "No Finishing");

    // A menu choice moves the picture to that finishing: the next click goes on from it.
    setGroup("FinishingSelection_NoFold", 2);
    // This callback takes the menu choice over into the cycle. Fold 2 stands at picture 17, so the
    // click after it shows 18; without the callback the cycle would go on from 0 and show 1.
    BMStaplingCB();
    FinishingMimicCB();
    EXPECT_EQ(FeatureIndex("FinishingMimic"), 18);
    // A position the cycle does not have starts it again.
    older::secondline::finishingPictureState = 40;
    FinishingMimicCB();
    EXPECT_EQ(older::secondline::finishingPictureState, 0);
}

TEST_F(K7Window, AMenuChoiceGreysBookletFinishingAndTheSummaryNamesAllThree)
{
    // The booklet column is the value set before the callback runs. With a staple, punch or fold
    // chosen, the booklet menu is greyed and also falls back to 0: the first case sets 2 and reads
    // 0. The menu indexes are not hole counts, as punch 3 is "4 Holes".
    const struct {
        int staple, punch, fold, booklet;
        bool bookletAvailable;
        const char* summary;
    } cases[] = {
        {1, 0, 0, 2, false, "- 1 Staple&#13;- No Hole Punching&#13;- No Folding"},
        {0, 3, 0, 1, false, "- No Stapling&#13;- 4 Holes&#13;- No Folding"},
        {0, 0, 4, 0, false, "- No Stapling&#13;- No Hole Punching&#13;- Z-Fold Half Sheet"},
        {2, 1, 1, 0, false, "- 2 Staples&#13;- 2 Holes&#13;- Bi-Fold"},
        {0, 0, 0, 2, true, "&#13;- Booklet Fold and Staple"},
        {0, 0, 0, 1, true, "&#13;- Booklet Fold"},
        {0, 0, 0, 0, true, "No Finishing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary);
        setGroup("FinishingSelection_NoStaple", c.staple);
        setGroup("FinishingSelection_NoPunch", c.punch);
        setGroup("FinishingSelection_NoFold", c.fold);
        SetWidgetPropertyByName("BookletFinishing", "Value", nullptr, c.booklet, 0, 0.0f);
        BMStaplingCB();
        EXPECT_EQ(text("BookletFinishing Summary"), c.summary);
        EXPECT_EQ(sensitive("BookletFinishing"), c.bookletAvailable);
        // Starts at -1, which is no menu index, so a property that was not read cannot pass as the
        // expected 0.
        int booklet = -1;
        GetWidgetPropertyByName("BookletFinishing", "Value", nullptr, 0, nullptr, &booklet,
                                nullptr);
        EXPECT_EQ(booklet, c.bookletAvailable ? c.booklet : 0);
        EXPECT_EQ(FeatureIndex("PKeyStapleVisible"), c.staple);
        EXPECT_EQ(FeatureIndex("PKeyPunchVisible"), c.punch);
        EXPECT_EQ(FeatureIndex("FoldOptions"), c.fold);
    }
}

TEST_F(K7Window, ALoadedSettingsFileReachesTheMenusAndTheSummary)
{
    select("PKeyStapleVisible", "DualStaple");
    select("FoldOptions", "CTriFold");
    const std::string file = (root / "finishing.settings").string();
    ASSERT_TRUE(older::SaveAttributes(file.c_str(), false));
    // Features and staple menu are all set back to none after saving, so the values found after
    // loading can only have come from the file.
    select("PKeyStapleVisible", "NoStaple");
    select("FoldOptions", "NoFold");
    setGroup("FinishingSelection_NoStaple", 0);

    older::LoadAttributes(file.c_str(), false);
    // The menu and the feature behind it are separate widgets, and both must hold 2 after loading.
    // The fold is checked through the summary, which names it "C-Fold".
    int staple = -1;
    GetWidgetPropertyByName("FinishingSelection_NoStaple", "value", nullptr, 0, nullptr, &staple,
                            nullptr);
    EXPECT_EQ(staple, 2);
    GetWidgetPropertyByName("PKeyStapleVisible", "value", nullptr, 0, nullptr, &staple, nullptr);
    EXPECT_EQ(staple, 2);
    EXPECT_EQ(text("BookletFinishing Summary"), "- 2 Staples&#13;- No Hole Punching&#13;- C-Fold");
}

TEST(LevelBands, AFifthOfTheMaximumEachAndNothingBeyond)
{
    // The band is level x 5 / maximum in whole numbers: 5999 x 5 / 30000 is 0 and 6000 gives 1.
    // Band 5 runs from the maximum up to 35999, and 36000 would be 6, so it gives -1. A level of
    // -1 rounds towards zero into band 0. A maximum of zero or less, or a level too large to
    // multiply, gives band -1 and 0 percent.
    const struct {
        long long level, maximum;
        int band;
        long long percent;
    } cases[] = {
        {0, 30000, 0, 0},        {5999, 30000, 0, 19},      {6000, 30000, 1, 20},
        {29999, 30000, 4, 99},   {30000, 30000, 5, 100},    {35999, 30000, 5, 119},
        {36000, 30000, -1, 120}, {-1, 30000, 0, 0},         {100, 0, -1, 0},
        {100, -5, -1, 0},        {LLONG_MAX, 30000, -1, 0}, {LLONG_MIN, 30000, -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(older::secondline::LevelBand(c.level, c.maximum), c.band) << c.level;
        EXPECT_EQ(older::secondline::LevelPercent(c.level, c.maximum), c.percent) << c.level;
    }
}

// The Opalis K7's supplies: two black ones (one widget), cyan, magenta, yellow, five trays.
std::vector<BiDiConsumableInfo> K7Consumables()
{
    // The last two values are the supply's index in the printer's table and its maximum. Both
    // black entries name the widget BlackToner1 but read indexes 0 and 1, which is how two
    // cartridges come to share one display.
    std::vector<BiDiConsumableInfo> list = {
        {1, "icon/Vantrel/Status_Color_Black", "BlackToner1", "prtMarkerSuppliesDescription",
         "prtMarkerSuppliesLevel", 0, 30000},
        {1, "icon/Vantrel/Status_Color_Black", "BlackToner1", "prtMarkerSuppliesDescription",
         "prtMarkerSuppliesLevel", 1, 30000},
        {1, "icon/Vantrel/Status_Color_Cyan", "CyanToner", "prtMarkerSuppliesDescription",
         "prtMarkerSuppliesLevel", 2, 20000},
        {1, "icon/Vantrel/Status_Color_Magenta", "MagentaToner", "prtMarkerSuppliesDescription",
         "prtMarkerSuppliesLevel", 3, 20000},
        {1, "icon/Vantrel/Status_Color_Yellow", "YellowToner", "prtMarkerSuppliesDescription",
         "prtMarkerSuppliesLevel", 4, 20000},
    };
    for (int tray = 0; tray < 5; ++tray) {
        const std::string n = std::to_string(tray + 1);
        // Names count trays from 1, table indexes from 0. The list has five trays while K7Printer
        // answers for three, so the displays must also cope with trays the printer does not
        // report.
        list.push_back({2, "icon/Vantrel/Status_Tray" + n, "Tray" + n, "prtInputName",
                        "prtInputCurrentLevel", tray, 500});
    }
    return list;
}

const std::vector<std::string> kK7Widgets = {"BlackToner1", "CyanToner", "MagentaToner",
                                             "YellowToner", "Tray1",     "Tray2"};

// Black 15000 (unless given) and 9000, cyan, magenta and yellow as given (none: no level), then
// three trays.
std::string K7Printer(const std::string& cyan, const std::string& magenta,
                      const std::string& yellow, const std::string& black = "15000")
{
    // Indexes 0 to 4 match K7Consumables. Waste and Fuser, at 5 and 6, have no entry there and
    // must not appear in any display.
    return VariantWindow::Supply(0, "Black 1", black) +
           VariantWindow::Supply(1, "Black 2", "9000") + VariantWindow::Supply(2, "Cyan", cyan) +
           VariantWindow::Supply(3, "Magenta", magenta) +
           VariantWindow::Supply(4, "Yellow", yellow) + VariantWindow::Supply(5, "Waste", "10") +
           VariantWindow::Supply(6, "Fuser", "10") +
           VariantWindow::Tray(0, "250", "Letter", "Plain") +
           VariantWindow::Tray(1, "-2", "A4", "Plain") + VariantWindow::Tray(2, "0", "", "Bond");
}

TEST_F(K7Status, TheSuppliesListShowsBandsAndOneBlackToner)
{
    SnmpAgent agent(K7Printer("20000", "24000", "2000"));
    ASSERT_TRUE(agent.running());
    ASSERT_NO_FATAL_FAILURE(
        openStatus(older::models::kOpalisK7, agent, K7Consumables(), kK7Widgets));
    older::UpdateConsumableInfo();
    using Row = std::vector<std::string>;
    // Black is 15000 and 9000 of 30000 each, 50% and 30%, shown as 40%. Magenta at 24000 of 20000
    // is 120%, beyond the last band, so it is unknown. Yellow at 10% falls in band 0 and reads as
    // empty. Tray 3 has no size name, so its medium stands without a comma.
    const std::vector<Row> expected = {
        {"Black Toner ", "icon/Vantrel/Status_Color_Black-25-49.gif", "40%"},
        {"Cyan", "icon/Vantrel/Status_Color_Cyan-Full.gif", "100% - Full"},
        {"Magenta", "icon/Vantrel/Status_Color_Magenta_Unknown.gif", "Unknown"},
        {"Yellow", "icon/Vantrel/Status_Color_Yellow-Empty.gif", "0% - Empty"},
        {"Tray 1", "icon/Vantrel/Status_Tray1-Full.gif", "OK  ", "Letter, Plain"},
        {"Tray 2", "icon/Vantrel/Status_Tray2_Unknown.gif", "Unknown", "A4, Plain"},
        {"Tray 3", "icon/Vantrel/Status_Tray3-Full.gif", "OK  ", "Bond"},
    };
    EXPECT_EQ(rows(), expected);
}

TEST_F(K7Status, LevelsOfThePrinterMibInTheSuppliesList)
{
    SnmpAgent agent(K7Printer("-2", "-1", "-3"));
    ASSERT_TRUE(agent.running());
    ASSERT_NO_FATAL_FAILURE(
        openStatus(older::models::kOpalisK7, agent, K7Consumables(), kK7Widgets));
    older::UpdateConsumableInfo();
    // The six rows are one black, cyan, magenta and three trays. In this list -2 shows as unknown,
    // -1 as empty, and -3 drops the row altogether.
    ASSERT_EQ(rows().size(), 6u);  // yellow at -3 has none
    EXPECT_EQ(rows()[1], (std::vector<std::string>{
                             "Cyan", "icon/Vantrel/Status_Color_Cyan_Unknown.gif", "Unknown"}));
    EXPECT_EQ(rows()[2],
              (std::vector<std::string>{"Magenta", "icon/Vantrel/Status_Color_Magenta-Empty.gif",
                                        "0% - Empty"}));

    // The first black level unreadable: the second stands alone.
    for (const char* first : {"", "-3"}) {
        agent.setTable(K7Printer("10000", "10000", "10000", first));
        reread();
        older::UpdateConsumableInfo();
        // 9000 of 30000 is 30%. The picture goes by the band, 9000 x 5 / 30000 = 1, whose file
        // name ends in "1-24", so the name and the percentage need not agree.
        EXPECT_EQ(rows()[0],
                  (std::vector<std::string>{"Black Toner ",
                                            "icon/Vantrel/Status_Color_Black-1-24.gif", "30%"}))
            << first;
    }
}

TEST_F(K7Status, ThePicturesStopAtTheFirstUnreadableSupply)
{
    SnmpAgent agent(K7Printer("", "10000", "10000"));
    ASSERT_TRUE(agent.running());
    ASSERT_NO_FATAL_FAILURE(
        openStatus(older::models::kOpalisK7, agent, K7Consumables(), kK7Widgets));
    // With all of a widget's pictures showing, picture() answers "several". Finding that again
    // after the update proves that the widget was not touched.
    for (const char* widget : {"MagentaToner", "YellowToner", "Tray1"}) showAll(widget);
    older::UpdateOffTabConsumableStatus();
    EXPECT_EQ(picture("BlackToner1"), "25-49");
    EXPECT_EQ(picture("CyanToner"), "Empty");
    for (const char* widget : {"MagentaToner", "YellowToner", "Tray1"}) {
        EXPECT_EQ(picture(widget), "several") << widget;
    }

    // The new table must be in place before reread(), or the second update would work from the old
    // levels. With cyan readable, the update now goes past it and reaches the remaining widgets.
    agent.setTable(K7Printer("20000", "10000", "-2"));
    reread();
    older::UpdateOffTabConsumableStatus();
    EXPECT_EQ(picture("CyanToner"), "Full");
    EXPECT_EQ(picture("MagentaToner"), "25-49");
    EXPECT_EQ(picture("YellowToner"), "Empty");  // -2 x 5 / 20000 is band 0
    EXPECT_EQ(picture("Tray1"), "25-49");
}

TEST_F(K7Status, TheTonerTooltipHasBlackFirstAndFourLines)
{
    SnmpAgent agent(K7Printer("10000", "-3", "5000"));
    ASSERT_TRUE(agent.running());
    ASSERT_NO_FATAL_FAILURE(
        openStatus(older::models::kOpalisK7, agent, K7Consumables(), kK7Widgets));
    // The two blacks share one line, so five supplies make four. A level of -3, which has no row
    // in the supplies list, is still named here, with 0%.
    older::SetTonerStatusTooltip("TonerStatus", 0, 4);
    EXPECT_EQ(tooltip("TonerStatus"),
              "Black Toner: 40%  \nCyan:  50%  \nMagenta:  0%  \nYellow:  25%  ");
}

TEST_F(K7Status, TheTrayTooltipInPercentOfEachTraysMaximum)
{
    SnmpAgent agent(K7Printer("1", "1", "1"));
    ASSERT_TRUE(agent.running());
    ASSERT_NO_FATAL_FAILURE(
        openStatus(older::models::kOpalisK7, agent, K7Consumables(), kK7Widgets));
    // 250 of 500 is 50%. Tray 2 at -2 gives 0% here, where the supplies list calls it unknown.
    SetTrayStatusTooltipPercentage("TrayStatus");
    EXPECT_EQ(tooltip("TrayStatus"),
              "Tray 1:  50%  Letter, Plain\nTray 2:  0%  A4, Plain\nTray 3:  0%  Bond");
}

}  // namespace
