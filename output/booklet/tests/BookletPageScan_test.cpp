/*
 * Checks the scan that finds a job's pages, their sizes and the trailer as offsets into the text,
 * without changing the text. Scanning begins to count pages at the prolog, skips documents
 * embedded in a page, and reports through its status whether the job can be used at all.
 * ScanBookletPageSize, which reads the size from a setup section, is tested on its own at the end.
 */
#include <booklet/BookletPageScan.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

using kest::BookletPageSize;
using kest::BookletScan;

std::vector<std::size_t> Bodies(const BookletScan& scan)
{
    std::vector<std::size_t> bodies;
    for (const auto& page : scan.pages) bodies.push_back(page.bodyStart);
    return bodies;
}

// Offsets are compared with those that find() gives in the same job, so the text can be edited
// without recounting.
TEST(BookletPageScan, FindsPagesPrologAndTrailer)
{
    const std::string job =
        "\x1B%-12345X@PJL JOB\n"
        "%!PS-Adobe-3.0\n"
        "%%Page: 0 0\n"  // before the prolog: not a page of the job
        "%%BeginProlog\n"
        "%%EndProlog\n"
        "%%BeginSetup\n<< /PageSize [595 842] >> setpagedevice\n%%EndSetup\n"
        "%%Page: 1 1\n%%BeginPageSetup\n%%EndPageSetup\nshowpage\n"
        " \x04%%page: 2 2\n%%BeginPageSetup\n<< /PageSize [842 1190] >> "
        "setpagedevice\n%%EndPageSetup\nshowpage\n"
        "%%Page: 3 3\n%%BeginPageSetup\n%%EndPageSetup\nshowpage\n"
        "%%Trailer\n%%EOF\n";
    const BookletScan scan = kest::ScanBookletPages(job);
    ASSERT_EQ(scan.status, BookletScan::Status::Found);
    ASSERT_EQ(scan.pages.size(), 3u);
    EXPECT_EQ(scan.prologEnd, job.find("%%EndProlog"));

    const std::size_t page2 = job.find(" \x04%%page: 2 2\n");
    EXPECT_EQ(scan.pages[1].commentStart, page2)
        << "white space and 0x04 before a comment, any case";
    // A body starts right after its page comment: "%%Page: 1 1" and its line feed are 12
    // characters, and the second page has two more in front, a space and 0x04.
    EXPECT_EQ(Bodies(scan), (std::vector<std::size_t>{job.find("%%Page: 1 1\n") + 12, page2 + 14,
                                                      job.find("%%Page: 3 3\n") + 12}));
    // With a page setup, the placement goes just before its closing line, after anything the page
    // sets itself.
    EXPECT_EQ(scan.pages[0].placement, job.find("%%EndPageSetup"));
    EXPECT_TRUE(scan.pages[0].hasPageSetup);

    // The setup's size is the job's and the first page's; a page without a size of its own takes
    // that of the page before it.
    EXPECT_EQ(scan.jobPageSize(), (BookletPageSize{595, 842}));
    EXPECT_EQ(scan.pages[1].size, (BookletPageSize{842, 1190}));
    EXPECT_EQ(scan.pages[2].size, (BookletPageSize{842, 1190}));
    // The trailer's offset is that of the line after %%Trailer, not of the comment itself.
    EXPECT_EQ(scan.trailer, job.find("%%EOF"));
}

TEST(BookletPageScan, RefusesImposedJobsAndUnterminatedSetups)
{
    struct Case {
        const char* name;
        std::string job;
        BookletScan::Status status;
    };
    // A missing prolog or header is not an error to the scan: the status is Found with an empty
    // page list, and it is left to the caller to refuse a job without pages. A setup that never
    // closes does have a status of its own, for the job's setup and a page's alike.
    const Case cases[] = {
        {"imposed", "%!PS-Adobe-3.0\n%%BeginProlog\n%%CVQ C3DBMIncluded\n%%Page: 1 1\n",
         BookletScan::Status::AlreadyImposed},
        {"setup without end", "%!PS-Adobe-3.0\n%%BeginProlog\n%%BeginSetup\n%%Page: 1 1\n",
         BookletScan::Status::UnterminatedSetup},
        {"page setup without end",
         "%!PS-Adobe-3.0\n%%BeginProlog\n%%Page: 1 1\n%%BeginPageSetup\nshowpage\n",
         BookletScan::Status::UnterminatedSetup},
        {"no prolog", "%!PS-Adobe-3.0\n%%Page: 1 1\nshowpage\n", BookletScan::Status::Found},
        {"no header line", "%%BeginProlog\n%%Page: 1 1\nshowpage\n", BookletScan::Status::Found},
    };
    for (const Case& c : cases) {
        const BookletScan scan = kest::ScanBookletPages(c.job);
        EXPECT_EQ(scan.status, c.status) << c.name;
        if (c.status == BookletScan::Status::Found) {
            EXPECT_TRUE(scan.pages.empty()) << c.name;
        }
    }
}

TEST(BookletPageScan, PagesWithoutPageSetupStillCount)
{
    testsupport::JobShape shape;
    shape.pages = 3;
    shape.pageSetups = false;
    const std::string job = testsupport::MakeJob(shape);
    const BookletScan scan = kest::ScanBookletPages(job);
    ASSERT_EQ(scan.pages.size(), 3u);
    for (const auto& page : scan.pages) {
        EXPECT_FALSE(page.hasPageSetup);
        // Without a page setup there is no closing line to go before, so the placement falls at
        // the start of the body.
        EXPECT_EQ(page.placement, page.bodyStart);
        EXPECT_EQ(page.size, (BookletPageSize{612, 792}));
    }
    EXPECT_TRUE(scan.trailer.has_value()) << "the trailer after a page without page setup is seen";
}

TEST(BookletPageScan, EmbeddedDocumentsAndASecondTrailerAreNotTheJobs)
{
    // Embedded documents nest: the first %%EndDocument closes only inner.eps, so page 10 and the
    // trailer after it still belong to figure.eps and are skipped.
    const std::string job =
        "%!PS-Adobe-3.0\n%%BeginProlog\n%%EndProlog\n"
        "%%Page: 1 1\n%%BeginPageSetup\n%%EndPageSetup\n"
        "%%BeginDocument: figure.eps\n%%Page: 9 9\n%%BeginDocument: "
        "inner.eps\n%%EndDocument\n%%Page: 10 10\n"
        "%%Trailer\n%%EOF\n%%EndDocument\n"
        "showpage\n"
        "%%Page: 2 2\n%%BeginDocument: Pscript_Win_PassThrough\n%%Page: 11 "
        "11\n%%EndDocument\nshowpage\n"
        "%%Trailer\n%%EOF\n";
    BookletScan scan = kest::ScanBookletPages(job);
    EXPECT_EQ(scan.pages.size(), 2u);
    EXPECT_EQ(scan.trailer, job.rfind("%%EOF"));

    scan = kest::ScanBookletPages(job + "%%Trailer\n");
    EXPECT_FALSE(scan.trailer.has_value()) << "two trailers: neither is taken";
}

// A page ends at the next page, trailer or end-of-document line, with documents embedded in the
// page (also in its page setup, which the page scan itself reads only for the page size) opaque.
TEST(BookletPageScan, PagesEndAtTheNextPageOutsideTheirEmbeddedDocuments)
{
    // The page list and the page ends are worked out differently. Page 2 is listed although it
    // stands inside the document opened in page 1's setup, yet page 1 runs on to page 3 because
    // that document is opaque to its end. The %%Page: 0 0 inside page 3's setup is the reverse: it
    // is not listed, but it does end page 3.
    const std::string job =
        "%!PS-Adobe-3.0\n%%BeginProlog\n%%EndProlog\n"
        "%%Page: 1 1\n%%BeginPageSetup\n%%BeginDocument: a\n%%EndPageSetup\nshowpage\n"
        "%%Page: 2 2\n%%EndDocument\nshowpage\n"
        "%%Page: 3 3\n%%BeginPageSetup\n%%Page: 0 0\n%%EndPageSetup\nshowpage\n"
        "%%EOF\n%%Page: 4 4\nshowpage";
    const BookletScan scan = kest::ScanBookletPages(job);
    ASSERT_EQ(scan.pages.size(), 4u);
    const std::size_t page3 = job.find("%%Page: 3 3");
    EXPECT_EQ(scan.pages[0].end, page3) << "page 2 lies inside page 1's embedded document";
    EXPECT_EQ(scan.pages[1].end, page3);
    EXPECT_EQ(scan.pages[2].end, job.find("%%Page: 0 0"));
    // The last page has no line feed and nothing after it, so it ends with the job.
    EXPECT_EQ(scan.pages[3].end, job.size());
    EXPECT_FALSE(scan.endsWithLineFeed);
    EXPECT_EQ(scan.size, job.size());
}

TEST(BookletPageScan, ReadsLongLinesWhole)
{
    // A line far longer than any line buffer, with what looks like a page comment deep inside.
    const std::string filler(5000, 'x');
    // Both fillers are comment lines. The page comment after the second one is in the middle of
    // its line and must not count, which it would if the line were cut into chunks and each chunk
    // taken as a line.
    const std::string job = "%!PS-Adobe-3.0\n%%BeginProlog\n%%Page: 1 1\n%" + filler +
                            "\n%%Page: 2 2\n" + "% " + filler + "%%Page: 3 3\n" + "%%Trailer\n";
    const BookletScan scan = kest::ScanBookletPages(job);
    EXPECT_EQ(scan.pages.size(), 2u);
}

TEST(BookletPageScan, PageSizeIsTheLastOneNamedBeforeTheClosingTag)
{
    struct Case {
        const char* lines;
        BookletPageSize size;
    };
    // An empty size stands for no usable one: both sides must be whole numbers above 0 within
    // closed brackets, with a space after the name. The third case names two sizes, and the later
    // one wins.
    const Case cases[] = {
        {"<< /PageSize [612 792] >> setpagedevice\n", {612, 792}},
        {"<< /PageSize [ 595  842 ] /Duplex true >> setpagedevice\n", {595, 842}},
        {"/PageSize [612 792]\n/PageSize [842 1190]\n", {842, 1190}},
        {"<< /PageSize\t[612 792] >>\n", {}},  // "/PageSize" and a tab: not a size
        {"/PageSize [0 792]\n", {}},
        {"/PageSize [612 792\n", {}},
        {"/PageSize [612.5 792]\n", {}},
        {"/PageSize 612 792\n", {}},
        {"nothing here\n", {}},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(c.lines) + "%%EndSetup\nafter\n";
        std::size_t end = 0;
        const auto size = kest::ScanBookletPageSize(text, 0, "%%EndSetup", end);
        // A section that closes gives a value even when it names no size; only a missing closing
        // tag gives none, as checked after the loop.
        ASSERT_TRUE(size.has_value()) << c.lines;
        EXPECT_EQ(*size, c.size) << c.lines;
        // The end offset lies behind the closing tag's line, where a caller can go on reading.
        EXPECT_EQ(end, text.find("after")) << c.lines;
    }
    std::size_t end = 0;
    EXPECT_FALSE(
        kest::ScanBookletPageSize("/PageSize [612 792]\n", 0, "%%EndSetup", end).has_value());
}

}  // namespace
