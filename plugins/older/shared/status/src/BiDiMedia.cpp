// The media the printer reports per tray: the list of distinct media, their entries in the paper
// menu, choosing one, and the entry that fits the current paper selection.
#include <olderplugin/PrinterStatus.h>

#include <basekit/Logging.h>
#include <basekit/XmlText.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>

#include <string>
#include <vector>

extern "C" {
// Turns the media rows a printer reports over pBiDi into a list of distinct media, and offers them
// as a radio group in the paper menu. ParseBiDiPaperStrings has to run before SetBiDiPaperTypes,
// which adds one menu item per list entry and finds nothing to add while the list is empty. What
// ties the parts together is position: entry i of the list is item i + 1 of the group, and 0 means
// no printer medium. The menu callback uses that number to get from the chosen item back to its
// entry, and the best-fit search returns the same number for the current selection.
std::vector<BiDiMediaEntry*>* pBiDiMediaList = nullptr;
}

namespace older {

namespace {

constexpr const char* kGroupHead = "BiDiMediaRadioMenuItemList";
constexpr const char* kMenu = "MediaSetup PopupMenu";

// The option index a printer text stands for, through the model's name table (an item named
// by the printer's text, whose Option is the option keyword); -1 for none.
int Translate(const char* table, const std::string& printerText, const char* feature,
              std::string& keyword)
{
    const GTKObject* names = GetWidgetByName(table);
    if (names == nullptr) return -1;
    keyword.clear();
    for (const GTKObject* item : names->children()) {
        if (item->name() == printerText) {
            keyword = item->attribute("Option");
            break;
        }
    }
    if (keyword.empty()) return -1;
    std::string option;
    for (int index = 0; GetOptionFromIndex(feature, index, option); ++index) {
        if (option == keyword) return index;
    }
    return -1;
}

// The text of the option's widget; false when no widget shows the option.
bool Label(const std::string& keyword, std::string& label)
{
    const GTKObject* widget = GetWidgetByName(keyword.c_str());
    if (widget == nullptr) return false;
    label = widget->text;
    return true;
}

void SetAll(const char* const (&features)[3], int index)
{
    for (const char* feature : features) SetFeatureWithIndex(feature, index, 4, 0);
}

}  // namespace

// Only appends to the list, so it can run again after a later set-up: known media are skipped and
// the positions the menu items rely on stay as they are.
void ParseBiDiPaperStrings()
{
    if (pBiDi == nullptr) return;
    if (pBiDiMediaList == nullptr) pBiDiMediaList = new std::vector<BiDiMediaEntry*>;
    const OlderModelProfile* profile = ActiveProfile();
    // The name tables are parsed only while they are absent, so a repeated call does not load them
    // twice.
    if (GetWidgetByName("BiDi Size Names") == nullptr && profile != nullptr &&
        profile->mediaNames != nullptr) {
        pDriverDirector->parseXMLBuffer(*profile->mediaNames);
    }
    // A model whose tables name no colours chooses its media by size and type alone.
    const bool colours = GetWidgetByName("BiDi Color Names") != nullptr;
    // The rows of the name section set the count for size and colour too; a row with a needed text
    // that cannot be read is passed over.
    const int count = pBiDi->getBiDiValueCount("prtInputMediaName");
    for (int i = 0; i < count; ++i) {
        BiDiMediaEntry entry;
        if (!pBiDi->getRecipientData("prtInputMediaSize", i, entry.sizeName) ||
            (colours && !pBiDi->getRecipientData("prtInputMediaColor", i, entry.colorName)) ||
            !pBiDi->getRecipientData("prtInputMediaName", i, entry.typeName)) {
            continue;
        }
        bool known = false;
        for (const BiDiMediaEntry* listed : *pBiDiMediaList) {
            // Compares the printer's texts, not the option indices. Two trays with the same three
            // texts give one entry, while different texts that translate to the same options give
            // two.
            known = known ||
                    (listed->sizeName == entry.sizeName && listed->colorName == entry.colorName &&
                     listed->typeName == entry.typeName);
        }
        if (known) continue;
        std::string size, colour, type;
        entry.sizeIndex = Translate("BiDi Size Names", entry.sizeName, "QelPaperSize", size);
        if (colours)
            entry.colorIndex =
                Translate("BiDi Color Names", entry.colorName, "PKeyMediaColor", colour);
        entry.typeIndex = Translate("BiDi Type Names", entry.typeName, "AdvPaperType", type);
        if (entry.sizeIndex < 0 || (colours && entry.colorIndex < 0) || entry.typeIndex < 0) {
            LogMessage(4, "OlderPlugin",
                       ("ParseBiDiPaperStrings() - no option for the tray medium " +
                        entry.sizeName + ", " + entry.colorName + ", " + entry.typeName)
                           .c_str());
            continue;
        }
        // A medium whose option has no widget is left out without a log entry, as there would be
        // no text to show for it.
        if (!Label(size, entry.sizeLabel) || (colours && !Label(colour, entry.colorLabel)) ||
            !Label(type, entry.typeLabel)) {
            continue;
        }
        pBiDiMediaList->push_back(new BiDiMediaEntry(entry));
    }
}

// Can be called after each set-up: the group head is created once, and items are added only for
// list entries the menu does not have yet.
void SetBiDiPaperTypes()
{
    GTKObject* menu = GetWidgetByName(kMenu);
    if (menu == nullptr || pBiDiMediaList == nullptr || pBiDiMediaList->empty()) return;
    if (GetWidgetByName(kGroupHead) == nullptr) {
        // The hidden head stands for "no printer medium" (the group's value 0).
        const std::string head = std::string("<XmlGuiDefinition Version=\"0.1\">") +
                                 "<RadioMenuItemPrimary Name=\"" + kGroupHead +
                                 "\" Text=\"\" Visibility=\"false\"/></XmlGuiDefinition>";
        if (!pDriverDirector->parseXMLBuffer(head.c_str())) return;
        gtk_menu_shell_insert(g_type_check_instance_cast(menu, 0),
                              g_type_check_instance_cast(GetWidgetByName(kGroupHead), 0), 0);
    }
    // Entries of earlier set-ups stay; only media new to the list are added.
    std::size_t inMenu = 0;
    // The head carries no Group attribute and is not counted. With two items present and three
    // media listed, the loop below starts at i = 2 and adds "BiDiMedia Item 3" at position 3,
    // behind the head at 0.
    for (const GTKObject* child : menu->children()) {
        if (child->attribute("Group") == kGroupHead) ++inMenu;
    }
    for (std::size_t i = inMenu; i < pBiDiMediaList->size(); ++i) {
        const BiDiMediaEntry& entry = *(*pBiDiMediaList)[i];
        const std::string name = "BiDiMedia Item " + std::to_string(i + 1);
        const std::string text = entry.sizeLabel + ", " + entry.colorLabel + ", " + entry.typeLabel;
        const std::string item = "<XmlGuiDefinition Version=\"0.1\"><RadioMenuItem Name=\"" +
                                 kest::XmlEscaped(name) + "\" Text=\"" + kest::XmlEscaped(text) +
                                 "\" Group=\"" + kGroupHead + "\"/></XmlGuiDefinition>";
        // Stops instead of skipping the entry: the count above takes the items for an unbroken run
        // from the start of the list, so a gap would shift later ones.
        if (!pDriverDirector->parseXMLBuffer(item.c_str())) return;
        GTKObject* widget = GetWidgetByName(name.c_str());
        widget->callback = BiDiMediaMenuSelectionCB;
        widget->callbackName = "BiDiMediaMenuSelectionCB";
        gtk_menu_shell_insert(g_type_check_instance_cast(menu, 0),
                              g_type_check_instance_cast(widget, 0), static_cast<int>(i) + 1);
    }
    ShowWidget("BiDi Separator", true);
}

int SetBestFitBiDiMediaSelection()
{
    int size = -1, type = -1, colour = -1;
    GetWidgetPropertyByName(Profile().sizeMenuGroup, "value", nullptr, 0, nullptr, &size, nullptr);
    GetWidgetPropertyByName(Profile().typeMenuGroup, "value", nullptr, 0, nullptr, &type, nullptr);
    GetWidgetPropertyByName(Profile().colorMenuGroup, "value", nullptr, 0, nullptr, &colour,
                            nullptr);
    if (pBiDiMediaList == nullptr) return 0;
    for (std::size_t i = 0; i < pBiDiMediaList->size(); ++i) {
        const BiDiMediaEntry& entry = *(*pBiDiMediaList)[i];
        // All three indices must agree, and the first match wins.
        if (entry.sizeIndex == size && entry.typeIndex == type && entry.colorIndex == colour) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

}  // namespace older

bool bidiMediaSelectionActive = false;

// Applies the chosen entry's size, colour and type indices to the menu groups and their related
// features. The flag makes a nested call return at once, should setting a feature lead back here.
extern "C" void BiDiMediaMenuSelectionCB()
{
    if (bidiMediaSelectionActive) return;
    bidiMediaSelectionActive = true;
    int chosen = 0;
    // A value of 0 is the hidden head and changes nothing; 3 picks the entry at index 2. A value
    // beyond the list is ignored.
    if (GetWidgetPropertyByName(older::kGroupHead, "Value", nullptr, 0, nullptr, &chosen,
                                nullptr) &&
        pBiDiMediaList != nullptr && chosen > 0 &&
        static_cast<std::size_t>(chosen) <= pBiDiMediaList->size()) {
        const BiDiMediaEntry& entry = *(*pBiDiMediaList)[static_cast<std::size_t>(chosen) - 1];
        older::SetAll({older::Profile().sizeMenuGroup, "AdvPaperSize", "QelPaperSize"},
                      entry.sizeIndex);
        older::SetAll({older::Profile().colorMenuGroup, "PKeyMediaColor", "QelMediaColor"},
                      entry.colorIndex);
        older::SetAll({older::Profile().typeMenuGroup, "AdvPaperType", "QelPaperType"},
                      entry.typeIndex);
    }
    bidiMediaSelectionActive = false;
}
