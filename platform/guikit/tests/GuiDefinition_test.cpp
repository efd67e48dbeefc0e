/*
 * Feeds GUI definition XML to test::ReadDefinition and checks both outcomes: the fields an
 * accepted text fills in a GuiDefinition, and the messages a refused text leaves behind. The
 * accepted case walks the resulting widget tree. The refused cases compare whole lists of
 * problems, so the wording, order and number of messages are fixed here, and changing one in the
 * reader means changing it here too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <guikit/GuiDefinition.h>

#include "GuiTestSupport.h"

namespace {

using namespace kest::gui;
using ::testing::ElementsAre;

TEST(GuiDefinition, ReadsWindowsDialogsAndControls)
{
    GuiDefinition definition;
    std::vector<std::string> problems;
    // ASSERT, because everything below indexes into the definition; on refusal the collected
    // problems become the failure message.
    ASSERT_TRUE(test::ReadDefinition(
        R"xml(<GUIDefinition Library="kestlib/libguikit.so" ChangeCallback="DefaultCallback">
  <Dialog Feature="SecureDialog" Title="Secure Print"><Button Id="OK" Label="OK" Callback="SecureDialogOK"/></Dialog>
  <Window Id="Main" Title="Printer">
    <Group Feature="Configuration Tab" Label="Configuration">
      <Menu Feature="JobType" Label="Job Type" Callback="JobTypeSetup"><Item Option="JobTypeNormal" Label="Normal"/></Menu>
    </Group>
    <ListBox Id="Recipients" Feature="FaxRecipients"><Column Feature="Name" Label="Name"/></ListBox>
    <Label Text="Hello"/>
  </Window>
</GUIDefinition>)xml",
        definition, problems))
        << ::testing::PrintToString(problems);
    EXPECT_EQ(definition.library, "kestlib/libguikit.so");
    EXPECT_EQ(definition.changeCallback, "DefaultCallback");
    ASSERT_EQ(definition.windows.size(), 2u);
    // The text puts the Dialog before the Window, so finding Main at index 0 shows that the reader
    // reorders them instead of keeping document order.
    const WidgetDefinition& main = definition.windows[0];  // the window comes first
    EXPECT_EQ(main.kind, WidgetKind::Window);
    EXPECT_EQ(main.label, "Printer");
    ASSERT_EQ(main.children.size(), 3u);
    const WidgetDefinition& group = main.children[0];
    // The Group has no Id attribute, so its Feature stands in as the id. The Dialog gets the id
    // SecureDialog in the same way.
    EXPECT_EQ(group.id, "Configuration Tab");  // the feature's name
    ASSERT_EQ(group.children.size(), 1u);
    EXPECT_EQ(group.children[0].callback, "JobTypeSetup");
    ASSERT_EQ(group.children[0].items.size(), 1u);
    EXPECT_EQ(group.children[0].items[0].label, "Normal");
    EXPECT_EQ(main.children[1].columns[0].feature, "Name");
    EXPECT_EQ(main.children[2].text, "Hello");
    EXPECT_EQ(definition.windows[1].id, "SecureDialog");
    EXPECT_EQ(definition.windows[1].children[0].callback, "SecureDialogOK");
}

TEST(GuiDefinition, RefusesWhatItCannotBuild)
{
    // Each body is placed inside a root element, and problems is the complete list expected for
    // it. One mistake can cost two messages: a Menu with neither Id nor Feature is reported for
    // both.
    const struct {
        const char* body;
        std::vector<std::string> problems;
    } cases[] = {
        {"<Window Id=\"A\"/><Window Id=\"B\"/>", {"GUIDefinition: needs exactly one Window"}},
        {"<Dialog Feature=\"D\"/>", {"GUIDefinition: needs exactly one Window"}},
        {"<Window Id=\"W\"><Button Id=\"B\" Label=\"b\"/></Window>", {"Button \"B\": no Callback"}},
        {"<Window Id=\"W\"><Menu Label=\"m\"/></Window>",
         {"Menu: no Id or Feature", "Menu: no Feature"}},
        {"<Window Id=\"W\"><Entry Feature=\"E\" Colour=\"red\"/></Window>",
         {"Entry \"E\": unknown attribute Colour"}},
        {"<Window Id=\"W\"><Entry Feature=\"E\"/><Menu Id=\"E\" Feature=\"M\"/></Window>",
         {"Menu \"E\": the id E is used twice"}},
        {"<Window Id=\"W\"><ListBox Feature=\"L\"/></Window>", {"ListBox \"L\": no Column"}},
        {"<Window Id=\"W\"><Label/></Window>", {"Label: needs either Feature or Text"}},
        {"<Window Id=\"W\"><Entry Feature=\"E\"><Item Option=\"o\" Label=\"l\"/></Entry></Window>",
         {"Entry \"E\": Item cannot stand here"}},
        {"<Window Id=\"W\"><Dialog Feature=\"D\"/></Window>",
         {"Window \"W\": Dialog cannot stand here"}},
        {"<Window Id=\"W\"/><Checkbox Feature=\"C\"/>",
         {"Checkbox: not a window or dialog of GUIDefinition"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        GuiDefinition definition;
        std::vector<std::string> problems;
        // The root carries both required attributes, so whatever is reported comes from the body
        // alone.
        const std::string xml = std::string("<GUIDefinition Library=\"l\" ChangeCallback=\"c\">") +
                                c.body + "</GUIDefinition>";
        EXPECT_FALSE(test::ReadDefinition(xml, definition, problems));
        EXPECT_EQ(problems, c.problems);
    }

    // A wrong root and missing root attributes need texts of their own, since the loop above
    // supplies a correct root.
    GuiDefinition definition;
    std::vector<std::string> problems;
    EXPECT_FALSE(test::ReadDefinition("<GUI><Window Id=\"W\"/></GUI>", definition, problems));
    EXPECT_THAT(problems, ElementsAre("the root element is GUI, not GUIDefinition"));
    // Emptied so that the next comparison can hold only messages of the second reading.
    problems.clear();
    EXPECT_FALSE(test::ReadDefinition("<GUIDefinition><Window Id=\"W\"/></GUIDefinition>",
                                      definition, problems));
    EXPECT_THAT(problems,
                ElementsAre("GUIDefinition: no Library", "GUIDefinition: no ChangeCallback"));
}

}  // namespace
