// What the Opalis K6 prints for accounting and fax: the accounting lines and the fax lines in the
// job's PJL head, without a window and through the Print button's prompt.
#include <olderplugin/LanFax.h>
#include <olderplugin/LanFaxDialogs.h>
#include <olderplugin/SecondLineAccounting.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "K6PrintRoadFixture.h"

#include <string>

namespace {

using older::secondline::PrintOutcome;
using older::secondline::RunPrintRoad;

// Builds one attribute line of the job's head: BANR and OFF give @PJL SET JOBATTR="@BANR=OFF" and
// a newline. The value is not escaped.
std::string Attr(const std::string& name, const std::string& value)
{
    return "@PJL SET JOBATTR=\"@" + name + "=" + value + "\"\n";
}

// This line and the next serve as the two marks between which the accounting lines are cut out.
const std::string kBannerOff = Attr("BANR", "OFF");
constexpr const char* kLanguage = "@PJL ENTER LANGUAGE = POSTSCRIPT\n";

// The fixture adds the accounting state to the print road. Every test starts with job.ps as its
// file and no popup open.
class K6PrintedHead : public K6PrintRoad {
  protected:
    void SetUp() override
    {
        // The base goes first because it writes job.ps and prepares the host that print hands the
        // file to.
        K6PrintRoad::SetUp();
        print("job.ps");
        // The base class resets accountingReady and accountingText but not this value, which would
        // otherwise carry over between tests.
        older::secondline::iAccountingSystem = 0;
        while (!OpenPopups().empty()) CloseCurrentPopupDialog();
    }
    // The head's lines after the banner line, up to the language line; "(none)" when nothing
    // was printed.
    std::string accountingLines()
    {
        const std::string job = printed();
        const std::size_t banner = job.find(kBannerOff);
        const std::size_t language = job.find(kLanguage);
        // Both marks must be there. "(none)" therefore means that no such head was printed, while
        // an empty result means that a job went out without accounting lines.
        if (banner == std::string::npos || language == std::string::npos) return "(none)";
        // Takes what lies between the end of the banner line and the start of the language line.
        // If the two lines touch, the length is 0.
        return job.substr(banner + kBannerOff.size(), language - banner - kBannerOff.size());
    }
    void defaults(const char* user, const char* userPasscode, const char* account,
                  const char* billing, const char* billingPasscode)
    {
        type("DefUserID", user);
        type("DefUserPasscode", userPasscode);
        type("DefAcctID", account);
        type("DefBillingID", billing);
        type("DefBillingPasscode", billingPasscode);
    }
};

// Without a window the default codes go into the head after the banner line.
TEST_F(K6PrintedHead, DefaultCodesWithoutAWindow)
{
    // The five IDs stand in the order defaults takes them: user, user passcode, account, billing,
    // billing passcode. What is filled in is not always sent: the first row has billing codes that
    // must not appear, and the account-only row has a user that becomes UnknownUser. The user,
    // passcode and account lines appear even when empty, the two billing lines only when billing
    // is sent. Passcodes are expected in encoded form.
    const struct {
        const char* system;
        const char* prompt;
        const char* ids[5];
        std::string lines;
    } cases[] = {
        {"SendUserAndAccount",
         "DefAcctCodes",
         {"u1", "1234", "a9", "b7", "5678"},
         Attr("JOAU", "u1") + Attr("JOEP", "MTIzNA==") + Attr("DAID", "a9")},
        {"SendAccountOnly",
         "DefAcctCodes",
         {"u1", "1234", "1234", "", ""},
         Attr("JOAU", "UnknownUser") + Attr("JOEP", "") + Attr("DAID", "1234")},
        {"SendBillingOnly",
         "DefAcctCodes",
         {"", "", "", "b7", "5678"},
         Attr("JOAU", "UnknownUser") + Attr("JOEP", "") + Attr("DAID", "") + Attr("ACID", "b7") +
             Attr("ACEP", "NTY3OA==")},
        {"SendUserOnly",
         "DefAcctCodes",
         {"u1", "", "", "", ""},
         Attr("JOAU", "u1") + Attr("JOEP", "") + Attr("DAID", "")},
        // Prompting has no prompt without a window: the job goes out without the lines.
        {"SendAll", "PromptforEveryJob", {"u1", "1234", "a9", "b7", "5678"}, ""},
        {"NoJBA", "DefAcctCodes", {"u1", "1234", "a9", "b7", "5678"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " " + c.prompt);
        // Codes that are ready would be used again, as the second Print in ThePromptPrintsOnce
        // shows. Each row therefore starts with none, so its lines come from its own settings.
        older::secondline::accountingReady = false;
        older::secondline::accountingText.clear();
        choose("JBAEnabled", c.system);
        choose("AcctPrompt", c.prompt);
        defaults(c.ids[0], c.ids[1], c.ids[2], c.ids[3], c.ids[4]);
        // The lines are assembled from the default fields before the run that prints them, so this
        // call has to come after the features and the fields are set.
        ASSERT_TRUE(older::secondline::NoUIJBAStringAssembly());
        ASSERT_EQ(RunPrintRoad(0), PrintOutcome::Printed);
        EXPECT_EQ(accountingLines(), c.lines);
    }
    // Defaults the head cannot carry: the run must not print.
    older::secondline::accountingReady = false;
    choose("JBAEnabled", "SendUserOnly");
    // The value stands between double quotes in its attribute line, so a quote inside the ID would
    // end it early. The assembly reports failure instead.
    type("DefUserID", "u\"1");
    EXPECT_FALSE(older::secondline::NoUIJBAStringAssembly());
}

// With a window the Print button opens the prompt; its OK prints with the typed IDs, once.
TEST_F(K6PrintedHead, ThePromptPrintsOnce)
{
    info.setDriverMode(1);
    choose("JBAEnabled", "SendAll");
    choose("AcctPrompt", "PromptforEveryJob");
    PrintButtonInvocation();
    EXPECT_TRUE(director.widget("CorvaneJBADialog")->visible);
    // With no IDs typed the OK button cannot be pressed, and the job waits: nothing has been
    // printed yet.
    EXPECT_FALSE(director.widget("JBA Ok Button")->sensitive);
    EXPECT_EQ(accountingLines(), "(none)");

    type("JBAUserID", "u1");
    // Three digits are enough to enable the OK button but not to pass validation. OK then opens
    // one popup, leaves the dialog up and prints nothing, until the passcode is 1234.
    type("JBAUserPasscode", "123");
    type("JBAAcctID", "a9");
    type("JBABillingID", "b7");
    CheckJBAOKButton();
    EXPECT_TRUE(director.widget("JBA Ok Button")->sensitive);
    JBAValidateAcctCodes();
    EXPECT_EQ(OpenPopups().size(), 1u);
    CloseCurrentPopupDialog();
    EXPECT_TRUE(director.widget("CorvaneJBADialog")->visible);
    EXPECT_EQ(accountingLines(), "(none)");

    type("JBAUserPasscode", "1234");
    JBAValidateAcctCodes();
    EXPECT_FALSE(director.widget("CorvaneJBADialog")->visible);
    // The billing passcode was never typed, so its line is expected with an empty value and not
    // left out.
    const std::string lines = Attr("JOAU", "u1") + Attr("JOEP", "MTIzNA==") + Attr("DAID", "a9") +
                              Attr("ACID", "b7") + Attr("ACEP", "");
    EXPECT_EQ(accountingLines(), lines);

    // A second Print goes out with the same lines without asking.
    std::filesystem::remove(root / "printed");
    // The field now says "other" but the lines must still say a9: the codes accepted the first
    // time are used, not what the dialog holds.
    type("JBAAcctID", "other");
    PrintButtonInvocation();
    EXPECT_FALSE(director.widget("CorvaneJBADialog")->visible);
    EXPECT_EQ(accountingLines(), lines);
}

TEST_F(K6PrintedHead, CancelPrintsNothing)
{
    info.setDriverMode(1);
    choose("JBAEnabled", "SendUserOnly");
    choose("AcctPrompt", "PromptforEveryJob");
    PrintButtonInvocation();
    ASSERT_TRUE(director.widget("CorvaneJBADialog")->visible);
    JBACancelCallback();
    EXPECT_FALSE(director.widget("CorvaneJBADialog")->visible);
    ASSERT_EQ(OpenPopups().size(), 1u);
    EXPECT_EQ(OpenPopups()[0].second,
              "This job has been canceled. A job cannot be submitted without accounting codes "
              "when Accounting is enabled.");
    // This looks for the file itself, because accountingLines would also answer "(none)" for a job
    // whose head lacks one of the marks.
    EXPECT_FALSE(std::filesystem::exists(root / "printed"));
}

// A fax job's lines stand between the sender's lines and the banner line, in comment mode 1.
TEST_F(K6PrintedHead, FaxLinesBetweenTheSenderAndTheBanner)
{
    std::filesystem::create_directory(root / "db");
    // The print road fixture starts no fax session, so this test makes its own and has to take it
    // down at the end.
    ASSERT_TRUE(InitializeFaxComponent());
    // The recipient is built by a lambda called on the spot and handed to the session as the first
    // argument.
    pFaxSession->addFaxRecipient(
        [] {
            auto* ann = new Solent5FaxRecipient;
            ann->setRecipientType(1);
            ann->setRecipientData("RecipientName", "Ann");
            ann->setRecipientData("RecipientFaxNumber", "55-1");
            return ann;
        }(),
        false);
    // Standard comes last, so the value also has to come back down to 0 after 1 and 2.
    const struct {
        const char* resolution;
        const char* value;
    } cases[] = {{"Fine", "1"}, {"Superfine", "2"}, {"Standard", "0"}};
    // Ann is added once for all three runs, and each printed job must still carry her number. A
    // run does not use up the recipient list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resolution);
        choose("LanFax Resolution", c.resolution);
        ASSERT_EQ(RunPrintRoad(5), PrintOutcome::Printed);
        const std::string job = printed();
        const std::size_t sender = job.find("@PJL SET JOBATTR=\"@ACNA=");
        ASSERT_NE(sender, std::string::npos);
        // The cut starts on the line after the ACNA attribute and ends where the banner line
        // begins. The comparison is exact, so an extra line on either side of the fax block would
        // fail it.
        const std::size_t from = job.find('\n', sender) + 1;
        EXPECT_EQ(job.substr(from, job.find(kBannerOff) - from),
                  std::string("%%OID_ATT_FAX_COVER_SHEET FALSE;\r\n"
                              "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n"
                              "%%OID_ATT_FAX_CONFIRMATION_SHEET TRUE;\r\n"
                              "%%OID_ATT_FAX_RESOLUTION ") +
                      c.value +
                      ";\r\n"
                      "%%OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_AUTO;\r\n"
                      "%%OID_ATT_FAX_DESTINATION_PHONE \"551\";\r\n"
                      "%%CVQbegin\r\n%%CVQend\r\n");
        // The language line follows the banner line directly, so no accounting lines stand between
        // them.
        EXPECT_THAT(job, ::testing::HasSubstr(kBannerOff + kLanguage));
    }
    // The base TearDown knows nothing of the fax session, so it is released here in the same order
    // as in the LAN fax tests: recipients, session, phone books, view state.
    pFaxSession->removeAllFaxRecipients(1);
    delete pFaxSession;
    pFaxSession = nullptr;
    older::ReleasePhonebooks();
    older::FaxViewObjects() = {};
}

}  // namespace
