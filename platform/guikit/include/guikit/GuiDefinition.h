// The widget model a GUI definition describes: one main window and the dialogs it opens, their
// controls, the features the controls show and edit, and the callbacks they run. The format is
// described in platform/guikit/README.md.
#pragma once

#include <xmlkit/XMLNode.h>

#include <string>
#include <vector>

namespace kest::gui {

enum class WidgetKind { Window, Dialog, Group, Button, Menu, Entry, CheckBox, ListBox, Label };

// The word the transcript and the messages use for a kind ("window", "menu", ...).
const char* KindName(WidgetKind kind);

// The text a menu shows for one option of its feature.
struct MenuItem {
    std::string option;
    std::string label;
};

// One column of a list box: a member feature of the dynamic group's records.
struct ListColumn {
    std::string feature;
    std::string label;
};

struct WidgetDefinition {
    WidgetKind kind = WidgetKind::Label;
    // Unique over the definition; a script names widgets by it. It defaults to the feature's name.
    // Only a label may have none.
    std::string id;
    // The caption; the title of a window or dialog.
    std::string label;
    // The bound feature: its "Visibility" shows or hides the widget (a dialog opens while it is
    // true), its "Sensitivity" enables it, and its value is what the widget shows and edits.
    std::string feature;
    // Run when a button is pressed, or after an edit of the widget has reached its feature.
    std::string callback;
    // The fixed text of a label without a feature.
    std::string text;
    // A dialog whose title is its feature's text ("CurrentTextValue") when that is not empty.
    bool titleFromFeature = false;
    std::vector<MenuItem> items;
    std::vector<ListColumn> columns;
    std::vector<WidgetDefinition> children;
};

struct GuiDefinition {
    // The GUI library that builds the definition (loaded by the component director).
    std::string library;
    // Called with the widget for every edit: the main program's "DefaultCallback".
    std::string changeCallback;
    // The main window first, then the dialogs.
    std::vector<WidgetDefinition> windows;
};

// Reads a definition from the root element of a parsed GUI document (through the XML kit's
// parser instance, so only while the document's tag handler runs). False with the reasons in
// `problems` when the document does not describe a definition: unknown elements or attributes,
// missing or repeated ids, a widget that lacks what its kind needs.
bool ReadGuiDefinition(const XMLElement* root, GuiDefinition& definition,
                       std::vector<std::string>& problems);

}  // namespace kest::gui
