#include <fcntl.h>
#include <gtest/gtest.h>
#include <pdlout/JobData.h>
#include <pdlout/MappedFile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <testsupport/Files.h>
#include <testsupport/LogCapture.h>
#include <testsupport/TempFolder.h>

namespace {

std::shared_ptr<const kest::MappedFile> Map(const std::string& name, const std::string& bytes)
{
    std::string error;
    auto file = kest::MappedFile::open(kest::test::WriteTempFile(name, bytes), error);
    EXPECT_TRUE(file) << error;
    return file;
}

// Inserts, appends and re-orders on spans match the same edits on a plain string.
TEST(JobData, EditsMatchAPlainString)
{
    std::string model = "0123456789abcdefghij";
    kest::JobData data;
    data.appendFile(Map("edits", model), 0, model.size());
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        const std::size_t at = random() % (model.size() + 1);
        const std::string text(1 + random() % 3, static_cast<char>('A' + round % 26));
        data.insert(at, text);
        model.insert(at, text);
        if (round % 50 == 0) {
            data.append("|");
            model += "|";
        }
    }
    ASSERT_EQ(data.size(), model.size());
    EXPECT_EQ(data.str(), model);
    EXPECT_EQ(data.substr(100, 50), model.substr(100, 50));
    EXPECT_GT(data.spanCount(), 128u) << "enough spans to need more than one block";

    // Swap the halves and drop a stretch from the middle of each.
    const std::size_t half = model.size() / 2;
    data.rearrange({{half, model.size() - half - 10}, {0, 40}, {60, half - 60}});
    const std::string expected = model.substr(half, model.size() - half - 10) +
                                 model.substr(0, 40) + model.substr(60, half - 60);
    EXPECT_EQ(data.str(), expected);
    EXPECT_EQ(data.size(), expected.size());
}

TEST(JobData, WritesInOnePassToStreamAndDescriptor)
{
    // Bytes that differ along the file, so that a span moved to the wrong place shows.
    std::string body(3 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>('a' + (i * 7 / 4096) % 26);
    kest::JobData data;
    data.append("head\n");
    data.appendFile(Map("write", body), 0, body.size());
    data.insert(5 + body.size() / 2, "middle\n");
    data.insert(5 + 1000, "short span before\n");  // file spans of every length around it
    // A text longer than the write buffer goes out without passing through it.
    const std::string rendered(1536 * 1024, 'z');
    data.append(rendered);
    const std::string expected = "head\n" + body.substr(0, 1000) + "short span before\n" +
                                 body.substr(1000, body.size() / 2 - 1000) + "middle\n" +
                                 body.substr(body.size() / 2) + rendered;

    std::ostringstream stream;
    EXPECT_TRUE(data.writeTo(stream));
    EXPECT_EQ(stream.str(), expected);

    // A plain file takes the job file's spans inside the kernel; one opened for appending
    // cannot, and gets them through the buffer.
    for (const int append : {0, O_APPEND}) {
        SCOPED_TRACE(append);
        const std::string path = kest::test::ProgramTempDir() + "/written";
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | append, 0600);
        ASSERT_GE(fd, 0);
        EXPECT_TRUE(data.writeTo(fd));
        close(fd);
        EXPECT_EQ(kest::test::ReadFile(path), expected);
    }

    // And a pipe, read as it is written.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::string piped;
    std::thread reader([&] {
        char block[65536];
        for (ssize_t got; (got = read(ends[0], block, sizeof block)) > 0;)
            piped.append(block, static_cast<std::size_t>(got));
    });
    EXPECT_TRUE(data.writeTo(ends[1]));
    close(ends[1]);
    reader.join();
    close(ends[0]);
    EXPECT_EQ(piped, expected);
}

TEST(JobData, PassesOverLargeFilesInChunks)
{
    std::string body;
    for (int i = 0; body.size() < 20u * 1024 * 1024; ++i)
        body += "line " + std::to_string(i) + "\n";
    kest::JobData data;
    data.appendFile(Map("large", body), 0, body.size());
    std::size_t seen = 0;
    bool ordered = true;
    data.forEachSpan([&](std::string_view bytes, std::size_t offset) {
        ordered = ordered && offset == seen &&
                  bytes == std::string_view(body).substr(offset, bytes.size());
        seen += bytes.size();
        return true;
    });
    EXPECT_TRUE(ordered);
    EXPECT_EQ(seen, body.size());
    EXPECT_EQ(data.findFirstNotOf(body.size() - 1, "\n"), body.size());
}

// A job file cut short after it was mapped must not be read past its new end.
TEST(JobData, RefusesAJobFileThatShrank)
{
    const std::string path = kest::test::WriteTempFile("shrinking", std::string(1 << 20, 'y'));
    std::string error;
    auto file = kest::MappedFile::open(path, error);
    ASSERT_TRUE(file);
    kest::JobData data;
    data.appendFile(file, 0, file->size());
    ASSERT_EQ(truncate(path.c_str(), 100), 0);

    std::string text = "unchanged";
    EXPECT_FALSE(data.str(text));
    EXPECT_EQ(text, "unchanged");
    std::ostringstream stream;
    EXPECT_FALSE(data.writeTo(stream));
    EXPECT_TRUE(stream.str().empty());

    // Cut short after the write began (the reader of the output cuts it once the first bytes
    // arrive): the move ends at the file's new end, and the failure carries no error number,
    // since no write failed.
    const std::string longPath =
        kest::test::WriteTempFile("shrinking-later", std::string(4 << 20, 'y'));
    auto longer = kest::MappedFile::open(longPath, error);
    ASSERT_TRUE(longer);
    kest::JobData partly;
    partly.appendFile(longer, 0, 1 << 20);
    partly.append("between\n");
    partly.appendFile(longer, 2 << 20, 2 << 20);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::size_t received = 0;
    std::thread reader([&] {
        char block[65536];
        for (ssize_t got; (got = read(ends[0], block, sizeof block)) > 0;) {
            if (received == 0) {
                EXPECT_EQ(truncate(longPath.c_str(), 3 << 19), 0);
            }
            received += static_cast<std::size_t>(got);
        }
    });
    errno = 0;
    EXPECT_FALSE(partly.writeTo(ends[1]));
    EXPECT_EQ(errno, 0);
    close(ends[1]);
    reader.join();
    close(ends[0]);
    EXPECT_LT(received, partly.size());
}

TEST(MappedFile, RefusesWhatIsNoRegularFileAtOnce)
{
    std::string error;
    EXPECT_FALSE(kest::MappedFile::open(kest::test::ProgramTempDir() + "/absent", error));
    EXPECT_FALSE(error.empty());

    auto empty = kest::MappedFile::open(kest::test::WriteTempFile("empty", ""), error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 0u);

    // A pipe, a FIFO nobody writes to (opened without waiting for a writer) and a device that
    // never ends are refused rather than read.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    ASSERT_EQ(write(pipeEnds[1], "piped", 5), 5);
    close(pipeEnds[1]);
    const std::string fifo = kest::test::ProgramTempDir() + "/job.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path :
         {"/proc/self/fd/" + std::to_string(pipeEnds[0]), fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(kest::MappedFile::open(path, error));
        EXPECT_EQ(error, "not a regular file");
    }
    close(pipeEnds[0]);
    unlink(fifo.c_str());
}

}  // namespace
