// A GUI definition bound to the master feature list and to the callbacks it names: the state
// of the dialog that the exported functions of the GUI library (GuiLibrary.h) work on.
//
// The session holds no copy of any value: whether a widget is shown or enabled, what a menu
// offers and what an entry holds are read from the features whenever they are asked for, so
// what the transcript shows is what the features hold at that moment. Every edit a script makes
// goes through the definition's change callback (the main program's DefaultCallback), which
// hands the widget back to applyEdit and then runs the constraints and refresh.
#pragma once

#include <guikit/GuiDefinition.h>
#include <guikit/GuiScript.h>
#include <guikit/ScriptRunner.h>
#include <guikit/Transcript.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CoreFeature;
class CoreFeatureSet;

namespace kest::gui {

// Finds a callback by its name; null when there is none.
using SymbolResolver = std::function<void*(const std::string& name)>;

// The signatures of the callbacks a definition names.
using ChangeCallback = int (*)(void* widget, void* userData);
using WidgetCallback = void (*)();
using PopupResponse = void (*)(void* data, int answer);

class GuiSession final : private ScriptTarget {
  public:
    // Binds every widget to its feature and every callback name to its function. Null, with
    // every reason in `problems`, when a feature or callback is missing or a widget does not
    // suit its feature's type.
    static std::unique_ptr<GuiSession> Create(const GuiDefinition& definition,
                                              CoreFeatureSet& features,
                                              const SymbolResolver& resolve,
                                              std::vector<std::string>& problems);
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

    // UpdateGUI: takes note of dialogs that opened or closed since the last refresh; while a
    // script runs they are written to its transcript.
    void refresh();
    // UpdateFeatureFromWidget: writes the edit the script made in the widget into its feature.
    // False for a pointer that is no widget of this session, or when the feature refuses it.
    bool applyEdit(void* widget);
    // PopupMessageDialog: shows a popup; the script answers it. Popups shown before the script
    // runs wait for it.
    void popup(const std::string& kind, const std::string& message, const std::string& title,
               PopupResponse response);
    // GetObjectProperty: "Visibility" and "Sensitivity" ("True" or "False", as the user sees the
    // widget), "Value" (as shown; concealed values as ****) and "Label" of a widget by id.
    bool property(const std::string& id, const std::string& key, std::string& value);

    // The event loop over a script: shows the main window and the open dialogs, then runs the
    // actions in order. It ends with the script, at "quit", or at the first action the user
    // could not take or expectation that does not hold (then it is false, and the transcript
    // and the log say why).
    bool run(const std::string& scriptText, const Transcript& transcript);
    // Whether run is under way (for the transcript's last line when the program ends inside a
    // callback).
    bool running() const { return transcript_ != nullptr; }
    const Transcript* transcript() const { return transcript_; }

  private:
    struct Widget;
    struct Popup;

    GuiSession() = default;
    Widget& add(const WidgetDefinition& definition, Widget* parent);

    // What the user sees of a widget.
    bool shown(const Widget& widget) const;
    bool enabled(const Widget& widget) const;
    bool concealed(const Widget& widget) const;
    std::string title(const Widget& window) const;
    std::string value(const Widget& widget) const;  // unmasked
    std::string shownValue(const Widget& widget) const;
    std::string describe(const Widget& widget) const;
    void list(const Widget& widget, int depth, const Transcript& transcript) const;
    void listOptions(const Widget& menu, int depth, const Transcript& transcript) const;

    // Options of a menu: index, name and label, and whether the user can choose it.
    struct MenuOption {
        int index = -1;
        std::string name;
        std::string label;
        bool visible = false;
        bool sensitive = false;
    };
    std::vector<MenuOption> options(const Widget& menu) const;
    // The records of a list box as their column texts (concealed members as **** when
    // `masked`), read without disturbing the record template that the group's dialogs edit.
    std::vector<std::vector<std::string>> rows(const Widget& list, bool masked) const;

    // One action; false with the reason when the user could not take it or it did not hold.
    bool perform(const ScriptAction& action, std::string& failure) override;
    bool edit(Widget& widget, std::string& failure);
    bool expect(const ScriptAction& action, std::string& failure);
    std::string echo(const ScriptAction& action) const override;
    void begin(const Transcript& transcript) override;
    void settle() override;
    void end(const Transcript& transcript) override;
    void reportPopups();

    // The widget a script names, by its id or its path (guikit/WidgetPath.h).
    Widget* find(const std::string& target) const;
    Widget* usable(const std::string& id, std::string& failure);

    ChangeCallback changeCallback_ = nullptr;
    std::deque<Widget> widgets_;
    std::map<std::string, Widget*> byId_;
    std::vector<Widget*> windows_;
    std::deque<Popup> popups_;
    const Transcript* transcript_ = nullptr;
    bool refreshing_ = false;
};

}  // namespace kest::gui
