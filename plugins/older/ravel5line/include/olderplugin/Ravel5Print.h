// Line A's print road as pure builders: the ZOLT job ticket's lines, the page-device command and
// the paper size tables, each a function of the job's choices and the model's facts. The host
// gatherers (Ravel5PrintHost.h) read the choices and insert what these build.
#pragma once

#include <basekit/PassCodeScrambler.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace older::ravel5line {

// A paper size option: its dimensions in points and in hundredths of a millimetre.
struct PaperSizeRow {
    const char* name;  // the size option's keyword after "Adv"
    int widthPoints;
    int heightPoints;
    int widthHmm;
    int heightHmm;
};

// An option of a feature by its name and the keyword the ticket and the command write for it.
struct NamedKeyword {
    const char* option;
    const char* keyword;
};

// A code of ours for a choice that has a standard page-device key the "Postscript Media" command
// does not carry: a block of its own after the command while `feature`'s current option is
// `option`. A feature's default option has no row, so a default job stays as it was; a key the
// command already carries is not written twice.
struct OwnPageDeviceCode {
    const char* feature;
    const char* option;
    const char* key;
    const char* code;
};

// The line's codes of ours: black and white on /ProcessColorModel, uncollated on /Collate.
extern const OwnPageDeviceCode kOwnPageDeviceCodes[2];

// What a line A model's print road differs in: its paper sizes (in option order, the custom size
// after the last row), the media-type keyword of each paper type option (null: none for the
// option), the print quality options it knows with their keywords, whether the page-device
// command carries copies and collation when the ticket is off, and the codes of ours after it.
struct Ravel5PrintFacts {
    std::span<const PaperSizeRow> paperSizes;
    std::span<const char* const> mediaTypes;
    std::span<const NamedKeyword> qualities;
    bool commandCopiesWithoutTicket = false;
    std::span<const OwnPageDeviceCode> ownCodes = kOwnPageDeviceCodes;
};

// The duplex options the ticket's sides and the command's /Duplex and /Tumble are written for, in
// the order of those tables.
inline constexpr const char* kDuplexOptions[] = {"Simplex", "NoTumble", "Tumble"};

// The custom paper size as the custom size features give it.
struct CustomPaper {
    int units = 0;  // PaperUnits: 0 inches, 1 millimetres
    float width = 8.5f;
    float height = 11.0f;
};

// The size of a points number (the option index plus one; the row after the last the custom
// size); Letter for any other number.
void PaperSizeByPoints(const Ravel5PrintFacts& facts, int number, const CustomPaper& custom,
                       int& width, int& height);
// The size of an option index in hundredths of a millimetre; Letter for any other index.
void PaperSizeInHundredthsMM(const Ravel5PrintFacts& facts, int index, const CustomPaper& custom,
                             int& width, int& height);

// The sheet a booklet is imposed onto: the "FitNewPaperSize" size when one is chosen (a points
// number), else the job's own "AdvPaperSize" (its index plus one), marked custom when that is the
// custom size. Sizes outside the table are Letter, as the tables answer.
struct BookletSheet {
    int width = 612;
    int height = 792;
    bool custom = false;
};
BookletSheet BookletTargetSheet(const Ravel5PrintFacts& facts, int fitNewPaperSize,
                                int advPaperSize, const CustomPaper& custom);

// A saved job of the Print-With list: its name and kind (1 shared, 2 personal, 3 this job).
struct PrintWithRow {
    std::string name;
    int kind = 0;
};

// The job's choices the ticket and the command are written from (option indexes unless said).
struct Ravel5PrintChoice {
    int paperSize = 1;  // QelPaperSize
    CustomPaper custom;
    int paperType = 0;  // QelPaperType
    int paperTray = 0;  // QelPaperTray
    int quality = 0;    // the row of facts.qualities naming the PrintQuality option; -1 none
    int duplex = 0;     // the place of the Duplex option in kDuplexOptions; -1 none
    int copies = 1;     // Copies
    int jobTicket = 0;  // JobTicket: 0 on, 1 off
    int collate = 0;    // PKeyCollateStaple
    // The current option of each feature facts.ownCodes names, in the table's order ("" for one
    // that cannot be read).
    std::vector<std::string> ownCodeOptions;

    int jobType = 0;       // JobType: 0 Normal, 1 Secure, 2 Proof, 3 Personal, 4 Saved, 5 PrintWith
    std::string baseName;  // the target file's name after its last "/"
    std::string userName;  // "Unknown" when the host has none
    std::string passcode;  // Secure: the host's passcode, in clear
    std::string proofName;          // Proof: the entry, or the full target name without a window
    std::string savedName;          // Saved: the entry, or the full target name without a window
    int personalShared = 0;         // PersonalSharedSel: 0 shared, 1 personal
    std::string savedPasscode;      // Saved personal: SecureSavedPassCode, in clear
    bool hasPrintWithList = false;  // the Print-With dialog's list was set up
    std::vector<PrintWithRow> printWith;
    std::string printWithPasscode;  // PWPassCode, in clear

    int coverOption = 0;    // SPCoverOptions
    int coverTray = 0;      // AdvCoverTray
    int pageLayout = 0;     // PageLayout: 0 pages per sheet, 1 booklet
    int separatorType = 0;  // SeparatorType
    int separatorTray = 0;  // AdvSeparatorTray
    int advPaperTray = 0;   // AdvPaperTray
    int mismatch = 0;       // AdvMediaSizeMismatch

    kest::PassCodeKey key{};  // the key the passcodes are scrambled with
};

// The encryption keyword the printer undoes the scrambled passcodes with.
inline constexpr const char* kPassCodeEncryption = "wrafemx-oawwaq-9";
// The secure passcodes the window accepts: this many digits.
inline constexpr std::size_t kSecurePasscodeLength = 4;

// The syntax words of the ticket's elements.
enum class ZoltSyntax {
    Name,
    Text,
    MimeMediaType,
    OctetString,
    Keyword,
    Integer,
    Collection,
    SetOf
};

// One ticket line: `depth` tabs, the element and a line feed. A leaf's value goes out as every
// ticket value does (older::TicketXmlValue); a preserved element keeps its blanks (xml:space).
std::string ZoltLeaf(int depth, std::string_view element, ZoltSyntax syntax, std::string_view value,
                     bool preserve = false);
std::string ZoltOpen(int depth, std::string_view element, ZoltSyntax syntax);
std::string ZoltClose(int depth, std::string_view element);

// The operator attributes; false, with nothing to write, for a secure job whose passcode is not
// the window's four digits (it must not go out unprotected).
bool ZoltOperatorAttributes(const Ravel5PrintChoice& choice, std::string& text);
// The job ticket's parts in the order the road writes them.
std::string ZoltMedia(const Ravel5PrintFacts& facts, const Ravel5PrintChoice& choice);
std::string ZoltClientDefaults(const Ravel5PrintFacts& facts, const Ravel5PrintChoice& choice);
std::string ZoltCopyCount(const Ravel5PrintChoice& choice);
std::string ZoltJobType(const Ravel5PrintChoice& choice);
std::string ZoltCovers(const Ravel5PrintChoice& choice);
std::string ZoltSeparators(const Ravel5PrintChoice& choice);
std::string ZoltMediaMismatch(const Ravel5PrintChoice& choice);

// The page-device command inserted as "Postscript Media".
std::string PostscriptMediaCommand(const Ravel5PrintFacts& facts, const Ravel5PrintChoice& choice);

// A feature block the road writes after the command: its feature, option and code.
struct PageDeviceBlock {
    std::string feature;
    std::string option;
    std::string code;
};
// The codes of ours the choice asks for, in the table's order, none that `command` (the
// "Postscript Media" command written) already carries.
std::vector<PageDeviceBlock> OwnPageDeviceBlocks(const Ravel5PrintFacts& facts,
                                                 const Ravel5PrintChoice& choice,
                                                 const std::string& command);

// The scrambled form of a passcode behind kPassCodeEncryption.
std::string ScrambledPasscode(std::string_view passcode, const kest::PassCodeKey& key);

// The models' tables.
extern const PaperSizeRow kRavelR5PaperSizes[23];
extern const PaperSizeRow kTintaraT4PaperSizes[21];
extern const char* const kRavelR5MediaTypes[24];
extern const char* const kTintaraT4MediaTypes[18];
extern const NamedKeyword kRavelR5Qualities[4];
extern const NamedKeyword kTintaraT4Qualities[5];

}  // namespace older::ravel5line
