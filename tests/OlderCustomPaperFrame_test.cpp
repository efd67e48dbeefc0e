// The custom size of every older model's window, driven as a user does: wherever the window offers
// Custom (the paper menu's size item, the advanced paper dialog's size list or the window's own),
// choosing it opens "Custom Paper Frame"; OK with the size untouched prints the size shown, a size
// typed in inches or millimetres prints as typed, and a change of unit keeps the size shown (the
// values are converted). One row for each place a model offers Custom; the places come from the
// staged models' windows, so a model that offers Custom without a row fails.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Files.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "OlderSampleQueues.h"
#include "SampleJobs.h"
#include "SelectedRows.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;

// What choosing Custom does there.
enum class Frame {
    Opens,
    // The model's own code opens no dialog on purpose; its README says how its custom size is
    // set.
    NoneOnPurpose,
};

struct CustomPlace {
    const char* plugin;  // the staged plugin, lib<plugin>.so
    const char* model;   // the driver-database record its queue names
    const char* item;    // the Custom item the window offers there
    const char* open;    // the script lines that choose it
    const char* close;   // the script lines after the frame's OK, before Print
    Frame frame = Frame::Opens;
    const char* ok = "Custom Ok Button";  // the frame's OK
    // The job's page size is the same for every custom size (the Tintara T3's [612 792]): the size
    // is read from the job ticket's media size (hundredths of millimetres).
    bool ticketMedia = false;
    // The first line's frame (272 to 612 by 419 to 1009 points): 3 x 5 in is held to its limits.
    bool firstLineFrame = false;
    // Choosing another size resets the custom size to its defaults (the model's Part says so); the
    // script lines that choose that other size (null: Letter where `open` chooses Custom).
    bool resetByAnotherSize = false;
    const char* another = nullptr;
    // The model derives whether the duplex unit turns the sheet from the custom size
    // (CustomSizeDuplex): below 5.5 x 8.3 in the job prints one-sided.
    bool derivesDuplex = false;
};

// The row's name in the test's name.
void PrintTo(const CustomPlace& place, std::ostream* out)
{
    *out << place.plugin << " " << place.item;
}

// The paper menu's Custom (a radio item of the size group, wherever the menu puts the group).
constexpr const char* kMenu = "press SMSize_Custom\n";
// The advanced paper dialog from the paper menu, Custom in its size list; its OK after the
// frame's makes the size the job's paper.
constexpr const char* kAdvanced =
    "choose \"Select Paper Menu\" \"Advanced Paper Item\"\nchoose AdvPaperSize AdvCustom\n";
constexpr const char* kAdvancedOk = "press \"AdvPaper Ok Button\"\n";

// Rows for the first line's frame.
constexpr CustomPlace FirstLineFrame(const char* plugin, const char* model, const char* item,
                                     const char* open, const char* close,
                                     Frame frame = Frame::Opens)
{
    return {plugin, model, item, open, close, frame, "Custom Ok Button", false, true};
}

// A row whose size is read from the job ticket.
constexpr CustomPlace TicketMedia(CustomPlace place)
{
    place.ticketMedia = true;
    return place;
}

// A row whose model resets the custom size when another size is chosen with `another`.
constexpr CustomPlace ResetByAnotherSize(CustomPlace place, const char* another)
{
    place.resetByAnotherSize = true;
    place.another = another;
    return place;
}

// A row whose model derives the duplex unit's reach from the custom size.
constexpr CustomPlace DerivesDuplex(CustomPlace place)
{
    place.derivesDuplex = true;
    return place;
}

const CustomPlace kPlaces[] = {
    // The first line and its variants.
    FirstLineFrame("OpalisProK2", "OpalisProK2A", "SMSize_Custom", kMenu, ""),
    FirstLineFrame("OpalisProK2", "OpalisProK2A", "AdvCustom", kAdvanced, kAdvancedOk),
    FirstLineFrame("OpalisK3", "OpalisK3", "SMSize_Custom", kMenu, ""),
    FirstLineFrame("OpalisK3", "OpalisK3", "AdvCustom", kAdvanced, kAdvancedOk),
    FirstLineFrame("OpalisK4", "OpalisK4", "SMSize_Custom", kMenu, ""),
    FirstLineFrame("OpalisK4", "OpalisK4", "AdvCustom", kAdvanced, kAdvancedOk),
    FirstLineFrame("OpalisK5", "OpalisK5", "SMSize_Custom", kMenu, ""),
    FirstLineFrame("OpalisK5", "OpalisK5", "AdvCustom", kAdvanced, kAdvancedOk),
    FirstLineFrame("OpalisK9", "OpalisK9", "SMSize_Custom", kMenu, ""),
    FirstLineFrame("OpalisK9", "OpalisK9", "AdvCustom", kAdvanced, kAdvancedOk),
    FirstLineFrame("OpalisK11", "OpalisK11", "SMSize_Custom", kMenu, ""),
    FirstLineFrame("OpalisK11", "OpalisK11", "AdvCustom", kAdvanced, kAdvancedOk),
    // The second line and its variants, with the first line's frame. The Opalis K7's and the
    // Tintara T2's size menu opens no dialog: their custom size is set in the advanced dialog.
    FirstLineFrame("OpalisK6", "OpalisK6", "SMSize_Custom", kMenu, ""),
    FirstLineFrame("OpalisK6", "OpalisK6", "AdvCustom", kAdvanced, kAdvancedOk),
    FirstLineFrame("OpalisK7", "OpalisK7", "SMSize_Custom", kMenu, "", Frame::NoneOnPurpose),
    FirstLineFrame("OpalisK7", "OpalisK7", "AdvCustom", kAdvanced, kAdvancedOk),
    FirstLineFrame("TintaraT2", "TintaraT2", "SMSize_Custom", kMenu, "", Frame::NoneOnPurpose),
    FirstLineFrame("TintaraT2", "TintaraT2", "AdvCustom", kAdvanced, kAdvancedOk),
    FirstLineFrame("OpalisK8", "OpalisK8", "SMSize_Custom", kMenu, ""),
    FirstLineFrame("OpalisK8", "OpalisK8", "AdvCustom", kAdvanced, kAdvancedOk),
    FirstLineFrame("RavelR4", "RavelR4", "SMSize_Custom", kMenu, ""),
    FirstLineFrame("RavelR4", "RavelR4", "AdvCustom", kAdvanced, kAdvancedOk),
    FirstLineFrame("OpalisK12", "OpalisK12", "SMSize_Custom", kMenu, ""),
    FirstLineFrame("OpalisK12", "OpalisK12", "AdvCustom", kAdvanced, kAdvancedOk),
    FirstLineFrame("OpalisK13", "OpalisK13", "SMSize_Custom", kMenu, ""),
    FirstLineFrame("OpalisK13", "OpalisK13", "AdvCustom", kAdvanced, kAdvancedOk),
    // The Tintara T3 VK and the Opalis K10 (the T3's code): the page names [612 792] for any
    // custom size, the ticket's media the size.
    TicketMedia(FirstLineFrame("TintaraT3", "TintaraT3", "SMSize_Custom", kMenu, "")),
    TicketMedia(FirstLineFrame("TintaraT3", "TintaraT3", "AdvCustom", kAdvanced, kAdvancedOk)),
    TicketMedia(FirstLineFrame("OpalisK10", "OpalisK10", "SMSize_Custom", kMenu, "")),
    TicketMedia(FirstLineFrame("OpalisK10", "OpalisK10", "AdvCustom", kAdvanced, kAdvancedOk)),
    // Line A. The Ravel R5's and Tintara T4's media code reads the printer's own page device
    // (/PostRenderingEnhanceDetails), which Ghostscript lacks: their size is the ticket's.
    TicketMedia({"RavelR5", "RavelR5", "SMSize_Custom", kMenu, ""}),
    TicketMedia({"RavelR5", "RavelR5", "AdvCustom", kAdvanced, kAdvancedOk}),
    DerivesDuplex(TicketMedia({"TintaraT4", "TintaraT4", "SMSize_Custom", kMenu, ""})),
    DerivesDuplex(TicketMedia({"TintaraT4", "TintaraT4", "AdvCustom", kAdvanced, kAdvancedOk})),
    {"RavelR12", "RavelR12", "SMSize_Custom", kMenu, ""},
    {"RavelR12", "RavelR12", "AdvCustom", kAdvanced, kAdvancedOk},
    // The Ravel R6: its paper only in the advanced dialog ("Paper...").
    {"RavelR6", "RavelR6", "AdvCustom", kAdvanced, kAdvancedOk},
    // Line B.
    {"RavelR7", "RavelR7", "SMSize_Custom", kMenu, ""},
    {"RavelR7", "RavelR7", "AdvCustom", kAdvanced, kAdvancedOk},
    {"RavelR8", "RavelR8", "SMSize_Custom", kMenu, ""},
    {"RavelR8", "RavelR8", "AdvCustom", kAdvanced, kAdvancedOk},
    {"RavelR9", "RavelR9", "SMSize_Custom", kMenu, ""},
    {"RavelR9", "RavelR9", "AdvCustom", kAdvanced, kAdvancedOk},
    {"RavelR10", "RavelR10", "SMSize_Custom", kMenu, ""},
    {"RavelR10", "RavelR10", "AdvCustom", kAdvanced, kAdvancedOk},
    {"RavelR11", "RavelR11", "SMSize_Custom", kMenu, ""},
    {"RavelR11", "RavelR11", "AdvCustom", kAdvanced, kAdvancedOk},
    // Line C.
    {"OpalisK14", "OpalisK14", "SMSize_Custom", kMenu, ""},
    {"OpalisK14", "OpalisK14", "AdvCustom", kAdvanced, kAdvancedOk},
    {"OpalisK15", "OpalisK15", "SMSize_Custom", kMenu, ""},
    {"OpalisK15", "OpalisK15", "AdvCustom", kAdvanced, kAdvancedOk},
    {"OpalisK16", "OpalisK16", "SMSize_Custom", kMenu, ""},
    {"OpalisK16", "OpalisK16", "AdvCustom", kAdvanced, kAdvancedOk},
    // Line D: the advanced paper dialog only (the Opalis K19 has no custom size).
    {"OpalisK17", "OpalisK17", "AdvCustom", kAdvanced, kAdvancedOk},
    {"OpalisK18", "OpalisK18", "AdvCustom", kAdvanced, kAdvancedOk},
    // Line E: the advanced paper dialog, the Ravel R17's size list on its main page (its own
    // frame's OK; another size there resets the custom size); the Opalis K20 has no custom size.
    {"RavelR13", "RavelR13", "AdvCustom", kAdvanced, kAdvancedOk},
    {"RavelR14", "RavelR14", "AdvCustom", kAdvanced, kAdvancedOk},
    {"RavelR15", "RavelR15", "AdvCustom", kAdvanced, kAdvancedOk},
    {"RavelR16", "RavelR16", "AdvCustom", kAdvanced, kAdvancedOk},
    ResetByAnotherSize({"RavelR17", "RavelR17", "AdvCustom", "choose AdvPaperSize AdvCustom\n", "",
                        Frame::Opens, "CustomOk"},
                       "choose AdvPaperSize AdvLetter\n"),
    {"RavelR18", "RavelR18", "AdvCustom", kAdvanced, kAdvancedOk},
    {"RavelR19", "RavelR19", "AdvCustom", kAdvanced, kAdvancedOk},
    {"RavelR20", "RavelR20", "AdvCustom", kAdvanced, kAdvancedOk},
    {"RavelR21", "RavelR21", "AdvCustom", kAdvanced, kAdvancedOk},
};

// The custom items of a window's size lists: each item named "...Custom" whose list (the element
// it is nested in, one element a line as olderdocs writes it) is a size list.
std::set<std::string> CustomSizeItems(const std::string& gui)
{
    std::set<std::string> items;
    static const std::regex element(R"(^( *)<[A-Za-z]+ Name="([^"]*)\")");
    std::vector<std::pair<std::size_t, std::string>> open;  // indentation, name
    std::istringstream lines(gui);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, element)) continue;
        const std::size_t indent = match[1].length();
        while (!open.empty() && open.back().first >= indent) open.pop_back();
        const std::string name = match[2];
        if (!open.empty() && name.size() > 6 && name.ends_with("Custom") &&
            open.back().second.find("Size") != std::string::npos)
            items.insert(name);
        open.emplace_back(indent, name);
    }
    return items;
}

// A page size in points.
struct PageSize {
    double width;
    double height;
};

// The size printed is the one asked for, give or take a point.
::testing::AssertionResult Printed(const std::optional<PageSize>& size, double width, double height)
{
    if (!size) return ::testing::AssertionFailure() << "no page size printed";
    if (std::abs(size->width - width) <= 1 && std::abs(size->height - height) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "printed [" << size->width << " " << size->height
                                         << "], asked for [" << width << " " << height << "]";
}

// The script lines that choose another size than Custom where the row chooses Custom: Letter.
std::string AnotherSize(const CustomPlace& place)
{
    if (place.another != nullptr) return place.another;
    if (std::string(place.open) == kMenu) return "press SMSize_Letter\n";
    return "choose \"Select Paper Menu\" \"Advanced Paper Item\"\nchoose AdvPaperSize AdvLetter\n" +
           std::string(kAdvancedOk);
}

// The features a staged plugin's feature definition derives from the custom size (named
// "CustomSize..."), from its generated documents.
std::vector<std::string> DerivedFromCustomSize(const std::string& plugin)
{
    std::ifstream in(fs::path(KEST_OLDER_DOCUMENTS_DIR) / plugin / "xml" /
                     "pPrintDriverXMLData.xml");
    const std::string text = test::ReadStream(in);
    std::vector<std::string> derived;
    static const std::regex keyword(R"re(<Feature Keyword="(CustomSize[^"]*)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), keyword);
         it != std::sregex_iterator(); ++it)
        derived.push_back((*it)[1]);
    return derived;
}

// Every place a staged model's window offers Custom has its row.
TEST(OlderCustomPaperFrames, EveryPlaceAStagedModelOffersCustomHasARow)
{
    int plugins = 0;
    for (const auto& entry : fs::directory_iterator(StageDir() / "plugins" / "older")) {
        const std::string file = entry.path().filename();
        if (std::find(std::begin(kOlderFixturePlugins), std::end(kOlderFixturePlugins), file) !=
            std::end(kOlderFixturePlugins))
            continue;
        const std::string plugin = file.substr(3, file.size() - 6);
        const std::string gui = EmbeddedDocument(entry.path(), "Name=\"Main Driver Window\"");
        ASSERT_FALSE(gui.empty()) << file << " carries no window";
        ++plugins;
        const std::set<std::string> items = CustomSizeItems(gui);
        for (const std::string& item : items) {
            const bool listed = std::any_of(std::begin(kPlaces), std::end(kPlaces), [&](auto& p) {
                return plugin == p.plugin && item == p.item;
            });
            EXPECT_TRUE(listed) << plugin << " offers " << item << " and has no row";
        }
        // A row names only what the window offers.
        for (const CustomPlace& place : kPlaces)
            if (plugin == place.plugin)
                EXPECT_TRUE(items.contains(place.item))
                    << plugin << " does not offer " << place.item;
        // A model that derives a feature from the custom size has the rows that check it, at
        // every place it offers Custom; only CustomSizeDuplex is known.
        for (const std::string& derived : DerivedFromCustomSize(plugin)) {
            EXPECT_EQ(derived, "CustomSizeDuplex") << plugin << " derives " << derived;
            for (const CustomPlace& place : kPlaces)
                if (plugin == place.plugin)
                    EXPECT_TRUE(place.derivesDuplex)
                        << plugin << " " << place.item << " derives " << derived << ", no row";
        }
    }
    EXPECT_GT(plugins, 0);
}

class OlderCustomPaperFrame : public OlderWindowTest,
                              public ::testing::WithParamInterface<CustomPlace> {
  protected:
    void SetUp() override
    {
        const CustomPlace& place = GetParam();
        if (!fs::exists(StageDir() / "plugins/older" / ("lib" + std::string(place.plugin) + ".so")))
            GTEST_SKIP() << place.plugin << " is not staged";
        ASSERT_FALSE(installation.root().empty());
        // Every staged older plugin and library, the models' records, and the row's queue with a
        // window (printer status off, as the sample queues have it).
        std::string missing;
        ASSERT_TRUE(UseEveryStagedOlderModel(installation, missing)) << missing;
        environment = OlderPrinting(installation, "");
        installation.writeFile("job.ps", kTwoPagePostScript);
        installation.writeFile("device.ps", kDeviceProcedures);
        fs::remove(installation.root() / "db" / "que.zdb");
        installation.writeQueues(
            "[queue custom]\ntransmit = custom-kdw\nlpd = custom-raw\nmodel = " +
            std::string(place.model) +
            "\ntype = 0\nui = yes\nticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/></ZoltSettings>\n\n"
            "[transmit custom-kdw]\ntarget = 127.0.0.1\n");
        fs::create_directories(installation.root() / "spool" / "custom-kdw");
    }

    // Chooses Custom, runs the script in the frame and presses its OK, then prints; the page size
    // the job asks for (none when nothing printed): as Ghostscript renders it, or as the job
    // ticket names it.
    std::optional<PageSize> printedSize(const std::string& script)
    {
        const CustomPlace& place = GetParam();
        return printedAfter(place.open + script + "press \"" + place.ok + "\"\n" + place.close);
    }

    std::optional<PageSize> printedAfter(const std::string& script)
    {
        fs::remove(installation.root() / "spooler" / "job");
        const std::string transcript =
            runScript({"-dcustom", "job.ps"}, script + "press \"Print Button\"\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        return printedPage();
    }

    // The page size of the job the spooler has (none when nothing printed).
    std::optional<PageSize> printedPage()
    {
        const CustomPlace& place = GetParam();
        if (!fs::exists(installation.root() / "spooler" / "job")) return std::nullopt;
        const std::string job = installation.readFile("spooler/job");
        if (place.ticketMedia) {
            static const std::regex mediaSize(R"(<x-dimension syntax="integer">(\d+)<[^\n]*\n)"
                                              R"([^\n]*<y-dimension syntax="integer">(\d+)<)");
            std::smatch size;
            if (!std::regex_search(job, size, mediaSize)) return std::nullopt;
            return PageSize{std::stod(size[1]) / 2540 * 72, std::stod(size[2]) / 2540 * 72};
        }
        // Ghostscript runs the job after the procedures its printer holds.
        installation.writeFile("rendered.ps", JobPostScript(job));
        const test::PageDeviceRun run =
            test::RenderPageDevices({(installation.root() / "device.ps").string(),
                                     (installation.root() / "rendered.ps").string()});
        EXPECT_EQ(run.status, 0) << run.messages;
        if (run.pages.empty()) return std::nullopt;
        return PageSize{run.pages.front().width, run.pages.front().height};
    }
};

TEST_P(OlderCustomPaperFrame, CustomOpensTheFrameAndTheSizeShownOrTypedIsPrinted)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const CustomPlace& place = GetParam();
    if (place.frame == Frame::NoneOnPurpose) {
        // Nothing opens; the job keeps the custom size the queue holds (8.5 x 11 in).
        EXPECT_TRUE(Printed(printedAfter(place.open +
                                         std::string("expect \"Custom Paper Frame\" "
                                                     "hidden\n") +
                                         place.close),
                            612, 792));
        return;
    }
    // The frame opens on the size kept, 8.5 x 11 in; its OK untouched prints that size.
    EXPECT_TRUE(Printed(printedSize("expect \"Custom Paper Frame\" shown\n"
                                    "expect CustomPaperWidth = 8.5\n"
                                    "expect CustomPaperHeight = 11\n"),
                        612, 792));
    // 6 x 8 in typed, inside every model's limits, prints as typed.
    EXPECT_TRUE(
        Printed(printedSize("type CustomPaperWidth 6\ntype CustomPaperHeight 8\n"), 432, 576));
    // The unit switched to millimetres shows the same sheet; A4 typed in millimetres prints as
    // typed.
    EXPECT_TRUE(Printed(printedSize("choose PaperUnits Millimeters\n"
                                    "expect CustomPaperWidth = 215.9\n"
                                    "expect CustomPaperHeight = 279.4\n"
                                    "type CustomPaperWidth 210\ntype CustomPaperHeight 297\n"),
                        595, 842));
    // The first line's frame holds 3 x 5 in to its narrowest sheet, 272 x 419 points.
    if (place.firstLineFrame)
        EXPECT_TRUE(
            Printed(printedSize("type CustomPaperWidth 3\ntype CustomPaperHeight 5\n"), 272, 419));
}

// A size typed in millimetres, then another size, then Custom again: the frame reopens on the
// size in the unit it was typed in, and prints it; where the model resets the custom size on
// another size, it reopens on the defaults, 8.5 x 11 in, and prints those. Never the numbers of
// one unit read in the other.
TEST_P(OlderCustomPaperFrame, AfterAnotherSizeCustomReopensOnTheSizeInItsUnitOrItsReset)
{
    const CustomPlace& place = GetParam();
    if (place.frame == Frame::NoneOnPurpose) GTEST_SKIP() << "Custom opens no frame there";
    const std::string ok = std::string("press \"") + place.ok + "\"\n";
    // A4, inside every frame's limits.
    const std::string width = "210", height = "297";
    std::string script = place.open +
                         ("choose PaperUnits Millimeters\ntype CustomPaperWidth " + width +
                          "\ntype CustomPaperHeight " + height + "\n") +
                         ok + place.close + AnotherSize(place) + place.open +
                         "expect \"Custom Paper Frame\" shown\n";
    if (place.resetByAnotherSize)
        script +=
            "expect PaperUnits = SizeInches\nexpect CustomPaperWidth = 8.5\n"
            "expect CustomPaperHeight = 11\n";
    else
        script += "expect PaperUnits = Millimeters\nexpect CustomPaperWidth = " + width +
                  "\nexpect CustomPaperHeight = " + height + "\n";
    const std::optional<PageSize> printed = printedAfter(script + ok + place.close);
    if (place.resetByAnotherSize)
        EXPECT_TRUE(Printed(printed, 612, 792));
    else
        EXPECT_TRUE(Printed(printed, 210 / 25.4 * 72, 297 / 25.4 * 72));
}

// A length in hundredths of its unit as the frame shows it ("8.66", "220.13", "3").
std::string Shown(long hundredths)
{
    std::string shown = std::to_string(hundredths / 100) + "." +
                        std::to_string(hundredths % 100 / 10) + std::to_string(hundredths % 10);
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
    return shown;
}

// The limits of a side of the model's frame in inches, in hundredths, as the frame holds a typed
// size to them (its spin box's limits in points, rounded inwards).
std::pair<long, long> InchLimits(const std::string& plugin, const std::string& side)
{
    std::ifstream in(fs::path(KEST_OLDER_DOCUMENTS_DIR) / plugin / "xml" / "pMainGuiXMLData.xml");
    const std::string gui = test::ReadStream(in);
    const std::regex spin("<SpinBox Name=\"" + side + "\"[^>]*");
    std::smatch element;
    if (!std::regex_search(gui, element, spin)) return {0, 0};
    const auto limit = [&](const char* key) {
        std::smatch value;
        const std::string text = element.str();
        return std::regex_search(text, value, std::regex(std::string(key) + "=\"([^\"]*)\""))
                   ? std::stod(value[1])
                   : 0.0;
    };
    return {std::lround(std::ceil(limit("AdjLowerLimit") / 72 * 100 - 1e-6)),
            std::lround(std::floor(limit("AdjUpperLimit") / 72 * 100 + 1e-6))};
}

// A size at the frame's limits in millimetres, the unit switched to inches: the frame shows the
// size within its limits in inches (rounded to hundredths, the upper limit in millimetres would lie
// just past the one in inches: 220.13 mm is 8.67 in, past the Ravel R13's 8.66); a width whose
// conversion has more decimals than the frame shows (0.17 in below the upper limit, 8.33 in is
// 211.582 mm), switched back to millimetres, shows what the frame holds, two decimals; and the
// settings the queue settings window then saves print as they are from a settings file given with
// a job.
TEST_P(OlderCustomPaperFrame, AUnitChangeKeepsTheSizeWithinTheFramesLimits)
{
    const CustomPlace& place = GetParam();
    if (place.frame == Frame::NoneOnPurpose) GTEST_SKIP() << "Custom opens no frame there";
    const auto width = InchLimits(place.plugin, "CustomPaperWidth");
    const auto height = InchLimits(place.plugin, "CustomPaperHeight");
    ASSERT_LT(width.first, width.second) << "no frame limits";
    ASSERT_LT(height.first, height.second) << "no frame limits";
    // A size typed past a limit is held to it: the lower limits first, then the upper ones.
    const auto atLimits = [](const char* typed, long w, long h) {
        return std::string("choose PaperUnits Millimeters\ntype CustomPaperWidth ") + typed +
               "\ntype CustomPaperHeight " + typed +
               "\nchoose PaperUnits Inches\nexpect CustomPaperWidth = " + Shown(w) +
               "\nexpect CustomPaperHeight = " + Shown(h) + "\n";
    };
    // Hundredths of an inch whose millimetres have a third decimal (the hundredths' digit neither
    // 0 nor 5).
    long converted = width.second - 17;
    while (converted % 10 * 254 % 10 == 0) --converted;
    const std::string toMillimetres =
        "type CustomPaperWidth " + Shown(converted) +
        "\nchoose PaperUnits Millimeters\nexpect CustomPaperWidth = " +
        Shown(std::lround(static_cast<double>(converted) * 25.4)) + "\n";
    fs::remove(installation.root() / ".settings");
    const std::string transcript =
        runScript({"-MS", "custom"}, place.open + atLimits("0", width.first, height.first) +
                                         atLimits("99999", width.second, height.second) +
                                         toMillimetres + "press \"" + place.ok + "\"\n" +
                                         place.close + "press \"Save Queue Settings Button\"\n");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    ASSERT_TRUE(fs::exists(installation.root() / ".settings")) << installation.log();
    const RunResult run =
        PrintWithoutWindow(installation, environment, "custom",
                           {"s=" + (installation.root() / ".settings").string()}, "job.ps");
    EXPECT_EQ(run.exitStatus, 0) << installation.log();
    EXPECT_TRUE(
        Printed(printedPage(), static_cast<double>(converted) * 0.72, height.second * 0.72));
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, OlderCustomPaperFrame, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<CustomPlace>& info) {
                             return std::string(info.param.plugin) + "_" + info.param.item;
                         });

// The rules that read what the model derives from the custom size run on the size typed, at the
// frame's OK: 5.5 x 8.3 in, too small for the duplex unit, turns a two-sided job one-sided (the
// Duplex control shows it, disabled), 6 x 9 in keeps it two-sided.
class OlderCustomSizeRules : public OlderCustomPaperFrame {};

TEST_P(OlderCustomSizeRules, TheFramesOkDerivesFromTheSizeTyped)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const CustomPlace& place = GetParam();
    const std::string ok = std::string("press \"") + place.ok + "\"\n";
    const auto printed = [&](const char* width, const char* height, const char* shown) {
        fs::remove(installation.root() / "spooler" / "job");
        const std::string transcript =
            runScript({"-dcustom", "job.ps"}, "choose Duplex NoTumble\n" + std::string(place.open) +
                                                  "type CustomPaperWidth " + width +
                                                  "\ntype CustomPaperHeight " + height + "\n" + ok +
                                                  place.close + shown + "press \"Print Button\"\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        return fs::exists(installation.root() / "spooler" / "job")
                   ? installation.readFile("spooler/job")
                   : std::string();
    };
    std::string job = printed("5.5", "8.3", "expect Duplex = Simplex\nexpect Duplex disabled\n");
    EXPECT_NE(job.find("/Duplex false"), std::string::npos) << job.substr(0, 4000);
    EXPECT_EQ(job.find("/Duplex true"), std::string::npos);
    job = printed("6", "9", "expect Duplex = NoTumble\nexpect Duplex enabled\n");
    EXPECT_NE(job.find("/Duplex true"), std::string::npos) << job.substr(0, 4000);
}

std::vector<CustomPlace> DerivingPlaces()
{
    std::vector<CustomPlace> places;
    std::copy_if(std::begin(kPlaces), std::end(kPlaces), std::back_inserter(places),
                 [](const CustomPlace& place) { return place.derivesDuplex; });
    return places;
}

INSTANTIATE_TEST_SUITE_P(EveryDerivingPlace, OlderCustomSizeRules,
                         ::testing::ValuesIn(RowsIfSuiteMayRun(
                             "EveryDerivingPlace/OlderCustomSizeRules", DerivingPlaces)),
                         [](const ::testing::TestParamInfo<CustomPlace>& info) {
                             return std::string(info.param.plugin) + "_" + info.param.item;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OlderCustomSizeRules);

}  // namespace
}  // namespace kest::e2e
