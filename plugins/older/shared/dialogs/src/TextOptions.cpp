// The text options of the Advanced tab (the summary and the unit conversion of the margins) and
// the help button below the tabs.
#include <olderplugin/TextOptions.h>

#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

#include <cstdio>
#include <span>
#include <string>

namespace older {

namespace {

std::string Number(const char* spin)
{
    char text[64];
    std::snprintf(text, sizeof text, "%3.2f", static_cast<double>(SpinValue(spin)));
    return text;
}

std::string ItemText(const char* list)
{
    char text[kSummaryBufferSize] = {};
    GetWidgetPropertyByName(list, "Value", text, sizeof text, nullptr, nullptr, nullptr);
    return text;
}

// A summary line's label with what the model puts between it and the value.
std::string Label(const char* key)
{
    return LabelKey(key) + Profile().summaryLabelSeparator;
}

}  // namespace

std::string TextOptionsSummary()
{
    return Label("Orientation:") + ItemText("TextOptionsOrientation") + "&#10;" +
           Label("Margins:") + Number("TopMargin") + ", " + Number("BottomMargin") + ", " +
           Number("LeftMargin") + ", " + Number("RightMargin") + "&#10;" + Label("Font:") +
           ItemText("FontName") + ", " + Number("FontSize");
}

}  // namespace older

extern "C" {

void UpdateTextOptionsSummary()
{
    SetWidgetPropertyByName("TextOptionsSummary", "WidgetText", older::TextOptionsSummary().c_str(),
                            0, 0, 0.0f);
}

void OffTabHelpCallback()
{
    int page = 0;
    if (!GetWidgetPropertyByName("TabSet", "Value", nullptr, 0, nullptr, &page, nullptr)) page = 0;
    const std::span<const char* const> buttons = older::Profile().pageHelpButtons;
    const bool known = page >= 0 && static_cast<std::size_t>(page) < buttons.size();
    if (buttons.empty()) return;
    const char* button = buttons[known ? static_cast<std::size_t>(page) : 0];
    // A page without a help button of its own (none in the table, or none in the window) opens
    // none.
    GTKObject* widget = button != nullptr ? GetWidgetByName(button) : nullptr;
    if (widget == nullptr) return;
    ProcessPushButtonHelpInvocation(0, widget);
}

}  // extern "C"
