// The radio menu groups of every staged older plugin: a group's head is its feature's first option
// and counts as its first item, so the items, head first, are the feature's options, and choosing
// each item through the GUI script sets that option and shows it.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "OlderSampleQueues.h"
#include "SelectedRows.h"

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

struct OlderPlugin {
    const char* model;
    const char* hostName;
    // The installable finisher that shows the finishing menu, given on the command line (none
    // for a model without a finisher to install).
    const char* bookletFinisher;
};

const OlderPlugin kPlugins[] = {
    {"OpalisProK2", "Corvane Opalis Pro K2A", "FinisherHCSSBK"},
    {"OpalisK3", "Corvane Opalis K3", "FinisherHCSSBK"},
    {"OpalisK4", "Corvane Opalis K4", "HCSSBM"},
    // Its documents are the Opalis K4's but for the main window's title, size and label.
    // No booklet maker, no finishing menu: its office finisher shows the output bin.
    {"OpalisK9", "Corvane Opalis K9", "LCSS2K"},
    // The Opalis K9's window with its own title, label and lists.
    {"OpalisK11", "Corvane Opalis K11", "LCSS2K"},
    {"OpalisK5", "Corvane Opalis K5", "FinisherProf"},
    {"OpalisK6", "Corvane Opalis K6", "FinisherTypeCBooklet"},
    {"OpalisK7", "Corvane Opalis K7", "FinisherProf"},
    {"TintaraT2", "Corvane Tintara T2", "FinisherHVFBM"},
    // No finisher to install, no finishing menu.
    {"RavelR4", "Corvane Ravel R4", nullptr},
    {"OpalisK12", "Corvane Opalis K12", nullptr},
    {"OpalisK13", "Corvane Opalis K13", nullptr},
    // No finishing menu: its finisher shows the output bin.
    {"OpalisK8", "Corvane Opalis K8", "FinisherOCT"},
    // Its documents are the Opalis K6's with the model's dialogs.
    {"TintaraT3", "Corvane Tintara T3 VK", "FinisherTypeCBooklet"},
    // Its documents are the Tintara T3 VK's with the model's paper lists; the finishers still the
    // T3's.
    {"OpalisK10", "Corvane Opalis K10", "FinisherTypeSBBooklet"},
};

// The row's name in the test's name.
void PrintTo(const OlderPlugin& plugin, std::ostream* out)
{
    *out << plugin.model;
}

// Staged models this walk does not cover: line C (Opalis K14, K15, K16) has only its four paper
// and two finishing groups and lines A and B their three paper groups and no finisher (their GUI
// script tests choose them); line D's models, whose windows are still being completed, are walked
// once their windows are whole, their own line program's scripts choose their menus until then.
// The Ravel R6's window has no radio menu group (its paper is chosen in the advanced dialog).
// Line E's windows have combo boxes and an option menu, no radio menu groups.
const char* const kWithoutRadioMenus[] = {
    "libOpalisK14.so", "libOpalisK15.so", "libOpalisK16.so", "libRavelR5.so", "libTintaraT4.so",
    "libRavelR12.so", "libOpalisK17.so", "libOpalisK18.so", "libOpalisK19.so", "libRavelR7.so",
    "libRavelR6.so", "libRavelR13.so", "libRavelR14.so", "libRavelR15.so", "libOpalisK20.so",
    "libRavelR16.so", "libRavelR17.so", "libRavelR18.so", "libRavelR19.so", "libRavelR20.so",
    "libRavelR21.so",
    // Line B's builds after the Ravel R7.
    "libRavelR8.so", "libRavelR9.so", "libRavelR10.so", "libRavelR11.so"};

struct Group {
    std::string head;
    std::vector<std::string> items;  // the head first
    std::vector<std::string> shown;  // the items the user sees
    std::string dialog;              // the dialog it is in, "" for the main window
};

// The radio menu groups of a GUI definition, as olderdocs writes it (one element a line).
std::vector<Group> RadioMenuGroups(const std::string& gui)
{
    std::vector<Group> groups;
    std::istringstream lines(gui);
    std::string line, dialog;
    bool inGroup = false;
    auto visible = [](const std::string& element) {
        std::string flag = AttributeOf(element, "Visibility");
        std::transform(flag.begin(), flag.end(), flag.begin(), ::tolower);
        return flag != "false";
    };
    while (std::getline(lines, line)) {
        if (line.find("<DialogWindow ") != std::string::npos) dialog = AttributeOf(line, "Name");
        if (line.find("<WindowFrame ") != std::string::npos) dialog.clear();
        if (line.find("<RadioMenuItemPrimary ") != std::string::npos) {
            Group group{AttributeOf(line, "Name"), {}, {}, dialog};
            group.items.push_back(group.head);
            if (visible(line)) group.shown.push_back(group.head);
            groups.push_back(group);
            inGroup = line.find("/>") == std::string::npos;
        } else if (inGroup && line.find("<RadioMenuItem ") != std::string::npos) {
            groups.back().items.push_back(AttributeOf(line, "Name"));
            if (visible(line)) groups.back().shown.push_back(groups.back().items.back());
        } else if (line.find("</RadioMenuItemPrimary>") != std::string::npos) {
            inGroup = false;
        }
    }
    return groups;
}

// The option names `show GROUP` wrote, in order.
std::vector<std::string> ShownOptions(const std::string& transcript, const std::string& group)
{
    std::vector<std::string> names;
    const std::string start = "> show " + group + "\n";
    std::size_t at = transcript.find(start);
    if (at == std::string::npos) return names;
    std::istringstream lines(transcript.substr(at + start.size()));
    std::string line;
    std::getline(lines, line);  // the group's own line
    const std::string option = "    option ";
    while (std::getline(lines, line) && line.rfind(option, 0) == 0) {
        const std::string rest = line.substr(option.size());
        names.push_back(rest.substr(0, rest.find(' ')));
    }
    return names;
}

// The script lines that open a dialog holding groups from the main window, its tab first (the
// covers with both covers chosen, so that their media menus are enabled); none for a dialog the
// test does not know.
std::vector<std::string> OpenDialog(const std::string& dialog,
                                    const std::vector<std::string>& coverOptions)
{
    const std::string tab = "choose TabSet \"Special Pages Tab\"\n";
    if (dialog == "Add Cover Special Pages Dialog") {
        const bool different = std::find(coverOptions.begin(), coverOptions.end(),
                                         "CoverFirstLastDiff") != coverOptions.end();
        return {tab, "press \"Add Covers TBItem\"\n",
                std::string("choose SPCoverOptions ") +
                    (different ? "CoverFirstLastDiff" : "CoverFirstLastSame") + "\n"};
    }
    if (dialog == "SP Add Insert Dialog") return {tab, "press \"Add Inserts TBItem\"\n"};
    if (dialog == "SP Add Exception Dialog") return {tab, "press \"Add Exceptions TBItem\"\n"};
    return {};
}

class OlderRadioMenuGroups : public OlderWindowTest {
  protected:
    void SetUp() override { ASSERT_FALSE(installation.root().empty()); }
    void install(const OlderPlugin& plugin)
    {
        const std::string queues =
            std::string("[queue q]\ntransmit = q-kdw\nlpd = q-raw\nmodel = ") + plugin.model +
            "\nticket = <ZoltSettings Version=\"1\"><Feature Keyword=\"BiDiActivation\" "
            "Value=\"BiDiDisabled\"/></ZoltSettings>\n\n[transmit q-kdw]\ntarget = 127.0.0.1\n";
        ASSERT_TRUE(
            InstallOlderPlugin(installation, plugin.model, plugin.hostName, queues.c_str()));
        installation.writeFile("a.ps", "%!PS\nshowpage\n");
        environment = OlderPrinting(installation, "q-kdw");
    }
    std::string run(const OlderPlugin& plugin, const std::string& script)
    {
        std::vector<std::string> arguments = {"-dq"};
        if (plugin.bookletFinisher != nullptr)
            arguments.push_back(std::string("-oInstOptFinisher=") + plugin.bookletFinisher);
        arguments.push_back("a.ps");
        return RunOlderScript(installation, environment, arguments, script, last);
    }
};

TEST_F(OlderRadioMenuGroups, EveryStagedOlderPluginHasATableRow)
{
    const std::filesystem::path staged =
        std::filesystem::path(KEST_BUILT_STAGE_DIR) / "plugins" / "older";
    for (const auto& entry : std::filesystem::directory_iterator(staged)) {
        const std::string name = entry.path().filename();
        if (std::find(std::begin(kOlderFixturePlugins), std::end(kOlderFixturePlugins), name) !=
                std::end(kOlderFixturePlugins) ||
            std::find(std::begin(kWithoutRadioMenus), std::end(kWithoutRadioMenus), name) !=
                std::end(kWithoutRadioMenus))
            continue;
        const bool listed = std::any_of(std::begin(kPlugins), std::end(kPlugins), [&](auto& p) {
            return name == "lib" + std::string(p.model) + ".so";
        });
        EXPECT_TRUE(listed) << name << " has no row in kPlugins";
    }
}

// A row a plugin: each runs its own window many times, so the rows are tests of their own that
// run side by side.
class OlderRadioMenuGroupsOfPlugin : public OlderRadioMenuGroups,
                                     public ::testing::WithParamInterface<OlderPlugin> {};

TEST_P(OlderRadioMenuGroupsOfPlugin, TheItemsHeadFirstAreTheFeaturesOptionsAndEachCanBeChosen)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const OlderPlugin& plugin = GetParam();
    SCOPED_TRACE(plugin.model);
    std::string gui, definition;
    ASSERT_TRUE(StagedWindowAndFeatures(plugin.model, gui, definition));
    const auto features = SelectFeatures(definition);
    std::vector<Group> groups;
    for (const Group& group : RadioMenuGroups(gui)) {
        // A group made for code (the printer's media) names no feature.
        if (features.count(group.head) != 0) groups.push_back(group);
    }
    ASSERT_GE(groups.size(), 10u);

    // The data: the head and its items are the options.
    for (const Group& group : groups) {
        EXPECT_EQ(group.items, features.at(group.head)) << group.head;
    }

    // The host: the group offers them head first.
    install(plugin);
    std::string survey;
    for (const Group& group : groups) survey += "show " + group.head + "\n";
    std::string transcript = run(plugin, survey + "quit\n");
    ASSERT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    for (const Group& group : groups) {
        EXPECT_EQ(ShownOptions(transcript, group.head), group.shown) << group.head;
    }

    // Each item chosen in turn, from its group as the user does: the feature takes that
    // option (the item is on) and the group shows it. Items the constraints disable at the
    // time are left out; popups a choice brings are answered.
    std::vector<std::string> lines;
    std::vector<std::string> owners;  // the group each line is for
    auto add = [&](const std::string& owner, const std::string& line) {
        lines.push_back(line);
        owners.push_back(owner);
    };
    for (const Group& group : groups) {
        if (group.shown.empty()) continue;  // a group the window never shows
        const std::vector<std::string> opener = OpenDialog(
            group.dialog, features.count("SPCoverOptions") != 0 ? features.at("SPCoverOptions")
                                                                : std::vector<std::string>{});
        if (!group.dialog.empty() && opener.empty()) continue;
        for (const std::string& line : opener) add(group.head, line);
        for (const std::string& item : group.shown) {
            add(group.head, "choose " + group.head + " " + item + "\n");
            add(group.head, "expect " + group.head + " = " + item + "\n");
            if (item != group.head) add(group.head, "expect " + item + " = on\n");
        }
        add(group.head, "choose " + group.head + " " + group.head + "\n");
        if (!group.dialog.empty()) add(group.head, "close \"" + group.dialog + "\"\n");
    }
    std::size_t chosen = 0, leftOut = 0;
    std::vector<std::string> skipped;
    for (int attempt = 0; attempt < 80; ++attempt) {
        std::string script;
        for (const std::string& line : lines) script += line;
        transcript = run(plugin, script + "quit\n");
        const std::size_t stop = transcript.find("script stopped at line ");
        if (stop == std::string::npos) break;
        const std::size_t number =
            std::stoul(transcript.substr(stop + 23)) - 1;  // the script's lines from 1
        ASSERT_LT(number, lines.size()) << transcript;
        const std::string& failed = lines[number];
        const std::string owner = owners[number];
        const auto at = [&](std::size_t i) { return static_cast<std::ptrdiff_t>(i); };
        if (transcript.find("! a popup waits for its answer") != std::string::npos) {
            lines.insert(lines.begin() + at(number), "answer OK\n");
            owners.insert(owners.begin() + at(number), owner);
        } else if (failed.rfind("choose ", 0) == 0 &&
                   transcript.find("! " + owner + " does not offer ") != std::string::npos) {
            // An option the constraints disable now: the choice and its expectations go.
            std::size_t end = number + 1;
            while (end < lines.size() && lines[end].rfind("expect ", 0) == 0) ++end;
            lines.erase(lines.begin() + at(number), lines.begin() + at(end));
            owners.erase(owners.begin() + at(number), owners.begin() + at(end));
            ++leftOut;
        } else if (failed.rfind("expect ", 0) != 0) {
            // A group the window does not let the user reach with the options installed (its
            // dialog's button or the group disabled or hidden): the rest of it goes.
            std::size_t end = number;
            while (end < lines.size() && owners[end] == owner) ++end;
            lines.erase(lines.begin() + at(number), lines.begin() + at(end));
            owners.erase(owners.begin() + at(number), owners.begin() + at(end));
            skipped.push_back(owner);
        } else {
            FAIL() << "stopped at " << failed << transcript.substr(stop > 600 ? stop - 600 : 0);
        }
    }
    ASSERT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    for (const std::string& line : lines) chosen += line.rfind("choose ", 0) == 0 ? 1 : 0;
    // Nearly every item was chosen; only finishing menus may be left off by the finisher.
    EXPECT_LT(leftOut * 10, chosen) << leftOut << " of " << chosen << " left out";
    // The paper menus are always there, the inserts' and exceptions' menus wherever the
    // special pages tab is.
    const bool specialPages = gui.find(
                                  "<NotebookPage Name=\"Special Pages Tab\" Text=\"Special Pages\" "
                                  "Sensitivity=\"true\">") != std::string::npos;
    for (const std::string& group : skipped) {
        EXPECT_NE(group.rfind("SM", 0), 0u) << group << " left off";
        if (specialPages) {
            EXPECT_NE(group.rfind("Insert", 0), 0u) << group << " left off";
            EXPECT_NE(group.rfind("Exception", 0), 0u) << group << " left off";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Plugins, OlderRadioMenuGroupsOfPlugin, ::testing::ValuesIn(kPlugins),
                         [](const ::testing::TestParamInfo<OlderPlugin>& info) {
                             return std::string(info.param.model);
                         });

// The finishing picture of every model that has one, as the user clicks it with each finisher and
// punch unit the model's data offers installed (in the queue's ticket, with the most lower trays,
// which some finishers need): no click stops on a finishing whose items the window disables or
// hides, the clicks come back to no finishing, and the next round of clicks shows what the first
// showed (the summary, the groups and the picture), click by click. One row a model, the models
// those of kPlugins whose staged window binds the picture's click; a staged model with the picture
// and no row fails.
struct PictureRun {
    std::string finisher, punchUnit;
};

// The options of a select feature of the model's definition; none when it has no such feature.
std::vector<std::string> OptionsOf(const std::map<std::string, std::vector<std::string>>& features,
                                   const std::string& feature)
{
    const auto found = features.find(feature);
    return found == features.end() ? std::vector<std::string>{} : found->second;
}

bool BindsThePicturesClick(const std::string& gui)
{
    return gui.find("Name=\"FinishingMimicEB\"") != std::string::npos &&
           gui.find("AddCallback=\"FinishingMimicCB\"") != std::string::npos;
}

std::vector<OlderPlugin> PluginsWithFinishingPicture()
{
    std::vector<OlderPlugin> rows;
    for (const OlderPlugin& plugin : kPlugins) {
        std::string gui, definition;
        if (StagedWindowAndFeatures(plugin.model, gui, definition) && BindsThePicturesClick(gui))
            rows.push_back(plugin);
    }
    return rows;
}

TEST_F(OlderRadioMenuGroups, EveryStagedModelWithTheFinishingPictureHasARow)
{
    const std::vector<OlderPlugin> rows = PluginsWithFinishingPicture();
    for (const std::string& model : StagedOlderModels()) {
        std::string gui, definition;
        if (!StagedWindowAndFeatures(model, gui, definition) || !BindsThePicturesClick(gui))
            continue;
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const OlderPlugin& row) { return model == row.model; }))
            << model << " has the finishing picture and no row";
    }
    EXPECT_GE(rows.size(), 10u);
}

class OlderFinishingPicture : public OlderRadioMenuGroups,
                              public ::testing::WithParamInterface<OlderPlugin> {};

// The option a `show` of a radio group or combo box names as chosen, and whether the user could
// choose it there: its first option (no finishing of its kind) always, any other when the widget
// is shown and enabled and lists the option enabled. Empty when the transcript has no such show
// at or after `from`.
struct ShownChoice {
    std::string option;
    bool choosable = false;
};
ShownChoice ChosenAt(const std::string& transcript, std::size_t from, const std::string& widget,
                     const std::string& firstOption)
{
    ShownChoice choice;
    const std::string start = "> show " + widget + "\n";
    const std::size_t at = transcript.find(start, from);
    if (at == std::string::npos) return choice;
    std::istringstream lines(transcript.substr(at + start.size()));
    std::string line;
    std::getline(lines, line);  // "  KIND WIDGET: CHOSEN", then its marks
    const std::string head = " " + widget + ": ";
    const std::size_t value = line.find(head);
    if (value == std::string::npos) return choice;
    const std::string rest = line.substr(value + head.size());
    choice.option = rest.substr(0, rest.find(' '));
    if (choice.option == firstOption) {
        choice.choosable = true;
        return choice;
    }
    const bool usable = rest.find(" (disabled)") == std::string::npos &&
                        rest.find(" (hidden)") == std::string::npos;
    const std::string option = "    option ";
    while (std::getline(lines, line) && line.rfind(option, 0) == 0) {
        const std::string item = line.substr(option.size());
        if (item.substr(0, item.find(' ')) == choice.option)
            choice.choosable = usable && line.find(" (disabled)") == std::string::npos;
    }
    return choice;
}

TEST_P(OlderFinishingPicture, EveryRoundOfClicksIsTheFirstAndNoClickStopsOnAFinishingNotOffered)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const OlderPlugin& plugin = GetParam();
    std::string gui, definition;
    ASSERT_TRUE(StagedWindowAndFeatures(plugin.model, gui, definition));
    const auto features = SelectFeatures(definition);
    std::vector<std::string> groups;
    for (const char* group : {"FinishingSelection_NoStaple", "FinishingSelection_NoPunch",
                              "FinishingSelection_NoFold"}) {
        if (features.count(group) != 0 && gui.find("<RadioMenuItemPrimary Name=\"" +
                                                   std::string(group) + "\"") != std::string::npos)
            groups.push_back(group);
    }
    ASSERT_FALSE(groups.empty());
    const std::vector<std::string> finishers = OptionsOf(features, "InstOptFinisher");
    ASSERT_FALSE(finishers.empty());
    std::vector<std::string> punchUnits = OptionsOf(features, "HolePunchUnits");
    if (punchUnits.empty()) punchUnits.push_back("");
    const std::vector<std::string> trays = OptionsOf(features, "InstOptLowerTrays");
    // Two rounds at least: a round is a click a finishing state and one back to none, and there
    // are no more states than pictures.
    const std::vector<std::string> pictures = OptionsOf(features, "FinishingMimic");
    ASSERT_FALSE(pictures.empty());
    const std::size_t clicks = 2 * (pictures.size() + 1);

    // One queue a combination.
    std::vector<PictureRun> combinations;
    std::string queues;
    for (const std::string& finisher : finishers)
        for (const std::string& punchUnit : punchUnits) {
            std::string ticket =
                "<Feature Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/>"
                "<Feature Keyword=\"InstOptFinisher\" Value=\"" +
                finisher + "\"/>";
            if (!punchUnit.empty())
                ticket += "<Feature Keyword=\"HolePunchUnits\" Value=\"" + punchUnit + "\"/>";
            if (!trays.empty())
                ticket += "<Feature Keyword=\"InstOptLowerTrays\" Value=\"" + trays.back() + "\"/>";
            queues += "[queue q" + std::to_string(combinations.size()) +
                      "]\ntransmit = q-kdw\nlpd = q-raw\nmodel = " + plugin.model +
                      "\nticket = <ZoltSettings Version=\"1\" Queue=\"true\">" + ticket +
                      "</ZoltSettings>\n\n";
            combinations.push_back({finisher, punchUnit});
        }
    queues += "[transmit q-kdw]\ntarget = 127.0.0.1\n";
    ASSERT_TRUE(InstallOlderPlugin(installation, plugin.model, plugin.hostName, queues.c_str()));
    installation.writeFile("a.ps", "%!PS\nshowpage\n");
    environment = OlderPrinting(installation, "q-kdw");

    const std::string summary = "> show \"BookletFinishing Summary\"\n";
    std::string script =
        "show InstOptFinisher\nshow HolePunchUnits\n"
        "expect FinishingMimicEB shown\n";
    for (std::size_t click = 0; click < clicks; ++click) {
        script += "press FinishingMimicEB\n";
        for (const std::string& group : groups) script += "show " + group + "\n";
        script += "show FinishingMimic\n" + summary.substr(2);
    }
    script += "quit\n";

    std::size_t withPicture = 0, finishingsShown = 0;
    for (std::size_t q = 0; q < combinations.size(); ++q) {
        const PictureRun& combination = combinations[q];
        SCOPED_TRACE(combination.finisher + " " + combination.punchUnit);
        const std::string transcript = RunOlderScript(
            installation, environment, {"-dq" + std::to_string(q), "a.ps"}, script, last);
        // A finisher whose finishing block has no picture.
        if (transcript.find("> expect FinishingMimicEB shown\n! ") != std::string::npos) continue;
        ASSERT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
        ++withPicture;
        // What each click shows: the summary, then the groups' and the picture's choices.
        std::vector<std::string> shown;
        std::size_t firstNone = 0;  // the click that first comes back to no finishing
        std::size_t at = transcript.find("> press FinishingMimicEB\n");
        for (std::size_t click = 1; at != std::string::npos; ++click) {
            bool none = true;
            const std::size_t label = transcript.find(summary, at);
            ASSERT_NE(label, std::string::npos) << transcript;
            const std::size_t text = transcript.find("\": ", label + summary.size()) + 3;
            std::string state = transcript.substr(text, transcript.find('\n', text) - text);
            for (const std::string& group : groups) {
                const ShownChoice choice = ChosenAt(transcript, at, group, group);
                ASSERT_FALSE(choice.option.empty()) << group << "\n" << transcript;
                EXPECT_TRUE(choice.choosable) << "click " << click << " stops on " << choice.option
                                              << ", which the window does not offer";
                none = none && choice.option == group;
                state += " " + choice.option;
            }
            // The picture shows a finishing the rules allow too.
            const ShownChoice picture = ChosenAt(transcript, at, "FinishingMimic", pictures[0]);
            ASSERT_FALSE(picture.option.empty()) << transcript;
            EXPECT_TRUE(picture.choosable)
                << "click " << click << " shows " << picture.option << ", which the rules disable";
            shown.push_back(state + " " + picture.option);
            if (none && firstNone == 0) firstNone = click;
            finishingsShown += none ? 0 : 1;
            at = transcript.find("> press FinishingMimicEB\n", at + 1);
        }
        // The first round ends back at no finishing, and the second is the first again.
        ASSERT_GT(firstNone, 0u) << "the clicks never came back to no finishing";
        ASSERT_LE(2 * firstNone, shown.size());
        std::string rounds;
        for (std::size_t i = 0; i < 2 * firstNone; ++i)
            rounds += (i < firstNone ? "1: " : "2: ") + shown[i] + "\n";
        EXPECT_TRUE(std::equal(shown.begin(), shown.begin() + firstNone, shown.begin() + firstNone))
            << "the second round differs from the first:\n"
            << rounds;
    }
    // The picture is shown with some finisher, and some click shows a finishing.
    EXPECT_GT(withPicture, 0u);
    EXPECT_GT(finishingsShown, 0u);
}

INSTANTIATE_TEST_SUITE_P(Models, OlderFinishingPicture,
                         ::testing::ValuesIn(RowsIfSuiteMayRun("Models/OlderFinishingPicture",
                                                               PluginsWithFinishingPicture)),
                         [](const ::testing::TestParamInfo<OlderPlugin>& info) {
                             return std::string(info.param.model);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OlderFinishingPicture);

// The main window's finishing summary follows the booklet finishing kept with the booklet dialog's
// OK, on every model whose dialog offers booklet finishing beside that summary: with each finisher
// its data offers installed (and a booklet module where it has one, the most lower trays), each
// booklet finishing the dialog offers, chosen and kept, is what the summary names; None kept brings
// back "No Finishing". One row a model of kPlugins whose staged window has both; a staged model
// with both and no row fails.
bool SumsUpTheBookletFinishing(const std::string& gui)
{
    return gui.find("<Label Name=\"BookletFinishing Summary\"") != std::string::npos &&
           gui.find("<ComboBoxMain Name=\"BookletFinishing\"") != std::string::npos &&
           gui.find("AddCallback=\"BookletDialogOK\"") != std::string::npos;
}

// The rows of kPlugins whose staged window `has`.
std::vector<OlderPlugin> PluginsWhoseWindow(bool (*has)(const std::string& gui))
{
    std::vector<OlderPlugin> rows;
    for (const OlderPlugin& plugin : kPlugins) {
        std::string gui, definition;
        if (StagedWindowAndFeatures(plugin.model, gui, definition) && has(gui))
            rows.push_back(plugin);
    }
    return rows;
}

std::vector<OlderPlugin> PluginsSummingUpTheBookletFinishing()
{
    return PluginsWhoseWindow(SumsUpTheBookletFinishing);
}

TEST_F(OlderRadioMenuGroups, EveryStagedModelSummingUpTheBookletFinishingHasARow)
{
    const std::vector<OlderPlugin> rows = PluginsSummingUpTheBookletFinishing();
    for (const std::string& model : StagedOlderModels()) {
        std::string gui, definition;
        if (!StagedWindowAndFeatures(model, gui, definition) || !SumsUpTheBookletFinishing(gui))
            continue;
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const OlderPlugin& row) { return model == row.model; }))
            << model << " sums up the booklet finishing and has no row";
    }
    EXPECT_GE(rows.size(), 5u);
}

class OlderBookletFinishingSummary : public OlderRadioMenuGroups,
                                     public ::testing::WithParamInterface<OlderPlugin> {};

TEST_P(OlderBookletFinishingSummary, TheSummaryShowsTheBookletFinishingKeptWithOk)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const OlderPlugin& plugin = GetParam();
    std::string gui, definition;
    ASSERT_TRUE(StagedWindowAndFeatures(plugin.model, gui, definition));
    const auto features = SelectFeatures(definition);
    const std::vector<std::string> finishers = OptionsOf(features, "InstOptFinisher");
    ASSERT_FALSE(finishers.empty());
    const std::vector<std::string> modules = OptionsOf(features, "InstOptBookletModule");
    const std::vector<std::string> trays = OptionsOf(features, "InstOptLowerTrays");
    const std::vector<std::string> booklets = OptionsOf(features, "BookletFinishing");
    ASSERT_GE(booklets.size(), 2u);

    std::string queues;
    for (std::size_t q = 0; q < finishers.size(); ++q) {
        std::string ticket =
            "<Feature Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/>"
            "<Feature Keyword=\"InstOptFinisher\" Value=\"" +
            finishers[q] + "\"/>";
        if (!modules.empty())
            ticket +=
                "<Feature Keyword=\"InstOptBookletModule\" Value=\"" + modules.back() + "\"/>";
        if (!trays.empty())
            ticket += "<Feature Keyword=\"InstOptLowerTrays\" Value=\"" + trays.back() + "\"/>";
        queues += "[queue q" + std::to_string(q) +
                  "]\ntransmit = q-kdw\nlpd = q-raw\nmodel = " + plugin.model +
                  "\nticket = <ZoltSettings Version=\"1\" Queue=\"true\">" + ticket +
                  "</ZoltSettings>\n\n";
    }
    queues += "[transmit q-kdw]\ntarget = 127.0.0.1\n";
    ASSERT_TRUE(InstallOlderPlugin(installation, plugin.model, plugin.hostName, queues.c_str()));
    installation.writeFile("a.ps", "%!PS\nshowpage\n");
    environment = OlderPrinting(installation, "q-kdw");

    const std::string open =
        "choose TabSet \"Layout Options Tab\"\npress \"Booklet Options Button\"\n";
    std::size_t kept = 0;
    for (std::size_t q = 0; q < finishers.size(); ++q) {
        SCOPED_TRACE(finishers[q]);
        const std::vector<std::string> queue = {"-dq" + std::to_string(q), "a.ps"};
        // What the dialog offers with this finisher.
        const std::string offered = RunOlderScript(installation, environment, queue,
                                                   open + "show BookletFinishing\nquit\n", last);
        if (offered.find("script stopped") != std::string::npos) continue;
        std::string script;
        for (std::size_t option = 1; option < booklets.size(); ++option) {
            // The option the combo box shows when it lists this one enabled, usable.
            std::string item;
            std::istringstream lines(offered.substr(offered.find("> show BookletFinishing\n")));
            std::string line;
            std::getline(lines, line);
            std::getline(lines, line);
            if (line.find(" (hidden)") != std::string::npos ||
                line.find(" (disabled)") != std::string::npos)
                break;
            for (std::size_t at = 0; std::getline(lines, line) && line.rfind("    option ", 0) == 0;
                 ++at) {
                const std::string rest = line.substr(11);
                if (at == option && line.find(" (disabled)") == std::string::npos)
                    item = rest.substr(0, rest.find(' '));
            }
            if (item.empty()) continue;
            script += open + "choose BookletFinishing " + item +
                      "\npress \"Booklet Ok Button\"\nshow \"BookletFinishing Summary\"\n";
            ++kept;
        }
        if (script.empty()) continue;
        script += open + "choose BookletFinishing " + booklets.front() +
                  "\npress \"Booklet Ok Button\"\nshow \"BookletFinishing Summary\"\nquit\n";
        const std::string transcript =
            RunOlderScript(installation, environment, queue, script, last);
        ASSERT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
        std::vector<std::string> summaries;
        for (std::size_t at = transcript.find("> show \"BookletFinishing Summary\"\n");
             at != std::string::npos;
             at = transcript.find("> show \"BookletFinishing Summary\"\n", at + 1)) {
            // The label's line: its name, then what it shows.
            const std::size_t from = transcript.find("\": ", at) + 3;
            summaries.push_back(transcript.substr(from, transcript.find('\n', from) - from));
        }
        ASSERT_FALSE(summaries.empty()) << transcript;
        // Each booklet finishing kept is named in the summary's booklet form ("&#13;- Booklet
        // ..."); None kept leaves that form (for the other finishing, where the rules may keep
        // the fold the booklet forced).
        for (std::size_t i = 0; i + 1 < summaries.size(); ++i)
            EXPECT_THAT(summaries[i], StartsWith("\"&#13;- Booklet")) << transcript;
        EXPECT_THAT(summaries.back(), Not(StartsWith("\"&#13;"))) << transcript;
    }
    // Some finisher offers booklet finishing in the dialog, but on the models whose finishers have
    // no booklet maker (the Opalis K9's two, which the K11 keeps; its README says so): there the
    // block stays hidden.
    static const std::set<std::string> kWithoutBookletMaker = {"OpalisK9", "OpalisK11"};
    EXPECT_EQ(kept == 0, kWithoutBookletMaker.count(plugin.model) != 0) << kept << " kept";
}

INSTANTIATE_TEST_SUITE_P(
    Models, OlderBookletFinishingSummary,
    ::testing::ValuesIn(RowsIfSuiteMayRun("Models/OlderBookletFinishingSummary",
                                          PluginsSummingUpTheBookletFinishing)),
    [](const ::testing::TestParamInfo<OlderPlugin>& info) {
        return std::string(info.param.model);
    });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OlderBookletFinishingSummary);

// The finishing summary, the finishing menu and the picture follow every change of the features
// they show: for every staged model whose main window has the summary beside the booklet dialog,
// with its finisher of kPlugins installed (and its most lower trays), each option of each list
// and each item of each radio menu group that stands on the summary's tab (but the job type,
// whose options open dialogs), chosen in turn as a user does: what the summary, the groups and
// the picture show then is what they show once the booklet dialog's OK, which writes them from the
// features, has run too. The lists and groups come from the staged documents.
std::string PageOf(const std::string& gui, const std::string& widget)
{
    const std::size_t at = gui.find("Name=\"" + widget + "\"");
    if (at == std::string::npos) return "";
    const std::size_t page = gui.rfind("<NotebookPage Name=\"", at);
    return page == std::string::npos ? "" : AttributeOf(gui.substr(page, 200), "Name");
}

// The lists of the main window's tab `page` and the radio menu groups of its finishing menu, by
// name.
std::vector<std::string> ChoicesOnPage(const std::string& gui, const std::string& page)
{
    std::vector<std::string> choices;
    const std::size_t from = gui.find("<NotebookPage Name=\"" + page + "\"");
    if (from == std::string::npos) return choices;
    std::istringstream lines(gui.substr(from, gui.find("</NotebookPage>", from) - from));
    bool finishingMenu = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<OptionMenu ") != std::string::npos)
            finishingMenu = AttributeOf(line, "Name") == "FinishingSelection Menu";
        const bool group =
            finishingMenu && line.find("<RadioMenuItemPrimary ") != std::string::npos;
        if (line.find("<ComboBoxMain ") == std::string::npos && !group) continue;
        // The job type's options open dialogs; the finishing picture is clicked, not chosen.
        const std::string name = AttributeOf(line, "Name");
        if (name != "JobType" && name != "FinishingMimic") choices.push_back(name);
    }
    return choices;
}

bool SumsUpTheFinishing(const std::string& gui)
{
    return gui.find("<Label Name=\"BookletFinishing Summary\"") != std::string::npos &&
           gui.find("AddCallback=\"BookletDialogOK\"") != std::string::npos &&
           gui.find("\"Booklet Options Button\"") != std::string::npos;
}

std::vector<OlderPlugin> PluginsSummingUpTheFinishing()
{
    return PluginsWhoseWindow(SumsUpTheFinishing);
}

class OlderFinishingFollows : public OlderRadioMenuGroups,
                              public ::testing::WithParamInterface<OlderPlugin> {};

TEST_P(OlderFinishingFollows, TheSummaryMenuAndPictureFollowEveryChangeOfTheirFeatures)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const OlderPlugin& plugin = GetParam();
    std::string gui, definition;
    ASSERT_TRUE(StagedWindowAndFeatures(plugin.model, gui, definition));
    install(plugin);
    std::vector<std::string> arguments = {"-dq"};
    if (plugin.bookletFinisher != nullptr)
        arguments.push_back(std::string("-oInstOptFinisher=") + plugin.bookletFinisher);
    const std::vector<std::string> trays =
        OptionsOf(SelectFeatures(definition), "InstOptLowerTrays");
    if (!trays.empty()) arguments.push_back("-oInstOptLowerTrays=" + trays.back());
    arguments.push_back("a.ps");

    // What shows the finishing, and the choices beside it.
    std::string shown = "show \"BookletFinishing Summary\"\n";
    for (const char* widget : {"FinishingSelection_NoStaple", "FinishingSelection_NoPunch",
                               "FinishingSelection_NoFold", "FinishingMimic"})
        if (gui.find("Name=\"" + std::string(widget) + "\"") != std::string::npos)
            shown += "show " + std::string(widget) + "\n";
    const std::string page = PageOf(gui, "BookletFinishing Summary");
    const std::string bookletPage = PageOf(gui, "Booklet Options Button");
    const std::vector<std::string> choices = ChoicesOnPage(gui, page);
    ASSERT_FALSE(choices.empty()) << "no choice on " << page;
    std::string survey;
    for (const std::string& choice : choices) survey += "show " + ScriptWord(choice) + "\n";
    const std::string fresh = RunOlderScript(installation, environment, arguments, survey, last);
    ASSERT_TRUE(ScriptRanThrough(installation, last, fresh));

    // Each usable option of each choice, then the booklet dialog's OK.
    const std::string ok = "choose TabSet " + ScriptWord(bookletPage) +
                           "\npress \"Booklet Options Button\"\npress \"Booklet Ok Button\"\n";
    std::vector<std::string> steps;
    for (const std::string& choice : choices) {
        const std::string head = "> show " + ScriptWord(choice) + "\n";
        const std::size_t at = fresh.find(head);
        if (at == std::string::npos) continue;
        std::istringstream lines(fresh.substr(at + head.size()));
        std::string line;
        std::getline(lines, line);
        if (line.find(" (hidden)") != std::string::npos ||
            line.find(" (disabled)") != std::string::npos)
            continue;
        while (std::getline(lines, line) && line.rfind("    option ", 0) == 0) {
            if (line.find(" (disabled)") != std::string::npos) continue;
            const std::string rest = line.substr(11);
            steps.push_back("choose TabSet " + ScriptWord(page) + "\nchoose " + ScriptWord(choice) +
                            " " + rest.substr(0, rest.find(' ')) + "\n" + shown + ok + shown);
        }
    }
    ASSERT_FALSE(steps.empty()) << fresh;
    // A choice the rules disable once the earlier ones stand as they do is left out.
    std::string transcript;
    for (int attempt = 0; attempt < 40; ++attempt) {
        std::string script;
        std::vector<std::size_t> owner;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            script += steps[i];
            for (char c : steps[i])
                if (c == '\n') owner.push_back(i);
        }
        transcript = RunOlderScript(installation, environment, arguments, script, last);
        const std::size_t stop = transcript.find("script stopped at line ");
        if (stop == std::string::npos) break;
        const std::size_t number = std::stoul(transcript.substr(stop + 23)) - 1;
        ASSERT_LT(number, owner.size()) << transcript;
        ASSERT_TRUE(StoppedAtARefusedChoice(transcript)) << transcript;
        steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(owner[number]));
    }
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    // Each choice's two showings: the shows that follow a line of the transcript.
    const auto showings = [&](std::size_t from) {
        std::string text;
        std::istringstream in(transcript.substr(from));
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("> show ", 0) != 0 && line.rfind(" ", 0) != 0) break;
            text += line + "\n";
        }
        return text;
    };
    std::size_t at = 0;
    for (const std::string& step : steps) {
        const std::size_t second = step.find('\n') + 1;
        const std::string choose = "> " + step.substr(second, step.find('\n', second) - second);
        at = transcript.find("\n" + choose + "\n", at);
        ASSERT_NE(at, std::string::npos) << choose << "\n" << transcript;
        at = transcript.find('\n', at + 1) + 1;
        const std::string chosen = showings(at);
        const std::size_t closed = transcript.find(
            "\n", transcript.find("dialog BookletOptionsDialog",
                                  transcript.find("> press \"Booklet Ok Button\"", at)));
        ASSERT_NE(closed, std::string::npos) << transcript;
        EXPECT_EQ(chosen, showings(closed + 1)) << "after " << choose;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, OlderFinishingFollows,
                         ::testing::ValuesIn(RowsIfSuiteMayRun("Models/OlderFinishingFollows",
                                                               PluginsSummingUpTheFinishing)),
                         [](const ::testing::TestParamInfo<OlderPlugin>& info) {
                             return std::string(info.param.model);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OlderFinishingFollows);

}  // namespace
}  // namespace kest::e2e
