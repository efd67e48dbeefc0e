// The printer's texts that markup cannot carry as they are, for the tests of the windows that show
// them in a label: a control byte or a byte of broken UTF-8 shows as a blank, valid text (markup's
// own characters too) as the printer gave it.
#pragma once

#include "SnmpAgent.h"

#include <gtest/gtest.h>
#include <uikit/ComponentDirector.h>
#include <uikit/Host.h>

#include <functional>
#include <string>

namespace kest::test {

struct DeviceTextCase {
    const char* bytes;   // what the printer sends
    const char* markup;  // the label's markup
    const char* shown;   // what that markup shows
};

inline constexpr DeviceTextCase kDeviceTextCases[] = {
    {"Paper\x01jam", "Paper jam", "Paper jam"},
    {"\x1b[2JToner low", " [2JToner low", " [2JToner low"},
    {"Tray 2 \xff empty", "Tray 2   empty", "Tray 2   empty"},
    {"Bac \xc3\xa9 <&>", "Bac \xc3\xa9 &lt;&amp;&gt;", "Bac \xc3\xa9 <&>"},
};

// Has the window show each case: `show` puts the printer's bytes (as an "octet" row's value) in
// the agent's table, refreshes the window and gives back its label's markup. The markup is the
// case's followed by `markupEnd`; it reads, and parses as a definition's text, to the case's text
// followed by `shownEnd`, so a definition can carry it.
inline void ExpectDeviceTextsShown(
    ComponentDirector& director,
    const std::function<void(const std::string& octets, std::string& markup)>& show,
    const std::string& markupEnd = "", const std::string& shownEnd = "")
{
    int n = 0;
    for (const DeviceTextCase& c : kDeviceTextCases) {
        SCOPED_TRACE(c.markup);
        std::string markup;
        show(OctetString(c.bytes), markup);
        if (::testing::Test::HasFatalFailure()) return;
        const std::string shown = c.shown + shownEnd;
        EXPECT_EQ(markup, c.markup + markupEnd);
        EXPECT_EQ(ParsePangoMarkupString(markup), shown);
        const std::string name = "Markup Check " + std::to_string(++n);
        ASSERT_TRUE(director.parseXMLBuffer(
            ("<XmlGuiDefinition Version=\"0.1\"><WindowFrame Name=\"" + name + "\" Title=\"" +
             markup + "\" Width=\"1\" Height=\"1\"/></XmlGuiDefinition>")
                .c_str()));
        EXPECT_EQ(director.widget(name.c_str())->title, shown);
    }
}

}  // namespace kest::test
