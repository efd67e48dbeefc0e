#include <pdlout/DscCommentScanner.h>

#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kest {

DscCommentScanner::DscCommentScanner(CommentHandler onComment, UnterminatedHandler onUnterminated,
                                     CommentFilter filter)
    : onComment_(std::move(onComment)), filter_(filter), onUnterminated_(std::move(onUnterminated))
{}

namespace {

// The first `byte` in [from, end), or null. Comment lines are short and stand close together:
// the first bytes are looked at here, without a call, and only a longer search goes to memchr.
const char* FindNear(const char* from, const char* end, char byte)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(byte);
    for (int round = 0; round < 4 && end - from >= 16; ++round, from += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted));
        if (found != 0) return from + __builtin_ctz(static_cast<unsigned>(found));
    }
#endif
    return static_cast<const char*>(std::memchr(from, byte, static_cast<std::size_t>(end - from)));
}

}  // namespace

void DscCommentScanner::feed(std::string_view bytes)
{
    const char* const data = bytes.data();
    const char* const end = data + bytes.size();
    const char* at = data;
    while (at < end) {
        if (!inComment_) {
            const char* percent = FindNear(at, end, '%');
            if (!percent) break;
            at = percent;
            inComment_ = true;
            commentStart_ = position_ + static_cast<std::size_t>(at - data);
        }
        const char* newline = FindNear(at, end, '\n');
        if (!newline) {
            pending_.append(at, static_cast<std::size_t>(end - at));
            break;
        }
        if (pending_.empty()) {
            report(commentStart_, std::string_view(at, static_cast<std::size_t>(newline - at)));
        } else {
            pending_.append(at, static_cast<std::size_t>(newline - at));
            report(commentStart_, pending_);
            pending_.clear();
        }
        inComment_ = false;
        // The next comment is looked for from the line feed on.
        at = newline;
    }
    position_ += bytes.size();
}

void DscCommentScanner::finish()
{
    if (inComment_) {
        for (std::size_t i = 0; i < pending_.size(); ++i)
            if (pending_[i] == '%') onUnterminated_(commentStart_ + i);
    }
    inComment_ = false;
    pending_.clear();
}

}  // namespace kest
