// The variants' status displays: toner levels in percent and in bands of a fifth of each
// consumable's maximum (the supplies list, the main window's level pictures, the tooltips); a
// variant's two black supplies shown as one black toner of their average.
#include <olderplugin/VariantStatusWindow.h>

#include <basekit/Utilities.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>

#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace older::secondline {

namespace {

// The Printer MIB's level for "some remaining": no figure to show.
constexpr long kSomeRemaining = -3;

bool ReadLevel(const BiDiConsumableInfo& consumable, long& level)
{
    return pBiDi != nullptr &&
           pBiDi->getRecipientData(consumable.levelSection.c_str(), consumable.index, level);
}

// Twice the width of a long: the sum of two figures of the device cannot overflow.
__extension__ typedef __int128 WideLevel;

// The mean of two levels, cut toward zero.
long Average(long first, long second)
{
    return static_cast<long>((static_cast<WideLevel>(first) + second) / 2);
}

// The black pair of a variant that averages it: the first supply's level is only kept (no row,
// picture or line of its own) and the second shows the average of both, or itself alone when the
// first could not be read as a figure.
class BlackPair {
  public:
    explicit BlackPair(const SecondLineVariant& variant)
        : averaged_(variant.blackPairAveraged), first_position_(variant.blackPairPosition)
    {}
    // True at the first supply, whose level is kept.
    bool keeps(int position, bool read, long level)
    {
        if (!averaged_ || position != first_position_) return false;
        firstKnown_ = read && level != kSomeRemaining;
        first_ = level;
        return true;
    }
    bool averages(int position) const { return averaged_ && position == first_position_ + 1; }
    long level(long second) const { return firstKnown_ ? Average(first_, second) : second; }
    // The second level unknown: the first alone when it was read as a figure.
    long levelWithoutSecond(long second) const { return firstKnown_ ? first_ : second; }

  private:
    bool averaged_;
    int first_position_;
    bool firstKnown_ = false;
    long first_ = 0;
};

std::string Percent(long long percent, const char* after)
{
    return std::string(itoa(static_cast<long>(percent))) + after;
}

struct LevelText {
    std::string text;
    const char* suffix;
};

// The level text and picture suffix of a supplies row.
LevelText SuppliesLevel(long level, long long maximum, bool tray,
                        const VariantLevelPictures& pictures)
{
    const auto& bands = pictures.bands;
    if (level <= -2) return {"Unknown", pictures.unknown};
    if (tray) return {"OK  ", bands[5]};
    const int band = LevelBand(level, maximum);
    if (band == 0) return {"0% - Empty", bands[0]};
    if (band == 5) return {"100% - Full", bands[5]};
    if (band > 0) {
        return {Percent(LevelPercent(level, maximum), "%"), bands[static_cast<std::size_t>(band)]};
    }
    return {"Unknown", pictures.unknown};
}

// A tray's media: its size and ", " when it can be read, then its name when it can.
std::string TrayMedia(int row)
{
    std::string media;
    std::string text;
    if (ReadText("prtInputMediaSize", row, text)) media = text + ", ";
    if (ReadText("prtInputMediaName", row, text)) media += text;
    return media;
}

// A supplies list row: the name, the level's picture and text, and a tray's media.
void AddSupplyRow(GTKObject& list, const BiDiConsumableInfo& consumable, const std::string& name,
                  const LevelText& shown)
{
    std::vector<std::pair<const char*, std::string>> columns = {
        {"String", name},
        {"Picture", consumable.picturePrefix + shown.suffix},
        {"String", shown.text}};
    if (consumable.kind == 2) columns.emplace_back("String", TrayMedia(consumable.index));
    AddRow(list, columns);
}

// The maximum of a tray row: the tray consumable's own.
long long TrayMaximum(int row)
{
    if (pBiDiConsumableList == nullptr) return 0;
    for (const BiDiConsumableInfo* consumable : *pBiDiConsumableList) {
        if (consumable->kind == 2 && consumable->index == row) return consumable->maximumLevel;
    }
    return 0;
}

// The whole percent of a level against a capacity, worked out in floating point; 0 when there is
// no capacity or the figure is beyond what a percentage can show.
int FloatPercent(long level, long long capacity)
{
    int percent = 0;
    if (capacity <= 0 ||
        !kest::TruncateToInt(static_cast<double>(level) / static_cast<double>(capacity) * 100.0,
                             percent)) {
        return 0;
    }
    return percent;
}

// A level x factor / scale in 64 bits, cut toward zero; a figure beyond the long range is held
// at its end (no scale: 0).
long long Scaled(long level, long long factor, long long scale)
{
    if (scale <= 0) return 0;
    const WideLevel value = static_cast<WideLevel>(level) * factor / scale;
    constexpr long long kMost = std::numeric_limits<long long>::max();
    if (value > kMost) return kMost;
    if (value < -kMost) return -kMost;
    return static_cast<long long>(value);
}

}  // namespace

int LevelBand(long long level, long long maximum)
{
    if (maximum <= 0) return -1;
    // Beyond twice the maximum the band is far off the six; this keeps the product in range.
    if (level > 2 * maximum || level < -2 * maximum) return -1;
    const long long band = level * 5 / maximum;
    return band >= 0 && band <= 5 ? static_cast<int>(band) : -1;
}

long long LevelPercent(long long level, long long maximum)
{
    if (maximum <= 0 || level > 2 * maximum || level < -2 * maximum) return 0;
    return level * 100 / maximum;
}

void SetOffTabMimic(const std::string& widget, int band)
{
    SetOffTabLevelPicture(widget, band);
}

void VariantUpdateConsumableInfo()
{
    GTKObject* list = GetWidgetByName("SuppliesList");
    if (pBiDi == nullptr || list == nullptr || pBiDiConsumableList == nullptr) return;
    const SecondLineVariant& variant = Variant();
    list->clearListItems();
    BlackPair black(variant);
    int position = 0;
    for (const BiDiConsumableInfo* consumable : *pBiDiConsumableList) {
        const int i = position++;
        long level = 0;
        std::string name;
        const bool read = ReadLevel(*consumable, level) &&
                          ReadText(consumable->descriptionSection.c_str(), consumable->index, name);
        if (black.keeps(i, read, level) || !read || level == kSomeRemaining) continue;
        if (black.averages(i)) {
            level = black.level(level);
            name = "Black Toner ";
        }
        const LevelText shown = SuppliesLevel(
            level, consumable->maximumLevel, i >= variant.firstTrayPosition, variant.levelPictures);
        AddSupplyRow(*list, *consumable, name, shown);
    }
}

void VariantUpdateOffTabConsumableStatus()
{
    if (pBiDiConsumableList == nullptr) return;
    const SecondLineVariant& variant = Variant();
    BlackPair black(variant);
    int position = 0;
    for (const BiDiConsumableInfo* consumable : *pBiDiConsumableList) {
        const int i = position++;
        long level = 0;
        const bool read = ReadLevel(*consumable, level);
        if (black.keeps(i, read, level)) continue;
        if (black.averages(i) && read) level = black.level(level);
        if (!read || level == kSomeRemaining) {
            SetOffTabMimic(consumable->widgetPrefix, 0);
            if (variant.levelPicturesStopAtUnreadable) return;
            continue;
        }
        SetOffTabMimic(consumable->widgetPrefix, LevelBand(level, consumable->maximumLevel));
    }
}

void SetTonerStatusTooltipPercentage(const char* widget)
{
    if (pBiDi == nullptr || pBiDiConsumableList == nullptr) return;
    const auto& consumables = *pBiDiConsumableList;
    const int rows = pBiDi->getBiDiValueCount("prtMarkerSuppliesDescription") - 2;
    std::string text;
    BlackPair black(Variant());
    for (int i = 0; i < rows; ++i) {
        std::string description;
        if (!ReadText("prtMarkerSuppliesDescription", i, description)) break;
        long level = 0;
        const bool read =
            pBiDi->getRecipientData("prtMarkerSuppliesLevel", i, level) && level != kSomeRemaining;
        const long long maximum = static_cast<std::size_t>(i) < consumables.size()
                                      ? consumables[static_cast<std::size_t>(i)]->maximumLevel
                                      : 0;
        if (black.keeps(i, read, level)) continue;
        if (black.averages(i)) {
            text += "Black Toner: ";
            text += read ? Percent(LevelPercent(black.level(level), maximum), "%  ") : "0%  ";
            text += "\n";
            continue;
        }
        text +=
            description + ":  " + (read ? Percent(LevelPercent(level, maximum), "%  ") : "0%  ");
        if (i <= 3) text += "\n";
    }
    SetWidgetPropertyByName(widget, "Tooltip", text.c_str(), 0, 0, 0.0f);
}

void PairedBlackTonerTooltip(const char* widget, int, int)
{
    if (pBiDi == nullptr || pBiDiConsumableList == nullptr) return;
    const SecondLineVariant& variant = Variant();
    const auto& consumables = *pBiDiConsumableList;
    // The printer's last supply rows (waste, drums, fuser) have no line of their own.
    const long long rows =
        static_cast<long long>(pBiDi->getBiDiValueCount("prtMarkerSuppliesDescription")) -
        variant.tonerTooltipRowsLeftOut;
    std::string text;
    BlackPair black(variant);
    for (int i = 0; i < rows && static_cast<std::size_t>(i) < consumables.size(); ++i) {
        const BiDiConsumableInfo& consumable = *consumables[static_cast<std::size_t>(i)];
        std::string description;
        if (!ReadText(consumable.descriptionSection.c_str(), consumable.index, description)) break;
        long level = 0;
        if (black.keeps(i, ReadLevel(consumable, level), level)) continue;
        const long long maximum = consumable.maximumLevel;
        if (black.averages(i)) {
            const bool read = ReadLevel(consumable, level) && level != kSomeRemaining;
            const long shown = read ? black.level(level) : black.levelWithoutSecond(kSomeRemaining);
            text += "Black Toner: ";
            text += shown == kSomeRemaining || maximum <= 0
                        ? std::string("0%  ")
                        : std::to_string(Scaled(shown, 100, maximum)) + "%  ";
            continue;
        }
        // The other supplies' levels are the printer's rows in the list's order.
        const bool read =
            pBiDi->getRecipientData("prtMarkerSuppliesLevel", i, level) && level != kSomeRemaining;
        text += description + ":  " +
                (read && maximum > 0 ? std::to_string(Scaled(level, 100, maximum)) + "%  "
                                     : std::string("0%  ")) +
                "\n";
    }
    SetWidgetPropertyByName(widget, "Tooltip", text.c_str(), 0, 0, 0.0f);
}

namespace {

// How a toner tooltip joins its supplies' lines: a line break after each line but the last
// row's, after the first four lines only, between the lines read, or only the last line read
// (with the break of a line that is not the last row's).
enum class TooltipLines { BeforeLastRow, FirstFour, Between, LastRead };

// The walk every toner tooltip of (first, end) takes: each supply's description until the first
// unreadable one, then ":  " and what `shown` makes of its level (`read` false when the printer
// gave none); the forms differ only in that text and the joining.
template <class Shown>
void SupplyTooltip(const char* widget, int first, int end, TooltipLines lines, Shown shown)
{
    std::string text;
    for (int i = first; i < end; ++i) {
        std::string description;
        if (!ReadText("prtMarkerSuppliesDescription", i, description)) break;
        long level = 0;
        const bool read = pBiDi->getRecipientData("prtMarkerSuppliesLevel", i, level);
        const std::string line = description + ":  " + shown(i, read, level);
        if (lines == TooltipLines::Between && i > first) text += "\n";
        text = lines == TooltipLines::LastRead ? line : text + line;
        if ((lines == TooltipLines::BeforeLastRow || lines == TooltipLines::LastRead) &&
            i < end - 1)
            text += "\n";
        if (lines == TooltipLines::FirstFour && i - first < 3) text += "\n";
    }
    SetWidgetPropertyByName(widget, "Tooltip", text.c_str(), 0, 0, 0.0f);
}

}  // namespace

void RecordMaximumTonerTooltip(const char* widget, int first, int end)
{
    if (pBiDi == nullptr || pBiDiConsumableList == nullptr) return;
    const auto& consumables = *pBiDiConsumableList;
    SupplyTooltip(widget, first, end, TooltipLines::FirstFour, [&](int i, bool read, long level) {
        const long long maximum = i >= 0 && static_cast<std::size_t>(i) < consumables.size()
                                      ? consumables[static_cast<std::size_t>(i)]->maximumLevel
                                      : 0;
        return read && level >= 0 ? Percent(LevelPercent(level, maximum), "%  ")
                                  : std::string("0%");
    });
}

void SetTonerStatusTooltip(const char* widget, int first, int end, int capacity)
{
    if (pBiDi == nullptr) return;
    SupplyTooltip(widget, first, end, TooltipLines::BeforeLastRow, [&](int, bool read, long level) {
        return read && level != kSomeRemaining ? Percent(FloatPercent(level, capacity), "%")
                                               : std::string("0%");
    });
}

void ScaledTonerStatusTooltip(const char* widget, int first, int end)
{
    if (pBiDi == nullptr) return;
    const long long scale = Variant().tonerTooltipCapacity;
    SupplyTooltip(widget, first, end, TooltipLines::BeforeLastRow, [&](int, bool read, long level) {
        if (!read || level == -2) return std::string("0%");
        if (level == kSomeRemaining) return std::string("OK");
        return std::to_string(Scaled(level, 100, scale)) + "%";
    });
}

void ScaledOffTabConsumableStatus()
{
    if (pBiDiConsumableList == nullptr) return;
    for (const BiDiConsumableInfo* consumable : *pBiDiConsumableList) {
        long level = 0;
        int band = 0;
        if (!ReadLevel(*consumable, level) || level == -2) {
            band = 0;
        } else if (level == kSomeRemaining) {
            band = 5;
        } else {
            const long long scaled = Scaled(level, 5, consumable->maximumLevel);
            // Beyond the six bands (or without a maximum) the Unknown picture shows.
            band = consumable->maximumLevel > 0 && scaled >= 0 && scaled <= 5
                       ? static_cast<int>(scaled)
                       : -1;
        }
        SetOffTabMimic(consumable->widgetPrefix, band);
    }
}

void VariantTonerStatusTooltip(const char* widget, int first, int end)
{
    const int capacity = Variant().tonerTooltipCapacity;
    if (capacity > 0) return SetTonerStatusTooltip(widget, first, end, capacity);
    SetTonerStatusTooltipPercentage(widget);
}

void BandedUpdateConsumableInfo()
{
    GTKObject* list = GetWidgetByName("SuppliesList");
    if (pBiDi == nullptr || list == nullptr || pBiDiConsumableList == nullptr) return;
    const VariantLevelPictures& pictures = Variant().levelPictures;
    list->clearListItems();
    for (const BiDiConsumableInfo* consumable : *pBiDiConsumableList) {
        long level = 0;
        std::string name;
        if (!ReadLevel(*consumable, level) ||
            !ReadText(consumable->descriptionSection.c_str(), consumable->index, name)) {
            continue;
        }
        // The printer's "level unknown" reads as empty, any figure beyond the scale as unknown.
        const int band = level == -2 ? 0 : LevelBand(level, consumable->maximumLevel);
        LevelText shown{"Unknown", pictures.unknown};
        if (band == 0) {
            shown = {"0% - Empty", pictures.bands[0]};
        } else if (band == 5) {
            shown = {"100% - Full", pictures.bands[5]};
        } else if (band > 0) {
            shown = {Percent(LevelPercent(level, consumable->maximumLevel), "%"),
                     pictures.bands[static_cast<std::size_t>(band)]};
        }
        AddSupplyRow(*list, *consumable, name, shown);
    }
}

void RoundedUpOffTabConsumableStatus()
{
    if (pBiDiConsumableList == nullptr) return;
    for (const BiDiConsumableInfo* consumable : *pBiDiConsumableList) {
        long level = 0;
        if (!ReadLevel(*consumable, level)) {
            SetOffTabMimic(consumable->widgetPrefix, 0);
            return;
        }
        const long long full = consumable->maximumLevel;
        int band = 0;
        if (level != -2) {
            // Any part of a fifth shows the next picture up; beyond the Full picture, Unknown.
            const long long scaled = Scaled(level, 5, full) + (full > 0 && level % full > 0);
            band = full > 0 && scaled >= 0 && scaled <= 5 ? static_cast<int>(scaled) : -1;
        }
        SetOffTabMimic(consumable->widgetPrefix, band);
    }
}

void DividedTonerStatusTooltip(const char* widget, int first, int end)
{
    if (pBiDi == nullptr) return;
    const long long divisor = Variant().tonerTooltipDivisor;
    // Each supply's line stands alone: the tooltip keeps the last one read.
    SupplyTooltip(widget, first, end, TooltipLines::LastRead, [&](int, bool read, long level) {
        return !read || level == -2 || divisor <= 0
                   ? std::string("0%")
                   : std::to_string(Scaled(level, 1, divisor)) + "%";
    });
}

void FullScaleTonerStatusTooltip(const char* widget, int first, int end)
{
    if (pBiDi == nullptr) return;
    const long long scale = Variant().tonerTooltipCapacity;
    SupplyTooltip(widget, first, end, TooltipLines::Between, [&](int, bool read, long level) {
        return (read && level != -3 && scale > 0 ? std::to_string(Scaled(level, 100, scale))
                                                 : std::string("0")) +
               "%";
    });
}

namespace {

// Set while the status set-up dialog's OK refreshes the displays with its own divisor.
bool gSetUpDivisor = false;

}  // namespace

void DividedTrayStatusTooltip(const char* widget)
{
    if (pBiDi == nullptr) return;
    const SecondLineVariant& variant = Variant();
    const long long divisor =
        gSetUpDivisor ? variant.setUpTrayTooltipDivisor : variant.trayTooltipDivisor;
    std::string text;
    const int rows = pBiDi->getBiDiValueCount("prtInputName");
    for (int i = 0; i < rows; ++i) {
        std::string name;
        if (!ReadText("prtInputName", i, name)) break;
        if (i > 0) text += "\n";
        long level = 0;
        const bool known = pBiDi->getRecipientData("prtInputCurrentLevel", i, level) && level != -3;
        text += name + ":  " +
                (known && divisor > 0 ? std::to_string(Scaled(level, 1, divisor)) : "0") + "%  " +
                TrayMedia(i);
    }
    SetWidgetPropertyByName(widget, "Tooltip", text.c_str(), 0, 0, 0.0f);
}

void DividedTraySetupOk()
{
    gSetUpDivisor = true;
    older::LineBiDiSetupOk();
    gSetUpDivisor = false;
}

void FixedCapacityTrayStatusTooltip(const char* widget)
{
    if (pBiDi == nullptr) return;
    const SecondLineVariant& variant = Variant();
    std::string text;
    const int rows = pBiDi->getBiDiValueCount("prtInputName");
    for (int i = 0; i < rows; ++i) {
        std::string name;
        if (!ReadText("prtInputName", i, name)) break;
        text += name + ":  ";
        const long long capacity =
            i == variant.smallTrayIndex ? variant.smallTrayCapacity : variant.trayCapacity;
        long level = 0;
        if (!pBiDi->getRecipientData("prtInputCurrentLevel", i, level) || level == -2 ||
            capacity <= 0) {
            text += "0%  ";
        } else {
            text += std::to_string(Scaled(level, 100, capacity)) + "%  ";
        }
        text += TrayMedia(i);
        if (i < rows - 1) text += "\n";
    }
    SetWidgetPropertyByName(widget, "Tooltip", text.c_str(), 0, 0, 0.0f);
}

}  // namespace older::secondline

void SetTrayStatusTooltipPercentage(const char* widget)
{
    using namespace older;
    if (pBiDi == nullptr || pBiDiConsumableList == nullptr) return;
    std::string text;
    const int rows = pBiDi->getBiDiValueCount("prtInputName");
    for (int i = 0; i < rows; ++i) {
        std::string name;
        if (!ReadText("prtInputName", i, name)) break;
        text += name + ":  ";
        long level = 0;
        const long long maximum = secondline::TrayMaximum(i);
        if (pBiDi->getRecipientData("prtInputCurrentLevel", i, level) && level != -3 &&
            maximum > 0) {
            text += secondline::Percent(secondline::FloatPercent(level, maximum), "%  ");
        } else {
            text += "0%  ";
        }
        text += secondline::TrayMedia(i);
        if (i < rows - 1) text += "\n";
    }
    SetWidgetPropertyByName(widget, "Tooltip", text.c_str(), 0, 0, 0.0f);
}
