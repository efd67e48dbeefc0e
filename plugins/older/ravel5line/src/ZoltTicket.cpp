// Line A's ZOLT job ticket and page-device command, built from the job's choices alone so that
// every line can be checked without a host.
#include <olderplugin/Ravel5Print.h>

#include <olderplugin/TicketComments.h>

#include <cstddef>
#include <string>

namespace older::ravel5line {

namespace {

// The switch has no default, so a compiler can warn when a new syntax lacks its word. The empty
// return after it serves only a value outside the enumeration and would leave the syntax attribute
// empty.
const char* SyntaxWord(ZoltSyntax syntax)
{
    switch (syntax) {
        case ZoltSyntax::Name:
            return "name";
        case ZoltSyntax::Text:
            return "text";
        case ZoltSyntax::MimeMediaType:
            return "mimeMediaType";
        case ZoltSyntax::OctetString:
            return "octetString";
        case ZoltSyntax::Keyword:
            return "keyword";
        case ZoltSyntax::Integer:
            return "integer";
        case ZoltSyntax::Collection:
            return "collection";
        case ZoltSyntax::SetOf:
            return "1setOf";
    }
    return "";
}

// The element name goes in as it stands; only values are escaped, in ZoltLeaf. With preserve, the
// xml:space attribute tells an XML reader to keep the blanks of names typed by the user.
std::string StartTag(std::string_view element, ZoltSyntax syntax, bool preserve)
{
    std::string tag = "<" + std::string(element) + " syntax=\"" + SyntaxWord(syntax) + "\"";
    if (preserve) tag += " xml:space=\"preserve\"";
    return tag + ">";
}

// The keyword of an option in a table; null for an index outside it.
const char* Entry(std::span<const char* const> table, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return nullptr;
    // The entry itself may be null, as row 0 of both media type tables is, so a caller's one null
    // test covers that case and an index outside the table.
    return table[static_cast<std::size_t>(index)];
}

// The keyword of a quality row; null for a row outside the table.
const char* QualityKeyword(std::span<const NamedKeyword> qualities, int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= qualities.size()) return nullptr;
    return qualities[static_cast<std::size_t>(row)].keyword;
}

// The ticket's input trays by QelPaperTray.
constexpr const char* kTicketTrays[] = {"automatic", "bypass-tray", "tray-1", "tray-2",
                                        "tray-3",    "tray-4",      "tray-5"};
// The command's trays: the bypass tray is fed by hand.
constexpr const char* kCommandTrays[] = {"automatic", "manual-check", "tray-1", "tray-2",
                                         "tray-3",    "tray-4",       "tray-5"};
// Indexed by the job's duplex choice, as kDuplexCodes is, so the two must keep the same order:
// choice 2 is the short edge in the ticket and Tumble true in the command.
constexpr const char* kSides[] = {"one-sided", "two-sided-long-edge", "two-sided-short-edge"};
constexpr const char* kDuplexCodes[] = {"/Duplex false /Tumble false\n\n",
                                        "/Duplex true /Tumble false\n\n",
                                        "/Duplex true /Tumble true\n\n"};

// The covers' and separators' tray: tray-1 for an index outside the five.
std::string SheetTray(int index)
{
    // This index counts from tray-1, unlike paperTray, where tray-1 is entry 2 of kTicketTrays:
    // here 0 gives "tray-1" and 4 gives "tray-5", while -1 or 5 falls back to "tray-1".
    return index >= 0 && index <= 4 ? "tray-" + std::to_string(index + 1) : "tray-1";
}

// One cover as a whole collection: an unprinted sheet drawn from the given tray. The element name
// alone tells the front from the back.
std::string Sheet(const char* element, const std::string& tray)
{
    return ZoltOpen(0, element, ZoltSyntax::Collection) +
           ZoltLeaf(1, "cover-type", ZoltSyntax::Keyword, "print-none") +
           ZoltOpen(1, "media-col", ZoltSyntax::Collection) +
           ZoltLeaf(2, "input-tray", ZoltSyntax::Keyword, tray) + ZoltClose(1, "media-col") +
           ZoltClose(0, element);
}

// Writes a pair of lines that belong together: the scrambled passcode, and under the same name
// with "-encryption" added, the keyword for the method. For "job-password" the second line is
// "job-password-encryption". The depth is the caller's, since the pair stands at the top level for
// a secure job but inside a collection for saved ones.
std::string PasswordLines(int depth, const char* element, const std::string& passcode,
                          const kest::PassCodeKey& key)
{
    const std::string encryption = std::string(element) + "-encryption";
    return ZoltLeaf(depth, element, ZoltSyntax::OctetString, ScrambledPasscode(passcode, key)) +
           ZoltLeaf(depth, encryption, ZoltSyntax::Keyword, kPassCodeEncryption);
}

std::string SavedJob(const Ravel5PrintChoice& choice)
{
    // 0 is a shared job and 1 a personal one; with another value the whole collection is left out,
    // not written half filled.
    if (choice.personalShared != 0 && choice.personalShared != 1) return {};
    const bool personal = choice.personalShared == 1;
    std::string text =
        ZoltOpen(0, "job-save-disposition", ZoltSyntax::Collection) +
        ZoltLeaf(1, "save-disposition", ZoltSyntax::Keyword, "save-only") +
        ZoltOpen(1, "save-info", ZoltSyntax::SetOf) + ZoltOpen(2, "value", ZoltSyntax::Collection) +
        ZoltLeaf(3, "save-context", ZoltSyntax::Keyword, personal ? "private" : "public") +
        ZoltLeaf(3, "save-name", ZoltSyntax::Name, choice.savedName, true);
    // Only a personal job carries a passcode. The lines must come before "value" is closed, since
    // they belong beside save-name at depth 3.
    if (personal) text += PasswordLines(3, "save-password", choice.savedPasscode, choice.key);
    return text + ZoltClose(2, "value") + ZoltClose(1, "save-info") +
           ZoltClose(0, "job-save-disposition");
}

// Builds one "value" collection for each row of the list, in the list's order. hasPrintWithList
// decides whether anything is written: when it is set and the list is empty, the outer element is
// still opened and closed around nothing.
std::string PrintWith(const Ravel5PrintChoice& choice)
{
    if (!choice.hasPrintWithList) return {};
    std::string text = ZoltOpen(0, "job-print-with-saved-jobs", ZoltSyntax::SetOf);
    for (const PrintWithRow& row : choice.printWith) {
        // Kind 3 is the document sent with this job, kind 1 a public saved job, and every other
        // kind is treated as private.
        const char* context = row.kind == 3 ? "supplied-pdl" : row.kind == 1 ? "public" : "private";
        text += ZoltOpen(0, "value", ZoltSyntax::Collection) +
                ZoltLeaf(1, "print-with-context", ZoltSyntax::Keyword, context);
        // The supplied document is not looked up among the saved jobs, so it gets neither a name
        // nor a passcode.
        if (row.kind != 3) text += ZoltLeaf(1, "save-name", ZoltSyntax::Name, row.name, true);
        // The private rows remain. They share the one printWithPasscode, as a row's own passcode
        // is not read here.
        if (row.kind != 1 && row.kind != 3) {
            text += PasswordLines(1, "save-password", choice.printWithPasscode, choice.key);
        }
        text += ZoltClose(0, "value");
    }
    return text + ZoltClose(0, "job-print-with-saved-jobs");
}

}  // namespace

// One complete line: tabs, start tag, escaped value, end tag and line feed. The value goes through
// TicketXmlValue here, so callers pass it raw; escaping it beforehand would do the work twice. The
// depth sets only the number of tabs and must not be negative, because the cast would turn it into
// an enormous count.
std::string ZoltLeaf(int depth, std::string_view element, ZoltSyntax syntax, std::string_view value,
                     bool preserve)
{
    return std::string(static_cast<std::size_t>(depth), '\t') +
           StartTag(element, syntax, preserve) + TicketXmlValue(value) + "</" +
           std::string(element) + ">\n";
}

// Opens an element that holds others. Nothing keeps track of open elements, so the caller must
// write the matching ZoltClose with the same name, and in the reverse order of opening. As in
// ZoltLeaf, the depth affects only the tabs.
std::string ZoltOpen(int depth, std::string_view element, ZoltSyntax syntax)
{
    return std::string(static_cast<std::size_t>(depth), '\t') + StartTag(element, syntax, false) +
           "\n";
}

std::string ZoltClose(int depth, std::string_view element)
{
    return std::string(static_cast<std::size_t>(depth), '\t') + "</" + std::string(element) + ">\n";
}

// The form of the scrambled text is chosen here alone for the secure, saved and print-with
// passcodes, so a change reaches all three kinds of job.
std::string ScrambledPasscode(std::string_view passcode, const kest::PassCodeKey& key)
{
    return kest::ScramblePassCode(passcode, key, kest::ScrambledForm::SignedHex);
}

// Fails only for a secure job, job type 1, whose passcode does not have exactly
// kSecurePasscodeLength characters. The text is then left empty, so the caller must test the
// result before sending anything.
bool ZoltOperatorAttributes(const Ravel5PrintChoice& choice, std::string& text)
{
    // Cleared before the check, so that a failure cannot leave the lines of an earlier job in the
    // caller's string.
    text.clear();
    const bool secure = choice.jobType == 1;
    if (secure && choice.passcode.size() != kSecurePasscodeLength) return false;
    text = ZoltLeaf(0, "job-name", ZoltSyntax::Name, choice.baseName, true) +
           ZoltLeaf(0, "requesting-user-name", ZoltSyntax::Name, choice.userName, true) +
           ZoltLeaf(0, "file-name", ZoltSyntax::Text, choice.baseName, true) +
           ZoltLeaf(0, "document-format", ZoltSyntax::MimeMediaType, "application/postscript");
    // This is the secure job's only trace in the ticket text built here: ZoltJobType returns
    // nothing for type 1.
    if (secure) text += PasswordLines(0, "job-password", choice.passcode, choice.key);
    return true;
}

// The paper as the ticket describes it: size in hundredths of a millimetre, type, tray and the way
// the tray feeds. With kRavelR5PaperSizes, paperSize 1 is Letter and gives 21600 by 27900.
// ZoltClientDefaults places this collection inside its own.
std::string ZoltMedia(const Ravel5PrintFacts& facts, const Ravel5PrintChoice& choice)
{
    int width = 0;
    int height = 0;
    PaperSizeInHundredthsMM(facts, choice.paperSize, choice.custom, width, height);
    std::string text = ZoltOpen(0, "media-col", ZoltSyntax::Collection) +
                       ZoltOpen(1, "media-size", ZoltSyntax::Collection) +
                       ZoltLeaf(2, "x-dimension", ZoltSyntax::Integer, std::to_string(width)) +
                       ZoltLeaf(2, "y-dimension", ZoltSyntax::Integer, std::to_string(height)) +
                       ZoltClose(1, "media-size");
    // Type 0 names no type, and its table entry is null, so the line is left out.
    if (choice.paperType != 0) {
        const char* type = Entry(facts.mediaTypes, choice.paperType);
        // A type beyond the table gives an empty element; the null must not reach ZoltLeaf, whose
        // string_view cannot be made from it.
        text += ZoltLeaf(1, "media-type", ZoltSyntax::Keyword, type != nullptr ? type : "");
    }
    const char* tray = Entry(kTicketTrays, choice.paperTray);
    // The bypass tray, entry 1, keeps its own name here and is marked as hand fed by tray-feed.
    // The page-device command has no such second line and uses "manual-check" as the tray's name
    // instead.
    text += ZoltLeaf(1, "input-tray", ZoltSyntax::Keyword, tray != nullptr ? tray : "") +
            ZoltLeaf(1, "tray-feed", ZoltSyntax::Keyword,
                     choice.paperTray == 1 ? "manual-check" : "stack") +
            ZoltClose(0, "media-col");
    return text;
}

// Collects the paper, quality and sides in one element. ZoltMedia always contributes its lines,
// while a quality or duplex index outside its table simply drops its own line.
std::string ZoltClientDefaults(const Ravel5PrintFacts& facts, const Ravel5PrintChoice& choice)
{
    std::string text = ZoltOpen(0, "client-default-attributes-col", ZoltSyntax::Collection) +
                       ZoltMedia(facts, choice);
    if (const char* quality = QualityKeyword(facts.qualities, choice.quality)) {
        text += ZoltLeaf(0, "print-quality-level", ZoltSyntax::Keyword, quality);
    }
    if (const char* sides = Entry(kSides, choice.duplex)) {
        text += ZoltLeaf(0, "sides", ZoltSyntax::Keyword, sides);
    }
    return text + ZoltClose(0, "client-default-attributes-col");
}

std::string ZoltCopyCount(const Ravel5PrintChoice& choice)
{
    return ZoltLeaf(0, "copies", ZoltSyntax::Integer, std::to_string(choice.copies));
}

// Gives the part of the ticket that depends on the kind of job. An ordinary job, type 0, still
// gets a save disposition, with the keyword "none", while an unknown type gets nothing, as a
// secure one does.
std::string ZoltJobType(const Ravel5PrintChoice& choice)
{
    switch (choice.jobType) {
        case 0:
            return ZoltOpen(0, "job-save-disposition", ZoltSyntax::Collection) +
                   ZoltLeaf(1, "save-disposition", ZoltSyntax::Keyword, "none") +
                   ZoltClose(0, "job-save-disposition");
        case 2:
            // The number of proof copies is fixed at 1 and does not follow choice.copies; the full
            // count is the one ZoltCopyCount writes.
            return ZoltOpen(0, "proof-print", ZoltSyntax::Collection) +
                   ZoltLeaf(1, "job-name", ZoltSyntax::Name, choice.proofName, true) +
                   ZoltLeaf(1, "proof-print-copies", ZoltSyntax::Integer, "1") +
                   ZoltClose(0, "proof-print");
        case 3:
            return ZoltLeaf(0, "job-hold-until", ZoltSyntax::Keyword, "personal-release");
        case 4:
            return SavedJob(choice);
        case 5:
            return PrintWith(choice);
        default:
            return {};  // Secure: the passcode travels in the operator attributes
    }
}

// Option 1 asks for a front cover, option 2 for front and back, and any other value for none. Both
// covers come from the same tray.
std::string ZoltCovers(const Ravel5PrintChoice& choice)
{
    const std::string tray = SheetTray(choice.coverTray);
    if (choice.coverOption == 1) return Sheet("cover-front", tray);
    if (choice.coverOption != 2) return {};
    // A booklet's back cover would land inside the fold: the front alone.
    std::string text = Sheet("cover-front", tray);
    // Only page layout 0 gets the back cover, so with any other layout option 2 gives the same
    // text as option 1.
    if (choice.pageLayout == 0) text += Sheet("cover-back", tray);
    return text;
}

// For types 0 to 3 this writes three collections in a fixed order: job sheets, separator sheets
// and interleaved sheets. At most one is in use, by type 1, 2 or 3 respectively, and only that one
// names a tray; the others say "none". Type 0 therefore writes all three as "none", which is not
// the same as a type outside the range, where nothing is written.
std::string ZoltSeparators(const Ravel5PrintChoice& choice)
{
    const int type = choice.separatorType;
    if (type < 0 || type > 3) return {};
    const std::string tray = SheetTray(choice.separatorTray);
    std::string text =
        ZoltOpen(0, "job-sheets-col", ZoltSyntax::Collection) +
        ZoltLeaf(1, "job-sheets", ZoltSyntax::Keyword, type == 1 ? "job-end-sheet" : "none");
    if (type == 1) {
        text += ZoltOpen(1, "media-col", ZoltSyntax::Collection) +
                ZoltLeaf(2, "input-tray", ZoltSyntax::Keyword, tray) + ZoltClose(1, "media-col");
    }
    text +=
        ZoltClose(0, "job-sheets-col") + ZoltOpen(0, "separator-sheets", ZoltSyntax::Collection) +
        ZoltLeaf(1, "separator-sheets-type", ZoltSyntax::Keyword, type == 2 ? "end-sheet" : "none");
    if (type == 2) {
        text += ZoltOpen(1, "media-col", ZoltSyntax::Collection) +
                ZoltLeaf(2, "input-tray", ZoltSyntax::Keyword, tray) + ZoltClose(1, "media-col");
    }
    text += ZoltClose(0, "separator-sheets") +
            ZoltOpen(0, "interleaved-sheets-col", ZoltSyntax::Collection) +
            ZoltLeaf(1, "interleaved-sheets-type", ZoltSyntax::Keyword,
                     type == 3 ? "blank-after" : "none");
    if (type == 3) {
        // The printer has always been given this collection's opening line without its tab.
        text += ZoltOpen(0, "media-col", ZoltSyntax::Collection) +
                ZoltLeaf(2, "input-tray", ZoltSyntax::Keyword, tray) + ZoltClose(1, "media-col");
    }
    return text + ZoltClose(0, "interleaved-sheets-col");
}

// The policy is written only when advPaperTray is not 0. Mismatch 0 scales the page to fit and 1
// clips it; any other value leaves the line out.
std::string ZoltMediaMismatch(const Ravel5PrintChoice& choice)
{
    if (choice.advPaperTray == 0) return {};
    constexpr const char* kPolicies[] = {"mismatch-size-fit-to-page",
                                         "mismatch-size-clip-to-max-page"};
    const char* policy = Entry(kPolicies, choice.mismatch);
    if (policy == nullptr) return {};
    return ZoltLeaf(0, "media-mismatch-size-policy", ZoltSyntax::Keyword, policy);
}

// Builds one PostScript dictionary, from its opening brackets to the closing ones before
// setpagedevice, so all entries take effect in a single request. Choices without a table entry are
// left out, which leaves the device's current setting for them. OwnPageDeviceBlocks later searches
// this text for keys, so each key must stay followed by a blank.
std::string PostscriptMediaCommand(const Ravel5PrintFacts& facts, const Ravel5PrintChoice& choice)
{
    int width = 0;
    int height = 0;
    // paperSize counts from 0 and PaperSizeByPoints from 1, hence the added 1: Letter, index 1 in
    // both tables, is asked for as number 2 and gives 612 by 792.
    PaperSizeByPoints(facts, choice.paperSize + 1, choice.custom, width, height);
    // The index just past the table stands for the custom paper: 23 when the table has 23 rows.
    const bool custom = choice.paperSize == static_cast<int>(facts.paperSizes.size());
    std::string text = "<< /PageSize [" + std::to_string(width) + " " + std::to_string(height) +
                       "] /CustomPageSize " + (custom ? "true\n\n" : "false\n\n");
    if (choice.paperType != 0) {
        // A type outside the table is left out here, whereas the ticket writes an empty element
        // for it.
        if (const char* type = Entry(facts.mediaTypes, choice.paperType)) {
            text += std::string("/MediaType (") + type + ")\n\n";
        }
    }
    // The name after the string has no slash, so PostScript executes it with the tray's string on
    // the stack, while the dictionary's entries are still being gathered. It must therefore be
    // defined wherever this command runs.
    if (const char* tray = Entry(kCommandTrays, choice.paperTray)) {
        text += std::string("(") + tray + ") corvane$MediaInputTray\n\n";
    }
    if (const char* duplex = Entry(kDuplexCodes, choice.duplex)) text += duplex;
    if (const char* mode = QualityKeyword(facts.qualities, choice.quality)) {
        // The details start from the device's own: "1 index" copies the key just pushed, "get"
        // fetches its present dictionary, and the copy keeps the other entries while Type and
        // OutputMode are replaced. Each "dup" leaves the dictionary on the stack after its "put",
        // so that it ends up as the key's value.
        text += std::string(
                    "/PostRenderingEnhance true /PostRenderingEnhanceDetails "
                    "currentpagedevice 1 index get 1 dict copy dup /Type 33 put dup "
                    "/OutputMode (") +
                mode + ") put\n\n";
    }
    // Copies and collation enter the command only for models whose facts ask for it, and then only
    // with jobTicket 1.
    if (facts.commandCopiesWithoutTicket && choice.jobTicket == 1) {
        // A count of 0 is sent as 1; other counts go out unchanged.
        text += "/NumCopies " + std::to_string(choice.copies == 0 ? 1 : choice.copies) + "\n\n";
        // Any collate value other than 0 or 1 writes no key, so the device's present setting
        // stays.
        if (choice.collate == 0) text += "/Collate false\n\n";
        if (choice.collate == 1) text += "/Collate true\n\n";
    }
    return text + ">> setpagedevice";
}

// Finds the separate page-device blocks a job still needs after the main command. A row gives a
// block when its option is the chosen one and the command does not already set its key. The
// command must be the finished text of the same job, or a setting could be sent twice.
std::vector<PageDeviceBlock> OwnPageDeviceBlocks(const Ravel5PrintFacts& facts,
                                                 const Ravel5PrintChoice& choice,
                                                 const std::string& command)
{
    std::vector<PageDeviceBlock> blocks;
    for (std::size_t row = 0; row < facts.ownCodes.size(); ++row) {
        const OwnPageDeviceCode& own = facts.ownCodes[row];
        // Options are matched to codes by position, not by feature name, so ownCodeOptions must
        // follow the order of facts.ownCodes. Rows beyond the end of the shorter option list are
        // passed over.
        if (row >= choice.ownCodeOptions.size() || choice.ownCodeOptions[row] != own.option)
            continue;
        // The added blank makes the search match a whole key and not the start of a longer one, as
        // "/PostRenderingEnhance" is of "/PostRenderingEnhanceDetails". The value does not matter:
        // with "/Collate true" in the command, the row for "/Collate" is skipped as well.
        if (command.find(std::string(own.key) + " ") != std::string::npos) continue;
        blocks.push_back({own.feature, own.option, own.code});
    }
    return blocks;
}

// Sizes.

void PaperSizeByPoints(const Ravel5PrintFacts& facts, int number, const CustomPaper& custom,
                       int& width, int& height)
{
    // Letter, for a number that is neither a row nor the custom paper, such as 0.
    width = 612;
    height = 792;
    const int rows = static_cast<int>(facts.paperSizes.size());
    // Numbers here count from 1, so the row is number - 1 and the custom paper is rows + 1.
    if (number >= 1 && number <= rows) {
        const PaperSizeRow& row = facts.paperSizes[static_cast<std::size_t>(number - 1)];
        width = row.widthPoints;
        height = row.heightPoints;
    } else if (number == rows + 1) {
        // Inches in double precision, millimetres over 25.4 from a single-precision product:
        // 210 x 297 mm stays 595 x 841 as the printer has always been told.
        const auto points = [&](float value) {
            // Units 0 are inches: 8.5 gives 612. Both conversions cut the fraction instead of
            // rounding, so a custom height of 297 mm, about 841.89 points, gives 841 although the
            // tables' A4 row says 842.
            if (custom.units == 0) return static_cast<int>(static_cast<float>(value * 72.0));
            return static_cast<int>(static_cast<float>(static_cast<float>(value * 72.0f) / 25.4));
        };
        width = points(custom.width);
        height = points(custom.height);
    }
}

// Picks the sheet a booklet is imposed on: the fitted size when there is one, else the job's own
// paper.
BookletSheet BookletTargetSheet(const Ravel5PrintFacts& facts, int fitNewPaperSize,
                                int advPaperSize, const CustomPaper& custom)
{
    BookletSheet sheet;
    // The two arguments count differently: fitNewPaperSize from 1, with 0 for no fitting, and
    // advPaperSize from 0. Fitting to 2 and an unfitted advPaperSize of 1 both reach row 1, Letter
    // in both tables.
    const int number = fitNewPaperSize != 0 ? fitNewPaperSize : advPaperSize + 1;
    PaperSizeByPoints(facts, number, custom, sheet.width, sheet.height);
    // Only the job's own custom paper asks the imposer for a custom page size; a fitted sheet
    // is always one of the table's.
    sheet.custom =
        fitNewPaperSize == 0 && advPaperSize == static_cast<int>(facts.paperSizes.size());
    return sheet;
}

// The ticket's counterpart of PaperSizeByPoints, but its index counts from 0, so the custom paper
// is at rows, not rows + 1. An index outside both keeps the Letter size set first.
void PaperSizeInHundredthsMM(const Ravel5PrintFacts& facts, int index, const CustomPaper& custom,
                             int& width, int& height)
{
    width = 21600;
    height = 27900;
    const int rows = static_cast<int>(facts.paperSizes.size());
    if (index >= 0 && index < rows) {
        const PaperSizeRow& row = facts.paperSizes[static_cast<std::size_t>(index)];
        width = row.widthHmm;
        height = row.heightHmm;
    } else if (index == rows) {
        const auto hundredths = [&](float value) {
            // A custom 8.5 inches gives 21590 and not the 21600 of the Letter row, because the
            // tables hold rounded sizes; 210 mm gives 21000.
            const double mm = custom.units == 0 ? value * 100.0 * 25.4 : value * 100.0;
            // Going through float first brings a product a hair under a whole number up to it, so
            // that the cut to int does not lose a unit.
            return static_cast<int>(static_cast<float>(mm));
        };
        width = hundredths(custom.width);
        height = hundredths(custom.height);
    }
}

// The models' tables.

const OwnPageDeviceCode kOwnPageDeviceCodes[2] = {
    {"ColorMode", "ColorModeMono", "/ProcessColorModel",
     "<< /ProcessColorModel /DeviceGray >> setpagedevice"},
    {"PKeyCollateStaple", "Uncollated", "/Collate", "<< /Collate false >> setpagedevice"},
};

// Each row holds the name, width and height in points, then both in hundredths of a millimetre. A
// row's position is the job's paper size index and the row count is the custom paper's index, so
// adding or moving a row renumbers the choices after it.
const PaperSizeRow kRavelR5PaperSizes[23] = {
    {"A4", 595, 842, 21000, 29700},        {"Letter", 612, 792, 21600, 27900},
    {"Legal", 612, 1008, 21600, 35600},    {"Tabloid", 792, 1224, 27900, 43200},
    {"A3", 842, 1191, 29700, 42000},       {"A6", 297, 420, 10500, 14800},
    {"Statement", 396, 612, 14000, 21600}, {"A5", 420, 595, 14800, 21000},
    {"ISOB5", 499, 709, 17600, 25000},     {"B5", 516, 729, 18200, 25700},
    {"Executive", 522, 756, 18400, 26700}, {"Folio", 612, 936, 21600, 33000},
    {"B4", 729, 1032, 25700, 36400},       {"OversizedTabloid", 864, 1296, 30500, 45700},
    {"SRA3", 907, 1276, 32000, 45000},     {"A7Env", 378, 522, 13300, 18400},
    {"B5Env", 499, 709, 17600, 25000},     {"C4Env", 649, 918, 22900, 32400},
    {"C5Env", 459, 649, 16200, 22900},     {"C6Env", 323, 459, 11400, 16200},
    {"DLEnv", 312, 624, 11000, 22000},     {"MonarchEnv", 279, 540, 9800, 19000},
    {"Com10Env", 297, 684, 10500, 24100},
};

// The same names need not mean the same paper in both tables: "B5" is 499 by 709 points here but
// 516 by 729 in kRavelR5PaperSizes, where the smaller sheet is "ISOB5". A lookup by name has to
// stay within one model's table.
const PaperSizeRow kTintaraT4PaperSizes[21] = {
    {"A4", 595, 842, 21000, 29700},          {"Letter", 612, 792, 21600, 27900},
    {"Legal", 612, 1008, 21600, 35600},      {"Index", 216, 360, 7600, 12700},
    {"A6", 297, 420, 10500, 14800},          {"Statement", 396, 612, 14000, 21600},
    {"A5", 420, 595, 14800, 21000},          {"B5", 499, 709, 17600, 25000},
    {"JISB5", 516, 729, 18200, 25700},       {"Executive", 522, 756, 18400, 26700},
    {"Folio", 612, 936, 21600, 33000},       {"Env", 432, 648, 15200, 22900},
    {"A7Env", 378, 522, 13300, 18400},       {"C5Env", 459, 649, 16200, 22900},
    {"3EnvChoukei", 340, 666, 12000, 23500}, {"4EnvChoukei", 255, 581, 9000, 20500},
    {"DLEnv", 312, 624, 11000, 22000},       {"MonarchEnv", 279, 540, 9800, 19000},
    {"Env5", 315, 414, 11100, 14600},        {"Env6", 261, 468, 9200, 16500},
    {"Com10Env", 297, 684, 10500, 24100},
};

// Indexed by paperType. Entry 0 is null to hold the place of the choice that names no type, so the
// real types start at 1.
const char* const kRavelR5MediaTypes[24] = {nullptr,
                                            "stationery",
                                            "stationery-heavyweight",
                                            "transparency",
                                            "cardstock",
                                            "cardstock-lightweight",
                                            "cardstock-heavyweight",
                                            "cardstock-extra-heavyweight",
                                            "envelope",
                                            "labels",
                                            "stationery-letterhead",
                                            "stationery-recycled",
                                            "other",
                                            "stationery-pre-printed",
                                            "stationery-pre-punched",
                                            "cardstock-lightweight-glossy",
                                            "cardstock-glossy",
                                            "cardstock-heavyweight-glossy",
                                            "stationery-colored",
                                            "custom1",
                                            "custom2",
                                            "custom3",
                                            "custom4",
                                            "custom5"};

// The numbering is this model's own: "envelope" is 5 here and 8 in kRavelR5MediaTypes, and
// "custom1" is 13 against 19. A paperType is therefore only meaningful with its own table.
const char* const kTintaraT4MediaTypes[18] = {nullptr,
                                              "stationery",
                                              "stationery-lightweight",
                                              "transparency",
                                              "cardstock",
                                              "envelope",
                                              "labels",
                                              "stationery-letterhead",
                                              "stationery-pre-printed",
                                              "stationery-pre-punched",
                                              "cardstock-glossy",
                                              "stationery-colored",
                                              "stationery-reloaded",
                                              "custom1",
                                              "custom2",
                                              "custom3",
                                              "custom4",
                                              "custom5"};

// The keyword column serves twice, as the ticket's print-quality-level and as OutputMode in the
// page-device command, so changing a word changes both.
const NamedKeyword kRavelR5Qualities[4] = {{"QualityAutomatic", "automatic"},
                                           {"QualityStandard", "standard"},
                                           {"QualityEnhanced", "enhanced"},
                                           {"QualityPhoto", "photographic"}};
// The extra "fast-color" row moves the later ones down by one: row 2 is "standard" here and
// "enhanced" in kRavelR5Qualities.
const NamedKeyword kTintaraT4Qualities[5] = {{"QualityAutomatic", "automatic"},
                                             {"QualityFastColor", "fast-color"},
                                             {"QualityStandard", "standard"},
                                             {"QualityEnhanced", "enhanced"},
                                             {"QualityPhoto", "photographic"}};

}  // namespace older::ravel5line
