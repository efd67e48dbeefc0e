// The LAN fax job encodings as pure builders: the attribute lines of the plugins and of
// liblanfax, the PJL direct-fax job of libKSTarn and the cover sheet's header.
#include <olderplugin/FaxJobLines.h>

#include <gtest/gtest.h>
#include <kestrun/FaxCoverPage.h>
#include <libxml/parser.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/TicketComments.h>
#include <testsupport/ScopedEnvironment.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

using kest::test::ScopedEnvironment;
using older::FaxAppend;

// Runs the pieces together in order and drops how each is to be appended. A searched text may
// therefore span two pieces, such as a phone line followed by the frame's first line. Tests that
// care about the piece boundaries or the append kind compare the pieces themselves.
std::string Joined(const older::FaxPieces& pieces)
{
    std::string text;
    for (const older::FaxPiece& piece : pieces) text += piece.text;
    return text;
}

// The base job that the attribute tests change one thing at a time. Zero is an option index and
// not "off": cover sheet 0 writes FALSE, while confirmation 0 writes TRUE. The single recipient
// has an empty mailbox, which writes no mailbox line.
older::FaxAttributeJob EveryOptionZero()
{
    older::FaxAttributeJob job;
    job.coverSheet = job.confirmation = job.resolution = job.speed = 0;
    job.recipients = {{"551", ""}};
    return job;
}

TEST(FaxAttributeLines, EveryOptionZeroAndOneRecipient)
{
    const older::FaxPieces pieces =
        older::FaxAttributeLines(EveryOptionZero(), older::kLanFaxLibraryFaxLines);
    // Compares grouping, append kind and line ends as well as the text. Confirmation, resolution
    // and speed share one piece, the phone line is the only character text, and the job type line
    // ends in a bare \n where the others end in \r\n. The frame is written even with no card to
    // put in it.
    const older::FaxPieces expected = {
        {FaxAppend::TextObject, "%%OID_ATT_FAX_COVER_SHEET FALSE;\r\n"},
        {FaxAppend::TextObject, "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n"},
        {FaxAppend::TextObject,
         "%%OID_ATT_FAX_CONFIRMATION_SHEET TRUE;\r\n"
         "%%OID_ATT_FAX_RESOLUTION 0;\r\n"
         "%%OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_FORCED_4800;\r\n"},
        {FaxAppend::CharacterText, "%%OID_ATT_FAX_DESTINATION_PHONE \"551\";\r\n"},
        {FaxAppend::TextObject, "%%CVQbegin\r\n"},
        {FaxAppend::TextObject, "%%CVQend\r\n"},
    };
    EXPECT_EQ(pieces, expected);
    // The options alone stop before the frame.
    EXPECT_EQ(older::FaxOptionLines(EveryOptionZero(), older::kLanFaxLibraryFaxLines),
              older::FaxPieces(expected.begin(), expected.begin() + 4));
}

TEST(FaxAttributeLines, TheChoicesAndTheTwoTables)
{
    // Each row makes one change to the base job, then names a text that must appear and one that
    // must not. The second text catches a line that was added beside the old one instead of
    // replacing it. The resolution rows show that the option index is not the number written: 0, 1
    // and 2 give 0, 2 and 1, and index 3 gives no resolution line while the speed line after it
    // still appears.
    const struct {
        const char* name;
        std::function<void(older::FaxAttributeJob&)> change;
        // A reference, so the row compares against the shared table itself. The library and plugin
        // tables differ on an unlisted option, as the rows with option 2 show.
        const older::FaxLineTables& tables;
        const char* present;  // a text the lines hold
        const char* absent;   // one they do not
    } cases[] = {
        {"Superfine", [](auto& job) { job.resolution = 1; }, older::kLanFaxLibraryFaxLines,
         "%%OID_ATT_FAX_RESOLUTION 2;\r\n", "RESOLUTION 0"},
        {"Fine", [](auto& job) { job.resolution = 2; }, older::kLanFaxLibraryFaxLines,
         "%%OID_ATT_FAX_RESOLUTION 1;\r\n", "RESOLUTION 0"},
        {"no such resolution", [](auto& job) { job.resolution = 3; }, older::kLanFaxLibraryFaxLines,
         "G3_FORCED_4800", "RESOLUTION"},
        {"speed 2", [](auto& job) { job.speed = 2; }, older::kLanFaxLibraryFaxLines,
         "%%OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_AUTO;\r\n", "4800"},
        {"cover sheet", [](auto& job) { job.coverSheet = 1; }, older::kLanFaxLibraryFaxLines,
         "%%OID_ATT_FAX_COVER_SHEET TRUE;\r\n", "FALSE"},
        {"no confirmation", [](auto& job) { job.confirmation = 1; }, older::kLanFaxLibraryFaxLines,
         "%%OID_ATT_FAX_CONFIRMATION_SHEET FALSE;\r\n", "TRUE"},
        // An option the library's dialog does not list writes no line; the plugins say FALSE.
        {"library: cover option 2", [](auto& job) { job.coverSheet = 2; },
         older::kLanFaxLibraryFaxLines, "JOB_TYPE", "COVER_SHEET"},
        {"plugin: cover option 2", [](auto& job) { job.coverSheet = 2; }, older::kPluginFaxLines,
         "%%OID_ATT_FAX_COVER_SHEET FALSE;\r\n", "COVER_SHEET TRUE"},
        {"library: confirmation 2", [](auto& job) { job.confirmation = 2; },
         older::kLanFaxLibraryFaxLines, "RESOLUTION", "CONFIRMATION"},
        {"plugin: confirmation 2", [](auto& job) { job.confirmation = 2; }, older::kPluginFaxLines,
         "%%OID_ATT_FAX_CONFIRMATION_SHEET FALSE;\r\n", "SHEET TRUE"},
        {"dialing prefix",
         [](auto& job) {
             // The prefix and the number are joined by a comma inside one quoted value, so "9" and
             // "5551234567" give "9,5551234567".
             job.dialingPrefix = "9";
             job.recipients = {{"5551234567", ""}};
         },
         older::kLanFaxLibraryFaxLines, "%%OID_ATT_FAX_DESTINATION_PHONE \"9,5551234567\";\r\n",
         "MAILBOX"},
        {"mailboxes",
         [](auto& job) {
             // Replaces the base recipient, so "551" must be gone. A mailbox line follows the
             // phone line of its own recipient. The second recipient has no mailbox, so its phone
             // line is followed directly by the frame.
             job.recipients = {{"1", "12"}, {"2", ""}};
         },
         older::kLanFaxLibraryFaxLines,
         "%%OID_ATT_FAX_DESTINATION_PHONE \"1\";\r\n%%OID_ATT_FAX_MAILBOX \"12\";\r\n"
         "%%OID_ATT_FAX_DESTINATION_PHONE \"2\";\r\n%%CVQbegin",
         "551"},
        {"send at",
         [](auto& job) {
             // The stamp is copied as given, after the last recipient and before the frame. The
             // absent "\n\n" shows that no blank line slips in around it.
             job.sendAt = true;
             job.sendStamp = "20261231120000";
         },
         older::kLanFaxLibraryFaxLines,
         "\"551\";\r\n%%OID_ATT_JOB_FAX_AFTER \"20261231120000\";\r\n%%CVQbegin", "\n\n"},
        {"credit card in the frame", [](auto& job) { job.creditCard = "4111"; },
         older::kLanFaxLibraryFaxLines,
         "%%CVQbegin\r\n%%OID_ATT_CREDIT_CARD \"4111\";\r\n%%CVQend\r\n", "@PJL"},
        // Quoted values cannot end their quotes or the line.
        {"quoted values",
         [](auto& job) {
             // Quotes and control bytes are dropped from each value and the rest closes up: the
             // prefix becomes 9, the number 55, the mailbox 12 and the card 4111. A quote or line
             // end left in would turn the rest of the value into job text of its own.
             job.dialingPrefix = "9\"\r";
             job.recipients = {{"5\n5", "1\"2\x01"}};
             job.creditCard = "41\"11\r\n";
         },
         older::kLanFaxLibraryFaxLines,
         "PHONE \"9,55\";\r\n%%OID_ATT_FAX_MAILBOX \"12\";\r\n%%CVQbegin\r\n"
         "%%OID_ATT_CREDIT_CARD \"4111\";\r\n",
         "\x01"},
    };
    for (const auto& c : cases) {
        // A fresh job for each row, so one row's change cannot reach the next.
        older::FaxAttributeJob job = EveryOptionZero();
        c.change(job);
        const std::string lines = Joined(older::FaxAttributeLines(job, c.tables));
        // These are expectations and not assertions, so a failing row prints its lines and the
        // remaining rows still run.
        EXPECT_NE(lines.find(c.present), std::string::npos) << c.name << ":\n" << lines;
        EXPECT_EQ(lines.find(c.absent), std::string::npos) << c.name << ":\n" << lines;
    }
}

TEST(FaxAttributeLines, PjlModeEndsWithTheCardAndHasNoFrame)
{
    older::FaxAttributeJob job = EveryOptionZero();
    // In this mode the lines start with linePrefix in place of "%%", and the card line comes last
    // with no begin and end lines around it.
    job.pdlMode = 2;
    job.linePrefix = "@PJL COMMENT ";
    job.creditCard = "4111";
    const older::FaxPieces pieces = older::FaxAttributeLines(job, older::kLanFaxLibraryFaxLines);
    // Must stop the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.back(), (older::FaxPiece{FaxAppend::TextObject,
                                              "@PJL COMMENT OID_ATT_CREDIT_CARD \"4111\";\r\n"}));
    const std::string lines = Joined(pieces);
    EXPECT_EQ(lines.find("CVQ"), std::string::npos) << lines;
    // rfind with position 0 can only match at the start, so this checks that the text begins with
    // the cover sheet line. The same idiom is used for the other "starts with" checks below.
    EXPECT_EQ(lines.rfind("@PJL COMMENT OID_ATT_FAX_COVER_SHEET FALSE;\r\n", 0), 0u);
}

// Option 0 for both gives the normal resolution at 200 and confirmation ON. There are no
// recipients and no send time, so those lines are absent until a test adds them.
older::DirectFaxJob DirectFaxDefaults()
{
    older::DirectFaxJob job;
    job.resolution = 0;
    job.confirmation = 0;
    return job;
}

TEST(DirectFax, TheJobWithoutRecipients)
{
    // The resolution and its @FARE attribute form one piece, so they are added or left out
    // together. Without recipients no @FAEN line is written, and the job still has its other four
    // pieces.
    const older::FaxPieces expected = {
        {FaxAppend::TextObject, "@PJL JOB MODE=DIRECTFAX\n@PJL SET COPIES=1\n"},
        {FaxAppend::TextObject, "@PJL SET RESOLUTION=200\n@PJL SET JOBATTR=\"@FARE=NORMAL\"\n"},
        {FaxAppend::TextObject, "@PJL SET JOBATTR=\"@TRRE=ON\"\n"},
        {FaxAppend::TextObject, "@PJL SET JOBATTR=\"@TXHE=ON\"\n"},
    };
    EXPECT_EQ(older::DirectFaxLines(DirectFaxDefaults()), expected);
}

TEST(DirectFax, RecipientLines)
{
    // The key that scrambles the passcode comes from the environment, so it is fixed here to make
    // the expected text predictable. It has to be set before the first line with a passcode is
    // built.
    ScopedEnvironment key("KEST_OlderPassCodeKey", "01020304");
    const struct {
        const char* number;
        // Written after a 4 and padded with zeros to at least four digits: "12" gives {40012} and
        // "3" gives {40003}. A longer one is kept whole, so "12345" gives {412345}. An empty one
        // writes no group.
        const char* mailbox;
        // Joined to the number by a hyphen, unlike the comma of the attribute lines. The rows that
        // have one also end with {59}, and the rows without it do not.
        const char* dialing;
        const char* passcode;
        const char* speed;
        const char* line;
    } cases[] = {
        {"5551234567", "12", "9", "", "{33}",
         "@PJL SET JOBATTR=\"@FAEN=9-5551234567{20}{33}{40012}{59}\"\n"},
        {"5551234567", "12345", "", "", "{30}",
         "@PJL SET JOBATTR=\"@FAEN=5551234567{20}{30}{412345}\"\n"},
        // Before the fax window's OK the session has no speed code.
        {"1", "", "", "", "", "@PJL SET JOBATTR=\"@FAEN=1{20}\"\n"},
        // "1234" scrambled with 01 02 03 04 is "0000".
        {"1", "", "", "1234", "{34}", "@PJL SET JOBATTR=\"@FAEN=1{20}{34}{6MDAwMA==}\"\n"},
        // Values that would end the quotes or the line lose those bytes.
        {"1\"\r\n2", "3\x7f", "9\"", "", "{30}",
         "@PJL SET JOBATTR=\"@FAEN=9-12{20}{30}{40003}{59}\"\n"},
    };
    for (const auto& c : cases) {
        // The speed code goes before the number in the call, though the rows list it last. All of
        // these arguments are text, so swapping two would still compile and only the expected line
        // would show it.
        EXPECT_EQ(older::DirectFaxRecipientLine("@PJL ", c.speed, c.number, c.mailbox, c.dialing,
                                                c.passcode),
                  c.line);
    }
    // Recipient lines go between the job's opening piece and the resolution. Two recipients turn
    // the four pieces into six: the opening at 0, the recipients at 1 and 2, the resolution at 3.
    older::DirectFaxJob job = DirectFaxDefaults();
    job.recipients = {{"1", ""}, {"2", ""}};
    job.sendSpeedCode = "{30}";
    const older::FaxPieces pieces = older::DirectFaxLines(job);
    // The indexes below depend on this size, so a mismatch ends the test before they are read.
    ASSERT_EQ(pieces.size(), 6u);
    EXPECT_EQ(pieces[1], (older::FaxPiece{FaxAppend::CharacterText,
                                          "@PJL SET JOBATTR=\"@FAEN=1{20}{30}\"\n"}));
    EXPECT_EQ(pieces[2].append, FaxAppend::CharacterText);
    EXPECT_EQ(pieces[3].text.rfind("@PJL SET RESOLUTION=200\n", 0), 0u);
}

TEST(DirectFax, ResolutionSendTimeAndConfirmation)
{
    const struct {
        const char* name;
        std::function<void(older::DirectFaxJob&)> change;
        const char* present;
        // Chosen so that a longer value is not mistaken for a shorter one. ONERROR itself begins
        // with ON, so that row excludes TRRE=ON together with its closing quote, while the OFF row
        // can exclude plain TRRE=ON.
        const char* absent;
    } cases[] = {
        {"fine", [](auto& job) { job.resolution = 1; },
         "RESOLUTION=200\n@PJL SET JOBATTR=\"@FARE=FINE\"", "NORMAL"},
        {"superfine", [](auto& job) { job.resolution = 2; },
         "RESOLUTION=400\n@PJL SET JOBATTR=\"@FARE=SUPERFINE\"", "NORMAL"},
        {"ultrafine", [](auto& job) { job.resolution = 3; },
         "RESOLUTION=600\n@PJL SET JOBATTR=\"@FARE=ULTRAFINE\"", "NORMAL"},
        {"no such resolution", [](auto& job) { job.resolution = 4; }, "@TRRE=ON", "RESOLUTION"},
        {"noon",
         [](auto& job) {
             // Only the PM switch separates this from the midnight row. With the hour left as the
             // job starts, PM gives 12:00 and AM gives 00:00. The expected text also fixes the
             // order: the send time follows the resolution and precedes the confirmation.
             job.sendAt = true;
             job.sendPm = true;
         },
         "@FARE=NORMAL\"\n@PJL SET JOBATTR=\"@DESE=12:00\"\n@PJL SET JOBATTR=\"@TRRE", "DATE"},
        {"midnight", [](auto& job) { job.sendAt = true; }, "\"@DESE=00:00\"", "12:00"},
        {"half past one",
         [](auto& job) {
             // An afternoon hour moves to the 24-hour clock: hour 1 with PM becomes 1 + 12 = 13,
             // giving 13:30.
             job.sendAt = true;
             job.sendHour = 1;
             job.sendMinute = 30;
             job.sendPm = true;
         },
         "\"@DESE=13:30\"", "01:30"},
        {"five past midnight",
         [](auto& job) {
             // Hour and minute are both padded to two digits, so minute 5 is written as 00:05.
             job.sendAt = true;
             job.sendMinute = 5;
         },
         "\"@DESE=00:05\"", "12:05"},
        {"send now", [](auto& job) { job.sendHour = 3; }, "@FARE=NORMAL", "DESE"},
        {"on error", [](auto& job) { job.confirmation = 1; }, "\"@TRRE=ONERROR\"", "TRRE=ON\""},
        {"never", [](auto& job) { job.confirmation = 2; }, "\"@TRRE=OFF\"", "TRRE=ON"},
        {"no such confirmation", [](auto& job) { job.confirmation = 3; }, "@TXHE=ON", "TRRE"},
    };
    for (const auto& c : cases) {
        older::DirectFaxJob job = DirectFaxDefaults();
        c.change(job);
        const std::string lines = Joined(older::DirectFaxLines(job));
        EXPECT_NE(lines.find(c.present), std::string::npos) << c.name << ":\n" << lines;
        EXPECT_EQ(lines.find(c.absent), std::string::npos) << c.name << ":\n" << lines;
    }
    EXPECT_STREQ(older::DirectFaxSpeedCode(0), "{30}");
    EXPECT_STREQ(older::DirectFaxSpeedCode(1), "{33}");
    EXPECT_STREQ(older::DirectFaxSpeedCode(2), "{34}");
    // An index outside the known three falls back to the code of index 0, so a recipient line
    // still gets a speed.
    EXPECT_STREQ(older::DirectFaxSpeedCode(7), "{30}");
}

TEST(DirectFax, APasscodeOfAnyLengthIsScrambledAndEncoded)
{
    ScopedEnvironment key("KEST_OlderPassCodeKey", "01020304");
    // Each byte is combined by exclusive or with the key byte at its place, then the result is
    // Base64 encoded. '1' is 0x31, and 0x31 with 0x01 gives 0x30, which is '0'; the other three
    // digits give '0' too. The four bytes "0000" encode as MDAwMA==.
    EXPECT_EQ(older::ScrambledFaxPasscode("1234"), "MDAwMA==");
    EXPECT_EQ(older::ScrambledFaxPasscode("aaaa"), "YGNiZQ==");
    // An empty passcode stays empty and gives no padding or other output.
    EXPECT_EQ(older::ScrambledFaxPasscode(""), "");
    // Past the 45 characters a 64-byte buffer holds: still scrambled ("0000" per group of
    // four "1234"), never sent in clear.
    std::string longCode;
    // Sixty characters. The four-byte key repeats, so each "1234" becomes "0000" and the scrambled
    // text is sixty zeros.
    for (int i = 0; i < 15; ++i) longCode += "1234";
    const std::string line = older::DirectFaxRecipientLine("@PJL ", "{30}", "1", "", "", longCode);
    EXPECT_EQ(line.find("1234"), std::string::npos) << line;
    std::string encoded;
    // Sixty bytes are exactly twenty groups of three, so the encoding is twenty times "MDAw" with
    // no "=" at the end.
    for (int i = 0; i < 20; ++i) encoded += "MDAw";  // "000" each
    EXPECT_EQ(older::ScrambledFaxPasscode(longCode), encoded);
}

// A recipient with a name alone, for the rows where names are joined or escaped and the other
// details do not matter.
older::CoverSheetRecipient Named(const char* name)
{
    older::CoverSheetRecipient recipient;
    recipient.name = name;
    return recipient;
}

// Every sender field is filled but showSender is left as the job starts, so an empty SenderName in
// a test comes from the switch and not from missing data. The date and time parts are text and
// keep their leading zeros.
older::CoverSheetJob CoverSheet()
{
    older::CoverSheetJob job;
    job.senderName = "Bob";
    job.senderOrganization = "North";
    job.senderPhone = "1";
    job.senderFaxNumber = "2";
    job.senderEmail = "b@n";
    job.year = "2026";
    job.month = "12";
    job.day = "31";
    job.hour = "09";
    job.minute = "05";
    return job;
}

std::string Field(const std::string& header, const std::string& key)
{
    const std::string start = "       /" + key;
    const std::size_t at = header.find(start);
    if (at == std::string::npos) return "<none>";
    const std::size_t value = header.find_first_not_of(' ', at + start.size());
    return header.substr(value, header.find('\n', value) - value);
}

TEST(CoverSheet, RecipientAndSenderFields)
{
    // The fourth value is the one RecipientFax shows. Its brackets make the rows check that it is
    // escaped.
    const older::CoverSheetRecipient ann{"Ann", "South", "3", "(555) 4", "a@s"};
    const struct {
        const char* name;
        std::function<void(older::CoverSheetJob&)> change;
        const char* recipientName;
        const char* recipientFax;
        const char* senderName;
    } cases[] = {
        {"two names",
         [](auto& job) {
             // Several names share one string, separated by a comma and a blank. The fax number
             // belongs to a single recipient, so it stays empty here.
             job.recipients = {Named("Sales"), Named("Support")};
             job.showRecipients = true;
         },
         "(Sales, Support)", "()", "()"},
        {"one recipient, details off, sender on",
         [&ann](auto& job) {
             // The two switches are independent: the recipient's fields stay empty although a
             // recipient is present, while the sender is shown.
             job.recipients = {ann};
             job.showSender = true;
         },
         "()", "()", "(Bob)"},
        {"one recipient, details on",
         [&ann](auto& job) {
             job.recipients = {ann};
             job.showRecipients = true;
         },
         "(Ann)", "(\\(555\\) 4)", "()"},
        {"custom text",
         [&ann](auto& job) {
             // The custom text takes the place of the name only; the fax number still comes from
             // the recipient.
             job.recipients = {ann};
             job.showRecipients = job.customText = true;
             job.customRecipientText = "Team";
         },
         "(Team)", "(\\(555\\) 4)", "()"},
        // The plugins' sender block follows its switch for several recipients too; the
        // libraries' shows it to several recipients whatever the switch says.
        {"several, sender off",
         [](auto& job) {
             job.recipients = {Named("A"), Named("B")};
             job.showRecipients = true;
         },
         "(A, B)", "()", "()"},
        {"several, sender off, the libraries' rule",
         [](auto& job) {
             job.recipients = {Named("A"), Named("B")};
             job.showRecipients = job.senderWithSeveralRecipients = true;
         },
         "(A, B)", "()", "(Bob)"},
        {"one, sender off, the libraries' rule",
         [&ann](auto& job) {
             // The flag acts on the number of recipients. With just one, the sender still follows
             // its own switch, which is off.
             job.recipients = {ann};
             job.senderWithSeveralRecipients = true;
         },
         "()", "()", "()"},
        {"texts escaped",
         [](auto& job) {
             // Brackets and backslashes get a backslash before them. Bytes outside printable ASCII
             // become three octal digits: a newline is \012 and 0xe9 is \351. An unescaped bracket
             // could end the PostScript string early.
             job.recipients = {Named("a) (b \\")};
             job.showRecipients = job.showSender = true;
             job.senderName = "B\n\xe9";
         },
         "(a\\) \\(b \\\\)", "()", "(B\\012\\351)"},
    };
    for (const auto& c : cases) {
        older::CoverSheetJob job = CoverSheet();
        c.change(job);
        std::string header;
        ASSERT_TRUE(older::CoverSheetHeader(kest::kFaxCoverPageHeader, job, header)) << c.name;
        EXPECT_EQ(Field(header, "RecipientName"), c.recipientName) << c.name;
        EXPECT_EQ(Field(header, "RecipientFax"), c.recipientFax) << c.name;
        EXPECT_EQ(Field(header, "SenderName"), c.senderName) << c.name;
    }
}

TEST(CoverSheet, NamesNoteAndClock)
{
    older::CoverSheetJob job = CoverSheet();
    job.showRecipients = true;
    // Filled beforehand to show that a failed call empties the output and does not leave the
    // previous text in it.
    std::string header = "stale";
    // Details on without custom text or recipients: nothing to name, nothing built.
    EXPECT_FALSE(older::CoverSheetHeader(kest::kFaxCoverPageHeader, job, header));
    EXPECT_EQ(header, "");
    std::string names;
    EXPECT_FALSE(older::CoverSheetRecipientNames(job, names));

    // The names are cut to a limited length. The first two with their separators take 35
    // characters; the third, of two letters, no longer fits and is left out whole, while the
    // separator before it stays.
    for (const char* name : {"Alexander Graham", "Benedict Cumber", "Cy"}) {
        job.recipients.push_back(Named(name));
    }
    ASSERT_TRUE(older::CoverSheetRecipientNames(job, names));
    EXPECT_EQ(names, "Alexander Graham, Benedict Cumber, ");
    // With the details off the call succeeds with an empty text, though the job still has
    // recipients. That differs from the failure above, where details were asked for and there was
    // nothing to name. The header calls below rely on this setting.
    job.showRecipients = false;
    ASSERT_TRUE(older::CoverSheetRecipientNames(job, names));
    EXPECT_EQ(names, "");

    // The note keeps the session's wrapper; its text is escaped inside it.
    job.coverNote = " (Call (me) \\ now) ";
    // The hour is written without brackets, so other text in it would be read as PostScript. Only
    // the 9 reaches the header.
    job.hour = "9) show";
    ASSERT_TRUE(older::CoverSheetHeader(kest::kFaxCoverPageHeader, job, header));
    EXPECT_EQ(Field(header, "CoverNote"), "[ (Call \\(me\\) \\\\ now) ]");
    EXPECT_EQ(Field(header, "Year"), "2026");
    EXPECT_EQ(Field(header, "Hour"), "9");
    EXPECT_EQ(header.rfind("\n%!PS-Adobe-3.0\n%%Page: FaxCover 1\n%%BeginPageSetup\n", 0), 0u);
    // An empty note leaves an empty array, so the field is still present and valid.
    job.coverNote = "";
    ASSERT_TRUE(older::CoverSheetHeader(kest::kFaxCoverPageHeader, job, header));
    EXPECT_EQ(Field(header, "CoverNote"), "[]");
}

// Whether the text is one well-formed XML element, as a device's parser reads it.
bool WellFormed(const std::string& text)
{
    // The length is passed explicitly. Network access is off, and the parser's messages are
    // silenced because a malformed text is reported by the result.
    xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "ticket", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // A failed parse gives null, which xmlFreeDoc accepts.
    xmlFreeDoc(doc);
    return doc != nullptr;
}

// Ticket lines without their line prefix: the XML they carry.
std::string WithoutPrefix(const std::string& lines, const std::string& prefix)
{
    std::istringstream in(lines);
    std::string xml;
    for (std::string line; std::getline(in, line);) {
        // A line end that got through from a typed value would split its ticket line in two, and
        // the second half would lack the prefix. This check catches that before the XML is parsed.
        EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
        xml += line.substr(prefix.size()) + "\n";
    }
    return xml;
}

// What a user typed into a fax window or phonebook reaches the ticket as XML can carry it:
// control bytes dropped, a byte of no character a blank, valid UTF-8 and markup as before.
TEST(TicketXmlValue, ANameOrNumberNeverMakesTheTicketMalformed)
{
    // Each input beside its expected form. A tab, carriage return or newline is dropped like other
    // control bytes, though XML allows them. Invalid sequences give one blank per byte: the
    // surrogate's three bytes and the overlong two make five blanks.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"Ann\x01Lee", "AnnLee"},          {"\x1b[1mAnn", "[1mAnn"},
        {"Ann\xffLee", "Ann Lee"},       // a lone byte of no character
        {"Ren\xc3\xa9", "Ren\xc3\xa9"},  // valid UTF-8 as typed
        {"<&>", "&lt;&amp;&gt;"},          {"\"x\"\t\r\ny", "&quot;x&quot;y"},
        {"\xed\xa0\x80\xc0\xaf", "     "},  // a surrogate, an overlong "/"
        {"\xef\xbf\xbe", "   "},            // U+FFFE
    };
    const std::string prefix = "@PJL VRMK ";
    for (const auto& c : cases) {
        EXPECT_EQ(older::TicketXmlValue(c.typed), c.written) << c.typed;

        // The same text fills every value, so each place that writes one is tried with the same
        // difficult bytes.
        const std::string lines =
            older::VrmkFaxRecipientLines(prefix, c.typed, {c.typed, c.typed, c.typed});
        const std::string xml = WithoutPrefix(lines, prefix);
        // All recipient lines are parsed together, since they form a single element only once
        // joined. The hold line below is an element by itself.
        EXPECT_TRUE(WellFormed(xml)) << xml;
        const std::string value = c.written;
        // The search includes the bracket before the value and the closing tag after it, so the
        // whole content must match. The destination joins two values with a hyphen, each escaped
        // by the same rule.
        EXPECT_NE(xml.find(">" + value + "</recipient-name>"), std::string::npos) << xml;
        EXPECT_NE(xml.find(">" + value + "-" + value + "</destination-uri>"), std::string::npos)
            << xml;
        EXPECT_TRUE(WellFormed(WithoutPrefix(older::VrmkFaxHoldLine(prefix, c.typed), prefix)));

        // The recipient's own XML is built by separate code from the ticket lines, so it gets the
        // same inputs and must write the same escaped form.
        Solent5FaxRecipient recipient;
        ASSERT_TRUE(recipient.setRecipientData("RecipientName", c.typed));
        ASSERT_TRUE(recipient.setRecipientData("RecipientOrganization", c.typed));
        ASSERT_TRUE(recipient.setRecipientData("RecipientMailbox", c.typed));
        std::string data;
        ASSERT_TRUE(recipient.assembleXMLRecipientData(&data));
        EXPECT_TRUE(WellFormed(data)) << data;
        EXPECT_NE(data.find("<Name>" + value + "</Name>"), std::string::npos) << data;
    }
}

}  // namespace
