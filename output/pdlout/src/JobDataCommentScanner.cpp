#include <pdlout/JobData.h>
#include <pdlout/JobDataCommentScanner.h>
#include <pdlout/MappedFile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kest {

namespace {

// Reads of a job file double from the first size up to the largest, which stays in the cache
// while the scanner looks at it. The first line of a stretch is usually short: reads for it
// start smaller still.
constexpr std::size_t kFirstRead = 4096;
constexpr std::size_t kFirstLineRead = 256;
constexpr std::size_t kMaxRead = 256 * 1024;
// The remembered comment lines of a file may take an eighth of its size, and at least this much;
// a file with more comment text than that is read again by every scan.
constexpr std::size_t kMinIndexBudget = 1024 * 1024;
constexpr std::size_t kMaxReserved = 64 * 1024 * 1024;

constexpr std::size_t kReadFailed = static_cast<std::size_t>(-1);

// Feeds bytes of job files to a scanner, read through their descriptors into one buffer.
class FileFeeder {
  public:
    FileFeeder(DscCommentScanner& scanner, std::size_t& bytesRead)
        : scanner_(scanner), bytesRead_(bytesRead)
    {}

    // Feeds bytes [from, to) of the file, or with `oneLine` those up to and including the first
    // line feed among them. The position behind the last byte fed; kReadFailed when the file no
    // longer holds them.
    std::size_t feed(const MappedFile& file, std::size_t from, std::size_t to, bool oneLine);

  private:
    DscCommentScanner& scanner_;
    std::size_t& bytesRead_;
    std::unique_ptr<char[]> buffer_;
    std::size_t chunk_ = kFirstRead;  // grows over the whole scan
};

std::size_t FileFeeder::feed(const MappedFile& file, std::size_t from, std::size_t to, bool oneLine)
{
    if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kMaxRead);
    std::size_t step = oneLine ? kFirstLineRead : chunk_;
    while (from < to) {
        const std::size_t length = std::min(step, to - from);
        if (!file.readAt(from, buffer_.get(), length)) return kReadFailed;
        bytesRead_ += length;
        const std::string_view bytes(buffer_.get(), length);
        const std::size_t lineFeed = oneLine ? bytes.find('\n') : std::string_view::npos;
        if (lineFeed != std::string_view::npos) {
            scanner_.feed(bytes.substr(0, lineFeed + 1));
            return from + lineFeed + 1;
        }
        scanner_.feed(bytes);
        from += length;
        step = std::min(step * 2, kMaxRead);
        if (!oneLine) chunk_ = step;
    }
    return from;
}

}  // namespace

// The comment lines that a scan of one whole job file found, by their offsets in the file. Those
// after the file's first line feed are exactly what any scan finds on those lines, wherever the
// file's bytes stand in the job data; the first line's may not be (it may continue a comment of
// the data before the file), and are never used.
//
// Fresh memory costs a page fault per page, which on a job of many pages costs as much as
// reading the lines again, and the index counts towards the memory a job takes; so the index is
// small: most comment lines recur (the same page bounding box, setup and trailer on every page),
// and each distinct text is kept once; an entry is the distance from the comment before it and
// the number of its text, a few bytes each, in runs that begin at a known offset.
struct JobDataCommentScanner::Index {
    // Entries are variable-length numbers (7 bits a byte, low bits first), a run of kRunLength
    // entries at a time; a run's first distance counts from the run's offset.
    static constexpr std::size_t kRunLength = 64;
    static constexpr std::size_t kMaxEntryBytes = 10 + 5;  // a 64-bit distance, a 32-bit number
    struct Run {
        std::uint64_t offset;  // of the run's first comment
        std::uint32_t at;      // where its entries begin in `packed`
    };

    std::weak_ptr<const MappedFile> file;
    RememberFilter filter = nullptr;      // what the scan that learnt it remembered
    std::string packed;                   // the entries, ascending by offset
    std::vector<Run> runs;                // ascending
    std::size_t count = 0;                // entries
    std::uint64_t last = 0;               // offset of the last entry
    std::string text;                     // the distinct comment lines back to back
    std::vector<std::uint32_t> lineEnds;  // where each distinct line ends in `text`
    // Per hash of a line, the number of the last distinct line with that hash, plus 1.
    std::array<std::uint32_t, 4096> recent{};
    std::size_t budget = 0;

    explicit Index(std::size_t fileSize)
        : budget(std::min<std::size_t>(std::max(kMinIndexBudget, fileSize / 8), UINT32_MAX))
    {
        // Room for what the budget allows (up to a bound on what is set aside unused), so that
        // nothing moves while the index grows; pages it does not fill are never touched and cost
        // nothing.
        const std::size_t room = std::min(budget, kMaxReserved);
        packed.reserve(room);
        text.reserve(room);
    }

    std::size_t bytes() const
    {
        return packed.size() + runs.size() * sizeof(Run) + lineEnds.size() * sizeof(std::uint32_t) +
               text.size();
    }

    std::string_view line(std::uint32_t number) const
    {
        const std::size_t begin = number > 0 ? lineEnds[number - 1] : 0;
        return std::string_view(text).substr(begin, lineEnds[number] - begin);
    }

    void put(std::uint64_t value)
    {
        while (value >= 0x80) {
            packed.push_back(static_cast<char>((value & 0x7f) | 0x80));
            value >>= 7;
        }
        packed.push_back(static_cast<char>(value));
    }

    static std::uint64_t take(const char*& at)
    {
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(*at++);
            value |= std::uint64_t{byte & 0x7fu} << shift;
            if (byte < 0x80) return value;
        }
    }

    // False, adding nothing, when the comment would take the index over its budget (or its line
    // cannot be numbered).
    bool add(std::size_t offset, std::string_view comment)
    {
        const bool newRun = count % kRunLength == 0;
        const std::size_t entryBytes = kMaxEntryBytes + (newRun ? sizeof(Run) : 0);
        if (bytes() + entryBytes > budget || packed.size() + kMaxEntryBytes > UINT32_MAX)
            return false;
        std::uint32_t& slot = recent[std::hash<std::string_view>{}(comment) % recent.size()];
        if (slot == 0 || line(slot - 1) != comment) {
            if (lineEnds.size() >= UINT32_MAX - 1 ||
                bytes() + entryBytes + sizeof(std::uint32_t) + comment.size() > budget)
                return false;
            text.append(comment);
            lineEnds.push_back(static_cast<std::uint32_t>(text.size()));
            slot = static_cast<std::uint32_t>(lineEnds.size());
        }
        if (newRun) {
            runs.push_back(Run{offset, static_cast<std::uint32_t>(packed.size())});
            last = offset;
        }
        put(offset - last);
        put(slot - 1);
        last = offset;
        ++count;
        return true;
    }

    // Reports the comments of the whole lines of file bytes [from, to), which must begin a line,
    // up to the last line that has one, at data offsets counted from `dataOffset` for `from`.
    // Returns the end of the lines reported (`from` when none).
    std::size_t report(std::size_t from, std::size_t to, std::size_t dataOffset,
                       const DscCommentScanner::CommentHandler& onComment) const
    {
        std::size_t end = from;
        // The last run that begins at or before `from` holds the first entry at or after it, or
        // ends before it and the next run begins with that entry.
        auto run =
            std::upper_bound(runs.begin(), runs.end(), std::uint64_t{from},
                             [](std::uint64_t offset, const Run& r) { return offset < r.offset; });
        if (run != runs.begin()) --run;
        if (run == runs.end()) return end;
        const char* at = nullptr;
        std::uint64_t offset = 0;
        for (std::size_t index = static_cast<std::size_t>(run - runs.begin()) * kRunLength;
             index < count; ++index) {
            if (index % kRunLength == 0) {
                offset = runs[index / kRunLength].offset;
                at = packed.data() + runs[index / kRunLength].at;
            }
            offset += take(at);
            const auto number = static_cast<std::uint32_t>(take(at));
            if (offset < from) continue;
            const std::string_view comment = line(number);
            const std::size_t lineFeed = offset + comment.size();
            if (lineFeed >= to) break;
            onComment(dataOffset + (offset - from), comment);
            end = lineFeed + 1;
        }
        return end;
    }
};

JobDataCommentScanner::JobDataCommentScanner() = default;
JobDataCommentScanner::~JobDataCommentScanner() = default;

std::size_t JobDataCommentScanner::rememberedBytes() const
{
    return index_ ? index_->bytes() : 0;
}

bool JobDataCommentScanner::scan(const JobData& data,
                                 const DscCommentScanner::CommentHandler& onComment,
                                 const DscCommentScanner::UnterminatedHandler& onUnterminated,
                                 RememberFilter remember)
{
    bytesRead_ = 0;
    if (!data.filesIntact()) return false;
    // What was learnt of a file holds while the file is as it was opened.
    std::shared_ptr<const MappedFile> indexed = index_ ? index_->file.lock() : nullptr;
    if (!indexed || !indexed->unchanged() || index_->filter != remember) {
        index_.reset();
        indexed.reset();
    }

    // The comment lines of a job file this scan reads whole, which lies at `learningAt`.
    std::unique_ptr<Index> learning;
    std::size_t learningAt = 0;
    auto report = [&](std::size_t offset, std::string_view line) {
        if (learning && offset >= learningAt && !learning->add(offset - learningAt, line))
            learning.reset();
        onComment(offset, line);
    };
    DscCommentScanner scanner(report, onUnterminated, remember);
    FileFeeder feeder(scanner, bytesRead_);

    const bool complete = data.forEachStretch([&](const JobData::Stretch& stretch) {
        if (!stretch.file) {
            scanner.feed(stretch.bytes);
            return true;
        }
        const MappedFile& file = *stretch.file;
        const std::size_t from = stretch.fileOffset;
        const std::size_t to = from + stretch.length;
        if (&file == indexed.get()) {
            // The first line may continue a line of the data before the stretch: it is read. The
            // whole lines behind it are the file's, up to the last one with a remembered comment;
            // the rest is read again.
            const std::size_t lineStart = feeder.feed(file, from, to, true);
            if (lineStart == kReadFailed) return false;
            const std::size_t end =
                index_->report(lineStart, to, stretch.offset + (lineStart - from), report);
            scanner.skip(end - lineStart);
            return feeder.feed(file, end, to, false) != kReadFailed;
        }
        if (from == 0 && to == file.size()) {
            learning = std::make_unique<Index>(file.size());
            learningAt = stretch.offset;
        }
        const bool read = feeder.feed(file, from, to, false) != kReadFailed;
        if (learning && read) {
            learning->file = file.weak_from_this();
            learning->filter = remember;
            index_ = std::move(learning);
            indexed = index_->file.lock();
        }
        learning.reset();
        return read;
    });
    scanner.finish();
    return complete;
}

}  // namespace kest
