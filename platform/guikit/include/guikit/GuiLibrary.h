// The exported functions of libguikit, the headless GUI library. The component director loads
// the library named by a GUI definition and runs GUIXMLTagHandler on it (its descriptor
// "_CorvaneNDTagHandlerFunction" names the handler); the main program then binds the other five
// by name and drives the dialog through them.
//
// Settings: "GuiScript" names the script of user actions that EnterGUIEventLoop runs;
// "GuiTranscript" names the file that receives what the user would see (standard output when
// empty).
#pragma once

#include <xmlkit/XMLNode.h>

#include <string>

class UnicodeString;

extern "C" {

// Builds the dialog from the definition over the master feature list. False, logged, when the
// definition is refused or names a feature or callback that does not exist.
bool GUIXMLTagHandler(const XMLElement* root);

// Refreshes the dialog from the features.
bool UpdateGUI();
// Runs the script of the "GuiScript" setting and returns when it ends.
bool EnterGUIEventLoop();
// The widget of a change callback takes its edit into its feature.
bool UpdateFeatureFromWidget(void* userData);
// A widget's property by id ("Visibility", "Sensitivity", "Value", "Label").
bool GetObjectProperty(const char* id, const char* key, std::string* value);
// Shows a popup of the kind ("Warning", "Error", "Question") with the message and the title
// (or null); the script's answer goes to the response callback (or nowhere when it is null).
bool PopupMessageDialog(const char* kind, UnicodeString* message, const char* title,
                        void (*response)(void*, int));

}  // extern "C"
