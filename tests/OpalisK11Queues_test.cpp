// The Opalis K11 through the real kestrun, the older host and libOpalisK11: its window's title and
// label, and the single page-device dictionary its jobs carry, which Ghostscript applies once.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"
#include "StatusOffQueues.h"

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;

// The queues "opalis11" and, with the window, "opalis11-gui" whose printer has the office
// finisher and its punch unit (printer status off by their ticket), their printer silent.
class OpalisK11Queues : public StatusOffQueues {
  protected:
    void SetUp() override
    {
        installModel("OpalisK11", "Corvane Opalis K11",
                     {{"opalis11", "no"},
                      {"opalis11-gui", "",
                       "<Feature Keyword=\"InstOptFinisher\" Value=\"LCSS2K\"/><Feature "
                       "Keyword=\"HolePunchUnits\" Value=\"HolePunchTrue\"/>"}});
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
    // Prints job.ps without a window; the job file handed to the spooler, empty when none.
    std::string print(const std::vector<std::string>& options)
    {
        last = PrintWithoutWindow(installation, environment, "opalis11", options, "job.ps");
        return WithHeaderTargetPrinter(
            WithHeaderUser(installation.readFile("spooler/job"), "alice"), nobody.address());
    }
    // Ghostscript renders the job from its PostScript header, the key of each page device it is
    // asked for said on its output first.
    test::GhostscriptRun render(const std::string& job, const std::string& key = "Duplex")
    {
        installation.writeFile("rendered.ps",
                               "%!PS\n/setpagedevice { dup /" + key + " get (" + key +
                                   " ) print == systemdict /setpagedevice get exec } bind def\n" +
                                   job.substr(std::min(job.find("%!PS"), job.size())));
        return test::RenderWithGhostscript((installation.root() / "rendered.ps").string());
    }
};

TEST_F(OpalisK11Queues, TheModelsWindow)
{
    const std::string transcript = runScript({"-GS", "OpalisK11"},
                                             R"(
expect "Model Label" = "<span weight='bold' size=\"24576\">Opalis K11</span>"
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, HasSubstr("window \"Main Driver Window\" \"Corvane Opalis K11 PS\""))
        << transcript;
}

// Printer status on against snmpd on loopback: each level picture of the status block is the
// record's level x 5 on its full scale of 1, so only 0 and 1 are bands, -3 and a level that cannot
// be read show empty and the walk goes on past them; a level beyond the scale (the toner at half
// the tooltip's 12500, a tray of 250 sheets) has no band and shows unknown.
TEST_F(OpalisK11Queues, TheStatusBlockShowsEachRecordsBandOnItsScale)
{
    const std::string transcript = runWithStatus("OpalisK11", "opalis11-status",
                                                 "1.3.6.1.2.1.43.11.1.1.6.1.1 string Black Toner\n"
                                                 "1.3.6.1.2.1.43.11.1.1.9.1.1 integer 6250\n"
                                                 "1.3.6.1.2.1.43.8.2.1.10.1.1 integer 0\n"
                                                 "1.3.6.1.2.1.43.8.2.1.10.1.3 integer 1\n"
                                                 "1.3.6.1.2.1.43.8.2.1.10.1.4 integer -3\n"
                                                 "1.3.6.1.2.1.43.8.2.1.10.1.5 integer 250\n"
                                                 "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n",
                                                 R"(
expect BiDiBlockFixed shown
expect BlackTonerUnknown shown
expect BlackTonerFull hidden
expect BlackToner50-74 hidden
expect Tray1Empty shown
expect Tray1Full hidden
expect Tray2Empty shown
expect Tray3Full shown
expect Tray3Unknown hidden
expect Tray4Empty shown
expect Tray4Full hidden
expect Tray5Unknown shown
expect Tray5Full hidden
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
}

// Two copies: the dictionary ends the header, the copies and the features fill it in and one
// setpagedevice applies it; black and white in either colour mode. Ghostscript prints both pages
// and is asked for one page device, duplex when the job is.
TEST_F(OpalisK11Queues, ThePlainJobAppliesOneDictionary)
{
    const std::string received = print({"Copies=2"});
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_EQ(received, ModelGolden("OpalisK11", "plain.kdw", received));
    EXPECT_THAT(received, HasSubstr("%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n"
                                    "%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n\n"
                                    "%% Single setpagedevice dictionary\n"));
    EXPECT_THAT(received, HasSubstr("corvane$setpagedevice /NumCopies 2 put\n"));
    EXPECT_TRUE(LeftInSpool(installation, "opalis11-kdw").empty());
    test::GhostscriptRun rendered = render(received);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 2);
    EXPECT_EQ(rendered.messages, "Duplex false\n");

    const std::string automatic = print({"ColorMode=CCAutomatic", "Duplex=NoTumble"});
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(automatic, HasSubstr("%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n"));
    rendered = render(automatic);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 2);
    EXPECT_EQ(rendered.messages, "Duplex true\n");
}

// A custom size goes into the single dictionary like any other, so the one page device applied
// has the custom size, not the dictionary's Letter; a standard size is the model's (A4 first).
TEST_F(OpalisK11Queues, ACustomSizeReachesThePageDevice)
{
    const std::string custom =
        print({"QelPaperSize=AdvCustom", "AdvPaperSize=AdvCustom", "PaperUnits=Millimeters",
               "CustomPaperWidth=105.83", "CustomPaperHeight=176.39"});
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(custom, HasSubstr("corvane$setpagedevice /PageSize [300 500] put\n"));
    test::GhostscriptRun rendered = render(custom, "PageSize");
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 2);
    EXPECT_EQ(rendered.messages, "PageSize [300 500]\n");

    const std::string a4 = print({"QelPaperSize=AdvA4"});
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    rendered = render(a4, "PageSize");
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.messages, "PageSize [595 842]\n");
}

// Punching chosen on the command line by the model's option name: the job's feature comment
// names it, and its code puts the holes into the dictionary that Ghostscript applies.
TEST_F(OpalisK11Queues, PunchingByTheModelsOptionName)
{
    const std::string punched = print(
        {"InstOptFinisher=LCSS2K", "HolePunchUnits=HolePunchTrue", "PKeyPunchVisible=HolePunch"});
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(punched, HasSubstr("%%BeginFeature: *PKeyPunchVisible HolePunch\n"
                                   "corvane$setpagedevice /Punch 4 put "));
    test::GhostscriptRun rendered = render(punched, "Punch");
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 2);
    EXPECT_EQ(rendered.messages, "Punch 4\n");
}

// In the window of a queue whose printer has the office finisher and its punch unit: the
// punching menu's item under
// the model's name punches the job; an insert's colour chosen from its menu is named in the
// ticket.
TEST_F(OpalisK11Queues, PunchingAndAnInsertsColourChosenInTheWindow)
{
    const std::string transcript = runScript({"-dopalis11-gui", "job.ps"}, R"(
choose PKeyPunchVisible HolePunch
choose TabSet "Special Pages"
press "Add Inserts TBItem"
choose SPAddInsertOptions InsertAfterPages
type InsertedPages 1
press InsertColor_Custom3
press "SP Add Inserts Ok Button"
expect SpecialPagesList rows 1
press "Print Button"
)");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    const std::string received = installation.readFile("spooler/job");
    EXPECT_THAT(received, HasSubstr("%%BeginFeature: *PKeyPunchVisible HolePunch\n"
                                    "corvane$setpagedevice /Punch 4 put "))
        << received;
    EXPECT_THAT(received, HasSubstr("<media-color syntax=\"name\" "
                                    "xml:space=\"preserve\">custom3</media-color>"))
        << received;
}

}  // namespace
}  // namespace kest::e2e
