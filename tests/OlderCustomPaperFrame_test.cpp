// The custom size frame of every older model whose window opens it, driven as a user does: a
// change of unit keeps the size the frame shows (the values are converted), and the size printed
// is the size shown in the unit shown, whichever way the frame was opened. One row a model: its
// queue with a window, the script that opens the frame and the frame's widgets.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;

struct FrameRow {
    const char* queue;        // the model's queue, with a window here
    const char* model;        // its driver-database record
    const char* open;         // the script lines that open the frame
    const char* ok;           // the frame's OK button
    const char* millimetres;  // the unit item for millimetres
    const char* close = "";   // the script lines after the frame's OK, before Print
    // The size typed in millimetres, within the frame's limits: A4, or A4 across where the
    // printer's custom sheets are at most 8.5 in high.
    double typedWidth = 210, typedHeight = 297;
    // The job's media code is one only the printer runs: the size is read from the job ticket's
    // media size (hundredths of millimetres) instead of from Ghostscript's page.
    bool ticketMedia = false;
};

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

// A size as the frame's spin boxes show it, two decimals at most ("215.9", "8.5").
std::string Shown(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string shown = text;
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
    return shown;
}

class OlderCustomPaperFrame : public OlderWindowTest {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        // Every staged older plugin and library, the models' records, and each row's queue with
        // a window (printer status off, as the sample queues have it).
        const char* stageVariable = std::getenv("KEST_STAGE_DIR");
        const fs::path stage = stageVariable ? stageVariable : KEST_BUILT_STAGE_DIR;
        for (const char* folder : {"lib", "plugins/older"})
            for (const auto& entry : fs::directory_iterator(stage / folder))
                if (entry.is_regular_file())
                    ASSERT_TRUE(installation.linkFromStage(std::string(folder) + "/" +
                                                           entry.path().filename().string()));
        std::string missing;
        ASSERT_TRUE(UseStaged(
            installation,
            {"db/kestrun.db", "testfiles/ProtoConfig.xml", "bin/bin/a2ps", "bin/etc/a2ps.cfg"},
            missing))
            << missing;
        environment = OlderPrinting(installation, "");
        installation.writeFile("job.ps", kTwoPagePostScript);
    }

    void useQueue(const FrameRow& row)
    {
        fs::remove(installation.root() / "db" / "que.zdb");
        const std::string queue = row.queue;
        installation.writeQueues(
            "[queue " + queue + "]\ntransmit = " + queue + "-kdw\nlpd = " + queue +
            "-raw\nmodel = " + row.model +
            "\ntype = 0\nui = yes\nticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/></ZoltSettings>\n\n[transmit " +
            queue + "-kdw]\ntarget = 127.0.0.1\n");
        fs::create_directories(installation.root() / "spool" / (queue + "-kdw"));
    }

    // Runs the script in the row's window, then prints; the page size the job asks for (none
    // when nothing printed): as Ghostscript renders it, or as the job ticket names it.
    std::optional<PageSize> printedSize(const FrameRow& row, const std::string& script)
    {
        fs::remove(installation.root() / "spooler" / "job");
        const std::string transcript = runScript({"-d" + std::string(row.queue), "job.ps"},
                                                 row.open + script + "press \"" + row.ok + "\"\n" +
                                                     row.close + "press \"Print Button\"\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        if (!fs::exists(installation.root() / "spooler" / "job")) return std::nullopt;
        const std::string job = installation.readFile("spooler/job");
        if (row.ticketMedia) {
            static const std::regex mediaSize(R"(<x-dimension syntax="integer">(\d+)<[^\n]*\n)"
                                              R"([^\n]*<y-dimension syntax="integer">(\d+)<)");
            std::smatch size;
            if (!std::regex_search(job, size, mediaSize)) return std::nullopt;
            return PageSize{std::stod(size[1]) / 2540 * 72, std::stod(size[2]) / 2540 * 72};
        }
        const test::PageDeviceRun run = RenderPageDevices(installation, job);
        EXPECT_EQ(run.status, 0) << run.messages;
        if (run.pages.empty()) return std::nullopt;
        return PageSize{run.pages.front().width, run.pages.front().height};
    }
};

TEST_F(OlderCustomPaperFrame, AUnitSwitchKeepsTheSizeAndTheSizeShownIsPrinted)
{
    const FrameRow rows[] = {
        // The first line and the second: the paper menu's Custom.
        {"opalispro", "OpalisProK2A", "choose SMSize_A4 SMSize_Custom\n", "Custom Ok Button",
         "Millimeters", "", 297, 210},
        {"opalis3", "OpalisK3", "choose SMSize_A4 SMSize_Custom\n", "Custom Ok Button",
         "Millimeters", "", 297, 210},
        {"opalis4", "OpalisK4", "choose SMSize_A4 SMSize_Custom\n", "Custom Ok Button",
         "Millimeters", "", 297, 210},
        {"opalis5", "OpalisK5", "choose SMSize_A4 SMSize_Custom\n", "Custom Ok Button",
         "Millimeters", "", 297, 210},
        {"opalis9", "OpalisK9", "choose SMSize_Letter SMSize_Custom\n", "Custom Ok Button",
         "Millimeters", "", 297, 210},
        {"opalis6", "OpalisK6", "choose SMSize_A4 SMSize_Custom\n", "Custom Ok Button",
         "Millimeters", "", 297, 210},
        {"tintara3", "TintaraT3", "choose SMSize_A4 SMSize_Custom\n", "Custom Ok Button",
         "Millimeters", "", 297, 210, true},
        // Line A's Ravel R12: the paper menu's Custom.
        {"ravel12", "RavelR12", "choose SMSize_A4 SMSize_Custom\n", "Custom Ok Button",
         "Millimeters"},
        // Line C: the paper menu's Custom, and the advanced dialog's.
        {"opalis14", "OpalisK14", "choose \"Select Paper Menu\" SMSize_Custom\n",
         "Custom Ok Button", "Millimeters"},
        {"opalis14", "OpalisK14",
         "choose \"Select Paper Menu\" \"Advanced Paper Item\"\nchoose AdvPaperSize AdvCustom\n",
         "Custom Ok Button", "Millimeters", "press \"AdvPaper Ok Button\"\n"},
        {"opalis15", "OpalisK15", "choose \"Select Paper Menu\" SMSize_Custom\n",
         "Custom Ok Button", "Millimeters"},
        {"opalis16", "OpalisK16", "choose \"Select Paper Menu\" SMSize_Custom\n",
         "Custom Ok Button", "Millimeters"},
        // Line D's Opalis K17: the advanced paper dialog's Custom.
        {"opalis17", "OpalisK17",
         "choose \"Select Paper Menu\" \"Advanced Paper Selection...\"\n"
         "choose AdvPaperSize Custom\n",
         "Custom Ok Button", "Millimeters", "press \"AdvPaper Ok Button\"\n"},
        // The Ravel R17: the paper size's Custom, the units as radio buttons.
        {"ravel17", "RavelR17", "choose AdvPaperSize AdvCustom\n", "CustomOk", "Millimeters"},
    };
    for (const FrameRow& row : rows) {
        SCOPED_TRACE(std::string(row.queue) + ": " + row.open);
        useQueue(row);
        // The frame's 8.5 x 11 in switched to millimetres: the same sheet.
        EXPECT_TRUE(Printed(printedSize(row,
                                        "expect \"Custom Paper Frame\" shown\n"
                                        "choose PaperUnits " +
                                            std::string(row.millimetres) +
                                            "\nexpect CustomPaperWidth = 215.9\n"
                                            "expect CustomPaperHeight = 279.4\n"),
                            612, 792));
        // A size typed in millimetres prints in millimetres.
        EXPECT_TRUE(Printed(
            printedSize(row, "choose PaperUnits " + std::string(row.millimetres) +
                                 "\ntype CustomPaperWidth " + Shown(row.typedWidth) +
                                 "\ntype CustomPaperHeight " + Shown(row.typedHeight) + "\n"),
            row.typedWidth / 25.4 * 72, row.typedHeight / 25.4 * 72));
    }
}

}  // namespace
}  // namespace kest::e2e
