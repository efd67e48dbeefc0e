// The ZOLT ticket as PJL lines: the groups of the job ticket from a record of the choices, the
// accounting lines, and the page set-up the PostScript part of such a job carries.
#include <olderplugin/VrmkLineTicket.h>

#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TicketComments.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace older {

namespace {

// Each row holds width and height in points, then in hundredths of a millimetre: 612 points are
// 8.5 inches, or 215.9 mm, written 21590. The row number is the paper size choice, so rows must
// not be reordered, and VrmkPostscriptMedia falls back on the second row.
constexpr VrmkPaperSize kPaperSizes[] = {
    {595, 842, 21000, 29700},  {612, 792, 21590, 27940},  {612, 1008, 21590, 35560},
    {792, 1224, 27940, 43180}, {842, 1191, 29700, 42000}, {283, 420, 10000, 14800},
    {288, 432, 10160, 15240},  {297, 420, 10500, 14800},  {360, 504, 12700, 17780},
    {363, 516, 12800, 18200},  {396, 612, 13970, 21590},  {420, 567, 14800, 20000},
    {420, 595, 14800, 21000},  {516, 729, 18200, 25700},  {522, 756, 18415, 26670},
    {550, 757, 19400, 26700},  {576, 720, 20320, 25400},  {609, 893, 21500, 31500},
    {612, 936, 21590, 33020},  {648, 792, 22860, 27940},  {729, 1032, 25700, 36400},
    {757, 1100, 26700, 38800}, {792, 1080, 27940, 38100}, {864, 1296, 30480, 45720},
    {907, 1382, 32004, 48768}, {936, 1296, 33020, 45720}, {936, 1368, 33020, 48260},
    {907, 1276, 32000, 45000}, {680, 941, 24000, 33200},  {340, 666, 12000, 23500},
    {649, 918, 22900, 32400},  {459, 649, 16200, 22900},  {612, 792, 21590, 27940},
};

// A finishing option's enum values on a long and on a short edge (0: none); an option whose two
// differ depends on the edge.
struct EdgeValues {
    // Up to two values for each edge; a place left at 0 is skipped when the lines are written.
    std::array<int, 2> onLong, onShort;
};
// The staple choice is the row number. Rows 5 and 7 are the ones whose long and short edges
// differ, so they need a known binding edge.
constexpr EdgeValues kStaple[] = {
    {},           {{20}, {20}}, {{21}, {21}}, {{28}, {28}},
    {{29}, {29}}, {{28}, {29}}, {{31}, {31}}, {{28}, {31}},
};
// Indexed by the punch choice. Most rows carry a pair of values and both are written, each on a
// line of its own.
constexpr EdgeValues kPunch[] = {
    {},
    {{90, 93}, {90, 93}},
    {{90, 94}, {90, 94}},
    {{90, 93}, {90, 94}},
    {{90, 96}, {90, 96}},
    {{90, 93}, {90, 96}},
    {{91, 93}, {91, 93}},
    {{91, 94}, {91, 94}},
    {{91, 96}, {91, 96}},
    {{92, 93}, {92, 93}},
    {{92, 94}, {92, 94}},
    {{92, 96}, {92, 96}},
    {{254}, {254}},
};
// Indexed by the fold choice. The first entry only holds the place of choice 0, which
// VrmkFinishing does not look up.
constexpr int kFold[] = {0, 111, 1000, 1005, 1001, 1012, 1011, 1008};
constexpr int kBooklet[] = {0, 111, 110};

// Gives null for an index outside the table, so the caller can leave the line out. KeywordOf gives
// an empty string instead, for lines that are written in any case.
template <std::size_t N>
const char* Keyword(const char* const (&table)[N], int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : nullptr;
}

const char* KeywordOf(std::span<const char* const> table, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[index] : "";
}

// The value is put in as it stands, so it must already be fit for XML: keywords, numbers and
// scrambled passcodes come this way, while names go through NameValue.
std::string Value(const char* name, const char* syntax, std::string_view value)
{
    return std::string("<") + name + " syntax=\"" + syntax + "\">" + std::string(value) + "</" +
           name + ">";
}

// For text typed by the user: TicketXmlValue prepares it for XML, and the xml:space attribute asks
// readers to keep its blanks.
std::string NameValue(const char* name, std::string_view value)
{
    return std::string("<") + name + " syntax=\"name\" xml:space=\"preserve\">" +
           TicketXmlValue(value) + "</" + name + ">";
}

std::string Opening(const char* name, const char* syntax)
{
    return std::string("<") + name + " syntax=\"" + syntax + "\">";
}

std::string Closing(const char* name)
{
    return std::string("</") + name + ">";
}

std::string Keyword(int depth, const char* name, std::string_view value)
{
    return VrmkLine(depth, Value(name, "keyword", value));
}

std::string Integer(int depth, const char* name, long value)
{
    return VrmkLine(depth, Value(name, "integer", std::to_string(value)));
}

// "long" or "short" binding for the edge-dependent finishing options; 0 for neither.
int Binding(const VrmkTicketChoice& choice)
{
    // A binding edge of 0 leaves the decision to the duplex choice: 0 and 1 count as the long edge
    // and 2 as the short one. An edge of 1 or 2 holds whatever the duplex choice is.
    if (choice.bindingEdge == 1 ||
        (choice.bindingEdge == 0 && (choice.duplex == 0 || choice.duplex == 1)))
        return 1;
    if (choice.bindingEdge == 2 || (choice.bindingEdge == 0 && choice.duplex == 2)) return 2;
    return 0;
}

template <std::size_t N>
void AddEdgeValues(const EdgeValues (&table)[N], int option, int binding, std::string& values)
{
    // Choice 0 and choices past the table add nothing.
    if (option < 1 || static_cast<std::size_t>(option) >= N) return;
    const EdgeValues& row = table[option];
    // Staple choice 5 writes 28 on a long edge and 29 on a short one, and nothing while the edge
    // is unknown. Choice 1 has 20 for both, so it is written whatever the edge.
    const bool dependent = row.onLong != row.onShort;
    if (dependent && binding == 0) return;
    for (int value : binding == 2 ? row.onShort : row.onLong) {
        if (value != 0) values += VrmkLine(1, Value("value", "enum", std::to_string(value)));
    }
}

}  // namespace

const std::span<const VrmkPaperSize> kVrmkPaperSizes = kPaperSizes;

// Tables that bring no paper sizes of their own use the common list; VrmkPostscriptMedia looks its
// sizes up through here.
std::span<const VrmkPaperSize> VrmkPaperSizesOf(const VrmkLineTables& tables)
{
    return tables.paperSizes.empty() ? kVrmkPaperSizes : tables.paperSizes;
}

// The line builders end here, so the prefix, the tabs for the depth and the line feed are decided
// in one place.
std::string VrmkLine(int depth, std::string_view element)
{
    return ZoltLine(kVrmkPrefix, depth, element, "\n");
}

std::string VrmkOperationAttributes(const VrmkTicketChoice& choice)
{
    std::string text = VrmkLine(1, NameValue("requesting-user-name", choice.userName));
    text += VrmkLine(1, NameValue("job-name", choice.jobName));
    // Job type 1 gets its passcode here, among the operation attributes, which is why VrmkJobType
    // has no case for it.
    if (choice.jobType == 1) {
        text += VrmkLine(1, Value("job-password", "octetString",
                                  KeywordScrambledPassCode(choice.securePasscode)));
        text += Keyword(1, "job-password-encryption", kVrmkEncryption);
    }
    return text;
}

// Opens a collection that VrmkClientDefaultsRest closes, so the two must be used as a pair, in
// this order, with whatever belongs between them.
std::string VrmkClientDefaultsOpening()
{
    return VrmkLine(0, Opening("client-default-attributes-col", "collection"));
}

std::string VrmkMediaCollection(const VrmkLineTables& tables, const VrmkTicketChoice& choice)
{
    std::string text = VrmkLine(0, Opening("media-col", "collection"));
    text += VrmkLine(1, Opening("media-size", "collection"));
    // The sizes are written as the choice gives them, in hundredths of a millimetre; nothing is
    // looked up in the paper size table here.
    text += Integer(2, "x-dimension", choice.widthHmm);
    text += Integer(2, "y-dimension", choice.heightHmm);
    text += VrmkLine(1, Closing("media-size"));
    text += Keyword(1, "media-type", KeywordOf(tables.mediaTypes, choice.paperType));
    // Only paper types in the range of tab stocks, both ends included, carry a count for their
    // sequence.
    if (choice.paperType >= tables.firstTabStock && choice.paperType <= tables.lastTabStock) {
        text += Integer(1, "media-order-count", choice.numberInSequence);
    }
    text += Keyword(1, "media-color", KeywordOf(tables.mediaColors, choice.mediaColor));
    text += Keyword(1, "input-tray", KeywordOf(tables.trays, choice.paperTray));
    // Tray 0 gets no feed line; any other choice does, even one whose tray keyword came out empty.
    if (choice.paperTray != 0) text += Keyword(1, "tray-feed", "stack");
    text += VrmkLine(0, Closing("media-col"));
    return text;
}

// Writes the media, sides and quality lines and then the closing tag that matches
// VrmkClientDefaultsOpening. Sides or quality outside their lists leave their line out, whereas
// the media lines are written with an empty keyword.
std::string VrmkClientDefaultsRest(const VrmkLineTables& tables, const VrmkTicketChoice& choice)
{
    std::string text = VrmkMediaCollection(tables, choice);
    constexpr const char* kSides[] = {"one-sided", "two-sided-long-edge", "two-sided-short-edge"};
    if (const char* sides = Keyword(kSides, choice.duplex)) text += Keyword(0, "sides", sides);
    constexpr const char* kQuality[] = {"high-speed", "highest-quality", "highest-resolution"};
    // The tables' own qualities replace the built-in ones as a whole; the two lists are not
    // merged.
    const std::span<const char* const> qualities = tables.printQualities.empty()
                                                       ? std::span<const char* const>(kQuality)
                                                       : tables.printQualities;
    if (choice.printQuality >= 0 &&
        static_cast<std::size_t>(choice.printQuality) < qualities.size())
        text += Keyword(0, "print-quality-level", qualities[choice.printQuality]);
    text += VrmkLine(0, Closing("client-default-attributes-col"));
    return text;
}

// Gives the shift in hundredths of a millimetre. A choice outside 0 to 3 returns false and leaves
// shift as it was.
bool VrmkTabShift(const VrmkTicketChoice& choice, int& shift)
{
    switch (choice.tabMarginShift) {
        case 0:
            shift = 0;
            return true;
        case 1:
        case 2:
            shift = 1270;
            return true;
        case 3: {
            float value = choice.customTabMargin;
            if (choice.tabMarginUnits == 0) {
                // Inches are capped at 0.59 and then converted: 0.5 gives 0.5 x 100 x 25.4 = 1270,
                // the same as choices 1 and 2, and anything above the cap gives 1498.
                value = std::min(value, 0.59f) * 100.0f * 25.4f;
            } else {
                // Millimetres need only the factor 100, so 10 becomes 1000; the cap above does not
                // apply to them.
                value = value * 100.0f;
            }
            shift = static_cast<int>(value);
            return true;
        }
        default:
            return false;
    }
}

std::string VrmkHoldUntil(const VrmkTicketChoice& choice)
{
    // Passing true makes the current minute count as gone: at 14:30 a choice of 2:30 pm means
    // tomorrow.
    return HoldUntilDateTime(choice.now, choice.delayHour, choice.delayMinute, choice.delayPm,
                             true);
}

// Returns the group for the job type, or an empty string when the type has none here. The depth
// argument follows the nesting, and each opening line has its closing line in the same case.
std::string VrmkJobType(const VrmkTicketChoice& choice)
{
    std::string text;
    switch (choice.jobType) {
        case 0:
            text += VrmkLine(0, Opening("job-save-disposition", "collection"));
            text += Keyword(1, "save-disposition", "none");
            text += VrmkLine(0, Closing("job-save-disposition"));
            break;
        case 2:
            text += VrmkLine(0, Opening("proof-print", "collection"));
            text += Integer(1, "proof-print-copies", 1);
            text += VrmkLine(0, Closing("proof-print"));
            break;
        case 3:
            text += VrmkLine(0, Value("job-hold-until-time", "dateTime", VrmkHoldUntil(choice)));
            break;
        case 4:
            text += VrmkLine(0, Opening("job-save-disposition", "collection"));
            text += Keyword(1, "save-disposition", "save-only");
            text += VrmkLine(1, Opening("save-info", "1setOf"));
            text += VrmkLine(2, Opening("value", "collection"));
            text += Keyword(3, "save-context", "mailbox");
            text += Integer(3, "save-location-mailbox-number", choice.mailbox);
            // An empty name gets no line, so the job is not saved under an empty name element.
            if (!choice.saveName.empty())
                text += VrmkLine(3, NameValue("save-name", choice.saveName));
            if (choice.saveSecure) {
                // The passcode is scrambled the same way as that of a secure job, and only a
                // secured saved job has this line.
                text += VrmkLine(3, Value("save-password", "octetString",
                                          KeywordScrambledPassCode(choice.savePasscode)));
            }
            text += Keyword(3, "save-password-encryption", kVrmkEncryption);
            text += VrmkLine(2, Closing("value"));
            text += VrmkLine(1, Closing("save-info"));
            text += VrmkLine(0, Closing("job-save-disposition"));
            break;
        default:
            // A secure job's passcode is an operation attribute; a fax job's lines are the fax
            // session's.
            break;
    }
    return text;
}

// Modes 0 to 2 fix the two keywords, while mode 3 takes them from the output correction and adds
// the CMYK source and lightness lines. Any other mode writes no colour lines at all.
std::string VrmkColour(const VrmkTicketChoice& choice)
{
    const char* effects = nullptr;
    const char* adjustment = nullptr;
    switch (choice.colorMode) {
        case 0:
            effects = "color", adjustment = "automatic";
            break;
        case 1:
            effects = "monochrome-grayscale", adjustment = "automatic";
            break;
        case 2:
            effects = "color", adjustment = "none";
            break;
        case 3: {
            constexpr std::pair<const char*, const char*> kCorrection[] = {
                {"color", "automatic"},
                {"monochrome-grayscale", "monochrome-grayscale"},
                {"color", "simulate-srgb-display"},
                {"color", "none"}};
            if (choice.outputColorCorrection >= 0 && choice.outputColorCorrection < 4) {
                effects = kCorrection[choice.outputColorCorrection].first;
                adjustment = kCorrection[choice.outputColorCorrection].second;
            } else {
                // Both must point to some text, because they become string views below and a view
                // cannot be made from null. An unknown correction therefore gives two lines with
                // empty values.
                effects = adjustment = "";
            }
            break;
        }
        default:
            return {};
    }
    std::string text = Keyword(0, "color-effects-type", effects);
    text += Keyword(0, "color-adjustment-set", adjustment);
    if (choice.colorMode == 3) {
        constexpr const char* kSources[] = {"swop", "euroscale", "japan-color"};
        const char* source = Keyword(kSources, choice.cmykSource);
        // The one CMYK source choice is written three times, for images, graphics and text; a
        // source outside the list leaves all three empty.
        for (const char* group : {"undefined-source-cmyk-images", "undefined-source-cmyk-graphics",
                                  "undefined-source-cmyk-text"}) {
            text += Keyword(0, group, source != nullptr ? source : "");
        }
        text += Integer(0, "adjust-lightness", choice.lightenDarken);
    }
    return text;
}

std::string VrmkFinishing(const VrmkTicketChoice& choice)
{
    std::string text;
    // Square fold or trimming puts the whole job under booklet making: the collection is returned
    // at once, and the staple, punch and fold values of the plain list are not written with it.
    if (choice.squareFold == 1 || choice.trimOutsideEdge == 1) {
        text += VrmkLine(0, Opening("finishings-col", "collection"));
        text += VrmkLine(1, Opening("booklet-making", "collection"));
        text += Keyword(2, "booklet-fold-type", "short-edge-n-sheet-convex");
        if (choice.booklet == 1 || choice.fold == 1) {
            text += Keyword(2, "booklet-staple-type", "none");
        } else if (choice.booklet == 2) {
            text += Keyword(2, "booklet-staple-type", "standard");
        }
        constexpr const char* kSquareFold[] = {"high-2", "high-1", "normal", "low-1", "low-2"};
        // The group may be here for the trimming alone, and then the square fold is "none" and its
        // option is not looked at.
        const char* square =
            choice.squareFold == 0 ? "none" : Keyword(kSquareFold, choice.squareFoldOption);
        text += Keyword(2, "booklet-square-fold-type", square != nullptr ? square : "");
        // The length is multiplied by 100 and its fraction cut off, so 2.5 gives 250. Without
        // trimming the line stays, with an empty value.
        const std::string trim = choice.trimOutsideEdge == 1
                                     ? std::to_string(static_cast<long>(choice.trimLength * 100.0f))
                                     : "";
        text += VrmkLine(2, Value("booklet-trim-width", "integer", trim));
        text += VrmkLine(1, Closing("booklet-making"));
        text += VrmkLine(0, Closing("finishings-col"));
        return text;
    }
    std::string values;
    // Staple and punch share one binding edge, so their values always refer to the same side of
    // the sheet.
    const int binding = Binding(choice);
    AddEdgeValues(kStaple, choice.staple, binding, values);
    AddEdgeValues(kPunch, choice.punch, binding, values);
    // The lower bound keeps out the placeholder at index 0, and the upper one keeps a larger
    // choice from reading past the table.
    if (choice.fold >= 1 && choice.fold < static_cast<int>(std::size(kFold)))
        values += VrmkLine(1, Value("value", "enum", std::to_string(kFold[choice.fold])));
    if (choice.booklet >= 1 && choice.booklet < static_cast<int>(std::size(kBooklet)))
        values += VrmkLine(1, Value("value", "enum", std::to_string(kBooklet[choice.booklet])));
    // The value 3 stands alone and is written only when all four choices are 0; any chosen
    // finishing keeps it out.
    if (choice.staple == 0 && choice.punch == 0 && choice.fold == 0 && choice.booklet == 0)
        values = VrmkLine(1, Value("value", "enum", "3"));
    text += VrmkLine(0, Opening("finishings", "1setOf"));
    text += values;
    text += VrmkLine(0, Closing("finishings"));
    return text;
}

// The short form for callers without tables of their own; it uses the common ones.
std::string VrmkJobTicketHead(const VrmkTicketChoice& choice)
{
    return VrmkJobTicketHead(kVrmkLineTables, choice);
}

std::string VrmkJobTicketHead(const VrmkLineTables& tables, const VrmkTicketChoice& choice)
{
    std::string text;
    int shift = 0;
    if (tables.tabShiftGroup) {
        // The condition runs before either branch, so shift is filled in by the time it is turned
        // into text. A choice without a shift writes the line with an empty value.
        text +=
            VrmkLine(0, Value("pre-cut-tabs-image-shift", "integer",
                              VrmkTabShift(choice, shift) ? std::to_string(shift) : std::string()));
    }
    text += Integer(0, "copies", choice.copies);
    return text + VrmkJobType(choice);
}

// Joins the two halves in the order the ticket needs; each half can also be asked for alone when
// other lines go between them.
std::string VrmkJobTicketGroups(const VrmkLineTables& tables, const VrmkTicketChoice& choice)
{
    return VrmkJobTicketHead(tables, choice) + VrmkJobTicketTail(tables, choice);
}

std::string VrmkJobTicketTail(const VrmkLineTables& tables, const VrmkTicketChoice& choice)
{
    std::string text;

    constexpr const char* kSeparators[] = {"none", "blank-after", "duplicate-after"};
    // Null covers both tables without a separators group and a type outside the list, and the
    // whole group is left out in either case.
    const char* type =
        tables.separatorsGroup ? Keyword(kSeparators, choice.separatorType) : nullptr;
    if (type != nullptr) {
        text += VrmkLine(0, Opening("interleaved-sheets-col", "collection"));
        text += Keyword(1, "interleaved-sheets-type", type);
        // Type 0 is written as "none" without a tray, since no sheets are fed for it.
        if (choice.separatorType != 0) {
            // The cast makes a negative tray a very large number, so one comparison catches both
            // ends. Such a tray falls back to the first of the list, or to an empty keyword when
            // the list is empty.
            const auto index = static_cast<unsigned>(choice.separatorTray);
            const char* tray = index < tables.separatorTrays.size()
                                   ? tables.separatorTrays[index]
                                   : KeywordOf(tables.separatorTrays, 0);
            text += VrmkLine(1, Opening("media-col", "collection"));
            text += Keyword(2, "input-tray", tray);
            text += Keyword(2, "tray-feed", "stack");
            text += VrmkLine(1, Closing("media-col"));
        }
        text += VrmkLine(0, Closing("interleaved-sheets-col"));
    }
    text += VrmkColour(choice);

    // The group depends on the tables alone. A level other than 0 or 1 writes the collection
    // without a scope or level inside.
    if (tables.glossGroup) {
        text += VrmkLine(0, Opening("output-gloss-col", "1setOf"));
        text += VrmkLine(1, Opening("value", "collection"));
        if (choice.glossLevel == 0 || choice.glossLevel == 1) {
            text += Keyword(2, "output-gloss-scope", "full-page-flood");
            text += Keyword(2, "output-gloss-level", choice.glossLevel == 0 ? "none" : "standard");
        }
        text += VrmkLine(1, Closing("value"));
        text += VrmkLine(0, Closing("output-gloss-col"));
    }

    text += VrmkFinishing(choice);

    constexpr const char* kBins[] = {"automatic", "right-top", "right-bottom"};
    // As with the print qualities, the tables' own bins replace the built-in ones. A bin outside
    // the list in use gets no line.
    const std::span<const char* const> bins =
        tables.outputBins.empty() ? std::span<const char* const>(kBins) : tables.outputBins;
    if (choice.outputBin >= 0 && static_cast<std::size_t>(choice.outputBin) < bins.size())
        text += Keyword(0, "output-bin", bins[choice.outputBin]);

    constexpr const char* kSheets[] = {"none", "job-start-sheet"};
    constexpr const char* kCollate[] = {"uncollated", "collated"};
    constexpr const char* kOffset[] = {"none", "offset-set"};
    constexpr const char* kToner[] = {"none", "standard"};
    // Turns null into an empty keyword for the lines below, which are written even when the choice
    // is outside its list.
    const auto either = [](const char* keyword) { return keyword != nullptr ? keyword : ""; };
    text += Keyword(0, "job-sheets", either(Keyword(kSheets, choice.bannerPage)));
    text += Keyword(0, "sheet-collate", either(Keyword(kCollate, choice.collate)));
    text += VrmkLine(0, Opening("job-offset", "1setOf"));
    text += Keyword(1, "value", either(Keyword(kOffset, choice.jobOffset)));
    text += VrmkLine(0, Closing("job-offset"));
    text += Keyword(0, "toner-saver", either(Keyword(kToner, choice.tonerSaver)));
    return text;
}

// Mode 1 writes user and account, 2 the user, 3 the account, 4 billing and 5 all three. Any other
// mode returns false and leaves lines as the caller had it.
bool VrmkAccountingLines(int mode, const VrmkAccountingCodes& codes, std::string& lines)
{
    if (mode < 1 || mode > 5) return false;
    // An empty passcode is written as an empty value and is not scrambled, so it remains
    // recognisable as none given.
    const auto passcode = [](const char* name, const std::string& clear) {
        return VrmkLine(0, Value(name, "octetString",
                                 clear.empty() ? std::string() : KeywordScrambledPassCode(clear)));
    };
    std::string text;
    if (mode == 1 || mode == 2 || mode == 5) {
        text += VrmkLine(0, NameValue("job-accounting-user-id", codes.userId));
        text += passcode("job-accounting-user-passcode", codes.userPasscode);
        text += Keyword(0, "job-accounting-user-passcode-encryption", kVrmkEncryption);
    }
    if (mode == 1 || mode == 3 || mode == 5) {
        text += VrmkLine(0, NameValue("job-account-id", codes.accountId));
    }
    if (mode == 4 || mode == 5) {
        text += VrmkLine(0, NameValue("job-billing-id", codes.billingId));
        text += passcode("job-billing-passcode", codes.billingPasscode);
        text += Keyword(0, "job-billing-passcode-encryption", kVrmkEncryption);
    }
    lines = text;
    return true;
}

// Units of 0 are inches and others are taken as millimetres: 8.5 inches give 8.5 x 100 x 25.4 =
// 21590, and 210 mm give 21000. Fractions of a hundredth are cut off, not rounded.
void VrmkCustomSizeHmm(int units, float width, float height, int& widthHmm, int& heightHmm)
{
    const auto hundredths = [units](float value) {
        float scaled = value * 100.0f;
        if (units == 0) scaled = scaled * 25.4f;
        return static_cast<int>(scaled);
    };
    widthHmm = hundredths(width);
    heightHmm = hundredths(height);
}

// Builds one PostScript dictionary: it opens with << in the first piece, gathers the entries the
// choices allow, and closes before setpagedevice. Only the closing piece makes the entries take
// effect, so further ones must go in before it.
std::string VrmkPostscriptMedia(const VrmkLineTables& tables, const VrmkPageSetupChoice& choice)
{
    const std::span<const VrmkPaperSize> sizes = VrmkPaperSizesOf(tables);
    const bool known = choice.paperSize >= 0 && choice.paperSize < static_cast<int>(sizes.size());
    // A size outside the list uses the 612 by 792 point row of the common table, even when the
    // tables have sizes of their own.
    const VrmkPaperSize size = known ? sizes[choice.paperSize] : kPaperSizes[1];
    std::string text = "<< 2 dict dup /PageSize [" + std::to_string(size.widthPt) + " " +
                       std::to_string(size.heightPt) + "] put dup /CustomPageSize " +
                       (choice.paperSize == tables.customPaperSize ? "true" : "false") +
                       " put \n\n";
    const auto dictionary = [](const char* key, const char* keyword) {
        std::string entry = "1 dict dup ";
        if (keyword != nullptr) entry += std::string("/") + key + " (" + keyword + ")";
        return entry + " put \n\n";
    };
    // Gives null where KeywordOf gives an empty string, so the tray entry below can be left out
    // altogether.
    const auto inTable = [](std::span<const char* const> table, int index) -> const char* {
        return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[index]
                                                                            : nullptr;
    };
    text += dictionary("MediaType", inTable(tables.mediaTypes, choice.paperType));
    text += dictionary("MediaColor", inTable(tables.mediaColors, choice.mediaColor));
    if (const char* tray = inTable(tables.trays, choice.paperTray))
        text += std::string("(") + tray + ") corvane$MediaInputTray\n\n";
    // Indexed by the duplex choice: 1 turns the sheet on the long edge and 2 on the short edge,
    // which PostScript expresses as Tumble.
    constexpr const char* kDuplex[] = {"/Duplex false /Tumble false\n\n",
                                       "/Duplex true /Tumble false\n\n",
                                       "/Duplex true /Tumble true\n\n"};
    if (const char* duplex = Keyword(kDuplex, choice.duplex)) text += duplex;
    // A count of 0 or less becomes 1, so the job always asks for at least one copy.
    text += "/NumCopies " + std::to_string(choice.copies <= 0 ? 1 : choice.copies) + "\n\n";
    constexpr const char* kCollate[] = {"/Collate false\n\n", "/Collate true\n\n"};
    if (const char* collate = Keyword(kCollate, choice.collate)) text += collate;
    return text + ">> setpagedevice";
}

}  // namespace older
