// The printer's tray media at start-up, with the model's own documents and the real snmpd: the
// distinct media, their paper menu entries, choosing one, and the entry that fits the selection.
#include <olderplugin/FirstLine.h>

#include <gtest/gtest.h>

#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include "OlderHostFixture.h"
#include "PrinterStatusFixture.h"
#include "SnmpAgent.h"

#include <string>
#include <vector>

extern "C" {
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
extern const char* pM5BiDiStatusXMLData;
extern const char* pBiDiStatusHelp;
extern const char* pBiDiMediaNamesXMLData;
}

namespace {

using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;

constexpr OlderModelProfile kModel =
    TestStatusProfile(&pMainGuiXMLData, &pPrintDriverXMLData, &pM5BiDiStatusXMLData,
                      &pBiDiStatusHelp, &pBiDiMediaNamesXMLData);

// One tray's medium: dimension unit, cross and feed dimensions, colour and media name (a
// "string" row, or with `mediaType` "octet" the name's bytes as OctetString gives them).
std::string Tray(int n, const char* unit, const char* cross, const char* feed, const char* colour,
                 const std::string& media, const char* mediaType = "string")
{
    const std::string t = "." + std::to_string(n);
    return "1.3.6.1.2.1.43.8.2.1.3.1" + t + " integer " + unit + "\n" + "1.3.6.1.2.1.43.8.2.1.7.1" +
           t + " integer " + cross + "\n" + "1.3.6.1.2.1.43.8.2.1.6.1" + t + " integer " + feed +
           "\n" + "1.3.6.1.2.1.43.8.2.1.22.1" + t + " string " + colour + "\n" +
           "1.3.6.1.2.1.43.8.2.1.21.1" + t + " " + mediaType + " " + media + "\n";
}

// Trays 1 and 2 hold the same Letter paper; tray 3 A4 blue drilled; tray 4 a medium of no option.
const std::string kTrays = Tray(1, "3", "85000", "110000", "white", "standard") +
                           Tray(2, "3", "85000", "110000", "white", "standard") +
                           Tray(3, "4", "210000", "297000", "blue", "drilled") +
                           Tray(4, "4", "210000", "297000", "white", "glossy");

class BiDiMedia : public OlderHostFixture {
  protected:
    void TearDown() override
    {
        ForgetPrinterStatusState();
        pDriverPDLWriter = nullptr;
        delete[] static_cast<char*>(director.fetchResource("PrinterIPAddress"));
        delete pQel;
        pQel = nullptr;
        pBiDi = nullptr;
        OlderHostFixture::TearDown();
    }
    // Start-up with a window against the printer at the queue's address.
    void startUp(const SnmpAgent& agent, const OlderModelProfile& model = kModel)
    {
        install(nullptr, nullptr);
        info.setDriverMode(1);
        info.setModelName("Corvane Opalis Pro K2A");
        info.setTargetAddress(agent.address());
        director.registerResource("BiDiSession", &session);
        // The writer the host keeps the definition's PostScript features in: the test's own.
        pDriverPDLWriter = &writer;
        director.registerResource("PostscriptPDLWriter", &writer);
        director.presetWidgetText("BiDiIPAddress", agent.address());
        ForgetPrinterStatusState();
        ASSERT_TRUE(older::InitializeFirstLine(&info, model));
    }
    int index(const char* feature, const char* option)
    {
        std::string keyword;
        for (int i = 0; GetOptionFromIndex(feature, i, keyword); ++i) {
            if (keyword == option) return i;
        }
        return -1;
    }
    int menuValue(const char* widget)
    {
        int value = -1;
        GetWidgetPropertyByName(widget, "Value", nullptr, 0, nullptr, &value, nullptr);
        return value;
    }

    PostscriptPDLWriter writer;
    SnmpSession session;
    ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
};

TEST_F(BiDiMedia, TraysWithTheSameMediumGiveOneEntryTranslatedNameForName)
{
    SnmpAgent agent(kTrays);
    ASSERT_TRUE(agent.running());
    startUp(agent);
    ASSERT_NE(pBiDi, nullptr);
    ASSERT_NE(pBiDiMediaList, nullptr);
    ASSERT_EQ(pBiDiMediaList->size(), 2u);
    const BiDiMediaEntry& letter = *(*pBiDiMediaList)[0];
    EXPECT_EQ(letter.sizeName, "Letter");
    EXPECT_EQ(letter.sizeIndex, index("QelPaperSize", "AdvLetter"));
    EXPECT_EQ(letter.colorIndex, index("PKeyMediaColor", "MCWhite"));
    EXPECT_EQ(letter.typeIndex, index("AdvPaperType", "AdvPlain"));
    const BiDiMediaEntry& a4 = *(*pBiDiMediaList)[1];
    EXPECT_EQ(a4.colorIndex, index("PKeyMediaColor", "MCBlue"));
    EXPECT_EQ(a4.typeIndex, index("AdvPaperType", "AdvPunched"));

    // The menu: the hidden head first, the entries after it, the separator shown.
    const GTKObject* menu = GetWidgetByName("MediaSetup PopupMenu");
    ASSERT_GE(menu->children().size(), 3u);
    EXPECT_EQ(menu->children()[0]->name(), "BiDiMediaRadioMenuItemList");
    EXPECT_FALSE(menu->children()[0]->visible);
    EXPECT_EQ(menu->children()[1]->text, "Letter (8.5 x 11\"), White, Plain");
    EXPECT_EQ(menu->children()[2]->text, "A4 (210 x 297 mm), Blue, Punched");
    EXPECT_TRUE(shown("BiDi Separator"));
    // The paper menu's start-up selection (A4, automatic colour and type) fits no tray.
    EXPECT_EQ(menuValue("BiDiMediaRadioMenuItemList"), 0);

    // Choosing the second entry sets size, colour and type in the menu and the features.
    director.widget("BiDiMediaRadioMenuItemList")->value = 2;
    BiDiMediaMenuSelectionCB();
    EXPECT_EQ(option("QelPaperSize"), "AdvA4");
    EXPECT_EQ(option("AdvPaperSize"), "AdvA4");
    EXPECT_EQ(option("QelMediaColor"), "MCBlue");
    EXPECT_EQ(option("AdvPaperType"), "AdvPunched");
    EXPECT_EQ(option("QelPaperType"), "AdvPunched");
    EXPECT_EQ(menuValue("SMColor_AutoColor"), a4.colorIndex);
    EXPECT_FALSE(bidiMediaSelectionActive);
    EXPECT_EQ(older::SetBestFitBiDiMediaSelection(), 2);

    // Letter, white, standard fits the first entry.
    director.widget("BiDiMediaRadioMenuItemList")->value = 1;
    BiDiMediaMenuSelectionCB();
    EXPECT_EQ(older::SetBestFitBiDiMediaSelection(), 1);

    // A second set-up adds nothing already listed, to the list or to the menu.
    const std::size_t items = menu->children().size();
    older::InitializeBiDi(true);
    EXPECT_EQ(pBiDiMediaList->size(), 2u);
    EXPECT_EQ(menu->children().size(), items);
}

// The printer's media names are looked up, never written into the menu: its entries show the
// options' own texts. A name holding a control byte or broken UTF-8 matches no option, so its
// tray adds no entry, and the other trays' entries are built as ever; a name of valid text
// matches the table's item byte for byte.
TEST_F(BiDiMedia, PrinterNamesPickEntriesAndNeverReachTheMenuDefinition)
{
    static const char* const kNames = R"(<XmlGuiDefinition Version="0.1">
  <DialogWindow Name="BiDi Media Names" Visibility="false">
    <ComboBoxMain Name="BiDi Size Names">
      <ComboBoxItem Name="Letter" Option="AdvLetter"/>
    </ComboBoxMain>
    <ComboBoxMain Name="BiDi Color Names">
      <ComboBoxItem Name="white" Option="MCWhite"/>
    </ComboBoxMain>
    <ComboBoxMain Name="BiDi Type Names">
      <ComboBoxItem Name="&lt;&amp;&gt;" Option="AdvPlain"/>
      <ComboBoxItem Name="perfor&#233;" Option="AdvPunched"/>
      <ComboBoxItem Name="standard" Option="AdvBond"/>
      <ComboBoxItem Name="drilled" Option="AdvBond"/>
    </ComboBoxMain>
  </DialogWindow>
</XmlGuiDefinition>)";
    OlderModelProfile model = kModel;
    model.mediaNames = &kNames;

    struct Case {
        std::string media;  // the printer's bytes
        const char* entry;  // the menu's text, or none
    };
    const Case cases[] = {
        {"<&>", "Letter (8.5 x 11\"), White, Plain"},
        {"perfor\xc3\xa9", "Letter (8.5 x 11\"), White, Punched"},
        {"stand\x01"
         "ard",
         nullptr},
        {"\x1b"
         "drilled",
         nullptr},
        {"\xff", nullptr},
    };
    std::string table;
    std::vector<std::string> entries;
    int tray = 0;
    for (const Case& c : cases) {
        table += Tray(++tray, "3", "85000", "110000", "white", kest::test::OctetString(c.media),
                      "octet");
        if (c.entry != nullptr) entries.push_back(c.entry);
    }
    SnmpAgent agent(table);
    ASSERT_TRUE(agent.running());
    startUp(agent, model);

    ASSERT_NE(pBiDiMediaList, nullptr);
    ASSERT_EQ(pBiDiMediaList->size(), entries.size());
    EXPECT_EQ((*pBiDiMediaList)[0]->typeName, "<&>");
    EXPECT_EQ((*pBiDiMediaList)[1]->typeName, "perfor\xc3\xa9");
    const GTKObject* menu = GetWidgetByName("MediaSetup PopupMenu");
    // The hidden head, then one entry per matched medium; the menu's own items follow.
    std::vector<std::string> shownEntries;
    for (const GTKObject* child : menu->children()) {
        if (child->attribute("Group") == "BiDiMediaRadioMenuItemList")
            shownEntries.push_back(child->text);
    }
    EXPECT_EQ(shownEntries, entries);
    EXPECT_EQ(menu->children()[0]->name(), "BiDiMediaRadioMenuItemList");
    EXPECT_TRUE(shown("BiDi Separator"));
}

TEST_F(BiDiMedia, NoMediaGiveNoEntriesAndNoFit)
{
    SnmpAgent agent("1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1\n");
    ASSERT_TRUE(agent.running());
    startUp(agent);
    ASSERT_NE(pBiDi, nullptr);
    EXPECT_TRUE(pBiDiMediaList->empty());
    EXPECT_EQ(GetWidgetByName("BiDiMediaRadioMenuItemList"), nullptr);
    EXPECT_FALSE(shown("BiDi Separator"));
    EXPECT_EQ(older::SetBestFitBiDiMediaSelection(), 0);
}

}  // namespace
