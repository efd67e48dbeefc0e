// The routines every older plugin compiles in, against the host's own objects.
#include <olderplugin/SharedRoutines.h>

#include <olderplugin/EntrySteps.h>
#include <olderplugin/OlderModelProfile.h>

#include <gtest/gtest.h>

#include <uikit/Host.h>
#include <uikit/ZoltRead.h>
#include "OlderHostFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The start values are picked so that a change shows. The save button starts hidden, so the
// settings modes must reveal it. The status window has no title, so a title there can only come
// from the code under test.
const char* const kWindow = R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window" Title="Main">
    <FixedContainer Name="MainFixed">
      <Label Name="Queue Label" Text="Queue:"/><Label Name="Target Queuename" Text=""/>
      <Label Name="File Label" Text="File:"/><Label Name="Target Filename" Text=""/>
      <Button Name="Print Button"/><Button Name="Save Queue Settings Button" Visibility="false"/>
      <FixedContainer Name="Installable Options Tab"/>
    </FixedContainer>
  </WindowFrame>
  <DialogWindow Name="BiDi Status Window" Visibility="false"/>
</XmlGuiDefinition>)";

// The default, Simplex, differs from both saved values used below (NoTumble and Tumble), so the
// option read back tells which source supplied it.
const char* const kFeatures = R"(<PrintDriver Version="0.1"><DocumentProperties><QelFeatures>
 <Feature Keyword="Duplex" Default="Simplex"><Select Type="Static">
   <Option Keyword="Simplex" Value="0"/><Option Keyword="NoTumble" Value="1"/>
   <Option Keyword="Tumble" Value="2"/></Select></Feature>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)";

class SharedRoutines : public OlderHostFixture {
  protected:
    void SetUp() override { install(kWindow, kFeatures); }
    // The widget is dereferenced unchecked, so the name must exist in the installed window
    // definition.
    const std::string& title(const char* window) { return director.widget(window)->title; }
    std::string duplex() { return option("Duplex"); }
};

TEST_F(SharedRoutines, ThePrintModesShowTheQueueAndEveryFile)
{
    info.setDriverMode(1);
    // The label below shows the first name, "lp1", not "lp1-kdw".
    info.setQueue("lp1", "lp1-kdw", "0");
    info.addTargetFile("a");
    info.addTargetFile("b");
    older::SetDriverState("Corvane Opalis Pro K2A");
    EXPECT_EQ(title("Main Driver Window"), "Corvane Opalis Pro K2A PS");
    EXPECT_EQ(title("BiDi Status Window"), "Corvane Opalis Pro K2A PS");
    EXPECT_FALSE(shown("Installable Options Tab"));
    EXPECT_FALSE(shown("Save Queue Settings Button"));
    EXPECT_TRUE(shown("Print Button"));
    EXPECT_EQ(text("Target Queuename"), "lp1");
    // Two target files turn the label from "File:" into "Files:", and their names are joined with
    // a comma and a space.
    EXPECT_EQ(text("File Label"), "Files:");
    EXPECT_EQ(text("Target Filename"), "a, b");
}

TEST_F(SharedRoutines, TheSettingsModesShowTheInstallableOptions)
{
    // Without a model name the title is the model's family name.
    static constexpr OlderModelProfile kProfile = {.familyName = "Corvane Opalis Pro"};
    // The profile is handed over by address and used by later calls, hence its static storage. The
    // test sets the pointer back to null at its end so that the profile does not carry over into
    // other tests.
    older::SetActiveProfile(&kProfile);
    for (const int mode : {2, 3}) {
        info.setDriverMode(mode);
        older::SetDriverState(nullptr);
        EXPECT_EQ(title("Main Driver Window"), "Corvane Opalis Pro PS");
        // Only the main window is titled in these modes; the status window keeps the empty title
        // it was installed with.
        EXPECT_TRUE(title("BiDi Status Window").empty());
        EXPECT_TRUE(shown("Installable Options Tab"));
        EXPECT_TRUE(shown("Save Queue Settings Button"));
        for (const char* hidden :
             {"Print Button", "Queue Label", "Target Queuename", "File Label", "Target Filename"}) {
            EXPECT_FALSE(shown(hidden)) << hidden;
        }
    }
    older::SetActiveProfile(nullptr);
}

// This window has no status window, print button or queue labels, so the test using it also runs
// SetDriverState with those widgets absent.
const char* const kLabels = R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window" Title="Main">
    <FixedContainer Name="MainFixed">
      <Label Name="Model Label" Text=""/><Label Name="Trademark Text Label" Text="(c) Acme"/>
      <FixedContainer Name="Installable Options Tab"/>
    </FixedContainer>
  </WindowFrame>
</XmlGuiDefinition>)";

class WindowWords : public OlderHostFixture {
  protected:
    void SetUp() override { install(kLabels, kFeatures); }
};

// The title's suffix, the maker's word the model label leaves out and the notice's size are the
// profile's.
TEST_F(WindowWords, TheTitleAndTheLabelsTakeTheProfilesWords)
{
    // The trailing space in makerPrefix matters: dropping "Acme " from "Acme Showcase K9" leaves
    // "Showcase K9" with no leading blank. The window title keeps the full name.
    static constexpr OlderModelProfile kProfile = {
        .familyName = "Acme Showcase",
        .titleSuffix = "",
        .makerPrefix = "Acme ",
        .noticeLabelSize = "8192",
    };
    older::SetActiveProfile(&kProfile);
    info.setDriverMode(2);
    older::SetDriverState("Acme Showcase K9");
    EXPECT_EQ(director.widget("Main Driver Window")->title, "Acme Showcase K9");
    older::FillModelLabels("Acme Showcase K9", kProfile);
    EXPECT_EQ(text("Model Label"), "<span weight='bold' size=\"20480\">Showcase K9</span>");
    EXPECT_EQ(text("Trademark Text Label"), "<span size=\"8192\">(c) Acme</span>");
    older::SetActiveProfile(nullptr);
}

TEST_F(SharedRoutines, QueueSettingsComeFromTheRecordOrTheInstallationsFile)
{
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before anything loads it.
    std::ofstream(root / ".settings")
        << "<ZoltSettings><Feature Keyword=\"Duplex\" Value=\"Tumble\"/></ZoltSettings>";
    // pZOLT points straight into this string's buffer, so the string has to outlive every load
    // that uses the record.
    std::string record =
        "<ZoltSettings><Feature Keyword=\"Duplex\" Value=\"NoTumble\"/></ZoltSettings>";
    // A record wins in modes 1, 2 and 4. Mode 3 takes the file's Tumble even though a record is
    // present, and mode 1 without a record falls back to the file.
    struct Case {
        int mode;
        bool withRecord;
        const char* duplex;
    } cases[] = {{1, true, "NoTumble"},
                 {2, true, "NoTumble"},
                 {4, true, "NoTumble"},
                 {3, true, "Tumble"},
                 {1, false, "Tumble"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Back to Simplex before each load; otherwise a load that did nothing could pass on the
        // value left by the previous case.
        features.setDefaults(",Duplex,");
        info.setDriverMode(c.mode);
        pZOLT = c.withRecord ? record.data() : nullptr;
        older::LoadQueueSettings();
        EXPECT_EQ(duplex(), c.duplex);
    }
    // Neither: the defaults stay.
    fs::remove(root / ".settings");
    pZOLT = nullptr;
    features.setDefaults(",Duplex,");
    older::LoadQueueSettings();
    EXPECT_EQ(duplex(), "Simplex");
}

// The help is the shared one of every older line: an empty line and two blocks (16 line ends), the
// text block's five options and the misc block's seven, each in its value form.
TEST_F(SharedRoutines, TheOptionHelpHasTheTextAndMiscBlocks)
{
    std::string help = "usage\n";
    older::PSCLOHandler(help);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // help is appended after the existing text.
    EXPECT_EQ(help.rfind("usage\n\r\n  Text File Options:\r\n", 0), 0u);
    std::size_t lines = 0;
    for (std::size_t at = help.find("\r\n"); at != std::string::npos;
         at = help.find("\r\n", at + 2))
        ++lines;
    // One empty line, the text heading and its five options make 7; a separating empty line, the
    // misc heading and its seven options bring it to 16. The bare line feed after "usage" is not
    // counted.
    EXPECT_EQ(lines, 16u);
    EXPECT_NE(help.find("\tFont Size      ==> FontSize=[4-64]\r\n\r\n  Misc. Options:\r\n"),
              std::string::npos);
    for (const char* option :
         {"TopMargin=[numeric value in margin units]", "Copies=[number of copies]",
          "Display=[hostname or IP:screen number]", "Secure=password", "Man", "NoUi", "Relay",
          "s=ProfileName"}) {
        // The arrow before and the line end after pin the whole value, so "Man" cannot match
        // inside a longer word.
        EXPECT_NE(help.find(std::string("==> ") + option + "\r\n"), std::string::npos) << option;
    }

    // The window is installed hidden, so it is shown first; otherwise the last check would hold
    // without the close call.
    director.widget("BiDi Status Window")->visible = true;
    EXPECT_TRUE(M5CloseBiDiStatusWindow());
    EXPECT_FALSE(shown("BiDi Status Window"));
}

}  // namespace
