#include <fcntl.h>
#include <gtest/gtest.h>
#include <pdlout/DscCommentScanner.h>
#include <pdlout/JobData.h>
#include <pdlout/JobDataCommentScanner.h>
#include <pdlout/MappedFile.h>
#include <sys/stat.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include <testsupport/Files.h>
#include <testsupport/LogCapture.h>
#include <testsupport/TempFolder.h>

namespace {

struct Found {
    std::vector<std::pair<std::size_t, std::string> > comments;
    std::vector<std::size_t> unterminated;
    bool operator==(const Found&) const = default;
};

Found Scan(kest::JobDataCommentScanner& scanner, const kest::JobData& data,
           kest::JobDataCommentScanner::RememberFilter remember = nullptr)
{
    Found found;
    EXPECT_TRUE(scanner.scan(
        data,
        [&](std::size_t offset, std::string_view line) {
            found.comments.emplace_back(offset, std::string(line));
        },
        [&](std::size_t offset) { found.unterminated.push_back(offset); }, remember));
    return found;
}

// What a scanner that has learnt nothing finds in the whole text, less what the filter turns
// down.
Found ScanText(const kest::JobData& data,
               kest::JobDataCommentScanner::RememberFilter remember = nullptr)
{
    kest::JobData text;
    text.append(data.str());
    kest::JobDataCommentScanner scanner;
    Found found = Scan(scanner, text);
    if (remember)
        std::erase_if(found.comments,
                      [&](const auto& comment) { return !remember(comment.second); });
    return found;
}

std::shared_ptr<const kest::MappedFile> Map(const std::string& path)
{
    std::string error;
    auto file = kest::MappedFile::open(path, error);
    EXPECT_TRUE(file) << error;
    return file;
}

// A job of every kind of line: DSC comments, "%" inside PostScript strings, carriage returns,
// lines without any "%", long lines, and a last line without a line feed.
std::string MakeJob(std::mt19937& random, int lines)
{
    const std::string kinds[] = {
        "%%Page: 1 1\n",
        "%!PS-Adobe-3.0\n",
        "(50%) show % not a line of its own\n",
        "36 36 moveto\n",
        "  %%Indented: v\r\n",
        "\n",
        "%\n",
        "%%EndSetup\n",
        std::string(3000, 'x') + "%%Long\n",
    };
    std::string job;
    for (int line = 0; line < lines; ++line) job += kinds[random() % std::size(kinds)];
    return job + "%%EOF %";
}

// Scans after inserting, appending and re-ordering find what a scan of the whole text finds,
// and read far less of the job file than the first scan did.
TEST(JobDataCommentScanner, LaterScansFindWhatAScanOfTheWholeTextFinds)
{
    std::mt19937 random(11);
    const std::string job = MakeJob(random, 4000);
    kest::JobData data;
    // The file's first line continues a comment of the text before it.
    data.append("%open ");
    data.appendFile(Map(kest::test::WriteTempFile("comments.ps", job)), 0, job.size());
    kest::JobDataCommentScanner scanner;
    EXPECT_EQ(Scan(scanner, data), ScanText(data));
    EXPECT_EQ(scanner.bytesRead(), job.size());

    // Texts that open, close, split or add comment lines, inserted where it matters most: at a
    // "%", at a line feed, just behind one, or anywhere.
    const std::string texts[] = {"\x1B%-12345X@PJL JOB\n",
                                 "%%Inserted: x\n",
                                 "no comment\n",
                                 "%open",
                                 "\n",
                                 "x",
                                 "%",
                                 "a\nb%c\n%d"};
    auto pick = [&](const std::string& text) {
        const std::size_t at = random() % (text.size() + 1);
        std::size_t found = at;
        switch (random() % 4) {
            case 1:
                found = text.find('%', at);
                break;
            case 2:
                found = text.find('\n', at);
                break;
            case 3:
                found = text.find('\n', at) + 1;
                break;
        }
        return std::min(found, text.size());
    };
    for (int round = 0; round < 40; ++round) {
        for (int edit = 0; edit < 3; ++edit) {
            const std::string& text = texts[random() % std::size(texts)];
            if (edit == 2 && round % 4 == 0) {
                data.append(text);
            } else {
                data.insert(pick(data.str()), text);
            }
        }
        if (round % 10 == 9) {
            const std::size_t half = pick(data.str());
            data.rearrange({{half, data.size() - half}, {0, half}});
        }
        ASSERT_EQ(Scan(scanner, data), ScanText(data)) << "round " << round;
        if (round == 0) {
            EXPECT_LT(scanner.bytesRead(), job.size() / 20);
        }
    }
}

TEST(JobDataCommentScanner, ReadsTheFileAgainWhenItChangedOrHoldsTooMuchCommentText)
{
    {
        std::string comments;
        for (int line = 0; comments.size() < 2u * 1024 * 1024; ++line)
            comments += "%%Comment: " + std::to_string(line) + "\n";
        kest::JobData data;
        data.appendFile(Map(kest::test::WriteTempFile("all-comments.ps", comments)), 0,
                        comments.size());
        kest::JobDataCommentScanner scanner;
        Scan(scanner, data);
        data.insert(comments.size() / 2, "%%Inserted\n");
        EXPECT_EQ(Scan(scanner, data), ScanText(data));
        EXPECT_EQ(scanner.bytesRead(), comments.size());
    }

    std::mt19937 random(5);
    const std::string job = MakeJob(random, 200);
    const std::string path = kest::test::WriteTempFile("changing.ps", job);
    kest::JobData data;
    data.appendFile(Map(path), 0, job.size());
    kest::JobDataCommentScanner scanner;
    const Found before = Scan(scanner, data);
    // Rewritten in place with other lines of the same length; the time is set apart, as a clock
    // tick may not have passed since the file was written.
    std::string changed = job;
    for (std::size_t at = changed.find("%%"); at != std::string::npos; at = changed.find("%%", at))
        changed.replace(at, 2, "xx");
    kest::test::WriteTempFile("changing.ps", changed);
    const struct timespec times[2] = {{1, 0}, {1, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    const Found now = Scan(scanner, data);
    EXPECT_EQ(now, ScanText(data));
    EXPECT_NE(now, before);
}

bool StartsWithTwoPercent(std::string_view line)
{
    return line.starts_with("%%");
}

// A scan that remembers only the comments its caller acts on keeps no record of the others (a
// job of plain comment lines costs no memory), and later scans still find those it acts on
// without reading the file again. A scan under another filter does not trust what was learnt.
TEST(JobDataCommentScanner, RemembersOnlyTheCommentsTheFilterLetsThrough)
{
    std::string job;
    for (int page = 1; page <= 2000; ++page) {
        job += "%%Page: " + std::to_string(page) + "\n";
        for (int line = 0; line < 20; ++line)
            job += "% line " + std::to_string(line) + " of page " + std::to_string(page) + "\n";
        job += "(100% done) show\n";
    }
    kest::JobData data;
    data.appendFile(Map(kest::test::WriteTempFile("plain-comments.ps", job)), 0, job.size());
    kest::JobDataCommentScanner scanner;
    EXPECT_EQ(Scan(scanner, data, StartsWithTwoPercent), ScanText(data, StartsWithTwoPercent));
    // Remembering every comment would keep nearly the whole job; the page comments with their
    // index come near a twentieth, more or less with what the index's containers reserve.
    EXPECT_LT(scanner.rememberedBytes(), job.size() / 10);

    data.insert(job.size() / 2, "%%Inserted\n% plain\n");
    EXPECT_EQ(Scan(scanner, data, StartsWithTwoPercent), ScanText(data, StartsWithTwoPercent));
    EXPECT_LT(scanner.bytesRead(), job.size() / 20);

    EXPECT_EQ(Scan(scanner, data), ScanText(data)) << "what was learnt under a filter is not used";
    EXPECT_EQ(scanner.bytesRead(), job.size());
}

}  // namespace
