// The older second line's variants through the real kestrun, the older host and their plugins:
// the command line's output face, which the Opalis K7 takes and the Tintara T2 refuses, the
// window the print mode shows and its accounting button.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const char* const kQueues = R"(
[queue opalis7]
transmit = variants-kdw
lpd      = variants-raw
model    = OpalisK7

[queue tintara2]
transmit = variants-kdw
lpd      = variants-raw
model    = TintaraT2

[transmit variants-kdw]
target = 127.0.0.1
)";

class SecondLineVariants : public OlderWindowTest {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        ASSERT_TRUE(InstallOlderPlugin(installation, "OpalisK7", "Corvane Opalis K7", kQueues));
        ASSERT_TRUE(InstallOlderPlugin(installation, "TintaraT2", "Corvane Tintara T2", kQueues));
        installation.writeFile("a.ps", "%!PS\nshowpage\n");
        environment = OlderPrinting(installation, "variants-kdw");
    }
};

TEST_F(SecondLineVariants, TheOpalisK7TakesTheFaceTheTintaraT2RefusesIt)
{
    const std::string transcript =
        runScript({"-dopalis7", "-oFaceUpDown=FaceUp", "a.ps"}, "quit\n");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_FALSE(installation.logContains("option refused: FaceUpDown")) << installation.log();

    runScript({"-dtintara2", "-oNoUi", "-oFaceUpDown=FaceUp", "a.ps"}, "quit\n");
    EXPECT_EQ(last.exitStatus, 1);
    EXPECT_TRUE(installation.logContains("option refused: FaceUpDown")) << installation.log();
    EXPECT_THAT(installation.log() + last.err,
                HasSubstr("kestrun -dQueue_Name [-oOption_Name ... ] PrintFile\n"));
}

TEST_F(SecondLineVariants, ThePrintModeNamesTheQueueAndTheFile)
{
    const std::string transcript = runScript({"-dtintara2", "a.ps"}, R"(
expect "Installable Options Tab" hidden
expect "Print Button" shown
expect "Target Queuename" = tintara2
expect "File Label" = "File:"
expect "Target Filename" = a.ps
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, HasSubstr("window \"Main Driver Window\" \"Corvane Tintara T2 PS\""))
        << transcript;
}

// The accounting button in its frame on the Advanced tab opens the set-up in the print window.
TEST_F(SecondLineVariants, TheAccountingButtonOpensTheSetUp)
{
    for (const char* queue : {"-dopalis7", "-dtintara2"}) {
        const std::string transcript = runScript({queue, "a.ps"}, R"(
choose TabSet "Advanced Tab"
expect "AcctSection Hint" = "Select the Accounting button to setup accounting for your system."
press AcctActivate
expect AccountingSetupDialog shown
press "Accounting Cancel Button"
expect AccountingSetupDialog hidden
quit
)");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    }
}

// The help button below the tabs: the Opalis K7 has no page for the colour options tab, the
// Tintara T2 has; both open the installable options' page on the configuration tab.
TEST_F(SecondLineVariants, TheHelpButtonOpensThePageOfTheTabShownWhereTheModelHasOne)
{
    for (const char* queue : {"opalis7", "tintara2"}) {
        const std::string transcript = runScript({"-MS", queue}, R"(
choose TabSet "ColorOptions Tab"
press "OffTab Help Button"
choose TabSet "Installable Options Tab"
press "OffTab Help Button"
quit
)");
        EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
        EXPECT_THAT(transcript, HasSubstr("help M5InstallableOptions opened")) << transcript;
        const bool colour = transcript.find("help ColorOptions opened") != std::string::npos;
        EXPECT_EQ(colour, std::string(queue) == "tintara2") << transcript;
        // Nothing else opened on the colour options tab.
        EXPECT_EQ(transcript.find("help (none) opened"), std::string::npos) << transcript;
    }
}

// A fax job from the window: the recipient typed in the fax window, the job printed. The Opalis
// K7 writes the fax lines in the ticket and once more in a block of their own after the header;
// the Tintara T2 writes them once.
TEST_F(SecondLineVariants, AFaxJobCarriesItsRecipientInTheTicketAndTheK7sSecondBlock)
{
    for (const char* queue : {"opalis7", "tintara2"}) {
        SCOPED_TRACE(queue);
        const std::string transcript =
            runScript({std::string("-d") + queue, "-oInstOptLanFax=LanFaxInstalled", "a.ps"},
                      FaxToAnnScript());
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        const std::string job = installation.readFile("spooler/job");
        const std::string phone = "@PJL COMMENT OID_ATT_FAX_DESTINATION_PHONE \"551\";";
        const std::size_t ticket = job.find(phone + "\r\n");
        const std::size_t header = job.find("%!PS-Adobe-3.0");
        ASSERT_NE(ticket, std::string::npos) << job;
        ASSERT_NE(header, std::string::npos) << job;
        EXPECT_LT(job.find("OID_ATT_JOB_NAME"), ticket) << job;
        EXPECT_LT(ticket, header) << job;
        const std::size_t again = job.find(phone, header);
        EXPECT_EQ(again != std::string::npos, std::string(queue) == "opalis7") << job;
        if (again != std::string::npos) {
            // Its own PJL block, opened and closed with line feeds alone, before the document.
            const std::size_t block = job.rfind("\x1b%-12345X@PJL JOB\n@PJL COMMENT CVQbegin\n");
            ASSERT_NE(block, std::string::npos) << job;
            EXPECT_GT(block, header) << job;
            EXPECT_LT(block, again) << job;
            EXPECT_NE(job.find("@PJL COMMENT CVQend\n@PJL ENTER LANGUAGE = POSTSCRIPT\n", again),
                      std::string::npos)
                << job;
        }
    }
}

// The separators dialog is titled "Separators" and offers printed separators and the printer's
// default colour; saved jobs follow the model's own saved-job option, not the Opalis K6's job
// storage.
TEST_F(SecondLineVariants, TheSeparatorsDialogAndTheSavedJobOption)
{
    for (const char* queue : {"opalis7", "tintara2"}) {
        SCOPED_TRACE(queue);
        const std::string transcript = runScript({"-MS", queue}, R"(
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptJobStorage JobStorageNotInstalled
press "InstOpt Ok Button"
expect JobType offers Saved
choose TabSet pKeyPORoot
press "Advanced Paper Item"
choose AdvPaperType AdvTransparency
press "AdvPaper Ok Button"
choose TabSet "Advanced Tab"
press "Separators Button"
expect SeparatorsDialog shown
choose SeparatorType PrintedSeparator
choose SeparatorColor SeparatorPrtrDef
expect SeparatorColor = SeparatorPrtrDef
press "Separator Cancel Button"
quit
)");
        EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
        EXPECT_THAT(transcript, HasSubstr("dialog SeparatorsDialog Separators opened"))
            << transcript;
    }
    // The Tintara T2 shows the saved-job option: without it no saved job.
    const std::string transcript = runScript({"-MS", "tintara2"}, R"(
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptSavedJob False
press "InstOpt Ok Button"
expect JobType lacks Saved
press "Installable Options Button"
choose InstOptSavedJob True
press "InstOpt Ok Button"
expect JobType offers Saved
quit
)");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
}

}  // namespace
}  // namespace kest::e2e
