#include <pdlout/DscCommentScanner.h>

#include <cstring>
#include <utility>

namespace kest {

DscCommentScanner::DscCommentScanner(CommentHandler onComment, UnterminatedHandler onUnterminated,
                                     CommentFilter filter)
    : onComment_(std::move(onComment)), filter_(filter), onUnterminated_(std::move(onUnterminated))
{}

void DscCommentScanner::feed(std::string_view bytes)
{
    const char* data = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        if (!inComment_) {
            const void* percent = std::memchr(data + i, '%', n - i);
            if (!percent) break;
            i = static_cast<std::size_t>(static_cast<const char*>(percent) - data);
            inComment_ = true;
            commentStart_ = position_ + i;
        }
        const void* newline = std::memchr(data + i, '\n', n - i);
        if (!newline) {
            pending_.append(data + i, n - i);
            break;
        }
        const auto end = static_cast<std::size_t>(static_cast<const char*>(newline) - data);
        if (pending_.empty()) {
            report(commentStart_, bytes.substr(i, end - i));
        } else {
            pending_.append(data + i, end - i);
            report(commentStart_, pending_);
            pending_.clear();
        }
        inComment_ = false;
        // The next comment is looked for from the line feed on.
        i = end;
    }
    position_ += n;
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
