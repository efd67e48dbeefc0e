// The ZOLT ticket written as PJL lines: each element on a line of its own behind the prefix
// "@PJL VRMK ", its nesting as tabs. A pure builder over a record of the job's choices; the
// keyword tables are a model's data (kVrmkLineTables), the host's writer frames the groups.
#pragma once

#include <olderplugin/OlderLineTables.h>

#include <ctime>
#include <span>
#include <string>
#include <string_view>

namespace older {

inline constexpr const char* kVrmkPrefix = "@PJL VRMK ";
// The encryption every scrambled passcode of these tickets names.
inline constexpr const char* kVrmkEncryption = "wrafemx-oawwaq-9";

// Page sizes by QelPaperSize option: points and hundredths of a millimetre.
struct VrmkPaperSize {
    int widthPt, heightPt, widthHmm, heightHmm;
};

// Keyword tables by option index; an index beyond a table writes an empty keyword.
struct VrmkLineTables {
    std::span<const char* const> mediaTypes;      // QelPaperType
    std::span<const char* const> mediaColors;     // QelMediaColor
    std::span<const char* const> trays;           // QelPaperTray
    std::span<const char* const> separatorTrays;  // AdvSeparatorTray (others: the first)
    int firstTabStock = 31;  // the pre-cut tab media types carry their order count
    int lastTabStock = 34;
    // By QelPaperSize option (none: kVrmkPaperSizes), the custom size's option among them.
    std::span<const VrmkPaperSize> paperSizes = {};
    int customPaperSize = 32;
    // By PrintQuality and PKeyOutputDest (none: the first model's three of each).
    std::span<const char* const> printQualities = {};
    std::span<const char* const> outputBins = {};
    // The job ticket's groups a model without pre-cut tabs, separators or gloss leaves out.
    bool tabShiftGroup = true;
    bool separatorsGroup = true;
    bool glossGroup = true;
    // Image files converted to PostScript (with the ticket) rather than sent as they are.
    bool convertsImages = false;
};
// The line's tables, which a model takes unless it names its own: data alone in the header, so
// that every model of the line can name them as its default without linking the ticket's code.
namespace vrmkline {
inline constexpr const char* kMediaTypes[] = {
    "use-ready",
    "system-default",
    "stationery",
    "stationery-reloaded",
    "stationery-pre-punched",
    "cardstock-lightweight-pre-punched",
    "cardstock-pre-punched",
    "cardstock-heavyweight-pre-punched",
    "cardstock-extra-heavyweight-pre-punched",
    "stationery-letterhead",
    "transparency",
    "stationery-heavyweight",
    "stationery-heavyweight-reloaded",
    "cardstock",
    "cardstock-reloaded",
    "cardstock-heavyweight",
    "cardstock-heavyweight-reloaded",
    "cardstock-extra-heavyweight",
    "cardstock-extra-heavyweight-reloaded",
    "stationery-recycled",
    "labels",
    "labels-heavyweight",
    "labels-extra-heavyweight",
    "stationery-pre-printed",
    "envelope",
    "stationery-glossy",
    "stationery-glossy-reloaded",
    "cardstock-glossy",
    "cardstock-glossy-reloaded",
    "cardstock-heavyweight-glossy",
    "cardstock-heavyweight-glossy-reloaded",
    "pre-cut-tabs",
    "cardstock-pre-cut-tabs",
    "cardstock-heavyweight-pre-cut-tabs",
    "cardstock-extra-heavyweight-pre-cut-tabs",
    "custom1",
    "custom2",
    "custom3",
    "custom4",
    "custom5",
    "fabric-transfer",
    "other",
};
inline constexpr const char* kMediaColors[] = {
    "use-ready", "white",   "blue",    "yellow",    "green", "pink",   "no-color",
    "ivory",     "gray",    "buff",    "goldenrod", "red",   "orange", "custom1",
    "custom2",   "custom3", "custom4", "custom5",   "other",
};
// There is no "tray-5": that option is the bypass tray.
inline constexpr const char* kTrays[] = {"automatic", "tray-1",      "tray-2", "tray-3",
                                         "tray-4",    "bypass-tray", "tray-6", "tray-7"};
inline constexpr const char* kSeparatorTrays[] = {"tray-1",      "tray-2", "tray-3", "tray-4",
                                                  "bypass-tray", "tray-6", "tray-7"};
}  // namespace vrmkline
inline constexpr VrmkLineTables kVrmkLineTables = {
    .mediaTypes = vrmkline::kMediaTypes,
    .mediaColors = vrmkline::kMediaColors,
    .trays = vrmkline::kTrays,
    .separatorTrays = vrmkline::kSeparatorTrays,
};
// A model's page sizes, the first model's where it names none.
std::span<const VrmkPaperSize> VrmkPaperSizesOf(const VrmkLineTables& tables);

// The job's choices as the ticket reads them (option indexes unless said otherwise; -1 for a
// feature that cannot be read).
struct VrmkTicketChoice {
    std::string userName = "Unknown";
    std::string jobName;
    int jobType = 0;  // 0 Normal, 1 Secure, 2 Sample, 3 Delay, 4 Saved, 5 Fax
    std::string securePasscode;
    // The paper: its size in hundredths of a millimetre.
    int widthHmm = 21590, heightHmm = 27940;
    int paperType = 0, mediaColor = 0, paperTray = 0;
    int numberInSequence = 0;
    int duplex = 0, printQuality = 0;
    // Accounting: the ready lines, written inside the client defaults when accounting is on.
    bool accountingOn = false;
    std::string accountingText;
    int tabMarginShift = 0, tabMarginUnits = 0;
    float customTabMargin = 0.0f;
    int copies = 1;
    // Delay: the chosen hour 1-12, minute, PM, and the clock now (local time).
    int delayHour = 12, delayMinute = 0;
    bool delayPm = false;
    std::tm now{};
    // Saved: the folder, its job name, the passcode when secured.
    int mailbox = 0;
    std::string saveName;
    bool saveSecure = false;
    std::string savePasscode;
    int separatorType = 0, separatorTray = 0;
    int colorMode = 0, outputColorCorrection = 0, cmykSource = 0, lightenDarken = 0;
    int glossLevel = 0;
    int bindingEdge = 0, staple = 0, punch = 0, fold = 0, booklet = 0;
    int squareFold = 0, squareFoldOption = 0, trimOutsideEdge = 0;
    float trimLength = 0.0f;
    int outputBin = 0;
    int bannerPage = 0, collate = 0, jobOffset = 0, tonerSaver = 0;
};

// One ticket line: prefix, `depth` tabs, the element, LF.
std::string VrmkLine(int depth, std::string_view element);

// The operation attributes (user, job name, a secure job's passcode and its encryption).
std::string VrmkOperationAttributes(const VrmkTicketChoice& choice);
// The client defaults' opening line, and the rest after the accounting text: the media
// collection, sides, print quality, the closing.
std::string VrmkClientDefaultsOpening();
std::string VrmkClientDefaultsRest(const VrmkLineTables& tables, const VrmkTicketChoice& choice);
std::string VrmkMediaCollection(const VrmkLineTables& tables, const VrmkTicketChoice& choice);
// The tab shift's value in hundredths of a millimetre; false for a shift without one.
bool VrmkTabShift(const VrmkTicketChoice& choice, int& shift);
// The job ticket groups after the client defaults: tab shift, copies, job type, separators,
// colour, gloss, finishing, output bin, advanced.
std::string VrmkJobTicketGroups(const VrmkLineTables& tables, const VrmkTicketChoice& choice);
// The same in two parts around the point where a fax job's session writes its own lines: tab
// shift, copies and job type; then separators to advanced.
std::string VrmkJobTicketHead(const VrmkTicketChoice& choice);
std::string VrmkJobTicketHead(const VrmkLineTables& tables, const VrmkTicketChoice& choice);
std::string VrmkJobTicketTail(const VrmkLineTables& tables, const VrmkTicketChoice& choice);
std::string VrmkJobType(const VrmkTicketChoice& choice);
std::string VrmkFinishing(const VrmkTicketChoice& choice);
std::string VrmkColour(const VrmkTicketChoice& choice);
// The delayed job's release: the chosen time today, or tomorrow when it is not later than now.
std::string VrmkHoldUntil(const VrmkTicketChoice& choice);

// The accounting lines by accounting mode (0-5); false for a mode without lines.
struct VrmkAccountingCodes {
    std::string userId, userPasscode, accountId, billingId, billingPasscode;
};
bool VrmkAccountingLines(int mode, const VrmkAccountingCodes& codes, std::string& lines);

extern const std::span<const VrmkPaperSize> kVrmkPaperSizes;
inline constexpr int kVrmkCustomPaperSize = 32;
// A custom size in hundredths of a millimetre from its width and height in `units` (0 inches,
// 1 millimetres).
void VrmkCustomSizeHmm(int units, float width, float height, int& widthHmm, int& heightHmm);
// The a2ps media of text and manual pages of these models: the first line's with 12x19 at its true
// size, 13x18 and Choukei2, read in order: the first row that matches wins.
inline constexpr auto kVrmkA2psMedia =
    firstline::ChangedA2psMedia<55>({{28, {907, 1382, "12x19"}}}, std::size(firstline::kA2psMedia),
                                    {{30, {936, 1296, "13x18"}}, {47, {680, 941, "Choukei2"}}});

// The "Postscript Media" command's choices and text.
struct VrmkPageSetupChoice {
    int paperSize = 1, paperType = 0, mediaColor = 0, paperTray = 0, duplex = 0, copies = 1;
    int collate = -1;
};
std::string VrmkPostscriptMedia(const VrmkLineTables& tables, const VrmkPageSetupChoice& choice);

}  // namespace older
