/*
 * Drives the exported GUI functions from end to end: a definition goes through the component
 * director, EnterGUIEventLoop plays a script file, and the tests compare the transcript, the
 * feature values and the log. The order matters: the features are loaded first, then the
 * definition is processed, then the loop is entered. Script and transcript paths travel through
 * environment variables, which the fixture sets and removes around each test.
 */
#include <basekit/UnicodeString.h>
#include <features/FeatureAPI.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <guikit/GuiLibrary.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <xmlkit/ComponentDirector.h>

#include <filesystem>

#include "GuiTestSupport.h"

// Found by name over the process, as the GUI definition names them: the main program's change
// callback and a plugin's button callback.
extern "C" int GuiLibraryTestChange(void* widget, void* userData)
{
    // The feature is updated from userData, not from the widget pointer, and only if both are
    // present; UpdateGUI runs in either case.
    if (widget != nullptr && userData != nullptr) UpdateFeatureFromWidget(userData);
    UpdateGUI();
    return 0;
}

// Opens the dialog without touching a window: it sets the Visibility of the dialog's feature, and
// the dialog follows from that.
extern "C" void GuiLibraryTestOpenSecure()
{
    SetFeatureBoolValue("SecureDialog", "Visibility", true);
}

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Both callback names must match the extern "C" functions above letter for letter, because they
// are looked up by name.
const char* const kDefinition =
    R"xml(<GUIDefinition Library="kestlib/libguikit.so" ChangeCallback="GuiLibraryTestChange">
  <Window Id="Main" Title="Printer">
    <Entry Feature="Copies" Label="Copies"/>
    <Button Id="Secure" Label="Secure" Callback="GuiLibraryTestOpenSecure"/>
  </Window>
  <Dialog Id="SecureDialog" Feature="SecureDialog" Title="Secure Print">
    <Entry Feature="PassCode" Label="Passcode"/>
  </Dialog>
</GUIDefinition>)xml";

class GuiLibraryTest : public ::testing::Test {
  protected:
    // Only the paths are set here; no file is written. The last argument of setenv makes it
    // replace a value inherited from the caller's environment.
    void SetUp() override
    {
        ASSERT_TRUE(kest::gui::test::LoadFeatures());
        setenv("KEST_GuiScript", folder.file("script").c_str(), 1);
        setenv("KEST_GuiTranscript", folder.file("transcript").c_str(), 1);
    }
    // The environment belongs to the whole process, so the settings would otherwise reach later
    // tests.
    void TearDown() override
    {
        unsetenv("KEST_GuiScript");
        unsetenv("KEST_GuiTranscript");
    }

    void writeScript(const std::string& text) const { folder.write("script", text); }
    std::string transcript() const { return folder.read("transcript"); }

    kest::test::TempFolder folder;
    kest::test::LogCapture log;
};

TEST_F(GuiLibraryTest, BuildsTheDialogAndRunsTheScriptOfTheSetting)
{
    ASSERT_TRUE(FetchComponentDirector()->processXMLText(kDefinition, GUIXMLTagHandler));
    // A popup before the loop waits for the script.
    UnicodeString message("Printer status unknown");
    // No answer callback is passed. The popup shows up in the transcript after the window's
    // widgets, and the script's first line answers it.
    EXPECT_TRUE(PopupMessageDialog("Error", &message, "Status", nullptr));
    writeScript("answer OK\ntype Copies 3\npress Secure\ntype PassCode 2468\n");

    EXPECT_TRUE(EnterGUIEventLoop());
    // Compared as one exact text, so the passcode must be masked both in the entry's listing and
    // in the echo of the type line.
    EXPECT_EQ(transcript(),
              "window Main \"Printer\" opened\n"
              "  entry Copies \"Copies\": \"1\"\n"
              "  button Secure \"Secure\"\n"
              "popup Error \"Status\": \"Printer status unknown\"\n"
              "> answer OK\n"
              "> type Copies 3\n"
              "> press Secure\n"
              "dialog SecureDialog \"Secure Print\" opened\n"
              "  entry PassCode \"Passcode\": ****\n"
              "> type PassCode ****\n"
              "window Main \"Printer\" closed\n");
    struct stat info {};
    ASSERT_EQ(stat(folder.file("transcript").c_str(), &info), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone, as
    // the transcript records what a user typed.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::string value;
    ASSERT_TRUE(GetFeatureTextValue("PassCode", "CurrentTextValue", value));
    EXPECT_EQ(value, "2468");
    ASSERT_TRUE(GetObjectProperty("Copies", "Value", &value));
    EXPECT_EQ(value, "3");

    // Without a script the dialog closes at once.
    unsetenv("KEST_GuiScript");
    // The first run never set SecureDialog's Visibility back to false, so the dialog is expected
    // to open although nobody presses Secure.
    EXPECT_TRUE(EnterGUIEventLoop());
    EXPECT_THAT(transcript(), HasSubstr("dialog SecureDialog \"Secure Print\" opened\n"));
    EXPECT_THAT(log.takeText(),
                HasSubstr("WARNING/GUILibrary:  No GUI script (setting GuiScript) - "
                          "the dialog closes at once"));
}

// A script or transcript that is no regular file is refused at once, with the reason: a FIFO
// nobody writes to (or reads from) would otherwise hold the dialog for ever. Either leaves the
// dialog undriven, and the loop reports the failure; a refused transcript never goes to the
// terminal instead.
TEST_F(GuiLibraryTest, ScriptAndTranscriptMustBeRegularFiles)
{
    ASSERT_TRUE(FetchComponentDirector()->processXMLText(kDefinition, GUIXMLTagHandler));
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO, a directory and a character device: three kinds of path that exist but are no
    // regular file.
    for (const std::string& script : {fifo, folder.path().string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(script);
        setenv("KEST_GuiScript", script.c_str(), 1);
        EXPECT_FALSE(EnterGUIEventLoop());
        EXPECT_THAT(log.takeText(), HasSubstr("ERROR/GUILibrary:  Cannot read GUI script:  " +
                                              script + " (not a regular file)"));
    }
    // That the file is missing also shows the order: the script is checked before a transcript is
    // created.
    EXPECT_FALSE(fs::exists(folder.file("transcript"))) << "the dialog never ran";

    // A readable script is put back, so a failure in the next loop can only come from the
    // transcript.
    setenv("KEST_GuiScript", folder.file("script").c_str(), 1);
    writeScript("type Copies 4\n");
    for (const std::string& transcript :
         {fifo, folder.path().string(), std::string("/dev/null"), std::string("/dev/full")}) {
        SCOPED_TRACE(transcript);
        setenv("KEST_GuiTranscript", transcript.c_str(), 1);
        // Standard output is captured around the loop to show that a refused transcript writes
        // nothing there.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(EnterGUIEventLoop());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_THAT(log.takeText(),
                    HasSubstr("ERROR/GUILibrary:  Cannot open GUI transcript:  " + transcript));
    }
}

TEST_F(GuiLibraryTest, RefusesADefinitionThatNamesWhatIsNotLoaded)
{
    std::string xml = kDefinition;
    // The numbers are the lengths of the replaced names. The search for PassCode is
    // case-sensitive, so the label Passcode stays as it is.
    xml.replace(xml.find("GuiLibraryTestOpenSecure"), 24, "NoSuchCallback");
    xml.replace(xml.find("PassCode"), 8, "PinCode");
    EXPECT_FALSE(FetchComponentDirector()->processXMLText(xml, GUIXMLTagHandler));
    // Both messages are looked for in the log of one attempt: the refusal reports each missing
    // name, not just the first.
    const std::string logged = log.takeText();
    EXPECT_THAT(logged, HasSubstr("ERROR/GUILibrary:  GUI definition refused:  button Secure: the "
                                  "callback NoSuchCallback is not loaded"));
    EXPECT_THAT(logged, HasSubstr("ERROR/GUILibrary:  GUI definition refused:  entry PinCode: no "
                                  "feature PinCode"));
    EXPECT_FALSE(FetchComponentDirector()->processXMLText("<GUIDefinition/>", GUIXMLTagHandler));
}

}  // namespace
