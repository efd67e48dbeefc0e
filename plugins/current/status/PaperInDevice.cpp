// The media in the device's trays, offered as the items of "PaperInDeviceMedia"; choosing one
// sets the three paper features.
#include <productplugin/PrinterStatus.h>

#include <vector>

#include <basekit/UnicodeString.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <netkit/BiDiSession.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>

// Turns the trays of the last status answer into a menu of distinct media. ParseBiDiPaperStrings
// appends each new combination of size, type and color to pBiDiMediaList, SetBiDiPaperTypes writes
// that list onto the menu's options, and BiDiMediaMenuSelectionCB copies the chosen medium's
// option indices into the paper features. An entry's position in the list is also its option index
// in the menu, so the parse has to run before the menu is filled and the list must keep its order.
// This flag is set while the callback changes features, so that a nested call returns at once.
bool BiDiMediaSelectionBusy = false;

namespace {

// The matched option's text and index; false without a match.
bool match(const char* feature, const std::string& deviceText, std::string& name, std::string& text,
           int& index)
{
    // The index is refused when negative because it is later stored as a feature's current value;
    // name is written only once everything has matched.
    CoreOption* option = kest::MatchDeviceOption(feature, deviceText, &index);
    if (option == nullptr || !kest::OptionDisplayText(option, text) || index < 0) return false;
    name = deviceText;
    return true;
}

}  // namespace

void ParseBiDiPaperStrings()
{
    if (pBiDiStatusBuffer == nullptr || pBiDiMediaList == nullptr) return;
    for (int entry = 0;; ++entry) {
        UnicodeString size;
        UnicodeString type;
        UnicodeString color;
        // The first entry without a size name ends the walk, while a tray lacking only its type or
        // color is skipped and the walk goes on.
        if (!pBiDiStatusBuffer->getEntryValue(size, "InputTrays", entry, "media-size-name")) break;
        if (!pBiDiStatusBuffer->getEntryValue(type, "InputTrays", entry, "media-type") ||
            !pBiDiStatusBuffer->getEntryValue(color, "InputTrays", entry, "media-color")) {
            continue;
        }
        bool known = false;
        for (const BiDiMediaEntry* medium : *pBiDiMediaList) {
            // All three device names must agree, so two trays with the same size, type and color
            // give one menu item, and a repeated refresh adds no second copy.
            known =
                known || (medium->sizeName == size.c_str() && medium->colorName == color.c_str() &&
                          medium->typeName == type.c_str());
        }
        if (known) continue;
        BiDiMediaEntry medium;
        // The entry is filled on the stack and copied to the heap only after all three texts have
        // matched, so no partly filled medium reaches the list.
        if (!match("AdvPaperSize", size.c_str(), medium.sizeName, medium.sizeText,
                   medium.sizeIndex) ||
            !match("AdvPaperType", type.c_str(), medium.typeName, medium.typeText,
                   medium.typeIndex) ||
            !match("AdvPaperColor", color.c_str(), medium.colorName, medium.colorText,
                   medium.colorIndex)) {
            continue;
        }
        pBiDiMediaList->push_back(new BiDiMediaEntry(medium));
    }
}

void SetBiDiPaperTypes()
{
    CoreFeature* menu = kest::FeatureOf(kest::CurrentPluginContext(), "PaperInDeviceMedia");
    if (menu == nullptr || menu->getFeatureType() != FEATURE_TYPE_MULTISELECT) return;
    const std::size_t media = pBiDiMediaList != nullptr ? pBiDiMediaList->size() : 0;
    for (int index = 0;; ++index) {
        // Asking past the last option would log a complaint; the count ends the walk instead.
        if (index >= static_cast<IntermediateCoreFeature*>(menu)->getFeatureOptionCount()) break;
        CoreOption* option = menu->fetchOptionByIndex(index);
        if (option == nullptr) break;
        // With 2 media and 5 options, options 0 and 1 get a text and are shown, and options 2 to 4
        // are hidden.
        const bool shown = static_cast<std::size_t>(index) < media;
        if (shown) {
            const BiDiMediaEntry& medium = *(*pBiDiMediaList)[static_cast<std::size_t>(index)];
            option->setOptionProperty(
                "DisplayText", medium.sizeText + ", " + medium.colorText + ", " + medium.typeText);
        }
        option->setOptionProperty("Visibility", shown);
        option->setOptionProperty("Sensitivity", shown);
    }
    SetFeatureBoolValue("PaperInDeviceMedia", "Visibility", true);
    SetFeatureBoolValue("PaperInDeviceMedia", "Sensitivity", true);
    SetFeatureBoolValue("1stSeparator", "Visibility", true);
}

void BiDiMediaMenuSelectionCB()
{
    if (BiDiMediaSelectionBusy) return;
    BiDiMediaSelectionBusy = true;
    int chosen = -1;
    // The index starts at -1 and is checked against the list as well, since the menu can have more
    // options than there are media.
    if (GetFeatureIntValue("PaperInDeviceMedia", "CurrentIntValue", chosen) &&
        pBiDiMediaList != nullptr && chosen >= 0 &&
        static_cast<std::size_t>(chosen) < pBiDiMediaList->size()) {
        const BiDiMediaEntry& medium = *(*pBiDiMediaList)[static_cast<std::size_t>(chosen)];
        SetFeatureIntValue("AdvPaperSize", "CurrentIntValue", medium.sizeIndex);
        SetFeatureIntValue("AdvPaperColor", "CurrentIntValue", medium.colorIndex);
        SetFeatureIntValue("AdvPaperType", "CurrentIntValue", medium.typeIndex);
    }
    BiDiMediaSelectionBusy = false;
}
