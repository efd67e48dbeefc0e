/*
 * Turns XML text into test fixtures: a feature model, a GUI definition and a session with plain
 * functions as callbacks, then plays a script against that session and returns its transcript. The
 * features must be loaded before a session is built, because it is created over the master list.
 * The callbacks get no session argument, so they reach it through a global pointer that the script
 * runner sets. This shared state allows one running session and one definition read at a time.
 */
#include "GuiTestSupport.h"

#include <features/FeatureAPI.h>
#include <testsupport/FeatureFixtures.h>
#include <testsupport/LogCapture.h>
#include <xmlkit/ComponentDirector.h>

namespace kest::gui::test {

// Not owned. While it is null, the callbacks touch no session.
GuiSession* currentSession = nullptr;

}  // namespace kest::gui::test

// The update callback the test model names (found by name over the process): what the main
// program's DefaultFeatureCallback does for a dialog, a refresh.
extern "C" bool GuiTestUpdateCallback()
{
    if (kest::gui::test::currentSession != nullptr) kest::gui::test::currentSession->refresh();
    return true;
}

namespace kest::gui::test {

namespace {

// The main program's DefaultCallback: the widget's edit into its feature, then a refresh.
int Change(void* widget, void* userData)
{
    // Without a widget or user data there is no edit to apply, but the refresh below still
    // happens.
    if (widget != nullptr && userData != nullptr && currentSession != nullptr) {
        currentSession->applyEdit(userData);
    }
    if (currentSession != nullptr) currentSession->refresh();
    return 0;
}

// The director's handler receives only the root element, so ReadDefinition hands over its two
// output objects through these pointers. They are set only during a read, and ReadingHandler
// dereferences them unchecked.
GuiDefinition* readInto = nullptr;
std::vector<std::string>* problemsInto = nullptr;

bool ReadingHandler(const XMLElement* root)
{
    return ReadGuiDefinition(root, *readInto, *problemsInto);
}

}  // namespace

// The DefaultCallbackHandler name must match the extern "C" function above, since it is looked up
// unmangled.
const char* const kTestFeatures = R"xml(<FeatureDefinitions>
  <Feature FeatureType="MultiSelect" Name="JobType" DefaultValue="Normal">
    <Option Name="Normal"/><Option Name="Secure"/>
  </Feature>
  <Feature FeatureType="UIOnly" Name="SecureDialog" Visibility="False"/>
  <Feature FeatureType="TextEntry" Name="PassCode" Encrypted="True" MaxTextLength="8"
           TextValidationCharSet="0123456789"/>
  <Feature FeatureType="TextEntry" Name="Title" MaxTextLength="16"/>
  <Feature FeatureType="IntEntry" Name="Copies" IntMinValue="1" IntMaxValue="99" DefaultValue="1"/>
  <Feature FeatureType="FloatEntry" Name="Width" FloatMinValue="1" FloatMaxValue="20" DefaultValue="8.5"/>
  <Feature FeatureType="MultiSelect" Name="Media" DefaultValue="Plain">
    <Option Name="Plain"/><Option Name="Transparency"/><Option Name="Labels"/>
  </Feature>
  <Feature FeatureType="MultiSelect" Name="Staple" DefaultValue="StapleOff">
    <Option Name="StapleOff"/><Option Name="StapleOn"/>
  </Feature>
  <Feature FeatureType="UIOnly" Name="Print PushButton"/>
  <Feature FeatureType="UIOnly" Name="Finishing Tab"/>
  <Feature FeatureType="TextEntry" Name="PromptDialog" Visibility="False"/>
  <FeatureDynamicGroup Name="Recipients">
    <FeatureStaticGroup Name="RecipientRecord">
      <Feature FeatureType="TextEntry" Name="RecipientName"/>
      <Feature FeatureType="TextEntry" Name="RecipientPin" Encrypted="True"/>
    </FeatureStaticGroup>
  </FeatureDynamicGroup>
  <BaseFeatureInfo DefaultCallbackHandler="GuiTestUpdateCallback"/>
</FeatureDefinitions>
)xml";

bool LoadFeatures(const std::string& featureXML)
{
    return kest::test::LoadFeatureXML(featureXML);
}

bool ReadDefinition(const std::string& xml, GuiDefinition& definition,
                    std::vector<std::string>& problems)
{
    kest::test::TestLogPath();  // the reader logs; the log must be open first
    readInto = &definition;
    problemsInto = &problems;
    const bool read = FetchComponentDirector()->processXMLText(xml, ReadingHandler);
    readInto = nullptr;
    problemsInto = nullptr;
    return read;
}

std::unique_ptr<GuiSession> BuildSession(const std::string& xml,
                                         std::map<std::string, void*> callbacks,
                                         std::vector<std::string>& problems)
{
    GuiDefinition definition;
    if (!ReadDefinition(xml, definition, problems)) return nullptr;
    // emplace keeps an entry that is already there, so a test can pass its own "Change". The map
    // is a by-value copy, so the caller's does not change.
    callbacks.emplace("Change", reinterpret_cast<void*>(&Change));
    // A name missing from the map resolves to null. The map is captured by reference, so this
    // resolver is valid only until BuildSession returns.
    auto resolve = [&callbacks](const std::string& name) -> void* {
        const auto found = callbacks.find(name);
        return found == callbacks.end() ? nullptr : found->second;
    };
    return GuiSession::Create(definition, *GetMasterFeatureList(), resolve, problems);
}

std::vector<std::string> Run(GuiSession& session, const std::string& script, bool* completed)
{
    std::vector<std::string> lines;
    const Transcript transcript([&lines](std::string_view text) {
        std::string line(text);
        // One trailing newline is dropped per call: "a\n" is stored as "a", while "a\n\n" keeps
        // one newline.
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(line);
    });
    // Set before the script starts, since callbacks fired during it work on currentSession.
    currentSession = &session;
    const bool ran = session.run(script, transcript);
    if (completed != nullptr) *completed = ran;
    return lines;
}

}  // namespace kest::gui::test
