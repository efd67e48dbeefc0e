// Custom media types read from the printer: each placeholder of the paper type menu and feature
// takes the name the printer reports, its enable state and a PostScript code built from the name.
#include <olderplugin/PrinterBase.h>

#include <basekit/PostScriptString.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>

#include <string>

extern "C" BaseBiDiSession* pBiDi;

// Created on the first refresh that has both a session and a writer feature, so it is null until
// then. It holds its records by raw pointer and only grows; later refreshes reuse them.
std::vector<MarlinCustomMediaTypeInfo*>* pMarlinCustomMediaList = nullptr;
std::vector<MarlinCustomMediaTypeInfo*>::iterator MarlinCustomMediaListIterator;

namespace older::printerbase {

namespace {

// The widget of a feature's option at the position (the option keyword names it).
void SetItem(const char* feature, int position, const char* property, const char* text, int value)
{
    std::string item;
    // A null feature, a position without an option or an option without a widget is passed over
    // silently, so callers need not test for a missing menu.
    if (feature == nullptr || !GetOptionFromIndex(feature, position, item) ||
        GetWidgetByName(item.c_str()) == nullptr)
        return;
    SetWidgetPropertyByName(item.c_str(), property, text, value, 0, 0.0f);
}

// The end is exclusive: from 12 to 15 hides positions 12, 13 and 14, and an empty range hides
// nothing.
void HideItems(int from, int to, const char* menuFeature)
{
    for (int i = from; i < to; ++i) {
        SetItem("AdvPaperType", i, "Visibility", nullptr, 0);
        SetItem(menuFeature, i, "Visibility", nullptr, 0);
    }
}

}  // namespace

// The pattern "(%s)" with the name "Card" gives "(Card)". A pattern without "%s" comes back
// unchanged, and a "%s" within the name is not expanded, as only one replacement is made.
std::string CustomMediaCode(const std::string& pattern, const std::string& name)
{
    std::string code = pattern;
    const std::size_t at = code.find("%s");
    if (at != std::string::npos)
        code.replace(at, 2, kest::PostScriptStringText(name, kest::HighBytes::Escaped));
    return code;
}

// Each index from `first` on serves both as the last part of the printer's OID and as the option
// position in the menus, so the two numberings must agree. True means the scan ran to its end,
// even if the printer named no type and all the items were hidden.
bool RefreshCustomMediaTypeInfo(int first, int count, const char* nameOIDBase,
                                const char* stateOIDBase, const char* feature, const char* pattern,
                                const CustomMediaMenu& menu)
{
    if (count <= 0 || nameOIDBase == nullptr || stateOIDBase == nullptr || pattern == nullptr)
        return false;
    PostscriptFeature* target = pDriverPDLWriter != nullptr && feature != nullptr
                                    ? pDriverPDLWriter->getFeatureByName(feature)
                                    : nullptr;
    if (pBiDi == nullptr || target == nullptr) {
        // Without hideWithoutStatus the items keep the names and visibility they had.
        if (menu.hideWithoutStatus) HideItems(first, first + count, menu.typeMenuFeature);
        return false;
    }
    if (pMarlinCustomMediaList == nullptr)
        pMarlinCustomMediaList = new std::vector<MarlinCustomMediaTypeInfo*>;
    // A later refresh of more types than the list holds grows it, never walks past its end.
    while (pMarlinCustomMediaList->size() < static_cast<std::size_t>(count))
        pMarlinCustomMediaList->push_back(new MarlinCustomMediaTypeInfo);
    // Set only after the list has grown, since push_back may move the storage and invalidate
    // iterators, including the one left from the previous refresh.
    MarlinCustomMediaListIterator = pMarlinCustomMediaList->begin();
    int found = 0;
    for (int i = first; i < first + count; ++i, ++MarlinCustomMediaListIterator) {
        MarlinCustomMediaTypeInfo* record = *MarlinCustomMediaListIterator;
        char name[512] = {};
        const std::string index = "." + std::to_string(i);
        // The first index without a name ends the scan, so the names must be numbered without
        // gaps.
        if (!pBiDi->fetchSingleOIDResponse((nameOIDBase + index).c_str(), name, sizeof name)) break;
        ++found;
        record->mediaIndex = i;
        record->displayName = name;
        record->codeName = name;
        int state = 0;
        // Only a state of 2 that was really read enables the type; a failed read leaves it hidden.
        record->enabled =
            pBiDi->fetchSingleOIDResponse((stateOIDBase + index).c_str(), state) && state == 2;
        SetItem("AdvPaperType", i, "WidgetText", record->displayName.c_str(), 0);
        SetItem("AdvPaperType", i, "Visibility", nullptr, record->enabled ? 1 : 0);
        SetItem(menu.typeMenuFeature, i, "Visibility", nullptr, record->enabled ? 1 : 0);
        // With an offset of 1 the menus' position 10 is the writer feature's option 11.
        PostscriptOption* option = target->fetchOption(i + menu.writerOffset);
        if (option == nullptr) return false;
        // Disabled types get their code too; only their menu items are hidden.
        option->setOptionProperty("Code", CustomMediaCode(pattern, record->codeName));
    }
    // Clears away the placeholders the printer did not name: with first 10, count 5 and two names
    // found, positions 12 to 14 are hidden.
    HideItems(first + found, first + count, menu.typeMenuFeature);
    return true;
}

}  // namespace older::printerbase
