// The PJL job-attribute head of the second line, byte for byte, and the passcode scrambler.
#include <olderplugin/PjlJobAttributes.h>

#include <gtest/gtest.h>
#include <olderplugin/Base64.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>

#include <functional>
#include <string>

namespace {

using kest::test::ScopedEnvironment;
using older::PjlJobAttributes;
using older::PjlJobRefusal;

// A local clock time.
std::tm Clock(int year, int month, int day, int hour, int minute)
{
    // std::tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
    // Fields not set here stay zero.
    std::tm now{};
    now.tm_year = year - 1900;
    now.tm_mon = month - 1;
    now.tm_mday = day;
    now.tm_hour = hour;
    now.tm_min = minute;
    return now;
}

// alice on ws7 (192.168.1.10) prints report.ps with a banner sheet and no accounting.
PjlJobAttributes Alice()
{
    // The job type is left at its default, which the builder treats as a normal print job. Most
    // table rows below change only a few of these fields.
    PjlJobAttributes job;
    job.hostName = "ws7";
    // The four bytes appear in the head as hexadecimal after an I: 192, 168, 1, 10 become
    // c0a8010a.
    job.hostAddress = std::array<std::uint8_t, 4>{192, 168, 1, 10};
    job.userName = "alice";
    job.jobName = "report.ps";
    job.bannerPage = 1;
    job.now = Clock(2026, 12, 13, 18, 30);
    return job;
}

// The separators make the comparison cover the piece a line lands in as well as its text. A
// refusal is reported here, and the comparison then continues with the empty pieces.
std::string Head(const PjlJobAttributes& job)
{
    older::PjlJobHead head;
    EXPECT_EQ(older::BuildPjlJobHead(job, head), PjlJobRefusal::None);
    return head.attributes + "|" + head.jobType + "|" + head.language;
}

// Ends with the first separator, and kEnter begins with the second, so an expected value is the
// sender's lines, the job type's lines and kEnter simply joined.
constexpr const char* kSender =
    "\x1b%-12345X@PJL\n"
    "@PJL SET JOBATTR=\"@HOAD=Ic0a8010a\"\n"
    "@PJL SET JOBATTR=\"@CNAM=ws7\"\n"
    "@PJL SET JOBATTR=\"@LUNA=alice\"\n"
    "@PJL SET JOBATTR=\"@ACNA=report.ps\"\n|";
constexpr const char* kEnter = "|@PJL ENTER LANGUAGE = POSTSCRIPT\n";

// Returns a std::string because two C string pointers cannot be joined with a plus sign.
std::string Sender()
{
    return kSender;
}

// Each case changes Alice's job and gives the whole head, its three pieces joined by "|".
TEST(PjlJobAttributes, BuilderTable)
{
    // The secure and the secured folder rows compare encoded passcodes, which depend on this key,
    // so it has to be set before any row is built.
    ScopedEnvironment key("KEST_OlderPassCodeKey", "00000000");
    const std::string print = "@PJL JOB MODE=PRINTER\n";
    const std::string start = "@PJL SET JOBATTR=\"@BANR=START\"\n";
    const std::string off = "@PJL SET JOBATTR=\"@BANR=OFF\"\n";
    // Hours are given on a 12-hour clock: 12 PM is 12:00 and 12 AM is 00:00. A time that is not
    // later than now moves to the next day, so 6 PM asked for at exactly 18:00 goes to the 14th.
    // The values are captured by copy because the returned function runs after this call has
    // ended.
    auto delayedOn = [](int year, int month, int day, int hour, int minute, int at, bool pm) {
        return [=](PjlJobAttributes& job) {
            job.jobType = 3;
            job.now = Clock(year, month, day, hour, minute);
            job.delayHour = at;
            job.delayPm = pm;
        };
    };
    auto delayed = [&](int day, int hour, int minute, int at, bool pm) {
        return delayedOn(2026, 12, day, hour, minute, at, pm);
    };
    // The banner is OFF for a delayed job although Alice asks for one. The job name line stands
    // before the print time.
    auto prtm = [&](const char* time) {
        return Sender() + print +
               "@PJL SET JOBNAME=\"report.ps\"\n@PJL SET JOBATTR=\"@PRTM=" + time + "\"\n" + off +
               kEnter;
    };
    // A folder job leaves out the user line that the other kinds send, so it cannot share kSender.
    // Copies, duplex and stapling settings are stated ahead of the hold and the folder number.
    const std::string folder =
        "\x1b%-12345X@PJL\n"
        "@PJL SET JOBATTR=\"@HOAD=Ic0a8010a\"\n"
        "@PJL SET JOBATTR=\"@CNAM=ws7\"\n"
        "@PJL SET JOBATTR=\"@ACNA=report.ps\"\n|" +
        print +
        "@PJL SET COPIES=1\n@PJL SET QTY=1\n@PJL SET DUPLEX=OFF\n"
        "@PJL SET JOBATTR=\"@SPSE=OFF\"\n@PJL SET HOLD=BOXSTORE\n@PJL SET BOXNUMBER=5\n";
    // The name is 30 characters long, and the head keeps the first 24, ending in "2026-fi".
    const std::string thirtyCharacters = "quarterly-report-2026-final.ps";
    const struct {
        const char* name;
        std::function<void(PjlJobAttributes&)> change;
        std::string expected;
    } cases[] = {
        {"normal", [](PjlJobAttributes&) {}, Sender() + print + start + kEnter},
        {"secure",
         [](PjlJobAttributes& job) {
             job.jobType = 1;
             job.securePasscode = "1234";
         },
         Sender() + print +
             "@PJL SET HOLD=STORE\n@PJL SET USERNAME=\"alice\"\n@PJL SET HOLDTYPE=PRIVATE\n"
             "@PJL SET HOLDENCRYPTKEY=\"MTIzNA==\"\n@PJL SET JOBNAME=\"report.ps\"\n" +
             off + kEnter},
        {"sample with a banner sheet", [](PjlJobAttributes& job) { job.jobType = 2; },
         Sender() + print +
             "@PJL SET HOLD=PROOF\n@PJL SET USERNAME=\"alice\"\n@PJL SET JOBNAME=\"report.ps\"\n" +
             start + kEnter},
        // 6 PM has passed at 18:30: the next day; at 17:59 it is still to come.
        {"delay, passed", delayed(13, 18, 30, 6, true), prtm("2026:12:14:18:00")},
        {"delay, to come", delayed(13, 17, 59, 6, true), prtm("2026:12:13:18:00")},
        {"delay, this very minute", delayed(13, 18, 0, 6, true), prtm("2026:12:14:18:00")},
        {"delay, 12 PM", delayed(13, 9, 0, 12, true), prtm("2026:12:13:12:00")},
        {"delay, 12 AM", delayed(13, 9, 0, 12, false), prtm("2026:12:14:00:00")},
        {"delay on the year's last day", delayed(31, 23, 0, 10, true), prtm("2027:01:01:22:00")},
        {"delay on a leap year's 28 February", delayedOn(2028, 2, 28, 23, 0, 10, true),
         prtm("2028:02:29:22:00")},
        {"delay on 30 November", delayedOn(2026, 11, 30, 23, 0, 10, true),
         prtm("2026:12:01:22:00")},
        {"folder 5",
         [](PjlJobAttributes& job) {
             // Without a folder job name no JOBNAME line is written, and without securing there
             // are no passcode lines. The next row turns on both.
             job.jobType = 4;
             job.folderNumber = "5";
         },
         folder + off + kEnter},
        {"secured folder 5 with a name",
         [](PjlJobAttributes& job) {
             job.jobType = 4;
             job.folderNumber = "5";
             job.folderSecured = true;
             // Twelve digits fill four whole groups of three, so the encoded text has 16
             // characters and no padding.
             job.folderPasscode = "123456789012";
             // The quote and the line end are removed rather than the name refused, which leaves
             // q3. Left in, they would end the quoted value or the PJL line early.
             job.folderJobName = "q\"3\r\n";
         },
         folder +
             "@PJL SET HOLDTYPE=PRIVATE\n@PJL SET BOXENCRYPTKEY=\"MTZoWYP8Xkw0DDWk\"\n"
             "@PJL SET JOBNAME=\"q3\"\n" +
             off + kEnter},
        {"long host and file names",
         [&](PjlJobAttributes& job) {
             // The host name is cut from 40 to 32 characters and the file name to 24. Job type 2
             // is used because it also writes the file name in a JOBNAME line, so both places are
             // checked.
             job.hostName = std::string(40, 'h');
             job.jobName = thirtyCharacters;
             job.jobType = 2;
         },
         "\x1b%-12345X@PJL\n@PJL SET JOBATTR=\"@HOAD=Ic0a8010a\"\n@PJL SET JOBATTR=\"@CNAM=" +
             std::string(32, 'h') +
             "\"\n@PJL SET JOBATTR=\"@LUNA=alice\"\n"
             "@PJL SET JOBATTR=\"@ACNA=quarterly-report-2026-fi\"\n|" +
             print +
             "@PJL SET HOLD=PROOF\n@PJL SET USERNAME=\"alice\"\n"
             "@PJL SET JOBNAME=\"quarterly-report-2026-fi\"\n" +
             start + kEnter},
        {"host name with a byte 0xE9, no IPv4 address",
         [](PjlJobAttributes& job) {
             // One byte outside ASCII replaces the whole host name with UnknownHost; the byte is
             // not merely dropped. A missing address leaves out its line instead of writing a
             // placeholder.
             job.hostName = "caf\xe9";
             job.hostAddress.reset();
         },
         "\x1b%-12345X@PJL\n@PJL SET JOBATTR=\"@CNAM=UnknownHost\"\n"
         "@PJL SET JOBATTR=\"@LUNA=alice\"\n@PJL SET JOBATTR=\"@ACNA=report.ps\"\n|" +
             print + start + kEnter},
        {"no user, a file name with a tilde, blanks for a host",
         [](PjlJobAttributes& job) {
             // Three missing or unusable values end differently: a blank host and an empty user
             // get placeholder names, while a file name with a tilde loses its line altogether.
             job.hostName = "   ";
             job.userName = "";
             job.jobName = "~/report.ps";
         },
         "\x1b%-12345X@PJL\n@PJL SET JOBATTR=\"@HOAD=Ic0a8010a\"\n"
         "@PJL SET JOBATTR=\"@CNAM=UnknownHost\"\n@PJL SET JOBATTR=\"@LUNA=UnknownUser\"\n|" +
             print + start + kEnter},
        // A quote passes the name test but never reaches the line; CR and LF leave the user.
        {"quotes and line ends in quoted values",
         [](PjlJobAttributes& job) {
             job.jobType = 2;
             // The same user name gives two results. The sender's line rejects it whole and shows
             // UnknownUser, while the USERNAME line only drops the quote and the line end and
             // shows alice.
             job.userName = "al\"i\r\nce";
             job.jobName = "re\"port.ps";
         },
         "\x1b%-12345X@PJL\n@PJL SET JOBATTR=\"@HOAD=Ic0a8010a\"\n"
         "@PJL SET JOBATTR=\"@CNAM=ws7\"\n@PJL SET JOBATTR=\"@LUNA=UnknownUser\"\n"
         "@PJL SET JOBATTR=\"@ACNA=report.ps\"\n|" +
             print + "@PJL SET HOLD=PROOF\n@PJL SET USERNAME=\"alice\"\n" +
             "@PJL SET JOBNAME=\"report.ps\"\n" + start + kEnter},
        {"type 7", [](PjlJobAttributes& job) { job.jobType = 7; }, Sender() + off + kEnter},
        {"fax: the session's lines stand between the pieces",
         [](PjlJobAttributes& job) { job.jobType = 5; }, Sender() + off + kEnter},
        {"accounting lines after the banner",
         [](PjlJobAttributes& job) {
             job.bannerPage = 0;
             // The accounting text is copied as it stands, so it has to bring its own line end. It
             // belongs to the middle piece and comes before the language is entered.
             job.accountingText = "@PJL SET JOBATTR=\"@JUID=42\"\n";
         },
         Sender() + print + off + "@PJL SET JOBATTR=\"@JUID=42\"\n" + kEnter},
    };
    for (const auto& c : cases) {
        // Each row starts from a fresh job, so no change carries over to the next one.
        PjlJobAttributes job = Alice();
        c.change(job);
        EXPECT_EQ(Head(job), c.expected) << c.name;
    }
}

// A line that numbers its job types otherwise (delay 2, proof 3, fax 4, saved 5): the block, the
// sender's lines and the banner follow the kind, not the number.
TEST(PjlJobAttributes, JobTypesByTheModelsNumbering)
{
    const std::string print = "@PJL JOB MODE=PRINTER\n";
    const std::string start = "@PJL SET JOBATTR=\"@BANR=START\"\n";
    const std::string off = "@PJL SET JOBATTR=\"@BANR=OFF\"\n";
    const auto job = [](int jobType) {
        PjlJobAttributes made = Alice();
        // Number 3 is a proof here but a delay in the numbering the table above uses, and 4 and 5
        // swap fax and saved. Code that compared against fixed numbers would pass that table and
        // fail here.
        made.jobTypes = {.secure = 1, .proof = 3, .delay = 2, .saved = 5, .fax = 4};
        made.jobType = jobType;
        // Every job gets a folder number, but only the saved kind may write it. The fax case below
        // shows that it is otherwise ignored.
        made.folderNumber = "5";
        return made;
    };
    EXPECT_EQ(Head(job(3)), Sender() + print +
                                "@PJL SET HOLD=PROOF\n@PJL SET USERNAME=\"alice\"\n"
                                "@PJL SET JOBNAME=\"report.ps\"\n" +
                                start + kEnter);
    // Were 5 still taken as fax, the user line would be present and the whole folder block absent.
    EXPECT_EQ(Head(job(5)),
              "\x1b%-12345X@PJL\n"
              "@PJL SET JOBATTR=\"@HOAD=Ic0a8010a\"\n"
              "@PJL SET JOBATTR=\"@CNAM=ws7\"\n"
              "@PJL SET JOBATTR=\"@ACNA=report.ps\"\n|" +
                  print +
                  "@PJL SET COPIES=1\n@PJL SET QTY=1\n@PJL SET DUPLEX=OFF\n"
                  "@PJL SET JOBATTR=\"@SPSE=OFF\"\n@PJL SET HOLD=BOXSTORE\n"
                  "@PJL SET BOXNUMBER=5\n" +
                  off + kEnter);
    EXPECT_EQ(Head(job(4)), Sender() + off + kEnter) << "the fax session's lines";
}

// A job the device could not hold as asked is refused whole.
TEST(PjlJobAttributes, RefusedJobsHaveNoHead)
{
    const struct {
        const char* name;
        std::function<void(PjlJobAttributes&)> change;
        PjlJobRefusal refusal;
    } cases[] = {
        {"secure without a passcode", [](PjlJobAttributes& job) { job.jobType = 1; },
         PjlJobRefusal::SecurePasscode},
        {"secure with 46 digits",
         [](PjlJobAttributes& job) {
             // One digit more than the 45 that the scrambler accepts.
             job.jobType = 1;
             job.securePasscode = std::string(46, '7');
         },
         PjlJobRefusal::SecurePasscode},
        {"folder 0", [](PjlJobAttributes& job) { job.folderNumber = "0"; },
         PjlJobRefusal::FolderNumber},
        {"folder 201", [](PjlJobAttributes& job) { job.folderNumber = "201"; },
         PjlJobRefusal::FolderNumber},
        {"no folder", [](PjlJobAttributes& job) { job.folderNumber = ""; },
         PjlJobRefusal::FolderNumber},
        {"a folder line", [](PjlJobAttributes& job) { job.folderNumber = "5\n@PJL"; },
         PjlJobRefusal::FolderNumber},
        {"secured folder without a passcode",
         [](PjlJobAttributes& job) { job.folderSecured = true; }, PjlJobRefusal::FolderPasscode},
        {"delay at 13 o'clock",
         [](PjlJobAttributes& job) {
             // The hour belongs to a 12-hour clock with a separate AM or PM flag, so 13 is refused
             // and not read as 1 PM.
             job.jobType = 3;
             job.delayHour = 13;
         },
         PjlJobRefusal::DelayTime},
    };
    for (const auto& c : cases) {
        PjlJobAttributes job = Alice();
        // The starting point is a saved job in folder 200, just under the refused 201. The folder
        // rows therefore change a single field, and the secure and delay rows switch the type as
        // well.
        job.jobType = 4;
        job.folderNumber = "200";
        c.change(job);
        older::PjlJobHead head;
        // Text already in the head must be gone after a refusal, so a caller that reuses a head
        // cannot send lines from an earlier job.
        head.attributes = "stale";
        EXPECT_EQ(older::BuildPjlJobHead(job, head), c.refusal) << c.name;
        EXPECT_EQ(head.attributes + head.jobType + head.language, "") << c.name;
    }
}

TEST(PjlJobAttributes, Scrambler)
{
    ScopedEnvironment key("KEST_OlderPassCodeKey", "00000000");
    const struct {
        std::string passcode;
        std::string scrambled;
    } cases[] = {
        {"1234", "MTIzNA=="},
        {"123456789012", "MTZoWYP8Xkw0DDWk"},
        {"12345", "MTIzNDU="},
        {"", ""},
    };
    for (const auto& c : cases) {
        // EncryptPasscode replaces its argument with the result, so it works on a copy and leaves
        // the table row intact for the messages. An empty passcode counts as success and stays
        // empty.
        std::string text = c.passcode;
        EXPECT_TRUE(older::EncryptPasscode(text)) << c.passcode;
        EXPECT_EQ(text, c.scrambled);
    }
    // Base64 turns each started group of three bytes into four characters: 20 bytes make 7 groups
    // and so 28 characters.
    std::string twenty(20, '9');
    EXPECT_TRUE(older::EncryptPasscode(twenty));
    EXPECT_EQ(twenty.size(), 28u);
    // The longest passcode accepted: 45 bytes are exactly 15 groups, which gives 60 characters
    // without padding.
    std::string longest(45, '9');
    EXPECT_TRUE(older::EncryptPasscode(longest));
    EXPECT_EQ(longest.size(), 60u);
    // Never sent in clear.
    std::string tooLong(46, '9');
    // Failure also empties the text, so a caller that overlooks the result still does not hold the
    // plain passcode.
    EXPECT_FALSE(older::EncryptPasscode(tooLong));
    EXPECT_EQ(tooLong, "");

    // The key the first line's comments use: one key for the generation.
    ScopedEnvironment other("KEST_OlderPassCodeKey", "01020304");
    // Each character is combined by exclusive or with one key byte: 0x61 with 01, 02, 03 and 04
    // gives 0x60, 0x63, 0x62 and 0x65, and that is then encoded. Four equal letters show that
    // every key byte is used in its place.
    std::string text = "aaaa";
    EXPECT_TRUE(older::EncryptPasscode(text));
    EXPECT_EQ(text, "YGNiZQ==");  // "`cbe"
}

TEST(PjlJobAttributes, Base64FillsTheLastGroupAndKeepsToTheBuffer)
{
    // The inputs cover each remainder of a division by three, and so two, one or no padding
    // characters. The last row has bytes above 0x7f: 0xff 0xfe splits into the values 63, 63 and
    // 56, which are two slashes and a 4.
    const struct {
        const char* input;
        const char* encoded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"},
                 {"\xff\xfe", "//4="}};
    for (const auto& c : cases) {
        char out[16];
        const std::string input = c.input;
        // ASSERT rather than EXPECT, because after a failure the buffer might hold no terminated
        // string for the comparison below to read.
        ASSERT_TRUE(older::base64_encode(reinterpret_cast<const unsigned char*>(input.data()),
                                         input.size(), out, sizeof out));
        EXPECT_STREQ(out, c.encoded);
    }
    // "Zm9v" and its NUL need 5 bytes; with 4 nothing is written.
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_FALSE(older::base64_encode(reinterpret_cast<const unsigned char*>("foo"), 3, small, 4));
    EXPECT_EQ(small[0], 'x');
}

// What the head is gathered from on the host.
TEST(PjlJobAttributes, GatheredFromTheHost)
{
    std::string address;
    // The address becomes eight hexadecimal digits, two for each part, so 127 gives 7f. An IPv6
    // address does not fit this form and is refused.
    EXPECT_TRUE(older::getQVHostIP("127.0.0.1", address));
    EXPECT_EQ(address, "7f000001");
    EXPECT_FALSE(older::getQVHostIP("::1", address));

    GlobalDriverInfo globals;
    // The host's pointer is kept and put back further down. The checks in between are all EXPECT,
    // which do not leave the test, so the restoring line is reached before the local object goes
    // away.
    GlobalDriverInfo* const hosts = pDriverGlobals;
    pDriverGlobals = &globals;
    std::string text;
    older::getQVUserName(text);
    EXPECT_EQ(text, "UnknownUser");
    // With nothing set, the user name has a placeholder but the job name has none, so this
    // function reports failure instead.
    EXPECT_FALSE(older::getQVJobName(text));
    globals.setCurrentUserName("alice");
    globals.addTargetFile("quarterly-report-2026-final.ps");
    older::getQVUserName(text);
    EXPECT_EQ(text, "alice");
    EXPECT_TRUE(older::getQVJobName(text));
    EXPECT_EQ(text, "quarterly-report-2026-fi");
    pDriverGlobals = hosts;

    // The name is that of the machine running the test, so only the rules can be checked: it is
    // not empty and has at most 32 characters.
    older::getQVHostName(text);
    EXPECT_FALSE(text.empty());
    EXPECT_LE(text.size(), 32u);

    ScopedEnvironment key("KEST_OlderPassCodeKey", "00000000");
    JobTypeFeature jobType;
    JobTypeFeature* const hostsJobType = jobTypeFeature;
    jobTypeFeature = &jobType;
    // Without a password the call reports failure. Once one is set, the text comes back already
    // encoded and not as it was typed.
    EXPECT_FALSE(older::QVGetSecurePasswd(text));
    jobType.setPassword("1234");
    EXPECT_TRUE(older::QVGetSecurePasswd(text));
    EXPECT_EQ(text, "MTIzNA==");
    jobTypeFeature = hostsJobType;

    // The host's clock, which tests fix.
    std::tm now{};
    {
        // The C library has to read the zone again after TZ changes, hence tzset both here and
        // once the block has ended. The time is taken inside the block, while the zone and the
        // clock are both fixed.
        ScopedEnvironment tz("TZ", "UTC");
        ::tzset();
        ScopedEnvironment clock("KEST_OlderClock", "1797186600");  // 2026-12-13 18:30 UTC
        now = older::QVLocalTime();
    }
    ::tzset();
    EXPECT_EQ(now.tm_year + 1900, 2026);
    EXPECT_EQ(now.tm_mday, 13);
    EXPECT_EQ(now.tm_hour, 18);
    EXPECT_EQ(now.tm_min, 30);
}

}  // namespace
