// Shared by the GUI library's tests: a small feature model loaded as the master list, GUI
// definitions read from text, and sessions whose callbacks are test functions. The log capture and
// temporary folders come from the shared test support.
#pragma once

#include <guikit/GuiDefinition.h>
#include <guikit/GuiSession.h>
#include <testsupport/LogCapture.h>
#include <testsupport/TempFolder.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kest::gui::test {

// A model with a choice, entries of the three kinds with limits, a secret, a dialog feature,
// a button feature, a group and a dynamic group; its update callback refreshes the test session.
extern const char* const kTestFeatures;

// Loads the feature XML as the master list; false when it is refused.
bool LoadFeatures(const std::string& featureXML = kTestFeatures);

// Reads a GUI definition from XML text through the component director.
bool ReadDefinition(const std::string& xml, GuiDefinition& definition,
                    std::vector<std::string>& problems);

// The session the update callback and the change callback of the tests work on.
extern GuiSession* currentSession;

// Builds a session over the master list, with callbacks found in `callbacks` (the change
// callback "Change" hands edits to the session, as the main program's DefaultCallback does).
std::unique_ptr<GuiSession> BuildSession(const std::string& xml,
                                         std::map<std::string, void*> callbacks,
                                         std::vector<std::string>& problems);

// Runs the script; the transcript's lines.
std::vector<std::string> Run(GuiSession& session, const std::string& script,
                             bool* completed = nullptr);

}  // namespace kest::gui::test
