// What a model's window checks is checked alike when a job comes without a window: the command
// line (-oNoUi -o...) and a settings file given with the job (-os) are held to what the window
// takes. A value the window would not take is refused (status 1, a log line naming the value and
// the rule, nothing sent), never brought within; one it takes prints as asked; what a queue already
// stores is not judged, so no queue that printed stops printing. Every staged older model's sample
// queue, one run a row; the rows come from the staged models' documents, so that a model with such
// a field and no row fails.
//
// The custom size: each staged older model whose window has the custom size frame, its width and
// height at the frame's limits (printed, and the job shows the size) and just past each (refused),
// in inches and in millimetres; once from a settings file; and the queue's own stored size, past
// the limits, still printing. A model whose data keeps the custom size while its window offers no
// Custom and no frame refuses the custom size from the command line and a settings file. The
// dialogs' fields: folder numbers and passcodes, the IDs an accounting system needs, and the job
// type dialogs' entries and spin boxes.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "OlderSampleQueues.h"
#include "SampleJobs.h"
#include "SelectedRows.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;

struct PageSize {
    double width;
    double height;
};

// One run of a model's sample queue without a window.
struct OlderCommandLineCheck {
    std::string model;  // the model's folder, its plugin's name
    std::string queue;  // its sample queue
    // The -o options in order; "s=K=V;K=V" gives a settings file holding those features.
    std::vector<std::string> options;
    bool accepted = true;  // printed with status 0; else refused: status 1, nothing sent
    std::string logged;    // a text of the log ("" none)
    std::string inJob;     // a pattern the job sent matches ("" none)
    std::string name;      // the row's name
    std::string settings;  // a settings file given with the job (-os) before the options ("" none)
    // The page the printed job is on, in points (give or take one): as Ghostscript renders it, or
    // as the job's ticket names its media where the job has one (the page itself is then the
    // printer's to size).
    std::optional<PageSize> page;
    std::string unlogged{};  // a text the log must not hold ("" none)
    std::string notInJob{};  // a pattern the printed job must not match ("" none)
    // A GUI script: the row runs in the window of the queue's twin ("<queue>-window"), the options
    // on its command line; the script runs through (its expectations hold) and the job is printed
    // or not as `accepted` says ("" the row runs without a window).
    std::string window{};
    std::string printFile{};  // the file printed ("" the two-page PostScript job)
};

void PrintTo(const OlderCommandLineCheck& row, std::ostream* out)
{
    *out << row.queue << " " << row.name;
}

// The user the runs print as (-u): the login name the set-up dialog would fill in.
constexpr const char* kUser = "ann";

// A staged older model's sample queue and the documents its plugin carries.
struct StagedModel {
    std::string model, queue, gui, features;
};

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names a sample queues' text gives on the lines that start with `prefix`: "[queue NAME]",
// "transmit = NAME".
std::vector<std::string> QueueNames(const std::string& conf, const std::string& prefix)
{
    std::vector<std::string> names;
    std::istringstream lines(conf);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::string name = line.substr(prefix.size());
        name.erase(0, name.find_first_not_of(" =\t"));
        name = name.substr(0, name.find_first_of("] \t"));
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

// Read once: the rows are made whenever the program starts, for every suite it runs.
const std::vector<StagedModel>& StagedModels()
{
    static const std::vector<StagedModel> models = [] {
        std::vector<StagedModel> found;
        for (const auto& folder : fs::directory_iterator(fs::path(KEST_MODELS_DIR) / "older")) {
            const std::string model = folder.path().filename();
            const fs::path conf = folder.path() / "sample-queues.conf";
            if (!fs::exists(conf) ||
                !fs::exists(StageDir() / "plugins/older" / ("lib" + model + ".so")))
                continue;
            const std::vector<std::string> queues = QueueNames(ReadText(conf), "[queue ");
            const fs::path xml = fs::path(KEST_OLDER_DOCUMENTS_DIR) / model / "xml";
            found.push_back({model, queues.empty() ? "" : queues.front(),
                             ReadText(xml / "pMainGuiXMLData.xml"),
                             ReadText(xml / "pPrintDriverXMLData.xml")});
        }
        std::sort(found.begin(), found.end(),
                  [](const StagedModel& a, const StagedModel& b) { return a.model < b.model; });
        return found;
    }();
    return models;
}

// The attributes of an element's text ("Name=\"X\" SetMaximum=\"3\"").
std::map<std::string, std::string> Attributes(const std::string& text)
{
    std::map<std::string, std::string> attributes;
    for (std::size_t at = 0; (at = text.find("=\"", at)) != std::string::npos;) {
        const std::size_t begin = text.find_last_of(" \t\n", at) + 1;
        const std::size_t end = text.find('"', at + 2);
        if (end == std::string::npos) break;
        attributes[text.substr(begin, at - begin)] = text.substr(at + 2, end - at - 2);
        at = end + 1;
    }
    return attributes;
}

// A widget's attributes by its kind and name; empty when the window has none.
std::map<std::string, std::string> Widget(const std::string& gui, const std::string& kind,
                                          const std::string& name)
{
    const std::string named = " Name=\"" + name + "\"";
    for (std::size_t at = 0; (at = gui.find(named, at)) != std::string::npos; ++at) {
        const std::size_t open = gui.rfind('<', at);
        if (gui.compare(open + 1, kind.size() + 1, kind + " ") != 0) continue;
        return Attributes(gui.substr(open, gui.find('>', at) - open));
    }
    return {};
}

bool HasFeature(const std::string& features, const std::string& keyword)
{
    return features.find("<Feature Keyword=\"" + keyword + "\"") != std::string::npos;
}

// The option keywords of a select feature, in order.
std::vector<std::string> Options(const std::string& features, const std::string& keyword)
{
    std::vector<std::string> options;
    const std::size_t begin = features.find("<Feature Keyword=\"" + keyword + "\"");
    if (begin == std::string::npos) return options;
    const std::size_t end = features.find("</Feature>", begin);
    const std::string option = "<Option Keyword=\"";
    for (std::size_t at = begin; (at = features.find(option, at)) < end; ++at) {
        at += option.size();
        options.push_back(features.substr(at, features.find('"', at) - at));
    }
    return options;
}

bool HasOption(const std::string& features, const std::string& keyword, const std::string& option)
{
    const std::vector<std::string> options = Options(features, keyword);
    return std::find(options.begin(), options.end(), option) != options.end();
}

// A row of the dialogs' fields.
OlderCommandLineCheck Check(std::string model, std::string queue, std::vector<std::string> options,
                            bool accepted, std::string logged, std::string inJob, std::string name)
{
    OlderCommandLineCheck row;
    row.model = std::move(model);
    row.queue = std::move(queue);
    row.options = std::move(options);
    row.accepted = accepted;
    row.logged = std::move(logged);
    row.inJob = std::move(inJob);
    row.name = std::move(name);
    return row;
}

// The installable options that the model's rules need for the job type (a rule that disables it
// while an option holds: another option of that feature is chosen).
std::vector<std::string> Enabling(const std::string& features, const std::string& jobType)
{
    std::vector<std::string> enabling;
    const std::string action = "<Action Keyword=\"JobType\" Value=\"" + jobType + "\"/>";
    const std::string rule = "<Constraint Type=\"DISABLE_ENABLE_SELECTION\">";
    for (std::size_t at = 0; (at = features.find(action, at)) != std::string::npos; ++at) {
        const std::size_t begin = features.rfind("<Constraint ", at);
        if (begin == std::string::npos || features.compare(begin, rule.size(), rule) != 0) continue;
        const std::size_t test = features.find("<Test ", begin);
        if (test > at) continue;
        const auto tested = Attributes(features.substr(test, features.find('>', test) - test));
        if (tested.count("Keyword") == 0 || tested.count("Value") == 0 ||
            tested.count("State") == 0 || tested.at("State") != "Equal")
            continue;
        for (const std::string& option : Options(features, tested.at("Keyword"))) {
            if (option == tested.at("Value")) continue;
            enabling.push_back(tested.at("Keyword") + "=" + option);
            break;
        }
    }
    return enabling;
}

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The folder a job is stored in, in either form a model's job names it.
std::string FolderInJob(const std::string& folder)
{
    return "@PJL SET BOXNUMBER=" + folder + "\n|<save-location-mailbox-number syntax=\"integer\">" +
           folder + "<";
}
constexpr const char* kFolderPasscodeInJob =
    "@PJL SET BOXENCRYPTKEY=\"[^\"]+\"|<save-password syntax=\"octetString\">[^<]+<";
constexpr const char* kNoFolder = "the folder is not a number from 1 to 200";

// Folder numbers and passcodes: the store in folder dialog's entries and OK (the folder 1 to 200
// as typed, a secured job's passcode of the passcode entry's digits, typed alike twice), and a
// settings file given with the job held to the same.
void FolderRows(const StagedModel& staged, std::vector<OlderCommandLineCheck>& rows)
{
    const auto folderEntry = Widget(staged.gui, "TextEntry", "STMMailbox");
    if (folderEntry.empty()) return;
    const std::vector<std::string> saved =
        Joined(Enabling(staged.features, "Saved"), {"JobType=Saved"});
    const auto add = [&](const std::string& name, const std::vector<std::string>& options,
                         bool accepted, const std::string& logged, const std::string& inJob) {
        rows.push_back(Check(staged.model, staged.queue, Joined(saved, options), accepted, logged,
                             inJob, name));
    };
    add("folder 0", {"STMMailbox=0"}, false, kNoFolder, "");
    add("folder 1", {"STMMailbox=1"}, true, "", FolderInJob("1"));
    add("folder 200", {"STMMailbox=200"}, true, "", FolderInJob("200"));
    add("folder 201", {"STMMailbox=201"}, false, kNoFolder, "");
    add("folder abc", {"STMMailbox=abc"}, false,
        "STMMailbox=abc (the window's entry takes digits only)", "");
    add("folder -5", {"STMMailbox=-5"}, false,
        "STMMailbox=-5 (the window's entry takes digits only)", "");
    add("no folder", {}, false, kNoFolder, "");
    add("folder 201 from a settings file", {"s=STMMailbox=201"}, false, kNoFolder, "");

    const auto passcodeEntry = Widget(staged.gui, "TextEntry", "STMPassCode");
    if (passcodeEntry.empty()) return;
    const int longest = std::stoi(passcodeEntry.at("SetMaximum"));
    const std::vector<std::string> secured = {"STMMailbox=5", "STMSecure=True"};
    const auto addSecured = [&](const std::string& name, const std::vector<std::string>& options,
                                bool accepted, const std::string& logged) {
        add(name, Joined(secured, options), accepted, logged, accepted ? kFolderPasscodeInJob : "");
    };
    addSecured("passcode of 1 digit", {"STMPassCode=1"}, true, "");
    addSecured("passcode of the entry's digits", {"STMPassCode=" + std::string(longest, '7')}, true,
               "");
    addSecured("passcode a digit longer", {"STMPassCode=" + std::string(longest + 1, '7')}, false,
               "STMPassCode=**** (the window's entry takes at most " + std::to_string(longest) +
                   " characters)");
    addSecured("passcode of letters", {"STMPassCode=abcd"}, false,
               "STMPassCode=**** (the window's entry takes digits only)");
    addSecured("secured without a passcode", {}, false, "a secured folder job needs a passcode");
    addSecured("confirmation differs", {"STMPassCode=1234", "STMConfirmPass=1243"}, false,
               "STMConfirmPass=**** is refused");
}

// The models whose accounting set-up's OK refuses a default passcode of 1 to 3 characters for the
// system that sends it (the Opalis K6's checks none).
const std::set<std::string> kDefaultPasscodesChecked = {"OpalisK10", "TintaraT3", "OpalisK14",
                                                        "OpalisK15", "OpalisK16"};

// The IDs an accounting system sends with the default codes: an empty default user ID takes the
// login name, as the set-up dialog fills it in; the dialog's OK takes no empty account or billing
// ID and no user ID of blanks.
void AccountingRows(const StagedModel& staged, std::vector<OlderCommandLineCheck>& rows)
{
    if (!HasOption(staged.features, "JBAEnabled", "SendUserOnly") ||
        !HasOption(staged.features, "AcctPrompt", "DefAcctCodes"))
        return;
    const auto add = [&](const std::string& name, const std::string& system,
                         const std::vector<std::string>& ids, bool accepted,
                         const std::string& logged, const std::string& inJob) {
        rows.push_back(Check(staged.model, staged.queue,
                             Joined({"JBAEnabled=" + system, "AcctPrompt=DefAcctCodes"}, ids),
                             accepted, logged, inJob, name));
    };
    const std::string user =
        std::string("job-accounting-user-id[^>]*>") + kUser + "<|@JOAU=" + kUser + "\"";
    add("user ID left empty", "SendUserOnly", {"DefUserPasscode=1234"}, true,
        "without DefUserID sends the login name", user);
    add("user ID left empty, account ID given", "SendUserAndAccount", {"DefAcctID=77"}, true, "",
        "(" + user + ")[\\s\\S]*(job-account-id[^>]*>77<|@DAID=77\")");
    add("user ID of blanks", "SendUserOnly", {"DefUserID=  "}, false,
        "a blank user ID (DefUserID) is refused", "");
    add("account ID left empty", "SendAccountOnly", {}, false,
        "an empty account ID (DefAcctID) is refused", "");
    add("billing ID left empty", "SendBillingOnly", {}, false,
        "an empty billing ID (DefBillingID) is refused", "");

    // The default passcodes the set-up's OK checks for the system (the user passcode where it
    // sends the user ID, then the billing passcode where it sends the billing ID): 1 to 3
    // characters refused where the model's set-up refuses them, named as ****; a passcode the
    // system does not send is not checked. A model whose set-up checks none sends them.
    const bool checked = kDefaultPasscodesChecked.count(staged.model) != 0;
    const std::string joep = "@JOEP=[^\"]+\"";
    add("user passcode of 3 characters", "SendUserOnly", {"DefUserID=u7", "DefUserPasscode=739"},
        !checked, checked ? "DefUserPasscode=**** is refused" : "", checked ? "" : joep);
    add("user passcode of 1 character, user ID and account", "SendUserAndAccount",
        {"DefUserID=u7", "DefUserPasscode=7", "DefAcctID=a7"}, !checked,
        checked ? "DefUserPasscode=**** is refused" : "", "");
    add("billing passcode of 2 characters after a user passcode of 4", "SendAll",
        {"DefUserID=u7", "DefUserPasscode=7391", "DefAcctID=a7", "DefBillingID=b7",
         "DefBillingPasscode=73"},
        !checked, checked ? "DefBillingPasscode=**** is refused" : "", "");
    add("user passcode of 1 character with the account alone", "SendAccountOnly",
        {"DefAcctID=a7", "DefUserPasscode=7"}, true, "", "");
    add("user passcode of 3 characters from a settings file", "SendUserOnly",
        {"s=DefUserID=u7;DefUserPasscode=739"}, !checked,
        checked ? "DefUserPasscode=**** is refused" : "", "");
}

// Fields of the other dialogs the window holds to its controls: a secure print passcode longer
// than the secure dialog's entry, the first name or passcode entry of a job type's dialog past its
// length, and a delay hour below the delay dialog's spin box.
void JobTypeDialogRows(const StagedModel& staged, std::vector<OlderCommandLineCheck>& rows)
{
    const auto secureEntry = Widget(staged.gui, "TextEntry", "PassCode");
    if (!secureEntry.empty() && HasOption(staged.features, "JobType", "Secure")) {
        const int longest = std::stoi(secureEntry.at("SetMaximum"));
        rows.push_back(Check(staged.model, staged.queue,
                             {"JobType=Secure", "Secure=" + std::string(longest + 1, '7')}, false,
                             "Secure=**** refused", "", "secure passcode longer than the entry"));
    }
    for (const char* field : {"ProofJobName", "SavedFilename", "PersonalJobName", "STMJobName",
                              "SecureSavedPassCode", "PersonalPassCode", "PWPassCode"}) {
        const auto entry = Widget(staged.gui, "TextEntry", field);
        if (entry.empty() || !HasFeature(staged.features, field)) continue;
        const int longest = std::stoi(entry.at("SetMaximum"));
        const bool secret = std::string(field).find("PassCode") != std::string::npos;
        rows.push_back(Check(
            staged.model, staged.queue, {std::string(field) + "=" + std::string(longest + 1, '7')},
            false,
            std::string(field) + "=" + (secret ? "****" : std::string(longest + 1, '7')) +
                " (the window's entry takes at most " + std::to_string(longest) + " characters)",
            "", std::string(field) + " past its entry"));
        break;
    }
    const auto hour = Widget(staged.gui, "SpinBox", "PKeyDelayHr");
    if (!hour.empty() && HasFeature(staged.features, "PKeyDelayHr") &&
        hour.count("AdjLowerLimit") != 0) {
        const int lowest = std::stoi(hour.at("AdjLowerLimit"));
        rows.push_back(
            Check(staged.model, staged.queue, {"PKeyDelayHr=" + std::to_string(lowest - 1)}, false,
                  "PKeyDelayHr=" + std::to_string(lowest - 1) + " (the window's control takes " +
                      std::to_string(lowest) + " to " + hour.at("AdjUpperLimit") + ")",
                  "", "delay hour below the spin box"));
    }
}

std::vector<OlderCommandLineCheck> DialogFieldRows()
{
    std::vector<OlderCommandLineCheck> rows;
    for (const StagedModel& staged : StagedModels()) {
        FolderRows(staged, rows);
        AccountingRows(staged, rows);
        JobTypeDialogRows(staged, rows);
    }
    return rows;
}

// ---- The passcodes and accounting IDs the window's dialogs take, from both doors ----
//
// The secure print dialog's passcode, the saved job dialog's passcode and its confirmation, and
// the IDs the accounting set-up's default codes need, each given on the command line and (where a
// settings file holds the field) in a settings file given with the job.

// The secure passcodes a model's window prints, by its Part: the shared passcode check takes
// "a 4 digit Passcode" (at least four characters), the second line's and line C's dialogs 1 to 12
// digits; the second line's variants' ticket takes no passcode of 3 characters or fewer, which
// their Print refuses (4 like the others). The entry's length is the window's own (its documents).
const std::set<std::string> kOneDigitSecurePasscodes = {"OpalisK6",  "OpalisK10", "TintaraT3",
                                                        "OpalisK14", "OpalisK15", "OpalisK16"};
// The Ravel R12's printer reads four characters of its password string before the file name: its
// README names the four-character passcode its dialogs and road keep (the entry takes ten).
const std::map<std::string, int> kLongestSecurePasscodes = {{"RavelR12", 4}};
// The models whose secure dialog takes what their ticket carries, 4 to 12 digits, and says so
// (their Parts' dialog takes 1 to 12, and their ticket sends fewer than 4 openly).
const std::set<std::string> kFourToTwelveDigitSecureDialogs = {"OpalisK7", "OpalisK8", "TintaraT2"};
// A secure job as each model's job names it.
constexpr const char* kSecureJobInJob =
    "OID_VAL_JOB_TYPE_SECURE_PRINT|HOLDTYPE|job-password syntax|Job Type:? +Secure Print";

// The secure print dialog's passcode given with "-oSecure=": the shortest and longest passcode
// the window prints, and two digits where it takes them, print as a secure job; one digit fewer
// than the window takes and letters the entry does not take are refused (the entry's length past
// its end is JobTypeDialogRows').
void SecurePasscodeRows(const StagedModel& staged, std::vector<OlderCommandLineCheck>& rows)
{
    const auto entry = Widget(staged.gui, "TextEntry", "PassCode");
    if (entry.empty() || !HasOption(staged.features, "JobType", "Secure")) return;
    const int shortest = kOneDigitSecurePasscodes.count(staged.model) != 0 ? 1 : 4;
    const auto capped = kLongestSecurePasscodes.find(staged.model);
    const int longest = capped != kLongestSecurePasscodes.end() ? capped->second
                                                                : std::stoi(entry.at("SetMaximum"));
    const std::vector<std::string> secure =
        Joined(Enabling(staged.features, "Secure"), {"JobType=Secure"});
    const auto add = [&](const std::string& name, const std::string& passcode, bool accepted,
                         const std::string& logged) {
        rows.push_back(Check(staged.model, staged.queue, Joined(secure, {"Secure=" + passcode}),
                             accepted, logged, accepted ? kSecureJobInJob : "", name));
    };
    const auto digits = [](int count) {
        return "secure passcode of " + std::to_string(count) + (count == 1 ? " digit" : " digits");
    };
    std::set<int> printed = {shortest, longest};
    if (shortest <= 2 && longest >= 2) printed.insert(2);
    for (const int count : printed) add(digits(count), std::string(count, '7'), true, "");
    if (shortest > 1) add(digits(shortest - 1), std::string(shortest - 1, '7'), false, "passcode");
    const auto allowed = entry.find("ValidationData");
    if (allowed != entry.end() && allowed->second == "1234567890")
        add("secure passcode of letters", "abcd", false, "Secure=**** refused");

    // The window: Print opens the secure dialog (or the job type did already); 3 digits typed
    // twice and OK. A model that takes them prints the secure job; the others keep the dialog open
    // with their message, which names the rule.
    OlderCommandLineCheck row =
        Check(staged.model, staged.queue, Enabling(staged.features, "Secure"), shortest <= 3, "",
              shortest <= 3 ? kSecureJobInJob : "", "secure passcode of 3 digits in the window");
    row.window =
        "choose JobType Secure\npress \"Print Button\"\nexpect SecureDialog shown\ntype PassCode "
        "777\ntype ConfirmPass 777\npress \"Secure Ok Button\"\n";
    if (shortest <= 3) {
        row.window += "expect SecureDialog hidden\npress \"Print Button\"\n";
    } else {
        if (kFourToTwelveDigitSecureDialogs.count(staged.model) != 0)
            row.window += "expect popup \"a 4-12 digit Passcode\"\nanswer OK\n";
        row.window += "expect SecureDialog shown\nquit\n";
    }
    rows.push_back(row);
}

// Models whose README names a saved job passcode under "Choices sent by nothing": no job carries
// it, so a row shows only that it is taken or refused.
bool SentByNothing(const StagedModel& staged, const std::string& key)
{
    std::vector<std::string> twice;
    return ReadmeKeysUnder(fs::path(KEST_MODELS_DIR) / "older" / staged.model / "README.md",
                           "Choices sent by nothing", twice)
               .count(key) != 0;
}

// The models whose saved job passcode goes out scrambled between the quotes of the job's ticket
// (the first line's comments, the second line's variants' PJL comments).
const std::set<std::string> kScrambledSavedPasscodes = {"OpalisProK2", "OpalisK3",  "OpalisK4",
                                                        "OpalisK9",    "OpalisK11", "OpalisK7",
                                                        "OpalisK8",    "TintaraT2"};

// The saved job dialog's secured passcode (every staged model whose window has the entry
// "SecureSavedPassCode" for its feature): the dialog's OK takes a passcode of at least four
// characters (its check's "4 digit Passcode") of the characters the entry takes, typed alike in
// the confirmation; a job without a window takes the same, and a passcode given without a
// confirmation, as callers give it. The job is a saved job with the model's switch to secure it
// on (SaveSecureJob, or PersonalSharedSel's personal job), the personal saved print where the
// model's has the passcode.
void SavedJobPasscodeRows(const StagedModel& staged, std::vector<OlderCommandLineCheck>& rows)
{
    const auto entry = Widget(staged.gui, "TextEntry", "SecureSavedPassCode");
    if (entry.empty() || !HasFeature(staged.features, "SecureSavedPassCode")) return;
    const bool carried = !SentByNothing(staged, "SecureSavedPassCode");
    std::vector<std::string> saved = Enabling(staged.features, "Saved");
    saved.push_back(carried && HasOption(staged.features, "JobType", "PersonalSaved")
                        ? "JobType=PersonalSaved"
                        : "JobType=Saved");
    for (const char* secured : {"SaveSecureJob", "PersonalSharedSel"}) {
        const std::vector<std::string> options = Options(staged.features, secured);
        if (options.size() == 2) saved.push_back(std::string(secured) + "=" + options[1]);
    }
    if (HasFeature(staged.features, "SavedFilename")) saved.push_back("SavedFilename=stored");
    const auto add = [&](const std::string& name, const std::vector<std::string>& options,
                         bool accepted, const std::string& logged) {
        rows.push_back(Check(staged.model, staged.queue, Joined(saved, options), accepted, logged,
                             accepted && carried ? "JOB_PASSWORD|save-password|jobpassword" : "",
                             name));
    };
    const auto pair = [](const std::string& passcode, const std::string& confirmation) {
        return std::vector<std::string>{"SecureSavedPassCode=" + passcode,
                                        "SecureSavedConfirmPass=" + confirmation};
    };
    constexpr const char* kShort = "SecureSavedPassCode=**** is refused";
    constexpr const char* kDiffers = "SecureSavedConfirmPass=**** is refused";
    add("saved passcode typed alike", pair("1234", "1234"), true, "");
    add("saved passcode without its confirmation", {"SecureSavedPassCode=1234"}, true, "");
    add("saved passcode of 2 characters", pair("12", "12"), false, kShort);
    add("saved passcode confirmation differs", pair("1234", "5678"), false, kDiffers);
    const auto allowed = entry.find("ValidationData");
    const bool digits = allowed != entry.end() && allowed->second == "1234567890";
    add("saved passcode of letters", pair("abcd", "abcd"), !digits,
        digits ? "SecureSavedPassCode=**** (the window's entry takes digits only)" : "");
    add("saved passcode of 2 characters from a settings file",
        {"s=SecureSavedPassCode=12;SecureSavedConfirmPass=12"}, false, kShort);
    add("saved passcode confirmation differs in a settings file",
        {"s=SecureSavedPassCode=1234;SecureSavedConfirmPass=5678"}, false, kDiffers);
    if (digits || kScrambledSavedPasscodes.count(staged.model) == 0) return;

    // Every character the entry takes goes out as its scrambled byte, but one that would end the
    // ticket's line or its quotes, which is refused where it is given (the built-in key: "Abcd"
    // begins with an escape byte; 'P' cannot be the first character, 'x' ends the quotes there).
    constexpr const char* kAbcdInJob = "OID_ATT_JOB_PASSWORD \"\\x1b1\\?3\";";
    constexpr const char* kUncarried =
        "SecureSavedPassCode=**** is refused: one of its characters, scrambled at its place, would "
        "end the ticket's line";
    const auto addScrambled = [&](const std::string& name, const std::vector<std::string>& options,
                                  bool accepted, const std::string& window) {
        // A window row sets up the saved job in the window: its options only enable it.
        OlderCommandLineCheck row = Check(
            staged.model, staged.queue,
            window.empty() ? Joined(saved, options) : Enabling(staged.features, "Saved"), accepted,
            accepted || !window.empty() ? "" : kUncarried, accepted ? kAbcdInJob : "", name);
        row.window = window;
        rows.push_back(row);
    };
    addScrambled("saved passcode of capitals", pair("Abcd", "Abcd"), true, "");
    addScrambled("saved passcode ending the ticket's line", pair("Pq12", "Pq12"), false, "");
    addScrambled("saved passcode of capitals from a settings file",
                 {"s=SecureSavedPassCode=Abcd;SecureSavedConfirmPass=Abcd"}, true, "");
    addScrambled("saved passcode ending its quotes in a settings file",
                 {"s=SecureSavedPassCode=xabc;SecureSavedConfirmPass=xabc"}, false, "");
    // The window: the saved job dialog as the job type opens it, the passcode typed twice.
    const std::string secured = Options(staged.features, "SaveSecureJob").back();
    const auto dialog = [&](const std::string& passcode) {
        return "choose JobType Saved\nexpect \"SavedJobType Dialog\" shown\nchoose SaveSecureJob " +
               secured + "\ntype SecureSavedPassCode " + passcode +
               "\ntype SecureSavedConfirmPass " + passcode + "\npress \"Saved Ok Button\"\n";
    };
    addScrambled(
        "saved passcode of capitals in the window", {}, true,
        dialog("Abcd") + "expect \"SavedJobType Dialog\" hidden\npress \"Print Button\"\n");
    addScrambled("saved passcode ending the ticket's line in the window", {}, false,
                 dialog("Pq12") +
                     "expect popup \"The character \\\"P\\\" cannot be used as character 1 of "
                     "the passcode.\"\nanswer OK\nexpect \"SavedJobType Dialog\" shown\nquit\n");
}

// The models whose job without a window carries the default codes' accounting lines (the first
// line's and line D's default-code assembly); the others' jobs carry none without a window.
const std::set<std::string> kDefaultCodesWithoutWindow = {"OpalisProK2", "OpalisK17"};
// The models whose job carries the default codes by no door (the Opalis K5's road has no
// accounting step, the Opalis K19 no default-code assembly of its own).
const std::set<std::string> kDefaultCodesLeftOut = {"OpalisK5", "OpalisK19"};

// Standard and network accounting with the default codes (every staged model whose JBAEnabled
// offers StandardAccounting and whose AcctPrompt offers the default codes): a user ID, and
// network accounting's account ID, are never sent empty; the job is refused, naming the ID. An
// account ID of a standard account type may be empty: its line goes empty.
void DefaultCodesRows(const StagedModel& staged, std::vector<OlderCommandLineCheck>& rows)
{
    if (!HasOption(staged.features, "JBAEnabled", "StandardAccounting")) return;
    std::string codes;
    for (const char* option : {"DefAcctCodes", "AcctPromptNone"})
        if (HasOption(staged.features, "AcctPrompt", option)) codes = option;
    if (codes.empty()) return;
    const bool network = HasOption(staged.features, "JBAEnabled", "NetworkAccounting");
    const bool lines = kDefaultCodesWithoutWindow.count(staged.model) != 0;
    // A model whose job never carries the codes needs no ID: each row prints, without them.
    const bool leftOut = kDefaultCodesLeftOut.count(staged.model) != 0;
    const auto add = [&](const std::string& name, const std::string& system,
                         const std::vector<std::string>& ids, bool accepted,
                         const std::string& logged, const std::string& inJob) {
        OlderCommandLineCheck row =
            Check(staged.model, staged.queue,
                  Joined({"JBAEnabled=" + system, "AcctPrompt=" + codes}, ids), accepted || leftOut,
                  leftOut ? "" : logged, lines ? inJob : "", name);
        if (leftOut) row.notInJob = "CVQ_|ACCOUNTING_INFORMATION|@JOAU|@DAID";
        rows.push_back(row);
    };
    constexpr const char* kNoUser = "an empty user ID (DefUserID) is refused";
    constexpr const char* kNoAccount = "an empty account ID (DefAcctID) is refused";
    add("standard accounting's user ID left empty", "StandardAccounting", {}, false, kNoUser, "");
    add("standard accounting's user ID of blanks", "StandardAccounting", {"DefUserID=  "}, false,
        "a blank user ID (DefUserID) is refused", "");
    if (HasOption(staged.features, "DefAcctType", "JBADefGeneral")) {
        add("general account ID left empty", "StandardAccounting",
            {"DefUserID=u9", "DefAcctType=JBADefGeneral"}, true, "",
            "CVQ_USERID,u9\";[\\s\\S]*CVQ_GENERALACCT,\";");
    }
    if (!network) return;
    add("network accounting's user ID left empty", "NetworkAccounting", {"DefAcctID=a1"}, false,
        kNoUser, "");
    add("network account ID left empty", "NetworkAccounting", {"DefUserID=u1"}, false, kNoAccount,
        "");
    add("network account ID left empty in a settings file", "NetworkAccounting",
        {"s=DefUserID=u1;DefAcctID="}, false, kNoAccount, "");
    add("network accounting's IDs given", "NetworkAccounting", {"DefUserID=u1", "DefAcctID=a1"},
        true, "", "CVQ_USERID,u1\";[\\s\\S]*CVQ_ACCTID,a1\";");
}

std::vector<OlderCommandLineCheck> PasscodeAndIdRows()
{
    std::vector<OlderCommandLineCheck> rows;
    for (const StagedModel& staged : StagedModels()) {
        SecurePasscodeRows(staged, rows);
        SavedJobPasscodeRows(staged, rows);
        DefaultCodesRows(staged, rows);
    }
    return rows;
}

// ---- Typed texts: carried as typed or refused where they are typed ----
//
// Every typed field of every staged model's window documents (each TextEntry of its main window,
// and the host's -oSecure= for the secure dialog's passcode) given a double quote, a tab, a
// multibyte letter, full-width digits, and for a name the longest the entry takes and one more:
// through the command line and a settings file given with the job (the doors taking turns, value
// by value), and through the window (one run a dialog: each value typed, OK where the entry shows
// what the job cannot carry, then Print). What the job's line cannot carry (a quote between the
// quotes of a PJL or comment line, a control character) is refused where it is given: the doors
// end the run with 1 and one log line naming the field and the rule, the dialog's OK says why and
// stays open; where the entry removes characters as they are typed, it goes on removing them and
// the doors refuse the same; anything else the job carries in its line's quoting, or, for a name
// the model's README lists under "Set in the window only", the door logs so and the job does not.

// What keeps characters out of a typed name, as the model's Part has it.
enum class NameCharacters {
    QuoteAndControls,  // between the quotes of a PJL or comment line
    Controls,          // XML, which carries a quote but has no place for a control character
    SavedNameRemoval,  // the saved job's entries' removal (a control, a byte from 128, "*/:;<>?\|)
    LineARemoval,      // line A's saved job name entry (controls, "*/:;<>?\|)
    ProofName,         // the proof print dialog's OK (controls, ' and ")
    None,              // a PostScript string carries every character
};
// How a job carries a name it takes.
enum class NameForm { Quoted, Xml, PostScript, NotCarried };

// A typed name of a model's window: its entry, who keeps characters out, how the job carries it.
struct TypedName {
    const char* models;  // " A B "
    const char* entry;
    NameCharacters characters;
    NameForm form;
};
const TypedName kTypedNames[] = {
    {" OpalisProK2 OpalisK3 OpalisK4 OpalisK9 OpalisK11 OpalisK7 OpalisK8 TintaraT2 ",
     "SavedFilename", NameCharacters::QuoteAndControls, NameForm::Quoted},
    {" OpalisK3 OpalisK4 OpalisK9 OpalisK11 OpalisK7 OpalisK8 TintaraT2 ", "SavedFolder",
     NameCharacters::QuoteAndControls, NameForm::Quoted},
    {" RavelR4 OpalisK12 OpalisK13 ", "SavedFilename", NameCharacters::SavedNameRemoval,
     NameForm::Quoted},
    {" RavelR4 OpalisK12 OpalisK13 ", "SavedFolder", NameCharacters::SavedNameRemoval,
     NameForm::Quoted},
    {" RavelR4 OpalisK12 OpalisK13 ", "ProofJobName", NameCharacters::ProofName, NameForm::Quoted},
    {" OpalisK6 OpalisK14 OpalisK15 OpalisK16 ", "STMJobName", NameCharacters::QuoteAndControls,
     NameForm::Quoted},
    {" OpalisK10 TintaraT3 ", "STMJobName", NameCharacters::Controls, NameForm::Xml},
    {" RavelR13 RavelR14 RavelR15 ", "SecureJobName", NameCharacters::QuoteAndControls,
     NameForm::Quoted},
    {" RavelR13 RavelR14 RavelR15 ", "SecureJobOwner", NameCharacters::QuoteAndControls,
     NameForm::Quoted},
    // The printer base's road writes no job name of the secure dialog.
    {" RavelR16 RavelR18 RavelR19 RavelR20 RavelR21 ", "SecureJobName", NameCharacters::None,
     NameForm::NotCarried},
    {" RavelR16 RavelR18 RavelR19 RavelR20 RavelR21 ", "SecureJobOwner", NameCharacters::None,
     NameForm::NotCarried},
    {" RavelR5 TintaraT4 ", "SavedFilename", NameCharacters::LineARemoval, NameForm::Xml},
    {" RavelR5 TintaraT4 ", "ProofJobName", NameCharacters::ProofName, NameForm::Xml},
    {" RavelR12 ", "SavedFilename", NameCharacters::None, NameForm::PostScript},
    {" RavelR7 RavelR8 RavelR9 RavelR11 ", "SavedFilename", NameCharacters::ProofName,
     NameForm::PostScript},
    {" RavelR7 RavelR8 RavelR9 RavelR11 ", "ProofJobName", NameCharacters::ProofName,
     NameForm::PostScript},
    {" RavelR6 RavelR7 RavelR8 RavelR9 RavelR11 ", "PersonalJobName", NameCharacters::ProofName,
     NameForm::PostScript},
};
// The entries the typed texts' rows leave out, and why.
const std::map<std::string, std::string> kNotTypedTexts = {
    {"BiDiIPAddress", "the printer status set-up's address: no job carries it"},
    {"Search String", "the printer's saved jobs' search, a request to the printer"},
    {"PWManageWarningURL", "an address the window shows"},
    {"InsertedPages", "the special pages list's pages (Numbers/ and the list's own rows)"},
    {"ExceptionPages", "the special pages list's pages (Numbers/ and the list's own rows)"},
    {"STMMailbox", "the folder's number (DialogFields/)"},
    {"SecureUserName", "the user's name, which the window fills in and does not let be typed"},
    {"SavedUserName", "the user's name, which the window fills in and does not let be typed"},
};
// The accounting set-up's and prompt's IDs and passcodes, which OlderAccountingDefaults and
// DefaultCodes/ rows hold to their systems.
bool AccountingEntry(const std::string& entry)
{
    return entry.rfind("Def", 0) == 0 || entry.rfind("JBA", 0) == 0;
}
// The confirmations go with their passcodes, typed alike.
const std::map<std::string, std::string> kConfirmations = {
    {"PassCode", "ConfirmPass"},
    {"SecureSavedPassCode", "SecureSavedConfirmPass"},
    {"STMPassCode", "STMConfirmPass"},
    {"PersonalPassCode", "PersonalConfirmPass"}};
bool IsConfirmation(const std::string& entry)
{
    return std::any_of(kConfirmations.begin(), kConfirmations.end(),
                       [&](const auto& pair) { return pair.second == entry; });
}

// The names of a window document's text entries, in its order.
std::vector<std::string> TextEntryNames(const std::string& gui)
{
    std::vector<std::string> names;
    const std::string entry = "<TextEntry Name=\"";
    for (std::size_t at = gui.find(entry); at != std::string::npos; at = gui.find(entry, at + 1)) {
        const std::size_t first = at + entry.size();
        names.push_back(gui.substr(first, gui.find('"', first) - first));
    }
    return names;
}

const TypedName* TypedNameOf(const std::string& model, const std::string& entry)
{
    for (const TypedName& name : kTypedNames)
        if (entry == name.entry &&
            std::string(name.models).find(" " + model + " ") != std::string::npos)
            return &name;
    return nullptr;
}

// A value tried, and which characters it holds that a rule may keep out.
struct TypedValue {
    const char* word;  // the row name's word
    std::string text;
    const char* named;  // the character a refusal names ("a double quote"), none for a length
    bool quote = false;
    bool control = false;
    bool nonAscii = false;
};
// The names' values: each character last, where an entry's removal of a character just typed
// would take it.
std::vector<TypedValue> NameValues()
{
    return {{"quote", "Mk\"", "a double quote", true},
            {"tab", "Mk\t", "a tab", false, true},
            {"multibyte letter", "Mk\xc3\xa9", "the character \"\xc3\xa9\"", false, false, true},
            {"full-width digits", "\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93\xef\xbc\x94",
             "the character \"\xef\xbc\x91\"", false, false, true}};
}
// The passcodes' values, of four characters.
std::vector<TypedValue> PasscodeValues()
{
    return {{"quote", "12\"4", "a double quote", true},
            {"tab", "12\t4", "a tab", false, true},
            {"multibyte letter",
             "12\xc3\xa9"
             "4",
             "the character \"\xc3\xa9\"", false, false, true},
            {"full-width digits", "\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93\xef\xbc\x94",
             "the character \"\xef\xbc\x91\"", false, false, true}};
}

// Whether the rule keeps the value's character out.
bool KeepsOut(NameCharacters characters, const TypedValue& value)
{
    switch (characters) {
        case NameCharacters::QuoteAndControls:
        case NameCharacters::LineARemoval:
        case NameCharacters::ProofName:
            return value.quote || value.control;
        case NameCharacters::Controls:
            return value.control;
        case NameCharacters::SavedNameRemoval:
            return value.quote || value.control || value.nonAscii;
        case NameCharacters::None:
            break;
    }
    return false;
}

// The refusal's rule for the value's character.
std::string CharacterRule(NameCharacters characters, const TypedValue& value)
{
    const std::string named = value.named;
    const std::string bare = named.substr(named.find(' ') + 1);
    switch (characters) {
        case NameCharacters::SavedNameRemoval:
        case NameCharacters::LineARemoval:
            return "the window's entry takes no " + bare;
        case NameCharacters::ProofName:
            return "the window's dialog takes no " + bare;
        default:
            return "the job cannot carry " + named;
    }
}

// The window's entry rule (its characters, then its length) the text breaks; "" for none.
std::string EntryRule(const std::map<std::string, std::string>& entry, const std::string& text)
{
    const auto allowed = entry.find("ValidationData");
    if (allowed != entry.end() && !allowed->second.empty() &&
        text.find_first_not_of(allowed->second) != std::string::npos) {
        return allowed->second == "1234567890" || allowed->second == "0123456789"
                   ? "the window's entry takes digits only"
                   : "the window's entry takes only the characters \"";
    }
    const auto longest = entry.find("SetMaximum");
    std::size_t characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (longest != entry.end() && characters > static_cast<std::size_t>(std::stoi(longest->second)))
        return "the window's entry takes at most " + longest->second + " characters";
    return "";
}

// A settings file setting the features, each value as XML carries it in an attribute.
std::string EscapedSettingsFile(const std::vector<std::pair<std::string, std::string>>& features)
{
    std::string text = "<ZoltSettings Version=\"1\" Queue=\"false\">";
    for (const auto& [keyword, value] : features) {
        std::string escaped;
        for (const char c : value) {
            if (c == '"')
                escaped += "&quot;";
            else if (c == '&')
                escaped += "&amp;";
            else if (c == '<')
                escaped += "&lt;";
            else if (c == '\t')
                escaped += "&#9;";
            else
                escaped += c;
        }
        text += "<Feature Keyword=\"" + keyword + "\" Value=\"" + escaped + "\"/>";
    }
    return text + "</ZoltSettings>\n";
}

// A value as the log shows it: a control character as a blank.
std::string LoggedValue(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

// A pattern of the name as the job's line carries it.
std::string RegexEscaped(const std::string& text)
{
    static const std::string special = "\\^$.|?*+()[]{}";
    std::string escaped;
    for (const char c : text) {
        if (special.find(c) != std::string::npos) escaped += '\\';
        escaped += c;
    }
    return escaped;
}
std::string CarriedForm(NameForm form, const std::string& text)
{
    std::string pattern;
    switch (form) {
        case NameForm::Quoted:
            return "\"" + RegexEscaped(text) + "\"";
        case NameForm::Xml:
            for (const char c : text)
                pattern += c == '"' ? "&quot;" : RegexEscaped(std::string(1, c));
            return ">" + pattern + "<";
        case NameForm::PostScript:
            // A byte past ASCII as it is or as an octal escape.
            for (const char c : text) {
                const auto byte = static_cast<unsigned char>(c);
                char octal[8];
                std::snprintf(octal, sizeof octal, "\\\\%03o", byte);
                if (byte < 0x20)
                    pattern += octal;
                else if (byte >= 0x80)
                    pattern += "(?:" + RegexEscaped(std::string(1, c)) + "|" + octal + ")";
                else
                    pattern += RegexEscaped(std::string(1, c));
            }
            return "\\(" + pattern + "\\)";
        case NameForm::NotCarried:
            break;
    }
    return "";
}

// The job a name is carried by without a window: the job type its dialog stands for, what the
// model needs for it, and the name's companions (a folder job's folder).
std::vector<std::string> NameJob(const StagedModel& staged, const std::string& entry)
{
    std::string jobType = "Saved";
    if (entry == "ProofJobName")
        jobType = HasOption(staged.features, "JobType", "Proof") ? "Proof" : "Sample";
    if (entry == "PersonalJobName") jobType = "PersonalSaved";
    std::vector<std::string> options =
        Joined(Enabling(staged.features, jobType), {"JobType=" + jobType});
    if (entry == "STMJobName") options.push_back("STMMailbox=5");
    return options;
}

// The models whose secure passcode is the printer base's 4 single-byte characters, and whose
// secure dialog takes every character (the others' entry takes digits).
const std::set<std::string> kSingleByteSecurePasscodes = {"RavelR6", "RavelR7",  "RavelR8",
                                                          "RavelR9", "RavelR11", "RavelR12"};

// A door row: the command line's option, or the same feature in a settings file.
OlderCommandLineCheck TypedDoorRow(const StagedModel& staged, const std::string& name, bool file,
                                   const std::vector<std::string>& context,
                                   const std::vector<std::pair<std::string, std::string>>& given)
{
    OlderCommandLineCheck row = Check(staged.model, staged.queue, context, true, "", "", name);
    if (file) {
        row.settings = EscapedSettingsFile(given);
        row.name += " from a settings file";
    } else {
        for (const auto& [keyword, value] : given) row.options.push_back(keyword + "=" + value);
        row.name += " on the command line";
    }
    return row;
}

// Refused at the door: status 1, nothing sent, the line naming the field, the value and the rule.
void ExpectRefused(OlderCommandLineCheck& row, bool file, const std::string& named,
                   const std::string& rule)
{
    row.accepted = false;
    row.options.erase(std::remove_if(row.options.begin(), row.options.end(),
                                     [&](const std::string& option) {
                                         return option.rfind("JobType=", 0) == 0 ||
                                                option.rfind("InstOpt", 0) == 0;
                                     }),
                      row.options.end());
    row.logged = (file ? "job.settings refused: " : "option refused: ") + named + " (" + rule;
}

void TypedNameRows(const StagedModel& staged, const std::string& entryName,
                   const std::map<std::string, std::string>& entry, std::size_t& turn,
                   std::vector<OlderCommandLineCheck>& rows)
{
    const TypedName* name = TypedNameOf(staged.model, entryName);
    if (name == nullptr || !HasFeature(staged.features, entryName)) return;
    const fs::path readme = fs::path(KEST_MODELS_DIR) / "older" / staged.model / "README.md";
    std::vector<std::string> twice;
    const bool windowOnly =
        ReadmeKeysUnder(readme, "Set in the window only", twice).count(entryName) != 0;
    const bool sentByNothing = SentByNothing(staged, entryName);
    const int longest = std::stoi(entry.at("SetMaximum"));
    std::vector<TypedValue> values = NameValues();
    values.push_back({"longest", std::string(static_cast<std::size_t>(longest), 'n'), nullptr});
    values.push_back(
        {"one past the longest", std::string(static_cast<std::size_t>(longest) + 1, 'n'), nullptr});
    for (const TypedValue& value : values) {
        const bool file = turn++ % 2 == 1;
        // The job a carried name goes with; a name no job without the window reads needs none.
        const bool carried = !windowOnly && !sentByNothing && name->form != NameForm::NotCarried;
        OlderCommandLineCheck row =
            TypedDoorRow(staged, std::string(entryName) + " of a " + value.word, file,
                         carried ? NameJob(staged, entryName) : std::vector<std::string>{},
                         {{entryName, value.text}});
        const std::string named = entryName + "=" + LoggedValue(value.text);
        if (const std::string rule = EntryRule(entry, value.text); !rule.empty()) {
            ExpectRefused(row, file, named, rule);
        } else if (KeepsOut(name->characters, value)) {
            ExpectRefused(row, file, named, CharacterRule(name->characters, value));
        } else if (windowOnly) {
            row.logged = entryName + " is set in the window only on this model";
            row.notInJob = CarriedForm(
                name->form == NameForm::NotCarried ? NameForm::Quoted : name->form, value.text);
        } else if (carried) {
            row.inJob = CarriedForm(name->form, value.text);
        }
        rows.push_back(row);
    }
}

// The passcodes' characters: refused where the entry takes digits, where the model's passcode is
// of single-byte characters one past ASCII; what they take carried as the model's secure or saved
// job. The scrambled first-line saved passcodes' characters have rows of their own.
void TypedPasscodeRows(const StagedModel& staged, const std::string& entryName,
                       const std::map<std::string, std::string>& entry, std::size_t& turn,
                       std::vector<OlderCommandLineCheck>& rows)
{
    const bool secure = entryName == "PassCode";
    if (secure ? !HasOption(staged.features, "JobType", "Secure")
               : !HasFeature(staged.features, entryName))
        return;
    const auto allowed = entry.find("ValidationData");
    const bool digits = allowed != entry.end() && !allowed->second.empty();
    if (!digits && kScrambledSavedPasscodes.count(staged.model) != 0) return;
    const bool singleByte = kSingleByteSecurePasscodes.count(staged.model) != 0;
    for (const TypedValue& value : PasscodeValues()) {
        const bool file = !secure && turn++ % 2 == 1;
        std::vector<std::pair<std::string, std::string>> given;
        if (secure) {
            given = {{"Secure", value.text}};
        } else {
            given = {{entryName, value.text}};
            if (kConfirmations.count(entryName) != 0)
                given.push_back({kConfirmations.at(entryName), value.text});
        }
        OlderCommandLineCheck row =
            TypedDoorRow(staged, entryName + " of a " + value.word, file, {}, given);
        const std::string field = secure ? "Secure" : entryName;
        if (digits || (singleByte && value.nonAscii)) {
            row.accepted = false;
            row.logged =
                secure ? "Secure=**** refused ("
                       : (file ? "job.settings refused: " : "option refused: ") + field + "=**** (";
            if (secure && singleByte && value.nonAscii)
                row.logged += "a secure passcode is 4 single-byte characters";
            if (!secure && singleByte && !digits)
                row.logged = field +
                             "=**** is refused: the saved job dialog takes a passcode of 4 "
                             "single-byte characters";
        } else if (secure) {
            row.options = Joined(Enabling(staged.features, "Secure"), {"JobType=Secure"});
            row.options.push_back("Secure=" + value.text);
            row.inJob = kSecureJobInJob;
        }
        rows.push_back(row);
    }
}

// The dialog each typed name stands in (the DialogWindow of the main window document that holds
// its entry), its OK button and the first entry's place; empty when none holds it.
struct NameDialog {
    std::string name;
    std::string ok;
    std::vector<std::string> entries;
};
std::vector<NameDialog> NameDialogs(const StagedModel& staged)
{
    std::vector<NameDialog> dialogs;
    const std::string& gui = staged.gui;
    static const std::regex ok(R"re(<Button Name="([^"]+)"[^>]*Text="_?O_?K")re");
    const std::string open = "<DialogWindow Name=\"", entry = "<TextEntry Name=\"";
    for (std::size_t at = gui.find(open); at != std::string::npos; at = gui.find(open, at + 1)) {
        const std::size_t nameAt = at + open.size();
        const std::size_t end = gui.find("</DialogWindow>", at);
        NameDialog found{gui.substr(nameAt, gui.find('"', nameAt) - nameAt), "", {}};
        for (std::size_t e = gui.find(entry, at); e < end; e = gui.find(entry, e + 1)) {
            const std::size_t first = e + entry.size();
            const std::string name = gui.substr(first, gui.find('"', first) - first);
            if (TypedNameOf(staged.model, name) != nullptr) found.entries.push_back(name);
        }
        if (found.entries.empty()) continue;
        const std::string text = gui.substr(at, end - at);
        std::smatch button;
        if (!std::regex_search(text, button, ok)) continue;
        found.ok = button[1];
        dialogs.push_back(found);
    }
    return dialogs;
}

// The dialogs no job type of the model's window opens (OlderDialogCancel's reasons).
const std::set<std::pair<std::string, std::string>> kUnopenedNameDialogs = {
    {"RavelR7", "PersonalSavedDialog"},
    {"RavelR8", "PersonalSavedDialog"},
    {"RavelR9", "SavedJobType Dialog"},
};

// What the entry shows once the text is typed into it: the characters it takes, as many as it
// takes, and (where it removes the character just typed that a name may not hold) without that.
std::string ShownAfterTyping(const std::map<std::string, std::string>& entry,
                             NameCharacters removal, std::string text)
{
    const auto allowed = entry.find("ValidationData");
    if (allowed != entry.end() && !allowed->second.empty()) {
        text.erase(
            std::remove_if(text.begin(), text.end(),
                           [&](char c) { return allowed->second.find(c) == std::string::npos; }),
            text.end());
    }
    const std::size_t longest = static_cast<std::size_t>(std::stoi(entry.at("SetMaximum")));
    std::size_t characters = 0, at = 0;
    for (; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        if (characters++ == longest) break;
    }
    text.resize(at);
    if (text.empty()) return text;
    std::size_t last = text.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
    const auto lastByte = static_cast<unsigned char>(text.back());
    const char lead = text[last];
    const bool special = std::string("\"*/:;<>?\\|").find(lead) != std::string::npos;
    if ((removal == NameCharacters::SavedNameRemoval &&
         (lastByte < 0x20 || lastByte >= 0x80 || special)) ||
        (removal == NameCharacters::LineARemoval &&
         (lastByte < 0x20 || (last + 1 == text.size() && special))))
        text.resize(last);
    return text;
}

// The text's first character a rule keeps out, as a value of the table.
std::optional<TypedValue> HeldCharacter(const std::string& text)
{
    for (const TypedValue& value : NameValues()) {
        const std::string character = value.text.substr(2);
        if (value.text.rfind("Mk", 0) == 0 && text.find(character) != std::string::npos)
            return value;
    }
    if (text.find("\xef\xbc") != std::string::npos) return NameValues().back();
    return std::nullopt;
}

// One run a dialog of the model's window that holds typed names: each name's values typed and
// shown as the entry keeps them; OK, where the entry shows a character the name may not hold,
// says so and stays open; the longest names then OK and Print, the job carrying them.
void TypedNameWindowRows(const StagedModel& staged, std::vector<OlderCommandLineCheck>& rows)
{
    for (const NameDialog& dialog : NameDialogs(staged)) {
        if (kUnopenedNameDialogs.count({staged.model, dialog.name}) != 0) continue;
        std::string jobType = "Saved";
        std::string ready;
        if (dialog.name == "ProofPrintDialog")
            jobType = HasOption(staged.features, "JobType", "Proof") ? "Proof" : "Sample";
        if (dialog.name == "PersonalSavedDialog") {
            jobType = "PersonalSaved";
            ready = "type PersonalPassCode 1234\ntype PersonalConfirmPass 1234\n";
        }
        if (dialog.name == "SecureDialog") {
            jobType = "Secure";
            ready = "type PassCode 1234\ntype ConfirmPass 1234\n";
        }
        if (dialog.name == "SaveToMailbox Dialog") ready = "type STMMailbox 5\n";
        const std::string shown = "expect " + Quoted(dialog.name) + " shown\n";
        std::string script =
            "choose JobType " + jobType + "\npress JobTypeSetupBtn\n" + shown + ready;
        std::string inJob;
        for (const std::string& entryName : dialog.entries) {
            const auto entry = Widget(staged.gui, "TextEntry", entryName);
            const TypedName& name = *TypedNameOf(staged.model, entryName);
            const int longest = std::stoi(entry.at("SetMaximum"));
            std::vector<std::string> texts;
            for (const TypedValue& value : NameValues()) texts.push_back(value.text);
            texts.push_back(std::string(static_cast<std::size_t>(longest) + 1, 'n'));
            for (const std::string& text : texts) {
                const std::string kept = ShownAfterTyping(entry, name.characters, text);
                script += "type " + Quoted(entryName) + " " + Quoted(text) + "\nexpect " +
                          Quoted(entryName) + " = " + Quoted(kept) + "\n";
                const std::optional<TypedValue> held = HeldCharacter(kept);
                if (!held || !KeepsOut(name.characters, *held)) continue;
                const auto label = Widget(staged.gui, "Label", entryName + " Label");
                std::string called = label.count("Text") != 0 ? label.at("Text") : "";
                while (!called.empty() && (called.back() == ':' || called.back() == ' '))
                    called.pop_back();
                const std::string message =
                    (called.empty() ? std::string("The name") : "The entry \"" + called + "\"") +
                    " cannot hold " + held->named + ".";
                script += "press " + Quoted(dialog.ok) + "\nexpect popup " + Quoted(message) +
                          "\nanswer OK\n" + shown;
            }
            script += "type " + Quoted(entryName) + " " +
                      Quoted(std::string(static_cast<std::size_t>(longest), 'n')) + "\n";
            if (name.form != NameForm::NotCarried)
                inJob += "(?=[\\s\\S]*[^n]n{" + std::to_string(longest) + "}[^n])";
        }
        script += "press " + Quoted(dialog.ok) + "\nexpect " + Quoted(dialog.name) +
                  " hidden\npress \"Print Button\"\n";
        // The printer base's Print shows the secure dialog once more, its passcode filled in,
        // before it prints.
        if (dialog.name == "SecureDialog" && inJob.empty())
            script += shown + "press " + Quoted(dialog.ok) + "\npress \"Print Button\"\n";
        OlderCommandLineCheck row =
            Check(staged.model, staged.queue, Enabling(staged.features, jobType), true, "",
                  inJob.empty() ? "" : "^" + inJob, "names typed in " + dialog.name);
        row.window = script;
        rows.push_back(row);
    }
}

// ---------------------------------------------------------------------------------------------
// The fax windows' typed texts: every TextEntry of the fax window documents a faxing model's
// window opens (its own, or the LAN fax library's its main window loads), typed in one window run
// a model: the fax window's entries, the Add Recipient window's and, through a phonebook pick the
// Add Recipient window stored, the Recipient Properties window's. Each value typed and shown as
// the entry keeps it (its length, its ValidationData as typed); OK where the entry shows what the
// road cannot carry says why and the window stays open (a quote or control character between
// the quotes of the attribute lines, a control character in the fax-out collection's XML or in a
// phonebook record, which lumbrett refuses alike), or, for a recipient's name and numbers, the
// window's own check shows its error window and empties the entry; then the longest texts, OK and
// Print, the job carrying the prefix, the credit card, the number and the mailbox as typed.

// Who keeps characters out of a fax window's text, as the model's Part and the road have it.
enum class FaxTextCheck {
    QuoteAndControls,  // between the quotes of an attribute line
    Controls,          // XML, or a phonebook record's field
    NameCheck,         // the recipient window's name check: ASCII letters, digits, "- ."
    NumberCheck,       // its number check: digits and the window's separators
    Free,              // a PostScript string carries it, or no road reads it
};
struct FaxText {
    const char* models;  // " A B ", "" every faxing model
    const char* entry;
    FaxTextCheck check;
};
constexpr const char* kAttributeLineFaxModels =
    " OpalisProK2 OpalisK3 OpalisK4 OpalisK6 OpalisK7 OpalisK8 OpalisK9 OpalisK11 OpalisK12 "
    "OpalisK13 RavelR4 RavelR6 TintaraT2 OpalisK17 RavelR16 ";
const FaxText kFaxTexts[] = {
    {kAttributeLineFaxModels, "LanFax Dialing Prefix Info", FaxTextCheck::QuoteAndControls},
    {kAttributeLineFaxModels, "LanFax Credit Card Info", FaxTextCheck::QuoteAndControls},
    {" OpalisK10 TintaraT3 ", "LanFax Dialing Prefix Info", FaxTextCheck::Controls},
    // The fax-out collection writes no credit card.
    {" OpalisK10 TintaraT3 ", "LanFax Credit Card Info", FaxTextCheck::Free},
    // The direct-fax job's prefix entry takes only the characters of a dialled number.
    {" OpalisK14 OpalisK15 OpalisK16 ", "LanFax Dialing Prefix Info", FaxTextCheck::Free},
    {"", "LanFax Cover Sheet Notes", FaxTextCheck::Free},
    {"", "RecipientName", FaxTextCheck::NameCheck},
    {"", "RecipientNumber", FaxTextCheck::NumberCheck},
    {"", "RecipientTelNumber", FaxTextCheck::NumberCheck},
    {"", "RecipientMailbox", FaxTextCheck::NumberCheck},
    {"", "RecipientOrganization", FaxTextCheck::Controls},
    {"", "RecipientEmailAddr", FaxTextCheck::Controls},
    {"", "RcptPropsName", FaxTextCheck::NameCheck},
    {"", "RcptPropsNumber", FaxTextCheck::NumberCheck},
    {"", "RcptPropsTelNumber", FaxTextCheck::NumberCheck},
    {"", "RcptPropsMailbox", FaxTextCheck::NumberCheck},
    {"", "RcptPropsOrganization", FaxTextCheck::Controls},
    {"", "RcptPropsEmailAddr", FaxTextCheck::Controls},
};
// The fax windows' entries the run leaves out, and why (an entry the user cannot edit or see is
// left out as well).
const std::map<std::string, std::string> kFaxTextsLeftOut = {
    {"Cover Sheet Custom Text", "a PostScript string of the cover sheet (its own test's rows)"},
    {"Sender Fax Number", "a PostScript string of the cover sheet (its own test's rows)"},
    {"Sender Fax Name", "a PostScript string of the cover sheet (its own test's rows)"},
    {"Sender Fax Organization", "a PostScript string of the cover sheet (its own test's rows)"},
    {"Sender Fax Tel Number", "a PostScript string of the cover sheet (its own test's rows)"},
    {"Sender Fax Email Addr", "a PostScript string of the cover sheet (its own test's rows)"},
    {"LanFaxAddGroup Group Name", "the group's name, held by the recipient's name check"},
    {"LDAP PB Status", "the directory's state the window shows"},
};
// The models whose fax window no job type opens, and those whose Print opens it.
const std::set<std::string> kNoFaxWindow = {"OpalisK5"};
const std::set<std::string> kFaxWindowAtPrint = {"RavelR16"};
// What makes an entry usable: its check box, the cover sheet.
const std::map<std::string, std::string> kFaxTextEnablers = {
    {"LanFax Dialing Prefix Info", "check \"LanFax Dialing Prefix\" on\n"},
    {"LanFax Credit Card Info", "check \"LanFax Credit Card\" on\n"},
    {"LanFax Cover Sheet Notes", "choose \"LanFax Cover Sheet Option\" \"LanFax Cover Sheet\"\n"},
};

const FaxText* FaxTextOf(const std::string& model, const std::string& entry)
{
    for (const FaxText& text : kFaxTexts)
        if (entry == text.entry &&
            (*text.models == '\0' ||
             std::string(text.models).find(" " + model + " ") != std::string::npos))
            return &text;
    return nullptr;
}

std::string Lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// An attribute's text as XML gives it: its character references and entities read.
std::string XmlText(const std::string& text)
{
    std::string read;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t end = text.find(';', at);
        if (text[at] != '&' || end == std::string::npos) {
            read += text[at];
            continue;
        }
        const std::string entity = text.substr(at + 1, end - at - 1);
        if (entity.size() > 1 && entity[0] == '#')
            read += static_cast<char>(std::stoi(entity.substr(1)));
        else
            read += entity == "amp" ? '&' : entity == "quot" ? '"' : entity == "lt" ? '<' : '>';
        at = end;
    }
    return read;
}

// A TextEntry of a fax window document: its window, its notebook page, whether a container above
// it (or itself) is hidden, its attributes read, and the text of what names it (its label, else
// the check box before it in its box).
struct FaxEntry {
    std::string name, window, page, called;
    bool hidden = false;
    std::map<std::string, std::string> attributes;
};
std::vector<FaxEntry> FaxEntries(const std::string& document)
{
    struct Open {
        std::string kind, name;
        bool hidden;
        std::string checkBox;
    };
    std::vector<Open> open;
    std::map<std::string, std::string> labels;
    std::vector<FaxEntry> entries;
    std::istringstream lines(document);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find('<');
        if (start == std::string::npos || line.compare(start, 2, "<?") == 0) continue;
        if (line[start + 1] == '/') {
            if (!open.empty()) open.pop_back();
            continue;
        }
        const std::string kind =
            line.substr(start + 1, line.find_first_of(" />", start) - start - 1);
        std::map<std::string, std::string> attributes = Attributes(line);
        for (auto& [key, value] : attributes) value = XmlText(value);
        const std::string name = attributes["Name"];
        const bool hidden = (!open.empty() && open.back().hidden) ||
                            (kind != "DialogWindow" && Lower(attributes["Visibility"]) == "false");
        if (kind == "Label") labels[name] = attributes["Text"];
        if (kind == "CheckBox" && !open.empty()) open.back().checkBox = attributes["Text"];
        if (kind == "TextEntry") {
            FaxEntry entry{name, "", "", "", hidden, attributes};
            for (const Open& above : open) {
                if (above.kind == "DialogWindow") entry.window = above.name;
                if (above.kind == "NotebookPage") entry.page = above.name;
            }
            entry.called = !open.empty() ? open.back().checkBox : "";
            entries.push_back(entry);
        }
        if (line.find("/>") == std::string::npos && line.find("</") == std::string::npos)
            open.push_back({kind, name, hidden, ""});
    }
    for (FaxEntry& entry : entries) {
        const auto label = labels.find(entry.name + " Label");
        if (label != labels.end()) entry.called = label->second;
        while (!entry.called.empty() && (entry.called.back() == ':' || entry.called.back() == ' '))
            entry.called.pop_back();
    }
    return entries;
}

// The fax window document the model's window opens: its own, else the LAN fax library's its main
// window loads; "" when it has none.
std::string FaxDocument(const StagedModel& staged)
{
    const fs::path base(KEST_OLDER_DOCUMENTS_DIR);
    if (fs::exists(base / staged.model / "xml" / "pLanFaxXMLData.xml"))
        return ReadText(base / staged.model / "xml" / "pLanFaxXMLData.xml");
    for (const char* library : {"lanfax", "KSTarn"}) {
        if (staged.gui.find(std::string("SharedObjectFilename=\"lib/lib") + library + "\"") !=
            std::string::npos)
            return ReadText(base / library / "xml" / "pLanFaxXMLData.xml");
    }
    return "";
}

// The fax job type of the model's window ("" none).
std::string FaxJobType(const StagedModel& staged)
{
    for (const std::string& option : Options(staged.features, "JobType"))
        if (option.rfind("Fax", 0) == 0) return option;
    return "";
}

// Whether the run types into the entry: one the user can see and edit, not left out.
bool TypedInTheRun(const FaxEntry& entry)
{
    return !entry.hidden &&
           Lower(entry.attributes.count("Editable") != 0 ? entry.attributes.at("Editable") : "") !=
               "false" &&
           kFaxTextsLeftOut.count(entry.name) == 0 && entry.name != "Search String";
}

// The fax texts' values: a quote, a tab, a multibyte letter, each last, and one past the longest
// (of the entry's filler, a character it takes).
std::vector<std::string> FaxTextValues(const FaxEntry& entry, char filler)
{
    const std::size_t longest =
        static_cast<std::size_t>(std::stoi(entry.attributes.at("SetMaximum")));
    return {"9\"", "9\t", "9\xc3\xa9", std::string(longest + 1, filler)};
}

// Whether the check keeps out the text the entry shows.
bool FaxCheckRefuses(FaxTextCheck check, const std::string& text, const char* separators)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool control = byte < 0x20 || byte == 0x7f;
        const bool alnum = byte < 0x80 && std::isalnum(byte) != 0;
        switch (check) {
            case FaxTextCheck::QuoteAndControls:
                if (c == '"' || control) return true;
                break;
            case FaxTextCheck::Controls:
                if (control) return true;
                break;
            case FaxTextCheck::NameCheck:
                if (!alnum && std::string("- .").find(c) == std::string::npos) return true;
                break;
            case FaxTextCheck::NumberCheck:
                if (!std::isdigit(byte) && std::string(separators).find(c) == std::string::npos)
                    return true;
                break;
            case FaxTextCheck::Free:
                break;
        }
    }
    return false;
}

// The character a refusal names: the text's first a quote-and-controls check keeps out.
std::string NamedFaxCharacter(const std::string& text)
{
    for (const TypedValue& value : NameValues())
        if (text.find(value.text.substr(2)) != std::string::npos && (value.quote || value.control))
            return value.named;
    return "";
}

// The filler of an entry's longest text: a digit of its own for a number, one of its
// ValidationData's, else a letter.
char FaxFiller(const FaxEntry& entry, FaxTextCheck check)
{
    static const std::pair<std::string, char> digits[] = {
        {"TelNumber", '6'}, {"Number", '5'}, {"Mailbox", '7'}};
    for (const auto& [end, digit] : digits)
        if (check == FaxTextCheck::NumberCheck && entry.name.size() > end.size() &&
            entry.name.compare(entry.name.size() - end.size(), end.size(), end) == 0)
            return digit;
    const auto allowed = entry.attributes.find("ValidationData");
    if (allowed != entry.attributes.end() && allowed->second.find('9') != std::string::npos)
        return '9';
    return 'n';
}

// Whether the model faxes from its window: a fax window document and job type, a window that
// opens it.
bool FaxesInItsWindow(const StagedModel& staged, const std::string& document)
{
    return !document.empty() && !FaxJobType(staged).empty() &&
           kNoFaxWindow.count(staged.model) == 0;
}

// The script lines that choose the fax job type and open the fax window.
std::string FaxWindowOpened(const StagedModel& staged)
{
    return "choose JobType " + FaxJobType(staged) + "\n" +
           (kFaxWindowAtPrint.count(staged.model) != 0 ? "press \"Print Button\"\n"
                                                       : "press JobTypeSetupBtn\n") +
           "expect \"Lan Fax Window\" shown\n";
}

void TypedFaxTextRows(std::vector<OlderCommandLineCheck>& rows)
{
    for (const StagedModel& staged : StagedModels()) {
        const std::string document = FaxDocument(staged);
        if (!FaxesInItsWindow(staged, document)) continue;
        const std::string jobType = FaxJobType(staged);
        const std::vector<FaxEntry> entries = FaxEntries(document);
        const char* separators = document.find("M40") != std::string::npos &&
                                         staged.gui.find("libKSTarn") != std::string::npos
                                     ? "- ( ) / ,"
                                 : document.find("M40") != std::string::npos ? "- ( ) /"
                                                                             : "- ( ) / , *";
        std::string script = FaxWindowOpened(staged);
        std::string inJob;
        // The entries of one window: each value typed, OK where a check keeps it out; then the
        // longest texts, OK.
        const auto window = [&](const std::string& name, const std::string& ok,
                                const std::string& ready) {
            std::string lines = ready, longest;
            for (const FaxEntry& entry : entries) {
                if (entry.window != name || !TypedInTheRun(entry)) continue;
                const FaxText* text = FaxTextOf(staged.model, entry.name);
                if (text == nullptr) continue;
                const char filler = FaxFiller(entry, text->check);
                const std::string page =
                    entry.page.empty() ? ""
                                       : "choose \"Lan Fax TabSet\" " + Quoted(entry.page) + "\n";
                const auto enabler = kFaxTextEnablers.find(entry.name);
                lines += page + (enabler != kFaxTextEnablers.end() ? enabler->second : "");
                const bool required = text->check == FaxTextCheck::NameCheck ||
                                      (entry.name.find("Number") != std::string::npos &&
                                       entry.name.find("Tel") == std::string::npos);
                const std::string valid =
                    required ? std::string(1, filler == 'n' ? 'A' : filler) : std::string();
                for (const std::string& value : FaxTextValues(entry, filler)) {
                    const std::string kept =
                        ShownAfterTyping(entry.attributes, NameCharacters::None, value);
                    lines += "type " + Quoted(entry.name) + " " + Quoted(value) + "\nexpect " +
                             Quoted(entry.name) + " = " + Quoted(kept) + "\n";
                    if (!FaxCheckRefuses(text->check, kept, separators)) continue;
                    lines += page + "press " + Quoted(ok) + "\n";
                    if (text->check == FaxTextCheck::NameCheck ||
                        text->check == FaxTextCheck::NumberCheck) {
                        // The window's own check: its error window, the entry emptied.
                        lines +=
                            "expect \"LanFax Add Recipient Error Window\" shown\n"
                            "press \"LanFax Add Fax Rcpt Error Close Button\"\nexpect " +
                            Quoted(entry.name) + " = \"\"\n";
                    } else {
                        lines += "expect popup " +
                                 Quoted("The entry \"" + entry.called + "\" cannot hold " +
                                        NamedFaxCharacter(kept) + ".") +
                                 "\nanswer OK\n";
                    }
                    lines += "expect " + Quoted(name) + " shown\n";
                    lines += "type " + Quoted(entry.name) + " " + Quoted(valid) + "\n";
                }
                const int length = std::stoi(entry.attributes.at("SetMaximum"));
                longest += page + "type " + Quoted(entry.name) + " " +
                           Quoted(std::string(static_cast<std::size_t>(length), filler)) + "\n";
                const bool carried = entry.name == "LanFax Dialing Prefix Info" ||
                                     (entry.name == "LanFax Credit Card Info" &&
                                      text->check != FaxTextCheck::Free) ||
                                     entry.name == "RecipientNumber" ||
                                     entry.name == "RecipientMailbox";
                const std::string run(1, filler);
                if (carried)
                    inJob += "(?=[\\s\\S]*[^" + run + "]" + run + "{" + std::to_string(length) +
                             "}[^" + run + "])";
            }
            return lines + longest;
        };
        script += window("Lan Fax Window", "LanFax OK Button", "");
        script += "choose \"Lan Fax TabSet\" \"LanFax Recipients Tab\"\npress AddFaxRcpt\n" +
                  window("LanFax Add Recipient Window", "LanFaxAddRcpt OK Button", "") +
                  "check AddtoPersonalPB on\npress \"LanFaxAddRcpt OK Button\"\n"
                  "expect \"LanFax Add Recipient Window\" hidden\n";
        // The stored recipient, picked from the personal phonebook, and its properties.
        script +=
            "press AddPBFaxRcpt\nexpect \"Add Rcpt From PB Window\" shown\n"
            "select \"Fax PB List\" 1\npress \"Add Button\"\n"
            "select \"Fax Cur Recipient List\" 1\npress \"Cur Rcpt Prop Button\"\n" +
            window("LanFax Recipient Properties Window", "LanFaxRcptProps OK Button", "") +
            "press \"LanFaxRcptProps OK Button\"\n"
            "expect \"LanFax Recipient Properties Window\" hidden\n"
            "press \"LanFaxRcptPB OK Button\"\n"
            "press \"LanFax OK Button\"\nexpect \"Lan Fax Window\" hidden\n"
            "press \"Print Button\"\n";
        OlderCommandLineCheck row =
            Check(staged.model, staged.queue, Enabling(staged.features, jobType), true, "",
                  "^" + inJob, "fax window texts typed");
        row.window = script;
        rows.push_back(row);
    }
}

// The fax windows' entries that show a feature of the model's definition (the cover sheet's
// custom text, the sender's texts): given with the job, on the command line or in a settings file
// by turns, they are held to the entry as typed texts of the main window are, whether or not the
// fax window is built yet (most models' definitions take 74 or 254 characters for them, the
// entries 31 to 59). One job a model gives every such text at its entry's longest, every other one
// in a multibyte letter, counted as characters; each one past its longest is refused, naming the
// entry of the window that shows it. A job without the fax window carries none of them.
void FaxEntryFeatureRows(std::size_t& turn, std::vector<OlderCommandLineCheck>& rows)
{
    for (const StagedModel& staged : StagedModels()) {
        const std::string document = FaxDocument(staged);
        if (document.empty()) continue;
        // The model's own fax window is built after the command line; a library's before it.
        const fs::path own =
            fs::path(KEST_OLDER_DOCUMENTS_DIR) / staged.model / "xml" / "pLanFaxXMLData.xml";
        const std::string who = fs::exists(own) ? "the fax window's entry" : "the window's entry";
        std::vector<std::pair<std::string, std::string>> longest;
        for (const FaxEntry& entry : FaxEntries(document)) {
            if (staged.features.find("<Feature Keyword=\"" + entry.name + "\"><Edit") ==
                    std::string::npos ||
                entry.attributes.count("SetMaximum") == 0)
                continue;
            const auto length =
                static_cast<std::size_t>(std::stoi(entry.attributes.at("SetMaximum")));
            const auto allowed = entry.attributes.find("ValidationData");
            const bool anyCharacter = allowed == entry.attributes.end() || allowed->second.empty();
            const std::string filler = !anyCharacter             ? allowed->second.substr(0, 1)
                                       : longest.size() % 2 == 1 ? std::string("\xc3\xa9")
                                                                 : std::string("n");
            std::string text;
            for (std::size_t i = 0; i < length; ++i) text += filler;
            longest.emplace_back(entry.name, text);
            const bool file = turn++ % 2 == 1;
            const std::string past = std::string(length + 1, anyCharacter ? 'n' : filler[0]);
            OlderCommandLineCheck row = TypedDoorRow(staged, entry.name + " one past the longest",
                                                     file, {}, {{entry.name, past}});
            ExpectRefused(row, file, entry.name + "=" + past,
                          who + " takes at most " + std::to_string(length) + " characters)");
            rows.push_back(row);
        }
        if (longest.empty()) continue;
        rows.push_back(TypedDoorRow(staged, "fax window texts at their longest", turn++ % 2 == 1,
                                    {}, longest));
    }
}

// The fax window's texts a model's feature definition names, on the models whose own fax window
// is built after the command line: a character the text's road cannot carry (a double quote
// between the quotes of an attribute line, a control character in the fax-out collection's XML),
// given with the job on the command line and in a settings file, is refused where it is given, as
// the window's OK refuses it, and never dropped from the fax.
void FaxTextDoorRows(std::vector<OlderCommandLineCheck>& rows)
{
    for (const StagedModel& staged : StagedModels()) {
        const fs::path own =
            fs::path(KEST_OLDER_DOCUMENTS_DIR) / staged.model / "xml" / "pLanFaxXMLData.xml";
        if (!fs::exists(own)) continue;
        for (const FaxEntry& entry : FaxEntries(ReadText(own))) {
            const FaxText* text = FaxTextOf(staged.model, entry.name);
            if (text == nullptr || !HasFeature(staged.features, entry.name) ||
                (text->check != FaxTextCheck::QuoteAndControls &&
                 text->check != FaxTextCheck::Controls))
                continue;
            const bool quote = text->check == FaxTextCheck::QuoteAndControls;
            const std::string value = quote ? "9\"" : "9\t";
            // A card number is logged as ****, whatever it holds.
            const std::string shown =
                entry.name.find("Credit Card") != std::string::npos ? "****" : LoggedValue(value);
            for (const bool file : {false, true}) {
                OlderCommandLineCheck row =
                    TypedDoorRow(staged, entry.name + (quote ? " of a quote" : " of a tab"), file,
                                 {}, {{entry.name, value}});
                ExpectRefused(
                    row, file, entry.name + "=" + shown,
                    std::string("the job cannot carry ") + (quote ? "a double quote" : "a tab"));
                rows.push_back(row);
            }
        }
    }
}

// The fax window's edit features whose maximum a text of two-byte letters at their entry's
// longest passes in bytes (the cover sheet's custom text: 31 characters in the definition and the
// entry on the Opalis K14 to K17 and the Ravel R16): given on the command line with the window,
// the text is kept whole, the entry shows it whole, and where the road draws the cover sheet the
// job carries it whole. One window run a model and entry.
std::vector<std::pair<std::string, std::size_t>> CountedInCharacters(const StagedModel& staged,
                                                                     const std::string& document)
{
    std::vector<std::pair<std::string, std::size_t>> counted;
    for (const FaxEntry& entry : FaxEntries(document)) {
        const std::string head = "<Feature Keyword=\"" + entry.name + "\"><Edit Max=\"";
        const std::size_t at = staged.features.find(head);
        if (at == std::string::npos || entry.attributes.count("SetMaximum") == 0) continue;
        const auto defined =
            static_cast<std::size_t>(std::stoi(staged.features.substr(at + head.size())));
        const auto longest = std::min(
            defined, static_cast<std::size_t>(std::stoi(entry.attributes.at("SetMaximum"))));
        if (2 * longest > defined) counted.emplace_back(entry.name, longest);
    }
    return counted;
}

void FaxWholeLetterRows(std::vector<OlderCommandLineCheck>& rows)
{
    for (const StagedModel& staged : StagedModels()) {
        const std::string document = FaxDocument(staged);
        if (!FaxesInItsWindow(staged, document)) continue;
        const std::string jobType = FaxJobType(staged);
        std::string notesPage;
        for (const FaxEntry& entry : FaxEntries(document))
            if (entry.name == "LanFax Cover Sheet Notes") notesPage = entry.page;
        for (const auto& [name, longest] : CountedInCharacters(staged, document)) {
            std::string text;
            for (std::size_t i = 0; i < longest; ++i) text += "\xc3\xa9";
            std::vector<std::string> options = Enabling(staged.features, jobType);
            options.push_back(name + "=" + text);
            OlderCommandLineCheck row =
                Check(staged.model, staged.queue, options, true, "", "",
                      name + " of " + std::to_string(longest) + " two-byte letters kept whole");
            // Where the road draws the cover sheet, its recipient line holds every letter.
            std::string letters;
            for (std::size_t i = 0; i < longest; ++i) letters += "\\\\303\\\\251";
            row.inJob =
                "^(?:[\\s\\S]*/RecipientName +\\(" + letters + "\\)|(?![\\s\\S]*/RecipientName ))";
            const bool checkBoxes =
                document.find("\"Show Rcpt Info Checkbox\"") != std::string::npos;
            row.window =
                FaxWindowOpened(staged) + kAddFaxRecipientAnn +
                (notesPage.empty() ? "" : "choose \"Lan Fax TabSet\" " + Quoted(notesPage) + "\n") +
                "choose \"LanFax Cover Sheet Option\" \"LanFax Cover Sheet\"\n"
                "press \"LanFax Setup Cover Sheet Button\"\n" +
                (checkBoxes ? "check \"Show Rcpt Info Checkbox\" on\n"
                              "choose \"Show Rcpt Info\" \"Show Custom Text\"\n"
                            : "choose \"Show Rcpt Info\" ShowCustomText\n") +
                "expect " + Quoted(name) + " = " + Quoted(text) +
                "\npress \"LanFaxCover OK Button\"\npress \"LanFax OK Button\"\n"
                "press \"Print Button\"\n";
            rows.push_back(row);
        }
    }
}

std::vector<OlderCommandLineCheck> TypedTextRows()
{
    std::vector<OlderCommandLineCheck> rows;
    std::size_t turn = 0;
    for (const StagedModel& staged : StagedModels()) {
        for (const std::string& name : TextEntryNames(staged.gui)) {
            if (kNotTypedTexts.count(name) != 0 || AccountingEntry(name) || IsConfirmation(name))
                continue;
            const auto attributes = Widget(staged.gui, "TextEntry", name);
            if (name.find("PassCode") != std::string::npos)
                TypedPasscodeRows(staged, name, attributes, turn, rows);
            else
                TypedNameRows(staged, name, attributes, turn, rows);
        }
        TypedNameWindowRows(staged, rows);
    }
    // The Ravel R6's secure dialog counts a passcode's bytes as its road does.
    for (const StagedModel& staged : StagedModels()) {
        if (staged.model != "RavelR6") continue;
        for (const TypedValue& value : {PasscodeValues()[2], PasscodeValues()[3]}) {
            OlderCommandLineCheck row =
                Check(staged.model, staged.queue, {}, false, "", "",
                      std::string("secure passcode of a ") + value.word + " in the window");
            row.window =
                "choose JobType Secure\npress JobTypeSetupBtn\nexpect SecureDialog shown\n"
                "type PassCode " +
                Quoted(value.text) + "\ntype ConfirmPass " + Quoted(value.text) +
                "\npress \"Secure Ok Button\"\nexpect \"SecureDialog Error Label\" = "
                "\"The passcode must have 4 single-byte characters.\"\n"
                "expect SecureDialog shown\nquit\n";
            rows.push_back(row);
        }
    }
    TypedFaxTextRows(rows);
    FaxEntryFeatureRows(turn, rows);
    FaxTextDoorRows(rows);
    FaxWholeLetterRows(rows);
    return rows;
}

OlderCommandLineCheck Printed(std::string name, std::string queue, std::vector<std::string> options,
                              PageSize page)
{
    OlderCommandLineCheck row;
    row.name = std::move(name);
    row.queue = std::move(queue);
    row.options = std::move(options);
    row.page = page;
    return row;
}

OlderCommandLineCheck Refused(std::string name, std::string queue, std::vector<std::string> options,
                              std::string logged)
{
    OlderCommandLineCheck row = Printed(std::move(name), std::move(queue), std::move(options), {});
    row.page.reset();
    row.accepted = false;
    row.logged = std::move(logged);
    return row;
}

// A length in hundredths of its unit, as the custom size frame shows it ("8.66", "76.2", "3").
std::string Shown(long hundredths)
{
    char text[32];
    std::snprintf(text, sizeof text, "%ld.%02ld", hundredths / 100, hundredths % 100);
    std::string shown = text;
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
    return shown;
}

enum Unit { kInches, kMillimetres };
constexpr const char* kUnitWords[] = {"inches", "millimetres"};
constexpr double kPointsPerHundredth[] = {72.0 / 100.0, 72.0 / 2540.0};

// A staged model's custom size as its data has it: the paper size feature and its custom size (the
// last option), the options of PaperUnits, and the limits of the custom size frame's spin boxes
// (points, as the window's definition gives them).
struct CustomSizeModel {
    std::string plugin;
    std::string queue;
    std::string sizeFeature;
    std::string custom;
    std::vector<std::string> units;
    double widthPoints[2] = {0, 0};   // lower, upper
    double heightPoints[2] = {0, 0};  // lower, upper

    // A side's limits in the unit, in hundredths: the window shows them rounded inwards.
    static std::array<long, 2> limits(const double points[2], Unit unit)
    {
        return {std::lround(std::ceil(points[0] / kPointsPerHundredth[unit] - 1e-6)),
                std::lround(std::floor(points[1] / kPointsPerHundredth[unit] + 1e-6))};
    }
    std::array<long, 2> widths(Unit unit) const { return limits(widthPoints, unit); }
    std::array<long, 2> heights(Unit unit) const { return limits(heightPoints, unit); }

    // The settings of the custom size chosen at that size (hundredths of the unit).
    std::string settings(Unit unit, long width, long height) const
    {
        return "<Feature Keyword=\"" + sizeFeature + "\" Value=\"" + custom +
               "\"/><Feature Keyword=\"PaperUnits\" Value=\"" + units[unit] +
               "\"/><Feature Keyword=\"CustomPaperWidth\" Value=\"" + Shown(width) +
               "\"/><Feature Keyword=\"CustomPaperHeight\" Value=\"" + Shown(height) + "\"/>";
    }
};

// The log's words for a side refused: by the command line ("option") or a settings file.
std::string Refusal(const std::string& source, const char* feature, long value,
                    const std::array<long, 2>& limits, Unit unit)
{
    const std::string in = kUnitWords[unit];
    return source + " refused: " + feature + "=" + Shown(value) + " " + in +
           " is outside the custom size frame's limits, " + Shown(limits[0]) + " to " +
           Shown(limits[1]) + " " + in;
}

// The models whose feature definition has the custom size (CustomPaperWidth, CustomPaperHeight),
// with their frame's limits; a model whose window lacks the frame has none (0).
const std::vector<CustomSizeModel>& CustomSizeModels()
{
    static const std::vector<CustomSizeModel> models = [] {
        std::vector<CustomSizeModel> found;
        for (const StagedModel& staged : StagedModels()) {
            const std::string& features = staged.features;
            if (Options(features, "PaperUnits").size() < 2 ||
                !HasFeature(features, "CustomPaperWidth") ||
                !HasFeature(features, "CustomPaperHeight"))
                continue;
            CustomSizeModel model;
            model.plugin = staged.model;
            model.queue = staged.queue;
            // The paper's size is QelPaperSize, or AdvPaperSize where the definition has no store.
            for (const char* size : {"QelPaperSize", "AdvPaperSize"}) {
                const std::vector<std::string> sizes = Options(features, size);
                if (sizes.empty()) continue;
                model.sizeFeature = size;
                model.custom = sizes.back();
                break;
            }
            model.units = Options(features, "PaperUnits");
            for (const auto& [name, limits] :
                 {std::pair{"CustomPaperWidth", model.widthPoints},
                  std::pair{"CustomPaperHeight", model.heightPoints}}) {
                const auto spin = Widget(staged.gui, "SpinBox", name);
                if (spin.count("AdjLowerLimit") == 0 || spin.count("AdjUpperLimit") == 0) continue;
                limits[0] = std::atof(spin.at("AdjLowerLimit").c_str());
                limits[1] = std::atof(spin.at("AdjUpperLimit").c_str());
            }
            found.push_back(model);
        }
        return found;
    }();
    return models;
}

// Whether the model's window has the custom size frame with its limits.
bool HasFrame(const CustomSizeModel& model)
{
    return model.widthPoints[0] < model.widthPoints[1] &&
           model.heightPoints[0] < model.heightPoints[1];
}

// The pre-cut tab margin a model's queue stores in this test (the custom margin chosen, half an
// inch), where its data has the margin and its unit.
constexpr const char* kStoredTabMargin = "0.5";
std::string StoredTabMargin(const std::string& features)
{
    const std::vector<std::string> shifts = Options(features, "TabMarginShift");
    if (shifts.empty() || Options(features, "TabMarginUnits").size() < 2 ||
        !HasFeature(features, "CustomTabMargin"))
        return "";
    return "<Feature Keyword=\"TabMarginShift\" Value=\"" + shifts.back() +
           "\"/><Feature Keyword=\"CustomTabMargin\" Value=\"" + kStoredTabMargin + "\"/>";
}

// The settings that each sample queue stores in this test: the custom size chosen, just below
// its frame's lower limits in inches, and the custom pre-cut tab margin.
std::map<std::string, std::string> StoredCustomSizes()
{
    std::map<std::string, std::string> stored;
    for (const CustomSizeModel& model : CustomSizeModels()) {
        if (HasFrame(model))
            stored[model.queue] = model.settings(kInches, model.widths(kInches)[0] - 1,
                                                 model.heights(kInches)[0] - 1);
    }
    for (const StagedModel& staged : StagedModels())
        stored[staged.queue] += StoredTabMargin(staged.features);
    return stored;
}

// The log's words for a custom size asked of a model whose window has no frame to give one.
std::string NoFrameRefusal(const std::string& source, const std::string& asked)
{
    return source + " refused: " + asked +
           " asks for a custom size, and the model's window has no custom size frame to give one";
}

// The rows of a model whose data keeps the custom size while its window offers no Custom and no
// frame: the custom size is refused, chosen by the command line (the paper size or its window
// copy) or a settings file given with the job, and so is a custom width alone on the command line;
// a settings file holding the width and height the window saves with a paper size other than
// Custom prints that size.
void NoFrameRows(const CustomSizeModel& model, std::vector<OlderCommandLineCheck>& rows)
{
    const std::string& queue = model.queue;
    const std::string prefix = "without frame ";
    const std::size_t first = rows.size();
    const std::string custom = model.sizeFeature + "=" + model.custom;
    rows.push_back(Refused(
        prefix + "custom size", queue,
        {custom, "PaperUnits=" + model.units[kInches], "CustomPaperWidth=6", "CustomPaperHeight=9"},
        NoFrameRefusal("option", custom)));
    if (model.sizeFeature != "AdvPaperSize") {
        const std::string copy = "AdvPaperSize=" + model.custom;
        rows.push_back(
            Refused(prefix + "window copy custom", queue, {copy}, NoFrameRefusal("option", copy)));
    }
    rows.push_back(Refused(prefix + "custom width", queue, {"CustomPaperWidth=6"},
                           NoFrameRefusal("option", "CustomPaperWidth=6")));
    // 6 x 9 in chosen as the custom size, and the same sizes kept with Letter chosen.
    const std::string sizes = model.settings(kInches, 600, 900);
    OlderCommandLineCheck file = Refused(prefix + "settings file custom size", queue, {},
                                         NoFrameRefusal("job.settings", custom));
    file.settings = "<ZoltSettings Version=\"1\">" + sizes + "</ZoltSettings>\n";
    rows.push_back(file);
    OlderCommandLineCheck letter =
        Printed(prefix + "settings file with sizes on letter", queue, {}, PageSize{612, 792});
    letter.settings = "<ZoltSettings Version=\"1\"><Feature Keyword=\"" + model.sizeFeature +
                      "\" Value=\"AdvLetter\"/>" +
                      sizes.substr(sizes.find("<Feature Keyword=\"PaperUnits\"")) +
                      "</ZoltSettings>\n";
    rows.push_back(letter);
    for (std::size_t row = first; row < rows.size(); ++row) rows[row].model = model.plugin;
}

// The staged model of a custom size model.
const StagedModel& StagedOf(const CustomSizeModel& model)
{
    return *std::find_if(StagedModels().begin(), StagedModels().end(),
                         [&](const StagedModel& one) { return one.model == model.plugin; });
}

// The custom size's rows of every staged model: at its frame's limits, or refused where its
// window has no frame.
std::vector<OlderCommandLineCheck> CustomSizeRows()
{
    std::vector<OlderCommandLineCheck> rows;
    for (const CustomSizeModel& model : CustomSizeModels()) {
        if (!HasFrame(model)) {
            NoFrameRows(model, rows);
            continue;
        }
        const std::string& queue = model.queue;
        const std::size_t first = rows.size();
        for (const Unit unit : {kInches, kMillimetres}) {
            const std::array<long, 2> width = model.widths(unit), height = model.heights(unit);
            const std::string prefix = std::string(kUnitWords[unit]) + " ";
            const auto options = [&](long w, long h) {
                return std::vector<std::string>{
                    model.sizeFeature + "=" + model.custom, "PaperUnits=" + model.units[unit],
                    "CustomPaperWidth=" + Shown(w), "CustomPaperHeight=" + Shown(h)};
            };
            const auto page = [&](long w, long h) {
                return PageSize{static_cast<double>(w) * kPointsPerHundredth[unit],
                                static_cast<double>(h) * kPointsPerHundredth[unit]};
            };
            const auto refused = [&](const char* name, const char* feature, long w, long h) {
                const bool wide = std::string(feature) == "CustomPaperWidth";
                return Refused(
                    prefix + name, queue, options(w, h),
                    Refusal("option", feature, wide ? w : h, wide ? width : height, unit));
            };
            rows.push_back(Printed(prefix + "at lower limits", queue, options(width[0], height[0]),
                                   page(width[0], height[0])));
            rows.push_back(Printed(prefix + "at upper limits", queue, options(width[1], height[1]),
                                   page(width[1], height[1])));
            rows.push_back(
                refused("width below lower", "CustomPaperWidth", width[0] - 1, height[0]));
            rows.push_back(
                refused("width above upper", "CustomPaperWidth", width[1] + 1, height[0]));
            rows.push_back(
                refused("height below lower", "CustomPaperHeight", width[0], height[0] - 1));
            rows.push_back(
                refused("height above upper", "CustomPaperHeight", width[0], height[1] + 1));
        }
        // A settings file given with the job is held to the same limits.
        const std::array<long, 2> width = model.widths(kInches), height = model.heights(kInches);
        OlderCommandLineCheck file =
            Refused("settings file width above upper", queue, {},
                    Refusal("job.settings", "CustomPaperWidth", width[1] + 1, width, kInches));
        file.settings = "<ZoltSettings Version=\"1\">" +
                        model.settings(kInches, width[1] + 1, height[0]) + "</ZoltSettings>\n";
        rows.push_back(file);
        // The size the queue stores, below the limits, still prints.
        rows.push_back(Printed("stored size below lower", queue, {},
                               PageSize{(width[0] - 1) * kPointsPerHundredth[kInches],
                                        (height[0] - 1) * kPointsPerHundredth[kInches]}));
        // A unit given alone converts the stored size as the frame converts it when its unit
        // changes (to hundredths, held to the frame's limits there: the stored size below the
        // limits comes to the lower limits in millimetres), and nothing judges it; with another
        // paper chosen the stored size does not matter. A size the job gives is judged.
        const std::string millimetres = "PaperUnits=" + model.units[kMillimetres];
        const std::array<long, 2> mmWidth = model.widths(kMillimetres),
                                  mmHeight = model.heights(kMillimetres);
        const PageSize converted{mmWidth[0] * kPointsPerHundredth[kMillimetres],
                                 mmHeight[0] * kPointsPerHundredth[kMillimetres]};
        OlderCommandLineCheck unit =
            Printed("unit alone on the command line", queue, {millimetres}, converted);
        unit.logged = "CustomPaperWidth=" + Shown(width[0] - 1) +
                      " inches of the queue converted to " + Shown(mmWidth[0]) + " millimetres";
        rows.push_back(unit);
        OlderCommandLineCheck unitFile =
            Printed("unit alone from a settings file", queue, {}, converted);
        unitFile.settings = "<ZoltSettings Version=\"1\"><Feature Keyword=\"PaperUnits\" Value=\"" +
                            model.units[kMillimetres] + "\"/></ZoltSettings>\n";
        rows.push_back(unitFile);
        // A settings file's size, in the unit the file holds it in (as the window saves it), with
        // another unit given on the command line is converted as the queue's is: the file's sheet
        // prints, at the upper limits in inches.
        OlderCommandLineCheck fileSize =
            Printed("unit given with a settings file's size", queue, {millimetres},
                    PageSize{width[1] * kPointsPerHundredth[kInches],
                             height[1] * kPointsPerHundredth[kInches]});
        fileSize.settings = "<ZoltSettings Version=\"1\">" +
                            model.settings(kInches, width[1], height[1]) + "</ZoltSettings>\n";
        fileSize.logged = "CustomPaperWidth=" + Shown(width[1]) + " inches of ";
        rows.push_back(fileSize);
        const std::string other =
            model.sizeFeature + "=" + Options(StagedOf(model).features, model.sizeFeature).front();
        OlderCommandLineCheck paper =
            Printed("unit with another paper", queue, {other, millimetres}, {});
        paper.page.reset();
        rows.push_back(paper);
        rows.push_back(Refused("width given with another paper", queue,
                               {other, "CustomPaperWidth=99"},
                               Refusal("option", "CustomPaperWidth", 9900, width, kInches)));
        for (std::size_t row = first; row < rows.size(); ++row) rows[row].model = model.plugin;
    }
    return rows;
}

// Every staged model whose data has the custom size has the rows of its frame, or, where its window
// offers no Custom at all (no item of the custom size in any list or menu, and no frame), the rows
// that refuse it.
TEST(OlderCommandLineCheckRows, EveryModelWithACustomSizeHasItsFramesRowsOrRefusesIt)
{
    EXPECT_FALSE(CustomSizeModels().empty());
    for (const CustomSizeModel& model : CustomSizeModels()) {
        EXPECT_NE(model.custom.find("Custom"), std::string::npos)
            << model.plugin << "'s " << model.sizeFeature << " ends with " << model.custom;
        if (HasFrame(model)) continue;
        const auto staged =
            std::find_if(StagedModels().begin(), StagedModels().end(),
                         [&](const StagedModel& one) { return one.model == model.plugin; });
        ASSERT_NE(staged, StagedModels().end()) << model.plugin;
        const std::string& gui = staged->gui;
        EXPECT_EQ(gui.find("Name=\"" + model.custom + "\""), std::string::npos)
            << model.plugin << " offers " << model.custom << " without a frame";
        EXPECT_EQ(gui.find("Name=\"SMSize_Custom\""), std::string::npos)
            << model.plugin << " offers SMSize_Custom without a frame";
    }
}

// Every row runs in one installation of every staged older model's sample queues (each storing a
// custom size below its frame's limits), printing with the recording spooler.
// `Stored`: whether the queues store this test's custom sizes and tab margin (else the sample
// queues' own settings alone).
template <typename Row, bool Stored = true>
class OlderSampleQueuesTest : public ::testing::TestWithParam<Row> {
  protected:
    static void SetUpTestSuite()
    {
        installation = new Installation;
        installation->setBuildPolicy(BuildPolicy::Plain);
        sampleQueues = new std::vector<OlderSampleQueue>(InstallOlderSampleQueues(
            *installation, "127.0.0.1",
            Stored ? StoredCustomSizes() : std::map<std::string, std::string>{}));
        environment = new std::map<std::string, std::string>(OlderPrinting(*installation, ""));
        installation->writeFile("job.ps", kTwoPagePostScript);
        installation->writeFile("notes.txt", kPlainText);
        installation->writeFile("device.ps", kDeviceProcedures);
    }
    static void TearDownTestSuite()
    {
        delete environment;
        delete sampleQueues;
        delete installation;
        environment = nullptr;
        sampleQueues = nullptr;
        installation = nullptr;
    }

    static inline Installation* installation = nullptr;
    static inline std::vector<OlderSampleQueue>* sampleQueues = nullptr;
    static inline std::map<std::string, std::string>* environment = nullptr;
};
class OlderCommandLineChecks : public OlderSampleQueuesTest<OlderCommandLineCheck> {};

// A settings file of the features "K=V;K=V" names, as the window saves one.
std::string SettingsFile(const std::string& features)
{
    std::string text = "<ZoltSettings Version=\"1\" Queue=\"false\">";
    std::istringstream settings(features);
    for (std::string setting; std::getline(settings, setting, ';');) {
        const std::size_t equals = setting.find('=');
        text += "<Feature Keyword=\"" + setting.substr(0, equals) + "\" Value=\"" +
                setting.substr(equals + 1) + "\"/>";
    }
    return text + "</ZoltSettings>\n";
}

TEST_P(OlderCommandLineChecks, TheWindowsChecksHoldWithoutAWindow)
{
    ASSERT_NE(installation, nullptr);
    const OlderCommandLineCheck& row = GetParam();
    const auto sample = std::find_if(sampleQueues->begin(), sampleQueues->end(),
                                     [&](const auto& queue) { return queue.queue == row.queue; });
    ASSERT_NE(sample, sampleQueues->end()) << row.queue << " is not staged";
    std::vector<std::string> options;
    if (!row.settings.empty()) {
        installation->writeFile("job.settings", row.settings);
        options.push_back("s=" + (installation->root() / "job.settings").string());
    }
    for (const std::string& option : row.options) {
        if (option.rfind("s=", 0) != 0) {
            options.push_back(option);
            continue;
        }
        installation->writeFile("given.settings", SettingsFile(option.substr(2)));
        options.push_back("s=" + (installation->root() / "given.settings").string());
    }
    // The dialogs' text fields past their lengths and characters are hostile input to the entries
    // that hold them: their rows run under the sanitizers. The numbers and passcodes are read by
    // the host's and the lines' shared checks, which their unit tests run sanitized with every
    // form; here they are jobs as any other.
    if (std::string_view(::testing::UnitTest::GetInstance()->current_test_suite()->name()) ==
        "DialogFields/OlderCommandLineChecks")
        installation->sanitizeNextRun();
    RunResult run;
    if (row.window.empty()) {
        run = PrintWithoutWindow(*installation, *environment, row.queue, options,
                                 row.printFile.empty() ? "job.ps" : row.printFile, kUser);
    } else {
        std::vector<std::string> arguments = {"-d" + row.queue + "-window",
                                              std::string("-u") + kUser};
        for (const std::string& option : options) arguments.push_back("-o" + option);
        arguments.push_back("job.ps");
        fs::remove(installation->root() / "spooler" / "args");
        fs::remove(installation->root() / "spooler" / "job");
        const std::string transcript =
            RunOlderScript(*installation, *environment, arguments, row.window, run);
        // Every expectation of the script held; whether it printed is judged below (a window
        // closed after a refused Print ends with 1).
        ASSERT_FALSE(transcript.empty()) << installation->log();
        ASSERT_EQ(transcript.find("script stopped"), std::string::npos)
            << installation->log() << transcript;
    }
    const std::string log = installation->log();
    if (!row.logged.empty()) EXPECT_THAT(log, ::testing::HasSubstr(row.logged));
    if (!row.unlogged.empty()) EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr(row.unlogged)));
    if (!row.accepted) {
        if (row.window.empty()) EXPECT_EQ(run.exitStatus, 1) << log;
        EXPECT_FALSE(fs::exists(installation->root() / "spooler" / "args")) << "sent";
        EXPECT_TRUE(LeftInSpool(*installation, sample->transmit).empty());
        return;
    }
    EXPECT_EQ(run.exitStatus, 0) << log;
    ASSERT_TRUE(fs::exists(installation->root() / "spooler" / "job")) << "nothing printed\n" << log;
    const std::string job = installation->readFile("spooler/job");
    if (!row.inJob.empty())
        EXPECT_TRUE(std::regex_search(job, std::regex(row.inJob))) << row.inJob << "\n" << job;
    if (!row.notInJob.empty())
        EXPECT_FALSE(std::regex_search(job, std::regex(row.notInJob))) << row.notInJob << "\n"
                                                                       << job;
    if (!row.page) return;
    PageSize printed{0, 0};
    if (const auto [width, height] = TicketMediaSize(job); width > 0) {
        printed = {width, height};
    } else {
        installation->writeFile("rendered.ps", JobPostScript(job));
        const test::PageDeviceRun pages =
            test::RenderPageDevices({(installation->root() / "device.ps").string(),
                                     (installation->root() / "rendered.ps").string()});
        EXPECT_EQ(pages.status, 0) << pages.messages;
        ASSERT_FALSE(pages.pages.empty()) << pages.messages;
        printed = {pages.pages.front().width, pages.pages.front().height};
    }
    EXPECT_NEAR(printed.width, row.page->width, 1.0) << "height " << printed.height;
    EXPECT_NEAR(printed.height, row.page->height, 1.0) << "width " << printed.width;
}

// The row's name in the test's name: letters, digits and '_'.
std::string RowName(const ::testing::TestParamInfo<OlderCommandLineCheck>& info)
{
    std::string name = info.param.queue + "_" + info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(CustomSizes, OlderCommandLineChecks,
                         ::testing::ValuesIn(RowsIfSuiteMayRun("CustomSizes/OlderCommandLineChecks",
                                                               CustomSizeRows)),
                         RowName);
INSTANTIATE_TEST_SUITE_P(
    DialogFields, OlderCommandLineChecks,
    ::testing::ValuesIn(RowsIfSuiteMayRun("DialogFields/OlderCommandLineChecks", DialogFieldRows)),
    RowName);
INSTANTIATE_TEST_SUITE_P(PasscodesAndIds, OlderCommandLineChecks,
                         ::testing::ValuesIn(RowsIfSuiteMayRun(
                             "PasscodesAndIds/OlderCommandLineChecks", PasscodeAndIdRows)),
                         RowName);
INSTANTIATE_TEST_SUITE_P(TypedTexts, OlderCommandLineChecks,
                         ::testing::ValuesIn(RowsIfSuiteMayRun("TypedTexts/OlderCommandLineChecks",
                                                               TypedTextRows)),
                         RowName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OlderCommandLineChecks);

// Every faxing model has its fax window run, and every TextEntry of its fax window documents is
// typed in it (a text of the table) or left out with its reason.
TEST(OlderCommandLineChecksCover, EveryFaxWindowTextHasItsRun)
{
    std::set<std::string> runs;
    for (const OlderCommandLineCheck& row : TypedTextRows())
        if (row.name == "fax window texts typed") runs.insert(row.model);
    for (const StagedModel& staged : StagedModels()) {
        const std::string document = FaxDocument(staged);
        if (!FaxesInItsWindow(staged, document)) continue;
        EXPECT_EQ(runs.count(staged.model), 1u) << staged.model;
        for (const FaxEntry& entry : FaxEntries(document))
            if (TypedInTheRun(entry))
                EXPECT_NE(FaxTextOf(staged.model, entry.name), nullptr)
                    << staged.model << "'s " << entry.name << " is in no row of the fax texts";
    }
    for (const char* model :
         {"OpalisProK2", "OpalisK7", "OpalisK14", "OpalisK17", "RavelR6", "RavelR16", "TintaraT3"})
        EXPECT_EQ(runs.count(model), 1u) << model;
    // The cover sheet's and the sender's texts given with the job, on the models whose
    // definitions take more than the fax window's entries.
    std::map<std::string, std::set<std::string>> names;
    for (const OlderCommandLineCheck& row : TypedTextRows()) names[row.model].insert(row.name);
    for (const char* model :
         {"OpalisProK2", "OpalisK4", "OpalisK6", "OpalisK10", "RavelR4", "RavelR6", "TintaraT3"}) {
        for (const char* entry :
             {"Cover Sheet Custom Text", "Sender Fax Number", "Sender Fax Name",
              "Sender Fax Organization", "Sender Fax Tel Number", "Sender Fax Email Addr"}) {
            const std::string past = std::string(entry) + " one past the longest";
            EXPECT_EQ(names[model].count(past + " on the command line") +
                          names[model].count(past + " from a settings file"),
                      1u)
                << model << "'s " << entry;
        }
    }
    // The fax texts a definition's maximum counts as two-byte letters would pass in bytes: the
    // cover sheet's custom text (the one the run shows) on the models whose definitions take 31.
    for (const char* model : {"OpalisK14", "OpalisK15", "OpalisK16", "OpalisK17", "RavelR16"})
        EXPECT_EQ(names[model].count("Cover Sheet Custom Text of 31 two-byte letters kept whole"),
                  1u)
            << model;
    for (const StagedModel& staged : StagedModels())
        for (const auto& counted : CountedInCharacters(staged, FaxDocument(staged)))
            EXPECT_EQ(counted.first, "Cover Sheet Custom Text") << staged.model;
    // The fax window's texts with a character rule are refused at both doors where the model
    // builds its own fax window after the command line.
    for (const char* model : {"OpalisProK2", "OpalisK7", "OpalisK10", "RavelR6"})
        EXPECT_EQ(
            names[model].count("LanFax Dialing Prefix Info of a " +
                               std::string(std::string(model) == "OpalisK10" ? "tab" : "quote") +
                               " from a settings file"),
            1u)
            << model;
}

// Every staged model whose window has the secure print passcode, the saved job passcode or the
// default codes of standard accounting has their rows, and the models the issue named the
// faults on among them.
TEST(OlderCommandLineChecksCover, EveryModelWithThePasscodesAndIdsHasItsRows)
{
    std::map<std::string, std::set<std::string>> names;
    for (const OlderCommandLineCheck& row : PasscodeAndIdRows()) names[row.model].insert(row.name);
    for (const StagedModel& staged : StagedModels()) {
        const auto passcode = Widget(staged.gui, "TextEntry", "PassCode");
        if (!passcode.empty() && HasOption(staged.features, "JobType", "Secure")) {
            EXPECT_EQ(names[staged.model].count("secure passcode of 4 digits") +
                          names[staged.model].count("secure passcode of 1 digit"),
                      1u)
                << staged.model;
            EXPECT_EQ(names[staged.model].count("secure passcode of 3 digits in the window"), 1u)
                << staged.model;
        }
        if (!Widget(staged.gui, "TextEntry", "SecureSavedPassCode").empty())
            EXPECT_EQ(names[staged.model].count("saved passcode confirmation differs"), 1u)
                << staged.model;
        if (HasOption(staged.features, "JBAEnabled", "StandardAccounting"))
            EXPECT_EQ(names[staged.model].count("standard accounting's user ID left empty"), 1u)
                << staged.model;
    }
    for (const char* model :
         {"OpalisK6", "OpalisK7", "OpalisK8", "OpalisK10", "TintaraT2", "TintaraT3", "OpalisK17"})
        EXPECT_EQ(names[model].count("secure passcode of 12 digits"), 1u) << model;
    for (const char* model : {"OpalisProK2", "OpalisK3", "OpalisK4", "OpalisK9", "OpalisK11",
                              "OpalisK7", "OpalisK8", "TintaraT2", "RavelR5"})
        EXPECT_EQ(names[model].count("saved passcode of 2 characters"), 1u) << model;
    for (const char* model : {"OpalisProK2", "OpalisK17"})
        EXPECT_EQ(names[model].count("network account ID left empty"), 1u) << model;
    for (const char* model : {"OpalisProK2", "OpalisK3", "OpalisK4", "OpalisK9", "OpalisK11"})
        EXPECT_EQ(names[model].count("saved passcode ending the ticket's line in the window"), 1u)
            << model;
}

// Every staged model that has a field of the table has its rows: those the models the checks were
// made for have, and each model's the rows the table makes of its documents.
TEST(OlderCommandLineChecksCover, EveryModelWithTheFieldsHasItsRows)
{
    const std::vector<OlderCommandLineCheck> rows = DialogFieldRows();
    std::map<std::string, std::set<std::string>> names;
    for (const OlderCommandLineCheck& row : rows) {
        EXPECT_FALSE(row.queue.empty()) << row.model << " has no sample queue";
        names[row.model].insert(row.name);
    }
    for (const StagedModel& staged : StagedModels()) {
        if (!Widget(staged.gui, "TextEntry", "STMMailbox").empty()) {
            EXPECT_EQ(names[staged.model].count("folder 201"), 1u) << staged.model;
            EXPECT_EQ(names[staged.model].count("secured without a passcode"), 1u) << staged.model;
        }
        if (HasOption(staged.features, "JBAEnabled", "SendUserOnly"))
            EXPECT_EQ(names[staged.model].count("account ID left empty"), 1u) << staged.model;
    }
    for (const char* model : {"TintaraT3", "OpalisK10", "OpalisK6", "OpalisK14"}) {
        EXPECT_EQ(names[model].count("folder abc"), 1u) << model;
        EXPECT_EQ(names[model].count("user ID left empty"), 1u) << model;
    }
}

// Every TextEntry of every staged model's main window is a typed text with rows (a name of the
// table, or a passcode), or left out with its reason; the fields the faults were found on have
// their rows, through both doors and the window.
TEST(OlderCommandLineChecksCover, EveryTypedTextHasItsRows)
{
    std::map<std::string, std::set<std::string>> names;
    for (const OlderCommandLineCheck& row : TypedTextRows()) names[row.model].insert(row.name);
    const auto has = [&](const std::string& model, const std::string& prefix) {
        return std::any_of(names[model].begin(), names[model].end(),
                           [&](const std::string& name) { return name.rfind(prefix, 0) == 0; });
    };
    for (const StagedModel& staged : StagedModels()) {
        for (const std::string& name : TextEntryNames(staged.gui)) {
            if (kNotTypedTexts.count(name) != 0 || AccountingEntry(name) || IsConfirmation(name) ||
                name.find("PassCode") != std::string::npos)
                continue;
            EXPECT_NE(TypedNameOf(staged.model, name), nullptr)
                << staged.model << "'s " << name << " is in no row of the typed names";
            if (HasFeature(staged.features, name))
                EXPECT_TRUE(has(staged.model, name + " of a quote")) << staged.model << " " << name;
        }
    }
    for (const char* model :
         {"OpalisProK2", "OpalisK3", "OpalisK4", "OpalisK7", "OpalisK8", "OpalisK9", "OpalisK11",
          "OpalisK12", "OpalisK13", "RavelR4", "TintaraT2"}) {
        EXPECT_TRUE(has(model, "SavedFilename of a quote on the command line") ||
                    has(model, "SavedFilename of a quote from a settings file"))
            << model;
        EXPECT_TRUE(has(model, "names typed in SavedJobType Dialog")) << model;
    }
    for (const char* model : {"OpalisK6", "OpalisK14", "OpalisK15", "OpalisK16"})
        EXPECT_TRUE(has(model, "names typed in SaveToMailbox Dialog")) << model;
    for (const char* model : {"RavelR5", "TintaraT4", "RavelR7"})
        EXPECT_TRUE(has(model, "SavedFilename of a longest")) << model;
    EXPECT_TRUE(has("RavelR6", "secure passcode of a multibyte letter in the window"));
    EXPECT_TRUE(has("RavelR6", "PassCode of a full-width digits on the command line"));
}

// ---------------------------------------------------------------------------------------------
// Numbers, rules and derived features: the command line and a settings file given with the job
// (-os) are one door. A number is read and judged alike from both (as a spin box takes it typed:
// digits, one '.', a leading '-'; its control's decimals and limits and the feature's own), and
// a refusal names the value and the rule in one line. The model's rules judge what a settings
// file sets as they judge the command line. A feature the model derives from another in its
// window's callbacks is derived from what the job gives.

// The forms of a number no spin box takes as typed, each with the row name's word for it.
struct NumberForm {
    const char* word;
    std::string value;
};
const std::vector<NumberForm>& NumberForms()
{
    static const std::vector<NumberForm> forms = {
        {"comma", ","},          {"nan", "nan"},
        {"1e309", "1e309"},      {"5000 digits", std::string(5000, '9')},
        {"hexadecimal", "0x10"}, {"plus sign", "+5"},
        {"leading blank", " 5"}, {"unit", "8.5in"},
    };
    return forms;
}

// The number features of a model's feature definition, in its order.
std::vector<std::string> NumberFeatures(const std::string& features)
{
    std::vector<std::string> keywords;
    static const std::regex spin(R"re(<Feature Keyword="([^"]+)"[^>]*><Spin)re");
    for (auto it = std::sregex_iterator(features.begin(), features.end(), spin);
         it != std::sregex_iterator(); ++it)
        keywords.push_back((*it)[1]);
    return keywords;
}

// The spin box or slider of the model's window that shows the feature; empty when it has none.
std::map<std::string, std::string> NumberControl(const StagedModel& staged,
                                                 const std::string& keyword)
{
    for (const char* kind : {"SpinBox", "SliderBar"}) {
        auto control = Widget(staged.gui, kind, keyword);
        if (control.count("AdjLowerLimit") != 0 && control.count("AdjUpperLimit") != 0)
            return control;
    }
    return {};
}

// The features the model's README names as entries of the Special Pages tab's list: the command
// line refuses them as set in the window only, a settings file gives them.
std::set<std::string> SpecialPagesEntries(const std::string& model)
{
    std::set<std::string> entries;
    std::istringstream lines(ReadText(fs::path(KEST_MODELS_DIR) / "older" / model / "README.md"));
    static const std::regex entry(R"re(^- `([^`]+)`: an entry of the Special Pages tab's list)re");
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, match, entry)) entries.insert(match[1]);
    return entries;
}

// A number as a refusal shows it: its start and length when it is long.
std::string ShownNumber(const std::string& value)
{
    return value.size() <= 32
               ? value
               : value.substr(0, 32) + "... (" + std::to_string(value.size()) + " characters)";
}

// A number as a limit shows it ("%g").
std::string Limit(const std::string& text)
{
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g",
                  static_cast<double>(std::strtof(text.c_str(), nullptr)));
    return shown;
}

constexpr const char* kNotANumber = "takes a number of digits, with a '.' before its decimals";

// A row refusing a number from one door: the command line (file empty) or a settings file.
OlderCommandLineCheck NumberRefused(const StagedModel& staged, const std::string& name,
                                    std::vector<std::string> options, const std::string& keyword,
                                    const std::string& value, const std::string& rule, bool file)
{
    OlderCommandLineCheck row =
        Check(staged.model, staged.queue, std::move(options), false, "", "", name);
    const std::string refused = keyword + "=" + ShownNumber(value) + " (" + rule + ")";
    if (file) {
        row.settings = SettingsFile(keyword + "=" + value);
        row.logged = "job.settings refused: " + refused;
        row.unlogged = "option refused: s";
    } else {
        row.options.push_back(keyword + "=" + value);
        row.logged = "option refused: " + refused;
    }
    return row;
}

// Every number feature the model's window shows in a spin box or slider has a row, each form of
// NumberForms is tried on every model, and the doors take turns (model by model, so that each
// form is tried through both); an entry of the Special Pages tab's list only from a file.
void NumberFormRows(const StagedModel& staged, std::size_t modelIndex,
                    std::vector<OlderCommandLineCheck>& rows)
{
    std::vector<std::string> shown;
    for (const std::string& keyword : NumberFeatures(staged.features))
        if (!NumberControl(staged, keyword).empty()) shown.push_back(keyword);
    if (shown.empty()) return;
    const std::set<std::string> listEntries = SpecialPagesEntries(staged.model);
    const std::vector<NumberForm>& forms = NumberForms();
    const std::size_t count = std::max(forms.size(), shown.size());
    for (std::size_t i = 0; i < count; ++i) {
        const NumberForm& form = forms[i % forms.size()];
        const std::string& keyword = shown[i % shown.size()];
        const bool file = (modelIndex + i) % 2 == 1 || listEntries.count(keyword) != 0;
        const auto control = NumberControl(staged, keyword);
        std::string rule = std::string("the window's control ") + kNotANumber;
        if (form.value.find_first_not_of('9') == std::string::npos) {
            // Limits in points are judged in the unit once all is set: no number is that large.
            const bool frame = keyword == "CustomPaperWidth" || keyword == "CustomPaperHeight" ||
                               control.count("LimitsInPoints") != 0;
            rule = frame ? "the feature holds no number this large"
                         : "the window's control takes " + Limit(control.at("AdjLowerLimit")) +
                               " to " + Limit(control.at("AdjUpperLimit"));
        }
        OlderCommandLineCheck row =
            NumberRefused(staged,
                          std::string("number ") + form.word + " " + keyword +
                              (file ? " from a settings file" : " on the command line"),
                          {}, keyword, form.value, rule, file);
        // The copy count keeps the rule both generations share.
        if (keyword == "Copies") {
            row.logged = (file ? "job.settings refused: Copies=" : "option refused: Copies=") +
                         form.value.substr(0, 32) + " is not a whole number from ";
        }
        rows.push_back(row);
    }
}

// The numbers the last review found read otherwise from a settings file: a custom width of "8,5"
// (read as 8) and of "nan" (skipped, the job printed), a delay hour of "1,5" (hour 1) or of
// letters (hour 0), the LAN fax's send time past its feature's maximum; and "0x10" on the command
// line (read as 16).
void NamedNumberRows(const StagedModel& staged, std::vector<OlderCommandLineCheck>& rows)
{
    const std::string& features = staged.features;
    for (const char* size : {"QelPaperSize", "AdvPaperSize"}) {
        const std::vector<std::string> sizes = Options(features, size);
        if (sizes.empty() || sizes.back().find("Custom") == std::string::npos ||
            !HasFeature(features, "CustomPaperWidth"))
            continue;
        const bool frame = !NumberControl(staged, "CustomPaperWidth").empty();
        const std::string who = frame ? "the window's control " : "the feature ";
        const std::vector<std::string> custom = {std::string(size) + "=" + sizes.back()};
        rows.push_back(NumberRefused(staged, "custom width 8,5 from a settings file", custom,
                                     "CustomPaperWidth", "8,5", who + kNotANumber, true));
        rows.push_back(NumberRefused(staged, "custom height nan from a settings file", custom,
                                     "CustomPaperHeight", "nan", who + kNotANumber, true));
        if (frame) {
            rows.push_back(NumberRefused(staged, "custom width 0x10 on the command line", custom,
                                         "CustomPaperWidth", "0x10", who + kNotANumber, false));
        }
        break;
    }
    if (!NumberControl(staged, "PKeyDelayHr").empty()) {
        const std::vector<std::string> delay =
            Joined(Enabling(features, "Delay"), {"JobType=Delay"});
        const std::string rule = std::string("the window's control ") + kNotANumber;
        rows.push_back(NumberRefused(staged, "delay hour 1,5 from a settings file", delay,
                                     "PKeyDelayHr", "1,5", rule, true));
        rows.push_back(NumberRefused(staged, "delay hour of letters from a settings file", delay,
                                     "PKeyDelayHr", "abc", rule, true));
    }
    // A number feature the main window shows in no control: held to the LAN fax window's spin box
    // where the model's start-up builds that window, else to the feature's maximum.
    for (const char* keyword : {"SendAtHr", "SendAtMin", "NumberInSequence"}) {
        if (!HasFeature(features, keyword) || !NumberControl(staged, keyword).empty()) continue;
        OlderCommandLineCheck row =
            NumberRefused(staged, std::string(keyword) + " 100000 from a settings file", {},
                          keyword, "100000", "", true);
        row.logged = "job.settings refused: " + std::string(keyword) + "=100000 (the ";
        rows.push_back(row);
    }
}

std::vector<OlderCommandLineCheck> NumberRows()
{
    std::vector<OlderCommandLineCheck> rows;
    for (std::size_t i = 0; i < StagedModels().size(); ++i) {
        NumberFormRows(StagedModels()[i], i, rows);
        NamedNumberRows(StagedModels()[i], rows);
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Numbers, OlderCommandLineChecks,
                         ::testing::ValuesIn(RowsIfSuiteMayRun("Numbers/OlderCommandLineChecks",
                                                               NumberRows)),
                         RowName);

// Every number feature a staged model's window shows has its row, and every model with a number
// control every form of a number.
TEST(OlderCommandLineChecksCover, EveryNumberControlHasItsRows)
{
    std::map<std::string, std::set<std::string>> tried;
    std::map<std::string, std::set<std::string>> forms;
    for (const OlderCommandLineCheck& row : NumberRows()) {
        for (const NumberForm& form : NumberForms()) {
            const std::string prefix = std::string("number ") + form.word + " ";
            if (row.name.rfind(prefix, 0) != 0) continue;
            forms[row.model].insert(form.word);
            tried[row.model].insert(
                row.name.substr(prefix.size(), row.name.find(' ', prefix.size()) - prefix.size()));
        }
    }
    int models = 0;
    for (const StagedModel& staged : StagedModels()) {
        for (const std::string& keyword : NumberFeatures(staged.features)) {
            if (NumberControl(staged, keyword).empty()) continue;
            EXPECT_EQ(tried[staged.model].count(keyword), 1u) << staged.model << " " << keyword;
            EXPECT_EQ(forms[staged.model].size(), NumberForms().size()) << staged.model;
        }
        models += tried[staged.model].empty() ? 0 : 1;
    }
    EXPECT_GE(models, 40);
}

// ---- The limits of every number, in every unit, through every door ----
//
// For every number a staged model's window shows in a spin box (the custom size's frame has its
// own rows, CustomSizes/), in every unit the model shows it in: the spin box's limits (its
// definition's, or a length in points read in the unit shown, rounded inwards to hundredths) are
// what the command line and a settings file take: every limit prints (a job of every lower limit
// of a unit, one of every upper), and one step of its decimals past a limit is refused, naming the
// value and the limits, the doors and the limits taking turns. A unit given with the job
// converts the lengths no source of the job gives, so a text job's margins stay where they were;
// a select feature whose options are numbers takes the number given.

// The lengths a window shows in the unit a feature of units names: the second unit's lengths to
// the inch and the words the log names the units with (the margins' second unit is the
// centimetre, as the first line's switch converts them; the tab margin's the millimetre).
struct LengthUnitOfModel {
    const char* units;
    std::vector<const char*> lengths;
    double perInch;
    const char* words[2];
};
const LengthUnitOfModel kLengthUnits[] = {
    {"MarginUnits",
     {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin"},
     2.54,
     {"inches", "centimetres"}},
    {"TabMarginUnits", {"CustomTabMargin"}, 25.4, {"inches", "millimetres"}},
};

const LengthUnitOfModel* LengthUnitOf(const std::string& keyword)
{
    for (const LengthUnitOfModel& unit : kLengthUnits)
        for (const char* length : unit.lengths)
            if (keyword == length) return &unit;
    return nullptr;
}

// A number as typed with `decimals` decimals ("5.01", "-0.01", "0").
std::string Typed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string typed = text;
    if (typed == "-0" || typed.find_first_not_of("-0.") == std::string::npos)
        typed = decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
    return typed;
}

// A spin box's limits in a unit (0 the first, 1 the second): its definition's, or, where it gives
// them in points, the points read in the unit, rounded inwards to hundredths.
std::array<double, 2> LimitsIn(const std::map<std::string, std::string>& control,
                               const LengthUnitOfModel* unit, int units)
{
    std::array<double, 2> limits = {std::atof(control.at("AdjLowerLimit").c_str()),
                                    std::atof(control.at("AdjUpperLimit").c_str())};
    if (unit == nullptr || control.count("LimitsInPoints") == 0) return limits;
    const double perPoint = (units == 1 ? unit->perInch : 1.0) / 72.0;
    return {std::ceil(limits[0] * perPoint * 100.0 - 1e-6) / 100.0,
            std::floor(limits[1] * perPoint * 100.0 + 1e-6) / 100.0};
}

int DecimalsOf(const std::map<std::string, std::string>& control)
{
    const auto decimals = control.find("AdjDecimalPoints");
    return decimals == control.end() ? 0 : std::atoi(decimals->second.c_str());
}

// The number features whose limits a model's window holds (a spin box or slider shows them), but
// the custom size's (its frame's rows) and the copies', whose rule both generations share.
// Read once a model: the rows and their cover test both ask.
const std::vector<std::string>& LimitedNumbers(const StagedModel& staged)
{
    static std::map<std::string, std::vector<std::string>> read;
    const auto known = read.find(staged.model);
    if (known != read.end()) return known->second;
    std::vector<std::string>& numbers = read[staged.model];
    for (const std::string& keyword : NumberFeatures(staged.features)) {
        if (keyword == "CustomPaperWidth" || keyword == "CustomPaperHeight") continue;
        if (!NumberControl(staged, keyword).empty()) numbers.push_back(keyword);
    }
    return numbers;
}

// The units a number is shown in on a model: the options of its feature of units, or none.
std::vector<std::string> UnitsOf(const StagedModel& staged, const std::string& keyword)
{
    const LengthUnitOfModel* unit = LengthUnitOf(keyword);
    if (unit == nullptr) return {};
    std::vector<std::string> units = Options(staged.features, unit->units);
    if (units.size() > 2) units.resize(2);
    return units;
}

void NumberLimitRowsOf(const StagedModel& staged, std::size_t modelIndex,
                       std::vector<OlderCommandLineCheck>& rows)
{
    const std::set<std::string> listEntries = SpecialPagesEntries(staged.model);
    const std::vector<std::string>& numbers = LimitedNumbers(staged);
    // The edges of every number, by unit: the lower ones in one job, the upper ones in another.
    std::map<std::string, std::array<std::vector<std::string>, 2>> edges;
    std::size_t turn = modelIndex;
    for (const std::string& keyword : numbers) {
        const auto control = NumberControl(staged, keyword);
        const LengthUnitOfModel* unit = LengthUnitOf(keyword);
        std::vector<std::string> units = UnitsOf(staged, keyword);
        if (units.empty()) units.push_back("");
        const int decimals = DecimalsOf(control);
        const double step = std::pow(10.0, -decimals);
        for (std::size_t u = 0; u < units.size(); ++u) {
            const std::array<double, 2> limits = LimitsIn(control, unit, static_cast<int>(u));
            const std::string given =
                units[u].empty() ? "" : std::string(unit->units) + "=" + units[u];
            const std::string in = units[u].empty() || control.count("LimitsInPoints") == 0
                                       ? ""
                                       : std::string(" ") + unit->words[u];
            for (int side = 0; side < 2; ++side)
                edges[units[u]][side].push_back(keyword + "=" + Typed(limits[side], decimals));
            // One step past one of the limits: the doors and the sides take turns, so that each
            // unit is tried past both limits and each door past both over the models.
            {
                const int side = static_cast<int>((turn / 2) % 2);
                const std::string past =
                    Typed(side == 0 ? limits[0] - step : limits[1] + step, decimals);
                const bool file = (turn++ % 2 == 1) || listEntries.count(keyword) != 0;
                const std::string rule = "(the window's control takes " +
                                         Limit(Typed(limits[0], decimals)) + " to " +
                                         Limit(Typed(limits[1], decimals)) + in + ")";
                OlderCommandLineCheck row =
                    Check(staged.model, staged.queue, {}, false, "", "",
                          keyword + (side == 0 ? " below " : " above ") + "its limit" +
                              (units[u].empty() ? "" : " in " + units[u]) +
                              (file ? " from a settings file" : " on the command line"));
                // A length read in its unit is named by its number; the copy count keeps the
                // rule both generations share.
                std::string refused =
                    keyword + "=" + (in.empty() ? past : Limit(past)) + in + " " + rule;
                if (keyword == "Copies") {
                    refused = "Copies=" + past + " is not a whole number from " +
                              Limit(Typed(limits[0], decimals)) + " to " +
                              Limit(Typed(limits[1], decimals));
                }
                if (file) {
                    row.settings =
                        SettingsFile((given.empty() ? "" : given + ";") + keyword + "=" + past);
                    row.logged = "job.settings refused: " + refused;
                } else {
                    if (!given.empty()) row.options.push_back(given);
                    row.options.push_back(keyword + "=" + past);
                    row.logged = "option refused: " + refused;
                }
                rows.push_back(row);
            }
        }
    }
    // The numbers at their limits print: the lower ones from the command line and the upper ones
    // from a settings file, or the other way round on the next model (the entries of the Special
    // Pages tab's list always from the file).
    for (auto& [units, sides] : edges) {
        for (int side = 0; side < 2; ++side) {
            const bool file = (modelIndex + static_cast<std::size_t>(side)) % 2 == 1;
            std::vector<std::string> options, settings;
            for (const std::string& number : sides[side]) {
                const std::string keyword = number.substr(0, number.find('='));
                const bool entry = listEntries.count(keyword) != 0;
                (file || entry ? settings : options).push_back(number);
            }
            if (!units.empty()) {
                const std::string given =
                    std::string(
                        LengthUnitOf(sides[side].front().substr(0, sides[side].front().find('=')))
                            ->units) +
                    "=" + units;
                (file ? settings : options).insert((file ? settings : options).begin(), given);
            }
            OlderCommandLineCheck row =
                Check(staged.model, staged.queue, options, true, "", "",
                      std::string("every number at its ") + (side == 0 ? "lower" : "upper") +
                          " limit" + (units.empty() ? "" : " in " + units) +
                          (file ? " from a settings file" : " on the command line"));
            std::string text;
            for (const std::string& setting : settings) text += (text.empty() ? "" : ";") + setting;
            if (!text.empty()) row.settings = SettingsFile(text);
            row.unlogged = "refused";
            rows.push_back(row);
        }
    }
}

// A unit given with the job converts the lengths no source of the job gives, as the window's
// switch converts them, so that a text job's margins stay at the queue's half inch: the first
// line at 36 points from the left, at a whole number of points from the top (half a centimetre
// would put it at 14.17, and 766.83 or so); with the unit alone on the command line, with a margin
// given in the new unit, with the margins of a settings file held in inches, and with the unit
// alone in a settings file. The tab margin stored in inches is shifted as before in millimetres.
void UnitGivenRowsOf(const StagedModel& staged, std::vector<OlderCommandLineCheck>& rows)
{
    constexpr const char* kMarginsKept = "\n36 [0-9]+ moveto \\(Quarterly report\\)";
    const std::vector<std::string> units = Options(staged.features, "MarginUnits");
    if (units.size() >= 2 && HasFeature(staged.features, "TopMargin")) {
        const std::string second = "MarginUnits=" + units[1];
        // The queue stores a custom size below its frame's limits: a paper of the list first.
        std::string paper;
        for (const char* size : {"QelPaperSize", "AdvPaperSize"}) {
            if (paper.empty() && !Options(staged.features, size).empty())
                paper = std::string(size) + "=" + Options(staged.features, size).front();
        }
        const auto add = [&](const std::string& name, std::vector<std::string> options,
                             const std::string& settings, const std::string& logged = "",
                             const std::string& inJob = kMarginsKept) {
            if (!paper.empty()) options.insert(options.begin(), paper);
            OlderCommandLineCheck row = Check(staged.model, staged.queue, std::move(options), true,
                                              logged, inJob, "margin unit " + name);
            row.printFile = "notes.txt";
            row.settings = settings;
            rows.push_back(row);
        };
        add("alone on the command line", {second}, "");
        add("with the top margin in it", {second, "TopMargin=1.27"}, "");
        add("with a settings file's margins in inches", {second},
            SettingsFile("MarginUnits=" + units[0] +
                         ";TopMargin=0.5;BottomMargin=0.5;LeftMargin=0.5;RightMargin=0.5"));
        add("alone in a settings file", {}, SettingsFile(second));
        // A left margin whose conversion has more decimals than its spin box shows (0.3 in is
        // 0.762 cm) is held to them as the window's switch holds it: 0.76 cm, the first line at
        // 21.54 points from the left. So is such a margin that a window saved before its switch
        // held it so, read from its file.
        const char* kLeftAtHeldMargin = "\n21\.54 [0-9.]+ moveto \\(Quarterly report\\)";
        add("with a settings file's margin converting to more decimals than shown", {second},
            SettingsFile("MarginUnits=" + units[0] + ";LeftMargin=0.3"),
            "converted to 0.76 centimetres", kLeftAtHeldMargin);
        add("in a settings file with a margin of more decimals than shown", {},
            SettingsFile(second + ";LeftMargin=0.762"),
            "LeftMargin=0.762 read as 0.76, as its spin box shows it", kLeftAtHeldMargin);
    }
    if (!StoredTabMargin(staged.features).empty()) {
        const std::string millimetres =
            "TabMarginUnits=" + Options(staged.features, "TabMarginUnits")[1];
        const char* shifted = "pre-cut-tabs-image-shift syntax=\"integer\">1270<";
        rows.push_back(
            Check(staged.model, staged.queue, {millimetres}, true,
                  "CustomTabMargin=0.5 inches of the queue converted to 12.7 millimetres", shifted,
                  "tab margin unit alone on the command line"));
        OlderCommandLineCheck file =
            Check(staged.model, staged.queue, {millimetres}, true, "", shifted,
                  "tab margin unit with a settings file's margin");
        file.settings =
            SettingsFile("TabMarginUnits=" + Options(staged.features, "TabMarginUnits")[0] +
                         ";CustomTabMargin=0.5");
        rows.push_back(file);
        // 0.33 in is 8.382 mm: held to the spin box's 8.38, converted or read from a file a
        // window saved before its switch held it so.
        const char* kHeldShift = "pre-cut-tabs-image-shift syntax=\"integer\">838<";
        OlderCommandLineCheck converted =
            Check(staged.model, staged.queue, {millimetres}, true, "converted to 8.38 millimetres",
                  kHeldShift, "tab margin unit with a file's margin converting to more decimals");
        converted.settings =
            SettingsFile("TabMarginUnits=" + Options(staged.features, "TabMarginUnits")[0] +
                         ";CustomTabMargin=0.33");
        rows.push_back(converted);
        OlderCommandLineCheck saved =
            Check(staged.model, staged.queue, {}, true,
                  "CustomTabMargin=8.382 read as 8.38, as its spin box shows it", kHeldShift,
                  "tab margin of more decimals than shown in a settings file");
        saved.settings = SettingsFile(millimetres + ";CustomTabMargin=8.382");
        rows.push_back(saved);
    }
}

// A select feature whose options are all whole numbers ("-3" to "3"), by its keyword; its options
// in order.
std::map<std::string, std::vector<long>> NumberedOptions(const std::string& features)
{
    std::map<std::string, std::vector<long>> numbered;
    const auto whole = [](const std::string& text) {
        const std::size_t digits = text.rfind('-', 0) == 0 ? 1 : 0;
        return text.size() > digits &&
               text.find_first_not_of("0123456789", digits) == std::string::npos;
    };
    const std::string feature = "<Feature Keyword=\"";
    for (std::size_t at = 0; (at = features.find(feature, at)) != std::string::npos; ++at) {
        const std::size_t begin = at + feature.size();
        const std::size_t close = features.find('>', begin);
        if (close == std::string::npos || features.compare(close, 8, "><Select") != 0) continue;
        const std::string keyword = features.substr(begin, features.find('"', begin) - begin);
        const std::vector<std::string> options = Options(features, keyword);
        std::vector<long> numbers;
        for (const std::string& option : options)
            if (whole(option)) numbers.push_back(std::stol(option));
        if (options.size() >= 2 && numbers.size() == options.size()) numbered[keyword] = numbers;
    }
    return numbered;
}

// Every select feature whose options are numbers takes the number given: each option's number
// prints its code (its lowest and highest, and the option of 2 written zero-padded), a number past
// the options is refused naming the feature, the value and the numbers, and so is the number of
// each place past the highest option (an option's place or value is no number of the feature's);
// the doors take turns. A model whose job writes the lightness only in a colour mode of its own
// (the second line's colour adjustment) is given it.
void NumberedOptionRowsOf(const StagedModel& staged, std::size_t modelIndex,
                          std::vector<OlderCommandLineCheck>& rows)
{
    std::size_t turn = modelIndex;
    for (const auto& numbered : NumberedOptions(staged.features)) {
        const std::string& keyword = numbered.first;
        const std::vector<long>& numbers = numbered.second;
        std::vector<std::string> needed;
        if (HasOption(staged.features, "ColorMode", "CCAdjustment"))
            needed.push_back("ColorMode=CCAdjustment");
        const long lowest = *std::min_element(numbers.begin(), numbers.end());
        const long highest = *std::max_element(numbers.begin(), numbers.end());
        const auto code = [&](long number) {
            const std::string n = std::to_string(number);
            return "(DensityControl |/Brightness |adjust-lightness[^>]*>)" + n + "[^0-9]";
        };
        const auto add = [&](const std::string& name, const std::string& value, bool accepted,
                             const std::string& inJob) {
            const bool file = turn++ % 2 == 1;
            OlderCommandLineCheck row = Check(
                staged.model, staged.queue, needed, accepted, "", inJob,
                keyword + " " + name + (file ? " from a settings file" : " on the command line"));
            const std::string refused = keyword + "=" + value + " (the feature takes the numbers " +
                                        std::to_string(lowest) + " to " + std::to_string(highest) +
                                        ")";
            if (file) {
                row.settings = SettingsFile(keyword + "=" + value);
                if (!accepted) row.logged = "job.settings refused: " + refused;
            } else {
                row.options.push_back(keyword + "=" + value);
                if (!accepted) row.logged = "option refused: " + refused;
            }
            rows.push_back(row);
        };
        add("lowest", std::to_string(lowest), true, code(lowest));
        add("highest", std::to_string(highest), true, code(highest));
        add("2 zero-padded", "00002", true, code(2));
        add("below the lowest", std::to_string(lowest - 1), false, "");
        const long places = static_cast<long>(numbers.size());
        for (long number = highest + 1; number <= std::max(highest + 1, places - 1); ++number)
            add("number " + std::to_string(number), std::to_string(number), false, "");
    }
}

std::vector<OlderCommandLineCheck> NumberLimitRows()
{
    std::vector<OlderCommandLineCheck> rows;
    for (std::size_t i = 0; i < StagedModels().size(); ++i) {
        NumberLimitRowsOf(StagedModels()[i], i, rows);
        UnitGivenRowsOf(StagedModels()[i], rows);
        NumberedOptionRowsOf(StagedModels()[i], i, rows);
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    NumberLimits, OlderCommandLineChecks,
    ::testing::ValuesIn(RowsIfSuiteMayRun("NumberLimits/OlderCommandLineChecks", NumberLimitRows)),
    RowName);

// Every number a staged model's window holds to limits has its rows in every unit, every model
// with a margin unit its unit rows, and the models the faults were found on are among them.
TEST(OlderCommandLineChecksCover, EveryNumberHasItsLimitsInEveryUnit)
{
    std::map<std::string, std::set<std::string>> names;
    for (const OlderCommandLineCheck& row : NumberLimitRows()) names[row.model].insert(row.name);
    const auto has = [&](const std::string& model, const std::string& prefix) {
        return std::any_of(names[model].begin(), names[model].end(),
                           [&](const std::string& name) { return name.rfind(prefix, 0) == 0; });
    };
    int margins = 0;
    for (const StagedModel& staged : StagedModels()) {
        for (const std::string& keyword : LimitedNumbers(staged)) {
            std::vector<std::string> units = UnitsOf(staged, keyword);
            if (units.empty()) units.push_back("");
            for (const std::string& unit : units) {
                const std::string in = unit.empty() ? "" : " in " + unit;
                EXPECT_TRUE(has(staged.model, keyword + " below its limit" + in) ||
                            has(staged.model, keyword + " above its limit" + in))
                    << staged.model << " " << keyword << in;
                EXPECT_TRUE(has(staged.model, "every number at its upper limit" + in))
                    << staged.model << in;
            }
        }
        if (Options(staged.features, "MarginUnits").size() >= 2) {
            ++margins;
            EXPECT_TRUE(has(staged.model, "margin unit alone on the command line")) << staged.model;
            EXPECT_TRUE(has(staged.model, "margin unit in a settings file with a margin of more"))
                << staged.model;
        }
    }
    EXPECT_GE(margins, 40);
    const auto pastIn = [&](const std::string& model, const std::string& side,
                            const std::string& unit) {
        return std::any_of(names[model].begin(), names[model].end(), [&](const std::string& name) {
            return name.find("Margin " + side + " its limit in " + unit) != std::string::npos;
        });
    };
    for (const char* model :
         {"OpalisK17", "OpalisK18", "OpalisK19", "OpalisK20", "RavelR13", "RavelR14", "RavelR15",
          "RavelR16", "RavelR17", "RavelR18", "RavelR19", "RavelR20", "RavelR21"}) {
        EXPECT_TRUE(pastIn(model, "above", "MarginCentimeters")) << model;
        EXPECT_TRUE(pastIn(model, "above", "MarginInches")) << model;
        EXPECT_TRUE(has(model, "every number at its upper limit in MarginCentimeters")) << model;
    }
    for (const char* model : {"OpalisK5", "OpalisK6", "OpalisK10", "TintaraT3"})
        EXPECT_TRUE(has(model, "LightenDarken 2 zero-padded")) << model;
    EXPECT_TRUE(has("TintaraT3", "tab margin unit alone"));
    EXPECT_TRUE(has("TintaraT3", "tab margin of more decimals than shown"));
}

// The margins in the model's own window: in each unit its MarginUnits offers (chosen as a user
// does, the window's switch converting), each margin's spin box typed one step past its limits
// holds the limits the command line and a settings file take (NumberLimits/ above); then a margin
// whose conversion has more decimals than its spin box shows is switched each way (1 cm is
// 0.3937 in, 0.3 in is 0.762 cm), and the spin box shows it to its decimals, as it holds it; and,
// where the window has the pre-cut tab set-up with its unit, a tab margin of 0.33 in switched to
// millimetres (8.382) shows 8.38. The settings the queue settings window then saves (the top
// margin at its upper limit in the last unit, the left and right margins so converted, the tab
// margin) print from a settings file given with a job (-os) as the job's window prints the same
// choices: its first line where the window's job has it, on as many pages, with the same tab
// shift. One row a model whose window shows the margins with their unit.
struct MarginWindow {
    std::string model, queue;
    std::string typed;  // the script's choices: each unit, each margin past its limits
    // What the row cannot make from the model's window documents (a tab set-up the test does not
    // know how to open); empty when the row is whole.
    std::string missing;
};

void PrintTo(const MarginWindow& row, std::ostream* out)
{
    *out << row.model;
}

// The script line that chooses the page of the window's tabs a widget stands on; "" where it
// stands on none.
std::string ChoosePageOf(const std::string& gui, const std::string& widget)
{
    const std::size_t at = gui.find("Name=\"" + widget + "\"");
    const std::size_t page = gui.rfind("<NotebookPage Name=\"", at);
    const std::size_t tabs = gui.rfind("<NotebookSet Name=\"", at);
    if (at == std::string::npos || page == std::string::npos || tabs == std::string::npos ||
        gui.find("</NotebookPage>", page) < at)
        return "";
    const auto name = [&](std::size_t from) {
        const std::size_t begin = gui.find('"', from) + 1;
        return gui.substr(begin, gui.find('"', begin) - begin);
    };
    return "choose " + ScriptWord(name(tabs)) + " " + ScriptWord(name(page)) + "\n";
}

// The dialogs that hold a tab margin with its unit, what opens each (the paper type that asks for
// the tab set-up) and its OK.
struct TabMarginDialog {
    const char* dialog;
    const char* opener;
    const char* ok;
};
constexpr TabMarginDialog kTabMarginDialogs[] = {
    {"MainPreCutTabSetupDialog", "SMType_Precut", "Main Tab Ok Button"},
};

// The script lines that set the tab margin in its set-up, where the window has one with its unit:
// 0.33 in, switched to millimetres, shows 8.38 (8.382 held to the spin box's decimals).
void TypeTheTabMargin(const StagedModel& staged, MarginWindow& row)
{
    const auto margin = Widget(staged.gui, "SpinBox", "CustomTabMargin");
    const std::vector<std::string> units = Options(staged.features, "TabMarginUnits");
    const std::vector<std::string> shifts = Options(staged.features, "TabMarginShift");
    if (margin.empty() || units.size() < 2 || shifts.empty() ||
        Widget(staged.gui, "RadioButton", "TabMarginUnits").empty())
        return;
    const std::size_t at = staged.gui.find("Name=\"CustomTabMargin\"");
    const std::size_t dialog = staged.gui.rfind("<DialogWindow Name=\"", at);
    const std::string name =
        dialog == std::string::npos
            ? ""
            : staged.gui.substr(dialog + 20, staged.gui.find('"', dialog + 20) - dialog - 20);
    const TabMarginDialog* known = nullptr;
    for (const TabMarginDialog& one : kTabMarginDialogs)
        if (name == one.dialog) known = &one;
    if (known == nullptr) {
        row.missing = "the tab margin's set-up " + name + " (what opens it)";
        return;
    }
    const int decimals = DecimalsOf(margin);
    row.typed += ChoosePageOf(staged.gui, known->opener) + "press " + known->opener + "\nexpect " +
                 known->dialog + " shown\nchoose TabMarginShift " + shifts.back() +
                 "\nchoose TabMarginUnits " + units[0] + "\ntype CustomTabMargin 0.33" +
                 "\nchoose TabMarginUnits " + units[1] +
                 "\nexpect CustomTabMargin = " + Limit(Typed(0.33 * 25.4, decimals)) + "\npress " +
                 ScriptWord(known->ok) + "\n";
}

std::vector<MarginWindow> MarginWindows()
{
    std::vector<MarginWindow> rows;
    constexpr const char* kMargins[] = {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin"};
    for (const StagedModel& staged : StagedModels()) {
        const std::vector<std::string> units = Options(staged.features, "MarginUnits");
        const auto top = NumberControl(staged, "TopMargin");
        if (units.size() < 2 || top.empty() ||
            Widget(staged.gui, "ComboBoxMain", "MarginUnits").empty())
            continue;
        MarginWindow row{staged.model, staged.queue, "", ""};
        TypeTheTabMargin(staged, row);
        // The margins of the text options dialog are typed with the dialog open.
        const std::size_t dialog = staged.gui.find("<DialogWindow Name=\"TextOptionsDialog\"");
        const bool inDialog =
            dialog != std::string::npos && staged.gui.find("Name=\"TopMargin\"", dialog) <
                                               staged.gui.find("</DialogWindow>", dialog);
        if (inDialog) {
            // The button stands on a page of the window's tabs: that page is chosen first.
            row.typed += ChoosePageOf(staged.gui, "Text Options Button");
            row.typed += "press \"Text Options Button\"\n";
        }
        const LengthUnitOfModel* unit = LengthUnitOf("TopMargin");
        std::array<double, 2> last{};
        for (std::size_t u = 0; u < 2; ++u) {
            row.typed += "choose MarginUnits " + units[u] + "\n";
            for (const char* margin : kMargins) {
                const auto control = NumberControl(staged, margin);
                const int decimals = DecimalsOf(control);
                const double step = std::pow(10.0, -decimals);
                last = LimitsIn(control, unit, static_cast<int>(u));
                row.typed += std::string("type ") + margin + " " + Typed(last[1] + step, decimals) +
                             "\nexpect " + margin + " = " + Limit(Typed(last[1], decimals)) +
                             "\ntype " + margin + " " + Typed(last[0] - step, decimals) +
                             "\nexpect " + margin + " = " + Limit(Typed(last[0], decimals)) + "\n";
            }
        }
        // Converted each way, a margin shows what its spin box holds: to its decimals.
        const int decimals = DecimalsOf(NumberControl(staged, "RightMargin"));
        const auto held = [&](double value) {
            return std::strtod(Typed(value, decimals).c_str(), nullptr);
        };
        const double rightInInches = held(1.0 / unit->perInch);
        row.typed +=
            "type RightMargin 1\nchoose MarginUnits " + units[0] +
            "\nexpect RightMargin = " + Limit(Typed(rightInInches, decimals)) +
            "\ntype LeftMargin 0.3\nchoose MarginUnits " + units[1] +
            "\nexpect LeftMargin = " + Limit(Typed(0.3 * unit->perInch, decimals)) +
            "\nexpect RightMargin = " + Limit(Typed(rightInInches * unit->perInch, decimals)) +
            "\n";
        row.typed += "type TopMargin " + Typed(last[1], 2) + "\n";
        if (inDialog) row.typed += "press \"TextOptions Ok Button\"\n";
        rows.push_back(row);
    }
    return rows;
}

// The sample queues as they are: the settings the window saves hold their paper.
class OlderMarginWindows : public OlderSampleQueuesTest<MarginWindow, false> {};

// The first line a text job sets, how many pages it has, and its pre-cut tab shift ("" where it
// has none).
std::tuple<std::string, std::size_t, std::string> FirstLineAndPages(const std::string& job)
{
    static const std::regex line("\n([-0-9.]+ [-0-9.]+) moveto \\(");
    static const std::regex shift("pre-cut-tabs-image-shift[^>]*>([-0-9]+)<");
    std::smatch match, shifted;
    std::size_t pages = 0;
    for (std::size_t at = 0; (at = job.find("showpage", at)) != std::string::npos; ++at) ++pages;
    return {std::regex_search(job, match, line) ? std::string(match[1]) : "", pages,
            std::regex_search(job, shifted, shift) ? std::string(shifted[1]) : ""};
}

TEST_P(OlderMarginWindows, TheMarginsTheWindowTakesAreThoseTheDoorsTakeAndItsSettingsPrintSo)
{
    ASSERT_NE(installation, nullptr);
    const MarginWindow& row = GetParam();
    ASSERT_TRUE(row.missing.empty()) << "no row can be made for " << row.missing;
    RunResult run;
    fs::remove(installation->root() / ".settings");
    std::string transcript =
        RunOlderScript(*installation, *environment, {"-MS", row.queue},
                       row.typed + "press \"Save Queue Settings Button\"\n", run);
    ASSERT_TRUE(ScriptRanThrough(*installation, run, transcript));
    ASSERT_TRUE(fs::exists(installation->root() / ".settings")) << installation->log();
    fs::rename(installation->root() / ".settings", installation->root() / "margins.settings");
    run = PrintWithoutWindow(*installation, *environment, row.queue,
                             {"s=" + (installation->root() / "margins.settings").string()},
                             "notes.txt", kUser);
    ASSERT_EQ(run.exitStatus, 0) << installation->log();
    const auto fromFile = FirstLineAndPages(installation->readFile("spooler/job"));
    fs::remove(installation->root() / "spooler" / "job");
    transcript =
        RunOlderScript(*installation, *environment,
                       {"-d" + row.queue + "-window", std::string("-u") + kUser, "notes.txt"},
                       row.typed + "press \"Print Button\"\n", run);
    ASSERT_TRUE(ScriptRanThrough(*installation, run, transcript));
    ASSERT_TRUE(fs::exists(installation->root() / "spooler" / "job")) << installation->log();
    const auto fromWindow = FirstLineAndPages(installation->readFile("spooler/job"));
    EXPECT_FALSE(std::get<0>(fromWindow).empty());
    EXPECT_EQ(fromFile, fromWindow);
    // The window's tab set-up was typed: its shift is in both jobs.
    if (row.typed.find("CustomTabMargin") != std::string::npos)
        EXPECT_FALSE(std::get<2>(fromWindow).empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryModel, OlderMarginWindows,
    ::testing::ValuesIn(RowsIfSuiteMayRun("EveryModel/OlderMarginWindows", MarginWindows)),
    [](const ::testing::TestParamInfo<MarginWindow>& info) { return info.param.model; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OlderMarginWindows);

// Every model whose window shows the margins with their unit has its row, the model whose window
// has the tab margin with its unit with that margin too.
TEST(OlderCommandLineChecksCover, EveryMarginUnitOfAWindowHasItsRow)
{
    const std::vector<MarginWindow> rows = MarginWindows();
    EXPECT_GE(rows.size(), 40u);
    const auto t3 = std::find_if(rows.begin(), rows.end(),
                                 [](const MarginWindow& row) { return row.model == "TintaraT3"; });
    ASSERT_NE(t3, rows.end());
    EXPECT_NE(t3->typed.find("type CustomTabMargin"), std::string::npos) << t3->missing;
}

// The LAN fax send time is a time of the 12-hour clock, whichever door gives it: the fax window's
// spin boxes take hours 1 to 12 and minutes 0 to 59 (most models' feature definitions take up to
// 999 or 9999, the Tintara T3's and Opalis K10's hour 0), and so do the command line and a settings
// file, the window built or not. Every staged model with the send time's features has its rows;
// the doors take turns model by model. (A fax job without a window has no recipients and ends 1
// anyway: a row reads its refusal's line. The jobs at the limits are the window's:
// OlderWindowLists' TheFaxSendTimeIsAClockTimeThroughEveryDoor.)
const std::set<std::string> kFaxWindowBeforeTheCommandLine = {"OpalisK14", "OpalisK15",
                                                              "OpalisK16"};
std::vector<OlderCommandLineCheck> SendTimeRows()
{
    struct Tried {
        const char* name;
        const char* keyword;
        const char* value;
        const char* rule;
    };
    const Tried tried[] = {
        {"send hour 0", "SendAtHr", "0", "takes 1 to 12"},
        {"send hour 13", "SendAtHr", "13", "takes 1 to 12"},
        {"send hour 998", "SendAtHr", "998", "takes 1 to 12"},
        {"send minute 60", "SendAtMin", "60", "takes 0 to 59"},
        {"send minute 7.5", "SendAtMin", "7.5", "takes whole numbers"},
    };
    std::vector<OlderCommandLineCheck> rows;
    for (std::size_t i = 0; i < StagedModels().size(); ++i) {
        const StagedModel& staged = StagedModels()[i];
        if (!HasFeature(staged.features, "SendAtHr") || !HasFeature(staged.features, "SendAtMin"))
            continue;
        for (std::size_t t = 0; t < std::size(tried); ++t) {
            const bool file = (i + t) % 2 == 1;
            OlderCommandLineCheck row =
                NumberRefused(staged,
                              std::string(tried[t].name) +
                                  (file ? " from a settings file" : " on the command line"),
                              {}, tried[t].keyword, tried[t].value, "", file);
            // The fax window's spin box, or the window's where the model's start-up built it.
            row.logged =
                (file ? "job.settings refused: " : "option refused: ") +
                std::string(tried[t].keyword) + "=" + tried[t].value + " (the " +
                (kFaxWindowBeforeTheCommandLine.count(staged.model) != 0 ? "window's"
                                                                         : "fax window's") +
                " control " + tried[t].rule + ")";
            rows.push_back(row);
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(SendTimes, OlderCommandLineChecks,
                         ::testing::ValuesIn(RowsIfSuiteMayRun("SendTimes/OlderCommandLineChecks",
                                                               SendTimeRows)),
                         RowName);

// The booklet layout without a window. Most models' start-up takes PageLayout off the command line
// (their booklet is their window's choice): the command line's booklet is refused, the log saying
// why and where the choice comes from (the settings the window saves), never pointing to
// BookletCreation, which makes no booklet without it. The Tintara T3, the Opalis K14 to K16 and the
// Ravel R7 take it. The Ravel R8 to R11 print no booklet without a window: a settings file asking
// for one prints the pages as they are, the log naming the booklet left out. Every staged model
// whose PageLayout offers the booklet has its rows.
const std::set<std::string> kBookletOnTheCommandLine = {"TintaraT3", "OpalisK14", "OpalisK15",
                                                        "OpalisK16", "RavelR7"};
const std::set<std::string> kNoBookletWithoutAWindow = {"RavelR8", "RavelR9", "RavelR10",
                                                        "RavelR11"};
std::vector<OlderCommandLineCheck> PageLayoutRows()
{
    std::vector<OlderCommandLineCheck> rows;
    for (const StagedModel& staged : StagedModels()) {
        if (!HasOption(staged.features, "PageLayout", "BookletLayout")) continue;
        // The queue stores a custom size, on which no booklet is made: a paper of the list first.
        std::string paper;
        for (const char* size : {"QelPaperSize", "AdvPaperSize"}) {
            const std::vector<std::string> sizes = Options(staged.features, size);
            if (sizes.empty()) continue;
            paper = std::string(size) + "=" + sizes.front();
            break;
        }
        const bool taken = kBookletOnTheCommandLine.count(staged.model) != 0;
        OlderCommandLineCheck row =
            Check(staged.model, staged.queue, {paper, "PageLayout=BookletLayout"}, taken,
                  taken ? ""
                        : "option refused: PageLayout=BookletLayout is set in the window only "
                          "on this model (a settings file the window saved carries it",
                  "", "booklet on the command line");
        if (!taken) row.unlogged = "BookletCreation";
        rows.push_back(row);
        if (kNoBookletWithoutAWindow.count(staged.model) == 0) continue;
        OlderCommandLineCheck file =
            Check(staged.model, staged.queue, {}, true,
                  "PageLayout=BookletLayout is left out: this model imposes a booklet only in a "
                  "job printed from its window",
                  "", "booklet from a settings file left out");
        file.settings = SettingsFile(paper + ";PageLayout=BookletLayout");
        rows.push_back(file);
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(PageLayout, OlderCommandLineChecks,
                         ::testing::ValuesIn(RowsIfSuiteMayRun("PageLayout/OlderCommandLineChecks",
                                                               PageLayoutRows)),
                         RowName);

// A rule of a model's feature definition: its type, tests and actions as K=V.
struct Rule {
    std::string type;
    std::vector<std::pair<std::string, std::string>> tests;  // State="Equal" only
    std::vector<std::pair<std::string, std::string>> actions;
    bool otherTests = false;  // a test other than Equal
};

std::vector<Rule> Rules(const std::string& features)
{
    std::vector<Rule> rules;
    static const std::regex constraint(
        R"re(<Constraint Type="([A-Z_]+)">([\s\S]*?)</Constraint>)re");
    static const std::regex test(R"re(<Test Keyword="([^"]+)" State="([^"]+)" Value="([^"]+)")re");
    static const std::regex action(R"re(<Action Keyword="([^"]+)" Value="([^"]+)")re");
    for (auto it = std::sregex_iterator(features.begin(), features.end(), constraint);
         it != std::sregex_iterator(); ++it) {
        Rule rule;
        rule.type = (*it)[1];
        const std::string body = (*it)[2];
        for (auto t = std::sregex_iterator(body.begin(), body.end(), test);
             t != std::sregex_iterator(); ++t) {
            if ((*t)[2] == "Equal")
                rule.tests.emplace_back((*t)[1], (*t)[3]);
            else
                rule.otherTests = true;
        }
        for (auto a = std::sregex_iterator(body.begin(), body.end(), action);
             a != std::sregex_iterator(); ++a)
            rule.actions.emplace_back((*a)[1], (*a)[2]);
        rules.push_back(rule);
    }
    return rules;
}

// The rule a settings file meets on a model, as its data has it: a transparency's duplex
// disabled, or made one-sided; else an option an installable option's setting disables. None
// for a model without such a rule.
std::optional<Rule> RuleAFileMeets(const std::string& features)
{
    const std::vector<Rule> rules = Rules(features);
    const auto transparency = [](const Rule& rule) {
        return !rule.tests.empty() &&
               rule.tests.front().second.find("Transparency") != std::string::npos;
    };
    for (const Rule& rule : rules) {
        if (rule.type == "DISABLE_ENABLE_SELECTION" && rule.tests.size() == 1 && !rule.otherTests &&
            transparency(rule) && rule.actions.front().first == "Duplex")
            return rule;
    }
    for (const Rule& rule : rules) {
        if (rule.type == "FORCE_SELECTION_AND_DISABLE" && transparency(rule) &&
            rule.actions.front().first == "Duplex")
            return rule;
    }
    // An option an installable option disables, which no rule selects another for (a third tray
    // the Opalis K10's rules put back to automatic is their choice, logged, not a refusal).
    const auto selected = [&](const std::string& keyword) {
        return std::any_of(rules.begin(), rules.end(), [&](const Rule& rule) {
            return rule.type.rfind("FORCE_", 0) == 0 &&
                   std::any_of(rule.actions.begin(), rule.actions.end(),
                               [&](const auto& action) { return action.first == keyword; });
        });
    };
    for (const Rule& rule : rules) {
        if (rule.type == "DISABLE_ENABLE_SELECTION" && rule.tests.size() == 1 && !rule.otherTests &&
            rule.tests.front().first.rfind("InstOpt", 0) == 0 &&
            !selected(rule.actions.front().first))
            return rule;
    }
    return std::nullopt;
}

// A settings file given with the job meets the model's rules as the command line does: an option
// they disable refuses the file, naming it and the rule; an option they change prints as they
// have it, the change logged.
void SettingsFileRuleRows(const StagedModel& staged, std::vector<OlderCommandLineCheck>& rows)
{
    const std::optional<Rule> rule = RuleAFileMeets(staged.features);
    if (!rule) return;
    const auto& [tested, testValue] = rule->tests.front();
    auto [target, value] = rule->actions.front();
    const bool forces = rule->type == "FORCE_SELECTION_AND_DISABLE";
    if (forces) {
        // Another duplex than the one the rule forces.
        for (const std::string& option : Options(staged.features, target))
            if (option != value) {
                value = option;
                break;
            }
    }
    OlderCommandLineCheck row =
        Check(staged.model, staged.queue, {}, forces, "", forces ? "/Duplex false|one-sided" : "",
              "settings file meets the rule on " + target);
    row.settings = SettingsFile(tested + "=" + testValue + ";" + target + "=" + value);
    row.logged = forces ? target + "=" + value + " changed to " + rule->actions.front().second
                        : "job.settings refused: " + target + "=" + value +
                              " is not allowed by the model's rules";
    row.unlogged = "option refused: s";
    rows.push_back(row);
}

// A feature's default as its definition names it.
std::string DefaultOf(const std::string& features, const std::string& keyword)
{
    const std::regex named("<Feature Keyword=\"" + keyword + "\" Default=\"([^\"]*)\"");
    std::smatch match;
    return std::regex_search(features, match, named) ? std::string(match[1]) : "";
}

// The option of a feature at a place of its definition ("" when it has none there).
std::string OptionAt(const std::string& features, const std::string& keyword, std::size_t place)
{
    const std::vector<std::string> options = Options(features, keyword);
    return place < options.size() ? options[place] : "";
}

// What a model's window derives in its callbacks from another choice, derived from what a job
// gives without it, through the command line and a settings file alike:
// - a custom size too small for the duplex unit (the Tintara T4's CustomSizeDuplex, of its size
//   menu and its custom size's OK): one-sided below 5.5 x 8.3 inches, two-sided at 6 x 9;
// - line C's accounting that sends every code takes the default codes (its system list sets
//   AcctPrompt; the Opalis K14 to K16);
// - colour accounting's forced black and white sets the colour mode (its set-up's OK).
void DerivedFeatureRows(const StagedModel& staged, std::vector<OlderCommandLineCheck>& rows)
{
    const std::string& features = staged.features;
    const auto both = [&](const std::string& name, const std::vector<std::string>& options,
                          const std::string& logged, const std::string& inJob) {
        rows.push_back(Check(staged.model, staged.queue, options, true, logged, inJob,
                             name + " on the command line"));
        OlderCommandLineCheck file = Check(staged.model, staged.queue, {}, true, logged, inJob,
                                           name + " from a settings file");
        std::string settings;
        for (const std::string& option : options)
            settings += (settings.empty() ? "" : ";") + option;
        file.settings = SettingsFile(settings);
        rows.push_back(file);
    };
    if (HasFeature(features, "CustomSizeDuplex")) {
        const std::vector<std::string> sizes = Options(features, "QelPaperSize");
        const std::string duplex = OptionAt(features, "Duplex", 1);
        const auto custom = [&](const char* width, const char* height) {
            return std::vector<std::string>{
                "QelPaperSize=" + sizes.back(), "PaperUnits=" + OptionAt(features, "PaperUnits", 0),
                std::string("CustomPaperWidth=") + width,
                std::string("CustomPaperHeight=") + height, "Duplex=" + duplex};
        };
        both("custom size 5 x 8 in one-sided", custom("5", "8"),
             "Duplex=" + duplex + " changed to " + OptionAt(features, "Duplex", 0),
             "one-sided|/Duplex false");
        rows.push_back(Check(staged.model, staged.queue, custom("6", "9"), true, "",
                             "two-sided-long-edge|/Duplex true",
                             "custom size 6 x 9 in two-sided on the command line"));
    }
    // Line C's models (Opalis K14 to K16): their accounting set-up's system list derives it.
    if (staged.model == "OpalisK14" || staged.model == "OpalisK15" || staged.model == "OpalisK16") {
        both("accounting sending every code takes the default codes",
             {"JBAEnabled=SendAll", "DefUserID=u1", "DefAcctID=77", "DefBillingID=88"},
             "AcctPrompt=PromptforEveryJob changed to DefAcctCodes", "@JOAU=u1");
    }
    // A model printing black and white by default (the Opalis K11) has nothing to derive.
    if (HasOption(features, "AcctColorModeSwitch", "AcctColorModeForceBW") &&
        DefaultOf(features, "ColorMode") != "CCBlackAndWhite") {
        // With the default user ID the set-up's OK needs.
        both("colour accounting forcing black and white",
             {"JBAEnabled=" + OptionAt(features, "JBAEnabled", 1),
              "AcctColorModeSwitch=AcctColorModeForceBW", "DefUserID=u1"},
             "ColorMode=" + DefaultOf(features, "ColorMode") + " changed to CCBlackAndWhite", "");
    }
}

std::vector<OlderCommandLineCheck> RuleAndDerivedRows()
{
    std::vector<OlderCommandLineCheck> rows;
    for (const StagedModel& staged : StagedModels()) {
        SettingsFileRuleRows(staged, rows);
        DerivedFeatureRows(staged, rows);
    }
    // The Opalis Pro K2 with two lower trays takes no third tray from a file either.
    const auto pro = std::find_if(StagedModels().begin(), StagedModels().end(),
                                  [](const StagedModel& m) { return m.model == "OpalisProK2"; });
    if (pro != StagedModels().end()) {
        OlderCommandLineCheck row = Check(
            pro->model, pro->queue, {}, false,
            "job.settings refused: AdvPaperTray=AdvTray3 is not allowed by the model's rules "
            "(DISABLE_ENABLE_SELECTION InstOptLowerTrays=TwoPaperTrays -> AdvPaperTray=AdvTray3",
            "", "settings file third tray of two");
        row.settings = SettingsFile("InstOptLowerTrays=TwoPaperTrays;AdvPaperTray=AdvTray3");
        rows.push_back(row);
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(RulesAndDerived, OlderCommandLineChecks,
                         ::testing::ValuesIn(RowsIfSuiteMayRun(
                             "RulesAndDerived/OlderCommandLineChecks", RuleAndDerivedRows)),
                         RowName);

// Every staged model with a rule a settings file can meet has its row, and every model that
// derives a feature its rows.
TEST(OlderCommandLineChecksCover, EveryRuleAndDerivedFeatureHasItsRows)
{
    std::map<std::string, std::set<std::string>> names;
    for (const OlderCommandLineCheck& row : RuleAndDerivedRows()) names[row.model].insert(row.name);
    const auto has = [&](const std::string& model, const std::string& prefix) {
        return std::any_of(names[model].begin(), names[model].end(),
                           [&](const std::string& name) { return name.rfind(prefix, 0) == 0; });
    };
    for (const StagedModel& staged : StagedModels()) {
        if (RuleAFileMeets(staged.features))
            EXPECT_TRUE(has(staged.model, "settings file meets the rule")) << staged.model;
        // Every feature the model's data derives from the custom size ("CustomSize...").
        static const std::regex derived(R"re(<Feature Keyword="(CustomSize[^"]*)")re");
        std::smatch match;
        if (std::regex_search(staged.features, match, derived)) {
            EXPECT_EQ(match[1], "CustomSizeDuplex") << staged.model;
            EXPECT_TRUE(has(staged.model, "custom size 5 x 8")) << staged.model;
        }
        if (HasFeature(staged.features, "AcctColorModeSwitch") &&
            DefaultOf(staged.features, "ColorMode") != "CCBlackAndWhite")
            EXPECT_TRUE(has(staged.model, "colour accounting forcing")) << staged.model;
    }
    for (const char* model :
         {"RavelR5", "TintaraT4", "RavelR12", "RavelR7", "OpalisK7", "TintaraT2", "RavelR4",
          "OpalisK12", "OpalisK13", "OpalisK8", "RavelR6"})
        EXPECT_TRUE(has(model, "settings file meets the rule")) << model;
    for (const char* model : {"OpalisK14", "OpalisK15", "OpalisK16"})
        EXPECT_TRUE(has(model, "accounting sending every code")) << model;
}

}  // namespace
}  // namespace kest::e2e
