// What the window checks, the command line and the settings files given with a job check the same
// way: every staged older model's sample queue run without a window, one run a row, a value the
// window would not take refused (status 1, a log line naming the value and the rule, nothing sent)
// and one it takes printed as asked. The rows come from the staged models' documents, so a model
// that has the field gets its rows; one whose rows cannot be made fails.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;

// One run of a model's sample queue without a window.
struct CommandLineCheck {
    std::string model;  // the model's folder, its plugin's name
    std::string queue;  // its sample queue
    // The -o options in order; "s=K=V;K=V" gives a settings file holding those features.
    std::vector<std::string> options;
    bool accepted;       // printed with status 0; else refused: status 1, nothing sent
    std::string logged;  // a text of the log ("" none)
    std::string inJob;   // a pattern the job sent matches ("" none)
    std::string name;    // the row's name
};

void PrintTo(const CommandLineCheck& row, std::ostream* out)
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
void FolderRows(const StagedModel& staged, std::vector<CommandLineCheck>& rows)
{
    const auto folderEntry = Widget(staged.gui, "TextEntry", "STMMailbox");
    if (folderEntry.empty()) return;
    const std::vector<std::string> saved =
        Joined(Enabling(staged.features, "Saved"), {"JobType=Saved"});
    const auto add = [&](const std::string& name, const std::vector<std::string>& options,
                         bool accepted, const std::string& logged, const std::string& inJob) {
        rows.push_back(
            {staged.model, staged.queue, Joined(saved, options), accepted, logged, inJob, name});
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

// The IDs an accounting system sends with the default codes: an empty default user ID takes the
// login name, as the set-up dialog fills it in; the dialog's OK takes no empty account or billing
// ID and no user ID of blanks.
void AccountingRows(const StagedModel& staged, std::vector<CommandLineCheck>& rows)
{
    if (!HasOption(staged.features, "JBAEnabled", "SendUserOnly") ||
        !HasOption(staged.features, "AcctPrompt", "DefAcctCodes"))
        return;
    const auto add = [&](const std::string& name, const std::string& system,
                         const std::vector<std::string>& ids, bool accepted,
                         const std::string& logged, const std::string& inJob) {
        rows.push_back({staged.model, staged.queue,
                        Joined({"JBAEnabled=" + system, "AcctPrompt=DefAcctCodes"}, ids), accepted,
                        logged, inJob, name});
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
}

// Fields of the other dialogs the window holds to its controls: a secure print passcode longer
// than the secure dialog's entry, the first name or passcode entry of a job type's dialog past its
// length, and a delay hour below the delay dialog's spin box.
void JobTypeDialogRows(const StagedModel& staged, std::vector<CommandLineCheck>& rows)
{
    const auto secureEntry = Widget(staged.gui, "TextEntry", "PassCode");
    if (!secureEntry.empty() && HasOption(staged.features, "JobType", "Secure")) {
        const int longest = std::stoi(secureEntry.at("SetMaximum"));
        rows.push_back({staged.model,
                        staged.queue,
                        {"JobType=Secure", "Secure=" + std::string(longest + 1, '7')},
                        false,
                        "Secure=**** refused",
                        "",
                        "secure passcode longer than the entry"});
    }
    for (const char* field : {"ProofJobName", "SavedFilename", "PersonalJobName", "STMJobName",
                              "SecureSavedPassCode", "PersonalPassCode", "PWPassCode"}) {
        const auto entry = Widget(staged.gui, "TextEntry", field);
        if (entry.empty() || !HasFeature(staged.features, field)) continue;
        const int longest = std::stoi(entry.at("SetMaximum"));
        const bool secret = std::string(field).find("PassCode") != std::string::npos;
        rows.push_back(
            {staged.model,
             staged.queue,
             {std::string(field) + "=" + std::string(longest + 1, '7')},
             false,
             std::string(field) + "=" + (secret ? "****" : std::string(longest + 1, '7')) +
                 " (the window's entry takes at most " + std::to_string(longest) + " characters)",
             "",
             std::string(field) + " past its entry"});
        break;
    }
    const auto hour = Widget(staged.gui, "SpinBox", "PKeyDelayHr");
    if (!hour.empty() && HasFeature(staged.features, "PKeyDelayHr") &&
        hour.count("AdjLowerLimit") != 0) {
        const int lowest = std::stoi(hour.at("AdjLowerLimit"));
        rows.push_back({staged.model,
                        staged.queue,
                        {"PKeyDelayHr=" + std::to_string(lowest - 1)},
                        false,
                        "PKeyDelayHr=" + std::to_string(lowest - 1) +
                            " (the window's control takes " + std::to_string(lowest) + " to " +
                            hour.at("AdjUpperLimit") + ")",
                        "",
                        "delay hour below the spin box"});
    }
}

std::vector<CommandLineCheck> DialogFieldRows()
{
    std::vector<CommandLineCheck> rows;
    for (const StagedModel& staged : StagedModels()) {
        FolderRows(staged, rows);
        AccountingRows(staged, rows);
        JobTypeDialogRows(staged, rows);
    }
    return rows;
}

class OlderCommandLineChecks : public ::testing::TestWithParam<CommandLineCheck> {
  protected:
    static void SetUpTestSuite()
    {
        installation = new Installation;
        std::string missing;
        if (!UseEveryStagedOlderModel(*installation, missing)) {
            ADD_FAILURE() << "not staged: " << missing;
            return;
        }
        std::string queues;
        for (const StagedModel& staged : StagedModels()) {
            const std::string conf =
                ReadText(fs::path(KEST_MODELS_DIR) / "older" / staged.model / "sample-queues.conf");
            queues += conf + "\n";
            for (const std::string& transmit : QueueNames(conf, "transmit"))
                fs::create_directories(installation->root() / "spool" / transmit);
        }
        installation->writeQueues(queues);
        environment = new std::map<std::string, std::string>(OlderPrinting(*installation, ""));
        installation->writeFile("job.ps", kTwoPagePostScript);
    }
    static void TearDownTestSuite()
    {
        delete environment;
        delete installation;
        environment = nullptr;
        installation = nullptr;
    }

    static Installation* installation;
    static std::map<std::string, std::string>* environment;
};
Installation* OlderCommandLineChecks::installation = nullptr;
std::map<std::string, std::string>* OlderCommandLineChecks::environment = nullptr;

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

TEST_P(OlderCommandLineChecks, TheWindowsCheckHoldsWithoutAWindow)
{
    ASSERT_NE(installation, nullptr);
    const CommandLineCheck& row = GetParam();
    std::vector<std::string> options;
    for (const std::string& option : row.options) {
        if (option.rfind("s=", 0) != 0) {
            options.push_back(option);
            continue;
        }
        installation->writeFile("given.settings", SettingsFile(option.substr(2)));
        options.push_back("s=" + (installation->root() / "given.settings").string());
    }
    const RunResult run =
        PrintWithoutWindow(*installation, *environment, row.queue, options, "job.ps", kUser);
    const std::string log = installation->log();
    const fs::path job = installation->root() / "spooler" / "job";
    if (!row.accepted) {
        EXPECT_EQ(run.exitStatus, 1) << log;
        EXPECT_FALSE(fs::exists(job)) << "sent all the same";
    } else {
        EXPECT_EQ(run.exitStatus, 0) << log;
        ASSERT_TRUE(fs::exists(job)) << log;
        if (!row.inJob.empty())
            EXPECT_TRUE(
                std::regex_search(installation->readFile("spooler/job"), std::regex(row.inJob)))
                << row.inJob << "\n"
                << installation->readFile("spooler/job");
    }
    if (!row.logged.empty()) EXPECT_THAT(log, ::testing::HasSubstr(row.logged));
}

INSTANTIATE_TEST_SUITE_P(DialogFields, OlderCommandLineChecks,
                         ::testing::ValuesIn(DialogFieldRows()),
                         [](const ::testing::TestParamInfo<CommandLineCheck>& info) {
                             std::string name = info.param.queue + "_" + info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name + "_" + std::to_string(info.index);
                         });

// Every staged model that has a field of the table has its rows: those the models the checks were
// made for have, and each model's the rows the table makes of its documents.
TEST(OlderCommandLineChecksCover, EveryModelWithTheFieldsHasItsRows)
{
    const std::vector<CommandLineCheck> rows = DialogFieldRows();
    std::map<std::string, std::set<std::string>> names;
    for (const CommandLineCheck& row : rows) {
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

}  // namespace
}  // namespace kest::e2e
