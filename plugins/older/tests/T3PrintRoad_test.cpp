// The ZOLT ticket as "@PJL VRMK" lines from a record of the job's choices: the operation
// attributes, the job ticket's groups by their tables, the accounting lines and the page set-up.
#include <olderplugin/TicketComments.h>
#include <olderplugin/VrmkLineTicket.h>

#include <algorithm>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using older::VrmkLine;
using older::VrmkTicketChoice;
using ::testing::HasSubstr;
using ::testing::Not;

// Expected texts are built with the same VrmkLine the ticket uses, so these tests pin elements,
// order and depth. The prefix, the tab per depth and the closing newline are pinned only where a
// test spells them out, as the first one does.
std::string Line(int depth, const std::string& element)
{
    return VrmkLine(depth, element);
}

TEST(VrmkLineTicket, OperationAttributesCarryTheSecurePasscodeScrambled)
{
    VrmkTicketChoice choice;
    choice.userName = "ann";
    choice.jobName = "job.ps";
    // Written out in full instead of through Line: a depth of 1 shows as one tab after the prefix,
    // and each line closes with a newline. Equality also proves that a choice with no passcode
    // writes nothing beyond the two names.
    EXPECT_EQ(older::VrmkOperationAttributes(choice),
              "@PJL VRMK \t<requesting-user-name syntax=\"name\" "
              "xml:space=\"preserve\">ann</requesting-user-name>\n"
              "@PJL VRMK \t<job-name syntax=\"name\" "
              "xml:space=\"preserve\">job.ps</job-name>\n");

    choice.jobType = 1;
    choice.securePasscode = "1234";
    const std::string text = older::VrmkOperationAttributes(choice);
    // The expected value comes from the scrambler itself, so the test doesn't fix its algorithm.
    // The inequality below keeps a scrambler that returned its input from passing unnoticed.
    const std::string scrambled = older::KeywordScrambledPassCode("1234");
    EXPECT_NE(scrambled, "1234");
    // Both lines are joined into one substring, so the encryption keyword must directly follow the
    // password it describes.
    EXPECT_THAT(text, HasSubstr(Line(1, "<job-password syntax=\"octetString\">" + scrambled +
                                            "</job-password>") +
                                Line(1,
                                     "<job-password-encryption syntax=\"keyword\">"
                                     "wrafemx-oawwaq-9</job-password-encryption>")));
    // The angle brackets limit the search to a whole element value; a scrambled text that merely
    // contained these digits would not fail it.
    EXPECT_THAT(text, Not(HasSubstr(">1234<")));
}

// A line break in a name would end the ticket line: names are XML-escaped, control bytes dropped.
TEST(VrmkLineTicket, NamesStayOnTheirLine)
{
    VrmkTicketChoice choice;
    // The name tries to end its line and close the ticket early. The CR, LF and 0x01 bytes must
    // vanish while the angle brackets survive as entities.
    choice.userName = "a<b\r\n@PJL VRMK </ZOLTTicket>\x01";
    // Unlike the control bytes, 0xff is replaced by a space, as the expected "y .ps" shows. The
    // dot after it is no hex digit, so it ends the escape.
    choice.jobName = "x&y\xff.ps";
    const std::string text = older::VrmkOperationAttributes(choice);
    // One newline for each of the two names; a third would mean that the break inside the user
    // name got through.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_THAT(text, HasSubstr(">a&lt;b@PJL VRMK &lt;/ZOLTTicket&gt;</requesting-user-name>"));
    EXPECT_THAT(text, HasSubstr(">x&amp;y .ps</job-name>"));
}

// One choice is changed from step to step, so fields set for an earlier job type are still set in
// the later ones.
TEST(VrmkLineTicket, JobTypeGroups)
{
    VrmkTicketChoice choice;
    choice.jobType = 2;
    EXPECT_EQ(older::VrmkJobType(choice),
              Line(0, "<proof-print syntax=\"collection\">") +
                  Line(1, "<proof-print-copies syntax=\"integer\">1</proof-print-copies>") +
                  Line(0, "</proof-print>"));
    // Type 1 has no group of its own here; its passcode travels in the operation attributes
    // instead.
    choice.jobType = 1;
    EXPECT_EQ(older::VrmkJobType(choice), "");

    // The save group nests to depth 3, and equality pins every opening line to its closing line at
    // the same depth. The passcode is scrambled like the secure one and followed by its encryption
    // keyword.
    choice.jobType = 4;
    choice.mailbox = 7;
    choice.saveName = "q3";
    choice.saveSecure = true;
    choice.savePasscode = "5555";
    EXPECT_EQ(
        older::VrmkJobType(choice),
        Line(0, "<job-save-disposition syntax=\"collection\">") +
            Line(1, "<save-disposition syntax=\"keyword\">save-only</save-disposition>") +
            Line(1, "<save-info syntax=\"1setOf\">") + Line(2, "<value syntax=\"collection\">") +
            Line(3, "<save-context syntax=\"keyword\">mailbox</save-context>") +
            Line(3,
                 "<save-location-mailbox-number syntax=\"integer\">7"
                 "</save-location-mailbox-number>") +
            Line(3, "<save-name syntax=\"name\" xml:space=\"preserve\">q3</save-name>") +
            Line(3, "<save-password syntax=\"octetString\">" +
                        older::KeywordScrambledPassCode("5555") + "</save-password>") +
            Line(3,
                 "<save-password-encryption syntax=\"keyword\">wrafemx-oawwaq-9"
                 "</save-password-encryption>") +
            Line(2, "</value>") + Line(1, "</save-info>") + Line(0, "</job-save-disposition>"));

    // A fax job's group is the fax session's: the ticket's own part ends with the copies, where
    // the road hands over to the session before the separators.
    choice.jobType = 5;
    choice.copies = 2;
    // Head and tail are tested on both sides of the seam: the head must end with the copies line
    // and the tail must begin with the separator group, so that another group can be put between
    // them.
    const std::string head = older::VrmkJobTicketHead(choice);
    EXPECT_TRUE(head.ends_with(Line(0, "<copies syntax=\"integer\">2</copies>"))) << head;
    const std::string tail = older::VrmkJobTicketTail(older::kVrmkLineTables, choice);
    EXPECT_TRUE(tail.starts_with(Line(0, "<interleaved-sheets-col syntax=\"collection\">")))
        << tail;
    // The undivided call must equal the two halves joined, so no line may be lost or written twice
    // at the split.
    EXPECT_EQ(older::VrmkJobTicketGroups(older::kVrmkLineTables, choice), head + tail);
}

// The chosen time is on a 12-hour clock: 12 counts as 0, and PM adds 12, so 3:05 PM is 15:05 and
// 12:30 PM is 12:30. A time that isn't later than now moves to the next day, and an equal minute
// counts as not later.
TEST(VrmkLineTicket, DelayedJobsHoldUntilTheChosenTime)
{
    // std::tm counts years from 1900 and months from 0, hence the two subtractions. Value
    // initialization leaves the seconds, weekday and day of the year at zero, so the expected
    // results can't rely on those being filled in.
    const auto at = [](int year, int month, int day, int hour, int minute) {
        std::tm now{};
        now.tm_year = year - 1900, now.tm_mon = month - 1, now.tm_mday = day;
        now.tm_hour = hour, now.tm_min = minute;
        return now;
    };
    const struct {
        const char* name;
        std::tm now;
        int hour, minute;
        bool pm;
        const char* expected;
    } cases[] = {
        {"11:59 PM at 23:59: tomorrow", at(2026, 12, 16, 23, 59), 11, 59, true,
         "2026-12-17T23:59:00+0000"},
        {"a month's last day: the 1st", at(2026, 11, 30, 23, 59), 11, 59, true,
         "2026-12-01T23:59:00+0000"},
        {"the year's last day", at(2026, 12, 31, 10, 0), 9, 0, false, "2027-01-01T09:00:00+0000"},
        {"later today", at(2026, 12, 16, 10, 0), 3, 5, true, "2026-12-16T15:05:00+0000"},
        {"12 AM is hour 00", at(2026, 12, 16, 10, 0), 12, 0, false, "2026-12-17T00:00:00+0000"},
        {"12 PM is hour 12", at(2026, 12, 16, 10, 0), 12, 30, true, "2026-12-16T12:30:00+0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VrmkTicketChoice choice;
        choice.jobType = 3;
        choice.now = c.now;
        choice.delayHour = c.hour;
        choice.delayMinute = c.minute;
        choice.delayPm = c.pm;
        EXPECT_EQ(older::VrmkHoldUntil(choice), c.expected);
        // The job type's group must carry the very same time that VrmkHoldUntil returns, as a
        // single line at depth 0.
        EXPECT_EQ(older::VrmkJobType(choice),
                  Line(0, std::string("<job-hold-until-time syntax=\"dateTime\">") + c.expected +
                              "</job-hold-until-time>"));
    }
}

// Fixed shifts 1 and 2 are half an inch: 0.5 x 2540 = 1270. A custom 0.5 in unit 0 gives the same,
// but 1.0 gives 1498 and not 2540, so large values are held down there. In unit 1 the value is in
// millimetres: 20.0 x 100 = 2000.
TEST(VrmkLineTicket, TabShiftInHundredthsOfAMillimetre)
{
    const struct {
        int shift, units;
        float custom;
        int expected;
    } cases[] = {{0, 0, 0.0f, 0},    {1, 0, 0.0f, 1270}, {2, 0, 0.0f, 1270},
                 {3, 0, 1.0f, 1498}, {3, 0, 0.5f, 1270}, {3, 1, 20.0f, 2000}};
    for (const auto& c : cases) {
        VrmkTicketChoice choice;
        choice.tabMarginShift = c.shift, choice.tabMarginUnits = c.units;
        choice.customTabMargin = c.custom;
        // Starting at -1 makes the zero case meaningful: a call that returned true without storing
        // a shift would fail it.
        int shift = -1;
        ASSERT_TRUE(older::VrmkTabShift(choice, shift));
        EXPECT_EQ(shift, c.expected) << c.shift << " " << c.custom;
    }
    VrmkTicketChoice other;
    // A shift of 4 lies beyond the cases above. The groups still carry the element, with an empty
    // value.
    other.tabMarginShift = 4;
    EXPECT_THAT(older::VrmkJobTicketGroups(older::kVrmkLineTables, other),
                HasSubstr(Line(0,
                               "<pre-cut-tabs-image-shift syntax=\"integer\">"
                               "</pre-cut-tabs-image-shift>")));
}

// Builds the expected set in the order given. An empty list still yields the opening and closing
// lines, which is what the cases with no matching value expect.
std::string Values(std::initializer_list<int> values)
{
    std::string text = Line(0, "<finishings syntax=\"1setOf\">");
    for (int value : values)
        text += Line(1, "<value syntax=\"enum\">" + std::to_string(value) + "</value>");
    return text + Line(0, "</finishings>");
}

TEST(VrmkLineTicket, FinishingsByTheBindingEdge)
{
    // Value 3 appears only when nothing at all is chosen; a choice that matches no value leaves an
    // empty set instead. Staple 5 depends on the edge: 29 for edge 0, 28 for edge 1, none for edge
    // 3. Values follow the order staple, punch, fold, booklet, and one choice may add more than
    // one value, as four choices giving five show.
    const struct {
        const char* name;
        int edge, duplex, staple, punch, fold, booklet;
        std::string expected;
    } cases[] = {
        {"nothing", 0, 0, 0, 0, 0, 0, Values({3})},
        {"staple 5 on a short edge", 0, 2, 5, 0, 0, 0, Values({29})},
        {"staple 5 on a long edge", 1, 2, 5, 0, 0, 0, Values({28})},
        {"staple 5 without an edge", 3, 0, 5, 0, 0, 0, Values({})},
        {"staple, punch, fold, booklet", 2, 0, 1, 5, 2, 2, Values({20, 90, 96, 1000, 110})},
        {"coil punch", 0, 0, 0, 12, 0, 0, Values({254})},
        {"outside the columns", 0, 0, 9, 13, 8, 3, Values({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VrmkTicketChoice choice;
        choice.bindingEdge = c.edge, choice.duplex = c.duplex, choice.staple = c.staple;
        choice.punch = c.punch, choice.fold = c.fold, choice.booklet = c.booklet;
        EXPECT_EQ(older::VrmkFinishing(choice), c.expected);
    }
}

TEST(VrmkLineTicket, SquareFoldAndTrimMakeABooklet)
{
    // Square fold replaces the plain set of values by a collection, so the output holds no
    // "finishings" group even though a booklet is chosen. The trim width element stays but is
    // empty while no trim is set.
    VrmkTicketChoice choice;
    choice.squareFold = 1;
    choice.squareFoldOption = 2;
    choice.booklet = 2;
    const std::string folded = older::VrmkFinishing(choice);
    EXPECT_EQ(
        folded,
        Line(0, "<finishings-col syntax=\"collection\">") +
            Line(1, "<booklet-making syntax=\"collection\">") +
            Line(2,
                 "<booklet-fold-type syntax=\"keyword\">short-edge-n-sheet-convex"
                 "</booklet-fold-type>") +
            Line(2, "<booklet-staple-type syntax=\"keyword\">standard</booklet-staple-type>") +
            Line(2,
                 "<booklet-square-fold-type syntax=\"keyword\">normal"
                 "</booklet-square-fold-type>") +
            Line(2, "<booklet-trim-width syntax=\"integer\"></booklet-trim-width>") +
            Line(1, "</booklet-making>") + Line(0, "</finishings-col>"));

    // The same choice goes on: squareFoldOption is still 2, yet with squareFold at 0 the fold type
    // must read none. The option counts only while its switch is on.
    choice.squareFold = 0;
    choice.trimOutsideEdge = 1;
    // The width is written in hundredths: 150.25 x 100 = 15025. A float holds 150.25 exactly, so
    // rounding can't disturb the expected number.
    choice.trimLength = 150.25f;
    choice.fold = 1;
    const std::string trimmed = older::VrmkFinishing(choice);
    EXPECT_THAT(trimmed, HasSubstr(">none</booklet-staple-type>"));
    EXPECT_THAT(trimmed, HasSubstr(">none</booklet-square-fold-type>"));
    EXPECT_THAT(trimmed, HasSubstr(">15025</booklet-trim-width>"));
}

TEST(VrmkLineTicket, ColourAndSeparators)
{
    VrmkTicketChoice choice;
    choice.colorMode = 3;
    choice.outputColorCorrection = 2;
    // One CMYK source choice is written three times, for images, graphics and text, in that order.
    choice.cmykSource = 1;
    choice.lightenDarken = -3;
    EXPECT_EQ(older::VrmkColour(choice),
              Line(0, "<color-effects-type syntax=\"keyword\">color</color-effects-type>") +
                  Line(0,
                       "<color-adjustment-set syntax=\"keyword\">simulate-srgb-display"
                       "</color-adjustment-set>") +
                  Line(0,
                       "<undefined-source-cmyk-images syntax=\"keyword\">euroscale"
                       "</undefined-source-cmyk-images>") +
                  Line(0,
                       "<undefined-source-cmyk-graphics syntax=\"keyword\">euroscale"
                       "</undefined-source-cmyk-graphics>") +
                  Line(0,
                       "<undefined-source-cmyk-text syntax=\"keyword\">euroscale"
                       "</undefined-source-cmyk-text>") +
                  Line(0, "<adjust-lightness syntax=\"integer\">-3</adjust-lightness>"));
    // Correction, CMYK source and lightness keep their earlier values, but mode 1 must ignore
    // them: the adjustment turns to automatic and the source and lightness lines disappear.
    choice.colorMode = 1;
    EXPECT_EQ(older::VrmkColour(choice),
              Line(0,
                   "<color-effects-type syntax=\"keyword\">monochrome-grayscale"
                   "</color-effects-type>") +
                  Line(0,
                       "<color-adjustment-set syntax=\"keyword\">automatic"
                       "</color-adjustment-set>"));

    VrmkTicketChoice separators;
    separators.separatorType = 1;
    separators.separatorTray = 4;
    const std::string groups = older::VrmkJobTicketGroups(older::kVrmkLineTables, separators);
    EXPECT_THAT(groups,
                HasSubstr(Line(0, "<interleaved-sheets-col syntax=\"collection\">") +
                          Line(1,
                               "<interleaved-sheets-type syntax=\"keyword\">blank-after"
                               "</interleaved-sheets-type>") +
                          Line(1, "<media-col syntax=\"collection\">") +
                          Line(2, "<input-tray syntax=\"keyword\">bypass-tray</input-tray>") +
                          Line(2, "<tray-feed syntax=\"keyword\">stack</tray-feed>") +
                          Line(1, "</media-col>") + Line(0, "</interleaved-sheets-col>")));
    separators.separatorTray = -1;  // read as unsigned: beyond the table
    // As unsigned, -1 becomes the largest value and fails the bounds test, so the fallback name is
    // written. Compared as signed it would pass a plain less-than test and index before the table.
    EXPECT_THAT(older::VrmkJobTicketGroups(older::kVrmkLineTables, separators),
                HasSubstr(">tray-1</input-tray>"));
}

TEST(VrmkLineTicket, MediaCollection)
{
    VrmkTicketChoice choice;
    choice.paperType = 32;
    choice.numberInSequence = 5;
    choice.mediaColor = 19;
    // The bypass tray is 5 here but 4 for the separators, so the two tray numbers can't be
    // exchanged.
    choice.paperTray = 5;
    const std::string media = older::VrmkMediaCollection(older::kVrmkLineTables, choice);
    EXPECT_THAT(media,
                HasSubstr(Line(1,
                               "<media-type syntax=\"keyword\">cardstock-pre-cut-tabs"
                               "</media-type>") +
                          Line(1,
                               "<media-order-count syntax=\"integer\">5"
                               "</media-order-count>") +
                          Line(1, "<media-color syntax=\"keyword\"></media-color>") +
                          Line(1, "<input-tray syntax=\"keyword\">bypass-tray</input-tray>") +
                          Line(1, "<tray-feed syntax=\"keyword\">stack</tray-feed>")));
    // numberInSequence is still 5, so the missing order count below shows that the line depends on
    // the paper type and not on the number. A type of 42 has no keyword and leaves its element
    // empty.
    choice.paperType = 42;
    choice.paperTray = 0;
    const std::string plain = older::VrmkMediaCollection(older::kVrmkLineTables, choice);
    EXPECT_THAT(plain, HasSubstr("<media-type syntax=\"keyword\"></media-type>"));
    EXPECT_THAT(plain, Not(HasSubstr("media-order-count")));
    EXPECT_THAT(plain, Not(HasSubstr("tray-feed")));
}

TEST(VrmkLineTicket, AccountingLinesByMode)
{
    // The last code, the billing passcode, is empty on purpose: its element must then be empty
    // too, while the encryption line after it is still written.
    const older::VrmkAccountingCodes codes{"u1", "4321", "acct", "bill", ""};
    const std::string user =
        Line(0,
             "<job-accounting-user-id syntax=\"name\" xml:space=\"preserve\">u1"
             "</job-accounting-user-id>") +
        Line(0, "<job-accounting-user-passcode syntax=\"octetString\">" +
                    older::KeywordScrambledPassCode("4321") + "</job-accounting-user-passcode>") +
        Line(0,
             "<job-accounting-user-passcode-encryption syntax=\"keyword\">wrafemx-oawwaq-9"
             "</job-accounting-user-passcode-encryption>");
    const std::string account =
        Line(0, "<job-account-id syntax=\"name\" xml:space=\"preserve\">acct</job-account-id>");
    const std::string billing =
        Line(0, "<job-billing-id syntax=\"name\" xml:space=\"preserve\">bill</job-billing-id>") +
        Line(0, "<job-billing-passcode syntax=\"octetString\"></job-billing-passcode>") +
        Line(0,
             "<job-billing-passcode-encryption syntax=\"keyword\">wrafemx-oawwaq-9"
             "</job-billing-passcode-encryption>");
    // Mode 5 joins all three parts in the order user, account, billing; mode 1 leaves out billing,
    // and modes 2 to 4 write one part each.
    const struct {
        int mode;
        std::string expected;
    } cases[] = {
        {1, user + account}, {2, user}, {3, account}, {4, billing}, {5, user + account + billing}};
    for (const auto& c : cases) {
        // The old content must be gone afterwards: the call replaces the text and doesn't append
        // to it.
        std::string lines = "previous";
        ASSERT_TRUE(older::VrmkAccountingLines(c.mode, codes, lines));
        EXPECT_EQ(lines, c.expected) << c.mode;
    }
    // 0 and 6 lie just outside the modes 1 to 5. They return false and must leave the caller's
    // text untouched.
    for (int mode : {0, 6}) {
        std::string lines = "previous";
        EXPECT_FALSE(older::VrmkAccountingLines(mode, codes, lines));
        EXPECT_EQ(lines, "previous");
    }
}

TEST(VrmkLineTicket, PostscriptMediaAndPageSizes)
{
    older::VrmkPageSetupChoice a4;
    // Size 0 is A4 in points, rounded: 210 mm / 25.4 x 72 = 595.3 and 297 mm gives 841.9, hence
    // [595 842].
    a4.paperSize = 0;
    a4.collate = 1;
    EXPECT_EQ(older::VrmkPostscriptMedia(older::kVrmkLineTables, a4),
              "<< 2 dict dup /PageSize [595 842] put dup /CustomPageSize false put \n\n"
              "1 dict dup /MediaType (use-ready) put \n\n"
              "1 dict dup /MediaColor (use-ready) put \n\n"
              "(automatic) corvane$MediaInputTray\n\n"
              "/Duplex false /Tumble false\n\n/NumCopies 1\n\n/Collate true\n\n"
              ">> setpagedevice");

    older::VrmkPageSetupChoice custom;
    custom.paperSize = older::kVrmkCustomPaperSize;
    // Zero copies are written as 1, so the page set-up never asks for none.
    custom.copies = 0;
    custom.paperType = 42;
    custom.mediaColor = 19;
    custom.paperTray = 8;
    // Duplex 2 turns on both Duplex and Tumble. Tray 8 names no input tray and collate is left
    // unset, so neither line appears in the expected text.
    custom.duplex = 2;
    EXPECT_EQ(older::VrmkPostscriptMedia(older::kVrmkLineTables, custom),
              "<< 2 dict dup /PageSize [612 792] put dup /CustomPageSize true put \n\n"
              "1 dict dup  put \n\n1 dict dup  put \n\n"
              "/Duplex true /Tumble true\n\n/NumCopies 1\n\n>> setpagedevice");
    older::VrmkPageSetupChoice envelope;
    envelope.paperSize = 31;
    EXPECT_THAT(older::VrmkPostscriptMedia(older::kVrmkLineTables, envelope),
                HasSubstr("[459 649] put dup /CustomPageSize false"));

    int width = 0, height = 0;
    // Unit 0 is inches, at 2540 hundredths of a millimetre each: 8.5 x 2540 = 21590. Unit 1 below
    // is millimetres, where 297.5 x 100 = 29750. Both results come back through the reference
    // arguments.
    older::VrmkCustomSizeHmm(0, 8.5f, 11.0f, width, height);
    EXPECT_EQ(width, 21590);
    EXPECT_EQ(height, 27940);
    older::VrmkCustomSizeHmm(1, 210.0f, 297.5f, width, height);
    EXPECT_EQ(width, 21000);
    EXPECT_EQ(height, 29750);
}

TEST(VrmkLineTicket, A2psMediaOfTheModel)
{
    // Finds the first row whose width and height both match exactly, with no tolerance; an empty
    // name means that no row has that size, as for 600 by 800.
    const auto medium = [](int width, int height) -> std::string {
        for (const OlderA2psMedium& row : older::kVrmkA2psMedia)
            if (row.width == width && row.height == height) return row.name;
        return "";
    };
    EXPECT_EQ(medium(612, 1004), "Legal");
    EXPECT_EQ(medium(600, 800), "");
    EXPECT_EQ(medium(936, 1296), "13x18");
    EXPECT_EQ(medium(680, 941), "Choukei2");
    EXPECT_EQ(medium(907, 1382), "12x19");
    // Pins the number of rows, so adding or removing a medium means changing this count as well.
    EXPECT_EQ(std::size(older::kVrmkA2psMedia), 55u);
}

}  // namespace
