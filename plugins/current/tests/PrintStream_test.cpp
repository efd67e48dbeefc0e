/*
 * Checks the text building blocks of a print job one by one: the wrapped ticket, the trailer, the
 * transmit header, queue and spool file names, and the job counter. Most checks pass plain values
 * in and compare the exact bytes that come back, because the receiving side reads these lines by
 * position. The counter tests work on a real file in a temporary folder and cover a growing number
 * as well as a link or a pipe in the file's place.
 */
#include <productplugin/PrintStream.h>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <basekit/Utilities.h>
#include <productplugin/PrintRoad.h>

#include "PluginTestSupport.h"

namespace {

using namespace std::string_literals;

const std::string kJob = "\x1b%-12345X@PJL JOB\n";
const std::string kEnter = "@PJL ENTER LANGUAGE = POSTSCRIPT\n";

// The expected text leaves out the first and last lines, which wrapVRMK adds to every ticket, even
// an empty one.
struct WrapCase {
    const char* name;
    std::string ticket;
    std::string lines;  // what comes between the JOB and the ENTER LANGUAGE lines
};

// A split happens only where ">" is followed directly by "<". In "<t>a>b<c</t>" a letter stands
// between each such pair, so the text stays on one line, while "<t><u/></t>" becomes three.
TEST(WrapVRMK, OneLinePerTicketLineAndPerAdjacentTag)
{
    const WrapCase cases[] = {
        {"empty", "", ""},
        {"line without tags", "plain words\n", "@PJL VRMK plain words\n"},
        {"adjacent tags split, element text kept",
         "<a syntax=\"collection\"><b syntax=\"keyword\">one two</b></a>\n",
         "@PJL VRMK <a syntax=\"collection\">\n@PJL VRMK <b syntax=\"keyword\">one two</b>\n@PJL "
         "VRMK </a>\n"},
        {"several lines", "<?xml version=\"1.0\"?>\n<t><u/></t>\n",
         "@PJL VRMK <?xml version=\"1.0\"?>\n@PJL VRMK <t>\n@PJL VRMK <u/>\n@PJL VRMK </t>\n"},
        {"last line without line end", "<t>x</t><u/>", "@PJL VRMK <t>x</t>\n@PJL VRMK <u/>\n"},
        {"text between tags not split", "<t>a>b<c</t>\n", "@PJL VRMK <t>a>b<c</t>\n"},
    };
    for (const WrapCase& c : cases) {
        // wrapVRMK changes its argument in place, so it gets a copy and the table stays as
        // written.
        std::string ticket = c.ticket;
        wrapVRMK(ticket);
        EXPECT_EQ(ticket, kJob + c.lines + kEnter) << c.name;
    }
}

TEST(PrintStream, TrailerEndsTheJob)
{
    EXPECT_EQ(kest::JobTrailer(), "\x1b%-12345X@PJL EOJ\n\x1b%-12345X\n");
}

TEST(TransmitHeader, FieldsFollowTheQueueType)
{
    // Types 0, 1 and 2 give the numbers 1, 2 and 3 in the header, and type 2 also names the device
    // instead of the address. An absent or unknown type, such as 5, is treated like 0.
    struct Case {
        const char* queueType;  // null: absent
        std::string line1;
    };
    const Case cases[] = {
        {nullptr, ".kdw 10.0.0.9 1 ann raw /tmp/a.ps CFFirst Report\n"},
        {"0", ".kdw 10.0.0.9 1 ann raw /tmp/a.ps CFFirst Report\n"},
        {"1", ".kdw 10.0.0.9 2 ann raw /tmp/a.ps CFFirst Report\n"},
        {"2", ".kdw dev7 3 ann raw /tmp/a.ps CFFirst Report\n"},
        {"5", ".kdw 10.0.0.9 1 ann raw /tmp/a.ps CFFirst Report\n"},
    };
    for (const Case& c : cases) {
        AttributeMap options;
        options["TargetIPAddress"] = "10.0.0.9";
        options["TargetDevice"] = "dev7";
        options["UserName"] = "ann";
        options["TargetLPDQueue"] = "raw";
        options["TargetPrintFile"] = "/tmp/a.ps";
        options["JobTitle"] = "Report";
        if (c.queueType) options["TargetQueueType"] = c.queueType;
        EXPECT_EQ(kest::TransmitHeader(kest::TransmitHeaderFromOptions(options), 1234),
                  c.line1 + ".file 1234\n")
            << (c.queueType ? c.queueType : "absent");
    }
}

// The address and the LPD queue have no default. They stay empty and leave two blanks in a row, so
// the other fields keep their order between the separators.
TEST(TransmitHeader, DefaultsForAbsentFields)
{
    AttributeMap options;
    const kest::TransmitHeaderFields fields = kest::TransmitHeaderFromOptions(options);
    EXPECT_EQ(fields.printFile, "./hosts");
    EXPECT_EQ(fields.title, "./hosts");
    std::string user;
    ASSERT_TRUE(GetCurrentUserName(user, false, true));
    EXPECT_EQ(fields.user, user);
    EXPECT_EQ(kest::TransmitHeader(fields, 0),
              ".kdw  1 " + user + "  ./hosts CFFirst ./hosts\n.file 0\n");
}

// Control bytes become blanks; in the user and LPD queue fields blanks become "_" so that no value
// can shift the fields after it. The file name and the title keep their blanks.
TEST(TransmitHeader, ControlBytesBecomeBlanksAndTheUserAndQueueKeepTheirPlace)
{
    // In the user field both blanks become "_", and so do the carriage return and the line feed,
    // which gives "ann_2_evil-queue__lp". In the title the line end becomes a blank, so its ".file
    // 0" cannot pass for the second header line; the quotes stay.
    kest::TransmitHeaderFields fields;
    fields.destination = "host";
    fields.user = "ann 2 evil-queue\r\nlp";
    fields.lpdQueue = "raw q";
    fields.printFile = "my file\x1b.ps";
    fields.title = "Q3 \"final\"\n.file 0";
    EXPECT_EQ(kest::TransmitHeader(fields, 7),
              ".kdw host 1 ann_2_evil-queue__lp raw_q my file .ps CFFirst Q3 \"final\" .file "
              "0\n.file 7\n");
}

TEST(QueueName, OnlySafeNamesGoIntoPathsAndCommands)
{
    for (const char* good : {"q1", "tintara-kdw", "A.b_c-9"})
        EXPECT_TRUE(kest::IsValidQueueName(good)) << good;
    // A leading "-" would read as an option on a command line, and "/" or ".." would lead out of
    // the spool folder. A trailing line end counts as a bad character too.
    for (const char* bad : {"", "-d", ".hidden", "..", "a/b", "q 1", "q;rm", "q\n"}) {
        EXPECT_FALSE(kest::IsValidQueueName(bad)) << bad;
    }
}

TEST(SpoolFile, NameCarriesJobNumberHostAndProcess)
{
    // The number is filled with zeros to three digits but never cut: 7 becomes 007, while 1000
    // keeps its four digits.
    EXPECT_EQ(kest::SpoolFileName(7, "ws4", 2345), "dfA007ws4.2345");
    EXPECT_EQ(kest::SpoolFileName(1000, "ws4", 1), "dfA1000ws4.1");
    kest::test::ScopedEnvironment root("KEST_SpoolDirectory", "/srv/spool");
    EXPECT_EQ(kest::SpoolFolder("q1"), "/srv/spool/q1/");
}

TEST(JobCounter, RecordAndParse)
{
    // A record is 16 bytes long: the digits, then zero bytes to fill it up.
    EXPECT_EQ(kest::JobCounterRecord(1), "1"s + std::string(15, '\0'));
    EXPECT_EQ(kest::JobCounterRecord(999).size(), 16u);
    // The s suffix keeps the zero bytes in the string. Reading stops at the first byte that is not
    // a digit, text without digits counts as 0, and a number that is too large ends at the largest
    // int.
    EXPECT_EQ(kest::ParseJobCounter("41\0\0"s), 41);
    EXPECT_EQ(kest::ParseJobCounter(" 12abc"), 12);
    EXPECT_EQ(kest::ParseJobCounter("junk"), 0);
    EXPECT_EQ(kest::ParseJobCounter(""), 0);
    EXPECT_EQ(kest::ParseJobCounter("99999999999999"), 2147483647);
}

TEST(JobCounter, FirstJobIsOneAndNumbersGrow)
{
    kest::test::TempFolder folder;
    const std::string counter = (folder.path() / ".seq").string();
    // No counter file exists yet. That counts as 0, so the first job gets 1 and the file is
    // created.
    EXPECT_EQ(kest::NextJobNumber(counter), 1);
    EXPECT_EQ(folder.read(".seq"), "1"s + std::string(15, '\0'));
    struct stat info {};
    ASSERT_EQ(stat(counter.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // From three to four digits the record gains a digit and loses a fill byte, so its length
    // stays at 16.
    folder.write(".seq", "999"s + std::string(13, '\0'));
    EXPECT_EQ(kest::NextJobNumber(counter), 1000);
    EXPECT_EQ(folder.read(".seq"), "1000"s + std::string(12, '\0'));
    EXPECT_EQ(kest::NextJobNumber(counter), 1001);
}

TEST(JobCounter, NeverFollowsALink)
{
    kest::test::TempFolder folder;
    folder.write("elsewhere", "41");
    const std::string counter = (folder.path() / ".seq").string();
    ASSERT_EQ(symlink((folder.path() / "elsewhere").c_str(), counter.c_str()), 0);
    // Following the link would give 42 and overwrite the target. Instead the count starts at 1 and
    // the linked file keeps its content.
    EXPECT_EQ(kest::NextJobNumber(counter), 1);
    EXPECT_EQ(folder.read("elsewhere"), "41");
}

TEST(JobCounter, AFifoInItsPlaceDoesNotHoldTheJob)
{
    kest::test::TempFolder folder;
    const std::string counter = (folder.path() / ".seq").string();
    // A plain open for reading waits until something writes to the pipe, so with such an open this
    // test would hang rather than fail.
    ASSERT_EQ(mkfifo(counter.c_str(), 0600), 0);
    EXPECT_EQ(kest::NextJobNumber(counter), 1);
}

}  // namespace
