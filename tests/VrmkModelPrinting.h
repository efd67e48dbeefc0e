// The Tintara T3 VK and the Opalis K10, one code whose ticket is "@PJL VRMK" lines, through the
// real kestrun and the older host on a staged sample queue: the set-up both models' tests share
// and the jobs both refuse.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include <gmock/gmock.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "PrintStreams.h"
#include "SampleJobs.h"
#include "StatusOffQueues.h"

namespace kest::e2e {

// A model of the code: its plugin and its sample queue with that queue's transmit queue.
struct VrmkModel {
    const char* plugin;
    const char* queue;
    const char* transmit;
};

class VrmkModelPrinting : public OlderWindowTest {
  protected:
    explicit VrmkModelPrinting(VrmkModel model) : model(model) {}

    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        std::string missing;
        ASSERT_TRUE(
            UseStaged(installation,
                      {"lib/libuikit.so", std::string("plugins/older/lib") + model.plugin + ".so",
                       "db/kestrun.db", "db/que.zdb", "testfiles/ProtoConfig.xml", "bin/bin/a2ps",
                       "bin/etc/a2ps.cfg", "bin/imgcv"},
                      missing))
            << missing;
        environment = OlderPrinting(installation, model.transmit);
        environment["KEST_PassCodeKey"] = "01020304";
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
    RunResult print(std::vector<std::string> options, const std::string& file = "job.ps")
    {
        return PrintWithoutWindow(installation, environment, model.queue, options, file);
    }
    // The job as sent, with the sender as the machine names it (the login in the transmit header
    // and the ticket's user) made "alice".
    std::string job() const
    {
        return WithRequestingUserAlice(installation.readFile("spooler/job"));
    }
    bool submitted() const
    {
        return std::filesystem::exists(installation.root() / "spooler" / "job");
    }
    test::GhostscriptRun render(const std::string& received) const
    {
        return RenderWithoutPjl(installation, received);
    }

    // The queue "<queue>ui", whose jobs the user sets up in the window, beside the plain one:
    // printer status off, both through the model's transmit queue; "<queue>ui" the default.
    void useWindowQueue()
    {
        const std::string queue = model.queue;
        std::filesystem::remove(installation.root() / "db" / "que.zdb");
        installation.writeQueues(
            "[default]\nqueue = " + queue + "ui\n\n" +
            StatusOffQueuesText(model.plugin, {{queue, "no"}, {queue + "ui", "yes"}}, "127.0.0.1"));
    }

    // The accounting set-up and the prompt as the user types into them: with every ID sent and
    // a prompt at every job the set-up's OK asks for no default ID (its default entries closed);
    // with the default codes a passcode entry opens once its ID is typed; at Print the prompt's
    // billing passcode opens with the billing ID typed, and the job carries it scrambled.
    void expectAccountingPasscodesFollowTheirIds()
    {
        useWindowQueue();
        const std::string transcript = runScript({"-d" + std::string(model.queue) + "ui", "job.ps"},
                                                 R"script(choose TabSet "Advanced Tab"
press "Accounting Button"
choose JBAEnabled "Send All"
expect AcctPrompt = PromptforEveryJob
expect "Accounting Ok Button" enabled
expect DefAcctID disabled
expect DefBillingID disabled
choose AcctPrompt "Use Default Accounting Codes"
expect "Accounting Ok Button" disabled
expect DefBillingPasscode disabled
type DefBillingID b5
expect DefBillingPasscode enabled
type DefBillingID ""
expect DefBillingPasscode disabled
choose AcctPrompt "Prompt for Every Job"
expect "Accounting Ok Button" enabled
press "Accounting Ok Button"
expect AccountingSetupDialog hidden
press "Print Button"
expect CorvaneJBADialog shown
expect JBABillingPasscode disabled
type JBAAcctID a9
type JBABillingID b7
expect JBABillingPasscode enabled
type JBABillingPasscode 4321
press "JBA Ok Button"
)script");
        ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
        const std::string received = job();
        const std::string line = "@PJL VRMK ";
        EXPECT_THAT(received,
                    ::testing::HasSubstr(line +
                                         "<job-billing-id syntax=\"name\" xml:space=\"preserve\">b7"
                                         "</job-billing-id>\n" +
                                         line + "<job-billing-passcode syntax=\"octetString\">"));
        EXPECT_THAT(received, ::testing::Not(::testing::HasSubstr(
                                  "<job-billing-passcode syntax=\"octetString\"></")));
        EXPECT_THAT(received, ::testing::Not(::testing::HasSubstr(">4321<")));
        EXPECT_THAT(transcript, ::testing::Not(::testing::HasSubstr("4321")));
    }

    // Jobs refused before anything is written: no file to print (never a system file in its
    // place), a secure job without a passcode the line's rule accepts, a fax job without
    // recipients, an accounting ID longer than the set-up's entry (never cut), a default
    // accounting passcode the device would refuse (never sent); a spooler that does not take the
    // job ends the run with status 1 and keeps the complete job.
    void expectRefusedJobs()
    {
        const std::string longUser = "DefUserID=" + std::string(128, 'u');
        const RefusedRun cases[] = {
            kNoFileToPrint,
            SecureWithoutPasscode("a secure job needs a passcode of 1 to 12 digits"),
            {"secure with a passcode that is not digits",
             {"JobType=Secure", "Secure=12ab"},
             "job.ps",
             "option refused: Secure"},
            FaxWithoutRecipients("MainPrint() - a fax job needs its recipients; nothing printed"),
            FaxBeforeItsUnitWithoutRecipients(
                "MainPrint() - a fax job needs its recipients; nothing printed"),
            kFaxWithoutTheFaxUnit,
            kSavedWithoutJobStorage,
            {"an accounting ID longer than the set-up's entry",
             {"JBAEnabled=SendUserAndAccount", "AcctPrompt=DefAcctCodes", longUser, "DefAcctID=a9"},
             "job.ps",
             "(the window's entry takes at most 32 characters)"},
            {"a default passcode the device refuses (1 to 3 characters)",
             {"JBAEnabled=SendUserAndAccount", "AcctPrompt=DefAcctCodes", "DefUserID=u1",
              "DefUserPasscode=12", "DefAcctID=a9"},
             "job.ps",
             "Accounting: DefUserPasscode=**** is refused: the set-up's OK takes a default "
             "passcode of at least 4 characters, or none"},
        };
        ExpectRefusedRuns(installation, environment, model.queue, model.transmit, cases);
        EXPECT_FALSE(installation.logContains("/etc/hosts"));

        environment["SPOOLER_EXIT"] = "1";
        const RunResult run = print({});
        environment.erase("SPOOLER_EXIT");
        EXPECT_EQ(run.exitStatus, 1) << installation.log();
        EXPECT_TRUE(installation.logContains("the spooler did not take the job"))
            << installation.log();
        EXPECT_EQ(LeftInSpool(installation, model.transmit).size(), 1u);
    }

    const VrmkModel model;
};

}  // namespace kest::e2e
