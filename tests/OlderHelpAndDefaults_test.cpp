// Every older model's window as a user meets it: each Help button opens a page the model has
// registered and that page has text, every page the model registers is opened by some button of
// its window; after a paper size is chosen, "Default All" leaves the window showing the paper the
// job prints; and every accounting system set up with default codes prints the IDs typed. One row
// a model, the models taken from the stage tree, so a model without a row fails.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Files.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleJobs.h"
#include "SelectedRows.h"
#include "SnmpAgent.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;

// The staged older models: each model folder whose plugin is staged, with the driver-database
// record its first sample queue names.
std::map<std::string, std::string> StagedOlderModels()
{
    std::map<std::string, std::string> models;
    static const std::regex modelLine(R"(^model\s*=\s*(\S+))");
    for (const auto& folder : fs::directory_iterator(fs::path(KEST_MODELS_DIR) / "older")) {
        const std::string name = folder.path().filename();
        const fs::path conf = folder.path() / "sample-queues.conf";
        if (!fs::exists(conf) || !fs::exists(StageDir() / "plugins/older" / ("lib" + name + ".so")))
            continue;
        std::ifstream in(conf);
        for (std::string line; std::getline(in, line);) {
            std::smatch match;
            if (std::regex_search(line, match, modelLine)) {
                models[name] = match[1];
                break;
            }
        }
    }
    return models;
}

// Every staged older plugin and library, the models' records, and a queue "q" of the model with a
// window and printer status off, as the sample queues keep it.
class OlderModelWindows : public OlderWindowTest {
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(useEveryStagedModel("q-kdw"));
        models = StagedOlderModels();
        ASSERT_GE(models.size(), 40u) << "every older model is staged";
    }

    void useModel(const std::string& record)
    {
        fs::remove(installation.root() / "db" / "que.zdb");
        installation.writeQueues(
            "[queue q]\ntransmit = q-kdw\nlpd = q-raw\nmodel = " + record +
            "\ntype = 0\nui = yes\nticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/></ZoltSettings>\n\n"
            "[transmit q-kdw]\ntarget = 127.0.0.1\n");
    }

    std::map<std::string, std::string> models;  // model folder -> its record
};

// The help pages the run's log says the model registered.
std::set<std::string> RegisteredPages(const std::string& log)
{
    return NamesAfter(log, "registerNewPageData() - help page ");
}

// Each page the transcript opened, with whether text followed it every time it opened.
std::map<std::string, bool> OpenedPages(const std::string& transcript)
{
    std::map<std::string, bool> opened;
    std::vector<std::string> lines;
    std::istringstream in(transcript);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    static const std::regex openedLine(R"(^help (.+) opened$)");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        if (!std::regex_match(lines[i], match, openedLine)) continue;
        std::string topic = match[1];
        if (topic.size() > 1 && topic.front() == '"') topic = topic.substr(1, topic.size() - 2);
        const bool text = i + 1 < lines.size() && lines[i + 1].rfind("help text ", 0) == 0;
        const auto [at, fresh] = opened.emplace(topic, text);
        if (!fresh) at->second = at->second && text;
    }
    return opened;
}

// The Help buttons `show` lists as shown and usable, and the buttons the script pressed.
std::set<std::string> ShownHelpButtons(const std::string& transcript)
{
    std::set<std::string> buttons;
    static const std::regex button(R"(^\s*Button ("[^"]*"|\S+): .*)");
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, button) || line.find("(disabled)") != std::string::npos)
            continue;
        std::string name = match[1];
        if (name.front() == '"') name = name.substr(1, name.size() - 2);
        if (name.find("Help") != std::string::npos) buttons.insert(name);
    }
    return buttons;
}
std::set<std::string> PressedButtons(const std::string& transcript)
{
    std::set<std::string> pressed;
    static const std::regex press(R"(^> press ("[^"]*"|\S+)$)");
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, press)) continue;
        std::string name = match[1];
        if (name.front() == '"') name = name.substr(1, name.size() - 2);
        pressed.insert(name);
    }
    return pressed;
}

// The models whose status window's Help opens "BiDiStatus" (the status window test below). The
// window opens only while a printer answers, so these pages are reached there, not by a model's
// help row. The models whose documents hide that Help keep the page in their help row's
// `unreached` (named in their READMEs). Every staged model whose documents carry the status
// window's page is in one of the two lists (the status window test checks it).
const std::set<std::string> kStatusWindowHelp = {
    "OpalisK10", "OpalisK11", "OpalisK12", "OpalisK13", "OpalisK3",    "OpalisK4",  "OpalisK5",
    "OpalisK6",  "OpalisK7",  "OpalisK8",  "OpalisK9",  "OpalisProK2", "RavelR10",  "RavelR11",
    "RavelR12",  "RavelR4",   "RavelR7",   "RavelR8",   "RavelR9",     "TintaraT2", "TintaraT3",
};
const std::set<std::string> kStatusWindowHelpHidden = {"RavelR5", "TintaraT4"};
bool ReachedFromStatusWindow(const std::string& model, const std::string& topic)
{
    return topic == "BiDiStatus" && kStatusWindowHelp.count(model) != 0;
}

// The advanced paper dialog from the paper menu, Custom in its size list.
const char* const kOpenCustomFrame =
    "choose \"Select Paper Menu\" \"Advanced Paper Item\"\nchoose AdvPaperSize AdvCustom\n";

struct HelpRow {
    const char* model;   // the model folder
    std::string script;  // presses every Help button of the window and its dialogs
    // The pages a Help button opens that have no text because the model's own documents give the
    // button no page (each named in the model's README).
    std::set<std::string> emptyByDesign = {};
    // Registered pages no button of this row reaches: the status window's where the model hides
    // its Help (the status window test reaches the others), pages of a Part's registration table
    // whose window the model lacks (named in the model's README), and pages whose dialog still
    // has no Help. Listed so that a page that gains its button must leave the list.
    std::set<std::string> unreached = {};
    // Presses the Help buttons of dialogs that only the job's window opens (`-dq`, with a print
    // file), such as the print-time accounting prompt its Print button opens; a Print it presses
    // ends with the job printed, as the window must.
    std::string printScript = "";
    // Opens the custom size frame, where the model's window has one: Custom in the advanced paper
    // dialog's size list, else as given.
    std::string customFrame = kOpenCustomFrame;
};

// The Help buttons of the model's custom size frame that its documents show ("Custom Paper
// Frame", whatever their help topic); none when the window has no frame. `hasFrame` says whether
// it has one.
std::vector<std::string> CustomFrameHelpButtons(const std::string& model, bool& hasFrame)
{
    std::ifstream in(fs::path(KEST_OLDER_DOCUMENTS_DIR) / model / "xml" / "pMainGuiXMLData.xml");
    const std::string window = test::ReadStream(in);
    const std::size_t begin = window.find("<DialogWindow Name=\"Custom Paper Frame\"");
    hasFrame = begin != std::string::npos;
    if (!hasFrame) return {};
    const std::string frame = window.substr(begin, window.find("</DialogWindow>", begin) - begin);
    std::vector<std::string> buttons;
    static const std::regex button(R"re(<Button Name="([^"]*Help[^"]*)"([^>]*)>)re");
    for (auto it = std::sregex_iterator(frame.begin(), frame.end(), button);
         it != std::sregex_iterator(); ++it) {
        if ((*it)[2].str().find("Visibility=\"false\"") == std::string::npos)
            buttons.push_back((*it)[1]);
    }
    return buttons;
}

TEST_F(OlderModelWindows, EveryHelpButtonOpensAPageWithTextAndEveryPageHasAButton)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const std::vector<HelpRow> rows = {
        {"OpalisK10",
         R"(choose TabSet pKeyPORoot
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "OffTab Help Button"
choose TabSet "ColorOptions Tab"
press "OffTab Help Button"
choose TabSet "Layout Options Tab"
press "OffTab Help Button"
choose TabSet "Advanced Tab"
press "OffTab Help Button"
choose TabSet "Installable Options Tab"
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
press "Inserts Help Button"
close "SP Add Insert Dialog"
choose TabSet "Special Pages Tab"
press "Add Exceptions TBItem"
press "Exceptions Help Button"
close "SP Add Exception Dialog"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose "Select Paper Menu" "Covers Item"
press "Covers Help Button"
close "Add Cover Special Pages Dialog"
choose TabSet "ColorOptions Tab"
press "Color Adjustments Button"
press "ColorOptionsDialog Help Button"
close ColorOptionsDialog
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "Accounting Button"
press "Accounting Help Button"
close AccountingSetupDialog
press "Text Options Button"
press "TextOptions Help Button"
close TextOptionsDialog
choose TabSet "Installable Options Tab"
press "Installable Options Button"
press "InstOptDialog Help Button"
close InstallableOptionsDialog
press "BiDiActivate"
press "BiDiSetup Help Button"
close BiDiSetupDialog
choose JobType "Secure"
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType "Delay"
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLanFax LanFaxInstalled
press "InstOpt Ok Button"
choose JobType Fax
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "LanFax Help Button"
close "Lan Fax Window"
)",
         {},
         {"M42TabStockSetup"}},
        {"OpalisK11",
         R"(choose TabSet pKeyPORoot
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "OffTab Help Button"
choose TabSet "Color Options Tab"
press "OffTab Help Button"
choose TabSet "Layout Options Tab"
press "OffTab Help Button"
choose TabSet "Advanced Tab"
press "OffTab Help Button"
choose TabSet "Installable Options Tab"
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
press "Inserts Help Button"
close "SP Add Insert Dialog"
choose TabSet "Special Pages Tab"
press "Add Exceptions TBItem"
press "Exceptions Help Button"
close "SP Add Exception Dialog"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose "Select Paper Menu" "Covers Item"
press "Covers Help Button"
close "Add Cover Special Pages Dialog"
choose "FinishingSelection Menu" "Booklet Creation Item"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "Accounting Button"
press "Accounting Help Button"
close AccountingSetupDialog
press "Text Options Button"
press "TextOptions Help Button"
close TextOptionsDialog
choose TabSet "Installable Options Tab"
press "Installable Options Button"
press "InstOptDialog Help Button"
close InstallableOptionsDialog
press "BiDiActivate"
press "BiDiSetup Help Button"
close BiDiSetupDialog
choose JobType "Secure"
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType "Delay"
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose JobType "Saved"
press JobTypeSetupBtn
press "Saved Help Button"
close "SavedJobType Dialog"
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLanFax LanFaxInstalled
press "InstOpt Ok Button"
choose JobType Fax
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "LanFax Help Button"
close "Lan Fax Window"
)",
         {},
         {}},
        {"OpalisK12",
         R"(choose TabSet pKeyPORoot
press "Main Help Button"
choose TabSet "ImageOptions Tab"
press "ColorOptions Help Button"
choose TabSet "Layout Options Tab"
press "Layout Help Button"
choose TabSet "Text Options Tab"
press "TextOptions Help Button"
choose TabSet "Advanced Tab"
press "Advanced Help Button"
choose TabSet "Installable Options Tab"
press "InstOpt Help Button"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose "Select Paper Menu" "Covers Menu Item"
press "Covers Help Button"
close "Add Cover Special Pages Dialog"
choose "Select Paper Menu" "Transparency Separators Item"
press "Separator Help Button"
close TransparencySeparatorsDialog
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "AcctActivate"
press "Accounting Help Button"
close AccountingSetupDialog
choose TabSet "Installable Options Tab"
press "Installable Options Button"
press "InstOptDialog Help Button"
close InstallableOptionsDialog
choose JobType "Secure"
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType "Sample"
press JobTypeSetupBtn
press "Proof Help Button"
close ProofPrintDialog
choose JobType "Delay"
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose JobType "Saved"
press JobTypeSetupBtn
press "Saved Help Button"
close "SavedJobType Dialog"
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLanFax LanFaxInstalled
press "InstOpt Ok Button"
choose JobType Fax
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "LanFax Help Button"
close "Lan Fax Window"
)",
         {},
         {}},
        {"OpalisK13",
         R"(choose TabSet pKeyPORoot
press "Main Help Button"
choose TabSet "Installable Options Tab"
press "InstOpt Help Button"
choose TabSet "ImageOptions Tab"
press "ColorOptions Help Button"
choose TabSet "Layout Options Tab"
press "Layout Help Button"
choose TabSet "Text Options Tab"
press "TextOptions Help Button"
choose TabSet "Advanced Tab"
press "Advanced Help Button"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose "Select Paper Menu" "Covers Menu Item"
press "Covers Help Button"
close "Add Cover Special Pages Dialog"
choose "Select Paper Menu" "Transparency Separators Item"
press "Separator Help Button"
close TransparencySeparatorsDialog
choose TabSet "Installable Options Tab"
press "Installable Options Button"
press "InstOptDialog Help Button"
close InstallableOptionsDialog
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "AcctActivate"
press "Accounting Help Button"
close AccountingSetupDialog
choose JobType "Secure"
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType "Sample"
press JobTypeSetupBtn
press "Proof Help Button"
close ProofPrintDialog
choose JobType "Delay"
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose JobType "Saved"
press JobTypeSetupBtn
press "Saved Help Button"
close "SavedJobType Dialog"
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLanFax LanFaxInstalled
press "InstOpt Ok Button"
choose JobType Fax
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "LanFax Help Button"
close "Lan Fax Window"
)",
         {},
         {}},
        {"OpalisK14",
         R"(choose TabSet "Main Tab"
press "Main Help Button"
choose TabSet "Layout Tab"
press "Layout Help Button"
choose TabSet "Text Tab"
press "Text Help Button"
choose "Select Paper Menu" "Covers Menu Item"
press "Covers Help Button"
close "Covers Dialog"
choose "Select Paper Menu" "Transparency Separators Menu Item"
press "Separator Help Button"
close TransparencySeparatorsDialog
choose TabSet "Layout Tab"
press "SelectBookletBut"
press "Booklet Help Button"
close BookletOptionsDialog
choose JobType "FaxV1"
choose TabSet "Main Tab"
press JobTypeSetupBtn
press "LanFax Recipients Help Button"
choose "Lan Fax TabSet" "LanFax Options Tab"
press "LanFax Options Help Button"
choose "Lan Fax TabSet" "LanFax Preferences Tab"
press "LanFax Preferences Help Button"
close "Lan Fax Window"
choose TabSet "Image Options Tab"
press "ImageOptions Help Button"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
press InstOptActivate
press "InstOpt Help Button"
close InstallableOptionsDialog
choose JobType Secure
choose TabSet "Main Tab"
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType Delay
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose JobType Saved
press JobTypeSetupBtn
press "SaveToMailbox Help Button"
close "SaveToMailbox Dialog"
choose TabSet "Main Tab"
press "Advanced Help Button"
)",
         {},
         {}},
        {"OpalisK15",
         R"(choose TabSet "Main Tab"
press "Main Help Button"
choose TabSet "Layout Tab"
press "Layout Help Button"
choose TabSet "Text Tab"
press "Text Help Button"
choose "Select Paper Menu" "Covers Menu Item"
press "Covers Help Button"
close "Covers Dialog"
choose "Select Paper Menu" "Transparency Separators Menu Item"
press "Separator Help Button"
close TransparencySeparatorsDialog
choose TabSet "Layout Tab"
press "SelectBookletBut"
press "Booklet Help Button"
close BookletOptionsDialog
choose JobType "FaxV1"
choose TabSet "Main Tab"
press JobTypeSetupBtn
press "LanFax Recipients Help Button"
choose "Lan Fax TabSet" "LanFax Options Tab"
press "LanFax Options Help Button"
choose "Lan Fax TabSet" "LanFax Preferences Tab"
press "LanFax Preferences Help Button"
close "Lan Fax Window"
choose TabSet "Image Options Tab"
press "ImageOptions Help Button"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
press InstOptActivate
press "InstOpt Help Button"
close InstallableOptionsDialog
choose JobType Secure
choose TabSet "Main Tab"
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType Delay
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose JobType Saved
press JobTypeSetupBtn
press "SaveToMailbox Help Button"
close "SaveToMailbox Dialog"
choose TabSet "Main Tab"
press "Advanced Help Button"
)",
         {},
         {}},
        {"OpalisK16",
         R"(choose TabSet "Main Tab"
press "Main Help Button"
choose TabSet "Layout Tab"
press "Layout Help Button"
choose TabSet "Text Tab"
press "Text Help Button"
choose "Select Paper Menu" "Covers Menu Item"
press "Covers Help Button"
close "Covers Dialog"
choose "Select Paper Menu" "Transparency Separators Menu Item"
press "Separator Help Button"
close TransparencySeparatorsDialog
choose TabSet "Layout Tab"
press "SelectBookletBut"
press "Booklet Help Button"
close BookletOptionsDialog
choose JobType "FaxV1"
choose TabSet "Main Tab"
press JobTypeSetupBtn
press "LanFax Recipients Help Button"
choose "Lan Fax TabSet" "LanFax Options Tab"
press "LanFax Options Help Button"
choose "Lan Fax TabSet" "LanFax Preferences Tab"
press "LanFax Preferences Help Button"
close "Lan Fax Window"
choose TabSet "Image Options Tab"
press "ImageOptions Help Button"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
press InstOptActivate
press "InstOpt Help Button"
close InstallableOptionsDialog
choose JobType Secure
choose TabSet "Main Tab"
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType Delay
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose JobType Saved
press JobTypeSetupBtn
press "SaveToMailbox Help Button"
close "SaveToMailbox Dialog"
choose TabSet "Main Tab"
press "Advanced Help Button"
)",
         {},
         {}},
        {"OpalisK17",
         R"(press "Help Button"
press "ImageOptions Help Button"
press "Layout Help Button"
press "Text Help Button"
press "Advanced Help Button"
press "InstOpt Help Button"
press "Accounting Help Button"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose JobType Secure
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType Delay
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose "Select Paper Menu" "Covers Menu Item"
press "Covers Help Button"
close "Add Cover Special Pages Dialog"
choose InstOptLanFax LanFaxInstalled
choose JobType FaxV1
press JobTypeSetupBtn
press "LanFax Recipients Help Button"
close "Lan Fax Window"
)",
         {},
         {"SavedJobType"}},
        {"OpalisK18",
         R"(press "Help Button"
press "ImageOptions Help Button"
press "Layout Help Button"
press "Text Help Button"
press "Advanced Help Button"
press "InstOpt Help Button"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose JobType Secure
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType Delay
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
)",
         {},
         {"Accounting", "LanFax", "SavedJobType", "SpecialPages"}},
        {"OpalisK19",
         R"(press "Help Button"
press "ImageOptions Help Button"
press "Layout Help Button"
press "Text Help Button"
press "Advanced Help Button"
press "InstOpt Help Button"
press "Accounting Help Button"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose JobType Secure
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType Delay
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
)",
         {},
         {"LanFax", "SavedJobType", "SpecialPages"}},
        {"OpalisK20",
         R"(press "Help Button"
press "Layout Help Button"
press "Text Help Button"
)",
         {},
         {}},
        {"OpalisK3",
         R"(choose TabSet pKeyPORoot
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "OffTab Help Button"
choose TabSet "ImageOptions Tab"
press "OffTab Help Button"
choose TabSet "Layout Options Tab"
press "OffTab Help Button"
choose TabSet "Advanced Tab"
press "OffTab Help Button"
choose TabSet "Installable Options Tab"
press "OffTab Help Button"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "Accounting Button"
press "Accounting Help Button"
close AccountingSetupDialog
press "Text Options Button"
press "TextOptions Help Button"
close TextOptionsDialog
choose TabSet "Installable Options Tab"
press "Installable Options Button"
press "InstOptDialog Help Button"
close InstallableOptionsDialog
press "BiDiActivate"
press "BiDiSetup Help Button"
close BiDiSetupDialog
choose JobType "Secure"
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType "Delay"
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptJobStorage JobStorageInstalled
press "InstOpt Ok Button"
choose JobType Saved
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Saved Help Button"
close "SavedJobType Dialog"
)",
         {},
         {}},
        {"OpalisK4",
         R"(choose TabSet pKeyPORoot
press "Main Help Button"
choose TabSet "ImageOptions Tab"
press "ImageOptions Help Button"
choose TabSet "Layout Options Tab"
press "Layout Help Button"
choose TabSet "Advanced Tab"
press "Advanced Help Button"
choose TabSet "Installable Options Tab"
press "InstOpt Help Button"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "Accounting Button"
press "Accounting Help Button"
close AccountingSetupDialog
press "Text Options Button"
press "TextOptions Help Button"
close TextOptionsDialog
choose TabSet "Installable Options Tab"
press "Installable Options Button"
press "InstOptDialog Help Button"
close InstallableOptionsDialog
press "BiDiActivate"
press "BiDiSetup Help Button"
close BiDiSetupDialog
choose JobType "Secure"
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType "Delay"
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose JobType "Saved"
press JobTypeSetupBtn
press "Saved Help Button"
close "SavedJobType Dialog"
)",
         {},
         {}},
        {"OpalisK5",
         R"(choose TabSet pKeyPORoot
press "Main Help Button"
choose TabSet "Installable Options Tab"
press "InstOpt Help Button"
choose TabSet "ImageOptions Tab"
press "ImageOptions Help Button"
choose TabSet "Layout Options Tab"
press "Layout Help Button"
choose TabSet "Advanced Tab"
press "Advanced Help Button"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose TabSet "Installable Options Tab"
press "Installable Options Button"
press "InstOptDialog Help Button"
close InstallableOptionsDialog
press "BiDiActivate"
press "BiDiSetup Help Button"
close BiDiSetupDialog
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "Accounting Button"
press "Accounting Help Button"
close AccountingSetupDialog
press "Text Options Button"
press "TextOptions Help Button"
close TextOptionsDialog
choose JobType "Secure"
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType "Delay"
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
)",
         {},
         {}},
        {"OpalisK6",
         R"(choose TabSet pKeyPORoot
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "OffTab Help Button"
choose TabSet "ColorOptions Tab"
press "OffTab Help Button"
choose TabSet "Layout Options Tab"
press "OffTab Help Button"
choose TabSet "Advanced Tab"
press "OffTab Help Button"
choose TabSet "Installable Options Tab"
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
press "Inserts Help Button"
close "SP Add Insert Dialog"
choose TabSet "Special Pages Tab"
press "Add Exceptions TBItem"
press "Exceptions Help Button"
close "SP Add Exception Dialog"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose "Select Paper Menu" "Covers Item"
press "Covers Help Button"
close "Add Cover Special Pages Dialog"
choose "Select Paper Menu" "Transparency Separators Item"
press "Separator Help Button"
close SeparatorsDialog
choose TabSet "ColorOptions Tab"
press "Color Adjustments Button"
press "ColorOptionsDialog Help Button"
close ColorOptionsDialog
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "Accounting Button"
press "Accounting Help Button"
close AccountingSetupDialog
press "Text Options Button"
press "TextOptions Help Button"
close TextOptionsDialog
choose TabSet "Installable Options Tab"
press "Installable Options Button"
press "InstOptDialog Help Button"
close InstallableOptionsDialog
press "BiDiActivate"
press "BiDiSetup Help Button"
close BiDiSetupDialog
choose JobType "Secure"
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType "Delay"
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLanFax LanFaxInstalled
press "InstOpt Ok Button"
choose JobType Fax
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "LanFax Help Button"
close "Lan Fax Window"
)",
         {},
         {}},
        {"OpalisK7",
         R"(choose TabSet pKeyPORoot
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "OffTab Help Button"
choose TabSet "ColorOptions Tab"
press "OffTab Help Button"
choose TabSet "Layout Options Tab"
press "OffTab Help Button"
choose TabSet "Advanced Tab"
press "OffTab Help Button"
choose TabSet "Installable Options Tab"
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
press "Inserts Help Button"
close "SP Add Insert Dialog"
choose TabSet "Special Pages Tab"
press "Add Exceptions TBItem"
press "Exceptions Help Button"
close "SP Add Exception Dialog"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose "Select Paper Menu" "Covers Item"
press "Covers Help Button"
close "Add Cover Special Pages Dialog"
choose "Select Paper Menu" "Transparency Separators Item"
press "Separator Help Button"
close SeparatorsDialog
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "Text Options Button"
press "TextOptions Help Button"
close TextOptionsDialog
press "AcctActivate"
press "Accounting Help Button"
close AccountingSetupDialog
choose TabSet "Installable Options Tab"
press "Installable Options Button"
press "InstOptDialog Help Button"
close InstallableOptionsDialog
press "BiDiActivate"
press "BiDiSetup Help Button"
close BiDiSetupDialog
choose JobType "Secure"
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType "Delay"
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose JobType "Saved"
press JobTypeSetupBtn
press "Saved Help Button"
close "SavedJobType Dialog"
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLanFax LanFaxInstalled
press "InstOpt Ok Button"
choose JobType Fax
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "LanFax Help Button"
close "Lan Fax Window"
)",
         {},
         {"ImageOptions"}},
        {"OpalisK8",
         R"(choose TabSet pKeyPORoot
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "OffTab Help Button"
choose TabSet "ColorOptions Tab"
press "OffTab Help Button"
choose TabSet "Layout Options Tab"
press "OffTab Help Button"
choose TabSet "Advanced Tab"
press "OffTab Help Button"
choose TabSet "Installable Options Tab"
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
press "Inserts Help Button"
close "SP Add Insert Dialog"
choose TabSet "Special Pages Tab"
press "Add Exceptions TBItem"
press "Exceptions Help Button"
close "SP Add Exception Dialog"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose "Select Paper Menu" "Covers Item"
press "Covers Help Button"
close "Add Cover Special Pages Dialog"
choose "Select Paper Menu" "Transparency Separators Item"
press "Separator Help Button"
close SeparatorsDialog
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "Text Options Button"
press "TextOptions Help Button"
close TextOptionsDialog
press "AcctActivate"
press "Accounting Help Button"
close AccountingSetupDialog
choose TabSet "Installable Options Tab"
press "Installable Options Button"
press "InstOptDialog Help Button"
close InstallableOptionsDialog
press "BiDiActivate"
press "BiDiSetup Help Button"
close BiDiSetupDialog
choose JobType "Secure"
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType "Delay"
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose JobType "Saved"
press JobTypeSetupBtn
press "Saved Help Button"
close "SavedJobType Dialog"
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLanFax LanFaxInstalled
press "InstOpt Ok Button"
choose JobType Fax
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "LanFax Help Button"
close "Lan Fax Window"
)",
         {}},
        {"OpalisK9",
         R"(choose TabSet pKeyPORoot
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "OffTab Help Button"
choose TabSet "Color Options Tab"
press "OffTab Help Button"
choose TabSet "Layout Options Tab"
press "OffTab Help Button"
choose TabSet "Advanced Tab"
press "OffTab Help Button"
choose TabSet "Installable Options Tab"
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
press "Inserts Help Button"
close "SP Add Insert Dialog"
choose TabSet "Special Pages Tab"
press "Add Exceptions TBItem"
press "Exceptions Help Button"
close "SP Add Exception Dialog"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose "Select Paper Menu" "Covers Item"
press "Covers Help Button"
close "Add Cover Special Pages Dialog"
choose "FinishingSelection Menu" "Booklet Creation Item"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "Accounting Button"
press "Accounting Help Button"
close AccountingSetupDialog
press "Text Options Button"
press "TextOptions Help Button"
close TextOptionsDialog
choose TabSet "Installable Options Tab"
press "Installable Options Button"
press "InstOptDialog Help Button"
close InstallableOptionsDialog
press "BiDiActivate"
press "BiDiSetup Help Button"
close BiDiSetupDialog
choose JobType "Secure"
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType "Delay"
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose JobType "Saved"
press JobTypeSetupBtn
press "Saved Help Button"
close "SavedJobType Dialog"
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLanFax LanFaxInstalled
press "InstOpt Ok Button"
choose JobType Fax
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "LanFax Help Button"
close "Lan Fax Window"
)",
         {},
         {}},
        {"OpalisProK2",
         R"(choose TabSet pKeyPORoot
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "OffTab Help Button"
choose TabSet "ImageOptions Tab"
press "OffTab Help Button"
choose TabSet "Layout Options Tab"
press "OffTab Help Button"
choose TabSet "Advanced Tab"
press "OffTab Help Button"
choose TabSet "Installable Options Tab"
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
press "Inserts Help Button"
close "SP Add Insert Dialog"
choose TabSet "Special Pages Tab"
press "Add Exceptions TBItem"
press "Exceptions Help Button"
close "SP Add Exception Dialog"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose "Select Paper Menu" "Covers Item"
press "Covers Help Button"
close "Add Cover Special Pages Dialog"
choose "Select Paper Menu" "Transparency Separators Item"
press "Separator Help Button"
close SeparatorsDialog
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "Accounting Button"
press "Accounting Help Button"
close AccountingSetupDialog
press "Text Options Button"
press "TextOptions Help Button"
close TextOptionsDialog
choose TabSet "Installable Options Tab"
press "Installable Options Button"
press "InstOptDialog Help Button"
close InstallableOptionsDialog
press "BiDiActivate"
press "BiDiSetup Help Button"
close BiDiSetupDialog
choose JobType "Secure"
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType "Delay"
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLanFax LanFaxInstalled
press "InstOpt Ok Button"
choose JobType Fax
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "LanFax Help Button"
close "Lan Fax Window"
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptJobStorage JobStorageInstalled
press "InstOpt Ok Button"
choose JobType Saved
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Saved Help Button"
close "SavedJobType Dialog"
choose TabSet "Special Pages Tab"
press "Add Exceptions TBItem"
choose ExceptionMediaMenu ExceptionType_PreCutTabs
press "Exception Tab Help Button"
close ExceptionPreCutTabSetupDialog
close "SP Add Exception Dialog"
)",
         {},
         {}},
        {"RavelR10",
         R"(choose TabSet pKeyPORoot
press "Main Help Button"
choose TabSet "Layout Options Tab"
press "Layout Help Button"
choose TabSet "Text Tab"
press "Text Help Button"
choose TabSet "Installable Options Tab"
press "InstOpt Help Button"
choose TabSet pKeyPORoot
press "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose JobType Secure
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
)",
         {},
         {}},
        {"RavelR11",
         R"(choose TabSet pKeyPORoot
press "Main Help Button"
choose TabSet "Layout Options Tab"
press "Layout Help Button"
choose TabSet "Text Tab"
press "Text Help Button"
choose TabSet "Advanced Tab"
press "Advanced Help Button"
choose TabSet "Installable Options Tab"
press "InstOpt Help Button"
choose TabSet "Color Options Tab"
press "ColorOptions Help Button"
choose TabSet pKeyPORoot
press "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose JobType Secure
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType PersonalSaved
press JobTypeSetupBtn
press "Personal Help Button"
close PersonalSavedDialog
)",
         {},
         {}},
        {"RavelR12",
         R"(choose TabSet pKeyPORoot
press "Main Help Button"
choose TabSet "Layout Options Tab"
press "Layout Help Button"
choose TabSet "Advanced Tab"
press "Advanced Help Button"
choose TabSet "Installable Options Tab"
press "InstOpt Help Button"
press "BiDiActivate"
press "BiDiSetup Help Button"
close BiDiSetupDialog
choose JobType "Secure"
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType "Saved"
press JobTypeSetupBtn
press "Saved Help Button"
close "SavedJobType Dialog"
choose TabSet "Advanced Tab"
press "Text Help Button"
choose TabSet pKeyPORoot
press "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
)",
         {},
         {"ImageOptions"}},
        {"RavelR13",
         R"(press "Help Button"
)",
         {"PaperOutput"},
         {}},
        {"RavelR14",
         R"(press "Help Button"
)",
         {"PaperOutput"},
         {}},
        {"RavelR15",
         R"(press "Help Button"
)",
         {"PaperOutput"},
         {}},
        {"RavelR16",
         R"(press "Help Button"
)",
         {"PaperOutput"},
         {}},
        {"RavelR17",
         R"(press "Help Button"
press "Layout Help Button"
press "Text Help Button"
)",
         {},
         {},
         "",
         // Its size list stands on the main page.
         "choose AdvPaperSize AdvCustom\n"},
        {"RavelR18",
         R"(press "Help Button"
)",
         {"PaperOutput"},
         {}},
        {"RavelR19",
         R"(press "Help Button"
)",
         {"PaperOutput"},
         {}},
        {"RavelR20",
         R"(press "Help Button"
)",
         {"PaperOutput"},
         {}},
        {"RavelR21",
         R"(press "Help Button"
)",
         {"PaperOutput"},
         {}},
        {"RavelR4",
         R"(choose TabSet pKeyPORoot
press "Main Help Button"
choose TabSet "Installable Options Tab"
press "InstOpt Help Button"
choose TabSet "ImageOptions Tab"
press "ColorOptions Help Button"
choose TabSet "Layout Options Tab"
press "Layout Help Button"
choose TabSet "Text Options Tab"
press "TextOptions Help Button"
choose TabSet "Advanced Tab"
press "Advanced Help Button"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose "Select Paper Menu" "Covers Menu Item"
press "Covers Help Button"
close "Add Cover Special Pages Dialog"
choose "Select Paper Menu" "Transparency Separators Item"
press "Separator Help Button"
close TransparencySeparatorsDialog
choose TabSet "Installable Options Tab"
press "Installable Options Button"
press "InstOptDialog Help Button"
close InstallableOptionsDialog
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "AcctActivate"
press "Accounting Help Button"
close AccountingSetupDialog
choose JobType "Secure"
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType "Sample"
press JobTypeSetupBtn
press "Proof Help Button"
close ProofPrintDialog
choose JobType "Delay"
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose JobType "Saved"
press JobTypeSetupBtn
press "Saved Help Button"
close "SavedJobType Dialog"
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLanFax LanFaxInstalled
press "InstOpt Ok Button"
choose JobType Fax
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "LanFax Help Button"
close "Lan Fax Window"
)",
         {},
         {},
         R"(choose TabSet "Advanced Tab"
press AcctActivate
choose JBAEnabled StandardAccounting
press PromptforEveryJob
press "Accounting Ok Button"
press "Print Button"
press "JBA Help Button"
type JBAAudUserID u1
press "JBA Ok Button"
)"},
        {"RavelR5",
         R"(choose TabSet pKeyPORoot
press "OffTab Help Button"
choose TabSet "Color Options Tab"
press "OffTab Help Button"
choose TabSet "Layout Options Tab"
press "OffTab Help Button"
choose TabSet "Advanced Tab"
press "OffTab Help Button"
choose TabSet "Installable Options Tab"
press "OffTab Help Button"
press "BiDiActivate"
press "BiDiSetup Help Button"
close BiDiSetupDialog
press "Installable Options Button"
choose InstOptHardDrive HardDriveInstalled
press "InstOpt Ok Button"
choose JobType Secure
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType Saved
press JobTypeSetupBtn
press "Saved Help Button"
close SavedJobTypeDialog
press "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "Text Options Button"
press "TextOptions Help Button"
close TextOptionsDialog
)",
         {},
         {}},
        {"RavelR6",
         R"(choose TabSet pKeyPORoot
press "Main Help Button"
choose JobType "FaxV1"
press JobTypeSetupBtn
press "LanFax Help Button"
close "Lan Fax Window"
choose JobType "FaxV1"
press JobTypeSetupBtn
press "AddFaxRcpt"
press "LanFaxAddRcpt Help Button"
close "LanFax Add Recipient Window"
choose JobType "FaxV1"
press JobTypeSetupBtn
press "AddPBFaxRcpt"
press "LanFaxRcptPB Help Button"
close "Add Rcpt From PB Window"
choose JobType "FaxV1"
press JobTypeSetupBtn
press "LanFax Preferences Button"
press "LanFax Preferences Help Button"
close "LanFax Preferences Dialog"
)",
         {"LanFax", "PaperOutput"},
         {}},
        {"RavelR7",
         R"(choose TabSet pKeyPORoot
press "Main Help Button"
choose TabSet "Layout Options Tab"
press "Layout Help Button"
choose TabSet "Text Tab"
press "Text Help Button"
choose TabSet "Advanced Tab"
press "Advanced Help Button"
choose TabSet "Installable Options Tab"
press "InstOpt Help Button"
choose TabSet "Color Options Tab"
press "ColorOptions Help Button"
choose TabSet pKeyPORoot
press "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose JobType Secure
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType Proof
press JobTypeSetupBtn
press "Proof Help Button"
close ProofPrintDialog
choose JobType Saved
press JobTypeSetupBtn
press "Saved Help Button"
close "SavedJobType Dialog"
press "Covers Item"
press "Covers Help Button"
close CoversDialog
press "Separators Item"
press "Separators Help Button"
close SeparatorsDialog
)",
         {},
         {}},
        {"RavelR8",
         R"(choose TabSet pKeyPORoot
press "Main Help Button"
choose TabSet "Layout Options Tab"
press "Layout Help Button"
choose TabSet "Text Tab"
press "Text Help Button"
choose TabSet "Advanced Tab"
press "Advanced Help Button"
choose TabSet "Installable Options Tab"
press "InstOpt Help Button"
choose TabSet "Color Options Tab"
press "ColorOptions Help Button"
choose TabSet pKeyPORoot
press "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose JobType Secure
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType Proof
press JobTypeSetupBtn
press "Proof Help Button"
close ProofPrintDialog
choose JobType Saved
press JobTypeSetupBtn
press "Saved Help Button"
close "SavedJobType Dialog"
)",
         {},
         {}},
        {"RavelR9",
         R"(choose TabSet pKeyPORoot
press "Main Help Button"
choose TabSet "Layout Options Tab"
press "Layout Help Button"
choose TabSet "Text Tab"
press "Text Help Button"
choose TabSet "Advanced Tab"
press "Advanced Help Button"
choose TabSet "Installable Options Tab"
press "InstOpt Help Button"
choose TabSet "Color Options Tab"
press "ColorOptions Help Button"
choose TabSet pKeyPORoot
press "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose JobType Secure
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType Proof
press JobTypeSetupBtn
press "Proof Help Button"
close ProofPrintDialog
choose JobType PersonalSaved
press JobTypeSetupBtn
press "Personal Help Button"
close PersonalSavedDialog
)",
         {},
         {}},
        {"TintaraT2",
         R"(choose TabSet pKeyPORoot
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "OffTab Help Button"
choose TabSet "ColorOptions Tab"
press "OffTab Help Button"
choose TabSet "Layout Options Tab"
press "OffTab Help Button"
choose TabSet "Advanced Tab"
press "OffTab Help Button"
choose TabSet "Installable Options Tab"
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
press "Inserts Help Button"
close "SP Add Insert Dialog"
choose TabSet "Special Pages Tab"
press "Add Exceptions TBItem"
press "Exceptions Help Button"
close "SP Add Exception Dialog"
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose "Select Paper Menu" "Covers Item"
press "Covers Help Button"
close "Add Cover Special Pages Dialog"
choose "Select Paper Menu" "Transparency Separators Item"
press "Separator Help Button"
close SeparatorsDialog
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "Text Options Button"
press "TextOptions Help Button"
close TextOptionsDialog
press "AcctActivate"
press "Accounting Help Button"
close AccountingSetupDialog
choose TabSet "Installable Options Tab"
press "Installable Options Button"
press "InstOptDialog Help Button"
close InstallableOptionsDialog
press "BiDiActivate"
press "BiDiSetup Help Button"
close BiDiSetupDialog
choose JobType "Secure"
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType "Delay"
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose JobType "Saved"
press JobTypeSetupBtn
press "Saved Help Button"
close "SavedJobType Dialog"
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLanFax LanFaxInstalled
press "InstOpt Ok Button"
choose JobType Fax
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "LanFax Help Button"
close "Lan Fax Window"
)",
         {},
         {"JobType"}},
        {"TintaraT3",
         R"(choose TabSet pKeyPORoot
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "OffTab Help Button"
choose TabSet "ColorOptions Tab"
press "OffTab Help Button"
choose TabSet "Layout Options Tab"
press "OffTab Help Button"
choose TabSet "Advanced Tab"
press "OffTab Help Button"
choose TabSet "Installable Options Tab"
press "OffTab Help Button"
choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
press "Inserts Help Button"
close "SP Add Insert Dialog"
choose TabSet "Special Pages Tab"
press "Add Exceptions TBItem"
press "Exceptions Help Button"
close "SP Add Exception Dialog"
choose "Select Paper Menu" "SMType_Precut"
press "Main Tab Help Button"
close MainPreCutTabSetupDialog
choose "Select Paper Menu" "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose "Select Paper Menu" "Covers Item"
press "Covers Help Button"
close "Add Cover Special Pages Dialog"
choose "Select Paper Menu" "Transparency Separators Item"
press "Separator Help Button"
close SeparatorsDialog
choose TabSet "ColorOptions Tab"
press "Color Adjustments Button"
press "ColorOptionsDialog Help Button"
close ColorOptionsDialog
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "Accounting Button"
press "Accounting Help Button"
close AccountingSetupDialog
press "Text Options Button"
press "TextOptions Help Button"
close TextOptionsDialog
choose TabSet "Installable Options Tab"
press "Installable Options Button"
press "InstOptDialog Help Button"
close InstallableOptionsDialog
press "BiDiActivate"
press "BiDiSetup Help Button"
close BiDiSetupDialog
choose JobType "Secure"
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType "Delay"
press JobTypeSetupBtn
press "Delay Help Button"
close "Delay Dialog"
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLanFax LanFaxInstalled
press "InstOpt Ok Button"
choose JobType Fax
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "LanFax Help Button"
close "Lan Fax Window"
)",
         {},
         {}},
        {"TintaraT4",
         R"(choose TabSet pKeyPORoot
press "OffTab Help Button"
choose TabSet "Color Options Tab"
press "OffTab Help Button"
choose TabSet "Layout Options Tab"
press "OffTab Help Button"
choose TabSet "Advanced Tab"
press "OffTab Help Button"
choose TabSet "Installable Options Tab"
press "OffTab Help Button"
press "BiDiActivate"
press "BiDiSetup Help Button"
close BiDiSetupDialog
press "Installable Options Button"
choose InstOptHardDrive HardDriveInstalled
press "InstOpt Ok Button"
choose JobType Secure
choose TabSet pKeyPORoot
press JobTypeSetupBtn
press "Secure Help Button"
close SecureDialog
choose JobType Saved
press JobTypeSetupBtn
press "Saved Help Button"
close SavedJobTypeDialog
press "Advanced Paper Item"
press "AdvPaper Help Button"
close "Advanced Paper Selection Dialog"
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Booklet Help Button"
close BookletOptionsDialog
choose TabSet "Advanced Tab"
press "Text Options Button"
press "TextOptions Help Button"
close TextOptionsDialog
)",
         {},
         {"BiDiStatus"}},
    };
    std::set<std::string> covered;
    for (const HelpRow& row : rows) {
        SCOPED_TRACE(row.model);
        const auto model = models.find(row.model);
        ASSERT_NE(model, models.end()) << "no staged model " << row.model;
        covered.insert(row.model);
        useModel(model->second);
        // The custom size frame first (before the row's job types may fix the paper), where the
        // window has one, with every Help button it shows pressed (one without a help topic too).
        bool hasFrame = false;
        std::string frame;
        for (const std::string& button : CustomFrameHelpButtons(row.model, hasFrame))
            frame += "press \"" + button + "\"\n";
        if (hasFrame)
            frame = row.customFrame +
                    "expect \"Custom Paper Frame\" shown\nshow \"Custom Paper "
                    "Frame\"\n" +
                    frame + "close \"Custom Paper Frame\"\n";
        // The queue settings' window: the installable options are on it too.
        const std::string transcript = runScript(
            {"-MS", "q"}, "show \"Main Driver Window\"\n" + frame + row.script + "quit\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        const std::set<std::string> pressed = PressedButtons(transcript);
        for (const std::string& button : ShownHelpButtons(
                 transcript.substr(0, transcript.find("\n> ", transcript.find("> show")))))
            EXPECT_TRUE(pressed.count(button) != 0) << "the row does not press " << button;
        const std::size_t frameShown = transcript.find("> show \"Custom Paper Frame\"");
        EXPECT_EQ(frameShown != std::string::npos, hasFrame) << "the custom size frame";
        if (frameShown != std::string::npos)
            for (const std::string& button : ShownHelpButtons(transcript.substr(
                     frameShown, transcript.find("\n> ", frameShown + 2) - frameShown)))
                EXPECT_TRUE(pressed.count(button) != 0)
                    << "the custom size frame shows " << button << ", which nothing presses";
        const std::set<std::string> registered = RegisteredPages(installation.log());
        std::string opening = transcript;
        if (!row.printScript.empty()) {
            const std::string printing = runScript({"-dq", "job.ps"}, row.printScript + "quit\n");
            EXPECT_TRUE(ScriptRanThrough(installation, last, printing));
            opening += printing;
        }
        const std::map<std::string, bool> opened = OpenedPages(opening);
        for (const auto& [topic, hasText] : opened) {
            if (row.emptyByDesign.count(topic) != 0) {
                EXPECT_FALSE(hasText) << topic << " has a page: it is no exception any more";
                continue;
            }
            EXPECT_TRUE(registered.count(topic) != 0)
                << "Help opens " << topic << ", which the model does not register";
            EXPECT_TRUE(hasText) << "Help opens " << topic << " without text";
        }
        for (const std::string& topic : registered)
            EXPECT_TRUE(opened.count(topic) != 0 || row.unreached.count(topic) != 0 ||
                        ReachedFromStatusWindow(row.model, topic))
                << "no Help button opens " << topic;
        for (const std::string& topic : row.unreached)
            EXPECT_TRUE(registered.count(topic) != 0 && opened.count(topic) == 0 &&
                        !ReachedFromStatusWindow(row.model, topic))
                << topic << " is no longer unreached: take it off the row";
    }
    for (const auto& [folder, record] : models)
        EXPECT_TRUE(covered.count(folder) != 0) << folder << " has no row";
}

// The status window as a user opens it: the model's window on a queue whose printer (one snmpd
// on loopback for every row, answering version 2c, to which each model falls back from version 3)
// answers with status on in the queue's settings; "BiDi Status Button" opens the status window,
// whose start-up registered "BiDiStatus", and its Help opens that page with text (or is hidden
// where the model's documents hide it). The models are the staged ones whose documents carry
// the status window's page.
TEST_F(OlderModelWindows, TheStatusWindowsHelpOpensItsPageWithText)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    for (const auto& [folder, record] : models) {
        const bool carried =
            fs::exists(fs::path(KEST_OLDER_DOCUMENTS_DIR) / folder / "xml" / "pBiDiStatusHelp.xml");
        EXPECT_EQ(carried,
                  kStatusWindowHelp.count(folder) + kStatusWindowHelpHidden.count(folder) == 1)
            << folder
            << (carried ? " carries the status window's page and is in no list"
                        : " carries no status window's page or is in both lists");
    }
    test::SnmpAgentAccount v2only;
    v2only.v3 = false;
    test::SnmpAgent agent(
        "1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1\n"
        "1.3.6.1.2.1.43.8.2.1.10.1.1 integer 100\n"
        "1.3.6.1.2.1.43.11.1.1.6.1.1 string Black Toner\n"
        "1.3.6.1.2.1.43.11.1.1.9.1.1 integer 1000\n"
        "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n",
        v2only);
    ASSERT_TRUE(agent.running());
    environment["KEST_SnmpTimeout"] = "2000";
    environment["KEST_SnmpRetries"] = "1";
    std::set<std::string> rows = kStatusWindowHelp;
    rows.insert(kStatusWindowHelpHidden.begin(), kStatusWindowHelpHidden.end());
    for (const std::string& folder : rows) {
        SCOPED_TRACE(folder);
        const auto model = models.find(folder);
        ASSERT_NE(model, models.end()) << "no staged model " << folder;
        const bool hidden = kStatusWindowHelpHidden.count(folder) != 0;
        fs::remove(installation.root() / "db" / "que.zdb");
        installation.writeQueues(
            "[queue q]\ntransmit = q-kdw\nlpd = q-raw\nmodel = " + model->second +
            "\ntype = 0\nui = yes\nticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"BiDiEnabled\"/><Feature Keyword=\"BiDiIPAddress\" "
            "Value=\"" +
            agent.address() +
            "\"/></ZoltSettings>\n\n[transmit q-kdw]\ntarget = " + agent.address() + "\n");
        const std::string transcript = runScript(
            {"-dq", "job.ps"},
            std::string("press \"BiDi Status Button\"\n"
                        "expect \"BiDi Status Window\" shown\n") +
                (hidden ? "expect \"BiDi Status Help\" hidden\n" : "press \"BiDi Status Help\"\n") +
                "quit\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        EXPECT_TRUE(RegisteredPages(installation.log()).count("BiDiStatus") != 0)
            << installation.log();
        if (hidden) continue;
        const std::map<std::string, bool> opened = OpenedPages(transcript);
        const auto page = opened.find("BiDiStatus");
        if (page == opened.end()) {
            ADD_FAILURE() << "the status window's Help opens no BiDiStatus\n" << transcript;
            continue;
        }
        EXPECT_TRUE(page->second) << "BiDiStatus opens without text\n" << transcript;
    }
}

// What `show` writes for the paper menu's face and the paper summary of the main window.
std::string PaperShown(const std::string& transcript)
{
    std::string shown;
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        const std::string control = line.substr(first);
        if (control.rfind("OptionMenu \"Select Paper Menu\":", 0) == 0 ||
            control.rfind("Label \"Main Media Summary\":", 0) == 0)
            shown += control + "\n";
    }
    return shown;
}

// The page size of the last job, as Ghostscript renders it ("" when none was printed).
std::string PrintedSize(Installation& installation)
{
    if (!fs::exists(installation.root() / "spooler" / "job")) return "";
    const test::PageDeviceRun run =
        RenderPageDevices(installation, installation.readFile("spooler/job"));
    if (run.status != 0 || run.pages.empty()) return "";
    return std::to_string(static_cast<int>(run.pages.front().width + 0.5)) + " x " +
           std::to_string(static_cast<int>(run.pages.front().height + 0.5));
}

struct DefaultAllRow {
    const char* model;   // the model folder
    const char* choice;  // script lines that choose a size other than the default one
};

// The older models whose window has no paper menu of sizes (the paper is chosen in the advanced
// dialog or on the window itself).
const std::set<std::string> kNoSizeMenu = {
    "OpalisK17", "OpalisK18", "OpalisK19", "OpalisK20", "RavelR13", "RavelR14", "RavelR15",
    "RavelR16",  "RavelR17",  "RavelR18",  "RavelR19",  "RavelR20", "RavelR21"};

// After a size is chosen in the paper menu, "Default All" makes the menu's face and the paper
// summary show the default paper again, and the job prints on it: the window as it starts.
TEST_F(OlderModelWindows, DefaultAllShowsThePaperThatPrints)
{
    const DefaultAllRow rows[] = {
        {"OpalisProK2", "press SMSize_A4\n"},
        {"OpalisK3", "press SMSize_A4\n"},
        {"OpalisK4", "press SMSize_A4\n"},
        {"OpalisK5", "press SMSize_A4\n"},
        {"OpalisK6", "press SMSize_A4\n"},
        {"OpalisK7", "press SMSize_A4\n"},
        {"OpalisK8", "press SMSize_A4\n"},
        {"OpalisK9", "press SMSize_A4\n"},
        {"OpalisK10", "press SMSize_A4\n"},
        {"OpalisK11", "press SMSize_A4\n"},
        {"OpalisK12", "press SMSize_A4\n"},
        {"OpalisK13", "press SMSize_A4\n"},
        {"OpalisK14", "press SMSize_Letter\n"},
        {"OpalisK15", "press SMSize_Letter\n"},
        {"OpalisK16", "press SMSize_Letter\n"},
        {"RavelR4", "press SMSize_A4\n"},
        {"RavelR5", "press SMSize_A4\n"},
        {"RavelR6",
         "press \"Advanced Paper Item\"\nchoose AdvPaperSize AdvA4\npress \"AdvPaper Ok "
         "Button\"\n"},
        {"RavelR7", "press SMSize_A4\n"},
        {"RavelR8", "press SMSize_A4\n"},
        {"RavelR9", "press SMSize_A4\n"},
        {"RavelR10", "press SMSize_Letter\n"},
        {"RavelR11", "press SMSize_A4\n"},
        {"RavelR12", "press SMSize_A4\n"},
        {"TintaraT2", "press SMSize_A4\n"},
        {"TintaraT3", "press SMSize_A4\n"},
        {"TintaraT4", "press SMSize_A4\n"},
    };
    const std::string show = "show \"Main Driver Window\"\n";
    std::set<std::string> covered;
    for (const DefaultAllRow& row : rows) {
        SCOPED_TRACE(row.model);
        const auto model = models.find(row.model);
        ASSERT_NE(model, models.end()) << "no staged model " << row.model;
        covered.insert(row.model);
        useModel(model->second);
        fs::remove(installation.root() / "spooler" / "job");
        const std::string start = runScript({"-dq", "job.ps"}, show + "press \"Print Button\"\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, start));
        const std::string startShown = PaperShown(start);
        const std::string startPrinted = PrintedSize(installation);
        EXPECT_NE(startShown, "");
        EXPECT_NE(startPrinted, "");

        fs::remove(installation.root() / "spooler" / "job");
        const std::string chosen = runScript(
            {"-dq", "job.ps"}, std::string(row.choice) + show + "press \"Default All Button\"\n" +
                                   show + "press \"Print Button\"\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, chosen));
        const std::size_t defaults = chosen.find("> press \"Default All Button\"");
        const std::string afterChoice = PaperShown(chosen.substr(0, defaults));
        const std::string afterDefaults =
            PaperShown(defaults == std::string::npos ? "" : chosen.substr(defaults));
        EXPECT_NE(afterChoice, startShown) << "the choice changed nothing shown";
        EXPECT_EQ(afterDefaults, startShown);
        EXPECT_EQ(PrintedSize(installation), startPrinted);
    }
    for (const auto& [folder, record] : models)
        EXPECT_TRUE(covered.count(folder) != 0 || kNoSizeMenu.count(folder) != 0)
            << folder << " has no row";
}

// The widgets the run's log says are missing.
std::set<std::string> MissingWidgets(const std::string& log)
{
    std::set<std::string> missing;
    std::istringstream lines(log);
    const std::string marker = "- no widget ";
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(marker);
        if (at != std::string::npos) missing.insert(line.substr(at + marker.size()));
    }
    return missing;
}

// Widgets a menu item's callback names that the window lacks by the model's own data (its README
// says so): the covers dialog's summary of the Ravel R4, which the Opalis K12 and K13 take, and the
// Opalis K12's cover paper colour.
const std::map<std::string, std::set<std::string>> kMissingByDesign = {
    {"RavelR4", {"SP Add Covers Summary"}},
    {"OpalisK12", {"SP Add Covers Summary", "SPAdvPaperColor"}},
    {"OpalisK13", {"SP Add Covers Summary"}},
};

// The paper menu offers only what the model has: each of its items (the sizes, colours, types
// and trays aside) runs without the host missing a widget, and libRavelBase's separators item
// opens the advanced dialog on a page it has (the third).
TEST_F(OlderModelWindows, EveryPaperMenuItemOpensWhatTheModelHas)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    // The models whose separators item is libRavelBase's, which opens the advanced paper dialog
    // on its third page.
    const std::map<std::string, std::string> separatorsOnThirdPage = {
        {"RavelR6", "Separators Item"},
        {"RavelR16", "Transparency Separators Menu Item"},
        {"RavelR18", "Transparency Separators Menu Item"},
        {"RavelR19", "Transparency Separators Menu Item"},
        {"RavelR20", "Transparency Separators Menu Item"},
        {"RavelR21", "Transparency Separators Menu Item"},
    };
    static const std::regex itemLine(R"re(^\s*option "([^"]* Item)" )re");
    int menus = 0;
    for (const auto& [folder, record] : models) {
        SCOPED_TRACE(folder);
        useModel(record);
        const std::string menu = runScript({"-dq", "job.ps"}, "show \"Select Paper Menu\"\nquit\n");
        if (menu.find("OptionMenu \"Select Paper Menu\"") == std::string::npos) continue;
        ++menus;
        std::string script;
        std::istringstream lines(menu);
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (std::regex_search(line, match, itemLine))
                script += "choose \"Select Paper Menu\" \"" + match[1].str() + "\"\n";
        }
        const std::set<std::string> atStart = MissingWidgets(installation.log());
        const std::string transcript = runScript({"-dq", "job.ps"}, script + "quit\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        std::set<std::string> missing = MissingWidgets(installation.log());
        for (const std::string& widget : atStart) missing.erase(widget);
        const auto known = kMissingByDesign.find(folder);
        if (known != kMissingByDesign.end())
            for (const std::string& widget : known->second) missing.erase(widget);
        EXPECT_TRUE(missing.empty()) << "the menu's items miss " << *missing.begin();
        const auto separators = separatorsOnThirdPage.find(folder);
        if (separators == separatorsOnThirdPage.end()) continue;
        const std::string page = runScript(
            {"-dq", "job.ps"}, "choose \"Select Paper Menu\" \"" + separators->second +
                                   "\"\nshow \"Advanced Paper Selection Dialog\"\nquit\n");
        EXPECT_THAT(page, ::testing::ContainsRegex("NotebookSet \"Adv Paper Tab Set\": \"?[A-Z]"))
            << page;
        EXPECT_THAT(page, ::testing::HasSubstr("Separators")) << page;
    }
    EXPECT_GE(menus, 30) << "every older model with a paper menu";
}

// The models whose documents name the printer's tray media (their name tables) and whose window
// makes no paper menu items of them: line A reads them for its best-fit tray alone (their
// READMEs say so).
const std::set<std::string> kTrayMediaWithoutMenuItems = {"RavelR5", "RavelR12", "TintaraT4"};

// The paper menu's items for the printer's tray media, made as printer status starts, are chosen
// from the menu as they are clicked: `choose "Select Paper Menu"` on the item of the tray's A4
// white plain paper (by its text, and by its name) makes the job print on it. One row a model
// whose window makes such items (the staged models whose documents name the tray media); the
// printer is one snmpd on loopback serving one tray, its size in micrometres.
TEST_F(OlderModelWindows, APrinterMediaItemChosenFromThePaperMenuPrintsItsPaper)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    struct MediaRow {
        const char* model;
        const char* item;  // the item's text ("" where the row chooses it by name)
    };
    const MediaRow rows[] = {
        {"OpalisProK2", "A4 (210 x 297 mm), White, Plain"},
        {"OpalisK3", "A4 (210 x 297 mm), White, Plain"},
        {"OpalisK4", ""},
        {"OpalisK5", "A4 (210 x 297 mm), White, Plain"},
        {"OpalisK9", ""},
        {"OpalisK11", "A4 (210 x 297 mm), White, Plain"},
    };
    std::set<std::string> covered;
    for (const MediaRow& row : rows) covered.insert(row.model);
    for (const auto& [folder, record] : models) {
        const bool names = fs::exists(fs::path(KEST_OLDER_DOCUMENTS_DIR) / folder / "xml" /
                                      "pBiDiMediaNamesXMLData.xml");
        EXPECT_EQ(names, covered.count(folder) + kTrayMediaWithoutMenuItems.count(folder) == 1)
            << folder
            << (names ? " names the printer's tray media and has no row"
                      : " names no tray media or is listed twice");
    }
    test::SnmpAgentAccount v2only;
    v2only.v3 = false;
    // Tray 1: A4 white plain paper, its size in micrometres (unit 4).
    const auto tray = [](const char* column, const char* type, const char* value) {
        return std::string("1.3.6.1.2.1.43.8.2.1.") + column + ".1.1 " + type + " " + value + "\n";
    };
    test::SnmpAgent agent(tray("3", "integer", "4") + tray("7", "integer", "210000") +
                              tray("6", "integer", "297000") + tray("22", "string", "white") +
                              tray("21", "string", "standard") + tray("13", "string", "Tray 1") +
                              tray("10", "integer", "100") +
                              "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n",
                          v2only);
    ASSERT_TRUE(agent.running());
    environment["KEST_SnmpTimeout"] = "2000";
    environment["KEST_SnmpRetries"] = "1";
    for (const MediaRow& row : rows) {
        SCOPED_TRACE(row.model);
        const auto model = models.find(row.model);
        ASSERT_NE(model, models.end()) << "no staged model " << row.model;
        fs::remove(installation.root() / "db" / "que.zdb");
        installation.writeQueues(
            "[queue q]\ntransmit = q-kdw\nlpd = q-raw\nmodel = " + model->second +
            "\ntype = 0\nui = yes\nticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"BiDiEnabled\"/></ZoltSettings>\n\n"
            "[transmit q-kdw]\ntarget = " +
            agent.address() + "\n");
        fs::remove(installation.root() / "spooler" / "job");
        const std::string item = *row.item != '\0' ? row.item : "BiDiMedia Item 1";
        const std::string transcript =
            runScript({"-dq", "job.ps"},
                      "choose \"Select Paper Menu\" \"" + item + "\"\npress \"Print Button\"\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        if (!fs::exists(installation.root() / "spooler" / "job")) {
            ADD_FAILURE() << "nothing printed";
            continue;
        }
        const std::string job = installation.readFile("spooler/job");
        EXPECT_EQ(Requested(installation, job, "PageSize"), "[595 842] ") << job;
        EXPECT_EQ(Requested(installation, job, "MediaType"), "(Standard) ") << job;
        EXPECT_EQ(Requested(installation, job, "MediaColor"), "(White) ") << job;
    }
}

// What the test does with one Defaults button: reaches its place, changes a choice the button
// names, presses it and expects the choice's default back; or expects the button out of the
// user's reach.
struct DefaultsCheck {
    std::string button;
    std::string open;       // the script lines that reach the button's place
    std::string feature;    // the choice it resets ("": out of reach)
    std::string other;      // a choice other than the default ("": `open` made the change)
    std::string byDefault;  // the choice's default
    std::string close;      // the script lines that close what `open` opened
    // Out of reach: what the script expects instead ("": the button hidden where it stands).
    std::string outOfReach = "";
};

// A Defaults button on the window or one of its tabs (`tab` "": below the tabs).
DefaultsCheck OnTab(const std::string& button, const std::string& tab, const std::string& feature,
                    const std::string& other, const std::string& byDefault)
{
    return {button, tab.empty() ? "" : "choose TabSet \"" + tab + "\"\n", feature, other, byDefault,
            ""};
}
// A Defaults button hidden where it stands.
DefaultsCheck Hidden(const std::string& button, const std::string& tab = "")
{
    return {button, tab.empty() ? "" : "choose TabSet \"" + tab + "\"\n", "", "", "", ""};
}

// The dialogs' places.
const std::string kAdvancedPaper = "choose \"Select Paper Menu\" \"Advanced Paper Item\"\n";
const std::string kCloseAdvancedPaper = "close \"Advanced Paper Selection Dialog\"\n";
// The installable options dialog's lower trays, one more than the default, kept by its OK.
const std::string kOneLowerTray =
    "press \"Installable Options Button\"\nchoose InstOptLowerTrays LowerTrays1\n"
    "press \"InstOpt Ok Button\"\n";
// The custom size frame's Defaults: its unit back to inches (`inches`: the option's name).
DefaultsCheck CustomFrameDefaults(const std::string& button, const std::string& inches,
                                  const std::string& open = kOpenCustomFrame,
                                  const std::string& close = kCloseAdvancedPaper)
{
    return {button,        open,   "PaperUnits",
            "Millimeters", inches, "close \"Custom Paper Frame\"\n" + close};
}
DefaultsCheck AdvancedPaperDefaults(const std::string& button, const std::string& other,
                                    const std::string& byDefault)
{
    return {button, kAdvancedPaper, "AdvPaperType", other, byDefault, kCloseAdvancedPaper};
}
DefaultsCheck CoversDefaults(const std::string& button, const std::string& item)
{
    return {button,           "choose \"Select Paper Menu\" \"" + item + "\"\n",
            "SPCoverOptions", "CoverFirst",
            "CoverNone",      "close \"Add Cover Special Pages Dialog\"\n"};
}
DefaultsCheck SeparatorsDefaults(const std::string& item)
{
    return {"Separator Defaults Button",
            "choose \"Select Paper Menu\" \"" + item + "\"\n",
            "SeparatorType",
            "BlankSeparators",
            "NoSeparators",
            "close TransparencySeparatorsDialog\n"};
}
// The special pages' covers, and their inserts and exceptions, opened from their tab (the
// inserts' default is after the pages).
std::vector<DefaultsCheck> SpecialPagesDefaults(const std::string& insertOther,
                                                const std::string& insertDefault,
                                                const std::string& exceptionOther,
                                                const std::string& exceptionDefault)
{
    const std::string tab = "choose TabSet \"Special Pages Tab\"\n";
    return {
        CoversDefaults("CoversDefBut", "Covers Item"),
        {"InsertsDefBut", tab + "press \"Add Inserts TBItem\"\n", "SPAddInsertOptions", insertOther,
         insertDefault, "close \"SP Add Insert Dialog\"\n"},
        {"ExceptionsDefBut", tab + "press \"Add Exceptions TBItem\"\n", "ExceptionDuplex",
         exceptionOther, exceptionDefault, "close \"SP Add Exception Dialog\"\n"},
    };
}
std::vector<DefaultsCheck> FirstLineSpecialPages()
{
    return SpecialPagesDefaults("InsertBeforePage1", "InsertAfterPages", "ExceptionSimplex",
                                "ExceptionJobSetting");
}
std::vector<DefaultsCheck> SecondLineSpecialPages(const std::string& exceptionOther,
                                                  const std::string& exceptionDefault)
{
    return SpecialPagesDefaults("SPAddInsertBefore", "SPAddInsertAfter", exceptionOther,
                                exceptionDefault);
}
std::vector<DefaultsCheck> Joined(std::vector<std::vector<DefaultsCheck>> groups)
{
    std::vector<DefaultsCheck> all;
    for (auto& group : groups) all.insert(all.end(), group.begin(), group.end());
    return all;
}

// The Defaults buttons of the model's window and dialogs, as its documents have them ("Default
// All" has a table of its own).
std::set<std::string> DocumentedDefaultsButtons(const std::string& model)
{
    std::ifstream in(fs::path(KEST_OLDER_DOCUMENTS_DIR) / model / "xml" / "pMainGuiXMLData.xml");
    const std::string window = test::ReadStream(in);
    std::set<std::string> buttons;
    static const std::regex button(R"re(<Button Name="([^"]*)" Text="[^"]*Default[^"]*")re");
    for (auto it = std::sregex_iterator(window.begin(), window.end(), button);
         it != std::sregex_iterator(); ++it)
        if ((*it)[1] != "Default All Button") buttons.insert((*it)[1]);
    return buttons;
}

// The text options' margins as a model's staged documents give them: the lines that show them
// (their tab chosen, or their dialog opened from its button's tab) and those that close what was
// opened, the unit's default option and the other one, and each margin's default.
struct TextMargins {
    std::string open;
    std::string close;
    std::string byDefault;
    std::string other;
    std::vector<std::pair<std::string, float>> defaults;
};
std::optional<TextMargins> TextMarginsOf(const std::string& model)
{
    std::string gui, definition;
    if (!StagedWindowAndFeatures(model, gui, definition)) return std::nullopt;
    const auto named = [](const std::string& name) {
        return [name](const std::string&, const std::string& line) {
            return AttributeOf(line, "Name") == name;
        };
    };
    const auto button = [&](const char* callback) {
        return FindElement(gui, [callback](const std::string& element, const std::string& line) {
            return element == "Button" && AttributeOf(line, "AddCallback") == callback;
        });
    };
    const std::optional<ElementPlace> units = FindElement(gui, named("MarginUnits"));
    if (!units) return std::nullopt;
    TextMargins margins;
    margins.open = units->pageChoice();
    if (std::any_of(units->open.begin(), units->open.end(),
                    [](const auto& element) { return element.first == "DialogWindow"; })) {
        const std::optional<ElementPlace> opener = button("InvokeTextOptionsDialog");
        const std::optional<ElementPlace> ok = button("TextOptionsOk");
        if (!opener || !ok) return std::nullopt;
        margins.open =
            opener->pageChoice() + "press " + ScriptWord(AttributeOf(opener->line, "Name")) + "\n";
        margins.close = "press " + ScriptWord(AttributeOf(ok->line, "Name")) + "\n";
    }
    const std::vector<std::string> options = SelectFeatures(definition)["MarginUnits"];
    if (options.size() != 2) return std::nullopt;
    std::istringstream lines(definition);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<Feature ") == std::string::npos) continue;
        const std::string keyword = AttributeOf(line, "Keyword");
        const std::string given = AttributeOf(line, "Default");
        if (keyword == "MarginUnits")
            margins.byDefault = given == "0" || given == options[0] ? options[0] : options[1];
        for (const char* margin : {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin"})
            if (keyword == margin) margins.defaults.emplace_back(margin, std::stof(given));
    }
    margins.other = margins.byDefault == options[0] ? options[1] : options[0];
    if (margins.defaults.size() != 4) return std::nullopt;
    return margins;
}

// A margin as its spin box shows it.
std::string Shown(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// After a Defaults that put the unit back: the margins show their defaults in it; the other unit
// chosen again converts them (2.54 to the inch) and the default unit takes them back.
std::string MarginsAfterDefaults(const TextMargins& margins)
{
    std::string script = margins.open;
    for (const auto& [margin, value] : margins.defaults)
        script += "expect " + margin + " = " + Shown(value) + "\n";
    script += "choose MarginUnits " + margins.other + "\n";
    for (const auto& [margin, value] : margins.defaults)
        script += "expect " + margin + " = " + Shown(static_cast<float>(value * 2.54)) + "\n";
    return script + "choose MarginUnits " + margins.byDefault + "\n" + margins.close;
}

// Every Defaults button of every older model's window and dialogs does what it names: pressed
// after a choice it covers was changed, it brings that choice's default back; or it is out of the
// user's reach (a button with nothing behind it is hidden). The buttons come from the staged
// models' documents, so a button without a check fails. One run a model, in the queue settings'
// window (where the installable options can be changed).
TEST_F(OlderModelWindows, EveryDefaultsButtonResetsWhatItNames)
{
    const std::string frame = "Custom Default Button", frames = "Custom Defaults Button";
    const std::vector<DefaultsCheck> firstLineTabs = {
        OnTab("MainDefBut", "pKeyPORoot", "Duplex", "NoTumble", "Simplex"),
        OnTab("LayoutDefBut", "Layout Options Tab", "Orientation", "Landscape", "Portrait"),
        OnTab("AdvancedDefBut", "Advanced Tab", "JobOffset", "JobOffsetSet", "JobOffsetOff"),
    };
    const std::vector<DefaultsCheck> r4Line = {
        OnTab("ImageOptions Defaults Button", "ImageOptions Tab", "PrintQuality", "QualityStandard",
              "QualityEnhanced"),
        OnTab("Text Defaults Button", "Text Options Tab", "MarginUnits", "Centimeters", "Inches"),
        SeparatorsDefaults("Transparency Separators Item"),
        CoversDefaults("CoversDefBut", "Covers Menu Item"),
    };
    const auto lineC = [&](bool imageOptions) {
        return std::vector<DefaultsCheck>{
            OnTab("MainDefBut", "Main Tab", "Duplex", "NoTumble", "Simplex"),
            OnTab("LayoutDefBut", "Layout Tab", "NUpSetting", "Nup2", "Nup1"),
            OnTab("TextDefBut", "Text Tab", "MarginUnits", "MarginCentimeters", "MarginInches"),
            imageOptions ? OnTab("OptionsDefBut", "Image Options Tab", "OutputColorCorrection",
                                 "OCCStandard", "OCCAutomatic")
                         : Hidden("OptionsDefBut", "Image Options Tab"),
            CustomFrameDefaults(frames, "Inches"),
            AdvancedPaperDefaults("PaperDefBut", "AdvStationary", "AdvPrtDef"),
        };
    };
    const auto lineD = [&](bool customFrame) {
        std::vector<DefaultsCheck> checks = {
            OnTab("Main Defaults Button", "", "Duplex", "NoTumble", "Simplex"),
            OnTab("Options Defaults Button", "", "TonerSaver", "True", "False"),
            OnTab("Layout Defaults Button", "", "NUpSetting", "Nup2", "Nup1"),
            OnTab("Text Defaults Button", "", "MarginUnits", "MarginCentimeters", "MarginInches"),
            OnTab("Installable Defaults Button", "", "InstOptLowerTrays", "TwoTrays", "OneTray"),
            AdvancedPaperDefaults("AdvPaper Defaults Button", "AdvPlain", "AdvSystemDefaults"),
            SeparatorsDefaults("Transparency Separators Item"),
        };
        if (customFrame) checks.push_back(CustomFrameDefaults(frames, "Inches"));
        return checks;
    };
    // Line E: the installable options stand in the window of the queue's settings (the Ravel
    // R13's in their dialog); the image options are the toner saver or the smoothing.
    const auto lineE = [&](const std::string& options, const std::string& oneLowerTray,
                           const std::string& noLowerTray) {
        return std::vector<DefaultsCheck>{
            oneLowerTray.empty() ? DefaultsCheck{"Installable Defaults Button", kOneLowerTray,
                                                 "InstOptLowerTrays", "", noLowerTray, ""}
                                 : OnTab("Installable Defaults Button", "", "InstOptLowerTrays",
                                         oneLowerTray, noLowerTray),
            OnTab("Main Defaults Button", "", "Duplex", "DuplexLongEdge", "DuplexOff"),
            options == "TonerSaver"
                ? OnTab("Options Defaults Button", "", "TonerSaver", "TonerSaverOn",
                        "TonerSaverOff")
                : OnTab("Options Defaults Button", "", "ImageSmoothing", "True", "False"),
            OnTab("Layout Defaults Button", "", "NUpSetting", "Nup2", "Nup1"),
            OnTab("Advanced Defaults Button", "", "MarginUnits", "MarginCentimeters",
                  "MarginInches"),
            CustomFrameDefaults(frames, "Inches"),
            AdvancedPaperDefaults("AdvPaper Defaults Button", "AdvPlain", "AdvAuto"),
        };
    };
    // The Opalis K5's special pages tab is hidden: its inserts and exceptions dialogs have no
    // opener.
    std::vector<DefaultsCheck> k5 = Joined(
        {firstLineTabs, {CustomFrameDefaults(frame, "SizeInches")}, FirstLineSpecialPages()});
    for (DefaultsCheck& check : k5)
        if (check.button == "InsertsDefBut" || check.button == "ExceptionsDefBut")
            check = {
                check.button, "", "", "", "", "", "expect TabSet lacks \"Special Pages Tab\"\n"};
    struct Row {
        const char* model;
        std::vector<DefaultsCheck> checks;
    };
    const Row rows[] = {
        {"OpalisProK2",
         Joined({{CustomFrameDefaults(frame, "SizeInches")}, FirstLineSpecialPages()})},
        {"OpalisK3", Joined({{CustomFrameDefaults(frame, "SizeInches")}, FirstLineSpecialPages()})},
        {"OpalisK4",
         Joined(
             {firstLineTabs, {CustomFrameDefaults(frame, "SizeInches")}, FirstLineSpecialPages()})},
        {"OpalisK5", k5},
        {"OpalisK9",
         Joined(
             {firstLineTabs, {CustomFrameDefaults(frame, "SizeInches")}, FirstLineSpecialPages()})},
        {"OpalisK11",
         Joined(
             {firstLineTabs, {CustomFrameDefaults(frame, "SizeInches")}, FirstLineSpecialPages()})},
        {"OpalisK6", SecondLineSpecialPages("ExceptionLongEdge", "ExceptionSimplex")},
        {"OpalisK7", SecondLineSpecialPages("ExceptionSimplex", "ExceptionJobSetting")},
        {"OpalisK8", SecondLineSpecialPages("ExceptionSimplex", "ExceptionJobSetting")},
        {"OpalisK10", SecondLineSpecialPages("ExceptionSimplex", "ExceptionJobSetting")},
        {"TintaraT2", SecondLineSpecialPages("ExceptionSimplex", "ExceptionJobSetting")},
        {"TintaraT3", SecondLineSpecialPages("ExceptionSimplex", "ExceptionJobSetting")},
        {"OpalisK12", r4Line},
        {"OpalisK13", r4Line},
        {"RavelR4", r4Line},
        {"OpalisK14", lineC(true)},
        // Its image options tab holds no control, and its list none of its features.
        {"OpalisK15", lineC(false)},
        {"OpalisK16", lineC(true)},
        {"OpalisK17",
         Joined({lineD(true),
                 {CoversDefaults("Covers Defaults Button", "Covers Menu Item"),
                  {"SPAdv Defaults Button",
                   "choose \"Select Paper Menu\" \"Covers Menu Item\"\npress \"SP Paper Button\"\n",
                   "SPAdvPaperType", "SPAdvPlain", "SPAdvSystemDefaults",
                   "close \"SPAdv Paper Selection Dialog\"\n"
                   "close \"Add Cover Special Pages Dialog\"\n"}}})},
        {"OpalisK18", lineD(true)},
        {"OpalisK19", lineD(false)},
        {"OpalisK20",
         {OnTab("Installable Defaults Button", "", "InstOptLowerTrays", "ExtraTray", "None"),
          OnTab("Main Defaults Button", "", "Duplex", "LongEdge", "None"),
          OnTab("Options Defaults Button", "", "PrintQuality", "1200dpi", "600dpi"),
          OnTab("Layout Defaults Button", "", "NUpSetting", "Nup2", "Nup1"),
          OnTab("Advanced Defaults Button", "", "MarginUnits", "MarginCentimeters",
                "MarginInches")}},
        {"RavelR5", {CustomFrameDefaults(frame, "SizeInches")}},
        {"TintaraT4", {CustomFrameDefaults(frame, "SizeInches")}},
        {"RavelR12",
         {OnTab("Text Defaults Button", "Advanced Tab", "MarginUnits", "Centimeters", "Inches"),
          CustomFrameDefaults(frame, "SizeInches")}},
        {"RavelR6",
         {OnTab("Main Defaults Button", "pKeyPORoot", "Duplex", "DuplexLongEdge", "DuplexOff"),
          {"InstOpt Defaults Button", "choose TabSet \"Installable Options Tab\"\n" + kOneLowerTray,
           "InstOptLowerTrays", "", "LowerTrays2", ""},
          {"Options Defaults Button", "choose TabSet \"Options Tab\"\ncheck ImageSmoothing on\n",
           "ImageSmoothing", "", "off", ""},
          OnTab("Layout Defaults Button", "Layout Options Tab", "NUpSetting", "Nup2", "Nup1"),
          OnTab("Advanced Defaults Button", "Advanced Tab", "MarginUnits", "Centimeters", "Inches"),
          CustomFrameDefaults(frame, "SizeInches"),
          AdvancedPaperDefaults("AdvPaper Default Button", "AdvPlain", "AdvAuto")}},
        {"RavelR7", {CustomFrameDefaults(frame, "SizeInches")}},
        {"RavelR8", {CustomFrameDefaults(frame, "SizeInches")}},
        {"RavelR9", {CustomFrameDefaults(frame, "SizeInches")}},
        {"RavelR10", {CustomFrameDefaults(frame, "SizeInches")}},
        {"RavelR11", {CustomFrameDefaults(frame, "SizeInches")}},
        {"RavelR13", lineE("TonerSaver", "", "LowerTrays0")},
        {"RavelR14", lineE("TonerSaver", "LowerTrays1", "LowerTrays0")},
        {"RavelR15", lineE("TonerSaver", "LowerTrays1", "LowerTrays0")},
        {"RavelR16", lineE("ImageSmoothing", "LowerTrays1", "LowerTrays0")},
        {"RavelR17",
         {OnTab("Installable Defaults Button", "", "InstOptLowerTrays", "ExtraTray", "None"),
          OnTab("Main Defaults Button", "", "Duplex", "LongEdge", "None"),
          OnTab("Layout Defaults Button", "", "NUpSetting", "Nup2", "Nup1"),
          OnTab("Advanced Defaults Button", "", "MarginUnits", "MarginCentimeters", "MarginInches"),
          // Its size list stands on the window; its frame is its own.
          CustomFrameDefaults("CustomDefBut", "SizeInches", "choose AdvPaperSize AdvCustom\n",
                              "")}},
        {"RavelR18", lineE("ImageSmoothing", "LowerTrays1", "LowerTrays0")},
        {"RavelR19", lineE("ImageSmoothing", "OneExtraTray", "None")},
        {"RavelR20", lineE("ImageSmoothing", "LowerTrays1", "LowerTrays0")},
        {"RavelR21", lineE("ImageSmoothing", "LowerTrays1", "LowerTrays0")},
    };
    // The runs that reset the window are sanitized; the jobs print on the plain stage.
    installation.setBuildPolicy(BuildPolicy::Plain);
    installation.writeFile("margins.txt", "Margins\n");
    std::set<std::string> covered;
    std::size_t checked = 0, marginChecks = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.model);
        const auto model = models.find(row.model);
        ASSERT_NE(model, models.end()) << "no staged model " << row.model;
        covered.insert(row.model);
        const std::set<std::string> documented = DocumentedDefaultsButtons(row.model);
        const std::optional<TextMargins> margins = TextMarginsOf(row.model);
        ASSERT_TRUE(margins) << "no text margins in the model's documents";
        // Default All after a change of the margins' unit, last (it resets the rest too).
        std::vector<DefaultsCheck> checks = row.checks;
        checks.push_back(
            {"Default All Button",
             margins->open + "choose MarginUnits " + margins->other + "\n" + margins->close,
             "MarginUnits", "", margins->byDefault, ""});
        std::set<std::string> checkedHere;
        std::string script;
        for (const DefaultsCheck& check : checks) {
            checkedHere.insert(check.button);
            EXPECT_TRUE(documented.count(check.button) != 0 || check.button == "Default All Button")
                << check.button << " is no Defaults button of the model's documents";
            script += check.open;
            if (check.feature.empty()) {
                script += check.outOfReach.empty() ? "expect \"" + check.button + "\" hidden\n"
                                                   : check.outOfReach;
            } else {
                if (!check.other.empty())
                    script += "choose " + check.feature + " " + check.other + "\n";
                script += "press \"" + check.button + "\"\nexpect " + check.feature + " = " +
                          check.byDefault + "\n";
                // A Defaults of the margins' unit puts the margins back with it.
                if (check.feature == "MarginUnits") {
                    script += MarginsAfterDefaults(*margins);
                    ++marginChecks;
                }
            }
            script += check.close;
            ++checked;
        }
        for (const std::string& button : documented)
            EXPECT_TRUE(checkedHere.count(button) != 0) << button << " has no check";
        useModel(model->second);
        installation.sanitizeNextRun();
        const std::string transcript = runScript({"-MS", "q"}, script + "quit\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));

        // The job after Default All prints the text at the default margins (in points).
        fs::remove(installation.root() / "spooler" / "job");
        const std::string printed =
            runScript({"-dq", "margins.txt"}, margins->open + "choose MarginUnits " +
                                                  margins->other + "\n" + margins->close +
                                                  "press \"Default All Button\"\n"
                                                  "press \"Print Button\"\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, printed));
        if (!fs::exists(installation.root() / "spooler" / "job")) {
            ADD_FAILURE() << "nothing printed";
            continue;
        }
        installation.writeFile("rendered.ps", JobPostScript(installation.readFile("spooler/job")));
        const test::GhostscriptRun run =
            test::RenderWithGhostscript((installation.root() / "rendered.ps").string());
        ASSERT_EQ(run.origins.size(), 1u) << run.messages;
        const float left =
            std::find_if(margins->defaults.begin(), margins->defaults.end(), [](auto& margin) {
                return margin.first == "LeftMargin";
            })->second;
        // Courier's M stands less than a point inside the point it is drawn at.
        EXPECT_NEAR(run.origins.front().first, left * 72, 1.0) << "the text's left edge";
    }
    for (const auto& [folder, record] : models) {
        if (covered.count(folder) == 0)
            EXPECT_TRUE(DocumentedDefaultsButtons(folder).empty()) << folder << " has no row";
    }
    EXPECT_GE(checked, 150u) << "the older models' Defaults buttons";
    RecordProperty("margin unit checks", static_cast<int>(marginChecks));
}

// Line E's windows show each group's Defaults button (the Ravel R17 has no image options, so no
// "Options Defaults Button"), and each resets its group as a user expects.
TEST_F(OlderModelWindows, LineEShowsEachGroupsDefaults)
{
    const std::string options = "Options Defaults Button", layout = "Layout Defaults Button",
                      advanced = "Advanced Defaults Button";
    struct Row {
        const char* model;
        std::vector<std::string> buttons;
        std::string script = "";  // a change each button's group takes back
    };
    const Row rows[] = {
        {"RavelR13",
         {options, layout, advanced},
         "choose NUpSetting Nup2\npress \"Layout Defaults Button\"\nexpect NUpSetting = Nup1\n"
         "choose TonerSaver TonerSaverOn\npress \"Options Defaults Button\"\n"
         "expect TonerSaver = TonerSaverOff\n"},
        {"RavelR14", {options, layout, advanced}},
        {"RavelR15", {options, layout, advanced}},
        {"RavelR16", {options, layout, advanced}},
        {"RavelR17", {layout, advanced}},
        {"RavelR18", {options, layout, advanced}},
        {"RavelR19", {options, layout, advanced}},
        {"RavelR20", {options, layout, advanced}},
        {"RavelR21", {options, layout, advanced}},
        // The image options' defaults behind "Options Defaults Button".
        {"OpalisK20",
         {options, layout, advanced},
         "choose PrintQuality 1200dpi\npress \"Options Defaults Button\"\n"
         "expect PrintQuality = 600dpi\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.model);
        const auto model = models.find(row.model);
        ASSERT_NE(model, models.end()) << "no staged model " << row.model;
        useModel(model->second);
        std::string script;
        for (const std::string& button : row.buttons)
            script += "expect \"" + button + "\" shown\npress \"" + button + "\"\n";
        const std::string transcript = runScript({"-dq", "job.ps"}, script + row.script + "quit\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    }
}

// A press reaches only what the user sees: a button of a window that is not open, or on a page
// its notebook does not show, is refused with the reason in the transcript and the log, and the
// script stops there. A path names one of two widgets of one name, a bare name the one shown
// (libKSTarn's fax window, whose options and preferences pages each have a "Defaults Button").
TEST_F(OlderModelWindows, APressReachesOnlyWhatTheUserSees)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const auto model = models.find("OpalisK14");
    ASSERT_NE(model, models.end()) << "no staged model OpalisK14";
    useModel(model->second);
    const std::string open = "choose JobType FaxV1\npress JobTypeSetupBtn\n";
    const std::string options = "choose \"Lan Fax TabSet\" \"LanFax Options Tab\"\n";
    const std::string preferences = "choose \"Lan Fax TabSet\" \"LanFax Preferences Tab\"\n";
    const struct {
        std::string script;
        std::string refused;  // "": the script runs through
    } rows[] = {
        {"press \"LanFax OK Button\"\n",
         "LanFax OK Button stands in \"Lan Fax Window\", which is not open"},
        {open + "press \"Defaults Button\"\n",
         "Defaults Button stands on the page \"LanFax Options Tab\", which is not selected"},
        {open + options + "press \"LanFax Preferences Tab/Defaults Button\"\n",
         "Defaults Button stands on the page \"LanFax Preferences Tab\", which is not selected"},
        {open + preferences +
             "choose \"LanFax Default PB\" Shared\npress \"Defaults Button\"\n"
             "expect \"LanFax Default PB\" = Personal\n" +
             options +
             "choose \"LanFax Resolution\" Superfine\n"
             "press \"Lan Fax Window/LanFax Options Tab/Defaults Button\"\n"
             "expect \"LanFax Resolution\" = Fine\n",
         ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.script);
        const std::string transcript = runScript({"-dq", "job.ps"}, row.script + "quit\n");
        if (row.refused.empty()) {
            EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
            continue;
        }
        const std::string line =
            std::to_string(std::count(row.script.begin(), row.script.end(), '\n'));
        EXPECT_THAT(transcript, ::testing::HasSubstr("! " + row.refused +
                                                     "\nscript stopped at line " + line + "\n"));
        EXPECT_TRUE(
            installation.logContains("GUI script stopped at line " + line + ":  " + row.refused))
            << installation.log();
        EXPECT_NE(last.exitStatus, 0);
    }
}

// The accounting set-up with default codes, as the user has it in every staged model whose window
// offers it (the dialog "AccountingSetupDialog" a button opens, or a block of the main window,
// with the accounting systems of `JBAEnabled` and the default codes of `AcctPrompt`): for each
// system the model offers, and each account type it lets the user choose with it, the user types
// an ID into every entry the set-up then offers or marks "(Required)", confirms and prints; the
// job carries each ID typed (the passcodes only scrambled, never in clear). The account type
// "none" asks for no account ID. One row a model, from the staged documents. Then each ID the
// mode needs is left empty in turn (the others typed; an ID the set-up fills in is emptied): the
// set-up's OK stays disabled, or, for a set-up on the main window, Print sends nothing; the
// account ID of a standard account type, which the set-up may leave empty, prints its empty line
// (but where the set-up's OK rule wants it too).
struct AccountingWindow {
    std::string model;
    std::string opener;                     // script lines that bring the set-up to the user
    std::string setUp;                      // the dialog or block that holds it
    bool withOk = false;                    // a dialog that "Accounting Ok Button" closes
    std::vector<std::string> systems;       // JBAEnabled's options, none first
    std::vector<std::string> accountTypes;  // DefAcctType's options (none without the feature)
    std::string defaultCodes;               // AcctPrompt's option for the default codes
    // The set-up's OK rule wants the account ID of a standard account type as well (its account
    // type list binds the colour accounting's rule, EnableAcctSetupOK).
    bool accountOfTypeNeeded = false;
};

// The IDs each accounting system sends, which its default codes need: standard accounting the
// user ID, network accounting the user and account IDs; the device accounting's systems the IDs
// their names give.
const std::map<std::string, std::vector<std::string>> kNeededIds = {
    {"StandardAccounting", {"DefUserID"}},
    {"NetworkAccounting", {"DefUserID", "DefAcctID"}},
    {"SendUserAndAccount", {"DefUserID", "DefAcctID"}},
    {"SendUserOnly", {"DefUserID"}},
    {"SendAccountOnly", {"DefAcctID"}},
    {"SendBillingOnly", {"DefBillingID"}},
    {"SendAll", {"DefUserID", "DefAcctID", "DefBillingID"}},
};

void PrintTo(const AccountingWindow& window, std::ostream* out)
{
    *out << window.model;
}

// The set-up with default codes of a staged model's window; false when it has none. It is the
// dialog "AccountingSetupDialog" that a button of the main window opens, or the block of the main
// window that holds the accounting system's list; a button or block on a notebook page is reached
// by choosing the page first.
bool DefaultCodesSetUp(const std::string& model, AccountingWindow& window)
{
    std::string gui, definition;
    if (!StagedWindowAndFeatures(model, gui, definition)) return false;
    const auto features = SelectFeatures(definition);
    const auto systems = features.find("JBAEnabled");
    const auto prompts = features.find("AcctPrompt");
    if (systems == features.end() || systems->second.size() < 2 || prompts == features.end())
        return false;
    // The default codes: "Use Default Accounting Codes", or colour accounting's "Do Not Prompt".
    for (const char* option : {"DefAcctCodes", "AcctPromptNone"})
        if (std::find(prompts->second.begin(), prompts->second.end(), option) !=
            prompts->second.end())
            window.defaultCodes = option;
    if (window.defaultCodes.empty()) return false;
    const bool dialog =
        gui.find("<DialogWindow Name=\"AccountingSetupDialog\"") != std::string::npos;
    // The main window's button that opens the dialog, or its block that holds the system's list.
    const auto place = FindElement(
        gui,
        [&](const std::string& element, const std::string& line) {
            return dialog ? element == "Button" &&
                                AttributeOf(line, "AddCallback") == "InvokeAccountingDialog"
                          : AttributeOf(line, "Name") == "JBAEnabled";
        },
        "DialogWindow");
    if (!place || place->open.empty()) return false;
    const std::string name = AttributeOf(place->line, "Name");
    window.model = model;
    window.opener = place->pageChoice();
    window.setUp = dialog ? "AccountingSetupDialog" : place->open.back().second;
    if (dialog) window.opener += "press " + ScriptWord(name) + "\n";
    window.withOk = dialog;
    window.systems = systems->second;
    const auto types = features.find("DefAcctType");
    if (types != features.end()) window.accountTypes = types->second;
    const std::size_t list = gui.find("<ComboBoxMain Name=\"DefAcctType\"");
    window.accountOfTypeNeeded =
        list != std::string::npos && AttributeOf(gui.substr(list, gui.find('>', list) - list),
                                                 "AddCallback") == "EnableAcctSetupOK";
    return true;
}

std::vector<AccountingWindow> DefaultCodesSetUps()
{
    std::vector<AccountingWindow> windows;
    for (const auto& [folder, record] : StagedOlderModels()) {
        AccountingWindow window;
        if (DefaultCodesSetUp(folder, window)) windows.push_back(window);
    }
    return windows;
}

// A control `show` listed in a dialog: its kind, name and whether the user can use it.
struct DialogControl {
    std::string kind, name;
    bool usable = false;
};

// The window or dialog to show to see the set-up: the dialog itself, else the main window.
std::string WindowOf(const AccountingWindow& window)
{
    return window.withOk ? window.setUp : "Main Driver Window";
}

// The controls of the set-up as the transcript's `show` of its window listed them: the lines
// below the set-up's own, indented deeper.
std::vector<DialogControl> ShownSetUp(const std::string& transcript, const std::string& setUp)
{
    std::vector<DialogControl> controls;
    const std::size_t at = transcript.find(" " + ScriptWord(setUp) + ": ");
    if (at == std::string::npos) return controls;
    const std::size_t begin = transcript.rfind('\n', at) + 1;
    const std::size_t depth = transcript.find_first_not_of(' ', begin) - begin;
    std::istringstream lines(transcript.substr(transcript.find('\n', at) + 1));
    static const std::regex control(R"(^( +)(\S+) ("[^"]*"|\S+): .*)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, control) ||
            static_cast<std::size_t>(match[1].length()) <= depth)
            break;
        std::string name = match[3];
        if (name.front() == '"') name = name.substr(1, name.size() - 2);
        controls.push_back({match[2], name,
                            line.find(" (disabled)") == std::string::npos &&
                                line.find(" (hidden)") == std::string::npos});
    }
    return controls;
}

bool Usable(const std::vector<DialogControl>& controls, const std::string& name)
{
    return std::any_of(controls.begin(), controls.end(), [&](const DialogControl& control) {
        return control.name == name && control.usable;
    });
}

// Models whose job leaves the default codes out, each named in its README: the Opalis K19 has no
// default-code assembly of its own (the base library's prompt only records the codes), which its
// Part leaves open; the Opalis K5's print road has no accounting step. Their set-up's OK and
// Print wait for no ID. Listed so that a model that gains the codes' lines must leave the list.
const std::set<std::string> kDefaultCodesLeftOut = {"OpalisK19", "OpalisK5"};

class OlderAccountingDefaults : public OlderModelWindows,
                                public ::testing::WithParamInterface<AccountingWindow> {};

TEST_P(OlderAccountingDefaults, EachSystemSetUpWithDefaultCodesPrintsEveryIdTyped)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const AccountingWindow& window = GetParam();
    useModel(models.at(window.model));
    // The set-up as a user makes it from the window's start: each run one choice.
    const auto surveyed = [&](const std::string& choices) {
        const std::string transcript =
            runScript({"-dq", "job.ps"}, window.opener + choices + "show " +
                                             ScriptWord(WindowOf(window)) + "\nquit\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript)) << choices;
        return ShownSetUp(transcript, window.setUp);
    };

    // One row a system and, where the set-up lets the user choose it, an account type.
    struct Mode {
        std::string choices;
        bool withoutAccount = false;  // the account type "none": no account ID asked for
        std::string system;           // JBAEnabled's option
        bool accountType = false;     // a standard account type other than none
    };
    std::vector<Mode> modes;
    for (std::size_t system = 1; system < window.systems.size(); ++system) {
        const std::string choices = "choose JBAEnabled " + window.systems[system] +
                                    "\nchoose AcctPrompt " + window.defaultCodes + "\n";
        if (!Usable(surveyed(choices), "DefAcctType")) {
            modes.push_back({choices, false, window.systems[system]});
            continue;
        }
        for (std::size_t type = 0; type < window.accountTypes.size(); ++type)
            modes.push_back({choices + "choose DefAcctType " + window.accountTypes[type] + "\n",
                             type == 0, window.systems[system],
                             type != 0 && window.systems[system] == "StandardAccounting"});
    }
    ASSERT_FALSE(modes.empty());

    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.choices);
        // Every entry the set-up then offers, and every entry it marks "(Required)" (its label
        // "<entry's name start>ReqLabel" shown), gets an ID of its own.
        const std::vector<DialogControl> controls = surveyed(mode.choices);
        std::vector<std::string> required;
        for (const DialogControl& control : controls) {
            const std::size_t mark = control.name.rfind("ReqLabel");
            if (mark != std::string::npos && mark + 8 == control.name.size())
                required.push_back(control.name.substr(0, mark));
        }
        std::string script = window.opener + mode.choices;
        std::map<std::string, std::string> typed;
        for (const DialogControl& control : controls) {
            const bool marked = std::any_of(
                required.begin(), required.end(),
                [&](const std::string& start) { return control.name.rfind(start, 0) == 0; });
            if (control.kind != "TextEntry" || !(control.usable || marked) ||
                (mode.withoutAccount && control.name == "DefAcctID"))
                continue;
            typed[control.name] = "zq" + std::to_string(typed.size() + 1) + "x";
            script += "type " + ScriptWord(control.name) + " " + typed[control.name] + "\n";
        }
        EXPECT_FALSE(typed.empty()) << "the set-up asks for no ID";
        fs::remove(installation.root() / "spooler" / "job");
        if (window.withOk) script += "press \"Accounting Ok Button\"\n";
        const std::string transcript =
            runScript({"-dq", "job.ps"}, script + "press \"Print Button\"\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        const std::string job = fs::exists(installation.root() / "spooler" / "job")
                                    ? installation.readFile("spooler/job")
                                    : "";
        ASSERT_FALSE(job.empty()) << "nothing printed";
        const bool leftOut = kDefaultCodesLeftOut.count(window.model) != 0;
        for (const auto& [entry, value] : typed) {
            const bool carried = entry.find("Pass") == std::string::npos && !leftOut;
            EXPECT_EQ(job.find(value) != std::string::npos, carried)
                << entry << (carried ? " missing in" : " in clear or listed as left out of")
                << " the job:\n"
                << job;
        }

        // The same set-up with one ID emptied (its passcode, which follows the ID, untyped): the
        // script up to OK (or Print), and the job.
        const auto emptied = [&](const std::string& id, const std::string& then) {
            std::string run = window.opener + mode.choices;
            const std::string stem = id.substr(0, id.size() - 2);
            for (const auto& [entry, value] : typed) {
                if (entry != id && entry.rfind(stem, 0) == 0) continue;
                run += "type " + ScriptWord(entry) + " " + (entry == id ? "\"\"" : value) + "\n";
            }
            fs::remove(installation.root() / "spooler" / "job");
            const std::string ran = runScript({"-dq", "job.ps"}, run + then + "quit\n");
            EXPECT_EQ(ran.find("script stopped"), std::string::npos) << id << "\n" << ran;
            return fs::exists(installation.root() / "spooler" / "job")
                       ? installation.readFile("spooler/job")
                       : "";
        };
        const auto needed = kNeededIds.find(mode.system);
        ASSERT_NE(needed, kNeededIds.end()) << "no IDs known for " << mode.system;
        std::vector<std::string> ids = needed->second;
        if (mode.accountType && window.accountOfTypeNeeded) ids.push_back("DefAcctID");
        for (const std::string& id : ids) {
            SCOPED_TRACE(id + " left empty");
            EXPECT_EQ(typed.count(id), 1u) << "the set-up offers no entry for " << id;
            if (typed.count(id) == 0) continue;
            if (leftOut) {
                // No job carries the ID: neither OK nor Print waits for it.
                const std::string sent =
                    emptied(id, (window.withOk ? "press \"Accounting Ok Button\"\n" : "") +
                                    std::string("press \"Print Button\"\n"));
                EXPECT_FALSE(sent.empty()) << "waits for " << id << ", which no job carries";
                continue;
            }
            const std::string sent =
                emptied(id, window.withOk ? "expect \"Accounting Ok Button\" disabled\n"
                                          : "press \"Print Button\"\n");
            EXPECT_TRUE(sent.empty()) << "printed without " << id << ":\n" << sent;
        }
        if (mode.accountType && !window.accountOfTypeNeeded && typed.count("DefAcctID") != 0) {
            SCOPED_TRACE("the account ID of the account type left empty");
            const std::string sent =
                emptied("DefAcctID", (window.withOk ? "press \"Accounting Ok Button\"\n" : "") +
                                         std::string("press \"Print Button\"\n"));
            ASSERT_FALSE(sent.empty()) << "nothing printed";
            if (!leftOut)
                EXPECT_TRUE(std::regex_search(sent, std::regex("CVQ_(GENERAL|GROUP)ACCT,\";")))
                    << sent;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Models, OlderAccountingDefaults,
    ::testing::ValuesIn(RowsIfSuiteMayRun("Models/OlderAccountingDefaults", DefaultCodesSetUps)),
    [](const ::testing::TestParamInfo<AccountingWindow>& info) { return info.param.model; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OlderAccountingDefaults);

// The print-time accounting prompt is a road of its own: Print opens it, the user types the IDs
// and its OK prints. Every staged model whose window has the prompt and whose accounting asks for
// the IDs at every job or takes them given directly (the default codes, or colour accounting's
// "Do Not Prompt") prints the same choices by both roads as the same job, the accounting lines
// aside: a job delayed to 3:30 PM on the host's fixed clock (the same day) with a front cover
// where the model's command line takes one, and a secure job. One row a model and accounting
// system that asks for a user ID (standard accounting or the device's user ID alone; network
// accounting with its account ID too), from the staged documents.
struct AccountingRoad {
    std::string model;
    std::string system;    // JBAEnabled's option
    std::string prompted;  // AcctPrompt's option that asks at every job
    std::string direct;    // AcctPrompt's option that takes the codes given directly
    // The prompt's entries and the set-up's features that give the same IDs directly.
    std::vector<std::pair<std::string, std::string>> ids;
    // The jobs, each the -o options of its choices.
    std::vector<std::pair<std::string, std::vector<std::string>>> jobs;
};

void PrintTo(const AccountingRoad& road, std::ostream* out)
{
    *out << road.model << " " << road.system;
}

// Models whose window has the prompt and whose Print never opens it, each named in its README:
// the Opalis K5's print road has no accounting step.
const std::set<std::string> kNoPromptAtPrint = {"OpalisK5"};

// The first option of `options` that holds `part`, in capitals or not; "" when none does.
std::string OptionHolding(const std::vector<std::string>& options, const std::string& part)
{
    const auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (const std::string& option : options)
        if (lower(option).find(lower(part)) != std::string::npos) return option;
    return "";
}

std::vector<AccountingRoad> AccountingRoads()
{
    std::vector<AccountingRoad> roads;
    for (const auto& [model, record] : StagedOlderModels()) {
        std::string gui, definition;
        if (!StagedWindowAndFeatures(model, gui, definition) ||
            gui.find("Name=\"CorvaneJBADialog\"") == std::string::npos)
            continue;
        const auto features = SelectFeatures(definition);
        const auto options = [&](const char* feature) {
            const auto found = features.find(feature);
            return found == features.end() ? std::vector<std::string>() : found->second;
        };
        const auto offers = [&](const char* feature, const std::string& option) {
            const std::vector<std::string> all = options(feature);
            return std::find(all.begin(), all.end(), option) != all.end();
        };
        AccountingRoad road;
        road.model = model;
        for (const char* option : {"PromptforEveryJob", "AcctPromptAlways"})
            if (offers("AcctPrompt", option)) road.prompted = option;
        for (const char* option : {"DefAcctCodes", "AcctPromptNone"})
            if (offers("AcctPrompt", option)) road.direct = option;
        if (road.prompted.empty() || road.direct.empty()) continue;
        // A front cover where the command line takes it (not set in the window only).
        std::vector<std::string> cover;
        std::vector<std::string> twice;
        const auto windowOnly =
            ReadmeKeysUnder(fs::path(KEST_MODELS_DIR) / "older" / model / "README.md",
                            "Set in the window only", twice);
        for (const auto& [feature, first] :
             {std::pair{"SPCoverOptions", "CoverFirst"}, {"CoverOptions", "FrontCover"}})
            if (offers(feature, first) && windowOnly.count(feature) == 0)
                cover.push_back(std::string(feature) + "=" + first);
        const std::vector<std::string> types = options("JobType");
        std::vector<std::string> delayed = {
            "JobType=" + OptionHolding(types, "Delay"), "PKeyDelayHr=3", "PKeyDelayMin=30",
            "PrintAmpm=" + OptionHolding(options("PrintAmpm"), "pm")};
        delayed.insert(delayed.end(), cover.begin(), cover.end());
        const std::vector<std::string> secure = {"JobType=" + OptionHolding(types, "Secure"),
                                                 "Secure=1234"};
        // The entry of the prompt's panel a system shows, where the window has it.
        const auto entry = [&](std::initializer_list<const char*> names) -> std::string {
            for (const char* name : names)
                if (gui.find("<TextEntry Name=\"" + std::string(name) + "\"") != std::string::npos)
                    return name;
            return "";
        };
        for (const char* system : {"StandardAccounting", "SendUserOnly"}) {
            if (!offers("JBAEnabled", system)) continue;
            AccountingRoad row = road;
            row.system = system;
            row.ids = {{entry({"JBAAudUserID", "JBAUserID"}), "DefUserID"}};
            row.jobs = {{"delayed", delayed}, {"secure", secure}};
            roads.push_back(row);
            break;
        }
        if (offers("JBAEnabled", "NetworkAccounting")) {
            AccountingRoad row = road;
            row.system = "NetworkAccounting";
            row.ids = {{entry({"JBANetUserID", "JBAStdUserID"}), "DefUserID"},
                       {entry({"JBANetAccountID", "JBAStdAccountID"}), "DefAcctID"}};
            row.jobs = {{"delayed", delayed}};
            roads.push_back(row);
        }
    }
    return roads;
}

// A job as two runs of the same choices write it: the transmit header's job number and its
// length left out, and every line that holds an accounting ID or names the accounting.
std::string WithoutAccounting(const std::string& job, const std::vector<std::string>& ids)
{
    static const std::regex number(R"(^(\.kdw \S+) \d+ )");
    static const std::regex length(R"(\n\.file \d+\n)");
    static const std::regex accounting(R"(ACCOUNTING|@JOA[UP]=|@DAID=|CVQ_|[Aa]ccount)");
    const std::string text = std::regex_replace(
        std::regex_replace(job, number, "$1 # ", std::regex_constants::format_first_only), length,
        "\n.file #\n", std::regex_constants::format_first_only);
    std::string kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const bool named = std::regex_search(line, accounting) ||
                           std::any_of(ids.begin(), ids.end(), [&](const std::string& id) {
                               return line.find(id) != std::string::npos;
                           });
        if (!named) kept += line + "\n";
    }
    return kept;
}

class OlderAccountingRoads : public OlderModelWindows,
                             public ::testing::WithParamInterface<AccountingRoad> {};

TEST_P(OlderAccountingRoads, ThePromptsOkPrintsTheJobTheCodesGivenDirectlyPrint)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const AccountingRoad& road = GetParam();
    // 1 January 2026 10:00 UTC: a release at 3:30 PM is the same day's.
    environment["KEST_OlderClock"] = "1767261600";
    useModel(models.at(road.model));
    const bool prompts = kNoPromptAtPrint.count(road.model) == 0;
    std::vector<std::string> typedIds;
    std::string typing;
    std::vector<std::string> given = {"-oJBAEnabled=" + road.system};
    for (const auto& [entry, feature] : road.ids) {
        ASSERT_FALSE(entry.empty()) << "the prompt has no entry for " << feature;
        typedIds.push_back("zq" + std::to_string(typedIds.size() + 1) + "x");
        typing += "type " + entry + " " + typedIds.back() + "\n";
        given.push_back("-o" + feature + "=" + typedIds.back());
    }
    for (const auto& job : road.jobs) {
        SCOPED_TRACE(job.first + " job");
        const std::vector<std::string>& choices = job.second;
        const auto printed = [&](const std::vector<std::string>& accounting,
                                 const std::string& script) {
            std::vector<std::string> arguments = {"-dq"};
            arguments.insert(arguments.end(), accounting.begin(), accounting.end());
            for (const std::string& choice : choices) arguments.push_back("-o" + choice);
            arguments.push_back("job.ps");
            fs::remove(installation.root() / "spooler" / "job");
            const std::string transcript = runScript(arguments, script);
            EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
            return fs::exists(installation.root() / "spooler" / "job")
                       ? installation.readFile("spooler/job")
                       : std::string();
        };
        std::vector<std::string> direct = given;
        direct.push_back("-oAcctPrompt=" + road.direct);
        const std::string directly = printed(direct, "press \"Print Button\"\n");
        ASSERT_FALSE(directly.empty()) << "nothing printed with the codes given directly";
        const std::string promptedScript =
            prompts ? "press \"Print Button\"\nexpect CorvaneJBADialog shown\n" + typing +
                          "press \"JBA Ok Button\"\n"
                    : "press \"Print Button\"\n";
        const std::string prompted = printed(
            {"-oJBAEnabled=" + road.system, "-oAcctPrompt=" + road.prompted}, promptedScript);
        ASSERT_FALSE(prompted.empty()) << "nothing printed after the prompt";
        if (prompts)
            EXPECT_NE(prompted.find(typedIds.front()), std::string::npos)
                << "the prompted job carries no user ID:\n"
                << prompted;
        EXPECT_EQ(WithoutAccounting(prompted, typedIds), WithoutAccounting(directly, typedIds));
    }
}

INSTANTIATE_TEST_SUITE_P(Models, OlderAccountingRoads,
                         ::testing::ValuesIn(RowsIfSuiteMayRun("Models/OlderAccountingRoads",
                                                               AccountingRoads)),
                         [](const ::testing::TestParamInfo<AccountingRoad>& info) {
                             return info.param.model + "_" + info.param.system;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OlderAccountingRoads);

}  // namespace
}  // namespace kest::e2e
