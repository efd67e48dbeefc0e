// The bytes of one print job, held as an ordered list of spans over read-only job files and over
// text the job data owns. Inserting, re-ordering and removing ranges re-links spans and never
// copies the job file; the whole text is made only when a caller asks for it.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kest {

class MappedFile;

class JobData {
  public:
    struct Range {
        std::size_t offset;
        std::size_t length;
    };
    // Receives consecutive spans and the offset of their first byte; false stops the walk.
    using SpanVisitor = std::function<bool(std::string_view bytes, std::size_t offset)>;
    // A stretch of the content that comes from one place: a mapped job file, whose bytes are not
    // read here, or memory.
    struct Stretch {
        std::size_t offset;  // of its first byte in the content
        std::size_t length;
        const MappedFile* file;  // the mapped job file the bytes are in, or null
        std::size_t fileOffset;  // where they start in that file
        std::string_view bytes;  // the bytes themselves when file is null
    };
    using StretchVisitor = std::function<bool(const Stretch& stretch)>;

    JobData();
    ~JobData();
    JobData(JobData&&) noexcept;
    JobData& operator=(JobData&&) noexcept;
    JobData(const JobData&) = delete;
    JobData& operator=(const JobData&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    void append(std::string_view text);
    // Refers to bytes [offset, offset + length) of the file, which must lie within it.
    void appendFile(std::shared_ptr<const MappedFile> file, std::size_t offset, std::size_t length);
    // Inserts before the byte at position; position may equal size() (append).
    void insert(std::size_t position, std::string_view text);
    // Replaces everything with text, taking it over without a copy.
    void assign(std::string text);
    void clear();
    // The content becomes the given ranges of the current content, in the given order. Each range
    // must lie within the content; ranges may repeat or leave bytes out.
    void rearrange(const std::vector<Range>& ranges);

    // Walks the content in order (from `offset` to the end). Bytes of a job file are read in
    // chunks through its descriptor, so a pass keeps little of the file in memory. False when a
    // job file has shrunk since it was opened or the visitor stopped the walk.
    bool forEachSpan(const SpanVisitor& visit) const { return forEachSpan(0, visit); }
    bool forEachSpan(std::size_t offset, const SpanVisitor& visit) const;

    // Walks the content in order, reading nothing; adjacent stretches may come from the same
    // place. False when the visitor stopped the walk.
    bool forEachStretch(const StretchVisitor& visit) const;

    // False when a job file has shrunk since it was opened.
    bool filesIntact() const;

    // The first position at or after `offset` whose byte is not in `set`; size() when none.
    std::size_t findFirstNotOf(std::size_t offset, std::string_view set) const;

    // The whole text, or a part of it. False (and `out` untouched) when a job file has shrunk.
    bool str(std::string& out) const;
    std::string str() const;
    std::string substr(std::size_t offset, std::size_t length) const;

    // One pass over the spans; false when a job file shrank or the output failed. To a
    // descriptor, long spans of a job file go from file to output inside the kernel and the rest
    // in large writes; a failure that leaves errno 0 is a job file that shrank.
    bool writeTo(std::ostream& os) const;
    bool writeTo(int fd) const;

    // Number of spans (for tests and benchmarks).
    std::size_t spanCount() const;

  private:
    struct Piece {
        const char* data;
        std::size_t length;
        const MappedFile* file;  // null for owned text
    };
    struct Block {
        std::vector<Piece> pieces;
        std::size_t length = 0;
    };
    struct Location {
        std::size_t block;
        std::size_t piece;
        std::size_t within;  // offset inside the piece
    };

    const char* store(std::string_view text);
    void appendPiece(const Piece& piece);
    static Location locate(const std::vector<Block>& blocks, std::size_t position);
    void splitBlockIfFull(std::size_t block);

    std::vector<Block> blocks_;
    std::size_t size_ = 0;
    std::vector<std::shared_ptr<const MappedFile> > files_;
    // Owned text lives in fixed chunks that never move, so pieces may point into them.
    std::vector<std::unique_ptr<char[]> > chunks_;
    char* arena_ = nullptr;  // the chunk short texts are copied into
    std::size_t arenaUsed_ = 0;
    std::vector<std::unique_ptr<std::string> > adopted_;
};

}  // namespace kest
