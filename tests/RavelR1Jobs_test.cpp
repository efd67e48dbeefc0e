// The colour printer's job types through the real kestrun and libRavelR1: a printed ticket loaded
// back with -oJT prints the same job type, and the saved-job dialog of the print dialog asks for
// the passcode until it is confirmed.
#include <filesystem>

#include <gtest/gtest.h>

#include "PrintStreams.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

// Prints through a sample installation and judges each job by the ticket taken from its spooled
// output. One test feeds a printed ticket back into a second print and compares the two texts; the
// other drives the print dialog with a script and compares its ticket with a stored one. Each test
// gets its own fixture object, so files and queues written by one test go through its own sample
// member, and plain.ps has to be written before the first print.
class RavelR1Jobs : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(sample.installation().root().empty());
        sample.installation().writeFile("plain.ps", kTwoPagePostScript);
    }

    std::string printedTicket(const std::vector<std::string>& options)
    {
        const PrintResult result = sample.print("plain.ps", options);
        // A non-fatal check, since ASSERT_EQ cannot be used in a function returning a value: after
        // a failed run the ticket is still extracted and returned, and the caller has to check its
        // content.
        EXPECT_EQ(result.run.exitStatus, 0) << sample.installation().log();
        return TicketOf(result.spooled);
    }

    SampleInstallation sample{kRavelSample};
};

TEST_F(RavelR1Jobs, APrintedTicketLoadsBackToTheSameJobType)
{
    const struct {
        std::vector<std::string> options;
        // Start of the opening tag, with its trailing space, so that a longer element name does
        // not match.
        const char* element;
    } cases[] = {
        {{"JobType=JobTypePersonalRelease"}, "<job-hold-until "},
        {{"JobType=JobTypeProof"}, "<proof-print "},
        {{"JobType=JobTypeSaved", "SavedFilename=report"}, "<save-info "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        const std::string first = printedTicket(c.options);
        // Without this, two tickets that both lack the job type would compare equal and pass.
        ASSERT_NE(first.find(c.element), std::string::npos) << first;
        sample.installation().writeFile("first.ticket", first);
        // The saved job's name is not read back: the job's own file name takes its place.
        std::string expected = first;
        const std::string name = "<save-name syntax=\"name\">report</save-name>";
        // A ticket without that name is compared unchanged; replacing at npos would throw.
        if (const std::size_t at = expected.find(name); at != std::string::npos)
            expected.replace(at, name.size(), "<save-name syntax=\"name\">plain.ps</save-name>");
        // The ticket is the only option passed, so the job type has to come from it.
        EXPECT_EQ(printedTicket({"JT=first.ticket"}), expected);
    }
}

TEST_F(RavelR1Jobs, TheSavedJobDialogAsksUntilThePasscodeIsConfirmed)
{
    Installation& installation = sample.installation();
    installation.writeQueues(
        "[queue ravel1-gui]\ntransmit = ravel1-kdw\nlpd = ravel1-raw\nmodel = RavelR1\nui = yes\n"
        "[transmit ravel1-kdw]\ntarget = 127.0.0.1\n");
    // The first SavedOK meets 4321 against 1234, so the dialog must still be open after the
    // message is answered. Only the confirmation is then retyped, which also shows that the first
    // entry was kept.
    installation.writeFile("script.txt",
                           "choose JobType \"Saved Job\"\n"
                           "expect \"SavedJobType Dialog\" shown\n"
                           "choose SavePublicPrivateJob Private\n"
                           "type SecureSavedPassCode 4321\n"
                           "type SecureSavedConfirmPass 1234\n"
                           "press SavedOK\n"
                           "answer OK\n"
                           "expect \"SavedJobType Dialog\" shown\n"
                           "type SecureSavedConfirmPass 4321\n"
                           "press SavedOK\n"
                           "expect \"SavedJobType Dialog\" hidden\n"
                           "press Print\n");
    auto environment = sample.environment();
    environment["KEST_GuiScript"] = (installation.root() / "script.txt").string();
    environment["KEST_GuiTranscript"] = (installation.root() / "transcript.txt").string();
    const RunResult run =
        installation.run({"-dravel1-gui", "-uann", "-tReport", "plain.ps"}, environment);
    ASSERT_EQ(run.exitStatus, 0) << installation.log();
    const std::string transcript = installation.readFile("transcript.txt");
    EXPECT_EQ(transcript.find("script stopped"), std::string::npos) << transcript;
    // Searches for the passcode that was finally accepted; the mistyped 1234 is not looked for.
    EXPECT_EQ(transcript.find("4321"), std::string::npos) << "passcodes show as ****";
    EXPECT_EQ(installation.log().find("4321"), std::string::npos);

    // The same job as the private saved job printed without a dialog.
    const std::string golden = ReadModelGolden("RavelR1", "private-saved.kdw");
    EXPECT_EQ(TicketOf(installation.readFile("lp/spooled")), TicketOf(golden));
}

}  // namespace
}  // namespace kest::e2e
