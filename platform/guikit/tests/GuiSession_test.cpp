/*
 * Runs scripts against a GuiSession built from XML and the test features, then checks the
 * transcript, the feature values and the log. The fixture loads the features, builds the session
 * with its callbacks given by address, and publishes it in test::currentSession, which SecureOK
 * needs to raise its popup. Control runs from a script line to a widget, on to its feature and
 * callback, and from there to dialogs that open or close as their feature's Visibility changes. A
 * last test, outside the fixture, covers definitions that do not fit the features.
 */
#include <basekit/AttributeMap.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <guikit/GuiSession.h>

#include <algorithm>
#include <functional>

#include "GuiTestSupport.h"

namespace {

using kest::gui::GuiSession;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace test = kest::gui::test;

// Ids and feature names differ on purpose in places: the button Print belongs to the feature Print
// PushButton, the dialog Secure to SecureDialog. Scripts use the id, while the Set and Get calls
// in the tests use the feature name. The Media menu lists no items, so what it offers comes from
// its feature alone.
const char* const kDefinition =
    R"xml(<GUIDefinition Library="kestlib/libguikit.so" ChangeCallback="Change">
  <Window Id="Main" Title="Test Printer">
    <Menu Feature="JobType" Label="Job Type" Callback="JobTypeSetup">
      <Item Option="Normal" Label="Normal print"/>
      <Item Option="Secure" Label="Secure print"/>
    </Menu>
    <Entry Feature="Copies" Label="Copies"/>
    <Entry Feature="Width" Label="Width"/>
    <Entry Feature="Title" Label="Title"/>
    <Menu Feature="Media" Label="Media"/>
    <Group Id="Finishing" Feature="Finishing Tab" Label="Finishing">
      <CheckBox Feature="Staple" Label="Staple"/>
    </Group>
    <ListBox Feature="Recipients" Label="Recipients">
      <Column Feature="RecipientName" Label="Name"/>
      <Column Feature="RecipientPin" Label="PIN"/>
    </ListBox>
    <Label Text="Ready"/>
    <Button Id="Print" Feature="Print PushButton" Label="Print" Callback="PrintPressed"/>
  </Window>
  <Dialog Id="Secure" Feature="SecureDialog" Title="Secure Print">
    <Entry Feature="PassCode" Label="Passcode"/>
    <Button Id="SecureOK" Label="OK" Callback="SecureOK"/>
  </Dialog>
  <Dialog Id="Prompt" Feature="PromptDialog" Title="Prompt" TitleFromFeature="True">
    <Label Id="TitleLabel" Feature="Title"/>
  </Dialog>
</GUIDefinition>
)xml";

// What the plugin's callbacks would do, small enough to read in the test.
int printPresses = 0;
// Written only by RecordAnswer, so it keeps the value from SetUp until a popup is answered.
int lastAnswer = 0;

void RecordAnswer(void*, int answer)
{
    lastAnswer = answer;
}

// Choosing Secure print makes the value 1, which opens the dialog. Another choice leaves the
// dialog as it is and does not close it.
void JobTypeSetup()
{
    int jobType = 0;
    GetFeatureIntValue("JobType", "CurrentIntValue", jobType);
    if (jobType == 1) SetFeatureBoolValue("SecureDialog", "Visibility", true);
}

// Accepts a passcode of four or more characters. Typing 12a leaves at most three, so the popup is
// raised and the early return keeps the dialog open for another try.
void SecureOK()
{
    std::string passcode;
    GetFeatureTextValue("PassCode", "CurrentTextValue", passcode);
    if (passcode.size() < 4) {
        // Goes through the shared pointer, so currentSession must point to a living session
        // whenever a script can press this button.
        test::currentSession->popup("Warning", "A passcode needs 4 digits", "", RecordAnswer);
        return;
    }
    SetFeatureBoolValue("SecureDialog", "Visibility", false);
}

void PrintPressed()
{
    ++printPresses;
}

// The default key gives the stored value as text: for a choice that is the option's name, such as
// Secure, not the label the menu shows.
std::string Text(const std::string& feature, const char* key = "ValueString")
{
    std::string value;
    GetFeatureTextValue(feature, key, value);
    return value;
}

class GuiSessionTest : public ::testing::Test {
  protected:
    // Also called by hand from a table test, so it has to replace everything a script can change:
    // features, counters and session.
    void SetUp() override
    {
        ASSERT_TRUE(test::LoadFeatures());
        printPresses = 0;
        lastAnswer = 0;
        std::vector<std::string> problems;
        // Callbacks are handed over as a map from name to address, so the functions can stay
        // inside this unnamed namespace. The casts bring them to the one pointer type the map
        // holds.
        session = test::BuildSession(kDefinition,
                                     {{"JobTypeSetup", reinterpret_cast<void*>(&JobTypeSetup)},
                                      {"SecureOK", reinterpret_cast<void*>(&SecureOK)},
                                      {"PrintPressed", reinterpret_cast<void*>(&PrintPressed)}},
                                     problems);
        // A null session means the definition was refused; the problems say why.
        ASSERT_NE(session, nullptr) << ::testing::PrintToString(problems);
        test::currentSession = session.get();
    }
    // Runs before the fixture's members are destroyed, so the shared pointer never outlives the
    // session.
    void TearDown() override { test::currentSession = nullptr; }

    std::vector<std::string> run(const std::string& script, bool* completed = nullptr)
    {
        return test::Run(*session, script, completed);
    }

    // Declared before the session and therefore destroyed after it, so logging during the
    // session's destruction is still captured.
    kest::test::LogCapture log;
    std::unique_ptr<GuiSession> session;
};

TEST_F(GuiSessionTest, ScriptDrivesTheFeaturesAndTheTranscriptShowsWhatTheUserSees)
{
    bool completed = false;
    // Takes the secure path twice. The first passcode is too short and brings up the popup; the
    // second has nine digits, of which the entry keeps eight, and closes the dialog.
    const auto transcript =
        run("# a secure job\n"
            "choose JobType \"Secure print\"\n"
            "type PassCode 12a\n"
            "press SecureOK\n"
            "expect popup \"4 digits\"\n"
            "answer OK\n"
            "\n"
            "type PassCode 123456789\n"
            "press SecureOK\n"
            "expect Secure hidden\n"
            "type Copies 5\n"
            "expect Copies = 5\n"
            "press Print\n",
            &completed);
    EXPECT_TRUE(completed);
    // The whole transcript in order. Opening a window lists its widgets, indented by depth; each
    // action is echoed after "> "; the comment and the blank line leave no trace. A dialog's
    // opening or closing follows the action that caused it.
    EXPECT_THAT(
        transcript,
        ElementsAre(
            "window Main \"Test Printer\" opened", "  menu JobType \"Job Type\": \"Normal print\"",
            "  entry Copies \"Copies\": \"1\"", "  entry Width \"Width\": \"8.5\"",
            "  entry Title \"Title\": \"\"", "  menu Media \"Media\": \"Plain\"",
            "  group Finishing \"Finishing\"", "    check Staple \"Staple\": off",
            "  list Recipients \"Recipients\": 0 rows", "  label: \"Ready\"",
            "  button Print \"Print\"", "> choose JobType \"Secure print\"",
            "dialog Secure \"Secure Print\" opened", "  entry PassCode \"Passcode\": ****",
            "  button SecureOK \"OK\"", "> type PassCode ****", "> press SecureOK",
            "popup Warning: \"A passcode needs 4 digits\"", "> expect popup \"4 digits\"",
            "> answer OK", "> type PassCode ****", "> press SecureOK",
            "dialog Secure \"Secure Print\" closed", "> expect Secure hidden", "> type Copies 5",
            "> expect Copies = 5", "> press Print", "window Main \"Test Printer\" closed"));
    // The entry kept to the passcode's characters and length.
    EXPECT_EQ(Text("PassCode"), "12345678");
    // The script chose by label, yet the feature holds the option's name.
    EXPECT_EQ(Text("JobType"), "Secure");
    EXPECT_EQ(Text("Copies"), "5");
    EXPECT_EQ(printPresses, 1);
    EXPECT_EQ(lastAnswer, kest::gui::kAnswerOK);
    // 1234 is the start of the passcode typed above, so not even a part of it may reach the log.
    EXPECT_THAT(log.takeText(), ::testing::Not(HasSubstr("1234")));
}

TEST_F(GuiSessionTest, MenuItemLabelsBecomeTheOptionsDisplayTextAndLaterTextsShow)
{
    CoreFeature* jobType = GetMasterFeatureList()->FindFeatureInFeatureList("JobType");
    ASSERT_NE(jobType, nullptr);
    std::string text;
    // Nothing has run yet, so the label from the Item element was written to the option while the
    // session was being built.
    ASSERT_TRUE(jobType->fetchOptionByName("Secure")->getOptionProperty("DisplayText", text));
    EXPECT_EQ(text, "Secure print");
    // What the plugin writes there afterwards is what the menu offers.
    jobType->fetchOptionByName("Secure")->setOptionProperty("DisplayText", "Locked print");
    bool completed = false;
    // The text was changed after the session was built, so the menu has to read DisplayText anew
    // and not keep a copy. Both the choice and the expectation use the new text.
    run("choose JobType \"Locked print\"\nexpect JobType = \"Locked print\"\n", &completed);
    EXPECT_TRUE(completed);
    EXPECT_EQ(Text("JobType"), "Secure");
}

TEST_F(GuiSessionTest, ActionsTheUserCannotTakeStopTheScript)
{
    // Disables a single option and leaves the feature itself alone. For Staple this is enough to
    // disable the check box, which cannot be switched without its other option.
    auto setOption = [](const char* feature, const char* option) {
        GetMasterFeatureList()
            ->FindFeatureInFeatureList(feature)
            ->fetchOptionByName(option)
            ->setOptionProperty("Sensitivity", false);
    };
    // Each row changes the model if it needs to, runs a script and names the failure and its line.
    // In scripts of several lines the earlier ones must succeed, so a line of 2 or 3 also proves
    // that those passed.
    const struct {
        const char* name;
        std::function<void()> setUp;
        std::string script;
        std::string failure;
        int line;
    } cases[] = {
        {"unknown widget", {}, "press Nothing", "there is no widget Nothing", 1},
        {"closed dialog", {}, "type PassCode 1234", "entry PassCode is not shown", 1},
        {"hidden group", [] { SetFeatureBoolValue("Finishing Tab", "Visibility", false); },
         "expect Staple hidden\ncheck Staple on", "check Staple is not shown", 2},
        {"disabled button", [] { SetFeatureBoolValue("Print PushButton", "Sensitivity", false); },
         "press Print", "button Print is disabled", 1},
        {"disabled option", [&] { setOption("Media", "Transparency"); },
         "expect Media lacks Transparency\nchoose Media Transparency",
         "menu Media does not offer Transparency", 2},
        {"no such option", {}, "choose Media Glossy", "menu Media has no option Glossy", 1},
        {"check box whose other option is disabled", [&] { setOption("Staple", "StapleOn"); },
         "expect Staple disabled\ncheck Staple on", "check Staple is disabled", 2},
        {"popup waits",
         {},
         "choose JobType Secure\npress SecureOK\ntype Copies 2",
         "a popup waits for its answer",
         3},
        {"no popup", {}, "answer OK", "there is no popup to answer", 1},
        {"not a button", {}, "press Copies", "entry Copies is not a button", 1},
        {"not a number", {}, "type Copies many", "entry Copies takes no \"many\"", 1},
        {"expectation", {}, "expect Copies = 3", "entry Copies shows \"1\"", 1},
        {"path the widget stands outside",
         {},
         "expect Main/Finishing/Staple = off\npress Secure/Print",
         "there is no widget Secure/Print",
         2},
        {"not within",
         {},
         "expect Staple within Finishing\nexpect Copies within Finishing",
         "entry Copies is not within Finishing",
         2},
        {"no exported lists",
         {},
         "list MainTabFeatureList",
         "this dialog's model exports no feature lists",
         1},
        {"unknown action",
         {},
         "expect Copies = 1\njump Print",
         "script line 2: unknown action jump",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Run again for each row, because the previous row may have hidden, disabled or changed
        // features.
        SetUp();
        if (c.setUp) c.setUp();
        // Starts as true, so the false expected below has to come from the run.
        bool completed = true;
        // The added press must never be reached; the count of presses further down stays 0 only if
        // the script really stopped.
        const auto transcript = run(c.script + "\npress Print\n", &completed);
        EXPECT_FALSE(completed);
        // Guards the indexing from the end that follows.
        ASSERT_GE(transcript.size(), 3u);
        // The reason and the stopping line come just before the transcript's last line, which is
        // not compared.
        EXPECT_EQ(transcript[transcript.size() - 3], "! " + c.failure);
        EXPECT_EQ(transcript[transcript.size() - 2],
                  "script stopped at line " + std::to_string(c.line));
        EXPECT_THAT(log.takeText(), HasSubstr("ERROR/GUILibrary:  GUI script stopped at line " +
                                              std::to_string(c.line) + ":  " + c.failure));
        // A failed action leaves no partial change behind: Copies still has its initial 1, even
        // after the attempt to type many.
        EXPECT_EQ(printPresses, 0);
        EXPECT_EQ(Text("Copies"), "1");
    }
}

TEST_F(GuiSessionTest, EntriesKeepToTheLimitsOfTheirFeatures)
{
    // Numbers outside the range are moved to its nearest end and not refused, so the script still
    // completes: 500 copies become 99, 0 becomes 1, and a width of 30 becomes 20. Text is cut
    // instead, here after 16 characters.
    const struct {
        std::string script;
        const char* feature;
        std::string value;
    } cases[] = {
        {"type Copies 500", "Copies", "99"},
        {"type Copies 0", "Copies", "1"},
        {"type Copies 42", "Copies", "42"},
        {"type Width 30", "Width", "20.000000"},
        {"type Width 2.25", "Width", "2.250000"},
        {"type Title \"A title longer than sixteen\"", "Title", "A title longer t"},
        {"type Title \"with \\\"quotes\\\"\"", "Title", "with \"quotes\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        bool completed = false;
        run(c.script, &completed);
        EXPECT_TRUE(completed);
        // The rows share one session; each reads back only the feature it has just typed into.
        EXPECT_EQ(Text(c.feature), c.value);
    }
}

TEST_F(GuiSessionTest, ListRowsAreReadWithoutDisturbingTheRecordThatADialogEdits)
{
    // The lookup returns the base class, and records can be added only through the group class.
    // The cast is unchecked and relies on Recipients being a group.
    auto* group = static_cast<CoreFeatureGroup*>(
        GetMasterFeatureList()->FindFeatureInFeatureList("Recipients"));
    for (const char* name : {"Ann", "Bob"}) {
        AttributeMap record;
        record["RecipientName"] = std::string(name);
        record["RecipientPin"] = std::string("4711");
        ASSERT_TRUE(group->addStaticGroupToDynamicGroup(record));
    }
    // The columns show members that are also features with a value of their own. This marks that
    // value, so a listing that overwrote it while reading the rows would be noticed at the end.
    ASSERT_TRUE(SetFeatureTextValue("RecipientName", "CurrentTextValue", "being edited"));

    bool completed = false;
    const auto transcript =
        run("show Recipients\n"
            "select Recipients Bob\n"
            "expect Recipients = Bob\n"
            "select Recipients 1\n"
            "expect Recipients rows 2\n"
            "show Recipients\n",
            &completed);
    EXPECT_TRUE(completed);
    // Skips the listing made when the window opened and starts at the first echoed action; the end
    // is cut by one line to leave out the window's closing.
    const auto shown = std::find(transcript.begin(), transcript.end(), "> show Recipients");
    // The first listing has no selected row. After select 1 the sign > stands before row 1, and
    // the PIN column is masked in both listings.
    EXPECT_THAT(std::vector<std::string>(shown, transcript.end() - 1),
                ElementsAre("> show Recipients", "  list Recipients \"Recipients\": 2 rows",
                            "      1 \"Ann\" ****", "      2 \"Bob\" ****",
                            "> select Recipients Bob", "> expect Recipients = Bob",
                            "> select Recipients 1", "> expect Recipients rows 2",
                            "> show Recipients", "  list Recipients \"Recipients\": 2 rows",
                            "    > 1 \"Ann\" ****", "      2 \"Bob\" ****"));
    // The feature counts records from 0, so the script's row 1 is focus 0. Starting at -1 keeps a
    // value that was never filled in from passing as the first row.
    int focus = -1;
    GetMasterFeatureList()
        ->FindFeatureInFeatureList("Recipients")
        ->getFeatureProperty("RecordInFocus", focus);
    EXPECT_EQ(focus, 0);
    EXPECT_EQ(Text("RecipientName", "CurrentTextValue"), "being edited");
}

TEST_F(GuiSessionTest, DialogTitleFromItsFeatureAndPropertiesAsTheUserSeesThem)
{
    // All of this is set before the run, so it has to show in the first listing.
    SetFeatureTextValue("Title", "CurrentTextValue", "Monthly report");
    SetFeatureTextValue("PromptDialog", "CurrentTextValue", "Account please");
    SetFeatureBoolValue("PromptDialog", "Visibility", true);
    SetFeatureBoolValue("Finishing Tab", "Sensitivity", false);
    // With an empty script the session only opens, lists and closes what is visible.
    const auto transcript = run("");
    EXPECT_THAT(transcript, ::testing::Contains("dialog Prompt \"Account please\" opened"));
    // Only the group was disabled. The check box inside it counts as disabled too, though its own
    // feature was not touched.
    EXPECT_THAT(transcript, ::testing::Contains("    check Staple \"Staple\": off (disabled)"));

    // Properties as seen on screen and not as stored: PassCode is not visible because its dialog
    // is closed, and Staple is visible but not sensitive because of its group.
    const struct {
        const char* id;
        const char* key;
        const char* value;
    } cases[] = {
        {"Prompt", "Label", "Account please"}, {"TitleLabel", "Value", "Monthly report"},
        {"Staple", "Sensitivity", "False"},    {"Staple", "Visibility", "True"},
        {"Secure", "Visibility", "False"},     {"PassCode", "Visibility", "False"},
        {"JobType", "Value", "Normal print"},  {"Copies", "Label", "Copies"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.key);
        std::string value;
        ASSERT_TRUE(session->property(c.id, c.key, value));
        EXPECT_EQ(value, c.value);
    }
    SetFeatureTextValue("PassCode", "CurrentTextValue", "1234");
    std::string value;
    EXPECT_TRUE(session->property("PassCode", "Value", value));
    // The mask also covers this way of reading a value, not just the transcript.
    EXPECT_EQ(value, "****");
    // False both for an unknown widget and for a known widget with an unknown key.
    EXPECT_FALSE(session->property("Nothing", "Value", value));
    EXPECT_FALSE(session->property("Copies", "Colour", value));
}

TEST_F(GuiSessionTest, EditsReachTheFeatureOnlyThroughItsOwnWidget)
{
    // The address of a local variable stands for a pointer that belongs to no widget. It must be
    // turned down with a log entry and change no feature.
    int stranger = 0;
    EXPECT_FALSE(session->applyEdit(&stranger));
    EXPECT_THAT(log.takeText(),
                HasSubstr("UpdateFeatureFromWidget() - Not a widget of the dialog"));
}

// Does not use the fixture, whose SetUp insists on a session being built.
TEST(GuiSessionCreate, RefusesWhatTheModelDoesNotHave)
{
    ASSERT_TRUE(test::LoadFeatures());
    std::vector<std::string> problems;
    // Each widget here has one mismatch with the features, such as a menu on a number or a list on
    // a text. The map of callbacks is empty, so the button's callback cannot be found.
    const auto session =
        test::BuildSession(R"xml(<GUIDefinition Library="x" ChangeCallback="Change">
  <Window Id="Main" Title="T">
    <Menu Feature="Copies"/>
    <Menu Id="Kind" Feature="JobType"><Item Option="Urgent" Label="Urgent"/></Menu>
    <Entry Feature="JobType"/>
    <CheckBox Feature="Media"/>
    <ListBox Feature="Title"><Column Feature="RecipientName"/></ListBox>
    <ListBox Id="People" Feature="Recipients"><Column Feature="Phone"/></ListBox>
    <Label Feature="Finishing Tab"/>
    <Button Id="Go" Label="Go" Callback="NoSuchCallback"/>
    <Entry Feature="Colour"/>
  </Window>
</GUIDefinition>)xml",
                           {}, problems);
    EXPECT_EQ(session, nullptr);
    // The problems come in document order, one for each faulty widget, so the first does not end
    // the check. A message names the widget by its Id where it has one, as with Kind and People,
    // and otherwise by its feature.
    EXPECT_THAT(
        problems,
        ElementsAre("menu Copies: the feature is not a choice of options",
                    "menu Kind: the feature has no option Urgent",
                    "entry JobType: the feature takes no typed value",
                    "check Media: the feature is neither a choice of two options nor a number",
                    "list Title: the feature is not a dynamic group",
                    "list People: the group's records have no member Phone",
                    "label Finishing Tab: the feature holds no value to show",
                    "button Go: the callback NoSuchCallback is not loaded",
                    "entry Colour: no feature Colour"));
}

}  // namespace
