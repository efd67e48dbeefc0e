// Line A's print road builders against each model's profile: the ZOLT ticket line by line, the
// page-device command, the two paper size tables and the passcode scrambling.
#include <olderplugin/Ravel5FeatureCode.h>
#include <olderplugin/Ravel5Line.h>
#include <olderplugin/Ravel5PrintHost.h>

#include <gtest/gtest.h>

#include <testsupport/ScopedEnvironment.h>

#include <cstring>
#include <string>

namespace older::models {
// Namespace-scope const objects have internal linkage by default, so extern is what ties these
// declarations to the profiles defined with the models.
extern const Ravel5LineProfile kRavelR5;
extern const Ravel5LineProfile kTintaraT4;
}  // namespace older::models

namespace {

using namespace older::ravel5line;
using older::models::kRavelR5;
using older::models::kTintaraT4;

// A key under which each digit of "1234" scrambles to 0x30.
constexpr kest::PassCodeKey kTestKey{0x01, 0x02, 0x03, 0x04};

// The base job that most tests alter. The names and the key are set here and the rest stays at the
// struct's defaults, which the plain ticket test pins as Letter, automatic tray, one-sided and one
// copy. Changing a default in the struct therefore moves many expected texts at once.
Ravel5PrintChoice LetterJob()
{
    Ravel5PrintChoice choice;
    choice.baseName = "a.ps";
    choice.userName = "u";
    choice.key = kTestKey;
    return choice;
}

// Joins the client defaults and the job ticket and leaves the operator attributes out, so a search
// in the result can't match the job-name or file-name written there. It uses EXPECT rather than
// ASSERT because a fatal assertion needs a function returning void.
std::string JobTicket(const Ravel5LineProfile& profile, const Ravel5PrintChoice& choice)
{
    ZoltSections sections;
    EXPECT_TRUE(ZoltJobTicket(profile.print, choice, sections));
    return sections.clientDefaults + sections.jobTicket;
}

// Compares the three sections byte for byte, so element order, tabs and line ends are pinned as
// well as the values. The tests after it can then search for single lines.
TEST(LineAPrintRoad, TicketOfAPlainLetterJob)
{
    ZoltSections sections;
    ASSERT_TRUE(ZoltJobTicket(kRavelR5.print, LetterJob(), sections));
    EXPECT_EQ(sections.operatorAttributes,
              "<job-name syntax=\"name\" xml:space=\"preserve\">a.ps</job-name>\n"
              "<requesting-user-name syntax=\"name\" xml:space=\"preserve\">u"
              "</requesting-user-name>\n"
              "<file-name syntax=\"text\" xml:space=\"preserve\">a.ps</file-name>\n"
              "<document-format syntax=\"mimeMediaType\">application/postscript"
              "</document-format>\n");
    // The size is the Letter row of the paper table in hundredths of a millimetre, 21600 by 27900,
    // not the exact 21590 by 27940 that a custom 8.5 x 11 inch sheet gives. There is no media-type
    // line because the job leaves the paper type automatic.
    EXPECT_EQ(sections.clientDefaults,
              "<client-default-attributes-col syntax=\"collection\">\n"
              "<media-col syntax=\"collection\">\n"
              "\t<media-size syntax=\"collection\">\n"
              "\t\t<x-dimension syntax=\"integer\">21600</x-dimension>\n"
              "\t\t<y-dimension syntax=\"integer\">27900</y-dimension>\n"
              "\t</media-size>\n"
              "\t<input-tray syntax=\"keyword\">automatic</input-tray>\n"
              "\t<tray-feed syntax=\"keyword\">stack</tray-feed>\n"
              "</media-col>\n"
              "<print-quality-level syntax=\"keyword\">automatic</print-quality-level>\n"
              "<sides syntax=\"keyword\">one-sided</sides>\n"
              "</client-default-attributes-col>\n");
    // Saving, job sheets, separators and interleaved sheets are each written with the keyword none
    // when the job doesn't use them; they are not left out.
    EXPECT_EQ(sections.jobTicket,
              "<copies syntax=\"integer\">1</copies>\n"
              "<job-save-disposition syntax=\"collection\">\n"
              "\t<save-disposition syntax=\"keyword\">none</save-disposition>\n"
              "</job-save-disposition>\n"
              "<job-sheets-col syntax=\"collection\">\n"
              "\t<job-sheets syntax=\"keyword\">none</job-sheets>\n"
              "</job-sheets-col>\n"
              "<separator-sheets syntax=\"collection\">\n"
              "\t<separator-sheets-type syntax=\"keyword\">none</separator-sheets-type>\n"
              "</separator-sheets>\n"
              "<interleaved-sheets-col syntax=\"collection\">\n"
              "\t<interleaved-sheets-type syntax=\"keyword\">none</interleaved-sheets-type>\n"
              "</interleaved-sheets-col>\n");
}

// Each row: what the job changes, lines the ticket must hold and a text it must not.
TEST(LineAPrintRoad, TicketByChoice)
{
    // The changes are captureless lambdas, which convert to the plain function pointer in the
    // struct. A lambda that captured something would not compile here.
    struct Row {
        const char* what;
        void (*change)(Ravel5PrintChoice&);
        std::vector<std::string> present;
        const char* absent;
    };
    // The choices are table indexes, and an index outside its table has different results by
    // field: an empty keyword for the paper tray, no element for the quality, and tray-1 for a
    // separator tray.
    const Row rows[] = {
        {"bypass tray",
         [](Ravel5PrintChoice& c) { c.paperTray = 1; },
         {"\t<input-tray syntax=\"keyword\">bypass-tray</input-tray>\n",
          "\t<tray-feed syntax=\"keyword\">manual-check</tray-feed>\n"},
         "stack"},
        {"tray above the table: an empty keyword",
         [](Ravel5PrintChoice& c) { c.paperTray = 7; },
         {"\t<input-tray syntax=\"keyword\"></input-tray>\n"},
         nullptr},
        {"plain paper, two-sided, photographic",
         [](Ravel5PrintChoice& c) {
             // Index 1 is stationery for the type and long-edge binding for the sides. Index 3 is
             // the last quality in the Ravel R5's table, as the next row shows with 4.
             c.paperType = 1;
             c.duplex = 1;
             c.quality = 3;
         },
         {"\t<media-type syntax=\"keyword\">stationery</media-type>\n",
          "<sides syntax=\"keyword\">two-sided-long-edge</sides>\n",
          "<print-quality-level syntax=\"keyword\">photographic</print-quality-level>\n"},
         nullptr},
        {"quality and sides outside their tables",
         [](Ravel5PrintChoice& c) {
             // Quality 4 exists on the Tintara T4 but is past the end of the Ravel R5's table, so
             // the element disappears altogether and the printer gets no empty keyword.
             c.quality = 4;
             c.duplex = 3;
         },
         {},
         "print-quality-level"},
        {"proof without a window",
         [](Ravel5PrintChoice& c) {
             // The proof's job-name comes from proofName, here a full path, and not from baseName.
             // A proof also drops the save-disposition collection that a plain job writes with
             // none.
             c.jobType = 2;
             c.proofName = "/home/u/a.ps";
         },
         {"<proof-print syntax=\"collection\">\n",
          "\t<job-name syntax=\"name\" xml:space=\"preserve\">/home/u/a.ps</job-name>\n",
          "\t<proof-print-copies syntax=\"integer\">1</proof-print-copies>\n"},
         "save-disposition"},
        {"personal",
         [](Ravel5PrintChoice& c) { c.jobType = 3; },
         {"<job-hold-until syntax=\"keyword\">personal-release</job-hold-until>\n"},
         "save-disposition"},
        {"saved private",
         [](Ravel5PrintChoice& c) {
             // The passcode goes through the same scrambling as a secure job's: '1' is 0x31 and
             // the first key byte 0x01, giving 0x30, and so on for four digits. Searching for
             // "1234" afterwards shows that the plain digits are nowhere in the ticket.
             c.jobType = 4;
             c.personalShared = 1;
             c.savedName = "mine";
             c.savedPasscode = "1234";
         },
         {"\t<save-disposition syntax=\"keyword\">save-only</save-disposition>\n",
          "\t<save-info syntax=\"1setOf\">\n", "\t\t<value syntax=\"collection\">\n",
          "\t\t\t<save-context syntax=\"keyword\">private</save-context>\n",
          "\t\t\t<save-name syntax=\"name\" xml:space=\"preserve\">mine</save-name>\n",
          "\t\t\t<save-password syntax=\"octetString\">30303030</save-password>\n",
          "\t\t\t<save-password-encryption syntax=\"keyword\">wrafemx-oawwaq-9"
          "</save-password-encryption>\n"},
         "1234"},
        {"saved shared",
         [](Ravel5PrintChoice& c) {
             // personalShared stays at its default, which selects the public context. The absent
             // text "save-password" is also the start of "save-password-encryption", so one search
             // rules out both elements.
             c.jobType = 4;
             c.savedName = "ours";
         },
         {"\t\t\t<save-context syntax=\"keyword\">public</save-context>\n"},
         "save-password"},
        {"saved with another selection",
         [](Ravel5PrintChoice& c) {
             // With a selection that is neither shared nor personal the ticket has no
             // save-disposition at all, not even the none that a plain job carries.
             c.jobType = 4;
             c.personalShared = 2;
         },
         {},
         "save-disposition"},
        {"print-with: this job, a shared and a personal one",
         [](Ravel5PrintChoice& c) {
             // The number in each pair picks the context: 3 is the job being sent, which has no
             // saved name, so its value closes right after the context. 1 is a shared job with its
             // name, and 2 a personal one with its name and the scrambled passcode.
             c.jobType = 5;
             c.hasPrintWithList = true;
             c.printWith = {{"a.ps", 3}, {"ours", 1}, {"mine", 2}};
             c.printWithPasscode = "1234";
         },
         {"<job-print-with-saved-jobs syntax=\"1setOf\">\n",
          "\t<print-with-context syntax=\"keyword\">supplied-pdl</print-with-context>\n"
          "</value>\n",
          "\t<print-with-context syntax=\"keyword\">public</print-with-context>\n"
          "\t<save-name syntax=\"name\" xml:space=\"preserve\">ours</save-name>\n</value>\n",
          "\t<save-name syntax=\"name\" xml:space=\"preserve\">mine</save-name>\n"
          "\t<save-password syntax=\"octetString\">30303030</save-password>\n"},
         nullptr},
        {"print-with without its list",
         [](Ravel5PrintChoice& c) { c.jobType = 5; },
         {},
         "print-with"},
        {"covers first and last on pages per sheet",
         [](Ravel5PrintChoice& c) {
             // Cover trays count from zero without automatic or bypass entries, so 1 is tray-2.
             // The job's own paperTray has those two entries first, which makes tray-1 number 2
             // there.
             c.coverOption = 2;
             c.coverTray = 1;
         },
         {"<cover-front syntax=\"collection\">\n\t<cover-type syntax=\"keyword\">print-none"
          "</cover-type>\n\t<media-col syntax=\"collection\">\n\t\t<input-tray "
          "syntax=\"keyword\">tray-2</input-tray>\n\t</media-col>\n</cover-front>\n",
          "<cover-back syntax=\"collection\">\n"},
         nullptr},
        {"covers first and last on a booklet",
         [](Ravel5PrintChoice& c) {
             // The same cover option as in the row before, but a booklet gets the front cover
             // alone. Pages per sheet gets a front and a back.
             c.coverOption = 2;
             c.pageLayout = 1;
         },
         {"<cover-front syntax=\"collection\">\n"},
         "cover-back"},
        {"separator after every page from tray 3",
         [](Ravel5PrintChoice& c) {
             // Type 3 goes into the interleaved sheets while job-sheets stays none. The absent
             // "end-sheet" confirms that the separator is not also asked for at the job's end.
             // Tray 2 counts from zero and so becomes tray-3.
             c.separatorType = 3;
             c.separatorTray = 2;
         },
         {"\t<interleaved-sheets-type syntax=\"keyword\">blank-after"
          "</interleaved-sheets-type>\n<media-col syntax=\"collection\">\n\t\t<input-tray "
          "syntax=\"keyword\">tray-3</input-tray>\n\t</media-col>\n</interleaved-sheets-col>\n",
          "\t<job-sheets syntax=\"keyword\">none</job-sheets>\n"},
         "end-sheet"},
        {"separator at the job's end, tray out of range",
         [](Ravel5PrintChoice& c) {
             // Type 1 uses job-sheets instead of the interleaved sheets. Tray 9 is past the table
             // and falls back to tray-1, where a paper tray out of range would give an empty
             // keyword.
             c.separatorType = 1;
             c.separatorTray = 9;
         },
         {"\t<job-sheets syntax=\"keyword\">job-end-sheet</job-sheets>\n\t<media-col "
          "syntax=\"collection\">\n\t\t<input-tray syntax=\"keyword\">tray-1</input-tray>\n"},
         nullptr},
        {"a tray chosen in the advanced paper: the mismatch policy",
         [](Ravel5PrintChoice& c) {
             // The mismatch policy is tested together with a tray in the advanced paper; the plain
             // job's exact ticket has no such element.
             c.advPaperTray = 2;
             c.mismatch = 1;
         },
         {"<media-mismatch-size-policy syntax=\"keyword\">mismatch-size-clip-to-max-page"
          "</media-mismatch-size-policy>\n"},
         nullptr},
    };
    for (const Row& row : rows) {
        // Names the row in the failure output, since the assertions below are shared by the whole
        // table.
        SCOPED_TRACE(row.what);
        // A fresh job for each row keeps one row's changes from reaching the next.
        Ravel5PrintChoice choice = LetterJob();
        row.change(choice);
        const std::string ticket = JobTicket(kRavelR5, choice);
        // Each text is searched for on its own, so the order of separate entries is not checked.
        // Entries spanning several lines do pin how those lines follow one another.
        for (const std::string& line : row.present)
            EXPECT_NE(ticket.find(line), std::string::npos) << line << "\nin\n" << ticket;
        // The null test has to come first, because find on a null pointer is undefined behaviour.
        if (row.absent != nullptr) EXPECT_EQ(ticket.find(row.absent), std::string::npos) << ticket;
    }
}

TEST(LineAPrintRoad, SecureJobCarriesItsScrambledPasscodeOrIsRefused)
{
    Ravel5PrintChoice choice = LetterJob();
    choice.jobType = 1;
    choice.passcode = "1234";
    ZoltSections sections;
    ASSERT_TRUE(ZoltJobTicket(kRavelR5.print, choice, sections));
    // The scrambled passcode belongs to the operator attributes, not to the job ticket, which is
    // why this test looks at the sections separately instead of using JobTicket.
    EXPECT_NE(sections.operatorAttributes.find(
                  "<job-password syntax=\"octetString\">30303030</job-password>\n"
                  "<job-password-encryption syntax=\"keyword\">wrafemx-oawwaq-9"
                  "</job-password-encryption>\n"),
              std::string::npos);
    // A secure job, like a proof or a personal one, is written without the save-disposition
    // collection.
    EXPECT_EQ(sections.jobTicket.find("save-disposition"), std::string::npos);
    EXPECT_EQ(sections.operatorAttributes.find("1234"), std::string::npos);

    // Without the host's check a secure job could arrive with no passcode or a wrong one: it
    // must not go out unprotected.
    for (const char* passcode : {"", "123", "12345"}) {
        // Lengths 0, 3 and 5 lie around the four digits that were accepted above, so both a short
        // and a long passcode are refused.
        choice.passcode = passcode;
        EXPECT_FALSE(ZoltJobTicket(kRavelR5.print, choice, sections)) << passcode;
        // The sections still hold the successful ticket from above when the first refusal runs.
        // Finding them empty shows that a refusal clears them, so a caller that reused the object
        // has no earlier job's text left in it.
        EXPECT_TRUE(sections.operatorAttributes.empty());
        EXPECT_TRUE(sections.jobTicket.empty());
    }
}

TEST(LineAPrintRoad, TicketValuesAreEscaped)
{
    Ravel5PrintChoice choice = LetterJob();
    choice.baseName = "a&b <c>\"d\".ps";
    choice.userName = "plain user";
    std::string text;
    // Calls the operator attributes' builder directly, since the job and user names are written
    // there and the other two sections add nothing to this check.
    ASSERT_TRUE(ZoltOperatorAttributes(choice, text));
    EXPECT_NE(text.find(">a&amp;b &lt;c&gt;&quot;d&quot;.ps</job-name>"), std::string::npos);
    EXPECT_NE(text.find(">plain user</requesting-user-name>"), std::string::npos);
    // A file name holding bytes XML cannot carry: controls dropped, a broken byte a blank.
    choice.baseName =
        "r\x01"
        "e\x1b"
        "p\xff\xc3\xa9.ps";
    // The literal is in pieces because a hex escape takes as many hex digits as follow: "\x01e"
    // would be one character. 0x01 and 0x1b are dropped, 0xff can't occur in UTF-8 and becomes a
    // blank, and the valid pair c3 a9 is kept as it is.
    ASSERT_TRUE(ZoltOperatorAttributes(choice, text));
    EXPECT_NE(text.find(">rep \xc3\xa9.ps</job-name>"), std::string::npos) << text;
}

TEST(LineAPrintRoad, TintaraT4TicketUsesItsTypesAndQualities)
{
    Ravel5PrintChoice choice = LetterJob();
    // Both indexes are read from the Tintara T4's own tables, so the numbers can't be carried over
    // from the Ravel R5: photographic is quality 4 here and 3 there.
    choice.paperType = 12;
    choice.quality = 1;
    const std::string ticket = JobTicket(kTintaraT4, choice);
    EXPECT_NE(ticket.find(">stationery-reloaded</media-type>"), std::string::npos);
    EXPECT_NE(ticket.find(">fast-color</print-quality-level>"), std::string::npos);
    // Type 18 is past this model's media types and gives an empty keyword, as a tray out of range
    // does. Quality 4 is still inside its table.
    choice.paperType = 18;
    choice.quality = 4;
    const std::string above = JobTicket(kTintaraT4, choice);
    EXPECT_NE(above.find("\t<media-type syntax=\"keyword\"></media-type>\n"), std::string::npos);
    EXPECT_NE(above.find(">photographic</print-quality-level>"), std::string::npos);
}

TEST(LineAPrintRoad, EncryptPasswordWithTheSettingsKey)
{
    // EncryptPassword takes no key argument and finds it through the environment. The hex text
    // spells the same four bytes as kTestKey, so "1234" scrambles to the same digits as in the
    // tickets. The variable has to stay set until the loop has ended.
    const kest::test::ScopedEnvironment key("KEST_PassCodeKey", "01020304");
    struct Row {
        const char* passcode;
        const char* scrambled;
    };
    // A byte below 0x10 is one digit, one of 0x80 and up eight from "ffffff".
    for (const Row& row :
         {Row{"", ""}, Row{"1234", "30303030"}, Row{"\x0b", "a"}, Row{"\x81", "ffffff80"}}) {
        // The scrambling works in place and the text grows: one byte can become eight characters.
        // The buffer is therefore much larger than the passcode, and its full size is passed
        // instead of the text's length.
        char buffer[68] = {};
        std::strcpy(buffer, row.passcode);
        EncryptPassword(buffer, sizeof buffer);
        // With the first key byte 0x01, 0x0b turns into 0x0a, printed as "a" without a leading
        // zero. 0x81 turns into 0x80, a negative value when held in a signed char, and prints as
        // the 32-bit ffffff80.
        EXPECT_STREQ(buffer, row.scrambled) << row.scrambled;
    }
}

// The end of both exact commands below. The PostScript fetches the device's current details,
// copies them into a new dictionary and puts the two entries into that copy, so settings it
// doesn't name are carried over. The one-entry dictionary grows as needed under Language Level 2.
constexpr const char* kQualityAutomatic =
    "/PostRenderingEnhance true /PostRenderingEnhanceDetails currentpagedevice 1 index get 1 dict "
    "copy dup /Type 33 put dup /OutputMode (automatic) put\n\n";

TEST(LineAPrintRoad, PageDeviceCommand)
{
    Ravel5PrintChoice choice = LetterJob();
    // Type 1 is stationery, as in the ticket. Tray 2 is tray-1, because automatic and the bypass
    // take numbers 0 and 1.
    choice.paperType = 1;
    choice.paperTray = 2;
    EXPECT_EQ(PostscriptMediaCommand(kRavelR5.print, choice),
              std::string("<< /PageSize [612 792] /CustomPageSize false\n\n"
                          "/MediaType (stationery)\n\n"
                          "(tray-1) corvane$MediaInputTray\n\n"
                          "/Duplex false /Tumble false\n\n") +
                  kQualityAutomatic + ">> setpagedevice");

    // Automatic type and tray: no media type, the automatic tray; the bypass is fed by hand.
    choice.paperType = 0;
    choice.paperTray = 0;
    std::string command = PostscriptMediaCommand(kRavelR5.print, choice);
    EXPECT_EQ(command.find("/MediaType"), std::string::npos);
    EXPECT_NE(command.find("(automatic) corvane$MediaInputTray"), std::string::npos);
    choice.paperTray = 1;
    EXPECT_NE(PostscriptMediaCommand(kRavelR5.print, choice).find("(manual-check)"),
              std::string::npos);

    // The custom size, 210 x 297 mm.
    choice.paperSize = kRavelR5.common.customSizeIndex;
    // The first member is the unit, 1 for millimetres and 0 for inches. These sides count only
    // because paperSize is set to the custom index.
    choice.custom = {1, 210.0f, 297.0f};
    command = PostscriptMediaCommand(kRavelR5.print, choice);
    // 210 mm is 595.27 points and 297 mm is 841.88, both cut down to whole points. The A4 row of
    // the table has 842, so the two routes to the same sheet differ by a point. rfind from
    // position 0 compares the command's start alone.
    EXPECT_EQ(command.rfind("<< /PageSize [595 841] /CustomPageSize true\n\n", 0), 0u) << command;
    // The Ravel R5 has no copies in its command, whatever the ticket.
    choice.jobTicket = 1;
    // The same jobTicket value makes the Tintara T4 write /NumCopies in the next test, so the
    // difference comes from the model's profile.
    EXPECT_EQ(PostscriptMediaCommand(kRavelR5.print, choice).find("/NumCopies"), std::string::npos);
}

TEST(LineAPrintRoad, TintaraT4CommandCarriesCopiesWithoutTicket)
{
    Ravel5PrintChoice choice = LetterJob();
    // With the value 1 the command itself has to carry the copies and collation; with 0, tested
    // further down, it leaves the copies out.
    choice.jobTicket = 1;
    choice.copies = 3;
    choice.collate = 1;
    EXPECT_EQ(PostscriptMediaCommand(kTintaraT4.print, choice),
              std::string("<< /PageSize [612 792] /CustomPageSize false\n\n"
                          "(automatic) corvane$MediaInputTray\n\n"
                          "/Duplex false /Tumble false\n\n") +
                  kQualityAutomatic + "/NumCopies 3\n\n/Collate true\n\n>> setpagedevice");
    // Zero copies is raised to 1, so the device is not asked for none. Collate 0 is written as an
    // explicit false.
    choice.copies = 0;
    choice.collate = 0;
    EXPECT_NE(PostscriptMediaCommand(kTintaraT4.print, choice)
                  .find("/NumCopies 1\n\n/Collate false\n\n>> setpagedevice"),
              std::string::npos);
    // A collate value other than 0 and 1 leaves the key out, so the device keeps its own setting.
    choice.collate = 2;
    EXPECT_EQ(PostscriptMediaCommand(kTintaraT4.print, choice).find("/Collate"), std::string::npos);
    choice.jobTicket = 0;
    EXPECT_EQ(PostscriptMediaCommand(kTintaraT4.print, choice).find("/NumCopies"),
              std::string::npos);
    // Its custom size is index 21.
    choice.paperSize = kTintaraT4.common.customSizeIndex;
    EXPECT_NE(PostscriptMediaCommand(kTintaraT4.print, choice).find("/CustomPageSize true"),
              std::string::npos);
}

TEST(LineAPrintRoad, PaperSizeTables)
{
    struct Model {
        const Ravel5LineProfile* profile;
        std::size_t rows;
    };
    for (const Model& model : {Model{&kRavelR5, 23}, Model{&kTintaraT4, 21}}) {
        const Ravel5PrintFacts& facts = model.profile->print;
        // An assertion that ends the test, because the cases below are built from the row count
        // and would mean nothing with another table.
        ASSERT_EQ(facts.paperSizes.size(), model.rows);
        // The custom size is the row after the table's last, where the common profile has it.
        EXPECT_EQ(model.profile->common.customSizeIndex, static_cast<int>(model.rows));
        // One custom paper per unit. They are also passed to the cases that name a table row,
        // which must ignore them.
        const CustomPaper inches{0, 8.5f, 11.0f};
        const CustomPaper millimetres{1, 210.0f, 297.0f};
        struct Case {
            int number;
            CustomPaper custom;
            int points[2];
            int hundredths[2];
        };
        const int custom = static_cast<int>(model.rows);
        // Letter shows which route was taken: the table has 21600 by 27900, while 8.5 x 11 inches
        // converts to 21590 by 27940. In points the two agree at 612 by 792, so there the fallback
        // and the custom size can't be told apart.
        const Case cases[] = {
            {0, inches, {595, 842}, {21000, 29700}},            // A4
            {1, inches, {612, 792}, {21600, 27900}},            // Letter
            {custom, inches, {612, 792}, {21590, 27940}},       // 8.5 x 11 in
            {custom, millimetres, {595, 841}, {21000, 29700}},  // 210 x 297 mm
            {-1, inches, {612, 792}, {21600, 27900}},           // before the table: Letter
            {custom + 1, inches, {612, 792}, {21600, 27900}},   // past the custom size: Letter
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.number);
            int width = 0;
            int height = 0;
            // The points lookup counts from one and the hundredths lookup from zero, hence the + 1
            // here and not below. Case -1 thus reaches the points lookup as 0.
            PaperSizeByPoints(facts, c.number + 1, c.custom, width, height);
            EXPECT_EQ(width, c.points[0]);
            EXPECT_EQ(height, c.points[1]);
            PaperSizeInHundredthsMM(facts, c.number, c.custom, width, height);
            EXPECT_EQ(width, c.hundredths[0]);
            EXPECT_EQ(height, c.hundredths[1]);
        }
        int width = 0;
        int height = 0;
        // The points table counts from one: number 0 is Letter.
        PaperSizeByPoints(facts, 0, inches, width, height);
        EXPECT_EQ(width, 612);
        EXPECT_EQ(height, 792);
    }
    // The ISO B5 sheet and the B5 envelope are the same size.
    EXPECT_EQ(kRavelR5.print.paperSizes[8].widthHmm, kRavelR5.print.paperSizes[16].widthHmm);
    EXPECT_EQ(kRavelR5.print.paperSizes[8].heightPoints,
              kRavelR5.print.paperSizes[16].heightPoints);
    // The Tintara T4's own rows.
    EXPECT_STREQ(kTintaraT4.print.paperSizes[3].name, "Index");
    EXPECT_EQ(kTintaraT4.print.paperSizes[3].widthHmm, 7600);
}

// The booklet's sheet: a fitted size wins; without one the job's own paper, custom at each
// model's custom index.
TEST(LineAPrintRoad, BookletTargetSheet)
{
    const CustomPaper millimetres{1, 210.0f, 297.0f};
    // fit counts from one, with 0 for no fitting, while adv is the job's paper counted from zero.
    // Fit 2 and adv 1 therefore both name Letter.
    struct Case {
        const Ravel5LineProfile* profile;
        int fit;
        int adv;
        BookletSheet sheet;
    };
    const int r5Custom = kRavelR5.common.customSizeIndex;
    const int t4Custom = kTintaraT4.common.customSizeIndex;
    // In both models the last table row is 297 by 684. The Ravel R5 reaches it as paper 22, one
    // before its custom index, and the Tintara T4 as fit 21, which is row 20 counted from zero. As
    // a fit, the custom index is thus an ordinary sheet.
    const Case cases[] = {
        {&kRavelR5, 2, r5Custom, {612, 792, false}},  // fitted to Letter, whatever the paper
        {&kRavelR5, 1, 1, {595, 842, false}},         // fitted to A4
        {&kRavelR5, 0, 0, {595, 842, false}},         // the job's A4
        {&kRavelR5, 0, r5Custom, {595, 841, true}},   // the job's custom paper
        {&kRavelR5, 0, r5Custom - 1, {297, 684, false}},
        {&kTintaraT4, 0, t4Custom, {595, 841, true}},
        {&kTintaraT4, 0, r5Custom, {612, 792, false}},  // past the T4's custom size: Letter
        {&kTintaraT4, t4Custom, 0, {297, 684, false}},  // its last fitted size, Com10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fit) + " " + std::to_string(c.adv));
        // The custom paper is passed in each case, but it sets the size only where the job's paper
        // is the model's custom index and nothing is fitted.
        const BookletSheet sheet = BookletTargetSheet(c.profile->print, c.fit, c.adv, millimetres);
        EXPECT_EQ(sheet.width, c.sheet.width);
        EXPECT_EQ(sheet.height, c.sheet.height);
        EXPECT_EQ(sheet.custom, c.sheet.custom);
    }
}

// The feature-code model's saved job blocks: the name only compared with the document's title,
// the personal passcode right-aligned over "0000"; both escaped as PostScript strings.
TEST(LineAFeatureCode, SavedJobBlocks)
{
    // The block runs under stopped. If it raised an error, this part reads the rest of the job
    // into a buffer until the end of the file and throws it away, so nothing prints with a job
    // type that could not be set.
    const std::string discard =
        "\t} stopped\n\t{\n\t/corvane$buffer 4096 string def\n\t{currentfile corvane$buffer "
        "readstring exch pop not {exit} if} loop\n\t} if\n\t} exec";
    // The document's title becomes the job name when it is not empty and differs from the saved
    // name. Then a string four longer than the job name is made and its first four places are
    // filled with "0000".
    const auto title = [](const std::string& name) {
        return "{\n\tcorvane$set_job_type {\n\tdscInfo /Title get dup (" + name +
               ") ne exch () ne and {\n\tuserdict /corvane$jobname dscInfo /Title get put\n\t} "
               "if\n\tcorvane$validate_jobname\n\tcorvane$jobname length 4 add string\n\tdup 0 "
               "(0000) putinterval\n\t";
    };
    // Puts the job name after those four places, so "mine" gives "0000mine", and hands the string
    // to setjobtype. The flag is cleared afterwards because the block's body runs only while it is
    // set.
    const std::string tail =
        "dup 4 corvane$jobname putinterval\n\t11 /RRCustomProcs /ProcSet findresource /setjobtype "
        "get exec\n\tuserdict /corvane$set_job_type false put\n\t} if\n";
    const std::string head = "{\n\t<< /DeferredMediaSelection true >> setpagedevice\n\t";
    FeatureCodeJob job;
    job.jobType = 4;
    job.savedName = "Q3 (draft)";
    std::string name;
    std::string code;
    ASSERT_TRUE(JobTypeFeatureCode(job, name, code));
    EXPECT_EQ(name, "Job Type:  Saved Print");
    // personalShared is still at its default, so this is the shared form: the four places keep
    // their zeros and no password is defined.
    EXPECT_EQ(code, head + title("Q3 \\(draft\\)") + tail + discard);

    job.personalShared = 1;
    job.savedPasscode = "12)4";
    ASSERT_TRUE(JobTypeFeatureCode(job, name, code));
    // The password starts at 4 minus its length. "12)4" has four characters and starts at 0, while
    // "12" would start at 2 and give "0012". The backslash added by the escaping is not part of
    // the PostScript string and doesn't count.
    EXPECT_EQ(code, head + "userdict /corvane$jobpassword (12\\)4) put\n\t" +
                        title("Q3 \\(draft\\)") +
                        "dup corvane$jobpassword dup length 4 sub neg exch putinterval\n\t" + tail +
                        discard);

    // Any other choice: the feature without a code, which the writer leaves out.
    job.personalShared = 2;
    ASSERT_TRUE(JobTypeFeatureCode(job, name, code));
    EXPECT_EQ(name, "Job Type:  Saved Print");
    EXPECT_EQ(code, "");
}

// Normal and unknown job types have no block; a secure job without a passcode is refused; the
// password string is as long as the unescaped name and five.
TEST(LineAFeatureCode, SecureNormalAndCopies)
{
    FeatureCodeJob job;
    std::string name;
    std::string code;
    for (int type : {0, 5, -1}) {
        job.jobType = type;
        // The call still succeeds: having no block for a type is not a refusal. Type 5, print-with
        // in the ticket, has none here.
        ASSERT_TRUE(JobTypeFeatureCode(job, name, code)) << type;
        EXPECT_EQ(name, "") << type;
    }
    job.jobType = 1;
    job.baseName = "a(b).ps";
    EXPECT_FALSE(JobTypeFeatureCode(job, name, code));
    // Ten digits are accepted here, whereas the ticket takes exactly four.
    job.passcode = "1234567890";
    ASSERT_TRUE(JobTypeFeatureCode(job, name, code));
    EXPECT_EQ(name, "Job Type:  Secure Print");
    // "a(b).ps" has seven characters, and seven and five make 12. Counting the escaped text would
    // give 14, since the two backslashes vanish when PostScript reads the string.
    EXPECT_NE(code.find("/corvane$password 12 string def\n"), std::string::npos) << code;
    EXPECT_NE(code.find("corvane$password 4 (a\\(b\\).ps) putinterval"), std::string::npos) << code;
    // Zero and negative counts are raised to 1 before the command is written.
    EXPECT_EQ(CopiesFeatureCode(0), "<< /NumCopies 1 >> setpagedevice");
    EXPECT_EQ(CopiesFeatureCode(-3), "<< /NumCopies 1 >> setpagedevice");
    EXPECT_EQ(CopiesFeatureCode(7), "<< /NumCopies 7 >> setpagedevice");
}

}  // namespace
