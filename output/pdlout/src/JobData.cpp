#include <pdlout/JobData.h>

#include <basekit/LargeText.h>
#include <fcntl.h>
#include <pdlout/MappedFile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ostream>

namespace kest {

namespace {

// Spans per block: small enough that an insertion shifts few of them, large enough that finding
// a position walks few blocks.
constexpr std::size_t kMaxPiecesPerBlock = 128;
// Owned text is copied into chunks of this size; longer texts get a chunk of their own.
constexpr std::size_t kChunkSize = 64 * 1024;
// A pass reads a job file in chunks that start small (a pass may stop after a few bytes) and
// double up to this size.
constexpr std::size_t kMaxReadChunk = 1024 * 1024;
// The write gathers the stream in a buffer of this size, small enough to stay in the processor's
// cache between the read into it and the write out of it.
constexpr std::size_t kWriteBuffer = 1024 * 1024;

bool WriteFully(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        ssize_t written = write(fd, data, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// Spans of a job file shorter than this go through the write buffer: two system calls per span
// cost more than copying a few pages.
constexpr std::size_t kMinSplice = 16 * 1024;
// The pipe a splice passes through holds this much when the system allows it.
constexpr int kSplicePipe = 1024 * 1024;

// Moves bytes of a file to the output descriptor through a pipe of its own, inside the kernel.
// copy_file_range makes the same copy between two files, but through a small pipe of the
// kernel's: on a 100 MB job it cost a tenth more system time than this large pipe.
class SpliceMover {
  public:
    enum class Result { Moved, Short, Failed, Unsupported };

    explicit SpliceMover(int out) : out_(out) {}
    ~SpliceMover()
    {
        if (pipe_[0] >= 0) close(pipe_[0]);
        if (pipe_[1] >= 0) close(pipe_[1]);
    }
    SpliceMover(const SpliceMover&) = delete;
    SpliceMover& operator=(const SpliceMover&) = delete;

    bool usable() const { return usable_; }

    // Unsupported only before the first byte reached the output; Short when the file ended
    // before offset + length.
    Result move(int in, std::size_t offset, std::size_t length)
    {
        const int saved = errno;
        if (pipe_[0] < 0) {
            if (pipe2(pipe_, O_CLOEXEC) != 0) return unsupported(saved);
            fcntl(pipe_[1], F_SETPIPE_SZ, kSplicePipe);  // a smaller pipe only means more calls
        }
        auto position = static_cast<loff_t>(offset);
        while (length > 0) {
            const ssize_t in_pipe =
                splice(in, &position, pipe_[1], nullptr, length, SPLICE_F_MOVE | SPLICE_F_MORE);
            if (in_pipe < 0 && errno == EINTR) continue;
            if (in_pipe < 0 && !moved_ && (errno == EINVAL || errno == ENOSYS))
                return unsupported(saved);
            if (in_pipe < 0) return Result::Failed;
            if (in_pipe == 0) return Result::Short;
            for (auto left = static_cast<std::size_t>(in_pipe); left > 0;) {
                const ssize_t out =
                    splice(pipe_[0], nullptr, out_, nullptr, left, SPLICE_F_MOVE | SPLICE_F_MORE);
                if (out < 0 && errno == EINTR) continue;
                if (out < 0 && !moved_ && (errno == EINVAL || errno == ENOSYS)) {
                    // The bytes already in the pipe are the span's first: they go back unused.
                    return unsupported(saved);
                }
                if (out <= 0) return Result::Failed;
                moved_ = true;
                left -= static_cast<std::size_t>(out);
            }
            length -= static_cast<std::size_t>(in_pipe);
        }
        return Result::Moved;
    }

  private:
    Result unsupported(int saved)
    {
        usable_ = false;
        errno = saved;
        return Result::Unsupported;
    }

    int out_;
    int pipe_[2] = {-1, -1};
    bool usable_ = true;
    bool moved_ = false;
};

}  // namespace

JobData::JobData() = default;
JobData::~JobData() = default;
JobData::JobData(JobData&&) noexcept = default;
JobData& JobData::operator=(JobData&&) noexcept = default;

const char* JobData::store(std::string_view text)
{
    if (text.size() > kChunkSize / 4) {
        auto own = std::make_unique_for_overwrite<char[]>(text.size());
        std::memcpy(own.get(), text.data(), text.size());
        chunks_.push_back(std::move(own));
        return chunks_.back().get();
    }
    if (!arena_ || kChunkSize - arenaUsed_ < text.size()) {
        chunks_.push_back(std::make_unique_for_overwrite<char[]>(kChunkSize));
        arena_ = chunks_.back().get();
        arenaUsed_ = 0;
    }
    char* at = arena_ + arenaUsed_;
    std::memcpy(at, text.data(), text.size());
    arenaUsed_ += text.size();
    return at;
}

void JobData::appendPiece(const Piece& piece)
{
    if (piece.length == 0) return;
    if (blocks_.empty()) blocks_.emplace_back();
    Block& last = blocks_.back();
    if (!last.pieces.empty()) {
        Piece& tail = last.pieces.back();
        if (tail.file == piece.file && tail.data + tail.length == piece.data) {
            tail.length += piece.length;
            last.length += piece.length;
            size_ += piece.length;
            return;
        }
    }
    last.pieces.push_back(piece);
    last.length += piece.length;
    size_ += piece.length;
    splitBlockIfFull(blocks_.size() - 1);
}

void JobData::append(std::string_view text)
{
    if (text.empty()) return;
    appendPiece({store(text), text.size(), nullptr});
}

void JobData::appendFile(std::shared_ptr<const MappedFile> file, std::size_t offset,
                         std::size_t length)
{
    if (!file || length == 0) return;
    const MappedFile* raw = file.get();
    if (std::find(files_.begin(), files_.end(), file) == files_.end())
        files_.push_back(std::move(file));
    appendPiece({raw->bytes().data() + offset, length, raw});
}

JobData::Location JobData::locate(const std::vector<Block>& blocks, std::size_t position)
{
    std::size_t start = 0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Block& block = blocks[b];
        if (position < start + block.length) {
            for (std::size_t p = 0; p < block.pieces.size(); ++p) {
                const Piece& piece = block.pieces[p];
                if (position < start + piece.length) return {b, p, position - start};
                start += piece.length;
            }
        }
        start += block.length;
    }
    return {blocks.size(), 0, 0};
}

void JobData::splitBlockIfFull(std::size_t index)
{
    if (blocks_[index].pieces.size() <= kMaxPiecesPerBlock) return;
    Block upper;
    auto& pieces = blocks_[index].pieces;
    auto middle = pieces.begin() + static_cast<std::ptrdiff_t>(pieces.size() / 2);
    upper.pieces.assign(middle, pieces.end());
    pieces.erase(middle, pieces.end());
    for (const Piece& piece : upper.pieces) upper.length += piece.length;
    blocks_[index].length -= upper.length;
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(upper));
}

void JobData::insert(std::size_t position, std::string_view text)
{
    if (text.empty()) return;
    if (position >= size_) {
        append(text);
        return;
    }
    Piece added{store(text), text.size(), nullptr};
    Location at = locate(blocks_, position);
    Block& block = blocks_[at.block];
    auto where = block.pieces.begin() + static_cast<std::ptrdiff_t>(at.piece);
    if (at.within == 0) {
        block.pieces.insert(where, added);
    } else {
        Piece tail = *where;
        tail.data += at.within;
        tail.length -= at.within;
        where->length = at.within;
        block.pieces.insert(where + 1, {added, tail});
    }
    block.length += added.length;
    size_ += added.length;
    splitBlockIfFull(at.block);
}

void JobData::assign(std::string text)
{
    clear();
    if (text.empty()) return;
    adopted_.push_back(std::make_unique<std::string>(std::move(text)));
    const std::string& owned = *adopted_.back();
    appendPiece({owned.data(), owned.size(), nullptr});
}

void JobData::clear()
{
    blocks_.clear();
    size_ = 0;
    files_.clear();
    chunks_.clear();
    arena_ = nullptr;
    arenaUsed_ = 0;
    adopted_.clear();
}

void JobData::rearrange(const std::vector<Range>& ranges)
{
    std::vector<Block> old;
    old.swap(blocks_);
    const std::size_t oldSize = size_;
    size_ = 0;
    for (const Range& range : ranges) {
        if (range.length == 0 || range.offset >= oldSize) continue;
        std::size_t want = std::min(range.length, oldSize - range.offset);
        Location at = locate(old, range.offset);
        std::size_t within = at.within;
        for (std::size_t b = at.block; b < old.size() && want > 0; ++b) {
            const auto& pieces = old[b].pieces;
            for (std::size_t p = (b == at.block ? at.piece : 0); p < pieces.size() && want > 0;
                 ++p) {
                Piece slice = pieces[p];
                slice.data += within;
                slice.length = std::min(slice.length - within, want);
                within = 0;
                want -= slice.length;
                appendPiece(slice);
            }
        }
    }
}

bool JobData::filesIntact() const
{
    for (const auto& file : files_)
        if (!file->intact()) return false;
    return true;
}

bool JobData::forEachSpan(std::size_t offset, const SpanVisitor& visit) const
{
    if (!filesIntact()) return false;
    if (offset >= size_) return true;
    Location at = locate(blocks_, offset);
    std::size_t position = offset;
    std::size_t within = at.within;
    std::unique_ptr<char[]> scratch;
    std::size_t scratchSize = 0;
    std::size_t chunk = 4096;
    for (std::size_t b = at.block; b < blocks_.size(); ++b) {
        const auto& pieces = blocks_[b].pieces;
        for (std::size_t p = (b == at.block ? at.piece : 0); p < pieces.size(); ++p) {
            const Piece& piece = pieces[p];
            const char* data = piece.data + within;
            const std::size_t length = piece.length - within;
            within = 0;
            if (!piece.file || !piece.file->mapped()) {
                if (!visit({data, length}, position)) return false;
                position += length;
                continue;
            }
            const auto fileOffset = static_cast<std::size_t>(data - piece.file->bytes().data());
            for (std::size_t done = 0; done < length;) {
                const std::size_t step = std::min(chunk, length - done);
                if (scratchSize < step) {
                    scratch = std::make_unique_for_overwrite<char[]>(step);
                    scratchSize = step;
                }
                if (!piece.file->readAt(fileOffset + done, scratch.get(), step)) return false;
                if (!visit({scratch.get(), step}, position)) return false;
                done += step;
                position += step;
                chunk = std::min(chunk * 2, kMaxReadChunk);
            }
        }
    }
    return true;
}

bool JobData::forEachStretch(const StretchVisitor& visit) const
{
    std::size_t position = 0;
    for (const Block& block : blocks_) {
        for (const Piece& piece : block.pieces) {
            Stretch stretch{position, piece.length, nullptr, 0, {}};
            if (piece.file && piece.file->mapped()) {
                stretch.file = piece.file;
                stretch.fileOffset =
                    static_cast<std::size_t>(piece.data - piece.file->bytes().data());
            } else {
                stretch.bytes = {piece.data, piece.length};
            }
            if (!visit(stretch)) return false;
            position += piece.length;
        }
    }
    return true;
}

std::size_t JobData::findFirstNotOf(std::size_t offset, std::string_view set) const
{
    std::size_t found = size_;
    forEachSpan(offset, [&](std::string_view bytes, std::size_t at) {
        std::size_t i = bytes.find_first_not_of(set);
        if (i == std::string_view::npos) return true;
        found = at + i;
        return false;
    });
    return found;
}

bool JobData::str(std::string& out) const
{
    if (!filesIntact()) return false;
    std::string text;
    ReserveLargeText(text, size_);
    text.resize(size_);
    std::size_t position = 0;
    for (const Block& block : blocks_) {
        for (const Piece& piece : block.pieces) {
            if (piece.file && piece.file->mapped()) {
                const auto fileOffset =
                    static_cast<std::size_t>(piece.data - piece.file->bytes().data());
                if (!piece.file->readAt(fileOffset, text.data() + position, piece.length))
                    return false;
            } else {
                std::memcpy(text.data() + position, piece.data, piece.length);
            }
            position += piece.length;
        }
    }
    out = std::move(text);
    return true;
}

std::string JobData::str() const
{
    std::string text;
    str(text);
    return text;
}

std::string JobData::substr(std::size_t offset, std::size_t length) const
{
    std::string text;
    if (offset >= size_) return text;
    length = std::min(length, size_ - offset);
    forEachSpan(offset, [&](std::string_view bytes, std::size_t) {
        std::size_t take = std::min(bytes.size(), length - text.size());
        text.append(bytes.substr(0, take));
        return text.size() < length;
    });
    return text;
}

bool JobData::writeTo(std::ostream& os) const
{
    bool ok = forEachSpan([&](std::string_view bytes, std::size_t) {
        os.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(os);
    });
    return ok && static_cast<bool>(os);
}

bool JobData::writeTo(int fd) const
{
    if (!filesIntact()) return false;
    // Generated text is gathered in one buffer and written as it fills; long texts in memory go
    // out as they are. Long spans of a job file move inside the kernel (splice through a pipe:
    // the file's cached pages are referenced, then copied once into the output), so the job's
    // bytes are not read into this process a second time after the scan; a file cut short
    // meanwhile ends the move early instead of faulting. Short spans, and outputs that cannot
    // take a splice, go through the buffer.
    std::unique_ptr<char[]> buffer;
    std::size_t used = 0;
    auto flush = [&] {
        bool ok = WriteFully(fd, buffer.get(), used);
        used = 0;
        return ok;
    };
    SpliceMover mover(fd);
    for (const Block& block : blocks_) {
        for (const Piece& piece : block.pieces) {
            const bool fromFile = piece.file && piece.file->mapped();
            if (!fromFile && piece.length >= kWriteBuffer) {
                if (!flush() || !WriteFully(fd, piece.data, piece.length)) return false;
                continue;
            }
            const std::size_t fileOffset =
                fromFile ? static_cast<std::size_t>(piece.data - piece.file->bytes().data()) : 0;
            if (fromFile && piece.length >= kMinSplice && mover.usable()) {
                if (!flush()) return false;
                switch (mover.move(piece.file->descriptor(), fileOffset, piece.length)) {
                    case SpliceMover::Result::Moved:
                        continue;
                    case SpliceMover::Result::Short:
                        errno = 0;  // not a failed write: the file no longer holds the bytes
                        return false;
                    case SpliceMover::Result::Failed:
                        return false;
                    case SpliceMover::Result::Unsupported:
                        break;  // nothing was moved: the buffer takes this span and the rest
                }
            }
            if (!buffer) buffer = std::make_unique_for_overwrite<char[]>(kWriteBuffer);
            for (std::size_t done = 0; done < piece.length;) {
                if (used == kWriteBuffer && !flush()) return false;
                const std::size_t step = std::min(kWriteBuffer - used, piece.length - done);
                if (fromFile) {
                    if (!piece.file->readAt(fileOffset + done, buffer.get() + used, step)) {
                        errno = 0;
                        return false;
                    }
                } else {
                    std::memcpy(buffer.get() + used, piece.data + done, step);
                }
                used += step;
                done += step;
            }
        }
    }
    return flush();
}

std::size_t JobData::spanCount() const
{
    std::size_t count = 0;
    for (const Block& block : blocks_) count += block.pieces.size();
    return count;
}

}  // namespace kest
