/*
 * Exports the C functions through which a program builds and drives one dialog per process without
 * a display. GUIXMLTagHandler turns an XML definition into the shared GuiSession; until it has
 * succeeded once, the other calls find no session and return false. EnterGUIEventLoop waits for no
 * user: it runs a script named by the settings against the session, and callbacks started by that
 * script can come back in through the other functions.
 */
#include <basekit/Logging.h>
#include <basekit/Settings.h>
#include <basekit/SharedLibrary.h>
#include <basekit/UnicodeString.h>
#include <features/FeatureAPI.h>
#include <guikit/GuiDefinition.h>
#include <guikit/GuiLibrary.h>
#include <guikit/GuiSession.h>
#include <guikit/ScriptRunner.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

// Every component library exports these names; protected visibility keeps the library's own
// references on its own copies.
#define GUIKIT_DESCRIPTOR __attribute__((visibility("protected")))

extern "C" {
GUIKIT_DESCRIPTOR const char* _CorvaneNDTagHandlerFunction = "GUIXMLTagHandler";
GUIKIT_DESCRIPTOR const char* _CorvaneSODisplayName = "Headless GUI Library";
GUIKIT_DESCRIPTOR const char* _CorvaneSOVersion = "v1.0";
}

namespace {

constexpr const char* kModule = "GUILibrary";

// The dialog of the process; replaced when a definition is built again, kept until exit.
std::unique_ptr<kest::gui::GuiSession>& session()
{
    // The holder is allocated once and never deleted, so no static destructor frees the session at
    // exit and noteProgramEnd can still read it.
    static auto* current = new std::unique_ptr<kest::gui::GuiSession>;
    return *current;
}

void logLine(int level, std::string text)
{
    LogStringMessage(level, kModule, text);
}

// The program may end the process inside a callback (printing, saving the settings): the
// transcript says so as its last line.
void noteProgramEnd()
{
    const auto& current = session();
    if (current && current->running()) current->transcript()->line("program ended");
}

}  // namespace

extern "C" {

bool GUIXMLTagHandler(const XMLElement* root)
{
    std::vector<std::string> problems;
    kest::gui::GuiDefinition definition;
    std::unique_ptr<kest::gui::GuiSession> built;
    if (kest::gui::ReadGuiDefinition(root, definition, problems)) {
        DriverFeatureSet* features = GetMasterFeatureList();
        if (features == nullptr) {
            problems.push_back("no master feature list");
        } else {
            built = kest::gui::GuiSession::Create(
                definition, *features,
                [](const std::string& name) { return FetchSymbol(name.c_str()); }, problems);
        }
    }
    // Reached for an unreadable definition, a missing feature list and a definition that Create
    // refused. An earlier session stays in place, since session() is assigned only after this
    // point.
    if (!built) {
        for (const std::string& problem : problems)
            logLine(2, "GUI definition refused:  " + problem);
        return false;
    }
    session() = std::move(built);
    logLine(4, "GUI built from the definition for " + definition.library);
    return true;
}

bool UpdateGUI()
{
    if (!session()) return false;
    session()->refresh();
    return true;
}

bool EnterGUIEventLoop()
{
    if (!session()) {
        logLine(2, "EnterGUIEventLoop() - No GUI has been built");
        return false;
    }
    // A static initializer runs once, so entering the loop again does not register the handler
    // twice and repeat the last line.
    static const bool noted = std::atexit(noteProgramEnd) == 0;
    (void)noted;

    return kest::gui::RunScriptFromSettings(
        [](const std::string& script, const kest::gui::Transcript& transcript) {
            return session()->run(script, transcript);
        },
        kModule);
}

bool UpdateFeatureFromWidget(void* userData)
{
    // applyEdit compares userData with its own widgets before it reads anything through it.
    return session() && session()->applyEdit(userData);
}

bool GetObjectProperty(const char* id, const char* key, std::string* value)
{
    if (!session() || id == nullptr || key == nullptr || value == nullptr) return false;
    return session()->property(id, key, *value);
}

bool PopupMessageDialog(const char* kind, UnicodeString* message, const char* title,
                        void (*response)(void*, int))
{
    if (!session()) return false;
    // Returns without waiting for an answer: response is kept with the popup and runs when the
    // script answers it.
    session()->popup(kind != nullptr ? kind : "Warning", message != nullptr ? message->c_str() : "",
                     title != nullptr ? title : "", response);
    return true;
}

}  // extern "C"
