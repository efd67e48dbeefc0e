// Finds the comment lines of job data, as DscCommentScanner does over its whole content, and
// remembers those of a job file it has read whole. A later scan of data made of stretches of that
// file and text inserted between them reads only the first line of each stretch and whatever
// follows the stretch's last remembered comment line: every other line of a stretch is a whole
// line of the file, with the comment the file held there. So a scan after a few injections does
// not read the job file again.
//
// A caller that acts on a few kinds of comment only names them with a filter: the scan reports and
// remembers just those, so that a job of many plain comment lines neither calls the caller nor
// keeps a record for each.
#pragma once

#include <pdlout/DscCommentScanner.h>

#include <cstddef>
#include <memory>
#include <string_view>

namespace kest {

class JobData;

class JobDataCommentScanner {
  public:
    JobDataCommentScanner();
    ~JobDataCommentScanner();
    JobDataCommentScanner(const JobDataCommentScanner&) = delete;
    JobDataCommentScanner& operator=(const JobDataCommentScanner&) = delete;

    // True for a comment line (as the scanner reports it) that the scan is to report and remember.
    using RememberFilter = DscCommentScanner::CommentFilter;

    // Reports every comment line of the data in order (with a filter, those it lets through),
    // then each "%" that no line feed follows. False when a job file has shrunk since it
    // was opened: nothing is reported when it had before the scan began, else what came before
    // the bytes that could not be read. What an earlier scan remembered under another filter is
    // not used.
    bool scan(const JobData& data, const DscCommentScanner::CommentHandler& onComment,
              const DscCommentScanner::UnterminatedHandler& onUnterminated,
              RememberFilter remember = nullptr);

    // Bytes of job files that the last scan read (for tests and benchmarks).
    std::size_t bytesRead() const { return bytesRead_; }
    // Bytes the remembered comment lines take (for tests and benchmarks).
    std::size_t rememberedBytes() const;

  private:
    struct Index;
    std::unique_ptr<Index> index_;
    std::size_t bytesRead_ = 0;
};

}  // namespace kest
