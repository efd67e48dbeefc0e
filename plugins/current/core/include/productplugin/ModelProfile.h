// What tells one model of the current plugin family from another. The plugin code is one code
// base; each model plugin is that code built with its profile (profiles/<Model>.h and .cpp), so a
// new model is a new profile, never a copy of the code. Code asks the profile about capabilities
// and reads its tables; it never compares the model's name.
//
// A later model is written as the set of its differences from one that exists:
//
//   inline constexpr ModelProfile kOtherProfile = [] {
//       ModelProfile p = kTintaraT1Profile;
//       p.modelToken = "Other";
//       p.jobKinds = {JobKind::Normal, JobKind::Secure, JobKind::Saved};
//       p.capabilities &= ~Capabilities({ModelCapability::LanFax});
//       p.operations.statusTransport = StatusTransport::...;  // another model's alternative
//       return p;
//   }();
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace kest {

// Optional parts of a model. Models without a part skip its work (and its features need not
// exist in the model's feature definitions); the plugin exports the part's names only when the
// model has it (PluginExports.def).
enum class ModelCapability : std::uint32_t {
    LanFax = 1u << 0,        // LAN fax jobs, fax session and cover sheet
    Accounting = 1u << 1,    // device accounting ids
    Separators = 1u << 2,    // transparency separator sheets
    Inserts = 1u << 3,       // inserted sheets
    Exceptions = 1u << 4,    // exception page ranges
    Colour = 1u << 5,        // colour output options
    Finisher = 1u << 6,      // stapling, punching and folding
    SavedJobs = 1u << 7,     // jobs stored on the device
    SpecialPages = 1u << 8,  // the job's list of covers, inserts and exception pages
    // Covers and inserts fed from the post-fuser inserter.
    PostFuserInserter = 1u << 9,
    // The custom size's two unit pairs converted into each other when the unit is switched.
    PaperUnitConversion = 1u << 10,
};

constexpr std::uint32_t Capabilities(std::initializer_list<ModelCapability> list)
{
    std::uint32_t bits = 0;
    for (ModelCapability capability : list) bits |= static_cast<std::uint32_t>(capability);
    return bits;
}

// What a job of an option of "JobType" is. The models number their job types differently: the
// profile's table gives the kind of each option index.
enum class JobKind : std::uint8_t {
    None,
    Normal,
    Secure,
    Delay,
    Proof,
    Saved,
    LanFax,
    PersonalRelease
};

inline constexpr std::size_t kMaxJobKinds = 8;
inline constexpr std::size_t kMaxListedFeatures = 12;

// A short list of feature names held by value, so that a profile written as a copy of another
// with overrides stays a constant.
struct FeatureNames {
    std::array<const char*, kMaxListedFeatures> names{};
    std::size_t count = 0;

    constexpr FeatureNames() = default;
    constexpr FeatureNames(std::initializer_list<const char*> list)
    {
        for (const char* name : list) {
            if (count < names.size()) names[count++] = name;
        }
    }
    constexpr const char* const* begin() const { return names.data(); }
    constexpr const char* const* end() const { return names.data() + count; }
    constexpr std::span<const char* const> list() const { return {names.data(), count}; }
};

// The features a dialog saves when it opens and puts back when it is cancelled.
struct DialogFeatureLists {
    FeatureNames secure;
    FeatureNames delay;
    FeatureNames savedJob;
    FeatureNames separators;
    FeatureNames bookletOptions;
    FeatureNames installableOptions;
    FeatureNames colourOptions;
    FeatureNames textOptions;
    FeatureNames customPaper;
    FeatureNames advancedPaper;
    FeatureNames accountingSetup;
    FeatureNames statusSetup;
};

// Whole operations that differ between models. Each field names the alternative the model takes;
// every alternative lives in a file named by what it does, so a later model may take another
// model's alternative by naming it in its profile. The values are the alternatives the code base
// has so far.
// The status transport is the model's status dialect: the scheme of its queries, their query
// strings and the columns of its job lists (status/StatusTransport.cpp).
enum class StatusTransport : std::uint8_t {
    Http,  // status/StatusOverHttp.cpp: every status query over "http://"
    // status/StatusOverHttps.cpp: "https://" until a failed installable-options query answers
    // over "http://" on its one repeat, then "http://" for the rest of the process; queries with
    // the operation attributes, job lists of every user without a job type column.
    HttpsWithHttpFallback,
    // status/StatusOverHttp.cpp, with the operation attributes and the asking user in both
    // printer queries (host once, user twice, percent-encoded); the base dialect's job queries
    // and a completed-jobs list with the completion time.
    HttpWithUserQuery,
};
enum class SavedJobScheme : std::uint8_t {
    // tickets/SavedJobDisposition.cpp holds both forms of "job-save-disposition":
    SaveDisposition,  // print or save only; the details in a second "save-disposition"
    SaveInfo,         // stored only; the details in "save-info", the passcode as "save-password"
};
enum class CoverScheme : std::uint8_t {
    SizeTypeAndColour,  // tickets/CoversBySizeTypeAndColour.cpp: each cover's printing and media
    TypeAndColour,      // tickets/CoversByTypeAndColour.cpp: each cover's media type and colour
    // tickets/CoversBySizeTypeAndColour.cpp: each cover's printing, media type and colour, no size.
    PrintingTypeAndColour,
};
enum class PaperUnits : std::uint8_t {
    // The custom size is held in both units and the dialogs show the pair of the chosen unit;
    // switching the unit converts nothing (status/MediaDialogs.cpp), unless the model has the
    // capability PaperUnitConversion (status/PaperUnitConversion.cpp).
    PairPerUnit,
};

struct ModelOperations {
    StatusTransport statusTransport = StatusTransport::Http;
    SavedJobScheme savedJobScheme = SavedJobScheme::SaveDisposition;
    CoverScheme coverScheme = CoverScheme::SizeTypeAndColour;
    PaperUnits paperUnits = PaperUnits::PairPerUnit;
};

// A short list held by value, so that a profile's tables stay constants when a profile is
// written as a copy of another with overrides. Entries past N are dropped.
template <class T, std::size_t N>
struct FixedList {
    std::array<T, N> items{};
    std::size_t count = 0;

    constexpr FixedList() = default;
    constexpr FixedList(std::initializer_list<T> list)
    {
        for (const T& item : list) {
            if (count < items.size()) items[count++] = item;
        }
    }
    constexpr const T* begin() const { return items.data(); }
    constexpr const T* end() const { return items.data() + count; }
    constexpr bool contains(const T& wanted) const
    {
        for (const T& item : *this) {
            if (item == wanted) return true;
        }
        return false;
    }
};

// Which of the lower trays the printer status fills, by the "InstOptLowerTrays" value: trays 1 to
// firstTrays always, then as many more as the first rule that lists the value fills, otherwise
// otherFilled. The status features of the trays past those filled (up to tray 6) are hidden.
struct LowerTrayRule {
    FixedList<int, 4> values;
    int filled = 0;
};

struct LowerTrayTable {
    FixedList<LowerTrayRule, 4> rules;
    int otherFilled = 0;
    int firstTrays = 3;

    // The number of lower trays filled for the option value, past the first trays.
    constexpr int filledFor(int lowerTrays) const
    {
        for (const LowerTrayRule& rule : rules) {
            if (rule.values.contains(lowerTrays)) return rule.filled;
        }
        return otherFilled;
    }
};

// Trays 1 and 2 always, then one further tray for each installed lower tray (1 to 4); any other
// value hides trays 3 to 6.
inline constexpr LowerTrayTable kLowerTraysOnePerUnit = {
    .rules = {{{1}, 1}, {{2}, 2}, {{3}, 3}, {{4}, 4}}, .otherFilled = 0, .firstTrays = 2};

// How the finishing summary shows a booklet layout or booklet finishing that is not set: with a
// line of its own ("No Booklet Layout", "No Booklet Finishing"), or not at all; a model that only
// staples shows one line, the stapling or "No Finishing", or one line that names the page layout
// when one is set, else the stapling or "No Finishing" (LayoutOrStapling).
enum class FinishingSummaryStyle : std::uint8_t {
    NamesUnsetBooklet,
    SetBookletOnly,
    StaplingOnly,
    LayoutOrStapling
};

// A finisher that folds booklets: its "InstOptFinisher" option and the "BookletFinishing" options
// it makes. The folding finishers share the ticket's booklet values (110 fold and staple, 111
// fold), so a loaded ticket's value comes back as the option of the finisher installed.
struct BookletFinisher {
    std::string_view finisher;
    FixedList<std::string_view, 2> booklets;
};

// One row of the media picture table: the paper types whose pictures start at baseOffset (plus
// the colour's index), and whether the overlay picture shows the type (type + 1) or nothing (0).
struct MediaPictureRule {
    FixedList<int, 8> types;
    int baseOffset = 0;
    bool overlayShowsType = false;
};

struct MediaPictures {
    int base = 0;
    int overlay = 0;
};

// The pictures of the media summary by paper type and colour: the first rule that covers the
// type, else the run of otherBaseOffset with the type in the overlay.
struct MediaPictureTable {
    FixedList<MediaPictureRule, 4> rules;
    int otherBaseOffset = 0;

    constexpr MediaPictures picturesOf(int type, int colour) const
    {
        for (const MediaPictureRule& rule : rules) {
            if (rule.types.contains(type))
                return {colour + rule.baseOffset, rule.overlayShowsType ? type + 1 : 0};
        }
        return {colour + otherBaseOffset, type + 1};
    }
};

// The accounting system a "JBAEnabled" value selects: standard accounting (the user id, and the
// account id by account type, as general or group id) or network accounting (both ids, the
// account id as "job-account-id").
enum class AccountingKind : std::uint8_t { None, Standard, Network };

// The unit a special page's custom size is shown in on the special pages list.
enum class SpecialPageSizeUnit : std::uint8_t { Inches, Millimetres };

// The warning of a page list holding a number longer than five digits: the number of digits
// allowed, or the highest page number allowed.
enum class PageLimitWarning : std::uint8_t { FiveDigits, HighestPage };

// How the LAN fax recipient and phonebook dialogs behave (fax/RecipientEntry.cpp,
// fax/Phonebooks.cpp, fax/PhonebookDialogs.cpp).
enum class FaxDialogStyle : std::uint8_t {
    // Required-field messages broken by a line feed, the duplicate question one translated text,
    // and the personal phonebook named to the phonebook program once the preferences renamed it
    // or the job gave another than the user's own (which the program opens without a name).
    PhonebookOnceRenamed,
    // Messages broken by the character reference "&#10;", each sentence of the duplicate question
    // translated apart, and the personal phonebook always named to the phonebook program.
    PhonebookAlwaysNamed,
};

struct ModelProfile {
    // The token the plugin's log texts carry after the function name ("... - TintaraT1 - ...").
    std::string_view modelToken;
    // The model's name as the About dialog shows it (a translator key).
    std::string_view displayName;
    // The key of the model's table in the media lookup.
    std::string_view mediaTableKey;
    std::uint32_t capabilities = 0;

    // The kind of each "JobType" option, by option index; an index past the table is no kind.
    std::array<JobKind, kMaxJobKinds> jobKinds{};
    // The installable options that switching printer status off hands back to the user.
    FeatureNames installableOptions;
    // The installable options the device's answer sets (and makes insensitive).
    FeatureNames deviceInstallableOptions;
    DialogFeatureLists dialogFeatures;
    // The alternative of each operation that differs between models.
    ModelOperations operations;

    // Values of the media and About dialogs and texts that differ between models.
    // The token of the few log texts that name the family's first model in every build.
    std::string_view fixedLogToken = "TintaraT1";
    // The "AdvPaperSize" option index (and that of the special pages' sizes) of the custom size.
    int customPaperSizeIndex = 23;
    // The markup size of the About dialog's title.
    int aboutTitleSize = 18432;
    // The unit (a translator key) the media summary names after a custom size in inches.
    std::string_view customSizeInchUnit = "Inches";
    // The message (a translator key) shown when the accounting prompt is cancelled.
    std::string_view accountingCancelMessage;
    // The pictures of the media summary ("SummaryMediaBase", "SummaryMediaOverlay").
    MediaPictureTable mediaPictures;
    FinishingSummaryStyle finishingSummary = FinishingSummaryStyle::NamesUnsetBooklet;
    // The lower trays of the printer status by "InstOptLowerTrays".
    LowerTrayTable lowerTrays = {{{{2}, 2}}, 1};

    // Special pages: the entries' media texts and the page lists of the add dialogs.
    SpecialPageSizeUnit specialPageSizeUnit = SpecialPageSizeUnit::Millimetres;
    PageLimitWarning pageLimitWarning = PageLimitWarning::FiveDigits;

    // Job ticket and LAN fax dialog differences.
    // The "output-quality" keyword of each "LanFax Resolution" value; a value past the table is
    // a bad value.
    FixedList<const char*, 4> faxResolutions = {"standard", "fine", "super-fine"};
    // Whether "requesting-user-name" falls back on the login name when the driver options have
    // no "UserName"; without the fall-back it stays empty.
    bool requestingUserFromLogin = true;
    FaxDialogStyle faxDialogs = FaxDialogStyle::PhonebookOnceRenamed;

    // Saved jobs, LAN fax entry and ticket names of the colour printer (RavelR1).
    // The feature whose value 1 makes a saved job private, with a passcode.
    std::string_view savedJobPrivacyFeature = "SaveSecureJob";
    // Whether the job type menu opens the LAN fax window and Print checks the fax recipients.
    bool lanFaxWindow = true;
    // The name of an exception page's input range set in the ticket.
    std::string_view exceptionInputRange = "input-document";

    // Monochrome printer without special pages list (RavelR3).
    // Whether the log texts carry the model token after the function name; without it they read
    // "Function() - message" (the texts of fixedLogToken keep theirs).
    bool logsModelToken = true;
    // Whether "AcctPrompt" 2 to 4 prompt by the colour mode and the fax job type; without them
    // (a printer with neither colour nor fax jobs) those values prompt for no job, as 1 does, and
    // any other value holds the job.
    bool accountingPromptsByColourOrFax = true;
    // Whether the device's state message has a text feature of its own ("DeviceStatus"), with the
    // toner text starting empty; without it the message is the state picture's text and the
    // first line of the toner text.
    bool stateMessageApart = false;
    // The accounting system of each "JBAEnabled" value; a value past the table is none.
    FixedList<AccountingKind, 4> accountingSystems = {
        AccountingKind::None, AccountingKind::Standard, AccountingKind::Network};

    // Colour printer without fax (RavelR2): trays and folding finishers.
    // The trays the printer status has ("Tray1Status" on); those past the filled ones are hidden.
    int statusTrays = 6;
    // The finishers that fold, by option name: the professional finisher and the office finisher
    // with booklet maker.
    FixedList<BookletFinisher, 2> bookletFinishers = {
        {"FinisherProfessional", {"BookletFoldPro", "BookletFoldStaplePro"}},
        {"FinisherOfficeBooklet", {"BookletFold", "BookletFoldStaple"}}};
    // Whether a saved job's "job-save-disposition" ends with its "save-context", "private" for a
    // job with a passcode, else "public".
    bool savedJobContext = false;

    constexpr AccountingKind accountingKindOf(int jbaEnabled) const
    {
        if (jbaEnabled < 0 || static_cast<std::size_t>(jbaEnabled) >= accountingSystems.count)
            return AccountingKind::None;
        return accountingSystems.items[static_cast<std::size_t>(jbaEnabled)];
    }

    // The "AcctPrompt" value the accounting rules read: 0 prompts at every job, 1 never.
    constexpr int accountingPromptOf(int acctPrompt) const
    {
        if (!accountingPromptsByColourOrFax && acctPrompt >= 2 && acctPrompt <= 4) return 1;
        return acctPrompt;
    }

    constexpr bool has(ModelCapability capability) const
    {
        return (capabilities & static_cast<std::uint32_t>(capability)) != 0;
    }

    // The kind of the "JobType" option index; JobKind::None for an index the model has not.
    constexpr JobKind jobKindOf(int jobType) const
    {
        if (jobType < 0 || static_cast<std::size_t>(jobType) >= jobKinds.size())
            return JobKind::None;
        return jobKinds[static_cast<std::size_t>(jobType)];
    }
    // The "JobType" option index of the kind; -1 when the model has no such job.
    constexpr int jobTypeOf(JobKind kind) const
    {
        if (kind == JobKind::None) return -1;
        for (std::size_t i = 0; i < jobKinds.size(); ++i) {
            if (jobKinds[i] == kind) return static_cast<int>(i);
        }
        return -1;
    }
};

// The profile the plugin runs with: the one it was built with (profiles/<Model>.cpp defines
// BuiltModel), unless a test has put another in its place (ScopedActiveModel in the tests).
const ModelProfile& ActiveModel();
const ModelProfile& BuiltModel();

namespace detail {
// Puts profile (null: the built one) in place of the active profile; returns the one it
// replaces. For the tests' scoped guard only.
const ModelProfile* ReplaceActiveModel(const ModelProfile* profile);
}  // namespace detail

}  // namespace kest
