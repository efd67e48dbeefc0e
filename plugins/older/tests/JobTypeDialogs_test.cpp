// The job type's set-up dialogs over the model's documents: the secure print passcode, the
// delayed print time, the saved job and its name entry, and what the printed ticket carries.
#include <olderplugin/JobTypeDialogs.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PrintButtonFixture.h"

#include <string>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Popups = std::vector<std::pair<int, std::string>>;

const char* const kRequired =
    "In order to use the Secure Print feature a 4 digit Passcode is required.";
const char* const kConfirm =
    "You must enter a 4 digit Passcode and re-enter it for confirmation in order to use the Secure "
    "Print feature.";

class JobTypeDialogs : public PrintButtonFixture {
  protected:
    // A saved job needs the job storage: without it the rules take the job type away.
    void SetUp() override
    {
        PrintButtonFixture::SetUp();
        choose("InstOptJobStorage", "JobStorageInstalled");
    }
    // The tests compare the whole popup list, so a popup left open by an earlier step would fail
    // the next comparison.
    void closePopups()
    {
        while (!OpenPopups().empty()) CloseCurrentPopupDialog();
    }
};

// An empty or null passcode gets its own message, even beside a four-digit confirmation. Four
// digits are the minimum, not the exact length: 123 is refused although both entries agree, while
// ten digits pass.
TEST_F(JobTypeDialogs, PasscodeCheck)
{
    const struct {
        const char* passcode;
        const char* confirmation;
        const char* message;  // null: accepted
    } cases[] = {
        {"", "1234", kRequired},
        {nullptr, "1234", kRequired},
        {"123", "123", kConfirm},
        {"1234", "1243", kConfirm},
        {"1234", nullptr, kConfirm},
        {"1234", "1234", nullptr},
        {"1234567890", "1234567890", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.passcode ? c.passcode : "(null)") + " / " +
                     (c.confirmation ? c.confirmation : "(null)"));
        EXPECT_EQ(ValidateSecurePrintPasscode(c.passcode, c.confirmation), c.message == nullptr);
        EXPECT_EQ(popups(), (c.message ? Popups{{2, c.message}} : Popups{}));
        closePopups();
    }
}

// A refused OK leaves the dialog open and doSecurePasswd() true; an accepted one hides the dialog,
// turns that flag off and stores the passcode in jobType.
TEST_F(JobTypeDialogs, SecureDialogKeepsTheAcceptedPasscodeForTheTicket)
{
    choose("JobType", "Secure", JobTypeSetCallback);
    EXPECT_TRUE(shown("SecureDialog"));
    type("PassCode", "123");
    type("ConfirmPass", "123");
    SecureDialogOk();
    EXPECT_TRUE(shown("SecureDialog"));
    EXPECT_TRUE(jobType.doSecurePasswd());
    EXPECT_EQ(popups(), (Popups{{2, kConfirm}}));
    closePopups();

    type("PassCode", "1234");
    type("ConfirmPass", "1234");
    SecureDialogOk();
    EXPECT_FALSE(shown("SecureDialog"));
    EXPECT_FALSE(jobType.doSecurePasswd());
    EXPECT_EQ(jobType.GetSecurePasswd(), "1234");
    PrintButtonInvocation();
    // The match stops at the opening quote, so the test does not depend on how the passcode is
    // written in the ticket.
    EXPECT_THAT(printed(), HasSubstr("%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n"
                                     "%%OID_ATT_JOB_PASSWORD \""));

    // Cancel forgets the passcode and empties the entries.
    JobTypeSetCallback();
    SecureDialogCancel();
    EXPECT_FALSE(shown("SecureDialog"));
    EXPECT_EQ(jobType.GetSecurePasswd(), "");
    EXPECT_EQ(director.widget("PassCode")->text, "");
}

// With zero or negative room the dialog stays closed and a message appears, with 1 or 3 it opens
// with a warning, and from 4 on it opens silently.
TEST_F(JobTypeDialogs, SavedJobDialogByTheDevicesDiskRoom)
{
    const char* const noRoom =
        "There is not enough room on the device disk to save jobs at this time.";
    const char* const little =
        "There may not be enough room on the device disk to save jobs at this time.";
    const struct {
        int room;
        bool opens;
        Popups popups;
    } cases[] = {{0, false, {{4, noRoom}}},
                 {-1, false, {{4, noRoom}}},
                 {3, true, {{2, little}}},
                 {1, true, {{2, little}}},
                 {4, true, {}},
                 {99, true, {}}};
    choose("JobType", "Saved", JobTypeSetCallback);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        closePopups();
        // Hidden by hand because a case that opened the dialog leaves it shown, and the next one
        // would then pass without opening it.
        director.widget("SavedJobType Dialog")->visible = false;
        savedJobDiskRoom = c.room;
        JobTypeSetCallback();
        EXPECT_EQ(shown("SavedJobType Dialog"), c.opens);
        EXPECT_EQ(popups(), c.popups);
    }
}

// The name is what follows the last slash: the whole text when there is none, and an empty name,
// which still replaces the entry's text, when the target ends in a slash.
TEST_F(JobTypeDialogs, TheSavedJobsNameIsTheTargetFilesLastComponent)
{
    choose("JobType", "Saved", JobTypeSetCallback);
    for (const auto& [target, name] :
         {std::pair{"a/b/report.ps", "report.ps"}, std::pair{"report.ps", "report.ps"},
          std::pair{"/abs/dir/", ""}}) {
        GlobalDriverInfo files;
        files.addTargetFile(target);
        pDriverGlobals = &files;
        JobTypeSetCallback();
        EXPECT_EQ(text("SavedFilename"), name) << target;
        // The local files object dies at the end of the iteration, so the global has to point back
        // at the fixture's info first.
        pDriverGlobals = &info;
    }
    // Without a target file the entry keeps its text.
    GlobalDriverInfo none;
    pDriverGlobals = &none;
    type("SavedFilename", "kept");
    JobTypeSetCallback();
    EXPECT_EQ(text("SavedFilename"), "kept");
    pDriverGlobals = &info;
}

// The first OK accepts 1111 against 2222 because SaveSecureJob is not on. The entries keep their
// text while the dialog is closed, so the same pair is refused once the option is on, and
// correcting the confirmation is enough.
TEST_F(JobTypeDialogs, SavedJobOkChecksThePasscodesOnlyWhenSavedSecurely)
{
    choose("JobType", "Saved", JobTypeSetCallback);
    type("SecureSavedPassCode", "1111");
    type("SecureSavedConfirmPass", "2222");
    SavedJobDialogOk();
    EXPECT_FALSE(shown("SavedJobType Dialog"));
    EXPECT_TRUE(popups().empty());

    JobTypeSetCallback();
    choose("SaveSecureJob", "SaveSecureOn");
    SavedJobDialogOk();
    EXPECT_TRUE(shown("SavedJobType Dialog"));
    EXPECT_EQ(popups(), (Popups{{2, kConfirm}}));
    closePopups();
    type("SecureSavedConfirmPass", "1111");
    SavedJobDialogOk();
    EXPECT_FALSE(shown("SavedJobType Dialog"));
    SavedJobDialogCancel();
    EXPECT_FALSE(shown("SavedJobType Dialog"));
}

// Just the last character is looked at: the question mark inside a?b stays, the one ending report?
// goes. A trailing accented letter loses both of its UTF-8 bytes, so no half character is left.
TEST_F(JobTypeDialogs, NameEntriesLoseAnUnwantedLastCharacter)
{
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"report?", "report"},
        {"report\t", "report"},
        {"a|", "a"},
        {"q3\\", "q3"},
        {"report", "report"},
        {"a?b", "a?b"},
        {"caf\xc3\xa9", "caf"},
        {"x\xff", "x"},
        {"\"", ""},
        {"", ""},
        {"a b", "a b"},
    };
    GTKObject* entry = director.widget("SavedFilename");
    for (const auto& c : cases) {
        entry->text = c.typed;
        ValidateSavedFileFolderContent(entry);
        EXPECT_EQ(entry->text, c.kept) << c.typed;
    }
    ValidateSavedFileFolderContent(nullptr);
}

// OK copies the widgets into the delayPrint variables with the hour still on the twelve-hour
// clock: 11 and PM, not 23. Cancel puts PrintAmpm back to its value at reopening and leaves the
// stored time alone.
TEST_F(JobTypeDialogs, DelayOkKeepsTheTimeCancelDoesNotChangeIt)
{
    choose("JobType", "Delay", JobTypeSetCallback);
    EXPECT_TRUE(shown("Delay Dialog"));
    spin("PKeyDelayHr", 11);
    spin("PKeyDelayMin", 30);
    choose("PrintAmpm", "PrintPM");
    DialogOkDelayCB();
    EXPECT_FALSE(shown("Delay Dialog"));
    EXPECT_EQ(delayPrintHour, 11);
    EXPECT_EQ(delayPrintMinute, 30);
    EXPECT_TRUE(delayPrintPM);

    JobTypeSetCallback();
    choose("PrintAmpm", "PrintAM");
    spin("PKeyDelayHr", 2);
    CancelDelayCB();
    EXPECT_FALSE(shown("Delay Dialog"));
    EXPECT_EQ(option("PrintAmpm"), "PrintPM");
    EXPECT_EQ(delayPrintHour, 11);
    EXPECT_TRUE(delayPrintPM);
}

TEST_F(JobTypeDialogs, TheDelayedJobIsReleasedAtTheNextSuchTime)
{
    // The expected times are in UTC; without the fixed zone they would shift with the machine's
    // own. The tzset call makes the C library read the new TZ.
    kest::test::ScopedEnvironment tz("TZ", "UTC");
    ::tzset();
    const struct {
        long long now;
        int hour, minute;
        bool pm;
        const char* release;
    } cases[] = {
        // 2026-12-31 23:45: 11:30 PM has passed, the next one is on the first of the new year.
        {1798760700, 11, 30, true, "20270101233000"},
        // 2026-03-01 10:30: 12 AM is hour 00, on the next day.
        {1772361000, 12, 0, false, "20260302000000"},
        {1772361000, 10, 45, false, "20260301104500"},
    };
    choose("JobType", "Delay", JobTypeSetCallback);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release);
        kest::test::ScopedEnvironment clock("KEST_OlderClock", std::to_string(c.now));
        JobTypeSetCallback();
        spin("PKeyDelayHr", c.hour);
        spin("PKeyDelayMin", c.minute);
        choose("PrintAmpm", c.pm ? "PrintPM" : "PrintAM");
        DialogOkDelayCB();
        // Removed so that the text read below comes from this case's print and not from the one
        // before.
        std::filesystem::remove(root / "printed");
        PrintButtonInvocation();
        const std::string job = printed();
        // Matching from the line break before the attribute to the start of the next one checks
        // its place in the ticket as well as its value. In the third case 10:45 AM is still ahead
        // of 10:30, so the day stays the same.
        EXPECT_THAT(job, HasSubstr(std::string("\n%%OID_ATT_JOB_PRINT_AFTER \"") + c.release +
                                   "\";\n%%OID_ATT_INTERLEAVE"));
        EXPECT_THAT(job, Not(HasSubstr("OID_ATT_JOB_TYPE")));
    }

    // Before any OK of the dialog (a run without a window) the delay features give the time.
    kest::test::ScopedEnvironment clock("KEST_OlderClock", "1772361000");
    // Zero is no hour of a twelve-hour clock and here means that no time has been kept yet, so
    // printing falls back to the features: 3:15 PM becomes 151500, later than 10:30 and thus the
    // same day.
    delayPrintHour = 0;
    spin("PKeyDelayHr", 3);
    spin("PKeyDelayMin", 15);
    choose("PrintAmpm", "PrintPM");
    PrintButtonInvocation();
    EXPECT_THAT(printed(), HasSubstr("%%OID_ATT_JOB_PRINT_AFTER \"20260301151500\";\n"));
}

// The callback that opens the other types' dialogs is also called directly here, as the set-up
// step would be for them; it must show none of the three.
TEST_F(JobTypeDialogs, NormalAndSampleHaveNothingToSetUp)
{
    for (const char* type : {"Normal", "Sample"}) {
        choose("JobType", type, JobTypeSetCallback);
        JobTypeSetCallback();
        for (const char* dialog : {"SecureDialog", "Delay Dialog", "SavedJobType Dialog"}) {
            EXPECT_FALSE(shown(dialog)) << type << " " << dialog;
        }
        EXPECT_FALSE(director.widget("JobTypeSetupBtn")->usable()) << type;
    }
}

}  // namespace
