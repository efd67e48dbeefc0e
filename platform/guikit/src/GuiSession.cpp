/*
 * Keeps a tree of widgets bound to features and lets a script act on it as a user would, writing
 * what would be seen to a transcript. Create builds the tree and refuses it as a whole if a check
 * fails. During run, perform finds a widget, tests that it can be used, stores the edit in it and
 * calls the change callback, which comes back through applyEdit to write the feature. Visibility,
 * state and values are read from the features whenever they are needed, so widgets hold no copy
 * that could go stale. Only the open state of windows and the reported mark of popups are
 * remembered, to report each change once.
 */
#include <basekit/Logging.h>
#include <basekit/TypedNumber.h>
#include <features/ConcealedValues.h>
#include <features/CoreFeature.h>
#include <features/CoreFeatureSet.h>
#include <features/DriverFeatureDynamicGroup.h>
#include <features/DriverFeatureStaticGroup.h>
#include <features/FeatureTypes.h>
#include <features/GivenText.h>
#include <guikit/GuiSession.h>
#include <guikit/WidgetPath.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kest::gui {

namespace {

constexpr const char* kModule = "GUILibrary";

// A flag of a feature; `fallback` when the feature has none (static groups have no flags).
bool flag(CoreFeature* feature, const char* key, bool fallback)
{
    bool value = fallback;
    if (feature == nullptr || !feature->getFeatureProperty(key, value)) return fallback;
    return value;
}

int intValue(CoreFeature* feature, const char* key)
{
    int value = 0;
    if (feature != nullptr) feature->getFeatureProperty(key, value);
    return value;
}

// A null feature reads as empty text, which is how title() comes to fall back on the label for a
// window without a feature.
std::string textValue(CoreFeature* feature, const char* key)
{
    std::string value;
    if (feature != nullptr) feature->getFeatureProperty(key, value);
    return value;
}

// %g keeps at most six significant digits and drops trailing zeros: 2.50 becomes 2.5 and 1234567
// becomes 1.23457e+06. A script that expects the value of a float entry has to give it in this
// form.
std::string formatFloat(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Stands in -1 for a null feature, so callers can compare types without a null check of their own.
int featureType(const CoreFeature* feature)
{
    return feature != nullptr ? feature->getFeatureType() : -1;
}

// Relies on the order of the FEATURE_TYPE constants: whatever lies between the two bounds counts
// as holding a value, and so would a type added between them. Create uses the test for labels,
// rows() to decide which members it has to save.
bool holdsValue(int type)
{
    return type >= FEATURE_TYPE_MULTISELECT && type <= FEATURE_TYPE_FLOATENTRY;
}

// Always quoted, with the escapes of the script syntax.
std::string quoted(std::string_view text)
{
    // ScriptWord may return a text without quotes, and the first character tells whether it did.
    // front() needs a word that is not empty.
    const std::string word = ScriptWord(text);
    return word.front() == '"' ? word : '"' + word + '"';
}

std::string indent(int depth)
{
    return std::string(static_cast<std::size_t>(depth) * 2, ' ');
}

// Succeeds only if the whole text is one number: 12 and -3 are read, while 12a, +3, a leading
// space, an empty text and a number too large for int are refused. value means something only
// after true, since 12a has already stored 12 when the check of the rest fails.
bool parseInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end;
}

// A number typed into an entry: the one typed reading of every window and every number given with
// a job (basekit/TypedNumber.h), clamped into the feature's range where it has one. False for a
// text that is no number, decimals typed into a whole number, and a number past what the feature
// can hold without a range.
bool typedInt(const std::string& text, CoreFeature* feature, int& value)
{
    const kest::TypedNumber typed = kest::ReadTypedNumber(text);
    if (!typed.read || typed.decimals > 0) return false;
    const int low = intValue(feature, "IntMinValue");
    const int high = intValue(feature, "IntMaxValue");
    double number = typed.value;
    // A range counts only when low is below high, so two equal limits, such as 0 and 0, mean no
    // range. The clamp works on the double, before the cast: with limits 1 and 99 the text
    // 5000000000 becomes 99, while without a range it fails the next check.
    if (low < high)
        number = std::clamp(number, static_cast<double>(low), static_cast<double>(high));
    // Casting a double that int cannot hold is undefined, so the limits are tested first. The test
    // is written as a negation because NaN fails both comparisons and is refused that way.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()))
        return false;
    value = static_cast<int>(number);
    return true;
}

bool typedFloat(const std::string& text, CoreFeature* feature, float& value)
{
    const kest::TypedNumber typed = kest::ReadTypedNumber(text);
    if (!typed.read) return false;
    // The limits start out equal, which counts as no range.
    float low = 0.0f, high = 0.0f;
    feature->getFeatureProperty("FloatMinValue", low);
    feature->getFeatureProperty("FloatMaxValue", high);
    double number = typed.value;
    if (low < high)
        number = std::clamp(number, static_cast<double>(low), static_cast<double>(high));
    // Tested while still a double, for the same reason as in typedInt: without a range, 1e39 is
    // past the largest float and is refused here instead of being cast.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return false;
    value = static_cast<float>(number);
    return true;
}

}  // namespace

// One node of the dialog. Its address is its identity: byId_, the parent and child links and the
// pointer given to the change callback all refer to it, so a widget must not move or be copied
// elsewhere once add() has made it. feature stays null where the definition names none.
struct GuiSession::Widget {
    WidgetDefinition definition;  // without its children
    Widget* parent = nullptr;
    std::vector<Widget*> children;
    CoreFeature* feature = nullptr;
    // A button's callback is run by the Press action itself; for the kinds that carry a value,
    // edit() runs it after the feature has taken the value.
    WidgetCallback callback = nullptr;
    // Windows and dialogs: open as last reported.
    bool reportedOpen = false;
    // The edit the script is making, until the change callback hands it to applyEdit.
    int editInt = 0;
    float editFloat = 0.0f;
    std::string editText;
    // Carries the outcome from applyEdit back to edit(), which does not look at a result of the
    // change callback between them.
    bool editRefused = false;

    WidgetKind kind() const { return definition.kind; }
    const std::string& id() const { return definition.id; }
};

// A popup that waits for its answer. It stays queued, and blocks most actions, until an Answer
// action removes it. reported keeps its line from being written twice.
struct GuiSession::Popup {
    std::string kind;
    std::string message;
    std::string title;
    PopupResponse response = nullptr;
    bool reported = false;
};

// Defined here because destroying the containers needs Widget and Popup as complete types.
GuiSession::~GuiSession() = default;

// Appends the widget and then its children by recursion, so a parent comes before its descendants
// in widgets_. References and pointers to earlier widgets are held while more are appended, so
// widgets_ needs a container that leaves its elements in place when it grows; a vector would break
// every link.
GuiSession::Widget& GuiSession::add(const WidgetDefinition& definition, Widget* parent)
{
    Widget& widget = widgets_.emplace_back();
    widget.definition = definition;
    // The children become widgets of their own. The loop below reads them from the argument, which
    // still has them, and not from this copy.
    widget.definition.children.clear();
    widget.parent = parent;
    // A widget without an id is not entered, so no script action can name it, though it is still
    // listed under its parent.
    if (!widget.id().empty()) byId_[widget.id()] = &widget;
    for (const WidgetDefinition& child : definition.children) {
        widget.children.push_back(&add(child, &widget));
    }
    return widget;
}

// Works in stages: build the whole tree, check every widget against its feature, then write the
// menu texts. Problems are gathered rather than ending the work at the first, so one attempt
// reports them all. Because the option texts come last, a refused definition leaves them as they
// were.
std::unique_ptr<GuiSession> GuiSession::Create(const GuiDefinition& definition,
                                               CoreFeatureSet& features,
                                               const SymbolResolver& resolve,
                                               std::vector<std::string>& problems)
{
    std::unique_ptr<GuiSession> session(new GuiSession);
    // The list may arrive with entries of the caller, so only growth beyond this size counts as a
    // refusal.
    const std::size_t before = problems.size();
    session->changeCallback_ = reinterpret_cast<ChangeCallback>(resolve(definition.changeCallback));
    if (session->changeCallback_ == nullptr) {
        problems.push_back("the change callback " + definition.changeCallback + " is not loaded");
    }
    for (const WidgetDefinition& window : definition.windows) {
        session->windows_.push_back(&session->add(window, nullptr));
    }

    for (Widget& widget : session->widgets_) {
        const WidgetDefinition& def = widget.definition;
        const std::string name =
            std::string(KindName(def.kind)) + " " + (def.id.empty() ? def.text : def.id);
        auto problem = [&](const std::string& text) { problems.push_back(name + ": " + text); };

        if (!def.callback.empty()) {
            widget.callback = reinterpret_cast<WidgetCallback>(resolve(def.callback));
            if (widget.callback == nullptr) {
                problem("the callback " + def.callback + " is not loaded");
            }
        }
        if (def.feature.empty()) continue;
        widget.feature = features.FindFeatureInFeatureList(def.feature);
        if (widget.feature == nullptr) {
            problem("no feature " + def.feature);
            continue;
        }
        const int type = widget.feature->getFeatureType();
        switch (def.kind) {
            case WidgetKind::Menu:
                if (type != FEATURE_TYPE_MULTISELECT) {
                    problem("the feature is not a choice of options");
                    break;
                }
                for (const MenuItem& item : def.items) {
                    if (widget.feature->fetchOptionIndexByName(item.option) < 0) {
                        problem("the feature has no option " + item.option);
                    }
                }
                break;
            case WidgetKind::Entry:
                if (type != FEATURE_TYPE_INTENTRY && type != FEATURE_TYPE_TEXTENTRY &&
                    type != FEATURE_TYPE_FLOATENTRY) {
                    problem("the feature takes no typed value");
                }
                break;
            case WidgetKind::CheckBox: {
                // The cast by itself reads nothing. getFeatureOptionCount is called only after the
                // type test on its left has shown the feature to be a choice.
                auto* choice = static_cast<IntermediateCoreFeature*>(widget.feature);
                const bool twoOptions =
                    type == FEATURE_TYPE_MULTISELECT && choice->getFeatureOptionCount() == 2;
                // A whole number can stand behind a box as well: the Check action writes 1 or 0,
                // and value() reads any number other than 0 as on.
                if (!twoOptions && type != FEATURE_TYPE_INTENTRY) {
                    problem("the feature is neither a choice of two options nor a number");
                }
                break;
            }
            case WidgetKind::ListBox: {
                if (type != FEATURE_TYPE_DYNAMIC_GROUP) {
                    problem("the feature is not a dynamic group");
                    break;
                }
                // rows() reads every record through this one template, so a column is valid if the
                // template has a member of that name. A group without a template gives one problem
                // for each column.
                auto* group = static_cast<DriverFeatureDynamicGroup*>(widget.feature);
                DriverFeatureStaticGroup* record = group->getStaticGroupTemplate();
                for (const ListColumn& column : def.columns) {
                    if (record == nullptr ||
                        record->getGroupFeatureByName(column.feature) == nullptr) {
                        problem("the group's records have no member " + column.feature);
                    }
                }
                break;
            }
            case WidgetKind::Label:
                if (!holdsValue(type)) problem("the feature holds no value to show");
                break;
            default:
                break;
        }
    }
    if (problems.size() != before) return nullptr;
    // A menu's option texts are the options' "DisplayText": the plugin's summaries and media
    // texts read them there, and what the plugin writes there later is what the menu shows.
    for (Widget& widget : session->widgets_) {
        if (widget.definition.kind != WidgetKind::Menu) continue;
        for (const MenuItem& item : widget.definition.items) {
            if (CoreOption* option = widget.feature->fetchOptionByName(item.option)) {
                option->setOptionProperty("DisplayText", item.label);
            }
        }
    }
    return session;
}

// ---- what the user sees ----

bool GuiSession::shown(const Widget& widget) const
{
    // Without a flag a window counts as open and a dialog as closed, so a dialog appears only once
    // its feature says so. Both end the recursion and ignore their own parent. The other kinds
    // need their own flag and every ancestor up to that window or dialog, which means they must
    // have a parent.
    switch (widget.kind()) {
        case WidgetKind::Window:
            return flag(widget.feature, "Visibility", true);
        case WidgetKind::Dialog:
            return flag(widget.feature, "Visibility", false);
        default:
            return shown(*widget.parent) && flag(widget.feature, "Visibility", true);
    }
}

bool GuiSession::enabled(const Widget& widget) const
{
    // Being disabled passes down the tree: one insensitive ancestor disables everything below it.
    // A missing flag counts as sensitive. Visibility plays no part, so a hidden widget can still
    // be enabled.
    if ((widget.parent != nullptr && !enabled(*widget.parent)) ||
        !flag(widget.feature, "Sensitivity", true))
        return false;
    // A check box over a choice of two offers the option it is not on: a rule that disables that
    // option disables the box.
    if (widget.kind() != WidgetKind::CheckBox ||
        featureType(widget.feature) != FEATURE_TYPE_MULTISELECT)
        return true;
    auto* choice = static_cast<IntermediateCoreFeature*>(widget.feature);
    // At value 0 the box offers option 1, at any other value option 0. If that option cannot be
    // fetched, the box stays enabled.
    CoreOption* offered =
        choice->fetchOptionByIndex(intValue(widget.feature, "CurrentIntValue") == 0 ? 1 : 0);
    bool sensitive = true;
    if (offered != nullptr) offered->getOptionProperty("Sensitivity", sensitive);
    return sensitive;
}

bool GuiSession::concealed(const Widget& widget) const
{
    return kest::IsConcealedFeature(widget.feature);
}

std::string GuiSession::title(const Widget& window) const
{
    // The feature's text wins as long as it is not empty, so such a title can change while the
    // script runs. The label from the definition is the fallback.
    if (window.definition.titleFromFeature) {
        const std::string text = textValue(window.feature, "CurrentTextValue");
        if (!text.empty()) return text;
    }
    return window.definition.label;
}

// Read from the feature on every call, so texts and flags that a callback has just changed are
// seen at once. index is the option's place in the feature and not in the result, which skips
// options that cannot be fetched; Choose writes this index to the feature.
std::vector<GuiSession::MenuOption> GuiSession::options(const Widget& menu) const
{
    std::vector<MenuOption> result;
    auto* feature = static_cast<IntermediateCoreFeature*>(menu.feature);
    const int count = feature->getFeatureOptionCount();
    for (int index = 0; index < count; ++index) {
        CoreOption* option = feature->fetchOptionByIndex(index);
        if (option == nullptr) continue;
        MenuOption entry;
        entry.index = index;
        option->getOptionProperty("Name", entry.name);
        option->getOptionProperty("DisplayText", entry.label);
        // An option that was given no display text appears under its name, so a menu line is not
        // left blank.
        if (entry.label.empty()) entry.label = entry.name;
        entry.visible = true;
        entry.sensitive = true;
        option->getOptionProperty("Visibility", entry.visible);
        option->getOptionProperty("Sensitivity", entry.sensitive);
        result.push_back(std::move(entry));
    }
    return result;
}

// Returns the cell texts of each record, by loading one record after the other into the group's
// single template and reading the columns there. Although const, it therefore changes the
// template's features for a while. With masked set, concealed members are replaced by the
// placeholder, as needed for output; selecting and counting use the plain texts.
std::vector<std::vector<std::string>> GuiSession::rows(const Widget& list, bool masked) const
{
    std::vector<std::vector<std::string>> result;
    auto* group = static_cast<DriverFeatureDynamicGroup*>(list.feature);
    DriverFeatureStaticGroup* record = group->getStaticGroupTemplate();
    if (record == nullptr) return result;

    // Loading a record writes it into the template, whose features a dialog may be editing:
    // keep their values and put them back afterwards, without notifying anyone.
    struct Kept {
        IntermediateCoreFeature* feature = nullptr;
        int type = 0;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string textValue;
    };
    std::vector<Kept> kept;
    for (int index = 0; index < record->getNumberOfFeaturesInGroup(); ++index) {
        CoreFeature* member = record->getGroupFeatureByIndex(index);
        const int type = featureType(member);
        if (!holdsValue(type)) continue;
        Kept value;
        value.feature = static_cast<IntermediateCoreFeature*>(member);
        value.type = type;
        // All three forms are read whatever the type is; the switch at the end writes back just
        // the one that belongs to the type.
        member->getFeatureProperty("CurrentIntValue", value.intValue);
        member->getFeatureProperty("CurrentFloatValue", value.floatValue);
        member->getFeatureProperty("CurrentTextValue", value.textValue);
        kept.push_back(std::move(value));
    }

    const int count = group->getNumDynamicEntries();
    for (int index = 0; index < count; ++index) {
        std::vector<std::string> row;
        // This call is what loads the record into the template, so it has to come before the cells
        // are read. A record that cannot be fetched still adds an empty row, which keeps row
        // positions equal to record indexes; readers must therefore test a row for empty before
        // taking its first cell.
        if (group->getDynamicEntryByIndex(index) != nullptr) {
            for (const ListColumn& column : list.definition.columns) {
                CoreFeature* member = record->getGroupFeatureByName(column.feature);
                const bool secret = masked && kest::IsConcealedFeature(member);
                row.push_back(secret ? kest::kConcealedText : textValue(member, "ValueString"));
            }
        }
        result.push_back(std::move(row));
    }

    // Runs after the last record has been read, since each load overwrites the template again.
    // Types that are neither text nor float go back through their integer value.
    for (const Kept& value : kept) {
        switch (value.type) {
            case FEATURE_TYPE_TEXTENTRY:
                value.feature->setFeaturePropertyWithConstraintControl("CurrentTextValue",
                                                                       value.textValue, true);
                break;
            case FEATURE_TYPE_FLOATENTRY:
                value.feature->setFeaturePropertyWithConstraintControl("CurrentFloatValue",
                                                                       value.floatValue, true);
                break;
            default:
                value.feature->setFeaturePropertyWithConstraintControl("CurrentIntValue",
                                                                       value.intValue, true);
                break;
        }
    }
    return result;
}

// Gives the bare text, neither masked nor quoted, so that a script's expectation can be compared
// with it. Code that writes to the transcript should go through shownValue() instead, which hides
// concealed values.
std::string GuiSession::value(const Widget& widget) const
{
    switch (widget.kind()) {
        case WidgetKind::Menu: {
            const int current = intValue(widget.feature, "CurrentIntValue");
            // The current option is shown even if it is hidden or disabled by now. An index that
            // matches no option gives an empty text.
            for (const MenuOption& option : options(widget)) {
                if (option.index == current) return option.label;
            }
            return "";
        }
        case WidgetKind::Entry:
            if (featureType(widget.feature) == FEATURE_TYPE_FLOATENTRY) {
                float number = 0.0f;
                widget.feature->getFeatureProperty("CurrentFloatValue", number);
                return formatFloat(number);
            }
            return textValue(widget.feature, "ValueString");
        case WidgetKind::CheckBox:
            return intValue(widget.feature, "CurrentIntValue") != 0 ? "on" : "off";
        case WidgetKind::Label:
            return widget.feature != nullptr ? textValue(widget.feature, "ValueString")
                                             : widget.definition.text;
        case WidgetKind::ListBox: {
            // The selected row's first column.
            const int focus = intValue(widget.feature, "RecordInFocus");
            const auto all = rows(widget, false);
            if (focus < 0 || focus >= static_cast<int>(all.size()) || all[focus].empty()) return "";
            return all[focus].front();
        }
        default:
            return "";
    }
}

// The transcript form of value(). The placeholder is left without quotes, which sets it apart from
// an ordinary text that happens to read the same.
std::string GuiSession::shownValue(const Widget& widget) const
{
    if (concealed(widget)) return kest::kConcealedText;
    // A check box shows its state, not a text.
    return widget.kind() == WidgetKind::CheckBox ? value(widget) : quoted(value(widget));
}

// Builds the single line that stands for a widget in the transcript: kind, id, label, value and a
// mark if it is disabled. Windows and dialogs return early with their title and get neither a
// value nor the mark. A list box gives only its number of rows here; list() writes the rows
// themselves.
std::string GuiSession::describe(const Widget& widget) const
{
    std::string text = KindName(widget.kind());
    if (!widget.id().empty()) text += " " + ScriptWord(widget.id());
    if (widget.kind() == WidgetKind::Window || widget.kind() == WidgetKind::Dialog) {
        return text + " " + quoted(title(widget));
    }
    if (!widget.definition.label.empty()) text += " " + quoted(widget.definition.label);
    switch (widget.kind()) {
        case WidgetKind::Menu:
        case WidgetKind::Entry:
        case WidgetKind::CheckBox:
        case WidgetKind::Label:
            text += ": " + shownValue(widget);
            break;
        case WidgetKind::ListBox: {
            const std::size_t count = rows(widget, true).size();
            text += ": " + std::to_string(count) + (count == 1 ? " row" : " rows");
            break;
        }
        default:
            break;
    }
    if (!enabled(widget)) text += " (disabled)";
    return text;
}

// Walks the tree depth first, indenting each level by two more spaces. A widget that is not shown
// is left out together with everything below it.
void GuiSession::list(const Widget& widget, int depth, const Transcript& transcript) const
{
    if (!shown(widget)) return;
    transcript.line(indent(depth) + describe(widget));
    if (widget.kind() == WidgetKind::ListBox) {
        const int focus = intValue(widget.feature, "RecordInFocus");
        const auto all = rows(widget, true);
        for (std::size_t index = 0; index < all.size(); ++index) {
            // Rows are numbered from one, the way the Select action takes them, and the one in
            // focus is marked. With RecordInFocus at 1 the second row begins with "> 2" and the
            // first with two spaces and 1.
            std::string line = indent(depth + 1) +
                               (static_cast<int>(index) == focus ? "> " : "  ") +
                               std::to_string(index + 1);
            for (const std::string& cell : all[index]) {
                line += " " + (cell == kest::kConcealedText ? cell : quoted(cell));
            }
            transcript.line(line);
        }
    }
    for (const Widget* child : widget.children) list(*child, depth + 1, transcript);
}

// Writes both the name and the label, since Choose accepts either. Hidden options are left out and
// disabled ones are marked.
void GuiSession::listOptions(const Widget& menu, int depth, const Transcript& transcript) const
{
    for (const MenuOption& option : options(menu)) {
        if (!option.visible) continue;
        transcript.line(indent(depth) + "option " + ScriptWord(option.name) + " " +
                        quoted(option.label) + (option.sensitive ? "" : " (disabled)"));
    }
}

// ---- the exported operations ----

void GuiSession::refresh()
{
    // A refresh inside a refresh (a listing reads features) has nothing left to do.
    if (refreshing_) return;
    refreshing_ = true;
    for (Widget* window : windows_) {
        // Only a change since the last report produces output. A window that stays open is not
        // listed again, even if its contents have changed; the Show action serves that need.
        const bool open = shown(*window);
        if (open == window->reportedOpen) continue;
        // Recorded even when no script runs and nothing can be written. begin() resets it, so
        // windows opened earlier are still reported at the start of a script.
        window->reportedOpen = open;
        if (transcript_ == nullptr) continue;
        transcript_->line(describe(*window) + (open ? " opened" : " closed"));
        if (open) {
            for (const Widget* child : window->children) list(*child, 1, *transcript_);
        }
    }
    refreshing_ = false;
}

// The second half of an edit. The change callback brings back the widget that edit() gave it, and
// the value that perform() stored there is written to the feature. The return value is that of the
// feature, so a refusal reaches both the calling code and, by way of editRefused, edit().
bool GuiSession::applyEdit(void* pointer)
{
    Widget* widget = nullptr;
    // The pointer comes in from outside the session, so it is only compared with the addresses of
    // the session's widgets and never read through unless one matches.
    for (Widget& candidate : widgets_) {
        if (&candidate == pointer) widget = &candidate;
    }
    if (widget == nullptr || widget->feature == nullptr) {
        LogMessage(2, kModule, "UpdateFeatureFromWidget() - Not a widget of the dialog");
        return false;
    }
    bool taken = false;
    switch (widget->kind()) {
        case WidgetKind::Menu:
        case WidgetKind::CheckBox:
            taken = widget->feature->setFeatureProperty("CurrentIntValue", widget->editInt);
            break;
        case WidgetKind::ListBox:
            taken = widget->feature->setFeatureProperty("RecordInFocus", widget->editInt);
            break;
        case WidgetKind::Entry:
            // The type picks the edit field to read. The Type action fills the fields by the same
            // distinction, so the two switches have to be changed together.
            switch (widget->feature->getFeatureType()) {
                case FEATURE_TYPE_INTENTRY:
                    taken = widget->feature->setFeatureProperty("CurrentIntValue", widget->editInt);
                    break;
                case FEATURE_TYPE_FLOATENTRY:
                    taken =
                        widget->feature->setFeatureProperty("CurrentFloatValue", widget->editFloat);
                    break;
                default:
                    taken =
                        widget->feature->setFeatureProperty("CurrentTextValue", widget->editText);
                    break;
            }
            break;
        default:
            break;
    }
    // Kinds without an editable value leave taken false and thus count as refused too.
    widget->editRefused = !taken;
    return taken;
}

void GuiSession::popup(const std::string& kind, const std::string& message,
                       const std::string& title, PopupResponse response)
{
    // Queued even when no script runs; begin() then reports it once one starts. During a script
    // the line is written at once, so it stands in the transcript where the popup appeared.
    popups_.push_back({kind, message, title, response});
    if (transcript_ != nullptr) reportPopups();
}

void GuiSession::reportPopups()
{
    // Writes through transcript_ without a check, so it may be called only while a script runs.
    for (Popup& popup : popups_) {
        if (popup.reported) continue;
        popup.reported = true;
        std::string line = "popup " + ScriptWord(popup.kind);
        if (!popup.title.empty()) line += " " + quoted(popup.title);
        transcript_->line(line + ": " + quoted(popup.message));
    }
}

bool GuiSession::property(const std::string& id, const std::string& key, std::string& value)
{
    const Widget* widget = find(id);
    if (widget == nullptr) return false;
    // These are the effective states, with the ancestors taken into account, and not just the
    // widget's own flags. An unknown id or key returns false and leaves value untouched.
    if (key == "Visibility") {
        value = shown(*widget) ? "True" : "False";
    } else if (key == "Sensitivity") {
        value = enabled(*widget) ? "True" : "False";
    } else if (key == "Value") {
        // A concealed value is withheld from callers of GetObjectProperty as well; they get the
        // placeholder and still a result of true.
        value = concealed(*widget) ? kest::kConcealedText : this->value(*widget);
    } else if (key == "Label") {
        value = widget->kind() == WidgetKind::Window || widget->kind() == WidgetKind::Dialog
                    ? title(*widget)
                    : widget->definition.label;
    } else {
        return false;
    }
    return true;
}

// ---- the script ----

GuiSession::Widget* GuiSession::find(const std::string& target) const
{
    // Ids are unique: a path only says where the widget stands.
    return FindWidget<Widget>(
        target,
        [this](const std::string& id) {
            // byId_ holds one widget per id, so FindWidget gets either no candidate or one. The
            // functions after this give it the parent, the id and the visibility of a candidate.
            const auto found = byId_.find(id);
            return found == byId_.end() ? std::vector<Widget*>{}
                                        : std::vector<Widget*>{found->second};
        },
        [](const Widget& widget) { return widget.parent; },
        [](const Widget& widget) { return widget.id(); },
        [this](const Widget& widget) { return shown(widget); });
}

// The gate for what a user does with a widget: press, choose, type, check and select. It tests
// that the widget exists, is shown and is enabled, in that order, and failure names the first test
// that fails. Expect and Show call find() directly, because they must also work on hidden and
// disabled widgets.
GuiSession::Widget* GuiSession::usable(const std::string& id, std::string& failure)
{
    Widget* widget = find(id);
    if (widget == nullptr) {
        failure = "there is no widget " + id;
    } else if (!shown(*widget)) {
        failure = std::string(KindName(widget->kind())) + " " + id + " is not shown";
    } else if (!enabled(*widget)) {
        failure = std::string(KindName(widget->kind())) + " " + id + " is disabled";
    } else {
        return widget;
    }
    return nullptr;
}

// Writes the action back in the syntax of the script. The arguments of Type and of a value
// expectation go through the lambda, which puts the placeholder in their place when the target's
// feature is concealed. Other arguments, such as option names and row counts, are written as
// given.
std::string GuiSession::echo(const ScriptAction& action) const
{
    std::string line = std::string("> ") + ActionWord(action.kind);
    const Widget* found = find(action.target);
    const bool secret = found != nullptr && concealed(*found);
    auto argument = [&](const std::string& text) {
        return secret ? std::string(kest::kConcealedText) : ScriptWord(text);
    };
    switch (action.kind) {
        case ActionKind::Quit:
            return line;
        case ActionKind::Expect:
            switch (action.expectation) {
                case Expectation::Popup:
                    return line + " popup " + ScriptWord(action.argument);
                case Expectation::Shown:
                    return line + " " + ScriptWord(action.target) + " shown";
                case Expectation::Hidden:
                    return line + " " + ScriptWord(action.target) + " hidden";
                case Expectation::Enabled:
                    return line + " " + ScriptWord(action.target) + " enabled";
                case Expectation::Disabled:
                    return line + " " + ScriptWord(action.target) + " disabled";
                case Expectation::Value:
                    return line + " " + ScriptWord(action.target) + " = " +
                           argument(action.argument);
                case Expectation::Offers:
                    return line + " " + ScriptWord(action.target) + " offers " +
                           ScriptWord(action.argument);
                case Expectation::Lacks:
                    return line + " " + ScriptWord(action.target) + " lacks " +
                           ScriptWord(action.argument);
                case Expectation::Rows:
                    return line + " " + ScriptWord(action.target) + " rows " +
                           ScriptWord(action.argument);
                case Expectation::Within:
                    return line + " " + ScriptWord(action.target) + " within " +
                           ScriptWord(action.argument);
            }
            return line;
        case ActionKind::Type:
            return line + " " + ScriptWord(action.target) + " " + argument(action.argument);
        default:
            line += " " + ScriptWord(action.target);
            if (!action.argument.empty()) line += " " + ScriptWord(action.argument);
            return line;
    }
}

bool GuiSession::edit(Widget& widget, std::string& failure)
{
    // Cleared first, because a refusal left over from an earlier edit of this widget would
    // otherwise fail the present one. The change callback is expected to lead to applyEdit, which
    // sets the flag anew.
    widget.editRefused = false;
    changeCallback_(&widget, &widget);
    if (widget.editRefused) {
        failure = std::string(KindName(widget.kind())) + " " + widget.id() +
                  ": the feature did not take the value";
        return false;
    }
    // Runs after the feature holds the new value, so the callback can read it there, and does not
    // run at all after a refusal.
    if (widget.callback != nullptr) widget.callback();
    return true;
}

bool GuiSession::perform(const ScriptAction& action, std::string& failure)
{
    // Names the actions that remain possible while a popup waits: answering it, checking a state
    // and showing a widget. The rest fail until the queue is empty, as they would behind a modal
    // box.
    const bool modal = action.kind == ActionKind::Answer || action.kind == ActionKind::Expect ||
                       action.kind == ActionKind::Show;
    if (!popups_.empty() && !modal) {
        failure = "a popup waits for its answer";
        return false;
    }

    switch (action.kind) {
        case ActionKind::Press: {
            Widget* widget = usable(action.target, failure);
            if (widget == nullptr) return false;
            if (widget->kind() != WidgetKind::Button) {
                failure = std::string(KindName(widget->kind())) + " " + action.target +
                          " is not a button";
                return false;
            }
            // A button has no value to hand over, so its callback is called directly and the
            // change callback is left out.
            widget->callback();
            return true;
        }
        case ActionKind::Choose: {
            Widget* widget = usable(action.target, failure);
            if (widget == nullptr) return false;
            if (widget->kind() != WidgetKind::Menu) {
                failure = action.target + " is not a menu";
                return false;
            }
            for (const MenuOption& option : options(*widget)) {
                // Label and name both match, and the first match in option order decides. If that
                // one is hidden or disabled the action fails, even if a later option has the same
                // text.
                if (option.label != action.argument && option.name != action.argument) continue;
                if (!option.visible || !option.sensitive) {
                    failure = "menu " + action.target + " does not offer " + action.argument;
                    return false;
                }
                widget->editInt = option.index;
                return edit(*widget, failure);
            }
            failure = "menu " + action.target + " has no option " + action.argument;
            return false;
        }
        case ActionKind::Type: {
            Widget* widget = usable(action.target, failure);
            if (widget == nullptr) return false;
            if (widget->kind() != WidgetKind::Entry) {
                failure = action.target + " is not an entry";
                return false;
            }
            // Prepared for the failure messages below, so that a refused value of a concealed
            // entry does not end up in them.
            const std::string shownText =
                concealed(*widget) ? kest::kConcealedText : quoted(action.argument);
            switch (widget->feature->getFeatureType()) {
                case FEATURE_TYPE_INTENTRY:
                    if (!typedInt(action.argument, widget->feature, widget->editInt)) {
                        failure = "entry " + action.target + " takes no " + shownText;
                        return false;
                    }
                    break;
                case FEATURE_TYPE_FLOATENTRY:
                    if (!typedFloat(action.argument, widget->feature, widget->editFloat)) {
                        failure = "entry " + action.target + " takes no " + shownText;
                        return false;
                    }
                    break;
                default:
                    // The entry takes what its feature allows (features/GivenText.h): the
                    // characters of its validation set, up to its longest text.
                    widget->editText = kest::TextAsTyped(*widget->feature, action.argument);
                    break;
            }
            return edit(*widget, failure);
        }
        case ActionKind::Check: {
            Widget* widget = usable(action.target, failure);
            if (widget == nullptr) return false;
            if (widget->kind() != WidgetKind::CheckBox) {
                failure = action.target + " is not a check box";
                return false;
            }
            // Sets a state and does not toggle: "on" gives 1 and every other argument 0, so
            // checking a box that is already on writes 1 again.
            widget->editInt = action.argument == "on" ? 1 : 0;
            return edit(*widget, failure);
        }
        case ActionKind::Select: {
            Widget* widget = usable(action.target, failure);
            if (widget == nullptr) return false;
            if (widget->kind() != WidgetKind::ListBox) {
                failure = action.target + " is not a list";
                return false;
            }
            // Unmasked, because the argument is compared with the real text of the first column.
            const auto all = rows(*widget, false);
            int row = -1;
            int number = 0;
            // A number within the list is a position counted from one: with three rows, 2 picks
            // index 1. A number outside it, such as 7, is not an error yet but goes on to the text
            // search, where it can match a row whose first cell reads 7.
            if (parseInt(action.argument, number) && number >= 1 &&
                number <= static_cast<int>(all.size())) {
                row = number - 1;
            }
            // The test of row skips the search when a position was found and ends it at the first
            // match, so of two rows with the same first cell the upper one is taken.
            for (std::size_t index = 0; row < 0 && index < all.size(); ++index) {
                if (!all[index].empty() && all[index].front() == action.argument) {
                    row = static_cast<int>(index);
                }
            }
            if (row < 0) {
                failure = "list " + action.target + " has no row " + action.argument;
                return false;
            }
            widget->editInt = row;
            return edit(*widget, failure);
        }
        case ActionKind::Answer: {
            if (popups_.empty()) {
                failure = "there is no popup to answer";
                return false;
            }
            // Popups are answered oldest first. The entry is copied and removed before the
            // response runs, because the response may open another popup; by then the answered one
            // must no longer be at the head of the queue.
            const Popup popup = popups_.front();
            popups_.pop_front();
            if (popup.response != nullptr) popup.response(nullptr, *AnswerCode(action.target));
            return true;
        }
        case ActionKind::Expect:
            return expect(action, failure);
        case ActionKind::Show: {
            const Widget* widget = find(action.target);
            if (widget == nullptr) {
                failure = "there is no widget " + action.target;
                return false;
            }
            // A hidden widget is something to report and not a failure, so the action still
            // returns true. Only an unknown target fails.
            if (!shown(*widget)) {
                transcript_->line("  " + std::string(KindName(widget->kind())) + " " +
                                  ScriptWord(action.target) + " is not shown");
                return true;
            }
            if (widget->kind() == WidgetKind::Window || widget->kind() == WidgetKind::Dialog) {
                transcript_->line("  " + describe(*widget));
                for (const Widget* child : widget->children) list(*child, 2, *transcript_);
            } else {
                list(*widget, 1, *transcript_);
                // list() shows just the current option of a menu, so the choices are added here,
                // where a script has asked for this one widget.
                if (widget->kind() == WidgetKind::Menu) listOptions(*widget, 2, *transcript_);
            }
            return true;
        }
        case ActionKind::Close:
            // The dialog's windows close through their buttons; the older host's windows have
            // close boxes.
            failure = "this dialog has no close box to press";
            return false;
        case ActionKind::Hover:
            // Only the older host's widgets act when the pointer enters them.
            failure = "this dialog does nothing when the pointer enters a widget";
            return false;
        case ActionKind::List:
            // Only the older host's plugins export the feature lists of their tabs and dialogs.
            failure = "this dialog's model exports no feature lists";
            return false;
        case ActionKind::Quit:
            return true;
    }
    return true;
}

bool GuiSession::expect(const ScriptAction& action, std::string& failure)
{
    // Handled before the lookup, since a popup expectation names no widget and find() would fail.
    if (action.expectation == Expectation::Popup) {
        if (popups_.empty()) {
            failure = "no popup is shown";
            return false;
        }
        // Looks only at the oldest popup, the one that Answer would take. The argument needs to be
        // just a part of the message, so an empty one matches any popup.
        if (popups_.front().message.find(action.argument) == std::string::npos) {
            failure = "the popup says " + quoted(popups_.front().message);
            return false;
        }
        return true;
    }

    Widget* widget = find(action.target);
    if (widget == nullptr) {
        failure = "there is no widget " + action.target;
        return false;
    }
    const std::string name = std::string(KindName(widget->kind())) + " " + action.target;
    switch (action.expectation) {
        case Expectation::Shown:
        case Expectation::Hidden: {
            const bool visible = shown(*widget);
            // One comparison serves both cases. For Hidden the right side is false, so a widget
            // that is not shown gives false == false and passes. Enabled and Disabled work the
            // same way below.
            if (visible == (action.expectation == Expectation::Shown)) return true;
            failure = name + (visible ? " is shown" : " is not shown");
            return false;
        }
        case Expectation::Enabled:
        case Expectation::Disabled: {
            const bool on = enabled(*widget);
            if (on == (action.expectation == Expectation::Enabled)) return true;
            failure = name + (on ? " is enabled" : " is disabled");
            return false;
        }
        case Expectation::Value:
            // Compares the plain value, so a script can check a concealed widget too, but the
            // failure text uses shownValue() and does not give that value away.
            if (value(*widget) == action.argument) return true;
            failure = name + " shows " + shownValue(*widget);
            return false;
        case Expectation::Offers:
        case Expectation::Lacks: {
            if (widget->kind() != WidgetKind::Menu) {
                failure = name + " is not a menu";
                return false;
            }
            bool offered = false;
            // Goes through all options, because several may share a text and one usable match is
            // enough. An option that is absent, hidden or disabled counts as lacking. This differs
            // from Choose, which stops at the first match.
            for (const MenuOption& option : options(*widget)) {
                if (option.label == action.argument || option.name == action.argument) {
                    offered = offered || (option.visible && option.sensitive);
                }
            }
            if (offered == (action.expectation == Expectation::Offers)) return true;
            failure = name + (offered ? " offers " : " does not offer ") + action.argument;
            return false;
        }
        case Expectation::Rows: {
            if (widget->kind() != WidgetKind::ListBox) {
                failure = name + " is not a list";
                return false;
            }
            const std::size_t count = rows(*widget, false).size();
            int expected = 0;
            // The sign is tested before the cast, which would turn -1 into a huge count. A text
            // that is no number fails in the same way as a wrong count.
            if (parseInt(action.argument, expected) && expected >= 0 &&
                static_cast<std::size_t>(expected) == count) {
                return true;
            }
            failure = name + " has " + std::to_string(count) + (count == 1 ? " row" : " rows");
            return false;
        }
        case Expectation::Within: {
            // Starts at the parent, so a widget is not within itself. An ancestor at any depth
            // will do, not just the direct parent.
            for (const Widget* above = widget->parent; above != nullptr; above = above->parent) {
                if (above->id() == action.argument) return true;
            }
            failure = name + " is not within " + action.argument;
            return false;
        }
        default:
            return true;
    }
}

void GuiSession::begin(const Transcript&)
{
    // Forgets what an earlier run reported, so that windows already open appear as opened in this
    // transcript too. Output goes through transcript_, which run() has set beforehand, and so the
    // parameter is not used.
    for (Widget* window : windows_) window->reportedOpen = false;
    refresh();
    reportPopups();
}

void GuiSession::settle()
{
    // Catches up on changes that no callback reported through UpdateGUI. Calling it when nothing
    // has changed writes nothing, since both steps keep track of what they have reported.
    refresh();
    reportPopups();
}

void GuiSession::end(const Transcript& transcript)
{
    // Writes closing lines for the widgets of kind Window alone; dialogs get none.
    for (Widget* window : windows_) {
        if (window->kind() == WidgetKind::Window) transcript.line(describe(*window) + " closed");
    }
}

bool GuiSession::run(const std::string& scriptText, const Transcript& transcript)
{
    // Borrows the caller's transcript for the length of the run. Clearing the pointer afterwards
    // matters: refresh() and popup() can still be called later, and they take a null pointer as
    // the sign that nothing is to be written.
    transcript_ = &transcript;
    const bool completed = RunScript(scriptText, transcript, *this, kModule);
    transcript_ = nullptr;
    return completed;
}

}  // namespace kest::gui
