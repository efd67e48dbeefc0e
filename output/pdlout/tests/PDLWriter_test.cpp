/*
 * Exercises PDLWriter from opening a job file to writing the finished output. Opening a file types
 * it, injecting it copies its bytes into the job data, and a DSC scan records the offsets of tags
 * and pages. Injections, page moves and renderer runs then work on that data, and the tests
 * compare the text and the records afterwards. Edits by tag or page need a scan first, and
 * renderers must be bound before a filter run can use them. Small renderer classes and a manager
 * that hands out a plain list serve as the plugins.
 */
#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pdlout/DscTag.h>
#include <pdlout/PDLWriter.h>
#include <render/ASCII2Postscript.h>
#include <render/AbstractRenderingPlugin.h>
#include <render/AbstractRenderingPluginManager.h>
#include <render/JobDataType.h>
#include <render/RenderingPluginManager.h>
#include <render/StreamingRenderer.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <testsupport/Files.h>
#include <testsupport/LogCapture.h>
#include <testsupport/TempFolder.h>

namespace {

using kest::test::LogCapture;
using kest::test::WriteTempFile;

// The head is 97 bytes, each page below 30 and the trailer 27. In kDocument the pages therefore
// start at 97, 127 and 157, the trailer at 187, and the data ends at 214. The tests add up the
// sizes of these pieces, so the expected offsets follow a change of the text.
const std::string kHead =
    "%!PS-Adobe-3.0\n"
    "%%BoundingBox: 0 0 612 792\n"
    "%%Pages: (atend)\n"
    "%%EndComments\n"
    "%%BeginSetup\n"
    "%%EndSetup\n";
const std::string kPageA = "%%Page: 1 1\n(A) show\nshowpage\n";
const std::string kPageB = "%%Page: 2 2\n(B) show\nshowpage\n";
const std::string kPageC = "%%Page: 3 3\n(C) show\nshowpage\n";
const std::string kTrailer = "%%Trailer\n%%Pages: 3\n%%EOF\n";
const std::string kDocument = kHead + kPageA + kPageB + kPageC + kTrailer;

// A writer holding the job file `bytes`, opened (and so typed) and copied in.
struct OpenedWriter {
    // Opening comes first, since it names and types the file whose bytes are then copied from
    // offset 0. Scanning is left to the test, because some tests check what happens before a scan.
    explicit OpenedWriter(const std::string& bytes, const std::string& name = "job.ps")
    {
        EXPECT_TRUE(writer.openDataFile(WriteTempFile(name, bytes)));
        writer.injectDataFile(0);
    }
    std::string text() const { return writer.jobData().str(); }
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions cannot be used in a function
    // that returns a value. A missing tag fails the test and gives -1.
    long offset(const std::string& tag)
    {
        long at = -1;
        EXPECT_TRUE(writer.getDSCOffset(tag, at)) << tag;
        return at;
    }

    // No manager is given, so this fixture suits only tests that run no renderers. The cast gives
    // the null pointer the manager's type for the constructor call.
    PDLWriter writer{static_cast<AbstractRenderingPluginManager*>(nullptr)};
};

long Size(const std::string& text)
{
    return static_cast<long>(text.size());
}

TEST(PDLWriter, OpensTypesAndCopiesTheJobFile)
{
    LogCapture log;
    OpenedWriter job(kDocument);
    EXPECT_EQ(job.writer.getDataFileType(), kest::kJobDataDscPostScript);
    EXPECT_EQ(job.writer.determineDataFileType(), kest::kJobDataDscPostScript);
    // Typing is logged while the file is opened. The explicit determineDataFileType() above gives
    // the same answer without logging a second time.
    EXPECT_EQ(log.count("PDL:  Determined file type:  2\n"), 1) << "typed once";
    EXPECT_EQ(job.text(), kDocument);
    EXPECT_EQ(job.writer.getDataLength(), Size(kDocument));

    // From an offset, and appended behind what the data holds.
    job.writer.injectDataFile(Size(kDocument) - 6);
    // The argument is the offset in the file to start from: 214 - 6 = 208 leaves the last six
    // bytes, "%%EOF\n", which go behind the 214 bytes already held.
    EXPECT_EQ(job.text(), kDocument + "%%EOF\n");

    PDLWriter missing(static_cast<AbstractRenderingPluginManager*>(nullptr));
    EXPECT_FALSE(missing.openDataFile(kest::test::ProgramTempDir() + "/no-such-job"));
    // After a failed open the type stays 0, which is not DSC PostScript, so the scan below stops
    // with a log line.
    EXPECT_EQ(missing.getDataFileType(), 0);
    missing.scanForDSCComments(0);
    EXPECT_EQ(log.count("PDL:  Job data is not DSC compliant"), 1);
}

TEST(PDLWriter, AppendsThroughTheDataStream)
{
    PDLWriter writer(static_cast<AbstractRenderingPluginManager*>(nullptr));
    // Strings, numbers and literals are appended in call order without separators. No job file has
    // to be open for this.
    writer << std::string("one ") << 2 << " three";
    writer << " four";
    EXPECT_EQ(writer.jobData().str(), "one 2 three four");
}

TEST(PDLWriter, ScanRecordsPagesTagsAndValues)
{
    LogCapture log;
    OpenedWriter job(kDocument);
    job.writer.scanForDSCComments(0);
    job.writer.scanForDSCComments(0);  // a second scan starts afresh

    const long a = Size(kHead);
    const long b = a + Size(kPageA);
    const long c = b + Size(kPageB);
    // The offsets are 97, 127 and 157. Had the second scan added to the first one's records, the
    // list would hold six entries.
    EXPECT_EQ(job.writer.pageOffsetList(), (std::vector<long>{a, b, c}));
    long unused;
    EXPECT_FALSE(job.writer.getDSCOffset("%%Page", unused)) << "pages are not tags";

    // The trailer's "%%Pages" replaces the header's "(atend)".
    std::string value;
    EXPECT_TRUE(job.writer.getDSCValue("%%Pages", value));
    EXPECT_EQ(value, "3");
    // The trailer starts at 187 and its "%%Trailer\n" takes ten bytes, so the record points at 197
    // and no longer at the "(atend)" line in the head.
    EXPECT_EQ(job.offset("%%Pages"), c + Size(kPageC) + 10);
    EXPECT_TRUE(job.writer.getDSCValue("%%BoundingBox", value));
    EXPECT_EQ(value, "0 0 612 792");
    EXPECT_FALSE(job.writer.getDSCValue("%%Title", value));
    // A failed lookup empties the string, so the bounding box read just before does not linger in
    // it.
    EXPECT_EQ(value, "");

    // Two scans ran, so each of these warnings is expected twice. Trailer and page lines must not
    // bring this warning at all.
    EXPECT_EQ(log.count("WARNING/PDL:  Unhandled parsing of DSC:  %%BoundingBox(6)  0 0 612 792\n"),
              2);
    EXPECT_EQ(log.count("Unhandled parsing of DSC:  %%EndComments(12)\n"), 2);
    EXPECT_EQ(log.count("Unhandled parsing of DSC:  %%Pages(29)  (atend)\n"), 2);
    EXPECT_EQ(log.count("Unhandled parsing of DSC:  %%Trailer"), 0);
    EXPECT_EQ(log.count("Unhandled parsing of DSC:  %%Page("), 0);
}

TEST(PDLWriter, ScanReadsCrLfLinesAsLinesAndReportsAnUnterminatedLastLine)
{
    LogCapture log;
    // The lines start at 0, 15, 30 and 37. "%%EndComments\r\n" takes 15 bytes, and its carriage
    // return belongs to the line end, not to the tag. The last line has no newline, and each of
    // its percent signs is reported by its own offset: 37, 38 and 43.
    OpenedWriter job("%!PS-Adobe-3.0\n%%EndComments\r\n% note\n%%EOF %");
    job.writer.scanForDSCComments(0);
    long at;
    EXPECT_FALSE(job.writer.getDSCOffset("%%EndComments\r", at));
    EXPECT_EQ(job.offset("%%EndComments"), 15);
    EXPECT_EQ(job.offset("% note"), 30);
    EXPECT_EQ(log.count("Unhandled parsing of DSC:  % note(-1)\n"), 1);
    EXPECT_EQ(log.count("Invalid DSC at data offset:  "), 3);
    EXPECT_EQ(log.count("Invalid DSC at data offset:  37\n"), 1);
    EXPECT_EQ(log.count("Invalid DSC at data offset:  38\n"), 1);
    EXPECT_EQ(log.count("Invalid DSC at data offset:  43\n"), 1);
}

// Plain comments have no records of their own: asked for, they are found in the job data as it
// is, with what a record would say (the last one outside embedded parts, moved by insertions);
// the scan does not warn about them unless PDL warnings are logged.
TEST(PDLWriter, FindsPlainCommentsWhenAskedFor)
{
    // The percent sign inside "(50% done) show" counts as well: a plain comment may begin in the
    // middle of a line and runs to the line's end.
    const std::string page = "%%Page: 1 1\n% step: one\n(50% done) show\n% step: two\n";
    const std::string eps = "%%BeginDocument: a.eps\n% step: inner\n%%EndDocument\n";
    const std::string job = kHead + page + eps + kTrailer;
    OpenedWriter opened(job);
    long at = 0;
    // Starts with text in it to show that the failed lookup below clears it.
    std::string value = "old";
    EXPECT_FALSE(opened.writer.getDSCOffset("% step", at)) << "nothing before the first scan";
    EXPECT_FALSE(opened.writer.getDSCValue("% step", value));
    EXPECT_EQ(value, "");
    {
        LogCapture log;
        opened.writer.scanForDSCComments(0);
        EXPECT_EQ(log.count("Unhandled parsing of DSC:  % step(-1)  one\n"), 1);
        EXPECT_EQ(log.count("Unhandled parsing of DSC:  % done) show(-1)\n"), 1);
    }
    // The second "% step" lies at 97 + 12 + 12 + 16 = 137. The one in the embedded document comes
    // later in the data but must not win.
    const long two = static_cast<long>(job.find("% step: two"));
    EXPECT_EQ(opened.offset("% step"), two);
    EXPECT_TRUE(opened.writer.getDSCValue("% step", value));
    EXPECT_EQ(value, "two");
    EXPECT_EQ(opened.offset("% done) show"), static_cast<long>(job.find("% done")));
    EXPECT_FALSE(opened.writer.getDSCValue("% nowhere", value));

    EXPECT_TRUE(opened.writer.injectAtPosition("X\n", 0));
    // The two bytes put in at 0 shift the answer from 137 to 139.
    EXPECT_EQ(opened.offset("% step"), two + 2);
    EXPECT_TRUE(opened.writer.injectDataAtDSCTag("Y\n", "% step"));
    EXPECT_TRUE(opened.writer.injectDataAfterDSCTag("Z\n", "% step"));
    // Text injected after a tag goes in front of the next byte that is not white space. Here that
    // is the colon right behind "% step", so the line is split.
    EXPECT_NE(opened.text().find("Y\n% stepZ\n: two\n"), std::string::npos) << "behind the tag";
    // Three injections of two bytes each lie in front of the trailer: "X\n" is counted in the
    // string, "Y\n" and "Z\n" are the 4.
    EXPECT_EQ(opened.offset("%%Trailer"), Size("X\n" + job.substr(0, job.find("%%Trailer"))) + 4);

    // With PDL warnings silenced, the scan reports nothing of plain comments and remembers only
    // the comments in DSC form; the answers are the same.
    AttributeMap levels;
    // The PDL entry sets a level for that component alone, next to the global one, so only its
    // warnings go quiet.
    levels["Global"] = std::string("4");
    levels["PDL"] = std::string("2");
    ASSERT_TRUE(InitializeLogger(kest::test::TestLogPath(), &levels, nullptr, false));
    PDLWriter writer(static_cast<AbstractRenderingPluginManager*>(nullptr));
    ASSERT_TRUE(writer.openDataFile(kest::test::WriteTempFile("plain.ps", job)));
    writer.injectDataFile(0);
    writer.scanForDSCComments(0);
    EXPECT_TRUE(writer.getDSCOffset("% step", at));
    EXPECT_EQ(at, two);
    EXPECT_TRUE(writer.getDSCOffset("%%Trailer", at));
    EXPECT_EQ(at, static_cast<long>(job.find("%%Trailer")));
    EXPECT_TRUE(writer.injectDataAtDSCTag("W\n", "%%EndSetup"));
    writer.scanForDSCComments(0);
    EXPECT_TRUE(writer.getDSCOffset("% step", at));
    // The text injected at "%%EndSetup" is two bytes long and lies in front of both steps, so the
    // answer after the rescan is 139.
    EXPECT_EQ(at, two + 2);
    EXPECT_EQ(writer.pageCount(), 1);
    // The logger's settings outlast this test. Without going back to the global level, later tests
    // that count PDL warnings would find none.
    levels.removeMapVariable("PDL");
    ASSERT_TRUE(InitializeLogger(kest::test::TestLogPath(), &levels, nullptr, false));
}

// An embedded document (an EPS, a second job) brings its own setup, pages and trailer: they are
// its own and no placement points of the job. A document concatenated behind the first brings a
// second header; the job's header is the first.
TEST(PDLWriter, CommentsOfEmbeddedPartsAreNoPlacementPoints)
{
    // The embedding is two deep: the inner "%%EndDocument" closes only inner.eps, and the
    // "%%Trailer" behind it still belongs to the figure.
    const std::string eps =
        "%%BeginDocument: figure.eps\n"
        "%!PS-Adobe-3.0 EPSF-3.0\n%%BeginSetup\n%%EndSetup\n%%Page: 1 1\n"
        "%%BeginDocument: inner.eps\n%%EndSetup\n%%EndDocument\n"
        "%%Trailer\n%%EndDocument\n";
    // A data section hides its contents in the same way, so the "%%EndSetup" in it is no tag of
    // the job.
    const std::string data = "%%BeginData: 3 Binary Bytes\n%%EndSetup\n%%EndData\n";
    const std::string page1 = "%%Page: 1 1\nsave\n" + eps + data + "restore showpage\n";
    const std::string job = kHead + page1 + kPageB + kTrailer + kHead + kPageC + kTrailer;
    OpenedWriter opened(job);
    opened.writer.scanForDSCComments(0);
    // For the header line the first occurrence is kept, while the "%%EndSetup" checked below is
    // the last one outside embedded parts, here the one in the second head.
    EXPECT_EQ(opened.offset("%!PS-Adobe-3.0"), 0);
    const long head2 = static_cast<long>(job.rfind(kHead));
    EXPECT_EQ(opened.offset("%%EndSetup"), head2 + Size(kHead) - Size("%%EndSetup\n"));
    // The list runs across both concatenated documents: page A, page B, then page C behind the
    // second head. The figure's own "%%Page" is absent.
    EXPECT_EQ(opened.writer.pageOffsetList(),
              (std::vector<long>{Size(kHead), Size(kHead + page1), head2 + Size(kHead)}));
    // The closing line of the outer document is itself recorded. The search string picks it out by
    // the "%%BeginData" that follows it, which the inner one does not have.
    EXPECT_EQ(opened.offset("%%EndDocument"),
              static_cast<long>(job.find("%%EndDocument\n%%BeginData")));

    OpenedWriter single(kHead + page1 + kPageB + kTrailer);
    single.writer.scanForDSCComments(0);
    // With one head only, the record must be the head's own line at 97 - 11 = 86, although the
    // figure and the data section hold the same tag further on.
    EXPECT_EQ(single.offset("%%EndSetup"), Size(kHead) - Size("%%EndSetup\n"));
    EXPECT_EQ(single.offset("%%Trailer"), Size(kHead + page1 + kPageB));
}

TEST(PDLWriter, ScansOnlyDscPostScript)
{
    LogCapture log;
    // Version 2.0 is typed as other PostScript, so the scan logs one message and records nothing,
    // even though a "%%Page" line is there.
    OpenedWriter job("%!PS-Adobe-2.0\n%%Page: 1 1\n");
    job.writer.scanForDSCComments(0);
    EXPECT_EQ(job.writer.pageCount(), 0);
    EXPECT_EQ(log.count("Job data is not DSC compliant"), 1);
}

// The 26-byte job: "%!PS-Adobe-3.0" recorded at 0 and "%%EndSetup" at 15.
TEST(PDLWriter, InjectionAtAndAfterTagsMovesRecordsAtOrBehindIt)
{
    const std::string job26 = "%!PS-Adobe-3.0\n%%EndSetup\n";
    ASSERT_EQ(job26.size(), 26u);
    {
        OpenedWriter job(job26);
        job.writer.scanForDSCComments(0);
        // The text goes in at 15, exactly where the tag's record points. A record at the insertion
        // point moves too, so it still finds the tag at 17.
        EXPECT_TRUE(job.writer.injectDataAtDSCTag("X\n", "%%EndSetup"));
        EXPECT_EQ(job.text(), "%!PS-Adobe-3.0\nX\n%%EndSetup\n");
        EXPECT_EQ(job.offset("%%EndSetup"), 17);
        EXPECT_EQ(job.offset("%!PS-Adobe-3.0"), 0);
    }
    {
        OpenedWriter job(job26);
        job.writer.scanForDSCComments(0);
        // The newline behind the header line is skipped as white space, so the text lands at 15
        // again and not on the header line. The header's record lies in front of that point and
        // stays 0.
        EXPECT_TRUE(job.writer.injectDataAfterDSCTag("X\n", "%!PS-Adobe-3.0"));
        EXPECT_EQ(job.text(), "%!PS-Adobe-3.0\nX\n%%EndSetup\n");
        EXPECT_EQ(job.offset("%%EndSetup"), 17);
        EXPECT_EQ(job.offset("%!PS-Adobe-3.0"), 0);
        // At the tag at 0: the record moves behind the text and still points at the tag.
        EXPECT_TRUE(job.writer.injectDataAtDSCTag("@PJL\n", "%!PS-Adobe-3.0"));
        // "@PJL\n" is five bytes long: 0 becomes 5, and 17 becomes 22.
        EXPECT_EQ(job.offset("%!PS-Adobe-3.0"), 5);
        EXPECT_EQ(job.offset("%%EndSetup"), 22);
    }
    {
        // Nothing but white space behind the tag: the text goes to the very end.
        OpenedWriter job("%!PS-Adobe-3.0\n%%EOF\n \t\r\n");
        job.writer.scanForDSCComments(0);
        EXPECT_TRUE(job.writer.injectDataAfterDSCTag("end", "%%EOF"));
        EXPECT_EQ(job.text(), "%!PS-Adobe-3.0\n%%EOF\n \t\r\nend");
    }
    {
        OpenedWriter job(job26);
        job.writer.scanForDSCComments(0);
        // Two of these tags do not occur in the data and one text is empty. Each call is refused
        // and leaves the data as it was.
        EXPECT_FALSE(job.writer.injectDataAtDSCTag("X", "%%Trailer"));
        EXPECT_FALSE(job.writer.injectDataAtDSCTag("", "%%EndSetup"));
        EXPECT_FALSE(job.writer.injectDataAfterDSCTag("X", "%%EndProlog"));
        EXPECT_EQ(job.text(), job26);
    }
}

TEST(PDLWriter, InjectionAtPositions)
{
    const std::string job26 = "%!PS-Adobe-3.0\n%%EndSetup\n";
    OpenedWriter job(job26);
    job.writer.scanForDSCComments(0);

    // Position -1 means the end of the data. Nothing lies behind it, so no record moves.
    EXPECT_TRUE(job.writer.injectAtPosition("tail", -1));
    EXPECT_EQ(job.text(), job26 + "tail");
    EXPECT_EQ(job.offset("%!PS-Adobe-3.0"), 0);
    EXPECT_EQ(job.offset("%%EndSetup"), 15);

    EXPECT_TRUE(job.writer.injectAtPosition("head", 0));
    EXPECT_EQ(job.text(), "head" + job26 + "tail");
    EXPECT_EQ(job.offset("%!PS-Adobe-3.0"), 4);
    EXPECT_EQ(job.offset("%%EndSetup"), 19);

    // The length itself is the last valid position and appends, just as -1 does. One past it, or a
    // negative number other than -1, is refused with a log line.
    EXPECT_TRUE(job.writer.injectAtPosition("!", job.writer.getDataLength()));
    LogCapture log;
    EXPECT_FALSE(job.writer.injectAtPosition("?", job.writer.getDataLength() + 1));
    EXPECT_FALSE(job.writer.injectAtPosition("?", -2));
    EXPECT_EQ(log.count("Injection position outside the job data"), 2);
    EXPECT_EQ(job.text(), "head" + job26 + "tail!");
}

TEST(PDLWriter, InjectionAtPages)
{
    OpenedWriter job(kDocument);
    job.writer.scanForDSCComments(0);
    EXPECT_TRUE(job.writer.injectDataAtPageN("%p0\n", 0));
    // Page numbers count from 0, so this goes in front of the line "%%Page: 3 3". The text becomes
    // part of what precedes the page, and the page's record moves behind it.
    EXPECT_TRUE(job.writer.injectDataAtPageN("%p2\n", 2));
    EXPECT_FALSE(job.writer.injectDataAtPageN("%p3\n", 3));
    // Here -1 does not stand for the end as it does in injectAtPosition().
    EXPECT_FALSE(job.writer.injectDataAtPageN("%p\n", -1));
    EXPECT_FALSE(job.writer.injectDataAtPageN("", 1));
    EXPECT_EQ(job.text(), kHead + "%p0\n" + kPageA + kPageB + "%p2\n" + kPageC + kTrailer);
    // The first text moves all three pages by 4, the second only the last one: 101, 131 and 165.
    // The trailer lies behind both and moves by 8, from 187 to 195.
    const long a = Size(kHead) + 4;
    EXPECT_EQ(job.writer.pageOffsetList(),
              (std::vector<long>{a, a + Size(kPageA), a + Size(kPageA + kPageB) + 4}));
    EXPECT_EQ(job.offset("%%Trailer"), Size(kDocument) - Size(kTrailer) + 8);
}

TEST(PDLWriter, ReversesPages)
{
    OpenedWriter job(kDocument);
    // Page edits use the offsets of the last scan. Without one there are no pages to reorder, and
    // the call reports failure.
    EXPECT_FALSE(job.writer.reversePageOrder()) << "no pages recorded yet";
    job.writer.scanForDSCComments(0);
    EXPECT_TRUE(job.writer.reversePageOrder());
    // Each page moves as a whole, its "%%Page" line included and not renumbered. The last page
    // ends where the trailer starts, so the trailer keeps its place.
    EXPECT_EQ(job.text(), kHead + kPageC + kPageB + kPageA + kTrailer);
    const long c = Size(kHead);
    EXPECT_EQ(job.writer.pageOffsetList(),
              (std::vector<long>{c, c + Size(kPageC), c + Size(kPageC + kPageB)}));
    EXPECT_EQ(job.offset("%%Trailer"), Size(kDocument) - Size(kTrailer));
    // The page records work on the new order.
    EXPECT_TRUE(job.writer.injectDataAtPageN("%first\n", 0));
    // Number 0 now means page C, because the records were rebuilt in the new order without another
    // scan.
    EXPECT_EQ(job.text(), kHead + "%first\n" + kPageC + kPageB + kPageA + kTrailer);
}

TEST(PDLWriter, RemovesPages)
{
    OpenedWriter job(kDocument);
    job.writer.scanForDSCComments(0);
    // One number out of range refuses the whole list. Page 0 is valid here but must not be removed
    // either.
    std::vector<long> outOfRange{0, 3};
    EXPECT_FALSE(job.writer.removePageList(outOfRange));
    EXPECT_EQ(job.text(), kDocument);
    EXPECT_EQ(job.writer.pageCount(), 3);

    // Both numbers refer to the pages as they were before the call: 2 still means page C although
    // page A goes as well.
    std::vector<long> firstAndLast{0, 2};
    EXPECT_TRUE(job.writer.removePageList(firstAndLast));
    EXPECT_EQ(job.text(), kHead + kPageB + kTrailer);
    EXPECT_EQ(job.writer.pageOffsetList(), (std::vector<long>{Size(kHead)}));
    // Only page B's 30 bytes are left between head and trailer, so the trailer's record falls from
    // 187 to 127. The injection below then shows that it can be used without a rescan.
    EXPECT_EQ(job.offset("%%Trailer"), Size(kHead + kPageB));
    EXPECT_TRUE(job.writer.injectDataAtDSCTag("%end\n", "%%Trailer"));
    EXPECT_EQ(job.text(), kHead + kPageB + "%end\n" + kTrailer);
}

TEST(PDLWriter, PageOperationsWithoutATrailerEndAtTheData)
{
    // A "%%Trailer" before the pages cannot end them; neither can a missing one.
    const std::string early = "%!PS-Adobe-3.0\n%%Trailer\n";
    // The trailer lies at 15 and the pages start at 25 and 55, so the last page has to end at the
    // end of the data, at 85.
    OpenedWriter job(early + kPageA + kPageB);
    job.writer.scanForDSCComments(0);
    EXPECT_TRUE(job.writer.reversePageOrder());
    EXPECT_EQ(job.text(), early + kPageB + kPageA);
    // The pages were reversed above, so number 0 is page B and page A remains.
    std::vector<long> first{0};
    EXPECT_TRUE(job.writer.removePageList(first));
    EXPECT_EQ(job.text(), early + kPageA);
    EXPECT_EQ(job.offset("%%Trailer"), 15);
}

// The print road's second scan, after its injections (which hold comment lines of their own),
// records and logs what a scan of a writer holding the same text from the start does.
TEST(PDLWriter, ARescanAfterInjectionsMatchesAFreshScanOfTheText)
{
    // Runs one scan and returns the log lines it wrote. The part in front of " - " is cut off
    // because the time in it differs between two runs.
    auto scanLog = [](PDLWriter& writer) {
        LogCapture log;
        writer.scanForDSCComments(0);
        std::string lines;
        std::istringstream text(log.text());
        for (std::string line; std::getline(text, line);)
            lines += line.substr(line.find(" - ")) + "\n";  // without the time
        return lines;
    };
    // The job ends in a line without a newline, which the first scan meets as unterminated.
    OpenedWriter road(kDocument + "%%EOF %");
    road.writer.scanForDSCComments(0);
    road.writer.injectAtPosition("\x1B%-12345X@PJL JOB\n@PJL VRMK <t/>\n", 0);
    road.writer.injectDataAtDSCTag("@PJL SET A=1\n%%BeginFeature: x\n", "%!PS-Adobe-3.0");
    road.writer.injectDataAtDSCTag("%%BeginFeature: *Duplex\n%%EndFeature\n", "%%EndSetup");
    road.writer.injectDataAtPageN("%%CVQ: page\n", 1);
    // This goes right behind the unterminated "%%EOF %" and ends it with a newline. The second
    // scan therefore has to read that last line anew instead of repeating what the first one
    // found.
    road.writer.injectAtPosition("\x1B%-12345X@PJL EOJ\n", -1);
    const std::string roadLog = scanLog(road.writer);

    // Typed by a DSC job file, holding the road's text in memory.
    PDLWriter fresh(static_cast<AbstractRenderingPluginManager*>(nullptr));
    // This file only gives the writer its type. It is never injected, so the streamed text below
    // is all the data the writer holds.
    ASSERT_TRUE(fresh.openDataFile(WriteTempFile("fresh.ps", kDocument)));
    fresh << road.text();
    EXPECT_EQ(scanLog(fresh), roadLog);
    EXPECT_NE(roadLog.find("%-12345X@PJL EOJ(-1)"), std::string::npos);
    EXPECT_EQ(road.writer.pageOffsetList(), fresh.pageOffsetList());
    // Adds two comments that the injections brought in to the texts of the tag table, so the
    // comparison covers both.
    std::vector<std::string> tags = {"%-12345X@PJL JOB", "%%CVQ"};
    for (int index = 0; index < kest::kDscTagCount; ++index)
        tags.emplace_back(kest::DscTagText(index));
    for (const std::string& tag : tags) {
        // Both start at the same value, so a tag that neither writer has compares equal too.
        long roadAt = -1, freshAt = -1;
        std::string roadValue, freshValue;
        EXPECT_EQ(road.writer.getDSCOffset(tag, roadAt), fresh.getDSCOffset(tag, freshAt));
        EXPECT_EQ(roadAt, freshAt) << tag;
        road.writer.getDSCValue(tag.c_str(), roadValue);
        fresh.getDSCValue(tag.c_str(), freshValue);
        EXPECT_EQ(roadValue, freshValue) << tag;
    }
}

// A renderer that appends its name and counts its calls.
class MarkingRenderer : public AbstractRenderingPlugin {
  public:
    explicit MarkingRenderer(std::string mark) : mark_(std::move(mark)) {}
    void determineParameterLists(AttributeMap&, AttributeMap&) override {}
    void getRendererID(std::string& id) override { id = mark_; }
    void getRendererInformation(AttributeMap&) override {}
    void getOptionsDialogDescriptions(const std::string&, const std::string&,
                                      const std::string&) override
    {}
    bool getRendererOperability() override { return true; }
    void setRendererOperability(bool) override {}
    bool readyForRendering(const AttributeMap&, const AttributeMap&) override { return true; }
    // Changes the string in place and leaves the type alone, so the order of the marks in the text
    // shows the order of the calls.
    bool executeRendering(std::string& data, int&) override
    {
        ++calls;
        data += mark_;
        return true;
    }
    int calls = 0;

  private:
    std::string mark_;
};

// Declares that it only renders plain text.
class TextOnlyRenderer : public MarkingRenderer {
  public:
    TextOnlyRenderer() : MarkingRenderer("[text]")
    {
        // The declaration is made for this class through its typeid, not for its base, whose other
        // users declare nothing.
        kest::DeclareRenderedDataTypes(typeid(TextOnlyRenderer), {kest::kJobDataPlainText});
    }
};

// Hands out whatever the test puts into the list. It does not own the renderers, which must
// outlive any writer bound to them.
class ListManager : public AbstractRenderingPluginManager {
  public:
    void registerPluginLocation(const std::string&, bool) override {}
    void openPluginSet(bool) override {}
    bool getAvailablePlugins(std::vector<std::pair<AbstractRenderingPlugin*, bool> >& out) override
    {
        // An empty list is reported as a failure and leaves the caller's vector untouched.
        if (plugins.empty()) return false;
        out = plugins;
        return true;
    }
    bool prepareRenderers() override { return true; }
    // The flag chooses the run: true binds a renderer to the pre-imaging filters, false to the
    // post-imaging ones.
    std::vector<std::pair<AbstractRenderingPlugin*, bool> > plugins;
};

// Streams the job into a file of its own, appends its mark, and hands the file on (removing it).
class StreamingMarkRenderer : public MarkingRenderer, public kest::StreamingRenderer {
  public:
    StreamingMarkRenderer() : MarkingRenderer("[stream]") {}
    // The steps form a chain: the output is offered only if the job and all eight bytes of the
    // mark were written, and the type changes only if the file was taken. A failure on the way is
    // returned as false.
    bool renderStream(const kest::RendererInput& input, kest::RendererOutput& output,
                      int& type) override
    {
        ++streamed;
        const std::string path = kest::test::ProgramTempDir() + "/streamed.ps";
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool written = fd >= 0 && input.writeTo(fd) && write(fd, "[stream]", 8) == 8;
        if (fd >= 0) close(fd);
        const bool taken = written && output.takeFile(path);
        // The name can go as soon as the output has taken the file. The bytes stay readable
        // through the job data, which the test reads afterwards.
        unlink(path.c_str());
        if (taken) type = kest::kJobDataDscPostScript;
        return taken;
    }
    int streamed = 0;
};

// A renderer that streams gets the job data as it is held and gives back a file that becomes the
// job data as it stands; a renderer after it that needs the text gets the streamed result.
TEST(PDLWriter, StreamingRenderersTakeAndGiveFiles)
{
    StreamingMarkRenderer streaming;
    MarkingRenderer after("[after]");
    ListManager manager;
    // The streaming renderer runs before imaging and the one that needs a string after it, so the
    // second receives the first one's file as text.
    manager.plugins = {{&streaming, true}, {&after, false}};
    PDLWriter writer(&manager);
    ASSERT_TRUE(writer.openDataFile(WriteTempFile("streamed-job.txt", "plain text\n")));
    writer.injectDataFile(0);
    writer.injectAtPosition("head\n", 0);
    writer.bindPDLRenderers();

    EXPECT_TRUE(writer.runPreImagingFilters());
    EXPECT_EQ(streaming.streamed, 1);
    EXPECT_EQ(streaming.calls, 0) << "the text is not made for a renderer that streams";
    EXPECT_EQ(writer.getDataFileType(), kest::kJobDataDscPostScript);
    EXPECT_EQ(writer.jobData().str(), "head\nplain text\n[stream]");
    // The job file and "head\n" were separate pieces before the run. The file handed back replaces
    // them as a single span.
    EXPECT_EQ(writer.jobData().spanCount(), 1u);

    EXPECT_TRUE(writer.runPostImagingFilters());
    EXPECT_EQ(writer.jobData().str(), "head\nplain text\n[stream][after]");
    int fd = open((kest::test::ProgramTempDir() + "/out.ps").c_str(),
                  O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(writer.writeTo(fd));
    close(fd);
    EXPECT_EQ(kest::test::ReadFile(kest::test::ProgramTempDir() + "/out.ps"),
              "head\nplain text\n[stream][after]");
}

// Reads the job a piece at a time and lays it out anew: its second line first, then its first,
// with marks of its own around them.
class LayoutRenderer : public MarkingRenderer, public kest::StreamingRenderer {
  public:
    LayoutRenderer() : MarkingRenderer("[layout]") {}
    bool renderStream(const kest::RendererInput& input, kest::RendererOutput& output, int&) override
    {
        std::string seen;
        // The pieces must arrive in order and without gaps, so each offset equals the number of
        // bytes gathered so far. Returning true asks for the next piece.
        if (!input.read([&](std::string_view bytes, std::size_t offset) {
                EXPECT_EQ(offset, seen.size());
                seen.append(bytes);
                return true;
            }))
            return false;
        // The first line ends behind its newline. Without a newline, npos + 1 wraps to 0, and the
        // whole input counts as the second part.
        const std::size_t second = seen.find('\n') + 1;
        kest::RenderedLayout layout;
        layout.appendText("<");
        // The ranges are offsets into the input, not copies of its bytes. For the test below
        // second is 5: everything behind "head\n" comes first, then the bytes 0 to 4.
        layout.appendInput(second, seen.size() - second);
        layout.appendInput(0, second);
        layout.appendText(">");
        output.takeLayout(std::move(layout));
        return true;
    }
};

// A layout re-links the job data's own spans: the job file's bytes stay in the file, so the
// result is written from it, and a file cut short afterwards is a failed write.
TEST(PDLWriter, LayoutRenderersRelinkTheJobData)
{
    LayoutRenderer layout;
    ListManager manager;
    manager.plugins = {{&layout, false}};
    PDLWriter writer(&manager);
    const std::string body = "page one\n" + std::string(64 * 1024, 'x') + "\n";
    const std::string path = WriteTempFile("layout-job.ps", body);
    ASSERT_TRUE(writer.openDataFile(path));
    writer.injectDataFile(0);
    writer.injectAtPosition("head\n", 0);
    writer.bindPDLRenderers();

    EXPECT_TRUE(writer.runPostImagingFilters());
    EXPECT_EQ(layout.calls, 0);
    // The injected "head\n" was the first line of the input, so the layout puts it behind the body
    // and the two marks enclose both.
    const std::string expected = "<" + body + "head\n>";
    EXPECT_EQ(writer.jobData().str(), expected);

    const std::string out = kest::test::ProgramTempDir() + "/layout-out.ps";
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(writer.writeTo(fd));
    close(fd);
    EXPECT_EQ(kest::test::ReadFile(out), expected);

    // The layout still refers to the job file for its body. With ten bytes left of it, the same
    // data that was written in full above can no longer be written.
    ASSERT_EQ(truncate(path.c_str(), 10), 0);
    fd = open(out.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(writer.writeTo(fd));
    close(fd);
}

TEST(PDLWriter, FiltersRunTheBoundRenderersInOrder)
{
    MarkingRenderer first("[1]");
    MarkingRenderer second("[2]");
    MarkingRenderer post("[post]");
    ListManager manager;
    // The post-imaging renderer sits between the other two to show that the flag, and not the
    // place in the list, decides which run it joins.
    manager.plugins = {{&first, true}, {&post, false}, {&second, true}};
    PDLWriter writer(&manager);
    writer << "data";
    writer.bindPDLRenderers();
    writer.bindPDLRenderers();  // binds every renderer a second time

    EXPECT_TRUE(writer.runPreImagingFilters());
    // Binding adds to what is already bound. Two rounds give 1, 2, 1, 2, in the order of the list
    // within each round.
    EXPECT_EQ(writer.jobData().str(), "data[1][2][1][2]");
    EXPECT_TRUE(writer.runPostImagingFilters());
    EXPECT_EQ(writer.jobData().str(), "data[1][2][1][2][post][post]");

    ListManager empty;
    PDLWriter unbound(&empty);
    unbound << "data";
    unbound.bindPDLRenderers();
    // With nothing bound, a run counts as a success and leaves the data alone.
    EXPECT_TRUE(unbound.runPreImagingFilters());
    EXPECT_EQ(unbound.jobData().str(), "data");
}

TEST(PDLWriter, FiltersLeaveDataNoRendererCanUseAsItIs)
{
    TextOnlyRenderer textOnly;
    ListManager manager;
    manager.plugins = {{&textOnly, true}};
    PDLWriter writer(&manager);
    ASSERT_TRUE(writer.openDataFile(WriteTempFile("passthrough.ps", kDocument)));
    writer.injectDataFile(0);
    writer.bindPDLRenderers();
    // Taken before the run: an unchanged count, together with the call count of 0, shows that the
    // data was not turned into one string for a renderer that cannot use it.
    const std::size_t spans = writer.jobData().spanCount();

    EXPECT_TRUE(writer.runPreImagingFilters());
    EXPECT_EQ(textOnly.calls, 0);
    EXPECT_EQ(writer.jobData().spanCount(), spans) << "still the spans over the job file";
    EXPECT_EQ(writer.jobData().str(), kDocument);
}

TEST(PDLWriter, TextRenderedByTheFilterRunIsScanned)
{
    ASCII2Postscript text;
    ListManager manager;
    manager.plugins = {{&text, true}};
    PDLWriter writer(&manager);
    ASSERT_TRUE(writer.openDataFile(WriteTempFile("letter.txt", "Dear reader,\nhello.\n")));
    writer.injectDataFile(0);
    writer.bindPDLRenderers();
    EXPECT_EQ(writer.getDataFileType(), kest::kJobDataPlainText);
    writer.runPreImagingFilters();
    EXPECT_EQ(writer.getDataFileType(), kest::kJobDataDscPostScript);
    // Streamed into a file that is now the job data, the same document the text in memory gives.
    std::string expected = "Dear reader,\nhello.\n";
    int type = kest::kJobDataPlainText;
    ASCII2Postscript inMemory;
    // Renders the same text in place in a string, to compare with the streamed result.
    ASSERT_TRUE(inMemory.executeRendering(expected, type));
    // The two renderings may fall on either side of a second; their creation dates can differ.
    const auto withoutDate = [](std::string document) {
        // Erases from the tag up to its newline, which stays, so both documents keep the same
        // number of lines.
        const std::size_t at = document.find("%%CreationDate:");
        if (at != std::string::npos) document.erase(at, document.find('\n', at) - at);
        return document;
    };
    EXPECT_EQ(withoutDate(writer.jobData().str()), withoutDate(expected));
    EXPECT_EQ(writer.jobData().spanCount(), 1u);
    // The rendered document is new data, so it needs a scan of its own before its page count and
    // tags can be used.
    writer.scanForDSCComments(0);
    EXPECT_EQ(writer.pageCount(), 1);
    EXPECT_TRUE(writer.injectDataAtDSCTag("%%driver\n", "%%EndSetup"));
}

TEST(PDLWriter, StaleRecordsAfterAFilterAreRefused)
{
    // A renderer that shrinks the data leaves records behind its new end.
    class Shrinker : public MarkingRenderer {
      public:
        Shrinker() : MarkingRenderer("") {}
        // Replaces all the data with one line of 15 bytes and ignores what came in.
        bool executeRendering(std::string& data, int&) override
        {
            data = "%!PS-Adobe-3.0\n";
            return true;
        }
    } shrinker;
    ListManager manager;
    manager.plugins = {{&shrinker, false}};
    PDLWriter writer(&manager);
    ASSERT_TRUE(writer.openDataFile(WriteTempFile("shrunk.ps", kDocument)));
    writer.injectDataFile(0);
    // Scanning before the filter run is the point here: the records for pages from 97 on and for
    // the trailer at 187 are made for the long document.
    writer.scanForDSCComments(0);
    writer.bindPDLRenderers();
    writer.runPostImagingFilters();

    LogCapture log;
    // Each of these edits would use an offset beyond the 15 bytes that are left. They must fail,
    // log at least one error each and leave the short text as it is.
    EXPECT_FALSE(writer.injectDataAtDSCTag("x", "%%Trailer"));
    EXPECT_FALSE(writer.injectDataAfterDSCTag("x", "%%EOF"));
    EXPECT_FALSE(writer.injectDataAtPageN("x", 2));
    EXPECT_FALSE(writer.reversePageOrder());
    EXPECT_EQ(writer.jobData().str(), "%!PS-Adobe-3.0\n");
    EXPECT_GE(log.count("ERROR/PDL:  "), 4);
}

TEST(PDLWriter, WritesTheStreamInOnePass)
{
    OpenedWriter job(kDocument);
    job.writer.scanForDSCComments(0);
    // The injections leave the data in several pieces, so both outputs below have to join them in
    // the right order.
    job.writer.injectAtPosition("@PJL\n", 0);
    job.writer.injectDataAtDSCTag("%setup\n", "%%EndSetup");

    std::ostringstream stream;
    job.writer >> stream;
    EXPECT_EQ(stream.str(), job.text());

    const std::string path = kest::test::ProgramTempDir() + "/spool";
    // O_EXCL makes the open fail if the file already exists, so the bytes read back can only come
    // from this write.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(job.writer.writeTo(fd));
    close(fd);
    EXPECT_EQ(kest::test::ReadFile(path), job.text());
}

TEST(PDLWriter, ExportedInstances)
{
    // Repeated fetches give the same writer, which pPDLWriterInstance also points to.
    // PDLWriterInstance is a separate object with data of its own.
    PDLWriter* fetched = FetchPDLWriter();
    EXPECT_NE(fetched, nullptr);
    EXPECT_EQ(FetchPDLWriter(), fetched);
    EXPECT_EQ(pPDLWriterInstance, fetched);
    EXPECT_NE(fetched, &PDLWriterInstance);
    *fetched << "only here";
    // Holds only as long as no other test in this program writes to the global instance.
    EXPECT_EQ(PDLWriterInstance.getDataLength(), 0);
}

}  // namespace
