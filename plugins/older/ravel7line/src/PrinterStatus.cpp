// Line B's status displays: the supplies list in fifths of each maximum, the main window's level
// pictures, and the toner and tray tooltips with their levels over a divisor.
#include <olderplugin/Ravel7Line.h>

#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// The supplies list anew: a row for each consumable whose level and name read and whose level is
// not `skipped`: its name, its picture prefix with the suffix and the text `shown` gives for the
// level, and a tray's media.
void FillSuppliesList(long skipped, const std::function<std::pair<const char*, std::string>(
                                        const BiDiConsumableInfo&, long)>& shown)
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
            level == skipped) {
            continue;
        }
        const auto [suffix, text] = shown(*consumable, level);
        std::vector<std::pair<const char*, std::string>> columns = {
            {"String", name}, {"Picture", consumable->picturePrefix + suffix}, {"String", text}};
        // Each tray row's media are its own: the text starts empty for every row.
        if (consumable->kind == 2) columns.emplace_back("String", TrayMedia(consumable->index));
        AddRow(*list, columns);
    }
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
    FillSuppliesList(-3, [](const BiDiConsumableInfo& consumable, long level) {
        const Ravel7LevelPictures& pictures = Profile().levelPictures;
        const long long band = Band(level, consumable.maximumLevel);
        if (band < 0 || band > 5)
            return std::pair<const char*, std::string>{pictures.unknown, "Unknown"};
        return std::pair<const char*, std::string>{
            pictures.bands[band],
            band == 0   ? std::string("0% - Empty")
            : band == 5 ? std::string("100% - Full")
                        : std::to_string(100LL * level / consumable.maximumLevel) + "%"};
    });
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

namespace {

// The toner tooltip: each supply's description and ":  ", then its level's text.
void TonerTooltip(const char* widget, int first, int last,
                  const std::function<std::string(int supply, bool read, long level)>& levelText)
{
    if (pBiDi == nullptr) return;
    std::string text;
    for (int supply = first; supply < last; ++supply) {
        std::string description;
        if (!ReadText("prtMarkerSuppliesDescription", supply, description)) break;
        if (supply > first) text += "\n";
        long level = 0;
        const bool read = ReadLevel("prtMarkerSuppliesLevel", supply, level);
        text += description + ":  " + levelText(supply, read, level);
    }
    SetWidgetPropertyByName(widget, "Tooltip", text.c_str(), 0, 0, 0.0f);
}

// A level over a divisor in percent: "0%" for a level not read or -3.
std::string DividedLevel(bool read, long level, long long divisor)
{
    if (!read || level == -3 || divisor == 0) return "0%";
    return std::to_string(level / divisor) + "%";
}

// The tray tooltip: each tray's name and ":  ", its level's text, then its media.
void TrayTooltip(const char* widget, const std::function<std::string(int tray)>& levelText)
{
    if (pBiDi == nullptr) return;
    std::string text;
    const int trays = pBiDi->getBiDiValueCount("prtInputName");
    for (int tray = 0; tray < trays; ++tray) {
        std::string name;
        if (!ReadText("prtInputName", tray, name)) break;
        text += name + ":  " + levelText(tray) + TrayMedia(tray);
        if (tray < trays - 1) text += "\n";
    }
    SetWidgetPropertyByName(widget, "Tooltip", text.c_str(), 0, 0, 0.0f);
}

}  // namespace

void SetTonerStatusTooltip(const char* widget, int first, int last, int divisor)
{
    if (auto* own = Profile().tonerTooltipForm; own != nullptr)
        return own(widget, first, last, divisor);
    TonerTooltip(widget, first, last, [divisor](int, bool read, long level) {
        return DividedLevel(read, level, divisor);
    });
}

void HalvedLastTonerTooltip(const char* widget, int first, int last, int divisor)
{
    TonerTooltip(widget, first, last, [divisor, last](int supply, bool read, long level) {
        return DividedLevel(read, level, supply == last - 1 ? 2LL * divisor : divisor);
    });
}

void PresenceTonerTooltip(const char* widget, int first, int last, int)
{
    TonerTooltip(widget, first, last, [](int, bool read, long level) {
        return std::string(!read || level == -2 ? "Unknown" : "OK");
    });
}

void SetTrayStatusTooltip(const char* widget, int divisor)
{
    if (auto* own = Profile().trayTooltipForm; own != nullptr) return own(widget, divisor);
    // A model may divide every tray after the first by a divisor of its own.
    const int later = Profile().laterTrayDivisor;
    TrayTooltip(widget, [divisor, later](int tray) {
        long level = 0;
        const bool read = ReadLevel("prtInputCurrentLevel", tray, level);
        return DividedLevel(read, level, tray > 0 && later != 0 ? later : divisor) + "  ";
    });
}

void PresenceTrayTooltip(const char* widget, int)
{
    TrayTooltip(widget, [](int tray) {
        long level = 0;
        return std::string(
            !ReadLevel("prtInputCurrentLevel", tray, level) || level == -2 ? "Unknown  " : "OK  ");
    });
}

void PresenceConsumableInfo()
{
    FillSuppliesList(-2, [](const BiDiConsumableInfo&, long level) {
        const Ravel7LevelPictures& pictures = Profile().levelPictures;
        // -3: some remains; any count the printer gives is shown as none left.
        const bool remains = level == -3;
        return std::pair<const char*, std::string>{remains ? pictures.bands[5] : pictures.bands[0],
                                                   remains ? "OK" : "0% - Empty"};
    });
}

void PresenceOffTabConsumableStatus()
{
    if (pBiDiConsumableList == nullptr) return;
    for (const BiDiConsumableInfo* consumable : *pBiDiConsumableList) {
        if (consumable == nullptr) continue;
        long level = 0;
        const bool read = ReadLevel(consumable->levelSection.c_str(), consumable->index, level);
        SetOffTabMimic(consumable->widgetPrefix.c_str(), !read ? -1 : level == -2 ? 0 : 5);
    }
}

void MissingLevelOffTabConsumableStatus()
{
    if (pBiDiConsumableList == nullptr) return;
    for (const BiDiConsumableInfo* consumable : *pBiDiConsumableList) {
        if (consumable == nullptr) continue;
        long level = 0;
        // A level that cannot be read shows no picture and ends the walk.
        if (!ReadLevel(consumable->levelSection.c_str(), consumable->index, level)) {
            SetOffTabMimic(consumable->widgetPrefix.c_str(), -1);
            return;
        }
        const int maximum = consumable->maximumLevel;
        long long state = level == -2 ? 0 : Band(level, maximum);
        if (level != -2 && maximum > 0 && level % maximum > 0) ++state;
        SetOffTabMimic(consumable->widgetPrefix.c_str(), static_cast<int>(state));
    }
}

}  // namespace older::ravel7line
