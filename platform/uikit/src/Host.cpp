#include <uikit/Host.h>

#include "GivenChoices.h"
#include "HostInternal.h"

#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include <uikit/ZoltRead.h>

#include <basekit/Logging.h>
#include <basekit/Spooling.h>
#include <dlfcn.h>
#include <guikit/ScriptRunner.h>
#include <guikit/WidgetPath.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <limits>
#include <map>
#include <set>

GlobalDriverInfo* pDriverGlobals = nullptr;
ComponentDirector* pDriverDirector = nullptr;
Features* pFeatures = nullptr;
ZoltRead* zoltRead = nullptr;
char* pZOLT = nullptr;
JobTypeFeature* jobTypeFeature = nullptr;
PostscriptPDLWriter* pDriverPDLWriter = nullptr;
// The host's own empty text, exported under the name the foundation's `const char*` empty text
// also has: plugins take the foundation's (basekit/Utilities.h), so no header declares this one.
extern std::string* pEmptyString;
std::string* pEmptyString = nullptr;
HelpBrowser* pHelpBrowser = nullptr;

namespace kest::uikit {

namespace {

struct Popup {
    int kind = 2;
    std::string text;
    PopupResponse response = nullptr;
};

struct HostState {
    std::deque<Popup> popups;
    std::size_t reportedPopups = 0;
    bool quit = false;
    const void* callbackWidget = nullptr;
    const gui::Transcript* transcript = nullptr;
};

HostState& state()
{
    static auto* current = new HostState;
    return *current;
}

void transcriptLine(const std::string& text)
{
    if (state().transcript != nullptr) state().transcript->line(text);
}

}  // namespace

void Log(int level, std::string text)
{
    LogStringMessage(level, kModule, text);
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool ListHolds(const std::string& list, const std::string& name)
{
    return GetTokenNum(list, name, ',', true) > 0;
}

std::vector<std::string> ListNames(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        if (end > start) names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

void GTKEventHandler() {}

void Exit()
{
    RequestQuit();
}

void ProcessPushButtonHelpInvocation()
{
    OpenHelpOf(static_cast<const GTKObject*>(CallbackScope::current()));
}

void OpenHelpOf(const GTKObject* widget)
{
    const std::string topic = widget != nullptr ? widget->attribute("HelpTopic") : "";
    transcriptLine("help " + gui::ScriptWord(topic.empty() ? "(none)" : topic) + " opened");
    if (pHelpBrowser == nullptr) return;
    for (const std::string& label : pHelpBrowser->pageLabels(topic)) {
        transcriptLine("help text " + gui::ScriptWord(label));
    }
}

bool SpinBoxRange(const GTKObject& spinBox, float& low, float& high)
{
    low = std::strtof(spinBox.attribute("AdjLowerLimit").c_str(), nullptr);
    high = std::strtof(spinBox.attribute("AdjUpperLimit").c_str(), nullptr);
    if (pFeatures != nullptr) pFeatures->SpinLimits(spinBox.name(), low, high);
    return low < high;
}

void RequestQuit()
{
    state().quit = true;
}

CallbackScope::CallbackScope(const void* widget) : previous_(state().callbackWidget)
{
    state().callbackWidget = widget;
}
CallbackScope::~CallbackScope()
{
    state().callbackWidget = previous_;
}
const void* CallbackScope::current()
{
    return state().callbackWidget;
}

namespace {

const char* const kPopupKinds[] = {"", "", "message", "question", "message"};

// The windows and widgets of the host as a script sees them.
class HostScript final : public gui::ScriptTarget {
  public:
    void begin(const gui::Transcript& transcript) override
    {
        state().transcript = &transcript;
        state().quit = false;
        settle();
    }
    bool finished() const override { return state().quit; }
    void settle() override
    {
        for (GTKObject* window : pDriverDirector->windows()) {
            const bool open = window->visible;
            const auto known = open_.find(window);
            if (known != open_.end() && known->second == open) continue;
            if (open || known != open_.end()) {
                transcriptLine(describe(*window) + (open ? " opened" : " closed"));
            }
            open_[window] = open;
        }
        auto& popups = state().popups;
        for (std::size_t i = std::min(state().reportedPopups, popups.size()); i < popups.size();
             ++i) {
            transcriptLine(std::string("popup ") + kPopupKinds[popups[i].kind] + ": " +
                           gui::ScriptWord(popups[i].text));
        }
        state().reportedPopups = popups.size();
    }
    void end(const gui::Transcript& transcript) override
    {
        for (GTKObject* window : pDriverDirector->windows()) {
            if (window->kind() == "WindowFrame") transcript.line(describe(*window) + " closed");
        }
        state().transcript = nullptr;
    }
    std::string echo(const gui::ScriptAction& action) const override
    {
        std::string line = std::string("> ") + gui::ActionWord(action.kind);
        const GTKObject* widget = find(action.target);
        const bool masked = widget != nullptr && widget->masked();
        if (action.kind == gui::ActionKind::Expect) {
            if (action.expectation == gui::Expectation::Popup) {
                return line + " popup " + gui::ScriptWord(action.argument);
            }
            static const char* const words[] = {"shown", "hidden", "enabled", "disabled",
                                                "=",     "offers", "lacks",   "rows",
                                                "popup", "within"};
            line += " " + gui::ScriptWord(action.target) + " " +
                    words[static_cast<int>(action.expectation)];
            if (!action.argument.empty()) {
                line += " " + (masked ? std::string("****") : gui::ScriptWord(action.argument));
            }
            return line;
        }
        if (!action.target.empty()) line += " " + gui::ScriptWord(action.target);
        if (!action.argument.empty()) {
            line += " " + (masked && action.kind == gui::ActionKind::Type
                               ? std::string("****")
                               : gui::ScriptWord(action.argument));
        }
        return line;
    }
    bool perform(const gui::ScriptAction& action, std::string& failure) override;

  private:
    static std::string describe(const GTKObject& window)
    {
        const std::string kind = window.kind() == "WindowFrame" ? "window" : "dialog";
        return kind + " " + gui::ScriptWord(window.name()) + " " +
               gui::ScriptWord(window.title.empty() ? window.name() : window.title);
    }
    // "NAME.ok_button" or "NAME.cancel_button" of a file selection dialog: true when pressed;
    // false with a failure for a button that cannot be pressed, without one for other names.
    static bool pressFileSelectionButton(const std::string& target, std::string& failure)
    {
        const std::size_t dot = target.rfind('.');
        if (dot == std::string::npos || find(target) != nullptr) return false;
        GTKObject* dialog = pDriverDirector->widget(target.substr(0, dot));
        if (dialog == nullptr || dialog->kind() != "FileSelection") return false;
        const std::string button = target.substr(dot + 1);
        GTKObject::Callback handler = button == "ok_button"       ? dialog->okHandler
                                      : button == "cancel_button" ? dialog->cancelHandler
                                                                  : nullptr;
        if (!dialog->shown() || handler == nullptr) {
            failure = target + (dialog->shown() ? " does nothing" : " is not shown");
            return false;
        }
        const CallbackScope scope(dialog);
        handler();
        return true;
    }
    // The widget a script names, by its name or its path (WidgetPath.h): of those it names, the
    // first the user sees.
    static GTKObject* find(const std::string& target)
    {
        return gui::FindWidget<GTKObject>(
            target, [](const std::string& name) { return pDriverDirector->widgets(name); },
            [](GTKObject& widget) { return widget.parent(); },
            [](const GTKObject& widget) { return widget.name(); },
            [](const GTKObject& widget) { return unseen(widget).empty(); });
    }
    // Why the user does not see the widget now, "" when they do: it stands in a window that is
    // not open, or on a page of a notebook that shows another, or the rules or the code hide it.
    // Of these the outermost is named.
    static std::string unseen(const GTKObject& widget)
    {
        std::string why = widget.visible ? "" : widget.name() + " is not shown";
        for (const GTKObject* at = widget.parent(); at != nullptr; at = at->parent()) {
            GTKObject* above = at->parent();
            if (above == nullptr && !at->visible) {
                why = widget.name() + " stands in " + gui::ScriptWord(at->name()) +
                      ", which is not open";
            } else if (!at->visible) {
                why = widget.name() + " is not shown";
            } else if (above != nullptr && at->kind() == "NotebookPage" &&
                       !selectedPage(*above, *at)) {
                why = widget.name() + " stands on the page " + gui::ScriptWord(at->name()) +
                      ", which is not selected";
            }
        }
        return why;
    }
    static bool selectedPage(GTKObject& notebook, const GTKObject& page)
    {
        std::vector<GTKObject*> pages;
        items(notebook, pages);
        return notebook.value >= 0 && static_cast<std::size_t>(notebook.value) < pages.size() &&
               pages[static_cast<std::size_t>(notebook.value)] == &page;
    }
    static GTKObject* usable(const std::string& name, std::string& failure)
    {
        GTKObject* widget = find(name);
        if (widget == nullptr) {
            failure = "there is no widget " + name;
        } else if (!widget->usable()) {
            failure = widget->name() + (widget->shown() ? " is disabled" : " is not shown");
            widget = nullptr;
        }
        return widget;
    }
    // A widget the user presses: one they see and can use.
    static GTKObject* pressable(const std::string& name, std::string& failure)
    {
        GTKObject* widget = find(name);
        if (widget == nullptr) {
            failure = "there is no widget " + name;
            return nullptr;
        }
        failure = unseen(*widget);
        if (failure.empty() && !widget->usable()) failure = widget->name() + " is disabled";
        return failure.empty() ? widget : nullptr;
    }
    // The items of a choice widget (combo box, option menu, radio group, notebook), in order. A
    // radio menu group's head is the feature's first option: its first item. (A group that code
    // makes of items beside its head, each naming it as "Group", keeps the items' places as its
    // value: see selectInGroup.)
    static void items(GTKObject& widget, std::vector<GTKObject*>& found)
    {
        if (widget.kind() == "RadioMenuItemPrimary" &&
            (!widget.children().empty() ||
             (pFeatures != nullptr && pFeatures->find(widget.name()) != nullptr))) {
            found.push_back(&widget);
        }
        itemsBelow(widget, found);
    }
    static void itemsBelow(GTKObject& widget, std::vector<GTKObject*>& found)
    {
        static const char* const kinds[] = {"ComboBoxItem",  "RadioButtonItem",
                                            "RadioMenuItem", "RadioMenuItemPrimary",
                                            "PopupMenuItem", "NotebookPage"};
        for (GTKObject* child : widget.children()) {
            if (std::find_if(std::begin(kinds), std::end(kinds), [&](const char* kind) {
                    return child->kind() == kind;
                }) != std::end(kinds)) {
                found.push_back(child);
            }
            if (child->kind() != "NotebookPage") itemsBelow(*child, found);
        }
    }
    // The head of the radio menu group a radio menu item belongs to (the head itself); null for
    // other widgets.
    static GTKObject* groupHead(GTKObject& item)
    {
        if (item.kind() == "RadioMenuItemPrimary") return &item;
        GTKObject* parent = item.parent();
        return item.kind() == "RadioMenuItem" && parent != nullptr &&
                       parent->kind() == "RadioMenuItemPrimary"
                   ? parent
                   : nullptr;
    }
    // The user chooses a radio menu item. In a group whose head shows a feature, the head takes
    // the item's place in the group (the head first) and the feature that option; the item's
    // callback runs, else the head's.
    static void chooseRadioItem(GTKObject& item)
    {
        GTKObject* head = groupHead(item);
        if (head != nullptr && pFeatures != nullptr && pFeatures->find(head->name()) != nullptr) {
            std::vector<GTKObject*> group;
            items(*head, group);
            head->value =
                static_cast<int>(std::find(group.begin(), group.end(), &item) - group.begin());
            changed(*head, &item, false);
            return;
        }
        item.value = 1;
        selectInGroup(item);
        changed(item, &item);
    }
    // A radio menu item that names its group head ("Group") among its siblings: the head's
    // value becomes the item's 1-based place in the group, the others go off.
    static void selectInGroup(GTKObject& item)
    {
        const std::string group = item.attribute("Group");
        GTKObject* head =
            group.empty() || pDriverDirector == nullptr ? nullptr : pDriverDirector->widget(group);
        if (head == nullptr || item.parent() == nullptr) return;
        int place = 0;
        for (GTKObject* sibling : item.parent()->children()) {
            if (sibling->attribute("Group") != group) continue;
            ++place;
            if (sibling == &item) {
                head->value = place;
            } else {
                sibling->value = 0;
            }
        }
    }
    static void run(GTKObject& widget)
    {
        if (widget.callback == nullptr) return;
        const CallbackScope scope(&widget);
        widget.callback();
    }
    // A change the user made: the feature takes it from the item when the item stands for an
    // option, else from the widget; then the item's callback runs once, or the widget's.
    static void changed(GTKObject& widget, GTKObject* item = nullptr, bool itemIsOption = true)
    {
        if (pFeatures != nullptr) {
            pFeatures->takeFromWidget(item != nullptr && itemIsOption ? *item : widget);
        }
        if (item != nullptr && item->callback != nullptr) {
            run(*item);
        } else {
            run(widget);
        }
    }
    static std::string valueOf(GTKObject& widget)
    {
        if (widget.masked()) return "****";
        const std::string& kind = widget.kind();
        if (kind == "WindowFrame" || kind == "DialogWindow") return widget.title;
        if (kind == "CheckBox" || kind == "RadioButtonItem" || kind == "RadioMenuItem") {
            return widget.value != 0 ? "on" : "off";
        }
        // A container or notebook page may hold a group's items without being the choice: it
        // names no item as chosen.
        const bool holder = kind.find("Container") != std::string::npos || kind == "NotebookPage";
        std::vector<GTKObject*> choices;
        if (!holder) items(widget, choices);
        if (!choices.empty()) {
            return widget.value >= 0 && static_cast<std::size_t>(widget.value) < choices.size()
                       ? choices[static_cast<std::size_t>(widget.value)]->name()
                       : "";
        }
        return widget.shownText();
    }

    // The line `show` writes for a widget, indented to its depth.
    static std::string shownLine(GTKObject& widget, int depth)
    {
        return std::string(2 * static_cast<std::size_t>(depth), ' ') + widget.kind() + " " +
               gui::ScriptWord(widget.name()) + ": " + gui::ScriptWord(valueOf(widget)) +
               (widget.shown() ? "" : " (hidden)") +
               (widget.usable() || !widget.shown() ? "" : " (disabled)");
    }
    // A window's controls as the user sees them: each shown widget under its container. The items
    // of a menu, combo box or list stay inside it; its line shows the chosen one.
    static void showControls(GTKObject& container, int depth)
    {
        static const char* const kOptionHolders[] = {"ComboBoxMain", "OptionMenu", "MVCListBox",
                                                     "ToolbarMenu"};
        for (const char* kind : kOptionHolders) {
            if (container.kind() == kind) return;
        }
        for (GTKObject* child : container.children()) {
            if (!child->shown()) continue;
            transcriptLine(shownLine(*child, depth));
            showControls(*child, depth + 1);
        }
    }

    std::map<const GTKObject*, bool> open_;
};

bool HostScript::perform(const gui::ScriptAction& action, std::string& failure)
{
    using gui::ActionKind;
    auto& popups = state().popups;
    const bool modal = action.kind == ActionKind::Answer || action.kind == ActionKind::Expect ||
                       action.kind == ActionKind::Show || action.kind == ActionKind::List;
    if (!popups.empty() && !modal) {
        failure = "a popup waits for its answer";
        return false;
    }
    switch (action.kind) {
        case ActionKind::Press: {
            if (pressFileSelectionButton(action.target, failure)) return true;
            if (!failure.empty()) return false;
            GTKObject* widget = pressable(action.target, failure);
            if (widget == nullptr) return false;
            const std::string& kind = widget->kind();
            if (kind == "RadioMenuItem" || kind == "RadioMenuItemPrimary") {
                chooseRadioItem(*widget);
                return true;
            }
            if (kind == "RadioButtonItem") {
                widget->value = 1;
                // Its group shows it chosen, the group's other items off.
                if (GTKObject* group = widget->parent();
                    group != nullptr && group->kind() == "RadioButton") {
                    std::vector<GTKObject*> choices;
                    items(*group, choices);
                    const auto at = std::find(choices.begin(), choices.end(), widget);
                    if (at != choices.end()) group->value = static_cast<int>(at - choices.begin());
                    group->showChosenItem();
                }
                selectInGroup(*widget);
                changed(*widget, widget);
                return true;
            }
            if (kind != "Button" && kind != "EventBoxContainer" && kind != "PopupMenuItem" &&
                kind != "ToolbarItem") {
                failure = widget->name() + " is a " + kind + ", nothing to press";
                return false;
            }
            run(*widget);
            return true;
        }
        case ActionKind::Choose: {
            GTKObject* widget = usable(action.target, failure);
            if (widget == nullptr) return false;
            std::vector<GTKObject*> choices;
            items(*widget, choices);
            for (std::size_t i = 0; i < choices.size(); ++i) {
                GTKObject* item = choices[i];
                if (item->name() != action.argument && item->text != action.argument) continue;
                if (!item->usable()) {
                    failure = widget->name() + " does not offer " + action.argument;
                    return false;
                }
                widget->value = static_cast<int>(i);
                if (widget->kind() == "NotebookSet") return true;
                // An item of a radio menu group chosen from a menu above the group, whether the
                // group's items stand below its head or (made by code) beside it: as a click.
                const bool groupItem =
                    groupHead(*item) != nullptr ||
                    (item->kind() == "RadioMenuItem" && !item->attribute("Group").empty());
                if (widget != item && widget != groupHead(*item) && groupItem) {
                    chooseRadioItem(*item);
                    return true;
                }
                // The item stands for an option of the feature when the widget does not.
                const bool itemIsOption =
                    pFeatures == nullptr || pFeatures->find(widget->name()) == nullptr;
                widget->showChosenItem();
                if (itemIsOption) item->value = 1;
                changed(*widget, item, itemIsOption);
                return true;
            }
            failure = widget->name() + " has no item " + action.argument;
            return false;
        }
        case ActionKind::Type: {
            GTKObject* widget = usable(action.target, failure);
            if (widget == nullptr) return false;
            if (widget->kind() == "SpinBox" || widget->kind() == "SliderBar") {
                // What the command line and a settings file take for its feature, but held to the
                // limits as a spin box holds a typed number.
                float number = 0.0f;
                if (!TakesTyped(*widget, action.argument, number)) {
                    failure = widget->name() + " takes no " + action.argument;
                    return false;
                }
                float low = 0.0f, high = 0.0f;
                widget->number =
                    SpinBoxRange(*widget, low, high) ? std::clamp(number, low, high) : number;
                changed(*widget);
                return true;
            }
            if (widget->kind() == "FileSelection") {
                widget->text = action.argument;  // the path chosen
                return true;
            }
            if (widget->kind() != "TextEntry" && widget->kind() != "TextBuffer") {
                failure = widget->name() + " is not an entry";
                return false;
            }
            std::string text = action.argument;
            const std::string allowed = widget->attribute("ValidationData");
            if (!allowed.empty()) {
                text.erase(
                    std::remove_if(text.begin(), text.end(),
                                   [&](char c) { return allowed.find(c) == std::string::npos; }),
                    text.end());
            }
            widget->text = kest::uikit::WithinEntryMaximum(*widget, text);
            changed(*widget);
            return true;
        }
        case ActionKind::Check: {
            GTKObject* widget = usable(action.target, failure);
            if (widget == nullptr) return false;
            if (widget->kind() != "CheckBox") {
                failure = widget->name() + " is not a check box";
                return false;
            }
            widget->value = action.argument == "on" ? 1 : 0;
            changed(*widget);
            return true;
        }
        case ActionKind::Select: {
            GTKObject* widget = usable(action.target, failure);
            if (widget == nullptr) return false;
            if (widget->kind() != "MVCListBox") {
                failure = widget->name() + " is not a list";
                return false;
            }
            // "N" selects row N alone; "+N" adds it to the selection of a list that keeps
            // several, "-N" takes it out.
            const std::string& word = action.argument;
            const char sign = !word.empty() && (word[0] == '+' || word[0] == '-') ? word[0] : 0;
            const std::string digits = sign != 0 ? word.substr(1) : word;
            const bool number = !digits.empty() && digits.size() < 10 &&
                                std::all_of(digits.begin(), digits.end(),
                                            [](unsigned char c) { return std::isdigit(c) != 0; });
            const int row = number ? std::atoi(digits.c_str()) : 0;
            if (row < 1 || row > widget->listRowCount()) {
                failure = widget->name() + " has no row " + digits;
                return false;
            }
            if (sign != 0 && !widget->multipleSelection()) {
                failure = widget->name() + " selects one row only";
                return false;
            }
            if (sign == '-' ? !widget->unselectListRow(row - 1)
                            : !widget->selectListRow(row - 1, sign == '+')) {
                failure = widget->name() + " row " + digits + " is not selected";
                return false;
            }
            run(*widget);
            return true;
        }
        case ActionKind::Answer: {
            if (popups.empty()) {
                failure = "there is no popup to answer";
                return false;
            }
            const Popup popup = popups.front();
            popups.pop_front();
            state().reportedPopups = std::min(state().reportedPopups, popups.size());
            if (popup.response != nullptr) popup.response(*gui::AnswerCode(action.target));
            return true;
        }
        case ActionKind::Expect: {
            if (action.expectation == gui::Expectation::Popup) {
                if (popups.empty() ||
                    popups.front().text.find(action.argument) == std::string::npos) {
                    failure = popups.empty()
                                  ? "no popup is shown"
                                  : "the popup says " + gui::ScriptWord(popups.front().text);
                    return false;
                }
                return true;
            }
            GTKObject* widget = find(action.target);
            if (widget == nullptr) {
                failure = "there is no widget " + action.target;
                return false;
            }
            switch (action.expectation) {
                case gui::Expectation::Shown:
                case gui::Expectation::Hidden:
                    if (widget->shown() == (action.expectation == gui::Expectation::Shown))
                        return true;
                    failure = widget->name() + (widget->shown() ? " is shown" : " is not shown");
                    return false;
                case gui::Expectation::Enabled:
                case gui::Expectation::Disabled: {
                    const bool on = widget->sensitive && !widget->lockedByConstraint;
                    if (on == (action.expectation == gui::Expectation::Enabled)) return true;
                    failure = widget->name() + (on ? " is enabled" : " is disabled");
                    return false;
                }
                case gui::Expectation::Value: {
                    const std::string value = valueOf(*widget);
                    if (value == action.argument && !widget->masked()) return true;
                    if (widget->masked() && widget->text == action.argument) return true;
                    failure = widget->name() + " shows " + gui::ScriptWord(value);
                    return false;
                }
                case gui::Expectation::Within: {
                    // The control stands in the tab or dialog, whether the user sees it now or
                    // a rule hides it.
                    for (const GTKObject* above = widget->parent(); above != nullptr;
                         above = above->parent()) {
                        if (above->name() == action.argument) return true;
                    }
                    failure = widget->name() + " is not within " + action.argument;
                    return false;
                }
                default: {
                    std::vector<GTKObject*> choices;
                    items(*widget, choices);
                    bool offered = false;
                    for (GTKObject* item : choices) {
                        if (item->name() == action.argument || item->text == action.argument) {
                            offered = offered || item->usable();
                        }
                    }
                    if (action.expectation == gui::Expectation::Rows) {
                        const std::string count = std::to_string(widget->listRowCount());
                        if (count == action.argument) return true;
                        failure = widget->name() + " has " + count + " rows";
                        return false;
                    }
                    if (offered == (action.expectation == gui::Expectation::Offers)) return true;
                    failure = widget->name() + (offered ? " offers " : " does not offer ") +
                              action.argument;
                    return false;
                }
            }
        }
        case ActionKind::Show: {
            GTKObject* widget = find(action.target);
            if (widget == nullptr) {
                failure = "there is no widget " + action.target;
                return false;
            }
            transcriptLine(shownLine(*widget, 1));
            for (std::size_t row = 0; row < widget->rows.size(); ++row) {
                std::string line = "    row " + std::to_string(row + 1) + ":";
                for (const std::string& column : widget->rows[row]) {
                    line += " " + gui::ScriptWord(column);
                }
                transcriptLine(line);
            }
            const bool window = widget->kind() == "WindowFrame" || widget->kind() == "DialogWindow";
            if (window) showControls(*widget, 2);
            // A menu shows what it offers: its items by name and text, those the user cannot
            // choose marked.
            std::vector<GTKObject*> choices;
            if (!window && widget->kind() != "NotebookSet") items(*widget, choices);
            for (const GTKObject* item : choices) {
                if (!item->visible) continue;
                transcriptLine("    option " + gui::ScriptWord(item->name()) + " " +
                               gui::ScriptWord(item->text) +
                               (item->sensitive && !item->lockedByConstraint ? "" : " (disabled)"));
            }
            return true;
        }
        case ActionKind::Close: {
            GTKObject* widget = find(action.target);
            if (widget == nullptr ||
                (widget->kind() != "DialogWindow" && widget->kind() != "WindowFrame" &&
                 widget->kind() != "FileSelection") ||
                !widget->visible) {
                failure = "there is no open window " + action.target;
                return false;
            }
            if (widget->kind() == "FileSelection") {
                if (widget->deleteHandler != nullptr) {
                    const CallbackScope scope(widget);
                    widget->deleteHandler();
                } else {
                    widget->visible = false;
                }
                return true;
            }
            // The close box runs the window's callback; without one the window just hides.
            if (widget->callback != nullptr) {
                run(*widget);
            } else if (widget->kind() == "WindowFrame") {
                RequestQuit();
            } else {
                widget->visible = false;
            }
            return true;
        }
        case ActionKind::Hover: {
            // The pointer enters a shown widget: its MouseInCallback runs (a tooltip filled then).
            GTKObject* widget = find(action.target);
            if (widget == nullptr || !widget->shown()) {
                failure = widget == nullptr ? "there is no widget " + action.target
                                            : widget->name() + " is not shown";
                return false;
            }
            if (widget->mouseInCallback != nullptr) {
                const CallbackScope scope(widget);
                widget->mouseInCallback();
            }
            return true;
        }
        case ActionKind::List: {
            // A tab's or dialog's feature list as the running plugin holds it: the lists are
            // filled in at start-up, so only the running process can tell what they name.
            const char* const* text = pDriverDirector->exportedText(action.target);
            transcriptLine("list " + gui::ScriptWord(action.target) + " " +
                           (text == nullptr    ? std::string("(none)")
                            : *text == nullptr ? std::string("(null)")
                                               : gui::ScriptWord(*text)));
            return true;
        }
        case ActionKind::Quit:
            return true;
    }
    return true;
}

const char* descriptorText(void* plugin, const char* symbol)
{
    auto* text = static_cast<const char* const*>(OwnSymbol(plugin, symbol));
    return text != nullptr ? *text : nullptr;
}

void noteProgramEnd()
{
    transcriptLine("program ended");
}

}  // namespace

}  // namespace kest::uikit

using kest::uikit::Log;

bool GetWidgetPropertyByName(const char* widget, const char* property, char* text,
                             std::size_t textSize, float* number, int* integer, bool* flag)
{
    GTKObject* found = GetWidgetByName(widget);
    return found != nullptr && property != nullptr &&
           found->getProperty(property, text, textSize, number, integer, flag);
}

bool SetWidgetPropertyByName(const char* widget, const char* property, const char* text, int first,
                             int second, float number)
{
    GTKObject* found = GetWidgetByName(widget);
    if (found == nullptr || property == nullptr) {
        Log(3,
            std::string("SetWidgetPropertyByName() - no widget ") + (widget ? widget : "(null)"));
        return false;
    }
    if (!found->setProperty(property, text, first, second, number)) return false;
    const std::string key = kest::uikit::Lower(property);
    // A spin box holds what it shows, also a value the plugin's code sets: a margin the unit's
    // switch converts is the margin shown, which the saved settings then hold.
    if (key == "value") found->number = kest::uikit::HeldAsShown(*found, found->number);
    // A widget that shows a feature hands a new value on to it; an entry's text is its value,
    // whichever property sets it (a name the plugin fills in as a dialog opens is what the
    // dialog then remembers).
    if (pFeatures != nullptr &&
        (key == "value" ||
         (found->kind() == "TextEntry" && (key == "widgettext" || key == "widgettextraw")))) {
        pFeatures->takeFromWidget(*found);
    }
    return true;
}

void ProcessPushButtonHelpInvocation(int, GTKObject* helpButton)
{
    kest::uikit::OpenHelpOf(helpButton);
}

GTKObject* GetWidgetByName(const char* widget)
{
    if (widget == nullptr || pDriverDirector == nullptr) return nullptr;
    return pDriverDirector->widget(widget);
}

bool EnableWindow(bool enable, const char* window)
{
    GTKObject* found = GetWidgetByName(window);
    if (found == nullptr) {
        Log(3, std::string("EnableWindow() - no window ") + (window ? window : "(null)"));
        return false;
    }
    found->sensitive = enable;
    found->startsInsensitive = false;
    return true;
}

bool PopupMessageDialog(int kind, PopupResponse response, const char* text)
{
    if (kind < 2 || kind > 4) {
        Log(2, "PopupMessageDialog() - unknown kind " + std::to_string(kind));
        return false;
    }
    kest::uikit::state().popups.push_back({kind, text != nullptr ? text : "", response});
    return true;
}

void CloseCurrentPopupDialog()
{
    auto& host = kest::uikit::state();
    if (host.popups.empty()) return;
    host.popups.pop_front();
    host.reportedPopups = std::min(host.reportedPopups, host.popups.size());
}

std::string CurrentPopupText()
{
    const auto& popups = kest::uikit::state().popups;
    return popups.empty() ? std::string() : popups.front().text;
}

std::vector<std::pair<int, std::string>> OpenPopups()
{
    std::vector<std::pair<int, std::string>> open;
    for (const auto& popup : kest::uikit::state().popups) open.emplace_back(popup.kind, popup.text);
    return open;
}

void ScriptNote(const char* text)
{
    if (text != nullptr) kest::uikit::transcriptLine("note " + kest::gui::ScriptWord(text));
}

int GetTokenNum(const std::string& list, const std::string& token, char separator,
                bool caseSensitive)
{
    int position = 0;
    std::size_t start = 0;
    const std::string wanted = caseSensitive ? token : kest::uikit::Lower(token);
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(separator, start), list.size());
        if (end > start) {
            ++position;
            const bool same = caseSensitive
                                  ? list.compare(start, end - start, wanted) == 0
                                  : kest::uikit::Lower(list.substr(start, end - start)) == wanted;
            if (same) return position;
        }
        start = end + 1;
    }
    return 0;
}

int GetTokenNum(const char* list, const char* token, char separator, bool caseSensitive)
{
    if (list == nullptr || token == nullptr) return 0;
    return GetTokenNum(std::string(list), std::string(token), separator, caseSensitive);
}

bool GetTokenN(const char* list, int n, char separator, std::string& token)
{
    if (list == nullptr || n < 0) return false;
    const std::string text = list;
    int index = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) {
            if (index == n) {
                token = text.substr(start, end - start);
                return true;
            }
            ++index;
        }
        start = end + 1;
    }
    return false;
}

std::string StripPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string StripPathExt(const std::string& path)
{
    std::string name = StripPath(path);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

std::string ParsePangoMarkupString(const std::string& markup)
{
    std::string text;
    for (std::size_t at = 0; at < markup.size();) {
        if (markup[at] == '<') {
            const std::size_t end = markup.find('>', at);
            if (end == std::string::npos) break;
            at = end + 1;
            continue;
        }
        if (markup[at] == '&') {
            const std::size_t end = markup.find(';', at);
            static const std::pair<const char*, const char*> entities[] = {
                {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&quot;", "\""}, {"&apos;", "'"}};
            bool replaced = false;
            if (end != std::string::npos) {
                const std::string entity = markup.substr(at, end - at + 1);
                for (const auto& [name, value] : entities) {
                    if (entity == name) {
                        text += value;
                        replaced = true;
                    }
                }
                if (!replaced && entity.size() > 3 && entity[1] == '#') {
                    const long code = std::strtol(entity.c_str() + 2, nullptr, 10);
                    if (code > 0 && code < 128) {
                        text += static_cast<char>(code);
                        replaced = true;
                    }
                }
            }
            if (replaced) {
                at = end + 1;
                continue;
            }
        }
        text += markup[at++];
    }
    return text;
}

namespace kest::uikit {
namespace {

// The command line's own options, which name no feature: the secure print passcode, how the
// files are taken, and saved settings to print with. False when the option is refused.
bool HostOption(const std::string& keyword, const std::string& value, bool hasValue)
{
    if (keyword == "Secure") {
        // As the model's Secure Print dialog takes it, its passcode entry included; a secure job
        // never goes out with less.
        if (!hasValue || jobTypeFeature == nullptr) return false;
        const PasscodeRule& rule = jobTypeFeature->commandLinePasscodes();
        std::string refused = rule.accepts(value) ? RuleTheWindowHolds("PassCode", value)
                                                  : "a secure passcode is " + rule.describe();
        if (!refused.empty()) {
            Log(2, "ProcessCommandLineOptions() - Secure=**** refused (" + refused + ")");
            return false;
        }
        jobTypeFeature->setPassword(value.c_str());
        jobTypeFeature->setDoSecurePasswd(false);
        return true;
    }
    if ((keyword == "Man" || keyword == "Relay") && !hasValue) {
        if (pDriverPDLWriter != nullptr) {
            pDriverPDLWriter->setSourceHandling(keyword == "Man"
                                                    ? PostscriptPDLWriter::SourceHandling::ManPage
                                                    : PostscriptPDLWriter::SourceHandling::Relay);
        }
        return true;
    }
    if (keyword == "s") {
        return hasValue && zoltRead != nullptr &&
               zoltRead->parseZoltSettingsFile(value.c_str(), false);
    }
    return false;
}

// The options are refused; the reason was logged where it was found.
bool Refused()
{
    if (pDriverGlobals != nullptr) pDriverGlobals->setOptionsRefused(true);
    return false;
}

bool Refuse(const std::string& what)
{
    Log(2, "ProcessCommandLineOptions() - " + what);
    return Refused();
}

// The rules are held while the settings files and the command line's options are set, and run
// once over all of them when this ends (refused or not), so that no rule acts on a half-made
// set and the order of the options changes nothing.
class HeldRules {
  public:
    HeldRules()
    {
        if (pFeatures != nullptr) pFeatures->holdConstraints();
    }
    HeldRules(const HeldRules&) = delete;
    HeldRules& operator=(const HeldRules&) = delete;
    ~HeldRules() { release(); }
    // Each select feature's option before the rules ran. The one-way selections of the features
    // `given` then judge the whole set again.
    std::map<std::string, int> release(const std::set<std::string>& given = {})
    {
        std::map<std::string, int> before;
        if (pFeatures == nullptr || released_) return before;
        released_ = true;
        for (const auto& [keyword, feature] : pFeatures->all())
            if (feature.kind == QelFeature::Kind::Select) before.emplace(keyword, feature.index);
        pFeatures->releaseConstraints();
        if (!given.empty()) pFeatures->judgeGivenByTheRules(given);
        return before;
    }

  private:
    bool released_ = false;
};

// Whether the rules disable the option the feature was given: it still holds it, locked, or the
// rules took it away for that (the choice gave way to the default).
bool Disabled(const QelFeature& feature, int given)
{
    return (feature.index == given && feature.lockedOptions.count(given) != 0) ||
           pFeatures->displaced(feature.keyword, given);
}

// Who refuses: the command line's options, or a settings file given with the job.
std::string SourceRefused(const std::string& source)
{
    return (source.empty() ? "option" : "settings file " + source) + " refused: ";
}

// The options asked for against the model's rules, once all are set and the rules have run over
// them. A job type the rules disable or put back (a fax without the fax unit, a saved job
// without job storage) would print as another job, and an option the rules disable is one the
// window would not let the user choose: both refused, naming the rule (and the option given, for
// the window copy or main feature set with it). Any other option the rules changed is logged and
// the job prints with the rules' choice, as the window would have it; so is every other change
// the rules made, from the value the files and options left.
bool KeepsTheRules(const std::vector<AskedOption>& chosen,
                   const std::vector<AskedOption>& fromFiles,
                   const std::map<std::string, int>& before)
{
    // What a settings file given with the job chose is judged as the command line's choice is; a
    // change the rules made to it is logged with the others below.
    for (const AskedOption& option : fromFiles) {
        QelFeature* feature = pFeatures != nullptr ? pFeatures->find(option.keyword) : nullptr;
        if (feature == nullptr) continue;
        const int asked = feature->optionIndex(option.value);
        const bool changed = feature->index != asked;
        if ((option.keyword == "JobType" && changed) || Disabled(*feature, asked)) {
            const std::string named = option.keyword + "=" + option.value;
            const std::string rule = pFeatures->ruleAgainst(option.keyword, asked);
            return Refuse(
                SourceRefused(option.source) +
                (option.givenAs.empty() ? named : option.givenAs + " (with " + named + ")") +
                " is not allowed by the model's rules" + (rule.empty() ? "" : " (" + rule + ")"));
        }
    }
    for (const AskedOption& option : chosen) {
        const std::string& keyword = option.keyword;
        QelFeature* feature = pFeatures != nullptr ? pFeatures->find(keyword) : nullptr;
        if (feature == nullptr) continue;
        const int asked = feature->optionIndex(option.value);
        const bool changed = feature->index != asked;
        const bool disabled = Disabled(*feature, asked);
        const std::string named = keyword + "=" + option.value;
        if ((keyword == "JobType" && changed) || disabled) {
            const std::string rule = pFeatures->ruleAgainst(keyword, asked);
            return Refuse(
                "option refused: " +
                (option.givenAs.empty() ? named : option.givenAs + " (with " + named + ")") +
                " is not allowed by the model's rules" + (rule.empty() ? "" : " (" + rule + ")"));
        }
        // The feature set with a given one is logged as the rules' other changes are.
        if (changed) {
            Log(option.givenAs.empty() ? 2 : 3,
                "ProcessCommandLineOptions() - " + named + " changed to " +
                    OptionNamed(*feature, feature->index) + " by the model's rules");
        }
    }
    for (const auto& entry : before) {
        const std::string& keyword = entry.first;
        const int index = entry.second;
        const bool asked = std::any_of(chosen.begin(), chosen.end(), [&](const auto& option) {
            return option.keyword == keyword;
        });
        const QelFeature* feature = pFeatures->find(keyword);
        if (asked || feature == nullptr || feature->index == index) continue;
        Log(3, "ProcessCommandLineOptions() - " + keyword + "=" + OptionNamed(*feature, index) +
                   " changed to " + OptionNamed(*feature, feature->index) +
                   " by the model's rules");
    }
    return true;
}

// The custom size's features.
constexpr const char* kCustomSizes[] = {"CustomPaperWidth", "CustomPaperHeight"};

// The range the window's custom size frame (or a length's spin box) holds the length to, in the
// unit it is read in; false when the window has no such spin box with limits.
bool CustomSizeRange(const std::string& keyword, float& low, float& high)
{
    const GTKObject* spin = GetWidgetByName(keyword.c_str());
    return spin != nullptr && spin->kind() == "SpinBox" && SpinBoxRange(*spin, low, high);
}

// Where the job's options and settings files set a custom size (or its unit), a paper size or
// another length or unit: the source that set each last, "" for the command line or the settings
// file's path.
using LengthSources = std::map<std::string, std::string>;

// The paper size features whose last option is the custom size (the paper store's and the
// advanced paper dialog's).
constexpr const char* kPaperSizes[] = {"QelPaperSize", "AdvPaperSize"};

bool IsPaperSize(const std::string& keyword)
{
    return std::find(std::begin(kPaperSizes), std::end(kPaperSizes), keyword) !=
           std::end(kPaperSizes);
}

bool IsUnitOfLengths(const std::string& keyword)
{
    return std::any_of(LengthUnits().begin(), LengthUnits().end(),
                       [&](const LengthUnit& unit) { return keyword == unit.units; });
}

void NoteLength(LengthSources& sources, const std::string& keyword, const std::string& source)
{
    if (LengthUnitOf(keyword) != nullptr || IsUnitOfLengths(keyword) || IsPaperSize(keyword))
        sources[keyword] = source;
}

// The source a log line names: the queue's stored settings, or the settings file given.
std::string SourceNamed(const std::string& source)
{
    return source.empty() ? "the queue" : source;
}

// The units of the lengths as the job's sources leave them, one source after another (each
// settings file, then the command line's own options). A source that changes a unit converts the
// lengths in that unit that it does not give itself, those of the queue's stored settings (or
// the defaults) and those an earlier settings file gave in its own unit, as the window's switch
// of the unit converts them: the same sheet and the same margins in the new unit, not a length
// the job asked for. The custom size converts as its frame does (Features::ConvertCustomSize: to
// hundredths, held to the frame's limits there), a margin or tab margin as the plugins' switch
// does (multiplied or divided, then held by its spin box to the decimals it shows and its limits:
// HeldAsShown). A length a source gives is read in the unit the sources leave and judged.
class LengthUnitsOfTheJob {
  public:
    LengthUnitsOfTheJob()
    {
        for (const LengthUnit& unit : LengthUnits()) units_.push_back(Units(unit));
    }
    // After a source (`source`: "" the command line, else the settings file's path), with every
    // source's length settings so far noted in `given`.
    void tookSource(const LengthSources& given, const std::string& source)
    {
        for (std::size_t u = 0; u < LengthUnits().size(); ++u) {
            const LengthUnit& unit = LengthUnits()[u];
            const int units = Units(unit);
            if (units != units_[u] && units >= 0 && units_[u] >= 0 && units <= 1 &&
                units_[u] <= 1) {
                convert(unit, units_[u], units, given, source);
            }
            units_[u] = units;
        }
    }

  private:
    static int Units(const LengthUnit& unit)
    {
        const QelFeature* units = pFeatures != nullptr ? pFeatures->find(unit.units) : nullptr;
        return units != nullptr ? units->index : -1;
    }
    static void convert(const LengthUnit& unit, int from, int to, const LengthSources& given,
                        const std::string& source)
    {
        float low = 0.0f, high = 0.0f;
        for (const char* keyword : unit.lengths) {
            const auto gave = given.find(keyword);
            QelFeature* length = pFeatures->find(keyword);
            if ((gave != given.end() && gave->second == source) || length == nullptr ||
                length->kind != QelFeature::Kind::Spin)
                continue;
            // The frame's sizes convert only where the window has the frame.
            if (unit.frame && !CustomSizeRange(keyword, low, high)) continue;
            const float before = length->number;
            if (unit.frame) {
                pFeatures->ConvertCustomSize(keyword, to);
            } else {
                const double value = static_cast<double>(before);
                float converted =
                    static_cast<float>(to == 1 ? value * unit.perInch : value / unit.perInch);
                // As the window's switch leaves it: the length its spin box shows.
                if (const GTKObject* spin = GetWidgetByName(keyword); spin != nullptr)
                    converted = HeldAsShown(*spin, converted);
                pFeatures->setValue(keyword, converted, nullptr, 1);
            }
            Log(3, std::string("ProcessCommandLineOptions() - ") + keyword + "=" +
                       ShortNumber(before) + " " + unit.words[from] + " of " +
                       SourceNamed(gave != given.end() ? gave->second : "") + " converted to " +
                       ShortNumber(pFeatures->find(keyword)->number) + " " + unit.words[to] +
                       ", as the unit changed");
        }
    }
    std::vector<int> units_;
};

// A custom width or height that the job's command line or settings files set is held to the
// limits the window's custom size frame holds a typed size to, in the unit it is read in, and so is
// a margin whose spin box gives its limits as a length (line D's and E's: 5 inches, 12.7
// centimetres): a length the window would not take is refused, never brought within, since a sheet
// other than the one asked for is a wrong print. What the queue stores is not judged, also where a
// unit given with the job converted it.
bool WithinTheLengthLimits(const LengthSources& sources)
{
    for (const LengthUnit& unit : LengthUnits()) {
        for (const char* keyword : unit.lengths) {
            const auto source = sources.find(keyword);
            const QelFeature* length = pFeatures != nullptr ? pFeatures->find(keyword) : nullptr;
            const GTKObject* spin = GetWidgetByName(keyword);
            float low = 0.0f, high = 0.0f;
            if (source == sources.end() || length == nullptr || spin == nullptr ||
                !LimitsInPoints(unit, *spin) || !CustomSizeRange(keyword, low, high) ||
                (length->number >= low && length->number <= high)) {
                continue;
            }
            const QelFeature* units = pFeatures->find(unit.units);
            const std::string in = unit.words[units != nullptr && units->index == 1 ? 1 : 0];
            const std::string shown =
                keyword + std::string("=") + ShortNumber(length->number) + " " + in;
            if (unit.frame) {
                return Refuse(SourceRefused(source->second) + shown +
                              " is outside the custom size frame's limits, " + ShortNumber(low) +
                              " to " + ShortNumber(high) + " " + in);
            }
            return Refuse(SourceRefused(source->second) + shown + " (the window's control takes " +
                          ShortNumber(low) + " to " + ShortNumber(high) + " " + in + ")");
        }
    }
    return true;
}

// A model whose window has no custom size frame takes no custom size: nothing in its window can
// give one. Once the copies follow their main features, a paper size left on its custom option by
// the job's command line or a settings file given with it is refused, and so is a custom width or
// height on the command line (no control of the window sets it). A settings file may hold the
// width and height the window saves with every other feature: they print nothing unless the
// custom size is chosen.
bool TakesNoCustomSizeWithoutItsFrame(const LengthSources& sources)
{
    float low = 0.0f, high = 0.0f;
    if (pFeatures == nullptr || CustomSizeRange(kCustomSizes[0], low, high)) return true;
    const std::string why =
        " asks for a custom size, and the model's window has no custom size "
        "frame to give one";
    for (const char* keyword : kPaperSizes) {
        const auto source = sources.find(keyword);
        const QelFeature* size = pFeatures->find(keyword);
        if (source == sources.end() || size == nullptr || size->options.empty() ||
            size->index != static_cast<int>(size->options.size()) - 1 ||
            size->options.back().keyword.find("Custom") == std::string::npos)
            continue;
        return Refuse(SourceRefused(source->second) + keyword + "=" +
                      OptionNamed(*size, size->index) + why);
    }
    for (const char* keyword : kCustomSizes) {
        const auto source = sources.find(keyword);
        const QelFeature* size = pFeatures->find(keyword);
        if (source != sources.end() && source->second.empty() && size != nullptr)
            return Refuse(SourceRefused("") + keyword + "=" + ShortNumber(size->number) + why);
    }
    return true;
}

// What the model's window derives from a choice in its callbacks (a custom size too small for
// the duplex unit, a colour mode the accounting set-up forces) is derived from what the job gave,
// before the rules run on it: the plugin's "DeriveFromJobSettings" (looked up by name in the
// plugin, then the libraries its definitions loaded) sets it as those callbacks do. Each change
// is logged; an option the command line asked for and the model derived otherwise is judged as
// derived.
void DeriveFromTheJob(std::vector<AskedOption>& chosen)
{
    if (pFeatures == nullptr || pDriverDirector == nullptr) return;
    void* symbol = pDriverDirector->ownSymbol("DeriveFromJobSettings");
    if (symbol == nullptr) return;
    std::map<std::string, int> held;
    for (const auto& [keyword, feature] : pFeatures->all())
        if (feature.kind == QelFeature::Kind::Select) held.emplace(keyword, feature.index);
    reinterpret_cast<void (*)()>(symbol)();
    for (const auto& [keyword, index] : held) {
        const QelFeature* feature = pFeatures->find(keyword);
        if (feature == nullptr || feature->index == index) continue;
        const std::string derived = OptionNamed(*feature, feature->index);
        Log(3, "ProcessCommandLineOptions() - " + keyword + "=" + OptionNamed(*feature, index) +
                   " changed to " + derived +
                   ", as the model's window derives it from the job's settings");
        for (AskedOption& option : chosen)
            if (option.keyword == keyword) option.value = derived;
    }
}

}  // namespace
}  // namespace kest::uikit

bool ProcessCommandLineOptions(std::vector<std::string>& options)
{
    kest::uikit::HeldRules rules;
    // Where the custom size and the other lengths and their units were set, judged once all is set.
    kest::uikit::LengthSources lengths;
    kest::uikit::GivenChoices choices;
    // What the job's own options and settings files set is held to the window's controls and
    // noted as given with the job; the queue's stored settings were read before.
    const kest::uikit::JobSettingsScope jobSettings;
    kest::uikit::LengthUnitsOfTheJob lengthUnits;
    // The settings files first (-oJT, then each -os in its order), so that the command line's
    // own options override what they hold.
    if (pDriverGlobals != nullptr && !pDriverGlobals->getJobTicket().empty()) {
        const std::string& ticket = pDriverGlobals->getJobTicket();
        if (zoltRead == nullptr || !zoltRead->parseZoltSettingsFile(ticket.c_str(), false)) {
            // A file refused for a value has said why, naming the file.
            if (kest::uikit::lastAppliedSettings().refused) return kest::uikit::Refused();
            return kest::uikit::Refuse(
                "job ticket refused (not a settings file of an older "
                "model): " +
                ticket);
        }
        for (const auto& setting : kest::uikit::lastAppliedSettings().taken)
            kest::uikit::NoteLength(lengths, setting.first, ticket);
        lengthUnits.tookSource(lengths, ticket);
        choices.tookSettingsFile(ticket);
    }
    // Then the installable options, the others and the job type last, each in the order given;
    // the rules run once over the whole set, so the job is the same whatever the order of the
    // command line, and a job type the rules refuse is refused by a rule that holds for the
    // whole command line.
    const auto rank = [](const std::string& option) {
        if (option.rfind("s=", 0) == 0) return 0;
        if (option.rfind("InstOpt", 0) == 0) return 1;
        return option.rfind("JobType=", 0) == 0 ? 3 : 2;
    };
    std::vector<std::string> ordered = options;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    // The option each select feature was last asked for, in the order first asked.
    std::vector<kest::uikit::AskedOption> chosen;
    const auto& removed =
        pDriverGlobals != nullptr ? pDriverGlobals->removedOptions() : std::vector<std::string>{};
    const auto isRemoved = [&](const std::string& name) {
        return std::find(removed.begin(), removed.end(), name) != removed.end();
    };
    for (const std::string& option : ordered) {
        const std::size_t equals = option.find('=');
        const std::string keyword = option.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : option.substr(equals + 1);
        const bool removedOption = isRemoved(keyword) || isRemoved(value);
        QelFeature* feature = pFeatures != nullptr ? pFeatures->find(keyword) : nullptr;
        // "-oOptions" asks for the option list, which the run goes on to (kestrun's usage and the
        // plugin's option help, a job of its own on the models that print it): no error of the
        // command line, and nothing else of it is set.
        if (keyword == "Options" && equals == std::string::npos && feature == nullptr) {
            Log(4, "ProcessCommandLineOptions() - Options: the option list is asked for");
            if (pDriverGlobals != nullptr) pDriverGlobals->setOptionsRefused(true);
            return false;
        }
        bool accepted = false;
        if (feature == nullptr && !removedOption) {
            accepted = kest::uikit::HostOption(keyword, value, equals != std::string::npos);
            if (accepted && keyword == "s") {
                for (const auto& setting : kest::uikit::lastAppliedSettings().taken)
                    kest::uikit::NoteLength(lengths, setting.first, value);
                lengthUnits.tookSource(lengths, value);
                choices.tookSettingsFile(value);
            }
        }
        if (const char* window = choices.windowThatSets(keyword);
            feature != nullptr && !removedOption && window != nullptr) {
            return kest::uikit::Refuse("option refused: " + option +
                                       " is set in the window only (" + window + ")");
        }
        // A value the feature or the window's control of it would not take is refused before it
        // is set: a text is never cut to fit, and the control of a window the plugin builds after
        // the command line judges it all the same.
        if (feature != nullptr && equals != std::string::npos && !removedOption &&
            feature->kind != QelFeature::Kind::Select) {
            const std::string rule = kest::uikit::RuleTheWindowHolds(keyword, value);
            if (!rule.empty()) {
                return kest::uikit::Refuse("option refused: " + keyword + "=" +
                                           kest::uikit::Shown(keyword, value) + " (" + rule + ")");
            }
        }
        if (feature != nullptr && equals != std::string::npos && !removedOption) {
            switch (feature->kind) {
                case QelFeature::Kind::Select: {
                    // Print scripts and spooler settings written before an option was renamed
                    // still choose it by its former name.
                    int index = -1;
                    std::string named = value;
                    // Options named by numbers take the number given, as the window's slider
                    // shows it.
                    if (std::string refusal;
                        kest::uikit::ReadNumberedOption(keyword, *feature, value, index, refusal)) {
                        if (index < 0) return kest::uikit::Refuse("option refused: " + refusal);
                        named = feature->options[static_cast<std::size_t>(index)].keyword;
                    } else if ((index = feature->optionIndex(value)) < 0 &&
                               (index = feature->formerOptionIndex(value)) >= 0) {
                        named = feature->options[static_cast<std::size_t>(index)].keyword;
                        Log(3, "ProcessCommandLineOptions() - " + keyword + "=" + value +
                                   " read as " + keyword + "=" + named +
                                   " (the option's former name)");
                    }
                    accepted = index >= 0 && !isRemoved(named) &&
                               pFeatures->setWithIndex(keyword, index, 1);
                    const auto earlier =
                        std::find_if(chosen.begin(), chosen.end(),
                                     [&](const auto& asked) { return asked.keyword == keyword; });
                    if (earlier != chosen.end()) chosen.erase(earlier);
                    chosen.push_back({keyword, named});
                    break;
                }
                case QelFeature::Kind::Spin: {
                    float number = 0.0f;
                    if (const std::string refusal =
                            kest::uikit::GivenNumberRefusal(keyword, *feature, value, number);
                        !refusal.empty()) {
                        return kest::uikit::Refuse("option refused: " + refusal);
                    }
                    accepted = pFeatures->setValue(keyword, number, nullptr, 1);
                    break;
                }
                case QelFeature::Kind::Edit:
                    accepted = pFeatures->setValue(keyword, 0.0f, value.c_str(), 1);
                    break;
                case QelFeature::Kind::None: {
                    GTKObject* entry = GetWidgetByName(keyword.c_str());
                    if (entry != nullptr && entry->kind() == "TextEntry") {
                        entry->text = value;
                        accepted = true;
                    }
                    break;
                }
            }
        }
        if (!accepted && keyword == "s" && equals != std::string::npos) {
            // A file refused for a value has said why, naming the file; else the option says it.
            if (kest::uikit::lastAppliedSettings().refused) return kest::uikit::Refused();
            return kest::uikit::Refuse("option refused: s=" + value);
        }
        // A feature the model's start-up took off the command line is its window's choice: the
        // settings the window saves carry it, and the log says so.
        if (!accepted && feature != nullptr && isRemoved(keyword)) {
            return kest::uikit::Refuse(
                "option refused: " + keyword +
                (equals == std::string::npos ? "" : "=" + kest::uikit::Shown(keyword, value)) +
                " is set in the window only on this model (a settings file the window saved "
                "carries it: -os=FILE)");
        }
        // An option the model's start-up took off the command line (the envelopes of a model
        // without them): the log names it and the rule that disables it in the window.
        if (!accepted && feature != nullptr && equals != std::string::npos && isRemoved(value)) {
            const int index = feature->optionIndex(value);
            const std::string rule = index >= 0 ? pFeatures->ruleAgainst(keyword, index) : "";
            return kest::uikit::Refuse(
                "option refused: " + keyword + "=" + value +
                (rule.empty() ? " is not offered on this model"
                              : " is not allowed by the model's rules (" + rule + ")"));
        }
        if (!accepted) return kest::uikit::Refuse("option refused: " + keyword);
        if (feature != nullptr && kest::uikit::SetInTheWindowOnly(keyword)) {
            Log(3, "ProcessCommandLineOptions() - " + keyword +
                       " is set in the window only on this model: a job printed without the "
                       "window does not carry it");
        }
        if (feature != nullptr && pDriverGlobals != nullptr)
            pDriverGlobals->noteGivenWithJob(keyword);
        if (feature != nullptr) kest::uikit::NoteLength(lengths, keyword, "");
    }
    lengthUnits.tookSource(lengths, "");
    if (!kest::uikit::WithinTheLengthLimits(lengths)) return false;
    choices.tookCommandLine(chosen);
    if (!kest::uikit::TakesNoCustomSizeWithoutItsFrame(lengths)) return false;
    kest::uikit::DeriveFromTheJob(chosen);
    const auto before = rules.release(choices.givenToTheRules());
    choices.rejoin(before);
    return kest::uikit::KeepsTheRules(chosen, choices.givenByFiles(chosen, before), before);
}

void AssembleKDWHeaderInfo(std::string& header, long length)
{
    kest::TransmitHeaderFields fields;
    if (pDriverGlobals != nullptr) {
        fields.destination = pDriverGlobals->getQueueDestination();
        fields.queueTypeDigit = kest::TransmitQueueTypeDigit(pDriverGlobals->getTargetQueueType());
        fields.user = pDriverGlobals->getCurrentUserName();
        fields.lpdQueue = pDriverGlobals->getLPDQueue();
        const auto& files = pDriverGlobals->targetFiles();
        fields.printFile = files.empty() ? "./hosts" : files.front();
    }
    fields.title = fields.printFile;
    header = kest::TransmitHeader(fields, length);
}

bool GetCurrentUserName(char* buffer, std::size_t size)
{
    if (buffer == nullptr || size == 0) return false;
    buffer[0] = '\0';
    if (pDriverGlobals == nullptr || pDriverGlobals->getCurrentUserName().empty()) return false;
    const std::string& user = pDriverGlobals->getCurrentUserName();
    const std::size_t length = std::min(user.size(), size - 1);
    user.copy(buffer, length);
    buffer[length] = '\0';
    return true;
}

void GetLocalIPHostname(std::string& name)
{
    char host[256] = {};
    name.clear();
    if (::gethostname(host, sizeof host - 1) == 0) {
        for (const char* c = host; *c != '\0'; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '.' || *c == '-' || *c == '_')
                name += *c;
        }
    }
    if (name.empty()) name = "localhost";
}

extern "C" {

void gtk_main_quit()
{
    kest::uikit::RequestQuit();
}

void gtk_exit(int status)
{
    std::exit(status);
}

void gtk_menu_shell_insert(void* menuShell, void* child, int position)
{
    auto* shell = static_cast<GTKObject*>(menuShell);
    auto* item = static_cast<GTKObject*>(child);
    if (shell != nullptr && item != nullptr && item->parent() == nullptr) {
        shell->insertChild(item, position);
    }
}

// The host's objects are their own types; the cast hands the instance back unchanged.
void* g_type_check_instance_cast(void* instance, unsigned long)
{
    return instance;
}

int UIKitRunHost(GlobalDriverInfo* info, const char* pluginPath)
{
    using namespace kest::uikit;
    if (info == nullptr || pluginPath == nullptr) return 1;
    pDriverGlobals = info;
    if (pDriverDirector == nullptr) pDriverDirector = new ComponentDirector;
    if (pFeatures == nullptr) pFeatures = new Features;
    if (pEmptyString == nullptr) pEmptyString = new std::string;
    if (zoltRead == nullptr) zoltRead = new ZoltRead;
    if (pHelpBrowser == nullptr) pHelpBrowser = new HelpBrowser;
    if (pDriverPDLWriter == nullptr) pDriverPDLWriter = new PostscriptPDLWriter;
    if (jobTypeFeature == nullptr) jobTypeFeature = new JobTypeFeature;
    pDriverDirector->registerResource("PostscriptPDLWriter", pDriverPDLWriter);
    // The printer status session, kept for the process like the writer.
    if (pDriverDirector->fetchResource("BiDiSession") == nullptr) {
        pDriverDirector->registerResource("BiDiSession", new SnmpSession);
    }
    // The queue's printer is the status address until the plugin's saved settings say otherwise.
    if (!info->getTargetAddress().empty()) {
        pDriverDirector->presetWidgetText("BiDiIPAddress", info->getTargetAddress());
    }
    // Libraries that open the status session at load (before any window exists) find the
    // queue's printer as "PrinterIPAddress", unless the queue's settings switch status off. The
    // buffer is the size the plugins write a changed address into; it is the host's for the
    // process, whether or not a plugin registers an address of its own in its place.
    if (!info->getTargetAddress().empty() &&
        pDriverDirector->fetchResource("PrinterIPAddress") == nullptr &&
        !kest::uikit::StatusSwitchedOff(info->getQueueSettings())) {
        static char address[kest::uikit::kPrinterAddressSize];
        std::snprintf(address, sizeof address, "%s", info->getTargetAddress().c_str());
        pDriverDirector->registerResource("PrinterIPAddress", address);
    }
    // The queue's saved settings, kept for the process as the plugins expect.
    if (!info->getQueueSettings().empty() && pZOLT == nullptr) {
        pZOLT = new char[info->getQueueSettings().size() + 1];
        info->getQueueSettings().copy(pZOLT, info->getQueueSettings().size());
        pZOLT[info->getQueueSettings().size()] = '\0';
    }
    pFeatures->setDirector(pDriverDirector);
    pDriverDirector->setInstallRoot(info->getExecutableLocation());

    // Lazy: older plugins may name functions that a library of their GUI definition brings.
    void* plugin = dlopen(pluginPath, RTLD_LAZY | RTLD_GLOBAL);
    if (plugin == nullptr) {
        const char* error = dlerror();
        Log(1, std::string("UIKitRunHost() - cannot load the plugin ") + pluginPath + ": " +
                   (error != nullptr ? error : ""));
        return 1;
    }
    const char* version = descriptorText(plugin, "_CorvaneSOVersion");
    const char* display = descriptorText(plugin, "_CorvaneSODisplayName");
    const char* exports = descriptorText(plugin, "_CorvaneSOExportList");
    const char* entryName = descriptorText(plugin, "_CorvaneSOInitializeFunction");
    if (version == nullptr || display == nullptr || exports == nullptr || entryName == nullptr) {
        Log(1, std::string("UIKitRunHost() - the plugin has no descriptor: ") + pluginPath);
        return 1;
    }
    Log(4, std::string("Loaded ") + pluginPath + " - " + display + " " + version);
    pDriverDirector->setPlugin(plugin, exports);
    // The settings files carry the special pages of a plugin that keeps them.
    auto& hooks = kest::uikit::specialPagesHooks();
    hooks.write = reinterpret_cast<bool (*)()>(OwnSymbol(plugin, "ProcessZOLTSpecialPages"));
    hooks.read = reinterpret_cast<bool (*)()>(OwnSymbol(plugin, "UpdateZOLTSpecialPages"));
    hooks.entryFeatures =
        reinterpret_cast<const char* (*)()>(OwnSymbol(plugin, "SpecialPagesEntryFeatures"));
    auto entry = reinterpret_cast<bool (*)(GlobalDriverInfo*)>(OwnSymbol(plugin, entryName));
    if (entry == nullptr || !ListHolds(exports, entryName)) {
        Log(1, std::string("UIKitRunHost() - the plugin lacks its entry ") + entryName);
        return 1;
    }
    static const bool noted = std::atexit(noteProgramEnd) == 0;
    (void)noted;
    if (!entry(info)) return 0;
    info->setUIInitializedFlag(true);
    // What the window shows as it starts is what a dialog cancelled before it ever remembered
    // its list goes back to.
    pFeatures->rememberStart();
    HostScript script;
    // A script that stopped at an action the user could not take did not do what was asked:
    // nothing was printed or saved.
    const bool completed = kest::gui::RunScriptFromSettings(
        [&](const std::string& text, const kest::gui::Transcript& transcript) {
            return kest::gui::RunScript(text, transcript, script, kModule);
        },
        kModule);
    if (info->printPending()) {
        Log(1, "UIKitRunHost() - the window closed without printing the job its Print asked for");
        return 1;
    }
    if (info->settingsUnsaved()) {
        Log(1, "UIKitRunHost() - the window closed without saving the settings its OK asked for");
        return 1;
    }
    return completed ? 0 : 1;
}

}  // extern "C"

void QelGtkObject::QelObjectdInit()
{
    if (pFeatures == nullptr) pFeatures = new Features;
    pFeatures->setDirector(pDriverDirector);
}

int QelGtkObject::parseQelGuiFile(const char* text)
{
    QelObjectdInit();
    return pFeatures->load(text) ? 1 : 0;
}

namespace {

std::vector<std::string>& CustomBookletOptions()
{
    static std::vector<std::string> options;
    return options;
}

}  // namespace

bool Booklet_AppendCustomOptions(const char* option)
{
    if (option == nullptr || *option == '\0') {
        Log(2, "Booklet_AppendCustomOptions() - an option without a name is not added");
        return false;
    }
    std::vector<std::string>& options = CustomBookletOptions();
    if (std::find(options.begin(), options.end(), option) == options.end())
        options.emplace_back(option);
    return true;
}

const std::vector<std::string>& BookletCustomOptions()
{
    return CustomBookletOptions();
}
