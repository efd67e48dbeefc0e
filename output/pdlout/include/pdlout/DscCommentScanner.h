// Finds the comment lines of a byte stream handed over in consecutive spans: every "%" starts a
// comment that runs to the next line feed, and the search for the next "%" goes on from that
// line feed, so only the first "%" of a line counts. A "%" with no line feed after it anywhere is
// reported as unterminated, each one on its own. A caller that acts on a few kinds of comment only
// names them with a filter: the others are passed over without a call to the handler, which on a
// job of many plain comment lines is most of the scan's work.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kest {

class DscCommentScanner {
  public:
    // offset: position of the "%"; line: the comment up to, not including, the line feed.
    using CommentHandler = std::function<void(std::size_t offset, std::string_view line)>;
    using UnterminatedHandler = std::function<void(std::size_t offset)>;
    // True for a comment line (as the handler would see it) that is to be reported.
    using CommentFilter = bool (*)(std::string_view line);

    DscCommentScanner(CommentHandler onComment, UnterminatedHandler onUnterminated,
                      CommentFilter filter = nullptr);

    // The next span of the stream.
    void feed(std::string_view bytes);
    // The end of the stream: reports the "%"s that no line feed follows.
    void finish();

    // Passes over the next `length` bytes of the stream, whose comments the caller reports itself.
    // Only right after a line feed was fed, and only over whole lines (the bytes end in a line
    // feed), so that no comment is open on either side.
    void skip(std::size_t length) { position_ += length; }

  private:
    void report(std::size_t offset, std::string_view line)
    {
        if (!filter_ || filter_(line)) onComment_(offset, line);
    }

    CommentHandler onComment_;
    CommentFilter filter_;
    UnterminatedHandler onUnterminated_;
    std::size_t position_ = 0;  // stream offset of the next span
    bool inComment_ = false;
    std::size_t commentStart_ = 0;
    std::string pending_;  // the comment so far when it spans more than one span
};

}  // namespace kest
