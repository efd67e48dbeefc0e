// Line A's text options summary: orientation, margins and font, each line's label translated
// when the host has it, else followed by two blanks.
#include <olderplugin/Ravel5Line.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

#include <cstdio>
#include <string>

namespace older::ravel5line {

namespace {

// The two blanks are added only to an untranslated key, so "Font:" becomes "Font:  " while a
// translation has to bring its own spacing. A null pDriverGlobals counts as no translation.
std::string Label(const char* key)
{
    char translated[512] = {};
    if (pDriverGlobals != nullptr &&
        pDriverGlobals->translateMessage(key, translated, sizeof translated))
        return translated;
    return std::string(key) + "  ";
}

// Two decimals for whatever value comes back, with no test for a failed read: 1 shows as "1.00"
// and -1 as "-1.00".
std::string Number(const char* feature)
{
    char text[64] = {};
    std::snprintf(text, sizeof text, "%3.2f", GetFeatureOptValue(feature, nullptr));
    return text;
}

// Empty when the property cannot be read, so the summary line keeps its label and separators.
std::string ValueText(const char* widget)
{
    std::string text;
    char buffer[512] = {};
    if (GetWidgetPropertyByName(widget, "Value", buffer, sizeof buffer, nullptr, nullptr, nullptr))
        text = buffer;
    return text;
}

}  // namespace

std::string TextOptionsSummary()
{
    // The text is for a widget that reads character references: "&#10;" is the line feed that
    // parts the three lines.
    return Label("Orientation:") + ValueText("TextOptionsOrientation") + "&#10;" +
           Label("Margins:") + Number("TopMargin") + ", " + Number("BottomMargin") + ", " +
           Number("LeftMargin") + ", " + Number("RightMargin") + "&#10;" + Label("Font:") +
           ValueText("FontName") + ", " + Number("FontSize");
}

}  // namespace older::ravel5line

extern "C" void UpdateTextOptionsSummary()
{
    const std::string summary = older::ravel5line::TextOptionsSummary();
    SetWidgetPropertyByName("TextOptionsSummary", "WidgetText", summary.c_str(), 0, 0, 0.0f);
}
