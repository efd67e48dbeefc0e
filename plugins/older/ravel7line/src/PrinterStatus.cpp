// Line B's status displays: the supplies list in fifths of each maximum, the main window's level
// pictures, and the toner and tray tooltips with their levels over a divisor.
#include <olderplugin/Ravel7Line.h>

#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>

#include <string>

namespace older::ravel7line {

namespace {

constexpr const char* kLevelPictures[] = {"Empty", "1-24", "25-49", "50-74", "75-99", "Full"};

bool ReadLevel(const char* section, int index, long& level)
{
    return pBiDi != nullptr && pBiDi->getRecipientData(section, index, level);
}

// The level's fifth of the maximum (0 to 5 while the level is within it), in 64 bits: the
// printer's level may be any integer. A maximum of 0 or below has no band.
long long Band(long level, int maximum)
{
    return maximum > 0 ? 5LL * level / maximum : -1;
}

// A tray's media: its size and ", " where the size is known, then its media name.
std::string TrayMedia(int index)
{
    std::string media;
    std::string text;
    if (ReadText("prtInputMediaSize", index, text)) media = text + ", ";
    if (ReadText("prtInputMediaName", index, text)) media += text;
    return media;
}

}  // namespace

// Hides the consumable's seven pictures and shows the state's: 0 Empty to 5 Full; none else.
void SetOffTabMimic(const char* prefix, int state)
{
    const std::string base = prefix;
    ShowWidget((base + "Unknown").c_str(), false);
    for (const char* picture : kLevelPictures) ShowWidget((base + picture).c_str(), false);
    if (state >= 0 && state <= 5) ShowWidget((base + kLevelPictures[state]).c_str(), true);
}

void UpdateConsumableInfo()
{
    GTKObject* list = GetWidgetByName("SuppliesList");
    if (pBiDi == nullptr || list == nullptr || pBiDiConsumableList == nullptr) return;
    list->clearListItems();
    for (const BiDiConsumableInfo* consumable : *pBiDiConsumableList) {
        if (consumable == nullptr) continue;
        long level = 0;
        std::string name;
        if (!ReadLevel(consumable->levelSection.c_str(), consumable->index, level) ||
            !ReadText(consumable->descriptionSection.c_str(), consumable->index, name) ||
            level == -3) {
            continue;
        }
        const Ravel7LevelPictures& pictures = Profile().levelPictures;
        const long long band = Band(level, consumable->maximumLevel);
        std::string text = "Unknown";
        const char* suffix = pictures.unknown;
        if (band >= 0 && band <= 5) {
            suffix = pictures.bands[band];
            text = band == 0   ? std::string("0% - Empty")
                   : band == 5 ? std::string("100% - Full")
                               : std::to_string(100LL * level / consumable->maximumLevel) + "%";
        }
        std::vector<std::pair<const char*, std::string>> columns = {
            {"String", name}, {"Picture", consumable->picturePrefix + suffix}, {"String", text}};
        // Each tray row's media are its own: the text starts empty for every row.
        if (consumable->kind == 2) columns.emplace_back("String", TrayMedia(consumable->index));
        AddRow(*list, columns);
    }
}

void UpdateOffTabConsumableStatus()
{
    if (pBiDiConsumableList == nullptr) return;
    for (const BiDiConsumableInfo* consumable : *pBiDiConsumableList) {
        if (consumable == nullptr) continue;
        long level = 0;
        // A level that cannot be read shows Empty and ends the walk.
        if (!ReadLevel(consumable->levelSection.c_str(), consumable->index, level) || level == -3) {
            SetOffTabMimic(consumable->widgetPrefix.c_str(), 0);
            return;
        }
        const int maximum = consumable->maximumLevel;
        long long state = Band(level, maximum);
        if (maximum > 0 && level % maximum > 0) ++state;
        SetOffTabMimic(consumable->widgetPrefix.c_str(), static_cast<int>(state));
    }
}

void SetTonerStatusTooltip(const char* widget, int first, int last, int divisor)
{
    if (pBiDi == nullptr) return;
    std::string text;
    for (int supply = first; supply < last; ++supply) {
        std::string description;
        if (!ReadText("prtMarkerSuppliesDescription", supply, description)) break;
        if (supply > first) text += "\n";
        long level = 0;
        const bool known = ReadLevel("prtMarkerSuppliesLevel", supply, level) && level != -3;
        text += description + ":  " +
                (known && divisor != 0 ? std::to_string(level / divisor) : std::string("0")) + "%";
    }
    SetWidgetPropertyByName(widget, "Tooltip", text.c_str(), 0, 0, 0.0f);
}

void SetTrayStatusTooltip(const char* widget, int divisor)
{
    if (pBiDi == nullptr) return;
    std::string text;
    const int trays = pBiDi->getBiDiValueCount("prtInputName");
    for (int tray = 0; tray < trays; ++tray) {
        std::string name;
        if (!ReadText("prtInputName", tray, name)) break;
        long level = 0;
        const bool known = ReadLevel("prtInputCurrentLevel", tray, level) && level != -3;
        text += name + ":  " +
                (known && divisor != 0 ? std::to_string(level / divisor) : std::string("0")) +
                "%  " + TrayMedia(tray);
        if (tray < trays - 1) text += "\n";
    }
    SetWidgetPropertyByName(widget, "Tooltip", text.c_str(), 0, 0, 0.0f);
}

}  // namespace older::ravel7line
