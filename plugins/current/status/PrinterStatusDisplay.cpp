// The status answer shown in the status features: state, toner and tray levels and texts,
// alerts and consumables.
#include <productplugin/PrinterStatus.h>

#include <algorithm>
#include <map>

#include <basekit/Logging.h>
#include <basekit/UnicodeString.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <netkit/BiDiSession.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginSupport.h>

#include "DialogSupport.h"

namespace {

// Spreads one status answer over the status features. UpdateGeneralPrinterStatus drives the work:
// it sets the state picture, the level pictures and the toner and tray texts, then has the alert
// and consumable groups emptied and refilled. The state comes from the buffer passed in, but the
// levels, trays, alerts and consumables are read here from pBiDiStatusBuffer, so both must be the
// same answer. Device texts become user texts through MatchDeviceOption and OptionDisplayText. A
// missing value reads as an empty string, and only the found flag tells it from a value that is
// present but empty.
std::string read(const char* group, int entry, const char* attribute, bool* found = nullptr)
{
    UnicodeString value;
    const bool ok = pBiDiStatusBuffer != nullptr &&
                    pBiDiStatusBuffer->getEntryValue(value, group, entry, attribute);
    if (found != nullptr) *found = ok;
    return ok ? std::string(value.c_str()) : std::string();
}

// The matched option's "DisplayText" followed by the separator; empty without a match.
std::string matchedText(const char* feature, const std::string& deviceText, const char* separator)
{
    std::string text;
    if (!kest::OptionDisplayText(kest::MatchDeviceOption(feature, deviceText), text)) return "";
    return text + separator;
}

}  // namespace

namespace kest {

// Picks the picture by range: 0 without a level, 2 for 1 to 24, 3 for 25 to 49, 4 for 50 to 74, 5
// for 75 to 99 and 6 for 100. Zero, negative numbers and text that does not start with a number
// give 1.
int LevelPicture(const char* level)
{
    if (level == nullptr || *level == '\0') return 0;
    const int value = DeviceNumber(level);
    if (value == 100) return 6;
    if (value >= 75 && value <= 99) return 5;
    // 100 and 75 to 99 have already returned, so a value above 74 here is over 100: 60 gives 4,
    // 120 gives 1.
    if (value >= 50) return value <= 74 ? 4 : 1;
    if (value >= 25) return 3;
    if (value >= 1) return 2;
    return 1;
}

// Finds the option whose "ZOLTCommand" equals the device's text. The result is null for an empty
// text, for a feature that is missing or not multiselect, and without a match; index is left
// untouched in these cases, so the caller has to give it a starting value if it reads it
// regardless.
CoreOption* MatchDeviceOption(const char* feature, const std::string& deviceText, int* index)
{
    if (deviceText.empty()) return nullptr;
    CoreFeature* found = kest::FeatureOf(kest::CurrentPluginContext(), feature);
    if (found == nullptr || found->getFeatureType() != FEATURE_TYPE_MULTISELECT) return nullptr;
    CoreOption* option = found->fetchOptionByAttribute("ZOLTCommand", deviceText);
    // The lookup yields the option but not its position, so the index is fetched in a second step
    // through the option's name.
    if (option != nullptr && index != nullptr) {
        std::string name;
        option->getOptionProperty("Name", name);
        *index = found->fetchOptionIndexByName(name);
    }
    return option;
}

// Returns the group with its old records removed, so that a refresh replaces the rows instead of
// adding to them. A missing group is logged under the caller's name and gives null, which the
// caller must check.
CoreFeatureGroup* EmptiedStatusGroup(const char* function, const char* name)
{
    CoreFeatureGroup* group = FindDynamicGroup(name);
    if (group == nullptr) {
        LogMessage(
            2, kModuleDriverFeature,
            (std::string(function) + "() - Couldn't attach to " + name + " feature").c_str());
        return nullptr;
    }
    RemoveAllRecords(*group);
    return group;
}

// Accepts null so that the result of MatchDeviceOption can be passed straight in.
bool OptionDisplayText(CoreOption* option, std::string& text)
{
    return option != nullptr && option->getOptionProperty("DisplayText", text);
}

}  // namespace kest

// A level the answer lacks reads as empty and so shows picture 0.
void SetLevelStatusImage(const char* feature, const char* group, int entry, const char* attribute)
{
    SetFeatureIntValue(feature, "CurrentIntValue",
                       kest::LevelPicture(read(group, entry, attribute).c_str()));
}

void AppendColorantStatusLine(int entry, UnicodeString& text)
{
    // The line break goes in front of a line and only when text is already there, so the result
    // has no trailing break and a state message left in the text stays on a line of its own.
    if (!text.empty()) text += "\n";
    text += "-  ";
    text += kest::Translated(read("ColorantHousing", entry, "colorant"));
    text += ":  ";
    text += read("ColorantHousing", entry, "colorant-level");
    text += "%";
}

void AppendTrayStatusLine(int entry, UnicodeString& text)
{
    if (!text.empty()) text += "\n";
    text += "-  ";
    // Each part brings its own separator, so an unmatched one disappears together with it. A full
    // line reads like "-  Tray 1:  A4,  Plain,  White,  50%".
    text += matchedText("AdvPaperTray", read("InputTrays", entry, "tray-name"), ":  ");
    text += matchedText("AdvPaperSize", read("InputTrays", entry, "media-size-name"), ",  ");
    text += matchedText("AdvPaperType", read("InputTrays", entry, "media-type"), ",  ");
    text += matchedText("AdvPaperColor", read("InputTrays", entry, "media-color"), ",  ");
    bool found = false;
    const std::string level = read("InputTrays", entry, "tray-level", &found);
    // The percent sign depends on the level being present, so a tray without one ends after its
    // media.
    if (found) {
        text += level;
        text += "%";
    }
}

void UpdateGeneralPrinterStatus(BiDiDataBuffer* buffer)
{
    if (buffer == nullptr) return;
    UnicodeString text;
    buffer->getGroupValue(text, "GeneralInfo", "printer-state");
    // Picture 2 stands for every state other than 3, 4 and 5, including text that holds no number.
    int picture = 2;
    switch (kest::DeviceNumber(text.c_str())) {
        case 3:
            picture = 0;
            break;
        case 4:
            picture = 1;
            break;
        case 5:
            picture = 3;
            break;
        default:
            break;
    }
    SetFeatureIntValue("DeviceStatusImage", "CurrentIntValue", picture);
    buffer->getGroupValue(text, "GeneralInfo", "printer-state-message");
    if (kest::ActiveModel().stateMessageApart) {
        SetFeatureTextValue("DeviceStatus", "CurrentTextValue", text.c_str());
        // The message has its own feature here, so it is cleared to keep it out of the toner text
        // that is built in the same variable.
        text.clear();
    } else {
        // The state message goes beside the picture only where the model's feature keeps a text;
        // a picture feature holding a number (TintaraT1's) has none, and the message reaches the
        // user as the first line of the toner text below the picture.
        int valueType = FEATURE_VALUE_NONE;
        if (GetFeatureIntValue("DeviceStatusImage", "FeatureValueType", valueType) &&
            valueType == FEATURE_VALUE_TEXT) {
            SetFeatureTextValue("DeviceStatusImage", "CurrentTextValue", text.c_str());
        }
    }

    // The position in this array is also the entry number read from "ColorantHousing", so the
    // order must follow the device's colorant entries.
    const char* const toners[] = {"BlackTonerStatus", "CyanTonerStatus", "MagentaTonerStatus",
                                  "YellowTonerStatus"};
    // A monochrome model has the black toner alone.
    const int tonerCount = kest::ActiveModel().has(kest::ModelCapability::Colour) ? 4 : 1;
    for (int entry = 0; entry < tonerCount; ++entry) {
        SetLevelStatusImage(toners[entry], "ColorantHousing", entry, "colorant-level");
    }
    for (int entry = 0; entry < tonerCount; ++entry) AppendColorantStatusLine(entry, text);
    SetFeatureTextValue("TonerStatus", "CurrentTextValue", text.c_str());

    // A value that cannot be read is no value the table lists: the table's "other" row.
    int lowerTrays = -1;
    if (!GetFeatureIntValue("InstOptLowerTrays", "CurrentIntValue", lowerTrays)) lowerTrays = -1;
    text.clear();
    const char* const trays[] = {"Tray1Status", "Tray2Status", "Tray3Status",
                                 "Tray4Status", "Tray5Status", "Tray6Status"};
    // The model's first trays always, then the lower trays its table fills; the others are
    // hidden (never shown again here: the installable options show them).
    const kest::LowerTrayTable& table = kest::ActiveModel().lowerTrays;
    // The limit of 6 is the length of the trays array; it keeps both loops below within bounds
    // whatever the model profile says.
    const int modelTrays = std::clamp(kest::ActiveModel().statusTrays, 0, 6);
    // With 2 first trays, 2 filled lower trays and 6 model trays, entries 0 to 3 are updated and
    // entries 4 and 5 are hidden.
    const int shown = std::clamp(table.firstTrays + table.filledFor(lowerTrays), 0, modelTrays);
    for (int entry = 0; entry < shown; ++entry)
        SetLevelStatusImage(trays[entry], "InputTrays", entry, "tray-level");
    for (int entry = 0; entry < shown; ++entry) AppendTrayStatusLine(entry, text);
    for (int entry = shown; entry < modelTrays; ++entry)
        SetFeatureBoolValue(trays[entry], "Visibility", false);
    SetFeatureTextValue("TrayStatus", "CurrentTextValue", text.c_str());

    PopulateBiDiAlerts();
    PopulateConsumables();
}

void PopulateBiDiAlerts()
{
    CoreFeatureGroup* group = kest::EmptiedStatusGroup("PopulateBiDiAlerts", "BiDiAlertDataGroup");
    if (group == nullptr) return;
    // The record is shared by all rows, which works because each pass overwrites both of its keys.
    std::map<std::string, std::string> record;
    for (int entry = 0;; ++entry) {
        bool found = false;
        // The time stamp is read only to learn whether the entry exists; its value is not shown.
        read("AlertStatus", entry, "alert-time-stamp", &found);
        if (!found) break;
        UnicodeString severity(read("AlertStatus", entry, "alert-severity-level"));
        // Any severity other than "warning", a missing one included, gets the fault picture.
        record["BiDiAlertImagePath"] = severity.compare("warning", false) == 0
                                           ? "icon/JMZ5.0/Status_Printer_Warning.png"
                                           : "icon/JMZ5.0/Status_Printer_Fault.png";
        record["BiDiAlertDisplayText"] = read("AlertStatus", entry, "alert-text-brief");
        kest::AddRecord(*group, record);
    }
}

// Fills one group from two sources, first the trays and then the colorants, each walk ending at
// the first entry without its leading attribute. A tray whose name matches no option is left out
// without ending the walk.
void PopulateConsumables()
{
    CoreFeatureGroup* group =
        kest::EmptiedStatusGroup("PopulateConsumables", "BiDiConsumableDataGroup");
    if (group == nullptr) return;
    for (int entry = 0;; ++entry) {
        bool found = false;
        const std::string trayName = read("InputTrays", entry, "tray-name", &found);
        if (!found) break;
        std::string name;
        if (!kest::OptionDisplayText(kest::MatchDeviceOption("AdvPaperTray", trayName), name))
            continue;
        // Each row starts from nothing, so an unmatched size never leaves an earlier tray's text.
        std::map<std::string, std::string> record;
        record["BiDiConsumableName"] = name;
        record["BiDiConsumableImagePath"] = "";
        record["BiDiConsumableLevel"] = read("InputTrays", entry, "tray-level") + "%";
        std::string status =
            matchedText("AdvPaperSize", read("InputTrays", entry, "media-size-name"), ",  ");
        status += matchedText("AdvPaperType", read("InputTrays", entry, "media-type"), ",  ");
        // The color closes the text and is therefore added without the separator that matchedText
        // would append.
        std::string color;
        if (kest::OptionDisplayText(
                kest::MatchDeviceOption("AdvPaperColor", read("InputTrays", entry, "media-color")),
                color)) {
            status += color;
        }
        record["BiDiConsumableStatusText"] = status;
        kest::AddRecord(*group, record);
    }
    // The colorant rows use the same four keys as the trays, with the type as the name and the
    // colorant as the status text, both as the device sent them.
    for (int entry = 0;; ++entry) {
        bool found = false;
        const std::string type = read("ColorantHousing", entry, "colorant-type", &found);
        if (!found) break;
        std::map<std::string, std::string> record;
        record["BiDiConsumableName"] = type;
        record["BiDiConsumableImagePath"] = "";
        record["BiDiConsumableLevel"] = read("ColorantHousing", entry, "colorant-level") + "%";
        record["BiDiConsumableStatusText"] = read("ColorantHousing", entry, "colorant");
        kest::AddRecord(*group, record);
    }
}
