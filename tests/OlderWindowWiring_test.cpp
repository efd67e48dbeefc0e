// What the staged windows of the older models wire together: every callback name their documents
// bind reaches a function of the plugin, of a library its documents load or of the host, unless
// the model leaves that name unbound; the dialogs those callbacks open, as a user meets them; the
// pages-per-sheet buttons that follow their list; the message windows and the texts they show;
// and the level pictures the printer status shows, each one the window must have. The models are
// the staged ones, so a model without a row fails.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <testsupport/DynamicSymbols.h>
#include <testsupport/Files.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "OlderSampleQueues.h"
#include "SampleJobs.h"
#include "SnmpAgent.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;

// The driver-database record of a model's first sample queue.
std::string RecordOf(const std::string& model)
{
    std::ifstream in(fs::path(KEST_MODELS_DIR) / "older" / model / "sample-queues.conf");
    static const std::regex modelLine(R"(^model\s*=\s*(\S+))");
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (std::regex_search(line, match, modelLine)) return match[1];
    }
    return "";
}

// The element of a document (one element a line, as the plugins carry them) named `name`, or "".
std::string ElementNamed(const std::string& document, const std::string& name)
{
    const std::string marker = " Name=\"" + name + "\"";
    const std::size_t at = document.find(marker);
    if (at == std::string::npos) return "";
    const std::size_t begin = document.rfind('<', at);
    return document.substr(begin, document.find('>', at) - begin + 1);
}

// ---------------------------------------------------------------------------------------------
// Bindings

// A model's bindings: the names its documents bind that nothing answers, each with why the model
// leaves it so, and the bindings its window must have (widget, callback).
struct Bindings {
    const char* model;
    std::map<std::string, std::string> unbound = {};
    std::vector<std::pair<std::string, std::string>> bound = {};
};

// Why a name goes unanswered, for the names several models share.
const std::pair<const std::string, std::string> kRecipientClose = {
    "M5RcptPropsClose",
    "the LAN fax window's recipient properties close through a name no object defines"};
const std::pair<const std::string, std::string> kLibraryRecipientClose = {
    "M40RcptPropsClose",
    "the fax library's recipient properties window names a close of its own "
    "the library does not define"};
const std::pair<const std::string, std::string> kPagesPerSheet = {
    "SelectPagesPerSheet", "the pages-per-sheet layout item names a check nothing defines"};
const std::pair<const std::string, std::string> kSavedFileCheck = {
    "ValidateSavedFileContent", "the saved job's name entry names a check the model leaves out"};
const std::pair<const std::string, std::string> kSavedFolderCheck = {
    "ValidateSavedFolderContent",
    "the saved job's folder entry names a check the model leaves out"};
const std::pair<const std::string, std::string> kFaxJobType = {
    "SelectedFaxJobtype", "the job type's fax item names a callback the model does not export"};
const std::pair<const std::string, std::string> kAccountTypeList = {
    "JBAAudAcctTypeSet", "the prompt's account type list has no handler in this model"};
const std::pair<const std::string, std::string> kSecureHelp = {
    "HelpSecureCB", "the hidden secure dialog's Help names a callback no loaded object defines"};
const std::pair<const std::string, std::string> kLineBJobTypeList = {
    "JobTypeSelectionCB", "the job type list names a callback the line does not define"};
const std::pair<const std::string, std::string> kBackCoverMenus = {
    "CBMediaSelectionCB", "the back cover's menu items name a callback the model does not define"};
const std::pair<const std::string, std::string> kPrintQuality = {
    "SelectedFaxJobtype", "the print quality list names a callback the model does not define"};

// The advanced paper type list warns of punched paper (and refreshes the summary) on the models
// whose type callback is the paper type's own.
const std::pair<std::string, std::string> kPaperTypeSummary = {"AdvPaperType",
                                                               "UpdateAdvPaperTypeSummary"};

const Bindings kBindings[] = {
    {"OpalisK10", {kRecipientClose, kPagesPerSheet}, {kPaperTypeSummary}},
    {"OpalisK11",
     {kRecipientClose, kPagesPerSheet, kSavedFileCheck, kSavedFolderCheck, kFaxJobType}},
    {"OpalisK12", {kRecipientClose, kPagesPerSheet, kBackCoverMenus, kPrintQuality}},
    {"OpalisK13", {kRecipientClose, kPagesPerSheet, kBackCoverMenus, kPrintQuality}},
    {"OpalisK14", {kLibraryRecipientClose}},
    {"OpalisK15", {kLibraryRecipientClose}},
    {"OpalisK16", {kLibraryRecipientClose}},
    {"OpalisK17", {kLibraryRecipientClose}},
    {"OpalisK18"},
    {"OpalisK19"},
    {"OpalisK20"},
    {"OpalisK3", {kRecipientClose, kPagesPerSheet, kSavedFileCheck}, {kPaperTypeSummary}},
    // The prompt's ID entries run the OK check as they are typed.
    {"OpalisK4",
     {kRecipientClose, kPagesPerSheet, kSavedFileCheck, kSavedFolderCheck, kFaxJobType,
      kAccountTypeList},
     {{"JBAAudUserID", "CheckJBAOKButton"}, {"JBANetUserID", "CheckJBAOKButton"}}},
    // Its Print button never asks for IDs: the prompt stays in the window without handlers.
    {"OpalisK5",
     {kRecipientClose,
      kPagesPerSheet,
      kAccountTypeList,
      {"CheckJBAOKButton", "the prompt, which the model never opens, keeps its entries' check"},
      {"JBAValidateAcctCodes", "the prompt, which the model never opens, keeps its OK"},
      {"JBACancelCallback", "the prompt, which the model never opens, keeps its Cancel"}}},
    {"OpalisK6", {kRecipientClose, kPagesPerSheet}, {kPaperTypeSummary}},
    {"OpalisK7",
     {kRecipientClose, kPagesPerSheet, kSavedFileCheck, kSavedFolderCheck},
     {kPaperTypeSummary}},
    {"OpalisK8", {kRecipientClose, kPagesPerSheet, kSavedFileCheck, kSavedFolderCheck}},
    {"OpalisK9",
     {kRecipientClose, kPagesPerSheet, kSavedFileCheck, kSavedFolderCheck, kFaxJobType,
      kAccountTypeList}},
    {"OpalisProK2", {kRecipientClose, kPagesPerSheet, kSavedFileCheck}},
    {"RavelR10", {kPagesPerSheet, kLineBJobTypeList}},
    {"RavelR11", {kPagesPerSheet, kLineBJobTypeList}},
    {"RavelR12", {kPagesPerSheet, kSavedFileCheck}},
    {"RavelR13"},
    {"RavelR14"},
    {"RavelR15"},
    {"RavelR16", {kSecureHelp, kLibraryRecipientClose}},
    {"RavelR17"},
    {"RavelR18", {kSecureHelp}},
    {"RavelR19", {kSecureHelp}},
    {"RavelR20", {kSecureHelp}},
    // Its print-to-file button does nothing.
    {"RavelR21",
     {kSecureHelp,
      {"PrintToFileCB", "the print-to-file button names a callback no loaded object defines"}}},
    {"RavelR4", {kRecipientClose, kPagesPerSheet, kBackCoverMenus, kPrintQuality}},
    {"RavelR5",
     {kPagesPerSheet,
      {"PrintWithDialogCancel", "the Print With dialog's window close names nothing defined"},
      {"PWPasscodeDialogCancel", "the passcode dialog's window close names nothing defined"}}},
    {"RavelR6", {kSecureHelp, kRecipientClose}},
    {"RavelR7",
     {kPagesPerSheet,
      kLineBJobTypeList,
      kSavedFileCheck,
      {"PersonalPrintOk", "the personal saved dialog's buttons name callbacks it leaves out"},
      {"PersonalPrintCancel", "the personal saved dialog's buttons name callbacks it leaves out"}}},
    {"RavelR8",
     {kPagesPerSheet,
      kLineBJobTypeList,
      kSavedFileCheck,
      {"PersonalPrintOk", "the personal saved dialog's buttons name callbacks it leaves out"},
      {"PersonalPrintCancel", "the personal saved dialog's buttons name callbacks it leaves out"}}},
    {"RavelR9",
     {kPagesPerSheet,
      kLineBJobTypeList,
      kSavedFileCheck,
      {"SavedJobDialogOk", "the saved job dialog's buttons name callbacks it leaves out"},
      {"SavedJobDialogCancel", "the saved job dialog's buttons name callbacks it leaves out"}}},
    {"TintaraT2",
     {kRecipientClose, kPagesPerSheet, kSavedFileCheck, kSavedFolderCheck},
     {kPaperTypeSummary}},
    {"TintaraT3", {kRecipientClose, kPagesPerSheet}, {kPaperTypeSummary}},
    {"TintaraT4",
     {kPagesPerSheet,
      {"PrintWithDialogCancel", "the Print With dialog's window close names nothing defined"},
      {"PWPasscodeDialogCancel", "the passcode dialog's window close names nothing defined"}}},
};

// The callbacks the older host answers itself.
const std::set<std::string> kHostCallbacks = {"GTKEventHandler", "Exit",
                                              "ProcessPushButtonHelpInvocation", "HelpCustomCB"};

// What a staged plugin's windows are made of: its documents and those of the libraries they
// load, and the functions those objects export (on their lists or off them).
struct Wired {
    std::vector<std::string> documents;
    std::set<std::string> exported;
};

Wired WiredBy(const std::string& model)
{
    Wired wired;
    const fs::path plugin = StageDir() / "plugins/older" / ("lib" + model + ".so");
    wired.documents = EmbeddedDocuments(plugin);
    wired.exported = test::DefinedDynamicSymbols(plugin.string(), false);
    std::set<std::string> loaded;
    for (std::size_t i = 0; i < wired.documents.size(); ++i) {
        const std::string document = wired.documents[i];
        const std::string marker = "<SharedObjectLoad ";
        for (std::size_t at = document.find(marker); at != std::string::npos;
             at = document.find(marker, at + 1)) {
            const std::string name = AttributeOf(document.substr(at, document.find('>', at) - at),
                                                 "SharedObjectFilename");
            if (!loaded.insert(name).second) continue;
            const fs::path library = StageDir() / (name + ".so");
            EXPECT_TRUE(fs::exists(library)) << model << " loads " << library;
            for (std::string& more : EmbeddedDocuments(library))
                wired.documents.push_back(std::move(more));
            const std::set<std::string> names =
                test::DefinedDynamicSymbols(library.string(), false);
            wired.exported.insert(names.begin(), names.end());
        }
    }
    return wired;
}

TEST(OlderWindowWiring, EveryBindingReachesAFunctionOrIsOneItsModelLeavesUnbound)
{
    const std::vector<std::string> models = StagedOlderModels();
    ASSERT_GE(models.size(), 40u) << "every older model is staged";
    for (const Bindings& row : kBindings)
        EXPECT_NE(std::find(models.begin(), models.end(), row.model), models.end())
            << row.model << " has a row and is not staged";
    for (const std::string& model : models) {
        SCOPED_TRACE(model);
        const auto row = std::find_if(std::begin(kBindings), std::end(kBindings),
                                      [&](const Bindings& b) { return model == b.model; });
        if (row == std::end(kBindings)) {
            ADD_FAILURE() << model << " is staged and has no row";
            continue;
        }
        const Wired wired = WiredBy(model);
        ASSERT_FALSE(wired.documents.empty());
        std::map<std::string, std::set<std::string>> unanswered;  // name -> widgets
        for (const std::string& document : wired.documents) {
            for (std::size_t at = document.find('<'); at != std::string::npos;
                 at = document.find('<', at + 1)) {
                const std::string attributes = document.substr(at, document.find('>', at) - at);
                for (const char* kind : {"AddCallback", "MouseInCallback"}) {
                    const std::string full = AttributeOf(attributes, kind);
                    const std::string name = full.substr(0, full.find('-'));
                    if (name.empty() || wired.exported.count(name) != 0 ||
                        kHostCallbacks.count(name) != 0)
                        continue;
                    unanswered[name].insert(AttributeOf(attributes, "Name"));
                }
            }
        }
        for (const auto& [name, widgets] : unanswered)
            EXPECT_TRUE(row->unbound.count(name) != 0)
                << *widgets.begin() << " binds " << name << ", which nothing answers";
        for (const auto& [name, why] : row->unbound)
            EXPECT_TRUE(unanswered.count(name) != 0)
                << name << " is answered or no longer bound: take it off the row (" << why << ")";
        for (const auto& [widget, callback] : row->bound) {
            bool found = false;
            for (const std::string& document : wired.documents)
                found = found || AttributeOf(" " + ElementNamed(document, widget), "AddCallback") ==
                                     callback;
            EXPECT_TRUE(found) << widget << " is not bound to " << callback;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Windows: every staged older plugin and library, a queue "q" of the model with a window

class OlderWiredWindows : public OlderWindowTest {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(useEveryStagedModel("q-kdw")); }

    // The queue "q" of the model, its saved settings holding `features` (keyword, option) and
    // printer status off unless they say otherwise, printing to `printer`.
    void useModel(const std::string& model,
                  const std::vector<std::pair<std::string, std::string>>& features,
                  const std::string& printer = "127.0.0.1")
    {
        std::string settings;
        bool status = false;
        for (const auto& [keyword, option] : features) {
            settings += "<Feature Keyword=\"" + keyword + "\" Value=\"" + option + "\"/>";
            status = status || keyword == "BiDiActivation";
        }
        if (!status) settings += "<Feature Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/>";
        fs::remove(installation.root() / "db" / "que.zdb");
        installation.writeQueues(
            "[queue q]\ntransmit = q-kdw\nlpd = q-raw\nmodel = " + RecordOf(model) +
            "\ntype = 0\nui = yes\nticket = <ZoltSettings Version=\"1\" "
            "Queue=\"true\">" +
            settings + "</ZoltSettings>\n\n[transmit q-kdw]\ntarget = " + printer + "\n");
    }
};

// The staged models whose main window carries `marker`.
std::vector<std::string> ModelsWhoseWindowHas(const std::string& marker)
{
    std::vector<std::string> found;
    for (const std::string& model : StagedOlderModels()) {
        const std::string window = EmbeddedDocument(
            StageDir() / "plugins/older" / ("lib" + model + ".so"), "Name=\"Main Driver Window\"");
        if (window.find(marker) != std::string::npos) found.push_back(model);
    }
    return found;
}

// The hole punched paper's warning: the punch unit installed that erases the margin too (the
// note shows) and one that does not.
struct PunchedPaperWarning {
    const char* model;
    const char* notedUnit;
    const char* plainUnit;
};

const PunchedPaperWarning kPunchedPaperWarnings[] = {
    {"OpalisK3", "HolePunchTrue", "HolePunchFalse"},
    {"OpalisK7", "TwoandFourHolePunch", "HolePunchFalse"},
    {"TintaraT2", "HolePunchTrue", "HolePunchFalse"},
};

// Punched paper chosen in the advanced paper dialog opens the warning, its note shown with a punch
// unit that erases the margin, and its Close button closes it.
TEST_F(OlderWiredWindows, PunchedPaperOpensTheWarningOfTheErasedMargin)
{
    const std::vector<std::string> models = ModelsWhoseWindowHas("\"PrePunched Warning Dialog\"");
    for (const std::string& model : models)
        EXPECT_TRUE(std::any_of(std::begin(kPunchedPaperWarnings), std::end(kPunchedPaperWarnings),
                                [&](const PunchedPaperWarning& row) { return model == row.model; }))
            << model << " has the warning and no row";
    for (const PunchedPaperWarning& row : kPunchedPaperWarnings) {
        EXPECT_NE(std::find(models.begin(), models.end(), row.model), models.end())
            << row.model << " has a row and no warning";
        for (const bool noted : {true, false}) {
            SCOPED_TRACE(std::string(row.model) + (noted ? " with the note" : " without it"));
            useModel(row.model, {{"HolePunchUnits", noted ? row.notedUnit : row.plainUnit}});
            const std::string transcript =
                runScript({"-dq", "job.ps"},
                          std::string("choose \"Select Paper Menu\" \"Advanced Paper Item\"\n"
                                      "choose AdvPaperType AdvPunched\n"
                                      "expect \"PrePunched Warning Dialog\" shown\n"
                                      "expect \"WarningHPUnit Note\" ") +
                              (noted ? "shown" : "hidden") +
                              "\npress \"PrePunched Warning Close Button\"\n"
                              "expect \"PrePunched Warning Dialog\" hidden\nquit\n");
            EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        }
    }
}

// The print-time accounting prompt of the models that ask for standard or network accounting IDs
// at every job: OK stays disabled until the IDs the system needs are typed (standard accounting
// the user ID, network accounting both), and then prints the job with them.
TEST_F(OlderWiredWindows, ThePromptsOkFollowsTheIdsAsTheyAreTyped)
{
    int models = 0;
    for (const std::string& model : StagedOlderModels()) {
        const std::string definition = EmbeddedDocument(
            StageDir() / "plugins/older" / ("lib" + model + ".so"), "<PrintDriver");
        const auto features = SelectFeatures(definition);
        const auto offers = [&](const char* feature, const char* option) {
            const auto found = features.find(feature);
            return found != features.end() && std::find(found->second.begin(), found->second.end(),
                                                        option) != found->second.end();
        };
        if (!offers("AcctPrompt", "AcctPromptAlways") ||
            !offers("JBAEnabled", "StandardAccounting") ||
            !offers("JBAEnabled", "NetworkAccounting"))
            continue;
        ++models;
        for (const bool network : {false, true}) {
            SCOPED_TRACE(model + (network ? " network accounting" : " standard accounting"));
            useModel(model, {{"JBAEnabled", network ? "NetworkAccounting" : "StandardAccounting"},
                             {"AcctPrompt", "AcctPromptAlways"}});
            std::string script =
                "press \"Print Button\"\nexpect CorvaneJBADialog shown\n"
                "expect \"JBA Ok Button\" disabled\n";
            script += network ? "type JBANetUserID zq4711\nexpect \"JBA Ok Button\" disabled\n"
                                "type JBANetAccountID ac93\n"
                              : "type JBAAudUserID zq4711\n";
            script += "expect \"JBA Ok Button\" enabled\npress \"JBA Ok Button\"\n";
            fs::remove(installation.root() / "spooler" / "job");
            const std::string transcript = runScript({"-dq", "job.ps"}, script);
            EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
            if (!fs::exists(installation.root() / "spooler" / "job")) {
                ADD_FAILURE() << "nothing printed";
                continue;
            }
            const std::string job = installation.readFile("spooler/job");
            EXPECT_NE(job.find("zq4711"), std::string::npos) << "the job names no user ID";
            if (network) EXPECT_NE(job.find("ac93"), std::string::npos) << "no account ID";
        }
    }
    EXPECT_GE(models, 6) << "the models with the prompt";
}

// ---------------------------------------------------------------------------------------------
// Pages per sheet

// The script line that brings a widget of the main window before the user: its notebook page
// chosen ("" when it stands on no page).
std::string Reach(const std::string& gui, const std::string& widget)
{
    const auto place = FindElement(gui, [&](const std::string&, const std::string& line) {
        return AttributeOf(line, "Name") == widget;
    });
    return place ? place->pageChoice() : "";
}

// The six pages-per-sheet buttons and the options of "NUpSetting" they stand for, in order.
const char* const kNupButtons[] = {"Nup1Button", "Nup2Button", "Nup4Button",
                                   "Nup6Button", "Nup9Button", "Nup16Button"};
const char* const kNupOptions[] = {"Nup1", "Nup2", "Nup4", "Nup6", "Nup9", "Nup16"};

// The expectations of a window whose list holds option `place` (0 to 5): that button alone is
// the disabled one.
std::string ButtonsFollow(int place)
{
    std::string lines = std::string("expect NUpSetting = ") + kNupOptions[place] + "\n";
    for (int i = 0; i < 6; ++i)
        lines +=
            std::string("expect ") + kNupButtons[i] + (i == place ? " disabled\n" : " enabled\n");
    return lines;
}

// A rule of a model's data that forces one page per sheet: the widget its control is reached
// through, the script lines that make it hold and let it go, and whether the buttons stay usable
// while it holds (a button pressed then is refused by the rule).
struct NupRule {
    std::string control, holds, letsGo;
    bool buttonsUsable;
};

// Booklet layout forces one page per sheet (and on some models locks the buttons).
const NupRule kBookletLayout = {"PageLayout", "choose PageLayout BookletLayout\n",
                                "choose PageLayout PagesPerSheet\n", false};
// An envelope size chosen in the advanced paper dialog forces one page per sheet.
NupRule Envelope(const std::string& size)
{
    const std::string dialog = "choose \"Select Paper Menu\" \"Advanced Paper Item\"\n";
    return {"Select Paper Menu",
            dialog + "choose AdvPaperSize " + size + "\npress \"AdvPaper Ok Button\"\n",
            dialog + "choose AdvPaperSize AdvLetter\npress \"AdvPaper Ok Button\"\n", true};
}

// A model whose window has the pages-per-sheet buttons: the rules of its data that force the list
// (none where it has none), and whether its list is shown to the user, who then also chooses in
// it and prints a text file, which N-up lays out (the Opalis K14 to K16).
struct NupButtonsRow {
    const char* model;
    std::vector<NupRule> rules;
    bool listShown = false;
};

const NupButtonsRow kNupButtonsRows[] = {
    {"OpalisK3", {Envelope("AdvCom10Env")}},
    {"OpalisK4", {Envelope("AdvCom10Env")}},
    {"OpalisK5", {Envelope("AdvCom10Env")}},
    {"OpalisK6", {Envelope("AdvCom10Env")}},
    {"OpalisK7", {kBookletLayout}},
    {"OpalisK8", {kBookletLayout}},
    {"OpalisK9", {Envelope("AdvCom10Env")}},
    {"OpalisK10", {Envelope("AdvMonarch")}},
    {"OpalisK11", {Envelope("AdvCom10Env")}},
    {"OpalisK12", {kBookletLayout}},
    {"OpalisK13", {kBookletLayout}},
    {"OpalisK14", {}, true},
    {"OpalisK15", {}, true},
    {"OpalisK16", {}, true},
    {"OpalisProK2", {Envelope("AdvCom10Env")}},
    {"RavelR4", {kBookletLayout}},
    {"RavelR5", {kBookletLayout}},
    {"RavelR7", {kBookletLayout}},
    {"RavelR8", {kBookletLayout}},
    {"RavelR9", {kBookletLayout}},
    {"RavelR10", {kBookletLayout}},
    {"RavelR11", {kBookletLayout}},
    {"RavelR12", {kBookletLayout}},
    {"TintaraT2", {kBookletLayout}},
    {"TintaraT3", {Envelope("AdvC5Env")}},
    {"TintaraT4", {kBookletLayout}},
};

// Whether a model's feature definition has a rule that forces "NUpSetting".
bool RulesForceTheNupList(const std::string& definition)
{
    static const std::regex forced(
        R"(<Constraint Type="FORCE_SELECTION[A-Z_]*">(?:(?!</Constraint>)[\s\S])*<Action Keyword="NUpSetting")");
    return std::regex_search(definition, forced);
}

// After any sequence of button presses, choices in the list and rules that force it, the one
// disabled button is the list's option; on the models that show the list, a text file printed
// is laid out as the list says. One run a model.
TEST_F(OlderWiredWindows, TheNupButtonsFollowThePagesPerSheetList)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const std::vector<std::string> models = ModelsWhoseWindowHas("AddCallback=\"SelectNupRadio4\"");
    for (const std::string& model : models)
        EXPECT_TRUE(std::any_of(std::begin(kNupButtonsRows), std::end(kNupButtonsRows),
                                [&](const NupButtonsRow& row) { return model == row.model; }))
            << model << " has the pages-per-sheet buttons and no row";
    // Nine pages of text: one sheet at nine a sheet.
    std::string text;
    for (int page = 1; page <= 9; ++page) text += "page " + std::to_string(page) + "\n\f";
    installation.writeFile("notes.txt", text);
    for (const NupButtonsRow& row : kNupButtonsRows) {
        SCOPED_TRACE(row.model);
        EXPECT_NE(std::find(models.begin(), models.end(), row.model), models.end())
            << "a row and no pages-per-sheet buttons";
        std::string gui, definition;
        ASSERT_TRUE(StagedWindowAndFeatures(row.model, gui, definition));
        EXPECT_EQ(RulesForceTheNupList(definition), !row.rules.empty())
            << "the rules that force the list and the row's differ";
        const std::string buttons = Reach(gui, "Nup4Button");
        std::string script = buttons + ButtonsFollow(0) + "press Nup4Button\n" + ButtonsFollow(2) +
                             "press Nup16Button\n" + ButtonsFollow(5);
        if (row.listShown) {
            script += "choose NUpSetting Nup9\n" + ButtonsFollow(4) + "choose NUpSetting Nup6\n" +
                      ButtonsFollow(3) + "press Nup2Button\n" + ButtonsFollow(1) +
                      "press Nup4Button\nchoose NUpSetting Nup9\n" + ButtonsFollow(4);
        } else {
            script += "press Nup2Button\n" + ButtonsFollow(1);
        }
        for (const NupRule& rule : row.rules) {
            script += "press Nup4Button\n" + Reach(gui, rule.control) + rule.holds + buttons +
                      "expect NUpSetting = Nup1\nexpect Nup1Button disabled\n";
            if (rule.buttonsUsable)
                script += ButtonsFollow(0) + "press Nup4Button\n" + ButtonsFollow(0);
            script += Reach(gui, rule.control) + rule.letsGo + buttons + ButtonsFollow(0) +
                      "press Nup6Button\n" + ButtonsFollow(3);
        }
        fs::remove(installation.root() / "spooler" / "job");
        useModel(row.model, {});
        const std::string transcript =
            row.listShown ? runScript({"-dq", "notes.txt"}, script + Reach(gui, "Print Button") +
                                                                "press \"Print Button\"\n")
                          : runScript({"-dq", "job.ps"}, script + "quit\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        if (!row.listShown) continue;
        if (!fs::exists(installation.root() / "spooler" / "job")) {
            ADD_FAILURE() << "nothing printed";
            continue;
        }
        const test::GhostscriptRun run =
            RenderWithoutPjl(installation, installation.readFile("spooler/job"));
        EXPECT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(run.pages, 1) << "nine pages of text, nine a sheet";
    }
}

// ---------------------------------------------------------------------------------------------
// Message windows

// The message windows the older models' code opens with a text of its caller's, each with the
// widget that text goes into: the error window of the secure dialog, of accounting and of the
// saved settings' default codes; the LAN fax recipient's error; line A's Print With warning (the
// address to manage the jobs at); the punched paper warning's note.
const std::pair<const char*, const char*> kMessageWindows[] = {
    {"SecureDialog Error Window", "SecureDialog Error Label"},
    {"LanFax Add Recipient Error Window", "LanFax Add Fax Rcpt Error Label"},
    {"PWManageWarningDialog", "PWManageWarningURL"},
    {"PrePunched Warning Dialog", "WarningHPUnit Note"},
};

// The names of the widgets inside the element `name` of a document (one element a line), or
// nullopt when the document has no such element.
std::optional<std::set<std::string>> NamesWithin(const std::string& document,
                                                 const std::string& name)
{
    const std::string element = ElementNamed(document, name);
    if (element.empty()) return std::nullopt;
    std::set<std::string> names;
    if (element.ends_with("/>")) return names;
    std::istringstream lines(document.substr(document.find(element) + element.size()));
    int depth = 1;
    for (std::string line; depth > 0 && std::getline(lines, line);) {
        const std::size_t start = line.find('<');
        if (start == std::string::npos) continue;
        if (line.compare(start, 2, "</") == 0) {
            --depth;
            continue;
        }
        names.insert(AttributeOf(line, "Name"));
        if (line.find("/>") == std::string::npos) ++depth;
    }
    return names;
}

// Every message window of every staged model's documents (its plugin's and those of the libraries
// they load) holds the widget the code writes its text into, so that it never opens without it.
TEST(OlderMessageWindows, EachHoldsTheWidgetItsCallerWritesTheTextInto)
{
    const std::vector<std::string> models = StagedOlderModels();
    ASSERT_GE(models.size(), 40u) << "every older model is staged";
    int windows = 0;
    for (const std::string& model : models) {
        const Wired wired = WiredBy(model);
        for (const auto& [window, label] : kMessageWindows)
            for (const std::string& document : wired.documents) {
                const auto names = NamesWithin(document, window);
                if (!names) continue;
                ++windows;
                EXPECT_TRUE(names->count(label) != 0)
                    << model << "'s " << window << " has no " << label;
            }
    }
    RecordProperty("windows", windows);
}

// A script word for any text: quoted, its quotes, backslashes and line ends escaped.
std::string ScriptText(const std::string& text)
{
    std::string word = "\"";
    for (const char c : text) {
        if (c == '\n') {
            word += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') word += '\\';
        word += c;
    }
    return word + "\"";
}

// The secure dialog's passcode and a confirmation that differs, then its OK.
constexpr const char* kRefusedPasscode =
    "choose JobType Secure\npress JobTypeSetupBtn\ntype PassCode 1234\ntype ConfirmPass 5678\n"
    "press \"Secure Ok Button\"\n";

// The models whose secure dialog refuses a passcode in a message of its own (its Part's words):
// the error window stays closed.
const std::set<std::string> kPasscodeRefusedInAPopup = {
    "OpalisK3",  "OpalisK4",  "OpalisK5",  "OpalisK6",  "OpalisK7",   "OpalisK8",  "OpalisK9",
    "OpalisK10", "OpalisK11", "OpalisK12", "OpalisK13", "OpalisK14",  "OpalisK15", "OpalisK16",
    "RavelR4",   "RavelR5",   "RavelR7",   "RavelR8",   "RavelR9",    "RavelR10",  "RavelR11",
    "RavelR12",  "TintaraT2", "TintaraT3", "TintaraT4", "OpalisProK2"};

// A way into the error window beyond the secure passcode: the queue's saved settings, the script
// that opens the window in the job's window, and the text it must show.
struct ErrorWindowWay {
    const char* model;
    const char* way;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string script;
    std::string text;
};

// The accounting prompt closed at Print (the job is cancelled), Print with default codes that lack
// the user ID (the Opalis K17's: the K19's job carries no accounting lines, so it waits for no ID),
// and the prompt's OK with the network account ID left empty, which its check shows as a single
// blank (the account ID's entry emptied).
const std::string kCancelled =
    "This job has been canceled. A job cannot be submitted \n"
    "without Accounting Codes when Accounting enabled\n";
const char* const kPromptClosed =
    "press \"Print Button\"\nexpect CorvaneJBADialog shown\n"
    "close CorvaneJBADialog\n";
const char* const kNetworkAccountEmpty =
    "press \"Print Button\"\nexpect CorvaneJBADialog shown\ntype JBAStdUserID zq4711\n"
    "press \"JBA Ok Button\"\n";
const std::vector<std::pair<std::string, std::string>> kStandardPrompt = {
    {"JBAEnabled", "StandardAccounting"}, {"AcctPrompt", "PromptforEveryJob"}};
const std::vector<std::pair<std::string, std::string>> kNetworkPrompt = {
    {"JBAEnabled", "NetworkAccounting"}, {"AcctPrompt", "PromptforEveryJob"}};
const std::vector<std::pair<std::string, std::string>> kStandardDefaultsWithoutUser = {
    {"JBAEnabled", "StandardAccounting"}, {"AcctPrompt", "DefAcctCodes"}};

const ErrorWindowWay kErrorWindowWays[] = {
    {"OpalisK17", "the prompt closed", kStandardPrompt, kPromptClosed, kCancelled},
    {"OpalisK19", "the prompt closed", kStandardPrompt, kPromptClosed, kCancelled},
    {"OpalisK17", "default codes without the user ID", kStandardDefaultsWithoutUser,
     "press \"Print Button\"\n", "The default user ID is required."},
    {"OpalisK17", "the network account ID empty", kNetworkPrompt, kNetworkAccountEmpty, " "},
    {"OpalisK19", "the network account ID empty", kNetworkPrompt, kNetworkAccountEmpty, " "},
};

// The error window shows the text its caller gives: a secure passcode whose confirmation differs,
// on every staged model with the secure dialog (those that refuse it in a message of their own
// leave the window closed), and accounting's ways in; the window's close box closes it.
TEST_F(OlderWiredWindows, TheErrorWindowShowsItsCallersText)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const auto shows = [](const std::string& text) {
        return "expect \"SecureDialog Error Window\" shown\nexpect \"SecureDialog Error Label\" "
               "= " +
               ScriptText(text) +
               "\nclose \"SecureDialog Error Window\"\nexpect \"SecureDialog Error Window\" "
               "hidden\n";
    };
    int rows = 0;
    for (const std::string& model : StagedOlderModels()) {
        std::string gui, definition;
        ASSERT_TRUE(StagedWindowAndFeatures(model, gui, definition));
        const auto jobTypes = SelectFeatures(definition)["JobType"];
        if (ElementNamed(gui, "SecureDialog").empty() ||
            std::find(jobTypes.begin(), jobTypes.end(), "Secure") == jobTypes.end()) {
            EXPECT_EQ(kPasscodeRefusedInAPopup.count(model), 0u)
                << model << " has no secure dialog";
            continue;
        }
        SCOPED_TRACE(model + ", a passcode its confirmation differs from");
        ++rows;
        useModel(model, {});
        const std::string transcript = runScript(
            {"-dq", "job.ps"},
            kRefusedPasscode +
                (kPasscodeRefusedInAPopup.count(model) != 0
                     ? std::string(
                           "expect popup Passcode\nexpect \"SecureDialog Error Window\" hidden\n")
                     : shows("The passcodes do not match.")) +
                "quit\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    }
    EXPECT_GE(rows, 38);
    for (const ErrorWindowWay& row : kErrorWindowWays) {
        SCOPED_TRACE(std::string(row.model) + ", " + row.way);
        useModel(row.model, row.settings);
        std::string gui, definition;
        ASSERT_TRUE(StagedWindowAndFeatures(row.model, gui, definition));
        fs::remove(installation.root() / "spooler" / "job");
        const std::string transcript =
            runScript({"-dq", "job.ps"},
                      Reach(gui, "Print Button") + row.script + shows(row.text) + "quit\n");
        // The window closes with the Print it asked for not printed: status 1.
        EXPECT_EQ(transcript.find("script stopped"), std::string::npos)
            << installation.log() << transcript;
        EXPECT_EQ(last.exitStatus, 1);
        EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "job")) << "printed";
    }
}

// ---------------------------------------------------------------------------------------------
// Level pictures

// The seven level pictures of a supply: its widget name and one of these.
const char* const kLevelPictures[] = {"Unknown", "Empty", "1-24", "25-49",
                                      "50-74",   "75-99", "Full"};
// The pictures of the bands 0 to 5, a level times 5 divided by the full level.
const char* const kBands[] = {"Empty", "1-24", "25-49", "50-74", "75-99", "Full"};

// A supply the status walks: its pictures' widget name, whether it is an input tray (else a marker
// supply), its row in the status sections and its full level.
struct Supply {
    const char* widget;
    bool tray;
    int row;
    long full;
};

// What a level read (or not) shows: the picture's suffix, "" for none of the seven, null where the
// model's status names no picture (not checked); and whether the walk ends there, the supplies
// after it keeping the pictures the window starts with.
struct Shown {
    const char* picture;
    bool ends = false;
};

const char* Band(long long band, const char* beyond)
{
    return band >= 0 && band <= 5 ? kBands[band] : beyond;
}
long long RoundedUp(long level, long full)
{
    return static_cast<long long>(level) * 5 / full + (level % full > 0 ? 1 : 0);
}

// How a model's status turns a level into a picture, and the levels that show each picture it
// names (a percentage of each supply's full level, or a level the printer reports as it is).
struct LevelRule {
    Shown (*shown)(long level, long full, bool read);
    std::vector<int> percents;
    std::vector<long> reported = {};
};

// A level read shows Full; none, or the printer's "unknown", hides the supply's pictures and ends
// the walk (the first line's and the Opalis K6's four pictures).
const LevelRule kFullWhileRead = {[](long level, long, bool read) {
                                      return read && level != -2 ? Shown{"Full"} : Shown{"", true};
                                  },
                                  {50},
                                  {-2}};
// A level read shows Full, none or "unknown" Empty (line A's Ravel R5 and R12).
const LevelRule kFullOrEmpty = {
    [](long level, long, bool read) { return Shown{read && level != -2 ? "Full" : "Empty"}; },
    {50},
    {-2}};
// Six bands and Unknown beyond them; "some remaining" or none read shows Empty and ends the walk
// (the Opalis K7), or goes on (the Tintara T2).
const LevelRule kBandsEndingAtUnread = {
    [](long level, long full, bool read) {
        if (!read || level == -3) return Shown{"Empty", true};
        return Shown{Band(static_cast<long long>(level) * 5 / full, "Unknown")};
    },
    {10, 30, 50, 70, 90, 100, 130},
    {-3}};
const LevelRule kBandsGoingOn = {
    [](long level, long full, bool read) {
        if (!read || level == -3) return Shown{"Empty"};
        return Shown{Band(static_cast<long long>(level) * 5 / full, "Unknown")};
    },
    {10, 30, 50, 70, 90, 100, 130},
    {-3}};
// Six bands, none named beyond them; "some remaining" or none read shows Empty and ends the walk
// (the Tintara T3 and Opalis K10), or goes on (the Opalis K9 and K11).
const LevelRule kSixBandsEndingAtUnread = {
    [](long level, long full, bool read) {
        if (!read || level == -3) return Shown{"Empty", true};
        return Shown{Band(static_cast<long long>(level) * 5 / full, nullptr)};
    },
    {0, 10, 30, 50, 70, 90, 100},
    {-3}};
const LevelRule kSixBandsGoingOn = {
    [](long level, long full, bool read) {
        if (!read || level == -3) return Shown{"Empty"};
        return Shown{Band(static_cast<long long>(level) * 5 / full, nullptr)};
    },
    {0, 10, 30, 50, 70, 90, 100},
    {-3}};
// The Opalis K8: "unknown" or none read Empty, "some remaining" Full, else six bands.
const LevelRule kSixBandsSomeRemainingFull = {
    [](long level, long full, bool read) {
        if (!read || level == -2) return Shown{"Empty"};
        if (level == -3) return Shown{"Full"};
        return Shown{Band(static_cast<long long>(level) * 5 / full, nullptr)};
    },
    {10, 30, 50, 70, 90, 100},
    {-2, -3}};
// Any part of a fifth shows the next band up: "unknown" Empty, none read Empty ending the walk
// (the Ravel R4, Opalis K12 and K13).
const LevelRule kRoundedUpBands = {[](long level, long full, bool read) {
                                       if (!read) return Shown{"Empty", true};
                                       if (level == -2) return Shown{"Empty"};
                                       return Shown{Band(RoundedUp(level, full), nullptr)};
                                   },
                                   {10, 30, 50, 70, 90, 100},
                                   {-2}};
// The same with "some remaining" or none read ending the walk at Empty (line B's Ravel R7, R8 and
// R10), or none read showing no picture and ending it (the Ravel R9).
const LevelRule kRoundedUpEndingAtSomeRemaining = {
    [](long level, long full, bool read) {
        if (!read || level == -3) return Shown{"Empty", true};
        return Shown{Band(RoundedUp(level, full), nullptr)};
    },
    {10, 30, 50, 70, 90, 100},
    {-3}};
const LevelRule kRoundedUpNoneUnread = {[](long level, long full, bool read) {
                                            if (!read) return Shown{"", true};
                                            if (level == -2) return Shown{"Empty"};
                                            return Shown{Band(RoundedUp(level, full), nullptr)};
                                        },
                                        {10, 30, 50, 70, 90, 100},
                                        {-2}};
// The Ravel R11: a level read shows Full, "unknown" Empty, none read no picture.
const LevelRule kPresence = {[](long level, long, bool read) {
                                 if (!read) return Shown{""};
                                 return Shown{level == -2 ? "Empty" : "Full"};
                             },
                             {50},
                             {-2}};
// The Tintara T4: "unknown" or none read Empty, else six bands, no picture beyond them.
const LevelRule kSixBandsNoneBeyond = {
    [](long level, long full, bool read) {
        if (!read || level == -2) return Shown{"Empty"};
        return Shown{Band(static_cast<long long>(level) * 5 / full, "")};
    },
    {10, 30, 50, 70, 90, 100, 130},
    {-2}};

struct ModelLevels {
    const char* model;
    const LevelRule* rule;
    std::vector<Supply> supplies;
    // Widgets the start-up names that the window lacks, each named in the model's README.
    std::set<std::string> missing = {};
};

// Trays 1 to n, each of the full level.
std::vector<Supply> Trays(std::initializer_list<long> full)
{
    static const char* const kNames[] = {"Tray1", "Tray2", "Tray3", "Tray4",
                                         "Tray5", "Tray6", "Tray7"};
    std::vector<Supply> trays;
    int row = 0;
    for (const long level : full) {
        trays.push_back({kNames[row], true, row, level});
        ++row;
    }
    return trays;
}
std::vector<Supply> Joined(std::vector<Supply> toners, const std::vector<Supply>& trays)
{
    toners.insert(toners.end(), trays.begin(), trays.end());
    return toners;
}
// All seven pictures of a supply, or those of `suffixes`.
std::set<std::string> PicturesOf(const std::string& widget, std::vector<std::string> suffixes = {})
{
    if (suffixes.empty()) suffixes.assign(std::begin(kLevelPictures), std::end(kLevelPictures));
    std::set<std::string> names;
    for (const std::string& suffix : suffixes) names.insert(widget + suffix);
    return names;
}
std::set<std::string> Union(std::initializer_list<std::set<std::string>> sets)
{
    std::set<std::string> all;
    for (const auto& set : sets) all.insert(set.begin(), set.end());
    return all;
}

const std::set<std::string> kSavedUserName = {"SavedUserName"};
// Line B's start-up writes the window state and status widgets no window of the line holds.
const std::set<std::string> kLineBWindowState = {"BiDiEnabled", "BiDiIPAddress", "Target Filename",
                                                 "Target Queuename"};
const std::vector<Supply> kFourTonersCMYK = {{"CyanToner", false, 0, 0},
                                             {"MagentaToner", false, 1, 0},
                                             {"YellowToner", false, 2, 0},
                                             {"BlackToner", false, 3, 0}};
std::vector<Supply> FourToners(long cyan, long magenta, long yellow, long black)
{
    std::vector<Supply> toners = kFourTonersCMYK;
    toners[0].full = cyan;
    toners[1].full = magenta;
    toners[2].full = yellow;
    toners[3].full = black;
    return toners;
}

const ModelLevels kModelLevels[] = {
    {"OpalisProK2", &kFullWhileRead,
     Joined({{"BlackToner", false, 0, 2000}}, Trays({1, 1, 1, 1, 1, 1}))},
    {"OpalisK3", &kFullWhileRead,
     Joined({{"BlackToner", false, 0, 1},
             {"CyanToner", false, 1, 1},
             {"MagentaToner", false, 2, 1},
             {"YellowToner", false, 3, 1}},
            Trays({1, 1, 1, 1, 1, 1}))},
    {"OpalisK4", &kFullWhileRead,
     Joined({{"BlackToner", false, 0, 2000}}, Trays({1, 1, 1, 1, 1, 1}))},
    {"OpalisK5", &kFullWhileRead,
     Joined({{"BlackToner", false, 0, 2000}}, Trays({1, 1, 1, 1, 1, 1}))},
    {"OpalisK6", &kFullWhileRead,
     Joined({{"BlackToner", false, 0, 1296},
             {"YellowToner", false, 1, 1},
             {"MagentaToner", false, 2, 1},
             {"CyanToner", false, 3, 1}},
            Trays({1, 1, 1, 1, 1, 1, 1}))},
    // Both black supplies show as one, their mean.
    {"OpalisK7", &kBandsEndingAtUnread,
     Joined({{"BlackToner1", false, 0, 30000},
             {"BlackToner1", false, 1, 30000},
             {"CyanToner", false, 2, 34000},
             {"MagentaToner", false, 3, 32000},
             {"YellowToner", false, 4, 34000}},
            Trays({500, 500, 870, 1140, 250})),
     kSavedUserName},
    {"TintaraT2", &kBandsGoingOn,
     Joined({{"BlackToner", false, 0, 100},
             {"CyanToner", false, 1, 100},
             {"MagentaToner", false, 2, 100},
             {"YellowToner", false, 3, 100}},
            Trays({550, 550, 2100, 100})),
     kSavedUserName},
    {"OpalisK8", &kSixBandsSomeRemainingFull,
     Joined({{"BlackToner", false, 0, 2500},
             {"CyanToner", false, 1, 2500},
             {"MagentaToner", false, 2, 2500},
             {"YellowToner", false, 3, 2500}},
            Trays({100, 500, 500, 500})),
     kSavedUserName},
    {"OpalisK9", &kSixBandsGoingOn,
     Joined({{"BlackToner", false, 0, 11880}}, Trays({500, 500, 2000, 1600, 100})), kSavedUserName},
    {"OpalisK11", &kSixBandsGoingOn,
     Joined({{"BlackToner", false, 0, 1}}, Trays({1, 1, 1, 1, 1, 1})), kSavedUserName},
    // The two black supplies show as one, their mean.
    {"TintaraT3", &kSixBandsEndingAtUnread,
     Joined({{"YellowToner", false, 0, 6500},
             {"MagentaToner", false, 1, 6500},
             {"CyanToner", false, 2, 6500},
             {"BlackToner", false, 8, 6500},
             {"BlackToner", false, 9, 6500}},
            Trays({560, 560, 980, 1280, 250, 560, 560}))},
    {"OpalisK10", &kSixBandsEndingAtUnread,
     Joined({{"BlackToner", false, 0, 4600},
             {"YellowToner", false, 1, 2900},
             {"MagentaToner", false, 2, 2900},
             {"CyanToner", false, 3, 2900}},
            Trays({560, 560, 560, 560, 50}))},
    {"RavelR4", &kRoundedUpBands,
     Joined({{"BlackToner", false, 0, 10000}}, Trays({520, 520, 100}))},
    {"OpalisK12", &kRoundedUpBands,
     Joined({{"BlackToner", false, 0, 25000}}, Trays({520, 520, 520, 2000, 100}))},
    {"OpalisK13", &kRoundedUpBands,
     Joined({{"BlackToner", false, 0, 10000}}, Trays({1, 1, 1, 1, 1, 1}))},
    // Line A's windows have four pictures for trays 1 to 5 and no printer media menu.
    {"RavelR5", &kFullOrEmpty, Joined(FourToners(176, 238, 232, 310), Trays({1, 1, 1, 1, 1, 1})),
     Union({{"BiDiMediaRadioMenuItemList"},
            PicturesOf("Tray6", {"Unknown", "Empty", "50-74", "Full"})})},
    {"RavelR12", &kFullOrEmpty, Joined({{"BlackToner", false, 0, 100}}, Trays({1, 1, 1, 1, 1, 1})),
     PicturesOf("Tray6", {"Unknown", "Empty", "50-74", "Full"})},
    {"TintaraT4", &kSixBandsNoneBeyond,
     Joined(FourToners(100, 100, 100, 100), Trays({100, 550, 100, 100, 100, 100})),
     Union({{"BiDiMediaRadioMenuItemList"},
            PicturesOf("Tray1", {"1-24", "25-49", "75-99"}),
            PicturesOf("Tray2", {"1-24", "25-49", "75-99"}),
            PicturesOf("Tray3", {"1-24", "25-49", "75-99"}),
            PicturesOf("Tray4", {"1-24", "25-49", "75-99"}),
            PicturesOf("Tray5", {"1-24", "25-49", "75-99"}),
            PicturesOf("Tray6")})},
    // Line B's windows have pictures for trays 1 to 4 (the Ravel R10's 1 to 5), its status six
    // trays; the Ravel R7's and R8's documents declare no level to read.
    {"RavelR7", &kRoundedUpEndingAtSomeRemaining,
     Joined({{"BlackToner", false, 0, 5000}}, Trays({1, 1, 1, 1, 1, 1})), kLineBWindowState},
    {"RavelR8", &kRoundedUpEndingAtSomeRemaining,
     Joined({{"BlackToner", false, 0, 5000}}, Trays({1, 1, 1, 1, 1, 1})), kLineBWindowState},
    {"RavelR9", &kRoundedUpNoneUnread,
     Joined(FourToners(1200, 1200, 1200, 2400), Trays({100, 100, 100, 100, 100, 100})),
     Union({kLineBWindowState, PicturesOf("Tray5"), PicturesOf("Tray6")})},
    {"RavelR10", &kRoundedUpEndingAtSomeRemaining,
     Joined({{"BlackToner", false, 0, 20000}}, Trays({100, 500, 500, 500, 500, 500})),
     Union({kLineBWindowState, PicturesOf("Tray6")})},
    {"RavelR11", &kPresence,
     Joined(FourToners(1200, 1200, 1200, 2400), Trays({100, 100, 100, 100, 100, 100})),
     Union({kLineBWindowState, PicturesOf("Tray5"), PicturesOf("Tray6")})},
};

// The level pictures of a window (one element a line): each picture named by a supply's widget
// and one of the seven suffixes, with whether the window starts it shown.
std::map<std::string, bool> LevelPicturesOf(const std::string& window)
{
    std::map<std::string, bool> pictures;
    const std::string marker = "<Picture ";
    for (std::size_t at = window.find(marker); at != std::string::npos;
         at = window.find(marker, at + 1)) {
        const std::string element = window.substr(at, window.find('>', at) - at);
        const std::string name = AttributeOf(element, "Name");
        for (const char* suffix : kLevelPictures) {
            const std::string end = suffix;
            if (name.size() > end.size() && name.ends_with(end) &&
                name.compare(0, 13, "DeviceStatus") != 0) {
                pictures[name] = AttributeOf(element, "Visibility") != "false";
                break;
            }
        }
    }
    return pictures;
}

// The status objects a window declares: each section's OIDs in their order (the rows the host
// reads them as).
std::map<std::string, std::vector<std::string>> StatusObjectsOf(const std::string& window)
{
    std::map<std::string, std::vector<std::string>> objects;
    const std::string marker = "<AddBiDiOID ";
    for (std::size_t at = window.find(marker); at != std::string::npos;
         at = window.find(marker, at + 1)) {
        const std::string element = window.substr(at, window.find('>', at) - at);
        objects[AttributeOf(element, "BiDiSection")].push_back(AttributeOf(element, "OIDValue"));
    }
    return objects;
}

// What the printer answers for the objects a window declares: names, media (A4, plain, white) and
// the console, and each supply's level where the window declares it.
std::string PrinterTable(const std::map<std::string, std::vector<std::string>>& objects,
                         const ModelLevels& row, const std::vector<long>& levels)
{
    static const std::map<std::string, std::string> kValues = {
        {"prtMarkerSuppliesDescription", "string Supply"},
        {"prtInputName", "string Tray"},
        {"prtInputDimUnit", "integer 4"},
        {"prtInputMediaDimFeedDirChosen", "integer 297000"},
        {"prtInputMediaXDimFeedDirChosen", "integer 210000"},
        {"prtInputMediaName", "string standard"},
        {"prtInputMediaColor", "string white"},
        {"prtConsoleDisplayBufferText", "string Ready"}};
    std::string table;
    for (const auto& [section, value] : kValues) {
        const auto found = objects.find(section);
        if (found == objects.end()) continue;
        for (const std::string& oid : found->second) table += oid + " " + value + "\n";
    }
    for (std::size_t i = 0; i < row.supplies.size(); ++i) {
        const Supply& supply = row.supplies[i];
        const auto found =
            objects.find(supply.tray ? "prtInputCurrentLevel" : "prtMarkerSuppliesLevel");
        if (found == objects.end() || static_cast<std::size_t>(supply.row) >= found->second.size())
            continue;
        table += found->second[static_cast<std::size_t>(supply.row)] + " integer " +
                 std::to_string(levels[i]) + "\n";
    }
    return table;
}

// The level pictures `show` lists as shown.
std::set<std::string> ShownPictures(const std::string& transcript,
                                    const std::map<std::string, bool>& pictures)
{
    std::set<std::string> shown;
    std::istringstream lines(transcript);
    static const std::regex picture(R"(^\s*Picture ("[^"]*"|\S+?):?( |$))");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, picture)) continue;
        const std::string name = Unquoted(match[1]);
        if (pictures.count(name) != 0) shown.insert(name);
    }
    return shown;
}

// Whether a README names a widget: quoted, alone or in the log's words ("no widget NAME").
bool ReadmeNames(const std::string& readme, const std::string& name)
{
    const std::string quoted = name + "\"";
    for (std::size_t at = readme.find(quoted); at != std::string::npos;
         at = readme.find(quoted, at + 1)) {
        if ((at >= 1 && readme[at - 1] == '"') ||
            (at >= 10 && readme.compare(at - 10, 10, "no widget ") == 0))
            return true;
    }
    return false;
}

// Every staged model whose window has level pictures has a row, and every row's model them.
TEST(OlderLevelPictures, EveryModelWithLevelPicturesHasARow)
{
    std::set<std::string> rows;
    for (const ModelLevels& row : kModelLevels) rows.insert(row.model);
    const std::vector<std::string> models = StagedOlderModels();
    for (const std::string& model : models) {
        const std::string window = EmbeddedDocument(
            StageDir() / "plugins/older" / ("lib" + model + ".so"), "Name=\"Main Driver Window\"");
        EXPECT_EQ(!LevelPicturesOf(window).empty(), rows.count(model) != 0)
            << model
            << (rows.count(model) != 0 ? " has a row and no level pictures"
                                       : " has level pictures and no row");
    }
    for (const std::string& model : rows)
        EXPECT_NE(std::find(models.begin(), models.end(), model), models.end())
            << model << " has a row and is not staged";
}

void PrintTo(const ModelLevels& row, std::ostream* out)
{
    *out << row.model;
}

class OlderLevelPictures : public OlderWiredWindows,
                           public ::testing::WithParamInterface<ModelLevels> {};

// A model's window with printer status on, its printer reporting every supply at the levels that
// show each picture the model's status names: each supply shows the picture of its level's band
// (the seven are hidden first at every start: only the window tells which one shows), and the
// start names no widget the window lacks but those its README names.
TEST_P(OlderLevelPictures, EachSupplyShowsThePictureOfItsLevel)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const ModelLevels& row = GetParam();
    if (!fs::exists(StageDir() / "plugins/older" / ("lib" + std::string(row.model) + ".so")))
        GTEST_SKIP() << "not staged";
    test::SnmpAgentAccount v2only;
    v2only.v3 = false;
    test::SnmpAgent agent("", v2only);
    ASSERT_TRUE(agent.running());
    environment["KEST_SnmpTimeout"] = "2000";
    environment["KEST_SnmpRetries"] = "1";
    const std::string window =
        EmbeddedDocument(StageDir() / "plugins/older" / ("lib" + std::string(row.model) + ".so"),
                         "Name=\"Main Driver Window\"");
    const std::map<std::string, bool> pictures = LevelPicturesOf(window);
    const auto objects = StatusObjectsOf(window);
    useModel(row.model, {{"BiDiActivation", "BiDiEnabled"}, {"BiDiIPAddress", agent.address()}},
             agent.address());
    std::set<std::string> missing;
    std::vector<std::vector<long>> runs;
    for (const int percent : row.rule->percents) {
        std::vector<long> levels;
        for (const Supply& supply : row.supplies) levels.push_back(supply.full * percent / 100);
        runs.push_back(levels);
    }
    for (const long reported : row.rule->reported)
        runs.push_back(std::vector<long>(row.supplies.size(), reported));
    for (const std::vector<long>& levels : runs) {
        SCOPED_TRACE("levels " + std::to_string(levels.front()) + " of " +
                     std::to_string(row.supplies.front().full) + ", ...");
        agent.setTable(PrinterTable(objects, row, levels));
        const std::string transcript =
            runScript({"-dq", "job.ps"}, "show \"Main Driver Window\"\nquit\n");
        ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
        for (const std::string& name : NamesAfter(installation.log(), "- no widget "))
            missing.insert(name);
        // What the walk shows, supply by supply in its order; after its end, the pictures as
        // the window starts them.
        const std::string kAsStarted = "(as started)";
        std::map<std::string, std::optional<std::string>> expected;  // widget -> picture
        std::size_t i = 0;
        for (; i < row.supplies.size(); ++i) {
            const Supply& supply = row.supplies[i];
            const auto oids =
                objects.find(supply.tray ? "prtInputCurrentLevel" : "prtMarkerSuppliesLevel");
            const bool read =
                oids != objects.end() && static_cast<std::size_t>(supply.row) < oids->second.size();
            const Shown shown = row.rule->shown(levels[i], supply.full, read);
            expected[supply.widget] =
                shown.picture == nullptr ? std::nullopt : std::optional<std::string>(shown.picture);
            if (shown.ends) break;
        }
        for (++i; i < row.supplies.size(); ++i)
            expected.emplace(row.supplies[i].widget, kAsStarted);
        const std::set<std::string> shown = ShownPictures(transcript, pictures);
        for (const auto& [widget, picture] : expected) {
            if (!picture) continue;  // no picture named for this level
            std::set<std::string> wanted, seen;
            for (const char* suffix : kLevelPictures) {
                const std::string name = widget + suffix;
                if (shown.count(name) != 0) seen.insert(name);
                const auto start = pictures.find(name);
                if (start == pictures.end()) {
                    EXPECT_TRUE(*picture != suffix || row.missing.count(name) != 0)
                        << "the window has no " << name << " to show";
                    continue;
                }
                if (*picture == kAsStarted ? start->second : *picture == suffix)
                    wanted.insert(name);
            }
            std::string text;
            for (const std::string& name : seen) text += " " + name;
            EXPECT_EQ(seen, wanted) << widget << " shows" << (text.empty() ? " none" : text);
        }
    }
    for (const std::string& name : missing)
        EXPECT_TRUE(row.missing.count(name) != 0) << "the window lacks " << name;
    for (const std::string& name : row.missing)
        EXPECT_TRUE(missing.count(name) != 0) << name << " is no longer missing";
    std::ifstream in(fs::path(KEST_MODELS_DIR) / "older" / row.model / "README.md");
    const std::string readme = test::ReadStream(in);
    for (const std::string& name : row.missing)
        EXPECT_TRUE(ReadmeNames(readme, name)) << "the README does not name " << name;
}

INSTANTIATE_TEST_SUITE_P(Models, OlderLevelPictures, ::testing::ValuesIn(kModelLevels),
                         [](const auto& info) { return std::string(info.param.model); });

}  // namespace
}  // namespace kest::e2e
