#include <olderplugin/FeatureListDialog.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace older {

namespace {

// Where a control that shows no feature keeps its value as the dialog opened: in the widget
// itself, so that a library that cancels the dialog finds what the plugin that opened it kept.
constexpr const char* kRemembered = "RememberedOnOpening";
// Where it keeps its value as the window was built, for a Defaults that puts the window back.
constexpr const char* kAsBuilt = "ShownAsBuilt";

bool IsText(const GTKObject& control)
{
    return control.kind() == "TextEntry" || control.kind() == "TextBuffer";
}

bool Lowered(std::string text, const char* word)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == word;
}

// The controls a user sets. An entry the definition makes read-only or insensitive shows what
// the code writes there (a phonebook's file, a directory's state, a user name): not the user's.
bool IsInput(const GTKObject& control)
{
    const std::string& kind = control.kind();
    if (IsText(control))
        return !Lowered(control.attribute("Editable"), "false") &&
               !Lowered(control.attribute("Sensitivity"), "false");
    return kind == "CheckBox" || kind == "SpinBox" || kind == "SliderBar" ||
           kind == "ComboBoxMain" || kind == "RadioButton";
}

// The features of the controls in the window that its list leaves out, as a comma list ("" when
// there are none), and the controls whose value no feature holds (a name entered, an ID typed, a
// choice that a feature without options names). Some dialogs show more than the list they are
// given (an installable option the rules read, a picture menu, a typed name): Cancel puts back
// what the user sees, so these go back too. The window's widgets never change, so the text is
// the same on opening and on Cancel.
void AddControls(GTKObject& widget, const std::string& list, std::string& beyond,
                 std::vector<GTKObject*>& others)
{
    for (GTKObject* child : widget.children()) {
        const std::string& name = child->name();
        int index = 0;
        if (!name.empty()) {
            const bool feature = GetFeatureOptValue(name.c_str(), &index) != -1.0f;
            const std::string framed = "," + name + ",";
            if (feature && list.find(framed) == std::string::npos &&
                beyond.find(framed) == std::string::npos)
                beyond += (beyond.empty() ? "," : "") + name + ",";
            std::string option;
            if (IsInput(*child) && (!feature || !GetFeatureOptStr(name.c_str(), option)))
                others.push_back(child);
        }
        AddControls(*child, list, beyond, others);
    }
}

std::string ControlsBeyond(const char* window, const char* list, std::vector<GTKObject*>& others)
{
    std::string beyond;
    GTKObject* dialog = GetWidgetByName(window);
    if (dialog != nullptr) AddControls(*dialog, list != nullptr ? list : "", beyond, others);
    return beyond;
}

// A control's value as the remembered text: an entry's text, any other control's number (a
// choice's index).
std::string ValueOf(const GTKObject& control)
{
    std::string text;
    if (IsText(control)) {
        control.getProperty("Value", text);
        return "=" + text;
    }
    float number = 0.0f;
    control.getProperty("Value", nullptr, 0, &number, nullptr, nullptr);
    return "=" + std::to_string(number);
}

// The control back to the value kept under `slot`, where it holds another.
void PutBack(GTKObject& control, const char* slot)
{
    const std::string remembered = control.attribute(slot);
    if (remembered.empty() || remembered == ValueOf(control)) return;
    const std::string value = remembered.substr(1);
    const char* name = control.name().c_str();
    if (IsText(control)) {
        SetWidgetPropertyByName(name, "Value", value.c_str(), 0, 0, 0.0f);
    } else if (control.kind() == "SpinBox" || control.kind() == "SliderBar") {
        SetWidgetPropertyByName(name, "Value", nullptr, 0, 0,
                                static_cast<float>(std::atof(value.c_str())));
    } else {
        SetWidgetPropertyByName(name, "Value", nullptr, std::atoi(value.c_str()), 0, 0.0f);
    }
}

// The list's controls a user sets whose value no feature holds: a control without a feature of
// its name, or one whose feature has no value but the control's (a text without a default).
std::vector<GTKObject*> HeldByNoFeature(const char* list)
{
    std::vector<GTKObject*> controls;
    const std::string names = list != nullptr ? list : "";
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t comma = std::min(names.find(',', start), names.size());
        const std::string name = names.substr(start, comma - start);
        start = comma + 1;
        if (name.empty()) continue;
        GTKObject* control = GetWidgetByName(name.c_str());
        const QelFeature* feature = pFeatures != nullptr ? pFeatures->find(name) : nullptr;
        if (control != nullptr && IsInput(*control) &&
            (feature == nullptr || feature->kind == QelFeature::Kind::None))
            controls.push_back(control);
    }
    return controls;
}

}  // namespace

void RememberDialog(const char* window, const char* list)
{
    if (GTKObject* dialog = GetWidgetByName(window)) dialog->setAttribute(kRemembered, "=");
    if (list != nullptr) SaveFeaturesWithCurrentValue(list);
    std::vector<GTKObject*> others;
    const std::string beyond = ControlsBeyond(window, list, others);
    if (!beyond.empty()) SaveFeaturesWithCurrentValue(beyond.c_str());
    for (GTKObject* control : others) control->setAttribute(kRemembered, ValueOf(*control));
}

void PutBackDialog(const char* window, const char* list)
{
    if (list != nullptr) RestoreFeaturesWithCurrentValue(list);
    // Nothing beyond the list was remembered before the dialog first opened.
    const GTKObject* dialog = GetWidgetByName(window);
    if (dialog == nullptr || dialog->attribute(kRemembered).empty()) return;
    std::vector<GTKObject*> others;
    const std::string beyond = ControlsBeyond(window, list, others);
    if (!beyond.empty()) RestoreFeaturesWithCurrentValue(beyond.c_str());
    for (GTKObject* control : others) PutBack(*control, kRemembered);
}

void KeepControlsAsBuilt(const char* list)
{
    for (GTKObject* control : HeldByNoFeature(list))
        control->setAttribute(kAsBuilt, ValueOf(*control));
}

void PutBackControlsAsBuilt(const char* list)
{
    for (GTKObject* control : HeldByNoFeature(list)) PutBack(*control, kAsBuilt);
}

void OpenListDialog(const char* window, const char* list)
{
    RememberDialog(window, list);
    ShowWidget(window, true);
}

void CancelListDialog(const char* window, const char* list)
{
    PutBackDialog(window, list);
    ShowWidget(window, false);
}

}  // namespace older
