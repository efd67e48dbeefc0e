// The LAN fax cover sheet: the head, the recipient line, the field values and the page that
// Ghostscript renders in front of the document.
#include <productplugin/FaxCoverSheet.h>

#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pdlout/PDLWriter.h>
#include <productplugin/Solent5Fax.h>
#include <render/RenderingPluginManager.h>
#include <testsupport/ChildProcess.h>
#include <testsupport/Ghostscript.h>
#include <testsupport/TempFolder.h>

namespace {

// Builds a time in the machine's own time zone, on 7 March 2026, so the hour and minute expected
// below hold wherever the tests run.
std::time_t localTime(int hour, int minute)
{
    std::tm when{};
    // The year counts from 1900 and the month from 0, so 126 and 2 stand for March 2026, which the
    // head prints as 2026 and 03.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = hour;
    when.tm_min = minute;
    // A negative value lets mktime work out whether daylight saving applies on that day. A fixed 0
    // would move the hour by one in a zone where it does.
    when.tm_isdst = -1;
    return std::mktime(&when);
}

// 14:05 tests both the 24-hour head (14 and a padded 05) and the 12-hour date on the rendered page
// (02:05 PM).
std::time_t afternoon()
{
    return localTime(14, 5);
}

// Hour 0 is the edge of the 12-hour clock: the rendered page has to say 12:30 AM, not 00:30.
std::time_t afterMidnight()
{
    return localTime(0, 30);
}

Solent5FaxRecipient* recipient(const std::string& name)
{
    auto* r = new Solent5FaxRecipient;
    r->setRecipientData("RecipientName", name);
    r->setRecipientData("RecipientOrganization", name + " Ltd");
    r->setRecipientData("RecipientPhone", "555-1");
    r->setRecipientData("RecipientFaxNumber", "555-2");
    r->setRecipientData("RecipientEmail", name + "@example.org");
    return r;
}

// The head's value of a key: what follows the key's padded column.
std::string headValue(const std::string& page, const std::string& key)
{
    // Keys are padded to 18 columns: "/RecipientName" has 14 characters and gets 4 blanks. A key
    // must not be longer than 18, or the unsigned subtraction wraps to a huge count.
    const std::string line = "       " + key + std::string(18 - key.size(), ' ');
    const std::size_t at = page.find(line);
    // A missing key gives a text no field can have, so it is not mistaken for an empty field,
    // which reads "()".
    if (at == std::string::npos) return "<none>";
    const std::size_t start = at + line.size();
    return page.substr(start, page.find('\n', start) - start);
}

// The order matters: entry i is compared with entry i of a case's recipientFields.
const char* const kRecipientKeys[] = {"/RecipientName", "/RecipientCompany", "/RecipientPhone",
                                      "/RecipientFax", "/RecipientEmail"};
// Same order as the expected sender values in FieldValuesFollowTheConfirmedChoices.
const char* const kSenderKeys[] = {"/SenderName", "/SenderCompany", "/SenderPhone", "/SenderFax",
                                   "/SenderEmail"};

// Five different values, so two swapped fields would show. Whether they are printed is left to
// showSenderInfo, which the caller sets.
void fillSender(Solent5Fax& fax)
{
    fax.senderName = "Sam";
    fax.senderOrganization = "Sam Co";
    fax.senderPhone = "111";
    fax.senderFaxNumber = "222";
    fax.senderEmail = "sam@example.org";
}

}  // namespace

TEST(FaxCoverSheet, HeadTemplateFormsTheDictionaryAtTheTimeGiven)
{
    // Pins the raw template, before any value is put in.
    EXPECT_EQ(std::string(pM5CoverPageHeader).size(), 593u);
    Solent5Fax fax;
    // The note goes between the brackets as it stands, with its own blanks and parentheses. Unlike
    // the recipient fields, it has to be PostScript text already.
    fax.coverNote = " (Call me) ";
    bool withPage = false;
    // A fresh fax without recipients still gets a page; its ten recipient and sender fields are
    // just empty strings.
    const std::string page = fax.buildFaxCoverSheet(afternoon(), withPage);
    ASSERT_TRUE(withPage);
    const std::string head =
        "\n%!PS-Adobe-3.0\n%%Page: FaxCover 1\n%%BeginPageSetup\n     8 dict begin\n"
        "     /CVQFaxCoverSheetParameters <<\n"
        "       /RecipientName    ()\n"
        "       /RecipientCompany ()\n"
        "       /RecipientPhone   ()\n"
        "       /RecipientFax     ()\n"
        "       /RecipientEmail   ()\n"
        "       /SenderName       ()\n"
        "       /SenderCompany    ()\n"
        "       /SenderPhone      ()\n"
        "       /SenderFax        ()\n"
        "       /SenderEmail      ()\n"
        "       /CoverNote        [ (Call me) ]\n"
        "       /Year             2026\n"
        "       /Month            03\n"
        "       /MonthDay         07\n"
        "       /Hour             14\n"
        "       /Minute           05\n"
        "     >> def\n";
    // Compared as a whole: the trailer follows the formatted head directly and unchanged, with
    // nothing between them.
    EXPECT_EQ(page, head + pM5CoverPageTrailer);
    const std::string body = pM5CoverPageTrailer;
    EXPECT_LT(body.find("%% Begin Translation"), body.find("%% End Translation"));
    // The head opens a dictionary with "8 dict begin", so the page has to finish with its restore
    // and an end; otherwise its state would reach the document's own pages.
    EXPECT_NE(body.find("CVQFaxCoverSheetState restore\nend\n%%PageTrailer\n"), std::string::npos);
}

TEST(FaxCoverSheet, HeadFormattingHasNoLengthLimit)
{
    const std::string long_(10000, 'x');
    // Covers the formatting rules together: "%%" becomes "%", the first "%s" takes the only value,
    // and the second, with no value left, becomes empty.
    EXPECT_EQ(kest::FormatCoverSheetHead("%%a%sb%s%%", {long_}), "%a" + long_ + "b%");
}

TEST(FaxCoverSheet, RecipientLineStopsOncePastThirtyCharacters)
{
    struct Case {
        std::vector<std::string> names;
        std::string line;
    };
    // The separator counts towards the limit. In the last case "Ann, Bob, " is 10 characters and
    // the third name makes it 29, but its ", " brings it to 31, so Dora is left out. A line cut
    // short keeps its trailing separator; a complete list has none.
    const Case cases[] = {
        {{"Ann", "Bob"}, "Ann, Bob"},
        {{"Annabel Lee", "Bartholomew Roberts", "Cecil", "Dora"},
         "Annabel Lee, Bartholomew Roberts, "},
        {{"Ann", "Bob", "Cecil Longname Here", "Dora"}, "Ann, Bob, Cecil Longname Here, "},
    };
    for (const Case& c : cases) {
        Solent5Fax fax;
        for (const std::string& name : c.names) fax.addFaxRecipient(recipient(name), false);
        fax.showRecipientInfo = true;
        std::string line;
        EXPECT_TRUE(fax.getCoverSheetRecipientNameText(&line));
        EXPECT_EQ(line, c.line);
    }
    Solent5Fax empty;
    empty.showRecipientInfo = true;
    // Without recipients the call returns false and must leave the caller's text alone, which the
    // preset value shows.
    std::string line = "kept";
    EXPECT_FALSE(empty.getCoverSheetRecipientNameText(&line));
    EXPECT_EQ(line, "kept");
}

// "Show Rcpt Info" 0 is showRecipientInfo alone, 2 both flags, 1 neither.
TEST(FaxCoverSheet, FieldValuesFollowTheConfirmedChoices)
{
    struct Case {
        const char* row;
        std::vector<std::string> names;
        bool showRecipient, custom, showSender;
        std::vector<std::string> recipientFields;
    };
    // With several recipients only the name line is filled, as the other four fields can describe
    // just one person. Custom text replaces the name alone, so company, numbers and address still
    // come from the single recipient. Switching recipients off empties all five fields but still
    // yields a page, even with no recipient at all.
    const Case cases[] = {
        {"two recipients",
         {"Ann", "Bob"},
         true,
         false,
         true,
         {"(Ann, Bob)", "()", "()", "()", "()"}},
        {"one recipient, custom text",
         {"Ann"},
         true,
         true,
         true,
         {"(Sales team)", "(Ann Ltd)", "(555-1)", "(555-2)", "(Ann@example.org)"}},
        {"one recipient",
         {"Ann"},
         true,
         false,
         false,
         {"(Ann)", "(Ann Ltd)", "(555-1)", "(555-2)", "(Ann@example.org)"}},
        {"recipients off, two", {"Ann", "Bob"}, false, false, true, {"()", "()", "()", "()", "()"}},
        {"recipients off, one", {"Ann"}, false, false, false, {"()", "()", "()", "()", "()"}},
        {"recipients off, none", {}, false, false, true, {"()", "()", "()", "()", "()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Solent5Fax fax;
        for (const std::string& name : c.names) fax.addFaxRecipient(recipient(name), false);
        fax.showRecipientInfo = c.showRecipient;
        fax.useCustomRecipientText = c.custom;
        // Set in every case, so that useCustomRecipientText alone decides whether it appears.
        fax.customRecipientText = "Sales team";
        fax.showSenderInfo = c.showSender;
        // The sender is filled even where it is not shown: the empty fields then come from the
        // flag, not from missing data.
        fillSender(fax);
        bool withPage = false;
        const std::string page = fax.buildFaxCoverSheet(afternoon(), withPage);
        ASSERT_TRUE(withPage);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(headValue(page, kRecipientKeys[i]), c.recipientFields[i])
                << kRecipientKeys[i];
        const std::vector<std::string> sender =
            c.showSender ? std::vector<std::string>{"(Sam)", "(Sam Co)", "(111)", "(222)",
                                                    "(sam@example.org)"}
                         : std::vector<std::string>(5, "()");
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(headValue(page, kSenderKeys[i]), sender[i]) << kSenderKeys[i];
    }
}

TEST(FaxCoverSheet, ValuesAreEscapedAsPostScriptStrings)
{
    Solent5Fax fax;
    fax.addFaxRecipient(recipient("Ann (HQ) \\ desk"), false);
    fax.showRecipientInfo = true;
    bool withPage = false;
    const std::string page = fax.buildFaxCoverSheet(afternoon(), withPage);
    EXPECT_EQ(headValue(page, "/RecipientName"), "(Ann \\(HQ\\) \\\\ desk)");
    EXPECT_EQ(headValue(page, "/RecipientCompany"), "(Ann \\(HQ\\) \\\\ desk Ltd)");
}

// Recipient information on and no recipient: no page; data without "%%EndSetup": true, and the
// data stays as it was.
TEST(FaxCoverSheet, InjectionAfterEndSetup)
{
    kest::test::TempFolder folder;
    const std::string withSetup =
        folder.write("with.ps",
                     "%!PS-Adobe-3.0\n%%EndComments\n%%BeginSetup\n%%EndSetup\n%%Page: 1 1\n"
                     "showpage\n%%EOF\n");
    const std::string withoutSetup =
        folder.write("without.ps", "%!PS-Adobe-3.0\n%%EndComments\n%%Page: 1 1\nshowpage\n");
    // The file is opened, injected and scanned for DSC comments before the cover is added, because
    // the cover's place depends on "%%EndSetup". The returned text is the complete output, cover
    // included if there is one.
    auto run = [](const std::string& path, Solent5Fax& fax, bool& result) {
        // Each run has its own manager and writer, so no cover from an earlier run remains. The
        // writer holds the manager's address and is therefore declared after it.
        RenderingPluginManager manager;
        PDLWriter writer(&manager);
        EXPECT_TRUE(writer.openDataFile(path));
        writer.injectDataFile(0);
        writer.scanForDSCComments(0);
        result = fax.serializeFaxCoverSheet(writer);
        std::ostringstream out;
        writer >> out;
        return out.str();
    };
    bool result = false;
    Solent5Fax noRecipient;
    noRecipient.showRecipientInfo = true;
    EXPECT_EQ(run(withSetup, noRecipient, result).find("FaxCover"), std::string::npos);
    EXPECT_FALSE(result);

    Solent5Fax fax;
    // The result is true although nothing was inserted, so true alone does not mean that the
    // output has a cover.
    EXPECT_EQ(run(withoutSetup, fax, result),
              "%!PS-Adobe-3.0\n%%EndComments\n%%Page: 1 1\nshowpage\n");
    EXPECT_TRUE(result);
    const std::string out = run(withSetup, fax, result);
    EXPECT_TRUE(result);
    // The two positions agree only if the cover follows the first "%%EndSetup" line at once. The
    // second line feed is the one the head itself begins with.
    EXPECT_EQ(out.find("%%EndSetup\n\n%!PS-Adobe-3.0\n%%Page: FaxCover 1\n"),
              out.find("%%EndSetup"));
}

// Ghostscript renders the cover in front of a two-page document and reads its texts back.
TEST(FaxCoverSheet, GhostscriptRendersTheCoverFirst)
{
    if (!kest::test::HaveProgram("gs")) GTEST_SKIP() << "Ghostscript is not installed";
    struct Case {
        std::time_t when;
        const char* date;
    };
    for (const Case& c :
         {Case{afternoon(), "03/07/2026 02:05 PM"}, Case{afterMidnight(), "03/07/2026 12:30 AM"}}) {
        Solent5Fax fax;
        fax.addFaxRecipient(recipient("Ann"), false);
        fax.addFaxRecipient(recipient("Bob"), false);
        fax.showRecipientInfo = fax.showSenderInfo = true;
        fillSender(fax);
        // In PostScript this is the string (call me :\) \\), which prints as "call me :)" followed
        // by a blank and one backslash.
        fax.coverNote = " (call me :\\) \\\\) ";
        bool withPage = false;
        const std::string cover = fax.buildFaxCoverSheet(c.when, withPage);
        ASSERT_TRUE(withPage);
        // "%%EndSetup" has no line feed of its own here, since the cover starts with one. The
        // second page sets no font and relies on the one chosen on the first.
        const std::string job =
            "%!PS-Adobe-3.0\n%%Pages: 2\n%%EndComments\n%%BeginSetup\n%%EndSetup" + cover +
            "%%Page: 1 1\n/Helvetica findfont 12 scalefont setfont 72 72 moveto (first) show "
            "showpage\n%%Page: 2 2\n72 72 moveto (second) show showpage\n%%EOF\n";
        kest::test::TempFolder folder;
        const std::string path = folder.write("cover.ps", job);
        const kest::test::GhostscriptRun rendering = kest::test::RenderWithGhostscript(path);
        EXPECT_EQ(rendering.status, 0) << rendering.messages;
        // The cover and the two document pages; Ghostscript counts pages shown, whatever "%%Pages:
        // 2" says.
        EXPECT_EQ(rendering.pages, 3) << rendering.messages;
        // The txtwrite device writes the text in page order, so positions in it tell which page
        // came first.
        const std::string text = kest::test::RunShell(
            "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- '" + path +
            "' 2>/dev/null");
        const std::size_t title = text.find("Fax Cover Sheet");
        EXPECT_NE(title, std::string::npos) << text;
        EXPECT_LT(title, text.find("first")) << text;
        for (const char* shown : {"Ann, Bob", "Sam Co", "call me :) \\", c.date})
            EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    }
}
