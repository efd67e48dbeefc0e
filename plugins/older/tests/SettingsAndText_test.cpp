// The saved settings dialogs, the text options summary and margin units of the older first line
// over the Opalis Pro K2 documents.
#include <olderplugin/FirstLine.h>

#include <gtest/gtest.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>
#include "OlderHostFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" {
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
}

namespace {

namespace fs = std::filesystem;

class SettingsAndText : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(pMainGuiXMLData, pPrintDriverXMLData);
        ASSERT_TRUE(InitializeConstraints());
        older::marginUnitsSeen = false;
    }
    void TearDown() override
    {
        // The dialogs live for the process in the plugin; each test has a host of its own.
        for (GTKObject** dialog : {&older::pLoadSettingsDialog, &older::pSaveSettingsDialog}) {
            delete *dialog;
            *dialog = nullptr;
        }
        OlderHostFixture::TearDown();
    }
    float margin(const char* name) { return features.find(name)->number; }
};

TEST_F(SettingsAndText, TheSummaryShowsOrientationMarginsAndFont)
{
    UpdateTextOptionsSummary();
    EXPECT_EQ(text("TextOptionsSummary"),
              "Orientation:  Portrait&#10;Margins:  0.50, 0.50, 0.50, 0.50&#10;Font:  Courier, "
              "10.00");
    info.setTranslationMode(true);
    info.addTranslation("Font:", "Schrift: ");
    SetFeatureWithIndex("Orientation", 1, 1, 0);  // the layout tab's orientation leads
    SetFeatureWithIndex("TextOptionsOrientation", 1, 1, 0);
    features.setValue("FontSize", 12.5f, nullptr, 1);
    UpdateTextOptionsSummary();
    EXPECT_EQ(text("TextOptionsSummary"),
              "Orientation:  Landscape&#10;Margins:  0.50, 0.50, 0.50, 0.50&#10;Schrift: Courier, "
              "12.50");
}

TEST_F(SettingsAndText, MarginsFollowTheUnitTheConversionLastRecorded)
{
    SetFeatureWithIndex("MarginUnits", 1, 1, 0);
    ConvertMarginUnits();
    for (const char* name : {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin"}) {
        EXPECT_FLOAT_EQ(margin(name), 1.27f) << name;
    }
    ConvertMarginUnits();  // the unit already converted to: nothing
    EXPECT_FLOAT_EQ(margin("TopMargin"), 1.27f);
    SetFeatureWithIndex("MarginUnits", 0, 1, 0);
    ConvertMarginUnits();
    UpdateTextOptionsSummary();
    EXPECT_NE(text("TextOptionsSummary").find("Margins:  0.50, 0.50, 0.50, 0.50"),
              std::string::npos);

    // Changed twice without a conversion: the next converts from the unit recorded (inches).
    SetFeatureWithIndex("MarginUnits", 1, 1, 0);
    SetFeatureWithIndex("MarginUnits", 0, 1, 0);
    SetFeatureWithIndex("MarginUnits", 1, 1, 0);
    ConvertMarginUnits();
    EXPECT_FLOAT_EQ(margin("LeftMargin"), 1.27f);
}

TEST_F(SettingsAndText, FileDialogsAreBuiltOnceAndChooseTheFile)
{
    InvokeSaveSettingsDialog();
    GTKObject* save = older::pSaveSettingsDialog;
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(director.widget("SaveSettingsDialog"), save);
    EXPECT_EQ(save->title, "Save As...");
    EXPECT_TRUE(save->visible);
    SaveSettingsDialogCancel();
    EXPECT_FALSE(save->visible);
    const std::size_t windows = director.windows().size();
    InvokeSaveSettingsDialog();
    EXPECT_EQ(older::pSaveSettingsDialog, save);
    EXPECT_EQ(director.windows().size(), windows);

    // Without a file chosen, or with a name too long to take whole, the dialog stays.
    SaveSettingsDialogOk();
    EXPECT_TRUE(save->visible);
    save->text = "/" + std::string(600, 'x');
    SaveSettingsDialogOk();
    EXPECT_TRUE(save->visible);

    const fs::path file = root / "mine.zolt";
    SetFeatureWithIndex("Duplex", 2, 1, 0);
    save->text = file.string();
    SaveSettingsDialogOk();
    EXPECT_FALSE(save->visible);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    SetFeatureWithIndex("Duplex", 0, 1, 0);
    info.setTranslationMode(true);
    info.addTranslation("Load...", "<b>Laden</b>");
    InvokeLoadSettingsDialog();
    GTKObject* load = older::pLoadSettingsDialog;
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->title, "Laden");
    load->text = file.string();
    LoadSettingsDialogOk();
    EXPECT_FALSE(load->visible);
    EXPECT_EQ(option("Duplex"), "Tumble");
    EXPECT_TRUE(FeatureEnabled("CustomPaperWidth"));  // set after loading, and stays
}

// A settings file is refused whole when it cannot be read or parsed: every feature keeps its
// value. Writing replaces a link at the file's name instead of following it.
TEST_F(SettingsAndText, DamagedFilesChangeNothingAndLinksAreNotFollowed)
{
    SetFeatureWithIndex("Duplex", 1, 1, 0);
    const fs::path broken = root / "broken.zolt";
    std::ofstream(broken) << "<ZoltSettings Version=\"1\"><Feature Keyword=\"Duplex\" "
                             "Value=\"Tumble\"/>";
    const fs::path folder = root / "folder";
    fs::create_directory(folder);
    for (const fs::path& file : {broken, folder, root / "absent"}) {
        SCOPED_TRACE(file);
        older::LoadAttributes(file.c_str(), false);
        EXPECT_EQ(option("Duplex"), "NoTumble");
    }

    const fs::path target = root / "elsewhere";
    std::ofstream(target) << "keep";
    const fs::path link = root / "link.zolt";
    fs::create_symlink(target, link);
    older::SaveAttributes(link.c_str(), false);
    EXPECT_FALSE(fs::is_symlink(link));
    std::ifstream kept(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
    older::LoadAttributes(link.c_str(), false);
    EXPECT_EQ(option("Duplex"), "NoTumble");
}

}  // namespace
