// The first line's dialogs over the Opalis Pro K2 documents in the host's own objects: what each
// dialog remembers when it opens and puts back when it is cancelled, the Defaults button per
// driver mode, and the saved settings files.
#include <olderplugin/FirstLine.h>

#include <gtest/gtest.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>
#include <uikit/ZoltRead.h>
#include "OlderHostFixture.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

extern "C" {
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
}

namespace {

namespace fs = std::filesystem;

class FirstLineDialogs : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(pMainGuiXMLData, pPrintDriverXMLData);
        ASSERT_TRUE(InitializeConstraints());
    }
    // Chooses an option as the user would (the widget's callback runs).
    void choose(const std::string& feature, const std::string& option)
    {
        const QelFeature* found = features.find(feature);
        ASSERT_NE(found, nullptr) << feature;
        ASSERT_TRUE(SetFeatureWithIndex(feature.c_str(), found->optionIndex(option), 4, 0))
            << feature << "=" << option;
    }
};

// Opening remembers the dialog's list, cancelling (or closing) puts it back and hides, OK keeps.
TEST_F(FirstLineDialogs, CancelPutsBackWhatTheDialogShowedWhenItOpened)
{
    struct Dialog {
        const char* window;
        void (*open)();
        void (*cancel)();
        void (*ok)();
        const char* feature;
        const char* changed;
    };
    const Dialog dialogs[] = {
        {"InstallableOptionsDialog", InvokeInstOptDialog, InstOptCancel, InstOptOk,
         "InstOptLowerTrays", "FourPaperTrays"},
        {"BookletOptionsDialog", InvokeBookletCreationDialog, BookletDialogCancel, BookletDialogOK,
         "FitNewPaperSize", "FitNewPaperSizeA4"},
        {"TextOptionsDialog", InvokeTextOptionsDialog, TextOptionsCancel, TextOptionsOk, "FontName",
         "Times-Roman"},
        {"BiDiSetupDialog", InvokeBiDiSetupDialog, BiDiSetupCancel, nullptr, "BiDiActivation",
         "BiDiDisabled"},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.window);
        const std::string before = option(dialog.feature);
        dialog.open();
        EXPECT_TRUE(shown(dialog.window));
        choose(dialog.feature, dialog.changed);
        dialog.cancel();
        EXPECT_FALSE(shown(dialog.window));
        EXPECT_EQ(option(dialog.feature), before);
        if (dialog.ok == nullptr) continue;
        dialog.open();
        choose(dialog.feature, dialog.changed);
        dialog.ok();
        EXPECT_FALSE(shown(dialog.window));
        EXPECT_EQ(option(dialog.feature), dialog.changed);
    }

    // The custom size dialog is the host's: cancelling restores the list remembered last.
    SaveFeaturesWithCurrentValue(",PaperUnits,CustomPaperWidth,CustomPaperHeight,");
    choose("PaperUnits", "Millimeters");
    CancelCustomCB();
    EXPECT_EQ(option("PaperUnits"), "SizeInches");
    EXPECT_FALSE(shown("Custom Paper Frame"));
    SavedJobDialogCancel();
    EXPECT_FALSE(shown("SavedJobType Dialog"));
}

// Cancel puts back all the dialog shows, the LAN fax option too, which its list leaves out.
TEST_F(FirstLineDialogs, InstallableOptionsCancelPutsBackWhatTheDialogShows)
{
    const std::string lanFax = option("InstOptLanFax");
    InvokeInstOptDialog();
    choose("InstOptFinisher", "FinisherHCSS");
    choose("InstOptLanFax", lanFax == "LanFaxInstalled" ? "LanFaxNotInstalled" : "LanFaxInstalled");
    InstOptCancel();
    EXPECT_EQ(option("InstOptFinisher"), "Finisher2KLCSS");
    EXPECT_EQ(option("InstOptLanFax"), lanFax);
}

// Both openers share the booklet dialog; only the finisher with the booklet maker shows booklet
// finishing, and the dialog is sized to what it shows.
TEST_F(FirstLineDialogs, TheBookletDialogShowsWhatItsOpenerOffers)
{
    struct Case {
        void (*open)();
        const char* finisher;
        bool creation;
        bool bookletMaker;
        const char* size;
        const char* title;
    };
    const Case cases[] = {
        {InvokeBookletOptionsDialog, "FinisherHCSSBK", false, true, "290x330", "Booklet Options"},
        {InvokeBookletOptionsDialog, "Finisher2KLCSS", false, false, "290x245", "Booklet Options"},
        {InvokeBookletCreationDialog, "FinisherHCSSBK", true, true, "290x425", "Booklet Creation"},
        {InvokeBookletCreationDialog, "FinisherOCT", true, false, "290x350", "Booklet Creation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.finisher);
        choose("InstOptFinisher", c.finisher);
        choose("PageLayout", "PagesPerSheet");
        c.open();
        GTKObject* dialog = director.widget("BookletOptionsDialog");
        EXPECT_TRUE(dialog->visible);
        EXPECT_EQ(dialog->title, c.title);
        EXPECT_EQ(std::to_string(dialog->width) + "x" + std::to_string(dialog->height), c.size);
        EXPECT_EQ(shown("FinisherFixed3"), c.creation);
        EXPECT_EQ(shown("FinisherFixed"), c.bookletMaker);
        // Booklet options turn booklet layout on; booklet creation leaves the layout alone.
        EXPECT_EQ(option("PageLayout"), c.creation ? "PagesPerSheet" : "BookletLayout");
        BookletDialogOK();
    }
}

// The Defaults button: the paper back to the default in all three places, the tabs' and dialogs'
// features back to theirs, the installable options only in the queue settings modes.
TEST_F(FirstLineDialogs, DefaultsResetTheInstallableOptionsOnlyInTheQueueSettingsModes)
{
    const std::map<int, std::string> finisherAfterDefaults = {
        {1, "FinisherHCSS"}, {2, "Finisher2KLCSS"}, {3, "Finisher2KLCSS"}, {4, "FinisherHCSS"}};
    for (const auto& [mode, finisher] : finisherAfterDefaults) {
        SCOPED_TRACE(mode);
        info.setDriverMode(mode);
        choose("InstOptFinisher", "FinisherHCSS");
        SetFeatureWithIndex("QelPaperSize", 0, 1, 0);  // A4 in the paper store
        older::PresetMediaSelectionOpts();
        choose("Duplex", "NoTumble");
        choose("NUpSetting", "Nup4");
        choose("BannerPage", "LPDBannerOn");
        ASSERT_EQ(option("AdvPaperSize"), "AdvA4");
        SetDefaultValueToAll();
        for (const char* paper : {"QelPaperSize", "AdvPaperSize"}) {
            EXPECT_EQ(option(paper), "AdvLetter") << paper;
        }
        EXPECT_EQ(option("SMSize_A4"), "SMSize_Letter");
        EXPECT_EQ(option("QelPaperTray"), "AdvAuto");
        EXPECT_EQ(option("Duplex"), "Simplex");
        EXPECT_EQ(option("NUpSetting"), "Nup1");
        EXPECT_EQ(option("ImposeSetting"), "Impose0");
        EXPECT_EQ(option("BannerPage"), "LPDBannerOff");
        EXPECT_EQ(option("InstOptFinisher"), finisher);
    }
}

TEST_F(FirstLineDialogs, SettingsFilesKeepAndRestoreTheFeatures)
{
    choose("Duplex", "Tumble");
    choose("PrintQuality", "PQ1200x1200");
    const fs::path file = root / "mine.zolt";
    EXPECT_TRUE(older::SaveAttributes(file.c_str(), false));
    ASSERT_TRUE(fs::exists(file));
    SetDefaultValueToAll();
    EXPECT_EQ(option("Duplex"), "Simplex");
    older::LoadAttributes(file.c_str(), false);
    EXPECT_EQ(option("Duplex"), "Tumble");
    EXPECT_EQ(option("PrintQuality"), "PQ1200x1200");

    // A file that cannot be written is reported as not saved.
    const fs::path nowhere = root / "missing" / "mine.zolt";
    EXPECT_FALSE(older::SaveAttributes(nowhere.c_str(), false));
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_FALSE(older::SaveAttributes(nullptr, false));
    older::LoadAttributes(nullptr, false);
    older::LoadAttributes((root / "none").c_str(), false);
    EXPECT_EQ(option("Duplex"), "Tumble");
}

}  // namespace
